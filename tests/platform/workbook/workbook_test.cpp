/*
 * Checks the workbook writer by saving real xlsx files and reading them back with readXlsx. Cells
 * are written by row and column counted from zero and looked up by references such as B3. A cell
 * that was read holds only a style index; the number formats and bold flags it points to are in
 * tables of the whole ReadWorkbook. Errors arrive as WorkbookError, and a failed save has to leave
 * the folder as it was.
 */
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_reader.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zuvera::workbook;

namespace {

// Googletest builds a new fixture for each test, so each has its own temporary folder, which is
// deleted with its files at the end.
class WorkbookFile : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Returns a copy, because the sheet belongs to the workbook read here, which ends with this
    // function. A sheet that is not found gives an empty one, so the caller's checks fail without
    // a null pointer being followed.
    static ReadSheet writtenAndRead(const Workbook& wb, const QString& file, const QString& sheet) {
        wb.save(file);
        const ReadWorkbook read = readXlsx(file);
        const ReadSheet* s = read.sheet(sheet);
        return s ? *s : ReadSheet{};
    }

    QTemporaryDir m_dir;
};

TEST_F(WorkbookFile, KeepsTextNumbersFormulasAndDatesAsTheirOwnTypes) {
    Workbook wb;
    Sheet& sheet = wb.addSheet(QStringLiteral("Anexo"));
    const CellFormat money{.numberFormat = QStringLiteral("#,##0.00;-#,##0.00")};
    sheet.writeText(0, 0, QStringLiteral("Previdência – São João & Cia"));
    sheet.writeNumber(0, 1, 1234567.891, money);
    sheet.writeNumber(1, 1, -0.5, money);
    // The result is handed over together with the formula, and it must match the cells above:
    // 1234567.891 - 0.5 = 1234567.391. The reader gives back both, the formula as text and the
    // result as number.
    sheet.writeFormula(2, 1, Formula{QStringLiteral("SUM(B1:B2)"), 1234567.391}, money);
    sheet.writeDate(3, 0, QDate(2024, 2, 29));
    sheet.writeText(4, 0, QString());

    const QString file = path(QStringLiteral("anexo.xlsx"));
    const ReadSheet read = writtenAndRead(wb, file, QStringLiteral("Anexo"));

    EXPECT_EQ(read.cell(QStringLiteral("A1")).type, ReadCell::Type::Text);
    EXPECT_EQ(read.cell(QStringLiteral("A1")).text, QStringLiteral("Previdência – São João & Cia"));
    EXPECT_EQ(read.cell(QStringLiteral("B1")).type, ReadCell::Type::Number);
    EXPECT_DOUBLE_EQ(read.cell(QStringLiteral("B1")).number, 1234567.891);
    EXPECT_DOUBLE_EQ(read.cell(QStringLiteral("B2")).number, -0.5);
    EXPECT_EQ(read.cell(QStringLiteral("B3")).formula, QStringLiteral("SUM(B1:B2)"));
    EXPECT_DOUBLE_EQ(read.cell(QStringLiteral("B3")).number, 1234567.391);
    // Excel's serial day of 29/02/2024.
    EXPECT_EQ(read.cell(QStringLiteral("A4")).type, ReadCell::Type::Number);
    // 1 January 2024 is day 45292; 31 days of January and 28 of February lead to 45351.
    EXPECT_DOUBLE_EQ(read.cell(QStringLiteral("A4")).number, 45351);

    // The style tables are not part of the single sheet returned above, so the same file is read
    // again as a whole. The style indexes of both readings agree.
    const ReadWorkbook whole = readXlsx(file);
    EXPECT_EQ(whole.numberFormats.value(read.cell(QStringLiteral("B1")).styleIndex),
              QStringLiteral("#,##0.00;-#,##0.00"));
    // The date was written without a format, so this is the one writeDate gives by itself.
    EXPECT_EQ(whole.numberFormats.value(read.cell(QStringLiteral("A4")).styleIndex),
              QStringLiteral("dd/mm/yyyy"));
}

TEST_F(WorkbookFile, WritesMergedRangesFrozenPanesAndSheetsInOrder) {
    Workbook wb;
    Sheet& first = wb.addSheet(QStringLiteral("Receitas"));
    // Row 0, columns 0 to 3, becomes A1:D1. The text and the bold style are read back from the
    // first cell of the range.
    first.mergeRange(0, 0, 0, 3, QStringLiteral("RECEITAS PREVIDENCIÁRIAS"), CellFormat{.bold = true});
    // Two rows and one column stay fixed, so the first cell that scrolls is B3.
    first.freezePanes(2, 1);
    wb.addSheet(QStringLiteral("Despesas")).writeNumber(0, 0, 7);

    const QString file = path(QStringLiteral("dois.xlsx"));
    wb.save(file);
    const ReadWorkbook read = readXlsx(file);

    EXPECT_EQ(read.sheetNames(), (QStringList{QStringLiteral("Receitas"), QStringLiteral("Despesas")}));
    const ReadSheet* receitas = read.sheet(QStringLiteral("Receitas"));
    // Stops the test here if the sheet is not found, because the following lines use the pointer.
    ASSERT_NE(receitas, nullptr);
    EXPECT_EQ(receitas->mergedRanges, QStringList{QStringLiteral("A1:D1")});
    EXPECT_EQ(receitas->cell(QStringLiteral("A1")).text, QStringLiteral("RECEITAS PREVIDENCIÁRIAS"));
    EXPECT_EQ(receitas->frozenTopLeft, QStringLiteral("B3"));
    EXPECT_TRUE(read.boldStyles.value(receitas->cell(QStringLiteral("A1")).styleIndex));
    EXPECT_FALSE(
        read.boldStyles.value(read.sheet(QStringLiteral("Despesas"))->cell(QStringLiteral("A1")).styleIndex));
    EXPECT_DOUBLE_EQ(read.sheet(QStringLiteral("Despesas"))->cell(QStringLiteral("A1")).number, 7);
}

