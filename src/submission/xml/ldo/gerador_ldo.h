#pragma once

#include "data/interposers.h"
#include "submission/xml/gerador_xml.h"

#include <QString>

namespace zuvera::xml::xsd_ldo {
class TXMLRemessa;
}

// The budget guidelines document "LDO.XML" for exercises up to 2022, in the
// court's first schema: the programmes of the plan that the law gives
// priority to, its fiscal risks, and the annexes typed in the planning
// module's LDO digitisation tables (goals, equity, asset sales, the pension
// scheme, revenue waivers and the expansion margin).
namespace zuvera::xml {

class TdmXML_LDO : public TGeradorXML {
public:
    explicit TdmXML_LDO(TDM& dm);

    // Whether the digitisation tables were imported with the lines the
    // document needs: 11 when the fiscal risks lack line 10, 7 when the
    // pension scheme lacks line 51, otherwise 0. The caller tells the user
    // and writes no document on a result other than 0.
    int VerificaLDO();

    // Writes "LDO.XML" (kind 2) into `_Local` and returns its file name;
    // empty without an entity row.
    QString GERA_LDO_XML();

private:
    void Programas(xsd_ldo::TXMLRemessa& remessa);
    void RiscosFiscais(xsd_ldo::TXMLRemessa& remessa);
    void MetasAnuais(xsd_ldo::TXMLRemessa& remessa);
    void MetasAnteriores(xsd_ldo::TXMLRemessa& remessa);
    void MetasComparadas(xsd_ldo::TXMLRemessa& remessa);
    void EvolucaoPatrimonio(xsd_ldo::TXMLRemessa& remessa);
    void AlienacaoAtivos(xsd_ldo::TXMLRemessa& remessa);
    void ReceitasDespesasPrevidencia(xsd_ldo::TXMLRemessa& remessa);
    void ProjecaoPrevidencia(xsd_ldo::TXMLRemessa& remessa);
    void RenunciaReceitas(xsd_ldo::TXMLRemessa& remessa);
    void MargemExpansao(xsd_ldo::TXMLRemessa& remessa);

    data::TFDQuery QryGeral;    // the structure check
    data::TFDQuery QryPrograma; // per programme: its indicators, then its actions
};

} // namespace zuvera::xml
