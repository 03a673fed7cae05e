/*
 * Builds a landscape report from one SQL statement in two halves: kOrcamento reads the year's
 * budget lines, metas() the plan's goals, and kFinal adds both up per programme, action, product
 * and unit. Each half puts zeros in the other's amount columns, so the sums do not mix. The two
 * classes differ only in the MetasModelo20 they hand to the shared constructor, which sql() later
 * splices in. parametros() binds the exercise and its first and last day, completa() works out the
 * percentage the query does not return, and monta() adds the programme headings with their totals.
 */
#include "resolucao/modelo20_073_2018.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"

#include <QDate>

namespace zuvera::resolucao {

// The goal part of the statement for one layout of the plan's tables. Both
// write programme and action as number, " - " and name, as the budget part
// does, so that an action's budget and goals make one line. The plan record
// (from 2026 the cycle) joined is one: the one whose four years hold the
// exercise, else the one that starts last; the planned goal is that plan
// year's final goal, null when the plan does not hold the exercise.
struct MetasModelo20 {
    // These texts enter the statement as they stand, and programa and acao must give character for
    // character what kOrcamento gives: kFinal groups by them, so "12 - X" against "12-X" would
    // split one action's budget and goals over two lines.
    const char* programa;
    const char* acao;
    const char* medida;
    const char* anoDaMeta; // true for the plan year %1 (1 to 4) of the joined plan E
    const char* lista;     // the alias of the action list, whose METAn_FINAL is the goal
    // Must define the aliases D, E and F in either layout: metas() reads D.INDICADOR, F.JUSTIF and
    // F.INDICEDEZ by those names, and anoDaMeta compares against E.
    const char* origem;
    const char* empresa; // the entity column of the goal lines
};

namespace {

// The subselect sorts plans that hold the exercise before the others and takes one row. With plans
// starting in 2018 and 2022, exercise 2020 takes 2018, and 2020 - 2018 + 1 = 3 selects
// META3_FINAL. Exercise 2030 is in neither, so 2022 is taken, the plan year works out as 9 and no
// branch matches.
const MetasModelo20 kAte2025{
    "Z.PROGRAMA || ' - ' || Z.NOMEPROGRAMA",
    "Z.PROJATIV || ' - ' || Z.NOMEPROJATIV",
    "G.DESCRICAO",
    "CAST(:EXERCICIO AS INTEGER) - CAST(E.ANOINI AS INTEGER) + 1 = %1",
    "Z",
    "FROM PPA_LISTA_ACOES('A', :FIM) Z "
    "LEFT JOIN TABPROJATIV D ON D.PROJATIV = Z.PROJATIV "
    "INNER JOIN PPA_CADASTRO E ON E.CODLEI = (SELECT FIRST 1 P.CODLEI FROM PPA_CADASTRO P "
    "WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA' "
    "ORDER BY CASE WHEN CAST(:EXERCICIO AS INTEGER) - CAST(P.ANOINI AS INTEGER) BETWEEN 0 AND 3 THEN 0 ELSE "
    "1 END, "
    "CAST(P.ANOINI AS INTEGER) DESC, P.CODLEI DESC) "
    "LEFT JOIN PPA_ACOES_EXEC F ON F.CODACAO = Z.CODACAO "
    "LEFT JOIN PPA_CADUNIMEDIDA G ON G.CODIGO = D.CODCADUNIMEDIDA",
    "Z.EMPRESA",
};

// The years come from four columns instead of one start year, and a cycle with any of them null is
// passed over. INICIO and FIM are still in the statement through kOrcamento, so parametros()
// serves both layouts unchanged.
const MetasModelo20 kDesde2026{
    "LISTA.PROGRAMA || ' - ' || LISTA.NOMEPROGRAMA",
    "LISTA.PROJATIV || ' - ' || LISTA.NOMEPROJATIV",
    "LISTA.UNIMEDIDA_NOME",
    "CAST(:EXERCICIO AS INTEGER) = CAST(E.ANO%1 AS INTEGER)",
    "LISTA",
    "FROM PLA_PPA_LISTA_ACOES('I', NULL) LISTA "
    "LEFT JOIN TABPROJATIV D ON D.PROJATIV = LISTA.PROJATIV "
    "LEFT JOIN PLA_PPA_ACOES_EXEC F ON F.FK_PLA_PPAACOES = LISTA.PK_PLA_PPAACOES "
    "INNER JOIN PLA_CICLOPPA E ON E.PK_PLA_CICLOPPA = (SELECT FIRST 1 C.PK_PLA_CICLOPPA FROM PLA_CICLOPPA C "
    "WHERE NOT C.ANO1 IS NULL AND NOT C.ANO2 IS NULL AND NOT C.ANO3 IS NULL AND NOT C.ANO4 IS NULL "
    "ORDER BY CASE WHEN CAST(:EXERCICIO AS INTEGER) IN (C.ANO1, C.ANO2, C.ANO3, C.ANO4) THEN 0 ELSE 1 END, "
    "C.ANO1 DESC, C.PK_PLA_CICLOPPA DESC)",
    "LISTA.EMPRESA",
};

// The budget lines of the exercise per programme, action, product and unit.
// A line whose programme or action is not registered keeps its own codes.
const char* const kOrcamento = "SELECT B.PROGRAMA || ' - ' || COALESCE(C.NOME, '') AS PROGRAMA, "
                               "B.PROJATIV || ' - ' || COALESCE(D.NOME, '') AS ACAO, "
                               "D.INDICADOR AS PRODUTO, G.DESCRICAO AS MEDIDA, '' AS COMENTARIO, "
                               "SUM(A.DOTAC) + SUM(A.ALTDO) AS DOTAC_ATUAL, SUM(A.LIQATUAL) AS LIQUIDADO, "
                               "0 AS META_PREVISTA, 0 AS META_REALIZADA "
                               "FROM DESPESA_NIVEL(:INICIO, :FIM) A "
                               "INNER JOIN DESDIS B ON (B.FICHA = A.FICHA @FB) "
                               "LEFT JOIN TABPROGRAMA C ON C.PROGRAMA = B.PROGRAMA "
                               "LEFT JOIN TABPROJATIV D ON D.PROJATIV = B.PROJATIV "
                               "LEFT JOIN PPA_CADUNIMEDIDA G ON G.CODIGO = D.CODCADUNIMEDIDA "
                               "GROUP BY 1,2,3,4,5";

// Both parts added up per programme, action, product and unit; the distinct
// justifications joined by blanks.
const char* const kFinal = "SELECT PROGRAMA, ACAO, PRODUTO, MEDIDA, "
                           "CAST(LIST(DISTINCT NULLIF(COMENTARIO, ''), ' ') AS VARCHAR(1024)) AS COMENTARIO, "
                           "SUM(DOTAC_ATUAL) AS DOTAC_ATUAL, SUM(LIQUIDADO) AS LIQUIDADO, "
                           "SUM(META_PREVISTA) AS META_PREVISTA, SUM(META_REALIZADA) AS META_REALIZADA "
                           "FROM TABELA GROUP BY 1,2,3,4 ORDER BY 1,2,3,4";

// Its nine columns must stay in kOrcamento's order, since UNION ALL matches them by position and
// takes the names from the first half. An action without an execution record is kept by the left
// join, with 0 as its achieved goal.
QString metas(const MetasModelo20& m, const QString& filtro) {
    QString prevista = QStringLiteral("CASE ");
    for (int ano = 1; ano <= 4; ++ano)
        prevista += QStringLiteral("WHEN ") + QString::fromLatin1(m.anoDaMeta).arg(ano) +
                    QStringLiteral(" THEN ") + QString::fromLatin1(m.lista) +
                    QStringLiteral(".META%1_FINAL ").arg(ano);
    // There is no ELSE, so an unmatched year gives null. SUM skips it: the final line shows 0 when
    // a budget line shares its group, and null when all its rows are such.
    prevista += QStringLiteral("END");
    return QStringLiteral("SELECT ") + QString::fromLatin1(m.programa) + QStringLiteral(" AS PROGRAMA, ") +
           QString::fromLatin1(m.acao) + QStringLiteral(" AS ACAO, D.INDICADOR AS PRODUTO, ") +
           QString::fromLatin1(m.medida) +
           QStringLiteral(" AS MEDIDA, CAST(F.JUSTIF AS VARCHAR(1024)) AS COMENTARIO, "
                          "0 AS DOTAC_ATUAL, 0 AS LIQUIDADO, ") +
           prevista + QStringLiteral(" AS META_PREVISTA, COALESCE(F.INDICEDEZ, 0) AS META_REALIZADA ") +
           QString::fromLatin1(m.origem) +
           (filtro.isEmpty() ? QString()
                             : QStringLiteral(" WHERE ") + QString::fromLatin1(m.empresa) +
                                   QStringLiteral(" IN (%1)").arg(filtro));
}

const QStringList kCampos{QStringLiteral("PROGRAMA"),       QStringLiteral("ACAO"),
                          QStringLiteral("PRODUTO"),        QStringLiteral("MEDIDA"),
                          QStringLiteral("COMENTARIO"),     QStringLiteral("DOTAC_ATUAL"),
                          QStringLiteral("LIQUIDADO"),      QStringLiteral("META_PREVISTA"),
                          QStringLiteral("META_REALIZADA"), QStringLiteral("PERCENTUAL")};

layout::Relatorio desenho() {
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // The columns abut and end at 247 + 37 = 284 mm, which needs the long side of the page; the
    // programme heading in monta() spans the same 284.
    return {.nome = QStringLiteral("Rel"),
            .larguraMm = 210,
            .alturaMm = 297,
            .orientacao = report::Orientation::Landscape,
            .titulo = QStringLiteral("MODELO 20 - RELATÓRIO DE DESEMPENHO DE GESTÃO"),
            .cabecalhoMm = 18,
            .legendaMm = 7,
            .fonteLegenda = layout::draft(7, true),
            .detalheMm = 4,
            .fonteDetalhe = layout::draft(6),
            .colunas = {
                {"Ações", "ACAO", 0, 52},
                {"Dotação Autorizada", "DOTAC_ATUAL", 52, 24, direita, layout::kValor},
                {"Despesa Liquidada", "LIQUIDADO", 76, 24, direita, layout::kValor},
                {"%", "PERCENTUAL", 100, 13, direita, layout::kValor},
                {"Produto", "PRODUTO", 113, 40},
                {"Meta Física Prevista", "META_PREVISTA", 153, 20, direita, layout::kValor},
                {"Meta Física Realizada", "META_REALIZADA", 173, 20, direita, layout::kValor},
                {"Comentário", "COMENTARIO", 193, 54},
                {"Indicador do Programa", "MEDIDA", 247, 37},
            }};
}

} // namespace

TdmModelo20_073_2018::TdmModelo20_073_2018(const ContextoModulo& contexto)
    : TdmModelo20_073_2018(contexto, kAte2025) {}

// m_metas is a reference, so the layout passed in must outlive the module; the two constants above
// last as long as the program.
TdmModelo20_073_2018::TdmModelo20_073_2018(const ContextoModulo& contexto, const MetasModelo20& metas)
    : DemonstrativoConsulta(contexto, kCampos, desenho())
    , m_metas(metas) {}

TdmModelo20_073_2018_2026::TdmModelo20_073_2018_2026(const ContextoModulo& contexto)
    : TdmModelo20_073_2018(contexto, kDesde2026) {}

// An empty lista leaves both halves unfiltered; "1,2" filters the budget in its join and the goals
// in a WHERE of their own. UNION ALL matters: a plain UNION would drop one of two identical rows
// before kFinal sums them.
QString TdmModelo20_073_2018::sql(const QString& lista) const {
    const QString fb = lista.isEmpty() ? QString() : QStringLiteral(" AND B.EMPRESA IN (%1)").arg(lista);
    return QStringLiteral("WITH RECURSIVE TABELA AS (") +
           QString::fromLatin1(kOrcamento).replace(QStringLiteral("@FB"), fb) +
           QStringLiteral(" UNION ALL ") + metas(m_metas, lista) + QStringLiteral(") ") +
           QString::fromLatin1(kFinal);
}

int TdmModelo20_073_2018::exercicio() const {
    if (!DM)
        throw std::logic_error("Modelo 20 printed without the data module");
    if (!DM->qrCliente.active())
        DM->qrCliente.open();
    const QString mexer = DM->qrCliente.fieldByName(u"mexer").asString().trimmed();
    bool numero = false;
    const int ano = mexer.toInt(&numero);
    // An empty or non-numeric text clears numero, and the range refuses a two-digit year such as
    // "24", so parametros() builds its dates from a four-digit year.
    if (!numero || ano < 1900 || ano > 9999)
        throw Erro(QStringLiteral("O exercício \"%1\" do cadastro do cliente não é válido.").arg(mexer));
    return ano;
}

void TdmModelo20_073_2018::parametros(dataset::Query& consulta) const {
    const int ano = exercicio();
    consulta.paramByName(u"EXERCICIO").setInteger(ano);
    consulta.paramByName(u"INICIO").setDate(QDate(ano, 1, 1));
    consulta.paramByName(u"FIM").setDate(QDate(ano, 12, 31));
}

QVariant TdmModelo20_073_2018::CdsRelCalcFields(const QVariant& LIQUIDADO, const QVariant& DOTAC_ATUAL) {
    const double liquidado = LIQUIDADO.toDouble();
    const double dotacao = DOTAC_ATUAL.toDouble();
    // A null amount converts to 0 and so gives null as well, and a zero budget never reaches the
    // division. 250 liquidated of 400 gives 62.5.
    if (liquidado == 0 || dotacao == 0)
        return {};
    return Arredonda(liquidado / dotacao * 100, 4);
}

bool TdmModelo20_073_2018::completa(QVariantList& linha, const QList<int>& empresas) const {
    Q_UNUSED(empresas);
    linha[posicao(QStringLiteral("PERCENTUAL"))] = CdsRelCalcFields(
        linha[posicao(QStringLiteral("LIQUIDADO"))], linha[posicao(QStringLiteral("DOTAC_ATUAL"))]);
    return true;
}

void TdmModelo20_073_2018::monta(report::Report& rel) const {
    // The base's report comes first and the group is appended to it. PROGRAMA is the first column
    // kFinal orders by, so a programme's lines arrive together.
    DemonstrativoConsulta::monta(rel);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    report::Group programa;
    programa.field = QStringLiteral("PROGRAMA");
    programa.keepTogether = true;
    programa.header.heightMm = 9;
    programa.header.items = {
        report::label({0, 0.5, 52, 4}, QStringLiteral("PROGRAMA:")).withFont(layout::arial(8, true)),
        report::field({0, 4.5, 284, 4}, QStringLiteral("PROGRAMA")).withFont(layout::arial(8, true)),
    };
    // The programme's totals of the amounts and goals, not of the share.
    for (const layout::Coluna& c : colunas()) {
        // Text columns carry no format, which leaves the two amounts and the two goals. Shares
        // cannot be added: lines at 50 and 100 percent would head the programme with 150.
        if (c.formato.isEmpty() || QLatin1String(c.campo) == QLatin1String("PERCENTUAL"))
            continue;
        programa.header.items.append(
            report::sum({c.x + 0.5, 0.5, c.largura - 1, 4}, QString::fromLatin1(c.campo), layout::kValor)
                .withFont(layout::arial(8, true))
                .aligned(direita));
    }
    rel.groups.append(programa);
}

} // namespace zuvera::resolucao
