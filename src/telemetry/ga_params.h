#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace zuvera::telemetry {

// A name and value pair, as events carry them.
using GAPair = std::pair<QString, QString>;
using GAPairs = QList<GAPair>;

// The parameters of one hit: an ordered list of unique names, compared
// without regard to case. Setting an existing name replaces its value in
// place; setting an empty value removes the name, so that an empty parameter
// is never sent.
class GAParams {
public:
    void Set(const QString& name, const QString& value);
    QString Value(const QString& name) const;
    bool Contains(const QString& name) const { return indexOf(name) >= 0; }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const GAPairs& Pairs() const { return m_pairs; }

    // "name=value" joined by "&", every name and value percent-encoded as
    // UTF-8 on its own, so that an "&" or "=" in a city's name cannot break
    // the query.
    QByteArray ToQuery() const;

private:
    qsizetype indexOf(const QString& name) const;

    GAPairs m_pairs;
};

} // namespace zuvera::telemetry
