#pragma once

#include "platform/xmlbind/xml_node.h"
#include "submission/xml/gerador_xml.h"

#include <QString>

// The three additional-credit documents of one month (supplementary,
// special and extraordinary credits): one generator, the documents' table
// of differences as data.
namespace zuvera::xml {

struct DocumentoCredito {
    DocumentoXml documento;
    xmlbind::NodeClass (*raiz)(); // the unit's TXMLRemessa
    const char16_t* lista;        // the root's list element
    // Which allocations the document counts: those with an initial amount
    // (DOTAC) and the credit kind (CREDITO) that this condition selects.
    const char16_t* condicaoDotacao;
    bool porLei;            // credits grouped by law and decree, not by decree alone
    const char16_t* tabela; // texts of the error raised for a month without credits
    const char16_t* campo;
};

extern const DocumentoCredito kCreditoSuplementar;
extern const DocumentoCredito kCreditoEspecial;
extern const DocumentoCredito kCreditoExtraordinario;

// The credits of the month :MES (an integer parameter), one row per decree
// number (and law), in that order, with the sums of their positive changes
// by kind of covering resource: ANULACAO, EXCESSO, SUPERAVIT, OPERACAO.
QString ConsultaCreditos(const DocumentoCredito& documento);

class TGeradorCredito : public TGeradorXML {
public:
    TGeradorCredito(TDM& dm, const DocumentoCredito& documento);

    // Writes the document of the month `_Mes` into `_Local` and returns its
    // file name (also for a month without credits, whose document holds the
    // header alone and whose log one line); empty without an entity row.
    // A month other than "01" to "12" raises ErroGeracaoXml first.
    QString GeraCredito();

protected:
    void ValidaEntradas() override;

private:
    void PreencheCreditos(xmlbind::TXMLNode& remessa);

    const DocumentoCredito& m_documento;
};

class TdmXML_Credito_Suplementar : public TGeradorCredito {
public:
    explicit TdmXML_Credito_Suplementar(TDM& dm)
        : TGeradorCredito(dm, kCreditoSuplementar) {}
    QString GERA_CREDITO_SUPLEM_XML() { return GeraCredito(); }
};

class TdmXML_Credito_Especial : public TGeradorCredito {
public:
    explicit TdmXML_Credito_Especial(TDM& dm)
        : TGeradorCredito(dm, kCreditoEspecial) {}
    QString GERA_CREDITO_ESPECIAL_XML() { return GeraCredito(); }
};

class TdmXML_Credito_Extraordinario : public TGeradorCredito {
public:
    explicit TdmXML_Credito_Extraordinario(TDM& dm)
        : TGeradorCredito(dm, kCreditoExtraordinario) {}
    QString GERA_CREDITO_EXTRA_XML() { return GeraCredito(); }
};

} // namespace zuvera::xml
