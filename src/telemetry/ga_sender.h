#pragma once

#include <chrono>
#include <functional>
#include <QNetworkRequest>

namespace zuvera::telemetry {

class SenderThread;

// The telemetry thread: one thread with its own event loop and network
// manager, where hits are prepared and their requests sent. Requests are
// asynchronous and their replies discarded, so a slow or failing collector
// never holds this thread, the caller's thread, or the program's exit.
class GASender {
public:
    GASender();
    ~GASender(); // Stop with the default bound

    GASender(const GASender&) = delete;
    GASender& operator=(const GASender&) = delete;

    // Runs the task on the telemetry thread; anything it throws is dropped.
    // Ignored once stopped.
    void Run(std::function<void()> task);

    // Starts a GET whose reply is not read (from any thread).
    void Get(const QNetworkRequest& request);

    // Lets queued hits run and requests in flight finish within the bound,
    // then ends the thread. Returns false when the thread could not be joined
    // in time; it is then left to the process's end.
    bool Stop(std::chrono::milliseconds bound = std::chrono::milliseconds(500));

    // For tests: waits until every task handed over so far has run.
    bool WaitIdle(std::chrono::milliseconds bound);

    // Requests started so far.
    int RequestsStarted() const;

private:
    SenderThread* m_thread; // owned; leaked only when it cannot be joined
};

// Whether the machine is online as the system's network information backend
// says; with no backend (a headless machine) it counts as online, since a
// request that cannot leave fails harmlessly. The first call loads the
// backend and must come from the program's main thread; the check it returns
// may be called from any thread.
std::function<bool()> SystemOnlineCheck();

} // namespace zuvera::telemetry
