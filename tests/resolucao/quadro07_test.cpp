/*
 * Checks the health statement of quadro 7: its revenue block, its expense block, the percentage
 * derived from them and the printed pages. The fixture fills the revenue, expense and category
 * tables and, when a test wants deductions, a packet that assigns categories to items by exercise.
 * Imprimir reads all of this, fills the two data sets and the Item fields, and shows the report
 * unless Tag is 1. The module needs its connection assigned before that call, since its
 * constructor receives just the report service.
 */
#include "data/global_data.h"
#include "platform/report/report_service.h"
#include "resolucao/pacotes.h"
#include "resolucao/quadro07.h"
#include "support/pacotes.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDate>

namespace zuvera::resolucao {
namespace {

using test::insertRow;

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Both level tables are seeded with exactly these bounds, so the amounts stand for the whole
// exercise of 2024.
const QDate kInicio(2024, 1, 1);
const QDate kFim(2024, 12, 31);

// "ORDEM|VALOR" of every row of a block.
QStringList linhas(dataset::DataSet& ds) {
    // Leaves the cursor past the last row. The amounts go through QString::number with its six
    // significant digits, which is enough for the round figures used here.
    QStringList textos;
    for (ds.first(); !ds.eof(); ds.next())
        textos << ds.fieldByName(u"ORDEM").asString() + u'|' +
                      QString::number(ds.fieldByName(u"VALOR").asFloat());
    return textos;
}

// The installation is declared first and so destroyed last, after the TDM that works on its
// database. The client name in CADCLI is there because the printed heading is expected to show it.
class Quadro07Test : public ::testing::Test {
protected:
    Quadro07Test() {
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        insertRow(conexao(), s("CADCLI"),
                  {{s("EMPRESA"), 1}, {s("MEXER"), s("2024")}, {s("CLNT1"), s("MUNICÍPIO DE TESTE")}});
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }

    // A revenue needs two rows tied by the same FICHA: one gives its code, the other its amount
    // for the period. Reusing a FICHA in one test would mix the amounts of two codes.
    void receita(int ficha, const char* codre, double valor) {
        insertRow(conexao(), s("RECDIS"),
                  {{s("FICHA"), ficha}, {s("CODRE"), s(codre)}, {s("EXTRA"), s("N")}});
        insertRow(
            conexao(), s("TESTE_RECEITA_NIVEL"),
            {{s("FICHA"), ficha}, {s("DATA_INICIAL"), kInicio}, {s("DATA_FINAL"), kFim}, {s("MES"), valor}});
    }

    void titulo(const char* codre) { insertRow(conexao(), s("RECTAB"), {{s("CODRE"), s(codre)}}); }
    void categoria(const char* catec, const char* uf = "SP") {
        insertRow(conexao(), s("TABCATEC"), {{s("CATEC"), s(catec)}, {s("NOME"), s("C")}, {s("UF"), s(uf)}});
    }

    // Revenue of IPTU (100), of active debt of taxes and of contributions
    // (30 and 20) and the FPM (400); health spending of 500 and a cleaning
    // service of 40 on a category typed with a quote.
    void movimento() {
        // The first two titles are both under 1118.01.1, the group of the 100 of IPTU, so a join
        // that repeated revenue for each title would report 200.
        for (const char* t : {"1118.01.1.0.00.01", "1118.01.1.0.00.02", "1100.00.0.0.00", "1718.01.2.00.01"})
            titulo(t);
        receita(1, "1118.01.1.1.01", 100);
        receita(3, "1112.50.0.3.00", 30);
        receita(4, "1218.01.0.3.00", 20);
        receita(2, "1718.01.2.1.01", 400);
        categoria("3.0.00.00.00");
        // Repeats the code under another UF, so that a query joining on the code alone would give
        // each expense item twice.
        categoria("3.0.00.00.00", "ZZ");
        categoria("3.3.90.39.00");
        insertRow(conexao(), s("TABACAO"), {{s("PROJATIV"), s("2001")}, {s("ACAO"), s("1")}});
        insertRow(
            conexao(), s("DESDIS"),
            {{s("FICHA"), 10}, {s("FUNCAO"), s("10")}, {s("PROJATIV"), s("2001")}, {s("ACAO"), s("1")}});
        insertRow(conexao(), s("TESTE_DESPESA_NIVEL"),
                  {{s("FICHA"), 10},
                   {s("DATA_INICIAL"), kInicio},
                   {s("DATA_FINAL"), kFim},
                   {s("EMPMES"), 500},
                   {s("CATEC"), s("3.3.90.39.00")}});
        // The quote inside the category breaks a statement that pastes the value into its text, so
        // this row is found just when the category is bound as a parameter.
        insertRow(conexao(), s("DESDIS"),
                  {{s("FICHA"), 11},
                   {s("CFPRO"), s("10.301.0001")},
                   {s("CATEC"), s("3.3.90.39'44")},
                   {s("FONCODIGO"), s("001")}});
        insertRow(conexao(), s("DESPES"),
                  {{s("PKEMP"), 11}, {s("FICHA"), 11}, {s("VADEM"), 40}, {s("DATAE"), QDate(2024, 3, 1)}});
    }

    void filtros(const QList<QVariantList>& linhas) {
        // A row holds the item number, the exercise, the category and a name. The packet's path
        // depends on the exercise, yet rows of other exercises may sit in it and have to be
        // filtered out.
        test::GravaPacote(*m_dm, CaminhoPacote(PacoteQuadro7(s("2024"))), CamposFiltrosQuadro7(), linhas);
    }

