/*
 * Turns the builder names of annex 12 into row lists, sum formulas and SQL statements, year by
 * year and for the RO and GO layouts. Conditions are composed as text with alias tokens, collected
 * into rules by line code, and rendered into one statement per line when filtro is asked. linhas,
 * somas and filtro look their builder up in separate maps or, for the control statements, by name,
 * so construida should say yes before they are called. The pieces depend on each other by line
 * code: a row that changes from sum to query needs its formula dropped and a rule added. Rule
 * lists are mostly built once, on first use.
 */
#include "fiscal/rreo/anexo12/regras_anexo12.h"

#include "fiscal/layout_years.h"

#include <functional>
#include <map>
#include <QHash>
#include <stdexcept>

namespace zuvera::fiscal::rreo::regras12 {

namespace {

const QString S = QStringLiteral("SQL");
const QString T = QStringLiteral("SOMA");

// ---------------------------------------------------------------------------
// Conditions. Patterns are constants of the program and match as prefixes;
// "_" is any one character. Expense conditions are written on tokens that
// each statement renders with its own aliases: {C} the budget line, {E}
// its element, {SF} its subfunction; revenue conditions on {R}, the revenue
// account.

QString padroes(const QString& coluna, const QStringList& lista, bool negado) {
    // One LIKE term per pattern: {R}.CODRE with 1112.50 and 1112.53 gives ({R}.CODRE LIKE
    // '1112.50%' OR {R}.CODRE LIKE '1112.53%'). An empty list would give "()", which is not valid
    // SQL, so callers pass at least one pattern.
    QStringList termos;
    for (const QString& p : lista) {
        // Patterns are pasted into the SQL text, so a quote would end the literal early. The
        // assertion is active in debug builds alone; the rule is that patterns come from the
        // program and not from input.
        Q_ASSERT(!p.contains(u'\''));
        // All three values go in through one arg call, which fills the markers in a single pass;
        // the percent sign after %3 is the LIKE wildcard and stays.
        termos.append(
            QStringLiteral("%1 %2LIKE '%3%'").arg(coluna, negado ? QStringLiteral("NOT ") : QString(), p));
    }
    // The joiner changes with the negation: a code must miss all the patterns to be excluded from
    // them. NOT LIKE 'a%' OR NOT LIKE 'b%' would be true for nearly every code.
    return u'(' + termos.join(negado ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
}

// A null column matches no pattern, so its row stays out.
QString algum(const QString& coluna, const QStringList& lista) {
    return padroes(coluna, lista, false);
}

// This is not the full complement of algum: on a null column both are unknown, and the row is
// admitted by neither.
QString nenhum(const QString& coluna, const QStringList& lista) {
    return padroes(coluna, lista, true);
}

// The outer parentheses let the result be nested in ou, or follow a NOT, without changing how it
// is read. An empty list is not handled and would give "()".
QString e(const QStringList& partes) {
    return u'(' + partes.join(QStringLiteral(" AND ")) + u')';
}

// The parentheses are essential here: statements append further AND terms, which would otherwise
// bind to the last alternative alone.
QString ou(const QStringList& partes) {
    return u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

// Revenue.
const QString kCodre = QStringLiteral("{R}.CODRE");
const QString kFonteR = QStringLiteral("{R}.FONTE_STN");

// A code admits everything below it: 1112.50 takes 1112.50.0.1 as well as 1112.50.0.2. Two lines
// of the same total therefore need codes that are not prefixes of each other, or a semCod.
QString cod(const QStringList& codigos) {
    return algum(kCodre, codigos);
}
QString semCod(const QStringList& codigos) {
    return nenhum(kCodre, codigos);
}
QString fonte(const QStringList& fontes) {
    return algum(kFonteR, fontes);
}
// Both tests fall on the same account, and each list is an OR of its own: any of the codes
// together with any of the sources.
QString codFonte(const QStringList& codigos, const QStringList& fontes) {
    return e({cod(codigos), fonte(fontes)});
}

// Expense.
const QString kCfpro = QStringLiteral("{C}.CFPRO");
const QString kFonteD = QStringLiteral("{C}.FONTE_STN");
// The element has a token to itself because its expression changes within one statement: the
// commitment, the budget line and the consortium detail each hold their own.
const QString kElemento = QStringLiteral("{E}");
// Admits what the six codes of kSubfuncoes leave over, so the two lists have to change together;
// otherwise a subfunction would be in two groups or in none.
const QString kSaude = QStringLiteral("({SF} NOT IN ('301', '302', '303', '304', '305', '306'))");

// CFPRO starts with the function, a dot and the subfunction, so "10" takes the whole function and
// "10.301" one subfunction of it.
QString cfpro(const QStringList& prefixos) {
    return algum(kCfpro, prefixos);
}
QString fonteD(const QStringList& fontes) {
    return algum(kFonteD, fontes);
}
QString elemento(const QString& grupo, const QStringList& exceto = {}) {
    // With exclusions, group "3" and exception "3.1.71" give ({E} LIKE '3%' AND ({E} NOT LIKE
    // '3.1.71%')). The exceptions only narrow the group, so one outside it has no effect.
    QString c = QStringLiteral("%1 LIKE '%2%'").arg(kElemento, grupo);
    return exceto.isEmpty() ? u'(' + c + u')' : e({c, nenhum(kElemento, exceto)});
}
QString modalidade(const char* lista) {
    // The caller supplies the values already quoted and separated by commas, such as '36','46';
    // nothing is quoted or checked here.
    return QStringLiteral("{C}.MODALIDADE IN (%1)").arg(QString::fromLatin1(lista));
}

// The three texts that take the place of {C}, {E} and {SF}. An expression is allowed for the
// element and subfunction, while `card` must be a table alias, because rules write a dot and a
// column behind {C}.
struct Aliases {
    QString card;
    QString elemento;
    QString subfuncao;
};

// Takes its own copy, so one rule can be rendered several times with different aliases. The order
// of the replacements does not matter, as none of the alias texts contains a token. The revenue
// token {R} is left to consultaReceita.
QString renderiza(QString c, const Aliases& a) {
    c.replace(QStringLiteral("{E}"), a.elemento);
    c.replace(QStringLiteral("{SF}"), a.subfuncao);
    c.replace(QStringLiteral("{C}"), a.card);
    return c;
}

// The line condition as written on the commitment Y of budget line D;
// 2022's national rules read the commitment's treasury element alone.
Aliases principal(bool soTesouro) {
    // With soTesouro, a commitment whose CATEC_STN is null matches no element pattern and is left
    // out; otherwise its own CATEC stands in. The builders up to 2022 and both RO sets pass true,
    // layout 1506 and the years from 2023 pass false.
    return {QStringLiteral("D"),
            soTesouro ? QStringLiteral("Y.CATEC_STN") : QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)"),
            QStringLiteral("D.SUBFUNCAO")};
}
// On the budget line alone: its appropriation changes, and the lines B of the statement.
const Aliases kCD = {QStringLiteral("D"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"),
                     QStringLiteral("D.SUBFUNCAO")};
// B is the outer budget line of the statement, to which the subqueries are tied by FICHA, so it
// needs a rendering apart from the D used inside them.
const Aliases kCB = {QStringLiteral("B"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"),
                     QStringLiteral("B.SUBFUNCAO")};
// On a consortium's budget line Y and its detail CPD.
const Aliases kCC = {QStringLiteral("Y"), QStringLiteral("COALESCE(CPD.CATEC_STN, CPD.CATEC)"),
                     QStringLiteral("SUBSTRING(Y.CFPRO FROM 4 FOR 3)")};

// ---------------------------------------------------------------------------
// Lists shared by the years.

const QStringList kPessoal = {"3.1.90.01",    "3.1.90.03",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12",
                              "3.1.90.91.13", "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19",
                              "3.1.90.91.23", "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29", "3.1.90.91.30",
                              "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37", "3.1.90.92.01", "3.1.90.92.03",
                              "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13"};

// The 103 subfunctions of function 10 that are not health's own, as ranges.
QStringList subfuncoesNaoSaude(const QString& prefixo) {
    // Both ends belong to a range: {31, 32} gives two codes and {121, 131} gives eleven. 301 to
    // 306 are absent, since they have groups of their own.
    static const QList<std::pair<int, int>> faixas = {
        {31, 32},   {61, 62},   {91, 92},   {121, 131}, {151, 153}, {181, 183}, {211, 212},
        {241, 244}, {271, 274}, {331, 334}, {361, 368}, {391, 392}, {421, 423}, {451, 453},
        {481, 482}, {511, 512}, {541, 545}, {571, 573}, {605, 609}, {631, 632}, {661, 665},
        {691, 695}, {721, 722}, {751, 754}, {781, 785}, {811, 813}, {841, 847}};
    QStringList lista;
    // Codes are padded to three digits, so with the prefix "10." number 31 becomes 10.031 and
    // would match no CFPRO as 10.31. With an empty prefix the bare code 031 results, which
    // consultaRazao107 compares with a column of its own.
    for (const auto& [de, ate] : faixas)
        for (int s = de; s <= ate; ++s)
            lista.append(prefixo + QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0')));
    return lista;
}

// Surrounds the staff elements with a caller's own exclusions. The order shows in the SQL text but
// not in the result, as exclusions are joined with AND.
QStringList comPessoal(const QStringList& antes, const QStringList& depois) {
    return antes + kPessoal + depois;
}

// ---------------------------------------------------------------------------
// Lines of 2022 and what 2023 changes.

LineDef L(int n1, int n2, int n3, int codigo, const char* descricao, const QString& filtro,
          const char* impressao = "1") {
    // The captions contain accented letters in a UTF-8 source, so they are decoded as UTF-8; the
    // print value is plain digits, for which Latin-1 is enough.
    return {n1, n2, n3, codigo, QString::fromUtf8(descricao), filtro, QString::fromLatin1(impressao)};
}

using InicioSecoes = QList<std::pair<int, QString>>;

const InicioSecoes kSecoes2020 = {
    {1, "RECEITA_IMPOSTOS"},     {22, "DESPESAS_ACOES"},        {44, "APURACAO"},
    {54, "CONTROLE_PERCENTUAL"}, {58, "EXECUCAO_RESTOS"},       {63, "TOTAL_RESTOS"},
    {66, "CONTROLE_RESTOS"},     {70, "RECEITA_FINANCIAMENTO"}, {77, "DESPESAS_NAO_COMPUTADAS"},
    {99, "DESPESA_TOTAIS"}};

// Seven subfunction groups from `primeiro`, each a header with its current
// and capital lines, then the total.
QList<LineDef> gruposSubfuncao(int primeiro, const QStringList& titulos, const char* total) {
    QList<LineDef> l;
    // The code runs on through all groups, three to a group. Starting at 22, the headers are 22,
    // 25 and so on to 40, with the current line one above and the capital line two above each
    // header.
    int codigo = primeiro;
    for (int g = 1; g <= 7; ++g, codigo += 3) {
        // The header is a sum of the two rows below it, which are the queried ones; gruposDespesa
        // gives their conditions under the same numbers.
        l.append({g, 0, 0, codigo, titulos.at(g - 1), T, QStringLiteral("1")});
        l.append({g, 1, 0, codigo + 1, QStringLiteral("  Despesas Correntes"), S, QStringLiteral("1")});
        l.append({g, 2, 0, codigo + 2, QStringLiteral("  Despesas de Capital"), S, QStringLiteral("1")});
    }
    // After seven rounds the code is 21 above the start: 43 for the groups from 22, and 98 for
    // those from 77. `titulos` must hold seven entries, as the loop reads them by index.
    l.append({8, 0, 0, codigo, QString::fromUtf8(total), T, QStringLiteral("2")});
    return l;
}

// Rows 1 to 108 as used from 2020 to 2022, and the base from which the 2020 and 2023 sets are
// derived. They stand in code order, which linhas relies on to assign sections. Captions still
// contain {Y} and {Y-1} style marks, filled in when the rows are asked for. Removing or retyping a
// row here also calls for a look at somas2022 and at the rule lists, which refer to the same
// codes.
const QList<LineDef>& linhas2022() {
    static const QList<LineDef> lines = [] {
        QList<LineDef> l = {
            L(1, 0, 0, 1, "RECEITA DE IMPOSTOS (I) ", T),
            L(1, 1, 0, 2, "  Receita Resultante do Imposto Predial e Territorial Urbano - IPTU", T),
            L(1, 1, 10, 3, "    IPTU", S),
            L(1, 1, 20, 4, "    Multas, Juros de Mora, Divida Ativa e Outros Encargos do IPTU", S),
            L(1, 2, 0, 5, "  Receita Resultante do Imposto sobre Transmissão Inter Vivos - ITBI", T),
            L(1, 2, 10, 6, "    ITBI", S),
            L(1, 2, 20, 7, "    Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ITBI", S),
            L(1, 3, 0, 8, "  Receita Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS", T),
            L(1, 3, 10, 9, "    ISS", S),
            L(1, 3, 20, 10, "    Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ISS", S),
            L(1, 4, 0, 11,
              "  Receita Resultante do Imposto sobre a Renda e Proventos de Qualquer Natureza Retido na "
              "Fonte "
              "– IRRF",
              S),
            L(2, 0, 0, 12, "RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)", T),
            L(2, 1, 0, 13, "  Cota-Parte FPM", S),
            L(2, 2, 0, 14, "  Cota-Parte ITR", S),
            L(2, 3, 0, 15, "  Cota-Parte IPVA", S),
            L(2, 4, 0, 16, "  Cota-Parte ICMS", S),
            L(2, 5, 0, 17, "  Cota-Parte IPI-Exportação", S),
            L(2, 6, 0, 18,
              "  Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais", T),
            L(2, 6, 10, 19, "    Desoneração ICMS - LC 87/1996", S),
            L(2, 6, 20, 20, "    Outras", S),
            L(3, 0, 0, 21,
              "TOTAL DAS RECEITAS RESULTANTES DE IMPOSTOS E TRANFERÊNCIAS CONSTITUCIONAIS E LEGAIS - (III) = "
              "(I) + (II)",
              T, "2"),
        };
        // Takes codes 22 to 43, the computed spending, whose total in row 43 is carried to row 44.
        l += gruposSubfuncao(
            22,
            {QStringLiteral("ATENÇÃO BÁSICA (IV)"),
             QStringLiteral("ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (V)"),
             QStringLiteral("SUPORTE PROFILÁTICO E TERAPÊUTICO (VI)"),
             QStringLiteral("VIGILÂNCIA SANITÁRIA (VII)"), QStringLiteral("VIGILÂNCIA EPIDEMIOLÓGICA (VIII)"),
             QStringLiteral("ALIMENTAÇÃO E NUTRIÇÃO (IX)"), QStringLiteral("OUTRAS SUBFUNÇÕES (X)")},
            "TOTAL (XI) = (IV + V + VI + VII + VIII + IX + X)");
        // The first number starts again at 1 with rows 44, 54, 58, 63, 66 and 70, where new
        // sections begin, so a row is identified by its code and not by its first three numbers.
        l += {
            L(1, 0, 0, 44, "Total das Despesas com ASPS (XII) = (XI)", T),
            L(2, 0, 0, 45,
              "(-) Restos a Pagar Não Processados Inscritos Indevidamente no Exercício sem Disponibilidade "
              "Financeira (XIII)",
              T),
            L(3, 0, 0, 46,
              "(-) Despesas Custeadas com Recursos Vinculados à Parcela do Percentual Mínimo que não foi "
              "Aplicada em ASPS em Exercícios Anteriores (XIV)",
              S),
            L(4, 0, 0, 47,
              "(-) Despesas Custeadas com Disponibilidade de Caixa Vinculada aos Restos a Pagar Cancelados "
              "(XV)",
              S),
            L(5, 0, 0, 48, "(=) VALOR APLICADO EM ASPS (XVI) = (XII - XIII - XIV - XV)", T, "2"),
            L(6, 0, 0, 49, "Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x 15% (LC 141/2012)", T,
              "3"),
            L(7, 0, 0, 50,
              "Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x % (Lei Orgânica Municipal)", T, "4"),
            L(8, 0, 0, 51,
              "Diferença entre o Valor Aplicado e a Despesa Mínima a ser Aplicada (XVIII) = (XVI (d ou e) - "
              "XVII)",
              T, "5"),
            L(9, 0, 0, 52, "Limite não Cumprido (XIX) = (XVIII) (Quando valor for inferior a zero)", T, "6"),
            L(10, 0, 0, 53,
              "PERCENTUAL DA RECEITA DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS APLICADO EM ASPS "
              "(XVI / III)*100 (mínimo de 15% conforme LC n° 141/2012 ou % da Lei Orgânica Municipal)",
              T, "7"),
            L(1, 0, 0, 54, "Diferença de limite não cumprido em {Y} (saldo inicial = XIXd)", T),
            L(2, 0, 0, 55,
              "Diferença de limite não cumprido em {Y-1} (saldo inicial igual ao saldo final do "
              "demonstrativo "
              "do exercício anterior)",
              S),
            L(3, 0, 0, 56,
              "Diferença de limite não cumprido em Exercícios Anteriores (saldo inicial igual ao saldo final "
              "do "
              "demonstrativo do exercício anterior)",
              S),
            L(4, 0, 0, 57, "TOTAL DA DIFERENÇA DE LIMITE NÃO CUMPRIDO EM EXERCÍCIOS ANTERIORES (XX)", T, "2"),
            L(1, 0, 0, 58, "Empenhos de {Y} ", T),
            L(1, 0, 0, 59, "Empenhos de {Y-1} ", T),
            L(1, 0, 0, 60, "Empenhos de {Y-2} ", T),
            L(1, 0, 0, 61, "Empenhos de {Y-3} ", T),
            L(1, 0, 0, 62, "Empenhos de {Y-4} e anteriores ", T),
            L(1, 0, 0, 63,
              "TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS ATÉ O FINAL DO EXERCÍCIO ATUAL QUE AFETARAM "
              "O "
              "CUMPRIMENTO DO LIMITE (XXI) (soma dos saldos negativos da coluna \"v\")",
              S),
            L(2, 0, 0, 64,
              "TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS ATÉ O FINAL DO EXERCÍCIO ANTERIOR QUE "
              "AFETARAM O CUMPRIMENTO DO LIMITE (XXII) (valor informado no demonstrativo do exercício "
              "anterior)",
              T),
            L(3, 0, 0, 65,
              "TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS NO EXERCÍCIO ATUAL QUE AFETARAM O "
              "CUMPRIMENTO "
              "DO LIMITE (XXIII) = (XXI - XXII) (Artigo 24 § 1º e 2º da LC 141/2012)",
              T),
            L(1, 0, 0, 66,
              "Restos a pagar cancelados ou prescritos em {Y} a serem compensados (XXIV) (saldo inicial = "
              "XXIII)",
              T),
            L(2, 0, 0, 67,
              "Restos a pagar cancelados ou prescritos em {Y-1} a serem compensados (XXV) (saldo inicial "
              "igual "
              "ao saldo final do demonstrativo do exercício anterior)",
              S),
            L(3, 0, 0, 68,
              "Restos a pagar cancelados ou prescritos em exercícios anteriores a serem compensados (XXVI) "
              "(saldo inicial igual ao saldo final do demonstrativo do exercício anterior)",
              S, "2"),
            L(4, 0, 0, 69, "TOTAL DE RESTOS A PAGAR CANCELADOS OU PRESCRITOS A COMPENSAR (XXVII)", T, "3"),
            L(1, 0, 0, 70, "RECEITAS DE TRANSFERÊNCIAS PARA A SAÚDE (XXVIII) ", T),
            L(1, 1, 0, 71, "  Proveniente da União", S),
            L(1, 2, 0, 72, "  Proveniente dos Estados", S),
            L(1, 3, 0, 73, "  Proveniente de outros Municípios", S),
            L(2, 0, 0, 74, "RECEITA DE OPERAÇÕES DE CRÉDITO INTERNAS E EXTERNAS VINCULADAS A SAÚDE (XXIX)",
              S),
            L(3, 0, 0, 75, "OUTRAS RECEITAS (XXX)", S),
            L(4, 0, 0, 76,
              "TOTAL DE RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE (XXXI) = (XXVIII + XXIX + XXX)", T,
              "2"),
        };
        // Takes codes 77 to 98, the spending that is not computed, in the same order of groups as
        // 22 to 43. The equal order is what lets rows 99 to 105 add the two sets at a distance of
        // 55.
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
        // Each row from 99 to 105 stands for a computed group and its counterpart: 99 is 22 plus
        // 77, 105 is 40 plus 95. Row 106 adds the totals 43 and 98, and row 108 takes row 107 off
        // again.
        l += {
            L(1, 0, 0, 99, "ATENÇÃO BÁSICA (XL) = (IV + XXXII)", S),
            L(2, 0, 0, 100, "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (XLI) = (V + XXXIII)", S),
            L(3, 0, 0, 101, "SUPORTE PROFILÁTICO E TERAPÊUTICO (XLII) = (VI + XXXIV)", S),
            L(4, 0, 0, 102, "VIGILÂNCIA SANITÁRIA (XLIII) = (VII + XXXV)", S),
            L(5, 0, 0, 103, "VIGILÂNCIA EPIDEMIOLÓGICA (XLIV) = (VIII + XXXVI)", S),
            L(6, 0, 0, 104, "ALIMENTAÇÃO E NUTRIÇÃO (XLV) = (XIX + XXXVII)", S),
            L(7, 0, 0, 105, "OUTRAS SUBFUNÇÕES (XLVI) = (X + XXXVIII)", S),
            L(8, 0, 0, 106, "TOTAL DAS DESPESAS COM SAÚDE (XLVII) = (XI + XXXIX)", T, "2"),
            L(9, 0, 0, 107,
              "(-) Despesas executadas com recursos provenientes das transferências de recursos de outros "
              "entes)",
              S, "3"),
            L(10, 0, 0, 108, "TOTAL DAS DESPESAS EXECUTADAS COM RECURSOS PRÓPRIOS (XLVIII)", T, "4"),
        };
        return l;
    }();
    return lines;
}

// Rows 2, 5, 8 and 18 turn from sums into queried rows because the detail rows they added up are
// removed. Three places must agree on this: the removed rows here, the formulas dropped for
// SetSomaLinhas2023, and receita2023 and receita2025, which have rules for 2, 5, 8 and 18 and none
// for the details. Rows 107 and 108 go together, since 108 is computed from 107.
const LayoutChanges& mudancas2023() {
    static const LayoutChanges c = {
        .lines = {{L(1, 1, 0, 2, "  Receita Resultante do Imposto Predial e Territorial Urbano - IPTU", S)},
                  {L(1, 2, 0, 5, "  Receita Resultante do Imposto sobre Transmissão Inter Vivos - ITBI", S)},
                  {L(1, 3, 0, 8, "  Receita Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS",
                     S)},
                  {L(2, 6, 0, 18,
                     "  Outras Transferências ou Compensações Financeiras Provenientes de Impostos e "
                     "Transferências Constitucionais",
                     S)}},
        .removedLines = {3, 4, 6, 7, 9, 10, 19, 20, 107, 108},
    };
    return c;
}

// The 2019 layout has 51 rows with a numbering of its own: row 46 here concerns the cash of
// cancelled commitments, while in the 2022 rows that is row 47. Rules and formulas can therefore
// not be exchanged between the two numberings. Rows 29 to 37 split the spending by category and
// not by subfunction.
const QList<LineDef>& linhas2019() {
    static const QList<LineDef> l = {
        L(1, 0, 0, 1, "RECEITA DE IMPOSTOS LÍQUIDA (I)", T),
        L(1, 1, 0, 2, "  Imposto Predial e Territorial Urbano - IPTU", S),
        L(1, 2, 0, 3, "  Imposto sobre Transmissão de Bens Intervivos - ITBI", S),
        L(1, 3, 0, 4, "  Imposto sobre Serviços de Qualquer Natureza - ISS", S),
        L(1, 4, 0, 5, "  Imposto de Renda Retido na Fonte - IRRF", S),
        // A sum row without a formula: the ITR stays out of line I.
        L(1, 5, 0, 6, "  Imposto Territorial Rural - ITR", T),
        L(1, 6, 0, 7, "  Multas, Juros de Mora e Outros Encargos dos Impostos", S),
        L(1, 7, 0, 8, "  Dívida Ativa dos Impostos", S),
        L(1, 8, 0, 9, "  Multas, Juros de Mora e Outros Encargos da Dívida Ativa", S),
        L(2, 0, 0, 10, "RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)", T),
        L(2, 1, 0, 11, "  Cota-Parte FPM", S),
        L(2, 2, 0, 12, "  Cota-Parte ITR", S),
        L(2, 3, 0, 13, "  Cota-Parte IPVA", S),
        L(2, 4, 0, 14, "  Cota-Parte ICMS", S),
        L(2, 5, 0, 15, "  Cota-Parte IPI-Exportação", S),
        L(2, 6, 0, 16, "  Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais",
          T),
        L(2, 6, 10, 17, "    Desoneração ICMS (LC 87/96)", S),
        L(2, 6, 20, 18, "    Outras", S),
        L(3, 0, 0, 19,
          "TOTAL DAS RECEITAS PARA APURAÇÃO DA APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (III) = I + "
          "II",
          T, "2"),
        L(1, 0, 0, 20, "TRANSFERÊNCIA DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE-SUS", T),
        L(1, 10, 0, 21, "  Provenientes da União", S),
        L(1, 20, 0, 22, "  Provenientes dos Estados", S),
        L(1, 30, 0, 23, "  Provenientes de Outros Municípios", S),
        L(1, 40, 0, 24, "  Outras Receitas do SUS", S),
        L(2, 0, 0, 25, "TRANSFERÊNCIAS VOLUNTÁRIAS", S),
        L(3, 0, 0, 26, "RECEITAS DE OPERAÇÕES DE CRÉDITO VINCULADAS À SAÚDE", S),
        L(4, 0, 0, 27, "OUTRAS RECEITAS PARA FINANCIAMENTO DA SAÚDE", S),
        L(5, 0, 0, 28, "TOTAL RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE", T, "2"),
        L(1, 0, 0, 29, "DESPESAS CORRENTES", T),
        L(1, 10, 0, 30, "  Pessoal e Encargos Sociais", S),
        L(1, 20, 0, 31, "  Juros e Encargos da Dívida", S),
        L(1, 30, 0, 32, "  Outras Despesas Correntes", S),
        L(2, 0, 0, 33, "DESPESAS DE CAPITAL", T),
        L(2, 10, 0, 34, "  Investimentos", S),
        L(2, 20, 0, 35, "  Inversões Financeiras", S),
        L(2, 30, 0, 36, "  Amortização da Dívida", S),
        L(3, 0, 0, 37, "TOTAL DAS DESPESAS COM SAÚDE (IV)", T, "2"),
        L(1, 0, 0, 38, "DESPESAS COM INATIVOS E PENSIONISTAS", S),
        L(2, 0, 0, 39, "DESPESA COM ASSISTÊNCIA À SAÚDE QUE NÃO ATENDE AO PRINCÍPIO DE ACESSO UNIVERSAL", S),
        L(3, 0, 0, 40, "DESPESAS CUSTEADAS COM OUTROS RECURSOS", T),
        L(3, 10, 0, 41, "  Recursos de Transferência do Sistema Único de Saúde - SUS", S),
        L(3, 20, 0, 42, "  Recursos de Operações de Crédito", S),
        L(3, 30, 0, 43, "  Outros Recursos", S),
        L(4, 0, 0, 44, "OUTRAS AÇÕES E SERVIÇOS NÃO COMPUTADOS", S),
        L(5, 0, 0, 45,
          "RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS INDEVIDAMENTE NO EXERCÍCIO SEM DISPONIBILIDADE "
          "FINANCEIRA",
          T),
        L(6, 0, 0, 46,
          "DESPESAS CUSTEADAS COM DISPONIBILIDADE DE CAIXA VINCULADA AOS RESTOS A PAGAR CANCELADOS", T),
        L(7, 0, 0, 47,
          "DESPESAS CUSTEADAS COM RECURSOS VINCULADOS À PARCELA DO PERCENTUAL MÍNIMO QUE NÃO FOI APLICADA EM "
          "AÇÕES E "
          "SERVIÇOS DE SAÚDE EM EXERCÍCIOS ANTERIORES",
          S),
        L(8, 0, 0, 48, "TOTAL DAS DESPESAS COM NÃO COMPUTADAS (V)", T, "2"),
        L(9, 0, 0, 49, "TOTAL DAS DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (VI) = (IV - V)", T, "3"),
        // {VI} is the column of line VI the run applies: h committed, i liquidated.
        L(1, 0, 0, 50,
          "PERCENTUAL DE APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE SOBRE A RECEITA DE IMPOSTOS LÍQUIDA "
          "E "
          "TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (VII%) = (VI({VI}) / IIIb x 100)6 - LIMITE CONSTITUCIONAL",
          T),
        L(1, 0, 0, 51,
          "VALOR REFERENTE À DIFERENÇA ENTRE O VALOR EXECUTADO E O LIMITE MÍNIMO CONSTITUCIONAL [VI({VI}) - "
          "(15 x "
          "IIIb)/100]",
          T),
    };
    return l;
}

// Rows 50 and 51 are sections of one row each. None of these names is EXECUCAO_RESTOS, so the
// skipping of that section in linhas never applies to the 2019 sets.
const InicioSecoes kSecoes2019 = {{1, "RECEITA_APLICACAO"},     {20, "RECEITAS_ADICIONAIS"},
                                  {29, "DESPESA_SAUDE"},        {38, "DESPESA_NAO_COMPUTADAS"},
                                  {50, "PERCENTUAL_APLICACAO"}, {51, "VALOR_REFERENTE"}};

// The rows after the unpaid commitments by year: their codes follow the
// listing's (0 here), so each row names its section.
const QList<LinhaAnexo12>& linhasSeguintes2019() {
    // The third member is set to true for these rows, whereas linhas builds the main rows without
    // it and leaves its default.
    static const QList<LinhaAnexo12> l = [] {
        QList<LinhaAnexo12> r = {
            {L(1, 0, 0, 0, "Restos a Pagar Cancelados ou Prescritos em..", S), "RP_CANCELADOS", true},
            {L(2, 0, 0, 0, "TOTAL(VIII)", T), "RP_CANCELADOS", true},
            {L(1, 0, 0, 0, "Diferença de limite não cumprido em..", S), "CONTROLE_DESPESA_RECURSOS", true},
            {L(2, 0, 0, 0, "TOTAL(IX)", T), "CONTROLE_DESPESA_RECURSOS", true},
        };
        // In the order of kSubfuncoes, followed by the remainder and the total, so that position
        // and condition agree.
        const char* const subfuncoes[] = {"Atenção Básica",
                                          "Assistência Hospitalar e Ambulatorial",
                                          "Suporte Profilático e Terapêutico",
                                          "Vigilância Sanitária",
                                          "Vigilância Epidemiológica",
                                          "Alimentação e Nutrição",
                                          "Outras Subfunções",
                                          "TOTAL"};
        // The first number n is also the code under which the expense rules keep the row's
        // condition: row 4 belongs to rule 4, subfunction 304, and row 8 to the whole of function
        // 10. Reordering the names would put amounts beside the wrong caption.
        for (int n = 1; n <= 8; ++n)
            r.append({L(n, 0, 0, 0, subfuncoes[n - 1], S, n == 8 ? "2" : "1"), "DESPESA_SUBFUNCAO", true});
        return r;
    }();
    return l;
}

// GO's rows after the unpaid commitments by year from 2023: the 2019 rows
// with the two year captions ending in three points.
const QList<LinhaAnexo12>& linhasSeguintes2023GO() {
    static const QList<LinhaAnexo12> l = [] {
        // Changes a copy; the 2019 rows stay as they are for the other sets.
        QList<LinhaAnexo12> r = linhasSeguintes2019();
        // Indexes 0 and 2 are the cancelled commitments and the unmet limit, with the first total
        // between them. A row inserted earlier in linhasSeguintes2019 would shift the captions
        // onto other rows.
        r[0].linha.descricao = QStringLiteral("Restos a Pagar Cancelados ou Prescritos em ...");
        r[2].linha.descricao = QStringLiteral("Diferença de limite não cumprido em ...");
        return r;
    }();
    return l;
}

// When the unpaid-commitment rows kept in the table are appended again.
enum class GuardaRestos { SemApaga, ComApagaRp };

// What one row builder yields: the main rows, the codes that open their sections, when the section
// EXECUCAO_RESTOS takes part, and the rows that follow the yearly listing. The last list stays
// empty for the layouts from 2020, so a request of kind 2 returns nothing for them.
struct ConjuntoLinhas {
    QList<LineDef> linhas;
    InicioSecoes secoes;
    GuardaRestos restos;
    QList<LinhaAnexo12> seguintes = {}; // tipoLinhas 2
};

// The sets are stored finished, as copies, on the first call. Names with equal content, such as
// 2021 and 2022, keep entries of their own so that each can change alone. State variants are
// written as changes to the national rows and so follow a correction made there.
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
                            S)}}}),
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
                            T)}}}),
          kSecoes2020, GuardaRestos::ComApagaRp}},
        {"SetLinhasRelatorio2021", {linhas2022(), kSecoes2020, GuardaRestos::SemApaga}},
        {"SetLinhasRelatorio2022", {linhas2022(), kSecoes2020, GuardaRestos::SemApaga}},
        {"SetLinhasRelatorio2023",
         {applyLineChanges(linhas2022(), mudancas2023()), kSecoes2020, GuardaRestos::ComApagaRp}},
    };
    return c;
}

