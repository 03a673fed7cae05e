/*
 * Runs the annex calculation end to end on a test database and compares the lines it produces with
 * amounts worked out by hand. A test seeds the client, then budget, collection, commitment and
 * ledger rows through the fixture's helpers, builds a module for a period and calls
 * CALCULA_ANEXO6. The results are then read back from ANEXO_RREO_06, or from the module's own rows
 * or report, and matched against a sparse map of expected columns. Rows that must count sit beside
 * near misses, such as a later date, another entity or another exercise, so a filter that lets one
 * through shifts a total. The connection, the layout code, the recorded errors and the dialogs are
 * shared through the fixture, so seeding and the layout choice have to come before the module
 * runs.
 */
#include "fiscal/rreo/anexo6/rreo_anexo6.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <map>
#include <QDate>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;
using zuvera::test::insertRow;

namespace {

// The amount columns that confere() checks on a stored line. Text columns such as DESCRICAO or
// TIPO_RELATORIO are not among them, so tests that care about those compare them separately.
const QStringList kColunas = {"DOT_ATUAL",
                              "PERIODO",
                              "DEMP_ACUMULADA",
                              "DLIQ_ACUMULADA",
                              "DPAG_ACUMULADA",
                              "RP_PROCESSADO_PAGO",
                              "RP_NAO_PROCESSADO_LIQUIDADO",
                              "RP_NAO_PROCESSADO_PAGOS",
                              "VALOR",
                              "SALDO_ANT",
                              "SALDO_BIM"};

// The expected values of a line by column; columns not named are 0, and a
// column named with std::nullopt is null.
using Esperado = std::map<QString, std::optional<double>>;
using Linha = std::map<QString, QVariant>;

ConnectionParams embedded(const QString& path) {
    return zuvera::test::embeddedParams(path);
}

// GoogleTest builds a new fixture object for every test, so the counters, the list of accounts and
// the recorded errors start afresh each time.
class Anexo6Test : public ::testing::Test {
protected:
    // Has to be declared before conexao, whose initializer calls db.path(). Members are destroyed
    // in reverse order, so the connection also goes before the database it points to.
    zuvera::test::TestDatabase db;
    Connection conexao{embedded(db.path())};
    // Not handed over by modulo(); tests only read what it has collected, both to see that a
    // failure was announced and that a success stayed silent.
    zuvera::ui::DialogRecorder dialogs;
    // The module receives its address through the context, so the fixture must outlive the module.
    // Modules held in a test's local variable satisfy that.
    zuvera::report::RecordingReportService relatorios;
    QStringList errosRegistrados;
    // Change it before calling modulo(), which copies it into the parameters. armazenado() reads
    // it again for its filter, so a change between the two calls would look for rows of a
    // different layout.
    QString layoutStn = QStringLiteral("S"); // of the runs and the stored rows read

    // Seeds what the other helpers build on: one client whose MEXER and EST set the exercise and
    // the state, and two entities. Entity 1 is the municipality and entity 8 the pension
    // institute; ledger rows carry one of these numbers in UG, and several lines leave out those
    // of 8.
    void cliente(const char* exercicio, const char* uf = "SC") {
        insertRow(conexao, "CADCLI",
                  {{"EMPRESA", 1}, {"CLNT1", "MUNICÍPIO DE VALE VERDE"}, {"MEXER", exercicio}, {"EST", uf}});
        insertRow(conexao, "PARAMSTN", {{"BRASAO_STN", "N"}});
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}});
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 8}, {"NOME", "INSTITUTO DE PREVIDÊNCIA"}, {"TIPO", 8}});
    }
    // An omitted source is an invalid QVariant and so reaches the row as null. Passing "S" as
    // extra makes the account extra-budgetary, which the 2024 test uses to show that such revenue
    // stays out.
    void receita(int ficha, const char* codre, double totor, const QVariant& fonte = {},
                 const char* extra = "N") {
        insertRow(conexao, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"EXTRA", extra},
                   {"TOTOR", totor},
                   {"FONTE_STN", fonte},
                   {"EMPRESA", 1}});
    }
    // For a deduction, ficha is the deduction's own account and deduz the revenue account it
    // reduces; 0 is turned into null for ordinary revenue. Deductions are passed as negative
    // values, so sums simply add them.
    void arrecada(int ficha, QDate dia, double valor, int deduz = 0) {
        insertRow(conexao, "RECEIT",
                  {{"NLANC", ++m_lancamento},
                   {"FICHA", ficha},
                   {"DTLAN", dia},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz ? QVariant(deduz) : QVariant()}});
    }
    // Follows the convention of arrecada() for deductions, but the column is spelled FICHA_DEDUZ
    // here and FICHADEDUZ in RECEIT.
    void altera(int ficha, QDate dia, double valor, int deduz = 0) {
        insertRow(conexao, "RECALP",
                  {{"FICHA", ficha},
                   {"DTLAN", dia},
                   {"VALOR", valor},
                   {"FICHA_DEDUZ", deduz ? QVariant(deduz) : QVariant()}});
    }
    // Function and subfunction are fixed at 04 and 122, so a test that needs others inserts its
    // DESDIS row directly. For commitments of earlier years the tests pass extra "S" and use rproc
    // to choose the side: "S" ends in the RP_PROCESSADO column, "N" in the two RP_NAO_PROCESSADO
    // ones.
    void dotacao(int ficha, const char* classe, double dotac, const QVariant& fonte = {},
                 const char* extra = "N", const QVariant& balco = {}, const QVariant& rproc = {}) {
        insertRow(conexao, "DESDIS",
                  {{"FICHA", ficha},
                   {"CATEC_STN", classe},
                   {"DOTAC", dotac},
                   {"EXTRA", extra},
                   {"FONTE_STN", fonte},
                   {"FUNCAO", "04"},
                   {"SUBFUNCAO", "122"},
                   {"BALCO", balco},
                   {"RPROC", rproc}});
    }
    // A commitment of the current year carries its class in classe. One of an earlier year passes
    // a null classe and gives the class in anterior instead. A cancellation is a further row with
    // its own pkemp and a negative value.
    void empenha(int pkemp, int ficha, QDate dia, double valor, const QVariant& classe,
                 const QVariant& anterior = {}, const QVariant& fonte = {}) {
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", ficha},
                   {"DATAE", dia},
                   {"VADEM", valor},
                   {"CATEC_STN", classe},
                   {"CATEC_ANT", anterior},
                   {"FONTE_STN", fonte}});
    }
    // The row holds neither account nor class, so it can be placed in a line only through the
    // empenha() row with the same pkemp.
    void liquida(int pkemp, QDate dia, double valor) {
        insertRow(conexao, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", dia}, {"VADEM", valor}});
    }
    // Like liquida(), this depends on the commitment of the same pkemp. The year of that
    // commitment decides whether the payment counts as DPAG_ACUMULADA or as a payment of earlier
    // years' balances.
    void paga(int pkemp, QDate dia, double valor) {
        insertRow(conexao, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp}, {"DTLAN", dia}, {"VALOR", valor}});
    }
    void item(const char* exercicio, int numero, const char* balco, const QVariant& subtrair = {}) {
        insertRow(conexao, "STN_SQL",
                  {{"ID", ++m_item},
                   {"ANEXO", "RREO05"},
                   {"EXERCICIO", exercicio},
                   {"ITEM", numero},
                   {"BALCO", balco},
                   {"TIPO", "U"},
                   {"SUBTRAIR", subtrair}});
    }
    // A ledger movement; its account enters the chart once.
    void movimento(int ug, const char* balco, QDate dia, const char* ie, double debito, double credito,
                   std::vector<std::pair<QString, QVariant>> outros = {}) {
        // Accounts such as 631300000 are moved several times in one test; without this check every
        // movement would add the account to the chart again.
        if (!m_contas.contains(QString::fromLatin1(balco))) {
            m_contas.append(QString::fromLatin1(balco));
            insertRow(conexao, "CONPLA_OXB", {{"BALCO", balco}, {"IDENTIFICADOR_SUP_FINAN", "F"}});
        }
        // outros is taken by value, so appending here leaves a caller's shared vector, such as
        // restos, untouched. Callers should not name one of these six columns themselves, or the
        // row would list it twice.
        outros.insert(outros.end(), {{"UG", ug},
                                     {"BALCO", balco},
                                     {"DATAE", dia},
                                     {"IE", ie},
                                     {"DEBIT", debito},
                                     {"CREDI", credito}});
        insertRow(conexao, "CONDIA_OXB", outros);
    }
    // The code that stands for a given target depends on the exercise: the 2024 tests use 9 for
    // the primary and 15 for the nominal one, while 2022 uses 16 for the primary.
    void meta(int cod, double valor) { insertRow(conexao, "LDO_META", {{"COD", cod}, {"VCRRA", valor}}); }

    // Mind the order of the amounts: the nominal target comes before the primary one, and outros
    // before relativos. dataFim must be written as dd.MM.yyyy, since QDate::fromString returns an
    // invalid date for anything else. The start date is fixed here and the note and errata options
    // are left at their defaults, so tests that turn on those build the module themselves.
    std::unique_ptr<TDM_RREO_ANEXO6> modulo(const char* dataFim, const char* bimestre, double pagamento = 0,
                                            double metaNominal = 0, double metaPrimaria = 0,
                                            double outros = 0, double relativos = 0, int divisor = 1) {
        AnnexContext contexto;
        contexto.relatorios = &relatorios;
        // Captures the fixture itself, so messages land in the list of the running test and the
        // module must not be used after the fixture is gone.
        contexto.registraErro = [this](const QString& e) { errosRegistrados.append(e); };
        return std::make_unique<TDM_RREO_ANEXO6>(
            conexao,
            ParametrosPeriodo{.layoutStn = layoutStn,
                              .periodo = bimestre,
                              .periodoReferencia = bimestre,
                              .dataIni = QDate(2024, 1, 1),
                              .dataFim = QDate::fromString(QString::fromLatin1(dataFim), "dd.MM.yyyy"),
                              .divisor = divisor},
            TDM_RREO_ANEXO6::Digitados{.valorPagamento = pagamento,
                                       .valorMetaNominal = metaNominal,
                                       .valorMetaPrimaria = metaPrimaria,
                                       .valorOutrosAjustes = outros,
                                       .ajustesRelativos = relativos},
            contexto);
    }

    // The stored rows of a bimester by line code.
    std::map<int, Linha> armazenado(const QString& bimestre) {
        zuvera::dataset::Query q(conexao);
        // Filters by layout as well as bimester, because the table holds LAYOUT_STN on every row;
        // rows of another layout would otherwise be mixed in under the same codes.
        q.setSql("SELECT * FROM ANEXO_RREO_06 WHERE BIMESTRE = :B AND LAYOUT_STN = :L ORDER BY CODIGO");
        q.paramByName(u"B").setText(bimestre);
        q.paramByName(u"L").setText(layoutStn);
        q.open();
        std::map<int, Linha> rows;
        for (q.first(); !q.eof(); q.next()) {
            Linha l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l[q.field(i).name()] = q.field(i).value();
            // The map keeps a single entry per code, so a duplicate would vanish in the assignment
            // below. This check is what makes it visible.
            EXPECT_EQ(rows.count(q.fieldByName(u"CODIGO").asInteger()), 0u) << "a line stored twice";
            rows[q.fieldByName(u"CODIGO").asInteger()] = l;
        }
        return rows;
    }

    // Every stored line against the expected ones; lines not named are 0 throughout.
    static void confere(const std::map<int, Linha>& stored, std::map<int, Esperado> expected) {
        // The loop visits the stored lines, so an expected code absent from the table is not
        // reported here. For that reason the tests that call this also check stored.size().
        for (const auto& [codigo, linha] : stored) {
            // Looking up with count() first keeps operator[] from adding empty entries to the map
            // for lines that were not named.
            const Esperado e = expected.count(codigo) ? expected[codigo] : Esperado{};
            for (const QString& c : kColunas) {
                // at() throws if the table lacks a listed column, so a misspelt name stops the
                // test instead of passing as 0.
                const QVariant v = linha.at(c);
                const auto it = e.find(c);
                // Three cases are kept apart: a column named with nullopt must be null, one named
                // with a number must match it, and one not named must be a real 0. A null where 0
                // is expected therefore fails as well.
                if (it != e.end() && !it->second) {
                    EXPECT_TRUE(v.isNull()) << "line " << codigo << " " << c.toStdString() << " is not null";
                    continue;
                }
                EXPECT_FALSE(v.isNull()) << "line " << codigo << " " << c.toStdString() << " is null";
                // The tolerance absorbs the binary rounding of sums of cents, yet is ten times
                // smaller than a cent, so a one-cent error still fails.
                EXPECT_NEAR(v.toDouble(), it != e.end() ? *it->second : 0.0, 0.001)
                    << "line " << codigo << " " << c.toStdString();
            }
        }
    }

