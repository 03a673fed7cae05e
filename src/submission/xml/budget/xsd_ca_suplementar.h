#pragma once

#include "submission/xml/budget/credito_tipo.h"

// The binding unit of "creditos_suplementar.XML": a root, the list of credits and the credit.
namespace zuvera::xml::xsd_ca_suplementar {

inline constexpr EsquemaCredito kEsquema{
    u"CreditoSuplementarTipo",
    u"CreditosSuplementaresTipo",
    u"creditoSuplementar",
    u"creditosSuplementares",
    u"excecoesLoa",
    PosicaoProprio::Ultimo,
};

class TXMLCreditoSuplementarTipo : public TXMLCreditoDe<kEsquema> {
public:
    QString excecoesLoa() { return GetText(u"excecoesLoa"); }
    void setExcecoesLoa(const QString& v) { SetText(u"excecoesLoa", v); }
};

using TXMLCreditosSuplementaresTipo = TXMLCreditosDe<kEsquema, TXMLCreditoSuplementarTipo>;

class TXMLRemessa : public TXMLRemessaCreditoDe<kEsquema, TXMLCreditosSuplementaresTipo> {
public:
    TXMLCreditosSuplementaresTipo& creditosSuplementares() { return Creditos(); }
};

// The interfaces are the classes' public operations.
using IXMLRemessa = TXMLRemessa;
using IXMLCreditosSuplementaresTipo = TXMLCreditosSuplementaresTipo;
using IXMLCreditoSuplementarTipo = TXMLCreditoSuplementarTipo;

} // namespace zuvera::xml::xsd_ca_suplementar
