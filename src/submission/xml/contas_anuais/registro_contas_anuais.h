#pragma once

namespace zuvera::xml {

// Registers the annual accounts' generator for every exercise.
void RegistraGeradorContasAnuais();

} // namespace zuvera::xml
