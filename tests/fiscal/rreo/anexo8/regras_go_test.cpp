#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/monta_anexo8.h"
#include "fiscal/rreo/anexo8/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// GO's run texts as the set-up writes them, cut to the items these sheets use.
Anexo8Run corridaGO() {
    Anexo8Run r;
    r.ano = 2024;
    r.layout = QStringLiteral("N");
    r.uf = QStringLiteral("GO");
    r.bimestre = QStringLiteral("3");
    r.dataFim = QDate(2024, 6, 30);
    r.EXCETO_CATEC_GO = QStringLiteral("AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%') AND "
                                       "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91%') ");
    r.EXCETO_CATEC_GO_2 = r.EXCETO_CATEC_GO;
    r.FILTRO_FUNDEB_GO =
        QStringLiteral("(D.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE NOME LIKE '%FUNDEB%')) ");
    return r;
}

// Judicial sentences of earlier exercises (3.1.90.91) count on line 10.1.1
// but not on 10.1.2; line 12 takes infant-education personnel of the FUNDEB
// values from any entity, less the excluded items; lines 10.x only the
// fund's entity.
TEST(Anexo8RegrasGO, TellTheFundebPersonnelLinesApartByElementAndEntity) {
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 5}, {"NOME", "FUNDO DO FUNDEB"}, {"TIPO", 3}});
    insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}});
    const auto ficha = [&](int n, int empresa, const char* cfpro, const char* catec, double dotac) {
        insertRow(conexao, "DESDIS",
                  {{"FICHA", n},
                   {"EMPRESA", empresa},
                   {"CFPRO", cfpro},
                   {"FONGRUPO", "1"},
                   {"FONCODIGO", "18"},
                   {"CATEC", catec},
                   {"DOTAC", dotac},
                   {"EXTRA", "N"}});
    };
    ficha(1, 5, "12.365.0001", "3.1.90.91.01", 10);
    ficha(2, 5, "12.361.0001", "3.1.90.91.01", 20);
    ficha(3, 1, "12.365.0001", "3.1.90.11.00", 5);
    ficha(4, 5, "12.361.0001", "3.1.90.11.00", 7);

    struct Caso {
        int codigo;
        double dotacao;
    };
    for (const Caso& c : {Caso{36, 10}, Caso{37, 7}, Caso{50, 5}, Caso{153, 5}, Caso{156, 0}}) {
        auto q = abreConsulta(conexao, anexo8::FiltroDespesaEnsinoGO2023(corridaGO(), c.codigo).consulta);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DOT_INICIAL").asFloat(), c.dotacao) << "line " << c.codigo;
    }
}

// GO's revenue lines take the resources by the record's group, code and
// link joined as text: "100095" for the compensations of line 2.7, code and
// link "15049" for the salary-education share of line 31.1.1.
TEST(Anexo8RegrasGO, TakeTheRevenueByTheStatesResourceCoding) {
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    int n = 1;
    const auto receita = [&](const char* codre, const char* grupo, const char* codigo, const char* vinculo,
                             double valor) {
        insertRow(conexao, "RECDIS",
                  {{"FICHA", n},
                   {"CODRE", codre},
                   {"TOTOR", valor},
                   {"EXTRA", "N"},
                   {"FONGRUPO", grupo},
                   {"FONCODIGO", codigo},
                   {"VINGRUPO", vinculo}});
        insertRow(conexao, "RECEIT",
                  {{"NLANC", n}, {"FICHA", n}, {"DTLAN", QDate(2024, 2, 1)}, {"VAREC", valor}});
        ++n;
    };
    receita("1719.61.0.1", "1", "00", "095", 100);
    receita("1719.61.0.2", "1", "00", "000", 7); // another link
    receita("1719.61.1.1", "1", "00", "095", 9); // not a level-0 code
    receita("1714.50.0.1", "1", "15", "049", 30);
    receita("1714.50.0.2", "2", "15", "049", 4); // an earlier exercise's resource: the group is not read
    receita("1714.50.0.3", "1", "15", "050", 2);

    struct Caso {
        int codigo;
        double acumulado;
    };
    for (const Caso& c : {Caso{15, 100}, Caso{75, 34}, Caso{76, 0}}) {
        auto q = abreConsulta(conexao, anexo8::FiltroReceitaEnsinoGO2023(corridaGO(), c.codigo).consulta);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"VlAcumulado").asFloat(), c.acumulado) << "line " << c.codigo;
    }
}

} // namespace
