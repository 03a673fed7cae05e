/*
 * Builds a group box with a list of entities and two labels that behave as links. A QLabel of this
 * kind has no clicked signal, so the panel installs itself as event filter on both and eventFilter
 * turns a mouse release into a call of the matching handler. The constructor leaves the list
 * empty; Popula has the FrmAnexos073_2018 form fill it, and does nothing while that pointer is
 * null.
 */
#include "resolucao/forms/painel_entidades.h"

#include "resolucao/forms/frm_anexos_073_2018.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace zuvera::resolucao {

namespace {

QLabel* link(const QString& texto, const char* nome, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QLatin1String(nome));
    rotulo->setCursor(Qt::PointingHandCursor);
    rotulo->setStyleSheet(QStringLiteral("QLabel { color: #1f4e9c; text-decoration: underline; }"));
    return rotulo;
}

} // namespace

PainelEntidades::PainelEntidades(QWidget* parent)
    : QGroupBox(QStringLiteral("Selecione a(s) entidade(s)"), parent) {
    setObjectName(QStringLiteral("GbEnt"));
    CheckListBoxEntidades = new QListWidget(this);
    CheckListBoxEntidades->setObjectName(QStringLiteral("CheckListBoxEntidades"));
    StaticTextMarcarDesmarcar =
        link(QStringLiteral(" MARCAR / DESMARCAR TODOS "), "StaticTextMarcarDesmarcar", this);
    StaticTextPMConsolidado = link(QStringLiteral(" PM CONSOLIDADO "), "StaticTextPMConsolidado", this);
    StaticTextMarcarDesmarcar->installEventFilter(this);
    StaticTextPMConsolidado->installEventFilter(this);
    auto* links = new QHBoxLayout;
    links->addWidget(StaticTextMarcarDesmarcar);
    links->addStretch();
    links->addWidget(StaticTextPMConsolidado);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBoxEntidades, 1);
    layout->addLayout(links);
}

void PainelEntidades::Popula() {
    if (FrmAnexos073_2018)
        FrmAnexos073_2018->PopularCheckListBoxEntidades(CheckListBoxEntidades);
}

// Leaves FCheckBoxState as it was, so if the flag still holds its initial true, the next click on
// the mark-all link unticks everything.
void PainelEntidades::MarcaTodas() {
    for (int i = 0; i < CheckListBoxEntidades->count(); ++i)
        CheckListBoxEntidades->item(i)->setCheckState(Qt::Checked);
}

bool PainelEntidades::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == StaticTextMarcarDesmarcar) {
            StaticTextMarcarDesmarcarClick();
            // Returning true ends the event here, so the label does not get the release as well.
            return true;
        }
        if (objeto == StaticTextPMConsolidado) {
            StaticTextPMConsolidadoClick();
            return true;
        }
    }
    return QGroupBox::eventFilter(objeto, evento);
}

void PainelEntidades::StaticTextMarcarDesmarcarClick() {
    // The flag is flipped without looking at the ticks in the list: from its initial true, the
    // first click unticks all rows and the second ticks them.
    FCheckBoxState = !FCheckBoxState;
    for (int i = 0; i < CheckListBoxEntidades->count(); ++i)
        CheckListBoxEntidades->item(i)->setCheckState(FCheckBoxState ? Qt::Checked : Qt::Unchecked);
}

void PainelEntidades::StaticTextPMConsolidadoClick() {
    if (!FrmAnexos073_2018)
        return;
    // The remembered selection must be emptied before Popula, which would otherwise fill the list
    // from it again.
    FrmAnexos073_2018->UltimaSelecaoEmpresas.clear();
    Popula();
}

} // namespace zuvera::resolucao