private:
    // Incremented before use, so the first collection gets number 1 and no two rows of a test
    // share a number.
    int m_lancamento = 0;
    int m_item = 0;
    // Accounts already written to the chart by movimento(). An account inserted directly by a test
    // would not be known here.
    QStringList m_contas;
};

// Named amounts of the 2024 municipality (second bimester: up to 30 April).
namespace a2024 {
// alteracaoMaio and iptuMaio are seeded but appear in no expected sum: both are dated after 30
// April and would show up at once if the end date were ignored.
const double totorIptu = 100000.00, alteracaoIptu = 5000.00, alteracaoMaio = 700.00;
const double iptuFev = 12000.50, iptuAbr30 = 300.25, iptuMaio = 999.99;
// Negative by convention, so the expected values add them: 100000 + 5000 - 2000 - 100 gives a
// budget of 102900.
const double deducaoOrcada = -2000.00, deducaoAlterada = -100.00, deducaoArrecadada = -150.00;
const double totorPrevidencia = 30000.00, previdenciaMar = 2500.00;
const double totorAplicacao = 4000.00, aplicacaoMar = 333.33;
const double alienacaoPermanente = 800.00;
// The cancellation is negative too, which makes the net commitment 20000 - 500 = 19500.
const double dotPessoal = 50000.00, altPessoal = 2000.00, empPessoal = 20000.00, cancelPessoal = -500.00,
             liqPessoal = 15000.00, pagPessoal = 14000.00;
const double dotRpps = 10000.00, empRpps = 3000.00, pagRpps = 3000.00;
// Of the unprocessed balances 2500 are liquidated but 2000 paid. The amounts differ so that
// swapping the two columns cannot go unnoticed.
const double restosProcPagos = 1200.00, restosNProcLiquidados = 2500.00, restosNProcPagos = 2000.00;
const double metaPrimaria = 150000.00, metaNominal = -80000.00;
const double pagamento = 250.50, outros = 10.00, relativos = -75.25;
} // namespace a2024

