#pragma once

#include "fiscal/annex_module.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/query.h"
#include "platform/report/report_layout.h"

#include <memory>
#include <QDate>
#include <QString>

namespace zuvera::fiscal::rreo {

// RREO annex 10, the actuarial projection of the municipality's own pension
// scheme: typed in, 76 years per plan in ANEXO_RREO_10. This module holds a
// plan's rows for the screen that types them, fills the missing years,
// recomputes results and balances, saves a plan all or nothing, and prints
// the statement. Plans are numbered 1 (capitalised, "P") and 2 (financial, "F").
// It has no period: its computation is the conferring of the plans.
class TDM_RREO_ANEXO10 : public ModuloAnexo {
public:
    // Reads the exercise from CADCLI: the projection starts the year before.
    explicit TDM_RREO_ANEXO10(dataset::Connection& conexao, AnnexContext contexto = {});
    ~TDM_RREO_ANEXO10() override;

    // Set by the owner before the operations.
    int ANO = 0;                 // first projection year
    int ANO_ANTERIOR = 0;        // the year whose financial-plan row takes the opening balance
    QString TIPO_PREVIDENCIARIO; // "P" when the capitalised plan is handled
    QString TIPO_FINANCEIRO;     // "F" when the financial plan is handled
    double SALDO_ANTERIOR = 0;   // opening balances
    double SALDO_ANTERIOR_F = 0;
    QDate DATA_AVALIACAO; // evaluation dates of the projections
    QDate DATA_AVALIACAO_F;
    int DIVISOR = 1; // 1 reais, 1000 thousands: the report only
    bool NOTA_EXP = false;
    bool ERRATA = false;
    // Set once a plan holds its 76 years: new rows are then the next year.
    bool MANUAL = false;

    // Reads a plan, completes its 76 years (or updates the opening balance
    // of a complete one), recomputes the balances and saves. True when the
    // plan was saved or there was nothing to do for it.
    bool CONFERE(int TIPO_PLANO);
    // Confers both handled plans (saving them unless naoSalva) and prints
    // them when asked.
    bool calcula(bool comImpressao, bool naoSalva) override;
    void GERA_PROJECAO(int TIPO_PLANO);
    void CALCULA_SALDO(int TIPO_PLANO);
    // Saves the plan's changes in one transaction; on failure nothing is
    // written and the changes stay to be saved again.
    bool SALVAR(int TIPO_PLANO);
    // A new row of a plan: once the plan is conferred the user is asked
    // "Inserir um novo ano na Projeção ?" and the row is the plan's next
    // year; false when the user says no, or, with a message, when the plan
    // was not conferred yet.
    bool INSERE_ANO(int TIPO_PLANO);

    // Prints the plans that are handled, in the divisor's unit; the rows
    // themselves keep their amounts.
    void IMPRIMIR() override;

    // The plan's rows, ordered by year (the screen binds them).
    dataset::ClientDataSet& cdsGeral();
    dataset::ClientDataSet& cdsFinanceiro();

    // The statement over the rows of the two plans, as printed.
    report::Report relatorio(report::RowSource& previdenciario, report::RowSource& financeiro) {
        return relatorio(previdenciario, financeiro, dmSTN().rodape());
    }
    report::Report relatorio(report::RowSource& previdenciario, report::RowSource& financeiro,
                             const TdmSTN::Rodape& rodape);

private:
    struct Plano;
    Plano* plano(int TIPO_PLANO);   // null when the plan is not handled
    int codigoDoAno(int ano) const; // CODIGO: the year's place in the projection, 1 for ANO
    dataset::ClientDataSet& aberto(Plano& p);
    void reabre(Plano& p);
    void confere(Plano& p, bool salvar);
    void grava(Plano& p);

    std::unique_ptr<Plano> m_previdenciario;
    std::unique_ptr<Plano> m_financeiro;
};

} // namespace zuvera::fiscal::rreo
