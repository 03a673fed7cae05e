#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_context.h"
#include "fiscal/annex_run.h"
#include "fiscal/dm_stn.h"
#include "fiscal/rreo/monta_anexo6.h"
#include "platform/report/report_layout.h"

#include <memory>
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
class TDM_RREO_ANEXO6 {
public:
    using Situacao = SituacaoAnexo;

    // dataFim is the period's last day as "dd.mm.yyyy"; _bimestre "1" to "6".
    // The five values are typed in: the court-ordered debts (precatórios),
    // the nominal and primary targets (clients of AM and PI), other
    // adjustments and the pension-scheme adjustments.
    TDM_RREO_ANEXO6(dataset::Connection& Conn, const QString& layoutStn, const QString& dataIni,
                    const QString& dataFim, const QString& _bimestre, bool _apaga,
                    const QString& bimestreRefer, int _divisor, bool notaExp, bool _errata,
                    double valorPagamento, double valorMetaNonimal, double valorMetaPrimaria,
                    double valorOutrosAjustes, double ajustesRelativos, AnnexContext contexto = {});
    ~TDM_RREO_ANEXO6();
    TDM_RREO_ANEXO6(const TDM_RREO_ANEXO6&) = delete;
    TDM_RREO_ANEXO6& operator=(const TDM_RREO_ANEXO6&) = delete;

    // Computes the bimester and replaces its stored rows in one transaction
    // (unless NAO_SALVA, which leaves the table untouched), then prints when
    // asked. False, with situacao() and mensagem() saying why, when the
    // layout is not available or anything failed; the stored rows are then
    // those of before.
    bool CALCULA_ANEXO6(bool COM_IMPRESSAO, bool NAO_SALVA = false);

    // Reloads the bimester's stored rows and prints them through the report service.
    void IMPRIMIR();

    Situacao situacao() const { return m_estado.situacao(); }
    const QString& mensagem() const { return m_estado.mensagem(); }
    const AnnexRows& cdsGeral() const { return m_linhas; }

    int Ano() const { return m_ano; }
    const QString& UF() const { return m_uf; }
    const QString& NomeCliente() const { return m_nomeCliente; }
    // The targets used by the last run, as typed or read from LDO_META.
    double valorMetaPrimaria() const { return VALOR_META_PRIMARIA; }
    double valorMetaNominal() const { return VALOR_META_NOMINAL; }

    // The annex's report over the bimester's stored rows, one subreport per
    // section (for printing and tests).
    report::Report relatorio();

private:
    void PREPARA_CALCULO();
    void CALCULA_LINHAS();
    void preencheSecao(const QString& secao, int familia);
    void preencheFamilia(const QList<AnnexRows::Row*>& linhas, int familia);
    void calculaResultadoPrimario(int linha, int receita, int despesa);
    void calculaMeta(int linha, bool primaria);
    void calculaDivida();
    void calculaAjustes();
    void calculaInformacoes();
    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;
    void escreve(int codigo, const QString& coluna, double valor);
    AnnexStatement apagaPeriodo() const;

    dataset::Connection& _Conexao;
    AnnexContext m_contexto;
    std::unique_ptr<TdmSTN> _dmSTN;

    QString LAYOUT_STN;
    QString TRREO_ANX6_DATAINI;
    QString TRREO_ANX6_DATAFIM;
    QString BIMESTRE;
    QString BIMESTRE_REFERENCIA;
    bool APAGA;
    int DIVISOR;
    bool NOTA_EXP;
    bool ERRATA;
    double VALOR_PAGAMENTO;
    double VALOR_META_NOMINAL;
    double VALOR_META_PRIMARIA;
    double VALOR_OUTROS_AJUSTES;
    double AJUSTES_RELATIVOS;
    double m_metaNominalDigitada;
    double m_metaPrimariaDigitada;

    int m_ano = 0;
    QString m_uf;
    QString m_nomeCliente;

    Anexo6Run m_run;
    AnnexRows m_linhas;
    std::vector<std::unique_ptr<report::TableRowSource>> m_linhasRelatorio;

    EstadoCalculo m_estado;
};

} // namespace zuvera::fiscal::rreo
