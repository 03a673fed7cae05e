#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"
#include "registries/tela.h"

#include <functional>
#include <QStringList>

namespace zuvera::registries {

enum class ControleEntidade { Alterar, DbGrid1, Confirmar, Fechar };
enum class ControleFundo { Alterar, DbGrid1, Confirmar, Cancelar, Fechar };

// The suite's trigger that refuses every update of the entities while it is
// active; the entity registry switches it off only around its own save.
inline constexpr auto kGatilhoEntidade = "TU_TABEMPRESA_BLOQUEIO_ENTIDADE";

// A client dataset of a grid registry that edits rows but never adds one:
// `afterInsert` runs once a new row has started and got its defaults.
class TClientDataSetGrade : public data::TClientDataSet {
public:
    std::function<void(dataset::DataSet&)> afterInsert;

protected:
    void doOnNewRecord() override;
};

// Whether the trigger is active (false when the database has none).
bool GatilhoEntidadeAtivo(dataset::Connection& conexao);

// The lock of the trigger's switch. The trigger acts on the database as a
// whole, so the entity saves of different users take turns: each holds this
// lock from switching the trigger off until it is on again, and no save
// switches it on while another one still needs it off. The lock is an
// uncommitted row of TRAVA_GATILHO on an attachment of its own: taking it
// waits while another user holds it, and a program that dies holding it
// loses it with its attachment. Released when destroyed.
class TravaGatilhoEntidade {
public:
    explicit TravaGatilhoEntidade(dataset::Connection& conexao);
    ~TravaGatilhoEntidade();
    TravaGatilhoEntidade(const TravaGatilhoEntidade&) = delete;
    TravaGatilhoEntidade& operator=(const TravaGatilhoEntidade&) = delete;

private:
    dataset::Connection m_trava;
};

// The trigger switched off for one save, under the lock, and on again on
// every way out of the save. Each switch is its own committed statement on
// `conexao`, outside the save's transaction.
class GatilhoEntidadeDesligado {
public:
    explicit GatilhoEntidadeDesligado(dataset::Connection& conexao);
    ~GatilhoEntidadeDesligado();
    GatilhoEntidadeDesligado(const GatilhoEntidadeDesligado&) = delete;
    GatilhoEntidadeDesligado& operator=(const GatilhoEntidadeDesligado&) = delete;

private:
    dataset::Connection& m_conexao;
    TravaGatilhoEntidade m_trava;
};

// The entities' court codes and responsible persons, edited in place in a
// grid. An update finds its row by the old values of every column read.
class TDMEntidade {
public:
    TDMEntidade(dataset::Connection& conexao, Tela<ControleEntidade>& tela);

    // Reads the rows again; switches the trigger on if it was left off.
    void Show();
    void Editar();
    void Gravar();
    // The close button: true when the form may close (browsing); while
    // editing it drops the changes and returns to browsing.
    bool Fechar();
    // Cancels every insert at once: the registry never adds entities (an
    // insert may start by moving past the last row of the grid).
    void CdsEntidadeAfterInsert(dataset::DataSet& ds);

    data::TFDQuery QrEntidade;
    dataset::Provider DspEntidade;
    TClientDataSetGrade CdsEntidade;

private:
    void releRegistros();

    dataset::Connection& m_conexao;
    Tela<ControleEntidade>& m_tela;
    QStringList m_recusas; // why each row a save had refused was refused
};

// The funds' court codes, the same way.
class TDMFundos {
public:
    TDMFundos(dataset::Connection& conexao, Tela<ControleFundo>& tela);

    void Show();
    void Alterar();
    void Cancelar();
    void Confirmar();
    // Asks about unsaved changes; false keeps the form open.
    bool Fechar();
    // The funds come from the suite: the registry adds none either.
    void CdsFundosAfterInsert(dataset::DataSet& ds);

    data::TFDQuery QrFundos;
    dataset::Provider DspFundos;
    TClientDataSetGrade CdsFundos;

private:
    void releRegistros();

    dataset::Connection& m_conexao;
    Tela<ControleFundo>& m_tela;
    QStringList m_recusas; // why each row a save had refused was refused
};

} // namespace zuvera::registries
