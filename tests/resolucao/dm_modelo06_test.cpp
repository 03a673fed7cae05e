/*
 * Tests TDmModelo06, the yearly inventory of movable goods, by the rows it lists and the sheet it
 * prints. The fixture's constructor fills the budget, commitment and asset tables with linha, and
 * each test then opens or prints the model on that same data. The rows are tied together by their
 * keys, so changing one number in the constructor can silently empty a column or drop a line
 * elsewhere.
 */
#include "resolucao/dm_modelo06.h"
#include "resolucao/modelos_fixture.h"

namespace zuvera::resolucao::teste {
namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Commitment 15 of entity 1 bought two items registered as asset 000123 of
// the central store; 30 of entity 3 a chair on a budget line whose unit is
// not registered; 50 of entity 2 a table not registered as an asset; 40 of
// entity 1 paper, of another expense class.
class Modelo06Test : public ModeloTest {
protected:
    Modelo06Test() {
        linha("TABCATEC", {{"CATEC", "4.4.90.52.00"}, {"DB", 1}});
        linha("TABCATEC", {{"CATEC", "3.3.90.30.00"}, {"DB", 1}});
        linha("TABUNIDADE",
              {{"CODLO", "02.01"}, {"PK_TABUNIDADE", 7}, {"NOME", s("SECRETARIA DE EDUCAÇÃO")}});
        // Unit 99 has no row in TABUNIDADE, which leaves the chair of entity 3 without a location.
        // The entity of a commitment comes from its budget line here, as the commitments below
        // carry none.
        const struct { int ficha, empresa, unidade; } fichas[] = {{1, 1, 7}, {2, 3, 99}, {3, 2, 7}};
        for (const auto& f : fichas)
            linha("DESDIS", {{"FICHA", f.ficha},
                             {"PK_DESDIS", f.ficha * 100},
                             {"EMPRESA", f.empresa},
                             {"FK_TABUNIDADE", f.unidade}});
        const struct {
            int pkemp, ficha, nempg;
            const char* catec;
        } empenhos[] = {{1000, 1, 15, "4.4.90.52.00"},
                        {2000, 2, 30, "4.4.90.52.00"},
                        {3000, 1, 40, "3.3.90.30.00"},
                        {4000, 3, 50, "4.4.90.52.00"}};
        for (const auto& e : empenhos)
            linha("DESPES", {{"PKEMP", e.pkemp},
                             {"PK_DESPES", e.pkemp},
                             {"FK_DESDIS", e.ficha * 100},
                             {"NEMPG", e.nempg},
                             {"CATEC", e.catec},
                             {"DB", 1}});
        const struct {
            int despes, item;
            const char* descricao;
            double quantidade, unitario, total;
        } itens[] = {{1000, 1, "COMPUTADOR", 2, 3000, 6000},
                     {1000, 2, "IMPRESSORA", 1, 1500, 1500},
                     {2000, 1, "CADEIRA", 10, 100, 1000},
                     {3000, 1, "PAPEL", 5, 20, 100},
                     {4000, 1, "MESA", 1, 800, 800}};
        for (const auto& i : itens)
            linha("DESPESITEM", {{"FK_DESPES", i.despes},
                                 {"ITEM", i.item},
                                 {"DESCR", i.descricao},
                                 {"QTD", i.quantidade},
                                 {"VLUNIT", i.unitario},
                                 {"VLTOTAL", i.total}});
        linha("PT_CADPATS", {{"PK_PT_CADPATS", 5}, {"NOSET_SET", "ALMOXARIFADO CENTRAL"}});
        linha("PT_CADPAT",
              {{"PK_PT_CADPAT", 9}, {"CODIGO_PAT", 9}, {"CHAPA_PAT", "000123"}, {"FK_CODIGO_SET_PAT", 5}});
        // The asset is tied to the commitment, not to an item, so both items of commitment 15 show
        // the same tag and sector.
        linha("PT_CADPAT_EMPEN", {{"PKEMP_PTE", 1000}, {"FK_PT_CADPAT", 9}});
    }
};

TEST_F(Modelo06Test, ListsThePermanentEquipmentItemsAtTheAssetsSectorOrTheBudgetUnitFilteredAfterReading) {
    const auto campos = {"ITEM",        "ESPECIFICACAO", "QUANTIDADE", "TOMBO",
                         "LOCALIZACAO", "VALORUNITARIO", "VALORTOTAL", "EMPRESA"};
    // The first column joins commitment and item number. The location is the asset's sector when
    // there is one, else the name of the budget unit, else null. Paper is missing even from the
    // full list because of its expense class.
    const QStringList todas{s("15 - 1|COMPUTADOR|2|000123|ALMOXARIFADO CENTRAL|3000|6000|1"),
                            s("15 - 2|IMPRESSORA|1|000123|ALMOXARIFADO CENTRAL|1500|1500|1"),
                            s("30 - 1|CADEIRA|10|null|null|100|1000|3"),
                            s("50 - 1|MESA|1|null|SECRETARIA DE EDUCAÇÃO|800|800|2")};
    TDmModelo06 modelo(contexto());
    modelo.Abre(QString());
    EXPECT_EQ(linhas(modelo, campos), todas);
    // The same model is opened again with a filter, so nothing of the full list may linger.
    // Entities 1 and 3 own the first three lines; the table of entity 2 comes last, so mid(0, 3)
    // is the expected list.
    modelo.Abre(QStringLiteral("1,3"));
    EXPECT_EQ(linhas(modelo, campos), todas.mid(0, 3));
    // The designed statement is the same for every list.
    EXPECT_EQ(modelo.sql(QStringLiteral("1,3")), modelo.sql(QString()));
}

TEST_F(Modelo06Test, PrintsOnLetterLandscape) {
    TDmModelo06 modelo(contexto());
    // Entity 2 owns a single item, so finding the table and missing the computer shows that the
    // filter also holds in print. Amounts are printed with two decimals, while the list above
    // reads a plain 800.
    modelo.Imprimir(QStringLiteral("2"));
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const QStringList t = textos();
    for (const char* texto : {"MODELO 06 - INVETÁRIO ANUAL DE BENS MÓVEIS", "ESPECIFICAÇÃO", "VALOR UNITÁRIO",
                              "50 - 1", "MESA", "SECRETARIA DE EDUCAÇÃO", "800,00"})
        EXPECT_TRUE(t.contains(s(texto))) << texto;
    EXPECT_FALSE(t.contains(s("COMPUTADOR")));
    // Letter is 8.5 x 11 inches; at 72 points an inch, landscape gives 792 x 612.
    EXPECT_EQ(folhaDoPdf(), QStringLiteral("792 x 612 pts (letter)"));
}

} // namespace
} // namespace zuvera::resolucao::teste
