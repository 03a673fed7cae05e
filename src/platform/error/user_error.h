#pragma once

#include <QString>
#include <stdexcept>

namespace zuvera {

// A failure whose text is meant for the user: the program's own Portuguese
// text, shown as it stands (UTF-8 in what()). Faults of the program itself
// are std::logic_error instead, and the user never sees their text.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& text);

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace zuvera
