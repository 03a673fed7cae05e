#include "fiscal/rreo/anexo8/receita_por_ficha.h"

#include "fiscal/annex_store.h"
#include "fiscal/condicao_sql.h"
#include "fiscal/rreo/anexo8/predicados.h"
#include "fiscal/rreo/anexo8/texto_sql.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <QRegularExpression>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace zuvera::fiscal::rreo::anexo8 {

namespace {

QString troca(QString texto, const char* de, const char* para) {
    return texto.replace(QLatin1String(de), QLatin1String(para));
}

// The outer sheets' conditions, as the template writes them: the record's
// sheet Y is the sheet A, the sheet deducted from X the sheet C.
QString naFichaA(const QString& receita) {
    return troca(receita, "Y.", "A.");
}

QString noParAC(const QString& deducao) {
    return troca(troca(deducao, "Y.", "A."), "X.", "C.");
}

const QString kEmpresaN = QStringLiteral("A.EXTRA = 'N' ");
const QString kDaFicha = QStringLiteral("Y.EXTRA = 'N' ");

QString caso(const QString& condicao) {
    return QStringLiteral(", CASE WHEN ") + condicao + QStringLiteral(" THEN 1 ELSE 0 END");
}

// Whether the outer sheets' text of a condition is its own with nothing
// but its aliases Y and X renamed (no literal holds "Y." or "X.", every
// qualifier is one of them): on the same rows both then hold alike, and
// one column serves both.
bool soAliasesRenomeados(const QString& condicao) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression qualificado(
        QStringLiteral("(?<![A-Za-z0-9_$])([A-Za-z_][A-Za-z0-9_$]*)(\\s*)\\."));
    for (auto it = literal.globalMatch(condicao); it.hasNext();) {
        const QString l = it.next().captured();
        if (l.contains(QLatin1String("Y.")) || l.contains(QLatin1String("X.")))
            return false;
    }
    QString fora = condicao;
    fora.remove(literal);
    for (auto it = qualificado.globalMatch(fora); it.hasNext();) {
        const auto m = it.next();
        if ((m.captured(1) != u"Y" && m.captured(1) != u"X") || !m.captured(2).isEmpty())
            return false;
    }
    return true;
}

// The columns of the lines' conditions in a statement: on the outer sheets,
// and (where it is not the same column) under the records' own aliases.
struct Coluna {
    int fora = 0, dentro = 0;
};

QString colunas(const QString& fora, const QString& dentro, bool mesma, int& proxima, Coluna& c) {
    c.fora = proxima++;
    if (mesma) {
        c.dentro = c.fora;
        return caso(kEmpresaN + fora);
    }
    c.dentro = proxima++;
    return caso(kEmpresaN + fora) + caso(kDaFicha + dentro);
}

const QString kFim = QStringLiteral("DATA_FIM");

// The columns of the aliases a condition names, upper case, each once.
QStringList colunasDe(const QStringList& condicoes, const QString& alias) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    const QRegularExpression coluna(
        QStringLiteral("(?<![A-Za-z0-9_.\"$])%1\\.([A-Za-z_][A-Za-z0-9_$]*)").arg(alias));
    QStringList r;
    for (QString c : condicoes) {
        c.remove(literal);
        for (auto it = coluna.globalMatch(c); it.hasNext();) {
            const QString nome = it.next().captured(1).toUpper();
            if (!r.contains(nome))
                r << nome;
        }
    }
    return r;
}

// A condition on the sheets A and C written on one row P of both, their
// columns named A_ and C_ (the literals untouched).
QString noParP(const QString& condicao) {
    static const QRegularExpression coluna(
        QStringLiteral("(?<![A-Za-z0-9_.\"$])([AC])\\.([A-Za-z_][A-Za-z0-9_$]*)"));
    return foraDosLiterais(condicao,
                           [](QString t) { return t.replace(coluna, QStringLiteral("P.\\1_\\2")); });
}

const QString kPares = QStringLiteral("RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE INNER "
                                      "JOIN RECDIS C ON C.FICHA = B.FICHA");

// Conditions of this many lines share a statement.
constexpr int kLinhasPorConsulta = 100;

using Par = std::pair<int, int>;

struct SomaPar {
    size_t operator()(const Par& p) const { return std::hash<qint64>()((qint64(p.first) << 32) ^ p.second); }
};

} // namespace

