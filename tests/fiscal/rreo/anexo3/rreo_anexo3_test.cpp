/*
 * Runs the monthly revenue annex against two temporary databases, 2024 and 2023, and compares the
 * rows it stores with sums worked out by hand. The fixture fills both databases and commits them,
 * then each annex test builds a module, calls CALCULA_ANEXO3 and reads ANEXO_RREO_03 back through
 * the fixture's own connection. Expected lines are arrays of fourteen columns: detail lines are
 * written out and the totals derived from them. Messages and logged errors are captured in the
 * fixture, so the blocked and failed runs can be checked for what they report as well as for the
 * rows they leave alone. The last tests cover the printed report, the coat of arms and the choice
 * of signatories.
 */
#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;
using zuvera::test::insertRow;

namespace {

// MES1 .. MES12, TOTAL, DOT_ATUAL of one line.
using Valores = std::array<double, 14>;
// Indexes into Valores: the months take 0 to 11, so the total and the budget follow at 12 and 13.
constexpr int TOTAL = 12;
constexpr int DOT = 13;

// std::array has no arithmetic of its own. Adding all fourteen columns makes the total and the
// budget of a sum line follow the same formula as its months.
Valores operator+(const Valores& a, const Valores& b) {
    Valores r{};
    for (int i = 0; i < 14; ++i)
        r[i] = a[i] + b[i];
    return r;
}
Valores operator-(const Valores& a, const Valores& b) {
    Valores r{};
    for (int i = 0; i < 14; ++i)
        r[i] = a[i] - b[i];
    return r;
}

// A line from its months (MES column number -> amount) and budget; its total
// is the sum of the months.
Valores linha(std::map<int, double> meses, double dotacao = 0) {
    // Starts at zero, so months that are not named are expected to be 0. Keys must lie in 1 to 12,
    // since 13 would write into the TOTAL slot. For example {1, 700} and {6, 2000} fill indexes 0
    // and 5 and give a total of 2700.
    Valores v{};
    for (const auto& [mes, valor] : meses) {
        v[mes - 1] = valor;
        v[TOTAL] += valor;
    }
    v[DOT] = dotacao;
    return v;
}

// A small municipality: a dozen revenue accounts over 2023 and 2024, with a
// deduction, the FUNDEB formation deduction and a pension entity.
namespace conta {
// These numbers are the FICHA keys that tie a collection, a budget change or a deduction to its
// account in RECDIS.
constexpr int iptu = 1, iss = 2, fpm = 3, contribPrevidencia = 4, contribOutra = 5, fundeb = 6,
              deducaoIptu = 7, rendimentos = 8, iptuExtra = 9;
}

// Collections (2024 unless named 23).
const double iptuJan = 10000.00, iptuJun = 1500.55, deducaoIptuJun = -100.10, iptuJul = 333.33;
// May 2023 lies before the twelve months that end in June 2024, so 999.00 must be absent from the
// June run and appears only when 2023 itself is computed.
const double iptuMai23 = 999.00, iptuJul23 = 700.00, iptuDez23 = 2000.00;
const double issFev = 300.33;
const double fpmMar = 50000.00, fpmAgo23 = 45000.00;
const double previdenciaAbr = 800.00, contribAbr = 200.00;
const double fundebJun = -3000.00;
const double rendimentosJan = 123.45;
const double extraJun = 5555.00;
// Budget.
const double totorIptu = 120000, alteracaoMar = 10000, alteracaoSet = 5000, deducaoOrcada = -2000;
const double totorIss = 60000, totorFpm = 500000, totorPrevidencia = 9600, totorContrib = 2400,
             totorFundeb = -36000, totorRendimentos = 1500;

ConnectionParams embedded(const QString& path) {
    return zuvera::test::embeddedParams(path);
}

// Holds the two databases, the connections used to fill and read them, and the recorders for
// dialogs, errors and printed reports. The members depend on their order: the path and both
// connections are initialised from db, which must therefore be declared first and is destroyed
// after them.
class Anexo3Test : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db{QStringLiteral("MUVO2024.FDB")};
    QString anteriorPath = db.addDatabase(QStringLiteral("MUVO2023.FDB"));
    Connection atual{embedded(db.path())};
    Connection anterior{embedded(anteriorPath)};
    zuvera::ui::DialogRecorder dialogs;
    // Filled by the error callback that modulo() installs.
    QStringList errosRegistrados;
    // Copied into the context when modulo() is called, so a test that needs a picture folder must
    // set it before building the module.
    QString pastaFotos;

