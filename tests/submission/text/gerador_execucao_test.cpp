/*
 * Runs the generator from end to end on a temporary installation and compares what it leaves:
 * files in the output folder, rows and statuses in the list, and recorded dialogs. Tests tick
 * options, may register a stub writer for one of them or put a recorder in place of the annex
 * calculator, and then call GerarArquivo with a bimester index counted from zero. The fixture
 * prepares data that passes the checks made before writing, so a test breaks one condition and
 * watches where the run stops. Generator, list and folder live through a whole test, so a second
 * run starts from what the first one left.
 */
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "escritor_fixture.h"
#include "municipio_fixture.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/anexos_programa.h"
#include "submission/text/gerador_2024.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace zuvera::texto {
namespace {

using dataset::Connection;

using teste::CalculoGravado;
using teste::escreveArquivo;
using teste::kReceitas;

const QString kSucesso = QStringLiteral("Arquivos Gerados com Sucesso!");
const QString kComErro = QStringLiteral("Arquivos Gerados com Erro!");

// A writer of the tests' own: header and trailer of the file's frame.
EscritorArquivo escritorVazio(const char* prefixo, int* chamadas = nullptr) {
    // The writer keeps both pointers as they are, so the prefix and the counter must outlive the
    // run; string literals and locals declared before the run do. The counter goes up before the
    // file is opened, so it counts calls and not finished files.
    return [prefixo, chamadas](TDmGerarArquivosBase& g, ListaArquivos& lista) {
        if (chamadas)
            ++*chamadas;
        const LeiauteArquivo& arquivo = leiauteArquivo(QString::fromLatin1(prefixo));
        g.AbreArquivo(arquivo, lista);
        g.GravaCabecalho(arquivo);
        g.GravaRodape(arquivo);
        g.FechaArquivo(g.Escolhas.Local, lista);
    };
}

// The A07_ file from ANEXO_RREO_07 of the bimester, computed when missing.
void escritorAnexo7(TDmGerarArquivosBase& g, ListaArquivos& lista) {
    const LeiauteArquivo& arquivo = leiauteArquivo(QStringLiteral("A07_"));
    g.AbreArquivo(arquivo, lista);
    g.GravaCabecalho(arquivo);
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(QStringLiteral("SELECT * FROM ANEXO_RREO_07 WHERE BIMESTRE = :BIMESTRE"));
    // vBim is padded ("02") while the table holds the bare number ("2"), so the text is converted
    // to a number and back; bound as "02" it would miss the stored rows.
    consulta.paramByName(u"BIMESTRE").setText(QString::number(g.vBim.toInt()));
    // The result is ignored on purpose of the frame: with or without rows the trailer follows and
    // the file is closed, and a missing annex shows up in the log. The "1" is the record number
    // that the log line prints.
    g.AbreAnexo(consulta, QStringLiteral("ANEXO_RREO_07"),
                {{fiscal::Relatorio::RREO, 7}, fiscal::ParametrosPeriodo::doBimestre(2024, g.vBim.toInt())},
                QStringLiteral("1"));
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lista);
}

// An installation of 2024 with its database, a client row of entity 1, the
// court's revenue table on disk and a prefecture ready to report.
class ExecucaoTest : public ::testing::Test {
protected:
    ExecucaoTest() {
        const QString banco = m_installation.addDatabase(2024);
        {
            // The client row goes in through a connection of its own, which closes with this
            // block, before the TDM is built. Its EMPRESA is the entity that a consolidated run
            // reads.
            Connection c(ParametrosConexao(banco));
            test::insertRow(c, QStringLiteral("CADCLI"),
                            {{QStringLiteral("MEXER"), QStringLiteral("2024")},
                             {QStringLiteral("EST"), QStringLiteral("PI")},
                             {QStringLiteral("CLNT1"), QStringLiteral("Prefeitura de Teste")},
                             {QStringLiteral("EMPRESA"), 1}});
        }
        // The run looks for the table under this name, year included, in this folder; without it
        // the run would stop before writing.
        escreveArquivo(m_installation.tabdefFolder() + QStringLiteral("OXBQJ_RECEITAS_2024.XML"), kReceitas);
        m_dm = std::make_unique<TDM>();
        entidade(1, "PREFEITURA MUNICIPAL", "0042");
        teste::escolhePrefeitura(g, m_saida.path());
        // A call with pInc false announces the total and is the kind recorded here; the others
        // leave m_maximo as it was.
        g.FProgressoBar2 = [this](QObject*, bool, bool pInc, int pTotal) {
            if (!pInc)
                m_maximo = pTotal;
        };
    }

    void entidade(int empresa, const char* nome, const char* codOxb, const char* cpf = "123.456.789-09") {
        // The manager's name is filled in regardless, so passing an empty cpf creates an entity
        // that lacks the CPF alone.
        test::insertRow(DM->Conexao, QStringLiteral("TABEMPRESA"),
                        {{QStringLiteral("EMPRESA"), empresa},
                         {QStringLiteral("NOME"), QString::fromUtf8(nome)},
                         {QStringLiteral("COD_OXB"), QString::fromUtf8(codOxb)},
                         {QStringLiteral("CPF_GESTOR"), QString::fromUtf8(cpf)},
                         {QStringLiteral("NOME_GESTOR"), QStringLiteral("MARIA GESTORA")},
                         {QStringLiteral("CODAUDESP"), QStringLiteral("123")}});
    }

