#pragma once

#include <QStringList>

namespace zuvera::test {

// Collects the messages of one logging category while it lives (warnings
// and above), for tests that check what the program logs.
class LogCapture {
public:
    explicit LogCapture(const char* category);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const;
};

} // namespace zuvera::test
