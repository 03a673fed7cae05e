/*
 * Builds the tables that describe this layout's XML types: three grids, one collection of
 * exercises and the root that joins them. Each grid crosses a list of line stems with a set of
 * column suffixes, and the two give the element names the grid accepts. A table is made on the
 * first call of its function, kept in a local static and handed out by reference, so callers share
 * one copy for the life of the program. The root's function calls the other four, so their tables
 * exist before its own is complete.
 */
#include "submission/xml/ldo/xsd_ldo.h"

namespace zuvera::xml::xsd_ldo {

namespace {

using ldo::Grade;
using ldo::Raiz;
using xmlbind::ValueType;

// Annex 03: the projected inflation, GDP and net current revenue, then the
// goal lines.
constexpr auto kMetasAnuais03 = ldo::junta(ldo::kProjecoesMetasAnuais03, ldo::kMetasDasMetasAnuais03);

// Annex 07: the sale of assets and the use of its proceeds.
constexpr auto kAlienacaoAtivo07 =
    ldo::junta(ldo::kAlienacoesAlienacaoAtivo07, ldo::kAplicacoesAlienacaoAtivo07);

// Annex 08: the funded plan (PP), then the pay-as-you-go plan (PF).
constexpr Raiz kReceitasDespesasPrevidenciarias08[] = {
    {u"valorPPRCoContribuicoesSeguradosPessoalCivilAtivo"},
    {u"valorPPRCoContribuicoesSeguradosPessoalCivilInativo"},
    {u"valorPPRCoContribuicoesSeguradosPessoalCivilPensionista"},
    {u"valorPPRCoContribuicoesSeguradosPessoalMilitarAtivo"},
    {u"valorPPRCoContribuicoesSeguradosPessoalMilitarInativo"},
    {u"valorPPRCoContribuicoesSeguradosPessoalMilitarPensionista"},
    {u"valorPPRCoContribuicoesPatronaisPessoalCivilAtivo"},
    {u"valorPPRCoContribuicoesPatronaisPessoalCivilInativo"},
    {u"valorPPRCoContribuicoesPatronaisPessoalCivilPensionista"},
    {u"valorPPRCoContribuicoesPatronaisPessoalMilitarAtivo"},
    {u"valorPPRCoContribuicoesPatronaisPessoalMilitarInativo"},
    {u"valorPPRCoContribuicoesPatronaisPessoalMilitarPensionista"},
    {u"valorPPRCoContribuicoesPatronaisParcelamento"},
    {u"valorPPRCoReceitaPatrimonialImobiliaria"},
    {u"valorPPRCoReceitaPatrimonialMobiliarios"},
    {u"valorPPRCoReceitaPatrimonialOutras"},
    {u"valorPPRCoReceitaServicos"},
    {u"valorPPRCoReceitaAportePeriodico"},
    {u"valorPPRCoCompensacaoRGPSRPPS"},
    {u"valorPPRCoDemaisReceitasCorrentes"},
    {u"valorPPRCaAlienacaoBens"},
    {u"valorPPRCaAmortizacaoEmprestimos"},
    {u"valorPPRCaOutrasReceitasCapital"},
    {u"valorPPDAdDespesasCorrentes"},
    {u"valorPPDAdDespesasCapital"},
    {u"valorPPDPrPessoalCivilAposentadorias"},
    {u"valorPPDPrPessoalCivilPensoes"},
    {u"valorPPDPrPessoalCivilOutros"},
    {u"valorPPDPrPessoalMilitarReformas"},
    {u"valorPPDPrPessoalMilitarPensoes"},
    {u"valorPPDPrPessoalMilitarOutros"},
    {u"valorPPDPrCompensacaoRPPSRGPS"},
    {u"valorPPDPrDemaisDespesasPrevidenciarias"},
    {u"valorPPRecursosRPPSArrecadadosExerciciosAnteriores"},
    {u"valorPPReservaOrcamentariaRPPS"},
    {u"valorPPAPAContribuicaoPatronalSuplementar"},
    {u"valorPPAPAAportePeriodicosValoresPredefinidos"},
    {u"valorPPAOutrosAportes"},
    {u"valorPPARecursosCoberturaDeficitFinanceiro"},
    {u"valorPPBDCaixaEquivalentes"},
    {u"valorPPBDInvestimentosAplicacoes"},
    {u"valorPPBDOutros"},
    {u"valorPFRCoContribuicoesSeguradosPessoalCivilAtivo"},
    {u"valorPFRCoContribuicoesSeguradosPessoalCivilInativo"},
    {u"valorPFRCoContribuicoesSeguradosPessoalCivilPensionista"},
    {u"valorPFRCoContribuicoesSeguradosPessoalMilitarAtivo"},
    {u"valorPFRCoContribuicoesSeguradosPessoalMilitarInativo"},
    {u"valorPFRCoContribuicoesSeguradosPessoalMilitarPensionista"},
    {u"valorPFRCoContribuicoesPatronaisPessoalCivilAtivo"},
    {u"valorPFRCoContribuicoesPatronaisPessoalCivilInativo"},
    {u"valorPFRCoContribuicoesPatronaisPessoalCivilPensionista"},
    {u"valorPFRCoContribuicoesPatronaisPessoalMilitarAtivo"},
    {u"valorPFRCoContribuicoesPatronaisPessoalMilitarInativo"},
    {u"valorPFRCoContribuicoesPatronaisPessoalMilitarPensionista"},
    {u"valorPFRCoContribuicoesPatronaisParcelamento"},
    {u"valorPFRCoReceitaPatrimonialImobiliaria"},
    {u"valorPFRCoReceitaPatrimonialMobiliarios"},
    {u"valorPFRCoReceitaPatrimonialOutras"},
    {u"valorPFRCoReceitaServicos"},
    {u"valorPFRCoCompensacaoRGPSRPPS"},
    {u"valorPFRCoDemaisReceitasCorrentes"},
    {u"valorPFRCaAlienacaoBens"},
    {u"valorPFRCaAmortizacaoEmprestimos"},
    {u"valorPFRCaOutrasReceitasCapital"},
    {u"valorPFDAdDespesasCorrentes"},
    {u"valorPFDAdDespesasCapital"},
    {u"valorPFDPrPessoalCivilAposentadorias"},
    {u"valorPFDPrPessoalCivilPensoes"},
    {u"valorPFDPrPessoalCivilOutros"},
    {u"valorPFDPrPessoalMilitarReformas"},
    {u"valorPFDPrPessoalMilitarPensoes"},
    {u"valorPFDPrPessoalMilitarOutros"},
    {u"valorPFDPrCompensacaoRPPSRGPS"},
    {u"valorPFDPrDemaisDespesasPrevidenciarias"},
    {u"valorPFARecursosCoberturaInsuficienciasFinanceiras"},
    {u"valorPFARecursosFormacaoReserva"},
};

} // namespace

// The header passes this function's address as a template argument to TXMLGrade, as it does with
// the other tables' functions, so a new name or signature has to be carried over there.
const xmlbind::TypeSpec& TipoMetasAnuais03() {
    // Initialised once, on the first call, even when several threads arrive together. Reordering
    // the joined stems reorders the table's lines.
    static const Grade grade(u"MetasAnuais03Tipo", kMetasAnuais03, ldo::kAnoESeguintes);
    return grade.tipo();
}

const xmlbind::TypeSpec& TipoAlienacaoAtivo07() {
    // The suffix set fixes which year each column stands for. Annex 08 takes a different set, so
    // exchanging the two would file amounts under the wrong years.
    static const Grade grade(u"AlienacaoAtivo07Tipo", kAlienacaoAtivo07, ldo::kAnterioresDoMaisProximo);
    return grade.tipo();
}

const xmlbind::TypeSpec& TipoReceitasDespesasPrevidenciarias08() {
    // Here 76 stems meet three suffixes, which makes 228 elements: valorPPRCoReceitaServicos, for
    // instance, gives valorPPRCoReceitaServicos_Ano_4, then _Ano_3 and _Ano_2.
    static const Grade grade(u"ReceitasDespesasPrevidenciarias08Tipo", kReceitasDespesasPrevidenciarias08,
                             ldo::kAnterioresDoMaisAntigo);
    return grade.tipo();
}

const xmlbind::TypeSpec& TipoProjecaoRPPS09() {
    // No stems or suffixes here: the annex is a list with one item per exercise, so the static
    // holds the type table itself and there is no Grade around it.
    static const xmlbind::TypeSpec tipo = ldo::ColecaoDeExercicios(u"ProjecaoRPPS09Tipo");
    return tipo;
}

// The shared root template reaches this layout's tables through Esquema, which is why this is a
// static member and not a free function like the others.
const xmlbind::TypeSpec& Esquema::Remessa() {
    // The entries go by position. The first two have the same type, so the compiler would accept
    // them swapped and the annexes would get each other's table. The last two also carry their
    // element names; that of annex 08 is spelled again in Esquema::kAnexo08 and the two must stay
    // equal.
    static const ldo::TipoRemessa remessa({
        TipoMetasAnuais03(),
        TipoAlienacaoAtivo07(),
        xmlbind::child(u"receitasDespesasPrevidenciarias08", TipoReceitasDespesasPrevidenciarias08()),
        xmlbind::child(u"projecaoRPPS09", TipoProjecaoRPPS09()),
    });
    return remessa.tipo();
}

} // namespace zuvera::xml::xsd_ldo
