#pragma once

#include "fiscal/annex.h"
#include "fiscal/rreo/anexo4/modelos.h"
#include "fiscal/rreo/anexo4/monta_anexo4.h"
#include "fiscal/rreo/anexo4/texto_sql.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <tuple>

// What the layout years give the rule class: line tables, sum groups and
// the statements of their sections.
namespace zuvera::fiscal::rreo::anexo4 {

inline const QString kReceita = QStringLiteral("RECEITA");
inline const QString kDespesa = QStringLiteral("DESPESA");
inline const QString kAporte = QStringLiteral("APORTE");
inline const QString kRppsOrc = QStringLiteral("RPPS_ORC");
inline const QString kRppsAnt = QStringLiteral("RPPS_ANT");
inline const QString kDireitoRpps = QStringLiteral("DIREITO_RPPS");
inline const QString kRecAdm = QStringLiteral("REC_ADM");
inline const QString kDespAdm = QStringLiteral("DESP_ADM");
inline const QString kDireitoAdm = QStringLiteral("DIREITO_ADM");
inline const QString kRecPrevTes = QStringLiteral("REC_PREV_TES");
inline const QString kDespPrevTes = QStringLiteral("DESP_PREV_TES");

// The plan whose pass inserts a line: both, 'P' or 'F'.
enum class Plano { Ambos, P, F };

// One line row: section, plan, levels, code, printed text, kind.
struct Linha4 {
    QString secao;
    Plano plano = Plano::Ambos;
    int nivel4 = 0;
    LineDef linha;
};

// Sum formulas of one group, in the order they apply, and the result pair
// evaluated after them (0 for none).
struct GrupoSoma4 {
    QString secao;
    QList<SumDef> formulas;
    int resultado = 0;
};

// Result pair: revenue line, expense line, result line.
struct ParResultado4 {
    QString secaoReceita;
    int receita = 0;
    QString secaoDespesa;
    int despesa = 0;
    int resultado = 0;
};

// What a layout year changes in the lines of the year before: a line whose
// section, plan and code exist is replaced in place, a new one goes after
// the line `depois` names (at the end when that is empty), removed sections
// go first.
struct MudancaLinha4 {
    Linha4 linha;
    std::optional<std::tuple<QString, Plano, int>> depois = {};
};
struct MudancasLinhas4 {
    QStringList secoesRemovidas = {};
    QList<MudancaLinha4> linhas = {};
};
QList<Linha4> comMudancas(QList<Linha4> linhas, const MudancasLinhas4& mudancas);

Linha4 linha4(const QString& secao, Plano plano, int n1, int n2, int n3, int n4, int codigo,
              const char* descricao, const QString& filtro);

// The layouts of 2019 and 2020, of any layout code.
const QList<Linha4>& linhas2019();
const QList<Linha4>& linhas2020();
GrupoSoma4 somas2019(int ano, int grupo);
ParResultado4 resultado2019(int ano, int par);
AnnexStatement filtro2019(const Anexo4Run& run, int ano, int codigoLinha, int tipo, bool ant,
                          const QDate& data);
// The template of an expense line, where its statement is built from one
// (each layout below likewise).
std::optional<ModeloDespesa> modeloDespesa2019(const Anexo4Run& run, int ano, int codigoLinha, int tipo,
                                               bool ant);
std::optional<ModeloReceita> modeloReceita2019(const Anexo4Run& run, int ano, int codigoLinha, int tipo,
                                               bool ant);

// The national layouts of 2021 and 2022.
const QList<Linha4>& linhas2021();
const QList<Linha4>& linhas2022();
AnnexStatement filtro2021(const Anexo4Run& run, int ano, int codigoLinha, int tipo, bool ant,
                          const QDate& data);
std::optional<ModeloDespesa> modeloDespesa2021(const Anexo4Run& run, int ano, int codigoLinha, int tipo,
                                               bool ant);
std::optional<ModeloReceita> modeloReceita2021(const Anexo4Run& run, int ano, int codigoLinha, int tipo);

// The revenue codes of a line from 2022.
Prefixos codigosReceita(const Anexo4Run& run, int ano, int codigo);

// The national layout from 2023; its sums and result lines serve 2021 on.
const QList<Linha4>& linhas2023();
GrupoSoma4 somas2023(int grupo);
ParResultado4 resultado2023(int par);
AnnexStatement filtro2023(const Anexo4Run& run, int ano, int codigoLinha, int tipo, bool ant,
                          const QDate& data);
std::optional<ModeloDespesa> modeloDespesa2023(const Anexo4Run& run, int ano, int codigoLinha, int tipo,
                                               bool ant);
std::optional<ModeloReceita> modeloReceita2023(const Anexo4Run& run, int ano, int codigoLinha, int tipo);
std::optional<ModeloRazao> modeloRazao2023(const Anexo4Run& run, int ano, int codigoLinha, int tipo);

// The state layout of SP from 2022: one set of rows for the single pass,
// revenue (1 to 29) and expense (30 to 41) read from the ledger.
QList<Linha4> linhasSP(int ano);
GrupoSoma4 somasSP(int ano, int grupo);
AnnexStatement filtroSP(const Anexo4Run& run, int ano, int codigoLinha, int tipo);

} // namespace zuvera::fiscal::rreo::anexo4
