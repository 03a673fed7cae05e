/*
 * These tests run start-up and database error handling against real database files in a temporary
 * installation. Building a TDM reads the exercise, opens that year's database and publishes the
 * object in the global DM, so a test has to create the files before it builds one. A start that
 * fails shows one box, calls the terminator and throws OperacaoAbortada. The later tests keep a
 * TDM alive and pass errors to AppException or TraduzErroBanco, whose messages draw on its
 * connection and rows. The fixture records boxes and terminations for each test.
 */
#include "data/app_exception.h"
#include "data/cad_cli.h"
#include "data/caminhos.h"
#include "data/erros_banco.h"
#include "data/global_data.h"
#include "platform/dataset/database_error.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <QFile>
#include <sys/file.h>
#include <unistd.h>

namespace zuvera {
namespace {

using dataset::Connection;
using dataset::Query;

// Compared with the first line of the box alone; the second line varies with the file tried.
const QString kFimBaseAusente =
    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");

// A local installation for 2024 with its database and a client row; the
// fatal start-up paths are recorded instead of ending the test.
class GlobalDataTest : public ::testing::Test {
protected:
    GlobalDataTest() {
        // The terminator only counts here, so control returns to the failing code and the
        // exception has to stop it.
        setTerminador([this] { ++m_terminacoes; });
    }
    // The handler is global and captures this fixture, so it must be removed before the fixture
    // dies.
    ~GlobalDataTest() override { setTerminador(nullptr); }

    QString addDatabase(int year) {
        const QString path = m_installation.addDatabase(year);
        // A connection of its own, local to this function, so it is gone before the test builds a
        // TDM on the same file.
        Connection c(ParametrosConexao(path));
        // The year goes into the exercise and into the client's name, so a row read later shows
        // which year's database it came from.
        test::insertRow(c, QStringLiteral("CADCLI"),
                        {{QStringLiteral("MEXER"), QString::number(year)},
                         {QStringLiteral("EST"), QStringLiteral("PI")},
                         {QStringLiteral("CGC"), QStringLiteral("11.222.333/0001-81")},
                         {QStringLiteral("ENDERE"), QStringLiteral("Praça da Matriz, 1")},
                         {QStringLiteral("CLNT1"), QStringLiteral("Prefeitura de %1").arg(year)},
                         {QStringLiteral("EMPRESA"), 1}});
        return path;
    }

    // Declared first, so it is built before the recorder and the counter and destroyed after them.
    test::TempInstallation m_installation{2024};
    ui::DialogRecorder m_dialogs;
    int m_terminacoes = 0;
};

TEST_F(GlobalDataTest, ConnectsToTheExercisesDatabaseAndLoadsTheClientRow) {
    addDatabase(2024);
    TDM dm;
    // The constructor itself sets the global DM; nothing here assigns it.
    EXPECT_EQ(DM, &dm);
    EXPECT_TRUE(dm.Conexao.connected());
    EXPECT_EQ(dm.MEXER, QStringLiteral("2024"));
    EXPECT_EQ(dm.CadCli->Exercicio(), QStringLiteral("2024"));
    EXPECT_EQ(dm.CadCli->Estado(), QStringLiteral("PI"));
    EXPECT_EQ(dm.CadCli->Empresa(), QStringLiteral("1"));
    EXPECT_EQ(dm.CadCli->DB(), -1);
    // With DB at -1 the filter is empty, so a query built with it is not narrowed.
    EXPECT_EQ(FiltroDB(QStringLiteral("A"), QStringLiteral("AND")), QString());
    EXPECT_TRUE(m_dialogs.entries().isEmpty());

    dm.cdsCabRel().open();
    // The report header's fields are composed: the address and CGC of the client row are joined in
    // one, and Ano wraps the exercise in a fixed sentence.
    EXPECT_EQ(dm.cdsCabRel().fieldByName(u"End_CGC").asString(),
              QStringLiteral("Praça da Matriz, 1  -  CNPJ: 11.222.333/0001-81"));
    EXPECT_EQ(dm.cdsCabRel().fieldByName(u"Ano").asString(),
              QStringLiteral("Orçamento Programa     -     Exercício de  2024"));
    EXPECT_EQ(dm.cdsCabRel().fieldByName(u"CLNT1").asString(), QStringLiteral("Prefeitura de 2024"));
}

TEST_F(GlobalDataTest, EndsTheProgramWhenTheExercisesDatabaseIsMissing) {
    struct Caso {
        const char* nome;
        QMap<QString, QString> muvo;
    };
    const Caso casos[] = {
        {"no database for the exercise", {}},
        {"no exercise in MUVO.INI (MUVO.FDB)", {{QStringLiteral("Ano"), QString()}}},
    };
    // The year before does exist, which shows that the start does not fall back to another
    // exercise's database.
    addDatabase(2023);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        m_installation.writeMuvoIni(caso.muvo);
        // Recorder and counter belong to the fixture and last through both turns, so without a
        // reset the second would count the first one's box and termination.
        m_dialogs.clear();
        m_terminacoes = 0;
        EXPECT_THROW(TDM(), OperacaoAbortada);
        EXPECT_EQ(m_terminacoes, 1);
        ASSERT_EQ(m_dialogs.entries().size(), 1);
        EXPECT_EQ(m_dialogs.entries().at(0).caption, QStringLiteral("Erro na Base de Dados"));
        EXPECT_EQ(m_dialogs.entries().at(0).type, ui::DialogType::Error);
        // The fixed text first, then the line that names the file tried.
        const QStringList linhas = m_dialogs.texts().at(0).split(QLatin1Char('\n'));
        // Stops the test here if a line is missing, since the indexes below would then be out of
        // range.
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas.at(0), kFimBaseAusente);
        EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("Arquivo procurado: ")))
            << linhas.at(1).toStdString();
        // A constructor that throws leaves no object, so the global must not keep pointing to one.
        EXPECT_EQ(DM, nullptr);
    }
}

