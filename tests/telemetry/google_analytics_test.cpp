/*
 * Exercises the free functions through which the program reaches its single telemetry client:
 * configuring it, setting the login, fetching it, reporting a shown form and ending it. The
 * configuration and the login outlive a test case, so the fixture resets both after each one.
 * Results are read from a local collector or from the client itself.
 */
#include "collector_stub.h"
#include "telemetry/google_analytics.h"

#include <gtest/gtest.h>
#include <QTest>

using namespace zuvera::telemetry;
using zuvera::test::CollectorStub;
using namespace std::chrono_literals;

namespace {

// The process's client, configured as the program does at start-up and
// ended after each case so that the next one starts afresh.
class ProcessTelemetry : public ::testing::Test {
protected:
    void configure(const CollectorStub& collector) {
        TelemetryConfig config;
        config.collector = collector.baseAddress();
        config.propertyId = QStringLiteral("G-TESTE123");
        config.online = [] { return true; };
        ConfiguraGoogleAnalytics(config);
    }

    void TearDown() override {
        EncerraGoogleAnalytics(100ms);
        // The login is cleared as well, because the case without a login expects to find none,
        // whatever ran before it.
        DefineUsuarioTelemetria(QString());
        ConfiguraGoogleAnalytics(TelemetryConfig());
    }
};

TEST_F(ProcessTelemetry, AsTheModuleStandsNoLoginIsSetAndNothingLeaves) {
    CollectorStub collector;
    configure(collector);

    const auto client = ObtemGoogleAnalytics();
    EXPECT_EQ(client->UserID(), QString());
    EXPECT_EQ(client->PageView(QStringLiteral("TfrmOpenDiretorio"), QStringLiteral("TfrmOpenDiretorio")),
              client);

    // Absence can only be shown by waiting: the event loop runs meanwhile, so a stray request
    // would be recorded.
    QTest::qWait(100);
    EXPECT_TRUE(collector.requests().isEmpty());
}

TEST_F(ProcessTelemetry, AShownFormIsReportedUnlessItsExactClassNameIsExcluded) {
    CollectorStub collector;
    configure(collector);
    DefineUsuarioTelemetria(QStringLiteral("joao"));

    RegistraExibicaoForm(QStringLiteral("TFrmFundo"));
    // Differs from the excluded name in case alone, and so is still reported.
    RegistraExibicaoForm(QStringLiteral("tfrmfundo"));
    RegistraExibicaoForm(QStringLiteral("TfrmOpenDiretorio"));

    ASSERT_TRUE(collector.waitForRequests(2));
    // Two requests have arrived by now; the extra wait gives a wrongly reported "TFrmFundo" time
    // to show up as a third.
    QTest::qWait(50);
    QStringList pages;
    for (const auto& request : collector.requests()) {
        pages << request.param(QStringLiteral("dl"));
        EXPECT_EQ(request.param(QStringLiteral("an")), u"Zuvera 1.0.0.1");
    }
    pages.sort();
    EXPECT_EQ(pages, QStringList({"TfrmOpenDiretorio", "tfrmfundo"}));
}

TEST_F(ProcessTelemetry, EveryCallSetsTheCurrentLoginOnTheOneClient) {
    CollectorStub collector;
    configure(collector);

    const auto first = ObtemGoogleAnalytics();
    DefineUsuarioTelemetria(QStringLiteral("maria"));
    const auto second = ObtemGoogleAnalytics();

    EXPECT_EQ(first, second);
    // Read through the pointer fetched before the login was set, which shows that earlier holders
    // see the change too.
    EXPECT_EQ(first->UserID(), u"maria");
}

TEST_F(ProcessTelemetry, UnconfiguredTelemetryRaisesNothingAndSendsNothing) {
    DefineUsuarioTelemetria(QStringLiteral("joao"));
    // Online and with a login, but without collector or property, so the missing settings are what
    // this case tests.
    TelemetryConfig config;
    config.online = [] { return true; };
    ConfiguraGoogleAnalytics(config);

    EXPECT_NO_THROW(RegistraExibicaoForm(QStringLiteral("TfrmAppException")));
    EXPECT_EQ(ObtemGoogleAnalytics()->URL(), QString());
}

} // namespace
