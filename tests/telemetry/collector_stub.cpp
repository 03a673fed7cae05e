/*
 * Runs a small HTTP server on the loopback address and keeps what it receives for tests to
 * inspect. Each accepted socket gathers bytes until a blank line ends a request head; the head is
 * parsed, recorded, then answered or left unanswered. The work is done in slots on the test's own
 * thread, so the list grows only while that thread processes events.
 */
#include "collector_stub.h"

#include <memory>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace zuvera::test {

QString CollectedRequest::param(const QString& name) const {
    // The first pair wins when a name repeats. An absent name and an empty value both give an
    // empty string; paramNames tells them apart.
    for (const auto& [key, value] : params) {
        if (key == name)
            return value;
    }
    return {};
}

QStringList CollectedRequest::paramNames() const {
    QStringList names;
    for (const auto& pair : params)
        names << pair.first;
    return names;
}

QByteArray CollectedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

QByteArray CollectedRequest::rawParam(const QByteArray& name) const {
    for (const QByteArray& piece : query.split('&')) {
        // Matching the '=' too keeps "en" from finding a longer name such as "entry=1".
        if (piece.startsWith(name + '='))
            return piece;
    }
    return {};
}

namespace {

CollectedRequest parse(const QByteArray& head) {
    CollectedRequest request;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (const QByteArray& piece : request.query.split('&')) {
        if (piece.isEmpty())
            continue;
        // Splitting comes before decoding, so an encoded delimiter stays inside its value:
        // "geoid=a%26b" gives "geoid" and "a&b".
        const qsizetype equals = piece.indexOf('=');
        request.params.append({QUrl::fromPercentEncoding(piece.left(equals)),
                               QUrl::fromPercentEncoding(equals < 0 ? QByteArray() : piece.mid(equals + 1))});
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The split on '\n' leaves a '\r' at the end, which trimming removes.
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    return request;
}

} // namespace

CollectorStub::CollectorStub(Answer answer, int maxRequests, int lifetimeMs)
    : m_answer(answer)
    , m_maxRequests(maxRequests) {
    // Port 0 lets the system pick a free port, which baseAddress reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &CollectorStub::onConnection);
    QTimer::singleShot(lifetimeMs, this, [this] { m_server.close(); });
}

QString CollectorStub::baseAddress() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

bool CollectorStub::waitForRequests(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

void CollectorStub::onConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // One read may hold part of a head or several heads, so the unread rest lives here between
        // signals, one buffer per socket.
        auto pending = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, pending] {
            QByteArray& buffer = *pending;
            buffer += socket->readAll();
            qsizetype end;
            while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = buffer.left(end);
                buffer.remove(0, end + 4);
                if (m_requests.size() >= m_maxRequests) {
                    socket->abort();
                    return;
                }
                // Recorded before answering, so a request counts even when the answer is Never.
                m_requests.append(parse(head));
                if (m_answer == Answer::NoContent)
                    socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n");
                else if (m_answer == Answer::ServerError)
                    socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
            }
        });
    }
}

} // namespace zuvera::test
