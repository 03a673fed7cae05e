#pragma once

#include "data/erros.h"

namespace zuvera::xml {

// A run of an XML generator refused or stopped: an input or an entity value
// that is not what the court's document needs, or a file that cannot be
// written. Raised before any file of the run is touched, where it can be.
class ErroGeracaoXml : public Erro {
public:
    using Erro::Erro;
};

} // namespace zuvera::xml
