#pragma once

namespace zuvera::xml {

// Registers the budget guidelines document's generators of the 2023 schema:
// exercise 2023, 2024 and 2025 with their goal codes, and from 2026 with the
// planning module's lists.
void RegistraGeradoresLDO2023();

} // namespace zuvera::xml
