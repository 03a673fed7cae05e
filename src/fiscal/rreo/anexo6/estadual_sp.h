#pragma once

#include "fiscal/rreo/anexo6/regras.h"

// The state layout of SP (layout letter other than "S" for a client of SP):
// 50 lines in 2019, 53 in 2020 and 2021, 54 from 2022, read from the ledger.
namespace zuvera::fiscal::rreo::anexo6 {

const Layout& layoutSP(int ano);
// Revenue (1), expense (2) and debt (kFamiliaSpSomaDivida) sums in order.
QList<SumDef> somasSP(int ano, int tipoRelatorio);

// The lines the computation's steps name.
enum class LinhaSPNomeada { MetaPrimaria, MetaNominal, Deducoes, DividaFiscal, ResultadoNominal };
int linhaSP(int ano, LinhaSPNomeada qual);

// The statement of one line of a section: entries (kFamiliaSpEntradas) give
// VALOR_1 to VALOR_3 of the initial, updated and executed accounts up to
// :DATA_FIM; debt (kFamiliaSpDivida) the balances at the opening, at :DTF
// and at :DATA_FIM. Empty when the line has none.
QString consultaSP(int ano, int codigoLinha, int familia, const QString& secao);

} // namespace zuvera::fiscal::rreo::anexo6
