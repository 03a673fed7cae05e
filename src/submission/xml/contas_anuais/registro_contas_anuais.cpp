/*
 * Ties the annual accounts' document kind to GERA_CONTAS_ANUAIS_XML, so that the driver can find
 * the generator by document and exercise.
 */
#include "submission/xml/contas_anuais/registro_contas_anuais.h"

#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/registro_geradores.h"

namespace zuvera::xml {

void RegistraGeradorContasAnuais() {
    RegistraGeradorXML(DocumentoEnvio::ContasAnuais,
                       FabricaGerador(&TdmXML_Contas_Anuais::GERA_CONTAS_ANUAIS_XML));
}

} // namespace zuvera::xml
