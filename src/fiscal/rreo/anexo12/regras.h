#pragma once

#include "fiscal/rreo/anexo12/monta_anexo12.h"

#include <functional>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What the parts of annex 12's rules share, behind TDmMontaAnexo12's
// dispatch: the rule sets by builder name, the conditions they are written
// with, and each year's revenue and expense rules.
//
// Conditions are constants of the program and match as prefixes; "_" is any
// one character. Expense conditions are written on tokens that each
// statement renders with its own aliases: {C} the budget line, {E} its
// element, {SF} its subfunction; revenue conditions on {R}, the revenue
// account.
namespace zuvera::fiscal::rreo::regras12 {

// ---------------------------------------------------------------------------
// The rule sets by builder name (linhas.cpp, consultas.cpp).

bool construida(const QString& builder);
bool temLinhas(const QString& builder);
bool temSomas(const QString& builder);

QList<LinhaAnexo12> linhas(const QString& builder, const Anexo12Run& run, int tipoLinhas);
QList<SomaAnexo12> somas(const QString& builder, int tipoRelatorio);
AnnexStatement filtro(const QString& builder, const Anexo12Run& run, int codigoLinha);

QString colunaPaga(const Anexo12Run& run, const QString& filtroLinha);

// The statements that read each table once for the revenue, expense and
// control lines of the kinds asked (TDmMontaAnexo12::consultasPorTabela).
QList<PassagemAnexo12> passagens(const RegrasAnexo12& regras, const Anexo12Run& run, const QList<int>& tipos);
QString fichasDasPassagens();

// The commitments of kind RD and those derived from one, left out of the
// committed expense, as the expense statements write it on the commitment Y.
QString comDespesaPessoal();

// The 24 elements of retired staff and pensions that the computed current
// expense leaves out, as EXCETO_CATEC holds them.
QString excetoCatec();

// The health commitments behind line 1 (the minimum's resources) or 2 (the
// others) up to the date, by the lists of its exercise.
AnnexStatement listagemSaude(int linha, const QDate& dataFim);

// ---------------------------------------------------------------------------
// Conditions (condicoes.cpp).

QString padroes(const QString& coluna, const QStringList& lista, bool negado);
QString algum(const QString& coluna, const QStringList& lista);  // any pattern
QString nenhum(const QString& coluna, const QStringList& lista); // no pattern
QString e(const QStringList& partes);
QString ou(const QStringList& partes);

// A test on the budget line alone ({C} and {SF}) that every row an expense
// condition admits meets, whatever the aliases it is written on: the
// condition itself when it does not name the element {E}; else for an AND
// those of its terms that give one, for an OR those of all its terms. Empty
// when there is none (an element test alone, a BETWEEN).
QString testeDaFicha(const QString& condicao);

// Revenue, on the account {R}.
extern const QString kCodre;
extern const QString kFonteR;
QString cod(const QStringList& codigos);
QString semCod(const QStringList& codigos);
QString fonte(const QStringList& fontes);
QString codFonte(const QStringList& codigos, const QStringList& fontes);

// Expense, on the budget line {C}.
extern const QString kCfpro;
extern const QString kFonteD;
extern const QString kElemento;
extern const QString kSaude; // a subfunction other than health's own
QString cfpro(const QStringList& prefixos);
QString fonteD(const QStringList& fontes);
QString elemento(const QString& grupo, const QStringList& exceto = {});
QString modalidade(const char* lista);

extern const QStringList kPessoal;
// The 103 subfunctions of function 10 that are not health's own.
QStringList subfuncoesNaoSaude(const QString& prefixo);
QStringList comPessoal(const QStringList& antes, const QStringList& depois);

// Revenue lines: R on the account, and the deducted account's condition
// where it is not R.
struct RegraReceita {
    int codigo;
    QString r;
    QString deducao = {};
};
using RegrasReceita = QList<RegraReceita>;

struct RegraDespesa {
    int codigo;
    QString c;
    bool consorcio = false; // consortium execution counts in the line too
};
using RegrasDespesa = QList<RegraDespesa>;

RegraDespesa regraDaLinhaDespesa(const RegrasDespesa& regras, int codigo);

extern const QStringList kSubfuncoes;
QString subfuncao(int i);
QString outrasSubfuncoes();
// The computed lines (23 to 42) and the lines not computed (78 to 97) of
// the seven subfunction groups, from each kind's current and capital tests;
// `naoSaude` is the not-computed "other subfunctions" condition.
RegrasDespesa gruposDespesa(const QString& computado, const QString& correnteComputada,
                            const QString& capital, const QString& naoComputado,
                            const std::function<QString(int)>& correnteNaoComputada, const QString& naoSaude,
                            bool consorcio);

// ---------------------------------------------------------------------------
// The national rules of 2019 to 2021 (regras_2019_2021.cpp).

RegrasReceita impostos1118();
extern const QStringList kTransferenciasSaude1118;
extern const QStringList kTransferencias2020;
const RegrasReceita& receita2019();
const RegrasDespesa& despesa2019();
const RegrasReceita& receita2020();
const RegrasDespesa& despesa2020();

// ---------------------------------------------------------------------------
// The national rules of 2022 to 2025 (regras_2022_2025.cpp).

const RegrasReceita& receita2022();
const RegrasReceita& receita2022Layout1506();
const RegrasReceita& receita2022RS();
const RegrasReceita& receita2023();
const RegrasReceita& receita2025();
const RegrasDespesa& despesa2022();
const RegrasDespesa& despesa2022Layout1506();
const RegrasDespesa& despesa2023();
RegrasDespesa despesa2025(const QString& excetoCatec);

// ---------------------------------------------------------------------------
// The state layouts of RO and GO (regras_estaduais.cpp).

const RegrasDespesa& despesa2019RO();
const RegrasDespesa& despesa2020RO();
const RegrasDespesa& despesa2019GO();
const RegrasDespesa& despesa2023GO();
const RegrasReceita& receita2023GO();

} // namespace zuvera::fiscal::rreo::regras12
