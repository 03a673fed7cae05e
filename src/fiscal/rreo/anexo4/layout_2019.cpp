// The layouts of 2019 and 2020, which serve every layout code: lines, sums
// and the rules of every section.
#include "fiscal/rreo/anexo4/modelos.h"
#include "fiscal/rreo/anexo4/regras.h"
#include "fiscal/rreo/anexo4/tabelas.h"
#include "fiscal/rreo/anexo4/texto_sql.h"

#include <stdexcept>

namespace zuvera::fiscal::rreo::anexo4 {

namespace {

// Short names for the line tables below. An entry gives the section, the plans, four numbers for
// its place in the outline, the line code, the title and the mark S or T. The sums, the results
// and the rule tables all refer to lines by that code, so renumbering one line means changing them
// too. A line marked S needs a rule that filtro2019 can reach; a line marked T gets its amount
// from somas2019 or resultado2019 instead.
const auto L = linha4;
const QString& S = kFiltroSql;
const QString& T = kFiltroSoma;
constexpr Plano A = Plano::Ambos;
constexpr Plano P = Plano::P;
constexpr Plano F = Plano::F;

} // namespace

const QList<Linha4>& linhas2019() {
    static const QList<Linha4> linhas = {
        L(kReceita, A, 1, 1, 0, 0, 2, "  Receita de Contribuições dos Segurados", T),
        L(kReceita, A, 1, 1, 1, 0, 3, "    Civil", T),
        L(kReceita, A, 1, 1, 1, 10, 4, "      Ativo", S),
        L(kReceita, A, 1, 1, 1, 20, 5, "      Inativo", S),
        L(kReceita, A, 1, 1, 1, 30, 6, "      Pensionista", S),
        L(kReceita, A, 1, 1, 2, 0, 7, "    Militar", T),
        L(kReceita, A, 1, 1, 2, 10, 8, "      Ativo", S),
        L(kReceita, A, 1, 1, 2, 20, 9, "      Inativo", S),
        L(kReceita, A, 1, 1, 2, 30, 10, "      Pensionista", S),
        L(kReceita, A, 1, 2, 0, 0, 11, "  Receita de Contribuições Patronais", T),
        L(kReceita, A, 1, 2, 1, 0, 12, "    Civil", T),
        L(kReceita, A, 1, 2, 1, 10, 13, "      Ativo", S),
        L(kReceita, A, 1, 2, 1, 20, 14, "      Inativo", S),
        L(kReceita, A, 1, 2, 1, 30, 15, "      Pensionista", S),
        L(kReceita, A, 1, 2, 2, 0, 16, "    Militar", T),
        L(kReceita, A, 1, 2, 2, 10, 17, "      Ativo", S),
        L(kReceita, A, 1, 2, 2, 20, 18, "      Inativo", S),
        L(kReceita, A, 1, 2, 2, 30, 19, "      Pensionista", S),
        L(kReceita, A, 1, 3, 0, 0, 20, "  Receita Patrimonial", T),
        L(kReceita, A, 1, 3, 1, 0, 21, "    Receitas Imobiliárias", S),
        L(kReceita, A, 1, 3, 2, 0, 22, "    Receitas de Valores Mobiliários", S),
        L(kReceita, A, 1, 3, 3, 0, 23, "    Outras Receitas Patrimoniais", S),
        L(kReceita, A, 1, 4, 0, 0, 24, "  Receita de Serviços", S),
        L(kReceita, A, 1, 5, 0, 0, 25, "  Outras Receitas Correntes", T),
        L(kReceita, A, 1, 5, 1, 0, 26, "    Compensação Previdenciária do RGPS para o RPPS", S),
        L(kReceita, A, 1, 5, 3, 0, 28, "    Demais Receitas Correntes", S),
        L(kReceita, A, 2, 1, 0, 0, 30, "  Alienação de Bens, Direitos e Ativos", S),
        L(kReceita, A, 2, 2, 0, 0, 31, "  Amortização de Empréstimos", S),
        L(kReceita, A, 2, 3, 0, 0, 32, "  Outras Receitas de Capital", S),
        L(kReceita, F, 1, 0, 0, 0, 1, "RECEITAS CORRENTES (IX)", T),
        L(kReceita, F, 2, 0, 0, 0, 29, "RECEITAS DE CAPITAL (X)", T),
        L(kReceita, F, 3, 0, 0, 0, 33, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (XI) = (IX + X)", T),
        L(kReceita, P, 1, 0, 0, 0, 1, "RECEITAS CORRENTES (I)", T),
        L(kReceita, P, 1, 5, 2, 0, 27,
          "    Aportes Periódicos para Amortização de Déficit Atuarial do RPPS (II)", S),
        L(kReceita, P, 2, 0, 0, 0, 29, "RECEITAS DE CAPITAL (III)", T),
        L(kReceita, P, 3, 0, 0, 0, 33, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (IV) = (I + III - II)", T),
        L(kDespesa, A, 1, 1, 0, 0, 2, "  Despesas Correntes", S),
        L(kDespesa, A, 1, 2, 0, 0, 3, "  Despesas de Capital", S),
        L(kDespesa, A, 2, 1, 0, 0, 5, "  Benefícios - Civil", T),
        L(kDespesa, A, 2, 1, 1, 0, 6, "    Aposentadorias", S),
        L(kDespesa, A, 2, 1, 2, 0, 7, "    Pensões", S),
        L(kDespesa, A, 2, 1, 3, 0, 8, "    Outros Benefícios Previdenciários", S),
        L(kDespesa, A, 2, 2, 0, 0, 9, "  Benefícios - Militar", T),
        L(kDespesa, A, 2, 2, 1, 0, 10, "    Reformas", S),
        L(kDespesa, A, 2, 2, 2, 0, 11, "    Pensões", S),
        L(kDespesa, A, 2, 2, 3, 0, 12, "    Outros Benefícios Previdenciários", S),
        L(kDespesa, A, 2, 3, 0, 0, 13, "  Outras Despesas Previdenciárias", T),
        L(kDespesa, A, 2, 3, 1, 0, 14, "    Compensação Previdenciária do RPPS para o RGPS", S),
        L(kDespesa, A, 2, 3, 2, 0, 15, "    Demais Despesas Previdenciárias", S),
        L(kDespesa, F, 1, 0, 0, 0, 1, "ADMINISTRAÇÃO (XII)", T),
        L(kDespesa, F, 2, 0, 0, 0, 4, "PREVIDÊNCIA (XIII)", T),
        L(kDespesa, F, 3, 0, 0, 0, 16, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (XIV) = (XII + XIII)", T),
        L(kDespesa, F, 4, 0, 0, 0, 17, "RESULTADO PREVIDENCIÁRIO (XV) = (XI - XIV)", T),
        L(kDespesa, P, 1, 0, 0, 0, 1, "ADMINISTRAÇÃO (V)", T),
        L(kDespesa, P, 2, 0, 0, 0, 4, "PREVIDÊNCIA (VI)", T),
        L(kDespesa, P, 3, 0, 0, 0, 16, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (VII) = (V + VI)", T),
        L(kDespesa, P, 4, 0, 0, 0, 17, "RESULTADO PREVIDENCIÁRIO (VIII) = (IV - VII)", T),
        L(kAporte, P, 0, 0, 0, 0, 1, "Plano de Amortização - Contribuição Patronal Suplementar ", S),
        L(kAporte, P, 0, 0, 0, 0, 2, "Plano de Amortização - Aporte Periódico de Valores Predefinidos", S),
        L(kAporte, P, 0, 0, 0, 0, 3, "Outros Aportes para o RPPS ", S),
        L(kAporte, P, 0, 0, 0, 0, 4, "Recursos para Cobertura de Déficit Financeiro ", S),
        L(kRppsOrc, P, 0, 0, 0, 0, 1, "VALOR", S),
        L(kRppsAnt, P, 0, 0, 0, 0, 2, "VALOR", S),
        L(kDireitoRpps, P, 0, 0, 0, 0, 1, "Caixa e Equivalentes de Caixa ", S),
        L(kDireitoRpps, P, 0, 0, 0, 0, 2, "Investimentos e Aplicações", S),
        L(kDireitoRpps, P, 0, 0, 0, 0, 3, "Outros Bens e Direitos ", S),
        L(kAporte, F, 0, 0, 0, 0, 1, "Recursos para Cobertura de Insuficiências Financeiras ", S),
        L(kAporte, F, 0, 0, 0, 0, 2, "Recursos para Formação de Reserva ", S),
    };
    return linhas;
}

// Expense leaves as a whole because its codes shift. If the 2019 lines stayed, code 2 would mean
// both "Despesas Correntes" and the new "Aposentadorias". The sections of contributions, reserves
// and assets are removed and then listed again with the same codes and titles. Plan F's three
// revenue totals keep their place and code and change only the numerals in their titles, while
// plan P's revenue is left as in 2019.
const QList<Linha4>& linhas2020() {
    // The revenue lines stay; the expense is regrouped and the scheme's
    // administration gets sections of its own.
    static const QList<Linha4> linhas = comMudancas(
        linhas2019(),
        {.secoesRemovidas = {kDespesa, kAporte, kRppsOrc, kRppsAnt, kDireitoRpps},
         .linhas = {
             {L(kReceita, F, 1, 0, 0, 0, 1, "RECEITAS CORRENTES (VII)", T)},
             {L(kReceita, F, 2, 0, 0, 0, 29, "RECEITAS DE CAPITAL (VIII)", T)},
             {L(kReceita, F, 3, 0, 0, 0, 33, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (IX) = (VII + VIII)",
                T)},
             {L(kDespesa, A, 2, 1, 0, 0, 1, "  Benefícios - Civil", T)},
             {L(kDespesa, A, 2, 1, 1, 0, 2, "    Aposentadorias", S)},
             {L(kDespesa, A, 2, 1, 2, 0, 3, "    Pensões", S)},
             {L(kDespesa, A, 2, 1, 3, 0, 4, "    Outros Benefícios Previdenciários", S)},
             {L(kDespesa, A, 2, 2, 0, 0, 5, "  Benefícios - Militar", T)},
             {L(kDespesa, A, 2, 2, 1, 0, 6, "    Reformas", S)},
             {L(kDespesa, A, 2, 2, 2, 0, 7, "    Pensões", S)},
             {L(kDespesa, A, 2, 2, 3, 0, 8, "    Outros Benefícios Previdenciários", S)},
             {L(kDespesa, A, 2, 3, 0, 0, 9, "  Outras Despesas Previdenciárias", T)},
             {L(kDespesa, A, 2, 3, 1, 0, 10, "    Compensação Previdenciária do RPPS para o RGPS", S)},
             {L(kDespesa, A, 2, 3, 2, 0, 11, "    Demais Despesas Previdenciárias", S)},
             {L(kDespesa, F, 3, 0, 0, 0, 12, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (X)", T)},
             {L(kDespesa, F, 4, 0, 0, 0, 13, "RESULTADO PREVIDENCIÁRIO (XI) = (IX - X)", T)},
             {L(kDespesa, P, 3, 0, 0, 0, 12, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (V)", T)},
             {L(kDespesa, P, 4, 0, 0, 0, 13, "RESULTADO PREVIDENCIÁRIO (VI) = (IV - V)", T)},
             {L(kAporte, F, 0, 0, 0, 0, 1, "Recursos para Cobertura de Insuficiências Financeiras ", S)},
             {L(kAporte, F, 0, 0, 0, 0, 2, "Recursos para Formação de Reserva ", S)},
             {L(kRecAdm, F, 1, 0, 0, 0, 1, "RECEITAS CORRENTES", S)},
             {L(kRecAdm, F, 2, 0, 0, 0, 2, "TOTAL DAS RECEITAS DA ADMINISTRAÇÃO RPPS - (XII)", T)},
             {L(kDespAdm, F, 1, 0, 0, 0, 1, "DESPESAS CORRENTES (XIII)", S)},
             {L(kDespAdm, F, 2, 0, 0, 0, 2, "DESPESAS DE CAPITAL (XIV)", S)},
             {L(kDespAdm, F, 3, 0, 0, 0, 3, "TOTAL DAS DESPESAS DA ADMINISTRAÇÃO RPPS (XV) = (XIII + XIV)",
                T)},
             {L(kDespAdm, F, 4, 0, 0, 0, 4, "RESULTADO DA ADMINISTRAÇÃO RPPS (XVI) = (XII – XV)", T)},
             {L(kAporte, P, 0, 0, 0, 0, 1, "Plano de Amortização - Contribuição Patronal Suplementar ", S)},
             {L(kAporte, P, 0, 0, 0, 0, 2, "Plano de Amortização - Aporte Periódico de Valores Predefinidos",
                S)},
             {L(kAporte, P, 0, 0, 0, 0, 3, "Outros Aportes para o RPPS ", S)},
             {L(kAporte, P, 0, 0, 0, 0, 4, "Recursos para Cobertura de Déficit Financeiro ", S)},
             {L(kRppsOrc, P, 0, 0, 0, 0, 1, "VALOR", S)},
             {L(kRppsAnt, P, 0, 0, 0, 0, 2, "VALOR", S)},
             {L(kDireitoRpps, P, 0, 0, 0, 0, 1, "Caixa e Equivalentes de Caixa ", S)},
             {L(kDireitoRpps, P, 0, 0, 0, 0, 2, "Investimentos e Aplicações", S)},
             {L(kDireitoRpps, P, 0, 0, 0, 0, 3, "Outros Bens e Direitos ", S)},
         }});
    return linhas;
}

// Each entry is a target line and its operands, with the sign written after each code. Inner
// totals stand before the outer ones that use them: 3 and 7 come before 2, 2 before 1, and 1
// before 33. Keep that order when adding a line, so that an operand is already summed when it is
// read.
GrupoSoma4 somas2019(int ano, int grupo) {
    if (grupo == 1)
        return {kReceita,
                {{3, "4+5+6+"},
                 {7, "8+9+10+"},
                 {2, "3+7+"},
                 {12, "13+14+15+"},
                 {16, "17+18+19+"},
                 {11, "12+16+"},
                 {20, "21+22+23+"},
                 {25, "26+27+28+"},
                 {1, "02+11+20+24+25+"},
                 {29, "30+31+32+"},
                 {33, "1+29+27-"}}};
    // 2019 has a single further group, the expense; a higher number yields an empty group. The
    // trailing 1 here, like the 1 and 2 of the groups of 2020, equals the pair number under which
    // resultado2019 returns the result of the same section.
    if (ano == 2019)
        return grupo == 2 ? GrupoSoma4{kDespesa,
                                       {{1, "02+03+"},
                                        {5, "06+07+08+"},
                                        {9, "10+11+12+"},
                                        {13, "14+15+"},
                                        {4, "05+09+13+"},
                                        {16, "01+04+"}},
                                       1}
                          : GrupoSoma4{};
    switch (grupo) {
    case 2:
        return {kDespesa, {{1, "02+03+04+"}, {5, "06+07+08+"}, {9, "10+11+"}, {12, "01+05+09+"}}, 1};
    case 3:
        return {kRecAdm, {{2, "01+"}}};
    case 4:
        return {kDespAdm, {{3, "01+02+"}}, 2};
    }
    // Past group 4 the answer is an empty group rather than an error.
    return {};
}

ParResultado4 resultado2019(int ano, int par) {
    // 2019 has one result, so the pair number is not looked at.
    if (ano == 2019)
        return {kReceita, 33, kDespesa, 16, 17};
    if (par == 1)
        return {kReceita, 33, kDespesa, 12, 13};
    return {kRecAdm, 2, kDespAdm, 3, 4};
}

// ---------------------------------------------------------------------------
// Rules. In 2019 the plan filter tests the entity; from 2020 the resource of
// the budget line, moved onto the alias of each place.

namespace {

// Adapts the run's plan filter to the table alias used at one place of a statement. It works on a
// copy, because QString::replace changes the string in place and the run is shared by the other
// statements.
QString plano(const Anexo4Run& run, const QString& alias) {
    QString texto = run.filtroPrevidencia;
    // The test is on run.ano, not on the ano argument the rule builders receive. The filter of
    // 2019 names TABEMPRESA, and only the places on alias B join that table as TB, so only there
    // is the prefix rewritten; elsewhere the text goes in as it is.
    if (run.ano == 2019)
        return alias == u"B." ? texto.replace(QStringLiteral("TABEMPRESA."), QStringLiteral("TB.")) : texto;
    // Every "D." in the text is replaced, so the filter may contain these two characters only as
    // the alias. With alias "Y.", a test on D.FONTE_STN becomes one on Y.FONTE_STN; with "D." the
    // text stays the same.
    return texto.replace(QStringLiteral("D."), alias);
}

// Revenue codes; 2019's previous-exercise texts name the codes of 2018.
const QList<RegraReceita> kReceita2019 = {
    {4,
     {"1218.01.1", "7218.01.1", "1218.01.4", "7218.01.4", "1218.02.1", "7218.02.1", "1218.02.4", "7218.02.4"},
     {},
     {},
     false,
     Prefixos{{"1210.04.2", "7210.04.2", "1210.04.6", "7210.04.6"}}},
    {5,
     {"1218.01.2", "7218.01.2", "1218.01.5", "7218.01.5", "1218.02.2", "7218.02.2", "1218.02.5", "7218.02.5"},
     {},
     {},
     false,
     Prefixos{{"1210.04.3", "7210.04.3", "1210.04.7", "7210.04.7"}}},
    {6,
     {"1218.01.3", "7218.01.3", "1218.01.6", "7218.01.6", "1218.02.3", "7218.02.3", "1218.02.6", "7218.02.6"},
     {},
     {},
     false,
     Prefixos{{"1210.04.4", "7210.04.4", "1210.04.8", "7210.04.8"}}},
    {8,
     {"1218.05.1", "7218.05.1", "1218.06.1", "7218.06.1"},
     {},
     {},
     false,
     Prefixos{{"1218.02.2", "7218.02.2"}}},
    {9,
     {"1218.05.2", "7218.05.2", "1218.06.2", "7218.06.2"},
     {},
     {},
     false,
     Prefixos{{"1218.02.3", "7218.02.3"}}},
    {10,
     {"1218.05.3", "7218.05.3", "1218.06.3", "7218.06.3"},
     {},
     {},
     false,
     Prefixos{{"1218.02.4", "7218.02.4"}}},
    {13,
     kPatronalAtivo2019,
     {},
     {},
     false,
     Prefixos{{"1210.04.1", "7210.04.1", "1210.04.5", "7210.04.5", "7218.01.1"}}},
    {14, kPatronalInativo2019, {}, {}, false, Prefixos{{"1218.01.2", "7218.01.2"}}},
    {15, kPatronalPensionista2019, {}, {}, false, Prefixos{{"1218.01.3", "7218.01.3"}}},
    {17,
     {"1218.07.1", "7218.07.1", "1218.08.1", "7218.08.1"},
     {},
     {},
     false,
     Prefixos{{"1218.02.1", "7218.02.1"}},
     Prefixos{{"1218.02.1.1", "7218.02.1.1"}}},
    {18,
     {"1218.07.2", "7218.07.2", "1218.08.2", "7218.08.2"},
     {},
     {},
     false,
     Prefixos{{"1218.02.5", "7218.02.5"}}},
    {19,
     {"1218.07.3", "7218.07.3", "1218.08.3", "7218.08.3"},
     {},
     {},
     false,
     Prefixos{{"1218.02.6", "7218.02.6"}}},
    {21, {"131", "731"}},
    {22, {"132", "732"}},
    {23, {"13", "73"}, {"131", "731", "132", "732"}},
    {24, {"16", "76"}},
    {26, {"1990.03.1", "7990.03.1"}, {}, {}, false, Prefixos{{"1990.03", "7990.03"}}},
    {27, {"1990.01.1", "7990.01.1"}},
    {28,
     kDemaisCorrentes2019.inclui,
     kDemaisCorrentes2019.exclui,
     {},
     false,
     Prefixos{{"19", "79"}, {"1990.03", "1990.01.1", "7990.01.1"}}},
    {30, kAlienacao2019.inclui, kAlienacao2019.exclui, {}, false, Prefixos{{"22", "82"}}},
    {31, kAmortizacao2019.inclui, kAmortizacao2019.exclui, {}, false, Prefixos{{"23", "83"}}},
    {32,
     kOutrasCapital2019.inclui,
     kOutrasCapital2019.exclui,
     {},
     false,
     Prefixos{{"2", "8"}, {"22", "82", "23", "83"}}},
};

ModeloReceita receita(const Anexo4Run& run, int ano, int codigo, bool ant) {
    const RegraReceita& r = regraDaLinha(kReceita2019, codigo, "RECEITA");
    // 2020 has no previous-exercise codes of its own.
    const bool anterior = ant && ano == 2019 && r.anterior;
    const Prefixos codigos = anterior ? *r.anterior : Prefixos{r.inclui, r.exclui};
    const Prefixos deducao = anterior && r.deducaoAnterior ? *r.deducaoAnterior : codigos;
    ModeloReceita m;
    m.cond = QStringLiteral(" AND ") + textoCondicao(QStringLiteral("Y.CODRE"), codigos) + u' ';
    // Two aliases are involved: Y is the deduction itself, whose code begins with 9, and X the
    // revenue it refers to. The line's codes are therefore tested on X; tested on Y they could
    // never hold together with the leading 9.
    m.ded = QStringLiteral(" AND (Y.CODRE LIKE '9%')  AND ") +
            textoCondicao(QStringLiteral("X.CODRE"), deducao) + u' ';
    // The filter is passed without a change of alias, so the revenue template must offer the names
    // it uses, as it must for the D. of receitaAdm.
    m.fonte = run.filtroPrevidencia;
    return m;
}

// Expense classes. "-1" selects no budget line: those lines take their
// dotation from the split table alone.
const QStringList kOutrosBeneficios2019 = {"3.1.90.05.01", "3.1.90.05.03", "3.1.90.05.05", "3.1.90.05.07",
                                           "3.1.90.05.09", "3.1.90.05.10", "3.1.90.05.98", "3.1.90.92.05"};
const QStringList kReformas2019 = {"3.1.90.01.21", "3.1.90.01.23", "3.1.90.01.26", "3.1.90.01.52",
                                   "3.1.90.01.89", "3.1.90.91.12", "3.1.90.91.18", "3.1.90.91.24",
                                   "3.1.90.91.29", "3.1.90.94.04"};
const QStringList kPensoesMilitares2019 = {"3.1.90.03.02", "3.1.90.03.04", "3.1.90.03.08", "3.1.90.03.52",
                                           "3.1.90.03.89", "3.1.90.91.13", "3.1.90.91.19", "3.1.90.91.31",
                                           "3.1.90.91.37", "3.1.90.94.06"};
// In the last pattern each underscore is the SQL LIKE wildcard for one character, so it accepts
// item 05.99 under whatever two-character modality.
const QStringList kOutrosMilitares2019 = {"3.1.90.05.04", "3.1.90.05.06", "3.1.90.05.08", "3.1.__.05.99"};
const QStringList kCompensacao2019 = {"3.3.90.98.00", "3.3.91.98.00"};
const QStringList kResiduais = {"3.1.90.91.99", "3.1.90.92.99", "3.1.90.94.99"};
// The rule tables below copy these constants while the program starts, and objects of one source
// file are initialised in the order they are written. Moved below a table that uses them, they
// would still be unconstructed when copied.
const Condicao kNenhuma = {{{"-1"}}};
const Condicao kDemais2019 = {{kResiduais}, {{"3.1"}, {"3.1.90"}}};

// Current expenses other than the scheme's lines: everything of class 3
// outside lines 6 to 15 (whose last alternative, 3.1 outside 3.1.90, splits
// the class into two alternatives).
QStringList foraDasLinhas2019() {
    return kAposentadorias + kPensoes2019 + kOutrosBeneficios2019 + kReformas2019 + kPensoesMilitares2019 +
           kCompensacao2019 + kResiduais +
           QStringList{"3.1.90.05.04", "3.1.90.05.06", "3.1.90.05.08", "3.1.90.05.99"};
}
const QStringList kDotacaoForaDasLinhas2019 = {"3.3.90.98.00", "3.3.91.98.00", "3.1.__.01", "3.1.__.03",
                                               "3.1.__.05",    "3.1.90.91",    "3.1.90.92", "3.1.90.94"};

// There is one rule for each expense line marked S in linhas2019; the totals 1, 4, 5, 9, 13 and 16
// and the result 17 come from elsewhere. The fields ending in Ant hold what differs for the
// previous exercise. Of these rules the previous exercise uses the classes alone, since its own
// text reads budget lines and commitments by one and the same condition.
const QList<RegraDespesa> kDespesa2019 = {
    {.codigo = 2,
     .classe = {{{"3"}, foraDasLinhas2019() + QStringList{"3.1"}}, {{"3.1.90"}, foraDasLinhas2019()}},
     .classeAnt = {{{"3"},
                    {"3.1.__.01", "3.1.__.03", "3.1.__.05", "3.3.__.08", "3.3.20.01.01", "3.3.20.03.01"}}},
     .dotacao = {{{"3"}, kDotacaoForaDasLinhas2019 + QStringList{"3.1"}},
                 {{"3.1.90"}, kDotacaoForaDasLinhas2019}}},
    {.codigo = 3, .classe = {{{"4"}}}},
    {.codigo = 6,
     .classe = {{kAposentadorias}},
     .classeAnt = {{{"3._.90.01"}}},
     .dotacao = {{{"3.1.__.01"}}}},
    {.codigo = 7, .classe = {{kPensoes2019}}, .classeAnt = {{{"3._.90.03"}}}, .dotacao = {{{"3.1.__.03"}}}},
    {.codigo = 8,
     .classe = {{kOutrosBeneficios2019}},
     .classeAnt = {{{"3.1.__.05", "3.3.__.08"}}},
     .dotacao = {{{"3.1.__.05"}}}},
    {.codigo = 10, .classe = {{kReformas2019}}, .classeAnt = {{{"9._.99.99"}}}, .dotacao = kNenhuma},
    {.codigo = 11, .classe = {{kPensoesMilitares2019}}, .classeAnt = {{{"9._.99.99"}}}, .dotacao = kNenhuma},
    {.codigo = 12, .classe = {{kOutrosMilitares2019}}, .classeAnt = {{{"9._.99.99"}}}, .dotacao = kNenhuma},
    {.codigo = 14, .classe = {{kCompensacao2019}}, .classeAnt = {{{"3.3.20.01.01", "3.3.__.98"}}}},
    {.codigo = 15, .classe = kDemais2019, .classeAnt = {{{"3.3.20.03.01"}}}, .dotacao = kSemModalidade90},
};

const QList<RegraDespesa> kDespesa2020 = {
    {.codigo = 2,
     .classe = {{kAposentadorias}},
     .dotacao = {{{"3.1.90.01"}}},
     .dotacaoAnt = {{{"3.1.__.01"}}}},
    {.codigo = 3, .classe = {{kPensoes2019}}, .dotacao = {{{"3.1.90.03"}}}, .dotacaoAnt = {{{"3.1.__.03"}}}},
    {.codigo = 4,
     .classe = {{kOutrosBeneficios2019}},
     .dotacao = {{{"3.1.90.05"}}},
     .dotacaoAnt = {{{"3.1.__.05"}}}},
    {.codigo = 6, .classe = {{kReformas2019}}, .dotacao = kNenhuma},
    {.codigo = 7, .classe = {{kPensoesMilitares2019}}, .dotacao = kNenhuma},
    {.codigo = 8, .classe = {{kOutrosMilitares2019}}, .dotacao = kNenhuma},
    {.codigo = 10, .classe = {{kCompensacao2019}}},
    {.codigo = 11,
     .classe = {{kDemaisPessoal + kOutrasModalidades}},
     .classeAnt = kDemais2019,
     .dotacaoAnt = kSemModalidade90},
};

// 2019's previous-exercise text: the budget lines with their commitments,
// no split table, on the suite's classification.
const QString kDespesaAnterior2019 = QStringLiteral(
    "WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL,  "
    "COALESCE(SUM(B.DOTAC) "
    "+ COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on D.ficha = Z.ficha INNER JOIN "
    "TABEMPRESA "
    "ON TABEMPRESA.EMPRESA = D.EMPRESA WHERE  {COND|Y.→D.}{PLANO} AND D.EXTRA = 'N' AND Z.FICHA = B.FICHA "
    "AND "
    "Z.DTLAN <= {DATAFIM}),0),0) AS VlAtualizado,  COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y  INNER JOIN "
    "DESDIS "
    "D ON D.FICHA = Y.FICHA  INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA  WHERE {COND} {PLANO} "
    "AND "
    "Y.DATAE <= {DATAFIM}  AND Y.FICHA = B.FICHA  AND D.EXTRA = 'N' ),0) as DESPESA_EMP_ACUMULADA,  "
    "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP  INNER JOIN "
    "DESDIS D "
    "ON D.FICHA = Y.FICHA  INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA  WHERE {COND} {PLANO} AND "
    "V.DATAE <= {DATAFIM}  AND Y.FICHA = B.FICHA  AND D.EXTRA = 'N' ),0) AS DESPESA_LIQ_ACUMULADA,  "
    "COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP  INNER "
    "JOIN "
    "DESDIS D ON D.FICHA = Y.FICHA  INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA  WHERE {COND}  "
    "AND "
    "V.DTLAN <= {DATAFIM}  AND Y.FICHA = B.FICHA  AND D.EXTRA = 'N' {PLANO}),0) AS DESPESA_PAGA_ACUMULADA  "
    "FROM "
    "DESDIS B INNER JOIN TABEMPRESA TB ON TB.EMPRESA = B.EMPRESA WHERE "
    "{COND|Y.→B.|D.→B.}{PLANO|TABEMPRESA.→TB.} "
    "AND B.EXTRA = 'N' GROUP BY FICHA) select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS "
    "DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA "
    "{RPNP} "
    "from PREVISAO_DESPESA");

// 2019's previous exercise has its own text, without a template.
bool despesaSemModelo(int ano, bool ant) {
    // despesa and modeloDespesa2019 both ask here, so that the case for which the first uses the
    // fixed text is exactly the one for which the second returns no model.
    return ano == 2019 && ant;
}

// Describes an expense line in pieces. despesa turns them into a statement, and modeloDespesa2019
// hands the same pieces to its caller, so both work from one set of conditions.
ModeloDespesa modeloDaDespesa(const Anexo4Run& run, int ano, int codigo, bool ant) {
    const ClassesDaLinha c =
        classesDaLinha(ano == 2019 ? kDespesa2019 : kDespesa2020, codigo, ant, "DESPESA");
    ModeloDespesa m;
    // The run is captured by copy because the model is returned and its function may be called
    // after the caller's run is gone. The place and the last argument are ignored: only the alias
    // varies. Nothing joins the two texts but a space, so the plan filter has to begin with its
    // own AND.
    m.selecao = [run](LugarDespesa, const QString& classe, const QString& a, const QString&) {
        return classe + u' ' + plano(run, a);
    };
    m.expressaoClasse = kClasseStn;
    m.classe = c.classe;
    m.dotacao = c.dotacao;
    // Lets the split table take part in the dotation. The military lines depend on it, as their
    // own dotation condition is kNenhuma.
    m.auxiliar = true;
    // This is a bind parameter, not the plan's letter, so a statement that contains it needs a
    // value bound to TIPO_PLANO.
    m.planoAuxiliar = QStringLiteral(":TIPO_PLANO");
    m.alteracoesAuxiliar = run.filtroDotacaoAltAuxiliar;
    m.comPago = false;
    return m;
}

// Chooses between the fixed text for the previous exercise of 2019 and the common expense template
// for the other cases.
AnnexStatement despesa(const Anexo4Run& run, int ano, int codigo, bool ant) {
    const ClassesDaLinha c =
        classesDaLinha(ano == 2019 ? kDespesa2019 : kDespesa2020, codigo, ant, "DESPESA");
    // The condition is written once, on Y.CATEC, and the markers of the text carry the alias
    // changes: in the outer WHERE, {COND|Y.→B.|D.→B.} turns it into B.CATEC, and the plan filter
    // moves from TABEMPRESA to TB. A new place in that text with another alias needs such a change
    // in its marker.
    if (despesaSemModelo(ano, ant)) {
        const QString sql =
            preencheModelo(kDespesaAnterior2019,
                           {{QStringLiteral("COND"), textoCondicao(QStringLiteral("Y.CATEC"), c.classe)},
                            {QStringLiteral("PLANO"), run.filtroPrevidencia},
                            {QStringLiteral("DATAFIM"), QStringLiteral(":DATA_FIM")},
                            {QStringLiteral("RPNP"), sqlRpNaoProcessado(run)}});
        return {sql, {{QStringLiteral("DATA_FIM"), run.dataFim}}};
    }
    return modeloDespesa(modeloDaDespesa(run, ano, codigo, ant), run);
}

// The periodic contributions' revenue, collected up to the end date.
AnnexStatement aportePeriodico(const Anexo4Run& run) {
    return {QStringLiteral(
                "SELECT SUM(Z.VAREC) AS ACUMULADA  FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND "
                "(Y.CODRE like '1990.01.1%' or Y.CODRE like '7990.01.1%') %1AND Z.DTLAN <= :DATA_FIM ")
                .arg(plano(run, QStringLiteral("Y."))),
            {{QStringLiteral("DATA_FIM"), run.dataFim}}};
}

const QList<RegraConta> kAporte2019 = {
    {1, {"312312312"}, {"451320101"}},
    {3, {"451320299"}, {"451320299"}},
    {4, {"451320201"}, {"451320201"}},
};
const QList<RegraConta> kAporte2020 = {
    {1, {"451320205"}, {"451320101", "451320199"}},
    {2, {}, {"=-1"}},
    {3, {"451320299", "451329900"}, {"451320299", "451329900"}},
    {4, {"451320201"}, {"451320201"}},
};

AnnexStatement aporte(const Anexo4Run& run, int ano, int codigo) {
    // A plan letter other than F is treated as plan P.
    const bool f = run.tipoPlano == u"F";
    if (codigo == 2 && !f)
        return aportePeriodico(run);
    // Only the first account of a list counts in 2019, and the list must not be empty, as first()
    // needs an element. A second account added to kAporte2019 would have no effect.
    if (ano == 2019) {
        // Plan F's reserve line is the only line 2 of 2019's table.
        const QString conta = codigo == 2 ? QStringLiteral("451320102")
                                          : (f ? regraDaLinha(kAporte2019, codigo, "APORTE").contasF
                                               : regraDaLinha(kAporte2019, codigo, "APORTE").contasP)
                                                .first();
        // The marker %1 takes the leading percent sign with it, so account 451320102 gives balco
        // LIKE '451320102%', a test on how the account begins and not on what it contains.
        return modeloAporte(QStringLiteral("balco LIKE '%1%' ").arg(conta), run, run.filtroPrevidencia);
    }
    const RegraConta& r = regraDaLinha(kAporte2020, codigo, "APORTE");
    QString cond = textoCondicao(QStringLiteral("balco"), Prefixos{f ? r.contasF : r.contasP});
    if (!(f && codigo == 2))
        cond += QStringLiteral(" AND (IE <> '34') ");
    return modeloAporte(cond, run, plano(run, QStringLiteral("CONDIA_OXB.")));
}

// Takes no run and binds no parameter, so neither the plan filter nor a date limits these amounts.
// The entity test of 2019 is written into the text instead.
AnnexStatement reserva(int ano, int codigo) {
    // 2019 counts only the capitalised plan's entities; line 1 is the budget reserve.
    const QString entidade = ano == 2019
                                 ? QStringLiteral("(TABEMPRESA.TIPO = 8)  and (TABEMPRESA.TIPO_PLANO_PREV = "
                                                  "'P')  and ")
                                 : QString();
    // The same entity test for the second half of the union, where the entity table is joined as
    // TB. It ends in "and" because it stands before a condition, while the variant for the first
    // half begins with "and" because it follows one.
    const QString entidadeTb = ano == 2019 ? QStringLiteral("           (TB.TIPO = 8) and           "
                                                            "(TB.TIPO_PLANO_PREV = 'P') and")
                                           : QString();
    // The coalesce prefers catec_stn and falls back to catec for budget lines without it. A
    // percent sign followed by a digit would be taken by arg as a marker, so the LIKE pattern has
    // to end right at its quote.
    if (codigo == 1)
        return {QStringLiteral(
                    "SELECT COALESCE(SUM(DOTAC),0) AS VLPREVISTO FROM DESDIS D INNER JOIN TABEMPRESA ON "
                    "TABEMPRESA.EMPRESA = D.EMPRESA WHERE %1(D.funcao = '99')  and (D.subfuncao = '997')  "
                    "and coalesce(D.catec_stn,D.catec) like '9.9.99%'")
                    .arg(entidade),
                {}};
    // Adds two sources by UNION ALL: the forecast of the revenue lines whose code begins with 999,
    // and the deduction amounts whose own line C begins with 999, grouped under the revenue A they
    // refer to. UNION ALL matters, since a plain UNION would merge two rows with equal FICHA and
    // amount into one.
    if (codigo == 2)
        return {QStringLiteral(
                    "with recursive PREVISAO_RECEITA_RPPS_ANT as (select A.FICHA, sum(A.TOTOR) as "
                    "VALORINICIAL     from RECDIS A     inner join TABEMPRESA on TABEMPRESA.EMPRESA = "
                    "A.EMPRESA     where A.EXTRA = 'N' and           (A.CODRE like '999%') %1    group by "
                    "A.FICHA      union all     select A.FICHA, sum(B.VALOR) VALORINICIAL     from RECDIS "
                    "A     inner join RECORC_DEDUCOES B on B.CODRE_REF = A.CODRE     inner join RECDIS C "
                    "on C.FICHA = B.FICHA     inner join TABEMPRESA TB on TB.EMPRESA = A.EMPRESA     "
                    "where A.EXTRA = 'N' and %2           (C.CODRE like '999%')     group by A.FICHA, "
                    "B.FICHA) select sum(VALORINICIAL) as VLPREVISTO from PREVISAO_RECEITA_RPPS_ANT")
                    .arg(ano == 2019 ? QStringLiteral("and           (TABEMPRESA.TIPO = 8) and           "
                                                      "(TABEMPRESA.TIPO_PLANO_PREV = 'P')")
                                     : QString(),
                         entidadeTb),
                {}};
    // An unknown line stops with an error, so that a layout line without a rule does not pass for
    // a zero amount.
    throw std::invalid_argument("annex 4: no reserve rule for line " + std::to_string(codigo));
}

// Only the first account list is filled, as the layout has this section for plan P alone.
const QList<RegraConta> kBens2019 = {
    {1, {"111"}},
    {2, {"114", "1223", "1229103"}},
    {3, {"1124_07", "=121110303"}},
};
const QList<RegraConta> kBens2020 = {
    {1, {"1111101", "1111106", "1111150"}},
    {2,
     {"1141109", "1141110", "1141111", "1141112", "1141113", "1141114", "1149101", "11419103", "1223",
      "1229103"}},
    {3, {"1124_07", "=121110303"}},
};

// The balance date comes as an argument, apart from the run's own end date, so the caller can ask
// for the same line at different dates.
AnnexStatement bens(const Anexo4Run& run, int ano, int codigo, const QDate& data) {
    const QString contas =
        condicaoConta(regraDaLinha(ano == 2019 ? kBens2019 : kBens2020, codigo, "DIREITO_RPPS"), false);
    // 2019 fixes plan P's entities in the text and does not use the run's filter. For 2020 the
    // filter follows the accounts, so once more it must bring its own AND.
    const QString cond = ano == 2019
                             ? QStringLiteral("(TABEMPRESA.TIPO = 8) AND (TABEMPRESA.TIPO_PLANO_PREV = 'P')  "
                                              "AND  ") +
                                   contas
                             : contas + plano(run, QStringLiteral("CONDIA_OXB."));
    return modeloSaldo(cond, data);
}

// The administration of 2020: its own resource whatever the plan.
ModeloReceita receitaAdm() {
    ModeloReceita m;
    m.cond = QStringLiteral(" AND ((Y.CODRE like '1%') OR (Y.CODRE like '7%'))");
    m.ded = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND ((X.CODRE like '1%') OR (X.CODRE like '7%'))");
    // The underscore stands for one leading character, so a resource such as 1.430 or 2.430, with
    // whatever follows, is accepted.
    m.fonte = QStringLiteral(" AND (D.FONTE_STN LIKE '_.430%') ");
    return m;
}

const QList<RegraDespesa> kDespesaAdm2020 = {
    {.codigo = 1, .classe = {{{"3"}}}},
    {.codigo = 2, .classe = {{{"4"}}}},
};

// Needs no run, as the plan filter plays no part here; the resource test on the alias of each
// place does the selecting.
ModeloDespesa modeloDaDespesaAdm(int codigo) {
    const ClassesDaLinha c = classesDaLinha(kDespesaAdm2020, codigo, false, "DESP_ADM");
    ModeloDespesa m;
    m.selecao = [](LugarDespesa, const QString& classe, const QString& a, const QString&) {
        return classe + QStringLiteral(" AND (%1FONTE_STN LIKE '_.430%') ").arg(a);
    };
    m.expressaoClasse = kClasseStn;
    m.classe = c.classe;
    m.dotacao = c.dotacao;
    // These lines take their dotation from the budget lines alone, so the split table's plan and
    // alteration filter stay unset.
    m.auxiliar = false;
    m.comPago = false;
    return m;
}

} // namespace

// Entry point for the statement of one line: the section type picks the builder, and the builder
// finds the rule by the line code. The ant flag matters to revenue and expense only, and data to
// the assets only. Totals and results have no rule, so their codes must not be asked for here.
AnnexStatement filtro2019(const Anexo4Run& run, int ano, int codigoLinha, int tipo, bool ant,
                          const QDate& data) {
    switch (tipo) {
    case kAnexo4Receita:
        return modeloReceita(receita(run, ano, codigoLinha, ant), run);
    case kAnexo4Despesa:
        return despesa(run, ano, codigoLinha, ant);
    case kAnexo4Aporte:
        return aporte(run, ano, codigoLinha);
    case kAnexo4Reserva:
        return reserva(ano, codigoLinha);
    case kAnexo4Bens:
        return bens(run, ano, codigoLinha, data);
    }
    // The administration types exist only in 2020; with 2019 they fall through to the error below.
    if (ano == 2020 && tipo == kAnexo4ReceitaAdm)
        return modeloReceita(receitaAdm(), run);
    if (ano == 2020 && tipo == kAnexo4DespesaAdm)
        return modeloDespesa(modeloDaDespesaAdm(codigoLinha), run);
    throw std::invalid_argument("annex 4: no rule of " + std::to_string(ano) + " for section type " +
                                std::to_string(tipo));
}

// Gives the parts of an expense line instead of the finished statement. Its cases have to match
// those of filtro2019, or the two would describe different amounts for one line. Where no model
// exists it returns nullopt and does not throw, but an expense line without a rule is still looked
// up through regraDaLinha's counterpart for classes.
std::optional<ModeloDespesa> modeloDespesa2019(const Anexo4Run& run, int ano, int codigoLinha, int tipo,
                                               bool ant) {
    if (tipo == kAnexo4Despesa && !despesaSemModelo(ano, ant))
        return modeloDaDespesa(run, ano, codigoLinha, ant);
    if (ano == 2020 && tipo == kAnexo4DespesaAdm)
        return modeloDaDespesaAdm(codigoLinha);
    return std::nullopt;
}

// The revenue counterpart, with the same builders as filtro2019. The previous exercise needs no
// exception here, because receita expresses it as other codes in the same model.
std::optional<ModeloReceita> modeloReceita2019(const Anexo4Run& run, int ano, int codigoLinha, int tipo,
                                               bool ant) {
    if (tipo == kAnexo4Receita)
        return receita(run, ano, codigoLinha, ant);
    if (ano == 2020 && tipo == kAnexo4ReceitaAdm)
        return receitaAdm();
    return std::nullopt;
}

} // namespace zuvera::fiscal::rreo::anexo4
