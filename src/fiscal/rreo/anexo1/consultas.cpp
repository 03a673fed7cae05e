#include "fiscal/rreo/anexo1/monta_anexo1.h"
#include "fiscal/rreo/anexo1/regras.h"

#include <stdexcept>

// The statements of annex 1's lines: one per revenue or expense line, over
// the budget records, their changes and their execution.
namespace zuvera::fiscal::rreo {

namespace anexo1 {

// Each budget revenue record of the line, then each pair of a deduction
// record and a revenue record of the line it deducts; both as stored, so
// deductions count with their own sign.
QString consultaReceita(const QString& condicao, const QString& deducao) {
    QString emA = condicao;
    emA.replace(QStringLiteral("Y."), QStringLiteral("A."));
    QString deducaoEmA = deducao;
    deducaoEmA.replace(QStringLiteral("Y."), QStringLiteral("A."))
        .replace(QStringLiteral("X."), QStringLiteral("C."));
    return QStringLiteral(
               "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, "
               "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' ") +
           condicao +
           QStringLiteral(
               " AND Z.DTLAN <= :DATA_FIM AND Y.FICHA = A.FICHA), 0) AS ALTERACAO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' ") +
           condicao +
           QStringLiteral(
               " AND Y.FICHA = A.FICHA AND Z.DTLAN BETWEEN :DATA_INI AND :DATA_FIM), 0) "
               "AS ARRECADACAO_PERIODO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' ") +
           condicao +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.DTLAN <= :DATA_FIM), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A WHERE A.EXTRA = 'N' ") +
           emA +
           QStringLiteral(
               "GROUP BY A.FICHA "
               "UNION ALL "
               "SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL, "
               "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
           deducao +
           QStringLiteral(
               " AND Z.DTLAN <= :DATA_FIM AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA), 0) "
               "AS ALTERACAO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
           deducao +
           QStringLiteral(
               " AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA "
               "AND Z.DTLAN BETWEEN :DATA_INI AND :DATA_FIM), 0) AS ARRECADACAO_PERIODO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
           deducao +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.DTLAN <= :DATA_FIM), 0) "
                          "AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
           deducaoEmA +
           QStringLiteral(
               " GROUP BY A.FICHA, B.FICHA) "
               "SELECT SUM(VALORINICIAL) AS VLPREVISTO, SUM(VALORINICIAL + ALTERACAO) AS VLATUALIZADO, "
               "SUM(ARRECADACAO_PERIODO) AS VLPERIODO, SUM(ARRECADACAO_ACUMULADA) AS VLACUMULADO "
               "FROM PREVISAO_RECEITA");
}

// Commitments of kind RD and those referring to one are not committed
// expense; their liquidations and payments count.
const char* const kComDespesaPessoal =
    "AND COALESCE(Y.TPEM, '') <> 'RD' AND COALESCE(Y.PKEMPA, 0) NOT IN (SELECT A.PKEMP FROM DESPES A WHERE "
    "A.TPEM = 'RD') ";

// Per appropriation record of the line: its appropriation (classified by
// the record), its credit changes, and the commitments, liquidations and
// payments of its commitments (classified by the commitment).
QString consultaDespesa(const QString& condicao, bool sextoBimestre) {
    QString naDotacao = condicao;
    naDotacao.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"));
    QString naFicha = condicao;
    naFicha.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"))
        .replace(QStringLiteral("D."), QStringLiteral("B."));
    const QString empenhos = QStringLiteral("FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
                             condicao + QLatin1String(kComDespesaPessoal);
    const QString execucao = QStringLiteral("INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                                            "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
                             condicao;
    const QString daFicha = QStringLiteral(" AND Y.FICHA = B.FICHA AND D.EXTRA = 'N'), 0) AS ");
    QString sql =
        QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (SELECT B.FICHA, "
                       "COALESCE(SUM(B.DOTAC), 0) AS DOTACAO_INICIAL, "
                       "COALESCE(SUM(B.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                       "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
        naDotacao +
        QStringLiteral(
            " AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM), 0), 0) AS VLATUALIZADO, "
            "COALESCE((SELECT SUM(Y.VADEM) ") +
        empenhos + QStringLiteral(" AND Y.DATAE BETWEEN :DATA_INI AND :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_EMP_PERIODO, COALESCE((SELECT SUM(Y.VADEM) ") + empenhos +
        QStringLiteral(" AND Y.DATAE <= :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_EMP_ACUMULADA, COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V ") + execucao +
        QStringLiteral(" AND V.DATAE BETWEEN :DATA_INI AND :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_LIQ_PERIODO, COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V ") + execucao +
        QStringLiteral(" AND V.DATAE <= :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_LIQ_ACUMULADA, COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V ") +
        execucao + QStringLiteral(" AND V.DTLAN <= :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_PAGA_ACUMULADA FROM DESDIS B WHERE ") + naFicha +
        QStringLiteral(" AND B.EXTRA = 'N' GROUP BY B.FICHA) "
                       "SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS DOT_ATUAL, "
                       "SUM(DESPESA_EMP_PERIODO) AS DEMP_BIM, SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
                       "SUM(DESPESA_LIQ_PERIODO) AS DLIQ_BIM, SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, "
                       "SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA");
    // The commitments still to liquidate at the end of the exercise.
    if (sextoBimestre)
        sql += QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - "
                              "((DESPESA_LIQ_ACUMULADA) - (DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA");
    return sql + QStringLiteral(" FROM PREVISAO_DESPESA");
}

} // namespace anexo1

using namespace anexo1;

AnnexStatement TdmMontaAnexo1::GetFiltro(const Anexo1Run& run, int codigoLinha, int codigoTipoRelatorio) {
    exigeLayout(run);
    auto semCondicao = [&] {
        return std::invalid_argument("annex 1 line " + std::to_string(codigoLinha) +
                                     " has no statement of kind " + std::to_string(codigoTipoRelatorio));
    };
    QString sql;
    if (codigoTipoRelatorio == kTipoReceita) {
        const auto regras = regrasReceita(run);
        const auto it = regras.find(codigoLinha);
        if (it == regras.end())
            throw semCondicao();
        sql = consultaReceita(condicaoReceita(it->second), condicaoDeducao(codigoLinha, it->second));
    } else if (codigoTipoRelatorio == kTipoDespesa) {
        const auto condicoes = condicoesDespesa(run);
        const auto it = condicoes.find(codigoLinha);
        if (it == condicoes.end())
            throw semCondicao();
        sql = consultaDespesa(it->second, run.bimestre == u"6");
    } else {
        throw semCondicao();
    }
    return {sql, {{QStringLiteral("DATA_INI"), run.dataIni}, {QStringLiteral("DATA_FIM"), run.dataFim}}};
}

} // namespace zuvera::fiscal::rreo