// The forecast changes and the collections up to the period's end: of each
// sheet, and of each sheet by the sheet it deducts from.
struct ReceitaPorFicha::Movimentos {
    std::unordered_map<int, SomaExata> alteracao, arrecadacao;
    // The collections of each sheet that deduct from no sheet.
    std::unordered_map<int, SomaExata> arrecadacaoSemPar;
    std::unordered_map<Par, SomaExata, SomaPar> alteracaoPar, arrecadacaoPar;

    static SomaExata de(const std::unordered_map<int, SomaExata>& m, int ficha) {
        const auto it = m.find(ficha);
        return it == m.end() ? SomaExata() : it->second;
    }
    static SomaExata de(const std::unordered_map<Par, SomaExata, SomaPar>& m, const Par& par) {
        const auto it = m.find(par);
        return it == m.end() ? SomaExata() : it->second;
    }
};

ReceitaPorFicha::ReceitaPorFicha(dataset::Connection& conexao, const QDate& dataFim)
    : m_conexao(conexao)
    , m_dataFim(dataFim) {}

ReceitaPorFicha::~ReceitaPorFicha() = default;

bool ReceitaPorFicha::serve(const CondicoesDaReceita& linha) {
    return semOuNoTopo(linha.receita) && nomeiaSo(linha.receita, {QStringLiteral("Y")}) &&
           (linha.invertida || (semOuNoTopo(linha.deducao) &&
                                nomeiaSo(linha.deducao, {QStringLiteral("Y"), QStringLiteral("X")})));
}

const ReceitaPorFicha::Movimentos& ReceitaPorFicha::movimentos() {
    if (m_movimentos)
        return *m_movimentos;
    m_movimentos = std::make_unique<Movimentos>();
    // Each table read once in its natural order, the date tested on the
    // row: no plan here can depend on an index of the date.
    const auto le = [&](const QString& tabela, const QString& deduz, const QString& valor,
                        std::unordered_map<int, SomaExata>& daFicha,
                        std::unordered_map<Par, SomaExata, SomaPar>& doPar,
                        std::unordered_map<int, SomaExata>* semPar) {
        const auto q =
            abreConsulta(m_conexao, {QStringLiteral("SELECT Z.FICHA, Z.%2, SUM(Z.%3) FROM %1 Z WHERE "
                                                    "Z.DTLAN + 0 <= :DATA_FIM GROUP BY Z.FICHA, Z.%2")
                                         .arg(tabela, deduz, valor),
                                     {{kFim, m_dataFim}}});
        for (q->first(); !q->eof(); q->next()) {
            if (q->field(0).isNull())
                continue; // on no sheet
            const int ficha = q->field(0).asInteger();
            daFicha[ficha].soma(q->field(2));
            if (!q->field(1).isNull())
                doPar[{ficha, q->field(1).asInteger()}].soma(q->field(2));
            else if (semPar)
                (*semPar)[ficha].soma(q->field(2));
        }
    };
    le(QStringLiteral("RECALP"), QStringLiteral("FICHA_DEDUZ"), QStringLiteral("VALOR"),
       m_movimentos->alteracao, m_movimentos->alteracaoPar, nullptr);
    le(QStringLiteral("RECEIT"), QStringLiteral("FICHADEDUZ"), QStringLiteral("VAREC"),
       m_movimentos->arrecadacao, m_movimentos->arrecadacaoPar, &m_movimentos->arrecadacaoSemPar);
    return *m_movimentos;
}

