/*
 * Builds the lines, the sections and the sum formulas of the annex for each layout year and writes
 * them into a table of rows. The national statement starts as a list for 2019, and each later year
 * is the year before with its changes applied; SP takes lines and sums from its own functions, and
 * RO takes national ones of 2019 or 2020. SetLinhasRelatorio has to put the rows in place before
 * SetSomaLinhas computes totals, because the sums look rows up by line code. The order of lines,
 * of changes and of sums is part of the data.
 */
#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo6/estadual_sp.h"
#include "fiscal/rreo/anexo6/regras.h"

#include <algorithm>
#include <map>
#include <QHash>
#include <stdexcept>

// Annex 6's lines, sections and sums of every layout year.
namespace zuvera::fiscal::rreo {

namespace anexo6 {

// The national layouts and the state layouts of SP and RO; other states
// have none.
const JanelaLayout kJanela{{Relatorio::RREO, 6}, 2019, 2025, {{"SP", 2019, 2025}, {"RO", 2019, 2025}}};

// ---------------------------------------------------------------------------
// Lines: the 2019 statement, then what each later year changes. Sections
// are contiguous: each begins at the line that the layout names for it.

LineDef L(int n1, int n2, int n3, int codigo, const char* descricao, const QString& filtro,
          const char* impressao = "1") {
    // The descriptions carry accents, so they are read as UTF-8; the print type is a single ASCII
    // digit, for which Latin-1 is enough. It defaults to "1"; totals such as 39 and 55 pass "2",
    // and the primary results, such as 56, pass "3".
    return {n1, n2, n3, codigo, QString::fromUtf8(descricao), filtro, QString::fromLatin1(impressao)};
}

// These eight strings are the section names that secao returns and that SetLinhasRelatorio stores
// in TIPO_RELATORIO. They must stay above the section lists, which copy them during static
// initialization in order of definition.
const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kMetaPrimaria = QStringLiteral("META_PRIMARIA");
const QString kJuros = QStringLiteral("JUROS_NOMINAIS");
const QString kMetaNominal = QStringLiteral("META_NOMINAL");
const QString kCalculo = QStringLiteral("CALCULO_NOMINAL");
const QString kAjuste = QStringLiteral("AJUSTE_METODOLOGICO");
const QString kInformacao = QStringLiteral("INF_ADICIONAL");

using InicioSecoes = QList<std::pair<int, QString>>;

// Each pair gives the code of a section's first line; the section then runs on to the next start
// met in the list. The code must exist in that year's lines, otherwise the section would not begin
// and its lines would fall into the one before.
const InicioSecoes kSecoes2019 = {{1, kReceita},      {40, kDespesa}, {57, kMetaPrimaria}, {58, kJuros},
                                  {61, kMetaNominal}, {62, kCalculo}, {70, kAjuste},       {78, kInformacao}};
// Only the last start differs from 2019. The RPPS adjustment takes code 75 in 2020 and pushes the
// texts after it up by one, so the additional information begins at 79, while 78 now holds the
// primary result below the line and stays in AJUSTE_METODOLOGICO.
const InicioSecoes kSecoes2020 = {{1, kReceita},      {40, kDespesa}, {57, kMetaPrimaria}, {58, kJuros},
                                  {61, kMetaNominal}, {62, kCalculo}, {70, kAjuste},       {79, kInformacao}};

const char* const kMeta = "Meta fixada no Anexo de Metas Fiscais da LDO para o exercício de referência ";

// The base that the later years build on, made at the first call and kept for the life of the
// program. Here the codes run from 1 to 81 in list order. The three levels do not identify a line,
// since they restart in each section: 1, 40 and 57 are all 1/0/0. Only the code does, and the
// sums, the section starts and the yearly changes refer to it. In the revenue section, a line
// marked kFiltroSoma needs a formula in the sums below.
const QList<LineDef>& linhas2019() {
    static const QList<LineDef> lines = {
        L(1, 0, 0, 1, "RECEITAS CORRENTES (I) ", kFiltroSoma),
        L(1, 1, 0, 2, "  Impostos, Taxas e Contribuições de Melhoria", kFiltroSoma),
        L(1, 1, 10, 3, "    IPTU ", kFiltroSql),
        L(1, 1, 20, 4, "    ISS ", kFiltroSql),
        L(1, 1, 30, 5, "    ITBI ", kFiltroSql),
        L(1, 1, 30, 6, "    IRRF ", kFiltroSql),
        L(1, 1, 40, 7, "    Outros Impostos, Taxas e Contribuições de Melhoria ", kFiltroSql),
        L(1, 2, 0, 8, "  Contribuições ", kFiltroSql),
        L(1, 3, 0, 9, "  Receita Patrimonial", kFiltroSoma),
        L(1, 3, 10, 10, "    Aplicações Financeiras (II) ", kFiltroSql),
        L(1, 3, 20, 11, "    Outras Receitas Patrimoniais  ", kFiltroSql),
        L(1, 4, 0, 12, "  Transferências Correntes ", kFiltroSoma),
        L(1, 4, 10, 13, "    Cota Parte do FPM ", kFiltroSql),
        L(1, 4, 20, 14, "    Cota Parte do ICMS ", kFiltroSql),
        L(1, 4, 30, 15, "    Cota Parte do IPVA ", kFiltroSql),
        L(1, 4, 40, 16, "    Cota Parte do ITR ", kFiltroSql),
        L(1, 4, 50, 17, "    Transferências da LC 87/1996 ", kFiltroSql),
        L(1, 4, 60, 18, "    Transferências da LC 61/1989 ", kFiltroSql),
        L(1, 4, 70, 19, "    Transferencias do FUNDEB ", kFiltroSql),
        L(1, 4, 80, 20, "    Outras Transferências Correntes ", kFiltroSql),
        L(1, 5, 0, 21, "  Demais Receitas Correntes ", kFiltroSoma),
        L(1, 5, 10, 22, "    Outras Receitas Financeiras (III) ", kFiltroSql),
        L(1, 5, 20, 23, "    Receitas Correntes Restantes ", kFiltroSql),
        L(2, 0, 0, 24, "RECEITAS PRIMÁRIAS CORRENTES (IV) = I - II - III ", kFiltroSoma),
        L(3, 0, 0, 25, "RECEITAS DE CAPITAL (V) ", kFiltroSoma),
        L(3, 1, 0, 26, "  Operações de Crédito (VI) ", kFiltroSql),
        L(3, 2, 0, 27, "  Amortização de Empréstimos (VII) ", kFiltroSql),
        L(3, 3, 0, 28, "  Alienação de Bens ", kFiltroSoma),
        L(3, 3, 10, 29, "    Receitas de Alienação de Investimentos Temporários (VIII) ", kFiltroSql),
        L(3, 3, 20, 30, "    Receitas de Alienação de Investimentos Permanentes (IX) ", kFiltroSql),
        L(3, 3, 30, 31, "    Outras Alienações de Bens ", kFiltroSql),
        L(3, 4, 0, 32, "  Transferências de Capital ", kFiltroSoma),
        L(3, 4, 10, 33, "    Convênios ", kFiltroSql),
        L(3, 4, 20, 34, "    Outras Transferências de Capital ", kFiltroSql),
        L(3, 5, 0, 35, "  Outras Receitas de Capital ", kFiltroSoma),
        L(3, 5, 10, 36, "    Outras Receitas de Capital Não Primárias (X) ", kFiltroSql),
        L(3, 5, 20, 37, "    Outras Receitas de Capital Primárias ", kFiltroSql),
        L(4, 0, 0, 38, "RECEITAS PRIMÁRIAS DE CAPITAL (XI)=(V-VI-VII-VIII-IX-X) ", kFiltroSoma),
        L(5, 0, 0, 39, "RECEITA PRIMÁRIA TOTAL(XII)=(IV+XI) ", kFiltroSoma, "2"),
        L(1, 0, 0, 40, "DESPESAS CORRENTES (XIII)", kFiltroSoma),
        L(1, 1, 0, 41, "  Pessoal e Encargos Sociais ", kFiltroSql),
        L(1, 2, 0, 42, "  Juros e Encargos da Dívida (XIV) ", kFiltroSql),
        L(1, 3, 0, 43, "  Outras Despesas Correntes ", kFiltroSql),
        L(2, 0, 0, 44, "DESPESAS PRIMÁRIAS CORRENTES (XV) = (XIII-XIV) ", kFiltroSoma),
        L(3, 0, 0, 45, "DESPESAS DE CAPITAL (XVI) ", kFiltroSoma),
        L(3, 1, 0, 46, "  Investimentos ", kFiltroSql),
        L(3, 2, 0, 47, "  Inversões Financeiras ", kFiltroSoma),
        L(3, 2, 10, 48, "    Concessão de Empréstimos e Financiamentos (XVII) ", kFiltroSql),
        L(3, 2, 20, 49, "    Aquisição de Título de Capital já Integralizado(XVIII)", kFiltroSql),
        L(3, 2, 30, 50, "    Aquisição de Título de Crédito(XIX) ", kFiltroSql),
        L(3, 2, 40, 51, "    Demais Inversões Financeiras ", kFiltroSql),
        L(3, 3, 0, 52, "  Amortização da Dívida (XX)", kFiltroSql),
        L(4, 0, 0, 53, "DESPESAS PRIMÁRIAS DE CAPITAL (XXI)=(XVI-XVII-XVIII-XIX-XX)", kFiltroSoma),
        L(5, 0, 0, 54, "RESERVA DE CONTINGÊNCIA (XXII)", kFiltroSql),
        L(6, 0, 0, 55, "DESPESA PRIMÁRIA TOTAL (XXIII)=(XV+XXI+XXII)", kFiltroSoma, "2"),
        L(7, 0, 0, 56, "RESULTADO PRIMÁRIO - Acima da Linha (XXIV)=(XIIa - (XXIIIa + XXIIIb + XXIIIc))",
          kFiltroSoma, "3"),
        L(1, 0, 0, 57, kMeta, kFiltroSql),
        L(1, 0, 0, 58, "JUROS E ENCARGOS ATIVOS (XXV) ", kFiltroSql),
        L(2, 0, 0, 59, "JUROS E ENCARGOS PASSIVOS (XXVI) ", kFiltroSql),
        L(3, 0, 0, 60, "RESULTADO NOMINAL - Acima da Linha (XXVII) = XXIV + (XXV - XXVI) ", kFiltroSoma, "2"),
        L(1, 0, 0, 61, kMeta, kFiltroSql),
        L(1, 0, 0, 62, "DÍVIDA CONSOLIDADA (XXVIII) ", kFiltroSql),
        L(2, 0, 0, 63, "DEDUÇÕES (XXIX) ", kFiltroSoma),
        L(2, 1, 0, 64, "  Disponibilidade de Caixa ", kFiltroSoma),
        L(2, 1, 10, 65, "    Disponibilidade de Caixa Bruta  ", kFiltroSql),
        L(2, 1, 20, 66, "    (-)Restos a Pagar Processados (XXX) ", kFiltroSql),
        L(2, 2, 0, 67, "  Demais Haveres Financeiros ", kFiltroSql),
        L(3, 0, 0, 68, "DÍVIDA CONSOLIDADA LÍQUIDA (XXXI) = (XXVIII - XXIX) ", kFiltroSoma),
        L(4, 0, 0, 69, "RESULTADO NOMINAL - Abaixo da Linha (XXXII) = (XXXIa - XXXIb) ", kFiltroSoma, "2"),
        L(1, 0, 0, 70, "VARIAÇÃO DO SALDO RPP = (XXXIII) = (XXXa - XXXb) ", kFiltroSoma),
        L(2, 0, 0, 71, "RECEITA DE ALIENAÇÃO DE INVESTIMENTOS PERMANENTESS (IX) ", kFiltroSoma),
        L(3, 0, 0, 72, "PASSIVOS RECONHECIDOS NA DC (XXXIV) ", kFiltroSql),
        L(4, 0, 0, 73, "VARIAÇÃO CAMBIAL  (XXXV) ", kFiltroSql),
        L(5, 0, 0, 74, "PAGAMENTO DE PRECATÓRIOS INTEGRANTES DA DC (XXXVI) ", kFiltroSoma),
        L(6, 0, 0, 75, "OUTROS AJUSTES (XXXVII)  ", kFiltroSoma),
        L(7, 0, 0, 76,
          "RESULTADO NOMINAL AJUSTADO - Abaixo da Linha (XXXVIII) = (XXXII - XXXIII - IX + XXXIV + XXXV - "
          "XXXVI - "
          "XXXVII) ",
          kFiltroSoma, "2"),
        L(8, 0, 0, 77, "RESULTADO PRIMÁRIO - Abaixo da Linha (XXXIX) = XXXVIII - (XXV - XXVI) ", kFiltroSoma,
          "3"),
        L(1, 0, 0, 78, "SALDO DE EXERCÍCIOS ANTERIORES ", kFiltroSoma),
        L(1, 1, 0, 79, "  Recursos Arrecadados em Exercícios Anteriores - RPPS ", kFiltroSql),
        L(1, 2, 0, 80, "  Superávit Financeiro Utilizado para Abertura e Reabertura de Créditos Adicionais ",
          kFiltroSql),
        L(2, 0, 0, 81, "RESERVA ORÇAMENTÁRIA DO RPPS ", kFiltroSql),
    };
    return lines;
}

LineChange replace(const LineDef& line) {
    return {line};
}

// Places a new line behind the one with the code `after`, wherever that stands. The number of the
// new code says nothing about its position: 83 goes between 66 and 67.
LineChange insertAfter(int after, const LineDef& line) {
    return {line, after};
}

// Lines and section starts change together because a year that moves a section's first line to
// another code must also move its start. 2020 does both; the later years leave the starts of 2020
// in force.
struct MudancaLinhas {
    LayoutChanges changes;
    InicioSecoes secoes; // empty: as the year before
};

// What each year changes against the year before, not against 2019, so an edit to one year carries
// into those after it. A code can change its meaning: 77 is the primary result below the line in
// 2019 and the adjusted nominal result from 2020. In 2023 some insertions name a line that an
// earlier entry adds, such as 85 after 84 and 94 after 93, so the entries should keep their order.
const std::map<int, MudancaLinhas>& mudancasLinhas() {
    static const std::
        map<int, MudancaLinhas>
            changes =
                {
                    {2020,
                     {{.lines =
                           {
                               replace(L(1, 1, 40, 6, "    IRRF ", kFiltroSql)),
                               replace(L(1, 1, 50, 7,
                                         "    Outros Impostos, Taxas e Contribuições de Melhoria ", kFiltroSql)),
                               replace(L(6, 0, 0, 75, "AJUSTES RELATIVOS AO RPPS (XXXVII) ", kFiltroSoma)),
                               replace(L(7, 0, 0, 76, "OUTROS AJUSTES (XXXVIII)  ", kFiltroSoma)),
                               replace(
                                   L(8, 0, 0, 77,
                                     "RESULTADO NOMINAL AJUSTADO - Abaixo da Linha (XXXIX) = (XXXII - XXXIII "
                                     "- IX + XXXIV + "
                                     "XXXV - XXXVI + XXXVII + XXXVIII) ",
                                     kFiltroSoma, "2")),
                               replace(L(9, 0, 0, 78,
                                         "RESULTADO PRIMÁRIO - Abaixo da Linha (XL) = XXXIX - (XXV - XXVI) ",
                                         kFiltroSoma, "3")),
                               replace(L(1, 0, 0, 79, "SALDO DE EXERCÍCIOS ANTERIORES ", kFiltroSoma)),
                               replace(L(1, 1, 0, 80,
                                         "  Recursos Arrecadados em Exercícios Anteriores - RPPS ", kFiltroSql)),
                               replace(L(1, 2, 0, 81,
                                         "  Superávit Financeiro Utilizado para Abertura e Reabertura de "
                                         "Créditos Adicionais ",
                                         kFiltroSql)),
                               insertAfter(81, L(2, 0, 0, 82, "RESERVA ORÇAMENTÁRIA DO RPPS ", kFiltroSql)),
                           }},
                      kSecoes2020}},
                    {2021,
                     {{.lines =
                           {
                               replace(
                                   L(7, 0, 0, 56,
                                     "RESULTADO PRIMÁRIO - Acima da Linha (XXIV) = [XIIa - (XXIIIa + XXIIIb "
                                     "+ XXIIIc)]",
                                     kFiltroSoma, "3")),
                               replace(L(1, 0, 0, 58, "JUROS, ENCARGOS  E VARIAÇÕES MONETÁRIAS ATIVOS (XXV) ",
                                         kFiltroSql)),
                               replace(L(2, 0, 0, 59,
                                         "JUROS, ENCARGOS E VARIAÇÕES MONETÁRIAS PASSIVOS (XXVI) ", kFiltroSql)),
                           }},
                      {}}},
                    {2022,
                     {{.lines =
                           {insertAfter(66, L(2, 1, 20, 83, "    (-) Depósitos Restituíveis e Valores Vinculados ",
                                              kFiltroSql))}},
                      {}}},
                    {2023,
                     {{.lines =
                           {
                               replace(L(1, 0, 0, 1, "RECEITAS CORRENTES (EXCETO FONTES RPPS) (I) ", kFiltroSoma)),
                               replace(L(2, 0, 0, 24,
                                         "RECEITAS PRIMÁRIAS CORRENTES (EXCETO FONTES RPPS) (IV) = [I - (II "
                                         "+ "
                                         "III)] ",
                                         kFiltroSoma)),
                               insertAfter(24, L(2, 1, 0, 84,
                                                 "RECEITAS PRIMÁRIAS CORRENTES (COM FONTES RPPS) (V) ", kFiltroSql)),
                               insertAfter(84, L(2, 2, 0, 85,
                                                 "RECEITAS NÃO PRIMÁRIAS CORRENTES (COM FONTES RPPS) (VI) ",
                                                 kFiltroSql)),
                               replace(L(3, 0, 0, 25, "RECEITAS DE CAPITAL (EXCETO FONTES RPPS) (VII) ", kFiltroSoma)),
                               replace(L(3, 1, 0, 26, "  Operações de Crédito (VIII) ", kFiltroSql)),
                               replace(L(3, 2, 0, 27, "  Amortização de Empréstimos (IX) ", kFiltroSql)),
                               replace(L(3, 3, 10, 29,
                                         "    Receitas de Alienação de Investimentos Temporários (X) ", kFiltroSql)),
                               replace(L(3, 3, 20, 30,
                                         "    Receitas de Alienação de Investimentos Permanentes (XI) ", kFiltroSql)),
                               replace(
                                   L(3, 5, 10, 36, "    Outras Receitas de Capital Não Primárias (XII) ", kFiltroSql)),
                               replace(L(4, 0, 0, 38,
                                         "RECEITAS PRIMÁRIAS DE CAPITAL (EXCETO FONTES RPPS) (XIII) = [VII - "
                                         "(VIII + IX + X + XI + "
                                         "XII)] ",
                                         kFiltroSoma)),
                               insertAfter(38, L(4, 1, 0, 86,
                                                 "RECEITAS PRIMÁRIAS DE CAPITAL (COM FONTES RPPS) (XIV) ",
                                                 kFiltroSql)),
                               insertAfter(86, L(4, 2, 0, 87,
                                                 "RECEITAS NÃO PRIMÁRIAS DE CAPITAL (COM FONTES RPPS) (XV)",
                                                 kFiltroSql)),
                               replace(L(5, 0, 0, 39, "RECEITA PRIMÁRIA TOTAL (XVI) = (IV + V + XIII + XIV) ",
                                         kFiltroSoma, "2")),
                               insertAfter(39, L(5, 1, 0, 88,
                                                 "RECEITA PRIMÁRIA TOTAL (EXCETO FONTES RPPS) (XVII) = (IV + "
                                                 "XIII) ",
                                                 kFiltroSoma, "2")),
                               replace(L(1, 0, 0, 40, "DESPESAS CORRENTES (EXCETO FONTES RPPS) (XVIII)", kFiltroSoma)),
                               replace(L(1, 2, 0, 42, "  Juros e Encargos da Dívida (XIX) ", kFiltroSql)),
                               replace(L(1, 3, 0, 43, "  Outras Despesas Correntes ", kFiltroSoma)),
                               insertAfter(43,
                                           L(1, 4, 0, 89, "    Transferências Constitucionais e Legais ", kFiltroSql)),
                               insertAfter(89, L(1, 5, 0, 90, "    Demais Despesas Correntes ", kFiltroSql)),
                               replace(L(2, 0, 0, 44,
                                         "DESPESAS PRIMÁRIAS CORRENTES (EXCETO FONTES RPPS) (XX) = (XVIII - "
                                         "XIX) ",
                                         kFiltroSoma)),
                               insertAfter(44, L(2, 1, 0, 91,
                                                 "DESPESAS PRIMÁRIAS CORRENTES (COM FONTES RPPS) (XXI) ", kFiltroSql)),
                               insertAfter(91, L(2, 1, 0, 92,
                                                 "DESPESAS NÃO PRIMÁRIAS CORRENTES (COM FONTES RPPS) (XXII) ",
                                                 kFiltroSql)),
                               replace(
                                   L(3, 0, 0, 45, "DESPESAS DE CAPITAL (EXCETO FONTES RPPS) (XXIII) ", kFiltroSoma)),
                               replace(L(3, 2, 10, 48,
                                         "    Concessão de Empréstimos e Financiamentos (XXIV) ", kFiltroSql)),
                               replace(L(3, 2, 20, 49,
                                         "    Aquisição de Título de Capital já Integralizado(XXV)", kFiltroSql)),
                               replace(L(3, 2, 30, 50, "    Aquisição de Título de Crédito(XXVI) ", kFiltroSql)),
                               replace(L(3, 3, 0, 52, "  Amortização da Dívida (XXVII)", kFiltroSql)),
                               replace(
                                   L(4, 0, 0, 53,
                                     "DESPESAS PRIMÁRIAS DE CAPITAL (EXCETO FONTES RPPS) (XXVIII) = [XXIII - "
                                     "(XXIV + XXV + "
                                     "XXVI + XXVII)] ",
                                     kFiltroSoma)),
                               replace(L(5, 0, 0, 54, "RESERVA DE CONTINGÊNCIA (XXIX)", kFiltroSql)),
                               insertAfter(54, L(6, 0, 0, 93,
                                                 "DESPESAS PRIMÁRIAS DE CAPITAL (COM FONTES RPPS) (XXX) ",
                                                 kFiltroSql)),
                               insertAfter(
                                   93,
                                   L(7,
                                     0, 0, 94, "DESPESAS NÃO PRIMÁRIAS DE CAPITAL (COM FONTES RPPS) (XXXI) ",
                                     kFiltroSql)),
                               replace(L(8, 0, 0, 55,
                                         "DESPESA PRIMÁRIA TOTAL (XXXII) = (XX + XXI + XXVIII + XXIX + XXX) ",
                                         kFiltroSoma, "2")),
                               insertAfter(55, L(9, 0, 0, 95,
                                                 "DESPESA PRIMÁRIA TOTAL (EXCETO FONTES RPPS) (XXXIII) = (XX "
                                                 "+ "
                                                 "XXVIII + XXIX) ",
                                                 kFiltroSoma, "2")),
                               replace(L(10, 0, 0, 56,
                                         "RESULTADO PRIMÁRIO (COM RPPS) - Acima da Linha (XXXIV) = [XVIa - "
                                         "(XXXIIa + XXXIIb + "
                                         "XXXIIc)] ",
                                         kFiltroSoma, "3")),
                               insertAfter(56, L(11, 0, 0, 96,
                                                 "RESULTADO PRIMÁRIO (SEM RPPS) - Acima da Linha (XXXV) = "
                                                 "[XVIIa "
                                                 "- (XXXIIIa + "
                                                 "XXXIIIb + XXXIIIc)] ",
                                                 kFiltroSoma, "3")),
                               replace(
                                   L(1, 0, 0, 58,
                                     "JUROS, ENCARGOS E VARIAÇÕES MONETÁRIAS ATIVOS (Exceto RPPS) (XXXVI)",
                                     kFiltroSql)),
                               replace(
                                   L(2, 0, 0, 59,
                                     "JUROS, ENCARGOS E VARIAÇÕES MONETÁRIAS PASSIVOS (Exceto RPPS) (XXXVII)",
                                     kFiltroSql)),
                               replace(L(3, 0, 0, 60,
                                         "RESULTADO NOMINAL (SEM RPPS) - Acima da Linha (XXXVIII) =  XXXV + "
                                         "(XXXVI - XXXVII) ",
                                         kFiltroSoma, "2")),
                               replace(L(1, 0, 0, 62, "DÍVIDA CONSOLIDADA (XXXIX) ", kFiltroSql)),
                               replace(L(2, 0, 0, 63, "DEDUÇÕES (XL) ", kFiltroSoma)),
                               replace(L(2, 1, 20, 66, "    (-)Restos a Pagar Processados (XLI) ", kFiltroSql)),
                               replace(
                                   L(3, 0, 0, 68, "DÍVIDA CONSOLIDADA LÍQUIDA (XLII) = (XXXIX - XL) ", kFiltroSoma)),
                               replace(L(4, 0, 0, 69,
                                         "RESULTADO NOMINAL (SEM RPPS) - Abaixo da Linha (XLIII) = (XLIIa - "
                                         "XLIIb) ",
                                         kFiltroSoma, "2")),
                               replace(L(1, 0, 0, 70, "VARIAÇÃO DO SALDO DE RPP (XLIV) = (XLIb - XLIa) ", kFiltroSoma)),
                               replace(L(2, 0, 0, 71,
                                         "RECEITA DE ALIENAÇÃO DE INVESTIMENTOS PERMANENTES (XLV) = (XI) ",
                                         kFiltroSoma)),
                               replace(L(3, 0, 0, 72, "VARIAÇÃO CAMBIAL (XLVI) ", kFiltroSql)),
                               insertAfter(
                                   72,
                                   L(4,
                                     0, 0, 97, "VARIAÇÃO DO SALDO DE PRECATÓRIOS INTEGRANTES DA DC (XLVII) ",
                                     kFiltroSoma)),
                               insertAfter(97, L(5, 0, 0, 98,
                                                 "VARIAÇÃO DO SALDO DAS DEMAIS OBRIGAÇÕES INTEGRANTES DA DC "
                                                 "(XLVIII) ",
                                                 kFiltroSoma)),
                               replace(L(7, 0, 0, 76, "OUTROS AJUSTES (XLXIX)  ", kFiltroSoma)),
                               replace(
                                   L(8, 0, 0, 77,
                                     "RESULTADO NOMINAL (SEM RPPS) AJUSTADO - Abaixo da Linha (L) = [XLIII + "
                                     "(XLIV - XLV - "
                                     "XLVI + XLVII + XLVIII) +/- (XLXIX)] ",
                                     kFiltroSoma, "2")),
                               replace(
                                   L(9, 0, 0, 78,
                                     "RESULTADO PRIMÁRIO (SEM RPPS) - Abaixo da Linha (LI) =  (L) - (XXXVI - "
                                     "XXXVII) ",
                                     kFiltroSoma, "3")),
                           },
                       .removedLines = {17, 73, 74, 75}},
                      {}}},
                    {2024, {}},
                    {2025, {}},
                };
    // The statement has 81 lines in 2019, 82 in 2020 and 2021 and 83 in 2022. In 2023 fifteen
    // lines come in (84 to 98) and four go out (17, 73, 74 and 75), which makes 94; the empty
    // entries keep that for 2024 and 2025. None of the removed codes starts a section. A new line
    // needs a code that is still free, the next being 99, because sections and sums are keyed by
    // code.
    return changes;
}

// Sum formulas: one set serves 2019 to 2022, another 2023 to 2025.
const QList<SumDef> kSomasReceita2019 = {
    {2, QStringLiteral("3+4+5+6+7+")},
    {9, QStringLiteral("10+11+")},
    {12, QStringLiteral("13+14+15+16+17+18+19+20+")},
    {21, QStringLiteral("22+23+")},
    {1, QStringLiteral("2+8+9+12+21+")},
    {24, QStringLiteral("1+10-22-")},
    {28, QStringLiteral("29+30+31+")},
    {32, QStringLiteral("33+34+")},
    {35, QStringLiteral("36+37+")},
    {25, QStringLiteral("26+27+28+32+35+")},
    {38, QStringLiteral("25+26-27-29-30-36-")},
    {39, QStringLiteral("24+38+")},
};
const QList<SumDef> kSomasDespesa2019 = {
    {40, QStringLiteral("41+42+43+")},       {44, QStringLiteral("40+42-")},
    {47, QStringLiteral("48+49+50+51+")},    {45, QStringLiteral("46+47+52+")},
    {53, QStringLiteral("45+48-49-50-52-")}, {55, QStringLiteral("44+53+54+")},
};
// Three totals in two steps, the second naming its own line: 24 = 1 - (10 + 22) and so on.
const QList<SumDef> kSomasReceita2023 = {
    {2, QStringLiteral("3+4+5+6+7+")},
    {9, QStringLiteral("10+11+")},
    {12, QStringLiteral("13+14+15+16+18+19+20+")},
    {21, QStringLiteral("22+23+")},
    {1, QStringLiteral("2+8+9+12+21+")},
    {24, QStringLiteral("10+22+")},
    {24, QStringLiteral("1+24-")},
    {28, QStringLiteral("29+30+31+")},
    {32, QStringLiteral("33+34+")},
    {35, QStringLiteral("36+37+")},
    {25, QStringLiteral("26+27+28+32+35+")},
    {38, QStringLiteral("26+27+29+30+36+")},
    {38, QStringLiteral("25+38-")},
    {39, QStringLiteral("24+84+38+86+")},
    {88, QStringLiteral("24+38+")},
};
const QList<SumDef> kSomasDespesa2023 = {
    {43, QStringLiteral("89+90+")},    {40, QStringLiteral("41+42+43+")},
    {44, QStringLiteral("40+42-")},    {47, QStringLiteral("48+49+50+51+")},
    {45, QStringLiteral("46+47+52+")}, {53, QStringLiteral("48+49+50+52+")},
    {53, QStringLiteral("45+53-")},    {55, QStringLiteral("44+91+53+54+93+")},
    {95, QStringLiteral("44+53+54+")},
};

QHash<int, QString> secoesDasLinhas(const QList<LineDef>& lines, const InicioSecoes& inicios) {
    QHash<int, QString> secoes;
    // Stays empty until a start is met; both lists start at code 1, the first line of the
    // statement, so no national line is left without a section.
    QString atual;
    for (const LineDef& line : lines) {
        // The order of the starts does not matter here, since each line is compared with the whole
        // list; the order of `lines` does.
        for (const auto& [codigo, secao] : inicios)
            if (codigo == line.codigo)
                atual = secao;
        secoes.insert(line.codigo, atual);
    }
    return secoes;
}

// Returns the finished national layout of one year. The year must lie within the window of
// kJanela, because the lookup at the end has no fallback; layoutDa calls exigeLayout before it
// comes here. The reference stays valid for the life of the program.
const Layout& layoutNacional(int ano) {
    // What is handed on from year to year: the lines and the section starts. The starts have to
    // travel along because a year without its own list takes over those of the year before.
    struct Dobra {
        QList<LineDef> lines;
        InicioSecoes secoes;
    };
    // Runs once, at the first call, and prepares every year of the window. The lambda captures
    // nothing, so the result cannot depend on which year happened to be asked for first.
    static const QHash<int, Layout> layouts = [] {
        const LayoutYears<Dobra> anos(kJanela.primeiroAno, Dobra{linhas2019(), kSecoes2019}, mudancasLinhas(),
                                      [](const Dobra& antes, const MudancaLinhas& change) {
                                          // Makes one year from the one before. An empty list of
                                          // starts means unchanged, so 2021 and the years after it
                                          // keep the starts of 2020, with INF_ADICIONAL at 79.
                                          return Dobra{applyLineChanges(antes.lines, change.changes),
                                                       change.secoes.isEmpty() ? antes.secoes
                                                                               : change.secoes};
                                      });
        QHash<int, Layout> all;
        // This `ano` is the loop's own and runs over the window; the parameter of the function
        // plays no part here.
        for (int ano = kJanela.primeiroAno; ano <= kJanela.ultimoAno; ++ano) {
            const Dobra& d = anos.at(ano);
            // The sections are worked out from the year's finished list and not carried over,
            // since lines inserted or removed in that year change what lies between two starts.
            all.insert(ano, {d.lines, secoesDasLinhas(d.lines, d.secoes)});
        }
        return all;
    }();
    // Dereferences the iterator without comparing it with the end, which holds only for a year
    // that the loop above has stored.
    return *layouts.constFind(ano);
}

// Uses the run's real year, not the one from anoDasLinhas, so an RO run of 2024 is held against
// RO's own window and not against 2020. No result is returned, so a run that does not fit can only
// be stopped by an exception.
void exigeLayout(const Anexo6Run& run) {
    kJanela.exige(run.ano, run.layout, run.uf);
}

// The one place that chooses between the SP and the national layout; linhas, secao and
// SetLinhasRelatorio all go through it and so share the same check and the same choice.
const Layout& layoutDa(const Anexo6Run& run) {
    exigeLayout(run);
    if (run.sp())
        return layoutSP(run.ano);
    // For RO the year may be lowered here, so the layout returned can be older than run.ano.
    return layoutNacional(TDmMontaAnexo6::anoDasLinhas(run));
}

} // namespace anexo6

using namespace anexo6;

// The numeric columns of a row. SetSomaLinhas names three of them, SALDO_ANT, VALOR and SALDO_BIM,
// for the SP debt sums, so a renamed column has to be changed there too.
QStringList anexo6ValueColumns() {
    return {QStringLiteral("DOT_ATUAL"),
            QStringLiteral("PERIODO"),
            QStringLiteral("DEMP_ACUMULADA"),
            QStringLiteral("DLIQ_ACUMULADA"),
            QStringLiteral("DPAG_ACUMULADA"),
            QStringLiteral("RP_PROCESSADO_PAGO"),
            QStringLiteral("RP_NAO_PROCESSADO_LIQUIDADO"),
            QStringLiteral("RP_NAO_PROCESSADO_PAGOS"),
            QStringLiteral("VALOR"),
            QStringLiteral("SALDO_ANT"),
            QStringLiteral("SALDO_BIM")};
}

// The descriptive columns, exactly the ten that SetLinhasRelatorio fills for each line. A field
// added in one place needs its counterpart in the other.
QStringList anexo6FieldColumns() {
    return {QStringLiteral("BIMESTRE"),  QStringLiteral("NIVEL_1"),        QStringLiteral("NIVEL_2"),
            QStringLiteral("NIVEL_3"),   QStringLiteral("CODIGO"),         QStringLiteral("DESCRICAO"),
            QStringLiteral("FILTRO"),    QStringLiteral("TIPO_RELATORIO"), QStringLiteral("TIPO_IMPRESSAO"),
            QStringLiteral("LAYOUT_STN")};
}

QList<LineDef> TDmMontaAnexo6::linhas(const Anexo6Run& run) {
    return layoutDa(run).lines;
}

// Gives an empty string for a code that the run's layout does not have, for example 17 in a
// national run of 2023, where that line is removed.
QString TDmMontaAnexo6::secao(const Anexo6Run& run, int codigoLinha) {
    return layoutDa(run).secoes.value(codigoLinha);
}

int TDmMontaAnexo6::anoDasLinhas(const Anexo6Run& run) {
    if (run.ro())
        return std::min(run.ano, 2020);
    return run.ano;
}

// Returns the formulas in the order in which they must be computed.
QList<SumDef> TDmMontaAnexo6::somas(const Anexo6Run& run, int tipoRelatorio) {
    // Needed here because this path does not pass through layoutDa, which makes the same check for
    // the lines.
    exigeLayout(run);
    if (run.sp())
        return somasSP(run.ano, tipoRelatorio);
    // RO sums its 2019 and 2020 lines as the national layouts of those years.
    const bool de2023 = anoDasLinhas(run) >= 2023;
    // The choice of set has to match the lines: the 2023 formulas name 84 and 86, which earlier
    // layouts lack, and leave out 17, which 2023 removes.
    if (tipoRelatorio == kFamiliaReceita)
        return de2023 ? kSomasReceita2023 : kSomasReceita2019;
    if (tipoRelatorio == kFamiliaDespesa)
        return de2023 ? kSomasDespesa2023 : kSomasDespesa2019;
    return {};
}

// Starts a table with the annex's columns and no lines; SetLinhasRelatorio adds those.
AnnexRows TDmMontaAnexo6::novasLinhas() {
    return AnnexRows(anexo6FieldColumns(), anexo6ValueColumns());
}

// Appends the run's lines in layout order with only their descriptive fields; no value column is
// set here. The rows passed in are not cleared first, so a second call on the same table would add
// the statement again. For RO, LAYOUT_STN keeps the run's own layout even when the lines are those
// of 2020.
void TDmMontaAnexo6::SetLinhasRelatorio(const Anexo6Run& run, AnnexRows& rows) {
    const Layout& layout = layoutDa(run);
    const QList<LineDef>& lines = layout.lines;
    const QHash<int, QString>& secoes = layout.secoes;
    for (const LineDef& line : lines)
        rows.append({
            {QStringLiteral("BIMESTRE"), run.bimestre},
            {QStringLiteral("NIVEL_1"), line.nivel1},
            {QStringLiteral("NIVEL_2"), line.nivel2},
            {QStringLiteral("NIVEL_3"), line.nivel3},
            {QStringLiteral("CODIGO"), line.codigo},
            {QStringLiteral("DESCRICAO"), line.descricao},
            {QStringLiteral("FILTRO"), line.filtro},
            {QStringLiteral("TIPO_RELATORIO"), secoes.value(line.codigo)},
            {QStringLiteral("TIPO_IMPRESSAO"), line.tipoImpressao},
            {QStringLiteral("LAYOUT_STN"), run.layout},
        });
}

// Computes one family of totals in the rows already present, in the order that somas gives. The
// values of the detail lines must be in place before the call, since a total is not updated when
// they change later.
void TDmMontaAnexo6::SetSomaLinhas(const Anexo6Run& run, AnnexRows& rows, int tipoRelatorio) {
    if (run.sp() && tipoRelatorio == kFamiliaSpSomaDivida) {
        // Debt sums over the three balances; the deductions never go below 0.
        const QStringList colunas = {QStringLiteral("SALDO_ANT"), QStringLiteral("VALOR"),
                                     QStringLiteral("SALDO_BIM")};
        // The code of the deductions line depends on the year's SP layout, so it is looked up and
        // not written as a number.
        const int deducoes = linhaSP(run.ano, LinhaSPNomeada::Deducoes);
        // The floor is applied inside the loop, right after the deductions are summed, so that
        // later formulas read the corrected value. If deductions of -30 are set to 0, a later sum
        // that takes them off a debt of 100 gives 100 and not 130.
        for (const SumDef& sum : somas(run, tipoRelatorio)) {
            // The result may be null, in which case there is nothing to correct. Each balance is
            // floored by itself: 50, -20 and 10 become 50, 0 and 10.
            AnnexRows::Row* row = rows.soma(sum.codigo, sum.formula, colunas);
            if (row && sum.codigo == deducoes)
                for (const QString& c : colunas)
                    rows.setValue(*row, c, std::max(0.0, rows.value(*row, c)));
        }
        // Without this return the loop below would compute the same debt formulas a second time,
        // without the limit to three columns and without the floor on the deductions.
        return;
    }
    for (const SumDef& sum : somas(run, tipoRelatorio))
        rows.soma(sum.codigo, sum.formula);
}

} // namespace zuvera::fiscal::rreo
