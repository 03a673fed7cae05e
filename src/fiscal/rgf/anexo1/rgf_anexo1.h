#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/layout_years.h"
#include "fiscal/rgf/anexo1/lote.h"
#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/query.h"

#include <memory>
#include <optional>
#include <QString>
#include <vector>

namespace zuvera::report {
struct Report;
class TableRowSource;
} // namespace zuvera::report

namespace zuvera::fiscal::rgf {

struct LinhasLimites;

// The run values of RGF annex 1 besides the period: whose personnel
// expense ("C" consolidated, "E" executive, "L" legislative, "UG" one
// management unit with its type and code), the detailed RCL figures of the
// report, and the month filter of the previous exercise's pass (state
// layouts only).
struct EntidadeRgf1 {
    QString tipoEntidade = QStringLiteral("C");
    QString tipoUG = {};
    QString entidade = {};
    bool rclDetalhada = false;
    bool filtroMesReferencia = false;
};

// A row of ANEXO_RGF_01_TRAJETORIA: the DTP of a period above the maximum
// limit and the deadline to bring it back.
struct LinhaTrajetoria {
    int QUAD = 0;
    int ANO = 0;
    QString ENTIDADE, PRAZO, DTP_E, DTP_L, DTP_M, DTP_2, DTP_3, RM, RR, EXED, PIB, LAYOUT_STN, SEMESTRAL;

    bool operator==(const LinhaTrajetoria&) const = default;
};

// The trajectory block a report shows: 0 none, else the number of periods,
// with the row it prints.
struct BlocoTrajetoria {
    int periodos = 0;
    LinhaTrajetoria linha;
};

// The signature region of the report and which of its signatories show.
struct RegiaoAssinaturas {
    QString regiao; // "ppRegAss2", "ppRegAss6", "ppRegAss7", "ppRegionAssinatura", "ppRegionAssinatura6"
    QList<int> signatarios;

    bool operator==(const RegiaoAssinaturas&) const = default;
};

// The statement's title and power line by entity type.
struct TituloRgf1 {
    QString titulo; // ppDesmonMES
    QString poder;  // PPPODERm
};

// The exercises and state layouts RGF annex 1 has rules for.
const JanelaLayout& janelaRgf1();

// RGF annex 1, personnel expense over the twelve months that end with the
// reference month against the net current revenue (RCL), with the legal
// limits, computed into ANEXO_RGF_01; the
// excess-reduction and return-trajectory rows of LC 178/2021 are kept
// beside it.
class TDM_RGF_ANEXO1 : public ModuloAnexo {
public:
    using Situacao = SituacaoAnexo;

    // Conn, ConnAnt and ConnPcasp are the definitions of the current and the
    // previous exercise's databases and the court's chart of accounts; the
    // period is the reference month ("04").
    TDM_RGF_ANEXO1(const dataset::ConnectionParams& Conn, const dataset::ConnectionParams& ConnAnt,
                   const dataset::ConnectionParams& ConnPcasp, ParametrosPeriodo parametros,
                   EntidadeRgf1 entidade = {}, AnnexContext contexto = {});
    // The same over the caller's live connections, which stay open; without
    // ConnAnt the previous exercise counts as missing.
    TDM_RGF_ANEXO1(dataset::Connection& Conn, dataset::Connection* ConnAnt,
                   const dataset::ConnectionParams& ConnPcasp, ParametrosPeriodo parametros,
                   EntidadeRgf1 entidade = {}, AnnexContext contexto = {});
    ~TDM_RGF_ANEXO1() override;