std::vector<ReceitaPorFicha::Valores>
ReceitaPorFicha::calcula(const std::vector<CondicoesDaReceita>& linhas) {
    const int n = int(linhas.size());
    std::vector<SomaExata> previsto(n), atualizado(n), acumulado(n);
    // A row of the template: its forecast (null stays out of the updated
    // forecast), and its changes and collections where the records'
    // condition holds.
    const auto linha = [&](int i, const SomaExata& inicial, const SomaExata& alteracao,
                           const SomaExata& arrecadacao, qint64 sinal) {
        previsto[i].soma(inicial);
        if (inicial.presente())
            atualizado[i].soma(inicial.mais(alteracao));
        acumulado[i].soma(arrecadacao, sinal);
    };
    if (n > 0) {
        const Movimentos& m = movimentos();
        for (int inicio = 0; inicio < n; inicio += kLinhasPorConsulta) {
            const int fim = std::min(n, inicio + kLinhasPorConsulta);
            // The revenue sheets: the line's sheet A, and the records'
            // condition on the same sheet as Y. Where every condition is
            // its records' with the aliases renamed, the conditions are
            // evaluated by their predicates on the sheets' distinct values.
            bool porPredicado = true;
            QStringList foraDasLinhas;
            for (int i = inicio; i < fim; ++i) {
                porPredicado = porPredicado && soAliasesRenomeados(linhas[i].receita);
                foraDasLinhas << kEmpresaN + naFichaA(linhas[i].receita);
            }
            const QStringList colunasA =
                porPredicado ? colunasDe(foraDasLinhas, QStringLiteral("A")) : QStringList();
            porPredicado = porPredicado && !colunasA.isEmpty();
            CondicoesPorPredicado::Combinacoes combinacoes;
            QString sql = QStringLiteral("SELECT A.FICHA, A.TOTOR");
            std::vector<Coluna> coluna(n);
            int proxima = 2;
            if (porPredicado) {
                combinacoes = CondicoesPorPredicado::avalia(
                    m_conexao, QStringLiteral("RECDIS"), QStringLiteral("1 = 1"), QStringLiteral("A"),
                    colunasA, std::vector<QString>(foraDasLinhas.begin(), foraDasLinhas.end()));
                for (const QString& c : colunasA)
                    sql += QStringLiteral(", A.") + c;
            } else {
                for (int i = inicio; i < fim; ++i)
                    sql += colunas(naFichaA(linhas[i].receita), linhas[i].receita,
                                   soAliasesRenomeados(linhas[i].receita), proxima, coluna[i]);
            }
            // Y is A itself (FICHA is the key): joined only where the records'
            // conditions are read on it.
            sql += QStringLiteral(" FROM RECDIS A") +
                   (porPredicado ? QString() : QStringLiteral(" INNER JOIN RECDIS Y ON Y.FICHA = A.FICHA"));
            const auto q = abreConsulta(m_conexao, {sql, {}});
            for (q->first(); !q->eof(); q->next()) {
                const int ficha = q->field(0).asInteger();
                const std::vector<char>* marcas = nullptr;
                if (porPredicado) {
                    const auto c =
                        combinacoes.find(CondicoesPorPredicado::chave(*q, 2, int(colunasA.size())));
                    if (c == combinacoes.end())
                        throw std::logic_error(
                            "annex 8: a revenue sheet outside the combinations of its columns");
                    marcas = &c->second;
                }
                for (int i = inicio; i < fim; ++i) {
                    const bool daLinha =
                        marcas ? (*marcas)[size_t(i - inicio)] : q->field(coluna[i].fora).asInteger() == 1;
                    if (!daLinha)
                        continue;
                    const qint64 sinal = linhas[i].invertida ? -1 : 1;
                    SomaExata inicial;
                    inicial.soma(q->field(1), sinal);
                    const bool registros = marcas || q->field(coluna[i].dentro).asInteger() == 1;
                    linha(i, inicial, registros ? Movimentos::de(m.alteracao, ficha) : SomaExata(),
                          registros ? Movimentos::de(m.arrecadacao, ficha) : SomaExata(), sinal);
                }
            }

            // The budget's deductions: the deduction sheet A, the sheet C it
            // deducts from, each pair once with its budgeted amounts; the
            // deduction records' condition on the same sheets as Y and X.
            std::vector<int> comDeducao;
            for (int i = inicio; i < fim; ++i)
                if (!linhas[i].invertida)
                    comDeducao.push_back(i);
            if (comDeducao.empty())
                continue;
            // The pairs' conditions, likewise, on the distinct values of the
            // pairs' sheets.
            bool paresPorPredicado = true;
            QStringList foraDosPares;
            for (const int i : comDeducao) {
                paresPorPredicado = paresPorPredicado && soAliasesRenomeados(linhas[i].deducao);
                foraDosPares << kEmpresaN + noParAC(linhas[i].deducao);
            }
            const QStringList colunasPA =
                paresPorPredicado ? colunasDe(foraDosPares, QStringLiteral("A")) : QStringList();
            const QStringList colunasPC =
                paresPorPredicado ? colunasDe(foraDosPares, QStringLiteral("C")) : QStringList();
            QStringList colunasP, camposP;
            for (const QString& c : colunasPA) {
                colunasP << QStringLiteral("A_") + c;
                camposP << QStringLiteral("A.") + c;
            }
            for (const QString& c : colunasPC) {
                colunasP << QStringLiteral("C_") + c;
                camposP << QStringLiteral("C.") + c;
            }
            paresPorPredicado = paresPorPredicado && !colunasP.isEmpty();
            CondicoesPorPredicado::Combinacoes combinacoesPares;
            sql = QStringLiteral("SELECT A.FICHA, B.FICHA, B.VALOR");
            proxima = 3;
            if (paresPorPredicado) {
                QStringList derivada;
                for (int c = 0; c < colunasP.size(); ++c)
                    derivada << camposP[c] + QStringLiteral(" AS ") + colunasP[c];
                std::vector<QString> condicoes;
                for (const QString& c : foraDosPares)
                    condicoes.push_back(noParP(c));
                combinacoesPares = CondicoesPorPredicado::avalia(
                    m_conexao,
                    QStringLiteral("(SELECT ") + derivada.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + kPares + u')',
                    QStringLiteral("1 = 1"), QStringLiteral("P"), colunasP, condicoes);
                sql += QStringLiteral(", ") + camposP.join(QStringLiteral(", "));
            } else {
                for (const int i : comDeducao)
                    sql += colunas(noParAC(linhas[i].deducao), linhas[i].deducao,
                                   soAliasesRenomeados(linhas[i].deducao), proxima, coluna[i]);
            }
            // Y and X are A and C themselves: joined only where the records'
            // conditions are read on them.
            sql += QStringLiteral(" FROM ") + kPares +
                   (paresPorPredicado ? QString()
                                      : QStringLiteral(" INNER JOIN RECDIS Y ON Y.FICHA = A.FICHA INNER JOIN "
                                                       "RECDIS X ON X.FICHA = B.FICHA"));
            struct Grupo {
                SomaExata inicial;
                bool registros = false;
            };
            std::vector<std::unordered_map<Par, Grupo, SomaPar>> pares(comDeducao.size());
            const auto qp = abreConsulta(m_conexao, {sql, {}});
            for (qp->first(); !qp->eof(); qp->next()) {
                const Par par = {qp->field(0).asInteger(), qp->field(1).asInteger()};
                const std::vector<char>* marcas = nullptr;
                if (paresPorPredicado) {
                    const auto c =
                        combinacoesPares.find(CondicoesPorPredicado::chave(*qp, 3, int(colunasP.size())));
                    if (c == combinacoesPares.end())
                        throw std::logic_error(
                            "annex 8: a deduction pair outside the combinations of its columns");
                    marcas = &c->second;
                }
                for (size_t k = 0; k < comDeducao.size(); ++k) {
                    const Coluna& c = coluna[comDeducao[k]];
                    const bool daLinha = marcas ? (*marcas)[k] : qp->field(c.fora).asInteger() == 1;
                    if (!daLinha)
                        continue;
                    Grupo& g = pares[k][par];
                    g.inicial.soma(qp->field(2));
                    g.registros = marcas || qp->field(c.dentro).asInteger() == 1;
                }
            }
            for (size_t k = 0; k < comDeducao.size(); ++k)
                for (const auto& [par, g] : pares[k])
                    linha(comDeducao[k], g.inicial,
                          g.registros ? Movimentos::de(m.alteracaoPar, par) : SomaExata(),
                          g.registros ? Movimentos::de(m.arrecadacaoPar, par) : SomaExata(), 1);
        }
    }
    std::vector<Valores> valores(n);
    for (int i = 0; i < n; ++i)
        valores[i] = {{QStringLiteral("VLPREVISTO"), previsto[i].valor()},
                      {QStringLiteral("VLATUALIZADO"), atualizado[i].valor()},
                      {QStringLiteral("VLACUMULADO"), acumulado[i].valor()}};
    return valores;
}

