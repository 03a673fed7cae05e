#include "fiscal/rreo/anexo8/texto_sql.h"

#include <QRegularExpression>

namespace zuvera::fiscal::rreo::anexo8 {

bool nomeiaSo(const QString& condicao, const QStringList& aliases) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression subconsulta(QStringLiteral("\\bSELECT\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression qualificado(
        QStringLiteral("(?<![A-Za-z0-9_$])([A-Za-z_][A-Za-z0-9_$]*)\\s*\\."));
    QString fora = condicao;
    fora.remove(literal);
    if (fora.contains(u'"') || fora.contains(u'\'') || fora.contains(subconsulta))
        return false;
    for (auto it = qualificado.globalMatch(fora); it.hasNext();)
        if (!aliases.contains(it.next().captured(1).toUpper()))
            return false;
    return true;
}

QString dataNaLinha(QString sql, const QString& coluna) {
    return sql.replace(coluna + QStringLiteral(" <= "), coluna + QStringLiteral(" + 0 <= "));
}

} // namespace zuvera::fiscal::rreo::anexo8
