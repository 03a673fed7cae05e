/*
 * Builds a complete report with made-up rows that the preview tests render. The constructor fills
 * the row tables, then lays out the page bands in millimetres and hangs two sections from the
 * summary band, because the main report has no rows to print. One helper builds both sections,
 * with grouping switched on for the second. The reports hold pointers to the tables inside the
 * same SampleReport, so that object must outlive any rendering that reads them, and a copy would
 * still point into the original.
 */
#include "sample_report.h"

using namespace zuvera::report;

namespace zuvera::test {

namespace {

// The part after the semicolon formats negative values, which the ACUMULADA column of receitas
// supplies.
const QString money = QStringLiteral("#,0.00;-#,0.00");
// Gives 284.3 mm. The 6.35 repeats the side margins set on the page in the constructor, so the two
// must change together.
constexpr double width = 297 - 2 * 6.35; // landscape A4 between the margins

Item head(double x, double w, const QString& text) {
    return label({x, 0, w, 8}, text).aligned(Qt::AlignCenter).bold();
}

// The returned pointer owns the layout but not the rows: only the address of the source is kept.
// The money columns sit at 150 and 212 mm, each 60 wide, in headings, details and sums alike, so
// moving one means moving all of them.
std::shared_ptr<Report> section(RowSource& rows, const QString& title, const QString& description,
                                bool grouped) {
    auto r = std::make_shared<Report>();
    r->rows = &rows;
    r->title.heightMm = 16;
    r->title.items = {
        label({0, 1, width, 5}, title).bold().sized(9),
        rectangle({0, 7, width, 9}),
        label({1, 7, 120, 9}, description).bold(),
        head(150, 60, QStringLiteral("PREVISÃO ATUALIZADA")).withFont({.pointSize = 7, .bold = true}),
        head(212, 60, QStringLiteral("REALIZADO ATÉ O BIMESTRE")).withFont({.pointSize = 7, .bold = true}),
    };
    // head places its labels at the top of the band. These two are lowered to 8 mm, keeping their
    // 8 mm height, so they end at the band's 16 mm edge. They are reached by index, so an item
    // inserted before them would shift the wrong one.
    r->title.items[3].mm.moveTop(8);
    r->title.items[4].mm.moveTop(8);
    r->detail.heightMm = 5;
    r->detail.items = {
        field({1, 0, 145, 5}, QStringLiteral("DESCRICAO")),
        field({150, 0, 60, 5}, QStringLiteral("DOT_ATUAL"), money),
        field({212, 0, 60, 5}, QStringLiteral("ACUMULADA"), money),
        line(0, 5, width, 5, 0.1),
    };
    // With four despesas rows the DOT_ATUAL subtotals are 1000 + 2000 = 3000 for Pessoal and 3000
    // + 4000 = 7000 for Outras, and the section total is 10000.
    if (grouped) {
        Group g;
        g.field = QStringLiteral("GRUPO");
        g.header.heightMm = 6;
        g.header.items = {field({1, 0, 145, 6}, QStringLiteral("GRUPO")).bold()};
        g.footer.heightMm = 6;
        g.footer.items = {
            label({1, 0, 145, 6}, QStringLiteral("Subtotal do grupo")).bold(),
            sum({150, 0, 60, 6}, QStringLiteral("DOT_ATUAL"), money).bold(),
            sum({212, 0, 60, 6}, QStringLiteral("ACUMULADA"), money).bold(),
        };
        r->groups = {g};
    }
    r->summary.heightMm = 7;
    r->summary.items = {
        line(0, 0, width, 0, 0.4),
        label({1, 1, 145, 6}, QStringLiteral("TOTAL")).bold(),
        sum({150, 1, 60, 6}, QStringLiteral("DOT_ATUAL"), money).bold(),
        sum({212, 1, 60, 6}, QStringLiteral("ACUMULADA"), money).bold(),
    };
    return r;
}

// The inner items are placed from the region's own corner, so a whole block moves by changing x
// and y. The last label ends at 15 mm, inside the height of 16.
Item signatory(double x, double y, int n, const QString& nome, const QString& cargo) {
    return region({x, y, 60, 16},
                  {line(0, 6, 60, 6, 0.2), label({0, 7, 60, 4}, nome).aligned(Qt::AlignCenter).bold(),
                   label({0, 11, 60, 4}, cargo).aligned(Qt::AlignCenter)})
        .named(QStringLiteral("ASSINATURA%1").arg(n));
}

} // namespace

SampleReport::SampleReport(int receitaRows, int despesaRows)
    : receitas({QStringLiteral("DESCRICAO"), QStringLiteral("DOT_ATUAL"), QStringLiteral("ACUMULADA")})
    , despesas({QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO"), QStringLiteral("DOT_ATUAL"),
                QStringLiteral("ACUMULADA")})
    , nothing({QStringLiteral("X")}) {
    // Values follow the column order given to the table above. Three rows make DOT_ATUAL total
    // 1234.56 + 2469.12 + 3703.68 = 7407.36 and ACUMULADA total -63.
    for (int i = 1; i <= receitaRows; ++i)
        receitas.append({QStringLiteral("Receita de contribuição %1").arg(i), 1234.56 * i, -10.5 * i});
    // The first half goes to Pessoal and the rest to Outras, which keeps each group's rows
    // together. Integer division gives an odd row to Outras: five rows split 2 and 3, and a single
    // row leaves Pessoal out.
    for (int i = 1; i <= despesaRows; ++i)
        despesas.append({i <= despesaRows / 2 ? QStringLiteral("Pessoal") : QStringLiteral("Outras"),
                         QStringLiteral("Despesa previdenciária %1").arg(i), 1000.0 * i, 999.99});

    report.name = QStringLiteral("RREO Anexo 4");
    report.page = {Orientation::Landscape, 6.35, 6.35, 6.35, 6.35};
    report.rows = &nothing;
    report.pageHeader.heightMm = 24;
    // The preview test expects the "RREO – ANEXO 4" label, word for word, as window title and
    // proposed file name, not the municipality or report lines above it.
    report.pageHeader.items = {
        label({0, 0, width, 5}, QStringLiteral("MUNICÍPIO DE SÃO JOÃO DAS ÁGUAS"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(10),
        label({0, 5, width, 5}, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"))
            .aligned(Qt::AlignCenter)
            .bold(),
        label({0, 10, 200, 5}, QStringLiteral("PERIODO: Janeiro a Dezembro 2024/BIMESTRE 12"))
            .named(QStringLiteral("PERIODO")),
        pageCounter({width - 30, 10, 30, 5}),
        label({0, 16, 150, 5}, QStringLiteral("RREO – ANEXO 4 (LRF, art. 53, inciso II)")),
        label({width - 40, 16, 40, 5}, QStringLiteral("R$ 1")).aligned(Qt::AlignRight | Qt::AlignVCenter),
        line(0, 22, width, 22, 0.4),
    };
    report.pageFooter.heightMm = 8;
    report.pageFooter.items = {
        line(0, 1, width, 1, 0.2),
        label({0, 2, 150, 5}, QStringLiteral("FONTE: Sistema de contabilidade")),
        label({width - 100, 2, 100, 5}, QStringLiteral("Portaria 1/2024"))
            .aligned(Qt::AlignRight | Qt::AlignVCenter),
    };
    // Signature positions are written as distances from the paper's edge less the left margin:
    // 26.72 - 6.35 puts the first at 20.37 mm. The closing label names REGIAO_NOTA as the item it
    // follows, so renaming that region means changing both strings. The region itself starts
    // hidden.
    report.summary.heightMm = 80;
    report.summary.items = {
        subreport({0, 0, width, 10}, section(receitas, QStringLiteral("PLANO PREVIDENCIÁRIO"),
                                             QStringLiteral("RECEITAS PREVIDENCIÁRIAS - RPPS"), false))
            .named(QStringLiteral("RECEITAS")),
        subreport({0, 12, width, 10},
                  section(despesas, QString(), QStringLiteral("DESPESAS PREVIDENCIÁRIAS - RPPS"), true))
            .named(QStringLiteral("DESPESAS")),
        signatory(26.72 - 6.35, 26, 1, QStringLiteral("Ana Prefeita"), QStringLiteral("Prefeita")),
        signatory(105.04 - 6.35, 26, 2, QStringLiteral("Bruno Contador"), QStringLiteral("Contador")),
        signatory(189.44 - 6.35, 26, 3, QStringLiteral("Carla Controle"), QStringLiteral("Controle Interno")),
        memo({0, 44, width, 5},
             QStringLiteral(
                 "Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. "
                 "No encerramento do exercício, as despesas não liquidadas inscritas em restos a pagar "
                 "processados são também consideradas executadas."))
            .named(QStringLiteral("NOTA")),
        region({0, 52, width, 12},
               {label({0, 0, width, 5}, QStringLiteral("Nota Explicativa")).bold(),
                memo({0, 5, width, 7}, QStringLiteral("Texto da nota explicativa do período."))
                    .named(QStringLiteral("TEXTO_NOTA"))})
            .named(QStringLiteral("REGIAO_NOTA"))
            .hidden(),
        label({0, 66, width, 5}, QStringLiteral("Fim do demonstrativo")).below(QStringLiteral("REGIAO_NOTA")),
    };
}

} // namespace zuvera::test
