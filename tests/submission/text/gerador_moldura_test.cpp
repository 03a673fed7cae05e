/*
 * Drives the frame that writes fixed-width submission files: open, header, details, trailer,
 * close, with an error log kept beside the data file. The fixture owns a temporary folder, one
 * generator and the list of result rows, and the tests read the bytes left on disk, the rows and
 * the generator's counters. A successful close is what puts the new file and its log in place, so
 * the later tests break the sequence with an exception, a full disk, a failing write or a killed
 * process. They then check that what remains is whole and that the row tells the outcome.
 */
#include "data/erros.h"
#include "platform/os/whole_file.h"
#include "submission/text/gerador_2024.h"
#include "support/expected_file.h"
#include "support/full_disk.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

namespace zuvera::texto {
namespace {

// A detail record of the tests' own, as wide as the A03_ file.
const TipoRegistro kDetalhe{
    QStringLiteral("T 1"),
    QStringLiteral("1"),
    160,
    {{QStringLiteral("TIPO_REGISTRO"), 1, 1, TipoCampo::Constante, QStringLiteral("1")},
     {QStringLiteral("NOME"), 2, 40, TipoCampo::Texto},
     {QStringLiteral("DESCRICAO"), 42, 60, TipoCampo::Texto},
     {QStringLiteral("VALOR"), 102, 14, TipoCampo::Valor},
     {QStringLiteral("CODIGO"), 116, 5, TipoCampo::Numero},
     {QStringLiteral("BRANCOS"), 121, 30, TipoCampo::Brancos},
     {QStringLiteral("SEQUENCIA"), 151, 10, TipoCampo::Sequencia}}};

// GoogleTest builds a new instance for each test, so the folder, the generator, the rows and the
// counters start afresh and no test sees another's files.
class MolduraTest : public ::testing::Test {
protected:
    // Sets the run to bimester 02 of 2024 with a four-digit court code, which fits the header's
    // field. The member initialisers have run before this body, so the folder exists when its path
    // is taken.
    MolduraTest() {
        g.vAno = QStringLiteral("2024");
        g.vBim = QStringLiteral("02");
        g.vTipo = QStringLiteral("O");
        g.vCodOrgao = QStringLiteral("0042");
        g.vNomeOrgao = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ D'OESTE");
        g.Escolhas.Local = pasta.path();
        // The clock is pinned so that output carrying the date can be compared with stored text:
        // the row's date must come out as 15/03/2024 on whatever day the test runs.
        g.Relogio = [] { return QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)); };
        // Calls with pInc false add nothing, so the counter holds the steps advanced and not the
        // number of calls.
        g.FProgressoBar1 = [this](QObject*, bool, bool pInc, int) { passos1 += pInc ? 1 : 0; };
        g.FProgressoBar2 = [this](QObject*, bool, bool pInc, int) { passos2 += pInc ? 1 : 0; };
        // A call counts when the generator passes itself as sender; one with another sender would
        // leave the counter at 0 and fail the check.
        g.FAtualiza = [this](QObject* sender, bool) { atualizacoes += sender == &g ? 1 : 0; };
    }

    const LeiauteArquivo& a03 = leiauteArquivo(QStringLiteral("A03_"));

    // Header, two details (the second with a character the code page lacks), trailer.
    void escreveArquivo(OpcoesArquivo opcoes = {}) {
        // The name, folder and options are passed explicitly here, while other tests use the
        // shorter overload that takes the layout and finds the rest in the generator.
        g.AbreArquivo(a03.radical(g.vAno, g.vBim), g.Escolhas.Local, lista, 1, opcoes);
        g.GravaCabecalho(a03);
        Registro primeiro(kDetalhe);
        // The cedilla, the accents, the dash and the euro sign all exist in Windows-1252, so this
        // record must add nothing to the log. The line break inside DESCRICAO and the negative
        // VALOR are there to be compared with the stored expected file.
        primeiro.set(QStringLiteral("NOME"), QStringLiteral("ç ã é – €"))
            .set(QStringLiteral("DESCRICAO"), QStringLiteral("Manutenção 'geral'\r\nda frota"))
            .set(QStringLiteral("VALOR"), -1234.56)
            .set(QStringLiteral("CODIGO"), 7);
        g.GravaRegistro(primeiro);
        Registro segundo(kDetalhe);
        // Windows-1252 has no "≤", which makes this the single record of the file that is logged.
        segundo.set(QStringLiteral("NOME"), QStringLiteral("Limite ≤ teto"))
            .set(QStringLiteral("VALOR"), 0.5)
            .set(QStringLiteral("CODIGO"), 12);
        g.GravaRegistro(segundo);
        g.GravaRodape(a03);
        g.FechaArquivo(g.Escolhas.Local, lista);
    }

