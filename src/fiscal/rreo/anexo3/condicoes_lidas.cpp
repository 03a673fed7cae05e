/*
 * Turns the SQL conditions of the report lines into trees of tests and evaluates them on fetched
 * records. The text is split into tokens and read by recursive descent; equal tests of a source
 * are stored once and the tree refers to them by index. A record is run through its source's tests
 * in one go, and each condition then combines those results, with 1 for true, 0 for false and -1
 * for unknown. All conditions must be read before records are tested, because the results are
 * sized by the tests known at that moment. Text outside the supported grammar is refused, not
 * approximated.
 */
#include "fiscal/condicao_sql.h"
#include "fiscal/descida_logica.h"
#include "fiscal/rreo/anexo3/regras.h"

#include <stdexcept>

// The lines' conditions read and evaluated by the program, over rows the
// grouped read fetched, in the engine's own semantics.
namespace zuvera::fiscal::rreo::anexo3 {

namespace {

// Operators and punctuation carry their meaning in tipo alone and leave texto empty.
struct Token {
    enum Tipo { Palavra, Texto, Numero, Parametro, Abre, Fecha, Virgula, Igual, Concatena } tipo = Palavra;
    QString texto; // a word in upper case, a literal's value, a parameter's name
};

bool letra(QChar c) {
    return c.isLetter() || c == u'_' || c == u'$';
}

// Null when the text holds a character the rules never write.
std::optional<std::vector<Token>> tokens(const QString& s) {
    std::vector<Token> r;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            QString v;
            for (++i;; ++i) {
                // A literal still open at the end of the text makes the whole condition
                // unreadable.
                if (i >= s.size())
                    return std::nullopt;
                if (s.at(i) == u'\'') {
                    // A doubled quote inside a literal stands for one quote, so 'D''AGUA' is read
                    // as D'AGUA; a single one ends the literal.
                    if (i + 1 < s.size() && s.at(i + 1) == u'\'') {
                        v += u'\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s.at(i);
            }
            r.push_back({Token::Texto, v});
        } else if (c.isDigit()) {
            const qsizetype inicio = i;
            while (i < s.size() && s.at(i).isDigit())
                ++i;
            // Only plain whole numbers are read: 31 is accepted, while 3.1 and 31A make the
            // condition unreadable instead of being split into two tokens.
            if (i < s.size() && (letra(s.at(i)) || s.at(i) == u'.'))
                return std::nullopt;
            r.push_back({Token::Numero, s.mid(inicio, i - inicio)});
        } else if (letra(c) || c == u':') {
            const qsizetype inicio = c == u':' ? i + 1 : i;
            i = inicio;
            // The dot belongs to the word, so Y.FICHA arrives as one token and is split into alias
            // and column later. Upper-casing makes keywords and names independent of case, while
            // quoted literals keep theirs.
            while (i < s.size() && (letra(s.at(i)) || s.at(i).isDigit() || s.at(i) == u'.'))
                ++i;
            if (i == inicio)
                return std::nullopt;
            r.push_back({c == u':' ? Token::Parametro : Token::Palavra, s.mid(inicio, i - inicio).toUpper()});
        } else if (c == u'(' || c == u')' || c == u',' || c == u'=') {
            r.push_back({c == u'('   ? Token::Abre
                         : c == u')' ? Token::Fecha
                         : c == u',' ? Token::Virgula
                                     : Token::Igual,
                         {}});
            ++i;
        } else if (c == u'|' && i + 1 < s.size() && s.at(i + 1) == u'|') {
            r.push_back({Token::Concatena, {}});
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return r;
}

// Texts compare as the engine compares them: trailing blanks do not count.
QStringView semBrancosFinais(QStringView s) {
    // Only blanks at the end are dropped: "AB  " becomes "AB", but leading blanks and other white
    // space still count.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.first(n);
}

// The integer widths are treated alike because valorDe reads them all into one 64-bit value.
bool inteiro(dataset::FieldType t) {
    return t == dataset::FieldType::SmallInt || t == dataset::FieldType::Integer ||
           t == dataset::FieldType::BigInt;
}

} // namespace

using Fonte = CondicoesLidas::Fonte;
using No = CondicoesLidas::No;

// Reads one condition over the token list and records its columns and tests in the owner as it
// goes. The base class drives the logical operators through palavraAqui, avanca, noFim,
// entreParenteses and folha, while this class supplies the grammar of a single test. Anything
// unexpected is thrown as invalid_argument, which le turns into a refusal. The array of sources is
// indexed by alias, Y at 0, X at 1 and T at 2, and an empty entry means that the condition may not
// name that alias.
class CondicoesLidas::Leitor : public DescidaLogica<CondicoesLidas::Leitor, CondicoesLidas::No> {
public:
    Leitor(CondicoesLidas& dono, std::vector<Token> t, const QVariantMap& params,
           const std::array<std::optional<Fonte>, 3>& fontes)
        : m_dono(dono)
        , m_t(std::move(t))
        , m_params(params)
        , m_fontes(fontes) {}

    // The pieces are written to follow a template's first test, so "AND Y.A = '1'" is read as "Y.A
    // = '1'". An empty piece restricts nothing and is therefore true.
    No condicao() {
        if (m_t.empty())
            return No{No::Verdade};
        if (palavra(0, "AND"))
            ++m_p;
        return inteira();
    }

private:
    bool palavra(size_t p, const char* w) const {
        return p < m_t.size() && m_t[p].tipo == Token::Palavra && m_t[p].texto == QLatin1String(w);
    }
    bool tipo(size_t p, Token::Tipo t) const { return p < m_t.size() && m_t[p].tipo == t; }
    void exige(Token::Tipo t) {
        if (!tipo(m_p, t))
            throw std::invalid_argument("unexpected token");
        ++m_p;
    }
    void exige(const char* w) {
        if (!palavra(m_p, w))
            throw std::invalid_argument("unexpected word");
        ++m_p;
    }

    friend class DescidaLogica<Leitor, No>;
    bool palavraAqui(const char* w) const { return palavra(m_p, w); }
    void avanca() { ++m_p; }
    bool noFim() const { return m_p == m_t.size(); }
    // A parenthesized condition, unless the parenthesis opens an operand,
    // as in "(Y.A||Y.B) LIKE ...".
    std::optional<No> entreParenteses() {
        if (!tipo(m_p, Token::Abre))
            return std::nullopt;
        // For "(Y.A||Y.B) LIKE ..." the first attempt reads Y.A, meets the concatenation where a
        // test should follow, and throws. The position goes back to the parenthesis so that folha
        // can read it as an operand. A column registered in the failed attempt is found again by
        // name, so it gets the same index.
        const size_t volta = m_p;
        try {
            ++m_p;
            No n = ou();
            exige(Token::Fecha);
            return n;
        } catch (const std::invalid_argument&) {
            m_p = volta;
            return std::nullopt;
        }
    }
    No folha() { return teste(); }

    // A column "A.COLUNA" of an alias this condition may name.
    void coluna(Teste& t) {
        if (!tipo(m_p, Token::Palavra))
            throw std::invalid_argument("column expected");
        const QStringList partes = m_t[m_p].texto.split(u'.');
        if (partes.size() != 2 || partes[0].size() != 1 || partes[1].isEmpty() || !letra(partes[1].at(0)))
            throw std::invalid_argument("column expected");
        // The position in "YXT" is the index used in every per-alias array, so the order of the
        // letters must match the order in which callers pass sources and results. Columns joined
        // by concatenation must share one alias, because a test is evaluated on a single record.
        const int alias = QStringLiteral("YXT").indexOf(partes[0]);
        if (alias < 0 || !m_fontes[size_t(alias)] || (t.alias >= 0 && t.alias != alias))
            throw std::invalid_argument("alias not read here");
        t.alias = alias;
        // The list belongs to the source and not to the alias: if Y and X read the same source,
        // Y.FICHA and X.FICHA share one entry. The index is also the position of the value in the
        // record later given to testes, so the fetched columns must follow this order.
        QStringList& colunas = m_dono.m_colunas[size_t(*m_fontes[size_t(alias)])];
        qsizetype i = colunas.indexOf(partes[1]);
        if (i < 0) {
            i = colunas.size();
            colunas.append(partes[1]);
        }
        t.colunas.push_back(int(i));
        ++m_p;
    }

    ValorColuna literal() {
        if (tipo(m_p, Token::Texto))
            return {ValorColuna::Texto, m_t[m_p++].texto};
        if (tipo(m_p, Token::Numero))
            return {ValorColuna::Inteiro, {}, m_t[m_p++].texto.toLongLong()};
        throw std::invalid_argument("literal expected");
    }

    No teste() {
        // A comparison of two numbers is settled while reading: "1 = 1" becomes a true node and "1
        // = 2" a false one, with no test stored.
        if (tipo(m_p, Token::Numero) && tipo(m_p + 1, Token::Igual) && tipo(m_p + 2, Token::Numero)) {
            const bool igual = m_t[m_p].texto.toLongLong() == m_t[m_p + 2].texto.toLongLong();
            m_p += 3;
            return No{igual ? No::Verdade : No::Falso};
        }
        Teste t;
        if (tipo(m_p, Token::Abre)) {
            ++m_p;
            coluna(t);
            while (tipo(m_p, Token::Concatena)) {
                ++m_p;
                coluna(t);
            }
            exige(Token::Fecha);
            // A parenthesis that opens an operand must hold a concatenation of at least two
            // columns.
            if (t.colunas.size() < 2)
                throw std::invalid_argument("a parenthesized column");
        } else {
            coluna(t);
        }
        if (palavra(m_p, "NOT")) {
            t.negado = true;
            ++m_p;
        }
        if (palavra(m_p, "LIKE")) {
            ++m_p;
            t.op = Teste::Como;
            if (palavra(m_p, "CAST")) {
                ++m_p;
                exige(Token::Abre);
                t.literais.push_back(parametro());
                exige("AS");
                exige("VARCHAR");
                exige(Token::Abre);
                exige(Token::Numero);
                exige(Token::Fecha);
                exige(Token::Fecha);
            } else if (tipo(m_p, Token::Parametro)) {
                t.literais.push_back(parametro());
            } else if (tipo(m_p, Token::Texto)) {
                t.literais.push_back(literal());
            } else {
                throw std::invalid_argument("pattern expected");
            }
        } else if (palavra(m_p, "IN")) {
            ++m_p;
            // IN and "=" share one operation; "=" is simply a list with a single literal.
            t.op = Teste::Igual;
            exige(Token::Abre);
            t.literais.push_back(literal());
            while (tipo(m_p, Token::Virgula)) {
                ++m_p;
                t.literais.push_back(literal());
            }
            exige(Token::Fecha);
        } else if (!t.negado && tipo(m_p, Token::Igual)) {
            ++m_p;
            t.op = Teste::Igual;
            t.literais.push_back(literal());
        } else if (!t.negado && palavra(m_p, "IS")) {
            ++m_p;
            t.op = Teste::Nulo;
            if (palavra(m_p, "NOT")) {
                t.negado = true;
                ++m_p;
            }
            exige("NULL");
        } else {
            throw std::invalid_argument("test expected");
        }
        // The same test under another alias of the same source is the same test.
        const bool negado = t.negado;
        // The negation is taken off before the search, so "Y.A IN ('1')" and "Y.A NOT IN ('1')"
        // share one stored test and the second only gains a negation node.
        t.negado = false;
        const Fonte fonte = *m_fontes[size_t(t.alias)];
        std::vector<Teste>& testes = m_dono.m_testes[size_t(fonte)];
        size_t i = 0;
        while (i < testes.size() &&
               !(testes[i].colunas == t.colunas && testes[i].op == t.op && testes[i].literais == t.literais))
            ++i;
        if (i == testes.size())
            testes.push_back(t);
        // The node keeps the alias of this occurrence, because a shared test may be asked of the Y
        // record in one place and of the X record in another.
        No folha{No::Teste, int(i), {}, t.alias};
        return negado ? No{No::Nao, -1, {std::move(folha)}} : folha;
    }

    ValorColuna parametro() {
        if (!tipo(m_p, Token::Parametro))
            throw std::invalid_argument("parameter expected");
        // The tokenizer has upper-cased the name, so the keys of the map must be in upper case to
        // be found.
        const QString nome = m_t[m_p++].texto;
        const auto it = m_params.constFind(nome);
        if (it == m_params.cend())
            throw std::invalid_argument("unbound parameter");
        // A null parameter is kept as a null pattern, which leaves the LIKE unknown for every
        // record. An unbound one makes the condition unreadable.
        if (it->isNull())
            return {};
        return {ValorColuna::Texto, it->toString()};
    }

    CondicoesLidas& m_dono;
    std::vector<Token> m_t;
    const QVariantMap& m_params;
    std::array<std::optional<Fonte>, 3> m_fontes;
    size_t m_p = 0;
};

// Returns the index that avalia expects, or -1 when the text cannot be read. Parameter values are
// copied into the tests here, so a condition has to be read again when a parameter changes.
int CondicoesLidas::le(const QString& texto, const QVariantMap& params,
                       const std::array<std::optional<Fonte>, 3>& fontes) {
    std::optional<std::vector<Token>> t = tokens(texto);
    if (!t)
        return -1;
    // A condition that cannot be read leaves no column or test behind.
    const auto colunas = m_colunas;
    // Reading only appends to these lists, so putting the copies back leaves the indexes held by
    // earlier conditions valid. The condition itself is stored only after it was read in full.
    const auto testes = m_testes;
    try {
        m_condicoes.push_back(Leitor(*this, std::move(*t), params, fontes).condicao());
    } catch (const std::invalid_argument&) {
        m_colunas = colunas;
        m_testes = testes;
        return -1;
    }
    return int(m_condicoes.size()) - 1;
}

// Tells whether the source's column types let the tests be evaluated as written; testes and
// valorDe rely on this having held. The types come in the order of the source's column list, and
// one column that is neither text nor integer refuses the source, even if the tests on it would
// only ask for null.
bool CondicoesLidas::cabe(Fonte fonte, const QList<dataset::FieldType>& tipos) const {
    for (const dataset::FieldType t : tipos)
        if (t != dataset::FieldType::String && !inteiro(t))
            return false;
    for (const Teste& t : m_testes[size_t(fonte)]) {
        for (const int c : t.colunas) {
            const bool texto = tipos.at(c) == dataset::FieldType::String;
            // Concatenation and LIKE work on the text part of a value, which an integer leaves
            // empty.
            if (t.colunas.size() > 1 && !texto)
                return false;
            if (t.op == Teste::Como && !texto)
                return false;
            if (t.op == Teste::Igual)
                for (const ValorColuna& l : t.literais)
                    if ((l.tipo == ValorColuna::Texto) != texto)
                        return false;
        }
    }
    return true;
}

CondicoesLidas::Resultados CondicoesLidas::testes(Fonte fonte,
                                                  const std::vector<ValorColuna>& registro) const {
    const std::vector<Teste>& testes = m_testes[size_t(fonte)];
    // Every test starts as unknown, so the branches below can leave a null operand alone and still
    // give the result SQL would.
    Resultados r(testes.size(), -1);
    for (size_t i = 0; i < testes.size(); ++i) {
        const Teste& t = testes[i];
        ValorColuna v = registro.at(size_t(t.colunas.front()));
        // One null part makes the whole concatenation null, and the loop then stops.
        for (size_t k = 1; k < t.colunas.size() && v.tipo != ValorColuna::Nulo; ++k) {
            const ValorColuna& outro = registro.at(size_t(t.colunas[k]));
            if (outro.tipo == ValorColuna::Nulo)
                v = {};
            else
                v.texto += outro.texto;
        }
        switch (t.op) {
        case Teste::Nulo:
            r[i] = v.tipo == ValorColuna::Nulo ? 1 : 0;
            break;
        case Teste::Como:
            // Both texts go to the matcher with their trailing blanks, unlike in the equality
            // below.
            if (v.tipo != ValorColuna::Nulo && t.literais.front().tipo != ValorColuna::Nulo)
                r[i] = comoLike(v.texto, t.literais.front().texto) ? 1 : 0;
            break;
        case Teste::Igual: {
            if (v.tipo == ValorColuna::Nulo)
                break;
            // A match ends the search with 1. A null literal turns a miss into unknown, as in SQL,
            // but a later literal may still match.
            signed char achou = 0;
            for (const ValorColuna& l : t.literais) {
                if (l.tipo == ValorColuna::Nulo) {
                    achou = -1;
                } else if (v.tipo == ValorColuna::Texto
                               ? semBrancosFinais(v.texto) == semBrancosFinais(l.texto)
                               : v.inteiro == l.inteiro) {
                    achou = 1;
                    break;
                }
            }
            r[i] = achou;
            break;
        }
        }
    }
    return r;
}

// Walks the tree recursively over results already computed, so no column is read again here. The
// -1 of an unknown test is handed on to the logical helpers and not taken as false.
signed char CondicoesLidas::valor(const No& no, const std::array<const Resultados*, 3>& testes) {
    switch (no.tipo) {
    case No::Verdade:
        return 1;
    case No::Falso:
        return 0;
    case No::Teste:
        // An alias's results are reached only when a test names it, so the entry of an alias the
        // condition does not use is never dereferenced.
        return testes[size_t(no.alias)]->at(size_t(no.teste));
    case No::Nao:
        return nega(valor(no.filhos.front(), testes));
    case No::E:
        return conjuncao(no.filhos, [&](const No& f) { return valor(f, testes); });
    case No::Ou:
        return disjuncao(no.filhos, [&](const No& f) { return valor(f, testes); });
    }
    return -1;
}

// Takes an index returned by le; its -1 must be sorted out before this call. A condition holds for
// a record only when the answer is 1, since -1 also differs from zero.
signed char CondicoesLidas::avalia(int condicao, const std::array<const Resultados*, 3>& testes) const {
    return valor(m_condicoes.at(size_t(condicao)), testes);
}

ValorColuna CondicoesLidas::valorDe(const dataset::Field& campo) {
    // Null is checked before the type, because a null field still has one. Whatever is not text is
    // read as an integer, which is right only for the types cabe accepts.
    if (campo.isNull())
        return {};
    if (campo.type() == dataset::FieldType::String)
        return {ValorColuna::Texto, campo.asString()};
    return {ValorColuna::Inteiro, {}, campo.asLargeInt()};
}

} // namespace zuvera::fiscal::rreo::anexo3
