#include "fiscal/rreo/anexo8/despesa_por_ficha.h"

#include "fiscal/annex_store.h"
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

// The values of `quantos` fields from `inicio`, named as the conditions'
// combinations are.
QString textoDosCampos(const dataset::Query& q, int inicio, int quantos) {
    return CondicoesPorPredicado::chave(q, inicio, quantos);
}

// Whether a movement's condition is the sheet's with only its aliases Y and
// D written B: the same literals, and no other name ending in those letters
// the renaming could have touched.
bool mesmaCondicao(const QString& movimento, const QString& ficha) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression outroNome(QStringLiteral("[A-Za-z0-9_$\"][BDY]\\."));
    const auto partes = [](const QString& texto, QStringList& literais) {
        QString resto;
        qsizetype de = 0;
        for (auto it = literal.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            resto += texto.mid(de, m.capturedStart() - de) + QChar(1);
            literais << m.captured();
            de = m.capturedEnd();
        }
        return resto + texto.mid(de);
    };
    QStringList literaisM, literaisF;
    QString m = partes(movimento, literaisM);
    const QString f = partes(ficha, literaisF);
    if (literaisM != literaisF || m.contains(outroNome) || f.contains(outroNome))
        return false;
    m.replace(QStringLiteral("Y."), QStringLiteral("B.")).replace(QStringLiteral("D."), QStringLiteral("B."));
    return m == f;
}

// The columns of `alias` a condition of the lines names.
QStringList colunasDoAlias(const std::vector<CondicoesPorFicha>& linhas, const QString& alias,
                           QString CondicoesPorFicha::*texto) {
    const QRegularExpression coluna(
        QStringLiteral("(?<![A-Za-z0-9_.\"])%1\\.([A-Za-z_][A-Za-z0-9_]*)").arg(alias));
    std::set<QString> vistas;
    for (const CondicoesPorFicha& l : linhas)
        for (auto it = coluna.globalMatch(l.*texto); it.hasNext();)
            vistas.insert(it.next().captured(1).toUpper());
    return QStringList(vistas.begin(), vistas.end());
}

const QString kFim = QStringLiteral("DATA_FIM");

// The grouping columns of the commitments under `alias`: FICHA, then each
// column with its length, so that texts the engine compares as equal
// (trailing blanks) stay apart, as each line's statement sees them. With
// `nomes`, the lengths are named for a derived table.
QString grupo(const QStringList& colunas, const QString& alias, bool nomes) {
    QStringList l = {alias + QStringLiteral(".FICHA")};
    for (int i = 1; i < colunas.size(); ++i) {
        l << alias + u'.' + colunas[i];
        l << QStringLiteral("OCTET_LENGTH(%1.%2)").arg(alias, colunas[i]) +
                 (nomes ? QStringLiteral(" AS TAMANHO_%1").arg(i) : QString());
    }
    return l.join(QStringLiteral(", "));
}

QString grupoDerivado(const QStringList& colunas) {
    QStringList l = {QStringLiteral("Y.FICHA")};
    for (int i = 1; i < colunas.size(); ++i)
        l << QStringLiteral("Y.") + colunas[i] << QStringLiteral("Y.TAMANHO_%1").arg(i);
    return l.join(QStringLiteral(", "));
}

int camposDoGrupo(const QStringList& colunas) {
    return 2 * int(colunas.size()) - 1;
}

// Conditions of this many lines share a statement.
constexpr int kLinhasPorConsulta = 200;

