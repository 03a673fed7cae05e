#pragma once

#include <QString>

namespace zuvera::telemetry {

// Section [analytics] of MUVO.INI: where the municipality is, and whether
// the first run is still to be recorded.
struct AnalyticsSettings {
    QString cidade;
    QString estado;
    QString pais;
    bool firstVisitPending = true;
};

// Reads the section, seeding the keys that are missing: cidade and estado
// from the client record, pais "Brasil", first_open "N" (and the first visit
// is then pending for this run). A value in the file wins over the record;
// first_open "S" keeps the first visit pending at every start. The rest of
// the file is kept byte for byte. A missing or unwritable file is not
// created or reported: the record's values are used and the first visit is
// pending.
AnalyticsSettings LeAnalytics(const QString& muvoIni, const QString& cidade, const QString& estado);

} // namespace zuvera::telemetry
