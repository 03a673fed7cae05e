/*
 * Turns the cash terms of many lines into two exact totals per line. The distinct condition texts
 * are numbered first, then accounts and extra-budgetary items are loaded into memory as counts and
 * marks, and finally the grouped movements are streamed past every term. A group's sum enters a
 * line multiplied by the number of joined rows that pass and by the term's sign, which reproduces
 * what an SQL join would add. Results are kept under a key made of the line's whole content, so a
 * line that was prepared costs no further statement.
 */
#include "fiscal/rreo/anexo8/disponibilidade_por_conta.h"

#include "fiscal/annex_store.h"
#include "fiscal/condicao_sql.h"
#include "fiscal/rreo/anexo8/texto_sql.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

#include <set>
#include <unordered_map>

namespace zuvera::fiscal::rreo::anexo8 {

namespace {

using Origem = TermoDisponibilidade::Origem;

// An integer key of the joins (account, account detail, sheet, extra item,
// entity); a null never joins.
using Chave = std::pair<int, int>;

// The second key goes through quint32 so that a negative value fills only the low half: for {3,
// -1} the high half stays 3 instead of being flipped by sign extension.
struct SomaChave {
    size_t operator()(const Chave& c) const {
        return std::hash<qint64>()((qint64(c.first) << 32) ^ quint32(c.second));
    }
};

template <typename T> using PorChave = std::unordered_map<Chave, T, SomaChave>;

// Column texts that repeat among the terms are evaluated once: each text's
// position among the distinct ones.
class Colunas {
public:
    // The current size is taken as the position before the text is appended, so "A", "B", "A" give
    // 0, 1, 0. Callers use the number as a column offset, so texts must be selected in this same
    // order.
    int indice(const QString& texto) {
        const auto [it, nova] = m_indices.try_emplace(texto, int(m_textos.size()));
        if (nova)
            m_textos << texto;
        return it->second;
    }
    const QStringList& textos() const { return m_textos; }
    bool isEmpty() const { return m_textos.isEmpty(); }

private:
    std::map<QString, int> m_indices;
    QStringList m_textos;
};

// The leading comma lets the column follow the key columns directly. ELSE 0 also covers a
// condition that evaluates to null, which therefore counts as not passed.
QString caso(const QString& condicao) {
    return QStringLiteral(", CASE WHEN ") + condicao + QStringLiteral(" THEN 1 ELSE 0 END");
}

// Doubles the quotes inside the text, so D'AGUA becomes 'D''AGUA'. LIKE wildcards are left as they
// are and keep their meaning in the patterns.
QString literal(QString texto) {
    return u'\'' + texto.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Used to drop rows whose join keys are null before they are read as integers, where a null could
// be mistaken for a real key.
bool nula(const dataset::Query& q, std::initializer_list<int> campos) {
    for (int c : campos)
        if (q.field(c).isNull())
            return true;
    return false;
}

// An extra-budgetary item row.
struct Item {
    std::vector<char> passa; // its conditions
    std::vector<int> padrao; // the collection patterns
};

// One term placed among the distinct texts of its kind.
struct Termo {
    // Points into the caller's lines, so a Termo is only valid while calcula runs.
    const TermoDisponibilidade* t;
    int linha;
    bool fundeb;
    int conta = -1;     // account condition, among its table's and alias's
    int ficha = -1;     // sheet condition; -1: none
    int extra = -1;     // extra condition; -1: not joined
    int padrao = -1;    // collection pattern, on the record and on the item alike
    int movimento = -1; // bank or cash-book column
};

} // namespace

// Only a reference to the connection is kept, so it must outlive this object. The date is fixed
// here and is not part of the cache key: another end date needs another object.
DisponibilidadePorConta::DisponibilidadePorConta(dataset::Connection& conexao, const QDate& dataFim)
    : m_conexao(conexao)
    , m_dataFim(dataFim) {}

// An empty condition is accepted because calcula has a meaning for it: every account passes, no
// sheet filter applies, or the extra items are not joined.
bool DisponibilidadePorConta::serve(const CondicoesDisponibilidade& linha) {
    const auto condicao = [](const QString& texto, const QString& alias) {
        return texto.isEmpty() || (semOuNoTopo(texto) && nomeiaSo(texto, {alias}));
    };
    for (const auto* termos : {&linha.fundeb, &linha.salarioEducacao})
        for (const TermoDisponibilidade& t : *termos) {
            if (t.aliasConta.isEmpty() || !condicao(t.conta, t.aliasConta.toUpper()))
                return false;
            // Only the fields calcula reads for that origin are checked. The aliases F, EXTRA and
            // O are the ones its statements give to the tables, so a text naming another alias
            // could not be evaluated there.
            switch (t.origem) {
            case Origem::Pagamento:
                if (!condicao(t.ficha, QStringLiteral("F")) || !condicao(t.extra, QStringLiteral("EXTRA")))
                    return false;
                break;
            case Origem::Arrecadacao:
                if (t.padrao.isEmpty())
                    return false;
                break;
            case Origem::Banco:
            case Origem::Livro:
                // Both texts are placed inside SUM(CASE WHEN ... THEN ... END), so an empty one
                // would leave a malformed statement.
                if (t.movimento.isEmpty() || !condicao(t.movimento, QStringLiteral("O")) ||
                    !nomeiaSo(t.valor, {QStringLiteral("O")}) || t.valor.isEmpty())
                    return false;
                break;
            }
        }
    return true;
}

std::vector<DisponibilidadePorConta::Valores>
DisponibilidadePorConta::calcula(const std::vector<CondicoesDisponibilidade>& linhas) {
    // With no lines there are no terms, so every block below is skipped and an empty vector comes
    // back without any statement being run.
    const int n = int(linhas.size());
    std::vector<SomaExata> fundeb(n), salario(n);

    // The terms, their texts numbered per kind: the account conditions per
    // table and alias, the sheet and extra conditions, the collection
    // patterns, the bank and cash-book columns.
    std::map<std::pair<bool, QString>, Colunas> contas;
    // Bank and cash-book columns are numbered apart because each number is a column position in
    // that table's own statement.
    Colunas fichas, extras, padroes, banco, livro;
    std::vector<Termo> termos;
    bool pagamentos = false, arrecadacoes = false;
    for (int i = 0; i < n; ++i)
        for (const bool f : {true, false})
            for (const TermoDisponibilidade& t : f ? linhas[i].fundeb : linhas[i].salarioEducacao) {
                Termo x{&t, i, f};
                // An empty condition becomes 1 = 1, so x.conta is a valid index for every term.
                // The alias is part of the map's key because the texts name it: the same table
                // under two aliases is read twice.
                x.conta = contas[{t.contaPorDetalhe, t.aliasConta}].indice(
                    t.conta.isEmpty() ? QStringLiteral("1 = 1") : t.conta);
                switch (t.origem) {
                case Origem::Pagamento:
                    pagamentos = true;
                    if (!t.ficha.isEmpty())
                        x.ficha = fichas.indice(t.ficha);
                    // When left at -1 the payment counts once per account, however many items its
                    // sheet has. With a condition it counts once per passing item.
                    if (!t.extra.isEmpty())
                        x.extra = extras.indice(t.extra);
                    break;
                case Origem::Arrecadacao:
                    arrecadacoes = true;
                    // Quoted before numbering, so the stored text can be put straight after LIKE
                    // in both the EXTRA and the RECEIT statements, and one number serves both.
                    x.padrao = padroes.indice(literal(t.padrao));
                    break;
                case Origem::Banco:
                    // There is no ELSE, so rows that fail the condition give null and SUM skips
                    // them.
                    x.movimento = banco.indice(QStringLiteral("SUM(CASE WHEN ") + t.movimento +
                                               QStringLiteral(" THEN ") + t.valor + QStringLiteral(" END)"));
                    break;
                case Origem::Livro:
                    x.movimento = livro.indice(QStringLiteral("SUM(CASE WHEN ") + t.movimento +
                                               QStringLiteral(" THEN ") + t.valor + QStringLiteral(" END)"));
                    break;
                }
                termos.push_back(x);
            }
    const QVariantMap fim = {{QStringLiteral("DATA_FIM"), m_dataFim}};

    // The accounts: how many rows of each key pass each condition.
    std::map<std::pair<bool, QString>, std::vector<PorChave<int>>> contasQuePassam;
    for (const auto& [tabela, colunas] : contas) {
        const auto& [porDetalhe, alias] = tabela;
        // Without account detail the second key is the constant 0, so both tables share one key
        // type.
        QString sql = QStringLiteral("SELECT %1.CONTA, %2")
                          .arg(alias, porDetalhe ? alias + QStringLiteral(".CONTAD") : QStringLiteral("0"));
        for (const QString& c : colunas.textos())
            sql += caso(c);
        sql += QStringLiteral(" FROM %1 %2")
                   .arg(porDetalhe ? QStringLiteral("DESCON_DETALHE") : QStringLiteral("DESCON"), alias);
        std::vector<PorChave<int>>& passam = contasQuePassam[tabela];
        passam.resize(colunas.textos().size());
        const auto q = abreConsulta(m_conexao, {sql, {}});
        for (q->first(); !q->eof(); q->next()) {
            if (nula(*q, {0, 1}))
                continue;
            const Chave k = {q->field(0).asInteger(), q->field(1).asInteger()};
            // Rows are counted, not just flagged, because a join repeats the movement for each
            // match: if two rows of account 10 pass, a payment of 100.00 adds 200.00.
            for (int c = 0; c < int(passam.size()); ++c)
                if (q->field(2 + c).asInteger() == 1)
                    ++passam[c][k];
        }
    }
    // A term on DESCON ignores the movement's detail, so (10, 3) is looked up as (10, 0); a term
    // on DESCON_DETALHE needs both parts. The result is 0 when no account row passes.
    const auto contasDe = [&](const Termo& x, const Chave& k) {
        const PorChave<int>& passam = contasQuePassam.at({x.t->contaPorDetalhe, x.t->aliasConta})[x.conta];
        const auto it = passam.find(x.t->contaPorDetalhe ? k : Chave{k.first, 0});
        return it == passam.end() ? 0 : it->second;
    };

    // The extra-budgetary items of each item and entity: per row, whether
    // it passes each condition, and each collection pattern's match (-1
    // for an item without a ledger account of its own).
    PorChave<std::vector<Item>> itens;
    if (!extras.isEmpty() || !padroes.isEmpty()) {
        QString sql = QStringLiteral("SELECT EXTRA.EXTRA, EXTRA.EMPRESA");
        for (const QString& c : extras.textos())
            sql += caso(c);
        for (const QString& p : padroes.textos())
            sql += QStringLiteral(
                       ", CASE WHEN EXTRA.BALCO_OXB IS NULL THEN -1 WHEN EXTRA.BALCO_OXB LIKE %1 THEN 1 "
                       "ELSE 0 END")
                       .arg(p);
        sql += QStringLiteral(" FROM EXTRA");
        const auto q = abreConsulta(m_conexao, {sql, {}});
        // Condition columns start at 2 and pattern columns at 2 + ne: with two conditions and
        // three patterns they are columns 2 to 3 and 4 to 6.
        const int ne = int(extras.textos().size());
        for (q->first(); !q->eof(); q->next()) {
            if (nula(*q, {0, 1}))
                continue;
            Item item;
            for (int c = 0; c < ne; ++c)
                item.passa.push_back(q->field(2 + c).asInteger() == 1);
            for (int c = 0; c < int(padroes.textos().size()); ++c)
                item.padrao.push_back(q->field(2 + ne + c).asInteger());
            itens[{q->field(0).asInteger(), q->field(1).asInteger()}].push_back(std::move(item));
        }
    }
    // A null key and a key without rows both give nullptr, so a returned vector has at least one
    // item. The pointers stay valid because itens is not changed after it is loaded.
    const auto itensDe = [&](const dataset::Field& item,
                             const dataset::Field& empresa) -> const std::vector<Item>* {
        if (item.isNull() || empresa.isNull())
            return nullptr;
        const auto it = itens.find({item.asInteger(), empresa.asInteger()});
        return it == itens.end() ? nullptr : &it->second;
    };

    // The sign joins the multiplicity here: two accounts, one item and sign -1 add the value with
    // factor -2, so 150.25 contributes -300.50.
    const auto soma = [&](const Termo& x, const SomaExata& valor, qint64 vezes) {
        if (vezes != 0)
            (x.fundeb ? fundeb : salario)[x.linha].soma(valor, vezes * x.t->sinal);
    };

    // The payments by account, account detail and sheet; the sheet's
    // conditions and its items.
    if (pagamentos) {
        struct Ficha {
            std::vector<char> passa;
            const std::vector<Item>* itens = nullptr;
        };
        std::unordered_map<int, Ficha> doEmpenho;
        {
            QString sql = QStringLiteral("SELECT F.FICHA, F.FICHA_EXTRA, F.EMPRESA");
            for (const QString& c : fichas.textos())
                sql += caso(c);
            sql += QStringLiteral(" FROM DESDIS F");
            const auto q = abreConsulta(m_conexao, {sql, {}});
            for (q->first(); !q->eof(); q->next()) {
                Ficha& f = doEmpenho[q->field(0).asInteger()];
                for (int c = 0; c < int(fichas.textos().size()); ++c)
                    f.passa.push_back(q->field(3 + c).asInteger() == 1);
                f.itens = itensDe(q->field(1), q->field(2));
            }
        }
        // Read in its natural order (or by the commitment's key), the date
        // tested on the row; a payment without an account joins none.
        const auto q = abreConsulta(
            m_conexao,
            {QStringLiteral("SELECT R.CONTA, R.CONTAD, E.FICHA, SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
                            "INNER JOIN DESPES E ON E.PKEMP = R.PKEMP WHERE R.CONTA IS NOT NULL AND R.DTLAN "
                            "+ 0 <= :DATA_FIM "
                            "GROUP BY R.CONTA, R.CONTAD, E.FICHA"),
             fim});
        for (q->first(); !q->eof(); q->next()) {
            if (nula(*q, {0, 2}))
                continue;
            // Stands for an inner join with DESDIS: a payment whose sheet is not there is dropped
            // for every term.
            const auto f = doEmpenho.find(q->field(2).asInteger());
            if (f == doEmpenho.end())
                continue;
            // A payment without detail still serves the terms on DESCON. Terms on DESCON_DETALHE
            // skip it below, so the 0 put in its place is not taken for a real detail.
            const bool semDetalhe = q->field(1).isNull();
            const Chave k = {q->field(0).asInteger(), semDetalhe ? 0 : q->field(1).asInteger()};
            const SomaExata valor = SomaExata::de(q->field(3));
            for (const Termo& x : termos) {
                if (x.t->origem != Origem::Pagamento || (semDetalhe && x.t->contaPorDetalhe))
                    continue;
                if (x.ficha >= 0 && !f->second.passa[x.ficha])
                    continue;
                qint64 vezes = contasDe(x, k);
                // Accounts and items multiply as joined tables do: two accounts and three passing
                // items give 6. A sheet without items gives 0.
                if (x.extra >= 0) {
                    qint64 passam = 0;
                    if (f->second.itens)
                        for (const Item& item : *f->second.itens)
                            passam += item.passa[x.extra];
                    vezes *= passam;
                }
                soma(x, valor, vezes);
            }
        }
    }

    // The collections by sheet, account, account detail and the patterns
    // their own ledger account matches; the sheet's items (left joined).
    if (arrecadacoes) {
        // A sheet stored with nullptr has no items and keeps its collections; a sheet absent from
        // the map drops them. The two cases must stay distinct.
        std::unordered_map<int, const std::vector<Item>*> daFicha;
        {
            const auto q = abreConsulta(
                m_conexao, {QStringLiteral("SELECT A.FICHA, A.FICHA_EXTRA, A.EMPRESA FROM RECDIS A"), {}});
            for (q->first(); !q->eof(); q->next())
                daFicha[q->field(0).asInteger()] = itensDe(q->field(1), q->field(2));
        }
        QStringList casos;
        for (const QString& p : padroes.textos())
            casos << QStringLiteral("CASE WHEN R.BALCO_PATRIM LIKE %1 THEN 1 ELSE 0 END").arg(p);
        // The same expressions serve the select list and GROUP BY, so each combination of pattern
        // results gets its own sum. The list is never empty here, since each collection term
        // registers a pattern.
        const QString grupo =
            QStringLiteral("R.FICHA, R.CONTA, R.CONTAD, ") + casos.join(QStringLiteral(", "));
        const auto q = abreConsulta(
            m_conexao,
            {QStringLiteral("SELECT ") + grupo +
                 QStringLiteral(", SUM(R.VAREC) FROM RECEIT R WHERE R.CONTA IS NOT NULL AND R.DTLAN + 0 <= "
                                ":DATA_FIM GROUP BY ") +
                 grupo,
             fim});
        // The sum follows three keys and np marks: with two patterns the marks are columns 3 and 4
        // and the sum is column 5.
        const int np = int(padroes.textos().size());
        for (q->first(); !q->eof(); q->next()) {
            if (nula(*q, {0, 1}))
                continue;
            const auto a = daFicha.find(q->field(0).asInteger());
            if (a == daFicha.end())
                continue;
            const bool semDetalhe = q->field(2).isNull();
            const Chave k = {q->field(1).asInteger(), semDetalhe ? 0 : q->field(2).asInteger()};
            const SomaExata valor = SomaExata::de(q->field(3 + np));
            for (const Termo& x : termos) {
                if (x.t->origem != Origem::Arrecadacao || (semDetalhe && x.t->contaPorDetalhe))
                    continue;
                const bool proprio = q->field(3 + x.padrao).asInteger() == 1;
                // No item: the record's own ledger account; else each item's,
                // or the record's where the item has none.
                qint64 passam = 0;
                // Items marked 1, 0 and -1 on a record that itself matches give 1 + 0 + 1 = 2; if
                // the record does not match, they give 1.
                if (!a->second)
                    passam = proprio;
                else
                    for (const Item& item : *a->second)
                        passam += item.padrao[x.padrao] == -1 ? proprio : item.padrao[x.padrao] == 1;
                soma(x, valor, passam * contasDe(x, k));
            }
        }
    }

    // The bank statement's and the cash book's columns by account.
    const auto porConta = [&](const QString& tabela, const Colunas& colunas, Origem origem) {
        if (colunas.isEmpty())
            return;
        // The statement has no date test of its own; DATA_FIM is bound for the terms' texts, which
        // have to carry any limit.
        const auto q = abreConsulta(m_conexao, {QStringLiteral("SELECT O.CONTA, ") +
                                                    colunas.textos().join(QStringLiteral(", ")) +
                                                    QStringLiteral(" FROM %1 O GROUP BY O.CONTA").arg(tabela),
                                                fim});
        for (q->first(); !q->eof(); q->next()) {
            if (q->field(0).isNull())
                continue;
            const Chave k = {q->field(0).asInteger(), 0};
            // The origin must be tested before movimento is used, because bank and cash-book terms
            // number their columns separately.
            for (const Termo& x : termos)
                if (x.t->origem == origem)
                    soma(x, SomaExata::de(q->field(1 + x.movimento)), contasDe(x, k));
        }
    };
    porConta(QStringLiteral("ORDCAIBANCO"), banco, Origem::Banco);
    porConta(QStringLiteral("ORDCAI"), livro, Origem::Livro);

    // The exact sums become doubles only here, after all terms are added, so no intermediate
    // rounding builds up.
    std::vector<Valores> valores(n);
    for (int i = 0; i < n; ++i)
        valores[i] = {{QStringLiteral("FUNDEB"), fundeb[i].valor()},
                      {QStringLiteral("SALARIO_EDUCACAO"), salario[i].valor()}};
    return valores;
}

namespace {

// The bar before each list keeps a term of one total from passing for the same term of the other,
// and the null separator keeps "AB", "C" apart from "A", "BC". Any new field of the term that
// calcula reads must be added here, or different lines would share one result.
QString chaveDaLinha(const CondicoesDisponibilidade& l) {
    QStringList partes;
    for (const auto* termos : {&l.fundeb, &l.salarioEducacao}) {
        partes << QStringLiteral("|");
        for (const TermoDisponibilidade& t : *termos)
            partes << QString::number(int(t.origem)) << QString::number(t.sinal)
                   << QString::number(t.contaPorDetalhe) << t.aliasConta << t.conta << t.ficha << t.extra
                   << t.padrao << t.valor << t.movimento;
    }
    return partes.join(QChar(0));
}

} // namespace

// Lines already cached or repeated within the call are left out, so calcula receives each distinct
// line once. Several lines given together share the statements.
void DisponibilidadePorConta::prepara(const std::vector<CondicoesDisponibilidade>& linhas) {
    std::vector<CondicoesDisponibilidade> novas;
    std::set<QString> vistas;
    for (const CondicoesDisponibilidade& l : linhas) {
        const QString k = chaveDaLinha(l);
        if (!m_prontos.count(k) && vistas.insert(k).second)
            novas.push_back(l);
    }
    std::vector<Valores> v = calcula(novas);
    for (size_t i = 0; i < novas.size(); ++i)
        m_prontos[chaveDaLinha(novas[i])] = std::move(v[i]);
}

// A line not yet prepared runs its own set of statements, so asking line by line without prepara
// rereads the tables for each new line.
DisponibilidadePorConta::Valores DisponibilidadePorConta::valores(const CondicoesDisponibilidade& linha) {
    const QString k = chaveDaLinha(linha);
    if (!m_prontos.count(k))
        prepara({linha});
    return m_prontos.at(k);
}

} // namespace zuvera::fiscal::rreo::anexo8
