#pragma once

#include "fiscal/annex.h"
#include "fiscal/layout_years.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Rules of RREO annex 1 (budget balance): the lines, the sum programs and
// the line statements of every layout year, kept as data (a base year and
// the changes of each later one) and read by one set of routines.
namespace zuvera::fiscal::rreo {

namespace anexo1 {
// Sections of the annex (TIPO_RELATORIO), numbered as SetSomaLinhas takes them.
inline constexpr int kSecaoReceita = 1;
inline constexpr int kSecaoDespesa = 2;
inline constexpr int kSecaoReceitaIntra = 3;
inline constexpr int kSecaoDespesaIntra = 4;

} // namespace anexo1

// Which rules a run follows: the national layout ("S"), or the state
// layout of SP or RO (any other layout code with the client's state).
enum class FormaAnexo1 { Nacional, SP, RO };

// What the rules read of the running computation.
struct Anexo1Run {
    int ano = 0;                          // exercise whose layout applies
    QString layout = QStringLiteral("S"); // "S" national; any other letter a state layout
    QString uf;                           // client's state code
    QString bimestre;                     // "1" to "6"
    QDate dataIni;                        // the period; bound to the statements
    QDate dataFim;
    bool temReceitaIntra = false; // the database holds intra-budget revenue
    bool temDespesaIntra = false; // ... and intra-budget expense

    // RO for any state but SP: a state without a layout of its own is
    // refused by the layout window before any rule is read.
    FormaAnexo1 forma() const;
    // The rows of the deficit and surplus and of their totals move in 2022.
    bool numeracao2022() const;
};

// One line of the annex with its section.
struct LinhaAnexo1 {
    int secao = anexo1::kSecaoReceita;
    LineDef linha;

    bool operator==(const LinhaAnexo1&) const = default;
};

// One step of a sum program, run by the computing module.
struct PassoSoma {
    enum Rotina {
        FAZ_SOMA,             // revenue total: five columns and the percentages
        FAZ_SOMA_DESPESA,     // expense total: ten columns
        FAZ_SOMA_OUTROS_SQL,  // row 79 from the ledger
        SUPERAVIT_DEFICIT,    // national and RO balancing rows
        AJUSTA_CAMPOS,        // national and RO cleared cells
        SUPERAVIT_DEFICIT_SP, // SP balancing rows
        AJUSTA_CAMPOS_SP,     // SP cleared cells
    };
    Rotina rotina = FAZ_SOMA;
    int codigo = 0;  // the row written (the sum routines)
    QString formula; // its formula

    bool operator==(const PassoSoma&) const = default;
};

// Rows of the balancing and clearing routines of a run.
struct LinhasEquilibrio {
    int receitaTotal = 0;
    int despesaTotal = 0;
    int deficit = 0;
    int superavit = 0;
    int totalSuperavit = 0;
    int reservaRpps = 0;
};

class TdmMontaAnexo1 {
public:
    TdmMontaAnexo1() = delete;

    static const JanelaLayout& janela();

    // Lines of the run's layout in insertion order: the revenue, the
    // expense and, when the database holds intra-budget data, the intra
    // sections. AnnexNotAvailable when the annex has no layout for the run.
    static QList<LinhaAnexo1> linhas(const Anexo1Run& run);
    static QString nomeSecao(int secao); // "RECEITA", "DESPESA", ...

    // Value columns and descriptive columns of ANEXO_RREO_01.
    static QStringList colunasValor();
    static QStringList colunasCampo();
    static AnnexRows novasLinhas();
    static void SetLinhasRelatorio(const Anexo1Run& run, AnnexRows& rows);

    // The sum program of one section, in the order its steps apply.
    static QList<PassoSoma> SetSomaLinhas(const Anexo1Run& run, int tipoRelatorio);
    static LinhasEquilibrio equilibrio(const Anexo1Run& run);

    // The statement of one "SQL" line: one row with VLPREVISTO,
    // VLATUALIZADO, VLPERIODO and VLACUMULADO (revenue) or the seven expense
    // columns and, in the sixth bimester, NPROCESSADA; the period's dates
    // are bound. A line the layout has no condition for raises
    // std::invalid_argument: an unconditioned statement would total everything.
    static AnnexStatement GetFiltro(const Anexo1Run& run, int codigoLinha, int codigoTipoRelatorio);

    // The same figures for the queried expense lines `codigos`, from one
    // pass per table (national and RO layouts; none for SP, whose lines read
    // the ledger): statements whose rows' values where L_<line> is 1 add up
    // exactly to the line statement's column (see regras.h; the revenue
    // lines' are summed by somaReceitas).
    static QList<AnnexStatement> consultasPorTabela(const Anexo1Run& run, const QList<int>& codigos,
                                                    int codigoTipoRelatorio);
};

} // namespace zuvera::fiscal::rreo
