#include "fiscal/condicao_sql.h"
#include "fiscal/rreo/anexo3/regras.h"

#include <QRegularExpression>

// The statement templates of annex 3: a line's monthly collections, the
// deductions booked against them and its budget, folded into one row per
// month (and one budget row with an empty month).
namespace zuvera::fiscal::rreo::anexo3 {

Modelo modeloDoAno(int ano) {
    return {.condicoesProprias = ano >= 2021, .deducoesOrcadas = ano >= 2024};
}

namespace {

QString trocaAlias(QString text, const QString& de, const QString& para) {
    return text.replace(de, para);
}

// The deduction condition over budgeted deductions: X is the budgeted row
// (its CODRE the deducted code), Y the deduction account, which carries the
// resource columns.
QString deducaoOrcada(const CondicoesLinha& c) {
    QString deducao = c.deducao;
    for (const char* coluna : {"COMPFR_STN", "FONTE_STN", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
        deducao.replace(QStringLiteral("X.") + QLatin1String(coluna),
                        QStringLiteral("Y.") + QLatin1String(coluna));
    return deducao;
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
    if (modelo.deducoesOrcadas)
        sql += QStringLiteral("UNION ALL SELECT '' AS MES, 0 AS VALOR, SUM(X.VALOR) AS VALOR_DOTACAO "
                              "FROM RECORC_DEDUCOES X INNER JOIN RECDIS Y ON Y.CODRE = X.CODRE_REF ") +
               c.joinEntidade + QStringLiteral("WHERE Y.EXTRA = 'N' ") + deducaoOrcada(c) +
               QStringLiteral("GROUP BY 1 ");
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

// ---------------------------------------------------------------------------
// Grouped forms. Each line's WHERE conditions become the test of a CASE,
// over the accounts themselves or over rows already summed by account,
// deducted account and month, so that one pass of a table serves every
// line. The records keep the aliases the conditions name; Z is the summed
// rows.

namespace {

const QString kJoinEntidade = QStringLiteral("INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ");

// A CASE test: the conditions as they follow the template's first test.
QString teste(const QString& primeiro, const CondicoesLinha& c, const QString& condicoes) {
    return primeiro + condicoes +
           (c.joinEntidade.isEmpty() ? QString() : QStringLiteral("AND (T.EMPRESA IS NOT NULL) "));
}

QString soma(const QString& teste, const QString& valor, const QString& coluna) {
    return QStringLiteral("SUM(CASE WHEN %1THEN COALESCE(%2, 0) END) AS %3").arg(teste, valor, coluna);
}

bool comEntidade(const QList<CondicoesLinha>& linhas) {
    for (const CondicoesLinha& c : linhas)
        if (!c.joinEntidade.isEmpty())
            return true;
    return false;
}

// The entity join of the lines that have one, open so the others keep their rows.
QString entidade(const QList<CondicoesLinha>& linhas) {
    return comEntidade(linhas) ? QStringLiteral("LEFT JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ")
                               : QString();
}

// A condition piece: empty, or "AND ..." with no OR outside parentheses and
// quotes, so that it reads the same wherever it is appended.
bool soE(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    if (!t.startsWith(QStringLiteral("AND ")) && !t.startsWith(QStringLiteral("AND(")))
        return false;
    return semOuNoTopo(t);
}

} // namespace

PecasAgrupadas pecasAgrupadas(const CondicoesLinha& c, Modelo modelo) {
    return {.contas = c.linha + (modelo.condicoesProprias ? c.arrecadacao : QString()),
            .dotacao = c.linha + (modelo.condicoesProprias ? c.previsao : QString()),
            .deducoes = condicaoDeducao(c, modelo),
            .deducoesOrcadas = deducaoOrcada(c)};
}

bool agrupavel(const CondicoesLinha& c, Modelo modelo) {
    const QStringList pecas = {c.linha, c.arrecadacao, c.previsao, condicaoDeducao(c, modelo),
                               deducaoOrcada(c)};
    static const QRegularExpression aliasZ(QStringLiteral("(^|[^A-Za-z0-9_$])Z\\."));
    static const QRegularExpression aliasT(QStringLiteral("(^|[^A-Za-z0-9_$])T\\."));
    for (const QString& p : pecas) {
        if (!soE(p) || p.contains(aliasZ))
            return false;
        if (c.joinEntidade.isEmpty() && p.contains(aliasT))
            return false;
    }
    return c.joinEntidade.isEmpty() || c.joinEntidade == kJoinEntidade;
}

QString consultaContasAgrupada(const QList<CondicoesLinha>& linhas, Modelo modelo) {
    QStringList colunas = {QStringLiteral("Y.FICHA")};
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const CondicoesLinha& c = linhas.at(i);
        colunas.append(QStringLiteral("CASE WHEN %1THEN 1 END AS A%2")
                           .arg(teste(QStringLiteral("1 = 1 "), c, pecasAgrupadas(c, modelo).contas))
                           .arg(i + 1));
    }
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM RECDIS Y ") + entidade(linhas) + QStringLiteral("WHERE Y.EXTRA = 'N'");
}

QString consultaArrecadacoesAgrupada(const QString& op) {
    // One row an account, deducted account (null for none) and month with entries.
    return QStringLiteral("SELECT Z.FICHA, Z.FICHADEDUZ, EXTRACT(MONTH FROM Z.DTLAN) AS MES, "
                          "COALESCE(SUM(Z.VAREC), 0) AS VALOR FROM RECEIT Z "
                          "WHERE EXTRACT(MONTH FROM Z.DTLAN) %1 :MES_REFERENCIA GROUP BY 1, 2, 3")
        .arg(op);
}

QString consultaDeducoesAgrupada(const QList<CondicoesLinha>& linhas, Modelo modelo) {
    QStringList colunas = {QStringLiteral("Z.FICHA"), QStringLiteral("Z.FICHADEDUZ")};
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const CondicoesLinha& c = linhas.at(i);
        colunas.append(QStringLiteral("CASE WHEN %1THEN 1 END AS D%2")
                           .arg(teste(QStringLiteral("1 = 1 "), c, pecasAgrupadas(c, modelo).deducoes))
                           .arg(i + 1));
    }
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM (SELECT DISTINCT Z.FICHA, Z.FICHADEDUZ FROM RECEIT Z WHERE Z.FICHADEDUZ IS NOT "
               "NULL) Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = "
               "Z.FICHADEDUZ ") +
           entidade(linhas) + QStringLiteral("WHERE Y.EXTRA = 'N'");
}

QString consultaDotacaoAgrupada(const QList<CondicoesLinha>& linhas, Modelo modelo) {
    // An account's budget as the template's budget row gives it: its
    // forecast plus its changes up to the month, 0 without a forecast.
    const QString valor = QStringLiteral("Y.TOTOR + COALESCE(Z.VALOR, 0)");
    QStringList colunas;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const CondicoesLinha& c = linhas.at(i);
        colunas.append(soma(teste(QStringLiteral("1 = 1 "), c, pecasAgrupadas(c, modelo).dotacao), valor,
                            u'B' + QString::number(i + 1)));
    }
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM RECDIS Y LEFT JOIN (SELECT Z.FICHA, SUM(Z.VALOR) AS VALOR FROM RECALP Z "
                          "WHERE EXTRACT(MONTH FROM Z.DTLAN) <= :MES_REFERENCIA GROUP BY Z.FICHA) Z "
                          "ON Z.FICHA = Y.FICHA ") +
           entidade(linhas) + QStringLiteral("WHERE Y.EXTRA = 'N'");
}

QString consultaDeducoesOrcadasAgrupada(const QList<CondicoesLinha>& linhas) {
    QStringList colunas;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const CondicoesLinha& c = linhas.at(i);
        colunas.append(soma(teste(QStringLiteral("1 = 1 "), c, deducaoOrcada(c)), QStringLiteral("X.VALOR"),
                            u'O' + QString::number(i + 1)));
    }
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM RECORC_DEDUCOES X INNER JOIN RECDIS Y ON Y.CODRE = X.CODRE_REF ") +
           entidade(linhas) + QStringLiteral("WHERE Y.EXTRA = 'N'");
}

} // namespace zuvera::fiscal::rreo::anexo3
