#pragma once

#include "fiscal/annex.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuvera::dataset {
class Connection;
}

// Rules of RREO annex 8, spending on the maintenance and development of
// education (MDE) and the basic-education fund (FUNDEB): which line rows a
// layout has, which statement fills each computed line, which lines are
// sums, and the section loops that fill a run's rows. The layouts are data
// (CatalogoAnexo8); the routines here read them for the run they are given.
namespace zuvera::fiscal::rreo {

// The amounts a caller may type in for annex 8; every generator passes 0.
struct DigitadosAnexo8 {
    double linha31 = 0;               // layouts before 2021: line 31, the FUNDEB surplus spent
    double linha23Superavit = 0;      // surplus of the FUNDEB taxes share (23.1 / 19.1)
    double linha23Aplicado = 0;       // the part of it applied
    double linha232Superavit = 0;     // surplus of the Union's complement (23.2 / 19.2)
    double linha232Aplicado = 0;      // the part of it applied
    double linha16PerComplemento = 0; // share of the VAAT complement for early childhood, from 2024
    double linha38Fundeb = 0;         // manual additions to the cash lines (38 from 2023)
    double linha38Educacao = 0;
    double linha39Fundeb = 0; // manual deductions (39 from 2023)
    double linha39Educacao = 0;
};

// The three generations of the computation: which section loop runs and
// which report prints.
enum class GeracaoAnexo8 { Ate2020, Desde2021, Desde2023 };

struct CatalogoAnexo8;

// What the rules read of the running computation: the run's parameters and
// the filter texts the set-up builds (PREPARA_CALCULO).
struct Anexo8Run {
    int ano = 0;
    QString layout = QStringLiteral("S"); // "S" national, "N" the state layout of GO or PI
    QString uf;
    QString bimestre; // "1" to "6"
    QDate dataIni;
    QDate dataFim;
    int divisor = 1;
    bool depuradorAtivo = false; // computes the consortium section (DESPESA_EDUCACAO)
    DigitadosAnexo8 digitados;
    double VALOR_LINHA16_PERC = 50.0;

    QString COM_DESPESA_PESSOAL;
    QString EXCETO_CATEC;
    QString INATIVOS_CATEC;
    QString EXCETO_CATEC_GO;
    QString EXCETO_CATEC_GO_2;
    QString FILTRO_FUNDEB_GO;
    QString SQL_RPNAOPROCESSADO;
    QString VALOR_A_PEGAR; // the expense column the limit lines take
    QString FILTRO_TIPO_CONTA_FU;
    QString FILTRO_TIPO_CONTA_QE;
    QString FILTRO_INNER_TIPOCONTA;

    // The module's connection, on which the rules that need figures before
    // they can answer read them; null in tests of the statements alone.
    dataset::Connection* conexao = nullptr;
    // The layouts the rules read; null for the program's own.
    const CatalogoAnexo8* catalogo = nullptr;

