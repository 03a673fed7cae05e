#pragma once

#include "submission/xml/budget/credito_tipo.h"

// The binding unit of "creditos_extraordinarios.XML": a root, the list of credits and the credit.
namespace zuvera::xml::xsd_ca_extraordinario {

inline constexpr EsquemaCredito kEsquema{
    u"CreditoExtraordinarioTipo",
    u"CreditosExtraordinariosTipo",
    u"creditoExtraordinario",
    u"creditosExtraordinarios",
    u"lei",
    PosicaoProprio::Primeiro,
};

using TXMLCreditoExtraordinarioTipo = TXMLCreditoComLei<kEsquema>;
using TXMLCreditosExtraordinariosTipo = TXMLCreditosDe<kEsquema, TXMLCreditoExtraordinarioTipo>;

class TXMLRemessa : public TXMLRemessaCreditoDe<kEsquema, TXMLCreditosExtraordinariosTipo> {
public:
    TXMLCreditosExtraordinariosTipo& creditosExtraordinarios() { return Creditos(); }
};

// The interfaces are the classes' public operations.
using IXMLRemessa = TXMLRemessa;
using IXMLCreditosExtraordinariosTipo = TXMLCreditosExtraordinariosTipo;
using IXMLCreditoExtraordinarioTipo = TXMLCreditoExtraordinarioTipo;

} // namespace zuvera::xml::xsd_ca_extraordinario
