/*
 * Prints a landscape statement made of six sections, each fed by its own query. The constructor
 * gives every chain a query without an entity filter; Imprimir puts the filtered texts in place,
 * sets the period, opens the data sets and wraps them as row sources. secao() lays out five of the
 * sections and the unpaid commitments get one grouped by year, with valores() placing the same
 * four amounts in all of them. The sections are then added as subreports of one report. The row
 * sources are locals of Imprimir, so printing has to finish before it returns.
 */
#include "resolucao/quadro04.h"

#include "data/cad_cli.h"
#include "data/erros.h"
#include "platform/report/print_routine.h"

#include <stdexcept>

namespace zuvera::resolucao {

namespace {

// Counts the living TdmQuadro4 objects for Instancias(). It is a plain int, so objects have to be
// created and destroyed on one thread.
int g_instancias = 0;

// One branch per kind of movement; "@filtroDD" is where the allotments'
// entity filter goes. Units without their TABUNIDADE row are kept, with an
// empty name.
const QString kRestosPagar = QStringLiteral(R"(WITH RECURSIVE TABELA AS (
    SELECT coalesce(despes.ano_RESTO,extract(year from despes.datae)) ANO_RESTO, coalesce(despes.CODLO_ANT,desdis.CODLO) codlo,
           SUM(a.apagar) SALDOANT_NPROC, 0 SALDOANT_PROC, 0 INSCR_NPROC, 0 INSCR_PROC, 0 PAGO_NPROC, 0 PAGO_PROC, 0 ANU_NPROC, 0 ANU_PROC, 0 TRANSF
    FROM calcula_apagar(:inicio) a
    INNER JOIN despes ON despes.pkemp=a.pkemp
    INNER JOIN desdis ON desdis.ficha=despes.ficha
    INNER JOIN extra ON (extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa @filtroDD)
    WHERE EXTRA.balco LIKE '3211%'
      AND COALESCE(EXTRA.RPROC,'N')='N'
    GROUP BY 1, 2
    UNION
    SELECT coalesce(despes.ano_RESTO,extract(year from despes.datae)), coalesce(despes.CODLO_ANT,desdis.CODLO) codlo,0,SUM(a.apagar),0,0,0,0,0,0,0
    FROM calcula_apagar(:inicio) a
    INNER JOIN despes ON despes.pkemp=a.pkemp
    INNER JOIN desdis ON desdis.ficha=despes.ficha
    INNER JOIN extra ON (extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa @filtroDD)
    WHERE EXTRA.balco LIKE '3211%'
      AND COALESCE(EXTRA.RPROC,'N')='S'
    GROUP BY 1, 2
    UNION
    SELECT EXTRACT(YEAR FROM DESPES.DATAE), coalesce(despes.CODLO_ANT,desdis.CODLO) codlo,0,0,SUM(NPROCESSADO),0,0,0,0,0,0
    FROM calcula_apagar(:termino) a
    INNER JOIN despes ON despes.pkemp=a.pkemp
    INNER JOIN desdis ON (desdis.ficha=despes.ficha @filtroDD)
    WHERE DESDIS.EXTRA = 'N'
     AND (COALESCE(DESPES.TPEM, '') <> 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES M WHERE COALESCE(DESPES.PKEMPA, 0) = M.PKEMP AND M.TPEM = 'RD'))
    GROUP BY 1, 2
    UNION
    SELECT EXTRACT(YEAR FROM DESPES.DATAE), coalesce(despes.CODLO_ANT,desdis.CODLO) codlo,0,0,0,SUM(PROCESSADO),0,0,0,0,0
    FROM calcula_apagar(:termino) a
    INNER JOIN despes ON despes.pkemp=a.pkemp
    INNER JOIN desdis ON (desdis.ficha=despes.ficha @filtroDD)
    WHERE DESDIS.EXTRA = 'N'
     AND (COALESCE(DESPES.TPEM, '') <> 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES M WHERE COALESCE(DESPES.PKEMPA, 0) = M.PKEMP AND M.TPEM = 'RD'))
    GROUP BY 1, 2
    UNION
    SELECT coalesce(despes.ano_RESTO,extract(year from despes.datae)), coalesce(despes.CODLO_ANT,desdis.CODLO) codlo,0,0,0,0,SUM(a.VAPAG),0,0,0,0
    FROM VIEWVAPAG a
    INNER JOIN despes ON despes.pkemp=a.pkemp
    INNER JOIN desdis ON desdis.ficha=despes.ficha
    INNER JOIN extra ON (extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa @filtroDD)
    WHERE EXTRA.balco LIKE '3211%'
     AND a.DTPAG <= :termino
     AND COALESCE(EXTRA.RPROC,'N') = 'N'
    GROUP BY 1, 2
    UNION
    SELECT coalesce(despes.ano_RESTO,extract(year from despes.datae)), coalesce(despes.CODLO_ANT,desdis.CODLO) codlo,0,0,0,0,0,SUM(a.VAPAG),0,0,0
    FROM VIEWVAPAG a
    INNER JOIN despes ON despes.pkemp=a.pkemp
    INNER JOIN desdis ON desdis.ficha=despes.ficha
    INNER JOIN extra ON (extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa @filtroDD)
    WHERE EXTRA.balco LIKE '3211%'
     AND a.DTPAG <= :termino
      AND COALESCE(EXTRA.RPROC,'N') = 'S'
    GROUP BY 1, 2
    UNION
    SELECT coalesce(A.ano_RESTO,extract(year from A.datae)), coalesce(a.CODLO_ANT,desdis.CODLO) codlo,0,0,0,0,0,0,SUM(a.VADEM),0,0
    FROM DESPES a
    INNER JOIN desdis ON desdis.ficha=A.ficha
    INNER JOIN extra ON (extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa @filtroDD)
    WHERE A.VADEM < 0
     AND a.DATAE <= :termino
      AND EXTRA.balco LIKE '3211%'
      AND COALESCE(EXTRA.RPROC,'N') = 'N'
    GROUP BY 1, 2
    UNION
    SELECT coalesce(A.ano_RESTO,extract(year from A.datae)), coalesce(a.CODLO_ANT,desdis.CODLO) codlo,0,0,0,0,0,0,0,SUM(a.VADEM),0
    FROM DESPES a
    INNER JOIN desdis ON desdis.ficha=A.ficha
    INNER JOIN extra ON (extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa @filtroDD)
    WHERE A.VADEM < 0
     AND a.DATAE <= :termino
      AND EXTRA.balco LIKE '3211%'
      AND COALESCE(EXTRA.RPROC,'N') = 'S'
    GROUP BY 1, 2
    UNION
    SELECT coalesce(despes.ano_RESTO,extract(year from despes.datae)), coalesce(despes.CODLO_ANT,desdis.CODLO) codlo,0,0,0,0,0,0,0,0,sum(A.PROCESSADO)
    FROM calcula_apagar(:termino) a
    INNER JOIN despes ON despes.pkemp=a.pkemp
    INNER JOIN desdis ON desdis.ficha=despes.ficha
    INNER JOIN extra ON (extra.extra=desdis.ficha_extra and extra.empresa=desdis.empresa @filtroDD)
    WHERE EXTRA.balco LIKE '3211%'
     AND COALESCE(EXTRA.RPROC,'N') = 'N'
    GROUP BY 1, 2 ) SELECT
    CAST(ANO_RESTO AS INTEGER) ANO,
    tabela.codlo,
    tabunidade.nome,
    CAST(SUM(SALDOANT_NPROC+SALDOANT_PROC) AS DOUBLE PRECISION) INICIAL,
    CAST(SUM(INSCR_NPROC+INSCR_PROC) AS DOUBLE PRECISION) INCRICAO,
    CAST(SUM(PAGO_NPROC+PAGO_PROC+(ANU_NPROC * -1)+(ANU_PROC * -1)) AS DOUBLE PRECISION) BAIXA,
    CAST(SUM(SALDOANT_NPROC+SALDOANT_PROC) + SUM(INSCR_NPROC+INSCR_PROC) - SUM(PAGO_NPROC+PAGO_PROC+(ANU_NPROC * -1)+(ANU_PROC * -1)) AS DOUBLE PRECISION) ATUAL FROM TABELA LEFT JOIN tabunidade on tabunidade.codlo = tabela.codlo GROUP BY 1, 2, 3 ORDER BY 1, 2)");

