/*
 * Seeds a temporary 2024 database with budget rows, runs TdmXML_LOA on it and compares the XML
 * document, the error log and the progress events with what is expected. The fixture's constructor
 * stores the entity; a test then adds revenue, allowances and registers as it needs them and asks
 * gerador() for a generator wired to the fixture's output folder, log and event list. Rows have to
 * be in place before GERA_LOA_XML runs, and the checks read the folder, m_eventos and m_log
 * afterwards. The last test leaves the budget aside and asks the driver registry for the generator
 * in several exercises.
 */
#include "data/global_data.h"
#include "submission/xml/loa/gerador_loa.h"
#include "submission/xml/loa/registro_loa.h"
#include "submission/xml/log_erro_xml.h"
#include "submission/xml/registro_geradores.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/xml_schema.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zuvera::xml {
namespace {

using test::insertRow;

QString esperado(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/loa/expected/") + nome);
}

QString esquema() {
    return test::testFile(QStringLiteral("submission/xml/data/loa.xsd"));
}

class GeradorLoaTest : public ::testing::Test {
protected:
    GeradorLoaTest() {
        // The year's database is added before TDM is built, and conexao() goes through m_dm, so no
        // row can be inserted any earlier than this.
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        insertRow(conexao(), QStringLiteral("CADCLI"),
                  {{QStringLiteral("EMPRESA"), 1}, {QStringLiteral("MEXER"), QStringLiteral("2024")}});
        // This is the row that WithoutTheEntityRowNoDocumentIsLeft deletes again; every other test
        // that generates a document relies on it.
        insertRow(conexao(), QStringLiteral("TABEMPRESA"),
                  {{QStringLiteral("EMPRESA"), 1},
                   {QStringLiteral("NOME"), QStringLiteral("Prefeitura")},
                   {QStringLiteral("CODAUDESP"), QStringLiteral("123")},
                   {QStringLiteral("CPF_AUTORID"), QStringLiteral("123.456.789-09")}});
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }
    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    // The 2024 revenue estimates: codes 11 (two accounts), 12, 17 (under
    // two names), 95 (the basic-education deduction), 21, and 18 and 72,
    // which annex 01 has no place for; 2023's estimates are not this
    // exercise's. The revenue budget by code, two of them sharing their
    // first ten digits.
    void receitas() {
        // Code 11 adds up to 600.25 + 400.25 = 1000.50, while its accounts rounded one by one
        // would give only 1000. Code 17 adds up to 10.51 + 2.00 = 12.51 although its two rows
        // spell the name differently, so grouping by name would split it. The last row repeats
        // ficha 1 with a 2023 start: a sum that ignored the dates would turn 1000.50 into 8777.50.
        const struct {
            int ficha;
            QDate inicio;
            double orcada;
            const char* n2;
            const char* nome2;
        } contas[] = {
            {1, {2024, 1, 1}, 600.25, "11", "Impostos, Taxas e Contribuições de Melhoria"},
            {2, {2024, 1, 1}, 400.25, "11", "Impostos, Taxas e Contribuições de Melhoria"},
            {3, {2024, 1, 1}, 11.50, "12", "Contribuições"},
            {4, {2024, 1, 1}, 10.51, "17", "Transferências Correntes"},
            {5, {2024, 1, 1}, 2.00, "17", "Transf. Correntes"},
            {6, {2024, 1, 1}, -1500.40, "95", "Dedução para o FUNDEB"},
            {7, {2024, 1, 1}, 3000.00, "21", "Operações de Crédito"},
            {8, {2024, 1, 1}, 999.00, "18", "Outras"},
            {9, {2024, 1, 1}, 50.00, "72", "Intraorçamentárias"},
            {1, {2023, 1, 1}, 7777.00, "11", "Impostos, Taxas e Contribuições de Melhoria"},
        };
        // Each estimate runs to 31 December of the year it starts in, so the 2023 row ends before
        // 2024 begins. The names are narrow literals with accents, hence fromUtf8.
        for (const auto& c : contas)
            insertRow(conexao(), QStringLiteral("TESTE_RECEITA_NIVEL"),
                      {{QStringLiteral("FICHA"), c.ficha},
                       {QStringLiteral("DATA_INICIAL"), c.inicio},
                       {QStringLiteral("DATA_FINAL"), QDate(c.inicio.year(), 12, 31)},
                       {QStringLiteral("ORCADA_INICIAL"), c.orcada},
                       {QStringLiteral("N2"), QString::fromUtf8(c.n2)},
                       {QStringLiteral("NOME2"), QString::fromUtf8(c.nome2)}});

        // Without their dots the first two codes are 111250010001 and 111250010002. Both begin
        // with 1112500100, and together they are worth 100.25 + 200.25 = 300.50. The other two
        // have only eight digits, which covers codes shorter than ten, and the last amount is
        // negative.
        const struct {
            const char* codre;
            double totor;
        } orcadas[] = {
            {"1.1.1.2.50.0.1.00.01", 100.25},
            {"1.1.1.2.50.0.1.00.02", 200.25},
            {"1.7.1.8.01.2.1", 1234.50},
            {"9.5.1.7.51.0.1", -200.00},
        };
        for (const auto& o : orcadas)
            insertRow(
                conexao(), QStringLiteral("RECORC"),
                {{QStringLiteral("CODRE"), QString::fromUtf8(o.codre)}, {QStringLiteral("TOTOR"), o.totor}});
    }

