#pragma once

#include "fiscal/dm_stn.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"

#include <QString>

// Pieces that the annex reports share: the signature places, the
// explanatory note and the errata, and the amount format of the divisor.
namespace zuvera::dataset {
class DataSet;
}

namespace zuvera::fiscal {

// The rows of an open dataset, copied for a report.
report::TableRowSource linhasRelatorio(dataset::DataSet& rows);

// "#,0.00;-#,0.00" in reais, "#,0;-#,0" in thousands.
QString formatoValor(int divisor);

// Six signature places of `largura` millimetres in two rows from `y`, each a
// region "ASSINATURA<n>" with its line and the labels "lblNome<n>",
// "lblCargo<n>" and "lblCpf<n>".
QList<report::Item> itensAssinaturas(double y, double largura);

// Fills the places of the signature block in use; a place is shown only when
// its signatory signs.
void preparaAssinaturas(report::Report& rel, const TdmSTN::Assinaturas& assinaturas);

// Moves the places 4 to 6 when only one or two of them are shown: one goes to
// `sozinho`, two to `primeiro` and `segundo` (left edges in millimetres).
void reposicionaAssinaturas(report::Report& rel, double sozinho, double primeiro, double segundo);

// How a report tells the user that a note it was asked for is not recorded.
enum class AvisoNota {
    Atencao,    // warning box captioned "Atenção"
    Informacao, // information box with an OK button
};

// Shows the explanatory note of the period (`memoNota`) and the errata
// (`memoErrata`) when asked and recorded; a missing text is told to the user
// in the box `aviso` names and its memo stays hidden. `tipo` is the report
// kind ("RRE", "RGF"), `anexo` the LIKE pattern of the annex ("ANEXO VII -%").
void preparaNotas(report::Report& rel, TdmSTN& stn, const QString& tipo, const QString& anexo,
                  const QString& periodo, bool notaExp, bool errata, AvisoNota aviso = AvisoNota::Informacao);

} // namespace zuvera::fiscal
