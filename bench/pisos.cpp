/*
 * Works out the expected figures, the floors, of two fiscal annexes straight from ledger and
 * budget tables, and compares them with an annex's own. Both sides meet as Linhas, a map from a
 * line's key to its columns' values: porCodigo and gravadas fill it from annex rows or a query,
 * pisoRgf4 and pisoRreo9 from grouped SQL sums. confere then walks the floor's lines and counts
 * the differences. Amounts are added in a Soma first, and only afterwards divided by `divisor` and
 * rounded to two decimals. No state outlives a call.
 */
#include "pisos.h"

#include "data/funcoes.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace zuvera::bench {

// Adds one field in centavos. A null leaves both the total and the count of values untouched, so a
// sum fed only nulls stays as it began, which pisoRreo9 tells apart from a sum of zeros.
void Soma::soma(const dataset::Field& f) {
    if (f.isNull())
        return;
    // The raw value is the unscaled integer, so no binary fraction enters the sum: raw 125 at
    // scale 1 (12.5) times 10 gives 1250 centavos.
    const QVariant v = f.rawValue();
    qint64 centavos = 0;
    if (f.type() == dataset::FieldType::Decimal) {
        // More than two decimals would need a negative power of ten and lose digits, so the sum
        // refuses them.
        if (f.scale() > 2)
            throw std::runtime_error("a floor sums amounts of two decimals at most");
        centavos = v.toLongLong() * dataset::value::pow10(2 - f.scale());
    } else if (f.type() == dataset::FieldType::SmallInt || f.type() == dataset::FieldType::Integer ||
               f.type() == dataset::FieldType::BigInt) {
        // Whole numbers count as whole units: 7 becomes 700 centavos.
        centavos = v.toLongLong() * 100;
    } else {
        throw std::runtime_error("a floor sums Decimal amounts only");
    }
    m_centavos += centavos;
    ++m_valores;
}

// Matches the whole text, case included, against a LIKE pattern: '_' takes one character, '%' any
// run, even an empty one. A null text matches nothing, not even "%", as in SQL.
bool como(const QString& texto, const QString& padrao) {
    if (texto.isNull())
        return false;
    // Backtracking over the last '%': patterns here are short.
    qsizetype t = 0, p = 0, estrela = -1, volta = 0;
    while (t < texto.size()) {
        if (p < padrao.size() && (padrao.at(p) == u'_' || padrao.at(p) == texto.at(t))) {
            ++t, ++p;
        } else if (p < padrao.size() && padrao.at(p) == u'%') {
            // Remembers the '%' and the place in the text it was met, first letting it take
            // nothing.
            estrela = p++;
            volta = t;
        } else if (estrela >= 0) {
            // On a mismatch the last '%' takes one character more and the rest of the pattern
            // starts again. "2112" against "%12" fails at the second '1', goes back to it with
            // `volta` 2, and then matches to the end.
            p = estrela + 1;
            t = ++volta;
        } else {
            return false;
        }
    }
    // Text used up: only '%' may remain in the pattern, so "21" matches "21%" but not "21_".
    while (p < padrao.size() && padrao.at(p) == u'%')
        ++p;
    return p == padrao.size();
}

// Keys the annex's rows by code, the same keys the floors use. Without `todas` only rows whose
// filter is kFiltroSql pass; an empty `secao` passes every section. Should two passing rows share
// a code, the later one's values replace the earlier one's, so choose a section where codes
// repeat.
Linhas porCodigo(const fiscal::AnnexRows& anexo, const QString& secao, bool todas) {
    Linhas r;
    for (const fiscal::AnnexRows::Row& row : anexo.rows()) {
        if ((!todas && row.filtro() != fiscal::kFiltroSql) ||
            (!secao.isEmpty() &&
             !row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString().startsWith(secao)))
            continue;
        std::map<QString, double>& colunas = r[QString::number(row.codigo())];
        for (const QString& coluna : anexo.valueColumns())
            colunas[coluna] = anexo.value(row, coluna);
    }
    return r;
}