const QString kValor = QStringLiteral("#,0.00;-#,0.00");
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

// Columns of the landscape sheet (277 mm between the margins).
constexpr double kTitulos = 117;
// Four of these beside the titles fill the sheet: 117 + 4 x 40 = 277.
constexpr double kColuna = 40;

// The four amounts of a line; `somas` gives the group's sums instead.
QList<report::Item> valores(double altura, bool somas) {
    QList<report::Item> itens;
    double x = kTitulos;
    // "INCRICAO" is spelled this way in the queries as well; changing it in one place only would
    // leave the column without its field.
    for (const char* campo : {"INICIAL", "INCRICAO", "BAIXA", "ATUAL"}) {
        const QString nome = QString::fromLatin1(campo);
        const QRectF onde(x, 0, kColuna, altura);
        itens << (somas ? report::sum(onde, nome, kValor) : report::field(onde, nome, kValor))
                     .sized(7)
                     .aligned(kDireita);
        x += kColuna;
    }
    return itens;
}

// A section: its title lines, then one line per row with its title field.
std::shared_ptr<report::Report> secao(const QStringList& titulos, report::RowSource& linhas) {
    // The report keeps just a pointer to the rows, so `linhas` has to outlive it. The title band
    // grows with its lines: one takes 4.5 mm, two take 9.
    auto r = std::make_shared<report::Report>();
    r->rows = &linhas;
    r->title.heightMm = 4.5 * titulos.size();
    for (qsizetype i = 0; i < titulos.size(); ++i)
        r->title.items << report::label({0, 4.5 * i, kTitulos, 4.5}, titulos[i]).bold().sized(9);
    r->detail.heightMm = 4;
    r->detail.items << report::field({3, 0, kTitulos - 3, 4}, QStringLiteral("TITCO")).sized(8);
    r->detail.items << valores(4, false);
    return r;
}

} // namespace

