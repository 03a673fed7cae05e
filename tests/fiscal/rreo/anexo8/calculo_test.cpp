/*
 * Runs the annex calculation end to end on a test database and compares the rows it stores with
 * sums worked out by hand. The fixture seeds one municipality, builds the module for a year and
 * bimester, lets it calculate, and reads the stored rows back by code. The seeding has to come
 * before the calculation, because the expected values are sums of the seeded amounts. Entry dates
 * are spread over the year, so the same data gives different results in bimesters 1, 3 and 6. The
 * last case checks that a failed run leaves the earlier result in place.
 */
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// One expected amount: the annex line, the stored column and the value. Keeping the code and
// column beside the value lets confere() name both when a comparison fails.
struct Esperado {
    int codigo;
    const char* coluna;
    double valor;
};

// A small municipality on the program's own layouts: its taxes, the FUNDEB
// deduction and receipts, a FUNDEB personnel sheet and an MDE sheet with
// their commitments, and the FUNDEB account's opening cash.
class Anexo8CalculoTest : public ::testing::Test {
protected:
    // Must stay above the connection: members are built in declaration order, and the connection
    // takes its parameters from this database. In reverse order at the end, the connection goes
    // first.
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    zuvera::test::fiscal::RegistroAnexo registro;
    // Runs on through all collections of a test, so each RECEIT row gets its own NLANC.
    int lancamento = 1;

