#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"
#include "registries/relacionamento.h"

namespace zuvera::registries {

enum class ControleCatec {
    DBG,
    PgGeral,
    PgDespesa,
    GridDespesa,
    GridFuncao,
    GridSubFuncao,
    BtnAutomaticoDespesa,
    BtnAutomaticoFuncao,
    BtnAutomaticoSubFuncao
};

// The court's function codes, and its subfunction codes of an exercise (the
// list changed in 2025), each with its description for the memos.
const QList<CodigoTribunal>& FuncoesTribunal();
const QList<CodigoTribunal>& SubFuncoesTribunal(int exercicio);

// The court tables the automatic relations read.
inline constexpr const char* kTabelaDespesas = "OXBQJ_DESPESAS_2018.XML";
inline constexpr const char* kTabelaFuncoes = "OXBQJ_FUNCAO_2016.XML";
inline constexpr const char* kTabelaSubFuncoes = "OXBQJ_SUBFUNCAO_2016.XML";

// The expense-class registry: the suite's expense natures (TABCATEC),
// functions (TABFUNCAO) and subfunctions (TABSUBFUNCAO) each get their court
// code, typed or related from the court's tables. Every post is written at
// once.
class TDMTipoCATEC {
public:
    TDMTipoCATEC(dataset::Connection& conexao, TelaRelacionamento<ControleCatec>& tela);

    // Reopens the natures and lists the court's expense table beside them.
    void Show();
    // Reads the rows of the tab chosen again: 0 natures, 1 functions, 2 subfunctions.
    void PgGeral(int aba);
    void AutomaticoDespesa();
    void AutomaticoFuncao();
    void AutomaticoSubFuncao();
    void LimparCampoAtual();
    void LimparTodosCampos();
    // Writes what is pending in the three tables; false while a row is
    // refused, and the screen stays.
    bool Fechar();

    data::TFDQuery SqlCatec;
    dataset::Provider DspCatec;
    data::TClientDataSet CdsCatec;
    data::TFDQuery sqldsfuncao;
    dataset::Provider Dspfuncao;
    data::TClientDataSet cdsfuncao;
    data::TFDQuery sqldssubfuncao;
    dataset::Provider dspsubfuncao;
    data::TClientDataSet cdssubfuncao;

    // The court's tables: as read for each automatic relation, and the
    // expense table listed beside the natures.
    dataset::ClientDataSet CdsDespesaXML;
    dataset::ClientDataSet CdsFuncaoXML;
    dataset::ClientDataSet CdsSubFuncaoXML;
    dataset::ClientDataSet CdsDespesa;

private:
    void cdsfuncaoBeforePost(dataset::DataSet& ds);
    void cdssubfuncaoBeforePost(dataset::DataSet& ds);
    // The function and subfunction relations: by code only.
    void relacionaPorCodigo(data::TClientDataSet& tabela, const QString& campo, const QString& campoOxb,
                            dataset::ClientDataSet& xml, const QString& arquivo, ControleCatec botao,
                            const QString& sucesso, bool subfuncao);

    TelaRelacionamento<ControleCatec>& Tela;
};

} // namespace zuvera::registries
