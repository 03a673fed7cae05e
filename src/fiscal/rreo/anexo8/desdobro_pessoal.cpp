/*
 * Computes the split figures of many report lines with at most four queries, by turning each
 * line's condition into a column of a shared statement. Split rows are summed first per line and
 * detailed element, then commitments, liquidations and payments per line and commitment element,
 * and the two are joined in memory by element text. Results are kept per line, so preparing all
 * the lines together and then asking for each one avoids running the queries line by line. Callers
 * check a line with serve before handing it over, as the calculation does not.
 */
#include "fiscal/rreo/anexo8/desdobro_pessoal.h"

#include "fiscal/annex_store.h"
#include "fiscal/condicao_sql.h"
#include "fiscal/rreo/anexo8/texto_sql.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <set>
#include <unordered_map>

namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// The sums of one detailed element, or of one commitment element.
struct Somas {
    // The movement reader receives one of these members by pointer, so the same code fills the
    // last three totals.
    SomaExata inicial, atual, empenhado, liquidado, pago;
};

using PorElemento = std::unordered_map<QString, Somas>;

// Both sides of the join build their key here; a key made any other way could miss a match that
// the database would find.
QString elemento(const dataset::Field& f) {
    return dataset::value::equalityText(f.asString());
}

} // namespace

DesdobroPessoal::DesdobroPessoal(dataset::Connection& conexao, const QDate& dataFim, const QString& bimestre)
    : m_conexao(conexao)
    , m_dataFim(dataFim)
    , m_bimestre(bimestre) {}

DesdobroPessoal::~DesdobroPessoal() = default;

bool DesdobroPessoal::serve(const DesdobroPorFicha& linha) {
    // Inside CASE WHEN a condition stands alone, whereas spliced after an AND a loose OR would
    // bind differently, so the results would part. The aliases are limited because Y and D are the
    // ones present in all three movement queries.
    return semOuNoTopo(linha.desdobro) && nomeiaSo(linha.desdobro, {QStringLiteral("B")}) &&
           semOuNoTopo(linha.empenho) && nomeiaSo(linha.empenho, {QStringLiteral("Y"), QStringLiteral("D")});
}

