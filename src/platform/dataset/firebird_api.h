#pragma once

// Internal to the data access layer: the Firebird client's C++ interface.
#include <firebird/Interface.h>
#include <QByteArray>
#include <QString>

namespace zuvera::dataset::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// A status object for one sequence of calls; failures throw FbException.
class Status {
public:
    Status()
        : m_status(master()->getStatus())
        , m_wrapper(m_status) {}
    ~Status() { m_status->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    Firebird::IStatus* m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// The DatabaseError of a Firebird failure: first ISC code, SQL code, all
// lines; `database` for a failed attach, the database it was opening.
[[noreturn]] void raise(const Firebird::FbException& e, const QString& database = {});

QString decode(const char* bytes, int size); // Windows-1252, the connection charset
// The text in the connection's Windows-1252. A character the page lacks is
// refused, never sent as a substitute byte: the error says `what` holds it
// ("O parâmetro NOME") and which character, unless the text is a secret.
QByteArray encode(const QString& text, const QString& what, const QString& field = {}, bool secret = false);

} // namespace zuvera::dataset::fb
