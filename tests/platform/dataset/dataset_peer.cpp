// Another process on a test's database, for the tests of several processes
// on one database: it attaches with the embedded engine, says "ready", then
// answers each command read from standard input with one line.
//
//   dataset_peer <database>
//   count                  the rows of T_SHARED
//   insert <pk> <nome>     a row, committed
//   open                   T_SHARED into a client dataset whose saves check
//                          the fields changed, as the registries' do
//   edit <pk> <nome>       NOME of that row in the dataset, not saved
//   apply                  the dataset's changes: "ok" or "refused <text>"
//   quit
// A failure answers "error <text>" and the peer goes on.

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/query.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <QCoreApplication>
#include <QTextStream>

using namespace zuvera::dataset;

namespace {

// The client dataset of "open", "edit" and "apply".
struct Cache {
    explicit Cache(Connection& connection)
        : query(connection)
        , provider(query) {
        query.setSql(QStringLiteral("SELECT * FROM T_SHARED ORDER BY PK"));
        provider.setUpdateMode(UpdateMode::WhereChanged);
        ds.setProvider(&provider);
        ds.onReconcileError = [this](const RefusedRow& row) { refused = row.error.text(); };
        ds.open();
        ds.fieldByName(u"PK").setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere |
                                               ProviderFlag::InKey);
    }
    Query query;
    Provider provider;
    ClientDataSet ds;
    QString refused;
};

QString answer(Connection& connection, std::unique_ptr<Cache>& cache, const QStringList& words) {
    const QString& command = words.value(0);
    if (command == u"count") {
        Query q(connection);
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T_SHARED"));
        q.open();
        return q.fieldByName(u"N").asString();
    }
    if (command == u"insert") {
        Query q(connection);
        q.setSql(QStringLiteral("INSERT INTO T_SHARED (PK, NOME) VALUES (:PK, :NOME)"));
        q.paramByName(u"PK").setInteger(words.value(1).toInt());
        q.paramByName(u"NOME").setText(words.value(2));
        q.execSql();
        return QStringLiteral("ok");
    }
    if (command == u"open") {
        cache = std::make_unique<Cache>(connection);
        return QStringLiteral("ok");
    }
    if (command == u"edit" && cache) {
        if (!cache->ds.locate("PK", {words.value(1).toInt()}))
            return QStringLiteral("error no row %1").arg(words.value(1));
        cache->ds.edit();
        cache->ds.fieldByName(u"NOME").setValue(words.mid(2).join(u' '));
        cache->ds.post();
        return QStringLiteral("ok");
    }
    if (command == u"apply" && cache) {
        cache->refused.clear();
        return cache->ds.applyUpdates(0) == 0 ? QStringLiteral("ok")
                                              : QStringLiteral("refused ") + cache->refused;
    }
    return QStringLiteral("error unknown command ") + command;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream in(stdin);
    ConnectionParams params;
    params.database = app.arguments().value(1);
    params.userName = QStringLiteral("SYSDBA");
    Connection connection(params);
    try {
        connection.open();
    } catch (const std::exception& e) {
        out << "error " << QString::fromUtf8(e.what()).replace(u'\n', u' ') << Qt::endl;
        return 1;
    }
    out << "ready" << Qt::endl;
    std::unique_ptr<Cache> cache;
    for (QString line; in.readLineInto(&line) && line != u"quit";) {
        try {
            out << answer(connection, cache, line.split(u' ')) << Qt::endl;
        } catch (const std::exception& e) {
            out << "error " << QString::fromUtf8(e.what()).replace(u'\n', u' ') << Qt::endl;
        }
    }
    return 0;
}
