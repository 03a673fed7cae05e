#pragma once

#include <cstdint>
#include <QString>

// The field routines of the court's fixed-width text files. They fit a value
// into its width exactly as the court's files have always been written; the
// record writer (registro_texto.h) builds on them and logs what does not fit.
namespace zuvera::texto {

// Text field: control characters (a line break inside a name) and
// apostrophes become blanks, blanks at both ends go, then it is padded with
// blanks on the right or cut to its first `largura` characters.
QString FormataTexto(const QString& texto, int largura);

// Right-aligned text field: control characters become blanks, blanks at both
// ends go, then blanks are put before it up to `largura` or it is cut to its
// first `largura` characters. Apostrophes stay.
QString AlinhaDireita(const QString& texto, int largura);

// How many characters of the text those two fields hold before fitting it
// to a width: a text longer than its field is cut.
qsizetype TamanhoTexto(const QString& texto);

// Numeric field from an amount already written with two decimals ("-1.234,56"
// or "1234.56"): separators go, zeros fill it on the left up to `largura`
// with a minus sign kept first ("-0000000123456"); a text longer than the
// width keeps its last `largura` characters (and loses its sign). An empty
// text gives zeros.
QString FormataValor(const QString& texto, int largura);

// `quantidade` zeros followed by the text (the text alone for 0 or less).
QString CompletaZeros(int quantidade, const QString& texto);

// The trimmed text holds a character other than a digit or an ASCII letter.
bool TemCaracterInvalido(const QString& texto);

// The line number as 10 digits; a longer number is kept whole.
QString NumeroLinha(std::int64_t sequencia);

// Folder and file name joined by exactly one separator: a folder that already
// ends in "/" or "\" keeps its own.
QString JuntaCaminho(const QString& pasta, const QString& nome);

// A file's size for the list of written files: bytes / 1024 rounded to the
// nearest whole number, an exact half to the even one; 1 when the file is
// missing.
qint64 TamanhoKb(const QString& caminho);

} // namespace zuvera::texto
