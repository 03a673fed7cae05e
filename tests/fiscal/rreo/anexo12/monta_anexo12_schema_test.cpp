#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo12/monta_anexo12.h"
#include "fiscal/rreo/anexo12/regras_anexo12.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;

namespace {

const QMap<QString, int> kTipos = {
    {"RECEITA_IMPOSTOS", kTipoReceita},        {"RECEITA_FINANCIAMENTO", kTipoReceita},
    {"DESPESAS_ACOES", kTipoDespesa},          {"APURACAO", kTipoDespesa},
    {"DESPESAS_NAO_COMPUTADAS", kTipoDespesa}, {"CONTROLE_PERCENTUAL", kTipoControlePercentual},
    {"CONTROLE_RESTOS", kTipoControleRestos}};

struct Variante {
    const char* uf;
    bool layout1506;
};

// Every statement the rules build for a layout year runs against the
// fixture schema and yields its one row: a misspelt column or a broken
// rewrite fails here, not in a client's court file. Bimesters 1 and 6
// (the sixth adds the unprocessed-commitment column); in 2022 also the RS
// revenue and the alternative rules.
class Anexo12Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo12Statements, RunOnTheSchemaForEveryQueriedLineAndGiveOneRow) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    connection.startTransaction();

    QList<Variante> variantes = {{"SC", false}};
    if (ano == 2022)
        variantes += {{"RS", false}, {"SC", true}};
    int executadas = 0;
    for (const Variante& v : variantes) {
        for (const QString& bimestre : {QStringLiteral("1"), QStringLiteral("6")}) {
            Anexo12Run r;
            r.ano = ano;
            r.uf = QString::fromLatin1(v.uf);
            r.layout1506 = v.layout1506;
            r.bimestre = bimestre;
            r.dataFim = bimestre == u"6" ? QDate(ano, 12, 31) : QDate(ano, 2, 28);
            r.comDespesaPessoal = QStringLiteral(
                "AND NOT Y.TPEM = 'RD' AND COALESCE(Y.PKEMPA, 0) NOT IN (SELECT A.PKEMP FROM DESPES A WHERE "
                "A.TPEM = 'RD') ");
            r.excetoCatec = regras12::excetoCatec();
            if (bimestre == u"6")
                r.sqlRpNaoProcessado = QStringLiteral(
                    ", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                    "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");
            const auto linhas = TDmMontaAnexo12::linhas(r);
            ASSERT_FALSE(linhas.isEmpty());
            for (const LinhaAnexo12& l : linhas) {
                // Line 107 is the one line of its section the module queries.
                const int tipo = l.linha.codigo == 107 ? kTipoDespesa : kTipos.value(l.secao);
                if (l.linha.filtro != kFiltroSql || tipo == 0)
                    continue;
                const AnnexStatement s = TDmMontaAnexo12::GetFiltro(r, l.linha.codigo, tipo);
                try {
                    auto q = abreConsulta(connection, s);
                    EXPECT_EQ(q->recordCount(), 1) << "line " << l.linha.codigo;
                    if (bimestre == u"6" && tipo == kTipoDespesa) {
                        EXPECT_NE(q->findField(u"NPROCESSADA"), nullptr) << "line " << l.linha.codigo;
                    }
                    ++executadas;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << v.uf << " bimester " << bimestre.toStdString() << " line "
                                  << l.linha.codigo << ": " << e.text().toStdString() << "\n"
                                  << s.sql.toStdString();
                }
            }
        }
    }
    // Every queried line of every variant: 54 lines in 2022, 49 from 2023.
    EXPECT_EQ(executadas, variantes.size() * 2 * (ano == 2022 ? 54 : 49));
    connection.rollback();
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo12Statements, ::testing::Range(2022, 2026));

} // namespace
