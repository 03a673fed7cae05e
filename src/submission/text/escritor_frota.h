#pragma once

#include <QString>

namespace zuvera::texto {

class TDmGerarArquivosBase;
class ListaArquivos;

// The year's spending on fuel, parts and services per vehicle of the fleet,
// one row per vehicle ordered by plate. porEntidade keeps only the cost
// centres of the entity bound as :EMPRESA.
QString instrucaoFrota(bool porEntidade);

// "VEICULOS_" + year + ".XLSX" in the output folder, replaced only once the
// new one is saved. Reports the outcome in a message box; a failed workbook
// marks the run as ended with errors and lets the later files be written.
void GeraFrotaVeiculos(TDmGerarArquivosBase& g, ListaArquivos& lstArqs);

} // namespace zuvera::texto
