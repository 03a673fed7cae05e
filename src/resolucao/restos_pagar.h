#pragma once

#include "platform/dataset/connection.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"

#include <memory>
#include <QString>
#include <QStringList>

namespace zuvera::report {
class ReportService;
}

// The consolidated relation of unpaid commitments carried to later
// exercises, processed and not processed: what was inscribed at the end of
// the exercise, what of it was paid and what was cancelled up to the
// position date, per commitment, for the chosen entities.
namespace zuvera::resolucao {

class TM23 {
public:
    explicit TM23(report::ReportService* relatorios = nullptr, QString autor = {});
    virtual ~TM23();

    QString _Data;      // position date "DD/MM/YYYY"
    QString _Empresa;   // entity numbers joined by ","
    QString _Exercicio; // four digits
    bool _CkValor = true;
    dataset::Connection* _Conexao = nullptr;

    // Quadro 02 prints without the justification block.
    virtual void OcultaJustificativa() { m_justificativa = false; }
    // Opens the three lists and shows the report; a position date that is
    // no day raises before anything is read.
    virtual void Imprimir();

    // The three lists, as the last Imprimir (or Abre) read them.
    void Abre();
    const report::TableRowSource& Inscritos() const { return m_inscr; }
    const report::TableRowSource& Pagos() const { return m_pagos; }
    const report::TableRowSource& Cancelados() const { return m_canc; }

    // The three statements as they go to the database.
    QString sqlInscritos() const;
    QString sqlPagos() const;
    QString sqlCancelados() const;

private:
    QStringList numerosEmpresa() const;
    QString filtroEmpresa() const;
    std::unique_ptr<report::Report> relatorio();

    report::ReportService* m_relatorios;
    QString m_autor;
    bool m_justificativa = true;
    report::TableRowSource m_inscr, m_pagos, m_canc;
    QStringList m_entidades; // the names the heading carries
};

} // namespace zuvera::resolucao
