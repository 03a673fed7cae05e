#pragma once

#include <QString>
#include <QStringList>

// The XML text saver of the submission generators.
namespace zuvera {

// Writes the lines of an XML document to arquivo, each followed by CR LF
// (the last one too), replacing any file of that name only once the whole
// text is written. On every line the bare prolog <?xml version="1.0"?> gets
// encoding="ISO-8859-1" and every empty default namespace ( xmlns="") is
// removed; commas are left as they are (generators write their numbers with
// "." themselves). A document declared ISO-8859-1 is written in it; any
// character outside it, and under any other declaration every character
// beyond ASCII, becomes a numeric character reference, so the bytes always
// match the declaration. tipoArquivo does not change the output. Raises
// ErroArquivo when the file cannot be written.
void SALVA_ARQUIVO(const QStringList& xml, const QString& arquivo, const QString& tipoArquivo = {});

} // namespace zuvera
