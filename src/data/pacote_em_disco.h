#pragma once

#include <QByteArray>
#include <QString>

namespace zuvera {

// A data packet found on disk is taken into a store only when the one
// packet reader reads it. One that does not is renamed "_INVALIDO_<name>"
// (earlier such copies are kept) and an ErroArquivo names the file, the
// packet and where the file was kept; what the store holds is untouched.
void conferePacoteEmDisco(const QString& arquivo, const QByteArray& conteudo);

} // namespace zuvera
