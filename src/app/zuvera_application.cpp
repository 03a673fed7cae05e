/*
 * Wraps Qt's event delivery so that an exception from a handler is reported here instead of
 * unwinding through the event loop.
 */
#include "app/zuvera_application.h"

#include "data/app_exception.h"

#include <exception>

namespace zuvera::app {

ZuveraApplication::ZuveraApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool ZuveraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        AppException(e);
    } catch (...) {
        AppExceptionDesconhecida();
    }
    // Reached only after an exception.
    return false;
}

} // namespace zuvera::app
