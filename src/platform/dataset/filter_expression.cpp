/*
 * Turns a filter text into a tree of nodes and tests rows against that tree. parse cuts the text
 * into tokens and a recursive-descent parser builds the tree, binding field names to positions in
 * the field list; matches then walks the tree for one row through evaluate. Values pass between
 * nodes as QVariant, where an invalid one stands for null, and the value at the root is reduced to
 * a bool. Bad syntax, unknown fields and excessive depth are raised while parsing, whereas
 * evaluation answers operands it cannot use with null or false.
 */
#include "platform/dataset/filter_expression.h"

#include "platform/dataset/database_error.h"

#include <cmath>
#include <QRegularExpression>
#include <vector>

namespace zuvera::dataset {

// The kind decides which members count. And and Or hold two or more args; Compare and Arith hold
// two; Like holds two, plus a third for ESCAPE; Not, IsNull and Function hold one. A Constant
// whose variant is left invalid is NULL.
struct FilterExpression::Node {
    enum Kind { Constant, FieldRef, Not, And, Or, Compare, Like, IsNull, Arith, Function } kind;
    QVariant constant;
    // Position in the field list, and equally in the row values given to evaluate, so both must
    // keep the same order.
    int field = -1;
    QString op; // comparison or arithmetic operator, function name
    // Set for NOT LIKE and IS NOT NULL only; a leading NOT gets a node of its own.
    bool negate = false;
    int depth = 1;                           // levels below and including this node
    std::vector<std::unique_ptr<Node>> args; // AND and OR take any number of terms
};

namespace {

using Node = FilterExpression::Node;

struct Token {
    enum Type { End, Name, Number, String, Op, LParen, RParen } type;
    QString text;
};

// Parsing, evaluating and freeing an expression recurse once per level.
constexpr int kMaxDepth = 200;

[[noreturn]] void syntaxError(const QString& text) {
    throw DatabaseError(QStringLiteral("Expressão de filtro inválida: %1").arg(text));
}

[[noreturn]] void tooDeep() {
    throw DatabaseError(
        QStringLiteral("Expressão de filtro aninhada demais: o limite é de %1 níveis.").arg(kMaxDepth));
}

// The list ends with an End token, so the parser can peek without checking bounds. An empty text
// yields End alone, which parsePrimary then refuses.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> tokens;
    int i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            QString text;
            ++i;
            for (;;) {
                if (i >= s.size())
                    syntaxError(s);
                // A quote followed by another is one literal quote, and a single one closes the
                // string: 'D''Or' gives D'Or. Reaching the end of the text first is a syntax
                // error.
                if (s[i] == u'\'') {
                    if (i + 1 < s.size() && s[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            tokens.push_back({Token::String, text});
        } else if (c.isDigit() || (c == u'.' && i + 1 < s.size() && s[i + 1].isDigit())) {
            const int start = i;
            // Takes any run of digits and points, so 1.2.3 is one token here and is refused later,
            // when parsePrimary converts it.
            while (i < s.size() && (s[i].isDigit() || s[i] == u'.'))
                ++i;
            tokens.push_back({Token::Number, s.mid(start, i - start)});
        } else if (c.isLetter() || c == u'_') {
            const int start = i;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'$'))
                ++i;
            tokens.push_back({Token::Name, s.mid(start, i - start)});
        } else if (c == u'(') {
            tokens.push_back({Token::LParen, QStringLiteral("(")});
            ++i;
        } else if (c == u')') {
            tokens.push_back({Token::RParen, QStringLiteral(")")});
            ++i;
        } else {
            // Two-character operators come first because the first match wins; otherwise "<="
            // would be split into "<" and "=".
            static const QStringList ops = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                            QStringLiteral("!="), QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral(">"),  QStringLiteral("+"),  QStringLiteral("-"),
                                            QStringLiteral("*"),  QStringLiteral("/")};
            bool found = false;
            for (const QString& op : ops) {
                if (QStringView(s).mid(i).startsWith(op)) {
                    // Both spellings of "not equal" become "<>", the only one that the parser and
                    // evaluate test for.
                    tokens.push_back({Token::Op, op == u"!=" ? QStringLiteral("<>") : op});
                    i += static_cast<int>(op.size());
                    found = true;
                    break;
                }
            }
            if (!found)
                syntaxError(s);
        }
    }
    tokens.push_back({Token::End, {}});
    return tokens;
}