TEST_F(GlobalDataTest, TellsARefusedConnectionFromAMissingFile) {
    // The file has the right name and place but holds plain text, so it passes a check for
    // existence and fails when the engine opens it.
    QFile falso(m_installation.dataFolder(2024) + QStringLiteral("MUVO2024.FDB"));
    ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
    falso.write("não é um banco de dados");
    falso.close();

    EXPECT_EQ(VerificaBanco(QStringLiteral("MUVO2024.FDB"), QStringLiteral("D")).estado,
              EstadoBanco::ConexaoRecusada);
    // No file was made for 2030, so the same call gives the other state; the two states lead to
    // different opening sentences in the box.
    EXPECT_EQ(VerificaBanco(QStringLiteral("MUVO2030.FDB"), QStringLiteral("D")).estado,
              EstadoBanco::ArquivoAusente);
    EXPECT_THROW(TDM(), OperacaoAbortada);
    EXPECT_EQ(m_terminacoes, 1);
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().at(0).startsWith(QStringLiteral(
        "Não foi possível abrir a Base de Dados do sistema !!! O Sistema será finalizado.\n\n")));
}

// Another program holds the exercise's file for itself alone, as an engine
// that does not share it does: the start says so in Portuguese, naming the
// database and what to do, before the engine's own text.
TEST_F(GlobalDataTest, TellsThatAnotherProgramHoldsTheExercisesDatabase) {
    const QString banco = addDatabase(2024);
    // A flock lock belongs to the open file, not to the process, so a second opening in this same
    // process meets it too and the test needs no other program.
    const int preso = ::open(QFile::encodeName(banco).constData(), O_RDWR);
    ASSERT_GE(preso, 0);
    // LOCK_NB makes the call fail at once instead of waiting, should something still hold the
    // file.
    ASSERT_EQ(::flock(preso, LOCK_EX | LOCK_NB), 0);
    // Must run while the descriptor is open, because closing it releases the lock.
    EXPECT_THROW(TDM(), OperacaoAbortada);
    ::close(preso);
    EXPECT_EQ(m_terminacoes, 1);
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    const QString esperado =
        QStringLiteral("Não foi possível abrir a Base de Dados do sistema !!! O Sistema será finalizado.\n\n"
                       "A Base de Dados está aberta por outra cópia do programa (ou por outro programa) que "
                       "não permite que ela seja compartilhada.\nBanco de dados: ") +
        banco +
        QStringLiteral("\n\nFeche as outras cópias do programa e os programas que estejam usando esta Base "
                       "de Dados e abra o programa novamente.\n\nMensagem do banco de dados: ");
    const QString texto = m_dialogs.texts().at(0);
    // Only the fixed part is compared, because the engine's wording can differ.
    EXPECT_TRUE(texto.startsWith(esperado)) << texto.toStdString();
    EXPECT_GT(texto.size(), esperado.size()); // the engine's text follows

    // Once the other program lets go, the program starts.
    m_dialogs.clear();
    TDM dm;
    EXPECT_TRUE(dm.Conexao.connected());
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
}

