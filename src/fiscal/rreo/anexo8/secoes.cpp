/*
 * Builds the annex's rows from the layout catalogue and fills their amounts section by section.
 * For each computed row a catalogue rule gives a FiltroAnexo8; the figures come from a pass shared
 * with similar lines where PorTabela offers one that can take them, else from the row's own
 * statement, and reach the row as a Resultado through an Escrita writer. The three CALCULA_SECOES
 * methods fix the order of sections, sums and derived lines, which all work on the same rows. They
 * need the rows of MONTA_LINHAS() and a connection in the run.
 */
#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/desdobro_pessoal.h"
#include "fiscal/rreo/anexo8/despesa_por_ficha.h"
#include "fiscal/rreo/anexo8/disponibilidade_por_conta.h"
#include "fiscal/rreo/anexo8/linhas_derivadas.h"
#include "fiscal/rreo/anexo8/receita_por_ficha.h"
#include "fiscal/rreo/anexo8/regras.h"
#include "fiscal/rreo/anexo8/restos_por_ficha.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <stdexcept>

namespace zuvera::fiscal::rreo {

using namespace anexo8;

namespace {

// A run without a catalogue of its own uses the program's. The reference points into whichever was
// chosen and lasts only as long as that one.
const CatalogoAnexo8& catalogo(const Anexo8Run& run) {
    return run.catalogo ? *run.catalogo : catalogoAnexo8();
}

// Null when the dispatch has no road for the exercise, layout and state, and also when the
// catalogue lacks the layout it names. The callers then return without adding or summing anything.
// The pointer goes into the catalogue and is not owned.
const LinhasAnexo8* linhasDoLayout(const Anexo8Run& run) {
    const auto d = TDmMontaAnexo8::despacho(run.ano, run.layout, run.uf);
    if (!d)
        return nullptr;
    const auto& linhas = catalogo(run).linhas;
    const auto it = linhas.find(d->linhas);
    return it == linhas.end() ? nullptr : &it->second;
}

// The result row of one computed line's statement, or the same columns
// computed with the other lines of its template.
class Resultado {
public:
    // The columns by their upper-case names.
    using Valores = std::map<QString, double>;

    // bruto() tells the two kinds of result apart by m_q alone, so the query given here must not
    // be null: it would be taken for an empty map, and the first column asked for would stop the
    // run.
    Resultado(std::unique_ptr<dataset::Query> q, int divisor)
        : m_q(std::move(q))
        , m_divisor(divisor) {}
    Resultado(Valores valores, int divisor)
        : m_valores(std::move(valores))
        , m_divisor(divisor) {}

