#include "fiscal/rgf/anexo2/saldos_razao.h"

#include "fiscal/annex_store.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace zuvera::fiscal::rgf {

namespace {

// A statement text the engine takes whole.
constexpr qsizetype kMaiorTexto = 60000;

// The item rows of the exercise, as every item line's statement drives them.
const QString kItensDoExercicio =
    QStringLiteral("S.ANEXO = 'RGF02' AND S.EXERCICIO = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI) AND "
                   "S.TIPO in ('U', 'S') AND S.SUBTRAIR IS NULL");

// A balance as the statements write it: "SUM(x)" or "SUM(x) - SUM(y)". It is
// null, and the line's column 0, unless every sum has a value.
struct Termo {
    int soma = 0; // index of the sum among the pass's sums
    qint64 sinal = 1;
};
using Saldo = std::vector<Termo>;

// What the pass asks of the engine: the distinct conditions (one mark
// column each) and the distinct sums.
class Colunas {
public:
    int marca(const QString& condicao) { return indice(m_marcas, condicao); }
    int soma(const QString& expressao) { return indice(m_somas, expressao); }
    const QStringList& marcas() const { return m_marcas; }
    const QStringList& somas() const { return m_somas; }

private:
    static int indice(QStringList& lista, const QString& texto) {
        const qsizetype i = lista.indexOf(texto);
        if (i >= 0)
            return static_cast<int>(i);
        lista.append(texto);
        return static_cast<int>(lista.size() - 1);
    }
    QStringList m_marcas, m_somas;
};

std::optional<Saldo> saldoDe(const QString& texto, Colunas& colunas) {
    static const QRegularExpression forma(QStringLiteral("^SUM\\((.+?)\\)(?: - SUM\\((.+)\\))?$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    Saldo s{{colunas.soma(m.captured(1)), 1}};
    if (m.hasCaptured(2))
        s.push_back({colunas.soma(m.captured(2)), -1});
    return s;
}

// One column of a line as the pass reads it: the statement whose groups it
// sums (-1 the items'), the balance of those sums and the marks a group
// must have (all of them).
struct ColunaPassagem {
    int fonte = -1;
    Saldo saldo;
    std::vector<int> marcas;
};

struct LinhaPassagem {
    int codigo = 0;
    int item = 0;
    std::array<std::optional<ColunaPassagem>, 4> colunas;
};

// Movements that passed the same marks.
struct Grupo {
    std::vector<char> marcas;
    std::vector<SomaExata> somas;
};

// The tables of a condition: every alias before a column ("P.BALCO" ...),
// outside quotes.
QSet<QString> aliases(const QString& texto) {
    static const QRegularExpression coluna(
        QStringLiteral("'[^']*'|\\b([A-Za-z_][A-Za-z0-9_$]*)\\.[A-Za-z_]"));
    QSet<QString> r;
    for (auto it = coluna.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.hasCaptured(1))
            r.insert(m.captured(1).toUpper());
    }
    return r;
}

// Whether a condition or sum reads the movement alone: it can then be
// taken row by row before the movements meet the chart and the entity.
bool soDoMovimento(const QString& texto) {
    const QSet<QString> a = aliases(texto);
    return !texto.contains(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
           (a.isEmpty() || (a.size() == 1 && a.contains(QStringLiteral("P"))));
}

// A quoted text, or a column of the movement P (its name captured).
const QRegularExpression& colunaDoMovimento() {
    static const QRegularExpression coluna(QStringLiteral("'[^']*'|\\b[Pp]\\.([A-Za-z_][A-Za-z0-9_$]*)"));
    return coluna;
}

// The movement's columns of a condition ("P.ISF"), in order, each once.
QStringList colunasDoMovimento(const QString& texto) {
    QStringList r;
    for (auto it = colunaDoMovimento().globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.hasCaptured(1) && !r.contains(m.captured(1).toUpper()))
            r.append(m.captured(1).toUpper());
    }
    return r;
}

// A condition with each column of the movement read from the first step's
// group: "P.ISF" as "I.K0" when `nomes` names ISF K0.
QString sobreGrupos(const QString& texto, const QHash<QString, QString>& nomes) {
    QString r;
    qsizetype desde = 0;
    for (auto it = colunaDoMovimento().globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.hasCaptured(1))
            continue;
        r += texto.mid(desde, m.capturedStart() - desde) + QStringLiteral("I.") +
             nomes.value(m.captured(1).toUpper());
        desde = m.capturedEnd();
    }
    return r + texto.mid(desde);
}

// GROUP BY the first `chaves` columns, or nothing.
QString agrupamento(qsizetype chaves) {
    QStringList grupo;
    for (qsizetype i = 1; i <= chaves; ++i)
        grupo << QString::number(i);
    return grupo.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", "));
}

