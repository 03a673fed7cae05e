#pragma once

#include "resolucao/demonstrativo_consulta.h"

namespace zuvera::resolucao {

// How one layout of Modelo 20 reads the plan's goals.
struct MetasModelo20;

// Modelo 20: per programme and action of the plan, the budget authorised and
// the expense liquidated in the exercise, the share liquidated and the
// physical goal planned and achieved, with programme totals. The exercise is
// the client record's. The layout of the plan's tables changed in 2026: the
// two modules differ only in how they read the goals.
class TdmModelo20_073_2018 : public DemonstrativoConsulta {
public:
    explicit TdmModelo20_073_2018(const ContextoModulo& contexto);

    QString sql(const QString& lista) const override;

    // PERCENTUAL of a line: LIQUIDADO / DOTAC_ATUAL × 100 to four decimals;
    // null when nothing was liquidated or no budget was authorised.
    static QVariant CdsRelCalcFields(const QVariant& LIQUIDADO, const QVariant& DOTAC_ATUAL);

protected:
    TdmModelo20_073_2018(const ContextoModulo& contexto, const MetasModelo20& metas);

    void parametros(dataset::Query& consulta) const override;
    bool completa(QVariantList& linha, const QList<int>& empresas) const override;
    void monta(report::Report& relatorio) const override;

private:
    // The client record's exercise, checked to be a year.
    int exercicio() const;

    const MetasModelo20& m_metas;
};

class TdmModelo20_073_2018_2026 : public TdmModelo20_073_2018 {
public:
    explicit TdmModelo20_073_2018_2026(const ContextoModulo& contexto);
};

} // namespace zuvera::resolucao
