#include "pisos.h"

#include "data/funcoes.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace zuvera::bench {

void Soma::soma(const dataset::Field& f) {
    if (f.isNull())
        return;
    const QVariant v = f.rawValue();
    qint64 centavos = 0;
    if (f.type() == dataset::FieldType::Decimal) {
        if (f.scale() > 2)
            throw std::runtime_error("a floor sums amounts of two decimals at most");
        centavos = v.toLongLong() * dataset::value::pow10(2 - f.scale());
    } else if (f.type() == dataset::FieldType::SmallInt || f.type() == dataset::FieldType::Integer ||
               f.type() == dataset::FieldType::BigInt) {
        centavos = v.toLongLong() * 100;
    } else {
        throw std::runtime_error("a floor sums Decimal amounts only");
    }
    m_centavos += centavos;
    ++m_valores;
}

bool como(const QString& texto, const QString& padrao) {
    if (texto.isNull())
        return false;
    // Backtracking over the last '%': patterns here are short.
    qsizetype t = 0, p = 0, estrela = -1, volta = 0;
    while (t < texto.size()) {
        if (p < padrao.size() && (padrao.at(p) == u'_' || padrao.at(p) == texto.at(t))) {
            ++t, ++p;
        } else if (p < padrao.size() && padrao.at(p) == u'%') {
            estrela = p++;
            volta = t;
        } else if (estrela >= 0) {
            p = estrela + 1;
            t = ++volta;
        } else {
            return false;
        }
    }
    while (p < padrao.size() && padrao.at(p) == u'%')
        ++p;
    return p == padrao.size();
}

Linhas porCodigo(const fiscal::AnnexRows& anexo, const QString& secao, bool todas) {
    Linhas r;
    for (const fiscal::AnnexRows::Row& row : anexo.rows()) {
        if ((!todas && row.filtro() != fiscal::kFiltroSql) ||
            (!secao.isEmpty() &&
             !row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString().startsWith(secao)))
            continue;
        std::map<QString, double>& colunas = r[QString::number(row.codigo())];
        for (const QString& coluna : anexo.valueColumns())
            colunas[coluna] = anexo.value(row, coluna);
    }
    return r;
}

Linhas gravadas(dataset::Connection& c, const QString& sql, const QStringList& chave) {
    dataset::Query q(c);
    q.setSql(sql);
    q.open();
    Linhas r;
    for (q.first(); !q.eof(); q.next()) {
        QStringList nome;
        for (const QString& k : chave)
            nome << q.fieldByName(k).asString().trimmed();
        std::map<QString, double>& colunas = r[nome.join(u' ')];
        for (int i = 0; i < q.fieldCount(); ++i) {
            const dataset::Field& f = q.field(i);
            if (f.type() == dataset::FieldType::Decimal || f.type() == dataset::FieldType::Float)
                colunas[f.name()] = f.asFloat();
        }
    }
    return r;
}

int confere(const Linhas& anexo, const Linhas& piso, QStringList* primeiras) {
    int diferencas = 0;
    const auto anota = [&](const QString& texto) {
        if (++diferencas <= 5 && primeiras)
            primeiras->append(texto);
    };
    for (const auto& [linha, colunas] : piso) {
        const auto row = anexo.find(linha);
        if (row == anexo.end()) {
            bool zeros = true;
            for (const auto& [coluna, v] : colunas)
                zeros = zeros && v == 0;
            if (!zeros)
                anota(QStringLiteral("line %1 missing").arg(linha));
            continue;
        }
        for (const auto& [coluna, esperado] : colunas) {
            const auto v = row->second.find(coluna);
            if (v != row->second.end() && std::isnan(v->second))
                continue; // a cell the annex leaves null (not shown) is no figure
            if (v == row->second.end())
                anota(QStringLiteral("line %1 has no %2").arg(linha, coluna));
            else if (!(std::fabs(v->second - esperado) <= 0.005)) // a NaN differs too
                anota(QStringLiteral("line %1 %2 annex %3 floor %4")
                          .arg(linha, coluna)
                          .arg(v->second, 0, 'f', 2)
                          .arg(esperado, 0, 'f', 2));
        }
    }
    return diferencas;
}

std::pair<int, int> figuras(const Linhas& piso) {
    int n = 0, naoZero = 0;
    for (const auto& [codigo, colunas] : piso)
        for (const auto& [coluna, v] : colunas) {
            ++n;
            naoZero += v != 0;
        }
    return {n, naoZero};
}

namespace {

std::unique_ptr<dataset::Query> abre(dataset::Connection& c, const QString& sql, const QVariantMap& params) {
    auto q = std::make_unique<dataset::Query>(c);
    q->setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        if (dataset::Param* p = q->params().find(it.key()))
            p->setValue(it.value());
    q->open();
    return q;
}

// ---------------------------------------------------------------------------
// RGF annex 1. A group of settlements or commitments is judged by the
// commitment's element (its STN class, else its own), and by the source,
// resource complement and entity type of its budget line.

struct GrupoRgf1 {
    QString elemento, fonte, complemento;
    int tipo = -1; // TABEMPRESA.TIPO of the line's entity; -1 null
};

using Condicao = std::function<bool(const GrupoRgf1&)>;

Condicao el(const char* p) {
    const QString padrao = QString::fromLatin1(p) + u'%';
    return [padrao](const GrupoRgf1& g) { return como(g.elemento, padrao); };
}

Condicao els(const QStringList& lista) {
    std::vector<Condicao> l;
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

Condicao nfts(std::initializer_list<const char*> fontes) {
    const QStringList l = lista(fontes);
    return [l](const GrupoRgf1& g) {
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

Condicao tipo(std::initializer_list<int> tipos) {
    const std::vector<int> l(tipos);
    return [l](const GrupoRgf1& g) { return std::find(l.begin(), l.end(), g.tipo) != l.end(); };
}

// C.EMPRESA NOT IN (entities of the types): an entity without a type is in none.
Condicao naoTipo(std::initializer_list<int> tipos) {
    const Condicao t = tipo(tipos);
    return [t](const GrupoRgf1& g) { return !t(g); };
}

Condicao e(std::initializer_list<Condicao> partes) {
    const std::vector<Condicao> l(partes);
    return [l](const GrupoRgf1& g) {
        for (const Condicao& c : l)
            if (!c(g))
                return false;
        return true;
    };
}

Condicao ou(std::initializer_list<Condicao> partes) {
    const std::vector<Condicao> l(partes);
    return [l](const GrupoRgf1& g) {
        for (const Condicao& c : l)
            if (c(g))
                return true;
        return false;
    };
}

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
const QStringList kDeduzidas = lista({"3.1", "3.3.__.34", "3.3.90.91.34", "3.3.90.92.34"});

struct LinhaRgf1 {
    int codigo;
    Condicao condicao; // with the entity's own condition
    bool apuracao = false;
    double fator = 1.0;
};

// The 2024 lines, current exercise, for the executive or the consolidated.
std::vector<LinhaRgf1> linhasRgf1(const QString& tipoEntidade) {
    const bool executivo = tipoEntidade == u"E";
    // The executive leaves out the chamber; the consolidated takes every entity.
    const Condicao entidade = executivo ? naoTipo({2}) : [](const GrupoRgf1&) { return true; };
    const auto comEntidade = [&](const Condicao& c) { return e({c, entidade}); };
    // Retirement and pension lists: the executive's entities but the chamber
    // and the pension scheme, plus the scheme's resource complements; the
    // consolidated every entity.
    const auto porEntidade = [&](const Condicao& l) {
        return executivo ? ou({e({l, naoTipo({2, 8})}), e({l, tipo({8}), compA()})}) : l;
    };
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
    const Condicao semRppsPropria = nfts({"_.800", "_.801", "_.803"});
    const auto deducao = [&](const char* elemento, const char* terceiros) {
        return ou({e({el(elemento), semRpps}), e({el(terceiros), nfts({"_.604", "_.605"})}),
                   e({el(elemento), semRppsPropria, tipo({8}), compA()})});
    };
    const Condicao cinco = els(kCinco);
    const Condicao complementos = executivo ? compA() : ou({compA(), e({compL(), tipo({8})})});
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
    if (ano != 2024 || (tipoEntidade != u"E" && tipoEntidade != u"C"))
        throw std::runtime_error("the RGF 1 floor covers 2024, the executive and the consolidated");
    const std::vector<LinhaRgf1> linhas = linhasRgf1(tipoEntidade);
    // Per line: the settlements by month, the commitments of the year and
    // their settlements in the year (the unpaid commitments).
    struct Valores {
        std::map<int, Soma> meses;
        Soma empenhado, liquidado;
    };
    std::map<int, Valores> valores;
    const QVariantMap params = {{QStringLiteral("ANO"), ano},
                                {QStringLiteral("ANTERIOR"), ano - 1},
                                {QStringLiteral("APURACAO"), QDate(ano, 1, 1)}};
    const QString chaves =
        QStringLiteral("C.FONTE_STN AS FONTE, C.COMPFR_STN AS COMPLEMENTO, D.TIPO AS TIPO, ");
    {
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
                if (doAno)
                    valores[l.codigo].liquidado.soma(q->fieldByName(u"VALOR"));
            }
        }
    }
    {
        auto q = abre(c,
                      QStringLiteral("SELECT COALESCE(A.CATEC_STN, A.CATEC) AS ELEMENTO, ") + chaves +
                          QStringLiteral("SUM(A.VADEM) AS VALOR FROM DESPES A INNER JOIN DESDIS C ON C.FICHA "
                                         "= A.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                                         "WHERE C.EXTRA = 'N' AND EXTRACT(YEAR FROM A.DATAE) = :ANO "
                                         "GROUP BY 1, 2, 3, 4"),
                      params);
        for (q->first(); !q->eof(); q->next()) {
            const GrupoRgf1 g = grupo(*q);
            for (const LinhaRgf1& l : linhas)
                if (l.condicao(g))
                    valores[l.codigo].empenhado.soma(q->fieldByName(u"VALOR"));
        }
    }
    // Line 25: the expense not executed through the budget, from the ledger.
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT EXTRACT(MONTH FROM P.DATAE) AS MES, D.TIPO, SUM(P.CREDI - P.DEBIT) "
                                "AS VALOR FROM CONDIA_OXB P INNER JOIN CONPLA_OXB K ON K.BALCO = P.BALCO "
                                "INNER JOIN TABEMPRESA D ON D.EMPRESA = P.UG WHERE P.BALCO STARTING WITH "
                                "'86331' AND P.IE >= 4 AND P.IE <= 32 GROUP BY 1, 2"),
                 {});
        for (q->first(); !q->eof(); q->next()) {
            const int t = q->fieldByName(u"TIPO").isNull() ? -1 : q->fieldByName(u"TIPO").asInteger();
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
        colunas[QStringLiteral("TOTAL")] = Arredonda(total, 2);
        // No commitment of the line: no unpaid row.
        Soma re = v.empenhado;
        re -= v.liquidado;
        colunas[QStringLiteral("RNPROC")] =
            codigo == 25 || v.empenhado.vazia() ? 0.0 : fiscal::valorAnexo(re.valor() * fator, divisor);
    }
    return r;
}