    QString caminho(const QString& nome) const { return pasta.filePath(nome); }

    // Declared before the generator, so it is destroyed after it: the folder is still there while
    // the generator is torn down.
    QTemporaryDir pasta;
    TDmGerarArquivos2024 g;
    ListaArquivos lista;
    int passos1 = 0;
    int passos2 = 0;
    int atualizacoes = 0;
};

TEST_F(MolduraTest, WritesHeaderDetailsAndTrailerInWindows1252WithCrLf) {
    escreveArquivo();

    EXPECT_TRUE(
        test::sameFileContents(caminho(QStringLiteral("A03_202402.txt")),
                               test::testFile(QStringLiteral("submission/text/expected/A03_202402.txt"))));
    EXPECT_TRUE(test::sameFileContents(
        caminho(QStringLiteral("log_erro_A03_202402.dat")),
        test::testFile(QStringLiteral("submission/text/expected/log_erro_A03_202402.dat"))));
    ASSERT_EQ(lista.quantidade(), 1);
    const ListaArquivos::Linha& linha = lista.linha(0);
    EXPECT_EQ(linha.arquivo, QStringLiteral("A03_202402.txt"));
    EXPECT_EQ(linha.linhas, QStringLiteral("4")); // the trailer's line number
    EXPECT_EQ(linha.data, QStringLiteral("15/03/2024"));
    // Four lines of 160 characters plus CR LF make 4 × 162 = 648 bytes, and a size below one
    // kilobyte is shown as 1 Kb.
    EXPECT_EQ(linha.tamanho, QStringLiteral("1 Kb"));
    EXPECT_EQ(linha.status, StatusArquivo::ComErros);
    // The one unmappable character gives one log line, hence 1 here and the ComErros status above.
    EXPECT_EQ(g.error, 1);
    EXPECT_EQ(g.error2, 1);
    // One step of the first bar for each of the four lines written, against a single step of the
    // second bar for the whole file.
    EXPECT_EQ(passos1, 4);
    EXPECT_EQ(passos2, 1);
    EXPECT_EQ(atualizacoes, 1);
}

// A long action name in every record is one log line for the file and the
// field, written when the file closes; an undefined byte is blanked and
// logged in its record.
TEST_F(MolduraTest, CutTextIsLoggedOncePerFieldAndUndefinedBytesInTheirRecord) {
    g.AbreArquivo(a03, lista);
    g.GravaCabecalho(a03);
    const QString longo = QString(300, u'X');
    // The header is sequence 1, so the details are 2, 3 and 4. DESCRICAO is too long in 2 and 3,
    // NOME in 3 and 4, and record 4 carries the undefined U+009D in DESCRICAO. Each field is
    // therefore cut in two records, and its log line bears the sequence of the first of them.
    for (int i = 0; i < 3; ++i) {
        Registro r(kDetalhe);
        r.set(QStringLiteral("NOME"), i == 0 ? QStringLiteral("curto") : longo)
            .set(QStringLiteral("DESCRICAO"), i == 2 ? QStringLiteral("a") + QChar(0x9D) + u'b' : longo);
        g.GravaRegistro(r);
    }
    g.GravaRodape(a03);
    g.FechaArquivo(g.Escolhas.Local, lista);

    // The line of sequence 4 comes before those of 2 and 3, because the undefined character is
    // logged as its record is written while the cuts are totalled until the close.
    EXPECT_EQ(
        test::readBytes(caminho(QStringLiteral("log_erro_A03_202402.dat"))),
        QByteArray("Registro:1 Sequ\xEAncia:4 Erro:4 Descri\xE7\xE3o do Erro: Informa\xE7\xE3o do Registro "
                   "Inv\xE1lida(Campo:DESCRICAO U+009D)\r\n"
                   "Registro:1 Sequ\xEAncia:2 Erro:4 Descri\xE7\xE3o do Erro: Informa\xE7\xE3o do Registro "
                   "Inv\xE1lida(Campo:DESCRICAO, texto cortado em 2 registros)\r\n"
                   "Registro:1 Sequ\xEAncia:3 Erro:4 Descri\xE7\xE3o do Erro: Informa\xE7\xE3o do Registro "
                   "Inv\xE1lida(Campo:NOME, texto cortado em 2 registros)\r\n"));
    const QByteArray arquivo = test::readBytes(caminho(QStringLiteral("A03_202402.txt")));
    // The undefined character becomes one space and is not dropped, so the fields after it keep
    // their positions.
    EXPECT_TRUE(arquivo.contains("a b"));
    EXPECT_FALSE(arquivo.contains('\x9D'));
    EXPECT_EQ(lista.linha(0).status, StatusArquivo::ComErros);
}

