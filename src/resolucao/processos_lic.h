#pragma once

#include "resolucao/quadro_licitacao.h"

namespace zuvera::resolucao {

// Quadro 11: the procurement processes opened in the period, one line per
// commitment made from each (one line with empty commitment columns when
// there is none), for the chosen entities; written to
// "ProcessosLicitatorios.xlsx" and/or shown as a report.
class TdmProcessoLic : public QuadroLicitacao {
public:
    explicit TdmProcessoLic(const ContextoModulo& contexto);

    static QString sql();
    static const LayoutPlanilha& Planilha();
    static const QString kTitulo;

protected:
    QString consulta() override { return sql(); }
};

} // namespace zuvera::resolucao
