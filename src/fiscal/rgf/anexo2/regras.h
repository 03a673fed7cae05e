#pragma once

#include "fiscal/annex.h"
#include "fiscal/rgf/anexo2/monta_anexo_rgf2.h"

#include <optional>
#include <QList>
#include <QString>

// What the units of the annex 2 rules share among themselves.
namespace zuvera::fiscal::rgf {

// The exercises the annex has rules for.
bool cobreAnexo2(int ano);

// The state rules of SP: lines, the sums of a phase and a line's statement.
QList<LinhaAnexo2> linhasSP(int ano);
void somaSP(const Anexo2Run& run, AnnexRows& rows, int fazSoma);
AnnexStatement consultaSP(const Anexo2Run& run, int codigoLinha);
std::optional<ConsultaRazao> consultaRazaoSP(const Anexo2Run& run, int codigoLinha);

// The national rules' statement of a line, as data.
std::optional<ConsultaRazao> consultaNacional(const Anexo2Run& run, int codigoLinha);

} // namespace zuvera::fiscal::rgf
