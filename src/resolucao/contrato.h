#pragma once

#include "resolucao/quadro_licitacao.h"

namespace zuvera::resolucao {

// Quadro 12: the contracts in force in the period (their validity overlaps
// it), each with one line of its own and one per amendment in force in the
// period, for the chosen entities; written to "Contrato.xlsx" and/or shown
// as a report.
class TdmContrato : public QuadroLicitacao {
public:
    explicit TdmContrato(const ContextoModulo& contexto);

    // The statement as designed, before the entities and the order are added.
    QString sql_original;

    void DataModuleCreate();
    // The statement the last Abre ran.
    using QuadroLicitacao::sqlExecutado;

    static QString sqlProjetado();
    static const LayoutPlanilha& Planilha();
    static const QString kTitulo;

protected:
    // sql_original, the designed statement when it was left empty.
    QString consulta() override;
};

} // namespace zuvera::resolucao
