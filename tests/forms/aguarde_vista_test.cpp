/*
 * Checks that the wait form keeps its progress bar hidden, and that an AguardeVista puts up the
 * form with its text and takes it down when its scope ends.
 */
#include "forms/aguarde_vista.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QProgressBar>

using namespace zuvera::forms;

TEST(WaitForm, NeverShowsItsProgressBar) {
    TfrmAguardeVista form;
    form.PROGRESS->setVisible(true);
    form.show();
    EXPECT_FALSE(form.PROGRESS->isVisible());
    // The bar is shown again while the form is hidden, so the second show has to hide it anew.
    form.hide();
    form.PROGRESS->show();
    form.show();
    EXPECT_FALSE(form.PROGRESS->isVisible());
    EXPECT_EQ(form.size(), QSize(386, 93));
}

TEST(WaitForm, ShowsItsMessageForTheLifetimeOfTheScope) {
    {
        AguardeVista aguarde(QStringLiteral("Atualizando as fontes de recursos.... "));
        ASSERT_NE(frmAguardeVista, nullptr);
        EXPECT_TRUE(frmAguardeVista->isVisible());
        EXPECT_EQ(frmAguardeVista->lblCaption->text(),
                  QStringLiteral("Atualizando as fontes de recursos.... "));
    }
    EXPECT_EQ(frmAguardeVista, nullptr);
}
