#pragma once

#include "platform/error/user_error.h"

#include <QList>
#include <QString>

namespace zuvera::dataset {

// The one exception of the data access layer. Its kind, set where it is
// raised, tells the failures apart; nothing reads its text to do so.
//
// A failure reported by Firebird carries the codes of its status vector (the
// first, 335544665 for a unique-key violation, is iscCode()), its SQL code
// and the server's full text, one line per code. A failure of the layer
// itself has no code and words itself in Portuguese. Texts never contain the
// user name or the password.
class DatabaseError : public UserError {
public:
    enum class Kind {
        Server,         // any other failure Firebird reported
        LostConnection, // the network or the server failed under the connection
        InUse,          // another process holds the database file and does not share it
        UnknownField,   // field(): a name the dataset or the filter does not have
        RequiredField,  // field(): a post with a required field empty
        InvalidValue,   // field(): a value its type cannot hold
        ClosedDataset,
        NotEditing, // a post or a field change outside an edit or insert
        EmptyDataset,
        RecordChanged, // an update or delete found the row no longer as read
        Other,         // any other refusal of the layer, in its own words
    };

    // A refusal of the layer itself.
    explicit DatabaseError(const QString& text, Kind kind = Kind::Other, const QString& field = {});
    // A failure Firebird reported: the codes of its status vector, in order,
    // and the operating system's error numbers it carried (errno, or a
    // Windows server's error code, each with its system).
    struct OsError {
        enum class System { Unix, Windows } system = System::Unix;
        long code = 0;
        friend bool operator==(const OsError&, const OsError&) = default;
    };
    DatabaseError(const QString& text, Kind kind, const QList<long>& iscCodes, int sqlCode,
                  const QList<OsError>& osErrors = {});

    Kind kind() const { return m_kind; }
    bool fromServer() const {
        return m_kind == Kind::Server || m_kind == Kind::LostConnection || m_kind == Kind::InUse;
    }
    long iscCode() const { return m_iscCodes.isEmpty() ? 0 : m_iscCodes.front(); }
    // One per line of the text; 0 for a line that has no code of its own.
    const QList<long>& iscCodes() const { return m_iscCodes; }
    int sqlCode() const { return m_sqlCode; }
    const QList<OsError>& osErrors() const { return m_osErrors; }
    // The server could not open the database because its file (or a folder
    // of its path) is not there; a file that is there but unreadable,
    // truncated or not a database is some other failure.
    bool fileNotFound() const;
    const QString& field() const { return m_field; }
    // The database an attach that failed was opening ("host:path" through a
    // server); empty for every other failure.
    const QString& database() const { return m_database; }
    void setDatabase(const QString& database) { m_database = database; }

    // The line of the text that follows the line of the code, where the
    // server names the object of its error ("Table unknown", then the table);
    // empty when the code is not there.
    QString lineAfter(long iscCode) const;

private:
    Kind m_kind;
    QString m_field;
    QList<long> m_iscCodes;
    int m_sqlCode = 0;
    QList<OsError> m_osErrors;
    QString m_database;
};

} // namespace zuvera::dataset
