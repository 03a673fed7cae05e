#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <QDate>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

const QStringList kValores = {"DOT_INICIAL",        "DOT_ATUAL",         "DOT_PREV",
                              "ACUMULADA",          "ACUMULADA_ANT",     "DEMP_ACUMULADA",
                              "DEMP_ACUMULADA_ANT", "DLIQ_ACUMULADA",    "DLIQ_ACUMULADA_ANT",
                              "DPAG_ACUMULADA",     "RP_NAO_PROCESSADO", "RP_NAO_PROCESSADO_ANT"};

// Expected values of a row by column: columns not named are 0, a column
// named with std::nullopt is null.
using Esperado = std::map<QString, std::optional<double>>;
const std::nullopt_t nulo = std::nullopt;

// Every row of the layout as the run leaves it without data: revenue rows
// carry the months' estimate and no paid amount, expense rows the reverse,
// and the result row neither.
std::map<int, Esperado> vazio(bool com36) {
    std::map<int, Esperado> rows;
    for (int codigo = 1; codigo <= 41; ++codigo) {
        if (codigo == 36 && !com36)
            continue;
        if (codigo <= 29)
            rows[codigo] = {{"DPAG_ACUMULADA", nulo}};
        else if (codigo == 41)
            rows[codigo] = {{"DOT_PREV", nulo}, {"DPAG_ACUMULADA", nulo}};
        else
            rows[codigo] = {{"DOT_PREV", nulo}};
    }
    return rows;
}

void define(std::map<int, Esperado>& rows, int codigo, const Esperado& valores) {
    for (const auto& [coluna, valor] : valores)
        rows.at(codigo)[coluna] = valor;
}

void confere(const std::map<int, QVariantMap>& stored, const std::map<int, Esperado>& expected) {
    ASSERT_EQ(stored.size(), expected.size());
    for (const auto& [codigo, esperado] : expected) {
        const auto it = stored.find(codigo);
        ASSERT_NE(it, stored.end()) << "row " << codigo;
        EXPECT_EQ(it->second.value("TIPO_PLANO").toString(), "P") << codigo;
        EXPECT_EQ(it->second.value("LAYOUT_STN").toString(), "N") << codigo;
        for (const QString& coluna : kValores) {
            const QVariant v = it->second.value(coluna);
            const auto e = esperado.find(coluna);
            const std::optional<double> valor = e == esperado.end() ? std::optional<double>(0) : e->second;
            if (!valor) {
                EXPECT_TRUE(v.isNull()) << codigo << " " << coluna.toStdString() << " = " << v.toDouble();
                continue;
            }
            ASSERT_FALSE(v.isNull()) << codigo << " " << coluna.toStdString();
            EXPECT_NEAR(v.toDouble(), *valor, 0.001) << codigo << " " << coluna.toStdString();
        }
    }
}

