#pragma once

#include "platform/report/report_layout.h"
#include "resolucao/periodo_demonstrativo.h"

namespace zuvera::resolucao {

// Modelo 08: the warehouse movement map of one entity or of all of them:
// per product its stock at the start of the period, its entries and exits
// in it, the final stock and its average and total cost, from the warehouse
// module's balance; written to "MapaDemonstrativo.xlsx" and/or shown as a
// report.
class TAnexo08 : public DemonstrativoPeriodo {
public:
    explicit TAnexo08(const ContextoModulo& contexto);

    // Heading fields of the preview; nothing in this module sets them.
    QString cbMesValor;       // a month text whose characters 6 to 15 name the month
    QString EditDestinoValor; // unit or sector
    QString EditCodDestinoValor;
    int RadioGroupValor = 0;

    // The period as "dd.MM.yyyy", the entities as "1,3" and the workbook's folder.
    void Imprimir(const QString& dataini, const QString& datafim, const QString& empresas,
                  const QString& caminho);

    // Reads the balance and builds the lines; false when no product passes
    // the filter.
    bool Abre(const QString& dataini, const QString& datafim, const QString& empresas);
    report::TableRowSource& qrFluxo() { return m_fluxo; }

    // The heading labels set when the preview is created.
    void RelatorioPrev(report::Report& Relatorio) const;

    // The procedure's entity argument: the entity itself, or "-1" for several.
    static QString EntidadeDoBalancete(const QString& empresas);
    static QString sqlBalancete();
    static const LayoutPlanilha& Planilha();
    static const QString kTitulo;
    static const QString kFiltro;

private:
    report::Report monta() const;

    QString m_exercicio;
    report::TableRowSource m_fluxo;
};

} // namespace zuvera::resolucao