    // A column as the query gives it; a null (or no row) reads 0. A column
    // the statement lacks stops the run.
    double bruto(const QString& coluna) const {
        // The map's keys are upper case, so VlAtualizado is looked up as VLATUALIZADO. A key that
        // is absent is an error here and never a 0, because a shared pass that knows the template
        // fills in all its columns.
        if (!m_q) {
            const auto it = m_valores.find(coluna.toUpper());
            if (it == m_valores.end())
                throw std::runtime_error("annex 8: the line's template has no column " +
                                         coluna.toStdString());
            return it->second;
        }
        // Without a row the answer is 0 before the column is looked up, so the column name is
        // checked only when the statement returns something.
        if (m_q->isEmpty())
            return 0;
        const dataset::Field& f = m_q->fieldByName(coluna);
        return f.isNull() ? 0 : f.asFloat();
    }
    // Divided by the run's divisor and rounded, as every stored amount.
    double escalado(const QString& coluna) const { return escala(bruto(coluna)); }
    // Public so that a writer can subtract raw amounts and scale the difference: that rounds once,
    // where subtracting scaled columns would round each term.
    double escala(double valor) const { return valorAnexo(valor, m_divisor); }

private:
    std::unique_ptr<dataset::Query> m_q;
    Valores m_valores;
    int m_divisor;
};

// The one-pass computations of a run: a line of one of their templates
// takes its figures from them, with the other such lines; every other line
// (or a line whose conditions they cannot take) from its own statement.
struct PorTabela {
    // The pointers are not owned; the objects are locals of the CALCULA_SECOES methods and outlive
    // the filling. A null pointer sends the lines of that template to their own statements.
    DespesaPorFicha* despesas = nullptr;
    DesdobroPessoal* desdobros = nullptr;
    ReceitaPorFicha* receitas = nullptr;
    DisponibilidadePorConta* disponibilidades = nullptr;
    RestosPorFicha* restos = nullptr;
};

// Returns nothing when the line has to run its own statement, either because no shared pass is at
// hand for its template or because that pass cannot take its conditions.
std::optional<Resultado::Valores> valoresPorTabela(const Anexo8Run& run, const FiltroAnexo8& f,
                                                   const PorTabela& t) {
    const bool naoProcessada = !run.SQL_RPNAOPROCESSADO.isEmpty();
    if (f.porFicha && t.despesas) {
        if (!f.desdobro)
            return t.despesas->valores(*f.porFicha, naoProcessada);
        // A line with a split needs both halves. When the split cannot be taken, the sheets' half
        // is not used alone, since it would lack the split's rows; the whole line goes to its own
        // statement.
        if (!t.desdobros || !DesdobroPessoal::serve(*f.desdobro))
            return std::nullopt;
        // The sheets' rows and the split's rows of one statement.
        DespesaPorFicha::Exatos e = t.despesas->exatos(*f.porFicha, naoProcessada);
        // The halves are added as exact sums and become doubles only at the end, so no rounding
        // enters between them. A column that only the split has is created by the index operator.
        for (const auto& [coluna, soma] : t.desdobros->exatos(*f.desdobro, naoProcessada))
            e[coluna].soma(soma);
        return DespesaPorFicha::valoresDe(e);
    }
    if (f.porReceita && t.receitas && ReceitaPorFicha::serve(*f.porReceita))
        return t.receitas->valores(*f.porReceita);
    if (f.porConta && t.disponibilidades && DisponibilidadePorConta::serve(*f.porConta))
        return t.disponibilidades->valores(*f.porConta);
    // These lines use the revenue pass too, but preparaReceitas() gathers only porReceita, so they
    // are not part of its batch.
    if (f.porArrecadacao && t.receitas && ReceitaPorFicha::serve(*f.porArrecadacao))
        return t.receitas->valores(*f.porArrecadacao);
    if (f.porRestos && t.restos && RestosPorFicha::serve(*f.porRestos))
        return t.restos->valores(*f.porRestos);
    if (f.porRecebidos && t.restos && RestosPorFicha::serve({f.porRecebidos->empenho})) {
        // Only the commitments come from the shared pass; the cash balance still costs one query
        // per line, and a null balance counts as 0. The two keys are the names recursosRecebidos()
        // asks for, so the commitments up to 1 January are handed over as DESPESA_EMP_ACUMULADA.
        const auto caixa = abreConsulta(*run.conexao, f.porRecebidos->caixa);
        const dataset::Field& saldo = caixa->fieldByName(QStringLiteral("SALDO"));
        return Resultado::Valores{
            {QStringLiteral("SALDO"), saldo.isNull() ? 0 : saldo.asFloat()},
            {QStringLiteral("DESPESA_EMP_ACUMULADA"),
             t.restos->valores({f.porRecebidos->empenho}).at(QStringLiteral("EMPENHADA_INICIO"))}};
    }
    return std::nullopt;
}

using Escrita = std::function<void(AnnexRows&, AnnexRows::Row&, const Resultado&)>;

QString textoSecao(const AnnexRows::Row& row) {
    return row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString();
}

// The computed rows of a section, by code.
QList<AnnexRows::Row*> linhasDaSecao(AnnexRows& linhas, const QString& secao) {
    // Only rows marked kFiltroSql are taken. The pointers go into linhas.rows(), so no row may be
    // added or removed while they are in use; the writers only set values. The stable sort keeps
    // rows of equal code in the layout's order.
    QList<AnnexRows::Row*> rows;
    for (AnnexRows::Row& row : linhas.rows())
        if (row.filtro() == kFiltroSql && textoSecao(row) == secao)
            rows.append(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const AnnexRows::Row* a, const AnnexRows::Row* b) {
        return a->codigo() < b->codigo();
    });
    return rows;
}

FiltroAnexo8 filtroExigido(const Anexo8Run& run, const AnnexRows::Row& row, int tipo) {
    FiltroAnexo8 f = TDmMontaAnexo8::GetFiltro(run, row.codigo(), tipo);
    // A computed row without a rule stops the run and names its code and section, so it cannot
    // pass into the annex as a plain 0.
    if (f.isEmpty())
        throw std::runtime_error(QStringLiteral("Linha %1 (%2) do Anexo 8 do RREO sem regra de cálculo.")
                                     .arg(row.codigo())
                                     .arg(textoSecao(row))
                                     .toStdString());
    return f;
}

// The lines of the one-pass templates take their figures from `porTabela`;
// every other line from its own statement.
void preencheSecao(const Anexo8Run& run, AnnexRows& linhas, const QString& secao, int tipo,
                   const Escrita& escreve, const PorTabela& porTabela = {}) {
    if (!run.conexao)
        throw std::logic_error("annex 8 sections computed without a connection");
    for (AnnexRows::Row* row : linhasDaSecao(linhas, secao)) {
        const FiltroAnexo8 f = filtroExigido(run, *row, tipo);
        // The rule must carry a statement even when a shared pass ends up giving the figures,
        // because the statement is the fallback. Rules that carry an amount belong to
        // preencheValores().
        if (f.consulta.isEmpty())
            throw std::logic_error("annex 8 rule gave an amount where a statement is needed");
        if (auto v = valoresPorTabela(run, f, porTabela))
            escreve(linhas, *row, Resultado(std::move(*v), run.divisor));
        else
            escreve(linhas, *row, Resultado(abreConsulta(*run.conexao, f.consulta), run.divisor));
    }
}

// The rules of the sections' computed lines.
std::vector<FiltroAnexo8> filtrosDasSecoes(const Anexo8Run& run, AnnexRows& linhas,
                                           std::initializer_list<std::pair<QString, int>> secoes) {
    // A line without a rule comes back as an empty filter and the callers pass over it; the error
    // for it is raised later by filtroExigido(), when its section is filled.
    std::vector<FiltroAnexo8> filtros;
    for (const auto& [secao, tipo] : secoes)
        for (AnnexRows::Row* row : linhasDaSecao(linhas, secao))
            filtros.push_back(TDmMontaAnexo8::GetFiltro(run, row->codigo(), tipo));
    return filtros;
}

// Every expense-template line of the sections, and the split part of the
// personnel lines, computed at once.
void preparaDespesas(const Anexo8Run& run, AnnexRows& linhas,
                     std::initializer_list<std::pair<QString, int>> secoes, DespesaPorFicha& despesas,
                     DesdobroPessoal& desdobros) {
    std::vector<CondicoesPorFicha> porFicha;
    std::vector<DesdobroPorFicha> desdobro;
    for (const FiltroAnexo8& f : filtrosDasSecoes(run, linhas, secoes)) {
        if (f.porFicha)
            porFicha.push_back(*f.porFicha);
        // A split is gathered only beside a porFicha part and only if it can be served, the same
        // pairing and test by which valoresPorTabela() later asks for it.
        if (f.porFicha && f.desdobro && DesdobroPessoal::serve(*f.desdobro))
            desdobro.push_back(*f.desdobro);
    }
    // Derived from the run exactly as in valoresPorTabela(): the figures must be prepared with the
    // flag they are asked for with, or the NPROCESSADA column would not agree.
    const bool naoProcessada = !run.SQL_RPNAOPROCESSADO.isEmpty();
    despesas.prepara(porFicha, naoProcessada);
    desdobros.prepara(desdobro, naoProcessada);
}

// Every revenue-template line of the sections, computed at once.
void preparaReceitas(const Anexo8Run& run, AnnexRows& linhas,
                     std::initializer_list<std::pair<QString, int>> secoes, ReceitaPorFicha& receitas) {
    std::vector<CondicoesDaReceita> porReceita;
    // A line that fails serve() is left out of the batch and fails the same test in
    // valoresPorTabela(), which sends it to its own statement.
    for (const FiltroAnexo8& f : filtrosDasSecoes(run, linhas, secoes))
        if (f.porReceita && ReceitaPorFicha::serve(*f.porReceita))
            porReceita.push_back(*f.porReceita);
    receitas.prepara(porReceita);
}

// Every cash line of the section, computed at once.
void preparaDisponibilidades(const Anexo8Run& run, AnnexRows& linhas, const QString& secao, int tipo,
                             DisponibilidadePorConta& disponibilidades) {
    std::vector<CondicoesDisponibilidade> porConta;
    for (const FiltroAnexo8& f : filtrosDasSecoes(run, linhas, {{secao, tipo}}))
        if (f.porConta && DisponibilidadePorConta::serve(*f.porConta))
            porConta.push_back(*f.porConta);
    disponibilidades.prepara(porConta);
}

// Every unpaid-commitment line of the sections, and the commitments of
// the resources-received lines, computed at once.
void preparaRestos(const Anexo8Run& run, AnnexRows& linhas,
                   std::initializer_list<std::pair<QString, int>> secoes, RestosPorFicha& restos) {
    std::vector<CondicoesDosRestos> porRestos;
    for (const FiltroAnexo8& f : filtrosDasSecoes(run, linhas, secoes)) {
        if (f.porRestos && RestosPorFicha::serve(*f.porRestos))
            porRestos.push_back(*f.porRestos);
        // A resources-received line joins with its commitment condition alone, wrapped in the same
        // way as in valoresPorTabela(), so the later request is for the same condition.
        if (f.porRecebidos && RestosPorFicha::serve({f.porRecebidos->empenho}))
            porRestos.push_back({f.porRecebidos->empenho});
    }
    restos.prepara(porRestos);
}

// The deduction and resource-control sections before 2021: the rule works
// the amount out itself; it is stored like every other amount.
void preencheValores(const Anexo8Run& run, AnnexRows& linhas, const QString& secao, int tipo) {
    for (AnnexRows::Row* row : linhasDaSecao(linhas, secao)) {
        const FiltroAnexo8 f = filtroExigido(run, *row, tipo);
        // The test is whether the rule set an amount, not how large it is. A rule that carries
        // only a statement stops the run, the reverse of the check in preencheSecao().
        if (!f.valor)
            throw std::logic_error("annex 8 rule gave a statement where an amount is needed");
        linhas.setValue(*row, VALOR, valorAnexo(*f.valor, run.divisor));
    }
}

// Percentages keep two decimal places; amounts go through valorAnexo() instead.
double arred(double v) {
    return Arredonda(v, 2);
}

// Column sets of the generation before 2021.
Escrita receitaComPercentual() {
    return [](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        l.setValue(row, DOT_INICIAL, r.escalado(QStringLiteral("VlPrevisto")));
        l.setValue(row, DOT_ATUAL, r.escalado(QStringLiteral("VlAtualizado")));
        l.setValue(row, ACUMULADA, r.escalado(QStringLiteral("VlAcumulado")));
        // The percentage is worked out from the amounts before the divisor, so a report in
        // thousands does not coarsen it: 500 collected of 2000 gives 25. When the updated forecast
        // is 0 or less the division is skipped and PERC1 is left as it was.
        const double atualizado = r.bruto(QStringLiteral("VlAtualizado"));
        if (atualizado > 0)
            l.setValue(row, PERC1, arred(r.bruto(QStringLiteral("VlAcumulado")) / atualizado * 100));
    };
}

// The FUNDEB revenue lines are deductions of the tax base, except the
// fund's own receipts (46 to 48).
Escrita receitaComSinal() {
    return [](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        const int sinal = row.codigo() >= 46 && row.codigo() <= 48 ? 1 : -1;
        l.setValue(row, DOT_INICIAL, sinal * r.escalado(QStringLiteral("VlPrevisto")));
        l.setValue(row, DOT_ATUAL, sinal * r.escalado(QStringLiteral("VlAtualizado")));
        l.setValue(row, ACUMULADA, sinal * r.escalado(QStringLiteral("VlAcumulado")));
        // Read back from the row, so the sign and the scaling are already in. A line outside 46 to
        // 48 queried as -200 and -50 is stored as 200 and 50 and gets 25 percent; the test looks
        // at the signed amount.
        const double atual = l.value(row, DOT_ATUAL);
        if (atual > 0)
            l.setValue(row, PERC1, arred(l.value(row, ACUMULADA) / atual * 100));
    };
}

Escrita despesaCompleta(bool naoProcessados) {
    // naoProcessados may be true only when the run filled SQL_RPNAOPROCESSADO, since asking for
    // NPROCESSADA where the figures lack it stops the run. The flag is captured by value because
    // the writer outlives this call.
    return [naoProcessados](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        for (const QString& c : {DOT_INICIAL, DOT_ATUAL, DEMP, DLIQ, DPAG})
            l.setValue(row, c, r.escalado(c));
        // Both percentages are taken over the unscaled updated budget: 750 committed and 600
        // liquidated of 1000 give 75 and 60. Without a positive budget they are not written.
        const double atual = r.bruto(DOT_ATUAL);
        if (atual > 0) {
            l.setValue(row, PERC1, arred(r.bruto(DEMP) / atual * 100));
            l.setValue(row, PERC2, arred(r.bruto(DLIQ) / atual * 100));
        }
        if (naoProcessados)
            l.setValue(row, RP_NAO_PROCESSADO, r.escalado(QStringLiteral("NPROCESSADA")));
    };
}

// Column sets of the generations 2021 and 2023.
Escrita receitaCurta() {
    // The initial forecast and the percentage are not written here, so DOT_INICIAL and PERC1 keep
    // what the row had.
    return [](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        l.setValue(row, DOT_ATUAL, r.escalado(QStringLiteral("VlAtualizado")));
        l.setValue(row, ACUMULADA, r.escalado(QStringLiteral("VlAcumulado")));
    };
}

Escrita recursosRecebidos() {
    return [](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        const double saldo = r.bruto(QStringLiteral("SALDO"));
        const double empenhado = r.bruto(QStringLiteral("DESPESA_EMP_ACUMULADA"));
        // What was committed lowers the balance but never below 0: 1000 with 700 committed gives
        // 300, and with 1200 committed gives 0. The raw difference is scaled once.
        l.setValue(row, ACUMULADA, empenhado < saldo ? r.escala(saldo - empenhado) : 0);
    };
}

Escrita despesaCorrente(bool sexto, bool comDotacao = true) {
    // Without comDotacao the row's DOT_ATUAL is left alone, which is how DESPESA_FUNDEB is filled.
    // For sexto the figures must have an NPROCESSADA column, as in despesaCompleta().
    return [sexto, comDotacao](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        if (comDotacao)
            l.setValue(row, DOT_ATUAL, r.escalado(DOT_ATUAL));
        for (const QString& c : {DEMP, DLIQ, DPAG})
            l.setValue(row, c, r.escalado(c));
        if (sexto)
            l.setValue(row, RP_NAO_PROCESSADO, r.escalado(QStringLiteral("NPROCESSADA")));
    };
}

Escrita restosAPagar() {
    return [](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        l.setValue(row, DEMP, r.escalado(QStringLiteral("EMPENHADA")));
        l.setValue(row, DLIQ, r.escalado(QStringLiteral("LIQUIDADA")));
        // The paid amount sits in DOT_INICIAL, which the full expense sections use for the initial
        // budget. Sums and reports over this section must read it as paid.
        l.setValue(row, DOT_INICIAL, r.escalado(QStringLiteral("PAGA")));
        l.setValue(row, CANCELADO_EXER, r.escalado(QStringLiteral("CANCELADA")));
        // The balance leaves the liquidated amount out: 1000 committed, 600 paid and 100 cancelled
        // leave 300. It is scaled from the raw difference, so it can differ in the last place from
        // the same sum over the rounded columns.
        l.setValue(row, SALDO_BIMESTRE,
                   r.escala(r.bruto(QStringLiteral("EMPENHADA")) - r.bruto(QStringLiteral("PAGA")) -
                            r.bruto(QStringLiteral("CANCELADA"))));
    };
}

Escrita disponibilidade() {
    return [](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        l.setValue(row, FUNDEB, r.escalado(FUNDEB));
        l.setValue(row, SALARIO_EDUCACAO, r.escalado(SALARIO_EDUCACAO));
    };
}

// From 2023 the typed cash adjustments of lines 38 and 39 (rows 106 and
// 107) are added to the queried amounts and kept beside them.
Escrita disponibilidade2023(const Anexo8Run& run) {
    // The run is captured by copy, so the typed amounts stay available for as long as the writer
    // is used.
    return [run](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        double fundeb = 0, educacao = 0;
        if (row.codigo() == 106) {
            fundeb = run.digitados.linha38Fundeb;
            educacao = run.digitados.linha38Educacao;
        } else if (row.codigo() == 107) {
            fundeb = run.digitados.linha39Fundeb;
            educacao = run.digitados.linha39Educacao;
        } else {
            // Any other row has no typed amount and is filled as before 2023, with DEMP and DLIQ
            // untouched.
            disponibilidade()(l, row, r);
            return;
        }
        // Query and typed amount are added before the divisor is applied, so the typed figures are
        // in full currency units. On row 106, 500 queried and 50 typed give FUNDEB 550 and DEMP
        // 50; DEMP and DLIQ hold the adjustments here and no expense.
        l.setValue(row, FUNDEB, valorAnexo(r.bruto(FUNDEB) + fundeb, run.divisor));
        l.setValue(row, SALARIO_EDUCACAO, valorAnexo(r.bruto(SALARIO_EDUCACAO) + educacao, run.divisor));
        l.setValue(row, DEMP, valorAnexo(fundeb, run.divisor));
        l.setValue(row, DLIQ, valorAnexo(educacao, run.divisor));
    };
}

// A caption that names the exercise or the one before it.
QString comAnos(QString descricao, int ano) {
    // For 2023 the two marks become 2022 and 2023. The order of the replacements does not matter,
    // since {ANO} with its closing brace is not part of {ANO_ANTERIOR}. descricao is a copy
    // because replace() works in place.
    return descricao.replace(QStringLiteral("{ANO_ANTERIOR}"), QString::number(ano - 1))
        .replace(QStringLiteral("{ANO}"), QString::number(ano));
}

} // namespace

