#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/monta_anexo8.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using namespace zuvera::fiscal::rreo::anexo8;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The run's element texts as the set-up writes them, cut to two elements.
Anexo8Run corrida(int ano, const char* bimestre) {
    Anexo8Run r;
    r.ano = ano;
    r.uf = QStringLiteral("SC");
    r.bimestre = QString::fromLatin1(bimestre);
    const int mes = 2 * r.bimestre.toInt();
    r.dataFim = QDate(ano, mes, QDate(ano, mes, 1).daysInMonth());
    r.EXCETO_CATEC =
        QStringLiteral(" (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.01%') AND (COALESCE(D.CATEC_STN, "
                       "D.CATEC) NOT LIKE '3.1.90.03%') ");
    r.INATIVOS_CATEC =
        QStringLiteral(" (COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%') OR (COALESCE(D.CATEC_STN, "
                       "D.CATEC) LIKE '3.1.90.03%') ");
    if (r.bimestre == u"6")
        r.SQL_RPNAOPROCESSADO =
            QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - "
                           "((DESPESA_LIQ_ACUMULADA) - (DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");
    return r;
}

struct Valores {
    double inicial, atual, empenhado, liquidado, pago;
};

class Anexo8DespesaTest : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    qint64 proximoEmpenho = 1;

    void SetUp() override { conexao.execute(QStringLiteral("DELETE FROM ANEXO_RREO_08_AUXILIAR")); }

    void ficha(int n, const char* cfpro, const char* fonte, const char* compfr, const char* catec,
               double dotac, const char* extra = "N") {
        insertRow(conexao, "DESDIS",
                  {{"FICHA", n},
                   {"CFPRO", cfpro},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN", compfr},
                   {"CATEC", catec},
                   {"DOTAC", dotac},
                   {"EXTRA", extra}});
    }
    // A commitment of its own element, liquidated and paid on the same day.
    void empenho(int ficha, const char* catec, QDate dia, double empenhado, double liquidado, double pago) {
        const qint64 pk = proximoEmpenho++;
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pk}, {"FICHA", ficha}, {"CATEC", catec}, {"DATAE", dia}, {"VADEM", empenhado}});
        if (liquidado)
            insertRow(conexao, "VIEWLIQ",
                      {{"PKEMP", pk}, {"NUMSUB", 1}, {"DATAE", dia}, {"VADEM", liquidado}});
        if (pago)
            insertRow(conexao, "RATEIO_PAGAMENTO",
                      {{"ID", int(pk)}, {"PKEMP", pk}, {"DTLAN", dia}, {"VALOR", pago}});
    }
    void desdobro(const char* elemento, double inicial, std::initializer_list<double> alteracoes) {
        std::vector<std::pair<QString, QVariant>> row = {{"CATEC", QString::fromLatin1(elemento).left(9)},
                                                         {"CATEC_DESDOBRO", elemento},
                                                         {"DOT_INICIAL", inicial}};
        int i = 1;
        for (double a : alteracoes)
            row.emplace_back(QStringLiteral("DOT_ALTER_%1").arg(i++), a);
        insertRow(conexao, "ANEXO_RREO_08_AUXILIAR", row);
    }

    std::unique_ptr<zuvera::dataset::Query> abre(const Anexo8Run& r, int codigo) {
        return abreConsulta(conexao, TDmMontaAnexo8::GetFiltro(r, codigo, 2).consulta);
    }
    void confere(const Anexo8Run& r, int codigo, const Valores& v) {
        auto q = abre(r, codigo);
        const std::string onde =
            std::to_string(r.ano) + "/" + r.bimestre.toStdString() + " line " + std::to_string(codigo);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DOT_INICIAL").asFloat(), v.inicial) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DOT_ATUAL").asFloat(), v.atual) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DEMP_ACUMULADA").asFloat(), v.empenhado) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DLIQ_ACUMULADA").asFloat(), v.liquidado) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DPAG_ACUMULADA").asFloat(), v.pago) << onde;
    }
};

// Every expense statement of 2023 to 2025, bimesters 1, 3 and 6, runs on
// the schema and gives its one row.
TEST_F(Anexo8DespesaTest, RunOnTheSchemaForEveryExpenseLine) {
    const QStringList secoes = {DESPESA_REC_FUNDEB, DESPESA_FUNDEB,    TIPICAS_MDE,
                                TIPICAS_MDE_FUNDEB, DESPESAS_RECEITAS, TOTAL_GERAL};
    for (int ano : {2023, 2024, 2025})
        for (const char* bimestre : {"1", "3", "6"}) {
            const Anexo8Run r = corrida(ano, bimestre);
            AnnexRows rows = TDmMontaAnexo8::novasLinhas();
            TDmMontaAnexo8::MONTA_LINHAS(r, rows);
            int preparados = 0;
            for (const AnnexRows::Row& row : rows.rows()) {
                if (row.filtro() != kFiltroSql ||
                    !secoes.contains(row.campos.value("TIPO_RELATORIO").toString()))
                    continue;
                try {
                    auto q = abre(r, row.codigo());
                    EXPECT_EQ(q->recordCount(), 1);
                    // The unprocessed commitments only in the sixth bimester.
                    EXPECT_EQ(q->findField(u"NPROCESSADA") != nullptr, r.bimestre == u"6")
                        << ano << "/" << bimestre;
                    ++preparados;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << ano << "/" << bimestre << " line " << row.codigo() << ": "
                                  << e.text().toStdString();
                }
            }
            EXPECT_GT(preparados, 40) << ano;
        }
}

} // namespace
