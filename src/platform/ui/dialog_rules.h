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
// Base de Dados", "ERRO DE ESTRUTURA") always shows the error icon and an
// "Informação" box the information icon, whatever type the caller gave; an
// "Atenção" or "Aviso" box shows the type it was given (information for a
// success told under "Aviso"); questions keep theirs.
DialogType iconType(const DialogMessage& message);

// Where the file and folder pickers open. The program sets the folder they
// open in before any was used (its output folder); each file or folder the
// user picks makes its folder the one they open in next.
void setDefaultDialogFolder(const QString& folder);
void rememberDialogChoice(const QString& chosen, bool isFolder);
QString dialogFolder();

// The path a picker opens on for `start`: a full path as it is; a bare file
// name ("Relatório.pdf") in the folder the pickers open in; nothing, that
// folder itself.
QString dialogStart(const QString& start);

// A file name made of a title ("RREO Anexo 4 / 2024") for a save picker to
// propose: no characters a file system refuses, blanks kept, at most 100
// characters; "Relatório" when nothing is left.
QString fileNameOf(const QString& title);

} // namespace zuvera::ui
