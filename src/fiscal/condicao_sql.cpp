/*
 * Two independent text checks done in memory: a case-sensitive LIKE match and a scan for an OR
 * outside parentheses and quotes.
 */
#include "fiscal/condicao_sql.h"

namespace zuvera::fiscal {

bool comoLike(QStringView texto, QStringView padrao) {
    // Backtracking to the last '%' only: a later '%' never needs an earlier one.
    qsizetype t = 0, p = 0, estrela = -1, volta = 0;
    while (t < texto.size()) {
        if (p < padrao.size() && padrao.at(p) == u'%') {
            estrela = p++;
            volta = t;
        } else if (p < padrao.size() && (padrao.at(p) == u'_' || padrao.at(p) == texto.at(t))) {
            ++t;
            ++p;
        } else if (estrela >= 0) {
            // The last '%' takes one more character and matching restarts after it: "aab" against
            // "%ab" fails at the second 'a', then matches from there.
            p = estrela + 1;
            t = ++volta;
        } else {
            return false;
        }
    }
    while (p < padrao.size() && padrao.at(p) == u'%')
        ++p;
    return p == padrao.size();
}

// Accepts "(A=1 OR B=2)" and refuses "A=1 OR B=2". ORDEM is not mistaken for OR, because a letter
// follows.
bool semOuNoTopo(const QString& texto) {
    int nivel = 0;
    bool aspas = false;
    auto letra = [&](qsizetype i) {
        if (i < 0 || i >= texto.size())
            return false;
        const QChar c = texto.at(i);
        return c.isLetterOrNumber() || c == u'_' || c == u'$';
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'\'') {
            // A doubled quote inside a literal flips this twice, so the scan stays inside.
            aspas = !aspas;
            continue;
        }
        if (aspas)
            continue;
        // A ')' without its '(' fails at once, so "A) AND (B" is refused although its counts
        // balance.
        if (c == u'(')
            ++nivel;
        else if (c == u')' && --nivel < 0)
            return false;
        else if (nivel == 0 && !letra(i - 1) && texto.mid(i, 2).compare(u"OR", Qt::CaseInsensitive) == 0 &&
                 !letra(i + 2))
            return false;
    }
    return nivel == 0 && !aspas;
}

} // namespace zuvera::fiscal
