#pragma once

#include "telemetry/ga_interfaces.h"
#include "telemetry/telemetry_config.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <QMutex>

namespace zuvera::telemetry {

class GASender;

// The telemetry client. Events are built on the caller's thread and handed to
// the telemetry thread, where the common parameters are added and the request
// is sent. A request leaves only while the machine is online and a user login
// other than "MASTER" is set; every failure is ignored.
class TGoogleAnalytics final : public IGoogleAnalytics,
                               public std::enable_shared_from_this<TGoogleAnalytics> {
public:
    // The process's client: the first call creates it, a later one sets the
    // property identifier and the login of the one that lives.
    static std::shared_ptr<IGoogleAnalytics> New(const TelemetryConfig& config,
                                                 const QString& googlePropertyID, const QString& userID);

    TGoogleAnalytics(const TelemetryConfig& config, const QString& googlePropertyID, const QString& userID);
    ~TGoogleAnalytics() override;

    QString GooglePropertyID() const override;
    std::shared_ptr<IGoogleAnalytics> GooglePropertyID(const QString& value) override;
    QString ClienteID() const override;
    std::shared_ptr<IGoogleAnalytics> ClienteID(const QString& value) override;
    QString UserID() const override;
    std::shared_ptr<IGoogleAnalytics> UserID(const QString& value) override;
    QString SystemPlatform() const override { return m_osName; }
    QString ScreenResolution() const override { return m_screenResolution; }
    QString URL() const override;
    std::shared_ptr<IGoogleAnalytics> URL(const QString& value) override;
    std::shared_ptr<IGoogleAppInfo> AppInfo() const override { return m_appInfo; }

    std::shared_ptr<IGoogleAnalytics> Event(const QString& action, const GAPairs& params = {}) override;
    std::shared_ptr<IGoogleAnalytics> Exception(const QString& description, bool isFatal) override;
    std::shared_ptr<IGoogleAnalytics> ScreenView(const QString& screenName) override;
    std::shared_ptr<IGoogleAnalytics> PageView(const QString& page, const QString& title) override;
    std::shared_ptr<IGoogleAnalytics> FirstVisit(const QString& page, const QString& title) override;
    std::shared_ptr<IGoogleAnalytics> FormOpen(const QString& formName) override;
    std::shared_ptr<IGoogleAnalytics> StartSession(const QString& page, const QString& title) override;
    std::shared_ptr<IGoogleAnalytics> EndSession() override;

    void PrepareParams(GAParams& params) override;
    void SendRequest(GAParams& params, const GAPairs& body) override;

    // Lets queued hits and requests in flight finish within the bound, then
    // ends the telemetry thread; later events are dropped.
    void Shutdown(std::chrono::milliseconds bound = std::chrono::milliseconds(500));

    // For tests: waits until the hits raised so far have been handed to the
    // network, and tells how many requests were started.
    bool WaitIdle(std::chrono::milliseconds bound) const;
    int RequestsStarted() const;
    bool FirstVisitPending() const { return m_firstVisitPending; }

private:
    qint64 now() const;
    // False, and nothing is raised, while the collector or the property
    // identifier is missing.
    bool enabled() const;
    template <class Hit> std::shared_ptr<IGoogleAnalytics> hand(const std::shared_ptr<Hit>& hit);

    std::function<bool()> m_online;
    std::function<qint64()> m_unixSeconds;
    std::shared_ptr<GASender> m_sender;
    std::shared_ptr<IGoogleAppInfo> m_appInfo;

    // Written at creation and by the setters, read by the telemetry thread.
    mutable QMutex m_mutex;
    QString m_propertyId;
    QString m_userId;
    QString m_clientId;
    QString m_url;
    qint64 m_sessionId = 0;

    // Written at creation only.
    QString m_osName;
    QString m_osBuild;
    QString m_architecture;
    QString m_platform; // "sec-ch-ua-platform"
    QString m_screenResolution;
    QString m_colorDepth;
    QString m_cidade;
    QString m_estado;
    QString m_pais;
    bool m_firstVisitPending = true; // caller's thread only

    std::atomic<qint64> m_hitCounter{0};
    std::atomic<qint64> m_lastHit{0};
};

} // namespace zuvera::telemetry
