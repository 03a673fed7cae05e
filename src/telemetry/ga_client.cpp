/*
 * Builds analytics hits and sends them away from the caller's thread. A public call such as
 * PageView checks enabled(), gets a hit from the factory and passes it to hand(), which queues it
 * on the sender. PrepareParams fills in the parameters common to the hits, and SendRequest turns
 * parameters and body into a network request. The identifiers and the URL are read and changed
 * under m_mutex, since callers may change them while hits are being prepared. New shares one
 * client across the process for as long as somebody holds it.
 */
#include "telemetry/ga_client.h"

#include "telemetry/analytics_settings.h"
#include "telemetry/ga_hits.h"
#include "telemetry/ga_sender.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMutexLocker>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QUrl>

namespace zuvera::telemetry {

namespace {

// Gives the local wall clock read as if it were UTC, not the true Unix time. At UTC-3 the instant
// 1700000000 comes out as 1699989200, that is 10800 less.
qint64 localClockAsUtc() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

int systemRandomDigit(int lowest, int highest) {
    // The upper bound of bounded() is exclusive, hence the + 1: a request for 1 to 7 becomes
    // bounded(1, 8).
    return QRandomGenerator::global()->bounded(lowest, highest + 1);
}

// Ten digits, the first from 1 to 7 and the others from 0 to 8, then "."
// and the seconds that also become the session identifier.
QString newClientId(const std::function<int(int, int)>& randomDigit, qint64 seconds) {
    QString digits = QString::number(randomDigit(1, 7));
    for (int i = 0; i < 9; ++i)
        digits += QString::number(randomDigit(0, 8));
    return digits + QLatin1Char('.') + QString::number(seconds);
}

QString architectureName() {
    const QString arch = QSysInfo::currentCpuArchitecture();
    if (arch == u"i386")
        return QStringLiteral("arIntelX86");
    if (arch == u"x86_64")
        return QStringLiteral("arIntelX64");
    if (arch == u"arm")
        return QStringLiteral("arARM32");
    if (arch == u"arm64")
        return QStringLiteral("arARM64");
    // An architecture not listed above goes out under Qt's own name for it.
    return arch;
}

// The running system's family, as the header names it.
QString platformName() {
    const QString kernel = QSysInfo::kernelType();
    if (kernel == u"winnt")
        return QStringLiteral("Windows");
    if (kernel == u"linux")
        return QStringLiteral("Linux");
    if (kernel == u"darwin")
        return QStringLiteral("macOS");
    return kernel;
}

// The collector base address with the collection path; empty without a host.
QString collectAddress(const QString& collector) {
    QString base = collector.trimmed();
    // All trailing slashes go, so that appending the path cannot produce a double one.
    while (base.endsWith(u'/'))
        base.chop(1);
    if (base.isEmpty())
        return {};
    // The scheme has to be there before QUrl parses the text, because without one a bare host
    // would be taken for a path and host() would be empty. An address that brings its own scheme
    // keeps it.
    if (!base.contains(u"://"))
        base.prepend(u"https://");
    return QUrl(base).host().isEmpty() ? QString() : base + QStringLiteral("/g/collect");
}

// The login goes to a third party: only a one-way digest of it leaves.
QString loginDigest(const QString& login) {
    // No login stays an empty text; hashing it would give a digest that looks like a real user's.
    if (login.isEmpty())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(login.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QMutex processClientMutex;
// Weak, so this global does not keep the client alive: once the last holder lets go the client is
// destroyed, and the next New builds another with a new client identifier and session.
std::weak_ptr<IGoogleAnalytics> processClient;

} // namespace

std::shared_ptr<IGoogleAnalytics>
TGoogleAnalytics::New(const TelemetryConfig& config, const QString& googlePropertyID, const QString& userID) {
    // Held over both the lookup and the creation, so two threads calling at once cannot each build
    // a client.
    QMutexLocker lock(&processClientMutex);
    if (std::shared_ptr<IGoogleAnalytics> client = processClient.lock()) {
        // An existing client takes over only the property and the user. The config passed in is
        // ignored, so its collector, clock and screen data remain those of the first call.
        client->GooglePropertyID(googlePropertyID);
        client->UserID(userID);
        return client;
    }
    auto client = std::make_shared<TGoogleAnalytics>(config, googlePropertyID, userID);
    processClient = client;
    return client;
}

// Each hook left empty in the config gets the system's own version: online check, clock and random
// digits. The collector address is resolved here once; if it yields no host, m_url is empty and
// enabled() stays false until URL() sets one.
TGoogleAnalytics::TGoogleAnalytics(const TelemetryConfig& config, const QString& googlePropertyID,
                                   const QString& userID)
    : m_online(config.online ? config.online : SystemOnlineCheck())
    , m_unixSeconds(config.unixSeconds ? config.unixSeconds : localClockAsUtc)
    , m_sender(std::make_shared<GASender>())
    , m_appInfo(TGoogleAppInfo::New())
    , m_propertyId(googlePropertyID)
    , m_userId(userID)
    , m_url(collectAddress(config.collector))
    , m_osName(QSysInfo::prettyProductName())
    , m_osBuild(QSysInfo::kernelVersion())
    , m_architecture(architectureName())
    , m_platform(platformName())
    , m_screenResolution(
          QStringLiteral("%1x%2").arg(config.screenSize.width()).arg(config.screenSize.height()))
    , m_colorDepth(QString::number(config.colorDepth) + QStringLiteral("-bits")) {
    // Read once and used twice, so that the number after the dot in the client identifier equals
    // the session identifier.
    const qint64 seconds = now();
    m_clientId = newClientId(config.randomDigit ? config.randomDigit : systemRandomDigit, seconds);
    m_sessionId = seconds;

    // The file is consulted only here; a later edit of it has no effect on a client that already
    // exists.
    const AnalyticsSettings settings = LeAnalytics(config.muvoIni, config.cidade, config.estado);
    m_cidade = settings.cidade;
    m_estado = settings.estado;
    m_pais = settings.pais;
    m_firstVisitPending = settings.firstVisitPending;
}

TGoogleAnalytics::~TGoogleAnalytics() {
    Shutdown();
}

QString TGoogleAnalytics::GooglePropertyID() const {
    QMutexLocker lock(&m_mutex);
    return m_propertyId;
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::GooglePropertyID(const QString& value) {
    QMutexLocker lock(&m_mutex);
    m_propertyId = value;
    // Works only while a shared_ptr owns the client, as New arranges with make_shared. On an
    // object created any other way, shared_from_this() throws std::bad_weak_ptr.
    return shared_from_this();
}

QString TGoogleAnalytics::ClienteID() const {
    QMutexLocker lock(&m_mutex);
    return m_clientId;
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::ClienteID(const QString& value) {
    QMutexLocker lock(&m_mutex);
    m_clientId = value;
    return shared_from_this();
}

QString TGoogleAnalytics::UserID() const {
    QMutexLocker lock(&m_mutex);
    return m_userId;
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::UserID(const QString& value) {
    QMutexLocker lock(&m_mutex);
    m_userId = value;
    return shared_from_this();
}

QString TGoogleAnalytics::URL() const {
    QMutexLocker lock(&m_mutex);
    return m_url;
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::URL(const QString& value) {
    QMutexLocker lock(&m_mutex);
    m_url = value;
    return shared_from_this();
}

qint64 TGoogleAnalytics::now() const {
    return m_unixSeconds();
}

bool TGoogleAnalytics::enabled() const {
    QMutexLocker lock(&m_mutex);
    // A blank property or an empty URL turns every hit into a no-op that still returns the client,
    // so calls can be chained without checking.
    return !m_propertyId.trimmed().isEmpty() && !m_url.isEmpty();
}

template <class Hit>
std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::hand(const std::shared_ptr<Hit>& hit) {
    // Stored before the hit can run, so that "_ss" does not depend on which
    // thread comes first.
    m_lastHit.store(now());
    // Captures the sender rather than the client, so a queued command does not prolong the
    // client's life. The inner lambda holds the command by shared_ptr, which keeps it alive until
    // it has run.
    auto toTelemetryThread = [sender = m_sender](std::shared_ptr<ICommand> command) {
        sender->Run([command] { command->Execute(); });
    };
    TGoogleAnalyticsInvoker::New(toTelemetryThread)->Add(hit->Send())->Execute();
    return shared_from_this();
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::PageView(const QString& page, const QString& title) {
    if (!enabled())
        return shared_from_this();
    // The hit gets a weak reference, so one still waiting in the queue does not keep the client
    // from being destroyed.
    return hand(TGoogleAnalyticsFactory::New()->PageView(weak_from_this())->Page(page)->Title(title));
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::FirstVisit(const QString& page, const QString& title) {
    if (!enabled())
        return shared_from_this();
    return hand(TGoogleAnalyticsFactory::New()->FirstVisit(weak_from_this())->Page(page)->Title(title));
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::ScreenView(const QString& screenName) {
    if (!enabled())
        return shared_from_this();
    return hand(TGoogleAnalyticsFactory::New()->ScreeView(weak_from_this())->ScreenName(screenName));
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::Event(const QString& action, const GAPairs& params) {
    if (!enabled())
        return shared_from_this();
    return hand(TGoogleAnalyticsFactory::New()->Event(weak_from_this())->Action(action)->EventParams(params));
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::Exception(const QString& description, bool isFatal) {
    if (!enabled())
        return shared_from_this();
    return hand(TGoogleAnalyticsFactory::New()
                    ->Exception(weak_from_this())
                    ->Description(description)
                    ->isFatal(isFatal));
}

// Recorded as a page view, with the form as the page, the application's name as the host and an
// empty title.
std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::FormOpen(const QString& formName) {
    if (!enabled())
        return shared_from_this();
    return hand(TGoogleAnalyticsFactory::New()
                    ->PageView(weak_from_this())
                    ->DocumentHostName(m_appInfo->AppName())
                    ->Page(formName)
                    ->Title(QString()));
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::StartSession(const QString& page, const QString& title) {
    // Handed over before the first visit, so the session start is queued ahead of it.
    Event(QStringLiteral("session_start"), {{QStringLiteral("user_city"), m_cidade},
                                            {QStringLiteral("user_region"), m_estado},
                                            {QStringLiteral("user_country"), m_pais},
                                            {QStringLiteral("app_version"), m_appInfo->AppVersion()},
                                            {QStringLiteral("user_login"), loginDigest(UserID())}});
    if (m_firstVisitPending) {
        FirstVisit(page, title);
        // Cleared after one go, so a second StartSession on this client does not repeat the first
        // visit.
        m_firstVisitPending = false;
    }
    return shared_from_this();
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::EndSession() {
    Event(QStringLiteral("session_end"));
    m_lastHit.store(0);
    return shared_from_this();
}

void TGoogleAnalytics::PrepareParams(GAParams& params) {
    // Incremented before use, so numbering starts one above the counter's initial value and
    // follows the order in which hits are prepared, not the order of the calls.
    const qint64 hit = ++m_hitCounter;
    QString propertyId, clientId, userId;
    qint64 sessionId;
    {
        // The four identifiers are copied under a single lock, so a setter on another thread
        // cannot slip in between two of them; the digest and the parameters are then worked out
        // without holding it.
        QMutexLocker lock(&m_mutex);
        propertyId = m_propertyId;
        clientId = m_clientId;
        userId = m_userId;
        sessionId = m_sessionId;
    }
    params.Set(QStringLiteral("v"), QStringLiteral("2"));
    params.Set(QStringLiteral("tid"), propertyId);
    params.Set(QStringLiteral("cid"), clientId);
    params.Set(QStringLiteral("uid"), loginDigest(userId));
    params.Set(QStringLiteral("ul"), QStringLiteral("pt-br"));
    params.Set(QStringLiteral("sr"), m_screenResolution);
    params.Set(QStringLiteral("uap"), m_osName);
    params.Set(QStringLiteral("uapv"), m_osBuild);
    params.Set(QStringLiteral("uapa"), m_architecture);
    m_appInfo->PrepareParams(params);
    params.Set(QStringLiteral("ds"), QStringLiteral("app"));
    // City, state and country joined by commas, as in "Santos,SP,Brasil".
    params.Set(QStringLiteral("geoid"), m_cidade + QLatin1Char(',') + m_estado + QLatin1Char(',') + m_pais);
    params.Set(QStringLiteral("de"), QStringLiteral("UTF-8"));
    params.Set(QStringLiteral("sd"), m_colorDepth);
    params.Set(QStringLiteral("gtm"), QStringLiteral("2oeb90"));
    params.Set(QStringLiteral("uaw"), QStringLiteral("0"));
    params.Set(QStringLiteral("_s"), QStringLiteral("1"));
    params.Set(QStringLiteral("sid"), QString::number(sessionId));
    params.Set(QStringLiteral("sct"), QStringLiteral("1"));
    params.Set(QStringLiteral("seg"), QString::number(hit));
    params.Set(QStringLiteral("_ee"), QStringLiteral("1"));
    params.Set(QStringLiteral("_ss"), now() > m_lastHit.load() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TGoogleAnalytics::SendRequest(GAParams& params, const GAPairs& body) {
    const QString login = UserID().trimmed();
    // Nothing is sent for a blank login or for exactly "MASTER"; the comparison is case-sensitive
    // and ignores blanks around the name. The online check comes last, so it runs only for a login
    // that would really send.
    if (login.isEmpty() || login == u"MASTER" || !m_online())
        return;

    // Event parameters get a prefix of their own: "user_city" travels as "ep.user_city" and so
    // stays apart from the common parameters.
    for (const GAPair& pair : body)
        params.Set(QStringLiteral("ep.") + pair.first, pair.second);

    QByteArray address = QUrl(URL()).toEncoded();
    if (!params.isEmpty())
        address += '?' + params.ToQuery();
    // The query is appended to bytes that are already encoded and parsed in strict mode, so QUrl
    // does not try to repair it as tolerant mode would.
    const QUrl url = QUrl::fromEncoded(address, QUrl::StrictMode);

    const QString quote(u'"');
    QNetworkRequest request(url);
    request.setRawHeader("authority", url.host().toUtf8());
    request.setRawHeader("accept", "*/*");
    request.setRawHeader("accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
    request.setRawHeader("content-length", "0");
    // The quotes are part of the value: name App and version 1.2 give "App";v="1.2".
    request.setRawHeader("sec-ch-ua", (quote + m_appInfo->AppName() + quote + QStringLiteral(";v=") + quote +
                                       m_appInfo->AppVersion() + quote)
                                          .toUtf8());
    request.setRawHeader("sec-ch-ua-mobile", "?0");
    request.setRawHeader("sec-ch-ua-platform", (quote + m_platform + quote).toUtf8());
    request.setRawHeader("sec-fetch-mode", "no-cors");
    request.setRawHeader("sec-fetch-site", "cross-site");
    // The reply is never read: a redirect is not followed and a silent
    // collector is given up on.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(5000);
    m_sender->Get(request);
}

// The destructor calls this as well, so after an explicit call Stop runs a second time and has to
// accept that.
void TGoogleAnalytics::Shutdown(std::chrono::milliseconds bound) {
    m_sender->Stop(bound);
}

bool TGoogleAnalytics::WaitIdle(std::chrono::milliseconds bound) const {
    return m_sender->WaitIdle(bound);
}

int TGoogleAnalytics::RequestsStarted() const {
    return m_sender->RequestsStarted();
}

} // namespace zuvera::telemetry
