#include "submission/xml/annex14/formatos_anexo14.h"

#include "data/formato_br.h"
#include "submission/text/campos_texto.h"

#include <cmath>
#include <cstdlib>

namespace zuvera::xml::anexo14 {

QString FormataData(const QDate& data) {
    if (!data.isValid())
        return {};
    // "yyyy-MM-dd", written digit by digit: the form of every date of the
    // documents, without parsing a format for each.
    const int ano = data.year();
    if (ano < 1 || ano > 9999)
        return data.toString(QStringLiteral("yyyy-MM-dd"));
    const auto digito = [](int n) { return QChar(u'0' + n % 10); };
    const int mes = data.month(), dia = data.day();
    const QChar texto[] = {digito(ano / 1000),
                           digito(ano / 100),
                           digito(ano / 10),
                           digito(ano),
                           u'-',
                           digito(mes / 10),
                           digito(mes),
                           u'-',
                           digito(dia / 10),
                           digito(dia)};
    return QString(texto, 10);
}

QString FormataValorXml(double valor) {
    // Amounts are read from two-decimal columns: a whole number of cents
    // (well within the range a double holds to the cent) is written from
    // its cents, the text the rounding below gives it; anything else is
    // rounded.
    const double centavos = std::round(valor * 100);
    if (std::fabs(centavos) < 1e14 && centavos / 100 == valor) {
        const qint64 c = std::llabs(static_cast<qint64>(centavos));
        QString texto = c != 0 && centavos < 0 ? QStringLiteral("-") : QString();
        texto += QString::number(c / 100);
        texto += u'.';
        texto += QChar(u'0' + int(c % 100 / 10));
        texto += QChar(u'0' + int(c % 10));
        return texto;
    }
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