// A court code longer than the header's field is cut, and the log names
// the entity or fund it belongs to.
TEST_F(MolduraTest, ACourtCodeTooLongIsCutAndTheLogNamesWhoseCodeItIs) {
    const struct {
        bool fundo;
        const char* quem;
    } casos[] = {{false, "da entidade"}, {true, "do fundo"}};
    // Both passes write to the same name in the same folder. The exact comparison of the log at
    // the end therefore also shows that the second pass does not append to the first one's log.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.quem);
        g.vCodOrgao = QStringLiteral("004217");
        g.vNomeOrgao = QStringLiteral("FUNDO MUNICIPAL DE SAUDE ");
        g.Escolhas.TipoFundo = caso.fundo;
        g.AbreArquivo(a03, lista);
        g.GravaCabecalho(a03);
        g.GravaRodape(a03);
        g.FechaArquivo(g.Escolhas.Local, lista);

        // "004217" is cut to its first four characters, and the entity's name follows at once
        // because the two header fields are adjacent.
        EXPECT_TRUE(
            test::readBytes(caminho(QStringLiteral("A03_202402.txt"))).contains("0042FUNDO MUNICIPAL"));
        // The trailing space of the name must be gone before the comma. The literal is split after
        // \xF3 because a hexadecimal escape takes every hex digit that follows, and the "d" of
        // "digo" is one.
        EXPECT_EQ(test::readBytes(caminho(QStringLiteral("log_erro_A03_202402.dat"))),
                  QByteArray("Registro:0 Sequ\xEAncia:1 Erro:4 Descri\xE7\xE3o do Erro: Informa\xE7\xE3o do "
                             "Registro Inv\xE1lida(Campo:CODIGO_ORGAO: c\xF3"
                             "digo OXB/QJ \"004217\" ") +
                      caso.quem + " FUNDO MUNICIPAL DE SAUDE, de mais de 4 caracteres)\r\n");
    }
}

TEST_F(MolduraTest, ANoFinalLineEndFileEndsWithItsTrailer) {
    escreveArquivo({.semQuebraFinal = true});

    EXPECT_TRUE(test::sameFileContents(
        caminho(QStringLiteral("A03_202402.txt")),
        test::testFile(QStringLiteral("submission/text/expected/A03_202402_sem_quebra.txt"))));
    EXPECT_EQ(lista.linha(0).linhas, QStringLiteral("4"));
}

TEST_F(MolduraTest, GravaErroWritesItsThreeLineForms) {
    // No file is open in this test, so GravaErro must work from the name and folder it is given
    // and have its lines on disk with no close to save them.
    const QString radical = QStringLiteral("A03_202402");
    g.GravaErro(radical, QStringLiteral("1"), 5, {}, QStringLiteral("CPF"), 4, g.Escolhas.Local);
    g.GravaErro(radical, QStringLiteral("2"), 8, QStringLiteral("1.1.1.2"), QStringLiteral("Receita"), 7,
                g.Escolhas.Local);
    g.GravaErro(radical, QStringLiteral("ANEXO 14"), 3, QStringLiteral("Credor"),
                QStringLiteral("CPF inválido"), 1234, g.Escolhas.Local);
    g.GravaErro(radical, QStringLiteral("3"), 9, {}, QStringLiteral("X"), 9, g.Escolhas.Local);

    EXPECT_TRUE(
        test::sameFileContents(caminho(QStringLiteral("log_erro_A03_202402.dat")),
                               test::testFile(QStringLiteral("submission/text/expected/log_formas.dat"))));
    // The first counter grows with each of the four lines, while the second stays at 1 however
    // many there are.
    EXPECT_EQ(g.error, 4);
    EXPECT_EQ(g.error2, 1);
    EXPECT_EQ(TextoErro(2), QStringLiteral("Tabela Vazia"));
}

