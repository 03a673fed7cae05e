/*
 * Declares two grid forms that share one pattern: m_tela maps control ids to widgets, the data
 * module works through it, and the grid shows the module's dataset.
 */
#pragma once

#include "forms/intercept_tform.h"
#include "registries/entidade.h"
#include "registries/forms/tela_widgets.h"

#include <memory>

class QPushButton;

namespace zuvera::registries {

// The entity registry's screen: the entities' court codes typed in a grid.
class TFrmEntidade : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmEntidade(QWidget* parent = nullptr);
    ~TFrmEntidade() override;

    TDMEntidade& dm() { return *m_dm; }

protected:
    void FormShow() override;

private:
    template <typename F> void executa(F&& acao);

    // Must stay above m_dm, which is constructed with it and has to be destroyed before it.
    TelaWidgets<ControleEntidade> m_tela{this};
    std::unique_ptr<TDMEntidade> m_dm;
    controls::TDBGrid* m_grid;
};

// The fund registry's screen, the same way.
class TFrmFundos : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmFundos(QWidget* parent = nullptr);
    ~TFrmFundos() override;

    TDMFundos& dm() { return *m_dm; }
    void done(int resultado) override;

protected:
    void FormShow() override;

private:
    template <typename F> void executa(F&& acao);

    TelaWidgets<ControleFundo> m_tela{this};
    std::unique_ptr<TDMFundos> m_dm;
    controls::TDBGrid* m_grid;
    // True while done() is asking the module, so that a nested done() does not ask again.
    bool m_fechando = false;
};

} // namespace zuvera::registries
