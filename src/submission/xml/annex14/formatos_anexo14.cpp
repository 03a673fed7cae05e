#include "submission/xml/annex14/formatos_anexo14.h"

#include "data/formato_br.h"
#include "submission/text/campos_texto.h"

namespace zuvera::xml::anexo14 {

QString FormataData(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString FormataValorXml(double valor) {
    return br::fixedText(valor, 2);
}

QString FormataTextoXml(const QString& texto, int n) {
    return texto::FormataTexto(texto, n);
}

QString FormataTextoDireitaXml(const QString& texto, int n) {
    return texto::AlinhaDireita(texto, n);
}

QString FormataNumeroXml(const QString& texto, int n) {
    return texto::FormataValor(texto, n);
}

QString FormataCodigo(const QString& texto, int n) {
    bool ok = false;
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return QStringLiteral("%1").arg(valor, n, 10, QLatin1Char('0'));
}

QString NumeroEntrada(const QString& texto) {
    const QString limpo = texto.trimmed();
    bool ok = false;
    const qlonglong valor = limpo.toLongLong(&ok);
    return ok ? QString::number(valor) : limpo;
}

} // namespace zuvera::xml::anexo14
