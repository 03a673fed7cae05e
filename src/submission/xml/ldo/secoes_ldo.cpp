/*
 * Builds the tables that tell the xmlbind nodes which elements each section of the LDO document
 * has and what value types they carry. Sections with fixed names are constexpr tables nested from
 * the leaves up, while grid sections, whose elements are stems crossed with year suffixes, are
 * generated by Grade on first use. TipoRemessa joins both kinds with a layout's own sections under
 * the root. The macro at the end hands the constexpr tables to the classes' Tipo() methods, whose
 * results the constructors pass to their base.
 */
#include "submission/xml/ldo/secoes_ldo.h"

#include "submission/xml/remessa.h"

#include <array>

namespace zuvera::xml::ldo {

namespace {

using xmlbind::child;
using xmlbind::list;
using xmlbind::value;
using xmlbind::ValueType;

// Holds one entry rather than none because Grade multiplies stems by suffixes: one entry gives one
// element per stem, while an empty list would give a type without elements.
constexpr std::u16string_view kSemSufixoAnos[] = {u""};
constexpr std::u16string_view kAnoSeguintes[] = {u"_Ano", u"_Ano_1", u"_Ano_2"};
// The fourth suffix joins the stem directly, so valorCorrenteReceitaTotal becomes
// valorCorrenteReceitaTotalAno, between valorCorrenteReceitaTotal_Ano_1 and
// valorCorrenteReceitaTotal_1_Ano.
constexpr std::u16string_view kSeisAnosComparados[] = {u"_Ano_3", u"_Ano_2", u"_Ano_1",
                                                       u"Ano",    u"_1_Ano", u"_2_Ano"};
constexpr std::u16string_view kAnterioresProximoPrimeiro[] = {u"_Ano_2", u"_Ano_3", u"_Ano_4"};
// Same three suffixes as the list above in reverse. Grade keeps the order it is given, so swapping
// the two lists keeps the element names but changes their sequence in the table.
constexpr std::u16string_view kAnterioresAntigoPrimeiro[] = {u"_Ano_4", u"_Ano_3", u"_Ano_2"};

// Entries that give no type take Raiz's default, Int64. With the single suffix used for this
// section, each entry stands for one element, 17 in all.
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

constexpr Raiz kMargemExpansaoDespesas11[] = {
    {u"valorAumentoPermanenteReceita"},
    {u"valorTransferenciasConstitucionais"},
    {u"valorTransferenciasFUNDEB"},
    {u"valorReducaoPermanenteDespesa"},
    {u"valorNovasDOCC"},
    {u"valorNovasDOCCGeradasPPP"},
};

// Annex 01.
constexpr xmlbind::ElementSpec kIndicador01TipoElementos[] = {
    value(u"nomeIndicador", ValueType::Text),
    value(u"valorEstimadoIndicador", ValueType::Text),
};
// A type must be declared before the table that nests it, so the order within an annex runs from
// the innermost element outwards: indicator, collection, then the programme that contains them.
constexpr xmlbind::TypeSpec kIndicador01Tipo =
    xmlbind::nodeType(u"Indicador01Tipo", kIndicador01TipoElementos);
constexpr xmlbind::TypeSpec kIndicadores01Tipo =
    xmlbind::collectionType(u"Indicadores01Tipo", u"indicador01", kIndicador01Tipo);

// The table lists both elements and does not itself say that one replaces the other.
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

// These names are spelled again in TXMLPrograma01Tipo, in its getters, setters and
// RegisterChildNode calls. The compiler does not compare the strings, so a rename has to be made
// in both places.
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

// Unlike the simple providence, each entry also names the liability it answers, since several of
// them share one parent.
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
// Shared by contingent liabilities and other fiscal risks alike, so a change here alters both
// branches of annex 02.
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

// Differs from the contingent liability only in the name of its description element; the
// providences below it are the same type.
constexpr xmlbind::ElementSpec kOutroRiscoFiscalPassivo02TipoElementos[] = {
    value(u"descricaoOutroRiscoFiscalPassivo", ValueType::Text),
    child(u"providencias02", kProvidencias02Tipo),
};
constexpr xmlbind::TypeSpec kOutroRiscoFiscalPassivo02Tipo =
    xmlbind::nodeType(u"OutroRiscoFiscalPassivo02Tipo", kOutroRiscoFiscalPassivo02TipoElementos);
constexpr xmlbind::TypeSpec kDemaisRiscosFiscaisPassivos02Tipo = xmlbind::collectionType(
    u"DemaisRiscosFiscaisPassivos02Tipo", u"outroRiscoFiscalPassivo02", kOutroRiscoFiscalPassivo02Tipo);

// Uses list instead of child because either name may occur several times under this parent.
// TXMLRiscosFiscaisProvidencias02Tipo accordingly reaches them through List() and the TXMLLista
// wrapper, not through Child().
constexpr xmlbind::ElementSpec kRiscosFiscaisProvidencias02TipoElementos[] = {
    list(u"passivosContingentes02", kPassivosContingentes02Tipo),
    list(u"demaisRiscosFiscaisPassivos02", kDemaisRiscosFiscaisPassivos02Tipo),
};
constexpr xmlbind::TypeSpec kRiscosFiscaisProvidencias02Tipo =
    xmlbind::nodeType(u"RiscosFiscaisProvidencias02Tipo", kRiscosFiscaisProvidencias02TipoElementos);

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

// Only the single exercise has a fixed table. The collection around it is named by each layout and
// comes from ColecaoDeExercicios.
constexpr xmlbind::TypeSpec kProjecaoExercicioRPPS09Tipo =
    xmlbind::nodeType(u"ProjecaoExercicioRPPS09Tipo", kProjecaoExercicioRPPS09TipoElementos);
constexpr xmlbind::TypeSpec kRenunciaReceita10Tipo =
    xmlbind::nodeType(u"RenunciaReceita10Tipo", kRenunciaReceita10TipoElementos);
constexpr xmlbind::TypeSpec kRenunciaReceitas10Tipo =
    xmlbind::collectionType(u"RenunciaReceitas10Tipo", u"renunciaReceita10", kRenunciaReceita10Tipo);

} // namespace

// The header declares these spans extern, which gives them external linkage although const would
// otherwise keep them local. The arrays behind them stay private to this unit but last for the
// whole program, so the views remain valid. They are constant-initialised, so static initialisers
// in other units can already read them.
const std::span<const std::u16string_view> kAnoESeguintes{kAnoSeguintes};
const std::span<const std::u16string_view> kSeisAnos{kSeisAnosComparados};
const std::span<const std::u16string_view> kAnterioresDoMaisProximo{kAnterioresProximoPrimeiro};
const std::span<const std::u16string_view> kAnterioresDoMaisAntigo{kAnterioresAntigoPrimeiro};
const std::span<const std::u16string_view> kSemSufixo{kSemSufixoAnos};

const std::span<const Raiz> kRaizesMetasComparadas05{kMetasComparadas05};
const std::span<const Raiz> kRaizesEvolucaoPL06{kEvolucaoPL06};
const std::span<const Raiz> kElementosMetasExerciciosAnteriores04{kMetasExerciciosAnteriores04};
const std::span<const Raiz> kElementosMargemExpansaoDespesas11{kMargemExpansaoDespesas11};

// Joins stem and suffix in the same order as Grade, so the result matches a name in the section's
// table: valorPatrimonio and _Ano_3 give valorPatrimonio_Ano_3. The lengths are passed explicitly
// because a string_view need not end in a null character.
QString Elemento(std::u16string_view raiz, std::u16string_view sufixo) {
    return QString::fromUtf16(raiz.data(), qsizetype(raiz.size())) +
           QString::fromUtf16(sufixo.data(), qsizetype(sufixo.size()));
}

// Works in two passes: first all the names, then the elements that refer to them. Merging the
// loops would make the views depend on m_nomes never reallocating, since moving a short string
// also moves its characters. If either input is empty, the type has no elements.
Grade::Grade(std::u16string_view nomeTipo, std::span<const Raiz> raizes,
             std::span<const std::u16string_view> sufixos) {
    m_nomes.reserve(raizes.size() * sufixos.size());
    std::vector<ValueType> tipos;
    for (const Raiz& r : raizes)
        for (std::u16string_view s : sufixos) {
            // Stems form the outer loop, so all years of one line stand together:
            // valorPatrimonio_Ano_2, _Ano_3 and _Ano_4 come before valorReservas_Ano_2. tipos
            // grows in step, so index i means the same element in both vectors.
            m_nomes.push_back(std::u16string(r.nome) + std::u16string(s));
            tipos.push_back(r.tipo);
        }
    m_elementos.reserve(m_nomes.size());
    for (std::size_t i = 0; i < m_nomes.size(); ++i)
        m_elementos.push_back(value(m_nomes[i], tipos[i]));
    // Comes last, once m_elementos is complete and will not grow again.
    m_tipo = xmlbind::nodeType(nomeTipo, m_elementos);
}

// Like the three functions below, builds its grid on the first call and keeps it until the program
// ends, so the returned reference can be held by nodes. C++ guarantees that concurrent first calls
// construct the static just once.
const xmlbind::TypeSpec& TipoMetasExerciciosAnteriores04() {
    static const Grade grade(u"MetasExerciciosAnteriores04Tipo", kMetasExerciciosAnteriores04,
                             kSemSufixoAnos);
    return grade.tipo();
}

// Crosses 14 stems with 6 suffixes into 84 elements: the seven lines in current values take the
// first 42 places, the same lines in constant values the rest.
const xmlbind::TypeSpec& TipoMetasComparadas05() {
    static const Grade grade(u"MetasComparadas05Tipo", kMetasComparadas05, kSeisAnosComparados);
    return grade.tipo();
}

// Gives 18 elements, from 6 stems and 3 years.
const xmlbind::TypeSpec& TipoEvolucaoPL06() {
    static const Grade grade(u"EvolucaoPL06Tipo", kEvolucaoPL06, kAnterioresProximoPrimeiro);
    return grade.tipo();
}

const xmlbind::TypeSpec& TipoMargemExpansaoDespesas11() {
    static const Grade grade(u"MargemExpansaoDespesas11Tipo", kMargemExpansaoDespesas11, kSemSufixoAnos);
    return grade.tipo();
}

// Only the type's name varies; the repeated element is projecaoExercicioRPPS09 in each case. The
// result is returned by value, so the caller has to store it for as long as tables or nodes refer
// to it.
xmlbind::TypeSpec ColecaoDeExercicios(std::u16string_view nomeTipo) {
    return xmlbind::collectionType(nomeTipo, u"projecaoExercicioRPPS09", kProjecaoExercicioRPPS09Tipo);
}

// Array order is the order of the annexes under the root. Annexes 08 and 09 arrive as finished
// element specs because their shape depends on the layout, whereas 03 and 07 differ only in the
// type wrapped here. Adding an annex also means raising the array size.
TipoRemessa::TipoRemessa(const SecoesRemessa& secoes) {
    const std::array<xmlbind::ElementSpec, 11> anexos{
        child(u"programas01", kProgramas01Tipo),
        child(u"riscosFiscaisProvidencias02", kRiscosFiscaisProvidencias02Tipo),
        child(u"metasAnuais03", secoes.metasAnuais03),
        child(u"metasExerciciosAnteriores04", TipoMetasExerciciosAnteriores04()),
        child(u"metasComparadas05", TipoMetasComparadas05()),
        child(u"evolucaoPL06", TipoEvolucaoPL06()),
        child(u"alienacaoAtivo07", secoes.alienacaoAtivo07),
        secoes.anexo08,
        secoes.anexo09,
        child(u"renunciaReceitas10", kRenunciaReceitas10Tipo),
        child(u"margemExpansaoDespesas11", TipoMargemExpansaoDespesas11()),
    };
    // Int32 is the type of the header's integers and has to agree with the GetInt32 and SetInt32
    // calls in TXMLRemessaComum.
    const auto elementos = remessaElementos(ValueType::Int32, anexos);
    // The joined list is a local, so it is copied into the member before m_tipo is built on it;
    // the type then rests on storage that lives as long as this object.
    m_elementos.assign(elementos.begin(), elementos.end());
    m_tipo = xmlbind::nodeType(u"Remessa", m_elementos);
}

// Defines Tipo() out of line because the tables sit in this unit's unnamed namespace, where the
// header cannot name them.
#define ZUVERA_TIPO_LDO(Classe, Constante)                                                                   \
    const xmlbind::TypeSpec& Classe::Tipo() {                                                                \
        return Constante;                                                                                    \
    }

// Each line pairs a class with its table. A wrong pairing would still compile and give the class
// another section's elements. The grid classes are absent because TXMLGrade takes its table
// function as a template argument.
ZUVERA_TIPO_LDO(TXMLIndicador01Tipo, kIndicador01Tipo)
ZUVERA_TIPO_LDO(TXMLIndicadores01Tipo, kIndicadores01Tipo)
ZUVERA_TIPO_LDO(TXMLIndicadoresPrograma01Tipo, kIndicadoresPrograma01Tipo)
ZUVERA_TIPO_LDO(TXMLAcao01Tipo, kAcao01Tipo)
ZUVERA_TIPO_LDO(TXMLAcoes01Tipo, kAcoes01Tipo)
ZUVERA_TIPO_LDO(TXMLPrograma01Tipo, kPrograma01Tipo)
ZUVERA_TIPO_LDO(TXMLProgramas01Tipo, kProgramas01Tipo)
ZUVERA_TIPO_LDO(TXMLProvidenciaSimples02Tipo, kProvidenciaSimples02Tipo)
ZUVERA_TIPO_LDO(TXMLMultiplaProvidencia02Tipo, kMultiplaProvidencia02Tipo)
ZUVERA_TIPO_LDO(TXMLMultiplasProvidencias02Tipo, kMultiplasProvidencias02Tipo)
ZUVERA_TIPO_LDO(TXMLProvidencias02Tipo, kProvidencias02Tipo)
ZUVERA_TIPO_LDO(TXMLPassivoContingente02Tipo, kPassivoContingente02Tipo)
ZUVERA_TIPO_LDO(TXMLPassivosContingentes02Tipo, kPassivosContingentes02Tipo)
ZUVERA_TIPO_LDO(TXMLOutroRiscoFiscalPassivo02Tipo, kOutroRiscoFiscalPassivo02Tipo)
ZUVERA_TIPO_LDO(TXMLDemaisRiscosFiscaisPassivos02Tipo, kDemaisRiscosFiscaisPassivos02Tipo)
ZUVERA_TIPO_LDO(TXMLRiscosFiscaisProvidencias02Tipo, kRiscosFiscaisProvidencias02Tipo)
ZUVERA_TIPO_LDO(TXMLProjecaoExercicioRPPS09Tipo, kProjecaoExercicioRPPS09Tipo)
ZUVERA_TIPO_LDO(TXMLRenunciaReceita10Tipo, kRenunciaReceita10Tipo)
ZUVERA_TIPO_LDO(TXMLRenunciaReceitas10Tipo, kRenunciaReceitas10Tipo)

#undef ZUVERA_TIPO_LDO

} // namespace zuvera::xml::ldo
