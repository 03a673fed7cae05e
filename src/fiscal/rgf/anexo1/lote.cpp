#include "fiscal/rgf/anexo1/lote.h"

#include "fiscal/annex_store.h"
#include "fiscal/condicao_sql.h"
#include "fiscal/rgf/anexo1/consultas.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <QSet>
#include <tuple>
#include <utility>
#include <vector>

namespace zuvera::fiscal::rgf {

PorMes lePorMes(dataset::Connection& conexao, const AnnexStatement& statement) {
    PorMes r;
    auto q = abreConsulta(conexao, statement);
    for (q->first(); !q->eof(); q->next())
        r.insert(q->fieldByName(u"MES").asString().trimmed(), q->fieldByName(u"VALORMES").value());
    return r;
}

PorMes semBrancos(PorMes p) {
    p.removeIf([](const auto& it) { return it.value().isNull(); });
    return p;
}

namespace {

// Whether a piece of a WHERE, blank or " AND ...", keeps its meaning after
// "1 = 1" inside a CASE: it must hold no OR outside parentheses, which in
// the WHERE would have split the other terms apart.
bool encadeavel(const QString& peca) {
    const QString t = peca.trimmed();
    if (t.isEmpty())
        return true;
    if (t.size() < 4 || !t.startsWith(QLatin1String("AND"), Qt::CaseInsensitive) ||
        !(t.at(3).isSpace() || t.at(3) == u'('))
        return false;
    return semOuNoTopo(t.mid(3));
}

// Whether every piece of a line's three passes can stand in a CASE.
bool cabeNoLote(const PartesLiquidacoes& p, const PecasRe& re) {
    for (const QString* peca : {&p.condicao, &p.empresa, &p.apuracao, &re.condicaoEmpenho,
                                &re.condicaoLiquidacao, &re.empresaLiquidacao})
        if (!encadeavel(*peca))
            return false;
    return true;
}

// One pass over the settlements and the commitments, in two steps. The
// rows the WHERE keeps are first grouped by every column of the pass's
// tables the lines' conditions test, each group with the sums of the
// lines' amounts; then the groups are summed again by those columns alone,
// and each piece of a line's conditions, written over them, is tested once
// for each of their combinations. A condition tests the same values in a
// group as in each of its rows, so it adds the same rows, with far fewer
// evaluations. A sub-query of a condition is left as written: should it
// test a column of the pass's tables, the engine refuses the statement and
// the lines are read alone.
class Passagem {
public:
    // `aliases` the pass's tables; `mesmas` other names of those tables
    // (alias to the pass's own), which conditions written for another
    // statement over the same tables use.
    Passagem(QStringList aliases, std::map<QString, QString> mesmas = {})
        : m_aliases(std::move(aliases))
        , m_mesmas(std::move(mesmas)) {
        for (const auto& [outra, propria] : m_mesmas)
            m_aliases.append(outra);
    }

    // A key of the groups, an expression over the budget line C or its
    // entity D the statement's own tests read: its column over the groups.
    QString chave(const QString& expressao) {
        m_chaves.append(expressao);
        return QStringLiteral("G.Y%1").arg(m_chaves.size() - 1);
    }

    // Whether a row passed `condicao`, written over the pass's tables: a
    // bit of the groups' one key of marks. Its test over the groups.
    QString marca(const QString& condicao) {
        qsizetype i = m_marcas.indexOf(condicao);
        if (i < 0) {
            i = m_marcas.size();
            m_marcas.append(condicao);
        }
        return QStringLiteral("BIN_AND(G.P, %1) = %1").arg(qint64(1) << i);
    }

    // A value summed by month over the groups where `teste` holds (its
    // columns M<n>_<month> in sqlPorChaves), or in all (R<n>): its number.
    int somaPorMes(int valor, const QString& teste) { return numero(m_porMes, valor, teste); }
    int somaNoTotal(int valor, const QString& teste) { return numero(m_noTotal, valor, teste); }