QStringList TDmMontaAnexo8::valueColumns() {
    return {
        DOT_INICIAL, DOT_ATUAL,         ACUMULADA, PERC1,          PERC2,          DEMP,   DLIQ,
        DPAG,        RP_NAO_PROCESSADO, VALOR,     SALDO_BIMESTRE, CANCELADO_EXER, FUNDEB, SALARIO_EDUCACAO};
}

// The same names are spelled out where rows are appended, in SetLinhasRelatorio() and in
// INSERE_LINHAS(), so a new field goes into all three places.
QStringList TDmMontaAnexo8::fieldColumns() {
    return {QStringLiteral("BIMESTRE"),      QStringLiteral("NIVEL_1"),        QStringLiteral("NIVEL_2"),
            QStringLiteral("NIVEL_3"),       QStringLiteral("CODIGO"),         QStringLiteral("DESCRICAO"),
            QStringLiteral("FILTRO"),        QStringLiteral("TIPO_RELATORIO"), QStringLiteral("LAYOUT_STN"),
            QStringLiteral("TIPO_IMPRESSAO")};
}

AnnexRows TDmMontaAnexo8::novasLinhas() {
    return AnnexRows(fieldColumns(), valueColumns());
}

void TDmMontaAnexo8::SetLinhasRelatorio(const Anexo8Run& run, AnnexRows& linhas) {
    const LinhasAnexo8* layout = linhasDoLayout(run);
    if (!layout)
        return;
    for (const LinhaAnexo8& l : layout->linhas) {
        // Lines meant for debugging exist only when the run has it switched on; with it off, sums
        // and derived lines have to do without them.
        if (l.soDepurador && !run.depuradorAtivo)
            continue;
        linhas.append({{QStringLiteral("BIMESTRE"), run.bimestre},
                       {QStringLiteral("NIVEL_1"), l.linha.nivel1},
                       {QStringLiteral("NIVEL_2"), l.linha.nivel2},
                       {QStringLiteral("NIVEL_3"), l.linha.nivel3},
                       {QStringLiteral("CODIGO"), l.linha.codigo},
                       {QStringLiteral("DESCRICAO"), comAnos(l.linha.descricao, run.ano)},
                       {QStringLiteral("FILTRO"), l.linha.filtro},
                       {QStringLiteral("TIPO_RELATORIO"), l.secao},
                       {QStringLiteral("LAYOUT_STN"), run.layout},
                       {QStringLiteral("TIPO_IMPRESSAO"), l.linha.tipoImpressao}});
    }
}

