/*
 * Supplies the fixed rows of the annex and the formulas that add them up, built once and handed
 * out by reference. Two static tables are expanded into the lists the rest of the annex uses: one
 * holds codes 1 to 108, the other thirteen groups of formulas. The education expense rows are
 * taken from the 2023 set and appended. Rows and formulas are tied together only by the row code,
 * so a code changed in one table must be changed in the other.
 */
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/regras.h"

// The national rows and sum groups of annex 8 in 2021 and 2022 (the two
// exercises share them; their rules differ). The consortium rows, inserted
// only under the development switch, are those of 2023.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Compact form of a row, so that the table below stays readable; linhas2021 expands it into a
// LinhaAnexo8 and adds the parts that are the same for each row.
struct Linha {
    // Refers to the section constant instead of holding a text, so the constants must live as long
    // as the static table does.
    const QString& secao;
    // The three levels place the row in the hierarchy, with 0 for an unused level: 2.1.1 is 2, 1,
    // 1. They do not always follow the printed number, as the row printed 8.1 has levels 8, 1, 1.
    // The code is what formulas refer to, and it differs from the printed number as well: the row
    // printed 7 has code 29.
    int nivel1, nivel2, nivel3, codigo;
    // Held as UTF-8 because of the accents. The leading spaces are part of the text and give the
    // indentation, two for rows such as 1.1 and four for rows such as 2.1.1, so trimming them
    // would flatten the layout.
    const char* descricao;
    // Chooses between kFiltroSql and kFiltroSoma. False does not imply that a formula exists:
    // codes 18, 51 to 54, 63 to 67 and 69 are false, yet no sum in somas2021 has them as its
    // target. True does not exclude one either, as codes 56 and 57 are also targets.
    bool sql;
};

