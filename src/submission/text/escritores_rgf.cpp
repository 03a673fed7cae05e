/*
 * Joins the detail record types of the RGF annexes into one list; the older layouts come from the
 * per-period annexes alone.
 */
#include "submission/text/escritores_rgf.h"

namespace zuvera::texto {

std::vector<TipoRegistro> tiposAnexosRgf() {
    std::vector<TipoRegistro> tipos;
    for (auto&& doArquivo : {tiposAnexo15(), tiposAnexosPorPeriodo(), tiposAnexo19()})
        tipos.insert(tipos.end(), doArquivo.begin(), doArquivo.end());
    return tipos;
}

std::vector<TipoRegistro> tiposAnexosRgfAnteriores(int ano) {
    return tiposAnexosPorPeriodoAnteriores(ano);
}

} // namespace zuvera::texto
