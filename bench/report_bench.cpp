/*
 * Measures how long a 2 000-row listing takes to lay out and write as PDF, with renderReport and
 * writePdf timed together. The rows, the bands and the target path are built once before the timed
 * loop, so their cost stays out of the figure. main creates the Qt application before any
 * benchmark runs.
 */
#include "platform/report/report_engine.h"
#include "platform/report/report_output.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace zuvera::report;

namespace {

// A detail report of 2 000 rows, the size of a large annex listing, to PDF.
void RenderTwoThousandRowsToPdf(benchmark::State& state) {
    TableRowSource rows({QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")});
    for (int i = 0; i < 2000; ++i)
        rows.append({QStringLiteral("Linha de despesa %1").arg(i), 1234.56 * i});
    Report report;
    // The report holds only the address of rows, so rows must outlive the timed loop.
    report.rows = &rows;
    report.pageHeader.heightMm = 10;
    report.pageHeader.items = {label({0, 0, 150, 5}, QStringLiteral("Listagem")).bold(),
                               pageCounter({160, 0, 30, 5})};
    report.detail.heightMm = 5;
    report.detail.items = {field({0, 0, 120, 5}, QStringLiteral("DESCRICAO")),
                           field({130, 0, 60, 5}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00")),
                           line(0, 5, 190, 5, 0.1)};
    report.summary.heightMm = 6;
    report.summary.items = {sum({130, 0, 60, 6}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"))};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
    for (auto _ : state)
        writePdf(renderReport(report), path, {});
}
BENCHMARK(RenderTwoThousandRowsToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before QGuiApplication, which picks its platform plugin from this variable. A
    // value set from outside wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
