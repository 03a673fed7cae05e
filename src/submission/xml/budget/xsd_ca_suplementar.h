#pragma once

#include "submission/xml/budget/credito_tipo.h"
#include "submission/xml/remessa.h"

// The binding unit of "creditos_suplementar.XML": a root, the list of credits and the credit.
namespace zuvera::xml::xsd_ca_suplementar {

class TXMLCreditoSuplementarTipo : public TXMLCreditoTipo {
public:
    TXMLCreditoSuplementarTipo()
        : TXMLCreditoTipo(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString excecoesLoa() { return GetText(u"excecoesLoa"); }
    void setExcecoesLoa(const QString& v) { SetText(u"excecoesLoa", v); }
};

class TXMLCreditosSuplementaresTipo : public TXMLCreditosTipo<TXMLCreditoSuplementarTipo> {
public:
    TXMLCreditosSuplementaresTipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

class TXMLRemessa : public TXMLRemessaCabecalho {
public:
    TXMLRemessa()
        : TXMLRemessaCabecalho(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLCreditosSuplementaresTipo& creditosSuplementares() {
        return Child<TXMLCreditosSuplementaresTipo>(u"creditosSuplementares");
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLCreditosSuplementaresTipo>(u"creditosSuplementares");
        TXMLRemessaCabecalho::AfterConstruction();
    }
};

// The interfaces are the classes' public operations.
using IXMLRemessa = TXMLRemessa;
using IXMLCreditosSuplementaresTipo = TXMLCreditosSuplementaresTipo;
using IXMLCreditoSuplementarTipo = TXMLCreditoSuplementarTipo;

} // namespace zuvera::xml::xsd_ca_suplementar
