// The program as a process: started offscreen on a temporary installation,
// ended from outside, read back through its exit status, standard error and
// database.
#include "app/causas_banco_ausente.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/test_database.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace zuvera;

namespace {

// The same word goes into the ini file as PalavraInicio and onto the command line, and a start
// with another word is refused.
const QString kPalavra = QStringLiteral("inicia-stn");

// Each test gets a fresh fixture, so the installation, the database and the process are never
// shared between tests, only between the rounds of a loop inside one test.
class Programa : public ::testing::Test {
protected:
    // An exercise 2022 that starts without questions.
    void SetUp() override {
        instalacao = std::make_unique<test::TempInstallation>(2022);
        banco = instalacao->addDatabase(2022);
        dataset::Connection conexao(test::embeddedParams(banco));
        // MEXER carries the client's exercise and has to be a number for the start to succeed: the
        // test of refused starts sets it to '20X4' and expects an error.
        test::insertRow(conexao, QStringLiteral("CADCLI"),
                        {{QStringLiteral("EMPRESA"), 1},
                         {QStringLiteral("CLNT1"), QStringLiteral("Prefeitura Municipal de Teste")},
                         {QStringLiteral("MEXER"), QStringLiteral("2022")},
                         {QStringLiteral("EST"), QStringLiteral("SP")},
                         {QStringLiteral("CGC"), QStringLiteral("11.222.333/0001-81")}});
        // Opening for writing is enough to create the table file, which stays empty.
        QFile tabela(instalacao->tabdefFolder() + QStringLiteral("OXBQJ_RECEITAS_2022.XML"));
        ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
        instalacao->writeZuveraIni(QStringLiteral("[Programa]\r\nPalavraInicio=%1\r\n").arg(kPalavra));
    }

    // Starts the test build of the program with a scenario and waits until
    // it has written its row.
    void iniciaCenario(const QString& cenario, const QString& arquivo = {}) {
        // setProcessEnvironment replaces the whole environment of the child, so the copy starts
        // from the current one and only adds the scenario to it.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ZUVERA_TESTE_CENARIO"), cenario);
        if (!arquivo.isEmpty())
            ambiente.insert(QStringLiteral("ZUVERA_TESTE_ARQUIVO"), arquivo);
        processo.setProcessEnvironment(ambiente);
        processo.start(QStringLiteral(ZUVERA_PROGRAMA_TESTE), {kPalavra});
        ASSERT_TRUE(processo.waitForStarted(10000));
        QElapsedTimer relogio;
        relogio.start();
        // The wait ends when the word has arrived, when 60 seconds have passed or when the process
        // has ended. Output can come in pieces, such as "pro" and then "nto", so it is collected
        // in saida and searched as a whole.
        while (!saida.contains("pronto") && relogio.elapsed() < 60000 &&
               processo.state() == QProcess::Running) {
            processo.waitForReadyRead(100);
            saida += processo.readAllStandardOutput();
        }
        ASSERT_TRUE(saida.contains("pronto")) << processo.readAllStandardError().toStdString();
    }

    // Counts the scenario's row through a connection of its own, which sees only committed rows.
    // Zero after the program has ended therefore means that its insert was rolled back. The file
    // name must stay the same as in the insert of programa_teste.cpp, or the count would say
    // nothing.
    int linhasEscritas() {
        dataset::Connection conexao(test::embeddedParams(banco));
        dataset::Query q(conexao);
        q.setSql(QStringLiteral("select count(*) from XMLFORFILES where NOMEARQUIVO = 'SINAL.XML'"));
        q.open();
        return q.field(0).asInteger();
    }

    // Members are destroyed in reverse order: the QProcess goes first and kills a program still
    // running, and only then is the installation it works on released.
    std::unique_ptr<test::TempInstallation> instalacao;
    QString banco;
    QProcess processo;
    QByteArray saida;
};

} // namespace

// The signal is sent only after "pronto", when the insert is already done in an open transaction.
// "transacao" is then back in the normal event loop, while "geracao" is inside a loop that never
// returns by itself, so both ways out are covered.
TEST_F(Programa, EndsOnTermOrInterruptWithStatusZeroAndRollsBackWhatWasOpen) {
    struct Caso {
        const char* cenario;
        int sinal;
    };
    for (const Caso& caso :
         {Caso{"transacao", SIGTERM}, Caso{"transacao", SIGINT}, Caso{"geracao", SIGTERM}}) {
        SCOPED_TRACE(std::string(caso.cenario) + " " + std::to_string(caso.sinal));
        // A "pronto" left from the round before would end the wait at once, and the signal could
        // arrive before the new row is written.
        saida.clear();
        iniciaCenario(QLatin1String(caso.cenario));

        QElapsedTimer relogio;
        relogio.start();
        ::kill(pid_t(processo.processId()), caso.sinal);
        ASSERT_TRUE(processo.waitForFinished(5000)) << "still running after 5 s";

        EXPECT_LT(relogio.elapsed(), 5000);
        // A process that dies of an unhandled signal is reported as CrashExit, so NormalExit shows
        // that the program caught the signal and left by itself.
        EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
        EXPECT_EQ(linhasEscritas(), 0);
    }
}