    // The expense budget: allowances of two registered bodies, one of them
    // in an unregistered unit, and of an unregistered body; a programme, an
    // action and a resource without register rows; an action without type.
    void despesas() {
        // The first two rows differ in action and category but share everything down to the
        // programme: 250.50 + 251.50 = 502.00, where rounding each half up first would give 503.
        // Six codes used here have no register row: body 1/03, its unit 001, unit 004 of body
        // 1/02, programme 0003, action 2003 and resource 300/001. A row added with another
        // unregistered code can change the expected log and its count.
        const struct {
            const char *poder, *orgao, *unidade, *funcao, *subfuncao, *programa, *projativ, *vingrupo,
                *vincodigo, *catec, *grupo;
            double dotac;
        } dotacoes[] = {
            {"1", "02", "003", "04", "122", "0001", "1001", "100", "001", "3.1.90.11", "1", 250.50},
            {"1", "02", "003", "04", "122", "0001", "2001", "100", "001", "3.3.90.39", "3", 251.50},
            {"1", "02", "003", "04", "123", "0001", "2001", "200", "005", "3.3.90.39", "3", 1000.00},
            {"1", "02", "004", "10", "301", "0002", "2002", "300", "001", "3.1.90.11", "1", 10.50},
            {"2", "01", "001", "01", "031", "0003", "2003", "100", "002", "4.4.90.52", "4", 11.50},
            {"2", "01", "001", "12", "361", "0004", "1004", "100", "001", "4.4.90.52", "4", 0.40},
            {"2", "01", "001", "12", "361", "0004", "2004", "100", "001", "3.1.91.13", "7", 77.00},
            {"1", "03", "001", "99", "999", "9999", "9999", "100", "001", "9.9.99.99", "9", 5000.00},
        };
        // The codes go in as text, which keeps leading zeros such as those of 02 and 0001; only
        // DOTAC is a number.
        for (const auto& d : dotacoes)
            insertRow(conexao(), QStringLiteral("DESORC"),
                      {{QStringLiteral("PODER"), QString::fromUtf8(d.poder)},
                       {QStringLiteral("ORGAO"), QString::fromUtf8(d.orgao)},
                       {QStringLiteral("UNIDADE"), QString::fromUtf8(d.unidade)},
                       {QStringLiteral("FUNCAO"), QString::fromUtf8(d.funcao)},
                       {QStringLiteral("SUBFUNCAO"), QString::fromUtf8(d.subfuncao)},
                       {QStringLiteral("PROGRAMA"), QString::fromUtf8(d.programa)},
                       {QStringLiteral("PROJATIV"), QString::fromUtf8(d.projativ)},
                       {QStringLiteral("VINGRUPO"), QString::fromUtf8(d.vingrupo)},
                       {QStringLiteral("VINCODIGO"), QString::fromUtf8(d.vincodigo)},
                       {QStringLiteral("CATEC"), QString::fromUtf8(d.catec)},
                       {QStringLiteral("GRUPO"), QString::fromUtf8(d.grupo)},
                       {QStringLiteral("DOTAC"), d.dotac}});
        // The registers come along with the allowances, so a test that calls despesas() must not
        // call cadastros() as well, or every register row would be inserted twice.
        cadastros();
    }

