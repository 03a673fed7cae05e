/*
 * Keeps the text twice: as bytes for what() and as the QString for text().
 */
#include "platform/error/user_error.h"

namespace zuvera {

UserError::UserError(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text) {}

} // namespace zuvera
