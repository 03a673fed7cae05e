/*
 * Types and pastes codes into the two grids of Tfrmfonte over seeded rows, then checks the dialogs
 * shown, the dataset's state and the values stored. The grids save at different moments: an
 * accepted group is in its table at once, while an accepted code stays in the dataset until the
 * screen closes. A refused value leaves the dataset in Edit, so a test that goes on must cancel
 * first. The last test replaces the shell opener, which lives outside the fixture and is put back
 * by TearDown.
 */
#include "controls/db_grid.h"
#include "data/zuvera_settings.h"
#include "platform/os/shell.h"
#include "registries/forms/frm_fonte.h"
#include "registros_fixture.h"

#include <QFile>
#include <QLineEdit>

namespace zuvera::registries::teste {
namespace {

class FonteTest : public RegistroTest {
protected:
    void SetUp() override {
        // Grid row 0 is '01' or '100' and grid row 1 is '02' or '101'. The rows go in before the
        // form is created, so they are there when it opens.
        linha("FONGRUPO", {{"FONGRUPO", "01"}, {"FONGRUPODESC", "Tesouro"}});
        linha("FONGRUPO", {{"FONGRUPO", "02"}, {"FONGRUPODESC", "Transferências"}});
        linha("FONCODIGO", {{"FONCODIGO", "100"}, {"FONCODIGODESC", "Geral"}});
        linha("FONCODIGO", {{"FONCODIGO", "101"}, {"FONCODIGODESC", "Educação"}});
        form = std::make_unique<Tfrmfonte>();
        mostra(*form);
    }
    // The opener outlives the fixture, and the one set by the guidance test captures a local list
    // by reference; left in place it could write to a dead object.
    void TearDown() override { os::setAbridorShell({}); }

    controls::TDBGrid* grid(const char* nome) { return filho<controls::TDBGrid>(*form, nome); }

    // Takes the column from the grid's own colunaCodigo(), so one helper serves both grids.
    void digitaCodigo(const char* nomeGrid, int linhaGrid, const QString& teclas,
                      const QString& colado = {}) {
        controls::TDBGrid* g = grid(nomeGrid);
        digitaCelula(g, linhaGrid, g->colunaCodigo(), teclas, colado);
    }

    std::unique_ptr<Tfrmfonte> form;
};

TEST_F(FonteTest, GroupsOneThreeAndNineAreStoredAtOnceOthersRefused) {
    const struct {
        const char* digitado;
        const char* mensagem; // empty when stored
    } casos[] = {
        {"1", ""},
        {"3", ""},
        {"9", ""},
        {"2", "Fonte inválida, consulte a tabela ao lado."},
        {"", "Fonte inválida, consulte a tabela ao lado."},
    };
    dataset::DataSet& ds = form->dm().cdsfongrupo;
    // The order of the cases matters: they share one row, and 9 is the last value accepted, so
    // both refused cases must still find 9 in the table.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        m_dialogs.clear();
        digitaCodigo("gridfongrupo", 0, QString::fromLatin1(c.digitado));
        const QString mensagem = QString::fromUtf8(c.mensagem);
        if (mensagem.isEmpty()) {
            EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(ds.state(), dataset::DataSetState::Browse);
            EXPECT_EQ(consulta(QStringLiteral("SELECT FONGRUPOOXB FROM FONGRUPO WHERE FONGRUPO = '01'")),
                      QStringList{QString::fromLatin1(c.digitado)});
        } else {
            EXPECT_EQ(m_dialogs.texts(), QStringList{mensagem});
            EXPECT_EQ(ds.state(), dataset::DataSetState::Edit);
            EXPECT_EQ(consulta(QStringLiteral("SELECT FONGRUPOOXB FROM FONGRUPO WHERE FONGRUPO = '01'")),
                      QStringList{QStringLiteral("9")});
            ds.cancel();
        }
    }
}

TEST_F(FonteTest, ASourceCodeIsPaddedToThreeDigitsAndMustBeACourtCode) {
    const struct {
        const char* digitado;
        const char* colado;
        const char* guardado;
        const char* mensagem;
    } casos[] = {
        {"", " 1 ", "001", ""},
        {"018", "", "018", ""},
        {"1", "", "", "O código deve ter 3 digitos conforme tabela ao lado!"},
        {"", "", "", "O código deve ter 3 digitos conforme tabela ao lado!"},
        {"005", "", "", "Recurso inválida, consulte a tabela ao lado."},
    };
    dataset::DataSet& ds = form->dm().cdsfoncodigo;
    // Length is judged before membership: a lone 1 gets the three-digit message, while 005 has its
    // three digits and fails on the table. The pasted " 1 " is three characters long with its
    // blanks and ends up as 001.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + "/" + c.colado);
        m_dialogs.clear();
        digitaCodigo("gridfoncodigo", 0, QString::fromLatin1(c.digitado), QString::fromLatin1(c.colado));
        if (*c.mensagem == '\0') {
            EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(ds.state(), dataset::DataSetState::Browse);
            EXPECT_EQ(ds.fieldByName(u"FONCODIGOOXB").asString(), QString::fromLatin1(c.guardado));
        } else {
            EXPECT_EQ(m_dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(ds.state(), dataset::DataSetState::Edit);
            ds.cancel();
        }
    }
    // Codes reach the database when the screen closes.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGOOXB IS NOT NULL")),
              QStringList{QStringLiteral("0")});
    clica(*form, "BtnFechar");
    EXPECT_FALSE(form->isVisible());
    // 001 was accepted first and 018 replaced it; the three refused edits were cancelled, so 018
    // is what the close writes.
    EXPECT_EQ(consulta(QStringLiteral("SELECT FONCODIGOOXB FROM FONCODIGO WHERE FONCODIGO = '100'")),
              QStringList{QStringLiteral("018")});
}

