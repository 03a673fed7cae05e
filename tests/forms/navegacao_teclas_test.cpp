/*
 * Checks the key navigation that NavegacaoTeclas installs on a list of controls: Enter and Down
 * give focus to the next one, Up to the previous one, and the key goes no further. Each case
 * builds a fresh Tela, focuses one control, sends one key and reads the focus, the combo box and
 * the click count.
 */
#include "forms/navegacao_teclas.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace zuvera::forms {
namespace {

// A screen of three controls in tab order and a default button that Enter
// must never press.
struct Tela {
    QDialog janela;
    QLineEdit* primeiro = new QLineEdit;
    QComboBox* meio = new QComboBox;
    QLineEdit* ultimo = new QLineEdit;
    QPushButton* ok = new QPushButton(QStringLiteral("OK"));
    int cliques = 0;

    Tela() {
        meio->addItems({QStringLiteral("A"), QStringLiteral("B")});
        // The layout gives the controls to janela, which deletes them with itself.
        auto* layout = new QVBoxLayout(&janela);
        for (QWidget* w : std::initializer_list<QWidget*>{primeiro, meio, ultimo, ok})
            layout->addWidget(w);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++cliques; });
        (new NavegacaoTeclas(&janela))->instalaEm({primeiro, meio, ultimo});
        janela.show();
        // QApplication::focusWidget() reports a widget only in the active window, so the focus
        // check depends on this.
        QApplication::setActiveWindow(&janela);
    }
};

TEST(NavegacaoTeclas, EnterAndDownMoveOnUpMovesBackAndNoKeyReachesTheControl) {
    struct Caso {
        const char* nome;
        Qt::Key tecla;
        int de; // 0 first, 1 middle, 2 last
        int para;
    };
    for (const Caso& c : {Caso{"Enter", Qt::Key_Return, 0, 1}, Caso{"keypad Enter", Qt::Key_Enter, 1, 2},
                          Caso{"Down", Qt::Key_Down, 1, 2}, Caso{"Up", Qt::Key_Up, 1, 0},
                          Caso{"Up from the last", Qt::Key_Up, 2, 1}}) {
        SCOPED_TRACE(c.nome);
        Tela tela;
        const QList<QWidget*> ordem{tela.primeiro, tela.meio, tela.ultimo};
        ordem[c.de]->setFocus();
        QTest::keyClick(ordem[c.de], c.tecla);
        EXPECT_EQ(QApplication::focusWidget(), ordem[c.para]);
        // A combo box that received Down would go from index 0 to 1.
        EXPECT_EQ(tela.meio->currentIndex(), 0); // Up and Down never change the choice
        EXPECT_EQ(tela.cliques, 0);
        EXPECT_TRUE(tela.janela.isVisible());
    }
}

} // namespace
} // namespace zuvera::forms