    // Without rateio the order has no split among commitments, which is the state that can stop a
    // run. The split row is tied to the order by ORDPG.
    void ordem(int ordpg, int seq, int empresa, const QDate& pagamento, bool rateio = false) {
        test::insertRow(DM->Conexao, QStringLiteral("ORDPAG"),
                        {{QStringLiteral("ORDPG"), ordpg},
                         {QStringLiteral("ORDPGSEQ"), seq},
                         {QStringLiteral("EMPRESA"), empresa},
                         {QStringLiteral("COMP"), QStringLiteral("S")},
                         {QStringLiteral("DTPAG"), pagamento}});
        if (rateio)
            test::insertRow(DM->Conexao, QStringLiteral("RATEIO_PAGAMENTO"),
                            {{QStringLiteral("ID"), ordpg}, {QStringLiteral("ORDPG"), ordpg}});
    }

    // Runs bimester 2 (pBimestre 1) with PES_ ticked and a stub writer behind it.
    void executa(int pBimestre = 1) {
        // Ticking adds to the options already chosen, so a test that ticked others gets PES_ as
        // well. Registering again replaces the earlier writer, the program's own included.
        g.Escolhas.marca(OpcaoArquivo::Pessoas);
        g.RegistraEscritor(OpcaoArquivo::Pessoas, escritorVazio("PES_"));
        // Index 1 is the second bimester: months 03 and 04, and files ending in 202402.
        g.GerarArquivo(m_lista, pBimestre, 2);
    }

    void linhaAnexo7(const char* bimestre) {
        test::insertRow(
            DM->Conexao, QStringLiteral("ANEXO_RREO_07"),
            {{QStringLiteral("BIMESTRE"), QString::fromLatin1(bimestre)}, {QStringLiteral("NIVEL_1"), 1}});
    }

    // Runs bimester 2 with only A07_ ticked and the recorder behind the annexes.
    void executaAnexo7() {
        g.Escolhas.marca(OpcaoArquivo::Anexo07);
        // Requests for a missing annex now land in m_calculo, which notes them and answers with
        // whatever the test has set.
        g.Anexos = &m_calculo;
        g.RegistraEscritor(OpcaoArquivo::Anexo07, escritorAnexo7);
        g.GerarArquivo(m_lista, 1, 2);
    }

    QString logAnexo7() const {
        // A missing log reads as empty text, so a test can compare with an empty string to say
        // that no error was logged. The bytes are decoded as Latin-1, which the accents in the
        // expected lines depend on.
        const QString caminho = m_saida.filePath(QStringLiteral("log_erro_A07_202402.dat"));
        return QFile::exists(caminho) ? QString::fromLatin1(test::readBytes(caminho)) : QString();
    }

    // Hidden files and folders are left out, and names come sorted. Tests that care about
    // temporary files list the folder themselves with the hidden flag.
    QStringList arquivos() const { return QDir(m_saida.path()).entryList(QDir::Files); }
    // Unlike arquivos(), this keeps the order in which the run opened the files, and it also shows
    // a file that was opened and then discarded.
    QStringList linhasLista() const {
        QStringList nomes;
        for (int i = 0; i < m_lista.quantidade(); ++i)
            nomes.append(m_lista.linha(i).arquivo);
        return nomes;
    }

    // Destruction runs from the bottom up: the generator goes before the output folder and the
    // TDM, and the installation with the database goes last.
    test::TempInstallation m_installation{2024};
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TDmGerarArquivos2024 g;
    ListaArquivos m_lista;
    // Minus one means that no total has been announced yet, which a total of zero could not tell
    // apart.
    int m_maximo = -1;
    CalculoGravado m_calculo;
};

TEST_F(ExecucaoTest, ACleanRunWritesTheTickedFilesAndEndsInSuccess) {
    executa();
    // The name is the prefix, the year and the bimester in two digits. The comparison is exact, so
    // a stray error log would fail it too.
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("PES_202402.txt")});
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
    EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Informação")});
    EXPECT_EQ(g.vEmpresa, QStringLiteral("1"));
    EXPECT_EQ(g.vCodOrgao, QStringLiteral("0042"));
    EXPECT_EQ(g.vNomeOrgao, QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_EQ(g.vTipo, QStringLiteral("O"));
    EXPECT_EQ(g.M1 + g.M2, QStringLiteral("0304"));
    EXPECT_EQ(g.CdsRecOXB.recordCount(), 1);
}

TEST_F(ExecucaoTest, UnpaidCommitmentsWithoutTheirOldClassificationStopTheRunFirst) {
    struct Caso {
        QVariant funcional;
        QVariant categoria;
        QString mensagem;
    };
    // The functional classification is checked first: missing alone or together with the category,
    // it gives the same message. The category is reported when the functional one is present, so a
    // run shows one notice at most.
    const Caso casos[] = {
        {QVariant(), QVariant(), QStringLiteral("Existem empenhos de Restos à Pagar sem a Funcional!!!")},
        {QVariant(), QStringLiteral("3.3.90"),
         QStringLiteral("Existem empenhos de Restos à Pagar sem a Funcional!!!")},
        {QStringLiteral("10.301.0001"), QVariant(),
         QStringLiteral("Existem empenhos de Restos à Pagar sem a Categoria Econômica!!!")},
    };
    // The commitments inserted below share FICHA 7 with this row.
    test::insertRow(DM->Conexao, QStringLiteral("DESDIS"),
                    {{QStringLiteral("FICHA"), 7}, {QStringLiteral("BALCO"), QStringLiteral("321110000")}});
    qint64 pkemp = 0;
    for (const Caso& caso : casos) {
        {
            // Earlier commitments are removed, so each round sees just its own combination of
            // missing fields.
            dataset::Query apaga(DM->Conexao);
            apaga.setSql(QStringLiteral("DELETE FROM DESPES"));
            apaga.execSql();
        }
        test::insertRow(DM->Conexao, QStringLiteral("DESPES"),
                        {{QStringLiteral("PKEMP"), ++pkemp},
                         {QStringLiteral("FICHA"), 7},
                         {QStringLiteral("CFPRO_ANT"), caso.funcional},
                         {QStringLiteral("CATEC_ANT"), caso.categoria}});
        // A marker row: this check comes before the list is emptied, so a refused run must leave
        // it there. The list grows by one marker per round, hence the look at the last row.
        m_lista.adiciona(QStringLiteral("anterior.txt"));
        m_dialogs.clear();
        executa();
        EXPECT_EQ(m_dialogs.texts(), QStringList{caso.mensagem});
        EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Atenção")});
        EXPECT_EQ(m_lista.linha(m_lista.quantidade() - 1).arquivo, QStringLiteral("anterior.txt"));
        EXPECT_TRUE(arquivos().isEmpty());
    }
}

