/*
 * Builds the SQL statements of the annex 4 lines from fixed templates with named slots, and the
 * bare conditions a reader of several lines at once needs. A revenue or expense model supplies the
 * conditions, its function writes them on the alias each place uses, and comDatas binds the values
 * that the finished text names. The expense conditions come from one function for both uses, while
 * trechosReceita repeats the WHERE texts of kModeloReceita, so those two must change together.
 * Contributions, balances and reserves are short texts that need no slots. Nothing here runs a
 * query.
 */
#include "fiscal/rreo/anexo4/modelos.h"

#include <stdexcept>

namespace zuvera::fiscal::rreo::anexo4 {

namespace {

// Fills the DATAFIM slot. The name after the colon must equal the key in comDatas, or parametros
// drops the date and the placeholder stays unbound.
const QString kDataFim = QStringLiteral(":DATA_FIM");
// CATEC_STN wins where it is filled and CATEC serves where it is null. A single arg call writes
// the alias in both places: D gives COALESCE(D.CATEC_STN, D.CATEC).
const QString kClasseDotacao = QStringLiteral("COALESCE(%1.CATEC_STN, %1.CATEC)");

// Keeps the values whose placeholder occurs in the text and drops the rest, so a statement is not
// handed a parameter it lacks. The search is plain text: a key that begins another placeholder's
// name counts as present, as DATA would in :DATA_FIM.
QVariantMap parametros(const QString& sql, QVariantMap valores) {
    // The loop header has no step because erase already returns the next entry; stepping again
    // would skip one.
    for (auto it = valores.begin(); it != valores.end();)
        it = sql.contains(u':' + it.key()) ? std::next(it) : valores.erase(it);
    return valores;
}

// Needs the finished text: a condition put into a slot may itself bring :TIPO_PLANO, which is
// bound only if it can be found here.
AnnexStatement comDatas(const QString& sql, const Anexo4Run& run) {
    return {sql, parametros(sql, {{QStringLiteral("DATA_FIM"), run.dataFim},
                                  {QStringLiteral("TIPO_PLANO"), run.tipoPlano}})};
}

// The first SELECT gives a row per revenue entry, the second a row per pair of entry and
// deduction. Changes and collections are subqueries, not joins, so several of them cannot multiply
// the forecast. Their COALESCE keeps an entry without changes from turning the updated sum null.
// The date bounds the collections only; the changes are summed whole. An arrow in a slot rewrites
// an alias, so a condition written on Y also serves the outer A.
const QString kModeloReceita = QStringLiteral(
    "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL,  COALESCE((SELECT "
    "SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' {COND} {FONTE|D.→Y.}AND Y.FICHA = A.FICHA),0) AS "
    "ALTERACAO,  COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER "
    "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' {COND} {FONTE|D.→Y.}AND Y.FICHA = "
    "A.FICHA AND Z.DTLAN <= {DATAFIM}),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = A.EMPRESA WHERE A.EXTRA = 'N' {COND|Y.→A.}{FONTE|D.→A.}GROUP BY A.FICHA UNION ALL "
    "SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL,  COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN "
    "RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' {NOVE}{DED} {FONTE|D.→Y.}AND Y.FICHA = A.FICHA AND "
    "Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO,  COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN "
    "RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' {DED} {FONTE|D.→Y.}AND Y.FICHA = A.FICHA AND "
    "Z.FICHADEDUZ = B.FICHA AND Z.dtlan <= {DATAFIM}),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A INNER JOIN "
    "RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA {ENTIDADE} WHERE "
    "A.EXTRA = 'N' {FONTE|D.→A.|TABEMPRESA.→TB.}{DED|Y.→A.|X.→C.} GROUP BY A.FICHA, B.FICHA )  {TOTAIS}FROM "
    "PREVISAO_RECEITA ");

// With no matching entry these sums are null, not 0. The aliases must stay equal to those of the
// other totals text, since either may end the same statement.
const QString kTotaisReceita = QStringLiteral("SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + "
                                              "ALTERACAO) as VlAtualizado, sum(ARRECADACAO_ACUMULADA) as "
                                              "VlAcumulado ");
const QString kTotaisReceitaSemNulo = QStringLiteral(
    "SELECT COALESCE (sum(VALORINICIAL),0) as VlPrevisto, COALESCE (sum(VALORINICIAL + ALTERACAO),0) as "
    "VlAtualizado, COALESCE (sum(ARRECADACAO_ACUMULADA),0) as VlAcumulado ");

// Commitments, with their liquidations and payments, of the budget lines.
const QString kDespesaEmpenhos = QStringLiteral(
    "WITH RECURSIVE PREVISAO_DESPESA AS (SELECT 0 as DOTACAO_INICIAL, 0 as VLATUALIZADO, "
    "COALESCE(SUM(B.VADEM),0)  as DESPESA_EMP_ACUMULADA, COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER "
    "JOIN DESPES Y ON Y.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = D.EMPRESA  WHERE {LIQ} AND V.DATAE <= {DATAFIM}  AND D.EXTRA = 'N'  AND Y.FICHA = "
    "B.FICHA ),0) AS DESPESA_LIQ_ACUMULADA, COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER "
    "JOIN "
    "DESPES Y ON Y.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = D.EMPRESA  WHERE {PAG}  AND V.DTLAN <= {DATAFIM}  AND Y.FICHA = B.FICHA  AND "
    "D.EXTRA = 'N' ),0) AS DESPESA_PAGA_ACUMULADA FROM DESPES B  INNER JOIN DESDIS D ON D.FICHA = B.FICHA  "
    "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA  WHERE {EMP} AND B.DATAE + 0 <= {DATAFIM}  AND "
    "D.EXTRA = 'N'  GROUP BY B.FICHA ");

// The budget's dotation and its changes up to the end date.
const QString kDespesaDotacao = QStringLiteral(
    "UNION ALL select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL,  COALESCE(SUM(B.DOTAC) + COALESCE((select "
    "SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on D.ficha = Z.ficha INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = D.EMPRESA WHERE {ALT} AND D.EXTRA = 'N' AND Z.FICHA = B.FICHA AND Z.DTLAN <= "
    "{DATAFIM}),0),0) AS VlAtualizado,  0 as DESPESA_EMP_ACUMULADA, 0 as DESPESA_LIQ_ACUMULADA, 0 as "
    "DESPESA_PAGA_ACUMULADA FROM DESDIS B INNER JOIN TABEMPRESA TB ON TB.EMPRESA = B.EMPRESA WHERE {DOT} AND "
    "B.EXTRA = 'N' GROUP BY FICHA ");

// The split of the personnel dotations kept in the auxiliary table.
const QString kDespesaAuxiliar = QStringLiteral(
    " UNION ALL  SELECT COALESCE(SUM(Y.DOT_INICIAL), 0) AS DOTACAO_INICIAL,  COALESCE(SUM(Y.DOT_INICIAL{BIM} "
    "), 0) as VLATUALIZADO, 0 as DESPESA_EMP_ACUMULADA,  0 as DESPESA_LIQ_ACUMULADA, 0 as "
    "DESPESA_PAGA_ACUMULADA  FROM ANEXO_RREO_04_AUXILIAR Y  WHERE {AUX} AND Y.TIPO_PLANO = {PLANO_AUX} ");

// Opens with the parenthesis that closes the WITH list, so it has to be appended last. PAGO and
// RPNP are optional columns and bring their own leading comma.
const QString kDespesaTotais = QStringLiteral(
    ")  select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL,  "
    "sum(DESPESA_EMP_ACUMULADA) AS "
    "DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA{PAGO} {RPNP} from PREVISAO_DESPESA");

} // namespace

// The paid amount cancels out, leaving committed less liquidated: 100 committed, 70 liquidated and
// 50 paid give (100 - 50) - (70 - 50) = 30. In other bimesters the column is absent from the
// result, not zero.
QString sqlRpNaoProcessado(const Anexo4Run& run) {
    return run.bimestre == u"6"
               ? QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - "
                                "((DESPESA_LIQ_ACUMULADA) - (DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ")
               : QString();
}

