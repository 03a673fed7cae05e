#pragma once

#include "resolucao/demonstrativos.h"
#include "resolucao/planilha_demonstrativo.h"

namespace zuvera::resolucao {

// Quadro 11: the procurement processes opened in the period, one line per
// commitment made from each (one line with empty commitment columns when
// there is none), for the chosen entities; written to
// "ProcessosLicitatorios.xlsx" and/or shown as a report.
class TdmProcessoLic {
public:
    explicit TdmProcessoLic(const ContextoModulo& contexto);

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
