#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rreo/monta_anexo11.h"
#include "platform/report/report_layout.h"

#include <memory>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::report {
class TableRowSource;
}

namespace zuvera::fiscal::rreo {

// RREO annex 11, the revenue from the sale of assets and the use of that
// money, for one bimester: the revenue, the expense paid from it and the
// balance still to apply, computed into ANEXO_RREO_11 on the caller's
// connection. It has the national layout only.
class TDM_RREO_ANEXO11 : public ModuloAnexo {
public:
    TDM_RREO_ANEXO11(dataset::Connection& Conn, ParametrosPeriodo parametros, AnnexContext contexto = {});
    ~TDM_RREO_ANEXO11() override;

    // Computes the bimester and replaces its stored rows in one transaction
    // (unless NAO_SALVA, which leaves the table untouched and the rows in
    // cdsGeral()), then prints when asked. False, with situacao() and
    // mensagem() saying why, when the exercise has no layout or anything
    // failed; the stored rows are then those of before.
    bool CALCULA_ANEXO11(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override {
        return CALCULA_ANEXO11(comImpressao, naoSalva);
    }

    void IMPRIMIR() override;

    const AnnexRows& cdsGeral() const { return m_linhas; }
    const QString& BIMESTRE() const { return parametros().periodo; }

    // The report over the bimester's stored rows. Its headings, formats
    // and signatures are prepared on the module's first print only.
    report::Report& relatorio();

private:
    void PREPARA_CALCULO();
    void CALCULA_LINHAS();
    void preencheSecao(const QString& secao, int tipo);
    void FAZ_SOMA(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void calculaSaldo();
    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;
    AnnexStatement apagaPeriodo() const;
    void RelatorioBeforePrint(report::Report& rel);

    Anexo11Run m_run;
    AnnexRows m_linhas;
    bool passou = false;
    report::Report m_relatorio;
    std::vector<std::unique_ptr<report::TableRowSource>> m_linhasRelatorio;
};

} // namespace zuvera::fiscal::rreo
