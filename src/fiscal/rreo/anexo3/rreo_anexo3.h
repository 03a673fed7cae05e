#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
#include "fiscal/rreo/anexo3/monta_anexo3.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_layout.h"

#include <map>
#include <memory>
#include <optional>
#include <QString>

namespace zuvera::fiscal::rreo {

namespace anexo3 {

// Rows typed in by another module of the suite; no computation touches them.
inline const QString kSemTransferencias = QStringLiteral("AND (TIPO_RELATORIO <> 'TRANSF') "
                                                         "AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') "
                                                         "AND (TIPO_RELATORIO <> 'TRANSF_AGENTE') ");

inline QString mesColuna(int n) {
    return QStringLiteral("MES%1").arg(n);
}

} // namespace anexo3

// RREO annex 3, net current revenue: for every revenue and deduction line the
// amounts of the twelve months that end with the reference month, their total
// and the line's current budget, computed into ANEXO_RREO_03. Months before
// the reference month's January come from the previous exercise's database,
// or from rows of that exercise typed into the current one.
class TDM_RREO_ANEXO3 : public ModuloAnexo {
public:
    using Situacao = SituacaoAnexo;

    // Conn and ConnAnt are the definitions of the current and the previous
    // exercise's databases: the module opens connections of its own. The
    // period is the reference month ("06").
    TDM_RREO_ANEXO3(const dataset::ConnectionParams& Conn, const dataset::ConnectionParams& ConnAnt,
                    ParametrosPeriodo parametros, AnnexContext contexto = {});
    // The same over the caller's live connections, which stay open; without
    // ConnAnt the previous exercise counts as missing.
    TDM_RREO_ANEXO3(dataset::Connection& Conn, dataset::Connection* ConnAnt, ParametrosPeriodo parametros,
                    AnnexContext contexto = {});
    ~TDM_RREO_ANEXO3() override;

    // Computes and stores the period (unless NAO_SALVA) and prints it when
    // asked. With ANO_REFERENCIA (the previous exercise's year, with month
    // "12") it computes the previous exercise's December from its own
    // database. False when the run is blocked, the layout is not available,
    // or anything failed; the previous rows of the period are then untouched.
    bool CALCULA_ANEXO3(bool COM_IMPRESSAO, const QString& ANO_REFERENCIA = {}, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override {
        return CALCULA_ANEXO3(comImpressao, {}, naoSalva);
    }

    // Reloads the period's stored rows and prints them through the report service.
    void IMPRIMIR() override;

    // Stores an empty packet of PI's health-programme resource links
    // ("Receitas PSF e PACS", for the user to fill), unless one exists.
    void CRIA_XML_PI();

    // The listing of the revenue entries of a month ("3") that make up net
    // current revenue in the exercise `ano`, to run on its database.
    AnnexStatement RETORNA_RCL(const QString& ano, const QString& mes);

    // The computed rows of the last run (also when it did not save).
    const AnnexRows& cdsGeral() const { return m_linhas; }
    const QString& MES() const { return parametros().periodo; }

    // The annex's report over the given stored rows (for printing and tests).
    report::Report relatorio(report::RowSource& rows) { return relatorio(rows, rotulosMeses()); }
    // The layout itself, with the twelve month captions ("JUL/2023"...), or
    // none to keep the layout's own.
    report::Report relatorio(report::RowSource& rows, const QStringList& meses);
    // The month captions of the period's stored month-header row; empty without one.
    QStringList rotulosMeses();

private:
    // Returns the message of a blocking problem, if any. Changes nothing.
    std::optional<QString> PREPARA_CALCULO(const QString& ANO_REFERENCIA);
    bool TEM_ANO_ANTERIOR();
    // The state layouts' switches and stored links (layout "N").
    void preparaRO();
    void interruptoresRO();  // PARAMSTN IRRF, PACS, PACS_RE_DESP
    QString linhasOcultas(); // the report's exclusions of lines
    std::optional<QString> preparaPI();
    bool temDigitacao();
    bool temLinhasDigitadas();
    void PREENCHE_VALORES();
    void preencheLinha(AnnexRows::Row& row);
    void preencheDigitado(AnnexRows::Row& row, int ateMes, double& total);
    void preencheAnterior(AnnexRows::Row& row, int ateMes, int sinal, double& total);
    QString layoutDigitacao() const;
    AnnexStatement apagaPeriodo() const;
    // ANO of the period's rows: the reference year, or the exercise.
    QString anoLinhas() const { return m_run.anoLinhas.isEmpty() ? QString::number(Ano()) : m_run.anoLinhas; }

    ConexaoAnexo m_conexaoAnt;

    QString ANOREFERENCIA;
    bool _temAnoAnterior = false;
    bool _temDigitacao = false;
    int INDICE_RESTOS = 28;
    Anexo3Run m_run;
    AnnexRows m_linhas;
    // The "SQL" lines of the run and their amounts by pass.
    QList<int> m_codigos;
    std::map<int, ValoresLinha> m_atuais;
    std::optional<std::map<int, ValoresLinha>> m_anteriores;
};

} // namespace zuvera::fiscal::rreo
