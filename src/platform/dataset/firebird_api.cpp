#include "platform/dataset/firebird_api.h"

#include "platform/dataset/database_error.h"
#include "platform/os/win1252.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifndef ZUVERA_FIREBIRD_ROOT
#error "ZUVERA_FIREBIRD_ROOT names the embedded engine's folder the build lays out"
#endif

namespace zuvera::dataset::fb {

namespace {

// The client library reads its settings once, from the folder $FIREBIRD
// names, when it first needs them. Ours opens local databases in the shared
// mode, so that several copies of the program work on one exercise. A
// FIREBIRD already set is the user's choice and stays; a folder that is not
// complete is not used (without the character-set module no WIN1252
// connection would open), and the system's settings then hold.
void useOwnEngineSettings() {
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    const QString root = QStringLiteral(ZUVERA_FIREBIRD_ROOT);
    if (QFileInfo(root + QStringLiteral("/firebird.conf")).isFile() &&
        QFileInfo(root + QStringLiteral("/intl/libfbintl.so")).isFile())
        qputenv("FIREBIRD", QFile::encodeName(root));
}

} // namespace

Firebird::IMaster* master() {
    static Firebird::IMaster* const instance = [] {
        useOwnEngineSettings();
        return Firebird::fb_get_master_interface();
    }();
    return instance;
}

Firebird::IUtil* util() {
    return master()->getUtilInterface();
}

namespace {

// A network or server failure under the attachment, rather than a refusal of
// one statement: what is under way cannot go on.
bool isLostConnection(const QList<long>& codes) {
    static constexpr long kCodes[] = {
        isc_network_error, isc_net_connect_err,           isc_net_read_err, isc_net_write_err,
        isc_conn_lost,     isc_lost_db_connection,        isc_att_shutdown, isc_shutdown,
        isc_unavailable,   isc_net_event_connect_timeout,
    };
    return std::any_of(codes.begin(), codes.end(), [](long c) {
        return std::find(std::begin(kCodes), std::end(kCodes), c) != std::end(kCodes);
    });
}

// The database file is held by a process that does not share it: another
// engine that opened it for itself alone (a server or a program in the
// default mode), or a lock of another program on the file.
bool isHeldElsewhere(const QList<long>& codes) {
    return codes.contains(isc_already_opened);
}

// The operating system's error numbers among the arguments of the vector.
QList<DatabaseError::OsError> osErrors(const intptr_t* vector) {
    using System = DatabaseError::OsError::System;
    QList<DatabaseError::OsError> found;
    for (const intptr_t* p = vector; p[0] != isc_arg_end;) {
        switch (p[0]) {
        case isc_arg_unix:
            found.append({System::Unix, static_cast<long>(p[1])});
            break;
        case isc_arg_win32:
            found.append({System::Windows, static_cast<long>(p[1])});
            break;
        default:
            break;
        }
        p += p[0] == isc_arg_cstring ? 3 : 2; // a counted string has its length first
    }
    return found;
}

} // namespace

void raise(const Firebird::FbException& e, const QString& database) {
    const intptr_t* vector = e.getStatus()->getErrors();
    const int sqlCode = static_cast<int>(isc_sqlcode(vector));
    // One line per code of the vector, so that a code finds its object's name
    // on the line after its own.
    QStringList lines;
    QList<long> codes;
    char buffer[1024];
    const ISC_STATUS* cursor = vector;
    for (;;) {
        const long code = cursor[0] == isc_arg_gds ? static_cast<long>(cursor[1]) : 0;
        if (fb_interpret(buffer, sizeof buffer, &cursor) <= 0)
            break;
        lines.append(decode(buffer, static_cast<int>(qstrlen(buffer))));
        codes.append(code);
    }
    const auto kind = isLostConnection(codes)  ? DatabaseError::Kind::LostConnection
                      : isHeldElsewhere(codes) ? DatabaseError::Kind::InUse
                                               : DatabaseError::Kind::Server;
    DatabaseError error(lines.join(u'\n'), kind, codes, sqlCode, osErrors(vector));
    error.setDatabase(database);
    throw error;
}

QString decode(const char* bytes, int size) {
    return os::win1252::decode(QByteArrayView(bytes, size));
}

QByteArray encode(const QString& text, const QString& what, const QString& field, bool secret) {
    if (const auto c = os::win1252::firstUnmapped(text)) {
        const QString which =
            secret ? QStringLiteral("um caractere")
                   : QStringLiteral("o caractere %1,").arg(os::win1252::describe(c->codePoint));
        throw DatabaseError(QStringLiteral("%1 tem %2 que a codificação da conexão (WIN1252) não representa.")
                                .arg(what, which),
                            field.isEmpty() ? DatabaseError::Kind::Other : DatabaseError::Kind::InvalidValue,
                            field);
    }
    return os::win1252::encode(text).bytes;
}

} // namespace zuvera::dataset::fb
