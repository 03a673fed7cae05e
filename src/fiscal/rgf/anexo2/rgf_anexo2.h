#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rgf/anexo2/monta_anexo_rgf2.h"
#include "fiscal/rgf/rgf_periodo.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_layout.h"

#include <array>
#include <map>
#include <optional>
#include <QString>

namespace zuvera::fiscal::rgf {

// RGF annex 2, consolidated net debt, for one four-month period or
// half-year: the debt and its deductions from the ledger, the net current
// revenue of RREO annex 3 with the debt ratios and limits, and the other
// debt values, computed into ANEXO_RGF_02.
class TDM_RGF_ANEXO2 : public ModuloAnexo {
public:
    using Situacao = SituacaoAnexo;

    // Conn and ConnAnt are the definitions of the current and the previous
    // exercise's databases: the module opens connections of its own. The
    // period is parametros.periodo ("1" to "3") with parametros.semestral.
    TDM_RGF_ANEXO2(const dataset::ConnectionParams& Conn, const dataset::ConnectionParams& ConnAnt,
                   ParametrosPeriodo parametros, AnnexContext contexto = {});
    ~TDM_RGF_ANEXO2() override;

    // Computes the period and replaces its stored rows in one transaction
    // (unless NAO_SALVA), then prints when asked. False, with situacao() and
    // mensagem() saying why, when the period or layout is refused, annex 3
    // could not give the revenue, or anything failed; the stored rows are
    // then those of before.
    bool CALCULA_ANEXO_RGF2(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override {
        return CALCULA_ANEXO_RGF2(comImpressao, naoSalva);
    }

    void IMPRIMIR() override;

    // The computed rows of the last run (also when it did not save).
    const AnnexRows& cdsGeral() const { return m_linhas; }
    const Anexo2Run& run() const { return m_run; }
    int CODIGO_LINHA() const { return m_codigoLinha; }

    report::Report relatorio(report::RowSource& rows);

private:
    void PREPARA_CALCULO();
    void PREENCHE_STN_SQL();
    // Every ledger line of the run read in one pass of the ledger; the
    // sections take their lines from it.
    void leRazao();
    void preencheSecao(const QString& secao);
    void PREENCHE_RCL(const ValoresRcl& v);
    void PREENCHE_RCL_SP(const ValoresRcl& v);
    double RETORNA_VALOR_LINHA(int codigo, int coluna) const;
    AnnexStatement apagaPeriodo() const;

    dataset::Connection m_conexaoAnt;
    PeriodoRgf m_periodo;
    Anexo2Run m_run;
    bool _temAnoAnterior = false;
    int m_codigoLinha = 29;
    AnnexRows m_linhas;
    std::optional<std::map<int, std::array<double, 4>>> m_saldos;
};

} // namespace zuvera::fiscal::rgf
