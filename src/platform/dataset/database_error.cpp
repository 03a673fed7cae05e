#include "platform/dataset/database_error.h"

namespace zuvera::dataset {

DatabaseError::DatabaseError(const QString& text, Kind kind, const QString& field)
    : UserError(text)
    , m_kind(kind)
    , m_field(field) {}

DatabaseError::DatabaseError(const QString& text, Kind kind, const QList<long>& iscCodes, int sqlCode)
    : UserError(text)
    , m_kind(kind)
    , m_iscCodes(iscCodes)
    , m_sqlCode(sqlCode) {}

QString DatabaseError::lineAfter(long iscCode) const {
    const qsizetype at = m_iscCodes.indexOf(iscCode);
    if (at < 0)
        return {};
    const QStringList lines = text().split(u'\n');
    return at + 1 < lines.size() ? lines.at(at + 1) : QString();
}

} // namespace zuvera::dataset
