/*
 * Builds single table lines and derives the line table of one year from another by applying its
 * list of changes in order, so a change may refer to a line that an earlier one inserted.
 */
#include "fiscal/rreo/anexo4/regras.h"

#include <algorithm>
#include <stdexcept>

namespace zuvera::fiscal::rreo::anexo4 {

Linha4 linha4(const QString& secao, Plano plano, int n1, int n2, int n3, int n4, int codigo,
              const char* descricao, const QString& filtro) {
    return {secao, plano, n4, LineDef{n1, n2, n3, codigo, QString::fromUtf8(descricao), filtro, QString()}};
}

QList<Linha4> comMudancas(QList<Linha4> linhas, const MudancasLinhas4& mudancas) {
    // Section, plan and code together identify a line; the code alone can repeat across sections.
    auto chave = [](const Linha4& l) { return std::tuple(l.secao, l.plano, l.linha.codigo); };
    for (const QString& secao : mudancas.secoesRemovidas)
        linhas.removeIf([&](const Linha4& l) { return l.secao == secao; });
    for (const MudancaLinha4& m : mudancas.linhas) {
        auto it = std::find_if(linhas.begin(), linhas.end(),
                               [&](const Linha4& l) { return chave(l) == chave(m.linha); });
        if (it != linhas.end()) {
            *it = m.linha;
            continue;
        }
        if (!m.depois) {
            linhas.append(m.linha);
            continue;
        }
        auto ancora = std::find_if(linhas.begin(), linhas.end(),
                                   [&](const Linha4& l) { return chave(l) == *m.depois; });
        // Raised rather than appended, so that a mistake in a year's table shows up instead of
        // misplacing a line.
        if (ancora == linhas.end())
            throw std::logic_error("annex 4 layout change inserts after a line that does not exist");
        linhas.insert(ancora + 1, m.linha);
    }
    return linhas;
}

} // namespace zuvera::fiscal::rreo::anexo4