TEST_F(Anexo6Test, ComputesTheSecondBimesterOf2024) {
    using namespace a2024;
    cliente("2024");
    // Revenue: IPTU with its deduction, a pension-scheme contribution, an
    // investment yield, a sale of investments, an extra-budgetary account.
    receita(1, "1112.50.0.1", totorIptu);
    // Dated inside the period, so it raises the IPTU budget, while the next alteration, of 15 May,
    // must not.
    altera(1, {2024, 3, 10}, alteracaoIptu);
    altera(1, {2024, 5, 15}, alteracaoMaio);
    arrecada(1, {2024, 2, 20}, iptuFev);
    // Falls on the last day of the bimester and has to count. Collected in the period are 12000.50
    // + 300.25 - 150.00 = 12150.75; the 999.99 of 2 May stay out.
    arrecada(1, {2024, 4, 30}, iptuAbr30);
    arrecada(1, {2024, 5, 2}, iptuMaio);
    receita(2, "9112.50.0.1", 0);
    insertRow(
        conexao, "RECORC_DEDUCOES",
        {{"FICHA", 1}, {"CODRE", "1112.50.0.1"}, {"CODRE_REF", "9112.50.0.1"}, {"VALOR", deducaoOrcada}});
    // Posted on the deduction account 2 but pointing at revenue account 1, which is the account
    // whose net budget it reduces.
    altera(2, {2024, 4, 1}, deducaoAlterada, 1);
    arrecada(2, {2024, 4, 10}, deducaoArrecadada, 1);
    receita(3, "1215.01.1.1", totorPrevidencia, "1.800.0000");
    arrecada(3, {2024, 3, 31}, previdenciaMar);
    receita(4, "1321.01.0.1", totorAplicacao, "1.500.0000");
    arrecada(4, {2024, 3, 5}, aplicacaoMar);
    receita(5, "2211.02.0.1", 0, "1.500.0000");
    arrecada(5, {2024, 4, 2}, alienacaoPermanente);
    receita(6, "1112.50.0.1", 99999, {}, "S");
    arrecada(6, {2024, 3, 1}, 5555);

    // Expense: personnel (with a cancellation), the pension scheme's
    // personnel, and unpaid commitments of earlier years.
    dotacao(1, "3.1.90.11.00", dotPessoal, "1.500.0000");
    // Brings the personnel budget to 50000 + 2000 = 52000. The alteration in the next row is dated
    // 5 May and has to be ignored.
    insertRow(conexao, "DESALD", {{"FICHA", 1}, {"DTLAN", QDate(2024, 3, 1)}, {"VALOR", altPessoal}});
    insertRow(conexao, "DESALD", {{"FICHA", 1}, {"DTLAN", QDate(2024, 5, 5)}, {"VALOR", 999.0}});
    empenha(1, 1, {2024, 1, 10}, empPessoal, "3.1.90.11.00");
    // Entered as a separate commitment, so the liquidations and payments of commitment 1 are not
    // affected by it.
    empenha(2, 1, {2024, 4, 15}, cancelPessoal, "3.1.90.11.00");
    // Only this liquidation falls in the period; the 4000 of 2 May must not reach DLIQ_ACUMULADA.
    liquida(1, {2024, 1, 31}, liqPessoal);
    liquida(1, {2024, 5, 2}, 4000);
    paga(1, {2024, 2, 5}, pagPessoal);
    dotacao(2, "3.1.90.01.00", dotRpps, "1.800.0000");
    empenha(3, 2, {2024, 3, 5}, empRpps, "3.1.90.01.00");
    paga(3, {2024, 4, 30}, pagRpps);
    dotacao(3, "3.3.90.30.00", 0, "1.500.0000", "S", "321100000", "S");
    empenha(4, 3, {2023, 11, 10}, 0, {}, "3.3.90.30.00", "1.500.0000");
    paga(4, {2024, 2, 15}, restosProcPagos);
    dotacao(4, "4.4.90.51.00", 0, "1.500.0000", "S", "321100000", "N");
    empenha(5, 4, {2023, 9, 1}, 0, {}, "4.4.90.51.00", "1.500.0000");
    liquida(5, {2024, 3, 20}, restosNProcLiquidados);
    paga(5, {2024, 3, 25}, restosNProcPagos);
    paga(5, {2024, 5, 5}, 100);

    meta(9, metaPrimaria);
    meta(15, metaNominal);
    meta(19, 1); // the target of clients of MS

    // Ledger: items of this exercise only, no subtracted rows.
    item("2024", 190, "445110100");
    // Accounts 445110200 and 445110300 get movements below as well, so the subtraction mark and
    // the exercise of the item are each tested by an amount that would be seen.
    item("2024", 190, "445110200", "S");
    item("2023", 190, "445110300");
    item("2024", 191, "344110100");
    item("2024", 200, "222110100");
    item("2024", 203, "111110100");
    item("2024", 205, "113510800");
    const QDate jan1(2024, 1, 1);
    movimento(1, "445110100", {2024, 3, 15}, "5", 100, 900);
    movimento(8, "445110100", {2024, 3, 15}, "5", 0, 5000); // pension entity
    movimento(1, "445110100", {2024, 3, 15}, "33", 0, 50);  // IE 33
    movimento(1, "445110200", {2024, 3, 15}, "5", 0, 7777); // subtracted row
    movimento(1, "445110300", {2024, 3, 15}, "5", 0, 8888); // another exercise's item
    movimento(1, "344110100", {2024, 2, 1}, "5", 300, 0);
    movimento(8, "344110100", {2024, 2, 1}, "5", 200, 0);
    // Opening balances are entered on 1 January with IE "1". They feed SALDO_ANT, and the later
    // movements lead from there to SALDO_BIM: a debt of 90000 less the 10000 repaid gives 80000.
    movimento(1, "222110100", jan1, "1", 0, 90000);
    movimento(1, "222110100", {2024, 4, 10}, "5", 10000, 0);
    movimento(8, "222110100", jan1, "1", 0, 3333);
    movimento(1, "111110100", jan1, "1", 40000, 0, {{"FONTE_STN", "1.500.0000"}});
    movimento(1, "111110100", {2024, 4, 20}, "5", 6000, 1000);
    movimento(1, "111110100", jan1, "1", 25000, 0, {{"FONTE_STN", "1.800.0000"}});
    movimento(1, "111110100", {2024, 5, 1}, "5", 123, 0); // after the bimester
    const std::vector<std::pair<QString, QVariant>> restos = {{"CDCATEC_STN", "3.3.90.30.00"},
                                                              {"FONTE_STN", "1.500.0000"}};
    movimento(1, "631300000", jan1, "1", 0, 7000, restos);
    movimento(1, "631300000", {2024, 2, 15}, "5", 1200, 0, restos);
    movimento(1, "631300000", {2024, 2, 15}, "5", 0, 400,
              {{"CDCATEC_STN", "3.3.90.30.00"}, {"FONTE_STN", "1.800.0000"}});
    movimento(1, "863220000", {2024, 3, 10}, "5", 250, 0);
    // The pension entity's 600 enter the closing balance but not the opening one, which stays at
    // 7000.
    movimento(8, "631300000", jan1, "1", 0, 600, restos);
    // Entries of IE 33 are ignored in this bimester; the 2022 test shows that they are kept in the
    // sixth.
    movimento(1, "631300000", {2024, 4, 20}, "33", 0, 111, restos);
    movimento(1, "218810100", jan1, "1", 0, 3000, {{"FONTE_STN", "1.500.0000"}});
    // Carries no source and is not counted, although cash without a source is. The closing
    // deposits are 3000 + 900 = 3900, the 900 being the pension entity's, which again are absent
    // from the opening balance.
    movimento(1, "218810100", {2024, 4, 10}, "5", 0, 500);
    movimento(8, "218810100", jan1, "1", 0, 900, {{"FONTE_STN", "1.500.0000"}});
    movimento(1, "113510800", jan1, "1", 1500, 0);
    movimento(1, "343110200", {2024, 3, 3}, "5", 0, 120);
    movimento(1, "521000000", jan1, "1", 700, 0, {{"CODRE", "9990.00.0.1"}});
    movimento(1, "521100000", jan1, "1", 50, 0, {{"CODRE", "1112.50.0.1"}});
    movimento(1, "522130100", {2024, 3, 15}, "5", 4000, 0);
    movimento(1, "522110000", jan1, "1", 300, 0,
              {{"CDCATEC_STN", "99999999"}, {"CDFUNCAO", "99"}, {"CDSUBFUNCAO", "997"}});
    insertRow(conexao, "ANEXO_RREO_06",
              {{"BIMESTRE", "2"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}, {"DOT_ATUAL", 1.0}});

    auto m = modulo("30.04.2024", "2", pagamento, 0, 0, outros, relativos);
    ASSERT_TRUE(m->CALCULA_ANEXO6(false)) << m->mensagem().toStdString();

    std::map<int, Esperado> e;
    const double iptuDot = totorIptu + alteracaoIptu + deducaoOrcada + deducaoAlterada;
    const double iptuPer = iptuFev + iptuAbr30 + deducaoArrecadada;
    // Chained assignments name parent and child lines that expect equal amounts, because a single
    // child carries the whole value.
    e[3] = e[2] = {{"DOT_ATUAL", iptuDot}, {"PERIODO", iptuPer}};
    e[10] = e[9] = {{"DOT_ATUAL", totorAplicacao}, {"PERIODO", aplicacaoMar}};
    e[1] = {{"DOT_ATUAL", iptuDot + totorAplicacao}, {"PERIODO", iptuPer + aplicacaoMar}};
    e[24] = e[88] = {{"DOT_ATUAL", iptuDot}, {"PERIODO", iptuPer}};
    e[84] = {{"DOT_ATUAL", totorPrevidencia}, {"PERIODO", previdenciaMar}};
    e[30] = e[28] = e[25] = {{"PERIODO", alienacaoPermanente}};
    e[39] = {{"DOT_ATUAL", iptuDot + totorPrevidencia}, {"PERIODO", iptuPer + previdenciaMar}};

    const Esperado pessoal = {{"DOT_ATUAL", dotPessoal + altPessoal},
                              {"DEMP_ACUMULADA", empPessoal + cancelPessoal},
                              {"DLIQ_ACUMULADA", liqPessoal},
                              {"DPAG_ACUMULADA", pagPessoal}};
    e[41] = pessoal;
    e[91] = {{"DOT_ATUAL", dotRpps}, {"DEMP_ACUMULADA", empRpps}, {"DPAG_ACUMULADA", pagRpps}};
    e[90] = e[43] = {{"RP_PROCESSADO_PAGO", restosProcPagos}};
    e[46] = e[45] = e[53] = {{"RP_NAO_PROCESSADO_LIQUIDADO", restosNProcLiquidados},
                             {"RP_NAO_PROCESSADO_PAGOS", restosNProcPagos}};
    e[40] = e[44] = {{"DOT_ATUAL", dotPessoal + altPessoal},
                     {"DEMP_ACUMULADA", empPessoal + cancelPessoal},
                     {"DLIQ_ACUMULADA", liqPessoal},
                     {"DPAG_ACUMULADA", pagPessoal},
                     {"RP_PROCESSADO_PAGO", restosProcPagos}};
    e[95] = {{"DOT_ATUAL", dotPessoal + altPessoal},
             {"DEMP_ACUMULADA", empPessoal + cancelPessoal},
             {"DLIQ_ACUMULADA", liqPessoal},
             {"DPAG_ACUMULADA", pagPessoal},
             {"RP_PROCESSADO_PAGO", restosProcPagos},
             {"RP_NAO_PROCESSADO_LIQUIDADO", restosNProcLiquidados},
             {"RP_NAO_PROCESSADO_PAGOS", restosNProcPagos}};
    e[55] = {{"DOT_ATUAL", dotPessoal + altPessoal + dotRpps},
             {"DEMP_ACUMULADA", empPessoal + cancelPessoal + empRpps},
             {"DLIQ_ACUMULADA", liqPessoal},
             {"DPAG_ACUMULADA", pagPessoal + pagRpps},
             {"RP_PROCESSADO_PAGO", restosProcPagos},
             {"RP_NAO_PROCESSADO_LIQUIDADO", restosNProcLiquidados},
             {"RP_NAO_PROCESSADO_PAGOS", restosNProcPagos}};
    // Result lines use the expense columns differently: the amount is stored in
    // RP_NAO_PROCESSADO_PAGOS and the other six are null, not 0. PERIODO, VALOR and the balances
    // are not listed, so they still have to be 0.
    const Esperado nulos = {
        {"DOT_ATUAL", std::nullopt},          {"DEMP_ACUMULADA", std::nullopt},
        {"DLIQ_ACUMULADA", std::nullopt},     {"DPAG_ACUMULADA", std::nullopt},
        {"RP_PROCESSADO_PAGO", std::nullopt}, {"RP_NAO_PROCESSADO_LIQUIDADO", std::nullopt}};
    // The result is on a cash basis: collections less the payments of the year and of both kinds
    // of earlier balances. With the pension scheme that is 14650.75 - 20200 = -5549.25.
    const double primario =
        (iptuPer + previdenciaMar) - (pagPessoal + pagRpps + restosProcPagos + restosNProcPagos);
    const double primarioSemRpps = iptuPer - (pagPessoal + restosProcPagos + restosNProcPagos);
    e[56] = nulos;
    e[56]["RP_NAO_PROCESSADO_PAGOS"] = primario;
    e[96] = nulos;
    e[96]["RP_NAO_PROCESSADO_PAGOS"] = primarioSemRpps;
    e[57] = {{"VALOR", metaPrimaria}};
    e[61] = {{"VALOR", metaNominal}};

    const double jurosAtivos = 900 - 100, jurosPassivos = 300 + 200;
    e[58] = {{"SALDO_BIM", jurosAtivos}};
    e[59] = {{"SALDO_BIM", jurosPassivos}};
    e[60] = {{"SALDO_BIM", jurosAtivos - jurosPassivos + primarioSemRpps}};
    const double dividaAnt = 90000, dividaBim = 90000 - 10000;
    const double caixaAnt = 40000, caixaBim = 40000 + 6000 - 1000;
    const double restosAnt = 7000, restosBim = 7000 - 1200 + 250 + 600;
    const double depositosAnt = 3000, depositosBim = 3000 + 900;
    const double haveres = 1500;
    e[62] = {{"SALDO_ANT", dividaAnt}, {"SALDO_BIM", dividaBim}};
    e[65] = {{"SALDO_ANT", caixaAnt}, {"SALDO_BIM", caixaBim}};
    e[66] = {{"SALDO_ANT", restosAnt}, {"SALDO_BIM", restosBim}};
    e[83] = {{"SALDO_ANT", depositosAnt}, {"SALDO_BIM", depositosBim}};
    e[67] = {{"SALDO_ANT", haveres}, {"SALDO_BIM", haveres}};
    const double disponivelAnt = caixaAnt - restosAnt - depositosAnt,
                 disponivelBim = caixaBim - restosBim - depositosBim;
    e[64] = {{"SALDO_ANT", disponivelAnt}, {"SALDO_BIM", disponivelBim}};
    e[63] = {{"SALDO_ANT", disponivelAnt + haveres}, {"SALDO_BIM", disponivelBim + haveres}};
    // Net debt falls from 90000 - 31500 = 58500 to 80000 - 35950 = 44050. The nominal result is
    // opening less closing, so a falling debt gives a positive 14450.
    const double liquidaAnt = dividaAnt - (disponivelAnt + haveres),
                 liquidaBim = dividaBim - (disponivelBim + haveres);
    e[68] = {{"SALDO_ANT", liquidaAnt}, {"SALDO_BIM", liquidaBim}};
    const double nominal = liquidaAnt - liquidaBim;
    e[69] = {{"SALDO_ANT", std::nullopt}, {"SALDO_BIM", nominal}};

    // The change is closing less opening here, 6650 - 7000 = -350. The 2022 layout takes it the
    // other way round.
    const double cambial = 120, variacaoRpp = restosBim - restosAnt;
    e[70] = {{"SALDO_BIM", variacaoRpp}};
    e[71] = {{"SALDO_BIM", alienacaoPermanente}};
    e[72] = {{"SALDO_BIM", cambial}};
    e[97] = {{"SALDO_BIM", pagamento}};
    e[98] = {{"SALDO_BIM", relativos}};
    e[76] = {{"SALDO_BIM", outros}};
    const double ajustado =
        nominal + variacaoRpp - alienacaoPermanente - cambial + pagamento + relativos + outros;
    e[77] = {{"SALDO_BIM", ajustado}};
    e[78] = {{"SALDO_BIM", ajustado - (jurosAtivos - jurosPassivos)}};
    e[80] = {{"SALDO_ANT", 700}};
    e[81] = {{"SALDO_ANT", 4000}};
    e[82] = {{"SALDO_ANT", 300}};
    e[79] = {{"SALDO_ANT", 700 + 4000}};

    const auto stored = armazenado("2");
    EXPECT_EQ(stored.size(), 94u); // the old row of line 1 replaced
    confere(stored, e);
    EXPECT_EQ(stored.at(57).at("TIPO_RELATORIO").toString(), "META_PRIMARIA");
    EXPECT_EQ(m->valorMetaPrimaria(), metaPrimaria);
    EXPECT_TRUE(dialogs.entries().isEmpty());
}

