#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rreo/anexo6/monta_anexo6.h"
#include "fiscal/rreo/anexo6/saldos_razao.h"
#include "platform/report/report_layout.h"

#include <map>
#include <memory>
#include <optional>
#include <QString>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::report {
class TableRowSource;
}

namespace zuvera::fiscal::rreo {

// RREO annex 6, primary and nominal result, for one bimester: revenues,
// expenses, ledger balances, the fiscal targets of the LDO and the lines
// derived from them, computed into ANEXO_RREO_06 on the caller's connection.
// The amounts typed in for annex 6: the court-ordered debts (precatórios),
// the nominal and primary targets (clients of AM and PI; 0 reads LDO_META),
// other adjustments and the pension-scheme adjustments.
struct DigitadosAnexo6 {
    double valorPagamento = 0;
    double valorMetaNominal = 0;
    double valorMetaPrimaria = 0;
    double valorOutrosAjustes = 0;
    double ajustesRelativos = 0;
};

class TDM_RREO_ANEXO6 : public ModuloAnexo {
public:
    using Situacao = SituacaoAnexo;
    using Digitados = DigitadosAnexo6;

    // Conn is the caller's live connection of the current exercise; the
    // period is a bimester with its dates.
    TDM_RREO_ANEXO6(dataset::Connection& Conn, ParametrosPeriodo parametros, Digitados digitados = {},
                    AnnexContext contexto = {});
    ~TDM_RREO_ANEXO6() override;

    // Computes the bimester and replaces its stored rows in one transaction
    // (unless NAO_SALVA, which leaves the table untouched), then prints when
    // asked. False, with situacao() and mensagem() saying why, when the
    // layout is not available or anything failed; the stored rows are then
    // those of before.
    bool CALCULA_ANEXO6(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override { return CALCULA_ANEXO6(comImpressao, naoSalva); }

    // Reloads the bimester's stored rows and prints them through the report service.
    void IMPRIMIR() override;

    const AnnexRows& cdsGeral() const { return m_linhas; }
    const QString& BIMESTRE() const { return parametros().periodo; }

    // The targets used by the last run, as typed or read from LDO_META.
    double valorMetaPrimaria() const { return VALOR_META_PRIMARIA; }
    double valorMetaNominal() const { return VALOR_META_NOMINAL; }

    // The annex's report over the bimester's stored rows, one subreport per
    // section (for printing and tests).
    report::Report relatorio();

private:
    void PREPARA_CALCULO();
    void CALCULA_LINHAS();
    void calculaLinhasSP();
    void preencheSecao(const QString& secao, int familia);
    void preencheFamilia(const QList<AnnexRows::Row*>& linhas, int familia);
    const SaldosLinha* saldoDaPassagem(int codigo);
    void calculaResultadoPrimario(int linha, int receita, int despesa);
    void calculaMeta(int linha, bool primaria);
    void calculaDivida();
    void calculaAjustes();
    void calculaInformacoes();
    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;
    void escreve(int codigo, const QString& coluna, double valor);
    AnnexStatement apagaPeriodo() const;

    Digitados m_digitados;
    double VALOR_META_NOMINAL = 0;
    double VALOR_META_PRIMARIA = 0;

    Anexo6Run m_run;
    AnnexRows m_linhas;
    // The ledger-balance lines of the run, read in one pass at the first of
    // their sections.
    bool m_saldosLidos = false;
    std::optional<std::map<int, SaldosLinha>> m_saldos;
    std::vector<std::unique_ptr<report::TableRowSource>> m_linhasRelatorio;
};

} // namespace zuvera::fiscal::rreo
