/*
 * Builds, for one row code of a run, the SQL statement with its bound dates and, where they exist,
 * the same figures broken into signed terms per table. The national entry points share one
 * builder, which picks a template by code, fills the braces from the run and binds only the dates
 * the final text names. GO writes its own statements for codes 102 to 104 and hands 106 and 107
 * back to the national builder. The SQL text and the terms state the same conditions twice, so a
 * change to one has to be made in the other. A code without a template gives an empty filter.
 */
#include "fiscal/rreo/anexo8/regras.h"
#include "fiscal/rreo/anexo8/texto_sql.h"

#include <map>
#include <optional>

// The cash rows of the national layouts from 2023 (lines 34 to 39): FUNDEB
// and salary-education columns of each. Dates are bound; the account
// filters are the run's own texts.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Line 35's two columns: the records of the FUNDEB revenue and of the
// salary-education revenue, and the deductions of either, on the record's
// sheet R and the sheet X it deducts from.
const QString kSalarioRecebido = QStringLiteral(
    "((((R.CODRE LIKE '1714.50%') OR (R.CODRE LIKE '1321%')) AND (R.FONTE_STN LIKE '_.550%'))  OR ((R"
    ".CODRE LIKE '9%') AND (R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%')  AND ((X.CODRE LIKE "
    "'1714.50%') OR (X.CODRE LIKE '1321%')) AND (X.FONTE_STN LIKE '_.550%')))");
// Four alternatives each tie one transfer code to its own source, so 1715.51 counts under source
// 1.541 but not under 1.540, while the codes 1321, 1329.99 and 1922.51 are accepted under all
// four. A record whose code starts with 9, except 95 and 97, is judged by the sheet X it deducts
// from; with no X the comparison is null and the record is left out. The closing EXTRA test stands
// outside the outer parentheses and so binds receipts and deductions alike. The source must begin
// with 1 here, where the salary-education text accepts one character of any kind.
const QString kFundebRecebido = QStringLiteral(
    "(((((R.CODRE LIKE '1751.50%') OR (R.CODRE LIKE '1321.01%') OR (R.CODRE LIKE '1321.02%') OR (R.CO"
    "DRE LIKE '1321.03%') OR (R.CODRE LIKE '1321.05%') OR (R.CODRE LIKE '1329.99%') OR (R.CODRE LIKE "
    "'1922.51%'))  AND (R.FONTE_STN LIKE '1.540%')) OR  (((R.CODRE LIKE '1715.51%') OR (R.CODRE LIKE "
    "'1321.01%') OR (R.CODRE LIKE '1321.02%') OR (R.CODRE LIKE '1321.03%') OR (R.CODRE LIKE '1321.05%"
    "') OR (R.CODRE LIKE '1329.99%') OR (R.CODRE LIKE '1922.51%'))  AND (R.FONTE_STN LIKE '1.541%')) "
    "OR  (((R.CODRE LIKE '1715.50%') OR (R.CODRE LIKE '1321.01%') OR (R.CODRE LIKE '1321.02%') OR (R."
    "CODRE LIKE '1321.03%') OR (R.CODRE LIKE '1321.05%') OR (R.CODRE LIKE '1329.99%') OR (R.CODRE LIK"
    "E '1922.51%'))  AND (R.FONTE_STN LIKE '1.542%')) OR  (((R.CODRE LIKE '1715.52%') OR (R.CODRE LIK"
    "E '1321.01%') OR (R.CODRE LIKE '1321.02%') OR (R.CODRE LIKE '1321.03%') OR (R.CODRE LIKE '1321.0"
    "5%') OR (R.CODRE LIKE '1329.99%') OR (R.CODRE LIKE '1922.51%'))  AND (R.FONTE_STN LIKE '1.543%')"
    "))  OR  ((R.CODRE LIKE '9%') AND (R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND  (((("
    "X.CODRE LIKE '1751.50%') OR (X.CODRE LIKE '1321.01%') OR (X.CODRE LIKE '1321.02%') OR (X.CODRE L"
    "IKE '1321.03%') OR (X.CODRE LIKE '1321.05%') OR (X.CODRE LIKE '1329.99%') OR (X.CODRE LIKE '1922"
    ".51%'))  AND (X.FONTE_STN LIKE '1.540%')) OR  (((X.CODRE LIKE '1715.51%') OR (X.CODRE LIKE '1321"
    ".01%') OR (X.CODRE LIKE '1321.02%') OR (X.CODRE LIKE '1321.03%') OR (X.CODRE LIKE '1321.05%') OR"
    " (X.CODRE LIKE '1329.99%') OR (X.CODRE LIKE '1922.51%'))  AND (X.FONTE_STN LIKE '1.541%')) OR  ("
    "((X.CODRE LIKE '1715.50%') OR (X.CODRE LIKE '1321.01%') OR (X.CODRE LIKE '1321.02%') OR (X.CODRE"
    " LIKE '1321.03%') OR (X.CODRE LIKE '1321.05%') OR (X.CODRE LIKE '1329.99%') OR (X.CODRE LIKE '19"
    "22.51%'))  AND (X.FONTE_STN LIKE '1.542%')) OR  (((X.CODRE LIKE '1715.52%') OR (X.CODRE LIKE '13"
    "21.01%') OR (X.CODRE LIKE '1321.02%') OR (X.CODRE LIKE '1321.03%') OR (X.CODRE LIKE '1321.05%') "
    "OR (X.CODRE LIKE '1329.99%') OR (X.CODRE LIKE '1922.51%'))  AND (X.FONTE_STN LIKE '1.543%'))))) "
    "   AND (R.EXTRA IS NULL OR R.EXTRA = 'N')");

