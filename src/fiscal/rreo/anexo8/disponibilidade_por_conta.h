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

// The figures of the cash lines for many lines at once. Each movement
// table a term reads (payments, collections, bank statement, cash book) is
// read once for the run, summed by the keys its joins use (account, sheet,
// and for the collections the ledger patterns tested on the row); the
// terms' conditions are evaluated on the accounts, the sheets and the
// extra-budgetary items, one statement per table; each term then takes the
// sums of its groups, each counted once per joined row that passes, added
// exactly. The figures are those of each line's own statement.
class DisponibilidadePorConta {
public:
    // Per line: FUNDEB and SALARIO_EDUCACAO.
    using Valores = std::map<QString, double>;

    DisponibilidadePorConta(dataset::Connection& conexao, const QDate& dataFim);

    // Whether every term's conditions bind as a whole and name no table but
    // the term's own aliases.
    static bool serve(const CondicoesDisponibilidade& linha);

    // The figures of each line, in the lines' order; every line must serve.
    std::vector<Valores> calcula(const std::vector<CondicoesDisponibilidade>& linhas);

    // Computes the lines ahead of the section that asks for them.
    void prepara(const std::vector<CondicoesDisponibilidade>& linhas);
    // A line's figures: as prepared, or computed now.
    Valores valores(const CondicoesDisponibilidade& linha);

private:
    dataset::Connection& m_conexao;
    QDate m_dataFim;
    std::map<QString, Valores> m_prontos;
};

} // namespace zuvera::fiscal::rreo::anexo8
