#pragma once

#include "platform/xmlbind/xml_node.h"

#include <QString>

namespace zuvera::xml {

// The accessors every credit item shares; the supplementary item adds
// `excecoesLoa`, the special and extraordinary items `lei`.
class TXMLCreditoTipo : public xmlbind::TXMLNode {
public:
    using xmlbind::TXMLNode::TXMLNode;

    QString numeroDecreto() { return GetText(u"numeroDecreto"); }
    QString valorSupervavitFinanceiro() { return GetText(u"valorSupervavitFinanceiro"); }
    QString valorExcessoArrecadacao() { return GetText(u"valorExcessoArrecadacao"); }
    QString valorAnulacao() { return GetText(u"valorAnulacao"); }
    QString valorOpercaoCredito() { return GetText(u"valorOpercaoCredito"); }
    void setNumeroDecreto(const QString& v) { SetText(u"numeroDecreto", v); }
    void setValorSupervavitFinanceiro(const QString& v) { SetText(u"valorSupervavitFinanceiro", v); }
    void setValorExcessoArrecadacao(const QString& v) { SetText(u"valorExcessoArrecadacao", v); }
    void setValorAnulacao(const QString& v) { SetText(u"valorAnulacao", v); }
    void setValorOpercaoCredito(const QString& v) { SetText(u"valorOpercaoCredito", v); }
};

// A collection of credit items, bound to the item class ItemT.
template <class ItemT> using TXMLCreditosTipo = xmlbind::TXMLColecaoDe<ItemT>;

} // namespace zuvera::xml
