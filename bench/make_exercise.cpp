// Builds the exercises of a large municipality for the annex benchmarks:
// MUVO<year>.FDB and MUVO<year-1>.FDB in a folder, copied from the empty
// database built from db/. The budget accounts, ledger accounts and their
// codes are written from here through prepared statements; the movements
// (about 1.3 million rows per exercise at 1x) are generated inside the
// server by blocks that read the seed from the session context, so that no
// table is ever held in this process whatever the size. The same seed
// always gives the same databases.
//
//   make_exercise <folder> [--seed N] [--year 2024] [--size half|1x|double|4x] [--replace]

#include "platform/dataset/connection.h"
#include "platform/dataset/params.h"
#include "platform/dataset/statement.h"

#include <cstdio>
#include <future>
#include <iterator>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <random>
#include <stdexcept>
#include <sys/resource.h>
#include <utility>
#include <vector>

#ifndef ZUVERA_BENCH_EMPTY_DB
#error "ZUVERA_BENCH_EMPTY_DB names the empty database built from db/"
#endif

using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;
using zuvera::dataset::Params;
using zuvera::dataset::Statement;

namespace {

// Sizes of one exercise at 1x; --size half, double or 4x scales every one of
// them (accounts and movements alike, so that a cost per account that
// grows with the movements shows as more than a doubling).
int g_meios = 2; // the size in halves of 1x: 1 half, 2 1x, 4 double, 8 4x
// Multiplies before halving, so the half size stays exact for the even bases used here: 60 bank
// accounts at half are 60 * 1 / 2 = 30. The largest product, 1000000 * 8, still fits an int with
// ample room.
int tamanho(int base) {
    return base * g_meios / 2;
}
int fichasReceita() {
    return tamanho(2000);
}
int fichasDespesa() {
    return tamanho(5000);
}
// Scales together with fichasDespesa(), so each expense line keeps about 200000 / 5000 = 40
// commitments at any size.
int totalEmpenhos() {
    return tamanho(200000);
}
// The ledger accounts come from the fixed table in contas(), which tamanho() does not touch, so
// here the movements per account grow with the size, unlike the receipts and commitments.
int totalMovimentos() {
    return tamanho(1000000);
}
// Spread over fichasReceita() accounts this is 25 receipts each, a ratio that the size does not
// change.
int totalArrecadacoes() {
    return tamanho(50000);
}
int contasBancarias() {
    return tamanho(60);
}
int totalCaixa() {
    return tamanho(40000);
}

// Entities: the executive, the chamber and the pension scheme (TIPO 8).
constexpr int kPrefeitura = 1;
// The entity numbers are repeated as literals in the SQL: CODLO in cadastrosDespesa() tests
// EMPRESA 2 and 8, and movimentos() draws UG as 1, 2 or 8. A change here has to be made there as
// well.
constexpr int kCamara = 2;
constexpr int kPrevidencia = 8;

// mt19937 is the same sequence on every library; distributions are not, so
// the draws are plain remainders.
class Sorteio {
public:
    // The whole sequence follows from the seed, so the data depends on the number and order of the
    // draws. Adding, dropping or moving one draw changes everything drawn after it from the same
    // object.
    explicit Sorteio(quint32 seed)
        : m_gen(seed) {}
    // Requires n > 0, since n is the divisor. The remainder is taken unsigned, so the result is
    // never negative.
    int ate(int n) { return int(m_gen() % quint32(n)); } // 0 .. n-1
    // True for the draws 0 .. percent-1 of a hundred: chance(0) never holds and chance(100) holds
    // for any draw, but both still consume one.
    bool chance(int percent) { return ate(100) < percent; }
    // The vector must not be empty, because its size becomes the divisor in ate(). The reference
    // points into the vector and dies with its next reallocation.
    template <typename T> const T& um(const std::vector<T>& v) { return v.at(size_t(ate(int(v.size())))); }
    // A weighted pick: the entries repeat their weight.
    template <typename T> const T& peso(const std::vector<std::pair<int, T>>& v) {
        // The weights are relative and need not add up to 100, but their sum must be positive for
        // ate().
        int total = 0;
        for (const auto& [w, _] : v)
            total += w;
        // Walks the list taking each weight off r until r falls inside one. With the weights 50,
        // 15, 10 of fontes(), a draw of 60 passes the first entry, becomes 10, and lands in the
        // second, since 10 < 15. One draw is consumed whatever the outcome.
        int r = ate(total);
        for (const auto& [w, item] : v) {
            if (r < w)
                return item;
            r -= w;
        }
        // Not reached with positive weights, as r starts below their sum; it gives the function a
        // return on every path.
        return v.back().second;
    }

private:
    std::mt19937 m_gen;
};

// Revenue codes by weight: every line of annexes 3 and 6 gets accounts,
// the large lines (taxes, transfers) more of them.
struct CodigoReceita {
    // Code without the two-digit detail suffix, which receitas() appends. The pointers refer to
    // string literals, so the entries can be copied freely.
    const char* codre;
    int empresa = kPrefeitura;
    const char* compfr = nullptr; // resource code of the transfers
    // When set, receitas() replaces the drawn source with 1.800.0000, which keeps these accounts
    // on the pension scheme's resources.
    bool rpps = false;            // pension-scheme sources
};

// The list is built on first use, and C++ guarantees that this happens once even though the two
// exercises are filled by two threads; afterwards it is just read. Changing a weight or the order
// of the entries changes the accounts drawn from any given seed.
const std::vector<std::pair<int, CodigoReceita>>& codigosReceita() {
    static const std::vector<std::pair<int, CodigoReceita>> codes = {
        {60, {"1112.50.0.1"}},
        {40, {"1112.53.0.1"}},
        {30, {"1113.03.1.1"}},
        {70, {"1114.51.1.1"}},
        {20, {"1114.51.2.1"}},
        {30, {"1121.01.0.1"}},
        {20, {"1122.01.0.1"}},
        {20, {"1240.00.0.1"}},
        {30, {"1215.01.1.1", kPrevidencia, nullptr, true}},
        {15, {"1215.02.1.1", kPrevidencia, nullptr, true}},
        {10, {"1215.50.1.1", kPrevidencia, nullptr, true}},
        {25, {"1321.01.0.1"}},
        {15, {"1321.04.0.1", kPrevidencia, nullptr, true}},
        {10, {"1329.99.0.1"}},
        {15, {"1311.01.0.1"}},
        {5, {"1400.00.0.1"}},
        {5, {"1500.00.0.1"}},
        {20, {"1610.01.0.1"}},
        {5, {"1641.01.0.1"}},
        {40, {"1711.51.1.1"}},
        {10, {"1711.51.2.1"}},
        {10, {"1711.52.0.1"}},
        {40, {"1721.50.0.1"}},
        {20, {"1721.51.0.1"}},
        {5, {"1721.52.0.1"}},
        {30, {"1751.50.0.1"}},
        {10, {"1715.00.0.1"}},
        {40, {"1713.50.0.1", kPrefeitura, "3110"}},
        {20, {"1713.50.1.1", kPrefeitura, "3111"}},
        {30, {"1714.50.0.1", kPrefeitura, "3120"}},
        {10, {"1714.50.1.1", kPrefeitura, "3121"}},
        {20, {"1719.00.0.1", kPrefeitura, "1604"}},
        {20, {"1741.00.0.1"}},
        {10, {"1922.01.2.1"}},
        {5, {"1944.00.0.1"}},
        {10, {"1999.03.0.1"}},
        {15, {"1999.99.0.1"}},
        {10, {"1999.99.3.1"}},
        {5, {"1922.14.2.1", kPrevidencia, nullptr, true}},
        {10, {"2110.00.0.1"}},
        {5, {"2310.00.0.1"}},
        {5, {"2211.01.0.1"}},
        {5, {"2211.02.0.1"}},
        {5, {"2213.00.0.1"}},
        {15, {"2414.00.0.1"}},
        {10, {"2422.00.0.1"}},
        {10, {"2421.00.0.1"}},
        {5, {"2911.00.0.1"}},
        {5, {"2921.00.0.1"}},
        {5, {"2411.50.0.2"}},
        {10, {"7215.01.1.1", kPrevidencia, nullptr, true}},
        {5, {"7321.01.0.1"}},
        {5, {"7999.99.0.1"}},
        {5, {"9990.01.0.1", kPrevidencia, nullptr, true}},
    };
    return codes;
}

// Deductions: FUNDEB formation on the shared taxes (95...), and ordinary
// deductions (9 + the deducted code) on the own taxes.
const QStringList kDeduzFundeb = {"1711.51.1.1", "1711.52.0.1", "1721.50.0.1", "1721.51.0.1", "1721.52.0.1"};
// A base listed in both would count as FUNDEB, because receitas() tests kDeduzFundeb first. The
// bases in the two lists belong to kPrefeitura in codigosReceita(), and receitas() relies on that
// when it writes the deduction under that entity.
const QStringList kDeduzComum = {"1112.50.0.1", "1114.51.1.1", "1112.53.0.1", "1321.01.0.1", "1713.50.0.1"};

// Expense classes: every expense line of annex 6, the reserves with their
// function codes.
struct ClasseDespesa {
    // The dotted form has fixed positions, e.g. 3.1.90.11.00, and cadastrosDespesa() cuts the
    // parts out by position, so a new class must keep the same widths.
    const char* catec;
    // Null means that despesas() draws a function pair from kFuncoes. A value marks a reserve
    // line, which also keeps it from becoming a line of unpaid commitments.
    const char* funcao = nullptr;
    const char* subfuncao = nullptr;
};

// The two reserve entries share one class code and differ by subfunction, so code that collects
// the classes from here has to drop duplicates.
const std::vector<std::pair<int, ClasseDespesa>>& classesDespesa() {
    static const std::vector<std::pair<int, ClasseDespesa>> classes = {
        {250, {"3.1.90.11.00"}},
        {80, {"3.1.90.13.00"}},
        {30, {"3.1.91.13.00"}},
        {20, {"3.1.90.01.00"}},
        {30, {"3.2.90.21.00"}},
        {60, {"3.3.40.81.00"}},
        {150, {"3.3.90.30.00"}},
        {200, {"3.3.90.39.00"}},
        {40, {"3.3.50.43.00"}},
        {30, {"3.3.90.36.00"}},
        {80, {"4.4.90.51.00"}},
        {60, {"4.4.90.52.00"}},
        {5, {"4.5.90.66.00"}},
        {5, {"4.5.90.64.00"}},
        {5, {"4.5.90.63.00"}},
        {5, {"4.5.90.61.00"}},
        {3, {"4.5.90.92.66"}},
        {30, {"4.6.90.71.00"}},
        {4, {"9.9.99.99.99", "99", "999"}},
        {2, {"9.9.99.99.99", "99", "997"}},
    };
    return classes;
}

// The last entry is a null string, not an empty one: texto() turns it into SQL NULL, which gives
// about 2 lines in 100 no source at all.
const std::vector<std::pair<int, QString>>& fontes() {
    static const std::vector<std::pair<int, QString>> f = {
        {50, "1.500.0000"}, {15, "1.540.0000"}, {10, "1.600.0000"}, {5, "1.604.0000"}, {8, "1.800.0000"},
        {2, "1.801.0000"},  {1, "1.802.0000"},  {7, "2.500.0000"},  {2, QString()}};
    return f;
}

// Function and subfunction are drawn as a pair, so that a function is never joined to a
// subfunction of another. Functions 10 and 12 occur twice, and this doubles their share.
const std::vector<std::pair<QString, QString>> kFuncoes = {
    {"04", "122"}, {"10", "301"}, {"10", "302"}, {"12", "361"}, {"12", "365"},
    {"15", "451"}, {"09", "272"}, {"26", "782"}, {"28", "843"}, {"01", "031"}};

// Ledger accounts: the roots of every balance line of annex 6 and of the
// bulk of a ledger (budget execution, cash, payables), each split into
// detail accounts. The STN_SQL items of the treasury annexes list some.
struct RaizConta {
    // Nine digits, to which planoDeContas() adds two more for the detail account.
    const char* raiz;
    // Keep it at 99 or less: the detail number is padded to two digits, and a third would lengthen
    // the account code.
    int detalhes;
    // Zero means that the root gets no STN_SQL rows.
    int item = 0; // STN_SQL item of 'RREO05'
};

// The size option does not scale these roots. Their code prefixes also decide, in movimentos(),
// whether a movement carries an expense line, a revenue line or neither.
const std::vector<RaizConta>& contas() {
    static const std::vector<RaizConta> roots = {
        {"111110100", 20, 203}, {"111115000", 20, 203}, {"114110100", 15, 205}, {"113510800", 5, 205},
        {"121110100", 10, 205}, {"212110100", 10, 200}, {"222110100", 15, 200}, {"223110100", 5, 200},
        {"445110100", 10, 190}, {"345110100", 10, 191}, {"218810100", 10},      {"218830100", 5},
        {"228810100", 5},       {"343110200", 5},       {"443110200", 5},       {"343510200", 5},
        {"443510200", 5},       {"521100000", 10},      {"521200000", 20},      {"522130100", 10},
        {"522110100", 20},      {"522120100", 5},       {"522190100", 5},       {"621100000", 20},
        {"621200000", 40},      {"622110000", 20},      {"622130100", 60},      {"622130300", 60},
        {"622130400", 60},      {"622130700", 30},      {"631100000", 15},      {"631300000", 15},
        {"632100000", 15},      {"632700000", 15},      {"863220000", 10},      {"821110000", 20},
        {"711100000", 10},      {"811100000", 10},      {"311110100", 40},      {"331110100", 40},
        {"332110100", 40},      {"333110100", 30},      {"411110100", 30},      {"421110100", 30},
        {"451110100", 30},      {"452110100", 30},      {"213110100", 40},      {"211110100", 30},
    };
    return roots;
}

ConnectionParams embedded(const QString& path) {
    ConnectionParams p;
    p.database = path;
    p.userName = QStringLiteral("SYSDBA");
    return p;
}

// One prepared statement run for many rows inside the caller's transaction.
class Insert {
public:
    // Table and column names are joined into the SQL text, so they must be identifiers written in
    // this program; the row values travel as parameters. The statement is built from the
    // constructor's argument, not from m_columns, and so does not depend on the order of the
    // members.
    Insert(Connection& c, const QString& table, const QStringList& columns)
        : m_columns(columns)
        , m_statement(c, sql(table, columns)) {}
    // Values are matched to the columns by position. A list shorter than the columns would be read
    // past its end, and surplus values would be ignored without notice, so both lists have to
    // change together.
    void row(const QVariantList& values) {
        Params params;
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            params.add(m_columns.at(i)).setValue(values.at(i));
        m_statement.run(params);
    }

private:
    // Each column doubles as the name of its parameter: LDO_META with COD and VCRRA gives INSERT
    // INTO LDO_META (COD, VCRRA) VALUES (:COD, :VCRRA).
    static QString sql(const QString& table, const QStringList& columns) {
        QStringList names;
        for (const QString& c : columns)
            names.append(u':' + c);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
    }
    QStringList m_columns;
    Statement m_statement;
};

// Tests for null rather than empty, so an empty string is still passed on as a value and only a
// missing one becomes NULL.
QVariant texto(const QString& s) {
    return s.isNull() ? QVariant() : QVariant(s);
}

// Amounts are drawn in whole cents, and the upper bound is excluded: valor(r, 100000, 50000000)
// gives 1000.00 to 499999.99. The upper bound must be greater than the lower one, and both must
// fit an int, which limits an amount to about 21 million.
QVariant valor(Sorteio& r, int minCentavos, int maxCentavos) {
    return double(minCentavos + r.ate(maxCentavos - minCentavos)) / 100.0;
}

// A CNPJ whose check digits are right: base eight digits, branch 0001.
QString cnpj(int n) {
    // The offset keeps the base at eight digits without leading zeros for any n from 0 to
    // 89999999, and different values of n give different numbers.
    QString d = QStringLiteral("%1").arg(10000000 + n, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    // Two passes: the first computes a check digit over 12 digits and appends it, and the second
    // computes the other over 13, the first check digit included.
    for (const int tamanho : {12, 13}) {
        int soma = 0;
        // The weights run 2 .. 9 from the right and then start again. For cnpj(1) the digits
        // 100000010001 give 5 + 6 + 2 = 13, remainder 2, check digit 9; with the 9 appended the
        // sum is 6 + 7 + 3 + 18 = 34, remainder 1, check digit 0. The result is
        // 10.000.001/0001-90.
        for (int i = 0; i < tamanho; ++i)
            soma += d.at(i).digitValue() * ((tamanho - 1 - i) % 8 + 2);
        const int resto = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both map to 0.
        d += QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
    }
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
}

// Nothing here is drawn, so these rows are the same for every seed and differ between exercises
// only in the year. The municipality takes cnpj(9999), above the 1 .. 3000 that credores() uses,
// so it shares its number with no creditor.
void cadastros(Connection& c, int ano) {
    Insert(c, "CADCLI", {"EMPRESA", "CLNT1", "MEXER", "EST", "CID", "HABITANTES", "CGC", "CIDADE_IBGE"})
        .row({kPrefeitura, QStringLiteral("MUNICÍPIO DE PORTO GRANDE"), QString::number(ano), "SC",
              "PORTO GRANDE", 1200000, cnpj(9999), "4299998"});
    Insert(c, "PARAMSTN", {"DIG_EX_ANT", "BRASAO_STN"}).row({"N", "N"});
    // The court's codes and officers of each entity, which a run of the
    // court's files reads before its first file.
    Insert entidade(c, "TABEMPRESA",
                    {"EMPRESA", "NOME", "TIPO", "COD_OXB", "CODAUDESP", "CPF_GESTOR", "NOME_GESTOR",
                     "CPF_ADMIN1", "NOME_ADMIN1", "CPF_TESOU", "NOME_TESOU", "CPF_AUTORID"});
    // The treasurer's CPF is the one credores() gives creditor 9000, who certifies the
    // liquidations; the two have to stay equal for both records to mean the same person.
    entidade.row({kPrefeitura, QStringLiteral("PREFEITURA MUNICIPAL"), 1, "0001", "101", "246.813.579-28",
                  "MARIA GESTORA", "246.813.579-28", "MARIA GESTORA", "135.792.468-28", "PEDRO TESOUREIRO",
                  "123.456.789-09"});
    entidade.row({kCamara, QStringLiteral("CÂMARA MUNICIPAL"), 2, "0002", "102", "987.654.321-00",
                  QStringLiteral("JOÃO PRESIDENTE"), "987.654.321-00", QStringLiteral("JOÃO PRESIDENTE"),
                  "314.159.265-90", "ANA TESOUREIRA", "987.654.321-00"});
    entidade.row({kPrevidencia, QStringLiteral("INSTITUTO DE PREVIDÊNCIA"), 8, "0044", "125",
                  "271.828.182-05", "CARLOS SUPERINTENDENTE", "271.828.182-05", "CARLOS SUPERINTENDENTE",
                  "161.803.398-05", QStringLiteral("LÚCIA TESOUREIRA"), "271.828.182-05"});
    Insert meta(c, "LDO_META", {"COD", "VCRRA"});
    for (int cod = 1; cod <= 30; ++cod)
        meta.row({cod, 1000000.0 * cod});
}

// Revenue accounts 1 .. fichasReceita(); about one in eight is a deduction
// of an earlier account, with its budgeted deduction.
void receitas(Connection& c, Sorteio& r) {
    // Accounts are numbered without gaps from 1. movimentos() depends on this, as it picks a
    // revenue line as 1 + a remainder of the row count.
    Insert ficha(c, "RECDIS", {"FICHA", "CODRE", "EXTRA", "TOTOR", "EMPRESA", "COMPFR_STN", "FONTE_STN"});
    Insert deducao(c, "RECORC_DEDUCOES", {"FICHA", "CODRE", "CODRE_REF", "VALOR"});
    QStringList codigos;
    // An earlier account that a deduction may refer to: base is the code as listed in
    // codigosReceita(), which selects the kind of deduction, and codigo is the full code with its
    // suffix, which goes into CODRE_REF.
    struct Deduzivel {
        int ficha;
        QString base;
        QString codigo;
    };
    std::vector<Deduzivel> deduziveis;
    for (int f = 1; f <= fichasReceita(); ++f) {
        // The first hundred accounts are ordinary, so that there is a pool to deduct from; the
        // empty test covers a pool that is still empty after them. The test order matters: the
        // draw is made for each f above 100, whatever the pool holds.
        if (f > 100 && r.chance(12) && !deduziveis.empty()) {
            const Deduzivel& alvo = r.um(deduziveis);
            const bool fundeb = kDeduzFundeb.contains(alvo.base);
            // The prefix replaces leading digits rather than being put in front, so the length is
            // kept. 1711.51.1.1 becomes 9511.51.1.1 and 1112.50.0.1 becomes 9112.50.0.1, each
            // followed by a drawn .01 to .03.
            const QString codigo =
                (fundeb ? QStringLiteral("95") + alvo.base.mid(2) : u'9' + alvo.base.mid(1)) +
                QStringLiteral(".%1").arg(r.ate(3) + 1, 2, 10, QLatin1Char('0'));
            // Negative, and written unchanged to both tables, so the account's budget and its
            // deduction record agree.
            const double orcado = -valor(r, 100000, 50000000).toDouble();
            ficha.row({f, codigo, "N", orcado, kPrefeitura, QVariant(), texto(r.peso(fontes()))});
            // The link is by the full code. Several accounts can share one code, so arrecadacoes()
            // may find this deduction from accounts other than the target, and takes the lowest
            // FICHA when a code has several.
            deducao.row({alvo.ficha, alvo.codigo, codigo, orcado});
            codigos.append(codigo);
            continue;
        }
        const CodigoReceita& k = r.peso(codigosReceita());
        const QString codre = QString::fromLatin1(k.codre);
        const QString codigo = codre + QStringLiteral(".%1").arg(r.ate(5) + 1, 2, 10, QLatin1Char('0'));
        // Drawn before the overrides below, even where its value is then discarded, so that the
        // branches do not alter the number of draws.
        QString fonte = r.peso(fontes());
        if (k.rpps)
            fonte = QStringLiteral("1.800.0000");
        else if (k.compfr && QByteArray(k.compfr) == "1604")
            fonte = QStringLiteral("1.604.0000");
        else if (fonte.startsWith(u"1.8"))
            fonte = QStringLiteral("1.500.0000");
        // 1604 is already expressed by the source 1.604.0000, so it is not repeated as a resource
        // complement; the other codes, such as 3110, are stored as they are.
        const QVariant compfr = k.compfr && QByteArray(k.compfr) != "1604" ? QVariant(k.compfr) : QVariant();
        // The draws inside the braces run left to right, which C++ guarantees for a braced list
        // but not for ordinary function arguments. Moving them into a plain call could give
        // different data under another compiler.
        ficha.row({f, codigo, r.chance(3) ? "S" : "N", valor(r, 1000000, 2000000000), k.empresa, compfr,
                   texto(fonte)});
        codigos.append(codigo);
        // Deduction accounts leave the loop body earlier and never get here, so a deduction cannot
        // become the target of another one.
        if (kDeduzFundeb.contains(codre) || kDeduzComum.contains(codre))
            deduziveis.push_back({f, codre, codigo});
    }
    // With five possible suffixes many accounts share a code, while RECTAB gets one row for each
    // distinct code.
    codigos.removeDuplicates();
    Insert nome(c, "RECTAB", {"CODRE", "NOMRE"});
    for (const QString& codigo : std::as_const(codigos))
        nome.row({codigo, QStringLiteral("RECEITA %1").arg(codigo)});
}

// Expense accounts 1 .. fichasDespesa(); one in ten is a line of unpaid
// commitments of earlier years (BALCO 3211...), processed or not.
void despesas(Connection& c, Sorteio& r) {
    // As with the revenue, the numbers run from 1 without gaps, and movimentos() needs that to
    // find the line it draws.
    Insert ficha(c, "DESDIS",
                 {"FICHA", "DOTAC", "EXTRA", "CATEC_STN", "CATEC", "FUNCAO", "SUBFUNCAO", "BALCO", "RPROC",
                  "EMPRESA", "FONTE_STN"});
    for (int f = 1; f <= fichasDespesa(); ++f) {
        const ClasseDespesa& k = r.peso(classesDespesa());
        const auto& funcao = r.um(kFuncoes);
        // Reserve lines carry a function of their own and are excluded. The short circuit means
        // that no draw is spent on them.
        const bool restos = !k.funcao && r.chance(10);
        QString fonte = r.peso(fontes());
        // The source decides first: 1.8 belongs to the pension scheme, and only the remaining
        // lines have a 4 in 100 chance of being the chamber's. A null source counts as not 1.8.
        const int empresa = fonte.startsWith(u"1.8") ? kPrevidencia : (r.chance(4) ? kCamara : kPrefeitura);
        // Unpaid commitments of earlier years have no budget in this exercise, hence the zero. The
        // 3211 prefix of BALCO is what empenhos() and complementos() later test to recognise these
        // lines. The draws in the braces depend on left to right evaluation.
        ficha.row({f, restos ? 0.0 : valor(r, 1000000, 500000000), r.chance(2) ? "S" : "N", k.catec, k.catec,
                   k.funcao ? QString::fromLatin1(k.funcao) : funcao.first,
                   k.subfuncao ? QString::fromLatin1(k.subfuncao) : funcao.second,
                   restos ? QVariant(r.chance(50) ? "321110000" : "321120000") : QVariant("522110100"),
                   restos ? QVariant(r.chance(40) ? "S" : "N") : QVariant(), empresa, texto(fonte)});
    }
}

// The registries the expense lines name, and each line's unit, programme,
// action and court source (use, group and code of FONTE_STN "1.500.0000").
void cadastrosDespesa(Connection& c) {
    // Runs before the next statement, which builds CFPRO from the PROGRAMA set here. For
    // 1.540.0000 the three source columns become 1, 5 and 540; where FONTE_STN is NULL they stay
    // NULL.
    c.execute(QStringLiteral(
        "UPDATE DESDIS SET CODLO = CASE EMPRESA WHEN 2 THEN '0101' WHEN 8 THEN '0301' ELSE '0201' END, "
        "PROGRAMA = '0001', PROJATIV = '2001', FONINDUSO = SUBSTRING(FONTE_STN FROM 1 FOR 1), "
        "FONGRUPO = SUBSTRING(FONTE_STN FROM 3 FOR 1), FONCODIGO = SUBSTRING(FONTE_STN FROM 3 FOR 3)"));
    // The functional code, the resource complements of the FUNDEB's 70% and of
    // the taxes' education and health shares, and the education stage, which
    // the education and health annexes test.
    c.execute(QStringLiteral(
        "UPDATE DESDIS SET CFPRO = FUNCAO || '.' || SUBFUNCAO || '.' || PROGRAMA, "
        "COMPFR_STN = CASE WHEN FONTE_STN STARTING WITH '1.540' AND MOD(FICHA, 10) < 7 THEN '1070' "
        "WHEN FONTE_STN STARTING WITH '1.500' AND MOD(FICHA, 4) = 0 THEN '1001' "
        "WHEN FONTE_STN STARTING WITH '1.500' AND MOD(FICHA, 4) = 1 THEN '1002' END, "
        "TIPO_MUVO = CASE WHEN FUNCAO = '12' THEN CASE MOD(FICHA, 3) WHEN 0 THEN 'CR' WHEN 1 THEN 'PE' "
        "ELSE 'EF' END END"));
    // The three CODLO values must match those assigned by the first UPDATE, or the expense lines
    // would name units that are not registered. 0201 is also written as the old unit of carried
    // commitments.
    Insert unidade(c, "TABUNIDADE", {"CODLO", "NOME", "PODER", "ORGAO", "UNIDADE", "CODOXB"});
    unidade.row({"0101", QStringLiteral("CÂMARA MUNICIPAL"), "02", "01", "001", "0101"});
    unidade.row({"0201", QStringLiteral("GABINETE DO PREFEITO"), "01", "02", "001", "0201"});
    unidade.row({"0301", QStringLiteral("INSTITUTO DE PREVIDÊNCIA"), "01", "03", "001", "0301"});
    Insert(c, "TABPROGRAMA", {"PROGRAMA", "NOME"}).row({"0001", QStringLiteral("GESTÃO ADMINISTRATIVA")});
    Insert(c, "TABPROJATIV", {"PROJATIV", "NOME", "TIPO"})
        .row({"2001", QStringLiteral("MANUTENÇÃO DOS SERVIÇOS"), 2});
    Insert funcao(c, "TABFUNCAO", {"FUNCAO", "NOME", "FUNCAO_OXB"});
    Insert subfuncao(c, "TABSUBFUNCAO", {"SUBFUNCAO", "NOME", "SUBFUNCAO_OXB"});
    QStringList funcoes, subfuncoes;
    for (const auto& [f, sf] : kFuncoes) {
        funcoes << f;
        subfuncoes << sf;
    }
    // These codes come from the reserve entries of classesDespesa() and do not occur in kFuncoes.
    // A new class with its own function has to be added here too.
    funcoes << QStringLiteral("99");
    subfuncoes << QStringLiteral("999") << QStringLiteral("997");
    funcoes.removeDuplicates();
    subfuncoes.removeDuplicates();
    for (const QString& f : std::as_const(funcoes))
        funcao.row({f, QStringLiteral("FUNÇÃO ") + f, f});
    for (const QString& sf : std::as_const(subfuncoes))
        subfuncao.row({sf, QStringLiteral("SUBFUNÇÃO ") + sf, sf});
    Insert classe(
        c, "TABCATEC",
        {"CATEC", "NOME", "COD_OXB", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "TIPO_CAT"});
    QStringList classes;
    for (const auto& [_, k] : classesDespesa())
        classes << QString::fromLatin1(k.catec);
    classes.removeDuplicates();
    // Cuts the class by position: 3.1.90.11.00 gives category 3, group 1, modality 90, element 11
    // and breakdown 00.
    for (const QString& k : std::as_const(classes))
        classe.row({k, QStringLiteral("CLASSE ") + k, k, k.mid(0, 1), k.mid(2, 1), k.mid(4, 2), k.mid(7, 2),
                    k.mid(10, 2), "N"});
}

// Bank accounts 1 .. contasBancarias(), each with one detail naming its
// resource source and cash ledger account; their entity follows the source.
void contasBancariasDe(Connection& c) {
    // No generator is passed in, so the bank accounts depend on their number alone and are the
    // same for every seed.
    Insert conta(c, "DESCON", {"FONCODIGO", "CONTA", "TIPO", "EMPRESA", "BANCO", "AGENCIA", "RECUR"});
    Insert detalhe(c, "DESCON_DETALHE",
                   {"FONCODIGO", "CONTA", "CONTAD", "FONTE_STN", "BALCO_OXB", "BALCO_MUVO", "FONINDUSO"});
    // 1.500.0000 stands twice to get a double share: with 60 accounts each of the twelve entries
    // is used five times, so ten accounts have that source.
    static const char* const kFontesCaixa[] = {"1.500.0000", "1.500.0000", "1.501.0000", "1.540.0000",
                                               "1.600.0000", "1.604.0000", "1.800.0000", "1.801.0000",
                                               "1.802.0000", "1.700.0000", "1.759.0000", "2.500.0000"};
    for (int n = 1; n <= contasBancarias(); ++n) {
        const QString fonte = QString::fromLatin1(kFontesCaixa[(n - 1) % std::size(kFontesCaixa)]);
        const QString codigo = fonte.mid(2, 3);
        // The pension source takes precedence over the chamber's share. Account 7 falls on
        // 1.800.0000 and goes to the pension scheme, while account 14 falls on 1.500.0000 and goes
        // to the chamber.
        const int empresa = fonte.startsWith(u"1.8") ? kPrevidencia : (n % 7 == 0 ? kCamara : kPrefeitura);
        conta.row({codigo, n, "CC", empresa, "001", QStringLiteral("%1-0").arg(1000 + n % 9),
                   QStringLiteral("CONTA MOVIMENTO %1").arg(n)});
        // The single detail is number 1, the value caixa() writes as CONTAD in its movements. The
        // ledger suffix cycles through 01 .. 20, so account 21 shares the suffix of account 1.
        detalhe.row({codigo, n, 1, fonte,
                     QStringLiteral("1111101%1").arg((n - 1) % 20 + 1, 2, 10, QLatin1Char('0')), "3111",
                     fonte.left(1)});
    }
}

void planoDeContas(Connection& c, Sorteio& r, int ano) {
    Insert conta(c, "CONPLA_OXB", {"BALCO", "IDENTIFICADOR_SUP_FINAN"});
    Insert item(c, "STN_SQL", {"ID", "ANEXO", "EXERCICIO", "ITEM", "BALCO", "TIPO"});
    int id = 0;
    for (const RaizConta& raiz : contas()) {
        for (int d = 1; d <= raiz.detalhes; ++d) {
            // The first detail of 111110100 is 11111010001.
            const QString balco =
                QString::fromLatin1(raiz.raiz) + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            // Splits the accounts about evenly into F, P and no indicator.
            const int s = r.ate(3);
            conta.row({balco, s == 0 ? QVariant("F") : s == 1 ? QVariant("P") : QVariant()});
            // The identifier runs across all roots, so it is unique within the table. The U or S
            // draw is spent on roots with an item only, so giving a root an item shifts the draws
            // of the accounts after it.
            if (raiz.item)
                item.row({++id, "RREO05", QString::number(ano), raiz.item, balco, r.chance(90) ? "U" : "S"});
        }
    }
}

// The movements, generated in the server. X is a Lehmer generator
// (48271, 2^31 - 1) seeded per table; every draw is a remainder of it.
const char* const kProximo = "X = MOD(X * 48271, 2147483647);";

// NEXT; is not SQL but a textual macro, expanded wherever those characters occur in the block, so
// they must not appear there with another meaning. One expansion moves X on by one step, e.g. from
// 1 to 48271 and then to 182605794. The product stays below about 1.1E14, far within a BIGINT.
QString bloco(QString corpo) {
    return corpo.replace(QStringLiteral("NEXT;"), QString::fromLatin1(kProximo));
}

const QString kCabecalho = QStringLiteral(
    "  DECLARE X BIGINT; DECLARE INICIO DATE; DECLARE FIM DATE; DECLARE DIAS INTEGER;\n"
    "  DECLARE TOTAL INTEGER; DECLARE PAIS INTEGER; DECLARE N INTEGER = 0; DECLARE K INTEGER = 0;\n"
    "  DECLARE COTA INTEGER; DECLARE I INTEGER;\n");

// The placeholders are a multiplier, an offset and the context name of the row total; each block
// passes its own, so their sequences start apart. Taking the remainder by 2147483646 and adding 1
// keeps X between 1 and 2147483646, since from 0 the generator would never move. DIAS is 366 in a
// leap year, and the remainder 0 .. DIAS-1 added to INICIO cannot leave the exercise.
const QString kInicio = QStringLiteral(
    "  X = 1 + MOD(CAST(RDB$GET_CONTEXT('USER_SESSION', 'BENCH_SEED') AS BIGINT) * %1 + %2, 2147483646);\n"
    "  INICIO = CAST(RDB$GET_CONTEXT('USER_SESSION', 'BENCH_INICIO') AS DATE);\n"
    "  FIM = DATEADD(-1 DAY TO DATEADD(1 YEAR TO INICIO));\n"
    "  DIAS = DATEDIFF(DAY FROM INICIO TO FIM) + 1;\n"
    "  TOTAL = CAST(RDB$GET_CONTEXT('USER_SESSION', '%3') AS INTEGER);\n");

// Each parent row (account, budget line) gets an equal share of the total.
const QString kCota =
    QStringLiteral("    COTA = TOTAL / PAIS + IIF(K < MOD(TOTAL, PAIS), 1, 0); K = K + 1; I = 0;\n");

// Receipts range from 10.00 to 400009.99, turned negative on deduction accounts, which start with
// 9; codes starting with 999 keep the positive sign. DEDUZ is the lowest deduction account that
// refers to the receipt's code, or NULL. About one account in four also gets a budget change
// between -20000.00 and 79999.99.
QString arrecadacoes() {
    // ORDER BY is part of the repeatability: the generator follows the cursor, so another row
    // order would give the accounts other values. With no accounts the loop body does not run, and
    // the division by PAIS in kCota is not reached.
    return bloco(
        QStringLiteral("EXECUTE BLOCK AS\n") + kCabecalho +
        QStringLiteral("  DECLARE FICHA INTEGER; DECLARE CODRE VARCHAR(30); DECLARE DEDUZ INTEGER;\n"
                       "  DECLARE V NUMERIC(18,2);\n"
                       "BEGIN\n") +
        kInicio.arg(7919).arg(11).arg(QStringLiteral("BENCH_RECEIT")) +
        QStringLiteral("  SELECT COUNT(*) FROM RECDIS INTO PAIS;\n"
                       "  FOR SELECT R.FICHA, R.CODRE, (SELECT FIRST 1 B.FICHA FROM RECORC_DEDUCOES B "
                       "WHERE B.CODRE_REF = R.CODRE ORDER BY B.FICHA) FROM RECDIS R ORDER BY R.FICHA "
                       "INTO :FICHA, :CODRE, :DEDUZ DO BEGIN\n") +
        kCota +
        QStringLiteral("    WHILE (I < COTA) DO BEGIN\n"
                       "      NEXT; V = CAST(1000 + MOD(X, 40000000) AS NUMERIC(18,2)) / 100;\n"
                       "      IF (CODRE STARTING WITH '9' AND CODRE NOT STARTING WITH '999') THEN V = -V;\n"
                       "      NEXT; N = N + 1;\n"
                       "      INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, FICHADEDUZ) "
                       "VALUES (:N, :FICHA, DATEADD(MOD(:X, :DIAS) DAY TO :INICIO), :V, :DEDUZ);\n"
                       "      I = I + 1;\n"
                       "    END\n"
                       "    NEXT;\n"
                       "    IF (MOD(X, 4) = 0) THEN BEGIN\n"
                       "      NEXT; V = CAST(MOD(X, 10000000) - 2000000 AS NUMERIC(18,2)) / 100; NEXT;\n"
                       "      INSERT INTO RECALP (FICHA, DTLAN, VALOR) "
                       "VALUES (:FICHA, DATEADD(MOD(:X, :DIAS) DAY TO :INICIO), :V);\n"
                       "    END\n"
                       "  END\n"
                       "END"));
}

// Commitments of each budget line; a line of earlier years' unpaid
// commitments dates them in the year before and keeps their old class.
// Most commitments are liquidated (some in two parts) and most
// liquidations paid, never after the year's end.
QString empenhos() {
    // Three in 100 commitments are negative, a tenth of the drawn amount, and get no liquidation.
    // Of the others, 85 in 100 are liquidated, a fifth of them in two parts: the first is half,
    // and the second is what remains after V = V - PARTE, so the parts add up to the cent and the
    // loop ends at zero. Carried commitments are liquidated on any day of this exercise, the rest
    // within 44 days of their date. Dates past the year's end are pulled back to FIM.
    return bloco(
        QStringLiteral("EXECUTE BLOCK AS\n") + kCabecalho +
        QStringLiteral(
            "  DECLARE FICHA INTEGER; DECLARE CATEC VARCHAR(20); DECLARE BALCO VARCHAR(21);\n"
            "  DECLARE FONTE VARCHAR(20); DECLARE RESTOS SMALLINT; DECLARE V NUMERIC(18,2);\n"
            "  DECLARE PARTE NUMERIC(18,2); DECLARE DATAE DATE; DECLARE DATAL DATE; DECLARE SUB INTEGER;\n"
            "BEGIN\n") +
        kInicio.arg(104729).arg(17).arg(QStringLiteral("BENCH_DESPES")) +
        QStringLiteral("  SELECT COUNT(*) FROM DESDIS INTO PAIS;\n"
                       "  FOR SELECT FICHA, CATEC_STN, BALCO, FONTE_STN FROM DESDIS ORDER BY FICHA "
                       "INTO :FICHA, :CATEC, :BALCO, :FONTE DO BEGIN\n") +
        kCota +
        QStringLiteral(
            "    RESTOS = IIF(BALCO STARTING WITH '3211', 1, 0);\n"
            "    WHILE (I < COTA) DO BEGIN\n"
            "      N = N + 1; I = I + 1;\n"
            "      NEXT; V = CAST(10000 + MOD(X, 5000000) AS NUMERIC(18,2)) / 100;\n"
            "      NEXT; DATAE = DATEADD(MOD(X, DIAS) DAY TO INICIO);\n"
            "      IF (RESTOS = 1) THEN DATAE = DATEADD(-1 YEAR TO DATAE);\n"
            "      NEXT;\n"
            "      IF (MOD(X, 100) < 3) THEN BEGIN\n"
            "        INSERT INTO DESPES (PKEMP, FICHA, VADEM, DATAE, CATEC_STN, CATEC, FONTE_STN, CODIF) "
            "VALUES (:N, :FICHA, -:V / 10, :DATAE, :CATEC, :CATEC, :FONTE, MOD(:X, 3000) + 1);\n"
            "      END ELSE BEGIN\n"
            "        INSERT INTO DESPES (PKEMP, FICHA, VADEM, DATAE, CATEC_STN, CATEC, CATEC_ANT, CODLO_ANT, "
            "FONTE_STN, CODIF) VALUES (:N, :FICHA, :V, :DATAE, :CATEC, :CATEC, IIF(:RESTOS = 1, :CATEC, "
            "NULL), "
            "IIF(:RESTOS = 1, '0201', NULL), :FONTE, MOD(:X, 3000) + 1);\n"
            "        NEXT;\n"
            "        IF (MOD(X, 100) < 85) THEN BEGIN\n"
            "          NEXT; PARTE = IIF(MOD(X, 5) = 0, CAST(V / 2 AS NUMERIC(18,2)), V); SUB = 0;\n"
            "          WHILE (V > 0) DO BEGIN\n"
            "            SUB = SUB + 1;\n"
            "            NEXT; DATAL = IIF(RESTOS = 1, DATEADD(MOD(X, DIAS) DAY TO INICIO), "
            "MINVALUE(DATEADD(MOD(X, 45) DAY TO DATAE), FIM));\n"
            "            INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM, DATAE) VALUES (:N, :SUB, :PARTE, "
            ":DATAL);\n"
            "            NEXT;\n"
            "            IF (MOD(X, 100) < 85) THEN BEGIN\n"
            "              NEXT;\n"
            "              INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, VALOR, DTLAN) "
            "VALUES (:N, :SUB, :PARTE, MINVALUE(DATEADD(MOD(:X, 30) DAY TO :DATAL), :FIM));\n"
            "            END\n"
            "            V = V - PARTE; PARTE = V;\n"
            "          END\n"
            "        END\n"
            "      END\n"
            "    END\n"
            "    NEXT;\n"
            "    IF (MOD(X, 5) = 0) THEN BEGIN\n"
            "      NEXT; V = CAST(MOD(X, 20000000) - 5000000 AS NUMERIC(18,2)) / 100; NEXT;\n"
            "      INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (:FICHA, DATEADD(MOD(:X, :DIAS) DAY TO "
            ":INICIO), :V);\n"
            "    END\n"
            "  END\n"
            "END"));
}

// Cash movements of each bank account: credits (receipts) twice as often
// as debits, so that every account holds a balance.
QString caixa() {
    // kCota spreads the total evenly and gives the remainder to the first accounts: 40000 rows
    // over 60 accounts are 666 each with 40 left over, so the first 40 get 667. A movement has one
    // side filled and the other zero, and the debit falls on one draw in three. Amounts run from
    // 1.00 to 20000.99.
    return bloco(
        QStringLiteral("EXECUTE BLOCK AS\n") + kCabecalho +
        QStringLiteral("  DECLARE CONTA INTEGER; DECLARE V NUMERIC(18,2);\n"
                       "BEGIN\n") +
        kInicio.arg(7907).arg(29).arg(QStringLiteral("BENCH_ORDCAI")) +
        QStringLiteral("  SELECT COUNT(*) FROM DESCON INTO PAIS;\n"
                       "  FOR SELECT CONTA FROM DESCON ORDER BY CONTA INTO :CONTA DO BEGIN\n") +
        kCota +
        QStringLiteral("    WHILE (I < COTA) DO BEGIN\n"
                       "      NEXT; V = CAST(100 + MOD(X, 2000000) AS NUMERIC(18,2)) / 100;\n"
                       "      NEXT;\n"
                       "      INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME) VALUES (:CONTA, "
                       "1, DATEADD(MOD(:X, :DIAS) DAY TO :INICIO), IIF(MOD(:X, 3) = 0, :V, 0), "
                       "IIF(MOD(:X, 3) = 0, 0, :V), 'MOVIMENTO');\n"
                       "      I = I + 1;\n"
                       "    END\n"
                       "  END\n"
                       "END"));
}

// Ledger movements of each account. Budget execution accounts carry the
// expense line and its class, revenue accounts the revenue line and code.
QString movimentos() {
    // The account prefix selects which line a movement refers to, and that line's source then
    // replaces the drawn one. F is 1 + a remainder of the row count, which needs lines numbered
    // without gaps. The line variables are reset for each row, because PSQL variables keep their
    // values between iterations and would leak into the next movement. Classes are stored without
    // dots, 3.1.90.11.00 as 31901100, and the IE values 33 and 34 occur in December alone.
    return bloco(
        QStringLiteral("EXECUTE BLOCK AS\n") + kCabecalho +
        QStringLiteral(
            "  DECLARE BALCO VARCHAR(21); DECLARE V NUMERIC(18,2); DECLARE UG INTEGER;\n"
            "  DECLARE IE VARCHAR(2); DECLARE DATAE DATE; DECLARE F INTEGER; DECLARE CATEC VARCHAR(20);\n"
            "  DECLARE FUNCAO VARCHAR(2); DECLARE SUBFUNCAO VARCHAR(3); DECLARE FONTE VARCHAR(20);\n"
            "  DECLARE CODRE VARCHAR(30); DECLARE ISF VARCHAR(1); DECLARE DESPESA SMALLINT;\n"
            "  DECLARE RECEITA SMALLINT; DECLARE NDES INTEGER; DECLARE NREC INTEGER;\n"
            "BEGIN\n") +
        kInicio.arg(15485863).arg(23).arg(QStringLiteral("BENCH_CONDIA")) +
        QStringLiteral("  SELECT COUNT(*) FROM CONPLA_OXB INTO PAIS;\n"
                       "  SELECT COUNT(*) FROM DESDIS INTO NDES;\n"
                       "  SELECT COUNT(*) FROM RECDIS INTO NREC;\n"
                       "  FOR SELECT BALCO FROM CONPLA_OXB ORDER BY BALCO INTO :BALCO DO BEGIN\n") +
        kCota +
        QStringLiteral(
            "    DESPESA = IIF(BALCO STARTING WITH '522' OR BALCO STARTING WITH '6221' OR BALCO STARTING "
            "WITH '631' "
            "OR BALCO STARTING WITH '632' OR BALCO STARTING WITH '8632', 1, 0);\n"
            "    RECEITA = IIF(BALCO STARTING WITH '521' OR BALCO STARTING WITH '621', 1, 0);\n"
            "    WHILE (I < COTA) DO BEGIN\n"
            "      I = I + 1;\n"
            "      NEXT; V = CAST(100 + MOD(X, 10000000) AS NUMERIC(18,2)) / 100;\n"
            "      NEXT; UG = CASE WHEN MOD(X, 100) < 85 THEN 1 WHEN MOD(X, 100) < 95 THEN 2 ELSE 8 END;\n"
            "      NEXT; DATAE = DATEADD(MOD(X, DIAS) DAY TO INICIO);\n"
            "      NEXT; IE = CASE WHEN MOD(X, 100) < 4 THEN '1' WHEN MOD(X, 100) < 6 THEN '2' "
            "WHEN MOD(X, 100) < 7 AND EXTRACT(MONTH FROM DATAE) = 12 THEN IIF(MOD(X, 2) = 0, '33', '34') "
            "ELSE '4' END;\n"
            "      NEXT; ISF = CASE MOD(X, 4) WHEN 0 THEN 'F' WHEN 1 THEN 'P' ELSE NULL END;\n"
            "      F = NULL; CATEC = NULL; FUNCAO = NULL; SUBFUNCAO = NULL; CODRE = NULL;\n"
            "      NEXT; FONTE = CASE MOD(X, 10) WHEN 0 THEN '1.800.0000' WHEN 1 THEN '1.540.0000' "
            "WHEN 2 THEN NULL ELSE '1.500.0000' END;\n"
            "      IF (DESPESA = 1) THEN BEGIN\n"
            "        NEXT; F = 1 + MOD(X, NDES);\n"
            "        SELECT REPLACE(CATEC_STN, '.', ''), FUNCAO, SUBFUNCAO, FONTE_STN FROM DESDIS WHERE "
            "FICHA = :F "
            "INTO :CATEC, :FUNCAO, :SUBFUNCAO, :FONTE;\n"
            "      END ELSE IF (RECEITA = 1) THEN BEGIN\n"
            "        NEXT; F = 1 + MOD(X, NREC);\n"
            "        SELECT CODRE, FONTE_STN FROM RECDIS WHERE FICHA = :F INTO :CODRE, :FONTE;\n"
            "      END\n"
            "      NEXT;\n"
            "      INSERT INTO CONDIA_OXB (UG, BALCO, DATAE, DEBIT, CREDI, IE, CDCATEC_STN, CDCATEC, "
            "CDFUNCAO, "
            "CDSUBFUNCAO, CODRE, FICHA_DES, FICHA_REC, ISF, FONTE_STN) VALUES (:UG, :BALCO, :DATAE, "
            "IIF(MOD(:X, 2) = 0, :V, 0), IIF(MOD(:X, 2) = 1, :V, 0), :IE, :CATEC, :CATEC, :FUNCAO, "
            ":SUBFUNCAO, "
            ":CODRE, IIF(:DESPESA = 1, :F, NULL), IIF(:RECEITA = 1, :F, NULL), :ISF, :FONTE);\n"
            "    END\n"
            "  END\n"
            "END"));
}

// The creditors the commitments name (CODIF 1 .. 3000) and the officer who
// certifies the liquidations (9000, kept among them as the suite keeps
// its people).
void credores(Connection& c) {
    // The upper number must agree with MOD(X, 3000) + 1 in empenhos(); fewer rows here would leave
    // commitments naming creditors that do not exist.
    Insert credor(c, "DESFOR", {"CODIF", "NOME", "NOMEFOR", "ENDER", "CEP", "CEPCI", "INSMF", "CODTIP"});
    for (int codif = 1; codif <= 3000; ++codif) {
        const QString nome = QStringLiteral("FORNECEDOR %1 LTDA").arg(codif);
        credor.row({codif, nome, nome, QStringLiteral("Rua do Comércio, %1").arg(codif), "89999-000",
                    "PORTO GRANDE", cnpj(codif), "01"});
    }
    // 9000 lies outside the range the commitments draw from, so no commitment names this person as
    // creditor. complementos() writes the same number on the liquidations.
    credor.row({9000, "PEDRO TESOUREIRO", "PEDRO TESOUREIRO", "Rua das Flores, 8", "89999-000",
                "PORTO GRANDE", "135.792.468-28", "02"});
}

// What the movements need for the court's files, once they are in: the
// carried commitments' functional code of their exercise, every
// commitment's number and process, every liquidation's certifying officer
// and one in three with its invoice.
void complementos(Connection& c) {
    // COALESCE keeps the old class and unit that empenhos() has already written and fills them in
    // for the negative commitments, which it inserts without them. The suffix .0001.2001 repeats
    // the programme and action that cadastrosDespesa() gives to each line.
    c.execute(QStringLiteral(
        "UPDATE DESPES A SET CFPRO_ANT = (SELECT B.FUNCAO || '.' || B.SUBFUNCAO || '.0001.2001' FROM DESDIS "
        "B "
        "WHERE B.FICHA = A.FICHA), CATEC_ANT = COALESCE(A.CATEC_ANT, A.CATEC), CODLO_ANT = "
        "COALESCE(A.CODLO_ANT, '0201') WHERE EXISTS (SELECT 1 FROM DESDIS B WHERE B.FICHA = A.FICHA AND "
        "B.BALCO STARTING WITH '3211')"));
    // The year comes from the commitment's own date, so a carried one shows the year before:
    // number 15 becomes 15/2023 in exercise 2024.
    c.execute(
        QStringLiteral("UPDATE DESPES SET NEMPG = PKEMP, PROC = PKEMP || '/' || EXTRACT(YEAR FROM DATAE)"));
    c.execute(QStringLiteral(
        "UPDATE VIEWLIQ SET CODIF_RESPATESTO = 9000, DTATESTO = DATAE, DATA_RECEBIMENTO_NF = DATAE"));
    // The key has one decimal digit for the part, which is enough because empenhos() makes at most
    // two parts per commitment. The second part of commitment 12 gets key 122 and number 12.2.
    c.execute(QStringLiteral(
        "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN, VALOR, SERIE) "
        "SELECT PKEMP * 10 + NUMSUB, PKEMP, NUMSUB, PKEMP || '.' || NUMSUB, DATAE, VADEM, '1' FROM VIEWLIQ "
        "WHERE MOD(PKEMP, 3) = 0"));
}

// The reports the suite types in elsewhere and the court's files carry as
// typed: RREO annex 10 (the pension plan's projection), 11 (the sale of
// assets) and 13 (no public-private partnerships).
void relatoriosDigitados(Connection& c, int ano) {
    // Sixteen codes, 1 .. 19 without 12, 15 and 18, for each of the six two-month periods: 96 rows
    // of zeros.
    c.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE B INTEGER = 1; DECLARE K INTEGER; BEGIN WHILE (B <= 6) DO BEGIN K = 1; "
        "WHILE (K <= 19) DO BEGIN IF (K NOT IN (12, 15, 18)) THEN INSERT INTO ANEXO_RREO_13 (BIMESTRE, "
        "CODIGO, "
        "DESCRICAO, DOT_EXERCICIO_ANT, DOT_EXERCICIO_CORRENTE, ACUMULADA, VALOR_ANO_1, VALOR_ANO_2, "
        "VALOR_ANO_3, VALOR_ANO_4, VALOR_ANO_5, VALOR_ANO_6, VALOR_ANO_7, VALOR_ANO_8, VALOR_ANO_9, PERIODO) "
        "VALUES (:B, :K, 'SEM CONTRATOS DE PARCERIA PÚBLICO-PRIVADA', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0); "
        "K = K + 1; END B = B + 1; END END"));
    Insert projecao(c, "ANEXO_RREO_10",
                    {"CODIGO", "ANO", "RECEITA", "DESPESA", "RESULTADO", "SALDO", "TIPO_PLANO", "TIPO"});
    double saldo = 2400000000.0;
    for (int i = 0; i < 75; ++i) {
        // The balance carries over from year to year and grows by the same result the row states:
        // 22000000 less 250000 for each year passed. The first row ends at 2422000000. The result
        // is still 3500000 in the last of the 75 years, so the balance rises throughout.
        saldo += 182000000.0 - 160000000.0 - i * 250000.0;
        projecao.row({i + 1, ano + i, 182000000.0, 160000000.0 + i * 250000.0, 22000000.0 - i * 250000.0,
                      saldo, "P", "P"});
    }
    Insert alienacao(c, "ANEXO_RREO_11",
                     {"BIMESTRE", "CODIGO", "DESCRICAO", "DOT_ATUAL", "ACUMULADA", "SALDO"});
    for (int b = 1; b <= 6; ++b) {
        alienacao.row(
            {b, 1, QStringLiteral("RECEITAS DE ALIENAÇÃO DE ATIVOS"), 3000000.0, 2400000.0, 600000.0});
        alienacao.row({b, 2, QStringLiteral("Alienação de Bens Móveis"), 3000000.0, 2400000.0, 600000.0});
    }
}

