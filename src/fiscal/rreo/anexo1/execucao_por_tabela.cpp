#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo1/regras.h"
#include "fiscal/rreo/anexo3/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <QRegularExpression>
#include <vector>

// The expense lines from one read of each table: the budget lines with their
// codes and appropriations, their changes, and the commitments, liquidations
// and payments grouped by budget line and commitment class only; each line's
// condition is tested here, once per group of equal classes and codes, by the
// reader of the rules' conditions in the engine's own semantics.
namespace zuvera::fiscal::rreo::anexo1 {

namespace {

using anexo3::CondicoesLidas;
using anexo3::ValorColuna;

// The reader's first source stands for the class tested (Y), its second for
// the budget line (X, the conditions' D).
constexpr auto kClasse = CondicoesLidas::Contas;
constexpr auto kFicha = CondicoesLidas::Entidades;

// Each table's rows up to the end date, summed by budget line and commitment
// class: the columns of the line statements and the values summed. Every row
// read is up to the end date, so those of the period are those from its start.
struct Tabela {
    const char* sql;
    QList<std::pair<QString, int>> colunas; // a line statement's column and the field it sums
};

const Tabela kTabelas[] = {
    // Commitments of kind RD and those referring to one are not committed
    // expense; grouped by the commitment referred to as well, so that the
    // reference is looked up once per group.
    {"SELECT G.FICHA, G.CATEC_STN, G.PERIODO, G.ACUMULADA FROM (SELECT Y.FICHA, Y.CATEC_STN, "
     "COALESCE(Y.PKEMPA, 0) AS REFERIDO, SUM(CASE WHEN Y.DATAE >= :DATA_INI THEN "
     "Y.VADEM END) AS PERIODO, SUM(Y.VADEM) AS ACUMULADA FROM DESPES Y WHERE Y.DATAE + 0 <= :DATA_FIM AND "
     "COALESCE(Y.TPEM, '') <> 'RD' GROUP BY 1, 2, 3) G WHERE G.REFERIDO NOT IN (SELECT A.PKEMP FROM DESPES A "
     "WHERE A.TPEM = 'RD')",
     {{QStringLiteral("DEMP_BIM"), 2}, {QStringLiteral("DEMP_ACUMULADA"), 3}}},
    {"SELECT Y.FICHA, Y.CATEC_STN, SUM(CASE WHEN V.DATAE >= :DATA_INI THEN V.VADEM "
     "END) AS PERIODO, SUM(V.VADEM) AS ACUMULADA FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
     "WHERE V.DATAE + 0 <= :DATA_FIM GROUP BY 1, 2",
     {{QStringLiteral("DLIQ_BIM"), 2}, {QStringLiteral("DLIQ_ACUMULADA"), 3}}},
    {"SELECT Y.FICHA, Y.CATEC_STN, SUM(V.VALOR) AS ACUMULADA FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON "
     "Y.PKEMP = V.PKEMP WHERE V.DTLAN + 0 <= :DATA_FIM GROUP BY 1, 2",
     {{QStringLiteral("DPAG_ACUMULADA"), 2}}},
};

// A text's key that keeps a null apart from every text.
QString chave(const ValorColuna& v) {
    return v.tipo == ValorColuna::Nulo ? QStringLiteral("N") : u'T' + v.texto;
}

} // namespace

std::optional<std::map<int, QHash<QString, SomaExata>>> somaDespesas(dataset::Connection& conexao,
                                                                     const std::map<int, QString>& condicoes,
                                                                     const QDate& inicio, const QDate& fim) {
    static const QRegularExpression outrosApelidos(QStringLiteral("\\b[XT]\\.")),
        ficha(QStringLiteral("\\bD\\."));
    CondicoesLidas lidas;
    std::vector<std::pair<int, int>> linhas; // line code, condition read
    for (const auto& [codigo, condicao] : condicoes) {
        if (condicao.contains(outrosApelidos))
            return std::nullopt;
        const int lida = lidas.le(QString(condicao).replace(ficha, QStringLiteral("X.")), {},
                                  {kClasse, kFicha, std::nullopt});
        if (lida < 0)
            return std::nullopt;
        linhas.emplace_back(codigo, lida);
    }
    // The class is the only column tested on Y.
    const QStringList& deClasse = lidas.colunas(kClasse);
    if (deClasse.size() > 1 || (deClasse.size() == 1 && deClasse.first() != u"CATEC_STN"))
        return std::nullopt;
    const QStringList& daFicha = lidas.colunas(kFicha);

    const QVariantMap periodo = {{QStringLiteral("DATA_INI"), inicio}, {QStringLiteral("DATA_FIM"), fim}};
    const QVariantMap ate = {{QStringLiteral("DATA_FIM"), fim}};
    std::map<int, QHash<QString, SomaExata>> somas;

    // Each budget line's changes up to the end date.
    QHash<int, SomaExata> alteracoes;
    {
        const auto q = abreConsulta(
            conexao,
            {QStringLiteral("SELECT FICHA, SUM(VALOR) FROM DESALD WHERE DTLAN + 0 <= :DATA_FIM AND FICHA "
                            "IS NOT NULL GROUP BY FICHA"),
             ate});
        for (q->first(); !q->eof(); q->next())
            alteracoes[q->field(0).asInteger()].soma(q->field(1));
    }
    // Each budget line's codes, interned, with the lines its own class
    // passes; its appropriation, and its changes where it has one, count in
    // those lines (without an appropriation its changes are left out, as the
    // line statement's sum leaves them).
    struct Codigos {
        CondicoesLidas::Resultados testes;
        std::vector<char> passaClasse;
    };
    std::vector<Codigos> codigos;
    QHash<int, int> codigosDaFicha;
    {
        QString sql =
            QStringLiteral("SELECT FICHA, COALESCE(CATEC_STN, CATEC) AS CLASSE, COALESCE(DOTAC, 0), "
                           "DOTAC");
        for (const QString& c : daFicha)
            sql += QStringLiteral(", ") + c;
        const auto q = abreConsulta(conexao, {sql + QStringLiteral(" FROM DESDIS WHERE EXTRA = 'N'"), {}});
        constexpr int kCodigos = 4;
        QList<dataset::FieldType> tipos;
        for (int i = kCodigos; i < q->fieldCount(); ++i)
            tipos.append(q->field(i).type());
        if (!lidas.cabe(kFicha, tipos) || !lidas.cabe(kClasse, {q->field(1).type()}))
            return std::nullopt;
        QHash<QString, int> vistos;
        for (q->first(); !q->eof(); q->next()) {
            const ValorColuna classe = CondicoesLidas::valorDe(q->field(1));
            std::vector<ValorColuna> registro;
            QString k = chave(classe);
            for (int i = kCodigos; i < q->fieldCount(); ++i) {
                registro.push_back(CondicoesLidas::valorDe(q->field(i)));
                k += u'|' + chave(registro.back());
            }
            auto it = vistos.constFind(k);
            if (it == vistos.cend()) {
                Codigos c;
                c.testes = lidas.testes(kFicha, registro);
                const CondicoesLidas::Resultados daClasse = lidas.testes(kClasse, {classe});
                for (const auto& [linha, lida] : linhas)
                    c.passaClasse.push_back(lidas.avalia(lida, {&daClasse, &c.testes, nullptr}) == 1);
                codigos.push_back(std::move(c));
                it = vistos.insert(k, int(codigos.size() - 1));
            }
            const int ficha = q->field(0).asInteger();
            codigosDaFicha.insert(ficha, *it);
            const auto alteracao = alteracoes.constFind(ficha);
            const bool comAlteracao = !q->field(3).isNull() && alteracao != alteracoes.cend();
            const Codigos& c = codigos[size_t(*it)];
            for (size_t i = 0; i < linhas.size(); ++i) {
                if (!c.passaClasse[i])
                    continue;
                QHash<QString, SomaExata>& l = somas[linhas[i].first];
                l[QStringLiteral("DOT_INICIAL")].soma(q->field(2));
                SomaExata& atual = l[QStringLiteral("DOT_ATUAL")];
                atual.soma(q->field(2));
                if (comAlteracao)
                    atual.soma(*alteracao);
            }
        }
    }

    // A group counts in a line where both the budget line's class and the
    // commitment's pass its condition, with the budget line's codes.
    QHash<QString, std::pair<int, CondicoesLidas::Resultados>> classes;
    QHash<qint64, std::vector<int>> linhasDe;
    const auto linhasDoGrupo = [&](int deCodigos, const dataset::Field& classe) -> const std::vector<int>& {
        const ValorColuna v = CondicoesLidas::valorDe(classe);
        auto c = classes.find(chave(v));
        if (c == classes.end())
            c = classes.insert(chave(v), {int(classes.size()), lidas.testes(kClasse, {v})});
        const qint64 k = (qint64(deCodigos) << 32) | quint32(c->first);
        auto it = linhasDe.find(k);
        if (it == linhasDe.end()) {
            const Codigos& cod = codigos[size_t(deCodigos)];
            std::vector<int> l;
            for (size_t i = 0; i < linhas.size(); ++i)
                if (cod.passaClasse[i] &&
                    lidas.avalia(linhas[i].second, {&c->second, &cod.testes, nullptr}) == 1)
                    l.push_back(linhas[i].first);
            it = linhasDe.insert(k, l);
        }
        return *it;
    };

    for (const Tabela& t : kTabelas) {
        const QString sql = QString::fromLatin1(t.sql);
        const auto q = abreConsulta(conexao, {sql, sql.contains(u":DATA_INI") ? periodo : ate});
        for (q->first(); !q->eof(); q->next()) {
            if (q->field(0).isNull())
                continue;
            const auto f = codigosDaFicha.constFind(q->field(0).asInteger());
            if (f == codigosDaFicha.cend())
                continue;
            for (const int linha : linhasDoGrupo(*f, q->field(1))) {
                QHash<QString, SomaExata>& s = somas[linha];
                for (const auto& [coluna, campo] : t.colunas)
                    s[coluna].soma(q->field(campo));
            }
        }
    }
    return somas;
}

} // namespace zuvera::fiscal::rreo::anexo1
