// The national layouts of 2021 and 2022: lines and the rules of every
// section. Their sums and result lines are those of 2023.
#include "fiscal/rreo/anexo4/modelos.h"
#include "fiscal/rreo/anexo4/regras.h"
#include "fiscal/rreo/anexo4/tabelas.h"
#include "fiscal/rreo/anexo4/texto_sql.h"

#include <stdexcept>

namespace zuvera::fiscal::rreo::anexo4 {

namespace {

// Supplies the line lists of two layouts and, for a given section type and line code, the SQL
// conditions that select its amounts. The code in a list entry is the key into the rule tables;
// small builders turn the rule found there, plus the plan filter and plan type held in the run,
// into a revenue, expense, contribution or balance model. filtro2021 goes on to the finished
// statement, while modeloDespesa2021 and modeloReceita2021 stop at the model, all three through
// the same builders. The 2022 lists and expense rules are written as changes to the 2021 ones, so
// an edit to 2021 can also alter 2022.
const auto L = linha4;
// S goes on lines that take their amount from a rule, T on headings, totals and results. In the
// revenue and expense sections the S codes and the rule tables must agree: revenue codes 3, 4 and
// 5 carry S and have entries in kReceita2021, while their heading, code 2, carries T and has none.
const QString& S = kFiltroSql;
const QString& T = kFiltroSoma;
constexpr Plano A = Plano::Ambos;
constexpr Plano P = Plano::P;
constexpr Plano F = Plano::F;

} // namespace

// In each entry the number just before the text is the line code that the rule tables look up; it
// has to be distinct only within a section and plan, so expense code 7 can be the total of P and
// of F with different texts. Lines under A serve both plans and are completed by the P or F ones:
// P adds revenue codes 1, 17, 19 and 23, F only 1, 19 and 23, so F's revenue goes from 16 straight
// to 18. The list is built on the first call and the reference stays valid afterwards.
const QList<Linha4>& linhas2021() {
    static const QList<Linha4> linhas = {
        // Both plans: revenue, then expense, in code order.
        L(kReceita, A, 1, 1, 0, 0, 2, "  Receita de Contribuições dos Segurados", T),
        L(kReceita, A, 1, 1, 1, 10, 3, "    Ativo", S),
        L(kReceita, A, 1, 1, 1, 20, 4, "    Inativo", S),
        L(kReceita, A, 1, 1, 1, 30, 5, "    Pensionista", S),
        L(kReceita, A, 1, 2, 0, 0, 6, "  Receita de Contribuições Patronais", T),
        L(kReceita, A, 1, 2, 1, 10, 7, "    Ativo", S),
        L(kReceita, A, 1, 2, 1, 20, 8, "    Inativo", S),
        L(kReceita, A, 1, 2, 1, 30, 9, "    Pensionista", S),
        L(kReceita, A, 1, 3, 0, 0, 10, "  Receita Patrimonial", T),
        L(kReceita, A, 1, 3, 1, 10, 11, "    Receitas Imobiliárias", S),
        L(kReceita, A, 1, 3, 2, 20, 12, "    Receitas de Valores Mobiliários", S),
        L(kReceita, A, 1, 3, 3, 30, 13, "    Outras Receitas Patrimoniais", S),
        L(kReceita, A, 1, 4, 0, 0, 14, "  Receita de Serviços", S),
        L(kReceita, A, 1, 5, 0, 0, 15, "  Outras Receitas Correntes", T),
        L(kReceita, A, 1, 5, 1, 0, 16, "    Compensação Previdenciária entre os Regimes", S),
        L(kReceita, A, 1, 5, 3, 0, 18, "    Demais Receitas Correntes", S),
        L(kReceita, A, 2, 1, 0, 0, 20, "  Alienação de Bens, Direitos e Ativos", S),
        L(kReceita, A, 2, 2, 0, 0, 21, "  Amortização de Empréstimos", S),
        L(kReceita, A, 2, 3, 0, 0, 22, "  Outras Receitas de Capital", S),
        L(kDespesa, A, 3, 1, 0, 0, 1, "  Benefícios", T),
        L(kDespesa, A, 3, 1, 1, 0, 2, "    Aposentadorias", S),
        L(kDespesa, A, 3, 1, 2, 0, 3, "    Pensões por Morte", S),
        L(kDespesa, A, 3, 2, 0, 0, 4, "  Outras Despesas Previdenciárias", T),
        L(kDespesa, A, 3, 2, 1, 0, 5, "    Compensação Previdencíaria entre os Regimes", S),
        L(kDespesa, A, 3, 2, 2, 0, 6, "    Demais Despesas Previdenciárias", S),
        // The capitalised plan.
        L(kReceita, P, 1, 0, 0, 0, 1, "RECEITAS CORRENTES (I) ", T),
        L(kReceita, P, 1, 5, 2, 0, 17,
          "    Aportes Periódicos para Amortização de Déficit Atuarial do RPPS (II) ", S),
        L(kReceita, P, 2, 0, 0, 0, 19, "RECEITAS DE CAPITAL (III) ", T),
        L(kReceita, P, 3, 0, 0, 0, 23, "TOTAL DAS RECEITAS DO FUNDO EM CAPITALIZAÇÃO - (IV) = (I + III - II)",
          T),
        L(kDespesa, P, 4, 0, 0, 0, 7, "TOTAL DAS DESPESAS DO FUNDO EM CAPITALIZAÇÃO (V) ", T),
        L(kDespesa, P, 5, 0, 0, 0, 8, "RESULTADO PREVIDENCIÁRIO - FUNDO EM CAPITALIZAÇÃO (VI) = (IV – V) ",
          T),
        L(kRppsAnt, P, 6, 0, 0, 0, 1, "VALOR ", S),
        L(kRppsOrc, P, 7, 0, 0, 0, 2, "VALOR ", S),
        L(kAporte, P, 8, 0, 0, 0, 1, "Plano de Amortização - Contribuição Patronal Suplementar ", S),
        L(kAporte, P, 8, 0, 0, 0, 2, "Plano de Amortização - Aporte Periódico de Valores Predefinidos ", S),
        L(kAporte, P, 8, 0, 0, 0, 3, "Outros Aportes para o RPPS ", S),
        L(kAporte, P, 8, 0, 0, 0, 4, "Recursos para Cobertura de Déficit Financeiro ", S),
        L(kDireitoRpps, P, 9, 0, 0, 0, 1, "Caixa e Equivalentes de Caixa ", S),
        L(kDireitoRpps, P, 9, 0, 0, 0, 2, "Investimentos e Aplicações ", S),
        L(kDireitoRpps, P, 9, 0, 0, 0, 3, "Outros Bens e Direitos ", S),
        L(kRecPrevTes, P, 10, 0, 0, 0, 1, "Contribuições dos Servidores ", S),
        L(kRecPrevTes, P, 10, 0, 0, 0, 2, "Demais Receitas Previdenciárias ", S),
        L(kRecPrevTes, P, 10, 0, 0, 0, 3, "TOTAL DAS RECEITAS (BENEFÍCIOS MANTIDOS PELO TESOURO) (XVII) ", T),
        L(kDespPrevTes, P, 11, 0, 0, 0, 1, "Aposentadorias  ", S),
        L(kDespPrevTes, P, 11, 0, 0, 0, 2, "Pensões ", S),
        L(kDespPrevTes, P, 11, 0, 0, 0, 3, "Outras Despesas Previdenciárias", S),
        L(kDespPrevTes, P, 11, 0, 0, 0, 4, "TOTAL DAS DESPESAS (BENEFÍCIOS MANTIDOS PELO TESOURO) (XVIII) ",
          T),
        L(kDespPrevTes, P, 12, 0, 0, 0, 5,
          "RESULTADO DOS BENEFÍCIOS MANTIDOS PELO TESOURO (XIX) = (XVII - XVIII) ", T),
        // The pay-as-you-go plan.
        L(kReceita, F, 1, 0, 0, 0, 1, "RECEITAS CORRENTES (VII) ", T),
        L(kReceita, F, 2, 0, 0, 0, 19, "RECEITAS DE CAPITAL (VIII) ", T),
        L(kReceita, F, 3, 0, 0, 0, 23, "TOTAL DAS RECEITAS DO FUNDO EM REPARTIÇÃO (IX) = (VII + VIII) ", T),
        L(kDespesa, F, 4, 0, 0, 0, 7, "TOTAL DAS DESPESAS DO FUNDO EM REPARTIÇÃO (X) ", T),
        L(kDespesa, F, 5, 0, 0, 0, 8, "RESULTADO PREVIDENCÍARIO - FUNDO EM REPARTIÇÃO (XI) = (IX - X) ", T),
        L(kAporte, F, 6, 0, 0, 0, 1, "Recursos para Cobertura de Insuficiências Financeiras ", S),
        L(kAporte, F, 6, 0, 0, 0, 2, "Recursos para Formação de Reserva ", S),
        L(kRecAdm, F, 7, 0, 0, 0, 1, "Receitas Correntes ", S),
        L(kRecAdm, F, 7, 0, 0, 0, 2, "TOTAL DAS RECEITAS DA ADMINISTRAÇÃOP RPPS (XII) ", T),
        L(kDespAdm, F, 8, 0, 0, 0, 1, "Despesas Correntes (XIII) ", T),
        L(kDespAdm, F, 8, 0, 0, 0, 2, "  Pessoal e Encargos Sociais ", S),
        L(kDespAdm, F, 8, 0, 0, 0, 3, "  Demais Despesas Correntes ", S),
        L(kDespAdm, F, 8, 0, 0, 0, 4, "Despesas de Capital (XIV) ", S),
        L(kDespAdm, F, 8, 0, 0, 0, 5, "TOTAL DAS DESPESAS DA ADMINISTRAÇÃO RPPS (XV) = (XIII) + (XIV) ", T),
        L(kDespAdm, F, 8, 0, 0, 0, 6, "RESULTADO DA ADMINISTRAÇÃO RPPS (XVI) = (XII-XV) ", T),
    };
    return linhas;
}

// Builds the list once, on first use, from linhas2021() plus a set of changes. An entry whose
// section, plan and code already exist there restates that line, as with revenue code 16, which
// only gets a new text. The others are new lines, and some of them name the line they follow.
const QList<Linha4>& linhas2022() {
    // The assets of both plans and of the administration; the administration
    // moves down to make room for them.
    auto f = [](const QString& secao, int codigo) { return std::tuple(secao, F, codigo); };
    // The order of the entries matters: the second asset line is anchored on the first, which
    // exists only once the entry before it has been applied. The renumbering keeps groups apart:
    // the assets take 7 in plan F, so administration revenue goes from 7 to 8, its expense from 8
    // to 9, and the result line, code 6, to a group of its own, 10. The line codes stay the same,
    // so the rules still find them.
    static const QList<Linha4> linhas = comMudancas(
        linhas2021(),
        {.linhas = {{L(kReceita, A, 1, 5, 1, 0, 16, "    Compensação Financeira entre os Regimes", S)},
                    {L(kDespesa, A, 3, 2, 1, 0, 5, "    Compensação Financeira entre os Regimes", S)},
                    {L(kDireitoRpps, F, 7, 0, 0, 0, 1, "Caixa e Equivalentes de Caixa ", S), f(kAporte, 2)},
                    {L(kDireitoRpps, F, 7, 0, 0, 0, 2, "Investimentos e Aplicações ", S), f(kDireitoRpps, 1)},
                    {L(kDireitoRpps, F, 7, 0, 0, 0, 3, "Outros Bens e Direitos ", S), f(kDireitoRpps, 2)},
                    {L(kRecAdm, F, 8, 0, 0, 0, 1, "Receitas Correntes ", S)},
                    {L(kRecAdm, F, 8, 0, 0, 0, 2, "TOTAL DAS RECEITAS DA ADMINISTRAÇÃOP RPPS (XII) ", T)},
                    {L(kDespAdm, F, 9, 0, 0, 0, 1, "Despesas Correntes (XIII) ", T)},
                    {L(kDespAdm, F, 9, 0, 0, 0, 2, "  Pessoal e Encargos Sociais ", S)},
                    {L(kDespAdm, F, 9, 0, 0, 0, 3, "  Demais Despesas Correntes ", S)},
                    {L(kDespAdm, F, 9, 0, 0, 0, 4, "Despesas de Capital (XIV) ", S)},
                    {L(kDespAdm, F, 9, 0, 0, 0, 5,
                       "TOTAL DAS DESPESAS DA ADMINISTRAÇÃO RPPS (XV) = (XIII) + (XIV) ", T)},
                    {L(kDespAdm, F, 10, 0, 0, 0, 6, "RESULTADO DA ADMINISTRAÇÃO RPPS (XVI) = (XII-XV) ", T)},
                    {L(kDireitoAdm, F, 11, 0, 0, 0, 1, "Caixa e Equivalentes de Caixa ", S)},
                    {L(kDireitoAdm, F, 11, 0, 0, 0, 2, "Investimentos e Aplicações ", S)},
                    {L(kDireitoAdm, F, 11, 0, 0, 0, 3, "Outros Bens e Direitos ", S)}}});
    return linhas;
}

// ---------------------------------------------------------------------------
// Rules of 2021 and 2022. The resources of the pass come from the data
// module's plan filter (410/420 in 2021, 800/801 in 2022), moved onto the
// alias of each place.

namespace {

// Works on a copy, because QString::replace changes the string in place and the run's filter is
// needed again for other aliases. The alias must bring its own dot, as in "CONDIA_OXB.", since the
// dot of "D." is replaced too. Each "D." in the filter is rewritten, so the filter may use those
// two characters only as its alias.
QString plano(const Anexo4Run& run, const QString& alias) {
    QString texto = run.filtroPrevidencia;
    return texto.replace(QStringLiteral("D."), alias);
}

// 2021's revenue codes (the 2019 classification), which a client of RS
// keeps in 2022.
const QList<RegraReceita> kReceita2021 = {
    {3, {"1218.01.1", "1218.01.4", "1218.02.1", "1218.02.4"}},
    {4, {"1218.01.2", "1218.01.5", "1218.02.2", "1218.02.5"}},
    {5, {"1218.01.3", "1218.01.6", "1218.02.3", "1218.02.6"}},
    {7, kPatronalAtivo2019},
    {8, kPatronalInativo2019},
    {9, kPatronalPensionista2019},
    {11, {"131", "731"}},
    {12, {"132", "732"}},
    {13, {"13", "73"}, {"131", "731", "132", "732"}},
    {14, {"16", "76"}},
    {16, {"1990.03.1"}},
    {17, {"1990.01.1", "7990.01.1"}},
    {18, kDemaisCorrentes2019.inclui, kDemaisCorrentes2019.exclui},
    {20, kAlienacao2019.inclui, kAlienacao2019.exclui},
    {21, kAmortizacao2019.inclui, kAmortizacao2019.exclui},
    {22, kOutrasCapital2019.inclui, kOutrasCapital2019.exclui},
};

// Only 2021 reads the table above; any other year gets its codes from codigosReceita. The same set
// of codes then feeds both the ordinary and the deduction condition, so the two cannot drift
// apart.
ModeloReceita receita(const Anexo4Run& run, int ano, int codigo) {
    const Prefixos codigos = ano == 2021 ? Prefixos{regraDaLinha(kReceita2021, codigo, "RECEITA").inclui,
                                                    regraDaLinha(kReceita2021, codigo, "RECEITA").exclui}
                                         : codigosReceita(run, ano, codigo);
    ModeloReceita m;
    m.cond = QStringLiteral(" AND ") + textoCondicao(QStringLiteral("Y.CODRE"), codigos) + u' ';
    // For deductions the tests sit on two aliases: Y.CODRE must start with 9, while the line's own
    // codes are looked for in X.CODRE. Both fragments open with AND and end with a space, so that
    // they can be appended to a condition already begun.
    m.ded = QStringLiteral(" AND (Y.CODRE LIKE '9%')  AND ") +
            textoCondicao(QStringLiteral("X.CODRE"), codigos) + u' ';
    // The plan filter goes in unchanged, still on the alias D, which is also the one receitaAdm
    // writes out by hand.
    m.fonte = run.filtroPrevidencia;
    return m;
}

// Expense classes: the scheme's lines of 2021, and what 2022 changes.
const Condicao kDemais2021 = demaisPrevidenciarias({"3.3.91.39"});

const QList<RegraDespesa> kDespesa2021 = {
    {.codigo = 2,
     .classe = {{kAposentadorias}},
     .dotacao = {{{"3.1.90.01"}}},
     .dotacaoAnt = {{{"3.1.__.01"}}}},
    {.codigo = 3, .classe = {{kPensoes2019}}, .dotacao = {{{"3.1.90.03"}}}, .dotacaoAnt = {{{"3.1.__.03"}}}},
    {.codigo = 5, .classe = {{{"3.3.90.98.00", "3.3.91.98.00"}}}},
    {.codigo = 6,
     .classe = kDemais2021,
     .classeAnt = demaisPrevidenciarias(),
     .dotacaoAnt = kSemModalidade90,
     .expressao = Classe::Coalesce,
     .expressaoAnt = Classe::Stn},
};
const std::map<int, QList<RegraDespesa>> kDespesaMudancas = {
    {2022,
     {{.codigo = 5, .classe = {{{"3.3.90.86.00", "3.3.91.86.00"}}}},
      {.codigo = 6,
       .classe = kDemais2021,
       .classeAnt = demaisPrevidenciarias(),
       .dotacaoAnt = kSemModalidade90,
       .expressao = Classe::Coalesce,
       .expressaoAnt = Classe::Coalesce}}},
};

// Picks the year's rule for the line, in its normal or ant variant, and copies its classes, budget
// patterns and class expression into the model. The year's resource is not chosen here: it arrives
// through the run's plan filter.
ModeloDespesa despesa(const Anexo4Run& run, int ano, int codigo, bool ant) {
    const ClassesDaLinha c =
        classesDaLinha(porAno(ano, kDespesa2021, kDespesaMudancas), codigo, ant, "DESPESA");
    ModeloDespesa m;
    // The run is captured by value because the model is returned and its selection called later,
    // when a reference to the caller's run might no longer be valid. The alias it receives must
    // end in a dot, as plano() requires.
    m.selecao = [run](LugarDespesa, const QString& classe, const QString& a, const QString&) {
        return classe + plano(run, a);
    };
    m.expressaoClasse = expressaoClasse(c.expressao, kClasseStn);
    m.classe = c.classe;
    m.dotacao = c.dotacao;
    m.auxiliar = true;
    m.planoAuxiliar = QStringLiteral(":TIPO_PLANO");
    m.alteracoesAuxiliar = run.filtroDotacaoAltAuxiliar;
    return m;
}

// The administration: one resource whatever the plan.
const QList<RegraDespesa> kDespesaAdm2021 = {
    {.codigo = 2, .classe = {{{"3.1"}}}},
    {.codigo = 3, .classe = {{{"3.2", "3.3"}}}},
    {.codigo = 4, .classe = {{{"4"}}}},
};

// The resource is fixed by the year, 430 in 2021 and 802 otherwise, instead of coming from the
// run's plan filter. The rules have no ant variant, so the lookup passes false and the caller's
// ant flag plays no part.
ModeloDespesa despesaAdm(int ano, int codigo) {
    const QString recurso = ano == 2021 ? QStringLiteral("_.430") : QStringLiteral("_.802");
    const ClassesDaLinha c = classesDaLinha(kDespesaAdm2021, codigo, false, "DESP_ADM");
    ModeloDespesa m;
    m.selecao = [recurso](LugarDespesa, const QString& classe, const QString& a, const QString&) {
        // The two-argument arg() fills both markers in one pass, and the last percent sign,
        // followed by a quote, is no marker and stays as the LIKE wildcard. With "D." and "_.430"
        // the result is AND (D.FONTE_STN LIKE '_.430%'), where the underscore accepts any one
        // character before the dot.
        return classe + QStringLiteral(" AND (%1FONTE_STN LIKE '%2%') ").arg(a, recurso);
    };
    m.expressaoClasse = kClasseStn;
    m.classe = c.classe;
    m.dotacao = c.dotacao;
    m.auxiliar = false;
    return m;
}

// Takes no line code because the section has a single line with a rule, code 1; code 2 is its
// total. The parentheses around each OR are needed: AND binds tighter, and without them the '7%'
// branch would escape the conditions joined before it.
ModeloReceita receitaAdm(int ano) {
    ModeloReceita m;
    m.cond = QStringLiteral(" AND ((Y.CODRE like '1%') OR (Y.CODRE like '7%'))");
    m.ded = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND ((X.CODRE like '1%') OR (X.CODRE like '7%'))");
    m.fonte = ano == 2021 ? QStringLiteral(" AND (D.FONTE_STN LIKE '_.430%') ")
                          : QStringLiteral(" AND (D.FONTE_STN LIKE '_.802%') ");
    m.totaisSemNulo = ano >= 2022;
    return m;
}

// Contributions; the pay-as-you-go plan's reserve line selects nothing.
const QList<RegraConta> kAporte2021 = {
    {1, {"451320205"}, {"451320101", "451320199"}},
    {2, {"451320202"}, {"=-1"}},
    {3, {"451320299", "451329900"}, {"451320299", "451329900"}},
    {4, {"451320201"}, {"451320201"}},
};

// The year is not a parameter: the same accounts serve 2021 and 2022. A plan type other than "F"
// is treated as P.
AnnexStatement aporte(const Anexo4Run& run, int codigo) {
    const RegraConta& r = regraDaLinha(kAporte2021, codigo, "APORTE");
    const bool f = run.tipoPlano == u"F";
    QString cond = textoCondicao(QStringLiteral("balco"), Prefixos{f ? r.contasF : r.contasP});
    if (!(f && codigo == 2))
        cond += QStringLiteral(" AND (IE <> '34') ");
    return modeloAporte(cond, run, plano(run, QStringLiteral("CONDIA_OXB.")));
}

// Assets: in 2021 of the scheme's resource 410, from 2022 of each plan's.
const QList<RegraConta> kBens2021 = {
    {1, {"1111106", "1111150"}, {}, {"_.410"}},
    {2,
     {"1141109", "1141110", "1141111", "1141112", "1141113", "1141114", "1141116", "1149101", "1149103",
      "1223", "1229103"}},
    {3, {"1124_07", "=121110303"}},
};
const QList<RegraConta> kBens2022 = {
    {1, {"111110603", "1111153"}, {"111110602", "1111151"}, {"_.800"}, {"_.801"}},
    {2,
     {"1144101", "1144102", "1144103", "1144104", "1144105", "1144106", "1144107", "1149105", "1149107",
      "1223101", "1223102", "1223105", "1229103"},
     {"1144111", "1144112", "1144113", "1144114", "1144115", "1144116", "1144117", "1149106", "1149108",
      "1223103", "1223104", "1229105"},
     {"_.800"},
     {"_.801"}},
    {3,
     {"=112410701", "=112410702", "=112410703", "=112410704", "1124207", "1124307", "1124407", "1124507",
      "1136", "=121110303", "1211206"},
     {"11241070", "=112410706", "=112410707", "=112410708"},
     {"_.800"},
     {"_.801"}},
};
const QList<RegraConta> kBensAdm2022 = {
    {1, {"111110604", "1111152"}, {}, {"_.802"}},
    {2, {"114413000", "114910900"}},
    {3,
     {"112410701", "112410702", "112410703", "112410704", "1124207", "1124307", "1124407", "1124507", "1136",
      "121110303", "1211206"},
     {},
     {"_.802"}},
};

} // namespace

// Chooses the rule by section type, then wraps it in the statement of that kind. The flag ant
// matters to expense lines and is handed on to filtro2023; the date is used for asset balances and
// handed on likewise. A type with no branch for the year ends in an exception that names both, not
// in an empty statement.
AnnexStatement filtro2021(const Anexo4Run& run, int ano, int codigoLinha, int tipo, bool ant,
                          const QDate& data) {
    switch (tipo) {
    case kAnexo4Receita:
        return modeloReceita(receita(run, ano, codigoLinha), run);
    case kAnexo4Despesa:
        return modeloDespesa(despesa(run, ano, codigoLinha, ant), run);
    case kAnexo4Aporte:
        return aporte(run, codigoLinha);
    case kAnexo4Reserva:
        return modeloReserva(codigoLinha);
    case kAnexo4Bens:
        return modeloSaldo(
            condicaoConta(regraDaLinha(ano == 2021 ? kBens2021 : kBens2022, codigoLinha, "DIREITO_RPPS"),
                          run.tipoPlano == u"F"),
            data);
    case kAnexo4ReceitaAdm:
        return modeloReceita(receitaAdm(ano), run);
    case kAnexo4DespesaAdm:
        return modeloDespesa(despesaAdm(ano, codigoLinha), run);
    }
    // These section types are answered for 2022 alone, so they stay outside the switch; a 2021
    // call with one of them falls through to the exception.
    if (ano == 2022) {
        if (tipo == kAnexo4BensAdm)
            return modeloSaldo(condicaoConta(regraDaLinha(kBensAdm2022, codigoLinha, "DIREITO_ADM"), false),
                               data);
        // The benefits kept by the treasury: the rules from 2023 on their 2022 lists.
        if (tipo == kAnexo4ReceitaTesouro || tipo == kAnexo4DespesaTesouro)
            return filtro2023(run, 2022, codigoLinha, tipo, ant, data);
    }
    throw std::invalid_argument("annex 4: no rule of " + std::to_string(ano) + " for section type " +
                                std::to_string(tipo));
}

// Returns the model that filtro2021 would turn into a statement for the same arguments, so a new
// expense section has to be added to both. A section type that is not an expense gives nullopt
// instead of an exception, which lets a caller probe any type.
std::optional<ModeloDespesa> modeloDespesa2021(const Anexo4Run& run, int ano, int codigoLinha, int tipo,
                                               bool ant) {
    if (tipo == kAnexo4Despesa)
        return despesa(run, ano, codigoLinha, ant);
    if (tipo == kAnexo4DespesaAdm)
        return despesaAdm(ano, codigoLinha);
    if (ano == 2022 && tipo == kAnexo4DespesaTesouro)
        return modeloDespesa2023(run, 2022, codigoLinha, tipo, ant);
    return std::nullopt;
}

// The revenue counterpart, with the same duty to keep its branches in step with filtro2021. There
// is no ant parameter because the revenue rules have no such variant.
std::optional<ModeloReceita> modeloReceita2021(const Anexo4Run& run, int ano, int codigoLinha, int tipo) {
    if (tipo == kAnexo4Receita)
        return receita(run, ano, codigoLinha);
    if (tipo == kAnexo4ReceitaAdm)
        return receitaAdm(ano);
    if (ano == 2022 && tipo == kAnexo4ReceitaTesouro)
        return modeloReceita2023(run, 2022, codigoLinha, tipo);
    return std::nullopt;
}

} // namespace zuvera::fiscal::rreo::anexo4