class Anexo4SP : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    // The previous exercise's database is missing unless a test creates it.
    Connection anterior{zuvera::test::embeddedParams(db.folder() + QStringLiteral("/NAOEXISTE.FDB"))};
    zuvera::test::fiscal::RegistroAnexo registro;

    void cliente(int ano) {
        zuvera::test::fiscal::insereCliente(conexao, ano, QStringLiteral("SP"));
        entidades(conexao);
    }
    // The capitalised plan's entity (8), the pay-as-you-go plan's (9) and
    // the city hall (1, from the client's rows).
    static void entidades(Connection& c) {
        zuvera::dataset::Query q(c);
        q.setSql("UPDATE TABEMPRESA SET TIPO_PLANO_PREV = 'P' WHERE EMPRESA = 8");
        q.execSql();
        insertRow(c, "TABEMPRESA",
                  {{"EMPRESA", 9}, {"NOME", "FUNDO FINANCEIRO"}, {"TIPO", 8}, {"TIPO_PLANO_PREV", "F"}});
    }
    static void contas(Connection& c) {
        for (const char* conta :
             {"521110101", "521210101", "521210301", "521120101", "621200000", "621300000", "722110401",
              "722110402", "451320101", "451320102", "451320205", "522110101", "522120101", "522190101",
              "622130100", "622130301", "622130401"})
            insertRow(c, "CONPLA_OXB", {{"BALCO", conta}});
    }

    // One ledger movement of entity `ug`; the month is that of the day
    // unless given (the estimate of a later month is entered on January 2nd).
    static void lanca(Connection& c, int ug, const char* conta, QDate dia, double debito, double credito,
                      const char* codre, const char* classe = nullptr, int mes = 0, const char* ie = "1") {
        insertRow(c, "CONDIA_OXB",
                  {{"UG", ug},
                   {"BALCO", conta},
                   {"DATAE", dia},
                   {"MES", mes ? mes : dia.month()},
                   {"DEBIT", debito},
                   {"CREDI", credito},
                   {"IE", ie},
                   {"CODRE", codre ? QVariant(QString::fromLatin1(codre)) : QVariant()},
                   {"CDCATEC", classe ? QVariant(QString::fromLatin1(classe)) : QVariant()}});
    }

    // The ledger of one exercise: for each row one movement that counts and
    // decoys that must not (plan F, the city hall, IE 34, after the fourth
    // bimester), as worked out in the expected rows below.
    static void razao(Connection& c, int ano) {
        contas(c);
        auto d = [ano](int mes, int dia) { return QDate(ano, mes, dia); };
        const char* ativo = "1.2.1.5.01.1.1";
        // Row 3: the estimate of January and of December, an update in May and one after the
        // bimester, the realised amount less a reversal and some after the bimester.
        lanca(c, 8, "521110101", d(1, 2), 600, 0, ativo, nullptr, 1);
        lanca(c, 8, "521110101", d(1, 2), 400, 0, ativo, nullptr, 12);
        lanca(c, 8, "521210101", d(5, 10), 200, 0, ativo);
        lanca(c, 8, "521210101", d(10, 10), 50, 0, ativo);
        lanca(c, 8, "621200000", d(3, 15), 0, 300, ativo);
        lanca(c, 8, "621200000", d(4, 20), 20, 0, ativo);
        lanca(c, 8, "621200000", d(9, 15), 0, 70, ativo);
        for (int ug : {9, 1})
            lanca(c, ug, "621200000", d(3, 15), 0, 5000, ativo);
        lanca(c, 8, "621200000", d(3, 15), 0, 9000, ativo, nullptr, 0, "34");
        // Row 6 and not row 11; row 11; row 18.
        lanca(c, 8, "621200000", d(3, 15), 0, 40, "1.9.9.9.03.0.1");
        lanca(c, 8, "621200000", d(3, 15), 0, 15, "1.9.1.0.01.1");
        lanca(c, 8, "621200000", d(3, 15), 0, 60, "7.2.1.5.02.1.1");
        // Rows 26 to 28 by their own accounts, without revenue codes.
        lanca(c, 8, "521120101", d(1, 2), 100, 0, nullptr);
        lanca(c, 8, "521210301", d(5, 10), 30, 0, nullptr);
        lanca(c, 8, "621300000", d(3, 15), 0, 25, nullptr);
        lanca(c, 8, "722110401", d(1, 2), 500, 0, nullptr);
        lanca(c, 8, "722110402", d(7, 10), 100, 0, nullptr);
        lanca(c, 8, "451320101", d(4, 15), 0, 450, nullptr);
        lanca(c, 8, "451320102", d(4, 15), 0, 80, nullptr);
        lanca(c, 8, "451320205", d(4, 15), 0, 11, nullptr); // row 28 from 2023
        // Row 34: dotation, its changes, commitments still to liquidate (one after the
        // bimester) and liquidations; every one of them is committed.
        const char* aposentadoria = "3.1.90.01.01";
        lanca(c, 8, "522110101", d(1, 2), 2000, 0, nullptr, aposentadoria);
        lanca(c, 8, "522120101", d(6, 10), 300, 0, nullptr, aposentadoria);
        lanca(c, 8, "522190101", d(7, 10), 0, 100, nullptr, aposentadoria);
        lanca(c, 8, "622130100", d(3, 20), 0, 150, nullptr, aposentadoria);
        lanca(c, 8, "622130100", d(9, 20), 0, 100, nullptr, aposentadoria);
        lanca(c, 8, "622130301", d(3, 20), 0, 700, nullptr, aposentadoria);
        lanca(c, 8, "622130401", d(3, 20), 0, 50, nullptr, aposentadoria);
        for (int ug : {9, 1})
            lanca(c, ug, "622130100", d(3, 20), 0, 5000, nullptr, aposentadoria);
        lanca(c, 8, "622130100", d(3, 20), 0, 9000, nullptr, aposentadoria, 0, "34");
        // Other classes: row 31, 3.3.90.08 (row 36 until 2023), row 38, 3.1.90.86, the reserve.
        lanca(c, 8, "622130100", d(3, 20), 0, 20, nullptr, "3.3.90.39.00");
        lanca(c, 8, "622130301", d(3, 20), 0, 100, nullptr, "3.3.90.39.00");
        lanca(c, 8, "622130100", d(3, 20), 0, 33, nullptr, "3.3.90.08.01");
        lanca(c, 8, "622130100", d(3, 20), 0, 44, nullptr, "3.3.90.93.98.01");
        lanca(c, 8, "622130100", d(3, 20), 0, 55, nullptr, "3.1.90.86.01");
        lanca(c, 8, "522110101", d(1, 2), 400, 0, nullptr, "9.9.99.99.99");
    }

    std::unique_ptr<TDM_RREO_ANEXO4> modulo(int ano, int bimestre, Connection* ant = nullptr) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        p.layoutStn = QStringLiteral("N");
        return std::make_unique<TDM_RREO_ANEXO4>(conexao, ant ? ant : &anterior, p, registro.contexto());
    }

    std::map<int, QVariantMap> armazenado(const char* bimestre, const char* layout = "N") {
        return zuvera::test::fiscal::linhasGravadas(
            conexao, "SELECT * FROM ANEXO_RREO_04 WHERE BIMESTRE = :B AND LAYOUT_STN = :L AND ANO IS NULL",
            {{"B", bimestre}, {"L", layout}});
    }
};

