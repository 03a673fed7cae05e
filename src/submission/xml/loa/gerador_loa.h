#pragma once

#include "data/interposers.h"
#include "submission/xml/gerador_xml.h"

#include <QString>

namespace zuvera::xml {

namespace xsd_loa {
class TXMLRemessa;
}

extern const DocumentoXml kDocumentoLOA;

// The budget law of the exercise, "LOA.XML": the revenue estimates and
// expense allowances of the exercise's database (every entity's rows) as
// annex 01 (totals by economic category), annex 02 (by nature code) and
// annexes 06 to 09 (the allowances by body, unit, function, subfunction,
// programme and action). Every amount is a whole number, an exact half going
// to the even unit.
class TdmXML_LOA : public TGeradorXML {
public:
    explicit TdmXML_LOA(TDM& dm);

    // Writes the document into `_Local` and returns "LOA.XML"; empty without
    // an entity row. Raises OnBar1 once per annex after emptying the bar.
    // An allowance whose body, unit, programme, action or resource is not
    // registered is still written, under an empty name, and logged once in
    // "log_erro_LOA.dat".
    QString GERA_LOA_XML();

    // The run's queries: Qr the outer level of each annex and the register
    // checks, Qr2 to Qr6 the nested levels of annexes 06 to 09.
    data::TFDQuery Qr;
    data::TFDQuery Qr2;
    data::TFDQuery Qr3;
    data::TFDQuery Qr4;
    data::TFDQuery Qr5;
    data::TFDQuery Qr6;

private:
    void Corpo(xsd_loa::TXMLRemessa& remessa);
    void Anexo01(xsd_loa::TXMLRemessa& remessa);
    void Anexo02(xsd_loa::TXMLRemessa& remessa);
    void Anexo06(xsd_loa::TXMLRemessa& remessa);
    void Anexo07(xsd_loa::TXMLRemessa& remessa);
    void Anexo08(xsd_loa::TXMLRemessa& remessa);
    void Anexo09(xsd_loa::TXMLRemessa& remessa);
    // Logs each code of the expense budget that its register does not hold.
    void CadastrosAusentes();
};

} // namespace zuvera::xml
