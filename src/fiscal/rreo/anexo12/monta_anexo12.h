#pragma once

#include "fiscal/annex.h"
#include "fiscal/rreo/anexo8/predicados.h"

#include <optional>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Rules of RREO annex 12 (health): which rule set serves an exercise,
// layout and state, the lines and sum formulas of each set (a base year and
// the changes of later ones) and the statements of the queried lines, read
// by one set of routines.
namespace zuvera::fiscal::rreo {

// Annex 12's statement kinds beyond revenue and expense (kTipoReceita, kTipoDespesa).
inline constexpr int kTipoControlePercentual = 3; // unpaid commitments by year in the 2019 structure
inline constexpr int kTipoControleRestos = 4;

// What the rules read of the running computation.
struct Anexo12Run {
    int ano = 0;                          // exercise whose rules apply (CADCLI.MEXER)
    QString layout = QStringLiteral("S"); // "S" national; any other code a state layout by uf
    QString uf;                           // client's state code
    QString bimestre;                     // "1" to "6"
    QDate dataFim;                        // every statement counts up to and including this day
    bool apaga = true;                    // the run deletes the bimester's rows first
    bool apagaRp = false;                 // ... and the kept unpaid-commitment rows too
    bool layout1506 = false;              // the alternative 2022 national rules
    // Texts of the computing module the expense statements carry.
    QString sqlRpNaoProcessado; // the NPROCESSADA column, or empty
    QString comDespesaPessoal;  // leaves out commitments of kind RD and those derived from them
    QString excetoCatec;        // leaves out the retired staff's and pensions' elements

    bool estadualGO() const { return layout != u"S" && uf == u"GO"; }
};

// Value and descriptive columns of ANEXO_RREO_12.
QStringList anexo12ValueColumns();
QStringList anexo12FieldColumns();

// One line of a rule set, with the section it belongs to.
struct LinhaAnexo12 {
    LineDef linha;
    QString secao;
    bool numerada = false; // takes the module's running line code
};

// The sum routine a formula goes through, by the columns it adds.
enum class Somador { Receita, Despesa, Controles };

struct SomaAnexo12 {
    Somador somador;
    SumDef soma;
};

// The rule sets of one exercise, layout and state, by the names of their
// builders.
struct RegrasAnexo12 {
    QString linhas;
    QString somas;
    QString receita;
    QString despesa;
    QString controlePercentual; // kind 3
    QString controleRestos;     // kind 4; empty in the structures without it
};

// One pass per table of the lines of some kinds. Each row carries the
// values of its group (under the names of the columns GetFiltro's statements
// sum) and, for a line whose condition stands whole in the statement, a
// column L<kind>_<line> with the weight the group has in the line. The
// lines in `porPredicados` weigh a group 1 where their condition holds,
// worked out from its predicates: those on one record alone (the budget
// line D, or the revenue record Y) from the distinct values of that
// record's columns `colunasFicha` in `tabelaFicha` (the row gives them as
// CHAVE_<i>), the others from the row's PREDICADO_<j>, in order. Every
// pass on one record names the same columns `colunasFicha`.
struct PassagemAnexo12 {
    struct Linha {
        int tipo;
        int codigo;
        anexo8::CondicoesPorPredicado::No arvore;
    };
    AnnexStatement consulta;
    std::vector<Linha> porPredicados;
    QStringList predicados;
    std::vector<char> naFicha; // per predicate: on the record alone
    QStringList colunasFicha;
    QString tabelaFicha; // the record's table; the predicates name the record aliasFicha
    QString aliasFicha;
    // A test on D alone: when not empty, the pass reads only the budget
    // lines that meet it, bound as a map of their numbers (one run per
    // stretch of numbers, anexo8::faixasDeFichas).
    QString fichasLidas;
};

// Which computation path serves the run.
enum class CaminhoAnexo12 { Nenhum, Estrutura2019, Estrutura2020 };

class TDmMontaAnexo12 {
public:
    TDmMontaAnexo12() = delete;

    // The builders of the run; nullopt when no rules exist for its
    // exercise, layout and state.
    static std::optional<RegrasAnexo12> regras(const Anexo12Run& run);
    static CaminhoAnexo12 caminho(const Anexo12Run& run);
    // The 2019 structure (its path and its report): the year 2019, and GO's
    // state layout in every exercise, whatever its layout code.
    static bool estrutura2019(int ano, const QString& layout, const QString& uf);
    // The rule sets whose content is built (the others raise when asked).
    static bool construida(const QString& builder);

    // Lines of the run's rule set in insertion order (year texts and the
    // guards on the deletion flags applied) for tipoLinhas 1; in the 2019
    // structure tipoLinhas 2 gives the rows after the unpaid commitments by
    // year, numbered by the module. Nothing for any other value.
    static QList<LinhaAnexo12> linhas(const Anexo12Run& run, int tipoLinhas = 1);
    // Formulas of one sum group, in the order they apply.
    static QList<SomaAnexo12> somas(const Anexo12Run& run, int tipoRelatorio);

    static AnnexRows novasLinhas();

    // The statement of one "SQL" line of a kind: one row with the kind's
    // columns. Empty when the rule set has no builder for the kind.
    static AnnexStatement GetFiltro(const Anexo12Run& run, int codigoLinha, int codigoTipoRelatorio);

    // The same figures as GetFiltro's statements of the kinds asked, read
    // once per table: the revenue records and the deduction pairs, the
    // allotments, their commitments with their liquidations and payments
    // (the expense lines' and the control lines' apart), and the
    // consortiums' execution, each grouped by what the lines test. Every row
    // carries the values of its group (the columns GetFiltro's statements
    // sum, under their names) and, for each line the passes serve, a column
    // L<kind>_<line> with the weight the group has in the line (0 when it
    // takes no part); a line's figure is the exact sum of its groups' values
    // by their weights. A line without such a column (line 107 of the
    // alternative 2022 rules, the unpaid commitments by year of the 2019
    // structure, a condition that cannot stand beside others) keeps its own
    // statement. NPROCESSADA, the commitments less the liquidations, is left
    // to the caller.
    static QList<PassagemAnexo12> consultasPorTabela(const Anexo12Run& run, const QList<int>& tipos);
    // The budget lines as the passes read them: with their own element
    // (ELEMENTO_CARTAO), as a table.
    static QString fichasDasPassagens();

    // The commitments behind the health spending of line 1 (the minimum's
    // resources) or 2 (the others) up to dataFim ("dd.mm.yyyy", whose year
    // chooses the lists); a line or exercise without a list yields no rows.
    // A dataFim that is no date raises std::invalid_argument.
    static AnnexStatement retornaSaudeFiltro(int linha, const QString& dataFim);

    // The paid-amount column of an expense statement over the line
    // condition (written on the budget line D and the commitment Y).
    static QString retornaFiltro(const Anexo12Run& run, const QString& filtroLinha);
};

} // namespace zuvera::fiscal::rreo
