#include "fiscal/rreo/anexo6/saldos_razao.h"

#include "fiscal/annex_store.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <QHash>
#include <QRegularExpression>
#include <vector>

namespace zuvera::fiscal::rreo {

namespace {

// A statement text the engine takes whole.
constexpr qsizetype kMaiorTexto = 60000;

// The item rows of the exercise, as every item line's statement drives them.
const QString kItensDoExercicio =
    QStringLiteral("S.ANEXO = 'RREO05' AND S.EXERCICIO = (SELECT FIRST 1 MEXER FROM CADCLI) AND "
                   "S.TIPO IN ('U', 'S') AND S.SUBTRAIR IS NULL");

// The columns a test or a join reads, by table alias, its literals left out.
QHash<QString, QStringList> colunasLidas(const QString& texto) {
    static const QRegularExpression literal(QStringLiteral("'[^']*'"));
    static const QRegularExpression coluna(QStringLiteral("\\b([A-Z])\\.([A-Z_][A-Z0-9_]*)\\b"));
    QString t = texto;
    t.replace(literal, QStringLiteral("''"));
    QHash<QString, QStringList> lidas;
    for (auto it = coluna.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QStringList& c = lidas[m.captured(1)];
        if (!c.contains(m.captured(2)))
            c.append(m.captured(2));
    }
    return lidas;
}

// Whether a test compares some string in part (patterns, pieces, lengths):
// a movement's column read after the movements were grouped holds one of
// the values the group's rows hold, equal to the others but for trailing
// blanks, so such a test could tell them apart.
bool comparaEmParte(const QString& texto) {
    static const QRegularExpression literal(QStringLiteral("'[^']*'"));
    static const QRegularExpression parte(
        QStringLiteral(
            "\\b(LIKE|STARTING|CONTAINING|SIMILAR|SUBSTRING|CHAR_LENGTH|CHARACTER_LENGTH|"
            "OCTET_LENGTH|BIT_LENGTH|TRIM|LEFT|RIGHT|POSITION|REPLACE|OVERLAY|REVERSE|HASH)\\b|\\|\\|"),
        QRegularExpression::CaseInsensitiveOption);
    QString t = texto;
    t.replace(literal, QStringLiteral("''"));
    return parte.match(t).hasMatch();
}

// One statement of the pass: the movements of its accounts (an item's or
// one set of patterns), grouped by account, entity and the tests of the
// lines it serves. A test that reads only the movement is a mark of each
// movement; one that reads the chart, the entity or a joined table is
// taken on the groups, joined after grouping, by the movement's columns it
// reads (then keys of the groups).
class Fonte {
public:
    // The mark of a test; -1 when the pass cannot take it exactly.
    int marca(const QString& teste) {
        const qsizetype i = m_testes.indexOf(teste);
        if (i >= 0)
            return static_cast<int>(i);
        const QHash<QString, QStringList> lidas = colunasLidas(teste);
        const bool doMovimento =
            std::all_of(lidas.keyBegin(), lidas.keyEnd(), [](const QString& alias) { return alias == u"P"; });
        if (!doMovimento) {
            if (lidas.contains(QStringLiteral("P")) && comparaEmParte(teste))
                return -1;
            // Only the tables the groups are joined to.
            if (!std::all_of(lidas.keyBegin(), lidas.keyEnd(),
                             [&](const QString& alias) { return m_tabelas.contains(alias); }))
                return -1;
            chaves(lidas.value(QStringLiteral("P")));
        }
        m_testes.append(teste);
        m_doMovimento.push_back(doMovimento);
        return static_cast<int>(m_testes.size() - 1);
    }

