/*
 * Steps a cursor through rows held in memory and finds values by field name.
 */
#include "platform/report/row_source.h"

namespace zuvera::report {

TableRowSource::TableRowSource(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields))
    , m_rows(std::move(rows)) {}

void TableRowSource::next() {
    if (!eof())
        ++m_current;
}

QVariant TableRowSource::value(const QString& field) const {
    if (eof())
        return {};
    // The first matching name wins; a row shorter than the field list yields an invalid value.
    for (qsizetype column = 0; column < m_fields.size(); ++column)
        if (m_fields[column].compare(field, Qt::CaseInsensitive) == 0)
            return m_rows[m_current].value(column);
    return {};
}

} // namespace zuvera::report
