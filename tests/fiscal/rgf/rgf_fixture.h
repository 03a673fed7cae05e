#pragma once

#include <array>
#include <map>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <utility>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

// Rows the RGF annex tests build on: ledger movements of the court's accounts,
// STN_SQL items, the net current revenue stored by RREO annex 3, and the
// comparison of stored rows with rows worked out by hand.
namespace zuvera::test::fiscal::rgf {

using Campos = std::vector<std::pair<QString, QVariant>>;

// A movement of CONDIA_OXB on `balco` (entity 1 and IE "5", a movement of
// the year, unless `extra`
// says otherwise); the account is added to CONPLA_OXB when missing.
void lanca(dataset::Connection& conexao, const QString& balco, const QDate& data, double debit, double credi,
           const Campos& extra = {});

// An STN_SQL row of annex key "RGF02".
void itemStn(dataset::Connection& conexao, int id, int exercicio, int item, const QString& balco);

// RREO annex 3's revenue line `linha` and the deduction on the line after it.
void guardaRcl(dataset::Connection& conexao, const QString& mes, int ano, double rcl, double ded,
               const QString& layout = QStringLiteral("S"), int linha = 29);

// SALDO_ANTERIOR, QUAD_1, QUAD_2, QUAD_3.
using Colunas = std::array<double, 4>;

struct Esperada {
    int codigo;
    Colunas valores;
};

// Compares the value columns of the stored rows with the rows worked out by
// hand, column by column (and says which line and column differ).
void confere(const std::map<int, QVariantMap>& gravadas, const QList<Esperada>& esperadas);

// The stored rows of a period of an RGF annex table, by CODIGO.
std::map<int, QVariantMap> periodo(dataset::Connection& conexao, const QString& tabela,
                                   const QString& quadrimestre, const QString& semestral,
                                   const QString& layout = QStringLiteral("S"));

} // namespace zuvera::test::fiscal::rgf