    int numeroBimestre() const { return bimestre.toInt(); }
    bool estadualGO() const { return layout == u"N" && uf == u"GO"; }
};

// The conditions of a line whose statement is the expense template: over
// the budget sheets B it selects, their appropriations (DOT_INICIAL), the
// appropriations updated by their changes (DOT_ATUAL) and the amounts
// committed, liquidated and paid up to the period's end, each movement
// judged by its own condition. The same figures then come from one pass
// per table for every such line of a section (DespesaPorFicha).
struct CondicoesPorFicha {
    QString ficha;     // on the sheet B
    QString alteracao; // on the sheet D of an appropriation change
    QString empenho;   // on the commitment Y and its sheet D
};

// The personnel lines also take the split of the grouped personnel
// elements (ANEXO_RREO_08_AUXILIAR B): the split rows the condition on B
// selects, their appropriation (updated up to the run's bimester), and the
// commitments of the template's commitment condition whose own element is
// a split row's detailed element.
struct DesdobroPorFicha {
    QString desdobro; // on the split row B
    QString empenho;  // on the commitment Y and its sheet D
};

// The conditions of a line whose statement is the revenue template: the
// revenue records of the sheets Y the receita condition selects, and
// (unless inverted) the deduction records of the sheets Y that deduct
// from a sheet X, paired as the budget's deductions pair them, under the
// deducao condition (aliases Y and X). Each text is spliced after
// "Y.EXTRA = 'N' "; on the outer sheets the aliases read A and C. The
// inverted template (the deductions themselves) turns the sign of the
// forecast and of the collections. The same figures then come from one
// pass per table for every such line (ReceitaPorFicha).
struct CondicoesDaReceita {
    QString receita;
    QString deducao;
    bool invertida = false;
};

// One sum of a cash line, from one pass per table (DisponibilidadePorConta):
// the amounts of a table's rows up to the period's end, each counted once
// per joined row that passes the term's conditions, as an inner join
// counts it.
struct TermoDisponibilidade {
    enum class Origem {
        Pagamento,   // RATEIO_PAGAMENTO R, its commitment's sheet F (DESDIS) and the sheet's EXTRA
        Arrecadacao, // RECEIT R, its sheet A (RECDIS) and the sheet's EXTRA EE (left join)
        Banco,       // ORDCAIBANCO O, its account in DESCON
        Livro,       // ORDCAI O, its account in DESCON
    };
    Origem origem = Origem::Pagamento;
    int sinal = 1;
    // The account: DESCON_DETALHE by CONTAD and CONTA, or DESCON by CONTA
    // alone, under the alias the condition names.
    bool contaPorDetalhe = true;
    QString aliasConta;
    QString conta; // condition on the account
    // Pagamento: conditions on the sheet F and on the EXTRA of the sheet
    // (alias EXTRA; empty: EXTRA not joined).
    QString ficha;
    QString extra;
    // Arrecadacao: the LIKE pattern COALESCE(EE.BALCO_OXB, R.BALCO_PATRIM) must match.
    QString padrao;
    // Banco and Livro: the amount and the movement's condition (alias O).
    QString valor;
    QString movimento;
};

struct CondicoesDisponibilidade {
    std::vector<TermoDisponibilidade> fundeb, salarioEducacao;
};

// The condition of a line whose statement is the unpaid-commitment template:
// the commitments Y of earlier exercises (on sheets of ledger account 3211)
// it selects, by the commitment's own columns. The same figures then come
// from one pass over those commitments for every such line (RestosPorFicha).
struct CondicoesDosRestos {
    QString empenho; // on the commitment Y
};

// The conditions of a line of the FUNDEB resources received: the cash of
// the accounts `caixa` selects on 1 January (a statement with the one
// column SALDO), and the commitments Y of earlier exercises (on sheets of
// ledger account 3211) booked by then that `empenho` selects, by the
// commitment's own columns. The commitments then come from the pass over
// the unpaid commitments (RestosPorFicha).
struct CondicoesDosRecebidos {
    AnnexStatement caixa;
    QString empenho; // on the commitment Y
};

// The conditions of a line of the collections of the revenue records A up
// to the period's end, of its two columns: on the record's sheet R and on
// the sheet X it deducts from (left joined). The same figures then come
// from the collections the revenue pass reads (ReceitaPorFicha).
struct CondicoesDaArrecadacao {
    QString fundeb, salarioEducacao;
};

// What a rule gives for one computed line: a statement whose one row has the
// section's columns, or, for the deduction and resource-control sections of
// the layouts before 2021, an amount the rule worked out itself.
struct FiltroAnexo8 {
    AnnexStatement consulta;
    std::optional<double> valor;
    // Set where `consulta` is the expense template on these conditions.
    std::optional<CondicoesPorFicha> porFicha = std::nullopt;
    // Set, beside porFicha, where the statement adds the personnel split.
    std::optional<DesdobroPorFicha> desdobro = std::nullopt;
    // Set where `consulta` is the revenue template on these conditions.
    std::optional<CondicoesDaReceita> porReceita = std::nullopt;
    // Set where `consulta` adds up these cash terms.
    std::optional<CondicoesDisponibilidade> porConta = std::nullopt;
    // Set where `consulta` is the unpaid-commitment template on this condition.
    std::optional<CondicoesDosRestos> porRestos = std::nullopt;
    // Set where `consulta` is the resources-received template on these conditions.
    std::optional<CondicoesDosRecebidos> porRecebidos = std::nullopt;
    // Set where `consulta` adds up the collections on these conditions.
    std::optional<CondicoesDaArrecadacao> porArrecadacao = std::nullopt;

