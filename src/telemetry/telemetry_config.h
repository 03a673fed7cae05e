#pragma once

#include "zuvera_version.h"

#include <functional>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zuvera::telemetry {

// The curtain and wait forms of this module, whose showing sends no page
// view. The suite's other modules add theirs through the settings.
QStringList ListaExclusaoPadrao();

// What telemetry needs from the program, filled once at start-up from the
// settings file and the client record. With the collector or the property
// identifier empty, nothing is ever sent.
struct TelemetryConfig {
    QString collector;  // collector base address ("https://host"); a bare host gets "https://"
    QString propertyId; // "tid"
    QStringList excludedForms = ListaExclusaoPadrao(); // exact, case-sensitive class names

    QString appName = QStringLiteral("Zuvera");
    QString appVersion = QStringLiteral(ZUVERA_VERSION);

    // MUVO.INI, whose section [analytics] is read and seeded once at creation;
    // empty: no settings file, the values below are used as they are.
    QString muvoIni;
    QString cidade; // the client record's city and state, the seeds of [analytics]
    QString estado;

    // The primary screen, which this library cannot ask for itself.
    QSize screenSize;
    int colorDepth = 0;

    // Test seams; empty means the real one.
    std::function<bool()> online;
    std::function<qint64()> unixSeconds;                     // local clock read as UTC, in seconds
    std::function<int(int lowest, int highest)> randomDigit; // uniform, both bounds included
};

} // namespace zuvera::telemetry
