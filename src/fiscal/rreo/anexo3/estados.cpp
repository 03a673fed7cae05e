/*
 * Finds the set of state rules for a state and an exercise, and gives SQL lines the type that
 * tipoReceita assigns to them. The table of constructors feeds a map filled whole on the first
 * lookup, so a state added to the table is served for 2019 to 2025.
 */
#include "fiscal/rreo/anexo3/regras.h"

#include <functional>
#include <QHash>

// Which state set serves which state and exercise.
namespace zuvera::fiscal::rreo::anexo3 {

namespace {

using Construtor = ConjuntoEstadual (*)(int);

const QHash<QString, Construtor>& construtores() {
    static const QHash<QString, Construtor> c = {
        {QStringLiteral("SP"), &conjuntoSP}, {QStringLiteral("RO"), &conjuntoRO},
        {QStringLiteral("PI"), &conjuntoPI}, {QStringLiteral("GO"), &conjuntoGO},
        {QStringLiteral("RS"), &conjuntoRS},
    };
    return c;
}

} // namespace

// Null for a state outside the table or a year outside 2019 to 2025, such as SP in 2018.
const ConjuntoEstadual* conjuntoEstadual(const QString& uf, int ano) {
    // Every set is built once, on first use, and kept for the program's life.
    static const std::map<std::pair<QString, int>, ConjuntoEstadual> conjuntos = [] {
        std::map<std::pair<QString, int>, ConjuntoEstadual> todos;
        for (auto it = construtores().cbegin(); it != construtores().cend(); ++it)
            for (int a = 2019; a <= 2025; ++a)
                todos.emplace(std::pair{it.key(), a}, it.value()(a));
        return todos;
    }();
    const auto it = conjuntos.find({uf, ano});
    return it == conjuntos.end() ? nullptr : &it->second;
}

// A line whose type is 0 gets no entry.
std::map<int, FiltroEstadual> filtrosPorTipo(const QList<LineDef>& lines) {
    std::map<int, FiltroEstadual> filtros;
    for (const LineDef& l : lines)
        if (l.filtro == kFiltroSql)
            if (const int tipo = TDmMontaAnexo3::tipoReceita(l.codigo))
                filtros[l.codigo] = {.tipo = tipo};
    return filtros;
}

} // namespace zuvera::fiscal::rreo::anexo3
