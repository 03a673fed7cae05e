// RGF annex 5's floor: every table read once, grouped by resource source; a line
// takes the sources "_.NNN" of its list.

#include "data/funcoes.h"
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace zuvera::bench {

namespace {

// Both ends are included: intervalo(540, 543) gives 540, 541, 542 and 543. Where de is above ate
// the list is empty.
QList<int> intervalo(int de, int ate) {
    QList<int> l;
    for (int n = de; n <= ate; ++n)
        l.append(n);
    return l;
}

// The general lines of 2024 and their sources.
const std::map<int, QList<int>>& fontesRgf5() {
    static const std::map<int, QList<int>> f = {
        {2, {500}},
        {3, {501, 502, 503}},
        {6, intervalo(540, 543)},
        {7, QList<int>{544} + intervalo(550, 553) + intervalo(569, 576) + QList<int>{599}},
        {8, intervalo(600, 605) + QList<int>{621, 622}},
        {9, intervalo(631, 636) + QList<int>{659}},
        {10, {660, 661, 662, 665, 669}},
        {11, {800}},
        {12, {801}},
        {13, {802}},
        {14, {754}},
        {15, {755, 756}},
        {16, {860, 861, 862, 869}},
        {17, {880, 898, 899}},
        {20, {803}},
        {22, intervalo(700, 703)},
        {23, intervalo(704, 721) + QList<int>{749}},
        {25, {759}},
        {26, intervalo(750, 753) + QList<int>{757, 758, 760, 761, 799}},
    };
    return f;
}

// The number is padded to three digits behind one free character and a dot, and anything may
// follow: 500 becomes "_.500%", which takes "1.500" and "1.5000000" but not a bare "500".
bool daFonte(const QString& fonte, const QList<int>& fontes) {
    for (int n : fontes)
        if (como(fonte, QStringLiteral("_.%1%").arg(n, 3, 10, QLatin1Char('0'))))
            return true;
    return false;
}

} // namespace

// Gathers every amount by resource source first, then hands the sources to the lines, and last
// adds the lines into totals. The sources stay apart until then because one statement's result
// serves all the lines. Any entity type besides C, E and L throws before the database is read.
Linhas pisoRgf5(dataset::Connection& c, const QString& tipoEntidade, const QDate& fim, int divisor) {
    // The entity condition on alias E.
    QString entidade;
    // The entities of TIPO 2 are the dividing line: E leaves them out, L takes only them, and C
    // leaves the condition empty and so takes both.
    if (tipoEntidade == u"E")
        entidade =
            QStringLiteral(" AND E.EMPRESA NOT IN (SELECT K.EMPRESA FROM TABEMPRESA K WHERE K.TIPO = 2)");
    else if (tipoEntidade == u"L")
        entidade = QStringLiteral(" AND E.EMPRESA IN (SELECT K.EMPRESA FROM TABEMPRESA K WHERE K.TIPO = 2)");
    else if (tipoEntidade != u"C")
        throw std::runtime_error("the RGF 5 floor covers the consolidated, the executive and the chamber");
    // Works on a copy, since replace changes the string it is called on. Every "E." in the text is
    // replaced, so a condition added above must not hold those two characters anywhere but at the
    // alias.
    const auto comEntidade = [&](const QString& alias) {
        return QString(entidade).replace(QStringLiteral("E."), alias + u'.');
    };
    const int ano = fim.year();
    // One set of parameters goes to every statement read through le, though several name only
    // :FIM. With fim in August 2024, ANO is 2024 and ANTERIOR 2023.
    const QVariantMap params = {
        {QStringLiteral("FIM"), fim}, {QStringLiteral("ANO"), ano}, {QStringLiteral("ANTERIOR"), ano - 1}};
    // Sums by source: each statement's value columns, the source column each reads.
    enum Soma5 {
        // Each value is both the index into a source's array and the number in the SQL alias (S0,
        // S1 and so on), so the two cannot drift apart. Somas5 is the array's size and must stay
        // last.
        Caixa,
        LiqAnt,
        PagAnt,
        LiqExerc,
        PagExerc,
        EmpAnt,
        LiqAntTudo,
        EmpExerc,
        LiqExercTudo,
        Credito,
        Debito,
        CreditoInsu,
        DebitoInsu,
        Somas5
    };
    std::map<QString, std::array<Soma, Somas5>> porFonte;
    // Each pair names a sum and the column holding the source it belongs to. Rows are added to
    // what is there, so statements may bring the same source in any order and fill different sums
    // of it.
    const auto le = [&](const QString& sql, const std::vector<std::pair<Soma5, const char*>>& colunas) {
        auto q = abre(c, sql, params);
        for (q->first(); !q->eof(); q->next())
            for (const auto& [soma, fonte] : colunas) {
                const dataset::Field& f = q->fieldByName(QString::fromLatin1(fonte));
                // Amounts without a source gather under the null string, which no pattern of
                // daFonte matches: they reach no line.
                porFonte[f.isNull() ? QString() : f.asString()][soma].soma(
                    q->fieldByName(QStringLiteral("S%1").arg(int(soma))));
            }
    };
    const QString anteriores = QStringLiteral("Y.BALCO LIKE '3211%' AND Y.EXTRA = 'S'");
    // There is no ELSE, so a source with no row under the condition yields a null sum instead of
    // 0, and razao below needs that difference. The condition may hold LIKE patterns: a percent
    // sign followed by a quote is not a place marker for arg.
    const auto caso = [](Soma5 s, const QString& quando, const char* valor) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN %2 END) AS S%3")
            .arg(quando, QLatin1String(valor))
            .arg(int(s));
    };
    // Each movement table grouped first by what the lines test (the
    // account, or the commitment's budget line and source, and the years
    // the columns compare), and only the groups joined to the tables they
    // are judged by. Cash of the bank accounts:
    le(QStringLiteral(
           "SELECT Z.FONTE_STN AS FZ, SUM(O.S) AS S%1 FROM (SELECT CONTA, CONTAD, SUM(CREDI - DEBIT) "
           "AS S FROM ORDCAI WHERE DTLAN + 0 <= :FIM GROUP BY 1, 2) O INNER JOIN DESCON_DETALHE Z ON "
           "Z.CONTA = O.CONTA AND Z.CONTAD = O.CONTAD INNER JOIN DESCON Y ON Y.CONTA = O.CONTA WHERE "
           "Z.BALCO_OXB LIKE '111%'")
               .arg(int(Caixa)) +
           comEntidade(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1"),
       {{Caixa, "FZ"}});
    // Earlier exercises' commitments, by the commitment's source: their
    // budget lines are few, and reached first.
    const auto anterior = [&](const char* tabela, const char* data, const char* valor,
                              const std::vector<std::pair<Soma5, bool>>& somas) {
        // The flag paired with each sum limits it to commitments dated up to the previous year. It
        // tests the commitment's date even when the amounts come from a liquidation or payment.
        QStringList colunas;
        std::vector<std::pair<Soma5, const char*>> lidas;
        for (const auto& [soma, soAntigos] : somas) {
            colunas << caso(soma,
                            soAntigos ? QStringLiteral("EXTRACT(YEAR FROM Z.DATAE) <= :ANTERIOR")
                                      : QStringLiteral("1 = 1"),
                            valor);
            lidas.emplace_back(soma, "FZ");
        }
        // Without a table the commitment is its own movement, cut at FIM by its own date. Both
        // forms end in AND because the budget line condition follows. The + 0 makes the date an
        // expression, which keeps an index on that column from being used in place of the path
        // through the budget lines.
        const QString movimento =
            tabela ? QStringLiteral(" INNER JOIN %1 V ON V.PKEMP = Z.PKEMP WHERE V.%2 + 0 <= :FIM AND ")
                         .arg(QLatin1String(tabela), QLatin1String(data))
                   : QStringLiteral(" WHERE Z.DATAE + 0 <= :FIM AND ");
        le(QStringLiteral("SELECT Z.FONTE_STN AS FZ, ") + colunas.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM DESDIS Y INNER JOIN DESPES Z ON Z.FICHA = Y.FICHA") + movimento +
               anteriores + comEntidade(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1"),
           lidas);
    };
    // One read gives two sums: LiqAnt is set against PagAnt, limited the same way, and LiqAntTudo
    // against EmpAnt, which has no year limit either. Changing one flag alone would subtract
    // different sets of commitments. Liquidations and payments are read apart, since joining both
    // to a commitment would multiply their rows.
    anterior("VIEWLIQ", "DATAE", "V.VADEM", {{LiqAnt, true}, {LiqAntTudo, false}});
    anterior("RATEIO_PAGAMENTO", "DTLAN", "V.VALOR", {{PagAnt, true}});
    anterior(nullptr, nullptr, "Z.VADEM", {{EmpAnt, false}});
    // The exercise's, by the budget line's source: the movements grouped
    // by budget line (and by whether they are of the year) first.
    const auto doExercicio = [&](const QString& porFicha, const std::vector<std::pair<Soma5, bool>>& somas) {
        // The inner statement must deliver FICHA, DO_ANO and V. Where the flag is false the sum
        // takes V whatever its year.
        QStringList colunas;
        std::vector<std::pair<Soma5, const char*>> lidas;
        for (const auto& [soma, doAno] : somas) {
            colunas << caso(soma, doAno ? QStringLiteral("X.DO_ANO = 1") : QStringLiteral("1 = 1"), "X.V");
            lidas.emplace_back(soma, "FY");
        }
        le(QStringLiteral("SELECT Y.FONTE_STN AS FY, ") + colunas.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM (") + porFicha +
               QStringLiteral(") X INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA WHERE Y.EXTRA = 'N'") +
               comEntidade(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1"),
           lidas);
    };
    // A budget line gives up to two rows here, one for the year and one for the rest. With 100
    // liquidated in 2023 and 40 in 2024, and fim in 2024, LiqExerc gets 40 and LiqExercTudo 140.
    doExercicio(
        QStringLiteral("SELECT Z.FICHA, CASE WHEN EXTRACT(YEAR FROM V.DATAE) = :ANO THEN 1 ELSE 0 END AS "
                       "DO_ANO, SUM(V.VADEM) AS V FROM VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = "
                       "V.PKEMP WHERE V.DATAE + 0 <= :FIM GROUP BY 1, 2"),
        {{LiqExerc, true}, {LiqExercTudo, false}});
    // The WHERE already keeps only the year's payments, so DO_ANO can be the constant 1.
    doExercicio(
        QStringLiteral("SELECT Z.FICHA, 1 AS DO_ANO, SUM(V.VALOR) AS V FROM RATEIO_PAGAMENTO V INNER JOIN "
                       "DESPES Z ON Z.PKEMP = V.PKEMP WHERE EXTRACT(YEAR FROM V.DTLAN) = :ANO AND "
                       "V.DTLAN + 0 <= :FIM GROUP BY 1"),
        {{PagExerc, true}});
    doExercicio(
        QStringLiteral("SELECT FICHA, 1 AS DO_ANO, SUM(VADEM) AS V FROM DESPES WHERE DATAE + 0 <= :FIM "
                       "GROUP BY 1"),
        {{EmpExerc, false}});
    // The ledger: other obligations and the insufficiency.
    const QString obrigacoes = QStringLiteral("(A.BALCO LIKE '2188%' OR A.BALCO LIKE '2288%' OR A.BALCO LIKE "
                                              "'218910105%' OR A.BALCO LIKE '218910108%')");
    const QString insuficiencia = QStringLiteral("A.BALCO LIKE '8535%'");
    // The registry is joined because the entity condition is on its EMPRESA; ledger rows of an
    // entity it lacks drop out. A source with rows of one kind only gets null in the other kind's
    // two sums.
    le(QStringLiteral("SELECT A.FONTE_STN AS FA, ") +
           QStringList{caso(Credito, obrigacoes, "A.CREDI"), caso(Debito, obrigacoes, "A.DEBIT"),
                       caso(CreditoInsu, insuficiencia, "A.CREDI"),
                       caso(DebitoInsu, insuficiencia, "A.DEBIT")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(" FROM CONDIA_OXB A INNER JOIN TABEMPRESA Y ON Y.EMPRESA = A.UG WHERE A.UG IS NOT "
                          "NULL AND (%1 OR %2) AND A.DATAE + 0 <= :FIM")
               .arg(obrigacoes, insuficiencia) +
           comEntidade(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1"),
       {{Credito, "FA"}, {Debito, "FA"}, {CreditoInsu, "FA"}, {DebitoInsu, "FA"}});
    qint64 clientes = 0;
    {
        // COUNT without GROUP BY returns one row even for an empty table, so there is nothing to
        // loop over.
        auto q = abre(c, QStringLiteral("SELECT COUNT(*) AS N FROM CADCLI"), {});
        clientes = q->fieldByName(u"N").asLargeInt();
    }
    Linhas r;
    // A line none of whose sources has amounts still gets its row, with zeros.
    for (const auto& [codigo, fontes] : fontesRgf5()) {
        std::array<Soma, Somas5> s;
        for (const auto& [fonte, somas] : porFonte)
            if (daFonte(fonte, fontes))
                for (int i = 0; i < Somas5; ++i)
                    s[size_t(i)] += somas[size_t(i)];
        const auto menos = [&](Soma5 a, Soma5 b) {
            Soma d = s[a];
            d -= s[b];
            return d.valor();
        };
        // SUM(CREDI) - SUM(DEBIT): nothing unless both sums exist.
        const auto razao = [&](Soma5 credito, Soma5 debito) {
            // Credits of 500 with no debit sum give 0, not 500.
            return s[credito].vazia() || s[debito].vazia() ? 0.0 : menos(credito, debito);
        };
        // The count of CADCLI rows multiplies each amount before the divisor is applied: one row
        // leaves it as it is, two double it, none makes it 0.
        const auto x = [&](double v) { return fiscal::valorAnexo(v * double(clientes), divisor); };
        r[QString::number(codigo)] = {
            {QStringLiteral("DISP_CAIXA"), x(s[Caixa].valor())},
            {QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"), x(menos(LiqAnt, PagAnt))},
            {QStringLiteral("RESTOS_LIQUIDADOS_EXERC"), x(menos(LiqExerc, PagExerc))},
            {QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"), x(menos(EmpAnt, LiqAntTudo))},
            {QStringLiteral("RESTOS_EMPENHADOS_EXERC"), x(menos(EmpExerc, LiqExercTudo))},
            {QStringLiteral("RESTOS_DEMAIS_OBRIG"), x(razao(Credito, Debito))},
            {QStringLiteral("RESTOS_CANCELADOS"), 0.0},
            {QStringLiteral("RESTOS_INSU"), x(razao(CreditoInsu, DebitoInsu))}};
        auto& v = r[QString::number(codigo)];
        // Taken from the columns as already converted, so the row agrees with what it shows. Cash
        // 1000 less obligations of 100, 50, 200 and 30, less an insufficiency of 20, leaves 600;
        // the exercise's unliquidated 150 then brings the last column to 450.
        const double antes = Arredonda(v[QStringLiteral("DISP_CAIXA")] -
                                           (v[QStringLiteral("RESTOS_LIQUIDADOS_EXERC")] +
                                            v[QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES")] +
                                            v[QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES")] +
                                            v[QStringLiteral("RESTOS_DEMAIS_OBRIG")]) -
                                           v[QStringLiteral("RESTOS_INSU")],
                                       2);
        v[QStringLiteral("RESTOS_DISP_LIQ_ANT")] = antes;
        v[QStringLiteral("RESTOS_DISP_LIQ_APOS")] =
            Arredonda(antes - v[QStringLiteral("RESTOS_EMPENHADOS_EXERC")], 2);
    }
    // The sums of the lines, in their order, over every column; a total
    // shows no insufficiency.
    const std::vector<std::pair<int, std::vector<int>>> somas = {{1, {2, 3}},
                                                                 {5, {6, 7}},
                                                                 {19, {8, 9}},
                                                                 {21, {22, 23}},
                                                                 {24, {14, 15, 25, 26}},
                                                                 {4, {5, 19, 10, 20, 21, 24, 16, 17}},
                                                                 {27, {11, 12, 13}},
                                                                 {18, {1, 4, 27}}};
    for (const auto& [alvo, termos] : somas) {
        std::map<QString, double> colunas;
        for (const int codigo : termos)
            for (const auto& [coluna, v] : r[QString::number(codigo)])
                colunas[coluna] += v;
        for (auto& [coluna, v] : colunas)
            v = Arredonda(v, 2);
        // Cleared only after the sums, so the two net columns, which are added and not recomputed,
        // still carry the insufficiency of the lines below.
        colunas[QStringLiteral("RESTOS_INSU")] = 0;
        r[QString::number(alvo)] = colunas;
    }
    return r;
}

} // namespace zuvera::bench