    // The registers of the expense classification.
    void cadastros() {
        // Bodies are identified by PODER and ORGAO together. Body 1/03, which has an allowance of
        // 5000.00, is left out on purpose of the rows below.
        insertRow(conexao(), QStringLiteral("TABORGAO"),
                  {{QStringLiteral("PODER"), QStringLiteral("1")},
                   {QStringLiteral("ORGAO"), QStringLiteral("02")},
                   {QStringLiteral("NOME"), QStringLiteral("Secretaria de Administração")}});
        insertRow(conexao(), QStringLiteral("TABORGAO"),
                  {{QStringLiteral("PODER"), QStringLiteral("2")},
                   {QStringLiteral("ORGAO"), QStringLiteral("01")},
                   {QStringLiteral("NOME"), QStringLiteral("Câmara Municipal")}});
        // CODLO joins the power padded to two digits, the body and the unit: 1, 02 and 003 give
        // 0102003. It has to agree with the three separate columns of the same row.
        insertRow(conexao(), QStringLiteral("TABUNIDADE"),
                  {{QStringLiteral("CODLO"), QStringLiteral("0102003")},
                   {QStringLiteral("PODER"), QStringLiteral("1")},
                   {QStringLiteral("ORGAO"), QStringLiteral("02")},
                   {QStringLiteral("UNIDADE"), QStringLiteral("003")},
                   {QStringLiteral("NOME"), QStringLiteral("Departamento de Pessoal")}});
        // The ampersand in this name has to be escaped in the XML, and the commas and the accent
        // have to come through unchanged.
        insertRow(conexao(), QStringLiteral("TABUNIDADE"),
                  {{QStringLiteral("CODLO"), QStringLiteral("0201001")},
                   {QStringLiteral("PODER"), QStringLiteral("2")},
                   {QStringLiteral("ORGAO"), QStringLiteral("01")},
                   {QStringLiteral("UNIDADE"), QStringLiteral("001")},
                   {QStringLiteral("NOME"), QStringLiteral("Gabinete & Plenário, sala 2,5")}});

        // Programme 0003 is missing here although an allowance uses it, which makes it one of the
        // unregistered codes.
        const struct {
            const char* programa;
            const char* nome;
        } programas[] = {{"0001", "Gestão Administrativa"},
                         {"0002", "Atenção Básica"},
                         {"0004", "Ensino Fundamental"},
                         {"9999", "Reserva de Contingência"}};
        for (const auto& p : programas)
            insertRow(conexao(), QStringLiteral("TABPROGRAMA"),
                      {{QStringLiteral("PROGRAMA"), QString::fromUtf8(p.programa)},
                       {QStringLiteral("NOME"), QString::fromUtf8(p.nome)}});

        // TIPO is a QVariant so that action 2002 can have a row with a null type, a different case
        // from 2003, which has no row at all. Action 2004 has type 3 while 2001 has type 2, so the
        // type cannot be told from the first digit of the code.
        const struct {
            const char* projativ;
            QVariant tipo;
            const char* nome;
        } acoes[] = {{"1001", 1, "Reforma do Paço"},     {"2001", 2, "Manutenção da Secretaria"},
                     {"2002", {}, "Atendimento Básico"}, {"1004", 1, "Construção de Escola"},
                     {"2004", 3, "Transporte Escolar"},  {"9999", 2, "Reserva de Contingência"}};
        for (const auto& a : acoes)
            insertRow(conexao(), QStringLiteral("TABPROJATIV"),
                      {{QStringLiteral("PROJATIV"), QString::fromUtf8(a.projativ)},
                       {QStringLiteral("TIPO"), a.tipo},
                       {QStringLiteral("NOME"), QString::fromUtf8(a.nome)}});

        // A resource is found by group and code together. Code 001 is registered under group 100
        // but not under 300, so a lookup by code alone would wrongly find the resource of the
        // 300/001 allowance. Resource 100/002 has a row with a null type.
        const struct {
            const char* grupo;
            const char* codigo;
            QVariant tipo;
        } recursos[] = {
            {"100", "001", QStringLiteral("R")}, {"100", "002", {}}, {"200", "005", QStringLiteral("V")}};
        for (const auto& r : recursos)
            insertRow(conexao(), QStringLiteral("VINCODIGO"),
                      {{QStringLiteral("VINGRUPO"), QString::fromUtf8(r.grupo)},
                       {QStringLiteral("VINCODIGO"), QString::fromUtf8(r.codigo)},
                       {QStringLiteral("TIPO"), r.tipo}});
    }