// The earlier run's file and log stand until this run's replace them.
TEST_F(MolduraTest, ReopeningKeepsTheOldFileAndLogUntilClosedAndACleanFileLeavesNoLog) {
    escreveArquivo();
    ASSERT_TRUE(QFile::exists(caminho(QStringLiteral("log_erro_A03_202402.dat"))));
    const QByteArray anterior = test::readBytes(caminho(QStringLiteral("A03_202402.txt")));

    // Cleared by hand after the first file's error, so that the 0 expected at the end shows that
    // the clean file did not set it again. The other counter is not touched here: it must restart
    // on its own.
    g.error2 = 0;
    g.AbreArquivo(a03, lista);
    // Opening alone must change neither the old log nor the old bytes; the replacement belongs to
    // the close further down.
    EXPECT_TRUE(QFile::exists(caminho(QStringLiteral("log_erro_A03_202402.dat"))));
    EXPECT_EQ(test::readBytes(caminho(QStringLiteral("A03_202402.txt"))), anterior);
    g.GravaCabecalho(a03);
    g.GravaRodape(a03);
    g.FechaArquivo(g.Escolhas.Local, lista);

    EXPECT_TRUE(QFile::exists(caminho(QStringLiteral("A03_202402.txt"))));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("log_erro_A03_202402.dat"))));
    ASSERT_EQ(lista.quantidade(), 2);
    EXPECT_EQ(lista.linha(1).status, StatusArquivo::Sucesso);
    // Header and trailer alone make two lines. The first file's row stays at index 0, since a
    // rewritten file adds a row and does not update the old one.
    EXPECT_EQ(lista.linha(1).linhas, QStringLiteral("2"));
    EXPECT_EQ(g.error, 0);
    EXPECT_EQ(g.error2, 0);
}

TEST_F(MolduraTest, AFolderWithOrWithoutItsSeparatorGivesTheSamePaths) {
    for (const QString& local : {pasta.path(), pasta.path() + u'/'}) {
        g.Escolhas.Local = local;
        escreveArquivo();
        EXPECT_TRUE(
            test::sameFileContents(caminho(QStringLiteral("A03_202402.txt")),
                                   test::testFile(QStringLiteral("submission/text/expected/A03_202402.txt"))))
            << local.toStdString();
        EXPECT_TRUE(QFile::exists(caminho(QStringLiteral("log_erro_A03_202402.dat")))) << local.toStdString();
    }
    // Two passes over the same names must leave one text file and one log. A path joined wrongly
    // in either pass would show as a third file or as a missing one.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(MolduraTest, AWriterThatRaisesLeavesNoFileItsRowAtStatusTwoAndTheLogSoFar) {
    // The exception comes after a logged record and before the trailer, so the log has something
    // to keep and the data file is incomplete.
    const auto escritor = [&] {
        g.AbreArquivo(a03, lista);
        g.GravaCabecalho(a03);
        Registro detalhe(kDetalhe);
        detalhe.set(QStringLiteral("NOME"), QStringLiteral("≤"));
        g.GravaRegistro(detalhe);
        throw ErroArquivo(QStringLiteral("disco cheio"));
    };
    // ExecutaEscritor has to clean up and still let the exception through, so that the caller
    // learns of the failure. The checks below look at what that clean-up left.
    EXPECT_THROW(g.ExecutaEscritor(lista, escritor), ErroArquivo);

    EXPECT_FALSE(g.ArquivoAberto());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("log_erro_A03_202402.dat")});
    EXPECT_EQ(
        test::readBytes(caminho(QStringLiteral("log_erro_A03_202402.dat"))),
        QByteArray("Registro:1 Sequ\xEAncia:2 Erro:4 Descri\xE7\xE3o do Erro: Informa\xE7\xE3o do Registro "
                   "Inv\xE1lida(Campo:NOME U+2264)\r\n"));
    ASSERT_EQ(lista.quantidade(), 1);
    EXPECT_EQ(lista.linha(0).status, StatusArquivo::ProblemaDados);
    EXPECT_EQ(textoStatus(lista.linha(0).status), QStringLiteral("Problemas ao Recuperar os Dados"));
}

