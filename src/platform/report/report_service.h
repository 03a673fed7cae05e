#pragma once

#include "platform/report/rendered_report.h"
#include "platform/report/report_output.h"

#include <optional>
#include <QList>

namespace zuvera::report {

// Where computations send a finished report: the program shows a preview
// (and prints or exports from it); tests and runs without a screen record it.
class ReportService {
public:
    virtual ~ReportService() = default;
    // Returns when the preview is closed.
    virtual void show(const RenderedReport& report, const OutputSettings& settings) = 0;
};

class RecordingReportService : public ReportService {
public:
    struct Shown {
        RenderedReport report;
        OutputSettings settings;
    };

    void show(const RenderedReport& report, const OutputSettings& settings) override {
        if (failWith)
            throw ReportError(*failWith);
        shown.append({report, settings});
    }

    QList<Shown> shown;
    std::optional<QString> failWith; // makes the next show fail, as a broken printer would
};

} // namespace zuvera::report
