/*
 * Runs TdmModelo21 on a temporary database and checks the rows it lists and the sheet it prints.
 * The fixture's constructor stores entities, their budgets and the transfers between them; each
 * test then opens or prints the module with a comma-separated list of entities, where an empty
 * list means no restriction. Rows are compared as joined texts, so their order and number
 * formatting count as well as their values.
 */
#include "resolucao/modelo21.h"
#include "resolucao/modelos_fixture.h"

namespace zuvera::resolucao::teste {
namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Entities 4 and 5 receive allowances (TIPO 2), 6 does not. Entity 1 gives
// 5 two transfers in March and 6 one in February; entity 2 gives 4 one in
// January.
class Modelo21Test : public ModeloTest {
protected:
    Modelo21Test() {
        const struct {
            int empresa;
            const char* nome;
            int tipo;
        } empresas[] = {{1, "PREFEITURA", 1}, {2, "AUTARQUIA", 4}, {3, "INSTITUTO", 3},
                        {4, "CAMARA", 2},     {5, "FUNDO", 2},     {6, "SERVICO", 1}};
        for (const auto& e : empresas)
            linha("TABEMPRESA", {{"EMPRESA", e.empresa}, {"NOME", e.nome}, {"TIPO", e.tipo}});
        // Entity 5 has two budget rows on purpose: the expected 150000 is their sum, 120000 +
        // 30000. A query that joined the rows without adding them up would list each transfer
        // twice.
        for (const auto& [empresa, dotacao] : {std::pair{5, 120000.0}, {5, 30000.0}, {4, 90000.0}})
            linha("DESORC", {{"EMPRESA", empresa}, {"DOTAC", dotacao}});
        // Stored out of date order, 20 March before 5 March before January, so that a sorted
        // listing cannot come from the order of insertion.
        const struct {
            QDate data;
            double valor;
            int origem, destino;
        } repasses[] = {{QDate(2024, 3, 20), 12500, 1, 5},
                        {QDate(2024, 3, 5), 10000, 1, 5},
                        {QDate(2024, 1, 10), 7000, 2, 4},
                        {QDate(2024, 2, 10), 999, 1, 6}};
        for (const auto& r : repasses)
            linha("TRANSFENTIDADE", {{"DTLAN", r.data},
                                     {"VALOR", r.valor},
                                     {"ENTIDADEORIGEM", r.origem},
                                     {"ENTIDADEDESTINO", r.destino}});
    }

    // The module's menu row gives it no connection: it runs on DM->Conexao.
    ContextoModulo semConexao() {
        ContextoModulo c = contexto();
        c._Conexao = nullptr;
        return c;
    }
};

TEST_F(Modelo21Test, ListsTransfersToReceivingEntitiesWhenTheGivingOrReceivingEntityIsChosen) {
    const auto campos = {"EXTRACT", "MES", "UNIDADE_RECEBE", "DATA", "VALOR_PREVISTO", "VALOR_RECEBIDO"};
    const QString janeiro = s("1|JANEIRO|CAMARA|2024-01-10|90000|7000");
    const QString marco5 = s("3|MARÇO|FUNDO|2024-03-05|150000|10000");
    const QString marco20 = s("3|MARÇO|FUNDO|2024-03-20|150000|12500");
    TdmModelo21 modelo(semConexao());
    // Entity 1 matches as giver and brings both March rows; entity 3 takes part in no transfer and
    // adds nothing.
    modelo.Abre(QStringLiteral("1,3"));
    EXPECT_EQ(linhas(modelo, campos), (QStringList{marco5, marco20}));
    // Entity 4 matches as receiver, although its giver, entity 2, is not in the list.
    modelo.Abre(QStringLiteral("4"));
    EXPECT_EQ(linhas(modelo, campos), QStringList{janeiro});
    // Entity 6 is not a receiving entity: its transfer is never listed.
    modelo.Abre(QString());
    EXPECT_EQ(linhas(modelo, campos), (QStringList{janeiro, marco5, marco20}));
}

TEST_F(Modelo21Test, PrintsTheTotalTransferredOnASquareSheetLandscape) {
    TdmModelo21 modelo(semConexao());
    modelo.Imprimir(QStringLiteral("1"));
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const QStringList t = textos();
    for (const char* texto :
         {"MODELO 21 - MAPA DEMONSTRATIVO DO REPASSE DO DUODÉCIMO ORÇAMENTÁRIO", "UNIDADE ORÇAMENTÁRIA",
          "VALOR REPASSADO", "MARÇO", "05/03/2024", "150.000,00", "TOTAL:", "22.500,00"})
        EXPECT_TRUE(t.contains(s(texto))) << texto;
    // The total must be the text right after its caption: 12500 + 10000 = 22.500,00, without the
    // 999 sent to entity 6.
    EXPECT_EQ(t.indexOf(s("TOTAL:")) + 1, t.indexOf(s("22.500,00")));
    // folhaDoPdf() runs the pdfinfo program; where that is not installed it returns an empty text
    // and this check fails.
    EXPECT_EQ(folhaDoPdf(), QStringLiteral("595 x 595 pts"));
}

} // namespace
} // namespace zuvera::resolucao::teste