namespace {

// A condition on the sheet X written on the sheet R (the literals untouched).
QString naFichaR(const QString& condicao) {
    static const QRegularExpression x(QStringLiteral("(?<![A-Za-z0-9_.\"$])X\\."));
    return foraDosLiterais(condicao, [](QString t) { return t.replace(x, QStringLiteral("R.")); });
}

// The predicates of a collections line's two conditions, each on the sheet
// R or on the sheet X, written on the sheet R.
struct Predicados {
    QStringList textos;
    std::vector<char> deX;
    std::vector<CondicoesPorPredicado::No> condicoes;

    bool separa(const std::vector<QString>& texto) {
        for (const QString& c : texto)
            condicoes.push_back(CondicoesPorPredicado::separa(c, textos));
        for (QString& p : textos) {
            if (nomeiaSo(p, {QStringLiteral("R")}))
                deX.push_back(0);
            else if (nomeiaSo(p, {QStringLiteral("X")}))
                deX.push_back(1);
            else
                return false;
            if (deX.back())
                p = naFichaR(p);
        }
        return true;
    }
    QString casos() const {
        QString sql;
        for (const QString& p : textos)
            sql += QStringLiteral(", CASE WHEN (%1) THEN 1 WHEN NOT (%1) THEN 0 ELSE -1 END").arg(p);
        return sql;
    }
};

std::vector<signed char> lidos(const dataset::Query& q, int inicio, int quantos) {
    std::vector<signed char> v;
    for (int k = 0; k < quantos; ++k)
        v.push_back(static_cast<signed char>(q.field(inicio + k).asInteger()));
    return v;
}

} // namespace

