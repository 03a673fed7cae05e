#pragma once

#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

namespace zuvera::dataset {
class Connection;
class Query;
} // namespace zuvera::dataset

namespace zuvera::fiscal::rreo::anexo8 {

// Conditions over the distinct combinations of some columns of a table,
// evaluated by their predicates. The lines' conditions repeat the same
// blocks (resources, elements, functions) many times over; each condition
// is split at its AND, OR and NOT into predicates, each distinct predicate
// is evaluated once by the engine, over the distinct values of only the
// columns it names, as true, false or unknown, and the conditions are
// combined from them in the engine's three-valued logic. A condition the
// split does not read plainly is evaluated whole, as one predicate.
class CondicoesPorPredicado {
public:
    // Truth of each condition (1 where it holds, else 0) by combination,
    // the combination named by the text of its values of `colunas` in
    // order, as `chaveDosCampos` writes them.
    using Combinacoes = std::unordered_map<QString, std::vector<char>>;

    // The conditions name the columns as `alias`.COLUNA; the combinations
    // are those of `tabela` X rows where `filtro` (on X) holds.
    static Combinacoes avalia(dataset::Connection& conexao, const QString& tabela, const QString& filtro,
                              const QString& alias, const QStringList& colunas,
                              const std::vector<QString>& condicoes);

    // The name `avalia` gives a combination: the text of the row's values of
    // `quantos` fields from `inicio`.
    static QString chave(const dataset::Query& q, int inicio, int quantos);

    // A condition's tree: its predicates (indices into `predicados`) under
    // AND, OR and NOT. Exposed for the tests.
    struct No {
        enum Tipo { Predicado, E, Ou, Nao } tipo = Predicado;
        int predicado = -1;
        std::vector<No> filhos;
    };
    // Splits `condicao` into `predicados` (each text once); a condition
    // that cannot be split is one predicate.
    static No separa(const QString& condicao, QStringList& predicados);
    // The condition's truth from its predicates' (1, 0, or -1 for unknown).
    static signed char valor(const No& no, const std::vector<signed char>& predicados);
};

} // namespace zuvera::fiscal::rreo::anexo8
