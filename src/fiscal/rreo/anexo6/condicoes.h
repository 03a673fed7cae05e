#pragma once

#include "fiscal/rreo/anexo6/regras.h"

#include <QList>
#include <QString>
#include <QStringList>

// Annex 6's code conditions: a line takes a code that matches one of its
// groups, and a group is some included LIKE patterns less its excluded ones.
// Each exercise's lists are a base year plus the changes of the years after
// it, in the file of their years (regras_2019_2022.cpp,
// regras_2023_2025.cpp); consultas.cpp picks a year's list.
namespace zuvera::fiscal::rreo::anexo6 {
struct Grupo {
    QStringList inclui;
    QStringList exclui = {};
};
using Condicao = QList<Grupo>;

// Pension-scheme resources: sources "_.800" to "_.802".
enum class Fonte { Qualquer, SemRpps, SoRpps };

// The six patterns of a code stem whose detail digit marks revenue that is
// not of the capital kind: 2, 4, 5, 6, 7, 8.
inline QStringList comDetalhe(const QString& stem) {
    QStringList patterns;
    for (const char d : {'2', '4', '5', '6', '7', '8'})
        patterns.append(stem + QLatin1Char(d) + u'%');
    return patterns;
}

struct RegraReceita {
    int codigo = 0;
    Condicao linha;
    Fonte fonte = Fonte::Qualquer;
    Condicao deducao = {}; // on the deducted account; empty: as the line
};

struct RegraDespesa {
    int codigo = 0;
    Condicao classe;
    Fonte fonte = Fonte::Qualquer;
    bool reserva = false; // budget line of function 99, subfunction 999
};

// Revenue: 2019 a base, 2020 and 2021 its changes; 2022 its own base; 2023
// a base that 2024 keeps and 2025 changes.
const QList<RegraReceita>& receita2019();
extern const QList<RegraReceita> kMudancasReceita2020;
extern const QList<RegraReceita> kMudancasReceita2021;
// The state layout of RO: its 2019 set, and one set from 2020 to 2025 over
// the 2020 codes; its expense is the national of 2019 and 2020.
extern const QList<RegraReceita> kMudancasReceitaRO2019;
extern const QList<RegraReceita> kMudancasReceitaRO2020;
const QList<RegraReceita>& receita2022();
const QList<RegraReceita>& receita2023();
extern const QList<RegraReceita> kMudancasReceita2025;

// Expense: 2019 a base that 2020 keeps, 2021 to 2023 its changes in turn
// (2023 also drops line 43), kept to 2025.
const QList<RegraDespesa>& despesa2019();
extern const QList<RegraDespesa> kMudancasDespesa2021;
extern const QList<RegraDespesa> kMudancasDespesa2022;
extern const QList<RegraDespesa> kMudancasDespesa2023;

} // namespace zuvera::fiscal::rreo::anexo6
