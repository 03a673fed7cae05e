#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo3/monta_anexo3.h"
#include "fiscal/rreo/anexo3/regras.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <map>
#include <QRegularExpression>
#include <stdexcept>
#include <vector>

// The reads of the lines' amounts: one line's own statement, or every line
// of a pass at once from the grouped forms of the template.
namespace zuvera::fiscal::rreo {

using namespace anexo3;

namespace {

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
    QList<int> codigos;
    QList<LeituraLinha> leituras;
};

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

QList<int> TDmMontaAnexo3::linhasAgrupadas(const Anexo3Run& run, const QList<int>& codigos,
                                           bool filtroAnoAtual, const QString& filtroAno) {
    return agrupadas(run, codigos, filtroAnoAtual, filtroAno).codigos;
}

std::map<int, ValoresLinha> TDmMontaAnexo3::valoresDasLinhas(dataset::Connection& conexao,
                                                             const Anexo3Run& run, const QList<int>& codigos,
                                                             bool filtroAnoAtual, const QString& filtroAno,
                                                             int mesReferencia, bool comDotacao) {
    std::map<int, ValoresLinha> result;
    const Agrupadas grupo = agrupadas(run, codigos, filtroAnoAtual, filtroAno);
    const QList<int>& agrupadas = grupo.codigos;
    for (int codigo : codigos)
        if (!agrupadas.contains(codigo) && !result.contains(codigo))
            result[codigo] = valoresDaLinha(
                conexao, GetFiltro(run, codigo, filtroAnoAtual, filtroAno, mesReferencia, comDotacao));
    QVariantMap params{{QStringLiteral("MES_REFERENCIA"), mesReferencia}};
    QList<CondicoesLinha> condicoes;
    for (qsizetype i = 0; i < grupo.leituras.size(); ++i)
        condicoes.append(renomeia(*grupo.leituras.at(i).condicoes, i + 1, params));
    const std::optional<Modelo> modelo =
        grupo.leituras.isEmpty() ? std::nullopt : std::optional<Modelo>(grupo.leituras.first().modelo);
    if (agrupadas.isEmpty())
        return result;
    for (int codigo : agrupadas)
        result[codigo];

    const auto coluna = [](QChar parte, qsizetype i) { return parte + QString::number(i + 1); };
    // The lines of each account's collections and those of each pair of a
    // deduction account and the account it deducts, then the collections
    // by account, deducted account and month, summed exactly.
    std::vector<std::map<int, SomaExata>> meses(agrupadas.size());
    {
        QHash<int, QList<qsizetype>> linhasDaConta;
        auto contas = abreConsulta(conexao, {consultaContasAgrupada(condicoes, *modelo), params});
        for (contas->first(); !contas->eof(); contas->next())
            for (qsizetype i = 0; i < agrupadas.size(); ++i)
                if (!contas->fieldByName(coluna(u'A', i)).isNull())
                    linhasDaConta[contas->fieldByName(u"FICHA").asInteger()].append(i);
        QHash<std::pair<int, int>, QList<qsizetype>> linhasDoPar;
        auto pares = abreConsulta(conexao, {consultaDeducoesAgrupada(condicoes, *modelo), params});
        for (pares->first(); !pares->eof(); pares->next())
            for (qsizetype i = 0; i < agrupadas.size(); ++i)
                if (!pares->fieldByName(coluna(u'D', i)).isNull())
                    linhasDoPar[{pares->fieldByName(u"FICHA").asInteger(),
                                 pares->fieldByName(u"FICHADEDUZ").asInteger()}]
                        .append(i);
        auto q = abreConsulta(conexao, {consultaArrecadacoesAgrupada(filtroAno), params});
        const dataset::Field& ficha = q->fieldByName(u"FICHA");
        const dataset::Field& deduzida = q->fieldByName(u"FICHADEDUZ");
        const dataset::Field& mes = q->fieldByName(u"MES");
        const dataset::Field& valor = q->fieldByName(u"VALOR");
        for (q->first(); !q->eof(); q->next()) {
            if (ficha.isNull())
                continue;
            if (const auto it = linhasDaConta.constFind(ficha.asInteger()); it != linhasDaConta.cend())
                for (const qsizetype i : *it)
                    meses[i][mes.asInteger()].soma(valor);
            if (deduzida.isNull())
                continue;
            if (const auto it = linhasDoPar.constFind({ficha.asInteger(), deduzida.asInteger()});
                it != linhasDoPar.cend())
                for (const qsizetype i : *it)
                    meses[i][mes.asInteger()].soma(valor);
        }
    }
    for (qsizetype i = 0; i < agrupadas.size(); ++i)
        for (const auto& [mes, e] : meses[i])
            if (e.presente())
                result[agrupadas.at(i)].insert(doisDigitos(mes), {e.valor(), 0});
    if (!comDotacao || !modelo->comOrcamento)
        return result;
    std::vector<SomaExata> dotacao(agrupadas.size());
    const auto soma = [&](const QString& sql, QChar parte) {
        auto q = abreConsulta(conexao, {sql, params});
        for (q->first(); !q->eof(); q->next())
            for (qsizetype i = 0; i < agrupadas.size(); ++i)
                dotacao[i].soma(q->fieldByName(coluna(parte, i)));
    };
    soma(consultaDotacaoAgrupada(condicoes, *modelo), u'B');
    if (modelo->deducoesOrcadas)
        soma(consultaDeducoesOrcadasAgrupada(condicoes), u'O');
    for (qsizetype i = 0; i < agrupadas.size(); ++i)
        if (dotacao[i].presente())
            result[agrupadas.at(i)].insert(QString(), {0, dotacao[i].valor()});
    return result;
}

} // namespace zuvera::fiscal::rreo
