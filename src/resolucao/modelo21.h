#pragma once

#include "resolucao/demonstrativo_consulta.h"

namespace zuvera::resolucao {

// Modelo 21: the transfers of the budget allowance (the duodecimo) to the
// receiving entities, month by month, beside each one's whole budget.
class TdmModelo21 : public DemonstrativoConsulta {
public:
    // Runs on DM->Conexao unless the context names a connection.
    explicit TdmModelo21(const ContextoModulo& contexto);

    QString sql(const QString& lista) const override;

protected:
    void monta(report::Report& relatorio) const override;
};

} // namespace zuvera::resolucao
