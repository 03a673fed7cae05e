/*
 * Locates files kept with the tests, reads them whole and compares a produced file with its
 * expected one, turning the first difference into a readable gtest failure.
 */
#include "expected_file.h"

#include <QFile>
#include <QFileInfo>

namespace zuvera::test {

// ZUVERA_TESTS_DIR has to be defined as a string literal, since it is joined to the slash at
// compile time.
QString testFile(const QString& relativePath) {
    return QStringLiteral(ZUVERA_TESTS_DIR "/") + relativePath;
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads like an empty one, so sameFileContents checks existence
    // before comparing.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

::testing::AssertionResult sameFileContents(const QString& actualPath, const QString& expectedPath) {
    if (!QFileInfo::exists(expectedPath))
        return ::testing::AssertionFailure() << "expected file is missing: " << expectedPath.toStdString();
    if (!QFileInfo::exists(actualPath))
        return ::testing::AssertionFailure() << "file was not written: " << actualPath.toStdString();
    const QByteArray actual = readBytes(actualPath);
    const QByteArray expected = readBytes(expectedPath);
    if (actual == expected)
        return ::testing::AssertionSuccess();

    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray al = i < a.size() ? a[i] : QByteArray("<end of file>");
        const QByteArray el = i < e.size() ? e[i] : QByteArray("<end of file>");
        if (al != el) {
            // The hex makes invisible bytes show, such as the 0d of a carriage return.
            return ::testing::AssertionFailure()
                   << actualPath.toStdString() << " differs from " << expectedPath.toStdString()
                   << " at line " << (i + 1) << "\n  expected: " << el.toHex(' ').toStdString()
                   << "\n            \"" << el.toStdString()
                   << "\"\n  actual:   " << al.toHex(' ').toStdString() << "\n            \""
                   << al.toStdString() << "\"";
        }
    }
    return ::testing::AssertionFailure() << "files differ";
}

} // namespace zuvera::test
