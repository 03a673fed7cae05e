#pragma once

// One pass over the rows of the sixth bimester: every row of every table
// the annexes and the court's files read, in both exercises' databases,
// each table read once by one statement that visits each record (its count
// and a sum over its last numeric column, which makes the engine take the
// record apart). What no program reading those tables can go under.

#include <QString>
#include <QtGlobal>
#include <vector>

namespace zuvera::dataset {
class Connection;
} // namespace zuvera::dataset

namespace zuvera::bench {

struct Passagem {
    double segundos = 0;
    int tabelas = 0; // tables read, over both databases
    qint64 linhas = 0;
};

// The tables the annexes and files read that `c` holds as tables (not
// views, procedures or system tables), each with its statement.
class PassagemUnica {
public:
    PassagemUnica(dataset::Connection& atual, dataset::Connection& anterior);
    // Reads every table of both databases once, `vezes` times over; the
    // median time.
    Passagem executa(int vezes = 1);

private:
    struct Leitura {
        dataset::Connection* conexao;
        QString sql;
    };
    static void prepara(dataset::Connection& c, std::vector<Leitura>& leituras);
    std::vector<Leitura> m_leituras;
};

} // namespace zuvera::bench
