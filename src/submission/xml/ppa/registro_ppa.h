#pragma once

namespace zuvera::xml {

// Registers the plan document's generators: the plan tables up to 2025, the
// planning module's lists from 2026.
void RegistraGeradoresPPA();

} // namespace zuvera::xml
