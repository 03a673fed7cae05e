/*
 * Checks the rules that prepare a dialog: the extension added to a saved name, the window title,
 * the icon, the folder a picker starts in and the file name proposed from a title. Four of the
 * tests run a table of inputs and expected results through one function. The folder test is a
 * sequence instead, because the default folder and the last choice are kept between calls and each
 * step builds on the ones before it.
 */
#include "platform/ui/dialog_rules.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace zuvera::ui {
namespace {

// Only the last part of the path decides whether there is an extension: the dot in /tmp/v1.2/anexo
// belongs to a folder, so .txt is added, the first of *.txt and *.dat. An extension already there
// stays even when the filter names another, as with dados.csv. The filter (*) has no extension to
// give, and an empty path stays empty.
TEST(withFilterExtension, AddsTheFiltersFirstExtensionOnlyToANameWithoutOne) {
    const struct {
        const char* path;
        const char* filter;
        const char* saved;
    } cases[] = {
        {"/tmp/anexo9", "PDF (*.pdf)", "/tmp/anexo9.pdf"},
        {"/tmp/anexo9", "Planilha (*.xlsx)", "/tmp/anexo9.xlsx"},
        {"/tmp/anexo9.pdf", "PDF (*.pdf)", "/tmp/anexo9.pdf"},
        {"/tmp/anexo9.PDF", "PDF (*.pdf)", "/tmp/anexo9.PDF"},
        {"/tmp/dados.csv", "Planilha (*.xlsx)", "/tmp/dados.csv"},
        {"/tmp/v1.2/anexo", "Texto (*.txt *.dat)", "/tmp/v1.2/anexo.txt"},
        {"/tmp/anexo", "Todos (*)", "/tmp/anexo"},
        {"", "PDF (*.pdf)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withFilterExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.filter)),
                  QString::fromUtf8(c.saved))
            << c.path << " " << c.filter;
}

// Outer blanks are trimmed before the program's name is joined on. A name that already ends with
// it is left alone, and an empty name gives the program's name without a dash.
TEST(tituloJanela, GivesTheNameThenTheProgramsOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"Atenção", "Atenção - Módulo STN"},
        {" Fontes de Recursos do VEXA ", "Fontes de Recursos do VEXA - Módulo STN"},
        {"Relatório - Módulo STN", "Relatório - Módulo STN"},
        {"", "Módulo STN"},
    };
    for (const auto& [nome, titulo] : cases)
        EXPECT_EQ(tituloJanela(QString::fromUtf8(nome)), QString::fromUtf8(titulo)) << nome;
}

// A caption that starts with "Erro", in capitals or not, turns information and warnings into
// errors, and "Informação" turns a warning into information. "Atenção", "Aviso" and an empty
// caption leave the given type as it is. A confirmation keeps its icon even under "Erro".
TEST(iconType, FollowsTheCaptionsKindSoThatErrorsNeverLookLikeInformation) {
    const struct {
        DialogType given;
        const char* caption;
        DialogType shown;
    } cases[] = {
        {DialogType::Information, "Erro", DialogType::Error},
        {DialogType::Warning, "Erro", DialogType::Error},
        {DialogType::Information, "Erro na Base de Dados", DialogType::Error},
        {DialogType::Information, "ERRO DE ESTRUTURA", DialogType::Error},
        // A success told under "Aviso" keeps its information icon.
        {DialogType::Information, "Atenção", DialogType::Information},
        {DialogType::Information, "Aviso", DialogType::Information},
        {DialogType::Warning, "AVISO", DialogType::Warning},
        {DialogType::Warning, "Atenção", DialogType::Warning},
        {DialogType::Error, "Atenção", DialogType::Error},
        {DialogType::Warning, "Informação", DialogType::Information},
        {DialogType::Confirmation, "Erro", DialogType::Confirmation},
        {DialogType::Confirmation, "Atenção", DialogType::Confirmation},
        {DialogType::Warning, "", DialogType::Warning},
    };
    for (const auto& c : cases) {
        DialogMessage m;
        m.type = c.given;
        m.caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(iconType(m), c.shown) << c.caption << " " << int(c.given);
    }
}

// The pickers open in the program's output folder, then where the user last
// picked; a name proposed alone goes into that folder.
TEST(dialogStart, OpensInTheOutputFolderThenInTheLastOneUsed) {
    // Real folders are needed, because a remembered folder counts only while it exists.
    QTemporaryDir saida;
    QTemporaryDir outra;
    setDefaultDialogFolder(saida.path());
    rememberDialogChoice({}, false); // nothing chosen: no change
    EXPECT_EQ(dialogStart({}), dialogFolder());
    // A proposal with a full path is kept as it is; only a bare name is joined to the folder.
    EXPECT_EQ(dialogStart(QStringLiteral("/tmp/anexo.pdf")), QStringLiteral("/tmp/anexo.pdf"));

    // False says that the choice is a file, so its parent folder is remembered; quadro.xlsx itself
    // need not exist. With true, as below, the path is the folder.
    rememberDialogChoice(outra.filePath(QStringLiteral("quadro.xlsx")), false);
    EXPECT_EQ(dialogStart({}), outra.path());
    EXPECT_EQ(dialogStart(QStringLiteral("Quadro 11.pdf")), outra.filePath(QStringLiteral("Quadro 11.pdf")));
    rememberDialogChoice(saida.path(), true);
    EXPECT_EQ(dialogStart(QStringLiteral("Quadro 11.pdf")), saida.filePath(QStringLiteral("Quadro 11.pdf")));

    // A folder that went away: the output folder, else the home folder.
    const QString sumida = outra.path();
    // The folder still exists when it is remembered and is removed afterwards, so its existence
    // has to be tested when a picker starts, not when the choice is stored.
    rememberDialogChoice(sumida, true);
    outra.remove();
    EXPECT_EQ(dialogStart({}), saida.path());
    // Now the default folder is gone as well as the remembered one, which leaves only the home
    // folder.
    setDefaultDialogFolder(sumida);
    EXPECT_EQ(dialogStart({}), QDir::homePath());
}

// Characters a file name cannot hold and line breaks leave a single space at most: "4 / 2024"
// becomes "4 2024". A final dot is dropped. A title with nothing left, such as "///", falls back
// to "Relatório".
TEST(fileNameOf, ProposesTheTitleWithoutWhatAFileNameCannotHold) {
    const std::pair<const char*, const char*> cases[] = {
        {"QUADRO 11", "QUADRO 11"},
        {"RREO Anexo 4 / 2024", "RREO Anexo 4 2024"},
        {"  Demonstrativo:\n\"Despesas\"?  ", "Demonstrativo Despesas"},
        {"Relatório.", "Relatório"},
        {"", "Relatório"},
        {"///", "Relatório"},
    };
    for (const auto& [titulo, nome] : cases)
        EXPECT_EQ(fileNameOf(QString::fromUtf8(titulo)), QString::fromUtf8(nome)) << titulo;
    // Long titles are cut: 300 letters give 100.
    EXPECT_EQ(fileNameOf(QString(300, u'a')).size(), 100);
}

} // namespace
} // namespace zuvera::ui
