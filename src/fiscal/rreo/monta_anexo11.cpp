/*
 * Supplies annex 11 for one run: its rows, the sums that fill the total rows, and the SQL that
 * fills most others. Each yearly table starts from 2019 and carries the changes of later years
 * forward, so a year without an entry keeps what stood before it. Rows, sums and conditions are
 * joined only by the line code, which must agree across the tables. GetFiltro picks the condition
 * of a code and sets it into one of two large statements, where table aliases are renamed to suit
 * each subquery; saldoAnterior reads the opening balance separately.
 */
#include "fiscal/rreo/monta_anexo11.h"

#include <map>
#include <stdexcept>

namespace zuvera::fiscal::rreo {

namespace {

const JanelaLayout kJanela{{Relatorio::RREO, 11}, 2019, 2025};

// Written as text to TIPO_RELATORIO, while SetSomaLinhas and GetFiltro take numbers, 1 for revenue
// and 2 for expense. The balance section has no number in either.
const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kSaldo = QStringLiteral("SALDO");

// The code identifies a row in sums, yearly changes and conditions, so it must be unique; the
// levels are only copied into the rows.
LinhaAnexo11 L(const QString& secao, int n1, int n2, int n3, int codigo, const char* descricao,
               const QString& filtro) {
    return {secao, {n1, n2, n3, codigo, QString::fromUtf8(descricao), filtro, {}}};
}

// ---------------------------------------------------------------------------
// Lines and sums: 2019 to 2022, then 2023 (its pension-scheme rows split by
// entity and its captions one blank deeper).

struct Conjunto {
    QList<LinhaAnexo11> linhas;
    QList<SumDef> receita;
    // Order counts: 7 and 11 stand before 6, whose formula adds them. With 100, 20 and 30 in rows
    // 8 to 10 and 50 in row 12, row 7 gets 150, row 11 gets 50 and row 6 gets 200.
    QList<SumDef> despesa;
};

Conjunto conjunto2019() {
    return {{
                L(kReceita, 1, 0, 0, 1, "RECEITAS DE ALIENAÇÃO DE ATIVOS (I)", kFiltroSoma),
                L(kReceita, 1, 1, 0, 2, "  Receita de Alienação de Bens Móveis", kFiltroSql),
                L(kReceita, 1, 2, 0, 3, "  Receita de Alienação de Bens Imóveis", kFiltroSql),
                L(kReceita, 1, 3, 0, 4, "  Receita de Alienação de Bens Intangíveis", kFiltroSql),
                L(kReceita, 1, 4, 0, 5, "  Receita de Rendimentos de Aplicações Financeiras", kFiltroSql),
                L(kDespesa, 2, 0, 0, 6, "APLICAÇÃO DOS RECURSOS DA ALIENAÇÃO DE ATIVOS (II)", kFiltroSoma),
                L(kDespesa, 2, 1, 0, 7, " Despesas de Capital", kFiltroSoma),
                L(kDespesa, 2, 1, 10, 8, "   Investimentos", kFiltroSql),
                L(kDespesa, 2, 1, 20, 9, "   Inversões Financeiras", kFiltroSql),
                L(kDespesa, 2, 1, 30, 10, "   Amortização da Dívida", kFiltroSql),
                L(kDespesa, 2, 2, 0, 11, " Despesas Correntes dos Regimes de Previdência", kFiltroSoma),
                L(kDespesa, 2, 2, 10, 12, "   Regime Próprio dos Servidores Públicos", kFiltroSql),
                // Filled by the module from the other rows and the opening balance.
                L(kSaldo, 1, 0, 0, 13, "VALOR (III)", kFiltroSql),
            },
            {{1, QStringLiteral("2+3+4+5+")}},
            {{7, QStringLiteral("8+9+10+")}, {11, QStringLiteral("12+")}, {6, QStringLiteral("7+11+")}}};
}

// Rows are merged by code, so only changed ones are listed, while the expense sums replace the
// whole earlier list and must be given complete. Revenue sums have no place here and stay those of
// 2019.
struct Mudanca {
    QList<LinhaAnexo11> linhas;
    QList<SumDef> despesa;
};

// From 2023 row 11 has its own statement in place of a sum, so row 6 adds 7, 11 and 12. With 150,
// 30 and 20 in them it gets 200; without 12 in the formula its 20 would be lost, as row 11 no
// longer contains it.
const std::map<int, Mudanca>& mudancas() {
    static const std::map<int, Mudanca> m = {
        {2023,
         {{
              L(kDespesa, 2, 1, 0, 7, "  Despesas de Capital", kFiltroSoma),
              L(kDespesa, 2, 1, 10, 8, "    Investimentos", kFiltroSql),
              L(kDespesa, 2, 1, 20, 9, "    Inversões Financeiras", kFiltroSql),
              L(kDespesa, 2, 1, 30, 10, "    Amortização da Dívida", kFiltroSql),
              L(kDespesa, 2, 2, 0, 11, "  Despesas Correntes dos Regimes de Previdência", kFiltroSql),
              L(kDespesa, 2, 2, 10, 12, "  Regime Próprio dos Servidores Públicos", kFiltroSql),
          },
          {{7, QStringLiteral("8+9+10+")}, {6, QStringLiteral("7+11+12+")}}}},
    };
    return m;
}

const LayoutYears<Conjunto>& conjuntos() {
    static const LayoutYears<Conjunto> anos(
        kJanela.primeiroAno, conjunto2019(), mudancas(), [](Conjunto antes, const Mudanca& m) {
            antes.linhas = applyRuleChanges(std::move(antes.linhas), RuleChanges<LinhaAnexo11>{m.linhas},
                                            [](const LinhaAnexo11& l) { return l.linha.codigo; });
            antes.despesa = m.despesa;
            return antes;
        });
    return anos;
}

// ---------------------------------------------------------------------------
// Revenue conditions: written against the revenue record with the prefix
// they carry ("y." up to 2022, "Y." from 2023), which is replaced, in that
// case only, where a condition applies to another record.

struct CondicaoReceita {
    QString prefixo;
    QString texto;

