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

// AND: false as soon as a part is false, unknown if a part is and none is
// false. `valor` gives a part's result.
template <class Partes, class Valor> signed char conjuncao(const Partes& partes, Valor valor) {
    signed char r = 1;
    for (const auto& parte : partes) {
        const signed char v = valor(parte);
        if (v == 0)
            return 0;
        if (v < 0)
            r = -1;
    }
    return r;
}

// OR: true as soon as a part is true, unknown if a part is and none is true.
template <class Partes, class Valor> signed char disjuncao(const Partes& partes, Valor valor) {
    signed char r = 0;
    for (const auto& parte : partes) {
        const signed char v = valor(parte);
        if (v == 1)
            return 1;
        if (v < 0)
            r = -1;
    }
    return r;
}

// Whether an SQL condition of the rules has no OR outside parentheses and
// quotes, with its parentheses and quotes balanced: such a text binds as a
// whole beside any other term joined to it by AND, in a WHERE as in a CASE.
bool semOuNoTopo(const QString& texto);

} // namespace zuvera::fiscal
