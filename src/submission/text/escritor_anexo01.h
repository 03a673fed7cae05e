#pragma once

#include "submission/text/gerador_base.h"

#include <QStringList>
#include <vector>

// The court's annex 01 of the bimester: the expense file "A1D_" (budget
// execution by full expense classification, with its programmes, projects
// and activities, budget units and the contingency reserve) and the revenue
// file "A1R_" (the resource sources in use, execution by court revenue code
// with the deductions, and the totals). Both read the budget tables.
namespace zuvera::texto {

void GeraAnexo01Despesa(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);
void GeraAnexo01Receita(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);

// The detail records of both files (headers and trailers come from the frame).
std::vector<TipoRegistro> tiposAnexo01();
// The records of the older layout that change from exercise `ano` on (its
// first year: those it starts with).
std::vector<TipoRegistro> tiposAnexo01Anteriores(int ano);

// "1" + "500" + "0001": use, group (three digits) and code (four digits) of
// a resource source, a missing part counting as 0.
QString TextoFonte(const QString& uso, const QString& grupo, const QString& codigo);

// The writers' statements for the run's current filter (schema tests).
QStringList instrucoesAnexo01(TDmGerarArquivosBase& g);

} // namespace zuvera::texto
