// RGF annex 1's floor: the settlements and the commitments each read once,
// grouped by the columns the lines test (the commitments by budget line
// before the join); the ledger line; the sums and the RCL section from
// annex 3's stored lines.

#include "data/funcoes.h"
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zuvera::bench {

namespace {

// RGF annex 1. A group of settlements or commitments is judged by the
// commitment's element (its STN class, else its own), and by the source,
// resource complement and entity type of its budget line.

struct GrupoRgf1 {
    // Null columns arrive as null strings, which the source test in nfts relies on.
    QString elemento, fonte, complemento;
    int tipo = -1; // TABEMPRESA.TIPO of the line's entity; -1 null
};

using Condicao = std::function<bool(const GrupoRgf1&)>;

Condicao el(const char* p) {
    const QString padrao = QString::fromLatin1(p) + u'%';
    return [padrao](const GrupoRgf1& g) { return como(g.elemento, padrao); };
}

// Holds when one of the patterns matches; an empty list matches nothing.
Condicao els(const QStringList& lista) {
    std::vector<Condicao> l;
    // The buffer behind qPrintable lasts until the end of the statement, and el copies it into a
    // string before that. The trip through bytes is lossless because the patterns are plain ASCII.
    for (const QString& p : lista)
        l.push_back(el(qPrintable(p)));
    return [l](const GrupoRgf1& g) {
        for (const Condicao& c : l)
            if (c(g))
                return true;
        return false;
    };
}

QStringList lista(std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromLatin1(i));
    return r;
}

Condicao fts(std::initializer_list<const char*> fontes) {
    const QStringList l = lista(fontes);
    return [l](const GrupoRgf1& g) {
        for (const QString& f : l)
            if (como(g.fonte, f + u'%'))
                return true;
        return false;
    };
}

// Holds when the source begins with none of the codes, but it is not the plain opposite of fts,
// because of the null case below.
Condicao nfts(std::initializer_list<const char*> fontes) {
    const QStringList l = lista(fontes);
    return [l](const GrupoRgf1& g) {
        // A null source fails, as NOT LIKE on a null column would not hold in SQL either.
        if (g.fonte.isNull())
            return false;
        for (const QString& f : l)
            if (como(g.fonte, f + u'%'))
                return false;
        return true;
    };
}

Condicao complemento(std::initializer_list<const char*> codigos) {
    const QStringList l = lista(codigos);
    return [l](const GrupoRgf1& g) {
        for (const QString& k : l)
            if (como(g.complemento, k + u'%'))
                return true;
        return false;
    };
}

Condicao compA() {
    return complemento({"1111", "2111", "1151", "2151"});
}

Condicao compL() {
    return complemento({"1121", "2121"});
}

// The lists used here hold 2 and 8, so the -1 of an entity without a type is in none of them.
Condicao tipo(std::initializer_list<int> tipos) {
    const std::vector<int> l(tipos);
    return [l](const GrupoRgf1& g) { return std::find(l.begin(), l.end(), g.tipo) != l.end(); };
}

// C.EMPRESA NOT IN (entities of the types): an entity without a type is in none.
Condicao naoTipo(std::initializer_list<int> tipos) {
    const Condicao t = tipo(tipos);
    return [t](const GrupoRgf1& g) { return !t(g); };
}

// Conjunction: stops at the first part that fails, and an empty list holds. The parts are copied,
// so the result may outlive the arguments.
Condicao e(std::initializer_list<Condicao> partes) {
    const std::vector<Condicao> l(partes);
    return [l](const GrupoRgf1& g) {
        for (const Condicao& c : l)
            if (!c(g))
                return false;
        return true;
    };
}

// Disjunction: stops at the first part that holds, and an empty list fails.
Condicao ou(std::initializer_list<Condicao> partes) {
    const std::vector<Condicao> l(partes);
    return [l](const GrupoRgf1& g) {
        for (const Condicao& c : l)
            if (c(g))
                return true;
        return false;
    };
}

// For a line that takes no expense but must still appear in the result, with zeros.
Condicao nenhum() {
    return [](const GrupoRgf1&) { return false; };
}

// The element lists of the personnel expense.
const QStringList kVencimentos =
    lista({"3.1.20",       "3.1.22",       "3.1.31",       "3.1.32",       "3.1.35",       "3.1.36",
           "3.1.40",       "3.1.41",       "3.1.42",       "3.1.45",       "3.1.46",       "3.1.50",
           "3.1.60",       "3.1.67",       "3.1.71",       "3.1.72",       "3.1.73",       "3.1.74",
           "3.1.75",       "3.1.76",       "3.1.93",       "3.1.94",       "3.1.99",       "3.1.__.11",
           "3.1.__.12",    "3.1.__.16",    "3.1.__.17",    "3.1.__.41",    "3.1.__.67",    "3.1.90.91.01",
           "3.1.90.91.02", "3.1.90.91.08", "3.1.90.91.11", "3.1.90.91.14", "3.1.90.91.17", "3.1.90.91.20",
           "3.1.90.91.25", "3.1.90.91.26", "3.1.90.91.27", "3.1.90.91.97", "3.1.90.91.99", "3.1.90.92.04",
           "3.1.90.92.11", "3.1.90.92.12", "3.1.90.92.16", "3.1.90.92.17", "3.1.90.92.91", "3.1.90.92.94",
           "3.1.90.92.96", "3.1.90.92.98", "3.1.90.92.99", "3.1.90.94.01", "3.1.90.94.02", "3.1.90.94.14",
           "3.1.90.94.15", "3.1.90.94.98", "3.1.90.94.99", "3.1.__.96",    "3.1.__.99",    "3.1.91.91.99",
           "3.1.91.92.04", "3.1.91.92.91", "3.1.91.92.96", "3.1.91.92.98", "3.1.91.92.99", "3.1.91.94.98",
           "3.1.91.94.99", "3.1.95.91",    "3.1.95.92",    "3.1.95.94",    "3.1.96.91",    "3.1.96.92",
           "3.1.96.94",    "3.3.90.04",    "3.1.92",       "3.1.__.08"});
const QStringList kObrigacoes =
    lista({"3.1.__.07",    "3.1.__.13",    "3.1.90.92.07", "3.1.90.92.13", "3.1.91.91.51",
           "3.1.91.91.52", "3.1.91.91.53", "3.1.91.91.54", "3.1.91.92.13", "3.1.91.94.51",
           "3.1.91.92.05", "3.1.91.92.06", "3.1.91.92.07", "3.1.91.92.08", "3.1.91.92.09",
           "3.1.91.92.10", "3.1.91.92.11", "3.1.91.92.12", "3.1.91.92.51", "3.1.90.04.15"});
const QStringList kAposentadorias =
    lista({"3.1.90.01", "3.1.90.91.09", "3.1.90.91.12", "3.1.90.91.15", "3.1.90.91.18", "3.1.90.91.23",
           "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29", "3.1.90.92.01", "3.1.90.94.03", "3.1.90.94.04",
           "3.1.90.86"});
const QStringList kPensoes =
    lista({"3.1.90.03", "3.1.90.91.10", "3.1.90.91.13", "3.1.90.91.16", "3.1.90.91.19", "3.1.90.91.30",
           "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37", "3.1.90.94.06", "3.1.90.94.13", "3.1.90.92.03"});
const QStringList kTerceirizacao = lista({"3.3.__.34", "3.3.90.92.34", "3.3.90.91.34"});
const QStringList kCinco =
    lista({"3.1.__.91", "3.1.__.92", "3.1.__.94", "3.1.__.01", "3.1.__.03", "3.1.90.86"});
// The first code covers everything under 3.1; the other three add the outsourced labour, which is
// booked under 3.3.
const QStringList kDeduzidas = lista({"3.1", "3.3.__.34", "3.3.90.91.34", "3.3.90.92.34"});

// One line of the annex that is filled from the groups. The conditions are tested independently,
// so a group can feed several lines.
struct LinhaRgf1 {
    int codigo;
    Condicao condicao; // with the entity's own condition
    // When set, the monthly columns take only settlements whose commitment has a DT_APURACAO
    // before 1 January of the year.
    bool apuracao = false;
    // Applied to the summed value before it is scaled by the divisor.
    double fator = 1.0;
};

// The 2024 lines, current exercise, for the executive or the consolidated.
std::vector<LinhaRgf1> linhasRgf1(const QString& tipoEntidade) {
    // Any type other than "E" is built as the consolidated; pisoRgf1 lets only "E" and "C"
    // through.
    const bool executivo = tipoEntidade == u"E";
    // The executive leaves out the chamber; the consolidated takes every entity.
    const Condicao entidade = executivo ? naoTipo({2}) : [](const GrupoRgf1&) { return true; };
    // Captures by reference, but is only called inside this function; the conditions it returns
    // hold copies, so the lines can safely be returned.
    const auto comEntidade = [&](const Condicao& c) { return e({c, entidade}); };
    // Retirement and pension lists: the executive's entities but the chamber
    // and the pension scheme, plus the scheme's resource complements; the
    // consolidated every entity.
    const auto porEntidade = [&](const Condicao& l) {
        // For the executive, type 2 is out, type 8 needs one of the compA complements, and the
        // rest pass on the element alone. A type 8 entity enters with complement 1111 and not with
        // 1121.
        return executivo ? ou({e({l, naoTipo({2, 8})}), e({l, tipo({8}), compA()})}) : l;
    };
    // Tested by hand because the 3.1.__.04 group has an exception that a list of prefixes cannot
    // express. The obligations list takes the excepted code.
    const Condicao vencimentos = [](const GrupoRgf1& g) {
        if (como(g.elemento, QStringLiteral("3.1.__.04%")) &&
            !como(g.elemento, QStringLiteral("3.1.90.04.15%")))
            return true;
        for (const QString& p : kVencimentos)
            if (como(g.elemento, p + u'%'))
                return true;
        return false;
    };
    const Condicao semRpps = nfts({"_.800", "_.801", "_.803", "_.604", "_.605"});
    // Shorter than semRpps by two sources, 604 and 605, which the type 8 branches below therefore
    // let through.
    const Condicao semRppsPropria = nfts({"_.800", "_.801", "_.803"});
    const auto deducao = [&](const char* elemento, const char* terceiros) {
        return ou({e({el(elemento), semRpps}), e({el(terceiros), nfts({"_.604", "_.605"})}),
                   e({el(elemento), semRppsPropria, tipo({8}), compA()})});
    };
    const Condicao cinco = els(kCinco);
    // Only the consolidated also accepts the compL complements, and then just for entities of type
    // 8.
    const Condicao complementos = executivo ? compA() : ou({compA(), e({compL(), tipo({8})})});
    // Source 802 is accepted for elements 01 and 03 alone, and needs a compA complement in either
    // report.
    const Condicao outros = ou({e({cinco, fts({"_.800", "_.801", "_.803"}), complementos}),
                                e({els(lista({"3.1.__.01", "3.1.__.03"})), fts({"_.802"}), compA()})});
    const Condicao deduzidas = els(kDeduzidas);
    return {
        {3, comEntidade(vencimentos)},
        {4, comEntidade(els(kObrigacoes))},
        {7, porEntidade(els(kAposentadorias))},
        {8, porEntidade(els(kPensoes))},
        {10, comEntidade(els(kTerceirizacao))},
        {12, comEntidade(ou(
                 {e({el("3.1.__.94"), semRpps}), e({el("3.1.__.94"), semRppsPropria, tipo({8}), compA()})}))},
        {13, comEntidade(deducao("3.1.__.91", "3.3.90.91.34"))},
        {14, comEntidade(deducao("3.1.__.92", "3.3.90.92.34")), true},
        {15, comEntidade(outros)},
        {26, comEntidade(e({deduzidas, fts({"_.604"})}))},
        // The nursing salary floor, counted at 0.9 in 2024.
        {27, comEntidade(e({deduzidas, fts({"_.605"})})), false, 0.9},
        {28, nenhum()},
    };
}

// Both the settlement and the commitment queries must name their columns ELEMENTO, FONTE,
// COMPLEMENTO and TIPO for this to work.
GrupoRgf1 grupo(const dataset::Query& q) {
    GrupoRgf1 g;
    g.elemento = q.fieldByName(u"ELEMENTO").isNull() ? QString() : q.fieldByName(u"ELEMENTO").asString();
    g.fonte = q.fieldByName(u"FONTE").isNull() ? QString() : q.fieldByName(u"FONTE").asString();
    g.complemento =
        q.fieldByName(u"COMPLEMENTO").isNull() ? QString() : q.fieldByName(u"COMPLEMENTO").asString();
    g.tipo = q.fieldByName(u"TIPO").isNull() ? -1 : q.fieldByName(u"TIPO").asInteger();
    return g;
}

} // namespace

