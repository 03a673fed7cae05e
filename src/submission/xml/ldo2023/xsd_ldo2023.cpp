/*
 * Builds the tables that tell the XML binding which elements each section of the LDO document
 * holds, and in what order. Stem arrays are joined at compile time and crossed with year suffixes
 * into grids; grids and lists are then nested into the annex nodes and the root. The tables live
 * in function-local statics, so the first call for the root also builds the section tables it
 * names, and later calls return the same objects.
 */
#include "submission/xml/ldo2023/xsd_ldo2023.h"

namespace zuvera::xml::xsd_ldo2023 {

namespace {

using ldo::Grade;
using xmlbind::child;
using xmlbind::list;
using xmlbind::ValueType;

// Annex 03: the projections, this layout's macroeconomic parameters, then
// the goal lines.
constexpr std::array<Raiz, 3> kParametrosMetasAnuais03{{
    {u"valorPIBReal", ValueType::Double},
    {u"valorTaxaRealJuroDL", ValueType::Double},
    {u"valorCambio", ValueType::Double},
}};
// The joined length is deduced, but the size written in each std::array part is not: a fourth
// parameter needs `Raiz, 4`, or the initialiser fails to compile.
constexpr auto kMetasAnuais03 =
    ldo::junta(ldo::kProjecoesMetasAnuais03, kParametrosMetasAnuais03, ldo::kMetasDasMetasAnuais03);

// Annex 07: this layout adds the intangible assets and the yield of the
// proceeds' investments.
constexpr std::array<Raiz, 2> kProprioAlienacaoAtivo07{{
    {u"valorAlienacaoBensIntangiveis"},
    {u"valorRendimentoAplicacaoFinanceira"},
}};
// The two added stems name no value type and so take Raiz's default, unlike the annex 03
// parameters, which ask for Double.
constexpr auto kAlienacaoAtivo07 =
    ldo::junta(ldo::kAlienacoesAlienacaoAtivo07, kProprioAlienacaoAtivo07, ldo::kAplicacoesAlienacaoAtivo07);

// The capitalisation fund (FC), then the pay-as-you-go fund (FR). The court
// spells "Anterioes" and the administration's "Outro" as written here.
constexpr Raiz kReceitasDespesasPrevidenciarias08[] = {
    {u"valorRCFCCSAtivo"},
    {u"valorRCFCCSInativo"},
    {u"valorRCFCCSPensionista"},
    {u"valorRCFCCPAtivo"},
    {u"valorRCFCCPInativo"},
    {u"valorRCFCCPPensionista"},
    {u"valorRCFCReceitasImobiliarias"},
    {u"valorRCFCReceitasValoresMobiliarios"},
    {u"valorRCFCOutrasReceitasPatrimoniais"},
    {u"valorRCFCReceitaServicos"},
    {u"valorRCFCCompensacaoRegimes"},
    {u"valorRCFCAportesPeriodicos"},
    {u"valorRCFCDemaisReceitasCorrentes"},
    {u"valorRCFCAlienacao"},
    {u"valorRCFCAmortizacao"},
    {u"valorRCFCOutrasReceitasCapital"},
    {u"valorDFCAposentadorias"},
    {u"valorDFCPensoes"},
    {u"valorDFCCompensacaoRegimes"},
    {u"valorDFCDemaisDespesas"},
    {u"valorFCRecursosArrecadadosExerciciosAnterioes"},
    {u"valorFCReservaOrcamentaria"},
    {u"valorAFCContribuicaoPatronalSuplementar"},
    {u"valorAFCPeriodicoValoresPredefinidos"},
    {u"valorAFCOutros"},
    {u"valorAFCDeficitFinanceiro"},
    {u"valorBDFCCaixaEquivalentesCaixa"},
    {u"valorBDFCInvestimentosAplicacoes"},
    {u"valorBDFCOutros"},
    {u"valorRCFRCSAtivo"},
    {u"valorRCFRCSInativo"},
    {u"valorRCFRCSPensionista"},
    {u"valorRCFRCPAtivo"},
    {u"valorRCFRCPInativo"},
    {u"valorRCFRCPPensionista"},
    {u"valorRCFRReceitasImobiliarias"},
    {u"valorRCFRReceitasValoresMobiliarios"},
    {u"valorRCFROutrasReceitasPatrimoniais"},
    {u"valorRCFRReceitaServicos"},
    {u"valorRCFRCompensacaoRegimes"},
    {u"valorRCFRDemaisReceitasCorrentes"},
    {u"valorRCFRAlienacao"},
    {u"valorRCFRAmortizacao"},
    {u"valorRCFROutrasReceitasCapital"},
    {u"valorDFRAposentadorias"},
    {u"valorDFRPensoes"},
    {u"valorDFRCompensacaoRegimes"},
    {u"valorDFRDemaisDespesas"},
    {u"valorAFRCoberturaInsuficienciasFinanceiras"},
    {u"valorAFRFormacaoReserva"},
    {u"valorBDFRCaixaEquivalentesCaixa"},
    {u"valorBDFRInvestimentosAplicacoes"},
    {u"valorBDFROutros"},
};

// Seven stems over the three year columns of annex 08 give 21 elements; one more stem adds three.
constexpr Raiz kReceitasDespesasAdministracaoPrevidenciarias08[] = {
    {u"valorRAReceitasCorrentes"},
    {u"valorDAPessoalEncargosSociais"},
    {u"valorDADemaisDespesasCorrentes"},
    {u"valorDADespesasCapital"},
    {u"valorBDACaixaEquivalentesCaixa"},
    {u"valorBDAInvestimentosAplicacoes"},
    {u"valorBDAOutro"},
};

constexpr Raiz kMantidosTesouroPrevidenciarias08[] = {
    {u"valorRTContribuicoesServidores"},
    {u"valorRTDemaisContribuicoes"},
    {u"valorDTAposentadorias"},
    {u"valorDTPensoes"},
    {u"valorDTOutras"},
};

// Read across, then down: valorRMOutras comes before valorDMInatividade, because the initialiser
// order sets the line order.
constexpr Raiz kReceitasDespesasMilitaresPrevidenciarias08[] = {
    {u"valorRMAtivos"},      {u"valorRMInativos"}, {u"valorRMPensionistas"}, {u"valorRMOutras"},
    {u"valorDMInatividade"}, {u"valorDMPensoes"},  {u"valorDMOutras"},
};

} // namespace

// These spans only view the arrays above, which have static storage, so they stay valid for the
// whole run. The extern declarations in the header give these const objects external linkage;
// without them each would be private to its source file.
const std::span<const Raiz> kRaizesMetasAnuais03{kMetasAnuais03};
const std::span<const Raiz> kRaizesAlienacaoAtivo07{kAlienacaoAtivo07};
const std::span<const Raiz> kRaizesReceitasDespesasPrevidenciarias08{kReceitasDespesasPrevidenciarias08};
const std::span<const Raiz> kRaizesReceitasDespesasAdministracaoPrevidenciarias08{
    kReceitasDespesasAdministracaoPrevidenciarias08};
const std::span<const Raiz> kRaizesMantidosTesouroPrevidenciarias08{kMantidosTesouroPrevidenciarias08};
const std::span<const Raiz> kRaizesReceitasDespesasMilitaresPrevidenciarias08{
    kReceitasDespesasMilitaresPrevidenciarias08};

// Defines one table function per grid. The static keeps the Grade alive after the return, since
// callers hold a reference obtained from it. Each grid needs a function of its own because the
// header passes its address as the template argument that tells the node classes apart.
#define ZUVERA_GRADE(Funcao, Nome, Raizes, Sufixos)                                                          \
    const xmlbind::TypeSpec& Funcao() {                                                                      \
        static const Grade grade(Nome, Raizes, Sufixos);                                                     \
        return grade.tipo();                                                                                 \
    }

// The suffix set fixes the columns and their direction. For exercise 2024, annex 03 covers 2024,
// 2025 and 2026; annex 07 runs 2022, 2021, 2020, while annex 08 runs 2020, 2021, 2022. Swapping
// the last two sets would put values under the wrong years.
ZUVERA_GRADE(TipoMetasAnuais03, u"MetasAnuais03Tipo", kMetasAnuais03, ldo::kAnoESeguintes)
ZUVERA_GRADE(TipoAlienacaoAtivo07, u"AlienacaoAtivo07Tipo", kAlienacaoAtivo07, ldo::kAnterioresDoMaisProximo)
ZUVERA_GRADE(TipoReceitasDespesasPrevidenciarias08, u"ReceitasDespesasPrevidenciarias08Tipo",
             kReceitasDespesasPrevidenciarias08, ldo::kAnterioresDoMaisAntigo)
ZUVERA_GRADE(TipoReceitasDespesasAdministracaoPrevidenciarias08,
             u"ReceitasDespesasAdministracaoPrevidenciarias08Tipo",
             kReceitasDespesasAdministracaoPrevidenciarias08, ldo::kAnterioresDoMaisAntigo)
ZUVERA_GRADE(TipoMantidosTesouroPrevidenciarias08, u"MantidosTesouroPrevidenciarias08Tipo",
             kMantidosTesouroPrevidenciarias08, ldo::kAnterioresDoMaisAntigo)
ZUVERA_GRADE(TipoReceitasDespesasMilitaresPrevidenciarias08,
             u"ReceitasDespesasMilitaresPrevidenciarias08Tipo", kReceitasDespesasMilitaresPrevidenciarias08,
             ldo::kAnterioresDoMaisAntigo)

#undef ZUVERA_GRADE

const xmlbind::TypeSpec& TipoProjecoesRPPSPP09() {
    // The three projection tables differ only in type name, yet stay separate functions so that
    // each list gets its own node class.
    static const xmlbind::TypeSpec tipo = ldo::ColecaoDeExercicios(u"ProjecoesRPPSPP09Tipo");
    return tipo;
}
const xmlbind::TypeSpec& TipoProjecoesRPPSPF09() {
    static const xmlbind::TypeSpec tipo = ldo::ColecaoDeExercicios(u"ProjecoesRPPSPF09Tipo");
    return tipo;
}
const xmlbind::TypeSpec& TipoProjecoesRPPSM09() {
    static const xmlbind::TypeSpec tipo = ldo::ColecaoDeExercicios(u"ProjecoesRPPSM09Tipo");
    return tipo;
}

// The names here must match those the class registers in AfterConstruction and passes to Child, as
// they are plain strings the compiler can't compare. `elementos` comes before `tipo`, which is
// built from it.
const xmlbind::TypeSpec& TXMLAvaliacaoRPPS08Tipo::Tipo() {
    static const xmlbind::ElementSpec elementos[] = {
        child(u"receitasDespesasPrevidenciarias08", TipoReceitasDespesasPrevidenciarias08()),
        child(u"receitasDespesasAdministracaoPrevidenciarias08",
              TipoReceitasDespesasAdministracaoPrevidenciarias08()),
        child(u"mantidosTesouroPrevidenciarias08", TipoMantidosTesouroPrevidenciarias08()),
        child(u"receitasDespesasMilitaresPrevidenciarias08",
              TipoReceitasDespesasMilitaresPrevidenciarias08()),
    };
    static const xmlbind::TypeSpec tipo = xmlbind::nodeType(u"AvaliacaoRPPS08Tipo", elementos);
    return tipo;
}

// Uses `list` where annex 08 uses `child`, because each projection element repeats, and the class
// reads them back through List under the same names.
const xmlbind::TypeSpec& TXMLProjecaoRPPS09Tipo::Tipo() {
    static const xmlbind::ElementSpec elementos[] = {
        list(u"projecoesRPPSPP09", TipoProjecoesRPPSPP09()),
        list(u"projecoesRPPSPF09", TipoProjecoesRPPSPF09()),
        list(u"projecoesRPPSM09", TipoProjecoesRPPSM09()),
    };
    static const xmlbind::TypeSpec tipo = xmlbind::nodeType(u"ProjecaoRPPS09Tipo", elementos);
    return tipo;
}

// The first two entries are bare grid types, while annexes 08 and 09 also carry their element
// names. Both grids are TypeSpec objects matched by position, so exchanging them would still
// compile and give each annex the other's lines. The name avaliacaoRPPS08 must equal
// Esquema::kAnexo08.
const xmlbind::TypeSpec& Esquema::Remessa() {
    static const ldo::TipoRemessa remessa({
        TipoMetasAnuais03(),
        TipoAlienacaoAtivo07(),
        child(u"avaliacaoRPPS08", TXMLAvaliacaoRPPS08Tipo::Tipo()),
        child(u"projecaoRPPS09", TXMLProjecaoRPPS09Tipo::Tipo()),
    });
    return remessa.tipo();
}

} // namespace zuvera::xml::xsd_ldo2023
