/*
 * Exercises the 2024 generator's state one call at a time, without a full run: dates and months,
 * the filter text, the settings, the revenue table and the lookups. The first tests need nothing
 * but a generator. Those on the fixture add an installation with a 2024 database, a dialog
 * recorder and a TDM, and the rows they insert through DM->Conexao are what the generator's
 * lookups then find. Results are read from the generator's public fields, from DM->CdsAux or from
 * the recorded dialogs.
 */
#include "data/global_data.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/gerador_2024.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>

namespace zuvera::texto {
namespace {

TEST(GeradorEstadoTest, PeriodsAndMonthsOfTheBimester) {
    struct Caso {
        const char* bimestre;
        const char* ano;
        const char* inicio;
        const char* fim;
    };
    const Caso casos[] = {
        {"01", "2024", "01.01.2024", "29.02.2024"},
        {"01", "2023", "01.01.2023", "28.02.2023"},
        {"03", "2024", "01.05.2024", "30.06.2024"},
        {"06", "2024", "01.11.2024", "31.12.2024"},
    };
    TDmGerarArquivos2024 g;
    for (const Caso& caso : casos) {
        TRetPeriodoBim periodo;
        g.PeriodoBimestre(QString::fromLatin1(caso.bimestre), QString::fromLatin1(caso.ano), periodo);
        EXPECT_EQ(periodo.DtInicial, QString::fromLatin1(caso.inicio));
        EXPECT_EQ(periodo.DtFinal, QString::fromLatin1(caso.fim));
    }
    // The argument counts bimesters from one: 6 gives months 2 * 6 - 1 = 11 and 12. A 7, past the
    // last bimester, yields the same pair.
    g.DefineMesesBimestre(6);
    EXPECT_EQ(g.M1 + g.M2, QStringLiteral("1112"));
    g.DefineMesesBimestre(7);
    EXPECT_EQ(g.M1 + g.M2, QStringLiteral("1112"));
    // The flag picks one of the two values, which is then scaled by 10000: 12.5 becomes 125000 and
    // -3.25 becomes -32500, sign kept.
    EXPECT_EQ(TDmGerarArquivosBase::IIfValor(true, 12.5, 3), 125000);
    EXPECT_EQ(TDmGerarArquivosBase::IIfValor(false, 12.5, -3.25), -32500);
}

TEST(GeradorEstadoTest, TheFilterIsTheEntityOrFundConditionWithBoundValues) {
    const QString fundo = QStringLiteral(" AND B.FUNDO = :FUNDO");
    const QString entidade = QStringLiteral(" AND B.EMPRESA = :EMPRESA");
    TDmGerarArquivos2024 g;
    g.Escolhas.TipoEntidade = true;
    g.vEmpresa = QStringLiteral("0");
    // A leftover filter proves that the call clears the field: company "0" stands for all entities
    // and must end with no condition, even though the entity flag is set.
    g.vFiltro = QStringLiteral("antigo");
    g.DefineFiltro(fundo, entidade);
    EXPECT_EQ(g.vFiltro, QString());
    // With a real entity the condition is copied as it stands, placeholder included; the number 3
    // does not enter the text.
    g.vEmpresa = QStringLiteral("3");
    g.DefineFiltro(fundo, entidade);
    EXPECT_EQ(g.vFiltro, entidade);
    // vEmpresa is still "3" here, so it is the two flags that switch the result to the fund
    // condition.
    g.Escolhas.TipoEntidade = false;
    g.Escolhas.TipoFundo = true;
    g.DefineFiltro(fundo, entidade);
    EXPECT_EQ(g.vFiltro, fundo);
}

// The run reads the settings it was given, every file by its own key; a
// later load replaces them whole.
TEST(GeradorEstadoTest, CarregaVariaveisGivesTheRunEveryChoice) {
    TDmGerarArquivos2024 g;
    EscolhasGeracao escolhas;
    escolhas.TipoFundo = true;
    escolhas.Regeracao = true;
    escolhas.MarcaRemessa = true;
    escolhas.Entidade = QStringLiteral("0003 - CAMARA");
    escolhas.Fundo = QStringLiteral("12");
    escolhas.Local = QStringLiteral("/saida/");
    escolhas.CodTipoEntidade = QStringLiteral("2");
    for (const OrdemArquivo& ordem : ordemArquivos()) {
        SCOPED_TRACE(ordem.nome);
        // Each round loads a set with one key. If a load merged instead of replacing, the keys of
        // earlier rounds would still count as ticked in the inner loop.
        escolhas.Arquivos = {ordem.opcao};
        g.CarregaVariaveis(escolhas);
        for (const OrdemArquivo& outra : ordemArquivos())
            EXPECT_EQ(g.opcaoMarcada(outra), outra.opcao == ordem.opcao) << outra.nome;
    }
    EXPECT_FALSE(g.Escolhas.TipoEntidade);
    EXPECT_TRUE(g.Escolhas.TipoFundo);
    // Original is not assigned above, so this checks that an unset choice reaches the run as
    // false.
    EXPECT_FALSE(g.Escolhas.Original);
    EXPECT_TRUE(g.Escolhas.Regeracao);
    EXPECT_TRUE(g.Escolhas.MarcaRemessa);
    EXPECT_EQ(g.Escolhas.Entidade, QStringLiteral("0003 - CAMARA"));
    EXPECT_EQ(g.Escolhas.Fundo, QStringLiteral("12"));
    EXPECT_EQ(g.Escolhas.Local, QStringLiteral("/saida/"));
    EXPECT_EQ(g.Escolhas.CodTipoEntidade, QStringLiteral("2"));
}

TEST(GeradorEstadoTest, TheRevenueTableGetsItsCodeWithoutDots) {
    const QByteArray pacote =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"codigo\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"descricao\" fieldtype=\"string\" WIDTH=\"250\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW codigo=\"1.1.1.2\" descricao=\"Impostos\"/><ROW codigo=\"17\" descricao=\"Transferências\"/>"
        "</ROWDATA></DATAPACKET>";
    TDmGerarArquivos2024 g;
    g.CarregaCdsRecOXB(pacote);
    dataset::DataSet& cds = g.CdsRecOXB;
    ASSERT_EQ(cds.recordCount(), 2);
    cds.first();
    // The packet spells the field "codigo"; lookup by name ignores case.
    EXPECT_EQ(cds.fieldByName(u"Codigo").asString(), QStringLiteral("1.1.1.2"));
    EXPECT_EQ(cds.fieldByName(u"CODIGO_FILTRO").asString(), QStringLiteral("1112"));
    cds.next();
    EXPECT_EQ(cds.fieldByName(u"CODIGO_FILTRO").asString(), QStringLiteral("17"));
    EXPECT_EQ(cds.fieldByName(u"Descricao").asString(), QStringLiteral("Transferências"));
}

class GeradorBancoTest : public ::testing::Test {
protected:
    // The database is added before the TDM is built, since the tests use DM->Conexao right away.
    GeradorBancoTest() {
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
    }