TEST_F(ExecucaoTest, OrdersPaidBeforeTheBimestersLastMonthWithoutSplitStopTheRun) {
    ordem(1, 10, 1, QDate(2024, 4, 3));        // in M2: allowed
    ordem(2, 11, 1, QDate(2024, 2, 10), true); // split: allowed
    ordem(3, 12, 1, QDate(2023, 2, 10));       // another year
    executa();
    ASSERT_EQ(m_dialogs.texts(), QStringList{kSucesso});

    // The last day that is refused: with M2 = 04, an order paid on 31 March is too early and one
    // paid on 1 April would pass. The run is for entity 1, yet orders of other entities count as
    // well.
    ordem(4, 7, 2, QDate(2024, 3, 31)); // another entity, paid in M1
    ordem(5, 3, 1, QDate(2024, 1, 15));
    m_dialogs.clear();
    executa();
    // Orders are listed by entity and shown by ORDPGSEQ, not ORDPG: the order inserted last (5,
    // sequence 3, entity 1) comes before order 4 (sequence 7, entity 2).
    const QString esperado = QStringLiteral(
        "Geração Interrompida!!!\r"
        "Foram encontrados alguns pagamentos sem o empenho identificado!\r"
        "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"8-Efetuar Rateio "
        "dos "
        "cheques p/ empenhos\"\r"
        "Pode haver problema com as seguintes Ordens de Pagamento: \r"
        "'EMPRESA: 1 OP:3';'EMPRESA: 2 OP:7';\r"
        "Portanto, verifique se não há algo de errado com os movimentos dessas Ordens de Pagamento.");
    EXPECT_EQ(m_dialogs.texts(), QStringList{esperado});
    EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Erro")});
    // This check runs after the list has been emptied: the PES_ row of the first run is gone,
    // whereas the commitments check leaves the list alone.
    EXPECT_EQ(m_lista.quantidade(), 0);
}

TEST_F(ExecucaoTest, TheConsolidatedSetReadsTheClientsEntityAndSetsNoFilter) {
    // The second entity carries another code, so finding "0042" below shows that the code came
    // from entity 1, the one named in the client row.
    entidade(2, "CÂMARA MUNICIPAL", "0043");
    g.Escolhas.Entidade = QStringLiteral("0000 - CONSOLIDADO");
    executa();
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
    // The padded number at the start of the choice loses its zeros: "0000" becomes "0", the value
    // for which DefineFiltro leaves the filter empty.
    EXPECT_EQ(g.vEmpresa, QStringLiteral("0"));
    EXPECT_EQ(g.vCodOrgao, QStringLiteral("0042"));
    g.DefineFiltro(QStringLiteral(" AND B.FUNDO = :FUNDO"), QStringLiteral(" AND B.EMPRESA = :EMPRESA"));
    EXPECT_EQ(g.vFiltro, QString());
}

TEST_F(ExecucaoTest, AMissingCourtCodeOrManagerStopsBeforeAnyFile) {
    const QString cpf =
        QStringLiteral("Nome e/ou CPF resposável não cadastrado.Clique no menu lateral Parâmetros -> "
                       "Entidades");
    // The fund's code consists of blanks and must count as undefined. Its manager is complete, so
    // nothing but the code can stop the run.
    test::insertRow(DM->Conexao, QStringLiteral("CADFUNDO"),
                    {{QStringLiteral("FUNDO"), QStringLiteral("012")},
                     {QStringLiteral("NOMEFUNDO"), QStringLiteral("FUNDO DE SAÚDE")},
                     {QStringLiteral("COD_OXB"), QStringLiteral("  ")},
                     {QStringLiteral("CPF_GESTOR"), QStringLiteral("123")},
                     {QStringLiteral("NOME_GESTOR"), QStringLiteral("JOÃO")},
                     {QStringLiteral("CODAUDESP"), QStringLiteral("77")}});
    entidade(5, "SEM GESTOR", "0050", "");
    struct Caso {
        bool fundo;
        const char* entidade;
        const char* codigoFundo;
        QString mensagem;
    };
    // Only the fund that exists gets the message about the code, with its name in it. Fund 099 and
    // entity 9 have no row, and entity 5 has a row without CPF; these three end in the message
    // about the manager.
    const Caso casos[] = {
        {true, "0001 - PREFEITURA MUNICIPAL", "012",
         QStringLiteral(
             "Código do Orgão OXB/QJ não definido para o Fundo FUNDO DE SAÚDE!\rClique no botão Fundos e "
             "defina!!!")},
        {true, "0001 - PREFEITURA MUNICIPAL", "099", cpf},
        {false, "0009 - SEM LINHA", "", cpf},
        {false, "0005 - SEM GESTOR", "", cpf},
    };
    for (const Caso& caso : casos) {
        // The generator is kept between rounds, so both flags are set each time; otherwise the
        // fund choice of one round would carry over into the entity rounds.
        g.Escolhas.TipoEntidade = !caso.fundo;
        g.Escolhas.TipoFundo = caso.fundo;
        g.Escolhas.Entidade = QString::fromUtf8(caso.entidade);
        g.Escolhas.Fundo = QString::fromUtf8(caso.codigoFundo);
        m_dialogs.clear();
        executa();
        EXPECT_EQ(m_dialogs.texts(), QStringList{caso.mensagem}) << caso.entidade << " " << caso.codigoFundo;
        EXPECT_TRUE(arquivos().isEmpty());
    }
}

