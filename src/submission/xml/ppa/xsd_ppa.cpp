/*
 * Describes the element tree of the plan document as constant tables: each type lists its elements
 * with their names and value types, and collections name the item they repeat. The tables are
 * built from the leaves up, since a constexpr table can only use one already defined above it.
 * They stay private to this source, and each node class hands out its own through Tipo().
 */
#include "submission/xml/ppa/xsd_ppa.h"

namespace zuvera::xml::xsd_ppa {

namespace {

using xmlbind::child;
using xmlbind::value;
using xmlbind::ValueType;

// Whole-number amounts, unlike the indicator and goal values, which are Text; the generator sets
// them to a plain 0.
constexpr xmlbind::ElementSpec kFonteFinanciamentoTipoElementos[] = {
    value(u"valorFonteMunicipal", ValueType::Int64), value(u"valorFonteEstadual", ValueType::Int64),
    value(u"valorFonteFederal", ValueType::Int64),   value(u"valorFonteOperacaoCredito", ValueType::Int64),
    value(u"valorFonteOutros", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kFonteFinanciamentoTipo =
    xmlbind::nodeType(u"FonteFinanciamentoTipo", kFonteFinanciamentoTipoElementos);

// The date and the two values are Text because the generator formats them itself, as in
// "2024-01-01" and "0.00".
constexpr xmlbind::ElementSpec kIndicadorTipoElementos[] = {
    value(u"nomeIndicador", ValueType::Text),
    value(u"unidadeMedida", ValueType::Text),
    value(u"dataMedida", ValueType::Text),
    value(u"valorAuferidoIndicador", ValueType::Text),
    value(u"valorEstimadoIndicador", ValueType::Text),
};
constexpr xmlbind::TypeSpec kIndicadorTipo = xmlbind::nodeType(u"IndicadorTipo", kIndicadorTipoElementos);
constexpr xmlbind::TypeSpec kIndicadoresTipo =
    xmlbind::collectionType(u"IndicadoresTipo", u"indicador", kIndicadorTipo);

// The generator fills one of these two: the list when the programme has indicators, the reason
// when it has none.
constexpr xmlbind::ElementSpec kIndicadoresProgramaTipoElementos[] = {
    child(u"indicadores", kIndicadoresTipo),
    value(u"justificativaAusenciaIndicador", ValueType::Text),
};
constexpr xmlbind::TypeSpec kIndicadoresProgramaTipo =
    xmlbind::nodeType(u"IndicadoresProgramaTipo", kIndicadoresProgramaTipoElementos);

// Text dates let the generator write an empty value for a date the plan does not give. Only the
// four expense amounts are numbers.
constexpr xmlbind::ElementSpec kAcaoTipoElementos[] = {
    value(u"codigoAcao", ValueType::Text),
    value(u"nomeAcao", ValueType::Text),
    value(u"codigoUnidadeGestora", ValueType::Text),
    value(u"nomeUnidadeGestora", ValueType::Text),
    value(u"codigoUnidadeOrcamentaria", ValueType::Text),
    value(u"nomeUnidadeOrcamentaria", ValueType::Text),
    value(u"objetivo", ValueType::Text),
    value(u"meta", ValueType::Text),
    value(u"unidadeMedidaMeta", ValueType::Text),
    value(u"valorMeta", ValueType::Text),
    value(u"tipoAcao", ValueType::Text),
    value(u"dataInicio", ValueType::Text),
    value(u"dataTermino", ValueType::Text),
    value(u"codigoFuncao", ValueType::Text),
    value(u"codigoSubfuncao", ValueType::Text),
    value(u"valorDespesaCorrenteTesouro", ValueType::Int64),
    value(u"valorDespesaCorrenteOutras", ValueType::Int64),
    value(u"valorDespesaCapitalTesouro", ValueType::Int64),
    value(u"valorDespesaCapitalOutras", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kAcaoTipo = xmlbind::nodeType(u"AcaoTipo", kAcaoTipoElementos);
constexpr xmlbind::TypeSpec kAcoesTipo = xmlbind::collectionType(u"AcoesTipo", u"acao", kAcaoTipo);

// The last three entries are nodes with elements of their own; the others hold a single value.
constexpr xmlbind::ElementSpec kProgramaTipoElementos[] = {
    value(u"codigoPrograma", ValueType::Text),
    value(u"nomePrograma", ValueType::Text),
    value(u"codigoOrgao", ValueType::Text),
    value(u"nomeOrgao", ValueType::Text),
    value(u"objetivo", ValueType::Text),
    value(u"metas", ValueType::Text),
    value(u"publicoAlvo", ValueType::Text),
    value(u"tipoPrograma", ValueType::Text),
    value(u"dataInicio", ValueType::Text),
    value(u"dataTermino", ValueType::Text),
    value(u"justificativa", ValueType::Text),
    value(u"esferaOrcamentaria", ValueType::Text),
    child(u"fonteFinanciamento", kFonteFinanciamentoTipo),
    child(u"indicadoresPrograma", kIndicadoresProgramaTipo),
    child(u"acoes", kAcoesTipo),
};
constexpr xmlbind::TypeSpec kProgramaTipo = xmlbind::nodeType(u"ProgramaTipo", kProgramaTipoElementos);
constexpr xmlbind::TypeSpec kProgramasTipo =
    xmlbind::collectionType(u"ProgramasTipo", u"programa", kProgramaTipo);

// remessaElementos builds the root's element list around the one part given here, programas; auto
// takes whatever type it returns.
constexpr auto kRemessaElementos =
    remessaElementos(ValueType::UInt32, std::array{child(u"programas", kProgramasTipo)});
constexpr xmlbind::TypeSpec kRemessa = xmlbind::nodeType(u"Remessa", kRemessaElementos);

} // namespace

// Returns a reference to a constant with static storage, so it stays valid as long as the program
// runs; the same holds for the functions below.
const xmlbind::TypeSpec& TXMLFonteFinanciamentoTipo::Tipo() {
    return kFonteFinanciamentoTipo;
}
const xmlbind::TypeSpec& TXMLIndicadorTipo::Tipo() {
    return kIndicadorTipo;
}
const xmlbind::TypeSpec& TXMLIndicadoresTipo::Tipo() {
    return kIndicadoresTipo;
}
const xmlbind::TypeSpec& TXMLIndicadoresProgramaTipo::Tipo() {
    return kIndicadoresProgramaTipo;
}
const xmlbind::TypeSpec& TXMLAcaoTipo::Tipo() {
    return kAcaoTipo;
}
const xmlbind::TypeSpec& TXMLAcoesTipo::Tipo() {
    return kAcoesTipo;
}
const xmlbind::TypeSpec& TXMLProgramaTipo::Tipo() {
    return kProgramaTipo;
}
const xmlbind::TypeSpec& TXMLProgramasTipo::Tipo() {
    return kProgramasTipo;
}
// The root of the tree: GERA_PPA_XML names this class when it starts the document.
const xmlbind::TypeSpec& TXMLRemessa::Tipo() {
    return kRemessa;
}

} // namespace zuvera::xml::xsd_ppa
