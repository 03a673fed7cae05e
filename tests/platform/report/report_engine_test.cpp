/*
 * Checks the report engine from number formatting up to the finished files. A test builds a Report
 * of bands, items and groups, renderReport lays it out as pages of positioned primitives, and the
 * writers turn those pages into PDF or XLSX. Layout tests read the primitives directly, either by
 * position in millimetres or as the page's texts joined in print order. File tests read the output
 * back with the poppler command line tools or the workbook reader, so those tools must be
 * installed for the PDF tests to pass. The last test repeats the saves on a full disk.
 */
#include "platform/report/csv_export.h"
#include "platform/report/display_format.h"
#include "platform/report/document_title.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_output.h"
#include "platform/workbook/xlsx_reader.h"
#include "sample_report.h"
#include "support/full_disk.h"

#include <functional>
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zuvera::report;
using zuvera::test::SampleReport;

namespace {

TEST(DisplayFormat, WritesPtBrNumbersWhateverTheMachineLocale) {
    // The format has "," for grouping and "." for decimals, while the result has the pt-BR signs
    // the other way round. A part after ";" serves negative values. Rounding comes before grouping
    // and before the sign is chosen: 999.999 becomes 1000.00 and gains a separator, -0.004 becomes
    // 0.00 and loses its sign, and -0.006 becomes -0.01 and keeps it.
    const struct {
        QVariant value;
        const char* format;
        const char* expected;
    } cases[] = {
        {1234567.891, "#,0.00;-#,0.00", "1.234.567,89"},
        {-1234.5, "#,0.00;-#,0.00", "-1.234,50"},
        {0.0, "#,0.00;-#,0.00", "0,00"},
        {999.999, "#,0.00;-#,0.00", "1.000,00"},
        {1234567.5, "#,0;-#,0", "1.234.568"},
        {-999.4, "#,0;-#,0", "-999"},
        {42, "#,0.00;-#,0.00", "42,00"},
        {-3.5, "#,0.00", "-3,50"},
        {QStringLiteral("texto"), "#,0.00", "texto"},
        {QVariant(), "#,0.00", ""},
        // An amount that rounds to zero shows no sign.
        {-0.004, "#,0.00;-#,0.00", "0,00"},
        {-0.004, "#,0.00", "0,00"},
        {-0.4, "#,0;-#,0", "0"},
        {-0.0, "#,0.00;-#,0.00", "0,00"},
        {-0.006, "#,0.00;-#,0.00", "-0,01"},
        // "#" decimals are written only when needed.
        {4.0, "#,0.####;-#,0.####", "4"},
        {1234.125, "#,0.####;-#,0.####", "1.234,125"},
        {-3.33333, "#,0.####;-#,0.####", "-3,3333"},
        {2.5, "#,0.00#;-#,0.00#", "2,50"},
        {9.99999, "#,0.00#;-#,0.00#", "10,00"},
        {3.335, "#,0.00#;-#,0.00#", "3,335"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDisplay(c.value, QString::fromLatin1(c.format)), QString::fromUtf8(c.expected))
            << c.format << " " << c.value.toString().toStdString();
    // plainText takes no format, so it writes the decimals the number has and no thousands
    // separator.
    EXPECT_EQ(plainText(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(plainText(QDate(2024, 2, 9)), QStringLiteral("09/02/2024"));
    EXPECT_EQ(plainText(-0.0), QStringLiteral("0"));
    // A value this close to zero must come out neither in exponent form nor with a sign.
    EXPECT_EQ(plainText(-1e-20), QStringLiteral("0"));
}

// Returns the first text primitive that equals the text exactly, searching pages in order, or
// nullptr if there is none. The pointer leads into r, so r must outlive it. pageOut receives the
// zero-based page and is left untouched when nothing is found.
const Primitive* findText(const RenderedReport& r, const QString& text, qsizetype* pageOut = nullptr) {
    for (qsizetype i = 0; i < r.pageCount(); ++i)
        for (const Primitive& p : r.pages[i].primitives)
            if (p.kind == Primitive::Kind::Text && p.text == text) {
                if (pageOut)
                    *pageOut = i;
                return &p;
            }
    return nullptr;
}

TEST(ReportEngine, MovesItemsDownUnderAGrowingMemoAndUpIntoAHiddenRegion) {
    Report report;
    report.summary.heightMm = 40;
    // The memo is designed 5 mm high but its text needs several lines at 40 mm width. Items that
    // start lower and share its columns must give way, while the label at x = 50 lies beside it
    // and stays.
    report.summary.items = {
        memo({0, 0, 40, 5},
             QStringLiteral("um texto longo que certamente ocupa várias linhas nesta largura estreita")),
        label({0, 6, 40, 5}, QStringLiteral("abaixo")),
        label({50, 6, 40, 5}, QStringLiteral("ao lado")),
        region({0, 12, 40, 10}, {label({0, 0, 40, 5}, QStringLiteral("oculto"))})
            .named(QStringLiteral("R"))
            .hidden(),
        label({0, 24, 40, 5}, QStringLiteral("depois")).below(QStringLiteral("R")),
    };
    const RenderedReport r = renderReport(report);

    ASSERT_EQ(r.pageCount(), 1);
    const Primitive* note = findText(r, report.summary.items[0].text);
    ASSERT_NE(note, nullptr);
    const double growth = note->mm.height() - 5;
    // The later checks mean something only if the memo really grew. With no growth, a label that
    // never moved would pass too.
    ASSERT_GT(growth, 3);
    // The expected top is the 10 mm top margin, plus the item's designed top, plus the memo's
    // growth.
    EXPECT_NEAR(findText(r, QStringLiteral("abaixo"))->mm.top(), 10 + 6 + growth, 0.01);
    EXPECT_NEAR(findText(r, QStringLiteral("ao lado"))->mm.top(), 10 + 6, 0.01); // not under the memo
    EXPECT_EQ(findText(r, QStringLiteral("oculto")), nullptr);
    // Takes the hidden region's place, which moved with the memo.
    EXPECT_NEAR(findText(r, QStringLiteral("depois"))->mm.top(), 10 + 12 + growth, 0.01);
}

TEST(ReportEngine, PrintsGroupHeadersAndSumsOfEachGroupAndOfTheWhole) {
    // Two rows go to the first section and four to the second, two in each of its groups.
    SampleReport sample(2, 4);
    const RenderedReport r = renderReport(sample.report);
    QStringList texts;
    for (qsizetype i = 0; i < r.pageCount(); ++i)
        texts += r.pageTexts(i);
    const QString all = texts.join(u'|');

    // Pessoal: 1000 + 2000; Outras: 3000 + 4000; every row 999,99.
    EXPECT_TRUE(all.contains(
        QStringLiteral("Pessoal|Despesa previdenciária 1|1.000,00|999,99|Despesa previdenciária 2|"
                       "2.000,00|999,99|Subtotal do grupo|3.000,00|1.999,98|Outras|")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Subtotal do grupo|7.000,00|1.999,98|TOTAL|10.000,00|3.999,96")));
    // Row n of the first section holds n times 1234.56 and n times -10.50, so two rows give
    // 1234.56 + 2469.12 = 3703.68 and -10.50 - 21.00 = -31.50. The sums of the second section must
    // not leak into it.
    EXPECT_TRUE(all.contains(QStringLiteral("TOTAL|3.703,68|-31,50"))); // the first section's own total
}

TEST(ReportEngine, ASectionSubreportStartsAPageUnlessThePageIsStillBlank) {
    // Both sections read this one source. The second prints "a" and "b" again only if the source
    // is rewound before a subreport starts.
    TableRowSource rows({QStringLiteral("ITEM")}, {{QStringLiteral("a")}, {QStringLiteral("b")}});
    const auto section = [&rows](const QString& title) {
        auto r = std::make_shared<Report>();
        r->rows = &rows;
        r->title.heightMm = 5;
        r->title.items.append(label({0, 0, 50, 5}, title));
        r->detail.heightMm = 5;
        r->detail.items.append(field({0, 0, 50, 5}, QStringLiteral("ITEM")));
        return r;
    };
    Report report;
    report.title.heightMm = 20;
    // Nothing is printed yet when this section begins, so it takes the first page instead of
    // leaving a blank one ahead of it.
    report.title.items.append(sectionSubreport({0, 0, 100, 5}, section(QStringLiteral("Primeira"))));
    report.title.items.append(label({0, 6, 50, 5}, QStringLiteral("Entre")));
    // By now the page holds the first section and "Entre", so this section opens page two even
    // though there is plenty of room left.
    report.title.items.append(sectionSubreport({0, 12, 100, 5}, section(QStringLiteral("Segunda"))));
    const RenderedReport r = renderReport(report);
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(r.pageTexts(0).join(u'|'), QStringLiteral("Primeira|a|b|Entre"));
    EXPECT_EQ(r.pageTexts(1).join(u'|'), QStringLiteral("Segunda|a|b"));
}

TEST(ReportEngine, PrintsABlankReportWithItsFrameWhenThereAreNoRows) {
    // With no rows in either section the page frame must still print: the heading and the page
    // counter, resolved to 1/1.
    SampleReport sample(0, 0);
    const RenderedReport r = renderReport(sample.report);

    ASSERT_EQ(r.pageCount(), 1);
    const QStringList texts = r.pageTexts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1/1")));
    EXPECT_FALSE(texts.join(u' ').contains(QStringLiteral("Receita de contribuição")));
}

// The texts of a page joined by "|", counters resolved.
QString pageLine(const RenderedReport& r, qsizetype page) {
    return r.pageTexts(page).join(u'|');
}

// Rows 1..n of a two-level listing: GRUPO changes every `perGroup` rows.
TableRowSource listing(int n, int perGroup) {
    TableRowSource rows({QStringLiteral("GRUPO"), QStringLiteral("ITEM"), QStringLiteral("NIVEL")});
    // The integer division makes group numbers start at 1: with four rows to a group, rows 1 to 4
    // give G1 and row 5 gives (5 - 1) / 4 + 1 = 2, so G2. NIVEL is 1 on odd rows and 0 on even
    // ones.
    for (int i = 1; i <= n; ++i)
        rows.append(
            {QStringLiteral("G%1").arg((i - 1) / perGroup + 1), QStringLiteral("Item %1").arg(i), i % 2});
    return rows;
}

// Group headers show the sums of the rows they open, before those rows
// print: for each level, for a group of one row, and again where a header
// is reprinted on the next page.
TEST(ReportEngine, AGroupHeaderShowsTheSumsOfItsOwnRowsAheadOfThem) {
    TableRowSource rows({QStringLiteral("ANO"), QStringLiteral("SETOR"), QStringLiteral("VALOR")});
    // Rows must come ordered by year and then sector, since a group ends where its value changes.
    // Sector A occurs in both years, so its sums must start afresh when the year changes.
    const struct {
        int ano;
        const char* setor;
        double valor;
    } linhas[] = {{2019, "A", 10}, {2019, "A", 5}, {2019, "B", 1.5}, {2022, "A", 100}};
    for (const auto& l : linhas)
        rows.append({l.ano, QString::fromLatin1(l.setor), l.valor});
    const QString formato = QStringLiteral("#,0.00;-#,0.00");
    Report report;
    report.rows = &rows;
    report.detail.heightMm = 5;
    report.detail.items = {field({0, 0, 30, 5}, QStringLiteral("VALOR"), formato)};
    Group ano{QStringLiteral("ANO"), {}, {}};
    ano.header.heightMm = 5;
    ano.header.items = {field({0, 0, 20, 5}, QStringLiteral("ANO")),
                        sum({20, 0, 30, 5}, QStringLiteral("VALOR"), formato)};
    Group setor{QStringLiteral("SETOR"), {}, {}};
    setor.header.heightMm = 5;
    setor.header.items = {field({0, 0, 20, 5}, QStringLiteral("SETOR")),
                          sum({20, 0, 30, 5}, QStringLiteral("VALOR"), formato)};
    setor.footer.heightMm = 5;
    setor.footer.items = {sum({20, 0, 30, 5}, QStringLiteral("VALOR"), formato)};
    // The outer group goes first. A change of year therefore closes and reopens the sector inside
    // it, even where the sector's name repeats.
    report.groups = {ano, setor};
    report.summary.heightMm = 5;
    report.summary.items = {sum({20, 0, 30, 5}, QStringLiteral("VALOR"), formato)};

    RenderedReport r = renderReport(report);
    ASSERT_EQ(r.pageCount(), 1);
    // 2019 opens with 10 + 5 + 1.5 = 16.50 and its sector A with 10 + 5 = 15.00. Then come the
    // rows 10.00 and 5.00 and the footer's 15.00. Sector B shows 1.50 three times: header, row and
    // footer. The summary adds 16.50 + 100 = 116.50.
    EXPECT_EQ(pageLine(r, 0), QStringLiteral("2019|16,50|A|15,00|10,00|5,00|15,00|B|1,50|1,50|1,50|"
                                             "2022|100,00|A|100,00|100,00|100,00|116,50"));

    // A year header reprinted at the top of the next page keeps its sums.
    report.page.topMm = 10;
    // Leaves 20.5 mm of body on a 297 mm sheet, room for four bands of 5 mm. The year header, the
    // sector header and two rows fill the first page, so the footer of sector A falls on the
    // second, below the reprinted year header.
    report.page.bottomMm = 297 - 10 - 4 * 5 - 0.5;
    // The list holds a copy of the group, so changing the local variable "ano" here would have no
    // effect on the report.
    report.groups[0].header.reprintOnNewPage = true;
    r = renderReport(report);
    ASSERT_GE(r.pageCount(), 2);
    EXPECT_TRUE(pageLine(r, 1).startsWith(QStringLiteral("2019|16,50|"))) << pageLine(r, 1).toStdString();
}

// A group kept together opens a page when its rows do not fit under what the
// page holds; one longer than a page flows on.
TEST(ReportEngine, AGroupKeptTogetherStartsOnTheNextPageWhenItDoesNotFit) {
    // The first turn shows the normal flow and the second the effect of the flag on the same rows.
    for (const bool junto : {false, true}) {
        SCOPED_TRACE(junto);
        TableRowSource rows = listing(8, 4);
        Report report;
        report.page.topMm = 10;
        report.page.bottomMm = 297 - 10 - 40; // 40 mm of body: a group of 25 mm and 15 mm left
        report.rows = &rows;
        Group group{QStringLiteral("GRUPO"), {5, {field({0, 0, 50, 5}, QStringLiteral("GRUPO"))}}, {}};
        group.keepTogether = junto;
        report.groups = {group};
        report.detail = {5, {field({0, 0, 50, 5}, QStringLiteral("ITEM"))}};
        const RenderedReport r = renderReport(report);
        // Both ways take two pages, so the count alone proves nothing. The texts of the first page
        // tell the cases apart.
        ASSERT_EQ(r.pageCount(), 2);
        // The first group takes 5 + 4 x 5 = 25 mm of the 40. The 15 mm left hold the next header
        // and two rows, unless the group is kept together, in which case it moves whole.
        EXPECT_EQ(pageLine(r, 0), junto ? QStringLiteral("G1|Item 1|Item 2|Item 3|Item 4")
                                        : QStringLiteral("G1|Item 1|Item 2|Item 3|Item 4|G2|Item 5|Item 6"));
    }
    // One group of ten rows needs 5 + 10 x 5 = 55 mm, more than the 40 mm of a page. No page could
    // hold it whole, so moving it on would gain nothing.
    TableRowSource rows = listing(10, 10);
    Report report;
    report.page.topMm = 10;
    report.page.bottomMm = 297 - 10 - 40;
    report.rows = &rows;
    Group group{QStringLiteral("GRUPO"), {5, {field({0, 0, 50, 5}, QStringLiteral("GRUPO"))}}, {}};
    group.keepTogether = true;
    report.groups = {group};
    report.detail = {5, {field({0, 0, 50, 5}, QStringLiteral("ITEM"))}};
    const RenderedReport r = renderReport(report);
    ASSERT_EQ(r.pageCount(), 2);
    // The header and seven rows fill the 40 mm exactly, and the other three rows go to the second
    // page.
    EXPECT_EQ(pageLine(r, 0), QStringLiteral("G1|Item 1|Item 2|Item 3|Item 4|Item 5|Item 6|Item 7"));
}

TEST(ReportEngine, PrintsTitlesThenColumnHeadingsAndRepeatsTheMarkedBandsOnEveryFollowingPage) {
    // The groups begin at rows 1, 51 and 101. Pages therefore open in the middle of a group, which
    // calls for the reprinted header, and a new group can also begin partway down a page.
    TableRowSource rows = listing(120, 50);
    Report report;
    report.pageHeader = {6, {label({0, 0, 50, 5}, QStringLiteral("Cabeçalho"))}};
    report.title = {10, {label({0, 0, 50, 5}, QStringLiteral("Título"))}};
    report.columnHeader = {6, {label({0, 0, 50, 5}, QStringLiteral("Colunas"))}};
    report.rows = &rows;
    Group group{QStringLiteral("GRUPO"), {5, {field({0, 0, 50, 5}, QStringLiteral("GRUPO"))}}, {}};
    group.header.reprintOnNewPage = true;
    report.groups = {group};
    report.detail = {5, {field({0, 0, 50, 5}, QStringLiteral("ITEM"))}};
    report.summary = {5, {label({0, 0, 50, 5}, QStringLiteral("Fim"))}};
    const RenderedReport r = renderReport(report);

    // The 120 rows alone take 600 mm, more than two A4 pages can hold.
    ASSERT_GE(r.pageCount(), 3);
    EXPECT_TRUE(pageLine(r, 0).startsWith(QStringLiteral("Cabeçalho|Título|Colunas|G1|Item 1|")))
        << pageLine(r, 0).toStdString();
    // Starts at the second page, because the title belongs to the first page and must not come
    // back.
    for (qsizetype page = 1; page < r.pageCount(); ++page) {
        const QString texts = pageLine(r, page);
        EXPECT_FALSE(texts.contains(QStringLiteral("Título"))) << page;
        if (texts.startsWith(QStringLiteral("Cabeçalho|Fim")))
            continue; // the summary alone: no headings of the rows
        EXPECT_TRUE(texts.startsWith(QStringLiteral("Cabeçalho|Colunas|G"))) << texts.toStdString();
    }
    // A group that starts on a page does not print its header twice there.
    for (qsizetype page = 0; page < r.pageCount(); ++page)
        EXPECT_EQ(r.pageTexts(page).count(QStringLiteral("G2")),
                  r.pageTexts(page).contains(QStringLiteral("G2")) ? 1 : 0);
    // The repeated headings are headings: the workbook takes them once.
    qsizetype body = 0;
    // Adds one for each heading marked as body content. The first printing counts as body, while
    // the repeats at the top of later pages must carry another origin.
    for (qsizetype page = 0; page < r.pageCount(); ++page)
        for (const Primitive& p : r.pages[page].primitives)
            body += p.origin == Primitive::Origin::Body && p.text == QStringLiteral("Colunas");
    EXPECT_EQ(body, 1);
}

TEST(ReportEngine, RepeatsASubreportsColumnHeadingsAndTheReprintedTitleWhileTheSubreportFlowsOn) {
    // The rows take 400 mm, so the subreport must cross one page break, and all 80 rows belong to
    // one group value.
    TableRowSource rows = listing(80, 80);
    auto inner = std::make_shared<Report>();
    inner->rows = &rows;
    inner->title = {5, {label({0, 0, 50, 5}, QStringLiteral("Plano"))}};
    inner->columnHeader = {5, {label({0, 0, 50, 5}, QStringLiteral("EXERCÍCIO"))}};
    inner->detail = {5, {field({0, 0, 50, 5}, QStringLiteral("ITEM"))}};
    Report report;
    report.title = {8, {label({0, 0, 50, 5}, QStringLiteral("DEMONSTRATIVO"))}};
    // The title is the outer report's. It must come back on a page that is opened by the
    // subreport, not by a band of the outer report itself.
    report.title.reprintOnNewPage = true;
    // The band and the item are designed 10 mm high, but the subreport needs 5 + 5 + 400 mm, so it
    // grows far past both and over the page break.
    report.summary = {10, {subreport({0, 0, 190, 10}, inner)}};
    const RenderedReport r = renderReport(report);

    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_TRUE(pageLine(r, 0).startsWith(QStringLiteral("DEMONSTRATIVO|Plano|EXERCÍCIO|Item 1|")));
    // "Plano" is absent here: the subreport's title has no reprint mark and prints once, while its
    // column headings repeat without one.
    EXPECT_TRUE(pageLine(r, 1).startsWith(QStringLiteral("DEMONSTRATIVO|EXERCÍCIO|Item ")))
        << pageLine(r, 1).toStdString();
}

TEST(ReportEngine, HidesItemsAndBandsOnTheRowsTheirConditionRefusesAndIndentsFromTheRow) {
    TableRowSource rows = listing(4, 4);
    Report report;
    report.rows = &rows;
    // The column is called NIVEL and the condition asks for "nivel", so the lookup in a row has to
    // ignore case.
    const auto odd = [](const RowValues& row) { return row.value(QStringLiteral("nivel")).toInt() == 1; };
    report.detail = {
        5,
        {rectangle({0, 0, 100, 5}).filled(Qt::lightGray).named(QStringLiteral("faixa")).shownWhen(odd),
         field({2, 0, 50, 5}, QStringLiteral("ITEM"))
             .indentedBy(indentFromField(QStringLiteral("NIVEL"), 1.5))}};
    // This condition is on the band and not on an item, so a refused row must give up its 5 mm as
    // well as its texts.
    report.detail.printWhen = [](const RowValues& row) {
        return row.value(QStringLiteral("ITEM")) != QStringLiteral("Item 3");
    };
    report.summary = {5, {label({0, 0, 50, 5}, QStringLiteral("Fim"))}};
    const RenderedReport r = renderReport(report);

    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(pageLine(r, 0), QStringLiteral("Item 1|Item 2|Item 4|Fim"));
    QList<double> lefts, stripes;
    // Collects the positions in print order, so the two lists can be compared with the rows from
    // top to bottom.
    for (const Primitive& p : r.pages[0].primitives) {
        if (p.kind == Primitive::Kind::Text && p.text.startsWith(QStringLiteral("Item")))
            lefts.append(p.mm.left());
        if (p.kind == Primitive::Kind::Rectangle && p.fill == QColor(Qt::lightGray))
            stripes.append(p.mm.top());
    }
    // Item 1 indented (NIVEL 1), item 2 not, item 4 not; the band of item 3 takes no room.
    EXPECT_EQ(lefts, QList<double>({10 + 2 + 1.5, 10 + 2, 10 + 2}));
    EXPECT_EQ(stripes, QList<double>({10})); // only item 1 has NIVEL 1 among the printed rows
    // Three rows of 5 mm are printed below the 10 mm margin, so the summary starts at 25 mm. It
    // would start at 30 if item 3 left a gap.
    EXPECT_NEAR(findText(r, QStringLiteral("Fim"))->mm.top(), 10 + 15, 0.01);
}

// googletest builds a new fixture for each test, so each gets an empty folder of its own, which is
// removed when the test ends.
class ReportFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The -layout option keeps texts of one printed line on one line, which the row patterns rely
    // on, and "-" sends the text to standard output. The result is empty if the tool cannot start,
    // takes over 10 seconds or reports an error.
    static QString pdfText(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir m_dir;
};

// Each text must follow the one before it.
::testing::AssertionResult inOrder(const QString& text, const QStringList& expected) {
    qsizetype at = 0;
    for (const QString& e : expected) {
        const qsizetype found = text.indexOf(e, at);
        if (found < 0)
            return ::testing::AssertionFailure()
                   << "\"" << e.toStdString() << "\" missing or out of order in:\n"
                   << text.toStdString();
        // The search goes on after the match, so a text contained in an earlier one must occur
        // again. "Prefeita" is not satisfied by the "Ana Prefeita" listed before it.
        at = found + e.size();
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ReportFiles, RendersTheSampleToATwoPagePdfWithCountersAndTheSignatureBlock) {
    SampleReport sample(22, 10);
    const RenderedReport rendered = renderReport(sample.report);
    ASSERT_EQ(rendered.pageCount(), 2);
    const QString pdf = path(QStringLiteral("anexo.pdf"));
    writePdf(rendered, pdf, OutputSettings{.author = QStringLiteral("Equipe Zuvera")});

    // pdftotext ends a page with a form feed, so the split can give an empty piece after the last
    // page. That is why the size is checked as at least two. If the tool fails, the empty text
    // gives one piece and the test stops before pages[1] is read.
    const QStringList pages = pdfText(pdf).split(u'\f');
    ASSERT_GE(pages.size(), 2) << "pdftotext gave no text";
    // The gaps between columns are padded with a varying number of spaces. The space after the 1
    // keeps rows 10 to 19 from matching, and the line break requires the second amount to be the
    // last text of its line.
    const QRegularExpression row(QStringLiteral("Receita de contribuição 1 +1\\.234,56 +-10,50\\n"));
    EXPECT_TRUE(row.match(pages[0]).hasMatch()) << pages[0].toStdString();
    EXPECT_TRUE(inOrder(
        pages[0], {QStringLiteral("MUNICÍPIO DE SÃO JOÃO DAS ÁGUAS"),
                   QStringLiteral("PERIODO: Janeiro a Dezembro 2024/BIMESTRE 12"), QStringLiteral("1/2"),
                   QStringLiteral("PLANO PREVIDENCIÁRIO"), QStringLiteral("RECEITAS PREVIDENCIÁRIAS - RPPS"),
                   QStringLiteral("Receita de contribuição 22"), QStringLiteral("TOTAL"),
                   QStringLiteral("DESPESAS PREVIDENCIÁRIAS - RPPS"), QStringLiteral("Pessoal"),
                   QStringLiteral("FONTE: Sistema de contabilidade")}));
    EXPECT_TRUE(inOrder(pages[1],
                        {QStringLiteral("2/2"), QStringLiteral("Outras"), QStringLiteral("Subtotal do grupo"),
                         QStringLiteral("TOTAL"), QStringLiteral("Ana Prefeita"),
                         QStringLiteral("Bruno Contador"), QStringLiteral("Carla Controle"),
                         QStringLiteral("Prefeita"), QStringLiteral("Nota: Durante o exercício"),
                         QStringLiteral("Fim do demonstrativo"), QStringLiteral("Portaria 1/2024")}));
    // The region of the explanatory note is hidden in the sample unless a test makes it visible.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Nota Explicativa")));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("Pages: +2")))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("Equipe Zuvera"))) << meta.toStdString();
}

// Returns what the tool wrote to standard output, or an empty string if it does not start or
// finish within 10 seconds. The checks on the text then fail.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The value of one "Key:   value" line of pdfinfo.
QString infoLine(const QString& info, const QString& key) {
    // With the multiline option ^ and $ match at line ends, so a key is found at the start of its
    // own line. The key enters the pattern unescaped and must hold no special characters. A
    // missing key gives an empty string.
    const QRegularExpression line(QStringLiteral("^%1: +(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1);
}

// A report is called by what it names itself on its first page: an annex, a
// table or a model first, then a statement or a report, else its largest
// text; never by its component name.
TEST(ReportEngine, TheDocumentTitleIsTheFirstPagesHeadingNeverTheComponentName) {
    // Renders a report whose page header holds the given items and returns the title found. The
    // component name and a footer text beginning with "ANEXO" are decoys that must not be chosen.
    const auto titulo = [](QList<Item> itens) {
        Report r;
        r.name = QStringLiteral("ppRel");
        r.pageHeader = {30, std::move(itens)};
        r.pageFooter = {5, {label({0, 0, 50, 5}, QStringLiteral("ANEXO do rodapé"))}};
        return documentTitle(renderReport(r));
    };
    const Item municipio = label({0, 0, 100, 6}, QStringLiteral("MUNICÍPIO DE VALE VERDE")).sized(14).bold();
    const Item relatorio = label({0, 6, 100, 5}, QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"));
    const Item quadro = label({0, 12, 100, 5}, QStringLiteral("QUADRO 11 - Licitações"));
    // The kind of heading outweighs both size and position: the municipality is larger, bold and
    // at the top, yet the table's name wins.
    EXPECT_EQ(titulo({municipio, relatorio, quadro}), QStringLiteral("QUADRO 11 - Licitações"));
    EXPECT_EQ(titulo({municipio, relatorio}), QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"));
    // Neither text names a document, so the larger one is taken, even though it comes second in
    // the list.
    EXPECT_EQ(titulo({label({0, 6, 100, 5}, QStringLiteral("Receitas")), municipio}),
              QStringLiteral("MUNICÍPIO DE VALE VERDE"));
    // The footer is the sole text of this page and does not count, so the general word is used.
    EXPECT_EQ(titulo({}), QStringLiteral("Relatório"));
}

TEST_F(ReportFiles, WritesDocumentInformationAndXmpMetadataThatAgreeAndEmbedsEveryFont) {
    // The author given below has an accent and an ampersand: the information dictionary must keep
    // both as they are, while the XMP packet, being XML, needs the ampersand escaped.
    SampleReport sample(3, 2);
    const QString pdf = path(QStringLiteral("pdfa.pdf"));
    writePdf(renderReport(sample.report), pdf,
             OutputSettings{.author = QStringLiteral("Conceição & Filhos")});

    const QString info = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), pdf});
    // The report's heading, never its component name.
    const QString titulo = QStringLiteral("RREO – ANEXO 4 (LRF, art. 53, inciso II)");
    EXPECT_EQ(infoLine(info, QStringLiteral("Title")), titulo);
    EXPECT_EQ(infoLine(info, QStringLiteral("Author")), QStringLiteral("Conceição & Filhos"));
    EXPECT_EQ(infoLine(info, QStringLiteral("Creator")), QStringLiteral("Zuvera"));
    EXPECT_EQ(infoLine(info, QStringLiteral("Producer")), QStringLiteral("Qt " QT_VERSION_STR));
    const QString created = infoLine(info, QStringLiteral("CreationDate"));
    // Stops the test on a missing or misshapen date, since the XMP dates below are compared with a
    // piece of it.
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d"))
                    .match(created)
                    .hasMatch())
        << info.toStdString();
    EXPECT_EQ(infoLine(info, QStringLiteral("ModDate")), created);
    EXPECT_EQ(infoLine(info, QStringLiteral("Pages")), QStringLiteral("1"));

    const QString xmp = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    // The first 19 characters are the date and time to the second, as in yyyy-MM-ddTHH:mm:ss. The
    // time zone is cut off because the two places may write it differently.
    const QString stamp = created.left(19);
    // The two metadata blocks must say the same, as PDF/A requires. Part 1 with conformance B is
    // how a file declares itself PDF/A-1b.
    for (const QString& expected :
         {u"<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>"_qs + titulo.toHtmlEscaped(),
          u"<dc:creator><rdf:Seq><rdf:li>Conceição &amp; Filhos</rdf:li>"_qs,
          u"<xmp:CreatorTool>Zuvera</xmp:CreatorTool>"_qs, u"<xmp:CreateDate>"_qs + stamp,
          u"<xmp:ModifyDate>"_qs + stamp, u"<pdf:Producer>Qt " QT_VERSION_STR "</pdf:Producer>"_qs,
          u"<pdfaid:part>1</pdfaid:part>"_qs, u"<pdfaid:conformance>B</pdfaid:conformance>"_qs})
        EXPECT_TRUE(xmp.contains(expected)) << expected.toStdString() << "\n" << xmp.toStdString();

    const QStringList fonts = runTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
    // pdffonts prints two heading lines first, so more than two lines means at least one font.
    // Without this check an empty list would pass the loop.
    ASSERT_GT(fonts.size(), 2) << "no fonts listed";
    // A line ends with the columns embedded, subset and unicode, then the two numbers of the
    // object. The pattern is tied to the end of the line because font names and types can contain
    // spaces, and it demands "yes" for embedded.
    for (const QString& font : fonts.mid(2))
        EXPECT_TRUE(
            font.contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +(yes|no) +\\d+ +\\d+$"))))
            << "not embedded: " << font.toStdString();
}

TEST_F(ReportFiles, WritesEachPageOnTheSheetItsSetupNamesTurnedByItsOrientation) {
    // pdfinfo gives the page size in whole points: one millimetre is 72 / 25.4 points.
    const struct {
        const char* name;
        double widthMm, heightMm;
        // Landscape swaps the sides: 215.9 mm is 612 points and 279.4 mm is 792, so the letter
        // sheet reads 792 x 612. The form is wider than high and still portrait, so its sides must
        // stay as given. Turning the square changes nothing.
        Orientation orientation;
        const char* expected;
    } cases[] = {
        {"a4.pdf", 210, 297, Orientation::Portrait, "595 x 842 pts (A4)"},
        {"carta.pdf", 215.9, 279.4, Orientation::Landscape, "792 x 612 pts (letter)"},
        {"formulario.pdf", 280, 279, Orientation::Portrait, "794 x 791 pts"},
        {"quadrado.pdf", 210, 210, Orientation::Landscape, "595 x 595 pts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SampleReport sample(2, 1);
        // The paper belongs to the report's page setup and must be set before rendering. The PDF
        // writer receives just the rendered pages and takes the sheet from them.
        sample.report.page.paperWidthMm = c.widthMm;
        sample.report.page.paperHeightMm = c.heightMm;
        sample.report.page.orientation = c.orientation;
        const QString pdf = path(QString::fromLatin1(c.name));
        writePdf(renderReport(sample.report), pdf, {});
        EXPECT_EQ(infoLine(runTool(QStringLiteral("pdfinfo"), {pdf}), QStringLiteral("Page size")),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(ReportFiles, ShowsTheNoteRegionWhenMadeVisibleAndKeepsTheClosingLineBelowIt) {
    SampleReport sample(1, 1);
    // Items are found by name and changed before rendering, since the rendered pages do not follow
    // later changes to the report.
    sample.report.item(QStringLiteral("REGIAO_NOTA"))->visible = true;
    sample.report.item(QStringLiteral("TEXTO_NOTA"))->text = QStringLiteral("Saldo conferido & aprovado.");
    const QString pdf = path(QStringLiteral("nota.pdf"));
    writePdf(renderReport(sample.report), pdf, {});

    // The closing line has to come after the note's text: the region now takes its room and pushes
    // down what stands below it.
    EXPECT_TRUE(
        inOrder(pdfText(pdf),
                {QStringLiteral("Nota: Durante o exercício"), QStringLiteral("Nota Explicativa"),
                 QStringLiteral("Saldo conferido & aprovado."), QStringLiteral("Fim do demonstrativo")}));
}

TEST_F(ReportFiles, WritesAnAmountThatRoundsToZeroAsZeroInTheWorkbook) {
    // The first value is rounded to zero by the format, the second is a negative zero already, and
    // the third shows that a real negative amount keeps its sign.
    TableRowSource rows({QStringLiteral("VALOR")}, {{-0.004}, {-0.0}, {-1.5}});
    Report report;
    report.name = QStringLiteral("Zeros");
    report.rows = &rows;
    report.detail.heightMm = 5;
    // The field starts 10 mm from the left, yet its values are looked up in column A, so the empty
    // strip beside it makes no column.
    report.detail.items = {
        field(QRectF(10, 0, 30, 5), QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"))};
    const QString xlsx = path(QStringLiteral("zeros.xlsx"));
    writeXlsx(renderReport(report), xlsx, {});

    // Takes a copy of the sheet, because the workbook it comes from is a temporary that is gone
    // after this statement.
    const auto sheet = zuvera::workbook::readXlsx(xlsx).sheets.first();
    for (const QString& cell : {QStringLiteral("A1"), QStringLiteral("A2")}) {
        EXPECT_EQ(sheet.cell(cell).type, zuvera::workbook::ReadCell::Type::Number) << cell.toStdString();
        // The cell must hold 0 itself. A stored -0.004 or -0 could still show a minus sign under
        // the number format.
        EXPECT_EQ(sheet.cell(cell).text, QStringLiteral("0")) << cell.toStdString();
    }
    EXPECT_EQ(sheet.cell(QStringLiteral("A3")).number, -1.5);
}

TEST_F(ReportFiles, ExportsTheReportToAWorkbookWithNumbersAsNumbersAndTitlesMerged) {
    SampleReport sample(3, 2);
    const QString xlsx = path(QStringLiteral("anexo.xlsx"));
    writeXlsx(renderReport(sample.report), xlsx, OutputSettings{.author = QStringLiteral("Equipe Zuvera")});

    const auto book = zuvera::workbook::readXlsx(xlsx);
    ASSERT_EQ(book.sheets.size(), 1);
    // A reference is enough here because the workbook is held in a variable for the whole test.
    const auto& sheet = book.sheets.first();
    // Its tab is named by the report's title, never by its component name.
    EXPECT_TRUE(sheet.name.startsWith(QStringLiteral("RREO – ANEXO 4"))) << sheet.name.toStdString();
    EXPECT_EQ(sheet.cell(QStringLiteral("A1")).text, QStringLiteral("MUNICÍPIO DE SÃO JOÃO DAS ÁGUAS"));
    ASSERT_FALSE(sheet.mergedRanges.isEmpty());
    EXPECT_TRUE(sheet.mergedRanges.first().startsWith(QStringLiteral("A1:")));

    // The first receita row: description, then its two amounts as numbers.
    QString rowOfFirst;
    // Dropping the first character of a cell name leaves its row, so "B12" gives "12". This holds
    // for one-letter columns, up to Z. The text is compared whole, so rows such as 10 are not
    // taken for row 1.
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
        if (it->text == QStringLiteral("Receita de contribuição 1"))
            rowOfFirst = it.key().mid(1);
    ASSERT_FALSE(rowOfFirst.isEmpty());
    QList<double> numbers;
    // Asks for the Number type, so an amount written as text would be missing from the list and
    // fail the comparison.
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
        if (it.key().mid(1) == rowOfFirst && it->type == zuvera::workbook::ReadCell::Type::Number)
            numbers.append(it->number);
    // Sorting makes the result independent of the order in which the cells are stored.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<double>{-10.5, 1234.56}));
}

// Every output on a full disk: the save raises with the reason, the earlier
// file is as it was and no temporary file is left.
TEST(ReportOutputs, OnAFullDiskEveryOutputRaisesAndKeepsTheEarlierFile) {
    SampleReport sample(3, 1);
    // Rendering happens once, before a disk is filled, so what fails later is the writing.
    const RenderedReport rendered = renderReport(sample.report);
    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } outputs[] = {
        {"anexo.pdf", [&](const QString& path) { writePdf(rendered, path, {}); }},
        {"anexo.xlsx", [&](const QString& path) { writeXlsx(rendered, path, {}); }},
        {"anexo.csv",
         [](const QString& path) {
             // Builds new rows on each call, because an export leaves its source at the end. The
             // path is split since SaveToCSV wants the folder, with its separator, and the name
             // apart.
             TableRowSource rows({QStringLiteral("CODIGO")}, {{1}, {2}});
             SaveToCSV(QFileInfo(path).path() + u'/', QFileInfo(path).fileName(), rows);
         }},
    };
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.name);
        // Each output gets a disk of its own, so the file of one cannot show up among the entries
        // of the next.
        zuvera::test::FullDisk disk;
        // Mounting a tmpfs needs rights that a machine may not give. The skip leaves the whole
        // test, not just this output.
        if (!disk.available())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString path = disk.filePath(QString::fromLatin1(output.name));
        {
            // The block closes the file and so flushes it. The earlier content has to be on the
            // disk before the free space is used up.
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("anterior");
        }
        disk.fill();
        try {
            output.write(path);
            // Reached if the writer returns normally, which would mean that the caller is told
            // nothing about the lost output.
            ADD_FAILURE() << "a full disk was not told";
        } catch (const zuvera::UserError& e) {
            EXPECT_TRUE(e.text().endsWith(QStringLiteral("disco cheio"))) << e.text().toStdString();
        }
        EXPECT_EQ(zuvera::test::readAll(path), "anterior");
        // The directory must list the earlier file alone, under its own name.
        EXPECT_EQ(disk.entries(), QStringList{QString::fromLatin1(output.name)});
    }
}

} // namespace