    void SetUp() override {
        atual.startTransaction();
        anterior.startTransaction();
        cliente(atual, QStringLiteral("2024"));
        cliente(anterior, QStringLiteral("2023"));
        // Both exercises get the same accounts and original budgets. Differences between them come
        // only from the collections, budget changes and budgeted deduction added below.
        for (Connection* c : {&atual, &anterior}) {
            insertRow(*c, "TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}});
            insertRow(*c, "TABEMPRESA", {{"EMPRESA", 8}, {"NOME", "INSTITUTO DE PREVIDÊNCIA"}, {"TIPO", 8}});
            conta_(*c, conta::iptu, "1112.50.0.1", totorIptu);
            conta_(*c, conta::iss, "1114.51.1.1", totorIss);
            conta_(*c, conta::fpm, "1711.51.1.1", totorFpm);
            // Company 8, of type 8, is what separates this account from the next one, which has
            // the same code.
            conta_(*c, conta::contribPrevidencia, "1215.01.1.1", totorPrevidencia, 8);
            conta_(*c, conta::contribOutra, "1215.01.1.1", totorContrib);
            conta_(*c, conta::fundeb, "9511.00.0.1", totorFundeb);
            // Its own budget is zero; the budgeted deduction of -2000 comes from RECORC_DEDUCOES
            // instead.
            conta_(*c, conta::deducaoIptu, "9112.50.0.1", 0);
            conta_(*c, conta::rendimentos, "1321.01.0.1", totorRendimentos);
            conta_(*c, conta::iptuExtra, "1112.50.0.1", 50000, 1, "S");
        }
        arrecada(atual, conta::iptu, {2024, 1, 15}, iptuJan);
        // The last day of June and, two entries below, the first day of July test both sides of
        // the period's end: the June run must take 1500.55 and leave out 333.33.
        arrecada(atual, conta::iptu, {2024, 6, 30}, iptuJun);
        // The last argument links the deduction to the account it reduces. The amount is already
        // negative, so June nets 1500.55 - 100.10 = 1400.45.
        arrecada(atual, conta::deducaoIptu, {2024, 6, 10}, deducaoIptuJun, conta::iptu);
        arrecada(atual, conta::iptu, {2024, 7, 1}, iptuJul);
        arrecada(atual, conta::iss, {2024, 2, 29}, issFev);
        arrecada(atual, conta::fpm, {2024, 3, 10}, fpmMar);
        arrecada(atual, conta::contribPrevidencia, {2024, 4, 5}, previdenciaAbr);
        arrecada(atual, conta::contribOutra, {2024, 4, 5}, contribAbr);
        arrecada(atual, conta::fundeb, {2024, 6, 10}, fundebJun);
        arrecada(atual, conta::rendimentos, {2024, 1, 31}, rendimentosJan);
        arrecada(atual, conta::iptuExtra, {2024, 6, 1}, extraJun);
        insertRow(atual, "RECALP",
                  {{"FICHA", conta::iptu}, {"DTLAN", QDate(2024, 3, 1)}, {"VALOR", alteracaoMar}});
        insertRow(atual, "RECALP",
                  {{"FICHA", conta::iptu}, {"DTLAN", QDate(2024, 9, 1)}, {"VALOR", alteracaoSet}});
        insertRow(atual, "RECORC_DEDUCOES",
                  {{"FICHA", conta::iptu},
                   {"CODRE", "1112.50.0.1"},
                   {"CODRE_REF", "9112.50.0.1"},
                   {"VALOR", deducaoOrcada}});

        arrecada(anterior, conta::iptu, {2023, 5, 20}, iptuMai23);
        arrecada(anterior, conta::iptu, {2023, 7, 20}, iptuJul23);
        arrecada(anterior, conta::iptu, {2023, 12, 20}, iptuDez23);
        arrecada(anterior, conta::fpm, {2023, 8, 10}, fpmAgo23);
        // The module is given connection parameters rather than these connections, and a Firebird
        // transaction does not see the uncommitted rows of another one. Both commits must come
        // before a run.
        atual.commit();
        anterior.commit();
    }

    // MEXER holds the exercise that the annex is computed for; changing it is enough to move a run
    // to another year.
    static void cliente(Connection& c, const QString& exercicio) {
        insertRow(
            c, "CADCLI",
            {{"EMPRESA", 1}, {"CLNT1", "MUNICÍPIO DE VALE VERDE"}, {"MEXER", exercicio}, {"EST", "SC"}});
        insertRow(c, "PARAMSTN", {{"DIG_EX_ANT", "N"}, {"BRASAO_STN", "N"}});
    }
    static void conta_(Connection& c, int ficha, const char* codre, double totor, int empresa = 1,
                       const char* extra = "N") {
        insertRow(
            c, "RECDIS",
            {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", extra}, {"TOTOR", totor}, {"EMPRESA", empresa}});
    }
    // One counter numbers the entries of both databases, so NLANC never repeats within either. A
    // deduz of 0 is stored as NULL, meaning that the entry is not linked to another account.
    void arrecada(Connection& c, int ficha, QDate dia, double valor, int deduz = 0) {
        insertRow(c, "RECEIT",
                  {{"NLANC", ++m_lancamento},
                   {"FICHA", ficha},
                   {"DTLAN", dia},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz ? QVariant(deduz) : QVariant()}});
    }

    // Builds a new module for one period. With comAnterior false the previous exercise points to a
    // file name that was never created, which stands for a missing database. The flag notas turns
    // on the explanatory note and the errata together. The error callback captures the fixture, so
    // the module must not outlive it.
    std::unique_ptr<TDM_RREO_ANEXO3> modulo(const QString& mes, bool comAnterior = true, bool notas = false) {
        AnnexContext contexto;
        contexto.relatorios = &relatorios;
        contexto.pastaFotos = pastaFotos;
        contexto.registraErro = [this](const QString& e) { errosRegistrados.append(e); };
        const ConnectionParams ant =
            embedded(comAnterior ? anteriorPath : db.folder() + "/MUVO2023_NAO_EXISTE.FDB");
        return std::make_unique<TDM_RREO_ANEXO3>(
            embedded(db.path()), ant,
            ParametrosPeriodo{
                .layoutStn = "S", .periodo = mes, .divisor = 1, .notaExp = notas, .errata = notas},
            contexto);
    }

    // Stored rows of a period by line code.
    std::map<int, Valores> armazenado(const QString& mes, const QString& ano) {
        // Reads from the current database for either year, because a reference-year run also
        // stores its rows there. The type filter leaves out the transfer rows that share the
        // table.
        zuvera::dataset::Query q(atual);
        q.setSql("SELECT * FROM ANEXO_RREO_03 WHERE MES = :MES AND ANO = :ANO AND TIPO_RELATORIO = 'RECEITA' "
                 "ORDER BY CODIGO");
        q.paramByName(u"MES").setText(mes);
        q.paramByName(u"ANO").setText(ano);
        q.open();
        std::map<int, Valores> rows;
        for (q.first(); !q.eof(); q.next()) {
            Valores v{};
            for (int i = 0; i < 12; ++i)
                v[i] = q.fieldByName(QStringLiteral("MES%1").arg(i + 1)).asFloat();
            v[TOTAL] = q.fieldByName(u"TOTAL").asFloat();
            v[DOT] = q.fieldByName(u"DOT_ATUAL").asFloat();
            // The map keeps one entry per code and would silently overwrite a repeated line, so
            // the duplicate is checked before the assignment.
            EXPECT_EQ(rows.count(q.fieldByName(u"CODIGO").asInteger()), 0u) << "a line stored twice";
            rows[q.fieldByName(u"CODIGO").asInteger()] = v;
        }
        return rows;
    }

    // Compares every stored line with the expected ones; lines not named are 0.
    void confere(const std::map<int, Valores>& stored, std::map<int, Valores> expected) {
        // Walks the stored rows, so an expected line that was not stored is never visited; the
        // June test therefore checks the row count too. Since expected is a copy, indexing it here
        // cannot alter the caller's map.
        for (const auto& [codigo, valores] : stored) {
            if (codigo == 0)
                continue; // the month labels
            const Valores e = expected.count(codigo) ? expected[codigo] : Valores{};
            for (int i = 0; i < 14; ++i)
                EXPECT_NEAR(valores[i], e[i], 0.001) << "line " << codigo << " column " << i + 1;
        }
    }

    // The totals of the 2024 layout over the detail lines, as its formulas read.
    static void totais(std::map<int, Valores>& e) {
        e[2] = e[3] + e[4] + e[5] + e[6] + e[7];
        e[9] = e[10] + e[11];
        e[15] = e[16] + e[17] + e[18] + e[19] + e[21] + e[22] + e[23];
        e[1] = e[2] + e[8] + e[9] + e[12] + e[13] + e[14] + e[15] + e[24];
        e[25] = e[26] + e[27] + e[28] + e[34];
        e[29] = e[1] - e[25];
        e[31] = e[29] - e[30];
        e[33] = e[31] - e[32] - e[35] - e[36];
    }

    zuvera::report::RecordingReportService relatorios;

private:
    int m_lancamento = 0;
};

// MES1 is July of the previous exercise, MES12 June of this one.
TEST_F(Anexo3Test, ComputesJuneFromBothExercisesDatabases) {
    auto m = modulo("06");
    ASSERT_TRUE(m->CALCULA_ANEXO3(false));

    std::map<int, Valores> e;
    // A month of 2023 lands in its number less 6 and a month of 2024 in its number plus 6:
    // December 2023 is MES6 and January 2024 is MES7. The total is 700 + 2000 + 10000 + 1400.45 =
    // 14100.45.
    e[3] = linha({{1, iptuJul23}, {6, iptuDez23}, {7, iptuJan}, {12, iptuJun + deducaoIptuJun}},
                 totorIptu + alteracaoMar + deducaoOrcada);
    e[4] = linha({{8, issFev}}, totorIss);
    e[8] = linha({{10, previdenciaAbr + contribAbr}}, totorPrevidencia + totorContrib);
    e[10] = linha({{7, rendimentosJan}}, totorRendimentos);
    e[16] = linha({{2, fpmAgo23}, {9, fpmMar}}, totorFpm);
    e[26] = linha({{10, previdenciaAbr}}, totorPrevidencia);
    e[28] = linha({{12, -fundebJun}}, -totorFundeb); // the FUNDEB formation deduction is negated
    totais(e);

    const auto stored = armazenado("06", "2024");
    // The label row with code 0 is one of the 36, which leaves 35 lines of amounts.
    EXPECT_EQ(stored.size(), 36u);
    confere(stored, e);
    ASSERT_EQ(stored.count(0), 1u);
    // A label is the month followed by the four-digit year, held as one number: 7 * 10000 + 2023 =
    // 72023.
    EXPECT_EQ(stored.at(0)[0], 72023);
    EXPECT_EQ(stored.at(0)[11], 62024);
    EXPECT_TRUE(dialogs.entries().isEmpty());
}

// December needs only the current exercise, even without the previous one.
TEST_F(Anexo3Test, ComputesDecemberFromTheCurrentExerciseAlone) {
    auto m = modulo("12", false);
    ASSERT_TRUE(m->CALCULA_ANEXO3(false));

    std::map<int, Valores> e;
    // In December the column number equals the month, and the July entry now counts: 10000 +
    // 1400.45 + 333.33 = 11733.78.
    e[3] = linha({{1, iptuJan}, {6, iptuJun + deducaoIptuJun}, {7, iptuJul}},
                 totorIptu + alteracaoMar + alteracaoSet + deducaoOrcada);
    e[4] = linha({{2, issFev}}, totorIss);
    e[8] = linha({{4, previdenciaAbr + contribAbr}}, totorPrevidencia + totorContrib);
    e[10] = linha({{1, rendimentosJan}}, totorRendimentos);
    e[16] = linha({{3, fpmMar}}, totorFpm);
    e[26] = linha({{4, previdenciaAbr}}, totorPrevidencia);
    e[28] = linha({{6, -fundebJun}}, -totorFundeb);
    totais(e);
    confere(armazenado("12", "2024"), e);
}

// Without the previous database the earlier months come from the rows of
// 2023 typed into this one: MES12 of the typed row first, with its own sign.
TEST_F(Anexo3Test, TakesTheEarlierMonthsFromTypedRowsOfThePreviousExercise) {
    const double digitadoDez = 2500, digitadoJul = 750, digitadoFundebDez = -40;
    // Inserts a row as a user would have typed it. Only MES12 and MES7 are filled, the two ends of
    // the July to December stretch that a June run borrows from 2023.
    auto typed = [&](int codigo, const char* mes, const char* tipo, double mes12, double mes7) {
        insertRow(atual, "ANEXO_RREO_03",
                  {{"CODIGO", codigo},
                   {"MES", mes},
                   {"ANO", "2023"},
                   {"LAYOUT_STN", "S"},
                   {"TIPO_RELATORIO", tipo},
                   {"MES12", mes12},
                   {"MES7", mes7}});
    };
    // The 1s here and the 9s below differ from the real amounts, so reading either row by mistake
    // would show up in MES1 and MES6.
    typed(3, "06", "RECEITA", 1, 1);       // an older June: not the one to read
    typed(3, "12", "TRANSF_AGENTE", 9, 9); // typed by another module: never read
    typed(3, "12", "RECEITA", digitadoDez, digitadoJul);
    typed(28, "12", "RECEITA", digitadoFundebDez, 0);

    auto m = modulo("06", false);
    ASSERT_TRUE(m->CALCULA_ANEXO3(false));

    const auto stored = armazenado("06", "2024");
    ASSERT_EQ(stored.count(3), 1u);
    const Valores& iptu = stored.at(3);
    EXPECT_DOUBLE_EQ(iptu[0], digitadoJul); // MES1 <- typed MES7
    EXPECT_DOUBLE_EQ(iptu[5], digitadoDez); // MES6 <- typed MES12
    EXPECT_DOUBLE_EQ(iptu[11], iptuJun + deducaoIptuJun);
    // The sum mixes both sources: 750 + 2500 typed, then 10000 and 1400.45 collected in 2024,
    // which makes 14650.45.
    EXPECT_NEAR(iptu[TOTAL], digitadoJul + digitadoDez + iptuJan + iptuJun + deducaoIptuJun, 0.001);
    EXPECT_DOUBLE_EQ(stored.at(28)[5], digitadoFundebDez); // typed amounts are not negated
    EXPECT_DOUBLE_EQ(stored.at(28)[11], -fundebJun);
}

// A run that cannot find the previous exercise stops before it deletes anything.
TEST_F(Anexo3Test, BlocksJuneWithoutThePreviousExerciseAndKeepsTheStoredRows) {
    // A recognisable old result for the same period. Finding it alone with 4321.0 afterwards
    // proves that the run neither deleted nor added a row.
    insertRow(atual, "ANEXO_RREO_03",
              {{"CODIGO", 29},
               {"MES", "06"},
               {"ANO", "2024"},
               {"LAYOUT_STN", "S"},
               {"TIPO_RELATORIO", "RECEITA"},
               {"TOTAL", 4321.0}});
    auto m = modulo("06", false);

    EXPECT_FALSE(m->CALCULA_ANEXO3(false));

    // Bloqueado separates missing input, which the user can supply by typing the values, from a
    // failed save, reported as Falhou.
    EXPECT_EQ(m->situacao(), TDM_RREO_ANEXO3::Situacao::Bloqueado);
    ASSERT_EQ(dialogs.entries().size(), 1);
    EXPECT_EQ(dialogs.captions().first(), QStringLiteral("Atenção"));
    EXPECT_EQ(
        dialogs.texts().first(),
        QStringLiteral("A base de 2023, bem como os valores digitados não foram encontrados.\rPor favor, "
                       "digite os valores do ano anterior DO ANEXO III na aba Digitação -> Digitação para "
                       "Preenchimento de Dados do Exercício Anterior."));
    const auto stored = armazenado("06", "2024");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.at(29)[TOTAL], 4321.0);
}

// A save that fails part-way leaves the period as it was and says so.
TEST_F(Anexo3Test, KeepsThePreviousRowsWhenTheSaveFails) {
    insertRow(atual, "ANEXO_RREO_03",
              {{"CODIGO", 29},
               {"MES", "12"},
               {"ANO", "2024"},
               {"LAYOUT_STN", "S"},
               {"TIPO_RELATORIO", "RECEITA"},
               {"TOTAL", 4321.0}});
    // Refuses only the row with code 33. The old row must still be the only one afterwards, so the
    // deletion and the lines accepted before the refusal have to be undone together.
    zuvera::test::fiscal::recusaLinha(atual, "ANEXO_RREO_03", "NEW.CODIGO = 33");
    auto m = modulo("12");

    EXPECT_FALSE(m->CALCULA_ANEXO3(false));

    EXPECT_EQ(m->situacao(), TDM_RREO_ANEXO3::Situacao::Falhou);
    EXPECT_TRUE(m->mensagem().contains("linha recusada"));
    EXPECT_EQ(errosRegistrados.size(), 1);
    EXPECT_EQ(dialogs.entries().size(), 1); // the error is shown
    const auto stored = armazenado("12", "2024");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.at(29)[TOTAL], 4321.0);
}

