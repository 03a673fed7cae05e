/*
 * Supplies the fixed content of annex 8 for exercises before 2021: a table of 115 coded rows and
 * eight groups of sum formulas. Two builders turn the static tables into lists, and linhasAte2020
 * hands out both as one shared constant object. The row code ties everything together: the
 * formulas name their target and terms by code, and the steps in linhas_derivadas.cpp read and
 * write the same codes as literal numbers. A code changed here must therefore change in the
 * formulas and in those steps too.
 */
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/regras.h"

// The rows and sum groups of annex 8 before 2021: the national layout of
// 2019 and 2020, which PI's state layout keeps. "{ANO}" and "{ANO_ANTERIOR}"
// in a caption are the run's exercise and the one before it.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// A plain aggregate, so that each row of the table can be written as one braced line. It only
// serves to build the list; callers get LinhaAnexo8 objects instead.
struct Linha {
    // A reference to one of the section constants, not a copy, so the constant has to outlive the
    // static table. A reference member also forces each entry to name its section first.
    const QString& secao;
    // The three levels place the row inside its section, with 0 for a level not used: the fines of
    // the IPTU are 1, 1, 2. They restart in each section, so they differ from the printed number:
    // item 11.2 is 2, 2, 0 in its section. The code is the number that formulas and lookups use.
    int nivel1, nivel2, nivel3, codigo;
    // The caption as UTF-8 text. Its leading spaces are the printed indentation, two for a second
    // level and four for a third, so they must survive edits.
    const char* descricao;
    // Chooses the row's filter: kFiltroSql when true, kFiltroSoma when false. False does not
    // promise a formula in somas2019: rows 57, 60, 63 to 67 and 88 have none and get their amounts
    // from the steps in linhas_derivadas.cpp. Nor does true exclude one: row 49 is marked true and
    // is also the target of a formula, and rows such as 91 to 93 are true yet written by a step.
    bool sql;
};