    // A LEFT JOIN of a line, by keys of the movement; false when the pass
    // cannot take it.
    bool junta(const QString& juncao) {
        static const QRegularExpression forma(QStringLiteral("^LEFT JOIN [A-Z_]+ ([A-Z]) ON "));
        if (juncao.isEmpty() || m_juncoes.contains(juncao))
            return true;
        const QRegularExpressionMatch m = forma.match(juncao);
        if (!m.hasMatch() || m_tabelas.contains(m.captured(1)) || comparaEmParte(juncao.mid(m.capturedEnd())))
            return false;
        chaves(colunasLidas(juncao).value(QStringLiteral("P")));
        m_juncoes.append(juncao);
        m_tabelas.append(m.captured(1));
        return true;
    }

    // SELECT the statement's number, account, one mark a test (0 for the
    // marks up to `marcas` it has not), the credits and the debits, of the
    // movements of `origem` (FROM ... [WHERE ...]).
    QString comando(int numero, qsizetype marcas, const QString& origem, const QDate& dataFim) const {
        const QString data = QStringLiteral("DATE '%1'").arg(dataFim.toString(Qt::ISODate));
        auto texto = [&](QString t) { return t.replace(QStringLiteral(":DATA_FIM"), data); };
        QStringList grupo, externas;
        for (const QString& c : m_chaves)
            grupo << QStringLiteral("P.") + c;
        externas << QString::number(numero) << QStringLiteral("P.BALCO");
        for (qsizetype i = 0; i < m_testes.size(); ++i) {
            const QString marca =
                QStringLiteral("CASE WHEN (%1) THEN 1 ELSE 0 END").arg(texto(m_testes.at(i)));
            if (m_doMovimento[static_cast<size_t>(i)]) {
                grupo << marca + QStringLiteral(" AS M%1").arg(i);
                externas << QStringLiteral("P.M%1").arg(i);
            } else {
                externas << marca;
            }
        }
        QStringList posicoes;
        for (qsizetype i = 1; i <= grupo.size(); ++i)
            posicoes << QString::number(i);
        const QString movimentos = QStringLiteral("SELECT ") + grupo.join(QStringLiteral(", ")) +
                                   QStringLiteral(", SUM(P.CREDI) AS CREDI, SUM(P.DEBIT) AS DEBIT FROM ") +
                                   origem + QStringLiteral(" GROUP BY ") +
                                   posicoes.join(QStringLiteral(", "));
        for (qsizetype i = m_testes.size(); i < marcas; ++i)
            externas << QStringLiteral("0");
        externas << QStringLiteral("P.CREDI") << QStringLiteral("P.DEBIT");
        // Every statement joins the chart and the entity, inner: a movement
        // without them counts nowhere. The other tables are joined by their
        // keys, at most one row a movement.
        QString sql = QStringLiteral("SELECT ") + externas.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM (") + movimentos +
                      QStringLiteral(") P INNER JOIN CONPLA_OXB C ON C.BALCO = P.BALCO "
                                     "INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG");
        for (const QString& j : m_juncoes)
            sql += u' ' + texto(j);
        return sql;
    }

    qsizetype testes() const { return m_testes.size(); }

    // One group of the statement's row: its account, its marks and, in the
    // columns `credito` and the next, its credits and debits.
    void acrescenta(const dataset::Query& q, int credito) {
        Grupo g;
        for (int i = 0; i < static_cast<int>(m_testes.size()); ++i)
            g.marcas.push_back(q.field(2 + i).asInteger() == 1 ? 1 : 0);
        g.creditos = SomaExata::de(q.field(credito));
        g.debitos = SomaExata::de(q.field(credito + 1));
        // By the account as the engine compares it: trailing blanks aside.
        m_grupos[dataset::value::equalityText(q.field(1).asString())].push_back(std::move(g));
    }

    // The balance of the groups of `conta` (of every account when null)
    // that passed every mark of `marcas`, with the sign of the line.
    SomaExata saldo(const std::vector<int>& marcas, int sinal, int inverte, const QString* conta) const {
        SomaExata r;
        const auto somaGrupos = [&](const std::vector<Grupo>& grupos) {
            for (const Grupo& g : grupos) {
                if (!std::all_of(marcas.begin(), marcas.end(), [&](int m) { return g.marcas[m] != 0; }))
                    continue;
                const qint64 s = inverte >= 0 && g.marcas[inverte] ? -sinal : sinal;
                r.soma(g.creditos, s);
                r.soma(g.debitos, -s);
            }
        };
        if (conta) {
            const auto it = m_grupos.constFind(*conta);
            if (it != m_grupos.cend())
                somaGrupos(*it);
        } else {
            for (const std::vector<Grupo>& grupos : m_grupos)
                somaGrupos(grupos);
        }
        return r;
    }

private:
    struct Grupo {
        std::vector<char> marcas;
        SomaExata creditos, debitos;
    };

    void chaves(const QStringList& colunas) {
        for (const QString& c : colunas)
            if (!m_chaves.contains(c))
                m_chaves.append(c);
    }

    QStringList m_chaves = {QStringLiteral("BALCO"), QStringLiteral("UG")};
    QStringList m_testes;
    std::vector<bool> m_doMovimento;
    QStringList m_juncoes;
    QStringList m_tabelas = {QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("T")};
    QHash<QString, std::vector<Grupo>> m_grupos;
};

struct LinhaPassagem {
    int codigo = 0;
    int fonte = 0;
    int item = 0;
    int sinal = 1;
    int inverte = -1;
    std::optional<std::vector<int>> anterior;
    std::vector<int> bimestre;
};

// The marks of a column's tests; none when the pass cannot take one.
std::optional<std::vector<int>> marcasDe(Fonte& fonte, const QStringList& testes) {
    std::vector<int> marcas;
    for (const QString& t : testes) {
        const int m = fonte.marca(t);
        if (m < 0)
            return std::nullopt;
        marcas.push_back(m);
    }
    return marcas;
}

} // namespace

std::optional<std::map<int, SaldosLinha>> SaldosDoRazao(dataset::Connection& conexao, const Anexo6Run& run,
                                                        const QList<int>& codigos) {
    if (!run.dataFim.isValid())
        return std::nullopt;
    // One part a set of accounts, an item's or a line's patterns: each reads
    // the movements of its accounts once, marked by the tests of its own
    // lines only (a test evaluated on movements no line of it takes would
    // cost the engine more than a part of its own).
    std::vector<Fonte> fontes;
    QStringList origens;
    QList<int> itens;
    std::vector<LinhaPassagem> linhas;
    for (const int codigo : codigos) {
        const std::optional<ConsultaSaldo> c = consultaSaldoRazao(run, codigo);
        if (!c)
            continue; // its own statement gives it
        LinhaPassagem l{codigo, 0, c->item, c->sinal, -1, std::nullopt, {}};
        const QString origem =
            c->item ? QStringLiteral("(SELECT DISTINCT S.BALCO FROM STN_SQL S WHERE ") + kItensDoExercicio +
                          QStringLiteral(" AND S.ITEM = %1) S INNER JOIN CONDIA_OXB P ON P.BALCO = S.BALCO")
                              .arg(c->item)
                    : QStringLiteral("CONDIA_OXB P WHERE ") + c->contas;
        l.fonte = static_cast<int>(origens.indexOf(origem));
        if (l.fonte < 0) {
            l.fonte = static_cast<int>(origens.size());
            origens.append(origem);
            fontes.emplace_back();
        }
        // On a copy: a line the pass cannot take leaves no test behind.
        Fonte& fonte = fontes[static_cast<size_t>(l.fonte)];
        Fonte prova = fonte;
        if (!prova.junta(c->juncao))
            continue; // its own statement gives it
        const std::optional<std::vector<int>> bimestre = marcasDe(prova, c->bimestre);
        const std::optional<std::vector<int>> anterior =
            c->anterior ? marcasDe(prova, *c->anterior) : std::optional<std::vector<int>>(std::vector<int>());
        const int inverte = c->inverte.isEmpty() ? -1 : prova.marca(c->inverte);
        if (!bimestre || !anterior || (!c->inverte.isEmpty() && inverte < 0))
            continue; // its own statement gives it
        fonte = std::move(prova);
        l.bimestre = *bimestre;
        if (c->anterior)
            l.anterior = *anterior;
        l.inverte = inverte;
        if (c->item && !itens.contains(c->item))
            itens.append(c->item);
        linhas.push_back(std::move(l));
    }

    // The statements of the sets of accounts the lines use, as one: each
    // statement's rows numbered by it, its marks padded to the longest's.
    std::vector<bool> usadas(fontes.size(), false), lidas(fontes.size(), false);
    for (const LinhaPassagem& l : linhas)
        usadas[static_cast<size_t>(l.fonte)] = true;
    qsizetype marcas = 0;
    for (size_t i = 0; i < fontes.size(); ++i)
        if (usadas[i])
            marcas = std::max(marcas, fontes[i].testes());
    QStringList sqls;
    for (size_t i = 0; i < fontes.size(); ++i) {
        const QString sql = usadas[i] ? fontes[i].comando(static_cast<int>(i), marcas,
                                                          origens.at(static_cast<qsizetype>(i)), run.dataFim)
                                      : QString();
        // A statement too long for the engine: its lines take their own.
        if (!sql.isEmpty() && sql.size() <= kMaiorTexto) {
            sqls << sql;
            lidas[i] = true;
        }
    }
    // Too long together: each apart.
    QList<QStringList> consultas;
    if (sqls.join(QStringLiteral(" UNION ALL ")).size() <= kMaiorTexto)
        consultas << sqls;
    else
        for (const QString& sql : std::as_const(sqls))
            consultas << QStringList{sql};
    const int credito = 2 + static_cast<int>(marcas);
    for (const QStringList& partes : std::as_const(consultas)) {
        if (partes.isEmpty())
            continue;
        const auto q = abreConsulta(conexao, {partes.join(QStringLiteral(" UNION ALL ")), {}});
        // The statements cast each balance to two decimals: the pass needs
        // amounts of NUMERIC with two decimals.
        for (const int i : {credito, credito + 1}) {
            const dataset::FieldDef& def = q->field(i).def();
            if (def.type != dataset::FieldType::Decimal || def.scale != 2)
                return std::nullopt;
        }
        for (q->first(); !q->eof(); q->next())
            fontes[static_cast<size_t>(q->field(0).asInteger())].acrescenta(*q, credito);
    }

    // The item rows by item and account, as often as each is listed.
    std::map<int, QHash<QString, qint64>> contasDoItem;
    if (!itens.isEmpty()) {
        QStringList numeros;
        for (const int item : itens)
            numeros << QString::number(item);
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

    // Each driving row casts its balance to two decimals, which the sums of
    // amounts of two decimals already have.
    std::map<int, SaldosLinha> saldos;
    for (const LinhaPassagem& l : linhas) {
        if (!lidas[static_cast<size_t>(l.fonte)])
            continue;
        const Fonte& fonte = fontes[static_cast<size_t>(l.fonte)];
        const auto coluna = [&](const std::vector<int>& marcas) {
            SomaExata total;
            if (l.item) {
                const auto contas = contasDoItem.find(l.item);
                if (contas != contasDoItem.end())
                    for (auto it = contas->second.cbegin(); it != contas->second.cend(); ++it)
                        total.soma(fonte.saldo(marcas, l.sinal, l.inverte, &it.key()), it.value());
            } else {
                total = fonte.saldo(marcas, l.sinal, l.inverte, nullptr);
            }
            return total.valor();
        };
        saldos[l.codigo] = {l.anterior ? coluna(*l.anterior) : 0.0, coluna(l.bimestre)};
    }
    return saldos;
}

} // namespace zuvera::fiscal::rreo