// An exercise without a layout is an error for the caller and its log, never an empty annex.
TEST_F(Anexo3Test, RefusesAnExerciseWithoutALayoutAndKeepsTheStoredRows) {
    // The year is changed in the client record because that is where the module takes its exercise
    // from. The stored row below uses 2026 as well, so it belongs to the period being refused.
    atual.execute("UPDATE CADCLI SET MEXER = '2026'");
    insertRow(atual, "ANEXO_RREO_03",
              {{"CODIGO", 29},
               {"MES", "12"},
               {"ANO", "2026"},
               {"LAYOUT_STN", "S"},
               {"TIPO_RELATORIO", "RECEITA"},
               {"TOTAL", 1.0}});
    auto m = modulo("12");

    EXPECT_FALSE(m->CALCULA_ANEXO3(false));

    EXPECT_EQ(m->situacao(), TDM_RREO_ANEXO3::Situacao::NaoDisponivel);
    EXPECT_EQ(errosRegistrados,
              QStringList{"Layout do Anexo 3 do RREO não disponível para o exercício 2026."});
    EXPECT_EQ(armazenado("12", "2026").size(), 1u);
}

// Rows typed by other modules survive a recomputation; a second run replaces the first.
TEST_F(Anexo3Test, ReplacesItsOwnRowsAndLeavesTransferRowsAlone) {
    insertRow(
        atual, "ANEXO_RREO_03",
        {{"CODIGO", 1}, {"MES", "12"}, {"ANO", "2024"}, {"LAYOUT_STN", "S"}, {"TIPO_RELATORIO", "TRANSF"}});
    insertRow(atual, "ANEXO_RREO_03",
              {{"CODIGO", 2},
               {"MES", "12"},
               {"ANO", "2024"},
               {"LAYOUT_STN", "S"},
               {"TIPO_RELATORIO", "TRANSF_AGENTE"}});
    // Two separate modules run on the same period. If the second did not remove the rows of the
    // first, there would be 72 rows, or the save would fail on repeated keys.
    ASSERT_TRUE(modulo("12")->CALCULA_ANEXO3(false));
    ASSERT_TRUE(modulo("12")->CALCULA_ANEXO3(false));

    EXPECT_EQ(armazenado("12", "2024").size(), 36u);
    zuvera::dataset::Query q(atual);
    q.setSql("SELECT COUNT(*) AS N FROM ANEXO_RREO_03 WHERE TIPO_RELATORIO <> 'RECEITA'");
    q.open();
    EXPECT_EQ(q.fieldByName(u"N").asInteger(), 2);
}