TEST_F(ExecucaoTest, AnnexSixteenIsWrittenOnlyInTheBimestersThatCloseAnRgfPeriod) {
    int chamadas = 0;
    g.Escolhas.marca(OpcaoArquivo::Anexo16);
    g.RegistraEscritor(OpcaoArquivo::Anexo16, escritorVazio("A16_", &chamadas));
    // Index 4 is bimester 5, which ends in October and closes no four-month period, so the writer
    // is not called. The announced total is not a count of the files written: it is 2 here with
    // none.
    g.GerarArquivo(m_lista, 4, 0);
    EXPECT_EQ(m_maximo, 2);
    EXPECT_EQ(chamadas, 0);
    EXPECT_TRUE(arquivos().isEmpty());

    // Bimester 2 ends in April, which closes the first four-month period, so the file is written.
    g.GerarArquivo(m_lista, 1, 0);
    EXPECT_EQ(m_maximo, 2);
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("A16_202402.txt")});

    g.GerarArquivo(m_lista, 2, 0);
    EXPECT_EQ(m_maximo, 1);
}

TEST_F(ExecucaoTest, WritersRunInTheRunOrderAndOneLoggedEntryEndsInError) {
    // The options are ticked in a different order from the one expected in the list, so the
    // sequence has to come from the run itself.
    g.Escolhas.marca(OpcaoArquivo::Anexo01Despesa);
    g.Escolhas.marca(OpcaoArquivo::Anexo29);
    g.Escolhas.marca(OpcaoArquivo::Pessoas);
    g.RegistraEscritor(OpcaoArquivo::Anexo01Despesa, [](TDmGerarArquivosBase& gerador, ListaArquivos& lista) {
        // The file is completed before the entry is logged, and the other two writers log nothing.
        // A single logged entry is therefore enough to turn the closing message into the error
        // one.
        escritorVazio("A1D_")(gerador, lista);
        gerador.GravaErro(QStringLiteral("A1D_202402"), QStringLiteral("1"), 2, {}, QStringLiteral("CPF"), 4,
                          gerador.Escolhas.Local);
    });
    g.RegistraEscritor(OpcaoArquivo::Anexo29, escritorVazio("A29_"));
    g.RegistraEscritor(OpcaoArquivo::Pessoas, escritorVazio("PES_"));
    g.GerarArquivo(m_lista, 5, 11);
    EXPECT_EQ(linhasLista(), (QStringList{QStringLiteral("PES_202406.txt"), QStringLiteral("ANEXO29.txt"),
                                          QStringLiteral("A1D_202406.txt")}));
    EXPECT_EQ(m_maximo, 3);
    EXPECT_EQ(m_dialogs.texts(), QStringList{kComErro});
    EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Erro")});
}

TEST_F(ExecucaoTest, TheSoftwareMakerComesFromTheSettingsAndIsEmptyWithoutIt) {
    executa();
    EXPECT_EQ(g.Empresa_Software, QString());
    // The file changes between two runs of the same generator, so the second result shows that the
    // setting is read again at each run and not kept from the first.
    m_installation.writeZuveraIni(QStringLiteral("[Programa]\nEmpresaSoftware=Sistemas Públicos Ltda\n"));
    executa();
    EXPECT_EQ(g.Empresa_Software, QStringLiteral("Sistemas Públicos Ltda"));
}

TEST_F(ExecucaoTest, TheRevenueTableIsReadInPlaceOrFromTheStoreAndItsAbsenceStopsTheRun) {
    const QString disco = m_installation.tabdefFolder() + QStringLiteral("OXBQJ_RECEITAS_2024.XML");
    executa();
    EXPECT_TRUE(QFile::exists(disco));
    EXPECT_EQ(QDir(m_installation.tabdefFolder()).entryList(QDir::Files),
              QStringList{QStringLiteral("OXBQJ_RECEITAS_2024.XML")});
    dataset::Query armazenado(DM->Conexao);
    armazenado.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM XMLFORFILES"));
    armazenado.open();
    EXPECT_EQ(armazenado.fieldByName(u"N").asInteger(), 0); // read in place, never imported

    ASSERT_TRUE(QFile::remove(disco));
    // The first run's file is removed so that the last check of this stage can tell whether the
    // stopped run wrote anything.
    ASSERT_TRUE(QFile::remove(m_saida.filePath(QStringLiteral("PES_202402.txt"))));
    m_lista.limpa();
    // The table is looked up before the list is emptied, so this marker has to survive the run
    // that stops.
    m_lista.adiciona(QStringLiteral("anterior.txt"));
    m_dialogs.clear();
    executa();
    EXPECT_EQ(m_dialogs.texts(),
              QStringList{QStringLiteral("Arquivo ") + disco + QStringLiteral(" não Encontrado!!!")});
    EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Erro")});
    EXPECT_EQ(linhasLista(), QStringList{QStringLiteral("anterior.txt")});
    EXPECT_FALSE(QFile::exists(m_saida.filePath(QStringLiteral("PES_202402.txt"))));

    // With nothing on disk, the stored copy is found by its file name, which must equal the name
    // the run looks for in the folder.
    test::insertRow(DM->Conexao, QStringLiteral("XMLFORFILES"),
                    {{QStringLiteral("PK_XMLFORFILES"), 1},
                     {QStringLiteral("NOMEARQUIVO"), QStringLiteral("OXBQJ_RECEITAS_2024.XML")},
                     {QStringLiteral("ARQUIVO"), kReceitas},
                     {QStringLiteral("DB"), 1}});
    m_dialogs.clear();
    executa();
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
    EXPECT_EQ(g.CdsRecOXB.recordCount(), 1);
}

