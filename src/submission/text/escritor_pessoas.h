#pragma once

#include "submission/text/gerador_base.h"

#include <QStringList>
#include <vector>

// The people file "PES_" + year + bimester: the suppliers of the suite and
// the entities' treasurers, with their CPF or CNPJ checked.
namespace zuvera::texto {

void GeraPessoas(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);

// The person record of the file (header and trailer come from the frame).
std::vector<TipoRegistro> tiposPessoas();

// The writer's statement for the run's current filter (schema tests).
QStringList instrucoesPessoas(TDmGerarArquivosBase& g);

} // namespace zuvera::texto
