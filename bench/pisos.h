#pragma once

// Hand-written floors of the annexes the benchmarks time: the same sums
// as an annex's lines, read by a few statements that each read one table
// once for the period, grouped by the columns the lines test, the lines'
// conditions applied in C++ over the groups. They are written from the
// annexes' rules (2024, national layout, bimester 6 / December), never
// from the annexes' own statement builders, and compared with what an
// annex computed (its rows), so a fast annex with wrong figures shows.

#include "fiscal/annex.h"

#include <map>
#include <QDate>
#include <QString>
#include <QStringList>

namespace zuvera::dataset {
class Connection;
class Field;
} // namespace zuvera::dataset

namespace zuvera::bench {

// Values of a line by column name, rounded as the annex stores them; a
// line is named by its code, or by its section, plan and code where codes
// repeat ("DESPESA P 2").
using Linhas = std::map<QString, std::map<QString, double>>;

// A money sum kept exact: the scaled integer of each Decimal value, at
// scale 2 (every amount the floors sum is a NUMERIC of two decimals or fewer).
class Soma {
public:
    void soma(const dataset::Field& f);
    Soma& operator+=(const Soma& o) {
        m_centavos += o.m_centavos;
        m_valores += o.m_valores;
        return *this;
    }
    Soma& operator-=(const Soma& o) {
        m_centavos -= o.m_centavos;
        return *this;
    }
    double valor() const { return double(m_centavos) / 100.0; }
    bool vazia() const { return m_valores == 0; } // no non-null value was summed

private:
    qint64 m_centavos = 0;
    qint64 m_valores = 0;
};

// SQL LIKE of a pattern of '%' and '_' (no escape); a null text matches nothing.
bool como(const QString& texto, const QString& padrao);

// The annex's queried rows (FILTRO "SQL"; with `todas`, every row, sums
// and computed lines too) by code, every value column; with `secao`, only
// the rows whose TIPO_RELATORIO starts with it.
Linhas porCodigo(const fiscal::AnnexRows& anexo, const QString& secao = {}, bool todas = false);
// Rows a statement reads (stored rows of an annex), named by the text
// columns `chave` joined by spaces, every numeric column.
Linhas gravadas(dataset::Connection& c, const QString& sql, const QStringList& chave);

// The figures of the floor the annex's differ in (0.005 apart or more);
// the first few are listed in `primeiras`. A line or column of the floor the
// annex lacks counts as one difference, unless every figure of the floor's
// line is 0 (a line the layout does not carry). A cell the annex leaves
// null (a column the line does not show) is not compared.
int confere(const Linhas& anexo, const Linhas& piso, QStringList* primeiras = nullptr);
// How many figures the floor has, and how many of them are not 0.
std::pair<int, int> figuras(const Linhas& piso);

// RGF annex 1, December of the exercise, national layout from 2024: the
// queried lines (the 14 lines of the shared expense filters and line 25 of
// the ledger), columns MES1 to MES12, RNPROC and TOTAL, for the executive
// ("E") or the consolidated ("C"). Lines of sums and the RCL are not covered.
Linhas pisoRgf1(dataset::Connection& c, int ano, const QString& tipoEntidade, int divisor);

// RREO annex 4, bimester 6 of 2024, national layout: the expense lines of
// the scheme (DESPESA 2, 3, 5 and 6), the administration (DESP_ADM 2 to 4)
// and the treasury's benefits (DESP_PREV_TES 1 to 3) of both plans, their
// columns of the exercise (dotations, committed, liquidated, paid, unpaid
// not processed). The previous exercise's columns and the revenue,
// contribution and balance lines are not covered; the split table of the
// personnel dotations must be empty (the exercise has none).
Linhas pisoRreo4(dataset::Connection& c, const QDate& fim, int divisor);

// RGF annex 5, 2024, the general lines of the national layout: the 19
// lines by resource source, their eight computed columns, for the
// consolidated ("C"), the executive ("E") or the chamber ("L"). The sum
// lines and the columns derived from the others are not covered.
Linhas pisoRgf5(dataset::Connection& c, const QString& tipoEntidade, const QDate& fim, int divisor);

// RGF annex 2, 2024, national layout: the ledger lines (those of the
// STN_SQL items, as the table lists their accounts, and those of account
// patterns), the opening balance and the period columns, for a period of
// "S" half-years or "N" four-month periods. The sums, the RCL lines and
// the insufficiency moved between lines are not covered.
Linhas pisoRgf2(dataset::Connection& c, const QString& semestral, int periodo, int divisor);

// RREO annex 8, national layout of 2024: the revenue lines (the taxes, the
// FUNDEB's and the additional resources', with the deductions of their
// revenue), their updated forecast and collection up to `fim`. The expense,
// unpaid-commitment, cash and surplus lines are not covered.
Linhas pisoRreo8(dataset::Connection& c, const QDate& fim, int divisor);

// RREO annex 1, national layout of 2024: the expense lines (the budget
// and intra-budget expense by class, the amortization and refinancing by
// subfunction, the reserves), every column of the period from `inicio` to
// `fim`, the unpaid not processed in bimester 6. The revenue lines are not
// covered.
Linhas pisoRreo1(dataset::Connection& c, const QDate& inicio, const QDate& fim, bool sextoBimestre,
                 int divisor);

// RGF annex 3 of 2024 (from 2020), national layout: every line (the
// guarantees and counter-guarantees of the ledger, their sums, the RCL,
// its deduction and the limits read from RREO annex 3 as stored), every
// column (the previous exercise's closing and each period's balance), for
// a period of "S" half-years or "N" four-month periods.
Linhas pisoRgf3(dataset::Connection& c, int ano, const QString& semestral, int periodo, int divisor);

// RGF annex 4 of 2024 (2022 to 2025 lines), national layout: every line
// of the three sections (the credit operations in and up to the period,
// their sums, the RCL and the limits from RREO annex 3 as stored, the
// prohibited and revenue-anticipation operations of the period), columns
// NO_QUAD, ATE_QUAD, VALOR and PERC_RCL.
Linhas pisoRgf4(dataset::Connection& c, int ano, const QString& semestral, int periodo, int divisor);

// RREO annex 9, 2020 to 2024, national layout: every line (the credit
// operations' revenue with the deductions budgeted from it, the capital
// expense groups, their sums and the result), columns DOT_ATUAL,
// ACUMULADA, DEMP_ACUMULADA and SALDO_NAO up to `fim`; the two typed-in
// incentive lines are 0, as the court's files pass them.
Linhas pisoRreo9(dataset::Connection& c, const QDate& fim, int divisor);

// RREO annex 7, national layout: every row (the organs and powers of the
// commitments carried over, both modalities, the group lines and the
// total), named by NIVEL_1, NIVEL_2 and NIVEL_3, its twelve value columns
// up to `fim`. Each organ and power is one row, whatever entity types its
// lines have (the names and entity type are not figures).
Linhas pisoRreo7(dataset::Connection& c, const QDate& fim, int divisor);

// RREO annex 6, 2024, national layout, bimester 6 (a client outside MS,
// no typed amounts): every row the annex stores, each with the columns its
// section stores (the revenue and expense lines and their sums, the primary
// results, the LDO targets, the ledger balances, the debt, the adjustments
// and the additional information), up to `fim`. It reads the expense (the
// budget lines, their changes, the commitments with their liquidations and
// payments), the revenue (accounts, changes, collections, deductions), the
// ledger movements of the lines' accounts with STN_SQL, and LDO_META: one
// statement each. The three parts serve the annex's families apart.
Linhas pisoRreo6(dataset::Connection& c, const QDate& fim, int divisor);
Linhas pisoRreo6Despesa(dataset::Connection& c, const QDate& fim, int divisor);
Linhas pisoRreo6Receita(dataset::Connection& c, const QDate& fim, int divisor);
Linhas pisoRreo6Saldos(dataset::Connection& c, const QDate& fim, int divisor);

} // namespace zuvera::bench
