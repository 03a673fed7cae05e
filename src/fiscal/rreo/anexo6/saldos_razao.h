#pragma once

#include "fiscal/rreo/anexo6/monta_anexo6.h"

#include <array>
#include <map>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rreo {

// What one ledger-balance line's statement sums, as data: the line's own
// statement (GetFiltro) and the pass over the ledger (SaldosDoRazao) read
// the same rules.
struct ConsultaSaldo {
    // The driving rows: the STN_SQL rows of this item, each the balance of
    // its own account; 0: one balance over the movements `contas` selects.
    int item = 0;
    QString contas = {};
    // The balance: credits less debits (1) or debits less credits (-1); the
    // movements that pass `inverte` take the opposite sign.
    int sinal = 1;
    QString inverte = {};
    QString juncao = {}; // LEFT JOINs of the statement, by their keys
    // The tests a movement passes, all of them, for the opening balance
    // (none: always 0) and for the period's.
    std::optional<QStringList> anterior = {};
    QStringList bimestre = {};
};

// The line's statement as data; none when the line has no ledger statement
// or its balance is of a form the pass does not know.
std::optional<ConsultaSaldo> consultaSaldoRazao(const Anexo6Run& run, int codigoLinha);

// SALDO_ANT and SALDO_BIM of a line, in reais.
using SaldosLinha = std::array<double, 2>;

// The ledger-balance lines of annex 6 read in one statement: a part a set
// of accounts (an item's, or a line's patterns), which reads the movements
// of its accounts once, grouped by account, entity and every test its lines
// make, and joins the chart, the entity and the budget lines to the groups
// (the parts apart when together they are longer than the engine takes);
// each line then sums, exactly, the groups its own statement selects.
// Lines of `codigos` the pass cannot give exactly (a balance of another
// form, a test or join the groups cannot answer, a statement longer than
// the engine takes) are left out, and their own statement is then the way;
// none when it can give none (ledger amounts that are not NUMERIC with two
// decimals). The rules of 2019 to 2025, national and RO, give it every line.
std::optional<std::map<int, SaldosLinha>> SaldosDoRazao(dataset::Connection& conexao, const Anexo6Run& run,
                                                        const QList<int>& codigos);

} // namespace zuvera::fiscal::rreo