// The texts by code; names in braces are filled per run.
const std::map<int, QString>& textos() {
    static const std::map<int, QString> t = {
        {102,
         QStringLiteral(
             "WITH RECURSIVE DISPO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS FUNDEB,     "
             "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT)     FROM ORDCAI OD     INNER JOIN DESCON_DETALHE D "
             "ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA     WHERE OD.DTLAN <= '01.01.{ANO}'     AND "
             "(D.FONTE_STN LIKE '_.550%')     ), 0) AS SALARIO_EDUCACAO FROM ORDCAI OD INNER JOIN "
             "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= "
             "'01.01.{ANO}' AND ((D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR (D.FONTE_STN "
             "LIKE '_.542%') OR (D.FONTE_STN LIKE '_.543%')) ) SELECT * FROM DISPO ")},
        {103, QStringLiteral("WITH RECURSIVE RECURSO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB,     "
                             "COALESCE((SELECT SUM(A.VAREC)  FROM RECEIT A  INNER JOIN RECDIS R ON R.FICHA = "
                             "A.FICHA  LEFT JOIN RECDIS X ON X.FICHA = A.FICHADEDUZ  WHERE  ") +
                  kSalarioRecebido +
                  QStringLiteral("  AND (A.DTLAN <= {FIM})),0) AS SALARIO_EDUCACAO FROM RECEIT A INNER JOIN "
                                 "RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON X.FICHA = A.FICHADEDUZ "
                                 "WHERE  ") +
                  kFundebRecebido + QStringLiteral("    AND (A.DTLAN <= {FIM}) )SELECT * FROM RECURSO")},
        {104,
         QStringLiteral(
             "WITH RECURSIVE PAGAMENTO AS ( SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) AS FU, "
             "0 AS SE  FROM RATEIO_PAGAMENTO R  INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = R.CONTAD AND "
             "DE.CONTA = R.CONTA  INNER JOIN DESPES E ON E.PKEMP = R.PKEMP  INNER JOIN DESDIS F ON F.FICHA = "
             "E.FICHA  WHERE ((DE.FONTE_STN LIKE '_.540%') OR (DE.FONTE_STN LIKE '_.541%') OR        "
             "(DE.FONTE_STN LIKE '_.542%') OR (DE.FONTE_STN LIKE '_.543%'))   AND (F.EXTRA='N' OR (F.BALCO "
             "LIKE '3211%' AND F.EXTRA='S'))   AND (R.DTLAN <= {FIM}) UNION SELECT 0 AS FU, "
             "CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) AS SE  FROM RATEIO_PAGAMENTO R  INNER JOIN "
             "DESCON_DETALHE DE ON DE.CONTAD = R.CONTAD AND DE.CONTA = R.CONTA  INNER JOIN DESPES E ON "
             "E.PKEMP = R.PKEMP  INNER JOIN DESDIS F ON F.FICHA = E.FICHA  WHERE (DE.FONTE_STN LIKE "
             "'_.550%')   AND ((F.EXTRA = 'N') OR (F.BALCO LIKE '3211%' AND F.EXTRA='S'))   AND (R.DTLAN <= "
             "{FIM}) )SELECT SUM(FU) AS FUNDEB, SUM(SE) AS SALARIO_EDUCACAO FROM PAGAMENTO")},
        {106,
         QStringLiteral(
             "WITH RECURSIVE RETENCOES AS (SELECT                                 (coalesce((                "
             "                                                    SELECT CAST(SUM(R.VAREC)AS NUMERIC(14,2)) "
             "AS VAREC              FROM  RECEIT R                                                        "
             "INNER JOIN RECDIS A ON A.FICHA=R.FICHA                       {FILTRO_INNER_TIPOCONTA}  LEFT "
             "JOIN EXTRA EE  ON EE.EXTRA=A.FICHA_EXTRA  AND EE.EMPRESA=A.EMPRESA   WHERE "
             "{FILTRO_TIPO_CONTA_FU}  AND R.DTLAN<={FIM} AND COALESCE(EE.BALCO_OXB,R.BALCO_PATRIM) LIKE "
             "'2188%'),0)      +COALESCE(( SELECT CAST(SUM(O.CREDI) AS NUMERIC(14, 2))    FROM ORDCAIBANCO O "
             "                                     JOIN DESCON D ON D.CONTA = O.CONTA                      "
             "WHERE D.TIPO IN ('FU', 'FA')  AND ((O.DTCONCILIA <= {FIM} AND (O.DTCONTABILIZADO>{FIM} OR "
             "O.DTCONTABILIZADO IS NULL )))                        AND O.CREDI <> 0), 0)                     "
             "                 -COALESCE(SUM(R.VALOR), 0)) AS FUNDEB,  +COALESCE(( SELECT "
             "CAST(SUM(O.CREDI)AS NUMERIC(14, 2))    FROM ORDCAIBANCO O                                      "
             "JOIN DESCON D ON D.CONTA = O.CONTA                      WHERE  (D.TIPO IN ('QE'))  AND "
             "((O.DTCONCILIA <= {FIM} AND (O.DTCONTABILIZADO>{FIM} OR O.DTCONTABILIZADO IS NULL )))          "
             "              AND O.CREDI <> 0), 0)                                   + cast(0 as "
             "numeric(14,2)) as SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO R {FILTRO_INNER_TIPOCONTA}INNER JOIN "
             "DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN EXTRA ON "
             "EXTRA.EXTRA = F.FICHA_EXTRA AND EXTRA.EMPRESA=F.EMPRESA WHERE {FILTRO_TIPO_CONTA_FU}     AND "
             "(R.DTLAN <= {FIM})     AND (EXTRA.BALCO_OXB LIKE '2188%') UNION SELECT                         "
             "        0,(coalesce((                                                                    "
             "SELECT CAST(SUM(R.VAREC)AS NUMERIC(14,2)) AS VAREC              FROM  RECEIT  R                "
             "                                    {FILTRO_INNER_TIPOCONTA}  INNER JOIN RECDIS A ON "
             "A.FICHA=R.FICHA                                             LEFT JOIN EXTRA EE  ON "
             "EE.EXTRA=A.FICHA_EXTRA   AND EE.EMPRESA=A.EMPRESA   WHERE {FILTRO_TIPO_CONTA_QE}   AND "
             "R.DTLAN<={FIM}  AND COALESCE(EE.BALCO_OXB,R.BALCO_PATRIM) LIKE '2188%'),0)        "
             "-COALESCE(SUM(R.VALOR), 0)) AS SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO R "
             "{FILTRO_INNER_TIPOCONTA}INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON "
             "F.FICHA = E.FICHA INNER JOIN EXTRA ON EXTRA.EXTRA = F.FICHA_EXTRA AND EXTRA.EMPRESA=F.EMPRESA "
             "WHERE {FILTRO_TIPO_CONTA_QE}     AND (R.DTLAN <= {FIM})     AND (EXTRA.BALCO_OXB LIKE '2188%') "
             ")select sum(FUNDEB) as FUNDEB, sum(SALARIO_EDUCACAO) as SALARIO_EDUCACAO from RETENCOES")},
        {107,
         QStringLiteral(
             "WITH RECURSIVE RETENCOES AS (SELECT                                 (coalesce((                "
             "                                                    SELECT CAST(SUM((-1)*R.VAREC)AS "
             "NUMERIC(14,2)) AS VAREC              FROM  RECEIT R                                            "
             "            INNER JOIN RECDIS A ON A.FICHA=R.FICHA                       "
             "{FILTRO_INNER_TIPOCONTA}  LEFT JOIN EXTRA EE  ON EE.EXTRA=A.FICHA_EXTRA  AND "
             "EE.EMPRESA=A.EMPRESA   WHERE {FILTRO_TIPO_CONTA_FU}  AND R.DTLAN<={FIM} AND "
             "COALESCE(EE.BALCO_OXB,R.BALCO_PATRIM) LIKE '1138%'),0)     +COALESCE(( SELECT "
             "CAST(SUM(O.DEBIT)AS NUMERIC(14, 2))    FROM ORDCAIBANCO O                                      "
             "JOIN DESCON D ON D.CONTA = O.CONTA                      WHERE D.TIPO IN ('FU', 'FA')  AND "
             "((O.DTCONCILIA <= {FIM} AND (O.DTCONTABILIZADO>{FIM} OR O.DTCONTABILIZADO IS NULL ))           "
             "             {MS_1} ) AND O.DEBIT <> 0), 0)                                {MS_2}    "
             "+COALESCE(SUM(R.VALOR), 0)) AS FUNDEB,  +COALESCE(( SELECT CAST(SUM(O.DEBIT)AS NUMERIC(14, 2)) "
             "   FROM ORDCAIBANCO O                                      JOIN DESCON D ON D.CONTA = O.CONTA  "
             "                    WHERE  (D.TIPO IN ('QE'))  AND ((O.DTCONCILIA <= {FIM} AND "
             "(O.DTCONTABILIZADO>{FIM} OR O.DTCONTABILIZADO IS NULL ))                        {MS_3} ) AND "
             "O.DEBIT <> 0), 0)                                {MS_4} +cast(0 as numeric(14,2)) as "
             "SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO R {FILTRO_INNER_TIPOCONTA}INNER JOIN DESPES E ON "
             "E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN EXTRA ON EXTRA.EXTRA = "
             "F.FICHA_EXTRA AND EXTRA.EMPRESA=F.EMPRESA WHERE {FILTRO_TIPO_CONTA_FU}     AND (R.DTLAN <= "
             "{FIM})     AND (EXTRA.BALCO_OXB LIKE '1138%') UNION SELECT                                 "
             "0,(coalesce((                                                                    SELECT "
             "CAST(SUM((-1)*R.VAREC)AS NUMERIC(14,2)) AS VAREC              FROM  RECEIT  R                  "
             "                                  {FILTRO_INNER_TIPOCONTA}  INNER JOIN RECDIS A ON "
             "A.FICHA=R.FICHA                                             LEFT JOIN EXTRA EE  ON "
             "EE.EXTRA=A.FICHA_EXTRA                                           AND EE.EMPRESA=A.EMPRESA      "
             "                                      WHERE {FILTRO_TIPO_CONTA_QE}   AND R.DTLAN<={FIM}  AND "
             "COALESCE(EE.BALCO_OXB,R.BALCO_PATRIM) LIKE '1138%'),0)        +COALESCE(SUM(R.VALOR), 0)) AS "
             "SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO R {FILTRO_INNER_TIPOCONTA}INNER JOIN DESPES E ON "
             "E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN EXTRA ON EXTRA.EXTRA = "
             "F.FICHA_EXTRA AND EXTRA.EMPRESA=F.EMPRESA WHERE {FILTRO_TIPO_CONTA_QE}     AND (R.DTLAN <= "
             "{FIM})     AND (EXTRA.BALCO_OXB LIKE '1138%') )select sum(FUNDEB) as FUNDEB, "
             "sum(SALARIO_EDUCACAO) as SALARIO_EDUCACAO from RETENCOES")},
    };
    return t;
}

