#include "platform/dataset/database_error.h"

#include <algorithm>

namespace zuvera::dataset {

DatabaseError::DatabaseError(const QString& text, Kind kind, const QString& field)
    : UserError(text)
    , m_kind(kind)
    , m_field(field) {}

DatabaseError::DatabaseError(const QString& text, Kind kind, const QList<long>& iscCodes, int sqlCode,
                             const QList<OsError>& osErrors)
    : UserError(text)
    , m_kind(kind)
    , m_iscCodes(iscCodes)
    , m_sqlCode(sqlCode)
    , m_osErrors(osErrors) {}

bool DatabaseError::fileNotFound() const {
    constexpr long kIoError = 335544344;     // I/O error during an operation on a file
    constexpr long kIoOpenError = 335544734; // the operation was the file's open
    if (!m_iscCodes.contains(kIoError))
        return false;
    if (m_osErrors.isEmpty()) {
        // Over the network the server sends the system's error as text only:
        // a failed open is taken as a missing file, a failed read never is.
        return m_iscCodes.contains(kIoOpenError);
    }
    return std::any_of(m_osErrors.begin(), m_osErrors.end(), [](const OsError& e) {
        // ENOENT and ENOTDIR; ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND.
        return e.system == OsError::System::Unix ? e.code == 2 || e.code == 20 : e.code == 2 || e.code == 3;
    });
}

QString DatabaseError::lineAfter(long iscCode) const {
    const qsizetype at = m_iscCodes.indexOf(iscCode);
    if (at < 0)
        return {};
    const QStringList lines = text().split(u'\n');
    return at + 1 < lines.size() ? lines.at(at + 1) : QString();
}

} // namespace zuvera::dataset
