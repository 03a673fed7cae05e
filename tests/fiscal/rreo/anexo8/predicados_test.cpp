#include "fiscal/rreo/anexo8/predicados.h"
#include "fiscal/rreo/anexo8/texto_sql.h"

#include <gtest/gtest.h>

using zuvera::fiscal::rreo::anexo8::CondicoesPorPredicado;
using zuvera::fiscal::rreo::anexo8::faixasDeFichas;

namespace {

struct Separacao {
    const char* condicao;
    QStringList predicados;
};

std::ostream& operator<<(std::ostream& os, const Separacao& s) {
    return os << s.condicao;
}

class PredicadosSeparacao : public ::testing::TestWithParam<Separacao> {};

// A condition splits at its own AND, OR and NOT only: not inside quotes,
// a function's parentheses, a BETWEEN or an operand in parentheses; what
// the split cannot read stays whole.
TEST_P(PredicadosSeparacao, SplitsAtTheConditionsOwnConnectives) {
    QStringList predicados;
    CondicoesPorPredicado::separa(QString::fromUtf8(GetParam().condicao), predicados);
    EXPECT_EQ(predicados, GetParam().predicados);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PredicadosSeparacao,
    ::testing::Values(
        Separacao{"(B.CFPRO LIKE '12.365%') AND ((B.FONTE_STN LIKE '_.540%') OR (B.FONTE_STN LIKE '_.541%')) "
                  "AND (COALESCE(B.CATEC_STN, B.CATEC) NOT LIKE '3.1.71%') AND (B.CFPRO LIKE '12.365%')",
                  {"B.CFPRO LIKE '12.365%'", "B.FONTE_STN LIKE '_.540%'", "B.FONTE_STN LIKE '_.541%'",
                   "COALESCE(B.CATEC_STN, B.CATEC) NOT LIKE '3.1.71%'"}},
        Separacao{"NOT ((B.A = 'X AND Y') or not B.B IS NOT NULL)", {"B.A = 'X AND Y'", "B.B IS NOT NULL"}},
        Separacao{"B.A = 'it''s ( OR' AND B.N BETWEEN 1 AND 2 AND B.C = 'Z'",
                  {"B.A = 'it''s ( OR'", "B.N BETWEEN 1 AND 2", "B.C = 'Z'"}},
        Separacao{"(B.A) LIKE 'X%' OR (B.N + 1) * 2 > 3", {"(B.A) LIKE 'X%'", "(B.N + 1) * 2 > 3"}},
        Separacao{"EXISTS (SELECT 1 FROM T WHERE T.A = B.A AND T.B = 1) AND B.C = 1",
                  {"EXISTS (SELECT 1 FROM T WHERE T.A = B.A AND T.B = 1)", "B.C = 1"}},
        Separacao{"CASE WHEN B.A = 1 OR B.B = 2 THEN 1 END = 1",
                  {"CASE WHEN B.A = 1 OR B.B = 2 THEN 1 END = 1"}},
        Separacao{"(B.A = 1 AND B.B = 2", {"(B.A = 1 AND B.B = 2"}},
        Separacao{"B.A = 1 AND", {"B.A = 1 AND"}}));

// The connectives keep the engine's three-valued logic: an unknown
// predicate makes AND false only beside a false one, OR true only beside a
// true one, and NOT of it stays unknown (a line takes only what is true).
TEST(Predicados, CombineInThreeValuedLogic) {
    QStringList predicados;
    const auto no =
        CondicoesPorPredicado::separa(QStringLiteral("NOT (B.A = 1 AND (B.B = 1 OR B.C = 1))"), predicados);
    ASSERT_EQ(predicados.size(), 3);
    struct Caso {
        std::vector<signed char> valores;
        signed char esperado;
    };
    for (const Caso& c : std::vector<Caso>{{{1, 1, 0}, 0},
                                           {{0, -1, -1}, 1},
                                           {{1, -1, 0}, -1},
                                           {{1, -1, 1}, 0},
                                           {{-1, 0, 0}, 1},
                                           {{-1, 1, 0}, -1}})
        EXPECT_EQ(CondicoesPorPredicado::valor(no, c.valores), c.esperado)
            << int(c.valores[0]) << int(c.valores[1]) << int(c.valores[2]);
}

// The sheets a pass reads: one map per stretch of numbers it can hold,
// 'S' at each sheet read and 'N' at the numbers between; none, no pass.
TEST(FaixasDeFichas, MarkEverySheetReadAndStartAnotherMapWhereOneEnds) {
    EXPECT_TRUE(faixasDeFichas({}).empty());
    const auto faixas = faixasDeFichas({3, 5, 6, 31999, 32003, 40000});
    ASSERT_EQ(faixas.size(), 2u);
    const auto mapa = [](const QVariantMap& f) { return f.value(QStringLiteral("MAPA_FICHAS")).toString(); };
    EXPECT_EQ(faixas[0].value(QStringLiteral("PRIMEIRA_FICHA")).toInt(), 3);
    EXPECT_EQ(faixas[0].value(QStringLiteral("ULTIMA_FICHA")).toInt(), 31999);
    EXPECT_EQ(mapa(faixas[0]).size(), 31999 - 3 + 1);
    EXPECT_TRUE(mapa(faixas[0]).startsWith(QStringLiteral("SNSS")));
    EXPECT_EQ(mapa(faixas[0]).count(u'S'), 4);
    EXPECT_EQ(faixas[1].value(QStringLiteral("PRIMEIRA_FICHA")).toInt(), 32003);
    EXPECT_EQ(faixas[1].value(QStringLiteral("ULTIMA_FICHA")).toInt(), 40000);
    EXPECT_EQ(mapa(faixas[1]).size(), 40000 - 32003 + 1);
    EXPECT_EQ(mapa(faixas[1]).count(u'S'), 2);
    EXPECT_TRUE(mapa(faixas[1]).endsWith(u'S'));
}

} // namespace