// Copies the table into the list in table order. Captions keep their year placeholders here,
// because the result is shared by runs of different exercises.
QList<LinhaAnexo8> linhas2019() {
    // Codes run from 1 to 115 without a gap and are not the printed item numbers: item 3 is code
    // 23, item 11 is code 45 and item 22 is code 70. Inserting a row in the middle with
    // renumbering would shift the meaning of the formulas below and of the literal codes in the
    // derived steps, such as the loop over 85 to 90 that adds up the deductions.
    static const Linha kLinhas[] = {
        // RECEITA_IMPOSTOS
        {RECEITA_IMPOSTOS, 1, 0, 0, 1, "1- RECEITA DE IMPOSTOS", false},
        {RECEITA_IMPOSTOS, 1, 1, 0, 2,
         "  1.1- Receita Resultante do Imposto sobre a Propriedade Predial e Territorial Urbana – IPTU",
         false},
        {RECEITA_IMPOSTOS, 1, 1, 1, 3, "    1.1.1- IPTU", true},
        {RECEITA_IMPOSTOS, 1, 1, 2, 4,
         "    1.1.2- Multas, Juros de Mora, Dívida Ativa e Outros Encargos do IPTU", true},
        {RECEITA_IMPOSTOS, 1, 2, 0, 5,
         "  1.2- Receita Resultante do Imposto sobre Transmissão Inter Vivos – ITBI", false},
        {RECEITA_IMPOSTOS, 1, 2, 1, 6, "    1.2.1- ITBI", true},
        {RECEITA_IMPOSTOS, 1, 2, 2, 7,
         "    1.2.2- Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ITBI", true},
        {RECEITA_IMPOSTOS, 1, 3, 0, 8,
         "  1.3- Receita Resultante do Imposto sobre Serviços de Qualquer Natureza – ISS", false},
        {RECEITA_IMPOSTOS, 1, 3, 1, 9, "    1.3.1- ISS", true},
        {RECEITA_IMPOSTOS, 1, 3, 2, 10,
         "    1.3.2- Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ISS", true},
        {RECEITA_IMPOSTOS, 1, 4, 0, 11,
         "  1.4- Receita Resultante do Imposto de Renda Retido na Fonte – IRRF", true},
        {RECEITA_IMPOSTOS, 2, 0, 0, 12, "2- RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS", false},
        {RECEITA_IMPOSTOS, 2, 1, 0, 13, "  2.1- Cota-Parte FPM", false},
        {RECEITA_IMPOSTOS, 2, 1, 1, 14, "    2.1.1- Parcela referente à CF, art. 159, I, alínea b", true},
        {RECEITA_IMPOSTOS, 2, 1, 2, 15, "    2.1.2- Parcela referente à CF, art. 159, I, alínea d", true},
        {RECEITA_IMPOSTOS, 2, 1, 3, 16, "    2.1.3- Parcela referente à CF, art. 159, I, alínea e", true},
        {RECEITA_IMPOSTOS, 2, 2, 0, 17, "  2.2- Cota-Parte ICMS", true},
        {RECEITA_IMPOSTOS, 2, 3, 0, 18, "  2.3- ICMS-Desoneração – L.C. nº 87/1996", true},
        {RECEITA_IMPOSTOS, 2, 4, 0, 19, "  2.4- Cota-Parte IPI-Exportação", true},
        {RECEITA_IMPOSTOS, 2, 5, 0, 20, "  2.5- Cota-Parte ITR", true},
        {RECEITA_IMPOSTOS, 2, 6, 0, 21, "  2.6- Cota-Parte IPVA", true},
        {RECEITA_IMPOSTOS, 2, 7, 0, 22, "  2.7- Cota-Parte IOF-Ouro", true},
        {RECEITA_IMPOSTOS, 3, 0, 0, 23, "3- TOTAL DA RECEITA DE IMPOSTOS (1 + 2)", false},
        // RECEITA_FINANCIAMENTO
        {RECEITA_FINANCIAMENTO, 1, 0, 0, 24,
         "4- RECEITA DA APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO", true},
        {RECEITA_FINANCIAMENTO, 2, 0, 0, 25, "5- RECEITA DE TRANSFERÊNCIAS DO FNDE", false},
        {RECEITA_FINANCIAMENTO, 2, 1, 0, 26, "  5.1- Transferências do Salário-Educação", true},
        {RECEITA_FINANCIAMENTO, 2, 2, 0, 27, "  5.2- Transferências Diretas - PDDE", true},
        {RECEITA_FINANCIAMENTO, 2, 3, 0, 28, "  5.3- Transferências Diretas - PNAE", true},
        {RECEITA_FINANCIAMENTO, 2, 4, 0, 29, "  5.4 - Transferências Diretas - PNATE", true},
        {RECEITA_FINANCIAMENTO, 2, 5, 0, 30, "  5.5- Outras Transferências do FNDE", true},
        {RECEITA_FINANCIAMENTO, 2, 6, 0, 31, "  5.6- Aplicação Financeira dos Recursos do FNDE", true},
        {RECEITA_FINANCIAMENTO, 3, 0, 0, 32, "6- RECEITA DE TRANSFERÊNCIAS DE CONVÊNIOS", false},
        {RECEITA_FINANCIAMENTO, 3, 1, 0, 33, "  6.1- Transferências de Convênios", true},
        {RECEITA_FINANCIAMENTO, 3, 2, 0, 34, "  6.2- Aplicação Financeira dos Recursos de Convênios", true},
        {RECEITA_FINANCIAMENTO, 4, 0, 0, 35, "7- RECEITA DE OPERAÇÕES DE CRÉDITO", true},
        {RECEITA_FINANCIAMENTO, 5, 0, 0, 36, "8- OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO", true},
        {RECEITA_FINANCIAMENTO, 6, 0, 0, 37,
         "9- TOTAL DAS RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (4 + 5 + 6 + 7 + 8)", false},
        // RECEITA_FUNDEB
        {RECEITA_FUNDEB, 1, 0, 0, 38, "10- RECEITAS DESTINADAS AO FUNDEB", false},
        {RECEITA_FUNDEB, 1, 1, 0, 39, "  10.1- Cota-Parte FPM Destinada ao FUNDEB – (20% de 2.1.1)", true},
        {RECEITA_FUNDEB, 1, 2, 0, 40, "  10.2- Cota-Parte ICMS Destinada ao FUNDEB – (20% de 2.2)", true},
        {RECEITA_FUNDEB, 1, 3, 0, 41, "  10.3- ICMS-Desoneração Destinada ao FUNDEB – (20% de 2.3)", true},
        {RECEITA_FUNDEB, 1, 4, 0, 42, "  10.4- Cota-Parte IPI-Exportação Destinada ao FUNDEB – (20% de 2.4)",
         true},
        {RECEITA_FUNDEB, 1, 5, 0, 43, "  10.5- Cota-Parte ITR Destinados ao FUNDEB – (20% de 2.5)", true},
        {RECEITA_FUNDEB, 1, 6, 0, 44, "  10.6- Cota-Parte IPVA Destinada ao FUNDEB – (20% de 2.6)", true},
        {RECEITA_FUNDEB, 2, 0, 0, 45, "11- RECEITAS RECEBIDAS DO FUNDEB", false},
        {RECEITA_FUNDEB, 2, 1, 0, 46, "  11.1- Transferências de Recursos do FUNDEB", true},
        {RECEITA_FUNDEB, 2, 2, 0, 47, "  11.2- Complementação da União ao FUNDEB", true},
        {RECEITA_FUNDEB, 2, 3, 0, 48, "  11.3- Receita de Aplicação Financeira dos Recursos do FUNDEB", true},
        {RECEITA_FUNDEB, 3, 0, 0, 49, "12- RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (11.1 – 10)", true},
        // DESPESA_FUNDEB
        {DESPESA_FUNDEB, 1, 0, 0, 50, "13- PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO", false},
        {DESPESA_FUNDEB, 1, 1, 0, 51, "  13.1- Com Educação Infantil", true},
        {DESPESA_FUNDEB, 1, 2, 0, 52, "  13.2- Com Ensino Fundamental", true},
        {DESPESA_FUNDEB, 2, 0, 0, 53, "14- OUTRAS DESPESAS", false},
        {DESPESA_FUNDEB, 2, 1, 0, 54, "  14.1- Com Educação Infantil", true},
        {DESPESA_FUNDEB, 2, 2, 0, 55, "  14.2- Com Ensino Fundamental", true},
        {DESPESA_FUNDEB, 3, 0, 0, 56, "15- TOTAL DAS DESPESAS DO FUNDEB (13 + 14)", false},
        // DEDUCAO_FUNDEB
        {DEDUCAO_FUNDEB, 1, 0, 0, 57,
         "16- RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DO FUNDEB",
         false},
        {DEDUCAO_FUNDEB, 1, 1, 0, 58, "  16.1 - FUNDEB 60%", true},
        {DEDUCAO_FUNDEB, 1, 2, 0, 59, "  16.2 - FUNDEB 40%", true},
        {DEDUCAO_FUNDEB, 2, 0, 0, 60,
         "17- DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DO FUNDEB", false},
        {DEDUCAO_FUNDEB, 2, 1, 0, 61, "  17.1 - FUNDEB 60%", true},
        {DEDUCAO_FUNDEB, 2, 2, 0, 62, "  17.2 - FUNDEB 40%", true},
        {DEDUCAO_FUNDEB, 3, 0, 0, 63,
         "18- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16 + 17)", false},
        // INDICADOR_FUNDEB
        {INDICADOR_FUNDEB, 3, 0, 0, 64, "19 - TOTAL DAS DESPESAS DO FUNDEB PARA FINS DE LIMITE (15 - 18)",
         false},
        {INDICADOR_FUNDEB, 3, 1, 0, 65,
         "  19.1 - Mínimo de 60% do FUNDEB na Remuneração do Magistério1 (13 - (16.1 + 17.1)) / (11) x 100) "
         "%",
         false},
        {INDICADOR_FUNDEB, 3, 2, 0, 66,
         "  19.2 - Máximo de 40% em Despesa com MDE, que não Remuneração do Magistério (14 - (16.2 + 17.2)) "
         "/ (11) x 100) %",
         false},
        {INDICADOR_FUNDEB, 3, 3, 1, 67,
         "  19.3 - Máximo de 5% não Aplicado no Exercício (100 - (19.1 +19.2)) %", false},
        // CONTROLE_RECURSOS
        {CONTROLE_RECURSOS, 1, 0, 0, 68,
         "20 – RECURSOS RECEBIDOS DO FUNDEB EM {ANO_ANTERIOR} QUE NÃO FORAM UTILIZADOS", true},
        {CONTROLE_RECURSOS, 2, 0, 0, 69,
         "21 – DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE {ANO}", true},
        // TIPICAS_MDE
        {TIPICAS_MDE, 1, 0, 0, 70, "22- EDUCAÇÃO INFANTIL", false},
        {TIPICAS_MDE, 1, 1, 0, 71, "  22.1 - Creche", false},
        {TIPICAS_MDE, 1, 1, 1, 72, "    22.1.1- Despesas Custeadas com Recursos do FUNDEB", true},
        {TIPICAS_MDE, 1, 1, 2, 73, "    22.1.2- Despesas Custeadas com Outros Recursos de Impostos", true},
        {TIPICAS_MDE, 1, 2, 0, 74, "  22.2 - Pré-escola", false},
        {TIPICAS_MDE, 1, 2, 1, 75, "    22.2.1- Despesas Custeadas com Recursos do FUNDEB", true},
        {TIPICAS_MDE, 1, 2, 2, 76, "    22.2.2- Despesas Custeadas com Outros Recursos de Impostos", true},
        {TIPICAS_MDE, 2, 0, 0, 77, "23- ENSINO FUNDAMENTAL", false},
        {TIPICAS_MDE, 2, 1, 0, 78, "  23.1- Despesas Custeadas com Recursos do FUNDEB", true},
        {TIPICAS_MDE, 2, 2, 0, 79, "  23.2- Despesas Custeadas com Outros Recursos de Impostos", true},
        {TIPICAS_MDE, 3, 0, 0, 80, "24- ENSINO MÉDIO", true},
        {TIPICAS_MDE, 4, 0, 0, 81, "25- ENSINO SUPERIOR", true},
        {TIPICAS_MDE, 5, 0, 0, 82, "26- ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR", true},
        {TIPICAS_MDE, 6, 0, 0, 83, "27- OUTRAS", true},
        {TIPICAS_MDE, 7, 0, 0, 84,
         "28- TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MDE (22 + 23 + 24 + 25 + 26 + 27)", false},
        // DEDUCAO_LIMITE
        {DEDUCAO_LIMITE, 1, 0, 0, 85, "29- RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB = (12)", true},
        {DEDUCAO_LIMITE, 2, 0, 0, 86, "30- DESPESAS CUSTEADAS COM A COMPLEMENTAÇÃO DO FUNDEB NO EXERCÍCIO",
         true},
        {DEDUCAO_LIMITE, 3, 0, 0, 87,
         "31- DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DO FUNDEB", true},
        {DEDUCAO_LIMITE, 4, 0, 0, 88,
         "32- DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DE OUTROS RECURSOS DE "
         "IMPOSTOS",
         false},
        {DEDUCAO_LIMITE, 5, 0, 0, 89,
         "33- RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE IMPOSTOS "
         "VINCULADOS AO ENSINO",
         true},
        {DEDUCAO_LIMITE, 6, 0, 0, 90,
         "34- CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE "
         "RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO = (44 j)",
         true},
        {DEDUCAO_LIMITE, 7, 0, 0, 91,
         "35- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL (29 + 30 + 31 + 32 + 33 + "
         "34)",
         true},
        {DEDUCAO_LIMITE, 8, 0, 0, 92, "36- TOTAL DAS DESPESAS PARA FINS DE LIMITE ((22 + 23) – (35))", true},
        {DEDUCAO_LIMITE, 9, 0, 0, 93,
         "37- PERCENTUAL DE APLICAÇÃO EM MDE SOBRE A RECEITA LÍQUIDA DE IMPOSTOS ((36) / (3) x 100) % 6 - "
         "LIMITE CONSTITUCIONAL 25% ",
         true},
        // FINANCIAMENTO_ENSINO
        {FINANCIAMENTO_ENSINO, 1, 0, 0, 94,
         "38- DESPESAS CUSTEADAS COM A APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO "
         "ENSINO",
         true},
        {FINANCIAMENTO_ENSINO, 2, 0, 0, 95,
         "39- DESPESAS CUSTEADAS COM A CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO", true},
        {FINANCIAMENTO_ENSINO, 3, 0, 0, 96, "40- DESPESAS CUSTEADAS COM OPERAÇÕES DE CRÉDITO", true},
        {FINANCIAMENTO_ENSINO, 4, 0, 0, 97,
         "41- DESPESAS CUSTEADAS COM OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO", true},
        {FINANCIAMENTO_ENSINO, 5, 0, 0, 98,
         "42- TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (38+ 39 + 40 "
         "+ 41))",
         false},
        {FINANCIAMENTO_ENSINO, 5, 0, 0, 99, "43- TOTAL GERAL DAS DESPESAS COM EDUCAÇÃO (28 + 42)", false},
        // RESTOS
        {RESTOS, 1, 0, 0, 100, "44- RESTOS A PAGAR DE DESPESAS COM MDE", false},
        {RESTOS, 1, 1, 0, 101, "  44.1 - Executadas com Recursos de Impostos Vinculados ao Ensino", true},
        {RESTOS, 1, 2, 0, 102, "  44.2 - Executadas com Recursos do FUNDEB", true},
        // DISP_FINANCEIRA
        {DISP_FINANCEIRA, 1, 0, 0, 103, "45- DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DE {ANO_ANTERIOR} ",
         true},
        {DISP_FINANCEIRA, 2, 0, 0, 104, "46- (+) INGRESSO DE RECURSOS ATÉ O BIMESTRE (Orçamentário)", true},
        {DISP_FINANCEIRA, 3, 0, 0, 105, "47- (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE", false},
        {DISP_FINANCEIRA, 3, 1, 0, 106, "  47.1 (-) Orçamento do Exercício", true},
        {DISP_FINANCEIRA, 3, 2, 0, 107, "  47.2 (-) Restos a Pagar", true},
        {DISP_FINANCEIRA, 4, 0, 0, 108, "48- (+) RECEITA DE APLICAÇÃO FINANCEIRA DOS RECURSOS ATÉ O BIMESTRE",
         true},
        {DISP_FINANCEIRA, 5, 0, 0, 109, "49- (=) DISPONIBILIDADE FINANCEIRA ATÉ O BIMESTRE", false},
        {DISP_FINANCEIRA, 6, 0, 0, 110, "50- (+) AJUSTES", false},
        {DISP_FINANCEIRA, 6, 1, 0, 111, "  50.1 (+) Retenções", true},
        {DISP_FINANCEIRA, 6, 2, 0, 112, "  50.2 (-) Valores a recuperar", true},
        {DISP_FINANCEIRA, 6, 3, 0, 113, "  50.3 (+) Outros valores extraorçamentários", true},
        {DISP_FINANCEIRA, 6, 4, 0, 114, "  50.4 (+) Conciliação Bancária", true},
        {DISP_FINANCEIRA, 7, 0, 0, 115, "51- (=) SALDO FINANCEIRO CONCILIADO", false},
    };
    QList<LinhaAnexo8> linhas;
    // The captions hold accents and long dashes, so they must be decoded as UTF-8; a Latin-1
    // conversion would garble them. The last field is the same "1" for each row.
    for (const Linha& l : kLinhas)
        linhas.append({l.secao,
                       {l.nivel1, l.nivel2, l.nivel3, l.codigo, QString::fromUtf8(l.descricao),
                        l.sql ? kFiltroSql : kFiltroSoma, QStringLiteral("1")}});
    return linhas;
}