// Line 39 of a client in MS also takes the bank entries not yet booked and
// the ledger entries not yet reconciled.
const QString kMsConciliado =
    QStringLiteral(" OR (O.DTCONTABILIZADO <= {FIM} AND O.DTCONCILIA IS NULL)                             ");
// Fills {MS_2}. It begins with its own plus sign, so the sum around it stays valid whether the
// piece is inserted or left empty. Only ledger entries with a debit are taken, and each counts as
// credit minus debit: a plain debit of 200 lowers the column by 200. The text still holds {FIM},
// so it has to go in before that name is replaced.
const QString kMsFundeb = QStringLiteral(
    " +COALESCE(( SELECT CAST(SUM(O.CREDI-O.DEBIT)AS NUMERIC(14, 2))    FROM ORDCAI O                        "
    "                   JOIN DESCON D ON D.CONTA = O.CONTA                      WHERE D.TIPO IN ('FU', 'FA') "
    " AND ((O.DTLAN <= {FIM} AND (O.DTCONCILIA>{FIM} OR O.DTCONCILIA IS NULL )))                        AND "
    "O.DEBIT <> 0), 0)                                  ");
// Fills {MS_4}: the same ledger sum over the accounts of type QE. Unlike the FUNDEB piece it
// depends on the state alone, not on the 2025 layout.
const QString kMsSalario = QStringLiteral(
    " +COALESCE(( SELECT CAST(SUM(O.CREDI-O.DEBIT)AS NUMERIC(14, 2))    FROM ORDCAI O                        "
    "                   JOIN DESCON D ON D.CONTA = O.CONTA                      WHERE D.TIPO IN ('QE')  AND "
    "((O.DTLAN <= {FIM} AND (O.DTCONCILIA>{FIM} OR O.DTCONCILIA IS NULL )))                        AND "
    "O.DEBIT <> 0), 0)                                  ");

