#pragma once

#include <QString>

// Files of the output folder that the XML generators write and clear.
namespace zuvera::xml {

// The file of the folder whose name equals `nome` without regard to case
// (the court's logs are named so on the file systems the suite came from),
// or the folder + `nome` when there is none.
QString ArquivoSemCaixa(const QString& pasta, const QString& nome);

// Deletes every file of the folder named `nome` without regard to case;
// a file that cannot be deleted is left.
void ApagaSemCaixa(const QString& pasta, const QString& nome);

} // namespace zuvera::xml
