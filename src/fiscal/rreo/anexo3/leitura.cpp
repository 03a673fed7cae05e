/*
 * Reads the monthly collections and the budget of the statement's lines, one statement per line or
 * many lines in shared reads. valoresDasLinhas picks the path: lines that cannot be grouped go to
 * valoresDaLinha, the rest to noPrograma, which tests their conditions in memory, or to porCasos,
 * which leaves the tests to the database. Both grouped paths first find the lines of each account
 * and of each deduction pair, then hand them to arrecadacoes, which reads the collections. A
 * line's index in Agrupadas::codigos links its conditions, sums and results throughout.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo3/monta_anexo3.h"
#include "fiscal/rreo/anexo3/regras.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <QHash>
#include <QRegularExpression>
#include <stdexcept>
#include <vector>

// The reads of the lines' amounts: one line's own statement, or every line
// of a pass at once from the grouped forms of the template.
namespace zuvera::fiscal::rreo {

using namespace anexo3;

namespace {

// A month as its two-digit key: 3 gives "03" and 12 gives "12".
QString doisDigitos(int mes) {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// The line's bound values renamed apart from the other lines' (":VINCULO_1"
// of line n becomes ":VINCULO_1_Ln").
CondicoesLinha renomeia(CondicoesLinha c, qsizetype n, QVariantMap& params) {
    for (auto it = c.params.cbegin(); it != c.params.cend(); ++it) {
        const QString novo = QStringLiteral("%1_L%2").arg(it.key()).arg(n);
        const QRegularExpression nome(
            QStringLiteral(":%1(?![A-Za-z0-9_$])").arg(QRegularExpression::escape(it.key())));
        for (QString* texto : {&c.linha, &c.arrecadacao, &c.previsao, &c.deducao, &c.deducaoOu})
            texto->replace(nome, u':' + novo);
        params.insert(novo, it.value());
    }
    c.params.clear();
    return c;
}

} // namespace

// Each row is stored under its trimmed MES, so that padding in the column does not become part of
// the key.
ValoresLinha TDmMontaAnexo3::valoresDaLinha(dataset::Connection& conexao, const AnnexStatement& statement) {
    ValoresLinha result;
    auto q = abreConsulta(conexao, statement);
    for (q->first(); !q->eof(); q->next())
        result.insert(q->fieldByName(u"MES").asString().trimmed(),
                      {q->fieldByName(u"VALOR").asFloat(), q->fieldByName(u"VALOR_DOTACAO").asFloat()});
    return result;
}

namespace {

// The lines of a pass the grouped reads serve, with their conditions.
struct Agrupadas {
    // Index i in both lists is the same line; whatever adds to one must add to the other.
    QList<int> codigos;
    QList<LeituraLinha> leituras;
};

// Selects the lines one grouped statement can serve, in the order of `codigos` and without
// duplicates. The first line accepted fixes the model: a later line with another model is left
// out, even if it could be grouped by itself, because the grouped queries are built for a single
// model.
Agrupadas agrupadas(const Anexo3Run& run, const QList<int>& codigos, bool atual, const QString& op) {
    Agrupadas r;
    for (int codigo : codigos) {
        if (r.codigos.contains(codigo))
            continue;
        LeituraLinha l = leituraDaLinha(run, codigo, atual, op);
        if (l.condicoes && agrupavel(*l.condicoes, l.modelo) &&
            (r.leituras.isEmpty() || r.leituras.first().modelo == l.modelo)) {
            r.codigos.append(codigo);
            r.leituras.append(std::move(l));
        }
    }
    return r;
}

} // namespace

// Uses the same selection as valoresDasLinhas, so for equal arguments it names the lines that
// method does not read one by one.
QList<int> TDmMontaAnexo3::linhasAgrupadas(const Anexo3Run& run, const QList<int>& codigos,
                                           bool filtroAnoAtual, const QString& filtroAno) {
    return agrupadas(run, codigos, filtroAnoAtual, filtroAno).codigos;
}

namespace {

// The month of each line's collections, summed exactly.
using MesesDasLinhas = std::vector<std::array<SomaExata, 13>>; // months 1 to 12

// The collections by account, deducted account and month: each row counts
// in the lines of its account and, for a deduction, in those of its pair.
template <typename LinhasDoPar>
void arrecadacoes(dataset::Connection& conexao, const QString& filtroAno, const QVariantMap& params,
                  const QHash<int, QList<qsizetype>>& linhasDaConta, LinhasDoPar&& linhasDoPar,
                  MesesDasLinhas& meses) {
    auto q = abreConsulta(conexao, {consultaArrecadacoesAgrupada(filtroAno), params});
    const dataset::Field& ficha = q->fieldByName(u"FICHA");
    const dataset::Field& deduzida = q->fieldByName(u"FICHADEDUZ");
    const dataset::Field& mes = q->fieldByName(u"MES");
    const dataset::Field& valor = q->fieldByName(u"VALOR");
    for (q->first(); !q->eof(); q->next()) {
        if (ficha.isNull())
            continue;
        // Most rows count in no line: they are passed over before their values are read.
        const int f = ficha.asInteger();
        const auto daConta = linhasDaConta.constFind(f);
        // The pointer refers to a list owned by the caller, which may move it on a later call, so
        // it is used up within this row. A null FICHADEDUZ means the row has no pair.
        const QList<qsizetype>* doPar = deduzida.isNull() ? nullptr : &linhasDoPar(f, deduzida.asInteger());
        if (daConta == linhasDaConta.cend() && (!doPar || doPar->isEmpty()))
            continue;
        // The month is the index itself: slot 0 is never read by guardaMeses, and at() throws for
        // a month above 12 instead of writing outside the array.
        const size_t m = size_t(mes.asInteger());
        const SomaExata v = SomaExata::de(valor);
        // The account and the pair add independently: a line in both lists takes the amount twice,
        // so 100 adds 200 to its month.
        if (daConta != linhasDaConta.cend())
            for (const qsizetype i : *daConta)
                meses[size_t(i)].at(m).soma(v);
        if (doPar)
            for (const qsizetype i : *doPar)
                meses[size_t(i)].at(m).soma(v);
    }
}

void guardaMeses(const QList<int>& codigos, const MesesDasLinhas& meses,
                 std::map<int, ValoresLinha>& result) {
    // A month whose sum is not present gets no entry. The budget half is 0 here, since
    // guardaDotacao stores it apart.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        for (int mes = 1; mes <= 12; ++mes)
            if (const SomaExata& e = meses[size_t(i)][size_t(mes)]; e.presente())
                result[codigos.at(i)].insert(doisDigitos(mes), {e.valor(), 0});
}

void guardaDotacao(const QList<int>& codigos, const std::vector<SomaExata>& dotacao,
                   std::map<int, ValoresLinha>& result) {
    // The budget belongs to no month, so it goes under the key QString(), apart from "01" to "12",
    // with 0 as its collected amount.
    for (qsizetype i = 0; i < codigos.size(); ++i)
        if (dotacao[size_t(i)].presente())
            result[codigos.at(i)].insert(QString(), {0, dotacao[size_t(i)].valor()});
}

// The lines' conditions as CASE tests the engine evaluates on every row.
void porCasos(dataset::Connection& conexao, const Agrupadas& grupo, const QString& filtroAno,
              int mesReferencia, bool comDotacao, std::map<int, ValoresLinha>& result) {
    const QList<int>& agrupadas = grupo.codigos;
    QVariantMap params{{QStringLiteral("MES_REFERENCIA"), mesReferencia}};
    QList<CondicoesLinha> condicoes;
    // Line numbers start at 1 in both names and columns: the line at index 0 binds names ending in
    // _L1 and is read from A1, D1, B1 and O1.
    for (qsizetype i = 0; i < grupo.leituras.size(); ++i)
        condicoes.append(renomeia(*grupo.leituras.at(i).condicoes, i + 1, params));
    const Modelo modelo = grupo.leituras.first().modelo;

    const auto coluna = [](QChar parte, qsizetype i) { return parte + QString::number(i + 1); };
    // The lines of each account's collections and those of each pair of a
    // deduction account and the account it deducts.
    MesesDasLinhas meses(size_t(agrupadas.size()));
    {
        QHash<int, QList<qsizetype>> linhasDaConta;
        auto contas = abreConsulta(conexao, {consultaContasAgrupada(condicoes, modelo), params});
        // A column that is not null puts the account in that line; the value itself is not used.
        for (contas->first(); !contas->eof(); contas->next())
            for (qsizetype i = 0; i < agrupadas.size(); ++i)
                if (!contas->fieldByName(coluna(u'A', i)).isNull())
                    linhasDaConta[contas->fieldByName(u"FICHA").asInteger()].append(i);
        QHash<std::pair<int, int>, QList<qsizetype>> linhasDoPar;
        auto pares = abreConsulta(conexao, {consultaDeducoesAgrupada(condicoes, modelo), params});
        for (pares->first(); !pares->eof(); pares->next())
            for (qsizetype i = 0; i < agrupadas.size(); ++i)
                if (!pares->fieldByName(coluna(u'D', i)).isNull())
                    linhasDoPar[{pares->fieldByName(u"FICHA").asInteger(),
                                 pares->fieldByName(u"FICHADEDUZ").asInteger()}]
                        .append(i);
        // Returned by reference for pairs without lines, so it must outlive the call of
        // arrecadacoes.
        const QList<qsizetype> nenhuma;
        arrecadacoes(
            conexao, filtroAno, params, linhasDaConta,
            [&](int ficha, int deduzida) -> const QList<qsizetype>& {
                const auto it = linhasDoPar.constFind({ficha, deduzida});
                return it == linhasDoPar.cend() ? nenhuma : *it;
            },
            meses);
    }
    guardaMeses(agrupadas, meses, result);
    if (!comDotacao || !modelo.comOrcamento)
        return;
    std::vector<SomaExata> dotacao(size_t(agrupadas.size()));
    // Adds the B or O columns of each row to the lines' totals, so budget and budgeted deductions
    // end up in one sum per line.
    const auto soma = [&](const QString& sql, QChar parte) {
        auto q = abreConsulta(conexao, {sql, params});
        for (q->first(); !q->eof(); q->next())
            for (qsizetype i = 0; i < agrupadas.size(); ++i)
                dotacao[size_t(i)].soma(q->fieldByName(coluna(parte, i)));
    };
    soma(consultaDotacaoAgrupada(condicoes, modelo), u'B');
    if (modelo.deducoesOrcadas)
        soma(consultaDeducoesOrcadasAgrupada(condicoes), u'O');
    guardaDotacao(agrupadas, dotacao, result);
}

// The conditions of the lines the program tests itself, by their number
// in the reader.
struct LinhaLida {
    // Numbers given by CondicoesLidas::le; a negative one marks a condition it could not take.
    // leLinhas lets no such line through, except that deducoesOrcadas stays -1 when budgeted
    // deductions are not wanted.
    int contas = -1, dotacao = -1, deducoes = -1, deducoesOrcadas = -1;
    bool entidade = false; // only records with an entity row
};

// Fills the middle place where a condition reads no second record. The three places are the
// account, the deducted account or budgeted deduction, and the entity; the `testes` arrays given
// to avalia in noPrograma must follow the same order.
constexpr std::optional<CondicoesLidas::Fonte> kNenhuma = std::nullopt;

// Reads the lines' conditions; the lines of any other form are left in `resto`.
std::vector<LinhaLida> leLinhas(CondicoesLidas& leitor, Agrupadas& grupo, Agrupadas& resto, bool orcamento) {
    using F = CondicoesLidas;
    std::vector<LinhaLida> lidas;
    Agrupadas lidos;
    for (qsizetype i = 0; i < grupo.codigos.size(); ++i) {
        const LeituraLinha& l = grupo.leituras.at(i);
        const CondicoesLinha& c = *l.condicoes;
        const PecasAgrupadas p = pecasAgrupadas(c, l.modelo);
        LinhaLida linha{.entidade = !c.joinEntidade.isEmpty()};
        linha.contas = leitor.le(p.contas, c.params, {F::Contas, kNenhuma, F::Entidades});
        // An equal text shares the number of the collections condition, which lets noPrograma
        // reuse that result instead of evaluating it again.
        linha.dotacao = p.dotacao == p.contas
                            ? linha.contas
                            : leitor.le(p.dotacao, c.params, {F::Contas, kNenhuma, F::Entidades});
        linha.deducoes = leitor.le(p.deducoes, c.params, {F::Contas, F::Contas, F::Entidades});
        if (orcamento)
            linha.deducoesOrcadas =
                leitor.le(p.deducoesOrcadas, c.params, {F::Contas, F::DeducoesOrcadas, F::Entidades});
        // One unreadable condition sends the whole line to `resto`, so a line's collections and
        // budget come from the same path.
        if (linha.contas < 0 || linha.dotacao < 0 || linha.deducoes < 0 ||
            (orcamento && linha.deducoesOrcadas < 0)) {
            resto.codigos.append(grupo.codigos.at(i));
            resto.leituras.append(l);
            continue;
        }
        lidas.push_back(linha);
        lidos.codigos.append(grupo.codigos.at(i));
        lidos.leituras.append(l);
    }
    // `grupo` shrinks to the lines read, so that index i means the same line in it and in the
    // returned vector.
    grupo = std::move(lidos);
    return lidas;
}

// The values of a row's columns from `inicio`, and whether their types fit the tests.
std::vector<ValorColuna> valores(const dataset::Query& q, int inicio, qsizetype quantas) {
    std::vector<ValorColuna> r;
    r.reserve(size_t(quantas));
    for (int i = inicio; i < inicio + quantas; ++i)
        r.push_back(CondicoesLidas::valorDe(q.field(i)));
    return r;
}

// Appends the text of a row's values to `chave`, a null and each type told
// apart from any text.
void acrescentaChave(QString& chave, const std::vector<ValorColuna>& valores) {
    // Each value is a type mark, its text and a closing zero character. Thus the text 5 and the
    // integer 5 give different keys, and so do the pairs ("ab", "c") and ("a", "bc").
    for (const ValorColuna& v : valores) {
        switch (v.tipo) {
        case ValorColuna::Nulo:
            chave += u'\x01';
            break;
        case ValorColuna::Texto:
            chave += u'\x02';
            chave += v.texto;
            break;
        case ValorColuna::Inteiro:
            chave += u'\x03';
            chave += QString::number(v.inteiro);
            break;
        }
        chave += QChar(0);
    }
}

bool cabem(const CondicoesLidas& leitor, CondicoesLidas::Fonte fonte, const dataset::Query& q, int inicio) {
    QList<dataset::FieldType> tipos;
    for (int i = inicio; i < inicio + leitor.colunas(fonte).size(); ++i)
        tipos.append(q.field(i).type());
    return leitor.cabe(fonte, tipos);
}

// Gives ", Y.A, Y.B" for alias Y and columns A and B, or nothing for an empty list. The leading
// comma lets it follow the fixed columns, and cabem and valores rely on this order, as they read
// by position.
QString colunasDe(const QString& alias, const QStringList& colunas) {
    QString r;
    for (const QString& c : colunas)
        r += QStringLiteral(", %1.%2").arg(alias, c);
    return r;
}

// The lines' conditions tested by the program over one read of the
// accounts (with their entity and budget), the collections grouped by
// account, deducted account and month, and the budgeted deductions: the
// same rows and sums as the CASE forms. False, reading nothing more, when
// a column's type does not fit the tests.
bool noPrograma(dataset::Connection& conexao, const CondicoesLidas& leitor,
                const std::vector<LinhaLida>& linhas, const Agrupadas& grupo, const QString& filtroAno,
                int mesReferencia, bool comDotacao, std::map<int, ValoresLinha>& result) {
    using F = CondicoesLidas;
    const Modelo modelo = grupo.leituras.first().modelo;
    const bool orcamento = comDotacao && modelo.comOrcamento;
    const bool orcadas = orcamento && modelo.deducoesOrcadas;
    const QVariantMap params{{QStringLiteral("MES_REFERENCIA"), mesReferencia}};
    const qsizetype n = grupo.codigos.size();

    // Accounts whose columns the conditions read hold the same values test
    // alike: their tests and lines are found once for each set of values.
    struct Perfil {
        bool orcamentaria = false; // EXTRA 'N'
        bool entidade = false;     // with an entity row
        F::Resultados testes = {}, testesEntidade = {};
        QList<qsizetype> arrecadacao = {}, dotacao = {}; // the lines of its collections and budget
    };
    struct Conta {
        int perfil = 0;
        QString codigo = {};
    };
    // Referred to by index, since the vector may move its elements as it grows.
    std::vector<Perfil> perfis;
    QHash<int, Conta> contas;
    MesesDasLinhas meses(static_cast<size_t>(n));
    std::vector<SomaExata> dotacao(static_cast<size_t>(n));
    QHash<int, QList<qsizetype>> linhasDaConta;
    {
        // An account's budget is TOTOR plus its RECALP amounts up to the reference month: 1000 and
        // 200 give 1200, while a null TOTOR gives 0 whatever the RECALP amounts.
        QString sql = QStringLiteral("SELECT Y.FICHA, Y.EXTRA, Y.CODRE, T.EMPRESA AS T_EMPRESA") +
                      (orcamento ? QStringLiteral(", COALESCE(Y.TOTOR + COALESCE(Z.VALOR, 0), 0) AS DOTACAO")
                                 : QStringLiteral(", 0 AS DOTACAO")) +
                      colunasDe(QStringLiteral("Y"), leitor.colunas(F::Contas)) +
                      colunasDe(QStringLiteral("T"), leitor.colunas(F::Entidades)) +
                      QStringLiteral(" FROM RECDIS Y ");
        // The amounts are summed by account before the join; joining the single rows would repeat
        // the account once for each of them.
        if (orcamento)
            sql += QStringLiteral("LEFT JOIN (SELECT Z.FICHA, SUM(Z.VALOR) AS VALOR FROM RECALP Z "
                                  "WHERE EXTRACT(MONTH FROM Z.DTLAN) <= :MES_REFERENCIA GROUP BY Z.FICHA) Z "
                                  "ON Z.FICHA = Y.FICHA ");
        // The left join keeps accounts without an entity row; T_EMPRESA is then null, and lines
        // that need an entity skip them.
        sql += QStringLiteral("LEFT JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA");
        auto q = abreConsulta(conexao, {sql, orcamento ? params : QVariantMap{}});
        // Five fixed columns come first, so the account's condition columns start at 5 and the
        // entity's follow them. A column added to the SELECT must move this number.
        const int deContas = 5;
        const qsizetype nContas = leitor.colunas(F::Contas).size();
        const qsizetype nEntidades = leitor.colunas(F::Entidades).size();
        const int deEntidades = deContas + int(nContas);
        if (!cabem(leitor, F::Contas, *q, deContas) || !cabem(leitor, F::Entidades, *q, deEntidades))
            return false;
        const dataset::Field& ficha = q->field(0);
        const dataset::Field& extra = q->field(1);
        const dataset::Field& codigo = q->field(2);
        const dataset::Field& empresa = q->field(3);
        const dataset::Field& valor = q->field(4);
        QHash<QString, int> perfilDe;
        for (q->first(); !q->eof(); q->next()) {
            const bool orcamentaria =
                !extra.isNull() && dataset::value::equalityText(extra.asString()) == u"N";
            std::vector<ValorColuna> daConta = valores(*q, deContas, nContas);
            std::vector<ValorColuna> daEntidade = valores(*q, deEntidades, nEntidades);
            // EXTRA and the presence of an entity are part of the key, because they decide the
            // lines even where the tested columns are equal.
            QString chave(QChar(orcamentaria ? u'N' : u'-'));
            chave += QChar(empresa.isNull() ? u'-' : u'E');
            acrescentaChave(chave, daConta);
            acrescentaChave(chave, daEntidade);
            auto p = perfilDe.constFind(chave);
            if (p == perfilDe.cend()) {
                Perfil perfil{.orcamentaria = orcamentaria, .entidade = !empresa.isNull()};
                perfil.testes = leitor.testes(F::Contas, daConta);
                perfil.testesEntidade = leitor.testes(F::Entidades, daEntidade);
                const std::array<const F::Resultados*, 3> testes = {&perfil.testes, nullptr,
                                                                    &perfil.testesEntidade};
                // An account whose EXTRA is not 'N' gets no lines of its own, but its profile is
                // still kept: it may be the deducted account of a pair, whose tests are needed
                // further down.
                for (qsizetype i = 0; orcamentaria && i < n; ++i) {
                    const LinhaLida& l = linhas[size_t(i)];
                    if (l.entidade && !perfil.entidade)
                        continue;
                    // Only the result 1 takes the line, as a SQL condition takes a row only when
                    // it is true, not when it is unknown.
                    const bool arrecada = leitor.avalia(l.contas, testes) == 1;
                    if (arrecada)
                        perfil.arrecadacao.append(i);
                    if (orcamento &&
                        (l.dotacao == l.contas ? arrecada : leitor.avalia(l.dotacao, testes) == 1))
                        perfil.dotacao.append(i);
                }
                p = perfilDe.insert(chave, int(perfis.size()));
                perfis.push_back(std::move(perfil));
            }
            const Perfil& perfil = perfis[size_t(*p)];
            contas.insert(ficha.asInteger(), {*p, codigo.isNull() ? QString() : codigo.asString()});
            if (!perfil.arrecadacao.isEmpty())
                linhasDaConta.insert(ficha.asInteger(), perfil.arrecadacao);
            // Without the budget this list is empty, so the constant 0 AS DOTACAO is never summed.
            if (!perfil.dotacao.isEmpty()) {
                const SomaExata v = SomaExata::de(valor);
                for (const qsizetype i : perfil.dotacao)
                    dotacao[size_t(i)].soma(v);
            }
        }
    }

    // Opened and checked here, before any result is written: returning false must leave `result`
    // untouched, because the caller then computes the same lines through porCasos. The rows are
    // read later, after the collections.
    std::unique_ptr<dataset::Query> orcadasLidas;
    if (orcadas) {
        orcadasLidas =
            abreConsulta(conexao, {QStringLiteral("SELECT X.CODRE_REF, COALESCE(X.VALOR, 0) AS VALOR") +
                                       colunasDe(QStringLiteral("X"), leitor.colunas(F::DeducoesOrcadas)) +
                                       QStringLiteral(" FROM RECORC_DEDUCOES X"),
                                   {}});
        if (!cabem(leitor, F::DeducoesOrcadas, *orcadasLidas, 2))
            return false;
    }

    // The lines of each pair of a deduction account and the account it
    // deducts, found once for each pair of their sets of values.
    QHash<std::pair<int, int>, QList<qsizetype>> linhasDoPerfil;
    // A second cache, by account numbers, so that later rows of the same pair skip the profile
    // lookup too.
    QHash<std::pair<int, int>, QList<qsizetype>> linhasDoPar;
    arrecadacoes(
        conexao, filtroAno, params, linhasDaConta,
        [&](int ficha, int deduzida) -> const QList<qsizetype>& {
            const auto visto = linhasDoPar.constFind({ficha, deduzida});
            if (visto != linhasDoPar.cend())
                return *visto;
            // Creates the entry first, so that a pair rejected below is remembered as an empty
            // list. The reference stays valid until the return because nothing else is added to
            // this hash in between.
            QList<qsizetype>& r = linhasDoPar[{ficha, deduzida}];
            const auto y = contas.constFind(ficha);
            const auto x = contas.constFind(deduzida);
            if (y == contas.cend() || x == contas.cend() || !perfis[size_t(y->perfil)].orcamentaria)
                return r;
            const std::pair<int, int> par{y->perfil, x->perfil};
            auto lp = linhasDoPerfil.constFind(par);
            // If accounts 10 and 11 share a profile and both deduct account 20, the conditions are
            // evaluated for the first pair only.
            if (lp == linhasDoPerfil.cend()) {
                const Perfil& py = perfis[size_t(par.first)];
                const Perfil& px = perfis[size_t(par.second)];
                // Y is the deduction account and X the one it deducts; the entity is that of Y.
                const std::array<const F::Resultados*, 3> testes = {&py.testes, &px.testes,
                                                                    &py.testesEntidade};
                QList<qsizetype> l;
                for (qsizetype i = 0; i < n; ++i)
                    if ((!linhas[size_t(i)].entidade || py.entidade) &&
                        leitor.avalia(linhas[size_t(i)].deducoes, testes) == 1)
                        l.append(i);
                lp = linhasDoPerfil.insert(par, l);
            }
            r = *lp;
            return r;
        },
        meses);
    guardaMeses(grupo.codigos, meses, result);
    if (!orcamento)
        return true;

    if (orcadas) {
        // Each budgeted deduction in the lines of every budget account of its deduction code.
        QMultiHash<QString, int> porCodigo;
        // One entry per account, not per profile, so equal entries are kept: a deduction of 50
        // whose code belongs to two accounts adds 100 to a line that takes both, as a join by code
        // would.
        for (auto it = contas.cbegin(); it != contas.cend(); ++it)
            if (perfis[size_t(it->perfil)].orcamentaria && !it->codigo.isNull())
                porCodigo.insert(dataset::value::equalityText(it->codigo), it->perfil);
        const qsizetype nOrcadas = leitor.colunas(F::DeducoesOrcadas).size();
        const dataset::Field& referencia = orcadasLidas->field(0);
        const dataset::Field& valor = orcadasLidas->field(1);
        QHash<QString, int> perfilDe;
        std::vector<F::Resultados> perfisX;
        // Here the second number of the pair indexes perfisX, not perfis, so the cache used for
        // the collections cannot serve.
        QHash<std::pair<int, int>, QList<qsizetype>> linhasDoPerfil;
        for (orcadasLidas->first(); !orcadasLidas->eof(); orcadasLidas->next()) {
            if (referencia.isNull())
                continue;
            const std::vector<ValorColuna> daDeducao = valores(*orcadasLidas, 2, nOrcadas);
            QString chave;
            acrescentaChave(chave, daDeducao);
            auto px = perfilDe.constFind(chave);
            if (px == perfilDe.cend()) {
                px = perfilDe.insert(chave, int(perfisX.size()));
                perfisX.push_back(leitor.testes(F::DeducoesOrcadas, daDeducao));
            }
            const SomaExata v = SomaExata::de(valor);
            const QString codigo = dataset::value::equalityText(referencia.asString());
            // Equal keys are adjacent in a QMultiHash, so the walk ends at the first other key.
            for (auto it = porCodigo.constFind(codigo); it != porCodigo.cend() && it.key() == codigo; ++it) {
                const std::pair<int, int> par{it.value(), *px};
                auto lp = linhasDoPerfil.constFind(par);
                if (lp == linhasDoPerfil.cend()) {
                    const Perfil& y = perfis[size_t(par.first)];
                    const std::array<const F::Resultados*, 3> testes = {&y.testes, &perfisX[size_t(*px)],
                                                                        &y.testesEntidade};
                    QList<qsizetype> l;
                    for (qsizetype i = 0; i < n; ++i)
                        if ((!linhas[size_t(i)].entidade || y.entidade) &&
                            leitor.avalia(linhas[size_t(i)].deducoesOrcadas, testes) == 1)
                            l.append(i);
                    lp = linhasDoPerfil.insert(par, l);
                }
                for (const qsizetype i : *lp)
                    dotacao[size_t(i)].soma(v);
            }
        }
    }
    guardaDotacao(grupo.codigos, dotacao, result);
    return true;
}

} // namespace

std::map<int, ValoresLinha> TDmMontaAnexo3::valoresDasLinhas(dataset::Connection& conexao,
                                                             const Anexo3Run& run, const QList<int>& codigos,
                                                             bool filtroAnoAtual, const QString& filtroAno,
                                                             int mesReferencia, bool comDotacao) {
    std::map<int, ValoresLinha> result;
    Agrupadas grupo = agrupadas(run, codigos, filtroAnoAtual, filtroAno);
    // Each line outside the group runs its own statement, once even if its code is repeated.
    for (int codigo : codigos)
        if (!grupo.codigos.contains(codigo) && !result.contains(codigo))
            result[codigo] = valoresDaLinha(
                conexao, GetFiltro(run, codigo, filtroAnoAtual, filtroAno, mesReferencia, comDotacao));
    if (grupo.codigos.isEmpty())
        return result;
    // Creates an empty entry for each grouped line, so a line without amounts is still in the map.
    for (int codigo : grupo.codigos)
        result[codigo];

    // The lines the program can test itself read the tables once; any
    // other stays on the engine's tests.
    const Modelo modelo = grupo.leituras.first().modelo;
    CondicoesLidas leitor;
    Agrupadas resto;
    // Moves the lines it cannot read from `grupo` to `resto`; the model was copied before because
    // `grupo` may end up empty.
    const std::vector<LinhaLida> lidas =
        leLinhas(leitor, grupo, resto, comDotacao && modelo.comOrcamento && modelo.deducoesOrcadas);
    // noPrograma needs at least one line. If a column type does not fit, the whole group joins
    // `resto`; no amount has been written for it yet, so none is counted twice.
    if (!grupo.codigos.isEmpty() &&
        !noPrograma(conexao, leitor, lidas, grupo, filtroAno, mesReferencia, comDotacao, result)) {
        resto.codigos += grupo.codigos;
        resto.leituras += grupo.leituras;
    }
    if (!resto.codigos.isEmpty())
        porCasos(conexao, resto, filtroAno, mesReferencia, comDotacao, result);
    return result;
}

} // namespace zuvera::fiscal::rreo
