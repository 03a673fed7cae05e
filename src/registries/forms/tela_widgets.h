#pragma once

#include "controls/db_grid.h"
#include "platform/ui/form_modes.h"
#include "registries/tela.h"

#include <functional>
#include <map>
#include <QAbstractButton>
#include <QLineEdit>

namespace zuvera::registries {

// A screen interface over a form's widgets, one widget per role: what every
// registry form gives its controller. `Base` is the controller's screen
// interface, when it asks for more than Tela does.
template <typename Controle, typename Base = Tela<Controle>> class TelaWidgets : public Base {
public:
    explicit TelaWidgets(QWidget* form)
        : m_form(form) {}

    void registra(Controle papel, QWidget* widget) { m_widgets[papel] = widget; }
    QWidget* widget(Controle papel) const {
        const auto it = m_widgets.find(papel);
        return it == m_widgets.end() ? nullptr : it->second;
    }
    // Run after each change of mode (the locators stay usable, for one).
    std::function<void()> depoisDoModo;

    void habilita(Controle c, bool habilitado) override {
        if (QWidget* w = widget(c))
            w->setEnabled(habilitado);
    }
    bool habilitado(Controle c) const override {
        const QWidget* w = widget(c);
        return w && w->isEnabled();
    }
    void renomeia(Controle c, const QString& texto) override {
        if (auto* b = qobject_cast<QAbstractButton*>(widget(c)))
            b->setText(texto);
    }
    void clica(Controle c) override {
        if (auto* b = qobject_cast<QAbstractButton*>(widget(c)))
            b->click();
    }
    void foca(Controle c) override {
        if (QWidget* w = widget(c))
            w->setFocus(Qt::OtherFocusReason);
    }
    QString texto(Controle c) const override {
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget(c)))
            return edit->text().trimmed();
        return {};
    }
    void limpa(Controle c) override {
        if (auto* edit = qobject_cast<QLineEdit*>(widget(c)))
            edit->clear();
    }
    void modoGrid(Controle c, bool edicao) override {
        if (auto* grid = qobject_cast<controls::TDBGrid*>(widget(c)))
            grid->setModoEdicao(edicao);
    }
    void modoNavegacao() override {
        ui::BloqueiaCampos(m_form);
        if (depoisDoModo)
            depoisDoModo();
    }
    void modoEdicao() override {
        ui::LiberaCampos(m_form);
        if (depoisDoModo)
            depoisDoModo();
    }

private:
    QWidget* m_form;
    std::map<Controle, QWidget*> m_widgets;
};

} // namespace zuvera::registries
