#pragma once

#include "fiscal/rreo/anexo8/monta_anexo8.h"

#include <map>
#include <memory>
#include <QDate>
#include <QString>
#include <tuple>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rreo::anexo8 {

// The figures of the revenue template for many lines at once. The forecast
// changes (RECALP) and the collections (RECEIT) are each read once for the
// run, summed by sheet and sheet deducted from; the lines' conditions are
// evaluated on the sheets, and on the budget's deduction pairs, in one
// statement per batch of lines, each condition as its line's statement
// writes it; each line then takes the sums of what its conditions select,
// added exactly. The figures are those of each line's own statement.
class ReceitaPorFicha {
public:
    // Per line: VLPREVISTO, VLATUALIZADO and VLACUMULADO.
    using Valores = std::map<QString, double>;

    ReceitaPorFicha(dataset::Connection& conexao, const QDate& dataFim);
    ~ReceitaPorFicha();

    // Whether a line's conditions bind as a whole where its statement
    // splices them and name no table but the sheets Y and X: only then are
    // its figures those of its statement.
    static bool serve(const CondicoesDaReceita& linha);

    // The figures of each line, in the lines' order; every line must serve.
    std::vector<Valores> calcula(const std::vector<CondicoesDaReceita>& linhas);

    // Computes the lines ahead of the sections that ask for them.
    void prepara(const std::vector<CondicoesDaReceita>& linhas);

    // Whether each of a collections line's conditions splits into
    // predicates that each name only the sheet R or only the sheet X.
    static bool serve(const CondicoesDaArrecadacao& linha);
    // FUNDEB and SALARIO_EDUCACAO of a collections line, from the
    // collections read for the revenue lines: each group of records of a
    // sheet and a sheet deducted from (or none) counts where its line's
    // condition holds on the two sheets, the predicates evaluated once per
    // sheet; a sheet deducted from that does not exist reads as null.
    Valores valores(const CondicoesDaArrecadacao& linha);
    // A line's figures: as prepared, or computed now.
    Valores valores(const CondicoesDaReceita& linha);

private:
    struct Movimentos;
    const Movimentos& movimentos();

    dataset::Connection& m_conexao;
    QDate m_dataFim;
    std::unique_ptr<Movimentos> m_movimentos;
    std::map<std::tuple<QString, QString, bool>, Valores> m_prontos;
};

} // namespace zuvera::fiscal::rreo::anexo8
