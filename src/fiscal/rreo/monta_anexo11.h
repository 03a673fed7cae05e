#pragma once

#include "fiscal/annex.h"
#include "fiscal/layout_years.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Rules of RREO annex 11 (sale of assets and the use of its money): the
// lines, sums and line statements of every exercise, kept as data (a base
// year and the changes of each later one) and read by one set of routines.
namespace zuvera::fiscal::rreo {

// What the rules read of the running computation.
struct Anexo11Run {
    int ano = 0; // exercise whose rules apply
    QString uf;  // client's state code
    QString bimestre;
    QDate dataFim; // every statement counts up to and including this day
};

// One line of the annex with its section ("RECEITA", "DESPESA", "SALDO").
struct LinhaAnexo11 {
    QString secao;
    LineDef linha;

    bool operator==(const LinhaAnexo11&) const = default;
};

class TdmMontaAnexo11 {
public:
    TdmMontaAnexo11() = delete;

    static const JanelaLayout& janela();

    // The lines of the exercise; AnnexNotAvailable outside its years.
    static QList<LinhaAnexo11> linhas(const Anexo11Run& run);
    static QStringList colunasValor();
    static QStringList colunasCampo();
    static AnnexRows novasLinhas();
    static void SetLinhasRelatorio(const Anexo11Run& run, AnnexRows& rows);
    // Sums of the revenue (1) or expense (2) section, in the order they apply.
    static QList<SumDef> SetSomaLinhas(const Anexo11Run& run, int tipoRelatorio);

    // The statement of one "SQL" line: VLPREVISTO, VLATUALIZADO and
    // VLACUMULADO (revenue, 1) or DOT_ATUAL, DEMP_ACUMULADA, DLIQ_ACUMULADA,
    // DPAG_ACUMULADA, RP_PAGA and NPROCESSADA (expense, 2); the end date is
    // bound. A line without a condition raises std::invalid_argument.
    static AnnexStatement GetFiltro(const Anexo11Run& run, int codigoLinha, int codigoTipoRelatorio);

    // The opening balance of the asset-sale resources: the opening entries
    // ("Saldo de Balanco") of 1 January of the end date's year, as DOT_ATUAL.
    static AnnexStatement saldoAnterior(const Anexo11Run& run);
};

} // namespace zuvera::fiscal::rreo
