#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo12/rreo_anexo12.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <QDate>
#include <tuple>

using zuvera::dataset::Connection;
using zuvera::dataset::Query;
using zuvera::fiscal::abreConsulta;
using zuvera::fiscal::rreo::TDM_RREO_ANEXO12;
using zuvera::test::insertRow;

namespace {

struct APagar {
    double apagar;
    double processado;
    double nprocessado;
    bool operator==(const APagar&) const = default;
};

std::ostream& operator<<(std::ostream& os, const APagar& a) {
    return os << "{" << a.apagar << ", " << a.processado << ", " << a.nprocessado << "}";
}

// Commitments of 2024 with liquidations and payments on both sides of the
// year end, one paid in full, one made after the date and a cancellation.
class CalculaApagar : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};

    void SetUp() override {
        empenho(1, 10, {2024, 3, 1}, 1000);
        liquida(1, {2024, 4, 1}, 600);
        liquida(1, {2025, 1, 10}, 100);
        paga(1, {2024, 5, 1}, 500);
        paga(1, {2025, 1, 15}, 200);
        empenho(2, 20, {2024, 2, 1}, 300);
        liquida(2, {2024, 3, 1}, 300);
        paga(2, {2024, 6, 1}, 300);
        empenho(3, 10, {2025, 2, 1}, 200);
        empenho(4, 10, {2024, 6, 1}, -50);
        empenho(5, 30, {2023, 7, 1}, 80);
        liquida(5, {2023, 8, 1}, 80);
    }
    void empenho(int pkemp, int ficha, QDate dia, double valor) {
        insertRow(conexao, "DESPES", {{"PKEMP", pkemp}, {"FICHA", ficha}, {"DATAE", dia}, {"VADEM", valor}});
    }
    void liquida(int pkemp, QDate dia, double valor) {
        insertRow(conexao, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", dia}, {"VADEM", valor}});
    }
    void paga(int pkemp, QDate dia, double valor) {
        insertRow(conexao, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp}, {"DTLAN", dia}, {"VALOR", valor}});
    }

    std::map<int, APagar> em(const QString& data) {
        Query q(conexao);
        q.setSql("SELECT PKEMP, FICHA, APAGAR, PROCESSADO, NPROCESSADO FROM CALCULA_APAGAR('" + data + "')");
        q.open();
        std::map<int, APagar> r;
        for (q.first(); !q.eof(); q.next())
            r[q.fieldByName(u"PKEMP").asInteger()] = {q.fieldByName(u"APAGAR").asFloat(),
                                                      q.fieldByName(u"PROCESSADO").asFloat(),
                                                      q.fieldByName(u"NPROCESSADO").asFloat()};
        return r;
    }
};

TEST_F(CalculaApagar, GivesTheUnpaidPartOfEachCommitmentAtTheDate) {
    const std::vector<std::pair<QString, std::map<int, APagar>>> casos = {
        {"30.04.2024", {{1, {1000, 600, 400}}, {2, {300, 300, 0}}, {5, {80, 80, 0}}}},
        // Liquidations and payments after the date do not count; a fully
        // paid commitment and one made later give no row.
        {"31.12.2024", {{1, {500, 100, 400}}, {4, {-50, 0, -50}}, {5, {80, 80, 0}}}},
        {"31.12.2025", {{1, {300, 0, 300}}, {3, {200, 0, 200}}, {4, {-50, 0, -50}}, {5, {80, 80, 0}}}},
        {"31.12.2022", {}},
    };
    for (const auto& [data, esperado] : casos)
        EXPECT_EQ(em(data), esperado) << data.toStdString();
}

TEST_F(CalculaApagar, TakesADateBuiltPerRowOfTheOuterQuery) {
    // The listing by year of registration calls it with '31.12.' || year.
    Query q(conexao);
    q.setSql(
        "SELECT X.ANO, SUM(A.APAGAR) AS APAGAR FROM (SELECT DISTINCT EXTRACT(YEAR FROM DATAE) AS ANO FROM "
        "DESPES) X INNER JOIN CALCULA_APAGAR('31.12.' || X.ANO) A ON 1 = 1 GROUP BY X.ANO ORDER BY X.ANO");
    q.open();
    std::map<int, double> porAno;
    for (q.first(); !q.eof(); q.next())
        porAno[q.fieldByName(u"ANO").asInteger()] = q.fieldByName(u"APAGAR").asFloat();
    EXPECT_EQ(porAno, (std::map<int, double>{{2023, 80}, {2024, 530}, {2025, 530}}));
}

// Line 45 reads the unpaid amounts of the year's health commitments in one
// grouped statement; it gives what the procedure gives them. A commitment
// paid in full counts nothing, though part of it was never liquidated.
TEST_F(CalculaApagar, Line45SumsTheYearsHealthCommitmentsAsTheProcedureDoes) {
    for (const auto& [ficha, fonte, tipo] :
         {std::tuple(10, "1.211.0000", ""), std::tuple(20, "1.211.0000", ""),
          std::tuple(30, "1.001.0000", "SD"), std::tuple(40, "1.500.0000", "")})
        insertRow(conexao, "DESDIS",
                  {{"FICHA", ficha},
                   {"EXTRA", "N"},
                   {"FONTE_STN", fonte},
                   {"TIPO_MSC", QString::fromLatin1(tipo)}});
    empenho(6, 10, {2024, 7, 1}, 100);
    liquida(6, {2024, 7, 2}, 50);
    paga(6, {2024, 7, 3}, 100);
    empenho(7, 40, {2024, 7, 1}, 70); // not of health's resources
    const auto nulo = std::optional<double>();
    const struct {
        int ano;
        std::optional<double> naoProcessados, processados;
    } casos[] = {{2024, 350, 100}, {2025, 200, 0}, {2023, 0, 80}, {2022, nulo, nulo}};
    for (const auto& caso : casos) {
        const TDM_RREO_ANEXO12::ConsultasLinha45 c = TDM_RREO_ANEXO12::consultasLinha45(caso.ano, false);
        const auto q = abreConsulta(conexao, c.empenhos);
        const auto valor = [](const zuvera::dataset::Field& f) {
            return f.isNull() ? std::optional<double>() : std::optional<double>(f.asFloat());
        };
        EXPECT_EQ(valor(q->fieldByName(u"NPROCESSADOS")), caso.naoProcessados) << caso.ano;
        EXPECT_EQ(valor(q->fieldByName(u"PROCESSADOS")), caso.processados) << caso.ano;
        // The procedure's statements: the unprocessed amounts, and the cash
        // (none here) less the processed ones.
        EXPECT_EQ(valor(abreConsulta(conexao, c.naoProcessados)->fieldByName(u"EMPENHOS")),
                  caso.naoProcessados)
            << caso.ano;
        EXPECT_EQ(abreConsulta(conexao, c.saldo)->fieldByName(u"SALDO").asFloat(),
                  -caso.processados.value_or(0))
            << caso.ano;
    }
}

} // namespace