    // Works on a copy, so one stored condition serves several aliases in the same statement: "and
    // (y.codre like '221%')" becomes "and (A.codre like '221%')" for alias A. The prefix must have
    // the case used in the text, or nothing is replaced and the condition still points at Y.
    QString em(const QString& alias) const {
        QString t = texto;
        return t.replace(prefixo, alias + u'.');
    }
};

using Receitas = std::map<int, CondicaoReceita>;

// A revenue condition opens with "and", because consultaReceita appends it to a WHERE that already
// has a test. Its alternatives stay in parentheses, or an OR would break out of the tests joined
// around it.
CondicaoReceita y(const char* texto) {
    return {QStringLiteral("y."), QString::fromLatin1(texto)};
}
CondicaoReceita Y(const char* texto) {
    return {QStringLiteral("Y."), QString::fromLatin1(texto)};
}

const std::map<int, MapChanges<int, CondicaoReceita>>& mudancasReceita() {
    static const std::map<int, MapChanges<int, CondicaoReceita>> m = {
        {2020,
         {{{2, y("and ((y.codre like '221%') or (y.codre like '821%')) and (y.fonte_stn like '_.930%') ")},
           {3, y("and ((y.codre like '222%') or (y.codre like '822%')) and (y.fonte_stn like '_.930%') ")},
           {4, y("and ((y.codre like '223%') or (y.codre like '823%')) and (y.fonte_stn like '_.930%')")},
           {5, y("and (y.codre like '1321%') and (y.fonte_stn like '_.930%') ")}}}},
        {2021,
         {{{2, y("and ((y.codre like '221%') or (y.codre like '821%')) ")},
           {3, y("and ((y.codre like '222%') or (y.codre like '822%')) ")},
           {4, y("and ((y.codre like '223%') or (y.codre like '823%')) ")}}}},
        {2022,
         {{{5, y("and ((y.codre like '1321%') OR (y.codre like '1329%')) and ((y.fonte_stn like '_.755%') OR "
                 "(y.fonte_stn like '_.756%')) ")}}}},
        {2023,
         {{{2, Y("and ((Y.CODRE like '221%') or (Y.CODRE like '821%') or (Y.CODRE like '1941%') or (Y.CODRE "
                 "like '7941%')) ")},
           {3, Y("and ((Y.CODRE like '222%') or (Y.CODRE like '822%') or (Y.CODRE like '1942%') or (Y.CODRE "
                 "like '7942%')) ")},
           {4, Y("and ((Y.CODRE like '223%') or (Y.CODRE like '823%') or (Y.CODRE like '1943%') or (Y.CODRE "
                 "like '7943%')) ")},
           {5,
            Y("and ((Y.CODRE LIKE '1321.01%') OR (Y.CODRE LIKE '1321.02%') OR (Y.CODRE LIKE '1321.03%') OR "
              "(Y.CODRE LIKE '1321.05%') OR (Y.CODRE LIKE '1329%')) and ((Y.FONTE_STN LIKE '_.755%') OR "
              "(Y.FONTE_STN LIKE '_.756%')) ")}}}},
        {2025,
         {{{5,
            Y("and ((Y.CODRE LIKE '1321.01%') OR (Y.CODRE LIKE '1321.02%') OR (Y.CODRE LIKE '1321.03%') OR "
              "(Y.CODRE LIKE '1321.05%') OR (Y.CODRE LIKE '1329.99%')) ")}}}},
    };
    return m;
}

const LayoutYears<Receitas>& receitas() {
    static const LayoutYears<Receitas> anos(
        kJanela.primeiroAno,
        Receitas{{2, y("and (y.codre like '221%') and (y.fonte_stn like '1.930%') ")},
                 {3, y("and (y.codre like '222%') and (y.fonte_stn like '1.930%') ")},
                 {4, y("and (y.codre like '223%') and (y.fonte_stn like '1.930%')")},
                 {5, y("and (y.codre like '1321%') and (y.fonte_stn like '1.930%') ")}},
        mudancasReceita(), [](const Receitas& antes, const MapChanges<int, CondicaoReceita>& m) {
            return applyMapChanges(antes, m);
        });
    return anos;
}

// Clients of RS read the revenue of 2022 on the conditions of 2021.
int anoReceita(const Anexo11Run& run) {
    return run.ano == 2022 && run.uf == u"RS" ? 2021 : run.ano;
}

// ---------------------------------------------------------------------------
// Expense conditions, against the commitment (Y) and the appropriation (D).

QString elementos(const QStringList& prefixos) {
    QStringList termos;
    for (const QString& p : prefixos)
        termos.append(QStringLiteral("(Y.CATEC_STN LIKE '%1%')").arg(p));
    return u'(' + termos.join(QStringLiteral(" OR ")) + u')';
}

const QStringList kE15 = {"3.1.90.01",    "3.1.90.03",    "3.1.90.05",    "3.1.90.91",    "3.1.90.92",
                          "3.1.90.94",    "3.1.91.13.08", "3.1.91.13.10", "3.1.91.13.11", "3.1.91.13.12",
                          "3.1.91.13.20", "3.1.91.13.21", "3.1.91.13.22", "3.1.91.13.23", "3.3.91.97"};
QStringList semE05() {
    QStringList e = kE15;
    e.removeAll(QStringLiteral("3.1.90.05"));
    return e;
}
const QStringList kE23 = {"3.1.90.01",    "3.1.90.03",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.15",
                          "3.1.90.91.16", "3.1.90.91.23", "3.1.90.91.28", "3.1.90.91.30", "3.1.90.91.36",
                          "3.1.90.92.01", "3.1.90.92.03", "3.1.90.94.03", "3.1.90.94.13", "3.1.91.13.08",
                          "3.1.91.13.10", "3.1.91.13.11", "3.1.91.13.12", "3.1.91.13.20", "3.1.91.13.21",
                          "3.1.91.13.22", "3.1.91.13.23", "3.3.91.97"};

// The subquery's own alias Z hides the Z of the credits subquery it may be placed in. An entity
// with a null TIPO passes neither this test nor kNaoP8.
const QString kP8 = QStringLiteral("(D.EMPRESA IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO = 8))");
const QString kNaoP8 =
    QStringLiteral("(D.EMPRESA IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO <> 8))");
const QString kS930 = QStringLiteral("(D.FONTE_STN like '_.930%')");
const QString kS755 = QStringLiteral("((D.FONTE_STN like '_.755%') OR (D.FONTE_STN like '_.756%'))");

using Despesas = std::map<int, QString>;

// Expense conditions open without "and": consultaDespesa places them right after WHERE or AND and
// goes on with AND. An OR therefore needs parentheses round it, as kS755 and the 2021 condition
// have.
const std::map<int, MapChanges<int, QString>>& mudancasDespesa() {
    static const std::map<int, MapChanges<int, QString>> m = [] {
        const QString e15 =
            u'(' + elementos(kE15) + QStringLiteral(" AND ") + kS930 + QStringLiteral(" AND ") + kP8 + u')';
        const QString e14 = elementos(semE05());
        const QString e23 = elementos(kE23);
        auto com = [](const QString& e, const QString& entidade) {
            return QStringLiteral("((%1) AND %2%3)")
                .arg(e, kS755, entidade.isEmpty() ? QString() : QStringLiteral(" AND ") + entidade);
        };
        return std::map<int, MapChanges<int, QString>>{
            {2020,
             {{{9, QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND (D.FONTE_STN like '_.930%') ")},
               {10, QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND (D.FONTE_STN like '_.930%') ")},
               {12, e15}}}},
            // Element 3.3.91.97 of the pension scheme counts from any source.
            {2021,
             {{{12, QStringLiteral("( %1 or (%2 AND (Y.CATEC_STN LIKE '3.3.91.97%')) )").arg(e15, kP8)}}}},
            {2022,
             {{{8, QStringLiteral("Y.CATEC_STN LIKE '4.4%' AND ") + kS755 + u' '},
               {9, QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND ") + kS755 + u' '},
               {10, QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND ") + kS755 + u' '},
               {12, com(e14, {})}}}},
            {2023, {{{11, com(e14, kP8)}, {12, com(e14, kNaoP8)}}}},
            {2024, {{{11, com(e23, kP8)}, {12, com(e23, kNaoP8)}}}},
        };
    }();
    return m;
}

const LayoutYears<Despesas>& despesas() {
    static const LayoutYears<Despesas> anos(
        kJanela.primeiroAno,
        Despesas{
            {8, QStringLiteral("Y.CATEC_STN LIKE '4.4%' AND (D.FONTE_STN like '_.930%') ")},
            {9, QStringLiteral("Y.CATEC_STN LIKE '4.5%'  AND (D.FONTE_STN like '_.930%' ) ")},
            {10, QStringLiteral("Y.CATEC_STN LIKE '4.6%'  AND (D.FONTE_STN like '1.930%') ")},
            {12, QStringLiteral("Y.CATEC_STN LIKE '3%' AND (D.FONTE_STN like '_.930%') AND (D.EMPRESA IN "
                                "(SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO = 8)) ")}},
        mudancasDespesa(),
        [](const Despesas& antes, const MapChanges<int, QString>& m) { return applyMapChanges(antes, m); });
    return anos;
}

// ---------------------------------------------------------------------------
// Statements.

QString consultaReceita(const CondicaoReceita& k) {
    // Goes in as stored: unquoted SQL names ignore case, so "y.codre" and "Y.CODRE" both reach
    // alias Y.
    const QString emY = k.texto;
    // Two sets of rows are stacked and then added. The first has a row per revenue sheet that
    // meets the condition, with its changes and receipts up to DATA_FIM. The second has a row per
    // pair of revenue sheet and deduction sheet, linked by RECORC_DEDUCOES; there the condition is
    // tested on the deduction sheet, as C outside and X inside, and not on A. Deduction amounts
    // are added as stored, with no sign turned here. When no sheet matches at all, the totals come
    // out null.
    return QStringLiteral(
               "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, "
               "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' ") +
           emY +
           QStringLiteral(
               " AND Z.DTLAN <= :DATA_FIM AND Y.FICHA = A.FICHA), 0) AS ALTERACAO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' ") +
           emY +
           QStringLiteral(" AND Z.DTLAN <= :DATA_FIM AND Y.FICHA = A.FICHA), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A WHERE A.EXTRA = 'N' ") +
           k.em(QStringLiteral("A")) +
           QStringLiteral(
               " GROUP BY A.FICHA UNION ALL "
               "SELECT A.FICHA, SUM(B.VALOR) AS VALORINICIAL, "
               "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
           k.em(QStringLiteral("X")) +
           QStringLiteral(
               " AND Z.DTLAN <= :DATA_FIM AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA), 0) "
               "AS ALTERACAO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
           k.em(QStringLiteral("X")) +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.DTLAN <= :DATA_FIM), 0) "
                          "AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
           k.em(QStringLiteral("C")) +
           QStringLiteral(
               " GROUP BY A.FICHA, B.FICHA) "
               "SELECT SUM(VALORINICIAL) AS VLPREVISTO, SUM(VALORINICIAL + ALTERACAO) AS VLATUALIZADO, "
               "SUM(ARRECADACAO_ACUMULADA) AS VLACUMULADO FROM PREVISAO_RECEITA");
}

// Takes the text by value, because replace changes it in place and the condition is needed again
// for the other forms. Inserted text is not searched again, so a replacement may contain the name
// it replaces, as COALESCE(Y.CATEC_ANT, Y.CATEC_STN) does.
QString trocado(QString texto, const QString& de, const QString& para) {
    return texto.replace(de, para);
}

// One row over the appropriations of the line: their appropriation and
// credits, and the execution of their commitments; the payments of unpaid
// commitments of earlier exercises by the commitment's previous class.
QString consultaDespesa(const QString& k, bool forma2023) {
    // DESDIS is read as B here, with no commitment to take the class from: "Y.CATEC_STN LIKE
    // '4.5%'" becomes "COALESCE(B.CATEC_STN, B.CATEC) LIKE '4.5%'". The class goes first and the
    // alias second, and both must change, since neither Y nor D exists in that subquery.
    const QString naFicha =
        trocado(trocado(k, QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)")),
                QStringLiteral("D."), QStringLiteral("B."));
    // For the credits, where the appropriation keeps alias D; it selects the same rows as naFicha.
    const QString naDotacao =
        trocado(k, QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"));
    // The two forms differ in which value wins. A commitment with CATEC_ANT 4.4.90 and CATEC_STN
    // 4.5.90 counts under 4.4 from 2023 and under 4.5 before. The source comes first from the
    // commitment from 2023, and first from the appropriation before. The second value serves only
    // when the first is null.
    const QString restos =
        forma2023
            ? trocado(trocado(k, QStringLiteral("Y.CATEC_STN"),
                              QStringLiteral("COALESCE(Y.CATEC_ANT, Y.CATEC_STN)")),
                      QStringLiteral("D.FONTE_STN"), QStringLiteral("COALESCE(Y.FONTE_STN, D.FONTE_STN)"))
            : trocado(trocado(k, QStringLiteral("Y.CATEC_STN"),
                              QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC_ANT)")),
                      QStringLiteral("D.FONTE_STN"), QStringLiteral("COALESCE(D.FONTE_STN, Y.FONTE_STN)"));
    const QString execucao = QStringLiteral("INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                                            "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ");
    // RDB$DATABASE holds one row in Firebird, so there is one result row whatever matches, and
    // amounts fall back to 0. EXTRA = 'N' marks the year's own amounts, while RP_PAGA wants EXTRA
    // = 'S', which keeps the two payment totals apart. In NPROCESSADA the payments cancel out,
    // leaving committed less liquidated: with 100 committed, 80 liquidated and 60 paid, (100 - 60)
    // - (80 - 60) = 20.
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (SELECT "
                          "(SELECT COALESCE(SUM(B.DOTAC), 0) FROM DESDIS B WHERE B.EXTRA = 'N' AND ") +
           naFicha +
           QStringLiteral(") AS DOTACAO_INICIAL, "
                          "(SELECT COALESCE(SUM(B.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                          "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
           naDotacao +
           QStringLiteral(
               " AND D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM), 0), 0) FROM DESDIS B WHERE B.EXTRA = 'N' "
               "AND ") +
           naFicha +
           QStringLiteral(
               ") AS VLATUALIZADO, "
               "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
               "WHERE ") +
           k +
           QStringLiteral(" AND Y.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_EMP_ACUMULADA, "
                          "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V ") +
           execucao + k +
           QStringLiteral(" AND V.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_LIQ_ACUMULADA, "
                          "COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V ") +
           execucao + k +
           QStringLiteral(" AND V.DTLAN <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_PAGA_ACUMULADA, "
                          "COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V ") +
           execucao + restos +
           QStringLiteral(
               " AND D.BALCO LIKE '3211%' AND D.EXTRA = 'S' AND V.DTLAN <= :DATA_FIM), 0) AS RP_PAGA "
               "FROM RDB$DATABASE) "
               "SELECT SUM(VLATUALIZADO) AS DOT_ATUAL, SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
               "SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS "
               "DPAG_ACUMULADA, SUM(RP_PAGA) AS RP_PAGA, "
               "SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
               "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA FROM PREVISAO_DESPESA");
}

} // namespace

const JanelaLayout& TdmMontaAnexo11::janela() {
    return kJanela;
}

QList<LinhaAnexo11> TdmMontaAnexo11::linhas(const Anexo11Run& run) {
    kJanela.exige(run.ano, QStringLiteral("S"), run.uf);
    return conjuntos().at(run.ano).linhas;
}

QStringList TdmMontaAnexo11::colunasValor() {
    // DOT_ATUAL, DEMP_ACUMULADA, DLIQ_ACUMULADA and DPAG_ACUMULADA agree with the names the
    // expense statement returns, but RP_PAGA and the revenue results beginning with VL have no
    // column of the same name, so a copy by name would not carry them.
    return {QStringLiteral("DOT_ATUAL"),
            QStringLiteral("ACUMULADA"),
            QStringLiteral("DEMP_ACUMULADA"),
            QStringLiteral("DLIQ_ACUMULADA"),
            QStringLiteral("DPAG_ACUMULADA"),
            QStringLiteral("RP_NAO_PROCESSADOS"),
            QStringLiteral("RP_PAGOS"),
            QStringLiteral("VALOR"),
            QStringLiteral("SALDO"),
            QStringLiteral("DOT_EXERCICIO_ANT"),
            QStringLiteral("VALOR_EXERC_ATUAL")};
}

QStringList TdmMontaAnexo11::colunasCampo() {
    return {QStringLiteral("BIMESTRE"), QStringLiteral("NIVEL_1"),       QStringLiteral("NIVEL_2"),
            QStringLiteral("NIVEL_3"),  QStringLiteral("CODIGO"),        QStringLiteral("DESCRICAO"),
            QStringLiteral("FILTRO"),   QStringLiteral("TIPO_RELATORIO")};
}

AnnexRows TdmMontaAnexo11::novasLinhas() {
    return AnnexRows(colunasCampo(), colunasValor());
}

void TdmMontaAnexo11::SetLinhasRelatorio(const Anexo11Run& run, AnnexRows& rows) {
    // Nothing is cleared first, so a second call on the same rows appends the annex again. The
    // keys are those of colunasCampo and must change along with it; no amount is set here.
    for (const LinhaAnexo11& l : linhas(run))
        rows.append({{QStringLiteral("BIMESTRE"), run.bimestre},
                     {QStringLiteral("NIVEL_1"), l.linha.nivel1},
                     {QStringLiteral("NIVEL_2"), l.linha.nivel2},
                     {QStringLiteral("NIVEL_3"), l.linha.nivel3},
                     {QStringLiteral("CODIGO"), l.linha.codigo},
                     {QStringLiteral("DESCRICAO"), l.linha.descricao},
                     {QStringLiteral("FILTRO"), l.linha.filtro},
                     {QStringLiteral("TIPO_RELATORIO"), l.secao}});
}

QList<SumDef> TdmMontaAnexo11::SetSomaLinhas(const Anexo11Run& run, int tipoRelatorio) {
    kJanela.exige(run.ano, QStringLiteral("S"), run.uf);
    const Conjunto& c = conjuntos().at(run.ano);
    // Another kind gives an empty list here, where GetFiltro throws.
    return tipoRelatorio == 1 ? c.receita : tipoRelatorio == 2 ? c.despesa : QList<SumDef>{};
}

AnnexStatement TdmMontaAnexo11::GetFiltro(const Anexo11Run& run, int codigoLinha, int codigoTipoRelatorio) {
    kJanela.exige(run.ano, QStringLiteral("S"), run.uf);
    const QVariantMap params = {{QStringLiteral("DATA_FIM"), run.dataFim}};
    if (codigoTipoRelatorio == 1) {
        const Receitas& r = receitas().at(anoReceita(run));
        if (const auto it = r.find(codigoLinha); it != r.end())
            return {consultaReceita(it->second), params};
    } else if (codigoTipoRelatorio == 2) {
        const Despesas& d = despesas().at(run.ano);
        if (const auto it = d.find(codigoLinha); it != d.end())
            return {consultaDespesa(it->second, run.ano >= 2023), params};
    }
    throw std::invalid_argument("annex 11 line " + std::to_string(codigoLinha) +
                                " has no statement of kind " + std::to_string(codigoTipoRelatorio));
}

AnnexStatement TdmMontaAnexo11::saldoAnterior(const Anexo11Run& run) {
    // The asset-sale resources: source 930 up to 2021, 755 and 756 from 2022.
    const QString fontes =
        run.ano >= 2022 ? QStringLiteral(" AND (D.FONTE_STN LIKE '_.755%' OR D.FONTE_STN LIKE '_.756%') ")
                        : QStringLiteral(" AND (D.FONTE_STN LIKE '_.930%') ");
    // LIKE without wildcards compares the whole name, and UPPER on both sides ignores case, so
    // only entries of that name dated 1 January of dataFim's year count. Credits of 300 and debits
    // of 50 give 250; no entry gives 0. D is DESCON_DETALHE here, not the appropriation it stands
    // for in the expense conditions.
    return {QStringLiteral("SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT), 0) AS DOT_ATUAL FROM ORDCAI OD "
                           "INNER JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA "
                           "WHERE OD.DTLAN = :ABERTURA") +
                fontes + QStringLiteral("AND UPPER(OD.NOME) LIKE UPPER('Saldo de Balanco')"),
            {{QStringLiteral("ABERTURA"), QDate(run.dataFim.year(), 1, 1)}}};
}

} // namespace zuvera::fiscal::rreo
