/*
 * Builds the hits raised for a telemetry client and turns the run of one into a request. A caller
 * fills a hit through chained setters, takes it as a command from Send and gives it to an invoker,
 * whose runner decides where it runs. Once run, the hit goes through sendHit, which has the parent
 * client fill in the common parameters and then send the lot. Hits and the invoker carry no lock,
 * so they must be filled before they are handed over; the application details are shared between
 * threads and are locked.
 */
#include "telemetry/ga_hits.h"

#include <QMutex>
#include <QMutexLocker>
#include <utility>

namespace zuvera::telemetry {

namespace {

// Set on the caller's thread at every ObtemGoogleAnalytics, read on the
// telemetry thread by every hit: hence the lock.
class AppInfo final : public IGoogleAppInfo, public std::enable_shared_from_this<AppInfo> {
public:
    QString AppName() const override { return get(m_name); }
    std::shared_ptr<IGoogleAppInfo> AppName(const QString& value) override { return set(m_name, value); }
    QString AppVersion() const override { return get(m_version); }
    std::shared_ptr<IGoogleAppInfo> AppVersion(const QString& value) override {
        return set(m_version, value);
    }
    QString AppID() const override { return get(m_id); }
    std::shared_ptr<IGoogleAppInfo> AppID(const QString& value) override { return set(m_id, value); }
    QString AppInstalerID() const override { return get(m_installerId); }
    std::shared_ptr<IGoogleAppInfo> AppInstalerID(const QString& value) override {
        return set(m_installerId, value);
    }
    QString AppLicense() const override { return get(m_license); }
    std::shared_ptr<IGoogleAppInfo> AppLicense(const QString& value) override {
        return set(m_license, value);
    }
    QString AppEdition() const override { return get(m_edition); }
    std::shared_ptr<IGoogleAppInfo> AppEdition(const QString& value) override {
        return set(m_edition, value);
    }

    // Both empty still give the single blank, which is sent.
    void PrepareParams(GAParams& params) const override {
        // With name "Abc" and version "1.2" this sets "an" to "Abc 1.2". The other four fields are
        // not written to the parameters.
        params.Set(QStringLiteral("an"), AppName() + QLatin1Char(' ') + AppVersion());
    }

private:
    // Hands out a copy taken under the lock, so a caller keeps its text when another thread sets
    // the field afterwards.
    QString get(const QString& field) const {
        QMutexLocker lock(&m_mutex);
        return field;
    }
    // Takes the field by reference, so one locked assignment serves the six setters. The lock is
    // not recursive: calling a getter from in here would block for good.
    std::shared_ptr<IGoogleAppInfo> set(QString& field, const QString& value) {
        QMutexLocker lock(&m_mutex);
        field = value;
        return shared_from_this();
    }

