/*
 * Runs pdftotext with "-" as its output file, so the text comes back through standard output
 * within ten seconds.
 */
#include "support/pdf_text.h"

#include <QProcess>

namespace zuvera::test {

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace zuvera::test
