// RGF annex 3's floor: the guarantees and counter-guarantees are ledger
// balances (debits less credits) of their accounts, every entity the
// registry holds. One read of the ledger through the account index, a
// range per parent of the lines' accounts, each column's condition a CASE
// sum, grouped by the account's first nine digits; the entity tested
// through the registry's key. Then the RCL lines from RREO annex 3 as
// stored, only the months the columns take.

#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>

namespace zuvera::bench {

Linhas pisoRgf3(dataset::Connection& c, int ano, const QString& semestral, int periodo, int divisor) {
    const bool semestre = semestral.trimmed().toUpper() == u"S";
    if (periodo < 1 || periodo > (semestre ? 2 : 3))
        throw std::runtime_error("the RGF 3 floor: no such period");
    // The months each period column runs to (0: the column stays 0).
    std::array<int, 3> meses{};
    if (periodo == 3)
        meses = {4, 8, 12};
    else
        meses = {semestre ? 6 : 4, periodo == 2 ? (semestre ? 12 : 8) : 0, 0};
    const std::map<int, QStringList> contas = {
        {2, {"812140201", "812140204", "812140207", "812140216", "812140219"}},
        {3,
         {"812140101", "812140104", "812140107", "812140110", "812140113", "812140116", "812140119",
          "812140122"}},
        {5, {"812150204", "812150207", "812150210", "812150213", "812150216", "812150219"}},
        {6, {"812150101", "812150107", "812150110", "812150113", "812150116", "812150119", "812150122"}},
        {19, {"811140401", "811140403", "811140405", "811140498"}},
        {20, {"811140301", "811140303", "811140305", "811140398"}},
        {22, {"811150401", "811150403", "811150405", "811150498"}},
        {23, {"811150301", "811150303", "811150305"}},
    };
    // The lines' accounts share eight parents of seven digits: one index
    // range each; an account of a parent no line takes is dropped below.
    std::set<QString> pais;
    for (const auto& [linha, prefixos] : contas)
        for (const QString& p : prefixos)
            pais.insert(p.left(7));
    QStringList termos;
    for (const QString& p : pais)
        termos << QStringLiteral("P.BALCO STARTING WITH '%1'").arg(p);
    // Debits and credits of the opening entries (0) and up to each column's month.
    QStringList colunas;
    const auto somas = [&](int k, const QString& quando) {
        colunas << QStringLiteral("SUM(CASE WHEN %1 THEN P.DEBIT END) AS D%2, SUM(CASE WHEN %1 THEN P.CREDI "
                                  "END) AS C%2")
                       .arg(quando)
                       .arg(k);
    };
    somas(0, QStringLiteral("P.IE <= '3'"));
    for (int k = 0; k < 3; ++k)
        if (meses.at(size_t(k)) > 0)
            somas(k + 1, QStringLiteral("EXTRACT(MONTH FROM P.DATAE) <= %1").arg(meses.at(size_t(k))));
    struct Saldos {
        std::array<Soma, 4> debito, credito;
    };
    std::map<int, Saldos> saldos;
    {
        auto q = abre(c,
                      QStringLiteral("SELECT SUBSTRING(P.BALCO FROM 1 FOR 9) AS CONTA, ") +
                          colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM CONDIA_OXB P WHERE (") +
                          termos.join(QStringLiteral(" OR ")) +
                          QStringLiteral(") AND P.UG IN (SELECT T.EMPRESA FROM TABEMPRESA T) GROUP BY 1"),
                      {});
        for (q->first(); !q->eof(); q->next()) {
            const QString conta = q->fieldByName(u"CONTA").asString();
            for (const auto& [linha, prefixos] : contas) {
                if (!std::any_of(prefixos.cbegin(), prefixos.cend(),
                                 [&](const QString& p) { return conta.startsWith(p); }))
                    continue;
                Saldos& s = saldos[linha];
                for (int k = 0; k < 4; ++k)
                    if (k == 0 || meses.at(size_t(k - 1)) > 0) {
                        s.debito.at(size_t(k)).soma(q->fieldByName(QStringLiteral("D%1").arg(k)));
                        s.credito.at(size_t(k)).soma(q->fieldByName(QStringLiteral("C%1").arg(k)));
                    }
            }
        }
    }
    const auto arredonda = [](double v) { return std::round(v * 100.0) / 100.0; };
    static const char* const kColunas[] = {"SALDO_ANTERIOR", "QUAD_1", "QUAD_2", "QUAD_3"};
    Linhas r;
    for (int codigo = 1; codigo <= 28; ++codigo)
        for (const char* coluna : kColunas)
            r[QString::number(codigo)][QString::fromLatin1(coluna)] = 0;
    const auto valor = [&](int linha, int k) -> double& {
        return r[QString::number(linha)][QString::fromLatin1(kColunas[k])];
    };
    for (const auto& [linha, s] : saldos)
        for (int k = 0; k < 4; ++k) {
            Soma saldo = s.debito.at(size_t(k));
            saldo -= s.credito.at(size_t(k));
            valor(linha, k) = arredonda(saldo.valor() / divisor);
        }
    const auto soma = [&](int linha, std::initializer_list<int> partes) {
        for (int k = 0; k < 4; ++k) {
            double t = 0;
            for (const int p : partes)
                t += valor(p, k);
            valor(linha, k) = arredonda(t);
        }
    };
    soma(1, {2, 3});
    soma(4, {5, 6});
    soma(7, {8, 9});
    soma(11, {1, 4, 7, 10});
    soma(18, {19, 20});
    soma(21, {22, 23});
    soma(24, {25, 26});
    soma(28, {18, 21, 24, 27});
    // The RCL (line 29) and its deduction (30) of the previous December and
    // of each period's last month, leaving out the transfer sections.
    std::array<double, 4> receita{}, deducao{};
    {
        QStringList mesesRcl;
        for (int p = 1; p <= periodo; ++p)
            mesesRcl << QStringLiteral("'%1'").arg((semestre ? 6 : 4) * p, 2, 10, QLatin1Char('0'));
        auto q =
            abre(c,
                 QStringLiteral("SELECT MES, ANO, TIPO_RELATORIO, CODIGO, TOTAL FROM ANEXO_RREO_03 WHERE "
                                "CODIGO IN (29, 30) AND LAYOUT_STN = 'S' AND ((ANO = :ANO AND MES IN (") +
                     mesesRcl.join(QStringLiteral(", ")) +
                     QStringLiteral(")) OR (ANO = :ANTERIOR AND MES = '12'))"),
                 {{QStringLiteral("ANO"), QString::number(ano)},
                  {QStringLiteral("ANTERIOR"), QString::number(ano - 1)}});
        std::array<bool, 4> lidaReceita{}, lidaDeducao{};
        for (q->first(); !q->eof(); q->next()) {
            const bool anterior = q->fieldByName(u"ANO").asString() == QString::number(ano - 1);
            const QString tipo = q->fieldByName(u"TIPO_RELATORIO").asString();
            if (!anterior && (tipo == u"TRANSF" || tipo == u"TRANSF_BANCADA"))
                continue;
            const size_t k =
                anterior ? 0 : size_t(q->fieldByName(u"MES").asString().toInt() / (semestre ? 6 : 4));
            const bool rcl = q->fieldByName(u"CODIGO").asInteger() == 29;
            auto& lida = rcl ? lidaReceita : lidaDeducao;
            if (!lida.at(k))
                (rcl ? receita : deducao).at(k) = q->fieldByName(u"TOTAL").asFloat();
            lida.at(k) = true;
        }
    }
    for (int k = 0; k < 4; ++k) {
        valor(12, k) = arredonda(receita.at(size_t(k)) / divisor);
        valor(13, k) = arredonda(deducao.at(size_t(k)) / divisor);
        valor(14, k) = arredonda((receita.at(size_t(k)) - deducao.at(size_t(k))) / divisor);
        valor(15, k) = valor(14, k) > 0 ? arredonda(valor(11, k) / valor(14, k) * 100) : 0;
        valor(16, k) = arredonda(valor(14, k) * 22 / 100);
        valor(17, k) = arredonda(valor(14, k) * 19.8 / 100);
    }
    return r;
}

} // namespace zuvera::bench