TEST_F(ExecucaoTest, AWriterThatRaisesEndsTheRunWithoutItsFileOrASummary) {
    int depois = 0;
    g.Escolhas.marca(OpcaoArquivo::Anexo03);
    g.Escolhas.marca(OpcaoArquivo::Anexo04);
    g.RegistraEscritor(OpcaoArquivo::Anexo03, [](TDmGerarArquivosBase& gerador, ListaArquivos& lista) {
        const LeiauteArquivo& arquivo = leiauteArquivo(QStringLiteral("A03_"));
        gerador.AbreArquivo(arquivo, lista);
        gerador.GravaCabecalho(arquivo);
        // The file is open with its header written and is not closed. An unfinished file does not
        // reach its final name, so the folder keeps just PES_, which was finished earlier, while
        // the list keeps the A03_ row marked as a data problem.
        throw ErroArquivo(QStringLiteral("falhou"));
    });
    g.RegistraEscritor(OpcaoArquivo::Anexo04, escritorVazio("A04_", &depois));
    EXPECT_THROW(executa(), ErroArquivo);
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("PES_202402.txt")});
    EXPECT_EQ(linhasLista(),
              (QStringList{QStringLiteral("PES_202402.txt"), QStringLiteral("A03_202402.txt")}));
    EXPECT_EQ(m_lista.linha(1).status, StatusArquivo::ProblemaDados);
    // Annex 04 comes after annex 03 in the run, so its writer must not have been reached.
    EXPECT_EQ(depois, 0);
    EXPECT_TRUE(m_dialogs.texts().isEmpty());

    g.RegistraEscritor(OpcaoArquivo::Anexo03, [](TDmGerarArquivosBase& gerador, ListaArquivos& lista) {
        gerador.AbreArquivo(leiauteArquivo(QStringLiteral("A03_")), lista);
        throw OperacaoAbortada();
    });
    // This also shows that the first exception released the generator: had it still counted as
    // running, the call would have been refused without a sound and nothing would be thrown.
    EXPECT_THROW(executa(), OperacaoAbortada);
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
    EXPECT_EQ(depois, 0);
    EXPECT_FALSE(QFile::exists(m_saida.filePath(QStringLiteral("A03_202402.txt"))));
}

TEST_F(ExecucaoTest, AnAnnexWithStoredRowsIsNotComputedAgain) {
    // The row belongs to the bimester being run, so the annex opens straight from its table and no
    // request is made.
    linhaAnexo7("2");
    executaAnexo7();
    EXPECT_TRUE(m_calculo.pedidos.empty());
    EXPECT_EQ(logAnexo7(), QString());
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
}

TEST_F(ExecucaoTest, AnAnnexWithoutRowsIsComputedOnceForThePeriod) {
    // The recorder stores the row when it is asked, as a real computation would. The annex is then
    // read again, and this time it has rows.
    m_calculo.grava = [this] { linhaAnexo7("2"); };
    executaAnexo7();
    ASSERT_EQ(m_calculo.pedidos.size(), 1u);
    const fiscal::PedidoAnexo& pedido = m_calculo.pedidos.front();
    EXPECT_EQ(pedido.anexo, (fiscal::IdAnexo{fiscal::Relatorio::RREO, 7}));
    EXPECT_EQ(pedido.parametros.periodo, QStringLiteral("2"));
    // The period runs from the start of the year to the end of the bimester, so bimester 2 covers
    // January to April and not just March and April.
    EXPECT_EQ(pedido.parametros.dataIni, QDate(2024, 1, 1));
    EXPECT_EQ(pedido.parametros.dataFim, QDate(2024, 4, 30));
    EXPECT_FALSE(pedido.comImpressao);
    // The result has to be stored, because the annex is read back from its table after the
    // computation.
    EXPECT_FALSE(pedido.naoSalva);
    EXPECT_EQ(logAnexo7(), QString());
    EXPECT_EQ(m_lista.linha(0).status, StatusArquivo::Sucesso);
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
}

TEST_F(ExecucaoTest, AnAnnexStillMissingAfterItsComputationIsLoggedAndTheRunEndsInError) {
    struct Caso {
        fiscal::SituacaoAnexo situacao;
        QString mensagem;
        QString campo;
    };
    // The calculator's text is added to the table's name when the computation failed or is
    // unavailable and the text is not empty. A blocked request drops its text, and a computation
    // that reports success without leaving rows is logged like the rest.
    const Caso casos[] = {
        {fiscal::SituacaoAnexo::Falhou, QStringLiteral("erro"), QStringLiteral("ANEXO_RREO_07: erro")},
        {fiscal::SituacaoAnexo::Falhou, {}, QStringLiteral("ANEXO_RREO_07")},
        {fiscal::SituacaoAnexo::Bloqueado, QStringLiteral("bloqueado"), QStringLiteral("ANEXO_RREO_07")},
        {fiscal::SituacaoAnexo::Calculado, {}, QStringLiteral("ANEXO_RREO_07")},
        {fiscal::SituacaoAnexo::NaoDisponivel, QStringLiteral("Leiaute indisponível para 2024!"),
         QStringLiteral("ANEXO_RREO_07: Leiaute indisponível para 2024!")},
    };
    for (const Caso& caso : casos) {
        m_calculo.resposta = {caso.situacao, caso.mensagem};
        m_dialogs.clear();
        executaAnexo7();
        // The comparison covers the whole log, so after five runs into the same folder it must
        // hold one line: each run starts its log anew.
        EXPECT_EQ(logAnexo7(),
                  QStringLiteral("Registro:1 Sequência:2 Erro:2 Descrição do Erro: Tabela Vazia(Campo:") +
                      caso.campo + QStringLiteral(")\r\n"));
        EXPECT_EQ(m_lista.linha(0).status, StatusArquivo::ComErros);
        EXPECT_EQ(m_dialogs.texts(), QStringList{kComErro});
    }
    // The requests are not cleared between rounds: five runs with one request each, so a failed
    // computation is not retried within its run.
    EXPECT_EQ(m_calculo.pedidos.size(), 5u);
}

