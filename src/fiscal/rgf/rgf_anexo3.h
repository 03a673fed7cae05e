#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rgf/monta_anexo_rgf3.h"
#include "fiscal/rgf/rgf_modulo.h"
#include "fiscal/rgf/rgf_periodo.h"
#include "platform/report/report_layout.h"

#include <array>
#include <optional>
#include <QList>
#include <QString>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rgf {

// RGF annex 3, guarantees and counter-guarantees, for one four-month period
// or half-year: the guarantees given and received from the ledger and their
// share in the net current revenue of RREO annex 3, computed into
// ANEXO_RGF_03 on the caller's connections.
class TDM_RGF_ANEXO3 : public ModuloRgf {
public:
    using Situacao = SituacaoAnexo;

    // Conn is the caller's live connection of the current exercise, ConnAnt
    // the previous exercise's (none: its December is only read). The period
    // is parametros.periodo with parametros.semestral.
    TDM_RGF_ANEXO3(dataset::Connection& Conn, dataset::Connection* ConnAnt, ParametrosPeriodo parametros,
                   AnnexContext contexto = {});
    ~TDM_RGF_ANEXO3() override;

    // As RGF annex 2's: false, with situacao() and mensagem(), when the run
    // is refused, annex 3 could not give the revenue or anything failed;
    // the stored rows are then those of before.
    bool CALCULA_ANEXO_RGF3(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override {
        return CALCULA_ANEXO_RGF3(comImpressao, naoSalva);
    }

    void IMPRIMIR() override;

    int CODIGO_LINHA_TOTAL_RCL() const { return m_codigoLinha; }

    report::Report relatorio(report::RowSource& rows);

private:
    bool PREPARA_CALCULO() override;
    void montaLinhas() override;
    void calculaLinhas() override;
    void leSaldos();
    void preencheSecao(const QString& secao);
    void PREENCHE_RCL(const ValoresRcl& v);
    double RETORNA_VALOR_LINHA(int codigo, int coluna) const;
    AnnexStatement apagaPeriodo() const override;

    // The run's ledger accounts, in cents: SALDO_ANT's entries, then each
    // period's (none where an account has no entry).
    struct SaldoConta {
        QString balco;
        std::array<std::optional<qint64>, 4> debit;
        std::array<std::optional<qint64>, 4> credi;
    };

    dataset::Connection* m_conexaoAnt;
    QList<SaldoConta> m_saldos;
    bool m_temSaldos = false;
    PeriodoRgf m_periodo;
    Anexo3RgfRun m_run;
    bool _temAnoAnterior = false;
    int m_codigoLinha = 29;
};

} // namespace zuvera::fiscal::rgf
