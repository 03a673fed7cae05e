#pragma once

#include "fiscal/annex.h"
#include "fiscal/layout_years.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Rules of RREO annex 4 (the municipality's own pension scheme): the lines,
// sums and line statements of every layout, kept as data (a base year and
// the changes of each later one) and read by the routines below.
namespace zuvera::fiscal::rreo {

// Section type numbers of GetFiltro.
inline constexpr int kAnexo4Receita = 1;
inline constexpr int kAnexo4Despesa = 2;
inline constexpr int kAnexo4Aporte = 3;
inline constexpr int kAnexo4Reserva = 4; // RPPS_ORC and RPPS_ANT
inline constexpr int kAnexo4Bens = 5;
inline constexpr int kAnexo4ReceitaAdm = 6;
inline constexpr int kAnexo4DespesaAdm = 7;
inline constexpr int kAnexo4BensAdm = 8;
inline constexpr int kAnexo4ReceitaTesouro = 9;
inline constexpr int kAnexo4DespesaTesouro = 10;

// What the rules read of the running computation; the data module fills it
// once per run and changes the plan between the passes.
struct Anexo4Run {
    int ano = 0;                          // CADCLI.MEXER: the one exercise of the run
    QString layout = QStringLiteral("S"); // "S" national, another letter a state layout
    QString uf;                           // CADCLI.EST
    QString bimestre;                     // "1" to "6"
    QString tipoPlano = QStringLiteral("P");
    QDate dataFim;                    // every statement counts up to this day (moved for `ant`)
    QString filtroPrevidencia;        // plan filter of the pass, read by the rules up to 2021
    QString filtroDotacaoAltAuxiliar; // alteration terms of the split table, up to 2022
};

// Which rule set computes a run.
enum class RegrasAnexo4 { NaoDisponivel, Nacional, EstadualSP };

// How a section's lines are filled from their statement.
enum class TipoSecao4 { Receita, Despesa, Aporte, Reserva, Saldo };

// One section of a plan pass: the section name and its statement type.
struct SecaoAnexo4 {
    QString nome;
    int tipo = 0;
    TipoSecao4 tipoSecao = TipoSecao4::Receita;
    int grupoSoma = 0; // SetSomaLinhas group after the section; 0 for none
};

// A plan pass: the plan, its resource filter and its sections in order.
struct PassagemAnexo4 {
    QString plano;
    QString filtroPrevidencia;
    QList<SecaoAnexo4> secoes;
};

// Value columns and descriptive columns of ANEXO_RREO_04 that a run writes.
QStringList anexo4ValueColumns();
QStringList anexo4FieldColumns();

class TDmMontaAnexo4 {
public:
    TDmMontaAnexo4() = delete;

    // The rule set of the run's exercise, layout and state.
    static RegrasAnexo4 regras(const Anexo4Run& run);
    // The layout year whose rules of section type `tipo` serve the run (a
    // client of RS takes 2021's revenue rule in 2022); 0 when none does.
    static int anoRegras(const Anexo4Run& run, int tipo);

    // Whether this program holds the rules of the run's layout.
    static bool disponivel(const Anexo4Run& run);
    // The exercises and state layouts of the annex.
    static const JanelaLayout& janela();
    // Raises AnnexNotAvailable with the window's text when no rules serve the run.
    static void exigeLayout(const Anexo4Run& run);

    // The passes of the run's layout (empty when the annex is not available).
    static QList<PassagemAnexo4> passagens(const Anexo4Run& run);

    static AnnexRows novasLinhas();
    // Appends the lines of the run's layout for the run's plan.
    static void SetLinhasRelatorio(const Anexo4Run& run, AnnexRows& rows);
    // Sums of one group (1 RECEITA, 2 DESPESA, 3 REC_ADM, 4 DESP_ADM,
    // 5 REC_PREV_TES, 6 DESP_PREV_TES) and, after an expense group, its
    // result line.
    static void SetSomaLinhas(const Anexo4Run& run, AnnexRows& rows, int tipoRelatorio);
    // One formula of one section into line `codigo` of that section.
    static void SomaFormula(const Anexo4Run& run, AnnexRows& rows, int codigo, const QString& formula,
                            const QString& tipoRelatorio);
    // Revenue total less expense total of pair 1, 2 or 3.
    static void CalculaResultado(const Anexo4Run& run, AnnexRows& rows, int par);
    // "+Y.DOT_ALTER_1+Y.DOT_ALTER_2..." up to the bimester; a text that is
    // not a whole number raises std::invalid_argument.
    static QString RetornaBIM(const QString& bim);

    // The statement of one "SQL" line of a section type. `ant` asks for the
    // text that runs on the previous exercise's database (the caller moves
    // the run's end date); `data` is the balance date of types 5 and 8. A
    // line without a rule raises std::invalid_argument.
    static AnnexStatement GetFiltro(const Anexo4Run& run, int codigoLinha, int codigoTipoRelatorio, bool ant,
                                    const QDate& data = {});

    // Line row identity: the section and code of a row.
    static QString secao(const AnnexRows::Row& row);
};

} // namespace zuvera::fiscal::rreo
