/*
 * Runs the SQL that the RGF annex 1 rules generate against the test schema, to prove that the
 * statements can be opened, not that their figures are right. A helper builds the run settings for
 * an entity type and month; the rules turn them into report lines, and each line fed by SQL yields
 * one statement for the current exercise and one for the previous. One suite covers the national
 * rules by year, the other the state layouts, where two variants flip the settings and repeated
 * statements are skipped. No rows are examined.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <set>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using zuvera::dataset::Connection;

namespace {

// The entity conditions a run hands the rules, by entity type.
AnexoRgf1Run run(int ano, const QString& tipo, const QString& mes) {
    AnexoRgf1Run r;
    r.ano = ano;
    // A state without a layout of its own in these tests, so the national suite uses it as it is;
    // the state suite overwrites it.
    r.uf = QStringLiteral("SC");
    r.mes = mes;
    r.tipoEntidade = tipo;
    // Only the management unit carries an entity number, because its filter is the one that binds
    // :ENTIDADE; the other types select companies through a subquery or not at all.
    r.entidade = tipo == u"UG" ? QStringLiteral("3") : QString();
    r.tipoUG = tipo == u"UG" ? QStringLiteral("1") : QString();
    if (tipo == u"E")
        r.filtroEmpresa =
            QStringLiteral("AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    else if (tipo == u"L")
        r.filtroEmpresa =
            QStringLiteral("AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    else if (tipo == u"UG")
        r.filtroEmpresa = QStringLiteral("AND C.EMPRESA = :ENTIDADE ");
    // Both copies have to be equal at the start, so this line must stay after the filter has been
    // chosen.
    r.filtroEmpresaBkp = r.filtroEmpresa;
    // First month of the previous exercise's share of the twelve months: "04" gives "05". December
    // gives "13", which no date reaches, so the current year alone fills the period.
    r.mesesAnoAnterior = QStringLiteral("%1").arg(mes.toInt() + 1, 2, 10, QLatin1Char('0'));
    // December takes the exercise itself, other months the one before: April 2024 gives 2023,
    // December 2024 gives 2024.
    r.anoRestos = mes == u"12" ? ano : ano - 1;
    r.filtroExtra = mes == u"12" ? QStringLiteral("N") : QStringLiteral("S");
    return r;
}

// Every statement the national rules build for an exercise runs against
// the fixture schema, for every queried line, both passes and every entity
// type: a misspelt column, a broken rewrite or an unbound value fails here,
// not in a court file.
class Rgf1Statements : public ::testing::TestWithParam<int> {};

TEST_P(Rgf1Statements, RunOnTheSchemaForEveryQueriedLineBothPassesAndEveryEntityType) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    int executadas = 0;
    for (const QString& tipo :
         {QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("L"), QStringLiteral("UG")}) {
        for (const QString& mes : {QStringLiteral("04"), QStringLiteral("12")}) {
            const AnexoRgf1Run r = run(ano, tipo, mes);
            const QList<LinhaRgf1> linhas = TdmMontaAnexoRgf1::SetLinhasRelatorio(r);
            ASSERT_FALSE(linhas.isEmpty());
            for (const LinhaRgf1& l : linhas) {
                // Lines with another kind of filter have no statement of their own to open.
                if (l.linha.filtro != kFiltroSql)
                    continue;
                // The two passes make up a rolling year. For April the current one takes months up
                // to "04" and the previous one months from "05" on.
                for (bool atual : {true, false}) {
                    const AnnexStatement s = TdmMontaAnexoRgf1::GetFiltro(
                        r, l.linha.codigo, atual, atual ? QStringLiteral("<=") : QStringLiteral(">="),
                        atual ? mes : r.mesesAnoAnterior);
                    // A queried line without a statement is a fault of the rules themselves, so
                    // the test stops here instead of opening an empty query.
                    ASSERT_FALSE(s.isEmpty()) << l.linha.codigo;
                    try {
                        // Opening is enough: the server prepares the statement and binds its
                        // values, so unknown columns and unbound parameters surface even when no
                        // row matches.
                        abreConsulta(connection, s);
                    } catch (const zuvera::dataset::DatabaseError& e) {
                        // Recorded without stopping, so one run reports the failing statements of
                        // a year together.
                        ADD_FAILURE() << ano << " " << tipo.toStdString() << " line " << l.linha.codigo
                                      << (atual ? " current" : " previous") << ": " << e.what() << "\n"
                                      << s.sql.toStdString();
                    }
                    ++executadas;
                }
            }
        }
    }
    // Guards against a pass in which no line was recognised as queried.
    EXPECT_GT(executadas, 0);
}

// The end of the range is exclusive, so the years are 2019 to 2025.
INSTANTIATE_TEST_SUITE_P(EveryLayoutYear, Rgf1Statements, ::testing::Range(2019, 2026));

// A state layout's year: its state and layout code.
struct CasoEstadual {
    int ano;
    const char* uf;
    const char* layout;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case as, for example, "SP
// 2020 X"; without it the parameter would be printed as raw bytes.
void PrintTo(const CasoEstadual& c, std::ostream* os) {
    *os << c.uf << ' ' << c.ano << ' ' << c.layout;
}

// Every statement of a state layout against the fixture schema: every
// queried line, both passes, every entity type, a chamber's database, the
// month filter of the previous pass on and off, the settings of the state
// in both positions and reference months before and after September.
class Rgf1StatementsEstaduais : public ::testing::TestWithParam<CasoEstadual> {};

TEST_P(Rgf1StatementsEstaduais, RunOnTheSchemaForEveryQueriedLineBothPassesAndEveryEntityType) {
    const CasoEstadual caso = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    int executadas = 0;
    // Many runs build the same statement: each distinct one runs once.
    std::set<QString> vistas;
    // The key joins the SQL text with its parameter names and values. Two statements with the same
    // text but different bound values therefore count as distinct, and both run.
    const auto chave = [](const AnnexStatement& s) {
        QString k = s.sql;
        for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
            k += u'\n' + it.key() + u'=' + it.value().toString();
        return k;
    };
    for (const QString& tipo :
         {QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("L"), QStringLiteral("UG")}) {
        for (const QString& mes : {QStringLiteral("04"), QStringLiteral("10")}) {
            // Variant 0 and variant 1 hold opposite values of the settings below, which exercises
            // both positions without trying each combination.
            for (int variante = 0; variante < 2; ++variante) {
                AnexoRgf1Run r = run(caso.ano, tipo, mes);
                r.uf = QString::fromLatin1(caso.uf);
                r.layout = QString::fromLatin1(caso.layout);
                r.filtraMesReferencia = variante == 0;
                r.parametroAudespGambi = variante == 1;
                r.tipoEntidadeBanco = variante == 1 ? 2 : 1;
                // The second variant also covers the other type of management unit; the run helper
                // gives "1".
                if (tipo == u"UG" && variante == 1)
                    r.tipoUG = QStringLiteral("2");
                // The RO switches on and off, its family-health amounts from
                // revenue and from expenses, and the packets' links.
                const QString liga = variante == 0 ? QStringLiteral("S") : QStringLiteral("N");
                r.irrf = r.pacs = r.verbas = liga;
                r.pacsReDesp = variante == 0 ? QStringLiteral("R") : QStringLiteral("D");
                // Without this line the "D" source would only ever be paired with pacs switched
                // off, since both depend on the variant. In October pacs stays on, so variant 1
                // runs the amounts taken from expenses.
                if (mes == u"10")
                    r.pacs = QStringLiteral("S");
                // The link filters are fragments spliced into the SQL, so they must use the
                // aliases of the statements they enter, C here and B below. The new and old PI
                // filters differ in their prefix, which keeps their statements distinct.
                r.filtroPacs2018 = QStringLiteral(" ((C.VINGRUPO||C.VINCODIGO)  like '1%')");
                r.filtroPiNovo = QStringLiteral(" ((B.VINGRUPO||B.VINCODIGO)  like '1%')");
                r.filtroPiAntigo = QStringLiteral(" ((B.VINGRUPO||B.VINCODIGO)  like '2%')");
                // RS: the four-month and the half-year periods.
                r.filtroPeriodoAnexoIIRS = periodoAnexoIIRS(mes.toInt(), variante == 1);
                const QList<LinhaRgf1> linhas = TdmMontaAnexoRgf1::SetLinhasRelatorio(r);
                ASSERT_FALSE(linhas.isEmpty());
                for (const LinhaRgf1& l : linhas) {
                    if (l.linha.filtro != kFiltroSql)
                        continue;
                    for (bool atual : {true, false}) {
                        const AnexoRgf1Run& rr = r;
                        const AnnexStatement s = TdmMontaAnexoRgf1::GetFiltro(
                            rr, l.linha.codigo, atual, atual ? QStringLiteral("<=") : QStringLiteral(">="),
                            atual ? mes : r.mesesAnoAnterior);
                        // Checked before duplicates are skipped, so an empty statement is always
                        // noticed.
                        ASSERT_FALSE(s.isEmpty()) << l.linha.codigo;
                        // Insertion fails for a key already present; the statement has been opened
                        // once and repeating it would prove nothing new.
                        if (!vistas.insert(chave(s)).second)
                            continue;
                        try {
                            abreConsulta(connection, s);
                        } catch (const zuvera::dataset::DatabaseError& e) {
                            ADD_FAILURE() << caso.uf << ' ' << caso.ano << ' ' << tipo.toStdString()
                                          << " line " << l.linha.codigo << (atual ? " current" : " previous")
                                          << ": " << e.what() << "\n"
                                          << s.sql.toStdString();
                            // Unlike the national suite, this one gives up at the first failing
                            // statement of a case, which keeps a fault repeated over many settings
                            // from flooding the output.
                            return;
                        }
                        ++executadas;
                    }
                }
            }
        }
    }
    // The count is of distinct statements, not of the combinations visited.
    EXPECT_GT(executadas, 0);
}

// 2020 appears twice because that year is tried with two layout codes, "N" and "X".
INSTANTIATE_TEST_SUITE_P(SP, Rgf1StatementsEstaduais,
                         ::testing::Values(CasoEstadual{2019, "SP", "N"}, CasoEstadual{2020, "SP", "N"},
                                           CasoEstadual{2020, "SP", "X"}, CasoEstadual{2021, "SP", "N"},
                                           CasoEstadual{2022, "SP", "N"}, CasoEstadual{2023, "SP", "N"},
                                           CasoEstadual{2024, "SP", "N"}, CasoEstadual{2025, "SP", "N"}));

INSTANTIATE_TEST_SUITE_P(RO, Rgf1StatementsEstaduais,
                         ::testing::Values(CasoEstadual{2019, "RO", "N"}, CasoEstadual{2020, "RO", "N"},
                                           CasoEstadual{2021, "RO", "N"}, CasoEstadual{2022, "RO", "N"},
                                           CasoEstadual{2023, "RO", "N"}, CasoEstadual{2024, "RO", "N"},
                                           CasoEstadual{2025, "RO", "N"}));
INSTANTIATE_TEST_SUITE_P(MA, Rgf1StatementsEstaduais,
                         ::testing::Values(CasoEstadual{2019, "MA", "N"}, CasoEstadual{2020, "MA", "N"},
                                           CasoEstadual{2021, "MA", "N"}, CasoEstadual{2022, "MA", "N"},
                                           CasoEstadual{2023, "MA", "N"}, CasoEstadual{2024, "MA", "N"},
                                           CasoEstadual{2025, "MA", "N"}));
INSTANTIATE_TEST_SUITE_P(GO, Rgf1StatementsEstaduais,
                         ::testing::Values(CasoEstadual{2019, "GO", "N"}, CasoEstadual{2020, "GO", "N"},
                                           CasoEstadual{2021, "GO", "N"}, CasoEstadual{2022, "GO", "N"}));
// A separate instantiation under its own name, so the Goiás cases from 2023 on can be selected
// apart from the earlier ones with a test filter.
INSTANTIATE_TEST_SUITE_P(GO2023, Rgf1StatementsEstaduais,
                         ::testing::Values(CasoEstadual{2023, "GO", "N"}, CasoEstadual{2024, "GO", "N"},
                                           CasoEstadual{2025, "GO", "N"}));
// Tocantins starts in 2022 here, whereas the other states start in 2019.
INSTANTIATE_TEST_SUITE_P(TO, Rgf1StatementsEstaduais,
                         ::testing::Values(CasoEstadual{2022, "TO", "N"}, CasoEstadual{2023, "TO", "N"},
                                           CasoEstadual{2024, "TO", "N"}, CasoEstadual{2025, "TO", "N"}));
INSTANTIATE_TEST_SUITE_P(RS, Rgf1StatementsEstaduais,
                         ::testing::Values(CasoEstadual{2019, "RS", "N"}, CasoEstadual{2020, "RS", "N"},
                                           CasoEstadual{2021, "RS", "N"}, CasoEstadual{2022, "RS", "N"},
                                           CasoEstadual{2023, "RS", "N"}, CasoEstadual{2024, "RS", "N"},
                                           CasoEstadual{2025, "RS", "N"}));
INSTANTIATE_TEST_SUITE_P(PI, Rgf1StatementsEstaduais,
                         ::testing::Values(CasoEstadual{2019, "PI", "N"}, CasoEstadual{2020, "PI", "N"},
                                           CasoEstadual{2021, "PI", "N"}, CasoEstadual{2022, "PI", "N"},
                                           CasoEstadual{2023, "PI", "N"}, CasoEstadual{2024, "PI", "N"},
                                           CasoEstadual{2025, "PI", "N"}));

} // namespace
