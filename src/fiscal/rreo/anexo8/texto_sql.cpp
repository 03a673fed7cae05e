/*
 * Inspects and rewrites SQL text with regular expressions, and builds the filter and bound values
 * that limit a statement to chosen sheet numbers. The filter from filtroDeFichas names three
 * parameters that each map from faixasDeFichas fills, so a long or sparse list means more passes
 * and never another text.
 */
#include "fiscal/rreo/anexo8/texto_sql.h"

#include <QRegularExpression>

namespace zuvera::fiscal::rreo::anexo8 {

// Aliases must be given in upper case, since the names found are upper-cased before the lookup.
bool nomeiaSo(const QString& condicao, const QStringList& aliases) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression subconsulta(QStringLiteral("\\bSELECT\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression qualificado(
        QStringLiteral("(?<![A-Za-z0-9_$])([A-Za-z_][A-Za-z0-9_$]*)\\s*\\."));
    QString fora = condicao;
    fora.remove(literal);
    // A single quote still present after the literals are removed belongs to an unclosed one, and
    // the answer is false.
    if (fora.contains(u'"') || fora.contains(u'\'') || fora.contains(subconsulta))
        return false;
    for (auto it = qualificado.globalMatch(fora); it.hasNext();)
        if (!aliases.contains(it.next().captured(1).toUpper()))
            return false;
    return true;
}

// A text that starts or ends with a literal passes `muda` an empty stretch there.
QString foraDosLiterais(const QString& texto, const std::function<QString(QString)>& muda, bool tambemNomes) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression literalOuNome(QStringLiteral("'(?:[^']|'')*'|\"(?:[^\"]|\"\")*\""));
    QString r;
    qsizetype de = 0;
    for (auto it = (tambemNomes ? literalOuNome : literal).globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r += muda(texto.mid(de, m.capturedStart() - de)) + m.captured();
        de = m.capturedEnd();
    }
    return r + muda(texto.mid(de));
}

QString dataNaLinha(QString sql, const QString& coluna) {
    return sql.replace(coluna + QStringLiteral(" <= "), coluna + QStringLiteral(" + 0 <= "));
}

namespace {

constexpr qint64 kMaiorMapa = 32000;

} // namespace

QString filtroDeFichas(const QString& coluna) {
    return QStringLiteral("%1 BETWEEN :PRIMEIRA_FICHA AND :ULTIMA_FICHA AND SUBSTRING(CAST(:MAPA_FICHAS AS "
                          "VARCHAR(%2)) FROM %1 - CAST(:PRIMEIRA_FICHA AS INTEGER) + 1 FOR 1) = 'S'")
        .arg(coluna)
        .arg(kMaiorMapa);
}

std::vector<QVariantMap> faixasDeFichas(const std::vector<int>& fichas) {
    std::vector<QVariantMap> faixas;
    for (size_t i = 0; i < fichas.size();) {
        const qint64 primeira = fichas[i];
        QString mapa;
        for (; i < fichas.size() && fichas[i] - primeira < kMaiorMapa; ++i) {
            // Fills the gap before each sheet: 5 and 7 give "S", then "SN", then "SNS". A sheet
            // 32000 or more above the pass's first opens the next pass.
            mapa.resize(qsizetype(fichas[i] - primeira), u'N');
            mapa += u'S';
        }
        faixas.push_back({{QStringLiteral("PRIMEIRA_FICHA"), int(primeira)},
                          {QStringLiteral("ULTIMA_FICHA"), fichas[i - 1]},
                          {QStringLiteral("MAPA_FICHAS"), mapa}});
    }
    return faixas;
}

} // namespace zuvera::fiscal::rreo::anexo8
