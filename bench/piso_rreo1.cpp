/*
 * Computes the expense and revenue lines of RREO annex 1 as rows of named columns, keyed by line
 * code. Each half reads its master table first (budget lines or revenue records), because the
 * later movement rows find their codes through it. A line is a test on those codes, so one record
 * may count in several lines or in none. Amounts stay as Soma totals until the end, where balances
 * are derived and the divisor applied. pisoRreo1 runs both halves and merges them, relying on
 * their line codes being distinct.
 */
#include "data/funcoes.h"
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <QHash>
#include <QVariantMap>
#include <vector>

namespace zuvera::bench {

// ---------------------------------------------------------------------------
// RREO annex 1, the expense: a budget line counts where its class (the STN
// class else its own), functional code and subfunction pass the line's
// test; a commitment, liquidation or payment where its commitment's STN
// class passes it too, with its budget line's codes.

namespace {

// The codes a line's test looks at. Null is kept apart from empty, because the tests treat a null
// class or subfunction in a way of its own.
struct GrupoRreo1 {
    QString classe, funcional, subfuncao;
};

using Teste1 = std::function<bool(const GrupoRreo1&)>;

// The text is a prefix, and may hold the LIKE wildcard for one character: "4.6.__.76" takes any
// two characters in the third place.
Teste1 classe(const char* p) {
    const QString padrao = QString::fromLatin1(p) + u'%';
    return [padrao](const GrupoRreo1& g) { return como(g.classe, padrao); };
}

// Not the plain opposite of classe: a null class fails this test too, as NOT LIKE does in SQL.
Teste1 naoClasse(const char* p) {
    const QString padrao = QString::fromLatin1(p) + u'%';
    return [padrao](const GrupoRreo1& g) { return !g.classe.isNull() && !como(g.classe, padrao); };
}

// The tests are copied into a vector because the initializer list's storage ends with the calling
// expression, while the returned function lives on. An empty list passes everything.
Teste1 todos(std::initializer_list<Teste1> l) {
    const std::vector<Teste1> v(l);
    return [v](const GrupoRreo1& g) {
        for (const Teste1& t : v)
            if (!t(g))
                return false;
        return true;
    };
}

// The subfunction is one of these (LIKE patterns); a null one is neither
// in nor out of the list.
enum class Tres { Nao, Sim, Nulo };
// The patterns are used as given, with no % added, so "843" takes that code alone and "842%" also
// what continues it.
Tres subfuncao(const GrupoRreo1& g, std::initializer_list<const char*> padroes) {
    if (g.subfuncao.isNull())
        return Tres::Nulo;
    for (const char* p : padroes)
        if (como(g.subfuncao, QString::fromLatin1(p)))
            return Tres::Sim;
    return Tres::Nao;
}

// Here null simply counts as not in the list. Only the pointers are copied, not the text, so the
// patterns must outlive the returned test; string literals do.
Teste1 naSubfuncao(std::initializer_list<const char*> padroes) {
    const std::vector<const char*> v(padroes);
    return [v](const GrupoRreo1& g) {
        if (g.subfuncao.isNull())
            return false;
        for (const char* p : v)
            if (como(g.subfuncao, QString::fromLatin1(p)))
                return true;
        return false;
    };
}

// The ordinary amortization: refinancing elements 76 and 77 in the debt
// subfunctions are left out, and NOT (...) of a null subfunction is not true.
bool amortizacao(const GrupoRreo1& g) {
    if (!como(g.classe, QStringLiteral("4.6%")) || como(g.classe, QStringLiteral("4.6.91%")))
        return false;
    for (const char* elemento : {"4.6.__.76%", "4.6.__.77%"})
        if (como(g.classe, QString::fromLatin1(elemento)) &&
            subfuncao(g, {"841%", "842%", "843", "844%", "846%"}) != Tres::Nao)
            return false;
    return true;
}

std::vector<std::pair<int, Teste1>> linhasRreo1() {
    const auto funcional = [](const char* p) {
        const QString padrao = QString::fromLatin1(p) + u'%';
        return [padrao](const GrupoRreo1& g) { return como(g.funcional, padrao); };
    };
    return {
        {82, todos({classe("3.1"), naoClasse("3.1.91")})},
        {83, todos({classe("3.2"), naoClasse("3.2.91")})},
        {84, todos({classe("3.3"), naoClasse("3.3.91")})},
        {85, classe("3.3.40.81")},
        {86, todos({classe("3.3"), naoClasse("3.3.91"), naoClasse("3.3.40.81")})},
        {88, todos({classe("4.4"), naoClasse("4.4.91")})},
        {89, todos({classe("4.5"), naoClasse("4.5.91")})},
        {90, amortizacao},
        {91, todos({classe("9.9"), funcional("99.999")})},
        {92, classe("_._.91")},
        {96, todos({classe("4.6.__.76"), naSubfuncao({"841", "843"}), naoClasse("4.6.91.76")})},
        {97, todos({classe("4.6.__.77"), naSubfuncao({"841", "843"}), naoClasse("4.6.91.77")})},
        {99, todos({classe("4.6.__.76"), naSubfuncao({"842", "844", "846"}), naoClasse("4.6.91.76")})},
        {100, todos({classe("4.6.__.77"), naSubfuncao({"842%", "844%", "846%"}), naoClasse("4.6.91.77")})},
        {104, todos({classe("9"), funcional("99.997")})},
        {171, classe("3.1.91")},
        {172, classe("3.2.91")},
        {173, classe("3.3.91")},
        {175, classe("4.4.91")},
        {176, classe("4.5.91")},
        {177, classe("4.6.91")},
    };
}

// The budget lines must be loaded before any execution is read: they supply the functional codes,
// and they decide which execution rows count at all. Every column is accumulated per line code,
// and the balances are derived once everything is in.
Linhas despesa1(dataset::Connection& c, const QDate& inicio, const QDate& fim, bool sextoBimestre,
                int divisor) {
    const auto linhas = linhasRreo1();
    // The values index each line's array, and Colunas1 is its size, so it must stay last.
    enum Coluna1 { Dotacao, Alteracao, EmpPeriodo, Emp, LiqPeriodo, Liq, Pag, Colunas1 };
    std::map<int, std::array<Soma, Colunas1>> somas;
    const QVariantMap params = {{QStringLiteral("INICIO"), inicio}, {QStringLiteral("FIM"), fim}};
    // The lines a class takes with a budget line's codes, each set of codes tested once.
    QHash<QString, std::vector<int>> testados;
    const auto linhasDe = [&](const GrupoRreo1& g) -> const std::vector<int>& {
        // A null and an empty string look the same once joined, yet naoClasse refuses the first
        // and passes the second, hence the two flags. The functional code has none because no test
        // asks whether it is null.
        const QString chave = g.classe + u'|' + g.funcional + u'|' + g.subfuncao + u'|' +
                              QString::number(g.classe.isNull()) + QString::number(g.subfuncao.isNull());
        auto it = testados.find(chave);
        if (it == testados.end()) {
            std::vector<int> l;
            for (const auto& [codigo, teste] : linhas)
                if (teste(g))
                    l.push_back(codigo);
            it = testados.insert(chave, l);
        }
        return *it;
    };
    // The budget lines (classed by their own class) with their changes.
    QHash<int, GrupoRreo1> fichas;
    {
        // The changes are totalled per budget line beforehand, so that the loop over DESDIS can
        // add them by a lookup to each line the budget line passes.
        QHash<int, Soma> alteracoes;
        auto z = abre(c,
                      QStringLiteral("SELECT FICHA, SUM(VALOR) AS VALOR FROM DESALD WHERE DTLAN + 0 <= :FIM "
                                     "GROUP BY FICHA"),
                      params);
        for (z->first(); !z->eof(); z->next())
            alteracoes[z->fieldByName(u"FICHA").asInteger()].soma(z->fieldByName(u"VALOR"));
        auto q =
            abre(c,
                 QStringLiteral("SELECT FICHA, COALESCE(CATEC_STN, CATEC) AS CLASSE, CFPRO, SUBFUNCAO, DOTAC "
                                "FROM DESDIS WHERE EXTRA = 'N'"),
                 {});
        for (q->first(); !q->eof(); q->next()) {
            const int ficha = q->fieldByName(u"FICHA").asInteger();
            const GrupoRreo1 g{texto(q->fieldByName(u"CLASSE")), texto(q->fieldByName(u"CFPRO")),
                               texto(q->fieldByName(u"SUBFUNCAO"))};
            // Only budget lines with EXTRA 'N' get in here, which is what later drops the
            // execution of all others.
            fichas.insert(ficha, g);
            for (const int codigo : linhasDe(g)) {
                somas[codigo][Dotacao].soma(q->fieldByName(u"DOTAC"));
                // A budget line without changes gets a default Soma from value, with no entry
                // created.
                somas[codigo][Alteracao] += alteracoes.value(ficha);
            }
        }
    }
    // The execution, summed by budget line and the commitment's STN class:
    // a line takes it where both the commitment's class and the budget
    // line's pass its test, with the budget line's codes.
    const auto execucao = [&](Coluna1 periodo, Coluna1 acumulado, const QString& sql) {
        auto q = abre(c, sql, params);
        // The payments statement has no PERIODO column, so the pointer is null there and the
        // period sum is skipped. It is fetched once and then read at each row.
        const dataset::Field* doPeriodo = q->findField(u"PERIODO");
        for (q->first(); !q->eof(); q->next()) {
            const auto ficha = fichas.constFind(q->fieldByName(u"FICHA").asInteger());
            // A null FICHA is refused on its own account, whatever number asInteger gives for it.
            if (q->fieldByName(u"FICHA").isNull() || ficha == fichas.cend())
                continue;
            // The class is the commitment's CATEC_STN alone: unlike the budget line's, it does not
            // fall back to CATEC when null.
            const GrupoRreo1 empenho{texto(q->fieldByName(u"CLASSE")), ficha->funcional, ficha->subfuncao};
            const std::vector<int>& daFicha = linhasDe(*ficha);
            for (const int codigo : linhasDe(empenho)) {
                if (std::find(daFicha.cbegin(), daFicha.cend(), codigo) == daFicha.cend())
                    continue;
                somas[codigo][acumulado].soma(q->fieldByName(u"VALOR"));
                if (doPeriodo)
                    somas[codigo][periodo].soma(*doPeriodo);
            }
        }
    };
    // Commitments of kind RD, and those referring to one, are not committed
    // expense: grouped by the commitment referred to as well, each group's
    // reference looked up once.
    execucao(EmpPeriodo, Emp,
             QStringLiteral("SELECT FICHA, CLASSE, PERIODO, VALOR FROM (SELECT FICHA, CATEC_STN AS CLASSE, "
                            "COALESCE(PKEMPA, 0) AS REFERIDO, SUM(CASE WHEN DATAE >= :INICIO THEN VADEM END) "
                            "AS PERIODO, SUM(VADEM) AS VALOR FROM DESPES WHERE DATAE + 0 <= :FIM AND "
                            "COALESCE(TPEM, '') <> 'RD' GROUP BY 1, 2, 3) WHERE REFERIDO NOT IN (SELECT "
                            "A.PKEMP FROM DESPES A WHERE A.TPEM = 'RD')"));
    // The period is a part of the accumulated sum, cut by the liquidation's date and not the
    // commitment's. The class still comes from the commitment.
    execucao(
        LiqPeriodo, Liq,
        QStringLiteral("SELECT Y.FICHA, Y.CATEC_STN AS CLASSE, SUM(CASE WHEN V.DATAE >= :INICIO THEN "
                       "V.VADEM END) AS PERIODO, SUM(V.VADEM) AS VALOR FROM VIEWLIQ V INNER JOIN DESPES Y "
                       "ON Y.PKEMP = V.PKEMP WHERE V.DATAE + 0 <= :FIM GROUP BY 1, 2"));
    // Payments have an accumulated column only; Pag stands in both places because the period
    // argument is not used without a PERIODO column.
    execucao(
        Pag, Pag,
        QStringLiteral("SELECT Y.FICHA, Y.CATEC_STN AS CLASSE, SUM(V.VALOR) AS VALOR FROM RATEIO_PAGAMENTO "
                       "V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP WHERE V.DTLAN + 0 <= :FIM GROUP BY 1, 2"));
    Linhas r;
    for (const auto& [codigo, teste] : linhas) {
        // Indexing creates the sums of a line nothing passed, so every line of the table gets a
        // row, with zeros if need be.
        const std::array<Soma, Colunas1>& v = somas[codigo];
        const auto x = [&](const Soma& s) { return fiscal::valorAnexo(s.valor(), divisor); };
        Soma atual = v[Dotacao];
        atual += v[Alteracao];
        // Derived from the full sums, before x applies the divisor. A budget of 1000 with changes
        // of 200, 700 committed and 500 liquidated gives 1200 updated, 500 left to commit, 700
        // left to liquidate and 200 committed but not liquidated.
        Soma saldoEmp = atual, saldoLiq = atual, naoProcessado = v[Emp];
        saldoEmp -= v[Emp];
        saldoLiq -= v[Liq];
        naoProcessado -= v[Liq];
        std::map<QString, double>& l = r[QString::number(codigo)];
        l = {{QStringLiteral("DOT_INICIAL"), x(v[Dotacao])}, {QStringLiteral("DOT_ATUAL"), x(atual)},
             {QStringLiteral("DEMP_BIM"), x(v[EmpPeriodo])}, {QStringLiteral("DEMP_ACUMULADA"), x(v[Emp])},
             {QStringLiteral("DLIQ_BIM"), x(v[LiqPeriodo])}, {QStringLiteral("DLIQ_ACUMULADA"), x(v[Liq])},
             {QStringLiteral("DPAG_ACUMULADA"), x(v[Pag])},  {QStringLiteral("SALDO_EMP"), x(saldoEmp)},
             {QStringLiteral("DLIQ_SALDO"), x(saldoLiq)}};
        // In the other periods the column is absent, not zero.
        if (sextoBimestre)
            l[QStringLiteral("RP_NAO_PROCESSADO")] = x(naoProcessado);
    }
    return r;
}

// ---------------------------------------------------------------------------
// RREO annex 1, the revenue of 2023 to 2025: a budget revenue record counts
// in a line where its code passes the line's patterns; a deduction record
// (9) with the budgeted deduction of a revenue record where the deducted
// record's code passes them, with its changes and collections that name
// that record. Each table read once, grouped by record (and deducted record).

struct LinhaReceita1 {
    // A code belongs to the line when it matches at least one pattern of seleciona and none of
    // exclui.
    int codigo;
    QStringList seleciona, exclui;
    bool semDeducao = false;
};

std::vector<LinhaReceita1> linhasReceita1() {
    const auto l = [](int codigo, std::initializer_list<const char*> sim,
                      std::initializer_list<const char*> nao = {}) {
        LinhaReceita1 r{codigo, {}, {}};
        for (const char* p : sim)
            r.seleciona << QString::fromLatin1(p);
        for (const char* p : nao)
            r.exclui << QString::fromLatin1(p);
        return r;
    };
    std::vector<LinhaReceita1> linhas = {
        l(4, {"111%"}),
        l(5, {"112%"}),
        l(6, {"113%"}),
        l(8, {"121%"}),
        l(9, {"122%"}),
        l(10, {"123%"}),
        l(11, {"124%"}),
        l(13, {"131%"}),
        l(14, {"132%"}),
        l(15, {"133%"}),
        l(16, {"134%"}),
        l(17, {"135%"}),
        l(18, {"136%"}),
        l(19, {"139%"}),
        l(20, {"14%"}),
        l(21, {"15%"}),
        l(23, {"161%"}),
        l(24, {"162%"}),
        l(25, {"163%"}),
        l(26, {"164%"}),
        l(27, {"169%"}),
        l(29, {"171%"}),
        l(30, {"172%"}),
        l(31, {"173%"}),
        l(32, {"174%"}),
        l(33, {"175%"}),
        l(34, {"176%"}),
        l(35, {"179%"}),
        l(37, {"191%"}),
        l(38, {"192%"}),
        l(39, {"193%"}),
        l(40, {"194%"}),
        l(41, {"199%"}),
        l(44, {"211%"}, {"2111.02%", "2112.55%"}),
        l(45, {"212%"}, {"2121.02%", "2122.55%"}),
        l(47, {"221%"}),
        l(48, {"222%"}),
        l(49, {"223%"}),
        l(50, {"23%"}),
        l(52, {"241%"}),
        l(53, {"242%"}),
        l(54, {"243%"}),
        l(55, {"244%"}),
        l(56, {"245%"}),
        l(57, {"246%"}),
        l(58, {"249%"}),
        l(61, {"291%"}),
        l(62, {"293%"}),
        l(63, {"294%"}),
        l(64, {"299%"}),
        l(65, {"7%", "8%"}),
        l(69, {"2111.02%", "8111.02%"}),
        l(70, {"2112.55%", "8112.55%"}),
        l(72, {"2121.02%", "8121.02%"}),
        l(73, {"2122.55%", "8122.55%"}),
        l(78, {"999%"}),
    };
    linhas.back().semDeducao = true; // line 78's deductions meet no code
    // The intra-budget twins of lines 4 to 64: 104 lines on, 1 read as 7 and 2 as 8.
    const auto gemeo = [](QStringList padroes) {
        for (QString& p : padroes)
            p[0] = p.at(0) == u'1' ? u'7' : p.at(0) == u'2' ? u'8' : p.at(0);
        return padroes;
    };
    // The size is fixed before the loop because the loop appends to the same vector, and an index
    // is used because growing it would invalidate iterators.
    const std::size_t n = linhas.size();
    for (std::size_t i = 0; i < n; ++i)
        if (linhas[i].codigo >= 4 && linhas[i].codigo <= 64)
            linhas.push_back({linhas[i].codigo + 104, gemeo(linhas[i].seleciona), gemeo(linhas[i].exclui)});
    return linhas;
}

bool passa(const LinhaReceita1& l, const QString& codigo) {
    if (codigo.isNull())
        return false;
    bool algum = false;
    for (const QString& p : l.seleciona)
        algum = algum || como(codigo, p);
    if (!algum)
        return false;
    for (const QString& p : l.exclui)
        if (como(codigo, p))
            return false;
    return true;
}

// What is known of one FICHA of RECDIS. Whether a forecast exists is kept beside its amount
// because a forecast of zero and a missing one lead to different updated values.
struct Registro1 {
    QString codre;
    bool orcamentaria = false; // EXTRA 'N'
    bool comPrevisao = false;  // TOTOR not null
    Soma previsao;
};

// Changes or collections of a record, by the record they deduct (0: none).
struct Movimento1 {
    // The period is the part of acumulada dated from INICIO on; alteracao comes from a different
    // table.
    Soma alteracao, periodo, acumulada;
};

// A line receives amounts in two passes: from records whose own code passes it, then from
// deduction records whose deducted record passes it. Deductions are added with the sign they are
// stored with; nothing here turns it.
Linhas receita1(dataset::Connection& c, const QDate& inicio, const QDate& fim, int divisor) {
    const QVariantMap params = {{QStringLiteral("INICIO"), inicio}, {QStringLiteral("FIM"), fim}};
    QHash<int, Registro1> registros;
    // Several records may carry the same code, and the deductions, which refer to a code and not
    // to a FICHA, need all of them.
    QMultiHash<QString, int> porCodigo;
    {
        auto q = abre(c, QStringLiteral("SELECT FICHA, CODRE, EXTRA, TOTOR FROM RECDIS"), {});
        for (q->first(); !q->eof(); q->next()) {
            Registro1& r = registros[q->fieldByName(u"FICHA").asInteger()];
            r.codre = texto(q->fieldByName(u"CODRE"));
            r.orcamentaria = texto(q->fieldByName(u"EXTRA")) == u"N";
            r.comPrevisao = r.comPrevisao || !q->fieldByName(u"TOTOR").isNull();
            r.previsao.soma(q->fieldByName(u"TOTOR"));
            // A null code is left out of the index, so no deduction can reach the record by it.
            if (!r.codre.isNull())
                porCodigo.insert(r.codre, q->fieldByName(u"FICHA").asInteger());
        }
    }
    // Movements by (record, deducted record or 0).
    std::map<std::pair<int, int>, Movimento1> movimentos;
    {
        // Zero stands for no deducted record, so changes and collections meet under the same key
        // although the two tables name that column differently.
        auto q =
            abre(c,
                 QStringLiteral("SELECT FICHA, COALESCE(FICHA_DEDUZ, 0) AS DEDUZ, SUM(VALOR) AS VALOR FROM "
                                "RECALP WHERE DTLAN <= :FIM GROUP BY 1, 2"),
                 params);
        for (q->first(); !q->eof(); q->next())
            movimentos[{q->fieldByName(u"FICHA").asInteger(), q->fieldByName(u"DEDUZ").asInteger()}]
                .alteracao.soma(q->fieldByName(u"VALOR"));
    }
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT FICHA, COALESCE(FICHADEDUZ, 0) AS DEDUZ, SUM(CASE WHEN DTLAN >= "
                                ":INICIO THEN VAREC END) AS PERIODO, SUM(VAREC) AS ACUMULADA FROM RECEIT "
                                "WHERE DTLAN <= :FIM GROUP BY 1, 2"),
                 params);
        for (q->first(); !q->eof(); q->next()) {
            // Indexing creates the entry for a record that has collections but no changes.
            Movimento1& m =
                movimentos[{q->fieldByName(u"FICHA").asInteger(), q->fieldByName(u"DEDUZ").asInteger()}];
            m.periodo.soma(q->fieldByName(u"PERIODO"));
            m.acumulada.soma(q->fieldByName(u"ACUMULADA"));
        }
    }
    // What a record takes in its own right: every change and collection of its own.
    QHash<int, Movimento1> proprios;
    // Movements that name a deducted record are included, so a deduction record keeps its full
    // amount for a line its own code passes, such as 78, besides what it gives to the deducted
    // record's lines below.
    for (const auto& [chave, m] : movimentos) {
        Movimento1& p = proprios[chave.first];
        p.alteracao += m.alteracao;
        p.periodo += m.periodo;
        p.acumulada += m.acumulada;
    }
    struct Valores1 {
        Soma previsto, atualizado, periodo, acumulado;
    };
    const std::vector<LinhaReceita1> linhas = linhasReceita1();
    std::map<int, Valores1> somas;
    for (auto it = registros.cbegin(); it != registros.cend(); ++it) {
        const Registro1& r = it.value();
        if (!r.orcamentaria)
            continue;
        // A record without movements gets an empty Movimento1, so its forecast still counts.
        const Movimento1 m = proprios.value(it.key());
        for (const LinhaReceita1& l : linhas) {
            if (!passa(l, r.codre))
                continue;
            Valores1& v = somas[l.codigo];
            v.previsto += r.previsao;
            if (r.comPrevisao) { // a record without a forecast has no updated one
                v.atualizado += r.previsao;
                v.atualizado += m.alteracao;
            }
            v.periodo += m.periodo;
            v.acumulado += m.acumulada;
        }
    }
    // The budgeted deductions: each pair of a deduction record (by its code)
    // and the record it deducts.
    auto q = abre(c,
                  QStringLiteral("SELECT CODRE_REF, FICHA, SUM(VALOR) AS VALOR, COUNT(VALOR) AS VALORES FROM "
                                 "RECORC_DEDUCOES GROUP BY 1, 2"),
                  {});
    for (q->first(); !q->eof(); q->next()) {
        const int deduzida = q->fieldByName(u"FICHA").asInteger();
        const auto x = registros.constFind(deduzida);
        // The deducted record has to exist, but its EXTRA is not tested; only the deduction
        // record's is, further down.
        if (q->fieldByName(u"CODRE_REF").isNull() || q->fieldByName(u"FICHA").isNull() ||
            x == registros.cend())
            continue;
        Soma orcado;
        orcado.soma(q->fieldByName(u"VALOR"));
        // COUNT(VALOR) skips nulls, so it tells amounts that add up to zero from a pair with no
        // amount at all. The latter gets no updated value, the same rule as for a record without a
        // forecast.
        const bool comValor = q->fieldByName(u"VALORES").asInteger() > 0;
        const auto fichas = porCodigo.values(q->fieldByName(u"CODRE_REF").asString());
        for (const int ficha : fichas) {
            const Registro1& y = registros[ficha];
            if (!y.orcamentaria || !como(y.codre, QStringLiteral("9%")))
                continue;
            // Only movements naming this very pair count. If record 20 deducts from 5 and from 7,
            // the pair (20, 5) leaves what was collected against 7 to the other pair.
            const auto mov = movimentos.find({ficha, deduzida});
            const Movimento1 m = mov == movimentos.end() ? Movimento1{} : mov->second;
            for (const LinhaReceita1& l : linhas) {
                // The test is on the deducted record's code while the amounts are the deduction's,
                // which is how a code starting with 9 reaches a line of codes starting with 1.
                if (l.semDeducao || !passa(l, x->codre))
                    continue;
                Valores1& v = somas[l.codigo];
                v.previsto += orcado;
                if (comValor) {
                    v.atualizado += orcado;
                    v.atualizado += m.alteracao;
                }
                v.periodo += m.periodo;
                v.acumulado += m.acumulada;
            }
        }
    }
    Linhas r;
    for (const LinhaReceita1& l : linhas) {
        const Valores1& v = somas[l.codigo];
        const auto x = [&](double s) { return fiscal::valorAnexo(s, divisor); };
        const double atualizado = v.atualizado.valor(), acumulado = v.acumulado.valor();
        // The balance is taken from the full sums, so it is not the difference of two converted
        // columns.
        Soma aRealizar = v.atualizado;
        aRealizar -= v.acumulado;
        std::map<QString, double>& col = r[QString::number(l.codigo)];
        col = {{QStringLiteral("DOT_INICIAL"), x(v.previsto.valor())},
               {QStringLiteral("DOT_ATUAL"), x(atualizado)},
               {QStringLiteral("PERIODO"), x(v.periodo.valor())},
               {QStringLiteral("ACUMULADA"), x(acumulado)},
               {QStringLiteral("AREALIZAR"), x(aRealizar.valor())}};
        // The percentages use the amounts before the divisor. With 2000 updated, 300 in the period
        // and 500 accumulated they are 15 and 25. When the updated value is zero or negative there
        // is nothing to divide by, and both columns are absent.
        if (atualizado > 0) {
            col[QStringLiteral("PERC1")] = Arredonda(v.periodo.valor() / atualizado * 100, 2);
            col[QStringLiteral("PERC2")] = Arredonda(acumulado / atualizado * 100, 2);
        }
    }
    // The surplus of earlier exercises used for credits: the ledger's balance.
    auto saldo =
        abre(c,
             QStringLiteral("SELECT SUM(DEBIT - CREDI) AS SALDO FROM CONDIA_OXB WHERE IE < 33 AND BALCO "
                            "STARTING WITH '522130100' AND DATAE <= :FIM"),
             params);
    // SUM without GROUP BY returns a single row, so no loop is needed.
    Soma s;
    s.soma(saldo->fieldByName(u"SALDO"));
    // One balance fills both columns; the line has no other.
    r[QStringLiteral("79")] = {{QStringLiteral("DOT_ATUAL"), fiscal::valorAnexo(s.valor(), divisor)},
                               {QStringLiteral("ACUMULADA"), fiscal::valorAnexo(s.valor(), divisor)}};
    return r;
}

} // namespace

// Both halves use the same dates and divisor, and sextoBimestre concerns the expense alone.
Linhas pisoRreo1(dataset::Connection& c, const QDate& inicio, const QDate& fim, bool sextoBimestre,
                 int divisor) {
    Linhas r = despesa1(c, inicio, fim, sextoBimestre, divisor);
    // merge moves only keys r does not hold yet, so on a clash the expense row would stay and the
    // revenue row be lost in silence. The codes are apart: expense uses 82 to 104 and 171 to 177,
    // revenue 4 to 79 and the twins 108 to 168.
    r.merge(receita1(c, inicio, fim, divisor));
    return r;
}

} // namespace zuvera::bench
