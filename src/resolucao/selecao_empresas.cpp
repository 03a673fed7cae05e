/*
 * Reads the entities and carries a choice of them between a list of numbers, the bracketed text
 * that is remembered and the comma-joined text. Both ListaDaSelecao and EmpresaMarcada read a
 * remembered text through EmpresasDaSelecao, so they take the same numbers from it.
 */
#include "resolucao/selecao_empresas.h"

#include "platform/dataset/query.h"

#include <QRegularExpression>
#include <QStringList>

namespace zuvera::resolucao {

QList<Empresa> LeEmpresas(dataset::Connection& conexao) {
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("select e.empresa, e.nome, e.tipo from tabempresa e order by e.empresa"));
    q.open();
    QList<Empresa> empresas;
    for (q.first(); !q.eof(); q.next()) {
        empresas.append({q.fieldByName(u"EMPRESA").asInteger(), q.fieldByName(u"NOME").asString(),
                         q.fieldByName(u"TIPO").asInteger()});
    }
    q.close();
    return empresas;
}

QString SelecaoEntreColchetes(const QList<int>& empresas) {
    QString selecao = QStringLiteral("[");
    for (qsizetype i = 0; i < empresas.size(); ++i) {
        if (i > 0)
            selecao += QStringLiteral("][");
        selecao += QString::number(empresas[i]);
    }
    return selecao + QLatin1Char(']');
}

bool SelecaoLembrada(const QString& selecao) {
    const QString s = selecao.trimmed();
    return !s.isEmpty() && s != QLatin1String("[]");
}

QList<int> EmpresasDaSelecao(const QString& selecao) {
    // Built once, on the first call. Anything but digits between brackets is skipped: "[1][x][3]"
    // gives 1 and 3. A number too large for an int becomes 0, as toInt gives on failure.
    static const QRegularExpression numero(QStringLiteral("\\[(\\d+)\\]"));
    QList<int> empresas;
    for (const QRegularExpressionMatch& m : numero.globalMatch(selecao))
        empresas.append(m.captured(1).toInt());
    return empresas;
}

QString ListaDaSelecao(const QString& selecao) {
    return ListaIds(EmpresasDaSelecao(selecao));
}

QString ListaIds(const QList<int>& empresas) {
    QStringList textos;
    for (int e : empresas)
        textos.append(QString::number(e));
    return textos.join(QLatin1Char(','));
}

bool EmpresaMarcada(const Empresa& empresa, const QString& selecao) {
    // A remembered text decides alone: with "[2]" entity 2 starts checked even if its tipo is 3.
    // "[]" does not count as remembered, so the types decide then.
    if (SelecaoLembrada(selecao))
        return EmpresasDaSelecao(selecao).contains(empresa.empresa);
    return empresa.tipo != 2 && empresa.tipo != 3;
}

} // namespace zuvera::resolucao
