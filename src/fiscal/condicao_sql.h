#pragma once

#include <QString>
#include <QStringView>

namespace zuvera::fiscal {

// SQL's LIKE without an escape, as the engine reads it on a character
// column: '%' any run of characters, '_' any one, every other character
// itself; trailing blanks count.
bool comoLike(QStringView texto, QStringView padrao);

// The engine's three-valued logic over the results of a condition's parts:
// 1 true, 0 false, -1 unknown (a null met by a test).
inline signed char nega(signed char v) {
    return v < 0 ? v : static_cast<signed char>(1 - v);
}

// AND and OR in three-valued logic: `decide` (0 for AND, 1 for OR) as soon
// as a part has it, unknown if a part is and none decides, else the other
// value. `valor` gives a part's result.
template <class Partes, class Valor>
signed char combina(const Partes& partes, Valor valor, signed char decide) {
    signed char r = static_cast<signed char>(1 - decide);
    for (const auto& parte : partes) {
        const signed char v = valor(parte);
        if (v == decide)
            return decide;
        if (v < 0)
            r = -1;
    }
    return r;
}
template <class Partes, class Valor> signed char conjuncao(const Partes& partes, Valor valor) {
    return combina(partes, valor, 0);
}
template <class Partes, class Valor> signed char disjuncao(const Partes& partes, Valor valor) {
    return combina(partes, valor, 1);
}

// Whether an SQL condition of the rules has no OR outside parentheses and
// quotes, with its parentheses and quotes balanced: such a text binds as a
// whole beside any other term joined to it by AND, in a WHERE as in a CASE.
bool semOuNoTopo(const QString& texto);

} // namespace zuvera::fiscal
