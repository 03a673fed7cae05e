/*
 * Prints the annex from what ANEXO_RREO_03 already holds; no amounts are calculated here. IMPRIMIR
 * selects the period's rows, wraps them in a row source and has relatorio build the layout around
 * it, with month captions that rotulosMeses takes from the stored header row. The layout is first
 * built in full with named items. The captions and the SP variant then change those items by name,
 * so a renamed item has to be renamed where it is looked up too. For RO, linhasOcultas adds
 * conditions to the query, so hidden lines never reach the layout.
 */
#include "data/funcoes.h"
#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"
#include "platform/report/report_layout.h"

// The annex's report: the twelve months, the total and the budget of every
// line, grouped by report section.
namespace zuvera::fiscal::rreo {

using anexo3::kSemTransferencias;
using anexo3::mesColuna;

namespace {

const QString kFormatoValor = QStringLiteral("#,0.00;-#,0.00");
constexpr double kLarguraDescricao = 73;
constexpr double kLarguraValor = 14.5;
constexpr double kEspessuraRegra = 0.4;
const QColor kCinzaRegra(192, 192, 192);

// The first month starts at 73, the total (i = 12) at 73 + 12 * 14.5 = 247 and the budget (i = 13)
// at 261.5, which ends at 276, just inside the 277 that the titles span.
double colunaX(int i) // i: 0 to 13 (twelve months, total, budget)
{
    return kLarguraDescricao + i * kLarguraValor;
}

// A label 62024 reads "JUN/2024".
QString rotuloMes(double label) {
    // Padding to six digits keeps the month in the first two places: 12024 becomes "012024", month
    // 1, where the bare number would read as month 12.
    const QString texto = QStringLiteral("%1").arg(qint64(label), 6, 10, QLatin1Char('0'));
    const int mes = texto.left(2).toInt();
    // A label of 0 pads to "000000" and gives month 0, so its caption is left empty.
    if (mes < 1 || mes > 12)
        return {};
    // Just the year is appended, so the slash has to come with MesAbreviado's text.
    return MesAbreviado(mes) + texto.right(4);
}

report::Item titulo(double y, const QString& texto, double pontos = 9) {
    return report::label({0, y, 277, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

} // namespace

// Gives either no captions or exactly twelve, some possibly empty; relatorio tests for the count
// of twelve.
QStringList TDM_RREO_ANEXO3::rotulosMeses() {
    auto q = linhasGravadas(
        {QStringLiteral("SELECT MES1, MES2, MES3, MES4, MES5, MES6, MES7, MES8, MES9, MES10, MES11, MES12 "
                        "FROM ANEXO_RREO_03 WHERE FILTRO = 'MES' AND MES = :MES AND ANO = :ANO"),
         {{QStringLiteral("MES"), MES()}, {QStringLiteral("ANO"), anoLinhas()}}});
    QStringList meses;
    if (!q->isEmpty())
        for (int n = 1; n <= 12; ++n)
            meses.append(rotuloMes(q->fieldByName(mesColuna(n)).asFloat()));
    return meses;
}

report::Report TDM_RREO_ANEXO3::relatorio(report::RowSource& rows, const QStringList& meses) {
    using namespace report;
    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    // The report keeps the address of the caller's row source, so `rows` has to outlive it.
    // IMPRIMIR holds both in the same scope for that reason.
    rel.rows = &rows;

    rel.title.heightMm = 34;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA")),
        titulo(9.5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(14, QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"), 8),
        label({0, 19, 200, 4}, QStringLiteral("RREO – ANEXO 3 (LRF, Art. 53, inciso I)")).sized(7),
        label({200, 19, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
        titulo(23.5, QStringLiteral("EVOLUÇÃO DA RECEITA REALIZADA NOS ÚLTIMOS 12 MESES"), 7),
        label({0, 28, 277, 4}, {}).named(QStringLiteral("lblPeriodo")).aligned(Qt::AlignCenter).sized(7),
    };

    rel.pageHeader.heightMm = 9;
    rel.pageHeader.items.append(
        label({0, 0, kLarguraDescricao, 9}, QStringLiteral("DESCRIÇÃO")).bold().sized(6));
    // The month headers start without text; lblMes1 to lblMes12 are filled further down, once the
    // captions are known.
    for (int n = 1; n <= 12; ++n)
        rel.pageHeader.items.append(label({colunaX(n - 1), 0, kLarguraValor, 9}, {})
                                        .named(QStringLiteral("lblMes%1").arg(n))
                                        .aligned(Qt::AlignCenter)
                                        .bold()
                                        .sized(6));
    rel.pageHeader.items.append(
        label({colunaX(12), 0, kLarguraValor, 9}, QStringLiteral("TOTAL\n(ÚLTIMOS\n12 MESES)"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(6)
            .wrapped());
    rel.pageHeader.items.append(
        label({colunaX(13), 0, kLarguraValor, 9}, QStringLiteral("PREVISÃO\nATUALIZADA"))
            .named(QStringLiteral("lblPrevisao"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(6)
            .wrapped());

    rel.detail.heightMm = 4;
    rel.detail.items.append(
        field({0, 0, kLarguraDescricao, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped());
    // Position i in this list puts the field under header column i, so its order has to follow
    // colunaX: months, total, budget.
    const QStringList valores = anexo3ValueColumns();
    for (int i = 0; i < valores.size(); ++i)
        rel.detail.items.append(field({colunaX(i), 0, kLarguraValor, 4}, valores.at(i), kFormatoValor)
                                    .named(QStringLiteral("fld") + valores.at(i))
                                    .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                    .sized(6));
    rel.groups.append(Group{QStringLiteral("TIPO_IMPRESSAO"), {}, {}});

    rel.summary.heightMm = 60;
    rel.summary.items = {
        memo({0, 2, 277, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
        memo({0, 11, 277, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };
    rel.summary.items.append(itensAssinaturas(24, 276));

    if (meses.size() == 12) {
        for (int n = 1; n <= 12; ++n)
            rel.item(QStringLiteral("lblMes%1").arg(n))->text = meses.at(n - 1);
        // With captions from JUL/2023 to JUN/2024 the period reads "JUL/2023 A JUN/2024".
        rel.item(QStringLiteral("lblPeriodo"))->text = meses.first() + QStringLiteral(" A ") + meses.last();
    }

    // SP's own layout has no budget: the total is the last column. Its sum
    // rows are set off by a grey rule under them, which follows a row that
    // grows with its wrapped description.
    if (parametros().layoutStn == u"N" && UF() == u"SP") {
        // Header and field are hidden rather than removed, so the remaining columns keep their
        // places.
        rel.item(QStringLiteral("lblPrevisao"))->visible = false;
        rel.item(QStringLiteral("fldDOT_ATUAL"))->visible = false;
        // The rule starts at the bottom edge of the row (y = 4) and is colunaX(13) = 261.5 wide,
        // so it stops where the total column ends.
        rel.detail.items.append(report::rectangle({0, rel.detail.heightMm, colunaX(13), kEspessuraRegra}, 0)
                                    .named(QStringLiteral("regraSoma"))
                                    .filled(kCinzaRegra)
                                    .shownWhen([](const report::RowValues& row) {
                                        return row.value(QStringLiteral("FILTRO")).toString() == kFiltroSoma;
                                    }));
    }

    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    // Passing the month through a number drops its leading zero: "06" goes in as "6".
    preparaNotas(rel, QString::number(MES().toInt()), AvisoNota::Atencao);
    return rel;
}

// RO's own layout leaves out the deductions whose switch is off.
QString TDM_RREO_ANEXO3::linhasOcultas() {
    if (parametros().layoutStn != u"N" || UF() != u"RO")
        return {};
    // The switches are read again here because the module may print without having calculated
    // first, when m_run still lacks them.
    interruptoresRO();
    QString texto;
    // Each piece needs its trailing space, since another condition or ORDER BY follows directly in
    // the query text.
    for (int codigo : TDmMontaAnexo3::linhasOcultas(m_run))
        texto += QStringLiteral("AND (CODIGO <> %1) ").arg(codigo);
    return texto;
}

// The FILTRO 'MES' row is left out because it holds the month labels, not amounts; rotulosMeses
// reads it separately. The query must stay alive until imprime returns, as the row source is built
// over it.
void TDM_RREO_ANEXO3::IMPRIMIR() {
    auto q = linhasGravadas(
        {QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE FILTRO <> 'MES' AND MES = :MES "
                        "AND LAYOUT_STN = :LAYOUT AND ANO = :ANO ") +
             kSemTransferencias + linhasOcultas() + QStringLiteral("ORDER BY NIVEL_1, NIVEL_2, NIVEL_3"),
         {{QStringLiteral("MES"), MES()},
          {QStringLiteral("LAYOUT"), parametros().layoutStn},
          {QStringLiteral("ANO"), anoLinhas()}}});
    report::TableRowSource linhas = linhasRelatorio(*q);
    report::Report rel = relatorio(linhas, rotulosMeses());
    imprime(rel);
}

} // namespace zuvera::fiscal::rreo
