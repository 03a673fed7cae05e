#include "submission/xml/valor_xml.h"

#include <cmath>

namespace zuvera::xml {

QString FormataDuasCasas(double valor) {
    // Ten-thousandths as an integer: the binary noise of the double ends here.
    const long double escalado = std::nearbyint(static_cast<long double>(valor) * 10000.0L);
    if (!std::isfinite(valor) || std::fabs(escalado) > 9.0e17L)
        return QString::number(valor, 'f', 2);
    qint64 decimos = static_cast<qint64>(escalado);
    const bool negativo = decimos < 0;
    if (negativo)
        decimos = -decimos;
    qint64 centavos = decimos / 100;
    const qint64 resto = decimos % 100;
    if (resto > 50 || (resto == 50 && centavos % 2 == 1))
        ++centavos;
    if (centavos == 0)
        return QStringLiteral("0.00");
    const QString texto = QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QChar(u'0'));
    return negativo ? u'-' + texto : texto;
}

} // namespace zuvera::xml
