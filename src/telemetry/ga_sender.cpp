/*
 * Runs telemetry work and its network requests on one dedicated thread with an event loop. Tasks
 * are posted to a context object living on that thread and run there in posting order, with
 * exceptions swallowed; requests are started there because the network manager belongs to that
 * thread. Stopping queues behind earlier tasks, waits for pending replies within a bound and then
 * joins the thread. SystemOnlineCheck stands apart from this and gives a check that other threads
 * can read.
 */
#include "telemetry/ga_sender.h"

#include <atomic>
#include <memory>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

namespace zuvera::telemetry {

using std::chrono::milliseconds;

class SenderThread final : public QThread {
public:
    SenderThread() { setObjectName(QStringLiteral("telemetria")); }

    int requestsStarted() const { return m_requestsStarted.load(); }

    // Blocks until run has published the context, so that post works from the first call on.
    void startAndWait() {
        start();
        m_ready.acquire();
    }

    bool post(std::function<void()> task) {
        // Held across invokeMethod: run clears m_context under the same lock before the object
        // dies, so a task cannot be queued to a dead context.
        QMutexLocker lock(&m_mutex);
        if (!m_context)
            return false;
        QMetaObject::invokeMethod(
            m_context,
            [task = std::move(task)] {
                try {
                    task();
                } catch (...) {
                    // Telemetry never reaches the user.
                }
            },
            Qt::QueuedConnection);
        return true;
    }

    // Telemetry thread only.
    void get(const QNetworkRequest& request) {
        ++m_requestsStarted;
        QNetworkReply* reply = m_manager->get(request);
        ++m_pending;
        // finished also comes after a failed request, so m_pending falls in that case too.
        QObject::connect(reply, &QNetworkReply::finished, m_context, [this, reply] {
            reply->deleteLater();
            --m_pending;
            if (m_stopping && m_pending == 0)
                quit();
        });
    }

    // Telemetry thread only: ends the loop once the requests in flight are
    // done, or when the bound runs out.
    void drainAndQuit(milliseconds bound) {
        m_stopping = true;
        if (m_pending == 0)
            quit();
        else
            QTimer::singleShot(bound, m_context, [this] { quit(); });
    }

protected:
    void run() override {
        // The manager goes after the context, so no reply handler runs while
        // the aborted replies are destroyed.
        QNetworkAccessManager manager;
        QObject context;
        {
            QMutexLocker lock(&m_mutex);
            m_manager = &manager;
            m_context = &context;
        }
        m_ready.release();
        exec();
        // Declared last, so it is released before the context and the manager are destroyed; once
        // the pointers are cleared, post returns false.
        QMutexLocker lock(&m_mutex);
        m_context = nullptr;
        m_manager = nullptr;
    }

private:
    QMutex m_mutex;
    QSemaphore m_ready;
    QObject* m_context = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    // Touched on the telemetry thread alone, so this and m_stopping need no lock.
    int m_pending = 0;
    bool m_stopping = false;
    std::atomic<int> m_requestsStarted{0};
};

GASender::GASender()
    : m_thread(new SenderThread) {
    m_thread->startAndWait();
}

GASender::~GASender() {
    // Destroying a QThread that still runs aborts the process, so the object is left alive when it
    // could not be joined.
    if (Stop())
        delete m_thread;
}

void GASender::Run(std::function<void()> task) {
    m_thread->post(std::move(task));
}

void GASender::Get(const QNetworkRequest& request) {
    SenderThread* thread = m_thread;
    if (QThread::currentThread() == thread)
        thread->get(request);
    else
        thread->post([thread, request] { thread->get(request); });
}

int GASender::RequestsStarted() const {
    return m_thread->requestsStarted();
}

bool GASender::Stop(milliseconds bound) {
    if (m_thread->isFinished())
        return true;
    if (QThread::currentThread() == m_thread) {
        m_thread->quit(); // a thread cannot join itself
        return false;
    }
    SenderThread* thread = m_thread;
    thread->post([thread, bound] { thread->drainAndQuit(bound); });
    // With a bound of 500 ms this waits up to 600 ms, the extra 100 letting the loop wind down
    // after its timer; a thread still running then gets a quit and 100 ms more, 700 in all.
    if (thread->wait(QDeadlineTimer(bound + milliseconds(100))))
        return true;
    thread->quit();
    return thread->wait(QDeadlineTimer(milliseconds(100)));
}

bool GASender::WaitIdle(milliseconds bound) {
    auto done = std::make_shared<QSemaphore>();
    // Runs after the tasks posted before it; replies may still be pending. A stopped thread has
    // nothing to wait for, hence true.
    if (!m_thread->post([done] { done->release(); }))
        return true;
    return done->tryAcquire(1, static_cast<int>(bound.count()));
}

namespace {

bool isOnline(QNetworkInformation::Reachability reachability) {
    // Unknown: the backend cannot tell, so the request is tried.
    return reachability == QNetworkInformation::Reachability::Online ||
           reachability == QNetworkInformation::Reachability::Unknown;
}

std::function<bool()> loadOnlineCheck() {
    QNetworkInformation* info =
        QNetworkInformation::loadDefaultBackend() ? QNetworkInformation::instance() : nullptr;
    if (!info)
        return [] { return true; };
    // The backend lives on this thread; the check is read from the telemetry
    // thread, so the state is mirrored into an atomic.
    auto online = std::make_shared<std::atomic<bool>>(isOnline(info->reachability()));
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, info,
                     [online](QNetworkInformation::Reachability r) { online->store(isOnline(r)); });
    return [online] { return online->load(); };
}

} // namespace

std::function<bool()> SystemOnlineCheck() {
    // Loaded once, on the first call; later callers get copies of the same check.
    static const std::function<bool()> check = loadOnlineCheck();
    return check;
}

} // namespace zuvera::telemetry
