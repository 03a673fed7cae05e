/*
 * Checks how LeAnalytics combines the ANALYTICS section of MUVO.INI with the city and state passed
 * by the caller. Each test works on a file in its own temporary folder and checks both the
 * returned settings and what is left on disk.
 */
#include "support/expected_file.h"
#include "support/temp_installation.h"
#include "telemetry/analytics_settings.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace zuvera::telemetry;
using zuvera::test::sameFileContents;
using zuvera::test::testFile;
using zuvera::test::writeWindows1252;

namespace {

class AnalyticsSection : public ::testing::Test {
protected:
    QString muvoIni(const QString& text) {
        const QString path = m_dir.filePath(QStringLiteral("MUVO.INI"));
        writeWindows1252(path, text);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(AnalyticsSection, TheFirstRunSeedsTheSectionFromTheClientRecordAndKeepsTheRestOfTheFile) {
    // The accented name, the comment, the spaces around "=" and the last line without a line break
    // are there to show that the rest of the file survives the seeding.
    const QString path = muvoIni(QStringLiteral("[MUVO]\r\nAno=2024\r\nEntidade=Prefeitura de São Gonçalo\r\n"
                                                "; comentário\r\n[OUTRA]\r\nchave = valor com espaços"));

    const AnalyticsSettings first = LeAnalytics(path, QStringLiteral("Cuiabá"), QStringLiteral("MT"));

    EXPECT_TRUE(
        sameFileContents(path, testFile(QStringLiteral("telemetry/expected/muvo_primeira_execucao.ini"))));
    EXPECT_EQ(first.cidade, u"Cuiabá");
    EXPECT_EQ(first.estado, u"MT");
    EXPECT_EQ(first.pais, u"Brasil");
    EXPECT_TRUE(first.firstVisitPending);

    // Other values are passed this time, so the result shows whether the city came from the file
    // or from the arguments.
    const AnalyticsSettings second = LeAnalytics(path, QStringLiteral("Outra"), QStringLiteral("SP"));

    EXPECT_FALSE(second.firstVisitPending);
    EXPECT_EQ(second.cidade, u"Cuiabá"); // the file wins over the record
    EXPECT_TRUE(
        sameFileContents(path, testFile(QStringLiteral("telemetry/expected/muvo_primeira_execucao.ini"))));
}

TEST_F(AnalyticsSection, KeysAlreadyThereWinAndFirstOpenSKeepsTheFirstVisitPending) {
    // CIDADE is found despite its capitals and spaces, while the estado=RJ of another section must
    // not be taken: the state expected below is the caller's MT.
    const QString path = muvoIni(QStringLiteral("[MUVO]\r\nAno=2024\r\n\r\n[ANALYTICS]\r\n"
                                                "CIDADE = Várzea Grande\r\nfirst_open=S\r\n\r\n"
                                                "[OUTRA]\r\nestado=RJ\r\n"));

    // The second start reads what the first one left. Both must match the same expected file, so
    // completing the section happens once and repeating it changes nothing.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const AnalyticsSettings settings = LeAnalytics(path, QStringLiteral("Cuiabá"), QStringLiteral("MT"));

        EXPECT_EQ(settings.cidade, u"Várzea Grande");
        EXPECT_EQ(settings.estado, u"MT");
        EXPECT_TRUE(settings.firstVisitPending);
        EXPECT_TRUE(
            sameFileContents(path, testFile(QStringLiteral("telemetry/expected/muvo_secao_incompleta.ini"))));
    }
}

TEST_F(AnalyticsSection, AMissingFileIsNotCreatedAndTheRecordIsUsed) {
    // The path is built without the muvoIni helper, which would write the file.
    const QString path = m_dir.filePath(QStringLiteral("MUVO.INI"));

    const AnalyticsSettings settings = LeAnalytics(path, QStringLiteral("Cuiabá"), QStringLiteral("MT"));

    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(settings.cidade, u"Cuiabá");
    EXPECT_EQ(settings.pais, u"Brasil");
    EXPECT_TRUE(settings.firstVisitPending);
}

} // namespace
