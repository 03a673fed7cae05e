#include "registries/gravacao.h"

#include "data/erros_banco.h"
#include "data/funcoes.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"

namespace zuvera::registries {

namespace {

bool editando(const dataset::DataSet& ds) {
    return ds.state() == dataset::DataSetState::Edit || ds.state() == dataset::DataSetState::Insert;
}

// Applies inside the open transaction; the caller commits or rolls back.
int aplica(dataset::ClientDataSet& cds, bool traduz) {
    if (cds.changeCount() == 0)
        return 0;
    auto anterior = cds.onReconcileError;
    if (traduz)
        cds.onReconcileError = [](const dataset::RefusedRow& row) { TraduzErroBanco(row.error.text()); };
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

int gravaNaTransacao(dataset::Connection& conexao, dataset::ClientDataSet& cds, const Mensagens& mensagens,
                     bool traduz) {
    const bool propria = !conexao.inTransaction();
    if (propria)
        conexao.startTransaction();
    int erros = 0;
    try {
        erros = aplica(cds, traduz);
    } catch (...) {
        if (propria && conexao.inTransaction())
            conexao.rollback();
        throw;
    }
    if (erros == 0) {
        if (conexao.inTransaction())
            conexao.commit();
        Informa(mensagens.sucesso);
    } else {
        if (conexao.inTransaction())
            conexao.rollback();
        Informa(mensagens.falha, mensagens.tipoFalha);
    }
    return erros;
}

} // namespace

int Grava(dataset::Connection& conexao, dataset::ClientDataSet& cds, const Mensagens& mensagens,
          bool traduz) {
    if (editando(cds))
        cds.post();
    return gravaNaTransacao(conexao, cds, mensagens, traduz);
}

int Exclui(dataset::Connection& conexao, dataset::ClientDataSet& cds, const QString& pergunta,
           const Mensagens& mensagens) {
    if (!Confirma(pergunta))
        return -1;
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
    return gravaNaTransacao(conexao, cds, mensagens, false);
}

bool TemAlteracoes(const dataset::DataSet& ds) {
    return ds.active() && (editando(ds) || ds.changeCount() > 0);
}

void DefineChave(dataset::DataSet& ds, const QString& campos) {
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
