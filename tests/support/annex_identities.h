#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuvera::dataset {
class Connection;
}

// The figures that the treasury expects to agree between the annexes of one
// period, as data, checked over the rows the annexes stored.
//
// A side of an identity is a sum over stored rows of one annex table: the
// rows of the period (its WHERE text binds :ANO, :MES, :BIMESTRE and
// :QUADRIMESTRE), of the listed codes (or of one row selection, for tables
// without codes), of the listed columns, each column with its sign. A
// column written "QUAD_{Q}" is the four-month column of the period.
namespace zuvera::test::identidades {

// One column of a side, added or subtracted.
struct Coluna {
    QString nome;
    double sinal = 1;
};

struct Lado {
    QString tabela;
    QString periodo;         // WHERE text of the period, a constant of the table below
    QList<int> codigos = {}; // CODIGO values, every one of which must be stored
    QString selecao = {};    // instead of codes: a row selection (at least one row)
    QList<Coluna> colunas = {};
};

// Two sides that must agree (or, with no right side, every value of the left
// side that must not be negative), in the months that end its periods, for
// the layout years it covers.
struct Identidade {
    QString nome;
    QList<int> meses;
    int anoInicial;
    int anoFinal;
    Lado esquerdo;
    std::optional<Lado> direito = std::nullopt;
};

// Rounding of the annexes aside, the two sides are the same figure.
inline constexpr double kTolerancia = 0.99;

struct Resultado {
    QString identidade;
    int ano = 0;
    int mes = 0;
    double esquerdo = 0;
    double direito = 0;
    QStringList linhas;    // what was read, "ANEXO_RREO_03 29 TOTAL", with its value
    QStringList faltantes; // codes or selections with no stored row
    QStringList negativos; // values below zero of a side that cannot be negative

    double diferenca() const { return esquerdo - direito; }
    bool confere() const;
    // Everything a reader needs to find the cause: the identity, the
    // period, both sides, the difference and the lines read.
    QString descricao() const;
};

// The identities of the national layout of 2023 to 2025.
const QList<Identidade>& identidadesNacionais();

// Evaluates one identity for the period ending in `mes` of exercise `ano`.
Resultado avalia(dataset::Connection& conexao, const Identidade& identidade, int ano, int mes);

// Every identity that covers `ano`, in every month where it applies.
QList<Resultado> avaliaTodas(dataset::Connection& conexao, const QList<Identidade>& identidades, int ano);

} // namespace zuvera::test::identidades
