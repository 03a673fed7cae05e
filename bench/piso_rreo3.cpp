#include "data/funcoes.h"
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <QHash>
#include <QVariantMap>
#include <vector>

// RREO annex 3 of 2024 and 2025, national layout. A revenue account falls
// in at most one main line (the first whose codes it has), at most one of
// the lines that take part of another (pension contributions, compensation,
// pension-fund yields, the transfers deducted from the adjusted revenue) and
// the bancada-source line. A deduction record (9, but not 999, 95 or 97)
// counts its collections in the lines of the account it deducts.
namespace zuvera::bench {

namespace {

// The columns of an account the lines test: the code, the resource
// complement and source, and its entity's type (-1 without an entity).
struct Conta3 {
    QString codre, complemento, fonte;
    int tipoEntidade = -1;
    bool orcamentaria = false; // EXTRA 'N'
    bool comPrevisao = false;  // TOTOR not null
    Soma previsao;             // TOTOR with its changes
};

enum class Recurso3 { Qualquer, Compl3110, Compl3120Sem604, Fonte604 };

struct Linha3 {
    int codigo;
    QStringList prefixos;
    Recurso3 recurso = Recurso3::Qualquer;
    bool previdencia = false; // the pension entity's accounts only (TABEMPRESA.TIPO 8)
};

QStringList prefixos(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* p : l)
        r << QString::fromLatin1(p);
    return r;
}

// In the order an account is tried; the first that takes it is its main line.
const std::vector<Linha3>& principais() {
    static const std::vector<Linha3> l = {
        {3, prefixos({"1112.50"})},
        {4, prefixos({"1114.51.1", "1114.51.2"})},
        {5, prefixos({"1112.53"})},
        {6, prefixos({"1113.03"})},
        {7, prefixos({"11"})},
        {8, prefixos({"12"})},
        {10, prefixos({"1321.01", "1321.02", "1321.03", "1321.04", "1321.05", "1329.99"})},
        {11, prefixos({"13"})},
        {12, prefixos({"14"})},
        {13, prefixos({"15"})},
        {14, prefixos({"16"})},
        {16, prefixos({"1711.51.1", "1711.51.2"})},
        {17, prefixos({"1721.50"})},
        {18, prefixos({"1721.51"})},
        {19, prefixos({"1711.52"})},
        {21, prefixos({"1721.52"})},
        {22, prefixos({"1751.50", "1715"})},
        {23, prefixos({"17"})},
        {24, prefixos({"19"})},
        {28, prefixos({"95", "97"})}, // the FUNDEB formation: its own collections only
    };
    return l;
}

const std::vector<Linha3>& parciais() {
    static const std::vector<Linha3> l = {
        {26, prefixos({"1215.01", "1215.02", "1215.03", "1215.50", "1215.51"}), Recurso3::Qualquer, true},
        {27, prefixos({"1999.03"})},
        {34, prefixos({"1321.04"})},
        {30, prefixos({"171"}), Recurso3::Compl3110},
        {32, prefixos({"171"}), Recurso3::Compl3120Sem604},
    };
    return l;
}

const Linha3 kBancada{35, prefixos({"171"}), Recurso3::Fonte604};

constexpr int kFundeb = 28; // stored negated

bool comeca(const QString& codigo, const QStringList& prefixos) {
    for (const QString& p : prefixos)
        if (codigo.startsWith(p))
            return true;
    return false;
}

// `codigo` is the deducted account's code for a deduction; the resource
// columns are the account's (`recursos`); the entity is the account's, or
// the deduction record's for a deduction.
bool passa(const Linha3& l, const QString& codigo, const Conta3& recursos, int tipoEntidade) {
    if (codigo.isNull() || !comeca(codigo, l.prefixos) || (l.previdencia && tipoEntidade != 8))
        return false;
    const bool fonte604 = !recursos.fonte.isNull() && como(recursos.fonte, QStringLiteral("_.604%"));
    switch (l.recurso) {
    case Recurso3::Qualquer:
        return true;
    case Recurso3::Compl3110:
        return recursos.complemento == u"3110" || recursos.complemento == u"3111";
    case Recurso3::Compl3120Sem604:
        return (recursos.complemento == u"3120" || recursos.complemento == u"3121") &&
               !recursos.fonte.isNull() && !fonte604;
    case Recurso3::Fonte604:
        return fonte604;
    }
    return false;
}

// The lines of an amount: its main line (none for a deduction of the
// FUNDEB formation), its partial line and the bancada line.
std::vector<int> linhasDe(const QString& codigo, const Conta3& recursos, int tipoEntidade, bool deducao) {
    std::vector<int> r;
    for (const Linha3& l : principais())
        if (passa(l, codigo, recursos, tipoEntidade)) {
            if (!deducao || l.codigo != kFundeb)
                r.push_back(l.codigo);
            break;
        }
    for (const Linha3& l : parciais())
        if (passa(l, codigo, recursos, tipoEntidade)) {
            r.push_back(l.codigo);
            break;
        }
    if (passa(kBancada, codigo, recursos, tipoEntidade))
        r.push_back(kBancada.codigo);
    return r;
}

bool registroDeducao(const Conta3& y) {
    return y.orcamentaria && y.codre.startsWith(u'9') && !y.codre.startsWith(QStringLiteral("999")) &&
           !y.codre.startsWith(QStringLiteral("95")) && !y.codre.startsWith(QStringLiteral("97"));
}

// The accounts, with the budget changes up to month `mes` (none for 0).
QHash<int, Conta3> contas(dataset::Connection& c, int mes = 0) {
    QHash<int, Conta3> r;
    auto q = abre(
        c,
        QStringLiteral(
            "SELECT Y.FICHA, Y.CODRE, Y.EXTRA, Y.COMPFR_STN, Y.FONTE_STN, Y.TOTOR, T.EMPRESA, T.TIPO, %1 "
            "FROM RECDIS Y LEFT JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA %2")
            .arg(mes ? QStringLiteral("Z.VALOR AS ALTERACOES") : QStringLiteral("NULL AS ALTERACOES"),
                 mes ? QStringLiteral("LEFT JOIN (SELECT FICHA, SUM(VALOR) AS VALOR FROM RECALP WHERE "
                                      "EXTRACT(MONTH FROM DTLAN) <= :MES GROUP BY 1) Z ON Z.FICHA = Y.FICHA")
                     : QString()),
        mes ? QVariantMap{{QStringLiteral("MES"), mes}} : QVariantMap{});
    for (q->first(); !q->eof(); q->next()) {
        Conta3& conta = r[q->fieldByName(u"FICHA").asInteger()];
        conta.codre = texto(q->fieldByName(u"CODRE"));
        conta.complemento = texto(q->fieldByName(u"COMPFR_STN"));
        conta.fonte = texto(q->fieldByName(u"FONTE_STN"));
        conta.orcamentaria = texto(q->fieldByName(u"EXTRA")) == u"N";
        conta.comPrevisao = !q->fieldByName(u"TOTOR").isNull();
        conta.previsao.soma(q->fieldByName(u"TOTOR"));
        conta.previsao.soma(q->fieldByName(u"ALTERACOES"));
        conta.tipoEntidade = q->fieldByName(u"EMPRESA").isNull() || q->fieldByName(u"TIPO").isNull()
                                 ? -1
                                 : q->fieldByName(u"TIPO").asInteger();
    }
    return r;
}

using Meses3 = std::map<int, std::array<Soma, 13>>; // by line, the collections by month (1 to 12)

// The collections of the months `op` :MES of one exercise, in the lines of
// their accounts and of the accounts their deductions deduct.
void arrecadacoes(dataset::Connection& c, const QHash<int, Conta3>& registros, const QString& op, int mes,
                  Meses3& meses) {
    auto q =
        abre(c,
             QStringLiteral("SELECT FICHA, FICHADEDUZ, EXTRACT(MONTH FROM DTLAN) AS MES, SUM(VAREC) AS VALOR "
                            "FROM RECEIT WHERE EXTRACT(MONTH FROM DTLAN) %1 :MES GROUP BY 1, 2, 3")
                 .arg(op),
             {{QStringLiteral("MES"), mes}});
    // The lines of an account, and of a deduction's pair, found once.
    QHash<int, std::vector<int>> proprias;
    QHash<std::pair<int, int>, std::vector<int>> deducoes;
    const dataset::Field& ficha = q->fieldByName(u"FICHA");
    const dataset::Field& deduzida = q->fieldByName(u"FICHADEDUZ");
    const dataset::Field& valor = q->fieldByName(u"VALOR");
    const dataset::Field& mesDoValor = q->fieldByName(u"MES");
    for (q->first(); !q->eof(); q->next()) {
        const auto y = registros.constFind(ficha.asInteger());
        if (ficha.isNull() || y == registros.cend() || !y->orcamentaria)
            continue;
        const int m = mesDoValor.asInteger();
        auto p = proprias.constFind(y.key());
        if (p == proprias.cend())
            p = proprias.insert(y.key(), linhasDe(y->codre, *y, y->tipoEntidade, false));
        for (const int l : *p)
            meses[l][m].soma(valor);
        if (deduzida.isNull() || !registroDeducao(*y))
            continue;
        const std::pair<int, int> par{y.key(), deduzida.asInteger()};
        auto d = deducoes.constFind(par);
        if (d == deducoes.cend()) {
            const auto x = registros.constFind(par.second);
            d = deducoes.insert(par, x == registros.cend() ? std::vector<int>{}
                                                           : linhasDe(x->codre, *x, y->tipoEntidade, true));
        }
        for (const int l : *d)
            meses[l][m].soma(valor);
    }
}

// The budget: each account's forecast with its changes (read with the
// accounts; 0 without a forecast), and the budgeted deductions of the codes
// each deduction account deducts.
std::map<int, Soma> dotacoes(dataset::Connection& c, const QHash<int, Conta3>& registros) {
    std::map<int, Soma> r;
    for (auto it = registros.cbegin(); it != registros.cend(); ++it) {
        const Conta3& y = it.value();
        if (!y.orcamentaria || !y.comPrevisao)
            continue;
        for (const int l : linhasDe(y.codre, y, y.tipoEntidade, false))
            r[l] += y.previsao;
    }
    QMultiHash<QString, int> porCodigo;
    for (auto it = registros.cbegin(); it != registros.cend(); ++it)
        if (registroDeducao(it.value()))
            porCodigo.insert(it->codre, it.key());
    auto q = abre(
        c, QStringLiteral("SELECT CODRE, CODRE_REF, SUM(VALOR) AS VALOR FROM RECORC_DEDUCOES GROUP BY 1, 2"),
        {});
    for (q->first(); !q->eof(); q->next()) {
        const QString deduzido = texto(q->fieldByName(u"CODRE"));
        for (const int ficha : porCodigo.values(texto(q->fieldByName(u"CODRE_REF")))) {
            const Conta3& y = *registros.constFind(ficha);
            for (const int l : linhasDe(deduzido, y, y.tipoEntidade, true))
                r[l].soma(q->fieldByName(u"VALOR"));
        }
    }
    return r;
}

struct Soma3 {
    int codigo;
    std::vector<std::pair<int, int>> termos; // line, sign
};

// The sum lines of 2024, in the order they are filled.
const std::vector<Soma3>& somas3() {
    static const std::vector<Soma3> s = {
        {2, {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
        {9, {{10, 1}, {11, 1}}},
        {15, {{16, 1}, {17, 1}, {18, 1}, {19, 1}, {21, 1}, {22, 1}, {23, 1}}},
        {1, {{2, 1}, {8, 1}, {9, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {24, 1}}},
        {25, {{26, 1}, {27, 1}, {28, 1}, {34, 1}}},
        {29, {{1, 1}, {25, -1}}},
        {31, {{29, 1}, {30, -1}}},
        {33, {{31, 1}, {32, -1}, {35, -1}, {36, -1}}},
    };
    return s;
}

const int kConsultadas[] = {3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 16, 17, 18,
                            19, 21, 22, 23, 24, 26, 27, 28, 30, 32, 34, 35, 36};

} // namespace

Linhas pisoRreo3(dataset::Connection& atual, dataset::Connection& anterior, int ano, int mes, int divisor) {
    Meses3 correntes, passados;
    const QHash<int, Conta3> registros = contas(atual, mes);
    arrecadacoes(atual, registros, QStringLiteral("<="), mes, correntes);
    if (mes < 12)
        arrecadacoes(anterior, contas(anterior), QStringLiteral(">"), mes, passados);
    const std::map<int, Soma> dotacao = dotacoes(atual, registros);

    const auto mesColuna = [](int n) { return QStringLiteral("MES%1").arg(n); };
    Linhas r;
    for (const int codigo : kConsultadas) {
        const double sinal = codigo == kFundeb ? -1 : 1;
        std::map<QString, double>& col = r[QString::number(codigo)];
        double total = 0;
        // The reference month in MES12, the month before in MES11 ... and the
        // previous exercise's months after it from MES1.
        for (int coluna = 1; coluna <= 12; ++coluna) {
            const int m = coluna + mes - 12;
            const Soma s = m >= 1 ? correntes[codigo][m] : passados[codigo][m + 12];
            const double v = fiscal::valorAnexo(s.valor(), divisor) * sinal;
            col[mesColuna(coluna)] = v;
            total += v;
        }
        col[QStringLiteral("TOTAL")] = Arredonda(total, 2);
        const auto d = dotacao.find(codigo);
        col[QStringLiteral("DOT_ATUAL")] =
            d == dotacao.end() ? 0 : fiscal::valorAnexo(d->second.valor(), divisor) * sinal;
    }
    for (const Soma3& s : somas3()) {
        std::map<QString, double> total;
        for (const auto& [linha, sinal] : s.termos)
            for (const auto& [coluna, v] : r[QString::number(linha)])
                total[coluna] += sinal * v;
        for (auto& [coluna, v] : total)
            v = Arredonda(v, 2);
        r[QString::number(s.codigo)] = total;
    }
    // The month labels: month and year of each column, back from `mes`.
    std::map<QString, double>& meses = r[QStringLiteral("0")];
    for (int coluna = 12, m = mes, a = ano; coluna >= 1; --coluna, --m) {
        if (m < 1)
            m = 12, --a;
        meses[mesColuna(coluna)] = m * 10000 + a;
    }
    return r;
}

} // namespace zuvera::bench