// Fourth bimester of 2022: revenue and expense from the ledger of the
// capitalised plan's entity, the months' estimate cut at August through
// MES, and line 41 from both totals.
TEST_F(Anexo4SP, Computes2022FromTheLedgerOfTheCapitalisedPlan) {
    cliente(2022);
    razao(conexao, 2022);
    auto m = modulo(2022, 4);

    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();

    auto e = vazio(true);
    const Esperado linha3 = {
        {"DOT_INICIAL", 1000}, {"DOT_ATUAL", 1200}, {"DOT_PREV", 800}, {"ACUMULADA", 280}};
    define(e, 3, linha3);
    define(e, 2, linha3);
    define(e, 6, {{"ACUMULADA", 40}});
    define(e, 11, {{"ACUMULADA", 15}});
    define(e, 1, {{"DOT_INICIAL", 1000}, {"DOT_ATUAL", 1200}, {"DOT_PREV", 800}, {"ACUMULADA", 335}});
    for (int codigo : {18, 17, 16})
        define(e, codigo, {{"ACUMULADA", 60}});
    define(e, 26, {{"DOT_INICIAL", 100}, {"DOT_ATUAL", 130}, {"DOT_PREV", -130}, {"ACUMULADA", 25}});
    define(e, 27, {{"DOT_INICIAL", 500}, {"DOT_ATUAL", 600}, {"DOT_PREV", -600}, {"ACUMULADA", 450}});
    define(e, 28, {{"DOT_INICIAL", 500}, {"DOT_ATUAL", 600}, {"DOT_PREV", -600}, {"ACUMULADA", 80}});
    define(e, 29, {{"DOT_INICIAL", 1900}, {"DOT_ATUAL", 2270}, {"DOT_PREV", -270}, {"ACUMULADA", 900}});
    define(e, 31, {{"DEMP_ACUMULADA", 175}, {"DLIQ_ACUMULADA", 100}});
    define(e, 30, {{"DEMP_ACUMULADA", 175}, {"DLIQ_ACUMULADA", 100}});
    define(e, 34,
           {{"DOT_INICIAL", 2000}, {"DOT_ATUAL", 2200}, {"DEMP_ACUMULADA", 900}, {"DLIQ_ACUMULADA", 750}});
    define(e, 36, {{"DEMP_ACUMULADA", 33}});
    define(e, 38, {{"DEMP_ACUMULADA", 44}});
    define(e, 37, {{"DEMP_ACUMULADA", 44}});
    define(e, 33,
           {{"DOT_INICIAL", 2000}, {"DOT_ATUAL", 2200}, {"DEMP_ACUMULADA", 977}, {"DLIQ_ACUMULADA", 750}});
    define(e, 39, {{"DOT_INICIAL", 400}, {"DOT_ATUAL", 400}});
    define(e, 40,
           {{"DOT_INICIAL", 2400}, {"DOT_ATUAL", 2600}, {"DEMP_ACUMULADA", 1152}, {"DLIQ_ACUMULADA", 850}});
    define(e, 41,
           {{"DOT_INICIAL", -500}, {"DOT_ATUAL", -330}, {"DEMP_ACUMULADA", -1422}, {"DLIQ_ACUMULADA", 50}});
    confere(armazenado("4"), e);
    EXPECT_TRUE(armazenado("4", "S").empty()) << "one pass under the run's own code";
}

