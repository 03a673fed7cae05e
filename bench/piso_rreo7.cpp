// RREO annex 7's floor: the commitments of the lines of unpaid commitments
// (3211) read once, each commitment's settlements and payments summed
// through its index, grouped by the previous exercise's organ, processed or
// not and the modality; the rows of powers and organs numbered as the annex
// numbers them.

#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace zuvera::bench {

namespace {

double arredonda(double v) {
    return std::round(v * 100.0) / 100.0;
}

} // namespace

Linhas pisoRreo7(dataset::Connection& c, const QDate& fim, int divisor) {
    const int anterior = fim.year() - 1;
    // The nine sums of an organ and modality, by the query's column names.
    struct Valores {
        Soma procAnos, procAno, procPago, procCancelado, nprocAnos, nprocAno, nprocLiquidado, nprocPago,
            nprocCancelado;
        Valores& operator+=(const Valores& o) {
            procAnos += o.procAnos, procAno += o.procAno, procPago += o.procPago,
                procCancelado += o.procCancelado;
            nprocAnos += o.nprocAnos, nprocAno += o.nprocAno, nprocLiquidado += o.nprocLiquidado;
            nprocPago += o.nprocPago, nprocCancelado += o.nprocCancelado;
            return *this;
        }
    };
    std::map<std::pair<QString, bool>, Valores> porOrgao; // organ, intra
    // Each organ once (and so each power once, whatever entity types its
    // lines have: a row per type would count its amounts again).
    std::set<QString> orgaos;
    {
        auto q = abre(
            c,
            QStringLiteral(
                "SELECT SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4) AS ORGAO, CASE WHEN Y.RPROC = 'S' THEN 1 ELSE 0 "
                "END AS PROC, CASE WHEN SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) = '91' THEN 1 ELSE 0 END AS "
                "INTRA, "
                "SUM(CASE WHEN EXTRACT(YEAR FROM Z.DATAE) < :ANTERIOR THEN Z.VADEM END) AS ANOS, "
                "SUM(CASE WHEN EXTRACT(YEAR FROM Z.DATAE) = :ANTERIOR THEN Z.VADEM END) AS ANO, "
                "SUM(CASE WHEN Z.DATAE <= :FIM AND Z.VADEM < 0 THEN Z.VADEM END) AS CANCELADO, "
                "SUM(CASE WHEN Y.RPROC = 'S' THEN NULL ELSE (SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE "
                "L.PKEMP = Z.PKEMP AND L.DATAE + 0 <= :FIM) END) AS LIQUIDADO, "
                "SUM((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = Z.PKEMP AND P.DTLAN + 0 <= "
                ":FIM)) AS PAGO FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE Y.BALCO "
                "STARTING WITH '3211' AND Z.CODLO_ANT IS NOT NULL GROUP BY 1, 2, 3"),
            {{QStringLiteral("FIM"), fim}, {QStringLiteral("ANTERIOR"), anterior}});
        for (q->first(); !q->eof(); q->next()) {
            const QString orgao = q->fieldByName(u"ORGAO").asString();
            orgaos.insert(orgao);
            const bool proc = q->fieldByName(u"PROC").asInteger() == 1;
            Valores& v = porOrgao[{orgao, q->fieldByName(u"INTRA").asInteger() == 1}];
            (proc ? v.procAnos : v.nprocAnos).soma(q->fieldByName(u"ANOS"));
            (proc ? v.procAno : v.nprocAno).soma(q->fieldByName(u"ANO"));
            (proc ? v.procCancelado : v.nprocCancelado)
                .soma(q->fieldByName(u"CANCELADO")); // negative: turned below
            (proc ? v.procPago : v.nprocPago).soma(q->fieldByName(u"PAGO"));
            if (!proc)
                v.nprocLiquidado.soma(q->fieldByName(u"LIQUIDADO"));
        }
    }

    // The query's rows: an "EXCETO" row per organ, an "EXCETO" and an
    // "INTRA" row per power, in the annex's order (power, organ, modality).
    struct Linha {
        QString poder, orgao, modalidade;
    };
    std::vector<Linha> consulta;
    std::set<QString> poderes;
    for (const QString& o : orgaos) {
        consulta.push_back({o.left(2), o, QStringLiteral("EXCETO")});
        if (poderes.insert(o.left(2)).second) {
            consulta.push_back({o.left(2), QString(), QStringLiteral("EXCETO")});
            consulta.push_back({o.left(2), QString(), QStringLiteral("INTRA")});
        }
    }
    std::stable_sort(consulta.begin(), consulta.end(), [](const Linha& a, const Linha& b) {
        return std::tie(a.poder, a.orgao, a.modalidade) < std::tie(b.poder, b.orgao, b.modalidade);
    });
    static const char* const kColunas[] = {
        "RESTOS_PROC_ANOS_ANTERIORES", "RESTOS_PROC_ANO_ANTERIOR", "RESTOS_PROC_PAGOS",
        "RESTOS_PROC_CANCELADOS",      "RESTOS_PROC_SALDO",        "RESTOS_NPROC_ANOS_ANTERIORES",
        "RESTOS_NPROC_ANO_ANTERIOR",   "RESTOS_NPROC_LIQUIDADOS",  "RESTOS_NPROC_PAGOS",
        "RESTOS_NPROC_CANCELADOS",     "RESTOS_NPROC_SALDO",       "RESTOS_SALDO_TOTAL"};
    Linhas r;
    std::vector<QString> linhasPoder[2]; // power rows of groups I and II
    const auto nome = [](int n1, int n2, int n3) {
        return QStringLiteral("%1 %2 %3").arg(n1).arg(n2).arg(n3);
    };
    int poder[2] = {0, 0}, orgao[2] = {0, 0};
    for (const Linha& l : consulta) {
        const bool intra = l.modalidade == u"INTRA";
        Valores v;
        for (const auto& [chave, valores] : porOrgao)
            if (chave.second == intra &&
                (l.orgao.isEmpty() ? chave.first.left(2) == l.poder : chave.first == l.orgao))
                v += valores;
        const int g = intra ? 1 : 0;
        QString linha;
        if (l.orgao.isEmpty()) {
            ++poder[g];
            orgao[g] = 10;
            linha = nome(g + 1, poder[g], 0);
            linhasPoder[g].push_back(linha);
        } else {
            linha = nome(g + 1, poder[g], orgao[g]);
            orgao[g] += 10;
        }
        const auto d = [&](const Soma& s, double sinal = 1) {
            return arredonda(sinal * s.valor() / divisor);
        };
        std::map<QString, double>& col = r[linha];
        col[QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES")] = d(v.procAnos);
        col[QStringLiteral("RESTOS_PROC_ANO_ANTERIOR")] = d(v.procAno);
        col[QStringLiteral("RESTOS_PROC_PAGOS")] = d(v.procPago);
        col[QStringLiteral("RESTOS_PROC_CANCELADOS")] = d(v.procCancelado, -1);
        col[QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES")] = d(v.nprocAnos);
        col[QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR")] = d(v.nprocAno);
        col[QStringLiteral("RESTOS_NPROC_LIQUIDADOS")] = d(v.nprocLiquidado);
        col[QStringLiteral("RESTOS_NPROC_PAGOS")] = d(v.nprocPago);
        col[QStringLiteral("RESTOS_NPROC_CANCELADOS")] = d(v.nprocCancelado, -1);
        // The balances of the unrounded sums (the cancellations are negative).
        Soma proc = v.procAnos;
        proc += v.procAno;
        proc += v.procCancelado;
        proc -= v.procPago;
        Soma nproc = v.nprocAnos;
        nproc += v.nprocAno;
        nproc += v.nprocCancelado;
        nproc -= v.nprocPago;
        col[QStringLiteral("RESTOS_PROC_SALDO")] = d(proc);
        col[QStringLiteral("RESTOS_NPROC_SALDO")] = d(nproc);
        col[QStringLiteral("RESTOS_SALDO_TOTAL")] =
            arredonda(col[QStringLiteral("RESTOS_PROC_SALDO")] + col[QStringLiteral("RESTOS_NPROC_SALDO")]);
    }
    // The group lines add their power rows; the total adds the two.
    for (int g = 0; g < 2; ++g)
        for (const char* coluna : kColunas) {
            double t = 0;
            for (const QString& l : linhasPoder[g])
                t += r[l][QString::fromLatin1(coluna)];
            r[nome(g + 1, 0, 0)][QString::fromLatin1(coluna)] = arredonda(t);
        }
    for (const char* coluna : kColunas)
        r[nome(3, 0, 0)][QString::fromLatin1(coluna)] = arredonda(
            r[nome(1, 0, 0)][QString::fromLatin1(coluna)] + r[nome(2, 0, 0)][QString::fromLatin1(coluna)]);
    return r;
}

} // namespace zuvera::bench
