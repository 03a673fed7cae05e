#pragma once

#include "platform/dataset/connection.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"
#include "resolucao/demonstrativos.h"
#include "resolucao/planilha_demonstrativo.h"

#include <functional>
#include <QDate>
#include <QString>

// What the statements asked for by period and entities share (Quadros 11 to
// 13 and Modelo 08, from their dialog): the period's dates as the dialog
// hands them ("01.01.2024"), the entity list, the client record of the
// report heading, and the run that writes the workbook and shows the report.
namespace zuvera::resolucao {

// A date "dd.MM.yyyy"; raises the program's error "Especifique o Período!"
// for anything else, so that no other text reaches a statement.
QDate DataDoPeriodo(const QString& texto);

// The entity list "1,3" checked as ListaEmpresasValida does; an empty list
// is refused with the dialog's own message.
QString ListaEmpresasObrigatoria(const QString& empresas);

// "( (EMPRESA=1) OR (EMPRESA=3) )" for "1,3"; only whole entity numbers
// reach it, and an empty list is refused.
QString FiltroEmpresas(const QString& empresas);

// A field of the client record (CADCLI), as text; empty when there is no
// record. `campo` is a column name of the program, never outside text.
QString CampoDoCliente(dataset::Connection& conexao, const QString& campo);

// CADCLI.CLNT1, empty when the record has none.
QString NomeDoCliente(dataset::Connection& conexao);

// The outputs the dialog asks of a statement and the run they share.
class DemonstrativoPeriodo {
public:
    bool _PDF = false;
    bool _Excel = false;

protected:
    // `modulo` is the class name, for the programming error of a report
    // asked for without a report service.
    DemonstrativoPeriodo(const ContextoModulo& contexto, const char* modulo);

    // The workbook of the rows into the folder when _Excel is set (a failure
    // is told and ends the run), then, when _PDF is set, the report that
    // `monta` lays out over the rows, in the preview.
    void Exporta(const LayoutPlanilha& planilha, report::RowSource& linhas, const QString& pasta,
                 const std::function<void(report::Report&)>& monta) const;

    dataset::Connection& m_conexao;
    report::ReportService* m_relatorios;
    QString m_autor;

private:
    const char* m_modulo;
};

} // namespace zuvera::resolucao
