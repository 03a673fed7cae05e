/*
 * Provides shared helpers for texts, numbers, dates and messages, and builds record fields from
 * them. FormataCampo picks a branch by kind and combines character removal, padding and cutting
 * with the br functions, whose ErroConversao for unreadable numbers and dates passes through to
 * the caller. The text helpers return a new text and leave the caller's unchanged. The message
 * functions fill a ui::DialogMessage and hand it to the dialog service. No call leaves state
 * behind for the next.
 */
#include "data/funcoes.h"

#include "data/formato_br.h"
#include "zuvera_version.h"

#include <charconv>
#include <cmath>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>
#include <string>

namespace zuvera {

namespace {

const char16_t* const kMesExtenso[] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                       u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                       u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
const char16_t* const kMesAbreviado[] = {u"JAN/", u"FEV/", u"MAR/", u"ABR/", u"MAI/", u"JUN/",
                                         u"JUL/", u"AGO/", u"SET/", u"OUT/", u"NOV/", u"DEZ/"};

int monthIndex(int mes) {
    // Guards the twelve-entry tables: the index returned is 0 to 11, or the call raises.
    if (mes < 1 || mes > 12)
        throw std::out_of_range("month " + std::to_string(mes));
    return mes - 1;
}

// Trim as the file formats know it: control characters and blanks at both ends.
QString trimmed(const QString& texto) {
    // Cuts characters with codes up to 32. QString::trimmed follows another rule: it leaves
    // controls such as code 1 and cuts the no-break space, which stays here.
    qsizetype begin = 0;
    qsizetype end = texto.size();
    while (begin < end && texto[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && texto[end - 1].unicode() <= u' ')
        --end;
    return texto.mid(begin, end - begin);
}

// Accented letters stay as they are, so a caller that wants full capitals removes accents first,
// as LimpaTexto does.
QString asciiUpper(QString texto) {
    for (QChar& c : texto) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return texto;
}

QString removeChars(QString texto, QStringView chars) {
    texto.removeIf([chars](QChar c) { return chars.contains(c); });
    return texto;
}

// Accented Latin-1 letters of kind "C" by code; 197 (Å), 221 (Ý) and the
// others are kept.
QChar plainLatin1Letter(QChar c) {
    // One character gives one character, so a fixed-width field keeps its columns. RemoveAcentos
    // cannot stand in for it, since it drops '´'.
    const char16_t u = c.unicode();
    if (u >= 192 && u <= 196)
        return u'A';
    if (u == 199)
        return u'C';
    if (u >= 200 && u <= 203)
        return u'E';
    if (u >= 204 && u <= 207)
        return u'I';
    if (u == 209)
        return u'N';
    if (u >= 210 && u <= 214)
        return u'O';
    if (u >= 217 && u <= 220)
        return u'U';
    if (u >= 224 && u <= 228)
        return u'a';
    if (u == 231)
        return u'c';
    if (u >= 232 && u <= 235)
        return u'e';
    if (u >= 236 && u <= 239)
        return u'i';
    if (u == 241)
        return u'n';
    if (u >= 242 && u <= 246)
        return u'o';
    if (u >= 249 && u <= 252)
        return u'u';
    return c;
}

double moneyValue(const QString& valor) {
    // A blank amount counts as zero instead of raising.
    return trimmed(valor).isEmpty() ? 0.0 : br::parseNumber(valor);
}

QString formataData(const QString& valor, const QString& formato, const QString& seVazio) {
    // Only a blank value takes seVazio; an unreadable one raises in parseDate.
    if (trimmed(valor).isEmpty())
        return seVazio;
    return br::parseDate(valor).toString(formato);
}

QString formataV5(const QString& valor) {
    // Each comma becomes a point, so "1.234,5" ends up with two points and the pattern refuses it.
    const QString texto = VirgulaParaPonto(valor);
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d*(\\.\\d*)?\\s*$"));
    if (!number.match(texto).hasMatch())
        throw ErroConversao(QStringLiteral("'%1' não é um número válido").arg(valor));
    // The fraction is cut after five digits, not rounded: "12,3456789" gives "0000000012.34567".
    const qsizetype point = texto.indexOf(u'.');
    if (point >= 0 && point < texto.size() - 1)
        return CompletaEsquerdaZeros(texto.left(point), 10) + u'.' + texto.mid(point + 1, 5);
    return CompletaEsquerdaZeros(texto, 10) + QStringLiteral(".00000");
}

} // namespace

QString MesExtenso(int mes) {
    return QString::fromUtf16(kMesExtenso[monthIndex(mes)]);
}

QString MesAbreviado(int mes) {
    return QString::fromUtf16(kMesAbreviado[monthIndex(mes)]);
}

QString CompletaDireita(const QString& texto, int largura) {
    // A caller that needs an exact width cuts the result afterwards with left(), as FormataCampo
    // does.
    return texto.size() >= largura ? texto : texto + QString(largura - texto.size(), u' ');
}

QString CompletaEsquerdaZeros(const QString& texto, int largura) {
    return texto.size() >= largura ? texto : QString(largura - texto.size(), u'0') + texto;
}

QString Replica(int quantidade, QChar caractere) {
    // StrZero relies on the empty text for a negative count, which it asks for when the number is
    // longer than the width.
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString DireitaStr(const QString& texto, int quantidade) {
    // QString::right returns the whole text for a negative count, so such counts are answered
    // here.
    return quantidade <= 0 ? QString() : texto.right(quantidade);
}

QString StrZero(std::int64_t numero, int largura) {
    const QString texto = QString::number(numero);
    return DireitaStr(Replica(largura - int(texto.size()), u'0') + texto, largura);
}

QString CortaTexto(const QString& texto, int tamanho) {
    // Trimming comes before the apostrophes, so blanks made from them at the ends stay. The
    // markers go after the cut, so the result can be shorter than tamanho: "ab#$D#$Acd" with 9
    // gives "abc".
    QString result = trimmed(texto);
    result.replace(u'\'', u' ');
    result = result.left(std::max(tamanho, 0));
    return result.remove(QStringLiteral("#$D#$A"));
}

QString SoNumeros(const QString& texto) {
    QString result = texto;
    // Signs and separators go too: "-1.234,56" gives "123456".
    result.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    return result;
}

QString TiraEnter(const QString& texto) {
    return removeChars(texto, u"\r\n");
}

QString TiraPontos(const QString& texto) {
    return removeChars(texto, u".");
}

QString TiraPontuacao(const QString& texto) {
    // Punctuation goes first so that blanks behind it reach the ends and are trimmed: "- ab" gives
    // "AB".
    return trimmed(asciiUpper(removeChars(texto, u".,-")));
}

QString VirgulaParaPonto(const QString& texto) {
    return QString(texto).replace(u',', u'.');
}

QString PontoParaVirgula(const QString& texto) {
    return QString(texto).replace(u'.', u',');
}

QString RemoveAcentos(const QString& texto) {
    struct Group {
        QStringView from;
        QStringView to; // empty: the character is removed
    };
    // Each character takes the first group that holds it. '&' is written as a letter, "A&B" giving
    // "ASB".
    static const Group groups[] = {
        {u"áâãàäå", u"a"}, {u"ÁÂÃÀÄÅ", u"A"}, {u"éêèë", u"e"},  {u"ÉÊÈË", u"E"}, {u"íîìï", u"i"},
        {u"ÍÎÌÏ", u"I"},   {u"óôõòö", u"o"},  {u"ÓÔÕÒÖ", u"O"}, {u"úûùü", u"u"}, {u"ÚÛÙÜ", u"U"},
        {u"ç", u"c"},      {u"Ç", u"C"},      {u"ñ", u"n"},     {u"Ñ", u"N"},    {u"ýÿ", u"y"},
        {u"Ý", u"Y"},      {u"ªº°", u" "},    {u"&", u"S"},     {u"´", u""},
    };
    QString result;
    result.reserve(texto.size());
    for (const QChar c : texto) {
        // No group holds an ASCII character but '&': most text goes straight through.
        if (c.unicode() < 0x80 && c != u'&') {
            result += c;
            continue;
        }
        const Group* found = nullptr;
        for (const Group& group : groups) {
            if (group.from.contains(c)) {
                found = &group;
                break;
            }
        }
        // A character in no group, such as 'ø', is kept.
        if (!found)
            result += c;
        else
            result += found->to;
    }
    return result;
}

QString LimpaTexto(const QString& texto) {
    QString result = texto;
    // These leave a blank behind, while the hyphen below leaves nothing: "A/B-C" gives "A BC".
    for (const QChar c : {u'\n', u'\r', u'\'', u'"', u'\\', u'/'})
        result.replace(c, u' ');
    result.remove(u'-');
    result.replace(u'%', QStringLiteral(" PORCENTO "));
    result.replace(u'²', QStringLiteral(" QUADRADO "));
    // Accents go before the capitals because asciiUpper knows only a to z: "ção" gives "CAO".
    // Trimming is last, for blanks the replacements left at the ends: "50%" gives "50 PORCENTO".
    return trimmed(asciiUpper(RemoveAcentos(result)));
}

QString MontaFiltroLike(const QString& campo, const QString& texto) {
    // An empty text still yields one piece, so the filter becomes "(F like '%')", which holds for
    // any text that is not null.
    const QStringList pieces = texto.split(u';');
    QString result;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // A blank after the last ";" stays: only the earlier pieces are trimmed.
        QString piece = i + 1 < pieces.size() ? trimmed(pieces[i]) : pieces[i];
        piece = piece.toUpper().replace(u'\'', QStringLiteral("''")) + u'%';
        if (i > 0)
            result += QStringLiteral(" OR ");
        // One arg call fills both places, so a "%1" inside the field or the piece is left alone;
        // chained calls could fill it in.
        result += QStringLiteral(" (%1 like '%2')").arg(campo, piece);
    }
    return trimmed(result);
}

double Arredonda(double valor, int decimais) {
    // fixedText would give letters for these values, which cannot be read back as its decimal
    // texts are.
    if (!std::isfinite(valor))
        return valor;
    // The result is the double nearest to the rounded text. 0.125 is an exact half and gives 0.13
    // with 2 decimals; 2.675 is stored slightly lower and gives 2.67.
    const std::string texto = br::fixedText(valor, decimais).toStdString();
    double result = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), result);
    return result;
}

