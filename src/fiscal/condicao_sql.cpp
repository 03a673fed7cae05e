#include "fiscal/condicao_sql.h"

namespace zuvera::fiscal {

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
            aspas = !aspas;
            continue;
        }
        if (aspas)
            continue;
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
