#include "fiscal/rreo/anexo4/lote.h"

#include "fiscal/annex_store.h"
#include "fiscal/condicao_sql.h"
#include "fiscal/rreo/anexo4/regras.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace zuvera::fiscal::rreo::anexo4 {

namespace {

// A statement text the engine takes whole; a longer batch is split.
constexpr qsizetype kMaiorTexto = 60000;

QString n(qsizetype i) {
    return QString::number(i);
}

// The terms a condition joins by AND outside parentheses and quotes, in
// order, each without its blanks and enclosing parentheses.
QStringList partesE(const QString& condicao) {
    QStringList r;
    const auto guarda = [&](QString t) {
        t = t.simplified();
        // Parentheses that enclose the whole term.
        while (t.startsWith(u'(') && t.endsWith(u')')) {
            int profundidade = 0;
            bool fechaAntes = false;
            for (qsizetype i = 0; i < t.size() - 1; ++i) {
                profundidade += t.at(i) == u'(' ? 1 : t.at(i) == u')' ? -1 : 0;
                if (profundidade == 0) {
                    fechaAntes = true;
                    break;
                }
            }
            if (fechaAntes)
                break;
            t = t.mid(1, t.size() - 2).simplified();
        }
        if (!t.isEmpty() && !r.contains(t))
            r.append(t);
    };
    int profundidade = 0;
    bool aspas = false;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < condicao.size(); ++i) {
        const QChar ch = condicao.at(i);
        if (ch == u'\'')
            aspas = !aspas;
        else if (!aspas && ch == u'(')
            ++profundidade;
        else if (!aspas && ch == u')')
            --profundidade;
        else if (!aspas && profundidade == 0 && ch.isSpace() &&
                 condicao.mid(i + 1, 4).compare(QStringLiteral("AND "), Qt::CaseInsensitive) == 0) {
            guarda(condicao.mid(inicio, i - inicio));
            inicio = i + 4;
        }
    }
    guarda(condicao.mid(inicio));
    return r;
}