// Takes the text by value because QString::replace changes the string in place; the shared
// constants must keep their {FIM} for the other users.
QString comFim(QString texto) {
    return texto.replace(QLatin1String("{FIM}"), QLatin1String(":DATA_FIM"));
}

// The same sums as terms of one pass per table (DisponibilidadePorConta).
using Termo = TermoDisponibilidade;
using Origem = TermoDisponibilidade::Origem;

// Line 36: the payments of the budget's sheets and of the carried
// commitments' sheets, by the paying account's resource.
const QString kFichaDoPagamento = QStringLiteral("(F.EXTRA='N' OR (F.BALCO LIKE '3211%' AND F.EXTRA='S'))");
const QString kFichaDoPagamentoSalario =
    QStringLiteral("((F.EXTRA = 'N') OR (F.BALCO LIKE '3211%' AND F.EXTRA='S'))");

Termo pagamentoDaConta(const QString& conta, const QString& ficha) {
    Termo t;
    t.aliasConta = QStringLiteral("DE");
    t.conta = conta;
    t.ficha = ficha;
    return t;
}

// Lines 38 and 39: the collections and the payments booked against the
// withholdings (2188) or the receivables (1138) of the run's accounts, and
// the bank entries of the accounts of a type not yet booked.
const QString kConciliado =
    QStringLiteral("((O.DTCONCILIA <= {FIM} AND (O.DTCONTABILIZADO>{FIM} OR O.DTCONTABILIZADO IS NULL ))");
