#pragma once

#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo6/monta_anexo6.h"

#include <QHash>
#include <QList>
#include <QString>

// What the parts of annex 6's rules share: the layout window, the section
// names, the sums and the lines of each year.
namespace zuvera::fiscal::rreo::anexo6 {

extern const JanelaLayout kJanela;

// Sections (TIPO_RELATORIO) of the lines.
extern const QString kReceita;
extern const QString kDespesa;
extern const QString kMetaPrimaria;
extern const QString kJuros;
extern const QString kMetaNominal;
extern const QString kCalculo;
extern const QString kAjuste;
extern const QString kInformacao;

// Sum formulas: one set serves 2019 to 2022, another 2023 to 2025.
extern const QList<SumDef> kSomasReceita2019;
extern const QList<SumDef> kSomasDespesa2019;
extern const QList<SumDef> kSomasReceita2023;
extern const QList<SumDef> kSomasDespesa2023;

struct Layout {
    QList<LineDef> lines;
    QHash<int, QString> secoes; // line code -> section
};

// The national layout of a year the window covers.
const Layout& layoutNacional(int ano);
// The layout of the run: national, SP's own or the national lines RO takes.
const Layout& layoutDa(const Anexo6Run& run);
// Raises AnnexNotAvailable unless the run's layout exists.
void exigeLayout(const Anexo6Run& run);

// Changes of one year to a rule list keyed by line code (the one fold).
template <typename Regra>
QList<Regra> comMudancas(QList<Regra> base, const QList<Regra>& changes, const QList<int>& removed = {}) {
    return applyRuleChanges(std::move(base), RuleChanges<Regra>{changes, removed},
                            [](const Regra& r) { return r.codigo; });
}

} // namespace zuvera::fiscal::rreo::anexo6
