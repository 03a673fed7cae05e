/*
 * Turns a set of SQL conditions into truth tables over the distinct column values of one table.
 * Each condition is cut into tokens and parsed into a tree whose leaves are indices into a
 * predicate list shared by the whole set. The predicates are then grouped by the columns they name
 * and put to the engine group by group, and each full combination of columns gets its answers by
 * looking up its predicates and folding the trees. Two things tie the steps together: an index
 * held by a tree must keep its place in the list, and both sides of a lookup must build the key
 * text the same way.
 */
#include "fiscal/rreo/anexo8/predicados.h"

#include "fiscal/annex_store.h"
#include "fiscal/condicao_sql.h"
#include "fiscal/descida_logica.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <map>
#include <QRegularExpression>
#include <stdexcept>

namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// A piece of a condition's text: a quoted literal or name, a parenthesis,
// a word, or a run of other characters.
struct Token {
    enum Tipo { Palavra, Abre, Fecha, Outro } tipo = Outro;
    // Half-open range in the source text, so a predicate can be cut out exactly as it was written.
    qsizetype inicio = 0, fim = 0;
    QString palavra; // upper case, words only
};

// Names keep their dots, so Y.FICHA is one word. Quoted text stays of type Outro, which is why an
// AND or a parenthesis inside a literal cannot split a condition.
std::vector<Token> tokens(const QString& s) {
    std::vector<Token> r;
    const auto ehPalavra = [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
    };
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.inicio = i;
        if (c == u'\'' || c == u'"') {
            ++i;
            for (;;) {
                if (i >= s.size())
                    throw std::invalid_argument("unterminated quote");
                if (s.at(i) == c) {
                    // A doubled quote is an escaped one and does not close the literal: 'D''AGUA'
                    // is one token.
                    if (i + 1 < s.size() && s.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == u'(' || c == u')') {
            t.tipo = c == u'(' ? Token::Abre : Token::Fecha;
            ++i;
        } else if (ehPalavra(c)) {
            while (i < s.size() && ehPalavra(s.at(i)))
                ++i;
            t.tipo = Token::Palavra;
            t.palavra = s.mid(t.inicio, i - t.inicio).toUpper();
        } else {
            while (i < s.size() && !s.at(i).isSpace() && !ehPalavra(s.at(i)) && s.at(i) != u'(' &&
                   s.at(i) != u')' && s.at(i) != u'\'' && s.at(i) != u'"')
                ++i;
        }
        t.fim = i;
        r.push_back(t);
    }
    return r;
}

using No = CondicoesPorPredicado::No;

// Supplies the leaves and the token cursor, while the AND, OR and NOT levels come from
// DescidaLogica. It holds references to the text and the predicate list, so both must outlive it.
class Separador : public DescidaLogica<Separador, No> {
public:
    Separador(const QString& texto, QStringList& predicados)
        : m_texto(texto)
        , m_t(tokens(texto))
        , m_predicados(predicados) {}

    No condicao() { return inteira(); }

private:
    bool palavra(size_t p, const char* w) const {
        return p < m_t.size() && m_t[p].tipo == Token::Palavra && m_t[p].palavra == QLatin1String(w);
    }
    // Where a condition may end: the text's end, AND, OR or a closing parenthesis.
    bool fronteira(size_t p) const {
        return p >= m_t.size() || m_t[p].tipo == Token::Fecha || palavra(p, "AND") || palavra(p, "OR");
    }

    friend class DescidaLogica<Separador, No>;
    bool palavraAqui(const char* w) const { return palavra(m_p, w); }
    void avanca() { ++m_p; }
    bool noFim() const { return m_p == m_t.size(); }
    // A parenthesized condition, unless the parenthesis opens an operand of
    // a predicate, as in "(A) LIKE 'X'".
    std::optional<No> entreParenteses() {
        // Tries the parenthesis as a group first and undoes the attempt when it does not fit,
        // returning nothing so that the text can be read as a predicate.
        if (m_p >= m_t.size() || m_t[m_p].tipo != Token::Abre)
            return std::nullopt;
        const size_t volta = m_p;
        const qsizetype conhecidos = m_predicados.size();
        try {
            ++m_p;
            No n = ou();
            // In "(A) LIKE 'X'" the closing parenthesis is followed by LIKE, which cannot end a
            // condition, so the group reading is dropped and the whole text becomes one predicate.
            if (m_p < m_t.size() && m_t[m_p].tipo == Token::Fecha && fronteira(m_p + 1)) {
                ++m_p;
                return n;
            }
        } catch (const std::invalid_argument&) {
        }
        // The failed attempt may have added predicates such as the bare A. New texts are only
        // appended, so cutting the list back to its former length leaves earlier indices valid.
        m_p = volta;
        while (m_predicados.size() > conhecidos)
            m_predicados.removeLast();
        return std::nullopt;
    }
    No folha() { return predicado(); }

    // Takes tokens up to an AND, OR or closing parenthesis at its own level. Anything deeper
    // belongs to the predicate, so the AND inside "IN (SELECT ... AND ...)" does not end it.
    No predicado() {
        const size_t inicio = m_p;
        int nivel = 0;
        bool entre = false; // BETWEEN takes the next AND
        while (m_p < m_t.size()) {
            const Token& t = m_t[m_p];
            if (nivel == 0) {
                if (t.tipo == Token::Fecha || palavra(m_p, "OR"))
                    break;
                // In "A BETWEEN 1 AND 2 AND B = 3" the first AND is consumed and clears the flag,
                // and the second ends the predicate.
                if (palavra(m_p, "AND")) {
                    if (!entre)
                        break;
                    entre = false;
                }
                if (palavra(m_p, "BETWEEN"))
                    entre = true;
            }
            if (t.tipo == Token::Abre)
                ++nivel;
            else if (t.tipo == Token::Fecha)
                --nivel;
            ++m_p;
        }
        if (m_p == inicio || nivel != 0)
            throw std::invalid_argument("empty or unbalanced predicate");
        const QString texto = m_texto.mid(m_t[inicio].inicio, m_t[m_p - 1].fim - m_t[inicio].inicio);
        // The text is compared as written, so two conditions share a predicate when their spelling
        // and spacing match.
        qsizetype i = m_predicados.indexOf(texto);
        if (i < 0) {
            i = m_predicados.size();
            m_predicados << texto;
        }
        return No{No::Predicado, int(i), {}};
    }

    const QString& m_texto;
    std::vector<Token> m_t;
    QStringList& m_predicados;
    size_t m_p = 0;
};

// The text of a row's values of `quantos` fields from `inicio`, a null told
// apart from any text.
QString chaveDosCampos(const dataset::Query& q, int inicio, int quantos) {
    QString k;
    // A null gives a different mark from an empty text, and the closing zero character keeps
    // "a","bc" apart from "ab","c". The key of several fields is exactly the single-field keys
    // joined in order, which avalia relies on.
    for (int i = inicio; i < inicio + quantos; ++i) {
        const dataset::Field& f = q.field(i);
        k += f.isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + f.asString();
        k += QChar(0);
    }
    return k;
}

// The distinct combinations of `colunas` of the table's rows, kept apart
// where only trailing blanks differ, read as `alias`.
QString combinacoes(const QString& tabela, const QString& filtro, const QString& alias,
                    const QStringList& colunas, const QString& depois) {
    QStringList derivada, externa;
    for (int c = 0; c < colunas.size(); ++c) {
        // The engine compares 'A' and 'A ' as equal, so DISTINCT alone would keep one of them and
        // the other's key would later be missing. The byte length separates them, and the numbered
        // name keeps the derived columns unique.
        derivada << QStringLiteral("X.%1, OCTET_LENGTH(X.%1) AS TAMANHO_%2").arg(colunas[c]).arg(c);
        externa << QStringLiteral("%1.%2").arg(alias, colunas[c]);
    }
    return QStringLiteral("SELECT ") + externa.join(QStringLiteral(", ")) + depois +
           QStringLiteral(" FROM (SELECT DISTINCT ") + derivada.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM %1 X WHERE %2) %3").arg(tabela, filtro, alias);
}

// Predicates of this many share a statement.
constexpr int kPredicadosPorConsulta = 200;

} // namespace

