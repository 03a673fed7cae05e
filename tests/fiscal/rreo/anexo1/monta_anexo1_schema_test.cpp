/*
 * Opens the statements built for the queried lines of annex 1 on an embedded database. For each
 * state and bimester a run is described, its lines are listed, and the statement of each line
 * filled by SQL is built and opened. A line that fails is reported and the loop goes on, so one
 * run shows the faulty lines together. One transaction covers the whole case and is rolled back.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo1/monta_anexo1.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using namespace zuvera::fiscal::rreo::anexo1;
using zuvera::dataset::Connection;

namespace {

// Every statement the rules can build runs against the fixture schema and
// yields its one row, so that a misspelt column or table fails here and not
// in a client's court file. One case per layout year.
class Anexo1Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo1Statements, RunOnTheSchemaForEveryQueriedLineOfEverySection) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    connection.startTransaction();

    // The national layout, RS's line 35 of 2022, and the layouts of SP and RO.
    QList<std::pair<QString, QString>> estados = {{"SC", "S"}, {"SP", "N"}, {"RO", "N"}};
    if (ano == 2022)
        estados.append(std::pair<QString, QString>("RS", "S"));
    int executadas = 0;
    for (const auto& [uf, layout] : estados) {
        // SP's own layout differs in the two expectations below: no NPROCESSADA column and two
        // sections instead of four.
        const bool sp = uf == u"SP" && layout == u"N";
        for (const QString& bimestre : {QStringLiteral("1"), QStringLiteral("6")}) {
            Anexo1Run r;
            r.ano = ano;
            r.uf = uf;
            r.layout = layout;
            r.bimestre = bimestre;
            r.dataIni = QDate(ano, 1, 1);
            // Bimester 1 ends in month 2 and bimester 6 in month 12; day 28 exists in both, leap
            // year or not.
            r.dataFim = QDate(ano, 2 * bimestre.toInt(), 28);
            r.temReceitaIntra = r.temDespesaIntra = true;
            QSet<int> secoes;
            for (const LinhaAnexo1& l : TdmMontaAnexo1::linhas(r)) {
                if (l.linha.filtro != kFiltroSql)
                    continue;
                secoes.insert(l.secao);
                // Sections 1 and 3 are revenue, 2 and 4 expense, so the remainder gives the kind.
                const int tipo = l.secao % 2 ? kTipoReceita : kTipoDespesa;
                const AnnexStatement s = TdmMontaAnexo1::GetFiltro(r, l.linha.codigo, tipo);
                try {
                    auto q = abreConsulta(connection, s);
                    EXPECT_EQ(q->recordCount(), 1) << "line " << l.linha.codigo;
                    // The column belongs to expense statements of the sixth bimester, and must be
                    // absent from the others.
                    EXPECT_EQ(q->findField(u"NPROCESSADA") != nullptr,
                              !sp && tipo == kTipoDespesa && bimestre == u"6")
                        << "line " << l.linha.codigo;
                    ++executadas;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << uf.toStdString() << " line " << l.linha.codigo << ": "
                                  << e.text().toStdString() << "\n"
                                  << s.sql.toStdString();
                }
            }
            EXPECT_EQ(secoes.size(), sp ? 2 : 4) << uf.toStdString();
        }
    }
    // The floor is 540: two bimesters, each with 120 lines for SC and for RO and 30 for SP. It
    // keeps the test from passing when the filter above skips nearly everything.
    EXPECT_GE(executadas, 2 * (2 * 120 + 30));
    connection.rollback();
}

// Range leaves out its end, so the cases are 2019 to 2025.
INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo1Statements, ::testing::Range(2019, 2026));

} // namespace