AnnexStatement modeloReceita(const ModeloReceita& m, const Anexo4Run& run) {
    // COND, DED and FONTE follow a complete test in the template, so each must be empty or begin
    // with its own AND.
    const QString sql = preencheModelo(
        kModeloReceita,
        {{QStringLiteral("COND"), m.cond},
         {QStringLiteral("DED"), m.ded},
         {QStringLiteral("FONTE"), m.fonte},
         {QStringLiteral("DATAFIM"), kDataFim},
         {QStringLiteral("NOVE"),
          m.noveNaAlteracaoDeduzida ? QStringLiteral(" AND (Y.CODRE LIKE '9%') ") : QString()},
         {QStringLiteral("ENTIDADE"),
          m.entidadeDaDeducaoSemAlias
              ? QStringLiteral("INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = A.EMPRESA")
              : QStringLiteral("INNER JOIN TABEMPRESA TB ON TB.EMPRESA = A.EMPRESA")},
         {QStringLiteral("TOTAIS"), m.totaisSemNulo ? kTotaisReceitaSemNulo : kTotaisReceita}});
    return comDatas(sql, run);
}

// Only the aliases depend on `apelidos`; the tests are the same. The commitment place uses B for
// its class and D for its budget line in both forms.
TrechosDespesa trechosDespesa(const ModeloDespesa& m, const Anexo4Run& run, Apelidos apelidos) {
    const bool daLinha = apelidos == Apelidos::DaLinha;
    const QString y = QStringLiteral("Y");
    const QString classeB = textoCondicao(m.expressaoClasse.arg(QStringLiteral("B")), m.classe);
    // The line's own statement names the commitment Y inside the liquidation and payment
    // subqueries, because B there is the outer commitment they are tied to.
    const QString classeMovimento = daLinha ? textoCondicao(m.expressaoClasse.arg(y), m.classe) : classeB;
    const QString dotD = textoCondicao(kClasseDotacao.arg(QStringLiteral("D")), m.dotacao);
    const QString d = QStringLiteral("D."), tabempresa = QStringLiteral("TABEMPRESA.");
    TrechosDespesa t;
    t.liq = m.selecao(LugarDespesa::Liquidacao, classeMovimento, d, tabempresa);
    t.pag = m.selecao(LugarDespesa::Pagamento, classeMovimento, d, tabempresa);
    t.emp = m.selecao(LugarDespesa::Empenho, classeB, d, tabempresa);
    // The dotation has its own class test, m.dotacao, apart from the m.classe that the movements
    // use.
    if (m.comDotacao) {
        t.alt = m.selecao(LugarDespesa::Alteracao, dotD, d, tabempresa);
        t.dot = daLinha ? m.selecao(LugarDespesa::Dotacao,
                                    textoCondicao(kClasseDotacao.arg(QStringLiteral("B")), m.dotacao),
                                    QStringLiteral("B."), QStringLiteral("TB."))
                        : m.selecao(LugarDespesa::Dotacao, dotD, d, tabempresa);
    }
    // The split table keeps its class in CATEC_DESDOBRO, so the expression is rewritten on a copy:
    // COALESCE(%1.CATEC_STN, %1.CATEC) ends as COALESCE(Y.CATEC_DESDOBRO, Y.CATEC).
    if (m.auxiliar) {
        QString expressaoAuxiliar = m.expressaoClasse;
        expressaoAuxiliar.replace(QStringLiteral("CATEC_STN"), QStringLiteral("CATEC_DESDOBRO"));
        // These terms land right after Y.DOT_INICIAL inside a SUM, so they must begin with an
        // operator.
        t.alteracoesAuxiliar =
            m.alteracoesAuxiliar.isEmpty() ? TDmMontaAnexo4::RetornaBIM(run.bimestre) : m.alteracoesAuxiliar;
        // The alias is Y in both forms, and the test is the movements' class, not m.dotacao. The
        // selecao function is not consulted, so its other conditions do not reach this part.
        t.aux = textoCondicao(expressaoAuxiliar.arg(y), m.classe);
        t.planoAuxiliar = m.planoAuxiliar;
    }
    return t;
}

