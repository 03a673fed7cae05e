// The state layout of SP, 2022 to 2025: lines, sums and the two ledger
// rules, with what 2023 and 2024 change. Every value comes from the ledger
// of the capitalised plan's pension entities.
#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo4/regras.h"
#include "fiscal/rreo/anexo4/tabelas.h"
#include "fiscal/rreo/anexo4/texto_sql.h"

#include <map>
#include <stdexcept>

namespace zuvera::fiscal::rreo::anexo4 {

namespace {

// Lays out the SP revenue and expense rows for each year and fills two SQL templates that read the
// ledger. The row list and the rule tables start from 2022 and take yearly changes; linhasSP and
// somasSP return rows and totals, and filtroSP sends a row to receitaSP or despesaSP. Those find
// the row's rule, turn its prefixes into conditions, fill the template and bind the end date with
// its month. A row code ties the parts together, so a row changed in one table usually needs its
// sums and its rule changed too.
LineDef L(int n1, int n2, int n3, int codigo, const char* descricao, const QString& filtro) {
    return {n1, n2, n3, codigo, QString::fromUtf8(descricao), filtro, QString()};
}

// Codes 1 to 29 are revenue, 30 to 41 expense: unique across both sections.
constexpr int kUltimaReceita = 29;

// Rows marked kFiltroSql have a rule in the tables below, found by their code; those marked
// kFiltroSoma read no ledger of their own. The codes must keep revenue at 29 or below, since
// linhasSP assigns the section by that limit.
QList<LineDef> linhasSP2022() {
    return {
        L(1, 0, 0, 1, "RECEITAS CORRENTES (I)", kFiltroSoma),
        L(1, 1, 0, 2, "  Receitas de Contribuições", kFiltroSoma),
        L(1, 1, 1, 3, "    Contribuição do Servidor Ativo Civil", kFiltroSql),
        L(1, 1, 2, 4, "    Contribuição do Servidor Inativo Civil", kFiltroSql),
        L(1, 1, 3, 5, "    Contribuição de Pensionista Civil", kFiltroSql),
        L(1, 2, 0, 6, "  Compensação Previdenciária entre RGPS e RPPS", kFiltroSql),
        L(1, 3, 0, 7, "  Receita Patrimonial", kFiltroSoma),
        L(1, 3, 1, 8, "    Receitas Imobiliárias", kFiltroSql),
        L(1, 3, 2, 9, "    Receitas de Valores Mobiliários", kFiltroSql),
        L(1, 3, 3, 10, "    Outras Receitas Patrimoniais", kFiltroSql),
        L(1, 4, 0, 11, "  Outras Receitas Correntes", kFiltroSql),
        L(2, 0, 0, 12, "RECEITAS DE CAPITAL (II)", kFiltroSoma),
        L(2, 1, 0, 13, "    Alienação de Bens", kFiltroSql),
        L(2, 2, 0, 14, "    Amortização de Empréstimos", kFiltroSql),
        L(2, 3, 0, 15, "    Outras Receitas de Capital", kFiltroSql),
        L(3, 0, 0, 16, "RECEITAS INTRA-ORÇAMENTÁRIAS (III)", kFiltroSoma),
        L(3, 1, 0, 17, "  Contribuição Patronal do Exercício", kFiltroSoma),
        L(3, 2, 1, 18, "    Contribuição Patronal Ativo Civil", kFiltroSql),
        L(3, 2, 2, 19, "    Contribuição Patronal Inativo Civil", kFiltroSql),
        L(3, 2, 3, 20, "    Contribuição Patronal Pensionista Civil", kFiltroSql),
        L(3, 3, 0, 21, "  Receita de Capital Intra-Orçamentária", kFiltroSoma),
        L(3, 3, 1, 22, "    Alienação de Bens", kFiltroSql),
        L(3, 3, 2, 23, "    Amortização de Empréstimos", kFiltroSql),
        L(3, 3, 3, 24, "    Outras Receitas de Capital", kFiltroSql),
        L(3, 4, 0, 25, "  Outras Receitas Intra-Orçamentárias", kFiltroSql),
        L(4, 0, 0, 26, "DEDUÇÕES DE RECEITA ORÇAMENTÁRIA  IV", kFiltroSql),
        L(5, 0, 0, 27, "TRANSFERÊNCIAS FINANCEIRAS PARA COBERTURA DE DÉFICIT (V)", kFiltroSql),
        L(6, 0, 0, 28, "OUTROS APORTES FINANCEIROS AO RPPS (VI)", kFiltroSql),
        L(7, 0, 0, 29, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS (VII) = (I+II+III+V+VI) - IV", kFiltroSoma),
        L(9, 1, 0, 30, "  ADMINISTRAÇÃO (VII)", kFiltroSoma),
        L(9, 1, 1, 31, "    Despesas Correntes", kFiltroSql),
        L(9, 1, 2, 32, "    Despesas de Capital", kFiltroSql),
        L(9, 2, 0, 33, "  PREVIDÊNCIA SOCIAL (VIII)", kFiltroSoma),
        L(9, 2, 1, 34, "    Aposentadorias", kFiltroSql),
        L(9, 2, 2, 35, "    Pensões", kFiltroSql),
        L(9, 2, 3, 36, "    Outros Benefícios Previdenciários", kFiltroSql),
        L(9, 3, 0, 37, "  Outras Despesas Previdenciárias", kFiltroSoma),
        L(9, 3, 1, 38, "    Compensação Previdenciária ao RGPS", kFiltroSql),
        L(9, 4, 0, 39, "  RESERVA DO RPPS (SUPERÁVIT PREVISTO NO ORÇAMENTO) (IX)", kFiltroSql),
        L(9, 5, 0, 40, "  TOTAL DAS DESPESAS PREVIDENCIÁRIAS (X)=(VII+VIII+IX)", kFiltroSoma),
        L(9, 6, 0, 41, "  RESULTADO PREVIDENCIÁRIO (XI) = (VII - X)", kFiltroSoma),
    };
}

// The rename in 2023 restates the whole row with its numbers and code. Removing row 36 in 2024
// goes together with kSomaDespesaSP2024, whose total no longer names it.
const std::map<int, LayoutChanges> kMudancasLinhasSP = {
    {2023, {.lines = {{L(9, 3, 1, 38, "    Compensações a Regimes de Previdência", kFiltroSql)}}}},
    {2024, {.removedLines = {36}}},
};

// The yearly lists are set up on the first call and kept for the life of the program.
const LayoutYears<QList<LineDef>>& anosLinhasSP() {
    static const LayoutYears<QList<LineDef>> anos(2022, linhasSP2022(), kMudancasLinhasSP, applyLineChanges);
    return anos;
}

// Sums of 2022 and 2023; 2024 drops row 36 from the social security total.
const QList<SumDef> kSomaReceitaSP = {{2, "3+4+5+"},     {7, "8+9+10+"},           {1, "2+6+7+11+"},
                                      {12, "13+14+15+"}, {17, "18+19+20+"},        {21, "22+23+24+"},
                                      {16, "17+21+25+"}, {29, "1+12+16+27+28+26-"}};
// Row 37 stands before 33, and 33 before 40, because each is read by the later one. With 10 in row
// 38 and 50, 20 and 5 in rows 34 to 36, row 37 is 10 and row 33 is 85.
const QList<SumDef> kSomaDespesaSP = {{30, "31+32+"}, {37, "38+"}, {33, "34+35+36+37+"}, {40, "30+33+39+"}};
// Serves 2024 and the years after it. It differs from the list above in row 33 alone, and a change
// to the other totals has to be made in both.
const QList<SumDef> kSomaDespesaSP2024 = {{30, "31+32+"}, {37, "38+"}, {33, "34+35+37+"}, {40, "30+33+39+"}};

// ---------------------------------------------------------------------------
// Rules. Revenue codes are compared without their dots; the exclusion of row
// 11 follows its codes.

struct RegraCodigosSP {
    // The row code the rule belongs to; regraDaLinha looks the rule up by it.
    int codigo = 0;
    Prefixos codigos;
};

const QList<RegraCodigosSP> kReceitaSP2022 = {
    {3, {{"1215011", "1215014", "121503"}}},
    {4, {{"1215012", "1215015", "7215012", "7215015"}}},
    {5, {{"1215013", "1215016"}}},
    {6, {{"199903"}}},
    {8, {{"131"}}},
    {9, {{"132"}}},
    {10, {{"133", "134", "135", "136", "139"}}},
    {11, {{"1216", "1219", "16", "19"}, {"199903"}}},
    {13, {{"22"}}},
    {14, {{"23"}}},
    {15, {{"21", "24", "29"}}},
    {18, {{"1215021", "1215022", "1215511", "7215021", "7215022", "7215511"}}},
    {19, {{"1215501", "1215503", "1215512", "7215501", "7215503", "7215512"}}},
    {20, {{"1215502", "1215504", "1215513", "7218033", "7218036", "7218043"}}},
    {22, {{"82"}}},
    {23, {{"83"}}},
    {24, {{"81", "84", "89"}}},
    {25, {{"7216", "7219", "722", "724", "73", "76", "79"}}},
};
// Rows 6 and 11 change together: the code that row 6 counts must be the one row 11 leaves out, or
// the revenue would be counted twice or lost. Row 20 moves from codes under 7218 to codes under
// 7215.
const std::map<int, QList<RegraCodigosSP>> kReceitaSPMudancas = {
    {2023,
     {{3, {{"1215011", "1215014", "1215030"}}},
      {4, {{"1215012", "1215015"}}},
      {6, {{"1999030"}}},
      {11, {{"1216", "1219", "16", "19"}, {"1999030"}}},
      {20, {{"1215502", "1215504", "1215513", "7215502", "7215504", "7215513"}}}}},
};

// Rows 26 to 28 read their own accounts in each branch, with an empty code
// condition; the months' estimate is credit minus debit there.
struct ContasSP {
    // Matched against the row asked for; a row found here never reaches the revenue code tables.
    int codigo = 0;
    // Account prefixes for the whole year's estimate, read without a date limit.
    QStringList previsto;
    QStringList atualizado; // also the months' estimate
    // Account prefixes for the realised amount, which the template takes as credit minus debit.
    QStringList realizado;
};

// Rows 27 and 28 read the same estimate accounts and part on the realised side: 451320101,
// 451320201 and 451320202 for row 27, the others for row 28.
const QList<ContasSP> kContasSP2022 = {
    {26, {"52112"}, {"52112", "5212103"}, {"6213"}},
    {27, {"722110401"}, {"7221104"}, {"451320101", "451320201", "451320202"}},
    {28, {"722110401"}, {"7221104"}, {"451320102", "451320199", "4513299"}},
};
// The finer accounts under 4513202 are listed one by one because row 27 holds 451320201 and
// 451320202; the shorter prefix would draw those into row 28 as well.
const std::map<int, QList<ContasSP>> kContasSPMudancas = {
    {2023,
     {{28,
       {"722110401"},
       {"7221104"},
       {"451320102", "451320199", "451320205", "451320206", "451320299", "4513299"}}}},
};

const QList<RegraCodigosSP> kDespesaSP2022 = {
    {31, {{"3"}, {"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.3.90.08", "3.3.90.93.98"}}},
    {32, {{"4"}}},
    {34, {{"3.1.90.01"}}},
    {35, {{"3.1.90.03"}}},
    {36, {{"3.1.90.05", "3.1.90.08", "3.3.90.05", "3.3.90.08"}}},
    {38, {{"3.3.90.93.98"}}},
    {39, {{"9"}}},
};
const std::map<int, QList<RegraCodigosSP>> kDespesaSPMudancas = {
    {2023,
     {{31, {{"3"}, {"3.1.90.01", "3.1.90.03", "3.3.90.08", "3.3.90.86", "3.3.90.93.98"}}},
      {36, {{"3.3.90.08"}}},
      {38, {{"3.3.90.86", "3.3.90.93.98"}}}}},
    // Row 36 is gone while row 31 still leaves 3.3.90.08 out.
    {2024,
     {{31, {{"3"}, {"3.1.90.01", "3.1.90.03", "3.3.90.08", "3.1.90.86", "3.3.90.86", "3.3.90.93.98"}}},
      {38, {{"3.1.90.86", "3.3.90.86", "3.3.90.93.98"}}}}},
};

// The four ledger branches of one row: the whole year's estimate, the
// estimate up to the end date, the estimate of the months up to the end
// date's month, and the realised amount up to the end date.
const QString kModeloReceitaSP = QStringLiteral(
    "WITH RECURSIVE PREVISAO_RECEITA AS (   SELECT     CAST(SUM(CONDIA_OXB.DEBIT-CONDIA_OXB.CREDI) AS "
    "NUMERIC(14,2)) VLPREVISTO,     CAST(0 AS NUMERIC(14,2)) VLATUALIZADO,     CAST(0 AS NUMERIC(14,2)) "
    "VLPREVISTOBIM,     CAST(0 AS NUMERIC(14,2)) VLACUMULADO   FROM CONDIA_OXB   INNER JOIN CONPLA_OXB ON "
    "CONPLA_OXB.BALCO=CONDIA_OXB.BALCO   INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA=CONDIA_OXB.UG   WHERE "
    "{PREVISTO} {ENTIDADE} {COND}  UNION   SELECT     CAST(0 AS NUMERIC(14,2)) VLPREVISTO,     "
    "CAST(SUM(CONDIA_OXB.DEBIT-CONDIA_OXB.CREDI) AS NUMERIC(14,2)) VLATUALIZADO,     CAST(0 AS "
    "NUMERIC(14,2)) "
    "VLPREVISTOBIM,     CAST(0 AS NUMERIC(14,2)) VLACUMULADO   FROM CONDIA_OXB   INNER JOIN CONPLA_OXB ON "
    "CONPLA_OXB.BALCO=CONDIA_OXB.BALCO   INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA=CONDIA_OXB.UG   WHERE "
    "{ATUALIZADO} {ENTIDADE} {COND}  AND CONDIA_OXB.DATAE <= :DATA_FIM  UNION   SELECT     CAST(0 AS "
    "NUMERIC(14,2)) VLPREVISTO,     CAST(0 AS NUMERIC(14,2)) VLATUALIZADO,     CAST(SUM({SINAL_BIMESTRE}) AS "
    "NUMERIC(14,2)) VLPREVISTOBIM,     CAST(0 AS NUMERIC(14,2)) VLACUMULADO   FROM CONDIA_OXB   INNER JOIN "
    "CONPLA_OXB ON CONPLA_OXB.BALCO=CONDIA_OXB.BALCO   INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA=CONDIA_OXB.UG   WHERE {ATUALIZADO} {ENTIDADE} {COND}  AND CONDIA_OXB.MES <= :MES   "
    "UNION   SELECT     CAST(0 AS NUMERIC(14,2)) VLPREVISTO,     CAST(0 AS NUMERIC(14,2)) VLATUALIZADO,     "
    "CAST(0 AS NUMERIC(14,2)) VLPREVISTOBIM,     CAST(SUM(CONDIA_OXB.CREDI-CONDIA_OXB.DEBIT) AS "
    "NUMERIC(14,2)) "
    "VLACUMULADO   FROM CONDIA_OXB   INNER JOIN CONPLA_OXB ON CONPLA_OXB.BALCO=CONDIA_OXB.BALCO   INNER JOIN "
    "TABEMPRESA ON TABEMPRESA.EMPRESA=CONDIA_OXB.UG   WHERE {REALIZADO} {ENTIDADE} {COND}  AND "
    "CONDIA_OXB.DATAE <= :DATA_FIM) SELECT   SUM(VLPREVISTO) VLPREVISTO,   SUM(VLATUALIZADO) VLATUALIZADO,   "
    "SUM(VLPREVISTOBIM) VLPREVISTOBIM,   SUM(VLACUMULADO) VLACUMULADO FROM PREVISAO_RECEITA ");

// The initial and the updated dotation, the committed and the liquidated
// amount; nothing is counted as paid.
const QString kModeloDespesaSP = QStringLiteral(
    "WITH RECURSIVE PREVISAO_DESPESA AS (   SELECT     CAST(SUM(CONDIA_OXB.DEBIT-CONDIA_OXB.CREDI) AS "
    "NUMERIC(14,2)) DOT_INICIAL,     CAST(0 AS NUMERIC(14,2)) DOT_ATUAL,     CAST(0 AS NUMERIC(14,2)) "
    "DEMP_ACUMULADA,     CAST(0 AS NUMERIC(14,2)) DLIQ_ACUMULADA,     CAST(0 AS NUMERIC(14,2)) "
    "DPAG_ACUMULADA  "
    " FROM CONDIA_OXB   INNER JOIN CONPLA_OXB ON CONPLA_OXB.BALCO=CONDIA_OXB.BALCO   INNER JOIN TABEMPRESA "
    "ON "
    "TABEMPRESA.EMPRESA=CONDIA_OXB.UG   WHERE CONPLA_OXB.BALCO LIKE '5221101%' {ENTIDADE} {COND}  UNION   "
    "SELECT     CAST(0 AS NUMERIC(14,2)) DOT_INICIAL,     CAST(SUM(CONDIA_OXB.DEBIT-CONDIA_OXB.CREDI) AS "
    "NUMERIC(14,2)) DOT_ATUAL,     CAST(0 AS NUMERIC(14,2)) DEMP_ACUMULADA,     CAST(0 AS NUMERIC(14,2)) "
    "DLIQ_ACUMULADA,     CAST(0 AS NUMERIC(14,2)) DPAG_ACUMULADA   FROM CONDIA_OXB   INNER JOIN CONPLA_OXB "
    "ON "
    "CONPLA_OXB.BALCO=CONDIA_OXB.BALCO   INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA=CONDIA_OXB.UG   WHERE "
    "(CONPLA_OXB.BALCO LIKE '5221101%' OR          CONPLA_OXB.BALCO LIKE '52212%' OR          "
    "CONPLA_OXB.BALCO "
    "LIKE '52219%') {ENTIDADE} {COND}  AND CONDIA_OXB.DATAE <= :DATA_FIM  UNION   SELECT     CAST(0 AS "
    "NUMERIC(14,2)) DOT_INICIAL,     CAST(0 AS NUMERIC(14,2)) DOT_ATUAL,     "
    "CAST(SUM(CONDIA_OXB.CREDI-CONDIA_OXB.DEBIT) AS NUMERIC(14,2)) DEMP_ACUMULADA,     CAST(0 AS "
    "NUMERIC(14,2)) DLIQ_ACUMULADA,     CAST(0 AS NUMERIC(14,2)) DPAG_ACUMULADA   FROM CONDIA_OXB   INNER "
    "JOIN "
    "CONPLA_OXB ON CONPLA_OXB.BALCO=CONDIA_OXB.BALCO   INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA=CONDIA_OXB.UG   WHERE CONPLA_OXB.BALCO LIKE '62213%' {ENTIDADE} {COND}  AND "
    "CONDIA_OXB.DATAE <= :DATA_FIM  UNION   SELECT     CAST(0 AS NUMERIC(14,2)) DOT_INICIAL,     CAST(0 AS "
    "NUMERIC(14,2)) DOT_ATUAL,     CAST(0 AS NUMERIC(14,2)) DEMP_ACUMULADA,     "
    "CAST(SUM(CONDIA_OXB.CREDI-CONDIA_OXB.DEBIT) AS NUMERIC(14,2)) DLIQ_ACUMULADA,     CAST(0 AS "
    "NUMERIC(14,2)) DPAG_ACUMULADA   FROM CONDIA_OXB   INNER JOIN CONPLA_OXB ON "
    "CONPLA_OXB.BALCO=CONDIA_OXB.BALCO   INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA=CONDIA_OXB.UG   WHERE "
    "(CONPLA_OXB.BALCO LIKE '6221303%' OR          CONPLA_OXB.BALCO LIKE '6221304%') {ENTIDADE} {COND}  AND "
    "CONDIA_OXB.DATAE <= :DATA_FIM) SELECT   SUM(DOT_INICIAL) DOT_INICIAL,   SUM(DOT_ATUAL) DOT_ATUAL,   "
    "SUM(DEMP_ACUMULADA) DEMP_ACUMULADA,   SUM(DLIQ_ACUMULADA) DLIQ_ACUMULADA,   SUM(DPAG_ACUMULADA) "
    "DPAG_ACUMULADA FROM PREVISAO_DESPESA ");

// Both passes' entity test is fixed on the capitalised plan.
const QString kEntidadeSP = QStringLiteral(
    "AND (TABEMPRESA.TIPO = 8) AND (TABEMPRESA.TIPO_PLANO_PREV = 'P') AND (CONDIA_OXB.IE <> '34')");

// Named with its table because the templates join CONDIA_OXB and CONPLA_OXB on BALCO, a column
// both have; the bare name would be ambiguous.
const QString kConta = QStringLiteral("CONPLA_OXB.BALCO");

// The templates put this text directly after WHERE and continue with AND, so several prefixes have
// to form one closed term. Without that, an OR between accounts would let rows past the entity
// test.
QString contas(const QStringList& prefixos) {
    return textoCondicao(kConta, Prefixos{prefixos});
}

// The end date and its month are bound: the month is a number taken from
// the date, never characters cut from a text.
AnnexStatement comDatasSP(const QString& sql, const Anexo4Run& run) {
    // Both templates get the same two values, though just the revenue one reads :MES. An end date
    // of 30 April gives month 4, so the months' estimate covers January to April.
    return {sql, {{QStringLiteral("DATA_FIM"), run.dataFim}, {QStringLiteral("MES"), run.dataFim.month()}}};
}

// Fills one template in two ways. Rows 26 to 28 are selected by their own accounts and nothing
// else; the other rows share fixed accounts and are told apart by revenue code. Both ways must
// supply the same placeholders, so one added to the template has to be set in both branches.
AnnexStatement receitaSP(const Anexo4Run& run, int ano, int codigo) {
    QHash<QString, QString> v = {{QStringLiteral("ENTIDADE"), kEntidadeSP}};
    const QList<ContasSP> proprias = porAno(ano, kContasSP2022, kContasSPMudancas);
    // Absence from this table is the normal case, not an error: it sends the row to the code
    // rules, where regraDaLinha does the lookup.
    const auto conta = std::find_if(proprias.cbegin(), proprias.cend(),
                                    [&](const ContasSP& c) { return c.codigo == codigo; });
    if (conta != proprias.cend()) {
        v.insert(QStringLiteral("PREVISTO"), contas(conta->previsto));
        v.insert(QStringLiteral("ATUALIZADO"), contas(conta->atualizado));
        v.insert(QStringLiteral("REALIZADO"), contas(conta->realizado));
        // Affects the months' estimate alone. The year's estimate and the updated one are debit
        // minus credit for all rows, because that sign is written into the template.
        v.insert(QStringLiteral("SINAL_BIMESTRE"), QStringLiteral("CONDIA_OXB.CREDI-CONDIA_OXB.DEBIT"));
        // The placeholder is filled with nothing, since the accounts already single out the row.
        // The template still places it after the entity test, where an empty text leaves valid
        // SQL.
        v.insert(QStringLiteral("COND"), QString());
    } else {
        const RegraCodigosSP& r =
            regraDaLinha(porAno(ano, kReceitaSP2022, kReceitaSPMudancas), codigo, "RECEITA");
        v.insert(QStringLiteral("PREVISTO"), contas({"52111"}));
        // The updated estimate is the initial one plus the changes booked under 5212, limited by
        // the end date. The months' estimate reads these same accounts, limited by month.
        v.insert(QStringLiteral("ATUALIZADO"), contas({"52111", "5212"}));
        v.insert(QStringLiteral("REALIZADO"), contas({"6212"}));
        v.insert(QStringLiteral("SINAL_BIMESTRE"), QStringLiteral("CONDIA_OXB.DEBIT-CONDIA_OXB.CREDI"));
        // The dots are removed in the database, so 1215.01.1 is compared as 1215011 with the
        // prefixes of the table. A prefix written with dots in kReceitaSP2022 would match nothing.
        v.insert(QStringLiteral("COND"),
                 QStringLiteral(" AND ") +
                     textoCondicao(QStringLiteral("REPLACE(CONDIA_OXB.CODRE, '.', '')"), r.codigos));
    }
    // A template branch without entries sums to null, and the outer SUM skips it in favour of the
    // zeros of the other branches. With 500 realised and nothing else, the rows are (null,0,0,0),
    // (0,null,0,0), (0,0,null,0) and (0,0,0,500), giving 0, 0, 0 and 500. UNION merges equal rows,
    // which here can happen just for rows of zeros, so no amount is lost.
    return comDatasSP(preencheModelo(kModeloReceitaSP, v), run);
}

// The accounts are fixed in the template, so rows differ by expense class alone. Liquidation reads
// 6221303 and 6221304, both inside the 62213 of the committed amount, so what is liquidated is
// also part of the committed sum.
AnnexStatement despesaSP(const Anexo4Run& run, int ano, int codigo) {
    const RegraCodigosSP& r =
        regraDaLinha(porAno(ano, kDespesaSP2022, kDespesaSPMudancas), codigo, "DESPESA");
    return comDatasSP(preencheModelo(kModeloDespesaSP,
                                     {{QStringLiteral("ENTIDADE"), kEntidadeSP},
                                      {QStringLiteral("COND"),
                                       QStringLiteral("AND ") +
                                           textoCondicao(QStringLiteral("CONDIA_OXB.CDCATEC"), r.codigos)}}),
                      run);
}

} // namespace

// Section and order come from the year's row list: code 29 still goes to revenue and code 30 is
// the first expense. All rows are marked for both plans, though the statements read the
// capitalised plan's entities.
QList<Linha4> linhasSP(int ano) {
    QList<Linha4> linhas;
    for (const LineDef& l : anosLinhasSP().at(ano))
        linhas.append({l.codigo <= kUltimaReceita ? kReceita : kDespesa, Plano::Ambos, 0, l});
    return linhas;
}

// Revenue has one set of recipes for all years; expense changes from 2024, when row 36 is gone.
// Groups other than 1 and 2 are empty, as this layout has just two sections.
GrupoSoma4 somasSP(int ano, int grupo) {
    if (grupo == 1)
        return {kReceita, kSomaReceitaSP};
    if (grupo == 2)
        return {kDespesa, ano >= 2024 ? kSomaDespesaSP2024 : kSomaDespesaSP};
    return {};
}

// The run supplies the end date; the plan type it carries is not consulted, because the entity
// condition is a constant. Section types other than revenue and expense raise an error, so the
// caller must ask for those two alone.
AnnexStatement filtroSP(const Anexo4Run& run, int ano, int codigoLinha, int tipo) {
    if (tipo == kAnexo4Receita)
        return receitaSP(run, ano, codigoLinha);
    if (tipo == kAnexo4Despesa)
        return despesaSP(run, ano, codigoLinha);
    throw std::invalid_argument("annex 4: the SP layout has no rules for section type " +
                                std::to_string(tipo));
}

} // namespace zuvera::fiscal::rreo::anexo4