// Named amounts of the 2022 municipality (sixth bimester: up to 31 December).
namespace a2022 {
// The deductions are negative again, so the expected IPTU budget is 50000 - 1000 = 49000 and its
// collection 8000 - 300 = 7700.
const double totorIptu = 50000, iptuDez31 = 8000, deducaoOrcada = -1000, deducaoArrecadada = -300;
const double alienacao = 1000;
const double dotServicos = 20000, empServicos = 9000, pagServicos = 8500, restosPagos = 600;
const double metaPrimaria = 12345.67;
const double pagamento = 100, relativos = 20, outros = 5;
} // namespace a2022

// Differs from the 2024 case in more than the year: other target codes, fewer lines, entries of IE
// 33 counted, and adjustments with different signs. It also asks for the report to be shown.
TEST_F(Anexo6Test, ComputesTheSixthBimesterOf2022AndPrintsIt) {
    using namespace a2022;
    cliente("2022");
    receita(1, "1112.50.0.1", totorIptu);
    // Collected on the last day of the year, which must still fall inside the period.
    arrecada(1, {2022, 12, 31}, iptuDez31);
    receita(2, "9112.50.0.1", 0);
    insertRow(
        conexao, "RECORC_DEDUCOES",
        {{"FICHA", 1}, {"CODRE", "1112.50.0.1"}, {"CODRE_REF", "9112.50.0.1"}, {"VALOR", deducaoOrcada}});
    arrecada(2, {2022, 11, 10}, deducaoArrecadada, 1);
    receita(3, "2211.02.0.0", 0);
    arrecada(3, {2022, 8, 1}, alienacao);

    dotacao(1, "3.3.90.39.00", dotServicos);
    dotacao(2, "3.3.91.39.00", 777); // intra-budget: not in 2022's line 43
    empenha(1, 1, {2022, 6, 1}, empServicos, "3.3.90.39.00");
    liquida(1, {2022, 7, 1}, empServicos);
    paga(1, {2022, 12, 31}, pagServicos);
    dotacao(3, "3.3.90.39.00", 0, {}, "S", "321100000", "S");
    empenha(2, 3, {2021, 10, 1}, 0, {}, "3.3.90.39.00");
    paga(2, {2022, 2, 10}, restosPagos);
    dotacao(4, "9.9.99.99.99", 0);
    // Inserted directly because dotacao() would write function 04 and subfunction 122. The ledger
    // entry of 60 further down refers to this account through FICHA_DES and takes class and
    // function from here.
    insertRow(conexao, "DESDIS",
              {{"FICHA", 5},
               {"CATEC_STN", "9.9.99.99.99"},
               {"EXTRA", "S"},
               {"FUNCAO", "99"},
               {"SUBFUNCAO", "997"}});
    meta(16, metaPrimaria); // no nominal target (19) recorded

    item("2022", 190, "445110100");
    item("2022", 200, "222110100");
    item("2022", 203, "111110100");
    item("2022", 205, "113510800");
    item("2022", 205, "113520000");
    const QDate jan1(2022, 1, 1), dez31(2022, 12, 31);
    movimento(1, "445110100", {2022, 5, 1}, "5", 0, 200);
    movimento(1, "222110100", jan1, "1", 0, 50000);
    movimento(1, "222110100", {2022, 11, 30}, "5", 5000, 0);
    movimento(1, "111110100", jan1, "1", 20000, 0);
    movimento(1, "111110100", dez31, "5", 3000, 0);
    movimento(8, "111110100", jan1, "1", 7000, 0); // pension entity
    movimento(1, "631300000", jan1, "1", 0, 4000, {{"CDCATEC", "3.3.90.39"}});
    movimento(1, "631300000", dez31, "33", 0, 250, {{"CDCATEC_STN", "3.1.90.11"}});
    // A class of modality 91, so its 999 are expected in no balance even though account, entity
    // and date all fit.
    movimento(1, "631300000", dez31, "5", 0, 999, {{"CDCATEC_STN", "3.3.91.39"}});
    movimento(1, "218810100", jan1, "1", 0, 1800);
    // IE 34 is kept as well in the closing bimester, giving 1800 + 200 = 2000 of deposits.
    movimento(1, "218810100", dez31, "34", 0, 200);
    movimento(1, "113510800", jan1, "1", 900, 0);
    movimento(1, "113520000", jan1, "1", 100, 0);
    movimento(1, "853700000", {2022, 6, 1}, "5", 0, 500);
    movimento(1, "343510200", {2022, 6, 1}, "5", 0, 80);
    movimento(1, "522130100", {2022, 3, 1}, "5", 250, 0);
    movimento(1, "522110000", jan1, "1", 60, 0, {{"FICHA_DES", 5}});

    auto m = modulo("31.12.2022", "6", pagamento, 0, 0, outros, relativos);
    // The argument true asks for the report, checked at the end through the recording service.
    ASSERT_TRUE(m->CALCULA_ANEXO6(true)) << m->mensagem().toStdString();

    std::map<int, Esperado> e;
    const double iptuDot = totorIptu + deducaoOrcada, iptuPer = iptuDez31 + deducaoArrecadada;
    e[3] = e[2] = e[1] = e[24] = e[39] = {{"DOT_ATUAL", iptuDot}, {"PERIODO", iptuPer}};
    e[30] = e[28] = e[25] = {{"PERIODO", alienacao}};
    e[43] = e[40] = e[44] = e[55] = {{"DOT_ATUAL", dotServicos},
                                     {"DEMP_ACUMULADA", empServicos},
                                     {"DLIQ_ACUMULADA", empServicos},
                                     {"DPAG_ACUMULADA", pagServicos},
                                     {"RP_PROCESSADO_PAGO", restosPagos}};
    const double primario = iptuPer - (pagServicos + restosPagos);
    e[56] = {{"DOT_ATUAL", std::nullopt},          {"DEMP_ACUMULADA", std::nullopt},
             {"DLIQ_ACUMULADA", std::nullopt},     {"DPAG_ACUMULADA", std::nullopt},
             {"RP_PROCESSADO_PAGO", std::nullopt}, {"RP_NAO_PROCESSADO_LIQUIDADO", std::nullopt},
             {"RP_NAO_PROCESSADO_PAGOS", primario}};
    e[57] = {{"VALOR", metaPrimaria}};
    e[58] = {{"SALDO_BIM", 200}};
    e[60] = {{"SALDO_BIM", 200 + primario}};               // line 56: there is no line 96 in 2022
    const double restosAnt = 4000, restosBim = 4000 + 250; // IE 33 kept in the sixth bimester
    const double caixaAnt = 20000, caixaBim = 23000, depositosBim = 1800 + 200;
    const double haveresAnt = 100, haveresBim = 900 + 100; // 1135108 only in the period balance
    e[62] = {{"SALDO_ANT", 50000}, {"SALDO_BIM", 45000}};
    e[65] = {{"SALDO_ANT", caixaAnt}, {"SALDO_BIM", caixaBim}};
    e[66] = {{"SALDO_ANT", restosAnt}, {"SALDO_BIM", restosBim}};
    e[83] = {{"SALDO_BIM", depositosBim}}; // its opening balance is always 0
    e[67] = {{"SALDO_ANT", haveresAnt}, {"SALDO_BIM", haveresBim}};
    // The opening side has no deposits to subtract: 20000 - 4000 = 16000, against 23000 - 4250 -
    // 2000 = 16750 at the end.
    const double dispAnt = caixaAnt - restosAnt, dispBim = caixaBim - restosBim - depositosBim;
    e[64] = {{"SALDO_ANT", dispAnt}, {"SALDO_BIM", dispBim}};
    e[63] = {{"SALDO_ANT", dispAnt + haveresAnt}, {"SALDO_BIM", dispBim + haveresBim}};
    // Net debt is 50000 - 16100 = 33900 at the opening and 45000 - 17750 = 27250 at the end, a
    // nominal result of 6650.
    const double liqAnt = 50000 - (dispAnt + haveresAnt), liqBim = 45000 - (dispBim + haveresBim);
    e[68] = {{"SALDO_ANT", liqAnt}, {"SALDO_BIM", liqBim}};
    e[69] = {{"SALDO_ANT", std::nullopt}, {"SALDO_BIM", liqAnt - liqBim}};
    e[70] = {{"SALDO_BIM", restosAnt - restosBim}};
    e[71] = {{"SALDO_BIM", alienacao}};
    e[72] = {{"SALDO_BIM", 500}};
    e[73] = {{"SALDO_BIM", 80}};
    e[74] = {{"SALDO_BIM", pagamento}};
    e[75] = {{"SALDO_BIM", relativos}};
    e[76] = {{"SALDO_BIM", outros}};
    const double ajustado =
        (liqAnt - liqBim) - (restosAnt - restosBim) - alienacao + 500 + 80 - pagamento + relativos + outros;
    e[77] = {{"SALDO_BIM", ajustado}};
    e[78] = {{"SALDO_BIM", ajustado - 200}};
    e[81] = e[79] = {{"SALDO_ANT", 250}};
    e[82] = {{"SALDO_ANT", 60}};

    const auto stored = armazenado("6");
    EXPECT_EQ(stored.size(), 83u);
    confere(stored, e);
    EXPECT_EQ(m->valorMetaNominal(), 0); // missing LDO target

    // Asserted, not merely expected, because first() on an empty list is not allowed.
    ASSERT_EQ(relatorios.shown.size(), 1);
    EXPECT_FALSE(relatorios.shown.first().report.pages.isEmpty());
}