TEST_F(ExecucaoTest, ASecondRunWhileOneIsGoingIsRefused) {
    int internas = 0;
    g.Escolhas.marca(OpcaoArquivo::Anexo03);
    g.RegistraEscritor(OpcaoArquivo::Anexo03, [&](TDmGerarArquivosBase& gerador, ListaArquivos& lista) {
        ++internas;
        // The inner call must return at once, without a dialog and without touching the list. If
        // it were let through, this writer would be called again and internas would pass 1. The
        // outer run then goes on and writes its file as usual.
        gerador.GerarArquivo(lista, 1, 0);
        escritorVazio("A03_")(gerador, lista);
    });
    executa();
    EXPECT_EQ(internas, 1);
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
}

// The program's own factory on an exercise no layout of annex 3 covers.
TEST(AnexoProgramaTest, AnExerciseOutsideTheLayoutsLogsTheModulesTextAndDeletesNothing) {
    // The fixture is tied to 2024, so this test builds its own 2026 installation.
    test::TempInstallation instalacao(2026);
    const QString banco = instalacao.addDatabase(2026);
    {
        Connection c(ParametrosConexao(banco));
        test::insertRow(c, QStringLiteral("CADCLI"),
                        {{QStringLiteral("MEXER"), QStringLiteral("2026")},
                         {QStringLiteral("EST"), QStringLiteral("PI")},
                         {QStringLiteral("EMPRESA"), 1}});
        // This row belongs to month 02, while the query below asks for 04. The annex therefore
        // looks missing and is requested, and the row shows afterwards whether the request deleted
        // anything.
        test::insertRow(c, QStringLiteral("ANEXO_RREO_03"),
                        {{QStringLiteral("MES"), QStringLiteral("02")},
                         {QStringLiteral("ANO"), QStringLiteral("2026")},
                         {QStringLiteral("CODIGO"), 1}});
    }
    ui::DialogRecorder dialogos;
    TDM dm;
    QTemporaryDir saida;
    CalculoAnexosPrograma anexos(nullptr);
    TDmGerarArquivos2024 g;
    g.Anexos = &anexos;
    // No run is started here, so the year, the bimester and the folder that a run would need are
    // set by hand. The first two form the 202602 in the log's name.
    g.vAno = QStringLiteral("2026");
    g.vBim = QStringLiteral("02");
    g.Escolhas.Local = saida.path();
    ListaArquivos lista;
    const LeiauteArquivo& arquivo = leiauteArquivo(QStringLiteral("A03_"));
    g.AbreArquivo(arquivo, lista);
    g.GravaCabecalho(arquivo);
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE MES = '04'"));
    fiscal::ParametrosPeriodo periodo;
    periodo.periodo = QStringLiteral("04");
    periodo.dataIni = QDate(2026, 1, 1);
    periodo.dataFim = QDate(2026, 4, 30);
    // False means that the annex still has no rows after the request; the file is nevertheless
    // given its trailer and closed.
    EXPECT_FALSE(g.AbreAnexo(consulta, QStringLiteral("ANEXO_RREO_03"),
                             {{fiscal::Relatorio::RREO, 3}, periodo}, QStringLiteral("1")));
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lista);

    const QString log =
        QString::fromLatin1(test::readBytes(saida.filePath(QStringLiteral("log_erro_A03_202602.dat"))));
    EXPECT_EQ(log, QStringLiteral(
                       "Registro:1 Sequência:2 Erro:2 Descrição do Erro: Tabela Vazia(Campo:ANEXO_RREO_03: "
                       "Layout do Anexo 3 do RREO não disponível para o exercício 2026.)\r\n"));
    dataset::Query restantes(DM->Conexao);
    restantes.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ANEXO_RREO_03"));
    restantes.open();
    // The one row inserted at the start is still there: the refusal comes before any clearing of
    // stored rows.
    EXPECT_EQ(restantes.fieldByName(u"N").asInteger(), 1);
    // Dialogs and log are searched together, because an error text from the database layer could
    // carry connection details into either. SYSDBA is the name of Firebird's administrator
    // account.
    const QString mensagens = dialogos.texts().join(u'\n') + log;
    EXPECT_FALSE(mensagens.contains(QStringLiteral("SYSDBA"), Qt::CaseInsensitive))
        << mensagens.toStdString();
    EXPECT_FALSE(mensagens.contains(QStringLiteral("password"), Qt::CaseInsensitive))
        << mensagens.toStdString();
}

// The program's own writers, in run order: the people file, the budget
// guidelines annexes from 36 down to 29, then annex 01. The entity's
// treasurer has no CPF, so the run ends reporting errors.
TEST_F(ExecucaoTest, TheBuiltInWritersWriteTheirFilesInRunOrder) {
    // No stub is registered for these options, so the generator's own writers run. The order
    // inside the set does not matter.
    g.Escolhas.Arquivos.insert(
        {OpcaoArquivo::Pessoas, OpcaoArquivo::Anexo01Despesa, OpcaoArquivo::Anexo01Receita});
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo29, OpcaoArquivo::Anexo30, OpcaoArquivo::Anexo31,
                                OpcaoArquivo::Anexo32, OpcaoArquivo::Anexo33, OpcaoArquivo::Anexo35,
                                OpcaoArquivo::Anexo36});
    g.GerarArquivo(m_lista, 5, 11);

    // The ANEXO names carry no period, unlike those of the people file and annex 01. Annex 34 is
    // not ticked, hence the step from 35 to 33.
    const QStringList ordem{"PES_202406.txt", "ANEXO36.txt",   "ANEXO35.txt", "ANEXO33.txt",
                            "ANEXO32.txt",    "ANEXO31.txt",   "ANEXO30.txt", "ANEXO29.txt",
                            "A1D_202406.txt", "A1R_202406.txt"};
    EXPECT_EQ(linhasLista(), ordem);
    // Three options from the first set and seven from the second.
    EXPECT_EQ(m_maximo, 10);
    EXPECT_EQ(m_lista.linha(0).status, StatusArquivo::ComErros);
    for (int i = 1; i < m_lista.quantidade(); ++i)
        EXPECT_EQ(m_lista.linha(i).status, StatusArquivo::Sucesso) << i;
    EXPECT_EQ(m_dialogs.texts(), QStringList{kComErro});
    EXPECT_EQ(arquivos().size(), ordem.size() + 1); // and the people file's log
}

