#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_context.h"
#include "fiscal/annex_run.h"
#include "fiscal/dm_stn.h"
#include "fiscal/rreo/anexo12/monta_anexo12.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_layout.h"

#include <memory>
#include <optional>
#include <QString>
#include <vector>

namespace zuvera::report {
class TableRowSource;
}

namespace zuvera::fiscal::rreo {

// RREO annex 12, health, for one bimester: the revenue base of the minimum
// spending on public health actions and services, the health spending, the
// minimum-share test and its control lines, computed into ANEXO_RREO_12 on
// connections of its own.
class TDM_RREO_ANEXO12 {
public:
    using Situacao = SituacaoAnexo;

    // Conn and connAnt are the definitions of the current and the previous
    // exercise's databases (connAnt may be empty; nothing is read through
    // it). dataIni and dataFim are "dd.mm.yyyy"; _bimestre "1" to "6". The
    // five control values are the opening balances of lines 55, 56, 67 and
    // 68 and line 64 of 2020 and 2021.
    TDM_RREO_ANEXO12(const dataset::ConnectionParams& Conn, const QString& layoutStn, const QString& dataIni,
                     const QString& dataFim, const QString& _bimestre, bool _apaga,
                     const QString& bimestreRefer, int _divisor, bool notaExp, bool _errata, bool _Layout1506,
                     const dataset::ConnectionParams& connAnt, double controlePercAnoAnt,
                     double controlePercAnosAnt, double controleRestosAnoAnt, double controleRestosAnosAnt,
                     double controleTotalRestosAnoAnt, bool _apaga_rp, AnnexContext contexto = {});
    ~TDM_RREO_ANEXO12();
    TDM_RREO_ANEXO12(const TDM_RREO_ANEXO12&) = delete;
    TDM_RREO_ANEXO12& operator=(const TDM_RREO_ANEXO12&) = delete;

    // Computes the bimester and replaces its stored rows in one transaction
    // (unless NAO_SALVA, which leaves the table untouched), then prints when
    // asked. False, with situacao() and mensagem() saying why, when the run
    // is refused, the layout is not available or anything failed; the
    // stored rows are then those of before.
    bool CALCULA_ANEXO12(bool COM_IMPRESSAO, bool NAO_SALVA = false);

    // The health commitments behind line 1 or 2 up to dataFim.
    AnnexStatement RETORNA_SAUDE(int linha, const QString& dataFim) const {
        return TDmMontaAnexo12::retornaSaudeFiltro(linha, dataFim);
    }

    // Prints the bimester's stored rows through the report service.
    void IMPRIMIR();
    // The report of the run's structure over the bimester's stored rows.
    report::Report relatorio();

    Situacao situacao() const { return m_estado.situacao(); }
    const QString& mensagem() const { return m_estado.mensagem(); }
    const AnnexRows& cdsGeral() const { return m_linhas; }

    int Ano() const { return ANO; }
    const QString& UF() const { return m_uf; }
    const QString& NomeCliente() const { return m_nomeCliente; }
    const dataset::Connection& conexaoAnterior() const { return _ConexaoAnt; }

    // The run's parameters as the rules read them (after a computation).
    const Anexo12Run& run() const { return m_run; }

    // The delete of a bimester's stored rows before a run: from 2020 the
    // unpaid-commitment rows filled outside the module stay unless asked.
    static AnnexStatement apagaPeriodo(int ano, const QString& bimestre, const QString& layout, bool apagaRp);

    // Evaluators of the rule class's sum formulas.
    void FAZ_SOMA(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void FAZ_SOMA_DESPESA(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void FAZ_SOMA_CONTROLES(int CODIGO_SOMA, const QString& CODIGO_SQL);

private:
    enum class Colunas { Receita, DespesaCompleta, Apuracao, Controle, Despesa2019, NaoComputada2019 };

    std::optional<QString> PREPARA_CALCULO();
    void SetLinhasRelatorio(int tipoLinhas);
    void INSERE_LINHAS(const LinhaAnexo12& linha);
    void SetSomaLinhas(int tipoRelatorio);
    void CALCULA_POR_ANO();
    void calcula2020();
    void calcula2019();
    void preencheSubfuncoes();
    void insereInscritos();
    void CALCULA_RP_SEM_DISPONIBILIDADE();
    void CALCULA_PERCENTUAL_2019();
    void CALCULA_DIFERENCA_2019();
    double aplicado2019() const;
    void preencheSecao(const QString& secao, int tipo, Colunas colunas);
    void preencheLinha(AnnexRows::Row& row, int tipo, Colunas colunas);
    void CALCULA_LINHAS_ESPECIAIS(int tipo);
    void CALCULA_MINIMO_ASPS();
    void CALCULA_CONTROLE_PERCENTUAL();
    void CALCULA_RESTOS_CANCELADOS();
    void CALCULA_CONTROLE_RESTOS();
    double linha45();
    void SALVA_ANEXO();

    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;
    void escreve(int codigo, const QString& coluna, double valor);
    double valorGuardado(const QString& sql, const QString& coluna);

    dataset::Connection _ConexaoAnt;
    dataset::Connection _Conexao;
    AnnexContext m_contexto;
    std::unique_ptr<TdmSTN> _dmSTN;

    QString LAYOUT_STN;
    QString TRREO_ANX12_DATAINI;
    QString TRREO_ANX12_DATAFIM;
    QString BIMESTRE;
    QString BIMESTRE_REFERENCIA;
    bool APAGA;
    int DIVISOR;
    bool NOTA_EXP;
    bool ERRATA;
    bool LAYOUT1506;
    double CONTROLE_PERCENTUAL_ANO_ANTERIOR;
    double CONTROLE_PERCENTUAL_ANOS_ANTERIORES;
    double CONTROLE_RESTOS_ANO_ANTERIOR;
    double CONTROLE_RESTOS_ANOS_ANTERIORES;
    double CONTROLE_TOTAL_RESTOS_ANO_ANTERIOR;
    bool APAGA_RP;

    int ANO = 0;
    QString m_uf;
    QString m_nomeCliente;

    QString VALOR_A_PEGAR;
    int CODIGO_LINHA = 0;
    int nivel1 = 0;
    double totalEmp = 0;
    double totalLiq = 0;
    bool _temAnoAnterior = false;
    std::optional<double> m_indice; // PARAMORC.INDICE; empty without a row or a value
    Anexo12Run m_run;
    AnnexRows m_linhas;
    std::vector<std::unique_ptr<report::TableRowSource>> m_linhasRelatorio;

    EstadoCalculo m_estado;
};

} // namespace zuvera::fiscal::rreo
