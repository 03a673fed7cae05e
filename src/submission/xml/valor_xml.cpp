/*
 * Formats an amount with two decimals, refusing values that have no decimal form.
 */
#include "submission/xml/valor_xml.h"

#include "data/erros.h"
#include "data/formato_br.h"
#include "data/funcoes.h"

#include <cmath>

namespace zuvera::xml {

QString FormataDuasCasas(double valor, const QString& campo) {
    // Checked before rounding, so NaN or infinity never reaches the formatter; an empty campo
    // selects the message without an element name.
    if (!std::isfinite(valor)) {
        const QString motivo =
            std::isnan(valor) ? QStringLiteral("não é um número") : QStringLiteral("é infinito");
        throw Erro(campo.isEmpty() ? QStringLiteral("Um valor do documento %1.").arg(motivo)
                                   : QStringLiteral("O valor de %1 %2.").arg(campo, motivo));
    }
    return br::fixedText(Arredonda(valor, 2), 2);
}

} // namespace zuvera::xml
