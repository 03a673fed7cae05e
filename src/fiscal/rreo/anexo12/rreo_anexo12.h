#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo12/monta_anexo12.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_layout.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QHash>
#include <QString>
#include <vector>

namespace zuvera::report {
class TableRowSource;
}

namespace zuvera::fiscal::rreo {

// The opening balances of the control lines, typed by the user: lines 55
// and 56 (earlier shortfalls of the minimum), 67 and 68 (cancelled unpaid
// commitments) and line 64 of 2020 and 2021. The generators pass 0.
struct ControlesAnexo12 {
    double percentualAnoAnterior = 0;
    double percentualAnosAnteriores = 0;
    double restosAnoAnterior = 0;
    double restosAnosAnteriores = 0;
    double totalRestosAnoAnterior = 0;
};

// RREO annex 12, health, for one bimester: the revenue base of the minimum
// spending on public health actions and services, the health spending, the
// minimum-share test and its control lines, computed into ANEXO_RREO_12 on
// the caller's connection or on one of its own.
class TDM_RREO_ANEXO12 : public ModuloAnexo {
public:
    using Situacao = SituacaoAnexo;
    using Controles = ControlesAnexo12;

    // The exercises and state layouts annex 12 has rules for.
    static const JanelaLayout& janela();

    // Conn and connAnt are the definitions of the current and the previous
    // exercise's databases (connAnt may be empty; nothing is read through
    // it). The period is the bimester with its dates; _Layout1506 selects
    // the alternative 2022 national rules; _apaga_rp also replaces the kept
    // unpaid-commitment rows.
    TDM_RREO_ANEXO12(const dataset::ConnectionParams& Conn, const dataset::ConnectionParams& connAnt,
                     ParametrosPeriodo parametros, Controles controles = {}, bool _Layout1506 = false,
                     bool _apaga_rp = false, AnnexContext contexto = {});
    // The same over the caller's live connection, which stays open: its
    // caches are warm, and a transaction the caller holds is joined.
    TDM_RREO_ANEXO12(dataset::Connection& Conn, const dataset::ConnectionParams& connAnt,
                     ParametrosPeriodo parametros, Controles controles = {}, bool _Layout1506 = false,
                     bool _apaga_rp = false, AnnexContext contexto = {});
    ~TDM_RREO_ANEXO12() override;

