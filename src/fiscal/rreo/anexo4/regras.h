#pragma once

#include "fiscal/annex.h"
#include "fiscal/rreo/anexo4/monta_anexo4.h"

#include <QList>
#include <QString>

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

// The layout from 2023 (national).
const QList<Linha4>& linhas2023();
GrupoSoma4 somas2023(int grupo);
ParResultado4 resultado2023(int par);
AnnexStatement filtro2023(const Anexo4Run& run, int ano, int codigoLinha, int tipo, bool ant,
                          const QDate& data);

} // namespace zuvera::fiscal::rreo::anexo4