// Fills the year marks: for 2023, "Empenhos de {Y-2}" becomes "Empenhos de 2021". Text without
// marks comes back unchanged.
QString comAnos(QString texto, int ano) {
    // Covers one to four years back, the furthest the captions go. A mark such as {Y-5} would stay
    // in the text, so a new one needs a higher limit here.
    for (int k = 4; k >= 1; --k)
        texto.replace(QStringLiteral("{Y-%1}").arg(k), QString::number(ano - k));
    // The plain mark cannot damage the others, because the closing brace is part of it: {Y} does
    // not occur inside {Y-1}.
    return texto.replace(QStringLiteral("{Y}"), QString::number(ano));
}

// ---------------------------------------------------------------------------
// Sum formulas of 2022, by group, and what 2023 changes.

using GrupoSomas = std::pair<Somador, QList<SumDef>>;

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

// Works on a copy of the base, so the shared formulas keep their entries. The same list of targets
// is offered to every group, which spares the caller from knowing the group a line is in.
std::map<int, GrupoSomas> semSomas(std::map<int, GrupoSomas> base, const QList<int>& alvos) {
    for (auto& [grupo, somas] : base)
        somas.second = applySumChanges(somas.second, {.removedSums = alvos});
    return base;
}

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

const std::map<QString, std::map<int, GrupoSomas>>& conjuntosSomas() {
    static const std::map<QString, std::map<int, GrupoSomas>> c = {
        {"SetSomaLinhas2019", somas2019()}, {"SetSomaLinhas2019GO", somas2019()},
        {"SetSomaLinhas2020", somas2022()}, {"SetSomaLinhas2020RO", somas2022()},
        {"SetSomaLinhas2022", somas2022()}, {"SetSomaLinhas2023", semSomas(somas2022(), {2, 5, 8, 18, 108})},
    };
    return c;
}

