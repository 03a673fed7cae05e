#pragma once

#include "data/erros.h" // OperacaoAbortada, which the handler passes over
#include "platform/ui/dialog_service.h"

#include <exception>
#include <QList>
#include <QString>
#include <utility>

// The module's last line of defence: every error no code handled ends here
// and is explained to the user in Portuguese; nothing is raised again and the
// program goes on.
//
// Qt has no application-wide exception event, so the program's event-loop
// wrapper calls the handler itself. In src/app, a QApplication subclass:
//
//     bool notify(QObject* receiver, QEvent* event) override
//     {
//         try {
//             return QApplication::notify(receiver, event);
//         } catch (const std::exception& e) {
//             zuvera::AppException(e);
//         } catch (...) {
//             zuvera::AppExceptionDesconhecida();
//         }
//         return false;
//     }
//
// Line breaks that the messages' original texts wrote as CR are "\n".
namespace zuvera {

// One message box of the handler.
struct CaixaMensagem {
    ui::DialogType tipo = ui::DialogType::Information;
    QString titulo;
    QString texto;

    bool operator==(const CaixaMensagem&) const = default;
};

// What the handler does for one error: the boxes, in order, and whether the
// main connection is to be opened again (a lost connection).
struct TratamentoErro {
    QList<CaixaMensagem> caixas;
    bool reconectar = false;
};

// The classification alone, with no box shown: by the error's type and, for
// a database error, by its kind. `conexao` is what the second box of a lost
// connection lists: the server and the database, never the user name or the
// password. Never raises.
TratamentoErro ClassificaExcecao(const std::exception& e, const QString& conexao = {});

// Shows the boxes for e and, for a lost connection, opens the global data
// module's main connection again. Never raises.
void AppException(const std::exception& e);
// For an exception that is not a std::exception: the internal-error box.
void AppExceptionDesconhecida();

// Runs a screen's handler as the event loop would: a failure is shown by
// AppException, never lost, and a cancelled operation ends quietly. True when
// the handler ran to its end.
template <class F> bool ExecutaProtegido(F&& acao) {
    try {
        std::forward<F>(acao)();
        return true;
    } catch (const OperacaoAbortada&) {
    } catch (const std::exception& e) {
        AppException(e);
    }
    return false;
}

// Installs the handler: from then on an exception that escapes even the
// event-loop wrapper (before exec(), after it) is shown by AppException
// before the program ends. Runs once; the first PastaIni call runs it.
void InstalaTratadorExcecao();
bool TratadorExcecaoInstalado();
// Makes InstalaTratadorExcecao the path unit's first-use hook of PastaIni.
// main() calls it before anything else.
void RegistraTratadorExcecao();

} // namespace zuvera
