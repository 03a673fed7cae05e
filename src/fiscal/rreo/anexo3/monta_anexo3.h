#pragma once

#include "fiscal/annex.h"

#include <map>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zuvera::dataset {
class Connection;
}

// Rules of RREO annex 3 (net current revenue): the lines, sums and line
// statements of every layout year, kept as data (a base year and the changes
// of each later one) and read by one set of routines.
namespace zuvera::fiscal::rreo {

// The contributions exclusion that the computation puts into the run before
// each run; clients of RO may have it emptied by a parameter.
inline const QString kFiltroExclui1218 =
    QStringLiteral("AND (Y.CODRE NOT LIKE '1218.03%') AND (Y.CODRE NOT LIKE '1218.04%') ");

// What the rules read of the running computation.
struct Anexo3Run {
    int ano = 0;                          // exercise whose layout applies
    QString layout = QStringLiteral("S"); // "S" national; any other letter a state layout
    QString uf;                           // client's state code
    QString mes;                          // reference month as the caller gave it ("06")
    QString anoLinhas;                    // ANO of the rows: the exercise, or the reference year
    QString filtroExclui1218 = kFiltroExclui1218;

    // State layouts of RO and PI: the PARAMSTN switches, and the resource
    // links (VINGRUPO followed by VINCODIGO, as prefixes) of the stored
    // packets of the health programmes.
    QString irrfRo;                   // "S": IRRF on the pay of active staff is deducted
    QString pacsRo;                   // "S": the PACS/PSF programmes are deducted
    QString pacsReDespRo;             // "D": ... as their liquidated personnel expenses
    QStringList filtroPacsRo;         // DESPSA_PESSOAL_RO.XML of the previous exercise
    QStringList filtroPacsPi;         // DESPSA_PESSOAL_PI.XML of the current exercise
    QStringList filtroPacsPiAnterior; // ... and of the previous one

    bool nacional() const { return layout.isEmpty() || layout == u"S"; }
};

// The condition texts of one line, each beginning with "AND" so that they
// append to a WHERE clause: on the revenue record Y (`linha`), on the
// collections alone, on the budget alone, on a deduction's record Y and the
// record X it deducts (`deducao`), and the entity join. `deducaoOu` widens
// the deduction part of the templates that read the FUNDEB formation
// deductions there; `params` are the values the texts bind (stored links).
struct CondicoesLinha {
    QString linha = {};
    QString arrecadacao = {};
    QString previsao = {};
    QString deducao = {};
    QString deducaoOu = {};
    QString joinEntidade = {};
    QVariantMap params = {};
};

// A line's amounts in one month of its statement ("01".."12"; "" is the
// budget row), as the statement's VALOR and VALOR_DOTACAO read.
struct ValoresMes {
    double valor = 0;
    double dotacao = 0;
};
using ValoresLinha = QHash<QString, ValoresMes>;

// Value columns and descriptive columns of ANEXO_RREO_03.
QStringList anexo3ValueColumns();
QStringList anexo3FieldColumns();

class TDmMontaAnexo3 {
public:
    TDmMontaAnexo3() = delete;

    // Lines and sums of the run's layout: the national one ("S"), or with
    // another layout code the client's state's (SP, RO, GO, PI, RS).
    // AnnexNotAvailable when the annex has no layout for the exercise (or no
    // state layout for the client's state).
    static QList<LineDef> linhas(const Anexo3Run& run);
    static QList<SumDef> somas(const Anexo3Run& run);

    // Empty working rows with the table's columns.
    static AnnexRows novasLinhas();

    static void SetLinhasRelatorio(const Anexo3Run& run, AnnexRows& rows);
    static void SetSomaLinhas(const Anexo3Run& run, AnnexRows& rows);
    static void InsereLinha(const Anexo3Run& run, AnnexRows& rows, const LineDef& line);

    // The statement of one "SQL" line, with the columns MES ("01".."12", or
    // empty for the budget), VALOR and VALOR_DOTACAO. `filtroAnoAtual` asks for
    // the revenue codes of the run's exercise (true) or of the previous one;
    // `filtroAno` compares the posting month with `mesReferencia` ("<=" in
    // the first pass, ">=" over the previous exercise). Without `comDotacao`
    // the budget row is left out: the pass over the previous exercise reads
    // only its months.
    static AnnexStatement GetFiltro(const Anexo3Run& run, int codigoLinha, bool filtroAnoAtual,
                                    const QString& filtroAno, int mesReferencia, bool comDotacao = true);

    // The rows of one line's statement (GetFiltro) by month.
    static ValoresLinha valoresDaLinha(dataset::Connection& conexao, const AnnexStatement& statement);
    // The same for every listed line at once, by line code: the lines whose
    // conditions fit the template read each table once, grouped; the rest
    // run their own statement. Figure for figure what GetFiltro's
    // statements give.
    static std::map<int, ValoresLinha> valoresDasLinhas(dataset::Connection& conexao, const Anexo3Run& run,
                                                        const QList<int>& codigos, bool filtroAnoAtual,
                                                        const QString& filtroAno, int mesReferencia,
                                                        bool comDotacao = true);

    // The listed lines the grouped reads serve (the others run their own
    // statement): every line of the rules but those with a statement of their own.
    static QList<int> linhasAgrupadas(const Anexo3Run& run, const QList<int>& codigos, bool filtroAnoAtual,
                                      const QString& filtroAno);

    // Revenue type of a line code in the national numbering; 0 for none.
    static int tipoReceita(int codigoLinha);

    // Conditions of a revenue type in the code generation that the run's
    // exercise uses for the current (true) or the previous exercise.
    static CondicoesLinha FiltroTipoReceita(const Anexo3Run& run, int tipo, bool filtroAnoAtual);

    // Code of the line whose amounts are negated (the FUNDEB deduction); 0
    // for a layout without one.
    static int indiceRestos(const Anexo3Run& run);

    // Lines the report leaves out: the RO deductions whose switch is off.
    static QList<int> linhasOcultas(const Anexo3Run& run);

    // The revenue entries of one month (1 to 12) that make up net current
    // revenue, with the deductions booked against them: NLANC, CODRE,
    // FICHA, NOMRE, REALIZADA. Empty for an exercise outside 2019 to 2025.
    static AnnexStatement retornaRclFiltro(const Anexo3Run& run, int mes);
};

} // namespace zuvera::fiscal::rreo