// The value travels as text and the blocks cast it back. They read it from USER_SESSION, which
// belongs to one connection, so it has to be set on the same connection that runs them.
void defineContexto(Connection& c, const QString& nome, const QVariant& v) {
    Statement s(c, QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO(:NOME, :VALOR)"));
    Params p;
    p.add(QStringLiteral("NOME")).setText(nome);
    p.add(QStringLiteral("VALOR")).setText(v.toString());
    s.run(p);
}

// Runs once per exercise, each in a thread of its own, with its own connection and generator. What
// the two runs share, such as g_meios and the code tables, is not written while they work.
void preencheExercicio(const QString& path, int ano, quint32 seed) {
    QElapsedTimer t;
    t.start();
    Connection c(embedded(path));
    c.startTransaction();
    // Unsigned arithmetic wraps by definition, so any seed is accepted. Adding the year gives the
    // two exercises of one seed different accounts.
    Sorteio r(seed * 2654435761u + quint32(ano));
    // receitas(), despesas() and planoDeContas() draw from the same generator, so swapping them
    // would change the data of a seed.
    cadastros(c, ano);
    receitas(c, r);
    despesas(c, r);
    planoDeContas(c, r, ano);
    contasBancariasDe(c);
    credores(c);
    // Updates the rows despesas() inserted, so it has to come after it.
    cadastrosDespesa(c);
    relatoriosDigitados(c, ano);
    // Widened to 64 bits first, so a large seed does not wrap. Seed 2024 gives 2024 * 31 + 2024 =
    // 64768 for 2024 and 64767 for 2023.
    defineContexto(c, QStringLiteral("BENCH_SEED"), quint64(seed) * 31 + quint64(ano));
    defineContexto(c, QStringLiteral("BENCH_INICIO"), QDate(ano, 1, 1).toString(Qt::ISODate));
    // The four names must match the ones the blocks hand to kInicio; each block reads its row
    // total under its own name.
    defineContexto(c, QStringLiteral("BENCH_RECEIT"), totalArrecadacoes());
    defineContexto(c, QStringLiteral("BENCH_DESPES"), totalEmpenhos());
    defineContexto(c, QStringLiteral("BENCH_CONDIA"), totalMovimentos());
    defineContexto(c, QStringLiteral("BENCH_ORDCAI"), totalCaixa());
    std::printf("  %d: accounts in %.1f s\n", ano, t.elapsed() / 1000.0);
    // The blocks read the account tables and not each other's rows, and each seeds its own
    // generator, so their order does not affect the data. The timer is not restarted, so the
    // printed times are cumulative.
    for (const auto& [nome, sql] : {std::pair{"RECEIT", arrecadacoes()}, std::pair{"DESPES", empenhos()},
                                    std::pair{"CONDIA_OXB", movimentos()}, std::pair{"ORDCAI", caixa()}}) {
        c.execute(sql);
        std::printf("  %d: %s in %.1f s\n", ano, nome, t.elapsed() / 1000.0);
        // Flushed because stdout is buffered when redirected, and a block can run for a long time
        // before the next line.
        std::fflush(stdout);
    }
    // Needs the commitments and liquidations in place, since it updates those rows and derives the
    // invoices from them.
    complementos(c);
    std::printf("  %d: registries in %.1f s\n", ano, t.elapsed() / 1000.0);
    // Accounts, movements and complements share one transaction, so nothing is committed if a step
    // before this fails. The statistics follow the commit. They go through EXECUTE STATEMENT
    // because PSQL does not take such a command directly, and the index names are trimmed because
    // the system table pads them with blanks.
    c.commit();
    // Fresh statistics, as a database in use has them.
    c.execute(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I VARCHAR(63); BEGIN FOR SELECT RDB$INDEX_NAME FROM "
                       "RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0 INTO :I DO EXECUTE STATEMENT 'SET STATISTICS "
                       "INDEX \"' || TRIM(I) || '\"'; END"));
    c.close();
}

