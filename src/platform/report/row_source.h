#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zuvera::report {

// The rows a report or an export reads, in order, one at a time. Keeps the
// report layer free of the dataset layer: a dataset is adapted to this.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual QStringList fieldNames() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Value of a field of the current row; invalid for an unknown field.
    virtual QVariant value(const QString& field) const = 0;
    virtual bool isEmpty() const = 0;

    // Widgets bound to the rows stop following the cursor while a report reads it.
    virtual void disableControls() {}
    virtual void enableControls() {}
};

// Rows held in memory: report parameters, tests, small lists.
class TableRowSource : public RowSource {
public:
    TableRowSource() = default;
    explicit TableRowSource(QStringList fields, QList<QVariantList> rows = {});

    void append(const QVariantList& row) { m_rows.append(row); }

    QStringList fieldNames() const override { return m_fields; }
    void first() override { m_current = 0; }
    void next() override;
    bool eof() const override { return m_current >= m_rows.size(); }
    QVariant value(const QString& field) const override;
    bool isEmpty() const override { return m_rows.isEmpty(); }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_current = 0;
};

} // namespace zuvera::report
