#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_context.h"
#include "fiscal/annex_module.h"
#include "fiscal/annex_run.h"
#include "fiscal/rreo/anexo4/auxiliar.h"
#include "fiscal/rreo/anexo4/lote.h"
#include "fiscal/rreo/anexo4/monta_anexo4.h"

#include <map>
#include <memory>
#include <optional>
#include <QDate>
#include <QString>
#include <tuple>
#include <vector>

namespace zuvera::dataset {
class Connection;
class DataSet;
} // namespace zuvera::dataset

namespace zuvera::report {
struct Report;
class TableRowSource;
} // namespace zuvera::report

namespace zuvera::fiscal::rreo {

// The four layouts of the annex's report.
enum class LayoutRelatorio4 { Relatorio, Relatorio2021, Relatorio2022, Relatorio2022Audesp };

// RREO annex 4, the municipality's own pension scheme: revenues, expenses,
// contributions, reserves and assets of the capitalised and the
// pay-as-you-go plan, the scheme's administration and the benefits kept by
// the treasury, computed for one bimester into ANEXO_RREO_04. The previous
// exercise's columns come from its database, or from rows of that exercise
// typed into the current one.
class TDM_RREO_ANEXO4 : public ModuloAnexo {
public:
    using Situacao = SituacaoAnexo;

    // Conn is the live connection of the current exercise, ConnAnt that of
    // the previous one (null or unreadable: no previous exercise); the
    // module never connects or disconnects them. The period is a bimester
    // with its dates.
    TDM_RREO_ANEXO4(dataset::Connection& Conn, dataset::Connection* ConnAnt, ParametrosPeriodo parametros,
                    AnnexContext contexto = {});
    ~TDM_RREO_ANEXO4() override;

    // Computes both plans (one pass for a state layout) and, unless
    // NAO_SALVA, replaces the bimester's computed rows with them all or
    // nothing. False when the run is blocked, the layout is not available or
    // anything failed; the stored rows are then untouched.
    bool CALCULA_ANEXO4(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override { return CALCULA_ANEXO4(comImpressao, naoSalva); }
    void IMPRIMIR() override;

    // The rows of the last pass (plan F of a national run), saved or not.
    const AnnexRows& cdsGeral() const { return m_linhas; }
    // The rows of every pass of the last run, in pass order.
    const QList<AnnexRows>& passagensCalculadas() const { return m_passagens; }

    const QString& BIMESTRE() const { return parametros().periodo; }
    QString TRREO_ANX4_DATAFIM() const;
    const QString& LAYOUT_STN() const { return parametros().layoutStn; }

    // The annex's report over the bimester's stored rows of the run's
    // layout code (for printing and tests); tells the user of a missing note
    // or errata.
    report::Report relatorio();
    // The layout of an exercise, layout code and client state.
    static LayoutRelatorio4 layoutRelatorio(int ano, const QString& layoutStn, const QString& uf);
    static QString nomeLayout(LayoutRelatorio4 layout);
    // Every stored row of the bimester and layout as printed last, for the
    // treasury's export; null before the first print.
    const report::TableRowSource* cdsExportacaoSICONFI() const { return m_exportacao.get(); }

    // The editor of the split table on this module's connection, exercise
    // and period.
    std::unique_ptr<TDmAuxiliarAnexo4> auxiliar();

    // The alteration columns of the split table that the expense rules up
    // to 2022 add: every bimester up to this one before 2021, this one from
    // 2021 ("+ Y.DOT_ALTER_3"); empty outside 1 to 6.
    static QString filtroDotacaoAltAuxiliar(int exercicio, const QString& bimestre);

private:
    // The message that stops the run, if any; touches nothing.
    std::optional<QString> PREPARA_CALCULO();
    void CRIA_METADATA_RELATORIO();
    void CALCULA_POR_ANO(bool NAO_SALVA);
    void calculaLote();
    void calculaSecao(const SecaoAnexo4& secao, bool estadual);
    void gravaDespesa(AnnexRows::Row& row, const anexo4::FigurasDespesa& f, bool anterior, bool nprocessada);
    void preencheAnterior(AnnexRows::Row& row, const SecaoAnexo4& secao, bool estadual);
    void preencheDigitado(AnnexRows::Row& row, const SecaoAnexo4& secao, bool estadual);
    void calculaLinha41();
    bool TEM_ANO_ANTERIOR();
    bool temLinhasDigitadas();
    QDate dataAnterior() const;
    AnnexStatement apagaPeriodo() const;
    double valor(const dataset::DataSet& q, const char* coluna) const;
    std::unique_ptr<report::TableRowSource> linhasSecao(const QString& tipoRelatorio, const QString& plano,
                                                        bool porNiveis) const;
    std::unique_ptr<report::TableRowSource> exportacao() const;
    void preparaAssinaturas4(report::Report& rel, bool antigo);
    void preparaNotas4(report::Report& rel);

    dataset::Connection* m_conexaoAnt;

    bool _temAnoAnterior = false;
    Anexo4Run m_run;
    AnnexRows m_linhas;
    QList<AnnexRows> m_passagens;
    // The revenue and expense lines' figures of both plans, read together
    // before the passes, by plan, section type and line code; a line missing
    // here runs its own statement.
    using ChaveDespesa = std::tuple<QString, int, int>;
    std::map<ChaveDespesa, anexo4::FigurasDespesa> m_despesas;
    std::map<ChaveDespesa, anexo4::FigurasDespesa> m_despesasAnt;
    std::map<ChaveDespesa, anexo4::FigurasReceita> m_receitas;
    std::map<ChaveDespesa, anexo4::FigurasReceita> m_receitasAnt;
    // The ledger lines' sums, at the end date and at the previous close.
    std::map<ChaveDespesa, double> m_razao;
    std::map<ChaveDespesa, double> m_razaoAnt;

    bool passou = false; // the report was prepared; a second print repeats it
    std::unique_ptr<report::Report> m_relatorio;
    std::vector<std::unique_ptr<report::TableRowSource>> m_linhasRelatorio;
    std::unique_ptr<report::TableRowSource> m_exportacao;
};

} // namespace zuvera::fiscal::rreo