// A file of its own name, with one detail record naming the run, and a log
// line when asked.
void escreveDaExecucao(TDmGerarArquivos2024& g, ListaArquivos& lista, const QString& radical,
                       const QString& execucao, bool comErro = false) {
    g.AbreArquivo(radical, g.Escolhas.Local, lista, 1);
    // No header or trailer is written, so the file is exactly 200 lines of 162 bytes, 32,400 in
    // all; the killed-run test counts those lines. The run's name in NOME tells which run a file
    // came from.
    for (int i = 0; i < 200; ++i) {
        Registro detalhe(kDetalhe);
        detalhe.set(QStringLiteral("NOME"), execucao).set(QStringLiteral("CODIGO"), i);
        g.GravaRegistro(detalhe);
    }
    if (comErro)
        g.GravaErro(radical, QStringLiteral("1"), 1, {}, execucao, 4, g.Escolhas.Local);
    g.FechaArquivo(g.Escolhas.Local, lista);
}

TEST_F(MolduraTest, TheErrorLogOfARunStartsEmpty) {
    escreveDaExecucao(g, lista, QStringLiteral("A03_202402"), QStringLiteral("primeira"), true);
    escreveDaExecucao(g, lista, QStringLiteral("A03_202402"), QStringLiteral("segunda"), true);
    // The first run logged "primeira" under the same name. Comparing the whole log, and not
    // searching it for "segunda", is what shows that the earlier line is gone.
    EXPECT_EQ(test::readBytes(caminho(QStringLiteral("log_erro_A03_202402.dat"))),
              "Registro:1 Sequ\xEAncia:1 Erro:4 Descri\xE7\xE3o do Erro: Informa\xE7\xE3o do Registro "
              "Inv\xE1lida(Campo:segunda)\r\n");
}

// On a full disk the save fails: the file is not written, and the earlier
// file of its name and its log go too (a clerk could send them as this
// run's); no temporary file is left, and the row tells.
TEST_F(MolduraTest, OnAFullDiskTheFailedFileLeavesNoEarlierCopyAndTheRowShowsTheFailure) {
    test::FullDisk disco;
    if (!disco.available())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    g.Escolhas.Local = disco.path();
    escreveDaExecucao(g, lista, QStringLiteral("A03_202402"), QStringLiteral("anterior"), true);
    // Confirms that the earlier file and log really exist before the disk is filled; without them
    // the empty folder expected at the end would prove nothing.
    ASSERT_EQ(disco.entries(),
              (QStringList{QStringLiteral("A03_202402.txt"), QStringLiteral("log_erro_A03_202402.dat")}));
    disco.fill();

    try {
        g.ExecutaEscritor(lista, [&] {
            escreveDaExecucao(g, lista, QStringLiteral("A03_202402"), QStringLiteral("nova"), true);
        });
        // Reached if no exception came out, which would mean that the failed save went unnoticed.
        ADD_FAILURE() << "a full disk was not told";
    } catch (const ErroArquivo& e) {
        EXPECT_TRUE(e.text().endsWith(QStringLiteral("disco cheio"))) << e.text().toStdString();
    }
    EXPECT_FALSE(g.ArquivoAberto());
    EXPECT_EQ(disco.entries(), QStringList{});
    ASSERT_EQ(lista.quantidade(), 2);
    EXPECT_EQ(lista.linha(1).status, StatusArquivo::ProblemaDados);
}

// A write that fails takes back the log lines of the records it carried:
// the line of a record already written stays, the one of a record that
// never reached the file goes, and the failure is told.
TEST_F(MolduraTest, AFailedWriteKeepsOnlyTheLinesOfRecordsThatReachedTheFile) {
    const auto detalhe = [&](const QString& nome) {
        Registro r(kDetalhe);
        r.set(QStringLiteral("NOME"), nome);
        g.GravaRegistro(r);
    };
    // The write failure is a process-wide switch. The destructor turns it off even when an
    // assertion or an exception leaves the test early, so that later tests can write.
    struct Restaura {
        ~Restaura() { os::failWritesForTesting(0); }
    } restaura;
    g.AbreArquivo(a03, lista);
    detalhe(QStringLiteral("escrito"));
    g.GravaErro(a03.radical(g.vAno, g.vBim), QStringLiteral("1"), 1, {}, QStringLiteral("escrito"), 4,
                g.Escolhas.Local);
    // Enough records for the frame to hand them to the file.
    for (int i = 0; i < 2000; ++i)
        detalhe(QStringLiteral("muitos"));
    // By now 2,001 records, about 324,000 bytes, have been handed over, so the first record is
    // already in the file. The next one is number 2002, the sequence given to its log line, and it
    // meets the failure.
    os::failWritesForTesting(ENOSPC);
    detalhe(QStringLiteral("perdido"));
    g.GravaErro(a03.radical(g.vAno, g.vBim), QStringLiteral("1"), 2002, {}, QStringLiteral("perdido"), 4,
                g.Escolhas.Local);
    // Closed directly and not through ExecutaEscritor, which would discard the file in the same
    // call and leave no moment to make the disk writable before the log is saved.
    EXPECT_THROW(g.FechaArquivo(g.Escolhas.Local, lista), ErroArquivo);
    // The log is saved as the run saves it after a failure, the disk writable again.
    os::failWritesForTesting(0);
    g.DescartaArquivo(lista);
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("A03_202402.txt"))));
    EXPECT_EQ(test::readBytes(caminho(QStringLiteral("log_erro_A03_202402.dat"))),
              "Registro:1 Sequ\xEAncia:1 Erro:4 Descri\xE7\xE3o do Erro: Informa\xE7\xE3o do Registro "
              "Inv\xE1lida(Campo:escrito)\r\n");
    ASSERT_EQ(lista.quantidade(), 1);
    EXPECT_EQ(lista.linha(0).status, StatusArquivo::ProblemaDados);
}

