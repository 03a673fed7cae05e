#include "submission/xml/ldo2023/xsd_ldo2023.h"

#include <string>
#include <vector>

namespace zuvera::xml::xsd_ldo2023 {

namespace {

using xmlbind::child;
using xmlbind::list;
using xmlbind::value;
using xmlbind::ValueType;

// A grid section's type: one element per line and year column, lines
// outermost. The names are built once and never move, so the element table
// can point into them.
class Grade {
public:
    Grade(std::u16string_view nomeTipo, std::span<const Raiz> raizes,
          std::span<const std::u16string_view> sufixos) {
        m_nomes.reserve(raizes.size() * sufixos.size());
        std::vector<ValueType> tipos;
        for (const Raiz& r : raizes)
            for (std::u16string_view s : sufixos) {
                m_nomes.push_back(std::u16string(r.nome) + std::u16string(s));
                tipos.push_back(r.tipo);
            }
        m_elementos.reserve(m_nomes.size());
        for (std::size_t i = 0; i < m_nomes.size(); ++i)
            m_elementos.push_back(value(m_nomes[i], tipos[i]));
        m_tipo = xmlbind::nodeType(nomeTipo, m_elementos);
    }
    Grade(const Grade&) = delete;
    Grade& operator=(const Grade&) = delete;

