#pragma once

#include <QString>
#include <stdexcept>

namespace zuvera::xmlbind {

// A binding used against its schema (an element its type does not have, a
// value of another type) or a value that cannot be read back. The message is
// the program's Portuguese text.
class BindingError : public std::runtime_error {
public:
    explicit BindingError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace zuvera::xmlbind
