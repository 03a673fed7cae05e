/*
 * Lays out the supplementary-credit document as nested constant tables: the elements of a credit
 * feed its type, that type feeds the list, and the list becomes the child that the root adds to
 * the header elements.
 */
#include "submission/xml/budget/xsd_ca_suplementar.h"

namespace zuvera::xml::xsd_ca_suplementar {

namespace {

using xmlbind::ValueType;

// Here the document's own element comes last: the five common elements take indexes 0 to 4 and
// excecoesLoa index 5, as PosicaoProprio::Ultimo does in elementosCredito. The special and
// extraordinary documents put theirs, lei, at index 0 instead.
constexpr xmlbind::ElementSpec kCreditoSuplementarTipoElementos[] = {
    xmlbind::value(u"numeroDecreto", ValueType::Text),
    xmlbind::value(u"valorSupervavitFinanceiro", ValueType::Text),
    xmlbind::value(u"valorExcessoArrecadacao", ValueType::Text),
    xmlbind::value(u"valorAnulacao", ValueType::Text),
    xmlbind::value(u"valorOpercaoCredito", ValueType::Text),
    xmlbind::value(u"excecoesLoa", ValueType::Text),
};
constexpr xmlbind::TypeSpec kCreditoSuplementarTipo =
    xmlbind::nodeType(u"CreditoSuplementarTipo", kCreditoSuplementarTipoElementos);
constexpr xmlbind::TypeSpec kCreditosSuplementaresTipo =
    xmlbind::collectionType(u"CreditosSuplementaresTipo", u"creditoSuplementar", kCreditoSuplementarTipo);
constexpr auto kRemessaElementos = remessaElementos(
    ValueType::UInt32, std::array{xmlbind::child(u"creditosSuplementares", kCreditosSuplementaresTipo)});
constexpr xmlbind::TypeSpec kRemessa = xmlbind::nodeType(u"Remessa", kRemessaElementos);

} // namespace

const xmlbind::TypeSpec& TXMLCreditoSuplementarTipo::Tipo() {
    return kCreditoSuplementarTipo;
}

const xmlbind::TypeSpec& TXMLCreditosSuplementaresTipo::Tipo() {
    return kCreditosSuplementaresTipo;
}

const xmlbind::TypeSpec& TXMLRemessa::Tipo() {
    return kRemessa;
}

} // namespace zuvera::xml::xsd_ca_suplementar