// Unlike the other queries it has no parameter and no place for an entity filter, so Imprimir
// reopens it without changing its text. The inner INSCRICAO leaves as INCRICAO, the name valores()
// looks for.
const QString TdmQuadro4::kSqlDTesouraria = QStringLiteral(R"(WITH RECURSIVE TEMP AS
(
	SELECT BALCO, 0 AS INICIAL, 0 AS INSCRICAO, 0 AS BAIXA, 0 AS ATUAL FROM CONPLA_OXB WHERE (LEFT(BALCO,3) = '113' AND LEFT(BALCO,5) <> '11311') AND TIPO = 'A'
)
SELECT P.TITCO, cast(SUM(INICIAL) AS DOUBLE PRECISION) INICIAL, cast(SUM(INSCRICAO) AS DOUBLE PRECISION) INCRICAO, cast(SUM(BAIXA) AS DOUBLE PRECISION) BAIXA, cast(SUM(ATUAL) AS DOUBLE PRECISION) ATUAL
FROM TEMP
JOIN CONPLA_OXB P ON P.BALCO = TEMP.BALCO
GROUP BY 1
HAVING SUM(INICIAL) + SUM(INSCRICAO) + SUM(BAIXA) + SUM(ATUAL) <> 0)");

// `prefixo` is a complete LIKE pattern such as "1131%", and `filtro` is either empty or begins
// with AND. Both are filled in by a single arg() call, so a percent sign inside one of them is not
// taken for a placeholder. The text goes into the SQL unescaped, so pass only constant patterns
// and a filter built from a validated list. An account without its conpla_oxb row is kept, with a
// null title.
QString TdmQuadro4::SqlContas(const QString& prefixo, const QString& filtro) {
    return QStringLiteral("SELECT a.BALCO_OXB, conpla_oxb.TITCO, SUM(a.SALDO_INICIAL) inicial, SUM(a.CREDIT) "
                          "incricao, SUM(a.DEBIT) baixa, SUM(a.SALDO) atual\n"
                          "from extra a left join conpla_oxb on conpla_oxb.balco=a.balco_oxb where "
                          "a.extra<>0\nAND a.BALCO_OXB LIKE '%1'%2 GROUP BY 1,2 ORDER BY 1,2")
        .arg(prefixo, filtro);
}

// The marker is replaced together with the blank before it, so an empty filter leaves no trace and
// any other must bring its own leading blank. It stands in all nine branches, where the condition
// has to refer to DESDIS. Each branch fills one amount and sets the others to zero. Annulments are
// negative and change sign in BAIXA: with 100 at the start, 30 entered, 40 paid and -5 annulled,
// BAIXA is 45 and ATUAL is 100 + 30 - 45 = 85.
QString TdmQuadro4::SqlRestosPagar(const QString& filtro) {
    return QString(kRestosPagar).replace(QStringLiteral(" @filtroDD"), filtro);
}

// The queries set here carry no entity filter. Imprimir repeats the same four account patterns in
// its own table, so a pattern changed here must be changed there too.
TdmQuadro4::TdmQuadro4(const ContextoModulo& contexto)
    : Adiantamento(ConexaoDoModulo(contexto), SqlContas(QStringLiteral("1131%")))
    , OValores(ConexaoDoModulo(contexto), SqlContas(QStringLiteral("1138%")))
    , RPagar(ConexaoDoModulo(contexto), SqlRestosPagar())
    , Depositos(ConexaoDoModulo(contexto), SqlContas(QStringLiteral("2188%")))
    , DTesouraria(ConexaoDoModulo(contexto), kSqlDTesouraria)
    , OObrigacoes(ConexaoDoModulo(contexto), SqlContas(QStringLiteral("2189%")))
    , m_exercicio(contexto._Exercicio)
    , m_relatorios(contexto.relatorios)
    , m_autor(contexto.autor) {
    ++g_instancias;
}

