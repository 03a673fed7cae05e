/*
 * Checks annex 3 on two levels: the SQL statements that TDmMontaAnexoRgf3 builds for single lines,
 * and the rows that TDM_RGF_ANEXO3 computes and stores in ANEXO_RGF_03. Two parameterised tests
 * post a wide spread of ledger entries for a layout year and compare figures reached in two ways;
 * other tests use a few postings and expected figures worked out by hand. The module runs on the
 * test's own connection, which lets the transaction test watch what it commits and undoes.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rgf/rgf_anexo3.h"
#include "fiscal/rgf/rgf_fixture.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using namespace zuvera::test::fiscal;
using namespace zuvera::test::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// divisor scales the money amounts as they are stored; at its default of 1 the rows hold the
// ledger's own figures.
ParametrosPeriodo periodoRgf(const QString& quadrimestre, const QString& semestral,
                             const QString& layout = QStringLiteral("S"), int divisor = 1) {
    ParametrosPeriodo p;
    p.layoutStn = layout;
    p.periodo = quadrimestre;
    p.semestral = semestral;
    p.divisor = divisor;
    return p;
}

class Anexo3RgfStatements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo3RgfStatements, RunOnTheSchemaForEveryLineAndPeriod) {
    zuvera::test::TestDatabase db;
    Connection connection(db.params());
    for (const auto& [q, s] : {std::pair{"1", "N"}, {"2", "N"}, {"3", "N"}, {"1", "S"}, {"2", "S"}}) {
        const bool semestral = QString::fromLatin1(s) == u"S";
        // The months are set by hand: the first is 06 for half years and 04 otherwise, and the
        // second is set for period 2 only, to 12 or 08. Periods 1 and 3 pass it empty.
        const Anexo3RgfRun run{GetParam(),
                               "S",
                               q,
                               s,
                               semestral ? "06" : "04",
                               QString::fromLatin1(q) == u"2" ? (semestral ? "12" : "08") : ""};
        int consultas = 0;
        for (const LinhaAnexo3Rgf& l : TDmMontaAnexoRgf3::linhas(run)) {
            if (l.linha.filtro != kFiltroSql)
                continue;
            const AnnexStatement st = TDmMontaAnexoRgf3::GetFiltro(run, l.linha.codigo);
            ASSERT_FALSE(st.isEmpty()) << "line " << l.linha.codigo;
            try {
                // No ledger entry has been posted, so this also shows that a statement gives
                // exactly one record when it finds nothing to add up.
                EXPECT_EQ(abreConsulta(connection, st)->recordCount(), 1);
                ++consultas;
            } catch (const zuvera::dataset::DatabaseError& e) {
                // The error is recorded and the loop goes on, so one run of the test reports each
                // failing line with its code.
                ADD_FAILURE() << "line " << l.linha.codigo << ": " << e.text().toStdString();
            }
        }
        // Guards the skip above: if fewer lines were marked kFiltroSql, the loop would pass while
        // testing less.
        EXPECT_EQ(consultas, 8);
        EXPECT_TRUE(TDmMontaAnexoRgf3::GetFiltro(run, 1).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo3RgfStatements, ::testing::Values(2019, 2020, 2025));

TEST(Anexo3RgfRules, Give2019ItsOwnTwentySixLines) {
    const auto l2019 = TDmMontaAnexoRgf3::linhas({2019});
    ASSERT_EQ(l2019.size(), 26);
    EXPECT_EQ(l2019.at(12).linha.descricao, QStringLiteral("% do TOTAL DAS GARANTIAS sobre a RCL"));
    EXPECT_EQ(l2019.at(15).linha.codigo, 16);
    EXPECT_EQ(l2019.at(15).linha.descricao, QStringLiteral("DOS ESTADOS (VII)"));
    EXPECT_EQ(l2019.at(15).secao, kContraGarantias);
    EXPECT_EQ(l2019.last().linha.descricao,
              QStringLiteral("TOTAL CONTRAGARANTIAS RECEBIDAS (XI) = (VII + VIII + IX + X)"));
    EXPECT_EQ(TDmMontaAnexoRgf3::contas({2019}, 17), TDmMontaAnexoRgf3::contas({2020}, 19));
    EXPECT_EQ(TDmMontaAnexoRgf3::linhas({2024}).size(), 28);
}

// Every value line gives, for every layout year and period, the figures of
// its statement as it was, with the entity matched on its column (which the
// engine may read through its index): on every account of the lines, in the
// entities, in one not registered and in none, with movements of every
// month, the previous exercise's balances and credits.
class Anexo3RgfComoEra : public ::testing::TestWithParam<int> {};

TEST_P(Anexo3RgfComoEra, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    insereCliente(conexao, ano);
    const QStringList contas = {"812140201", "812140204", "812140210", "812140119", "812150204",
                                "812150101", "812150104", "811140401", "811140498", "811140305",
                                "811150403", "811150301", "811150398", "812140299"};
    const QList<QVariant> entidades = {1, 8, 5, QVariant()};
    int n = 0;
    for (const QString& conta : contas) {
        // n has already been raised when the step is worked out, so the first account is posted in
        // months 1, 3, 6, 7, 9 and 12. Six postings bring n % 3 back to where it was, so the other
        // accounts get the same months: 14 * 6 = 84 postings in all.
        for (int mes = 1; mes <= 12; mes += 1 + n % 3) {
            ++n;
            // The debit differs for each posting, so a wrongly selected one changes the figure.
            // The credit cycles through 7.5, 15, 22.5 and 0, and the day stays within 1 to 28,
            // which February has too. When n is a multiple of 5, IE is "3" or "1" instead of "5":
            // "3" for n = 5, "1" for n = 10.
            lanca(conexao, conta, {ano, mes, 1 + n % 28}, 100.25 * n, 7.5 * (n % 4),
                  {{"UG", entidades.at(n % entidades.size())}, {"IE", n % 5 ? "5" : (n % 2 ? "3" : "1")}});
        }
    }

    int comparadas = 0;
    for (const auto& [q, s] : {std::pair{"1", "N"}, {"2", "N"}, {"3", "N"}, {"1", "S"}, {"2", "S"}}) {
        const bool semestral = QString::fromLatin1(s) == u"S";
        const Anexo3RgfRun run{ano,
                               "S",
                               q,
                               s,
                               semestral ? "06" : "04",
                               QString::fromLatin1(q) == u"2" ? (semestral ? "12" : "08") : ""};
        for (const LinhaAnexo3Rgf& l : TDmMontaAnexoRgf3::linhas(run)) {
            if (l.linha.filtro != kFiltroSql)
                continue;
            const AnnexStatement st = TDmMontaAnexoRgf3::GetFiltro(run, l.linha.codigo);
            AnnexStatement referencia = st;
            const QString agora = QStringLiteral("T.EMPRESA = P.UG + 0 ");
            // There must be as many of these conditions as reads of the ledger. If the text were
            // missing, the replacement below would change nothing and the statement would be
            // compared with itself.
            EXPECT_EQ(st.sql.count(agora), st.sql.count(QStringLiteral("FROM CONDIA_OXB"))) << l.linha.codigo;
            // Adding 0 leaves the entity's number as it is, so dropping it may change how the
            // engine reads the table but not which rows match.
            referencia.sql.replace(agora, QStringLiteral("T.EMPRESA = P.UG "));
            const auto a = abreConsulta(conexao, st);
            const auto b = abreConsulta(conexao, referencia);
            for (const QString& c : QStringList{"SALDO_ANT", "SALDO_QUADRIMESTRE_1", "SALDO_QUADRIMESTRE_2",
                                                "SALDO_QUADRIMESTRE_3"}) {
                // Compared as text, so no tolerance hides a small difference.
                EXPECT_EQ(a->fieldByName(c).asString(), b->fieldByName(c).asString())
                    << ano << " " << q << s << " line " << l.linha.codigo << " " << c.toStdString();
                comparadas += a->fieldByName(c).asFloat() != 0;
            }
        }
    }
    // Two statements that selected nothing would agree everywhere; this count keeps such a run
    // from passing.
    EXPECT_GE(comparadas, 60) << "too few figures that are not 0 to compare";
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo3RgfComoEra, ::testing::Values(2019, 2020, 2025));

class RgfAnexo3 : public ::testing::Test {
protected:
    bool calcula(const ParametrosPeriodo& p) {
        // Unlike the module of annex 2, this one gets the open connection itself, so it can work
        // inside a transaction that the test has started. The null argument gives it no second
        // connection.
        modulo = std::make_unique<TDM_RGF_ANEXO3>(conexao, nullptr, p, registro.contexto());
        return modulo->CALCULA_ANEXO_RGF3(false, false);
    }
    // Uses the connection the module works on, so it also sees rows that are not yet committed.
    std::map<int, QVariantMap> gravadas(const QString& q, const QString& s, const QString& layout = "S") {
        return periodo(conexao, QStringLiteral("ANEXO_RGF_03"), q, s, layout);
    }

    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    RegistroAnexo registro;
    std::unique_ptr<TDM_RGF_ANEXO3> modulo;
};

TEST_F(RgfAnexo3, ComputesTheGuaranteesAndTheirShareInThousands) {
    insereCliente(conexao, 2024);
    lanca(conexao, "812140201", {2024, 2, 1}, 30000, 0);
    lanca(conexao, "812150101", {2024, 3, 1}, 20000, 0, {{"UG", 8}});
    // A prefix the court's statement writes with a blank selects nothing.
    lanca(conexao, "812140210", {2024, 3, 1}, 7000, 0);
    lanca(conexao, "812140204", {2024, 6, 1}, 10000, 0);
    // IE "3" puts the 5000 in the first column, and the balance carries on through the later ones.
    lanca(conexao, "811140401", {2024, 1, 1}, 5000, 0, {{"IE", "3"}});
    guardaRcl(conexao, "04", 2024, 1000000, 0);
    guardaRcl(conexao, "08", 2024, 1000000, 0);
    guardaRcl(conexao, "12", 2023, 900000, 100000);
    ASSERT_TRUE(calcula(periodoRgf("2", "N", "S", 1000))) << modulo->mensagem().toStdString();
    const auto linhas = gravadas("2", "N");
    EXPECT_EQ(linhas.size(), 28u);
    confere(linhas, {
                        {2, {0, 30, 40, 0}},
                        {1, {0, 30, 40, 0}},
                        {6, {0, 20, 20, 0}},
                        {4, {0, 20, 20, 0}},
                        {11, {0, 50, 60, 0}},
                        {12, {900, 1000, 1000, 0}},
                        {13, {100, 0, 0, 0}},
                        {14, {800, 1000, 1000, 0}},
                        {15, {0, 5, 6, 0}},
                        {16, {176, 220, 220, 0}},
                        {17, {158.4, 198, 198, 0}},
                        {19, {5, 5, 5, 0}},
                        {18, {5, 5, 5, 0}},
                        {28, {5, 5, 5, 0}},
                    });
    EXPECT_EQ(linhas.at(19).value("TIPO_RELATORIO").toString(), kContraGarantias);
}

TEST_F(RgfAnexo3, Computes2019WithoutTheDeduction) {
    insereCliente(conexao, 2019);
    lanca(conexao, "812140201", {2019, 2, 1}, 300, 0);
    lanca(conexao, "811140401", {2019, 2, 1}, 40, 0);
    guardaRcl(conexao, "04", 2019, 1000, 100);
    guardaRcl(conexao, "12", 2018, 800, 0);
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    const auto linhas = gravadas("1", "N");
    EXPECT_EQ(linhas.size(), 26u);
    confere(linhas, {{11, {0, 300, 0, 0}},
                     {12, {800, 1000, 0, 0}},
                     {13, {0, 30, 0, 0}},
                     {14, {176, 220, 0, 0}},
                     {15, {158.4, 198, 0, 0}},
                     {17, {0, 40, 0, 0}},
                     {26, {0, 40, 0, 0}}});
}

TEST_F(RgfAnexo3, ReadsTheStateRevenueLineBesideTheNationalRows) {
    insereCliente(conexao, 2024, "RO");
    guardaRcl(conexao, "04", 2024, 1000, 0);
    guardaRcl(conexao, "08", 2024, 1000, 0);
    guardaRcl(conexao, "04", 2024, 3000, 200, "N", 31);
    guardaRcl(conexao, "08", 2024, 4000, 0, "N", 31);
    ASSERT_TRUE(calcula(periodoRgf("2", "N")));
    ASSERT_TRUE(calcula(periodoRgf("2", "N", "N"))) << modulo->mensagem().toStdString();
    EXPECT_EQ(modulo->CODIGO_LINHA_TOTAL_RCL(), 31);
    confere(gravadas("2", "N", "N"), {{12, {0, 3000, 4000, 0}}, {14, {0, 2800, 4000, 0}}});
    confere(gravadas("2", "N"), {{12, {0, 1000, 1000, 0}}});
}

// The order of the attempts matters: the first needs April's revenue to be absent, so it is stored
// only before the refused row. The check at the end covers all four failed runs.
TEST_F(RgfAnexo3, KeepsTheStoredPeriodWhenItCannotCompute) {
    insereCliente(conexao, 2024);
    insertRow(
        conexao, "ANEXO_RGF_03",
        {{"CODIGO", 99}, {"QUADRIMESTRE", "1"}, {"SEMESTRAL", "N"}, {"LAYOUT_STN", "S"}, {"QUAD_1", 7.0}});
    // Annex 3 cannot compute April without the previous exercise.
    EXPECT_FALSE(calcula(periodoRgf("1", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    // Its state layout is not available.
    EXPECT_FALSE(calcula(periodoRgf("1", "N", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::NaoDisponivel);
    // A refused row.
    guardaRcl(conexao, "04", 2024, 1000, 0);
    // With April stored the run gets as far as its inserts, so this failure shows that the removal
    // of the old row is undone too.
    recusaLinha(conexao, "ANEXO_RGF_03", "NEW.CODIGO = 11");
    EXPECT_FALSE(calcula(periodoRgf("1", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    // A period the annex does not have.
    EXPECT_FALSE(calcula(periodoRgf("4", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    const auto linhas = gravadas("1", "N");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.at(99).value("QUAD_1").toDouble(), 7);
}

// The reads, the delete and the inserts are one transaction: committed when
// the run computed, undone when anything after them failed (the preview),
// and the caller's own when it holds one.
TEST_F(RgfAnexo3, SavesInOneTransactionThatAFailedPreviewOrTheCallersRollbackUndoes) {
    insereCliente(conexao, 2024);
    guardaRcl(conexao, "04", 2024, 1000, 0);
    insertRow(
        conexao, "ANEXO_RGF_03",
        {{"CODIGO", 99}, {"QUADRIMESTRE", "1"}, {"SEMESTRAL", "N"}, {"LAYOUT_STN", "S"}, {"QUAD_1", 7.0}});
    // True only when row 99 is there and alone, which rules out both a lost old row and new rows
    // left behind.
    const auto soAntiga = [&] {
        const auto linhas = gravadas("1", "N");
        return linhas.size() == 1 && linhas.count(99) == 1;
    };
    registro.relatorios.failWith = QStringLiteral("impressora desligada");
    modulo = std::make_unique<TDM_RGF_ANEXO3>(conexao, nullptr, periodoRgf("1", "N"), registro.contexto());
    // The first argument asks for the preview, which now fails. The module opened the transaction
    // itself here, so it must also have closed it by the time it returns.
    EXPECT_FALSE(modulo->CALCULA_ANEXO_RGF3(true, false));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    EXPECT_FALSE(conexao.inTransaction());
    EXPECT_TRUE(soAntiga());
    registro.relatorios.failWith.reset();

    // From here the transaction belongs to the test: the module must leave it open after a
    // successful run, and the 28 rows last only until the rollback.
    conexao.startTransaction();
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    EXPECT_TRUE(conexao.inTransaction());
    EXPECT_EQ(gravadas("1", "N").size(), 28u);
    conexao.rollback();
    EXPECT_TRUE(soAntiga());

    // With no outer transaction the module ends its own. Finding 28 rows and not 29 shows that row
    // 99 was deleted.
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    EXPECT_FALSE(conexao.inTransaction());
    EXPECT_EQ(gravadas("1", "N").size(), 28u);
}

// The lines are computed from one grouped read of the ledger: each stored
// figure must still be the one its own line's statement gives.
class RgfAnexo3ComoEra : public RgfAnexo3, public ::testing::WithParamInterface<int> {};

TEST_P(RgfAnexo3ComoEra, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const int ano = GetParam();
    insereCliente(conexao, ano);
    const QStringList contas = {"812140201", "812140204", "812140210", "812140119", "812150204",
                                "812150101", "812150104", "811140401", "811140498", "811140305",
                                "811150403", "811150301", "811150398", "812140299"};
    const QList<QVariant> entidades = {1, 8, 5, QVariant()};
    // Four entities and five values of IE share no common factor, so each run of twenty postings
    // goes through every pair of them.
    const QStringList ie = {"5", "1", "3", "34", "10"};
    int n = 0;
    for (const QString& conta : contas)
        for (int mes = 1; mes <= 12; mes += 1 + n % 3) {
            ++n;
            Campos extra = {{"UG", entidades.at(n % entidades.size())}, {"IE", ie.at(n % ie.size())}};
            // A line whose only account has no credit at all, and now and then
            // a movement without one.
            if (conta == u"811150403" || n % 13 == 0)
                extra.push_back({"CREDI", QVariant()});
            // For 811150403, and whenever n is a multiple of 13, extra carries a null credit. In
            // SQL a sum over nothing but nulls is null, and so is a subtraction with it, so the
            // grouped read has to reach the line's own figure in that case too.
            lanca(conexao, conta, {ano, mes, 1 + n % 28}, 100.25 * n, 7.5 * (n % 4), extra);
        }
    // The five periods close in April, June, August or December, and a run without the revenue it
    // needs would end before any line could be compared.
    for (const char* mes : {"04", "06", "08", "12"})
        guardaRcl(conexao, mes, ano, 1000000, 1000);
    guardaRcl(conexao, "12", ano - 1, 900000, 1000);

    int comparadas = 0;
    for (const auto& [q, s] : {std::pair{"1", "N"}, {"2", "N"}, {"3", "N"}, {"1", "S"}, {"2", "S"}}) {
        ASSERT_TRUE(calcula(periodoRgf(q, s))) << modulo->mensagem().toStdString();
        const auto linhas = gravadas(q, s);
        const PeriodoRgf p = PeriodoRgf::de(periodoRgf(q, s));
        // Takes the months from PeriodoRgf, derived from the same period the module was given,
        // instead of writing them out by hand.
        const Anexo3RgfRun run{ano, "S", p.QUADRIMESTRE, p.SEMESTRAL, p.FILTRO_MES1, p.FILTRO_MES2};
        for (const LinhaAnexo3Rgf& l : TDmMontaAnexoRgf3::linhas(run)) {
            if (l.linha.filtro != kFiltroSql)
                continue;
            const auto a = abreConsulta(conexao, TDmMontaAnexoRgf3::GetFiltro(run, l.linha.codigo));
            const QVariantMap& r = linhas.at(l.linha.codigo);
            const QStringList saldos = {"SALDO_ANT", "SALDO_QUADRIMESTRE_1", "SALDO_QUADRIMESTRE_2",
                                        "SALDO_QUADRIMESTRE_3"};
            // Pairs the statement's four balances with the table's value columns by position, so
            // both lists must keep the same order.
            for (int c = 0; c < 4; ++c) {
                const QString coluna = anexo3RgfValueColumns().at(c);
                const double v = a->fieldByName(saldos.at(c)).asFloat();
                // An exact comparison of doubles works because the amounts are multiples of 0.25,
                // which binary numbers hold without rounding, and the divisor is 1.
                EXPECT_EQ(r.value(coluna).toDouble(), v)
                    << ano << " " << q << s << " line " << l.linha.codigo << " " << coluna.toStdString();
                comparadas += v != 0;
            }
        }
    }
    // Five periods with eight lines of four columns give 160 comparisons, and at least 60 of them
    // must be on a figure other than 0.
    EXPECT_GE(comparadas, 60) << "too few figures that are not 0 to compare";
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, RgfAnexo3ComoEra, ::testing::Values(2019, 2020, 2025));

} // namespace
