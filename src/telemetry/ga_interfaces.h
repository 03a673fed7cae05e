/*
 * Sets the contract between the client, the hits it raises and the code that runs them. The
 * factory makes a hit bound to its parent client; the hit's setters fill it and Send turns it into
 * an ICommand, which an IInvoker passes on for running. Execute then comes back to the client
 * through PrepareParams and SendRequest, in that order. Accessors share one name: without an
 * argument it reads, with one it writes. The hit interfaces have no common base, since their
 * setters return their own type.
 */
#pragma once

#include "telemetry/ga_params.h"

#include <memory>
#include <QString>

// The telemetry objects are shared and handed around only through these
// interfaces; every setter returns the object's own interface so that calls
// chain (PageView()->Page(...)->Title(...)->Send()).
namespace zuvera::telemetry {

// Declared ahead because the factory's Parent names it before its definition.
class IGoogleAnalytics;

// A unit of work that can be held and run later on another thread; hits implement it next to their
// own interface.
class ICommand {
public:
    virtual ~ICommand() = default;
    // Returns the command itself, not a result: a hit whose client is gone reports nothing back.
    virtual std::shared_ptr<ICommand> Execute() = 0;
};

class IInvoker {
public:
    virtual ~IInvoker() = default;
    // Takes shared ownership, so a command survives its builder letting go of it.
    virtual std::shared_ptr<IInvoker> Add(std::shared_ptr<ICommand> value) = 0;
    virtual std::shared_ptr<IInvoker> Execute() = 0;
};

class IGoogleAppInfo {
public:
    virtual ~IGoogleAppInfo() = default;
    virtual QString AppName() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppName(const QString& value) = 0;
    virtual QString AppVersion() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppVersion(const QString& value) = 0;
    virtual QString AppID() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppID(const QString& value) = 0;
    virtual QString AppInstalerID() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppInstalerID(const QString& value) = 0;
    virtual QString AppLicense() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppLicense(const QString& value) = 0;
    virtual QString AppEdition() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppEdition(const QString& value) = 0;
    // Const because it reads the details and writes into the caller's params; what was there under
    // other names stays.
    virtual void PrepareParams(GAParams& params) const = 0;
};

class IGooglePageView {
public:
    virtual ~IGooglePageView() = default;
    virtual QString DocumentHostName() const = 0;
    virtual std::shared_ptr<IGooglePageView> DocumentHostName(const QString& value) = 0;
    virtual QString Page() const = 0;
    virtual std::shared_ptr<IGooglePageView> Page(const QString& value) = 0;
    virtual QString Title() const = 0;
    virtual std::shared_ptr<IGooglePageView> Title(const QString& value) = 0;
    // Last link of the chain: hands the filled hit over as a command and starts no request by
    // itself.
    virtual std::shared_ptr<ICommand> Send() = 0;
};

// Must keep the same members as IGooglePageView: one class template implements both, with the
// interface as its parameter. The two stay separate types so that chained setters return the right
// one.
class IGoogleFirstVisit {
public:
    virtual ~IGoogleFirstVisit() = default;
    virtual QString DocumentHostName() const = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> DocumentHostName(const QString& value) = 0;
    virtual QString Page() const = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> Page(const QString& value) = 0;
    virtual QString Title() const = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> Title(const QString& value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleScreenView {
public:
    virtual ~IGoogleScreenView() = default;
    virtual QString ScreenName() const = 0;
    virtual std::shared_ptr<IGoogleScreenView> ScreenName(const QString& value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleEvent {
public:
    virtual ~IGoogleEvent() = default;
    virtual QString Action() const = 0;
    virtual std::shared_ptr<IGoogleEvent> Action(const QString& value) = 0;
    virtual GAPairs EventParams() const = 0;
    // Keeps a copy: the caller's list may go as soon as the call returns.
    virtual std::shared_ptr<IGoogleEvent> EventParams(const GAPairs& value) = 0;
    // Adds one pair after those already held, whereas EventParams replaces them, so call
    // EventParams first when using both.
    virtual std::shared_ptr<IGoogleEvent> EventParam(const QString& name, const QString& value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleException {
public:
    virtual ~IGoogleException() = default;
    virtual QString Description() const = 0;
    virtual std::shared_ptr<IGoogleException> Description(const QString& value) = 0;
    virtual bool isFatal() const = 0;
    virtual std::shared_ptr<IGoogleException> isFatal(bool value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

// Hits hold their parent weakly, so that a hit in flight never keeps the
// client alive.
class IGoogleAnalyticsFactory {
public:
    using Parent = std::weak_ptr<IGoogleAnalytics>;

    virtual ~IGoogleAnalyticsFactory() = default;
    virtual std::shared_ptr<IGoogleAppInfo> AppInfo() = 0;
    // The parent is taken by value so that it can be moved into the hit.
    virtual std::shared_ptr<IGoogleScreenView> ScreeView(Parent parent) = 0;
    virtual std::shared_ptr<IGooglePageView> PageView(Parent parent) = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> FirstVisit(Parent parent) = 0;
    virtual std::shared_ptr<IGoogleEvent> Event(Parent parent) = 0;
    virtual std::shared_ptr<IGoogleException> Exception(Parent parent) = 0;
};

// The client as both sides see it: callers raise events and set identifiers, while running hits
// use the last two methods.
class IGoogleAnalytics {
public:
    virtual ~IGoogleAnalytics() = default;

    virtual QString GooglePropertyID() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> GooglePropertyID(const QString& value) = 0;
    virtual QString ClienteID() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> ClienteID(const QString& value) = 0;
    virtual QString UserID() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> UserID(const QString& value) = 0;
    virtual QString SystemPlatform() const = 0;
    virtual QString ScreenResolution() const = 0;
    virtual QString URL() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> URL(const QString& value) = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppInfo() const = 0;

    // Events: built on the caller's thread, sent from the telemetry thread.
    virtual std::shared_ptr<IGoogleAnalytics> Event(const QString& action, const GAPairs& params = {}) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> Exception(const QString& description, bool isFatal) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> ScreenView(const QString& screenName) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> PageView(const QString& page, const QString& title) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> FirstVisit(const QString& page, const QString& title) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> FormOpen(const QString& formName) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> StartSession(const QString& page, const QString& title) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> EndSession() = 0;

    // Run by each hit on the telemetry thread.
    virtual void PrepareParams(GAParams& params) = 0;
    // Expects params as PrepareParams left them plus the hit's own entries; body holds pairs that
    // are kept apart and may repeat a name.
    virtual void SendRequest(GAParams& params, const GAPairs& body) = 0;
};

} // namespace zuvera::telemetry