    const xmlbind::TypeSpec& tipo() const { return m_tipo; }

private:
    std::vector<std::u16string> m_nomes;
    std::vector<xmlbind::ElementSpec> m_elementos;
    xmlbind::TypeSpec m_tipo;
};

constexpr std::u16string_view kSemSufixo[] = {u""};
constexpr std::u16string_view kAnoSeguintes[] = {u"_Ano", u"_Ano_1", u"_Ano_2"};
constexpr std::u16string_view kSeisAnos[] = {u"_Ano_3", u"_Ano_2", u"_Ano_1", u"Ano", u"_1_Ano", u"_2_Ano"};
constexpr std::u16string_view kAnterioresDoMaisProximo[] = {u"_Ano_2", u"_Ano_3", u"_Ano_4"};
constexpr std::u16string_view kAnterioresDoMaisAntigo[] = {u"_Ano_4", u"_Ano_3", u"_Ano_2"};

constexpr Raiz kMetasAnuais03[] = {
    {u"valorInflacaoProjetada", ValueType::Text},
    {u"valorProjecaoPIB"},
    {u"valorProjecaoRCL"},
    {u"valorPIBReal", ValueType::Double},
    {u"valorTaxaRealJuroDL", ValueType::Double},
    {u"valorCambio", ValueType::Double},
    {u"valorReceitaTotal"},
    {u"valorReceitasPrimarias"},
    {u"valorDespesaTotal"},
    {u"valorDespesasPrimarias"},
    {u"valorResultadoNominal"},
    {u"valorDividaPublicaConsolidada"},
    {u"valorDividaConsolidadaLiquida"},
    {u"valorReceitasAdvindasPPP"},
    {u"valorDespesasGeradasPPP"},
};

constexpr Raiz kMetasExerciciosAnteriores04[] = {
    {u"valorProjecaoPIB"},
    {u"valorRealizacaoPIB"},
    {u"valorRCL"},
    {u"valorPrevistoReceitaTotal"},
    {u"valorRealizadoReceitaTotal"},
    {u"valorPrevistoReceitasPrimarias"},
    {u"valorRealizadoReceitasPrimarias"},
    {u"valorPrevistoDespesaTotal"},
    {u"valorRealizadoDespesaTotal"},
    {u"valorPrevistoDespesasPrimarias"},
    {u"valorRealizadoDespesasPrimarias"},
    {u"valorPrevistoResultadoNominal"},
    {u"valorRealizadoResultadoNominal"},
    {u"valorPrevistoDividaPublicaConsolidada"},
    {u"valorRealizadoDividaPublicaConsolidada"},
    {u"valorPrevistoDividaConsolidadaLiquida"},
    {u"valorRealizadoDividaConsolidadaLiquida"},
};

constexpr Raiz kMetasComparadas05[] = {
    {u"valorCorrenteReceitaTotal"},
    {u"valorCorrenteReceitasPrimarias"},
    {u"valorCorrenteDespesaTotal"},
    {u"valorCorrenteDespesasPrimarias"},
    {u"valorCorrenteResultadoNominal"},
    {u"valorCorrenteDividaPublicaConsolidada"},
    {u"valorCorrenteDividaConsolidadaLiquida"},
    {u"valorConstanteReceitaTotal"},
    {u"valorConstanteReceitasPrimarias"},
    {u"valorConstanteDespesaTotal"},
    {u"valorConstanteDespesasPrimarias"},
    {u"valorConstanteResultadoNominal"},
    {u"valorConstanteDividaPublicaConsolidada"},
    {u"valorConstanteDividaConsolidadaLiquida"},
};

constexpr Raiz kEvolucaoPL06[] = {
    {u"valorPatrimonio"},   {u"valorReservas"},   {u"valorResultado"},
    {u"valorPatrimonioRP"}, {u"valorReservasRP"}, {u"valorResultadoRP"},
};

constexpr Raiz kAlienacaoAtivo07[] = {
    {u"valorAlienacaoBensMoveis"},
    {u"valorAlienacaoBensImoveis"},
    {u"valorAlienacaoBensIntangiveis"},
    {u"valorRendimentoAplicacaoFinanceira"},
    {u"valorInvestimentos"},
    {u"valorInversoesFinanceiras"},
    {u"valorAmortizacaoDivida"},
    {u"valorRGPS"},
    {u"valorRPPS"},
};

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

constexpr Raiz kReceitasDespesasMilitaresPrevidenciarias08[] = {
    {u"valorRMAtivos"},      {u"valorRMInativos"}, {u"valorRMPensionistas"}, {u"valorRMOutras"},
    {u"valorDMInatividade"}, {u"valorDMPensoes"},  {u"valorDMOutras"},
};

constexpr Raiz kMargemExpansaoDespesas11[] = {
    {u"valorAumentoPermanenteReceita"},
    {u"valorTransferenciasConstitucionais"},
    {u"valorTransferenciasFUNDEB"},
    {u"valorReducaoPermanenteDespesa"},
    {u"valorNovasDOCC"},
    {u"valorNovasDOCCGeradasPPP"},
};

// --- Annexes 01 and 02

constexpr xmlbind::ElementSpec kIndicador01Elementos[] = {
    value(u"nomeIndicador", ValueType::Text),
    value(u"valorEstimadoIndicador", ValueType::Text),
};
constexpr xmlbind::TypeSpec kIndicador01 = xmlbind::nodeType(u"Indicador01Tipo", kIndicador01Elementos);
constexpr xmlbind::TypeSpec kIndicadores01 =
    xmlbind::collectionType(u"Indicadores01Tipo", u"indicador01", kIndicador01);

constexpr xmlbind::ElementSpec kIndicadoresPrograma01Elementos[] = {
    child(u"indicadores01", kIndicadores01),
    value(u"justificativaAusenciaIndicador", ValueType::Text),
};
constexpr xmlbind::TypeSpec kIndicadoresPrograma01 =
    xmlbind::nodeType(u"IndicadoresPrograma01Tipo", kIndicadoresPrograma01Elementos);

constexpr xmlbind::ElementSpec kAcao01Elementos[] = {
    value(u"codigoAcao", ValueType::Text),
    value(u"nomeAcao", ValueType::Text),
    value(u"valorMeta", ValueType::Text),
};
constexpr xmlbind::TypeSpec kAcao01 = xmlbind::nodeType(u"Acao01Tipo", kAcao01Elementos);
constexpr xmlbind::TypeSpec kAcoes01 = xmlbind::collectionType(u"Acoes01Tipo", u"acao01", kAcao01);

constexpr xmlbind::ElementSpec kPrograma01Elementos[] = {
    value(u"codigoPrograma", ValueType::Text),
    value(u"nomePrograma", ValueType::Text),
    child(u"indicadoresPrograma01", kIndicadoresPrograma01),
    child(u"acoes01", kAcoes01),
};
constexpr xmlbind::TypeSpec kPrograma01 = xmlbind::nodeType(u"Programa01Tipo", kPrograma01Elementos);
constexpr xmlbind::TypeSpec kProgramas01 =
    xmlbind::collectionType(u"Programas01Tipo", u"programa01", kPrograma01);

constexpr xmlbind::ElementSpec kProvidenciaSimples02Elementos[] = {
    value(u"descricaoProvidencia", ValueType::Text),
    value(u"valor", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kProvidenciaSimples02 =
    xmlbind::nodeType(u"ProvidenciaSimples02Tipo", kProvidenciaSimples02Elementos);

constexpr xmlbind::ElementSpec kMultiplaProvidencia02Elementos[] = {
    value(u"descricaoPassivo", ValueType::Text),
    value(u"descricaoProvidencia", ValueType::Text),
    value(u"valor", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kMultiplaProvidencia02 =
    xmlbind::nodeType(u"MultiplaProvidencia02Tipo", kMultiplaProvidencia02Elementos);
constexpr xmlbind::TypeSpec kMultiplasProvidencias02 =
    xmlbind::collectionType(u"MultiplasProvidencias02Tipo", u"multiplaProvidencia02", kMultiplaProvidencia02);

constexpr xmlbind::ElementSpec kProvidencias02Elementos[] = {
    child(u"providenciaSimples02", kProvidenciaSimples02),
    child(u"multiplasProvidencias02", kMultiplasProvidencias02),
};
constexpr xmlbind::TypeSpec kProvidencias02 =
    xmlbind::nodeType(u"Providencias02Tipo", kProvidencias02Elementos);

constexpr xmlbind::ElementSpec kPassivoContingente02Elementos[] = {
    value(u"descricaoPassivoContingente", ValueType::Text),
    child(u"providencias02", kProvidencias02),
};
constexpr xmlbind::TypeSpec kPassivoContingente02 =
    xmlbind::nodeType(u"PassivoContingente02Tipo", kPassivoContingente02Elementos);
constexpr xmlbind::TypeSpec kPassivosContingentes02 =
    xmlbind::collectionType(u"PassivosContingentes02Tipo", u"passivoContingente02", kPassivoContingente02);

constexpr xmlbind::ElementSpec kOutroRiscoFiscalPassivo02Elementos[] = {
    value(u"descricaoOutroRiscoFiscalPassivo", ValueType::Text),
    child(u"providencias02", kProvidencias02),
};
constexpr xmlbind::TypeSpec kOutroRiscoFiscalPassivo02 =
    xmlbind::nodeType(u"OutroRiscoFiscalPassivo02Tipo", kOutroRiscoFiscalPassivo02Elementos);
constexpr xmlbind::TypeSpec kDemaisRiscosFiscaisPassivos02 = xmlbind::collectionType(
    u"DemaisRiscosFiscaisPassivos02Tipo", u"outroRiscoFiscalPassivo02", kOutroRiscoFiscalPassivo02);

constexpr xmlbind::ElementSpec kRiscosFiscaisProvidencias02Elementos[] = {
    list(u"passivosContingentes02", kPassivosContingentes02),
    list(u"demaisRiscosFiscaisPassivos02", kDemaisRiscosFiscaisPassivos02),
};
constexpr xmlbind::TypeSpec kRiscosFiscaisProvidencias02 =
    xmlbind::nodeType(u"RiscosFiscaisProvidencias02Tipo", kRiscosFiscaisProvidencias02Elementos);

// --- Annexes 09 and 10

constexpr xmlbind::ElementSpec kProjecaoExercicioRPPS09Elementos[] = {
    value(u"exercicio", ValueType::Int32),
    value(u"valorReceitasPrevidenciarias", ValueType::Int64),
    value(u"valorDespesasPrevidenciarias", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kProjecaoExercicioRPPS09 =
    xmlbind::nodeType(u"ProjecaoExercicioRPPS09Tipo", kProjecaoExercicioRPPS09Elementos);
constexpr xmlbind::TypeSpec kProjecoesRPPSPP09 =
    xmlbind::collectionType(u"ProjecoesRPPSPP09Tipo", u"projecaoExercicioRPPS09", kProjecaoExercicioRPPS09);
constexpr xmlbind::TypeSpec kProjecoesRPPSPF09 =
    xmlbind::collectionType(u"ProjecoesRPPSPF09Tipo", u"projecaoExercicioRPPS09", kProjecaoExercicioRPPS09);
constexpr xmlbind::TypeSpec kProjecoesRPPSM09 =
    xmlbind::collectionType(u"ProjecoesRPPSM09Tipo", u"projecaoExercicioRPPS09", kProjecaoExercicioRPPS09);

constexpr xmlbind::ElementSpec kProjecaoRPPS09Elementos[] = {
    list(u"projecoesRPPSPP09", kProjecoesRPPSPP09),
    list(u"projecoesRPPSPF09", kProjecoesRPPSPF09),
    list(u"projecoesRPPSM09", kProjecoesRPPSM09),
};
constexpr xmlbind::TypeSpec kProjecaoRPPS09 =
    xmlbind::nodeType(u"ProjecaoRPPS09Tipo", kProjecaoRPPS09Elementos);

constexpr xmlbind::ElementSpec kRenunciaReceita10Elementos[] = {
    value(u"tributo", ValueType::Text),
    value(u"modalidade", ValueType::Text),
    value(u"beneficiarios", ValueType::Text),
    value(u"ValorAnoReferencia", ValueType::Int64),
    value(u"ValorAnoReferencia_1", ValueType::Int64),
    value(u"ValorAnoReferencia_2", ValueType::Int64),
    value(u"compensacao", ValueType::Text),
};
constexpr xmlbind::TypeSpec kRenunciaReceita10 =
    xmlbind::nodeType(u"RenunciaReceita10Tipo", kRenunciaReceita10Elementos);
constexpr xmlbind::TypeSpec kRenunciaReceitas10 =
    xmlbind::collectionType(u"RenunciaReceitas10Tipo", u"renunciaReceita10", kRenunciaReceita10);

} // namespace

const std::span<const std::u16string_view> kSufixosMetasAnuais03{kAnoSeguintes};
const std::span<const std::u16string_view> kSufixosMetasComparadas05{kSeisAnos};
const std::span<const std::u16string_view> kSufixosAnteriores06e07{kAnterioresDoMaisProximo};
const std::span<const std::u16string_view> kSufixosAvaliacaoRPPS08{kAnterioresDoMaisAntigo};

const std::span<const Raiz> kRaizesMetasAnuais03{kMetasAnuais03};
const std::span<const Raiz> kRaizesMetasComparadas05{kMetasComparadas05};
const std::span<const Raiz> kRaizesEvolucaoPL06{kEvolucaoPL06};
const std::span<const Raiz> kRaizesAlienacaoAtivo07{kAlienacaoAtivo07};
const std::span<const Raiz> kRaizesReceitasDespesasPrevidenciarias08{kReceitasDespesasPrevidenciarias08};
const std::span<const Raiz> kRaizesReceitasDespesasAdministracaoPrevidenciarias08{
    kReceitasDespesasAdministracaoPrevidenciarias08};
const std::span<const Raiz> kRaizesMantidosTesouroPrevidenciarias08{kMantidosTesouroPrevidenciarias08};
const std::span<const Raiz> kRaizesReceitasDespesasMilitaresPrevidenciarias08{
    kReceitasDespesasMilitaresPrevidenciarias08};
const std::span<const Raiz> kElementosMetasExerciciosAnteriores04{kMetasExerciciosAnteriores04};
const std::span<const Raiz> kElementosMargemExpansaoDespesas11{kMargemExpansaoDespesas11};

QString Elemento(std::u16string_view raiz, std::u16string_view sufixo) {
    return QString::fromUtf16(raiz.data(), qsizetype(raiz.size())) +
           QString::fromUtf16(sufixo.data(), qsizetype(sufixo.size()));
}

#define ZUVERA_GRADE(Classe, Nome, Raizes, Sufixos)                                                          \
    const xmlbind::TypeSpec& Classe::Tipo() {                                                                \
        static const Grade grade(Nome, Raizes, Sufixos);                                                     \
        return grade.tipo();                                                                                 \
    }

ZUVERA_GRADE(TXMLMetasAnuais03Tipo, u"MetasAnuais03Tipo", kMetasAnuais03, kAnoSeguintes)
ZUVERA_GRADE(TXMLMetasExerciciosAnteriores04Tipo, u"MetasExerciciosAnteriores04Tipo",
             kMetasExerciciosAnteriores04, kSemSufixo)
ZUVERA_GRADE(TXMLMetasComparadas05Tipo, u"MetasComparadas05Tipo", kMetasComparadas05, kSeisAnos)
ZUVERA_GRADE(TXMLEvolucaoPL06Tipo, u"EvolucaoPL06Tipo", kEvolucaoPL06, kAnterioresDoMaisProximo)
ZUVERA_GRADE(TXMLAlienacaoAtivo07Tipo, u"AlienacaoAtivo07Tipo", kAlienacaoAtivo07, kAnterioresDoMaisProximo)
ZUVERA_GRADE(TXMLReceitasDespesasPrevidenciarias08Tipo, u"ReceitasDespesasPrevidenciarias08Tipo",
             kReceitasDespesasPrevidenciarias08, kAnterioresDoMaisAntigo)
ZUVERA_GRADE(TXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo,
             u"ReceitasDespesasAdministracaoPrevidenciarias08Tipo",
             kReceitasDespesasAdministracaoPrevidenciarias08, kAnterioresDoMaisAntigo)
ZUVERA_GRADE(TXMLMantidosTesouroPrevidenciarias08Tipo, u"MantidosTesouroPrevidenciarias08Tipo",
             kMantidosTesouroPrevidenciarias08, kAnterioresDoMaisAntigo)
ZUVERA_GRADE(TXMLReceitasDespesasMilitaresPrevidenciarias08Tipo,
             u"ReceitasDespesasMilitaresPrevidenciarias08Tipo", kReceitasDespesasMilitaresPrevidenciarias08,
             kAnterioresDoMaisAntigo)
ZUVERA_GRADE(TXMLMargemExpansaoDespesas11Tipo, u"MargemExpansaoDespesas11Tipo", kMargemExpansaoDespesas11,
             kSemSufixo)

#undef ZUVERA_GRADE

#define ZUVERA_TIPO(Classe, Constante)                                                                       \
    const xmlbind::TypeSpec& Classe::Tipo() {                                                                \
        return Constante;                                                                                    \
    }

ZUVERA_TIPO(TXMLIndicador01Tipo, kIndicador01)
ZUVERA_TIPO(TXMLIndicadores01Tipo, kIndicadores01)
ZUVERA_TIPO(TXMLIndicadoresPrograma01Tipo, kIndicadoresPrograma01)
ZUVERA_TIPO(TXMLAcao01Tipo, kAcao01)
ZUVERA_TIPO(TXMLAcoes01Tipo, kAcoes01)
ZUVERA_TIPO(TXMLPrograma01Tipo, kPrograma01)
ZUVERA_TIPO(TXMLProgramas01Tipo, kProgramas01)
ZUVERA_TIPO(TXMLProvidenciaSimples02Tipo, kProvidenciaSimples02)
ZUVERA_TIPO(TXMLMultiplaProvidencia02Tipo, kMultiplaProvidencia02)
ZUVERA_TIPO(TXMLMultiplasProvidencias02Tipo, kMultiplasProvidencias02)
ZUVERA_TIPO(TXMLProvidencias02Tipo, kProvidencias02)
ZUVERA_TIPO(TXMLPassivoContingente02Tipo, kPassivoContingente02)
ZUVERA_TIPO(TXMLPassivosContingentes02Tipo, kPassivosContingentes02)
ZUVERA_TIPO(TXMLOutroRiscoFiscalPassivo02Tipo, kOutroRiscoFiscalPassivo02)
ZUVERA_TIPO(TXMLDemaisRiscosFiscaisPassivos02Tipo, kDemaisRiscosFiscaisPassivos02)
ZUVERA_TIPO(TXMLRiscosFiscaisProvidencias02Tipo, kRiscosFiscaisProvidencias02)
ZUVERA_TIPO(TXMLProjecaoExercicioRPPS09Tipo, kProjecaoExercicioRPPS09)
ZUVERA_TIPO(TXMLProjecoesRPPSPP09Tipo, kProjecoesRPPSPP09)
ZUVERA_TIPO(TXMLProjecoesRPPSPF09Tipo, kProjecoesRPPSPF09)
ZUVERA_TIPO(TXMLProjecoesRPPSM09Tipo, kProjecoesRPPSM09)
ZUVERA_TIPO(TXMLProjecaoRPPS09Tipo, kProjecaoRPPS09)
ZUVERA_TIPO(TXMLRenunciaReceita10Tipo, kRenunciaReceita10)
ZUVERA_TIPO(TXMLRenunciaReceitas10Tipo, kRenunciaReceitas10)

#undef ZUVERA_TIPO

const xmlbind::TypeSpec& TXMLAvaliacaoRPPS08Tipo::Tipo() {
    static const xmlbind::ElementSpec elementos[] = {
        child(u"receitasDespesasPrevidenciarias08", TXMLReceitasDespesasPrevidenciarias08Tipo::Tipo()),
        child(u"receitasDespesasAdministracaoPrevidenciarias08",
              TXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo::Tipo()),
        child(u"mantidosTesouroPrevidenciarias08", TXMLMantidosTesouroPrevidenciarias08Tipo::Tipo()),
        child(u"receitasDespesasMilitaresPrevidenciarias08",
              TXMLReceitasDespesasMilitaresPrevidenciarias08Tipo::Tipo()),
    };
    static const xmlbind::TypeSpec tipo = xmlbind::nodeType(u"AvaliacaoRPPS08Tipo", elementos);
    return tipo;
}

const xmlbind::TypeSpec& TXMLRemessa::Tipo() {
    static const std::array<xmlbind::ElementSpec, 11> secoes{
        child(u"programas01", kProgramas01),
        child(u"riscosFiscaisProvidencias02", kRiscosFiscaisProvidencias02),
        child(u"metasAnuais03", TXMLMetasAnuais03Tipo::Tipo()),
        child(u"metasExerciciosAnteriores04", TXMLMetasExerciciosAnteriores04Tipo::Tipo()),
        child(u"metasComparadas05", TXMLMetasComparadas05Tipo::Tipo()),
        child(u"evolucaoPL06", TXMLEvolucaoPL06Tipo::Tipo()),
        child(u"alienacaoAtivo07", TXMLAlienacaoAtivo07Tipo::Tipo()),
        child(u"avaliacaoRPPS08", TXMLAvaliacaoRPPS08Tipo::Tipo()),
        child(u"projecaoRPPS09", kProjecaoRPPS09),
        child(u"renunciaReceitas10", kRenunciaReceitas10),
        child(u"margemExpansaoDespesas11", TXMLMargemExpansaoDespesas11Tipo::Tipo()),
    };
    static const auto elementos = remessaElementos(ValueType::Int32, secoes);
    static const xmlbind::TypeSpec tipo = xmlbind::nodeType(u"Remessa", elementos);
    return tipo;
}

void TXMLRemessa::AfterConstruction() {
    RegisterChildNode<TXMLProgramas01Tipo>(u"programas01");
    RegisterChildNode<TXMLRiscosFiscaisProvidencias02Tipo>(u"riscosFiscaisProvidencias02");
    RegisterChildNode<TXMLMetasAnuais03Tipo>(u"metasAnuais03");
    RegisterChildNode<TXMLMetasExerciciosAnteriores04Tipo>(u"metasExerciciosAnteriores04");
    RegisterChildNode<TXMLMetasComparadas05Tipo>(u"metasComparadas05");
    RegisterChildNode<TXMLEvolucaoPL06Tipo>(u"evolucaoPL06");
    RegisterChildNode<TXMLAlienacaoAtivo07Tipo>(u"alienacaoAtivo07");
    RegisterChildNode<TXMLAvaliacaoRPPS08Tipo>(u"avaliacaoRPPS08");
    RegisterChildNode<TXMLProjecaoRPPS09Tipo>(u"projecaoRPPS09");
    RegisterChildNode<TXMLRenunciaReceitas10Tipo>(u"renunciaReceitas10");
    RegisterChildNode<TXMLMargemExpansaoDespesas11Tipo>(u"margemExpansaoDespesas11");
    xmlbind::TXMLNode::AfterConstruction();
}

} // namespace zuvera::xml::xsd_ldo2023