// A run ended from outside discards the file it was saving: the earlier
// file stays, and no hidden temporary file is left in the folder.
TEST_F(Programa, EndsOnTermInARunWithoutLeavingTheFileItWasSaving) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("A03_202202.txt"));
    {
        // The inner block closes the file, and so flushes "antes" to disk, before the program
        // starts.
        QFile anterior(caminho);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("antes");
    }
    iniciaCenario(QStringLiteral("arquivo"), caminho);
    const auto nomes = [&] {
        return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // Two names, the earlier file and the temporary one, prove that the save is half done; without
    // this the check for a single name below could pass with nothing to discard.
    ASSERT_EQ(nomes().size(), 2) << "the run's temporary file";

    ::kill(pid_t(processo.processId()), SIGTERM);
    ASSERT_TRUE(processo.waitForFinished(5000)) << "still running after 5 s";

    EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("A03_202202.txt")});
    QFile anterior(caminho);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), "antes");
}

TEST_F(Programa, AShutdownOfTheClientLibraryEndsTheProgramWithItsMessage) {
    iniciaCenario(QStringLiteral("desligamento"));

    // No signal is sent here: the scenario calls fb_shutdown itself right after "pronto".
    ASSERT_TRUE(processo.waitForFinished(5000)) << "still running after 5 s";

    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(processo.exitCode(), 0);
    // The list is searched for an equal element, so the message must fill a line of its own.
    const QStringList erros = QString::fromUtf8(processo.readAllStandardError()).split(u'\n');
    EXPECT_TRUE(erros.contains(QStringLiteral("Erro na Base de Dados: A conexão com a Base de Dados foi "
                                              "encerrada pelo servidor !!! O Sistema será finalizado.")))
        << erros.join(u'\n').toStdString();
    EXPECT_EQ(linhasEscritas(), 0);
}

namespace {

struct Termino {
    bool terminou = false;
    int status = -1;
    QString erros;
};

// Runs the program itself with its arguments to its end.
Termino executa(const QStringList& argumentos) {
    QProcess processo;
    processo.start(QStringLiteral(ZUVERA_PROGRAMA), argumentos);
    Termino termino;
    termino.terminou = processo.waitForFinished(30000);
    if (!termino.terminou)
        processo.kill();
    // A crash becomes -1, which no normal exit code can equal, so it is not mistaken for the
    // status 1 of a refused start.
    termino.status = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    termino.erros = QString::fromUtf8(processo.readAllStandardError());
    return termino;
}

} // namespace

TEST_F(Programa, ARefusedStartEndsWithStatusOneAndSaysWhyOnStandardError) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QStringList argumentos;
        QString erro;
    };
    // The cases share one database and nothing undoes a preparation, so a case that needs the
    // valid exercise has to stand before the one that writes '20X4'.
    const QList<Caso> casos{
        {"wrong launch word",
         [] {},
         {QStringLiteral("outra-palavra")},
         QStringLiteral("Atenção: Este programa só pode ser executado pelo Módulo Principal !")},
        {"client exercise 20X4",
         [this] {
             dataset::Connection conexao(test::embeddedParams(banco));
             conexao.execute(QStringLiteral("update CADCLI set MEXER = '20X4'"));
         },
         {kPalavra},
         QStringLiteral("Data ou Número Inválido.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.prepara();

        const Termino termino = executa(caso.argumentos);

        ASSERT_TRUE(termino.terminou) << "still running after 30 s";
        EXPECT_EQ(termino.status, 1) << termino.erros.toStdString();
        EXPECT_TRUE(termino.erros.contains(caso.erro)) << termino.erros.toStdString();
    }
}

TEST_F(Programa, EachCauseOfAMissingDatabaseIsNamedOnStandardError) {
    for (const test::CausaBancoAusente& causa : test::causasBancoAusente(*instalacao)) {
        SCOPED_TRACE(causa.nome);
        // The order matters: the ini file is written first, and the cause then makes its own
        // changes on top of it.
        instalacao->writeMuvoIni({});
        causa.prepara(*instalacao);

        const Termino termino = executa({kPalavra});

        ASSERT_TRUE(termino.terminou) << "still running after 30 s";
        EXPECT_EQ(termino.status, 1);
        // The cause's own line must follow the common text directly, after one line break.
        EXPECT_TRUE(termino.erros.contains(QStringLiteral("Erro na Base de Dados: ") +
                                           test::kBancoNaoEncontrado + u'\n' + causa.linha))
            << termino.erros.toStdString();
    }
}
