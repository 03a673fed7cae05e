#pragma once

#include "platform/report/row_source.h"
#include "resolucao/demonstrativos.h"

namespace zuvera::resolucao {

// Quadro 03: the balance of every bank account of the chosen entities at 31
// December, split into the current account and investments, with the
// account's resource source.
class TdmQuadro03 : public ModuloDemonstrativo {
public:
    explicit TdmQuadro03(const ContextoModulo& contexto);

    dataset::Connection* _Conexao;
    QString _Exercicio;

    void Imprimir(const QString& AListaEmpresa) override;

    // The rows as the last Imprimir (or Abre) read them.
    void Abre(const QString& AListaEmpresa);
    const report::TableRowSource& CdsRel() const { return m_linhas; }
    QString sql(const QString& AListaEmpresa) const;

private:
    report::ReportService* m_relatorios;
    QString m_autor;
    report::TableRowSource m_linhas;
};

} // namespace zuvera::resolucao