QString marcaDe(const QString& condicao, qsizetype i) {
    return QStringLiteral("CASE WHEN (%1) THEN 1 ELSE 0 END AS M%2").arg(condicao).arg(i);
}

QString juncoes(bool comPlano) {
    // The movement is joined by expressions: the ledger is read by its
    // account alone, never by the entity's or the chart's index.
    return (comPlano ? QStringLiteral(" INNER JOIN CONPLA_OXB C ON C.BALCO = P.BALCO || ''") : QString()) +
           QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG + 0");
}

// The movements the pass reads, grouped by what the lines test.
class Movimentos {
public:
    Movimentos(Colunas colunas, bool porConta)
        : m_colunas(std::move(colunas))
        , m_porConta(porConta) {}

    const Colunas& colunas() const { return m_colunas; }

    // SELECT [account,] one mark a condition, one sum a sum, FROM `origem`
    // (the movements P) WHERE `onde`, joined to the chart (`comPlano`) and
    // the entity as each line's statement joins them.
    //
    // In two steps where the sums and the selection read the movement
    // alone: the movements are first summed by account, entity and each
    // mark that reads the movement alone, with the columns of the movement
    // the other marks read; only these sums meet the chart and the entity,
    // by the account's and the entity's keys, and are grouped again. A
    // column kept for the second step is kept with its length: the engine
    // groups texts that differ only in trailing blanks, which a LIKE tells
    // apart.
    QString comando(const QString& origem, const QString& onde, bool comPlano) const {
        const QStringList& marcas = m_colunas.marcas();
        const QStringList& somas = m_colunas.somas();
        const bool emDoisPassos =
            std::all_of(somas.begin(), somas.end(), soDoMovimento) && (onde.isEmpty() || soDoMovimento(onde));
        if (!emDoisPassos)
            return umPasso(origem, onde, comPlano);

        QStringList internas, externas;
        if (m_porConta || comPlano)
            internas << QStringLiteral("P.BALCO AS B");
        if (m_porConta)
            externas << QStringLiteral("I.B");
        internas << QStringLiteral("P.UG AS U");
        QHash<QString, QString> guardadas;
        for (qsizetype i = 0; i < marcas.size(); ++i) {
            if (soDoMovimento(marcas.at(i))) {
                internas << marcaDe(marcas.at(i), i);
                externas << QStringLiteral("I.M%1").arg(i);
                continue;
            }
            for (const QString& c : colunasDoMovimento(marcas.at(i)))
                if (!guardadas.contains(c)) {
                    const QString nome = QStringLiteral("K%1").arg(guardadas.size());
                    guardadas.insert(c, nome);
                    internas
                        << QStringLiteral("P.%1 AS %2").arg(c, nome)
                        << QStringLiteral("CHAR_LENGTH(CAST(P.%1 AS VARCHAR(1000))) AS %2_N").arg(c, nome);
                }
            externas << marcaDe(sobreGrupos(marcas.at(i), guardadas), i);
        }
        const qsizetype chavesInternas = internas.size(), chavesExternas = externas.size();
        for (qsizetype i = 0; i < somas.size(); ++i) {
            internas << QStringLiteral("SUM(%1) AS S%2").arg(somas.at(i)).arg(i);
            externas << QStringLiteral("SUM(I.S%1) AS S%1").arg(i);
        }
        QString interno = QStringLiteral("SELECT ") + internas.join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM ") + origem;
        if (!onde.isEmpty())
            interno += QStringLiteral(" WHERE ") + onde;
        interno += agrupamento(chavesInternas);
        return QStringLiteral("SELECT ") + externas.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
               interno + QStringLiteral(") I") +
               (comPlano ? QStringLiteral(" INNER JOIN CONPLA_OXB C ON C.BALCO = I.B") : QString()) +
               QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = I.U") + agrupamento(chavesExternas);
    }