// Returns conditions without WHERE, ready to be joined to a query that uses the same aliases.
TrechosReceita trechosReceita(const ModeloReceita& m) {
    // The slots as kModeloReceita fills them, each with its own rewriting.
    const QHash<QString, QString> v = {
        {QStringLiteral("COND"), m.cond},
        {QStringLiteral("DED"), m.ded},
        {QStringLiteral("FONTE"), m.fonte},
        {QStringLiteral("NOVE"),
         m.noveNaAlteracaoDeduzida ? QStringLiteral(" AND (Y.CODRE LIKE '9%') ") : QString()}};
    TrechosReceita t;
    t.previsao = preencheModelo(QStringLiteral("A.EXTRA = 'N' {COND|Y.→A.}{FONTE|D.→A.}"), v);
    t.previsaoDeducao =
        preencheModelo(QStringLiteral("A.EXTRA = 'N' {FONTE|D.→A.|TABEMPRESA.→TB.}{DED|Y.→A.|X.→C.}"), v);
    // NOVE enters here alone, as in the template: the deduction's forecast and collections do not
    // repeat that test.
    t.alteracaoDeducao = preencheModelo(QStringLiteral("Y.EXTRA = 'N' {NOVE}{DED} {FONTE|D.→Y.}"), v);
    return t;
}

