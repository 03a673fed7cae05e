#pragma once

#include "resolucao/quadro_licitacao.h"

namespace zuvera::resolucao {

// Quadro 13: the price registration minutes in force in the period (their
// validity end, or the day a year before it, falls in it), with the
// entity's role in each and the registered supplier, for the chosen
// entities; written to "Atas.xlsx" and/or shown as a report.
class TdmAta : public QuadroLicitacao {
public:
    explicit TdmAta(const ContextoModulo& contexto);

    static QString sql();
    static const LayoutPlanilha& Planilha();
    static const QString kTitulo;

protected:
    QString consulta() override { return sql(); }
};

} // namespace zuvera::resolucao
