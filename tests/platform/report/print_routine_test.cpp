/*
 * Checks the printing routine and the CSV export against in-memory rows. The printing tests pass a
 * report to a recording service, then look at the settings and pages it received and at the order
 * in which the row source's controls were switched. The CSV tests write into a temporary folder
 * and compare the bytes on disk.
 */
#include "platform/report/csv_export.h"
#include "platform/report/print_routine.h"
#include "sample_report.h"
#include "support/expected_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace zuvera::report;
using zuvera::test::readBytes;
using zuvera::test::sameFileContents;
using zuvera::test::testFile;

namespace {

// Logs the calls in order, so a test can tell a missing enable from one that came before its
// disable.
class BoundRows : public TableRowSource {
public:
    using TableRowSource::TableRowSource;
    void disableControls() override { calls.append(QStringLiteral("disable")); }
    void enableControls() override { calls.append(QStringLiteral("enable")); }
    QStringList calls;
};

Report reportOver(RowSource& rows) {
    Report report;
    // The report keeps a pointer to the rows, so the caller's row source must outlive it.
    report.rows = &rows;
    report.blankWhenNoData = false; // the routine must turn it on
    report.detail.heightMm = 5;
    report.detail.items = {field({0, 0, 50, 5}, QStringLiteral("NOME"))};
    return report;
}

TEST(ImprimeRelatorio, PrintsWithTheCommonSettingsAndReenablesTheControlsItDisabled) {
    BoundRows rows({QStringLiteral("NOME")}, {{QStringLiteral("Ana")}});
    Report report = reportOver(rows);
    RecordingReportService service;

    ImprimeRelatorio(report, service, QStringLiteral("Equipe Zuvera"));

    ASSERT_EQ(service.shown.size(), 1);
    const OutputSettings& s = service.shown.first().settings;
    EXPECT_EQ(s.author, QStringLiteral("Equipe Zuvera"));
    EXPECT_TRUE(s.pdfA);
    EXPECT_TRUE(s.continuousPreview);
    EXPECT_EQ(s.zoomPercent, 100);
    EXPECT_EQ(s.defaultFileDevice, QStringLiteral("PDF"));
    EXPECT_EQ(s.spreadsheetApplication, QStringLiteral("MUVO 8.0"));
    EXPECT_TRUE(s.openSpreadsheetAfterExport);
    EXPECT_TRUE(service.shown.first().report.pageTexts(0).contains(QStringLiteral("Ana")));
    EXPECT_EQ(rows.calls, (QStringList{QStringLiteral("disable"), QStringLiteral("enable")}));
}

TEST(ImprimeRelatorio, ReenablesTheControlsWhenPrintingFails) {
    BoundRows rows({QStringLiteral("NOME")}, {{QStringLiteral("Ana")}});
    Report report = reportOver(rows);
    RecordingReportService service;
    // Makes the service fail, so the enable that follows must happen on the way out of an
    // exception.
    service.failWith = QStringLiteral("impressora indisponível");

    EXPECT_THROW(ImprimeRelatorio(report, service, {}), ReportError);
    EXPECT_EQ(rows.calls, (QStringList{QStringLiteral("disable"), QStringLiteral("enable")}));
}

TEST(ImprimeRelatorio, PrintsEmptyRowsAsABlankReportWithoutTouchingTheControls) {
    BoundRows rows({QStringLiteral("NOME")});
    Report report = reportOver(rows);
    RecordingReportService service;

    ImprimeRelatorio(report, service, {});

    ASSERT_EQ(service.shown.size(), 1);
    // reportOver turned blankWhenNoData off, so a page here shows that the routine set it before
    // rendering.
    EXPECT_EQ(service.shown.first().report.pageCount(), 1);
    EXPECT_TRUE(rows.calls.isEmpty());
}

class CsvExport : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
};

TEST_F(CsvExport, WritesTheHeaderAndOneLinePerRowWithSeparatorsAndBreaksTakenOutOfValues) {
    TableRowSource rows({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"),
                         QStringLiteral("DATA")},
                        {{1, QStringLiteral("Receita; corrente de contribuição"), 1234.5, QDate(2024, 2, 9)},
                         {QVariant(), QStringLiteral("linha\r\nquebrada\naqui"), -0.25, QVariant()}});
    // This folder does not exist yet and the export has to create it. The trailing separator
    // matters because the file's path is the folder and the name simply joined.
    const QString folder = m_dir.filePath(QStringLiteral("exportacao")) + QDir::separator();

    SaveToCSV(folder, QStringLiteral("receitas.csv"), rows);

    EXPECT_TRUE(sameFileContents(folder + QStringLiteral("receitas.csv"),
                                 testFile(QStringLiteral("platform/report/expected/csv_rows.csv"))));
    // The export walks the source to its end and leaves the cursor there.
    EXPECT_TRUE(rows.eof());
}

TEST_F(CsvExport, WritesOnlyTheByteOrderMarkForNoRowsAndReplacesAnOlderFile) {
    TableRowSource rows({QStringLiteral("CODIGO")});
    const QString folder = m_dir.path() + QDir::separator();
    SaveToCSV(folder, QStringLiteral("vazio.csv"), rows);
    // The second save meets the file of the first. Appending would leave six bytes instead of the
    // three of one mark.
    SaveToCSV(folder, QStringLiteral("vazio.csv"), rows);

    EXPECT_EQ(readBytes(folder + QStringLiteral("vazio.csv")), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(CsvExport, RaisesWhenTheParentFolderIsMissing) {
    TableRowSource rows({QStringLiteral("CODIGO")}, {{1}});
    // Two levels are missing here, "falta" and "sub". The export creates the last level, as the
    // "exportacao" case shows, but not its parent.
    const QString folder = m_dir.filePath(QStringLiteral("falta/sub")) + QDir::separator();
    EXPECT_THROW(SaveToCSV(folder, QStringLiteral("a.csv"), rows), ReportError);
}

} // namespace
