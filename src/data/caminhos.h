#pragma once

#include <functional>
#include <QString>

// Where the suite's settings file MUVO.INI is read from, and the paths of the
// location codes it defines ("D" the exercise's data folder, "B" its database
// as the server opens it, "TD" the table-definitions folder, ...).
//
// Paths the database server opens (B, BA, BS, TB, BK ...) take the server's
// separator: "/" when SO_Servidor is "LINUX", else "\". Folders this
// workstation opens itself (D, DA, TD, BKAD, TPD, DE, DI, RTM, EXE ...) take
// the native separator.
namespace zuvera {

// The folder, ending in a separator, from which the settings file is to be
// read: the installation folder, or in terminal-services mode the user's own
// copy under the configuration folder (.../Talvenor/[installation/]MUVO_8/),
// copied once from the installation and never overwritten. Never fails.
QString PastaIni(const QString& fileName = QStringLiteral("MUVO.INI"), bool forceCopy = false);

// The first PastaIni of the process calls this (unless the program is the
// suite's server program): the application-wide exception handler registers
// its installation here, so that it is in place before any database is
// opened. Registering again arms the hook again.
void setPastaIniFirstUseHook(std::function<void()> hook);

// TERMINAL_SERVICES of the installation's MUVO.INI is "S".
bool TerminalServices();

QString LeVariavelAmbiente(const QString& nome);

// The running executable's name without extension, lower case.
QString NomeExecutavel();

// The path of a location code (any case); empty for an unknown code. MUVO.INI
// is read at every call. Raises ErroConversao when a numbered code ("BA2")
// or the exercise is not a number, ErroArquivo when a folder it must create
// cannot be created.
QString RetornaCaminho(const QString& codigo);

// The module's own settings file, OXBQJPARAM.INI, in the exercise's data folder.
QString ArquivoParametrosModulo();

} // namespace zuvera
