/*
 * Two grid registries that edit existing rows, entities and funds, over the same route: a query
 * feeds a provider, the provider a client dataset, and the user's changes wait in the dataset
 * until a save applies them in one transaction. The entity save has more around it: it takes a
 * lock on a second connection, switches a protecting trigger off, applies, ends the transaction,
 * and undoes both steps in reverse. Reasons for refused rows are gathered in m_recusas during the
 * save and shown once it is over.
 */
#include "registries/entidade.h"

#include "platform/error/user_error.h"
#include "registries/gravacao.h"

#include <utility>

namespace zuvera::registries {

namespace {

// Covers just the row being typed. Rows already posted wait in the change log, so discarding them
// takes cancelUpdates too.
bool editando(const dataset::DataSet& ds) {
    return ds.state() == dataset::DataSetState::Edit || ds.state() == dataset::DataSetState::Insert;
}

void ligaGatilho(dataset::Connection& conexao, bool ativo) {
    conexao.execute(QStringLiteral("ALTER TRIGGER %1 %2")
                        .arg(QLatin1String(kGatilhoEntidade),
                             ativo ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
}

// Applies in the connection's transaction, all or nothing; refused rows are
// explained by the database's text. Returns the refused rows.
int aplicaTudoOuNada(dataset::Connection& conexao, dataset::ClientDataSet& cds) {
    if (!conexao.inTransaction())
        conexao.startTransaction();
    try {
        // The 0 is the number of refusals tolerated. A refused row comes back as a count with the
        // transaction still open, and the caller must commit or roll back; an exception is rolled
        // back here.
        return cds.changeCount() > 0 ? cds.applyUpdates(0) : 0;
    } catch (...) {
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

} // namespace

void TClientDataSetGrade::doOnNewRecord() {
    data::TClientDataSet::doOnNewRecord();
    if (afterInsert)
        afterInsert(*this);
}

bool GatilhoEntidadeAtivo(dataset::Connection& conexao) {
    data::TFDQuery q(conexao);
    // A null flag becomes 0 and so counts as active.
    q.setSql(QStringLiteral("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) AS INATIVO FROM RDB$TRIGGERS "
                            "WHERE RDB$TRIGGER_NAME = :NOME"));
    q.paramByName(u"NOME").setText(QLatin1String(kGatilhoEntidade));
    q.open();
    return !q.isEmpty() && q.fieldByName(u"INATIVO").asInteger() == 0;
}

namespace {

// GatilhoEntidadeAtivo answers false both for a trigger that is off and for one that does not
// exist; this tells them apart, so that Show does not alter a missing trigger.
bool existeGatilhoEntidade(dataset::Connection& conexao) {
    data::TFDQuery q(conexao);
    q.setSql(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NOME"));
    q.paramByName(u"NOME").setText(QLatin1String(kGatilhoEntidade));
    q.open();
    return !q.isEmpty();
}

dataset::ConnectionParams parametrosDe(dataset::Connection& conexao) {
    conexao.open(); // its hook may still set the database's path
    return conexao.params();
}

} // namespace

// --- the switch and its lock

TravaGatilhoEntidade::TravaGatilhoEntidade(dataset::Connection& conexao)
    : m_trava(parametrosDe(conexao)) {
    try {
        m_trava.startTransaction();
        data::TFDQuery q(m_trava);
        q.setSql(QStringLiteral("INSERT INTO TRAVA_GATILHO (GATILHO) VALUES (:GATILHO)"));
        q.paramByName(u"GATILHO").setText(QLatin1String(kGatilhoEntidade));
        // Waits here while another user's uncommitted row holds the lock; no commit follows, or
        // the row would outlive the save.
        q.execSql();
    } catch (const std::exception& e) {
        // Thrown from a constructor, so ~TravaGatilhoEntidade does not run; the connection member
        // is destroyed on its own. The trigger has not been touched yet.
        throw UserError(QStringLiteral("Não foi possível reservar a gravação das entidades.\n%1")
                            .arg(QString::fromUtf8(e.what())));
    }
}

TravaGatilhoEntidade::~TravaGatilhoEntidade() {
    try {
        // The row is never committed: rolling back releases the lock.
        if (m_trava.inTransaction())
            m_trava.rollback();
    } catch (...) {
        // Closing the attachment releases it too.
    }
}

GatilhoEntidadeDesligado::GatilhoEntidadeDesligado(dataset::Connection& conexao)
    : m_conexao(conexao)
    , m_trava(conexao) {
    // The lock is a member and is taken before this body starts. If the switch fails, the members
    // are still destroyed and the lock goes with them.
    ligaGatilho(conexao, false);
}

GatilhoEntidadeDesligado::~GatilhoEntidadeDesligado() {
    try {
        ligaGatilho(m_conexao, true);
    } catch (...) {
        // The next showing of the registry switches it on.
    }
}

// --- TDMEntidade

TDMEntidade::TDMEntidade(dataset::Connection& conexao, Tela<ControleEntidade>& tela)
    : QrEntidade(conexao)
    , DspEntidade(QrEntidade)
    , m_conexao(conexao)
    , m_tela(tela) {
    QrEntidade.setSql(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY NOME ASCENDING"));
    CdsEntidade.setProvider(&DspEntidade);
    // Explained once the save is over (see Gravar).
    CdsEntidade.onReconcileError = [this](const dataset::RefusedRow& row) {
        m_recusas << MotivoRecusa(CdsEntidade, row);
    };
    CdsEntidade.afterInsert = [this](dataset::DataSet& ds) { CdsEntidadeAfterInsert(ds); };
}

void TDMEntidade::CdsEntidadeAfterInsert(dataset::DataSet& ds) {
    ds.cancel();
}

void TDMEntidade::releRegistros() {
    CdsEntidade.close();
    CdsEntidade.open();
}

void TDMEntidade::Show() {
    releRegistros();
    // A save cut short (the program killed in between) may have left the
    // protection off for every user. Off while another user saves is as it
    // should be: the lock waits for that save, which switches it on.
    if (!m_conexao.inTransaction() && !GatilhoEntidadeAtivo(m_conexao) && existeGatilhoEntidade(m_conexao)) {
        const TravaGatilhoEntidade trava(m_conexao);
        // Asked again because the wait for the lock may have lasted until another save switched it
        // on.
        if (!GatilhoEntidadeAtivo(m_conexao))
            ligaGatilho(m_conexao, true);
    }
}

void TDMEntidade::Editar() {
    m_tela.renomeia(ControleEntidade::Fechar, QStringLiteral("Cancela&r"));
    // This button's state is the mark of editing mode: Fechar reads it to choose between leaving
    // and returning to browsing.
    m_tela.habilita(ControleEntidade::Alterar, false);
    m_tela.habilita(ControleEntidade::Confirmar, true);
    if (!CdsEntidade.isEmpty())
        CdsEntidade.edit();
    m_tela.foca(ControleEntidade::DbGrid1);
    m_tela.modoGrid(ControleEntidade::DbGrid1, true);
}

void TDMEntidade::Gravar() {
    // A row still being typed is not in the change log yet, and applying would miss it.
    if (editando(CdsEntidade))
        CdsEntidade.post();
    int erros = 0;
    m_recusas.clear();
    {
        // The braces set how long the trigger stays off: the transaction ends inside them, then
        // the destructor switches it on and frees the lock.
        const GatilhoEntidadeDesligado desligado(m_conexao);
        erros = aplicaTudoOuNada(m_conexao, CdsEntidade);
        if (erros == 0)
            m_conexao.commit();
        else
            m_conexao.rollback();
    }
    // Only now, with the protection on again and the lock released: a box
    // the user leaves open holds up nobody's save.
    const QStringList motivos = std::exchange(m_recusas, {});
    if (erros == 0) {
        // The close button reads "Cancela&r" now: the rows are read again
        // and the screen browses, the form staying open.
        m_tela.clica(ControleEntidade::Fechar);
        Informa(QStringLiteral("Alteração efetuada com Sucesso!"));
    } else {
        Informa(MensagemRecusa(QStringLiteral("Erro ao Alterar a Entidade!"), motivos),
                ui::DialogType::Error);
    }
}

bool TDMEntidade::Fechar() {
    // The open row is dropped first, then the posted ones, so that the reload finds nothing
    // pending.
    if (editando(CdsEntidade))
        CdsEntidade.cancel();
    if (CdsEntidade.changeCount() > 0)
        CdsEntidade.cancelUpdates();
    releRegistros();
    // Alterar is enabled while browsing, so the form may close. While editing, the first press
    // ends the edit and a second one closes.
    if (m_tela.habilitado(ControleEntidade::Alterar))
        return true;
    if (m_conexao.inTransaction())
        m_conexao.rollback();
    m_tela.renomeia(ControleEntidade::Fechar, QStringLiteral("Fecha&r"));
    m_tela.habilita(ControleEntidade::Alterar, true);
    m_tela.habilita(ControleEntidade::Confirmar, false);
    m_tela.modoGrid(ControleEntidade::DbGrid1, false);
    return false;
}

// --- TDMFundos

TDMFundos::TDMFundos(dataset::Connection& conexao, Tela<ControleFundo>& tela)
    : QrFundos(conexao)
    , DspFundos(QrFundos)
    , m_conexao(conexao)
    , m_tela(tela) {
    QrFundos.setSql(QStringLiteral("SELECT * FROM CADFUNDO ORDER BY NOMEFUNDO ASCENDING"));
    CdsFundos.setProvider(&DspFundos);
    CdsFundos.onReconcileError = [this](const dataset::RefusedRow& row) {
        m_recusas << MotivoRecusa(CdsFundos, row);
    };
    CdsFundos.afterInsert = [this](dataset::DataSet& ds) { CdsFundosAfterInsert(ds); };
}

void TDMFundos::CdsFundosAfterInsert(dataset::DataSet& ds) {
    ds.cancel();
}

void TDMFundos::releRegistros() {
    CdsFundos.close();
    CdsFundos.open();
}

void TDMFundos::Show() {
    releRegistros();
}

void TDMFundos::Alterar() {
    if (CdsFundos.isEmpty()) {
        Informa(QStringLiteral("Não existem registros para alterar!!!"));
        return;
    }
    m_tela.habilita(ControleFundo::Alterar, false);
    m_tela.habilita(ControleFundo::Confirmar, true);
    m_tela.habilita(ControleFundo::Cancelar, true);
    if (!CdsFundos.isEmpty())
        CdsFundos.edit();
    m_tela.foca(ControleFundo::DbGrid1);
    m_tela.modoGrid(ControleFundo::DbGrid1, true);
}

void TDMFundos::Cancelar() {
    if (editando(CdsFundos))
        CdsFundos.cancel();
    if (CdsFundos.changeCount() > 0)
        CdsFundos.cancelUpdates();
    releRegistros();
    m_tela.habilita(ControleFundo::Alterar, true);
    m_tela.habilita(ControleFundo::Confirmar, false);
    m_tela.habilita(ControleFundo::Cancelar, false);
    m_tela.modoGrid(ControleFundo::DbGrid1, false);
}

void TDMFundos::Confirmar() {
    if (editando(CdsFundos))
        CdsFundos.post();
    m_recusas.clear();
    // The funds are saved without the lock and the switch, which concern the entities' table.
    const int erros = aplicaTudoOuNada(m_conexao, CdsFundos);
    if (erros == 0) {
        m_conexao.commit();
        m_tela.clica(ControleFundo::Fechar);
        Informa(QStringLiteral("Alteração efetuada com Sucesso!"));
    } else {
        // The buttons are left as they are, so the screen stays in editing after a refusal.
        m_conexao.rollback();
        Informa(MensagemRecusa(QStringLiteral("Erro ao Alterar a Entidade!"), std::exchange(m_recusas, {})),
                ui::DialogType::Error);
    }
}

bool TDMFundos::Fechar() {
    if (!TemAlteracoes(CdsFundos))
        return true;
    // Yes discards and closes; no tries to save instead.
    if (Confirma(QStringLiteral("Existem alterações não salvas, deseja cancelar?"))) {
        if (editando(CdsFundos))
            CdsFundos.cancel();
        CdsFundos.cancelUpdates();
        return true;
    }
    Confirmar();
    // Confirmar returns nothing, so the outcome is read from the dataset: changes still pending
    // after a refused save keep the form open.
    return !TemAlteracoes(CdsFundos);
}

} // namespace zuvera::registries
