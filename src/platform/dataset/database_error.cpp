#include "platform/dataset/database_error.h"

namespace zuvera::dataset {

DatabaseError::DatabaseError(const QString& text, long iscCode, int sqlCode)
    : std::runtime_error(text.toStdString())
    , m_text(text)
    , m_iscCode(iscCode)
    , m_sqlCode(sqlCode) {}

} // namespace zuvera::dataset