// The codes run from 1 to 108 without gaps, in the order of the table. Inserting a row in the
// middle and renumbering the rest would silently redirect the formulas: "21+17-" means 6.1.1 less
// 4 only while those rows keep codes 21 and 17.
QList<LinhaAnexo8> linhas2021() {
    static const Linha kLinhas[] = {
        // RECEITA_IMPOSTOS
        {RECEITA_IMPOSTOS, 1, 0, 0, 1, "1- RECEITA DE IMPOSTOS", false},
        {RECEITA_IMPOSTOS, 1, 1, 0, 2,
         "  1.1- Receita Resultante do Imposto sobre a Propriedade Predial e Territorial Urbana – IPTU",
         true},
        {RECEITA_IMPOSTOS, 1, 2, 0, 3,
         "  1.2- Receita Resultante do Imposto sobre Transmissão Inter Vivos – ITBI", true},
        {RECEITA_IMPOSTOS, 1, 3, 0, 4,
         "  1.3- Receita Resultante do Imposto sobre Serviços de Qualquer Natureza – ISS", true},
        {RECEITA_IMPOSTOS, 1, 4, 0, 5, "  1.4- Receita Resultante do Imposto de Renda Retido na Fonte – IRRF",
         true},
        {RECEITA_IMPOSTOS, 2, 0, 0, 6, "2- RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS", false},
        {RECEITA_IMPOSTOS, 2, 1, 0, 7, "  2.1- Cota-Parte FPM", false},
        {RECEITA_IMPOSTOS, 2, 1, 1, 8, "    2.1.1- Parcela referente à CF, art. 159, I, alínea B", true},
        {RECEITA_IMPOSTOS, 2, 1, 2, 9, "    2.1.2- Parcela referente à CF, art. 159, I, alínea D e E", true},
        {RECEITA_IMPOSTOS, 2, 2, 0, 10, "  2.2- Cota-Parte ICMS", true},
        {RECEITA_IMPOSTOS, 2, 3, 0, 11, "  2.3- Cota-Parte IPI-Exportação", true},
        {RECEITA_IMPOSTOS, 2, 4, 0, 12, "  2.4- Cota-Parte ITR", true},
        {RECEITA_IMPOSTOS, 2, 5, 0, 13, "  2.5- Cota-Parte IPVA", true},
        {RECEITA_IMPOSTOS, 2, 6, 0, 14, "  2.6- Cota-Parte IOF-Ouro", true},
        {RECEITA_IMPOSTOS, 2, 7, 0, 15,
         "  2.7- Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais", true},
        {RECEITA_IMPOSTOS, 3, 0, 0, 16, "3- TOTAL DA RECEITA DE IMPOSTOS (1 + 2)", false},
        {RECEITA_IMPOSTOS, 4, 0, 0, 17,
         "4 - TOTAL DESTINADO AO FUNDEB - 20% DE ((2.1.1) + (2.2) + (2.3) + (2.4) + (2.5))", true},
        {RECEITA_IMPOSTOS, 5, 0, 0, 18,
         "5 - VALOR MÍNIMO A SER APLICADO ALÉM DO VALOR DESTINADO AO FUNDEB - 5% DE ((2.1.1) + (2.2) + (2.3) "
         "+ (2.4) + (2.5)) + 25% DE ((1.1) + (1.2) + (1.3) + (1.4) + (2.1.2) + (2.6) + (2.7))",
         false},
        // RECEITA_FUNDEB
        {RECEITA_FUNDEB, 6, 0, 0, 19, "6 - RECEITAS RECEBIDAS DO FUNDEB", false},
        {RECEITA_FUNDEB, 6, 1, 0, 20, "  6.1 - FUNDEB - Impostos e Transferências de Impostos ", false},
        {RECEITA_FUNDEB, 6, 1, 1, 21, "    6.1.1 - Principal", true},
        {RECEITA_FUNDEB, 6, 1, 2, 22, "    6.1.2 - Rendimentos de Aplicação Financeira", true},
        {RECEITA_FUNDEB, 6, 2, 0, 23, "  6.2 - FUNDEB - Complementação da União - VAAF", false},
        {RECEITA_FUNDEB, 6, 2, 1, 24, "    6.2.1 - Principal", true},
        {RECEITA_FUNDEB, 6, 2, 2, 25, "    6.2.2 - Rendimentos de Aplicação Financeira", true},
        {RECEITA_FUNDEB, 6, 3, 0, 26, "  6.3 - FUNDEB - Complementação da União - VAAT", false},
        {RECEITA_FUNDEB, 6, 3, 1, 27, "    6.3.1 - Principal", true},
        {RECEITA_FUNDEB, 6, 3, 2, 28, "    6.3.2 - Rendimentos de Aplicação Financeira", true},
        {RECEITA_FUNDEB, 7, 0, 0, 29, "7 - RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (6.1.1 - 4)",
         false},
        // RECURSOS_RECEBIDOS
        {RECURSOS_RECEBIDOS, 8, 1, 0, 30, "8 - TOTAL DOS RECURSOS DE SUPERÁVIT ", false},
        {RECURSOS_RECEBIDOS, 8, 1, 1, 31, "  8.1 - SUPERÁVIT DO EXERCÍCIO IMEDIATAMENTE ANTERIOR", true},
        {RECURSOS_RECEBIDOS, 8, 1, 2, 32, "  8.2 - SUPERÁVIT RESIDUAL DE OUTROS EXERCÍCIOS ", true},
        {RECURSOS_RECEBIDOS, 9, 1, 0, 33,
         "9 -  TOTAL DOS RECURSOS DO FUNDEB DISPONÍVEIS PARA UTILIZAÇÃO (6 +8) ", false},
        // DESPESA_REC_FUNDEB
        {DESPESA_REC_FUNDEB, 10, 0, 0, 34, "10 - PROFISSIONAIS DA EDUCAÇÃO BÁSICA", false},
        {DESPESA_REC_FUNDEB, 10, 1, 0, 35, "  10.1 - Educação Infantil ", false},
        {DESPESA_REC_FUNDEB, 10, 1, 1, 36, "    10.1.1 - Creche", true},
        {DESPESA_REC_FUNDEB, 10, 1, 2, 37, "    10.1.2 - Pré - Escola", true},
        {DESPESA_REC_FUNDEB, 10, 2, 0, 38, "  10.2 - Ensino Fundamental", true},
        {DESPESA_REC_FUNDEB, 11, 0, 0, 39, "11. OUTRAS DESPESAS", false},
        {DESPESA_REC_FUNDEB, 11, 1, 0, 40, "  11.1 - Educação Infantil ", false},
        {DESPESA_REC_FUNDEB, 11, 1, 1, 41, "    11.1.1 - Creche", true},
        {DESPESA_REC_FUNDEB, 11, 1, 2, 42, "    11.1.2 - Pré - Escola", true},
        {DESPESA_REC_FUNDEB, 11, 2, 0, 43, "  11.2 - Ensino Fundamental", true},
        {DESPESA_REC_FUNDEB, 12, 0, 0, 44, "12. TOTAL DAS DESPESAS COM RECURSOS DO FUNDEB (10 + 11)", false},
        // DESPESA_FUNDEB
        {DESPESA_FUNDEB, 13, 0, 0, 45,
         "13 - Total das Despesas do FUNDEB com Profissionais da Educação Básica ", true},
        {DESPESA_FUNDEB, 14, 0, 0, 46,
         "14 - Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos ", true},
        {DESPESA_FUNDEB, 15, 0, 0, 47,
         "15 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAF ", true},
        {DESPESA_FUNDEB, 16, 0, 0, 48,
         "16 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT ", true},
        {DESPESA_FUNDEB, 17, 0, 0, 49,
         "17 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas na "
         "Educação Infantil ",
         true},
        {DESPESA_FUNDEB, 18, 0, 0, 50,
         "18 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas em Despesa "
         "de Capital ",
         true},
        // INDICADOR_FUNDEB_212
        {INDICADOR_FUNDEB_212, 19, 0, 0, 51,
         "19 - Mínimo de 70% do FUNDEB na Remuneração dos Profissionais da Educação Básica ", false},
        {INDICADOR_FUNDEB_212, 20, 0, 0, 52,
         "20 - Percentual de 50% da Complementação da União ao FUNDEB (VAAT) na Educação Infantil ", false},
        {INDICADOR_FUNDEB_212, 21, 0, 0, 53,
         "21 - Mínimo de 15% da Complementação da União ao FUNDEB - VAAT em Despesa de Capital ", false},
        {INDICADOR_FUNDEB_212, 22, 0, 0, 54, "22 - Total da Receita Recebida e não Aplicada no Exercício ",
         false},
        // INDICADOR_FUNDEB_25
        {INDICADOR_FUNDEB_25, 23, 0, 0, 55, "23 - Total das Despesas Custeadas com Superávit do FUNDEB ",
         false},
        {INDICADOR_FUNDEB_25, 23, 1, 0, 56,
         "  23.1 - Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos ", true},
        {INDICADOR_FUNDEB_25, 23, 2, 0, 57,
         "  23.2 - Total das Despesas custeadas com FUNDEB - Complementação da União (VAAF + VAAT) ", true},
        // TIPICAS_MDE
        {TIPICAS_MDE, 24, 0, 0, 58, "24. EDUCAÇÃO INFANTIL", false},
        {TIPICAS_MDE, 24, 1, 0, 59, "  24.1 - Creche", true},
        {TIPICAS_MDE, 24, 2, 0, 60, "  24.2 - Pré-escola", true},
        {TIPICAS_MDE, 25, 0, 0, 61, "25. ENSINO FUNDAMENTAL", true},
        {TIPICAS_MDE, 26, 0, 0, 62, "26. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MDE (24 + 25)", false},
        // DESPESA_LIMITE
        {DESPESA_LIMITE, 27, 0, 0, 63,
         "27 - TOTAL DAS DESPESAS DE MDE CUSTEADAS COM RECURSOS DE IMPOSTOS  (FUNDEB E RECEITAS DE IMPOSTOS) "
         "= (L14 (d ou e) + L26 (d ou e) + L23.1 (t)) ",
         false},
        {DESPESA_LIMITE, 28, 0, 0, 64, "28. (-) RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB = (L7)",
         false},
        {DESPESA_LIMITE, 29, 0, 0, 65,
         "29. (-) RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE "
         "RECURSOS DO FUNDEB IMPOSTOS  = (L14h)",
         false},
        {DESPESA_LIMITE, 30, 0, 0, 66,
         "30. (-) RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE "
         "RECURSOS DE IMPOSTOS",
         false},
        {DESPESA_LIMITE, 31, 0, 0, 67,
         "31. (-) CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE "
         "RECURSOS DE IMPOSTOS  VINCULADOS AO ENSINO = (L34.1(ac) + L34.2(ac))",
         false},
        {DESPESA_LIMITE, 32, 0, 0, 68,
         "32. TOTAL DAS DESPESAS PARA FINS DE LIMITE (27 - (28 + 29 + 30 + 31)) ", false},
        // LIMITE_CONSTITUCIONAL
        {LIMITE_CONSTITUCIONAL, 33, 0, 0, 69, "33. APLICAÇÃO EM MDE SOBRE A RECEITA RESULTANTE DE IMPOSTOS ",
         false},
        // RESTOS
        {RESTOS, 34, 0, 0, 70, "34 - RESTOS A PAGAR DE DESPESAS COM MDE", false},
        {RESTOS, 34, 1, 0, 71, "  34.1 - Executadas com Recursos de Impostos e Transferências de Impostos",
         true},
        {RESTOS, 34, 2, 0, 72, "  34.2 - Executadas com Recursos do FUNDEB - Impostos", true},
        {RESTOS, 34, 3, 0, 73,
         "  34.3 - Executadas com Recursos do FUNDEB - Complementação da União (VAAT + VAAF)", true},
        // RECEITA_ADICIONAIS
        {RECEITA_ADICIONAIS, 35, 0, 0, 74,
         "35 - RECEITA DE TRANSFERÊNCIA DO FNDE (INCLUINDO RENDIMENTOS DE APLICAÇÃO FINANCEIRA", false},
        {RECEITA_ADICIONAIS, 35, 1, 0, 75, "  35.1 - Salário Educação", true},
        {RECEITA_ADICIONAIS, 35, 2, 0, 76, "  35.2 - PDDE", true},
        {RECEITA_ADICIONAIS, 35, 3, 0, 77, "  35.3 - PNAE", true},
        {RECEITA_ADICIONAIS, 35, 4, 0, 78, "  35.4 - PNATE", true},
        {RECEITA_ADICIONAIS, 35, 5, 0, 79, "  35.5 - Outras Transferências do FNDE", true},
        {RECEITA_ADICIONAIS, 36, 0, 0, 80, "36 - RECEITAS DE TRANSFERÊNCIAS DE CONVÊNIOS", true},
        {RECEITA_ADICIONAIS, 37, 0, 0, 81, "37 - RECEITA DE ROYALTIES DESTINADOS À EDUCAÇÃO", true},
        {RECEITA_ADICIONAIS, 38, 0, 0, 82, "38 - RECEITA DE OPERAÇÕES DE CRÉDITO VINCULADAS À EDUCAÇÃO",
         true},
        {RECEITA_ADICIONAIS, 39, 0, 0, 83, "39 - OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO", true},
        {RECEITA_ADICIONAIS, 40, 0, 0, 84,
         "40 - TOTAL DAS RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO = (35 + 36 + 37 + 38 + 39)", false},
        // DESPESAS_RECEITAS
        {DESPESAS_RECEITAS, 41, 0, 0, 85, "41 - EDUCAÇÃO INFANTIL", false},
        {DESPESAS_RECEITAS, 41, 1, 0, 86, "  41.1 - Creche", true},
        {DESPESAS_RECEITAS, 41, 2, 0, 87, "  41.2 - Pré - Escola", true},
        {DESPESAS_RECEITAS, 42, 0, 0, 88, "42 - Ensino Fundamental", true},
        {DESPESAS_RECEITAS, 43, 0, 0, 89, "43 - Ensino Médio", true},
        {DESPESAS_RECEITAS, 44, 0, 0, 90, "44 - Ensino Superior", true},
        {DESPESAS_RECEITAS, 45, 0, 0, 91, "45 - Ensino Profissional Não Integrado ao Ensino Regular", true},
        {DESPESAS_RECEITAS, 46, 0, 0, 92,
         "46 - TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (41 + 42 + "
         "43 + 44 + 45)",
         false},
        // TOTAL_GERAL
        {TOTAL_GERAL, 47, 0, 0, 93, "47 - TOTAL GERAL DAS DESPESAS COM EDUCAÇÃO (12 + 26 + 46)", false},
        {TOTAL_GERAL, 47, 1, 0, 94, "  47.1 - Despesas Correntes ", false},
        {TOTAL_GERAL, 47, 1, 1, 95, "    47.1.1 - Pessoal Ativo", true},
        {TOTAL_GERAL, 47, 1, 2, 96, "    47.1.2 - Pessoal Inativo", true},
        {TOTAL_GERAL, 47, 1, 3, 97,
         "    47.1.3 - Transferências às instituições comunitárias, confessionais ou filantrópicas sem fins "
         "lucrativos",
         true},
        {TOTAL_GERAL, 47, 1, 4, 98, "    47.1.4 - Outras Despesas Correntes", true},
        {TOTAL_GERAL, 47, 2, 0, 99, "  47.2 - Despesas de Capital", false},
        {TOTAL_GERAL, 47, 2, 1, 100,
         "    47.2.1 - Transferências às instituições comunitárias, confessionais ou filantrópicas sem fins "
         "lucrativos",
         true},
        {TOTAL_GERAL, 47, 2, 2, 101, "    47.2.2 - Outras Despesas de Capital", true},
        // DISPONIBILIDADE
        {DISPONIBILIDADE, 48, 0, 0, 102,
         "48. DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DO EXERCÍCIO ANTERIOR", true},
        {DISPONIBILIDADE, 49, 0, 0, 103, "49. (+) INGRESSO DE RECURSOS ATÉ O BIMESTRE (orçamentário)", true},
        {DISPONIBILIDADE, 50, 0, 0, 104,
         "50. (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE (orçamentário e restos a pagar)", true},
        {DISPONIBILIDADE, 51, 0, 0, 105, "51. (=) DISPONIBILIDADE FINANCEIRA ATÉ O BIMESTRE", false},
        {DISPONIBILIDADE, 52, 0, 0, 106,
         "52. (+) AJUSTES POSITIVOS (RETENÇÕES E OUTROS VALORES EXTRAORÇAMENTÁRIOS)", true},
        {DISPONIBILIDADE, 53, 0, 0, 107, "53. (-) AJUSTES NEGATIVOS (OUTROS VALORES EXTRAORÇAMENTÁRIOS)",
         true},
        {DISPONIBILIDADE, 54, 0, 0, 108, "54. (=) SALDO FINANCEIRO CONCILIADO (Saldo Bancário)", false},
    };
    QList<LinhaAnexo8> linhas;
    // The descriptions need fromUtf8, since reading them as Latin-1 would split each accented
    // letter into two characters. The section, levels, code and text come from the table; the
    // filter follows from the sql mark.
    for (const Linha& l : kLinhas)
        linhas.append({l.secao,
                       {l.nivel1, l.nivel2, l.nivel3, l.codigo, QString::fromUtf8(l.descricao),
                        l.sql ? kFiltroSql : kFiltroSoma, QStringLiteral("1")}});
    // Only the DESPESA_EDUCACAO section is taken, in its 2023 order, and the table above has no
    // row of that section, so nothing is doubled. Group 13 of the sums works on codes 109 to 133,
    // which the table lacks, so these appended rows are the only ones in the list that can carry
    // them. A change to those rows or codes in 2023 therefore reaches 2021 and 2022 too. This runs
    // while the static in linhas2021a2022 is being initialised, so linhasNacionais() must not call
    // back into that function here.
    for (const LinhaAnexo8& l : linhasNacionais().at(2023).linhas)
        if (l.secao == DESPESA_EDUCACAO)
            linhas.append(l);
    return linhas;
}

