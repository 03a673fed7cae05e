#include "platform/os/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace zuvera::os {

namespace {

AbridorShell& abridor() {
    static AbridorShell atual;
    return atual;
}

} // namespace

bool AbreComShell(const QString& caminho) {
    // The desktop's handler is started without waiting for it, so it cannot
    // tell a missing file: look first, as the shell did.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return false;
    if (abridor())
        return abridor()(caminho);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void setAbridorShell(AbridorShell novo) {
    abridor() = std::move(novo);
}

} // namespace zuvera::os
