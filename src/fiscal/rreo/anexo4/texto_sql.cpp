/*
 * Renders the rule tables' prefix lists as SQL conditions and splices text into statement
 * templates. The Condicao overload passes each alternative to the Prefixos one, which writes each
 * pattern through teste; preencheModelo works apart from them, and no state is kept. A quoted
 * prefix or a broken slot raises std::logic_error before a statement is built.
 */
#include "fiscal/rreo/anexo4/texto_sql.h"

#include <stdexcept>

namespace zuvera::fiscal::rreo::anexo4 {

namespace {

QString teste(const QString& coluna, const QString& prefixo, bool negado) {
    // The prefix goes unescaped between single quotes, so a quote would end the literal early.
    if (prefixo.contains(u'\''))
        throw std::logic_error("a LIKE prefix of the rules holds a quote");
    const QString nao = negado ? QStringLiteral("NOT ") : QString();
    // On column X, "=3.1" gives X = '3.1', while "3.1" gives X LIKE '3.1%'.
    if (prefixo.startsWith(u'='))
        return negado ? QStringLiteral("%1 <> '%2'").arg(coluna, prefixo.mid(1))
                      : QStringLiteral("%1 = '%2'").arg(coluna, prefixo.mid(1));
    return QStringLiteral("%1 %2LIKE '%3%'").arg(coluna, nao, prefixo);
}

} // namespace

QString textoCondicao(const QString& coluna, const Prefixos& prefixos) {
    QStringList termos;
    if (!prefixos.inclui.isEmpty()) {
        QStringList qualquer;
        for (const QString& p : prefixos.inclui)
            qualquer.append(teste(coluna, p, false));
        // The inner parentheses keep the ORs together under the AND: 3.1 less 3.1.90 gives ((X
        // LIKE '3.1%') AND X NOT LIKE '3.1.90%').
        termos.append(u'(' + qualquer.join(QStringLiteral(" OR ")) + u')');
    }
    for (const QString& p : prefixos.exclui)
        termos.append(teste(coluna, p, true));
    // A neutral test, so a caller can still join it with AND.
    if (termos.isEmpty())
        return QStringLiteral("(1 = 1)");
    return u'(' + termos.join(QStringLiteral(" AND ")) + u')';
}

QString textoCondicao(const QString& coluna, const Condicao& condicao) {
    // Unlike an empty Prefixos, this yields no text, so a caller must check before adding AND.
    if (condicao.isEmpty())
        return {};
    QStringList alternativas;
    for (const Prefixos& p : condicao)
        alternativas.append(textoCondicao(coluna, p));
    if (alternativas.size() == 1)
        return alternativas.first();
    return u'(' + alternativas.join(QStringLiteral(" OR ")) + u')';
}

QString preencheModelo(const QString& modelo, const QHash<QString, QString>& valores) {
    QString texto;
    texto.reserve(modelo.size() * 2);
    qsizetype i = 0;
    while (i < modelo.size()) {
        const qsizetype abre = modelo.indexOf(u'{', i);
        if (abre < 0) {
            texto += QStringView(modelo).mid(i);
            break;
        }
        const qsizetype fecha = modelo.indexOf(u'}', abre);
        if (fecha < 0)
            throw std::logic_error("unclosed slot in a statement template");
        texto += QStringView(modelo).mid(i, abre - i);
        const QStringList partes = modelo.mid(abre + 1, fecha - abre - 1).split(u'|');
        const auto it = valores.constFind(partes.first());
        if (it == valores.cend())
            throw std::logic_error("statement template slot without a value: " +
                                   partes.first().toStdString());
        QString valor = *it;
        // Each rewriting sees the previous one's result: A→B|B→C turns A into C.
        for (qsizetype p = 1; p < partes.size(); ++p) {
            const QStringList troca = partes.at(p).split(QStringLiteral("→"));
            if (troca.size() != 2)
                throw std::logic_error("malformed rewriting in a statement template");
            valor.replace(troca.at(0), troca.at(1), Qt::CaseSensitive);
        }
        texto += valor;
        // Resumes after the slot in the template, so braces inside a value are not expanded.
        i = fecha + 1;
    }
    return texto;
}

} // namespace zuvera::fiscal::rreo::anexo4
