/*
 * Turns a GO row code into either an SQL statement with its bound values or a number already
 * worked out, the two halves of FiltroAnexo8. Expense rows look up a WHERE condition in a per-year
 * table and pass it to the shared statement builder, while deduction rows run their queries at
 * once and return the amount. Control, unpaid-commitment and cash rows mostly translate the code
 * to its national row and delegate. The rule year is fixed by which public function the caller
 * picks, and several 2020 functions simply forward to 2019's. The only shared state is constant
 * text and two condition tables built on first use.
 */
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/regras.h"

#include <map>

// GO's state rules of annex 8 before 2023: resources told apart by the
// state's triple FONGRUPO || FONCODIGO || VINGRUPO, the FUNDEB deductions in
// every bimester against the period's cash, and the national rules on the
// shifted GO rows. Every date is bound.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Every statement that takes this text must give the alias D to a table holding the three columns:
// DESDIS in the sheet queries, DESCON_DETALHE in the cash query of rows 58 and 59. In standard SQL
// a null part makes the whole concatenation null, so such a row matches no pattern.
const QString kRecurso = QStringLiteral("(D.FONGRUPO || D.FONCODIGO || D.VINGRUPO)");

// The caller supplies the trailing wildcard: recurso("118%") ends in LIKE '118%'). despesaGO2020
// searches for exactly that ending, so changing the quotes, spacing or closing parenthesis here
// would silently leave the 2020 rows on 2019's patterns.
QString recurso(const char* padrao) {
    return QStringLiteral("(") + kRecurso + QStringLiteral(" LIKE '%1')").arg(QLatin1String(padrao));
}

// 2019's sheet conditions; the national ones where GO takes them.
const std::map<int, QString>& despesaGO2019() {
    static const std::map<int, QString> c = [] {
        const QString infantil = QStringLiteral("(D.CFPRO LIKE '12.365%') AND ");
        const QString fundamental =
            QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.122%'))AND ");
        const QString preEscola =
            QStringLiteral("((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%'))AND ");
        // Rows 78 and 79 put their two resource tests in parentheses of their own. AND binds
        // tighter than OR, so without them the second resource would count on sheets of any
        // function.
        std::map<int, QString> r = {
            {51, infantil + recurso("118%") + QStringLiteral(" ")},
            {52, fundamental + recurso("118%") + QStringLiteral(" ")},
            {54, infantil + recurso("119%") + QStringLiteral(" ")},
            {55, fundamental + recurso("119%") + QStringLiteral(" ")},
            {78, preEscola + QStringLiteral("(") + recurso("118%") + QStringLiteral(" OR ") +
                     recurso("119%") + QStringLiteral(")")},
            {79, preEscola + QStringLiteral("(") + recurso("101%") + QStringLiteral(" OR ") +
                     recurso("100%") + QStringLiteral(")")},
        };
        // Fundamental, secondary to other, and the additional resources:
        // the national lines 78 to 83 and 94 to 97 of 2019.
        for (const auto& [go, nacional] : {std::pair{81, 78},
                                           {82, 79},
                                           {83, 80},
                                           {84, 81},
                                           {85, 82},
                                           {86, 83},
                                           {98, 94},
                                           {99, 95},
                                           {100, 96},
                                           {101, 97}}) {
            // The shift between the two numberings is not constant: 81 takes national 78, three
            // below, but 98 takes 94, four below. Hence the explicit pairs instead of a
            // subtraction.
            r[go] = condicaoDespesaAte2020(false, nacional);
        }
        return r;
    }();
    return c;
}

// 2020: the resource groups of any exercise ('_18%'...), and the national
// 2020 conditions of the secondary, higher and vocational lines.
const std::map<int, QString>& despesaGO2020() {
    static const std::map<int, QString> c = [] {
        // Starts from a copy of the 2019 table, so a change there also reaches 2020 for each row
        // not rewritten below, such as 81, 82, 86 and 98 to 101.
        std::map<int, QString> r = despesaGO2019();
        // Frees the first digit of each resource group: LIKE '118%') becomes LIKE '_18%'), which
        // accepts 218 as well as 118. A group that a row does not use is simply not found, so
        // every row can go through all four.
        for (int codigo : {51, 52, 54, 55, 78, 79})
            for (const QString grupo : {"118", "119", "101", "100"})
                r[codigo].replace(QStringLiteral("LIKE '%1%')").arg(grupo),
                                  QStringLiteral("LIKE '_%1%')").arg(grupo.mid(1)));
        // These three replace the entries copied from 2019; the flag true asks for the 2020
        // wording, where despesaGO2019 passes false.
        for (const auto& [go, nacional] : {std::pair{83, 80}, {84, 81}, {85, 82}})
            r[go] = condicaoDespesaAte2020(true, nacional);
        return r;
    }();
    return c;
}