QString CondicoesPorPredicado::chave(const dataset::Query& q, int inicio, int quantos) {
    return chaveDosCampos(q, inicio, quantos);
}

No CondicoesPorPredicado::separa(const QString& condicao, QStringList& predicados) {
    static const QRegularExpression caso(QStringLiteral("\\bCASE\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const qsizetype antes = predicados.size();
    // The AND and OR within a CASE are not at parenthesis level, so splitting there would tear the
    // expression apart. The word inside a literal also lands here, which costs sharing but not
    // correctness.
    if (!condicao.contains(caso)) {
        try {
            // The constructor already scans the text and throws on an unterminated quote, so
            // construction has to stay inside the try.
            return Separador(condicao, predicados).condicao();
        } catch (const std::invalid_argument&) {
            // Drops the predicates of the abandoned split before the whole condition is entered as
            // one.
            while (predicados.size() > antes)
                predicados.removeLast();
        }
    }
    qsizetype i = predicados.indexOf(condicao);
    if (i < 0) {
        i = predicados.size();
        predicados << condicao;
    }
    return No{No::Predicado, int(i), {}};
}

signed char CondicoesPorPredicado::valor(const No& no, const std::vector<signed char>& predicados) {
    switch (no.tipo) {
    case No::Predicado:
        return predicados.at(size_t(no.predicado));
    case No::Nao:
        return nega(valor(no.filhos.front(), predicados));
    case No::E:
        return conjuncao(no.filhos, [&](const No& f) { return valor(f, predicados); });
    case No::Ou:
        return disjuncao(no.filhos, [&](const No& f) { return valor(f, predicados); });
    }
    return -1;
}

// The columns must be given in upper case and there must be at least one, as the select list is
// built from them. The statements are opened without parameters, so the conditions cannot hold
// any.
CondicoesPorPredicado::Combinacoes CondicoesPorPredicado::avalia(dataset::Connection& conexao,
                                                                 const QString& tabela, const QString& filtro,
                                                                 const QString& alias,
                                                                 const QStringList& colunas,
                                                                 const std::vector<QString>& condicoes) {
    QStringList predicados;
    std::vector<No> arvores;
    for (const QString& c : condicoes)
        arvores.push_back(separa(c, predicados));

    // Each predicate by the columns it names (all of them where it names none).
    const QRegularExpression coluna(QStringLiteral("(?<![A-Za-z0-9_.\"])%1\\.([A-Za-z_][A-Za-z0-9_]*)")
                                        .arg(QRegularExpression::escape(alias)));
    std::map<std::vector<int>, std::vector<int>> porColunas;
    for (int p = 0; p < predicados.size(); ++p) {
        std::vector<int> usadas;
        bool todas = false;
        for (auto it = coluna.globalMatch(predicados[p]); it.hasNext();) {
            // A name outside the given columns makes the predicate depend on all of them, the
            // cautious choice.
            const qsizetype c = colunas.indexOf(it.next().captured(1).toUpper());
            if (c < 0)
                todas = true;
            else
                usadas.push_back(int(c));
        }
        if (todas || usadas.empty()) {
            usadas.clear();
            for (int c = 0; c < colunas.size(); ++c)
                usadas.push_back(c);
        }
        // Sorted and without repeats, so predicates naming the same columns in another order fall
        // into one group, and the order matches the one in which the group's key is rebuilt below.
        std::sort(usadas.begin(), usadas.end());
        usadas.erase(std::unique(usadas.begin(), usadas.end()), usadas.end());
        porColunas[usadas].push_back(p);
    }

    // Each predicate's value on the distinct values of its columns, read as
    // a truth value (null where unknown): each text written once.
    struct Grupo {
        std::vector<int> colunas, predicados;
        std::unordered_map<QString, std::vector<signed char>> valores;
    };
    std::vector<Grupo> grupos;
    for (auto& [usadas, ps] : porColunas) {
        Grupo g{usadas, ps, {}};
        QStringList nomes;
        for (int c : usadas)
            nomes << colunas[c];
        const int nc = int(nomes.size());
        for (int inicio = 0; inicio < int(ps.size()); inicio += kPredicadosPorConsulta) {
            const int fimBloco = std::min(int(ps.size()), inicio + kPredicadosPorConsulta);
            QString casos;
            for (int k = inicio; k < fimBloco; ++k)
                casos += QStringLiteral(", (%1)").arg(predicados[ps[k]]);
            const auto q = abreConsulta(conexao, {combinacoes(tabela, filtro, alias, nomes, casos), {}});
            for (q->first(); !q->eof(); q->next()) {
                std::vector<signed char>& v = g.valores[chaveDosCampos(*q, 0, nc)];
                // Later blocks find the vector already there and fill their own stretch of it,
                // since k counts over the whole group.
                v.resize(ps.size(), -1);
                for (int k = inicio; k < fimBloco; ++k) {
                    // The key columns come first: with 2 columns and a block starting at 200,
                    // predicate 203 is field 5.
                    const dataset::Field& f = q->field(nc + k - inicio);
                    v[size_t(k)] = f.isNull() ? -1 : static_cast<signed char>(f.asBoolean() ? 1 : 0);
                }
            }
        }
        grupos.push_back(std::move(g));
    }

    // Each combination of all the columns, its conditions from its predicates.
    Combinacoes r;
    const auto q = abreConsulta(conexao, {combinacoes(tabela, filtro, alias, colunas, QString()), {}});
    const int n = int(colunas.size());
    std::vector<QString> partes(static_cast<size_t>(n));
    // Reused from row to row without clearing, because each predicate belongs to exactly one group
    // and is overwritten every time.
    std::vector<signed char> valores(size_t(predicados.size()), -1);
    for (q->first(); !q->eof(); q->next()) {
        for (int c = 0; c < n; ++c)
            partes[size_t(c)] = chaveDosCampos(*q, c, 1);
        for (const Grupo& g : grupos) {
            QString k;
            for (int c : g.colunas)
                k += partes[size_t(c)];
            const auto v = g.valores.find(k);
            // A row's values in the group's columns should be among those read earlier, so a miss
            // means the reads disagree, and stopping is better than counting a wrong amount.
            if (v == g.valores.end())
                throw std::logic_error("annex 8: a combination outside the values of its columns");
            for (size_t i = 0; i < g.predicados.size(); ++i)
                valores[size_t(g.predicados[i])] = v->second[i];
        }
        QString chave;
        for (const QString& p : partes)
            chave += p;
        std::vector<char>& f = r[chave];
        f.resize(condicoes.size());
        // Unknown counts as not holding, as in a WHERE clause. It is reduced here and not earlier,
        // because NOT of unknown must stay unknown within the tree.
        for (size_t i = 0; i < arvores.size(); ++i)
            f[i] = valor(arvores[i], valores) == 1;
    }
    return r;
}

} // namespace zuvera::fiscal::rreo::anexo8