// The terms of a condition that holds exactly where each of them holds: one
// with no OR outside parentheses, and no AND that is not a conjunction (a
// BETWEEN's or one inside a CASE). Empty for any other.
QStringList termosE(const QString& condicao) {
    static const QRegularExpression outroE(QStringLiteral("\\b(BETWEEN|CASE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!semOuNoTopo(condicao) || condicao.contains(outroE))
        return {};
    return partesE(condicao);
}

// The conditions of one statement's lines, each written once as a column
// K<n> that is 1 on the rows where it holds. Lines, and places of a line,
// that test alike share their column, so that the engine tests each
// condition once per row; the rows come back one by one and each line sums
// here those of its columns. A mark is the columns that must all hold: a
// condition that is a class test AND other terms is marked by the two, and a
// revenue condition by each of its terms, which many lines share.
class Marcas {
public:
    // The mark of a condition, added at its first use.
    int de(const QString& condicao) { return marca({coluna(condicao)}); }
    // The mark of `a` AND `b`.
    int deAmbas(const QString& a, const QString& b) { return marca({coluna(a), coluna(b)}); }
    // The mark of a condition that is terms joined by AND: a column for each
    // term, which the other lines' conditions share.
    int deTermos(const QString& condicao) {
        const QStringList partes = termosE(condicao);
        if (partes.isEmpty())
            return de(condicao);
        QList<int> colunas;
        for (const QString& t : partes)
            colunas.append(coluna(t));
        std::sort(colunas.begin(), colunas.end());
        colunas.erase(std::unique(colunas.begin(), colunas.end()), colunas.end());
        return marca(colunas);
    }

    // ", CASE WHEN ... THEN 1 END AS K0, ..." in order.
    QString colunas() const {
        QString s;
        for (qsizetype k = 0; k < m_textos.size(); ++k)
            s += QStringLiteral(", CASE WHEN %1 THEN 1 END AS K%2").arg(m_textos.at(k), n(k));
        return s;
    }
    const QList<QList<int>>& marcas() const { return m_marcas; }

private:
    int coluna(const QString& condicao) {
        const auto it = m_colunas.constFind(condicao);
        if (it != m_colunas.cend())
            return *it;
        m_textos.append(condicao);
        const int coluna = static_cast<int>(m_textos.size() - 1);
        m_colunas.insert(condicao, coluna);
        return coluna;
    }
    int marca(const QList<int>& colunas) {
        const qsizetype i = m_marcas.indexOf(colunas);
        if (i >= 0)
            return static_cast<int>(i);
        m_marcas.append(colunas);
        return static_cast<int>(m_marcas.size() - 1);
    }

    QStringList m_textos;
    QHash<QString, int> m_colunas;
    QList<QList<int>> m_marcas;
};

// One statement of a batch: its text, the field of its first column, the
// columns of each mark, and per line of its group the mark of each of the
// line's places.
struct Consulta {
    QString sql;
    int primeira = 0;
    QList<QList<int>> marcas;
    QList<QList<int>> colunas;

    bool marcada(const dataset::DataSet& q, qsizetype linha, int lugar) const {
        for (int k : colunas.at(marcas.at(linha).at(lugar)))
            if (q.field(primeira + k).isNull())
                return false;
        return true;
    }
};

using Monta = std::function<Consulta(const QList<int>&)>;

// The statement `monta` writes for the lines, split into groups whose text
// the engine takes; `le` reads each group's.
void porGrupos(const QList<int>& linhas, const Monta& monta,
               const std::function<void(const QList<int>&, const Consulta&)>& le) {
    if (linhas.isEmpty())
        return;
    const Consulta c = monta(linhas);
    if (linhas.size() > 1 && c.sql.size() > kMaiorTexto) {
        const qsizetype meio = linhas.size() / 2;
        porGrupos(linhas.mid(0, meio), monta, le);
        porGrupos(linhas.mid(meio), monta, le);
        return;
    }
    le(linhas, c);
}

QList<int> ate(int total) {
    QList<int> todas;
    for (int i = 0; i < total; ++i)
        todas.append(i);
    return todas;
}

// Each budget line's commitments grouped by the columns the class tests
// read, each commitment with the sums of its own movements up to the end
// date ({MOVIMENTOS}), so that one pass over the commitments serves
// commitments, liquidations and payments alike. A group holds every
// commitment's movements, and EMPENHOS counts its commitments up to the end
// date, the only ones committed. Only the budget lines some line can take
// ({FICHAS}, the lines' budget terms alone) are read, each with its own
// commitments by their budget line: the scheme's are a small part of the
// budget. Each group's class, as the lines' tests read it, is a column of
// its own: the engine prepares a long statement several times faster when
// its tests name a column than when each repeats the expression.
const QString kEmpenhos = QStringLiteral(
    "SELECT B.FICHA, B.EMPENHOS, B.VADEM{COLUNAS}{MARCAS} FROM (SELECT E.FICHA, E.CATEC_STN, E.CATEC, "
    "COALESCE(E.CATEC_STN, E.CATEC) AS CLASSE_EMPENHO, COUNT(E.EMPENHO) AS EMPENHOS, SUM(E.VADEM) AS "
    "VADEM{SOMAS} FROM (SELECT E.FICHA, E.CATEC_STN, E.CATEC, "
    "CASE WHEN E.DATAE <= :DATA_FIM THEN 1 END AS EMPENHO, CASE WHEN E.DATAE <= :DATA_FIM THEN E.VADEM END "
    "AS VADEM{MOVIMENTOS} FROM DESDIS D INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA INNER JOIN "
    "DESPES E ON E.FICHA = D.FICHA WHERE D.EXTRA = 'N' AND ({FICHAS})) E GROUP BY E.FICHA, E.CATEC_STN, "
    "E.CATEC) B INNER JOIN DESDIS D ON D.FICHA = B.FICHA INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = "
    "D.EMPRESA WHERE D.EXTRA = 'N'");

// A commitment's movements: the column, its sum for the commitment E, and
// the line's condition on them.
struct Movimento {
    QString coluna;
    QString soma;
    QString TrechosDespesa::*trecho;
};
const Movimento kMovimentos[] = {
    {QStringLiteral("LIQUIDADO"),
     QStringLiteral(
         "SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = E.PKEMP AND V.DATAE + 0 <= :DATA_FIM"),
     &TrechosDespesa::liq},
    {QStringLiteral("PAGO"),
     QStringLiteral(
         "SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V WHERE V.PKEMP = E.PKEMP AND V.DTLAN + 0 <= :DATA_FIM"),
     &TrechosDespesa::pag},
};

// Each budget line some line can take ({FICHAS}) with its changes up to the
// end date. Its class is a column of a group of one budget line (C), as the
// commitments' is, for the same reason.
const QString kDotacoes = QStringLiteral(
    "SELECT D.DOTAC, Z.VALOR AS ALTERACAO{MARCAS} FROM (SELECT D.FICHA, COALESCE(D.CATEC_STN, D.CATEC) AS "
    "CLASSE_DOTACAO FROM DESDIS D INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA WHERE D.EXTRA = "
    "'N' AND ({FICHAS}) GROUP BY D.FICHA, D.CATEC_STN, D.CATEC) C INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
    "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA LEFT JOIN (SELECT Z.FICHA, SUM(Z.VALOR) AS "
    "VALOR FROM DESALD Z WHERE Z.DTLAN + 0 <= :DATA_FIM GROUP BY Z.FICHA) Z ON Z.FICHA = D.FICHA");

const QString kAuxiliar = QStringLiteral("SELECT {COLUNAS} FROM ANEXO_RREO_04_AUXILIAR Y");

// The budget terms of a line's place alone: its selection with a class
// test that every row passes. Each selection takes its class test in AND,
// so a budget line it rejects here holds none of the place's rows.
QString soFicha(const ModeloDespesa& m, LugarDespesa lugar) {
    return u'(' +
           m.selecao(lugar, QStringLiteral("(1 = 1)"), QStringLiteral("D."), QStringLiteral("TABEMPRESA.")) +
           u')';
}

// The budget terms of a group of lines, each written once.
QString algumaFicha(const QStringList& termos) {
    QStringList unicos;
    for (const QString& t : termos)
        if (!unicos.contains(t))
            unicos.append(t);
    return unicos.join(QStringLiteral(" OR "));
}

// A commitments' test with the group's class read from its column.
QString naClasse(QString condicao) {
    return condicao.replace(QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"),
                            QStringLiteral("B.CLASSE_EMPENHO"));
}

// A dotations' test likewise.
QString naClasseDotacao(QString condicao) {
    return condicao.replace(QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"),
                            QStringLiteral("C.CLASSE_DOTACAO"));
}

// The mark of a condition that may be a class test AND other terms: the two
// apart where it is exactly that (no OR outside parentheses, so it holds
// where both hold), otherwise the whole.
int marcaComClasse(Marcas& marcas, const QString& condicao, const QString& classe) {
    if (classe.isEmpty() || !condicao.startsWith(classe) || !semOuNoTopo(classe) || !semOuNoTopo(condicao))
        return marcas.de(condicao);
    const QString resto = condicao.mid(classe.size()).trimmed();
    if (resto.isEmpty())
        return marcas.de(classe);
    if (!resto.startsWith(QStringLiteral("AND "), Qt::CaseInsensitive) || !semOuNoTopo(resto.mid(4)))
        return marcas.de(condicao);
    return marcas.deAmbas(classe, resto.mid(4).trimmed());
}

struct Linha {
    TrechosDespesa t;
    QString classe;        // the commitments' class test, as its places write it
    QString classeDotacao; // the dotations' likewise
    QString ficha;         // the budget terms of its commitments
    QString dotacao;       // and of its dotations
    bool comDotacao = false;
    bool auxiliar = false;
    QString plano; // the split table's plan parameter, or its constant
};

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
    const TrechosDespesa t = trechosDespesa(modelo, run, Apelidos::DoLote);
    for (const QString* s : {&t.emp, &t.liq, &t.pag, &t.dot, &t.alt, &t.aux})
        if (!semOuNoTopo(*s))
            return false;
    return true;
}

QList<FigurasDespesa> calculaDespesas(dataset::Connection& conexao, const QList<DespesaDoLote>& lote,
                                      const QDate& dataFim, FigurasDoLote figuras) {
    const int total = static_cast<int>(lote.size());
    const bool todas = figuras == FigurasDoLote::Todas;
    std::vector<Linha> linhas;
    QVariantMap valores = {{QStringLiteral("DATA_FIM"), dataFim}};
    for (const DespesaDoLote& d : lote) {
        Linha l;
        l.t = trechosDespesa(d.modelo, d.run, Apelidos::DoLote);
        l.classe =
            naClasse(textoCondicao(d.modelo.expressaoClasse.arg(QStringLiteral("B")), d.modelo.classe));
        l.classeDotacao = naClasseDotacao(
            textoCondicao(QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"), d.modelo.dotacao));
        l.ficha = soFicha(d.modelo, LugarDespesa::Empenho);
        l.dotacao = soFicha(d.modelo, LugarDespesa::Dotacao);
        l.comDotacao = todas && d.modelo.comDotacao;
        l.auxiliar = todas && d.modelo.auxiliar;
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

    // The payments only where they are shown.
    const qsizetype movimentos = todas ? std::size(kMovimentos) : 1;
    std::vector<SomaExata> empenhado(total), dotInicial(total), dotAtual(total);
    std::vector<std::vector<SomaExata>> movimentado(movimentos, std::vector<SomaExata>(total));

    const Monta empenhos = [&](const QList<int>& grupo) {
        Consulta c;
        QString colunas, somas, porEmpenho;
        for (qsizetype m = 0; m < movimentos; ++m) {
            const Movimento& mv = kMovimentos[m];
            porEmpenho += QStringLiteral(", (%1) AS %2").arg(mv.soma, mv.coluna);
            somas += QStringLiteral(", SUM(E.%1) AS %1").arg(mv.coluna);
            colunas += QStringLiteral(", B.%1").arg(mv.coluna);
        }
        Marcas marcas;
        QStringList fichas;
        for (int i : grupo) {
            fichas.append(linhas[i].ficha);
            const QString& classe = linhas[i].classe;
            QList<int> m = {marcaComClasse(marcas, naClasse(linhas[i].t.emp), classe)};
            for (qsizetype k = 0; k < movimentos; ++k)
                m.append(marcaComClasse(marcas, naClasse(linhas[i].t.*kMovimentos[k].trecho), classe));
            c.marcas.append(m);
        }
        c.primeira = static_cast<int>(3 + movimentos);
        c.colunas = marcas.marcas();
        c.sql = preencheModelo(kEmpenhos, {{QStringLiteral("COLUNAS"), colunas},
                                           {QStringLiteral("SOMAS"), somas},
                                           {QStringLiteral("MOVIMENTOS"), porEmpenho},
                                           {QStringLiteral("FICHAS"), algumaFicha(fichas)},
                                           {QStringLiteral("MARCAS"), marcas.colunas()}});
        return c;
    };
    // A line takes the movements of a budget line only where it has one of
    // its commitments up to the end date there: each budget line's are kept
    // apart until all its groups are read.
    struct Ficha {
        std::vector<char> comEmpenho;
        std::vector<std::vector<SomaExata>> movimentos;
    };
    porGrupos(ate(total), empenhos, [&](const QList<int>& grupo, const Consulta& c) {
        QHash<int, Ficha> fichas;
        const auto q = abre(c.sql);
        for (q->first(); !q->eof(); q->next()) {
            Ficha& f = fichas[q->field(0).asInteger()];
            if (f.comEmpenho.empty()) {
                f.comEmpenho.assign(grupo.size(), 0);
                f.movimentos.assign(movimentos, std::vector<SomaExata>(grupo.size()));
            }
            const bool comEmpenho = q->field(1).asInteger() > 0;
            for (qsizetype k = 0; k < grupo.size(); ++k) {
                if (c.marcada(*q, k, 0)) {
                    empenhado[grupo.at(k)].soma(q->field(2));
                    f.comEmpenho[k] = f.comEmpenho[k] || comEmpenho;
                }
                for (qsizetype m = 0; m < movimentos; ++m)
                    if (c.marcada(*q, k, static_cast<int>(1 + m)))
                        f.movimentos[m][k].soma(q->field(static_cast<int>(3 + m)));
            }
        }
        for (const Ficha& f : fichas)
            for (qsizetype k = 0; k < grupo.size(); ++k)
                if (f.comEmpenho[k])
                    for (qsizetype m = 0; m < movimentos; ++m)
                        movimentado[m][grupo.at(k)].soma(f.movimentos[m][k]);
    });

    QList<int> comDotacao, comAuxiliar;
    for (int i = 0; i < total; ++i) {
        if (linhas[i].comDotacao)
            comDotacao.append(i);
        if (linhas[i].auxiliar)
            comAuxiliar.append(i);
    }
    const Monta dotacoes = [&](const QList<int>& grupo) {
        Consulta c;
        Marcas marcas;
        QStringList fichas;
        for (int i : grupo) {
            fichas.append(linhas[i].dotacao);
            const QString& classe = linhas[i].classeDotacao;
            c.marcas.append({marcaComClasse(marcas, naClasseDotacao(linhas[i].t.dot), classe),
                             marcaComClasse(marcas, naClasseDotacao(linhas[i].t.alt), classe)});
        }
        c.primeira = 2;
        c.colunas = marcas.marcas();
        c.sql = preencheModelo(kDotacoes, {{QStringLiteral("MARCAS"), marcas.colunas()},
                                           {QStringLiteral("FICHAS"), algumaFicha(fichas)}});
        return c;
    };
    // A null dotation leaves the line's changes out of its updated dotation,
    // as the line statement's sum does.
    porGrupos(comDotacao, dotacoes, [&](const QList<int>& grupo, const Consulta& c) {
        const auto q = abre(c.sql);
        for (q->first(); !q->eof(); q->next()) {
            const dataset::Field& dotacao = q->field(0);
            for (qsizetype k = 0; k < grupo.size(); ++k) {
                if (!c.marcada(*q, k, 0) || dotacao.isNull())
                    continue;
                dotInicial[grupo.at(k)].soma(dotacao);
                dotAtual[grupo.at(k)].soma(dotacao);
                if (c.marcada(*q, k, 1))
                    dotAtual[grupo.at(k)].soma(q->field(1));
            }
        }
    });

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
        return Consulta{
            preencheModelo(kAuxiliar, {{QStringLiteral("COLUNAS"), colunas.join(QStringLiteral(", "))}}),
            0,
            {},
            {}};
    };
    // The split table is small: its one row of sums per group. Most
    // municipalities leave it empty, and the long statement would take
    // longer to prepare than the table to read.
    if (!comAuxiliar.isEmpty() &&
        abre(QStringLiteral("SELECT FIRST 1 1 FROM ANEXO_RREO_04_AUXILIAR"))->isEmpty())
        comAuxiliar.clear();
    porGrupos(comAuxiliar, auxiliares, [&](const QList<int>& grupo, const Consulta& c) {
        const auto q = abre(c.sql);
        if (q->isEmpty())
            return;
        for (qsizetype k = 0; k < grupo.size(); ++k) {
            dotInicial[grupo.at(k)].soma(q->field(static_cast<int>(2 * k)));
            dotAtual[grupo.at(k)].soma(q->field(static_cast<int>(2 * k + 1)));
        }
    });

    QList<FigurasDespesa> resultado;
    for (int i = 0; i < total; ++i) {
        FigurasDespesa f;
        f.dotInicial = dotInicial[i].valor();
        f.dotAtual = dotAtual[i].valor();
        f.empenhado = empenhado[i].valor();
        f.liquidado = movimentado[0][i].valor();
        f.pago = todas ? movimentado[1][i].valor() : 0;
        f.naoProcessado = empenhado[i].mais(movimentado[0][i], -1).valor();
        resultado.append(f);
    }
    return resultado;
}

namespace {

// The revenue rules test an entry's code, resource and extra-budget mark
// and its entity, nothing else: the entries that agree on them are summed
// together in the engine before the lines' conditions are tested, each
// group once. A group's changes count only those of its entries with a
// forecast, as the line statement's sum takes them.

// Each group of revenue entries with all their changes and their
// collections up to the end date.
const QString kReceitas = QStringLiteral(
    "SELECT A.TOTOR, A.ALTERACAO, A.ARRECADACAO{MARCAS} FROM (SELECT A.EXTRA, A.CODRE, A.FONTE_STN, "
    "A.EMPRESA, SUM(A.TOTOR) AS TOTOR, SUM(CASE WHEN A.TOTOR IS NOT NULL THEN Z.VALOR END) AS ALTERACAO, "
    "SUM(R.VAREC) AS ARRECADACAO FROM RECDIS A LEFT JOIN (SELECT L.FICHA, SUM(L.VALOR) AS VALOR FROM "
    "RECALP L GROUP BY L.FICHA) Z ON Z.FICHA = A.FICHA LEFT JOIN (SELECT L.FICHA, SUM(L.VAREC) AS VAREC FROM "
    "RECEIT L WHERE L.DTLAN + 0 <= :DATA_FIM GROUP BY L.FICHA) R ON R.FICHA = A.FICHA GROUP BY A.EXTRA, "
    "A.CODRE, A.FONTE_STN, A.EMPRESA) A INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = A.EMPRESA");

// Each group of deduction entries A by the entry C each deducts, with the
// changes and collections of the pairs; a group is named by one of its
// pairs, whose A and C the lines test. Y and X are A and C as the line
// statements name them there, TB and TABEMPRESA the entity of A.
const QString kDeducoes = QStringLiteral(
    "SELECT G.VALOR, G.ALTERACAO, G.ARRECADACAO{MARCAS} FROM (SELECT MIN(A.FICHA) AS FICHA, MIN(C.FICHA) AS "
    "DEDUZ, SUM(P.VALOR) AS VALOR, SUM(CASE WHEN P.VALOR IS NOT NULL THEN Z.VALOR END) AS ALTERACAO, "
    "SUM(R.VAREC) AS ARRECADACAO FROM (SELECT A.FICHA AS FICHA, B.FICHA AS DEDUZ, SUM(B.VALOR) AS VALOR FROM "
    "RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
    "GROUP BY A.FICHA, B.FICHA) P INNER JOIN RECDIS A ON A.FICHA = P.FICHA INNER JOIN RECDIS C ON C.FICHA = "
    "P.DEDUZ LEFT JOIN (SELECT L.FICHA, L.FICHA_DEDUZ, SUM(L.VALOR) AS VALOR FROM RECALP L GROUP BY L.FICHA, "
    "L.FICHA_DEDUZ) Z ON Z.FICHA = P.FICHA AND Z.FICHA_DEDUZ = P.DEDUZ LEFT JOIN (SELECT L.FICHA, "
    "L.FICHADEDUZ, SUM(L.VAREC) AS VAREC FROM RECEIT L WHERE L.DTLAN + 0 <= :DATA_FIM GROUP BY L.FICHA, "
    "L.FICHADEDUZ) R ON R.FICHA = P.FICHA AND R.FICHADEDUZ = P.DEDUZ GROUP BY A.EXTRA, A.CODRE, A.FONTE_STN, "
    "A.EMPRESA, C.EXTRA, C.CODRE, C.FONTE_STN, C.EMPRESA) G INNER JOIN RECDIS A ON A.FICHA = G.FICHA INNER "
    "JOIN RECDIS C ON C.FICHA = G.DEDUZ INNER JOIN TABEMPRESA TB ON TB.EMPRESA = A.EMPRESA INNER JOIN RECDIS "
    "Y ON Y.FICHA = A.FICHA INNER JOIN RECDIS X ON X.FICHA = C.FICHA INNER JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = Y.EMPRESA");

} // namespace

namespace {

// The movements of the lines' accounts ({CONTAS}, the lines' conditions,
// which the account index serves) grouped by every column the conditions
// test, before the lines test them; the entity joined as the line
// statements join it.
const QString kRazao = QStringLiteral(
    "SELECT CONDIA_OXB.SALDO{MARCAS} FROM (SELECT BALCO, FONTE_STN, IE, UG, SUM(DEBIT - CREDI) AS SALDO FROM "
    "CONDIA_OXB WHERE ({CONTAS}) AND DATAE + 0 <= :DATA GROUP BY BALCO, FONTE_STN, IE, UG) CONDIA_OXB INNER "
    "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_OXB.UG");

} // namespace

std::optional<ModeloRazao> modeloRazaoDaLinha(const Anexo4Run& run, int codigoLinha, int tipo) {
    const int ano = anoDoLote(run, tipo);
    if (ano < 2023)
        return std::nullopt;
    return modeloRazao2023(run, ano, codigoLinha, tipo);
}

QList<double> calculaRazao(dataset::Connection& conexao, const QList<ModeloRazao>& modelos,
                           const QDate& data) {
    const int total = static_cast<int>(modelos.size());
    std::vector<SomaExata> saldo(total);
    const Monta monta = [&](const QList<int>& grupo) {
        Consulta c;
        Marcas marcas;
        QStringList contas;
        for (int i : grupo) {
            const QString cond = u'(' + modelos.at(i).cond + u')';
            if (!contas.contains(cond))
                contas.append(cond);
            c.marcas.append(QList<int>{marcas.de(modelos.at(i).cond)});
        }
        c.primeira = 1;
        c.colunas = marcas.marcas();
        c.sql = preencheModelo(kRazao, {{QStringLiteral("MARCAS"), marcas.colunas()},
                                        {QStringLiteral("CONTAS"), contas.join(QStringLiteral(" OR "))}});
        return c;
    };
    porGrupos(ate(total), monta, [&](const QList<int>& grupo, const Consulta& c) {
        const auto q = abreConsulta(conexao, {c.sql, {{QStringLiteral("DATA"), data}}});
        for (q->first(); !q->eof(); q->next())
            for (qsizetype k = 0; k < grupo.size(); ++k)
                if (c.marcada(*q, k, 0))
                    saldo[grupo.at(k)].soma(q->field(0));
    });
    QList<double> resultado;
    for (int i = 0; i < total; ++i)
        resultado.append(modelos.at(i).credito ? SomaExata().menos(saldo[i]).valor() : saldo[i].valor());
    return resultado;
}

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
    for (const QString* s : {&t.previsao, &t.previsaoDeducao, &t.alteracaoDeducao})
        if (!semOuNoTopo(*s))
            return false;
    return true;
}

namespace {

QSet<QString> termos(const QString& condicao) {
    const QStringList partes = partesE(condicao);
    return QSet<QString>(partes.cbegin(), partes.cend());
}

// Whether a deduction's changes take exactly the pairs its forecast takes:
// in the batch Y and X are the rows of A and C, and TABEMPRESA the entity
// TB is, so the changes' condition on them is the forecast's when it joins
// the same terms.
bool mesmosPares(const QString& previsao, QString alteracao) {
    static const QRegularExpression y(QStringLiteral("\\bY\\.")), x(QStringLiteral("\\bX\\.")),
        entidade(QStringLiteral("\\bTABEMPRESA\\."));
    alteracao.replace(y, QStringLiteral("A."))
        .replace(x, QStringLiteral("C."))
        .replace(entidade, QStringLiteral("TB."));
    return semOuNoTopo(previsao) && semOuNoTopo(alteracao) && termos(previsao) == termos(alteracao);
}

} // namespace

QList<FigurasReceita> calculaReceitas(dataset::Connection& conexao, const QList<ModeloReceita>& modelos,
                                      const QDate& dataFim, FigurasDoLote figuras) {
    const int total = static_cast<int>(modelos.size());
    const bool todas = figuras == FigurasDoLote::Todas;
    std::vector<TrechosReceita> trechos;
    for (const ModeloReceita& m : modelos)
        trechos.push_back(trechosReceita(m));
    std::vector<SomaExata> previsto(total), atualizado(total), acumulado(total);

    // Per line: the entries it takes, with their collections, and whether
    // their changes count (read only where the forecasts are).
    enum Lugar { Entrada, Alteracao };
    using Trecho = const QString TrechosReceita::*;
    auto monta = [&](const QString& modelo, Trecho entrada, Trecho alteracao) -> Monta {
        return [=, &trechos](const QList<int>& grupo) {
            Consulta c;
            Marcas marcas;
            for (int i : grupo) {
                const TrechosReceita& t = trechos[i];
                QList<int> m = {marcas.deTermos(t.*entrada)};
                // Changes that take the forecast's pairs share its columns.
                if (todas)
                    m.append(marcas.deTermos(alteracao != entrada && mesmosPares(t.*entrada, t.*alteracao)
                                                 ? t.*entrada
                                                 : t.*alteracao));
                c.marcas.append(m);
            }
            c.primeira = 3;
            c.colunas = marcas.marcas();
            c.sql = preencheModelo(modelo, {{QStringLiteral("MARCAS"), marcas.colunas()}});
            return c;
        };
    };
    const Monta consultas[] = {
        monta(kReceitas, &TrechosReceita::previsao, &TrechosReceita::previsao),
        monta(kDeducoes, &TrechosReceita::previsaoDeducao, &TrechosReceita::alteracaoDeducao)};
    // A null forecast leaves the changes out of the updated forecast, as the
    // line statement's sum does.
    for (const Monta& consulta : consultas)
        porGrupos(ate(total), consulta, [&](const QList<int>& grupo, const Consulta& c) {
            const auto q = abreConsulta(conexao, {c.sql, {{QStringLiteral("DATA_FIM"), dataFim}}});
            for (q->first(); !q->eof(); q->next()) {
                const dataset::Field& valor = q->field(0);
                for (qsizetype k = 0; k < grupo.size(); ++k) {
                    if (!c.marcada(*q, k, Entrada))
                        continue;
                    const int i = grupo.at(k);
                    acumulado[i].soma(q->field(2));
                    if (!todas)
                        continue;
                    previsto[i].soma(valor);
                    if (valor.isNull())
                        continue;
                    atualizado[i].soma(valor);
                    if (c.marcada(*q, k, Alteracao))
                        atualizado[i].soma(q->field(1));
                }
            }
        });

    QList<FigurasReceita> resultado;
    for (int i = 0; i < total; ++i)
        resultado.append({previsto[i].valor(), atualizado[i].valor(), acumulado[i].valor()});
    return resultado;
}

} // namespace zuvera::fiscal::rreo::anexo4
