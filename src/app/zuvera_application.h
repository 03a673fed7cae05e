#pragma once

#include <QApplication>

namespace zuvera::app {

// The application object: an exception that escapes an event handler goes
// to the application-wide handler, which explains it, and the program goes on.
class ZuveraApplication : public QApplication {
    Q_OBJECT

public:
    ZuveraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace zuvera::app