// Sixth bimester of 2024: the whole year counts, row 36 is gone so
// 3.3.90.08 lands in no row, row 38 takes 3.1.90.86, row 28 its longer
// account list, and the unprocessed columns stay 0.
TEST_F(Anexo4SP, Computes2024WithoutRow36AndWithTheLongerLists) {
    cliente(2024);
    razao(conexao, 2024);
    auto m = modulo(2024, 6);

    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();

    auto e = vazio(false);
    const Esperado linha3 = {
        {"DOT_INICIAL", 1000}, {"DOT_ATUAL", 1250}, {"DOT_PREV", 1250}, {"ACUMULADA", 350}};
    define(e, 3, linha3);
    define(e, 2, linha3);
    define(e, 6, {{"ACUMULADA", 40}});
    define(e, 11, {{"ACUMULADA", 15}});
    define(e, 1, {{"DOT_INICIAL", 1000}, {"DOT_ATUAL", 1250}, {"DOT_PREV", 1250}, {"ACUMULADA", 405}});
    for (int codigo : {18, 17, 16})
        define(e, codigo, {{"ACUMULADA", 60}});
    define(e, 26, {{"DOT_INICIAL", 100}, {"DOT_ATUAL", 130}, {"DOT_PREV", -130}, {"ACUMULADA", 25}});
    define(e, 27, {{"DOT_INICIAL", 500}, {"DOT_ATUAL", 600}, {"DOT_PREV", -600}, {"ACUMULADA", 450}});
    define(e, 28, {{"DOT_INICIAL", 500}, {"DOT_ATUAL", 600}, {"DOT_PREV", -600}, {"ACUMULADA", 91}});
    define(e, 29, {{"DOT_INICIAL", 1900}, {"DOT_ATUAL", 2320}, {"DOT_PREV", 180}, {"ACUMULADA", 981}});
    define(e, 31, {{"DEMP_ACUMULADA", 120}, {"DLIQ_ACUMULADA", 100}});
    define(e, 30, {{"DEMP_ACUMULADA", 120}, {"DLIQ_ACUMULADA", 100}});
    define(e, 34,
           {{"DOT_INICIAL", 2000}, {"DOT_ATUAL", 2200}, {"DEMP_ACUMULADA", 1000}, {"DLIQ_ACUMULADA", 750}});
    define(e, 38, {{"DEMP_ACUMULADA", 99}});
    define(e, 37, {{"DEMP_ACUMULADA", 99}});
    define(e, 33,
           {{"DOT_INICIAL", 2000}, {"DOT_ATUAL", 2200}, {"DEMP_ACUMULADA", 1099}, {"DLIQ_ACUMULADA", 750}});
    define(e, 39, {{"DOT_INICIAL", 400}, {"DOT_ATUAL", 400}});
    define(e, 40,
           {{"DOT_INICIAL", 2400}, {"DOT_ATUAL", 2600}, {"DEMP_ACUMULADA", 1219}, {"DLIQ_ACUMULADA", 850}});
    define(e, 41,
           {{"DOT_INICIAL", -500}, {"DOT_ATUAL", -280}, {"DEMP_ACUMULADA", -1039}, {"DLIQ_ACUMULADA", 131}});
    confere(armazenado("6"), e);
}

