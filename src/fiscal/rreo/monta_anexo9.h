#pragma once

#include "fiscal/annex.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Rules of RREO annex 9 (credit operations against capital expenditure): one
// set of lines and sums for every layout year, and the revenue and expense
// statements, whose differences between years are data.
namespace zuvera::fiscal::rreo {

// Value columns and descriptive columns of ANEXO_RREO_09.
QStringList anexo9ValueColumns();
QStringList anexo9FieldColumns();

inline const QString kReceita = QStringLiteral("RECEITA");
inline const QString kDespesa = QStringLiteral("DESPESA");

// What the rules read of the running computation.
struct Anexo9Run {
    int ano = 0;   // exercise whose layout applies
    QDate dataFim; // last day of the bimester: the cut-off of every statement
};

class TDmMontaAnexo9 {
public:
    TDmMontaAnexo9() = delete;

    // Lines and sums of the run's exercise; AnnexNotAvailable when the annex
    // has no layout for it.
    static QList<LineDef> linhas(const Anexo9Run& run);
    static QList<SumDef> somas(const Anexo9Run& run);
    // Section of a line: "RECEITA" or "DESPESA".
    static QString tipoRelatorio(int codigoLinha);

    // The statement of one "SQL" line: section 1 (revenue) returns
    // VLPREVISTO, VLATUALIZADO and VLACUMULADO; section 2 (expense) returns
    // DOT_INICIAL, DOT_ATUAL and DEMP_ACUMULADA. Another section, or a line
    // without a statement, gives an empty statement.
    static AnnexStatement GetFiltro(const Anexo9Run& run, int codigoLinha, int codigoTipoRelatorio);

    // Every queried line in one statement: a row per revenue line, and per
    // expense line that has budget lines, with its CODIGO, ATUAL (the
    // updated forecast or appropriation, VLATUALIZADO or DOT_ATUAL of
    // GetFiltro) and ACUMULADO (collected or committed, VLACUMULADO or
    // DEMP_ACUMULADA). Empty where the annex has no layout.
    static AnnexStatement porLinha(const Anexo9Run& run);
};

} // namespace zuvera::fiscal::rreo
