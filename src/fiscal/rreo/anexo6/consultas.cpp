#include "fiscal/annex_store.h"
#include "fiscal/condicao_sql.h"
#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo6/condicoes.h"
#include "fiscal/rreo/anexo6/estadual_sp.h"
#include "fiscal/rreo/anexo6/regras.h"
#include "fiscal/rreo/anexo6/saldos_razao.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <QHash>
#include <stdexcept>
#include <vector>

// The code conditions a run takes, and the statements of annex 6's three families.
namespace zuvera::fiscal::rreo {

using namespace anexo6;

namespace {

const QList<RegraReceita>& regrasReceita(const Anexo6Run& run) {
    static const QList<RegraReceita> ro2019 = comMudancas(receita2019(), kMudancasReceitaRO2019);
    static const QList<RegraReceita> ro2020 =
        comMudancas(comMudancas(receita2019(), kMudancasReceita2020), kMudancasReceitaRO2020);
    if (run.ro())
        return run.ano == 2019 ? ro2019 : ro2020;
    static const QHash<int, QList<RegraReceita>> anos = [] {
        QHash<int, QList<RegraReceita>> a;
        a.insert(2019, receita2019());
        a.insert(2020, comMudancas(receita2019(), kMudancasReceita2020));
        a.insert(2021, comMudancas(a.value(2020), kMudancasReceita2021));
        a.insert(2022, receita2022());
        a.insert(2023, receita2023());
        a.insert(2024, receita2023());
        a.insert(2025, comMudancas(receita2023(), kMudancasReceita2025));
        return a;
    }();
    // Clients of RS read 2022 with the older codes.
    if (run.ano == 2022 && run.uf == u"RS")
        return *anos.constFind(2021);
    return *anos.constFind(run.ano);
}

const QList<RegraDespesa>& regrasDespesa(int ano) {
    static const QHash<int, QList<RegraDespesa>> anos = [] {
        QHash<int, QList<RegraDespesa>> a;
        a.insert(2019, despesa2019());
        a.insert(2020, despesa2019());
        a.insert(2021, comMudancas(despesa2019(), kMudancasDespesa2021));
        a.insert(2022, comMudancas(a.value(2021), kMudancasDespesa2022));
        const QList<RegraDespesa> de2023 = comMudancas(a.value(2022), kMudancasDespesa2023, {43});
        for (int ano = 2023; ano <= 2025; ++ano)
            a.insert(ano, de2023);
        return a;
    }();
    return *anos.constFind(ano);
}

// RO states its expense by the national lines of 2019 and 2020 in every year.
const QList<RegraDespesa>& regrasDespesa(const Anexo6Run& run) {
    return regrasDespesa(run.ro() ? 2019 : run.ano);
}

// ---------------------------------------------------------------------------
// Ledger balances. A line sums the movements P of its accounts (those of a
// STN_SQL item, or its own account patterns) with the line's sign; the
// opening balance adds P.IE <= '3', the period balance the end date.

// Extra conditions of a balance line.
constexpr unsigned kIE = 1;          // entries of kIE '33' and '34' left out
constexpr unsigned kIE6 = 2;         // the same, except in the sixth bimester
constexpr unsigned kTipo = 4;        // the pension entity (TABEMPRESA.TIPO 8) left out
constexpr unsigned kSuperavit = 8;   // surplus identifier 'F' or 'P'
constexpr unsigned kFonte = 16;      // not a pension-scheme source; a null source counts
constexpr unsigned kFontePlana = 32; // not a pension-scheme source; a null source fails

const QString kCredor = QStringLiteral("COALESCE(SUM(P.CREDI), 0) - COALESCE(SUM(P.DEBIT), 0)");
const QString kDevedor = QStringLiteral("COALESCE(SUM(P.DEBIT), 0) - COALESCE(SUM(P.CREDI), 0)");

struct LinhaSaldo {
    int codigo = 0;
    int item = 0;            // the accounts of this STN_SQL item ...
    QStringList contas = {}; // ... or these account patterns
    QString valor = kCredor;
    unsigned extras = 0;   // both columns
    QString condicao = {}; // further tests on the movement, both columns
    unsigned extrasAnt = 0, extrasBim = 0;
    QString condicaoAnt = {}, condicaoBim = {};
    QString juncao = {};
    bool anteriorZero = false; // SALDO_ANT is always 0
};

// Expense class of the movement without its points.
const QString kClasse = QStringLiteral("REPLACE(COALESCE(P.CDCATEC_STN, P.CDCATEC), '.', '')");
QString testeClasse(const QString& classe) {
    return QStringLiteral("(%1 LIKE '31%' OR %1 LIKE '33%' OR %1 LIKE '44%' OR %1 LIKE '45%')").arg(classe);
}
QString classeRestosSem91(const QString& classe) {
    return QStringLiteral("AND ") + testeClasse(classe) +
           QStringLiteral(" AND %1 NOT LIKE '__91%' ").arg(classe);
}
const QString kTesteClasse = testeClasse(kClasse);
const QString kClasseRestosSem91 = classeRestosSem91(kClasse);
// RO reads the class the movement states for the court, without falling
// back on its own; its points are removed as everywhere else.
const QString kClasseRestosRO = classeRestosSem91(QStringLiteral("REPLACE(P.CDCATEC_STN, '.', '')"));
const QString kJuncaoDespesa = QStringLiteral("LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES ");
const QString kReservaRpps = QStringLiteral("AND COALESCE(D.CATEC_STN, D.CATEC) LIKE '9.9.99.99%' "
                                            "AND D.FUNCAO = '99' AND D.SUBFUNCAO = '997' ");
const QStringList kCambial2021 = {"3431102%", "3432102%", "3434102%", "4431102%", "4432102%", "4434102%"};
const QStringList kDepositos = {"21881%", "21883%", "21884%", "21885%",
                                "22881%", "22883%", "22884%", "22885%"};

const QList<LinhaSaldo>& saldo2019() {
    static const QList<LinhaSaldo> r = {
        {.codigo = 58, .item = 190, .extras = kIE},
        {.codigo = 59, .item = 191, .valor = kDevedor, .extras = kIE},
        {.codigo = 62, .item = 200},
        {.codigo = 65, .item = 203, .valor = kDevedor},
        // The opening balance takes every class.
        {.codigo = 66, .contas = {"6313%", "6321%", "6327%"}, .condicaoBim = kClasseRestosSem91},
        {.codigo = 67, .item = 205, .valor = kDevedor, .extras = kSuperavit},
        {.codigo = 72, .contas = {"89313%", "89323%", "8537%"}},
        {.codigo = 73,
         .contas = {"3431102%", "3432102%", "3434102%", "3439199%", "3439302%", "3439402%", "3439502%",
                    "4431102%", "4434102%", "4439199%", "4439302%", "4439402%", "4439502%"},
         .extras = kIE},
        {.codigo = 79,
         .contas = {"521%"},
         .valor = kDevedor,
         .condicao = QStringLiteral("AND R.CODRE LIKE '9999%' "),
         .juncao = QStringLiteral("LEFT JOIN RECDIS R ON R.FICHA = P.FICHA_REC ")},
        {.codigo = 80, .contas = {"5221301%"}, .valor = kDevedor, .extras = kIE},
        {.codigo = 81,
         .contas = {"52211%"},
         .valor = kDevedor,
         .extras = kIE,
         .condicao =
             QStringLiteral("AND D.CATEC_STN LIKE '9.9.99.99%' AND D.FUNCAO = '99' AND D.SUBFUNCAO = '997' "),
         .juncao = kJuncaoDespesa},
    };
    return r;
}

// 2020 and 2021 renumber the additional information and leave the pension
// entity out of some lines.
const QList<LinhaSaldo>& saldo2021() {
    static const QList<LinhaSaldo> r = {
        {.codigo = 58, .item = 190, .extras = kIE | kTipo},
        {.codigo = 59, .item = 191, .valor = kDevedor, .extras = kIE},
        {.codigo = 62, .item = 200, .extras = kTipo},
        {.codigo = 65, .item = 203, .valor = kDevedor, .extras = kTipo},
        {.codigo = 66,
         .contas = {"6321%", "6313%", "6327%", "622130700%"},
         .extras = kIE6 | kTipo,
         .condicao = kClasseRestosSem91},
        {.codigo = 67, .item = 205, .valor = kDevedor, .extras = kSuperavit | kTipo},
        {.codigo = 72, .contas = {"89313%", "89323%", "8537%"}},
        {.codigo = 73, .contas = kCambial2021, .extras = kIE},
        {.codigo = 80,
         .contas = {"521%"},
         .valor = kDevedor,
         .condicao = QStringLiteral("AND P.CODRE LIKE '9999%' ")},
        {.codigo = 81, .contas = {"5221301%"}, .valor = kDevedor, .extras = kIE},
        {.codigo = 82,
         .contas = {"52211%"},
         .valor = kDevedor,
         .extras = kIE,
         .condicao = kReservaRpps,
         .juncao = kJuncaoDespesa},
    };
    return r;
}

// 2020: line 66 without 622130700, and the pension entity left out of the
// period balance only.
const QList<LinhaSaldo> kMudancasSaldo2020 = {
    {.codigo = 58, .item = 190, .extras = kIE},
    {.codigo = 62, .item = 200, .extrasBim = kTipo},
    {.codigo = 65, .item = 203, .valor = kDevedor, .extrasBim = kTipo},
    {.codigo = 66,
     .contas = {"6321%", "6313%", "6327%"},
     .extras = kIE6,
     .condicao = kClasseRestosSem91,
     .extrasBim = kTipo},
    {.codigo = 67, .item = 205, .valor = kDevedor, .extras = kSuperavit, .extrasBim = kTipo},
};

const QList<LinhaSaldo> kMudancasSaldo2022 = {
    {.codigo = 67,
     .item = 205,
     .valor = kDevedor,
     .extras = kSuperavit | kTipo,
     .condicaoAnt = QStringLiteral("AND P.BALCO NOT LIKE '1135108%' ")},
    {.codigo = 72, .contas = {"86321%", "86322%", "8537%"}},
    {.codigo = 73,
     .contas = {"3431102%", "3432102%", "3434102%", "3435102%", "3435302%", "3435402%", "3435502%",
                "4431102%", "4432102%", "4434102%", "4435102%", "4435302%", "4435402%", "4435502%"},
     .extras = kIE},
    {.codigo = 80,
     .contas = {"521%"},
     .valor = kDevedor,
     .condicao = QStringLiteral("AND P.CODRE LIKE '9990%' ")},
    {.codigo = 82,
     .contas = {"52211%", "52212%", "52219%"},
     .valor = kDevedor,
     .extras = kIE,
     .condicao = kReservaRpps,
     .juncao = kJuncaoDespesa},
    {.codigo = 83, .contas = kDepositos, .extras = kIE6 | kTipo, .anteriorZero = true},
};

// From 2023 the liabilities recognised leave, the exchange variation is
// line 72, and processed unpaid commitments exclude pension-scheme sources.
// Account 86322 counts whatever its class and source, with the opposite sign.
// Movements of this account take the opposite sign in the 2023 balance.
const QString kContaInvertida = QStringLiteral("P.BALCO LIKE '86322%'");
const QString kRestos2023 =
    QStringLiteral("AND (") + kContaInvertida + QStringLiteral(" OR (") + kTesteClasse +
    QStringLiteral(" AND P.FONTE_STN NOT LIKE '_.800%' AND P.FONTE_STN NOT LIKE '_.801%' "
                   "AND P.FONTE_STN NOT LIKE '_.802%')) ");
const QString kValorRestos2023 = QStringLiteral("SUM(CASE WHEN ") + kContaInvertida +
                                 QStringLiteral(" THEN COALESCE(P.DEBIT, 0) - COALESCE(P.CREDI, 0) "
                                                "ELSE COALESCE(P.CREDI, 0) - COALESCE(P.DEBIT, 0) END)");
const QStringList kContasRestos2023 = {"6221307%", "6313%", "6321%", "6327%", "86322%"};

const QList<LinhaSaldo> kMudancasSaldo2023 = {
    {.codigo = 65, .item = 203, .valor = kDevedor, .extras = kFonte},
    {.codigo = 67, .item = 205, .valor = kDevedor, .extras = kSuperavit | kTipo},
    {.codigo = 66,
     .contas = kContasRestos2023,
     .valor = kValorRestos2023,
     .extras = kIE6 | kTipo,
     .condicao = kRestos2023},
    {.codigo = 72,
     .contas = {"3431102%", "3431302%", "3431402%", "3431502%", "3432102%", "3433102%", "3433402%",
                "3434102%", "3435102%", "3435302%", "3435402%", "3435502%", "4431102%", "4431302%",
                "4431402%", "4431502%", "4432102%", "4433102%", "4433302%", "4433402%", "4433502%",
                "4434102%", "4435102%", "4435302%", "4435402%", "4435502%"},
     .extras = kIE},
    {.codigo = 80,
     .contas = {"5211%"},
     .valor = kDevedor,
     .condicao = QStringLiteral("AND P.CODRE LIKE '9990%' ")},
    {.codigo = 82,
     .contas = {"52211%", "52212%", "52219%"},
     .valor = kDevedor,
     .extras = kIE,
     // The class without its points, as line 66 reads it: a dotted class counts too.
     .condicao = QStringLiteral("AND %1 LIKE '999999%' AND P.CDFUNCAO = '99' AND P.CDSUBFUNCAO = '997' ")
                     .arg(kClasse)},
    {.codigo = 83, .contas = kDepositos, .extras = kIE6 | kTipo},
};

const QList<LinhaSaldo> kMudancasSaldo2024 = {
    {.codigo = 66,
     .contas = kContasRestos2023,
     .valor = kValorRestos2023,
     .extras = kIE6,
     .condicao = kRestos2023,
     .extrasAnt = kTipo},
    {.codigo = 80,
     .contas = {"521%"},
     .valor = kDevedor,
     .condicao = QStringLiteral("AND P.CODRE LIKE '9990%' ")},
    {.codigo = 83, .contas = kDepositos, .extras = kIE6, .extrasAnt = kTipo, .extrasBim = kFontePlana},
};

const QList<LinhaSaldo> kMudancasSaldo2025 = {
    {.codigo = 66,
     .contas = kContasRestos2023,
     .valor = kValorRestos2023,
     .extras = kIE6,
     .condicao = kRestos2023},
    {.codigo = 80,
     .contas = {"5211%"},
     .valor = kDevedor,
     .condicao = QStringLiteral("AND P.CODRE LIKE '9990%' ")},
    {.codigo = 83, .contas = kDepositos, .extras = kIE6 | kFonte},
};

// RO: the unpaid-commitment line reads the court's class, the lines of the
// exchange variation and the pension reserve keep the entries of IE 33 and
// 34, and the reserve used takes the pension scheme's accounts too.
const QStringList kReservaUtilizadaRO = {"5221301%", "522120202%", "522120302%", "522120203%", "522120303%"};

QList<LinhaSaldo> mudancasSaldoRO(const QList<LinhaSaldo>& nacional, int restos, int cambial, int utilizada,
                                  int reserva) {
    QList<LinhaSaldo> mudancas;
    for (LinhaSaldo l : nacional) {
        if (l.codigo == restos) {
            if (!l.condicao.isEmpty())
                l.condicao = kClasseRestosRO;
            if (!l.condicaoBim.isEmpty())
                l.condicaoBim = kClasseRestosRO;
        } else if (l.codigo == cambial || l.codigo == reserva) {
            l.extras &= ~kIE;
        } else if (l.codigo == utilizada) {
            l.contas = kReservaUtilizadaRO;
        } else {
            continue;
        }
        mudancas.append(l);
    }
    return mudancas;
}

const QList<LinhaSaldo>& regrasSaldo(int ano);

const QList<LinhaSaldo>& regrasSaldo(const Anexo6Run& run) {
    if (!run.ro())
        return regrasSaldo(run.ano);
    static const QHash<int, QList<LinhaSaldo>> ro = [] {
        QHash<int, QList<LinhaSaldo>> a;
        a.insert(2019, comMudancas(regrasSaldo(2019), mudancasSaldoRO(regrasSaldo(2019), 66, 73, 80, 81)));
        a.insert(2020, comMudancas(regrasSaldo(2020), mudancasSaldoRO(regrasSaldo(2020), 66, 73, 81, 82)));
        const QList<LinhaSaldo> de2021 =
            comMudancas(regrasSaldo(2021), mudancasSaldoRO(regrasSaldo(2021), 66, 73, 81, 82));
        for (int ano = 2021; ano <= 2025; ++ano)
            a.insert(ano, de2021);
        return a;
    }();
    return *ro.constFind(run.ano);
}

const QList<LinhaSaldo>& regrasSaldo(int ano) {
    static const QHash<int, QList<LinhaSaldo>> anos = [] {
        QHash<int, QList<LinhaSaldo>> a;
        a.insert(2019, saldo2019());
        a.insert(2020, comMudancas(saldo2021(), kMudancasSaldo2020));
        a.insert(2021, saldo2021());
        a.insert(2022, comMudancas(saldo2021(), kMudancasSaldo2022));
        a.insert(2023, comMudancas(a.value(2022), kMudancasSaldo2023, {73}));
        a.insert(2024, comMudancas(a.value(2023), kMudancasSaldo2024));
        a.insert(2025, comMudancas(a.value(2023), kMudancasSaldo2025));
        return a;
    }();
    return *anos.constFind(ano);
}

// ---------------------------------------------------------------------------
// Rendering. Patterns are constants of the program; nothing from outside
// reaches the statement text.

QString teste(const QString& coluna, const QString& padrao, bool negado) {
    Q_ASSERT(!padrao.contains(u'\''));
    return QStringLiteral("%1 %2LIKE '%3'").arg(coluna, negado ? QStringLiteral("NOT ") : QString(), padrao);
}

// The intra-budget twin: a first digit 1 becomes 7, 2 becomes 8.
QString gemeo(const QString& padrao) {
    QString p = padrao;
    if (p.startsWith(u'1'))
        p[0] = u'7';
    else if (p.startsWith(u'2'))
        p[0] = u'8';
    return p;
}

QString textoGrupo(const QString& coluna, const Grupo& g) {
    QStringList any;
    for (const QString& p : g.inclui)
        any.append(teste(coluna, p, false));
    QString text = u'(' + any.join(QStringLiteral(" OR ")) + u')';
    for (const QString& p : g.exclui)
        text += QStringLiteral(" AND ") + teste(coluna, p, true);
    return u'(' + text + u')';
}

QString textoCondicao(const QString& coluna, const Condicao& condicao, bool gemeos = false) {
    QStringList groups;
    for (const Grupo& g : condicao) {
        groups.append(textoGrupo(coluna, g));
        if (gemeos) {
            Grupo twin;
            for (const QString& p : g.inclui)
                twin.inclui.append(gemeo(p));
            for (const QString& p : g.exclui)
                twin.exclui.append(gemeo(p));
            groups.append(textoGrupo(coluna, twin));
        }
    }
    return QStringLiteral("AND (%1) ").arg(groups.join(QStringLiteral(" OR ")));
}

QString textoFonte(Fonte fonte, const QString& coluna) {
    switch (fonte) {
    case Fonte::Qualquer:
        return {};
    case Fonte::SemRpps:
        return QStringLiteral(" AND %1 NOT LIKE '_.800%' AND %1 NOT LIKE '_.801%' "
                              "AND %1 NOT LIKE '_.802%' ")
            .arg(coluna);
    case Fonte::SoRpps:
        return QStringLiteral(" AND (%1 LIKE '_.800%' OR %1 LIKE '_.801%' "
                              "OR %1 LIKE '_.802%') ")
            .arg(coluna);
    }
    return {};
}

const QString kDataFim = QStringLiteral(":DATA_FIM");

QString consultaReceita(const RegraReceita& r, bool gemeos) {
    const Condicao& deducao = r.deducao.isEmpty() ? r.linha : r.deducao;
    const QString propria = textoCondicao(QStringLiteral("A.CODRE"), r.linha, gemeos) +
                            textoFonte(r.fonte, QStringLiteral("A.FONTE_STN"));
    const QString deduzida = textoCondicao(QStringLiteral("C.CODRE"), deducao, gemeos) +
                             textoFonte(r.fonte, QStringLiteral("C.FONTE_STN"));
    // Own accounts: forecast, its changes and collections up to the end date.
    QString sql = QStringLiteral(
        "WITH PREVISAO_RECEITA AS (SELECT SUM(A.TOTOR) AS VALORINICIAL, "
        "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z WHERE Z.FICHA = A.FICHA AND Z.DTLAN <= :DATA_FIM), 0) "
        "AS ALTERACAO, "
        "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z WHERE Z.FICHA = A.FICHA AND Z.DTLAN <= :DATA_FIM), 0) "
        "AS ARRECADACAO_PERIODO "
        "FROM RECDIS A WHERE A.EXTRA = 'N' ");
    sql += propria + QStringLiteral("GROUP BY A.FICHA ");
    // Deduction accounts A, by the budgeted deduction B of the deducted account C.
    sql += QStringLiteral(
        "UNION ALL SELECT SUM(B.VALOR) AS VALORINICIAL, "
        "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z WHERE Z.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA "
        "AND Z.DTLAN <= :DATA_FIM), 0) AS ALTERACAO, "
        "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z WHERE Z.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA "
        "AND Z.DTLAN <= :DATA_FIM), 0) AS ARRECADACAO_PERIODO "
        "FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
        "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
        "WHERE A.EXTRA = 'N' AND A.CODRE LIKE '9%' ");
    sql += deduzida + QStringLiteral("GROUP BY A.FICHA, B.FICHA) ");
    sql += QStringLiteral(
        "SELECT SUM(VALORINICIAL + ALTERACAO) AS VlAtualizado, SUM(ARRECADACAO_PERIODO) AS VlPeriodo "
        "FROM PREVISAO_RECEITA");
    return sql;
}

// Whether every pattern of the rules starts with 1 or 2: an intra-budget
// code (7 or 8 first) then matches a twin pattern exactly when the code with
// its first digit as its twin's (1 or 2) matches the pattern itself.
bool gemeosPeloPrimeiroDigito(const QList<RegraReceita>& regras) {
    const auto simples = [](const Condicao& c) {
        for (const Grupo& g : c)
            for (const QStringList* padroes : {&g.inclui, &g.exclui})
                for (const QString& p : *padroes)
                    if (!p.startsWith(u'1') && !p.startsWith(u'2'))
                        return false;
        return true;
    };
    return std::all_of(regras.begin(), regras.end(),
                       [&](const RegraReceita& r) { return simples(r.linha) && simples(r.deducao); });
}

// Every revenue line in one statement: the forecast and collections of each
// account (and of each deduction of a '9' account, by the deducted account
// C), summed by what the lines test (the kind of row, the code and the
// source); then each line adds the sums its conditions take, as the line's
// own statement adds the rows, its tests run on a few sums rather than on
// every account. The changes and collections are read once, summed by
// account and deducted account before they meet the accounts; each such sum
// counts for its own account and, once more, for the account a deduction
// account deducts it from. As in the line's statement, the changes of an
// account without an initial forecast (or of a deduction without a budgeted
// value) do not count. With the twins, the lines test the code as its twin
// when it is an intra-budget one, each pattern once.
// How the revenue family's pass keys its rows: with the twins, an
// intra-budget code as its twin where every pattern allows it (else the
// lines test the twin patterns too), and the deduction rows apart only
// where some line tests a deducted account otherwise than its own.
struct ChavesReceita {
    bool comoGemeo = false;
    bool twins = false;
    bool deducaoComoPropria = false;
};

ChavesReceita chavesReceita(const QList<RegraReceita>& regras, bool gemeos) {
    ChavesReceita c;
    c.comoGemeo = gemeos && gemeosPeloPrimeiroDigito(regras);
    c.twins = gemeos && !c.comoGemeo;
    c.deducaoComoPropria =
        std::all_of(regras.begin(), regras.end(), [](const RegraReceita& r) { return r.deducao.isEmpty(); });
    return c;
}

// The revenue family's pass: the forecast and collections of each account
// (and of each deduction of a '9' account, by the deducted account C),
// summed by what the lines test: the kind of row (DEDUCAO), the code
// (CODRE) and the source (FONTE_STN), one row a group.
QString passagemReceita(const ChavesReceita& c) {
    const QString chave =
        c.comoGemeo ? QStringLiteral("CASE WHEN X.CODRE LIKE '7%' THEN '1' || SUBSTRING(X.CODRE FROM 2) "
                                     "WHEN X.CODRE LIKE '8%' THEN '2' || SUBSTRING(X.CODRE FROM 2) "
                                     "ELSE X.CODRE END")
                    : QStringLiteral("X.CODRE");
    return QStringLiteral(
               "SELECT %2 AS DEDUCAO, %1 AS CODRE, X.FONTE_STN, SUM(X.PREVISTO) AS PREVISTO, "
               "SUM(X.ARRECADADO) AS ARRECADADO FROM ("
               "SELECT 0 AS DEDUCAO, A.CODRE AS CODRE, A.FONTE_STN AS FONTE_STN, A.TOTOR AS PREVISTO, "
               "CAST(NULL AS NUMERIC(18,2)) AS ARRECADADO FROM RECDIS A WHERE A.EXTRA = 'N' "
               "UNION ALL SELECT 1, C.CODRE, C.FONTE_STN, B.VALOR, NULL FROM RECDIS A "
               "INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE INNER JOIN RECDIS C ON C.FICHA = "
               "B.FICHA "
               "WHERE A.EXTRA = 'N' AND A.CODRE LIKE '9%' "
               "UNION ALL SELECT K.K, CASE K.K WHEN 0 THEN A.CODRE ELSE C.CODRE END, "
               "CASE K.K WHEN 0 THEN A.FONTE_STN ELSE C.FONTE_STN END, "
               "CASE WHEN K.K = 0 AND A.TOTOR IS NOT NULL THEN Z.ALTERACAO WHEN K.K = 1 AND EXISTS "
               "(SELECT 1 FROM RECORC_DEDUCOES B WHERE B.CODRE_REF = A.CODRE AND B.FICHA = Z.DEDUZ "
               "AND B.VALOR IS NOT NULL) THEN Z.ALTERACAO END, Z.ARRECADADO "
               "FROM (SELECT Z.FICHA, Z.DEDUZ, SUM(Z.ALTERACAO) AS ALTERACAO, SUM(Z.ARRECADADO) AS "
               "ARRECADADO "
               "FROM (SELECT Z.FICHA AS FICHA, Z.FICHA_DEDUZ AS DEDUZ, Z.VALOR AS ALTERACAO, "
               "CAST(NULL AS NUMERIC(18,2)) AS ARRECADADO FROM RECALP Z WHERE Z.DTLAN <= :DATA_FIM "
               "UNION ALL SELECT Z.FICHA, Z.FICHADEDUZ, NULL, Z.VAREC FROM RECEIT Z WHERE Z.DTLAN <= "
               ":DATA_FIM) Z "
               "GROUP BY 1, 2) Z INNER JOIN RECDIS A ON A.FICHA = Z.FICHA "
               "CROSS JOIN (SELECT 0 AS K FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE) K "
               "LEFT JOIN RECDIS C ON K.K = 1 AND C.FICHA = Z.DEDUZ AND A.CODRE LIKE '9%' AND EXISTS "
               "(SELECT 1 FROM RECORC_DEDUCOES B WHERE B.CODRE_REF = A.CODRE AND B.FICHA = Z.DEDUZ) "
               "WHERE A.EXTRA = 'N' AND (K.K = 0 OR C.FICHA IS NOT NULL)) X GROUP BY 1, 2, 3")
        .arg(chave, c.deducaoComoPropria ? QStringLiteral("0") : QStringLiteral("X.DEDUCAO"));
}

// Every revenue line in one statement: the pass's groups, then each line
// adds the sums its conditions take, as the line's own statement adds the
// rows, its tests run on a few sums rather than on every account. The
// changes and collections are read once, summed by account and deducted
// account before they meet the accounts; each such sum counts for its own
// account and, once more, for the account a deduction account deducts it
// from. As in the line's statement, the changes of an account without an
// initial forecast (or of a deduction without a budgeted value) do not
// count. With the twins, the lines test the code as its twin when it is an
// intra-budget one, each pattern once.
QString consultaFamiliaReceita(const QList<RegraReceita>& regras, bool gemeos) {
    const ChavesReceita chaves = chavesReceita(regras, gemeos);
    const QString codigo = QStringLiteral("X.CODRE"), fonte = QStringLiteral("X.FONTE_STN");
    // Each line's test once a row: a mark of the grouped rows. When every
    // line tests a deducted account as its own, the rows of both kinds are
    // grouped together.
    QStringList marcas, colunas;
    for (const RegraReceita& r : regras) {
        const Condicao& deducao = r.deducao.isEmpty() ? r.linha : r.deducao;
        const QString propria = textoCondicao(codigo, r.linha, chaves.twins) + textoFonte(r.fonte, fonte);
        marcas.append(
            (chaves.deducaoComoPropria
                 ? QStringLiteral("CASE WHEN TRUE %1THEN 1 ELSE 0 END AS L_%2").arg(propria)
                 : QStringLiteral(
                       "CASE WHEN X.DEDUCAO = 0 %1THEN 1 WHEN X.DEDUCAO = 1 %2THEN 1 ELSE 0 END AS L_%3")
                       .arg(propria,
                            textoCondicao(codigo, deducao, chaves.twins) + textoFonte(r.fonte, fonte)))
                .arg(r.codigo));
        colunas.append(QStringLiteral("SUM(CASE WHEN X.L_%1 = 1 THEN X.PREVISTO END) AS VLATUALIZADO_%1, "
                                      "SUM(CASE WHEN X.L_%1 = 1 THEN X.ARRECADADO END) AS VLPERIODO_%1")
                           .arg(r.codigo));
    }
    return QStringLiteral("SELECT %1 FROM (SELECT X.PREVISTO, X.ARRECADADO, %2 FROM (%3) X "
                          "GROUP BY X.DEDUCAO, X.CODRE, X.FONTE_STN, X.PREVISTO, X.ARRECADADO) X")
        .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")), passagemReceita(chaves));
}

QString textoReserva(const RegraDespesa& r, const QString& alias) {
    return r.reserva ? QStringLiteral("AND %1.FUNCAO = '99' AND %1.SUBFUNCAO = '999' ").arg(alias)
                     : QString();
}

QString consultaDespesa(const RegraDespesa& r) {
    const QString orcamento = textoReserva(r, QStringLiteral("D"));
    // The budget line's class for the appropriation, the commitment's for its
    // execution, its previous class for unpaid commitments of earlier years.
    const QString dotacao = textoCondicao(QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"), r.classe) +
                            orcamento + textoFonte(r.fonte, QStringLiteral("D.FONTE_STN"));
    const QString execucao = textoCondicao(QStringLiteral("E.CATEC_STN"), r.classe) + orcamento +
                             textoFonte(r.fonte, QStringLiteral("D.FONTE_STN"));
    const QString restos = textoCondicao(QStringLiteral("E.CATEC_ANT"), r.classe) + orcamento +
                           textoFonte(r.fonte, QStringLiteral("E.FONTE_STN"));
    // "+ 0" keeps the optimizer from reaching the commitments through their
    // budget line: probing IDX_DESPES_FICHA per line ANDs the whole class or
    // date index range into every probe. From the commitments' class index
    // to the budget line's key reads only the line's own rows.
    const QString empenhos = QStringLiteral(
        "INNER JOIN DESPES E ON E.PKEMP = %1.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA + 0 ");
    const QString processado = QStringLiteral("AND D.BALCO LIKE '3211%' AND COALESCE(D.RPROC, 'N') = 'S' ");
    const QString naoProcessado =
        QStringLiteral("AND D.BALCO LIKE '3211%' AND COALESCE(D.RPROC, 'N') <> 'S' ");

    QString sql = QStringLiteral("WITH PREVISAO_DESPESA AS (SELECT ");
    sql += QStringLiteral(
               "COALESCE((SELECT SUM(D.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
               "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM ") +
           dotacao + QStringLiteral("), 0) FROM DESDIS D WHERE D.EXTRA = 'N' ") + dotacao +
           QStringLiteral("), 0) AS VLATUALIZADO, ");
    sql += QStringLiteral(
               "COALESCE((SELECT SUM(E.VADEM) FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA + 0 "
               "WHERE D.EXTRA = 'N' AND E.DATAE <= :DATA_FIM ") +
           execucao + QStringLiteral("), 0) AS DESPESA_EMP_ACUMULADA, ");
    sql += QStringLiteral("COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L ") +
           empenhos.arg(QStringLiteral("L")) +
           QStringLiteral("WHERE D.EXTRA = 'N' AND L.DATAE <= :DATA_FIM ") + execucao +
           QStringLiteral("), 0) AS DESPESA_LIQ_ACUMULADA, ");
    sql += QStringLiteral("COALESCE((SELECT SUM(G.VALOR) FROM RATEIO_PAGAMENTO G ") +
           empenhos.arg(QStringLiteral("G")) +
           QStringLiteral("WHERE D.EXTRA = 'N' AND G.DTLAN <= :DATA_FIM ") + execucao +
           QStringLiteral("), 0) AS DESPESA_PAGA_ACUMULADA, ");
    sql += QStringLiteral("COALESCE((SELECT SUM(G.VALOR) FROM RATEIO_PAGAMENTO G ") +
           empenhos.arg(QStringLiteral("G")) + QStringLiteral("WHERE G.DTLAN <= :DATA_FIM ") + processado +
           restos + QStringLiteral("), 0) AS PAGO_RESTOS_PROC, ");
    sql += QStringLiteral("COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L ") +
           empenhos.arg(QStringLiteral("L")) + QStringLiteral("WHERE L.DATAE <= :DATA_FIM ") + naoProcessado +
           restos + QStringLiteral("), 0) AS LIQUIDADO_RESTOS_NPROC, ");
    sql += QStringLiteral("COALESCE((SELECT SUM(G.VALOR) FROM RATEIO_PAGAMENTO G ") +
           empenhos.arg(QStringLiteral("G")) + QStringLiteral("WHERE G.DTLAN <= :DATA_FIM ") + naoProcessado +
           restos + QStringLiteral("), 0) AS PAGO_RESTOS_NPROC ");
    sql += QStringLiteral(
        "FROM CADCLI) SELECT SUM(VLATUALIZADO) AS DOT_ATUAL, SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
        "SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA, "
        "SUM(PAGO_RESTOS_PROC) AS PAGO_RESTOS_PROC, SUM(LIQUIDADO_RESTOS_NPROC) AS LIQUIDADO_RESTOS_NPROC, "
        "SUM(PAGO_RESTOS_NPROC) AS PAGO_RESTOS_NPROC FROM PREVISAO_DESPESA");
    return sql;
}

// The expense family in one statement: the rows up to the end date summed
// by what the lines test (the class and source of the budget line or of the
// commitment, its previous class and own source, function, subfunction),
// then each line adds the sums its condition takes, each column over the
// rows of its kind. Exact decimals make the order of the additions
// immaterial, and a row that several lines take counts in each of them.
//
// DESPES is read once: each commitment meets the sums of its liquidations
// and payments up to the end date (both tables read in their natural order,
// the date bound "+ 0" so that no date index is combined into the read,
// summed by commitment alone), reached from the commitment by their
// commitment index; the commitments are summed by budget line and their
// own columns before they meet their budget line. The appropriation and its
// changes are rows of the same pass.
const char* const kPassagemDespesa =
    "SELECT X.TIPO, X.CLASSE, X.FONTE_STN, X.FUNCAO, X.SUBFUNCAO, X.CLASSE_ANT, X.FONTE_ANT, "
    "X.ORCAMENTARIA, X.RESTOS, SUM(X.DOTACAO) AS DOTACAO, SUM(X.ALTERACAO) AS ALTERACAO, "
    "SUM(X.EMPENHADO) AS EMPENHADO, SUM(X.LIQUIDADO) AS LIQUIDADO, SUM(X.PAGO) AS PAGO FROM ("
    "SELECT 0 AS TIPO, COALESCE(D.CATEC_STN, D.CATEC) AS CLASSE, D.FONTE_STN AS FONTE_STN, D.FUNCAO AS "
    "FUNCAO, "
    "D.SUBFUNCAO AS SUBFUNCAO, CAST(NULL AS VARCHAR(20)) AS CLASSE_ANT, CAST(NULL AS VARCHAR(20)) AS "
    "FONTE_ANT, "
    "0 AS ORCAMENTARIA, 0 AS RESTOS, D.DOTAC AS DOTACAO, CAST(NULL AS NUMERIC(18,2)) AS ALTERACAO, "
    "CAST(NULL AS NUMERIC(18,2)) AS EMPENHADO, CAST(NULL AS NUMERIC(18,2)) AS LIQUIDADO, "
    "CAST(NULL AS NUMERIC(18,2)) AS PAGO FROM DESDIS D WHERE D.EXTRA = 'N' "
    "UNION ALL SELECT 0, COALESCE(D.CATEC_STN, D.CATEC), D.FONTE_STN, D.FUNCAO, D.SUBFUNCAO, NULL, NULL, 0, "
    "0, "
    "NULL, Z.VALOR, NULL, NULL, NULL FROM DESALD Z INNER JOIN DESDIS D ON D.FICHA = Z.FICHA "
    "WHERE D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM "
    // RESTOS: 1 processed, 2 not processed commitments of earlier exercises.
    "UNION ALL SELECT 1, E.CATEC_STN, D.FONTE_STN, D.FUNCAO, D.SUBFUNCAO, E.CATEC_ANT, E.FONTE_STN, "
    "CASE WHEN D.EXTRA = 'N' THEN 1 ELSE 0 END, CASE WHEN D.BALCO LIKE '3211%' THEN "
    "CASE WHEN COALESCE(D.RPROC, 'N') = 'S' THEN 1 ELSE 2 END ELSE 0 END, NULL, NULL, E.EMPENHADO, "
    "E.LIQUIDADO, E.PAGO FROM (SELECT E.FICHA, E.CATEC_STN, E.CATEC_ANT, E.FONTE_STN, "
    "SUM(CASE WHEN E.DATAE <= :DATA_FIM THEN E.VADEM END) AS EMPENHADO, SUM(M.LIQUIDADO) AS LIQUIDADO, "
    "SUM(M.PAGO) AS PAGO FROM DESPES E LEFT JOIN (SELECT M.PKEMP, SUM(M.LIQUIDADO) AS LIQUIDADO, "
    "SUM(M.PAGO) AS PAGO FROM (SELECT L.PKEMP AS PKEMP, L.VADEM AS LIQUIDADO, "
    "CAST(NULL AS NUMERIC(18,2)) AS PAGO FROM VIEWLIQ L WHERE L.DATAE + 0 <= :DATA_FIM "
    "UNION ALL SELECT G.PKEMP, NULL, G.VALOR FROM RATEIO_PAGAMENTO G WHERE G.DTLAN + 0 <= :DATA_FIM) M "
    "GROUP BY 1) M ON M.PKEMP = E.PKEMP + 0 GROUP BY 1, 2, 3, 4) E "
    "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' OR D.BALCO LIKE '3211%') X "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9";

// A column of the line statement from the pass: the rows of its kind that
// the line's condition takes, on the row's class and source or on its
// previous class and own source (the unpaid commitments of earlier years).
struct ColunaDespesa {
    const char* nome;
    const char* linhas; // the rows of the pass it takes: those whose column `linhas` ...
    int igual;          // ... is this
    const char* valor;  // what it sums of them
    bool restos;
};

const ColunaDespesa kColunasDespesaFamilia[] = {
    {"DOTACAO", "TIPO", 0, "DOTACAO", false},
    {"ALTERACAO", "TIPO", 0, "ALTERACAO", false},
    {"DEMP_ACUMULADA", "ORCAMENTARIA", 1, "EMPENHADO", false},
    {"DLIQ_ACUMULADA", "ORCAMENTARIA", 1, "LIQUIDADO", false},
    {"DPAG_ACUMULADA", "ORCAMENTARIA", 1, "PAGO", false},
    {"PAGO_RESTOS_PROC", "RESTOS", 1, "PAGO", true},
    {"LIQUIDADO_RESTOS_NPROC", "RESTOS", 2, "LIQUIDADO", true},
    {"PAGO_RESTOS_NPROC", "RESTOS", 2, "PAGO", true},
};

// One row: <column>_<line> for every column of the line statement and line.
QString consultaFamiliaDespesa(const QList<RegraDespesa>& regras) {
    const QString x = QStringLiteral("X");
    // Each line's two tests once a row of the pass, as marks: on the row's
    // class and source (M) and on its previous class and own source (R).
    QStringList marcas, somas, colunas;
    for (const RegraDespesa& r : regras)
        for (const bool restos : {false, true})
            marcas.append(
                QStringLiteral("CASE WHEN TRUE %1%2%3THEN 1 ELSE 0 END AS %4_%5")
                    .arg(textoCondicao(restos ? QStringLiteral("X.CLASSE_ANT") : QStringLiteral("X.CLASSE"),
                                       r.classe),
                         textoReserva(r, x),
                         textoFonte(r.fonte,
                                    restos ? QStringLiteral("X.FONTE_ANT") : QStringLiteral("X.FONTE_STN")),
                         restos ? QStringLiteral("R") : QStringLiteral("M"))
                    .arg(r.codigo));
    for (const ColunaDespesa& c : kColunasDespesaFamilia) {
        for (const RegraDespesa& r : regras) {
            somas.append(
                QStringLiteral("SUM(CASE WHEN X.%1 = %6 AND X.%2_%3 = 1 THEN X.%4 END) AS %5_%3")
                    .arg(QString::fromLatin1(c.linhas), c.restos ? QStringLiteral("R") : QStringLiteral("M"))
                    .arg(r.codigo)
                    .arg(QString::fromLatin1(c.valor), QString::fromLatin1(c.nome))
                    .arg(c.igual));
            if (qstrcmp(c.nome, "DOTACAO") == 0)
                // The appropriation's changes count only where the line has an appropriation.
                colunas.append(QStringLiteral("CASE WHEN S.DOTACAO_%1 IS NULL THEN 0 ELSE S.DOTACAO_%1 + "
                                              "COALESCE(S.ALTERACAO_%1, 0) END AS DOT_ATUAL_%1")
                                   .arg(r.codigo));
            else if (qstrcmp(c.nome, "ALTERACAO") != 0)
                colunas.append(QStringLiteral("COALESCE(S.%1_%2, 0) AS %1_%2")
                                   .arg(QString::fromLatin1(c.nome))
                                   .arg(r.codigo));
        }
    }
    // The pass's rows are one a group already: grouped again by all their
    // columns, each mark is reckoned once a row.
    return QStringLiteral(
               "SELECT %1 FROM (SELECT %2 FROM (SELECT X.TIPO, X.ORCAMENTARIA, X.RESTOS, X.DOTACAO, "
               "X.ALTERACAO, X.EMPENHADO, X.LIQUIDADO, X.PAGO, %3 FROM (%4) X GROUP BY X.TIPO, "
               "X.CLASSE, X.FONTE_STN, X.FUNCAO, X.SUBFUNCAO, X.CLASSE_ANT, X.FONTE_ANT, "
               "X.ORCAMENTARIA, X.RESTOS, X.DOTACAO, X.ALTERACAO, X.EMPENHADO, X.LIQUIDADO, "
               "X.PAGO) X) S")
        .arg(colunas.join(QStringLiteral(", ")), somas.join(QStringLiteral(", ")),
             marcas.join(QStringLiteral(", ")), QString::fromLatin1(kPassagemDespesa));
}

QString textoExtras(unsigned extras, const Anexo6Run& run) {
    QString text;
    if ((extras & kIE) || ((extras & kIE6) && run.bimestre != u"6"))
        text += QStringLiteral("AND P.IE NOT IN ('33', '34') ");
    // An entity without a type is not the pension entity.
    if (extras & kTipo)
        text += QStringLiteral("AND COALESCE(T.TIPO, 0) <> 8 ");
    if (extras & kSuperavit)
        text += QStringLiteral("AND COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) IN ('F', 'P') ");
    if (extras & kFonte)
        text +=
            QStringLiteral("AND coalesce(P.FONTE_STN,'') NOT LIKE '_.800%' AND coalesce(P.FONTE_STN,'') NOT "
                           "LIKE '_.801%' AND coalesce(P.FONTE_STN,'') NOT LIKE '_.802%' ");
    if (extras & kFontePlana)
        text += QStringLiteral("AND (P.FONTE_STN NOT LIKE '_.800%' AND P.FONTE_STN NOT LIKE '_.801%' AND "
                               "P.FONTE_STN NOT LIKE '_.802%') ");
    return text;
}

// The movements of the line's accounts: those of its item's driving row or
// those its patterns select.
QString selecaoContas(const LinhaSaldo& l) {
    if (l.item)
        return QStringLiteral("P.BALCO = S.BALCO ");
    QStringList any;
    for (const QString& p : l.contas)
        any.append(teste(QStringLiteral("P.BALCO"), p, false));
    return u'(' + any.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QString consultaSaldo(const LinhaSaldo& l, const Anexo6Run& run) {
    const QString selecao = selecaoContas(l);
    const QString base =
        QStringLiteral("CAST(COALESCE((SELECT %1 FROM CONDIA_OXB P INNER JOIN CONPLA_OXB C ON "
                       "C.BALCO = P.BALCO INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG ")
            .arg(l.valor) +
        l.juncao + QStringLiteral("WHERE ") + selecao + l.condicao + textoExtras(l.extras, run);
    const QString anterior = l.anteriorZero ? QStringLiteral("CAST(0 AS NUMERIC(14,2))")
                                            : base + l.condicaoAnt + textoExtras(l.extrasAnt, run) +
                                                  QStringLiteral("AND P.IE <= '3'), 0) AS NUMERIC(14,2))");
    const QString bimestre = base + l.condicaoBim + textoExtras(l.extrasBim, run) +
                             QStringLiteral("AND P.DATAE <= :DATA_FIM), 0) AS NUMERIC(14,2))");
    const QString fonte =
        l.item ? QStringLiteral(
                     "FROM STN_SQL S WHERE S.ANEXO = 'RREO05' AND S.EXERCICIO = (SELECT FIRST 1 MEXER "
                     "FROM CADCLI) AND S.ITEM = %1 AND S.TIPO IN ('U', 'S') AND S.SUBTRAIR IS NULL")
                     .arg(l.item)
               : QStringLiteral("FROM RDB$DATABASE");
    return QStringLiteral(
               "WITH CONTAS AS (SELECT %1 AS SALDO_ANT, %2 AS SALDO_BIM %3) "
               "SELECT COALESCE(SUM(SALDO_ANT), 0) AS SALDO_ANT, COALESCE(SUM(SALDO_BIM), 0) AS SALDO_BIM "
               "FROM CONTAS")
        .arg(anterior, bimestre, fonte);
}

// From 2023 the national revenue patterns take their intra-budget twins;
// RO keeps its one set of the 2020 codes.
bool comGemeos(const Anexo6Run& run) {
    return run.nacional() && run.ano >= 2023;
}

template <typename Regra> const Regra* regraDaLinha(const QList<Regra>& regras, int codigo) {
    for (const Regra& r : regras)
        if (r.codigo == codigo)
            return &r;
    return nullptr;
}

// A statement's "AND x AND y " as the one test "x AND y"; false for a text
// of another form.
bool acrescentaTeste(QStringList& testes, const QString& fragmento) {
    const QString t = fragmento.trimmed();
    if (t.isEmpty())
        return true;
    if (!t.startsWith(QStringLiteral("AND ")))
        return false;
    testes.append(t.mid(4).trimmed());
    return true;
}

// Each extra condition its own test, so that the lines share them.
bool acrescentaExtras(QStringList& testes, unsigned extras, const Anexo6Run& run) {
    for (unsigned bit = 1; bit <= kFontePlana; bit <<= 1)
        if ((extras & bit) && !acrescentaTeste(testes, textoExtras(bit, run)))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// The lines' tests on the groups of a family's pass, run here rather than
// by the engine on every group: the same patterns and tests, read as the
// engine reads them on these character columns (LIKE: '%' any run, '_' one
// character, every other character itself, trailing blanks count; =:
// trailing blanks aside); a null value passes no test.

bool casaPadrao(QStringView texto, QStringView padrao) {
    return comoLike(texto, padrao);
}

// A value of the pass: null, or the text the engine compares.
struct Valor {
    bool nulo = true;
    QString texto;

    static Valor de(const dataset::Field& f) { return f.isNull() ? Valor{} : Valor{false, f.asString()}; }
    bool igual(QStringView constante) const {
        QStringView t(texto);
        while (t.endsWith(u' '))
            t.chop(1);
        return !nulo && t == constante;
    }
};

bool casaGrupo(const QString& texto, const QStringList& inclui, const QStringList& exclui) {
    const auto casa = [&](const QString& p) { return casaPadrao(texto, p); };
    return std::any_of(inclui.begin(), inclui.end(), casa) &&
           std::none_of(exclui.begin(), exclui.end(), casa);
}

// As textoCondicao's text: some group, or with the twins some group's twin.
bool casaCondicao(const Valor& v, const Condicao& condicao, bool gemeos) {
    if (v.nulo)
        return false;
    for (const Grupo& g : condicao) {
        if (casaGrupo(v.texto, g.inclui, g.exclui))
            return true;
        if (gemeos) {
            QStringList inclui, exclui;
            for (const QString& p : g.inclui)
                inclui.append(gemeo(p));
            for (const QString& p : g.exclui)
                exclui.append(gemeo(p));
            if (casaGrupo(v.texto, inclui, exclui))
                return true;
        }
    }
    return false;
}

// As textoFonte's text.
bool casaFonte(Fonte fonte, const Valor& v) {
    if (fonte == Fonte::Qualquer)
        return true;
    if (v.nulo)
        return false;
    const bool rpps =
        casaPadrao(v.texto, u"_.800%") || casaPadrao(v.texto, u"_.801%") || casaPadrao(v.texto, u"_.802%");
    return fonte == Fonte::SoRpps ? rpps : !rpps;
}

// The pass's amounts are NUMERIC: summed here exactly, as SUM does. Of any
// other type the family's statement sums them instead.
bool somaExata(const dataset::Query& q, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas) {
        const dataset::FieldDef& def = q.fieldByName(QString::fromLatin1(c)).def();
        if (def.type != dataset::FieldType::Decimal)
            return false;
    }
    return true;
}

std::optional<QHash<QString, double>> somasDespesa(dataset::Connection& conexao, const Anexo6Run& run) {
    const QList<RegraDespesa>& regras = regrasDespesa(run);
    const auto q = abreConsulta(
        conexao, {QString::fromLatin1(kPassagemDespesa), {{QStringLiteral("DATA_FIM"), run.dataFim}}});
    if (!somaExata(*q, {"DOTACAO", "ALTERACAO", "EMPENHADO", "LIQUIDADO", "PAGO"}))
        return std::nullopt;
    constexpr size_t kColunas = std::size(kColunasDespesaFamilia);
    // somas[line][column of the table above]
    std::vector<std::array<SomaExata, kColunas>> somas(static_cast<size_t>(regras.size()));
    std::array<const dataset::Field*, kColunas> linhas{}, valores{};
    for (size_t c = 0; c < kColunas; ++c) {
        linhas[c] = &q->fieldByName(QString::fromLatin1(kColunasDespesaFamilia[c].linhas));
        valores[c] = &q->fieldByName(QString::fromLatin1(kColunasDespesaFamilia[c].valor));
    }
    for (q->first(); !q->eof(); q->next()) {
        const Valor classe = Valor::de(q->fieldByName(u"CLASSE")),
                    fonte = Valor::de(q->fieldByName(u"FONTE_STN"));
        const Valor classeAnt = Valor::de(q->fieldByName(u"CLASSE_ANT")),
                    fonteAnt = Valor::de(q->fieldByName(u"FONTE_ANT"));
        const bool reserva = Valor::de(q->fieldByName(u"FUNCAO")).igual(u"99") &&
                             Valor::de(q->fieldByName(u"SUBFUNCAO")).igual(u"999");
        // The columns that take the row, by its kind.
        std::array<bool, kColunas> daLinha{};
        bool restos = false;
        for (size_t c = 0; c < kColunas; ++c) {
            daLinha[c] = !linhas[c]->isNull() && linhas[c]->asInteger() == kColunasDespesaFamilia[c].igual;
            restos = restos || (daLinha[c] && kColunasDespesaFamilia[c].restos);
        }
        for (size_t l = 0; l < somas.size(); ++l) {
            const RegraDespesa& regra = regras.at(static_cast<qsizetype>(l));
            if (regra.reserva && !reserva)
                continue;
            const bool marca = casaCondicao(classe, regra.classe, false) && casaFonte(regra.fonte, fonte);
            const bool marcaRestos =
                restos && casaCondicao(classeAnt, regra.classe, false) && casaFonte(regra.fonte, fonteAnt);
            for (size_t c = 0; c < kColunas; ++c)
                if (daLinha[c] && (kColunasDespesaFamilia[c].restos ? marcaRestos : marca))
                    somas[l][c].soma(*valores[c]);
        }
    }
    QHash<QString, double> figuras;
    for (size_t l = 0; l < somas.size(); ++l) {
        const int codigo = regras.at(static_cast<qsizetype>(l)).codigo;
        const auto nome = [&](const char* c) {
            return QStringLiteral("%1_%2").arg(QLatin1StringView(c)).arg(codigo);
        };
        // The table's first two columns, the appropriation and its changes,
        // make one figure: the changes count only where the line has an
        // appropriation.
        figuras.insert(nome("DOT_ATUAL"), somas[l][0].presente() ? somas[l][0].mais(somas[l][1]).valor() : 0);
        for (size_t c = 2; c < kColunas; ++c)
            figuras.insert(nome(kColunasDespesaFamilia[c].nome), somas[l][c].valor());
    }
    return figuras;
}

std::optional<QHash<QString, double>> somasReceita(dataset::Connection& conexao, const Anexo6Run& run) {
    const QList<RegraReceita>& regras = regrasReceita(run);
    const ChavesReceita chaves = chavesReceita(regras, comGemeos(run));
    const auto q =
        abreConsulta(conexao, {passagemReceita(chaves), {{QStringLiteral("DATA_FIM"), run.dataFim}}});
    if (!somaExata(*q, {"PREVISTO", "ARRECADADO"}))
        return std::nullopt;
    std::vector<std::array<SomaExata, 2>> somas(static_cast<size_t>(regras.size()));
    const dataset::Field &deducao = q->fieldByName(u"DEDUCAO"), &previsto = q->fieldByName(u"PREVISTO"),
                         &arrecadado = q->fieldByName(u"ARRECADADO");
    for (q->first(); !q->eof(); q->next()) {
        const Valor codigo = Valor::de(q->fieldByName(u"CODRE")),
                    fonte = Valor::de(q->fieldByName(u"FONTE_STN"));
        const int tipo = deducao.isNull() ? -1 : deducao.asInteger();
        for (size_t l = 0; l < somas.size(); ++l) {
            const RegraReceita& r = regras.at(static_cast<qsizetype>(l));
            // A deduction row is tested as the line tests the deducted account.
            const Condicao& condicao = chaves.deducaoComoPropria || tipo == 0
                                           ? r.linha
                                           : (r.deducao.isEmpty() ? r.linha : r.deducao);
            if ((chaves.deducaoComoPropria || tipo == 0 || tipo == 1) &&
                casaCondicao(codigo, condicao, chaves.twins) && casaFonte(r.fonte, fonte)) {
                somas[l][0].soma(previsto);
                somas[l][1].soma(arrecadado);
            }
        }
    }
    QHash<QString, double> valores;
    for (size_t l = 0; l < somas.size(); ++l) {
        const int codigo = regras.at(static_cast<qsizetype>(l)).codigo;
        valores.insert(QStringLiteral("VLATUALIZADO_%1").arg(codigo), somas[l][0].valor());
        valores.insert(QStringLiteral("VLPERIODO_%1").arg(codigo), somas[l][1].valor());
    }
    return valores;
}

} // namespace

std::optional<ConsultaSaldo> consultaSaldoRazao(const Anexo6Run& run, int codigoLinha) {
    // SP states its debt by statements of its own, none of these.
    if (run.sp())
        return std::nullopt;
    exigeLayout(run);
    const LinhaSaldo* l = regraDaLinha(regrasSaldo(run), codigoLinha);
    if (!l)
        return std::nullopt;
    ConsultaSaldo c;
    c.item = l->item;
    if (!l->item)
        c.contas = selecaoContas(*l).trimmed();
    // The balances the statements write.
    if (l->valor == kCredor) {
        c.sinal = 1;
    } else if (l->valor == kDevedor) {
        c.sinal = -1;
    } else if (l->valor == kValorRestos2023) {
        c.sinal = 1;
        c.inverte = kContaInvertida;
    } else {
        return std::nullopt;
    }
    c.juncao = l->juncao.trimmed();
    QStringList comuns;
    if (!acrescentaTeste(comuns, l->condicao) || !acrescentaExtras(comuns, l->extras, run))
        return std::nullopt;
    if (!l->anteriorZero) {
        QStringList anterior = comuns;
        if (!acrescentaTeste(anterior, l->condicaoAnt) || !acrescentaExtras(anterior, l->extrasAnt, run))
            return std::nullopt;
        anterior.append(QStringLiteral("P.IE <= '3'"));
        c.anterior = anterior;
    }
    c.bimestre = comuns;
    if (!acrescentaTeste(c.bimestre, l->condicaoBim) || !acrescentaExtras(c.bimestre, l->extrasBim, run))
        return std::nullopt;
    c.bimestre.append(QStringLiteral("P.DATAE <= :DATA_FIM"));
    return c;
}

int TDmMontaAnexo6::familia(const QString& secao) {
    if (secao == kReceita)
        return kFamiliaReceita;
    if (secao == kDespesa)
        return kFamiliaDespesa;
    if (secao == kJuros || secao == kCalculo || secao == kAjuste || secao == kInformacao)
        return kFamiliaSaldo;
    return 0;
}

int TDmMontaAnexo6::familia(const Anexo6Run& run, const QString& secao) {
    if (!run.sp())
        return familia(secao);
    if (secao == kReceita || secao == kDespesa)
        return kFamiliaSpEntradas;
    return secao == kCalculo ? kFamiliaSpDivida : 0;
}

AnnexStatement TDmMontaAnexo6::GetFiltro(const Anexo6Run& run, int codigoLinha, int codigoTipoRelatorio) {
    exigeLayout(run);
    if (!run.dataFim.isValid())
        throw std::invalid_argument("annex 6 statement without an end date");
    QString sql;
    QVariantMap params{{QStringLiteral("DATA_FIM"), run.dataFim}};
    if (run.sp()) {
        sql = consultaSP(run.ano, codigoLinha, codigoTipoRelatorio, secao(run, codigoLinha));
        if (codigoTipoRelatorio == kFamiliaSpDivida) {
            if (!run.dtf.isValid())
                throw std::invalid_argument("annex 6 debt statement without the previous bimester's end");
            params.insert(QStringLiteral("DTF"), run.dtf);
        }
    } else if (codigoTipoRelatorio == kFamiliaReceita) {
        if (const RegraReceita* r = regraDaLinha(regrasReceita(run), codigoLinha))
            sql = consultaReceita(*r, comGemeos(run));
    } else if (codigoTipoRelatorio == kFamiliaDespesa) {
        if (const RegraDespesa* r = regraDaLinha(regrasDespesa(run), codigoLinha))
            sql = consultaDespesa(*r);
    } else if (codigoTipoRelatorio == kFamiliaSaldo) {
        if (const LinhaSaldo* r = regraDaLinha(regrasSaldo(run), codigoLinha))
            sql = consultaSaldo(*r, run);
    }
    if (sql.isEmpty())
        throw std::invalid_argument(QStringLiteral("annex 6 line %1 has no statement in family %2")
                                        .arg(codigoLinha)
                                        .arg(codigoTipoRelatorio)
                                        .toStdString());
    return {sql, params};
}

AnnexStatement TDmMontaAnexo6::GetFiltroFamilia(const Anexo6Run& run, int codigoTipoRelatorio) {
    exigeLayout(run);
    if (!run.dataFim.isValid())
        throw std::invalid_argument("annex 6 statement without an end date");
    QString sql;
    if (run.sp())
        throw std::invalid_argument("annex 6 of SP states each line apart");
    if (codigoTipoRelatorio == kFamiliaReceita)
        sql = consultaFamiliaReceita(regrasReceita(run), comGemeos(run));
    else if (codigoTipoRelatorio == kFamiliaDespesa)
        sql = consultaFamiliaDespesa(regrasDespesa(run));
    else
        throw std::invalid_argument(QStringLiteral("annex 6 family %1 has no single statement")
                                        .arg(codigoTipoRelatorio)
                                        .toStdString());
    return {sql, {{QStringLiteral("DATA_FIM"), run.dataFim}}};
}

std::optional<QHash<QString, double>>
TDmMontaAnexo6::SomasFamilia(dataset::Connection& conexao, const Anexo6Run& run, int codigoTipoRelatorio) {
    exigeLayout(run);
    if (!run.dataFim.isValid())
        throw std::invalid_argument("annex 6 statement without an end date");
    if (run.sp())
        throw std::invalid_argument("annex 6 of SP states each line apart");
    if (codigoTipoRelatorio == kFamiliaReceita)
        return somasReceita(conexao, run);
    if (codigoTipoRelatorio == kFamiliaDespesa)
        return somasDespesa(conexao, run);
    throw std::invalid_argument(
        QStringLiteral("annex 6 family %1 has no single pass").arg(codigoTipoRelatorio).toStdString());
}

std::pair<int, int> TDmMontaAnexo6::codigosMeta(const Anexo6Run& run) {
    switch (run.ano) {
    case 2019:
    case 2020:
        return {5, 6};
    case 2021:
        return run.uf == u"SP" ? std::pair{5, 6} : std::pair{16, 19};
    case 2023:
        return {15, 18};
    case 2024:
        return run.uf == u"MS" ? std::pair{19, 25} : std::pair{9, 15};
    case 2025:
        return {19, 25};
    default:
        return {16, 19};
    }
}

int TDmMontaAnexo6::linhaSuperavit(const Anexo6Run& run) {
    return run.ano == 2019 ? 80 : 81;
}

int TDmMontaAnexo6::linhaSaldoAnteriores(const Anexo6Run& run) {
    return run.ano == 2019 ? 78 : 79;
}

} // namespace zuvera::fiscal::rreo
