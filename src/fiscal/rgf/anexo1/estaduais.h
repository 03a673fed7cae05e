#pragma once

#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"

#include <functional>
#include <map>

// The rule sets of the state layouts, by builder name, for the dispatch of
// the rule class: lines, sum formulas and line statements.
namespace zuvera::fiscal::rgf {

using BuilderLinhas = std::function<QList<LinhaRgf1>(const AnexoRgf1Run&)>;
using BuilderFiltro =
    std::function<DeclaracaoRgf1(const AnexoRgf1Run&, int, bool, const QString&, const QString&)>;

struct RegrasEstaduais {
    std::map<QString, BuilderLinhas> linhas;
    std::map<QString, QList<SumDef>> somas;
    std::map<QString, BuilderFiltro> filtros;
    // Sums that are computed rather than evaluated from their formulas.
    std::map<QString, std::function<void(const AnexoRgf1Run&, AnnexRows&)>> somasCalculadas;
};

const RegrasEstaduais& regrasSP();
const RegrasEstaduais& regrasROMAPI();
const RegrasEstaduais& regrasTO();
const RegrasEstaduais& regrasGO();
const RegrasEstaduais& regrasMG();
const RegrasEstaduais& regrasRS();

// The RS layout's period of the consortium's accounts (line 53) for a
// reference month: four-month periods, or half-years; and its accounts.
QString periodoAnexoIIRS(int mes, bool semestral);
QStringList contasConsorcioRS(const QString& periodo);

// The national lines of an exercise from 2019.
const QList<LineDef>& linhasNacionaisDe(int ano);

// A line row of a state's table.
struct LinhaEstadual {
    int codigo, n1, n2, n3;
    const char* filtro; // "SQL", "SOMA", "MES", "MANUAL"
    const char* impressao;
    const char* descricao; // UTF-8
};

// The rows of a table, "DESPESA" up to the month row and "RCL" after it.
QList<LinhaRgf1> linhasDaTabela(const QList<LinhaEstadual>& tabela);

// A state's statement builder by name; empty without one.
BuilderFiltro filtroEstadual(const QString& nome);

} // namespace zuvera::fiscal::rgf
