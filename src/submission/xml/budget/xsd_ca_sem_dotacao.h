#pragma once

#include "submission/xml/budget/credito_tipo.h"

// The binding unit of "creditos_especiais.XML": a root, the list of credits and the credit.
namespace zuvera::xml::xsd_ca_sem_dotacao {

inline constexpr EsquemaCredito kEsquema{
    u"CreditoEspecialTipo",   u"CreditosEspeciaisTipo", u"creditoEspecial", u"creditosEspeciais", u"lei",
    PosicaoProprio::Primeiro,
};

using TXMLCreditoEspecialTipo = TXMLCreditoComLei<kEsquema>;
using TXMLCreditosEspeciaisTipo = TXMLCreditosDe<kEsquema, TXMLCreditoEspecialTipo>;

class TXMLRemessa : public TXMLRemessaCreditoDe<kEsquema, TXMLCreditosEspeciaisTipo> {
public:
    TXMLCreditosEspeciaisTipo& creditosEspeciais() { return Creditos(); }
};

// The interfaces are the classes' public operations.
using IXMLRemessa = TXMLRemessa;
using IXMLCreditosEspeciaisTipo = TXMLCreditosEspeciaisTipo;
using IXMLCreditoEspecialTipo = TXMLCreditoEspecialTipo;

} // namespace zuvera::xml::xsd_ca_sem_dotacao
