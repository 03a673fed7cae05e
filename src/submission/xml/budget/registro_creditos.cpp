/*
 * Pairs each of the three credit documents with a factory built from its generator's own method.
 * That method's pointer type names the concrete class, whose constructor selects the document's
 * data; a pointer to the inherited GeraCredito would name only TGeradorCredito.
 */
#include "submission/xml/budget/registro_creditos.h"

#include "submission/xml/budget/credito_adicional.h"
#include "submission/xml/registro_geradores.h"

namespace zuvera::xml {

void RegistraGeradoresCredito() {
    RegistraGeradorXML(DocumentoEnvio::CreditoSuplementar,
                       FabricaGerador(&TdmXML_Credito_Suplementar::GERA_CREDITO_SUPLEM_XML));
    RegistraGeradorXML(DocumentoEnvio::CreditoEspecial,
                       FabricaGerador(&TdmXML_Credito_Especial::GERA_CREDITO_ESPECIAL_XML));
    RegistraGeradorXML(DocumentoEnvio::CreditoExtraordinario,
                       FabricaGerador(&TdmXML_Credito_Extraordinario::GERA_CREDITO_EXTRA_XML));
}

} // namespace zuvera::xml
