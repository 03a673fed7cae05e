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

struct Esperado {
    int codigo;
    const char* coluna;
    double valor;
};

constexpr int kFundeb = 5; // the entity that manages the fund

// A GO municipality of 2024 whose records carry both the national resource
// codes and the state's group, code and link: revenue, sheets of the city
// hall and of the FUNDEB entity, carried commitments, sheets of earlier
// FUNDEB resources and the FUNDEB and salary-education accounts.
class Anexo8CalculoGOTest : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    zuvera::test::fiscal::RegistroAnexo registro;
    int lancamento = 1;
    qint64 empenhoSeguinte = 1;

    void SetUp() override {
        const int ano = 2024;
        zuvera::test::fiscal::insereCliente(conexao, ano, QStringLiteral("GO"));
        insertRow(conexao, "TABEMPRESA",
                  {{"EMPRESA", kFundeb}, {"NOME", "FUNDO MUNICIPAL DO FUNDEB"}, {"TIPO", 3}});

        // Revenue: FUNDEB receipts of group and code 118 and of code 20
        // (no FUNDEB value), the IOF-gold share with a deduction of a
        // revenue the line does not take, the FUNDEB deduction.
        receita(1, "1751.50.0.1", 500, "1.540.0000", "1", "18", "000");
        arrecada(1, QDate(ano, 2, 10), 300);
        receita(2, "1751.50.0.2", 0, "1.540.0000", "1", "20", "000");
        arrecada(2, QDate(ano, 2, 10), 40);
        receita(3, "1711.55.0.1", 100);
        arrecada(3, QDate(ano, 2, 10), 100);
        receita(4, "1711.55.1.1", 10);
        arrecada(4, QDate(ano, 2, 10), 10);
        receita(6, "91711.55.1.1", 0);
        insertRow(conexao, "RECORC_DEDUCOES", {{"CODRE_REF", "91711.55.1.1"}, {"FICHA", 4}, {"VALOR", 0}});
        arrecada(6, QDate(ano, 2, 10), -2, 4);
        receita(5, "95.1", -400);
        arrecada(5, QDate(ano, 2, 10), -160);

        // Sheets: FUNDEB personnel of the fund's entity; MDE of the city
        // hall; FUNDEB resource outside the fund's entity; MDE of the fund's
        // entity; infant education of the city hall.
        ficha(10, kFundeb, "12.361.0001", "1", "18", "1.540.0000", "1070", "3.1.90.11.00", 300);
        empenho(10, "3.1.90.11.00", QDate(ano, 2, 5), 200, 150, 100);
        conexao.execute(
            QStringLiteral("UPDATE RATEIO_PAGAMENTO SET CONTA = 1, CONTAD = 1")); // the FUNDEB account
        ficha(11, 1, "12.361.0001", "1", "01", "1.500.0000", "1001", "3.3.90.39.00", 500);
        empenho(11, "3.3.90.39.00", QDate(ano, 3, 5), 100, 80, 50);
        ficha(14, 1, "12.361.0001", "1", "18", {}, {}, "3.1.90.11.00", 11);
        ficha(13, kFundeb, "12.361.0001", "1", "01", "1.500.0000", "1001", "3.3.90.39.00", 40);
        ficha(12, 1, "12.365.0001", "1", "00", {}, {}, "3.3.90.30.00", 70);
        empenho(12, "3.3.90.30.00", QDate(ano, 2, 10), 30, 20, 10);

        // Carried commitments: resource 01 of the city hall, 18 and 83 of
        // the fund's entity (booked by 1 January), 01 of the pension fund.
        const auto resto = [&](int ficha, int empresa) {
            insertRow(conexao, "DESDIS",
                      {{"FICHA", ficha},
                       {"BALCO", "321110000"},
                       {"EMPRESA", empresa},
                       {"DOTAC", 0},
                       {"EXTRA", "S"}});
        };
        resto(20, 1);
        resto(21, kFundeb);
        resto(22, 8);
        carregado(20, "01", 90, QDate(ano, 1, 2));
        carregado(21, "18", 60, QDate(ano, 1, 1));
        carregado(21, "83", 25, QDate(ano, 1, 1));
        carregado(22, "01", 1000, QDate(ano, 1, 2));

        // Earlier-exercise FUNDEB resources 218, 283, 285 and 287 of the
        // fund's entity, liquidated by four-month period.
        const QDate janeiro(ano, 1, 1), fevereiro(ano, 2, 29), abril(ano, 4, 30), maio(ano, 5, 1),
            dezembro(ano, 12, 31);
        const struct {
            int ficha;
            const char* codigo;
            double ateFevereiro, ateAbril, desdeMaio;
        } anteriores[] = {
            {30, "18", 10, 40, 7}, {31, "83", 3, 5, 1}, {32, "85", 100, 100, 100}, {33, "87", 2, 4, 0}};
        for (const auto& a : anteriores) {
            ficha(a.ficha, kFundeb, "12.361.0001", "2", a.codigo, {}, {}, "3.3.90.30.00", 0);
            nivel(a.ficha, janeiro, fevereiro, a.ateFevereiro);
            nivel(a.ficha, janeiro, abril, a.ateAbril);
            nivel(a.ficha, maio, dezembro, a.desdeMaio);
        }

        // Accounts: FUNDEB (118) of the city hall, salary-education (049).
        insertRow(conexao, "DESCON", {{"CONTA", 1}, {"EMPRESA", 1}, {"TIPO", "FU"}});
        insertRow(conexao, "DESCON", {{"CONTA", 2}, {"EMPRESA", 1}, {"TIPO", "QE"}});
        insertRow(conexao, "DESCON_DETALHE",
                  {{"CONTA", 1}, {"CONTAD", 1}, {"FONGRUPO", "1"}, {"FONCODIGO", "18"}, {"VINGRUPO", "000"}});
        insertRow(conexao, "DESCON_DETALHE",
                  {{"CONTA", 2}, {"CONTAD", 1}, {"FONGRUPO", "1"}, {"FONCODIGO", "15"}, {"VINGRUPO", "049"}});
        caixa(1, QDate(ano - 1, 12, 31), 900, 100);
        caixa(2, QDate(ano, 1, 1), 70, 0);
        caixa(1, QDate(ano, 3, 1), 5000, 0); // after 1 January
    }

    void receita(int ficha, const char* codre, double totor, const QVariant& fonte = {},
                 const QVariant& grupo = {}, const QVariant& codigo = {}, const QVariant& vinculo = {}) {
        insertRow(conexao, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"TOTOR", totor},
                   {"EXTRA", "N"},
                   {"FONTE_STN", fonte},
                   {"FONGRUPO", grupo},
                   {"FONCODIGO", codigo},
                   {"VINGRUPO", vinculo}});
    }
    void arrecada(int ficha, QDate dia, double valor, const QVariant& deduz = {}) {
        insertRow(conexao, "RECEIT",
                  {{"NLANC", lancamento++},
                   {"FICHA", ficha},
                   {"DTLAN", dia},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz}});
    }
    void ficha(int n, int empresa, const char* cfpro, const char* grupo, const char* codigo,
               const QVariant& fonte, const QVariant& compfr, const char* catec, double dotac) {
        insertRow(conexao, "DESDIS",
                  {{"FICHA", n},
                   {"EMPRESA", empresa},
                   {"CFPRO", cfpro},
                   {"FONGRUPO", grupo},
                   {"FONCODIGO", codigo},
                   {"VINGRUPO", "000"},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN", compfr},
                   {"CATEC", catec},
                   {"DOTAC", dotac},
                   {"EXTRA", "N"}});
    }
    void empenho(int ficha, const char* catec, QDate dia, double emp, double liq, double pago) {
        const qint64 pk = empenhoSeguinte++;
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pk}, {"FICHA", ficha}, {"CATEC", catec}, {"DATAE", dia}, {"VADEM", emp}});
        insertRow(conexao, "VIEWLIQ", {{"PKEMP", pk}, {"NUMSUB", 1}, {"DATAE", dia}, {"VADEM", liq}});
        insertRow(conexao, "RATEIO_PAGAMENTO",
                  {{"ID", int(pk)}, {"PKEMP", pk}, {"DTLAN", dia}, {"VALOR", pago}});
    }
    void carregado(int ficha, const char* frc, double valor, QDate dia) {
        insertRow(conexao, "DESPES",
                  {{"PKEMP", empenhoSeguinte++},
                   {"FICHA", ficha},
                   {"CFPRO_ANT", "12.361.0001"},
                   {"FRC", frc},
                   {"CATEC", "3.3.90.39.00"},
                   {"VADEM", valor},
                   {"DATAE", dia},
                   {"TPEM", "OR"}});
    }
    void nivel(int ficha, QDate de, QDate ate, double liquidado) {
        insertRow(conexao, "TESTE_DESPESA_NIVEL",
                  {{"FICHA", ficha}, {"DATA_INICIAL", de}, {"DATA_FINAL", ate}, {"LIQMES", liquidado}});
    }
    void caixa(int conta, QDate dia, double credito, double debito) {
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", conta}, {"CONTAD", 1}, {"DTLAN", dia}, {"CREDI", credito}, {"DEBIT", debito}});
    }

    void calcula(int bimestre, const char* layout) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, bimestre);
        p.layoutStn = QString::fromLatin1(layout);
        TDM_RREO_ANEXO8 m(db.params(), p, {}, registro.contexto());
        ASSERT_TRUE(m.CALCULA_ANEXO8(false))
            << layout << " " << bimestre << ": " << m.mensagem().toStdString();
    }
    std::map<int, QVariantMap> armazenado(int bimestre, const char* layout) {
        return zuvera::test::fiscal::linhasGravadas(
            conexao, QStringLiteral("SELECT * FROM ANEXO_RREO_08 WHERE BIMESTRE = :B AND LAYOUT_STN = :L"),
            {{QStringLiteral("B"), QString::number(bimestre)},
             {QStringLiteral("L"), QString::fromLatin1(layout)}});
    }
    static void confere(const std::map<int, QVariantMap>& linhas, std::initializer_list<Esperado> esperados,
                        const std::string& onde) {
        for (const Esperado& e : esperados) {
            ASSERT_TRUE(linhas.count(e.codigo)) << onde << ": no row " << e.codigo;
            EXPECT_DOUBLE_EQ(linhas.at(e.codigo).value(QString::fromLatin1(e.coluna)).toDouble(), e.valor)
                << onde << ": line " << e.codigo << " " << e.coluna;
        }
    }
};

