/*
 * Adds up the total lines of annex 12 in the working rows and derives their percentages from the
 * sums just written. The revenue, expense and control routines hand their own column list to one
 * helper, which has the rows summed and returns the target row. A percentage is thus worked out
 * from summed amounts, never by adding the percentages of the terms. The lines a formula names
 * must already hold their values, so a total that feeds another total is computed first.
 */
#include "fiscal/rreo/anexo12/somas_anexo12.h"

#include "data/funcoes.h"

namespace zuvera::fiscal::rreo {

namespace {

const QStringList kColunasReceita = {"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA"};
const QStringList kColunasDespesa = {"DOT_INICIAL",    "DOT_ATUAL",         "DEMP_ACUMULADA",
                                     "DLIQ_ACUMULADA", "RP_NAO_PROCESSADO", "DPAG_ACUMULADA"};
const QStringList kColunasControles = {"DOT_INICIAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA",
                                       "VALOR"};
const QStringList kColunasInscritos = {"INSCRITOS", "CANCELADOS", "PAGOS", "APAGAR", "PARCELA"};

AnnexRows::Row* soma(AnnexRows& rows, int alvo, const QString& formula, const QStringList& colunas) {
    rows.soma(alvo, formula, colunas);
    return rows.find(alvo);
}

// The divisor must not be zero, so the callers test it before calling. 450 of 600 gives 75, and 1
// of 3 gives 33.33.
double percentual(double parte, double todo) {
    return Arredonda(parte / todo * 100, 2);
}

} // namespace

void FAZ_SOMA(AnnexRows& rows, int CODIGO_SOMA, const QString& CODIGO_SQL) {
    AnnexRows::Row* row = soma(rows, CODIGO_SOMA, CODIGO_SQL, kColunasReceita);
    // The percentage reads the totals back from the row, so it has to follow the sum. With
    // DOT_ATUAL at zero or below, PERC1 keeps what it held.
    if (row && rows.value(*row, "DOT_ATUAL") > 0)
        rows.setValue(*row, "PERC1",
                      percentual(rows.value(*row, "ACUMULADA"), rows.value(*row, "DOT_ATUAL")));
}

void FAZ_SOMA_DESPESA(AnnexRows& rows, int CODIGO_SOMA, const QString& CODIGO_SQL,
                      const std::optional<TotaisSaude2019>& totais2019) {
    AnnexRows::Row* row = soma(rows, CODIGO_SOMA, CODIGO_SQL, kColunasDespesa);
    if (!row)
        return;
    if (totais2019 && (CODIGO_SOMA == 40 || CODIGO_SOMA == 48 || CODIGO_SOMA == 49)) {
        if (totais2019->totalEmp > 0)
            rows.setValue(*row, "PERC1",
                          percentual(rows.value(*row, "DEMP_ACUMULADA"), totais2019->totalEmp));
        if (totais2019->totalLiq > 0)
            rows.setValue(*row, "PERC2",
                          percentual(rows.value(*row, "DLIQ_ACUMULADA"), totais2019->totalLiq));
        // Leaving here keeps the appropriation's shares from overwriting the two just written;
        // PERC3 of these lines stays as it was.
        return;
    }
    const double dotacao = rows.value(*row, "DOT_ATUAL");
    if (dotacao > 0) {
        rows.setValue(*row, "PERC1", percentual(rows.value(*row, "DEMP_ACUMULADA"), dotacao));
        rows.setValue(*row, "PERC2", percentual(rows.value(*row, "DLIQ_ACUMULADA"), dotacao));
        rows.setValue(*row, "PERC3", percentual(rows.value(*row, "DPAG_ACUMULADA"), dotacao));
    }
}

void FAZ_SOMA_CONTROLES(AnnexRows& rows, int CODIGO_SOMA, const QString& CODIGO_SQL) {
    soma(rows, CODIGO_SOMA, CODIGO_SQL, kColunasControles);
}

void FAZ_SOMA_RP_INSCRITOS(AnnexRows& rows, const QString& CODIGO_SQL, int codigo, int nivel1,
                           const QString& bimestre, const QString& layout) {
    // Only the terms added count: a "-" term is skipped, not subtracted.
    QString somados;
    for (const SumTerm& termo : parseSumFormula(CODIGO_SQL))
        if (termo.sign > 0)
            somados += QString::number(termo.codigo) + u'+';
    rows.append({{"BIMESTRE", bimestre},
                 {"NIVEL_1", nivel1},
                 {"NIVEL_2", 0},
                 {"NIVEL_3", 0},
                 {"CODIGO", codigo},
                 {"DESCRICAO", QStringLiteral("Total")},
                 {"FILTRO", kFiltroSoma},
                 {"TIPO_RELATORIO", QStringLiteral("RP_INSCRITOS")},
                 {"TIPO_IMPRESSAO", QVariant()},
                 {"LAYOUT_STN", layout}});
    // The sum writes into an existing row, so it can only run after the "Total" row is appended.
    rows.soma(codigo, somados, kColunasInscritos);
}

} // namespace zuvera::fiscal::rreo
