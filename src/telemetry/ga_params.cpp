/*
 * Keeps a hit's parameters in a flat list searched from the front and writes them out as a query
 * string in list order.
 */
#include "telemetry/ga_params.h"

#include <QUrl>

namespace zuvera::telemetry {

qsizetype GAParams::indexOf(const QString& name) const {
    for (qsizetype i = 0; i < m_pairs.size(); ++i) {
        if (m_pairs.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Removing a name and setting it again moves it to the end.
void GAParams::Set(const QString& name, const QString& value) {
    const qsizetype i = indexOf(name);
    if (value.isEmpty()) {
        if (i >= 0)
            m_pairs.removeAt(i);
    } else if (i >= 0) {
        m_pairs[i].second = value;
    } else {
        m_pairs.append({name, value});
    }
}

QString GAParams::Value(const QString& name) const {
    const qsizetype i = indexOf(name);
    return i >= 0 ? m_pairs.at(i).second : QString();
}

QByteArray GAParams::ToQuery() const {
    QByteArray query;
    for (const GAPair& pair : m_pairs) {
        if (!query.isEmpty())
            query += '&';
        // For example, "dl" with the value "a&b" comes out as dl=a%26b.
        query += QUrl::toPercentEncoding(pair.first) + '=' + QUrl::toPercentEncoding(pair.second);
    }
    return query;
}

} // namespace zuvera::telemetry