// ---------------------------------------------------------------------------
// Revenue lines: R on the account, and the deducted account's condition
// where it is not R.

struct RegraReceita {
    int codigo;
    QString r;
    // Left empty, the deducted accounts are tested with `r` as well. A value replaces `r`
    // completely for them and is not added to it, so it has to repeat the terms that should stay.
    QString deducao = {};
};
using RegrasReceita = QList<RegraReceita>;

RegrasReceita impostos2022() {
    return {
        {3, cod({"1112.50.0.1"})},
        {4, e({cod({"1112.50.0"}), semCod({"1112.50.0.1"})})},
        {6, cod({"1112.53.0.1"})},
        {7, e({cod({"1112.53.0"}), semCod({"1112.53.0.1"})})},
        {9, cod({"1114.51.1.1", "1114.51.2.1"})},
        {10, e({cod({"1114.51.1", "1114.51.2"}), semCod({"1114.51.1.1", "1114.51.2.1"})})},
        {11, cod({"1113.03"})},
        {13, cod({"1711.51.1.1"})},
        {14, cod({"1711.52.0"})},
        {15, cod({"1721.51.0"})},
        {16, cod({"1721.50.0"})},
        {17, cod({"1721.52.0"})},
        {19, cod({"1719.51.0"})},
        {20, cod({"-1"})}, // no account: the line stays zero
    };
}

const RegrasReceita& receita2022() {
    static const RegrasReceita r =
        impostos2022() +
        RegrasReceita{
            {71, codFonte({"1713.50", "1713.51", "2411.50", "2411.51", "1321"},
                          {"1.601", "1.602", "1.600", "1.603"})},
            {72, codFonte({"1723.50", "2421.50", "1321"}, {"1.621"})},
            {73, codFonte({"1731.50", "1321"}, {"1.622"})},
            {74, codFonte({"2115.51", "2122.51", "1321"}, {"1.634"})},
            {75, ou({codFonte({"1717.50", "1724.50", "1732.50", "2422.50", "2414.50", "2432.50"},
                              {"1.631", "1.632", "1.633", "1.636"}),
                     codFonte({"1321"}, {"1.631", "1.632", "1.633", "1.635", "1.659", "1.707"}),
                     e({semCod({"1713.50", "1713.51", "1723.50", "1731.50", "2411.50", "2411.51", "2421.50"}),
                        fonte({"1.635", "1.659"})}),
                     codFonte({"1922.01", "1922.06", "1922.50"}, {"1.600", "1.601", "1.602", "1.603", "1.621",
                                                                  "1.631", "1.632", "1.659", "1.707"})})},
        };
    return r;
}

// The financial income accounts listed one by one, where receita2022 uses the wide prefix 1321;
// 1329.99 would escape that prefix.
const QStringList k1321 = {"1321.01", "1321.02", "1321.03", "1321.05", "1329.99"};

const RegrasReceita& receita2022Layout1506() {
    static const RegrasReceita r =
        impostos2022() +
        RegrasReceita{
            {71, ou({cod({"1713.50", "1713.51", "1717.50", "2411.50", "2411.51", "2414.50"}),
                     codFonte(k1321 + QStringList{"1713.99", "1922.50", "2411.99"},
                              {"1.600", "1.601", "1.602", "1.603", "1.604", "1.631"}),
                     codFonte({"1922.01"}, {"1.631"})})},
            {72, ou({codFonte(k1321 + QStringList{"1723.50", "1724.50", "2421.50", "2422.50", "1922.50"},
                              {"1.621", "1.632"}),
                     codFonte({"1922.01"}, {"1.632"})})},
            {73, ou({codFonte(k1321 + QStringList{"1731.50", "1732.50", "2431.50", "2432.50", "1922.50"},
                              {"1.622", "1.633"}),
                     codFonte({"1922.01"}, {"1.633"})})},
            {74, codFonte({"1922.99", "2112.51", "2122.51"}, {"1.634"})},
            {75, ou({codFonte({"163", "1712.52.1", "1712.52.2", "1712.52.3", "1712.52.4", "1722.52",
                               "1741.50", "1761.50", "1791.50", "2441.50", "2461.50", "2491.50"},
                              {"1.635", "1.659"}),
                     codFonte({"1321", "1719.99", "1729.99", "1739.99", "2419.99", "2429.99", "2439.99",
                               "1922.99"},
                              {"1.636", "1.659"}),
                     codFonte({"1922.01"}, {"1.636"}), codFonte({"1311"}, {"1.659"})})},
        };
    return r;
}

// Taxes and transfers in the classification with the 1118 and 17x8 codes:
// 2020 and 2021, and the clients of RS in 2022.
RegrasReceita impostos1118() {
    return {
        {3, cod({"1118.01.1.1"})},
        {4, e({cod({"1118.01.1"}), semCod({"1118.01.1.1"})})},
        {6, cod({"1118.01.4.1"})},
        {7, e({cod({"1118.01.4"}), semCod({"1118.01.4.1"})})},
        {9, cod({"1118.02.3.1", "1118.02.4.1"})},
        {10, e({cod({"1118.02.3", "1118.02.4"}), semCod({"1118.02.3.1", "1118.02.4.1"})})},
        {11, cod({"1113.03"})},
        {13, cod({"1718.01.2.1"})},
        {14, cod({"1718.01.5.1"})},
        {15, cod({"1728.01.2.1"})},
        {16, cod({"1728.01.1.1"})},
        {17, cod({"1728.01.3.1"})},
        {19, cod({"1718.06.1.1"})},
        {20, cod({"-1"})},
    };
}

const QStringList kTransferenciasSaude1118 = {"1718.10.1", "2418.10.1", "1728.10.1",
                                              "2428.10.1", "1738.10.1", "2438.10.1"};

const RegrasReceita& receita2020() {
    static const RegrasReceita r =
        impostos1118() + RegrasReceita{
                             {71, codFonte({"1718.03", "1718.04", "2418.03", "2418.04"}, {"1.214", "1.215"})},
                             {72, codFonte({"1728.03", "2428.03"}, {"1.213"})},
                             {73, codFonte({"1738.01"}, {"1.212"})},
                             {74, codFonte({"2118.01.2", "2128.01.2"}, {"1.230"})},
                             {75,
                              ou({codFonte(kTransferenciasSaude1118, {"1.220"}), codFonte({"1321"}, {"1.2"}),
                                  fonte({"1.240", "1.290", "1.560"})}),
                              // A deducted card counts without the 1.560 term.
                              ou({codFonte(kTransferenciasSaude1118, {"1.220"}), codFonte({"1321"}, {"1.2"}),
                                  fonte({"1.240", "1.290"})})},
                         };
    return r;
}

const RegrasReceita& receita2022RS() {
    // A second name for the shared list, not a copy. The list lives as long as the program, so the
    // reference cannot dangle.
    static const QStringList& transferencias = kTransferenciasSaude1118;
    static const RegrasReceita r =
        impostos1118() + RegrasReceita{
                             {71, codFonte({"1718.03", "1718.04", "2418.03", "2418.04"},
                                           {"1.601", "1.602", "1.600", "1.603"})},
                             {72, codFonte({"1728.03", "2428.03"}, {"1.621"})},
                             {73, codFonte({"1738.01"}, {"1.622"})},
                             {74, codFonte({"2118.01.2", "2128.01.2"}, {"1.634"})},
                             {75,
                              ou({codFonte(transferencias, {"1.631", "1.632", "1.633", "1.636"}),
                                  codFonte({"1321"}, {"1.631", "1.632", "1.633", "1.635"}),
                                  fonte({"1.635", "1.659", "1.707"})}),
                              // The deductions of the first term leave 1.636 out.
                              ou({codFonte(transferencias, {"1.631", "1.632", "1.633"}),
                                  codFonte({"1321"}, {"1.631", "1.632", "1.633", "1.635"}),
                                  fonte({"1.635", "1.659", "1.707"})})},
                         };
    return r;
}

RegrasReceita financiamento2023(const RegraReceita& linha74) {
    return {
        {71, ou({cod({"1713.50", "1713.51", "1717.50", "2411.50", "2411.51", "2414.50"}),
                 codFonte(k1321 + QStringList{"1713.99", "1922.50", "2411.99"},
                          {"_.600", "_.601", "_.602", "_.603", "_.604", "_.605", "_.631"}),
                 codFonte({"1922.01"}, {"_.631"})})},
        {72, ou({cod({"1723.50", "1724.50", "2421.50", "2422.50"}),
                 codFonte(k1321 + QStringList{"1922.50"}, {"_.621", "_.632"}),
                 codFonte({"1922.01"}, {"_.632"})})},
        {73, ou({cod({"1731.50", "1732.50", "2431.50", "2432.50"}),
                 codFonte(k1321 + QStringList{"1922.50"}, {"_.622", "_.633"}),
                 codFonte({"1922.01"}, {"_.633"})})},
        linha74,
        {75,
         ou({cod({"1741.50", "1761.50", "1791.50", "2441.50", "2461.50", "2491.50"}),
             codFonte({"1712.52.1", "1712.52.2", "1712.52.3", "1712.52.4", "1722.52", "1321.01"}, {"_.635"}),
             codFonte(
                 {"1719.99", "1729.99", "1739.99", "2419.99", "2429.99", "2439.99", "1922.99", "1321.01"},
                 {"_.636", "_.659"}),
             codFonte({"1922.01"}, {"_.636"}), codFonte({"1311", "112", "163"}, {"_.659"})})},
    };
}

