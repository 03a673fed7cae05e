/*
 * Computes commitment, settlement, payment and cancellation totals for many report lines with few
 * queries. valores() looks a line up by the text of its condition; what is missing goes through
 * prepara() to calcula(), which packs up to 200 conditions into one statement as 0/1 marks and
 * adds the grouped rows up per line in memory. Conditions should pass serve() first, because
 * calcula() pastes their text into the SQL. Handing all lines to prepara() beforehand lets them
 * share statements, and the results stay in m_prontos.
 */
#include "fiscal/rreo/anexo8/restos_por_ficha.h"

#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/texto_sql.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

#include <array>
#include <QRegularExpression>
#include <set>

namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Conditions of this many lines share a statement.
constexpr int kLinhasPorConsulta = 200;

// The condition on the commitment E, its element read from the column the
// pass computes once: the engine prepares the expression at every place it
// is written, and the lines write it in every term.
QString comAlias(QString condicao) {
    // The lookbehind accepts Y. only as a whole qualifier: the end of KEY. or a Y after another
    // dot is left alone.
    static const QRegularExpression y(QStringLiteral("(?<![A-Za-z0-9_.\"$])Y\\."));
    static const QRegularExpression elemento(
        QStringLiteral("\\bCOALESCE\\s*\\(\\s*E\\.CATEC_STN\\s*,\\s*E\\.CATEC\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // Has to run first, since the element pattern is written with E: COALESCE(Y.CATEC_STN,
    // Y.CATEC) first gets E as its qualifier and only then becomes E.ELEMENTO_EMPENHO.
    condicao.replace(y, QStringLiteral("E."));
    return foraDosLiterais(
        condicao, [](QString t) { return t.replace(elemento, QStringLiteral("E.ELEMENTO_EMPENHO")); }, true);
}

} // namespace

RestosPorFicha::RestosPorFicha(dataset::Connection& conexao, const QDate& dataFim)
    : m_conexao(conexao)
    , m_dataFim(dataFim) {}

// Tells whether a condition can be moved into the shared statement, where only the commitment is
// at hand under its alias. A subquery, a semicolon or another qualifier rules it out: F.RPROC =
// 'N' fails because of F.
bool RestosPorFicha::serve(const CondicoesDosRestos& linha) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'|\"(?:[^\"]|\"\")*\""));
    static const QRegularExpression nome(
        QStringLiteral("(?<![A-Za-z0-9_.\"$])([A-Za-z_][A-Za-z0-9_$]*)\\s*\\."));
    static const QRegularExpression tabela(QStringLiteral("\\b(SELECT|FROM|JOIN)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Quoted text is blanked before the tests, so a dot or a word such as FROM inside a literal
    // does not count.
    QString semLiterais = linha.empenho;
    semLiterais.replace(literal, QStringLiteral("''"));
    if (semLiterais.contains(tabela) || semLiterais.contains(u';'))
        return false;
    for (auto it = nome.globalMatch(semLiterais); it.hasNext();)
        if (it.next().captured(1).toUpper() != u"Y")
            return false;
    return true;
}

// Returns one entry per line, in the order given. An empty list runs no query and returns an empty
// result.
std::vector<RestosPorFicha::Valores> RestosPorFicha::calcula(const std::vector<CondicoesDosRestos>& linhas) {
    const int n = int(linhas.size());
    enum Soma { Empenhada, Liquidada, Paga, Cancelada, EmpenhadaInicio, Somas };
    std::vector<std::array<SomaExata, Somas>> totais(static_cast<size_t>(n));
    // With 450 lines the blocks are 0 to 199, 200 to 399 and 400 to 449, so three statements run.
    for (int inicio = 0; inicio < n; inicio += kLinhasPorConsulta) {
        const int fimBloco = std::min(n, inicio + kLinhasPorConsulta);
        QString marcas;
        QStringList algumaLinha;
        // Each condition is used twice: as a mark that tells the lines apart in the result, and as
        // a WHERE term that drops commitments no line wants.
        for (int i = inicio; i < fimBloco; ++i) {
            marcas += QStringLiteral(", CASE WHEN (%1) THEN 1 ELSE 0 END").arg(comAlias(linhas[i].empenho));
            algumaLinha << QStringLiteral("(%1)").arg(comAlias(linhas[i].empenho));
        }
        // Only the commitments of some line have their movements looked
        // up. The dates are bounded on expressions, so that the
        // commitments and their movements are reached through the sheet
        // and the commitment's key.
        const QString sql =
            QStringLiteral("SELECT E.FICHA, CASE WHEN F.RPROC = 'N' THEN 1 ELSE 0 END") + marcas +
            QStringLiteral(
                ", SUM(CASE WHEN E.DATAE + 0 <= :DATA_FIM AND COALESCE(E.TPEM, '') <> 'AN' THEN 1 ELSE 0 "
                "END), "
                "SUM(CASE WHEN E.DATAE + 0 <= :DATA_FIM AND COALESCE(E.TPEM, '') <> 'AN' THEN E.VADEM END), "
                "SUM(CASE WHEN E.VADEM < 0 AND E.DATAE + 0 <= :DATA_FIM THEN E.VADEM END), SUM(CASE WHEN "
                "E.DATAE + 0 <= :INICIO_ANO THEN E.VADEM END), SUM((SELECT "
                "SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = E.PKEMP AND V.DATAE + 0 <= :DATA_FIM)), "
                "SUM((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = E.PKEMP AND P.DTLAN + 0 <= "
                ":DATA_FIM)) FROM DESDIS F INNER JOIN (SELECT E.*, COALESCE(E.CATEC_STN, E.CATEC) AS "
                "ELEMENTO_EMPENHO FROM DESPES E) E ON E.FICHA = F.FICHA WHERE F.BALCO LIKE "
                "'3211%' AND (") +
            algumaLinha.join(QStringLiteral(" OR ")) + QStringLiteral(") GROUP BY ");
        // Groups by position, counted from 1: sheet, RPROC mark and all line marks. Three lines
        // give 1, 2, 3, 4, 5.
        QStringList grupo;
        for (int c = 1; c <= 2 + fimBloco - inicio; ++c)
            grupo << QString::number(c);
        const auto q =
            abreConsulta(m_conexao, {sql + grupo.join(QStringLiteral(", ")),
                                     {{QStringLiteral("DATA_FIM"), m_dataFim},
                                      {QStringLiteral("INICIO_ANO"), QDate(m_dataFim.year(), 1, 1)}}});
        const int m = fimBloco - inicio;
        // The commitments of one sheet that share the same combination of marks. A group therefore
        // belongs to a line entirely or not at all, even when conditions overlap.
        struct Grupo {
            bool processada = false;
            std::vector<char> marcas;
            qint64 empenhos = 0;
            SomaExata empenhado, cancelado, empenhadoInicio, liquidado, pago;
        };
        std::map<int, std::vector<Grupo>> porFicha;
        for (q->first(); !q->eof(); q->next()) {
            Grupo g;
            // A null RPROC yields 0 in the CASE and so counts as processed.
            g.processada = q->field(1).asInteger() != 1;
            for (int k = 0; k < m; ++k)
                g.marcas.push_back(q->field(2 + k).asInteger() == 1);
            g.empenhos = q->field(2 + m).asLargeInt();
            g.empenhado = SomaExata::de(q->field(3 + m));
            g.cancelado = SomaExata::de(q->field(4 + m));
            g.empenhadoInicio = SomaExata::de(q->field(5 + m));
            g.liquidado = SomaExata::de(q->field(6 + m));
            g.pago = SomaExata::de(q->field(7 + m));
            porFicha[q->field(0).asInteger()].push_back(std::move(g));
        }
        for (int k = 0; k < m; ++k) {
            std::array<SomaExata, Somas>& t = totais[size_t(inicio + k)];
            for (const auto& [ficha, grupos] : porFicha) {
                // Added before the test below, so the opening amount counts even for a sheet that
                // the test leaves out.
                for (const Grupo& g : grupos)
                    if (g.marcas[size_t(k)])
                        t[EmpenhadaInicio].soma(g.empenhadoInicio);
                // A sheet gives a line its other totals only if at least one marked commitment,
                // not of type AN, is dated up to the end date. With AN entries alone the count is
                // 0 and the sheet is skipped.
                bool temEmpenho = false;
                for (const Grupo& g : grupos)
                    temEmpenho = temEmpenho || (g.marcas[size_t(k)] && g.empenhos > 0);
                if (!temEmpenho)
                    continue;
                for (const Grupo& g : grupos) {
                    if (!g.marcas[size_t(k)])
                        continue;
                    t[Empenhada].soma(g.empenhado);
                    t[Paga].soma(g.pago);
                    if (!g.processada)
                        t[Liquidada].soma(g.liquidado);
                    // The query sums negative amounts only, so the sign is turned: -150 adds 150
                    // to the cancelled total.
                    t[Cancelada].soma(g.cancelado, -1);
                }
            }
        }
    }
    std::vector<Valores> valores;
    for (const auto& t : totais)
        valores.push_back({{QStringLiteral("EMPENHADA"), t[Empenhada].valor()},
                           {QStringLiteral("LIQUIDADA"), t[Liquidada].valor()},
                           {QStringLiteral("PAGA"), t[Paga].valor()},
                           {QStringLiteral("CANCELADA"), t[Cancelada].valor()},
                           {QStringLiteral("EMPENHADA_INICIO"), t[EmpenhadaInicio].valor()}});
    return valores;
}

// Skips conditions already stored and repeats within the list; novas and the result of calcula()
// then match by index.
void RestosPorFicha::prepara(const std::vector<CondicoesDosRestos>& linhas) {
    std::vector<CondicoesDosRestos> novas;
    std::set<QString> vistas;
    for (const CondicoesDosRestos& l : linhas)
        if (!m_prontos.count(l.empenho) && vistas.insert(l.empenho).second)
            novas.push_back(l);
    const std::vector<Valores> v = calcula(novas);
    for (size_t i = 0; i < novas.size(); ++i)
        m_prontos[novas[i].empenho] = v[i];
}

// A line not prepared earlier costs a statement of its own; after that its stored values are
// returned unchanged.
RestosPorFicha::Valores RestosPorFicha::valores(const CondicoesDosRestos& linha) {
    if (!m_prontos.count(linha.empenho))
        prepara({linha});
    return m_prontos.at(linha.empenho);
}

} // namespace zuvera::fiscal::rreo::anexo8
