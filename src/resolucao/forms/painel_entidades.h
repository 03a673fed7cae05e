#pragma once

#include <QGroupBox>

class QLabel;
class QListWidget;

namespace zuvera::resolucao {

// The entity panel the statement dialogs share: the check list of the
// entities, filled by the open menu, with a link that ticks or unticks all
// of them and one that brings back the default selection.
class PainelEntidades : public QGroupBox {
    Q_OBJECT

public:
    explicit PainelEntidades(QWidget* parent = nullptr);

    QListWidget* CheckListBoxEntidades;
    QLabel* StaticTextMarcarDesmarcar;
    QLabel* StaticTextPMConsolidado;

    // Fills the list from the open menu's remembered selection.
    void Popula();
    // Ticks every entity.
    void MarcaTodas();

    // --- Handlers, public so that tests drive them as the user would
    void StaticTextMarcarDesmarcarClick();
    void StaticTextPMConsolidadoClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool FCheckBoxState = true; // the mark-all link flips it, then applies it
};

} // namespace zuvera::resolucao
