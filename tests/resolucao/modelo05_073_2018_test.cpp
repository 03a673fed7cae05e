/*
 * Fills bank accounts, their details and the source and group descriptions for three entities,
 * then checks the statement built from them. One test opens the model with different entity lists
 * and compares its rows and SQL text; the other prints it and reads the recorded report's texts
 * and sheet size.
 */
#include "data/erros.h"
#include "resolucao/modelo05_073_2018.h"
#include "resolucao/modelos_fixture.h"

namespace zuvera::resolucao::teste {
namespace {

// Account 10 exists in entities 1 and 3 (each its own DB); account 20 of
// entity 2. Account 10 of entity 1 has two details of one source and group.
class Modelo05Test : public ModeloTest {
protected:
    Modelo05Test() {
        conta(10, 1, "001", "1234-5");
        conta(10, 3, "104", "0001");
        conta(20, 2, "237", "777");
        detalhe(10, 1, 1, "001", "1");
        detalhe(10, 2, 1, "001", "1");
        detalhe(10, 1, 3, "002", "2");
        detalhe(20, 1, 2, "001", "1");
        linha("FONCODIGO",
              {{"FONCODIGO", "001"}, {"FONCODIGODESC", QString::fromUtf8("RECURSOS ORDINÁRIOS")}});
        linha("FONCODIGO", {{"FONCODIGO", "002"}, {"FONCODIGODESC", QString::fromUtf8("SAÚDE")}});
        linha("FONGRUPO", {{"FONGRUPO", "1"}, {"FONGRUPODESC", QString::fromUtf8("EXERCÍCIO CORRENTE")}});
        linha("FONGRUPO", {{"FONGRUPO", "2"}, {"FONGRUPODESC", QString::fromUtf8("EXERCÍCIOS ANTERIORES")}});
    }

    // The entity's number also goes into DB, so a detail belongs to this account only when given
    // that same number as its db.
    void conta(int conta, int empresa, const char* banco, const char* agencia) {
        linha("DESCON", {{"CONTA", conta},
                         {"EMPRESA", empresa},
                         {"DB", empresa},
                         {"BANCO", banco},
                         {"AGENCIA", agencia}});
    }
    // contad tells apart the details of one account, which may otherwise be equal.
    void detalhe(int conta, int contad, int db, const char* codigo, const char* grupo) {
        linha("DESCON_DETALHE",
              {{"CONTA", conta}, {"CONTAD", contad}, {"DB", db}, {"FONCODIGO", codigo}, {"FONGRUPO", grupo}});
    }
};

TEST_F(Modelo05Test, ListsTheChosenEntitiesAccountsWithTheirPurposeKeepingOneNumberOfTwoEntitiesApart) {
    TdmModelo05_073_2018 modelo(contexto());
    modelo.Abre(QStringLiteral("1,3"));
    // The two equal details of account 10 in entity 1 give one line, not two. The purpose is the
    // group's description followed by the source's.
    EXPECT_EQ(linhas(modelo, {"BANCO", "AGENCIA", "CONTA", "FINALIDADE"}),
              (QStringList{QString::fromUtf8("001|1234-5|10|EXERCÍCIO CORRENTE - RECURSOS ORDINÁRIOS"),
                           QString::fromUtf8("104|0001|10|EXERCÍCIOS ANTERIORES - SAÚDE")}));
    // Opening the same object again replaces the earlier rows; without a list all three entities
    // appear.
    modelo.Abre(QString());
    EXPECT_EQ(linhas(modelo, {"BANCO", "CONTA"}),
              (QStringList{QStringLiteral("001|10"), QStringLiteral("104|10"), QStringLiteral("237|20")}));
    // The filter sits inside the account's join.
    EXPECT_TRUE(
        modelo.sql(QStringLiteral("2")).contains(QStringLiteral("B.DB = A.DB  AND B.EMPRESA IN (2) )")));
    // The list becomes part of the SQL text, so one that is not plain numbers must end in Erro
    // instead of changing the condition.
    EXPECT_THROW(modelo.Abre(QStringLiteral("1) OR (1=1")), Erro);
}

TEST_F(Modelo05Test, PrintsOnASheetOf311By297Millimetres) {
    TdmModelo05_073_2018 modelo(contexto());
    modelo.imprimir(QStringLiteral("2"));
    // The checks below read the shown report, so the test stops here unless there is exactly one.
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const QStringList t = textos();
    for (const char* texto : {"MODELO 05 - RELAÇÃO DAS CONTAS BANCÁRIAS", "Banco", "Agência", "Conta",
                              "Finalidade", "237", "777", "EXERCÍCIO CORRENTE - RECURSOS ORDINÁRIOS"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_EQ(folhaDoPdf(), QStringLiteral("883 x 842 pts"));
}

} // namespace
} // namespace zuvera::resolucao::teste