    std::unique_ptr<TdmQuadro7> modulo() {
        auto q = std::make_unique<TdmQuadro7>(&m_relatorios);
        q->_Conexao = &conexao();
        return q;
    }

    QString textos() const {
        QStringList t;
        const report::RenderedReport& r = m_relatorios.shown.last().report;
        for (qsizetype i = 0; i < r.pageCount(); ++i)
            t += r.pageTexts(i);
        return t.join(u'|');
    }

    test::TempInstallation m_installation{2024};
    std::unique_ptr<TDM> m_dm;
    report::RecordingReportService m_relatorios;
};

TEST_F(Quadro07Test, BothBlocksOneLinePerItemWithTheCategoriesBound) {
    movimento();
    filtros(
        {{5, s("2024"), s("3.3.90.39'44"), s("Limpeza")}, {6, s("2025"), s("3.3.90.39.00"), s("Outro ano")}});
    const auto q = modulo();
    q->Imprimir();

    // Item 5 takes its category from the 2024 row. The row of item 6 is for 2025, so that item
    // gets the placeholder kCatecNenhuma: its list holds one entry, not none.
    EXPECT_EQ(q->_CatecItem5, QStringList{s("3.3.90.39'44")});
    EXPECT_EQ(q->_CatecItem6, QStringList{QString::fromUtf16(kCatecNenhuma)});
    // IPTU once despite its two titles; active debt of taxes and of
    // contributions, and not the FPM; ITBI and the others lack their titles.
    EXPECT_EQ(linhas(q->cdsQuadro7A), (QStringList{s("1|100"), s("5|50"), s("6|100"), s("7|400")}));
    EXPECT_EQ(q->ImpostosTotal, 650);
    // Every item once although the category table holds its row twice.
    EXPECT_EQ(linhas(q->cdsQuadro7B), (QStringList{s("1|500"), s("2|0"), s("3|0"), s("4|0"), s("5|40"),
                                                   s("6|0"), s("7|0"), s("8|0"), s("9|0")}));
    EXPECT_EQ(q->Item10, 460);
    ASSERT_TRUE(q->Item11.has_value());
    // Compared with a tolerance because the quotient has no exact binary form, whereas the printed
    // text is compared after rounding to two decimals.
    EXPECT_NEAR(*q->Item11, 460.0 / 650 * 100, 1e-9);
    EXPECT_EQ(q->Item12, s("SUPERÁVIT +55,77%"));

    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const QString todos = textos();
    for (const char* trecho :
         {"QUADRO Nº 7|MUNICÍPIO DE TESTE|DEMONSTRATIVO DAS RECEITAS E DESPESAS COM AÇÕES E SERVIÇOS "
          "PÚBLICOS DE "
          "SAÚDE|BLOCO A - RECEITAS DA SAÚDE",
          "Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU|100,00",
          "TOTAL DOS IMPOSTOS E TRANSFERÊNCIAS (I)|650,00|Valor a aplicar: 15% de (I) conforme art. 77 do "
          "ADCT|97,50",
          "(-) Serviços de limpeza e tratamento de resíduos sólidos|40,00",
          "(=) Despesas com Recursos Próprios|460,00|PERCENTUAL APLICADO|70,77%|SUPERÁVIT / DÉFICIT DE "
          "APLICAÇÃO|SUPERÁVIT +55,77%"})
        EXPECT_TRUE(todos.contains(s(trecho))) << trecho << "\n" << todos.toStdString();
    // Block B starts a page of its own.
    const report::RenderedReport& r = m_relatorios.shown[0].report;
    // Asserted, not just expected, because the next check reads page index 1, the second page.
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_TRUE(
        r.pageTexts(1).join(u'|').contains(s("BLOCO B - DEMONSTRATIVO DAS DESPESAS PARA FINS DE LIMITE")));
}

// TextoItem12 subtracts 15 and writes the difference with its sign. Exactly 15 counts as a surplus
// of +0,00, and 1015.256 gives 1000.256, which shows both the thousands separator and the rounding
// to 1.000,26.
TEST_F(Quadro07Test, ThePercentageAgainst15AndNothingToMeasureWithoutTaxes) {
    const struct {
        double item11;
        const char* texto;
    } casos[] = {{12.5, "DÉFICIT -2,50%"},
                 {15, "SUPERÁVIT +0,00%"},
                 {20, "SUPERÁVIT +5,00%"},
                 {1015.256, "SUPERÁVIT +1.000,26%"}};
    for (const auto& caso : casos)
        EXPECT_EQ(TdmQuadro7::TextoItem12(caso.item11), s(caso.texto)) << caso.item11;

    categoria("3.0.00.00.00");
    const auto q = modulo();
    // No revenue is seeded, so the tax total is 0 and there is nothing to divide by. Item11 then
    // stays without a value and both texts are empty, which differs from a measured 0%. Tag 1
    // keeps the report from being shown.
    q->Tag = 1;
    q->Imprimir();
    EXPECT_EQ(q->ImpostosTotal, 0);
    EXPECT_FALSE(q->Item11.has_value());
    EXPECT_EQ(q->Item12, QString());
    EXPECT_EQ(q->Item11BPrint(), QString());
    // Without a packet no category is deducted.
    EXPECT_EQ(q->_CatecItem7, QStringList{QString::fromUtf16(kCatecNenhuma)});
    EXPECT_TRUE(m_relatorios.shown.isEmpty());
}

} // namespace
} // namespace zuvera::resolucao
