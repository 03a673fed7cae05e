#pragma once

#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo8/monta_anexo8.h"

// What the parts of annex 8's rules share: the layout window and the
// layouts each part adds to the program's catalogue.
namespace zuvera::fiscal::rreo::anexo8 {

// National 2019 to 2025; GO 2019 to 2021 and 2023 to 2025; PI 2019 to 2021.
extern const JanelaLayout kJanela;

// The national rows and sums of 2023, 2024 and 2025.
const LayoutYears<LinhasAnexo8>& linhasNacionais();
// GO's state rows and sums of 2023 to 2025.
const LinhasAnexo8& linhasGO2023();

// The revenue rule of the national layouts 2023 and 2024.
FiltroAnexo8 FiltroReceitaEnsino2023(const Anexo8Run& run, int codigoLinha);
// 2025's revenue, unpaid-commitment, cash and FUNDEB-surplus rules.
FiltroAnexo8 FiltroReceitaEnsino2025(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroRestosEnsino2025(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDisponibilidadeEnsino2025(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroIndicadorFundebEnsino2025(const Anexo8Run& run, int codigoLinha);
// The expense rules of the national layouts 2023 and 2024, and of 2025.
FiltroAnexo8 FiltroDespesaEnsino2023(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDespesaEnsino2025(const Anexo8Run& run, int codigoLinha);
// The unpaid commitments of earlier exercises (2023 and 2024) and the
// consortium expense (2023 to 2025, GO's layout too).
FiltroAnexo8 FiltroRestosEnsino2023(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroConsorcioEnsino2023(const Anexo8Run& run, int codigoLinha);
// The cash rows 34 to 39 (2023 and 2024).
FiltroAnexo8 FiltroDisponibilidadeEnsino2023(const Anexo8Run& run, int codigoLinha);
// The FUNDEB surplus of the previous exercise, lines 8.1 and 8.2 (2023 to 2025).
FiltroAnexo8 FiltroRecursosRecebidosEnsino2023(const Anexo8Run& run, int codigoLinha);
// The FUNDEB surplus spent, lines 19.1 and 19.2 (2023 and 2024).
FiltroAnexo8 FiltroIndicadorFundebEnsino2023(const Anexo8Run& run, int codigoLinha);

// GO's state rules from 2023 (its consortium lines take the national rule).
FiltroAnexo8 FiltroReceitaEnsinoGO2023(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDespesaEnsinoGO2023(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroRestosEnsinoGO2023(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDisponibilidadeEnsinoGO2023(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroRecursosRecebidosEnsinoGO2023(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroIndicadorFundebEnsinoGO2023(const Anexo8Run& run, int codigoLinha);
// The rows and sums before 2021: the national layout of 2019 and 2020, PI's too.
const LinhasAnexo8& linhasAte2020();

// The rules before 2021 (national and PI; GO takes the revenue rules and
// the consortium rule).
FiltroAnexo8 FiltroReceitaEnsino2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroReceitaEnsino2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDespesaEnsino2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDespesaEnsino2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroConsorcioEnsino2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 ValorDeducaoFundeb2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 ValorDeducaoFundeb2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 ValorControleRecursos2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 ValorControleRecursos2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroRestosEnsino2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroRestosEnsino2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDisponibilidadeEnsino2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDisponibilidadeEnsino2020(const Anexo8Run& run, int codigoLinha);

// Statements the rules before 2021 share: a line's revenue records and
// their deductions; a line's budget sheets (the consortium rule writes its
// liquidation column apart); the unpaid carried commitments of a condition.
AnnexStatement consultaReceitaComDeducoes(const Anexo8Run& run, const QString& receita,
                                          const QString& deducao);
AnnexStatement consultaDespesaAte2020(const Anexo8Run& run, const QString& condicao, bool consorcio);
AnnexStatement consultaRestosAte2020(const Anexo8Run& run, const QString& condicao);
// The cash rows before 2021 of the national codes; rows 104 and 108 count
// deduction receipts from 2020.
FiltroAnexo8 filtroDisponibilidadeAte2020(const Anexo8Run& run, int codigoLinha, bool desde2020);

// A revenue-template line: its statement and the conditions it is built on.
FiltroAnexo8 filtroDaReceita(AnnexStatement consulta, CondicoesDaReceita condicoes);

// One column of the one row of a statement on the run's connection; no row
// or a null reads 0.
double valorDaConsulta(const Anexo8Run& run, const AnnexStatement& consulta, const QString& coluna);
// The end of the first quarter as the period sees it: the period's end in
// the first bimester, 31 March after.
QDate fimPrimeiroTrimestre(const Anexo8Run& run);

// The rows and sums of the national layout 2021 and 2022.
const LinhasAnexo8& linhas2021a2022();

// The rules of the national layout 2021.
FiltroAnexo8 retornaFiltroReceita2021(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroDespesa2021(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroRestos2021(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroDisponibilidade2021(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroRecursosRecebidos2021(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroIndicadorFundeb2021(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroConsorcio2021(const Anexo8Run& run, int codigoLinha);

// A revenue condition from 2021 (alias Y); `semCodigo`: its deductions are
// every record deducting from a revenue of the line, whatever their code.
struct CondicaoReceita2021 {
    QString condicao;
    bool semCodigo = false;
};
// The revenue statement from 2021 of a line's condition: line 17 the
// FUNDEB deductions with their sign turned, every other line its records
// and their deductions.
FiltroAnexo8 filtroReceita2021(const Anexo8Run& run, const std::map<int, CondicaoReceita2021>& condicoes,
                               int codigoLinha);
// The FUNDEB surplus spent in the first quarter (VLATUALIZADO) and after it
// (VLACUMULADO) on the sheets of the sources (alias D).
AnnexStatement consultaIndicadorFundeb2021(const Anexo8Run& run, const QString& fontes);

// The carried-commitment statement from 2021 of a condition on the
// commitment (alias Y) and the same on the outer commitment (alias DE).
QString restos2021Consulta(const QString& F, const QString& FDE);

// The rules of the national layout 2022, and RS's revenue and cash.
FiltroAnexo8 retornaFiltroReceita2022(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroDespesa2022(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroRestos2022(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroDisponibilidade2022(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroRecursosRecebidos2022(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroIndicadorFundeb2022(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroConsorcio2022(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroReceitaRS2022(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 retornaFiltroDisponibilidadeRS2022(const Anexo8Run& run, int codigoLinha);

// The national sheet condition of an expense line before 2021 (2019's or
// 2020's); empty for a code without one.
QString condicaoDespesaAte2020(bool desde2020, int codigoLinha);

// GO's state rows and rules before 2023 (computed 2019 to 2021).
const LinhasAnexo8& linhasGOAte2022();
FiltroAnexo8 FiltroDespesaEnsinoGO2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDespesaEnsinoGO2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 ValorDeducaoFundebGO2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 ValorDeducaoFundebGO2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 ValorControleRecursosGO2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 ValorControleRecursosGO2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 ValorControleRecursosGO2021(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroRestosEnsinoGO2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroRestosEnsinoGO2020(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDisponibilidadeEnsinoGO2019(const Anexo8Run& run, int codigoLinha);
FiltroAnexo8 FiltroDisponibilidadeEnsinoGO2020(const Anexo8Run& run, int codigoLinha);

// The joins of the cash lines' payments and collections to their account:
// by type (PARAMSTN.TIPO_CONTA 'S') or by the account's resource detail.
extern const QString kJuncaoContaPorTipo;
extern const QString kJuncaoContaPorDetalhe;

// The number of a bimester text "1" to "6" ("DOT_ALTER_" + it names a column).
int numeroBimestre(const QString& bimestre);

} // namespace zuvera::fiscal::rreo::anexo8
