#pragma once

#include "telemetry/ga_interfaces.h"

#include <functional>
#include <memory>

// The hit objects (page view, first visit, screen view, custom event, error
// event) are reached only through the factory; each is a command that, when
// run, asks its parent client for the common parameters, adds its own and has
// the client send the request.
namespace zuvera::telemetry {

class TGoogleAppInfo {
public:
    static std::shared_ptr<IGoogleAppInfo> New();
};

class TGoogleAnalyticsFactory {
public:
    // The factory holds no state; the client takes a fresh one per event.
    static std::shared_ptr<IGoogleAnalyticsFactory> New();
};

class TGoogleAnalyticsInvoker {
public:
    // Hands one command to the background; returns at once.
    using Runner = std::function<void(std::shared_ptr<ICommand>)>;

    static std::shared_ptr<IInvoker> New(Runner runner);
};

} // namespace zuvera::telemetry
