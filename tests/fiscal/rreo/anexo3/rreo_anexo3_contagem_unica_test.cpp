#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDate>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;
namespace fixture = zuvera::test::fiscal;

namespace {

// A revenue code that meets the conditions of a specific line and of the
// general line beside it, both under the same total, counts once: in the
// specific line. One account with a budget, a collection and a deduction
// booked on a restitution account.
struct Caso {
    int ano;
    const char* codre;
    int linhaPropria; // the line that takes the code
    int geral;        // the "other ..." line that must leave it out
    int total;        // the sum both lines feed
};

class Anexo3ContagemUnica : public ::testing::TestWithParam<Caso> {};

TEST_P(Anexo3ContagemUnica, CountsACodeOnceInItsSpecificLine) {
    const Caso caso = GetParam();
    zuvera::test::TestDatabase db(QStringLiteral("MUVO%1.FDB").arg(caso.ano));
    {
        Connection c(db.params());
        fixture::insereCliente(c, caso.ano);
        const QString codre = QString::fromLatin1(caso.codre);
        insertRow(c, "RECDIS",
                  {{"FICHA", 1}, {"CODRE", codre}, {"EXTRA", "N"}, {"TOTOR", 9000}, {"EMPRESA", 1}});
        insertRow(c, "RECDIS",
                  {{"FICHA", 2}, {"CODRE", "9100.00.0.1"}, {"EXTRA", "N"}, {"TOTOR", 0}, {"EMPRESA", 1}});
        insertRow(c, "RECEIT",
                  {{"NLANC", 1}, {"FICHA", 1}, {"DTLAN", QDate(caso.ano, 4, 3)}, {"VAREC", 750.40}});
        insertRow(c, "RECEIT",
                  {{"NLANC", 2},
                   {"FICHA", 2},
                   {"DTLAN", QDate(caso.ano, 4, 9)},
                   {"VAREC", -50.15},
                   {"FICHADEDUZ", 1}});
    }
    fixture::RegistroAnexo registro;
    TDM_RREO_ANEXO3 m(db.params(), db.params(), ParametrosPeriodo{.periodo = QStringLiteral("12")},
                      registro.contexto());
    ASSERT_TRUE(m.CALCULA_ANEXO3(false)) << m.mensagem().toStdString();

    Connection leitura(db.params());
    const auto linhas =
        fixture::linhasGravadas(leitura, QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE MES = '12'"));
    const double liquido = 750.40 - 50.15;
    const auto confere = [&](int codigo, double abril, double dotacao) {
        ASSERT_TRUE(linhas.count(codigo)) << codigo;
        const QVariantMap& l = linhas.at(codigo);
        EXPECT_NEAR(l.value("MES4").toDouble(), abril, 0.001) << "line " << codigo;
        EXPECT_NEAR(l.value("TOTAL").toDouble(), abril, 0.001) << "line " << codigo;
        EXPECT_NEAR(l.value("DOT_ATUAL").toDouble(), dotacao, 0.001) << "line " << codigo;
    };
    confere(caso.linhaPropria, liquido, 9000);
    confere(caso.geral, 0, 0);
    for (int codigo : {caso.total, 1, 29})
        confere(codigo, liquido, 9000);
}

INSTANTIATE_TEST_SUITE_P(CodigosDeDuasLinhas, Anexo3ContagemUnica,
                         ::testing::Values(Caso{2023, "1711.51.0.1", 16, 23, 15}, // FPM, other transfers
                                           Caso{2024, "1112.53.1.1", 5, 7, 2},    // ITBI, other taxes
                                           Caso{2025, "1112.53.2.1", 5, 7, 2}),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return "Ano" + std::to_string(info.param.ano);
                         });

} // namespace
