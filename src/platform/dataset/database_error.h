#pragma once

#include <QString>
#include <stdexcept>

namespace zuvera::dataset {

// The one exception of the data access layer. A failure reported by Firebird
// carries its first ISC code (335544665 for a unique-key violation), its SQL
// code and the server's full text, every line of the status vector; a
// failure of the layer itself (an unknown field, a post outside an edit) has
// code 0. Texts never contain the user name or the password.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& text, long iscCode = 0, int sqlCode = 0);

    long iscCode() const { return m_iscCode; }
    int sqlCode() const { return m_sqlCode; }
    const QString& text() const { return m_text; }

private:
    QString m_text;
    long m_iscCode;
    int m_sqlCode;
};

} // namespace zuvera::dataset