// A pass over the commitments of the sheets read, grouped by the sheet and
// the tested columns (alias Y, joined to its sheet D), with the marks of
// some lines' commitment conditions. With the sums, each group's amounts
// committed, liquidated and paid up to the period's end: the liquidations
// and payments of each commitment through its key, their date tested on
// the row, every table read once. `diferente` keeps only some groups.
QString passagem(const QStringList& colunas, bool comSomas, const QString& marcas, const QString& diferente) {
    QString sql = QStringLiteral("SELECT ") + grupoDerivado(colunas);
    if (comSomas)
        sql += QStringLiteral(", Y.EMPENHADO_GRUPO, Y.LIQUIDADO_GRUPO, Y.PAGO_GRUPO");
    sql += marcas + QStringLiteral(" FROM (SELECT ");
    if (!comSomas)
        sql += QStringLiteral("DISTINCT ");
    sql += grupo(colunas, QStringLiteral("E"), true);
    if (comSomas)
        sql += QStringLiteral(
            ", SUM(CASE WHEN E.DATAE <= :DATA_FIM THEN E.VADEM END) AS EMPENHADO_GRUPO, SUM((SELECT "
            "SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = E.PKEMP AND V.DATAE + 0 <= :DATA_FIM)) AS "
            "LIQUIDADO_GRUPO, SUM((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = E.PKEMP AND "
            "P.DTLAN + 0 <= :DATA_FIM)) AS PAGO_GRUPO");
    sql += QStringLiteral(" FROM DESDIS R INNER JOIN DESPES E ON E.FICHA = R.FICHA WHERE ") +
           filtroDeFichas(QStringLiteral("R.FICHA"));
    if (comSomas)
        sql += QStringLiteral(" GROUP BY ") + grupo(colunas, QStringLiteral("E"), false);
    return sql + QStringLiteral(") Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE D.EXTRA = 'N'") +
           diferente;
}

// A commitment group of a pass: its sheet, its values of the tested
// columns but FICHA, its sums and the marks of the lines evaluated on it.
struct Grupo {
    int ficha = 0;
    QString valoresY;
    SomaExata empenhado, liquidado, pago;
    std::vector<char> marcas;
    bool avaliado = false; // by a pass of the groups whose values are not their sheet's
};

// A group's values of the tested columns but FICHA, as the sheet's are
// read (the lengths left out).
QString valoresDoGrupo(const dataset::Query& q, int colunas) {
    QString k;
    for (int i = 1; i < colunas; ++i) {
        const dataset::Field& f = q.field(1 + (i - 1) * 2);
        k += f.isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + f.asString();
        k += QChar(0);
    }
    return k;
}

} // namespace

// Each sheet's appropriation changes up to the period's end.
struct DespesaPorFicha::Alteracoes {
    std::map<int, SomaExata> porFicha;
};

const DespesaPorFicha::Alteracoes& DespesaPorFicha::alteracoes() {
    if (m_alteracoes)
        return *m_alteracoes;
    m_alteracoes = std::make_shared<Alteracoes>();
    const auto q = abreConsulta(m_conexao, {QStringLiteral("SELECT Z.FICHA, SUM(Z.VALOR) FROM DESALD Z WHERE "
                                                           "Z.DTLAN + 0 <= :DATA_FIM GROUP BY Z.FICHA"),
                                            {{kFim, m_dataFim}}});
    for (q->first(); !q->eof(); q->next())
        if (!q->field(0).isNull())
            m_alteracoes->porFicha[q->field(0).asInteger()] = SomaExata::de(q->field(1));
    return *m_alteracoes;
}

DespesaPorFicha::DespesaPorFicha(dataset::Connection& conexao, const QDate& dataFim)
    : m_conexao(conexao)
    , m_dataFim(dataFim) {}

QStringList DespesaPorFicha::colunasDoEmpenho(const std::vector<CondicoesPorFicha>& linhas) {
    static const QRegularExpression coluna(
        QStringLiteral("(?<![A-Za-z0-9_.\"])Y\\.([A-Za-z_][A-Za-z0-9_]*)"));
    std::set<QString> vistas;
    for (const CondicoesPorFicha& l : linhas)
        for (auto it = coluna.globalMatch(l.empenho); it.hasNext();)
            vistas.insert(it.next().captured(1).toUpper());
    vistas.erase(QStringLiteral("FICHA"));
    QStringList colunas = {QStringLiteral("FICHA")};
    for (const QString& c : vistas)
        colunas << c;
    return colunas;
}

DespesaPorFicha::Valores DespesaPorFicha::valoresDe(const Exatos& exatos) {
    Valores v;
    for (const auto& [coluna, soma] : exatos)
        v[coluna] = soma.valor();
    return v;
}