// Rows 56 and 57 are summed onto themselves: the derived step's values
// come back rounded, with their percentages. Row 84 names itself too; it
// is still 0 when its group runs.
QList<SomaAnexo8> somas2021() {
    using A = AvaliadorSoma;
    // The lists are initialised in place inside a static table, which keeps their elements alive
    // for the whole run. Copying an initializer_list does not copy its elements, so the table
    // should not be turned into a local built from temporary lists.
    static const struct {
        // Groups 1 to 12 follow the order of the sections they add up. Group 3 is the only one
        // that reads another group's result: row 33 adds row 19, which group 2 fills, so group 2
        // has to be evaluated first. Group 7 reads rows 63 to 67, which no formula here fills, so
        // their values must be in place before it runs.
        int grupo;
        // One evaluator holds for all formulas of a group, so a formula that needs a different one
        // must go into a group of its own.
        A avaliador;
        // Each pair is the target's code and its formula, in which the sign comes after the code
        // it applies to. "21+17-" is row 21 less row 17, so 500 and 300 give 200;
        // "63+64-65-66-67-" takes the last four rows from row 63. Within a group, a row that
        // another formula reads is listed before it: in group 1, row 7 comes before 6, and 1 and 6
        // before 16. With 100 in row 8 and 20 in row 9, row 7 is 120 and enters row 6 as such.
        std::initializer_list<std::pair<int, const char*>> formulas;
    } kGrupos[] = {
        {1, A::Soma, {{1, "2+3+4+5+"}, {7, "8+9+"}, {6, "7+10+11+12+13+14+15+"}, {16, "1+6+"}}},
        {2, A::Soma, {{20, "21+22+"}, {23, "24+25+"}, {26, "27+28+"}, {19, "20+23+26+"}, {29, "21+17-"}}},
        {3, A::Soma, {{30, "31+32+"}, {33, "19+30+"}}},
        {4, A::Despesa, {{35, "36+37+"}, {34, "35+38+"}, {40, "41+42+"}, {39, "40+43+"}, {44, "34+39+"}}},
        {5, A::Despesa, {{56, "56+"}, {57, "57+"}, {55, "56+57+"}}},
        {6, A::Despesa, {{58, "59+60+"}, {62, "58+61+"}}},
        {7, A::Soma, {{68, "63+64-65-66-67-"}}},
        {8, A::Despesa, {{70, "71+72+73+"}}},
        {9, A::Soma, {{74, "75+76+77+78+79+"}, {84, "74+80+81+82+83+84+"}}},
        {10, A::Despesa, {{85, "86+87+"}, {92, "85+88+89+90+91+"}}},
        {11, A::Despesa, {{94, "95+96+97+98+"}, {99, "100+101+"}, {93, "94+99+"}}},
        {12, A::Disponibilidade, {{105, "102+103+104-"}, {108, "105+106+107-"}}},
        {13,
         A::Despesa,
         {{110, "111+112+113+114+115+"},
          {116, "117+118+119+120+121+"},
          {122, "123+124+125+126+127+"},
          {128, "129+130+"},
          {131, "132+133+"},
          {109, "110+116+122+128+131+"}}},
    };
    QList<SomaAnexo8> somas;
    // Flattens the groups into one entry per formula and keeps the listed order, on which the
    // subtotals depend. Group 1 gives four entries, with targets 1, 7, 6 and 16, all carrying its
    // number and evaluator. The formulas hold only digits and signs, so fromLatin1 is enough for
    // them.
    for (const auto& g : kGrupos)
        for (const auto& [alvo, formula] : g.formulas)
            somas.append({g.grupo, {alvo, QString::fromLatin1(formula)}, g.avaliador});
    return somas;
}

} // namespace

// The only way into these tables from outside. The returned reference stays valid until the
// program ends and refers to the same object on each call, so callers may hold it without copying.
const LinhasAnexo8& linhas2021a2022() {
    // Built on the first call, and the language guarantees that concurrent first calls initialise
    // it once. The rows come first and the sums second, matching the order in which the type takes
    // them.
    static const LinhasAnexo8 l{linhas2021(), somas2021()};
    return l;
}

} // namespace zuvera::fiscal::rreo::anexo8