TEST_F(GlobalDataTest, OpensThePreviousExerciseWithoutTouchingTheCurrentOne) {
    addDatabase(2024);
    addDatabase(2023);
    TDM dm;
    // An open transaction with an unsaved row and an open dataset are set up first; they would
    // show any disturbance of the main connection.
    dm.Conexao.startTransaction();
    test::insertRow(dm.Conexao, QStringLiteral("CONFIG_MUVO"),
                    {{QStringLiteral("MODULO"), QStringLiteral("STN")}});
    dm.CdsAux.setSql(QStringLiteral("select * from CADCLI"));
    dm.CdsAux.open();

    // The test opens no connection to 2023 itself: using CdsAuxAnt is enough, and the year is the
    // one before the current 2024.
    dm.CdsAuxAnt().setCommandText(QStringLiteral("select CLNT1 from CADCLI"));
    dm.CdsAuxAnt().open();

    EXPECT_EQ(dm.ConexaoAnt.params().database,
              RetornaCaminho(QStringLiteral("BA")) + QStringLiteral("MUVO2023.FDB"));
    // The same path is checked against the real folder too, so a mistake shared by RetornaCaminho
    // and the connection does not go unseen.
    EXPECT_EQ(dm.ConexaoAnt.params().database,
              m_installation.dataFolder(2023) + QStringLiteral("MUVO2023.FDB"));
    EXPECT_EQ(dm.CdsAuxAnt().fieldByName(u"CLNT1").asString(), QStringLiteral("Prefeitura de 2023"));
    EXPECT_TRUE(dm.Conexao.connected());
    EXPECT_TRUE(dm.Conexao.inTransaction());
    EXPECT_TRUE(dm.CdsAux.active());
    // Undoing the insert proves that the transaction was still the original one: had opening the
    // other year committed it, the row would remain and the count below would be 1.
    dm.Conexao.rollback();
    Query q(dm.Conexao);
    q.setSql(QStringLiteral("select count(*) as N from CONFIG_MUVO"));
    q.open();
    EXPECT_EQ(q.fieldByName(u"N").asInteger(), 0);
}

TEST_F(GlobalDataTest, GivesTheChartOfAccountsDatabaseOnlyWhenItExists) {
    addDatabase(2024);
    TDM dm;
    // The chart database is looked for when it is asked for, not at start-up, so the TDM above was
    // built without it.
    EXPECT_THROW(dm.ParametrosPCASP(), OperacaoAbortada);
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    const QStringList linhas = m_dialogs.texts().at(0).split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0),
              QStringLiteral(
                  "Base de Dados do sistema não encontrada OXB_PCASP.FDB!!! O Sistema será finalizado."));
    EXPECT_TRUE(linhas.at(1).contains(QStringLiteral("OXB_PCASP.FDB"))) << linhas.at(1).toStdString();

    // A copy of the year's database stands in as the file; it is enough because only the returned
    // parameters are checked, not the tables.
    ASSERT_TRUE(QFile::copy(m_installation.dataFolder(2024) + QStringLiteral("MUVO2024.FDB"),
                            m_installation.tabdefFolder() + QStringLiteral("OXB_PCASP.FDB")));
    // The same TDM now succeeds, so the earlier failure was not remembered.
    EXPECT_EQ(dm.ParametrosPCASP().database,
              RetornaCaminho(QStringLiteral("TB")) + QStringLiteral("OXB_PCASP.FDB"));
    // Still the one termination from the first call.
    EXPECT_EQ(m_terminacoes, 1);
}

TEST_F(GlobalDataTest, ReadsTheDigitingParameter) {
    addDatabase(2024);
    TDM dm;
    // With no row in PARAMSTN the answer is no, not an error.
    EXPECT_FALSE(dm.PARAMETRO_DIGITACAO());
    test::insertRow(dm.Conexao, QStringLiteral("PARAMSTN"),
                    {{QStringLiteral("DIG_EX_ANT"), QStringLiteral("S")}});
    // The row was added after the first call on the same object, so the parameter is read again
    // each time and not kept.
    EXPECT_TRUE(dm.PARAMETRO_DIGITACAO());
}

