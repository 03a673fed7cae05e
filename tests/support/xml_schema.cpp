/*
 * Runs xmllint as a separate process and turns its outcome into a gtest assertion result. Both
 * checks first look for a file they need, so a missing one is named directly, then share
 * runXmllint.
 */
#include "xml_schema.h"

#include <QFileInfo>
#include <QProcess>

namespace zuvera::test {

namespace {

::testing::AssertionResult runXmllint(const QStringList& arguments) {
    QProcess xmllint;
    // xmllint reports errors on standard error; merging the channels lets one readAll collect them
    // for the failure text.
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), arguments);
    // False both when the program could not start and when thirty seconds pass; errorString tells
    // which.
    if (!xmllint.waitForFinished(30000))
        return ::testing::AssertionFailure()
               << "xmllint did not run: " << xmllint.errorString().toStdString();
    const QString saida = QString::fromLocal8Bit(xmllint.readAll());
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        return ::testing::AssertionFailure() << saida.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult validatesAgainstSchema(const QString& xmlPath, const QString& xsdPath) {
    if (!QFileInfo::exists(xsdPath))
        return ::testing::AssertionFailure() << "schema is missing: " << xsdPath.toStdString();
    return runXmllint({QStringLiteral("--noout"), QStringLiteral("--schema"), xsdPath, xmlPath});
}

::testing::AssertionResult isWellFormedXml(const QString& xmlPath) {
    if (!QFileInfo::exists(xmlPath))
        return ::testing::AssertionFailure() << "file is missing: " << xmlPath.toStdString();
    return runXmllint({QStringLiteral("--noout"), xmlPath});
}

} // namespace zuvera::test
