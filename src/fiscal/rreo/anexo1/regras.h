#pragma once

#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo1/monta_anexo1.h"
#include "fiscal/soma_exata.h"

#include <map>
#include <optional>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// What the parts of annex 1's rules share: the layout window, the year whose
// lines a run uses, the code rules of the statements and their templates.
namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rreo::anexo1 {

extern const JanelaLayout kJanela;

// Raises AnnexNotAvailable unless the run's layout exists.
void exigeLayout(const Anexo1Run& run);
// The year of the line set, sums and codes a run follows.
int anoDasLinhas(const Anexo1Run& run);

// The revenue codes of a line: its own LIKE patterns less the left-out
// ones; `tipos` are patterns whose type exclusion applies (the codes of
// that stem whose digit after the third point is 2, 4, 5, 6, 7 or 8), and
// `capital` adds the capital codes with those digits.
struct RegraReceita {
    QStringList seleciona;
    QStringList exclui = {};
    QStringList tipos = {};
    bool capital = false;

    bool operator==(const RegraReceita&) const = default;
};

// The revenue rules of the run by line code, intra-budget twins included
// (their codes raised by the year's offset and their patterns moved from 1
// to 7 and from 2 to 8, unless the year gives an intra line its own rule).
std::map<int, RegraReceita> regrasReceita(const Anexo1Run& run);

// The LIKE patterns a rule's condition writes: a code passes when it is
// not null, meets one of `seleciona` and none of `exclui`.
struct PadroesReceita {
    QStringList seleciona, exclui;
};
PadroesReceita padroes(const RegraReceita& regra);
// SQL's LIKE without an escape ('%' any run of characters, '_' any one,
// every other character itself), and a code tested as the condition tests it.
bool como(const QString& texto, const QString& padrao);
bool passa(const PadroesReceita& padroes, const QString& codigo);

// A deduction line's test: the deduction record's code meets `padrao` and,
// when `testaDeduzida`, the deducted record's code meets the line's rule.
struct RegraDeducao {
    QString padrao;
    bool testaDeduzida = true;
};
RegraDeducao regraDeducao(int codigoLinha);

// "AND (Y.CODRE LIKE '111%') " and the deduction condition of a line; RO
// writes its revenue conditions in lower case ("and (y.codre like '111%') ").
QString condicaoReceita(const RegraReceita& regra, bool minusculas = false);
QString condicaoDeducao(int codigoLinha, const RegraReceita& regra);

// The ledger accounts an SP statement reads for each of its columns (LIKE
// patterns of P.BALCO), kept with each line so that no statement depends on
// the ones built before it.
struct ContasSP {
    QStringList inicial;        // DOT_INICIAL (expense: the appropriation)
    QStringList atual;          // DOT_ATUAL and PREVISTA (expense: CREDITO)
    QStringList realizada;      // REALIZADA (expense: EMPENHADO)
    QStringList liquidado = {}; // expense only
    QStringList pago = {};
    bool invertida = false; // the deductions: credits less debits in the first columns
};

struct LinhaReceitaSP {
    RegraReceita codigos;
    ContasSP contas;
};

// The SP revenue lines of the run and the SP expense lines (their class
// conditions on P.CDCATEC), by line code.
std::map<int, LinhaReceitaSP> regrasReceitaSP(const Anexo1Run& run);
std::map<int, QString> condicoesDespesaSP();

// The expense line conditions of the run by line code, written against
// Y.CATEC_STN (the commitment's class), D.CFPRO and D.SUBFUNCAO.
std::map<int, QString> condicoesDespesa(const Anexo1Run& run);

// Statement templates; the dates are the parameters :DATA_INI and :DATA_FIM.
// `condicaoEmA` is the revenue condition on the record of the first branch.
QString consultaReceita(const QString& condicao, const QString& condicaoEmA, const QString& deducao);
QString consultaDespesa(const QString& condicao, bool sextoBimestre);
// The SP statements over the ledger; the month of PREVISTA is :MES.
QString consultaReceitaSP(const LinhaReceitaSP& linha);
QString consultaDespesaSP(const QString& condicao);

// One pass per table (national and RO layouts), the expense: statements that
// read each table once for the period, grouped by the keys the lines'
// conditions test. Each statement gives a row per group of equal allotment
// class, commitment class and codes with its values, named as the line
// statement's columns, and a column L_<line code> that is 1 for each line
// that counts the group. A line's figure is the exact sum of what the
// statements give it; NPROCESSADA is DEMP_ACUMULADA less DLIQ_ACUMULADA.
// The conditions are the line statements' expense conditions, by line code.
QString consultaDotacaoPorFicha(const std::map<int, QString>& condicoes);
QList<QString> consultasExecucaoPorFicha(const std::map<int, QString>& condicoes);

// The expense lines `condicoes` (by line code): the columns of the
// statements of consultaDotacaoPorFicha and consultasExecucaoPorFicha,
// summed exactly as those give them, from one read of each table (the
// execution grouped by budget line and commitment class), each line's
// condition tested in the program. Null when a condition holds a form the
// program does not read; the statements then serve.
std::optional<std::map<int, QHash<QString, SomaExata>>> somaDespesas(dataset::Connection& conexao,
                                                                     const std::map<int, QString>& condicoes,
                                                                     const QDate& inicio, const QDate& fim);

// The revenue lines of `regras` (by line code), national and RO layouts:
// each line's VLPREVISTO, VLATUALIZADO, VLPERIODO and VLACUMULADO summed
// exactly as its own statement sums them, from one read of each table for
// the period from `inicio` to `fim`.
std::map<int, QHash<QString, SomaExata>> somaReceitas(dataset::Connection& conexao,
                                                      const std::map<int, RegraReceita>& regras,
                                                      const QDate& inicio, const QDate& fim);

} // namespace zuvera::fiscal::rreo::anexo1
