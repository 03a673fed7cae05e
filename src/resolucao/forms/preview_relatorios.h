#pragma once

#include <QString>

namespace zuvera::report {
class ReportService;
}

// Where the statements' reports are shown: the modal preview, from which
// the user prints or exports, and the author the exports carry.
namespace zuvera::resolucao {

report::ReportService& PreviewRelatorios();
QString AutorRelatorios();

} // namespace zuvera::resolucao