    // Builds a generator whose callbacks write into the fixture. They capture this, so the
    // generator must not outlive the test that asked for it. Events from several generators in one
    // test would pile up in the same m_eventos.
    std::unique_ptr<TdmXML_LOA> gerador() {
        auto g = std::make_unique<TdmXML_LOA>(*m_dm);
        // The flag tells the two uses of the callback apart: when set, the call counts as one step
        // and the number is ignored; otherwise the number is recorded as the total.
        g->OnBar1 = [this](QObject*, bool inc, int total) {
            m_eventos << (inc ? QStringLiteral("passo") : QStringLiteral("total %1").arg(total));
        };
        // Recorded although no expected list holds this text, so a single call of OnBar2 makes the
        // comparison of events fail.
        g->OnBar2 = [this](QObject*, bool, int) { m_eventos << QStringLiteral("barra geral"); };
        g->OnErro = m_log.handler();
        g->OnAtualiza = [this](QObject*, bool) { m_eventos << QStringLiteral("atualiza"); };
        g->_Exercicio = QStringLiteral("2024");
        // The folder is handed over with its final separator, unlike the path m_log receives.
        g->_Local = m_saida.path() + u'/';
        // A fixed date keeps the document the same from day to day; with the real date the
        // comparison with the stored files would fail.
        g->Hoje = [] { return QDate(2024, 3, 5); };
        return g;
    }

    // Puts a file in the output folder before the run, to stand for what an earlier run left. The
    // file is closed when f goes out of scope, so the bytes are on disk once this returns.
    void escreve(const QString& nome, const QByteArray& bytes) {
        QFile f(saida(nome));
        // A failed assertion here leaves only this helper; the calling test carries on, marked as
        // failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Sorted by name so that the tests can compare the whole list; any extra file left in the
    // folder shows up as a difference.
    QStringList arquivos() const { return QDir(m_saida.path()).entryList(QDir::Files, QDir::Name); }

    // The order of these members matters. m_log is initialised from m_saida.path(), so the folder
    // must be declared first, and m_dm is destroyed before the installation whose database it
    // uses.
    test::TempInstallation m_installation{2024};
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TLogErroXml m_log{m_saida.path()};
    QStringList m_eventos;
};

// One step per annex: 01, 02, 06, 07, 08 and 09.
const QStringList kEventosDaExecucao{
    QStringLiteral("atualiza"), QStringLiteral("total 0"), QStringLiteral("passo"), QStringLiteral("passo"),
    QStringLiteral("passo"),    QStringLiteral("passo"),   QStringLiteral("passo"), QStringLiteral("passo")};

TEST_F(GeradorLoaTest, TheBudgetOfTheExerciseIsWrittenAnnexByAnnex) {
    receitas();
    despesas();
    // An older document is already in the folder. The comparison below covers the whole file, so
    // nothing of it may remain.
    escreve(QStringLiteral("LOA.XML"), "antigo");
    escreve(QStringLiteral("log_erro_LOA.dat"), "de outra execução\r\n");

    // The result is the bare file name, without the folder.
    EXPECT_EQ(gerador()->GERA_LOA_XML(), QStringLiteral("LOA.XML"));

    EXPECT_TRUE(
        test::sameFileContents(saida(QStringLiteral("LOA.XML")), esperado(QStringLiteral("LOA.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("LOA.XML")), esquema()));
    EXPECT_EQ(m_eventos, kEventosDaExecucao);
    // Every allowance is in the document; those whose register rows are
    // missing are logged once per code.
    EXPECT_EQ(arquivos(), (QStringList{QStringLiteral("LOA.XML"), QStringLiteral("log_erro_LOA.dat")}));
    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("log_erro_LOA.dat")),
                                       esperado(QStringLiteral("log_erro_LOA.dat"))));
    // One error for each of the six codes without a register row. The null types of action 2002
    // and resource 100/002 add none.
    EXPECT_EQ(m_log.ERROS, 6);
}

// The document is still written when the subfunction is null, with no error logged, and only the
// schema check tells that it is not acceptable.
TEST_F(GeradorLoaTest, AnAllowanceWithoutSubfunctionStaysUnderItsFunction) {
    // Only the registers are loaded, so the single allowance below is the whole budget.
    cadastros();
    // SUBFUNCAO is left out of the row and stays null. The body, unit, programme, action and
    // resource are all registered, so nothing else can raise the error count.
    insertRow(conexao(), QStringLiteral("DESORC"),
              {{QStringLiteral("PODER"), QStringLiteral("1")},
               {QStringLiteral("ORGAO"), QStringLiteral("02")},
               {QStringLiteral("UNIDADE"), QStringLiteral("003")},
               {QStringLiteral("FUNCAO"), QStringLiteral("04")},
               {QStringLiteral("PROGRAMA"), QStringLiteral("0001")},
               {QStringLiteral("PROJATIV"), QStringLiteral("1001")},
               {QStringLiteral("VINGRUPO"), QStringLiteral("100")},
               {QStringLiteral("VINCODIGO"), QStringLiteral("001")},
               {QStringLiteral("CATEC"), QStringLiteral("3.1.90.11")},
               {QStringLiteral("GRUPO"), QStringLiteral("1")},
               {QStringLiteral("DOTAC"), 40.0}});

    EXPECT_EQ(gerador()->GERA_LOA_XML(), QStringLiteral("LOA.XML"));

    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("LOA.XML")),
                                       esperado(QStringLiteral("LOA_sem_subfuncao.XML"))));
    // The court refuses an empty subfunction code, and so does our schema.
    EXPECT_FALSE(test::validatesAgainstSchema(saida(QStringLiteral("LOA.XML")), esquema()));
    // With no error reported, no log file is created at all.
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("LOA.XML")});
    EXPECT_EQ(m_log.ERROS, 0);
}

