#include "resolucao/periodo_demonstrativo.h"

#include "data/erros.h"
#include "platform/dataset/query.h"
#include "resolucao/demonstrativos.h"

namespace zuvera::resolucao {

QDate DataDoPeriodo(const QString& texto) {
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!data.isValid())
        throw Erro(QStringLiteral("Especifique o Período!"));
    return data;
}

QString FiltroEmpresas(const QString& empresas) {
    const QString lista = ListaEmpresasValida(empresas);
    if (lista.isEmpty())
        throw Erro(QStringLiteral("Selecione a(s) Entidade(s) para geração do demostrativo!"));
    return QStringLiteral("( (EMPRESA=") +
           QString(lista).replace(QLatin1Char(','), QStringLiteral(") OR (EMPRESA=")) + QStringLiteral(") )");
}

QString NomeDoCliente(dataset::Connection& conexao) {
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("select CLNT1 from CADCLI"));
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(u"CLNT1").asString();
}

report::TableRowSource CopiaLinhas(dataset::DataSet& ds, const QStringList& campos) {
    report::TableRowSource linhas(campos);
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantList linha;
        for (const QString& campo : campos) {
            const dataset::Field& f = ds.fieldByName(campo);
            linha.append(f.isNull() ? QVariant() : f.value());
        }
        linhas.append(linha);
    }
    return linhas;
}

} // namespace zuvera::resolucao
