#pragma once

namespace zuvera::xml {

// Registers the budget law document's generator for every exercise.
void RegistraGeradorLOA();

} // namespace zuvera::xml
