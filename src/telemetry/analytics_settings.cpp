/*
 * Reads the analytics section and writes back defaults for missing keys, in a single save at the
 * end and only if something was seeded.
 */
#include "telemetry/analytics_settings.h"

#include "platform/os/ini_file.h"
#include "platform/os/ini_writer.h"

namespace zuvera::telemetry {

AnalyticsSettings LeAnalytics(const QString& muvoIni, const QString& cidade, const QString& estado) {
    const QString brasil = QStringLiteral("Brasil");
    if (muvoIni.isEmpty())
        return {cidade, estado, brasil, true};
    const os::IniFile ini(muvoIni);
    if (!ini.exists())
        return {cidade, estado, brasil, true};

    const QString section = QStringLiteral("analytics");
    os::IniWriter writer(muvoIni);
    bool seeded = false;
    // Returns the file's value when the key exists, even if it is empty; otherwise queues the seed
    // for writing and returns it.
    auto read = [&](const QString& key, const QString& seed) {
        if (ini.contains(section, key))
            return ini.value(section, key);
        writer.setValue(section, key, seed);
        seeded = true;
        return seed;
    };

    AnalyticsSettings settings;
    settings.cidade = read(QStringLiteral("cidade"), cidade);
    settings.estado = read(QStringLiteral("estado"), estado);
    settings.pais = read(QStringLiteral("pais"), brasil);
    const QString firstOpen = QStringLiteral("first_open");
    // Decided from what the file held before seeding: a missing key means pending now, while the
    // "N" saved below makes the next start not pending.
    settings.firstVisitPending = !ini.contains(section, firstOpen) || ini.value(section, firstOpen) == u"S";
    read(firstOpen, QStringLiteral("N"));
    if (seeded)
        writer.save(); // a read-only file only loses the seeding
    return settings;
}

} // namespace zuvera::telemetry