void TDmMontaAnexo8::SetSomaLinhas(const Anexo8Run& run, AnnexRows& linhas, int tipoRelatorio) {
    const LinhasAnexo8* layout = linhasDoLayout(run);
    if (!layout)
        return;
    // The sums of a group run in the catalogue's order, and a group with no sums does nothing. The
    // evaluator is chosen per sum, so one group can mix the three kinds.
    for (const SomaAnexo8& s : layout->somas) {
        if (s.grupo != tipoRelatorio)
            continue;
        switch (s.avaliador) {
        case AvaliadorSoma::Soma:
            FAZ_SOMA(linhas, s.soma.codigo, s.soma.formula);
            break;
        case AvaliadorSoma::Despesa:
            FAZ_SOMA_DESPESA(linhas, s.soma.codigo, s.soma.formula);
            break;
        case AvaliadorSoma::Disponibilidade:
            FAZ_SOMA_DISPONIBILIDADE(linhas, s.soma.codigo, s.soma.formula);
            break;
        }
    }
}

FiltroAnexo8 TDmMontaAnexo8::GetFiltro(const Anexo8Run& run, int codigoLinha, int codigoTipoRelatorio) {
    // The types 1 to 7 pick entries 0 to 6 of the road's rule names, and a type outside that range
    // gives an empty filter. CALCULA_SECOES_2023() relies on this when it passes type 0 for a
    // section it does not want prepared.
    if (codigoTipoRelatorio < 1 || codigoTipoRelatorio > 7)
        return {};
    const auto d = despacho(run.ano, run.layout, run.uf);
    if (!d)
        return {};
    const QString& nome = d->regras.at(codigoTipoRelatorio - 1);
    if (nome.isEmpty())
        return {};
    const auto& regras = catalogo(run).regras;
    // A rule name the catalogue does not know gives an empty filter too, just like a blank name;
    // it is for the caller to decide whether that is an error.
    const auto it = regras.find(nome);
    return it == regras.end() ? FiltroAnexo8{} : it->second(run, codigoLinha);
}

