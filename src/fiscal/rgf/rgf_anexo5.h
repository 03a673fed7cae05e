#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rgf/monta_anexo_rgf5.h"
#include "platform/report/report_layout.h"

#include <QString>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rgf {

// RGF annex 5, cash availability and unpaid commitments by group of resource
// sources, for one entity type and period, computed into ANEXO_RGF_05 on the
// caller's connection.
class TDM_RGF_ANEXO5 : public ModuloAnexo {
public:
    using Situacao = SituacaoAnexo;

    // The entity type is parametros.tipoEntidade; the period is the
    // bimester in parametros.periodo (empty: the annual reference), stored
    // as given, with parametros.dataFim its last day (required from 2023).
    TDM_RGF_ANEXO5(dataset::Connection& Conn, ParametrosPeriodo parametros, AnnexContext contexto = {});
    ~TDM_RGF_ANEXO5() override;

    // Computes the period and replaces its stored rows in one transaction
    // (unless NAO_SALVA), then prints when asked. False, with situacao()
    // and mensagem(), when the run is refused or anything failed; the stored
    // rows are then those of before.
    bool CALCULA_ANEXO_RGF5(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override {
        return CALCULA_ANEXO_RGF5(comImpressao, naoSalva);
    }

    void IMPRIMIR() override;

    const AnnexRows& cdsGeral() const { return m_linhas; }
    const Anexo5Run& run() const { return m_run; }
    const QString& BIMESTRE() const { return m_bimestre; }

    report::Report relatorio(report::RowSource& rows);

private:
    void PREPARA_CALCULO();
    void CALCULA_LINHAS_SQL();
    AnnexStatement apagaPeriodo() const;

    QString m_bimestre;
    Anexo5Run m_run;
    AnnexRows m_linhas;
};

} // namespace zuvera::fiscal::rgf
