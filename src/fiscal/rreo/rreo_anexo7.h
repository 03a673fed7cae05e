#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_module.h"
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
// Each row's nine amounts come from one correlated subquery apiece; the
// computation reads the same figures through the statement below.
AnnexStatement sqlRestos(const QDate& dataFim);

// The groups the rows of sqlRestos are summed from, in one read of the
// commitments: each commitment's settlements and payments summed through
// its index, the commitments grouped by power, organ, entity, modality
// ("EXCETO" or "INTRA") and whether the line is processed, with the names
// of the power and organ and the kind of entity, ordered by power and organ.
// A row's amount is the sum of the groups of its power or organ and modality.
AnnexStatement sqlRestosPorGrupo(const QDate& dataFim);

// RREO annex 7, unpaid commitments carried over from earlier exercises by
// power and organ, processed and not processed, computed into ANEXO_RREO_07
// for one bimester.
class TDM_RREO_ANEXO7 : public ModuloAnexo {
public:
    using Situacao = SituacaoAnexo;

    // Conn is the caller's live connection of the current exercise; the
    // period is a bimester with its dates.
    TDM_RREO_ANEXO7(dataset::Connection& Conn, ParametrosPeriodo parametros, AnnexContext contexto = {});
    ~TDM_RREO_ANEXO7() override;

    // Computes the bimester and replaces its stored rows in one transaction
    // (unless NAO_SALVA), then prints when asked. False when anything failed;
    // the stored rows are then those of before.
    bool CALCULA_ANEXO7(bool COM_IMPRESSAO, bool NAO_SALVA = false);
    bool calcula(bool comImpressao, bool naoSalva) override { return CALCULA_ANEXO7(comImpressao, naoSalva); }

    // Reloads the bimester's stored rows and prints them through the report service.
    void IMPRIMIR() override;

    // True when some commitment carried over lacks the previous exercise's
    // unit or classification (its amounts cannot be placed in the annex).
    bool VERIFICA_RESTOS();

    const AnnexRows& cdsRestos() const { return m_linhas; }
    const QString& BIMESTRE() const { return parametros().periodo; }

    // The annex's report over the given stored rows.
    report::Report relatorio(report::RowSource& rows);

private:
    void INSERE_TOTAIS();
    void CALCULA_RESTOS(const QDate& fim);
    void SOMA_MODALIDADE(int linha, const QString& modalidade);

    QString m_ultimoTipo; // TIPO of the query's last row, given to the fixed lines

    AnnexRows m_linhas;
};

} // namespace zuvera::fiscal::rreo