std::vector<DespesaPorFicha::Exatos> DesdobroPessoal::calcula(const std::vector<DesdobroPorFicha>& linhas,
                                                              bool comNaoProcessada) {
    const int n = int(linhas.size());
    // The split rows each line selects, by detailed element (the grouping
    // of the statement: texts equal as the engine compares them).
    std::vector<PorElemento> desdobros(n);
    bool algum = false;
    if (n > 0) {
        // Column 0 is the element, 1 the initial budget, 2 the same plus the text from RetornaBIM,
        // and the line flags start at 3. That text must extend the expression without adding a
        // column, or the flags shift.
        QString sql = QStringLiteral("SELECT B.CATEC_DESDOBRO, B.DOT_INICIAL, B.DOT_INICIAL") +
                      TDmMontaAnexo8::RetornaBIM(m_bimestre);
        for (const DesdobroPorFicha& l : linhas)
            sql += QStringLiteral(", CASE WHEN ") + l.desdobro + QStringLiteral(" THEN 1 ELSE 0 END");
        sql += QStringLiteral(" FROM ANEXO_RREO_08_AUXILIAR B");
        const auto q = abreConsulta(m_conexao, {sql, {}});
        // One split row may count for several lines, and several rows of one element add up under
        // one key.
        for (q->first(); !q->eof(); q->next())
            for (int i = 0; i < n; ++i)
                if (q->field(3 + i).asInteger() == 1) {
                    Somas& s = desdobros[i][elemento(q->field(0))];
                    s.inicial.soma(q->field(1));
                    s.atual.soma(q->field(2));
                    algum = true;
                }
    }
    // The commitment elements' movements up to the period's end, under each
    // line's commitment condition; read only where some split row counts.
    std::vector<PorElemento> movimentos(n);
    if (algum) {
        const QVariantMap fim = {{QStringLiteral("DATA_FIM"), m_dataFim}};
        // Reads one kind of movement for all the lines, adding it to the total that destino points
        // to. The element comes from the commitment Y even for liquidations and payments, with
        // CATEC_STN taking precedence over CATEC.
        const auto le = [&](const QString& valor, const QString& de, const QString& data,
                            SomaExata Somas::*destino) {
            QString sql = QStringLiteral("SELECT COALESCE(Y.CATEC_STN, Y.CATEC)");
            for (const DesdobroPorFicha& l : linhas)
                sql += QStringLiteral(", SUM(CASE WHEN ") + l.empenho + QStringLiteral(" THEN ") + valor +
                       QStringLiteral(" END)");
            // Each table in its natural order or through the commitment's
            // key, the date tested on the row.
            sql +=
                QStringLiteral(" FROM ") + de +
                QStringLiteral(" INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") + data +
                QStringLiteral(" + 0 <= :DATA_FIM AND D.EXTRA = 'N' GROUP BY COALESCE(Y.CATEC_STN, Y.CATEC)");
            const auto q = abreConsulta(m_conexao, {sql, fim});
            for (q->first(); !q->eof(); q->next()) {
                if (q->field(0).isNull())
                    continue; // equal to no detailed element
                const QString e = elemento(q->field(0));
                for (int i = 0; i < n; ++i)
                    (movimentos[i][e].*destino).soma(q->field(1 + i));
            }
        };
        le(QStringLiteral("Y.VADEM"), QStringLiteral("DESPES Y"), QStringLiteral("Y.DATAE"),
           &Somas::empenhado);
        le(QStringLiteral("V.VADEM"), QStringLiteral("VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP"),
           QStringLiteral("V.DATAE"), &Somas::liquidado);
        le(QStringLiteral("V.VALOR"),
           QStringLiteral("RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP"),
           QStringLiteral("V.DTLAN"), &Somas::pago);
    }
    std::vector<DespesaPorFicha::Exatos> valores(n);
    for (int i = 0; i < n; ++i) {
        Somas t;
        // Each element appears once per line here, so its movements are added once even when
        // several split rows share it. Movements of elements without a selected split row are left
        // out.
        for (const auto& [e, s] : desdobros[i]) {
            t.inicial.soma(s.inicial);
            t.atual.soma(s.atual);
            if (const auto m = movimentos[i].find(e); m != movimentos[i].end()) {
                t.empenhado.soma(m->second.empenhado);
                t.liquidado.soma(m->second.liquidado);
                t.pago.soma(m->second.pago);
            }
        }
        DespesaPorFicha::Exatos& v = valores[i];
        v[QStringLiteral("DOT_INICIAL")] = t.inicial;
        v[QStringLiteral("DOT_ATUAL")] = t.atual;
        v[QStringLiteral("DEMP_ACUMULADA")] = t.empenhado;
        v[QStringLiteral("DLIQ_ACUMULADA")] = t.liquidado;
        v[QStringLiteral("DPAG_ACUMULADA")] = t.pago;
        // Committed less liquidated: 300.00 committed and 220.00 liquidated give 80.00.
        if (comNaoProcessada)
            v[QStringLiteral("NPROCESSADA")] = t.empenhado.menos(t.liquidado);
    }
    return valores;
}

namespace {

// The flag belongs to the key because it decides whether the result has the NPROCESSADA column.
std::tuple<QString, QString, bool> chaveDaLinha(const DesdobroPorFicha& l, bool comNaoProcessada) {
    return {l.desdobro, l.empenho, comNaoProcessada};
}

} // namespace

void DesdobroPessoal::prepara(const std::vector<DesdobroPorFicha>& linhas, bool comNaoProcessada) {
    std::vector<DesdobroPorFicha> novas;
    std::set<std::tuple<QString, QString, bool>> vistas;
    for (const DesdobroPorFicha& l : linhas) {
        const auto k = chaveDaLinha(l, comNaoProcessada);
        // Skips lines already computed and repeats within this call. If none is left, calcula gets
        // an empty list and runs no query.
        if (!m_prontos.count(k) && vistas.insert(k).second)
            novas.push_back(l);
    }
    std::vector<DespesaPorFicha::Exatos> v = calcula(novas, comNaoProcessada);
    // Relies on calcula returning its results in the order of novas.
    for (size_t i = 0; i < novas.size(); ++i)
        m_prontos[chaveDaLinha(novas[i], comNaoProcessada)] = std::move(v[i]);
}

DespesaPorFicha::Exatos DesdobroPessoal::exatos(const DesdobroPorFicha& linha, bool comNaoProcessada) {
    const auto k = chaveDaLinha(linha, comNaoProcessada);
    // A line not prepared beforehand is computed alone, at the cost of its own queries. Kept
    // figures are not refreshed, so later changes in the database need a new object.
    if (!m_prontos.count(k))
        prepara({linha}, comNaoProcessada);
    return m_prontos.at(k);
}

} // namespace zuvera::fiscal::rreo::anexo8