// Within a group the formulas run in order, so a total may use one
// written before it (2, 5 and 8 before 1).
QList<SomaAnexo8> somas2019() {
    using A = AvaliadorSoma;
    // Each formula pairs a target code with its terms, and the sign stands after the term it
    // belongs to. "46+38-" is row 46 minus row 38, as the caption of row 49 says (11.1 – 10).
    // "103+104+105-108+" adds 103, 104 and 108 and takes off 105: with 500, 200, 10 and 300 in
    // that order, row 109 gets 410. A missing final sign would leave the last term without its
    // operator.
    static const struct {
        // The group number is copied into each of the group's sums. Groups also depend on each
        // other: row 99 in group 6 adds row 84, which group 5 totals, so group 5 has to be
        // evaluated first. Group 5 itself needs 71 and 74 before 70, and 70 and 77 before 84.
        int grupo;
        // One evaluator serves the whole group, so formulas that need different ones cannot share
        // a group. The Despesa groups hold only "+" terms; signed terms appear in the Soma and
        // Disponibilidade groups.
        A avaliador;
        // An initializer_list does not own its elements. They stay alive here because the static
        // array is an aggregate initialised directly with braces, which extends the lifetime of
        // the backing arrays to that of kGrupos. A constructor storing the list would leave it
        // dangling.
        std::initializer_list<std::pair<int, const char*>> formulas;
    } kGrupos[] = {
        {1,
         A::Soma,
         {{2, "3+4+"},
          {5, "6+7+"},
          {8, "9+10+"},
          {1, "2+5+8+11+"},
          {13, "14+15+16+"},
          {12, "13+17+18+19+20+21+22+"},
          {23, "1+12+"}}},
        {2, A::Soma, {{25, "26+27+28+29+30+31+"}, {32, "33+34+"}, {37, "24+25+32+35+36+"}}},
        {3, A::Soma, {{38, "39+40+41+42+43+44+"}, {45, "46+47+48+"}, {49, "46+38-"}}},
        {4, A::Despesa, {{50, "51+52+"}, {53, "54+55+"}, {56, "50+53+"}}},
        {5,
         A::Despesa,
         {{71, "72+73+"}, {74, "75+76+"}, {70, "71+74+"}, {77, "78+79+"}, {84, "70+77+80+81+82+83+"}}},
        {6, A::Despesa, {{98, "94+95+96+97+"}, {99, "84+98+"}}},
        {7, A::Despesa, {{100, "101+102+"}}},
        {8,
         A::Disponibilidade,
         {{105, "106+107+"}, {109, "103+104+105-108+"}, {110, "111+112-113+114+"}, {115, "109+110+"}}},
    };
    QList<SomaAnexo8> somas;
    // Flattens the groups into one entry per formula, 28 in all, and keeps both the order of the
    // groups and the order inside each. That order carries the dependencies between totals, so the
    // list must not be sorted by target. Latin-1 is enough because formulas hold only digits and
    // signs.
    for (const auto& g : kGrupos)
        for (const auto& [alvo, formula] : g.formulas)
            somas.append({g.grupo, {alvo, QString::fromLatin1(formula)}, g.avaliador});
    return somas;
}

} // namespace

// The returned reference stays valid until the program ends and each caller gets the same object.
// It is const, so a run that fills in the years of the captions has to do so on its own copy.
const LinhasAnexo8& linhasAte2020() {
    // Built once, on the first call, and C++ guards that initialisation against concurrent first
    // calls. The section and filter constants are therefore read at that moment and not during
    // this file's own static initialisation.
    static const LinhasAnexo8 l{linhas2019(), somas2019()};
    return l;
}

} // namespace zuvera::fiscal::rreo::anexo8