// Bimester 6 of GO beside the national run of the same data: resources by
// the state's coding, FUNDEB expense from the fund's entity only and MDE
// from every other, line 21.1 from its own statement, carried commitments
// by entity, the earlier FUNDEB values of lines 19.1 and 19.2, the FUNDEB
// and salary-education accounts; the national rows stay as they were.
TEST_F(Anexo8CalculoGOTest, ComputesGosSixthBimesterBesideTheNationalRows) {
    calcula(6, "S");
    const auto nacional = armazenado(6, "S");
    confere(nacional,
            {{21, "ACUMULADA", 340},
             {14, "ACUMULADA", 108},
             {37, "DEMP_ACUMULADA", 200},
             {60, "DOT_ATUAL", 540},
             {102, "FUNDEB", 0}},
            "national");

    calcula(6, "N");

    EXPECT_EQ(armazenado(6, "S"), nacional);
    const auto go = armazenado(6, "N");
    EXPECT_EQ(go.size(), 129u);
    EXPECT_FALSE(go.count(154) || go.count(155));
    confere(go,
            {{21, "DOT_ATUAL", 500},
             {21, "ACUMULADA", 300},
             {19, "ACUMULADA", 300},
             {14, "ACUMULADA", 98},
             {17, "ACUMULADA", 160},
             {37, "DOT_ATUAL", 300},
             {37, "DEMP_ACUMULADA", 200},
             {37, "DLIQ_ACUMULADA", 150},
             {37, "DPAG_ACUMULADA", 100},
             {37, "RP_NAO_PROCESSADO", 50},
             {46, "DLIQ_ACUMULADA", 150},
             {60, "DOT_ATUAL", 500},
             {60, "DEMP_ACUMULADA", 100},
             {60, "DLIQ_ACUMULADA", 80},
             {60, "RP_NAO_PROCESSADO", 20},
             {156, "DOT_ATUAL", 511},
             {156, "DEMP_ACUMULADA", 100},
             {153, "DOT_ATUAL", 70},
             {153, "DEMP_ACUMULADA", 30},
             {153, "DPAG_ACUMULADA", 10},
             {152, "DOT_ATUAL", 581},
             {152, "DEMP_ACUMULADA", 130},
             {59, "DEMP_ACUMULADA", 30},
             {71, "DEMP_ACUMULADA", 90},
             {72, "DEMP_ACUMULADA", 60},
             {73, "DEMP_ACUMULADA", 25},
             {56, "DPAG_ACUMULADA", 40},
             {56, "DOT_INICIAL", 7},
             {57, "DPAG_ACUMULADA", 5 + 4},
             {57, "DOT_INICIAL", 1},
             {31, "ACUMULADA", 800 - 60 - 25},
             {32, "ACUMULADA", 0},
             {102, "FUNDEB", 800},
             {102, "SALARIO_EDUCACAO", 70},
             {103, "FUNDEB", 300},
             {104, "FUNDEB", 100}},
            "GO bimester 6");
}

// Bimester 1: the first four months end on 29 February, and the
// unprocessed commitments the statements give are not stored.
TEST_F(Anexo8CalculoGOTest, ComputesGosFirstBimesterToTheEndOfFebruary) {
    calcula(1, "N");

    const auto go = armazenado(1, "N");
    confere(go,
            {{21, "ACUMULADA", 300},
             {37, "DEMP_ACUMULADA", 200},
             {37, "RP_NAO_PROCESSADO", 0},
             {60, "DEMP_ACUMULADA", 0},
             {153, "DEMP_ACUMULADA", 30},
             {56, "DPAG_ACUMULADA", 10},
             {57, "DPAG_ACUMULADA", 3 + 2},
             {57, "DOT_INICIAL", 0},
             {71, "DEMP_ACUMULADA", 90}},
            "GO bimester 1");
}

} // namespace
