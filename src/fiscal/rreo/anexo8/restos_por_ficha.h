#pragma once

#include "fiscal/rreo/anexo8/monta_anexo8.h"

#include <map>
#include <QDate>
#include <QString>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rreo::anexo8 {

// The figures of the unpaid-commitment template for many lines at once:
// the commitments on the sheets of earlier exercises are read once, grouped
// by sheet and by the lines whose condition each meets, with the amounts
// committed (not annulled), cancelled, liquidated and paid up to the
// period's end. A line takes, on each sheet where it has a commitment up to
// the end that is not an annulment, the sums of its groups, added exactly.
// The figures are those of each line's own statement. The same pass gives
// each line, as EMPENHADA_INICIO, what its commitments booked up to 1
// January of the period's year add up to, on every sheet.
class RestosPorFicha {
public:
    // Per line: EMPENHADA, LIQUIDADA, PAGA, CANCELADA and EMPENHADA_INICIO.
    using Valores = std::map<QString, double>;

    RestosPorFicha(dataset::Connection& conexao, const QDate& dataFim);

    // Whether the condition names no table but the commitment Y.
    static bool serve(const CondicoesDosRestos& linha);

    // The figures of each line, in the lines' order; every line must serve.
    std::vector<Valores> calcula(const std::vector<CondicoesDosRestos>& linhas);

    // Computes the lines ahead of the section that asks for them.
    void prepara(const std::vector<CondicoesDosRestos>& linhas);
    // A line's figures: as prepared, or computed now.
    Valores valores(const CondicoesDosRestos& linha);

private:
    dataset::Connection& m_conexao;
    QDate m_dataFim;
    std::map<QString, Valores> m_prontos;
};

} // namespace zuvera::fiscal::rreo::anexo8
