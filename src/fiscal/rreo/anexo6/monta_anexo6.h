#pragma once

#include "fiscal/annex.h"

#include <optional>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace zuvera::dataset {
class Connection;
}

// Rules of RREO annex 6 (primary and nominal result): the lines, sections,
// sums and line statements of every layout year, kept as data (a base year
// and the changes of each later one) and read by one set of routines.
namespace zuvera::fiscal::rreo {

// Statement families, by the section of the line.
inline constexpr int kFamiliaReceita = 1; // "RECEITA"
inline constexpr int kFamiliaDespesa = 2; // "DESPESA"
inline constexpr int kFamiliaSaldo = 3;   // ledger balances of the other sections
// The state layout of SP reads ledger entries: family 1 serves its revenue
// and expense lines (VALOR_1 to VALOR_3), family 2 its debt lines.
inline constexpr int kFamiliaSpEntradas = 1;
inline constexpr int kFamiliaSpDivida = 2;
inline constexpr int kFamiliaSpSomaDivida = 3; // the debt sums

// What the rules read of the running computation.
struct Anexo6Run {
    int ano = 0;                          // exercise whose layout applies
    QString layout = QStringLiteral("S"); // "S" national; any other letter a state layout
    QString uf;                           // client's state code
    QString bimestre;                     // "1" to "6"
    QDate dataFim;                        // every statement counts up to and including this day
    QDate dti, dtf;                       // SP: first and last day of the previous bimester

    bool nacional() const { return layout.isEmpty() || layout == u"S"; }
    bool ro() const { return !nacional() && uf == u"RO"; }
    // The state layout of SP: ledger entries, its own lines and statement.
    bool sp() const { return !nacional() && uf == u"SP"; }
};

// Value columns and descriptive columns of ANEXO_RREO_06.
QStringList anexo6ValueColumns();
QStringList anexo6FieldColumns();

class TDmMontaAnexo6 {
public:
    TDmMontaAnexo6() = delete;

    // Lines of the run's layout in insertion order, and the section of each;
    // AnnexNotAvailable when the annex has no layout for the exercise (or
    // the state layout asked for).
    static QList<LineDef> linhas(const Anexo6Run& run);
    static QString secao(const Anexo6Run& run, int codigoLinha);
    // Sums of one family (revenue or expense), in the order they apply.
    static QList<SumDef> somas(const Anexo6Run& run, int tipoRelatorio);

    static AnnexRows novasLinhas();
    static void SetLinhasRelatorio(const Anexo6Run& run, AnnexRows& rows);
    static void SetSomaLinhas(const Anexo6Run& run, AnnexRows& rows, int tipoRelatorio);
    // The exercise whose national lines and derived-line steps the run
    // takes: its own, or for RO the 2019 lines in 2019 and the 2020 ones later.
    static int anoDasLinhas(const Anexo6Run& run);

    // The family whose statement fills the lines of a section; 0 for the
    // target sections, which take the fiscal targets instead.
    static int familia(const QString& secao);
    // The same for the run's layout: SP reads its revenue and expense in
    // family 1 and its debt in family 2.
    static int familia(const Anexo6Run& run, const QString& secao);

    // The statement of one "SQL" line of a family: one row with the
    // family's columns (VlAtualizado, VlPeriodo; the seven expense columns;
    // SALDO_ANT, SALDO_BIM). A line the family has no condition for raises
    // std::invalid_argument: an unconditioned statement would total everything.
    static AnnexStatement GetFiltro(const Anexo6Run& run, int codigoLinha, int codigoTipoRelatorio);

    // The statement of every "SQL" line of the revenue or the expense family
    // at once, one pass over each table: one row whose column <C>_<n> holds
    // what column C of the statement of line n gives. The ledger family
    // raises std::invalid_argument.
    static AnnexStatement GetFiltroFamilia(const Anexo6Run& run, int codigoTipoRelatorio);
    // The same figures, by the same column names, from the family's pass
    // alone: its groups read and each line's tests run on them here. None
    // when the pass's amounts are not NUMERIC (GetFiltroFamilia sums them).
    static std::optional<QHash<QString, double>> SomasFamilia(dataset::Connection& conexao,
                                                              const Anexo6Run& run, int codigoTipoRelatorio);

    // Codes of LDO_META that hold the primary and the nominal target.
    static std::pair<int, int> codigosMeta(const Anexo6Run& run);
    // The surplus line of the additional information (its opening column
    // takes the statement's period-end balance) and the line that totals
    // the balance of earlier exercises.
    static int linhaSuperavit(const Anexo6Run& run);
    static int linhaSaldoAnteriores(const Anexo6Run& run);
};

} // namespace zuvera::fiscal::rreo
