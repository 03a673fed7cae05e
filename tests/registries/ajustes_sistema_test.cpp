#include "controls/db_grid.h"
#include "data/caminhos.h"
#include "platform/os/ini_file.h"
#include "registries/forms/frm_ajustes_sistema.h"
#include "registros_fixture.h"
#include "support/temp_installation.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace zuvera::registries::teste {
namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- The editor's path

class CaminhoNotasTest : public RegistroTest {};

// The path shown is the stored one; the file picker's choice replaces it,
// and "Salvar" writes it where the text-file chooser reads it, keeping every
// other byte of the shared file.
TEST_F(CaminhoNotasTest, TheChosenProgramIsSavedIntoTheSharedSettingsFile) {
    test::writeWindows1252(ArquivoParametrosModulo(),
                           s("[OXBQJ]\r\nCAMINHOTXT=/saída\r\n[PCEQJ]\r\nBLOCO_NOTAS=/usr/bin/velho\r\n"));
    TfrmCaminhoNotas form;
    mostra(form);
    auto* edit = filho<QLineEdit>(form, "EdtCaminho");
    EXPECT_EQ(edit->text(), s("/usr/bin/velho"));
    // The example names a program this machine has.
    const QString explicacao = filho<QLabel>(form, "LblExplicacao")->text();
    const QString exemplo = explicacao.mid(explicacao.indexOf(s("Ex: ")) + 4);
    EXPECT_TRUE(QFileInfo(exemplo).isExecutable()) << explicacao.toStdString();

    m_dialogs.answerOpenFile(s("/opt/editor de texto/edita"));
    clica(form, "BtnProcurar");
    EXPECT_EQ(edit->text(), s("/opt/editor de texto/edita"));
    clica(form, "BtnSalvar");

    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{s("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"),
                           s("Parâmetro Salvo Com Sucesso!")}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(leArquivo(ArquivoParametrosModulo()),
              QByteArray("[OXBQJ]\r\nCAMINHOTXT=/sa\xED"
                         "da\r\n[PCEQJ]\r\nBLOCO_NOTAS=/opt/editor de texto/edita\r\n"));
}

// With no setting the edit starts empty; a cancelled picker keeps what was
// typed, and an empty path is saved empty.
TEST_F(CaminhoNotasTest, AnEmptyPathIsSavedEmpty) {
    TfrmCaminhoNotas form;
    mostra(form);
    auto* edit = filho<QLineEdit>(form, "EdtCaminho");
    EXPECT_EQ(edit->text(), QString());
    m_dialogs.answerOpenFile(std::nullopt);
    clica(form, "BtnProcurar");
    EXPECT_EQ(edit->text(), QString());
    clica(form, "BtnSalvar");
    const os::IniFile lido(ArquivoParametrosModulo());
    EXPECT_TRUE(lido.contains(s("PCEQJ"), s("BLOCO_NOTAS")));
    EXPECT_EQ(lido.value(s("PCEQJ"), s("BLOCO_NOTAS"), s("ausente")), QString());
}

// --- The maintenance lists

class AjustesTest : public RegistroTest {
protected:
    // An allocation, a commitment on it and, when numsub > 0, its settlement.
    void restos(int ficha, const char* balco, const char* extra, int empresa, qint64 pkemp, int nempg,
                QDate dataEmpenho, int numsub = 0, QDate dataLiquidacao = {}) {
        if (consulta(QStringLiteral("SELECT FICHA FROM DESDIS WHERE FICHA = %1").arg(ficha)).isEmpty())
            linha("DESDIS",
                  {{"FICHA", ficha}, {"BALCO", s(balco)}, {"EXTRA", s(extra)}, {"EMPRESA", empresa}});
        if (consulta(QStringLiteral("SELECT PKEMP FROM DESPES WHERE PKEMP = %1").arg(pkemp)).isEmpty())
            linha("DESPES", {{"PKEMP", pkemp}, {"FICHA", ficha}, {"NEMPG", nempg}, {"DATAE", dataEmpenho}});
        if (numsub > 0)
            linha("VIEWLIQ", {{"PKEMP", pkemp}, {"NUMSUB", numsub}, {"DATAE", dataLiquidacao}});
    }

    template <typename Form> std::unique_ptr<Form> abre(const char* ano) {
        auto form = std::make_unique<Form>();
        form->setProperty("vAno", s(ano));
        mostra(*form);
        return form;
    }

