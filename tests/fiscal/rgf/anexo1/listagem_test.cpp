/*
 * Tests the listing of personnel commitments behind RGF annex 1. The fixture stores commitments
 * that each differ in one respect (month, allocation, element or source), runs the statement built
 * for a month and a year, and compares the set of keys returned. The element lists are also
 * compared directly from year to year, without a database, and the last test covers input from
 * which no listing can be built.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rgf/anexo1/listagem.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <set>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// Collects keys into a set, so order does not matter, and a commitment returned twice by a join
// would not show up here.
std::set<qint64> listados(Connection& c, const AnnexStatement& s) {
    std::set<qint64> r;
    auto q = abreConsulta(c, s);
    for (q->first(); !q->eof(); q->next())
        r.insert(q->fieldByName(u"PKEMP").asLargeInt());
    return r;
}

class Rgf1ListagemTest : public ::testing::Test {
protected:
    // The connection is created here, after the database member it reads its path from; being
    // declared later, it is also closed before the database goes away.
    void SetUp() override {
        conexao = std::make_unique<Connection>(zuvera::test::embeddedParams(db.path()));
        for (const auto& [ficha, extra, fonte] :
             {std::tuple{1, "N", "1.500"}, std::tuple{2, "S", "1.500"}, std::tuple{3, "N", "1.800"}})
            insertRow(*conexao, "DESDIS",
                      {{"FICHA", ficha},
                       {"EMPRESA", 1},
                       {"EXTRA", extra},
                       {"FONTE_STN", fonte},
                       {"FONGRUPO", "1"},
                       {"FONCODIGO", "01"}});
        // The apostrophe in the name has to come back intact in the descriptive columns.
        insertRow(*conexao, "DESFOR", {{"CODIF", 7}, {"NOME", "JOANA D'ARC"}});
        insertRow(*conexao, "DIVIDA", {{"PKDIV", 5}, {"NDIV", 12}, {"ANODIV", 2019}});
        const struct {
            qint64 pkemp;
            int ficha;
            const char* catec;
            int mes;
        } empenhos[] = {
            {1, 1, "3.1.90.11.01", 6}, // every exercise
            {2, 1, "3.1.90.11.01", 7}, // another month
            {3, 2, "3.1.90.11.01", 6}, // an extra-budgetary allocation
            {4, 1, "3.1.31.00.00", 6}, // 2019 to 2021 only
            {5, 1, "3.3.90.39.01", 6}, // no personnel element
            {7, 1, "3.1.80.01.00", 6}, // from 2022 only
            {8, 3, "3.3.90.92.34", 6}, // from 2022 by the extra term's source
            {9, 1, "3.3.90.92.34", 6}, // 2019 to 2021 only: another source
        };
        // The commitments are all dated 2022 while the tests ask for years from 2018 to 2026: the
        // year given selects the element list, and only the month filters the date.
        for (const auto& e : empenhos)
            insertRow(*conexao, "DESPES",
                      {{"PKEMP", e.pkemp},
                       {"FICHA", e.ficha},
                       {"VADEM", 100},
                       {"DATAE", QDate(2022, e.mes, 10)},
                       {"CATEC", e.catec},
                       {"CODIF", 7},
                       {"PKDIV", 5}});
    }

    zuvera::test::TestDatabase db;
    std::unique_ptr<Connection> conexao;
};

TEST_F(Rgf1ListagemTest, ListsTheMonthsPersonnelCommitmentsByTheExercisesElements) {
    // Commitments 8 and 9 share an element and differ in their allocation's source, 1.800 against
    // 1.500. Both are listed up to 2021; from 2022 only 8 remains.
    const std::set<qint64> ate2021 = {1, 4, 8, 9};
    const std::set<qint64> desde2022 = {1, 7, 8};
    const struct {
        const char* ano;
        std::set<qint64> esperados;
    } casos[] = {
        {"2018", desde2022}, {"2019", ate2021},   {"2020", ate2021},   {"2021", ate2021},
        {"2022", desde2022}, {"2025", desde2022}, {"2026", desde2022},
    };
    for (const auto& c : casos)
        EXPECT_EQ(listados(*conexao, TDM_RGF_ANEXO1::RETORNA_RGF("06", c.ano)), c.esperados) << c.ano;

    // The descriptive columns of a listed commitment.
    auto q = abreConsulta(*conexao, TDM_RGF_ANEXO1::RETORNA_RGF("06", "2023"));
    ASSERT_FALSE(q->isEmpty());
    EXPECT_EQ(q->fieldByName(u"NOME").asString(), "JOANA D'ARC");
    // Built from NDIV 12, padded to six digits, and ANODIV 2019.
    EXPECT_EQ(q->fieldByName(u"NRDIV").asString(), "000012/2019");
    // FONGRUPO "1" and FONCODIGO "01" joined by a point.
    EXPECT_EQ(q->fieldByName(u"FONTE").asString(), "1.01");
}

TEST(Rgf1Listagem, TheElementListsDifferByExerciseAsTheCourtNamesThem) {
    // 2019 and 2020 differ only in the linked sources' extra term.
    const ElementosListagem de2019 = elementosListagem(2019), de2020 = elementosListagem(2020);
    EXPECT_EQ(de2019.prefixos, de2020.prefixos);
    EXPECT_FALSE(de2019.termoExtra.contains("3.1.90.92.05"));
    EXPECT_TRUE(de2020.termoExtra.contains("3.1.90.92.05"));
    EXPECT_EQ(de2020.termoExtra, elementosListagem(2021).termoExtra);
    // Years outside 2019 to 2021 get the same lists as 2022, earlier ones such as 2018 included.
    for (int ano : {2018, 2023, 2026}) {
        EXPECT_EQ(elementosListagem(ano).prefixos, elementosListagem(2022).prefixos) << ano;
        EXPECT_EQ(elementosListagem(ano).termoExtra, elementosListagem(2022).termoExtra) << ano;
    }
}

TEST_F(Rgf1ListagemTest, WithoutElementsOrWithAYearThatIsNoNumberNothingIsListed) {
    // An empty element list must yield no rows; if its condition were simply dropped, the whole
    // month would be listed.
    EXPECT_TRUE(listados(*conexao, listagemPessoal({}, "06")).empty());
    try {
        // The year is refused while the statement is being built, before any query is opened.
        TDM_RGF_ANEXO1::RETORNA_RGF("06", "20x5");
        ADD_FAILURE() << "a year that is not a number was taken";
    } catch (const zuvera::UserError& e) {
        EXPECT_TRUE(e.text().contains("20x5")) << e.text().toStdString();
    }
}

} // namespace
