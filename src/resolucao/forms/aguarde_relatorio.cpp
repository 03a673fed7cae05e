#include "resolucao/forms/aguarde_relatorio.h"

#include "forms/aguarde_vista.h"

#include <QApplication>
#include <QLabel>

namespace zuvera::resolucao {

AguardeRelatorio::AguardeRelatorio(bool mostra) {
    if (!mostra)
        return;
    // The form lives in one global pointer, so one left from before is freed first.
    delete forms::frmAguardeVista;
    forms::frmAguardeVista = new forms::TfrmAguardeVista(QApplication::activeWindow());
    forms::frmAguardeVista->setWindowTitle(QStringLiteral("Gerando relatório.... "));
    forms::frmAguardeVista->show();
    // repaint() draws at once, without waiting for the event loop that a running print may hold
    // up.
    forms::frmAguardeVista->Img->repaint();
    m_mostrou = true;
}

AguardeRelatorio::~AguardeRelatorio() {
    if (m_mostrou && forms::frmAguardeVista) {
        forms::frmAguardeVista->close();
        delete forms::frmAguardeVista;
    }
}

} // namespace zuvera::resolucao