// A code outside the table gives an empty filter, with neither statement nor value, unlike the
// deduction and control rows, which answer an unknown code with 0.0.
FiltroAnexo8 filtroDespesaGO(const Anexo8Run& run, const std::map<int, QString>& condicoes, int codigoLinha) {
    const auto it = condicoes.find(codigoLinha);
    if (it == condicoes.end())
        return {};
    return {consultaDespesaAte2020(run, it->second, false), {}};
}

// The elements GO leaves out of the unpaid FUNDEB commitments (58, 59) and
// counts apart (64, 65).
const char* const kElementosApartados[] = {"_._.__.30.07%", "_._.__.01%", "_._.__.03%", "_._.__.34.01%",
                                           "_._.__.34.02%"};

// The exact negation of nosElementos for a non-null column: every pattern must fail, so the tests
// are joined with AND. Both read the same list, so an element added there leaves rows 58 and 59
// and enters 64 and 65 together. The result has no outer parentheses, so it may only be joined
// with AND.
QString foraDosElementos(const QString& coluna) {
    QStringList t;
    for (const char* e : kElementosApartados)
        t << QStringLiteral("%1 NOT LIKE '%2'").arg(coluna, QLatin1String(e));
    return t.join(QStringLiteral(" AND "));
}

QString nosElementos(const QString& coluna) {
    QStringList t;
    for (const char* e : kElementosApartados)
        t << QStringLiteral("(%1 LIKE '%2')").arg(coluna, QLatin1String(e));
    return QStringLiteral("(") + t.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

const QString kFuncoesDeducao =
    QStringLiteral("((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.361%')) ");

// The sheet and commitment condition of a deduction row; empty for another code.
QString condicaoDeducaoGO(int codigoLinha) {
    // Each text opens with AND because it is appended to a WHERE clause that already holds a
    // condition. It needs D as DESDIS and, for 58, 59, 64 and 65, DESPES joined for CATEC. Rows 58
    // and 59 accept five function prefixes and the others three, so 58 and 64 do not add up to all
    // of resource 118.
    switch (codigoLinha) {
    case 58:
    case 59:
        return QStringLiteral("AND ((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE "
                              "'12.361%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.366%')) AND ") +
               recurso(codigoLinha == 58 ? "118%" : "119%") + QStringLiteral(" AND ") +
               foraDosElementos(QStringLiteral("DESPES.CATEC")) + QStringLiteral(" ");
    case 61:
    case 62:
        return QStringLiteral("AND ") + kFuncoesDeducao + QStringLiteral("AND ") +
               recurso(codigoLinha == 61 ? "218%" : "219%") + QStringLiteral(" ");
    case 64:
    case 65:
        return QStringLiteral("AND ") + kFuncoesDeducao + QStringLiteral("AND ") +
               recurso(codigoLinha == 64 ? "118%" : "119%") + QStringLiteral(" AND ") +
               nosElementos(QStringLiteral("DESPES.CATEC")) + QStringLiteral(" ");
    default:
        return {};
    }
}

// Queries the database during the call and returns only a number. The flag affects rows 61 and 62
// alone: true sums commitments by their own date, false sums liquidations like rows 64 and 65.
FiltroAnexo8 valorDeducaoGO(const Anexo8Run& run, int codigoLinha, bool empenhos61e62) {
    const QString f = condicaoDeducaoGO(codigoLinha);
    if (f.isEmpty())
        return {{}, 0.0};
    const QVariantMap fim = {{QStringLiteral("DATA_FIM"), run.dataFim}};
    // Rows 58 and 59 need two totals, so they leave before the single-query paths. The year of
    // DATA_FIM limits the debt to commitments dated in that exercise; the cash total has no such
    // lower limit.
    if (codigoLinha == 58 || codigoLinha == 59) {
        // The liquidated part still unpaid at the period's end of this
        // exercise's commitments, against the cash of the group's accounts.
        const double aPagar = valorDaConsulta(
            run,
            {QStringLiteral("SELECT SUM(COALESCE((A.APAGAR - A.NPROCESSADO), 0)) AS FUNDEB FROM "
                            "CALCULA_APAGAR(:DATA_FIM) A INNER JOIN DESDIS D ON D.FICHA = A.FICHA INNER JOIN "
                            "DESPES ON DESPES.PKEMP = A.PKEMP WHERE D.EXTRA = 'N' and EXTRACT(YEAR FROM "
                            "DESPES.DATAE) = :ANO_FIM ") +
                 f,
             {{QStringLiteral("DATA_FIM"), run.dataFim}, {QStringLiteral("ANO_FIM"), run.dataFim.year()}}},
            FUNDEB);
        // The resource test is built again instead of reusing the row's condition, which names
        // sheet and commitment columns that this query does not join. Here D is the account
        // detail. The last argument is the alias of the column to read.
        const double caixa = valorDaConsulta(
            run,
            {QStringLiteral(
                 "SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS SALDO FROM ORDCAI OD INNER JOIN "
                 "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= "
                 ":DATA_FIM AND ") +
                 recurso(codigoLinha == 58 ? "118%" : "119%"),
             fim},
            QStringLiteral("SALDO"));
        // Only debt beyond the cash is deducted: 500 unpaid against 300 in cash gives 200, while
        // 500 against 600 gives 0, never a negative amount.
        return {{}, aPagar > caixa ? aPagar - caixa : 0.0};
    }
    if (empenhos61e62 && (codigoLinha == 61 || codigoLinha == 62))
        return {{},
                valorDaConsulta(
                    run,
                    {QStringLiteral("SELECT COALESCE(SUM(DESPES.VADEM), 0) AS FUNDEB FROM DESPES INNER "
                                    "JOIN DESDIS D ON D.FICHA = DESPES.FICHA WHERE (DESPES.DATAE <= "
                                    ":DATA_FIM) AND D.EXTRA = 'N' ") +
                         f,
                     fim},
                    FUNDEB)};
    // Liquidations up to the period's end (the liquidated amount is VADEM).
    return {{},
            valorDaConsulta(
                run,
                {QStringLiteral("SELECT COALESCE(SUM(A.VADEM), 0) AS FUNDEB FROM VIEWLIQ A INNER JOIN "
                                "DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = "
                                "DESPES.FICHA WHERE (A.DATAE <= :DATA_FIM) AND D.EXTRA = 'N' ") +
                     f,
                 fim},
                FUNDEB)};
}

// The GO cash rows and the national rows whose statements they take.
int codigoNacionalCaixa(int codigoGO) {
    // Codes 109, 113 and 114 fall inside the range but have no entry; they yield 0, which the
    // caller reads as no such row.
    static const std::map<int, int> k = {{107, 103}, {108, 104}, {110, 106}, {111, 107}, {112, 108},
                                         {115, 111}, {116, 112}, {117, 113}, {118, 114}};
    const auto it = k.find(codigoGO);
    return it == k.end() ? 0 : it->second;
}

} // namespace