// Ledger entries dated up to the closing date whose reconciliation is later or absent. The
// parentheses are balanced here, while kConciliado leaves one open for its users to close. The
// debit test belongs to the condition, so entries with only a credit stay out although the summed
// value is credit minus debit.
const QString kLivroNaoConciliado =
    QStringLiteral("((O.DTLAN <= {FIM} AND (O.DTCONCILIA>{FIM} OR O.DTCONCILIA IS NULL ))) AND O.DEBIT <> 0");
// Used for the bank and ledger terms only; receipts and payments are chosen by the run's own
// account filters. Both type conditions name the alias D that daConta sets.
const QString kContasFundeb = QStringLiteral("D.TIPO IN ('FU', 'FA')");
const QString kContasSalario = QStringLiteral("(D.TIPO IN ('QE'))");

Termo daConta(Origem origem, int sinal, const QString& conta, bool porDetalhe) {
    Termo t;
    t.origem = origem;
    t.sinal = sinal;
    t.contaPorDetalhe = porDetalhe;
    t.aliasConta = QStringLiteral("D");
    t.conta = conta;
    return t;
}

// The pattern is a LIKE prefix such as 2188%. In the matching SQL it is compared with the account
// of the extra-budget record, falling back to the receipt's own account when that one is null.
Termo arrecadacao(int sinal, const QString& conta, bool porDetalhe, const char* padrao) {
    Termo t = daConta(Origem::Arrecadacao, sinal, conta, porDetalhe);
    t.padrao = QLatin1String(padrao);
    return t;
}

// Carries its account test as a finished condition: the pattern 2188% gives EXTRA.BALCO_OXB LIKE
// '2188%'. The percent sign of the pattern is not taken for a placeholder, since there is a single
// substitution.
Termo pagamentoRetido(int sinal, const QString& conta, bool porDetalhe, const char* padrao) {
    Termo t = daConta(Origem::Pagamento, sinal, conta, porDetalhe);
    t.extra = QStringLiteral("EXTRA.BALCO_OXB LIKE '%1'").arg(QLatin1String(padrao));
    return t;
}

// A bank-statement or cash-book column of the accounts (DESCON) of a type.
Termo movimento(Origem origem, const QString& conta, const char* valor, const QString& condicao) {
    // The sign is fixed at 1, so a column that has to lower the result does so through its value
    // expression, as O.CREDI-O.DEBIT does. The account is joined without detail because the type
    // conditions test DESCON.TIPO.
    Termo t = daConta(origem, 1, conta, false);
    t.valor = QLatin1String(valor);
    t.movimento = comFim(condicao);
    return t;
}

