/*
 * Runs the register of works: browsing, adding, changing, deleting and leaving the screen. Edits
 * gather in CdsObra and reach OXBQJ_OBRA through DspObra when Confirmar calls Grava or Excluir
 * calls Exclui. The screen is reached through m_tela, which supplies the typed text and takes
 * focus and mode changes. The member erros holds the outcome of the last save or deletion, and
 * rows are read again after a successful save.
 */
#include "registries/cad_obra.h"

#include "platform/dataset/database_error.h"
#include "registries/gravacao.h"

namespace zuvera::registries {

TDMCadObra::TDMCadObra(dataset::Connection& conexao, Tela<ControleObra>& tela)
    : QrObra(conexao)
    , DspObra(QrObra)
    , m_conexao(conexao)
    , m_tela(tela) {
    QrObra.setSql(QStringLiteral("SELECT * FROM OXBQJ_OBRA ORDER BY CODIGO DESC"));
    DspObra.setUpdateMode(dataset::UpdateMode::WhereChanged);
    DspObra.setUpdateTable(QStringLiteral("OXBQJ_OBRA"));
    CdsObra.setProvider(&DspObra);
    CdsObra.afterOpen = [](dataset::DataSet& ds) { DefineChave(ds, QStringLiteral("CODIGO")); };
    // A new row carries code 0 until it is saved; the fresh reading in Confirmar then brings in
    // the code given by the database.
    CdsObra.onNewRecord = [](dataset::DataSet& ds) { ds.fieldByName(u"CODIGO").setValue(0); };
}

void TDMCadObra::Abre() {
    if (!CdsObra.active())
        CdsObra.open();
}

// Unlike Abre, which leaves an open dataset alone, this closes it first so that the query runs
// again.
void TDMCadObra::releRegistros() {
    CdsObra.close();
    CdsObra.open();
}

void TDMCadObra::Incluir() {
    CdsObra.append();
    m_tela.foca(ControleObra::DbEdit4);
}

void TDMCadObra::Alterar() {
    if (CdsObra.isEmpty()) {
        Informa(QStringLiteral("Não existem registros para alterar!!!"));
        return;
    }
    CdsObra.edit();
    m_tela.foca(ControleObra::DbEdit4);
}

// Saves in fixed steps: required fields, post, Grava, then either a fresh reading or a return to
// editing. Leaving at an empty field keeps erros at 0, so 0 alone does not show that something was
// saved.
void TDMCadObra::Confirmar() {
    erros = 0;
    static const struct {
        ControleObra edit;
        const char* mensagem;
    } obrigatorios[] = {
        {ControleObra::DbEdit4, "Campo Entidade Obrigatório!!!"},
        {ControleObra::DbEdit2, "Campo Objetivo da Obra Obrigatório!!!"},
        {ControleObra::DbEdit3, "Campo Localização da Obra Obrigatório!!!"},
        {ControleObra::DbEdit5, "Campo Código da Cidade Obrigatório!!!"},
        {ControleObra::DbEdit15, "Campo Mês Obrigatório!!!"},
        {ControleObra::DbEdit16, "Campo Ano Obrigatório!!!"},
    };
    // Stops at the first empty field in the order of the table, so the user sees one warning at a
    // time with the focus on the field concerned.
    for (const auto& campo : obrigatorios) {
        if (m_tela.texto(campo.edit).isEmpty()) {
            Informa(QString::fromUtf8(campo.mensagem), ui::DialogType::Warning);
            m_tela.foca(campo.edit);
            return;
        }
    }
    // What an edit still holds is written now: a text its field refuses
    // stops the save here, the screen still editing.
    if (CdsObra.state() == dataset::DataSetState::Edit || CdsObra.state() == dataset::DataSetState::Insert)
        CdsObra.post();
    m_tela.modoNavegacao();
    erros =
        Grava(m_conexao, CdsObra,
              {QStringLiteral("Obra Gravada com Sucesso!!!"), QStringLiteral("Erro ao Gravar esta Obra!!!")});
    // The new work's code is the database's: read the rows again to show it.
    if (erros == 0) {
        releRegistros();
        return;
    }
    // Refused: the row stays being edited with what was typed.
    m_tela.modoEdicao();
    CdsObra.edit();
    m_tela.foca(ControleObra::DbEdit4);
}

// Drops the row being edited first, because changeCount must then reflect just the changes logged
// earlier.
void TDMCadObra::Cancelar() {
    if (CdsObra.state() == dataset::DataSetState::Edit || CdsObra.state() == dataset::DataSetState::Insert)
        CdsObra.cancel();
    // Changes a refused save left logged wait for the next save; reading the
    // rows again would drop them.
    if (CdsObra.changeCount() == 0)
        releRegistros();
    if (m_conexao.inTransaction())
        m_conexao.rollback();
}

void TDMCadObra::Excluir() {
    erros = 0;
    if (CdsObra.isEmpty()) {
        Informa(QStringLiteral("Não existem Obras para excluir!!!"));
        return;
    }
    erros = Exclui(
        m_conexao, CdsObra, QStringLiteral("Deseja realmente Excluir esta Obra?"),
        {QStringLiteral("Obra Excluído com Sucesso!!!"),
         QStringLiteral("Erro ao Excluir a Obra! Verifique se existem Contratos vinculados a esta Obra!")});
    // The deletion is still logged in the dataset, so the log is cleared before the rows are read
    // again.
    if (erros > 0) {
        // The work is still in the database: show it again.
        CdsObra.cancelUpdates();
        releRegistros();
    }
}

// An empty entity passes here, since Confirmar is what demands it. Text that is not a number skips
// the query and is treated like an unknown code: both press the locempresa control.
void TDMCadObra::ValidaEntidade() {
    const QString texto = m_tela.texto(ControleObra::DbEdit4);
    if (texto.isEmpty())
        return;
    bool numero = false;
    const int empresa = texto.toInt(&numero);
    bool existe = false;
    if (numero) {
        data::TFDQuery q(m_conexao);
        q.setSql(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        q.paramByName(u"EMPRESA").setInteger(empresa);
        q.open();
        existe = !q.isEmpty();
    }
    if (!existe)
        m_tela.clica(ControleObra::locempresa);
}

// Has no effect unless a row is being edited or inserted.
void TDMCadObra::DefineEntidade(int empresa) {
    if (CdsObra.state() == dataset::DataSetState::Edit || CdsObra.state() == dataset::DataSetState::Insert)
        CdsObra.fieldByName(u"EMPRESA").setValue(empresa);
}

// Returns whether the screen may be left.
bool TDMCadObra::ValidarSair() {
    if (!TemAlteracoes(CdsObra))
        return true;
    if (Confirma(QStringLiteral("Existem alterações não salvas, deseja salvar?"))) {
        Confirmar();
        // Confirmar returns no result, so changes still pending are the sign that a required field
        // was empty or the save was refused, and the screen stays open.
        return !TemAlteracoes(CdsObra);
    }
    // Discarding takes three steps: the row being edited, the changes already logged, and any
    // transaction still open.
    if (CdsObra.state() == dataset::DataSetState::Edit || CdsObra.state() == dataset::DataSetState::Insert)
        CdsObra.cancel();
    CdsObra.cancelUpdates();
    if (m_conexao.inTransaction())
        m_conexao.rollback();
    return true;
}

} // namespace zuvera::registries
