#include "platform/dataset/firebird_api.h"

#include "platform/dataset/database_error.h"
#include "platform/os/win1252.h"

#include <QStringList>

namespace zuvera::dataset::fb {

Firebird::IMaster* master() {
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util() {
    return master()->getUtilInterface();
}

void raise(const Firebird::FbException& e) {
    const intptr_t* vector = e.getStatus()->getErrors();
    long code = 0;
    if (vector[0] == isc_arg_gds)
        code = static_cast<long>(vector[1]);
    const int sqlCode = static_cast<int>(isc_sqlcode(vector));
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS* cursor = vector;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines.append(decode(buffer, static_cast<int>(qstrlen(buffer))));
    throw DatabaseError(lines.join(u'\n'), code, sqlCode);
}

QString decode(const char* bytes, int size) {
    return os::win1252::decode(QByteArrayView(bytes, size));
}

QByteArray encode(const QString& text) {
    return os::win1252::encode(text).bytes;
}

} // namespace zuvera::dataset::fb
