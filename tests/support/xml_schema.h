#pragma once

#include <gtest/gtest.h>
#include <QString>

namespace zuvera::test {

// Validates an XML file against an XSD with `xmllint --noout --schema`
// (libxml2-utils); the failure carries xmllint's own messages.
::testing::AssertionResult validatesAgainstSchema(const QString& xmlPath, const QString& xsdPath);

// Whether `xmllint --noout` reads the file as well-formed XML.
::testing::AssertionResult isWellFormedXml(const QString& xmlPath);

} // namespace zuvera::test
