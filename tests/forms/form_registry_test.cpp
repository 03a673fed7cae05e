/*
 * Checks that the form registry finds a factory by name without regard to letter case, and that a
 * RegistroFormTemporario replaces an earlier registration of the same name only while it lives,
 * after which the earlier factory answers again.
 */
#include "forms/form_registry.h"

#include <gtest/gtest.h>
#include <memory>
#include <QWidget>

using namespace zuvera::forms;

TEST(FormRegistry, FindsAFactoryWhateverTheCaseOfTheName) {
    RegistroFormTemporario registro(QStringLiteral("FrmReceitaOxb"), [] { return new QWidget; });

    for (const QString& nome : {QStringLiteral("FrmReceitaOxb"), QStringLiteral("frmreceitaoxb"),
                                QStringLiteral("FRMRECEITAOXB")}) {
        ASSERT_TRUE(FormRegistrado(nome)) << nome.toStdString();
        std::unique_ptr<QWidget> form(FabricaDoForm(nome)());
        EXPECT_NE(form, nullptr);
    }
    EXPECT_FALSE(FormRegistrado(QStringLiteral("FrmReceita")));
    EXPECT_FALSE(FabricaDoForm(QStringLiteral("FrmReceita")));
}

TEST(FormRegistry, ATemporaryRegistrationRestoresWhatWasThereBefore) {
    int criados = 0;
    RegistroFormTemporario primeiro(QStringLiteral("FrmFundos"), [&] {
        ++criados;
        return new QWidget;
    });
    {
        RegistroFormTemporario segundo(QStringLiteral("FRMFUNDOS"), [] { return new QWidget; });
        // The factory hands its widget to the caller, who deletes it; criados staying 0 shows that
        // the inner registration, spelled in capitals, took the name over.
        delete FabricaDoForm(QStringLiteral("FrmFundos"))();
        EXPECT_EQ(criados, 0);
    }
    delete FabricaDoForm(QStringLiteral("FrmFundos"))();
    EXPECT_EQ(criados, 1);
}
