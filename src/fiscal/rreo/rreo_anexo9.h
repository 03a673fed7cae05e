#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rreo/monta_anexo9.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_layout.h"

#include <memory>
#include <QString>

namespace zuvera::fiscal::rreo {

// RREO annex 9, the golden rule: revenue from credit operations against
// capital expenditure up to the end of a bimester, with two typed-in
// deductions, computed into ANEXO_RREO_09.
// The typed-in amounts of annex 9's deduction lines 6 and 7, stored as given.
struct DigitadosAnexo9 {
    double valorDot1 = 0; // line 6, updated budget
    double valorDot2 = 0; // line 7, updated budget
    double valorEmp1 = 0; // line 6, committed
    double valorEmp2 = 0; // line 7, committed
};

class TDM_RREO_ANEXO9 : public ModuloAnexo {
public:
    using Situacao = SituacaoAnexo;

    using Digitados = DigitadosAnexo9;

    // Conn is the caller's live connection of the current exercise; the
    // period is a bimester with its dates.
    TDM_RREO_ANEXO9(dataset::Connection& Conn, ParametrosPeriodo parametros, Digitados digitados = {},
                    AnnexContext contexto = {});
    ~TDM_RREO_ANEXO9() override;

    // Computes the bimester and replaces its stored rows in one transaction
    // (unless NAO_SALVA), then prints when asked. False when the exercise has
    // no layout or anything failed; the stored rows are then those of before.
    bool CALCULA_ANEXO9(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override { return CALCULA_ANEXO9(comImpressao, naoSalva); }

    // Reloads the bimester's stored rows and prints them through the report service.
    void IMPRIMIR() override;

    // A column of the working row of a line; 0 without that line.
    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;

    const AnnexRows& cdsGeral() const { return m_linhas; }
    const QString& BIMESTRE() const { return parametros().periodo; }

    // The annex's report over the stored revenue, expense and result rows.
    report::Report relatorio(report::RowSource& receitas, report::RowSource& despesas,
                             report::RowSource& resultado) {
        return relatorio(receitas, despesas, resultado, dmSTN().rodape());
    }
    report::Report relatorio(report::RowSource& receitas, report::RowSource& despesas,
                             report::RowSource& resultado, const TdmSTN::Rodape& rodape);

private:
    void PREPARA_CALCULO();
    void preencheConsultadas();
    void preencheDigitada(int codigo, double dotacao, double empenhado);
    void preencheResultado();

    Digitados m_digitados;
    Anexo9Run m_run;
    AnnexRows m_linhas;
};

} // namespace zuvera::fiscal::rreo