RegrasReceita transferencias2023() {
    return {
        {11, cod({"1113.03"})}, {13, cod({"1711.51.1"})}, {14, cod({"1711.52"})}, {15, cod({"1721.51"})},
        {16, cod({"1721.50"})}, {17, cod({"1721.52"})},   {18, cod({"1729.53"})},
    };
}

const RegrasReceita& receita2023() {
    static const RegrasReceita r =
        RegrasReceita{{2, cod({"1112.50"})}, {5, cod({"1112.53"})}, {8, cod({"1114.51"})}} +
        transferencias2023() +
        financiamento2023({74, ou({cod({"2112.51", "2122.51"}), codFonte({"1922.99"}, {"_.634"})})});
    return r;
}

const RegrasReceita& receita2025() {
    static const RegrasReceita r = [] {
        const QString semComplemento = QStringLiteral("COALESCE({R}.COMPFR_STN,'0') NOT LIKE '5001'");
        RegrasReceita l = RegrasReceita{{2, e({cod({"1112.50", "7112.50"}), semComplemento})},
                                        {5, e({cod({"1112.53", "7112.53"}), semComplemento})},
                                        {8, e({cod({"1114.51", "7114.51"}), semComplemento})}} +
                          transferencias2023();
        l[3] = {11, cod({"1113.03", "7113.03"})};
        l += financiamento2023(
            {74, ou({cod({"2112.51", "2122.51"}), codFonte(k1321 + QStringList{"1922.99"}, {"_.634"})})});
        l.last() = {75, e({cod({"1", "7", "2", "8"}), fonte({"_.635", "_.636", "_.659"})})};
        return l;
    }();
    return r;
}

// ---------------------------------------------------------------------------
// Expense lines.

struct RegraDespesa {
    int codigo;
    // Condition text with the tokens still in place; it becomes SQL when a statement renders it,
    // once for each set of aliases it needs.
    QString c;
    bool consorcio = false; // consortium execution counts in the line too
};
using RegrasDespesa = QList<RegraDespesa>;

// Returns a copy of the first rule with the code, for reuse in another rule list. A missing code
// is an error in the program's own tables, hence logic_error, while regraDaLinha reports a wrong
// request.
RegraDespesa regraDaLinhaDespesa(const RegrasDespesa& regras, int codigo) {
    for (const RegraDespesa& r : regras)
        if (r.codigo == codigo)
            return r;
    throw std::logic_error("annex 12 expense rules without line " + std::to_string(codigo));
}

const QStringList kSubfuncoes = {"301", "302", "303", "304", "305", "306"};

// Takes a place from 0 to 5 and not a subfunction number: 0 gives the prefix 10.301.
QString subfuncao(int i) {
    return cfpro({QStringLiteral("10.") + kSubfuncoes.at(i)});
}

// The function is read from CFPRO and the subfunction from {SF}, so each alias set must give a
// bare three digit subfunction. For a consortium it is cut out of CFPRO: characters 4 to 6 of
// 10.301 are 301.
QString outrasSubfuncoes() {
    return e({cfpro({"10"}), kSaude});
}

// The computed lines (23 to 42) and the lines not computed (78 to 97) of
// the seven subfunction groups, from each kind's current and capital tests;
// `naoSaude` is the not-computed "other subfunctions" condition.
RegrasDespesa gruposDespesa(const QString& computado, const QString& correnteComputada,
                            const QString& capital, const QString& naoComputado,
                            const std::function<QString(int)>& correnteNaoComputada, const QString& naoSaude,
                            bool consorcio) {
    RegrasDespesa r;
    for (int i = 0; i < 6; ++i) {
        r.append({23 + 3 * i, e({subfuncao(i), computado, correnteComputada}), consorcio});
        r.append({24 + 3 * i, e({subfuncao(i), computado, capital}), consorcio});
    }
    r.append({41, e({outrasSubfuncoes(), computado, correnteComputada}), consorcio});
    r.append({42, e({outrasSubfuncoes(), computado, capital}), consorcio});
    r.append({46, e({cfpro({"10"}), modalidade("'36','46','76','96'"), computado})});
    r.append({47, e({cfpro({"10"}), modalidade("'35','45','75','95'"), computado})});
    // Gives 78 and 79 up to 93 and 94. The current test comes from a callback that receives the
    // line code, so a caller can vary it by line; the capital test is the same as for the computed
    // lines.
    for (int i = 0; i < 6; ++i) {
        r.append({78 + 3 * i, e({subfuncao(i), naoComputado, correnteNaoComputada(78 + 3 * i)})});
        r.append({79 + 3 * i, e({subfuncao(i), naoComputado, capital})});
    }
    // Here the caller's own condition for the other subfunctions applies: some years pass the
    // exclusion of the six, others the explicit list of 103 codes.
    r.append({96, e({naoSaude, naoComputado, correnteNaoComputada(96)})});
    r.append({97, e({naoSaude, naoComputado, capital})});
    return r;
}

const QStringList kTransferencias2022 = {"_.600", "_.601", "_.602", "_.603", "_.621", "_.622", "_.631",
                                         "_.632", "_.633", "_.634", "_.635", "_.659", "_.706", "_.707"};

const RegrasDespesa& despesa2022() {
    static const RegrasDespesa r = [] {
        // Needs the leading 1, so 2.500 with complement 1002 is not computed. It does not meet
        // `outras` either, whose second term wants another complement.
        const QString computado = QStringLiteral("({C}.FONTE_STN LIKE '1.500%' AND {C}.COMPFR_STN = '1002')");
        auto outras = [](const QStringList& fontes) {
            return ou({fonteD(fontes),
                       QStringLiteral("({C}.FONTE_STN LIKE '_.500%' AND {C}.COMPFR_STN <> '1002')")});
        };
        // removeAll changes this copy in place. The name must equal the list entry exactly, with
        // its "_", or nothing is removed.
        QStringList sem706 = kTransferencias2022;
        sem706.removeAll(QStringLiteral("_.706"));
        RegrasDespesa l = gruposDespesa(
            computado, elemento("3"), elemento("4"), outras(kTransferencias2022),
            [](int) { return elemento("3"); }, outrasSubfuncoes(), false);
        // Line 93 (subfunction 306, current) lacks _.706 among the other sources.
        for (RegraDespesa& d : l)
            if (d.codigo == 93)
                d.c = e({subfuncao(5), outras(sem706), elemento("3")});
        // Added after the groups because gruposDespesa does not know this line. It spans all of
        // function 10, with current and capital together.
        l.append({107, e({cfpro({"10"}), fonteD(kTransferencias2022), ou({elemento("3"), elemento("4")})})});
        return l;
    }();
    return r;
}

// The capital elements left out by layout 1506, for the computed and the other lines alike.
const QStringList kCapitalExceto = {"4.4.71", "4.4.73", "4.4.74", "4.5.71", "4.5.73",
                                    "4.5.74", "4.6.71", "4.6.73", "4.6.74"};
// Used for the lines not computed. The computed lines have a longer list, built below, which also
// leaves out the staff elements.
const QStringList kCorrenteExceto = {"3.1.71", "3.1.73", "3.1.74", "3.2.71", "3.2.73",
                                     "3.2.74", "3.3.71", "3.3.73", "3.3.74"};

const RegrasDespesa& despesa2022Layout1506() {
    static const RegrasDespesa r = [] {
        const QString computado = QStringLiteral("({C}.FONTE_STN LIKE '_.500%' AND {C}.COMPFR_STN = '1002')");
        // The computed current expense leaves 3.1.90.92.59 out too.
        QStringList exceto = comPessoal({"3.1.71", "3.1.73", "3.1.74"}, {});
        // indexOf finds the sibling code and the new one goes behind it. Were the sibling missing,
        // the index would be -1 and the code would go to the front, which gives the same result in
        // other order.
        exceto.insert(exceto.indexOf(QStringLiteral("3.1.90.92.03")) + 1, QStringLiteral("3.1.90.92.59"));
        exceto += QStringList{"3.2.71", "3.2.73", "3.2.74", "3.3.71", "3.3.73", "3.3.74"};
        // The other lines take the exact opposite of the computed test, which the parentheses
        // inside `computado` make possible. Source 1.600 fails the source test and so passes the
        // NOT.
        return gruposDespesa(
            computado, elemento("3", exceto), elemento("4", kCapitalExceto),
            QStringLiteral("NOT ") + computado, [](int) { return elemento("3", kCorrenteExceto); },
            cfpro(subfuncoesNaoSaude("10.")), false);
    }();
    return r;
}

RegrasDespesa despesa2023(const QString& computado, const QString& pessoal) {
    // One open level covers three groups: 3._.71 stands for 3.1.71, 3.2.71 and 3.3.71, so the list
    // needs three entries where layout 1506 writes nine.
    const QStringList exceto71 = {"3._.71", "3._.73", "3._.74"};
    const QString correnteComputada = e({elemento("3", exceto71), pessoal});
    const QString capital = elemento("4", {"4._.71", "4._.73", "4._.74"});
    RegrasDespesa l = gruposDespesa(
        computado, correnteComputada, capital, QStringLiteral("NOT ") + computado,
        [exceto71](int) { return elemento("3", exceto71); }, cfpro(subfuncoesNaoSaude("10.")), true);
    // These codes belong to function 28, which no group condition reaches, as all of them start
    // with 10.
    const QString previdencia = cfpro({"28.843", "28.844"});
    for (RegraDespesa& d : l) {
        if (d.codigo == 41)
            d.c = ou({d.c, e({previdencia, computado, elemento("3.2", {"3.2.71", "3.2.73", "3.2.74"})})});
        // The same for capital, with group 4.6. As both halves contain the tokens, the added part
        // is rendered for the consortiums too.
        if (d.codigo == 42)
            d.c = ou({d.c, e({previdencia, computado, elemento("4.6", {"4.6.71", "4.6.73", "4.6.74"})})});
    }
    return l;
}

const RegrasDespesa& despesa2023() {
    // The stored list is built by the overload with two arguments. Unlike 2025, its staff test is
    // made directly on {E} and needs no replacement.
    static const RegrasDespesa r = despesa2023(
        QStringLiteral(
            "(({C}.FONTE_STN LIKE '_.500%' OR {C}.FONTE_STN LIKE '_.502%') AND {C}.COMPFR_STN = '1002')"),
        nenhum(kElemento, kPessoal));
    return r;
}

RegrasDespesa despesa2025(const QString& excetoCatec) {
    // Starts from the caller's text, so the list cannot be kept in a static: it is rebuilt at each
    // call.
    QString pessoal = excetoCatec;
    // The search text must equal, character by character, the expression that the function
    // excetoCatec of this file writes. If one of them changes alone, nothing is replaced, and the
    // condition would name Y inside the parts that read budget lines.
    pessoal.replace(QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)"), kElemento);
    // The pattern 1002% accepts complements that continue after 1002, where 2023 asks for
    // equality. Trimming removes the blanks that surround the first and last term of the staff
    // text.
    return despesa2023(QStringLiteral("(({C}.FONTE_STN LIKE '_.500%' OR {C}.FONTE_STN LIKE '_.502%') AND "
                                      "COALESCE({C}.COMPFR_STN,'0') LIKE '1002%')"),
                       u'(' + pessoal.trimmed() + u')');
}

// 2019: the tax roots with their suffixes of fines, debt and debt charges.
QStringList comSufixos(const QStringList& raizes, const QStringList& sufixos) {
    QStringList l;
    for (const QString& r : raizes)
        for (const QString& s : sufixos)
            l.append(r + u'.' + s);
    return l;
}

const RegrasReceita& receita2019() {
    static const QStringList raizes = {"1118.01.1", "1118.01.4", "1118.02.3", "1113.03._"};
    static const RegrasReceita r = {
        {2, cod({"1118.01.1.1"})},
        {3, cod({"1118.01.4.1"})},
        {4, cod({"1118.02.3.1"})},
        {5, cod({"1113.03._.1"})},
        {6, cod({"1112.01.1.1"})},
        {7, cod(comSufixos(QStringList{"1112.01.1"} + raizes, {"2", "5", "6"}))},
        {8, cod({"1112.01.1.3", "1113.03._.3", "1118.01.1.3", "1118.01.4.3", "1118.02.3.3"})},
        // The ITR root without the suffix 8, as the layout lists it.
        {9, cod(comSufixos(raizes, {"4", "7", "8", "9"}) + comSufixos({"1112.01.1"}, {"4", "7", "9"}))},
        {11, cod({"1718.01.2.1"})},
        {12, cod({"1718.01.5.1"})},
        {13, cod({"1728.01.2.1"})},
        {14, cod({"1728.01.1.1"})},
        {15, cod({"1728.01.3.1"})},
        {17, cod({"1718.06.1.1"})},
        {18, cod({"1718.01.8.1"})},
        {21, cod({"1718.03", "1718.04", "2418.03", "2418.04"})},
        {22, cod({"1728.03", "2428.03"})},
        {23, cod({"1738.01"})},
        {24, codFonte({"163", "19", "1321"}, {"1.212", "1.213", "1.214", "1.215"})},
        {25, cod({"1718.10.1", "1728.10.1", "1738.10.1", "1748.01.1", "1768.01.1", "2418.10.1", "2428.10.1",
                  "2438.10.1", "2448.01.1", "2468.01.1"})},
        {26, codFonte({"2118.01.2", "2128.01.2"}, {"1.230"})},
        {27, ou({fonte({"1.240", "1.250", "1.290"}), codFonte({"1321"}, {"1.220", "1.230"})})},
    };
    return r;
}

