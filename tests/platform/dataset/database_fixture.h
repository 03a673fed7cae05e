#pragma once

#include "platform/dataset/connection.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <QFile>

namespace zuvera::dataset::test {

// A fresh database per test, reached with the embedded engine or, in the
// server build of the tests, through the Firebird server that the CTest
// fixture started (see firebird_server.sh).
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef ZUVERA_DATASET_SERVER_TESTS
        QFile state(QStringLiteral(ZUVERA_FB_SERVER_STATE "/server.env"));
        ASSERT_TRUE(state.open(QIODevice::ReadOnly)) << "the server fixture did not run";
        QString port;
        while (!state.atEnd()) {
            const QString line = QString::fromUtf8(state.readLine()).trimmed();
            const QString value = line.section(u'=', 1);
            if (line.startsWith(u"unavailable="))
                GTEST_SKIP() << "Firebird server cannot start: " << value.toStdString();
            if (line.startsWith(u"port="))
                port = value;
            if (line.startsWith(u"password="))
                m_password = value;
        }
        m_prefix = QStringLiteral("127.0.0.1/%1:").arg(port);
#endif
    }

    ConnectionParams paramsFor(const QString& path) const {
        ConnectionParams p;
        p.database = m_prefix + path;
        p.userName = QStringLiteral("SYSDBA");
        p.password = m_password;
        return p;
    }
    ConnectionParams params() const {
        return paramsFor(m_db.path());
    }

    zuvera::test::TestDatabase m_db;

private:
    QString m_prefix;
    QString m_password;
};

} // namespace zuvera::dataset::test
