/*
 * Describes at compile time the XML shape of the extraordinary-credit document, from the bottom
 * up: the text elements of one credit, the credit type, the collection that repeats it, and the
 * root that holds the collection beside the header elements. Each constant is built from an
 * earlier one, so their order here is fixed.
 */
#include "submission/xml/budget/xsd_ca_extraordinario.h"

namespace zuvera::xml::xsd_ca_extraordinario {

namespace {

using xmlbind::ValueType;

// The law stands at index 0 and numeroDecreto at 1, the same places elementosCredito gives them
// for PosicaoProprio::Primeiro.
constexpr xmlbind::ElementSpec kCreditoExtraordinarioTipoElementos[] = {
    xmlbind::value(u"lei", ValueType::Text),
    xmlbind::value(u"numeroDecreto", ValueType::Text),
    xmlbind::value(u"valorSupervavitFinanceiro", ValueType::Text),
    xmlbind::value(u"valorExcessoArrecadacao", ValueType::Text),
    xmlbind::value(u"valorAnulacao", ValueType::Text),
    xmlbind::value(u"valorOpercaoCredito", ValueType::Text),
};
constexpr xmlbind::TypeSpec kCreditoExtraordinarioTipo =
    xmlbind::nodeType(u"CreditoExtraordinarioTipo", kCreditoExtraordinarioTipoElementos);
constexpr xmlbind::TypeSpec kCreditosExtraordinariosTipo = xmlbind::collectionType(
    u"CreditosExtraordinariosTipo", u"creditoExtraordinario", kCreditoExtraordinarioTipo);
constexpr auto kRemessaElementos = remessaElementos(
    ValueType::UInt32, std::array{xmlbind::child(u"creditosExtraordinarios", kCreditosExtraordinariosTipo)});
constexpr xmlbind::TypeSpec kRemessa = xmlbind::nodeType(u"Remessa", kRemessaElementos);

} // namespace

const xmlbind::TypeSpec& TXMLCreditoExtraordinarioTipo::Tipo() {
    return kCreditoExtraordinarioTipo;
}

const xmlbind::TypeSpec& TXMLCreditosExtraordinariosTipo::Tipo() {
    return kCreditosExtraordinariosTipo;
}

const xmlbind::TypeSpec& TXMLRemessa::Tipo() {
    return kRemessa;
}

} // namespace zuvera::xml::xsd_ca_extraordinario
