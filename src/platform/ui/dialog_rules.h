#pragma once

#include "platform/ui/dialog_service.h"

#include <QString>

// How the dialogs present what they are given, the same for every service.
namespace zuvera::ui {

// A file name chosen for writing, with the first extension of the filter
// ("PDF (*.pdf)") added when the name has none, so that "anexo9" is saved
// as "anexo9.pdf". A name with an extension of its own is kept.
QString withFilterExtension(const QString& path, const QString& filter);

// The title of a box or window the program opens: its own name, then the
// program's ("Atenção - Módulo STN"). A name that already ends with the
// program's is kept; an empty one gives the program's alone.
QString tituloJanela(const QString& nome);

// The icon a message is shown with. An error caption ("Erro", "Erro na
// Base de Dados", "ERRO DE ESTRUTURA") always shows the error icon, an
// "Atenção" or "Aviso" box the warning icon and an "Informação" box the
// information icon, whatever type the caller gave; questions keep theirs.
DialogType iconType(const DialogMessage& message);

} // namespace zuvera::ui
