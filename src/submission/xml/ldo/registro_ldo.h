#pragma once

namespace zuvera::xml {

// Registers the budget guidelines document's generator of the first schema,
// the one of the exercises up to 2022.
void RegistraGeradorLDO();

} // namespace zuvera::xml