    // Computes the month and replaces its stored rows, with the side rows,
    // in one transaction (unless NAO_SALVA), then prints when asked. False,
    // with situacao() and mensagem() saying why, when the run is refused,
    // the layout is not available, the RCL could not be computed or
    // anything failed; the stored rows are then those of before.
    bool CALCULA_ANEXO_RGF1(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override {
        return CALCULA_ANEXO_RGF1(comImpressao, naoSalva);
    }

    void IMPRIMIR() override;
    // The report over the run's stored rows (for printing and tests).
    report::Report relatorio();

    // Rebuilds the trajectory rows of the entity type and layout for the
    // month in one transaction; the refusal when a value does not fit its
    // column (nothing changed then).
    std::optional<QString> ATUALIZA_TRAJETORIA();
    // The listing of the personnel commitments of a month ("06") of an
    // exercise; an exercise that is not a number is refused (UserError).
    static AnnexStatement RETORNA_RGF(const QString& MES, const QString& ANO);
    // The deadline of a period's excess: "22025/32025".
    static QString RETORNA_PRAZO(int periodo, int ano, const QString& pib);
    // The block the report shows for the month from the rows of the
    // exercise and of the year before.
    static BlocoTrajetoria escolheTrajetoria(int mes, int ano, bool semestral,
                                             const QList<LinhaTrajetoria>& doAno,
                                             const QList<LinhaTrajetoria>& doAnoAnterior);
    static RegiaoAssinaturas regiaoAssinaturas(const QList<bool>& assina);
    static TituloRgf1 titulo(const QString& tipoEntidade, const QString& nomeCliente,
                             const QString& nomeEntidade, const QString& nomeCamara);
    // The RCL section month by month and the monthly "% DA DESPESA SOBRE A
    // RCL" line, in memory (computing annex 3 first when its month is
    // missing). Filled for the report when the run asks for the detail.
    bool CALCULA_RCL_DETALHADA();
    // One position of the walk over the RCL section's lines: what the line
    // takes and the moves of the annex 3 cursor before and after it.
    struct PassoRcl {
        enum class Tipo {
            Copia,             // the annex 3 line's month
            CopiaSomaSeguinte, // the annex 3 line's month plus the next line's
            Deducoes,
            Ajustada, // the annex 3 line's month less the month's deduction
            Dtp,
            Maximo,
            Prudencial,
            Alerta
        };
        int antes = 0;
        Tipo tipo = Tipo::Copia;
        int depois = 0;

        bool operator==(const PassoRcl&) const = default;
    };
    // The walk of a state, layout and exercise; posicaoDtp is the place of
    // the DTP line among the RCL section's lines, which close with it and
    // its three limits (the SP and GO layouts walk their own annex 3 lines
    // up to it).
    static QList<PassoRcl> passosRcl(const QString& uf, const QString& layout, int ano, int posicaoDtp);
    const AnnexRows& cdsRCLDetalhado() const { return m_rclDetalhado; }
    const AnnexRows& cdsDTPDetail() const { return m_dtpDetail; }

    // The commitment class mapping: the classes of personnel commitments
    // whose national class is asked (cdsEmpenhos), and their commitments
    // (cdsEmpenhosSTN, with the national class's name from the chart of
    // accounts), filtered to the class in view by cdsEmpenhosAfterScroll.
    void abreEmpenhos();
    dataset::ClientDataSet& cdsEmpenhos();
    dataset::ClientDataSet& cdsEmpenhosSTN();
    void cdsEmpenhosAfterScroll();
    // Gives every commitment in view the national class of the current one.
    void PREENCHER_CATEC_STN(const QString& DESCRICAO);
    // Saves the commitments' classes in one transaction and says how it went.
    bool SALVA_BANCO();

    // A percentage as the trajectory stores it: "54,12%".
    static QString textoPercentual(double valor);

    // The lines of the last run.
    const AnnexRows& cdsGeral() const { return m_linhas; }
    dataset::ClientDataSet& cdsExcedente();
    dataset::ClientDataSet& cdsRetorno();

    // Settings packets of the file store (the previous exercise's with
    // MUDA_CONEXAO); see PacotesXml.
    void CARREGA_XML_DB(dataset::DataSet& CDS, const QString& Arquivo, bool MUDA_CONEXAO);
    bool EXISTE_XML_DB(const QString& Arquivo);
    void GRAVA_XML_DB(dataset::DataSet& CDS, const QString& Arquivo);
    void CRIA_XML_PI();

    // The previous-exercise pass of the SP layout's line 16 of 2019 reads
    // the pension entity's own ledger account; off unless set.
    bool PARAMETRO_AUDESP_GAMBI = false;

    // A field of the run's line of that code; 0 without one.
    double RETORNA_VALOR_LINHA(const QString& codigo, const QString& campo) const;

    // A percentage text ("54,12%" or "54.12%") as a number; 0 when it is none.
    static double VALOR_PERCENTUAL(const QString& texto);
    // The difference of two percentage texts as pt-BR text with "%"
    // ("54,00%" and "51,30%" give "2,7%"); a blank text reads the
    // trajectory's value given beside it.
    static QString DIFERENCA_PERCENTUAL(const QString& primeiro, const QString& segundo,
                                        const QString& dtpE = {}, const QString& rm = {});
    // The periods a stored deadline means, named as the report names its
    // periods: "22025/32025" with "º Quadrimestre" gives "2º Quadrimestre/2025
    // a 3º Quadrimestre/2025". A text of another shape is shown as stored.
    static QString TEXTO_PRAZO(const QString& prazo, const QString& nomePeriodo);

    const QString& MES() const { return parametros().periodo; }
    const QString& TipoEntidade() const { return m_entidade.tipoEntidade; }
    const QString& ENTIDADE() const { return m_entidade.entidade; }
    const QString& LAYOUT_STN() const { return parametros().layoutStn; }
    double LMT_MAX = 0;
    double LMT_PRU = 0;
    double LMT_ALERT = 0;
    int CODIGO_LINHA_DTP = 0;
    QString DTP_PERC;
    int CONTROLE_INDICE_RCL = 0;
    QString CODIGO_LINHA_FIM;
    QString CONFORME_LAYOUT;
    QString PIB_TRAJETORIA = QStringLiteral("N");
    bool SEMESTRAL = false;
    int MES_TRAJETORIA = 4;
    QString NOME_QUAD;
    QString FILTRO_RESTOS;
    QString stnLayoutCalculo;
    // Set for the RO layout without the previous exercise; no step reads it.
    QString FILTRO_LINHA_RO;
    bool temAnoAnterior() const { return _temAnoAnterior; }
    const AnexoRgf1Run& run() const { return m_run; }

    // The run's entity condition on the annex tables and its values.
    QString FILTRO_TIPO_ENTIDADE() const;
    QVariantMap parametrosEntidade() const;

private:
    TDM_RGF_ANEXO1(ConexaoAnexo Conn, ConexaoAnexo ConnAnt, const dataset::ConnectionParams& ConnPcasp,
                   ParametrosPeriodo parametros, EntidadeRgf1 entidade, AnnexContext contexto);
    struct Lateral;
    struct Empenhos;
    void cdsEmpenhosSTNAfterOpen();

    std::optional<QString> PREPARA_CALCULO();
    // The settings of the RO and PI layouts; the refusal of a missing or
    // malformed packet.
    std::optional<QString> preparaEstado();
    std::optional<QString> MONTA_LINHAS();
    void ABRE_DADOS();
    bool CALCULA_LINHAS();
    // The statements of the queried lines, each pass's read together.
    void leLotes(const QList<AnnexRows::Row*>& linhas);
    bool leAnoAnterior() const;
    void preencheLinha(AnnexRows::Row& row);
    void preencheDigitado(AnnexRows::Row& row, int coluna, double& total);
    void preencheAnterior(AnnexRows::Row& row, int coluna, double& total);
    void somaExecutadas();
    void somaExecutadasSP();
    bool CALCULA_RCL();
    bool calculaAnexo3();
    void CALCULA_LIMITES(double RCL);
    void CALCULA_LIMITES_ESTADO(double RCL, const LinhasLimites& linhas);
    double rclAjustadaRS(double RCL);
    void CALCULA_LIMITES_RS(double RCL);
    double TRANSF_EMENDAS_INDIVIDUAIS();
    double TRANSF_EMENDAS_BANCADA();
    double TRANSF_AGENTES_SAUDE();
    double receitaTransferencias(bool individual);
    double digitadoAnterior(const QString& codigo, const QString& layout);
    double camaraTransferencias(const QString& secao, const QString& linha, bool atual, bool anterior,
                                const QString& layout);
    double valorAnexo3(const QString& codigo, const QString& layout);
    void importaTrajetoria();
    bool VERIFICA_ANO_ANTERIOR();
    void salvaTudo();
    AnnexStatement apagaPeriodo() const;
    void escreve(int codigo, double valor, double perc);
    // "X" is read as "N" wherever stored rows of another run are looked up.
    QString layoutLeitura() const;
    // The layout of the stored deductions and of the chamber's RCL rows.
    QString layoutDeducoes() const;
    std::unique_ptr<dataset::Query> consulta(dataset::Connection& conexao, const QString& sql,
                                             QVariantMap params = {}) const;

    void IMPORTA_TRAJETORIA_ANTERIOR();
    QList<LinhaTrajetoria> trajetorias(dataset::Connection& conexao, int ano, bool doRun) const;
    void gravaTrajetoria(const LinhaTrajetoria& linha);
    double percentualDtp(const QString& mes);
    int signatarioId();
    // The heading of the report (month captions, title and power line, the
    // trajectory block, signatories, note and errata), read at the first
    // print and kept for the module's life, as printing again from the
    // preview repeats the same pages.
    struct Cabecalho;
    Cabecalho leCabecalho();
    // MG's state layout from 2023: the exclusions section and the prefixed power line.
    bool estadualMG() const;
    std::shared_ptr<Cabecalho> m_cabecalho;

    EntidadeRgf1 m_entidade;
    std::vector<std::unique_ptr<report::TableRowSource>> m_linhasRelatorio;
    dataset::Connection& conexaoAnterior() const { return *m_conexaoAnt; }
    ConexaoAnexo m_conexaoAnt;
    dataset::Connection _ConexaoPCASP;
    std::unique_ptr<Lateral> m_excedente;
    std::unique_ptr<Lateral> m_retorno;
    std::shared_ptr<Empenhos> m_empenhos; // opened on first use
    LoteLiquidacoes m_loteAtual, m_loteAnterior;

    bool _temAnoAnterior = false;
    bool _temDigitacao = false;
    int _tipo_Entidade = 0;
    bool IMPORTADO = false;
    bool forcarFiltroMesReferencia = false;
    QString MESES_ANO_ANTERIOR;
    QString CAMPO_VALOR;
    QString CODIGO_LINHA;
    QString FILTRO_TRANSFERENCIA;
    QString FILTRO_TRANSFERENCIA_BANCADA;
    QString CAMPOS_TRANSF;
    QString CAMPOS_TRANSF_CA;
    QString m_mesConsulta; // the month of the RCL reads ("12" in a chamber's database)

    AnexoRgf1Run m_run;
    AnnexRows m_linhas;
    AnnexRows m_rclDetalhado = TdmMontaAnexoRgf1::novasLinhas();
    AnnexRows m_dtpDetail = TdmMontaAnexoRgf1::novasLinhas();
};

} // namespace zuvera::fiscal::rgf
