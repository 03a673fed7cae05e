#pragma once

#include <functional>

namespace zuvera {

// Installs the terminator every fatal path of the program goes through (see
// setTerminador in global_data.h) and returns the one it replaces, so that
// a scope can put it back.
std::function<void()> TrocaTerminador(std::function<void()> novo);

} // namespace zuvera
