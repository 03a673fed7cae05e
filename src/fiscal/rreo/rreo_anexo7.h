#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_context.h"
#include "fiscal/annex_run.h"
#include "fiscal/dm_stn.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_layout.h"

#include <memory>
#include <QDate>
#include <QString>

namespace zuvera::fiscal::rreo {

// Value columns of ANEXO_RREO_07, in the table's order.
QStringList anexo7ValueColumns();

// The statement of the unpaid commitments carried over, one row per organ and
// per power of group I (except intra-budget) and per power of group II
// (intra-budget), with the amounts up to `dataFim`, ordered by power, organ
// (the power's own rows first) and modality.
AnnexStatement sqlRestos(const QDate& dataFim);

// RREO annex 7, unpaid commitments carried over from earlier exercises by
// power and organ, processed and not processed, computed into ANEXO_RREO_07
// for one bimester.
class TDM_RREO_ANEXO7 {
public:
    using Situacao = SituacaoAnexo;

    // Conn is the caller's live connection of the current exercise; dataIni
    // and dataFim are "dd.mm.yyyy"; _bimestre "1" to "6" (a leading zero is
    // dropped).
    TDM_RREO_ANEXO7(dataset::Connection& Conn, const QString& dataIni, const QString& dataFim,
                    const QString& _bimestre, bool _apaga, const QString& bimestreRefer, int _divisor,
                    bool notaExp, bool _errata, AnnexContext contexto = {});
    ~TDM_RREO_ANEXO7();
    TDM_RREO_ANEXO7(const TDM_RREO_ANEXO7&) = delete;
    TDM_RREO_ANEXO7& operator=(const TDM_RREO_ANEXO7&) = delete;

    // Computes the bimester and replaces its stored rows in one transaction
    // (unless NAO_SALVA), then prints when asked. False when anything failed;
    // the stored rows are then those of before.
    bool CALCULA_ANEXO7(bool COM_IMPRESSAO, bool NAO_SALVA = false);

    // Reloads the bimester's stored rows and prints them through the report service.
    void IMPRIMIR();

    // True when some commitment carried over lacks the previous exercise's
    // unit or classification (its amounts cannot be placed in the annex).
    bool VERIFICA_RESTOS();

    Situacao situacao() const { return m_estado.situacao(); }
    const QString& mensagem() const { return m_estado.mensagem(); }
    const AnnexRows& cdsRestos() const { return m_linhas; }
    const QString& BIMESTRE() const { return m_bimestre; }
    int Ano() const { return m_ano; }

    // The annex's report over the given stored rows.
    report::Report relatorio(report::RowSource& rows);

private:
    void INSERE_TOTAIS();
    void CALCULA_RESTOS(const QDate& fim);
    void SOMA_MODALIDADE(int linha, const QString& modalidade);

    dataset::Connection& m_conexao;
    AnnexContext m_contexto;
    std::unique_ptr<TdmSTN> m_dmSTN;

    QString TRREO_ANX7_DATAINI;
    QString TRREO_ANX7_DATAFIM;
    QString m_bimestre;
    bool APAGA;
    QString BIMESTRE_REFERENCIA;
    int DIVISOR;
    bool NOTA_EXP;
    bool ERRATA;

    int m_ano = 0;
    QString m_nomeCliente;
    QString m_ultimoTipo; // TIPO of the query's last row, given to the fixed lines

    AnnexRows m_linhas;
    EstadoCalculo m_estado;
};

} // namespace zuvera::fiscal::rreo
