#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rgf/monta_anexo_rgf4.h"
#include "fiscal/rgf/rgf_modulo.h"
#include "fiscal/rgf/rgf_periodo.h"
#include "platform/report/report_layout.h"

#include <optional>
#include <QList>
#include <QString>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rgf {

// RGF annex 4, credit operations, for one four-month period or half-year:
// the operations in and up to the period from the ledger, their check
// against the limits set as shares of the net current revenue at the
// period's last month, and the other operations, computed into ANEXO_RGF_04
// on the caller's connections.
class TDM_RGF_ANEXO4 : public ModuloRgf {
public:
    using Situacao = SituacaoAnexo;

    // Conn is the caller's live connection of the current exercise, ConnAnt
    // the previous exercise's (only handed on to RREO annex 3).
    TDM_RGF_ANEXO4(dataset::Connection& Conn, dataset::Connection* ConnAnt, ParametrosPeriodo parametros,
                   AnnexContext contexto = {});
    ~TDM_RGF_ANEXO4() override;

    // As RGF annex 2's.
    bool CALCULA_ANEXO_RGF4(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override {
        return CALCULA_ANEXO_RGF4(comImpressao, naoSalva);
    }

    void IMPRIMIR() override;

    const Anexo4RgfRun& run() const { return m_run; }
    int CODIGO_LINHA_TOTAL_RCL() const { return m_codigoLinha; }

    report::Report relatorio(report::RowSource& rows);

private:
    bool PREPARA_CALCULO() override;
    void montaLinhas() override;
    void calculaLinhas() override;
    void leSaldos();
    void preencheSecao(const QString& secao, bool soValor);
    void PREENCHE_APURACAO(double RCL, double DED);
    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;
    AnnexStatement apagaPeriodo() const override;

    // The run's ledger groups, in cents (none where a group has no entry).
    struct SaldoConta {
        QString balco;
        QString codre;
        std::optional<qint64> crediNo;
        std::optional<qint64> debitNo;
        std::optional<qint64> crediAte;
        std::optional<qint64> debitAte;
    };

    dataset::Connection* m_conexaoAnt;
    QList<SaldoConta> m_saldos;
    PeriodoRgf m_periodo;
    Anexo4RgfRun m_run;
    int m_codigoLinha = 29;
};

} // namespace zuvera::fiscal::rgf