    bool isEmpty() const { return consulta.isEmpty() && !valor; }
};

using RegraAnexo8 = std::function<FiltroAnexo8(const Anexo8Run&, int codigoLinha)>;

// One line row of a layout and the section it is inserted under.
struct LinhaAnexo8 {
    QString secao;
    LineDef linha;
    bool soDepurador = false; // inserted only while the development switch is on
};

// The evaluator of a total: revenue-style, expense-style (adds its "+"
// terms only) or cash-availability.
enum class AvaliadorSoma { Soma, Despesa, Disponibilidade };

struct SomaAnexo8 {
    int grupo = 0;
    SumDef soma;
    AvaliadorSoma avaliador = AvaliadorSoma::Soma;
};

// A layout's rows and its sum groups, which always belong together.
struct LinhasAnexo8 {
    QList<LinhaAnexo8> linhas;
    QList<SomaAnexo8> somas;
};

// The layouts and rule routines by their names: the dispatch tables name a
// row list and seven rule routines for each exercise, layout and state.
struct CatalogoAnexo8 {
    std::map<QString, LinhasAnexo8> linhas;
    std::map<QString, RegraAnexo8> regras;
};

// The program's layouts.
const CatalogoAnexo8& catalogoAnexo8();

// What the dispatch gives for one exercise, layout and state.
struct DespachoAnexo8 {
    QString linhas; // the row routine; the sum routine of the same layout goes with it
    QString somas;
    std::array<QString, 7> regras; // section types 1 to 7; empty: none
    GeracaoAnexo8 geracao = GeracaoAnexo8::Desde2023;
};

class TDmMontaAnexo8 {
public:
    TDmMontaAnexo8() = delete;

    // The layout of an exercise, layout code and state; empty where the
    // annex has no rules (exercises outside 2019 to 2025, a state layout
    // of a state without one, GO in 2022, PI from 2022).
    static std::optional<DespachoAnexo8> despacho(int ano, const QString& layout, const QString& uf);
    // The generation of the computation and of the report.
    static GeracaoAnexo8 geracao(int ano, const QString& layout, const QString& uf);
    // Raises AnnexNotAvailable where despacho() gives nothing, and a plain
    // error when the catalogue lacks a routine the dispatch names.
    static DespachoAnexo8 exigeLayout(const Anexo8Run& run);

    // Value and descriptive columns of ANEXO_RREO_08, and an empty line set.
    static QStringList valueColumns();
    static QStringList fieldColumns();
    static AnnexRows novasLinhas();

    // Inserts the run's rows (INSERE_LINHAS of each row, the section first).
    static void SetLinhasRelatorio(const Anexo8Run& run, AnnexRows& linhas);
    // Evaluates one sum group of the run's layout; an unknown group does nothing.
    static void SetSomaLinhas(const Anexo8Run& run, AnnexRows& linhas, int tipoRelatorio);
    // The text of one computed line; empty where no rule exists.
    static FiltroAnexo8 GetFiltro(const Anexo8Run& run, int codigoLinha, int codigoTipoRelatorio);

    // "+B.DOT_ALTER_1+B.DOT_ALTER_2..." for the first `bim` bimesters;
    // empty for 0 or less. A text that is not a number raises.
    static QString RetornaBIM(const QString& bim);
    // The paid-amount column of the expense statements: the payments split
    // among resources, dated up to :DATA_FIM, of the commitments that meet
    // the line's condition (aliases D and Y) on the sheet B.
    static QString MontaSqlPagoRateio(const QString& FILTRO_LINHA_DESPESA);

    // The commitments behind an education expense line, and the revenue
    // entries behind a tax-share line, up to dataFim (listings; the lines
    // are numbered on their own).
    static AnnexStatement retornaEnsinoFiltro(const Anexo8Run& run, int linha, const QDate& dataFim);
    static AnnexStatement retornaEnsinoFiltroCotaParte(int linha, const QDate& dataFim);

    // Empties the line set and inserts the layout's rows.
    static void MONTA_LINHAS(const Anexo8Run& run, AnnexRows& linhas);
    // The section loops of the three generations: every computed line from
    // its statement on the run's connection, the sums and derived lines at
    // their points.
    static void CALCULA_SECOES(const Anexo8Run& run, AnnexRows& linhas);
    static void CALCULA_SECOES_2021(const Anexo8Run& run, AnnexRows& linhas);
    static void CALCULA_SECOES_2023(const Anexo8Run& run, AnnexRows& linhas);
};

} // namespace zuvera::fiscal::rreo