    // The rows the grid shows, each as its shown columns joined by "|".
    static QStringList linhas(QWidget& form) {
        auto* grid = filho<controls::TDBGrid>(form, "DBGrid1");
        QStringList lista;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList celulas;
            for (const controls::ColunaGrid& c : grid->colunas())
                celulas << grid->model()->index(r, grid->colunaDoCampo(c.campo)).data().toString();
            lista << celulas.join(u'|');
        }
        return lista;
    }

    static controls::TDBGrid* grid(QWidget& form) { return filho<controls::TDBGrid>(form, "DBGrid1"); }
};

// The settlements of processed unpaid commitments up to the end of the year
// before the exercise, ordered by entity, commitment and settlement.
TEST_F(AjustesTest, TheSettlementListHoldsTheCarriedOverSettlementsUpToTheYearBefore) {
    restos(10, "32110000", "S", 2, 100, 7, QDate(2023, 3, 1), 2, QDate(2024, 12, 31));
    restos(10, "32110000", "S", 2, 100, 7, QDate(2023, 3, 1), 1, QDate(2024, 5, 2));
    restos(11, "32110100", "S", 1, 101, 9, QDate(2022, 3, 1), 1, QDate(2023, 1, 5));
    restos(10, "32110000", "S", 2, 102, 3, QDate(2024, 1, 1), 1, QDate(2025, 1, 1)); // this exercise
    restos(12, "32120000", "S", 1, 103, 4, QDate(2023, 1, 1), 1, QDate(2024, 1, 1)); // another account
    restos(13, "32110000", "N", 1, 104, 5, QDate(2023, 1, 1), 1, QDate(2024, 1, 1)); // in the budget

    auto form = abre<TfrmNumLiqRestos>("2025");
    EXPECT_EQ(filho<QLabel>(*form, "LblTitulo")->text(),
              s("  RELACIONAMENTO DAS LIQUIDAÇÕES DOS RESTOS A PAGAR"));
    EXPECT_EQ(linhas(*form), (QStringList{s("1|9|1|"), s("2|7|1|"), s("2|7|2|")}));
    EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
}

