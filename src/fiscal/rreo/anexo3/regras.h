#pragma once

#include "fiscal/annex.h"
#include "fiscal/rreo/anexo3/monta_anexo3.h"
#include "platform/dataset/field.h"

#include <array>
#include <map>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// What the pieces of annex 3's rule class share: the layouts, the revenue
// types of each code generation and the statement templates.
namespace zuvera::fiscal::rreo::anexo3 {

struct Layout {
    QList<LineDef> lines = {};
    QList<SumDef> sums = {};
};

// The national layout ("S") of an exercise from 2019 to 2025.
const Layout& layoutNacional(int ano);

// ---------------------------------------------------------------------------
// Revenue types: the conditions of each type in one generation of the
// revenue classification, as lists of code prefixes.

struct TipoReceita {
    int tipo = 0;
    QStringList algum = {};  // the code begins with one of these
    QStringList nenhum = {}; // ... and with none of these
    QString extra = {};      // further tests on Y (resource columns), constants of the program
    // Tests on the deducted record where they differ from the line's.
    QStringList algumDeduzida = {};
    QStringList nenhumDeduzida = {};
    bool previdencia = false;     // only records of the pension entity (TABEMPRESA.TIPO 8)
    bool exclui1218 = false;      // followed by the run's contributions exclusion
    bool semDeducao = false;      // deductions never count on this line
    QStringList arrecadacao = {}; // collection-only tests
    QStringList previsao = {};    // budget-only tests
};

using Geracao = QList<TipoReceita>;

// The types the revenue-type routine of `rotina` (the year whose routine it
// is: 2019 to 2024) gives for the current exercise (true) or the previous
// one; `uf` is the client's state, which some routines read.
Geracao geracaoDaRotina(int rotina, const QString& uf, bool atual);

// The condition texts of a type, with the run's contributions exclusion.
CondicoesLinha condicoes(const TipoReceita& t, const Anexo3Run& run);

// "AND (A.CODRE LIKE 'p%') AND (A.CODRE NOT LIKE 'q%') ...".
QString testesCodigo(const QString& alias, const QStringList& algum, const QStringList& nenhum);

// ---------------------------------------------------------------------------
// Statement templates. Every one yields the columns MES ("01".."12", or
// empty for the budget), VALOR and VALOR_DOTACAO, with the month bound as
// :MES_REFERENCIA.

struct Modelo {
    bool condicoesProprias = true; // collection-only and budget-only conditions (from 2021)
    bool deducoesOrcadas = false;  // budgeted deductions count in the budget (from 2024)
    bool comOrcamento = true;      // the budget part exists (the SP and RS layouts have none)
    bool fundebNaDeducao = false;  // FUNDEB formation deductions count in the deduction part (SP)

    bool operator==(const Modelo&) const = default;
};

// The national template of a layout year.
Modelo modeloDoAno(int ano);

QString consulta(const CondicoesLinha& c, const QString& op, Modelo modelo, bool comDotacao);

// How one "SQL" line is read: the template of its layout year over its
// conditions, or (a few state lines) a statement of its own, without
// :MES_REFERENCIA bound.
struct LeituraLinha {
    std::optional<CondicoesLinha> condicoes = {};
    AnnexStatement propria = {};
    Modelo modelo = {};
};

// A line of the run's layout in the pass over the current exercise
// (`atual`) or the previous one, comparing the month by `op` ("<=", ">=").
LeituraLinha leituraDaLinha(const Anexo3Run& run, int codigoLinha, bool atual, const QString& op);

// The grouped forms of the template: every line's conditions, in the
// given order, over one pass of each table, written so that a line's sums
// are those its own statement gives. The accounts (FICHA) with a flag A<n>
// for each line whose collections they are; the pairs of an account and
// the account it deducts (FICHA, FICHADEDUZ) with a flag D<n> for each line
// whose deductions they are; the collections by account, deducted account
// (null for none) and month (MES), a row each with entries, whose every
// row counts in its account's lines and a deduction's in its pair's too;
// the budget (current budget B<n>)
// and, from 2024, the budgeted deductions O<n>, one row each, null where
// the line has none.
QString consultaContasAgrupada(const QList<CondicoesLinha>& linhas, Modelo modelo);
QString consultaArrecadacoesAgrupada(const QString& op);
QString consultaDeducoesAgrupada(const QList<CondicoesLinha>& linhas, Modelo modelo);
QString consultaDotacaoAgrupada(const QList<CondicoesLinha>& linhas, Modelo modelo);
QString consultaDeducoesOrcadasAgrupada(const QList<CondicoesLinha>& linhas);

// The condition texts the grouped forms test, each as "AND ..." or empty:
// an account's collections (on Y, and T with the entity join), its budget,
// a deduction pair's (the deduction account Y, the account X it deducts)
// and a budgeted deduction's (X the RECORC_DEDUCOES row, Y the deduction
// account of its CODRE_REF).
struct PecasAgrupadas {
    QString contas, dotacao, deducoes, deducoesOrcadas;
};
PecasAgrupadas pecasAgrupadas(const CondicoesLinha& c, Modelo modelo);

// Whether a line's conditions can stand in the grouped forms: each piece
// empty or a chain of ANDs, over the records Y, X and (with the entity
// join) T only. The rules' lines all can; any other stays on its statement.
bool agrupavel(const CondicoesLinha& c, Modelo modelo);

// ---------------------------------------------------------------------------
// The lines' conditions read by the program, to be tested over the rows a
// grouped read fetched instead of by the engine over every row: the forms
// the rules write (a column, or columns joined by ||, [NOT] LIKE a quoted
// pattern or a bound text, = or [NOT] IN quoted texts or integers, IS [NOT]
// NULL, "1 = 1", under AND, OR, NOT and parentheses), evaluated in the
// engine's three-valued logic and comparisons (LIKE without escape, texts
// equal when they differ only by trailing blanks), so that a condition
// holds on a row exactly where the engine's WHERE keeps it.

// A column's value on one row.
struct ValorColuna {
    enum Tipo { Nulo, Texto, Inteiro } tipo = Nulo;
    QString texto = {};
    qint64 inteiro = 0;