    // Reads the groups; false when a sum is not NUMERIC with two decimals
    // (the statements cast each balance to two decimals).
    bool le(dataset::Connection& conexao, const QString& sql) {
        const auto q = abreConsulta(conexao, {sql, {}});
        const int primeiraMarca = m_porConta ? 1 : 0;
        const int primeiraSoma = primeiraMarca + static_cast<int>(m_colunas.marcas().size());
        for (int i = 0; i < static_cast<int>(m_colunas.somas().size()); ++i) {
            const dataset::FieldDef& def = q->field(primeiraSoma + i).def();
            if (def.type != dataset::FieldType::Decimal || def.scale != 2)
                return false;
        }
        for (q->first(); !q->eof(); q->next()) {
            Grupo g;
            for (int i = 0; i < static_cast<int>(m_colunas.marcas().size()); ++i)
                g.marcas.push_back(q->field(primeiraMarca + i).asInteger() == 1 ? 1 : 0);
            for (int i = 0; i < static_cast<int>(m_colunas.somas().size()); ++i)
                g.somas.push_back(SomaExata::de(q->field(primeiraSoma + i)));
            // An item line's groups by their account, as the engine compares it.
            m_grupos[m_porConta ? dataset::value::equalityText(q->field(0).asString()) : QString()].push_back(
                std::move(g));
        }
        return true;
    }

    // The balance of the groups of `conta` (every group for the direct
    // lines) that passed every mark of `marcas`, as the statement's
    // COALESCE(CAST(COALESCE(balance, 0) ...), 0) gives it.
    SomaExata saldo(const Saldo& saldo, const std::vector<int>& marcas, const QString& conta = {}) const {
        std::vector<SomaExata> somas(m_colunas.somas().size());
        const auto grupos = m_grupos.constFind(conta);
        if (grupos == m_grupos.cend())
            return {};
        for (const Grupo& g : *grupos) {
            if (!std::all_of(marcas.begin(), marcas.end(), [&](int m) { return g.marcas[m] != 0; }))
                continue;
            for (size_t i = 0; i < somas.size(); ++i)
                somas[i].soma(g.somas[i]);
        }
        SomaExata r;
        for (const Termo& t : saldo)
            if (!somas[t.soma].presente())
                return {};
        for (const Termo& t : saldo)
            r.soma(somas[t.soma], t.sinal);
        return r;
    }

private:
    // The statement in one step: every movement joined to the chart and
    // the entity.
    QString umPasso(const QString& origem, const QString& onde, bool comPlano) const {
        QStringList selecao;
        if (m_porConta)
            selecao << QStringLiteral("P.BALCO");
        for (qsizetype i = 0; i < m_colunas.marcas().size(); ++i)
            selecao << marcaDe(m_colunas.marcas().at(i), i);
        const qsizetype chaves = selecao.size();
        for (qsizetype i = 0; i < m_colunas.somas().size(); ++i)
            selecao << QStringLiteral("SUM(%1) AS S%2").arg(m_colunas.somas().at(i)).arg(i);
        QString sql = QStringLiteral("SELECT ") + selecao.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM ") + origem + juncoes(comPlano);
        if (!onde.isEmpty())
            sql += QStringLiteral(" WHERE ") + onde;
        return sql + agrupamento(chaves);
    }

    Colunas m_colunas;
    bool m_porConta;
    QHash<QString, std::vector<Grupo>> m_grupos;
};

qint64 contaLinhas(dataset::Connection& conexao, const QString& sql) {
    const auto q = abreConsulta(conexao, {sql, {}});
    return q->field(0).asLargeInt();
}

} // namespace

