/*
 * Checks that IniWriter puts new settings into an existing or new file, and that it reports a
 * failed save. Each table case prepares a file, sets its values in order, saves once and compares
 * the result with a stored expected file.
 */
#include "platform/os/ini_writer.h"
#include "support/expected_file.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using zuvera::os::IniWriter;
using zuvera::test::sameFileContents;
using zuvera::test::testFile;
using zuvera::test::writeWindows1252;

namespace {

struct Setting {
    QString section;
    QString key;
    QString value;
};

// The original is text that the loop writes as Windows-1252, while expected is a path handed to
// testFile, not the content itself.
struct WriterCase {
    const char* name;
    QString original; // null: no file
    QList<Setting> settings;
    QString expected;
};

TEST(IniWriter, ChangesOnlyTheKeysItSetsAndKeepsEveryOtherByte) {
    // The first case mixes a key that occurs twice in its section, a key and a section not there
    // yet, and a value with a line break.
    const WriterCase cases[] = {
        {"shared file with CR LF, no final line end",
         QStringLiteral(
             "; Configuração da suíte\r\n[MUVO]\r\nAno=2024\r\nCidade=São Gonçalo\r\n\r\n[Analytics]\r\n"
             "Cidade = Cuiabá\r\ncidade=duplicada\r\nEstado=MT\r\n\r\n[OUTRA]\r\nCidade=Não mexer"),
         {{"ANALYTICS", "CIDADE", "Várzea Grande"},
          {"analytics", "pais", "Brasil"},
          {"Nova", "chave", "linha1\nlinha2"},
          {"OUTRA", "extra", "é"}},
         "platform/os/expected/ini_writer_crlf.ini"},
        {"file with LF line ends",
         QStringLiteral("[MUVO]\nAno=2024\n"),
         {{"analytics", "first_open", "N"}},
         "platform/os/expected/ini_writer_lf.ini"},
        {"no file yet",
         QString(),
         {{"analytics", "pais", "Brasil"}},
         "platform/os/expected/ini_writer_new.ini"},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("MUVO.INI"));
        // The test is for null, not for empty: an empty original would still create a file before
        // the writer runs.
        if (!c.original.isNull())
            writeWindows1252(path, c.original);

        IniWriter writer(path);
        for (const Setting& s : c.settings)
            writer.setValue(s.section, s.key, s.value);

        ASSERT_TRUE(writer.save());
        EXPECT_TRUE(sameFileContents(path, testFile(c.expected)));
    }
}

TEST(IniWriter, ReportsAFileItCannotWrite) {
    QTemporaryDir dir;
    // The folder sem-pasta is not created, so the failure shows in the result of save.
    IniWriter writer(dir.filePath(QStringLiteral("sem-pasta/MUVO.INI")));
    writer.setValue(QStringLiteral("analytics"), QStringLiteral("pais"), QStringLiteral("Brasil"));

    EXPECT_FALSE(writer.save());
}

} // namespace
