#pragma once

#include "resolucao/demonstrativo_consulta.h"

namespace zuvera::resolucao {

// Modelo 05: the bank accounts of the chosen entities with the purpose of
// each, from the resource groups and codes of its details.
class TdmModelo05_073_2018 : public DemonstrativoConsulta {
public:
    explicit TdmModelo05_073_2018(const ContextoModulo& contexto);

    void imprimir(const QString& AListaEmpresa);
    void Imprimir(const QString& AListaEmpresa) override { imprimir(AListaEmpresa); }
    QString sql(const QString& lista) const override;
};

} // namespace zuvera::resolucao
