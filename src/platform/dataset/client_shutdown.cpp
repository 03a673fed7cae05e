#include "platform/dataset/client_shutdown.h"

#include "platform/dataset/firebird_api.h"

#include <atomic>
#include <ibase.h>

namespace zuvera::dataset {

namespace {

std::atomic<ClientShutdownNotice> g_notice{nullptr};

int onShutdown(const int reason, const int /*mask*/, void* /*arg*/) {
    // The library shuts down when the program exits too; that is no news.
    if (reason == fb_shutrsn_exit_called || reason == fb_shutrsn_app_stopped)
        return 0;
    if (ClientShutdownNotice notice = g_notice.load())
        notice();
    return 0;
}

} // namespace

void setClientShutdownNotice(ClientShutdownNotice notice) {
    static const bool registered = [] {
        fb::master(); // the library starts with the program's own settings
        ISC_STATUS_ARRAY status{};
        return fb_shutdown_callback(status, onShutdown, fb_shut_preproviders, nullptr) == 0;
    }();
    (void)registered;
    g_notice.store(notice);
}

} // namespace zuvera::dataset