TEST_F(WorkbookFile, SizesColumnsFromTheirLongestTextUnlessAWidthIsSet) {
    Workbook wb;
    Sheet& sheet = wb.addSheet(QStringLiteral("Larguras"));
    sheet.writeText(0, 0, QStringLiteral("curto"));
    sheet.writeText(0, 1, QStringLiteral("um texto bem mais longo que a largura padrão"));
    sheet.writeText(0, 2, QStringLiteral("também longo, mas com largura dada"));
    sheet.setColumnWidth(2, 12);

    const ReadSheet read =
        writtenAndRead(wb, path(QStringLiteral("larguras.xlsx")), QStringLiteral("Larguras"));

    // The text has 44 characters, so a width above 45 shows that the automatic size adds some
    // room. Columns are counted from zero here too.
    EXPECT_GT(read.columnWidths.value(1), 45);
    EXPECT_LT(read.columnWidths.value(0), read.columnWidths.value(1));
    // An xlsx file stores the width with the cell's padding included, so 12 can come back slightly
    // larger.
    EXPECT_NEAR(read.columnWidths.value(2), 12, 1);
}

TEST_F(WorkbookFile, AFailedSaveLeavesTheOlderFileAndNoTemporaryFile) {
    const QString file = path(QStringLiteral("anterior.xlsx"));
    {
        // The block closes the file, so the old contents are on disk before the save tries to
        // replace them.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older contents");
    }
    Workbook wb;
    wb.addSheet(QStringLiteral("Mesma")).writeText(0, 0, QStringLiteral("x"));
    wb.addSheet(QStringLiteral("Mesma")); // duplicate sheet names are refused by the library

    // The second "Mesma" was accepted by addSheet; the clash comes up only when the file is
    // written. By then a temporary file may exist, which is what the checks below look for.
    EXPECT_THROW(wb.save(file), WorkbookError);

    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("older contents"));
    // Hidden files are listed as well, since a leftover with a leading dot would not show up
    // otherwise.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("anterior.xlsx")});
}

TEST_F(WorkbookFile, RefusesAMissingFolderAndAFileThatIsNoWorkbook) {
    Workbook wb;
    wb.addSheet(QStringLiteral("A"));
    // The folder "falta" does not exist, and save() does not create it.
    EXPECT_THROW(wb.save(path(QStringLiteral("falta/a.xlsx"))), WorkbookError);

    const QString text = path(QStringLiteral("texto.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    // Closing writes the bytes out before readXlsx opens the same file.
    f.close();
    EXPECT_THROW(readXlsx(text), WorkbookError);
}

} // namespace

// Each case has two expected texts: what the cell shows under its format and its bare value, both
// with a decimal comma. 1234567.891 under #,##0.00 shows as 1.234.567,89, while the value text
// keeps the third decimal and has no points. 7.6 under 0 shows the rounded 8. Blanks around a text
// are kept in both.
TEST_F(WorkbookFile, ShowsEachCellAsABrazilianSpreadsheetWould) {
    const struct {
        CellValue valor;
        const char* formato;
        const char* exibido;
        const char* valorTexto;
    } casos[] = {
        {QStringLiteral(" 1.1.1 "), "", " 1.1.1 ", " 1.1.1 "},
        {11125001.0, "", "11125001", "11125001"},
        {0.5, "", "0,5", "0,5"},
        {1234.5, "0.00", "1234,50", "1234,5"},
        {1234567.891, "#,##0.00", "1.234.567,89", "1234567,891"},
        {-1234.5, "#,##0.00", "-1.234,50", "-1234,5"},
        {7.6, "0", "8", "7,6"},
        {42.0, "@", "42", "42"},
    };
    Workbook wb;
    Sheet& sheet = wb.addSheet(QStringLiteral("Plan1"));
    int row = 0;
    for (const auto& c : casos) {
        const CellFormat format{.numberFormat = QString::fromLatin1(c.formato)};
        // A case holds either a text or a double. Any other kind of value would make std::get
        // throw here.
        if (const auto* text = std::get_if<QString>(&c.valor))
            sheet.writeText(row++, 0, *text, format);
        else
            sheet.writeNumber(row++, 0, std::get<double>(c.valor), format);
    }
    const QString file = path(QStringLiteral("exibido.xlsx"));
    wb.save(file);
    // The whole workbook is kept because displayedText needs its format tables; valueText needs
    // the cell alone.
    const ReadWorkbook read = readXlsx(file);
    row = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exibido);
        // The cases were written one per row from row 0, so the same count finds each of them
        // again.
        const ReadCell cell = read.sheets.first().cell(cellReference(row++, 0));
        EXPECT_EQ(displayedText(read, cell), QString::fromUtf8(c.exibido));
        EXPECT_EQ(valueText(cell), QString::fromUtf8(c.valorTexto));
    }
    // Nothing was written to B1. Asking for a cell that does not exist gives an empty text, not an
    // error.
    EXPECT_EQ(displayedText(read, read.sheets.first().cell(QStringLiteral("B1"))), QString());
}