    // Every date hangs on the year passed in, so the same amounts serve 2024 and 2025. January and
    // February entries already count in bimester 1; those of March and April count only in later
    // ones.
    void municipio(int ano, const char* uf = "SC") {
        zuvera::test::fiscal::insereCliente(conexao, ano, QString::fromLatin1(uf));
        const auto receita = [&](int ficha, const char* codre, double totor, const QVariant& fonte = {},
                                 const QVariant& compfr = {}) {
            insertRow(conexao, "RECDIS",
                      {{"FICHA", ficha},
                       {"CODRE", codre},
                       {"TOTOR", totor},
                       {"EXTRA", "N"},
                       {"FONTE_STN", fonte},
                       {"COMPFR_STN", compfr}});
        };
        const auto arrecada = [&](int ficha, int mes, double valor) {
            insertRow(conexao, "RECEIT",
                      {{"NLANC", lancamento++},
                       {"FICHA", ficha},
                       {"DTLAN", QDate(ano, mes, 10)},
                       {"VAREC", valor}});
        };
        receita(1, "1112.50.0.1", 1000);
        arrecada(1, 2, 600);
        arrecada(1, 4, 100);
        insertRow(conexao, "RECALP", {{"FICHA", 1}, {"DTLAN", QDate(ano, 3, 1)}, {"VALOR", 200}});
        receita(5, "1112.50.0.9", 50, {}, "5001");
        arrecada(5, 2, 50);
        receita(2, "1711.51.1.1", 2000);
        arrecada(2, 1, 800);
        receita(3, "95.1", -400);
        arrecada(3, 2, -160);
        receita(4, "1751.50.0.1", 500, "1.540.0000");
        arrecada(4, 2, 300);

        const auto ficha = [&](int n, const char* fonte, const char* compfr, const char* catec,
                               double dotac) {
            insertRow(conexao, "DESDIS",
                      {{"FICHA", n},
                       {"CFPRO", "12.361.0001"},
                       {"FONTE_STN", fonte},
                       {"COMPFR_STN", compfr},
                       {"CATEC", catec},
                       {"DOTAC", dotac},
                       {"EXTRA", "N"}});
        };
        // One call records the three stages of an expense under the same PKEMP. The three amounts
        // differ on purpose, so a column filled from the wrong stage shows up in the comparison.
        const auto empenho = [&](qint64 pk, int n, const char* catec, QDate dia, double emp, double liq,
                                 double pago) {
            insertRow(conexao, "DESPES",
                      {{"PKEMP", pk}, {"FICHA", n}, {"CATEC", catec}, {"DATAE", dia}, {"VADEM", emp}});
            insertRow(conexao, "VIEWLIQ", {{"PKEMP", pk}, {"NUMSUB", 1}, {"DATAE", dia}, {"VADEM", liq}});
            insertRow(conexao, "RATEIO_PAGAMENTO",
                      {{"ID", int(pk)}, {"PKEMP", pk}, {"DTLAN", dia}, {"VALOR", pago}});
        };
        ficha(10, "1.540.0000", "1070", "3.1.90.11.00", 300);
        empenho(1, 10, "3.1.90.11.00", QDate(ano, 2, 5), 200, 150, 100);
        ficha(11, "1.500.0000", "1001", "3.3.90.39.00", 500);
        empenho(2, 11, "3.3.90.39.00", QDate(ano, 3, 5), 100, 80, 50);

        insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 1}, {"CONTAD", 1}, {"FONTE_STN", "1.540.0000"}});
        insertRow(
            conexao, "ORDCAI",
            {{"CONTA", 1}, {"CONTAD", 1}, {"DTLAN", QDate(ano - 1, 12, 31)}, {"CREDI", 900}, {"DEBIT", 100}});
    }

    // Takes the database parameters and not the fixture's connection. The typed values are left at
    // their defaults unless a test needs the surplus.
    std::unique_ptr<TDM_RREO_ANEXO8> modulo(int ano, int bimestre, const char* layout = "S",
                                            DigitadosAnexo8 digitados = {}) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        p.layoutStn = QString::fromLatin1(layout);
        return std::make_unique<TDM_RREO_ANEXO8>(db.params(), p, digitados, registro.contexto());
    }
    // Filters by layout as well as by bimester, so that rows of another bimester stored in the
    // same test don't mix in.
    std::map<int, QVariantMap> armazenado(int bimestre, const char* layout = "S") {
        return zuvera::test::fiscal::linhasGravadas(
            conexao, QStringLiteral("SELECT * FROM ANEXO_RREO_08 WHERE BIMESTRE = :B AND LAYOUT_STN = :L"),
            {{QStringLiteral("B"), QString::number(bimestre)},
             {QStringLiteral("L"), QString::fromLatin1(layout)}});
    }
    void confere(const std::map<int, QVariantMap>& linhas, std::initializer_list<Esperado> esperados,
                 const std::string& onde) {
        for (const Esperado& e : esperados) {
            // Stops this helper before at() would throw on a missing code. A fatal assertion ends
            // only the function it stands in, so the calling test goes on.
            ASSERT_TRUE(linhas.count(e.codigo)) << onde << ": no row " << e.codigo;
            EXPECT_DOUBLE_EQ(linhas.at(e.codigo).value(QString::fromLatin1(e.coluna)).toDouble(), e.valor)
                << onde << ": line " << e.codigo << " " << e.coluna;
        }
    }
};

