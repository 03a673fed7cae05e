#pragma once

#include <QString>

namespace zuvera::test {

// The text of a PDF as `pdftotext -layout` lays it out (pages separated by
// form feeds); empty when the tool fails.
QString pdfText(const QString& pdf);

} // namespace zuvera::test
