#pragma once

#include "platform/error/user_error.h"

#include <QString>
#include <stdexcept>

namespace zuvera::xmlbind {

// A binding used against its schema: an element its type does not have, a
// value of another type, text into a parent. A fault of the program, never
// of the data; the message names the element for the developer.
class BindingError : public std::logic_error {
public:
    explicit BindingError(const QString& message)
        : std::logic_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// An element's text that cannot be read back as the number its type says.
class ValueConversionError : public UserError {
public:
    using UserError::UserError;
};

} // namespace zuvera::xmlbind
