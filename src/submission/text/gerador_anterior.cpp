/*
 * Gives the older generator its profile, without the fleet workbook, and adds one to the inherited
 * file count when CkAnx37 is set.
 */
#include "submission/text/gerador_anterior.h"

namespace zuvera::texto {

TDmGerarArquivos::TDmGerarArquivos(QObject* owner)
    : TDmGerarArquivosBase(owner, {QStringLiteral("quorva"), false}) {}

TDmGerarArquivos::~TDmGerarArquivos() = default;

QString TDmGerarArquivos::ZerosEsquerda(int n, const QString& s) {
    return CompletaZeros(n, s);
}

int TDmGerarArquivos::TotalArquivos() const {
    return TDmGerarArquivosBase::TotalArquivos() + (CkAnx37 ? 1 : 0);
}

} // namespace zuvera::texto
