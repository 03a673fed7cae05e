/*
 * Runs the annex computation and its printing against temporary databases and compares the stored
 * rows, the report items and the PDF text with figures worked out by hand. A test inserts a
 * client, then accounts, commitments or ledger entries, builds the module for a bimester, lets it
 * compute or print, and reads ANEXO_RREO_01 or the report back. The client comes first, because
 * the module builder takes the year from the client row. Expected rows are sparse maps from column
 * to value, checked by one comparison that treats a missing column as 0 and a NaN as a required
 * null. National layouts are stored under "S" and state layouts under "N", so both can exist for
 * the same bimester.
 */
#include "fiscal/rreo/anexo1/rreo_anexo1.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_output.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <tuple>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The module supplies the list of columns, and confere walks this list, not the expected map. A
// value column added to the module is therefore compared at once, with 0 expected until a test
// names it, and a key of an expected map has to be spelled as it is here to take part.
const QStringList kColunas = TdmMontaAnexo1::colunasValor();
// confere recognises this value with std::isnan, because a NaN compares unequal even to itself.
// Writing N for a column asks for a database null, while leaving the column out asks for 0.
constexpr double N = kValorNulo; // a cell stored as null

// Expected values of a row by column; columns not named are 0.
using Esperado = std::map<QString, double>;

// The percentages are the shares of the current forecast, rounded to two decimals: 14850 of 102900
// is 14.4315 and is expected as 14.43, a difference the 0.001 tolerance of confere would not let
// pass. The last argument is the current forecast less the accumulated collection, 102900 - 14850
// = 88050, and is negative when more was collected than forecast.
Esperado receita(double inicial, double atual, double periodo, double acumulada, double perc1, double perc2,
                 double realizar) {
    return {{"DOT_INICIAL", inicial}, {"DOT_ATUAL", atual}, {"PERIODO", periodo},   {"ACUMULADA", acumulada},
            {"PERC1", perc1},         {"PERC2", perc2},     {"AREALIZAR", realizar}};
}

// Appropriation, committed in and up to the bimester, liquidated in and up
// to it, paid; the balances follow.
Esperado despesa(double inicial, double atual, double empBim, double emp, double liqBim, double liq,
                 double pag, double rp = 0) {
    return {{"DOT_INICIAL", inicial}, {"DOT_ATUAL", atual},       {"DEMP_BIM", empBim},
            {"DEMP_ACUMULADA", emp},  {"DLIQ_BIM", liqBim},       {"DLIQ_ACUMULADA", liq},
            {"DPAG_ACUMULADA", pag},  {"SALDO_EMP", atual - emp}, {"DLIQ_SALDO", atual - liq},
            {"RP_NAO_PROCESSADO", rp}};
}

// GoogleTest builds a new object for each test, so no rows pass from one test to another. The
// small helpers below insert one record each (deducao two) and check nothing themselves; a test
// calls cliente, then the data helpers, then modulo, and reads the result with armazenado once the
// computation has run.
class Anexo1Test : public ::testing::Test {
protected:
    // The order of these members matters: the connection is opened on the path of the database, so
    // the database has to be constructed before it, and it is destroyed after it.
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    // Receives what the module reports through its context: error messages, dialog texts and the
    // reports shown. It has to outlive the modules built on it, which holds because they are
    // locals of the tests.
    zuvera::test::fiscal::RegistroAnexo registro;
    // Gives each receipt its own number in NLANC, counted from 1 within a test.
    int m_lancamento = 0;

