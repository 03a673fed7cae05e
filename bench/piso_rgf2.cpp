// RGF annex 2's floor: one pass over the ledger movements of the lines' accounts,
// summed by account and by the values the lines' tests take.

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
#include <tuple>
#include <vector>

namespace zuvera::bench {

namespace {

// Builds a table of amounts keyed by line code and by column: SALDO_ANTERIOR and QUAD_1 to QUAD_3.
// linhasRgf2 states each base line as data: its accounts, the side of its balance and the further
// tests of its columns. pisoRgf2 reads the ledger once into GrupoRgf2 groups, whose marks are
// those tests already answered by the query, and then runs the lines over the groups in memory.
// The steps after that depend on their order: base lines first, then the lines that sum other
// lines, then the shares and limits, which read those sums.
struct GrupoRgf2 {
    QString conta;
    bool entidade = false;     // the entity is not the pension scheme (TIPO <> 8)
    bool fonteBranda = false;  // the source, or a blank one, is not the scheme's
    bool fonteEstrita = false; // the source is given and is not the scheme's
    bool superavit = false;    // F or P of the movement, else of the account
    bool classeA = false, classeB = false;
    bool abertura = false;        // IE up to '3'
    bool semEncerramento = false; // IE other than 33 and 34
    // Not the movement's own month but the last month of the first column that counts it: March
    // becomes 4, July 8 and October 12 by four-month periods. An undated movement gets 99.
    int mes = 0;
    Soma credito, debito, misto;
};

// Credor is credit less debit and Devedor the reverse. Misto takes a sum whose sign the query has
// already set for each movement, for a line that mixes accounts of both natures.
enum class Saldo2 { Credor, Devedor, Misto };

// The rule of one base line. Either item is set or contas is: with item 0 the code calls contas
// without checking it, and an empty std::function throws. An empty abertura or periodo, by
// contrast, just means no further test.
struct LinhaRgf2 {
    int codigo;
    int item = 0; // the accounts of this STN_SQL item, each as often as listed
    std::function<bool(const GrupoRgf2&)> contas = {};
    Saldo2 saldo = Saldo2::Credor;
    std::function<bool(const GrupoRgf2&)> abertura = {}; // further tests of the opening balance
    std::function<bool(const GrupoRgf2&)> periodo = {};  // further tests of the period columns
    // Makes the line leave out IE 33 and 34 in the second column even when that column is the
    // latest one and ends in August.
    bool ieSegundo = false;
};

bool prefixo(const QString& conta, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (conta.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// A prefix used in a contas test here must also stand in the prefix list of pisoRgf2's query.
// Otherwise its movements are not read, unless an item happens to list the account, and the line
// comes out short without an error.
std::vector<LinhaRgf2> linhasRgf2() {
    const auto entidade = [](const GrupoRgf2& g) { return g.entidade; };
    std::vector<LinhaRgf2> l;
    for (int c : {2, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19})
        l.push_back({c, c, {}, Saldo2::Credor, entidade, entidade});
    const auto branda = [](const GrupoRgf2& g) { return g.fonteBranda; };
    const auto estrita = [](const GrupoRgf2& g) { return g.fonteEstrita; };
    l.push_back({22, 22, {}, Saldo2::Devedor, branda, branda});
    // The classes and the strict source bind only the first four prefixes; 86322 enters without
    // them. The entity is tested for the opening balance alone, since the empty periodo leaves the
    // period columns with no further test.
    l.push_back({23,
                 0,
                 [](const GrupoRgf2& g) {
                     return (prefixo(g.conta, {"6321", "6313", "6221307", "6327"}) && g.classeA &&
                             g.fonteEstrita) ||
                            prefixo(g.conta, {"86322"});
                 },
                 Saldo2::Misto,
                 entidade,
                 {},
                 true});
    // The two tests differ: the opening balance asks for the entity, the period columns for the
    // strict source whatever the entity.
    l.push_back({42, 0,
                 [](const GrupoRgf2& g) {
                     return prefixo(g.conta,
                                    {"21881", "21883", "21884", "21885", "22881", "22883", "22884", "22885"});
                 },
                 Saldo2::Credor, entidade, estrita});
    const auto caixa = [](const GrupoRgf2& g) { return g.entidade && g.superavit; };
    l.push_back({24, 24, {}, Saldo2::Devedor, caixa, caixa});
    l.push_back({33, 120, {}, Saldo2::Credor, entidade, entidade});
    l.push_back({34, 121, {}, Saldo2::Credor, entidade, entidade});
    l.push_back({35, 0, [](const GrupoRgf2& g) { return prefixo(g.conta, {"2272"}); }});
    l.push_back({38, 0,
                 [](const GrupoRgf2& g) {
                     return prefixo(g.conta, {"6311", "6312", "6315", "6317"}) && g.classeB;
                 },
                 Saldo2::Credor, entidade, entidade, true});
    l.push_back({39, 125, {}, Saldo2::Credor, entidade, entidade});
    l.push_back({40, 170, {}, Saldo2::Credor, entidade, entidade});
    l.push_back({41, 180});
    return l;
}

} // namespace

// Only "S", in either case and with blanks around it, selects semesters; other text means
// four-month periods. Semesters accept periods 1 and 2, four-month periods 1 to 3, and anything
// else throws before the database is read.
Linhas pisoRgf2(dataset::Connection& c, const QString& semestral, int periodo, int divisor) {
    const bool semestre = semestral.trimmed().toUpper() == u"S";
    // The period columns: the last month each counts and whether it leaves
    // out the closing entries (only for the lines that ask, for a second
    // column that ends before December).
    struct Coluna {
        QString nome;
        int mes;
        // Sempre leaves the closing entries out for all lines, Nunca keeps them for all, and
        // SeSegundo leaves them out only for lines with ieSegundo.
        enum { Sempre, Nunca, SeSegundo } semEncerramento;
    };
    QList<Coluna> colunas;
    // The query sorts movements into buckets by these same two months, so a column's last month
    // must be mes1, mes2 or 12 for the comparison with the bucket to be exact.
    const int mes1 = semestre ? 6 : 4, mes2 = semestre ? 12 : 8;
    if (periodo == 1)
        colunas = {{QStringLiteral("QUAD_1"), mes1, Coluna::Sempre}};
    else if (periodo == 2)
        colunas = {{QStringLiteral("QUAD_1"), mes1, Coluna::Sempre},
                   {QStringLiteral("QUAD_2"), mes2, mes2 == 12 ? Coluna::Nunca : Coluna::SeSegundo}};
    else if (periodo == 3 && !semestre)
        colunas = {{QStringLiteral("QUAD_1"), 4, Coluna::Sempre},
                   {QStringLiteral("QUAD_2"), 8, Coluna::Sempre},
                   {QStringLiteral("QUAD_3"), 12, Coluna::Nunca}};
    else
        throw std::runtime_error("the RGF 2 floor: no such period");
    const std::vector<LinhaRgf2> linhas = linhasRgf2();
    // The items' accounts, with how often each item lists each.
    std::map<int, std::map<QString, int>> itens;
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT S.ITEM, S.BALCO, COUNT(*) AS VEZES FROM STN_SQL S WHERE S.ANEXO = "
                                "'RGF02' AND S.EXERCICIO = (SELECT FIRST 1 MEXER FROM CADCLI) AND S.TIPO IN "
                                "('U', 'S') AND S.SUBTRAIR IS NULL GROUP BY 1, 2"),
                 {});
        for (q->first(); !q->eof(); q->next())
            itens[q->fieldByName(u"ITEM").asInteger()][q->fieldByName(u"BALCO").asString()] =
                q->fieldByName(u"VEZES").asInteger();
    }
    // One read of the ledger: the movements of the items' accounts, reached
    // from the items by the account's index, and those of the lines' own
    // patterns that no item lists, grouped together by account, entity and
    // the values the tests take, before they meet their account and entity.
    std::set<QString> contasDosItens;
    // Holds each account once, however many items list it, to tell which pattern rows are
    // duplicates of item rows.
    for (const auto& [item, contas] : itens)
        for (const auto& [conta, vezes] : contas)
            contasDosItens.insert(conta);
    // Class A drops the dots and falls back on CDCATEC when CDCATEC_STN is null; '3.1.90' gives
    // '31' and passes. Class B reads the first two characters of CDCATEC_STN as stored.
    const QString classe =
        QStringLiteral("COALESCE(REPLACE(P.CDCATEC_STN, '.', ''), REPLACE(P.CDCATEC, '.', ''))");
    // Each part computes only the marks its lines test: the blank-tolerant
    // source test for the items, the strict one and the classes for the
    // patterns.
    const auto lidas = [&](bool dosItens) {
        // NOT LIKE on a null is unknown and falls to ELSE 0, so a null source fails the strict
        // test; turned into an empty string it passes the tolerant one. A source such as '1.800'
        // fails both.
        const QString fonte =
            dosItens ? QStringLiteral("COALESCE(P.FONTE_STN, '')") : QStringLiteral("P.FONTE_STN");
        const QString marcaFonte =
            QStringLiteral("CASE WHEN %1 NOT LIKE '_.800%' AND %1 NOT LIKE '_.801%' AND %1 NOT "
                           "LIKE '_.802%' THEN 1 ELSE 0 END")
                .arg(fonte);
        // The four-argument arg fills %1 to %4 in one go, and the two calls after it fill %5 and
        // %6, since each takes the lowest marker left. Text inserted by the first call must
        // therefore hold no % followed by a digit. Both parts must also give the same columns in
        // the same order, because they meet in a UNION ALL.
        return QStringLiteral(
                   "P.BALCO, P.UG, P.ISF, %1 AS BRANDA, %2 AS ESTRITA, %3 AS CLASSE_A, %4 AS CLASSE_B, "
                   "CASE WHEN P.IE <= '3' THEN 1 ELSE 0 END AS ABERTURA, CASE WHEN P.IE NOT IN ('33', "
                   "'34') THEN 1 ELSE 0 END AS SEM_ENCERRAMENTO, CASE WHEN P.DATAE IS NULL THEN NULL WHEN "
                   "EXTRACT(MONTH FROM P.DATAE) <= %5 THEN %5 WHEN EXTRACT(MONTH FROM P.DATAE) <= %6 "
                   "THEN %6 ELSE 12 END AS MES, "
                   "P.CREDI, P.DEBIT, CASE WHEN P.BALCO LIKE '86322%' THEN P.DEBIT - P.CREDI ELSE "
                   "P.CREDI - P.DEBIT END AS MISTO ")
            .arg(dosItens ? marcaFonte : QStringLiteral("0"), dosItens ? QStringLiteral("0") : marcaFonte,
                 dosItens ? QStringLiteral("0")
                          : QStringLiteral("CASE WHEN SUBSTRING(%1 FROM 1 FOR 2) IN ('31', '33', '44', '45') "
                                           "THEN 1 ELSE 0 END")
                                .arg(classe),
                 dosItens ? QStringLiteral("0")
                          : QStringLiteral("CASE WHEN SUBSTRING(P.CDCATEC_STN FROM 1 FOR 2) IN ('31', '33', "
                                           "'44', '45') THEN 1 ELSE 0 END"))
            .arg(mes1)
            .arg(mes2);
    };
    QStringList prefixos;
    for (const char* p : {"6321", "6313", "6221307", "6327", "86322", "21881", "21883", "21884", "21885",
                          "22881", "22883", "22884", "22885", "2272", "6311", "6312", "6315", "6317"})
        prefixos << QStringLiteral("P.BALCO STARTING WITH '%1'").arg(QLatin1String(p));
    // DISTINCT keeps an account listed several times from multiplying its movements in the join;
    // the repeats are applied later, from itens. UNION ALL is needed because the rows carry no key
    // of their own, so a plain UNION would merge two equal movements into one. The STN_SQL filter
    // must match the one that filled itens, or accounts could be dropped from the patterns without
    // coming in through the items.
    const QString movimentos =
        QStringLiteral("SELECT 1 AS DOS_ITENS, ") + lidas(true) +
        QStringLiteral(
            "FROM (SELECT DISTINCT S.BALCO FROM STN_SQL S WHERE S.ANEXO = 'RGF02' AND "
            "S.EXERCICIO = (SELECT FIRST 1 MEXER FROM CADCLI) AND S.TIPO IN ('U', 'S') AND "
            "S.SUBTRAIR IS NULL) S INNER JOIN CONDIA_OXB P ON P.BALCO = S.BALCO UNION ALL SELECT 0, ") +
        lidas(false) + QStringLiteral("FROM CONDIA_OXB P WHERE ") + prefixos.join(QStringLiteral(" OR "));
    std::vector<GrupoRgf2> grupos;
    {
        // The inner grouping shrinks the ledger before the joins. The joins then supply the
        // entity's type and the account's own mark, used where the movement's ISF is null, and
        // drop groups whose account or entity has no row there.
        auto q =
            abre(c,
                 QStringLiteral(
                     "SELECT I.DOS_ITENS, I.BALCO, CASE WHEN T.TIPO <> 8 THEN 1 ELSE 0 END AS ENTIDADE, "
                     "I.BRANDA, I.ESTRITA, CASE WHEN COALESCE(I.ISF, C.IDENTIFICADOR_SUP_FINAN) IN ('F', "
                     "'P') THEN 1 ELSE 0 END AS SUPERAVIT, I.CLASSE_A, I.CLASSE_B, I.ABERTURA, "
                     "I.SEM_ENCERRAMENTO, I.MES, SUM(I.CREDITO) AS CREDITO, SUM(I.DEBITO) AS DEBITO, "
                     "SUM(I.MISTO) AS MISTO FROM (SELECT U.DOS_ITENS, U.BALCO, U.UG, U.ISF, U.BRANDA, "
                     "U.ESTRITA, U.CLASSE_A, U.CLASSE_B, U.ABERTURA, U.SEM_ENCERRAMENTO, U.MES, "
                     "SUM(U.CREDI) AS CREDITO, SUM(U.DEBIT) AS DEBITO, SUM(U.MISTO) AS MISTO "
                     "FROM (") +
                     movimentos +
                     QStringLiteral(
                         ") U GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11) I INNER JOIN CONPLA_OXB "
                         "C ON C.BALCO = I.BALCO INNER JOIN TABEMPRESA T ON T.EMPRESA = I.UG GROUP BY 1, 2, "
                         "3, 4, 5, 6, 7, 8, 9, 10, 11"),
                 {});
        // Groups that differ only in the entity or the account's own mark
        // are told apart by the values the tests take.
        std::map<std::tuple<QString, bool, bool, bool, bool, bool, bool, bool, bool, int>, size_t> indice;
        for (q->first(); !q->eof(); q->next()) {
            GrupoRgf2 g;
            g.conta = q->fieldByName(u"BALCO").asString();
            // An account that is both listed and matched by a prefix comes back in both parts.
            // Only the item copy is kept, or a line could count the same movements twice.
            if (q->fieldByName(u"DOS_ITENS").asInteger() == 0 && contasDosItens.contains(g.conta))
                continue;
            g.entidade = q->fieldByName(u"ENTIDADE").asInteger() == 1;
            g.fonteBranda = q->fieldByName(u"BRANDA").asInteger() == 1;
            g.fonteEstrita = q->fieldByName(u"ESTRITA").asInteger() == 1;
            g.superavit = q->fieldByName(u"SUPERAVIT").asInteger() == 1;
            g.classeA = q->fieldByName(u"CLASSE_A").asInteger() == 1;
            g.classeB = q->fieldByName(u"CLASSE_B").asInteger() == 1;
            g.abertura = q->fieldByName(u"ABERTURA").asInteger() == 1;
            g.semEncerramento = q->fieldByName(u"SEM_ENCERRAMENTO").asInteger() == 1;
            // 99 lies beyond the last month of any column, so undated movements stay out of the
            // period columns. They can still enter the opening balance, which does not look at the
            // month.
            g.mes = q->fieldByName(u"MES").isNull() ? 99 : q->fieldByName(u"MES").asInteger();
            // A field that a test reads must be part of this key; otherwise groups with different
            // marks would merge under the marks of the first. The key is built before the group is
            // moved into the vector, while conta is still intact.
            const auto chave =
                std::make_tuple(g.conta, g.entidade, g.fonteBranda, g.fonteEstrita, g.superavit, g.classeA,
                                g.classeB, g.abertura, g.semEncerramento, g.mes);
            // The map keeps positions, not pointers, because the vector may move its elements as
            // it grows. The size taken here is the position the new group gets in the push_back
            // below.
            auto [it, novo] = indice.try_emplace(chave, grupos.size());
            if (novo)
                grupos.push_back(std::move(g));
            GrupoRgf2& alvo = grupos[it->second];
            alvo.credito.soma(q->fieldByName(u"CREDITO"));
            alvo.debito.soma(q->fieldByName(u"DEBITO"));
            alvo.misto.soma(q->fieldByName(u"MISTO"));
        }
    }
    // A balance of summed movements: SUM(CREDI) - SUM(DEBIT) is null, and
    // counts 0, unless both sums exist.
    struct Saldos {
        Soma credito, debito, misto;
        double valor(Saldo2 s) const {
            // The query computed this per movement, so a movement with a null side gives a null
            // difference, which SUM skips.
            if (s == Saldo2::Misto)
                return misto.valor();
            if (credito.vazia() || debito.vazia())
                return 0;
            // With credit 100 and debit 30, Credor gives 70 and Devedor -70.
            Soma d = s == Saldo2::Credor ? credito : debito;
            d -= s == Saldo2::Credor ? debito : credito;
            return d.valor();
        }
    };
    Linhas r;
    for (const LinhaRgf2& l : linhas) {
        const auto soma = [&](const std::function<bool(const GrupoRgf2&)>& teste) {
            // By account for an item's lines (each listed account its own
            // balance, as often as listed); over every movement otherwise.
            std::map<QString, Saldos> porConta;
            for (const GrupoRgf2& g : grupos) {
                // An item without accounts gets an empty entry here, so its line comes to 0 rather
                // than failing.
                if (l.item ? !itens[l.item].contains(g.conta) : !l.contas(g))
                    continue;
                if (!teste(g))
                    continue;
                // The key decides where the null rule applies. Say one account has only credits of
                // 100 and another credits of 50 and debits of 30. An item's line gives 0 + 20 =
                // 20, while a pattern line, with everything under the one empty key, gives 150 -
                // 30 = 120.
                Saldos& s = porConta[l.item ? g.conta : QString()];
                s.credito += g.credito;
                s.debito += g.debito;
                s.misto += g.misto;
            }
            // An account that the item lists twice, with a balance of 50, adds 100.
            double total = 0;
            for (const auto& [conta, s] : porConta)
                total += (l.item ? itens[l.item][conta] : 1) * s.valor(l.saldo);
            return fiscal::valorAnexo(total, divisor);
        };
        std::map<QString, double>& v = r[QString::number(l.codigo)];
        // Neither the month nor the closing entries matter here, only the opening mark and the
        // line's own test.
        v[QStringLiteral("SALDO_ANTERIOR")] =
            soma([&](const GrupoRgf2& g) { return g.abertura && (!l.abertura || l.abertura(g)); });
        // Columns the period has not reached stay at 0, so the sums and shares below find all four
        // in place.
        for (const QString& nome :
             {QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"), QStringLiteral("QUAD_3")})
            v[nome] = 0;
        for (const Coluna& k : colunas) {
            const bool semEncerramento = k.semEncerramento == Coluna::Sempre ||
                                         (k.semEncerramento == Coluna::SeSegundo && l.ieSegundo);
            // Columns are cumulative: QUAD_2 counts the buckets of QUAD_1 as well as its own.
            // Opening movements are not excluded, so a period column is a closing balance and not
            // the change within the period.
            v[k.nome] = soma([&](const GrupoRgf2& g) {
                return g.mes <= k.mes && (!semEncerramento || g.semEncerramento) &&
                       (!l.periodo || l.periodo(g));
            });
        }
    }
    const QStringList nomes = {QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("QUAD_1"),
                               QStringLiteral("QUAD_2"), QStringLiteral("QUAD_3")};
    // Gives a reference, so the same call reads and writes, and a line that does not exist yet is
    // created at 0. Column 0 is the opening balance and 1 to 3 are the periods.
    const auto valor = [&](int codigo, int k) -> double& { return r[QString::number(codigo)][nomes.at(k)]; };
    // The sums, in their order.
    const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> somas = {
        {4, {{5, 1}, {6, 1}}},
        {8, {{9, 1}, {10, 1}}},
        {11, {{12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}}},
        {3, {{4, 1}, {7, 1}, {8, 1}, {11, 1}, {17, 1}}},
        {1, {{2, 1}, {3, 1}, {18, 1}, {19, 1}}},
        {21, {{22, 1}, {23, -1}, {42, -1}}},
        {20, {{21, 1}, {24, 1}}},
        {25, {{1, 1}, {20, -1}}},
    };
    for (const auto& [alvo, termos] : somas)
        for (int k = 0; k < 4; ++k) {
            double t = 0;
            for (const auto& [codigo, sinal] : termos)
                t += sinal * valor(codigo, k);
            valor(alvo, k) = Arredonda(t, 2);
        }
    // The RCL of the previous December and of each period's last month, and
    // its deduction, from RREO annex 3 as stored; the shares and limits over it.
    int ano = 0;
    {
        auto q = abre(c, QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"), {});
        ano = q->fieldByName(u"MEXER").asInteger();
    }
    // Slot 0 is the previous December and slots 1 to 3 the periods, matching the columns. A slot
    // with no stored row stays 0.
    std::array<double, 4> receita{}, deducao{};
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT MES, ANO, TIPO_RELATORIO, CODIGO, TOTAL FROM ANEXO_RREO_03 WHERE "
                                "CODIGO IN (29, 30) AND LAYOUT_STN = 'S' AND ANO IN (:ANO, :ANTERIOR)"),
                 {{QStringLiteral("ANO"), QString::number(ano)},
                  {QStringLiteral("ANTERIOR"), QString::number(ano - 1)}});
        std::array<bool, 4> lidaReceita{}, lidaDeducao{};
        for (q->first(); !q->eof(); q->next()) {
            const int mes = q->fieldByName(u"MES").asString().toInt();
            const bool anterior = q->fieldByName(u"ANO").asString() == QString::number(ano - 1);
            const QString tipo = q->fieldByName(u"TIPO_RELATORIO").asString();
            // By four-month periods, months 4, 8 and 12 of the year go to slots 1, 2 and 3; by
            // semesters, 6 and 12 go to 1 and 2. Months past the requested period keep -1 and are
            // skipped. The two TRANSF report types are left out for the current year only.
            int k = -1;
            if (anterior && mes == 12)
                k = 0;
            else if (!anterior && tipo != u"TRANSF" && tipo != u"TRANSF_BANCADA")
                for (int p = 1; p <= periodo; ++p)
                    if (mes == (semestre ? 6 : 4) * p)
                        k = p;
            if (k < 0)
                continue;
            const bool rcl = q->fieldByName(u"CODIGO").asInteger() == 29;
            auto& lida = rcl ? lidaReceita : lidaDeducao;
            // The first row read for a slot is kept, and later rows for the same slot and code do
            // not replace it.
            if (!lida.at(size_t(k)))
                (rcl ? receita : deducao).at(size_t(k)) = q->fieldByName(u"TOTAL").asFloat();
            lida.at(size_t(k)) = true;
        }
    }
    for (int k = 0; k < 4; ++k) {
        const double rcl = receita.at(size_t(k)), ded = deducao.at(size_t(k));
        valor(26, k) = Arredonda(rcl / divisor, 2);
        valor(27, k) = Arredonda(ded / divisor, 2);
        valor(28, k) = Arredonda((rcl - ded) / divisor, 2);
        const double base = valor(28, k);
        valor(29, k) = Arredonda(base > 0 ? valor(1, k) / base * 100 : 0.0, 2);
        valor(30, k) = Arredonda(base > 0 ? valor(25, k) / base * 100 : 0.0, 2);
        // The limits are 120% of the base and, on the next line, 108%, which is nine tenths of
        // that: a base of 2000 gives 2400 and 2160.
        valor(31, k) = Arredonda(base * 120 / 100, 2);
        valor(32, k) = Arredonda(base * 108 / 100, 2);
    }
    return r;
}

} // namespace zuvera::bench
