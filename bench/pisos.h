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
#include <memory>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace zuvera::dataset {
class Connection;
class Field;
class Query;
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

// Opens a statement with those of `params` it names: a floor passes one
// map to all its statements.
std::unique_ptr<dataset::Query> abre(dataset::Connection& c, const QString& sql, const QVariantMap& params);
// A text column's value; a null is a null QString.
QString texto(const dataset::Field& f);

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

// RGF annex 1, December of the exercise, national layout from 2024: every
// row for the executive ("E") or the consolidated ("C"): the queried lines
// (the shared expense filters, from one grouped read of the settlements and
// one of the commitments, and line 25 from the ledger), their sums, columns
// MES1 to MES12, RNPROC and TOTAL, the month labels, and the RCL section
// (annex 3's RCL and deductions as stored, the DTP, its share and the limits).
Linhas pisoRgf1(dataset::Connection& c, int ano, const QString& tipoEntidade, int divisor);

// RREO annex 4 of 2024, national layout, both plans: every row (the
// revenue lines with their deductions, the expense lines with the split
// table of the personnel dotations, the contributions and balances of the
// ledger, the two reserves, the sums and the three results), every column
// the annex stores, the previous exercise's (collected, committed,
// liquidated, unpaid, balances at its close) read from `anterior`, up to
// `fim`. Reads DESDIS with DESPES, VIEWLIQ and RATEIO_PAGAMENTO (the
// commitments of the budget lines the lines can take), DESDIS with DESALD,
// ANEXO_RREO_04_AUXILIAR, RECDIS with RECALP and RECEIT, RECORC_DEDUCOES,
// and CONDIA_OXB (the lines' accounts), each once per exercise.
Linhas pisoRreo4(dataset::Connection& c, dataset::Connection& anterior, const QDate& fim, int divisor);

// RGF annex 5, 2024, the general lines of the national layout, for the
// consolidated ("C"), the executive ("E") or the chamber ("L"): every row
// (the 19 lines by resource source, their sums) and every column (the eight
// read and the two derived). Each movement table is grouped by budget line
// first, then joined; the earlier exercises' commitments are reached from
// their budget lines.
Linhas pisoRgf5(dataset::Connection& c, const QString& tipoEntidade, const QDate& fim, int divisor);

// RGF annex 2, 2024, national layout, for a period of "S" half-years or "N"
// four-month periods: every row (the ledger lines of the STN_SQL items and of
// account patterns, read in one grouped statement, their sums, and the RCL
// block from RREO annex 3 as stored, its shares and limits), the opening
// balance and the period columns. The insufficiency moved between lines
// ends in 2021, before the layout covered.
Linhas pisoRgf2(dataset::Connection& c, const QString& semestral, int periodo, int divisor);

// RREO annex 8, national layout of 2024, bimester 6, up to `fim`: every
// computed line. The revenue lines (updated forecast and collection, net of
// their deductions); the expense lines (updated appropriation with the
// split of the personnel elements, committed, liquidated, paid, unpaid not
// processed, and the expense of each FUNDEB part above its revenue); the
// unpaid commitments of earlier exercises (committed, liquidated, paid,
// cancelled, balance); the surplus of the previous exercise and the FUNDEB
// surplus spent (the typed surplus and applied amounts 0); the cash lines
// 34 to 39 (FUNDEB and salary-education, the typed adjustments 0). It reads
// each table once: the revenue records, budgeted deductions, forecast
// changes, collections (grouped by record and record deducted from, and by
// account for the withholdings), budget sheets, appropriation changes, the
// split table, the commitments of the sheets the lines read with their
// liquidations and payments, the payments by account, the accounts, the
// extra-budgetary items, the bank statement and the cash entries, and the
// suite's liquidation procedure for each of the two periods of 19.1 and 19.2.
Linhas pisoRreo8(dataset::Connection& c, const QDate& fim, int divisor);

// RREO annex 1, national layout of 2024: every queried line and the
// ledger's line 79. The revenue lines (budget and intra-budget, the
// refinancing, the earlier exercises' RPPS resources) from the revenue
// records, their changes, collections and budgeted deductions, columns
// DOT_INICIAL, DOT_ATUAL, PERIODO, ACUMULADA, PERC1, PERC2 and AREALIZAR;
// the expense lines (the budget and intra-budget expense by class, the
// amortization and refinancing by subfunction, the reserves), every column
// of the period from `inicio` to `fim`, the unpaid not processed in
// bimester 6. The sum lines and the deficit and surplus are not covered
// (arithmetic over the covered lines).
Linhas pisoRreo1(dataset::Connection& c, const QDate& inicio, const QDate& fim, bool sextoBimestre,
                 int divisor);