TEST_F(FonteTest, ACodeBetweenBlanksIsStoredWithItsZeros) {
    digitaCodigo("gridfoncodigo", 1, {}, QStringLiteral(" 1 "));
    clica(*form, "BtnFechar");
    EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(consulta(QStringLiteral("SELECT FONCODIGOOXB FROM FONCODIGO WHERE FONCODIGO = '101'")),
              QStringList{QStringLiteral("001")});
}

TEST_F(FonteTest, LettersNeverReachEitherGrid) {
    for (const char* nome : {"gridfongrupo", "gridfoncodigo"}) {
        SCOPED_TRACE(nome);
        controls::TDBGrid* g = grid(nome);
        g->setFocus();
        g->setCurrentIndex(g->model()->index(1, g->colunaDoCampo(g->colunaCodigo())));
        QTest::keyClicks(g, QStringLiteral("ab"));
        // An open cell editor would have taken the focus, so the grid still holding it shows that
        // the letters started no edit.
        EXPECT_EQ(QApplication::focusWidget(), g) << "letters opened an editor";
        digitaCodigo(nome, 1, QStringLiteral("x9y"));
        EXPECT_EQ(g->DataSource()->recNo(), 1);
        // Of x9y just the digit remains. In the code grid a single 9 is too short to be accepted,
        // yet the field keeps it while the edit is open, so one check fits both grids.
        EXPECT_EQ(g->DataSource()->fieldByName(g->colunaCodigo()).asString(), u"9")
            << m_dialogs.texts().join(u'|').toStdString();
        g->DataSource()->cancel();
    }
}

TEST_F(FonteTest, AChangeLeftByTheCloseBoxIsSaved) {
    digitaCodigo("gridfoncodigo", 1, QStringLiteral("122"));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(consulta(QStringLiteral("SELECT FONCODIGOOXB FROM FONCODIGO WHERE FONCODIGO = '101'")),
              QStringList{QStringLiteral("122")});
}

TEST_F(FonteTest, TheGuidanceDocumentOpensFromItsSettingOrItsPathIsNamed) {
    QStringList abertos;
    os::setAbridorShell([&](const QString& caminho) {
        abertos << caminho;
        return true;
    });
    const QString existente = m_installation.root() + QStringLiteral("/Layout anexo 1.doc");
    // An empty file is enough, since the test checks which path is opened. The temporary QFile
    // closes it at the end of the statement.
    QFile(existente).open(QIODevice::WriteOnly);
    // Without the setting no path is assumed: the message names the key to set.
    for (const QString& caminho :
         {existente, m_installation.root() + QStringLiteral("/nao existe.doc"), QString()}) {
        // The settings are rewritten before each call on the same form, so the path has to be read
        // at the time of the call. The null path of the third pass writes the key with nothing
        // after it.
        m_installation.writeZuveraIni(QStringLiteral("[Cadastros]\nDocumentoFontes=%1\n").arg(caminho));
        form->AbreOrientacao();
    }
    EXPECT_EQ(abertos, QStringList{existente});
    EXPECT_EQ(
        m_dialogs.texts(),
        (QStringList{
            QStringLiteral(" Não foi possível encontrar o arquivo em %1 ! \nO documento é indicado "
                           "pela configuração DocumentoFontes da seção [Cadastros] de %2.")
                .arg(m_installation.root() + QStringLiteral("/nao existe.doc"), ZuveraSettings::filePath()),
            QStringLiteral("O documento de layout não está configurado.\nInforme o caminho do arquivo na "
                           "configuração DocumentoFontes da seção [Cadastros] de %1.")
                .arg(ZuveraSettings::filePath())}));
}

} // namespace
} // namespace zuvera::registries::teste
