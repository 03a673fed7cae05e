#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::test {

// Inserts just the rows a test needs, with every value bound as a parameter:
//   RowBuilder(connection, "RECDIS").set("FICHA", 1).set("CODRE", "1.1").insert();
// Tests that use it link zuvera_platform_dataset.
class RowBuilder {
public:
    RowBuilder(dataset::Connection& connection, QString table);

    RowBuilder& set(const QString& column, const QVariant& value);
    // Inserts the row and clears the values, so the builder can insert the next.
    void insert();

private:
    dataset::Connection& m_connection;
    QString m_table;
    std::vector<std::pair<QString, QVariant>> m_values;
};

// One row in one call: insertRow(connection, "T", {{"A", 1}, {"B", "x"}}).
void insertRow(dataset::Connection& connection, const QString& table,
               const std::vector<std::pair<QString, QVariant>>& values);

} // namespace zuvera::test
