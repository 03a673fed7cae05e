#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo12/monta_anexo12.h"
#include "fiscal/rreo/anexo12/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;

namespace {

const QMap<QString, int> kTipos = {{"RECEITA_IMPOSTOS", kTipoReceita},
                                   {"RECEITA_FINANCIAMENTO", kTipoReceita},
                                   {"RECEITA_APLICACAO", kTipoReceita},
                                   {"RECEITAS_ADICIONAIS", kTipoReceita},
                                   {"DESPESAS_ACOES", kTipoDespesa},
                                   {"APURACAO", kTipoDespesa},
                                   {"DESPESAS_NAO_COMPUTADAS", kTipoDespesa},
                                   {"DESPESA_SAUDE", kTipoDespesa},
                                   {"DESPESA_NAO_COMPUTADAS", kTipoDespesa},
                                   {"DESPESA_SUBFUNCAO", kTipoDespesa},
                                   {"CONTROLE_PERCENTUAL", kTipoControlePercentual},
                                   {"CONTROLE_RESTOS", kTipoControleRestos}};

struct Variante {
    const char* uf;
    bool layout1506;
    const char* layout = "S";
};

// Every statement the rules build for a layout year runs against the
// fixture schema and yields its one row: a misspelt column or a broken
// rewrite fails here, not in a client's court file. Bimesters 1 and 6
// (the sixth adds the unprocessed-commitment column); in 2022 also the RS
// revenue and the alternative rules; the state layouts of RO and GO in
// bimesters 1, 3 and 6 (GO asks for the unprocessed amount in every one).
class Anexo12Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo12Statements, RunOnTheSchemaForEveryQueriedLineAndGiveOneRow) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    connection.startTransaction();

    QList<Variante> variantes = {{"SC", false}};
    if (ano == 2022)
        variantes += {{"RS", false}, {"SC", true}};
    variantes += {{"RO", false, "N"}, {"GO", false, "N"}};
    int executadas = 0;
    int esperadas = 0;
    for (const Variante& v : variantes) {
        const bool estadual = QString::fromLatin1(v.layout) != u"S";
        QStringList bimestres = {QStringLiteral("1"), QStringLiteral("6")};
        if (estadual)
            bimestres.insert(1, QStringLiteral("3"));
        for (const QString& bimestre : bimestres) {
            Anexo12Run r;
            r.ano = ano;
            r.layout = QString::fromLatin1(v.layout);
            r.uf = QString::fromLatin1(v.uf);
            r.layout1506 = v.layout1506;
            r.bimestre = bimestre;
            r.dataFim = bimestre == u"6" ? QDate(ano, 12, 31) : QDate(ano, 2, 28);
            r.comDespesaPessoal = regras12::comDespesaPessoal();
            r.excetoCatec = regras12::excetoCatec();
            if (bimestre == u"6" || r.estadualGO())
                r.sqlRpNaoProcessado = QStringLiteral(
                    ", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                    "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");
            const auto linhas = TDmMontaAnexo12::linhas(r) + TDmMontaAnexo12::linhas(r, 2);
            ASSERT_FALSE(linhas.isEmpty());
            for (const LinhaAnexo12& l : linhas) {
                // Line 107 is the one line of its section the module queries;
                // the subfunction rows of 2019 are asked by their position.
                const int tipo = l.linha.codigo == 107 ? kTipoDespesa : kTipos.value(l.secao);
                if (l.linha.filtro != kFiltroSql || tipo == 0)
                    continue;
                const int codigo = l.secao == u"DESPESA_SUBFUNCAO" ? l.linha.nivel1 : l.linha.codigo;
                const AnnexStatement s = TDmMontaAnexo12::GetFiltro(r, codigo, tipo);
                try {
                    auto q = abreConsulta(connection, s);
                    EXPECT_EQ(q->recordCount(), 1) << "line " << l.linha.codigo;
                    if (!r.sqlRpNaoProcessado.isEmpty() && tipo == kTipoDespesa) {
                        EXPECT_NE(q->findField(u"NPROCESSADA"), nullptr) << "line " << l.linha.codigo;
                    }
                    ++executadas;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << v.uf << " " << v.layout << " bimester " << bimestre.toStdString()
                                  << " line " << l.linha.codigo << ": " << e.text().toStdString() << "\n"
                                  << s.sql.toStdString();
                }
            }
            // Queried lines: 42 in the 2019 structure and its listing by year
            // (41 for GO from 2023, without line 17; 43 for RO, which queries
            // line 46), 54 in 2020 to 2022 and 49 from 2023.
            const bool estrutura2019 = TDmMontaAnexo12::caminho(r) == CaminhoAnexo12::Estrutura2019;
            if (estrutura2019)
                esperadas += r.estadualGO() && ano >= 2023 ? 41 : r.uf == u"RO" && estadual ? 43 : 42;
            else
                esperadas += ano <= 2022 || (estadual && r.uf == u"RO") ? 54 : 49;
            // The unpaid commitments by year of registration, one row a year.
            if (estrutura2019) {
                ++esperadas;
                const AnnexStatement s = TDmMontaAnexo12::GetFiltro(r, 0, kTipoControlePercentual);
                try {
                    EXPECT_EQ(abreConsulta(connection, s)->recordCount(), 0);
                    ++executadas;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << "unpaid commitments by year: " << e.text().toStdString() << "\n"
                                  << s.sql.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(executadas, esperadas);
    connection.rollback();
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo12Statements, ::testing::Range(2019, 2026));

} // namespace

namespace {

using zuvera::test::insertRow;

// The health expense listing of every line and exercise runs on the schema;
// each case lists the commitments its exercise's lists take.
TEST(Anexo12Listagem, ListsTheCommitmentsOfTheLineByTheExerciseOfTheEndDate) {
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    struct Ficha {
        int ficha;
        const char* fonte;
        QVariant complemento;
        QVariant msc;
    };
    for (const Ficha& f : {Ficha{1, "1.500", "1002", {}}, Ficha{2, "2.500", "1002", {}},
                           Ficha{3, "1.001", {}, "N"}, Ficha{4, "1.211", {}, {}}, Ficha{5, "1.600", {}, {}}})
        insertRow(connection, "DESDIS",
                  {{"FICHA", f.ficha},
                   {"CFPRO", "10.301.0001.2001"},
                   {"FONTE_STN", f.fonte},
                   {"COMPFR_STN", f.complemento},
                   {"TIPO_MSC", f.msc},
                   {"EXTRA", "N"}});
    insertRow(connection, "DESDIS", {{"FICHA", 6}, {"CFPRO", "12.361.0001.2001"}, {"FONTE_STN", "1.500"}});
    struct Empenho {
        int pkemp;
        int ficha;
        const char* catec;
        QDate data;
    };
    for (const Empenho& e :
         {Empenho{1, 1, "3.3.90.30.00", {2022, 3, 1}}, Empenho{2, 2, "3.3.90.30.00", {2022, 3, 1}},
          Empenho{3, 3, "9.9.99.99.99", {2019, 3, 1}}, Empenho{4, 3, "3.1.90.01.00", {2019, 3, 1}},
          Empenho{5, 4, "4.4.90.52.00", {2020, 3, 1}}, Empenho{6, 5, "3.3.90.39.00", {2024, 3, 1}},
          Empenho{7, 1, "3.3.90.30.00", {2025, 1, 10}}, Empenho{8, 6, "3.3.90.30.00", {2022, 3, 1}}})
        insertRow(connection, "DESPES",
                  {{"PKEMP", e.pkemp},
                   {"FICHA", e.ficha},
                   {"CATEC_STN", e.catec},
                   {"DATAE", e.data},
                   {"VADEM", 1.0}});

    struct Caso {
        int linha;
        const char* dataFim;
        QList<int> empenhos;
    };
    const QList<Caso> casos = {
        // Line 2 of 2019 has no element condition; from 2020 only 3 and 4.
        {1, "31.12.2019", {4}},
        {2, "31.12.2019", {3, 4}},
        {2, "31.12.2020", {4}},
        {1, "31.12.2020", {5}},
        {1, "31.12.2022", {1}},
        // 2.500 with the complement of the minimum is another resource in 2022 only.
        {2, "31.12.2022", {2}},
        {1, "31.12.2023", {1, 2}},
        {2, "31.12.2024", {6}},
        {1, "31.12.2025", {1, 2, 7}},
        // No list: nothing, never a broken statement.
        {3, "31.12.2024", {}},
        {1, "31.12.2026", {}},
    };
    for (const Caso& c : casos) {
        const AnnexStatement s = TDmMontaAnexo12::retornaSaudeFiltro(c.linha, QString::fromLatin1(c.dataFim));
        EXPECT_FALSE(s.sql.contains(QString::fromLatin1(c.dataFim)));
        try {
            auto q = abreConsulta(connection, s);
            QList<int> listados;
            for (q->first(); !q->eof(); q->next())
                listados.append(q->fieldByName(u"PKEMP").asInteger());
            EXPECT_EQ(listados, c.empenhos) << c.linha << " " << c.dataFim;
        } catch (const zuvera::dataset::DatabaseError& e) {
            ADD_FAILURE() << c.linha << " " << c.dataFim << ": " << e.text().toStdString() << "\n"
                          << s.sql.toStdString();
        }
    }
    EXPECT_THROW(TDmMontaAnexo12::retornaSaudeFiltro(1, "31/12/20x4"), std::invalid_argument);
}

} // namespace
