/*
 * Builds, for a given year, the printed lines of the statement, the SQL that fills the lines read
 * from the ledger, and the formulas of the totals. These parts meet only through the line codes:
 * numera hands them out by counting, while entradas, dividas, somasSP and the kPontos tables
 * repeat them as plain numbers, so a line added or moved must be followed through all of them.
 * consultaSP looks a line up by its code and turns its patterns into a query with the columns
 * VALOR_1 to VALOR_3. Nothing here runs a query or adds up a total; the functions return tables or
 * text built from constant data.
 */
#include "fiscal/rreo/anexo6/estadual_sp.h"

#include "fiscal/rreo/anexo6/condicoes.h"

#include <QHash>
#include <stdexcept>

// The state layout of SP: the statement in its older form (fiscal revenue
// and expense, primary result, the fiscal net debt and its change), read
// from the ledger entries: initial and updated forecasts or appropriations
// and what was collected or liquidated up to the end date; the debt at the
// end of the previous exercise, of the previous bimester and of the period.
namespace zuvera::fiscal::rreo::anexo6 {

namespace {

// The descriptions hold accented letters, hence fromUtf8. The line code is left for numera to set,
// because it depends on how many lines come before.
LineDef L(int n1, int n2, int n3, const char* descricao, const QString& filtro, const char* impressao = "1") {
    return {n1, n2, n3, 0, QString::fromUtf8(descricao), filtro, QString::fromLatin1(impressao)};
}

const char* const kMetaSP =
    "META DE RESULTADO FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA ";

// Revenue: 2019 states current transfers in one line; from 2020 the FPM and
// the ICMS apart.
QList<LineDef> receitas(bool transferenciasAbertas) {
    // The leading spaces in the descriptions are the printed indentation. Up to code 11 the lines
    // are the same in both forms, so their codes never depend on the year.
    QList<LineDef> r = {
        L(1, 0, 0, "RECEITAS FISCAIS CORRENTES (I) ", kFiltroSoma),
        L(1, 1, 0, "  Receita Tributária ", kFiltroSoma),
        L(1, 1, 10, "    IPTU ", kFiltroSql),
        L(1, 1, 20, "    ISS ", kFiltroSql),
        L(1, 1, 30, "    ITBI ", kFiltroSql),
        L(1, 1, 40, "    IRRF ", kFiltroSql),
        L(1, 1, 50, "    Outras Receitas Tributárias ", kFiltroSql),
        L(1, 2, 0, "  Receitas de Contribuições ", kFiltroSql),
        L(1, 3, 0, "  Receita Patrimonial Líquida ", kFiltroSoma),
        L(1, 3, 10, "    Receita Patrimonial ", kFiltroSql),
        L(1, 3, 20, "    (-) Aplicações Financeiras ", kFiltroSql),
    };
    // The open form takes four lines where the closed one takes one, so every later code moves up
    // by 3: "Demais Receitas Correntes" is 13 in 2019 and 16 from 2020.
    if (transferenciasAbertas)
        r += {L(1, 4, 0, "  Transferências Correntes ", kFiltroSoma),
              L(1, 4, 10, "    Cota-Parte do FPM ", kFiltroSql),
              L(1, 4, 20, "    Cota-Parte do ICMS ", kFiltroSql),
              L(1, 4, 30, "    Outras Transferências Correntes ", kFiltroSql)};
    else
        r += L(1, 4, 0, "  Transferências Correntes ", kFiltroSql);
    r += {
        L(1, 5, 0, "  Demais Receitas Correntes ", kFiltroSql),
        L(2, 0, 0, "RECEITAS DE CAPITAL (II) ", kFiltroSoma),
        L(2, 1, 0, "  Operações de Crédito (III) ", kFiltroSql),
        L(2, 2, 0, "  Amortização de Empréstimos (IV) ", kFiltroSql),
        L(2, 3, 0, "  Alienação de Bens (V) ", kFiltroSql),
        L(2, 4, 0, "  Transferências de Capital ", kFiltroSql),
        L(2, 5, 0, "  Outras Receitas de Capital ", kFiltroSql),
        L(3, 0, 0, "RECEITAS FISCAIS DE CAPITAL (VI) = (II - III - IV - V) ", kFiltroSoma),
        L(4, 0, 0, "RECEITA FISCAL LÍQUIDA (VII) = (I + VI) ", kFiltroSoma, "2"),
    };
    return r;
}

// Shared by all years; only the starting code differs, 22 in 2019 and 25 later. The primary result
// closes this list, so it belongs to the expense section although its formula also needs the net
// fiscal revenue.
const QList<LineDef> kDespesas = {
    L(1, 0, 0, "DESPESAS CORRENTES (VIII) ", kFiltroSoma),
    L(1, 1, 0, "  Pessoal e Encargos Sociais ", kFiltroSql),
    L(1, 2, 0, "  Juros e Encargos da Dívida (IX) ", kFiltroSql),
    L(1, 3, 0, "  Outras Despesas Correntes ", kFiltroSql),
    L(2, 0, 0, "DESPESAS FISCAIS CORRENTES (X) = (VIII - IX) ", kFiltroSoma),
    L(3, 0, 0, "DESPESAS DE CAPITAL (XI) ", kFiltroSoma),
    L(3, 1, 0, "  Investimentos ", kFiltroSql),
    L(3, 2, 0, "  Inversões Financeiras ", kFiltroSoma),
    L(3, 2, 10, "    Concessão de Empréstimos (XII) ", kFiltroSql),
    L(3, 2, 20, "    Aquisição de Título de Capital já Integralizado (XIII) ", kFiltroSql),
    L(3, 2, 30, "    Demais Inversões Financeiras ", kFiltroSql),
    L(3, 3, 0, "  Amortização da Dívida (XIV) ", kFiltroSql),
    L(4, 0, 0, "DESPESAS FISCAIS DE CAPITAL (XV) = (XI - XII - XIII - XIV) ", kFiltroSoma),
    L(5, 0, 0, "RESERVA DE CONTINGÊNCIA (XVI) ", kFiltroSql),
    L(6, 0, 0, "RESERVA DO RPPS (XVII) ", kFiltroSql),
    L(7, 0, 0, "DESPESA FISCAL LÍQUIDA (XVIII) = (X + XV + XVI + XVII) ", kFiltroSoma, "2"),
    L(8, 0, 0, "RESULTADO PRIMÁRIO (XIX) = (VII - XVIII) ", kFiltroSoma, "3"),
};

const QList<LineDef> kDivida = {
    L(1, 0, 0, "DÍVIDA CONSOLIDADA (XX) ", kFiltroSql),
    L(2, 0, 0, "DEDUÇÕES (XXI) ", kFiltroSoma),
    L(2, 1, 0, "  Ativo Disponível ", kFiltroSql),
    L(2, 2, 0, "  Haveres Financeiros ", kFiltroSql),
    L(2, 3, 0, "  (-) Restos a Pagar Processados ", kFiltroSql),
    L(3, 0, 0, "DÍVIDA CONSOLIDADA LÍQUIDA (XXII) = (XX - XXI) ", kFiltroSoma),
    L(4, 0, 0, "RECEITA DE PRIVATIZAÇÕES (XXIII) ", kFiltroSql),
    L(5, 0, 0, "PASSIVOS RECONHECIDOS (XXIV) ", kFiltroSql),
    L(6, 0, 0, "DÍVIDA FISCAL LÍQUIDA (XXV) = (XXII + XXIII - XXIV) ", kFiltroSoma, "2"),
    L(7, 0, 0, "RESULTADO NOMINAL (XXVI) ", kFiltroSoma, "3"),
};

// The lines in print order, numbered by their place; sections by their first line.
Layout numera(const QList<LineDef>& receita, int depositosApos = 0) {
    Layout layout;
    int codigo = 0;
    // The counter is captured by reference and runs on from one section to the next, so codes are
    // unique across the whole layout. Each line is copied before it gets its code, which leaves
    // the shared constant lists untouched.
    auto secao = [&](const QList<LineDef>& linhas, const QString& nome) {
        for (LineDef l : linhas) {
            l.codigo = ++codigo;
            layout.lines.append(l);
            layout.secoes.insert(l.codigo, nome);
        }
    };
    secao(receita, kReceita);
    secao(kDespesas, kDespesa);
    secao({L(1, 0, 0, kMetaSP, kFiltroSql)}, kMetaPrimaria);
    secao(kDivida, kCalculo);
    secao({L(1, 0, 0, kMetaSP, kFiltroSql)}, kMetaNominal);
    // 2022 adds the deposits to the deductions under a code of its own.
    if (depositosApos) {
        // Taking the next free code, 54 after the 53 lines of the 2020 form, keeps all the earlier
        // codes valid; only the print position lies among the deductions. Renumbering in print
        // order would shift every code after 47 and break the sums, the debt table and
        // kPontos2020.
        LineDef l = L(2, 4, 0, "  (-) Depósitos Restituíveis e Valores Vinculados ", kFiltroSql);
        l.codigo = ++codigo;
        // The index counts from 0, so inserting at 47 puts the line right after the one with code
        // 47.
        layout.lines.insert(depositosApos, l);
        layout.secoes.insert(l.codigo, kCalculo);
    }
    return layout;
}

// Codes of the lines each layout's steps name.
struct Pontos {
    int resultadoPrimario, metaPrimaria, deducoes, dividaFiscal, resultadoNominal, metaNominal;
};
// Each value must equal the code numera gives that line. In 2019, 21 revenue and 17 expense lines
// make the primary result 38 and its target 39; the debt lines run from 40 to 49 and the nominal
// target is 50.
constexpr Pontos kPontos2019{38, 39, 41, 48, 49, 50};
constexpr Pontos kPontos2020{41, 42, 44, 51, 52, 53};

// ---------------------------------------------------------------------------
// Code conditions of the ledger entries: revenue codes as the entries carry
// them (with points), expense classes without points.

struct LinhaSP {
    // Must match the code numera gave the line. The extra text is appended to the query as it
    // stands, so it has to begin with AND.
    int codigo;
    Condicao condicao;
    QString extra = {};
};

// The two reserves share class 9999 and are told apart by subfunction 997. COALESCE keeps entries
// with no subfunction in this one; a bare NULL <> '997' is not true in SQL and would drop them
// from both.
const QString kReserva = QStringLiteral("AND P.CDFUNCAO = '99' AND COALESCE(P.CDSUBFUNCAO, '') <> '997' ");
const QString kReservaRpps = QStringLiteral("AND P.CDFUNCAO = '99' AND P.CDSUBFUNCAO = '997' ");

// The expense lines from the first one's code (23 in 2019, 26 later).
QList<LinhaSP> despesasSP(int p) {
    return {
        {p, {{{"31%"}}}},
        {p + 1, {{{"32%"}}}},
        {p + 2, {{{"33%"}}}},
        {p + 5, {{{"44%"}}}},
        {p + 7, {{{"45__66%"}}}},
        {p + 8, {{{"45__64%"}}}},
        {p + 9, {{{"45%"}, {"45__66%", "45__64%"}}}},
        {p + 10, {{{"46%"}}}},
        {p + 12, {{{"9999%"}}}, kReserva},
        {p + 13, {{{"9999%"}}}, kReservaRpps},
    };
}

// Current and capital revenue from the code of the line after the current
// transfers (13 in 2019, 16 later).
QList<LinhaSP> demaisReceitasSP(int p) {
    // Code p + 1 is the capital revenue total and has no condition. Class 23 comes before 22
    // because the statement prints loan repayments before the sale of assets.
    return {
        {p, {{{"14%", "15%", "16%", "19%"}}}},
        {p + 2, {{{"21%"}}}},
        {p + 3, {{{"23%"}}}},
        {p + 4, {{{"22%"}}}},
        {p + 5, {{{"24%"}}}},
        {p + 6, {{{"29%"}}}},
    };
}

QList<LinhaSP> tributosSP(const QStringList& iptu, const QStringList& iss, const QStringList& itbi,
                          const QStringList& aplicacoes) {
    return {
        {3, {{iptu}}},
        {4, {{iss}}},
        {5, {{itbi}}},
        {6, {{{"1113.03%"}}}},
        {7, {{{"11%"}, iptu + iss + itbi + QStringList{"1113.03%"}}}},
        {8, {{{"12%"}}}},
        {10, {{{"13%"}}}},
        {11, {{aplicacoes}}},
    };
}

// Only 2019 has its own branch; every other year gets the open form of the transfers, with the
// revenue codes switching at 2022.
QList<LinhaSP> entradas(int ano) {
    if (ano == 2019)
        return tributosSP({"1118.01.1%"}, {"1118.02.3%", "1118.02.4%"}, {"1118.01.4%"},
                          {"1321.00%", "1329.00.1%"}) +
               QList<LinhaSP>{{12, {{{"17%"}}}}} + demaisReceitasSP(13) + despesasSP(23);
    const bool codigos2022 = ano >= 2022;
    const QStringList fpm =
        codigos2022 ? QStringList{"1711.51%"} : QStringList{"1718.01.2%", "1718.01.3%", "1718.01.4%"};
    const QStringList icms = codigos2022 ? QStringList{"1721.50%"} : QStringList{"1728.01.1%"};
    const QList<LinhaSP> tributos =
        codigos2022 ? tributosSP({"1112.50%"}, {"1114.51.1%", "1114.51.2%"}, {"1112.53%"},
                                 {"1321.01%", "1321.02%", "1321.03%", "1321.04%", "1321.05%", "1329.99%"})
                    : tributosSP({"1118.01.1%"}, {"1118.02.3%", "1118.02.4%"}, {"1118.01.4%"},
                                 {"1321.00%", "1329.00.1%"});
    return tributos + QList<LinhaSP>{{13, {{fpm}}}, {14, {{icms}}}, {15, {{{"17%"}, fpm + icms}}}} +
           demaisReceitasSP(16) + despesasSP(26);
}

// Debt lines: account patterns, the balance's side and any further test.
struct DividaSP {
    // Same numbering as the layout. When devedora is set the balance is debit less credit, as for
    // the asset accounts; otherwise it is credit less debit.
    int codigo;
    QStringList contas;
    bool devedora = false;
    QString extra = {};
};

QList<DividaSP> dividas(int ano) {
    // From 2019 to 2022 the debt, deductions and liabilities as the 2019
    // chart has them; from 2023 the liabilities of its accounts 8632.
    const bool de2023 = ano >= 2023;
    // The debt block starts three codes later from 2020 because of the opened transfers. Offsets
    // 1, 5, 8 and 9 have no accounts: deductions, net debt, fiscal debt and nominal result are not
    // read from the ledger.
    const int d = ano == 2019 ? 40 : 43;
    QList<DividaSP> l = {
        {d, {"2121%", "2122%", "2221%", "2222%"}},
        {d + 2, {"111%"}, true},
        {d + 3, {"1135%"}, true},
        {d + 4, {"6313%", "6321%", "6327%"}},
        {d + 6, {"6212%"}, false, QStringLiteral("AND P.CODRE LIKE '22%' ")},
        {d + 7, de2023 ? QStringList{"86321%", "86322%", "8537%"} : QStringList{"89313%", "89323%", "8537%"}},
    };
    // 54 is the code numera gives the deposits line, outside the run counted from d.
    if (ano >= 2022)
        l.append({54, {"21881%", "21883%", "21884%", "21885%", "22881%", "22883%", "22884%", "22885%"}});
    return l;
}

// Returns a pointer into the list, so the caller must hold the list in a variable while using it.
// A code with no entry gives null.
template <typename T> const T* daLinha(const QList<T>& linhas, int codigo) {
    for (const T& l : linhas)
        if (l.codigo == codigo)
            return &l;
    return nullptr;
}

QString teste(const QString& coluna, const QString& padrao, bool negado) {
    // The pattern is placed between quotes without escaping, so it must not contain one; the
    // assertion is active only in builds that keep Q_ASSERT.
    Q_ASSERT(!padrao.contains(u'\''));
    return QStringLiteral("%1 %2LIKE '%3'").arg(coluna, negado ? QStringLiteral("NOT ") : QString(), padrao);
}

// Groups are joined by OR; within one, an entry must match some included pattern and none of the
// excluded. For 45% without 45__66% the result is AND (((col LIKE '45%') AND col NOT LIKE
// '45__66%')). The outer brackets keep the ORs from escaping the other filters, and every group
// needs at least one included pattern, or the brackets would be empty.
QString textoCondicao(const QString& coluna, const Condicao& condicao) {
    QStringList grupos;
    for (const Grupo& g : condicao) {
        QStringList any;
        for (const QString& p : g.inclui)
            any.append(teste(coluna, p, false));
        QString text = u'(' + any.join(QStringLiteral(" OR ")) + u')';
        for (const QString& p : g.exclui)
            text += QStringLiteral(" AND ") + teste(coluna, p, true);
        grupos.append(u'(' + text + u')');
    }
    return QStringLiteral("AND (%1) ").arg(grupos.join(QStringLiteral(" OR ")));
}

// An entry matching several patterns still passes just once, since they form a single OR test. The
// brackets let callers add further AND terms.
QString contas(const QStringList& padroes) {
    QStringList any;
    for (const QString& p : padroes)
        any.append(teste(QStringLiteral("P.BALCO"), p, false));
    return u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

// The accounts of the three columns: initial, updated and executed.
struct ContasColunas {
    QStringList valor1, valor2, valor3;
};
// The column an entry falls in depends on its account alone, and one entry may count in two: 52111
// is both the initial forecast and part of the updated one.
const ContasColunas kContasReceita{{"52111%"}, {"52111%", "5212101%", "5212102%", "52129%"}, {"6212%"}};
const ContasColunas kContasDespesa{{"5221101%"}, {"5221%", "52213%"}, {"6221303%", "6221304%"}};

// Removing the points lets patterns such as "31%" match 3.1.90.11. CDCATEC_STN is preferred when
// filled, and an entry with neither class matches no expense line.
const QString kClasse = QStringLiteral("REPLACE(COALESCE(P.CDCATEC_STN, P.CDCATEC), '.', '')");
// Budget accounts (5) keep debit balances, execution accounts (6) credit ones.
const QString kValorEntrada =
    QStringLiteral("CASE WHEN P.BALCO LIKE '5%' THEN COALESCE(P.DEBIT, 0) - COALESCE(P.CREDI, 0) "
                   "ELSE COALESCE(P.CREDI, 0) - COALESCE(P.DEBIT, 0) END");

} // namespace

const Layout& layoutSP(int ano) {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const QHash<int, Layout> layouts = [] {
        QHash<int, Layout> a;
        a.insert(2019, numera(receitas(false)));
        a.insert(2020, numera(receitas(true)));
        a.insert(2021, a.value(2020));
        // After "(-) Restos a Pagar Processados" (47), the 47th line.
        const Layout de2022 = numera(receitas(true), 47);
        for (int ano = 2022; ano <= 2025; ++ano)
            a.insert(ano, de2022);
        return a;
    }();
    // There is no fallback for other years: the caller must pass one from 2019 to 2025.
    return *layouts.constFind(ano);
}

QList<SumDef> somasSP(int ano, int tipoRelatorio) {
    const bool de2019 = ano == 2019;
    if (tipoRelatorio == kFamiliaReceita)
        return de2019 ? QList<SumDef>{{2, "3+4+5+6+7+"},       {9, "10+11-"},        {1, "2+8+9+12+13+"},
                                      {14, "15+16+17+18+19+"}, {20, "14+15-16-17-"}, {21, "1+20+"}}
                      : QList<SumDef>{{2, "3+4+5+6+7+"},   {9, "10+11-"},           {12, "13+14+15+"},
                                      {1, "2+8+9+12+16+"}, {17, "18+19+20+21+22+"}, {23, "17+18-19-20-"},
                                      {24, "1+23+"}};
    // The last formula takes the net fiscal revenue, 21 or 24, so the revenue family has to be
    // summed first. Fiscal capital expense removes loans, capital titles and amortization from the
    // capital total, leaving investments and the other inversions.
    if (tipoRelatorio == kFamiliaDespesa)
        return de2019 ? QList<SumDef>{{22, "23+24+25+"}, {26, "22+24-"},       {29, "30+31+32+"},
                                      {27, "28+29+33+"}, {34, "27+30-31-33-"}, {37, "26+34+35+36+"},
                                      {38, "21+37-"}}
                      : QList<SumDef>{{25, "26+27+28+"}, {29, "25+27-"},       {32, "33+34+35+"},
                                      {30, "31+32+36+"}, {37, "30+33-34-36-"}, {40, "29+37+38+39+"},
                                      {41, "24+40-"}};
    if (tipoRelatorio == kFamiliaSpSomaDivida) {
        if (de2019)
            return {{41, "42+43+44-"}, {45, "40+41-"}, {48, "45+46+47-"}};
        return {{44, ano >= 2022 ? "45+46+47-54-" : "45+46+47-"}, {48, "43+44-"}, {51, "48+49+50-"}};
    }
    return {};
}

// One table serves every year from 2020, because the deposits line of 2022 did not move any code.
int linhaSP(int ano, LinhaSPNomeada qual) {
    const Pontos& p = ano == 2019 ? kPontos2019 : kPontos2020;
    switch (qual) {
    case LinhaSPNomeada::MetaPrimaria:
        return p.metaPrimaria;
    case LinhaSPNomeada::MetaNominal:
        return p.metaNominal;
    case LinhaSPNomeada::Deducoes:
        return p.deducoes;
    case LinhaSPNomeada::DividaFiscal:
        return p.dividaFiscal;
    case LinhaSPNomeada::ResultadoNominal:
        return p.resultadoNominal;
    }
    // Codes count from 1, so 0 names no line.
    return 0;
}

// An empty string means that the line has no query here: a total, a target, an unknown code, or a
// family or section that does not fit.
QString consultaSP(int ano, int codigoLinha, int familia, const QString& secao) {
    if (familia == kFamiliaSpEntradas) {
        const QList<LinhaSP> todas = entradas(ano);
        const LinhaSP* l = daLinha(todas, codigoLinha);
        if (!l || (secao != kReceita && secao != kDespesa))
            return {};
        const bool receita = secao == kReceita;
        const ContasColunas& c = receita ? kContasReceita : kContasDespesa;
        // The columns differ by account, all over the entries up to :DATA_FIM with no lower date.
        // A CASE that does not match gives NULL, which SUM skips, and the outer COALESCE makes the
        // result 0 when nothing matches. The conditions are appended after arg has run, so their
        // percent signs are never taken for placeholders.
        return QStringLiteral(
                   "SELECT CAST(COALESCE(SUM(CASE WHEN %1 THEN %4 END), 0) AS NUMERIC(14,2)) AS VALOR_1, "
                   "CAST(COALESCE(SUM(CASE WHEN %2 THEN %4 END), 0) AS NUMERIC(14,2)) AS VALOR_2, "
                   "CAST(COALESCE(SUM(CASE WHEN %3 THEN %4 END), 0) AS NUMERIC(14,2)) AS VALOR_3 "
                   "FROM CONDIA_OXB P WHERE P.DATAE <= :DATA_FIM ")
                   .arg(contas(c.valor1), contas(c.valor2), contas(c.valor3), kValorEntrada) +
               textoCondicao(receita ? QStringLiteral("P.CODRE") : kClasse, l->condicao) + l->extra;
    }
    if (familia == kFamiliaSpDivida) {
        const QList<DividaSP> todas = dividas(ano);
        const DividaSP* l = daLinha(todas, codigoLinha);
        if (!l)
            return {};
        // The side is chosen per line rather than by account class, so that each line's usual
        // balance comes out positive.
        const QString valor = l->devedora ? QStringLiteral("COALESCE(P.DEBIT, 0) - COALESCE(P.CREDI, 0)")
                                          : QStringLiteral("COALESCE(P.CREDI, 0) - COALESCE(P.DEBIT, 0)");
        // The pension entity's debt is not the municipality's fiscal debt.
        return QStringLiteral(
                   "SELECT CAST(COALESCE(SUM(CASE WHEN P.IE <= '3' THEN %1 END), 0) AS NUMERIC(14,2)) "
                   "AS VALOR_1, "
                   "CAST(COALESCE(SUM(CASE WHEN P.DATAE <= :DTF THEN %1 END), 0) AS NUMERIC(14,2)) "
                   "AS VALOR_2, "
                   "CAST(COALESCE(SUM(CASE WHEN P.DATAE <= :DATA_FIM THEN %1 END), 0) AS "
                   "NUMERIC(14,2)) AS VALOR_3 "
                   "FROM CONDIA_OXB P INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG WHERE %2 ")
                   .arg(valor, contas(l->contas)) +
               l->extra + QStringLiteral("AND COALESCE(T.TIPO, 0) <> 8");
    }
    return {};
}

} // namespace zuvera::fiscal::rreo::anexo6