// The reference-year run computes the previous exercise's December from its
// own database and stores it under that year, labels included.
TEST_F(Anexo3Test, ComputesThePreviousDecemberForAReferenceYear) {
    ASSERT_TRUE(modulo("12")->CALCULA_ANEXO3(false, "2023"));

    const auto stored = armazenado("12", "2023");
    EXPECT_EQ(stored.size(), 36u);
    ASSERT_EQ(stored.count(3), 1u);
    // May is included here because the window is the whole of 2023: 999 + 700 + 2000 = 3699. The
    // budget stays at 120000, since the changes and the budgeted deduction exist only in the 2024
    // database. The amounts are whole numbers, so an exact comparison holds.
    EXPECT_EQ(stored.at(3), linha({{5, iptuMai23}, {7, iptuJul23}, {12, iptuDez23}}, totorIptu));
    // Here 12023 is month 1 of 2023, not month 12, which is written 122023. The last four digits
    // are always the year.
    EXPECT_EQ(stored.at(0)[0], 12023);
    EXPECT_EQ(stored.at(0)[11], 122023);
}

// The third argument suppresses only the save: the computed lines must still be available in
// memory through cdsGeral().
TEST_F(Anexo3Test, LeavesTheTableUntouchedWhenAskedNotToSave) {
    auto m = modulo("12");
    ASSERT_TRUE(m->CALCULA_ANEXO3(false, {}, true));
    EXPECT_TRUE(armazenado("12", "2024").empty());
    ASSERT_NE(m->cdsGeral().find(3), nullptr);
    EXPECT_EQ(m->cdsGeral().value(*m->cdsGeral().find(3), "MES1"), iptuJan);
}

