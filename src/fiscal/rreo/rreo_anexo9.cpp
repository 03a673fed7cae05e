#include "fiscal/rreo/rreo_anexo9.h"

#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/annex_store.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"

#include <map>
#include <utility>

namespace zuvera::fiscal::rreo {

namespace {

// Only salva takes the name from here; the DELETE and SELECT texts below spell the table out
// themselves, so a change of name has to reach them too.
const QString kTabela = QStringLiteral("ANEXO_RREO_09");

} // namespace

// The working rows start with their columns but no lines, so RETORNA_VALOR_LINHA answers 0 until a
// calculation has run.
TDM_RREO_ANEXO9::TDM_RREO_ANEXO9(dataset::Connection& Conn, ParametrosPeriodo parametros, Digitados digitados,
                                 AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 9}, Periodicidade::Bimestral, Conn, std::move(parametros),
                  std::move(contexto))
    , m_digitados(digitados)
    , m_linhas(anexo9FieldColumns(), anexo9ValueColumns()) {}

TDM_RREO_ANEXO9::~TDM_RREO_ANEXO9() = default;

// All the steps run as one function handed to executa, so a step that raises keeps the later ones,
// storing and printing among them, from running.
bool TDM_RREO_ANEXO9::CALCULA_ANEXO9(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        // Comes first because m_run selects the lines, the query and the sums below. It also
        // raises before the clear, so an exercise without a layout leaves the previous working
        // rows in place.
        PREPARA_CALCULO();
        // Without this a second calculation on the same object would append every line again.
        m_linhas.clear();
        for (const LineDef& l : TDmMontaAnexo9::linhas(m_run))
            m_linhas.append({{QStringLiteral("BIMESTRE"), BIMESTRE()},
                             {QStringLiteral("NIVEL_1"), l.nivel1},
                             {QStringLiteral("NIVEL_2"), l.nivel2},
                             {QStringLiteral("CODIGO"), l.codigo},
                             {QStringLiteral("DESCRICAO"), l.descricao},
                             {QStringLiteral("FILTRO"), l.filtro},
                             {QStringLiteral("TIPO_RELATORIO"), TDmMontaAnexo9::tipoRelatorio(l.codigo)}});
        // Queried and typed lines get their figures before the sums, whose formulas work on the
        // values already in the rows.
        preencheConsultadas();
        // The typed deductions are stored as given: neither divided nor rounded.
        preencheDigitada(6, m_digitados.valorDot1, m_digitados.valorEmp1);
        preencheDigitada(7, m_digitados.valorDot2, m_digitados.valorEmp2);
        for (const SumDef& s : TDmMontaAnexo9::somas(m_run))
            m_linhas.soma(s.codigo, s.formula);
        preencheResultado();
        if (!NAO_SALVA) {
            // The DELETE is limited to this bimester, so the rows of the other bimesters stay when
            // this one is recalculated.
            const AnnexStatement apaga{QStringLiteral("DELETE FROM ANEXO_RREO_09 WHERE BIMESTRE = :BIMESTRE"),
                                       {{QStringLiteral("BIMESTRE"), BIMESTRE()}}};
            salva(apaga, kTabela, m_linhas);
        }
        // Printing follows saving because IMPRIMIR reads the table, not m_linhas.
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

// Starts from a fresh Anexo9Run so that nothing of an earlier calculation carries over, then sets
// the year and the end date that the line definitions and the query work from.
void TDM_RREO_ANEXO9::PREPARA_CALCULO() {
    m_run = Anexo9Run{};
    m_run.ano = Ano();
    m_run.dataFim = parametros().dataFim;
    TDmMontaAnexo9::linhas(m_run); // raises when the exercise has no layout
}

// Reads the figures of all queried lines into a map keyed by CODIGO, then walks the working rows
// and gives each line filtered by SQL its updated amount, its accumulated amount and the balance
// between them.
void TDM_RREO_ANEXO9::preencheConsultadas() {
    const int d = parametros().divisor;
    // Every queried line's figures from one statement.
    std::map<int, std::pair<double, double>> valores; // updated, collected or committed
    // With an empty statement nothing is read, the map stays empty and every queried line is
    // filled with zero amounts.
    if (const AnnexStatement st = TDmMontaAnexo9::porLinha(m_run); !st.isEmpty()) {
        auto q = abreConsulta(conexao(), st);
        // The statement has to give one row per CODIGO: a second row with the same code would
        // replace the first, not add to it.
        for (q->first(); !q->eof(); q->next())
            valores[q->fieldByName(u"CODIGO").asInteger()] = {q->fieldByName(u"ATUAL").asFloat(),
                                                              q->fieldByName(u"ACUMULADO").asFloat()};
    }
    for (AnnexRows::Row& row : m_linhas.rows()) {
        // Lines with another filter are not touched here, so what the typed, sum and result steps
        // write does not depend on the query.
        if (row.filtro() != kFiltroSql)
            continue;
        // The map's operator[] creates a pair of zeros for a code the query did not return, so
        // such a line shows zero amounts instead of being skipped.
        const auto [atual, acumulado] = valores[row.codigo()];
        const bool receita = TDmMontaAnexo9::tipoRelatorio(row.codigo()) == kReceita;
        m_linhas.setValue(row, QStringLiteral("DOT_ATUAL"), valorAnexo(atual, d));
        m_linhas.setValue(row, receita ? QStringLiteral("ACUMULADA") : QStringLiteral("DEMP_ACUMULADA"),
                          valorAnexo(acumulado, d));
        // The balance is taken from the raw amounts and converted once, so rounding of the two
        // columns does not build up in it. An updated 1000 with 400 accumulated passes 600 to
        // valorAnexo.
        m_linhas.setValue(row, QStringLiteral("SALDO_NAO"), valorAnexo(atual - acumulado, d));
    }
}

// Writes one typed deduction line with its balance: 500 budgeted and 200 committed leave 300. No
// divisor is applied, so the amounts must already be in the unit in which the other lines are
// shown. A layout without the line is left as it is.
void TDM_RREO_ANEXO9::preencheDigitada(int codigo, double dotacao, double empenhado) {
    AnnexRows::Row* row = m_linhas.find(codigo);
    if (!row)
        return;
    m_linhas.setValue(*row, QStringLiteral("DOT_ATUAL"), dotacao);
    m_linhas.setValue(*row, QStringLiteral("DEMP_ACUMULADA"), empenhado);
    m_linhas.setValue(*row, QStringLiteral("SALDO_NAO"), dotacao - empenhado);
}

// Net capital expenditure less the credit operations; committed expense is
// set against collected revenue.
void TDM_RREO_ANEXO9::preencheResultado() {
    AnnexRows::Row* row = m_linhas.find(9);
    if (!row)
        return;
    const QString dot = QStringLiteral("DOT_ATUAL"), emp = QStringLiteral("DEMP_ACUMULADA"),
                  saldo = QStringLiteral("SALDO_NAO");
    m_linhas.setValue(*row, dot, RETORNA_VALOR_LINHA(8, dot) - RETORNA_VALOR_LINHA(1, dot));
    m_linhas.setValue(*row, emp,
                      RETORNA_VALOR_LINHA(8, emp) - RETORNA_VALOR_LINHA(1, QStringLiteral("ACUMULADA")));
    m_linhas.setValue(*row, saldo, RETORNA_VALOR_LINHA(8, saldo) - RETORNA_VALOR_LINHA(1, saldo));
}

double TDM_RREO_ANEXO9::RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const {
    const AnnexRows::Row* row = m_linhas.find(codigo);
    return row ? m_linhas.value(*row, coluna) : 0;
}

// ---------------------------------------------------------------------------
// Report

namespace {

// Widths in millimetres. The description takes 88 of the 190, and the remaining 102 give three
// value columns of 34 each.
constexpr double kLargura = 190;
constexpr double kLarguraDescricao = 88;
constexpr double kLarguraValor = (kLargura - kLarguraDescricao) / 3;

// Left edge of value column i, counted from 0: 88, 122 and 156, with the last column ending at the
// full width of 190.
double colunaX(int i) {
    return kLarguraDescricao + i * kLarguraValor;
}

report::Item titulo(double y, const QString& texto, double pontos = 8) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

// The heads of a section: its name and its three value columns.
QList<report::Item> cabecalhos(const QString& secao, const QStringList& colunas, const QString& ateBimestre) {
    using namespace report;
    QList<Item> itens = {rectangle({0, 0, kLargura, 14}),
                         label({1, 0, kLarguraDescricao - 1, 14}, secao).bold().sized(7)};
    // The list must hold three texts. Only the middle one is searched for %P, which becomes the
    // period: for the third bimester the middle line of the revenue head reads "JAN A JUN".
    for (int i = 0; i < 3; ++i) {
        QString texto = colunas.at(i);
        if (i == 1)
            texto.replace(QStringLiteral("%P"), ateBimestre);
        itens.append(label({colunaX(i), 0, kLarguraValor, 14}, texto)
                         .aligned(Qt::AlignCenter)
                         .bold()
                         .sized(6)
                         .wrapped());
    }
    return itens;
}

// Builds the layout shared by the revenue, expense and result sections, which differ in their
// heads and in the column read for the accumulated amount. The report keeps only the address of
// rows, so the source must outlive the report.
std::shared_ptr<report::Report> secao(report::RowSource& rows, QList<report::Item> titulo,
                                      const QString& coluna2, const QString& formato) {
    using namespace report;
    auto r = std::make_shared<Report>();
    r->rows = &rows;
    // Room for the heads made by cabecalhos, which are 14 high; the result section has none and
    // sets its own height afterwards.
    r->title.heightMm = 14;
    r->title.items = std::move(titulo);
    r->detail.heightMm = 5;
    r->detail.items = {
        field({1, 0, kLarguraDescricao - 1, 5}, QStringLiteral("DESCRICAO")).sized(7).wrapped(),
        field({colunaX(0), 0, kLarguraValor, 5}, QStringLiteral("DOT_ATUAL"), formato)
            .aligned(Qt::AlignRight | Qt::AlignVCenter)
            .sized(7),
        field({colunaX(1), 0, kLarguraValor, 5}, coluna2, formato)
            .aligned(Qt::AlignRight | Qt::AlignVCenter)
            .sized(7),
        field({colunaX(2), 0, kLarguraValor, 5}, QStringLiteral("SALDO_NAO"), formato)
            .aligned(Qt::AlignRight | Qt::AlignVCenter)
            .sized(7),
        line(0, 5, kLargura, 5, 0.1),
    };
    return r;
}

} // namespace

// The revenue rows are the main report's detail, while expenses and result are subreports in its
// summary and so come after the revenue. The three row sources are held by address and must stay
// alive until the report has been printed.
report::Report TDM_RREO_ANEXO9::relatorio(report::RowSource& receitas, report::RowSource& despesas,
                                          report::RowSource& resultado, const TdmSTN::Rodape& rodape) {
    using namespace report;
    const int bimestre = parametros().numeroPeriodo();
    // Bimester n ends in month 2n: the third gives month 6, so the heads run up to June.
    const QString mesFinal = MesExtenso(2 * bimestre);
    // "JAN A JUN": the heads of the columns up to the bimester.
    const QString ateBimestre = (QStringLiteral("Jan a ") + mesFinal.left(3)).toUpper();
    const QString formato = formatoValor(parametros().divisor);

    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.rows = &receitas;
    rel.title.heightMm = 40;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 150, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(9.5, QStringLiteral("DEMONSTRATIVO DAS RECEITAS OP. CRÉDITO E DESPESA DE CAPITAL")),
        titulo(14, QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"), 7),
        label({0, 18.5, kLargura, 4}, QStringLiteral("PERIODO: Janeiro a %1 %2/BIMESTRE %3")
                                          .arg(mesFinal)
                                          .arg(Ano())
                                          .arg(parametros().periodoReferencia))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 23, 140, 4}, QStringLiteral("RREO – ANEXO 9 (LRF, art.53, § 1º, inciso I)")).sized(7),
        label({140, 23, 50, 4}, rotuloDivisor(parametros().divisor))
            .named(QStringLiteral("lblDivisor"))
            .aligned(Qt::AlignRight)
            .sized(7),
    };
    for (Item item : cabecalhos(QStringLiteral("RECEITAS"),
                                {QStringLiteral("PREVISÃO\nATUALIZADA\n(a)"),
                                 QStringLiteral("RECEITAS REALIZADAS\n%P\n(b)"),
                                 QStringLiteral("SALDO NÃO \nREALIZADO\n(c) = (a-b)")},
                                ateBimestre)) {
        // The heads are drawn from 0 and moved below the title lines. They are 14 high, so they
        // fill 26 to 40, exactly the height of the title band.
        item.mm.translate(0, 26);
        rel.title.items.append(item);
    }

    rel.detail.heightMm = 5;
    // Only the detail items are taken from this temporary section; the main report has its own
    // rows and title, and the items are copied before the section is released.
    rel.detail.items = secao(receitas, {}, QStringLiteral("ACUMULADA"), formato)->detail.items;

    auto despesa = secao(despesas,
                         cabecalhos(QStringLiteral("DESPESAS"),
                                    {QStringLiteral("DOTAÇÃO\nATUALIZADA\n(d)"),
                                     QStringLiteral("DESPESAS EMPENHADAS\n%P\n(e)"),
                                     QStringLiteral("SALDO NÃO \nEXECUTADO\n(f) = (d-e)")},
                                    ateBimestre),
                         QStringLiteral("DEMP_ACUMULADA"), formato);
    auto result = secao(resultado, {}, QStringLiteral("DEMP_ACUMULADA"), formato);
    // The result has no column heads, only a short band showing how each figure comes from the
    // lettered columns above it.
    result->title.heightMm = 5;
    result->title.items = {
        label({colunaX(0), 0, kLarguraValor, 5}, QStringLiteral("<(d - a)>"))
            .aligned(Qt::AlignCenter)
            .sized(6),
        label({colunaX(1), 0, kLarguraValor, 5}, QStringLiteral("<(e - b)>"))
            .aligned(Qt::AlignCenter)
            .sized(6),
        label({colunaX(2), 0, kLarguraValor, 5}, QStringLiteral("<(f - c)>"))
            .aligned(Qt::AlignCenter)
            .sized(6),
    };
    // The errata also closes the result section, where the signatures end the statement.
    result->summary.heightMm = 7;
    // Starts hidden and empty; its text and visibility are copied from memoErrata once that one is
    // settled.
    result->summary.items = {memo({0, 1, kLargura, 6}, {})
                                 .named(QStringLiteral("memoErrataResultado"))
                                 .sized(6)
                                 .wrapped()
                                 .hidden()};

    const QString notas =
        QStringList{
            QStringLiteral("Notas:"),
            QStringLiteral("1 < Operações de Crédito descritas na CF, art. 167, inciso III>"),
            QStringLiteral(
                "2 Durante o exercício, somente as despesas liquidadas são consideradas executadas. No "
                "encerramento do exercício, as despesas não liquidadas inscritas em restos a pagar não "
                "processados são também consideradas executadas. Dessa forma, para maior transparência, as "
                "despesas executadas estão segregadas em:"),
            QStringLiteral(
                "a) Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, "
                "nos termos do art. 63 da Lei 4.320/64;"),
            QStringLiteral(
                "b) Despesas empenhadas, mas não liquidadas, inscritas em Restos a Pagar não processados, "
                "consideradas liquidadas no encerramento do exercício, por força do art.35, inciso II da Lei "
                "4.320/64.")}
            .join(u'\n');

    rel.summary.heightMm = 100;
    rel.summary.items = {
        subreport({0, 2, kLargura, 10}, despesa).named(QStringLiteral("subDespesas")),
        subreport({0, 14, kLargura, 10}, result).named(QStringLiteral("subResultado")),
        memo({0, 26, kLargura, 20}, notas).named(QStringLiteral("memoNotas")).sized(6).wrapped(),
        memo({0, 48, kLargura, 6}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
    };
    // The signatures start at 58, clear of memoNota, which ends at 54.
    rel.summary.items.append(itensAssinaturas(58, kLargura));

    rel.pageFooter.heightMm = 14;
    rel.pageFooter.items = {
        label({0, 0, kLargura, 4}, rodape.fonte).named(QStringLiteral("lblFonte")).sized(6),
        label({0, 4, kLargura, 4}, rodape.portaria).named(QStringLiteral("lblPortaria")).sized(6),
        memo({0, 8, kLargura, 6}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };

    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    reposicionaAssinaturas(rel, 71.431, 44.576, 108.215);
    preparaNotas(rel, BIMESTRE(), AvisoNota::Informacao);
    // Copied after the preparation calls, because memoErrata is built empty and an earlier copy
    // would carry no text. The lookup has to find memoErrataResultado inside the result subreport,
    // and both pointers are used directly, so the two names must stay equal to those given above.
    const Item* errata = rel.item(QStringLiteral("memoErrata"));
    Item* errataResultado = rel.item(QStringLiteral("memoErrataResultado"));
    errataResultado->visible = errata->visible;
    errataResultado->text = errata->text;
    return rel;
}

void TDM_RREO_ANEXO9::IMPRIMIR() {
    // Reads the stored rows of this bimester that meet one more condition, in level and code
    // order. The condition is joined into the SQL as text, so it has to be a fixed piece of SQL
    // like those below.
    auto linhas = [this](const QString& condicao) {
        auto q =
            linhasGravadas({QStringLiteral("SELECT * FROM ANEXO_RREO_09 WHERE BIMESTRE = :BIMESTRE AND ") +
                                condicao + QStringLiteral(" ORDER BY NIVEL_1, NIVEL_2, CODIGO"),
                            {{QStringLiteral("BIMESTRE"), BIMESTRE()}}});
        return linhasRelatorio(*q);
    };
    report::TableRowSource receitas = linhas(QStringLiteral("TIPO_RELATORIO = 'RECEITA'"));
    report::TableRowSource despesas = linhas(QStringLiteral("TIPO_RELATORIO = 'DESPESA' AND CODIGO <> 9"));
    report::TableRowSource resultado = linhas(QStringLiteral("CODIGO = 9"));
    // The report refers to the three sources above by address; they are locals of this method so
    // that they last until imprime returns.
    report::Report rel = relatorio(receitas, despesas, resultado, dmSTN().rodape());
    imprime(rel);
}

} // namespace zuvera::fiscal::rreo
