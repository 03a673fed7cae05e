#pragma once

#include "resolucao/demonstrativos.h"
#include "resolucao/planilha_demonstrativo.h"

namespace zuvera::resolucao {

// Quadro 12: the contracts in force in the period (their validity overlaps
// it), each with one line of its own and one per amendment in force in the
// period, for the chosen entities; written to "Contrato.xlsx" and/or shown
// as a report.
class TdmContrato {
public:
    explicit TdmContrato(const ContextoModulo& contexto);

    bool _PDF = false;
    bool _Excel = false;
    QString _Local;
    // The statement as designed, before the entities and the order are added.
    QString sql_original;

    void DataModuleCreate();
    // The period as "dd.MM.yyyy" and the entities as "1,3".
    void Imprimir(const QString& dataini, const QString& datafim, const QString& empresas);

    // The rows as the last Imprimir (or Abre) read them.
    void Abre(const QString& dataini, const QString& datafim, const QString& empresas);
    report::TableRowSource& cds() { return m_linhas; }
    // The statement the last Abre ran.
    const QString& sqlExecutado() const { return m_sql; }

    static QString sqlProjetado();
    static const LayoutPlanilha& Planilha();
    static const QString kTitulo;

private:
    dataset::Connection& m_conexao;
    report::ReportService* m_relatorios;
    QString m_autor;
    QString m_sql;
    report::TableRowSource m_linhas;
};

} // namespace zuvera::resolucao