// Passing true as the first argument sends the report to the recording service, which keeps it
// instead of printing.
TEST_F(Anexo3Test, PrintsThroughTheReportService) {
    auto m = modulo("06");
    ASSERT_TRUE(m->CALCULA_ANEXO3(true));
    ASSERT_EQ(relatorios.shown.size(), 1);
    EXPECT_FALSE(relatorios.shown.first().report.pages.isEmpty());
}

// The report's header, signatures, note and errata come from the stored
// period and the report parameters.
TEST_F(Anexo3Test, PreparesTheReportFromTheMonthLabelsAndTheReportParameters) {
    // A row for company 3 is inserted first, yet the names expected below come from the row with
    // ID 0, which takes precedence as the default.
    insertRow(atual, "PARAMRELATORIO", {{"ID", 3}, {"NOME1", "OUTRO"}, {"ASSINA1", "S"}});
    insertRow(atual, "PARAMRELATORIO",
              {{"ID", 0},
               {"NOME1", "ANA PREFEITA"},
               {"CARGO1", "Prefeita"},
               {"ASSINA1", "S"},
               {"NOME2", "BRUNO"},
               {"ASSINA2", "N"},
               {"NOME5", "CARLA CONTADORA"},
               {"ASSINA5", "S"}});
    atual.execute("UPDATE PARAMSTN SET BRASAO_STN = 'S'");
    // Only the errata text is registered. With both options on, the errata must print while the
    // note stays hidden and produces the single message checked at the end.
    insertRow(atual, "PPA_LDO_NOTA",
              {{"TIPO", "RRE"}, {"ANEXO", "ANEXO III - RCL"}, {"NOTAEXPLICATIVA", "Errata de junho"}});
    auto m = modulo("06", true, true);
    ASSERT_TRUE(m->CALCULA_ANEXO3(false));
    // Discards messages from the calculation, so the final comparison covers only what relatorio()
    // reports.
    dialogs.clear();

    zuvera::report::TableRowSource vazio;
    zuvera::report::Report rel = m->relatorio(vazio);

    EXPECT_EQ(rel.item("lblMes1")->text, "JUL/2023");
    EXPECT_EQ(rel.item("lblMes12")->text, "JUN/2024");
    EXPECT_EQ(rel.item("lblPeriodo")->text, "JUL/2023 A JUN/2024");
    EXPECT_EQ(rel.item("lblDivisor")->text, "R$ 1");
    EXPECT_EQ(rel.item("lblCliente")->text, "MUNICÍPIO DE VALE VERDE");
    EXPECT_TRUE(rel.item("imgBrasao")->visible);
    EXPECT_EQ(rel.item("lblNome1")->text, "ANA PREFEITA");
    EXPECT_TRUE(rel.item("lblNome1")->visible);
    EXPECT_FALSE(rel.item("lblNome2")->visible); // does not sign
    // The fifth signatory signs, which selects the layout with five places; the sixth label
    // therefore stays hidden.
    EXPECT_TRUE(rel.item("lblNome5")->visible);  // the block of five
    EXPECT_FALSE(rel.item("lblNome6")->visible);
    EXPECT_FALSE(rel.item("memoNota")->visible);
    EXPECT_TRUE(rel.item("memoErrata")->visible);
    EXPECT_EQ(rel.item("memoErrata")->text, "Errata de junho");
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"});
}