// The terms of lines 36, 38 and 39; none for a line without them, or where
// the run's account join is not one of the set-up's own.
std::optional<CondicoesDisponibilidade> termosDisponibilidade(const Anexo8Run& run, int codigoLinha, bool ms,
                                                              bool de2025) {
    if (codigoLinha == 104)
        return CondicoesDisponibilidade{
            {pagamentoDaConta(
                QStringLiteral("((DE.FONTE_STN LIKE '_.540%') OR (DE.FONTE_STN LIKE '_.541%') OR "
                               "(DE.FONTE_STN LIKE '_.542%') OR (DE.FONTE_STN LIKE '_.543%'))"),
                kFichaDoPagamento)},
            {pagamentoDaConta(QStringLiteral("(DE.FONTE_STN LIKE '_.550%')"), kFichaDoPagamentoSalario)}};
    // Codes 102 and 103 end here without terms. For 103 the caller supplies the two receipt
    // conditions instead.
    if (codigoLinha != 106 && codigoLinha != 107)
        return std::nullopt;
    // The join is recognised by comparing its whole text, spaces included, with the two constants
    // defined further down. A text that differs in one blank is treated as unknown, and the row is
    // then left with its SQL statement alone.
    const bool porDetalhe = run.FILTRO_INNER_TIPOCONTA == kJuncaoContaPorDetalhe;
    if (!porDetalhe && run.FILTRO_INNER_TIPOCONTA != kJuncaoContaPorTipo)
        return std::nullopt;
    const QString& fu = run.FILTRO_TIPO_CONTA_FU;
    const QString& qe = run.FILTRO_TIPO_CONTA_QE;
    if (codigoLinha == 106) {
        const QString banco = kConciliado + QStringLiteral(") AND O.CREDI <> 0");
        return CondicoesDisponibilidade{{arrecadacao(1, fu, porDetalhe, "2188%"),
                                         movimento(Origem::Banco, kContasFundeb, "O.CREDI", banco),
                                         pagamentoRetido(-1, fu, porDetalhe, "2188%")},
                                        {movimento(Origem::Banco, kContasSalario, "O.CREDI", banco),
                                         arrecadacao(1, qe, porDetalhe, "2188%"),
                                         pagamentoRetido(-1, qe, porDetalhe, "2188%")}};
    }
    // Line 39: the bank entries also not yet booked in MS; the cash book's
    // unreconciled entries as the statement adds them.
    const QString banco =
        kConciliado + (ms ? kMsConciliado : QString()) + QStringLiteral(" ) AND O.DEBIT <> 0");
    CondicoesDisponibilidade c{
        {arrecadacao(-1, fu, porDetalhe, "1138%"), movimento(Origem::Banco, kContasFundeb, "O.DEBIT", banco)},
        {movimento(Origem::Banco, kContasSalario, "O.DEBIT", banco)}};
    // This is the same choice that fills {MS_2} in filtroDisponibilidade; if only one of the two
    // changes, the terms and the SQL text stop giving the same FUNDEB figure.
    if (ms || de2025)
        c.fundeb.push_back(movimento(Origem::Livro, kContasFundeb, "O.CREDI-O.DEBIT", kLivroNaoConciliado));
    c.fundeb.push_back(pagamentoRetido(1, fu, porDetalhe, "1138%"));
    // Mirrors {MS_4}: the 2025 layout alone does not bring ledger entries into salary-education.
    if (ms)
        c.salarioEducacao.push_back(
            movimento(Origem::Livro, kContasSalario, "O.CREDI-O.DEBIT", kLivroNaoConciliado));
    c.salarioEducacao.push_back(arrecadacao(-1, qe, porDetalhe, "1138%"));
    c.salarioEducacao.push_back(pagamentoRetido(1, qe, porDetalhe, "1138%"));
    return c;
}

