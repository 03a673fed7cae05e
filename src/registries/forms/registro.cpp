/*
 * Ties a name to a form class for each of the registry screens, one macro line apiece, and holds
 * no other code.
 */
#include "forms/form_registry.h"
#include "registries/forms/frm_ajustes_sistema.h"
#include "registries/forms/frm_cad_obra.h"
#include "registries/forms/frm_converte_xls_xml.h"
#include "registries/forms/frm_entidade.h"
#include "registries/forms/frm_fonte.h"
#include "registries/forms/frm_gerar_relatorio.h"
#include "registries/forms/frm_licitacao_envio_mes.h"
#include "registries/forms/frm_obras_contratos.h"
#include "registries/forms/frm_receita_oxb.h"
#include "registries/forms/frm_tipo_catec.h"

// The registries the main window opens by name.
namespace zuvera::registries {
// The name is the class without its leading T, but the letter case may differ: FrmFonte goes with
// Tfrmfonte and FrmReceitaOxb with Tfrmreceitaoxb, so the name cannot be worked out from the class
// alone. A new form needs its header among the includes and a line here.
ZUVERA_REGISTRA_FORM(FrmCadObra, TFrmCadObra)
ZUVERA_REGISTRA_FORM(FrmFonte, Tfrmfonte)
ZUVERA_REGISTRA_FORM(FrmEntidade, TFrmEntidade)
ZUVERA_REGISTRA_FORM(FrmFundos, TFrmFundos)
ZUVERA_REGISTRA_FORM(FrmContratoObra, TFrmContratoObra)
ZUVERA_REGISTRA_FORM(FrmAcompObra, TFrmAcompObra)
ZUVERA_REGISTRA_FORM(FrmAditObra, TFrmAditObra)
ZUVERA_REGISTRA_FORM(frmCaminhoNotas, TfrmCaminhoNotas)
ZUVERA_REGISTRA_FORM(frmNumLiqRestos, TfrmNumLiqRestos)
ZUVERA_REGISTRA_FORM(frmNumCodLocal, TfrmNumCodLocal)
ZUVERA_REGISTRA_FORM(frmNumEmpRestos, TfrmNumEmpRestos)
ZUVERA_REGISTRA_FORM(frmGerarRelatorio, TfrmGerarRelatorio)
ZUVERA_REGISTRA_FORM(FrmLicitacaoEnvioMes, TFrmLicitacaoEnvioMes)
ZUVERA_REGISTRA_FORM(FrmConverteXLSaXML, TFrmConverteXLSaXML)
ZUVERA_REGISTRA_FORM(FrmTipoCatec, TFrmTipoCatec)
ZUVERA_REGISTRA_FORM(FrmReceitaOxb, Tfrmreceitaoxb)
} // namespace zuvera::registries