    void cliente(int ano, const char* uf = "SC") { zuvera::test::fiscal::insereCliente(conexao, ano, uf); }
    // TOTOR is the initial forecast and feeds DOT_INICIAL. The digits of CODRE decide the line, so
    // a test moves an amount to another line by changing the code alone.
    void conta(int ficha, const char* codre, double totor) {
        insertRow(conexao, "RECDIS", {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", "N"}, {"TOTOR", totor}});
    }
    // Changes the forecast from a given day on: DOT_ATUAL is TOTOR plus the changes dated up to
    // the end of the bimester. A nonzero deduz names the account being deducted from, and 0 is
    // stored as null, which marks an ordinary change.
    void altera(int ficha, QDate dia, double valor, int deduz = 0) {
        insertRow(conexao, "RECALP",
                  {{"FICHA", ficha},
                   {"DTLAN", dia},
                   {"VALOR", valor},
                   {"FICHA_DEDUZ", deduz ? QVariant(deduz) : QVariant()}});
    }
    // The day decides where the amount counts. With bimester 3 selected, a receipt of February
    // enters ACUMULADA, one of May enters PERIODO as well, and one of July enters neither.
    // Deductions are passed as negative amounts with the deducted account in deduz.
    void arrecada(int ficha, QDate dia, double valor, int deduz = 0) {
        insertRow(conexao, "RECEIT",
                  {{"NLANC", ++m_lancamento},
                   {"FICHA", ficha},
                   {"DTLAN", dia},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz ? QVariant(deduz) : QVariant()}});
    }
    void deducao(int ficha, const char* codre, int deduzida, double orcado) {
        conta(ficha, codre, 0);
        insertRow(conexao, "RECORC_DEDUCOES", {{"FICHA", deduzida}, {"CODRE_REF", codre}, {"VALOR", orcado}});
    }
    void ficha(int ficha, const QVariant& catecStn, const char* catec, double dotac,
               const char* subfuncao = "122", const char* cfpro = "04.122.0001") {
        insertRow(conexao, "DESDIS",
                  {{"FICHA", ficha},
                   {"CATEC_STN", catecStn},
                   {"CATEC", catec},
                   {"DOTAC", dotac},
                   {"EXTRA", "N"},
                   {"SUBFUNCAO", subfuncao},
                   {"CFPRO", cfpro}});
    }
    // Adds to the appropriation from its day on: 60000 with a credit of 2000 in March and one of
    // 500 in July is 62000 in bimester 3 and 62500 in bimester 6.
    void credito(int ficha, QDate dia, double valor) {
        insertRow(conexao, "DESALD", {{"FICHA", ficha}, {"DTLAN", dia}, {"VALOR", valor}});
    }
    // The commitment carries its own category, one level longer than that of the appropriation.
    // tpem is a QVariant so that a test can store no type at all, and a nonzero pkempa makes the
    // commitment refer to an earlier one, whose kind then decides whether this one counts as
    // committed.
    void empenha(int pkemp, int ficha, QDate dia, double valor, const char* catec,
                 const QVariant& tpem = "OR", int pkempa = 0) {
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", ficha},
                   {"DATAE", dia},
                   {"VADEM", valor},
                   {"CATEC_STN", catec},
                   {"TPEM", tpem},
                   {"PKEMPA", pkempa ? QVariant(pkempa) : QVariant()}});
    }
    // The record has no appropriation or category, so the amount finds its expense line through
    // the commitment. The commitment therefore has to be inserted as well, and the date here is
    // independent of the commitment's own.
    void liquida(int pkemp, QDate dia, double valor) {
        insertRow(conexao, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", dia}, {"VADEM", valor}});
    }
    // Tied to the commitment in the same way as a liquidation, but dated by DTLAN. Payments feed
    // DPAG_ACUMULADA alone, as the expense rows have no column for payments within the bimester.
    void paga(int pkemp, QDate dia, double valor) {
        insertRow(conexao, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp}, {"DTLAN", dia}, {"VALOR", valor}});
    }
    void razao(const char* balco, const char* ie, QDate dia, double debito, double credito) {
        insertRow(conexao, "CONDIA_OXB",
                  {{"BALCO", balco}, {"IE", ie}, {"DATAE", dia}, {"DEBIT", debito}, {"CREDI", credito}});
    }

    // Needs the client row, and throws ParametroInvalido for a bimester or a layout code the
    // parameters do not admit. The divisor scales the stored amounts as well as the printed ones:
    // with 1000, a forecast of 98000 is stored as 98.
    std::unique_ptr<TDM_RREO_ANEXO1> modulo(int bimestre, int divisor = 1, const char* layout = "S") {
        const int ano = lerAno();
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        // First day of the first month of the bimester: 2 * 3 - 1 = 5 gives 1 May, and 2 * 6 - 1 =
        // 11 gives 1 November. Amounts dated from this day to the end of the bimester are those of
        // the bimester, the earlier ones count in the accumulated columns alone.
        p.dataIni = QDate(ano, 2 * bimestre - 1, 1);
        p.divisor = divisor;
        p.layoutStn = QString::fromLatin1(layout);
        return std::make_unique<TDM_RREO_ANEXO1>(conexao, p, registro.contexto());
    }
    // linhasGravadas returns its rows keyed by CODIGO, so the query supplies the constant 1 under
    // that name and the row is fetched by it. Without a client row, at(1) throws.
    int lerAno() {
        return zuvera::test::fiscal::linhasGravadas(conexao, "SELECT 1 AS CODIGO, MEXER FROM CADCLI")
            .at(1)
            .value("MEXER")
            .toInt();
    }
    // Filters by bimester and layout, so rows of another layout for the same bimester do not mix
    // with those under test. The map is keyed by CODIGO, which is the line number used throughout
    // the expected values.
    std::map<int, QVariantMap> armazenado(const char* bimestre, const char* layout = "S") {
        return zuvera::test::fiscal::linhasGravadas(
            conexao, "SELECT * FROM ANEXO_RREO_01 WHERE BIMESTRE = :B AND LAYOUT_STN = :L",
            {{"B", bimestre}, {"L", layout}});
    }
    // Every value column of each row named, against the stored row.
    void confere(const std::map<int, QVariantMap>& linhas, const std::map<int, Esperado>& esperado) {
        // Only the rows named are compared, so a test lists the lines its data reaches and those
        // that must stay at 0, such as 148 or 90, given as an empty map.
        for (const auto& [codigo, e] : esperado) {
            // A fatal assertion leaves this helper and not the test that called it. It also keeps
            // at() on the next line from throwing when the row was not stored.
            ASSERT_TRUE(linhas.count(codigo)) << "row " << codigo;
            const QVariantMap& l = linhas.at(codigo);
            for (const QString& c : kColunas) {
                const auto it = e.find(c);
                // A column not named is expected as 0. A stored null converts to 0 as well, so the
                // expense columns of a revenue row, and the reverse, can be left out whether they
                // hold null or 0.
                const double v = it == e.end() ? 0 : it->second;
                const QVariant s = l.value(c);
                if (std::isnan(v))
                    EXPECT_TRUE(s.isNull())
                        << "row " << codigo << " " << c.toStdString() << " = " << s.toDouble();
                else
                    EXPECT_NEAR(s.toDouble(), v, 0.001) << "row " << codigo << " " << c.toStdString();
            }
        }
    }

    // Revenue: taxes with a deduction pair, intra-budget taxes, pension
    // resources of earlier years, credit operations (one intra); expense:
    // personnel classified by CATEC, a commitment of kind RD and one that
    // refers to it, debt of subfunction 846, intra-budget expense; the
    // surplus account of the ledger. Dates in every bimester.
    void municipio(int ano, const char* refinanciamento, const char* refinanciamentoIntra) {
        auto d = [ano](int m, int dia) { return QDate(ano, m, dia); };
        // The receipts fall before, in and after bimester 3. Up to June they give 12000 + 3000,
        // less the deduction of 150, so 14850; in bimester 6 the 1000 of July joins them and makes
        // 15850, with nothing in the bimester itself.
        conta(1, "1112.50.0.1", 100000);
        altera(1, d(3, 10), 5000);
        arrecada(1, d(2, 20), 12000);
        arrecada(1, d(5, 10), 3000);
        arrecada(1, d(7, 2), 1000);
        // The three parts of the deduction pair sit in different tables: the budget of -2000, the
        // change of -100 and the collection of -150. They are negative already, so the line
        // results from adding them.
        deducao(2, "9112.50.0.1", 1, -2000);
        altera(2, d(4, 1), -100, 1);
        arrecada(2, d(5, 15), -150, 1);
        conta(3, "7112.50.0.1", 4000);
        arrecada(3, d(5, 5), 1000);
        conta(4, "9990.00.0.1", 700);
        arrecada(4, d(1, 10), 300);
        conta(5, refinanciamento, 50000);
        arrecada(5, d(5, 20), 20000);
        conta(6, refinanciamentoIntra, 8000);
        arrecada(6, d(6, 1), 400);

        ficha(10, {}, "3.1.90.11", 60000);
        credito(10, d(3, 1), 2000);
        credito(10, d(7, 15), 500);
        empenha(101, 10, d(2, 10), 30000, "3.1.90.11.00");
        liquida(101, d(5, 10), 20000);
        paga(101, d(6, 10), 15000);
        empenha(102, 10, d(5, 15), 1000, "3.1.90.11.00", "RD");
        liquida(102, d(5, 15), 1000);
        paga(102, d(5, 15), 1000);
        // An ordinary kind of its own, but tied to commitment 102 by the last argument, so these
        // 500 are left out of the committed amounts too.
        empenha(103, 10, d(5, 16), 500, "3.1.90.11.00", "OR", 102);
        // Dated after June, so bimester 3 does not see it. In bimester 6 it lifts committed
        // expense above revenue and produces the deficit.
        empenha(104, 10, d(11, 10), 60000, "3.1.90.11.00");
        ficha(11, "4.6.90.76", "4.6.90.76", 9000, "846");
        empenha(111, 11, d(3, 1), 4000, "4.6.90.76.00");
        liquida(111, d(3, 5), 4000);
        // The modality 91 makes this intra-budget expense. It is committed, liquidated and paid
        // within May, so the same 800 is expected in the bimester and accumulated columns alike.
        ficha(12, "3.3.91.39", "3.3.91.39", 1000);
        empenha(121, 12, d(5, 1), 800, "3.3.91.39.00");
        liquida(121, d(5, 2), 800);
        paga(121, d(5, 3), 800);

        // The one entry that counts. The next has an IE above 32, and the last falls on 1 January
        // of the following year, one day past the end of bimester 6.
        razao("522130100", "10", d(1, 2), 1234567.89, 0);
        razao("522130100", "40", d(1, 2), 999, 0); // the ledger's own entries above 32 are left out
        razao("522130100", "10", d(12, 31).addDays(1), 555, 0);
    }
};

