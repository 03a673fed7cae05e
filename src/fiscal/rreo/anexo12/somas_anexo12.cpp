#include "fiscal/rreo/anexo12/somas_anexo12.h"

#include "data/funcoes.h"

#include <cmath>

namespace zuvera::fiscal::rreo {

namespace {

const QStringList kColunasReceita = {"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA"};
const QStringList kColunasDespesa = {"DOT_INICIAL",    "DOT_ATUAL",         "DEMP_ACUMULADA",
                                     "DLIQ_ACUMULADA", "RP_NAO_PROCESSADO", "DPAG_ACUMULADA"};
const QStringList kColunasControles = {"DOT_INICIAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA",
                                       "VALOR"};
const QStringList kColunasInscritos = {"INSCRITOS", "CANCELADOS", "PAGOS", "APAGAR", "PARCELA"};

QList<double> totais(const AnnexRows& rows, const QString& formula, const QStringList& colunas,
                     bool soPositivos) {
    QList<double> total(colunas.size(), 0.0);
    for (const SumTerm& termo : parseSumFormula(formula)) {
        if (soPositivos && termo.sign < 0)
            continue;
        for (const AnnexRows::Row& row : rows.rows())
            if (row.codigo() == termo.codigo)
                for (qsizetype i = 0; i < colunas.size(); ++i) {
                    const double v = rows.value(row, colunas.at(i));
                    total[i] += termo.sign * (std::isnan(v) ? 0 : v);
                }
    }
    for (double& v : total)
        v = Arredonda(v, 2);
    return total;
}

AnnexRows::Row* soma(AnnexRows& rows, int alvo, const QString& formula, const QStringList& colunas) {
    const QList<double> total = totais(rows, formula, colunas, false);
    AnnexRows::Row* row = rows.find(alvo);
    if (row)
        for (qsizetype i = 0; i < colunas.size(); ++i)
            rows.setValue(*row, colunas.at(i), total.at(i));
    return row;
}

double percentual(double parte, double todo) {
    return Arredonda(parte / todo * 100, 2);
}

} // namespace

void FAZ_SOMA(AnnexRows& rows, int CODIGO_SOMA, const QString& CODIGO_SQL) {
    AnnexRows::Row* row = soma(rows, CODIGO_SOMA, CODIGO_SQL, kColunasReceita);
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
    const QList<double> total = totais(rows, CODIGO_SQL, kColunasInscritos, true);
    AnnexRows::Row& row = rows.append({{"BIMESTRE", bimestre},
                                       {"NIVEL_1", nivel1},
                                       {"NIVEL_2", 0},
                                       {"NIVEL_3", 0},
                                       {"CODIGO", codigo},
                                       {"DESCRICAO", QStringLiteral("Total")},
                                       {"FILTRO", kFiltroSoma},
                                       {"TIPO_RELATORIO", QStringLiteral("RP_INSCRITOS")},
                                       {"TIPO_IMPRESSAO", QVariant()},
                                       {"LAYOUT_STN", layout}});
    for (qsizetype i = 0; i < kColunasInscritos.size(); ++i)
        rows.setValue(row, kColunasInscritos.at(i), total.at(i));
}

} // namespace zuvera::fiscal::rreo
