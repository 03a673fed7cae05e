/*
 * Ties the budget law document's key to the generator method that writes it.
 */
#include "submission/xml/loa/registro_loa.h"

#include "submission/xml/loa/gerador_loa.h"
#include "submission/xml/registro_geradores.h"

namespace zuvera::xml {

void RegistraGeradorLOA() {
    RegistraGeradorXML(DocumentoEnvio::LOA, FabricaGerador(&TdmXML_LOA::GERA_LOA_XML));
}

} // namespace zuvera::xml
