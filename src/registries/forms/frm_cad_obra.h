#pragma once

#include "forms/intercept_tform.h"
#include "registries/cad_obra.h"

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
class TFrmCadObra : public forms::TForm, public Tela<ControleObra> {
    Q_OBJECT

public:
    explicit TFrmCadObra(QWidget* parent = nullptr);
    ~TFrmCadObra() override;

    TDMCadObra& dm() { return *m_dm; }

    void habilita(ControleObra controle, bool habilitado) override;
    bool habilitado(ControleObra controle) const override;
    void renomeia(ControleObra controle, const QString& texto) override;
    void clica(ControleObra controle) override;
    void foca(ControleObra controle) override;
    QString texto(ControleObra controle) const override;
    void limpa(ControleObra controle) override;
    void modoGrid(ControleObra, bool) override {}
    void modoNavegacao() override;
    void modoEdicao() override;

    void done(int resultado) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* controle(ControleObra c) const;
    void localizaEmpresa();
    template <typename F> void executa(F&& acao);

    std::unique_ptr<TDMCadObra> m_dm;
    std::map<ControleObra, QWidget*> m_controles;
    controls::TDBGrid* m_grid = nullptr;
    QToolButton* m_locEmpresa = nullptr;
    controls::NavegacaoTeclado* m_teclado = nullptr;
};

} // namespace zuvera::registries