std::vector<DespesaPorFicha::Valores> DespesaPorFicha::calcula(const std::vector<CondicoesPorFicha>& linhas,
                                                               bool comNaoProcessada) {
    std::vector<Valores> valores;
    for (const Exatos& e : calculaExatos(linhas, comNaoProcessada))
        valores.push_back(valoresDe(e));
    return valores;
}

std::vector<DespesaPorFicha::Exatos>
DespesaPorFicha::calculaExatos(const std::vector<CondicoesPorFicha>& linhas, bool comNaoProcessada) {
    const int n = int(linhas.size());
    std::vector<SomaExata> inicial(n), atual(n), empenhado(n), liquidado(n), pago(n);
    if (n > 0) {
        const auto& alteracoesDaFicha = alteracoes().porFicha;
        const QStringList colunasY = colunasDoEmpenho(linhas);

        // A change's sheet D and a commitment's sheet D are the line's sheet
        // B itself: where a movement's condition is the sheet's with the
        // aliases renamed, it holds exactly where the sheet's does, given
        // the same values.
        std::vector<char> alteracaoDaFicha(n), empenhoDaFicha(n);
        for (int i = 0; i < n; ++i) {
            alteracaoDaFicha[i] = mesmaCondicao(linhas[i].alteracao, linhas[i].ficha);
            empenhoDaFicha[i] = mesmaCondicao(linhas[i].empenho, linhas[i].ficha);
        }

        // The sheet conditions, evaluated once per distinct combination of
        // the columns they test.
        QStringList colunasB = colunasDoAlias(linhas, QStringLiteral("B"), &CondicoesPorFicha::ficha);
        for (const QString& c : colunasY)
            if (c != u"FICHA" && !colunasB.contains(c))
                colunasB << c;
        if (colunasB.isEmpty())
            colunasB << QStringLiteral("EXTRA");
        QStringList externa;
        for (const QString& c : colunasB)
            externa << QStringLiteral("B.%1").arg(c);
        std::vector<QString> condicoes;
        for (const CondicoesPorFicha& l : linhas)
            condicoes.push_back(l.ficha);
        const CondicoesPorPredicado::Combinacoes combinacoes = CondicoesPorPredicado::avalia(
            m_conexao, QStringLiteral("DESDIS"), QStringLiteral("X.EXTRA = 'N'"), QStringLiteral("B"),
            colunasB, condicoes);

        // The sheets, their combination and their own values of the
        // commitment columns.
        struct Ficha {
            const std::vector<char>* linhas;
            QString valoresY;
        };
        std::unordered_map<int, Ficha> fichas;
        std::vector<int> lidas; // the sheets some line selects
        std::vector<int> semEquivalencia;
        for (int i = 0; i < n; ++i)
            if (!alteracaoDaFicha[i])
                semEquivalencia.push_back(i);
        {
            QStringList campos = {QStringLiteral("B.FICHA"), QStringLiteral("B.DOTAC")};
            campos << externa;
            for (const QString& c : colunasY.mid(1))
                campos << QStringLiteral("B.") + c;
            QString sql = QStringLiteral("SELECT ") + campos.join(QStringLiteral(", "));
            // A change condition that is not the sheet's own is evaluated on each sheet.
            for (int i : semEquivalencia)
                sql += QStringLiteral(", CASE WHEN (%1) AND D.EXTRA = 'N' THEN 1 ELSE 0 END")
                           .arg(linhas[i].alteracao);
            // D is B itself (FICHA is the key): joined only for those conditions.
            sql += QStringLiteral(" FROM DESDIS B") +
                   (semEquivalencia.empty() ? QString()
                                            : QStringLiteral(" INNER JOIN DESDIS D ON D.FICHA = B.FICHA")) +
                   QStringLiteral(" WHERE B.EXTRA = 'N'");
            const auto q = abreConsulta(m_conexao, {sql, {}});
            const int nb = int(colunasB.size());
            const int ny = int(colunasY.size()) - 1;
            const int proprias = 2 + nb + ny;
            for (q->first(); !q->eof(); q->next()) {
                const auto c = combinacoes.find(textoDosCampos(*q, 2, nb));
                if (c == combinacoes.end())
                    throw std::logic_error("annex 8: a sheet outside the combinations of its columns");
                const int ficha = q->field(0).asInteger();
                fichas[ficha] = {&c->second, textoDosCampos(*q, 2 + nb, ny)};
                if (std::find(c->second.begin(), c->second.end(), 1) != c->second.end())
                    lidas.push_back(ficha);
                const dataset::Field& dotac = q->field(1);
                const SomaExata dotacao = SomaExata::de(dotac);
                const auto alt = alteracoesDaFicha.find(ficha);
                for (int i = 0; i < n; ++i) {
                    if (!c->second[i])
                        continue;
                    inicial[i].soma(dotacao);
                    // A sheet without an appropriation counts 0, its changes too.
                    if (dotac.isNull())
                        continue;
                    atual[i].soma(dotacao);
                    bool comAlteracao = alteracaoDaFicha[i];
                    if (!comAlteracao) {
                        const auto k = std::find(semEquivalencia.begin(), semEquivalencia.end(), i);
                        comAlteracao = q->field(proprias + int(k - semEquivalencia.begin())).asInteger() == 1;
                    }
                    if (comAlteracao && alt != alteracoesDaFicha.end())
                        atual[i].soma(alt->second);
                }
            }
        }

        // The commitment groups of the sheets some line selects. Where a
        // line's movement condition is its sheet's own, a group with its
        // sheet's values of the tested columns takes the sheet's conditions
        // and only the other groups have the condition evaluated on them; a
        // line whose movement condition is not its sheet's has it evaluated
        // on every group.
        std::vector<int> equivalentes, proprias;
        for (int i = 0; i < n; ++i)
            (empenhoDaFicha[i] ? equivalentes : proprias).push_back(i);
        std::sort(lidas.begin(), lidas.end());
        std::unordered_map<QString, Grupo> grupos;
        const int campos = camposDoGrupo(colunasY);
        // One pass over the groups of `deFichas`: the sums and the marks of
        // the first block of `indices` lines when `comSomas`, else the marks
        // of the block from `inicio`.
        const auto passa = [&](const std::vector<int>& deFichas, const std::vector<int>& indices, int inicio,
                               bool comSomas, bool soDiferentes) {
            const int fimBloco = std::min(int(indices.size()), inicio + kLinhasPorConsulta);
            QString marcas;
            for (int k = inicio; k < fimBloco; ++k)
                marcas +=
                    QStringLiteral(", CASE WHEN (%1) THEN 1 ELSE 0 END").arg(linhas[indices[k]].empenho);
            QString diferente;
            if (soDiferentes) {
                QStringList iguais;
                for (int c = 1; c < colunasY.size(); ++c)
                    iguais << QStringLiteral(
                                  "Y.%1 IS NOT DISTINCT FROM D.%1 AND Y.TAMANHO_%2 IS NOT DISTINCT FROM "
                                  "OCTET_LENGTH(D.%1)")
                                  .arg(colunasY[c])
                                  .arg(c);
                diferente = QStringLiteral(" AND NOT (") + iguais.join(QStringLiteral(" AND ")) + u')';
            }
            const QString sql = passagem(colunasY, comSomas, marcas, diferente);
            const int primeiraMarca = campos + (comSomas ? 3 : 0);
            for (QVariantMap valores : faixasDeFichas(deFichas)) {
                if (comSomas)
                    valores[kFim] = m_dataFim;
                const auto q = abreConsulta(m_conexao, {sql, valores});
                for (q->first(); !q->eof(); q->next()) {
                    const QString k = textoDosCampos(*q, 0, campos);
                    auto g = grupos.find(k);
                    if (comSomas) {
                        g = grupos.try_emplace(k).first;
                        g->second.ficha = q->field(0).asInteger();
                        g->second.valoresY = valoresDoGrupo(*q, int(colunasY.size()));
                        g->second.empenhado = SomaExata::de(q->field(campos));
                        g->second.liquidado = SomaExata::de(q->field(campos + 1));
                        g->second.pago = SomaExata::de(q->field(campos + 2));
                    } else if (g == grupos.end()) {
                        throw std::logic_error("annex 8: a commitment group outside the pass of its sums");
                    }
                    g->second.avaliado = g->second.avaliado || soDiferentes;
                    g->second.marcas.resize(n);
                    for (int m = inicio; m < fimBloco; ++m)
                        g->second.marcas[indices[m]] = q->field(primeiraMarca + m - inicio).asInteger() == 1;
                }
            }
        };
        if (!lidas.empty()) {
            passa(lidas, proprias, 0, true, false);
            for (int inicio = kLinhasPorConsulta; inicio < int(proprias.size()); inicio += kLinhasPorConsulta)
                passa(lidas, proprias, inicio, false, false);
        }
        // The groups whose values are not their sheet's, where a line takes
        // its sheet's condition.
        std::vector<int> deOutros;
        for (const auto& [k, g] : grupos)
            if (g.valoresY != fichas.at(g.ficha).valoresY)
                deOutros.push_back(g.ficha);
        std::sort(deOutros.begin(), deOutros.end());
        deOutros.erase(std::unique(deOutros.begin(), deOutros.end()), deOutros.end());
        if (!deOutros.empty())
            for (int inicio = 0; inicio < int(equivalentes.size()); inicio += kLinhasPorConsulta)
                passa(deOutros, equivalentes, inicio, false, true);

        for (const auto& [k, g] : grupos) {
            const Ficha& f = fichas.at(g.ficha);
            const bool daFicha = g.valoresY == f.valoresY;
            if (!daFicha && !equivalentes.empty() && !g.avaliado)
                throw std::logic_error("annex 8: a commitment group the engine saw as its sheet's");
            for (int i = 0; i < n; ++i) {
                const bool doEmpenho = empenhoDaFicha[i] && daFicha ? true : g.marcas[i];
                if (!(*f.linhas)[i] || !doEmpenho)
                    continue;
                empenhado[i].soma(g.empenhado);
                liquidado[i].soma(g.liquidado);
                pago[i].soma(g.pago);
            }
        }
    }
    std::vector<Exatos> valores(n);
    for (int i = 0; i < n; ++i) {
        Exatos& v = valores[i];
        v[QStringLiteral("DOT_INICIAL")] = inicial[i];
        v[QStringLiteral("DOT_ATUAL")] = atual[i];
        v[QStringLiteral("DEMP_ACUMULADA")] = empenhado[i];
        v[QStringLiteral("DLIQ_ACUMULADA")] = liquidado[i];
        v[QStringLiteral("DPAG_ACUMULADA")] = pago[i];
        if (comNaoProcessada)
            v[QStringLiteral("NPROCESSADA")] = empenhado[i].menos(liquidado[i]);
    }
    return valores;
}

