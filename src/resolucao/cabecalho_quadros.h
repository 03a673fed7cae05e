#pragma once

#include "platform/report/report_layout.h"

#include <QList>
#include <QString>

// The report of Quadros 11 to 13: A4 landscape, a title block ("QUADRO 11",
// the client's name, the statement's title), a shaded band of column
// captions, some grouped under a common caption, and one detail line per
// row (Quadro 12: two printed lines per row).
namespace zuvera::resolucao {

struct ColunaQuadro {
    QString grupo;   // caption over this and its neighbours of the same group; empty for none
    QString legenda; // "\n" between its lines
    QString campo;   // empty: a column with nothing printed
    double larguraMm;
    QString formato = {}; // display format of an amount
    bool direita = false;
};

// Lays out the report's page header and detail: each list in `linhas` is
// one printed line of every row, left to right.
void MontaRelatorioQuadro(report::Report& rel, const QString& quadro, const QString& cliente,
                          const QString& titulo, const QList<QList<ColunaQuadro>>& linhas);

} // namespace zuvera::resolucao