// Keys each row of the query by its `chave` fields joined with a space, such as "01 2024". Rows
// with equal keys share one entry, the later values winning, so `chave` should identify a row.
Linhas gravadas(dataset::Connection& c, const QString& sql, const QStringList& chave) {
    dataset::Query q(c);
    q.setSql(sql);
    q.open();
    Linhas r;
    for (q.first(); !q.eof(); q.next()) {
        QStringList nome;
        // Trimmed so that the padding of fixed-width columns does not become part of the key.
        for (const QString& k : chave)
            nome << q.fieldByName(k).asString().trimmed();
        std::map<QString, double>& colunas = r[nome.join(u' ')];
        for (int i = 0; i < q.fieldCount(); ++i) {
            const dataset::Field& f = q.field(i);
            // Only Decimal and Float columns are figures here; an integer column, such as a code
            // or a year, is left out of the comparison.
            if (f.type() == dataset::FieldType::Decimal || f.type() == dataset::FieldType::Float)
                colunas[f.name()] = f.asFloat();
        }
    }
    return r;
}

// Compares from the floor's side: lines or columns that only the annex has are not looked at.
// Returns the full count of differences, while `primeiras`, which may be null, receives at most
// five texts, appended to what it already holds.
int confere(const Linhas& anexo, const Linhas& piso, QStringList* primeiras) {
    int diferencas = 0;
    const auto anota = [&](const QString& texto) {
        if (++diferencas <= 5 && primeiras)
            primeiras->append(texto);
    };
    for (const auto& [linha, colunas] : piso) {
        const auto row = anexo.find(linha);
        if (row == anexo.end()) {
            // A line the annex lacks is accepted when the floor has nothing but zeros for it;
            // otherwise it counts as one difference, however many columns it has.
            bool zeros = true;
            for (const auto& [coluna, v] : colunas)
                zeros = zeros && v == 0;
            if (!zeros)
                anota(QStringLiteral("line %1 missing").arg(linha));
            continue;
        }
        for (const auto& [coluna, esperado] : colunas) {
            // Unlike a missing line, a missing column in a line that exists is a difference even
            // when zero is expected.
            const auto v = row->second.find(coluna);
            if (v != row->second.end() && std::isnan(v->second))
                continue; // a cell the annex leaves null (not shown) is no figure
            if (v == row->second.end())
                anota(QStringLiteral("line %1 has no %2").arg(linha, coluna));
            else if (!(std::fabs(v->second - esperado) <= 0.005)) // a NaN differs too
                anota(QStringLiteral("line %1 %2 annex %3 floor %4")
                          .arg(linha, coluna)
                          .arg(v->second, 0, 'f', 2)
                          .arg(esperado, 0, 'f', 2));
        }
    }
    return diferencas;
}

// Counts the floor's figures and those not zero. With the second at 0, an agreement found by
// confere says little, as lines missing from the annex would pass too.
std::pair<int, int> figuras(const Linhas& piso) {
    int n = 0, naoZero = 0;
    for (const auto& [codigo, colunas] : piso)
        for (const auto& [coluna, v] : colunas) {
            ++n;
            naoZero += v != 0;
        }
    return {n, naoZero};
}

// Returns the query already open, so callers start at first(). A parameter the statement does not
// name is skipped, which lets one map serve several statements; a misspelt name is therefore
// skipped silently as well.
std::unique_ptr<dataset::Query> abre(dataset::Connection& c, const QString& sql, const QVariantMap& params) {
    auto q = std::make_unique<dataset::Query>(c);
    q->setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        if (dataset::Param* p = q->params().find(it.key()))
            p->setValue(it.value());
    q->open();
    return q;
}

