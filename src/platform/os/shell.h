#pragma once

#include <functional>
#include <QString>

namespace zuvera::os {

// Opens a document with the desktop's handler for its kind (the shell's
// "open" verb). False when the file does not exist or no handler took it.
bool AbreComShell(const QString& caminho);

// Replaces the desktop's handler, for tests; an empty one restores it. The
// replacement is only asked about files that exist.
using AbridorShell = std::function<bool(const QString& caminho)>;
void setAbridorShell(AbridorShell abridor);

} // namespace zuvera::os
