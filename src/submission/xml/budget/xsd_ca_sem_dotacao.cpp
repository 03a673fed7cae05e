/*
 * Holds the constant type tables of the special-credit document, where a root contains one list
 * and the list repeats one kind of credit item. The same names stand in the header's kEsquema,
 * from which TabelasCredito builds its tables, so a renamed element has to change in both places.
 */
#include "submission/xml/budget/xsd_ca_sem_dotacao.h"

namespace zuvera::xml::xsd_ca_sem_dotacao {

namespace {

using xmlbind::ValueType;

// The spellings valorSupervavitFinanceiro and valorOpercaoCredito are the ones TXMLCreditoTipo
// passes to GetText and SetText, so they must match letter for letter.
constexpr xmlbind::ElementSpec kCreditoEspecialTipoElementos[] = {
    xmlbind::value(u"lei", ValueType::Text),
    xmlbind::value(u"numeroDecreto", ValueType::Text),
    xmlbind::value(u"valorSupervavitFinanceiro", ValueType::Text),
    xmlbind::value(u"valorExcessoArrecadacao", ValueType::Text),
    xmlbind::value(u"valorAnulacao", ValueType::Text),
    xmlbind::value(u"valorOpercaoCredito", ValueType::Text),
};
constexpr xmlbind::TypeSpec kCreditoEspecialTipo =
    xmlbind::nodeType(u"CreditoEspecialTipo", kCreditoEspecialTipoElementos);
constexpr xmlbind::TypeSpec kCreditosEspeciaisTipo =
    xmlbind::collectionType(u"CreditosEspeciaisTipo", u"creditoEspecial", kCreditoEspecialTipo);
constexpr auto kRemessaElementos = remessaElementos(
    ValueType::UInt32, std::array{xmlbind::child(u"creditosEspeciais", kCreditosEspeciaisTipo)});
constexpr xmlbind::TypeSpec kRemessa = xmlbind::nodeType(u"Remessa", kRemessaElementos);

} // namespace

const xmlbind::TypeSpec& TXMLCreditoEspecialTipo::Tipo() {
    return kCreditoEspecialTipo;
}

const xmlbind::TypeSpec& TXMLCreditosEspeciaisTipo::Tipo() {
    return kCreditosEspeciaisTipo;
}

const xmlbind::TypeSpec& TXMLRemessa::Tipo() {
    return kRemessa;
}

} // namespace zuvera::xml::xsd_ca_sem_dotacao
