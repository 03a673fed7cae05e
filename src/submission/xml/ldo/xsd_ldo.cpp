#include "submission/xml/ldo/xsd_ldo.h"

#include "submission/xml/remessa.h"

namespace zuvera::xml::xsd_ldo {

namespace {

using xmlbind::child;
using xmlbind::list;
using xmlbind::value;
using xmlbind::ValueType;

// Annex 01.
constexpr xmlbind::ElementSpec kIndicador01TipoElementos[] = {
    value(u"nomeIndicador", ValueType::Text),
    value(u"valorEstimadoIndicador", ValueType::Text),
};
constexpr xmlbind::TypeSpec kIndicador01Tipo =
    xmlbind::nodeType(u"Indicador01Tipo", kIndicador01TipoElementos);
constexpr xmlbind::TypeSpec kIndicadores01Tipo =
    xmlbind::collectionType(u"Indicadores01Tipo", u"indicador01", kIndicador01Tipo);

constexpr xmlbind::ElementSpec kIndicadoresPrograma01TipoElementos[] = {
    child(u"indicadores01", kIndicadores01Tipo),
    value(u"justificativaAusenciaIndicador", ValueType::Text),
};
constexpr xmlbind::TypeSpec kIndicadoresPrograma01Tipo =
    xmlbind::nodeType(u"IndicadoresPrograma01Tipo", kIndicadoresPrograma01TipoElementos);

constexpr xmlbind::ElementSpec kAcao01TipoElementos[] = {
    value(u"codigoAcao", ValueType::Text),
    value(u"nomeAcao", ValueType::Text),
    value(u"valorMeta", ValueType::Text),
};
constexpr xmlbind::TypeSpec kAcao01Tipo = xmlbind::nodeType(u"Acao01Tipo", kAcao01TipoElementos);
constexpr xmlbind::TypeSpec kAcoes01Tipo = xmlbind::collectionType(u"Acoes01Tipo", u"acao01", kAcao01Tipo);

constexpr xmlbind::ElementSpec kPrograma01TipoElementos[] = {
    value(u"codigoPrograma", ValueType::Text),
    value(u"nomePrograma", ValueType::Text),
    child(u"indicadoresPrograma01", kIndicadoresPrograma01Tipo),
    child(u"acoes01", kAcoes01Tipo),
};
constexpr xmlbind::TypeSpec kPrograma01Tipo = xmlbind::nodeType(u"Programa01Tipo", kPrograma01TipoElementos);
constexpr xmlbind::TypeSpec kProgramas01Tipo =
    xmlbind::collectionType(u"Programas01Tipo", u"programa01", kPrograma01Tipo);

// Annex 02.
constexpr xmlbind::ElementSpec kProvidenciaSimples02TipoElementos[] = {
    value(u"descricaoProvidencia", ValueType::Text),
    value(u"valor", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kProvidenciaSimples02Tipo =
    xmlbind::nodeType(u"ProvidenciaSimples02Tipo", kProvidenciaSimples02TipoElementos);

constexpr xmlbind::ElementSpec kMultiplaProvidencia02TipoElementos[] = {
    value(u"descricaoPassivo", ValueType::Text),
    value(u"descricaoProvidencia", ValueType::Text),
    value(u"valor", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kMultiplaProvidencia02Tipo =
    xmlbind::nodeType(u"MultiplaProvidencia02Tipo", kMultiplaProvidencia02TipoElementos);
constexpr xmlbind::TypeSpec kMultiplasProvidencias02Tipo = xmlbind::collectionType(
    u"MultiplasProvidencias02Tipo", u"multiplaProvidencia02", kMultiplaProvidencia02Tipo);

constexpr xmlbind::ElementSpec kProvidencias02TipoElementos[] = {
    child(u"providenciaSimples02", kProvidenciaSimples02Tipo),
    child(u"multiplasProvidencias02", kMultiplasProvidencias02Tipo),
};
constexpr xmlbind::TypeSpec kProvidencias02Tipo =
    xmlbind::nodeType(u"Providencias02Tipo", kProvidencias02TipoElementos);

constexpr xmlbind::ElementSpec kPassivoContingente02TipoElementos[] = {
    value(u"descricaoPassivoContingente", ValueType::Text),
    child(u"providencias02", kProvidencias02Tipo),
};
constexpr xmlbind::TypeSpec kPassivoContingente02Tipo =
    xmlbind::nodeType(u"PassivoContingente02Tipo", kPassivoContingente02TipoElementos);
constexpr xmlbind::TypeSpec kPassivosContingentes02Tipo = xmlbind::collectionType(
    u"PassivosContingentes02Tipo", u"passivoContingente02", kPassivoContingente02Tipo);

constexpr xmlbind::ElementSpec kOutroRiscoFiscalPassivo02TipoElementos[] = {
    value(u"descricaoOutroRiscoFiscalPassivo", ValueType::Text),
    child(u"providencias02", kProvidencias02Tipo),
};
constexpr xmlbind::TypeSpec kOutroRiscoFiscalPassivo02Tipo =
    xmlbind::nodeType(u"OutroRiscoFiscalPassivo02Tipo", kOutroRiscoFiscalPassivo02TipoElementos);
constexpr xmlbind::TypeSpec kDemaisRiscosFiscaisPassivos02Tipo = xmlbind::collectionType(
    u"DemaisRiscosFiscaisPassivos02Tipo", u"outroRiscoFiscalPassivo02", kOutroRiscoFiscalPassivo02Tipo);

constexpr xmlbind::ElementSpec kRiscosFiscaisProvidencias02TipoElementos[] = {
    list(u"passivosContingentes02", kPassivosContingentes02Tipo),
    list(u"demaisRiscosFiscaisPassivos02", kDemaisRiscosFiscaisPassivos02Tipo),
};
constexpr xmlbind::TypeSpec kRiscosFiscaisProvidencias02Tipo =
    xmlbind::nodeType(u"RiscosFiscaisProvidencias02Tipo", kRiscosFiscaisProvidencias02TipoElementos);

// Annexes 03 and 05 to 08: every line's year columns, in schema order.
constexpr xmlbind::ElementSpec kMetasAnuais03TipoElementos[] = {
    value(u"valorInflacaoProjetada_Ano", ValueType::Text),
    value(u"valorInflacaoProjetada_Ano_1", ValueType::Text),
    value(u"valorInflacaoProjetada_Ano_2", ValueType::Text),
    value(u"valorProjecaoPIB_Ano", ValueType::Int64),
    value(u"valorProjecaoPIB_Ano_1", ValueType::Int64),
    value(u"valorProjecaoPIB_Ano_2", ValueType::Int64),
    value(u"valorProjecaoRCL_Ano", ValueType::Int64),
    value(u"valorProjecaoRCL_Ano_1", ValueType::Int64),
    value(u"valorProjecaoRCL_Ano_2", ValueType::Int64),
    value(u"valorReceitaTotal_Ano", ValueType::Int64),
    value(u"valorReceitaTotal_Ano_1", ValueType::Int64),
    value(u"valorReceitaTotal_Ano_2", ValueType::Int64),
    value(u"valorReceitasPrimarias_Ano", ValueType::Int64),
    value(u"valorReceitasPrimarias_Ano_1", ValueType::Int64),
    value(u"valorReceitasPrimarias_Ano_2", ValueType::Int64),
    value(u"valorDespesaTotal_Ano", ValueType::Int64),
    value(u"valorDespesaTotal_Ano_1", ValueType::Int64),
    value(u"valorDespesaTotal_Ano_2", ValueType::Int64),
    value(u"valorDespesasPrimarias_Ano", ValueType::Int64),
    value(u"valorDespesasPrimarias_Ano_1", ValueType::Int64),
    value(u"valorDespesasPrimarias_Ano_2", ValueType::Int64),
    value(u"valorResultadoNominal_Ano", ValueType::Int64),
    value(u"valorResultadoNominal_Ano_1", ValueType::Int64),
    value(u"valorResultadoNominal_Ano_2", ValueType::Int64),
    value(u"valorDividaPublicaConsolidada_Ano", ValueType::Int64),
    value(u"valorDividaPublicaConsolidada_Ano_1", ValueType::Int64),
    value(u"valorDividaPublicaConsolidada_Ano_2", ValueType::Int64),
    value(u"valorDividaConsolidadaLiquida_Ano", ValueType::Int64),
    value(u"valorDividaConsolidadaLiquida_Ano_1", ValueType::Int64),
    value(u"valorDividaConsolidadaLiquida_Ano_2", ValueType::Int64),
    value(u"valorReceitasAdvindasPPP_Ano", ValueType::Int64),
    value(u"valorReceitasAdvindasPPP_Ano_1", ValueType::Int64),
    value(u"valorReceitasAdvindasPPP_Ano_2", ValueType::Int64),
    value(u"valorDespesasGeradasPPP_Ano", ValueType::Int64),
    value(u"valorDespesasGeradasPPP_Ano_1", ValueType::Int64),
    value(u"valorDespesasGeradasPPP_Ano_2", ValueType::Int64),
};
constexpr xmlbind::ElementSpec kMetasComparadas05TipoElementos[] = {
    value(u"valorCorrenteReceitaTotal_Ano_3", ValueType::Int64),
    value(u"valorCorrenteReceitaTotal_Ano_2", ValueType::Int64),
    value(u"valorCorrenteReceitaTotal_Ano_1", ValueType::Int64),
    value(u"valorCorrenteReceitaTotalAno", ValueType::Int64),
    value(u"valorCorrenteReceitaTotal_1_Ano", ValueType::Int64),
    value(u"valorCorrenteReceitaTotal_2_Ano", ValueType::Int64),
    value(u"valorCorrenteReceitasPrimarias_Ano_3", ValueType::Int64),
    value(u"valorCorrenteReceitasPrimarias_Ano_2", ValueType::Int64),
    value(u"valorCorrenteReceitasPrimarias_Ano_1", ValueType::Int64),
    value(u"valorCorrenteReceitasPrimariasAno", ValueType::Int64),
    value(u"valorCorrenteReceitasPrimarias_1_Ano", ValueType::Int64),
    value(u"valorCorrenteReceitasPrimarias_2_Ano", ValueType::Int64),
    value(u"valorCorrenteDespesaTotal_Ano_3", ValueType::Int64),
    value(u"valorCorrenteDespesaTotal_Ano_2", ValueType::Int64),
    value(u"valorCorrenteDespesaTotal_Ano_1", ValueType::Int64),
    value(u"valorCorrenteDespesaTotalAno", ValueType::Int64),
    value(u"valorCorrenteDespesaTotal_1_Ano", ValueType::Int64),
    value(u"valorCorrenteDespesaTotal_2_Ano", ValueType::Int64),
    value(u"valorCorrenteDespesasPrimarias_Ano_3", ValueType::Int64),
    value(u"valorCorrenteDespesasPrimarias_Ano_2", ValueType::Int64),
    value(u"valorCorrenteDespesasPrimarias_Ano_1", ValueType::Int64),
    value(u"valorCorrenteDespesasPrimariasAno", ValueType::Int64),
    value(u"valorCorrenteDespesasPrimarias_1_Ano", ValueType::Int64),
    value(u"valorCorrenteDespesasPrimarias_2_Ano", ValueType::Int64),
    value(u"valorCorrenteResultadoNominal_Ano_3", ValueType::Int64),
    value(u"valorCorrenteResultadoNominal_Ano_2", ValueType::Int64),
    value(u"valorCorrenteResultadoNominal_Ano_1", ValueType::Int64),
    value(u"valorCorrenteResultadoNominalAno", ValueType::Int64),
    value(u"valorCorrenteResultadoNominal_1_Ano", ValueType::Int64),
    value(u"valorCorrenteResultadoNominal_2_Ano", ValueType::Int64),
    value(u"valorCorrenteDividaPublicaConsolidada_Ano_3", ValueType::Int64),
    value(u"valorCorrenteDividaPublicaConsolidada_Ano_2", ValueType::Int64),
    value(u"valorCorrenteDividaPublicaConsolidada_Ano_1", ValueType::Int64),
    value(u"valorCorrenteDividaPublicaConsolidadaAno", ValueType::Int64),
    value(u"valorCorrenteDividaPublicaConsolidada_1_Ano", ValueType::Int64),
    value(u"valorCorrenteDividaPublicaConsolidada_2_Ano", ValueType::Int64),
    value(u"valorCorrenteDividaConsolidadaLiquida_Ano_3", ValueType::Int64),
    value(u"valorCorrenteDividaConsolidadaLiquida_Ano_2", ValueType::Int64),
    value(u"valorCorrenteDividaConsolidadaLiquida_Ano_1", ValueType::Int64),
    value(u"valorCorrenteDividaConsolidadaLiquidaAno", ValueType::Int64),
    value(u"valorCorrenteDividaConsolidadaLiquida_1_Ano", ValueType::Int64),
    value(u"valorCorrenteDividaConsolidadaLiquida_2_Ano", ValueType::Int64),
    value(u"valorConstanteReceitaTotal_Ano_3", ValueType::Int64),
    value(u"valorConstanteReceitaTotal_Ano_2", ValueType::Int64),
    value(u"valorConstanteReceitaTotal_Ano_1", ValueType::Int64),
    value(u"valorConstanteReceitaTotalAno", ValueType::Int64),
    value(u"valorConstanteReceitaTotal_1_Ano", ValueType::Int64),
    value(u"valorConstanteReceitaTotal_2_Ano", ValueType::Int64),
    value(u"valorConstanteReceitasPrimarias_Ano_3", ValueType::Int64),
    value(u"valorConstanteReceitasPrimarias_Ano_2", ValueType::Int64),
    value(u"valorConstanteReceitasPrimarias_Ano_1", ValueType::Int64),
    value(u"valorConstanteReceitasPrimariasAno", ValueType::Int64),
    value(u"valorConstanteReceitasPrimarias_1_Ano", ValueType::Int64),
    value(u"valorConstanteReceitasPrimarias_2_Ano", ValueType::Int64),
    value(u"valorConstanteDespesaTotal_Ano_3", ValueType::Int64),
    value(u"valorConstanteDespesaTotal_Ano_2", ValueType::Int64),
    value(u"valorConstanteDespesaTotal_Ano_1", ValueType::Int64),
    value(u"valorConstanteDespesaTotalAno", ValueType::Int64),
    value(u"valorConstanteDespesaTotal_1_Ano", ValueType::Int64),
    value(u"valorConstanteDespesaTotal_2_Ano", ValueType::Int64),
    value(u"valorConstanteDespesasPrimarias_Ano_3", ValueType::Int64),
    value(u"valorConstanteDespesasPrimarias_Ano_2", ValueType::Int64),
    value(u"valorConstanteDespesasPrimarias_Ano_1", ValueType::Int64),
    value(u"valorConstanteDespesasPrimariasAno", ValueType::Int64),
    value(u"valorConstanteDespesasPrimarias_1_Ano", ValueType::Int64),
    value(u"valorConstanteDespesasPrimarias_2_Ano", ValueType::Int64),
    value(u"valorConstanteResultadoNominal_Ano_3", ValueType::Int64),
    value(u"valorConstanteResultadoNominal_Ano_2", ValueType::Int64),
    value(u"valorConstanteResultadoNominal_Ano_1", ValueType::Int64),
    value(u"valorConstanteResultadoNominalAno", ValueType::Int64),
    value(u"valorConstanteResultadoNominal_1_Ano", ValueType::Int64),
    value(u"valorConstanteResultadoNominal_2_Ano", ValueType::Int64),
    value(u"valorConstanteDividaPublicaConsolidada_Ano_3", ValueType::Int64),
    value(u"valorConstanteDividaPublicaConsolidada_Ano_2", ValueType::Int64),
    value(u"valorConstanteDividaPublicaConsolidada_Ano_1", ValueType::Int64),
    value(u"valorConstanteDividaPublicaConsolidadaAno", ValueType::Int64),
    value(u"valorConstanteDividaPublicaConsolidada_1_Ano", ValueType::Int64),
    value(u"valorConstanteDividaPublicaConsolidada_2_Ano", ValueType::Int64),
    value(u"valorConstanteDividaConsolidadaLiquida_Ano_3", ValueType::Int64),
    value(u"valorConstanteDividaConsolidadaLiquida_Ano_2", ValueType::Int64),
    value(u"valorConstanteDividaConsolidadaLiquida_Ano_1", ValueType::Int64),
    value(u"valorConstanteDividaConsolidadaLiquidaAno", ValueType::Int64),
    value(u"valorConstanteDividaConsolidadaLiquida_1_Ano", ValueType::Int64),
    value(u"valorConstanteDividaConsolidadaLiquida_2_Ano", ValueType::Int64),
};
constexpr xmlbind::ElementSpec kEvolucaoPL06TipoElementos[] = {
    value(u"valorPatrimonio_Ano_2", ValueType::Int64),   value(u"valorPatrimonio_Ano_3", ValueType::Int64),
    value(u"valorPatrimonio_Ano_4", ValueType::Int64),   value(u"valorReservas_Ano_2", ValueType::Int64),
    value(u"valorReservas_Ano_3", ValueType::Int64),     value(u"valorReservas_Ano_4", ValueType::Int64),
    value(u"valorResultado_Ano_2", ValueType::Int64),    value(u"valorResultado_Ano_3", ValueType::Int64),
    value(u"valorResultado_Ano_4", ValueType::Int64),    value(u"valorPatrimonioRP_Ano_2", ValueType::Int64),
    value(u"valorPatrimonioRP_Ano_3", ValueType::Int64), value(u"valorPatrimonioRP_Ano_4", ValueType::Int64),
    value(u"valorReservasRP_Ano_2", ValueType::Int64),   value(u"valorReservasRP_Ano_3", ValueType::Int64),
    value(u"valorReservasRP_Ano_4", ValueType::Int64),   value(u"valorResultadoRP_Ano_2", ValueType::Int64),
    value(u"valorResultadoRP_Ano_3", ValueType::Int64),  value(u"valorResultadoRP_Ano_4", ValueType::Int64),
};
constexpr xmlbind::ElementSpec kAlienacaoAtivo07TipoElementos[] = {
    value(u"valorAlienacaoBensMoveis_Ano_2", ValueType::Int64),
    value(u"valorAlienacaoBensMoveis_Ano_3", ValueType::Int64),
    value(u"valorAlienacaoBensMoveis_Ano_4", ValueType::Int64),
    value(u"valorAlienacaoBensImoveis_Ano_2", ValueType::Int64),
    value(u"valorAlienacaoBensImoveis_Ano_3", ValueType::Int64),
    value(u"valorAlienacaoBensImoveis_Ano_4", ValueType::Int64),
    value(u"valorInvestimentos_Ano_2", ValueType::Int64),
    value(u"valorInvestimentos_Ano_3", ValueType::Int64),
    value(u"valorInvestimentos_Ano_4", ValueType::Int64),
    value(u"valorInversoesFinanceiras_Ano_2", ValueType::Int64),
    value(u"valorInversoesFinanceiras_Ano_3", ValueType::Int64),
    value(u"valorInversoesFinanceiras_Ano_4", ValueType::Int64),
    value(u"valorAmortizacaoDivida_Ano_2", ValueType::Int64),
    value(u"valorAmortizacaoDivida_Ano_3", ValueType::Int64),
    value(u"valorAmortizacaoDivida_Ano_4", ValueType::Int64),
    value(u"valorRGPS_Ano_2", ValueType::Int64),
    value(u"valorRGPS_Ano_3", ValueType::Int64),
    value(u"valorRGPS_Ano_4", ValueType::Int64),
    value(u"valorRPPS_Ano_2", ValueType::Int64),
    value(u"valorRPPS_Ano_3", ValueType::Int64),
    value(u"valorRPPS_Ano_4", ValueType::Int64),
};
constexpr xmlbind::ElementSpec kReceitasDespesasPrevidenciarias08TipoElementos[] = {
    value(u"valorPPRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalCivilInativo_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalCivilInativo_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalCivilInativo_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalCivilPensionista_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalCivilPensionista_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalCivilPensionista_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalMilitarAtivo_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalMilitarAtivo_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalMilitarAtivo_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalMilitarInativo_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalMilitarInativo_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalMilitarInativo_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalMilitarPensionista_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalMilitarPensionista_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesSeguradosPessoalMilitarPensionista_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalCivilAtivo_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalCivilAtivo_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalCivilAtivo_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalCivilInativo_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalCivilInativo_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalCivilInativo_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalCivilPensionista_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalCivilPensionista_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalCivilPensionista_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalMilitarAtivo_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalMilitarAtivo_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalMilitarAtivo_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalMilitarInativo_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalMilitarInativo_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalMilitarInativo_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalMilitarPensionista_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalMilitarPensionista_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisPessoalMilitarPensionista_Ano_2", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisParcelamento_Ano_4", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisParcelamento_Ano_3", ValueType::Int64),
    value(u"valorPPRCoContribuicoesPatronaisParcelamento_Ano_2", ValueType::Int64),
    value(u"valorPPRCoReceitaPatrimonialImobiliaria_Ano_4", ValueType::Int64),
    value(u"valorPPRCoReceitaPatrimonialImobiliaria_Ano_3", ValueType::Int64),
    value(u"valorPPRCoReceitaPatrimonialImobiliaria_Ano_2", ValueType::Int64),
    value(u"valorPPRCoReceitaPatrimonialMobiliarios_Ano_4", ValueType::Int64),
    value(u"valorPPRCoReceitaPatrimonialMobiliarios_Ano_3", ValueType::Int64),
    value(u"valorPPRCoReceitaPatrimonialMobiliarios_Ano_2", ValueType::Int64),
    value(u"valorPPRCoReceitaPatrimonialOutras_Ano_4", ValueType::Int64),
    value(u"valorPPRCoReceitaPatrimonialOutras_Ano_3", ValueType::Int64),
    value(u"valorPPRCoReceitaPatrimonialOutras_Ano_2", ValueType::Int64),
    value(u"valorPPRCoReceitaServicos_Ano_4", ValueType::Int64),
    value(u"valorPPRCoReceitaServicos_Ano_3", ValueType::Int64),
    value(u"valorPPRCoReceitaServicos_Ano_2", ValueType::Int64),
    value(u"valorPPRCoReceitaAportePeriodico_Ano_4", ValueType::Int64),
    value(u"valorPPRCoReceitaAportePeriodico_Ano_3", ValueType::Int64),
    value(u"valorPPRCoReceitaAportePeriodico_Ano_2", ValueType::Int64),
    value(u"valorPPRCoCompensacaoRGPSRPPS_Ano_4", ValueType::Int64),
    value(u"valorPPRCoCompensacaoRGPSRPPS_Ano_3", ValueType::Int64),
    value(u"valorPPRCoCompensacaoRGPSRPPS_Ano_2", ValueType::Int64),
    value(u"valorPPRCoDemaisReceitasCorrentes_Ano_4", ValueType::Int64),
    value(u"valorPPRCoDemaisReceitasCorrentes_Ano_3", ValueType::Int64),
    value(u"valorPPRCoDemaisReceitasCorrentes_Ano_2", ValueType::Int64),
    value(u"valorPPRCaAlienacaoBens_Ano_4", ValueType::Int64),
    value(u"valorPPRCaAlienacaoBens_Ano_3", ValueType::Int64),
    value(u"valorPPRCaAlienacaoBens_Ano_2", ValueType::Int64),
    value(u"valorPPRCaAmortizacaoEmprestimos_Ano_4", ValueType::Int64),
    value(u"valorPPRCaAmortizacaoEmprestimos_Ano_3", ValueType::Int64),
    value(u"valorPPRCaAmortizacaoEmprestimos_Ano_2", ValueType::Int64),
    value(u"valorPPRCaOutrasReceitasCapital_Ano_4", ValueType::Int64),
    value(u"valorPPRCaOutrasReceitasCapital_Ano_3", ValueType::Int64),
    value(u"valorPPRCaOutrasReceitasCapital_Ano_2", ValueType::Int64),
    value(u"valorPPDAdDespesasCorrentes_Ano_4", ValueType::Int64),
    value(u"valorPPDAdDespesasCorrentes_Ano_3", ValueType::Int64),
    value(u"valorPPDAdDespesasCorrentes_Ano_2", ValueType::Int64),
    value(u"valorPPDAdDespesasCapital_Ano_4", ValueType::Int64),
    value(u"valorPPDAdDespesasCapital_Ano_3", ValueType::Int64),
    value(u"valorPPDAdDespesasCapital_Ano_2", ValueType::Int64),
    value(u"valorPPDPrPessoalCivilAposentadorias_Ano_4", ValueType::Int64),
    value(u"valorPPDPrPessoalCivilAposentadorias_Ano_3", ValueType::Int64),
    value(u"valorPPDPrPessoalCivilAposentadorias_Ano_2", ValueType::Int64),
    value(u"valorPPDPrPessoalCivilPensoes_Ano_4", ValueType::Int64),
    value(u"valorPPDPrPessoalCivilPensoes_Ano_3", ValueType::Int64),
    value(u"valorPPDPrPessoalCivilPensoes_Ano_2", ValueType::Int64),
    value(u"valorPPDPrPessoalCivilOutros_Ano_4", ValueType::Int64),
    value(u"valorPPDPrPessoalCivilOutros_Ano_3", ValueType::Int64),
    value(u"valorPPDPrPessoalCivilOutros_Ano_2", ValueType::Int64),
    value(u"valorPPDPrPessoalMilitarReformas_Ano_4", ValueType::Int64),
    value(u"valorPPDPrPessoalMilitarReformas_Ano_3", ValueType::Int64),
    value(u"valorPPDPrPessoalMilitarReformas_Ano_2", ValueType::Int64),
    value(u"valorPPDPrPessoalMilitarPensoes_Ano_4", ValueType::Int64),
    value(u"valorPPDPrPessoalMilitarPensoes_Ano_3", ValueType::Int64),
    value(u"valorPPDPrPessoalMilitarPensoes_Ano_2", ValueType::Int64),
    value(u"valorPPDPrPessoalMilitarOutros_Ano_4", ValueType::Int64),
    value(u"valorPPDPrPessoalMilitarOutros_Ano_3", ValueType::Int64),
    value(u"valorPPDPrPessoalMilitarOutros_Ano_2", ValueType::Int64),
    value(u"valorPPDPrCompensacaoRPPSRGPS_Ano_4", ValueType::Int64),
    value(u"valorPPDPrCompensacaoRPPSRGPS_Ano_3", ValueType::Int64),
    value(u"valorPPDPrCompensacaoRPPSRGPS_Ano_2", ValueType::Int64),
    value(u"valorPPDPrDemaisDespesasPrevidenciarias_Ano_4", ValueType::Int64),
    value(u"valorPPDPrDemaisDespesasPrevidenciarias_Ano_3", ValueType::Int64),
    value(u"valorPPDPrDemaisDespesasPrevidenciarias_Ano_2", ValueType::Int64),
    value(u"valorPPRecursosRPPSArrecadadosExerciciosAnteriores_Ano_4", ValueType::Int64),
    value(u"valorPPRecursosRPPSArrecadadosExerciciosAnteriores_Ano_3", ValueType::Int64),
    value(u"valorPPRecursosRPPSArrecadadosExerciciosAnteriores_Ano_2", ValueType::Int64),
    value(u"valorPPReservaOrcamentariaRPPS_Ano_4", ValueType::Int64),
    value(u"valorPPReservaOrcamentariaRPPS_Ano_3", ValueType::Int64),
    value(u"valorPPReservaOrcamentariaRPPS_Ano_2", ValueType::Int64),
    value(u"valorPPAPAContribuicaoPatronalSuplementar_Ano_4", ValueType::Int64),
    value(u"valorPPAPAContribuicaoPatronalSuplementar_Ano_3", ValueType::Int64),
    value(u"valorPPAPAContribuicaoPatronalSuplementar_Ano_2", ValueType::Int64),
    value(u"valorPPAPAAportePeriodicosValoresPredefinidos_Ano_4", ValueType::Int64),
    value(u"valorPPAPAAportePeriodicosValoresPredefinidos_Ano_3", ValueType::Int64),
    value(u"valorPPAPAAportePeriodicosValoresPredefinidos_Ano_2", ValueType::Int64),
    value(u"valorPPAOutrosAportes_Ano_4", ValueType::Int64),
    value(u"valorPPAOutrosAportes_Ano_3", ValueType::Int64),
    value(u"valorPPAOutrosAportes_Ano_2", ValueType::Int64),
    value(u"valorPPARecursosCoberturaDeficitFinanceiro_Ano_4", ValueType::Int64),
    value(u"valorPPARecursosCoberturaDeficitFinanceiro_Ano_3", ValueType::Int64),
    value(u"valorPPARecursosCoberturaDeficitFinanceiro_Ano_2", ValueType::Int64),
    value(u"valorPPBDCaixaEquivalentes_Ano_4", ValueType::Int64),
    value(u"valorPPBDCaixaEquivalentes_Ano_3", ValueType::Int64),
    value(u"valorPPBDCaixaEquivalentes_Ano_2", ValueType::Int64),
    value(u"valorPPBDInvestimentosAplicacoes_Ano_4", ValueType::Int64),
    value(u"valorPPBDInvestimentosAplicacoes_Ano_3", ValueType::Int64),
    value(u"valorPPBDInvestimentosAplicacoes_Ano_2", ValueType::Int64),
    value(u"valorPPBDOutros_Ano_4", ValueType::Int64),
    value(u"valorPPBDOutros_Ano_3", ValueType::Int64),
    value(u"valorPPBDOutros_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalCivilInativo_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalCivilInativo_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalCivilInativo_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalCivilPensionista_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalCivilPensionista_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalCivilPensionista_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalMilitarAtivo_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalMilitarAtivo_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalMilitarAtivo_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalMilitarInativo_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalMilitarInativo_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalMilitarInativo_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalMilitarPensionista_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalMilitarPensionista_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesSeguradosPessoalMilitarPensionista_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalCivilAtivo_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalCivilAtivo_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalCivilAtivo_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalCivilInativo_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalCivilInativo_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalCivilInativo_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalCivilPensionista_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalCivilPensionista_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalCivilPensionista_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalMilitarAtivo_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalMilitarAtivo_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalMilitarAtivo_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalMilitarInativo_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalMilitarInativo_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalMilitarInativo_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalMilitarPensionista_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalMilitarPensionista_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisPessoalMilitarPensionista_Ano_2", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisParcelamento_Ano_4", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisParcelamento_Ano_3", ValueType::Int64),
    value(u"valorPFRCoContribuicoesPatronaisParcelamento_Ano_2", ValueType::Int64),
    value(u"valorPFRCoReceitaPatrimonialImobiliaria_Ano_4", ValueType::Int64),
    value(u"valorPFRCoReceitaPatrimonialImobiliaria_Ano_3", ValueType::Int64),
    value(u"valorPFRCoReceitaPatrimonialImobiliaria_Ano_2", ValueType::Int64),
    value(u"valorPFRCoReceitaPatrimonialMobiliarios_Ano_4", ValueType::Int64),
    value(u"valorPFRCoReceitaPatrimonialMobiliarios_Ano_3", ValueType::Int64),
    value(u"valorPFRCoReceitaPatrimonialMobiliarios_Ano_2", ValueType::Int64),
    value(u"valorPFRCoReceitaPatrimonialOutras_Ano_4", ValueType::Int64),
    value(u"valorPFRCoReceitaPatrimonialOutras_Ano_3", ValueType::Int64),
    value(u"valorPFRCoReceitaPatrimonialOutras_Ano_2", ValueType::Int64),
    value(u"valorPFRCoReceitaServicos_Ano_4", ValueType::Int64),
    value(u"valorPFRCoReceitaServicos_Ano_3", ValueType::Int64),
    value(u"valorPFRCoReceitaServicos_Ano_2", ValueType::Int64),
    value(u"valorPFRCoCompensacaoRGPSRPPS_Ano_4", ValueType::Int64),
    value(u"valorPFRCoCompensacaoRGPSRPPS_Ano_3", ValueType::Int64),
    value(u"valorPFRCoCompensacaoRGPSRPPS_Ano_2", ValueType::Int64),
    value(u"valorPFRCoDemaisReceitasCorrentes_Ano_4", ValueType::Int64),
    value(u"valorPFRCoDemaisReceitasCorrentes_Ano_3", ValueType::Int64),
    value(u"valorPFRCoDemaisReceitasCorrentes_Ano_2", ValueType::Int64),
    value(u"valorPFRCaAlienacaoBens_Ano_4", ValueType::Int64),
    value(u"valorPFRCaAlienacaoBens_Ano_3", ValueType::Int64),
    value(u"valorPFRCaAlienacaoBens_Ano_2", ValueType::Int64),
    value(u"valorPFRCaAmortizacaoEmprestimos_Ano_4", ValueType::Int64),
    value(u"valorPFRCaAmortizacaoEmprestimos_Ano_3", ValueType::Int64),
    value(u"valorPFRCaAmortizacaoEmprestimos_Ano_2", ValueType::Int64),
    value(u"valorPFRCaOutrasReceitasCapital_Ano_4", ValueType::Int64),
    value(u"valorPFRCaOutrasReceitasCapital_Ano_3", ValueType::Int64),
    value(u"valorPFRCaOutrasReceitasCapital_Ano_2", ValueType::Int64),
    value(u"valorPFDAdDespesasCorrentes_Ano_4", ValueType::Int64),
    value(u"valorPFDAdDespesasCorrentes_Ano_3", ValueType::Int64),
    value(u"valorPFDAdDespesasCorrentes_Ano_2", ValueType::Int64),
    value(u"valorPFDAdDespesasCapital_Ano_4", ValueType::Int64),
    value(u"valorPFDAdDespesasCapital_Ano_3", ValueType::Int64),
    value(u"valorPFDAdDespesasCapital_Ano_2", ValueType::Int64),
    value(u"valorPFDPrPessoalCivilAposentadorias_Ano_4", ValueType::Int64),
    value(u"valorPFDPrPessoalCivilAposentadorias_Ano_3", ValueType::Int64),
    value(u"valorPFDPrPessoalCivilAposentadorias_Ano_2", ValueType::Int64),
    value(u"valorPFDPrPessoalCivilPensoes_Ano_4", ValueType::Int64),
    value(u"valorPFDPrPessoalCivilPensoes_Ano_3", ValueType::Int64),
    value(u"valorPFDPrPessoalCivilPensoes_Ano_2", ValueType::Int64),
    value(u"valorPFDPrPessoalCivilOutros_Ano_4", ValueType::Int64),
    value(u"valorPFDPrPessoalCivilOutros_Ano_3", ValueType::Int64),
    value(u"valorPFDPrPessoalCivilOutros_Ano_2", ValueType::Int64),
    value(u"valorPFDPrPessoalMilitarReformas_Ano_4", ValueType::Int64),
    value(u"valorPFDPrPessoalMilitarReformas_Ano_3", ValueType::Int64),
    value(u"valorPFDPrPessoalMilitarReformas_Ano_2", ValueType::Int64),
    value(u"valorPFDPrPessoalMilitarPensoes_Ano_4", ValueType::Int64),
    value(u"valorPFDPrPessoalMilitarPensoes_Ano_3", ValueType::Int64),
    value(u"valorPFDPrPessoalMilitarPensoes_Ano_2", ValueType::Int64),
    value(u"valorPFDPrPessoalMilitarOutros_Ano_4", ValueType::Int64),
    value(u"valorPFDPrPessoalMilitarOutros_Ano_3", ValueType::Int64),
    value(u"valorPFDPrPessoalMilitarOutros_Ano_2", ValueType::Int64),
    value(u"valorPFDPrCompensacaoRPPSRGPS_Ano_4", ValueType::Int64),
    value(u"valorPFDPrCompensacaoRPPSRGPS_Ano_3", ValueType::Int64),
    value(u"valorPFDPrCompensacaoRPPSRGPS_Ano_2", ValueType::Int64),
    value(u"valorPFDPrDemaisDespesasPrevidenciarias_Ano_4", ValueType::Int64),
    value(u"valorPFDPrDemaisDespesasPrevidenciarias_Ano_3", ValueType::Int64),
    value(u"valorPFDPrDemaisDespesasPrevidenciarias_Ano_2", ValueType::Int64),
    value(u"valorPFARecursosCoberturaInsuficienciasFinanceiras_Ano_4", ValueType::Int64),
    value(u"valorPFARecursosCoberturaInsuficienciasFinanceiras_Ano_3", ValueType::Int64),
    value(u"valorPFARecursosCoberturaInsuficienciasFinanceiras_Ano_2", ValueType::Int64),
    value(u"valorPFARecursosFormacaoReserva_Ano_4", ValueType::Int64),
    value(u"valorPFARecursosFormacaoReserva_Ano_3", ValueType::Int64),
    value(u"valorPFARecursosFormacaoReserva_Ano_2", ValueType::Int64),
};

// Annex 04.
constexpr xmlbind::ElementSpec kMetasExerciciosAnteriores04TipoElementos[] = {
    value(u"valorProjecaoPIB", ValueType::Int64),
    value(u"valorRealizacaoPIB", ValueType::Int64),
    value(u"valorRCL", ValueType::Int64),
    value(u"valorPrevistoReceitaTotal", ValueType::Int64),
    value(u"valorRealizadoReceitaTotal", ValueType::Int64),
    value(u"valorPrevistoReceitasPrimarias", ValueType::Int64),
    value(u"valorRealizadoReceitasPrimarias", ValueType::Int64),
    value(u"valorPrevistoDespesaTotal", ValueType::Int64),
    value(u"valorRealizadoDespesaTotal", ValueType::Int64),
    value(u"valorPrevistoDespesasPrimarias", ValueType::Int64),
    value(u"valorRealizadoDespesasPrimarias", ValueType::Int64),
    value(u"valorPrevistoResultadoNominal", ValueType::Int64),
    value(u"valorRealizadoResultadoNominal", ValueType::Int64),
    value(u"valorPrevistoDividaPublicaConsolidada", ValueType::Int64),
    value(u"valorRealizadoDividaPublicaConsolidada", ValueType::Int64),
    value(u"valorPrevistoDividaConsolidadaLiquida", ValueType::Int64),
    value(u"valorRealizadoDividaConsolidadaLiquida", ValueType::Int64),
};

// Annex 09.
constexpr xmlbind::ElementSpec kProjecaoExercicioRPPS09TipoElementos[] = {
    value(u"exercicio", ValueType::Int32),
    value(u"valorReceitasPrevidenciarias", ValueType::Int64),
    value(u"valorDespesasPrevidenciarias", ValueType::Int64),
};

// Annex 10.
constexpr xmlbind::ElementSpec kRenunciaReceita10TipoElementos[] = {
    value(u"tributo", ValueType::Text),
    value(u"modalidade", ValueType::Text),
    value(u"beneficiarios", ValueType::Text),
    value(u"ValorAnoReferencia", ValueType::Int64),
    value(u"ValorAnoReferencia_1", ValueType::Int64),
    value(u"ValorAnoReferencia_2", ValueType::Int64),
    value(u"compensacao", ValueType::Text),
};

// Annex 11.
constexpr xmlbind::ElementSpec kMargemExpansaoDespesas11TipoElementos[] = {
    value(u"valorAumentoPermanenteReceita", ValueType::Int64),
    value(u"valorTransferenciasConstitucionais", ValueType::Int64),
    value(u"valorTransferenciasFUNDEB", ValueType::Int64),
    value(u"valorReducaoPermanenteDespesa", ValueType::Int64),
    value(u"valorNovasDOCC", ValueType::Int64),
    value(u"valorNovasDOCCGeradasPPP", ValueType::Int64),
};

constexpr xmlbind::TypeSpec kMetasAnuais03Tipo =
    xmlbind::nodeType(u"MetasAnuais03Tipo", kMetasAnuais03TipoElementos);
constexpr xmlbind::TypeSpec kMetasExerciciosAnteriores04Tipo =
    xmlbind::nodeType(u"MetasExerciciosAnteriores04Tipo", kMetasExerciciosAnteriores04TipoElementos);
constexpr xmlbind::TypeSpec kMetasComparadas05Tipo =
    xmlbind::nodeType(u"MetasComparadas05Tipo", kMetasComparadas05TipoElementos);
constexpr xmlbind::TypeSpec kEvolucaoPL06Tipo =
    xmlbind::nodeType(u"EvolucaoPL06Tipo", kEvolucaoPL06TipoElementos);
constexpr xmlbind::TypeSpec kAlienacaoAtivo07Tipo =
    xmlbind::nodeType(u"AlienacaoAtivo07Tipo", kAlienacaoAtivo07TipoElementos);
constexpr xmlbind::TypeSpec kReceitasDespesasPrevidenciarias08Tipo = xmlbind::nodeType(
    u"ReceitasDespesasPrevidenciarias08Tipo", kReceitasDespesasPrevidenciarias08TipoElementos);
constexpr xmlbind::TypeSpec kProjecaoExercicioRPPS09Tipo =
    xmlbind::nodeType(u"ProjecaoExercicioRPPS09Tipo", kProjecaoExercicioRPPS09TipoElementos);
constexpr xmlbind::TypeSpec kProjecaoRPPS09Tipo =
    xmlbind::collectionType(u"ProjecaoRPPS09Tipo", u"projecaoExercicioRPPS09", kProjecaoExercicioRPPS09Tipo);
constexpr xmlbind::TypeSpec kRenunciaReceita10Tipo =
    xmlbind::nodeType(u"RenunciaReceita10Tipo", kRenunciaReceita10TipoElementos);
constexpr xmlbind::TypeSpec kRenunciaReceitas10Tipo =
    xmlbind::collectionType(u"RenunciaReceitas10Tipo", u"renunciaReceita10", kRenunciaReceita10Tipo);
constexpr xmlbind::TypeSpec kMargemExpansaoDespesas11Tipo =
    xmlbind::nodeType(u"MargemExpansaoDespesas11Tipo", kMargemExpansaoDespesas11TipoElementos);

// The header's integers are signed 32-bit in both LDO schemas.
constexpr auto kRemessaElementos = remessaElementos(
    ValueType::Int32, std::array{
                          child(u"programas01", kProgramas01Tipo),
                          child(u"riscosFiscaisProvidencias02", kRiscosFiscaisProvidencias02Tipo),
                          child(u"metasAnuais03", kMetasAnuais03Tipo),
                          child(u"metasExerciciosAnteriores04", kMetasExerciciosAnteriores04Tipo),
                          child(u"metasComparadas05", kMetasComparadas05Tipo),
                          child(u"evolucaoPL06", kEvolucaoPL06Tipo),
                          child(u"alienacaoAtivo07", kAlienacaoAtivo07Tipo),
                          child(u"receitasDespesasPrevidenciarias08", kReceitasDespesasPrevidenciarias08Tipo),
                          child(u"projecaoRPPS09", kProjecaoRPPS09Tipo),
                          child(u"renunciaReceitas10", kRenunciaReceitas10Tipo),
                          child(u"margemExpansaoDespesas11", kMargemExpansaoDespesas11Tipo),
                      });
constexpr xmlbind::TypeSpec kRemessa = xmlbind::nodeType(u"Remessa", kRemessaElementos);

} // namespace

const xmlbind::TypeSpec& TXMLIndicador01Tipo::Tipo() {
    return kIndicador01Tipo;
}
const xmlbind::TypeSpec& TXMLIndicadores01Tipo::Tipo() {
    return kIndicadores01Tipo;
}
const xmlbind::TypeSpec& TXMLIndicadoresPrograma01Tipo::Tipo() {
    return kIndicadoresPrograma01Tipo;
}
const xmlbind::TypeSpec& TXMLAcao01Tipo::Tipo() {
    return kAcao01Tipo;
}
const xmlbind::TypeSpec& TXMLAcoes01Tipo::Tipo() {
    return kAcoes01Tipo;
}
const xmlbind::TypeSpec& TXMLPrograma01Tipo::Tipo() {
    return kPrograma01Tipo;
}
const xmlbind::TypeSpec& TXMLProgramas01Tipo::Tipo() {
    return kProgramas01Tipo;
}
const xmlbind::TypeSpec& TXMLProvidenciaSimples02Tipo::Tipo() {
    return kProvidenciaSimples02Tipo;
}
const xmlbind::TypeSpec& TXMLMultiplaProvidencia02Tipo::Tipo() {
    return kMultiplaProvidencia02Tipo;
}
const xmlbind::TypeSpec& TXMLMultiplasProvidencias02Tipo::Tipo() {
    return kMultiplasProvidencias02Tipo;
}
const xmlbind::TypeSpec& TXMLProvidencias02Tipo::Tipo() {
    return kProvidencias02Tipo;
}
const xmlbind::TypeSpec& TXMLPassivoContingente02Tipo::Tipo() {
    return kPassivoContingente02Tipo;
}
const xmlbind::TypeSpec& TXMLPassivosContingentes02Tipo::Tipo() {
    return kPassivosContingentes02Tipo;
}
const xmlbind::TypeSpec& TXMLOutroRiscoFiscalPassivo02Tipo::Tipo() {
    return kOutroRiscoFiscalPassivo02Tipo;
}
const xmlbind::TypeSpec& TXMLDemaisRiscosFiscaisPassivos02Tipo::Tipo() {
    return kDemaisRiscosFiscaisPassivos02Tipo;
}
const xmlbind::TypeSpec& TXMLRiscosFiscaisProvidencias02Tipo::Tipo() {
    return kRiscosFiscaisProvidencias02Tipo;
}
const xmlbind::TypeSpec& TXMLMetasAnuais03Tipo::Tipo() {
    return kMetasAnuais03Tipo;
}
const xmlbind::TypeSpec& TXMLMetasExerciciosAnteriores04Tipo::Tipo() {
    return kMetasExerciciosAnteriores04Tipo;
}
const xmlbind::TypeSpec& TXMLMetasComparadas05Tipo::Tipo() {
    return kMetasComparadas05Tipo;
}
const xmlbind::TypeSpec& TXMLEvolucaoPL06Tipo::Tipo() {
    return kEvolucaoPL06Tipo;
}
const xmlbind::TypeSpec& TXMLAlienacaoAtivo07Tipo::Tipo() {
    return kAlienacaoAtivo07Tipo;
}
const xmlbind::TypeSpec& TXMLReceitasDespesasPrevidenciarias08Tipo::Tipo() {
    return kReceitasDespesasPrevidenciarias08Tipo;
}
const xmlbind::TypeSpec& TXMLProjecaoExercicioRPPS09Tipo::Tipo() {
    return kProjecaoExercicioRPPS09Tipo;
}
const xmlbind::TypeSpec& TXMLProjecaoRPPS09Tipo::Tipo() {
    return kProjecaoRPPS09Tipo;
}
const xmlbind::TypeSpec& TXMLRenunciaReceita10Tipo::Tipo() {
    return kRenunciaReceita10Tipo;
}
const xmlbind::TypeSpec& TXMLRenunciaReceitas10Tipo::Tipo() {
    return kRenunciaReceitas10Tipo;
}
const xmlbind::TypeSpec& TXMLMargemExpansaoDespesas11Tipo::Tipo() {
    return kMargemExpansaoDespesas11Tipo;
}
const xmlbind::TypeSpec& TXMLRemessa::Tipo() {
    return kRemessa;
}

} // namespace zuvera::xml::xsd_ldo
