/*
 * Walks a dataset from its first row to its end and copies the chosen fields into a table, in the
 * order of campos. The walk moves the dataset's own cursor and leaves it at the end.
 */
#include "resolucao/linhas_demonstrativo.h"

namespace zuvera::resolucao {

namespace {

QVariant valorDoCampo(dataset::DataSet& ds, const QString& campo, LeituraCampos leitura) {
    const dataset::Field* f = leitura.ausenteNulo ? ds.findField(campo) : &ds.fieldByName(campo);
    QVariant valor = f && !f->isNull() ? f->value() : QVariant();
    if (leitura.semBrancosFinais && valor.typeId() == QMetaType::QString) {
        QString texto = valor.toString();
        // Strips only spaces, and only at the end, so a text made up of blanks becomes empty
        // rather than null.
        while (texto.endsWith(QLatin1Char(' ')))
            texto.chop(1);
        valor = texto;
    }
    return valor;
}

} // namespace

report::TableRowSource CopiaLinhas(dataset::DataSet& ds, const QStringList& campos, LeituraCampos leitura,
                                   const AceitaLinha& aceita) {
    report::TableRowSource linhas(campos);
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantList linha;
        for (const QString& campo : campos)
            linha.append(valorDoCampo(ds, campo, leitura));
        // The filter runs once the row is complete and gets it by reference, so its changes are
        // what is stored.
        if (!aceita || aceita(linha))
            linhas.append(linha);
    }
    return linhas;
}

} // namespace zuvera::resolucao