TdmQuadro4::~TdmQuadro4() {
    --g_instancias;
}

int TdmQuadro4::Instancias() {
    return g_instancias;
}

// Must run before cdsRPagar is opened, since its query uses both dates: 2024 gives 01/01/2024 for
// the opening balances and 31/12/2024 for everything else. The range check also catches a year
// that was not a number, because toInt turns such text into 0.
void TdmQuadro4::DefinePeriodo(int exercicio) {
    if (exercicio < 1900 || exercicio > 9999)
        throw Erro(QStringLiteral("O exercício \"%1\" não é válido para o Quadro 04.").arg(exercicio));
    cdsRPagar.params().add(QStringLiteral("inicio")).setDate(QDate(exercicio, 1, 1));
    cdsRPagar.params().add(QStringLiteral("termino")).setDate(QDate(exercicio, 12, 31));
}

void TdmQuadro4::Imprimir(const QString& AListaEmpresa) {
    // Validated before any data set is touched; from here on only `lista`, not the argument, goes
    // into the SQL.
    const QString lista = ListaEmpresasValida(AListaEmpresa);
    if (!m_relatorios)
        throw std::logic_error("TdmQuadro4 printed without a report service");
    // The column differs per query, a.EMPRESA for the accounts and DESDIS.EMPRESA for the unpaid
    // commitments. An empty list gives an empty filter, which means all entities.
    const auto filtro = [&](const char* coluna) {
        return lista.isEmpty() ? QString()
                               : QStringLiteral(" AND %1 IN (%2) ").arg(QLatin1String(coluna), lista);
    };
    // The entries hold references, so the loop changes the object's own chains and not copies.
    const struct {
        CadeiaDados& cadeia;
        const char* prefixo;
    } contas[] = {{Adiantamento, "1131%"}, {OValores, "1138%"}, {Depositos, "2188%"}, {OObrigacoes, "2189%"}};
    for (const auto& c : contas) {
        // Closing first matters when the same object prints again: the next open then runs the new
        // text and does not go on with the rows of the earlier selection.
        c.cadeia.cds.close();
        c.cadeia.sql.setSql(SqlContas(QLatin1String(c.prefixo), filtro("a.EMPRESA")));
        c.cadeia.cds.open();
    }
    cdsRPagar.close();
    sqlRPagar.setSql(SqlRestosPagar(filtro("DESDIS.EMPRESA")));
    // The year of the current client wins when it is not blank; otherwise the one received at
    // construction is used. DM may be null, which also leads to the second choice.
    const bool doCliente = DM && DM->CadCli && !DM->CadCli->Exercicio().trimmed().isEmpty();
    DefinePeriodo((doCliente ? DM->CadCli->Exercicio() : m_exercicio).trimmed().toInt());
    cdsRPagar.open();
    cdsDTesouraria.close();
    cdsDTesouraria.open();

    // Without DM the name keeps the value it had before. The client query is opened only if needed
    // and is left open afterwards.
    if (DM) {
        if (!DM->qrCliente.active())
            DM->qrCliente.open();
        nomeEnt = DM->qrCliente.fieldByName(u"CLNT1").asString();
    }

    // The sections point to these objects, so they have to live until ImprimeRelatorio at the end
    // has returned.
    LinhasDoDataSet adiantamentos(cdsAdiantamento), outrosValores(cdsOValores), restos(cdsRPagar),
        depositos(cdsDepositos), tesouraria(cdsDTesouraria), obrigacoes(cdsOObrigacoes);

    report::Report rel;
    rel.name = QStringLiteral("relQuadro4");
    rel.page.orientation = report::Orientation::Landscape;
    rel.pageHeader.heightMm = 34;
    const QStringList cabecalho{QStringLiteral("QUADRO Nº 4"), nomeEnt,
                                QStringLiteral("DEMONSTRAÇÃO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO "
                                               "CONSIGNADOS NO ORÇAMENTO")};
    // Three lines of 6 mm end at 18, just above the column headings at 20. Only the middle one,
    // the entity's name, gets an item name.
    for (qsizetype i = 0; i < cabecalho.size(); ++i)
        rel.pageHeader.items << report::label({0, 6.0 * i, 277, 6}, cabecalho[i])
                                    .named(i == 1 ? QStringLiteral("nomeEnt") : QString())
                                    .bold()
                                    .sized(12)
                                    .aligned(Qt::AlignCenter);
    struct Coluna {
        const char* texto;
        double x, y, largura, altura;
    };
    // "MOVIMENTO DO EXERCÍCIO" spans the two columns below it, and its height of 7 plus their 7
    // equals the 14 of the others. The letters in the captions match the amounts: INICIAL is a,
    // INCRICAO is b, BAIXA is c, and ATUAL is a + b - c.
    for (const Coluna& c :
         {Coluna{"Títulos", 0, 20, kTitulos, 14},
          Coluna{"SALDO DO EXERCÍCIO ANTERIOR (a)", kTitulos, 20, kColuna, 14},
          Coluna{"MOVIMENTO DO EXERCÍCIO", kTitulos + kColuna, 20, 2 * kColuna, 7},
          Coluna{"INSCRIÇÃO (b)", kTitulos + kColuna, 27, kColuna, 7},
          Coluna{"BAIXA (c)", kTitulos + 2 * kColuna, 27, kColuna, 7},
          Coluna{"SALDO PARA O EXERCÍCIO SEGUINTE (a+ b - c)", kTitulos + 3 * kColuna, 20, kColuna, 14}}) {
        const QRectF onde(c.x, c.y, c.largura, c.altura);
        rel.pageHeader.items << report::label(onde, QString::fromUtf8(c.texto))
                                    .bold()
                                    .sized(7)
                                    .wrapped()
                                    .aligned(c.x == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter)
                                    .filled(QColor(0xE0, 0xE0, 0xE0));
        rel.pageHeader.items << report::rectangle(onde);
    }

    // The unpaid commitments by year: each year's line carries its sums.
    auto secaoRestos = std::make_shared<report::Report>();
    // This section is built by hand because secao() has no groups and prints TITCO, a field this
    // query does not return.
    secaoRestos->rows = &restos;
    secaoRestos->title.heightMm = 9;
    secaoRestos->title.items = {
        report::label({0, 0, kTitulos, 4.5}, QStringLiteral("ORIGENS (CONTAS DO PASSIVO)")).bold().sized(9),
        report::label({0, 4.5, kTitulos, 4.5}, QStringLiteral("RESTOS A PAGAR")).bold().sized(9)};
    // Grouping works on consecutive rows, so it relies on the query's ORDER BY starting with the
    // year; in another order a year would appear more than once.
    report::Group ano{QStringLiteral("ANO"), {}, {}};
    ano.keepTogether = true;
    ano.header.heightMm = 4;
    ano.header.items = {report::label({3, 0, 20, 4}, QStringLiteral("EXERCÍCIO:")).bold().sized(8),
                        report::field({23, 0, 20, 4}, QStringLiteral("ANO")).bold().sized(8)};
    // The sums stand in the group's header, so a year's totals are printed above its units, not
    // below them.
    ano.header.items << valores(4, true);
    secaoRestos->groups = {ano};
    secaoRestos->detail.heightMm = 4;
    secaoRestos->detail.items = {report::field({6, 0, 20, 4}, QStringLiteral("CODLO")).sized(8),
                                 report::field({26, 0, kTitulos - 26, 4}, QStringLiteral("NOME")).sized(8)};
    secaoRestos->detail.items << valores(4, false);

    // The order here is the printed order, and the two main headings depend on it: "APLICAÇÕES" is
    // part of the first section's title and "ORIGENS" of the third's. A section moved across that
    // point would appear under the wrong heading.
    const std::shared_ptr<report::Report> secoes[] = {
        secao({QStringLiteral("APLICAÇÕES (CONTAS DO ATIVO)"), QStringLiteral("ADIANTAMENTOS")},
              adiantamentos),
        secao({QStringLiteral("OUTROS VALORES")}, outrosValores),
        secaoRestos,
        secao({QStringLiteral("DEPÓSITOS")}, depositos),
        secao({QStringLiteral("DÉBITOS DE TESOURARIA")}, tesouraria),
        secao({QStringLiteral("OUTRAS OBRIGAÇÕES")}, obrigacoes),
    };
    // Each section flows below the one before it.
    double y = 0;
    // The offsets of 1 mm only put the subreports in order, from 0 to 5, and the band ends up 6 mm
    // high; the sections' real heights come from their rows.
    for (const auto& s : secoes) {
        rel.title.items << report::subreport({0, y, 277, 1}, s);
        y += 1;
    }
    rel.title.heightMm = y;
    report::ImprimeRelatorio(rel, *m_relatorios, m_autor);
}

} // namespace zuvera::resolucao
