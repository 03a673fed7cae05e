/*
 * Feeds TdmModelo22_073_2018 with budget lines, decrees and budget changes and checks the credits
 * it lists, their wording and order, and the printed sheet. The rows hang together by FICHA and
 * DECRETO, and the tests open or print with an entity list, empty for no restriction. The last
 * test adds a longer code and a larger amount and then measures the printed texts against their
 * boxes.
 */
#include "resolucao/caixas_fixture.h"
#include "resolucao/modelo22_073_2018.h"
#include "resolucao/modelos_fixture.h"

namespace zuvera::resolucao::teste {
namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Decree 101 moves 1000 of revenue excess into line 1 and funds it by
// cancelling 1000 of line 2 (both of entity 1), and makes a change of kind
// 5; decree 102 opens a special credit (line 3, entity 3) from the surplus
// and an extraordinary one (line 4, entity 2) from a credit operation.
class Modelo22Test : public ModeloTest {
protected:
    Modelo22Test() {
        // A null credito is stored as a database null and must be listed as Suplementar; ES
        // becomes Especial and EX Extraordinário.
        const struct {
            int ficha, empresa;
            double dotacao;
            const char* credito;
            const char* codlo;
            const char* cfpro;
        } fichas[] = {{1, 1, 1000, nullptr, "02.01", "12.361.0001"},
                      {2, 1, 500, nullptr, "02.02", "04.122.0002"},
                      {3, 3, 0, "ES", "03.01", "09.272.0003"},
                      {4, 2, 0, "EX", "04.01", "06.181.0004"}};
        for (const auto& f : fichas)
            linha("DESDIS", {{"FICHA", f.ficha},
                             {"EMPRESA", f.empresa},
                             {"DOTAC", f.dotacao},
                             {"CREDITO", f.credito ? QVariant(s(f.credito)) : QVariant()},
                             {"CODLO", f.codlo},
                             {"CFPRO", f.cfpro}});
        // The keys 1 and 2 differ from the numbers 101 and 102, so a listing that showed the key
        // instead of DECRETONUM would fail.
        for (int d : {1, 2})
            linha("CADDECRETO",
                  {{"DECRETO", d}, {"DECRETONUM", 100 + d}, {"LEI", 45}, {"DATAPUB", QDate(2024, 3, d)}});
        // origem goes into IE, which decides the ORIGEM text: 1 gives Anulação Total ou Parcial, 2
        // Excesso de Arrecadação, 3 Superávit Financeiro and 4 Operação de Crédito. In each decree
        // the smaller amount is stored first, so the expected order has to come from sorting.
        const struct {
            int decreto, ficha, origem;
            double valor;
        } alteracoes[] = {{1, 2, 1, -1000}, {1, 1, 2, 1000}, {1, 1, 5, 300}, {2, 4, 4, 250}, {2, 3, 3, 400}};
        for (const auto& a : alteracoes)
            linha("DESALD",
                  {{"DECRETO", a.decreto}, {"FICHA", a.ficha}, {"IE", a.origem}, {"VALOR", a.valor}});
    }
};

TEST_F(Modelo22Test, ListsEachDecreesCreditsAndCancellationsLargerFirstWithoutKindFive) {
    const auto campos = {"DECRETO", "LEI", "DATAPUB", "FUNCIONAL", "NATUREZA", "ORIGEM", "VALOR"};
    const QString excesso =
        s("101|45|2024-03-01|02.01 - 12.361.0001|Suplementar|Excesso de Arrecadação|1000");
    const QString anulacao =
        s("101|45|2024-03-01|02.02 - 04.122.0002|Suplementar|Anulação Total ou Parcial|-1000");
    const QString especial = s("102|45|2024-03-02|03.01 - 09.272.0003|Especial|Superávit Financeiro|400");
    const QString extra = s("102|45|2024-03-02|04.01 - 06.181.0004|Extraordinário|Operação de Crédito|250");
    TdmModelo22_073_2018 modelo(contexto());
    modelo.Abre(QString());
    // Four of the five changes are listed, the 300 of kind 5 being left out. Decrees come in
    // order, and within one the larger value leads: 1000 before -1000, then 400 before 250.
    EXPECT_EQ(linhas(modelo, campos), (QStringList{excesso, anulacao, especial, extra}));
    modelo.Abre(QStringLiteral("1,3"));
    EXPECT_EQ(linhas(modelo, campos), (QStringList{excesso, anulacao, especial}));
}

TEST_F(Modelo22Test, PrintsOnA4Portrait) {
    TdmModelo22_073_2018 modelo(contexto());
    modelo.Imprimir(QStringLiteral("2"));
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const QStringList t = textos();
    for (const char* texto : {"MODELO 22 - DEMONSTRATIVO DE CRÉDITOS ADICIONAIS", "Lei Autorizativa",
                              "Dotação Suplementada", "102", "02/03/2024", "Extraordinário", "250,00"})
        EXPECT_TRUE(t.contains(s(texto))) << texto;
    EXPECT_EQ(folhaDoPdf(), QStringLiteral("595 x 842 pts (A4)"));
}

// On paper the captions fit their boxes and an allowance's whole code
// (unit and programme) shows in its column.
TEST_F(Modelo22Test, PrintsEveryCaptionAndAllowanceCodeWithinItsBox) {
    // Comes on top of the constructor's four lines, with a unit and a programme code longer than
    // any of theirs, to strain the width of the column.
    linha("DESDIS", {{"FICHA", 5},
                     {"EMPRESA", 1},
                     {"DOTAC", 800},
                     {"CODLO", "02.01.01"},
                     {"CFPRO", "04.122.0002.2.0001"}});
    linha("DESALD", {{"DECRETO", 1}, {"FICHA", 5}, {"IE", 2}, {"VALOR", 1234567.89}});
    TdmModelo22_073_2018 modelo(contexto());
    modelo.Imprimir(QString());
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const report::RenderedReport& r = m_relatorios.shown.last().report;
    // Asserted before the boxes are measured: if the code were missing or split over several
    // texts, the fit check could pass without having looked at it whole.
    ASSERT_TRUE(textos().contains(s("02.01.01 - 04.122.0002.2.0001")));
    // The expected list is empty, so a failure prints the texts that did not fit.
    EXPECT_EQ(TextosQueNaoCabem(r, {report::Primitive::Origin::PageHeader, report::Primitive::Origin::Body}),
              QStringList());
}

} // namespace
} // namespace zuvera::resolucao::teste