const RegrasDespesa& despesa2019() {
    static const RegrasDespesa r = [] {
        const QString saude = cfpro({"10"});
        // Joins source and TIPO_MSC on one budget line: "_.001" and "N" give ({C}.FONTE_STN LIKE
        // '_.001%' AND {C}.TIPO_MSC = 'N').
        auto fonteMsc = [](const char* fonte, const char* msc) {
            return QStringLiteral("({C}.FONTE_STN LIKE '%1%' AND {C}.TIPO_MSC = '%2')")
                .arg(QString::fromLatin1(fonte), QString::fromLatin1(msc));
        };
        // Codes 1 to 8 are the positions of the subfunction rows and would mean revenue lines
        // elsewhere. Within this list they clash with nothing, since the annex's expense rules
        // start at 30.
        RegrasDespesa l;
        // The subfunction rows, asked by their position 1 to 8.
        for (int i = 0; i < 6; ++i)
            l.append({i + 1, QStringLiteral("({C}.FUNCAO = '10' AND {SF} = '%1')").arg(kSubfuncoes.at(i))});
        // Row 7 is the rest of function 10 and row 8 the whole of it, so row 8 equals rows 1 to 7
        // together for budget lines with a subfunction.
        l.append({7, e({QStringLiteral("{C}.FUNCAO = '10'"), kSaude})});
        l.append({8, QStringLiteral("({C}.FUNCAO = '10')")});
        // Element prefixes of the queried category rows. 33 is missing because that row adds 34 to
        // 36.
        const QList<std::pair<int, const char*>> categorias = {{30, "3.1"}, {31, "3.2"}, {32, "3.3"},
                                                               {34, "4.4"}, {35, "4.5"}, {36, "4.6"}};
        for (const auto& [codigo, categoria] : categorias)
            l.append({codigo, e({saude, elemento(QString::fromLatin1(categoria))})});
        l.append({38, e({saude, QStringLiteral("{C}.ELEMENTO IN ('01', '03')"), fonteMsc("_.001", "N")})});
        l.append({39, QStringLiteral("({C}.CATEC LIKE '-1')")}); // always zero
        l.append({41, e({saude, fonteD({"_.212", "_.213", "_.214", "_.215"})})});
        l.append({42, e({saude, fonteD({"_.230"})})});
        l.append({43, e({saude, fonteD({"_.220", "_.240", "_.250", "_.290"})})});
        l.append({44, e({saude, QStringLiteral("{C}.ELEMENTO NOT IN ('01', '03')"),
                         ou({fonteMsc("_.001", "N"), fonteD({"_.990"})})})});
        l.append({46, e({saude, ou({fonteMsc("_.001", "SD"), fonteD({"_.211"})})})});
        l.append({47, e({saude, ou({fonteD({"2.211"}), fonteMsc("2.001", "SD")})})});
        return l;
    }();
    return r;
}

// 2020 and 2021: the minimum's own resources are the health source 1.211
// and the unbound resources the ledger marks as health's.
const QStringList kTransferencias2020 = {"_.212", "_.213", "_.214", "_.215", "_.220",
                                         "_.230", "_.240", "_.250", "_.290", "_.560"};

const RegrasDespesa& despesa2020() {
    static const RegrasDespesa r = [] {
        // The outer parentheses hold the two alternatives together. A budget line with 1.001
        // counts when TIPO_MSC is SD, while 1.211 counts whatever its type.
        const QString computado = QStringLiteral(
            "(({C}.FONTE_STN LIKE '1.211%') OR ({C}.FONTE_STN LIKE '1.001%' AND {C}.TIPO_MSC = 'SD'))");
        // Also takes the same resources with a leading 2: 2.211, and 2.001 with SD. A source that
        // neither text names, such as 1.990, enters none of the group lines.
        const QString outras = ou({fonteD(kTransferencias2020), fonteD({"2.211"}),
                                   QStringLiteral("({C}.FONTE_STN LIKE '_.001%' AND {C}.TIPO_MSC = 'N')"),
                                   QStringLiteral("({C}.FONTE_STN LIKE '2.001%' AND {C}.TIPO_MSC = 'SD')")});
        RegrasDespesa l = gruposDespesa(
            computado, elemento("3"), elemento("4"), outras, [](int) { return elemento("3"); },
            outrasSubfuncoes(), false);
        l.append({107, e({cfpro({"10"}), fonteD(kTransferencias2020), ou({elemento("3"), elemento("4")})})});
        return l;
    }();
    return r;
}

// ---------------------------------------------------------------------------
// The state layouts of RO and GO, as changes to the national rules.

RegrasDespesa comMudancas(RegrasDespesa base, const RegrasDespesa& mudancas) {
    // Rules are matched by their line code, which the lambda supplies, so a state set needs to
    // list just the lines that differ from the national ones.
    return applyRuleChanges(std::move(base), RuleChanges<RegraDespesa>{mudancas},
                            [](const RegraDespesa& r) { return r.codigo; });
}

const QStringList kModalidadesControle = {"35", "36", "45", "46", "75", "76", "95", "96"};

// RO 2019: its lines 44, 46 and 47 read the card's modality.
const RegrasDespesa& despesa2019RO() {
    static const RegrasDespesa r = comMudancas(
        despesa2019(),
        {{44, e({cfpro({"10"}), QStringLiteral("{C}.ELEMENTO NOT IN ('01', '03')"),
                 QStringLiteral("{C}.MODALIDADE NOT IN ('35', '36', '45', '46', '75', '76', '95', '96')"),
                 ou({QStringLiteral("({C}.FONTE_STN LIKE '_.001%' AND {C}.TIPO_MSC = 'N')"),
                     fonteD({"2.001", "2.211"})})})},
         {46, e({cfpro({"10"}), modalidade("'35','45','75','95'"), fonteD({"_.001", "_.211"})})},
         {47, e({cfpro({"10"}), modalidade("'36','46','76','96'"), fonteD({"_.001", "_.211"})})}});
    return r;
}

// RO from 2020: the minimum's resources of this and of earlier exercises.
const RegrasDespesa& despesa2020RO() {
    static const RegrasDespesa r = [] {
        // Leaves the first digit free where the national rule wants 1, so 2.211 is computed here.
        const QString computado = QStringLiteral(
            "(({C}.FONTE_STN LIKE '_.211%') OR ({C}.FONTE_STN LIKE '_.001%' AND {C}.TIPO_MSC = 'SD'))");
        // Correspondingly 2.211 and 2.001 with SD are absent: they are in the computed test, and
        // naming them again would count them in two groups.
        const QString outras = ou({fonteD(kTransferencias2020),
                                   QStringLiteral("({C}.FONTE_STN LIKE '_.001%' AND {C}.TIPO_MSC = 'N')")});
        RegrasDespesa l = gruposDespesa(
            computado, elemento("3"), elemento("4"), outras, [](int) { return elemento("3"); },
            outrasSubfuncoes(), false);
        l.append(regraDaLinhaDespesa(despesa2020(), 107));
        return l;
    }();
    return r;
}

// GO tells resources by the card's resource group, resource code and
// linkage group written together, and classes by the commitment's own CATEC.
const QString kVinculoGO = QStringLiteral("({C}.FONGRUPO || {C}.FONCODIGO || {C}.VINGRUPO)");
// Resource group and resource code alone, three characters such as 121 for group 1 and code 21.
// The longer form adds the linkage group: 190023 is group 1, code 90 and linkage 023. A null part
// makes the whole text null, and the row then matches no pattern.
const QString kParGO = QStringLiteral("({C}.FONGRUPO || {C}.FONCODIGO)");
const QString kSubfuncoesForaGO =
    QStringLiteral("('241', '242', '243', '244', '511', '512', '451', '541', '542', '543', '544', '545')");

// Cards of the health function by subfunction (the rows asked by position).
RegrasDespesa subfuncoesGO() {
    // Position i + 1 belongs to kSubfuncoes[i], position 7 to the remaining subfunctions and 8 to
    // the whole function. Both GO sets start from this list and append their annex lines.
    RegrasDespesa l;
    for (int i = 0; i < 6; ++i)
        l.append({i + 1, QStringLiteral("({C}.FUNCAO = '10' AND {SF} = '%1')").arg(kSubfuncoes.at(i))});
    l.append({7, e({QStringLiteral("{C}.FUNCAO = '10'"), kSaude})});
    l.append({8, QStringLiteral("({C}.FUNCAO = '10')")});
    return l;
}

// Line codes and element prefixes shared by the two GO sets, each of which joins them with its own
// resource test.
const QList<std::pair<int, const char*>> kCategorias2019 = {{30, "3.1"}, {31, "3.2"}, {32, "3.3"},
                                                            {34, "4.4"}, {35, "4.5"}, {36, "4.6"}};

const RegrasDespesa& despesa2019GO() {
    static const RegrasDespesa r = [] {
        const QString saude = cfpro({"10"});
        // The category lines count just these resources. Three digit patterns are prefixes of the
        // joined text, so 114 takes any linkage group behind group 1 and code 14, while 190023
        // asks for a particular one.
        const QString financiada =
            e({saude,
               algum(kVinculoGO, {"114", "131", "121", "125", "190023", "191027", "112", "100", "102"})});
        RegrasDespesa l = subfuncoesGO();
        for (const auto& [codigo, categoria] : kCategorias2019)
            l.append({codigo, e({financiada, elemento(QString::fromLatin1(categoria))})});
        // Limited to resource 102 and outside the listed subfunctions. Elements 01, 03 and 05 are
        // read from the budget line and not from the commitment.
        l.append({38, e({saude, QStringLiteral("{C}.ELEMENTO IN ('01', '03', '05')"),
                         algum(kVinculoGO, {"102"}), QStringLiteral("{SF} NOT IN ") + kSubfuncoesForaGO})});
        l.append({39, QStringLiteral("({C}.CATEC LIKE '-1')")}); // always zero
        l.append({41, e({saude, algum(kVinculoGO, {"114", "131", "121", "125"})})});
        l.append({42, e({saude, algum(kVinculoGO, {"190023", "191027"})})});
        l.append({43, e({saude, algum(kVinculoGO, {"112"})})});
        // A single element of resource 102, taken from the class that the statement renders for
        // {E}, which for GO is the CATEC of the commitment.
        l.append({44, e({saude, elemento("3.3.90.30.07"), algum(kVinculoGO, {"102"})})});
        l.append({46, e({saude, algum(kVinculoGO, {"_02"}), QStringLiteral("{C}.MODALIDADE = '95'")})});
        l.append({47, e({saude, algum(kVinculoGO, {"_02"}), QStringLiteral("{C}.MODALIDADE = '96'")})});
        return l;
    }();
    return r;
}

const RegrasDespesa& despesa2023GO() {
    static const RegrasDespesa r = [] {
        const QString saude = cfpro({"10"});
        // Pairs and full triples are mixed: nine resources are recognized by group and code, the
        // two credit resources by their linkage group as well.
        const QString fontesSaude =
            ou({algum(kParGO, {"107", "109", "131", "121", "125", "135", "112", "100", "102"}),
                algum(kVinculoGO, {"190023", "191027"})});
        RegrasDespesa l = subfuncoesGO();
        // The structured binding takes line code and element prefix from the table; the same
        // resource test goes into all six lines.
        for (const auto& [codigo, categoria] : kCategorias2019)
            l.append({codigo, e({saude, elemento(QString::fromLatin1(categoria)), fontesSaude})});
        // Asks for GRUPO 1 besides the elements, so element 01 or 03 in another group stays out.
        l.append(
            {38, e({saude, QStringLiteral("{C}.GRUPO = '1'"), QStringLiteral("{C}.ELEMENTO IN ('01', '03')"),
                    algum(kParGO, {"102"}), QStringLiteral("{SF} NOT IN ") + kSubfuncoesForaGO})});
        l.append({39, QStringLiteral("({C}.CATEC LIKE '-1')")}); // always zero
        l.append({41, e({saude, algum(kParGO, {"107", "109", "131", "121", "125"})})});
        l.append({42, e({saude, algum(kVinculoGO, {"190023", "191027"})})});
        l.append({43, e({saude, algum(kParGO, {"112"})})});
        // The last pattern is the court's own, kept as it stands.
        l.append({44, e({saude, algum(kParGO, {"100", "102"}),
                         ou({QStringLiteral("{SF} IN ") + kSubfuncoesForaGO,
                             algum(QStringLiteral("{C}.CATEC"),
                                   {"_._.__.30.07", "_._.__.34.01", "_._.__.34.027"})})})});
        // Compares the resource code directly, so the resource group is free, as the pattern _02
        // left it in 2019.
        l.append({46, e({saude, QStringLiteral("{C}.MODALIDADE = '95'"),
                         QStringLiteral("{C}.FONCODIGO = '02'")})});
        l.append({47, e({saude, QStringLiteral("{C}.MODALIDADE = '96'"),
                         QStringLiteral("{C}.FONCODIGO = '02'")})});
        return l;
    }();
    return r;
}

// GO 2023 revenue: codes as prefixes, the source triple or the resource
// code of the card compared for equality.
const QString kTriploGO = QStringLiteral("({R}.FONGRUPO || {R}.FONCODIGO || {R}.VINGRUPO)");

// Writes an IN list with quotes: 21 and 25 give ('21', '25'). An empty list would give "()", so
// callers pass at least one value.
QString lista(const QStringList& valores) {
    QStringList l;
    for (const QString& v : valores) {
        // As with patterns, a quote inside a value would break out of the literal, and the
        // assertion checks this in debug builds alone.
        Q_ASSERT(!v.contains(u'\''));
        l.append(u'\'' + v + u'\'');
    }
    return u'(' + l.join(QStringLiteral(", ")) + u')';
}
// Compares the six characters for equality. 121000 does not take in 121001, unlike the prefix
// tests on the expense side.
QString triplo(const QStringList& triplos) {
    return u'(' + kTriploGO + QStringLiteral(" IN ") + lista(triplos) + u')';
}
// Compares the resource code alone. With `negado` a null code is not admitted, as NOT IN is
// unknown for it.
QString fonCodigo(const QStringList& codigos, bool negado = false) {
    return QStringLiteral("({R}.FONCODIGO %1IN %2)")
        .arg(negado ? QStringLiteral("NOT ") : QString(), lista(codigos));
}
// "107008" to "107017" and the like.
QStringList faixa(int de, int ate) {
    // Both ends are included: 107008 to 107017 gives ten values. No padding is applied, which
    // holds as long as the numbers do not start with zero; an end below the start gives an empty
    // list.
    QStringList l;
    for (int n = de; n <= ate; ++n)
        l.append(QString::number(n));
    return l;
}