// A small picture of one colour, as the bytes of a PNG file.
QByteArray png(const QColor& cor) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is already open for writing. The buffer writes straight
    // into bytes, which can be returned once the save ends.
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The coat of arms prints when PARAMSTN says so: the client record's logo,
// else the installation's picture file, else nothing.
TEST_F(Anexo3Test, PrintsTheClientsCoatOfArmsFromTheRecordOrTheInstallation) {
    QTemporaryDir fotos;
    // Must precede modulo(), which copies the folder into the module's context.
    pastaFotos = fotos.path();
    auto m = modulo("12");
    ASSERT_TRUE(m->CALCULA_ANEXO3(false));
    // Builds a new report on each call, so every change to the database or folder is seen without
    // recalculating the annex. It tells apart a hidden item, a visible item without a picture, and
    // a picture known by the colour of one inner pixel.
    const auto brasao = [&] {
        zuvera::report::TableRowSource vazio;
        zuvera::report::Report rel = m->relatorio(vazio);
        const zuvera::report::Item* item = rel.item("imgBrasao");
        if (!item->visible)
            return QStringLiteral("oculto");
        if (item->picture.isNull())
            return QStringLiteral("vazio");
        return item->picture.pixelColor(1, 1).name();
    };
    const auto grava = [](const QString& caminho, const QByteArray& bytes) {
        // The file closes when the lambda returns, so the bytes are on disk before the next report
        // is built.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };

    atual.execute("UPDATE PARAMSTN SET BRASAO_STN = 'S'");
    EXPECT_EQ(brasao(), "vazio"); // no picture anywhere
    grava(fotos.filePath("brasao.png"), png(Qt::blue));
    EXPECT_EQ(brasao(), "#0000ff"); // a database without the LOGO column

    atual.execute("ALTER TABLE CADCLI ADD LOGO BLOB SUB_TYPE 0");
    // Adding the column leaves LOGO null in the existing record, and the blue file is still used.
    EXPECT_EQ(brasao(), "#0000ff"); // the record's logo is empty
    zuvera::dataset::Query q(atual);
    q.setSql("UPDATE CADCLI SET LOGO = :LOGO");
    // The parameter is bound as PNG bytes, the form a stored logo has. The same query is reused
    // below with bytes that do not decode.
    q.paramByName(u"LOGO").setValue(png(Qt::red));
    q.execSql();
    EXPECT_EQ(brasao(), "#ff0000");

    // The printed page carries it.
    zuvera::report::TableRowSource vazio;
    zuvera::report::Report rel = m->relatorio(vazio);
    // Checks the rendered page as well as the report item, since an item could hold a picture that
    // never reaches the output.
    bool impresso = false;
    for (const auto& pagina : zuvera::report::renderReport(rel).pages)
        for (const auto& p : pagina.primitives)
            impresso |= p.kind == zuvera::report::Primitive::Kind::Picture && !p.picture.isNull();
    EXPECT_TRUE(impresso);

    // A record whose logo is no picture gives way to the installation's.
    q.paramByName(u"LOGO").setValue(QByteArray("não é imagem"));
    q.execSql();
    EXPECT_EQ(brasao(), "#0000ff");

    // The switch outranks the pictures: both a LOGO value and the folder's file exist at this
    // point, and the item must still be hidden.
    atual.execute("UPDATE PARAMSTN SET BRASAO_STN = 'N'");
    EXPECT_EQ(brasao(), "oculto");
}

// With no rows at all, encontrado is false but the list of signatories still has an entry with an
// empty name, so callers can read it. With rows but no ID 0, the company's own row is used, and a
// company without one gets the first row.
TEST_F(Anexo3Test, ChoosesTheCompanysSignatoriesWithoutADefaultRowAndNoNamesWithoutAny) {
    TdmSTN stn(atual);
    EXPECT_FALSE(stn.assinaturas(3).encontrado);
    EXPECT_TRUE(stn.assinaturas(3).signatarios.at(0).nome.isEmpty());

    insertRow(atual, "PARAMRELATORIO", {{"ID", 2}, {"NOME1", "SEGUNDA"}});
    insertRow(atual, "PARAMRELATORIO",
              {{"ID", 3}, {"NOME1", "TERCEIRA"}, {"ASSINA4", "S"}, {"CPF13", "111.444.777-35"}});
    TdmSTN outro(atual);
    const TdmSTN::Assinaturas a = outro.assinaturas(3);
    EXPECT_EQ(a.signatarios.at(0).nome, "TERCEIRA");
    // CPF13 fills the third signatory, at index 2, even though that row gives no third name.
    EXPECT_EQ(a.signatarios.at(2).cpf, "111.444.777-35");
    // The block follows the position of the one who signs: ASSINA4 is the only mark set, so the
    // block of four is chosen.
    EXPECT_EQ(a.bloco, 4);
    EXPECT_EQ(TdmSTN(atual).assinaturas(9).signatarios.at(0).nome, "SEGUNDA"); // else the first row
}

} // namespace
