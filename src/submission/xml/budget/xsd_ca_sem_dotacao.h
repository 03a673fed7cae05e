#pragma once

#include "submission/xml/budget/credito_tipo.h"
#include "submission/xml/remessa.h"

// The binding unit of "creditos_especiais.XML": a root, the list of credits and the credit.
namespace zuvera::xml::xsd_ca_sem_dotacao {

class TXMLCreditoEspecialTipo : public TXMLCreditoTipo {
public:
    TXMLCreditoEspecialTipo()
        : TXMLCreditoTipo(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString lei() { return GetText(u"lei"); }
    void setLei(const QString& v) { SetText(u"lei", v); }
};

class TXMLCreditosEspeciaisTipo : public TXMLCreditosTipo<TXMLCreditoEspecialTipo> {
public:
    TXMLCreditosEspeciaisTipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

class TXMLRemessa : public TXMLRemessaCabecalho {
public:
    TXMLRemessa()
        : TXMLRemessaCabecalho(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLCreditosEspeciaisTipo& creditosEspeciais() {
        return Child<TXMLCreditosEspeciaisTipo>(u"creditosEspeciais");
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLCreditosEspeciaisTipo>(u"creditosEspeciais");
        TXMLRemessaCabecalho::AfterConstruction();
    }
};

// The interfaces are the classes' public operations.
using IXMLRemessa = TXMLRemessa;
using IXMLCreditosEspeciaisTipo = TXMLCreditosEspeciaisTipo;
using IXMLCreditoEspecialTipo = TXMLCreditoEspecialTipo;

} // namespace zuvera::xml::xsd_ca_sem_dotacao