// 2020 leaves the deductions of the contributions 1218.03 and 1218.04 out of
// line 8 (their budget and collections count), and a title of modality 30
// counts in line 50 only; both carry into the totals and the results.
TEST_F(Anexo6Test, Computes2020ContributionsAndFinancialInvestmentsOnce) {
    cliente("2020");
    const QDate dia(2020, 7, 1);
    const double totor121803 = 1000, arrecadado121803 = 400, totor121801 = 2000, arrecadado121801 = 900;
    const double orcadoDeducao121803 = -100, deduzido121803 = -40, orcadoDeducao121801 = -200,
                 deduzido121801 = -90;
    receita(1, "1218.03.1.1", totor121803);
    arrecada(1, dia, arrecadado121803);
    receita(2, "1218.01.1.1", totor121801);
    arrecada(2, dia, arrecadado121801);
    receita(3, "9218.03.1.1", 0);
    insertRow(conexao, "RECORC_DEDUCOES",
              {{"FICHA", 1},
               {"CODRE", "1218.03.1.1"},
               {"CODRE_REF", "9218.03.1.1"},
               {"VALOR", orcadoDeducao121803}});
    arrecada(3, dia, deduzido121803, 1);
    receita(4, "9218.01.1.1", 0);
    insertRow(conexao, "RECORC_DEDUCOES",
              {{"FICHA", 2},
               {"CODRE", "1218.01.1.1"},
               {"CODRE_REF", "9218.01.1.1"},
               {"VALOR", orcadoDeducao121801}});
    arrecada(4, dia, deduzido121801, 2);
    const double dotTitulo = 500, empTitulo = 300, pagTitulo = 250;
    dotacao(1, "4.5.30.63.00", dotTitulo);
    empenha(1, 1, dia, empTitulo, "4.5.30.63.00");
    liquida(1, dia, empTitulo);
    paga(1, dia, pagTitulo);
    auto m = modulo("31.12.2020", "6");

    ASSERT_TRUE(m->CALCULA_ANEXO6(false)) << m->mensagem().toStdString();

    const double previsto = totor121803 + totor121801 + orcadoDeducao121801;        // 2800
    const double arrecadado = arrecadado121803 + arrecadado121801 + deduzido121801; // 1210
    const Esperado receitas = {{"DOT_ATUAL", previsto}, {"PERIODO", arrecadado}};
    const Esperado titulo = {{"DOT_ATUAL", dotTitulo},
                             {"DEMP_ACUMULADA", empTitulo},
                             {"DLIQ_ACUMULADA", empTitulo},
                             {"DPAG_ACUMULADA", pagTitulo}};
    std::map<int, Esperado> e;
    for (int linha : {1, 8, 24, 39})
        e[linha] = receitas;
    for (int linha : {45, 47, 50})
        e[linha] = titulo;
    // Equal to the revenue of 1210: the 250 paid for the title do not lower the primary result.
    e[56] = {{"DOT_ATUAL", std::nullopt},
             {"DEMP_ACUMULADA", std::nullopt},
             {"DLIQ_ACUMULADA", std::nullopt},
             {"DPAG_ACUMULADA", std::nullopt},
             {"RP_PROCESSADO_PAGO", std::nullopt},
             {"RP_NAO_PROCESSADO_LIQUIDADO", std::nullopt},
             {"RP_NAO_PROCESSADO_PAGOS", arrecadado}};
    e[60] = {{"SALDO_BIM", arrecadado}};
    e[69] = {{"SALDO_ANT", std::nullopt}};
    const auto stored = armazenado("6");
    EXPECT_EQ(stored.size(), 82u);
    confere(stored, e);
}

