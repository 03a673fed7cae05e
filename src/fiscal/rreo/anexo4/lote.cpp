#include "fiscal/rreo/anexo4/lote.h"

#include "fiscal/annex_store.h"
#include "fiscal/condicao_sql.h"
#include "fiscal/rreo/anexo4/regras.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <QHash>
#include <QRegularExpression>
#include <vector>

namespace zuvera::fiscal::rreo::anexo4 {

namespace {

// A statement text the engine takes whole; a longer batch is split.
constexpr qsizetype kMaiorTexto = 60000;

// The commitments of each budget line up to the end date, grouped by the
// columns the class tests read: M<i> marks the groups line i selects.
const QString kEmpenhos = QStringLiteral(
    "SELECT G.FICHA{COLUNAS} FROM (SELECT B.FICHA, B.VADEM{MARCAS} FROM (SELECT E.FICHA, E.CATEC_STN, "
    "E.CATEC, SUM(E.VADEM) AS VADEM FROM DESPES E WHERE E.DATAE + 0 <= :DATA_FIM GROUP BY E.FICHA, "
    "E.CATEC_STN, E.CATEC) B INNER JOIN DESDIS D ON D.FICHA = B.FICHA INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N') G GROUP BY G.FICHA");

// Liquidations and payments by their commitment's budget line and class.
const QString kLiquidacoes = QStringLiteral(
    "SELECT G.FICHA{COLUNAS} FROM (SELECT Y.FICHA, Y.VALOR{MARCAS} FROM (SELECT E.FICHA, E.CATEC_STN, "
    "E.CATEC, SUM(V.VADEM) AS VALOR FROM VIEWLIQ V INNER JOIN DESPES E ON E.PKEMP = V.PKEMP WHERE V.DATAE + "
    "0 <= :DATA_FIM GROUP BY E.FICHA, E.CATEC_STN, E.CATEC) Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
    "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N') G GROUP BY G.FICHA");
const QString kPagamentos = QStringLiteral(
    "SELECT G.FICHA{COLUNAS} FROM (SELECT Y.FICHA, Y.VALOR{MARCAS} FROM (SELECT E.FICHA, E.CATEC_STN, "
    "E.CATEC, SUM(V.VALOR) AS VALOR FROM RATEIO_PAGAMENTO V INNER JOIN DESPES E ON E.PKEMP = V.PKEMP WHERE "
    "V.DTLAN + 0 <= :DATA_FIM GROUP BY E.FICHA, E.CATEC_STN, E.CATEC) Y INNER JOIN DESDIS D ON D.FICHA = "
    "Y.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N') G GROUP BY "
    "G.FICHA");

// Each budget line with its changes up to the end date; B and D are the
// same line, TB and TABEMPRESA its entity, as the line statements name them.
const QString kDotacoes = QStringLiteral(
    "SELECT {COLUNAS} FROM (SELECT B.DOTAC, Z.VALOR AS ALTERACAO{MARCAS} FROM DESDIS B INNER JOIN TABEMPRESA "
    "TB ON TB.EMPRESA = B.EMPRESA INNER JOIN DESDIS D ON D.FICHA = B.FICHA INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = D.EMPRESA LEFT JOIN (SELECT Z.FICHA, SUM(Z.VALOR) AS VALOR FROM DESALD Z WHERE "
    "Z.DTLAN + 0 <= :DATA_FIM GROUP BY Z.FICHA) Z ON Z.FICHA = B.FICHA) G");

const QString kAuxiliar = QStringLiteral("SELECT {COLUNAS} FROM ANEXO_RREO_04_AUXILIAR Y");

QString texto(const QString& modelo, const QStringList& colunas, const QStringList& marcas = {}) {
    return preencheModelo(modelo, {{QStringLiteral("COLUNAS"), colunas.join(QString())},
                                   {QStringLiteral("MARCAS"), marcas.join(QString())}});
}

struct Linha {
    TrechosDespesa t;
    bool comDotacao = false;
    bool auxiliar = false;
    QString plano; // the split table's plan parameter, or its constant
};

// Lines in groups whose statement fits the engine.
QList<QList<int>> emGrupos(const QList<int>& linhas, const std::function<QString(const QList<int>&)>& sql) {
    if (linhas.size() <= 1 || sql(linhas).size() <= kMaiorTexto)
        return {linhas};
    const qsizetype meio = linhas.size() / 2;
    return emGrupos(linhas.mid(0, meio), sql) + emGrupos(linhas.mid(meio), sql);
}

QString n(int i) {
    return QString::number(i);
}

} // namespace

namespace {

// The national rules' year that serves a section of the run, when the
// batch reads it; 0 otherwise.
int anoDoLote(const Anexo4Run& run, int tipo) {
    if (TDmMontaAnexo4::regras(run) != RegrasAnexo4::Nacional)
        return 0;
    const int ano = TDmMontaAnexo4::anoRegras(run, tipo);
    return ano >= 2019 && ano <= 2025 ? ano : 0;
}

} // namespace

std::optional<ModeloDespesa> modeloDespesaDaLinha(const Anexo4Run& run, int codigoLinha, int tipo, bool ant) {
    const int ano = anoDoLote(run, tipo);
    if (!ano)
        return std::nullopt;
    if (ano <= 2020)
        return modeloDespesa2019(run, ano, codigoLinha, tipo, ant);
    if (ano <= 2022)
        return modeloDespesa2021(run, ano, codigoLinha, tipo, ant);
    return modeloDespesa2023(run, ano, codigoLinha, tipo, ant);
}

bool cabeNoLote(const ModeloDespesa& modelo, const Anexo4Run& run) {
    const TrechosDespesa t = trechosDespesa(modelo, run);
    for (const QString* s : {&t.emp, &t.liq, &t.pag, &t.dot, &t.alt, &t.aux})
        if (!semOuNoTopo(*s))
            return false;
    return true;
}

QList<FigurasDespesa> calculaDespesas(dataset::Connection& conexao, const QList<DespesaDoLote>& lote,
                                      const QDate& dataFim) {
    const int total = static_cast<int>(lote.size());
    std::vector<Linha> linhas;
    QVariantMap valores = {{QStringLiteral("DATA_FIM"), dataFim}};
    for (const DespesaDoLote& d : lote) {
        Linha l;
        l.t = trechosDespesa(d.modelo, d.run);
        l.comDotacao = d.modelo.comDotacao;
        l.auxiliar = d.modelo.auxiliar;
        l.plano = l.t.planoAuxiliar;
        if (l.auxiliar && l.plano == u":TIPO_PLANO") {
            l.plano = QStringLiteral(":PLANO_") + d.run.tipoPlano;
            valores.insert(l.plano.mid(1), d.run.tipoPlano);
        }
        linhas.push_back(l);
    }
    auto abre = [&](const QString& sql) {
        QVariantMap usados;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (sql.contains(u':' + it.key()))
                usados.insert(it.key(), it.value());
        return abreConsulta(conexao, {sql, usados});
    };

    std::vector<SomaExata> empenhado(total), liquidado(total), pago(total), dotInicial(total),
        dotAtual(total);
    // The budget lines with a commitment of each line up to the end date:
    // only their liquidations and payments count.
    QHash<int, std::vector<char>> comEmpenho;

    QList<int> todas;
    for (int i = 0; i < total; ++i)
        todas.append(i);

    auto empenhos = [&](const QList<int>& grupo) {
        QStringList colunas, marcas;
        for (int i : grupo) {
            marcas << QStringLiteral(", CASE WHEN %1 THEN 1 END AS M%2").arg(linhas[i].t.emp, n(i));
            colunas << QStringLiteral(", SUM(CASE WHEN G.M%1 = 1 THEN G.VADEM END) AS E%1, MAX(G.M%1) AS N%1")
                           .arg(n(i));
        }
        return texto(kEmpenhos, colunas, marcas);
    };
    for (const QList<int>& grupo : emGrupos(todas, empenhos)) {
        const auto q = abre(empenhos(grupo));
        for (q->first(); !q->eof(); q->next()) {
            std::vector<char>& marcas = comEmpenho[q->field(0).asInteger()];
            marcas.resize(total, 0);
            for (qsizetype k = 0; k < grupo.size(); ++k) {
                const int i = grupo.at(k);
                empenhado[i].soma(q->field(1 + 2 * k));
                if (!q->field(2 + 2 * k).isNull())
                    marcas[i] = 1;
            }
        }
    }

    auto movimentos = [&](const QString& modelo, const QString TrechosDespesa::*trecho,
                          std::vector<SomaExata>& somas) {
        auto sql = [&](const QList<int>& grupo) {
            QStringList colunas, marcas;
            for (int i : grupo) {
                marcas << QStringLiteral(", CASE WHEN %1 THEN 1 END AS M%2").arg(linhas[i].t.*trecho, n(i));
                colunas << QStringLiteral(", SUM(CASE WHEN G.M%1 = 1 THEN G.VALOR END) AS V%1").arg(n(i));
            }
            return texto(modelo, colunas, marcas);
        };
        for (const QList<int>& grupo : emGrupos(todas, sql)) {
            const auto q = abre(sql(grupo));
            for (q->first(); !q->eof(); q->next()) {
                const auto marcas = comEmpenho.constFind(q->field(0).asInteger());
                if (marcas == comEmpenho.cend())
                    continue;
                for (qsizetype k = 0; k < grupo.size(); ++k)
                    if ((*marcas)[grupo.at(k)])
                        somas[grupo.at(k)].soma(q->field(1 + static_cast<int>(k)));
            }
        }
    };
    movimentos(kLiquidacoes, &TrechosDespesa::liq, liquidado);
    movimentos(kPagamentos, &TrechosDespesa::pag, pago);

    QList<int> comDotacao, comAuxiliar;
    for (int i = 0; i < total; ++i) {
        if (linhas[i].comDotacao)
            comDotacao.append(i);
        if (linhas[i].auxiliar)
            comAuxiliar.append(i);
    }
    // A null dotation leaves the line's changes out of its updated dotation,
    // as the line statement's sum does.
    auto dotacoes = [&](const QList<int>& grupo) {
        QStringList colunas, marcas;
        for (int i : grupo) {
            marcas << QStringLiteral(", CASE WHEN %1 AND B.EXTRA = 'N' THEN 1 END AS M%3, CASE WHEN %2 AND "
                                     "D.EXTRA = 'N' THEN 1 END AS A%3")
                          .arg(linhas[i].t.dot, linhas[i].t.alt, n(i));
            colunas << QStringLiteral(
                           "SUM(CASE WHEN G.M%1 = 1 THEN G.DOTAC END) AS I%1, SUM(CASE WHEN G.M%1 = "
                           "1 THEN COALESCE(G.DOTAC + COALESCE(CASE WHEN G.A%1 = 1 THEN "
                           "G.ALTERACAO END, 0), 0) END) AS U%1")
                           .arg(n(i));
        }
        return texto(kDotacoes, {colunas.join(QStringLiteral(", "))}, marcas);
    };
    auto auxiliares = [&](const QList<int>& grupo) {
        QStringList colunas;
        for (int i : grupo) {
            const QString cond =
                QStringLiteral("%1 AND Y.TIPO_PLANO = %2").arg(linhas[i].t.aux, linhas[i].plano);
            colunas << QStringLiteral(
                           "SUM(CASE WHEN %1 THEN Y.DOT_INICIAL END) AS I%3, SUM(CASE WHEN %1 THEN "
                           "Y.DOT_INICIAL%2 END) AS U%3")
                           .arg(cond, linhas[i].t.alteracoesAuxiliar, n(i));
        }
        return texto(kAuxiliar, {colunas.join(QStringLiteral(", "))});
    };
    auto linhaUnica = [&](const QList<int>& selecionadas,
                          const std::function<QString(const QList<int>&)>& sql) {
        if (selecionadas.isEmpty())
            return;
        for (const QList<int>& grupo : emGrupos(selecionadas, sql)) {
            const auto q = abre(sql(grupo));
            if (q->isEmpty())
                continue;
            for (qsizetype k = 0; k < grupo.size(); ++k) {
                dotInicial[grupo.at(k)].soma(q->field(static_cast<int>(2 * k)));
                dotAtual[grupo.at(k)].soma(q->field(static_cast<int>(2 * k + 1)));
            }
        }
    };
    linhaUnica(comDotacao, dotacoes);
    linhaUnica(comAuxiliar, auxiliares);

    QList<FigurasDespesa> figuras;
    for (int i = 0; i < total; ++i) {
        FigurasDespesa f;
        f.dotInicial = dotInicial[i].valor();
        f.dotAtual = dotAtual[i].valor();
        f.empenhado = empenhado[i].valor();
        f.liquidado = liquidado[i].valor();
        f.pago = pago[i].valor();
        f.naoProcessado = empenhado[i].mais(liquidado[i], -1).valor();
        figuras.append(f);
    }
    return figuras;
}

namespace {

// Each revenue entry with all its changes and its collections up to the end
// date; Y is the same entry, as the line statements name it there.
const QString kReceitas = QStringLiteral(
    "SELECT {COLUNAS} FROM (SELECT A.TOTOR, Z.VALOR AS ALTERACAO, R.VAREC AS ARRECADACAO{MARCAS} FROM RECDIS "
    "A INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = A.EMPRESA INNER JOIN RECDIS Y ON Y.FICHA = A.FICHA LEFT "
    "JOIN (SELECT L.FICHA, SUM(L.VALOR) AS VALOR FROM RECALP L GROUP BY L.FICHA) Z ON Z.FICHA = A.FICHA LEFT "
    "JOIN (SELECT L.FICHA, SUM(L.VAREC) AS VAREC FROM RECEIT L WHERE L.DTLAN + 0 <= :DATA_FIM GROUP BY "
    "L.FICHA) R ON R.FICHA = A.FICHA) G");

// Each deduction entry A by the entry C it deducts, with the changes and
// collections of the pair; Y and X are A and C as the line statements name
// them there, TB and TABEMPRESA the entity of A.
const QString kDeducoes = QStringLiteral(
    "SELECT {COLUNAS} FROM (SELECT P.VALOR, Z.VALOR AS ALTERACAO, R.VAREC AS ARRECADACAO{MARCAS} FROM "
    "(SELECT A.FICHA AS FICHA, B.FICHA AS DEDUZ, SUM(B.VALOR) AS VALOR FROM RECDIS A INNER JOIN "
    "RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA GROUP BY A.FICHA, "
    "B.FICHA) P INNER JOIN RECDIS A ON A.FICHA = P.FICHA INNER JOIN RECDIS C ON C.FICHA = P.DEDUZ INNER JOIN "
    "TABEMPRESA TB ON TB.EMPRESA = A.EMPRESA INNER JOIN RECDIS Y ON Y.FICHA = A.FICHA INNER JOIN RECDIS X ON "
    "X.FICHA = C.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = Y.EMPRESA LEFT JOIN (SELECT L.FICHA, "
    "L.FICHA_DEDUZ, SUM(L.VALOR) AS VALOR FROM RECALP L GROUP BY L.FICHA, L.FICHA_DEDUZ) Z ON Z.FICHA = "
    "P.FICHA AND Z.FICHA_DEDUZ = P.DEDUZ LEFT JOIN (SELECT L.FICHA, L.FICHADEDUZ, SUM(L.VAREC) AS VAREC FROM "
    "RECEIT L WHERE L.DTLAN + 0 <= :DATA_FIM GROUP BY L.FICHA, L.FICHADEDUZ) R ON R.FICHA = P.FICHA AND "
    "R.FICHADEDUZ = P.DEDUZ) G");

} // namespace

AnnexStatement razaoPelaConta(const AnnexStatement& proprio) {
    static const QRegularExpression data(QStringLiteral("\\b(datae) <= (:DATA(_FIM)?) "),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QString entidade = QStringLiteral("TABEMPRESA.EMPRESA = CONDIA_OXB.UG WHERE ");
    QString sql = proprio.sql;
    if (sql.count(data) != 1 || sql.count(entidade) != 1)
        return proprio;
    sql.replace(data, QStringLiteral("\\1 + 0 <= \\2 "));
    sql.replace(entidade, QStringLiteral("TABEMPRESA.EMPRESA = CONDIA_OXB.UG + 0 WHERE "));
    return {sql, proprio.params};
}

std::optional<ModeloReceita> modeloReceitaDaLinha(const Anexo4Run& run, int codigoLinha, int tipo, bool ant) {
    const int ano = anoDoLote(run, tipo);
    if (!ano)
        return std::nullopt;
    if (ano <= 2020)
        return modeloReceita2019(run, ano, codigoLinha, tipo, ant);
    if (ano <= 2022)
        return modeloReceita2021(run, ano, codigoLinha, tipo);
    return modeloReceita2023(run, ano, codigoLinha, tipo);
}

bool cabeNoLote(const ModeloReceita& modelo) {
    const TrechosReceita t = trechosReceita(modelo);
    for (const QString* s :
         {&t.previsao, &t.movimento, &t.previsaoDeducao, &t.alteracaoDeducao, &t.arrecadacaoDeducao})
        if (!semOuNoTopo(*s))
            return false;
    return true;
}

QList<FigurasReceita> calculaReceitas(dataset::Connection& conexao, const QList<ModeloReceita>& modelos,
                                      const QDate& dataFim) {
    const int total = static_cast<int>(modelos.size());
    std::vector<TrechosReceita> trechos;
    for (const ModeloReceita& m : modelos)
        trechos.push_back(trechosReceita(m));
    std::vector<SomaExata> previsto(total), atualizado(total), acumulado(total);
    QList<int> todas;
    for (int i = 0; i < total; ++i)
        todas.append(i);

    // Per line: the entries it takes (M), whether their changes and
    // collections count (S, T); a null forecast leaves the changes out of
    // the updated forecast, as the line statement's sum does.
    auto sql = [&](const QString& modelo, const QString TrechosReceita::*entrada,
                   const QString TrechosReceita::*alteracao, const QString TrechosReceita::*arrecadacao,
                   const QString& valor) {
        return [=, &trechos](const QList<int>& grupo) {
            QStringList colunas, marcas;
            for (int i : grupo) {
                const TrechosReceita& t = trechos[i];
                marcas << QStringLiteral(
                              ", CASE WHEN %1 THEN 1 END AS M%4, CASE WHEN %2 THEN 1 END AS S%4, CASE "
                              "WHEN %3 THEN 1 END AS T%4")
                              .arg(t.*entrada, t.*alteracao, t.*arrecadacao, n(i));
                colunas << QStringLiteral(
                               "SUM(CASE WHEN G.M%1 = 1 THEN G.%2 END) AS P%1, SUM(CASE WHEN G.M%1 = 1 "
                               "THEN G.%2 + COALESCE(CASE WHEN G.S%1 = 1 THEN G.ALTERACAO END, 0) END) "
                               "AS U%1, SUM(CASE WHEN G.M%1 = 1 AND G.T%1 = 1 THEN G.ARRECADACAO END) "
                               "AS R%1")
                               .arg(n(i), valor);
            }
            return texto(modelo, {colunas.join(QStringLiteral(", "))}, marcas);
        };
    };
    const std::function<QString(const QList<int>&)> consultas[] = {
        sql(kReceitas, &TrechosReceita::previsao, &TrechosReceita::movimento, &TrechosReceita::movimento,
            QStringLiteral("TOTOR")),
        sql(kDeducoes, &TrechosReceita::previsaoDeducao, &TrechosReceita::alteracaoDeducao,
            &TrechosReceita::arrecadacaoDeducao, QStringLiteral("VALOR"))};
    if (total > 0)
        for (const auto& consulta : consultas)
            for (const QList<int>& grupo : emGrupos(todas, consulta)) {
                const auto q =
                    abreConsulta(conexao, {consulta(grupo), {{QStringLiteral("DATA_FIM"), dataFim}}});
                if (q->isEmpty())
                    continue;
                for (qsizetype k = 0; k < grupo.size(); ++k) {
                    const int c = static_cast<int>(3 * k);
                    previsto[grupo.at(k)].soma(q->field(c));
                    atualizado[grupo.at(k)].soma(q->field(c + 1));
                    acumulado[grupo.at(k)].soma(q->field(c + 2));
                }
            }

    QList<FigurasReceita> figuras;
    for (int i = 0; i < total; ++i)
        figuras.append({previsto[i].valor(), atualizado[i].valor(), acumulado[i].valor()});
    return figuras;
}

} // namespace zuvera::fiscal::rreo::anexo4
