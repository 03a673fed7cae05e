/*
 * Supplies the default excluded form names, spelled exactly as the case-sensitive check in
 * RegistraExibicaoForm compares them.
 */
#include "telemetry/telemetry_config.h"

namespace zuvera::telemetry {

QStringList ListaExclusaoPadrao() {
    return {QStringLiteral("TfrmAguardeVista"), QStringLiteral("TFrmFundo"),  QStringLiteral("TFrmFundo2"),
            QStringLiteral("TFrmFundo3"),       QStringLiteral("TFrmFundo4"), QStringLiteral("TFrmFundo5")};
}

} // namespace zuvera::telemetry
