#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"
#include "registries/relacionamento.h"

namespace zuvera::registries {

enum class ControleReceita {
    RecOXB,
    EdDesc,
    RecMUVO,
    DBG,
    DBGrid2,
    RzPageControl1,
    TbRecCor,
    TbRecIntr,
    TbRecDed,
    DbGrid3,
    DbGrid4,
    DbGrid1,
    RzMemo3,
    BtnAutomaticoRetencao,
    BtnAutomaticoReceita,
    RzPageControl2,
    TabReceitaOr,
    TbRetPagamento
};

// The court's retention codes the memo lists (001 to 036), and whether a
// code is one the court takes (those and 900 to 905).
const QList<CodigoTribunal>& RetencoesTribunal();
bool RetencaoTribunal(const QString& codigo);

inline constexpr const char* kTabelaRetencoes = "OXBQJ_RETENCAO_2016.XML";

// The revenue-class registry: the suite's revenue classes (RECTAB) and the
// revenue accounts that receive payment retentions (RECDIS) each get their
// court code, typed or related from the court's tables. Every post is
// written at once.
class TDMReceitaOXB {
public:
    TDMReceitaOXB(dataset::Connection& conexao, TelaRelacionamento<ControleReceita>& tela);

    // Reads the retentions and the revenue classes, and lists the court's
    // current and capital revenues.
    void DataModuleCreate();
    // The listing: 1 loads the exercise's court table and lists the current
    // and capital revenues, 2 the intra-budget ones, any other the deductions.
    void PageControl1(int aba);
    // Reads the revenue classes (0) or the retentions (any other) again.
    void PageControl2(int aba);
    // Lists the revenue classes that match the three filter edits.
    void FILTRANDO();
    void AutomaticoReceita();
    void AutomaticoRetencao();
    void LimparCampo();
    void LimparTodosCampos();

    data::TFDQuery Sqldsrectab;
    dataset::Provider Dsprectab;
    data::TClientDataSet CdsRectab;
    data::TFDQuery sqldsretencao;
    dataset::Provider dspretencao;
    data::TClientDataSet cdsretencao;
    // The court table of a relation, and the court's revenue table listed.
    dataset::ClientDataSet cdsxml;
    dataset::ClientDataSet CdsXmlReceita;

private:
    void cdsretencaoBeforePost(dataset::DataSet& ds);
    // Only SUBTIPO_OXB is written, on the RECDIS row of the FICHA.
    void dspretencaoBeforeUpdateRecord(dataset::DataSet& ds);

    TelaRelacionamento<ControleReceita>& Tela;
};

} // namespace zuvera::registries
