#pragma once

#include "forms/intercept_tform.h"
#include "registries/cad_obra.h"
#include "registries/forms/tela_widgets.h"

#include <map>
#include <memory>
#include <optional>

class QPushButton;
class QToolButton;

namespace zuvera::controls {
class NavegacaoTeclado;
class TDBEdit;
class TDBGrid;
} // namespace zuvera::controls

namespace zuvera::registries {

// The works registry's screen: an edit per column of the work, the grid of
// works, and the buttons that the controller TDMCadObra drives.
class TFrmCadObra : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmCadObra(QWidget* parent = nullptr);
    ~TFrmCadObra() override;

    TDMCadObra& dm() { return *m_dm; }

    void done(int resultado) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* controle(ControleObra c) const { return m_tela.widget(c); }
    void localizaEmpresa();
    template <typename F> void executa(F&& acao);

    TelaWidgets<ControleObra> m_tela{this};
    std::unique_ptr<TDMCadObra> m_dm;
    controls::TDBGrid* m_grid = nullptr;
    QToolButton* m_locEmpresa = nullptr;
    controls::NavegacaoTeclado* m_teclado = nullptr;
    bool m_validacaoPendente = false;
};

} // namespace zuvera::registries