// Line 39 takes the unreconciled ledger entries of the FUNDEB accounts in
// MS up to 2024 and in every state from 2025.
FiltroAnexo8 filtroDisponibilidade(const Anexo8Run& run, int codigoLinha, bool de2025) {
    // Looked up with find, not with the index operator, because the map is const and a missing
    // code must not create an entry. An unknown code gives a default filter with no SQL.
    const auto it = textos().find(codigoLinha);
    if (it == textos().end())
        return {};
    // A copy, since the template is shared by later calls. Why equal rows matter in texts 106 and
    // 107: with a FUNDEB sum of 0, salary-education bank entries of 500 and other movements of
    // 500, both branches return (0, 500); a plain UNION would keep one row and report 500 where
    // 1000 is due.
    QString sql = it->second;
    // The FUNDEB and salary-education branches are kept apart even when
    // their rows are equal.
    sql.replace(QLatin1String(" UNION SELECT "), QLatin1String(" UNION ALL SELECT "));
    // An exact, case-sensitive match on the two letters. GO's path clears the state to make this
    // false.
    const bool ms = run.uf == u"MS";
    // The MS pieces contain {FIM} themselves, so they must be inserted before the replacement of
    // {FIM} further down; otherwise the name in braces would reach the database. Names a text does
    // not have are simply not found, which lets one sequence serve every code.
    sql.replace(QLatin1String("{MS_1}"), ms ? kMsConciliado : QString());
    sql.replace(QLatin1String("{MS_3}"), ms ? kMsConciliado : QString());
    // The only piece that also depends on the layout: a 2025 run outside MS gets the FUNDEB ledger
    // sum, while the other three places are emptied.
    sql.replace(QLatin1String("{MS_2}"), ms || de2025 ? kMsFundeb : QString());
    sql.replace(QLatin1String("{MS_4}"), ms ? kMsSalario : QString());
    sql.replace(QLatin1String("{FILTRO_INNER_TIPOCONTA}"), run.FILTRO_INNER_TIPOCONTA);
    sql.replace(QLatin1String("{FILTRO_TIPO_CONTA_FU}"), run.FILTRO_TIPO_CONTA_FU);
    sql.replace(QLatin1String("{FILTRO_TIPO_CONTA_QE}"), run.FILTRO_TIPO_CONTA_QE);
    // The quotes are part of the searched text. If they stayed, the marker would sit inside a
    // string literal and would not be a parameter.
    sql.replace(QLatin1String("'01.01.{ANO}'"), QLatin1String(":INICIO_ANO"));
    sql.replace(QLatin1String("{FIM}"), QLatin1String(":DATA_FIM"));
    // Line 35 reads the collections of each sheet it selects through the
    // sheet's index alone.
    if (codigoLinha == 103)
        sql = dataNaLinha(sql, QStringLiteral("A.DTLAN"));
    // Each date is bound only when its marker is in the finished text, so this test has to follow
    // every replacement. Text 102 names the start of the year, the others the closing date.
    QVariantMap params;
    if (sql.contains(QLatin1String(":DATA_FIM")))
        params.insert(QStringLiteral("DATA_FIM"), run.dataFim);
    if (sql.contains(QLatin1String(":INICIO_ANO")))
        params.insert(QStringLiteral("INICIO_ANO"), QDate(run.dataFim.year(), 1, 1));
    FiltroAnexo8 f{{sql, params}, {}};
    f.porConta = termosDisponibilidade(run, codigoLinha, ms, de2025);
    if (codigoLinha == 103)
        f.porArrecadacao = CondicoesDaArrecadacao{kFundebRecebido, kSalarioRecebido};
    return f;
}

} // namespace

// R is the receipt table in one part of the statement and the payment table in another, so the
// join may use only columns that both have. The trailing blank is needed: in texts 106 and 107 the
// name in braces is directly followed by INNER JOIN. Both joins expose the alias D, on which the
// run's filters rely.
const QString kJuncaoContaPorTipo = QStringLiteral("    INNER JOIN DESCON D ON D.CONTA = R.CONTA ");
// Matches the detail as well as the account, so that filters on D can test columns of the detail
// row.
const QString kJuncaoContaPorDetalhe =
    QStringLiteral("    INNER JOIN DESCON_DETALHE D ON D.CONTAD = R.CONTAD AND D.CONTA = R.CONTA ");

FiltroAnexo8 FiltroDisponibilidadeEnsino2023(const Anexo8Run& run, int codigoLinha) {
    return filtroDisponibilidade(run, codigoLinha, false);
}

FiltroAnexo8 FiltroDisponibilidadeEnsino2025(const Anexo8Run& run, int codigoLinha) {
    return filtroDisponibilidade(run, codigoLinha, true);
}

