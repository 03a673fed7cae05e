/*
 * Checks how the rows of a statement become an Excel sheet: the breaking of captions, the writing
 * of values as Brazilian texts, the file path and the export as a whole. The three helper
 * functions are tested alone; PlanilhaTest then runs ExportaPlanilha on a small layout with two
 * rows and reads the written file back. Its failure tests expect false, a message naming the file
 * and, where an older file exists, that file unchanged.
 */
#include "platform/ui/dialog_recorder.h"
#include "platform/workbook/xlsx_reader.h"
#include "resolucao/planilha_demonstrativo.h"
#include "support/full_disk.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zuvera::resolucao {
namespace {

// The blank or hyphen stays at the end of its line and counts towards the limit. "LICITANTE
// VENCEDOR / " has exactly 21 characters with its last blank and so fits a limit of 21, while "Nº
// DO PROCESSO ADMINISTRATIVO" must break after its 15th, the last blank within reach.
TEST(QuebraLegenda, BreaksAfterTheLastBlankHyphenOrTabWithinTheLimit) {
    const struct {
        const char* legenda;
        int limite;
        const char* esperado;
    } casos[] = {
        {"Nº DO PROCESSO ADMINISTRATIVO", 21, "Nº DO PROCESSO \nADMINISTRATIVO"},
        {"NOME DOS PARTICIPANTES", 21, "NOME DOS \nPARTICIPANTES"},
        {"CONTRATO DECORRENTE DA LICITAÇÃO / DATA DE CELEBRAÇÃO", 21,
         "CONTRATO DECORRENTE \nDA LICITAÇÃO / DATA \nDE CELEBRAÇÃO"},
        {"LICITANTE VENCEDOR / CNPJ-CPF", 21, "LICITANTE VENCEDOR / \nCNPJ-CPF"},
        {"Estoque no inicío do exercício", 29, "Estoque no inicío do \nexercício"},
        {"Descrição do material (consumo ou permanente)", 46,
         "Descrição do material (consumo ou permanente)"},
        {"Descrição do material (consumo ou permanente) e outros", 46,
         "Descrição do material (consumo ou permanente) \ne outros"},
        {"SITUAÇÃO", 21, "SITUAÇÃO"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 21, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, // nowhere to break
    };
    // Both texts are converted from UTF-8 first, so that º or Ç counts as one character and not as
    // two bytes.
    for (const auto& c : casos)
        EXPECT_EQ(QuebraLegenda(QString::fromUtf8(c.legenda), c.limite), QString::fromUtf8(c.esperado))
            << c.legenda;
}

// Valor groups the thousands, writes two decimals and shows a null as 0,00. Texto keeps the
// decimals a number has, without grouping, and leaves a null empty.
TEST(TextoValor, WritesAmountsDatesAndNumbersAsTheBrazilianTexts) {
    EXPECT_EQ(TextoValor(1234.56, RegraValor::Valor), QStringLiteral("1.234,56"));
    EXPECT_EQ(TextoValor(1500.5, RegraValor::Valor), QStringLiteral("1.500,50"));
    EXPECT_EQ(TextoValor(QVariant(), RegraValor::Valor), QStringLiteral("0,00"));
    EXPECT_EQ(TextoValor(1500.5, RegraValor::Texto), QStringLiteral("1500,5"));
    EXPECT_EQ(TextoValor(12.5, RegraValor::Texto), QStringLiteral("12,5"));
    // Five decimals must survive; rounding to two would give 10,00.
    EXPECT_EQ(TextoValor(9.99999, RegraValor::Texto), QStringLiteral("9,99999"));
    EXPECT_EQ(TextoValor(3, RegraValor::Texto), QStringLiteral("3"));
    EXPECT_EQ(TextoValor(QDate(2024, 3, 5), RegraValor::Texto), QStringLiteral("05/03/2024"));
    EXPECT_EQ(TextoValor(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), RegraValor::Texto),
              QStringLiteral("05/03/2024"));
    // The time is written only when it is not midnight, so a date stored as a date-time looks like
    // a plain date.
    EXPECT_EQ(TextoValor(QDateTime(QDate(2024, 3, 5), QTime(23, 30)), RegraValor::Texto),
              QStringLiteral("05/03/2024 23:30:00"));
    EXPECT_EQ(TextoValor(QVariant(), RegraValor::Texto), QString());
}

TEST(CaminhoPlanilha, PutsOneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(CaminhoPlanilha(QStringLiteral("/saida"), QStringLiteral("Contrato.xlsx")),
              QStringLiteral("/saida/Contrato.xlsx"));
    EXPECT_EQ(CaminhoPlanilha(QStringLiteral("/saida/"), QStringLiteral("Contrato.xlsx")),
              QStringLiteral("/saida/Contrato.xlsx"));
}

class PlanilhaTest : public ::testing::Test {
protected:
    // The first column joins two fields, NUM and ANO, under the NumeroAno rule, and its caption is
    // long enough to need a break. The second shows the amount rule.
    static LayoutPlanilha layout() {
        return LayoutPlanilha{QStringLiteral("Teste.xlsx"),
                              QStringLiteral("TESTE"),
                              QStringLiteral("TÍTULO "),
                              0,
                              1,
                              4,
                              {{QStringLiteral("Nº DO PROCESSO ADMINISTRATIVO"),
                                {},
                                QStringLiteral("NUM"),
                                RegraValor::NumeroAno,
                                QStringLiteral("ANO")},
                               {QStringLiteral("VALOR"), {}, QStringLiteral("VALOR"), RegraValor::Valor}}};
    }

