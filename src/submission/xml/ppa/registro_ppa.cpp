/*
 * Ties the plan document to one generator class per range of exercises; the ranges meet between
 * 2025 and 2026, so no year falls in both.
 */
#include "submission/xml/ppa/registro_ppa.h"

#include "submission/xml/ppa/gerador_ppa.h"
#include "submission/xml/registro_geradores.h"

#include <climits>

namespace zuvera::xml {

void RegistraGeradoresPPA() {
    RegistraGeradorXML(DocumentoEnvio::PPA, INT_MIN, 2025,
                       FabricaGerador<TdmXML_PPA>(&TdmXML_PPA::GERA_PPA_XML));
    RegistraGeradorXML(DocumentoEnvio::PPA, 2026, INT_MAX,
                       FabricaGerador<TdmXML_PPA_2026>(&TdmXML_PPA_2026::GERA_PPA_XML));
}

} // namespace zuvera::xml
