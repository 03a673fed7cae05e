/*
 * Writes a client dataset's logged changes to the database and tells the user the outcome. Grava
 * and Exclui differ in how the change gets into the log, by posting the current row or by deleting
 * it; both then end in gravaNaTransacao, which calls aplica and commits or rolls back by the
 * number of refusals. Meanwhile the reconcile handler collects a reason per refused row from
 * MotivoRecusa, and MensagemRecusa sets them under the failure text. Refusals come back as a
 * count, while exceptions travel on to the caller.
 */
#include "registries/gravacao.h"

#include "data/funcoes.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/provider.h"

#include <QStringList>

namespace zuvera::registries {

namespace {

bool editando(const dataset::DataSet& ds) {
    return ds.state() == dataset::DataSetState::Edit || ds.state() == dataset::DataSetState::Insert;
}

QString mostrado(const QVariant& valor) {
    return valor.isValid() && !valor.toString().isEmpty() ? u'"' + valor.toString() + u'"'
                                                          : QStringLiteral("(vazio)");
}

// "CODIGO 12" for the row's key fields; empty when it has none.
QString chaveDe(const dataset::DataSet& ds, const QVariantMap& valores) {
    QStringList partes;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const dataset::Field& f = ds.field(i);
        if (f.providerFlags().testFlag(dataset::ProviderFlag::InKey))
            partes << f.name() + u' ' + valores.value(f.name()).toString();
    }
    return partes.join(QStringLiteral(", "));
}

// Applies inside the open transaction; the caller commits or rolls back.
// Each refused row's reason goes into `motivos`.
int aplica(dataset::ClientDataSet& cds, QStringList& motivos) {
    if (cds.changeCount() == 0)
        return 0;
    // The temporary handler refers to the caller's `motivos`, so it must not stay on the dataset:
    // the previous one is put back on the normal exit and on the exception exit. Until then the
    // previous handler still runs, after ours, for each refused row.
    auto anterior = cds.onReconcileError;
    cds.onReconcileError = [&cds, &motivos, anterior](const dataset::RefusedRow& row) {
        motivos << MotivoRecusa(cds, row);
        if (anterior)
            anterior(row);
    };
    try {
        // No row is refused alone: either every change is written or none,
        // and the change log stays whole for the next try.
        const int erros = cds.applyUpdates(0);
        cds.onReconcileError = anterior;
        return erros;
    } catch (...) {
        cds.onReconcileError = anterior;
        throw;
    }
}

int gravaNaTransacao(dataset::Connection& conexao, dataset::ClientDataSet& cds, const Mensagens& mensagens) {
    // An exception rolls back only a transaction started here. The two normal outcomes end
    // whichever transaction is open, which is how the one Exclui opens gets committed.
    const bool propria = !conexao.inTransaction();
    if (propria)
        conexao.startTransaction();
    int erros = 0;
    QStringList motivos;
    try {
        erros = aplica(cds, motivos);
    } catch (...) {
        if (propria && conexao.inTransaction())
            conexao.rollback();
        throw;
    }
    // The transaction ends before the message appears, so it is not held open while the user
    // reads.
    if (erros == 0) {
        if (conexao.inTransaction())
            conexao.commit();
        Informa(mensagens.sucesso);
    } else {
        if (conexao.inTransaction())
            conexao.rollback();
        Informa(MensagemRecusa(mensagens.falha, motivos), mensagens.tipoFalha);
    }
    return erros;
}

} // namespace

int Grava(dataset::Connection& conexao, dataset::ClientDataSet& cds, const Mensagens& mensagens) {
    // An edited row enters the change log only when posted. This happens before a transaction is
    // started, so a failing post leaves none to undo.
    if (editando(cds))
        cds.post();
    return gravaNaTransacao(conexao, cds, mensagens);
}

// Goes from the most exact explanation to the vaguest, and the first that fits wins: an overlong
// text, the field named by the error, an error not raised by the server, a known server code, and
// last the server's own text.
QString MotivoRecusa(const dataset::DataSet& ds, const dataset::RefusedRow& recusa) {
    // The server does not say which column a text overflowed: the widths do.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const dataset::Field& f = ds.field(i);
        if (f.type() != dataset::FieldType::String || f.size() <= 0)
            continue;
        const QString texto = recusa.values.value(f.name()).toString();
        // A text of 12 characters in a field of 10 is reported, one of exactly 10 is not. The
        // typed text is filled in last, so a "%1" inside it is not taken for a place marker.
        if (texto.size() > f.size())
            return QStringLiteral("O campo %1 aceita até %2 caracteres; o valor informado tem %3: \"%4\".")
                .arg(f.name())
                .arg(f.size())
                .arg(texto.size())
                .arg(texto);
    }
    const dataset::DatabaseError& erro = recusa.error;
    if (!erro.field().isEmpty())
        return erro.text() + QStringLiteral(" Valor: %1.").arg(mostrado(recusa.values.value(erro.field())));
    const QString chave = chaveDe(ds, recusa.values);
    // The leading space belongs to the key text, so the sentences below read well with or without
    // it: "esta chave (CODIGO 12)." or "esta chave."
    const QString registro = chave.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(chave);
    if (!erro.fromServer())
        return erro.text() + registro;
    switch (erro.iscCode()) {
    case 335544665: // unique key
        return QStringLiteral("Já existe um registro com esta chave%1.").arg(registro);
    case 335544466: // foreign key
        return QStringLiteral("O registro%1 depende de outro que não existe, ou outros dependem dele.")
            .arg(registro);
    case 335544347: // not null, check
        return QStringLiteral("Um campo obrigatório do registro%1 está vazio ou tem valor inválido.")
            .arg(registro);
    default:
        break;
    }
    return QStringLiteral("O banco de dados recusou o registro%1: %2").arg(registro, erro.text());
}

QString MensagemRecusa(const QString& falha, const QStringList& motivos) {
    if (motivos.isEmpty())
        return falha;
    return falha + QStringLiteral("\n\n") + motivos.join(u'\n');
}

int Exclui(dataset::Connection& conexao, dataset::ClientDataSet& cds, const QString& pergunta,
           const Mensagens& mensagens) {
    if (!Confirma(pergunta))
        return -1;
    // The transaction comes before the delete, so if it cannot be started the row is still in the
    // dataset.
    const bool propria = !conexao.inTransaction();
    if (propria)
        conexao.startTransaction();
    try {
        cds.deleteRecord();
    } catch (...) {
        if (propria)
            conexao.rollback();
        throw;
    }
    return gravaNaTransacao(conexao, cds, mensagens);
}

bool TemAlteracoes(const dataset::DataSet& ds) {
    return ds.active() && (editando(ds) || ds.changeCount() > 0);
}

void DefineChave(dataset::DataSet& ds, const QString& campos) {
    // Names are separated by semicolons and trimmed, so "A; B" marks two fields. The flags are
    // added to those the field already has, and InKey is also what chaveDe looks for when a
    // message names the row.
    for (const QString& nome : campos.split(u';', Qt::SkipEmptyParts)) {
        dataset::Field& f = ds.fieldByName(nome.trimmed());
        f.setProviderFlags(f.providerFlags() | dataset::ProviderFlag::InKey | dataset::ProviderFlag::InWhere);
    }
}

bool Confirma(const QString& pergunta) {
    return Pergunta(pergunta, ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                    ui::DialogButton::Yes) == ui::ModalResult::Yes;
}

void Informa(const QString& texto, ui::DialogType tipo) {
    MostraMensagem(texto, tipo, ui::DialogButton::OK);
}

} // namespace zuvera::registries