const RegrasReceita& receita2023GO() {
    static const RegrasReceita r = [] {
        const QStringList outrasSus = {"1321.01.0", "1321.02.0", "1321.03.0", "1321.05.0", "1329.99.0"};
        // Ranges are written through faixa and single values in between. The order has no effect,
        // as the whole becomes one IN list.
        const QStringList triplos21 =
            QStringList{"107000"} + faixa(107008, 107017) +
            QStringList{"107020", "107057", "107059", "107060", "107062",
                        "107063", "107064", "109000", "109008"} +
            faixa(109010, 109013) + QStringList{"109017", "109020"} + faixa(109062, 109065) +
            QStringList{"182064", "107081", "109081", "101081", "129081", "195091", "121000"};
        const QStringList triplos22 = QStringList{"131000"} + faixa(131008, 131017) + QStringList{"131020"} +
                                      faixa(131057, 131060) + QStringList{"131062", "131081"} +
                                      faixa(131063, 131065) + QStringList{"125000"};
        const QStringList triplos23 = QStringList{"138000"} + faixa(138008, 138017) + QStringList{"138020"} +
                                      faixa(138057, 138059) + QStringList{"138081", "139000"};
        const QStringList triplos24 = {"174000", "158000", "112000", "173000", "135000"};
        const QString linha24 = ou(
            {cod({"1630.00.0", "1741.50.0", "1761.50.0", "1791.50.0", "2441.50.0", "2461.50.0", "2491.50.0"}),
             e({cod({"1719.99.0", "2419.99.0", "1729.99.0", "2429.99.0", "1739.99.0", "2439.99.0",
                     "1922.99.0"}),
                triplo(triplos24)}),
             cod({"1922.01.0"}), e({cod({"1311.00.0"}), triplo(triplos24)})});
        // Called twice, as the revenue and its deductions start from different code lists. The
        // second term works by exclusion: three capital codes count unless their resource code is
        // 12.
        auto linha25 = [](const QStringList& primeiros) {
            return ou({e({cod(primeiros), fonCodigo({"21", "25", "31", "35"})}),
                       e({cod({"2413.00.0", "2422.50.0", "2432.50.0"}), fonCodigo({"12"}, true)})});
        };
        return RegrasReceita{
            {2, cod({"1112.50.0.1"})},
            {3, cod({"1112.53.0.1"})},
            {4, cod({"1114.51.0.1"})},
            {5, cod({"1113.03._.1"})},
            {7,
             cod({"1112.50.0.2", "1112.50.0.5", "1112.50.0.6", "1112.53.0.2", "1112.53.0.5", "1112.53.0.6",
                  "1114.51.1.2", "1114.51.2.2", "1114.51.1.5", "1114.51.2.5", "1114.51.1.6", "1114.51.2.6"})},
            {8, cod({"1112.50.0.3", "1112.50.0.4", "1112.53.0.3", "1112.53.0.4", "1114.51.1.3", "1114.51.2.3",
                     "1114.51.1.4", "1114.51.2.4"})},
            {9, cod({"1112.50.0.7", "1112.50.0.8", "1112.53.0.7", "1112.53.0.8", "1114.51.1.7", "1114.51.2.7",
                     "1114.51.1.8", "1114.51.2.8"})},
            {11, cod({"1711.51.1"})},
            {12, cod({"1711.52"})},
            {13, cod({"1721.51"})},
            {14, cod({"1721.50"})},
            {15, cod({"1721.52"})},
            {18, cod({"-1"})},
            {21, ou({cod({"1713.50.0", "1713.51.0", "1717.50.0", "2411.50.0", "2411.51.0", "2414.50.0"}),
                     e({cod({"1922.01.0"}), triplo({"121000"})}),
                     e({cod(outrasSus + QStringList{"1713.99.0", "1922.50.0", "2411.99.0"}),
                        triplo(triplos21)})})},
            {22, ou({cod({"1723.50.0", "1724.50.0", "2421.50.0", "2422.50.0"}),
                     e({cod({"1922.01.0"}), triplo({"125000"})}),
                     e({cod(outrasSus + QStringList{"1922.50.0"}), triplo(triplos22)})})},
            {23, ou({cod({"1731.50.0", "1732.50.0", "2431.50.0", "2432.50.0"}),
                     e({cod({"1922.01.0"}), triplo({"139000"})}),
                     e({cod(outrasSus + QStringList{"1922.50.0"}), triplo(triplos23)})})},
            // A deduction may also deduct the state's shares of 1712.52 and 1722.52.
            {24, linha24,
             ou({linha24, cod({"1712.52.1", "1712.52.2", "1712.52.3", "1712.52.4", "1722.52.0"})})},
            {25, linha25({"1719.50.0", "1729.00.0", "1739.00.0"}),
             linha25({"1719.50.0", "1729.00.0", "1739.00.1"})},
            {26,
             ou({cod({"2112.51.0", "2122.51.0"}), e({cod({"1922.99.0"}), triplo({"190023", "191027"})})})},
            {27, e({cod({"1712.5", "1721.53.0.1", "1722.50.1.1", "1722.50.2.1", "1722.50.3.1"}),
                    fonCodigo({"02", "07", "09", "21", "25", "31", "35"})})},
        };
    }();
    return r;
}

// ---------------------------------------------------------------------------
// Statements.

const QString kDataFim = QStringLiteral(":DATA_FIM");

// One entry serves all places where a statement writes :DATA_FIM, as the parameter is bound by
// name.
QVariantMap dataFim(const Anexo12Run& run) {
    return {{QStringLiteral("DATA_FIM"), run.dataFim}};
}

// Builds one revenue line from two halves under a common table expression. The first reads the
// accounts that meet the rule; the second reads the deduction accounts starting with 9 whose
// deducted account meets it. Both have the same three columns, which the final SELECT adds up. No
// sign is turned, so deductions enter with the sign they are stored with.
AnnexStatement consultaReceita(const Anexo12Run& run, const RegraReceita& regra) {
    // The copy is needed because replace works in place and the rule belongs to a shared list.
    const QString propria = QString(regra.r).replace(QStringLiteral("{R}"), QStringLiteral("A"));
    // Rendered on C, the deducted account, and not on the deduction account A: the rule's codes
    // describe the revenue that was reduced. Without a condition of its own the line uses the same
    // one for both halves.
    const QString deduzida = QString(regra.deducao.isEmpty() ? regra.r : regra.deducao)
                                 .replace(QStringLiteral("{R}"), QStringLiteral("C"));
    // One row per account. The alterations and receipts are read in subqueries and not joined,
    // since a join would repeat the budgeted amount once per movement.
    QString sql = QStringLiteral(
        "WITH PREVISAO_RECEITA AS (SELECT SUM(A.TOTOR) AS VALORINICIAL, "
        "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z WHERE Z.FICHA = A.FICHA AND Z.DTLAN <= :DATA_FIM), 0) "
        "AS ALTERACAO, "
        "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z WHERE Z.FICHA = A.FICHA AND Z.DTLAN <= :DATA_FIM), 0) "
        "AS ARRECADACAO_ACUMULADA "
        "FROM RECDIS A WHERE A.EXTRA = 'N' AND ");
    // UNION ALL follows, and it matters: with plain UNION two accounts with equal amounts would
    // collapse into one row and the line would come out too small.
    sql += propria + QStringLiteral(" GROUP BY A.FICHA ");
    // Deduction accounts A of the deducted accounts C, by budgeted deduction B.
    sql += QStringLiteral(
        "UNION ALL SELECT SUM(B.VALOR) AS VALORINICIAL, "
        "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z WHERE Z.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA "
        "AND Z.DTLAN <= :DATA_FIM), 0) AS ALTERACAO, "
        "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z WHERE Z.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA "
        "AND Z.DTLAN <= :DATA_FIM), 0) AS ARRECADACAO_ACUMULADA "
        "FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
        "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
        "WHERE A.EXTRA = 'N' AND A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' AND A.CODRE NOT LIKE '95%' "
        "AND A.CODRE NOT LIKE '97%' AND ");
    // Grouped by the pair of accounts, because one deduction account can serve several deducted
    // ones. The subqueries are limited to the same pair, so each movement is read for the deducted
    // account it names.
    sql += deduzida + QStringLiteral(" GROUP BY A.FICHA, B.FICHA) ");
    // The updated forecast adds the alteration row by row; the COALESCE in both halves keeps a
    // missing alteration from turning that sum into null. If no account qualifies the totals are
    // null and not zero.
    sql += QStringLiteral(
        "SELECT SUM(VALORINICIAL) AS VlPrevisto, SUM(VALORINICIAL + ALTERACAO) AS VlAtualizado, "
        "SUM(ARRECADACAO_ACUMULADA) AS VlAcumulado FROM PREVISAO_RECEITA");
    return {sql, dataFim(run)};
}

// The consortiums' execution of a computed line, as one more row.
QString consorcio(const QString& cc) {
    // The columns must stay in the order of the main SELECT, since UNION ALL joins them by
    // position. Budget columns are zero, as consortiums contribute execution alone, and each
    // amount is taken less its counterpart ending in A. `cc` has to be rendered on Y and CPD.
    // Without matching details the branch still returns one row of zeros.
    return QStringLiteral(
               "UNION ALL SELECT 0 AS DOTACAO_INICIAL, 0 AS VLATUALIZADO, "
               "COALESCE(SUM(CPD.VLR_EMPENHADO - CPD.VLR_EMPENHADOA), 0) AS DESPESA_EMP_ACUMULADA, "
               "COALESCE(SUM(CPD.VLR_LIQUIDADO - CPD.VLR_LIQUIDADOA), 0) AS DESPESA_LIQ_ACUMULADA, "
               "COALESCE(SUM(CPD.VLR_PAGO - CPD.VLR_PAGOA), 0) AS DESPESA_PAGA_ACUMULADA "
               "FROM CONSORCIO_PDETALHE CPD "
               "INNER JOIN CONSORCIO_PREST CP ON CP.PK_CONSORCIO_PREST = CPD.FK_CONSORCIO_PREST "
               "INNER JOIN CONSORCIO_FICHA Y ON Y.PK_CONSORCIO_FICHA = CPD.FK_CONSORCIO_FICHA "
               "WHERE ") +
           cc + QStringLiteral(" AND CP.DTCONTABIL <= :DATA_FIM ");
}