    // Computes the bimester and replaces its stored rows in one transaction
    // (unless NAO_SALVA, which leaves the table untouched), then prints when
    // asked. False, with situacao() and mensagem() saying why, when the run
    // is refused, the layout is not available or anything failed; the
    // stored rows are then those of before.
    bool CALCULA_ANEXO12(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override {
        return CALCULA_ANEXO12(comImpressao, naoSalva);
    }

    // The health commitments behind line 1 or 2 up to dataFim.
    AnnexStatement RETORNA_SAUDE(int linha, const QString& dataFim) const {
        return TDmMontaAnexo12::retornaSaudeFiltro(linha, dataFim);
    }

    // Prints the bimester's stored rows through the report service.
    void IMPRIMIR() override;
    // The report of the run's structure over the bimester's stored rows.
    report::Report relatorio();

    const AnnexRows& cdsGeral() const { return m_linhas; }
    // The working set for a caller that edits its rows before the
    // operations below.
    AnnexRows& cdsGeral() { return m_linhas; }

    // Operations on the unpaid-commitment rows (section EXECUCAO_RESTOS) of
    // the working set, for a caller that keys them in; no computation calls
    // them.
    // Clears the section's amounts, names lines 58 to 62 after their
    // exercises ("Empenhos de 2024 ", ... "Empenhos de 2020 e anteriores ")
    // and then runs localizaRestos.
    void zeraRegistros();
    // Line 58's liquidated amount is line 45's commitments (0 without line 45).
    void localizaRestos();
    // Each section row's credits above the opening appropriation, enrolled
    // and unprocessed amounts from its typed ones.
    void calculaCampos();
    // Line 63 takes the section's negative unprocessed amounts, then the
    // cancelled-commitment control lines are worked out again. False, with
    // situacao() and mensagem() saying why, when the run's checks refuse it
    // or a read fails.
    bool calculaTotalRestosNegativos();
    // Gives every amount column of the working set the display format
    // "#,###,##0.00"; formatoExibicao() is empty for a column without one.
    void formataCds();
    QString formatoExibicao(const QString& coluna) const { return m_formatos.value(coluna); }
    const QString& BIMESTRE() const { return parametros().periodo; }
    const QString& LAYOUT_STN() const { return parametros().layoutStn; }
    const dataset::Connection& conexaoAnterior() const { return _ConexaoAnt; }

    // The run's parameters as the rules read them (after a computation).
    const Anexo12Run& run() const { return m_run; }

    // The delete of a bimester's stored rows before a run: from 2020 the
    // unpaid-commitment rows filled outside the module stay unless asked.
    static AnnexStatement apagaPeriodo(int ano, const QString& bimestre, const QString& layout, bool apagaRp);

    // Line 45's statements for a year (RO's resources when `ro`): `empenhos`
    // gives the health commitments' unprocessed (NPROCESSADOS) and processed
    // (PROCESSADOS) unpaid amounts in one grouped read of the commitments
    // with their liquidations and payments, `caixa` the cash of health's
    // resources (SALDO). `naoProcessados` (EMPENHOS) and `saldo` (SALDO, the
    // cash less the processed amounts) read CALCULA_APAGAR once each and
    // give the same figures.
    struct ConsultasLinha45 {
        AnnexStatement empenhos;
        AnnexStatement caixa;
        AnnexStatement naoProcessados;
        AnnexStatement saldo;
    };
    static ConsultasLinha45 consultasLinha45(int ano, bool ro);

    // Evaluators of the rule class's sum formulas.
    void FAZ_SOMA(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void FAZ_SOMA_DESPESA(int CODIGO_SOMA, const QString& CODIGO_SQL);
    void FAZ_SOMA_CONTROLES(int CODIGO_SOMA, const QString& CODIGO_SQL);

private:
    TDM_RREO_ANEXO12(ConexaoAnexo conexao, const dataset::ConnectionParams& connAnt,
                     ParametrosPeriodo parametros, Controles controles, bool _Layout1506, bool _apaga_rp,
                     AnnexContext contexto);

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
    void CALCULA_PERCENTUAL_2019_ESTADUAL();
    void CALCULA_DIFERENCA_2019_ESTADUAL();
    double aplicado2019() const;
    double aplicado2019Estadual() const;
    void preencheSecao(const QString& secao, int tipo, Colunas colunas);
    // The figures of a queried line: from the passes per table when they
    // serve it, else from its own statement (empty when it has none).
    std::function<double(const QString&)> figuras(int tipo, int codigo);
    void calculaPorTabela();
    void preencheLinha(AnnexRows::Row& row, int tipo, Colunas colunas);
    void CALCULA_LINHAS_ESPECIAIS(int tipo);
    void CALCULA_MINIMO_ASPS();
    void CALCULA_MINIMO_ASPS_RO();
    void calculaMinimo(bool ro);
    void CALCULA_CONTROLE_PERCENTUAL();
    void CALCULA_RESTOS_CANCELADOS();
    void CALCULA_CONTROLE_RESTOS();
    double linha45(bool ro);
    void SALVA_ANEXO();
    // The 2019 structure: the year 2019, and GO's state layout in every exercise.
    bool estrutura2019() const { return TDmMontaAnexo12::estrutura2019(Ano(), LAYOUT_STN(), UF()); }
    // The unprocessed amount is asked for: the sixth bimester, and GO's state layout always.
    bool pedeNaoProcessado() const { return BIMESTRE() == u"6" || m_run.estadualGO(); }

    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;
    void escreve(int codigo, const QString& coluna, double valor);
    double valorGuardado(const QString& sql, const QString& coluna);

    dataset::Connection _ConexaoAnt;

    bool LAYOUT1506;
    Controles m_controles;
    bool APAGA_RP;

    QString VALOR_A_PEGAR;
    int CODIGO_LINHA = 0;
    int nivel1 = 0;
    double totalEmp = 0;
    double totalLiq = 0;
    bool _temAnoAnterior = false;
    std::optional<double> m_indice; // PARAMORC.INDICE; empty without a row or a value
    Anexo12Run m_run;
    // The kinds the passes per table read for the run, and what they gave
    // by kind and line (computed at the first line that asks).
    QList<int> m_tiposPorTabela;
    std::optional<std::map<std::pair<int, int>, QHash<QString, double>>> m_porTabela;
    AnnexRows m_linhas;
    QHash<QString, QString> m_formatos; // display formats of cdsGeral's columns
    std::vector<std::unique_ptr<report::TableRowSource>> m_linhasRelatorio;
};

} // namespace zuvera::fiscal::rreo