std::optional<std::map<int, SaldosLinha>> SaldosDoRazao(dataset::Connection& conexao, const Anexo2Run& run,
                                                        const QList<int>& codigos) {
    // Each condition a mark of its statement: one statement reads the
    // items' accounts for every item line, one each distinct set of accounts
    // of the direct lines (their first condition) for the columns that
    // select them, by the account index.
    Colunas deItens;
    std::vector<Colunas> diretas;
    QStringList selecoes;
    std::vector<LinhaPassagem> linhas;
    bool comPlano = true;
    QList<int> itens;
    for (const int codigo : codigos) {
        const std::optional<ConsultaRazao> consulta = TDmMontaAnexoRgf2::Consulta(run, codigo);
        if (!consulta)
            continue;
        comPlano = consulta->comPlano;
        LinhaPassagem l{codigo, consulta->item, {}};
        for (size_t k = 0; k < consulta->colunas.size(); ++k) {
            const std::optional<QStringList>& condicoes = consulta->colunas[k];
            if (!condicoes || (k == 0 && consulta->anteriorZero))
                continue;
            ColunaPassagem coluna;
            QStringList resto = *condicoes;
            if (!consulta->item) {
                // A direct line selects its movements by its first condition.
                if (resto.isEmpty())
                    return std::nullopt;
                const QString selecao = resto.takeFirst();
                coluna.fonte = static_cast<int>(selecoes.indexOf(selecao));
                if (coluna.fonte < 0) {
                    coluna.fonte = static_cast<int>(selecoes.size());
                    selecoes.append(selecao);
                    diretas.emplace_back();
                }
            }
            Colunas& colunas = coluna.fonte < 0 ? deItens : diretas[static_cast<size_t>(coluna.fonte)];
            const std::optional<Saldo> saldo = saldoDe(consulta->saldo, colunas);
            if (!saldo)
                return std::nullopt;
            coluna.saldo = *saldo;
            for (const QString& c : std::as_const(resto))
                coluna.marcas.push_back(colunas.marca(c));
            l.colunas[k] = std::move(coluna);
        }
        if (consulta->item && !itens.contains(consulta->item))
            itens.append(consulta->item);
        linhas.push_back(std::move(l));
    }

    QStringList numeros;
    for (const int item : itens)
        numeros << QString::number(item);
    Movimentos movimentosItens(deItens, true);
    const QString sqlItens = movimentosItens.comando(
        QStringLiteral("(SELECT DISTINCT S.BALCO FROM STN_SQL S WHERE ") + kItensDoExercicio +
            QStringLiteral(" AND S.ITEM IN (%1)) S INNER JOIN CONDIA_OXB P ON P.BALCO = S.BALCO")
                .arg(numeros.join(QStringLiteral(", "))),
        {}, comPlano);
    std::vector<Movimentos> movimentosDiretos;
    QStringList sqlDiretas;
    for (size_t i = 0; i < diretas.size(); ++i) {
        movimentosDiretos.emplace_back(diretas[i], false);
        sqlDiretas << movimentosDiretos.back().comando(QStringLiteral("CONDIA_OXB P"),
                                                       selecoes.at(static_cast<qsizetype>(i)), comPlano);
    }
    for (const QString& sql : std::as_const(sqlDiretas) + QStringList{sqlItens})
        if (sql.size() > kMaiorTexto)
            return std::nullopt;

    // The item rows by item and account, as often as each is listed.
    std::map<int, QHash<QString, qint64>> contasDoItem;
    if (!itens.isEmpty()) {
        if (!movimentosItens.le(conexao, sqlItens))
            return std::nullopt;
        const auto q = abreConsulta(
            conexao,
            {QStringLiteral("SELECT S.ITEM, S.BALCO, COUNT(*) FROM STN_SQL S WHERE ") + kItensDoExercicio +
                 QStringLiteral(" AND S.ITEM IN (%1) AND S.BALCO IS NOT NULL GROUP BY 1, 2")
                     .arg(numeros.join(QStringLiteral(", "))),
             {}});
        for (q->first(); !q->eof(); q->next())
            contasDoItem[q->field(0).asInteger()][dataset::value::equalityText(q->field(1).asString())] +=
                q->field(2).asLargeInt();
    }
    for (size_t i = 0; i < movimentosDiretos.size(); ++i)
        if (!movimentosDiretos[i].le(conexao, sqlDiretas.at(static_cast<qsizetype>(i))))
            return std::nullopt;
    // A direct line's statement sums its balance once per client row.
    const qint64 clientes =
        movimentosDiretos.empty() ? 0 : contaLinhas(conexao, QStringLiteral("SELECT COUNT(*) FROM CADCLI"));

    std::map<int, SaldosLinha> saldos;
    for (const LinhaPassagem& l : linhas) {
        SaldosLinha& valores = saldos[l.codigo];
        for (size_t k = 0; k < l.colunas.size(); ++k) {
            valores[k] = 0;
            if (!l.colunas[k])
                continue;
            const ColunaPassagem& c = *l.colunas[k];
            SomaExata total;
            if (c.fonte < 0) {
                const auto contas = contasDoItem.find(l.item);
                if (contas != contasDoItem.end())
                    for (auto it = contas->second.cbegin(); it != contas->second.cend(); ++it)
                        total.soma(movimentosItens.saldo(c.saldo, c.marcas, it.key()), it.value());
            } else {
                total.soma(movimentosDiretos[static_cast<size_t>(c.fonte)].saldo(c.saldo, c.marcas),
                           clientes);
            }
            valores[k] = total.valor();
        }
    }
    return saldos;
}

} // namespace zuvera::fiscal::rgf
