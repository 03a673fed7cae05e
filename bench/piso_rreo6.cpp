// The floor of RREO annex 6, 2024, national layout, bimester 6: one
// statement for the expense, one for the revenue, one for the ledger (and
// the ledger items' accounts, and the fiscal targets), each grouped by the
// columns the lines test; the lines' tests, the sums and the derived lines
// in C++ over the groups.

#include "data/funcoes.h"
#include "fiscal/annex.h"
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <cmath>
#include <functional>
#include <map>
#include <QHash>
#include <vector>

namespace zuvera::bench {

using fiscal::valorAnexo;

namespace {

// Pension-scheme sources: "_.800" to "_.802"; a null source is neither.
enum class Fonte { Qualquer, SemRpps, SoRpps };

// Gives no separate answer for a missing source; daFonte tests for null before it calls this, so
// that an absent source is not taken for one outside the pension scheme.
bool rpps(const QString& fonte) {
    return como(fonte, QStringLiteral("_.800%")) || como(fonte, QStringLiteral("_.801%")) ||
           como(fonte, QStringLiteral("_.802%"));
}

// Qualquer accepts even a null source, while the other two both refuse it. An amount with no
// source therefore reaches only the lines marked Qualquer and drops out of both the SemRpps and
// the SoRpps ones.
bool daFonte(Fonte regra, const QString& fonte) {
    switch (regra) {
    case Fonte::Qualquer:
        return true;
    case Fonte::SemRpps:
        return !fonte.isNull() && !rpps(fonte);
    case Fonte::SoRpps:
        return !fonte.isNull() && rpps(fonte);
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enum, which then matches no source.
    return false;
}

// Some patterns a code matches, less the excluded ones.
struct Grupo6 {
    QStringList inclui;
    // Exclusions act only within their own group: a code refused here can still be accepted by
    // another group of the same rule.
    QStringList exclui = {};
};

bool casa(const QString& codigo, const QList<Grupo6>& grupos) {
    for (const Grupo6& g : grupos) {
        bool dentro = false;
        for (const QString& p : g.inclui)
            dentro = dentro || como(codigo, p);
        for (const QString& p : g.exclui)
            dentro = dentro && !como(codigo, p);
        if (dentro)
            return true;
    }
    return false;
}

// One line of the annex filled straight from the groups. The number in codigo becomes, as text,
// the key of the line in Linhas, and the terms given to somaLinha refer to it, so a change of
// number must be made in both places.
struct Regra6 {
    int codigo;
    QList<Grupo6> grupos;
    Fonte fonte;
    // When set, the class and source tests are not enough: the budget line must also have exactly
    // function 99 and subfunction 999.
    bool reserva = false; // budget line of function 99, subfunction 999
};

// ---------------------------------------------------------------------------
// Expense, on the class.

const QStringList kInversoes = {"4.5.__.66%",    "4.5.90.92.66%", "4.5.__.64%",
                                "4.5.90.92.64%", "4.5.__.63%",    "4.5.90.92.63%"};

// The lines split the classes between them so that the sums in pisoRreo6 don't count an amount
// twice. Under SemRpps, 48, 49 and 50 take the six patterns of kInversoes and 51 takes the rest of
// "4.5%"; under SoRpps, 94 takes those patterns with "4.6%" and 93 takes the rest of "4.5%" with
// "4.4%". A pattern added to one side must be excluded from the other.
const QList<Regra6>& regrasDespesa() {
    static const QList<Regra6> r = {
        {41, {{{"3.1%"}}}, Fonte::SemRpps},
        {42, {{{"3.2%"}}}, Fonte::SemRpps},
        {89, {{{"3.3.40.81%"}}}, Fonte::Qualquer},
        {90, {{{"3.3%"}, {"3.3.40.81%"}}}, Fonte::SemRpps},
        {91, {{{"3.1%", "3.3%"}}}, Fonte::SoRpps},
        {92, {{{"3.2%"}}}, Fonte::SoRpps},
        {46, {{{"4.4%"}}}, Fonte::SemRpps},
        {48, {{{"4.5.__.66%", "4.5.90.92.66%"}}}, Fonte::SemRpps},
        {49, {{{"4.5.__.64%", "4.5.90.92.64%"}}}, Fonte::SemRpps},
        {50, {{{"4.5.__.63%", "4.5.90.92.63%"}}}, Fonte::SemRpps},
        {51, {{{"4.5%"}, kInversoes}}, Fonte::SemRpps},
        {52, {{{"4.6%"}}}, Fonte::SemRpps},
        {54, {{{"9.9.99.99%"}}}, Fonte::Qualquer, true},
        {93, {{{"4.4%"}}, {{"4.5%"}, kInversoes}}, Fonte::SoRpps},
        {94, {{kInversoes + QStringList{"4.6%"}}}, Fonte::SoRpps},
    };
    return r;
}

// The budget lines' dotations and changes, and each commitment's own sums
// with its liquidations and payments (summed by commitment first), by the
// columns the lines test: one pass over each table.
const char* const kDespesa6 =
    "SELECT X.TIPO, X.CLASSE, X.FONTE, X.FUNCAO, X.SUBFUNCAO, X.CLASSE_ANT, X.FONTE_ANT, X.ORCAMENTARIA, "
    "X.RESTOS, SUM(X.DOTACAO) AS DOTACAO, SUM(X.ALTERACAO) AS ALTERACAO, SUM(X.EMPENHADO) AS EMPENHADO, "
    "SUM(X.LIQUIDADO) AS LIQUIDADO, SUM(X.PAGO) AS PAGO FROM ("
    // The appropriation.
    "SELECT 0 AS TIPO, COALESCE(D.CATEC_STN, D.CATEC) AS CLASSE, D.FONTE_STN AS FONTE, D.FUNCAO, "
    "D.SUBFUNCAO, "
    "CAST(NULL AS VARCHAR(20)) AS CLASSE_ANT, CAST(NULL AS VARCHAR(20)) AS FONTE_ANT, 1 AS ORCAMENTARIA, "
    "0 AS RESTOS, D.DOTAC AS DOTACAO, CAST(NULL AS NUMERIC(18,2)) AS ALTERACAO, "
    "CAST(NULL AS NUMERIC(18,2)) AS EMPENHADO, CAST(NULL AS NUMERIC(18,2)) AS LIQUIDADO, "
    "CAST(NULL AS NUMERIC(18,2)) AS PAGO FROM DESDIS D WHERE D.EXTRA = 'N' "
    "UNION ALL SELECT 0, COALESCE(D.CATEC_STN, D.CATEC), D.FONTE_STN, D.FUNCAO, D.SUBFUNCAO, NULL, NULL, 1, "
    "0, "
    "NULL, Z.VALOR, NULL, NULL, NULL FROM DESALD Z INNER JOIN DESDIS D ON D.FICHA = Z.FICHA "
    "WHERE D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM "
    // The execution: 1 processed, 2 not processed unpaid commitments of earlier exercises.
    "UNION ALL SELECT 1, E.CATEC_STN, D.FONTE_STN, D.FUNCAO, D.SUBFUNCAO, E.CATEC_ANT, E.FONTE_STN, "
    "CASE WHEN D.EXTRA = 'N' THEN 1 ELSE 0 END, "
    "CASE WHEN D.BALCO LIKE '3211%' THEN CASE WHEN COALESCE(D.RPROC, 'N') = 'S' THEN 1 ELSE 2 END ELSE 0 "
    "END, "
    "NULL, NULL, E.EMPENHADO, E.LIQUIDADO, E.PAGO "
    "FROM (SELECT E.FICHA, E.CATEC_STN, E.CATEC_ANT, E.FONTE_STN, "
    "SUM(CASE WHEN E.DATAE <= :DATA_FIM THEN E.VADEM END) AS EMPENHADO, SUM(M.LIQUIDADO) AS LIQUIDADO, "
    "SUM(M.PAGO) AS PAGO FROM DESPES E LEFT JOIN (SELECT M.PKEMP, SUM(M.LIQUIDADO) AS LIQUIDADO, "
    "SUM(M.PAGO) AS PAGO FROM (SELECT L.PKEMP, L.VADEM AS LIQUIDADO, CAST(NULL AS NUMERIC(18,2)) AS PAGO "
    "FROM VIEWLIQ L WHERE L.DATAE + 0 <= :DATA_FIM UNION ALL SELECT G.PKEMP, NULL, G.VALOR "
    "FROM RATEIO_PAGAMENTO G WHERE G.DTLAN + 0 <= :DATA_FIM) M GROUP BY 1) M ON M.PKEMP = E.PKEMP + 0 "
    "GROUP BY 1, 2, 3, 4) E INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EXTRA = 'N' OR D.BALCO LIKE '3211%') X GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9";

// Running sums of one line. The first five come from the budget line's class and source, the three
// rp ones from the commitment's earlier class and its own source, so one row of the query can feed
// both sets.
struct SomasDespesa {
    Soma dotacao, alteracao, empenhado, liquidado, pago, rpPago, rpnpLiquidado, rpnpPago;
};

// ---------------------------------------------------------------------------
// Revenue, on the code: an intra-budget code (7 or 8 first) as its twin (1
// or 2 first).

const QStringList kAplicacoes = {"1321.01%", "1321.02%", "1321.03%", "1321.04%", "1321.05%", "1329.99%"};
const QStringList kFinanceiras = {"1641.01%", "1641.03%", "1922.01.2%", "1922.06.4%",
                                  "1944%",    "1999.11%", "1999.99.3%"};
const QStringList kFinanceiras19 = {"1922.01.2%", "1922.06.4%", "1944%", "1999.11%", "1999.99.3%"};
const QStringList kTransferencias = {"1711.51.1%", "1711.51.2%", "1721.50%", "1721.51%",
                                     "1711.52%",   "1721.52%",   "1715%",    "1751%"};
const QStringList kConvenios = {"2414%", "2422%", "2432%", "2441.50%", "2441.51%"};

const QList<Regra6>& regrasReceita() {
    static const QList<Regra6> r = {
        {3, {{{"1112.50%"}}}, Fonte::Qualquer},
        {4, {{{"1114.51.1%", "1114.51.2%"}}}, Fonte::Qualquer},
        {5, {{{"1112.53%"}}}, Fonte::Qualquer},
        {6, {{{"1113.03%"}}}, Fonte::SemRpps},
        {7, {{{"11%"}, {"1112.50%", "1114.51.1%", "1114.51.2%", "1112.53%", "1113.03%"}}}, Fonte::SemRpps},
        {8, {{{"12%"}}}, Fonte::SemRpps},
        {10, {{kAplicacoes}}, Fonte::SemRpps},
        {11, {{{"13%"}, kAplicacoes}}, Fonte::SemRpps},
        {13, {{{"1711.51.1%", "1711.51.2%"}}}, Fonte::Qualquer},
        {14, {{{"1721.50%"}}}, Fonte::Qualquer},
        {15, {{{"1721.51%"}}}, Fonte::Qualquer},
        {16, {{{"1711.52%"}}}, Fonte::Qualquer},
        {18, {{{"1721.52%"}}}, Fonte::Qualquer},
        {19, {{{"1715%", "1751%"}}}, Fonte::Qualquer},
        {20, {{{"17%"}, kTransferencias}}, Fonte::SemRpps},
        {22, {{kFinanceiras}}, Fonte::SemRpps},
        {23,
         {{{"14%", "15%"}}, {{"16%"}, {"1641.01%", "1641.03%"}}, {{"19%"}, kFinanceiras19}},
         Fonte::SemRpps},
        {26, {{{"21%"}}}, Fonte::SemRpps},
        {27, {{{"23%"}}}, Fonte::SemRpps},
        {29, {{{"2211.01%"}}}, Fonte::SemRpps},
        {30, {{{"2211.02%"}}}, Fonte::SemRpps},
        {31, {{{"22%"}, {"2211.01%", "2211.02%"}}}, Fonte::SemRpps},
        {33, {{kConvenios}}, Fonte::SemRpps},
        {34, {{{"24%"}, kConvenios}}, Fonte::SemRpps},
        {36, {{{"292%", "293%", "294%"}}}, Fonte::SemRpps},
        {37, {{{"291%", "299%"}}}, Fonte::SemRpps},
        {84,
         {{{"11%", "12%", "14%", "15%"}},
          {{"13%"}, kAplicacoes},
          {{"16%"}, {"1641.01%", "1641.03%"}},
          {{"19%"}, kFinanceiras19}},
         Fonte::SoRpps},
        {85, {{kAplicacoes + kFinanceiras}}, Fonte::SoRpps},
        {86, {{{"22%"}, {"2211.01%", "2211.02%"}}, {{"24%", "291%", "299%"}}}, Fonte::SoRpps},
        {87, {{{"21%", "23%", "2211.01%", "2211.02%", "292%", "293%", "294%"}}}, Fonte::SoRpps},
    };
    return r;
}

// Changes the first character only: "7215.01" becomes "1215.01" and then matches "12%", and "8211"
// becomes "2211". Other codes, those of deductions included, come back as they were.
QString semGemeo(QString codigo) {
    if (codigo.startsWith(u'7'))
        codigo[0] = u'1';
    else if (codigo.startsWith(u'8'))
        codigo[0] = u'2';
    return codigo;
}

// Each account's forecast with its changes and its collections, and those
// of a deduction account (a '9' code) by the account the budget deducts
// them from (C): the changes and collections summed by account and deducted
// account before they meet the accounts, one pass over each table.
const char* const kReceita6 =
    "SELECT A.CODRE, A.FONTE_STN, C.CODRE AS CODRE_DED, C.FONTE_STN AS FONTE_DED, "
    "SUM(Z.PREVISTO) AS PREVISTO, SUM(Z.ARRECADADO) AS ARRECADADO "
    "FROM (SELECT Z.FICHA, Z.DEDUZ, SUM(Z.PREVISTO) AS PREVISTO, SUM(Z.ARRECADADO) AS ARRECADADO FROM ("
    "SELECT A.FICHA, CAST(NULL AS INTEGER) AS DEDUZ, A.TOTOR AS PREVISTO, "
    "CAST(NULL AS NUMERIC(18,2)) AS ARRECADADO FROM RECDIS A "
    "UNION ALL SELECT Z.FICHA, Z.FICHA_DEDUZ, Z.VALOR, NULL FROM RECALP Z WHERE Z.DTLAN <= :DATA_FIM "
    "UNION ALL SELECT Z.FICHA, Z.FICHADEDUZ, NULL, Z.VAREC FROM RECEIT Z WHERE Z.DTLAN <= :DATA_FIM) Z "
    "GROUP BY 1, 2) Z INNER JOIN RECDIS A ON A.FICHA = Z.FICHA "
    // A change or collection of a deduction account counts where the budget deducts it from that account.
    "LEFT JOIN RECDIS C ON C.FICHA = Z.DEDUZ AND A.CODRE LIKE '9%' AND EXISTS (SELECT 1 FROM RECORC_DEDUCOES "
    "B "
    "WHERE B.CODRE_REF = A.CODRE AND B.FICHA = Z.DEDUZ) WHERE A.EXTRA = 'N' GROUP BY 1, 2, 3, 4 "
    // The budgeted deductions of every deduction account.
    "UNION ALL SELECT NULL, NULL, C.CODRE, C.FONTE_STN, SUM(B.VALOR), NULL FROM RECORC_DEDUCOES B "
    "INNER JOIN RECDIS A ON A.CODRE = B.CODRE_REF INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
    "WHERE A.EXTRA = 'N' AND A.CODRE LIKE '9%' GROUP BY 3, 4";

// ---------------------------------------------------------------------------
// Ledger: the movements of the lines' accounts (the items', then those of
// the lines' account patterns), grouped by account, entity and what the
// lines test of a movement; the chart and the entity joined to the groups.

const char* const kItens6 = "S.ANEXO = 'RREO05' AND S.EXERCICIO = (SELECT FIRST 1 MEXER FROM CADCLI) "
                            "AND S.TIPO IN ('U', 'S') AND S.SUBTRAIR IS NULL AND S.ITEM IN (190, 191, 200, "
                            "203, 205)";

// IE: 0 up to '3', 1 '33' or '34', 2 any other, null none; FONTE: 1 pension
// scheme, 0 other, null none.
const char* const kMarcas6 =
    "CASE WHEN P.IE <= '3' THEN 0 WHEN P.IE IN ('33', '34') THEN 1 WHEN P.IE IS NOT NULL THEN 2 END AS IE, "
    "CASE WHEN P.DATAE <= :DATA_FIM THEN 1 ELSE 0 END AS PERIODO, ";
// Only where a line tests it.
const char* const kFonte6 =
    "CASE WHEN %1 THEN CASE WHEN P.FONTE_STN IS NULL THEN NULL WHEN P.FONTE_STN LIKE "
    "'_.800%' OR P.FONTE_STN LIKE '_.801%' OR P.FONTE_STN LIKE '_.802%' THEN 1 ELSE 0 "
    "END ELSE 0 END AS FONTE, ";

// CLASSE: 1 an unpaid commitments' account of the classes they count, 2 a
// reserve account of the pension scheme's reserve (class, function and
// subfunction); CODRE: an account of the revenue of earlier exercises with
// its code. Each only on the accounts of its line.
const char* const kMarcasContas6 =
    "CASE WHEN P.BALCO STARTING WITH '6' THEN "
    "CASE SUBSTRING(REPLACE(COALESCE(P.CDCATEC_STN, P.CDCATEC), '.', '') FROM 1 FOR 2) "
    "WHEN '31' THEN 1 WHEN '33' THEN 1 WHEN '44' THEN 1 WHEN '45' THEN 1 ELSE 0 END "
    "WHEN P.BALCO STARTING WITH '5221' AND P.CDFUNCAO = '99' AND P.CDSUBFUNCAO = '997' "
    "AND REPLACE(COALESCE(P.CDCATEC_STN, P.CDCATEC), '.', '') STARTING WITH '999999' THEN 2 ELSE 0 END AS "
    "CLASSE, "
    "CASE WHEN P.BALCO STARTING WITH '521' AND P.CODRE LIKE '9990%' THEN 1 ELSE 0 END AS CODRE, "
    "CAST(NULL AS VARCHAR(1)) AS ISF, ";

const QStringList kRestos6 = {"6221307", "6313", "6321", "6327", "86322"};
const QStringList kCambial6 = {"3431102", "3431302", "3431402", "3431502", "3432102", "3433102", "3433402",
                               "3434102", "3435102", "3435302", "3435402", "3435502", "4431102", "4431302",
                               "4431402", "4431502", "4432102", "4433102", "4433302", "4433402", "4433502",
                               "4434102", "4435102", "4435302", "4435402", "4435502"};
const QStringList kDepositos6 = {"21881", "21883", "21884", "21885", "22881", "22883", "22884", "22885"};
const QStringList kReservaRpps6 = {"52211", "52212", "52219"};

// One row of razao6: the sums of the movements that no line needs to tell apart. The lines test
// these marks instead of the movements, so a new test on a movement needs a new mark in the query,
// in its GROUP BY and here.
struct GrupoRazao {
    // Tells the two halves of the query apart. An account that is listed in an item and also
    // matches a prefix comes back in both halves, and each line must read only its own.
    bool item;
    QString conta;
    // Kept as QVariant because null and 0 mean different things to the tests below: 0 is a mark
    // that passes, while a null IE fails both IE tests and a null source is judged differently by
    // the two source tests.
    QVariant ie, fonte;
    // The movement is dated up to the closing date. It says nothing about the opening, which
    // depends on the IE mark alone.
    bool periodo = false;
    int classe = 0;
    bool codre = false;
    bool superavit = false; // the movement's ISF, else the account's identifier, 'F' or 'P'
    bool rpps = false;      // TABEMPRESA.TIPO 8
    Soma credito, debito;

    // Accepts the marks 0 and 2. Mark 1 (IE 33 or 34) fails, and so does a movement with no IE.
    bool semIE33() const { return !ie.isNull() && ie.toInt() != 1; }
    bool abertura() const { return !ie.isNull() && ie.toInt() == 0; }
    bool semFonteRpps() const { return fonte.isNull() || fonte.toInt() == 0; } // a null source counts
    bool fontePlana() const { return !fonte.isNull() && fonte.toInt() == 0; }  // a null source fails
};

// One ledger line: which accounts it reads, with which sign, and which groups enter its two
// columns. A group must pass comum for either column, then abertura or periodo for the column
// concerned.
struct Saldo6 {
    int linha;
    int item;           // the accounts of this STN_SQL item; 0: those of `contas`
    QStringList contas; // account prefixes
    int sinal;          // 1 credits less debits, -1 debits less credits
    // These narrow the fixed tests and don't replace them: the opening still requires the IE mark
    // 0 and the period still requires a date up to the closing one, both checked in
    // pisoRreo6Saldos.
    std::function<bool(const GrupoRazao&)> comum, abertura, periodo;
    bool inverte86322 = false; // the movements of account 86322 with the other sign
};

// Stands in where a line sets no condition of its own. An empty std::function would throw when
// called, so each of the three tests must be filled.
bool sempre(const GrupoRazao&) {
    return true;
}

const QList<Saldo6>& saldos6() {
    static const QList<Saldo6> s = {
        {58, 190, {}, 1, [](const GrupoRazao& g) { return g.semIE33() && !g.rpps; }, sempre, sempre},
        {59, 191, {}, -1, [](const GrupoRazao& g) { return g.semIE33(); }, sempre, sempre},
        {62, 200, {}, 1, [](const GrupoRazao& g) { return !g.rpps; }, sempre, sempre},
        {65, 203, {}, -1, [](const GrupoRazao& g) { return g.semFonteRpps(); }, sempre, sempre},
        // Bimester 6 keeps the entries of IE 33 and 34.
        {66, 0, kRestos6, 1,
         [](const GrupoRazao& g) {
             // The accounts of 86322 come first because they carry CLASSE 0 and would fail the
             // second test. The others need one of the counted classes and a known source outside
             // the pension scheme.
             return g.conta.startsWith(QStringLiteral("86322")) || (g.classe == 1 && g.fontePlana());
         },
         [](const GrupoRazao& g) { return !g.rpps; }, sempre, true},
        {67, 205, {}, -1, [](const GrupoRazao& g) { return g.superavit && !g.rpps; }, sempre, sempre},
        {72, 0, kCambial6, 1, [](const GrupoRazao& g) { return g.semIE33(); }, sempre, sempre},
        {80, 0, {QStringLiteral("521")}, -1, [](const GrupoRazao& g) { return g.codre; }, sempre, sempre},
        {81,
         0,
         {QStringLiteral("5221301")},
         -1,
         [](const GrupoRazao& g) { return g.semIE33(); },
         sempre,
         sempre},
        {82, 0, kReservaRpps6, -1, [](const GrupoRazao& g) { return g.semIE33() && g.classe == 2; }, sempre,
         sempre},
        {83, 0, kDepositos6, 1, sempre, [](const GrupoRazao& g) { return !g.rpps; },
         [](const GrupoRazao& g) { return g.fontePlana(); }},
    };
    return s;
}

// Builds one statement from two halves, the items' accounts and the prefixes' accounts. The item
// list is reduced to one row per account before the join, as an account listed twice would
// otherwise double its movements; pisoRreo6Saldos restores the repetition from its own count. The
// prefixes are joined by OR, so an account matching several still comes once. A prefix new to a
// line must be added here too, or the line finds no groups.
QString razao6() {
    QStringList prefixos;
    for (const QStringList& contas :
         {kRestos6, kCambial6, QStringList{"521", "5221301"}, kReservaRpps6, kDepositos6})
        for (const QString& p : contas)
            prefixos << QStringLiteral("P.BALCO STARTING WITH '%1'").arg(p);
    // The source of the cash's accounts (item 203), the surplus mark of the
    // other assets' (item 205).
    const QString marcasItem =
        QString::fromLatin1(kFonte6).arg(QStringLiteral("S.FONTE = 1")) +
        QStringLiteral("0 AS CLASSE, 0 AS CODRE, CASE WHEN S.ISF = 1 THEN P.ISF END AS ISF, ");
    // Must yield the same columns in the same order as marcasItem (FONTE, CLASSE, CODRE, ISF),
    // since UNION ALL pairs them by position. Where no line tests the source, FONTE is a constant
    // 0, which keeps the groups few and passes both source tests.
    const QString marcasContas = QString::fromLatin1(kFonte6).arg(QStringLiteral(
                                     "P.BALCO STARTING WITH '6' OR P.BALCO STARTING WITH '2'")) +
                                 QString::fromLatin1(kMarcasContas6);
    // The trailing space matters: the template writes %3FROM with nothing between them.
    const QString valores = QStringLiteral("P.CREDI, P.DEBIT ");
    // The six texts go in with a single arg call, which replaces the markers in one pass and
    // doesn't look for markers inside the inserted SQL. The entity is in the inner grouping for
    // the join to TABEMPRESA but is not returned, so several rows may carry the same marks; the
    // caller adds them up.
    return QStringLiteral(
               "SELECT G.ITEM, G.BALCO, G.IE, G.PERIODO, G.FONTE, G.CLASSE, G.CODRE, "
               "CASE WHEN COALESCE(G.ISF, C.IDENTIFICADOR_SUP_FINAN) IN ('F', 'P') THEN 1 ELSE 0 END AS "
               "SUPERAVIT, "
               "CASE WHEN COALESCE(T.TIPO, 0) = 8 THEN 1 ELSE 0 END AS RPPS, G.CREDI, G.DEBIT FROM ("
               "SELECT G.ITEM, G.BALCO, G.UG, G.IE, G.PERIODO, G.FONTE, G.CLASSE, G.CODRE, G.ISF, "
               "SUM(G.CREDI) AS CREDI, SUM(G.DEBIT) AS DEBIT FROM ("
               "SELECT 1 AS ITEM, P.BALCO, P.UG, %1%2%3FROM (SELECT S.BALCO, MAX(CASE WHEN S.ITEM = 203 THEN "
               "1 "
               "ELSE 0 END) AS FONTE, MAX(CASE WHEN S.ITEM = 205 THEN 1 ELSE 0 END) AS ISF FROM STN_SQL S "
               "WHERE "
               "%4 GROUP BY 1) S "
               "INNER JOIN CONDIA_OXB P ON P.BALCO = S.BALCO "
               "UNION ALL SELECT 0, P.BALCO, P.UG, %1%5%3FROM CONDIA_OXB P WHERE %6) G "
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9) G "
               "INNER JOIN CONPLA_OXB C ON C.BALCO = G.BALCO INNER JOIN TABEMPRESA T ON T.EMPRESA = G.UG")
        .arg(QString::fromLatin1(kMarcas6), marcasItem, valores, QString::fromLatin1(kItens6), marcasContas,
             prefixos.join(QStringLiteral(" OR ")));
}

void abre(dataset::Query& q, const QString& sql, const QDate& fim) {
    q.setSql(sql);
    // Some statements run through here, such as those on STN_SQL and LDO_META, have no date
    // parameter, so a missing one is skipped.
    if (dataset::Param* d = q.params().find(u"DATA_FIM"))
        d->setDate(fim);
    q.open();
}

// Reads a cell without creating it. A missing line, a missing column and a NaN all count as 0, so
// a misspelt column or a line not yet computed gives a lower figure and no error.
double soma(const Linhas& l, int codigo, const QString& coluna) {
    const auto linha = l.find(QString::number(codigo));
    if (linha == l.end())
        return 0;
    const auto v = linha->second.find(coluna);
    return v == linha->second.end() || std::isnan(v->second) ? 0 : v->second;
}

// Every column any line may hold. somaLinha fills them all, so a revenue sum also carries the
// expense and balance columns, at 0. A column left out here would be missing from each sum row.
const QStringList& colunas6() {
    static const QStringList c = {"DOT_ATUAL",
                                  "PERIODO",
                                  "DEMP_ACUMULADA",
                                  "DLIQ_ACUMULADA",
                                  "DPAG_ACUMULADA",
                                  "RP_PROCESSADO_PAGO",
                                  "RP_NAO_PROCESSADO_LIQUIDADO",
                                  "RP_NAO_PROCESSADO_PAGOS",
                                  "VALOR",
                                  "SALDO_ANT",
                                  "SALDO_BIM"};
    return c;
}

// A sum row: every column, its terms' values with their signs.
void somaLinha(Linhas& l, int alvo, std::initializer_list<int> termos) {
    // The new row is built aside and replaces the old one whole at the end. The sign of a term is
    // the sign of its number: {1, -10, -22} with 100, 8 and 2 in a column gives 90.
    std::map<QString, double> valores;
    for (const QString& c : colunas6()) {
        double v = 0;
        for (const int t : termos)
            v += (t < 0 ? -1 : 1) * soma(l, std::abs(t), c);
        valores[c] = Arredonda(v, 2);
    }
    l[QString::number(alvo)] = valores;
}

} // namespace

// Reads the grouped rows once and offers each to every rule, then writes one row per rule. A rule
// that matched nothing still gets its row, from empty sums.
Linhas pisoRreo6Despesa(dataset::Connection& c, const QDate& fim, int divisor) {
    std::map<int, SomasDespesa> somas;
    dataset::Query q(c);
    abre(q, QString::fromLatin1(kDespesa6), fim);
    for (q.first(); !q.eof(); q.next()) {
        const QString classe = q.fieldByName(u"CLASSE").asString(),
                      fonte = q.fieldByName(u"FONTE").asString();
        const QString classeAnt = q.fieldByName(u"CLASSE_ANT").asString(),
                      fonteAnt = q.fieldByName(u"FONTE_ANT").asString();
        const bool reserva =
            q.fieldByName(u"FUNCAO").asString() == u"99" && q.fieldByName(u"SUBFUNCAO").asString() == u"999";
        const bool orcamento = q.fieldByName(u"TIPO").asInteger() == 0;
        const bool orcamentaria = q.fieldByName(u"ORCAMENTARIA").asInteger() == 1;
        const int restos = q.fieldByName(u"RESTOS").asInteger();
        for (const Regra6& r : regrasDespesa()) {
            if (r.reserva && !reserva)
                continue;
            SomasDespesa& s = somas[r.codigo];
            // An extra-budgetary line (ORCAMENTARIA 0) is in the result only for its unpaid
            // commitments, and must stay out of the budget columns. This test and the next are
            // independent: a budget line on a 3211 account passes through both, each with its own
            // class and source.
            if (orcamentaria && casa(classe, r.grupos) && daFonte(r.fonte, fonte)) {
                if (orcamento) {
                    s.dotacao.soma(q.fieldByName(u"DOTACAO"));
                    s.alteracao.soma(q.fieldByName(u"ALTERACAO"));
                } else {
                    s.empenhado.soma(q.fieldByName(u"EMPENHADO"));
                    s.liquidado.soma(q.fieldByName(u"LIQUIDADO"));
                    s.pago.soma(q.fieldByName(u"PAGO"));
                }
            }
            // Judged by the commitment's earlier class and its own source, not by those of the
            // budget line. With RESTOS 1 only the payments count; with 2 the liquidations count as
            // well, in separate columns.
            if (restos != 0 && casa(classeAnt, r.grupos) && daFonte(r.fonte, fonteAnt)) {
                if (restos == 1) {
                    s.rpPago.soma(q.fieldByName(u"PAGO"));
                } else {
                    s.rpnpLiquidado.soma(q.fieldByName(u"LIQUIDADO"));
                    s.rpnpPago.soma(q.fieldByName(u"PAGO"));
                }
            }
        }
    }
    Linhas linhas;
    for (const Regra6& r : regrasDespesa()) {
        SomasDespesa& s = somas[r.codigo];
        // The changes count only where the line has a dotation.
        Soma dotacao = s.dotacao;
        // Decided after the whole result is read, since the dotation of one line may be spread
        // over several groups. The copy leaves the accumulated sum as it was.
        if (!s.dotacao.vazia())
            dotacao += s.alteracao;
        const auto v = [&](const Soma& x) { return valorAnexo(x.valor(), divisor); };
        linhas[QString::number(r.codigo)] = {{"DOT_ATUAL", v(dotacao)},
                                             {"DEMP_ACUMULADA", v(s.empenhado)},
                                             {"DLIQ_ACUMULADA", v(s.liquidado)},
                                             {"DPAG_ACUMULADA", v(s.pago)},
                                             {"RP_PROCESSADO_PAGO", v(s.rpPago)},
                                             {"RP_NAO_PROCESSADO_LIQUIDADO", v(s.rpnpLiquidado)},
                                             {"RP_NAO_PROCESSADO_PAGOS", v(s.rpnpPago)}};
    }
    return linhas;
}

// Each rule gathers a pair, the forecast first and the collections second, written as DOT_ATUAL
// and PERIODO.
Linhas pisoRreo6Receita(dataset::Connection& c, const QDate& fim, int divisor) {
    std::map<int, std::pair<Soma, Soma>> somas;
    dataset::Query q(c);
    abre(q, QString::fromLatin1(kReceita6), fim);
    // Adds the current row's two amounts to every line that accepts the given code and source.
    // Within this function the name hides the free function soma that reads Linhas.
    const auto soma = [&](const QString& codigo, const QString& fonte) {
        // A null code is normal here: CODRE_DED is null when no deduction applies, and CODRE is
        // null in the rows of budgeted deductions.
        if (codigo.isNull())
            return;
        const QString c = semGemeo(codigo);
        for (const Regra6& r : regrasReceita())
            if (casa(c, r.grupos) && daFonte(r.fonte, fonte)) {
                somas[r.codigo].first.soma(q.fieldByName(u"PREVISTO"));
                somas[r.codigo].second.soma(q.fieldByName(u"ARRECADADO"));
            }
    };
    for (q.first(); !q.eof(); q.next()) {
        soma(q.fieldByName(u"CODRE").asString(), q.fieldByName(u"FONTE_STN").asString());
        // The same amounts are offered again under the account they are deducted from. They aren't
        // counted twice, because CODRE_DED is set only when the row's own code begins with 9,
        // which no line accepts, or is null.
        soma(q.fieldByName(u"CODRE_DED").asString(), q.fieldByName(u"FONTE_DED").asString());
    }
    Linhas linhas;
    for (const Regra6& r : regrasReceita())
        linhas[QString::number(r.codigo)] = {
            {"DOT_ATUAL", valorAnexo(somas[r.codigo].first.valor(), divisor)},
            {"PERIODO", valorAnexo(somas[r.codigo].second.valor(), divisor)}};
    return linhas;
}

// Computes each ledger line by running over all the groups in memory, so the ledger is queried
// once for all lines. The opening and the period are summed side by side, and the switch at the
// end picks which of them is stored and in which column.
Linhas pisoRreo6Saldos(dataset::Connection& c, const QDate& fim, int divisor) {
    // How often each item lists each account.
    std::map<std::pair<int, QString>, int> vezes;
    dataset::Query itens(c);
    abre(itens,
         QStringLiteral("SELECT S.ITEM, S.BALCO, COUNT(*) AS VEZES FROM STN_SQL S WHERE %1 GROUP BY 1, 2")
             .arg(QString::fromLatin1(kItens6)),
         fim);
    for (itens.first(); !itens.eof(); itens.next())
        vezes[{itens.fieldByName(u"ITEM").asInteger(), itens.fieldByName(u"BALCO").asString()}] =
            itens.fieldByName(u"VEZES").asInteger();

    std::vector<GrupoRazao> grupos;
    dataset::Query q(c);
    abre(q, razao6(), fim);
    for (q.first(); !q.eof(); q.next()) {
        GrupoRazao g;
        g.item = q.fieldByName(u"ITEM").asInteger() == 1;
        g.conta = q.fieldByName(u"BALCO").asString();
        // The null is checked first and kept as an empty QVariant, so that it doesn't merge with
        // mark 0.
        g.ie = q.fieldByName(u"IE").isNull() ? QVariant() : QVariant(q.fieldByName(u"IE").asInteger());
        g.fonte =
            q.fieldByName(u"FONTE").isNull() ? QVariant() : QVariant(q.fieldByName(u"FONTE").asInteger());
        g.periodo = q.fieldByName(u"PERIODO").asInteger() == 1;
        g.classe = q.fieldByName(u"CLASSE").asInteger();
        g.codre = q.fieldByName(u"CODRE").asInteger() == 1;
        g.superavit = q.fieldByName(u"SUPERAVIT").asInteger() == 1;
        g.rpps = q.fieldByName(u"RPPS").asInteger() == 1;
        g.credito.soma(q.fieldByName(u"CREDI"));
        g.debito.soma(q.fieldByName(u"DEBIT"));
        grupos.push_back(std::move(g));
    }

    Linhas linhas;
    for (const Saldo6& l : saldos6()) {
        Soma abertura, periodo;
        for (const GrupoRazao& g : grupos) {
            if (g.item != (l.item != 0) || !l.comum(g))
                continue;
            int fator = 1;
            if (l.item) {
                // An account not listed in this line's item gets factor 0 and adds nothing. The
                // groups don't say which item brought them, so this lookup is what separates, say,
                // the accounts of item 190 from those of 203.
                const auto n = vezes.find({l.item, g.conta});
                fator = n == vezes.end() ? 0 : n->second;
            } else {
                bool conta = false;
                for (const QString& p : l.contas)
                    conta = conta || g.conta.startsWith(p);
                fator = conta ? 1 : 0;
            }
            if (l.inverte86322 && g.conta.startsWith(QStringLiteral("86322")))
                fator = -fator;
            const int sinal = l.sinal * fator;
            // Repeats the balance once per listing. For a line with sign -1 and an account listed
            // twice, sinal is -2: debits less credits are added two times. With 0 the loop doesn't
            // run.
            for (int k = 0; k < std::abs(sinal); ++k) {
                Soma saldo = sinal > 0 ? g.credito : g.debito;
                saldo -= sinal > 0 ? g.debito : g.credito;
                // A group may enter both sums: with IE mark 0, a date in the period, credits of
                // 100 and debits of 30, it adds 70 to the opening and 70 to the period on a credit
                // line. The period is thus a closing balance that includes the opening entries,
                // not only the change since then.
                if (g.abertura() && l.abertura(g))
                    abertura += saldo;
                if (g.periodo && l.periodo(g))
                    periodo += saldo;
            }
        }
        const double ant = valorAnexo(abertura.valor(), divisor), bim = valorAnexo(periodo.valor(), divisor);
        std::map<QString, double>& linha = linhas[QString::number(l.linha)];
        // The columns each section stores: the surplus used is a movement of
        // the period, stored in the opening column.
        switch (l.linha) {
        case 58:
        case 59:
        case 72:
            linha = {{"SALDO_BIM", bim}};
            break;
        case 80:
        case 82:
            linha = {{"SALDO_ANT", ant}};
            break;
        case 81:
            linha = {{"SALDO_ANT", bim}};
            break;
        default:
            linha = {{"SALDO_ANT", ant}, {"SALDO_BIM", bim}};
        }
    }
    return linhas;
}

// Gathers the lines read from the database, then derives the rest from them. From the first
// somaLinha on, no more queries run, and each step reads only what earlier steps have left in l,
// so the order of the statements is part of the calculation.
Linhas pisoRreo6(dataset::Connection& c, const QDate& fim, int divisor) {
    Linhas l = pisoRreo6Receita(c, fim, divisor);
    // merge keeps the row already present when a key repeats. The three sets use different line
    // numbers, so nothing is lost; a number reused in two of them would silently keep only the
    // first.
    l.merge(pisoRreo6Despesa(c, fim, divisor));
    l.merge(pisoRreo6Saldos(c, fim, divisor));
    // The targets of the LDO (2024, a client outside MS: codes 9 and 15).
    dataset::Query metas(c);
    abre(metas, QStringLiteral("SELECT COD, VCRRA FROM LDO_META WHERE COD IN (9, 15)"), fim);
    // Both targets exist at 0 before the rows are read, so a missing target still yields its line.
    // If a code comes more than once, the last row read stays.
    l[QStringLiteral("57")] = {{"VALOR", 0.0}};
    l[QStringLiteral("61")] = {{"VALOR", 0.0}};
    for (metas.first(); !metas.eof(); metas.next())
        l[metas.fieldByName(u"COD").asInteger() == 9 ? QStringLiteral("57") : QStringLiteral("61")]["VALOR"] =
            valorAnexo(metas.fieldByName(u"VCRRA").asFloat(), divisor);

    // The revenue's and the expense's sums, in the order they apply.
    somaLinha(l, 2, {3, 4, 5, 6, 7});
    somaLinha(l, 9, {10, 11});
    somaLinha(l, 12, {13, 14, 15, 16, 18, 19, 20});
    somaLinha(l, 21, {22, 23});
    // Needs 2, 9, 12 and 21 already summed. A term not yet computed would read as 0 and lower the
    // total without any error.
    somaLinha(l, 1, {2, 8, 9, 12, 21});
    somaLinha(l, 24, {1, -10, -22});
    somaLinha(l, 28, {29, 30, 31});
    somaLinha(l, 32, {33, 34});
    somaLinha(l, 35, {36, 37});
    somaLinha(l, 25, {26, 27, 28, 32, 35});
    // Takes away lines already inside 25, through 28 and 35 where they are not direct terms. What
    // remains is 31, 32 and 37.
    somaLinha(l, 38, {25, -26, -27, -29, -30, -36});
    somaLinha(l, 39, {24, 84, 38, 86});
    somaLinha(l, 88, {24, 38});
    somaLinha(l, 43, {89, 90});
    somaLinha(l, 40, {41, 42, 43});
    somaLinha(l, 44, {40, -42});
    somaLinha(l, 47, {48, 49, 50, 51});
    somaLinha(l, 45, {46, 47, 52});
    somaLinha(l, 53, {45, -48, -49, -50, -52});
    somaLinha(l, 55, {44, 91, 53, 54, 93});
    somaLinha(l, 95, {44, 53, 54});

    const auto v = [&](int codigo, const char* coluna) {
        return soma(l, codigo, QString::fromLatin1(coluna));
    };
    const auto r = [](double x) { return Arredonda(x, 2); };
    // The primary results: the revenue of the period less what was paid.
    l[QStringLiteral("56")] = {{"RP_NAO_PROCESSADO_PAGOS",
                                r(v(39, "PERIODO") - (v(55, "DPAG_ACUMULADA") + v(55, "RP_PROCESSADO_PAGO") +
                                                      v(55, "RP_NAO_PROCESSADO_PAGOS")))}};
    l[QStringLiteral("96")] = {{"RP_NAO_PROCESSADO_PAGOS",
                                r(v(88, "PERIODO") - (v(95, "DPAG_ACUMULADA") + v(95, "RP_PROCESSADO_PAGO") +
                                                      v(95, "RP_NAO_PROCESSADO_PAGOS")))}};
    l[QStringLiteral("60")] = {
        {"SALDO_BIM", r(v(58, "SALDO_BIM") - v(59, "SALDO_BIM") + v(96, "RP_NAO_PROCESSADO_PAGOS"))}};
    // The debt.
    for (const char* c : {"SALDO_ANT", "SALDO_BIM"})
        l[QStringLiteral("64")][c] = r(v(65, c) - v(66, c) - v(83, c));
    for (const char* c : {"SALDO_ANT", "SALDO_BIM"})
        l[QStringLiteral("63")][c] = r(v(64, c) + v(67, c));
    for (const char* c : {"SALDO_ANT", "SALDO_BIM"})
        l[QStringLiteral("68")][c] = r(v(62, c) - v(63, c));
    // Opening less closing, so a fall in the net debt is positive: from 765 to 635 gives 130.
    l[QStringLiteral("69")] = {{"SALDO_BIM", r(v(68, "SALDO_ANT") - v(68, "SALDO_BIM"))}};
    // The adjustments (none typed).
    l[QStringLiteral("70")] = {{"SALDO_BIM", r(v(66, "SALDO_BIM") - v(66, "SALDO_ANT"))}};
    l[QStringLiteral("71")] = {{"SALDO_BIM", v(30, "PERIODO")}};
    for (const char* linha : {"97", "98", "76"})
        l[QString::fromLatin1(linha)] = {{"SALDO_BIM", 0.0}};
    l[QStringLiteral("77")] = {
        {"SALDO_BIM", r(v(69, "SALDO_BIM") + v(70, "SALDO_BIM") - v(71, "SALDO_BIM") - v(72, "SALDO_BIM"))}};
    l[QStringLiteral("78")] = {
        {"SALDO_BIM", r(v(77, "SALDO_BIM") - (v(58, "SALDO_BIM") - v(59, "SALDO_BIM")))}};
    l[QStringLiteral("79")] = {{"SALDO_ANT", r(v(80, "SALDO_ANT") + v(81, "SALDO_ANT"))}};
    return l;
}

} // namespace zuvera::bench