    // The second row is all null, to show what an empty number and year and an empty amount
    // become. NUM is a text, which keeps its leading zeros.
    report::TableRowSource linhas() const {
        return report::TableRowSource({QStringLiteral("NUM"), QStringLiteral("ANO"), QStringLiteral("VALOR")},
                                      {{QStringLiteral("000045"), QStringLiteral("2024"), 1500.5},
                                       {QVariant(), QVariant(), QVariant()}});
    }

    QTemporaryDir m_pasta;
    ui::DialogRecorder m_dialogos;
};

TEST_F(PlanilhaTest, WritesTitleBoldCaptionsAndTextFormattedRows) {
    report::TableRowSource rows = linhas();
    ASSERT_TRUE(ExportaPlanilha(layout(), rows, m_pasta.path(), QString()));
    EXPECT_EQ(
        m_dialogos.texts(),
        QStringList{QStringLiteral("Arquivo Excel exportado com sucesso!\nArquivo Teste.xlsx salvo em ") +
                    QDir::toNativeSeparators(m_pasta.path()) + u'.'});

    const workbook::ReadWorkbook livro = workbook::readXlsx(m_pasta.filePath(QStringLiteral("Teste.xlsx")));
    ASSERT_EQ(livro.sheetNames(), QStringList{QStringLiteral("TESTE")});
    // aba refers to a sheet inside livro and is valid only as long as livro lives.
    const workbook::ReadSheet& aba = livro.sheets.first();
    // A cell holds just the index of its style; bold and number format are looked up in the
    // workbook's tables. An index with no entry gives false here and an empty text in formato.
    const auto negrito = [&](const char* ref) {
        return livro.boldStyles.value(aba.cell(QLatin1String(ref)).styleIndex);
    };
    const auto formato = [&](const char* ref) {
        return livro.numberFormats.value(aba.cell(QLatin1String(ref)).styleIndex);
    };
    // Row 1 holds the title, its trailing blank kept, row 3 the captions, and the data start in
    // row 4.
    EXPECT_EQ(aba.cell(QStringLiteral("A1")).text, QStringLiteral("TÍTULO "));
    EXPECT_EQ(aba.cell(QStringLiteral("A3")).text, QStringLiteral("Nº DO PROCESSO \nADMINISTRATIVO"));
    for (const char* ref : {"A1", "B1", "A3", "B3"})
        EXPECT_TRUE(negrito(ref)) << ref;
    EXPECT_FALSE(negrito("A4"));
    EXPECT_EQ(aba.cell(QStringLiteral("A4")).text, QStringLiteral("000045/2024"));
    EXPECT_EQ(aba.cell(QStringLiteral("B4")).text, QStringLiteral("1.500,50"));
    // Two nulls must not leave a lone slash behind.
    EXPECT_EQ(aba.cell(QStringLiteral("A5")).text, QString()); // number and year both empty
    EXPECT_EQ(aba.cell(QStringLiteral("B5")).text, QStringLiteral("0,00"));
    // Every formatted cell of a data row is text, also those written empty.
    for (const char* ref : {"A4", "B4", "C4", "D4", "D5"})
        EXPECT_EQ(formato(ref), QStringLiteral("@")) << ref;
    // The text format reaches column D although the layout fills only A and B; beyond that no cell
    // is written at all.
    EXPECT_FALSE(aba.cells.contains(QStringLiteral("E4")));
}

TEST_F(PlanilhaTest, ReplacesAnOlderFileOfTheSameName) {
    const QString caminho = m_pasta.filePath(QStringLiteral("Teste.xlsx"));
    {
        // The block closes the old file before the export replaces it. Its content is no workbook,
        // so reading A4 below succeeds only with the new file.
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("velho");
    }
    report::TableRowSource rows = linhas();
    ASSERT_TRUE(ExportaPlanilha(layout(), rows, m_pasta.path(), QString()));
    EXPECT_EQ(workbook::readXlsx(caminho).sheets.first().cell(QStringLiteral("A4")).text,
              QStringLiteral("000045/2024"));
}

TEST_F(PlanilhaTest, AFullDiskKeepsTheOldFileAndSaysWhyWithoutTheSuccessMessage) {
    test::FullDisk disco;
    if (!disco.available())
        GTEST_SKIP() << "no small disk can be mounted here";
    const QString caminho = disco.filePath(QStringLiteral("Teste.xlsx"));
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("velho");
    }
    // Filled only after the old file is written, so that "velho" is stored whole and the export
    // finds no room for the new one.
    disco.fill();
    report::TableRowSource rows = linhas();
    EXPECT_FALSE(ExportaPlanilha(layout(), rows, disco.path(), QString()));
    // Exactly one entry, and that an error, rules out a success message beside it.
    ASSERT_EQ(m_dialogos.entries().size(), 1);
    EXPECT_EQ(m_dialogos.entries().first().type, ui::DialogType::Error);
    EXPECT_TRUE(m_dialogos.texts().first().startsWith(QStringLiteral("Não foi possível salvar a planilha ") +
                                                      caminho));
    // Writing straight over the old file would have cut it short or emptied it.
    EXPECT_EQ(test::readAll(caminho), QByteArray("velho"));
}

TEST_F(PlanilhaTest, AFolderThatDoesNotExistGivesAMessageNamingTheFile) {
    report::TableRowSource rows = linhas();
    const QString pasta = m_pasta.filePath(QStringLiteral("nao_existe"));
    EXPECT_FALSE(ExportaPlanilha(layout(), rows, pasta, QString()));
    ASSERT_EQ(m_dialogos.texts().size(), 1);
    EXPECT_TRUE(m_dialogos.texts().first().contains(pasta + QStringLiteral("/Teste.xlsx")));
    // A mistyped folder must be reported, not created by the export.
    EXPECT_FALSE(QFileInfo::exists(pasta));
}

} // namespace
} // namespace zuvera::resolucao