// RO keeps the 2020 lines to 2025 with its own conditions: a capital
// revenue of detail digit 2 is an operation of credit (national: a financial
// current revenue), the exchange variation keeps the entries of IE 33, and
// the nominal result above the line takes the primary result of line 56.
TEST_F(Anexo6Test, ComputesTheStateLayoutOfRoOn2020Lines) {
    cliente("2024", "RO");
    const QDate dia(2024, 3, 1);
    const double credito = 5000, iptu = 2000, cambial = 70, cambialIE33 = 30, juros = 12;
    receita(1, "2118.01.1.2", 0);
    arrecada(1, dia, credito);
    receita(2, "1118.01.1.1", 0); // IPTU by the 2020 codes
    arrecada(2, dia, iptu);
    movimento(1, "343110200", dia, "5", 0, cambial);
    movimento(1, "343110200", dia, "33", 0, cambialIE33);
    item("2024", 190, "445110100");
    movimento(1, "445110100", dia, "5", 0, juros);
    // Selects the state's own layout. It must precede modulo(), and it also makes armazenado()
    // look for rows saved under "N".
    layoutStn = QStringLiteral("N");
    auto m = modulo("30.04.2024", "2");

    ASSERT_TRUE(m->CALCULA_ANEXO6(false)) << m->mensagem().toStdString();

    const auto stored = armazenado("2");
    EXPECT_EQ(stored.size(), 82u); // the 2020 lines
    std::map<int, Esperado> e;
    for (int linha : {25, 26})
        e[linha] = {{"PERIODO", credito}};
    for (int linha : {1, 2, 3, 24, 39})
        e[linha] = {{"PERIODO", iptu}};
    e[56] = {{"DOT_ATUAL", std::nullopt},          {"DEMP_ACUMULADA", std::nullopt},
             {"DLIQ_ACUMULADA", std::nullopt},     {"DPAG_ACUMULADA", std::nullopt},
             {"RP_PROCESSADO_PAGO", std::nullopt}, {"RP_NAO_PROCESSADO_LIQUIDADO", std::nullopt},
             {"RP_NAO_PROCESSADO_PAGOS", iptu}};
    e[58] = {{"SALDO_BIM", juros}};
    e[60] = {{"SALDO_BIM", juros + iptu}};
    e[69] = {{"SALDO_ANT", std::nullopt}};
    e[73] = {{"SALDO_BIM", cambial + cambialIE33}};
    // 2020's adjusted results: 77 = 69 - 70 - 71 + 72 + 73 - 74 + 75 + 76, 78 = 77 - (58 - 59).
    e[77] = {{"SALDO_BIM", cambial + cambialIE33}};
    e[78] = {{"SALDO_BIM", cambial + cambialIE33 - juros}};
    confere(stored, e);
    for (const auto& [codigo, linha] : stored)
        EXPECT_EQ(linha.at("LAYOUT_STN").toString(), "N");
}

