#pragma once

#include <QString>

// A registry screen as its controller sees it. The controller owns the
// datasets, the rules and the messages; it reaches the form only through
// this interface, which the form implements over its widgets. Controls are
// named by their role in the screen's own enumeration, so nothing outside a
// screen depends on widget names, and no controller includes a widget header.
namespace zuvera::registries {

template <typename Controle> class Tela {
public:
    virtual ~Tela() = default;

    virtual void habilita(Controle controle, bool habilitado) = 0;
    virtual bool habilitado(Controle controle) const = 0;
    virtual void renomeia(Controle controle, const QString& texto) = 0;
    // Runs the control's click action as if the user had clicked it.
    virtual void clica(Controle controle) = 0;
    virtual void foca(Controle controle) = 0;
    // The control's text, without leading and trailing blanks.
    virtual QString texto(Controle controle) const = 0;
    virtual void limpa(Controle controle) = 0;
    // A grid in editing mode (in-place editing) or browse mode (row select).
    virtual void modoGrid(Controle grid, bool edicao) = 0;
    // The whole screen in browse mode (BloqueiaCampos) or edit mode (LiberaCampos).
    virtual void modoNavegacao() = 0;
    virtual void modoEdicao() = 0;
};

} // namespace zuvera::registries