namespace {

std::tuple<QString, QString, QString, bool> chaveDaLinha(const CondicoesPorFicha& l, bool comNaoProcessada) {
    return {l.ficha, l.alteracao, l.empenho, comNaoProcessada};
}

} // namespace

void DespesaPorFicha::prepara(const std::vector<CondicoesPorFicha>& linhas, bool comNaoProcessada) {
    std::vector<CondicoesPorFicha> novas;
    std::set<std::tuple<QString, QString, QString, bool>> vistas;
    for (const CondicoesPorFicha& l : linhas) {
        const auto k = chaveDaLinha(l, comNaoProcessada);
        if (!m_prontos.count(k) && vistas.insert(k).second)
            novas.push_back(l);
    }
    std::vector<Exatos> v = calculaExatos(novas, comNaoProcessada);
    for (size_t i = 0; i < novas.size(); ++i)
        m_prontos[chaveDaLinha(novas[i], comNaoProcessada)] = std::move(v[i]);
}

DespesaPorFicha::Exatos DespesaPorFicha::exatos(const CondicoesPorFicha& linha, bool comNaoProcessada) {
    const auto k = chaveDaLinha(linha, comNaoProcessada);
    if (!m_prontos.count(k))
        prepara({linha}, comNaoProcessada);
    return m_prontos.at(k);
}

DespesaPorFicha::Valores DespesaPorFicha::valores(const CondicoesPorFicha& linha, bool comNaoProcessada) {
    return valoresDe(exatos(linha, comNaoProcessada));
}

} // namespace zuvera::fiscal::rreo::anexo8
