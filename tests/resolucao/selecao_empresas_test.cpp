/*
 * Covers the helpers that turn chosen entity numbers into a bracketed selection and a comma list,
 * the rule for which entities start checked, and the fixed rows of the menu. The functions are
 * called directly, with no fixture or database.
 */
#include "resolucao/demonstrativos.h"
#include "resolucao/selecao_empresas.h"

#include <gtest/gtest.h>

namespace zuvera::resolucao {
namespace {

TEST(SelecaoEmpresas, BracketedSelectionAndCommaListRoundTrip) {
    struct Caso {
        QList<int> empresas;
        const char* selecao;
        const char* lista;
    };
    // An empty choice is written as [] rather than as empty text, and comes back as an empty list.
    for (const Caso& c : {Caso{{1, 3, 4}, "[1][3][4]", "1,3,4"}, Caso{{7}, "[7]", "7"}, Caso{{}, "[]", ""}}) {
        EXPECT_EQ(SelecaoEntreColchetes(c.empresas), QLatin1String(c.selecao));
        EXPECT_EQ(ListaDaSelecao(QLatin1String(c.selecao)), QLatin1String(c.lista));
        EXPECT_EQ(ListaIds(c.empresas), QLatin1String(c.lista));
    }
}

TEST(SelecaoEmpresas, OnlyWholeNumbersBetweenBracketsReachTheList) {
    // The list goes into an SQL IN list: nothing else of the text may.
    EXPECT_EQ(ListaDaSelecao(QStringLiteral("[1][x][3]")), QStringLiteral("1,3"));
    // The whole text between the brackets has to be a number, so the leading 1 is not kept and
    // nothing is left.
    EXPECT_EQ(ListaDaSelecao(QStringLiteral("[1) or (1=1]")), QString());
    EXPECT_EQ(ListaDaSelecao(QString()), QString());
}

TEST(SelecaoEmpresas, DefaultChecksLeaveOutTypesTwoAndThreeUntilASelectionIsRemembered) {
    const Empresa tipo1{1, QStringLiteral("PREFEITURA"), 1};
    const Empresa tipo2{2, QStringLiteral("CAMARA"), 2};
    const Empresa tipo3{3, QStringLiteral("RPPS"), 3};
    const Empresa tipo4{4, QStringLiteral("AUTARQUIA"), 4};
    // No text, empty brackets and blanks all count as nothing remembered, and then the type
    // decides. Once a selection exists only its numbers count, as type 3 with [3] shows below.
    for (const QString& semSelecao : {QString(), QStringLiteral("[]"), QStringLiteral("  ")}) {
        EXPECT_TRUE(EmpresaMarcada(tipo1, semSelecao));
        EXPECT_FALSE(EmpresaMarcada(tipo2, semSelecao));
        EXPECT_FALSE(EmpresaMarcada(tipo3, semSelecao));
        EXPECT_TRUE(EmpresaMarcada(tipo4, semSelecao));
    }
    EXPECT_FALSE(EmpresaMarcada(tipo1, QStringLiteral("[3]")));
    EXPECT_TRUE(EmpresaMarcada(tipo3, QStringLiteral("[3]")));
    // [1] is no part of [13].
    EXPECT_FALSE(EmpresaMarcada(tipo1, QStringLiteral("[13]")));
}

TEST(LinhasMenu, TwentyTwoRowsWithTheSeparatorAtThirteenAndNoQuadro10) {
    const QList<LinhaMenu>& linhas = LinhasMenu();
    // Stops on a wrong count, because rows up to index 17 are read directly below.
    ASSERT_EQ(linhas.size(), 22);
    EXPECT_EQ(linhas[13].acao, AcaoLinha::Separador);
    EXPECT_EQ(linhas[13].demonstrativo, QString(23, QLatin1Char('-')));
    EXPECT_EQ(linhas[13].descricao.count(QStringLiteral("//")), 5);
    EXPECT_EQ(linhas[12].demonstrativo, QStringLiteral("Quadro 14"));
    EXPECT_EQ(linhas[17].demonstrativo, QStringLiteral("Modelo 08 "));
    EXPECT_EQ(linhas[14].descricao, QStringLiteral("Relação das Contas Bancárias"));
    for (const LinhaMenu& l : linhas)
        EXPECT_NE(l.demonstrativo, QStringLiteral("Quadro 10"));
}

TEST(LinhasMenu, Modelo20ModuleChangesIn2026) {
    EXPECT_EQ(ModuloModelo20(2025), QStringLiteral("TdmModelo20_073_2018"));
    EXPECT_EQ(ModuloModelo20(2026), QStringLiteral("TdmModelo20_073_2018_2026"));
}

} // namespace
} // namespace zuvera::resolucao
