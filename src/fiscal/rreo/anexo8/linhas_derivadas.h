#pragma once

#include "fiscal/annex.h"
#include "fiscal/rreo/anexo8/monta_anexo8.h"

#include <QString>

// The three sum evaluators and the derived lines of annex 8, on the
// in-memory rows of one run. A line is found by its code whatever its
// section; an absent line reads 0 and an absent target is skipped.
namespace zuvera::fiscal::rreo::anexo8 {

// Revenue-style total over DOT_INICIAL, DOT_ATUAL, ACUMULADA and VALOR;
// PERC1 = ACUMULADA / DOT_ATUAL × 100 when DOT_ATUAL is not 0.
void FAZ_SOMA(AnnexRows& linhas, int CODIGO_SOMA, const QString& CODIGO_SQL);
// Expense-style total of the "+" terms over the eight expense columns;
// PERC1 and PERC2 (committed and liquidated over DOT_ATUAL) when DOT_ATUAL > 0.
void FAZ_SOMA_DESPESA(AnnexRows& linhas, int CODIGO_SOMA, const QString& CODIGO_SQL);
// Cash-availability total over FUNDEB and SALARIO_EDUCACAO.
void FAZ_SOMA_DISPONIBILIDADE(AnnexRows& linhas, int CODIGO_SOMA, const QString& CODIGO_SQL);

// The column of the first line with the code; 0 without one.
double RETORNA_VALOR_LINHA(const AnnexRows& linhas, int codigo, const QString& coluna);

// Derived steps of the layouts before 2021 (national and PI, GO).
void LINHAS_ESPECIAIS_ATE_2020(AnnexRows& linhas, const Anexo8Run& run, int passo);
// Derived steps of the national layout 2021-2022 (nothing unless layout "S").
void LINHAS_ESPECIAIS_2021(AnnexRows& linhas, const Anexo8Run& run, int passo);
// Derived steps from 2023 (national, and GO with layout "N").
void LINHAS_ESPECIAIS_2023(AnnexRows& linhas, const Anexo8Run& run, int passo);

} // namespace zuvera::fiscal::rreo::anexo8
