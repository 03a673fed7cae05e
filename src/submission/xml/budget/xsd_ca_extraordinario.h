#pragma once

#include "submission/xml/budget/credito_tipo.h"
#include "submission/xml/remessa.h"

// The binding unit of "creditos_extraordinarios.XML": a root, the list of credits and the credit.
namespace zuvera::xml::xsd_ca_extraordinario {

class TXMLCreditoExtraordinarioTipo : public TXMLCreditoTipo {
public:
    TXMLCreditoExtraordinarioTipo()
        : TXMLCreditoTipo(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString lei() { return GetText(u"lei"); }
    void setLei(const QString& v) { SetText(u"lei", v); }
};

class TXMLCreditosExtraordinariosTipo : public TXMLCreditosTipo<TXMLCreditoExtraordinarioTipo> {
public:
    TXMLCreditosExtraordinariosTipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

class TXMLRemessa : public TXMLRemessaCabecalho {
public:
    TXMLRemessa()
        : TXMLRemessaCabecalho(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLCreditosExtraordinariosTipo& creditosExtraordinarios() {
        return Child<TXMLCreditosExtraordinariosTipo>(u"creditosExtraordinarios");
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLCreditosExtraordinariosTipo>(u"creditosExtraordinarios");
        TXMLRemessaCabecalho::AfterConstruction();
    }
};

// The interfaces are the classes' public operations.
using IXMLRemessa = TXMLRemessa;
using IXMLCreditosExtraordinariosTipo = TXMLCreditosExtraordinariosTipo;
using IXMLCreditoExtraordinarioTipo = TXMLCreditoExtraordinarioTipo;

} // namespace zuvera::xml::xsd_ca_extraordinario
