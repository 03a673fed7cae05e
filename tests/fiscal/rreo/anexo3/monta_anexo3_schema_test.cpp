#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo3/monta_anexo3.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;

namespace {

// Every statement that the rule sets can build runs against the fixture
// schema, so that a misspelt column, table or pattern fails here and not in
// a client's court file. One case per layout year, so that CTest runs them
// side by side.
class Anexo3Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo3Statements, RunOnTheSchemaForEveryLineAndPass) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    connection.startTransaction();

    // The states whose clients read other codes somewhere in these years.
    QStringList estados = {QStringLiteral("MG")};
    if (ano == 2019)
        estados << QStringLiteral("SP") << QStringLiteral("PI");
    if (ano == 2022 || ano == 2023)
        estados << QStringLiteral("RS");

    int run = 0;
    for (const QString& uf : estados) {
        Anexo3Run r;
        r.ano = ano;
        r.uf = uf;
        r.mes = QStringLiteral("06");
        r.anoLinhas = QString::number(ano);
        for (const LineDef& line : TDmMontaAnexo3::linhas(r)) {
            if (line.filtro != kFiltroSql)
                continue;
            // The current exercise's pass and the previous exercise's pass.
            for (const bool atual : {true, false}) {
                const AnnexStatement s = TDmMontaAnexo3::GetFiltro(
                    r, line.codigo, atual, atual ? QStringLiteral("<=") : QStringLiteral(">="), 6);
                try {
                    auto q = abreConsulta(connection, s);
                    EXPECT_TRUE(q->isEmpty());
                    ++run;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << uf.toStdString() << " line " << line.codigo
                                  << (atual ? " current" : " previous") << ": " << e.text().toStdString()
                                  << "\n"
                                  << s.sql.toStdString();
                }
            }
        }
    }
    EXPECT_GE(run, 2 * 20);
    connection.rollback();
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo3Statements, ::testing::Range(2019, 2026));

} // namespace

namespace {

// The state layouts: every statement of every year, in each form its
// switches and stored links give it.
class Anexo3EstadualStatements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo3EstadualStatements, RunOnTheSchemaForEveryStateLineAndPass) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    connection.startTransaction();

    Anexo3Run base;
    base.ano = ano;
    base.layout = QStringLiteral("N");
    base.mes = QStringLiteral("06");
    base.anoLinhas = QString::number(ano);
    QList<Anexo3Run> runs;
    for (const char* uf : {"SP", "GO", "RS"}) {
        Anexo3Run r = base;
        r.uf = QString::fromLatin1(uf);
        runs.append(r);
    }
    // RO with its switches off, on, and on with the expenses; PI with links.
    for (const char* despesa : {"", "R", "D"}) {
        Anexo3Run r = base;
        r.uf = QStringLiteral("RO");
        if (*despesa) {
            r.irrfRo = r.pacsRo = QStringLiteral("S");
            r.pacsReDespRo = QString::fromLatin1(despesa);
            r.filtroPacsRo = {QStringLiteral("100001"), QStringLiteral("200")};
        }
        runs.append(r);
    }
    for (const QStringList& vinculos :
         {QStringList{}, QStringList{QStringLiteral("300"), QStringLiteral("O'1")}}) {
        Anexo3Run r = base;
        r.uf = QStringLiteral("PI");
        r.filtroPacsPi = r.filtroPacsPiAnterior = vinculos;
        runs.append(r);
    }

    int run = 0;
    for (const Anexo3Run& r : runs) {
        for (const LineDef& line : TDmMontaAnexo3::linhas(r)) {
            if (line.filtro != kFiltroSql)
                continue;
            for (const bool atual : {true, false}) {
                const AnnexStatement s = TDmMontaAnexo3::GetFiltro(
                    r, line.codigo, atual, atual ? QStringLiteral("<=") : QStringLiteral(">="), 6);
                try {
                    auto q = abreConsulta(connection, s);
                    EXPECT_TRUE(q->isEmpty());
                    ++run;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << r.uf.toStdString() << " line " << line.codigo
                                  << (atual ? " current" : " previous") << ": " << e.text().toStdString()
                                  << "\n"
                                  << s.sql.toStdString();
                }
            }
        }
    }
    EXPECT_GE(run, 2 * 150);

    // The revenue listing of the exercise.
    Anexo3Run r = base;
    r.uf = QStringLiteral("SC");
    auto q = abreConsulta(connection, TDmMontaAnexo3::retornaRclFiltro(r, 3));
    EXPECT_TRUE(q->isEmpty());
    connection.rollback();
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo3EstadualStatements, ::testing::Range(2019, 2026));

} // namespace
