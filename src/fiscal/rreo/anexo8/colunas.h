/*
 * Holds shared text constants and no logic: code that names a column or a section of the annex can
 * take the spelling from here, so a mistyped name fails to compile instead of silently matching
 * nothing at run time. Being inline, each constant is one object for the whole program, however
 * many sources include the header. The nested namespace keeps general names such as VALOR or
 * RESTOS from clashing with those of other annexes.
 */
#pragma once

#include <QString>

// Value columns and sections (TIPO_RELATORIO) of ANEXO_RREO_08, as the
// rules, the loops and the report name them.
namespace zuvera::fiscal::rreo::anexo8 {

inline const QString DOT_INICIAL = QStringLiteral("DOT_INICIAL");
inline const QString DOT_ATUAL = QStringLiteral("DOT_ATUAL");
inline const QString ACUMULADA = QStringLiteral("ACUMULADA");
inline const QString PERC1 = QStringLiteral("PERC1");
inline const QString PERC2 = QStringLiteral("PERC2");
// In this and the next two constants the identifier is shorter than the text: DEMP holds
// "DEMP_ACUMULADA", so the identifier itself can't be pasted into SQL as the column name.
inline const QString DEMP = QStringLiteral("DEMP_ACUMULADA");
inline const QString DLIQ = QStringLiteral("DLIQ_ACUMULADA");
inline const QString DPAG = QStringLiteral("DPAG_ACUMULADA");
inline const QString RP_NAO_PROCESSADO = QStringLiteral("RP_NAO_PROCESSADO");
inline const QString VALOR = QStringLiteral("VALOR");
inline const QString SALDO_BIMESTRE = QStringLiteral("SALDO_BIMESTRE");
inline const QString CANCELADO_EXER = QStringLiteral("CANCELADO_EXER");
inline const QString FUNDEB = QStringLiteral("FUNDEB");
inline const QString SALARIO_EDUCACAO = QStringLiteral("SALARIO_EDUCACAO");

// Sections of the layouts before 2021.
inline const QString RECEITA_IMPOSTOS = QStringLiteral("RECEITA_IMPOSTOS");
inline const QString RECEITA_FINANCIAMENTO = QStringLiteral("RECEITA_FINANCIAMENTO");
inline const QString RECEITA_FUNDEB = QStringLiteral("RECEITA_FUNDEB");
inline const QString DESPESA_FUNDEB = QStringLiteral("DESPESA_FUNDEB");
inline const QString DEDUCAO_FUNDEB = QStringLiteral("DEDUCAO_FUNDEB");
inline const QString INDICADOR_FUNDEB = QStringLiteral("INDICADOR_FUNDEB");
inline const QString CONTROLE_RECURSOS = QStringLiteral("CONTROLE_RECURSOS");
inline const QString TIPICAS_MDE = QStringLiteral("TIPICAS_MDE");
inline const QString DEDUCAO_LIMITE = QStringLiteral("DEDUCAO_LIMITE");
inline const QString FINANCIAMENTO_ENSINO = QStringLiteral("FINANCIAMENTO_ENSINO");
inline const QString RESTOS = QStringLiteral("RESTOS");
inline const QString DISP_FINANCEIRA = QStringLiteral("DISP_FINANCEIRA");

// Sections from 2021 (and TIPICAS_MDE, RECEITA_IMPOSTOS, RECEITA_FUNDEB, RESTOS above).
inline const QString RECURSOS_RECEBIDOS = QStringLiteral("RECURSOS_RECEBIDOS");
inline const QString DESPESA_REC_FUNDEB = QStringLiteral("DESPESA_REC_FUNDEB");
// INDICADOR_FUNDEB is a prefix of this text and of the next, so sections have to be compared
// whole; a prefix test would mix the layouts.
inline const QString INDICADOR_FUNDEB_212 = QStringLiteral("INDICADOR_FUNDEB_212");
inline const QString INDICADOR_FUNDEB_25 = QStringLiteral("INDICADOR_FUNDEB_25");
// Begins with the whole text of TIPICAS_MDE, which the layouts from 2021 also use, so a prefix
// match on that one would take these rows too.
inline const QString TIPICAS_MDE_FUNDEB = QStringLiteral("TIPICAS_MDE_FUNDEB");
inline const QString DESPESA_LIMITE = QStringLiteral("DESPESA_LIMITE");
inline const QString LIMITE_CONSTITUCIONAL = QStringLiteral("LIMITE_CONSTITUCIONAL");
inline const QString RECEITA_ADICIONAIS = QStringLiteral("RECEITA_ADICIONAIS");
inline const QString DESPESAS_RECEITAS = QStringLiteral("DESPESAS_RECEITAS");
inline const QString TOTAL_GERAL = QStringLiteral("TOTAL_GERAL");
inline const QString DISPONIBILIDADE = QStringLiteral("DISPONIBILIDADE");
inline const QString DESPESA_EDUCACAO = QStringLiteral("DESPESA_EDUCACAO");

} // namespace zuvera::fiscal::rreo::anexo8