// Keeps a null field as a null QString, which como() refuses, rather than an empty text, which "%"
// would match.
QString texto(const dataset::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

namespace {

// Rounds to two decimals, halves away from zero: 0.125 gives 0.13 and -0.125 gives -0.13.
double arredonda(double v) {
    return std::round(v * 100.0) / 100.0;
}

// The RCL line (29) of RREO annex 3 stored for `mes` of `ano` and its
// deduction line (30), national layout; with `semTransferencias`, leaving
// out the transfer sections. Read from rows the caller fetched once.
struct LinhaRreo3 {
    // Month and year stay text as stored; totalRcl compares them with text it formats itself.
    QString mes, ano, tipo;
    int codigo = 0;
    double total = 0;
};

// Brings both lines for `ano` and the year before in one read; totalRcl then picks from memory
// without going back to the database.
std::vector<LinhaRreo3> linhasRcl(dataset::Connection& c, int ano) {
    auto q = abre(
        c,
        QStringLiteral("SELECT MES, ANO, TIPO_RELATORIO, CODIGO, TOTAL FROM ANEXO_RREO_03 WHERE CODIGO IN "
                       "(29, 30) AND LAYOUT_STN = 'S' AND ANO IN (:ANO, :ANTERIOR)"),
        {{QStringLiteral("ANO"), QString::number(ano)},
         {QStringLiteral("ANTERIOR"), QString::number(ano - 1)}});
    std::vector<LinhaRreo3> r;
    for (q->first(); !q->eof(); q->next())
        r.push_back({q->fieldByName(u"MES").asString(), q->fieldByName(u"ANO").asString(),
                     q->fieldByName(u"TIPO_RELATORIO").asString(), q->fieldByName(u"CODIGO").asInteger(),
                     q->fieldByName(u"TOTAL").asFloat()});
    return r;
}

// Takes the first row that fits, not a sum of rows, and 0 when none does; pisoRgf4 then gets an
// adjusted RCL of 0 and shows its percentages as 0.
double totalRcl(const std::vector<LinhaRreo3>& linhas, int codigo, int mes, int ano, bool semTransferencias) {
    // Months are stored with two digits, so 4 must be sought as "04".
    const QString m = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    for (const LinhaRreo3& l : linhas)
        if (l.codigo == codigo && l.mes == m && l.ano == QString::number(ano) &&
            (!semTransferencias || (l.tipo != u"TRANSF" && l.tipo != u"TRANSF_BANCADA")))
            return l.total;
    return 0;
}

// Lines of accounts: the account prefixes of a line, and the revenue-code
// prefixes one of which must match too (none: any code); `ou` are further
// accounts the line takes whatever their code.
struct ContasLinha {
    QStringList contas;
    QStringList codre = {};
    QStringList ou = {};

    bool casa(const QString& conta, const QString& codigo) const {
        const auto algum = [](const QStringList& prefixos, const QString& texto) {
            for (const QString& p : prefixos)
                if (como(texto, p + u'%'))
                    return true;
            return false;
        };
        return (algum(contas, conta) && (codre.isEmpty() || algum(codre, codigo))) || algum(ou, conta);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// RGF annex 4: credits less debits of the lines' accounts (and revenue
// codes), in the period and up to its end; one read of the ledger's 621,
// 853, 863 and 212 accounts grouped by the prefixes the lines test, the
// entry's kind and the month.

Linhas pisoRgf4(dataset::Connection& c, int ano, const QString& semestral, int periodo, int divisor) {
    // Anything but "N" means half-years, an empty text included. `ano` serves only to choose the
    // RCL rows further down.
    const bool semestre = semestral.trimmed().toUpper() != u"N";
    if (periodo < 1 || periodo > (semestre ? 2 : 3))
        throw std::runtime_error("the RGF 4 floor: no such period");
    // Half-year 2 spans months 7 to 12; four-month period 2 spans months 5 to 8.
    const int mesFim = (semestre ? 6 : 4) * periodo, mesIni = mesFim - (semestre ? 5 : 3);
    const QStringList contratos = {"6212", "6213"};
    const QStringList precatorios = {"212110205", "212130205", "212140205", "212150205"};
    // Only lines read from the ledger stand here; the codes left out are totals, limits or RCL
    // figures worked out below. A rule added here also widens the query, whose conditions are
    // built from this table.
    std::map<int, ContasLinha> linhas = {
        {2, {contratos, {"211101"}}},
        {3, {contratos, {"212101"}}},
        {6, {contratos, {"211201", "211250", "211251", "211252", "211253", "211256", "211999"}}},
        {7, {{"8631101"}}},
        {8, {{"8631102"}}},
        {9, {{"8631103", "8536"}}},
        {10, {contratos, {"211254"}}},
        {12, {contratos, {"212201", "212250", "212251", "212252", "212253", "212999"}}},
        {13, {{"8631201"}}},
        {14, {{"8631202"}}},
        {15, {{"8631203"}}},
        {16, {contratos, {"212254"}}},
        {21, {{"86314"}}},
        {25, {precatorios}},
        {28, {{"863150101"}}},
        {29, {{"863150102"}}},
        {30, {{"863150103"}}},
        {31, {contratos, {"211102", "211255", "212102", "212255"}, {"8631502"}}},
        {32, {{"863150199"}}},
    };
    if (periodo == 3)
        linhas[6].ou = precatorios;
    struct Movimento {
        Soma credito, debito;
    };
    std::map<int, std::array<Movimento, 2>> movimentos; // in the period, up to its end
    // The lines' own conditions, in the engine: the contracts' accounts
    // are read only for the revenue codes the lines name (by the code's
    // index), the other accounts by theirs.
    std::set<QString> contasSo, contasComCodigo, codigos;
    for (const auto& [linha, regra] : linhas) {
        for (const QString& conta : regra.contas)
            (regra.codre.isEmpty() ? contasSo : contasComCodigo).insert(conta);
        codigos.insert(regra.codre.cbegin(), regra.codre.cend());
        contasSo.insert(regra.ou.cbegin(), regra.ou.cend());
    }
    // An empty set would produce "()", which is no valid condition, so each of the three sets
    // needs at least one prefix from the table above.
    const auto algum = [](const QString& coluna, const std::set<QString>& prefixos) {
        QStringList termos;
        for (const QString& p : prefixos)
            termos << QStringLiteral("%1 STARTING WITH '%2'").arg(coluna, p);
        return u'(' + termos.join(QStringLiteral(" OR ")) + u')';
    };
    // Accounts are cut to 9 characters and codes to 7, enough for the longest prefixes tested (9
    // and 6). A longer prefix would never match the cut text unless the SUBSTRING grew with it.
    // The conditions let any listed code go with any contract account; casa() sorts out the exact
    // pairs.
    auto q = abre(
        c,
        QStringLiteral("SELECT SUBSTRING(P.BALCO FROM 1 FOR 9) AS CONTA, SUBSTRING(P.CODRE FROM 1 FOR 7) AS "
                       "CODIGO, EXTRACT(MONTH FROM P.DATAE) AS MES, CASE WHEN P.IE NOT IN (0, 1, 2, 34) "
                       "THEN 1 ELSE 0 END AS DO_PERIODO, CASE WHEN P.IE <> 34 THEN 1 ELSE 0 END AS ATE, "
                       "SUM(P.CREDI) AS CREDITO, SUM(P.DEBIT) AS DEBITO FROM CONDIA_OXB P WHERE (") +
            algum(QStringLiteral("P.CODRE"), codigos) + QStringLiteral(" AND ") +
            algum(QStringLiteral("P.BALCO"), contasComCodigo) + QStringLiteral(") OR ") +
            algum(QStringLiteral("P.BALCO"), contasSo) + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5"),
        {});
    for (q->first(); !q->eof(); q->next()) {
        const QString conta = q->fieldByName(u"CONTA").asString();
        const dataset::Field& codigo = q->fieldByName(u"CODIGO");
        const QString codre = codigo.isNull() ? QString() : codigo.asString();
        const int mes = q->fieldByName(u"MES").asInteger();
        // The two flags are independent. For months 5 to 8, a June entry of kind 5 counts in both
        // sums, one of kind 1 only up to the end, and one of kind 34 in neither. A March entry of
        // kind 5 counts only up to the end.
        const bool doPeriodo =
            q->fieldByName(u"DO_PERIODO").asInteger() == 1 && mes >= mesIni && mes <= mesFim;
        const bool ate = q->fieldByName(u"ATE").asInteger() == 1 && mes <= mesFim;
        if (!doPeriodo && !ate)
            continue;
        // No stop at the first match: one group of entries may belong to several lines.
        for (const auto& [linha, regra] : linhas) {
            if (!regra.casa(conta, codre))
                continue;
            for (int k = 0; k < 2; ++k)
                if (k == 0 ? doPeriodo : ate) {
                    movimentos[linha].at(size_t(k)).credito.soma(q->fieldByName(u"CREDITO"));
                    movimentos[linha].at(size_t(k)).debito.soma(q->fieldByName(u"DEBITO"));
                }
        }
    }
    Linhas r;
    // Each cell starts at zero, so that confere expects a figure in every column of all 32 lines,
    // even where nothing is computed.
    for (int codigo = 1; codigo <= 32; ++codigo)
        for (const char* coluna : {"NO_QUAD", "ATE_QUAD", "VALOR", "PERC_RCL"})
            r[QString::number(codigo)][QString::fromLatin1(coluna)] = 0;
    // Creates the cell when it is absent, so a misspelt column name would become a new expected
    // column instead of an error.
    const auto v = [&](int linha, const char* coluna) -> double& {
        return r[QString::number(linha)][QString::fromLatin1(coluna)];
    };
    // Credits less debits for index 0 (the period) or 1 (up to its end); a line without entries
    // gives 0. The difference is taken before dividing and rounding: 1500.00 less 250.00 with a
    // divisor of 1000 gives 1.25. The divisor must not be zero.
    const auto saldo = [&](int linha, int k) {
        const auto m = movimentos.find(linha);
        if (m == movimentos.end())
            return 0.0;
        Soma s = m->second.at(size_t(k)).credito;
        s -= m->second.at(size_t(k)).debito;
        return arredonda(s.valor() / divisor);
    };
    for (const auto& [linha, regra] : linhas) {
        // These two lines carry a single amount, the period's, in VALOR; the rest show both sums.
        if (linha == 21 || linha == 25) {
            v(linha, "VALOR") = saldo(linha, 0);
        } else {
            v(linha, "NO_QUAD") = saldo(linha, 0);
            v(linha, "ATE_QUAD") = saldo(linha, 1);
        }
    }
    // Totals add the parts as already rounded, so they agree with the printed lines. With a
    // divisor of 1000, two parts of 4.00 show 0.00 each and total 0.00, though together they would
    // round to 0.01.
    const auto soma = [&](int linha, std::initializer_list<int> partes) {
        for (const char* coluna : {"NO_QUAD", "ATE_QUAD"}) {
            double t = 0;
            for (const int p : partes)
                t += v(p, coluna);
            v(linha, coluna) = arredonda(t);
        }
    };
    // Order matters: 5 and 11 must be ready before 4, and 1 and 4 before 17, because each total
    // reads the cells stored by the earlier ones.
    soma(1, {2, 3});
    soma(5, {6, 7, 8, 9, 10});
    soma(11, {12, 13, 14, 15, 16});
    soma(4, {5, 11});
    soma(17, {1, 4});
    soma(27, {28, 29, 30, 32});
    // The limits, on the adjusted RCL of the period's last month.
    const std::vector<LinhaRreo3> rcl = linhasRcl(c, ano);
    const double receita = totalRcl(rcl, 29, mesFim, ano, true),
                 deducao = totalRcl(rcl, 30, mesFim, ano, true);
    const double ajustada = (receita - deducao) / divisor;
    const auto percentual = [&](double x) { return ajustada != 0 ? arredonda(x / ajustada * 100) : 0.0; };
    v(18, "VALOR") = arredonda(receita / divisor);
    v(19, "VALOR") = arredonda(deducao / divisor);
    v(20, "VALOR") = arredonda(ajustada);
    v(21, "PERC_RCL") = percentual(v(21, "VALOR"));
    v(22, "VALOR") = arredonda(v(17, "ATE_QUAD") + v(21, "VALOR") - v(10, "ATE_QUAD") - v(16, "ATE_QUAD"));
    v(22, "PERC_RCL") = percentual(v(22, "VALOR"));
    v(23, "VALOR") = arredonda(ajustada * 16 / 100);
    v(23, "PERC_RCL") = 16;
    v(24, "VALOR") = arredonda(ajustada * 14.4 / 100);
    v(24, "PERC_RCL") = 14.4;
    v(25, "PERC_RCL") = percentual(v(25, "VALOR"));
    v(26, "VALOR") = arredonda(ajustada * 7 / 100);
    v(26, "PERC_RCL") = 7;
    return r;
}

// ---------------------------------------------------------------------------
// RREO annex 9: the credit operations' revenue (codes 21, with the
// budgeted deductions made from them) against the capital expense groups.
// Each table read once: the revenue accounts, their collections, forecast
// changes and budgeted deductions grouped by account and deducted account;
// the expense lines, their dotation changes and commitments grouped by
// line and group.

Linhas pisoRreo9(dataset::Connection& c, const QDate& fim, int divisor) {
    // `fim` is inclusive and bounds collections, changes and commitments; initial forecasts and
    // budgeted deductions carry no date limit.
    const QVariantMap ate = {{QStringLiteral("FIM"), fim}};
    struct Conta {
        QString codre;
        bool extra = false;
        Soma previsto;
    };
    // Holds the credit accounts (21) and everything under 9 by their FICHA; the narrower choice of
    // deduction codes is made later by `deducao`.
    std::map<int, Conta> contas;
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT FICHA, CODRE, EXTRA, TOTOR FROM RECDIS WHERE CODRE LIKE '21%' OR "
                                "CODRE LIKE '9%'"),
                 {});
        for (q->first(); !q->eof(); q->next()) {
            Conta& k = contas[q->fieldByName(u"FICHA").asInteger()];
            k.codre = q->fieldByName(u"CODRE").asString();
            k.extra = q->fieldByName(u"EXTRA").asString() != u"N";
            k.previsto.soma(q->fieldByName(u"TOTOR"));
        }
    }
    // Sums by account and deducted account (0: none).
    using PorPar = std::map<std::pair<int, int>, Soma>;
    // The collections (1) and forecast changes (2) of the credit
    // operations' accounts, and those made against them by deduction
    // accounts, in one statement, each part reached from the few accounts of
    // codes 21 by its index.
    PorPar arrecadado, alterado;
    {
        // Places 1 to 6 are the table, its value, the column joined to the credit account, the
        // deducted account, the date and the part's number. The '%' in '21%' is followed by a
        // quote, not a digit, so arg() leaves it alone. Adding 0 to the date keeps an index on
        // that column out of play, so the join leads the search.
        const QString parte = QStringLiteral(
            "SELECT %6 AS TIPO, Z.FICHA, Z.%4 AS DEDUZ, SUM(Z.%2) AS VALOR FROM RECDIS X INNER JOIN "
            "%1 Z ON Z.%3 = X.FICHA WHERE X.CODRE LIKE '21%' AND Z.%5 + 0 <= :FIM GROUP BY 1, 2, 3");
        const QString rec = QStringLiteral("RECEIT"), alp = QStringLiteral("RECALP");
        const QString sql =
            parte.arg(rec, QStringLiteral("VAREC"), QStringLiteral("FICHA"), QStringLiteral("FICHADEDUZ"),
                      QStringLiteral("DTLAN"), QStringLiteral("1")) +
            QStringLiteral(" UNION ALL ") +
            parte.arg(rec, QStringLiteral("VAREC"), QStringLiteral("FICHADEDUZ"),
                      QStringLiteral("FICHADEDUZ"), QStringLiteral("DTLAN"), QStringLiteral("-1")) +
            QStringLiteral(" UNION ALL ") +
            parte.arg(alp, QStringLiteral("VALOR"), QStringLiteral("FICHA"), QStringLiteral("FICHA_DEDUZ"),
                      QStringLiteral("DTLAN"), QStringLiteral("2")) +
            QStringLiteral(" UNION ALL ") +
            parte.arg(alp, QStringLiteral("VALOR"), QStringLiteral("FICHA_DEDUZ"),
                      QStringLiteral("FICHA_DEDUZ"), QStringLiteral("DTLAN"), QStringLiteral("-2"));
        auto q = abre(c, sql, ate);
        for (q->first(); !q->eof(); q->next()) {
            // The absolute value chooses collections or changes; a negative sign means the row was
            // reached through its deducted account, and FICHA is still the account that made the
            // entry.
            const int tipo = q->fieldByName(u"TIPO").asInteger();
            const int ficha = q->fieldByName(u"FICHA").asInteger();
            const dataset::Field& deduz = q->fieldByName(u"DEDUZ");
            // Against a credit operation's account, only by a deduction
            // account (an account of code 21 is counted by its own part).
            if (tipo < 0) {
                // Also drops accounts that are neither 21 nor 9, which `contas` does not hold.
                // Without the test for 21, an entry between two credit accounts would be added
                // twice, once by each part.
                const auto k = contas.find(ficha);
                if (k == contas.end() || como(k->second.codre, QStringLiteral("21%")))
                    continue;
            }
            (std::abs(tipo) == 1 ? arrecadado : alterado)[{ficha, deduz.isNull() ? 0 : deduz.asInteger()}]
                .soma(q->fieldByName(u"VALOR"));
        }
    }
    // The budgeted deductions by deducted account and deduction code.
    std::map<std::pair<int, QString>, Soma> deducoes;
    {
        auto q = abre(
            c,
            QStringLiteral("SELECT FICHA, CODRE_REF, SUM(VALOR) AS VALOR FROM RECORC_DEDUCOES GROUP BY 1, 2"),
            {});
        for (q->first(); !q->eof(); q->next())
            deducoes[{q->fieldByName(u"FICHA").asInteger(), q->fieldByName(u"CODRE_REF").asString()}].soma(
                q->fieldByName(u"VALOR"));
    }
    const auto credito = [](const Conta& k) { return como(k.codre, QStringLiteral("21%")); };
    const auto deducao = [](const Conta& k) {
        return como(k.codre, QStringLiteral("9%")) && !como(k.codre, QStringLiteral("999%")) &&
               !como(k.codre, QStringLiteral("95%")) && !como(k.codre, QStringLiteral("97%"));
    };
    Soma atualizado, acumulado;
    // A forecast row: its initial value (none: the row adds no forecast),
    // changes and collections.
    const auto linha = [&](const Soma& inicial, const Soma& alteracao, const Soma& arrecadacao) {
        // Changes to a row without an initial value are dropped with it, but its collections still
        // count: no initial value, changes of 50 and collections of 30 add only 30, to
        // `acumulado`.
        if (!inicial.vazia()) {
            atualizado += inicial;
            atualizado += alteracao;
        }
        acumulado += arrecadacao;
    };
    for (const auto& [ficha, k] : contas) {
        if (k.extra || !credito(k))
            continue;
        // A credit account takes its entries whatever account they deduct from, so all pairs
        // beginning with its FICHA are added.
        Soma alteracao, arrecadacao;
        for (const auto& [par, v] : alterado)
            if (par.first == ficha)
                alteracao += v;
        for (const auto& [par, v] : arrecadado)
            if (par.first == ficha)
                arrecadacao += v;
        linha(k.previsto, alteracao, arrecadacao);
    }
    for (const auto& [ficha, k] : contas) {
        if (!deducao(k))
            continue;
        // Each deducted account (a credit operation's, not extra-budgetary)
        // with a budgeted deduction of this code.
        for (const auto& [chave, valor] : deducoes) {
            // The deduction's code must equal the account's whole code, not just begin alike.
            // Amounts are added as stored, with no change of sign here.
            const auto deduzida = contas.find(chave.first);
            if (chave.second != k.codre || deduzida == contas.end() || deduzida->second.extra ||
                !credito(deduzida->second))
                continue;
            Soma alteracao, arrecadacao;
            // An extra-budgetary deduction account still brings in the budgeted deduction, but its
            // own changes and collections are left out.
            if (!k.extra) {
                const auto a = alterado.find({ficha, chave.first});
                if (a != alterado.end())
                    alteracao = a->second;
                const auto r = arrecadado.find({ficha, chave.first});
                if (r != arrecadado.end())
                    arrecadacao = r->second;
            }
            linha(valor, alteracao, arrecadacao);
        }
    }
    // The capital groups: each line's dotation and its changes, and the
    // commitments of the line made in its group, up to the bimester's end,
    // in one read of the capital lines, their changes and commitments
    // reached by the line's index.
    std::map<QString, Soma> dotacaoAtual, empenhado;
    {
        // The class falls back to CATEC where CATEC_STN is null. Commitments have no such
        // fallback: one whose CATEC_STN is null, or whose group differs from its line's, is not
        // summed.
        const QString classe = QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)");
        auto q = abre(
            c,
            QStringLiteral(
                "SELECT SUBSTRING(%1 FROM 1 FOR 3) AS GRUPO, B.DOTAC, (SELECT SUM(Z.VALOR) FROM DESALD Z "
                "WHERE Z.FICHA = B.FICHA AND Z.DTLAN + 0 <= :FIM) AS ALTERACAO, (SELECT SUM(Y.VADEM) FROM "
                "DESPES Y WHERE Y.FICHA = B.FICHA AND Y.DATAE + 0 <= :FIM AND SUBSTRING(Y.CATEC_STN FROM 1 "
                "FOR 3) = "
                "SUBSTRING(%1 FROM 1 FOR 3)) AS EMPENHADO FROM DESDIS B WHERE B.EXTRA = 'N' AND (%1 "
                "LIKE '4.4%' OR %1 LIKE '4.5%' OR %1 LIKE '4.6%')")
                .arg(classe),
            ate);
        for (q->first(); !q->eof(); q->next()) {
            const QString grupo = q->fieldByName(u"GRUPO").asString();
            Soma dotacao;
            dotacao.soma(q->fieldByName(u"DOTAC"));
            if (!dotacao.vazia()) { // a line without one adds no updated dotation
                dotacaoAtual[grupo] += dotacao;
                dotacaoAtual[grupo].soma(q->fieldByName(u"ALTERACAO"));
            }
            // Outside the test above: commitments count even for a line without a dotation.
            empenhado[grupo].soma(q->fieldByName(u"EMPENHADO"));
        }
    }
    Linhas r;
    const auto v = [&](int linha, const char* coluna) -> double& {
        return r[QString::number(linha)][QString::fromLatin1(coluna)];
    };
    for (int linha = 1; linha <= 9; ++linha)
        for (const char* coluna : {"DOT_ATUAL", "ACUMULADA", "DEMP_ACUMULADA", "SALDO_NAO"})
            v(linha, coluna) = 0;
    // The balance is taken before rounding and may differ by a cent from the printed columns: with
    // a divisor of 1000, 14.00 and 6.00 each show 0.01, and their balance of 8.00 shows 0.01 as
    // well.
    Soma saldo = atualizado;
    saldo -= acumulado;
    v(1, "DOT_ATUAL") = arredonda(atualizado.valor() / divisor);
    v(1, "ACUMULADA") = arredonda(acumulado.valor() / divisor);
    v(1, "SALDO_NAO") = arredonda(saldo.valor() / divisor);
    const std::pair<int, const char*> kGrupos[] = {{3, "4.4"}, {4, "4.5"}, {5, "4.6"}};
    for (const auto& [linha, grupo] : kGrupos) {
        // A group without rows yields an empty sum here, so its line shows zeros.
        const Soma dotacao = dotacaoAtual[QString::fromLatin1(grupo)];
        const Soma emp = empenhado[QString::fromLatin1(grupo)];
        Soma resto = dotacao;
        resto -= emp;
        v(linha, "DOT_ATUAL") = arredonda(dotacao.valor() / divisor);
        v(linha, "DEMP_ACUMULADA") = arredonda(emp.valor() / divisor);
        v(linha, "SALDO_NAO") = arredonda(resto.valor() / divisor);
    }
    for (const char* coluna : {"DOT_ATUAL", "DEMP_ACUMULADA", "SALDO_NAO"}) {
        v(2, coluna) = arredonda(v(3, coluna) + v(4, coluna) + v(5, coluna));
        v(8, coluna) = arredonda(v(2, coluna) - v(6, coluna) - v(7, coluna));
    }
    v(9, "DOT_ATUAL") = v(8, "DOT_ATUAL") - v(1, "DOT_ATUAL");
    v(9, "DEMP_ACUMULADA") = v(8, "DEMP_ACUMULADA") - v(1, "ACUMULADA");
    v(9, "SALDO_NAO") = v(8, "SALDO_NAO") - v(1, "SALDO_NAO");
    return r;
}

} // namespace zuvera::bench
