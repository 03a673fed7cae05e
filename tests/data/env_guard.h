/*
 * A scope guard that records a variable's old value before changing it and puts it back on
 * destruction, so guards can nest.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets (or unsets) an environment variable for one test and restores it.
class EnvGuard {
public:
    EnvGuard(const char* name, const QByteArray& value, bool set = true)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name)) {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvGuard() {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard, as a literal does.
    const char* m_name;
    QByteArray m_old;
    // Tells an unset variable from an empty one, since qgetenv gives an empty array for both.
    bool m_wasSet;
};