FiltroAnexo8 FiltroDespesaEnsinoGO2019(const Anexo8Run& run, int codigoLinha) {
    return filtroDespesaGO(run, despesaGO2019(), codigoLinha);
}

FiltroAnexo8 FiltroDespesaEnsinoGO2020(const Anexo8Run& run, int codigoLinha) {
    return filtroDespesaGO(run, despesaGO2020(), codigoLinha);
}

FiltroAnexo8 ValorDeducaoFundebGO2019(const Anexo8Run& run, int codigoLinha) {
    return valorDeducaoGO(run, codigoLinha, false);
}

FiltroAnexo8 ValorDeducaoFundebGO2020(const Anexo8Run& run, int codigoLinha) {
    return valorDeducaoGO(run, codigoLinha, true);
}

FiltroAnexo8 ValorControleRecursosGO2019(const Anexo8Run& run, int codigoLinha) {
    // GO's 71 and 72 are the national 68 and 69, hence the subtraction of 3.
    if (codigoLinha == 71 || codigoLinha == 72)
        return ValorControleRecursos2019(run, codigoLinha - 3);
    return {{}, 0.0};
}

FiltroAnexo8 ValorControleRecursosGO2020(const Anexo8Run& run, int codigoLinha) {
    return ValorControleRecursosGO2019(run, codigoLinha);
}

