#include "submission/text/escritores_rgf.h"

namespace zuvera::texto {

std::vector<TipoRegistro> tiposAnexosRgf() {
    std::vector<TipoRegistro> tipos;
    for (auto&& doArquivo : {tiposAnexo15(), tiposAnexosPorPeriodo(), tiposAnexo19()})
        tipos.insert(tipos.end(), doArquivo.begin(), doArquivo.end());
    return tipos;
}

} // namespace zuvera::texto