bool ReceitaPorFicha::serve(const CondicoesDaArrecadacao& linha) {
    Predicados p;
    return semOuNoTopo(linha.fundeb) && semOuNoTopo(linha.salarioEducacao) &&
           p.separa({linha.fundeb, linha.salarioEducacao});
}

ReceitaPorFicha::Valores ReceitaPorFicha::valores(const CondicoesDaArrecadacao& linha) {
    Predicados p;
    if (!p.separa({linha.fundeb, linha.salarioEducacao}))
        throw std::logic_error("annex 8: a collections line whose predicates name other tables");
    const int n = int(p.textos.size());
    // Each sheet's predicates, and a missing sheet's (every column null).
    std::unordered_map<int, std::vector<signed char>> daFicha;
    {
        const auto q = abreConsulta(
            m_conexao, {QStringLiteral("SELECT R.FICHA") + p.casos() + QStringLiteral(" FROM RECDIS R"), {}});
        for (q->first(); !q->eof(); q->next())
            daFicha[q->field(0).asInteger()] = lidos(*q, 1, n);
    }
    std::vector<signed char> nula;
    {
        const auto q =
            abreConsulta(m_conexao, {QStringLiteral("SELECT 0") + p.casos() +
                                         QStringLiteral(" FROM RDB$DATABASE LEFT JOIN RECDIS R ON 1 = 0"),
                                     {}});
        nula = lidos(*q, 1, n);
    }
    const Movimentos& m = movimentos();
    SomaExata fundeb, salario;
    std::vector<signed char> par(size_t(n), 0);
    const auto soma = [&](const std::vector<signed char>& r, const std::vector<signed char>& x,
                          const SomaExata& valor) {
        for (int k = 0; k < n; ++k)
            par[size_t(k)] = p.deX[size_t(k)] ? x[size_t(k)] : r[size_t(k)];
        if (CondicoesPorPredicado::valor(p.condicoes[0], par) == 1)
            fundeb.soma(valor);
        if (CondicoesPorPredicado::valor(p.condicoes[1], par) == 1)
            salario.soma(valor);
    };
    for (const auto& [ficha, valor] : m.arrecadacaoSemPar) {
        const auto r = daFicha.find(ficha);
        if (r != daFicha.end())
            soma(r->second, nula, valor);
    }
    for (const auto& [fichas, valor] : m.arrecadacaoPar) {
        const auto r = daFicha.find(fichas.first);
        if (r == daFicha.end())
            continue;
        const auto x = daFicha.find(fichas.second);
        soma(r->second, x == daFicha.end() ? nula : x->second, valor);
    }
    return {{QStringLiteral("FUNDEB"), fundeb.valor()},
            {QStringLiteral("SALARIO_EDUCACAO"), salario.valor()}};
}

namespace {

std::tuple<QString, QString, bool> chaveDaLinha(const CondicoesDaReceita& l) {
    return {l.receita, l.invertida ? QString() : l.deducao, l.invertida};
}

} // namespace

void ReceitaPorFicha::prepara(const std::vector<CondicoesDaReceita>& linhas) {
    std::vector<CondicoesDaReceita> novas;
    std::set<std::tuple<QString, QString, bool>> vistas;
    for (const CondicoesDaReceita& l : linhas) {
        const auto k = chaveDaLinha(l);
        if (!m_prontos.count(k) && vistas.insert(k).second)
            novas.push_back(l);
    }
    std::vector<Valores> v = calcula(novas);
    for (size_t i = 0; i < novas.size(); ++i)
        m_prontos[chaveDaLinha(novas[i])] = std::move(v[i]);
}

ReceitaPorFicha::Valores ReceitaPorFicha::valores(const CondicoesDaReceita& linha) {
    const auto k = chaveDaLinha(linha);
    if (!m_prontos.count(k))
        prepara({linha});
    return m_prontos.at(k);
}

} // namespace zuvera::fiscal::rreo::anexo8
