#pragma once

#include "fiscal/annex.h"

#include <functional>

namespace zuvera::fiscal::rgf {

// The value of a line in one of its four columns; 0 for a line the layout
// lacks.
double valorLinha(const AnnexRows& linhas, int codigo, int coluna);

// The net current revenue block that closes RGF annexes 2 and 3: the
// revenue, its deductions, the shares and the limits over it. Each line is
// written in its four columns, every amount rounded to cents; a line the
// layout lacks is left alone.
class LinhasRcl {
public:
    explicit LinhasRcl(AnnexRows& linhas)
        : m_linhas(linhas) {}

    double valor(int codigo, int coluna) const { return valorLinha(m_linhas, codigo, coluna); }
    void escreve(int codigo, const std::function<double(int coluna)>& valor);
    // The share of line `parte` in line `base`, in percent; 0 over a base
    // that is not positive.
    double percentual(int parte, int base, int coluna) const;

private:
    AnnexRows& m_linhas;
};

} // namespace zuvera::fiscal::rgf
