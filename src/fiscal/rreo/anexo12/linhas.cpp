/*
 * Holds the Anexo 12 row layouts and sum formulas as data, one set per builder name, and hands
 * them out filled in for a run. Base tables for 2019 and 2022 are built once; other years and
 * states are copies with rows replaced or removed, stored in maps keyed by builder name. Row codes
 * tie everything together: the section tables give the code where a section begins, and the
 * formulas add and subtract rows by code, so renumbering a row means changing all three. Callers
 * test a name with temLinhas or temSomas, then ask linhas for rows and somas for the formulas of
 * one group.
 */
#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo12/regras.h"

#include <map>

namespace zuvera::fiscal::rreo::regras12 {

namespace {

// ---------------------------------------------------------------------------
// Lines of 2022 and what 2023 changes.

LineDef L(int n1, int n2, int n3, int codigo, const char* descricao, const QString& filtro,
          const char* impressao = "1") {
    // The description is decoded as UTF-8 because the captions carry accents and dashes; impressao
    // holds plain digits in these tables, so Latin-1 is enough. impressao defaults to "1", and the
    // tables pass a higher digit mostly on total and closing rows.
    return {n1, n2, n3, codigo, QString::fromUtf8(descricao), filtro, QString::fromLatin1(impressao)};
}

using InicioSecoes = QList<std::pair<int, QString>>;

// Each pair is the code of a section's first row and the section's name. A section runs until the
// next start, so code 43 still belongs to DESPESAS_ACOES and 44 opens APURACAO. These are
// namespace-scope objects that conjuntosLinhas copies on its first call, so that call must not
// come from another file's static initializer, which could run before they are filled.
const InicioSecoes kSecoes2020 = {
    {1, "RECEITA_IMPOSTOS"},     {22, "DESPESAS_ACOES"},        {44, "APURACAO"},
    {54, "CONTROLE_PERCENTUAL"}, {58, "EXECUCAO_RESTOS"},       {63, "TOTAL_RESTOS"},
    {66, "CONTROLE_RESTOS"},     {70, "RECEITA_FINANCIAMENTO"}, {77, "DESPESAS_NAO_COMPUTADAS"},
    {99, "DESPESA_TOTAIS"}};

// Seven subfunction groups from `primeiro`, each a header with its current
// and capital lines, then the total.
QList<LineDef> gruposSubfuncao(int primeiro, const QStringList& titulos, const char* total) {
    // Takes 22 consecutive codes: three for each of the seven groups and one for the total.
    // `titulos` must hold at least seven entries, since it is indexed from 0 to 6 without a size
    // check.
    QList<LineDef> l;
    int codigo = primeiro;
    // The code advances by 3 with the group. From 22, group 1 takes 22 to 24 and group 7 takes 40
    // to 42, which leaves `codigo` at 43 for the total after the loop.
    for (int g = 1; g <= 7; ++g, codigo += 3) {
        // The header is a sum row; its formula, such as 22 = 23 + 24, lives in somas2022 and
        // relies on the two detail rows taking the next two codes.
        l.append({g, 0, 0, codigo, titulos.at(g - 1), kFiltroSoma, QStringLiteral("1")});
        l.append(
            {g, 1, 0, codigo + 1, QStringLiteral("  Despesas Correntes"), kFiltroSql, QStringLiteral("1")});
        l.append(
            {g, 2, 0, codigo + 2, QStringLiteral("  Despesas de Capital"), kFiltroSql, QStringLiteral("1")});
    }
    // The total is numbered 8 at the first level, after the seven groups, and prints with "2"
    // instead of the "1" of the rows above it.
    l.append({8, 0, 0, codigo, QString::fromUtf8(total), kFiltroSoma, QStringLiteral("2")});
    return l;
}

// Rows carry the codes 1 to 108 without gaps, and their order here is the order linhas returns
// them in. The first-level number restarts at 1 when a new block begins, as at 44, 54, 58 and 70,
// so only the code identifies a row. The list is built on the first call and then shared, so
// variants must work on copies.
const QList<LineDef>& linhas2022() {
    static const QList<LineDef> lines = [] {
        QList<LineDef> l = {
            L(1, 0, 0, 1, "RECEITA DE IMPOSTOS (I) ", kFiltroSoma),
            L(1, 1, 0, 2, "  Receita Resultante do Imposto Predial e Territorial Urbano - IPTU", kFiltroSoma),
            L(1, 1, 10, 3, "    IPTU", kFiltroSql),
            L(1, 1, 20, 4, "    Multas, Juros de Mora, Divida Ativa e Outros Encargos do IPTU", kFiltroSql),
            L(1, 2, 0, 5, "  Receita Resultante do Imposto sobre Transmissão Inter Vivos - ITBI",
              kFiltroSoma),
            L(1, 2, 10, 6, "    ITBI", kFiltroSql),
            L(1, 2, 20, 7, "    Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ITBI", kFiltroSql),
            L(1, 3, 0, 8, "  Receita Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS",
              kFiltroSoma),
            L(1, 3, 10, 9, "    ISS", kFiltroSql),
            L(1, 3, 20, 10, "    Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ISS", kFiltroSql),
            L(1, 4, 0, 11,
              "  Receita Resultante do Imposto sobre a Renda e Proventos de Qualquer Natureza Retido na "
              "Fonte "
              "– IRRF",
              kFiltroSql),
            L(2, 0, 0, 12, "RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)", kFiltroSoma),
            L(2, 1, 0, 13, "  Cota-Parte FPM", kFiltroSql),
            L(2, 2, 0, 14, "  Cota-Parte ITR", kFiltroSql),
            L(2, 3, 0, 15, "  Cota-Parte IPVA", kFiltroSql),
            L(2, 4, 0, 16, "  Cota-Parte ICMS", kFiltroSql),
            L(2, 5, 0, 17, "  Cota-Parte IPI-Exportação", kFiltroSql),
            L(2, 6, 0, 18,
              "  Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais",
              kFiltroSoma),
            L(2, 6, 10, 19, "    Desoneração ICMS - LC 87/1996", kFiltroSql),
            L(2, 6, 20, 20, "    Outras", kFiltroSql),
            L(3, 0, 0, 21,
              "TOTAL DAS RECEITAS RESULTANTES DE IMPOSTOS E TRANFERÊNCIAS CONSTITUCIONAIS E LEGAIS - (III) = "
              "(I) + (II)",
              kFiltroSoma, "2"),
        };
        // Starts at 22 because the revenue block ends at 21, and fills 22 to 43. Formulas 44 and
        // 99 to 106 refer to codes in this range, so the starting code cannot move alone.
        l += gruposSubfuncao(
            22,
            {QStringLiteral("ATENÇÃO BÁSICA (IV)"),
             QStringLiteral("ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (V)"),
             QStringLiteral("SUPORTE PROFILÁTICO E TERAPÊUTICO (VI)"),
             QStringLiteral("VIGILÂNCIA SANITÁRIA (VII)"), QStringLiteral("VIGILÂNCIA EPIDEMIOLÓGICA (VIII)"),
             QStringLiteral("ALIMENTAÇÃO E NUTRIÇÃO (IX)"), QStringLiteral("OUTRAS SUBFUNÇÕES (X)")},
            "TOTAL (XI) = (IV + V + VI + VII + VIII + IX + X)");
        // Continues at 44, right after the total 43 of the previous block. The {Y} and {Y-n} marks
        // in the captions stay in the table and are replaced by linhas, since one shared table
        // serves runs of different years. Rows 58 to 62 all have first-level number 1 and are told
        // apart by code alone.
        l += {
            L(1, 0, 0, 44, "Total das Despesas com ASPS (XII) = (XI)", kFiltroSoma),
            L(2, 0, 0, 45,
              "(-) Restos a Pagar Não Processados Inscritos Indevidamente no Exercício sem Disponibilidade "
              "Financeira (XIII)",
              kFiltroSoma),
            L(3, 0, 0, 46,
              "(-) Despesas Custeadas com Recursos Vinculados à Parcela do Percentual Mínimo que não foi "
              "Aplicada em ASPS em Exercícios Anteriores (XIV)",
              kFiltroSql),
            L(4, 0, 0, 47,
              "(-) Despesas Custeadas com Disponibilidade de Caixa Vinculada aos Restos a Pagar Cancelados "
              "(XV)",
              kFiltroSql),
            L(5, 0, 0, 48, "(=) VALOR APLICADO EM ASPS (XVI) = (XII - XIII - XIV - XV)", kFiltroSoma, "2"),
            L(6, 0, 0, 49, "Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x 15% (LC 141/2012)",
              kFiltroSoma, "3"),
            L(7, 0, 0, 50,
              "Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x % (Lei Orgânica Municipal)",
              kFiltroSoma, "4"),
            L(8, 0, 0, 51,
              "Diferença entre o Valor Aplicado e a Despesa Mínima a ser Aplicada (XVIII) = (XVI (d ou e) - "
              "XVII)",
              kFiltroSoma, "5"),
            L(9, 0, 0, 52, "Limite não Cumprido (XIX) = (XVIII) (Quando valor for inferior a zero)",
              kFiltroSoma, "6"),
            L(10, 0, 0, 53,
              "PERCENTUAL DA RECEITA DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS APLICADO EM ASPS "
              "(XVI / III)*100 (mínimo de 15% conforme LC n° 141/2012 ou % da Lei Orgânica Municipal)",
              kFiltroSoma, "7"),
            L(1, 0, 0, 54, "Diferença de limite não cumprido em {Y} (saldo inicial = XIXd)", kFiltroSoma),
            L(2, 0, 0, 55,
              "Diferença de limite não cumprido em {Y-1} (saldo inicial igual ao saldo final do "
              "demonstrativo "
              "do exercício anterior)",
              kFiltroSql),
            L(3, 0, 0, 56,
              "Diferença de limite não cumprido em Exercícios Anteriores (saldo inicial igual ao saldo final "
              "do "
              "demonstrativo do exercício anterior)",
              kFiltroSql),
            L(4, 0, 0, 57, "TOTAL DA DIFERENÇA DE LIMITE NÃO CUMPRIDO EM EXERCÍCIOS ANTERIORES (XX)",
              kFiltroSoma, "2"),
            L(1, 0, 0, 58, "Empenhos de {Y} ", kFiltroSoma),
            L(1, 0, 0, 59, "Empenhos de {Y-1} ", kFiltroSoma),
            L(1, 0, 0, 60, "Empenhos de {Y-2} ", kFiltroSoma),
            L(1, 0, 0, 61, "Empenhos de {Y-3} ", kFiltroSoma),
            L(1, 0, 0, 62, "Empenhos de {Y-4} e anteriores ", kFiltroSoma),
            L(1, 0, 0, 63,
              "TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS ATÉ O FINAL DO EXERCÍCIO ATUAL QUE AFETARAM "
              "O "
              "CUMPRIMENTO DO LIMITE (XXI) (soma dos saldos negativos da coluna \"v\")",
              kFiltroSql),
            L(2, 0, 0, 64,
              "TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS ATÉ O FINAL DO EXERCÍCIO ANTERIOR QUE "
              "AFETARAM O CUMPRIMENTO DO LIMITE (XXII) (valor informado no demonstrativo do exercício "
              "anterior)",
              kFiltroSoma),
            L(3, 0, 0, 65,
              "TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS NO EXERCÍCIO ATUAL QUE AFETARAM O "
              "CUMPRIMENTO "
              "DO LIMITE (XXIII) = (XXI - XXII) (Artigo 24 § 1º e 2º da LC 141/2012)",
              kFiltroSoma),
            L(1, 0, 0, 66,
              "Restos a pagar cancelados ou prescritos em {Y} a serem compensados (XXIV) (saldo inicial = "
              "XXIII)",
              kFiltroSoma),
            L(2, 0, 0, 67,
              "Restos a pagar cancelados ou prescritos em {Y-1} a serem compensados (XXV) (saldo inicial "
              "igual "
              "ao saldo final do demonstrativo do exercício anterior)",
              kFiltroSql),
            L(3, 0, 0, 68,
              "Restos a pagar cancelados ou prescritos em exercícios anteriores a serem compensados (XXVI) "
              "(saldo inicial igual ao saldo final do demonstrativo do exercício anterior)",
              kFiltroSql, "2"),
            L(4, 0, 0, 69, "TOTAL DE RESTOS A PAGAR CANCELADOS OU PRESCRITOS A COMPENSAR (XXVII)",
              kFiltroSoma, "3"),
            L(1, 0, 0, 70, "RECEITAS DE TRANSFERÊNCIAS PARA A SAÚDE (XXVIII) ", kFiltroSoma),
            L(1, 1, 0, 71, "  Proveniente da União", kFiltroSql),
            L(1, 2, 0, 72, "  Proveniente dos Estados", kFiltroSql),
            L(1, 3, 0, 73, "  Proveniente de outros Municípios", kFiltroSql),
            L(2, 0, 0, 74, "RECEITA DE OPERAÇÕES DE CRÉDITO INTERNAS E EXTERNAS VINCULADAS A SAÚDE (XXIX)",
              kFiltroSql),
            L(3, 0, 0, 75, "OUTRAS RECEITAS (XXX)", kFiltroSql),
            L(4, 0, 0, 76,
              "TOTAL DE RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE (XXXI) = (XXVIII + XXIX + XXX)",
              kFiltroSoma, "2"),
        };
        // The same seven groups again, at 77 to 98. The fixed distance of 55 codes from the first
        // block is what pairs the rows in group 9 of the formulas: 99 adds 22 and 77, 100 adds 25
        // and 80, and the totals 43 and 98 meet in 106.
        l += gruposSubfuncao(
            77,
            {QStringLiteral("ATENÇÃO BÁSICA (XXXII)"),
             QStringLiteral("ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (XXXIII)"),
             QStringLiteral("SUPORTE PROFILÁTICO E TERAPÊUTICO (XXXIV)"),
             QStringLiteral("VIGILÂNCIA SANITÁRIA (XXXV)"),
             QStringLiteral("VIGILÂNCIA EPIDEMIOLÓGICA (XXXVI)"),
             QStringLiteral("ALIMENTAÇÃO E NUTRIÇÃO (XXXVII)"),
             QStringLiteral("OUTRAS SUBFUNÇÕES (XXXVIII)")},
            "TOTAL DAS DESPESAS NÃO COMPUTADAS NO CÁLCULO DO MÍNIMO (XXXIX) = (XXXII + XXXIII + "
            "XXXIV + XXXV + XXXVI + XXXVII + XXXVIII) ");
        // The filter of a row does not tell whether it has a formula. Rows 99 to 105 carry
        // kFiltroSql and have formulas in group 9 of somas2022, while rows such as 49 to 53 carry
        // kFiltroSoma and have none there.
        l += {
            L(1, 0, 0, 99, "ATENÇÃO BÁSICA (XL) = (IV + XXXII)", kFiltroSql),
            L(2, 0, 0, 100, "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (XLI) = (V + XXXIII)", kFiltroSql),
            L(3, 0, 0, 101, "SUPORTE PROFILÁTICO E TERAPÊUTICO (XLII) = (VI + XXXIV)", kFiltroSql),
            L(4, 0, 0, 102, "VIGILÂNCIA SANITÁRIA (XLIII) = (VII + XXXV)", kFiltroSql),
            L(5, 0, 0, 103, "VIGILÂNCIA EPIDEMIOLÓGICA (XLIV) = (VIII + XXXVI)", kFiltroSql),
            L(6, 0, 0, 104, "ALIMENTAÇÃO E NUTRIÇÃO (XLV) = (XIX + XXXVII)", kFiltroSql),
            L(7, 0, 0, 105, "OUTRAS SUBFUNÇÕES (XLVI) = (X + XXXVIII)", kFiltroSql),
            L(8, 0, 0, 106, "TOTAL DAS DESPESAS COM SAÚDE (XLVII) = (XI + XXXIX)", kFiltroSoma, "2"),
            L(9, 0, 0, 107,
              "(-) Despesas executadas com recursos provenientes das transferências de recursos de outros "
              "entes)",
              kFiltroSql, "3"),
            L(10, 0, 0, 108, "TOTAL DAS DESPESAS EXECUTADAS COM RECURSOS PRÓPRIOS (XLVIII)", kFiltroSoma,
              "4"),
        };
        return l;
    }();
    return lines;
}

// Turns the sum rows 2, 5, 8 and 18 into queried rows and drops the detail rows they used to add
// up: 3 and 4, 6 and 7, 9 and 10, 19 and 20. Rows 107 and 108 go too, so the table ends at the
// total 106. The surviving rows keep their codes, which lets the section starts and the remaining
// formulas be reused. The formulas for 2, 5, 8, 18 and 108 are removed to match in conjuntosSomas.
const LayoutChanges& mudancas2023() {
    static const LayoutChanges c = {
        .lines = {{L(1, 1, 0, 2, "  Receita Resultante do Imposto Predial e Territorial Urbano - IPTU",
                     kFiltroSql)},
                  {L(1, 2, 0, 5, "  Receita Resultante do Imposto sobre Transmissão Inter Vivos - ITBI",
                     kFiltroSql)},
                  {L(1, 3, 0, 8, "  Receita Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS",
                     kFiltroSql)},
                  {L(2, 6, 0, 18,
                     "  Outras Transferências ou Compensações Financeiras Provenientes de Impostos e "
                     "Transferências Constitucionais",
                     kFiltroSql)}},
        .removedLines = {3, 4, 6, 7, 9, 10, 19, 20, 107, 108},
    };
    return c;
}

// Base for the 2019 sets and for GO from 2023, with codes 1 to 51 that have nothing to do with the
// 2022 numbering: the total of revenue is 19 here and 21 there. It therefore has to be paired with
// kSecoes2019 and somas2019. As in the other table, the first-level number restarts with a new
// block, and the code is what identifies a row.
const QList<LineDef>& linhas2019() {
    static const QList<LineDef> l = {
        L(1, 0, 0, 1, "RECEITA DE IMPOSTOS LÍQUIDA (I)", kFiltroSoma),
        L(1, 1, 0, 2, "  Imposto Predial e Territorial Urbano - IPTU", kFiltroSql),
        L(1, 2, 0, 3, "  Imposto sobre Transmissão de Bens Intervivos - ITBI", kFiltroSql),
        L(1, 3, 0, 4, "  Imposto sobre Serviços de Qualquer Natureza - ISS", kFiltroSql),
        L(1, 4, 0, 5, "  Imposto de Renda Retido na Fonte - IRRF", kFiltroSql),
        // A sum row without a formula: the ITR stays out of line I.
        L(1, 5, 0, 6, "  Imposto Territorial Rural - ITR", kFiltroSoma),
        L(1, 6, 0, 7, "  Multas, Juros de Mora e Outros Encargos dos Impostos", kFiltroSql),
        L(1, 7, 0, 8, "  Dívida Ativa dos Impostos", kFiltroSql),
        L(1, 8, 0, 9, "  Multas, Juros de Mora e Outros Encargos da Dívida Ativa", kFiltroSql),
        L(2, 0, 0, 10, "RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)", kFiltroSoma),
        L(2, 1, 0, 11, "  Cota-Parte FPM", kFiltroSql),
        L(2, 2, 0, 12, "  Cota-Parte ITR", kFiltroSql),
        L(2, 3, 0, 13, "  Cota-Parte IPVA", kFiltroSql),
        L(2, 4, 0, 14, "  Cota-Parte ICMS", kFiltroSql),
        L(2, 5, 0, 15, "  Cota-Parte IPI-Exportação", kFiltroSql),
        L(2, 6, 0, 16, "  Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais",
          kFiltroSoma),
        L(2, 6, 10, 17, "    Desoneração ICMS (LC 87/96)", kFiltroSql),
        L(2, 6, 20, 18, "    Outras", kFiltroSql),
        L(3, 0, 0, 19,
          "TOTAL DAS RECEITAS PARA APURAÇÃO DA APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (III) = I + "
          "II",
          kFiltroSoma, "2"),
        L(1, 0, 0, 20, "TRANSFERÊNCIA DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE-SUS", kFiltroSoma),
        L(1, 10, 0, 21, "  Provenientes da União", kFiltroSql),
        L(1, 20, 0, 22, "  Provenientes dos Estados", kFiltroSql),
        L(1, 30, 0, 23, "  Provenientes de Outros Municípios", kFiltroSql),
        L(1, 40, 0, 24, "  Outras Receitas do SUS", kFiltroSql),
        L(2, 0, 0, 25, "TRANSFERÊNCIAS VOLUNTÁRIAS", kFiltroSql),
        L(3, 0, 0, 26, "RECEITAS DE OPERAÇÕES DE CRÉDITO VINCULADAS À SAÚDE", kFiltroSql),
        L(4, 0, 0, 27, "OUTRAS RECEITAS PARA FINANCIAMENTO DA SAÚDE", kFiltroSql),
        L(5, 0, 0, 28, "TOTAL RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE", kFiltroSoma, "2"),
        L(1, 0, 0, 29, "DESPESAS CORRENTES", kFiltroSoma),
        L(1, 10, 0, 30, "  Pessoal e Encargos Sociais", kFiltroSql),
        L(1, 20, 0, 31, "  Juros e Encargos da Dívida", kFiltroSql),
        L(1, 30, 0, 32, "  Outras Despesas Correntes", kFiltroSql),
        L(2, 0, 0, 33, "DESPESAS DE CAPITAL", kFiltroSoma),
        L(2, 10, 0, 34, "  Investimentos", kFiltroSql),
        L(2, 20, 0, 35, "  Inversões Financeiras", kFiltroSql),
        L(2, 30, 0, 36, "  Amortização da Dívida", kFiltroSql),
        L(3, 0, 0, 37, "TOTAL DAS DESPESAS COM SAÚDE (IV)", kFiltroSoma, "2"),
        L(1, 0, 0, 38, "DESPESAS COM INATIVOS E PENSIONISTAS", kFiltroSql),
        L(2, 0, 0, 39, "DESPESA COM ASSISTÊNCIA À SAÚDE QUE NÃO ATENDE AO PRINCÍPIO DE ACESSO UNIVERSAL",
          kFiltroSql),
        L(3, 0, 0, 40, "DESPESAS CUSTEADAS COM OUTROS RECURSOS", kFiltroSoma),
        L(3, 10, 0, 41, "  Recursos de Transferência do Sistema Único de Saúde - SUS", kFiltroSql),
        L(3, 20, 0, 42, "  Recursos de Operações de Crédito", kFiltroSql),
        L(3, 30, 0, 43, "  Outros Recursos", kFiltroSql),
        L(4, 0, 0, 44, "OUTRAS AÇÕES E SERVIÇOS NÃO COMPUTADOS", kFiltroSql),
        L(5, 0, 0, 45,
          "RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS INDEVIDAMENTE NO EXERCÍCIO SEM DISPONIBILIDADE "
          "FINANCEIRA",
          kFiltroSoma),
        L(6, 0, 0, 46,
          "DESPESAS CUSTEADAS COM DISPONIBILIDADE DE CAIXA VINCULADA AOS RESTOS A PAGAR CANCELADOS",
          kFiltroSoma),
        L(7, 0, 0, 47,
          "DESPESAS CUSTEADAS COM RECURSOS VINCULADOS À PARCELA DO PERCENTUAL MÍNIMO QUE NÃO FOI APLICADA EM "
          "AÇÕES E "
          "SERVIÇOS DE SAÚDE EM EXERCÍCIOS ANTERIORES",
          kFiltroSql),
        L(8, 0, 0, 48, "TOTAL DAS DESPESAS COM NÃO COMPUTADAS (V)", kFiltroSoma, "2"),
        L(9, 0, 0, 49, "TOTAL DAS DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (VI) = (IV - V)",
          kFiltroSoma, "3"),
        // {VI} is the column of line VI the run applies: h committed, i liquidated.
        L(1, 0, 0, 50,
          "PERCENTUAL DE APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE SOBRE A RECEITA DE IMPOSTOS LÍQUIDA "
          "E "
          "TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (VII%) = (VI({VI}) / IIIb x 100)6 - LIMITE CONSTITUCIONAL",
          kFiltroSoma),
        L(1, 0, 0, 51,
          "VALOR REFERENTE À DIFERENÇA ENTRE O VALOR EXECUTADO E O LIMITE MÍNIMO CONSTITUCIONAL [VI({VI}) - "
          "(15 x "
          "IIIb)/100]",
          kFiltroSoma),
    };
    return l;
}

// Codes 50 and 51 are sections of a single row each. No section here is called EXECUCAO_RESTOS, so
// the rule in linhas that leaves those rows out does not touch the sets using this table.
const InicioSecoes kSecoes2019 = {{1, "RECEITA_APLICACAO"},     {20, "RECEITAS_ADICIONAIS"},
                                  {29, "DESPESA_SAUDE"},        {38, "DESPESA_NAO_COMPUTADAS"},
                                  {50, "PERCENTUAL_APLICACAO"}, {51, "VALOR_REFERENTE"}};

// The rows after the unpaid commitments by year: their codes follow the
// listing's (0 here), so each row names its section.
const QList<LinhaAnexo12>& linhasSeguintes2019() {
    // Builds twelve rows: a caption and a total for each of the two yearly blocks, then eight
    // subfunction rows. linhasSeguintes2023GO changes rows 0 and 2 by position, so inserting or
    // reordering rows here also affects that list.
    static const QList<LinhaAnexo12> l = [] {
        QList<LinhaAnexo12> r = {
            {L(1, 0, 0, 0, "Restos a Pagar Cancelados ou Prescritos em..", kFiltroSql), "RP_CANCELADOS",
             true},
            {L(2, 0, 0, 0, "TOTAL(VIII)", kFiltroSoma), "RP_CANCELADOS", true},
            {L(1, 0, 0, 0, "Diferença de limite não cumprido em..", kFiltroSql), "CONTROLE_DESPESA_RECURSOS",
             true},
            {L(2, 0, 0, 0, "TOTAL(IX)", kFiltroSoma), "CONTROLE_DESPESA_RECURSOS", true},
        };
        // Seven subfunctions and their total, in print order. The position gives the first-level
        // number, so the total must stay last to get number 8 and its own print value.
        const char* const subfuncoes[] = {"Atenção Básica",
                                          "Assistência Hospitalar e Ambulatorial",
                                          "Suporte Profilático e Terapêutico",
                                          "Vigilância Sanitária",
                                          "Vigilância Epidemiológica",
                                          "Alimentação e Nutrição",
                                          "Outras Subfunções",
                                          "TOTAL"};
        // n counts from 1 while the array counts from 0: n = 1 takes "Atenção Básica" and n = 8
        // takes "TOTAL", the one row printed with "2". The bound 8 must follow the length of the
        // array.
        for (int n = 1; n <= 8; ++n)
            r.append({L(n, 0, 0, 0, subfuncoes[n - 1], kFiltroSql, n == 8 ? "2" : "1"), "DESPESA_SUBFUNCAO",
                      true});
        return r;
    }();
    return l;
}

// GO's rows after the unpaid commitments by year from 2023: the 2019 rows
// with the two year captions ending in three points.
const QList<LinhaAnexo12>& linhasSeguintes2023GO() {
    static const QList<LinhaAnexo12> l = [] {
        // A copy, so the caption changes below leave the shared 2019 list as it was.
        QList<LinhaAnexo12> r = linhasSeguintes2019();
        r[0].linha.descricao = QStringLiteral("Restos a Pagar Cancelados ou Prescritos em ...");
        r[2].linha.descricao = QStringLiteral("Diferença de limite não cumprido em ...");
        return r;
    }();
    return l;
}

// When the unpaid-commitment rows kept in the table are appended again.
enum class GuardaRestos { SemApaga, ComApagaRp };

// What a builder name stands for: its rows, the section starts that fit their codes, and the rule
// for the unpaid-commitment rows. `linhas` and `secoes` must come from the same numbering, because
// linhas matches them by code.
struct ConjuntoLinhas {
    QList<LineDef> linhas;
    InicioSecoes secoes;
    GuardaRestos restos;
    // Stays empty for the sets built on linhas2022, so asking those for tipoLinhas 2 gives an
    // empty list.
    QList<LinhaAnexo12> seguintes = {}; // tipoLinhas 2
};

// Maps builder names to complete row sets, built once on the first call. Variants apply a few
// changes to a base table, so an edit to linhas2019 or linhas2022 reaches all sets derived from
// it. A row that starts a section must not be removed by a variant, or the rest of that section
// would be filed under the previous one; the rows removed here (17 for GO, and the 2023 list) are
// not section starts.
const std::map<QString, ConjuntoLinhas>& conjuntosLinhas() {
    static const std::map<QString, ConjuntoLinhas> c = {
        {"SetLinhasRelatorio2019",
         {linhas2019(), kSecoes2019, GuardaRestos::SemApaga, linhasSeguintes2019()}},
        {"SetLinhasRelatorio2019GO",
         {linhas2019(), kSecoes2019, GuardaRestos::SemApaga, linhasSeguintes2019()}},
        // RO queries line 46, the spending on the cash of cancelled unpaid commitments.
        {"SetLinhasRelatorio2019RO",
         {applyLineChanges(
              linhas2019(),
              {.lines = {{L(6, 0, 0, 46,
                            "DESPESAS CUSTEADAS COM DISPONIBILIDADE DE CAIXA VINCULADA AOS RESTOS A "
                            "PAGAR CANCELADOS",
                            kFiltroSql)}}}),
          kSecoes2019, GuardaRestos::SemApaga, linhasSeguintes2019()}},
        // GO from 2023: no row 17.
        {"SetLinhasRelatorio2023GO",
         {applyLineChanges(linhas2019(), {.removedLines = {17}}), kSecoes2019, GuardaRestos::SemApaga,
          linhasSeguintes2023GO()}},
        // 2020 differs from 2021 and 2022 in one text and in when the kept rows return.
        {"SetLinhasRelatorio2020",
         {applyLineChanges(
              linhas2022(),
              {.lines = {{L(1, 0, 0, 54, "Diferença de limite não cumprido em {Y} (saldo final = XIXd)",
                            kFiltroSoma)}}}),
          kSecoes2020, GuardaRestos::ComApagaRp}},
        {"SetLinhasRelatorio2021", {linhas2022(), kSecoes2020, GuardaRestos::SemApaga}},
        {"SetLinhasRelatorio2022", {linhas2022(), kSecoes2020, GuardaRestos::SemApaga}},
        {"SetLinhasRelatorio2023",
         {applyLineChanges(linhas2022(), mudancas2023()), kSecoes2020, GuardaRestos::ComApagaRp}},
    };
    return c;
}

// Replaces the year marks with numbers: for 2022, {Y} becomes 2022, {Y-1} becomes 2021 and {Y-4}
// becomes 2018. Takes the text by value, so the caption in the shared table keeps its marks for
// the next run.
QString comAnos(QString texto, int ano) {
    // Covers one to four years back, the range the captions use. A caption with {Y-5} would keep
    // the mark as written until this bound is raised.
    for (int k = 4; k >= 1; --k)
        texto.replace(QStringLiteral("{Y-%1}").arg(k), QString::number(ano - k));
    return texto.replace(QStringLiteral("{Y}"), QString::number(ano));
}

// ---------------------------------------------------------------------------
// Sum formulas of 2022, by group, and what 2023 changes.

using GrupoSomas = std::pair<Somador, QList<SumDef>>;

// Formulas by report group, with the Somador that applies to the whole group. The sign follows its
// code: "44+45-46-47-" is 44 minus 45, 46 and 47, as the caption of row 48 says. Within a group,
// parts come before the totals that use them, so 2, 5 and 8 precede 1, and 1 and 12 precede 21.
// Some groups build on others: 44 needs 43 from group 2, and group 9 needs groups 2 and 8. There
// is no group 5.
const std::map<int, GrupoSomas>& somas2022() {
    static const std::map<int, GrupoSomas> s = {
        {1,
         {Somador::Receita,
          {{2, "3+4+"},
           {5, "6+7+"},
           {8, "9+10+"},
           {1, "2+5+8+11+"},
           {18, "19+20+"},
           {12, "13+14+15+16+17+18+"},
           {21, "1+12+"}}}},
        {2,
         {Somador::Despesa,
          {{22, "23+24+"},
           {25, "26+27+"},
           {28, "29+30+"},
           {31, "32+33+"},
           {34, "35+36+"},
           {37, "38+39+"},
           {40, "41+42+"},
           {43, "22+25+28+31+34+37+40+"}}}},
        {3, {Somador::Despesa, {{44, "43+"}, {48, "44+45-46-47-"}}}},
        {4, {Somador::Controles, {{57, "54+55+56+"}}}},
        {6, {Somador::Controles, {{69, "66+67+68+"}}}},
        {7, {Somador::Receita, {{70, "71+72+73+"}, {76, "70+74+75+"}}}},
        {8,
         {Somador::Despesa,
          {{77, "78+79+"},
           {80, "81+82+"},
           {83, "84+85+"},
           {86, "87+88+"},
           {89, "90+91+"},
           {92, "93+94+"},
           {95, "96+97+"},
           {98, "77+80+83+86+89+92+95+"}}}},
        {9,
         {Somador::Despesa,
          {{99, "22+77+"},
           {100, "25+80+"},
           {101, "28+83+"},
           {102, "31+86+"},
           {103, "34+89+"},
           {104, "37+92+"},
           {105, "40+95+"},
           {106, "43+98+"},
           {108, "106+107-"}}}},
    };
    return s;
}

// Drops the formulas whose target row is in `alvos`, whichever group they are in. `base` is taken
// by value, so the shared table it is copied from does not change.
std::map<int, GrupoSomas> semSomas(std::map<int, GrupoSomas> base, const QList<int>& alvos) {
    for (auto& [grupo, somas] : base)
        somas.second = applySumChanges(somas.second, {.removedSums = alvos});
    return base;
}

// Formulas for the 2019 numbering, in the same notation and also with parts before totals. Group 4
// depends on group 3: row 49 is 37 minus 48, and 37 is the total spending computed there.
const std::map<int, GrupoSomas>& somas2019() {
    static const std::map<int, GrupoSomas> s = {
        {1,
         {Somador::Receita,
          {{1, "2+3+4+5+6+7+8+9+"}, {16, "17+18+"}, {10, "11+12+13+14+15+16+"}, {19, "1+10+"}}}},
        {2, {Somador::Receita, {{20, "21+22+23+24+"}, {28, "20+25+26+27+"}}}},
        {3, {Somador::Despesa, {{29, "30+31+32+"}, {33, "34+35+36+"}, {37, "29+33+"}}}},
        {4, {Somador::Despesa, {{40, "41+42+43+"}, {48, "38+39+40+44+45+46+47+"}, {49, "37+48-"}}}}};
    return s;
}

// Maps builder names to formula sets. These names are separate from those of conjuntosLinhas and
// do not match them one to one: the rows have a 2021 entry and the formulas do not, while the
// formulas have a 2020RO entry. For 2023 the removed targets are 2, 5, 8 and 18, which are now
// queried, and 108, whose row is gone; row 1 still adds 2, 5, 8 and 11.
const std::map<QString, std::map<int, GrupoSomas>>& conjuntosSomas() {
    static const std::map<QString, std::map<int, GrupoSomas>> c = {
        {"SetSomaLinhas2019", somas2019()}, {"SetSomaLinhas2019GO", somas2019()},
        {"SetSomaLinhas2020", somas2022()}, {"SetSomaLinhas2020RO", somas2022()},
        {"SetSomaLinhas2022", somas2022()}, {"SetSomaLinhas2023", semSomas(somas2022(), {2, 5, 8, 18, 108})},
    };
    return c;
}

} // namespace

// Check this before calling linhas, which throws on a name that is not in the map.
bool temLinhas(const QString& builder) {
    return conjuntosLinhas().count(builder) > 0;
}

// Check this before calling somas, for the same reason. A true answer covers the name only; a
// given group may still have no formulas.
bool temSomas(const QString& builder) {
    return conjuntosSomas().count(builder) > 0;
}

// Returns the rows of a set in print order. tipoLinhas 1 gives the main rows with section, years
// and column letter filled in; 2 gives the rows that follow the yearly listing, exactly as stored;
// other values give an empty list.
QList<LinhaAnexo12> linhas(const QString& builder, const Anexo12Run& run, int tipoLinhas) {
    // at() throws std::out_of_range for an unknown builder, even when tipoLinhas would lead to an
    // empty result.
    const ConjuntoLinhas& conjunto = conjuntosLinhas().at(builder);
    if (tipoLinhas == 2)
        return conjunto.seguintes;
    if (tipoLinhas != 1)
        return {};
    // Decides whether rows 58 to 62 are included. SemApaga sets include them when run.apaga is
    // false; ComApagaRp sets, those of 2020 and 2023, include them when run.apagaRp is true and do
    // not look at run.apaga.
    const bool comRestos = conjunto.restos == GuardaRestos::SemApaga ? !run.apaga : run.apagaRp;
    // Column letter for the {VI} mark: h in bimester 6 and i in the others. Row 50 of the 2019
    // table then reads "VI(h) / IIIb" or "VI(i) / IIIb".
    const QString aplicada = run.bimestre == u"6" ? QStringLiteral("h") : QStringLiteral("i");
    QList<LinhaAnexo12> result;
    QString secao;
    // Iterates over copies, because the caption is rewritten below and the set is shared between
    // calls.
    for (LineDef linha : conjunto.linhas) {
        // `secao` carries over from row to row and changes only at a start code: row 22 sets
        // DESPESAS_ACOES, and rows 23 to 43 keep it. This depends on the rows being in section
        // order.
        for (const auto& [codigo, nome] : conjunto.secoes)
            if (codigo == linha.codigo)
                secao = nome;
        // Tested after the section update so that row 58 is already seen as part of
        // EXECUCAO_RESTOS. Skipping ends at row 63, where TOTAL_RESTOS begins, so the totals are
        // returned even when the yearly rows are left out.
        if (secao == u"EXECUCAO_RESTOS" && !comRestos)
            continue;
        linha.descricao = comAnos(linha.descricao, run.ano).replace(QStringLiteral("{VI}"), aplicada);
        result.append({linha, secao});
    }
    return result;
}

// Returns the formulas of one report group, each paired with the group's Somador, in table order,
// which puts parts before totals. For "SetSomaLinhas2022", group 3 gives the formulas of 44 and
// 48. An unknown builder throws.
QList<SomaAnexo12> somas(const QString& builder, int tipoRelatorio) {
    const auto& grupos = conjuntosSomas().at(builder);
    const auto it = grupos.find(tipoRelatorio);
    // A group without formulas is a normal case, such as 5 in the 2022 table or anything above 4
    // in the 2019 one, so it gives an empty list and not an error.
    if (it == grupos.end())
        return {};
    QList<SomaAnexo12> result;
    for (const SumDef& s : it->second.second)
        result.append({it->second.first, s});
    return result;
}

} // namespace zuvera::fiscal::rreo::regras12
