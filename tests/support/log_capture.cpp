/*
 * Keeps warnings and worse of one category in a file-wide list and passes other messages to the
 * handler installed before. Handler, category and list are shared by the whole process, so two
 * captures must not overlap.
 */
#include "log_capture.h"

#include <QByteArray>
#include <QMutex>
#include <QtGlobal>

namespace zuvera::test {

namespace {

QMutex mutex;
QByteArray captured;
QStringList lines;
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    {
        QMutexLocker lock(&mutex);
        if (type != QtDebugMsg && type != QtInfoMsg && context.category && captured == context.category) {
            lines.append(message);
            return;
        }
    }
    // The locked block has ended, so the previous handler runs without the mutex held.
    if (previous)
        previous(type, context, message);
}

} // namespace

LogCapture::LogCapture(const char* category) {
    QMutexLocker lock(&mutex);
    captured = category;
    lines.clear();
    previous = qInstallMessageHandler(handler);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previous);
    QMutexLocker lock(&mutex);
    captured.clear();
}

QStringList LogCapture::messages() const {
    QMutexLocker lock(&mutex);
    return lines;
}

} // namespace zuvera::test
