#pragma once

#include "platform/ui/dialog_service.h"

#include <QString>

namespace zuvera::dataset {
class ClientDataSet;
class Connection;
class DataSet;
struct RefusedRow;
} // namespace zuvera::dataset

// The save and delete protocols every registry uses: post, apply the change
// log in one transaction, commit or roll back, and say which.
namespace zuvera::registries {

struct Mensagens {
    QString sucesso;
    QString falha;
    ui::DialogType tipoFalha = ui::DialogType::Error;
};

// Posts a pending edit or insert, then applies the change log in a
// transaction of the connection (its own unless one is open): all or
// nothing, so that a refused row leaves every change logged for the next
// try and nothing half-written. Commits and shows the success message when
// the database took every row (also when nothing was logged); otherwise
// rolls back and shows the failure message with, under it, why each row was
// refused (MotivoRecusa). Returns the number of refused rows (0 = saved).
int Grava(dataset::Connection& conexao, dataset::ClientDataSet& cds, const Mensagens& mensagens);

// Why the database refused a row of `ds`, in Portuguese: the field and the
// value where they can be told (a text longer than its column, a character
// the connection cannot carry), the row's key when another user changed or
// deleted it, the server's own text only after a lead of ours.
QString MotivoRecusa(const dataset::DataSet& ds, const dataset::RefusedRow& recusa);
// The failure message with each refusal's reason under it.
QString MensagemRecusa(const QString& falha, const QStringList& motivos);

// Asks `pergunta` (Yes goes on), deletes the current row and saves as above.
// Returns -1 when the user did not confirm, else the refused rows.
int Exclui(dataset::Connection& conexao, dataset::ClientDataSet& cds, const QString& pergunta,
           const Mensagens& mensagens);

// The row is being inserted or edited with changes not yet posted, or the
// change log holds changes not yet saved.
bool TemAlteracoes(const dataset::DataSet& ds);

// Marks the fields that find a row when an update names it by its key.
void DefineChave(dataset::DataSet& ds, const QString& campos);

// Yes, the default, goes on.
bool Confirma(const QString& pergunta);
// A message box of the given kind with one OK button.
void Informa(const QString& texto, ui::DialogType tipo = ui::DialogType::Information);

} // namespace zuvera::registries