// Annex 39 is filled by another program: without its rows the run stops
// after the notice, with no closing message; the files written before it
// stay, its own header-only file is discarded.
TEST_F(ExecucaoTest, AnEmptyAnnexThirtyNineStopsTheRunAfterItsNotice) {
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo29, OpcaoArquivo::Anexo39});
    EXPECT_THROW(g.GerarArquivo(m_lista, 1, 3), OperacaoAbortada);

    EXPECT_EQ(m_dialogs.texts(),
              QStringList{QStringLiteral("Por favor! Gere antes o ANEXO 13 do RREO no módulo DA101!")});
    EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Atenção")});
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("ANEXO29.txt")});
    // The list keeps a row for the annex 39 file although the file itself is gone, and its status
    // tells that it was not finished.
    EXPECT_EQ(linhasLista(), (QStringList{QStringLiteral("ANEXO29.txt"), QStringLiteral("A39_202402.txt")}));
    EXPECT_EQ(m_lista.linha(0).status, StatusArquivo::Sucesso);
    EXPECT_EQ(m_lista.linha(1).status, StatusArquivo::ProblemaDados);
}

// A run that stops at annex 39 on data without its rows leaves in a folder
// of an earlier run's set exactly what it leaves in an empty folder: the
// earlier annex 39 file and its log are not left beside this run's files
// for a clerk to send.
TEST_F(ExecucaoTest, ARunIntoAFolderOfAnEarlierSetLeavesWhatItLeavesInAnEmptyFolder) {
    // A fixed clock keeps the byte comparison of the two runs from depending on when each one ran.
    g.Relogio = [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 0)); };
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo29, OpcaoArquivo::Anexo39});
    const auto conteudo = [](const QString& pasta) {
        std::map<QString, QByteArray> arquivos;
        // Hidden files are included, so a temporary file left behind would count as a difference.
        for (const QString& nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
            arquivos[nome] = test::readBytes(QDir(pasta).filePath(nome));
        return arquivos;
    };
    EXPECT_THROW(g.GerarArquivo(m_lista, 1, 3), OperacaoAbortada);
    const std::map<QString, QByteArray> vazia = conteudo(m_saida.path());
    // Just ANEXO29.txt is expected. Checking it here keeps the comparison below from passing on
    // two empty folders.
    ASSERT_EQ(vazia.size(), 1u);

    QTemporaryDir usada;
    // The annex 29 pair matters as well: its file must be replaced, and its old log must go even
    // though this run logs no error for it.
    for (const char* nome :
         {"ANEXO29.txt", "log_erro_ANEXO29.dat", "A39_202402.txt", "log_erro_A39_202402.dat"})
        escreveArquivo(usada.filePath(QString::fromLatin1(nome)), "da execução anterior\r\n");
    g.Escolhas.Local = usada.path();
    EXPECT_THROW(g.GerarArquivo(m_lista, 1, 3), OperacaoAbortada);

    EXPECT_EQ(conteudo(usada.path()), vazia);
    // Two rows and not four: the second run emptied the list before filling it.
    ASSERT_EQ(m_lista.quantidade(), 2);
    EXPECT_EQ(m_lista.linha(1).status, StatusArquivo::ProblemaDados);
}

