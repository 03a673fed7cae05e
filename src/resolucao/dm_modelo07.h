#pragma once

#include "resolucao/demonstrativo_consulta.h"

namespace zuvera::resolucao {

// Modelo 07: the inventory of the immovable assets, one line per asset and
// kind of movement whose values add up to more than zero.
class TDmModelo07 : public DemonstrativoConsulta {
public:
    explicit TDmModelo07(const ContextoModulo& contexto);

    QString sql(const QString& lista) const override;

protected:
    void monta(report::Report& relatorio) const override;
};

} // namespace zuvera::resolucao
