#pragma once

#include "fiscal/annex.h"
#include "fiscal/rreo/anexo4/monta_anexo4.h"
#include "fiscal/rreo/anexo4/texto_sql.h"

#include <functional>
#include <QDate>
#include <QString>

// The query templates of the annex 4 layouts from 2022: revenue, expense,
// contribution, reserve and balance. The run's end date, the balance date
// and the plan are bound; the conditions are constants of the rules.
namespace zuvera::fiscal::rreo::anexo4 {

// The revenue template: revenue entries whose code matches the line, and the
// deduction entries that refer to such an entry.
struct ModeloReceita {
    QString cond;                           // " AND ..." on Y (the revenue entry)
    QString ded;                            // " AND ..." on Y (the deduction) and X (the entry it deducts)
    QString fonte;                          // " AND ..." on D, rewritten onto Y and A
    bool noveNaAlteracaoDeduzida = false;   // the deduction test again before the deduction's changes
    bool entidadeDaDeducaoSemAlias = false; // so that a condition on TABEMPRESA applies to the deduction
    bool totaisSemNulo = false;             // COALESCE around the three totals
};
AnnexStatement modeloReceita(const ModeloReceita& m, const Anexo4Run& run);

// The conditions of a revenue line as its statement writes them: on the
// revenue entry A (entity TABEMPRESA); for a deduction, on the deduction's
// entry A (entity TB) and the entry it deducts C, and in its changes Y and
// X. The statement tests an entry's changes and collections, and a
// deduction's collections, with these same terms on the same entries (named
// Y and X there), so the forecast's test serves them; a deduction's changes
// have a test of their own.
struct TrechosReceita {
    QString previsao;
    QString previsaoDeducao, alteracaoDeducao;
};
TrechosReceita trechosReceita(const ModeloReceita& m);

// Where a selection of the expense template stands: the class alias and the
// budget line's alias differ between them.
enum class LugarDespesa { Liquidacao, Pagamento, Empenho, Alteracao, Dotacao };

struct ModeloDespesa {
    // The whole selection of one place from the class test already written
    // on that place's alias, the budget line's alias ("D." or "B.") and the
    // entity's ("TABEMPRESA." or "TB.").
    std::function<QString(LugarDespesa, const QString& classe, const QString& linha, const QString& entidade)>
        selecao;
    QString expressaoClasse; // "%1" stands for the alias: "COALESCE(%1.CATEC_STN, %1.CATEC)"
    Condicao classe;
    Condicao dotacao;                // on COALESCE(D.CATEC_STN, D.CATEC)
    bool comDotacao = true;          // the budget's dotation part
    bool auxiliar = true;            // the split table's dotation part
    QString planoAuxiliar;           // its plan: ":TIPO_PLANO" or a constant
    QString alteracoesAuxiliar = {}; // its alteration terms; empty: those up to the bimester
    bool comPago = true;             // the paid amount among the totals (from 2021)
};
AnnexStatement modeloDespesa(const ModeloDespesa& m, const Anexo4Run& run);

// The conditions of an expense line as its statement writes them, place by
// place: commitment (B the commitment, D its budget line), liquidation and
// payment (Y the commitment), the budget's dotation (B the budget line, TB
// its entity) and changes (D), and the split table (Y) with its plan and
// alteration terms. Empty where the line has no such part.
struct TrechosDespesa {
    QString emp, liq, pag;
    QString dot, alt;
    QString aux, planoAuxiliar, alteracoesAuxiliar;
};
// How the places' aliases are written: as the line's statement writes them,
// or as a pass that reads each budget line once, where the liquidated and
// paid commitment is B as the committed one is, and the dotation's budget
// line is D with its entity TABEMPRESA as the changes' is.
enum class Apelidos { DaLinha, DoLote };
TrechosDespesa trechosDespesa(const ModeloDespesa& m, const Anexo4Run& run,
                              Apelidos apelidos = Apelidos::DaLinha);

// Ledger contributions, credit less debit, up to the end date.
AnnexStatement modeloAporte(const QString& cond, const Anexo4Run& run, const QString& plano = {});
// Ledger balances, debit less credit, up to `data`.
AnnexStatement modeloSaldo(const QString& cond, const QDate& data);

// A ledger line as its statement tests the movements (CONDIA_OXB's own
// columns, unqualified) and what it sums of those that pass: credit less
// debit for a contribution, debit less credit for a balance.
struct ModeloRazao {
    QString cond;
    bool credito = false;
};
ModeloRazao razaoAporte(const QString& cond);
ModeloRazao razaoSaldo(const QString& cond);
// The reserve from 2022: 1 the revenue collected before, 2 the budget reserve.
AnnexStatement modeloReserva(int codigo);

// ", SUM(...) AS NPROCESSADA " in the sixth bimester, otherwise empty.
QString sqlRpNaoProcessado(const Anexo4Run& run);

} // namespace zuvera::fiscal::rreo::anexo4