    // Mutable so that the const getters can lock it; guards the six strings below.
    mutable QMutex m_mutex;
    QString m_name;
    QString m_version;
    QString m_id;
    QString m_installerId;
    QString m_license;
    QString m_edition;
};

// What every hit does when run: the common parameters, then "en" and the
// hit's own parameters, then the request with the body pairs. A hit whose
// client is gone does nothing.
void sendHit(const std::weak_ptr<IGoogleAnalytics>& parent, const QString& eventName,
             const GAPairs& ownParams, const GAPairs& body) {
    // The strong reference is held to the end of the function, so the client cannot go between
    // filling the parameters and sending them. If the other owners let go meanwhile, the client is
    // destroyed on this thread.
    const std::shared_ptr<IGoogleAnalytics> client = parent.lock();
    if (!client)
        return;
    GAParams params;
    client->PrepareParams(params);
    // Set after the common parameters so that the hit wins: a name already there gets the new
    // value in its old place, and an empty own value takes the name out. A page view with an empty
    // title thus goes without "dt".
    params.Set(QStringLiteral("en"), eventName);
    for (const GAPair& pair : ownParams)
        params.Set(pair.first, pair.second);
    // The body pairs travel beside the parameters and skip GAParams::Set, so empty values and
    // repeated names reach SendRequest as they were given.
    client->SendRequest(params, body);
}

// Page view and first visit differ only in their interface and event name.
// The document host name is kept and never sent.
template <class Interface>
class DocumentHit final : public Interface,
                          public ICommand,
                          public std::enable_shared_from_this<DocumentHit<Interface>> {
public:
    DocumentHit(std::weak_ptr<IGoogleAnalytics> parent, QString eventName)
        : m_parent(std::move(parent))
        , m_eventName(std::move(eventName)) {}

    QString DocumentHostName() const override { return m_hostName; }
    std::shared_ptr<Interface> DocumentHostName(const QString& value) override {
        return set(m_hostName, value);
    }
    QString Page() const override { return m_page; }
    std::shared_ptr<Interface> Page(const QString& value) override { return set(m_page, value); }
    QString Title() const override { return m_title; }
    std::shared_ptr<Interface> Title(const QString& value) override { return set(m_title, value); }
    // Sends nothing yet: it returns this same object as a command, so a setter called afterwards
    // still changes what Execute sends.
    std::shared_ptr<ICommand> Send() override { return this->shared_from_this(); }

    std::shared_ptr<ICommand> Execute() override {
        // Page and title go in as parameters and the body stays empty; the other hits below do the
        // reverse.
        sendHit(m_parent, m_eventName, {{QStringLiteral("dl"), m_page}, {QStringLiteral("dt"), m_title}}, {});
        return this->shared_from_this();
    }

private:
    std::shared_ptr<Interface> set(QString& field, const QString& value) {
        field = value;
        return this->shared_from_this();
    }

    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_eventName;
    QString m_hostName;
    QString m_page;
    QString m_title;
};

using TGoogleAnalyticsPageView = DocumentHit<IGooglePageView>;
using TGoogleAnalyticsFirstVisit = DocumentHit<IGoogleFirstVisit>;

class TGoogleAnalyticsScreenView final : public IGoogleScreenView,
                                         public ICommand,
                                         public std::enable_shared_from_this<TGoogleAnalyticsScreenView> {
public:
    explicit TGoogleAnalyticsScreenView(std::weak_ptr<IGoogleAnalytics> parent)
        : m_parent(std::move(parent)) {}

    QString ScreenName() const override { return m_screenName; }
    std::shared_ptr<IGoogleScreenView> ScreenName(const QString& value) override {
        m_screenName = value;
        return shared_from_this();
    }
    std::shared_ptr<ICommand> Send() override { return shared_from_this(); }

    std::shared_ptr<ICommand> Execute() override {
        const std::shared_ptr<IGoogleAnalytics> client = m_parent.lock();
        // The application name is read when the hit runs, so a name set after the hit was built is
        // the one sent. A null client gives an empty name that goes nowhere, since sendHit then
        // finds the parent gone too.
        const QString appName = client ? client->AppInfo()->AppName() : QString();
        sendHit(m_parent, QStringLiteral("screen_view"), {},
                {{QStringLiteral("app_name"), appName}, {QStringLiteral("screen_name"), m_screenName}});
        return shared_from_this();
    }

private:
    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_screenName;
};

class TGoogleAnalyticsEvent final : public IGoogleEvent,
                                    public ICommand,
                                    public std::enable_shared_from_this<TGoogleAnalyticsEvent> {
public:
    explicit TGoogleAnalyticsEvent(std::weak_ptr<IGoogleAnalytics> parent)
        : m_parent(std::move(parent)) {}

    QString Action() const override { return m_action; }
    std::shared_ptr<IGoogleEvent> Action(const QString& value) override {
        m_action = value;
        return shared_from_this();
    }
    GAPairs EventParams() const override { return m_params; }
    // Replaces the whole list, pairs added earlier by EventParam included.
    std::shared_ptr<IGoogleEvent> EventParams(const GAPairs& value) override {
        m_params = value;
        return shared_from_this();
    }
    // Appends without looking for the name: EventParams({{"a", "1"}}) followed by EventParam("a",
    // "2") leaves both pairs, in that order.
    std::shared_ptr<IGoogleEvent> EventParam(const QString& name, const QString& value) override {
        m_params.append({name, value});
        return shared_from_this();
    }
    std::shared_ptr<ICommand> Send() override { return shared_from_this(); }

    std::shared_ptr<ICommand> Execute() override {
        sendHit(m_parent, m_action, {}, m_params);
        return shared_from_this();
    }

private:
    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_action;
    GAPairs m_params;
};

class TGoogleAnalyticsException final : public IGoogleException,
                                        public ICommand,
                                        public std::enable_shared_from_this<TGoogleAnalyticsException> {
public:
    explicit TGoogleAnalyticsException(std::weak_ptr<IGoogleAnalytics> parent)
        : m_parent(std::move(parent)) {}

    QString Description() const override { return m_description; }
    std::shared_ptr<IGoogleException> Description(const QString& value) override {
        m_description = value;
        return shared_from_this();
    }
    bool isFatal() const override { return m_isFatal; }
    std::shared_ptr<IGoogleException> isFatal(bool value) override {
        m_isFatal = value;
        return shared_from_this();
    }
    std::shared_ptr<ICommand> Send() override { return shared_from_this(); }

    std::shared_ptr<ICommand> Execute() override {
        // The flag travels as text, "-1" for fatal and "0" for not fatal.
        sendHit(m_parent, QStringLiteral("error"), {},
                {{QStringLiteral("description"), m_description},
                 {QStringLiteral("fatal"), m_isFatal ? QStringLiteral("-1") : QStringLiteral("0")}});
        return shared_from_this();
    }

private:
    std::weak_ptr<IGoogleAnalytics> m_parent;
    QString m_description;
    bool m_isFatal = false;
};

// Returns hits as their interfaces, bound to a weak parent. Each call makes a new object, so two
// events do not share a hit.
class Factory final : public IGoogleAnalyticsFactory {
public:
    std::shared_ptr<IGoogleAppInfo> AppInfo() override { return TGoogleAppInfo::New(); }
    std::shared_ptr<IGoogleScreenView> ScreeView(Parent parent) override {
        return std::make_shared<TGoogleAnalyticsScreenView>(std::move(parent));
    }
    std::shared_ptr<IGooglePageView> PageView(Parent parent) override {
        return std::make_shared<TGoogleAnalyticsPageView>(std::move(parent), QStringLiteral("page_view"));
    }
    std::shared_ptr<IGoogleFirstVisit> FirstVisit(Parent parent) override {
        return std::make_shared<TGoogleAnalyticsFirstVisit>(std::move(parent), QStringLiteral("first_visit"));
    }
    std::shared_ptr<IGoogleEvent> Event(Parent parent) override {
        return std::make_shared<TGoogleAnalyticsEvent>(std::move(parent));
    }
    std::shared_ptr<IGoogleException> Exception(Parent parent) override {
        return std::make_shared<TGoogleAnalyticsException>(std::move(parent));
    }
};

// Keeps commands in the order added and passes them to the runner in that order; whether they run
// at once or later is up to the runner.
class Invoker final : public IInvoker, public std::enable_shared_from_this<Invoker> {
public:
    explicit Invoker(TGoogleAnalyticsInvoker::Runner runner)
        : m_runner(std::move(runner)) {}

    // Commands stay in the list after Execute, so a second Execute hands them over again: Add A,
    // Execute, Add B, Execute gives the runner A, A, B.
    std::shared_ptr<IInvoker> Add(std::shared_ptr<ICommand> value) override {
        m_list.append(std::move(value));
        return shared_from_this();
    }

    // The runner holds each command until it has run; the list is kept.
    std::shared_ptr<IInvoker> Execute() override {
        for (const std::shared_ptr<ICommand>& command : std::as_const(m_list))
            m_runner(command);
        return shared_from_this();
    }

private:
    TGoogleAnalyticsInvoker::Runner m_runner;
    QList<std::shared_ptr<ICommand>> m_list;
};

} // namespace

// Built with make_shared because the setters call shared_from_this, which throws std::bad_weak_ptr
// when no shared_ptr owns the object.
std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::New() {
    return std::make_shared<AppInfo>();
}

std::shared_ptr<IGoogleAnalyticsFactory> TGoogleAnalyticsFactory::New() {
    return std::make_shared<Factory>();
}

std::shared_ptr<IInvoker> TGoogleAnalyticsInvoker::New(Runner runner) {
    return std::make_shared<Invoker>(std::move(runner));
}

} // namespace zuvera::telemetry