    void entidade(int empresa, const char* nome) {
        test::RowBuilder(DM->Conexao, QStringLiteral("TABEMPRESA"))
            .set(QStringLiteral("EMPRESA"), empresa)
            .set(QStringLiteral("NOME"), QString::fromUtf8(nome))
            .insert();
    }

    // Members are destroyed in reverse order, so the TDM goes first, while the installation
    // holding its database still exists.
    test::TempInstallation m_installation{2024};
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
};

TEST_F(GeradorBancoTest, LoadEntidadeListsTheConsolidatedSetOnlyWithSeveralEntities) {
    TDmGerarArquivos2024 g;
    entidade(1, "PREFEITURA");
    EXPECT_EQ(g.LoadEntidade(), QStringList{QStringLiteral("0001 - PREFEITURA")});
    // Entity 12 goes in before 3, so the expected order 1, 3, 12 shows that the list is sorted. A
    // second entity is what brings in the 0000 line.
    entidade(12, "INSTITUTO");
    entidade(3, "CÂMARA");
    EXPECT_EQ(g.LoadEntidade(),
              (QStringList{QStringLiteral("0000 - CONSOLIDADO"), QStringLiteral("0001 - PREFEITURA"),
                           QStringLiteral("0003 - CÂMARA"), QStringLiteral("0012 - INSTITUTO")}));
}

TEST_F(GeradorBancoTest, ValidacaoWarnsOnlyWhenAMessagedStatementReturnsARow) {
    TDmGerarArquivos2024 g;
    const QString sql = QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
    const QString mensagem = QStringLiteral("Existe a entidade!!!");
    entidade(1, "PREFEITURA");

    // Entity 2 has no row, so nothing is shown and the result is false.
    EXPECT_FALSE(g.Validacao(sql, mensagem, true, {{QStringLiteral("EMPRESA"), 2}}));
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
    EXPECT_TRUE(g.Validacao(sql, mensagem, false, {{QStringLiteral("EMPRESA"), 1}}));
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_EQ(m_dialogs.entries().front().text, mensagem);
    EXPECT_EQ(m_dialogs.entries().front().caption, QStringLiteral("Atenção"));

    // A blank message keeps the statement silent and the result false, but the query still runs:
    // its row stays readable through Qr().
    EXPECT_FALSE(g.Validacao(sql, QStringLiteral("  "), true, {{QStringLiteral("EMPRESA"), 1}}));
    EXPECT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_EQ(g.Qr().recordCount(), 1);
}

TEST_F(GeradorBancoTest, ValidaFundoLooksTheCodeUpAsABoundValue) {
    test::RowBuilder(DM->Conexao, QStringLiteral("CADFUNDO"))
        .set(QStringLiteral("FUNDO"), QStringLiteral("012"))
        .set(QStringLiteral("NOMEFUNDO"), QStringLiteral("FUNDO DE SAÚDE"))
        .insert();
    TDmGerarArquivos2024 g;
    EXPECT_TRUE(g.ValidaFundo(QStringLiteral("012")));
    // A successful lookup leaves the fund's row open in DM->CdsAux, where the name can be read
    // afterwards.
    EXPECT_EQ(DM->CdsAux.fieldByName(u"NOMEFUNDO").asString(), QStringLiteral("FUNDO DE SAÚDE"));
    // Spliced into the statement, the first code would break its syntax and the second would make
    // the condition true for other rows. Bound as values, both are plain codes that match no fund.
    EXPECT_FALSE(g.ValidaFundo(QStringLiteral("0'1")));
    EXPECT_FALSE(g.ValidaFundo(QStringLiteral("' OR ''='")));
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
}

} // namespace
} // namespace zuvera::texto
