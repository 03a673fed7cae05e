/*
 * Keeps one telemetry client for the process behind a mutex, beside the configuration and login it
 * reports. The configuration goes to the client when it is built, while the login and application
 * data are set on it again at each fetch. A form's showing passes the exclusion list before it
 * reaches the client. Closing detaches the client, so a later fetch builds a new one.
 */
#include "telemetry/google_analytics.h"

#include "telemetry/ga_client.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace zuvera::telemetry {

namespace {

QMutex moduleMutex;
TelemetryConfig moduleConfig;
QString moduleLogin;
std::shared_ptr<IGoogleAnalytics> moduleClient;

void endAtApplicationExit() {
    EncerraGoogleAnalytics();
}

} // namespace

void ConfiguraGoogleAnalytics(const TelemetryConfig& config) {
    QMutexLocker lock(&moduleMutex);
    moduleConfig = config;
}

void DefineUsuarioTelemetria(const QString& login) {
    QMutexLocker lock(&moduleMutex);
    moduleLogin = login;
}

QString UsuarioTelemetria() {
    QMutexLocker lock(&moduleMutex);
    return moduleLogin;
}

std::shared_ptr<IGoogleAnalytics> ObtemGoogleAnalytics() {
    QMutexLocker lock(&moduleMutex);
    if (!moduleClient) {
        moduleClient = TGoogleAnalytics::New(moduleConfig, moduleConfig.propertyId, QString());
        // The static runs its initializer once, so a client built again after a close does not
        // register the exit routine twice.
        static const bool registered = (qAddPostRoutine(endAtApplicationExit), true);
        Q_UNUSED(registered);
    }
    moduleClient->AppInfo()->AppName(moduleConfig.appName)->AppVersion(moduleConfig.appVersion);
    moduleClient->UserID(moduleLogin);
    return moduleClient;
}

void RegistraExibicaoForm(const QString& formClassName) {
    QStringList excluded;
    {
        // The list is copied in its own scope because ObtemGoogleAnalytics locks the same
        // non-recursive mutex; holding it across that call would deadlock.
        QMutexLocker lock(&moduleMutex);
        excluded = moduleConfig.excludedForms;
    }
    if (excluded.contains(formClassName, Qt::CaseSensitive))
        return;
    try {
        ObtemGoogleAnalytics()->PageView(formClassName, formClassName);
    } catch (...) {
        // Telemetry never stops a form from showing.
    }
}

void EncerraGoogleAnalytics(std::chrono::milliseconds bound) {
    std::shared_ptr<IGoogleAnalytics> client;
    {
        QMutexLocker lock(&moduleMutex);
        // Detached under the lock but shut down outside it, so the wait does not block other
        // callers. A second close finds null and does nothing.
        client.swap(moduleClient);
    }
    if (auto own = std::dynamic_pointer_cast<TGoogleAnalytics>(client))
        own->Shutdown(bound);
}

} // namespace zuvera::telemetry
