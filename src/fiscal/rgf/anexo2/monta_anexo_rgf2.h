#pragma once

#include "fiscal/annex.h"

#include <array>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// Rules of RGF annex 2 (consolidated net debt): the lines, sums and ledger
// statements of every layout year, and the built-in account items that seed
// STN_SQL, kept as data (a base year and what each other year changes) and
// read by one set of routines.
namespace zuvera::fiscal::rgf {

inline const QString kDividaConsolidada = QStringLiteral("DIVIDA_CONSOLIDADA");
inline const QString kOutrosValores = QStringLiteral("OUTROS_VALORES");

// What the rules read of the running computation.
struct Anexo2Run {
    int ano = 0;                          // exercise whose layout applies
    QString layout = QStringLiteral("S"); // "S" national; any other code a state layout
    QString uf = {};                      // client's state code
    QString QUADRIMESTRE = {};            // "1" to "3"
    QString SEMESTRAL = {};               // "S" half-years, "N" four-month periods
    QString FILTRO_MES1 = {};             // end months of the periods ("04"/"08", "06"/"12")
    QString FILTRO_MES2 = {};
};

// One line of the statement and its section (TIPO_RELATORIO).
struct LinhaAnexo2 {
    LineDef linha;
    QString secao;
};

// Value columns and descriptive columns of ANEXO_RGF_02.
QStringList anexo2ValueColumns();
QStringList anexo2FieldColumns();

// What one line's ledger statement sums, as data: GetFiltro writes it as
// the line's own statement, and the annex reads every line's at once in one
// pass of the ledger (SaldosDoRazao).
struct ConsultaRazao {
    // The driving rows: the STN_SQL rows of this item, each the balance of
    // its own account; 0: the client rows, each one balance over every
    // movement the conditions select.
    int item = 0;
    QString saldo = {};   // the balance of the movements: "SUM(P.CREDI) - SUM(P.DEBIT)" ...
    bool comPlano = true; // a movement counts only with its CONPLA_OXB row
    // The opening balance and the three periods: the SQL conditions a
    // movement passes, all of them (a direct line's accounts first), or none
    // for a column that is always 0.
    std::array<std::optional<QStringList>, 4> colunas = {};
    bool anteriorZero = false; // the opening balance is 0 whatever its conditions select
};

class TDmMontaAnexoRgf2 {
public:
    TDmMontaAnexoRgf2() = delete;

    // The state rules of SP apply only to a layout other than "S" with a
    // client of SP; every other run takes the national rules.
    static bool regrasSP(const Anexo2Run& run);

    // Lines of the run's rules in insertion order; none outside 2019-2025.
    static QList<LinhaAnexo2> linhas(const Anexo2Run& run);

    static AnnexRows novasLinhas();
    static void SetLinhasRelatorio(const Anexo2Run& run, AnnexRows& rows);
    // Phase 1 after the debt lines were filled, 2 after the other values;
    // any other phase, or an exercise outside 2019-2025, does nothing.
    static void SetSomaLinhas(const Anexo2Run& run, AnnexRows& rows, int fazSoma);

    // The ledger statement of one "SQL" line: one row with SALDO_ANT and
    // SALDO_QUADRIMESTRE_1 to _3, in reais. Empty for an exercise outside
    // 2019-2025, a period other than "1" to "3" or a line without a statement.
    static AnnexStatement GetFiltro(const Anexo2Run& run, int codigoLinha);
    // The same statement as data; none where GetFiltro is empty.
    static std::optional<ConsultaRazao> Consulta(const Anexo2Run& run, int codigoLinha);

    // Moves a negative cash availability (line `origem`) of each column into
    // the financial-insufficiency line `destino` as its absolute amount and
    // sets the source column to 0.
    static void insuficiencia(AnnexRows& rows, int origem, int destino);
    static void INSUFICIENCIA_STN(const Anexo2Run& run, AnnexRows& rows);
    // The same for the SP rules, from line 6 to line 25; without line 25
    // (from 2022) nothing moves.
    static void INSUFICIENCIA_AUDESP(const Anexo2Run& run, AnnexRows& rows);

    // The account items of the exercise ("0001" ...) and the condition over
    // CONPLA_OXB that selects an item's accounts ("12" and "0012" are one
    // item; an item without accounts, or a code that is not a number, has an
    // empty condition). 2022 to 2025 have lists of their own; every other
    // exercise takes the 2021 lists.
    static QStringList GetSTN_Codigo(int ano);
    static QString GetSTN_Filtro(int ano, const QString& Codigo);

    static QStringList GetSTN_Codigo2021() { return GetSTN_Codigo(2021); }
    static QStringList GetSTN_Codigo2022() { return GetSTN_Codigo(2022); }
    static QStringList GetSTN_Codigo2023() { return GetSTN_Codigo(2023); }
    static QStringList GetSTN_Codigo2024() { return GetSTN_Codigo(2024); }
    static QStringList GetSTN_Codigo2025() { return GetSTN_Codigo(2025); }
    static QString GetSTN_Filtro2021(const QString& Codigo) { return GetSTN_Filtro(2021, Codigo); }
    static QString GetSTN_Filtro2022(const QString& Codigo) { return GetSTN_Filtro(2022, Codigo); }
    static QString GetSTN_Filtro2023(const QString& Codigo) { return GetSTN_Filtro(2023, Codigo); }
    static QString GetSTN_Filtro2024(const QString& Codigo) { return GetSTN_Filtro(2024, Codigo); }
    static QString GetSTN_Filtro2025(const QString& Codigo) { return GetSTN_Filtro(2025, Codigo); }
};

} // namespace zuvera::fiscal::rgf
