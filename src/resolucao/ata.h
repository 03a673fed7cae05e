#pragma once

#include "resolucao/demonstrativos.h"
#include "resolucao/planilha_demonstrativo.h"

namespace zuvera::resolucao {

// Quadro 13: the price registration minutes in force in the period (their
// validity end, or the day a year before it, falls in it), with the
// entity's role in each and the registered supplier, for the chosen
// entities; written to "Atas.xlsx" and/or shown as a report.
class TdmAta {
public:
    explicit TdmAta(const ContextoModulo& contexto);

    bool _PDF = false;
    bool _Excel = false;
    QString _Local;

    // The period as "dd.MM.yyyy" and the entities as "1,3".
    void Imprimir(const QString& dataini, const QString& datafim, const QString& empresas);

    // The rows as the last Imprimir (or Abre) read them, filtered by entity.
    void Abre(const QString& dataini, const QString& datafim, const QString& empresas);
    report::TableRowSource& cds() { return m_linhas; }

    static QString sql();
    static const LayoutPlanilha& Planilha();
    static const QString kTitulo;

private:
    dataset::Connection& m_conexao;
    report::ReportService* m_relatorios;
    QString m_autor;
    report::TableRowSource m_linhas;
};

} // namespace zuvera::resolucao