    // A test over the groups: 1 where `condicao` (" AND ...") holds. Its
    // column; a test written alike for another line or the other WHERE
    // (the same text over the groups) is evaluated once.
    QString bandeira(const QString& condicao) {
        const QString sobre = sobreGrupos(condicao);
        const auto [it, nova] = m_bandeiras.try_emplace(sobre, QStringLiteral("F%1").arg(m_bandeiras.size()));
        return it->second;
    }

    // The same for a condition of the commitments' statement, where the
    // commitment is A (the pass's B) beside its budget line C and entity D,
    // and no other name of the pass's tables is known.
    QString bandeiraDoEmpenho(const QString& condicao) {
        const QStringList aliases =
            std::exchange(m_aliases, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")});
        const std::map<QString, QString> mesmas =
            std::exchange(m_mesmas, {{QStringLiteral("A"), QStringLiteral("B")}});
        const QString r = bandeira(condicao);
        m_aliases = aliases;
        m_mesmas = mesmas;
        return r;
    }

    // The number of a summed value, its columns in sqlPorChaves.
    int valor(const QString& v) {
        const QString somada = colunas(v, [](const QString& coluna, bool) { return coluna; });
        return m_valores.try_emplace(somada, int(m_valores.size())).first->second;
    }

    // The commitments read in the same statement: DESPES under the alias A
    // where `onde` holds, `valor` (over A) their amount, `fora` the joins
    // of their budget line C and its entity D and the WHERE over them.
    struct Empenhados {
        QString valor, onde, fora;
    };

    // The statement by key group: the one-step groups of the settlements
    // (`deOnde` their FROM and WHERE, `mes` the month's expression) and of
    // the commitments, summed again by the keys alone, so that each line's
    // test (bandeira) is evaluated once for a combination of the columns it
    // tests, not once per month, row or line, with the sums somaPorMes and
    // somaNoTotal asked for and the commitments' amount E. The commitments
    // are first summed by their budget line and their own columns the
    // tests read, and only these sums are joined to the line and its
    // entity: one join per sum instead of one per commitment; a column of
    // the settlement is null on their groups.
    QString sqlPorChaves(const QString& deOnde, const QString& mes, const Empenhados& empenhados) const {
        QStringList chaves = {mes + QStringLiteral(" MES")};
        QStringList deEmpenhos = {QStringLiteral("NULL")}, agrupaEmpenhos,
                    internas = {QStringLiteral("A.FICHA FICHA")};
        for (qsizetype i = 0; i < m_chaves.size(); ++i) {
            chaves.append(m_chaves.at(i) + QStringLiteral(" Y%1").arg(i));
            deEmpenhos.append(m_chaves.at(i));
            agrupaEmpenhos.append(m_chaves.at(i));
        }
        if (!m_marcas.isEmpty()) {
            chaves.append(colunaDasMarcas());
            deEmpenhos.append(QStringLiteral("0"));
        }
        QStringList externas;
        for (const auto& [coluna, nome] : m_colunas) {
            const QStringList daColuna = chavesDaColuna(coluna, nome);
            chaves << daColuna;
            externas << QStringLiteral("G.") + nome;
            if (m_comBrancos.contains(nome))
                externas << QStringLiteral("G.%1_N").arg(nome);
            const QString alias = aliasDe(coluna);
            if (alias == u"A") {
                for (qsizetype k = 0; k < daColuna.size(); ++k)
                    deEmpenhos << QStringLiteral("NULL");
            } else if (alias == u"B") {
                // The commitment is A in its own step.
                internas << chavesDaColuna(QString(coluna).replace(QLatin1String("B."), QLatin1String("A.")),
                                           nome);
                deEmpenhos << QStringLiteral("I.") + nome;
                agrupaEmpenhos << QStringLiteral("I.") + nome;
                if (m_comBrancos.contains(nome)) {
                    deEmpenhos << QStringLiteral("I.%1_N").arg(nome);
                    agrupaEmpenhos << QStringLiteral("I.%1_N").arg(nome);
                }
            } else {
                for (const QString& c : daColuna) {
                    deEmpenhos << c.left(c.lastIndexOf(u' '));
                    agrupaEmpenhos << c.left(c.lastIndexOf(u' '));
                }
            }
        }
        QStringList somas, porChave;
        for (const auto& [sobre, nome] : m_bandeiras)
            porChave.append(QStringLiteral("CASE WHEN 1 = 1 ") + sobre +
                            QStringLiteral(" THEN 1 ELSE 0 END ") + nome);
        for (const auto& [valor, n] : m_valores) {
            somas.append(QStringLiteral("SUM(") + valor + QStringLiteral(") W%1").arg(n));
            deEmpenhos.append(QStringLiteral("NULL"));
        }
        somas.append(QStringLiteral("NULL E"));
        deEmpenhos.append(QStringLiteral("SUM(I.E)"));
        for (const auto& [soma, j] : m_porMes)
            for (int m = 1; m <= 12; ++m)
                porChave.append(QStringLiteral("SUM(CASE WHEN G.MES = %1 AND %2 THEN G.W%3 END) M%4_%1")
                                    .arg(m)
                                    .arg(soma.second)
                                    .arg(soma.first)
                                    .arg(j));
        for (const auto& [soma, k] : m_noTotal)
            porChave.append(QStringLiteral("SUM(CASE WHEN %1 THEN G.W%2 END) R%3")
                                .arg(soma.second)
                                .arg(soma.first)
                                .arg(k));
        porChave.append(QStringLiteral("SUM(G.E) E"));
        const QString liquidacoes = QStringLiteral("SELECT ") + (chaves + somas).join(QStringLiteral(", ")) +
                                    u' ' + deOnde + agrupamento(chaves.size());
        const QString porFicha = QStringLiteral("SELECT ") + internas.join(QStringLiteral(", ")) +
                                 QStringLiteral(", SUM(") + empenhados.valor +
                                 QStringLiteral(") E FROM DESPES A ") + empenhados.onde +
                                 agrupamento(internas.size());
        const QString empenhos =
            QStringLiteral("SELECT ") + deEmpenhos.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
            porFicha + QStringLiteral(") I ") + empenhados.fora +
            (agrupaEmpenhos.isEmpty()
                 ? QString()
                 : QStringLiteral(" GROUP BY ") + agrupaEmpenhos.join(QStringLiteral(", ")));
        return QStringLiteral("SELECT ") + porChave.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
               liquidacoes + QStringLiteral(" UNION ALL ") + empenhos + QStringLiteral(") G") +
               (externas.isEmpty() ? QString()
                                   : QStringLiteral(" GROUP BY ") + externas.join(QStringLiteral(", ")));
    }

private:
    using Somas = std::map<std::pair<int, QString>, int>;

    static int numero(Somas& somas, int valor, const QString& teste) {
        return somas.try_emplace({valor, teste}, int(somas.size())).first->second;
    }

    // The marks as one key: bit i set where a row passed mark i.
    QString colunaDasMarcas() const {
        QStringList bits;
        for (qsizetype i = 0; i < m_marcas.size(); ++i)
            bits.append(
                QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(m_marcas.at(i)).arg(qint64(1) << i));
        return bits.join(QStringLiteral(" + ")) + QStringLiteral(" P");
    }

    // A column as keys of a group: its value, and its length where some
    // test might tell apart texts that differ only in trailing blanks
    // (which the engine groups together).
    QStringList chavesDaColuna(const QString& coluna, const QString& nome) const {
        QStringList r = {coluna + u' ' + nome};
        if (m_comBrancos.contains(nome))
            r.append(QStringLiteral("CHAR_LENGTH(%1) %2_N").arg(coluna, nome));
        return r;
    }

    // The table alias of a key: of its column, or of the columns of its
    // COALESCE (all of one table).
    static QString aliasDe(const QString& coluna) {
        const qsizetype inicio = coluna.startsWith(QLatin1String("COALESCE(")) ? 9 : 0;
        return coluna.mid(inicio, coluna.indexOf(u'.') - inicio);
    }

    // GROUP BY the first `chaves` columns.
    static QString agrupamento(qsizetype chaves) {
        QStringList grupo;
        for (qsizetype i = 1; i <= chaves; ++i)
            grupo.append(QString::number(i));
        return grupo.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + grupo.join(u',');
    }

    // A column of the pass's tables under the pass's own alias.
    QString daPassagem(const QString& coluna) const {
        const qsizetype ponto = coluna.indexOf(u'.');
        const auto it = m_mesmas.find(coluna.left(ponto));
        return it == m_mesmas.end() ? coluna : it->second + coluna.mid(ponto);
    }

    // Every column of the pass's tables in `texto`, outside quotes and
    // sub-queries, given to `troca`.
    template <typename Troca> QString colunas(const QString& texto, Troca troca) const {
        QString r, chave;
        const qsizetype n = texto.size();
        for (qsizetype i = 0; i < n;) {
            const QChar ch = texto.at(i);
            if (ch == u'\'') {
                const qsizetype fim = texto.indexOf(u'\'', i + 1);
                const qsizetype ate = fim < 0 ? n : fim + 1;
                r += texto.mid(i, ate - i);
                i = ate;
            } else if (ch == u'(' && abreSubconsulta(texto, i)) {
                const qsizetype ate = fechamento(texto, i);
                r += texto.mid(i, ate - i);
                i = ate;
            } else if (const qsizetype ate = coalesce(texto, i, chave); ate > i) {
                r += troca(chave, semBrancos(texto, i, ate));
                i = ate;
            } else if (const qsizetype ate = coluna(texto, i); ate > i) {
                r += troca(daPassagem(texto.mid(i, ate - i).toUpper()), semBrancos(texto, i, ate));
                i = ate;
            } else {
                r += ch;
                ++i;
            }
        }
        return r;
    }

    // The condition over the groups' columns: each column of the pass's
    // tables read from the group.
    QString sobreGrupos(const QString& condicao) {
        return colunas(condicao, [this](const QString& nome, bool semBrancos) {
            auto it = m_colunas.find(nome);
            if (it == m_colunas.end())
                it = m_colunas.emplace(nome, QStringLiteral("K%1").arg(m_colunas.size())).first;
            if (!semBrancos)
                m_comBrancos.insert(it->second);
            return QStringLiteral("G.") + it->second;
        });
    }

    static bool identificador(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

    // Whether the parenthesis at `i` opens a sub-query.
    static bool abreSubconsulta(const QString& t, qsizetype i) {
        qsizetype j = i + 1;
        while (j < t.size() && t.at(j).isSpace())
            ++j;
        return t.mid(j, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 &&
               (j + 6 >= t.size() || !identificador(t.at(j + 6)));
    }

    // Just past the parenthesis that closes the one at `i`, quotes skipped.
    static qsizetype fechamento(const QString& t, qsizetype i) {
        int nivel = 0;
        bool aspas = false;
        for (; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c == u'\'')
                aspas = !aspas;
            else if (!aspas && c == u'(')
                ++nivel;
            else if (!aspas && c == u')' && --nivel == 0)
                return i + 1;
        }
        return t.size();
    }

    // Just past a column of the pass's tables ("B.CATEC") starting at `i`,
    // or `i`.
    qsizetype coluna(const QString& t, qsizetype i) const {
        if (i > 0 && (identificador(t.at(i - 1)) || t.at(i - 1) == u'.'))
            return i;
        for (const QString& alias : m_aliases) {
            const qsizetype ponto = i + alias.size();
            if (ponto + 1 < t.size() && t.at(ponto) == u'.' && t.mid(i, alias.size()) == alias &&
                (t.at(ponto + 1).isLetter() || t.at(ponto + 1) == u'_')) {
                qsizetype fim = ponto + 1;
                while (fim < t.size() && identificador(t.at(fim)))
                    ++fim;
                return fim;
            }
        }
        return i;
    }

    // Just past "COALESCE(X.A, X.B ...)" at `i`, its columns all of one of
    // the pass's tables, with `chave` its text under the pass's own alias;
    // or `i`. A test that reads the columns only through it needs the
    // value of the COALESCE alone as a key.
    qsizetype coalesce(const QString& t, qsizetype i, QString& chave) const {
        if ((i > 0 && identificador(t.at(i - 1))) ||
            t.mid(i, 8).compare(QLatin1String("COALESCE"), Qt::CaseInsensitive) != 0)
            return i;
        qsizetype j = pulaEspacos(t, i + 8);
        if (j >= t.size() || t.at(j) != u'(')
            return i;
        QStringList partes;
        for (;;) {
            j = pulaEspacos(t, j + 1);
            const qsizetype fim = coluna(t, j);
            if (fim == j)
                return i;
            partes.append(daPassagem(t.mid(j, fim - j).toUpper()));
            if (aliasDe(partes.last()) != aliasDe(partes.first()))
                return i;
            j = pulaEspacos(t, fim);
            if (j >= t.size())
                return i;
            if (t.at(j) == u')')
                break;
            if (t.at(j) != u',')
                return i;
        }
        chave = QStringLiteral("COALESCE(") + partes.join(QStringLiteral(", ")) + u')';
        return j + 1;
    }

    static qsizetype pulaEspacos(const QString& t, qsizetype i) {
        while (i < t.size() && t.at(i).isSpace())
            ++i;
        return i;
    }

    // The word at `i` (letters, digits, '_'), upper case.
    static QString palavra(const QString& t, qsizetype i) {
        qsizetype fim = i;
        while (fim < t.size() && identificador(t.at(fim)))
            ++fim;
        return t.mid(i, fim - i).toUpper();
    }

    // Whether the test that reads the key at [inicio, fim) gives the same
    // answer for texts that differ only in trailing blanks: the key stands
    // alone on the left of a comparison (the engine pads the shorter text)
    // or of a LIKE whose pattern ends in '%' after a character that is
    // neither a blank nor a wildcard (the blanks can only meet the final
    // '%'). Any other use keeps the key's length.
    static bool semBrancos(const QString& t, qsizetype inicio, qsizetype fim) {
        // Before: the start, or AND, OR, NOT, WHEN, WHERE, with only
        // parentheses that open terms between.
        static const QStringList kAntes = {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
                                           QStringLiteral("WHEN"), QStringLiteral("WHERE")};
        for (qsizetype k = inicio;;) {
            while (k > 0 && t.at(k - 1).isSpace())
                --k;
            if (k == 0)
                break;
            if (t.at(k - 1) == u'(') {
                --k;
                continue;
            }
            qsizetype comeco = k;
            while (comeco > 0 && identificador(t.at(comeco - 1)))
                --comeco;
            if (comeco == k || !kAntes.contains(t.mid(comeco, k - comeco).toUpper()))
                return false;
            break;
        }
        qsizetype j = pulaEspacos(t, fim);
        if (j >= t.size())
            return false;
        for (const char* op : {"<>", "!=", "^=", "<=", ">=", "=", "<", ">"})
            if (t.mid(j, qsizetype(qstrlen(op))) == QLatin1String(op))
                return true;
        QString w = palavra(t, j);
        if (w == u"IS" || w == u"IN")
            return true;
        if (w == u"NOT") {
            j = pulaEspacos(t, j + 3);
            w = palavra(t, j);
            if (w == u"IN")
                return true;
        }
        if (w != u"LIKE")
            return false;
        j = pulaEspacos(t, j + 4);
        if (j >= t.size() || t.at(j) != u'\'')
            return false;
        const qsizetype fecha = t.indexOf(u'\'', j + 1);
        if (fecha < 0 || (fecha + 1 < t.size() && t.at(fecha + 1) == u'\''))
            return false;
        QString padrao = t.mid(j + 1, fecha - j - 1);
        if (!padrao.endsWith(u'%'))
            return false;
        while (padrao.endsWith(u'%'))
            padrao.chop(1);
        if (padrao.isEmpty() || padrao.back() == u'_' || padrao.back() == u' ')
            return false;
        // Nothing may bind to the pattern: no ESCAPE, no concatenation.
        const qsizetype depois = pulaEspacos(t, fecha + 1);
        if (depois >= t.size() || t.at(depois) == u')')
            return true;
        const QString seguinte = palavra(t, depois);
        return seguinte == u"AND" || seguinte == u"OR" || seguinte == u"THEN";
    }

    QStringList m_aliases;
    std::map<QString, QString> m_mesmas;
    QStringList m_chaves;
    QStringList m_marcas; // conditions over the pass's tables
    Somas m_porMes, m_noTotal;
    std::map<QString, int> m_valores;
    std::map<QString, QString> m_colunas;   // "B.CATEC" to its group column
    std::map<QString, QString> m_bandeiras; // test over the groups to its column
    QSet<QString> m_comBrancos;             // keys kept with their length
};

// What one statement of a pass can hold: the engine takes at most 64 KB of
// text and numbers the tables and sub-queries of a statement in one byte,
// and the conditions are long and hold sub-queries of their own. The
// statement writes a line's condition at most twice, by month and for the
// subtracted settlements (each sub-query's table a second context), with
// its sums; the commitments' condition is mostly the same pieces under the
// other names, tested once. A statement the engine still refuses is read
// line by line.
struct Tamanho {
    qsizetype texto = 0;
    qsizetype contextos = 0;

    static Tamanho de(const PartesLiquidacoes& p) {
        const QString condicao = p.condicao + p.empresa + p.apuracao;
        return {2 * condicao.size() + 200, 4 * condicao.count(QLatin1String("SELECT"), Qt::CaseInsensitive)};
    }
    bool cabe(const Tamanho& mais) const {
        return texto + mais.texto <= 48000 && contextos + mais.contextos <= 200;
    }
    Tamanho& operator+=(const Tamanho& mais) {
        texto += mais.texto;
        contextos += mais.contextos;
        return *this;
    }
};

} // namespace

void LoteLiquidacoes::prepara(dataset::Connection& conexao, const QList<DeclaracaoRgf1>& declaracoes) {
    m_lidas.clear();
    // Lines grouped by what their passes share: the month comparison, the
    // unpaid commitments' EXTRA flag, whether settlements of commitments of
    // the year before are left in, and the bound values.
    using Chave = std::tuple<QString, QString, bool>;
    std::map<Chave, QList<QList<const DeclaracaoRgf1*>>> grupos;
    for (const DeclaracaoRgf1& d : declaracoes) {
        // A statement changed after it was written from its pieces is read
        // by itself.
        if (!d.partes || d.partes->sql() != d.sql || m_lidas.contains(d.sql))
            continue;
        const PartesLiquidacoes& p = *d.partes;
        const PecasRe re = pecasRe(p.forma, p.condicao, p.empresa, p.valor);
        if (!cabeNoLote(p, re))
            continue;
        auto& porParametros = grupos[{p.filtroAno, re.extra, re.excluiAnoAnterior}];
        auto it = std::find_if(porParametros.begin(), porParametros.end(),
                               [&](const auto& g) { return g.first()->params == d.params; });
        if (it == porParametros.end())
            porParametros.append({&d});
        else if (!std::any_of(it->cbegin(), it->cend(), [&](const auto* o) { return o->sql == d.sql; }))
            it->append(&d);
    }
    for (const auto& [chave, porParametros] : grupos)
        for (const QList<const DeclaracaoRgf1*>& grupo : porParametros) {
            QList<const DeclaracaoRgf1*> lote;
            Tamanho tamanho;
            for (const DeclaracaoRgf1* d : grupo) {
                const Tamanho mais = Tamanho::de(*d->partes);
                if (!lote.isEmpty() && !tamanho.cabe(mais)) {
                    leGrupo(conexao, lote);
                    lote.clear();
                    tamanho = {};
                }
                lote.append(d);
                tamanho += mais;
            }
            if (lote.size() > 1)
                leGrupo(conexao, lote);
        }
}

void LoteLiquidacoes::leGrupo(dataset::Connection& conexao, const QList<const DeclaracaoRgf1*>& grupo) {
    const PartesLiquidacoes& primeira = *grupo.first()->partes;
    const PecasRe comum = pecasRe(primeira.forma, primeira.condicao, primeira.empresa, primeira.valor);
    // The settlements by month, the settlements subtracted from the unpaid
    // commitments and the commitments are read in one statement: the
    // second statement's tables V, Z, Y and T are the first's A, B, C and
    // D, and a mark on each group of settlements says which of the two
    // WHEREs its rows pass; the commitments, the third's A, are the first's
    // B. Each settlement joins its one commitment, budget line and entity,
    // and the rows are grouped once.
    Passagem passagem({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
                      {{QStringLiteral("V"), QStringLiteral("A")},
                       {QStringLiteral("Z"), QStringLiteral("B")},
                       {QStringLiteral("Y"), QStringLiteral("C")},
                       {QStringLiteral("T"), QStringLiteral("D")}});
    const QString mes = QStringLiteral("EXTRACT(MONTH FROM A.DATAE)");
    const QString anoLiquidacao = QStringLiteral("EXTRACT(YEAR FROM A.DATAE)");
    const QString anoEmpenho = QStringLiteral("EXTRACT(YEAR FROM B.DATAE)");
    // Each WHERE over the groups: the budget line's EXTRA flag a key, the
    // month compared on the groups' month, the year tests a mark of each
    // row. The statement reads the rows of either flag; a row that passes
    // neither WHERE adds to no sum.
    const QString extra = passagem.chave(QStringLiteral("C.EXTRA"));
    const QString marcaMes =
        extra + QStringLiteral(" = 'N' AND G.MES ") + primeira.filtroAno + QStringLiteral(" :MES_REFERENCIA");
    const QString marcaAno =
        extra + QStringLiteral(" = ") + comum.extra + QStringLiteral(" AND ") +
        passagem.marca(anoLiquidacao + QStringLiteral(" = :ANO_RESTOS") +
                       (comum.excluiAnoAnterior ? QStringLiteral(" AND NOT ") + anoEmpenho +
                                                      QStringLiteral(" = :ANO_RESTOS_ANTERIOR")
                                                : QString()));
    // Each line's three tests and the values they sum. A WHERE's pieces are
    // joined by AND, so a test holds where each of its pieces holds: each
    // piece is tested on its own, and a piece the lines or the WHEREs share
    // (the entity's condition, a condition read again through the other
    // aliases) once. The settlement-period bound, a plain comparison of
    // the commitment's own date, is instead a mark of each row: its date
    // need not be a key.
    const auto pecas = [&](std::initializer_list<const QString*> l, bool doEmpenho = false) {
        QStringList colunas;
        for (const QString* peca : l)
            if (!peca->trimmed().isEmpty())
                colunas.append(doEmpenho ? passagem.bandeiraDoEmpenho(*peca) : passagem.bandeira(*peca));
        return colunas;
    };
    struct Testes {
        QStringList meses, subtraidas, empenhos;
    };
    std::vector<Testes> testes;
    std::vector<std::pair<int, int>> somados;
    for (int i = 0; i < grupo.size(); ++i) {
        const PartesLiquidacoes& p = *grupo.at(i)->partes;
        const PecasRe re = pecasRe(p.forma, p.condicao, p.empresa, p.valor);
        const bool apuracaoMarcada = !p.apuracao.trimmed().isEmpty() &&
                                     !p.apuracao.contains(QLatin1String("SELECT"), Qt::CaseInsensitive);
        testes.push_back({apuracaoMarcada ? pecas({&p.condicao, &p.empresa})
                                          : pecas({&p.condicao, &p.empresa, &p.apuracao}),
                          pecas({&re.condicaoLiquidacao, &re.empresaLiquidacao}),
                          pecas({&re.condicaoEmpenho, &p.empresa}, true)});
        const QString noMesDaLinha =
            apuracaoMarcada
                ? marcaMes + QStringLiteral(" AND ") + passagem.marca(QStringLiteral("1 = 1") + p.apuracao)
                : marcaMes;
        somados.emplace_back(passagem.somaPorMes(passagem.valor(p.valor), noMesDaLinha),
                             passagem.somaNoTotal(passagem.valor(re.valorLiquidacao), marcaAno));
    }
    // Every line sums the same commitments' amount.
    if (std::any_of(grupo.cbegin(), grupo.cend(), [&](const DeclaracaoRgf1* d) {
            return pecasRe(d->partes->forma, d->partes->condicao, d->partes->empresa, d->partes->valor)
                       .valorEmpenho != comum.valorEmpenho;
        }))
        return;
    const QString sql = passagem.sqlPorChaves(
        QStringLiteral("FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON "
                       "C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.EXTRA IN "
                       "('N', ") +
            comum.extra + u')',
        mes,
        {comum.valorEmpenho, QStringLiteral("WHERE EXTRACT(YEAR FROM A.DATAE) = :ANO_RESTOS"),
         QStringLiteral("INNER JOIN DESDIS C ON C.FICHA = I.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = "
                        "C.EMPRESA WHERE C.EXTRA = ") +
             comum.extra});
    const QVariantMap& params = grupo.first()->params;
    QList<PorMes> valores(grupo.size());
    std::vector<SomaExata> subtraidas(grupo.size()), empenhadas(grupo.size());
    std::vector<std::array<SomaExata, 12>> porMes(grupo.size());
    try {
        auto q = abreConsulta(conexao, {sql, params});
        // Added up here, the sums are those of the engine only at the
        // scale the line's statement casts them to.
        for (int c = 0; c < q->fieldCount(); ++c) {
            const dataset::Field& f = q->field(c);
            if (!f.name().startsWith(u'F') &&
                (f.def().type != dataset::FieldType::Decimal || f.def().scale != 2))
                return;
        }
        // The columns, found once: each test's flags, each
        // line's months, subtracted settlements and the commitments.
        using Campos = std::vector<const dataset::Field*>;
        const auto campos = [&](const QStringList& nomes) {
            Campos r;
            for (const QString& n : nomes)
                r.push_back(&q->fieldByName(n));
            return r;
        };
        struct Colunas {
            Campos meses, subtraidas, empenhos;
            std::array<const dataset::Field*, 12> valores{};
            const dataset::Field* subtraido = nullptr;
        };
        std::vector<Colunas> colunas;
        for (int i = 0; i < grupo.size(); ++i) {
            const auto [valor, subtraido] = somados.at(size_t(i));
            Colunas c{campos(testes.at(size_t(i)).meses), campos(testes.at(size_t(i)).subtraidas),
                      campos(testes.at(size_t(i)).empenhos)};
            for (int m = 1; m <= 12; ++m)
                c.valores[size_t(m - 1)] = &q->fieldByName(QStringLiteral("M%1_%2").arg(valor).arg(m));
            c.subtraido = &q->fieldByName(QStringLiteral("R%1").arg(subtraido));
            colunas.push_back(std::move(c));
        }
        const dataset::Field& empenhado = q->fieldByName(u"E");
        const auto passa = [](const Campos& bandeiras) {
            return std::all_of(bandeiras.cbegin(), bandeiras.cend(),
                               [](const dataset::Field* b) { return b->asInteger() == 1; });
        };
        for (q->first(); !q->eof(); q->next())
            for (size_t i = 0; i < colunas.size(); ++i) {
                const Colunas& c = colunas.at(i);
                if (passa(c.meses))
                    for (size_t m = 0; m < 12; ++m)
                        porMes[i][m].soma(*c.valores.at(m));
                if (passa(c.subtraidas))
                    subtraidas[i].soma(*c.subtraido);
                if (passa(c.empenhos))
                    empenhadas[i].soma(empenhado);
            }
        for (int i = 0; i < grupo.size(); ++i) {
            for (int m = 1; m <= 12; ++m)
                if (const SomaExata& s = porMes[size_t(i)][size_t(m - 1)]; s.presente())
                    valores[i].insert(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), s.valor());
            // The "RE" row: the commitments less their settlements, blank
            // without commitments, subtracted exactly as the engine would.
            if (empenhadas[size_t(i)].presente())
                valores[i].insert(QStringLiteral("RE"),
                                  empenhadas[size_t(i)].menos(subtraidas[size_t(i)]).valor());
        }
    } catch (const std::exception&) {
        // A statement the engine refuses read together is read line by line,
        // where its own statement gives the figures or the error.
        return;
    }
    for (int i = 0; i < grupo.size(); ++i)
        m_lidas.insert(grupo.at(i)->sql, {params, valores.at(i)});
}

PorMes LoteLiquidacoes::porMes(dataset::Connection& conexao, const AnnexStatement& statement) const {
    if (const auto it = m_lidas.constFind(statement.sql);
        it != m_lidas.cend() && it->params == statement.params)
        return it->valores;
    return semBrancos(lePorMes(conexao, statement));
}

} // namespace zuvera::fiscal::rgf
