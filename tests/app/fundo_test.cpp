/*
 * Checks the curtain that ShowModalFundo puts behind a modal dialog, and the numbered levels
 * through which FundoDoNivel finds it. A scripted dialog runs its step from inside its own modal
 * loop, while the curtain is up, and the results are compared after the call returns. The fixture
 * supplies the main window to be covered and records the page views reported meanwhile.
 */
#include "app/fundo.h"
#include "forms/intercept_tform.h"
#include "platform/ui/dialog_service.h"

#include <functional>
#include <gtest/gtest.h>
#include <QMainWindow>
#include <QTimer>

using namespace zuvera;
using namespace zuvera::app;

namespace {

// A dialog that runs a step once it is on screen, as a user would click.
class DialogoRoteiro : public QDialog {
public:
    explicit DialogoRoteiro(std::function<void(QDialog&)> passo)
        : m_passo(std::move(passo)) {}

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // The zero timer holds the step back until the event loop runs, so the dialog is closed
        // after showEvent has returned.
        QTimer::singleShot(0, this, [this] { m_passo(*this); });
    }

private:
    std::function<void(QDialog&)> m_passo;
};

class Curtains : public ::testing::Test {
protected:
    Curtains() {
        forms::setReceptorPaginaVista(
            [this](const QString& pagina, const QString&) { vistas.append(pagina); });
        janela.setObjectName(QStringLiteral("FrmPrincipalQJ_9"));
        janela.resize(800, 600);
        janela.show();
    }
    // The receiver captures this, so it is taken away before vistas is destroyed.
    ~Curtains() override { forms::setReceptorPaginaVista({}); }

    QMainWindow janela;
    QStringList vistas;
};

} // namespace

TEST_F(Curtains, ReturnTheDialogsModalResultAndFreeTheirLevel) {
    struct Caso {
        std::function<void(QDialog&)> fecha;
        int esperado;
    };
    const QList<Caso> casos{
        {[](QDialog& d) { d.accept(); }, int(ui::ModalResult::OK)},
        {[](QDialog& d) { d.reject(); }, int(ui::ModalResult::Cancel)},
        {[](QDialog& d) { d.close(); }, int(ui::ModalResult::Cancel)},
        {[](QDialog& d) { d.done(int(ui::ModalResult::Yes)); }, int(ui::ModalResult::Yes)},
    };
    for (const Caso& caso : casos) {
        TFrmFundo* cortina = nullptr;
        QRect coberto;
        DialogoRoteiro dialogo([&](QDialog& d) {
            cortina = FundoDoNivel(1);
            // coberto stays a null rectangle unless the curtain exists and belongs to janela, so
            // the later comparison checks the parent as well as the size.
            if (cortina && cortina->parentWidget() == &janela)
                coberto = cortina->geometry();
            caso.fecha(d);
        });
        EXPECT_EQ(ShowModalFundo(dialogo), caso.esperado);
        ASSERT_NE(cortina, nullptr);
        EXPECT_EQ(coberto, janela.rect());
        EXPECT_EQ(FundoDoNivel(1), nullptr);
    }
    EXPECT_TRUE(vistas.isEmpty()) << vistas.join(u',').toStdString();
}

TEST_F(Curtains, StackFiveLevelsDeepAndRefuseASixth) {
    QList<int> resultados;
    QList<int> niveisOcupados;
    // Each step counts the levels before it opens the next dialog and stores the result
    // afterwards, so niveisOcupados fills from the outside in and resultados from the inside out.
    // With 5 levels taken the nested call returns 0 and the recursion ends.
    std::function<void(QDialog&)> abreOutro = [&](QDialog& d) {
        DialogoRoteiro proximo(abreOutro);
        int ocupados = 0;
        for (int nivel = 1; nivel <= TFrmFundo::Niveis; ++nivel)
            ocupados += FundoDoNivel(nivel) ? 1 : 0;
        niveisOcupados.append(ocupados);
        resultados.append(ShowModalFundo(proximo));
        d.accept();
    };
    DialogoRoteiro primeiro(abreOutro);

    EXPECT_EQ(ShowModalFundo(primeiro), int(ui::ModalResult::OK));

    EXPECT_EQ(niveisOcupados, (QList<int>{1, 2, 3, 4, 5}));
    // Innermost first: the sixth call showed nothing, the others came back OK.
    EXPECT_EQ(resultados, (QList<int>{0, 1, 1, 1, 1}));
    for (int nivel = 1; nivel <= TFrmFundo::Niveis; ++nivel)
        EXPECT_EQ(FundoDoNivel(nivel), nullptr) << nivel;
}
