#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo4/monta_anexo4.h"
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;

namespace {

// Every statement the rules can build for a layout year runs against the
// fixture schema of the current and of the previous exercise's database and
// yields one row: both plans, every section and "SQL" line, the texts for
// either exercise, the first and the sixth bimester. A misspelt column, a
// wrong alias or an unbalanced parenthesis fails here, not in a court file.
class Anexo4Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo4Statements, RunOnBothSchemasForEverySectionLineAndPlan) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection atual(zuvera::test::embeddedParams(db.path()));
    Connection anterior(
        zuvera::test::embeddedParams(db.addDatabase(QStringLiteral("MUVO%1.FDB").arg(ano - 1))));

    int executadas = 0;
    QSet<int> tipos;
    // A client of RS keeps 2021's revenue rule in 2022; 2019 and 2020 serve
    // any layout code; a client of SP has its state layout from 2022.
    QList<std::pair<QString, QString>> clientes = {{"SC", "S"}};
    if (ano == 2022)
        clientes.append(std::pair<QString, QString>("RS", "S"));
    if (ano <= 2020)
        clientes.append(std::pair<QString, QString>("SC", "N"));
    if (ano >= 2022)
        clientes.append(std::pair<QString, QString>("SP", "N"));
    for (const auto& [uf, layout] : clientes)
        for (const QString& bimestre : {QStringLiteral("1"), QStringLiteral("6")}) {
            Anexo4Run run;
            run.ano = ano;
            run.uf = uf;
            run.layout = layout;
            run.bimestre = bimestre;
            run.dataFim = QDate(ano, bimestre.toInt() * 2, 1).addMonths(1).addDays(-1);
            run.filtroDotacaoAltAuxiliar = TDM_RREO_ANEXO4::filtroDotacaoAltAuxiliar(ano, bimestre);
            for (const PassagemAnexo4& passagem : TDmMontaAnexo4::passagens(run)) {
                run.tipoPlano = passagem.plano;
                run.filtroPrevidencia = passagem.filtroPrevidencia;
                AnnexRows rows = TDmMontaAnexo4::novasLinhas();
                TDmMontaAnexo4::SetLinhasRelatorio(run, rows);
                for (const SecaoAnexo4& secao : passagem.secoes) {
                    for (const AnnexRows::Row& row : rows.rows()) {
                        const QString nome = TDmMontaAnexo4::secao(row);
                        const bool daSecao = secao.tipo == kAnexo4Reserva
                                                 ? nome == u"RPPS_ORC" || nome == u"RPPS_ANT"
                                                 : nome == secao.nome;
                        if (!daSecao || row.filtro() != kFiltroSql)
                            continue;
                        for (const bool ant : {false, true}) {
                            Anexo4Run r = run;
                            if (ant)
                                r.dataFim = r.dataFim.addYears(-1);
                            const AnnexStatement s =
                                TDmMontaAnexo4::GetFiltro(r, row.codigo(), secao.tipo, ant, r.dataFim);
                            Connection& conexao = ant ? anterior : atual;
                            try {
                                auto q = abreConsulta(conexao, s);
                                EXPECT_EQ(q->recordCount(), 1) << nome.toStdString() << " " << row.codigo();
                                ++executadas;
                                tipos.insert(secao.tipo);
                            } catch (const zuvera::dataset::DatabaseError& e) {
                                ADD_FAILURE() << passagem.plano.toStdString() << " " << nome.toStdString()
                                              << " " << row.codigo() << (ant ? " ant" : "") << ": "
                                              << e.text().toStdString() << "\n"
                                              << s.sql.toStdString();
                            }
                        }
                    }
                }
            }
        }
    // Administration from 2020, its assets and the treasury from 2022.
    EXPECT_EQ(tipos.size(), ano == 2019 ? 5 : ano <= 2021 ? 7 : 10) << "every section type builds statements";
    EXPECT_GE(executadas, 2 * 2 * 30);
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo4Statements, ::testing::Range(2019, 2026));

} // namespace
