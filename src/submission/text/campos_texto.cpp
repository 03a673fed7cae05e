/*
 * Fits values into fixed-width fields and holds small helpers for line numbers, paths and file
 * sizes. Text passes through semControle and then apara before it is measured or cut, so
 * TamanhoTexto counts the same characters that FormataTexto and AlinhaDireita fit. Amounts skip
 * semControle and only lose outer blanks and separators.
 */
#include "submission/text/campos_texto.h"

#include <cmath>
#include <QFileInfo>

namespace zuvera::texto {

namespace {

// Blanks for control characters, so that a value never breaks its record
// across lines.
QString semControle(QString texto) {
    for (QChar& c : texto) {
        // This must come before apara, which stops at characters above the blank: a trailing
        // U+007F would stay, but once a blank it is trimmed.
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return texto;
}

// Trims what the platform's trim removes: every character up to the blank.
QString apara(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

} // namespace

QString FormataTexto(const QString& texto, int largura) {
    QString limpo = apara(semControle(texto));
    // Replaced after trimming and one for one, so the length stays the one TamanhoTexto gives. An
    // apostrophe at the start leaves its blank: "'ABC" begins with one.
    limpo.replace(u'\'', u' ');
    if (limpo.size() >= largura)
        return limpo.left(largura);
    return limpo.leftJustified(largura, u' ');
}

QString AlinhaDireita(const QString& texto, int largura) {
    const QString limpo = apara(semControle(texto));
    if (limpo.size() >= largura)
        return limpo.left(largura);
    return limpo.rightJustified(largura, u' ');
}

qsizetype TamanhoTexto(const QString& texto) {
    return apara(semControle(texto)).size();
}

QString FormataValor(const QString& texto, int largura) {
    QString digitos = apara(texto);
    // The decimal point is only implied afterwards, so the text must already have two decimals:
    // "12,5" and "1,25" both become "125".
    digitos.remove(u'.');
    digitos.remove(u',');
    // "-1.234,56" in width 14 is now "-123456", 7 characters, so n is 7: the sign, 7 zeros and
    // "123456" make 14.
    const qsizetype n = largura - digitos.size();
    if (n > 0 && digitos.startsWith(u'-'))
        return u'-' + QString(n, u'0') + digitos.mid(1);
    if (n > 0)
        return QString(n, u'0') + digitos;
    if (n == 0)
        return digitos;
    return digitos.right(largura);
}

QString CompletaZeros(int quantidade, const QString& texto) {
    if (quantidade <= 0)
        return texto;
    return QString(quantidade, u'0') + texto;
}

// An empty or blank text has no invalid character and gives false; an accented letter or an inner
// blank gives true.
bool TemCaracterInvalido(const QString& texto) {
    for (const QChar c : apara(texto)) {
        const char16_t u = c.unicode();
        const bool valido = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!valido)
            return true;
    }
    return false;
}

QString NumeroLinha(std::int64_t sequencia) {
    return QString::number(sequencia).rightJustified(10, u'0');
}

QString JuntaCaminho(const QString& pasta, const QString& nome) {
    // An empty folder gives the bare name, since a separator before it would point to the root.
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta + nome;
    return pasta + u'/' + nome;
}

// 1536 bytes are 1.5 and give 2; 512 bytes are 0.5 and give 0, so a small existing file can show
// less than a missing one.
qint64 TamanhoKb(const QString& caminho) {
    const QFileInfo info(caminho);
    if (!info.exists())
        return 1;
    // rint rounds an exact half to the even neighbour.
    return static_cast<qint64>(std::rint(static_cast<double>(info.size()) / 1024.0));
}

} // namespace zuvera::texto
