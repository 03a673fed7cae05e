#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"
#include "registries/gravacao.h"
#include "registries/tela.h"

#include <utility>
#include <vector>

namespace zuvera::registries {

// The roles every edit-panel registry has, whatever its enumeration calls them.
template <typename Controle> struct PapeisPainel {
    Controle focoIncluir; // the number edit that a new or changed row starts in
};

// What tells one edit-panel registry from another: its table, its messages
// and its required edits, checked in order. A missing required value is a
// warning, a refused save or delete an error.
template <typename Controle> struct DescricaoPainel {
    QString tabela;
    QString gravado, erroGravar;
    QString perguntaExcluir, excluido, erroExcluir, vazioExcluir;
    Controle focoIncluir;
    std::vector<std::pair<Controle, QString>> obrigatorios;
    ui::DialogType tipoObrigatorio = ui::DialogType::Warning;
    ui::DialogType tipoFalha = ui::DialogType::Error;
};

// A registry of one table edited in a panel of edits: the works contracts,
// follow-ups and amendments. Rows carry CODIGO 0 until the database gives
// their code; the rows are read again after every save so that it shows.
template <typename Controle> class TDMPainel {
public:
    TDMPainel(dataset::Connection& conexao, Tela<Controle>& tela, DescricaoPainel<Controle> descricao)
        : Qr(conexao)
        , Dsp(Qr)
        , m_conexao(conexao)
        , m_tela(tela)
        , m_descricao(std::move(descricao)) {
        Qr.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY CODIGO DESC").arg(m_descricao.tabela));
        Dsp.setUpdateMode(dataset::UpdateMode::WhereChanged);
        Dsp.setUpdateTable(m_descricao.tabela);
        Cds.setProvider(&Dsp);
        Cds.afterOpen = [](dataset::DataSet& ds) { DefineChave(ds, QStringLiteral("CODIGO")); };
        Cds.onNewRecord = [this](dataset::DataSet& ds) {
            ds.fieldByName(u"CODIGO").setValue(0);
            novoRegistro(ds);
        };
    }
    virtual ~TDMPainel() = default;

    void Abre() {
        if (!Cds.active())
            Cds.open();
    }
    void Incluir() {
        Cds.append();
        m_tela.foca(m_descricao.focoIncluir);
    }
    // False, with its message, when there is nothing to change.
    bool Alterar() {
        if (Cds.isEmpty()) {
            Informa(QStringLiteral("Não existem registros para alterar!!!"));
            return false;
        }
        Cds.edit();
        m_tela.foca(m_descricao.focoIncluir);
        return true;
    }
    void Confirmar() {
        erros = 0;
        for (const auto& [edit, mensagem] : m_descricao.obrigatorios) {
            if (m_tela.texto(edit).isEmpty()) {
                Informa(mensagem, m_descricao.tipoObrigatorio);
                m_tela.foca(edit);
                return;
            }
        }
        if (!verificaMais())
            return;
        // What an edit still holds is written now: a text its field refuses
        // stops the save here, the screen still editing.
        if (editando())
            Cds.post();
        m_tela.modoNavegacao();
        erros = Grava(m_conexao, Cds, {m_descricao.gravado, m_descricao.erroGravar, m_descricao.tipoFalha});
        if (erros == 0)
            releRegistros();
        else
            voltaAEditar();
    }
    void Cancelar() {
        if (editando())
            Cds.cancel();
        // Changes a refused save left logged wait for the next save.
        if (Cds.changeCount() == 0)
            releRegistros();
        if (m_conexao.inTransaction())
            m_conexao.rollback();
    }
    void Excluir() {
        erros = 0;
        if (Cds.isEmpty()) {
            Informa(m_descricao.vazioExcluir);
            return;
        }
        erros = Exclui(m_conexao, Cds, m_descricao.perguntaExcluir,
                       {m_descricao.excluido, m_descricao.erroExcluir, m_descricao.tipoFalha});
        if (erros > 0) {
            // The row is still in the database: show it again.
            Cds.cancelUpdates();
            releRegistros();
        }
    }
    // Asked when the form closes, whenever a change is not saved; false
    // keeps the form open (a save that did not go through).
    bool ValidarSair() {
        if (!TemAlteracoes(Cds))
            return true;
        if (Confirma(QStringLiteral("Existem alterações não salvas, deseja salvar?"))) {
            Confirmar();
            return !TemAlteracoes(Cds);
        }
        if (editando())
            Cds.cancel();
        Cds.cancelUpdates();
        if (m_conexao.inTransaction())
            m_conexao.rollback();
        return true;
    }
    // A number chosen in a locator, written into the row being edited.
    void DefineCampo(const QString& campo, int valor) {
        if (editando())
            Cds.fieldByName(campo).setValue(valor);
    }

    data::TFDQuery Qr;
    dataset::Provider Dsp;
    data::TClientDataSet Cds;
    int erros = 0;

protected:
    virtual void novoRegistro(dataset::DataSet&) {}
    // Checks after the required edits; false stops the save (it told why).
    virtual bool verificaMais() { return true; }

    bool editando() const {
        return Cds.state() == dataset::DataSetState::Edit || Cds.state() == dataset::DataSetState::Insert;
    }
    // True when the text is empty or is the CODIGO of a row of the table.
    bool existe(const QString& texto, const QString& tabela) {
        if (texto.isEmpty())
            return true;
        bool numero = false;
        const int codigo = texto.toInt(&numero);
        if (!numero)
            return false;
        data::TFDQuery q(m_conexao);
        q.setSql(QStringLiteral("SELECT CODIGO FROM %1 WHERE CODIGO = :CODIGO").arg(tabela));
        q.paramByName(u"CODIGO").setInteger(codigo);
        q.open();
        return !q.isEmpty();
    }
    void releRegistros() {
        Cds.close();
        Cds.open();
    }
    // A refused save leaves the row being edited with what was typed, so
    // that the user can mend it and confirm again.
    void voltaAEditar() {
        m_tela.modoEdicao();
        if (!Cds.isEmpty())
            Cds.edit();
        m_tela.foca(m_descricao.focoIncluir);
    }

    dataset::Connection& m_conexao;
    Tela<Controle>& m_tela;
    DescricaoPainel<Controle> m_descricao;
};

} // namespace zuvera::registries
