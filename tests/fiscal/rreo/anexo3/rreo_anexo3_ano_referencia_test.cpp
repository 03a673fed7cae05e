#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <map>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;
namespace fixture = zuvera::test::fiscal;

namespace {

// The IPTU budget of a December. The pass over the previous exercise's
// database (ANO_REFERENCIA) reads that database with the routine of the
// run's exercise, as the plain run reads its own: the same budget records,
// in the codes each database holds, give the same lines.
struct Caso {
    int ano;
    const char* iptuAtual;    // the IPTU code of the exercise's own classification
    const char* iptuAnterior; // ... and of the previous exercise's, as its database holds it
    double dotacao;           // the IPTU budget due: 500.00, plus 1000.00 where "9110" counts
};

void orcamento(Connection& c, int ano, const char* iptu) {
    fixture::insereCliente(c, ano);
    insertRow(c, "RECDIS",
              {{"FICHA", 1}, {"CODRE", iptu}, {"EXTRA", "N"}, {"TOTOR", 500.00}, {"EMPRESA", 1}});
    insertRow(
        c, "RECDIS",
        {{"FICHA", 2}, {"CODRE", "9110.00.0.0.00"}, {"EXTRA", "N"}, {"TOTOR", 1000.00}, {"EMPRESA", 1}});
}

// DOT_ATUAL of the IPTU line and of the totals over it, by line code.
std::map<int, double> dotacoes(const zuvera::test::TestDatabase& db, const QString& ano) {
    Connection leitura(db.params());
    const auto linhas = fixture::linhasGravadas(
        leitura, QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE MES = '12' AND ANO = :ANO"),
        {{QStringLiteral("ANO"), ano}});
    std::map<int, double> d;
    for (int codigo : {3, 2, 1, 29, 31, 33})
        if (linhas.count(codigo))
            d[codigo] = linhas.at(codigo).value(QStringLiteral("DOT_ATUAL")).toDouble();
    return d;
}

class Anexo3AnoReferencia : public ::testing::TestWithParam<Caso> {};

TEST_P(Anexo3AnoReferencia, BudgetsThePreviousExerciseAsItsPlainRunDoes) {
    const Caso caso = GetParam();
    zuvera::test::TestDatabase db(QStringLiteral("MUVO%1.FDB").arg(caso.ano));
    const QString anteriorPath = db.addDatabase(QStringLiteral("MUVO%1.FDB").arg(caso.ano - 1));
    {
        Connection atual(db.params()), anterior(zuvera::test::embeddedParams(anteriorPath));
        orcamento(atual, caso.ano, caso.iptuAtual);
        orcamento(anterior, caso.ano - 1, caso.iptuAnterior);
    }
    const auto calcula = [&](const QString& anoReferencia) {
        fixture::RegistroAnexo registro;
        TDM_RREO_ANEXO3 m(db.params(), zuvera::test::embeddedParams(anteriorPath),
                          ParametrosPeriodo{.periodo = QStringLiteral("12")}, registro.contexto());
        return m.CALCULA_ANEXO3(false, anoReferencia) ? QString() : m.mensagem();
    };
    // December of the exercise reads its own database alone; the pass with
    // ANO_REFERENCIA reads the previous exercise's database alone.
    ASSERT_EQ(calcula({}), QString());
    ASSERT_EQ(calcula(QString::number(caso.ano - 1)), QString());
    const auto simples = dotacoes(db, QString::number(caso.ano));
    const auto referencia = dotacoes(db, QString::number(caso.ano - 1));

    ASSERT_TRUE(simples.count(3));
    EXPECT_NEAR(simples.at(3), caso.dotacao, 0.001);
    for (const auto& [codigo, valor] : simples) {
        ASSERT_TRUE(referencia.count(codigo)) << "line " << codigo;
        EXPECT_NEAR(referencia.at(codigo), valor, 0.001) << "line " << codigo;
    }
}

INSTANTIATE_TEST_SUITE_P(AnosNacionais, Anexo3AnoReferencia,
                         ::testing::Values(Caso{2019, "1118.01.1.1.00", "1118.01.1.1.00", 500.00},
                                           Caso{2020, "1118.01.1.1.00", "1118.01.1.1.00", 500.00},
                                           Caso{2021, "1118.01.1.1.00", "1118.01.1.1.00", 1500.00},
                                           Caso{2022, "1112.50.0.1.00", "1118.01.1.1.00", 500.00},
                                           Caso{2023, "1112.50.0.1.00", "1112.50.0.1.00", 500.00},
                                           Caso{2024, "1112.50.0.1.00", "1112.50.0.1.00", 500.00},
                                           Caso{2025, "1112.50.0.1.00", "1112.50.0.1.00", 500.00}),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return "Ano" + std::to_string(info.param.ano);
                         });

} // namespace
