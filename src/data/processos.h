#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Starting and ending processes.
namespace zuvera {

// Starts programa with its arguments, without a shell and without waiting;
// only when programa is an existing executable file (a command line is
// never split, so a file name cannot smuggle in another program). True when
// the process started.
bool ExecutaPrograma(const QString& programa, const QStringList& argumentos = {});

// Ends the other running copies of this module: processes of the same user
// whose executable file name is nomeExe (or whose full path is nomeExe when
// it holds a folder), without regard to case, and is this program's own name.
// Never this process. Does nothing and reports true in terminal-services
// mode and on the maintainer's domain with MULTI_ACESSO "S". Otherwise true
// when one was ended.
bool FinalizaProcesso(const QString& nomeExe);

// The processes FinalizaProcesso would end, read from a /proc-like folder:
// those of the user uid whose executable matches nomeExe and has the file
// name nomeModulo, never the process proprio.
QList<qint64> ProcessosDoModulo(const QString& pastaProc, const QString& nomeExe, const QString& nomeModulo,
                                uint uid, qint64 proprio);

} // namespace zuvera