// RREO annex 3 of 2024 and 2025, national layout, reference month `mes`
// of `ano`: every row (the revenue lines, the deductions and the adjusted
// RCL's deductions, their sums, the month labels), columns MES1 to MES12
// (the months up to `mes` from `atual`, the later ones from the previous
// exercise's `anterior`), TOTAL and DOT_ATUAL. Reads the accounts with
// their entity and budget changes, the collections grouped by account,
// deducted account and month, and the budgeted deductions (the previous
// exercise: its accounts and collections); each account's and pair's lines
// are found once. The typed-in previous exercise is not covered (the
// benchmark's exercises have both databases).
Linhas pisoRreo3(dataset::Connection& atual, dataset::Connection& anterior, int ano, int mes, int divisor);

// RGF annex 3 of 2024 (from 2020), national layout: every line (the
// guarantees and counter-guarantees of the ledger, their sums, the RCL,
// its deduction and the limits read from RREO annex 3 as stored), every
// column (the previous exercise's closing and each period's balance), for
// a period of "S" half-years or "N" four-month periods. Two statements:
// the ledger's rows of the lines' accounts (eight index ranges, every
// column a CASE sum, grouped by account) and annex 3's RCL lines of the
// months the columns take.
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
// lines have (the names and entity type are not figures). One statement:
// the commitments of the carried-over lines, each one's settlements and
// payments summed through its index, grouped by organ, processed or not
// and modality.
Linhas pisoRreo7(dataset::Connection& c, const QDate& fim, int divisor);

// The annex 14 pair of a month: how many records each list of both
// documents has (persons, commitments and their cancellations,
// liquidations, their fiscal documents and cancellations, payments and
// their cancellations, retentions and their cancellations, programmes and
// their instruments) and the sum of each list's amount, in cents.
struct FigurasAnexo14 {
    struct Lista {
        int registros = 0;
        qint64 centavos = 0;
        bool operator==(const Lista&) const = default;
    };
    std::map<QString, Lista> listas; // by record element ("Empenho")
    qint64 bytes = 0;                // of the documents read
    double segundosLeitura = 0;      // the floor's reads, before its save
    bool operator==(const FigurasAnexo14& o) const { return listas == o.listas; }
};

// The annex 14 pair's floor, the month from `inicio` to `fim` and the
// entity `empresa`: every list of both documents, each table the lists
// read once for the month (the commitments, the payment splits, the
// liquidations with their fiscal documents, the payment parts' deductions
// and revenue entries), with the columns their elements take; the
// creditors and the small tables of classes, units, entities, functions,
// subfunctions and bank accounts read whole once; the persons taken from
// the codes those reads found. Then `bytesDocumentos` bytes (the documents'
// size; 0 for none), held in blocks as the program's XML writer holds them,
// saved through the program's save routine into `pastaRascunho`.
FigurasAnexo14 pisoAnexo14(dataset::Connection& c, const QDate& inicio, const QDate& fim, int empresa,
                           qint64 bytesDocumentos, const QString& pastaRascunho);
// The same figures read back from the documents the program wrote.
FigurasAnexo14 figurasDocumentos(const QStringList& caminhos);

// RREO annex 12 of 2023 and 2024, national layout, bimester 6: every row
// the run computes (the revenue base and the additional revenues with
// their deductions, the health expense computed in the minimum and not
// with the consortia's, the applied value with line 45's unpaid
// commitments without cash, the minimum and its percentages, the control
// tables of the unmet minimum and of the cancelled unpaid commitments, the
// totals by subfunction), every column it writes, as the generator's run
// computes them (the bimester's rows deleted first, the typed controls 0).
// It reads each table once, grouped in the engine: the revenue cards, their
// changes and collections, the budgeted deductions; only the expense cards
// some line can take (function 10, 28.843 and 28.844 computed in the
// minimum with a line's element, the control modalities), the dotation
// changes by card, those cards' commitments with their liquidations and
// payments by card, element and reference year, the consortia's, and line
// 45's commitments; each card's and group's line conditions are tested
// once in C++.
Linhas pisoRreo12(dataset::Connection& c, const QDate& fim, int divisor);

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

// The bimester's text files but the annex 14 pair, the annexes stored, for
// the sixth bimester (from `inicioBimestre`): what the files read, each row
// once. Whole: every stored annex table, the budget and revenue lines, the
// classification tables, the creditors, the entities, the LDO goals, the
// execution by line the suite's procedures return, the revenue adjustments
// (for the deductions' updated estimate), the initial expense and revenue
// budgets (the reserve's initial appropriation, the budgeted total) and the
// people who order or authorise expenses. In part: the revenue collected
// (its total in one natural read, less the extra-budgetary lines'), the
// deductions' collections by pair through their index, the commitments of
// the carried-over lines by line (with the run's check that none lacks its
// earlier classification), the reserve's commitments with their
// liquidations, and the run's check of payments not split by commitment.
// The vehicle-fleet workbook is not covered. Then one file of each size in
// `tamanhos` saved into `pastaRascunho` through the program's save routine.
// Returns how many rows it read.
qint64 pisoArquivos(dataset::Connection& c, const QDate& inicioBimestre, const std::vector<qint64>& tamanhos,
                    const QString& pastaRascunho);

} // namespace zuvera::bench