// The commitments are those of the year before the exercise and earlier,
// and never those after 2022, whatever the exercise.
TEST_F(AjustesTest, TheCommitmentListNeverHoldsCommitmentsAfter2022) {
    restos(10, "32110000", "S", 1, 100, 30, QDate(2023, 6, 1));
    restos(10, "32110000", "S", 1, 101, 20, QDate(2022, 12, 31));
    restos(10, "32110000", "S", 1, 102, 10, QDate(2021, 12, 31));
    restos(11, "32110000", "N", 1, 103, 5, QDate(2020, 1, 1));
    const struct {
        const char* ano;
        QStringList esperadas;
    } casos[] = {
        {"2025", {s("1|10|"), s("1|20|")}},
        {"2024", {s("1|10|"), s("1|20|")}},
        {"2022", {s("1|10|")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        auto form = abre<TfrmNumEmpRestos>(c.ano);
        EXPECT_EQ(linhas(*form), c.esperadas);
    }
}

// What is typed stays in the dialog until "Sair (Esc)" writes it in one
// go; a letter never reaches the cell.
TEST_F(AjustesTest, TypedNumbersAreWrittenOnlyWhenTheDialogIsLeftThroughItsButton) {
    linha("TABUNIDADE", {{"CODLO", "0201"}, {"NOME", "GABINETE"}});
    linha("TABUNIDADE", {{"CODLO", "0101"}, {"NOME", "CAMARA"}});
    auto form = abre<TfrmNumCodLocal>("2025");
    EXPECT_EQ(linhas(*form), (QStringList{s("CAMARA|0101|"), s("GABINETE|0201|")}));

    digitaCelula(grid(*form), 0, s("CODOXB"), s("12a3"));
    digitaCelula(grid(*form), 1, s("CODOXB"), s("x45"));
    EXPECT_EQ(linhas(*form), (QStringList{s("CAMARA|0101|123"), s("GABINETE|0201|45")}));
    EXPECT_EQ(consulta(s("SELECT COALESCE(CODOXB, '-') FROM TABUNIDADE ORDER BY CODLO")),
              (QStringList{s("-"), s("-")}));
    // Each cell taken with Enter is told as kept, not yet written.
    EXPECT_EQ(filho<QLabel>(*form, "LblSituacao")->text(),
              s("2 números alterados, ainda não gravados: \"Sair (Esc)\" grava."));

    clica(*form, "BtnSair");
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(DM->Conexao.inTransaction());
    EXPECT_EQ(consulta(s("SELECT CODOXB FROM TABUNIDADE ORDER BY CODLO")), (QStringList{s("123"), s("45")}));
    EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
}

// Leaving with nothing typed writes nothing; the close box (or anything but
// the button) discards what was typed.
TEST_F(AjustesTest, NothingIsWrittenWithoutChangesOrWhenTheWindowIsClosedOtherwise) {
    linha("TABUNIDADE", {{"CODLO", "0101"}, {"NOME", "CAMARA"}, {"CODOXB", "7"}});
    {
        auto form = abre<TfrmNumCodLocal>("2025");
        clica(*form, "BtnSair");
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->dm().Cds.changeCount(), 0);
        EXPECT_FALSE(DM->Conexao.inTransaction());
    }
    {
        auto form = abre<TfrmNumCodLocal>("2025");
        digitaCelula(grid(*form), 0, s("CODOXB"), s("99"));
        form->close();
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(consulta(s("SELECT CODOXB FROM TABUNIDADE")), QStringList{s("7")});
}

// The Esc key leaves as the button does.
TEST_F(AjustesTest, EscapeLeavesThroughTheButton) {
    restos(10, "32110000", "S", 1, 100, 7, QDate(2023, 3, 1), 1, QDate(2024, 5, 2));
    auto form = abre<TfrmNumLiqRestos>("2025");
    digitaCelula(grid(*form), 0, s("NUMSUB_OXB"), s("4512"));
    QTest::keyClick(grid(*form), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(consulta(s("SELECT NUMSUB_OXB FROM VIEWLIQ WHERE PKEMP = 100 AND NUMSUB = 1")),
              QStringList{s("4512")});
}

// A refused row writes none of the typed numbers: the dialog stays open
// with all of them, and no transaction is left open.
TEST_F(AjustesTest, ARefusedSaveWritesNothingAndKeepsTheTypedNumbers) {
    linha("TABUNIDADE", {{"CODLO", "0101"}, {"NOME", "CAMARA"}});
    linha("TABUNIDADE", {{"CODLO", "0201"}, {"NOME", "GABINETE"}});
    DM->Conexao.execute(s("CREATE EXCEPTION E_RECUSA 'codigo recusado'"));
    DM->Conexao.execute(s("CREATE TRIGGER TABUNIDADE_RECUSA FOR TABUNIDADE BEFORE UPDATE AS BEGIN "
                          "IF (NEW.CODOXB = '999') THEN EXCEPTION E_RECUSA; END"));
    auto form = abre<TfrmNumCodLocal>("2025");
    digitaCelula(grid(*form), 0, s("CODOXB"), s("11"));
    digitaCelula(grid(*form), 1, s("CODOXB"), s("999"));

    clica(*form, "BtnSair");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(DM->Conexao.inTransaction());
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().first().contains(s("codigo recusado")))
        << m_dialogs.texts().first().toStdString();
    EXPECT_EQ(consulta(s("SELECT COALESCE(CODOXB, '-') FROM TABUNIDADE ORDER BY CODLO")),
              (QStringList{s("-"), s("-")}));
    EXPECT_EQ(linhas(*form), (QStringList{s("CAMARA|0101|11"), s("GABINETE|0201|999")}));

    m_dialogs.clear();
    digitaCelula(grid(*form), 1, s("CODOXB"), s("22"));
    clica(*form, "BtnSair");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(consulta(s("SELECT CODOXB FROM TABUNIDADE ORDER BY CODLO")), (QStringList{s("11"), s("22")}));
}

// The commitment filter shows one commitment's rows, all of them when
// emptied; a text that is no number is told and filters nothing.
TEST_F(AjustesTest, TheCommitmentFilterNarrowsTheListToOneNumber) {
    restos(10, "32110000", "S", 1, 100, 7, QDate(2023, 3, 1), 1, QDate(2024, 5, 2));
    restos(10, "32110000", "S", 1, 100, 7, QDate(2023, 3, 1), 2, QDate(2024, 6, 2));
    restos(10, "32110000", "S", 1, 101, 8, QDate(2023, 3, 1), 1, QDate(2024, 5, 2));
    auto form = abre<TfrmNumLiqRestos>("2025");
    auto* filtro = filho<QLineEdit>(*form, "EdtEmpenho");

    filtro->setText(s("7"));
    EXPECT_EQ(linhas(*form), (QStringList{s("1|7|1|"), s("1|7|2|")}));
    filtro->setText(s("71"));
    EXPECT_EQ(linhas(*form), QStringList{});
    filtro->setText(QString());
    EXPECT_EQ(linhas(*form).size(), 3);
    EXPECT_TRUE(m_dialogs.texts().isEmpty());

    filtro->setText(s("7'"));
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().first().endsWith(s("\"7'\" não é um número de empenho válido.")))
        << m_dialogs.texts().first().toStdString();
    EXPECT_EQ(linhas(*form).size(), 3);
}

} // namespace
} // namespace zuvera::registries::teste
