#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_context.h"
#include "fiscal/annex_run.h"
#include "fiscal/dm_stn.h"
#include "fiscal/rreo/monta_anexo9.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_layout.h"

#include <memory>
#include <QString>

namespace zuvera::fiscal::rreo {

// RREO annex 9, the golden rule: revenue from credit operations against
// capital expenditure up to the end of a bimester, with two typed-in
// deductions, computed into ANEXO_RREO_09.
class TDM_RREO_ANEXO9 {
public:
    using Situacao = SituacaoAnexo;

    // Conn is the caller's live connection of the current exercise; dataIni
    // and dataFim are "dd.mm.yyyy"; _bimestre "1" to "6" (a leading zero is
    // dropped). The typed values of lines 6 and 7 are stored as given.
    TDM_RREO_ANEXO9(dataset::Connection& Conn, const QString& dataIni, const QString& dataFim,
                    const QString& _bimestre, bool _apaga, const QString& bimestreRefer, int _divisor,
                    bool notaExp, bool _errata, double valorDot1, double valorDot2, double valorEmp1,
                    double valorEmp2, AnnexContext contexto = {});
    ~TDM_RREO_ANEXO9();
    TDM_RREO_ANEXO9(const TDM_RREO_ANEXO9&) = delete;
    TDM_RREO_ANEXO9& operator=(const TDM_RREO_ANEXO9&) = delete;

    // Computes the bimester and replaces its stored rows in one transaction
    // (unless NAO_SALVA), then prints when asked. False when the exercise has
    // no layout or anything failed; the stored rows are then those of before.
    bool CALCULA_ANEXO9(bool COM_IMPRESSAO, bool NAO_SALVA = false);

    // Reloads the bimester's stored rows and prints them through the report service.
    void IMPRIMIR();

    // A column of the working row of a line; 0 without that line.
    double RETORNA_VALOR_LINHA(int codigo, const QString& coluna) const;

    Situacao situacao() const { return m_estado.situacao(); }
    const QString& mensagem() const { return m_estado.mensagem(); }
    const AnnexRows& cdsGeral() const { return m_linhas; }
    const QString& BIMESTRE() const { return m_bimestre; }
    int Ano() const { return m_ano; }

    // The annex's report over the stored revenue, expense and result rows.
    report::Report relatorio(report::RowSource& receitas, report::RowSource& despesas,
                             report::RowSource& resultado);

private:
    void PREPARA_CALCULO();
    void preencheConsultadas();
    void preencheDigitada(int codigo, double dotacao, double empenhado);
    void preencheResultado();

    dataset::Connection& m_conexao;
    AnnexContext m_contexto;
    std::unique_ptr<TdmSTN> m_dmSTN;

    QString TRREO_ANX9_DATAINI;
    QString TRREO_ANX9_DATAFIM;
    QString m_bimestre;
    bool APAGA;
    QString BIMESTRE_REFERENCIA;
    int DIVISOR;
    bool NOTA_EXP;
    bool ERRATA;
    double VALOR_DOT1;
    double VALOR_DOT2;
    double VALOR_EMP1;
    double VALOR_EMP2;

    int m_ano = 0;
    QString m_nomeCliente;

    Anexo9Run m_run;
    AnnexRows m_linhas;
    EstadoCalculo m_estado;
};

} // namespace zuvera::fiscal::rreo
