#pragma once

#include "submission/xml/ldo/gerador_secoes_ldo.h"

#include <QString>

namespace zuvera::xml::xsd_ldo {
class TXMLRemessa;
}

// The budget guidelines document "LDO.XML" for exercises up to 2022, in the
// court's first schema: the programmes of the plan that the law gives
// priority to, its fiscal risks, and the annexes typed in the planning
// module's LDO digitisation tables (goals, equity, asset sales, the pension
// scheme, revenue waivers and the expansion margin), each read for the
// exercise.
namespace zuvera::xml {

class TdmXML_LDO : public TGeradorSecoesLDO {
public:
    explicit TdmXML_LDO(TDM& dm);

    // Writes "LDO.XML" (kind 2) into `_Local` and returns its file name;
    // empty without an entity row.
    QString GERA_LDO_XML();

private:
    void MetasAnuais(xsd_ldo::TXMLRemessa& remessa);
    void ProjecaoPrevidencia(xsd_ldo::TXMLRemessa& remessa);
};

} // namespace zuvera::xml
