#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <utility>

namespace zuvera::test {

// One request as the collector received it.
struct CollectedRequest {
    QByteArray method;
    QByteArray path;
    QByteArray query;                                 // raw, still percent-encoded
    QList<std::pair<QString, QString>> params;        // decoded, in order
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case

    QString param(const QString& name) const;
    QStringList paramNames() const;
    QByteArray header(const QByteArray& name) const;
    // The raw "name=value" piece of the query for that name.
    QByteArray rawParam(const QByteArray& name) const;
};

// A stand-in for the analytics collector on 127.0.0.1 (a port of its own):
// it records every request line and header block, answers as told, and
// stops by itself after a few seconds or a handful of requests, so that a
// test can never leave it running or send traffic elsewhere.
class CollectorStub : public QObject {
public:
    enum class Answer { NoContent, ServerError, Never };

    explicit CollectorStub(Answer answer = Answer::NoContent, int maxRequests = 10, int lifetimeMs = 5000);

    QString baseAddress() const; // "http://127.0.0.1:<port>"
    const QList<CollectedRequest>& requests() const { return m_requests; }

    // Processes events until that many requests arrived or the bound ran out.
    bool waitForRequests(int count, int timeoutMs = 3000);

private:
    void onConnection();

    QTcpServer m_server;
    Answer m_answer;
    int m_maxRequests;
    QList<CollectedRequest> m_requests;
};

} // namespace zuvera::test
