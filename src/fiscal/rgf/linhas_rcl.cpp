/*
 * Finds annex lines by code to read or write their four columns; shares are worked out from the
 * amounts stored at that moment.
 */
#include "fiscal/rgf/linhas_rcl.h"

#include "data/funcoes.h"

namespace zuvera::fiscal::rgf {

double valorLinha(const AnnexRows& linhas, int codigo, int coluna) {
    const AnnexRows::Row* row = linhas.find(codigo);
    return row ? row->valores.at(coluna) : 0;
}

void LinhasRcl::escreve(int codigo, const std::function<double(int coluna)>& valor) {
    AnnexRows::Row* row = m_linhas.find(codigo);
    if (!row)
        return;
    // `valor` runs once per column and only when the line exists.
    for (int c = 0; c < 4; ++c)
        row->valores[c] = Arredonda(valor(c), 2);
}

double LinhasRcl::percentual(int parte, int base, int coluna) const {
    const double total = valor(base, coluna);
    return total > 0 ? valor(parte, coluna) / total * 100 : 0.0;
}

} // namespace zuvera::fiscal::rgf
