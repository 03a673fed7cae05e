/*
 * Ties each range of exercises to the generator class that serves it, pairing its check with its
 * document writer in one factory.
 */
#include "submission/xml/ldo2023/registro_ldo2023.h"

#include "submission/xml/ldo2023/gerador_ldo2023.h"
#include "submission/xml/registro_geradores.h"

#include <climits>

namespace zuvera::xml {

namespace {

template <class G> FabricaGeradorXML fabrica() {
    return FabricaGeradorLDO<G>(&G::VerificaLDO, &G::GERA_LDO_XML);
}

} // namespace

void RegistraGeradoresLDO2023() {
    RegistraGeradorXML(DocumentoEnvio::LDO, 2023, 2023, fabrica<TdmXML_LDO_2023>());
    RegistraGeradorXML(DocumentoEnvio::LDO, 2024, 2025, fabrica<TdmXML_LDO_2024>());
    // INT_MAX leaves the range open, so exercise 2030 lands here too.
    RegistraGeradorXML(DocumentoEnvio::LDO, 2026, INT_MAX, fabrica<TdmXML_LDO_2026>());
}

} // namespace zuvera::xml