int UltimoDiaMes(int mes, int ano) {
    // The first day carries the check: it is invalid for a month outside 1 to 12 and for year 0,
    // which QDate does not have. February 2024 gives 29.
    const QDate first(ano, mes, 1);
    if (!first.isValid())
        throw std::out_of_range("month " + std::to_string(mes) + " of " + std::to_string(ano));
    return first.daysInMonth();
}

bool AnoBissexto(int ano) {
    // 2000 is a leap year, 1900 is not.
    return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
}

bool EhSim(const QString& texto) {
    // An exact comparison: "s" and "S " are both false.
    return texto == u'S';
}

QString BoolToSN(bool valor) {
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

QString VersaoExe(const QString& prefixo) {
    const QString versao = QStringLiteral(ZUVERA_VERSION);
    if (trimmed(prefixo).isEmpty())
        return versao;
    return prefixo + QStringLiteral(" (") + versao + u')';
}

int ContaLinhasArquivo(const QString& nomeArquivo) {
    QFile file(nomeArquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo: ") + nomeArquivo);
    const QByteArray bytes = file.readAll();
    // readAll cannot report a failure itself; without this check a broken read would pass for a
    // shorter file.
    if (file.error() != QFileDevice::NoError)
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo: ") + nomeArquivo);
    // A last line without a line break counts; a final line break adds none.
    qsizetype lines = bytes.count('\n');
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        ++lines;
    // The first line is left out: "a\nb\nc" has 2 breaks and 3 lines, and gives 2. An empty file
    // gives 0, not -1.
    return int(std::max<qsizetype>(lines - 1, 0));
}

QString TituloDialogo(ui::DialogType tipo) {
    switch (tipo) {
    case ui::DialogType::Warning:
        return QStringLiteral("Aviso");
    case ui::DialogType::Error:
        return QStringLiteral("Erro");
    case ui::DialogType::Information:
        return QStringLiteral("Informação");
    case ui::DialogType::Confirmation:
        return QStringLiteral("Confirmação");
    case ui::DialogType::Custom:
        break;
    }
    // Custom has no caption of its own and takes the application's name.
    return QCoreApplication::applicationName();
}

void MostraMensagem(const QString& texto, ui::DialogType tipo, ui::DialogButtons botoes) {
    ui::DialogMessage message;
    message.type = tipo;
    message.caption = TituloDialogo(tipo);
    message.text = texto;
    message.buttons = botoes;
    ui::dialogService().show(message);
}

void MostraAviso(const QString& texto, int tipo) {
    ui::DialogMessage message;
    // The type stays Warning for every kind; tipo changes only the caption.
    message.type = ui::DialogType::Warning;
    switch (tipo) {
    case 0:
        message.caption = QStringLiteral("Atenção");
        break;
    case 1:
        message.caption = QStringLiteral("Erro");
        break;
    case 2:
        message.caption = QStringLiteral("Informação");
        break;
    default:
        break;
    }
    message.text = texto;
    message.buttons = ui::DialogButton::OK;
    ui::dialogService().show(message);
}

ui::ModalResult Pergunta(const QString& texto, ui::DialogType tipo, ui::DialogButtons botoes,
                         ui::DialogButton padrao) {
    ui::DialogMessage message;
    message.type = tipo;
    message.caption = TituloDialogo(tipo);
    message.text = texto;
    message.buttons = botoes;
    message.defaultButton = padrao;
    return ui::dialogService().ask(message);
}

QString FormataCampo(const QString& tipo, int tamanho, const QString& valor) {
    if (tipo == u"I" || tipo == u"N" || tipo == u"P") {
        // Separators go first, then the right end is cut, then zeros are added: "12.345-X" with
        // width 8 gives "00012345", "123456" with 4 gives "1234".
        QString result =
            CompletaEsquerdaZeros(removeChars(valor, u" ./xX-").left(std::max(tamanho, 0)), tamanho);
        // Applies to one-character fields, since a wider zero is padded: "000" stays.
        if (tipo == u"P" && result == u"0")
            result = QStringLiteral("1");
        return result;
    }
    // A blank date is written as the fixed day 31 December 2017, here and in "D".
    if (tipo == u"D-")
        return formataData(valor, QStringLiteral("yyyy-MM-dd"), QStringLiteral("2017-12-31"));
    if (tipo == u"D")
        return formataData(valor, QStringLiteral("yyyyMMdd"), QStringLiteral("20171231"));
    if (tipo == u"C") {
        // Each replacement is one for one. Padding and then cutting makes the field exactly
        // tamanho characters, whether the value is short or long.
        QString result = valor;
        for (QChar& c : result) {
            if (c == u'\n' || c == u'\r' || c == u'&')
                c = u' ';
            else if (c == u'\\')
                c = u'/';
            else
                c = plainLatin1Letter(c);
        }
        return CompletaDireita(result, tamanho).left(std::max(tamanho, 0));
    }
    if (tipo == u"NDIR") {
        // Zeros are added on the right and nothing is cut: "1,5" with 4 gives "1500". Blanks at
        // the ends do not count towards tamanho.
        QString result = removeChars(valor, u".,");
        while (trimmed(result).size() < tamanho)
            result += u'0';
        return result;
    }
    if (tipo == u"S")
        return CompletaDireita(valor, tamanho).left(std::max(tamanho, 0));
    if (tipo == u"V" || tipo == u"V_P") {
        // "-5,00" becomes "0.00" with "V" but "5.00" with "V_P", which drops the sign before
        // reading.
        const double value = moneyValue(tipo == u"V" ? valor : removeChars(valor, u"-"));
        // "#,0.00" without its thousands points and with a decimal point; a
        // negative value is written as zero, as the document readers expect.
        return CompletaEsquerdaZeros(br::fixedText(value < 0 ? 0.0 : value, 2), tamanho);
    }
    // The sign is kept here: "-5,00" with width 5 gives "-5.00".
    if (tipo == u"V_N")
        return CompletaEsquerdaZeros(br::fixedText(moneyValue(valor), 2), tamanho);
    // tamanho has no effect on this kind; formataV5 pads the integer part to ten places itself.
    if (tipo == u"V5")
        return formataV5(valor);
    return valor;
}

} // namespace zuvera
