/*
 * Lays out the lines of a guarantees and counter-guarantees report, adds up their sums and writes
 * the SQL that reads their balances. The run's year picks the layout, and 2019 codes are turned
 * back into 2020 codes so that one account table serves both. Balances can be read in two ways
 * that must stay in step: one statement per line from `GetFiltro`, or one statement grouped by
 * account from `saldosPorConta`, whose rows `conta` matches to lines. The sums come last, since
 * they add lines filled from those balances.
 */
#include "fiscal/rgf/monta_anexo_rgf3.h"

#include <algorithm>
#include <map>

namespace zuvera::fiscal::rgf {

namespace {

// Digits of an account that name the parent its lines' accounts share.
constexpr int kPai = 7;

LineDef linha(int n1, int n2, int codigo, const QString& descricao, const QString& filtro,
              const QString& tipo = QStringLiteral("1")) {
    return {n1, n2, 0, codigo, descricao, filtro, tipo};
}

// The layout from 2020; 2019's is made from it below.
QList<LinhaAnexo3Rgf> linhas2020() {
    // Lines marked Q have their accounts in `contas2020` under the same code and lines marked S
    // have none, so a new Q line needs an entry there. The sum formulas and the 2019 layout rely
    // on these codes too.
    const QString& Q = kFiltroSql;
    const QString& S = kFiltroSoma;
    const QString& G = kGarantias;
    const QString& C = kContraGarantias;
    return {
        {linha(1, 0, 1, QStringLiteral("AOS ESTADOS (I)"), S), G},
        {linha(1, 1, 2, QStringLiteral("  Em Operações de Crédito Externas"), Q), G},
        {linha(1, 2, 3, QStringLiteral("  Em Operações de Crédito Internas"), Q), G},
        {linha(2, 0, 4, QStringLiteral("AOS MUNICÍPIOS (II)"), S), G},
        {linha(2, 1, 5, QStringLiteral("  Em Operações de Crédito Externas"), Q), G},
        {linha(2, 2, 6, QStringLiteral("  Em Operações de Crédito Internas"), Q), G},
        {linha(3, 0, 7, QStringLiteral("ÀS ENTIDADES CONTROLADAS (III)"), S), G},
        {linha(3, 1, 8, QStringLiteral("  Em Operações de Crédito Externas"), S), G},
        {linha(3, 2, 9, QStringLiteral("  Em Operações de Crédito Internas"), S), G},
        {linha(4, 0, 10, QStringLiteral("POR MEIO DE FUNDOS E PROGRAMAS (IV)"), S), G},
        {linha(5, 0, 11, QStringLiteral("TOTAL GARANTIAS CONCEDIDAS (V) = (I + II + III + IV)"), S,
               QStringLiteral("2")),
         G},
        {linha(6, 0, 12, QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL (VI)"), S, QStringLiteral("3")), G},
        {linha(
             6, 0, 13,
             QStringLiteral("(-) Transferências obrigatórias da União relativas às emendas individuais (art. "
                            "166-A, § 1º, da CF) (VII)"),
             S, QStringLiteral("4")),
         G},
        {linha(6, 0, 14,
               QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO "
                              "(VIII) = (VI - VII)"),
               S, QStringLiteral("5")),
         G},
        {linha(7, 0, 15, QStringLiteral("% do TOTAL DAS GARANTIAS sobre a RCL AJUSTADA (V/VIII)"), S,
               QStringLiteral("6")),
         G},
        {linha(8, 0, 16, QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - <22%>"), S,
               QStringLiteral("7")),
         G},
        {linha(9, 0, 17, QStringLiteral("LIMITE DE ALERTA (inciso III do §1º do art. 59 da LRF) - <19,8%>"),
               S, QStringLiteral("8")),
         G},
        {linha(1, 0, 18, QStringLiteral("DOS ESTADOS (IX)"), S), C},
        {linha(1, 1, 19, QStringLiteral("  Em Garantia às operações de Crédito Externas"), Q), C},
        {linha(1, 2, 20, QStringLiteral("  Em Garantia às operações de Crédito Internas"), Q), C},
        {linha(2, 0, 21, QStringLiteral("DOS MUNICÍPIOS (X)"), S), C},
        {linha(2, 1, 22, QStringLiteral("  Em Garantia às operações de Crédito Externas"), Q), C},
        {linha(2, 2, 23, QStringLiteral("  Em Garantia às operações de Crédito Internas"), Q), C},
        {linha(3, 0, 24, QStringLiteral("DAS ENTIDADES CONTROLADAS (XI)"), S), C},
        {linha(3, 1, 25, QStringLiteral("  Em Garantia às operações de Crédito Externas"), S), C},
        {linha(3, 2, 26, QStringLiteral("  Em Garantia às operações de Crédito Internas"), S), C},
        {linha(4, 0, 27, QStringLiteral("EM GARANTIAS POR MEIO DE FUNDOS E PROGRAMAS (XII)"), S), C},
        {linha(5, 0, 28, QStringLiteral("TOTAL CONTRAGARANTIAS RECEBIDAS (XIII) = (IX + X + XI + XII)"), S,
               QStringLiteral("2")),
         C},
    };
}

// 2019: no deduction and no adjusted revenue, so three revenue lines fewer
// and the counter-guarantees coded two lower, with their own numerals.
QList<LinhaAnexo3Rgf> linhas2019() {
    const std::map<int, QString> textos = {
        {16, QStringLiteral("DOS ESTADOS (VII)")},
        {19, QStringLiteral("DOS MUNICÍPIOS (VIII)")},
        {22, QStringLiteral("DAS ENTIDADES CONTROLADAS (IX)")},
        {25, QStringLiteral("EM GARANTIAS POR MEIO DE FUNDOS E PROGRAMAS (X)")},
        {26, QStringLiteral("TOTAL CONTRAGARANTIAS RECEBIDAS (XI) = (VII + VIII + IX + X)")},
    };
    QList<LinhaAnexo3Rgf> r;
    for (LinhaAnexo3Rgf l : linhas2020()) {
        // Codes 13 to 17 of 2020 match neither branch and are dropped. The lines appended after 12
        // take 13 to 15 and 18 to 28 become 16 to 26, so the codes run from 1 to 26 without a gap.
        if (l.linha.codigo <= 12) {
            r.append(l);
        } else if (l.linha.codigo >= 18) {
            l.linha.codigo -= 2;
            if (const auto it = textos.find(l.linha.codigo); it != textos.end())
                l.linha.descricao = it->second;
            r.append(l);
        }
        if (l.linha.codigo == 12) {
            r.append({linha(7, 0, 13, QStringLiteral("% do TOTAL DAS GARANTIAS sobre a RCL"), kFiltroSoma,
                            QStringLiteral("4")),
                      kGarantias});
            r.append(
                {linha(8, 0, 14, QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - <22%>"),
                       kFiltroSoma, QStringLiteral("5")),
                 kGarantias});
            r.append(
                {linha(9, 0, 15,
                       QStringLiteral("LIMITE DE ALERTA (inciso III do §1º do art. 59 da LRF) - <19,8%>"),
                       kFiltroSoma, QStringLiteral("6")),
                 kGarantias});
        }
    }
    return r;
}

// Account prefixes of the value lines of 2020. The prefixes written with a
// blank (" 812140210%", "812140213 %" ...) select nothing, as the court's
// statement has them; the lines' other accounts count.
const std::map<int, QStringList>& contas2020() {
    // Keys are 2020 codes. Each pattern must end in a single %, as `conta` and `saldosPorConta`
    // cut off the last character and use the rest as a plain prefix.
    static const std::map<int, QStringList> c = {
        {2,
         {"812140201%", "812140204%", "812140207%", " 812140210%", "812140213 %", "812140216%",
          "812140219%"}},
        {3,
         {"812140101%", "812140104%", "812140107%", "812140110%", "812140113%", "812140116%", "812140119%",
          "812140122%"}},
        {5,
         {" 812150201%", "812150204%", "812150207%", "812150210%", "812150213%", "812150216%", "812150219%"}},
        {6,
         {"812150101%", " 812150104%", "812150107%", "812150110%", "812150113%", "812150116%", "812150119%",
          "812150122%"}},
        {19, {"811140401%", "811140403%", "811140405%", "811140498%"}},
        {20, {"811140301%", "811140303%", "811140305%", "811140398%"}},
        {22, {"811150401%", "811150403%", "811150405%", "811150498%"}},
        {23, {"811150301%", "811150303%", "811150305%", " 811150398%"}},
    };
    return c;
}

int codigo2020(const Anexo3RgfRun& run, int codigo) {
    return run.ano == 2019 && codigo >= 16 ? codigo + 2 : codigo;
}

const QString kZero = QStringLiteral("CAST(0 AS NUMERIC(14,2))");

} // namespace

// Same order as the balances `GetFiltro` selects: the opening one first, then the three periods.
QStringList anexo3RgfValueColumns() {
    return {QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"),
            QStringLiteral("QUAD_3")};
}

QStringList anexo3RgfFieldColumns() {
    return {QStringLiteral("NIVEL_1"),    QStringLiteral("NIVEL_2"),
            QStringLiteral("CODIGO"),     QStringLiteral("QUADRIMESTRE"),
            QStringLiteral("DESCRICAO"),  QStringLiteral("TIPO_RELATORIO"),
            QStringLiteral("FILTRO"),     QStringLiteral("TIPO_IMPRESSAO"),
            QStringLiteral("LAYOUT_STN"), QStringLiteral("SEMESTRAL")};
}

QList<LinhaAnexo3Rgf> TDmMontaAnexoRgf3::linhas(const Anexo3RgfRun& run) {
    // Both layouts are built on the first call and kept; a year other than 2019 gets the 2020
    // layout.
    static const QList<LinhaAnexo3Rgf> de2019 = linhas2019();
    static const QList<LinhaAnexo3Rgf> de2020 = linhas2020();
    return run.ano == 2019 ? de2019 : de2020;
}

AnnexRows TDmMontaAnexoRgf3::novasLinhas() {
    return AnnexRows(anexo3RgfFieldColumns(), anexo3RgfValueColumns());
}

// Adds one row per layout line, in layout order. No amount is set here, so balances and sums have
// to be written afterwards.
void TDmMontaAnexoRgf3::SetLinhasRelatorio(const Anexo3RgfRun& run, AnnexRows& rows) {
    for (const LinhaAnexo3Rgf& l : linhas(run))
        rows.append({{QStringLiteral("NIVEL_1"), l.linha.nivel1},
                     {QStringLiteral("NIVEL_2"), l.linha.nivel2},
                     {QStringLiteral("CODIGO"), l.linha.codigo},
                     {QStringLiteral("QUADRIMESTRE"), run.QUADRIMESTRE},
                     {QStringLiteral("DESCRICAO"), l.linha.descricao},
                     {QStringLiteral("TIPO_RELATORIO"), l.secao},
                     {QStringLiteral("FILTRO"), l.linha.filtro},
                     {QStringLiteral("TIPO_IMPRESSAO"), l.linha.tipoImpressao},
                     {QStringLiteral("LAYOUT_STN"), run.layout},
                     {QStringLiteral("SEMESTRAL"), run.SEMESTRAL}});
}

// The value lines must be filled before the call. Within each list the subtotals precede the
// total, whose formula names them: in 2020, 18 = 19 + 20 has to be written before 28 = 18 + 21 +
// 24 + 27. A `tipoRelatorio` other than 1 or 2 leaves the rows as they are.
void TDmMontaAnexoRgf3::SetSomaLinhas(const Anexo3RgfRun& run, AnnexRows& rows, int tipoRelatorio) {
    static const QList<SumDef> garantias = {{1, QStringLiteral("2+3+")},
                                            {4, QStringLiteral("5+6+")},
                                            {7, QStringLiteral("8+9+")},
                                            {11, QStringLiteral("1+4+7+10+")}};
    static const QList<SumDef> contra2020 = {{18, QStringLiteral("19+20+")},
                                             {21, QStringLiteral("22+23+")},
                                             {24, QStringLiteral("25+26+")},
                                             {28, QStringLiteral("18+21+24+27+")}};
    static const QList<SumDef> contra2019 = {{16, QStringLiteral("17+18+")},
                                             {19, QStringLiteral("20+21+")},
                                             {22, QStringLiteral("23+24+")},
                                             {26, QStringLiteral("16+19+22+25+")}};
    const QList<SumDef>* somas = nullptr;
    if (tipoRelatorio == 1)
        somas = &garantias;
    else if (tipoRelatorio == 2)
        somas = run.ano == 2019 ? &contra2019 : &contra2020;
    if (!somas)
        return;
    for (const SumDef& s : *somas)
        rows.soma(s.codigo, s.formula);
}

// Empty for a line without accounts: not just sums and revenue lines, but also 8 to 10 and, in
// 2020, 25 to 27.
QStringList TDmMontaAnexoRgf3::contas(const Anexo3RgfRun& run, int codigoLinha) {
    const auto it = contas2020().find(codigo2020(run, codigoLinha));
    return it == contas2020().end() ? QStringList{} : it->second;
}

// The four columns are debits minus credits over the same accounts; only the condition on the
// movements differs. The statement comes back empty both for a line without accounts and for a
// QUADRIMESTRE other than 1, 2 or 3.
AnnexStatement TDmMontaAnexoRgf3::GetFiltro(const Anexo3RgfRun& run, int codigoLinha) {
    const QStringList prefixos = contas(run, codigoLinha);
    if (prefixos.isEmpty())
        return {};
    QStringList termos;
    for (const QString& p : prefixos)
        termos.append(QStringLiteral("(P.BALCO LIKE '%1')").arg(p));
    const QString onde = QStringLiteral("WHERE  (%1) ").arg(termos.join(QStringLiteral(" OR ")));
    // The entity is matched on an expression: the ledger is read through
    // the account index alone, not combined with the entity's index (a
    // bitmap of the entity's whole ledger for each balance).
    const auto valor = [&](const QString& condicao) {
        // A sum over no rows is NULL, and so is the difference when either side is NULL; COALESCE
        // turns both into 0. Debits of 100 with only NULL credits thus give 0, not 100.
        return QStringLiteral(
                   "COALESCE((SELECT CAST(COALESCE(SUM(P.DEBIT) - SUM(P.CREDI), 0) AS NUMERIC(14,2)) "
                   "FROM CONDIA_OXB P INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG + 0 %1%2), 0)")
            .arg(onde, condicao);
    };
    // The month is an upper bound, so each period contains the earlier ones: with 30 in March and
    // 20 in June, a bound of 4 gives 30 and a bound of 8 gives 50.
    const auto ate = [&](const QString& mes) {
        return valor(QStringLiteral(" AND (EXTRACT(MONTH FROM P.DATAE) <= '%1')").arg(mes));
    };
    QString q1, q2, q3;
    // Periods not yet reached are zero. The third uses the fixed months 4, 8 and 12, the others
    // the run's own. `saldosPorConta` makes the same choice and must change along with this one.
    if (run.QUADRIMESTRE == u"1") {
        q1 = ate(run.FILTRO_MES1);
        q2 = q3 = kZero;
    } else if (run.QUADRIMESTRE == u"2") {
        q1 = ate(run.FILTRO_MES1);
        q2 = ate(run.FILTRO_MES2);
        q3 = kZero;
    } else if (run.QUADRIMESTRE == u"3") {
        q1 = ate(QStringLiteral("4"));
        q2 = ate(QStringLiteral("8"));
        q3 = ate(QStringLiteral("12"));
    } else {
        return {};
    }
    // The balances do not depend on CADCLI, which only supplies rows: each row carries the same
    // four figures and the outer sums add them, so the result is the balances themselves with one
    // row there and 0 with none.
    return {QStringLiteral(
                "WITH RECURSIVE CONTAS AS (SELECT '' AS TIPO, %1 AS SALDO_ANT, %2 AS "
                "SALDO_QUADRIMESTRE_1, %3 AS SALDO_QUADRIMESTRE_2, %4 AS SALDO_QUADRIMESTRE_3 FROM CADCLI) "
                "SELECT COALESCE(sum(SALDO_ANT), 0) AS SALDO_ANT, COALESCE(sum(SALDO_QUADRIMESTRE_1), 0) "
                "AS SALDO_QUADRIMESTRE_1, COALESCE(sum(SALDO_QUADRIMESTRE_2), 0) AS "
                "SALDO_QUADRIMESTRE_2, COALESCE(sum(SALDO_QUADRIMESTRE_3), 0) AS SALDO_QUADRIMESTRE_3 "
                "FROM CONTAS")
                .arg(valor(QStringLiteral(" AND P.IE <= '3'")), q1, q2, q3),
            {}};
}

bool TDmMontaAnexoRgf3::conta(const Anexo3RgfRun& run, int codigoLinha, const QString& balco) {
    // The patterns end in their only wildcard: LIKE is a prefix test.
    const QStringList padroes = contas(run, codigoLinha);
    return std::any_of(padroes.begin(), padroes.end(),
                       [&](const QString& p) { return balco.startsWith(QStringView(p).chopped(1)); });
}

// Gives one row per account, leaving the subtraction until the accounts `conta` accepts have been
// added up for a line. With QUADRIMESTRE 2 the column pairs are ANT, 1 and 2; there is no pair 3,
// where `GetFiltro` gives a zero. The registry is tested with IN rather than joined, so the two
// ways agree as long as TABEMPRESA holds each EMPRESA once.
AnnexStatement TDmMontaAnexoRgf3::saldosPorConta(const Anexo3RgfRun& run) {
    QStringList meses;
    if (run.QUADRIMESTRE == u"1")
        meses = {run.FILTRO_MES1};
    else if (run.QUADRIMESTRE == u"2")
        meses = {run.FILTRO_MES1, run.FILTRO_MES2};
    else if (run.QUADRIMESTRE == u"3")
        meses = {QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("12")};
    else
        return {};
    // The lines' accounts share a few parents: one index range per parent
    // (an account of a parent that no line takes is left out by `conta`).
    QStringList prefixos;
    // Cutting to `kPai` characters merges siblings: 811140401% and 811140403% both become 8111404,
    // and removing duplicates leaves one range for them.
    for (const auto& [codigo, padroes] : contas2020())
        for (const QString& p : padroes)
            prefixos.append(p.chopped(1).left(kPai));
    prefixos.removeDuplicates();
    std::sort(prefixos.begin(), prefixos.end());
    // The prefixes are the rules' own texts, written as the lines' statements
    // write them: a bound prefix leaves the engine no index range to read,
    // and it walks the whole account index.
    QStringList termos;
    QVariantMap params;
    for (const QString& p : std::as_const(prefixos))
        termos.append(QStringLiteral("P.BALCO STARTING WITH '%1'")
                          .arg(QString(p).replace(u'\'', QStringLiteral("''"))));
    // Debits and credits apart, NULL where a group has none, so that each
    // line keeps its own statement's rule (no balance without both).
    const auto somas = [](const QString& sufixo, const QString& quando) {
        // Without an ELSE, a movement outside the condition yields NULL, which SUM skips; an ELSE
        // 0 would hide that a group has no credits.
        return QStringLiteral("SUM(CASE WHEN %1 THEN P.DEBIT END) AS DEBIT_%2, "
                              "SUM(CASE WHEN %1 THEN P.CREDI END) AS CREDI_%2")
            .arg(quando, sufixo);
    };
    QStringList colunas = {somas(QStringLiteral("ANT"), QStringLiteral("P.IE <= '3'"))};
    // Each period has its own parameter and pair of columns: MES1 feeds DEBIT_1 and CREDI_1. Month
    // text that is not a number becomes 0, which no month satisfies, so its columns come out NULL.
    for (int i = 0; i < meses.size(); ++i) {
        colunas.append(somas(QString::number(i + 1),
                             QStringLiteral("EXTRACT(MONTH FROM P.DATAE) <= :MES%1").arg(i + 1)));
        params.insert(QStringLiteral("MES%1").arg(i + 1), meses.at(i).toInt());
    }
    // Every entity the registry holds, as in each line's statement, tested
    // by its key for each movement read: joined, the registry would drive
    // the read, one pass over the ranges per entity. The account is grouped
    // as an expression: grouped by the column, the engine walks the whole
    // account index in its order instead of sorting the ranges' few rows.
    return {QStringLiteral("SELECT P.BALCO || '' AS BALCO, %1 FROM CONDIA_OXB P WHERE (%2) AND P.UG IN "
                           "(SELECT T.EMPRESA FROM TABEMPRESA T) GROUP BY 1")
                .arg(colunas.join(QStringLiteral(", ")), termos.join(QStringLiteral(" OR "))),
            params};
}

} // namespace zuvera::fiscal::rgf
