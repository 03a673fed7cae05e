/*
 * Lays a report out into pages and hands them to the service within the lifetime of a guard
 * object.
 */
#include "platform/report/print_routine.h"

#include "platform/report/report_engine.h"

namespace zuvera::report {

OutputSettings commonOutputSettings(const QString& author) {
    OutputSettings settings;
    settings.author = author;
    return settings;
}

namespace {

class DisabledControls {
public:
    // An empty source is stored as null, so the destructor enables only what was disabled here.
    explicit DisabledControls(RowSource* rows)
        : m_rows(rows && !rows->isEmpty() ? rows : nullptr) {
        if (m_rows)
            m_rows->disableControls();
    }
    ~DisabledControls() {
        if (m_rows)
            m_rows->enableControls();
    }
    DisabledControls(const DisabledControls&) = delete;
    DisabledControls& operator=(const DisabledControls&) = delete;

private:
    RowSource* m_rows;
};

} // namespace

void ImprimeRelatorio(Report& report, ReportService& service, const QString& author) {
    const DisabledControls disabled(report.rows);
    // Without this flag, renderReport returns zero pages when there are no rows.
    report.blankWhenNoData = true;
    service.show(renderReport(report), commonOutputSettings(author));
}

} // namespace zuvera::report
