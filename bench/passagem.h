#pragma once

// One pass over the rows of the sixth bimester: every row of every table
// the annexes and the court's files read (those their statements name and
// those a run was seen reading), in both exercises' databases, each table
// read once by one statement that visits each record (its count and a sum
// over its last numeric column, which makes the engine take the record
// apart). What no program reading those tables can go under.

#include <map>
#include <QString>
#include <QtGlobal>
#include <set>
#include <vector>

namespace zuvera::dataset {
class Connection;
} // namespace zuvera::dataset

namespace zuvera::bench {

struct Passagem {
    double segundos = 0;
    int tabelas = 0; // tables read, over both databases
    qint64 linhas = 0;
    // By database label and table ("2024 DESPES"): its rows and the time of
    // its statement (the median's run).
    struct Tabela {
        qint64 linhas = 0;
        double segundos = 0;
    };
    std::map<QString, Tabela> porTabela;
};

// A database of the pass and the label its tables are named by.
struct BancoPassagem {
    QString rotulo;
    dataset::Connection* conexao;
};

// The tables each database holds as tables (not views, procedures or
// system tables), each with its statement: those of `tabelas` ("2024
// DESPES", the tables a run was seen reading) or, when it is empty, every
// table the annexes' and files' statements name.
class PassagemUnica {
public:
    explicit PassagemUnica(const std::vector<BancoPassagem>& bancos, const std::set<QString>& tabelas = {});
    // Reads every table of both databases once, `vezes` times over; the
    // median time.
    Passagem executa(int vezes = 1);
    // The tables it reads, by label and name.
    std::vector<QString> tabelas() const;

private:
    struct Leitura {
        dataset::Connection* conexao;
        QString tabela; // label and name
        QString sql;
    };
    static void prepara(const BancoPassagem& banco, const std::set<QString>& tabelas,
                        std::vector<Leitura>& leituras);
    std::vector<Leitura> m_leituras;
};

} // namespace zuvera::bench
