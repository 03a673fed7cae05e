#pragma once

#include <QDate>
#include <QString>

// The value formats of the annex 14 documents, shared by both layouts.
namespace zuvera::xml::anexo14 {

// "YYYY-MM-DD"; an invalid date gives an empty text.
QString FormataData(const QDate& data);
// Two decimals, "." as separator, "-" before a negative amount: -1234.5
// gives "-1234.50".
QString FormataValorXml(double valor);
// Trimmed, apostrophes to blanks, cut or filled with blanks to `n`.
QString FormataTextoXml(const QString& texto, int n);
// Trimmed, cut to its first `n` characters or filled with blanks on the left.
QString FormataTextoDireitaXml(const QString& texto, int n);
// "." and "," removed; the last `n` characters of a longer text, else zeros
// on the left to `n`.
QString FormataNumeroXml(const QString& texto, int n);
// The whole number zero-filled to `n` digits ("0000"); a text that is not a
// whole number gives an empty text.
QString FormataCodigo(const QString& texto, int n);

// The commitment number of a log entry: a whole number without leading
// zeros, or the text as it stands (trimmed) when it is not one.
QString NumeroEntrada(const QString& texto);

} // namespace zuvera::xml::anexo14