Linhas pisoRgf1(dataset::Connection& c, int ano, const QString& tipoEntidade, int divisor) {
    // The line conditions and the 0.9 factor are those of 2024, so another year is refused rather
    // than computed with the wrong rules.
    if (ano != 2024 || (tipoEntidade != u"E" && tipoEntidade != u"C"))
        throw std::runtime_error("the RGF 1 floor covers 2024, the executive and the consolidated");
    const std::vector<LinhaRgf1> linhas = linhasRgf1(tipoEntidade);
    // Per line: the settlements by month, the commitments of the year and
    // their settlements in the year (the unpaid commitments).
    struct Valores {
        // Keyed by month number, with no entry for a month that had no movement.
        std::map<int, Soma> meses;
        // liquidado serves only to reduce empenhado to the unpaid part; it does not enter the
        // monthly columns.
        Soma empenhado, liquidado;
    };
    std::map<int, Valores> valores;
    const QVariantMap params = {{QStringLiteral("ANO"), ano},
                                {QStringLiteral("ANTERIOR"), ano - 1},
                                {QStringLiteral("APURACAO"), QDate(ano, 1, 1)}};
    // Shared by both queries, so the same budget line yields the same group on the settlement side
    // and on the commitment side.
    const QString chaves =
        QStringLiteral("C.FONTE_STN AS FONTE, C.COMPFR_STN AS COMPLEMENTO, D.TIPO AS TIPO, ");
    {
        // DO_ANO is 1 for a settlement of the year whose commitment is not dated in the previous
        // year: one of March 2024 on a 2023 commitment gets 0. The GROUP BY goes by position, so a
        // column added before VALOR must be added there too.
        auto q =
            abre(c,
                 QStringLiteral("SELECT EXTRACT(MONTH FROM A.DATAE) AS MES, COALESCE(B.CATEC_STN, B.CATEC) "
                                "AS ELEMENTO, ") +
                     chaves +
                     QStringLiteral(
                         "CASE WHEN B.DT_APURACAO < :APURACAO THEN 1 ELSE 0 END AS APURADA, "
                         "CASE WHEN EXTRACT(YEAR FROM A.DATAE) = :ANO AND EXTRACT(YEAR FROM B.DATAE) "
                         "<> :ANTERIOR THEN 1 ELSE 0 END AS DO_ANO, SUM(A.VADEM) AS VALOR "
                         "FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                         "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = "
                         "C.EMPRESA WHERE C.EXTRA = 'N' GROUP BY 1, 2, 3, 4, 5, 6, 7"),
                 params);
        for (q->first(); !q->eof(); q->next()) {
            const GrupoRgf1 g = grupo(*q);
            const bool mes = !q->fieldByName(u"MES").isNull();
            const bool apurada = q->fieldByName(u"APURADA").asInteger() == 1;
            const bool doAno = q->fieldByName(u"DO_ANO").asInteger() == 1;
            for (const LinhaRgf1& l : linhas) {
                if (!l.condicao(g))
                    continue;
                if (mes && (!l.apuracao || apurada))
                    valores[l.codigo].meses[q->fieldByName(u"MES").asInteger()].soma(
                        q->fieldByName(u"VALOR"));
                // Independent of the month test, and not limited by apuracao: the unpaid part
                // needs every settlement that DO_ANO marks.
                if (doAno)
                    valores[l.codigo].liquidado.soma(q->fieldByName(u"VALOR"));
            }
        }
    }
    {
        // Summed by budget line and element first: one join per sum.
        auto q =
            abre(c,
                 QStringLiteral("SELECT I.ELEMENTO, ") + chaves +
                     QStringLiteral("SUM(I.VALOR) AS VALOR FROM (SELECT A.FICHA, COALESCE(A.CATEC_STN, "
                                    "A.CATEC) AS ELEMENTO, SUM(A.VADEM) AS VALOR FROM DESPES A WHERE "
                                    "EXTRACT(YEAR FROM A.DATAE) = :ANO GROUP BY 1, 2) I INNER JOIN DESDIS C "
                                    "ON C.FICHA = I.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                                    "WHERE C.EXTRA = 'N' GROUP BY 1, 2, 3, 4"),
                 params);
        for (q->first(); !q->eof(); q->next()) {
            const GrupoRgf1 g = grupo(*q);
            // The same conditions as for the settlements, otherwise the difference between the two
            // would mix expenses of different lines.
            for (const LinhaRgf1& l : linhas)
                if (l.condicao(g))
                    valores[l.codigo].empenhado.soma(q->fieldByName(u"VALOR"));
        }
    }
    // Line 25: the expense not executed through the budget, from the ledger.
    {
        // The value is credits less debits per month and entity type. No column of CONPLA_OXB is
        // selected, but its inner join drops entries whose account is not in that table.
        auto q =
            abre(c,
                 QStringLiteral("SELECT EXTRACT(MONTH FROM P.DATAE) AS MES, D.TIPO, SUM(P.CREDI - P.DEBIT) "
                                "AS VALOR FROM CONDIA_OXB P INNER JOIN CONPLA_OXB K ON K.BALCO = P.BALCO "
                                "INNER JOIN TABEMPRESA D ON D.EMPRESA = P.UG WHERE P.BALCO STARTING WITH "
                                "'86331' AND P.IE >= 4 AND P.IE <= 32 GROUP BY 1, 2"),
                 {});
        for (q->first(); !q->eof(); q->next()) {
            const int t = q->fieldByName(u"TIPO").isNull() ? -1 : q->fieldByName(u"TIPO").asInteger();
            // These rows do not go through the line conditions, so the executive's exclusion of
            // type 2 is repeated here.
            if (q->fieldByName(u"MES").isNull() || (tipoEntidade == u"E" && t == 2))
                continue;
            valores[25].meses[q->fieldByName(u"MES").asInteger()].soma(q->fieldByName(u"VALOR"));
        }
    }
    Linhas r;
    std::vector<std::pair<int, double>> codigos = {{25, 1.0}};
    for (const LinhaRgf1& l : linhas)
        codigos.emplace_back(l.codigo, l.fator);
    for (const auto& [codigo, fator] : codigos) {
        // Indexing creates an empty entry for a line that nothing matched, so it still gets all
        // its columns, at zero.
        const Valores& v = valores[codigo];
        std::map<QString, double>& colunas = r[QString::number(codigo)];
        double total = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            const auto it = v.meses.find(mes);
            const double m =
                it == v.meses.end() ? 0.0 : fiscal::valorAnexo(it->second.valor() * fator, divisor);
            colunas[QStringLiteral("MES%1").arg(mes)] = m;
            total += m;
        }
        // Adds the months as already converted, so the total agrees with the columns shown and not
        // with the unscaled sum.
        colunas[QStringLiteral("TOTAL")] = Arredonda(total, 2);
        // No commitment of the line: no unpaid row.
        Soma re = v.empenhado;
        // What was committed less what was settled: 1000.00 against 700.00 leaves 300.00.
        re -= v.liquidado;
        // Without the test for an empty sum, a line with settlements but no commitments would show
        // a negative unpaid amount.
        colunas[QStringLiteral("RNPROC")] =
            codigo == 25 || v.empenhado.vazia() ? 0.0 : fiscal::valorAnexo(re.valor() * fator, divisor);
    }
    // The sums, in their order, over every column (the lines' VALOR and
    // PERC1 are blank and count 0).
    const QStringList colunasSomadas = [] {
        QStringList l;
        for (int mes = 1; mes <= 12; ++mes)
            l << QStringLiteral("MES%1").arg(mes);
        return l << QStringLiteral("RNPROC") << QStringLiteral("TOTAL") << QStringLiteral("VALOR")
                 << QStringLiteral("PERC1");
    }();
    const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> somas = {
        {2, {{3, 1}, {4, 1}}},
        {6, {{7, 1}, {8, 1}}},
        {1, {{2, 1}, {6, 1}, {10, 1}, {25, 1}}},
        {11, {{12, 1}, {13, 1}, {14, 1}, {15, 1}, {26, 1}, {27, 1}, {28, 1}}},
        {16, {{1, 1}, {11, -1}}},
    };
    for (const auto& [alvo, termos] : somas) {
        std::map<QString, double> colunas;
        for (const QString& coluna : colunasSomadas) {
            double soma = 0;
            for (const auto& [codigo, sinal] : termos) {
                const auto& linha = r[QString::number(codigo)];
                const auto it = linha.find(coluna);
                // A column the line does not have counts as 0, which is how VALOR and PERC1 come
                // out.
                soma += it == linha.end() ? 0.0 : sinal * it->second;
            }
            colunas[coluna] = Arredonda(soma, 2);
        }
        // Replaces the whole row, so anything to be kept on a sum line has to be written after
        // this loop.
        r[QString::number(alvo)] = colunas;
    }
    // The window's month labels: month and year as one number.
    for (int mes = 1; mes <= 12; ++mes)
        r[QStringLiteral("0")][QStringLiteral("MES%1").arg(mes)] =
            QStringLiteral("%1%2").arg(mes).arg(ano).toInt();
    // The RCL section: annex 3's RCL (line 29) and its deductions (30, 32
    // and 35) as stored for December, the limits of the entity.
    std::map<int, double> anexo3;
    {
        // The year is bound as text here, unlike in the earlier queries, where it is a number.
        auto q =
            abre(c,
                 QStringLiteral("SELECT CODIGO, TOTAL FROM ANEXO_RREO_03 WHERE MES = '12' AND ANO = :ANO "
                                "AND LAYOUT_STN = 'S' AND CODIGO IN (29, 30, 32, 35) AND TIPO_RELATORIO "
                                "<> 'TRANSF' AND TIPO_RELATORIO <> 'TRANSF_BANCADA'"),
                 {{QStringLiteral("ANO"), QString::number(ano)}});
        // Should a code come back more than once, the last row read stays.
        for (q->first(); !q->eof(); q->next())
            anexo3[q->fieldByName(u"CODIGO").asInteger()] = q->fieldByName(u"TOTAL").asFloat();
    }
    const auto valor = [&](int codigo, double v) { r[QString::number(codigo)][QStringLiteral("VALOR")] = v; };
    // A code that was not stored reads as 0, because indexing the map creates it with that value.
    const double rcl = Arredonda(anexo3[29], 2);
    const double individual = Arredonda(anexo3[30], 2), bancada = Arredonda(anexo3[32], 2),
                 agentes = Arredonda(anexo3[35], 2);
    valor(17, rcl);
    valor(18, individual);
    valor(19, bancada);
    valor(29, agentes);
    valor(30, 0);
    // The base of all the percentages: 1000.00 less 10.00, 20.00 and 5.00 gives 965.00.
    const double ajustada = Arredonda(rcl - individual - bancada - agentes, 2);
    valor(20, ajustada);
    const double dtp = Arredonda(r[QStringLiteral("16")][QStringLiteral("TOTAL")] +
                                     r[QStringLiteral("16")][QStringLiteral("RNPROC")],
                                 2);
    valor(21, dtp);
    if (ajustada != 0)
        r[QStringLiteral("21")][QStringLiteral("PERC1")] = Arredonda(dtp / ajustada * 100, 2);
    const bool executivo = tipoEntidade == u"E";
    // 54 percent for the executive and 60 for the consolidated: on 1000.00 the executive's limit
    // is 540.00.
    const double maximo = Arredonda(ajustada * (executivo ? 54 : 60) / 100, 2);
    valor(22, maximo);
    // The two lower limits are taken from the rounded maximum: from 540.00 they are 513.00 and
    // 486.00.
    valor(23, Arredonda(maximo * 95 / 100, 2));
    valor(24, Arredonda(maximo * 90 / 100, 2));
    r[QStringLiteral("22")][QStringLiteral("PERC1")] = executivo ? 54 : 60;
    // 95 percent of 54 and of 60, written out; the next line does the same with 90 percent. A
    // change of the limits has to be made in these figures as well.
    r[QStringLiteral("23")][QStringLiteral("PERC1")] = executivo ? 51.3 : 57;
    r[QStringLiteral("24")][QStringLiteral("PERC1")] = executivo ? 48.6 : 54;
    return r;
}

} // namespace zuvera::bench