// The state run replaces only its own rows: the bimester's national rows
// stay, a second run leaves one set, and a refused row keeps the old ones.
TEST_F(Anexo4SP, ReplacesOnlyItsOwnRowsAllOrNothing) {
    cliente(2024);
    razao(conexao, 2024);
    insertRow(conexao, "ANEXO_RREO_04",
              {{"BIMESTRE", "6"}, {"CODIGO", 3}, {"TIPO_RELATORIO", "RECEITA"}, {"LAYOUT_STN", "S"}});
    ASSERT_TRUE(modulo(2024, 6)->CALCULA_ANEXO4(false, false));
    const auto antes = armazenado("6");
    ASSERT_TRUE(modulo(2024, 6)->CALCULA_ANEXO4(false, false));
    EXPECT_EQ(armazenado("6"), antes);
    EXPECT_EQ(armazenado("6", "S").size(), 1u);

    lanca(conexao, 8, "622130100", QDate(2024, 3, 20), 0, 1, nullptr, "3.1.90.01.01");
    zuvera::test::fiscal::recusaLinha(conexao, "ANEXO_RREO_04", "NEW.CODIGO = 41");
    auto m = modulo(2024, 6);

    EXPECT_FALSE(m->CALCULA_ANEXO4(false, false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_TRUE(m->mensagem().contains("linha recusada")) << m->mensagem().toStdString();
    EXPECT_EQ(registro.erros.size(), 1);
    EXPECT_EQ(armazenado("6"), antes);
    EXPECT_EQ(armazenado("6", "S").size(), 1u);
}

// With the previous exercise's database the realised revenue and the
// committed and liquidated expense of last year come from its ledger, up to
// the same day of the previous year.
TEST_F(Anexo4SP, TakesThePreviousColumnsFromThePreviousLedger) {
    cliente(2023);
    razao(conexao, 2023);
    Connection ant(zuvera::test::embeddedParams(db.addDatabase(QStringLiteral("MUVO2022.FDB"))));
    zuvera::test::fiscal::insereCliente(ant, 2022, QStringLiteral("SP"));
    entidades(ant);
    contas(ant);
    lanca(ant, 8, "621200000", QDate(2022, 3, 15), 0, 77, "1.2.1.5.01.1.1");
    lanca(ant, 8, "621200000", QDate(2022, 9, 15), 0, 1000, "1.2.1.5.01.1.1");
    lanca(ant, 8, "622130100", QDate(2022, 4, 10), 0, 44, nullptr, "3.1.90.01.01");
    lanca(ant, 8, "622130301", QDate(2022, 4, 10), 0, 22, nullptr, "3.1.90.01.01");
    lanca(ant, 8, "622130100", QDate(2022, 12, 1), 0, 500, nullptr, "3.1.90.01.01");
    auto m = modulo(2023, 4, &ant);

    ASSERT_TRUE(m->CALCULA_ANEXO4(false, false)) << m->mensagem().toStdString();

    const auto rows = armazenado("4");
    for (int codigo : {3, 2, 1}) {
        EXPECT_DOUBLE_EQ(rows.at(codigo).value("ACUMULADA_ANT").toDouble(), 77) << codigo;
        EXPECT_DOUBLE_EQ(rows.at(codigo).value("ACUMULADA").toDouble(), codigo == 1 ? 335 : 280) << codigo;
    }
    for (int codigo : {34, 33, 40}) {
        EXPECT_DOUBLE_EQ(rows.at(codigo).value("DEMP_ACUMULADA_ANT").toDouble(), 66) << codigo;
        EXPECT_DOUBLE_EQ(rows.at(codigo).value("DLIQ_ACUMULADA_ANT").toDouble(), 22) << codigo;
    }
    EXPECT_DOUBLE_EQ(rows.at(29).value("ACUMULADA_ANT").toDouble(), 77);
    EXPECT_EQ(m->TRREO_ANX4_DATAFIM(), "31.08.2023");
}

} // namespace