// Builds one expense line with a row for each budget line B and the execution read in subqueries
// tied to it by FICHA. The rule is tested twice on execution: B must meet it by its own element,
// and the commitment by the element it carries. A commitment thus counts when both agree.
AnnexStatement consultaDespesa(const Anexo12Run& run, const RegraDespesa& regra, bool soTesouro) {
    // The commitment's rendering, used for committed, liquidated and paid amounts, so that the
    // three columns speak of the same commitments.
    const QString c = renderiza(regra.c, principal(soTesouro));
    // For the appropriation changes, which have no commitment Y and must therefore take the
    // element from the budget line.
    const QString cd = renderiza(regra.c, kCD);
    const QString cb = renderiza(regra.c, kCB);
    // comDespesaPessoal is inserted into the committed column alone; liquidated and paid amounts
    // are not filtered by it. colunaPaga brings its own leading comma and joins directly behind
    // the liquidated column. All subqueries carry the condition EXTRA = 'N', as the outer SELECT
    // does.
    QString sql =
        QStringLiteral("WITH PREVISAO_DESPESA AS (SELECT COALESCE(SUM(B.DOTAC), 0) AS DOTACAO_INICIAL, "
                       "COALESCE(SUM(B.DOTAC), 0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                       "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
        cd +
        QStringLiteral(
            " AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM), 0) AS VLATUALIZADO, "
            "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
            "WHERE ") +
        c + u' ' + run.comDespesaPessoal +
        QStringLiteral(
            " AND Y.DATAE <= :DATA_FIM AND D.EXTRA = 'N' AND Y.FICHA = B.FICHA), 0) "
            "AS DESPESA_EMP_ACUMULADA, "
            "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
            "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
        c +
        QStringLiteral(" AND V.DATAE <= :DATA_FIM AND D.EXTRA = 'N' AND Y.FICHA = B.FICHA), 0) "
                       "AS DESPESA_LIQ_ACUMULADA") +
        colunaPaga(run, c) + QStringLiteral("FROM DESDIS B WHERE ") + cb +
        QStringLiteral(" AND B.EXTRA = 'N' GROUP BY B.FICHA ");
    if (regra.consorcio)
        sql += consorcio(renderiza(regra.c, kCC));
    // The run's own text is placed between the last column and FROM, so it has to be empty or
    // begin with a comma and end with a blank.
    sql += QStringLiteral(") SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS DOT_ATUAL, "
                          "SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS "
                          "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           run.sqlRpNaoProcessado + QStringLiteral("FROM PREVISAO_DESPESA");
    return {sql, dataFim(run)};
}

// GO's expense statement: one ungrouped row over every card of the line,
// its commitments and payments not tied to a card; classes on CATEC.
AnnexStatement consultaDespesaGO(const Anexo12Run& run, const RegraDespesa& regra) {
    // The class is the commitment's CATEC with no treasury code in front, so these alias sets are
    // written here and not taken from principal.
    const QString c =
        renderiza(regra.c, {QStringLiteral("D"), QStringLiteral("Y.CATEC"), QStringLiteral("D.SUBFUNCAO")});
    // Appropriation changes again need the budget line's own class, here D.CATEC.
    const QString cd =
        renderiza(regra.c, {QStringLiteral("D"), QStringLiteral("D.CATEC"), QStringLiteral("D.SUBFUNCAO")});
    // Selects the budget lines whose initial appropriation is added up.
    const QString cb =
        renderiza(regra.c, {QStringLiteral("B"), QStringLiteral("B.CATEC"), QStringLiteral("B.SUBFUNCAO")});
    // The subqueries are not tied to B, so each returns the total of the whole line. That is why
    // there is no GROUP BY: with one row per budget line, three budget lines would triple the
    // totals. A single row always results, with zeros where nothing matches, except for whatever
    // the run's own column yields. The consortium flag of a rule is not read here.
    const QString sql =
        QStringLiteral("WITH PREVISAO_DESPESA AS (SELECT COALESCE(SUM(B.DOTAC), 0) AS DOTACAO_INICIAL, "
                       "COALESCE(SUM(B.DOTAC), 0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                       "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
        cd +
        QStringLiteral(" AND D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM), 0) AS VLATUALIZADO, "
                       "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
                       "WHERE ") +
        c + u' ' + run.comDespesaPessoal +
        QStringLiteral(
            " AND Y.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_EMP_ACUMULADA, "
            "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
            "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
        c + QStringLiteral(" AND V.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_LIQ_ACUMULADA") +
        colunaPaga(run, c) + QStringLiteral("FROM DESDIS B WHERE ") + cb +
        QStringLiteral(
            " AND B.EXTRA = 'N') SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS "
            "DOT_ATUAL, SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS "
            "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
        run.sqlRpNaoProcessado + QStringLiteral("FROM PREVISAO_DESPESA");
    return {sql, dataFim(run)};
}

// Line 107 of the alternative 2022 rules: the spending on transferred
// resources as the ledger holds it, per budget line.
AnnexStatement consultaRazao107(const Anexo12Run& run) {
    // The dots are removed in SQL, so 3.1.71 is compared as 3171; the patterns below are written
    // without dots for that reason.
    const QString elementoRazao = QStringLiteral("REPLACE(COALESCE(CDCATEC_STN, CDCATEC), '.', '')");
    // The six health subfunctions plus the 103 others make 109 codes, compared for equality. A
    // code outside these is not counted even within function 10.
    QStringList subfuncoes = kSubfuncoes;
    for (const QString& s : subfuncoesNaoSaude({}))
        subfuncoes.append(s);
    QStringList lista;
    // Quotes each code by hand; they come from constants and contain digits alone.
    for (const QString& s : subfuncoes)
        lista.append(u'\'' + s + u'\'');
    // The same filter goes into all five selections, so the columns differ by ledger account and
    // not by scope. Classes 3 and 4 each have their own nine exclusions, joined inside their
    // branch so that one list cannot affect the other.
    const QString c =
        e({QStringLiteral("CDFUNCAO = '10'"), QStringLiteral("CDSUBFUNCAO IN (%1)").arg(lista.join(u',')),
           algum(QStringLiteral("FONTE_STN"), {"_.600", "_.601", "_.602", "_.603", "_.604", "_.621", "_.622",
                                               "_.631", "_.632", "_.633", "_.636", "_.706", "_.710"}),
           ou({e({elementoRazao + QStringLiteral(" LIKE '3%'"),
                  nenhum(elementoRazao,
                         {"3171", "3173", "3174", "3271", "3273", "3274", "3371", "3373", "3374"})}),
               e({elementoRazao + QStringLiteral(" LIKE '4%'"),
                  nenhum(elementoRazao,
                         {"4471", "4473", "4474", "4571", "4573", "4574", "4671", "4673", "4674"})})})});
    // One selection fills one of the five result columns from a set of ledger accounts.
    struct Selecao {
        // Index into `nomes`; the other four columns of the selection are written as zero.
        int coluna;
        // True for accounts whose balance is credits less debits, false for debits less credits.
        // It decides the sign of the amount.
        bool credora;
        // Prefixes of BALCO. They overlap between selections on purpose of the arithmetic: 6221304
        // matches 62213, so it is part of the committed, liquidated and paid amounts at once.
        QStringList contas;
    };
    const QList<Selecao> selecoes = {
        {0, false, {"52211", "7531"}},
        {1, false, {"52211", "52212", "52219", "7531"}},
        {2, true, {"62213", "8532"}},
        {3, true, {"6221303", "6221304", "6221307", "85323", "85324", "85327"}},
        {4, true, {"6221304", "85324"}},
    };
    // The names must keep the order of the column indexes, 0 to 4, and match what the outer SELECT
    // adds up.
    const QStringList nomes = {"DOTACAO_INICIAL", "VLATUALIZADO", "DESPESA_EMP_ACUMULADA",
                               "DESPESA_LIQ_ACUMULADA", "DESPESA_PAGA_ACUMULADA"};
    QStringList partes;
    // Gives one SELECT per selection, with identical columns so that they can be united. For the
    // paid amounts, index 4, columns 0 to 3 are zero and the last is SUM(CREDI) - SUM(DEBIT).
    for (const Selecao& s : selecoes) {
        QStringList colunas = {QStringLiteral("FICHA_DES AS FICHA")};
        for (int i = 0; i < nomes.size(); ++i) {
            const QString valor = i != s.coluna ? QStringLiteral("0")
                                  : s.credora   ? QStringLiteral("SUM(CREDI) - SUM(DEBIT)")
                                                : QStringLiteral("SUM(DEBIT) - SUM(CREDI)");
            // The cast gives the zero columns and the sums one type, so the branches of the union
            // agree.
            colunas.append(QStringLiteral("CAST(%1 AS NUMERIC(14,2)) AS %2").arg(valor, nomes.at(i)));
        }
        // Grouped by budget line, leaving out ledger entries that name none.
        partes.append(
            QStringLiteral("SELECT %1 FROM CONDIA_OXB WHERE %2 AND %3 AND FICHA_DES IS NOT NULL "
                           "AND DATAE <= :DATA_FIM GROUP BY FICHA_DES")
                .arg(colunas.join(QStringLiteral(", ")), c, algum(QStringLiteral("BALCO"), s.contas)));
    }
    // This is UNION, which drops equal rows. The FICHA column prevents a loss: rows of one
    // selection differ by budget line, and rows of two selections for the same budget line are
    // equal just when all their amounts are zero.
    const QString sql =
        QStringLiteral(
            "WITH PREVISAO_DESPESA AS (%1) SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, "
            "SUM(VLATUALIZADO) AS DOT_ATUAL, SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
            "SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ")
            .arg(partes.join(QStringLiteral(" UNION "))) +
        run.sqlRpNaoProcessado + QStringLiteral("FROM PREVISAO_DESPESA");
    return {sql, dataFim(run)};
}

// Lines 55 and 56 (kind 3) and 67 and 68 (kind 4): the exercise's execution
// of the application modalities that make up for an earlier shortfall, by
// the year the shortfall belongs to.
AnnexStatement consultaControle(const Anexo12Run& run, int codigoLinha, bool restos) {
    // The first line of the pair, for the year before; the next code covers all earlier years. 55
    // and 56 belong to the percentage, 67 and 68 to the cancelled commitments.
    const int anterior = restos ? 67 : 55;
    // Any other code is refused, because it would otherwise be treated like the second line of the
    // pair and return the amounts of earlier years under a wrong row.
    if (codigoLinha != anterior && codigoLinha != anterior + 1)
        throw std::invalid_argument("annex 12 control line without a condition: " +
                                    std::to_string(codigoLinha));
    const QString k =
        QStringLiteral("D.modalidade IN %1  AND Y.ANO_REF %2 :ANO_REF ")
            .arg(restos ? QStringLiteral("('35','45','75','95')") : QStringLiteral("('36','46','76','96')"),
                 codigoLinha == anterior ? QStringLiteral("=") : QStringLiteral("<="));
    // Shared by the liquidated and the paid subquery, both of which call their table V and reach
    // the commitment through its PKEMP.
    const QString juncao =
        QStringLiteral("INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = "
                       "Y.FICHA WHERE ");
    // The subqueries depend on nothing in the outer row; CADCLI just supplies a row to select
    // from. As the final SELECT adds the rows up, the totals are right with exactly one row in
    // that table, and two would double them.
    const QString sql =
        QStringLiteral(
            "WITH CONTROLE_PERCENTUAL AS (SELECT '' AS TIPO, "
            "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
        k +
        QStringLiteral("AND Y.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_EMP_ACUMULADA, "
                       "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V ") +
        juncao + k +
        QStringLiteral("AND V.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_LIQ_ACUMULADA, "
                       "COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V ") +
        juncao + k +
        QStringLiteral(
            "AND V.DTLAN <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_PAGA_ACUMULADA FROM CADCLI) "
            "SELECT SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS "
            "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA FROM CONTROLE_PERCENTUAL");
    QVariantMap params = dataFim(run);
    // Bound as text and one year apart for the two lines: with 2023 the first gets "2022" and the
    // second "2021".
    params.insert(QStringLiteral("ANO_REF"), QString::number(run.ano - (codigoLinha == anterior ? 1 : 2)));
    return {sql, params};
}

// The unpaid commitments of health's own resources carried into the
// exercise, by the year they were registered.
// `recursos` is the resource condition on the commitment XE.
AnnexStatement consultaRestos(const Anexo12Run& run, const QString& recursos) {
    // The common FROM and WHERE of the subqueries. `recursos` must bring its own parentheses, as
    // it stands between AND terms. The first "WHERE " in this text is where the conditions are cut
    // out below, so no earlier one may appear.
    const QString base =
        QStringLiteral("FROM DESPES XE INNER JOIN DESDIS XD ON XD.FICHA = XE.FICHA WHERE XD.EXTRA = 'S' AND "
                       "XD.BALCO LIKE '3211%' AND XE.CFPRO_ANT LIKE '10%' AND ") +
        recursos + QStringLiteral(" AND XD.RPROC = 'N' ");
    // Ties a subquery to the year X.ANO of the outer row. The registered year has priority; the
    // commitment's date is used where it is null, and the list of years at the end uses the same
    // expression so that both agree.
    const QString doAno = QStringLiteral("AND COALESCE(XE.ANO_RESTO, EXTRACT(YEAR FROM XE.DATAE)) = X.ANO ");
    // Gives the unpaid balance at a date expression. The procedure needs its own joins, so just
    // the conditions of `base` are reused: mid starts six characters after the position found, the
    // length of "WHERE " with its blank.
    auto apagar = [&](const QString& data) {
        return QStringLiteral(
                   "COALESCE((SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR(%1) A INNER JOIN DESPES XE ON "
                   "XE.PKEMP = A.PKEMP INNER JOIN DESDIS XD ON XD.FICHA = XE.FICHA WHERE ")
                   .arg(data) +
               base.mid(base.indexOf(QStringLiteral("WHERE ")) + 6) + doAno + QStringLiteral("), 0)");
    };
    // Returns one row per year of registration. Registered amounts are the commitments dated up to
    // the previous exercise; cancellations are the negative ones up to the final date, multiplied
    // by -1 to come out positive. The balance is read twice: at the final date, and at the end of
    // the year itself, where '31.12.' || X.ANO gives 31.12.2021 for 2021.
    const QString sql =
        QStringLiteral("SELECT X.ANO, COALESCE((SELECT CAST(SUM(XE.VADEM) AS DOUBLE PRECISION) ") + base +
        doAno +
        QStringLiteral("AND EXTRACT(YEAR FROM XE.DATAE) <= :ANO_ANTERIOR), 0) AS INSCRITOS, "
                       "COALESCE((SELECT CAST(SUM(XE.VADEM * -1) AS DOUBLE PRECISION) ") +
        base + doAno +
        QStringLiteral(
            "AND XE.VADEM < 0 AND XE.DATAE <= :DATA_FIM), 0) AS CANCELADOS, "
            "COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P INNER JOIN DESPES XE ON XE.PKEMP = "
            "P.PKEMP INNER JOIN DESDIS XD ON XD.FICHA = XE.FICHA WHERE ") +
        base.mid(base.indexOf(QStringLiteral("WHERE ")) + 6) + doAno +
        QStringLiteral("AND P.DTLAN <= :DATA_FIM), 0) AS PAGOS, ") + apagar(QStringLiteral(":DATA_FIM")) +
        QStringLiteral(" AS APAGAR, ") + apagar(QStringLiteral("'31.12.' || X.ANO")) +
        QStringLiteral(
            " AS PARCELA FROM (SELECT DISTINCT COALESCE(XE.ANO_RESTO, EXTRACT(YEAR FROM XE.DATAE)) AS ANO ") +
        base + QStringLiteral(") X ORDER BY X.ANO");
    QVariantMap params = dataFim(run);
    // Bound as a number, since it is compared with the year that EXTRACT returns.
    params.insert(QStringLiteral("ANO_ANTERIOR"), run.ano - 1);
    return {sql, params};
}

// Restricts the listing to the minimum's own resources in the older classification: source 211 of
// any leading digit, or source 001 when its type is SD.
AnnexStatement consultaRestos2019(const Anexo12Run& run) {
    return consultaRestos(
        run, QStringLiteral(
                 "(XE.FONTE_STN LIKE '_.211%' OR (XE.FONTE_STN LIKE '_.001%' AND XE.TIPO_MSC = 'SD'))"));
}

// GO from 2023: the minimum's resources of the 2023 classification.
AnnexStatement consultaRestos2023GO(const Anexo12Run& run) {
    // Source 500 counts with any complement, whereas 502 needs complement 1002; the inner
    // parentheses bind that test to 502.
    return consultaRestos(
        run, QStringLiteral(
                 "(XE.FONTE_STN LIKE '_.500%' OR (XE.FONTE_STN LIKE '_.502%' AND XE.COMPFR_STN = '1002'))"));
}

// Returns a reference into the list it is given, so the list has to outlive the use of the rule.
// The lists in statics do; the temporary list of 2025 lives until the end of the full expression,
// which includes the call that builds the statement.
template <typename Regra> const Regra& regraDaLinha(const QList<Regra>& regras, int codigo) {
    for (const Regra& r : regras)
        if (r.codigo == codigo)
            return r;
    // An unconditioned statement would total every account.
    throw std::invalid_argument("annex 12 line without a condition: " + std::to_string(codigo));
}

using Construtor = std::function<AnnexStatement(const Anexo12Run&, int)>;

// Takes the rule function and not its result, so a year's list is built when a line of it is first
// asked for, and not while the map of builders is being filled.
Construtor receita(const RegrasReceita& (*regras)()) {
    return [regras](const Anexo12Run& run, int codigo) {
        return consultaReceita(run, regraDaLinha(regras(), codigo));
    };
}

// Maps a statement builder to the function that makes its SQL from the run and a line code. The
// entries choose three things: the rule list, the statement shape, national or GO, and whether the
// commitment's treasury element is read alone. The restos builders ignore the line code, since
// they list years and not lines.
const std::map<QString, Construtor>& construtores() {
    static const std::map<QString, Construtor> c = {
        {"GetFiltroReceita2019", receita(receita2019)},
        {"GetFiltroReceita2020", receita(receita2020)},
        {"GetFiltroReceita2022", receita(receita2022)},
        {"GetFiltroReceita2022RS", receita(receita2022RS)},
        {"GetFiltroReceita2022Layout1506", receita(receita2022Layout1506)},
        {"GetFiltroReceita2023", receita(receita2023)},
        {"GetFiltroReceita2025", receita(receita2025)},
        {"GetFiltroDespesa2019",
         [](const Anexo12Run& run, int codigo) {
             // The last argument makes the commitment's element come from CATEC_STN without the
             // fallback to CATEC.
             return consultaDespesa(run, regraDaLinha(despesa2019(), codigo), true);
         }},
        {"GetFiltroDespesa2020",
         [](const Anexo12Run& run, int codigo) {
             return consultaDespesa(run, regraDaLinha(despesa2020(), codigo), true);
         }},
        {"GetFiltroRestos2019", [](const Anexo12Run& run, int) { return consultaRestos2019(run); }},
        {"GetFiltroRestos2019GO", [](const Anexo12Run& run, int) { return consultaRestos2019(run); }},
        {"GetFiltroRestos2023GO", [](const Anexo12Run& run, int) { return consultaRestos2023GO(run); }},
        {"GetFiltroReceita2019GO", receita(receita2019)},
        {"GetFiltroReceita2023GO", receita(receita2023GO)},
        {"GetFiltroDespesa2019RO",
         [](const Anexo12Run& run, int codigo) {
             // RO changes the rules but keeps the national statement.
             return consultaDespesa(run, regraDaLinha(despesa2019RO(), codigo), true);
         }},
        {"GetFiltroDespesa2020RO",
         [](const Anexo12Run& run, int codigo) {
             return consultaDespesa(run, regraDaLinha(despesa2020RO(), codigo), true);
         }},
        {"GetFiltroDespesa2019GO",
         [](const Anexo12Run& run, int codigo) {
             // GO has a statement of its own, because its rules read CATEC and its columns are not
             // tied to single budget lines.
             return consultaDespesaGO(run, regraDaLinha(despesa2019GO(), codigo));
         }},
        {"GetFiltroDespesa2023GO",
         [](const Anexo12Run& run, int codigo) {
             return consultaDespesaGO(run, regraDaLinha(despesa2023GO(), codigo));
         }},
        {"GetFiltroDespesa2022",
         [](const Anexo12Run& run, int codigo) {
             return consultaDespesa(run, regraDaLinha(despesa2022(), codigo), true);
         }},
        {"GetFiltroDespesa2022Layout1506",
         [](const Anexo12Run& run, int codigo) {
             if (codigo == 107)
                 return consultaRazao107(run);
             // From this layout on the element falls back to CATEC, so commitments without a
             // treasury element can still match.
             return consultaDespesa(run, regraDaLinha(despesa2022Layout1506(), codigo), false);
         }},
        {"GetFiltroDespesa2023",
         [](const Anexo12Run& run, int codigo) {
             return consultaDespesa(run, regraDaLinha(despesa2023(), codigo), false);
         }},
        {"GetFiltroDespesa2025",
         [](const Anexo12Run& run, int codigo) {
             // The rules are rebuilt for each line asked, as they depend on the run's text. The
             // temporary list survives until consultaDespesa has returned its finished statement,
             // so the reference into it is valid throughout.
             return consultaDespesa(run, regraDaLinha(despesa2025(run.excetoCatec), codigo), false);
         }},
    };
    return c;
}

// The control statements of 2020 to 2025 are one text.
bool controle(const QString& builder, bool& restos) {
    // Recognizes six names, two for each of three years. `restos` is written just when a name
    // matches, so a caller must not read it after a false result.
    for (const char* ano : {"2020", "2022", "2023"}) {
        if (builder == QStringLiteral("GetFiltroControlePercentual") + QString::fromLatin1(ano)) {
            restos = false;
            return true;
        }
        if (builder == QStringLiteral("GetFiltroControleRestos") + QString::fromLatin1(ano)) {
            restos = true;
            return true;
        }
    }
    return false;
}

} // namespace

bool construida(const QString& builder) {
    // Needed as an output argument; its value is not used for this question.
    bool restos = false;
    return conjuntosLinhas().count(builder) || conjuntosSomas().count(builder) ||
           construtores().count(builder) || controle(builder, restos);
}

// Kind 1 asks for the main rows and kind 2 for those after the yearly listing; other kinds give an
// empty list. A name that belongs to a sum or statement builder makes at() throw
// std::out_of_range.
QList<LinhaAnexo12> linhas(const QString& builder, const Anexo12Run& run, int tipoLinhas) {
    const ConjuntoLinhas& conjunto = conjuntosLinhas().at(builder);
    // Returned as stored: no year is filled in and no section is derived, since these rows bring
    // their section with them.
    if (tipoLinhas == 2)
        return conjunto.seguintes;
    if (tipoLinhas != 1)
        return {};
    // Two policies: most sets include the section of unpaid commitments when run.apaga is off,
    // while those of 2020 and 2023 include it when run.apagaRp is on. The two flags are not
    // opposites of each other, so each set reads just its own.
    const bool comRestos = conjunto.restos == GuardaRestos::SemApaga ? !run.apaga : run.apagaRp;
    // Picks the column letter for the 2019 captions: in the sixth period "VI({VI})" becomes
    // "VI(h)", in the others "VI(i)".
    const QString aplicada = run.bimestre == u"6" ? QStringLiteral("h") : QStringLiteral("i");
    QList<LinhaAnexo12> result;
    // Lives outside the loop so that rows inherit the section last opened. Rows before the first
    // listed code would have an empty one, which is why both lists of sections start at code 1.
    QString secao;
    // Loops over copies, as the caption is changed below and the stored rows must keep their year
    // marks for other exercises.
    for (LineDef linha : conjunto.linhas) {
        // Looked up before the skip, so that a skipped row still opens its section. Row 58 starts
        // EXECUCAO_RESTOS, rows 58 to 62 are left out when it is not wanted, and row 63 opens
        // TOTAL_RESTOS and is kept.
        for (const auto& [codigo, nome] : conjunto.secoes)
            if (codigo == linha.codigo)
                secao = nome;
        if (secao == u"EXECUCAO_RESTOS" && !comRestos)
            continue;
        // Replacing {VI} has no effect on captions without it, so one path serves all layouts.
        linha.descricao = comAnos(linha.descricao, run.ano).replace(QStringLiteral("{VI}"), aplicada);
        result.append({linha, secao});
    }
    return result;
}

// Returns the formulas of one report part, each with the kind of adder that applies to the whole
// part. The builder must be known, or at() throws.
QList<SomaAnexo12> somas(const QString& builder, int tipoRelatorio) {
    const auto& grupos = conjuntosSomas().at(builder);
    // A part without formulas is normal, such as 5 in the 2022 set, and gives an empty list and
    // not an error.
    const auto it = grupos.find(tipoRelatorio);
    if (it == grupos.end())
        return {};
    QList<SomaAnexo12> result;
    // Keeps the stored order, in which subtotals come before the totals that use them.
    for (const SumDef& s : it->second.second)
        result.append({it->second.first, s});
    return result;
}

// The control builders are recognized by name and are not in the map, so they have to be tried
// first; at() would throw for them. Errors surface as exceptions: out_of_range for an unknown
// builder, and for most builders invalid_argument for a line without a rule.
AnnexStatement filtro(const QString& builder, const Anexo12Run& run, int codigoLinha) {
    bool restos = false;
    if (controle(builder, restos))
        return consultaControle(run, codigoLinha, restos);
    return construtores().at(builder)(run, codigoLinha);
}

QString colunaPaga(const Anexo12Run& run, const QString& filtroLinha) {
    // The state layout of GO groups no budget lines: its paid column is not per line.
    const bool porFicha = !run.estadualGO();
    // Begins with a comma and ends with a blank, because it is pasted between the liquidated
    // column and FROM. `filtroLinha` must be rendered on D and Y, the aliases joined here. With
    // porFicha the subquery refers to B and works just inside a statement whose outer budget line
    // has that alias.
    return QStringLiteral(
               ",COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES Y ON Y.PKEMP = "
               "V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           filtroLinha + QStringLiteral("  AND V.DTLAN <= :DATA_FIM ") +
           (porFicha ? QStringLiteral("AND Y.FICHA = B.FICHA ") : QString()) +
           QStringLiteral(" AND D.EXTRA = 'N' ),0) AS DESPESA_PAGA_ACUMULADA ");
}

// The parameter dataFim hides the function of the same name in this scope. Conditions are written
// directly on the table names DESDIS and DESPES and not on tokens, since this statement has one
// set of aliases.
AnnexStatement listagemSaude(int linha, const QDate& dataFim) {
    // The exercise follows from the date, so the list for 2022 is chosen by any date within 2022,
    // and the cut at that date is applied separately.
    const int ano = dataFim.year();
    // Hides the revenue helper of the same name: here the source is read from the budget line
    // DESDIS.
    auto fonte = [](const QStringList& fontes) { return algum(QStringLiteral("DESDIS.FONTE_STN"), fontes); };
    auto fonteMsc = [](const char* f, const char* msc) {
        return QStringLiteral("(DESDIS.FONTE_STN LIKE '%1%' AND DESDIS.TIPO_MSC = '%2')")
            .arg(QString::fromLatin1(f), QString::fromLatin1(msc));
    };
    const QString saude = QStringLiteral("DESDIS.CFPRO LIKE '10%'");
    // Reads the class of the commitment itself, so one without a treasury class is left out of the
    // lists that use this test.
    const QString correnteCapital = algum(QStringLiteral("DESPES.CATEC_STN"), {"3", "4"});
    // Used for 2022 and 2023; 2024 and 2025 have their own list, with 604 and 605 added.
    const QStringList transferencias2022 = {"_.600", "_.621", "_.622", "_.601", "_.603", "_.631",
                                            "_.632", "_.633", "_.636", "_.634", "_.635", "_.659"};
    const QStringList transferencias2019 = {"_.212", "_.213", "_.214", "_.215", "_.230",
                                            "_.220", "_.240", "_.250", "_.290", "2.211"};
    QString k;
    if (linha == 1) {
        if (ano == 2019)
            k = e({saude,
                   algum(QStringLiteral("DESPES.CATEC_STN"), {"3.1", "3.2", "3.3", "4.4", "4.5", "4.6"})});
        else if (ano == 2020 || ano == 2021)
            k = e({saude, ou({fonte({"1.211"}), fonteMsc("1.001", "SD")}), correnteCapital});
        else if (ano == 2022)
            k = e(
                {saude,
                 ou({fonte({"1.500"}), e({fonte({"1.501"}), QStringLiteral("DESDIS.COMPFR_STN = '1002'")})}),
                 correnteCapital});
        else if (ano >= 2023 && ano <= 2025)
            k = e(
                {saude,
                 ou({fonte({"_.500"}), e({fonte({"_.502"}), QStringLiteral("DESDIS.COMPFR_STN = '1002'")})}),
                 correnteCapital});
    } else if (linha == 2) {
        if (ano == 2019)
            k = e({saude, ou({fonteMsc("_.001", "N"), fonte(transferencias2019), fonteMsc("2.001", "SD")})});
        else if (ano == 2020 || ano == 2021)
            k = e({saude, ou({fonte(transferencias2019), fonteMsc("_.001", "N"), fonteMsc("2.001", "SD")}),
                   correnteCapital});
        else if (ano == 2022)
            k = e({saude,
                   ou({fonte(transferencias2022),
                       e({fonte({"_.500", "_.501"}),
                          QStringLiteral("DESDIS.COMPFR_STN NOT IN ('1070', '1001', '1002')")}),
                       e({fonte({"2.500", "2.501"}), QStringLiteral("DESDIS.COMPFR_STN = '1002'")})}),
                   correnteCapital});
        else if (ano == 2023)
            k = e({saude,
                   ou({fonte(transferencias2022),
                       e({fonte({"_.500", "_.502"}), QStringLiteral("DESDIS.COMPFR_STN <> '1002'")})}),
                   correnteCapital});
        else if (ano == 2024 || ano == 2025)
            k = e({saude,
                   ou({fonte({"_.600", "_.601", "_.602", "_.603", "_.604", "_.605", "_.621", "_.622", "_.631",
                              "_.632", "_.633", "_.634", "_.635", "_.636", "_.659"}),
                       e({fonte({"_.500", "_.502"}), QStringLiteral("DESDIS.COMPFR_STN <> '1002'")})}),
                   correnteCapital});
    }
    // A line or exercise without a list lists nothing.
    if (k.isEmpty())
        k = QStringLiteral("1 = 0");
    // Starts from the commitments and their budget lines; the descriptive tables are joined with
    // LEFT JOIN, so a commitment without a supplier, tender or debt record still appears with
    // nulls there. A table with two rows for one key would repeat the commitment. The condition is
    // appended behind AND and therefore has to be a closed term, which e and the constant "1 = 0"
    // both are.
    const QString sql =
        QStringLiteral(
            "SELECT DESPES.*, Z.ID_AD_REQ, MODLIC.DESCMOD || ' ' || DESPES.NUMLICMOD AS LICMOD, "
            "DESDIS.CODLO, "
            "DESDIS.CFPRO, DESDIS.PROJATIV, DESDIS.ACAO, DESDIS.EXTRA, DESDIS.EMPRESA, DESFOR.NOME, "
            "DESFOR.ENDER, "
            "DESFOR.CEP, DESFOR.CEPCI, DESFOR.COMPL, DESFOR.INSMF, TABEMPRESA.NOME AS EMPRESANOME, "
            "DESDIS.FONGRUPO || '.' || DESDIS.FONCODIGO AS FONTE, TABCATEC.NOME AS NCATEC, TABACAO.NOME AS "
            "NCFPRO, "
            "FONGRUPO.FONGRUPODESC AS FONTE_NOME, "
            "CASE WHEN DESDIS.EXTRA = 'S' THEN EXTRA.DESCRICAO ELSE TABUNIDADE.NOME END AS NCODLO, "
            "FONRO.DESCRICAO AS NFONRO, VG.VINGRUPONOME, VC.VINCODIGONOME, "
            "LPAD(CAST(DV.NDIV AS VARCHAR(10)), 6, '0') || '/' || DV.ANODIV AS NRDIV, CADLICITACAO.CODMOD, "
            "CADLICITACAO.ANOMOD, CADLICITACAO.MASCMOD, MODLIC.DESCMODLEI, MODLIC.DESCMOD, MODLIC.SIGLAMOD, "
            "MODLIC.MASCMOD AS MASCMODLIC, FS.NOME AS FONTE_STN_NOME "
            "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
            "LEFT JOIN AD_REQUISICAO Z ON Z.PK_AD_REQ = DESPES.PK_AD_REQ "
            "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
            "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
            "LEFT JOIN TABCATEC ON TABCATEC.CATEGORIA = DESPES.CATEGORIA AND TABCATEC.GRUPO = DESPES.GRUPO "
            "AND TABCATEC.MODALIDADE = DESPES.MODALIDADE AND TABCATEC.ELEMENTO = DESPES.ELEMENTO "
            "AND TABCATEC.DESDOBRO = DESPES.DESDOBRO "
            "LEFT JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO "
            "LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = DESDIS.FONGRUPO "
            "LEFT JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA "
            "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO "
            "LEFT JOIN FONRO ON FONRO.FONRO = DESPES.FONRO "
            "LEFT JOIN VINGRUPO VG ON VG.VINGRUPO = DESPES.VINGRUPO "
            "LEFT JOIN VINCODIGO VC ON VC.VINGRUPO = DESPES.VINGRUPO AND VC.VINCODIGO = DESPES.VINCODIGO "
            "LEFT JOIN DIVIDA DV ON DV.PKDIV = DESPES.PKDIV "
            "LEFT JOIN CADLICITACAO ON CADLICITACAO.NLICITACAO = DESPES.NUMLIC "
            "LEFT JOIN MODLICANO ON MODLICANO.CODMOD = CADLICITACAO.CODMOD AND MODLICANO.EMPRESA = "
            "CADLICITACAO.EMPRESA AND MODLICANO.ANOMOD = CADLICITACAO.ANOMOD "
            "LEFT JOIN MODLIC ON MODLIC.CODMOD = MODLICANO.CODMOD "
            "LEFT JOIN FONTE_STN FS ON FS.FONTE_STN = COALESCE(DESDIS.FONTE_STN, DESPES.FONTE_STN) "
            "WHERE DESPES.DATAE <= :DATA_FIM AND ") +
        k + QStringLiteral(" ORDER BY DESPES.PKEMP");
    // The date is the single bound value; the rest of the condition comes from constants.
    return {sql, {{QStringLiteral("DATA_FIM"), dataFim}}};
}

// Writes the staff exclusion on the commitment Y as an AND chain without outer parentheses, each
// term padded with blanks. despesa2025 relies on this form: it searches for the exact COALESCE
// expression, trims the ends and adds the parentheses.
QString excetoCatec() {
    QStringList condicoes;
    // One term per entry of kPessoal, so a change to that list reaches the 2023 rules and this
    // text together.
    for (const QString& p : kPessoal)
        condicoes.append(QStringLiteral(" (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '%1%') ").arg(p));
    return condicoes.join(QStringLiteral(" AND "));
}

} // namespace zuvera::fiscal::rreo::regras12