// Returns 2 for wrong arguments, 1 for a file that exists or cannot be copied, and 0 when both
// exercises are filled. Errors while filling arrive as exceptions and are left to main().
int run(const QStringList& args) {
    QString pasta;
    quint32 seed = 2024;
    int ano = 2024;
    bool substitui = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = true;
        // An option given last, without its value, fails this test and falls through to the final
        // branch, which rejects it. toUInt clears ok on text, negative numbers and values beyond
        // 32 bits.
        if (a == u"--seed" && i + 1 < args.size())
            seed = args.at(++i).toUInt(&ok);
        else if (a == u"--year" && i + 1 < args.size())
            ano = args.at(++i).toInt(&ok);
        else if (a == u"--size" && i + 1 < args.size()) {
            const QString t = args.at(++i);
            // An unknown size becomes 0 and is refused just below. The value is fixed here, before
            // any thread starts.
            g_meios = t == u"half" ? 1 : t == u"1x" ? 2 : t == u"double" ? 4 : t == u"4x" ? 8 : 0;
            ok = g_meios > 0;
        } else if (a == u"--replace")
            substitui = true;
        else if (!a.startsWith(u"--") && pasta.isEmpty())
            pasta = a;
        else
            ok = false;
        // Tested after each argument, so a bad year is refused at once. The range applies to the
        // year given; the exercise before it may be 2018.
        if (!ok || ano < 2019 || ano > 2100) {
            std::fprintf(stderr, "usage: make_exercise <folder> [--seed N] [--year 2024] [--size "
                                 "half|1x|double|4x] [--replace]\n");
            return 2;
        }
    }
    if (pasta.isEmpty()) {
        std::fprintf(stderr, "usage: make_exercise <folder> [--seed N] [--year 2024] [--size "
                             "half|1x|double|4x] [--replace]\n");
        return 2;
    }
    QDir().mkpath(pasta);
    QElapsedTimer total;
    total.start();
    std::vector<std::pair<QString, int>> bases;
    for (const int exercicio : {ano, ano - 1}) {
        const QString path = QDir(pasta).absoluteFilePath(QStringLiteral("MUVO%1.FDB").arg(exercicio));
        if (QFile::exists(path)) {
            if (!substitui) {
                std::fprintf(stderr, "%s exists (use --replace)\n", qPrintable(path));
                return 1;
            }
            // QFile::copy does not overwrite an existing file, so the old database has to go
            // first. If the removal fails, the copy fails too and is reported.
            QFile::remove(path);
        }
        if (!QFile::copy(QStringLiteral(ZUVERA_BENCH_EMPTY_DB), path)) {
            std::fprintf(stderr, "cannot copy the empty database to %s\n", qPrintable(path));
            return 1;
        }
        // The copy takes over the permissions of its source, so a read-only empty database would
        // otherwise give a file that cannot be filled.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        std::printf("%s (seed %u)\n", qPrintable(path), seed);
        bases.emplace_back(path, exercicio);
    }
    // The two files are independent: they fill at the same time.
    std::vector<std::future<void>> feitos;
    // The async policy forces a thread for each file; with the default policy the work could be
    // deferred to get() and run one after the other. The path is copied into the task.
    for (const auto& [path, exercicio] : bases)
        feitos.push_back(std::async(std::launch::async, preencheExercicio, path, exercicio, seed));
    // get() waits and rethrows what the task threw. If the first one fails, destroying the
    // remaining future still waits for its thread, so no fill is left running when the exception
    // reaches main().
    for (auto& f : feitos)
        f.get();
    // The embedded server runs in this process: its peak is the whole run's.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Linux reports ru_maxrss in kilobytes, hence the division by 1024.
    std::printf("done in %.1f s (peak memory %ld MB)\n", total.elapsed() / 1000.0, uso.ru_maxrss / 1024);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // mid(1) drops the program name. Exceptions from either thread come out here through the
        // futures and end the program with code 1.
        return run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_exercise: %s\n", e.what());
        return 1;
    }
}
