#include "fiscal/rreo/anexo3/regras.h"

// The statement templates of annex 3: a line's monthly collections, the
// deductions booked against them and its budget, folded into one row per
// month (and one budget row with an empty month).
namespace zuvera::fiscal::rreo::anexo3 {

namespace {} // namespace

Modelo modeloDoAno(int ano) {
    return {.condicoesProprias = ano >= 2021, .deducoesOrcadas = ano >= 2024};
}

namespace {

QString trocaAlias(QString text, const QString& de, const QString& para) {
    return text.replace(de, para);
}

// Budget rows: the initial forecast plus its changes up to the reference month.
QString dotacao(const CondicoesLinha& c, Modelo modelo) {
    const QString previsao = modelo.condicoesProprias ? c.previsao : QString();
    const QString x = QStringLiteral("X.");
    const QString yy = QStringLiteral("Y.");
    QString sql =
        QStringLiteral("UNION ALL SELECT '' AS MES, 0 AS VALOR, COALESCE(SUM(Y.TOTOR) + COALESCE((SELECT "
                       "SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS X ON X.FICHA = Z.FICHA ") +
        trocaAlias(c.joinEntidade, yy, x) + QStringLiteral("WHERE X.EXTRA = 'N' ") +
        trocaAlias(c.linha, yy, x) +
        QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) <= :MES_REFERENCIA AND Y.FICHA = Z.FICHA), 0), 0) AS "
                       "VALOR_DOTACAO FROM RECDIS Y ") +
        c.joinEntidade + QStringLiteral("WHERE Y.EXTRA = 'N' ") + c.linha + previsao +
        QStringLiteral("GROUP BY Y.FICHA ");
    if (modelo.deducoesOrcadas) {
        // Budgeted deductions: X is the budgeted row (its CODRE the deducted
        // code), Y the deduction account, which carries the resource columns.
        QString deducao = c.deducao;
        for (const char* coluna : {"COMPFR_STN", "FONTE_STN", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
            deducao.replace(QStringLiteral("X.") + QLatin1String(coluna),
                            QStringLiteral("Y.") + QLatin1String(coluna));
        sql += QStringLiteral("UNION ALL SELECT '' AS MES, 0 AS VALOR, SUM(X.VALOR) AS VALOR_DOTACAO "
                              "FROM RECORC_DEDUCOES X INNER JOIN RECDIS Y ON Y.CODRE = X.CODRE_REF ") +
               c.joinEntidade + QStringLiteral("WHERE Y.EXTRA = 'N' ") + deducao +
               QStringLiteral("GROUP BY 1 ");
    }
    return sql;
}

// The deduction part's condition: with FUNDEB formation deductions read
// apart, those records count besides the deductions of the line's codes.
QString condicaoDeducao(const CondicoesLinha& c, Modelo modelo) {
    if (!modelo.fundebNaDeducao || c.deducaoOu.isEmpty())
        return c.deducao;
    return QStringLiteral("AND (%1 %2) ").arg(c.deducao.mid(4).trimmed(), c.deducaoOu.trimmed());
}

const QString kFim = QStringLiteral(") SELECT MES, SUM(VALOR) AS VALOR, SUM(VALOR_DOTACAO) AS VALOR_DOTACAO "
                                    "FROM PREVISAO_RECEITA GROUP BY 1");

} // namespace

QString consulta(const CondicoesLinha& c, const QString& op, Modelo modelo, bool comDotacao) {
    const QString mes = QStringLiteral("right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES");
    const QString arrecadacao = modelo.condicoesProprias ? c.arrecadacao : QString();

    QString sql;
    // Monthly collections of the line's revenue accounts.
    sql += QStringLiteral(
               "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT %1, SUM(Z.VAREC) AS VALOR, 0 AS VALOR_DOTACAO "
               "FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ")
               .arg(mes) +
           c.joinEntidade + QStringLiteral("WHERE Y.EXTRA = 'N' ") + c.linha + arrecadacao +
           QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) %1 :MES_REFERENCIA GROUP BY 1 ").arg(op);
    // Monthly collections of the deductions booked against those accounts.
    sql += QStringLiteral(
               "UNION ALL SELECT %1, SUM(Z.VAREC) AS VALOR, 0 AS VALOR_DOTACAO FROM RECEIT Z "
               "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ ")
               .arg(mes) +
           c.joinEntidade + QStringLiteral("WHERE Y.EXTRA = 'N' ") + condicaoDeducao(c, modelo) +
           QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) %1 :MES_REFERENCIA GROUP BY 1 ").arg(op);
    if (comDotacao && modelo.comOrcamento)
        sql += dotacao(c, modelo);
    return sql + kFim;
}

QString consultaDespesaPessoal(const QString& condicaoDespesa, const QString& op) {
    return QStringLiteral(
               "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM L.DATAE),2) "
               "AS MES, SUM(L.VADEM) AS VALOR, 0 AS VALOR_DOTACAO FROM VIEWLIQ L "
               "INNER JOIN DESPES E ON E.PKEMP = L.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
               "WHERE (D.CATEC_STN LIKE '3.1%') ") +
           condicaoDespesa +
           QStringLiteral("AND EXTRACT(MONTH FROM L.DATAE) %1 :MES_REFERENCIA GROUP BY 1 ").arg(op) + kFim;
}

} // namespace zuvera::fiscal::rreo::anexo3
