#pragma once

#include "fiscal/rreo/anexo4/modelos.h"

#include <optional>
#include <QDate>
#include <QList>

namespace zuvera::dataset {
class Connection;
} // namespace zuvera::dataset

// The expense lines of a run computed together: each table the lines read
// is read once for all of them (the commitments once with their
// liquidations and payments, the budget with its changes, the split table),
// and every line takes from that read exactly what its own statement sums.
namespace zuvera::fiscal::rreo::anexo4 {

// The template an expense line's statement is built from; none where the
// line's statement has a text of its own (2019's previous exercise) or the
// layout reads the ledger.
std::optional<ModeloDespesa> modeloDespesaDaLinha(const Anexo4Run& run, int codigoLinha, int tipo, bool ant);

// One line of a batch: its template and the run (plan, bimester) it serves.
struct DespesaDoLote {
    ModeloDespesa modelo;
    Anexo4Run run;
};

// The totals of a line's statement, each as the client reads the NUMERIC the
// statement returns (0 for null).
struct FigurasDespesa {
    double dotInicial = 0;
    double dotAtual = 0;
    double empenhado = 0;
    double liquidado = 0;
    double pago = 0;
    double naoProcessado = 0; // committed less liquidated
};

// Whether a line's conditions can be read in one pass with the others: each
// condition must bind as a whole when another is joined to it by AND.
bool cabeNoLote(const ModeloDespesa& modelo, const Anexo4Run& run);

// The figures a batch reads: all of them, or only the amounts accumulated
// up to the end date (committed, liquidated, collected), which is all the
// previous exercise's columns take; the others are then 0.
enum class FigurasDoLote { Todas, Acumuladas };

// The figures of every line, in order, from one pass over each table up to
// `dataFim` (every line's run has that end date).
QList<FigurasDespesa> calculaDespesas(dataset::Connection& conexao, const QList<DespesaDoLote>& linhas,
                                      const QDate& dataFim, FigurasDoLote figuras = FigurasDoLote::Todas);

// A ledger line's statement with its date bound and its entity join
// written so that no index serves them: the plan then reads the line's
// accounts by their index alone, whatever the size of the year. The text is
// the statement's own otherwise; one that does not have both as the
// templates write them is returned as it is.
AnnexStatement razaoPelaConta(const AnnexStatement& proprio);

// The revenue lines likewise: the revenue entries with their changes and
// collections, and the deductions with theirs.
std::optional<ModeloReceita> modeloReceitaDaLinha(const Anexo4Run& run, int codigoLinha, int tipo, bool ant);
bool cabeNoLote(const ModeloReceita& modelo);

struct FigurasReceita {
    double previsto = 0;
    double atualizado = 0;
    double acumulado = 0;
};
QList<FigurasReceita> calculaReceitas(dataset::Connection& conexao, const QList<ModeloReceita>& linhas,
                                      const QDate& dataFim, FigurasDoLote figuras = FigurasDoLote::Todas);

// The ledger lines likewise: the movements of every line's accounts read
// once up to a date, each line taking the sum of those its condition
// passes (0 for none). None where the layout writes its own statements.
std::optional<ModeloRazao> modeloRazaoDaLinha(const Anexo4Run& run, int codigoLinha, int tipo);
QList<double> calculaRazao(dataset::Connection& conexao, const QList<ModeloRazao>& linhas, const QDate& data);

} // namespace zuvera::fiscal::rreo::anexo4