QString TDmMontaAnexo8::RetornaBIM(const QString& bim) {
    // Builds the budget changes up to the bimester as a sum to append to another term: "2" gives
    // +B.DOT_ALTER_1+B.DOT_ALTER_2. Blanks around the number are accepted, and 0 or less gives an
    // empty text.
    bool ok = false;
    const int n = bim.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("bimester is not a number: " + bim.toStdString());
    QString texto;
    for (int i = 1; i <= n; ++i)
        texto += QStringLiteral("+B.DOT_ALTER_%1").arg(i);
    return texto;
}

QString TDmMontaAnexo8::MontaSqlPagoRateio(const QString& FILTRO_LINHA_DESPESA) {
    // A column for a select list, hence the leading comma. It relies on the outer statement having
    // a table B with FICHA and on :DATA_FIM being bound. The line's filter follows WHERE directly,
    // so it must not be empty or start with AND; it may name V, Y and D. Without payments the
    // column reads 0.
    return QStringLiteral(
               ",COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES Y ON Y.PKEMP = "
               "V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           FILTRO_LINHA_DESPESA + QStringLiteral(" ") + QStringLiteral(" AND V.DTLAN <= :DATA_FIM ") +
           QStringLiteral(" AND Y.FICHA = B.FICHA ") + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA ");
}

void TDmMontaAnexo8::MONTA_LINHAS(const Anexo8Run& run, AnnexRows& linhas) {
    // Cleared first, so a second run on the same rows does not double the lines.
    linhas.clear();
    SetLinhasRelatorio(run, linhas);
}

void TDmMontaAnexo8::CALCULA_SECOES(const Anexo8Run& run, AnnexRows& linhas) {
    // GO's state layout takes the unprocessed commitments in every bimester.
    const bool naoProcessados = run.bimestre == u"6" || run.estadualGO();
    const auto soma = [&](int grupo) { SetSomaLinhas(run, linhas, grupo); };
    const auto derivada = [&](int passo) { LINHAS_ESPECIAIS_ATE_2020(linhas, run, passo); };
    if (!run.conexao)
        throw std::logic_error("annex 8 sections computed without a connection");
    ReceitaPorFicha receitas(*run.conexao, run.dataFim);
    preparaReceitas(run, linhas, {{RECEITA_IMPOSTOS, 1}, {RECEITA_FINANCIAMENTO, 1}, {RECEITA_FUNDEB, 1}},
                    receitas);
    // Only the revenue pass is shared in this generation; the lines of every other section run
    // their own statements.
    const PorTabela porTabela{.receitas = &receitas};

    preencheSecao(run, linhas, RECEITA_IMPOSTOS, 1, receitaComPercentual(), porTabela);
    soma(1);
    preencheSecao(run, linhas, RECEITA_FINANCIAMENTO, 1, receitaComPercentual(), porTabela);
    soma(2);
    preencheSecao(run, linhas, RECEITA_FUNDEB, 1, receitaComSinal(), porTabela);
    soma(3);
    preencheSecao(run, linhas, DESPESA_FUNDEB, 2, despesaCompleta(naoProcessados));
    soma(4);
    // The amounts of this section and of CONTROLE_RECURSOS come ready from their rules, without a
    // writer. The derived steps 1 and 2 follow here and find the revenue and FUNDEB expense groups
    // already summed.
    preencheValores(run, linhas, DEDUCAO_FUNDEB, 3);
    derivada(1);
    derivada(2);
    preencheValores(run, linhas, CONTROLE_RECURSOS, 4);
    preencheSecao(run, linhas, TIPICAS_MDE, 2, despesaCompleta(naoProcessados));
    soma(5);
    derivada(3);
    preencheSecao(run, linhas, FINANCIAMENTO_ENSINO, 2, despesaCompleta(naoProcessados));
    soma(6);
    // This generation has its own pair of columns for the unpaid commitments: VALOR1 is stored as
    // the balance directly, where restosAPagar() works the balance out from three amounts.
    preencheSecao(run, linhas, RESTOS, 5, [](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
        l.setValue(row, SALDO_BIMESTRE, r.escalado(QStringLiteral("VALOR1")));
        l.setValue(row, CANCELADO_EXER, r.escalado(QStringLiteral("CANCELADA")));
    });
    soma(7);
    preencheSecao(run, linhas, DISP_FINANCEIRA, 6, disponibilidade());
    soma(8);
}

void TDmMontaAnexo8::CALCULA_SECOES_2021(const Anexo8Run& run, AnnexRows& linhas) {
    const bool sexto = run.bimestre == u"6";
    const auto soma = [&](int grupo) { SetSomaLinhas(run, linhas, grupo); };
    const auto derivada = [&](int passo) { LINHAS_ESPECIAIS_2021(linhas, run, passo); };
    if (!run.conexao)
        throw std::logic_error("annex 8 sections computed without a connection");
    ReceitaPorFicha receitas(*run.conexao, run.dataFim);
    preparaReceitas(run, linhas, {{RECEITA_IMPOSTOS, 1}, {RECEITA_FUNDEB, 1}, {RECEITA_ADICIONAIS, 1}},
                    receitas);
    const PorTabela porTabela{.receitas = &receitas};

    preencheSecao(run, linhas, RECEITA_IMPOSTOS, 1, receitaCurta(), porTabela);
    soma(1);
    // The step numbers name pieces of the derived lines and not their order: step 4 comes first,
    // right after the tax revenue is summed.
    derivada(4);
    preencheSecao(run, linhas, RECEITA_FUNDEB, 1, receitaCurta(), porTabela);
    soma(2);
    preencheSecao(run, linhas, RECURSOS_RECEBIDOS, 5, recursosRecebidos());
    soma(3);
    preencheSecao(run, linhas, DESPESA_REC_FUNDEB, 2, despesaCorrente(sexto));
    soma(4);
    preencheSecao(run, linhas, DESPESA_FUNDEB, 2, despesaCorrente(sexto, false));
    preencheSecao(run, linhas, INDICADOR_FUNDEB_25, 6,
                  [](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
                      // The statement's column names do not say where its figures go: VlAtualizado
                      // lands in DPAG and VlAcumulado in DOT_ATUAL. CALCULA_SECOES_2023() stores
                      // the second one in DOT_INICIAL instead.
                      l.setValue(row, DPAG, r.escalado(QStringLiteral("VlAtualizado")));
                      l.setValue(row, DOT_ATUAL, r.escalado(QStringLiteral("VlAcumulado")));
                  });
    derivada(1);
    // Group 5 waits for DESPESA_FUNDEB, INDICADOR_FUNDEB_25 and derived step 1, so DESPESA_FUNDEB
    // has no sum of its own right after it.
    soma(5);
    preencheSecao(run, linhas, TIPICAS_MDE, 2, despesaCorrente(sexto));
    soma(6);
    preencheSecao(run, linhas, RESTOS, 3, restosAPagar());
    // Group 8 comes before group 7, with derived step 2 between them, so step 2 sees the unpaid
    // commitments summed and group 7 sees the result of step 2.
    soma(8);
    derivada(2);
    soma(7);
    derivada(3);
    preencheSecao(run, linhas, RECEITA_ADICIONAIS, 1, receitaCurta(), porTabela);
    soma(9);
    preencheSecao(run, linhas, DESPESAS_RECEITAS, 2, despesaCorrente(sexto));
    soma(10);
    preencheSecao(run, linhas, TOTAL_GERAL, 2, despesaCorrente(sexto));
    soma(11);
    preencheSecao(run, linhas, DISPONIBILIDADE, 4, disponibilidade());
    soma(12);
    // Filled last and only for debugging, so this section's amounts are not yet there for the
    // groups and steps above. It is the one section here that also stores the initial budget and
    // the percentages.
    if (run.depuradorAtivo) {
        preencheSecao(run, linhas, DESPESA_EDUCACAO, 7, despesaCompleta(sexto));
        soma(13);
    }
}

void TDmMontaAnexo8::CALCULA_SECOES_2023(const Anexo8Run& run, AnnexRows& linhas) {
    const bool sexto = run.bimestre == u"6";
    const auto soma = [&](int grupo) { SetSomaLinhas(run, linhas, grupo); };
    const auto derivada = [&](int passo) { LINHAS_ESPECIAIS_2023(linhas, run, passo); };
    if (!run.conexao)
        throw std::logic_error("annex 8 sections computed without a connection");
    DespesaPorFicha despesas(*run.conexao, run.dataFim);
    DesdobroPessoal desdobros(*run.conexao, run.dataFim, run.bimestre);
    // The rows must already exist, since the lines to prepare are found by going through them.
    // Each section is paired with the rule type it is filled with below. With debugging off,
    // DESPESA_EDUCACAO gets type 0, for which GetFiltro() gives an empty filter, so nothing of it
    // is prepared.
    preparaDespesas(run, linhas,
                    {{DESPESA_REC_FUNDEB, 2},
                     {DESPESA_FUNDEB, 2},
                     {TIPICAS_MDE, 2},
                     {TIPICAS_MDE_FUNDEB, 2},
                     {DESPESAS_RECEITAS, 2},
                     {TOTAL_GERAL, 2},
                     {DESPESA_EDUCACAO, run.depuradorAtivo ? 7 : 0}},
                    despesas, desdobros);
    ReceitaPorFicha receitas(*run.conexao, run.dataFim);
    preparaReceitas(run, linhas, {{RECEITA_IMPOSTOS, 1}, {RECEITA_FUNDEB, 1}, {RECEITA_ADICIONAIS, 1}},
                    receitas);
    DisponibilidadePorConta disponibilidades(*run.conexao, run.dataFim);
    preparaDisponibilidades(run, linhas, DISPONIBILIDADE, 4, disponibilidades);
    RestosPorFicha restos(*run.conexao, run.dataFim);
    // The two sections share one read of the commitments although their rules have different
    // types, 3 and 5.
    preparaRestos(run, linhas, {{RESTOS, 3}, {RECURSOS_RECEBIDOS, 5}}, restos);
    const PorTabela deDespesa{.despesas = &despesas, .desdobros = &desdobros};
    const PorTabela deReceita{.receitas = &receitas};
    // The cash section can hold lines of two templates, by account and by collection
    // (porArrecadacao), so it is given the revenue pass as well.
    const PorTabela deCaixa{.receitas = &receitas, .disponibilidades = &disponibilidades};
    const PorTabela deRestos{.restos = &restos};

    preencheSecao(run, linhas, RECEITA_IMPOSTOS, 1, receitaCurta(), deReceita);
    soma(1);
    derivada(4);
    preencheSecao(run, linhas, RECEITA_FUNDEB, 1, receitaCurta(), deReceita);
    soma(2);
    preencheSecao(run, linhas, RECURSOS_RECEBIDOS, 5, recursosRecebidos(), deRestos);
    soma(3);
    preencheSecao(run, linhas, DESPESA_REC_FUNDEB, 2, despesaCorrente(sexto), deDespesa);
    soma(4);
    preencheSecao(run, linhas, DESPESA_FUNDEB, 2, despesaCorrente(sexto, false), deDespesa);
    // Unlike in 2021, DESPESA_FUNDEB is summed at once, as group 14, and derived step 5 follows
    // before the surplus section is read.
    soma(14);
    derivada(5);
    // The applied surplus counts its first-quarter column only from the
    // third bimester on.
    const bool comQuadrimestre = run.numeroBimestre() > 2;
    // No shared pass is given, so these lines run their own statements.
    preencheSecao(run, linhas, INDICADOR_FUNDEB_25, 6,
                  [comQuadrimestre](AnnexRows& l, AnnexRows::Row& row, const Resultado& r) {
                      l.setValue(row, DPAG, r.escalado(QStringLiteral("VlAtualizado")));
                      if (comQuadrimestre)
                          l.setValue(row, DOT_INICIAL, r.escalado(QStringLiteral("VlAcumulado")));
                  });
    derivada(1);
    soma(5);
    preencheSecao(run, linhas, TIPICAS_MDE, 2, despesaCorrente(sexto), deDespesa);
    soma(6);
    preencheSecao(run, linhas, TIPICAS_MDE_FUNDEB, 2, despesaCorrente(sexto), deDespesa);
    soma(15);
    // Step 3 runs here and again after group 7, over rows that have changed in between. It
    // therefore has to set its results anew; an amount it added to a row would count twice.
    derivada(3);
    preencheSecao(run, linhas, RESTOS, 3, restosAPagar(), deRestos);
    soma(8);
    derivada(2);
    soma(7);
    derivada(3);
    preencheSecao(run, linhas, RECEITA_ADICIONAIS, 1, receitaCurta(), deReceita);
    soma(9);
    preencheSecao(run, linhas, DESPESAS_RECEITAS, 2, despesaCorrente(sexto), deDespesa);
    soma(10);
    preencheSecao(run, linhas, TOTAL_GERAL, 2, despesaCorrente(sexto), deDespesa);
    soma(11);
    // The writer differs from 2021 only on rows 106 and 107. Group 12 comes after it, so the typed
    // adjustments are already in the amounts it adds up.
    preencheSecao(run, linhas, DISPONIBILIDADE, 4, disponibilidade2023(run), deCaixa);
    soma(12);
    if (run.depuradorAtivo) {
        preencheSecao(run, linhas, DESPESA_EDUCACAO, 7, despesaCompleta(sexto), deDespesa);
        soma(13);
    }
}

} // namespace zuvera::fiscal::rreo