// Bimester 3 of 2024 in reais: collections of May and June in the
// bimester, the deduction pair subtracted as stored, the intra taxes in line
// 65 and their twin 108, the intra refinancing in line 69 only (not in 65 nor
// in 148), the RD commitment and the one referring to it left out of the
// committed amounts, subfunction 846 in the external debt line, and a
// surplus, since liquidated expense is below revenue.
TEST_F(Anexo1Test, ComputesTheThirdBimesterOf2024) {
    // The expected figures below follow from municipio with 30 June 2024 as the end date.
    cliente(2024);
    municipio(2024, "2111.02.1.1", "8111.02.1.1");
    auto m = modulo(3);

    // The argument false computes and stores without printing. ASSERT stops the test here on
    // failure, since the row checks would then report a long list of follow-up errors.
    ASSERT_TRUE(m->CALCULA_ANEXO1(false)) << m->mensagem().toStdString();
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Calculado);

    const auto linhas = armazenado("3");
    EXPECT_EQ(linhas.size(), 175u);
    // Line 4: 100000 + 5000 with the deduction's -2000 and -100; 3000 - 150 in the bimester.
    const Esperado l4 = receita(98000, 102900, 2850, 14850, 2.77, 14.43, 88050);
    const Esperado intra = receita(4000, 4000, 1000, 1000, 25, 25, 3000);
    const Esperado l69 = receita(58000, 58000, 20400, 20400, 35.17, 35.17, 37600);
    Esperado l74 = receita(160000, 164900, 24250, 36250, 14.71, 21.98, 128650);
    // The total with the deficit equals the total without it, as row 75 holds no deficit in this
    // bimester.
    Esperado l76 = l74;
    // 30000 committed in February and nothing in the bimester, because the May commitments are
    // those of kind RD and the one referring to it. The liquidation of 20000 falls in May and
    // stands beside the 1000 of the RD commitment.
    const Esperado l82 = despesa(60000, 62000, 0, 30000, 21000, 21000, 16000);
    const Esperado l92 = despesa(1000, 1000, 800, 800, 800, 800, 800);
    const Esperado l99 = despesa(9000, 9000, 0, 4000, 0, 4000, 0);
    const Esperado l101 = despesa(70000, 72000, 800, 34800, 21800, 25800, 16800);
    // The surplus is worked out for each stage of the expense against the same 36250 collected:
    // 1450 over committed, 10450 over liquidated and 19450 over paid.
    Esperado l102 = {{"DEMP_ACUMULADA", 36250 - 34800},
                     {"DLIQ_ACUMULADA", 36250 - 25800},
                     {"DPAG_ACUMULADA", 36250 - 16800}};
    // Expense plus surplus brings each accumulated column up to the revenue of 36250, while the
    // columns of the bimester and the appropriations stay those of row 101.
    Esperado l103 = despesa(70000, 72000, 800, 36250, 21800, 36250, 36250);
    for (const char* c :
         {"DOT_INICIAL", "DOT_ATUAL", "DEMP_BIM", "SALDO_EMP", "DLIQ_BIM", "DLIQ_SALDO", "RP_NAO_PROCESSADO"})
        l102[c] = N;
    // The helper has filled both balances from its arguments, so they are overwritten: the total
    // with the surplus is stored without balances.
    l103["SALDO_EMP"] = N;
    l103["DLIQ_SALDO"] = N;
    confere(linhas, {
                        {4, l4},
                        {3, l4},
                        {1, l4},
                        {65, intra},
                        {108, intra},
                        {105, intra},
                        {148, {}},
                        {69, l69},
                        {74, l74},
                        {75,
                         {{"DOT_INICIAL", N},
                          {"DOT_ATUAL", N},
                          {"PERIODO", N},
                          {"PERC1", N},
                          {"PERC2", N},
                          {"AREALIZAR", N}}},
                        {76, l76},
                        {82, l82},
                        {90, {}},
                        {92, l92},
                        {173, l92},
                        {99, l99},
                        {101, l101},
                        {102, l102},
                        {103, l103},
                        {104,
                         {{"DEMP_BIM", N},
                          {"DEMP_ACUMULADA", N},
                          {"DLIQ_BIM", N},
                          {"DLIQ_ACUMULADA", N},
                          {"DPAG_ACUMULADA", N},
                          {"RP_NAO_PROCESSADO", N}}},
                    });
}

// Bimester 6 of 2024 in thousands: committed expense above revenue gives a
// deficit, which the total with the deficit counts as collected; the
// commitments not liquidated are unprocessed unpaid commitments; line 79 is
// the ledger's balance, line 78 keeps only its forecast.
// A commitment without type is of no kind the committed expense leaves out.
TEST_F(Anexo1Test, CountsACommitmentWithoutTypeAsCommittedExpense) {
    cliente(2024);
    municipio(2024, "2111.02.1.1", "8111.02.1.1");
    // The type is a null, not an empty text. In SQL a comparison with null is neither true nor
    // false, so a plain condition excluding kinds such as RD would drop this commitment together
    // with them.
    empenha(105, 10, QDate(2024, 5, 20), 700, "3.1.90.11.00", QVariant());
    auto m = modulo(3);
    ASSERT_TRUE(m->CALCULA_ANEXO1(false)) << m->mensagem().toStdString();
    const auto linhas = armazenado("3");
    // The 700 stands alone in the bimester, since the other commitments of May on this line are of
    // kind RD or refer to one.
    EXPECT_DOUBLE_EQ(linhas.at(82).value("DEMP_BIM").toDouble(), 700);
    EXPECT_DOUBLE_EQ(linhas.at(82).value("DEMP_ACUMULADA").toDouble(), 30000 + 700);
}

// Same data as bimester 3, read with December as the end date and amounts divided by 1000. The
// July receipt, the July credit and the November commitment now count, and the commitments not yet
// liquidated appear as unprocessed.
TEST_F(Anexo1Test, ComputesTheSixthBimesterOf2024InThousands) {
    cliente(2024);
    municipio(2024, "2111.02.1.1", "8111.02.1.1");
    auto m = modulo(6, 1000);

    ASSERT_TRUE(m->CALCULA_ANEXO1(false)) << m->mensagem().toStdString();

    const auto linhas = armazenado("6");
    // Revenue up to December (none in the bimester): 15.85 on line 4, 1 on 65, 20.4 on 69.
    const double receita74 = 15.85 + 1 + 20.4;
    // Committed: 30000 + 60000 on 82, 0.8 intra, 4 of debt.
    const double emp101 = 90 + 0.8 + 4, liq101 = 21 + 0.8 + 4;
    // In the last bimester the deficit is measured on committed expense: 94.8 - 37.25 = 57.55.
    // Liquidated expense of 25.8 lies below revenue and would have given none.
    const double deficit = emp101 - receita74;
    // Row 76 counts the deficit as collected, so its share is 94.8 of 164.9, or 57.49, and the
    // remainder shrinks to 70.1. Row 77 adds 0.7 and 1234.57 to 1235.27; its accumulated 1234.87
    // includes the 0.3 collected on the 9990 account, although row 78 itself shows null there.
    confere(linhas,
            {
                {4, receita(98, 102.9, 0, 15.85, 0, 15.4, 87.05)},
                {74, receita(160, 164.9, 0, receita74, 0, 22.59, 164.9 - receita74)},
                {75,
                 {{"DOT_INICIAL", N},
                  {"DOT_ATUAL", N},
                  {"PERIODO", N},
                  {"ACUMULADA", deficit},
                  {"PERC1", N},
                  {"PERC2", N},
                  {"AREALIZAR", N}}},
                {76, receita(160, 164.9, 0, receita74 + deficit, 0, 57.49, 164.9 - receita74 - deficit)},
                {78,
                 {{"DOT_INICIAL", 0.7},
                  {"DOT_ATUAL", 0.7},
                  {"PERIODO", N},
                  {"ACUMULADA", N},
                  {"PERC1", N},
                  {"PERC2", N},
                  {"AREALIZAR", N}}},
                {79,
                 {{"DOT_INICIAL", N},
                  {"DOT_ATUAL", 1234.57},
                  {"PERIODO", N},
                  {"ACUMULADA", 1234.57},
                  {"PERC1", N},
                  {"PERC2", N},
                  {"AREALIZAR", N}}},
                {77,
                 {{"DOT_INICIAL", 0.7},
                  {"DOT_ATUAL", 1235.27},
                  {"PERIODO", N},
                  {"ACUMULADA", 1234.87},
                  {"PERC1", N},
                  {"PERC2", N},
                  {"AREALIZAR", N}}},
                {82, despesa(60, 62.5, 60, 90, 0, 21, 16, 69)},
                {101, despesa(70, 72.5, 60, emp101, 0, liq101, 16.8, 69)},
            });
    // No surplus with a deficit.
    EXPECT_NEAR(linhas.at(102).value("DEMP_ACUMULADA").toDouble(), 0, 0.001);
}

} // namespace