// Stacks the parts as UNION ALL rows, each with zeros in the columns it does not supply, so the
// final sums add them without counting a dotation once per commitment. The order is fixed: the
// commitments open the WITH and the totals close it.
AnnexStatement modeloDespesa(const ModeloDespesa& m, const Anexo4Run& run) {
    const TrechosDespesa t = trechosDespesa(m, run);
    QString sql = preencheModelo(kDespesaEmpenhos, {{QStringLiteral("LIQ"), t.liq},
                                                    {QStringLiteral("PAG"), t.pag},
                                                    {QStringLiteral("EMP"), t.emp},
                                                    {QStringLiteral("DATAFIM"), kDataFim}});
    // The updated figure is the dotation plus its changes to the end date: 1000 with changes of
    // 200 and -50 gives 1150.
    if (m.comDotacao)
        sql += preencheModelo(kDespesaDotacao, {{QStringLiteral("ALT"), t.alt},
                                                {QStringLiteral("DOT"), t.dot},
                                                {QStringLiteral("DATAFIM"), kDataFim}});
    // This part has no GROUP BY and so yields a row even when nothing matches, which makes the
    // totals 0 instead of null.
    if (m.auxiliar)
        sql += preencheModelo(kDespesaAuxiliar, {{QStringLiteral("BIM"), t.alteracoesAuxiliar},
                                                 {QStringLiteral("AUX"), t.aux},
                                                 {QStringLiteral("PLANO_AUX"), t.planoAuxiliar}});
    sql += preencheModelo(
        kDespesaTotais,
        {{QStringLiteral("PAGO"),
          m.comPago ? QStringLiteral(", sum(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA") : QString()},
         {QStringLiteral("RPNP"), sqlRpNaoProcessado(run)}});
    return comDatas(sql, run);
}

namespace {

// The entry kinds a contribution takes.
const QString kTiposAporte = QStringLiteral(" AND IE <= 32 ");

} // namespace

// `cond` follows WHERE directly, so it must not be empty or begin with AND, and an OR in it needs
// parentheses. `plano` does begin with AND and must end in a space, as the next word is joined to
// it.
AnnexStatement modeloAporte(const QString& cond, const Anexo4Run& run, const QString& plano) {
    // The three texts go into one arg call, so a percent sign and digit inside a condition are not
    // taken for a placeholder, as chained calls could do.
    return comDatas(
        QStringLiteral("SELECT COALESCE(SUM(CREDI-DEBIT),0) AS ACUMULADA FROM CONDIA_OXB inner join "
                       "TABEMPRESA on TABEMPRESA.EMPRESA = CONDIA_OXB.UG WHERE %1 %2%3and "
                       "datae <= :DATA_FIM ")
            .arg(cond, kTiposAporte, plano),
        run);
}

// Carries the same entry kind limit as modeloAporte but has no plan argument; a plan test has to
// be in `cond` already.
ModeloRazao razaoAporte(const QString& cond) {
    return {cond + kTiposAporte, true};
}

// Debit less credit with no limit on entry kinds: 500 debited and 120 credited give 380.
ModeloRazao razaoSaldo(const QString& cond) {
    return {cond, false};
}

// Binds its own :DATA because the balance date is the caller's choice and may differ from the
// run's end date.
AnnexStatement modeloSaldo(const QString& cond, const QDate& data) {
    return {QStringLiteral(
                "SELECT COALESCE(SUM(DEBIT-CREDI),0) AS ACUMULADA FROM CONDIA_OXB INNER JOIN TABEMPRESA "
                "on TABEMPRESA.EMPRESA = CONDIA_OXB.UG WHERE %1 AND DATAE <= :DATA ")
                .arg(cond),
            {{QStringLiteral("DATA"), data}}};
}

// Both statements return their amount as VLPREVISTO and bind nothing, as they read budget amounts
// without a date or plan.
AnnexStatement modeloReserva(int codigo) {
    if (codigo == 1)
        return {
            // An entry counts by its own code, a deduction by the code of entry C. With no match
            // the sum is null, unlike the 0 of code 2.
            QStringLiteral(
                "with recursive PREVISAO_RECEITA_RPPS_ANT as (select A.FICHA, sum(A.TOTOR) as VALORINICIAL   "
                "  "
                "from RECDIS A     inner join TABEMPRESA on TABEMPRESA.EMPRESA = A.EMPRESA     where "
                "A.EXTRA = 'N' and           (A.CODRE like '999%')     group by A.FICHA      union all     "
                "select A.FICHA, sum(B.VALOR) VALORINICIAL     from RECDIS A     inner join RECORC_DEDUCOES "
                "B on B.CODRE_REF = A.CODRE     inner join RECDIS C on C.FICHA = B.FICHA     inner join "
                "TABEMPRESA TB on TB.EMPRESA = A.EMPRESA     where A.EXTRA = 'N' and           (C.CODRE like "
                "'999%')     group by A.FICHA, B.FICHA) select sum(VALORINICIAL) as VLPREVISTO from "
                "PREVISAO_RECEITA_RPPS_ANT"),
            {}};
    if (codigo == 2)
        return {QStringLiteral(
                    "SELECT COALESCE(SUM(DOTAC),0) AS VLPREVISTO FROM DESDIS D INNER JOIN TABEMPRESA ON "
                    "TABEMPRESA.EMPRESA = D.EMPRESA WHERE (D.funcao = '99')  and (D.subfuncao = '997')  "
                    "and coalesce(D.catec_stn,D.catec) like '9.9.99%'"),
                {}};
    throw std::invalid_argument("annex 4: no reserve rule for line " + std::to_string(codigo));
}

} // namespace zuvera::fiscal::rreo::anexo4
