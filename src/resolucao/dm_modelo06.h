#pragma once

#include "resolucao/demonstrativo_consulta.h"

namespace zuvera::resolucao {

// Modelo 06: the inventory of the movable assets bought in the exercise,
// one line per item of a commitment of the permanent-equipment class.
class TDmModelo06 : public DemonstrativoConsulta {
public:
    explicit TDmModelo06(const ContextoModulo& contexto);

    // The designed statement: the entities are filtered on the rows it read.
    QString sql(const QString& lista) const override;

protected:
    bool completa(QVariantList& linha, const QList<int>& empresas) const override;
};

} // namespace zuvera::resolucao