// SP in its older form, from the ledger: initial, updated and executed
// amounts of revenue and expense, the primary result of their difference,
// and the debt at the opening, at the previous bimester's end (29 February)
// and at the period's end, with deductions never below 0 and the change of
// the fiscal net debt in and up to the bimester.
TEST_F(Anexo6Test, ComputesTheStateLayoutOfSpFromTheLedger) {
    cliente("2024", "SP");
    const QDate jan1(2024, 1, 1), fev(2024, 2, 10), mar(2024, 3, 10), abr(2024, 4, 20), mai(2024, 5, 2);
    const std::vector<std::pair<QString, QVariant>> iptu = {{"CODRE", "1112.50.0.1"}};
    const std::vector<std::pair<QString, QVariant>> pessoal = {{"CDCATEC_STN", "3.1.90.11.00"}};
    const double previsao = 1000, reestimativa = 200, arrecadado = 300;
    const double dotacao = 800, suplementacao = 150, liquidado = 500, pago = 100;
    movimento(1, "521110000", jan1, "1", previsao, 0, iptu);
    // Raises the updated amount to 1000 + 200 = 1200 but leaves the initial amount in VALOR at
    // 1000.
    movimento(1, "521210100", fev, "5", reestimativa, 0, iptu);
    movimento(1, "621200000", mar, "5", 0, arrecadado, iptu);
    movimento(1, "621200000", mai, "5", 0, 999, iptu); // after the period
    movimento(1, "522110100", jan1, "1", dotacao, 0, pessoal);
    movimento(1, "522120000", fev, "5", suplementacao, 0, pessoal);
    movimento(1, "622130300", mar, "5", 0, liquidado, pessoal);
    // The executed expense is the sum of accounts 622130300 and 622130400: 500 + 100 = 600.
    movimento(1, "622130400", abr, "5", 0, pago, pessoal);
    const double divida = 10000, amortizadaFev = 1000, amortizadaAbr = 500;
    const double caixa = 3000, saque = 4000, restos = 400, depositos = 100;
    movimento(1, "212110000", jan1, "1", 0, divida);
    movimento(1, "212110000", fev, "5", amortizadaFev, 0);
    movimento(1, "212110000", abr, "5", amortizadaAbr, 0);
    movimento(8, "212110000", jan1, "1", 0, 777); // the pension entity's
    movimento(1, "111110100", jan1, "1", caixa, 0);
    movimento(1, "111110100", mar, "5", 0, saque);
    movimento(1, "631300000", jan1, "1", 0, restos);
    movimento(1, "218810000", fev, "5", 0, depositos);
    const double metaPrimaria = 250, metaNominal = -900;
    meta(9, metaPrimaria);
    meta(15, metaNominal);
    layoutStn = QStringLiteral("N");
    auto m = modulo("30.04.2024", "2");

    ASSERT_TRUE(m->CALCULA_ANEXO6(false)) << m->mensagem().toStdString();

    const auto stored = armazenado("2");
    // An assertion, because the at() calls that follow would throw on a missing line.
    ASSERT_EQ(stored.size(), 54u);
    EXPECT_EQ(stored.at(1).at("DESCRICAO").toString(), "RECEITAS FISCAIS CORRENTES (I) ");
    EXPECT_EQ(stored.at(54).at("TIPO_RELATORIO").toString(), "CALCULO_NOMINAL");
    const Esperado receita = {
        {"VALOR", previsao}, {"DOT_ATUAL", previsao + reestimativa}, {"PERIODO", arrecadado}};
    const Esperado despesa = {
        {"VALOR", dotacao}, {"DOT_ATUAL", dotacao + suplementacao}, {"PERIODO", liquidado + pago}};
    std::map<int, Esperado> e;
    for (int linha : {1, 2, 3, 24})
        e[linha] = receita;
    for (int linha : {25, 26, 29, 40})
        e[linha] = despesa;
    // Revenue less expense, column by column: 1000 - 800 = 200, 1200 - 950 = 250 and 300 - 600 =
    // -300.
    e[41] = {{"VALOR", previsao - dotacao},
             {"DOT_ATUAL", previsao + reestimativa - dotacao - suplementacao},
             {"PERIODO", arrecadado - liquidado - pago}};
    e[42] = {{"VALOR", metaPrimaria}};
    e[53] = {{"VALOR", metaNominal}};
    // Balances: at the opening, on 29 February, on 30 April.
    auto saldos = [](double a, double b, double c) {
        return Esperado{{"SALDO_ANT", a}, {"VALOR", b}, {"SALDO_BIM", c}};
    };
    // The middle balance includes the February repayment and the last one also April's: 10000,
    // 9000, 8500.
    e[43] = saldos(divida, divida - amortizadaFev, divida - amortizadaFev - amortizadaAbr);
    e[45] = saldos(caixa, caixa, caixa - saque);
    e[47] = saldos(restos, restos, restos);
    e[54] = saldos(0, depositos, depositos);
    e[44] = saldos(caixa - restos, caixa - restos - depositos, 0); // -1500 at the end: none
    // Net debt is 10000 - 2600 = 7400 at the opening, 9000 - 2500 = 6500 in February and the full
    // 8500 at the end, because a negative deduction counts as 0 and does not add to the debt.
    e[48] = e[51] = saldos(divida - (caixa - restos), divida - amortizadaFev - (caixa - restos - depositos),
                           divida - amortizadaFev - amortizadaAbr);
    const double final = divida - amortizadaFev - amortizadaAbr;
    // The first column is the change within the bimester, 8500 - 6500 = 2000, the second the
    // change since the opening, 8500 - 7400 = 1100. Closing less earlier balance, so a growing
    // debt is positive.
    e[52] = {{"SALDO_ANT", final - (divida - amortizadaFev - (caixa - restos - depositos))},
             {"SALDO_BIM", final - (divida - (caixa - restos))}};
    confere(stored, e);
}

// SP with layout "N" prints the older form: its own report, columns and
// the annex's note whatever its period.
TEST_F(Anexo6Test, PrintsTheOlderFormForSp) {
    cliente("2024", "SP");
    // The note is stored for period 1 while the run is for period 2, yet its text is still
    // expected in the report.
    insertRow(conexao, "DA101_NOTA",
              {{"TIPO", "RRE"},
               {"ANEXO", "ANEXO VI - RESULTADOS"},
               {"PERIODO", "1"},
               {"NOTAEXPLICATIVA", "Nota."}});
    // Built directly, because modulo() offers no way to ask for the note. No context is passed, so
    // the report is taken from relatorio() instead of the recording service.
    TDM_RREO_ANEXO6 m(conexao, ParametrosPeriodo{.layoutStn = "N",
                                                 .periodo = "2",
                                                 .periodoReferencia = "2",
                                                 .dataIni = QDate(2024, 3, 1),
                                                 .dataFim = QDate(2024, 4, 30),
                                                 .notaExp = true});
    ASSERT_TRUE(m.CALCULA_ANEXO6(false)) << m.mensagem().toStdString();

    zuvera::report::Report rel = m.relatorio();

    EXPECT_EQ(rel.name, "RelAudesp");
    EXPECT_FALSE(rel.item("subMETA_NOMINAL")->subreport->rows->isEmpty());
    EXPECT_EQ(rel.item("subJUROS_NOMINAIS"), nullptr);
    QStringList titulos;
    for (const auto& item : rel.item("subCALCULO_NOMINAL")->subreport->title.items)
        titulos.append(item.text);
    // The three headings follow from the dates: the end of the year before, the months up to the
    // previous bimester, and the months of the current one.
    EXPECT_EQ(titulos, (QStringList{"DÍVIDA FISCAL LÍQUIDA", "Em 31/Dez/2023 (a)", "Em Jan a Fev/2024 (b)",
                                    "Em Mar a Abr/2024 (c)"}));
    EXPECT_TRUE(rel.item("memoNota")->visible);
    EXPECT_EQ(rel.item("memoNota")->text, "Nota.");
}