// ---------------------------------------------------------------------------
// RREO annex 4. A group of commitments, settlements, payments, budget lines
// or budget changes is judged by the class (the STN class else the line's
// own, or the STN class alone) and by the source, functional code, resource
// complement, subfunction and entity type of the budget line.

namespace {

struct GrupoRreo4 {
    QString classe, classeStn, fonte, funcional, complemento, subfuncao;
    int tipo = -1;
};

// Any of `inclui` (every value when empty) and none of `exclui`, as LIKE
// prefixes; a null value fails a NOT LIKE.
struct Prefixos4 {
    QStringList inclui;
    QStringList exclui = {};

    bool operator()(const QString& v) const {
        bool algum = inclui.isEmpty();
        for (const QString& p : inclui)
            algum = algum || como(v, p + u'%');
        if (!algum)
            return false;
        for (const QString& p : exclui)
            if (v.isNull() || como(v, p + u'%'))
                return false;
        return true;
    }
};
using Condicao4 = QList<Prefixos4>;

bool vale(const Condicao4& c, const QString& v) {
    for (const Prefixos4& p : c)
        if (p(v))
            return true;
    return false;
}

const QStringList kDemaisPessoal4 = {"3.1.20", "3.1.22", "3.1.30", "3.1.31", "3.1.32", "3.1.35",
                                     "3.1.36", "3.1.40", "3.1.41", "3.1.42", "3.1.45", "3.1.46",
                                     "3.1.50", "3.1.60", "3.1.67", "3.1.70", "3.1.71", "3.1.72",
                                     "3.1.73", "3.1.74", "3.1.75", "3.1.76", "3.1.80"};
const QStringList kBeneficios4 = {"3.1.90.01", "3.1.90.03", "3.1.90.91", "3.1.90.92", "3.1.90.94"};
const QStringList kAposentadorias4 = {"3.1.90.01.01", "3.1.90.01.06", "3.1.90.01.18", "3.1.90.01.51",
                                      "3.1.90.01.99", "3.1.90.91.09", "3.1.90.91.15", "3.1.90.91.23",
                                      "3.1.90.91.28", "3.1.90.92.01", "3.1.90.94.03"};
const QStringList kPensoes4 = {"3.1.90.03.01", "3.1.90.03.03", "3.1.90.03.05", "3.1.90.03.51",
                               "3.1.90.03.99", "3.1.90.91.10", "3.1.90.91.16", "3.1.90.91.30",
                               "3.1.90.91.36", "3.1.90.92.03", "3.1.90.94.13"};
const QStringList kPessoalAdm4 = {
    "3.1.90.01",    "3.1.90.03",    "3.1.90.86",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12",
    "3.1.90.91.13", "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19", "3.1.90.91.23",
    "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29", "3.1.90.91.30", "3.1.90.91.31", "3.1.90.91.36",
    "3.1.90.91.37", "3.1.90.92.01", "3.1.90.92.03", "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06",
    "3.1.90.94.13", "3.1.91.86"};

enum class Secao4 { Despesa, Administracao, Tesouro };

struct LinhaRreo4 {
    Secao4 secao;
    int codigo;
    Condicao4 classe;
    Condicao4 dotacao;     // on the STN class else the line's own
    bool dotacao0 = false; // the dotation from the split table alone
};

std::vector<LinhaRreo4> linhasRreo4() {
    const Condicao4 outras = {
        {{"3.1.90"}, {"3.1.90.01", "3.1.90.03", "3.1.90.86", "3.1.90.91", "3.1.90.92", "3.1.90.94"}},
        {QStringList{"3.1.90.91.99", "3.1.90.92.91", "3.1.90.92.94", "3.1.90.92.99", "3.1.90.94.99"} +
         kDemaisPessoal4},
        {{"3.1.91"}, {"3.1.91.86"}},
        {{"3.1.92", "3.1.93", "3.1.94", "3.1.95", "3.1.96", "3.1.99", "3.3.90.39", "3.3.90.47",
          "3.3.90.92.39", "3.3.90.92.47"}}};
    const Condicao4 outrasTesouro = {
        {{"3.1.90"}, kBeneficios4},
        {QStringList{"3.1.90.91.99", "3.1.90.92.99", "3.1.90.94.99"} + kDemaisPessoal4},
        {{"3.1.91"}, {"3.1.91.13", "3.1.91.92.13"}},
        {{"3.1.92", "3.1.93", "3.1.94", "3.1.95", "3.1.96", "3.1.99"}}};
    const Condicao4 aposentadorias = {{kAposentadorias4}}, pensoes = {{kPensoes4}};
    const Condicao4 aporte = {{{"3.3.90.86.00", "3.3.91.86.00", "3.1.90.86.00", "3.1.91.86.00"}}};
    const Condicao4 custeio = {{{"3.2", "3.3"}, {"3.3.90.86", "3.3.91.86"}}};
    const Condicao4 capital = {{{"4"}}};
    return {
        {Secao4::Despesa, 2, aposentadorias, {}, true},
        {Secao4::Despesa, 3, pensoes, {}, true},
        {Secao4::Despesa, 5, aporte, aporte},
        {Secao4::Despesa, 6, outras, outras},
        {Secao4::Administracao,
         2,
         {{{"3.1"}, kPessoalAdm4}},
         {{{"3.1"},
           {"3.1.90.01", "3.1.90.03", "3.1.90.86", "3.1.91.86", "3.1.90.91", "3.1.90.92", "3.1.90.94"}}}},
        {Secao4::Administracao, 3, custeio, custeio},
        {Secao4::Administracao, 4, capital, capital},
        {Secao4::Tesouro, 1, aposentadorias, {{{"3.1.90.01"}}}},
        {Secao4::Tesouro, 2, pensoes, {{{"3.1.90.03"}}}},
        {Secao4::Tesouro, 3, outrasTesouro, {{{"3.1"}, {"3.1.90"}}}},
    };
}

bool fonteComo(const GrupoRreo4& g, std::initializer_list<const char*> fontes) {
    for (const char* f : fontes)
        if (como(g.fonte, QString::fromLatin1(f) + u'%'))
            return true;
    return false;
}

// The budget line's resource terms of a line of its section.
bool daFonte(Secao4 secao, const QString& plano, const GrupoRreo4& g) {
    const bool semRpps = !g.fonte.isNull() && !fonteComo(g, {"_.800", "_.801", "_.802", "_.803"});
    switch (secao) {
    case Secao4::Despesa: {
        const bool f = plano == u"F";
        if (como(g.fonte, f ? QStringLiteral("_.801%") : QStringLiteral("_.800%")))
            return true;
        // Another resource of the plan's class in subfunction 272.
        return !g.fonte.isNull() && !fonteComo(g, {"_.800", "_.801", "_.803"}) &&
               como(g.funcional, QStringLiteral("__.272%")) &&
               (como(g.complemento, f ? QStringLiteral("2111%") : QStringLiteral("1111%")) ||
                como(g.complemento, f ? QStringLiteral("2121%") : QStringLiteral("1121%")));
    }
    case Secao4::Administracao:
        return fonteComo(g, {"_.802"}) || (g.tipo == 8 && semRpps);
    case Secao4::Tesouro:
        return semRpps && g.subfuncao == u"274";
    }
    return false;
}

// The administration's lines are the financial plan's, the treasury's the
// pension plan's; the scheme's expense is in both.
bool daPlano(Secao4 secao, const QString& plano) {
    return secao == Secao4::Despesa || (secao == Secao4::Administracao) == (plano == u"F");
}

QString nomeSecao(Secao4 s) {
    return s == Secao4::Despesa         ? QStringLiteral("DESPESA")
           : s == Secao4::Administracao ? QStringLiteral("DESP_ADM")
                                        : QStringLiteral("DESP_PREV_TES");
}

QString texto(const dataset::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

} // namespace

Linhas pisoRreo4(dataset::Connection& c, const QDate& fim, int divisor) {
    {
        auto q = abre(c, QStringLiteral("SELECT COUNT(*) AS N FROM ANEXO_RREO_04_AUXILIAR"), {});
        if (q->fieldByName(u"N").asInteger() != 0)
            throw std::runtime_error("the RREO 4 floor does not read the split table of the dotations");
    }
    const std::vector<LinhaRreo4> linhas = linhasRreo4();
    const QStringList planos = {QStringLiteral("P"), QStringLiteral("F")};
    enum Coluna { Empenho, Liquidacao, Pagamento, Dotacao, Alteracao, Colunas };
    // Per plan and line.
    std::map<std::pair<QString, size_t>, std::array<Soma, Colunas>> somas;
    // Each statement: a value summed by the columns the lines test, of the
    // commitment or line alias `classe` and the budget line `linha`.
    const auto passa = [&](Coluna coluna, const QString& de, const QString& classe, const QString& linha,
                           const QString& entidade, const QString& valor, const QString& onde) {
        const QString sql =
            QStringLiteral("SELECT COALESCE(%1.CATEC_STN, %1.CATEC) AS CLASSE, %1.CATEC_STN AS CLASSE_STN, "
                           "%2.FONTE_STN AS FONTE, %2.CFPRO AS FUNCIONAL, %2.COMPFR_STN AS COMPLEMENTO, "
                           "%2.SUBFUNCAO AS SUBFUNCAO, %3.TIPO AS TIPO, SUM(%4) AS VALOR %5 WHERE %6 "
                           "GROUP BY 1, 2, 3, 4, 5, 6, 7")
                .arg(classe, linha, entidade, valor, de, onde);
        auto q = abre(c, sql, {{QStringLiteral("FIM"), fim}});
        for (q->first(); !q->eof(); q->next()) {
            GrupoRreo4 g;
            g.classe = texto(q->fieldByName(u"CLASSE"));
            g.classeStn = texto(q->fieldByName(u"CLASSE_STN"));
            g.fonte = texto(q->fieldByName(u"FONTE"));
            g.funcional = texto(q->fieldByName(u"FUNCIONAL"));
            g.complemento = texto(q->fieldByName(u"COMPLEMENTO"));
            g.subfuncao = texto(q->fieldByName(u"SUBFUNCAO"));
            g.tipo = q->fieldByName(u"TIPO").isNull() ? -1 : q->fieldByName(u"TIPO").asInteger();
            const bool orcamento = coluna == Dotacao || coluna == Alteracao;
            for (size_t i = 0; i < linhas.size(); ++i) {
                const LinhaRreo4& l = linhas.at(i);
                if (orcamento && (l.dotacao0 || !vale(l.dotacao, g.classe)))
                    continue;
                if (!orcamento && !vale(l.classe, l.secao == Secao4::Despesa ? g.classe : g.classeStn))
                    continue;
                for (const QString& plano : planos)
                    if (daPlano(l.secao, plano) && daFonte(l.secao, plano, g))
                        somas[{plano, i}][coluna].soma(q->fieldByName(u"VALOR"));
            }
        }
    };
    const QString juntaLinha =
        QStringLiteral("INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON "
                       "D.FICHA = Y.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA");
    passa(Empenho,
          QStringLiteral("FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA INNER JOIN TABEMPRESA T ON "
                         "T.EMPRESA = D.EMPRESA"),
          QStringLiteral("Y"), QStringLiteral("D"), QStringLiteral("T"), QStringLiteral("Y.VADEM"),
          QStringLiteral("D.EXTRA = 'N' AND Y.DATAE + 0 <= :FIM"));
    passa(Liquidacao, QStringLiteral("FROM VIEWLIQ V ") + juntaLinha, QStringLiteral("Y"),
          QStringLiteral("D"), QStringLiteral("T"), QStringLiteral("V.VADEM"),
          QStringLiteral("D.EXTRA = 'N' AND V.DATAE + 0 <= :FIM"));
    passa(Pagamento, QStringLiteral("FROM RATEIO_PAGAMENTO V ") + juntaLinha, QStringLiteral("Y"),
          QStringLiteral("D"), QStringLiteral("T"), QStringLiteral("V.VALOR"),
          QStringLiteral("D.EXTRA = 'N' AND V.DTLAN + 0 <= :FIM"));
    passa(Dotacao, QStringLiteral("FROM DESDIS D INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"),
          QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("T"), QStringLiteral("D.DOTAC"),
          QStringLiteral("D.EXTRA = 'N'"));
    passa(Alteracao,
          QStringLiteral("FROM DESALD Z INNER JOIN DESDIS D ON D.FICHA = Z.FICHA INNER JOIN TABEMPRESA T ON "
                         "T.EMPRESA = D.EMPRESA"),
          QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("T"), QStringLiteral("Z.VALOR"),
          QStringLiteral("D.EXTRA = 'N' AND Z.DTLAN + 0 <= :FIM"));
    Linhas r;
    for (const QString& plano : planos)
        for (size_t i = 0; i < linhas.size(); ++i) {
            if (!daPlano(linhas.at(i).secao, plano))
                continue;
            const std::array<Soma, Colunas>& v = somas[{plano, i}];
            const auto x = [&](const Soma& s) { return fiscal::valorAnexo(s.valor(), divisor); };
            Soma atualizada = v[Dotacao], naoProcessada = v[Empenho];
            atualizada += v[Alteracao];
            naoProcessada -= v[Liquidacao];
            r[QStringLiteral("%1 %2 %3").arg(nomeSecao(linhas.at(i).secao), plano).arg(linhas.at(i).codigo)] =
                {{QStringLiteral("DOT_INICIAL"), x(v[Dotacao])},
                 {QStringLiteral("DOT_ATUAL"), x(atualizada)},
                 {QStringLiteral("DEMP_ACUMULADA"), x(v[Empenho])},
                 {QStringLiteral("DLIQ_ACUMULADA"), x(v[Liquidacao])},
                 {QStringLiteral("DPAG_ACUMULADA"), x(v[Pagamento])},
                 {QStringLiteral("RP_NAO_PROCESSADO"), x(naoProcessada)}};
        }
    return r;
}

// ---------------------------------------------------------------------------
// RGF annex 5: every table read once, grouped by resource source; a line
// takes the sources "_.NNN" of its list.

namespace {

QList<int> intervalo(int de, int ate) {
    QList<int> l;
    for (int n = de; n <= ate; ++n)
        l.append(n);
    return l;
}

// The general lines of 2024 and their sources.
const std::map<int, QList<int>>& fontesRgf5() {
    static const std::map<int, QList<int>> f = {
        {2, {500}},
        {3, {501, 502, 503}},
        {6, intervalo(540, 543)},
        {7, QList<int>{544} + intervalo(550, 553) + intervalo(569, 576) + QList<int>{599}},
        {8, intervalo(600, 605) + QList<int>{621, 622}},
        {9, intervalo(631, 636) + QList<int>{659}},
        {10, {660, 661, 662, 665, 669}},
        {11, {800}},
        {12, {801}},
        {13, {802}},
        {14, {754}},
        {15, {755, 756}},
        {16, {860, 861, 862, 869}},
        {17, {880, 898, 899}},
        {20, {803}},
        {22, intervalo(700, 703)},
        {23, intervalo(704, 721) + QList<int>{749}},
        {25, {759}},
        {26, intervalo(750, 753) + QList<int>{757, 758, 760, 761, 799}},
    };
    return f;
}

bool daFonte(const QString& fonte, const QList<int>& fontes) {
    for (int n : fontes)
        if (como(fonte, QStringLiteral("_.%1%").arg(n, 3, 10, QLatin1Char('0'))))
            return true;
    return false;
}

} // namespace

Linhas pisoRgf5(dataset::Connection& c, const QString& tipoEntidade, const QDate& fim, int divisor) {
    // The entity condition on alias E.
    QString entidade;
    if (tipoEntidade == u"E")
        entidade =
            QStringLiteral(" AND E.EMPRESA NOT IN (SELECT K.EMPRESA FROM TABEMPRESA K WHERE K.TIPO = 2)");
    else if (tipoEntidade == u"L")
        entidade = QStringLiteral(" AND E.EMPRESA IN (SELECT K.EMPRESA FROM TABEMPRESA K WHERE K.TIPO = 2)");
    else if (tipoEntidade != u"C")
        throw std::runtime_error("the RGF 5 floor covers the consolidated, the executive and the chamber");
    const auto comEntidade = [&](const QString& alias) {
        return QString(entidade).replace(QStringLiteral("E."), alias + u'.');
    };
    const int ano = fim.year();
    const QVariantMap params = {
        {QStringLiteral("FIM"), fim}, {QStringLiteral("ANO"), ano}, {QStringLiteral("ANTERIOR"), ano - 1}};
    // Sums by source: each statement's value columns, the source column each reads.
    enum Soma5 {
        Caixa,
        LiqAnt,
        PagAnt,
        LiqExerc,
        PagExerc,
        EmpAnt,
        LiqAntTudo,
        EmpExerc,
        LiqExercTudo,
        Credito,
        Debito,
        CreditoInsu,
        DebitoInsu,
        Somas5
    };
    std::map<QString, std::array<Soma, Somas5>> porFonte;
    const auto le = [&](const QString& sql, const std::vector<std::pair<Soma5, const char*>>& colunas) {
        auto q = abre(c, sql, params);
        for (q->first(); !q->eof(); q->next())
            for (const auto& [soma, fonte] : colunas) {
                const dataset::Field& f = q->fieldByName(QString::fromLatin1(fonte));
                porFonte[f.isNull() ? QString() : f.asString()][soma].soma(
                    q->fieldByName(QStringLiteral("S%1").arg(int(soma))));
            }
    };
    const QString anteriores = QStringLiteral("Y.BALCO LIKE '3211%' AND Y.EXTRA = 'S'");
    const auto caso = [](Soma5 s, const QString& quando, const char* valor) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN %2 END) AS S%3")
            .arg(quando, QLatin1String(valor))
            .arg(int(s));
    };
    // Cash of the bank accounts.
    le(QStringLiteral("SELECT Z.FONTE_STN AS FZ, SUM(O.CREDI - O.DEBIT) AS S%1 FROM ORDCAI O INNER JOIN "
                      "DESCON_DETALHE Z ON Z.CONTA = O.CONTA AND Z.CONTAD = O.CONTAD INNER JOIN DESCON Y ON "
                      "Y.CONTA = O.CONTA WHERE Z.BALCO_OXB LIKE '111%' AND O.DTLAN + 0 <= :FIM")
               .arg(int(Caixa)) +
           comEntidade(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1"),
       {{Caixa, "FZ"}});
    // Liquidations: of earlier commitments by the commitment's source, of
    // the exercise's by the budget line's.
    const QString exercicio = QStringLiteral("Y.EXTRA = 'N'");
    le(QStringLiteral("SELECT Z.FONTE_STN AS FZ, Y.FONTE_STN AS FY, ") +
           QStringList{caso(LiqAnt,
                            anteriores + QStringLiteral(" AND EXTRACT(YEAR FROM Z.DATAE) <= :ANTERIOR"),
                            "V.VADEM"),
                       caso(LiqExerc, exercicio + QStringLiteral(" AND EXTRACT(YEAR FROM V.DATAE) = :ANO"),
                            "V.VADEM"),
                       caso(LiqAntTudo, anteriores, "V.VADEM"), caso(LiqExercTudo, exercicio, "V.VADEM")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(" FROM VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP INNER JOIN DESDIS Y ON "
                          "Y.FICHA = Z.FICHA WHERE (%1 OR %2) AND V.DATAE + 0 <= :FIM")
               .arg(anteriores, exercicio) +
           comEntidade(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1, 2"),
       {{LiqAnt, "FZ"}, {LiqExerc, "FY"}, {LiqAntTudo, "FZ"}, {LiqExercTudo, "FY"}});
    le(QStringLiteral("SELECT Z.FONTE_STN AS FZ, Y.FONTE_STN AS FY, ") +
           QStringList{caso(PagAnt,
                            anteriores + QStringLiteral(" AND EXTRACT(YEAR FROM Z.DATAE) <= :ANTERIOR"),
                            "V.VALOR"),
                       caso(PagExerc, exercicio + QStringLiteral(" AND EXTRACT(YEAR FROM V.DTLAN) = :ANO"),
                            "V.VALOR")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP INNER JOIN DESDIS "
               "Y ON Y.FICHA = Z.FICHA WHERE (%1 OR %2) AND V.DTLAN + 0 <= :FIM")
               .arg(anteriores, exercicio) +
           comEntidade(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1, 2"),
       {{PagAnt, "FZ"}, {PagExerc, "FY"}});
    le(QStringLiteral("SELECT Z.FONTE_STN AS FZ, Y.FONTE_STN AS FY, ") +
           QStringList{caso(EmpAnt, anteriores, "Z.VADEM"), caso(EmpExerc, exercicio, "Z.VADEM")}.join(
               QStringLiteral(", ")) +
           QStringLiteral(" FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE (%1 OR %2) AND "
                          "Z.DATAE + 0 <= :FIM")
               .arg(anteriores, exercicio) +
           comEntidade(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1, 2"),
       {{EmpAnt, "FZ"}, {EmpExerc, "FY"}});
    // The ledger: other obligations and the insufficiency.
    const QString obrigacoes = QStringLiteral("(A.BALCO LIKE '2188%' OR A.BALCO LIKE '2288%' OR A.BALCO LIKE "
                                              "'218910105%' OR A.BALCO LIKE '218910108%')");
    const QString insuficiencia = QStringLiteral("A.BALCO LIKE '8535%'");
    le(QStringLiteral("SELECT A.FONTE_STN AS FA, ") +
           QStringList{caso(Credito, obrigacoes, "A.CREDI"), caso(Debito, obrigacoes, "A.DEBIT"),
                       caso(CreditoInsu, insuficiencia, "A.CREDI"),
                       caso(DebitoInsu, insuficiencia, "A.DEBIT")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(" FROM CONDIA_OXB A INNER JOIN TABEMPRESA Y ON Y.EMPRESA = A.UG WHERE A.UG IS NOT "
                          "NULL AND (%1 OR %2) AND A.DATAE + 0 <= :FIM")
               .arg(obrigacoes, insuficiencia) +
           comEntidade(QStringLiteral("Y")) + QStringLiteral(" GROUP BY 1"),
       {{Credito, "FA"}, {Debito, "FA"}, {CreditoInsu, "FA"}, {DebitoInsu, "FA"}});
    qint64 clientes = 0;
    {
        auto q = abre(c, QStringLiteral("SELECT COUNT(*) AS N FROM CADCLI"), {});
        clientes = q->fieldByName(u"N").asLargeInt();
    }
    Linhas r;
    for (const auto& [codigo, fontes] : fontesRgf5()) {
        std::array<Soma, Somas5> s;
        for (const auto& [fonte, somas] : porFonte)
            if (daFonte(fonte, fontes))
                for (int i = 0; i < Somas5; ++i)
                    s[size_t(i)] += somas[size_t(i)];
        const auto menos = [&](Soma5 a, Soma5 b) {
            Soma d = s[a];
            d -= s[b];
            return d.valor();
        };
        // SUM(CREDI) - SUM(DEBIT): nothing unless both sums exist.
        const auto razao = [&](Soma5 credito, Soma5 debito) {
            return s[credito].vazia() || s[debito].vazia() ? 0.0 : menos(credito, debito);
        };
        const auto x = [&](double v) { return fiscal::valorAnexo(v * double(clientes), divisor); };
        r[QString::number(codigo)] = {
            {QStringLiteral("DISP_CAIXA"), x(s[Caixa].valor())},
            {QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"), x(menos(LiqAnt, PagAnt))},
            {QStringLiteral("RESTOS_LIQUIDADOS_EXERC"), x(menos(LiqExerc, PagExerc))},
            {QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"), x(menos(EmpAnt, LiqAntTudo))},
            {QStringLiteral("RESTOS_EMPENHADOS_EXERC"), x(menos(EmpExerc, LiqExercTudo))},
            {QStringLiteral("RESTOS_DEMAIS_OBRIG"), x(razao(Credito, Debito))},
            {QStringLiteral("RESTOS_CANCELADOS"), 0.0},
            {QStringLiteral("RESTOS_INSU"), x(razao(CreditoInsu, DebitoInsu))}};
    }
    return r;
}

// ---------------------------------------------------------------------------
// RGF annex 2: one pass over the ledger movements of the lines' accounts,
// summed by account and by the values the lines' tests take.

namespace {

struct GrupoRgf2 {
    QString conta;
    bool entidade = false;     // the entity is not the pension scheme (TIPO <> 8)
    bool fonteBranda = false;  // the source, or a blank one, is not the scheme's
    bool fonteEstrita = false; // the source is given and is not the scheme's
    bool superavit = false;    // F or P of the movement, else of the account
    bool classeA = false, classeB = false;
    bool abertura = false;        // IE up to '3'
    bool semEncerramento = false; // IE other than 33 and 34
    int mes = 0;
    Soma credito, debito, misto;
};

enum class Saldo2 { Credor, Devedor, Misto };

struct LinhaRgf2 {
    int codigo;
    int item = 0; // the accounts of this STN_SQL item, each as often as listed
    std::function<bool(const GrupoRgf2&)> contas = {};
    Saldo2 saldo = Saldo2::Credor;
    std::function<bool(const GrupoRgf2&)> abertura = {}; // further tests of the opening balance
    std::function<bool(const GrupoRgf2&)> periodo = {};  // further tests of the period columns
    bool ieSegundo = false;
};

bool prefixo(const QString& conta, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (conta.startsWith(QLatin1String(p)))
            return true;
    return false;
}

std::vector<LinhaRgf2> linhasRgf2() {
    const auto entidade = [](const GrupoRgf2& g) { return g.entidade; };
    std::vector<LinhaRgf2> l;
    for (int c : {2, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19})
        l.push_back({c, c, {}, Saldo2::Credor, entidade, entidade});
    const auto branda = [](const GrupoRgf2& g) { return g.fonteBranda; };
    const auto estrita = [](const GrupoRgf2& g) { return g.fonteEstrita; };
    l.push_back({22, 22, {}, Saldo2::Devedor, branda, branda});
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

Linhas pisoRgf2(dataset::Connection& c, const QString& semestral, int periodo, int divisor) {
    const bool semestre = semestral.trimmed().toUpper() == u"S";
    // The period columns: the last month each counts and whether it leaves
    // out the closing entries (only for the lines that ask, for a second
    // column that ends before December).
    struct Coluna {
        QString nome;
        int mes;
        enum { Sempre, Nunca, SeSegundo } semEncerramento;
    };
    QList<Coluna> colunas;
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
    // The movements of the items' accounts, reached from the items by the
    // account's index, then those of the lines' own patterns that no item
    // lists (the two read different accounts of the ledger).
    std::set<QString> contasDosItens;
    for (const auto& [item, contas] : itens)
        for (const auto& [conta, vezes] : contas)
            contasDosItens.insert(conta);
    const QString classe =
        QStringLiteral("COALESCE(REPLACE(P.CDCATEC_STN, '.', ''), REPLACE(P.CDCATEC, '.', ''))");
    const QString selecao =
        QStringLiteral(
            "SELECT P.BALCO, CASE WHEN T.TIPO <> 8 THEN 1 ELSE 0 END AS ENTIDADE, "
            "CASE WHEN COALESCE(P.FONTE_STN, '') NOT LIKE '_.800%' AND COALESCE(P.FONTE_STN, '') NOT LIKE "
            "'_.801%' AND COALESCE(P.FONTE_STN, '') NOT LIKE '_.802%' THEN 1 ELSE 0 END AS BRANDA, "
            "CASE WHEN P.FONTE_STN NOT LIKE '_.800%' AND P.FONTE_STN NOT LIKE '_.801%' AND P.FONTE_STN NOT "
            "LIKE '_.802%' THEN 1 ELSE 0 END AS ESTRITA, "
            "CASE WHEN COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) IN ('F', 'P') THEN 1 ELSE 0 END AS "
            "SUPERAVIT, "
            "CASE WHEN SUBSTRING(%1 FROM 1 FOR 2) IN ('31', '33', '44', '45') THEN 1 ELSE 0 END AS CLASSE_A, "
            "CASE WHEN SUBSTRING(P.CDCATEC_STN FROM 1 FOR 2) IN ('31', '33', '44', '45') THEN 1 ELSE 0 END "
            "AS "
            "CLASSE_B, CASE WHEN P.IE <= '3' THEN 1 ELSE 0 END AS ABERTURA, "
            "CASE WHEN P.IE NOT IN ('33', '34') THEN 1 ELSE 0 END AS SEM_ENCERRAMENTO, "
            "EXTRACT(MONTH FROM P.DATAE) AS MES, SUM(P.CREDI) AS CREDITO, SUM(P.DEBIT) AS DEBITO, "
            "SUM(CASE WHEN P.BALCO LIKE '86322%' THEN P.DEBIT - P.CREDI ELSE P.CREDI - P.DEBIT END) AS "
            "MISTO ")
            .arg(classe);
    const QString juntas = QStringLiteral("INNER JOIN CONPLA_OXB C ON C.BALCO = P.BALCO "
                                          "INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG ");
    const QString grupo = QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
    std::vector<GrupoRgf2> grupos;
    const auto le = [&](const QString& sql, bool dosItens) {
        auto q = abre(c, sql, {});
        for (q->first(); !q->eof(); q->next()) {
            GrupoRgf2 g;
            g.conta = q->fieldByName(u"BALCO").asString();
            if (!dosItens && contasDosItens.contains(g.conta))
                continue;
            g.entidade = q->fieldByName(u"ENTIDADE").asInteger() == 1;
            g.fonteBranda = q->fieldByName(u"BRANDA").asInteger() == 1;
            g.fonteEstrita = q->fieldByName(u"ESTRITA").asInteger() == 1;
            g.superavit = q->fieldByName(u"SUPERAVIT").asInteger() == 1;
            g.classeA = q->fieldByName(u"CLASSE_A").asInteger() == 1;
            g.classeB = q->fieldByName(u"CLASSE_B").asInteger() == 1;
            g.abertura = q->fieldByName(u"ABERTURA").asInteger() == 1;
            g.semEncerramento = q->fieldByName(u"SEM_ENCERRAMENTO").asInteger() == 1;
            g.mes = q->fieldByName(u"MES").isNull() ? 99 : q->fieldByName(u"MES").asInteger();
            g.credito.soma(q->fieldByName(u"CREDITO"));
            g.debito.soma(q->fieldByName(u"DEBITO"));
            g.misto.soma(q->fieldByName(u"MISTO"));
            grupos.push_back(std::move(g));
        }
    };
    le(selecao +
           QStringLiteral("FROM (SELECT DISTINCT S.BALCO FROM STN_SQL S WHERE S.ANEXO = 'RGF02' AND "
                          "S.EXERCICIO = (SELECT FIRST 1 MEXER FROM CADCLI) AND S.TIPO IN ('U', 'S') AND "
                          "S.SUBTRAIR IS NULL) S INNER JOIN CONDIA_OXB P ON P.BALCO = S.BALCO ") +
           juntas + grupo,
       true);
    QStringList prefixos;
    for (const char* p : {"632", "631", "6221307", "86322", "2188", "2288", "2272"})
        prefixos << QStringLiteral("P.BALCO STARTING WITH '%1'").arg(QLatin1String(p));
    le(selecao + QStringLiteral("FROM CONDIA_OXB P ") + juntas + QStringLiteral("WHERE ") +
           prefixos.join(QStringLiteral(" OR ")) + grupo,
       false);
    // A balance of summed movements: SUM(CREDI) - SUM(DEBIT) is null, and
    // counts 0, unless both sums exist.
    struct Saldos {
        Soma credito, debito, misto;
        double valor(Saldo2 s) const {
            if (s == Saldo2::Misto)
                return misto.valor();
            if (credito.vazia() || debito.vazia())
                return 0;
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
                if (l.item ? !itens[l.item].contains(g.conta) : !l.contas(g))
                    continue;
                if (!teste(g))
                    continue;
                Saldos& s = porConta[l.item ? g.conta : QString()];
                s.credito += g.credito;
                s.debito += g.debito;
                s.misto += g.misto;
            }
            double total = 0;
            for (const auto& [conta, s] : porConta)
                total += (l.item ? itens[l.item][conta] : 1) * s.valor(l.saldo);
            return fiscal::valorAnexo(total, divisor);
        };
        std::map<QString, double>& v = r[QString::number(l.codigo)];
        v[QStringLiteral("SALDO_ANTERIOR")] =
            soma([&](const GrupoRgf2& g) { return g.abertura && (!l.abertura || l.abertura(g)); });
        for (const QString& nome :
             {QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"), QStringLiteral("QUAD_3")})
            v[nome] = 0;
        for (const Coluna& k : colunas) {
            const bool semEncerramento = k.semEncerramento == Coluna::Sempre ||
                                         (k.semEncerramento == Coluna::SeSegundo && l.ieSegundo);
            v[k.nome] = soma([&](const GrupoRgf2& g) {
                return g.mes <= k.mes && (!semEncerramento || g.semEncerramento) &&
                       (!l.periodo || l.periodo(g));
            });
        }
    }
    return r;
}

// ---------------------------------------------------------------------------
// RREO annex 1, the expense: a budget line counts where its class (the STN
// class else its own), functional code and subfunction pass the line's
// test; a commitment, liquidation or payment where its commitment's STN
// class passes it too, with its budget line's codes.

namespace {

struct GrupoRreo1 {
    QString classe, funcional, subfuncao;
};

using Teste1 = std::function<bool(const GrupoRreo1&)>;

Teste1 classe(const char* p) {
    const QString padrao = QString::fromLatin1(p) + u'%';
    return [padrao](const GrupoRreo1& g) { return como(g.classe, padrao); };
}

Teste1 naoClasse(const char* p) {
    const QString padrao = QString::fromLatin1(p) + u'%';
    return [padrao](const GrupoRreo1& g) { return !g.classe.isNull() && !como(g.classe, padrao); };
}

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
Tres subfuncao(const GrupoRreo1& g, std::initializer_list<const char*> padroes) {
    if (g.subfuncao.isNull())
        return Tres::Nulo;
    for (const char* p : padroes)
        if (como(g.subfuncao, QString::fromLatin1(p)))
            return Tres::Sim;
    return Tres::Nao;
}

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

} // namespace

Linhas pisoRreo1(dataset::Connection& c, const QDate& inicio, const QDate& fim, bool sextoBimestre,
                 int divisor) {
    const auto linhas = linhasRreo1();
    enum Coluna1 { Dotacao, Alteracao, EmpPeriodo, Emp, LiqPeriodo, Liq, Pag, Colunas1 };
    std::map<int, std::array<Soma, Colunas1>> somas;
    const QVariantMap params = {{QStringLiteral("INICIO"), inicio}, {QStringLiteral("FIM"), fim}};
    // Budget lines and changes: by the line's class and codes.
    const auto orcamento = [&](Coluna1 coluna, const QString& sql) {
        auto q = abre(c, sql, params);
        for (q->first(); !q->eof(); q->next()) {
            const GrupoRreo1 g{texto(q->fieldByName(u"CLASSE")), texto(q->fieldByName(u"FUNCIONAL")),
                               texto(q->fieldByName(u"SUBFUNCAO"))};
            for (const auto& [codigo, teste] : linhas)
                if (teste(g))
                    somas[codigo][coluna].soma(q->fieldByName(u"VALOR"));
        }
    };
    orcamento(Dotacao,
              QStringLiteral("SELECT COALESCE(B.CATEC_STN, B.CATEC) AS CLASSE, B.CFPRO AS FUNCIONAL, "
                             "B.SUBFUNCAO, SUM(B.DOTAC) AS VALOR FROM DESDIS B WHERE B.EXTRA = 'N' "
                             "GROUP BY 1, 2, 3"));
    orcamento(Alteracao,
              QStringLiteral("SELECT COALESCE(D.CATEC_STN, D.CATEC) AS CLASSE, D.CFPRO AS FUNCIONAL, "
                             "D.SUBFUNCAO, SUM(Z.VALOR) AS VALOR FROM DESALD Z INNER JOIN DESDIS D "
                             "ON D.FICHA = Z.FICHA WHERE D.EXTRA = 'N' AND Z.DTLAN + 0 <= :FIM "
                             "GROUP BY 1, 2, 3"));
    // The execution: by the commitment's STN class and its line's class and codes.
    const auto execucao = [&](Coluna1 periodo, Coluna1 acumulado, const QString& sql) {
        auto q = abre(c, sql, params);
        for (q->first(); !q->eof(); q->next()) {
            const GrupoRreo1 empenho{texto(q->fieldByName(u"CLASSE")), texto(q->fieldByName(u"FUNCIONAL")),
                                     texto(q->fieldByName(u"SUBFUNCAO"))};
            const GrupoRreo1 ficha{texto(q->fieldByName(u"CLASSE_FICHA")), empenho.funcional,
                                   empenho.subfuncao};
            const bool doPeriodo = q->fieldByName(u"PERIODO").asInteger() == 1;
            for (const auto& [codigo, teste] : linhas) {
                if (!teste(empenho) || !teste(ficha))
                    continue;
                somas[codigo][acumulado].soma(q->fieldByName(u"VALOR"));
                if (doPeriodo && periodo != acumulado)
                    somas[codigo][periodo].soma(q->fieldByName(u"VALOR"));
            }
        }
    };
    const QString chaves = QStringLiteral("SELECT Y.CATEC_STN AS CLASSE, COALESCE(D.CATEC_STN, D.CATEC) AS "
                                          "CLASSE_FICHA, D.CFPRO AS FUNCIONAL, D.SUBFUNCAO, ");
    const QString juntaV = QStringLiteral(" INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON "
                                          "D.FICHA = Y.FICHA WHERE D.EXTRA = 'N' ");
    // Commitments of kind RD, and those referring to one, are not committed expense.
    execucao(EmpPeriodo, Emp,
             chaves +
                 QStringLiteral("CASE WHEN Y.DATAE BETWEEN :INICIO AND :FIM THEN 1 ELSE 0 END AS PERIODO, "
                                "SUM(Y.VADEM) AS VALOR FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = "
                                "Y.FICHA WHERE D.EXTRA = 'N' AND Y.DATAE + 0 <= :FIM AND COALESCE(Y.TPEM, "
                                "'') <> 'RD' AND COALESCE(Y.PKEMPA, 0) NOT IN (SELECT A.PKEMP FROM DESPES "
                                "A WHERE A.TPEM = 'RD') GROUP BY 1, 2, 3, 4, 5"));
    execucao(LiqPeriodo, Liq,
             chaves +
                 QStringLiteral("CASE WHEN V.DATAE BETWEEN :INICIO AND :FIM THEN 1 ELSE 0 END AS PERIODO, "
                                "SUM(V.VADEM) AS VALOR FROM VIEWLIQ V") +
                 juntaV + QStringLiteral("AND V.DATAE + 0 <= :FIM GROUP BY 1, 2, 3, 4, 5"));
    execucao(Pag, Pag,
             chaves + QStringLiteral("0 AS PERIODO, SUM(V.VALOR) AS VALOR FROM RATEIO_PAGAMENTO V") + juntaV +
                 QStringLiteral("AND V.DTLAN + 0 <= :FIM GROUP BY 1, 2, 3, 4, 5"));
    Linhas r;
    for (const auto& [codigo, teste] : linhas) {
        const std::array<Soma, Colunas1>& v = somas[codigo];
        const auto x = [&](const Soma& s) { return fiscal::valorAnexo(s.valor(), divisor); };
        Soma atual = v[Dotacao];
        atual += v[Alteracao];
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
        if (sextoBimestre)
            l[QStringLiteral("RP_NAO_PROCESSADO")] = x(naoProcessado);
    }
    return r;
}

} // namespace zuvera::bench

namespace zuvera::bench {

namespace {

double arredonda(double v) {
    return std::round(v * 100.0) / 100.0;
}

// The RCL line (29) of RREO annex 3 stored for `mes` of `ano` and its
// deduction line (30), national layout; with `semTransferencias`, leaving
// out the transfer sections. Read from rows the caller fetched once.
struct LinhaRreo3 {
    QString mes, ano, tipo;
    int codigo = 0;
    double total = 0;
};

std::vector<LinhaRreo3> linhasRcl(dataset::Connection& c, int ano) {
    auto q = abre(
        c,
        QStringLiteral("SELECT MES, ANO, TIPO_RELATORIO, CODIGO, TOTAL FROM ANEXO_RREO_03 WHERE CODIGO IN "
                       "(29, 30) AND LAYOUT_STN = 'S' AND ANO IN (:ANO, :ANTERIOR)"),
        {{QStringLiteral("ANO"), QString::number(ano)},
         {QStringLiteral("ANTERIOR"), QString::number(ano - 1)}});
    std::vector<LinhaRreo3> r;
    for (q->first(); !q->eof(); q->next())
        r.push_back({q->fieldByName(u"MES").asString(), q->fieldByName(u"ANO").asString(),
                     q->fieldByName(u"TIPO_RELATORIO").asString(), q->fieldByName(u"CODIGO").asInteger(),
                     q->fieldByName(u"TOTAL").asFloat()});
    return r;
}

double totalRcl(const std::vector<LinhaRreo3>& linhas, int codigo, int mes, int ano, bool semTransferencias) {
    const QString m = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    for (const LinhaRreo3& l : linhas)
        if (l.codigo == codigo && l.mes == m && l.ano == QString::number(ano) &&
            (!semTransferencias || (l.tipo != u"TRANSF" && l.tipo != u"TRANSF_BANCADA")))
            return l.total;
    return 0;
}

// Lines of accounts: the account prefixes of a line, and the revenue-code
// prefixes one of which must match too (none: any code); `ou` are further
// accounts the line takes whatever their code.
struct ContasLinha {
    QStringList contas;
    QStringList codre = {};
    QStringList ou = {};

    bool casa(const QString& conta, const QString& codigo) const {
        const auto algum = [](const QStringList& prefixos, const QString& texto) {
            for (const QString& p : prefixos)
                if (como(texto, p + u'%'))
                    return true;
            return false;
        };
        return (algum(contas, conta) && (codre.isEmpty() || algum(codre, codigo))) || algum(ou, conta);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// RGF annex 3: the guarantees and counter-guarantees are ledger balances
// (debits less credits) of their accounts, every entity the registry holds;
// one read of the ledger's 811 and 812 accounts, grouped by the account's
// first nine digits, the month and the opening entries, gives every column.

Linhas pisoRgf3(dataset::Connection& c, int ano, const QString& semestral, int periodo, int divisor) {
    const bool semestre = semestral.trimmed().toUpper() == u"S";
    if (periodo < 1 || periodo > (semestre ? 2 : 3))
        throw std::runtime_error("the RGF 3 floor: no such period");
    // The months each period column runs to (0: the column stays 0).
    std::array<int, 3> meses{};
    if (periodo == 3)
        meses = {4, 8, 12};
    else
        meses = {semestre ? 6 : 4, periodo == 2 ? (semestre ? 12 : 8) : 0, 0};
    const std::map<int, QStringList> contas = {
        {2, {"812140201", "812140204", "812140207", "812140216", "812140219"}},
        {3,
         {"812140101", "812140104", "812140107", "812140110", "812140113", "812140116", "812140119",
          "812140122"}},
        {5, {"812150204", "812150207", "812150210", "812150213", "812150216", "812150219"}},
        {6, {"812150101", "812150107", "812150110", "812150113", "812150116", "812150119", "812150122"}},
        {19, {"811140401", "811140403", "811140405", "811140498"}},
        {20, {"811140301", "811140303", "811140305", "811140398"}},
        {22, {"811150401", "811150403", "811150405", "811150498"}},
        {23, {"811150301", "811150303", "811150305"}},
    };
    // Debits and credits per line: the opening balance, then each column.
    struct Saldos {
        std::array<Soma, 4> debito, credito;
    };
    std::map<int, Saldos> saldos;
    // Only the lines' accounts, each range by the account's index.
    QStringList termos;
    for (const auto& [linha, prefixos] : contas)
        for (const QString& p : prefixos)
            termos << QStringLiteral("P.BALCO STARTING WITH '%1'").arg(p);
    auto q = abre(
        c,
        QStringLiteral("SELECT SUBSTRING(P.BALCO FROM 1 FOR 9) AS CONTA, EXTRACT(MONTH FROM P.DATAE) AS MES, "
                       "CASE WHEN P.IE <= '3' THEN 1 ELSE 0 END AS ABERTURA, SUM(P.DEBIT) AS DEBITO, "
                       "SUM(P.CREDI) AS CREDITO FROM CONDIA_OXB P INNER JOIN TABEMPRESA T ON T.EMPRESA = "
                       "P.UG WHERE ") +
            termos.join(QStringLiteral(" OR ")) + QStringLiteral(" GROUP BY 1, 2, 3"),
        {});
    for (q->first(); !q->eof(); q->next()) {
        const QString conta = q->fieldByName(u"CONTA").asString();
        const int mes = q->fieldByName(u"MES").asInteger();
        for (const auto& [linha, prefixos] : contas) {
            if (!std::any_of(prefixos.cbegin(), prefixos.cend(),
                             [&](const QString& p) { return conta.startsWith(p); }))
                continue;
            Saldos& s = saldos[linha];
            const auto soma = [&](int k) {
                s.debito.at(size_t(k)).soma(q->fieldByName(u"DEBITO"));
                s.credito.at(size_t(k)).soma(q->fieldByName(u"CREDITO"));
            };
            if (q->fieldByName(u"ABERTURA").asInteger() == 1)
                soma(0);
            for (int k = 0; k < 3; ++k)
                if (meses.at(size_t(k)) > 0 && mes <= meses.at(size_t(k)))
                    soma(k + 1);
        }
    }
    static const char* const kColunas[] = {"SALDO_ANTERIOR", "QUAD_1", "QUAD_2", "QUAD_3"};
    Linhas r;
    for (int codigo = 1; codigo <= 28; ++codigo)
        for (const char* coluna : kColunas)
            r[QString::number(codigo)][QString::fromLatin1(coluna)] = 0;
    const auto valor = [&](int linha, int k) -> double& {
        return r[QString::number(linha)][QString::fromLatin1(kColunas[k])];
    };
    for (const auto& [linha, s] : saldos)
        for (int k = 0; k < 4; ++k) {
            Soma saldo = s.debito.at(size_t(k));
            saldo -= s.credito.at(size_t(k));
            valor(linha, k) = arredonda(saldo.valor() / divisor);
        }
    const auto soma = [&](int linha, std::initializer_list<int> partes) {
        for (int k = 0; k < 4; ++k) {
            double t = 0;
            for (const int p : partes)
                t += valor(p, k);
            valor(linha, k) = arredonda(t);
        }
    };
    soma(1, {2, 3});
    soma(4, {5, 6});
    soma(7, {8, 9});
    soma(11, {1, 4, 7, 10});
    soma(18, {19, 20});
    soma(21, {22, 23});
    soma(24, {25, 26});
    soma(28, {18, 21, 24, 27});
    // The RCL of each period's last month and of the previous December, from
    // RREO annex 3 as stored.
    const std::vector<LinhaRreo3> rcl = linhasRcl(c, ano);
    std::array<double, 4> receita{}, deducao{};
    receita[0] = totalRcl(rcl, 29, 12, ano - 1, false);
    deducao[0] = totalRcl(rcl, 30, 12, ano - 1, false);
    for (int p = 1; p <= periodo; ++p) {
        const int mes = (semestre ? 6 : 4) * p;
        receita.at(size_t(p)) = totalRcl(rcl, 29, mes, ano, true);
        deducao.at(size_t(p)) = totalRcl(rcl, 30, mes, ano, true);
    }
    for (int k = 0; k < 4; ++k) {
        valor(12, k) = arredonda(receita.at(size_t(k)) / divisor);
        valor(13, k) = arredonda(deducao.at(size_t(k)) / divisor);
        valor(14, k) = arredonda((receita.at(size_t(k)) - deducao.at(size_t(k))) / divisor);
        valor(15, k) = valor(14, k) > 0 ? arredonda(valor(11, k) / valor(14, k) * 100) : 0;
        valor(16, k) = arredonda(valor(14, k) * 22 / 100);
        valor(17, k) = arredonda(valor(14, k) * 19.8 / 100);
    }
    return r;
}

// ---------------------------------------------------------------------------
// RGF annex 4: credits less debits of the lines' accounts (and revenue
// codes), in the period and up to its end; one read of the ledger's 621,
// 853, 863 and 212 accounts grouped by the prefixes the lines test, the
// entry's kind and the month.

Linhas pisoRgf4(dataset::Connection& c, int ano, const QString& semestral, int periodo, int divisor) {
    const bool semestre = semestral.trimmed().toUpper() != u"N";
    if (periodo < 1 || periodo > (semestre ? 2 : 3))
        throw std::runtime_error("the RGF 4 floor: no such period");
    const int mesFim = (semestre ? 6 : 4) * periodo, mesIni = mesFim - (semestre ? 5 : 3);
    const QStringList contratos = {"6212", "6213"};
    const QStringList precatorios = {"212110205", "212130205", "212140205", "212150205"};
    std::map<int, ContasLinha> linhas = {
        {2, {contratos, {"211101"}}},
        {3, {contratos, {"212101"}}},
        {6, {contratos, {"211201", "211250", "211251", "211252", "211253", "211256", "211999"}}},
        {7, {{"8631101"}}},
        {8, {{"8631102"}}},
        {9, {{"8631103", "8536"}}},
        {10, {contratos, {"211254"}}},
        {12, {contratos, {"212201", "212250", "212251", "212252", "212253", "212999"}}},
        {13, {{"8631201"}}},
        {14, {{"8631202"}}},
        {15, {{"8631203"}}},
        {16, {contratos, {"212254"}}},
        {21, {{"86314"}}},
        {25, {precatorios}},
        {28, {{"863150101"}}},
        {29, {{"863150102"}}},
        {30, {{"863150103"}}},
        {31, {contratos, {"211102", "211255", "212102", "212255"}, {"8631502"}}},
        {32, {{"863150199"}}},
    };
    if (periodo == 3)
        linhas[6].ou = precatorios;
    struct Movimento {
        Soma credito, debito;
    };
    std::map<int, std::array<Movimento, 2>> movimentos; // in the period, up to its end
    // The lines' own conditions, in the engine: the contracts' accounts
    // are read only for the revenue codes the lines name (by the code's
    // index), the other accounts by theirs.
    std::set<QString> contasSo, contasComCodigo, codigos;
    for (const auto& [linha, regra] : linhas) {
        for (const QString& conta : regra.contas)
            (regra.codre.isEmpty() ? contasSo : contasComCodigo).insert(conta);
        codigos.insert(regra.codre.cbegin(), regra.codre.cend());
        contasSo.insert(regra.ou.cbegin(), regra.ou.cend());
    }
    const auto algum = [](const QString& coluna, const std::set<QString>& prefixos) {
        QStringList termos;
        for (const QString& p : prefixos)
            termos << QStringLiteral("%1 STARTING WITH '%2'").arg(coluna, p);
        return u'(' + termos.join(QStringLiteral(" OR ")) + u')';
    };
    auto q = abre(
        c,
        QStringLiteral("SELECT SUBSTRING(P.BALCO FROM 1 FOR 9) AS CONTA, SUBSTRING(P.CODRE FROM 1 FOR 7) AS "
                       "CODIGO, EXTRACT(MONTH FROM P.DATAE) AS MES, CASE WHEN P.IE NOT IN (0, 1, 2, 34) "
                       "THEN 1 ELSE 0 END AS DO_PERIODO, CASE WHEN P.IE <> 34 THEN 1 ELSE 0 END AS ATE, "
                       "SUM(P.CREDI) AS CREDITO, SUM(P.DEBIT) AS DEBITO FROM CONDIA_OXB P WHERE (") +
            algum(QStringLiteral("P.CODRE"), codigos) + QStringLiteral(" AND ") +
            algum(QStringLiteral("P.BALCO"), contasComCodigo) + QStringLiteral(") OR ") +
            algum(QStringLiteral("P.BALCO"), contasSo) + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5"),
        {});
    for (q->first(); !q->eof(); q->next()) {
        const QString conta = q->fieldByName(u"CONTA").asString();
        const dataset::Field& codigo = q->fieldByName(u"CODIGO");
        const QString codre = codigo.isNull() ? QString() : codigo.asString();
        const int mes = q->fieldByName(u"MES").asInteger();
        const bool doPeriodo =
            q->fieldByName(u"DO_PERIODO").asInteger() == 1 && mes >= mesIni && mes <= mesFim;
        const bool ate = q->fieldByName(u"ATE").asInteger() == 1 && mes <= mesFim;
        if (!doPeriodo && !ate)
            continue;
        for (const auto& [linha, regra] : linhas) {
            if (!regra.casa(conta, codre))
                continue;
            for (int k = 0; k < 2; ++k)
                if (k == 0 ? doPeriodo : ate) {
                    movimentos[linha].at(size_t(k)).credito.soma(q->fieldByName(u"CREDITO"));
                    movimentos[linha].at(size_t(k)).debito.soma(q->fieldByName(u"DEBITO"));
                }
        }
    }
    Linhas r;
    for (int codigo = 1; codigo <= 32; ++codigo)
        for (const char* coluna : {"NO_QUAD", "ATE_QUAD", "VALOR", "PERC_RCL"})
            r[QString::number(codigo)][QString::fromLatin1(coluna)] = 0;
    const auto v = [&](int linha, const char* coluna) -> double& {
        return r[QString::number(linha)][QString::fromLatin1(coluna)];
    };
    const auto saldo = [&](int linha, int k) {
        const auto m = movimentos.find(linha);
        if (m == movimentos.end())
            return 0.0;
        Soma s = m->second.at(size_t(k)).credito;
        s -= m->second.at(size_t(k)).debito;
        return arredonda(s.valor() / divisor);
    };
    for (const auto& [linha, regra] : linhas) {
        if (linha == 21 || linha == 25) {
            v(linha, "VALOR") = saldo(linha, 0);
        } else {
            v(linha, "NO_QUAD") = saldo(linha, 0);
            v(linha, "ATE_QUAD") = saldo(linha, 1);
        }
    }
    const auto soma = [&](int linha, std::initializer_list<int> partes) {
        for (const char* coluna : {"NO_QUAD", "ATE_QUAD"}) {
            double t = 0;
            for (const int p : partes)
                t += v(p, coluna);
            v(linha, coluna) = arredonda(t);
        }
    };
    soma(1, {2, 3});
    soma(5, {6, 7, 8, 9, 10});
    soma(11, {12, 13, 14, 15, 16});
    soma(4, {5, 11});
    soma(17, {1, 4});
    soma(27, {28, 29, 30, 32});
    // The limits, on the adjusted RCL of the period's last month.
    const std::vector<LinhaRreo3> rcl = linhasRcl(c, ano);
    const double receita = totalRcl(rcl, 29, mesFim, ano, true),
                 deducao = totalRcl(rcl, 30, mesFim, ano, true);
    const double ajustada = (receita - deducao) / divisor;
    const auto percentual = [&](double x) { return ajustada != 0 ? arredonda(x / ajustada * 100) : 0.0; };
    v(18, "VALOR") = arredonda(receita / divisor);
    v(19, "VALOR") = arredonda(deducao / divisor);
    v(20, "VALOR") = arredonda(ajustada);
    v(21, "PERC_RCL") = percentual(v(21, "VALOR"));
    v(22, "VALOR") = arredonda(v(17, "ATE_QUAD") + v(21, "VALOR") - v(10, "ATE_QUAD") - v(16, "ATE_QUAD"));
    v(22, "PERC_RCL") = percentual(v(22, "VALOR"));
    v(23, "VALOR") = arredonda(ajustada * 16 / 100);
    v(23, "PERC_RCL") = 16;
    v(24, "VALOR") = arredonda(ajustada * 14.4 / 100);
    v(24, "PERC_RCL") = 14.4;
    v(25, "PERC_RCL") = percentual(v(25, "VALOR"));
    v(26, "VALOR") = arredonda(ajustada * 7 / 100);
    v(26, "PERC_RCL") = 7;
    return r;
}

// ---------------------------------------------------------------------------
// RREO annex 9: the credit operations' revenue (codes 21, with the
// budgeted deductions made from them) against the capital expense groups.
// Each table read once: the revenue accounts, their collections, forecast
// changes and budgeted deductions grouped by account and deducted account;
// the expense lines, their dotation changes and commitments grouped by
// line and group.

Linhas pisoRreo9(dataset::Connection& c, const QDate& fim, int divisor) {
    const QVariantMap ate = {{QStringLiteral("FIM"), fim}};
    struct Conta {
        QString codre;
        bool extra = false;
        Soma previsto;
    };
    std::map<int, Conta> contas;
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT FICHA, CODRE, EXTRA, TOTOR FROM RECDIS WHERE CODRE LIKE '21%' OR "
                                "CODRE LIKE '9%'"),
                 {});
        for (q->first(); !q->eof(); q->next()) {
            Conta& k = contas[q->fieldByName(u"FICHA").asInteger()];
            k.codre = q->fieldByName(u"CODRE").asString();
            k.extra = q->fieldByName(u"EXTRA").asString() != u"N";
            k.previsto.soma(q->fieldByName(u"TOTOR"));
        }
    }
    // Sums by account and deducted account (0: none).
    using PorPar = std::map<std::pair<int, int>, Soma>;
    // The collections (1) and forecast changes (2) of the credit
    // operations' accounts, and those made against them by deduction
    // accounts, in one statement, each part reached from the few accounts of
    // codes 21 by its index.
    PorPar arrecadado, alterado;
    {
        const QString parte = QStringLiteral(
            "SELECT %6 AS TIPO, Z.FICHA, Z.%4 AS DEDUZ, SUM(Z.%2) AS VALOR FROM RECDIS X INNER JOIN "
            "%1 Z ON Z.%3 = X.FICHA WHERE X.CODRE LIKE '21%' AND Z.%5 + 0 <= :FIM GROUP BY 1, 2, 3");
        const QString rec = QStringLiteral("RECEIT"), alp = QStringLiteral("RECALP");
        const QString sql =
            parte.arg(rec, QStringLiteral("VAREC"), QStringLiteral("FICHA"), QStringLiteral("FICHADEDUZ"),
                      QStringLiteral("DTLAN"), QStringLiteral("1")) +
            QStringLiteral(" UNION ALL ") +
            parte.arg(rec, QStringLiteral("VAREC"), QStringLiteral("FICHADEDUZ"),
                      QStringLiteral("FICHADEDUZ"), QStringLiteral("DTLAN"), QStringLiteral("-1")) +
            QStringLiteral(" UNION ALL ") +
            parte.arg(alp, QStringLiteral("VALOR"), QStringLiteral("FICHA"), QStringLiteral("FICHA_DEDUZ"),
                      QStringLiteral("DTLAN"), QStringLiteral("2")) +
            QStringLiteral(" UNION ALL ") +
            parte.arg(alp, QStringLiteral("VALOR"), QStringLiteral("FICHA_DEDUZ"),
                      QStringLiteral("FICHA_DEDUZ"), QStringLiteral("DTLAN"), QStringLiteral("-2"));
        auto q = abre(c, sql, ate);
        for (q->first(); !q->eof(); q->next()) {
            const int tipo = q->fieldByName(u"TIPO").asInteger();
            const int ficha = q->fieldByName(u"FICHA").asInteger();
            const dataset::Field& deduz = q->fieldByName(u"DEDUZ");
            // Against a credit operation's account, only by a deduction
            // account (an account of code 21 is counted by its own part).
            if (tipo < 0) {
                const auto k = contas.find(ficha);
                if (k == contas.end() || como(k->second.codre, QStringLiteral("21%")))
                    continue;
            }
            (std::abs(tipo) == 1 ? arrecadado : alterado)[{ficha, deduz.isNull() ? 0 : deduz.asInteger()}]
                .soma(q->fieldByName(u"VALOR"));
        }
    }
    // The budgeted deductions by deducted account and deduction code.
    std::map<std::pair<int, QString>, Soma> deducoes;
    {
        auto q = abre(
            c,
            QStringLiteral("SELECT FICHA, CODRE_REF, SUM(VALOR) AS VALOR FROM RECORC_DEDUCOES GROUP BY 1, 2"),
            {});
        for (q->first(); !q->eof(); q->next())
            deducoes[{q->fieldByName(u"FICHA").asInteger(), q->fieldByName(u"CODRE_REF").asString()}].soma(
                q->fieldByName(u"VALOR"));
    }
    const auto credito = [](const Conta& k) { return como(k.codre, QStringLiteral("21%")); };
    const auto deducao = [](const Conta& k) {
        return como(k.codre, QStringLiteral("9%")) && !como(k.codre, QStringLiteral("999%")) &&
               !como(k.codre, QStringLiteral("95%")) && !como(k.codre, QStringLiteral("97%"));
    };
    Soma atualizado, acumulado;
    // A forecast row: its initial value (none: the row adds no forecast),
    // changes and collections.
    const auto linha = [&](const Soma& inicial, const Soma& alteracao, const Soma& arrecadacao) {
        if (!inicial.vazia()) {
            atualizado += inicial;
            atualizado += alteracao;
        }
        acumulado += arrecadacao;
    };
    for (const auto& [ficha, k] : contas) {
        if (k.extra || !credito(k))
            continue;
        Soma alteracao, arrecadacao;
        for (const auto& [par, v] : alterado)
            if (par.first == ficha)
                alteracao += v;
        for (const auto& [par, v] : arrecadado)
            if (par.first == ficha)
                arrecadacao += v;
        linha(k.previsto, alteracao, arrecadacao);
    }
    for (const auto& [ficha, k] : contas) {
        if (!deducao(k))
            continue;
        // Each deducted account (a credit operation's, not extra-budgetary)
        // with a budgeted deduction of this code.
        for (const auto& [chave, valor] : deducoes) {
            const auto deduzida = contas.find(chave.first);
            if (chave.second != k.codre || deduzida == contas.end() || deduzida->second.extra ||
                !credito(deduzida->second))
                continue;
            Soma alteracao, arrecadacao;
            if (!k.extra) {
                const auto a = alterado.find({ficha, chave.first});
                if (a != alterado.end())
                    alteracao = a->second;
                const auto r = arrecadado.find({ficha, chave.first});
                if (r != arrecadado.end())
                    arrecadacao = r->second;
            }
            linha(valor, alteracao, arrecadacao);
        }
    }
    // The capital groups: each line's dotation and its changes, and the
    // commitments of the line made in its group, up to the bimester's end,
    // in one read of the capital lines, their changes and commitments
    // reached by the line's index.
    std::map<QString, Soma> dotacaoAtual, empenhado;
    {
        const QString classe = QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)");
        auto q = abre(
            c,
            QStringLiteral(
                "SELECT SUBSTRING(%1 FROM 1 FOR 3) AS GRUPO, B.DOTAC, (SELECT SUM(Z.VALOR) FROM DESALD Z "
                "WHERE Z.FICHA = B.FICHA AND Z.DTLAN + 0 <= :FIM) AS ALTERACAO, (SELECT SUM(Y.VADEM) FROM "
                "DESPES Y WHERE Y.FICHA = B.FICHA AND Y.DATAE + 0 <= :FIM AND SUBSTRING(Y.CATEC_STN FROM 1 "
                "FOR 3) = "
                "SUBSTRING(%1 FROM 1 FOR 3)) AS EMPENHADO FROM DESDIS B WHERE B.EXTRA = 'N' AND (%1 "
                "LIKE '4.4%' OR %1 LIKE '4.5%' OR %1 LIKE '4.6%')")
                .arg(classe),
            ate);
        for (q->first(); !q->eof(); q->next()) {
            const QString grupo = q->fieldByName(u"GRUPO").asString();
            Soma dotacao;
            dotacao.soma(q->fieldByName(u"DOTAC"));
            if (!dotacao.vazia()) { // a line without one adds no updated dotation
                dotacaoAtual[grupo] += dotacao;
                dotacaoAtual[grupo].soma(q->fieldByName(u"ALTERACAO"));
            }
            empenhado[grupo].soma(q->fieldByName(u"EMPENHADO"));
        }
    }
    Linhas r;
    const auto v = [&](int linha, const char* coluna) -> double& {
        return r[QString::number(linha)][QString::fromLatin1(coluna)];
    };
    for (int linha = 1; linha <= 9; ++linha)
        for (const char* coluna : {"DOT_ATUAL", "ACUMULADA", "DEMP_ACUMULADA", "SALDO_NAO"})
            v(linha, coluna) = 0;
    Soma saldo = atualizado;
    saldo -= acumulado;
    v(1, "DOT_ATUAL") = arredonda(atualizado.valor() / divisor);
    v(1, "ACUMULADA") = arredonda(acumulado.valor() / divisor);
    v(1, "SALDO_NAO") = arredonda(saldo.valor() / divisor);
    const std::pair<int, const char*> kGrupos[] = {{3, "4.4"}, {4, "4.5"}, {5, "4.6"}};
    for (const auto& [linha, grupo] : kGrupos) {
        const Soma dotacao = dotacaoAtual[QString::fromLatin1(grupo)];
        const Soma emp = empenhado[QString::fromLatin1(grupo)];
        Soma resto = dotacao;
        resto -= emp;
        v(linha, "DOT_ATUAL") = arredonda(dotacao.valor() / divisor);
        v(linha, "DEMP_ACUMULADA") = arredonda(emp.valor() / divisor);
        v(linha, "SALDO_NAO") = arredonda(resto.valor() / divisor);
    }
    for (const char* coluna : {"DOT_ATUAL", "DEMP_ACUMULADA", "SALDO_NAO"}) {
        v(2, coluna) = arredonda(v(3, coluna) + v(4, coluna) + v(5, coluna));
        v(8, coluna) = arredonda(v(2, coluna) - v(6, coluna) - v(7, coluna));
    }
    v(9, "DOT_ATUAL") = v(8, "DOT_ATUAL") - v(1, "DOT_ATUAL");
    v(9, "DEMP_ACUMULADA") = v(8, "DEMP_ACUMULADA") - v(1, "ACUMULADA");
    v(9, "SALDO_NAO") = v(8, "SALDO_NAO") - v(1, "SALDO_NAO");
    return r;
}

// ---------------------------------------------------------------------------
// RREO annex 7: the commitments of the lines of unpaid commitments (3211),
// their settlements and payments, each table read once, grouped by the
// previous exercise's organ, processed or not and the modality; the rows
// of powers and organs are numbered as the annex numbers them.

Linhas pisoRreo7(dataset::Connection& c, const QDate& fim, int divisor) {
    const QVariantMap ate = {{QStringLiteral("FIM"), fim}};
    const int anterior = fim.year() - 1;
    // The nine sums of an organ and modality, by the query's column names.
    struct Valores {
        Soma procAnos, procAno, procPago, procCancelado, nprocAnos, nprocAno, nprocLiquidado, nprocPago,
            nprocCancelado;
        Valores& operator+=(const Valores& o) {
            procAnos += o.procAnos, procAno += o.procAno, procPago += o.procPago,
                procCancelado += o.procCancelado;
            nprocAnos += o.nprocAnos, nprocAno += o.nprocAno, nprocLiquidado += o.nprocLiquidado;
            nprocPago += o.nprocPago, nprocCancelado += o.nprocCancelado;
            return *this;
        }
    };
    std::map<std::pair<QString, bool>, Valores> porOrgao; // organ, intra
    // Each organ once (and so each power once, whatever entity types its
    // lines have: a row per type would count its amounts again).
    std::set<QString> orgaos;
    const QString grupo = QStringLiteral(
        "SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4) AS ORGAO, CASE WHEN Y.RPROC = 'S' THEN 1 ELSE 0 END AS PROC, "
        "CASE WHEN SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) = '91' THEN 1 ELSE 0 END AS INTRA");
    {
        auto q = abre(
            c,
            QStringLiteral("SELECT ") + grupo +
                QStringLiteral(
                    ", EXTRACT(YEAR FROM Z.DATAE) AS ANO, CASE WHEN Z.DATAE <= :FIM AND Z.VADEM < 0 THEN 1 "
                    "ELSE 0 END AS CANCELADO, SUM(Z.VADEM) AS VALOR FROM DESPES Z INNER JOIN DESDIS Y ON "
                    "Y.FICHA = Z.FICHA WHERE Y.BALCO STARTING WITH '3211' GROUP BY 1, 2, 3, 4, 5"),
            ate);
        for (q->first(); !q->eof(); q->next()) {
            if (q->fieldByName(u"ORGAO").isNull())
                continue; // no unit of the previous exercise: no power to show it under
            const QString orgao = q->fieldByName(u"ORGAO").asString();
            orgaos.insert(orgao);
            const bool proc = q->fieldByName(u"PROC").asInteger() == 1;
            Valores& v = porOrgao[{orgao, q->fieldByName(u"INTRA").asInteger() == 1}];
            const int ano = q->fieldByName(u"ANO").asInteger();
            const dataset::Field& valor = q->fieldByName(u"VALOR");
            if (ano < anterior)
                (proc ? v.procAnos : v.nprocAnos).soma(valor);
            else if (ano == anterior)
                (proc ? v.procAno : v.nprocAno).soma(valor);
            if (q->fieldByName(u"CANCELADO").asInteger() == 1)
                (proc ? v.procCancelado : v.nprocCancelado).soma(valor); // negative: turned below
        }
    }
    const auto movimentos = [&](const QString& de, bool liquidacao) {
        auto q = abre(c,
                      QStringLiteral("SELECT ") + grupo + QStringLiteral(", SUM(L.") +
                          (liquidacao ? QStringLiteral("VADEM") : QStringLiteral("VALOR")) +
                          QStringLiteral(") AS VALOR FROM ") + de +
                          QStringLiteral(" L INNER JOIN DESPES Z ON Z.PKEMP = L.PKEMP INNER JOIN DESDIS Y ON "
                                         "Y.FICHA = Z.FICHA WHERE Y.BALCO STARTING WITH '3211' AND L.") +
                          (liquidacao ? QStringLiteral("DATAE") : QStringLiteral("DTLAN")) +
                          // Reached from the lines by their commitments, not from every
                          // movement of the year by its date.
                          QStringLiteral(" + 0 <= :FIM GROUP BY 1, 2, 3"),
                      ate);
        for (q->first(); !q->eof(); q->next()) {
            if (q->fieldByName(u"ORGAO").isNull())
                continue;
            const bool proc = q->fieldByName(u"PROC").asInteger() == 1;
            Valores& v =
                porOrgao[{q->fieldByName(u"ORGAO").asString(), q->fieldByName(u"INTRA").asInteger() == 1}];
            if (liquidacao) {
                if (!proc)
                    v.nprocLiquidado.soma(q->fieldByName(u"VALOR"));
            } else {
                (proc ? v.procPago : v.nprocPago).soma(q->fieldByName(u"VALOR"));
            }
        }
    };
    movimentos(QStringLiteral("VIEWLIQ"), true);
    movimentos(QStringLiteral("RATEIO_PAGAMENTO"), false);

    // The query's rows: an "EXCETO" row per organ, an "EXCETO" and an
    // "INTRA" row per power, in the annex's order (power, organ, modality).
    struct Linha {
        QString poder, orgao, modalidade;
    };
    std::vector<Linha> consulta;
    std::set<QString> poderes;
    for (const QString& o : orgaos) {
        consulta.push_back({o.left(2), o, QStringLiteral("EXCETO")});
        if (poderes.insert(o.left(2)).second) {
            consulta.push_back({o.left(2), QString(), QStringLiteral("EXCETO")});
            consulta.push_back({o.left(2), QString(), QStringLiteral("INTRA")});
        }
    }
    std::stable_sort(consulta.begin(), consulta.end(), [](const Linha& a, const Linha& b) {
        return std::tie(a.poder, a.orgao, a.modalidade) < std::tie(b.poder, b.orgao, b.modalidade);
    });
    static const char* const kColunas[] = {
        "RESTOS_PROC_ANOS_ANTERIORES", "RESTOS_PROC_ANO_ANTERIOR", "RESTOS_PROC_PAGOS",
        "RESTOS_PROC_CANCELADOS",      "RESTOS_PROC_SALDO",        "RESTOS_NPROC_ANOS_ANTERIORES",
        "RESTOS_NPROC_ANO_ANTERIOR",   "RESTOS_NPROC_LIQUIDADOS",  "RESTOS_NPROC_PAGOS",
        "RESTOS_NPROC_CANCELADOS",     "RESTOS_NPROC_SALDO",       "RESTOS_SALDO_TOTAL"};
    Linhas r;
    std::vector<QString> linhasPoder[2]; // power rows of groups I and II
    const auto nome = [](int n1, int n2, int n3) {
        return QStringLiteral("%1 %2 %3").arg(n1).arg(n2).arg(n3);
    };
    int poder[2] = {0, 0}, orgao[2] = {0, 0};
    for (const Linha& l : consulta) {
        const bool intra = l.modalidade == u"INTRA";
        Valores v;
        for (const auto& [chave, valores] : porOrgao)
            if (chave.second == intra &&
                (l.orgao.isEmpty() ? chave.first.left(2) == l.poder : chave.first == l.orgao))
                v += valores;
        const int g = intra ? 1 : 0;
        QString linha;
        if (l.orgao.isEmpty()) {
            ++poder[g];
            orgao[g] = 10;
            linha = nome(g + 1, poder[g], 0);
            linhasPoder[g].push_back(linha);
        } else {
            linha = nome(g + 1, poder[g], orgao[g]);
            orgao[g] += 10;
        }
        const auto d = [&](const Soma& s, double sinal = 1) {
            return arredonda(sinal * s.valor() / divisor);
        };
        std::map<QString, double>& col = r[linha];
        col[QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES")] = d(v.procAnos);
        col[QStringLiteral("RESTOS_PROC_ANO_ANTERIOR")] = d(v.procAno);
        col[QStringLiteral("RESTOS_PROC_PAGOS")] = d(v.procPago);
        col[QStringLiteral("RESTOS_PROC_CANCELADOS")] = d(v.procCancelado, -1);
        col[QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES")] = d(v.nprocAnos);
        col[QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR")] = d(v.nprocAno);
        col[QStringLiteral("RESTOS_NPROC_LIQUIDADOS")] = d(v.nprocLiquidado);
        col[QStringLiteral("RESTOS_NPROC_PAGOS")] = d(v.nprocPago);
        col[QStringLiteral("RESTOS_NPROC_CANCELADOS")] = d(v.nprocCancelado, -1);
        // The balances of the unrounded sums (the cancellations are negative).
        Soma proc = v.procAnos;
        proc += v.procAno;
        proc += v.procCancelado;
        proc -= v.procPago;
        Soma nproc = v.nprocAnos;
        nproc += v.nprocAno;
        nproc += v.nprocCancelado;
        nproc -= v.nprocPago;
        col[QStringLiteral("RESTOS_PROC_SALDO")] = d(proc);
        col[QStringLiteral("RESTOS_NPROC_SALDO")] = d(nproc);
        col[QStringLiteral("RESTOS_SALDO_TOTAL")] =
            arredonda(col[QStringLiteral("RESTOS_PROC_SALDO")] + col[QStringLiteral("RESTOS_NPROC_SALDO")]);
    }
    // The group lines add their power rows; the total adds the two.
    for (int g = 0; g < 2; ++g)
        for (const char* coluna : kColunas) {
            double t = 0;
            for (const QString& l : linhasPoder[g])
                t += r[l][QString::fromLatin1(coluna)];
            r[nome(g + 1, 0, 0)][QString::fromLatin1(coluna)] = arredonda(t);
        }
    for (const char* coluna : kColunas)
        r[nome(3, 0, 0)][QString::fromLatin1(coluna)] = arredonda(
            r[nome(1, 0, 0)][QString::fromLatin1(coluna)] + r[nome(2, 0, 0)][QString::fromLatin1(coluna)]);
    return r;
}

} // namespace zuvera::bench
