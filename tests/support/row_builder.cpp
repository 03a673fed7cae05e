/*
 * Turns column and value pairs into one parameterised INSERT. The builder gathers pairs in call
 * order and hands them to insertRow, which also works alone.
 */
#include "row_builder.h"

#include "platform/dataset/query.h"

#include <QStringList>

namespace zuvera::test {

RowBuilder::RowBuilder(dataset::Connection& connection, QString table)
    : m_connection(connection)
    , m_table(std::move(table)) {}

RowBuilder& RowBuilder::set(const QString& column, const QVariant& value) {
    m_values.emplace_back(column, value);
    return *this;
}

void RowBuilder::insert() {
    insertRow(m_connection, m_table, m_values);
    m_values.clear();
}

void insertRow(dataset::Connection& connection, const QString& table,
               const std::vector<std::pair<QString, QVariant>>& values) {
    QStringList columns;
    QStringList markers;
    for (size_t i = 0; i < values.size(); ++i) {
        columns.append(values[i].first);
        // Markers are numbered by position: two pairs give (:P0, :P1), and the second loop binds
        // the values under the same numbers.
        markers.append(QStringLiteral(":P%1").arg(i));
    }
    dataset::Query query(connection);
    // Table and column names enter the SQL text as they are; only values can be parameters.
    query.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))));
    for (size_t i = 0; i < values.size(); ++i)
        query.paramByName(QStringLiteral("P%1").arg(i)).setValue(values[i].second);
    query.execSql();
}

} // namespace zuvera::test