// A row the table refuses rolls the whole period back: the old rows stay.
TEST_F(Anexo6Test, KeepsThePreviousRowsWhenTheSaveFails) {
    cliente("2024");
    insertRow(conexao, "ANEXO_RREO_06",
              {{"BIMESTRE", "2"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}, {"DOT_ATUAL", 4321.0}});
    zuvera::test::fiscal::recusaLinha(conexao, "ANEXO_RREO_06", "NEW.CODIGO = 60");
    auto m = modulo("30.04.2024", "2");

    EXPECT_FALSE(m->CALCULA_ANEXO6(false));

    EXPECT_EQ(m->situacao(), TDM_RREO_ANEXO6::Situacao::Falhou);
    // The text of the refusal has to reach the message, not just a general notice of failure.
    EXPECT_TRUE(m->mensagem().contains("linha recusada")) << m->mensagem().toStdString();
    EXPECT_EQ(errosRegistrados.size(), 1);
    EXPECT_EQ(dialogs.entries().size(), 1);
    const auto stored = armazenado("2");
    // A size of one rules out lines left over from the failed save, and the 4321 below shows that
    // the old row came back with its value.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.at(1).at("DOT_ATUAL").toDouble(), 4321.0);
}

// From 2023 the pension scheme's budget reserve (line 82) reads the class
// without its points, so a dotted class counts as an undotted one does.
TEST_F(Anexo6Test, CountsTheRppsReserveWhateverThePointsOfItsClass) {
    cliente("2024");
    const QDate jan1(2024, 1, 1);
    const double pontuada = 120, semPontos = 45, outraClasse = 7;
    const std::vector<std::pair<QString, QVariant>> reserva = {{"CDFUNCAO", "99"}, {"CDSUBFUNCAO", "997"}};
    // Works on a copy of reserva, so the function and subfunction are shared while each movement
    // gets its own class and class column.
    auto com = [&](const char* coluna, const char* classe) {
        auto v = reserva;
        v.push_back({QString::fromLatin1(coluna), QString::fromLatin1(classe)});
        return v;
    };
    movimento(1, "522110000", jan1, "1", pontuada, 0, com("CDCATEC_STN", "9.9.99.99.00"));
    movimento(1, "522120000", jan1, "1", semPontos, 0, com("CDCATEC", "99999900"));
    movimento(1, "522190000", jan1, "1", outraClasse, 0, com("CDCATEC_STN", "3.3.90.30.00"));
    auto m = modulo("30.04.2024", "2");

    ASSERT_TRUE(m->CALCULA_ANEXO6(false)) << m->mensagem().toStdString();

    const auto stored = armazenado("2");
    // Stops here if the line is missing, since at(82) would otherwise throw.
    ASSERT_TRUE(stored.count(82));
    EXPECT_NEAR(stored.at(82).at(QStringLiteral("SALDO_ANT")).toDouble(), pontuada + semPontos, 0.001);
}

// An unsupported exercise is a refusal, with a status of its own, and not a failed run. It must be
// logged, shown to the user in the same words, and leave the table as it was.
TEST_F(Anexo6Test, RefusesAnExerciseWithoutALayoutAndKeepsTheStoredRows) {
    cliente("2026");
    insertRow(conexao, "ANEXO_RREO_06", {{"BIMESTRE", "2"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}});
    auto m = modulo("30.04.2026", "2");

    EXPECT_FALSE(m->CALCULA_ANEXO6(false));

    EXPECT_EQ(m->situacao(), TDM_RREO_ANEXO6::Situacao::NaoDisponivel);
    EXPECT_EQ(errosRegistrados,
              QStringList{"Layout do Anexo 6 do RREO não disponível para o exercício 2026."});
    EXPECT_EQ(dialogs.texts(), errosRegistrados);
    EXPECT_EQ(armazenado("2").size(), 1u);
}

// Clients of AM and PI type their targets; one not typed comes from the LDO.
// With the divisor of thousands, targets and typed values are in thousands too.
TEST_F(Anexo6Test, TakesTypedTargetsOfAmOrTheLdosAndDividesEveryAmount) {
    cliente("2024", "AM");
    receita(1, "1112.50.0.1", 1234567.89);
    meta(9, 999999); // the primary target is typed: not read
    meta(15, 7654321.00);
    insertRow(conexao, "ANEXO_RREO_06", {{"BIMESTRE", "2"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}});
    // A typed target of 0 counts as not typed, so the nominal one is looked up in the LDO while
    // the primary keeps the 5000000 passed here.
    auto m = modulo("30.04.2024", "2", 250500.00, 0, 5000000.00, 0, 0, 1000);

    // The second argument asks for a calculation without saving, so the results have to be read
    // from the module's own rows.
    ASSERT_TRUE(m->CALCULA_ANEXO6(false, true));

    const AnnexRows& rows = m->cdsGeral();
    // Dereferences what find() returns without a check, so it may be used only for codes the
    // layout contains.
    auto v = [&](int codigo, const char* coluna) { return rows.value(*rows.find(codigo), coluna); };
    EXPECT_DOUBLE_EQ(v(3, "DOT_ATUAL"), 1234.57);
    EXPECT_DOUBLE_EQ(v(57, "VALOR"), 5000.00);
    EXPECT_DOUBLE_EQ(v(61, "VALOR"), 7654.32);
    EXPECT_DOUBLE_EQ(v(97, "SALDO_BIM"), 250.50);
    // Asked not to save, the table keeps what it had.
    EXPECT_EQ(armazenado("2").size(), 1u);
}

} // namespace

namespace {

// The report's header and notes come from the run and the report parameters.
TEST_F(Anexo6Test, PreparesTheReportHeaderAndSaysWhenTheNoteIsMissing) {
    cliente("2024");
    // Built by hand to turn on both the note and the errata, neither of which is seeded.
    TDM_RREO_ANEXO6 m(conexao, ParametrosPeriodo{.layoutStn = "S",
                                                 .periodo = "2",
                                                 .periodoReferencia = "2",
                                                 .dataIni = QDate(2024, 3, 1),
                                                 .dataFim = QDate(2024, 4, 30),
                                                 .divisor = 1000,
                                                 .notaExp = true,
                                                 .errata = true});
    ASSERT_TRUE(m.CALCULA_ANEXO6(false));

    zuvera::report::Report rel = m.relatorio();

    // The heading runs from January although dataIni is 1 March, because the annex accumulates
    // from the start of the year.
    EXPECT_EQ(rel.item("lblPeriodo")->text, "PERIODO: Janeiro a Abril 2024/BIMESTRE 2");
    EXPECT_EQ(rel.item("lblDivisor")->text, "R$ Milhares");
    EXPECT_EQ(rel.item("lblCliente")->text, "MUNICÍPIO DE VALE VERDE");
    // Both pointers are asserted before use, as the next line would dereference them.
    ASSERT_NE(rel.item("subCALCULO_NOMINAL"), nullptr);
    ASSERT_NE(rel.item("subCALCULO_NOMINAL")->subreport->rows, nullptr);
    EXPECT_FALSE(rel.item("subCALCULO_NOMINAL")->subreport->rows->isEmpty());
    EXPECT_FALSE(rel.item("memoNota")->visible);
    EXPECT_FALSE(rel.item("memoErrata")->visible); // the errata is asked for only without a note
    // Compares the whole list, so a second message, such as one about the errata, would fail the
    // test too.
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"});
}

} // namespace