// 2021: row 72 counts only payments of this exercise's budget commitments,
// the source read through the resource table.
FiltroAnexo8 ValorControleRecursosGO2021(const Anexo8Run& run, int codigoLinha) {
    // Row 71 keeps the 2019 rule, and any code other than 71 and 72 ends as 0.0 there.
    if (codigoLinha != 72)
        return ValorControleRecursosGO2019(run, codigoLinha);
    // Sources are matched by prefix and joined with OR inside parentheses, so the date and EXTRA
    // tests apply to all six. Although FONTE_STN is left-joined, an account without a match there
    // has a null source and is dropped by these tests.
    QStringList fontes;
    for (const char* f : {"2.112", "2.113", "2.114", "2.115", "2.116", "2.117"})
        fontes << QStringLiteral("(FONTE_STN_CONTA.FONTE_STN LIKE '%1%')").arg(QLatin1String(f));
    return {{},
            valorDaConsulta(
                run,
                {QStringLiteral(
                     "SELECT COALESCE(SUM(V.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO V INNER JOIN "
                     "DESCON_DETALHE DE ON DE.CONTAD = V.CONTAD AND DE.CONTA = V.CONTA LEFT JOIN "
                     "FONTE_STN FONTE_STN_CONTA ON FONTE_STN_CONTA.FONTE_STN = DE.FONTE_STN INNER JOIN "
                     "DESPES ON DESPES.PKEMP=V.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                     "WHERE V.DTLAN <= :FIM_TRIMESTRE AND DESDIS.EXTRA = 'N' AND (") +
                     fontes.join(QStringLiteral(" OR ")) + QStringLiteral(") "),
                 {{QStringLiteral("FIM_TRIMESTRE"), fimPrimeiroTrimestre(run)}}},
                VALOR)};
}

// Rows 105 and 106; 105 tests the sheet's function itself.
FiltroAnexo8 FiltroRestosEnsinoGO2019(const Anexo8Run& run, int codigoLinha) {
    // The function test binds only to source _.001, which must also have type ED. So 1.001 with ED
    // on 12.361 counts and on 12.364 does not, while 1.111 counts whatever the function. The
    // builder must supply the aliases Y and D.
    if (codigoLinha == 105)
        return {
            consultaRestosAte2020(
                run, QStringLiteral(
                         " ((Y.FONTE_STN LIKE '_.111%') OR ((Y.FONTE_STN LIKE '_.001%') AND (Y.TIPO_MSC = "
                         "'ED')  AND ((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE "
                         "'12.366%')  OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO "
                         "LIKE '12.122%')))) ")),
            {}};
    if (codigoLinha == 106)
        return FiltroRestosEnsino2019(run, 102);
    return {};
}

FiltroAnexo8 FiltroRestosEnsinoGO2020(const Anexo8Run& run, int codigoLinha) {
    return FiltroRestosEnsinoGO2019(run, codigoLinha);
}

FiltroAnexo8 FiltroDisponibilidadeEnsinoGO2019(const Anexo8Run& run, int codigoLinha) {
    // Zero doubles as the false case, so an unmapped code returns an empty filter without reaching
    // the national builder.
    const int nacional = codigoNacionalCaixa(codigoLinha);
    return nacional ? filtroDisponibilidadeAte2020(run, nacional, false) : FiltroAnexo8{};
}

FiltroAnexo8 FiltroDisponibilidadeEnsinoGO2020(const Anexo8Run& run, int codigoLinha) {
    return FiltroDisponibilidadeEnsinoGO2019(run, codigoLinha);
}

} // namespace zuvera::fiscal::rreo::anexo8