// A run killed between the two renames of the annex 14 pair left this
// run's main document beside the earlier complementary one: the next run
// puts the earlier pair back as it starts, and no hidden file is left.
TEST_F(ExecucaoTest, TheNextRunUndoesAnAnnexFourteenPairLeftHalfReplaced) {
    const QString principal = m_saida.filePath(QStringLiteral("123_032024_Anexo14.xml"));
    const QString complementar =
        m_saida.filePath(QStringLiteral("123_032024_Anexo14DadosComplementares.xml"));
    escreveArquivo(principal, "principal anterior");
    escreveArquivo(complementar, "complementar anterior");
    // The interruption takes place in a child process, because SIGKILL runs no destructor or
    // handler and so leaves on disk exactly what was there at that moment.
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // The hook is set in the child alone, so the later run in the parent is not interrupted.
        // It fires after the first of the two renames.
        os::onCommitStepForTesting([](const char* passo) {
            if (QByteArrayView(passo) == "renamed 1")
                ::kill(::getpid(), SIGKILL);
        });
        // The order given to commitAll decides which file is renamed first: here the main
        // document, so the complementary one is still the earlier one when the child dies.
        os::WholeFile a(principal), b(complementar);
        // If the hook did not fire, the child would leave through _exit, without returning into
        // the test runner, and the signal check in the parent would fail.
        if (a.open() && a.write("principal novo") && b.open() && b.write("complementar novo"))
            os::WholeFile::commitAll({&a, &b});
        ::_exit(1);
    }
    int situacao = 0;
    ASSERT_EQ(::waitpid(filho, &situacao, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(situacao));
    // Confirms the half-replaced state; without it the checks below could pass on a pair that was
    // never touched.
    ASSERT_EQ(test::readBytes(principal), "principal novo");

    // The run has PES_ ticked and not annex 14, so the repair does not depend on that annex being
    // chosen.
    executa();

    EXPECT_EQ(test::readBytes(principal), "principal anterior");
    EXPECT_EQ(test::readBytes(complementar), "complementar anterior");
    // The pattern matches names that begin with a dot, the form in which working copies would be
    // left.
    EXPECT_EQ(QDir(m_saida.path()).entryList(QStringList{QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
              QStringList{});
}

// The three RGF files by period describe one period: in bimester 06 one
// answer per run serves them, and the next run asks again.
TEST_F(ExecucaoTest, TheHalfYearQuestionIsAskedOncePerRunForTheRgfFilesByPeriod) {
    const QString pergunta = QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?");
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo16, OpcaoArquivo::Anexo17, OpcaoArquivo::Anexo18});
    g.Anexos = &m_calculo;
    // December closes both a half-year and a four-month period. Yes makes it half-year 2 ("S",
    // "2"), and No makes it four-month period 3 ("N", "3").
    for (const auto& [resposta, semestral, quadrimestre] :
         {std::tuple{ui::ModalResult::Yes, "S", "2"}, std::tuple{ui::ModalResult::No, "N", "3"}}) {
        m_dialogs.clear();
        // Without clearing, the second round would count six requests instead of three.
        m_calculo.pedidos.clear();
        m_dialogs.answer(resposta);

        g.GerarArquivo(m_lista, 5, 11);

        EXPECT_EQ(m_dialogs.texts().count(pergunta), 1);
        // One request per annex, and all three must carry the same answer. The recorder stores no
        // rows, yet the files are still written.
        ASSERT_EQ(m_calculo.pedidos.size(), 3u);
        for (const fiscal::PedidoAnexo& pedido : m_calculo.pedidos) {
            EXPECT_EQ(pedido.parametros.semestral, QString::fromLatin1(semestral));
            EXPECT_EQ(pedido.parametros.periodo, QString::fromLatin1(quadrimestre));
        }
        // The ending leaves out the error logs, whose names end in .dat.
        EXPECT_EQ(arquivos().filter(QStringLiteral("202406.txt")).size(), 3);
    }
}

// A fleet workbook that cannot be saved (its name is taken by a folder)
// shows its error, keeps what stands under that name and lets the later
// files be written; the run ends reporting errors.
TEST_F(ExecucaoTest, AFleetWorkbookThatCannotBeSavedLetsTheRunGoOnAndEndInError) {
    const auto linha = [](const char* tabela, const std::vector<std::pair<QString, QVariant>>& valores) {
        test::insertRow(DM->Conexao, QString::fromLatin1(tabela), valores);
    };
    // One row per table, linked by their keys: the order's item points to cost centre 1, which
    // belongs to the vehicle AAA1111, and the requisition points to the order. This gives the
    // workbook something to hold, so the run gets as far as saving it.
    linha("DESFOR", {{QStringLiteral("CODIF"), 1}});
    linha("CADEST", {{QStringLiteral("CADPRO"), QStringLiteral("C1")},
                     {QStringLiteral("TIPOPRO"), QStringLiteral("C")}});
    linha("VEICULO", {{QStringLiteral("PLACA"), QStringLiteral("AAA1111")}, {QStringLiteral("INATIVO"), 0}});
    linha("CENTROCUSTO", {{QStringLiteral("ID_CENTROCUSTO"), 1},
                          {QStringLiteral("EMPRESA"), 1},
                          {QStringLiteral("PLACA"), QStringLiteral("AAA1111")}});
    linha("CADPED",
          {{QStringLiteral("ID_CADPED"), 1}, {QStringLiteral("EMPRESA"), 1}, {QStringLiteral("CODIF"), 1}});
    linha("ICADPED", {{QStringLiteral("ID_ICADPED"), 1},
                      {QStringLiteral("ID_CADPED"), 1},
                      {QStringLiteral("CADPRO"), QStringLiteral("C1")},
                      {QStringLiteral("CENTROCUSTO"), 1},
                      {QStringLiteral("PRCTOT"), 10.0}});
    linha("REQUI", {{QStringLiteral("ID_REQUI"), 1}, {QStringLiteral("ID_CADPED"), 1}});
    // The folder takes the workbook's name and is not empty, so it can neither be overwritten as a
    // file nor removed as an empty folder.
    ASSERT_TRUE(QDir(m_saida.path()).mkpath(QStringLiteral("VEICULOS_2024.XLSX/anterior")));

    g.Escolhas.Arquivos.insert({OpcaoArquivo::Frota, OpcaoArquivo::Anexo19});
    // This annex comes after the workbook in the run, so its file proves that the run went on.
    g.RegistraEscritor(OpcaoArquivo::Anexo19, escritorVazio("A19_"));
    executa();

    EXPECT_EQ(
        m_dialogs.texts(),
        (QStringList{
            QStringLiteral("Aconteceu um erro desconhecido durante a conversão da tabela para o Ms-Excel"),
            kComErro}));
    // The workbook has no row in the list; its failure shows in the dialog and in the closing
    // message.
    EXPECT_EQ(linhasLista(),
              (QStringList{QStringLiteral("PES_202402.txt"), QStringLiteral("A19_202402.txt")}));
    EXPECT_TRUE(QDir(m_saida.filePath(QStringLiteral("VEICULOS_2024.XLSX/anterior"))).exists());
    // Hidden files are listed too, so a temporary file left by the failed save would be noticed.
    EXPECT_EQ(QDir(m_saida.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("A19_202402.txt"), QStringLiteral("PES_202402.txt")}));
}

} // namespace
} // namespace zuvera::texto
