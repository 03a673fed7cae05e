#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>

namespace zuvera::test {

// Path of a file kept beside the tests, relative to tests/ (for example
// "data/expected/cabecalho.txt").
QString testFile(const QString& relativePath);

QByteArray readBytes(const QString& path);

// Compares a written file with its expected file byte for byte. A missing
// expected file is a failure, never a file to be created from the output.
// On a difference, the first differing line of both is reported.
::testing::AssertionResult sameFileContents(const QString& actualPath, const QString& expectedPath);

} // namespace zuvera::test
