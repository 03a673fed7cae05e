/*
 * Builds, as text, the SQL conditions that select the amounts of each annex line, with tokens in
 * braces where the column names will go. Small helpers turn lists of code prefixes into
 * parenthesised terms, which e and ou join and gruposDespesa assembles into the numbered expense
 * rules. testeDaFicha works the other way, taking a finished condition apart to keep what can be
 * tested without the element. Nothing here reads the database or keeps changing state; the
 * functions share only constant lists and tokens.
 */
#include "fiscal/rreo/anexo12/regras.h"

#include <functional>
#include <stdexcept>

namespace zuvera::fiscal::rreo::regras12 {

// The conditions every year's rules are written with (tokens in regras.h).

QString padroes(const QString& coluna, const QStringList& lista, bool negado) {
    // For column X and the list 10, 11 the result is (X LIKE '10%' OR X LIKE '11%'); negated, it
    // is (X NOT LIKE '10%' AND X NOT LIKE '11%'), because then no prefix may match. The list must
    // not be empty, as that would leave bare parentheses.
    QStringList termos;
    for (const QString& p : lista) {
        // A quote in a prefix would end the literal early and also upset the quote tracking in
        // termos. The assertion is active in debug builds only.
        Q_ASSERT(!p.contains(u'\''));
        termos.append(
            QStringLiteral("%1 %2LIKE '%3%'").arg(coluna, negado ? QStringLiteral("NOT ") : QString(), p));
    }
    return u'(' + termos.join(negado ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
}

QString algum(const QString& coluna, const QStringList& lista) {
    return padroes(coluna, lista, false);
}

QString nenhum(const QString& coluna, const QStringList& lista) {
    return padroes(coluna, lista, true);
}

QString e(const QStringList& partes) {
    // The outer parentheses let results be nested freely; without them an OR inside an AND would
    // be regrouped, since AND binds tighter.
    return u'(' + partes.join(QStringLiteral(" AND ")) + u')';
}

QString ou(const QStringList& partes) {
    return u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

namespace {

// Tells whether position i continues a word. Positions outside the text do not, so an operator at
// either end is still recognised, while the OR inside VALOR is not.
bool letra(const QString& t, qsizetype i) {
    if (i < 0 || i >= t.size())
        return false;
    const QChar c = t.at(i);
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The terms of t joined by `operador` (AND, OR) outside parentheses and
// quotes; t alone when there is one term. Empty when t is not balanced.
QStringList termos(const QString& t, QLatin1StringView operador) {
    // For example, "a AND (b AND c)" split by AND gives "a" and "(b AND c)". A balanced text gives
    // at least one entry, which is why an empty list can stand for an unbalanced one.
    QStringList partes;
    int nivel = 0;
    bool aspas = false;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A doubled quote inside a literal flips the state twice and so leaves it unchanged.
        if (c == u'\'')
            aspas = !aspas;
        else if (aspas)
            continue;
        else if (c == u'(')
            ++nivel;
        else if (c == u')' && --nivel < 0)
            return {};
        else if (nivel == 0 && !letra(t, i - 1) &&
                 QStringView(t).mid(i, operador.size()).compare(operador, Qt::CaseInsensitive) == 0 &&
                 !letra(t, i + operador.size())) {
            partes << t.mid(inicio, i - inicio).trimmed();
            inicio = i + operador.size();
        }
    }
    if (nivel != 0 || aspas)
        return {};
    partes << t.mid(inicio).trimmed();
    return partes;
}

// t without the parentheses that enclose all of it.
QString semParenteses(QString t) {
    t = t.trimmed();
    // Peels one pair at a time, so "((a))" ends as "a". The split by AND serves only as a balance
    // check here; its terms are not used.
    while (t.startsWith(u'(') && t.endsWith(u')')) {
        const QString dentro = t.mid(1, t.size() - 2);
        // "(a) AND (b)" is not enclosed: its inside does not balance.
        if (termos(dentro, QLatin1StringView("AND")).isEmpty())
            break;
        t = dentro.trimmed();
    }
    return t;
}

} // namespace

QString testeDaFicha(const QString& condicao) {
    const QString t = semParenteses(condicao);
    if (t.isEmpty() || termos(t, QLatin1StringView("AND")).isEmpty())
        return {};
    if (!t.contains(kElemento))
        return u'(' + t + u')';
    // Its AND is not a conjunction.
    if (t.contains(QStringLiteral("BETWEEN"), Qt::CaseInsensitive))
        return {};
    // OR is split before AND because it binds more loosely. One alternative without a test makes
    // the whole result empty: it could accept any record, so testing the others alone would lose
    // rows.
    if (const QStringList alternativas = termos(t, QLatin1StringView("OR")); alternativas.size() > 1) {
        QStringList testes;
        for (const QString& a : alternativas) {
            const QString teste = testeDaFicha(a);
            if (teste.isEmpty())
                return {};
            testes << teste;
        }
        return ou(testes);
    }
    // A single term that names the element gives none.
    QStringList testes;
    // In a conjunction, a part without a test can simply be dropped, since the remaining parts
    // must still hold.
    if (const QStringList partes = termos(t, QLatin1StringView("AND")); partes.size() > 1)
        for (const QString& parte : partes)
            if (const QString teste = testeDaFicha(parte); !teste.isEmpty())
                testes << teste;
    return testes.size() > 1 ? e(testes) : testes.value(0);
}

// Revenue.
const QString kCodre = QStringLiteral("{R}.CODRE");
const QString kFonteR = QStringLiteral("{R}.FONTE_STN");

QString cod(const QStringList& codigos) {
    return algum(kCodre, codigos);
}
QString semCod(const QStringList& codigos) {
    return nenhum(kCodre, codigos);
}
QString fonte(const QStringList& fontes) {
    return algum(kFonteR, fontes);
}
QString codFonte(const QStringList& codigos, const QStringList& fontes) {
    return e({cod(codigos), fonte(fontes)});
}

// Expense.
const QString kCfpro = QStringLiteral("{C}.CFPRO");
const QString kFonteD = QStringLiteral("{C}.FONTE_STN");
// Also the marker testeDaFicha looks for, so conditions on the element have to be written with
// this token.
const QString kElemento = QStringLiteral("{E}");
// The six codes must stay the same as those in kSubfuncoes, or a subfunction would fall into two
// groups or into none.
const QString kSaude = QStringLiteral("({SF} NOT IN ('301', '302', '303', '304', '305', '306'))");

QString cfpro(const QStringList& prefixos) {
    return algum(kCfpro, prefixos);
}
QString fonteD(const QStringList& fontes) {
    return algum(kFonteD, fontes);
}
QString elemento(const QString& grupo, const QStringList& exceto) {
    QString c = QStringLiteral("%1 LIKE '%2%'").arg(kElemento, grupo);
    return exceto.isEmpty() ? u'(' + c + u')' : e({c, nenhum(kElemento, exceto)});
}
QString modalidade(const char* lista) {
    // The list arrives already quoted and separated by commas, and goes into the text as it is.
    return QStringLiteral("{C}.MODALIDADE IN (%1)").arg(QString::fromLatin1(lista));
}

// ---------------------------------------------------------------------------
// Lists shared by the years.

const QStringList kPessoal = {"3.1.90.01",    "3.1.90.03",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12",
                              "3.1.90.91.13", "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19",
                              "3.1.90.91.23", "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29", "3.1.90.91.30",
                              "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37", "3.1.90.92.01", "3.1.90.92.03",
                              "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13"};

// The 103 subfunctions of function 10 that are not health's own, as ranges.
QStringList subfuncoesNaoSaude(const QString& prefixo) {
    // Both ends of a range are included. Codes are padded to three digits, so 31 after the prefix
    // "10." becomes "10.031"; unpadded, "10.31" as a LIKE prefix would match 310 to 319 instead.
    static const QList<std::pair<int, int>> faixas = {
        {31, 32},   {61, 62},   {91, 92},   {121, 131}, {151, 153}, {181, 183}, {211, 212},
        {241, 244}, {271, 274}, {331, 334}, {361, 368}, {391, 392}, {421, 423}, {451, 453},
        {481, 482}, {511, 512}, {541, 545}, {571, 573}, {605, 609}, {631, 632}, {661, 665},
        {691, 695}, {721, 722}, {751, 754}, {781, 785}, {811, 813}, {841, 847}};
    QStringList lista;
    for (const auto& [de, ate] : faixas)
        for (int s = de; s <= ate; ++s)
            lista.append(prefixo + QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0')));
    return lista;
}

QStringList comPessoal(const QStringList& antes, const QStringList& depois) {
    return antes + kPessoal + depois;
}

// ---------------------------------------------------------------------------
// Expense lines.

RegraDespesa regraDaLinhaDespesa(const RegrasDespesa& regras, int codigo) {
    // Returns a copy of the first rule with the code; a missing line throws, so no caller goes on
    // with an empty condition.
    for (const RegraDespesa& r : regras)
        if (r.codigo == codigo)
            return r;
    throw std::logic_error("annex 12 expense rules without line " + std::to_string(codigo));
}

// The position sets the line numbers in gruposDespesa, so reordering the list would move amounts
// to other lines.
const QStringList kSubfuncoes = {"301", "302", "303", "304", "305", "306"};

QString subfuncao(int i) {
    return cfpro({QStringLiteral("10.") + kSubfuncoes.at(i)});
}

QString outrasSubfuncoes() {
    return e({cfpro({"10"}), kSaude});
}

// The computed lines (23 to 42) and the lines not computed (78 to 97) of
// the seven subfunction groups, from each kind's current and capital tests;
// `naoSaude` is the not-computed "other subfunctions" condition.
RegrasDespesa gruposDespesa(const QString& computado, const QString& correnteComputada,
                            const QString& capital, const QString& naoComputado,
                            const std::function<QString(int)>& correnteNaoComputada, const QString& naoSaude,
                            bool consorcio) {
    // Lines come in steps of three per subfunction: index 0 gives 23 and 24, index 5 gives 38 and
    // 39, and the seventh group follows with 41 and 42. The third code of each step gets no rule
    // here.
    RegrasDespesa r;
    for (int i = 0; i < 6; ++i) {
        r.append({23 + 3 * i, e({subfuncao(i), computado, correnteComputada}), consorcio});
        r.append({24 + 3 * i, e({subfuncao(i), computado, capital}), consorcio});
    }
    r.append({41, e({outrasSubfuncoes(), computado, correnteComputada}), consorcio});
    r.append({42, e({outrasSubfuncoes(), computado, capital}), consorcio});
    r.append({46, e({cfpro({"10"}), modalidade("'36','46','76','96'"), computado})});
    r.append({47, e({cfpro({"10"}), modalidade("'35','45','75','95'"), computado})});
    for (int i = 0; i < 6; ++i) {
        // The current test is asked for by line number, so it can differ from line to line, while
        // the capital test is the same for all groups.
        r.append({78 + 3 * i, e({subfuncao(i), naoComputado, correnteNaoComputada(78 + 3 * i)})});
        r.append({79 + 3 * i, e({subfuncao(i), naoComputado, capital})});
    }
    r.append({96, e({naoSaude, naoComputado, correnteNaoComputada(96)})});
    r.append({97, e({naoSaude, naoComputado, capital})});
    return r;
}

} // namespace zuvera::fiscal::rreo::regras12
