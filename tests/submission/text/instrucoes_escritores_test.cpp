/*
 * Runs the SQL of the text writers against a test database, checking that the engine accepts each
 * statement and not what it returns. For each of three filters the test sets up a generator,
 * gathers the statements, lets the generator bind its own filter, fills the other parameters by
 * name and opens the query. A count of the successful opens guards against statements silently
 * dropping out of the lists.
 */
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "submission/text/escritor_anexo01.h"
#include "submission/text/escritor_frota.h"
#include "submission/text/escritor_pessoas.h"
#include "submission/text/escritores_ldo.h"
#include "submission/text/escritores_rreo.h"
#include "submission/text/gerador_2024.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDate>

namespace zuvera::texto {
namespace {

// Every statement of the writers runs on the fixture schema for an entity,
// a fund and the consolidated run, so that a misspelt column, a wrong alias
// or a type the engine refuses fails here.
TEST(InstrucoesEscritoresTest, EveryStatementRunsOnTheSchemaForEveryFilter) {
    test::TestDatabase db;
    dataset::Connection conexao(test::embeddedParams(db.path()));
    struct Filtro {
        bool entidade;
        const char* empresa;
    };
    int executadas = 0;
    // An entity, a fund, and company "0", which is the consolidated run and also switches the
    // argument of the fleet statement to false.
    for (const Filtro& filtro : {Filtro{true, "3"}, Filtro{false, "3"}, Filtro{true, "0"}}) {
        TDmGerarArquivos2024 g;
        g.Escolhas.TipoEntidade = filtro.entidade;
        g.Escolhas.TipoFundo = !filtro.entidade;
        g.vEmpresa = QString::fromLatin1(filtro.empresa);
        g.Escolhas.Fundo = QStringLiteral("01");
        QStringList instrucoes = instrucoesPessoas(g) + instrucoesLdo() + instrucoesAnexo01(g);
        // Annexes 3 and 12 take the year as an argument and are asked for twice, so that the text
        // for either year is run.
        instrucoes += {instrucaoAnexo03(2023),
                       instrucaoAnexo03(2022),
                       instrucaoAnexo04(),
                       instrucaoAnexo06(),
                       instrucaoAnexo07(),
                       instrucaoAnexo08(),
                       instrucaoAnexo09(),
                       instrucaoAnexo10(),
                       instrucaoAnexo11(),
                       instrucaoAnexo12(2024),
                       instrucaoAnexo12(2022),
                       instrucaoAnexo39(),
                       instrucaoFrota(g.vEmpresa != QLatin1String("0"))};
        for (const QString& sql : instrucoes) {
            dataset::Query q(conexao);
            // The catch sits inside the loop, so a refused statement is reported with its SQL and
            // the rest still run.
            try {
                q.setSql(sql);
                // Comes before the loop below, whose last branch fills a parameter only while it
                // is still null and so keeps what the filter has bound.
                g.VinculaFiltro(q);
                for (int i = 0; i < q.params().size(); ++i) {
                    dataset::Param& p = q.params()[i];
                    // The values agree with each other: 1 March and month 4 both fall in bimester
                    // 02 of 2024. EMPRESA and FUNDO are left as the filter set them, even when
                    // null.
                    if (p.name().startsWith(QLatin1String("DATA_")))
                        p.setDate(QDate(2024, 3, 1));
                    else if (p.name() == QLatin1String("EXERCICIO") || p.name() == QLatin1String("ANO"))
                        p.setInteger(2024);
                    else if (p.name() == QLatin1String("MES"))
                        p.setInteger(4);
                    else if (p.name().startsWith(QLatin1String("BIMESTRE")))
                        p.setText(QStringLiteral("02"));
                    else if (p.isNull() && p.name() != QLatin1String("EMPRESA") &&
                             p.name() != QLatin1String("FUNDO"))
                        p.setText(QStringLiteral("12345678901234567890"));
                }
                q.open();
                ++executadas;
            } catch (const dataset::DatabaseError& e) {
                ADD_FAILURE() << e.text().toStdString() << "\n" << sql.toStdString();
            }
        }
    }
    // The braced list gives 13 statements and the three functions before it the other 23, so the
    // total is 108. Adding or removing a writer's statement means changing the 36.
    EXPECT_EQ(executadas, 3 * 36);
}

} // namespace
} // namespace zuvera::texto
