/*
 * Builds the generator with the "contas" payments module and the fleet workbook enabled.
 */
#include "submission/text/gerador_2024.h"

namespace zuvera::texto {

TDmGerarArquivos2024::TDmGerarArquivos2024(QObject* owner)
    : TDmGerarArquivosBase(owner, {QStringLiteral("contas"), true}) {}

TDmGerarArquivos2024::~TDmGerarArquivos2024() = default;

} // namespace zuvera::texto
