#pragma once

#include "resolucao/demonstrativo_consulta.h"

namespace zuvera::resolucao {

// Modelo 22: the additional credits opened by decree, by budget line, nature
// of the credit and origin of its resources, with the cancellations that
// fund them.
class TdmModelo22_073_2018 : public DemonstrativoConsulta {
public:
    explicit TdmModelo22_073_2018(const ContextoModulo& contexto);

    QString sql(const QString& lista) const override;
};

} // namespace zuvera::resolucao