    bool operator==(const ValorColuna&) const = default;
};

class CondicoesLidas {
public:
    // The tables the aliases of a condition stand for.
    enum Fonte { Contas, Entidades, DeducoesOrcadas }; // RECDIS, TABEMPRESA, RECORC_DEDUCOES
    // The truth (1, 0, or -1 unknown) of each test of a source on one row.
    using Resultados = std::vector<signed char>;

    // Reads a condition (pieces each beginning with AND, or empty) whose
    // aliases Y, X and T stand for the given sources (none: the alias may
    // not occur), binding `params`. Its number, or -1 when it holds any
    // other form; the columns it names join `colunas` of their source.
    int le(const QString& texto, const QVariantMap& params,
           const std::array<std::optional<Fonte>, 3>& fontes);

    // The columns of a source the conditions name, in the order of a
    // row's values.
    const QStringList& colunas(Fonte fonte) const { return m_colunas[size_t(fonte)]; }
    // Whether the columns' types, in that order, fit the tests: texts and
    // integers only, texts where a test matches a pattern or a text.
    bool cabe(Fonte fonte, const QList<dataset::FieldType>& tipos) const;

    // Every test of a source on one row (its values of `colunas`).
    Resultados testes(Fonte fonte, const std::vector<ValorColuna>& registro) const;
    // A condition's truth from the tests of the rows Y, X and T stand for.
    signed char avalia(int condicao, const std::array<const Resultados*, 3>& testes) const;

    static ValorColuna valorDe(const dataset::Field& campo);

    // A condition's tree: tests (on the row of an alias) under AND, OR and NOT.
    struct No {
        enum Tipo { Verdade, Falso, Teste, E, Ou, Nao } tipo = Verdade;
        int teste = -1;
        std::vector<No> filhos = {};
        int alias = 0; // 0 Y, 1 X, 2 T
    };

private:
    class Leitor;
    struct Teste {
        enum Op { Como, Igual, Nulo } op = Como; // LIKE; = or IN; IS NULL
        int alias = -1;
        std::vector<int> colunas;               // more than one: joined by ||
        std::vector<ValorColuna> literais = {}; // the pattern, or the values
        bool negado = false;                    // only while it is read
    };
    static signed char valor(const No& no, const std::array<const Resultados*, 3>& testes);

    std::array<QStringList, 3> m_colunas;
    std::array<std::vector<Teste>, 3> m_testes;
    std::vector<No> m_condicoes;
};

// Liquidated personnel expenses (3.1) of the resources `condicaoDespesa`
// names (a condition on the expense line D), by month.
QString consultaDespesaPessoal(const QString& condicaoDespesa, const QString& op);

// ---------------------------------------------------------------------------
// State layouts.

// How a state line's statement is found.
enum class Especial {
    Nenhum,
    IrrfRo,       // IRRF on the pay of active staff, when PARAMSTN IRRF is "S"
    PacsRo,       // the PACS/PSF health programmes of RO, by PACS and PACS_RE_DESP
    PacsPi,       // the health programmes of PI, by the links of the stored packets
    PerdaFundebRs // the loss to FUNDEB of RS, over the origin codes of RECTAB
};

struct FiltroEstadual {
    int tipo = 0;                             // a type of the set's revenue-type routine
    std::optional<TipoReceita> proprio = {};  // or conditions of the set's own
    std::optional<TipoReceita> anterior = {}; // ... and their form on the previous exercise's database
    Especial especial = Especial::Nenhum;     // or a statement of its own
};

struct ConjuntoEstadual {
    Layout layout = {};
    int indiceRestos = 0; // the FUNDEB deduction line, whose amounts are negated; 0 for none
    int rotina = 0;       // the year of the revenue-type routine the filters ask
    Modelo modelo = {};
    std::map<int, FiltroEstadual> filtros = {}; // by line code; a line without one selects nothing
};

// The set of a state's layout for an exercise; null when the state has none.
const ConjuntoEstadual* conjuntoEstadual(const QString& uf, int ano);

// Each state's sets by exercise (2019 to 2025), in a file of its own.
ConjuntoEstadual conjuntoSP(int ano);
ConjuntoEstadual conjuntoRO(int ano);
ConjuntoEstadual conjuntoPI(int ano);
ConjuntoEstadual conjuntoGO(int ano);
ConjuntoEstadual conjuntoRS(int ano);

// The filters of the lines of a national-numbered set: each "SQL" line's
// revenue type of the national numbering.
std::map<int, FiltroEstadual> filtrosPorTipo(const QList<LineDef>& lines);

} // namespace zuvera::fiscal::rreo::anexo3