// 2024, bimesters 1 and 3: revenue with its alterations and collections to
// the end, line 4's deduction inverted, the FUNDEB result, the FUNDEB and
// MDE sheets, the limit lines on the liquidated amounts and the opening
// cash; line 28 is 22 + 23 - 24 - 25 - 26 - 27, line 25 the surplus not
// applied.
TEST_F(Anexo8CalculoTest, ComputesAndStoresTheAnnexOf2024) {
    municipio(2024);
    DigitadosAnexo8 digitados;
    digitados.linha23Superavit = 30;
    digitados.linha23Aplicado = 30;

    auto primeiro = modulo(2024, 1, "S", digitados);
    ASSERT_TRUE(primeiro->CALCULA_ANEXO8(false)) << primeiro->mensagem().toStdString();
    auto terceiro = modulo(2024, 3, "S", digitados);
    ASSERT_TRUE(terceiro->CALCULA_ANEXO8(false)) << terceiro->mensagem().toStdString();

    // Read after the run of bimester 3, so it also shows that a later bimester leaves the rows of
    // an earlier one alone.
    const auto b1 = armazenado(1);
    EXPECT_EQ(b1.size(), 131u);
    confere(b1,
            {{2, "DOT_ATUAL", 1050},
             {2, "ACUMULADA", 650},
             {17, "ACUMULADA", 160},
             {37, "DEMP_ACUMULADA", 200},
             {60, "DOT_ATUAL", 500},
             {60, "DEMP_ACUMULADA", 0},
             {63, "VALOR", 0}},
            "bimester 1");
    const auto b3 = armazenado(3);
    confere(b3,
            {{2, "DOT_ATUAL", 1250},
             {2, "ACUMULADA", 750},
             {1, "ACUMULADA", 750},
             {8, "ACUMULADA", 800},
             {6, "ACUMULADA", 800},
             {16, "DOT_ATUAL", 3250},
             {16, "ACUMULADA", 1550},
             {17, "DOT_ATUAL", 400},
             {17, "ACUMULADA", 160},
             {21, "ACUMULADA", 300},
             {19, "ACUMULADA", 300},
             {29, "DOT_ATUAL", 100},
             {29, "ACUMULADA", 140},
             {37, "DOT_ATUAL", 300},
             {37, "DEMP_ACUMULADA", 200},
             {37, "DLIQ_ACUMULADA", 150},
             {37, "DPAG_ACUMULADA", 100},
             {35, "DLIQ_ACUMULADA", 150},
             {34, "DLIQ_ACUMULADA", 150},
             {46, "DLIQ_ACUMULADA", 150},
             {45, "DLIQ_ACUMULADA", 150},
             {60, "DOT_ATUAL", 500},
             {60, "DEMP_ACUMULADA", 100},
             {60, "DLIQ_ACUMULADA", 80},
             {60, "DPAG_ACUMULADA", 50},
             {58, "DLIQ_ACUMULADA", 80},
             {63, "VALOR", 80},
             {157, "VALOR", 160},
             {54, "FUNDEB", 120},
             {65, "VALOR", 30},
             {68, "VALOR", 80 + 160 - 120 - 30},
             {102, "FUNDEB", 800}},
            "bimester 3");
}

// 2025, bimester 6: complement 5001 out of line 1.1, row 159 stored, the
// unprocessed commitments of the year's sheets, and the limit lines on the
// committed amounts.
TEST_F(Anexo8CalculoTest, ComputesAndStoresTheAnnexOf2025) {
    municipio(2025);

    auto m = modulo(2025, 6);
    ASSERT_TRUE(m->CALCULA_ANEXO8(false)) << m->mensagem().toStdString();

    const auto b6 = armazenado(6);
    EXPECT_EQ(b6.size(), 132u);
    confere(b6,
            {{2, "DOT_ATUAL", 1200},
             {2, "ACUMULADA", 700},
             {159, "ACUMULADA", 0},
             {37, "RP_NAO_PROCESSADO", 50},
             {60, "RP_NAO_PROCESSADO", 20},
             {58, "RP_NAO_PROCESSADO", 20},
             {63, "VALOR", 100}},
            "bimester 6");
}

// A row the database refuses rolls the whole run back: the bimester's
// earlier rows stay and the run ends as failed.
TEST_F(Anexo8CalculoTest, KeepsTheEarlierRowsWhenTheDatabaseRefusesOne) {
    municipio(2024);
    ASSERT_TRUE(modulo(2024, 3)->CALCULA_ANEXO8(false));
    conexao.execute(QStringLiteral("UPDATE RECEIT SET VAREC = VAREC * 2"));
    zuvera::test::fiscal::recusaLinha(conexao, QStringLiteral("ANEXO_RREO_08"),
                                      QStringLiteral("NEW.CODIGO = 108"));

    auto m = modulo(2024, 3);
    EXPECT_FALSE(m->CALCULA_ANEXO8(false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    const auto b3 = armazenado(3);
    EXPECT_EQ(b3.size(), 131u);
    confere(b3, {{2, "ACUMULADA", 750}}, "after the refused run");
}

} // namespace
