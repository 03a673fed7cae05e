#pragma once

#include "fiscal/annex.h"

#include <optional>
#include <QString>

// The sum routines of annex 12 over the working rows. A formula's terms add
// every row of their code, whatever its section; each routine adds its own
// columns (a null value counting 0) and writes them, rounded, into the
// first row of the target code. Without a target row nothing changes.
namespace zuvera::fiscal::rreo {

// Revenue columns; PERC1 when the updated forecast is positive.
void FAZ_SOMA(AnnexRows& rows, int CODIGO_SOMA, const QString& CODIGO_SQL);

// Shares of the total health spending that the 2019 structure gives lines
// 40, 48 and 49 instead of the shares of their appropriation.
struct TotaisSaude2019 {
    double totalEmp = 0;
    double totalLiq = 0;
};

// Expense columns; the three percentages of the updated appropriation.
void FAZ_SOMA_DESPESA(AnnexRows& rows, int CODIGO_SOMA, const QString& CODIGO_SQL,
                      const std::optional<TotaisSaude2019>& totais2019 = std::nullopt);

// Control columns, nothing else.
void FAZ_SOMA_CONTROLES(AnnexRows& rows, int CODIGO_SOMA, const QString& CODIGO_SQL);

// Appends the "Total" row of the unpaid commitments by year of
// registration (section RP_INSCRITOS) with code `codigo`, from the terms
// added with "+" (those with "-" are skipped).
void FAZ_SOMA_RP_INSCRITOS(AnnexRows& rows, const QString& CODIGO_SQL, int codigo, int nivel1,
                           const QString& bimestre, const QString& layout);

} // namespace zuvera::fiscal::rreo