TEST_F(GlobalDataTest, ReconnectsTheMainConnectionAfterALostConnectionAndShowsOnlyServerAndDatabase) {
    addDatabase(2024);
    // Written before the TDM is built, so that the start can read it; the user and password are
    // there to be searched for in the messages below.
    m_installation.writeZuveraIni(QStringLiteral("[BancoDados]\r\nUsuario=SYSDBA\r\nSenha=segredo-42\r\n"));
    TDM dm;
    dm.CdsAux.setSql(QStringLiteral("select * from CADCLI"));
    dm.CdsAux.open();
    m_dialogs.clear();

    // The error is built by hand with the lost-connection kind, so the handler's path runs without
    // a network or server failing.
    AppException(dataset::DatabaseError(QStringLiteral("Unable to complete network request to host \"srv\"."),
                                        dataset::DatabaseError::Kind::LostConnection, {335544721}, -902));

    // One box, in Portuguese, naming the server (none: the embedded engine) and the database.
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(
        m_dialogs.texts().at(0).contains(QStringLiteral("Servidor: nenhum (banco de dados local)\nBanco "
                                                        "de dados: ") +
                                         m_installation.dataFolder(2024) + QStringLiteral("MUVO2024.FDB\n")))
        << m_dialogs.texts().at(0).toStdString();
    // Goes through each recorded text, so a credential shown in a further box would be caught too.
    for (const QString& texto : m_dialogs.texts()) {
        EXPECT_FALSE(texto.contains(QStringLiteral("SYSDBA")));
        EXPECT_FALSE(texto.contains(QStringLiteral("segredo-42")));
    }
    // The handler must leave the main connection open again, so that work can go on with the same
    // TDM.
    EXPECT_TRUE(dm.Conexao.connected());
}

TEST_F(GlobalDataTest, ExplainsABlockedDatabaseFromTheClientRow) {
    addDatabase(2024);
    TDM dm;
    const QString bloqueio = QStringLiteral("exception 1\nOPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
    // The client row has no block data yet, so the database's text is shown unchanged.
    TraduzErroBanco(bloqueio);
    // Fills the three columns from which the explanation takes its facts: the block flag, the
    // user's name and the message.
    dm.Conexao.execute(
        QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'Ana', BLOQMSG = 'Fechamento do mês'"));
    TraduzErroBanco(bloqueio);

    // Both calls are compared as one list, which also fixes their order and that each shows a
    // single box. The original text stays at the end of the explained one.
    EXPECT_EQ(
        m_dialogs.texts(),
        (QStringList{bloqueio,
                     QStringLiteral("Atenção!!! \n\nOperação não permitida, banco de dados bloqueado para "
                                    "manutenção!\n\nA Operação será cancelada.\n\nUsuário responsável pelo "
                                    "bloqueio: Ana\nMensagem do usuário: Fechamento do mês\n\nErro:") +
                         bloqueio}));
}

TEST_F(GlobalDataTest, ExplainsADiscountDetailViolationOnlyWhenTheSettingsControlIt) {
    addDatabase(2024);
    TDM dm;
    const QString violacao =
        QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" "
                       "_RECEIT_DESCON_DETALHE _DESCSUB _SUBORD");
    // Without the setting the violation gets the general heading, even though its text names the
    // constraint.
    TraduzErroBanco(violacao);
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Ocorreram Problemas...\n") + violacao});

    // The value is stored with blanks around it and still has to count, so the comparison must
    // ignore them.
    test::insertRow(dm.Conexao, QStringLiteral("CONFIG_MUVO"),
                    {{QStringLiteral("MODULO"), QStringLiteral("CONTAS")},
                     {QStringLiteral("PARAMETRO"), QStringLiteral("RECEITA_DETALHE")},
                     {QStringLiteral("VALOR"), QStringLiteral(" ME ")}});
    m_dialogs.clear();
    TraduzErroBanco(violacao);
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_EQ(m_dialogs.entries().at(0).caption, QStringLiteral("Atenção"));
    // The beginning and the end are fixed while the middle stays free; the end must carry the
    // whole original error.
    EXPECT_TRUE(m_dialogs.texts().at(0).startsWith(
        QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\n\n")));
    EXPECT_TRUE(m_dialogs.texts().at(0).endsWith(QStringLiteral("Descrição do problema: \n") + violacao));
}

// Uses an installation of its own and no fixture, since no TDM or database is needed. Registering
// comes first, because PastaIni is the call that installs what was registered.
TEST(InstalaTratadorExcecao, IsInstalledByTheFirstPastaIni) {
    test::TempInstallation installation;
    RegistraTratadorExcecao();
    PastaIni();
    EXPECT_TRUE(TratadorExcecaoInstalado());
}

} // namespace
} // namespace zuvera
