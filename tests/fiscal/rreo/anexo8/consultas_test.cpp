#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;

namespace {

struct Corrida {
    int ano;
    const char* layout;
    const char* uf;
    int bimestre;
    bool depurador;
};

void PrintTo(const Corrida& c, std::ostream* os) {
    *os << c.ano << " " << c.layout << " " << c.uf << " bimester " << c.bimestre
        << (c.depurador ? " with the consortium lines" : "");
}

class Anexo8ConsultasTest : public ::testing::TestWithParam<Corrida> {};

// Every statement of a layout, every section type and code, opened on the
// schema by a run that does not save; the message names the first that
// fails. Per exercise and layout: the first bimester (its own first four
// months), the third (alterations of three bimesters) and the sixth
// (unprocessed commitments); the consortium lines on and off; MS's cash
// pieces and another state's.
TEST_P(Anexo8ConsultasTest, OpenEveryStatementOnTheSchema) {
    const Corrida& c = GetParam();
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    zuvera::test::fiscal::RegistroAnexo registro;
    zuvera::test::fiscal::insereCliente(conexao, c.ano, QString::fromLatin1(c.uf));
    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(c.ano, c.bimestre);
    p.layoutStn = QString::fromLatin1(c.layout);
    AnnexContext contexto = registro.contexto();
    contexto.depuradorAtivo = c.depurador;
    TDM_RREO_ANEXO8 m(db.params(), p, {}, contexto);

    EXPECT_TRUE(m.CALCULA_ANEXO8(false, true)) << m.mensagem().toStdString();
}

std::vector<Corrida> corridas() {
    std::vector<Corrida> v;
    for (int ano : {2023, 2024, 2025}) {
        v.push_back({ano, "S", "SC", 1, true});
        v.push_back({ano, "S", "MS", 3, false});
        v.push_back({ano, "S", "SC", 6, true});
        v.push_back({ano, "N", "GO", 1, true});
        v.push_back({ano, "N", "GO", 3, false});
        v.push_back({ano, "N", "GO", 6, true});
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Layouts, Anexo8ConsultasTest, ::testing::ValuesIn(corridas()), [](const auto& info) {
    const Corrida& c = info.param;
    return std::to_string(c.ano) + c.layout + c.uf + "_" + std::to_string(c.bimestre) +
           (c.depurador ? "_depurador" : "");
});

} // namespace
