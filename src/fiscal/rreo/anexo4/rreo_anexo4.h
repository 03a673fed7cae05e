#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_context.h"
#include "fiscal/annex_run.h"
#include "fiscal/rreo/anexo4/monta_anexo4.h"

#include <optional>
#include <QDate>
#include <QString>

namespace zuvera::dataset {
class Connection;
class DataSet;
} // namespace zuvera::dataset

namespace zuvera::fiscal::rreo {

// RREO annex 4, the municipality's own pension scheme: revenues, expenses,
// contributions, reserves and assets of the capitalised and the
// pay-as-you-go plan, the scheme's administration and the benefits kept by
// the treasury, computed for one bimester into ANEXO_RREO_04. The previous
// exercise's columns come from its database, or from rows of that exercise
// typed into the current one.
class TDM_RREO_ANEXO4 {
public:
    using Situacao = SituacaoAnexo;

    // Conn and ConnAnt are the live connections of the current and the
    // previous exercise; the module never connects or disconnects them.
    TDM_RREO_ANEXO4(dataset::Connection& Conn, dataset::Connection& ConnAnt, const QString& dataIni,
                    const QString& dataFim, const QString& _bimestre, bool _apaga,
                    const QString& bimestreRefer, int _divisor, bool notaExp, bool _errata,
                    const QString& layoutStn, AnnexContext contexto = {});
    TDM_RREO_ANEXO4(const TDM_RREO_ANEXO4&) = delete;
    TDM_RREO_ANEXO4& operator=(const TDM_RREO_ANEXO4&) = delete;

    // Computes both plans (one pass for a state layout) and, unless
    // NAO_SALVA, replaces the bimester's computed rows with them all or
    // nothing. False when the run is blocked, the layout is not available or
    // anything failed; the stored rows are then untouched.
    bool CALCULA_ANEXO4(bool COM_IMPRESSAO, bool NAO_SALVA);

    Situacao situacao() const { return m_estado.situacao(); }
    const QString& mensagem() const { return m_estado.mensagem(); }
    // The rows of the last pass (plan F of a national run), saved or not.
    const AnnexRows& cdsGeral() const { return m_linhas; }

    int Ano() const { return m_ano; }
    const QString& UF() const { return m_uf; }
    const QString& NomeCliente() const { return m_nomeCliente; }
    const QString& BIMESTRE() const { return m_bimestre; }
    QString TRREO_ANX4_DATAFIM() const;
    const QString& LAYOUT_STN() const { return m_layout; }

    // The alteration columns of the split table that the expense rules up
    // to 2022 add: every bimester up to this one before 2021, this one from
    // 2021 ("+ Y.DOT_ALTER_3"); empty outside 1 to 6.
    static QString filtroDotacaoAltAuxiliar(int exercicio, const QString& bimestre);

private:
    // The message that stops the run, if any; touches nothing.
    std::optional<QString> PREPARA_CALCULO();
    void CRIA_METADATA_RELATORIO();
    void CALCULA_POR_ANO(bool NAO_SALVA);
    void calculaSecao(const SecaoAnexo4& secao, bool estadual);
    void preencheAnterior(AnnexRows::Row& row, const SecaoAnexo4& secao, bool estadual);
    void preencheDigitado(AnnexRows::Row& row, const SecaoAnexo4& secao, bool estadual);
    void calculaLinha41();
    bool TEM_ANO_ANTERIOR();
    bool temLinhasDigitadas();
    QDate dataAnterior() const;
    AnnexStatement apagaPeriodo() const;
    double valor(const dataset::DataSet& q, const char* coluna) const;

    dataset::Connection& m_conexao;
    dataset::Connection& m_conexaoAnt;
    AnnexContext m_contexto;

    QDate m_dataIni;
    QDate m_dataFim;
    QString m_bimestre;
    bool m_apaga;
    QString m_bimestreReferencia;
    int m_divisor;
    bool m_notaExp;
    bool m_errata;
    QString m_layout;

    int m_ano = 0;
    QString m_uf;
    QString m_nomeCliente;

    bool _temAnoAnterior = false;
    Anexo4Run m_run;
    AnnexRows m_linhas;
    EstadoCalculo m_estado;
};

} // namespace zuvera::fiscal::rreo