// Each parse method handles one level of precedence and calls the next tighter one: OR, AND, NOT,
// comparison, additive, multiplicative, primary. They share the token position and the recursion
// level. The field list is held by reference and must outlive the parser.
class Parser {
public:
    Parser(const QString& text, const QList<FieldDef>& defs)
        : m_text(text)
        , m_tokens(tokenize(text))
        , m_defs(defs) {}

    std::unique_ptr<Node> parseAll() {
        auto node = parseOr();
        // A complete expression may still leave tokens behind: in "A = 1 = 2" the second "=" is
        // not consumed, since a comparison takes one operator, and the text is refused.
        if (peek().type != Token::End)
            syntaxError(m_text);
        return node;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    // May step past End, but the callers that can take End throw straight away, so nothing peeks
    // beyond the list.
    Token take() { return m_tokens[m_pos++]; }
    bool isKeyword(const char* word) const {
        return peek().type == Token::Name &&
               peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    static std::unique_ptr<Node> make(Node::Kind kind) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        return n;
    }

    // Keeps depth equal to the height of the tree, which Level cannot see: "1+1+1" is parsed in a
    // loop yet nests to the left. Each further "+" adds a level, so 199 of them reach depth 200
    // and the next one is refused.
    static void add(Node& parent, std::unique_ptr<Node> child) {
        parent.depth = std::max(parent.depth, child->depth + 1);
        if (parent.depth > kMaxDepth)
            tooDeep();
        parent.args.push_back(std::move(child));
    }

    // One level of the parser's recursion.
    struct Level {
        // Counts nesting that leaves no node behind: "((1))" enters parseOr three times but yields
        // a single constant. The destructor gives the level back on return.
        explicit Level(int& depth)
            : m_depth(++depth) {
            if (depth > kMaxDepth)
                tooDeep();
        }
        ~Level() { --m_depth; }
        int& m_depth;
    };

    // A chain "a OR b OR c" is one node, however long.
    std::unique_ptr<Node> parseOr() {
        const Level level(m_level);
        auto first = parseAnd();
        // A lone term is returned unwrapped, so that passing through this method adds no depth to
        // the tree.
        if (!isKeyword("OR"))
            return first;
        auto n = make(Node::Or);
        add(*n, std::move(first));
        while (isKeyword("OR")) {
            take();
            add(*n, parseAnd());
        }
        return n;
    }

    // Binds tighter than OR: "A OR B AND C" becomes Or(A, And(B, C)).
    std::unique_ptr<Node> parseAnd() {
        auto first = parseNot();
        if (!isKeyword("AND"))
            return first;
        auto n = make(Node::And);
        add(*n, std::move(first));
        while (isKeyword("AND")) {
            take();
            add(*n, parseNot());
        }
        return n;
    }

    std::unique_ptr<Node> parseNot() {
        if (isKeyword("NOT")) {
            // NOT calls itself without going through parseOr, so a run of NOTs has to be counted
            // here.
            const Level level(m_level);
            take();
            auto n = make(Node::Not);
            // The operand is a whole comparison, so "NOT A = 1" negates the result of A = 1, not
            // A.
            add(*n, parseNot());
            return n;
        }
        return parseComparison();
    }

    std::unique_ptr<Node> parseComparison() {
        auto left = parseAdditive();
        if (peek().type == Token::Op && QStringList{"=", "<>", "<", ">", "<=", ">="}.contains(peek().text)) {
            auto n = make(Node::Compare);
            n->op = take().text;
            add(*n, std::move(left));
            add(*n, parseAdditive());
            return n;
        }
        bool negate = false;
        // After an operand, NOT can only introduce LIKE; anything else is a syntax error.
        if (isKeyword("NOT")) {
            take();
            negate = true;
            if (!isKeyword("LIKE"))
                syntaxError(m_text);
        }
        if (isKeyword("LIKE")) {
            take();
            auto n = make(Node::Like);
            n->negate = negate;
            add(*n, std::move(left));
            add(*n, parseAdditive());
            if (isKeyword("ESCAPE")) {
                take();
                add(*n, parseAdditive());
            }
            return n;
        }
        if (isKeyword("IS")) {
            take();
            auto n = make(Node::IsNull);
            if (isKeyword("NOT")) {
                take();
                n->negate = true;
            }
            if (!isKeyword("NULL"))
                syntaxError(m_text);
            take();
            add(*n, std::move(left));
            return n;
        }
        return left;
    }

    std::unique_ptr<Node> parseAdditive() {
        auto left = parseMultiplicative();
        // Looping with the result so far as left operand makes the operators left-associative: "10
        // - 3 - 2" is (10 - 3) - 2 = 5.
        while (peek().type == Token::Op && (peek().text == u"+" || peek().text == u"-")) {
            auto n = make(Node::Arith);
            n->op = take().text;
            add(*n, std::move(left));
            add(*n, parseMultiplicative());
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<Node> parseMultiplicative() {
        auto left = parsePrimary();
        while (peek().type == Token::Op && (peek().text == u"*" || peek().text == u"/")) {
            auto n = make(Node::Arith);
            n->op = take().text;
            add(*n, std::move(left));
            add(*n, parsePrimary());
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<Node> parsePrimary() {
        const Token t = take();
        switch (t.type) {
        case Token::Number: {
            auto n = make(Node::Constant);
            bool ok = false;
            // The decimal point picks double or 64-bit integer. A whole number beyond the 64-bit
            // range fails to convert and is reported as a syntax error.
            if (t.text.contains(u'.'))
                n->constant = t.text.toDouble(&ok);
            else
                n->constant = t.text.toLongLong(&ok);
            if (!ok)
                syntaxError(m_text);
            return n;
        }
        case Token::String: {
            auto n = make(Node::Constant);
            n->constant = t.text;
            return n;
        }
        case Token::LParen: {
            auto n = parseOr();
            if (take().type != Token::RParen)
                syntaxError(m_text);
            return n;
        }
        case Token::Op:
            // A sign is built as zero minus the operand. Taking only a primary makes it bind
            // tighter than "*": "-2 * 3" is (0 - 2) * 3. Any other operator in this place, "+"
            // included, is refused.
            if (t.text == u"-") {
                const Level level(m_level);
                auto n = make(Node::Arith);
                n->op = QStringLiteral("-");
                auto zero = make(Node::Constant);
                zero->constant = 0;
                add(*n, std::move(zero));
                add(*n, parsePrimary());
                return n;
            }
            break;
        case Token::Name: {
            // Tested before the fields, so an unquoted NULL is never looked up as a field name.
            if (t.text.compare(u"NULL", Qt::CaseInsensitive) == 0)
                return make(Node::Constant);
            // Only a following parenthesis makes a name a function, so a field called UPPER can
            // still be used by itself. The name is stored in capitals because evaluate compares it
            // exactly.
            if (peek().type == Token::LParen) {
                const QString name = t.text.toUpper();
                if (name != u"UPPER" && name != u"LOWER" && name != u"TRIM")
                    syntaxError(m_text);
                take();
                auto n = make(Node::Function);
                n->op = name;
                add(*n, parseOr());
                if (take().type != Token::RParen)
                    syntaxError(m_text);
                return n;
            }
            // Names are resolved once, here, ignoring case; with duplicates the first field wins.
            for (int i = 0; i < m_defs.size(); ++i) {
                if (m_defs.at(i).name.compare(t.text, Qt::CaseInsensitive) == 0) {
                    auto n = make(Node::FieldRef);
                    n->field = i;
                    return n;
                }
            }
            throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(t.text),
                                DatabaseError::Kind::UnknownField, t.text);
        }
        default:
            break;
        }
        syntaxError(m_text);
    }

    QString m_text;
    std::vector<Token> m_tokens;
    const QList<FieldDef>& m_defs;
    size_t m_pos = 0;
    int m_level = 0;
};

bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Also accepts text that reads as a number, with surrounding spaces and a decimal point. Returns
// false for other text and for dates.
bool toNumber(const QVariant& v, double& out) {
    if (isNumeric(v)) {
        out = v.toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

// Returns a negative, zero or positive result. The order of the attempts matters: number, then
// date and time, then date, then text.
int compareValues(const QVariant& a, const QVariant& b) {
    double x = 0;
    double y = 0;
    // One numeric side is enough to compare as numbers: '10' against 9 is greater, though as text
    // it would be less. If the other side is not a number, the later rules apply.
    if ((isNumeric(a) || isNumeric(b)) && toNumber(a, x) && toNumber(b, y))
        return x < y ? -1 : (x > y ? 1 : 0);
    // A date and time compared with a date text: the text is its midnight.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
        const auto instante = [](const QVariant& v) {
            if (v.typeId() == QMetaType::QDateTime)
                return v.toDateTime();
            if (v.typeId() == QMetaType::QDate)
                return v.toDate().startOfDay();
            return QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy")).startOfDay();
        };
        const QDateTime da = instante(a);
        const QDateTime db = instante(b);
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    // No side is a date and time by now, so text is read as a plain day/month/year date.
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) {
        const QDate da = a.typeId() == QMetaType::QDate
                             ? a.toDate()
                             : QDate::fromString(a.toString(), QStringLiteral("dd/MM/yyyy"));
        const QDate db = b.typeId() == QMetaType::QDate
                             ? b.toDate()
                             : QDate::fromString(b.toString(), QStringLiteral("dd/MM/yyyy"));
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    // Two texts compare by character code, case included, even when both look like numbers: '10'
    // sorts before '9'.
    return QString::compare(a.toString(), b.toString());
}

// `escape` (when not null) makes the character after it stand for itself.
bool likeMatches(const QString& text, const QString& pattern, QChar escape) {
    QString re;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // The protected character is taken literally: with "!" as escape, "10!%%" matches texts
        // starting with "10%". An escape in last position has nothing to protect and is treated
        // like any other pattern character.
        if (!escape.isNull() && c == escape && i + 1 < pattern.size())
            re += QRegularExpression::escape(QString(pattern.at(++i)));
        else if (c == u'%')
            re += QStringLiteral(".*");
        else if (c == u'_')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    // The whole text must match, not a part of it, and "%" and "_" also match line breaks. Case
    // counts.
    return QRegularExpression(QRegularExpression::anchoredPattern(re),
                              QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .hasMatch();
}

// Recurses down the tree without a depth check of its own, relying on the limit that add enforced.
QVariant evaluate(const Node& n, const RowValues& values, const QList<FieldDef>& defs) {
    switch (n.kind) {
    case Node::Constant:
        return n.constant;
    case Node::FieldRef: {
        const FieldDef& def = defs.at(n.field);
        // The stored value is converted by the field's type and scale before any operator sees it.
        return value::toNatural(values.at(n.field), def.type, def.scale);
    }
    case Node::Not: {
        const QVariant v = evaluate(*n.args[0], values, defs);
        return v.isValid() ? QVariant(!v.toBool()) : QVariant();
    }
    // Stops at the first term that is not true; a null term counts as false, so the answer is
    // never null.
    case Node::And:
        for (const auto& term : n.args) {
            if (!evaluate(*term, values, defs).toBool())
                return false;
        }
        return true;
    case Node::Or:
        for (const auto& term : n.args) {
            if (evaluate(*term, values, defs).toBool())
                return true;
        }
        return false;
    case Node::Compare: {
        const QVariant a = evaluate(*n.args[0], values, defs);
        const QVariant b = evaluate(*n.args[1], values, defs);
        // Holds for "<>" too. The answer is false rather than null, so an enclosing NOT turns it
        // into true.
        if (!a.isValid() || !b.isValid())
            return false;
        const int c = compareValues(a, b);
        if (n.op == u"=")
            return c == 0;
        if (n.op == u"<>")
            return c != 0;
        if (n.op == u"<")
            return c < 0;
        if (n.op == u">")
            return c > 0;
        if (n.op == u"<=")
            return c <= 0;
        // The parser admits six operators, so only ">=" is left.
        return c >= 0;
    }
    case Node::Like: {
        const QVariant a = evaluate(*n.args[0], values, defs);
        const QVariant b = evaluate(*n.args[1], values, defs);
        if (!a.isValid() || !b.isValid())
            return false;
        // Only the first character of the escape text is used; null or empty text means no escape.
        const QString escape = n.args.size() > 2 ? evaluate(*n.args[2], values, defs).toString() : QString();
        return likeMatches(a.toString(), b.toString(), escape.isEmpty() ? QChar() : escape.at(0)) != n.negate;
    }
    case Node::IsNull:
        // With negate unset this is true for an invalid value (IS NULL), with it set for a valid
        // one (IS NOT NULL).
        return evaluate(*n.args[0], values, defs).isValid() == n.negate;
    case Node::Arith: {
        const QVariant a = evaluate(*n.args[0], values, defs);
        const QVariant b = evaluate(*n.args[1], values, defs);
        if (!a.isValid() || !b.isValid())
            return {};
        // "+" joins only when neither side is numeric: '1' + '2' is '12', but '1' + 2 is 3.
        if (n.op == u"+" && !isNumeric(a) && !isNumeric(b))
            return a.toString() + b.toString();
        double x = 0;
        double y = 0;
        // Text that is not a number makes the result null instead of raising an error.
        if (!toNumber(a, x) || !toNumber(b, y))
            return {};
        if (n.op == u"+")
            return x + y;
        if (n.op == u"-")
            return x - y;
        if (n.op == u"*")
            return x * y;
        // Division by zero gives null. Operands are doubles, so 7 / 2 is 3.5.
        return y == 0 ? QVariant() : QVariant(x / y);
    }
    case Node::Function: {
        const QVariant v = evaluate(*n.args[0], values, defs);
        if (!v.isValid())
            return {};
        if (n.op == u"UPPER")
            return v.toString().toUpper();
        if (n.op == u"LOWER")
            return v.toString().toLower();
        return v.toString().trimmed();
    }
    }
    return {};
}

} // namespace

// Defined here because destroying the unique_ptr needs the complete Node, which the header only
// declares.
FilterExpression::~FilterExpression() = default;

std::shared_ptr<FilterExpression> FilterExpression::parse(const QString& text, const QList<FieldDef>& defs) {
    // make_shared cannot reach the private constructor.
    std::shared_ptr<FilterExpression> expr(new FilterExpression);
    // Copied before parsing, because the field positions in the tree refer to this list and
    // evaluate reads it for each row.
    expr->m_defs = defs;
    expr->m_root = Parser(text, expr->m_defs).parseAll();
    return expr;
}

bool FilterExpression::matches(const RowValues& storedValues) const {
    // A null result rejects the row, and a bare number counts as true unless it is zero.
    return evaluate(*m_root, storedValues, m_defs).toBool();
}

} // namespace zuvera::dataset