// A run killed in the middle of its set: the files already closed are this
// run's, the one being written and the ones after it are the earlier run's,
// each whole.
TEST_F(MolduraTest, ARunKilledMidSetLeavesEveryFileWholeFromOneRunOrTheOther) {
    const QStringList radicais{QStringLiteral("A03_202402"), QStringLiteral("A04_202402"),
                               QStringLiteral("A06_202402")};
    for (const QString& radical : radicais)
        escreveDaExecucao(g, lista, radical, QStringLiteral("anterior"), true);
    // The bytes are kept in memory before the fork, as the files on disk may be replaced by the
    // child.
    QMap<QString, QByteArray> anteriores;
    for (const QString& radical : radicais)
        anteriores.insert(radical, test::readBytes(caminho(radical + QStringLiteral(".txt"))));

    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    // The child closes the first file, leaves the second open after 100 records and never reaches
    // the third. SIGKILL cannot be caught, so no destructor runs: nothing tidies the open file,
    // and the child's copy of the fixture does not delete the folder it shares with the parent.
    if (filho == 0) {
        escreveDaExecucao(g, lista, radicais.at(0), QStringLiteral("nova"));
        g.AbreArquivo(radicais.at(1), g.Escolhas.Local, lista, 1);
        for (int i = 0; i < 100; ++i)
            g.GravaRegistro(Registro(kDetalhe).set(QStringLiteral("NOME"), QStringLiteral("nova")));
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int situacao = 0;
    ASSERT_EQ(::waitpid(filho, &situacao, 0), filho);
    // An ordinary exit of the child would mean that it was not cut off in mid-file, and the checks
    // below would then test something else.
    ASSERT_TRUE(WIFSIGNALED(situacao) && WTERMSIG(situacao) == SIGKILL);

    const QByteArray primeiro = test::readBytes(caminho(radicais.at(0) + QStringLiteral(".txt")));
    EXPECT_NE(primeiro, anteriores.value(radicais.at(0)));
    EXPECT_TRUE(primeiro.contains("nova") && !primeiro.contains("anterior"));
    // All 200 lines must be there: the file closed before the kill is complete, not merely begun.
    EXPECT_EQ(primeiro.count("\r\n"), 200);
    EXPECT_FALSE(
        QFile::exists(caminho(QStringLiteral("log_erro_A03_202402.dat")))); // this run logged nothing
    for (const QString& radical : radicais.mid(1)) {
        EXPECT_EQ(test::readBytes(caminho(radical + QStringLiteral(".txt"))), anteriores.value(radical))
            << radical.toStdString();
        EXPECT_TRUE(QFile::exists(caminho(QStringLiteral("log_erro_") + radical + QStringLiteral(".dat"))));
    }

    // The killed run's hidden temporary file goes when the next run starts
    // on the folder.
    const auto ocultos = [&] {
        // Names that start with a dot are hidden on Unix, and QDir leaves them out unless the
        // Hidden flag is given.
        return QDir(g.Escolhas.Local)
            .entryList(QStringList{QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    };
    // The one hidden file is that of the second name, still open when the child died. The first
    // was closed and the third was never opened.
    EXPECT_EQ(ocultos().size(), 1);
    os::concludeInterruptedSaves(g.Escolhas.Local);
    EXPECT_EQ(ocultos(), QStringList{});
}

} // namespace
} // namespace zuvera::texto
