#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rreo/anexo1/monta_anexo1.h"
#include "platform/report/report_layout.h"

#include <functional>
#include <map>
#include <memory>
#include <QHash>
#include <QString>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::report {
class TableRowSource;
}

namespace zuvera::fiscal::rreo {

// RREO annex 1, the budget balance, for one bimester and layout: revenue
// and expense by category, the intra-budget sections when the database
// holds such data, refinancing, and the deficit or surplus that balances
// the two sides, computed into ANEXO_RREO_01 on the caller's connection.
class TDM_RREO_ANEXO1 : public ModuloAnexo {
public:
    // Conn is the caller's live connection of the current exercise; the
    // period is a bimester with its dates. A layout code longer than the
    // table's one character raises ParametroInvalido before anything is read.
    TDM_RREO_ANEXO1(dataset::Connection& Conn, ParametrosPeriodo parametros, AnnexContext contexto = {});
    ~TDM_RREO_ANEXO1() override;

    // Computes the bimester and replaces its stored rows of the layout in
    // one transaction (unless NAO_SALVA, which leaves the table untouched and
    // the rows in cdsGeral()), then prints when asked. False, with
    // situacao() and mensagem() saying why, when the layout is not available
    // or anything failed; the stored rows are then those of before.
    bool CALCULA_ANEXO1(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override { return CALCULA_ANEXO1(comImpressao, naoSalva); }

    // Reloads the bimester's stored rows of the layout and prints them.
    void IMPRIMIR() override;

    const AnnexRows& cdsGeral() const { return m_linhas; }
    const QString& BIMESTRE() const { return parametros().periodo; }
    const QString& LAYOUT_STN() const { return parametros().layoutStn; }
    bool TEM_RECEITA_INTRA() const { return m_run.temReceitaIntra; }
    bool TEM_DESPESA_INTRA() const { return m_run.temDespesaIntra; }

    // The report of the layout over the bimester's stored rows: Relatorio
    // (national and RO: revenue, expense and the two intra-budget pages) or
    // RelAudesp (the other state layouts). Its headings, formats and
    // signatures are prepared on the module's first print only.
    report::Report& relatorio();

private:
    void PREPARA_CALCULO();
    void CALCULA_LINHAS();
    void preencheSecao(int secao);
    void calculaPorTabela(int tipo);
    void COPIA_VALORES(AnnexRows::Row& row, const std::function<double(const QString&)>& bruto, int tipo);
    void SetSomaLinhas(int tipoRelatorio);
    void FAZ_SOMA(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void FAZ_SOMA_DESPESA(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void FAZ_SOMA_OUTROS_SQL(int CODIGO_SOMA);
    void SUPERAVIT_DEFICIT();
    void AJUSTA_CAMPOS();
    void SUPERAVIT_DEFICIT_AUDESP();
    void AJUSTA_CAMPOS_AUDESP();
    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;
    void escreve(int codigo, const QString& coluna, double valor);
    AnnexStatement apagaPeriodo() const;
    bool relatorioAudesp() const;
    void RelatorioBeforePrint(report::Report& rel);

    Anexo1Run m_run;
    // The figures of each queried line by kind and code, by the column of
    // its own statement, from the passes per table (national and RO).
    std::map<std::pair<int, int>, QHash<QString, double>> m_porTabela;
    QList<int> m_tiposCalculados;
    bool passou = false;
    report::Report m_relatorio;
    AnnexRows m_linhas;
    std::vector<std::unique_ptr<report::TableRowSource>> m_linhasRelatorio;
};

} // namespace zuvera::fiscal::rreo
