/*
 * Records when the personnel expense passes its maximum limit, follows the excess through its
 * deadline, and builds the month-by-month RCL detail of the report. ATUALIZA_TRAJETORIA reads the
 * percentage already saved in ANEXO_RGF_01, so that line must be stored first; it then writes rows
 * that trajetorias reads back and escolheTrajetoria turns into one of three report blocks.
 * CALCULA_RCL_DETALHADA works apart from that, walking the annex 3 lines with the steps given by
 * passosRcl and combining them with the lines held in m_linhas. Small helpers supply the texts,
 * the title and the signature region.
 */
#include "data/formato_br.h"
#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "platform/dataset/database_error.h"

#include <algorithm>
#include <cmath>
#include <QRegularExpression>

// The DTP trajectory of RGF annex 1: the periods whose DTP passed the
// maximum limit, kept in ANEXO_RGF_01_TRAJETORIA by entity type and layout,
// and the block of them the report shows.
namespace zuvera::fiscal::rgf {

namespace {

const QString kTrajetoria = QStringLiteral("ANEXO_RGF_01_TRAJETORIA");

// A value that does not fit its column: the whole rebuild is undone.
struct NaoCabe {
    QString mensagem;
};

// The position of a name here is what ties it to its value: valores and the campos array in
// trajetorias follow the same order. A new column has to go into all three at the same place, and
// into the insert statement of gravaTrajetoria.
const QStringList& colunasTexto() {
    static const QStringList c = {"PRAZO", "DTP_E", "DTP_L", "DTP_M", "DTP_2",    "DTP_3",
                                  "RM",    "RR",    "EXED",  "PIB",   "SEMESTRAL"};
    return c;
}

QStringList valores(const LinhaTrajetoria& l) {
    return {l.PRAZO, l.DTP_E, l.DTP_L, l.DTP_M, l.DTP_2, l.DTP_3, l.RM, l.RR, l.EXED, l.PIB, l.SEMESTRAL};
}

QVariantMap parametrosLinha(const LinhaTrajetoria& l) {
    QVariantMap p = {{QStringLiteral("QUAD"), l.QUAD},
                     {QStringLiteral("ANO"), l.ANO},
                     {QStringLiteral("ENTIDADE"), l.ENTIDADE},
                     {QStringLiteral("LAYOUT_STN"), l.LAYOUT_STN}};
    const QStringList v = valores(l);
    // Empty texts are bound as an invalid QVariant, meaning SQL null, so a deadline column not yet
    // reached holds no text.
    for (int i = 0; i < colunasTexto().size(); ++i)
        p.insert(colunasTexto().at(i), v.at(i).isEmpty() ? QVariant() : QVariant(v.at(i)));
    return p;
}

// Binds the whole map, and callers may pass more than the statement names: ANO_ANTERIOR is in the
// map even when the delete in ATUALIZA_TRAJETORIA leaves it out.
void executaSql(dataset::Connection& c, const QString& sql, const QVariantMap& params) {
    dataset::Query q(c);
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.params().add(it.key()).setValue(it.value());
    q.execSql();
}

// The period digit and year of either end of a deadline "22025/32025".
struct Prazo {
    int p1 = 0, y1 = 0, p2 = 0, y2 = 0;
};

// Reads by fixed position, with the slash at index 5: "32025/12026" gives 3, 2025, 1 and 2026. A
// shorter text leaves four zeros, which match no period because periods start at 1.
Prazo prazo(const QString& t) {
    Prazo p;
    if (t.size() >= 11) {
        p.p1 = t.mid(0, 1).toInt();
        p.y1 = t.mid(1, 4).toInt();
        p.p2 = t.mid(6, 1).toInt();
        p.y2 = t.mid(7, 4).toInt();
    }
    return p;
}

bool vazio(const QString& t) {
    return t.trimmed().isEmpty();
}

} // namespace

// The period name goes straight after the digit, so it must bring its own ordinal sign or space:
// "32025/12026" with " QUAD" gives "3 QUAD/2025 a 1 QUAD/2026". A text of another shape comes back
// unchanged.
QString TDM_RGF_ANEXO1::TEXTO_PRAZO(const QString& prazo, const QString& nomePeriodo) {
    static const QRegularExpression forma(QStringLiteral("^([1-3])(\\d{4})/([1-3])(\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(prazo.trimmed());
    if (!m.hasMatch())
        return prazo;
    const auto periodo = [&](int digito, int ano) {
        return m.captured(digito) + nomePeriodo + u'/' + m.captured(ano);
    };
    return periodo(1, 2) + QStringLiteral(" a ") + periodo(3, 4);
}

QString TDM_RGF_ANEXO1::textoPercentual(double valor) {
    return br::formatNumber(Arredonda(valor, 2), 2, false) + u'%';
}

// The deadline covers two periods in a row, starting with the next one, or one period later when
// pib is "S". For period 2 of 2025 that is "32025/12026" normally and "12026/22026" with "S".
// Another flag or period gives an empty text, which prazo reads as zeros.
QString TDM_RGF_ANEXO1::RETORNA_PRAZO(int periodo, int ano, const QString& pib) {
    const auto t = [](int p, int y) { return QString::number(p) + QString::number(y); };
    if (pib == u"S") {
        switch (periodo) {
        case 1:
            return t(3, ano) + u'/' + t(1, ano + 1);
        case 2:
            return t(1, ano + 1) + u'/' + t(2, ano + 1);
        case 3:
            return t(2, ano + 1) + u'/' + t(3, ano + 1);
        }
        return {};
    }
    if (pib == u"N" || pib.isEmpty()) {
        switch (periodo) {
        case 1:
            return t(2, ano) + u'/' + t(3, ano);
        case 2:
            return t(3, ano) + u'/' + t(1, ano + 1);
        case 3:
            return t(1, ano + 1) + u'/' + t(2, ano + 1);
        }
    }
    return {};
}

// With doRun the rows are those of the run's entity type and layout; without it, the year's rows
// of every type and layout, which is what the import needs.
QList<LinhaTrajetoria> TDM_RGF_ANEXO1::trajetorias(dataset::Connection& c, int ano, bool doRun) const {
    QString sql = QStringLiteral("SELECT * FROM ANEXO_RGF_01_TRAJETORIA WHERE ANO = :ANO");
    QVariantMap p = {{QStringLiteral("ANO"), ano}};
    if (doRun) {
        // An entity type the column cannot hold has no rows.
        if (naoCabeNaColuna(c, kTrajetoria, QStringLiteral("ENTIDADE"), TipoEntidade(), {}))
            return {};
        sql += QStringLiteral(" AND ENTIDADE = :ENTIDADE AND LAYOUT_STN = :LAYOUT");
        p.insert(QStringLiteral("ENTIDADE"), TipoEntidade());
        p.insert(QStringLiteral("LAYOUT"), LAYOUT_STN());
    }
    // The order matters to ATUALIZA_TRAJETORIA and escolheTrajetoria, which use only the first
    // row: for one entity type and layout that is the earliest period of the year.
    auto q = consulta(c, sql + QStringLiteral(" ORDER BY QUAD, ENTIDADE, LAYOUT_STN"), p);
    QList<LinhaTrajetoria> linhas;
    for (q->first(); !q->eof(); q->next()) {
        LinhaTrajetoria l;
        l.QUAD = q->fieldByName(u"QUAD").asInteger();
        l.ANO = q->fieldByName(u"ANO").asInteger();
        l.ENTIDADE = q->fieldByName(u"ENTIDADE").asString();
        l.LAYOUT_STN = q->fieldByName(u"LAYOUT_STN").asString();
        // Pointers in the order of colunasTexto, so the loop can fill each field by index.
        QString* campos[] = {&l.PRAZO, &l.DTP_E, &l.DTP_L, &l.DTP_M, &l.DTP_2,    &l.DTP_3,
                             &l.RM,    &l.RR,    &l.EXED,  &l.PIB,   &l.SEMESTRAL};
        for (int i = 0; i < colunasTexto().size(); ++i)
            *campos[i] = q->fieldByName(colunasTexto().at(i)).asString();
        linhas.append(l);
    }
    return linhas;
}

// Inserts or replaces a row by its key; a text wider than its column is
// refused before the database would cut or reject it.
void TDM_RGF_ANEXO1::gravaTrajetoria(const LinhaTrajetoria& l) {
    // NaoCabe is visible in this file alone, and ATUALIZA_TRAJETORIA is where it is caught and
    // turned into a message. Calls, including those through the import, therefore belong inside
    // its try block.
    const QStringList v = valores(l);
    for (int i = 0; i < colunasTexto().size(); ++i)
        if (const auto r = naoCabeNaColuna(conexao(), kTrajetoria, colunasTexto().at(i), v.at(i),
                                           QStringLiteral("O valor")))
            throw NaoCabe{*r};
    executaSql(conexao(),
               QStringLiteral(
                   "UPDATE OR INSERT INTO ANEXO_RGF_01_TRAJETORIA (QUAD, ANO, ENTIDADE, LAYOUT_STN, PRAZO, "
                   "DTP_E, DTP_L, DTP_M, DTP_2, DTP_3, RM, RR, EXED, PIB, SEMESTRAL) VALUES (:QUAD, :ANO, "
                   ":ENTIDADE, :LAYOUT_STN, :PRAZO, :DTP_E, :DTP_L, :DTP_M, :DTP_2, :DTP_3, :RM, :RR, :EXED, "
                   ":PIB, :SEMESTRAL) MATCHING (QUAD, ANO, ENTIDADE, LAYOUT_STN)"),
               parametrosLinha(l));
}

// Reads the percentage as saved, not as held in memory. A missing row gives 0, which the caller
// cannot tell from a real zero.
double TDM_RGF_ANEXO1::percentualDtp(const QString& mes) {
    QVariantMap p = parametrosEntidade();
    p.insert(QStringLiteral("MES"), mes);
    p.insert(QStringLiteral("ANO"), QString::number(Ano()));
    p.insert(QStringLiteral("LAYOUT"), LAYOUT_STN());
    p.insert(QStringLiteral("CODIGO"), DTP_PERC.toInt());
    auto q = consulta(
        conexao(),
        QStringLiteral("SELECT PERC1 FROM ANEXO_RGF_01 WHERE TIPO_RELATORIO = 'RCL' AND CODIGO = :CODIGO "
                       "AND MES = :MES AND ANO = :ANO AND LAYOUT_STN = :LAYOUT") +
            FILTRO_TIPO_ENTIDADE(),
        p);
    return q->isEmpty() ? 0.0 : q->fieldByName(u"PERC1").asFloat();
}

// Copies last year's rows from the previous exercise's database into the current one. Since
// gravaTrajetoria replaces by key, repeating the import does not duplicate them.
void TDM_RGF_ANEXO1::IMPORTA_TRAJETORIA_ANTERIOR() {
    if (!_temAnoAnterior)
        return;
    for (const LinhaTrajetoria& l : trajetorias(conexaoAnterior(), Ano() - 1, false))
        gravaTrajetoria(l);
}

// Returns a message when a value does not fit its column, and nullopt otherwise, also when there
// was nothing to record. The steps depend on their order: clear, import, then compare the period
// with the rows that remain.
std::optional<QString> TDM_RGF_ANEXO1::ATUALIZA_TRAJETORIA() {
    const int m = MES().toInt();
    const int Y = Ano();
    // Checked before the transaction opens, since the entity type is part of the key used by the
    // deletes and the insert below.
    if (const auto r = naoCabeNaColuna(conexao(), kTrajetoria, QStringLiteral("ENTIDADE"), TipoEntidade(),
                                       QStringLiteral("O tipo de entidade")))
        return r;
    try {
        // The delete of the exercise's and last year's rows, their import
        // and the period's row are one change: a failure keeps them all.
        dataset::TransactionGuard transacao(conexao());
        // The first period of the exercise starts the trajectory over, so rows left by an earlier
        // run of later periods do not survive it.
        if (m == 4 || (m == 6 && SEMESTRAL)) {
            // Last year's rows go only when they can be imported again.
            executaSql(conexao(),
                       QStringLiteral("DELETE FROM ANEXO_RGF_01_TRAJETORIA WHERE (ANO = :ANO") +
                           (_temAnoAnterior ? QStringLiteral(" OR ANO = :ANO_ANTERIOR") : QString()) +
                           QStringLiteral(") AND ENTIDADE = :ENTIDADE AND LAYOUT_STN = :LAYOUT"),
                       {{QStringLiteral("ANO"), Y},
                        {QStringLiteral("ANO_ANTERIOR"), Y - 1},
                        {QStringLiteral("ENTIDADE"), TipoEntidade()},
                        {QStringLiteral("LAYOUT"), LAYOUT_STN()}});
        }
        // Runs in every month, including those that close no period; for these the commit below
        // keeps the import and nothing more is done.
        IMPORTA_TRAJETORIA_ANTERIOR();
        if (!(m == 4 || m == 8 || m == 12 || (m == 6 && SEMESTRAL))) {
            transacao.commit();
            return std::nullopt;
        }
        // December is period 3 in half-yearly runs too, although it closes only their second half;
        // escolheTrajetoria allows for this when it compares periods.
        const int p = m == 4 || m == 6 ? 1 : m == 8 ? 2 : 3;
        const double D = percentualDtp(MES());
        const double M = LMT_MAX;
        LinhaTrajetoria nova;
        nova.QUAD = p;
        nova.ANO = Y;
        nova.ENTIDADE = TipoEntidade();
        nova.LAYOUT_STN = LAYOUT_STN();
        // DTP_2, DTP_3 and RR stay empty in a new row, because they belong to the deadline's
        // periods and are filled when those are run.
        nova.PRAZO = RETORNA_PRAZO(p, Y, PIB_TRAJETORIA);
        nova.DTP_E = textoPercentual(D);
        nova.DTP_M = textoPercentual(M);
        nova.EXED = textoPercentual(D - M);
        // One third of the excess is the reduction asked for first. With D = 57 and M = 54, EXED
        // is 3, RM is 1 and DTP_L, the percentage to reach, is 56.
        const double rm = Arredonda((D - M) / 3, 2);
        nova.RM = textoPercentual(rm);
        nova.DTP_L = textoPercentual(D - rm);
        nova.PIB = PIB_TRAJETORIA;
        nova.SEMESTRAL = SEMESTRAL ? QStringLiteral("S") : QStringLiteral("N");

        const QList<LinhaTrajetoria> linhas = trajetorias(conexao(), Y, true);
        if (linhas.isEmpty()) {
            // A DTP exactly at the limit does not open a trajectory.
            if (D > M)
                gravaTrajetoria(nova);
        } else if (const LinhaTrajetoria& l = linhas.first(); l.QUAD >= p && l.ANO == Y) {
            // This period's excess is already recorded.
            executaSql(
                conexao(),
                QStringLiteral("DELETE FROM ANEXO_RGF_01_TRAJETORIA WHERE QUAD = :QUAD AND ANO = :ANO AND "
                               "ENTIDADE = :ENTIDADE AND LAYOUT_STN = :LAYOUT_STN"),
                parametrosLinha(l));
            // The stored row is already deleted at this point, so a rerun of the same period that
            // now falls under the limit simply leaves no row.
            if (!(D < M && l.QUAD == p))
                gravaTrajetoria(nova);
        } else if ((l.SEMESTRAL == u"S") == SEMESTRAL) {
            // An earlier period's excess: this period may be one of its deadline's.
            LinhaTrajetoria alterada = l;
            const Prazo prz = prazo(l.PRAZO);
            // An excess of period 1 of 2025 with deadline "22025/32025" gets DTP_2 and RR from the
            // August run, and DTP_3 from the December run.
            if (prz.p1 == p && prz.y1 == Y) {
                alterada.DTP_2 = textoPercentual(D);
                alterada.RR = textoPercentual(D - M);
            } else if (prz.p2 == p && prz.y2 == Y) {
                if (vazio(alterada.DTP_2)) {
                    const double abril = percentualDtp(QStringLiteral("04"));
                    if (abril > 0) {
                        alterada.DTP_2 = textoPercentual(abril);
                        alterada.RR = textoPercentual(abril - M);
                    }
                }
                alterada.DTP_3 = textoPercentual(D);
            }
            // A rerun that gives the same figures writes nothing.
            if (!(alterada == l))
                gravaTrajetoria(alterada);
        }
        transacao.commit();
    } catch (const NaoCabe& e) {
        // The guard went out of scope uncommitted before this point, so the message is all that is
        // left of the attempt.
        return e.mensagem;
    }
    return std::nullopt;
}

// Works in two stages: first it picks a stored row or composes one from both years, then it
// compares that row's period and deadline with month m to choose block 1, 2 or 3. An empty result
// means no block is shown. Only the first row of each list is used, so the lists must come ordered
// by period, as trajetorias returns them.
BlocoTrajetoria TDM_RGF_ANEXO1::escolheTrajetoria(int m, int Y, bool s, const QList<LinhaTrajetoria>& doAno,
                                                  const QList<LinhaTrajetoria>& doAnoAnterior) {
    std::optional<LinhaTrajetoria> escolhida;
    const LinhaTrajetoria* A = doAno.isEmpty() ? nullptr : &doAno.first();
    const LinhaTrajetoria* B = doAnoAnterior.isEmpty() ? nullptr : &doAnoAnterior.first();
    const auto texto = [](int p, int y) { return QString::number(p) + QString::number(y); };
    // December looks at this year's row alone; last year's row is not a fallback for it.
    if (m == 12) {
        if (A)
            escolhida = *A;
    } else if (m == 4 && !s) {
        if (A && B) {
            // Slides last year's row one period along: its DTP_2 and DTP_3 move to the first two
            // columns and this year's first period takes the third. The deadline is rewritten to
            // match, for 2026 "32025/12026", which makes April come out as block 3 below.
            LinhaTrajetoria j = *B;
            j.QUAD = 2;
            j.PRAZO = texto(3, Y - 1) + u'/' + texto(1, Y);
            j.PIB = A->PIB;
            j.SEMESTRAL = A->SEMESTRAL;
            j.DTP_E = B->DTP_2;
            j.DTP_2 = B->DTP_3;
            j.RM = B->RR;
            j.RR = A->EXED;
            j.DTP_3 = A->DTP_E;
            j.EXED = A->EXED;
            if (!vazio(j.DTP_2)) {
                escolhida = j;
            } else {
                // Last year's row has no DTP_3, so there is no middle period to show. The row then
                // goes from its original DTP_E directly to this year's first period, and the
                // one-period deadline leads to block 2.
                j.QUAD = 3;
                j.PRAZO = texto(1, Y) + u'/' + texto(1, Y);
                j.DTP_E = B->DTP_E;
                j.DTP_2 = A->DTP_E;
                j.DTP_3.clear();
                if (!vazio(j.DTP_2))
                    escolhida = j;
            }
        }
        // Without a usable row of last year, this year's stands alone. QUAD 1 in year Y equals the
        // period of April, so block 1 is chosen.
        if (!escolhida && A) {
            LinhaTrajetoria j = *A;
            j.QUAD = 1;
            j.PRAZO = texto(1, Y) + u'/' + texto(1, Y);
            j.DTP_2.clear();
            j.RM = A->RR;
            j.RR = A->EXED;
            j.DTP_3.clear();
            escolhida = j;
        }
    } else if (m == 8 && !s) {
        if (A && B) {
            // Same sliding as in April, one period further: last year's DTP_3, then DTP_E and
            // DTP_2 of this year. The deadline ends in period 2, so August gives block 3.
            LinhaTrajetoria j = *B;
            j.QUAD = 3;
            j.PRAZO = texto(1, Y) + u'/' + texto(2, Y);
            j.PIB = A->PIB;
            j.SEMESTRAL = A->SEMESTRAL;
            j.DTP_E = B->DTP_3;
            j.DTP_2 = A->DTP_E;
            j.DTP_3 = A->DTP_2;
            j.RM = B->RR;
            j.RR = A->EXED;
            j.EXED = A->EXED;
            if (!vazio(j.DTP_E)) {
                escolhida = j;
            } else {
                // Last year's DTP_3 was not filled, so the row starts from its DTP_E instead,
                // still provided this year has a DTP_E to follow it.
                j.DTP_E = B->DTP_E;
                if (!vazio(j.DTP_2))
                    escolhida = j;
            }
        }
        if (!escolhida && A) {
            LinhaTrajetoria j = *A;
            j.QUAD = 1;
            // The deadline becomes period 2 alone, and 2 * 4 = 8 then selects block 2 for August.
            j.PRAZO = texto(2, Y) + u'/' + texto(2, Y);
            j.DTP_2.clear();
            j.DTP_3.clear();
            escolhida = j;
        }
    }
    // Covers half-yearly runs and the months with no composition above. Last year's row comes
    // first, since its deadline may still be running this year.
    if (!escolhida && m != 12) {
        if (B)
            escolhida = *B;
        else if (A)
            escolhida = *A;
    }
    // Of the twelve months, only 1, 4, 6, 8 and 12 can show a block.
    if (!escolhida || m == 2 || m == 3 || m == 5 || m == 7 || m == 9 || m == 10 || m == 11)
        return {};

    const LinhaTrajetoria& l = *escolhida;
    // r is the month measured in periods and need not be whole: August gives 8 / 4 = 2, or 8 / 6 =
    // 1.33 in a half-yearly run.
    const double t = s ? 6 : 4;
    const double q = l.QUAD;
    const double r = m / t;
    const Prazo prz = prazo(l.PRAZO);
    const int A_ = l.ANO;
    // Block 1 shows the excess itself: it arose in this period, or its deadline has not begun. A
    // half-yearly December has r = 2 but is stored as period 3, hence q == r + 1; q != 2 keeps
    // June from matching a row of period 2. The 1.33 test excludes August of a half-yearly run.
    const bool um = (q == r && !s && A_ == Y) || (s && q == r + 1 && q != 2 && A_ == Y) ||
                    (q <= r && prz.y1 > Y) ||
                    (q <= r && prz.p1 > r && A_ == Y && !(s && Arredonda(r, 2) == 1.33)) ||
                    (prz.p1 > r && prz.y1 == Y && A_ > Y);
    if (um)
        return {1, l};
    // Block 2 applies from the deadline's first period until its second is reached. Periods are
    // turned into closing months by multiplying by 4, so "22025/32025" gives 8 and 12: August is
    // block 2 and December goes on to block 3.
    const bool dois = (prz.p1 * 4 == m && prz.y1 == Y) ||
                      (prz.p1 * 4 <= m && m < prz.p2 * 4 && prz.y1 == prz.y2 && prz.y2 == Y) ||
                      (m < prz.p2 * 4 && prz.y2 == Y && A_ > Y);
    if (dois)
        return {2, l};
    if (prz.p2 * 4 == m && prz.y2 == Y)
        return {3, l};
    return {};
}

// The marks are numbered from 1, and those past the end of the list count as unmarked. The highest
// ones decide first: mark 6 wins over 5, and 5 over the combinations of 1 to 4.
RegiaoAssinaturas TDM_RGF_ANEXO1::regiaoAssinaturas(const QList<bool>& assina) {
    const auto a = [&](int n) { return n <= assina.size() && assina.at(n - 1); };
    const auto marcados = [&](int ate) {
        QList<int> l;
        for (int n = 1; n <= ate; ++n)
            if (a(n))
                l.append(n);
        return l;
    };
    if (a(6))
        return {QStringLiteral("ppRegionAssinatura6"), marcados(6)};
    if (a(5))
        return {QStringLiteral("ppRegionAssinatura"), marcados(5)};
    if (a(1) && a(2) && a(3) && a(4))
        return {QStringLiteral("ppRegAss2"), {1, 2, 3, 4}};
    if (a(1) && a(2) && a(3))
        return {QStringLiteral("ppRegAss6"), {1, 2, 3}};
    if (a(1) && a(2) && !a(3) && !a(4))
        return {QStringLiteral("ppRegAss7"), {1, 2}};
    // Takes the remaining combinations, such as 1 and 3 or 1, 2 and 4, with just the marked
    // numbers; with no mark at all the list is empty.
    return {QStringLiteral("ppRegAss2"), marcados(4)};
}

TituloRgf1 TDM_RGF_ANEXO1::titulo(const QString& tipo, const QString& nomeCliente,
                                  const QString& nomeEntidade, const QString& nomeCamara) {
    TituloRgf1 t;
    QString sufixo;
    if (tipo == u"UG") {
        t.poder = nomeEntidade;
        sufixo = QStringLiteral(" - ") + nomeEntidade;
    } else if (tipo == u"L") {
        t.poder = nomeCamara;
        sufixo = QStringLiteral(" - PODER LEGISLATIVO");
    } else {
        t.poder = nomeCliente;
        if (tipo == u"E")
            sufixo = QStringLiteral(" - PODER EXECUTIVO");
    }
    // The suffix is added only to the second text, so the consolidated title stands without one.
    // Types other than UG, L, E and C get the plain title and the client's name.
    t.titulo = tipo == u"C" ? QStringLiteral("DEMONSTRATIVO CONSOLIDADO DA DESPESA COM PESSOAL")
                            : QStringLiteral("DEMONSTRATIVO DA DESPESA COM PESSOAL") + sufixo;
    return t;
}

} // namespace zuvera::fiscal::rgf

namespace zuvera::fiscal::rgf {

// Gives one step per printed line: how far to move the annex 3 cursor before reading, what to
// compute, and how far to move after. CALCULA_RCL_DETALHADA pairs the steps with the section's
// lines by position, so their number and order must follow the layout.
QList<TDM_RGF_ANEXO1::PassoRcl> TDM_RGF_ANEXO1::passosRcl(const QString& uf, const QString& layout, int ano,
                                                          int posicaoDtp) {
    using P = PassoRcl::Tipo;
    // These steps do not move the cursor, so the DTP and its limits use the annex 3 line on which
    // the last copy stopped.
    const QList<PassoRcl> dtpELimites = {
        {0, P::Dtp, 0}, {0, P::Maximo, 0}, {0, P::Prudencial, 0}, {0, P::Alerta, 0}};
    const QString lido = layout == u"X" ? QStringLiteral("N") : layout;
    // SP's layout, and GO's from 2020, take their annex 3 lines in order up to
    // the DTP, past the third (the RCL adjusted for the debt limits); the
    // limits are worked out on the last line taken.
    if ((uf == u"SP" && lido == u"N") || (uf == u"GO" && lido == u"N" && ano >= 2020)) {
        QList<PassoRcl> walk;
        for (int k = 0; k < posicaoDtp; ++k)
            walk.append({k == 2 ? 1 : 0, P::Copia, k + 1 < posicaoDtp ? 1 : 0});
        return walk + dtpELimites;
    }
    // One annex 3 line serves all the steps here: it is copied, its deductions are shown, and the
    // difference follows.
    if (ano == 2019)
        return QList<PassoRcl>{{0, P::Copia, 0}, {0, P::Deducoes, 0}, {0, P::Ajustada, 0}} + dtpELimites;
    if (ano >= 2020 && ano <= 2023)
        return QList<PassoRcl>{{0, P::Copia, 1}, {0, P::Copia, 1}, {1, P::Copia, 1}, {0, P::Copia, 0}} +
               dtpELimites;
    // MG's and RO's layouts show the bench amendments with the line after them.
    if ((uf == u"MG" || uf == u"RO") && lido == u"N")
        return QList<PassoRcl>{
                   {0, P::Copia, 1}, {0, P::Copia, 1}, {1, P::CopiaSomaSeguinte, 2}, {1, P::Copia, 0}} +
               dtpELimites;
    return QList<PassoRcl>{{0, P::Copia, 1}, {0, P::Copia, 1}, {1, P::Copia, 1},
                           {0, P::Copia, 0}, {1, P::Copia, 0}, {1, P::Copia, 0}} +
           dtpELimites;
}

// Needs m_linhas already calculated, as the section's lines and the DTP come from there. Returns
// false only when annex 3 had to be calculated and that failed; the detail sets are then left
// untouched.
bool TDM_RGF_ANEXO1::CALCULA_RCL_DETALHADA() {
    // RO and SP read the annex 3 of their own layout, whose lines the range
    // names; the other states the national one.
    const QString layout = UF() == u"RO" || UF() == u"SP" ? layoutLeitura() : QStringLiteral("S");
    const QVariantMap p = {{QStringLiteral("MES"), MES()},
                           {QStringLiteral("ANO"), QString::number(Ano())},
                           {QStringLiteral("LAYOUT"), layout}};
    const QString linhaRcl = CODIGO_LINHA.isEmpty() ? QStringLiteral("29") : CODIGO_LINHA;
    {
        auto q =
            consulta(conexao(),
                     QStringLiteral("SELECT COUNT(*) AS TOT FROM ANEXO_RREO_03 WHERE CODIGO = ") + linhaRcl +
                         QStringLiteral(" AND MES = :MES AND ANO = :ANO AND LAYOUT_STN = :LAYOUT"),
                     p);
        // Exactly one row means annex 3 is stored for this month and layout. None, or more than
        // one, makes it be calculated again in the layout read here.
        if (q->fieldByName(u"TOT").asInteger() != 1) {
            stnLayoutCalculo = layout;
            if (!calculaAnexo3())
                return false; // annex 3's outcome is the run's
        }
    }
    // GO's layout reads only its printed annex 3 lines from 2020.
    const bool goEstadual = UF() == u"GO" && layoutLeitura() == u"N" && Ano() >= 2020;
    const QString fim = CODIGO_LINHA_FIM.isEmpty() ? QStringLiteral("34") : CODIGO_LINHA_FIM;
    // The cursor of passosRcl counts positions in this result, so the filters and the ORDER BY are
    // part of its rules. The range excludes its end: with the defaults, codes 29 to 33.
    auto anexo3 = consulta(
        conexao(),
        QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE MES = :MES AND ANO = :ANO AND LAYOUT_STN = "
                       ":LAYOUT AND CODIGO ") +
            (Ano() == 2019 ? QStringLiteral("= ") + linhaRcl
                           : QStringLiteral(">= ") + linhaRcl + QStringLiteral(" AND CODIGO < ") + fim) +
            (goEstadual ? QStringLiteral(" AND TIPO_IMPRESSAO > 1") : QString()) +
            QStringLiteral(" ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"),
        p);
    QList<QList<double>> linhas3;
    for (anexo3->first(); !anexo3->eof(); anexo3->next()) {
        QList<double> meses;
        for (int n = 1; n <= 12; ++n)
            meses.append(anexo3->fieldByName(QStringLiteral("MES%1").arg(n)).asFloat());
        linhas3.append(meses);
    }
    // A cursor past the last line reads as 0, so an annex 3 with fewer lines than the steps expect
    // does not stop the report.
    const auto mes3 = [&](int cursor, int n) {
        return cursor < linhas3.size() ? Arredonda(linhas3.at(cursor).at(n - 1), 2) : 0.0;
    };

    QList<AnnexRows::Row> rcl;
    for (const AnnexRows::Row& r : m_linhas.rows())
        if (r.campos.value(QStringLiteral("TIPO_RELATORIO")) == kSecaoRcl)
            rcl.append(r);
    // Same order as the annex 3 query, needed because lines and steps are matched by position
    // alone.
    std::stable_sort(rcl.begin(), rcl.end(), [](const AnnexRows::Row& a, const AnnexRows::Row& b) {
        const auto chave = [](const AnnexRows::Row& r) {
            return std::tuple(r.campos.value(QStringLiteral("NIVEL_1")).toInt(),
                              r.campos.value(QStringLiteral("NIVEL_2")).toInt(),
                              r.campos.value(QStringLiteral("NIVEL_3")).toInt(), r.codigo());
        };
        return chave(a) < chave(b);
    });
    m_rclDetalhado = TdmMontaAnexoRgf1::novasLinhas();
    m_dtpDetail = TdmMontaAnexoRgf1::novasLinhas();
    using Passo = PassoRcl::Tipo;
    // Stays at zero except in 2019, so the percentage base further down can subtract it in every
    // year.
    QList<double> deducoes(12, 0.0);
    if (Ano() == 2019) {
        // The individual amendments of each window month: collections of the
        // exercise up to the reference month, earlier months from the previous
        // exercise's database, else from its typed deduction line.
        const QString receita = QStringLiteral(
            "SELECT CAST(COALESCE(SUM(RECEIT.VAREC),0) AS DOUBLE PRECISION) AS VALOR FROM RECEIT INNER JOIN "
            "RECDIS R ON R.FICHA = RECEIT.FICHA LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ WHERE "
            "((R.CODRE "
            "LIKE '1718.08%') OR (T.CODRE LIKE '1718.08%')) AND EXTRACT(MONTH FROM RECEIT.DTLAN) = :MES AND "
            "EXTRACT(YEAR FROM RECEIT.DTLAN) = :ANO");
        for (int n = 1; n <= 12; ++n) {
            // Month and year come packed in one number: 122018 splits into month 12 and year 2018.
            const int rotulo = TdmMontaAnexoRgf1::rotuloMes(MES(), Ano(), n);
            const int mes = rotulo / 10000;
            const int ano = rotulo % 10000;
            double v = 0;
            if (ano == Ano() || _temAnoAnterior) {
                auto q = consulta(ano == Ano() ? conexao() : conexaoAnterior(), receita,
                                  {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
                v = q->fieldByName(u"VALOR").asFloat();
            } else {
                QVariantMap pd = parametrosEntidade();
                pd.insert(QStringLiteral("ANO"), QString::number(ano));
                pd.insert(QStringLiteral("LAYOUT"), layoutDeducoes());
                auto q = consulta(
                    conexao(),
                    QStringLiteral("SELECT SUM(MES%1) AS VALOR FROM ANEXO_RGF_01 WHERE CODIGO = 18 AND "
                                   "ANO = :ANO AND LAYOUT_STN = :LAYOUT")
                            .arg(mes) +
                        FILTRO_TIPO_ENTIDADE(),
                    pd);
                v = q->fieldByName(u"VALOR").asFloat();
            }
            deducoes[n - 1] = Arredonda(v / parametros().divisor, 2);
        }
    }
    // Null when the DTP line is absent, in which case its row shows zeros.
    const AnnexRows::Row* dtp = m_linhas.find(CODIGO_LINHA_DTP);
    int cursor = 0;
    // The section closes with the DTP and its three limits.
    const int posicaoDtp = int(std::max<qsizetype>(rcl.size() - 4, 0));
    const QList<PassoRcl> walk = passosRcl(UF(), LAYOUT_STN(), Ano(), posicaoDtp);
    // Stops at the shorter of the two lists; a section line without a step is not copied to the
    // detail.
    for (int k = 0; k < rcl.size() && k < walk.size(); ++k) {
        AnnexRows::Row& row = m_rclDetalhado.append(rcl.at(k).campos);
        row.valores = rcl.at(k).valores;
        const PassoRcl& passo = walk.at(k);
        cursor += passo.antes;
        for (int n = 1; n <= 12; ++n) {
            const QString coluna = QStringLiteral("MES%1").arg(n);
            double v = 0;
            switch (passo.tipo) {
            case Passo::Copia:
                v = mes3(cursor, n);
                break;
            case Passo::CopiaSomaSeguinte:
                // Each part is already rounded; rounding the sum again removes what binary
                // addition may leave behind.
                v = Arredonda(mes3(cursor, n) + mes3(cursor + 1, n), 2);
                break;
            case Passo::Deducoes:
                v = deducoes.at(n - 1);
                break;
            case Passo::Ajustada:
                v = Arredonda(mes3(cursor, n) - deducoes.at(n - 1), 2);
                break;
            case Passo::Dtp:
                v = dtp ? Arredonda(m_linhas.value(*dtp, coluna), 2) : 0.0;
                break;
            case Passo::Maximo:
                // The limit is a percentage of the RCL under the cursor: with LMT_MAX = 54, a
                // month of 1000 gives 540. The other two limits work alike.
                v = Arredonda(mes3(cursor, n) * LMT_MAX / 100, 2);
                break;
            case Passo::Prudencial:
                v = Arredonda(mes3(cursor, n) * LMT_PRU / 100, 2);
                break;
            case Passo::Alerta:
                v = Arredonda(mes3(cursor, n) * LMT_ALERT / 100, 2);
                break;
            }
            m_rclDetalhado.setValue(row, coluna, v);
        }
        if (passo.tipo == Passo::Dtp) {
            // Goes into its own set, so appending it does not disturb the reference to row held by
            // the outer loop.
            AnnexRows::Row& perc =
                m_dtpDetail.append({{QStringLiteral("DESCRICAO"), QStringLiteral("% DA DESPESA SOBRE A RCL")},
                                    {QStringLiteral("CODIGO"), 0}});
            for (int n = 1; n <= 12; ++n) {
                const QString coluna = QStringLiteral("MES%1").arg(n);
                const double d = m_rclDetalhado.value(row, coluna);
                const double base = mes3(cursor, n) - deducoes.at(n - 1);
                // A month without DTP or with a zero base shows 0, which also avoids dividing by
                // zero. A DTP of 540 over a base of 1000 gives 54.
                m_dtpDetail.setValue(perc, coluna, d == 0 || base == 0 ? 0.0 : Arredonda(100 * d / base, 2));
            }
        }
        cursor += passo.depois;
    }
    return true;
}

} // namespace zuvera::fiscal::rgf