// GO's lines 34 to 36 by the state's resource group and code (FUNDEB) and
// link group 049 (salary-education); 38 and 39 are the national texts
// without MS's pieces.
FiltroAnexo8 FiltroDisponibilidadeEnsinoGO2023(const Anexo8Run& run, int codigoLinha) {
    // Joins group and code into one value and compares it with each item, as one parenthesised OR
    // group that can be placed next to an AND. With D, like and the items _18 and _19 it gives
    // ((D.FONGRUPO || D.FONCODIGO like '_18') OR (D.FONGRUPO || D.FONCODIGO like '_19')). An empty
    // list would give a bare pair of parentheses, which is not valid SQL, so callers must pass at
    // least one item.
    const auto valores = [](const char* alias, const char* operador, std::initializer_list<const char*> vs) {
        QStringList termos;
        for (const char* v : vs)
            termos << QStringLiteral("(%1.FONGRUPO || %1.FONCODIGO %2 '%3')")
                          .arg(QLatin1String(alias), QLatin1String(operador), QLatin1String(v));
        return u'(' + termos.join(QStringLiteral(" OR ")) + u')';
    };
    const std::initializer_list<const char*> fundeb = {"118", "119", "183", "184", "185", "186", "187"};
    QString sql;
    std::optional<CondicoesDisponibilidade> termos;
    switch (codigoLinha) {
    case 102:
        // The date markers are written straight into GO's texts, so no brace replacement is done
        // on this path. The salary-education sum is a subselect with its own D, independent of the
        // outer one.
        sql = QStringLiteral(
                  "WITH RECURSIVE DISPO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS FUNDEB, (SELECT "
                  "COALESCE(SUM(OD.CREDI - OD.DEBIT),0) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
                  "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO AND (D.VINGRUPO "
                  "= '049') ) AS SALARIO_EDUCACAO FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON D.CONTAD = "
                  "OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO AND ") +
              valores("D", "like", {"_18", "_19", "_83", "_84", "_85", "_86", "_87"}) +
              QStringLiteral(" )SELECT * FROM DISPO ");
        break;
    case 103:
        // The outer parenthesis opened after WHERE closes only after the deduction part, which
        // keeps the EXTRA and date tests binding on both alternatives. Both columns treat a null
        // EXTRA as N, and deductions are again judged by the sheet X.
        sql =
            QStringLiteral(
                "WITH RECURSIVE RECURSO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, (SELECT "
                "COALESCE(SUM(A.VAREC),0) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN "
                "RECDIS X ON X.FICHA = A.FICHADEDUZ WHERE ((R.VINGRUPO =  '049') OR ((R.CODRE LIKE '9%') AND "
                "(R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND (X.VINGRUPO = '049'))) AND "
                "(COALESCE(R.EXTRA,'N') = 'N') AND (A.DTLAN <= :DATA_FIM) ) AS SALARIO_EDUCACAO FROM RECEIT "
                "A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON X.FICHA = A.FICHADEDUZ "
                "WHERE (") +
            valores("R", "=", fundeb) +
            QStringLiteral(
                " OR ((R.CODRE LIKE '9%') AND (R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND ") +
            valores("X", "=", fundeb) +
            QStringLiteral(")) AND (COALESCE(R.EXTRA,'N') = 'N') AND (A.DTLAN <= :DATA_FIM) )SELECT * FROM "
                           "RECURSO");
        sql = dataNaLinha(sql, QStringLiteral("A.DTLAN"));
        break;
    case 104:
        // FUNDEB is the outer sum and salary-education a subselect, so the statement gives a
        // single row and needs no final sum over branches as the national text does.
        sql =
            QStringLiteral(
                "WITH RECURSIVE PAGAMENTO AS (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) AS "
                "FUNDEB, (SELECT COALESCE(SUM(R.VALOR),0) FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE "
                "DE ON DE.CONTAD = R.CONTAD AND DE.CONTA = R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP "
                "INNER JOIN DESDIS F ON F.FICHA = E.FICHA WHERE (DE.VINGRUPO = '049') AND ((F.EXTRA = 'N') "
                "OR (F.BALCO LIKE '3211%' AND F.EXTRA='S')) AND (R.DTLAN <= :DATA_FIM) ) AS SALARIO_EDUCACAO "
                "FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = R.CONTAD AND DE.CONTA = "
                "R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA "
                "WHERE ") +
            valores("DE", "=", fundeb) +
            QStringLiteral(
                " AND ((F.EXTRA='N') OR (F.BALCO LIKE '3211%' AND F.EXTRA='S'))    AND (R.DTLAN <= "
                ":DATA_FIM) )SELECT * FROM PAGAMENTO");
        // Repeats the account and sheet conditions of the statement above, built from the same
        // list of codes; the two have to be kept in step.
        termos = CondicoesDisponibilidade{
            {pagamentoDaConta(valores("DE", "=", fundeb),
                              QStringLiteral("((F.EXTRA='N') OR (F.BALCO LIKE '3211%' AND F.EXTRA='S'))"))},
            {pagamentoDaConta(QStringLiteral("(DE.VINGRUPO = '049')"), kFichaDoPagamentoSalario)}};
        break;
    case 106:
    case 107: {
        // The payments stay COALESCE(SUM(...), 0): summed inside, a branch
        // without payments would be null and lose its receipts and bank
        // entries.
        Anexo8Run semMs = run;
        // With the state empty and the 2025 flag false, all four MS places are emptied and no
        // ledger term is added. The copy keeps the run's account join and filters, which these two
        // rows still need.
        semMs.uf.clear();
        return filtroDisponibilidade(semMs, codigoLinha, false);
    }
    default:
        return {};
    }
    QVariantMap params;
    if (sql.contains(QLatin1String(":DATA_FIM")))
        params.insert(QStringLiteral("DATA_FIM"), run.dataFim);
    if (sql.contains(QLatin1String(":INICIO_ANO")))
        params.insert(QStringLiteral("INICIO_ANO"), QDate(run.dataFim.year(), 1, 1));
    FiltroAnexo8 f{{sql, params}, {}};
    f.porConta = termos;
    return f;
}

} // namespace zuvera::fiscal::rreo::anexo8
