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

// The number of a bimester text "1" to "6" ("DOT_ALTER_" + it names a column).
int numeroBimestre(const QString& bimestre);

} // namespace zuvera::fiscal::rreo::anexo8
