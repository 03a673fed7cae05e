/*
 * Checks what the telemetry client puts on the wire, by pointing it at a local collector and
 * reading back the recorded requests. The fixture supplies a fixed clock, fixed digits and a
 * switchable online state, so that whole parameter lists can be compared with literals. A test
 * sends hits, waits for the collector to record them, then looks at their parameters. The last
 * cases check the random identifier without the fixture, and that a collector which fails or stays
 * silent blocks neither a form nor the shutdown.
 */
#include "collector_stub.h"
#include "telemetry/ga_client.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <vector>

using namespace zuvera::telemetry;
using zuvera::test::CollectedRequest;
using zuvera::test::CollectorStub;
using namespace std::chrono_literals;

namespace {

// The clock the clients see. It comes back in the query as "sid" and as the part of "cid" after
// the dot.
constexpr qint64 kNow = 1700000000;

// Lower-case hex digest of the UTF-8 text, the form in which the login is expected in "uid" and
// "ep.user_login".
QString sha256(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

class TelemetryClient : public ::testing::Test {
protected:
    TelemetryConfig configFor(const CollectorStub& collector) {
        TelemetryConfig config;
        config.collector = collector.baseAddress();
        config.propertyId = QStringLiteral("G-TESTE123");
        config.cidade = QStringLiteral("Cuiabá");
        config.estado = QStringLiteral("MT");
        config.screenSize = QSize(1920, 1080);
        config.colorDepth = 32;
        // Reads the flag at call time, so a test may change m_online after building the
        // configuration. It captures the fixture, which therefore has to outlive the clients' use
        // of it.
        config.online = [this] { return m_online.load(); };
        config.unixSeconds = [] { return kNow; };
        // Returning the upper bound makes the identifier predictable: a first digit of 7 and nine
        // times 8 give "7888888888".
        config.randomDigit = [](int, int highest) { return highest; };
        return config;
    }

    // As ObtemGoogleAnalytics leaves it.
    std::shared_ptr<TGoogleAnalytics> clientFor(const TelemetryConfig& config, const QString& login) {
        auto client = std::make_shared<TGoogleAnalytics>(config, config.propertyId, login);
        client->AppInfo()->AppName(QStringLiteral("Zuvera"))->AppVersion(QStringLiteral("1.0.0.1"));
        // Kept so that TearDown can shut the client down even when a failed ASSERT leaves the test
        // body early.
        m_clients.push_back(client);
        return client;
    }

    // The collector answers from this thread, so it cannot answer while the
    // end waits for it: a short bound keeps the cases fast.
    void TearDown() override {
        for (const auto& client : m_clients)
            client->Shutdown(20ms);
    }

    // Everything handed over has reached the network layer, and nothing more
    // than expected arrived.
    static void expectNothingMoreThan(TGoogleAnalytics& client, CollectorStub& collector, int count) {
        // A fatal failure here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(client.WaitIdle(2s));
        // Waiting runs the event loop, which the collector needs to read and record a request that
        // is already in its socket. Without it a surplus request could go unnoticed.
        QTest::qWait(30);
        EXPECT_EQ(collector.requests().size(), count);
    }

    std::atomic<bool> m_online{true};
    std::vector<std::shared_ptr<TGoogleAnalytics>> m_clients;
};

TEST_F(TelemetryClient, APageViewSendsOneGetWithTheCommonParametersInTheirOrderThenItsOwn) {
    CollectorStub collector;
    auto client = clientFor(configFor(collector), QStringLiteral("joao"));

    client->PageView(QStringLiteral("TfrmOpenDiretorio"), QStringLiteral("TfrmOpenDiretorio"));

    ASSERT_TRUE(collector.waitForRequests(1));
    expectNothingMoreThan(*client, collector, 1);
    const CollectedRequest& request = collector.requests().first();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/g/collect");

    const QString arch = QSysInfo::currentCpuArchitecture();
    // The expected value is fixed for two architectures. On others the received value is compared
    // with itself, which still checks that the parameter is present and in its place.
    const QString uapa = arch == u"x86_64"  ? QStringLiteral("arIntelX64")
                         : arch == u"arm64" ? QStringLiteral("arARM64")
                                            : request.param(QStringLiteral("uapa"));
    // Comparing whole lists checks order, values and the absence of extra parameters in one step.
    const QList<std::pair<QString, QString>> expected{
        {"v", "2"},
        {"tid", "G-TESTE123"},
        {"cid", "7888888888.1700000000"},
        {"uid", sha256(QStringLiteral("joao"))},
        {"ul", "pt-br"},
        {"sr", "1920x1080"},
        {"uap", QSysInfo::prettyProductName()},
        {"uapv", QSysInfo::kernelVersion()},
        {"uapa", uapa},
        {"an", "Zuvera 1.0.0.1"},
        {"ds", "app"},
        {"geoid", "Cuiabá,MT,Brasil"},
        {"de", "UTF-8"},
        {"sd", "32-bits"},
        {"gtm", "2oeb90"},
        {"uaw", "0"},
        {"_s", "1"},
        {"sid", "1700000000"},
        {"sct", "1"},
        {"seg", "1"},
        {"_ee", "1"},
        {"_ss", "0"},
        {"en", "page_view"},
        {"dl", "TfrmOpenDiretorio"},
        {"dt", "TfrmOpenDiretorio"},
    };
    EXPECT_EQ(request.params, expected);

    // The host alone is expected here, without the port the collector listens on.
    EXPECT_EQ(request.header("authority"), "127.0.0.1");
    EXPECT_EQ(request.header("accept"), "*/*");
    EXPECT_EQ(request.header("accept-language"), "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
    EXPECT_EQ(request.header("content-length"), "0");
    EXPECT_EQ(request.header("sec-ch-ua"), "\"Zuvera\";v=\"1.0.0.1\"");
    EXPECT_EQ(request.header("sec-ch-ua-mobile"), "?0");
    EXPECT_EQ(request.header("sec-ch-ua-platform"), "\"Linux\"");
    EXPECT_EQ(request.header("sec-fetch-mode"), "no-cors");
    EXPECT_EQ(request.header("sec-fetch-site"), "cross-site");
}

TEST_F(TelemetryClient, EncodesEveryValueOnItsOwnSoThatDelimitersInAValueCannotBreakTheQuery) {
    CollectorStub collector;
    TelemetryConfig config = configFor(collector);
    // Holds both query delimiters, '&' and '=', besides blanks and accented letters. Sent raw,
    // "Cia=1" would arrive as a parameter of its own.
    config.cidade = QStringLiteral("São José & Cia=1");
    // An empty state keeps its place in "geoid", hence the two commas in a row in the expected
    // text.
    config.estado.clear();
    auto client = clientFor(config, QStringLiteral("joao"));

    client->PageView(QStringLiteral("Título #1"), QString());

    ASSERT_TRUE(collector.waitForRequests(1));
    const CollectedRequest& request = collector.requests().first();
    // The raw piece is checked because decoding would hide a missing escape. The commas between
    // the parts are escaped as well, as %2C.
    EXPECT_EQ(request.rawParam("geoid"), "geoid=S%C3%A3o%20Jos%C3%A9%20%26%20Cia%3D1%2C%2CBrasil");
    EXPECT_EQ(request.param(QStringLiteral("geoid")), u"São José & Cia=1,,Brasil");
    // An unescaped '#' would start the URL fragment, which is not sent to a server, and the title
    // would be cut to "Título ".
    EXPECT_EQ(request.rawParam("dl"), "dl=T%C3%ADtulo%20%231");
    EXPECT_FALSE(request.paramNames().contains(QStringLiteral("dt"))); // an empty title is not sent
    EXPECT_EQ(request.paramNames().last(), u"dl");
}

TEST_F(TelemetryClient, HitsRunningTogetherCountOneEachInTheirSegment) {
    CollectorStub collector;
    auto client = clientFor(configFor(collector), QStringLiteral("joao"));

    client->PageView(QStringLiteral("A"), QStringLiteral("A"));
    client->PageView(QStringLiteral("B"), QStringLiteral("B"));
    client->PageView(QStringLiteral("C"), QStringLiteral("C"));

    ASSERT_TRUE(collector.waitForRequests(3));
    QStringList segments;
    for (const CollectedRequest& request : collector.requests())
        segments << request.param(QStringLiteral("seg"));
    // Arrival order is not part of the check, so the numbers are sorted first. Sorting them as
    // text is enough for single digits.
    segments.sort();
    EXPECT_EQ(segments, QStringList({"1", "2", "3"}));
}

// One row of the table below: the conditions for a client and whether its page view should arrive.
// The name only labels a failure, and a false collector means that the address is cleared.
struct Gate {
    const char* name;
    QString login;
    bool online;
    QString propertyId;
    bool collector;
    bool sent;
};

TEST_F(TelemetryClient, SendsOnlyOnlineWithAPropertyACollectorAndALoginOtherThanMaster) {
    // Each of the first six rows spoils one condition and leaves the others good, so a row that
    // sends points at the check that failed. The last row shows that "MASTER" is compared with its
    // case: "master" is an ordinary login.
    const Gate gates[] = {
        {"empty login", "", true, "G-TESTE123", true, false},
        {"MASTER", "MASTER", true, "G-TESTE123", true, false},
        {"MASTER with blanks", "  MASTER ", true, "G-TESTE123", true, false},
        {"offline", "joao", false, "G-TESTE123", true, false},
        {"blank property", "joao", true, "   ", true, false},
        {"no collector", "joao", true, "G-TESTE123", false, false},
        {"master in small letters", "master", true, "G-TESTE123", true, true},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.name);
        CollectorStub collector;
        TelemetryConfig config = configFor(collector);
        config.propertyId = gate.propertyId;
        if (!gate.collector)
            config.collector.clear();
        // The flag belongs to the fixture and keeps its value from the previous row, so it is set
        // in each round, before the hit.
        m_online = gate.online;
        auto client = clientFor(config, gate.login);

        EXPECT_NO_THROW(
            client->PageView(QStringLiteral("TfrmAppException"), QStringLiteral("TfrmAppException")));

        if (gate.sent) {
            EXPECT_TRUE(collector.waitForRequests(1));
        } else {
            expectNothingMoreThan(*client, collector, 0);
            // The client's own count is needed besides the collector's: in the row without an
            // address, a request that was started anyway would never reach this collector.
            EXPECT_EQ(client->RequestsStarted(), 0);
        }
    }
}

TEST_F(TelemetryClient, EventsSendTheirBodyPairsUnderEpAndLeaveEmptyValuesOut) {
    CollectorStub collector;
    auto client = clientFor(configFor(collector), QStringLiteral("joao"));

    GAPairs params{{"modulo", "fiscal"}, {"vazio", ""}, {"ano", "2024"}};
    client->Event(QStringLiteral("exportou"), params);
    params.clear(); // the event keeps its own copy
    // The flag is expected as a number in the text of "ep.fatal": true gives "-1" and false gives
    // "0".
    client->Exception(QStringLiteral("Falha ao gravar"), true);
    client->Exception(QStringLiteral("Aviso"), false);
    client->ScreenView(QStringLiteral("Principal"));

    ASSERT_TRUE(collector.waitForRequests(4));
    // Requests may arrive in any order, so they are looked up by key. The description is part of
    // it because both exceptions are named "error" and would overwrite each other: "Aviso" and
    // "error" make "Avisoerror".
    QMap<QString, QStringList> tails; // by description or event name
    for (const CollectedRequest& request : collector.requests()) {
        const QStringList names = request.paramNames();
        QStringList tail;
        // Starting at "en" leaves out the common parameters. Names and params run in parallel, so
        // one index serves both.
        for (qsizetype i = names.indexOf(QStringLiteral("en")); i < names.size(); ++i)
            tail << names.at(i) + QLatin1Char('=') + request.params.at(i).second;
        tails.insert(request.param(QStringLiteral("ep.description")) + request.param(QStringLiteral("en")),
                     tail);
    }
    EXPECT_EQ(tails.value("exportou"), QStringList({"en=exportou", "ep.modulo=fiscal", "ep.ano=2024"}));
    EXPECT_EQ(tails.value("Falha ao gravarerror"),
              QStringList({"en=error", "ep.description=Falha ao gravar", "ep.fatal=-1"}));
    EXPECT_EQ(tails.value("Avisoerror"), QStringList({"en=error", "ep.description=Aviso", "ep.fatal=0"}));
    EXPECT_EQ(tails.value("screen_view"),
              QStringList({"en=screen_view", "ep.app_name=Zuvera", "ep.screen_name=Principal"}));
}

TEST_F(TelemetryClient, StartSessionRecordsTheFirstVisitOnlyOnceAndNeverTheRawLogin) {
    CollectorStub collector;
    auto client = clientFor(configFor(collector), QStringLiteral("joao"));
    ASSERT_TRUE(client->FirstVisitPending()); // no settings file: pending

    client->StartSession(QStringLiteral("Principal"), QStringLiteral("Zuvera"));
    client->StartSession(QStringLiteral("Principal"), QStringLiteral("Zuvera"));

    // Two sessions make three requests: the first call sends "first_visit" and "session_start",
    // the second only "session_start".
    ASSERT_TRUE(collector.waitForRequests(3));
    expectNothingMoreThan(*client, collector, 3);
    QStringList events;
    for (const CollectedRequest& request : collector.requests()) {
        events << request.param(QStringLiteral("en"));
        // Looks at the whole query, so the login is caught under whatever name it is sent. The
        // hash cannot match by chance, since 'j' and 'o' are not hex digits.
        EXPECT_FALSE(request.query.contains("joao"));
        if (request.param(QStringLiteral("en")) == u"session_start") {
            EXPECT_EQ(request.param(QStringLiteral("ep.user_city")), u"Cuiabá");
            EXPECT_EQ(request.param(QStringLiteral("ep.user_region")), u"MT");
            EXPECT_EQ(request.param(QStringLiteral("ep.user_country")), u"Brasil");
            EXPECT_EQ(request.param(QStringLiteral("ep.app_version")), u"1.0.0.1");
            EXPECT_EQ(request.param(QStringLiteral("ep.user_login")), sha256(QStringLiteral("joao")));
        }
    }
    events.sort();
    EXPECT_EQ(events, QStringList({"first_visit", "session_start", "session_start"}));
    EXPECT_FALSE(client->FirstVisitPending());
}

TEST(TelemetryClientIdentifier, HasTenDigitsWithoutANineThenTheSessionSeconds) {
    TelemetryConfig config;
    // Being offline keeps this case off the network; only the identifier made on construction
    // matters.
    config.online = [] { return false; };
    config.unixSeconds = [] { return kNow; };
    // The first digit is 1 to 7 and the nine after it 0 to 8, the same bounds that give
    // "7888888888" in the fixture.
    const QRegularExpression format(QStringLiteral("^[1-7][0-8]{9}\\.1700000000$"));
    // No digit source is set here, so the digits may differ from client to client. Several are
    // made because a single one could fit the format by luck.
    for (int i = 0; i < 20; ++i) {
        TGoogleAnalytics client(config, QString(), QString());
        EXPECT_TRUE(format.match(client.ClienteID()).hasMatch()) << client.ClienteID().toStdString();
    }
}

// A form that reports itself when shown, as the forms of the program do.
class ReportingForm : public QPushButton {
public:
    explicit ReportingForm(std::shared_ptr<IGoogleAnalytics> client)
        : m_client(std::move(client)) {
        // The object name is what showEvent reports, both as location and as title.
        setObjectName(QStringLiteral("TfrmOpenDiretorio"));
    }

protected:
    void showEvent(QShowEvent* event) override {
        QPushButton::showEvent(event);
        m_client->PageView(objectName(), objectName());
    }

private:
    std::shared_ptr<IGoogleAnalytics> m_client;
};

TEST_F(TelemetryClient, AFailingOrSilentCollectorNeverHoldsTheFormNorTheEnd) {
    // The two answers fail in different ways: one ends the request with an error, the other leaves
    // it open until the client gives up or is shut down.
    for (const auto answer : {CollectorStub::Answer::ServerError, CollectorStub::Answer::Never}) {
        SCOPED_TRACE(answer == CollectorStub::Answer::Never ? "silent" : "500");
        CollectorStub collector(answer);
        auto client = clientFor(configFor(collector), QStringLiteral("joao"));
        ReportingForm form(client);
        int clicks = 0;
        QObject::connect(&form, &QPushButton::clicked, [&] { ++clicks; });

        QElapsedTimer elapsed;
        elapsed.start();
        // Showing the form calls showEvent, and so PageView, on this thread. A hit that waited for
        // its answer would block here, since the collector answers from the same thread.
        form.show();
        ASSERT_TRUE(collector.waitForRequests(1));
        bool timerRan = false;
        // A zero timer fires as soon as the event loop turns, so this shows that the loop still
        // runs while the hit is unanswered.
        QTimer::singleShot(0, [&] { timerRan = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return timerRan; }, 200));
        QTest::mouseClick(&form, Qt::LeftButton);
        EXPECT_EQ(clicks, 1);
        EXPECT_LT(elapsed.elapsed(), 1000);

        elapsed.restart();
        client->Shutdown(100ms);
        // Well above the 100 ms allowed to Shutdown, to leave room for a slow machine, yet low
        // enough to expose an end that waits for the collector.
        EXPECT_LT(elapsed.elapsed(), 500);
        client->PageView(QStringLiteral("Depois"), QStringLiteral("Depois")); // dropped, not a crash
        EXPECT_EQ(collector.requests().size(), 1);
    }
}

} // namespace
