#include "app/traducao_qt.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

namespace zuvera::app {
namespace {

QString semAtalho(QString texto) {
    return texto.remove(u'&');
}

// The tests run under the C locale: the program's Portuguese does not wait
// for the machine's.
TEST(TraducaoQt, StandardButtonsReadInPortugueseWhateverTheLocale) {
    ASSERT_TRUE(InstalaTraducaoQt(*QCoreApplication::instance()));
    QDialogButtonBox caixa(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(semAtalho(caixa.button(QDialogButtonBox::Yes)->text()), QStringLiteral("Sim"));
    EXPECT_EQ(semAtalho(caixa.button(QDialogButtonBox::No)->text()), QStringLiteral("Não"));
    EXPECT_EQ(semAtalho(caixa.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancelar"));
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(t);
}

} // namespace
} // namespace zuvera::app
