#pragma once

#include "fiscal/rgf/rgf_periodo.h"
#include "platform/report/report_layout.h"

#include <QString>
#include <QStringList>

// The layout the RGF debt and guarantee statements share: the heading, one
// detail line per stored row with the previous exercise's balance and the
// balance at the end of each period, a print group per TIPO_IMPRESSAO, and
// the notes and signatures below.
namespace zuvera::fiscal::rgf {

struct CabecalhoRgf {
    QStringList titulos; // the statement's title lines
    QString anexo;       // "RGF - ANEXO 2 (LRF, art. 55, inciso I, alínea \"b\")"
};

// Captions "SALDO DO EXERCÍCIO DE <ano>", the period "JANEIRO/<ano> A
// <mês>/<ano>" and the period columns ("1º Quadrimestre" ... or "1º Semestre",
// "2º Semestre", "-" with the third value hidden).
report::Report relatorioPorPeriodo(const CabecalhoRgf& cabecalho, report::RowSource& rows,
                                   const PeriodoRgf& periodo, int ano, int divisor);

} // namespace zuvera::fiscal::rgf