namespace {

// A row the table refuses rolls the whole period back: the old rows stay.
TEST_F(Anexo1Test, KeepsTheStoredRowsWhenARowIsRefused) {
    cliente(2024);
    // Stands for the result of an earlier run. Its amount is one the computation could not produce
    // from an otherwise empty budget, so finding it again shows that the deletion was undone too.
    insertRow(conexao, "ANEXO_RREO_01",
              {{"BIMESTRE", "3"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}, {"DOT_ATUAL", 4321.0}});
    // Refuses one row by its code, so the failure comes while the new rows are being written and
    // not before the old one is deleted.
    zuvera::test::fiscal::recusaLinha(conexao, "ANEXO_RREO_01", "NEW.CODIGO = 74");
    auto m = modulo(3);

    EXPECT_FALSE(m->CALCULA_ANEXO1(false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_TRUE(m->mensagem().contains("linha recusada")) << m->mensagem().toStdString();
    // The failure is reported once, although it passes through the row, the transaction and the
    // computation.
    EXPECT_EQ(registro.erros.size(), 1);
    const auto linhas = armazenado("3");
    // One row and not 175 or a part of them: neither the old row was lost nor were new ones left
    // behind.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.at(1).value("DOT_ATUAL").toDouble(), 4321.0);
}

// One refused combination: year, state, layout code and the exact message the user gets. The
// message of a national layout names the year, that of a state layout the state as well.
struct SemLayout {
    int ano;
    const char* uf;
    const char* layout;
    const char* mensagem;
};

// Checks that the refusal comes before anything is deleted, using a stored row that has to survive
// it.
TEST_F(Anexo1Test, RefusesAnExerciseOrAStateWithoutALayoutAndDeletesNothing) {
    const SemLayout cases[] = {
        {2026, "SC", "S", "Layout do Anexo 1 do RREO não disponível para o exercício 2026."},
        {2024, "MA", "N", "Layout estadual (MA) do Anexo 1 do RREO não disponível para o exercício 2024."},
    };
    for (const SemLayout& c : cases) {
        // Each case has its own database, so the client and the stored row of one case cannot
        // influence the next. The fixture's own connection stays unused here.
        zuvera::test::TestDatabase outra;
        Connection cx(zuvera::test::embeddedParams(outra.path()));
        zuvera::test::fiscal::insereCliente(cx, c.ano, QString::fromLatin1(c.uf));
        insertRow(cx, "ANEXO_RREO_01", {{"BIMESTRE", "2"}, {"CODIGO", 1}, {"LAYOUT_STN", c.layout}});
        zuvera::test::fiscal::RegistroAnexo r;
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(c.ano, 2);
        p.layoutStn = QString::fromLatin1(c.layout);
        TDM_RREO_ANEXO1 m(cx, p, r.contexto());

        EXPECT_FALSE(m.CALCULA_ANEXO1(false));

        EXPECT_EQ(m.situacao(), SituacaoAnexo::NaoDisponivel) << c.uf;
        // The message goes to the error list and to the dialogs once each, with the same text, so
        // comparing whole lists also rules out a second message.
        EXPECT_EQ(r.erros, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(r.dialogs.texts(), r.erros);
        EXPECT_EQ(zuvera::test::fiscal::linhasGravadas(cx, "SELECT * FROM ANEXO_RREO_01").size(), 1u) << c.uf;
    }
}

// Covers the run that computes in memory alone, then the two parameters that are refused while the
// module is being built.
TEST_F(Anexo1Test, LeavesTheTableUntouchedWithoutSavingAndRefusesALongLayoutCode) {
    cliente(2024);
    insertRow(conexao, "ANEXO_RREO_01",
              {{"BIMESTRE", "3"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}, {"DOT_ATUAL", 1.0}});
    conta(1, "1112.50.0.1", 100000);
    auto m = modulo(3);

    // The second argument asks for the computation without saving. The rows are then available in
    // cdsGeral, while the table keeps what it had.
    ASSERT_TRUE(m->CALCULA_ANEXO1(false, true));

    EXPECT_EQ(armazenado("3").size(), 1u);
    // No intra-budget data: revenue and expense only, without line 59.
    EXPECT_EQ(m->cdsGeral().rows().size(), 103);
    EXPECT_FALSE(m->TEM_RECEITA_INTRA());
    EXPECT_DOUBLE_EQ(m->cdsGeral().value(*m->cdsGeral().find(4), "DOT_INICIAL"), 100000);

    // The exception comes before there is a module to ask for a situation or a message, unlike the
    // layouts that are valid codes but have no annex, which end as NaoDisponivel.
    EXPECT_THROW(modulo(3, 1, "SS"), ParametroInvalido);
    EXPECT_THROW(modulo(7), ParametroInvalido);
}

// 2021: elements 76 and 77 of subfunction 846 (76 stays in the ordinary
// amortization, 77 goes to the external contractual debt); the capital
// codes of a current type count in line 41 and their intra twins in 143
// (+102), not in the capital lines.
TEST_F(Anexo1Test, ComputesTheSixthBimesterOf2021) {
    // Here the last digit of a revenue code, its type, decides between current and capital lines,
    // so the codes below differ in little else.
    cliente(2021);
    auto d = [](int m, int dia) { return QDate(2021, m, dia); };
    conta(1, "2210.00.1.2", 3000); // a capital code of type 2
    arrecada(1, d(3, 1), 300);
    conta(2, "2210.00.1.1", 1000); // of the capital type 1
    arrecada(2, d(11, 1), 100);
    conta(3, "8210.00.1.2", 500); // the intra twin of the first
    // Committed in February and not liquidated, so the full 700 is expected as unprocessed. The
    // next appropriation is committed and partly liquidated in December, which leaves 900 - 400 =
    // 500.
    ficha(10, "4.6.90.76", "4.6.90.76", 700, "846");
    empenha(101, 10, d(2, 1), 700, "4.6.90.76.00");
    ficha(11, "4.6.90.77", "4.6.90.77", 900, "846");
    empenha(111, 11, d(12, 1), 900, "4.6.90.77.00");
    liquida(111, d(12, 2), 400);
    auto m = modulo(6);

    ASSERT_TRUE(m->CALCULA_ANEXO1(false)) << m->mensagem().toStdString();

    const auto linhas = armazenado("6");
    // The rows for intra-budget expense are left out when there is none, so the count falls by 9
    // against the test with a full set of data.
    EXPECT_EQ(linhas.size(), 175u - 9); // no intra-budget expense
    confere(linhas, {
                        {41, receita(3000, 3000, 0, 300, 0, 10, 2700)},
                        {47, receita(1000, 1000, 100, 100, 10, 10, 900)},
                        {143, receita(500, 500, 0, 0, 0, 0, 500)},
                        {149, {}},
                        {88, despesa(700, 700, 0, 700, 0, 0, 0, 700)},
                        {98, despesa(900, 900, 900, 900, 400, 400, 0, 500)},
                        {94, {}},
                        {95, {}},
                    });
}

// 2022: line 35 reads "177%" for a client of RS and "179%" for the others,
// its twin 139 "779%" for both; codes 2491 count in line 58 only.
TEST_F(Anexo1Test, ComputesTheSixthBimesterOf2022ForAClientOfRsAndOfAnotherState) {
    for (const char* uf : {"RS", "SC"}) {
        // A database for each state, because the module reads the client's state from it and the
        // two runs must not see each other's accounts.
        zuvera::test::TestDatabase outra;
        Connection cx(zuvera::test::embeddedParams(outra.path()));
        zuvera::test::fiscal::insereCliente(cx, 2022, QString::fromLatin1(uf));
        // Hides the fixture's helper of the same name, which would write to the fixture's
        // connection and not to the one opened for this state.
        auto conta = [&](int ficha, const char* codre, double totor) {
            insertRow(cx, "RECDIS", {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", "N"}, {"TOTOR", totor}});
        };
        conta(1, "1770.00.0.1", 100);
        conta(2, "1790.00.0.1", 20);
        conta(3, "7790.00.0.1", 3);
        conta(4, "2491.00.0.1", 4000);
        conta(5, "2492.00.0.1", 500);
        zuvera::test::fiscal::RegistroAnexo r;
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2022, 6);
        TDM_RREO_ANEXO1 m(cx, p, r.contexto());

        ASSERT_TRUE(m.CALCULA_ANEXO1(false)) << m.mensagem().toStdString();

        const auto linhas = zuvera::test::fiscal::linhasGravadas(cx, "SELECT * FROM ANEXO_RREO_01");
        const bool rs = QByteArray(uf) == "RS";
        EXPECT_EQ(linhas.size(), 177u - 9); // no expense at all
        confere(linhas, {
                            {35, receita(rs ? 100 : 20, rs ? 100 : 20, 0, 0, 0, 0, rs ? 100 : 20)},
                            {139, receita(3, 3, 0, 0, 0, 0, 3)},
                            {58, receita(4000, 4000, 0, 0, 0, 0, 4000)},
                            {59, receita(500, 500, 0, 0, 0, 0, 500)},
                            {51, receita(4500, 4500, 0, 0, 0, 0, 4500)},
                        });
    }
}

// 2023: subfunction 846 of element 76 counts in no line (2024 takes it in
// the external securities debt); the intra refinancing codes count in line
// 69 and not in 65, so line 74 counts them once.
TEST_F(Anexo1Test, ComputesTheSixthBimesterOf2023) {
    cliente(2023);
    conta(1, "8111.02.0.1", 800);
    conta(2, "7112.50.0.1", 50);
    ficha(10, "4.6.90.76", "4.6.90.76", 700, "846");
    empenha(101, 10, QDate(2023, 2, 1), 700, "4.6.90.76.00");
    auto m = modulo(6);

    ASSERT_TRUE(m->CALCULA_ANEXO1(false)) << m->mensagem().toStdString();

    const auto linhas = armazenado("6");
    confere(linhas, {
                        {65, receita(50, 50, 0, 0, 0, 0, 50)},
                        {69, receita(800, 800, 0, 0, 0, 0, 800)},
                        {74, receita(850, 850, 0, 0, 0, 0, 850)},
                        {90, {}},
                        {99, {}},
                        {96, {}},
                    });
}

} // namespace

namespace {

// Each page is a subreport with signature slots of its own, so a slot is looked up by page and
// number. Both have to exist, as item gives null for a name it does not find.
double esquerda(zuvera::report::Report& rel, const char* pagina, int n) {
    return rel.item(QString::fromLatin1(pagina))
        ->subreport->item(QStringLiteral("ASSINATURA%1").arg(n))
        ->mm.left();
}

// Whether a signatory's slot is printed on the given page, looked up in the same way as its
// position.
bool visivel(zuvera::report::Report& rel, const char* pagina, int n) {
    return rel.item(QString::fromLatin1(pagina))
        ->subreport->item(QStringLiteral("ASSINATURA%1").arg(n))
        ->visible;
}

// The national report of bimester 3: its headings, the captions up to the
// bimester, the formats of thousands, two of signatories 4 to 6 in the left
// and right slots of each page (from the first row, there being neither ID
// 0 nor the client's company), a blank note hidden with its message, the
// first print's headings kept; and its PDF reads as the annex.
TEST_F(Anexo1Test, PrintsTheNationalReportOfTheStoredBimester) {
    cliente(2024);
    municipio(2024, "2111.02.1.1", "8111.02.1.1");
    // The first of two rows with neither ID 0 nor the company, so this one supplies the
    // signatures. The row with ID 9 exists to show that it is not taken, and its name must be
    // missing from the PDF.
    insertRow(conexao, "PARAMRELATORIO",
              {{"ID", 7},
               {"NOME1", "ANA PREFEITA"},
               {"ASSINA1", "S"},
               {"NOME4", "DAVI CONTADOR"},
               {"ASSINA4", "S"},
               {"NOME6", "FLAVIA CONTROLADORA"},
               {"ASSINA6", "S"}});
    insertRow(conexao, "PARAMRELATORIO", {{"ID", 9}, {"NOME1", "OUTRO"}, {"ASSINA1", "S"}});
    // The note exists for the right annex and period but holds a single blank, which counts as no
    // note: the memo is hidden and the user is told.
    insertRow(conexao, "DA101_NOTA",
              {{"TIPO", "RRE"}, {"ANEXO", "ANEXO I - BALANÇO"}, {"PERIODO", "3"}, {"NOTAEXPLICATIVA", " "}});
    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 3);
    p.dataIni = QDate(2024, 5, 1);
    p.notaExp = true;
    TDM_RREO_ANEXO1 m(conexao, p, registro.contexto());

    // With true the computation also prints, which accounts for the first of the two reports
    // shown.
    ASSERT_TRUE(m.CALCULA_ANEXO1(true)) << m.mensagem().toStdString();

    zuvera::report::Report& rel = m.relatorio();
    EXPECT_EQ(rel.name, "Relatorio");
    EXPECT_EQ(rel.item("lblPeriodo")->text, "PERIODO: Janeiro a Junho 2024/BIMESTRE 3");
    EXPECT_EQ(rel.item("lblDivisor")->text, "R$ 1");
    EXPECT_EQ(rel.item("lblAteReceita4")->text, "JAN A JUN");
    EXPECT_EQ(rel.item("lblAteDespesa6")->text, "JAN A JUN");
    EXPECT_EQ(rel.item("valReceita0")->displayFormat, "#,0.00;-#,0.00");
    EXPECT_TRUE(visivel(rel, "subReceita", 1));
    EXPECT_FALSE(visivel(rel, "subReceita", 5));
    // Two signatories of the second group stand at the left and right slots. The positions differ
    // between pages, so the same signatory 4 is expected at 43.915 on the revenue page and at
    // 81.844 on the expense page.
    EXPECT_DOUBLE_EQ(esquerda(rel, "subReceita", 4), 43.915);
    EXPECT_DOUBLE_EQ(esquerda(rel, "subReceita", 6), 107.18);
    EXPECT_DOUBLE_EQ(esquerda(rel, "subDespesa", 4), 81.844);
    EXPECT_DOUBLE_EQ(esquerda(rel, "subDespesaIntra", 6), 146.546);
    EXPECT_FALSE(rel.item("memoNota")->visible);
    EXPECT_EQ(registro.dialogs.texts(),
              QStringList{"Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"});

    // A marker in the heading shows whether a second print fills the headings again. It survives,
    // and the message about the note is not repeated either.
    rel.item("lblPeriodo")->text = QStringLiteral("marcado");
    m.IMPRIMIR();
    EXPECT_EQ(m.relatorio().item("lblPeriodo")->text, "marcado");
    EXPECT_EQ(registro.dialogs.texts().size(), 1);

    ASSERT_EQ(registro.relatorios.shown.size(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("anexo1.pdf");
    // The first report shown still reads as it was printed: the PDF is expected to contain the
    // original period heading, although the label was changed to the marker afterwards.
    zuvera::report::writePdf(registro.relatorios.shown.first().report, pdf,
                             registro.relatorios.shown.first().settings);
    const QString text = zuvera::test::fiscal::pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";
    EXPECT_TRUE(text.contains("BALANÇO ORÇAMENTÁRIO"));
    EXPECT_TRUE(text.contains("PERIODO: Janeiro a Junho 2024/BIMESTRE 3"));
    const qsizetype impostos = text.indexOf(QRegularExpression(
        "Impostos +98\\.000,00 +102\\.900,00 +2\\.850,00 +2,77 +14\\.850,00 +14,43 +88\\.050,00\\n"));
    const qsizetype taxas = text.indexOf(QRegularExpression("Taxas +0,00"));
    EXPECT_GE(impostos, 0) << text.toStdString();
    EXPECT_GT(taxas, impostos);
    EXPECT_TRUE(text.contains("ANA PREFEITA"));
    EXPECT_TRUE(text.contains("FLAVIA CONTROLADORA"));
    EXPECT_FALSE(text.contains("OUTRO"));
}

// One of signatories 4 to 6 is centred; in thousands the intra revenue
// percentages take the amount format, the revenue ones keep two decimals.
TEST_F(Anexo1Test, CentresALoneSignatoryAndFormatsThousands) {
    cliente(2024);
    // An intra-budget account, so that there is intra revenue to go with the third page checked
    // below.
    conta(1, "7112.50.0.1", 1000);
    insertRow(conexao, "PARAMRELATORIO", {{"ID", 0}, {"NOME5", "EVA"}, {"ASSINA5", "S"}});
    auto m = modulo(3, 1000);
    ASSERT_TRUE(m->CALCULA_ANEXO1(false));

    // The report is read without having been printed; its headings, formats and slots are already
    // set when relatorio returns it.
    zuvera::report::Report& rel = m->relatorio();
    EXPECT_EQ(rel.item("lblDivisor")->text, "R$ Milhares");
    EXPECT_TRUE(visivel(rel, "subReceita", 5));
    EXPECT_DOUBLE_EQ(esquerda(rel, "subReceita", 5), 75.485);
    EXPECT_DOUBLE_EQ(esquerda(rel, "subDespesa", 5), 113.824);
    EXPECT_DOUBLE_EQ(esquerda(rel, "subReceitaIntra", 5), 74.665);
    EXPECT_EQ(rel.item("valReceita3")->displayFormat, "#,0.00;-#,0.00");
    EXPECT_EQ(rel.item("valReceita4")->displayFormat, "#,0;-#,0");
    EXPECT_EQ(rel.item("valReceitaIntra3")->displayFormat, "#,0;-#,0");
}

// A state layout other than RO prints RelAudesp: revenue and expense pages
// grouped by print style, the state's column heads, the note of any period,
// and whole thousands.
TEST_F(Anexo1Test, PrintsTheStateReportGroupedByPrintStyle) {
    cliente(2024, "SP");
    // Rows are stored by hand, since this test is about printing. The print style is "2" for the
    // subtotal and "1" for the others, so the grouping has two groups to form on the revenue page.
    for (const auto& [codigo, secao, descricao, tipo, valor] :
         std::initializer_list<std::tuple<int, const char*, const char*, const char*, double>>{
             {1, "RECEITA", "RECEITAS CORRENTES", "1", 1234.0},
             {18, "RECEITA", "SUBTOTAL DAS RECEITAS (I) ", "2", 1234.0},
             {23, "DESPESA", "DESPESAS CORRENTES", "1", 4321.0}})
        insertRow(conexao, "ANEXO_RREO_01",
                  {{"BIMESTRE", "3"},
                   {"CODIGO", codigo},
                   {"LAYOUT_STN", "N"},
                   {"TIPO_RELATORIO", secao},
                   {"DESCRICAO", descricao},
                   {"TIPO_IMPRESSAO", tipo},
                   {"NIVEL_1", codigo},
                   {"DOT_INICIAL", valor}});
    insertRow(conexao, "DA101_NOTA",
              {{"TIPO", "RRE"},
               {"ANEXO", "ANEXO I - SP"},
               {"PERIODO", "9"},
               {"NOTAEXPLICATIVA", "Nota do estado"}});
    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 3);
    p.layoutStn = QStringLiteral("N");
    p.notaExp = true;
    TDM_RREO_ANEXO1 m(conexao, p, registro.contexto());

    // Prints without computing: the report reads the rows already stored under "N" for bimester 3.
    m.IMPRIMIR();

    zuvera::report::Report& rel = m.relatorio();
    EXPECT_EQ(rel.name, "RelAudesp");
    EXPECT_EQ(rel.item("subReceita")->subreport->groups.at(0).field, "TIPO_IMPRESSAO");
    EXPECT_EQ(rel.item("subReceitaIntra"), nullptr);
    EXPECT_TRUE(rel.item("memoNota")->visible);
    EXPECT_EQ(rel.item("memoNota")->text, "Nota do estado");
    ASSERT_EQ(registro.relatorios.shown.size(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("anexo1sp.pdf");
    zuvera::report::writePdf(registro.relatorios.shown.first().report, pdf,
                             registro.relatorios.shown.first().settings);
    const QString text = zuvera::test::fiscal::pdfText(pdf);
    EXPECT_TRUE(text.contains("PREVISTA ATÉ O")) << text.toStdString();
    EXPECT_TRUE(text.contains("ANULAÇÕES"));
    EXPECT_TRUE(QRegularExpression("RECEITAS CORRENTES +1\\.234,00").match(text).hasMatch())
        << text.toStdString();
    // The group of style "2" follows that of style "1", so the subtotal has to come after the
    // lines it sums up.
    EXPECT_GT(text.indexOf("SUBTOTAL DAS RECEITAS"), text.indexOf("RECEITAS CORRENTES"));
    EXPECT_TRUE(QRegularExpression("DESPESAS CORRENTES +4\\.321,00").match(text).hasMatch());
    EXPECT_TRUE(text.contains("Nota do estado"));

    // A second module on the same rows, with a copy of the parameters changed for thousands and
    // without the note. Neither computed nor printed, it still gives a report with its formats
    // set.
    TDM_RREO_ANEXO1 milhares(
        conexao,
        [&] {
            ParametrosPeriodo q = p;
            q.divisor = 1000;
            q.notaExp = false;
            return q;
        }(),
        registro.contexto());
    zuvera::report::Report& relMilhares = milhares.relatorio();
    EXPECT_EQ(relMilhares.item("lblDivisor")->text, "R$ Milhares");
    EXPECT_EQ(relMilhares.item("valDespesa0")->displayFormat, "#,0;-#,0");
}

} // namespace

namespace {

// Adds ledger entries with a classification to the national helpers. The layout of SP is computed
// from the ledger alone, that of RO from the same budget tables as the national one.
class Anexo1EstadualTest : public Anexo1Test {
protected:
    // An entry carries either a revenue code or an expense category, and the one given as nullptr
    // is stored as null. MES is taken from the day without its year, so 5 January 2025 is stored
    // with month 1, which is what the forecast up to the month looks at.
    void razaoSP(const char* balco, const char* codre, const char* catec, double debito, double credito,
                 QDate dia = QDate(2024, 3, 1), const char* ie = "10") {
        insertRow(conexao, "CONDIA_OXB",
                  {{"BALCO", balco},
                   {"CODRE", codre ? QVariant(codre) : QVariant()},
                   {"CDCATEC", catec ? QVariant(catec) : QVariant()},
                   {"DEBIT", debito},
                   {"CREDI", credito},
                   {"DATAE", dia},
                   {"MES", dia.month()},
                   {"IE", ie}});
    }
};

// SP, bimester 6 of 2024, from the ledger: taxes on account set A (their
// forecast up to the month through MES, so an entry dated after the end but
// of month 1 counts there only), the deductions on set B with the sums
// swapped and subtracted in 18, the intra-budget revenue on set C added,
// the refinancing of "21125501%" on set C and out of line 11; expense with
// its credits, the three balances, element 77 on 34 and not on 30, entries
// above IE 32 left out; the deficit by the liquidated measure; the cleared
// cells of 21, 31 and 36; the rows under "N" beside the bimester's "S" rows.
TEST_F(Anexo1EstadualTest, ComputesTheSixthBimesterOf2024InTheLayoutOfSp) {
    cliente(2024, "SP");
    insertRow(conexao, "ANEXO_RREO_01",
              {{"BIMESTRE", "6"}, {"CODIGO", 1}, {"LAYOUT_STN", "S"}, {"DOT_ATUAL", 9.0}});
    // Taxes: 1000 initial and 200 additional give 1200. The entry of 2025 raises the forecast up
    // to the month to 1205 and nothing else, and 700 is collected, the 99 under IE 40 being
    // ignored.
    razaoSP("521110000", "1112.50", nullptr, 1000, 0);
    razaoSP("521210100", "1112.50", nullptr, 200, 0);
    razaoSP("521210100", "1112.50", nullptr, 5, 0, QDate(2025, 1, 5));
    razaoSP("621200000", "1112.50", nullptr, 0, 700);
    razaoSP("621200000", "1112.50", nullptr, 0, 99, QDate(2024, 3, 1), "40");
    razaoSP("621200000", "1210.00", nullptr, 0, 50);
    // The deductions come on the opposite side of the ledger, credit for the forecast and debit
    // for the collection, yet row 16 expects them positive: 100 and 40. Row 18 then subtracts
    // them.
    razaoSP("521120000", "1112.50", nullptr, 0, 100);
    razaoSP("621300000", "1112.50", nullptr, 40, 0);
    razaoSP("521110000", "7112.00", nullptr, 300, 0);
    razaoSP("621200000", "7112.00", nullptr, 0, 30);
    // Refinancing, forecast and collected in full. It appears on row 19 and leaves row 11 at 0, so
    // row 20 counts it once.
    razaoSP("521110000", "211255010", nullptr, 800, 0);
    razaoSP("621200000", "211255010", nullptr, 0, 800);
    razaoSP("522110100", nullptr, "3.1.90.11", 5000, 0);
    razaoSP("522120000", nullptr, "3.1.90.11", 500, 0);
    // Three stages of expense in three accounts, each stage including the later ones: paid 1200,
    // liquidated 1200 + 1800 = 3000, committed 3000 + 1000 = 4000.
    razaoSP("622130100", nullptr, "3.1.90.11", 0, 1000);
    razaoSP("622130300", nullptr, "3.1.90.11", 0, 1800);
    razaoSP("622130400", nullptr, "3.1.90.11", 0, 1200);
    // IE 33 is the first value above the limit of 32, so these 777 must not reach row 24.
    razaoSP("622130400", nullptr, "3.1.90.11", 0, 777, QDate(2024, 3, 1), "33");
    razaoSP("622130400", nullptr, "4.6.90.77", 0, 600);
    // The reserve has an appropriation and no execution. Row 31 shows the 250 in the appropriation
    // columns, with the columns of the expense stages and the balances as null.
    razaoSP("522110100", nullptr, "9.9.99.99", 250, 0);
    auto m = modulo(6, 1, "N");

    ASSERT_TRUE(m->CALCULA_ANEXO1(false)) << m->mensagem().toStdString();

    const auto linhas = armazenado("6", "N");
    EXPECT_EQ(linhas.size(), 37u);
    EXPECT_EQ(armazenado("6", "S").size(), 1u);
    EXPECT_EQ(linhas.at(18).value("TIPO_IMPRESSAO").toString(), "2");
    // In this layout PERIODO holds the forecast up to the month and not the collection of the
    // bimester, and there are no percentages. The balance is the current forecast less the
    // collection, 1200 - 700 = 500 on row 2.
    auto r = [](double inicial, double atual, double prevista, double realizada, double saldo) {
        return Esperado{{"DOT_INICIAL", inicial},
                        {"DOT_ATUAL", atual},
                        {"PERIODO", prevista},
                        {"ACUMULADA", realizada},
                        {"AREALIZAR", saldo}};
    };
    // The same columns carry other amounts than in the national layout: DEMP_BIM the credits,
    // DLIQ_SALDO committed less liquidated, and DLIQ_BIM liquidated less paid. Only SALDO_EMP is
    // still the appropriation less the committed amount.
    auto d = [](double inicial, double credito, double atual, double emp, double liq, double pag) {
        return Esperado{{"DOT_INICIAL", inicial},   {"DEMP_BIM", credito},     {"DOT_ATUAL", atual},
                        {"DEMP_ACUMULADA", emp},    {"DLIQ_ACUMULADA", liq},   {"DPAG_ACUMULADA", pag},
                        {"SALDO_EMP", atual - emp}, {"DLIQ_SALDO", emp - liq}, {"DLIQ_BIM", liq - pag}};
    };
    Esperado l31 = {{"DOT_INICIAL", 250}, {"DOT_ATUAL", 250}};
    for (const char* c :
         {"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "SALDO_EMP", "DLIQ_SALDO", "DLIQ_BIM"})
        l31[c] = N;
    // The surplus row is null except for DLIQ_ACUMULADA, which is not in the list and is therefore
    // expected as 0, there being a deficit.
    Esperado l36;
    for (const char* c : {"DOT_INICIAL", "DOT_ATUAL", "DEMP_BIM", "SALDO_EMP", "DLIQ_BIM", "DLIQ_SALDO",
                          "DPAG_ACUMULADA", "DEMP_ACUMULADA"})
        l36[c] = N;
    // Row 18 is 1 less 16 plus 17: collected 750 - 40 + 30 = 740, and with the refinancing row 20
    // has 1540. Liquidated expense is 3600, so the deficit on row 21 is 2060 and row 22 reaches
    // 3600. Measured on the 4600 committed it would have been 3060.
    confere(
        linhas,
        {
            {2, r(1000, 1200, 1205, 700, 500)},
            {3, r(0, 0, 0, 50, -50)},
            {1, r(1000, 1200, 1205, 750, 450)},
            {11, {}},
            {16, r(100, 100, 100, 40, 60)},
            {17, r(300, 300, 300, 30, 270)},
            {18, r(1200, 1400, 1405, 740, 660)},
            {19, r(800, 800, 800, 800, 0)},
            {20, r(2000, 2200, 2205, 1540, 660)},
            {21,
             {{"DOT_INICIAL", N}, {"DOT_ATUAL", N}, {"PERIODO", N}, {"ACUMULADA", 2060}, {"AREALIZAR", N}}},
            {22, r(2000, 2200, 2205, 3600, 660)},
            {24, d(5000, 500, 5500, 4000, 3000, 1200)},
            {30, {}},
            {34, d(0, 0, 0, 600, 600, 600)},
            {31, l31},
            {35,
             [&] {
                 // The helper would give 5750 - 4600 = 1150 for the first balance. The total adds
                 // up the balances of the lines instead, and comes to 900 without the 250 of the
                 // reserve.
                 Esperado e = d(5250, 500, 5750, 4600, 3600, 1800);
                 e["SALDO_EMP"] = 5500 - 4000 - 600; // the reserve's cleared balance adds nothing
                 return e;
             }()},
            {36, l36},
        });
}

// RO, bimester 6 of 2023: the 2019 to 2021 numbering with lower-case
// revenue conditions, line 41 on "199%" only (a capital code of type 2
// stays in its capital line), the refinancing codes without points in 69
// and out of 44, the debt by subfunction in 94 and 97; the totals on 74
// and 99, the deficit on 75, and row 76 as a plain sum.
TEST_F(Anexo1EstadualTest, ComputesTheSixthBimesterOf2023InTheLayoutOfRo) {
    cliente(2023, "RO");
    // The accounts have amounts that cannot be confused in a sum: 1000 + 77 + 500 = 1577 on row
    // 74. With 400 collected, its share is 25.36.
    conta(1, "1112.50.0.1", 1000);
    arrecada(1, QDate(2023, 4, 1), 400);
    conta(2, "2210.00.1.2", 77);
    conta(3, "21110021.1", 500);
    ficha(10, "4.6.90.76", "4.6.90.76", 300, "841");
    empenha(101, 10, QDate(2023, 2, 1), 300, "4.6.90.76.00");
    liquida(101, QDate(2023, 2, 2), 300);
    ficha(11, "4.6.90.76", "4.6.90.76", 200, "842");
    empenha(111, 11, QDate(2023, 2, 1), 200, "4.6.90.76.00");
    auto m = modulo(6, 1, "N");

    ASSERT_TRUE(m->CALCULA_ANEXO1(false)) << m->mensagem().toStdString();

    const auto linhas = armazenado("6", "N");
    EXPECT_EQ(linhas.size(), 102u); // no intra-budget data
    EXPECT_EQ(linhas.at(99).value("DESCRICAO").toString(), "TOTAL DAS DESPESAS (XII) = (X + XI)");
    const Esperado l74 = receita(1577, 1577, 0, 400, 0, 25.36, 1177);
    // The deficit of 100 is 500 committed less 400 collected; liquidated expense of 300 would give
    // none. Row 76 has 500 collected, or 31.71 percent, but keeps the remainder of 1177 from row
    // 74, whereas the national row takes the deficit off it.
    confere(linhas, {
                        {4, receita(1000, 1000, 0, 400, 0, 40, 600)},
                        {41, {}},
                        {47, receita(77, 77, 0, 0, 0, 0, 77)},
                        {44, {}},
                        {69, receita(500, 500, 0, 0, 0, 0, 500)},
                        {74, l74},
                        {75,
                         {{"DOT_INICIAL", N},
                          {"DOT_ATUAL", N},
                          {"PERIODO", N},
                          {"ACUMULADA", 100},
                          {"PERC1", N},
                          {"PERC2", N},
                          {"AREALIZAR", N}}},
                        {76, receita(1577, 1577, 0, 500, 0, 31.71, 1177)},
                        {94, despesa(300, 300, 0, 300, 0, 300, 0, 0)},
                        {97, despesa(200, 200, 0, 200, 0, 0, 0, 200)},
                        {92, despesa(500, 500, 0, 500, 0, 300, 0, 200)},
                        {99, despesa(500, 500, 0, 500, 0, 300, 0, 200)},
                    });
    EXPECT_NEAR(linhas.at(100).value("DEMP_ACUMULADA").toDouble(), 0, 0.001);
}

// The state layout of SP has to keep its old rows on a failure just as the national one does,
// which is checked here with a refused row 37 and a stored row under "N".
TEST_F(Anexo1EstadualTest, KeepsTheStoredRowsWhenAnSpRowIsRefused) {
    cliente(2024, "SP");
    insertRow(conexao, "ANEXO_RREO_01",
              {{"BIMESTRE", "6"}, {"CODIGO", 1}, {"LAYOUT_STN", "N"}, {"DOT_ATUAL", 7.0}});
    zuvera::test::fiscal::recusaLinha(conexao, "ANEXO_RREO_01", "NEW.CODIGO = 37");
    auto m = modulo(6, 1, "N");

    EXPECT_FALSE(m->CALCULA_ANEXO1(false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    const auto linhas = armazenado("6", "N");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.at(1).value("DOT_ATUAL").toDouble(), 7.0);
}

} // namespace

namespace {

// Liquidated expense equal to revenue gives no deficit; the surplus row
// fills only the columns whose expense is below revenue.
TEST_F(Anexo1Test, GivesNoDeficitWhenExpenseEqualsRevenue) {
    cliente(2024);
    // Revenue, commitment and liquidation are 1000 each, so the comparison sits exactly on its
    // limit. The payment of 400 is the one amount below revenue.
    conta(1, "1112.50.0.1", 1000);
    arrecada(1, QDate(2024, 5, 2), 1000);
    ficha(10, "3.1.90.11", "3.1.90.11", 1000);
    empenha(101, 10, QDate(2024, 5, 1), 1000, "3.1.90.11.00");
    liquida(101, QDate(2024, 5, 3), 1000);
    paga(101, QDate(2024, 5, 4), 400);
    auto m = modulo(3);

    ASSERT_TRUE(m->CALCULA_ANEXO1(false)) << m->mensagem().toStdString();

    const auto linhas = armazenado("3");
    EXPECT_NEAR(linhas.at(75).value("ACUMULADA").toDouble(), 0, 0.001);
    EXPECT_NEAR(linhas.at(102).value("DEMP_ACUMULADA").toDouble(), 0, 0.001);
    EXPECT_NEAR(linhas.at(102).value("DLIQ_ACUMULADA").toDouble(), 0, 0.001);
    // 1000 collected less 400 paid. The total on row 103 adds this to the payments and comes back
    // to the revenue of 1000.
    EXPECT_NEAR(linhas.at(102).value("DPAG_ACUMULADA").toDouble(), 600, 0.001);
    EXPECT_NEAR(linhas.at(103).value("DPAG_ACUMULADA").toDouble(), 1000, 0.001);
}

} // namespace