// Only the constructor's rows exist here. An empty budget is not an error: the document is written
// and valid, and all six steps are still counted.
TEST_F(GeradorLoaTest, AnEmptyBudgetGivesTheHeaderAndAnnex01OfZeros) {
    EXPECT_EQ(gerador()->GERA_LOA_XML(), QStringLiteral("LOA.XML"));

    EXPECT_TRUE(
        test::sameFileContents(saida(QStringLiteral("LOA.XML")), esperado(QStringLiteral("LOA_vazio.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("LOA.XML")), esquema()));
    EXPECT_EQ(m_eventos, kEventosDaExecucao);
    EXPECT_EQ(m_log.ERROS, 0);
}

TEST_F(GeradorLoaTest, WithoutTheEntityRowNoDocumentIsLeft) {
    // Revenue is loaded so that there is something to write; the missing entity row is then the
    // only thing that stops the run.
    receitas();
    escreve(QStringLiteral("LOA.XML"), "antigo");
    data::TFDQuery apaga(conexao());
    apaga.setSql(QStringLiteral("DELETE FROM TABEMPRESA"));
    apaga.execSql();

    EXPECT_EQ(gerador()->GERA_LOA_XML(), QString());

    // The run ends after announcing the total and before the first step, so no annex was counted.
    EXPECT_EQ(m_eventos, (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0")}));
    // The older LOA.XML is gone too: a failed run must not leave a document that could be taken
    // for its own.
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("log_erro_LOA.dat")});
    EXPECT_EQ(m_log.ERROS, 1);
}

// The XML drivers reach the generator in every exercise.
TEST_F(GeradorLoaTest, TheDriversReachTheGenerator) {
    RegistroGeradoresTemporario registro;
    RegistraGeradorLOA();
    // The exercises lie before, on and after the fixture's 2024, the only year with a database
    // here, so the registration must not depend on the year.
    for (int exercicio : {2019, 2024, 2027}) {
        const FabricaGeradorXML fabrica = GeradorXMLDoExercicio(DocumentoEnvio::LOA, exercicio);
        // An assertion rather than an expectation, because the next statement calls the factory.
        ASSERT_TRUE(fabrica) << exercicio;
        // The factory's result is a temporary that lives until the end of this statement, long
        // enough for the cast; the pointer must not be kept.
        EXPECT_NE(dynamic_cast<TdmXML_LOA*>(fabrica(*m_dm).gerador.get()), nullptr) << exercicio;
    }
}

} // namespace
} // namespace zuvera::xml
