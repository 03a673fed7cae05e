#pragma once

namespace zuvera::xml {

// Registers the three additional-credit generators for every exercise.
void RegistraGeradoresCredito();

} // namespace zuvera::xml
