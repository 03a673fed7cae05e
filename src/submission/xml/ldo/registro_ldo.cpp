/*
 * Registers TdmXML_LDO's check and generation methods as the LDO generator, with INT_MIN leaving
 * the range open downwards to 2022.
 */
#include "submission/xml/ldo/registro_ldo.h"

#include "submission/xml/ldo/gerador_ldo.h"
#include "submission/xml/registro_geradores.h"

#include <climits>

namespace zuvera::xml {

void RegistraGeradorLDO() {
    RegistraGeradorXML(DocumentoEnvio::LDO, INT_MIN, 2022,
                       FabricaGeradorLDO<TdmXML_LDO>(&TdmXML_LDO::VerificaLDO, &TdmXML_LDO::GERA_LDO_XML));
}

} // namespace zuvera::xml
