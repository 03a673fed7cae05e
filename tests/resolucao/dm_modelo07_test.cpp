/*
 * Tests TDmModelo07, the yearly inventory of real estate, by the rows it lists and the sheet it
 * prints. The constructor stores three assets and their movements; the model joins them, adds up
 * each kind of movement and derives the rural or urban and the type columns from the asset's
 * description. The descriptions, account codes and signs of the amounts therefore decide what is
 * listed and are not mere sample text.
 */
#include "resolucao/dm_modelo07.h"
#include "resolucao/modelos_fixture.h"

namespace zuvera::resolucao::teste {
namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Asset 1, a rural plot, was acquired for 1000 and written off for -1000 by
// entity 1; asset 2, a house on a plot, acquired by entity 3 and revalued by
// entity 2; asset 3 is movable (another ledger account).
class Modelo07Test : public ModeloTest {
protected:
    Modelo07Test() {
        linha("CADRUA", {{"CODIGO", 1}, {"DESCRICAO", "RUA DAS FLORES"}});
        const struct {
            int codigo;
            const char* chapa;
            const char* descricao;
            const char* conta;
            // A null street must reach the table as null: the house then has a null address, even
            // though it has a number.
            QVariant rua;
        } bens[] = {{1, "0001", "TERRENO RURAL", "123210100", 1},
                    {2, "0002", "CASA COM TERRENO", "123210200", QVariant()},
                    {3, "0003", "VEICULO", "123110100", 1}};
        // The area grows with the code, 5000.5 for the plot and 10001 for the house, so a line
        // joined to the wrong asset would show.
        for (const auto& b : bens)
            linha("PT_CADPAT", {{"PK_PT_CADPAT", b.codigo},
                                {"CODIGO_PAT", b.codigo},
                                {"CHAPA_PAT", b.chapa},
                                {"NREGIS_PAT", QStringLiteral("M-%1").arg(b.codigo)},
                                {"CIDADE_PAT", "ITU"},
                                {"CODIGO_RUA_PAT", b.rua},
                                {"NUMERO_RUA_PAT", "100"},
                                {"DISCR_PAT", b.descricao},
                                {"AREATOT_PAT", 5000.5 * b.codigo},
                                {"CODIGO_CPL_PAT", b.conta}});
        const struct {
            int bem;
            const char* tipo;
            double valor;
            int empresa;
        } movimentos[] = {
            {1, "A", 1000, 1}, {1, "B", -1000, 1}, {2, "A", 500, 3}, {2, "R", 200, 2}, {3, "A", 50, 1}};
        for (const auto& m : movimentos)
            linha("PT_MOVBEM", {{"CODIGO_PAT_MOV", m.bem},
                                {"TIPO_MOV", m.tipo},
                                {"VALOR_MOV", m.valor},
                                {"EMPRESA_MOV", m.empresa}});
    }
};

TEST_F(Modelo07Test, OneLinePerAssetAndKindOfMovementAboveZeroWithTheKindGuessedFromTheDescription) {
    // The order column repeats the asset's code and is not a running number: the house is 2 on
    // both its lines, and also when it is listed alone.
    const auto campos = {"ORDEM",    "SEQUENCIAL", "REGISTRO_CARTORIO", "MOVIMENTACAO", "MUNICIPIO",
                         "ENDERECO", "AREA",       "PROPRIEDADE",       "USO",          "TIPO",
                         "M2",       "VALOR"};
    const QString terreno =
        s("1|0001|M-1|ARQUISIÇÃO|ITU|RUA DAS FLORES - 100|RURAL|PRÓPRIO|OCUPADO|TERRENO|5000.5|1000");
    // "CASA COM TERRENO" holds both words, and the house must win over the plot. Without "RURAL"
    // in the description the property counts as urban.
    const QString casa = s("2|0002|M-2|ARQUISIÇÃO|ITU|null|URBANO|PRÓPRIO|OCUPADO|CASA|10001|500");
    const QString reavaliacao = s("2|0002|M-2|REAVALIAÇÃO|ITU|null|URBANO|PRÓPRIO|OCUPADO|CASA|10001|200");
    TDmModelo07 modelo(contexto());
    // The write-off of asset 1 adds up to -1000 and is left out; its acquisition stays.
    modelo.Abre(QStringLiteral("1,3"));
    EXPECT_EQ(linhas(modelo, campos), (QStringList{terreno, casa}));
    // The filter is the movement's entity.
    modelo.Abre(QStringLiteral("2"));
    EXPECT_EQ(linhas(modelo, campos), QStringList{reavaliacao});
    modelo.Abre(QString());
    EXPECT_EQ(linhas(modelo, campos), (QStringList{terreno, casa, reavaliacao}));
}

TEST_F(Modelo07Test, PrintsOnLetterLandscapeUnderTheAssetCaption) {
    TDmModelo07 modelo(contexto());
    modelo.Imprimir(QString());
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    // No filter is given, so the sheet must show the plot's area and value along with the house's
    // revaluation of 200,00.
    const QStringList t = textos();
    for (const char* texto : {"MODELO 07 - INVETÁRIO ANUAL DE BENS IMÓVEIS", "PATRIMÔNIO", "REG. CARTÓRIO",
                              "M2(TOTAL)", "TERRENO", "5.000,50", "1.000,00", "200,00"})
        EXPECT_TRUE(t.contains(s(texto))) << texto;
    EXPECT_EQ(folhaDoPdf(), QStringLiteral("792 x 612 pts (letter)"));
}

} // namespace
} // namespace zuvera::resolucao::teste
