/*
 * Turns database fields into the fixed text forms of the annual accounts' tables and reads the
 * client's exercise, by which quadro12 chooses its plan tables.
 */
#include "submission/xml/contas_anuais/quadros.h"

#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"

namespace zuvera::xml::quadros {

QString Complemento(const dataset::Field& campo) {
    bool numero = false;
    const int valor = campo.asString().trimmed().toInt(&numero);
    // Four is a minimum width: "12" becomes "0012", while "12345" keeps its five digits.
    if (numero && valor >= 0)
        return QStringLiteral("%1").arg(valor, 4, 10, QLatin1Char('0'));
    // Not a number: kept as stored, in four places at least.
    return CompletaEsquerdaZeros(campo.asString().trimmed(), 4);
}

QString Data(const dataset::Field& campo) {
    if (campo.isNull())
        return QStringLiteral("2017-12-31");
    return campo.asDate().toString(QStringLiteral("yyyy-MM-dd"));
}

int ExercicioCliente(TDM& dm) {
    // Closing first makes the query run again; text that is not a number gives 0.
    dm.qrCliente.close();
    dm.qrCliente.open();
    return dm.qrCliente.fieldByName(u"MEXER").asString().trimmed().toInt();
}

} // namespace zuvera::xml::quadros
