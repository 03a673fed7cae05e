#pragma once

#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"

#include <QList>
#include <QString>
#include <utility>

// The statement pieces the rules of every layout share: the settlements of
// a pass's months and the "RE" row of unpaid commitments, the ledger
// statement of the expense not executed through the budget, and the bound
// values of a statement.
namespace zuvera::fiscal::rgf {

using Trocas = QList<std::pair<const char*, const char*>>;

// How one exercise's statement rewrites the line's condition for the two
// parts of its "RE" row, and what else differs.
struct FormaConsulta {
    bool extraFixo = false;            // the "RE" row reads budget lines with EXTRA 'S' whatever the month
    bool excluiAnoAnterior = false;    // settlements of commitments of the year before are not subtracted
    bool embrulhaSoPreenchido = false; // an empty condition stays empty instead of " AND () "
    Trocas liquidadas;                 // the subtracted settlements
    Trocas empenhadas;                 // the commitments
    bool comLedger = false;            // line 25 from the ledger
    bool ledgerComIE = false;
};

// The national form of an exercise.
const FormaConsulta& forma(int ano);

// Settlements by month of the pass (valorMes the month's amount).
QString parteMeses(const QString& condicao, const QString& filtroAno, const QString& empresa,
                   const QString& apuracao,
                   const QString& valorMes = QStringLiteral("CAST(SUM(A.VADEM) AS NUMERIC(14,2))"),
                   const QString& mesReferencia = QStringLiteral(":MES_REFERENCIA"));
// The "RE" row: unpaid commitments of :ANO_RESTOS less their settlements.
// valor is the amount counted, written over the month part's tables (A the
// settlement, B the commitment, C its budget line).
QString parteRe(const FormaConsulta& f, const QString& condicao, const QString& empresa,
                const QString& valor = QStringLiteral("A.VADEM"));
// Both, ordered by month.
QString liquidacoes(const FormaConsulta& f, const QString& condicao, const QString& filtroAno,
                    const QString& empresa, const QString& apuracao,
                    const QString& valor = QStringLiteral("A.VADEM"));
// The pieces of a line's "RE" row, word for word as parteRe writes them:
// the commitments' condition and amount, and the subtracted settlements'.
struct PecasRe {
    QString extra;           // the budget lines' EXTRA flag, SQL
    QString condicaoEmpenho; // over the commitment A and its line C
    QString valorEmpenho;
    QString condicaoLiquidacao; // over the settlement V, its commitment Z and line Y
    QString valorLiquidacao;
    QString empresaLiquidacao;
    bool excluiAnoAnterior = false;
};
PecasRe pecasRe(const FormaConsulta& f, const QString& condicao, const QString& empresa,
                const QString& valor = QStringLiteral("A.VADEM"));

// What a settlements statement (liquidacoes) is written from.
struct PartesLiquidacoes {
    FormaConsulta forma;
    QString condicao;
    QString filtroAno;
    QString empresa;
    QString apuracao;
    QString valor = QStringLiteral("A.VADEM");

    QString sql() const { return liquidacoes(forma, condicao, filtroAno, empresa, apuracao, valor); }
};

// Ledger accounts 86331 by month: the expense not executed through the budget.
QString ledger(const FormaConsulta& f, const QString& filtroAno, const QString& empresa);
// The national condition of a line of 2019, and the shared filter number of
// a national line from 2020.
QString condicaoNacional2019(const AnexoRgf1Run& run, int linha, bool atual);
int filtroNacional(int linha);

// The statement with the run's values and the month it compares with.
DeclaracaoRgf1 declaracao(const AnexoRgf1Run& run, QString sql, const QString& mesReferencia);
// A settlements statement with its pieces kept.
DeclaracaoRgf1 declaracao(const AnexoRgf1Run& run, PartesLiquidacoes partes, const QString& mesReferencia);

} // namespace zuvera::fiscal::rgf
