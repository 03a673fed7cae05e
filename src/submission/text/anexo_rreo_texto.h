#pragma once

#include "fiscal/annex_factory.h"
#include "submission/text/gerador_base.h"

#include <functional>
#include <optional>
#include <QString>

namespace zuvera::dataset {
class Query;
}

// The course every RREO annex file shares: header, the stored annex rows
// of the period (computed first when there are none), one record per row,
// trailer. Each file's unit gives its statement and its records.
namespace zuvera::texto {

// The bimester as the annex tables store it ("3") and with its zero ("03"):
// a table whose column holds two characters is read under both spellings.
// Statements name them :BIMESTRE and :BIMESTRE_ZERO.
QString BimestreSemZero(const TDmGerarArquivosBase& g);
QString CondicaoBimestre(const QString& coluna = QStringLiteral("BIMESTRE"));
void VinculaBimestre(dataset::Query& q, const TDmGerarArquivosBase& g);

// The bimester's computation as the bimonthly annexes take it: national
// layout, the bimester's first and last day, the bimester without zeros as
// period and reference, old rows replaced, divisor 1, no note, no erratum.
fiscal::ParametrosPeriodo PeriodoAnexoBimestral(const TDmGerarArquivosBase& g);

// An annex file: its frame prefix, the table named in log entries, and
// either the computation asked for when the period has no rows or, for an
// annex typed in elsewhere, the notice shown instead.
struct AnexoRreoTexto {
    QString prefixo;
    QString tabela;
    std::optional<fiscal::PedidoAnexo> calculo;
    QString avisoSemLinhas;
};

// Writes the file: `consulta` holds its statement and parameters; `linhas`
// walks its rows and writes their records through g.GravaRegistro.
// An annex still without rows logs code 2 and gives header and trailer.
void EscreveAnexoRreo(TDmGerarArquivosBase& g, ListaArquivos& lstArqs, const AnexoRreoTexto& anexo,
                      dataset::Query& consulta, const std::function<void(dataset::Query&)>& linhas);

// Courts' amounts of a row: 0 for a null column.
double ValorColuna(dataset::Query& q, const QString& coluna);

} // namespace zuvera::texto
