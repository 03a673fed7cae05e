/*
 * Builds the SQL conditions that decide which commitments count on each line of the TO annex.
 * getFiltro2022TO takes a line number, gets its classification condition from condicaoTO and packs
 * it with the year, entity and date parts for declaracao; regrasTO publishes that function by
 * name. The conditions start as lists of classification prefixes, which proprios and naoProprios
 * turn into SQL. Nothing here runs a query.
 */
#include "fiscal/rgf/anexo1/consultas.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/regras.h"

// The TO state layout of RGF annex 1 from 2022: the national lines of 2022
// and 2023 with the national sums of 2021, and conditions of the state's own
// written on the commitment's classification (B.CATEC) alone. Every value
// of the run is bound.
namespace zuvera::fiscal::rgf {

using namespace regras;

namespace {

QStringList l(std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromLatin1(i));
    return r;
}

// Prefixes written as a head and its sub-items: "3.1.90.91" with {"01", "02"}.
QStringList sub(const char* cabeca, std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromLatin1(cabeca) + u'.' + QString::fromLatin1(i));
    return r;
}

QString proprios(const QStringList& p) {
    QStringList r;
    for (const QString& x : p)
        r.append(elementoProprio(x));
    return ou(r);
}

// The %1 is Qt's placeholder, so 3.1.90.04.15 becomes NOT LIKE '3.1.90.04.15%' and the last % is
// the only wildcard. The terms are joined with e because a row must avoid each excluded prefix.
QString naoProprios(const QStringList& p) {
    QStringList r;
    for (const QString& x : p)
        r.append(QStringLiteral("B.CATEC NOT LIKE '%1%'").arg(x));
    return e(r);
}

QString ativos() {
    QStringList p = l({"3.1.80.04", "3.1.90.04", "3.1.91.04", "3.1.95.04", "3.1.96.04", "3.1.90.11",
                       "3.1.95.11", "3.1.96.11", "3.1.90.12", "3.1.90.16", "3.1.95.16", "3.1.96.16",
                       "3.1.96.17", "3.1.30.41", "3.1.70.41", "3.1.90.67", "3.1.95.67", "3.1.96.67"});
    p += sub("3.1.90.91", {"01", "02", "08", "11", "14", "17", "20", "25", "26", "27", "97", "99"});
    p += l({"3.1.90.92", "3.1.90.94", "3.1.90.96", "3.1.91.96", "3.1.95.96", "3.1.96.96", "3.1.30.99",
            "3.1.70.99", "3.1.80.99", "3.1.90.99", "3.1.91.99", "3.1.95.99", "3.1.96.99", "3.1.91.91.99"});
    p += sub("3.1.91.92", {"04", "26", "91", "98", "99"});
    p += sub("3.1.91.94", {"98", "99"});
    p += sub("3.1.95", {"91", "92", "94"});
    p += sub("3.1.96", {"91", "92", "94"});
    p += l({"3.1.20.00", "3.1.22.00", "3.1.31.00", "3.1.32.00", "3.1.35.00", "3.1.36.00", "3.1.40.00",
            "3.1.41.00", "3.1.42.00", "3.1.45.00", "3.1.46.00", "3.1.50.00", "3.1.60.00", "3.1.67.00",
            "3.1.71.00", "3.1.72.00", "3.1.73.00", "3.1.74.00", "3.1.75.00", "3.1.76.00", "3.1.92.00",
            "3.1.93.00", "3.1.94.00", "3.1.99.00", "3.3.90.04"});
    QStringList fora = l({"3.1.90.04.15"});
    fora += sub("3.1.90.92", {"02", "05", "06", "12", "24", "25"});
    fora += sub("3.1.90.94", {"03", "04", "06", "13"});
    fora += l({"3.3.90.04.15"});
    return e({proprios(p), naoProprios(fora)});
}

QString obrigacoes() {
    QStringList p = l({"3.1.90.07", "3.1.95.07", "3.1.96.07", "3.1.90.13", "3.1.91.13", "3.1.95.13",
                       "3.1.96.13", "3.1.90.04.15", "3.3.90.04.15"});
    p += sub("3.1.90.92", {"05", "06", "07"});
    p += sub("3.1.91.91", {"51", "52", "53", "54"});
    p += l({"3.1.91.94.51"});
    p += sub("3.1.91.92", {"05", "06", "07", "08", "09", "10", "11", "12", "51"});
    return e({proprios(p), naoProprios(l({"3.1.90.13.15", "3.1.90.13.17", "3.1.91.92.13", "3.1.91.92.17"}))});
}

QString terceirizacao() {
    QStringList partes;
    partes.append(proprios(l({"3.3.80.34", "3.3.90.34", "3.3.91.34", "3.3.95.34", "3.3.96.34", "3.3.90.92.34",
                              "3.3.90.36.32", "3.3.90.39.53"})));
    struct Par {
        const char* elemento;
        std::initializer_list<const char*> subitens;
    };
    for (const Par& par :
         {Par{"3.3.90.35.01", {"01", "02"}}, Par{"3.3.90.36.06", {"01", "02"}},
          Par{"3.3.90.39.05", {"01", "02"}}, Par{"3.3.90.35.05", {"02"}},
          Par{"3.3.90.36.30", {"01", "02", "03", "99"}}, Par{"3.3.90.39.50", {"01", "03"}}}) {
        // A row must have both the element and one of its breakdowns: 3.3.90.35.05 counts only
        // where SUBDESDOBRO starts with 02.
        QStringList s;
        for (const char* i : par.subitens)
            s.append(QStringLiteral("B.SUBDESDOBRO LIKE '%1%'").arg(QLatin1String(i)));
        partes.append(e({elementoProprio(QString::fromLatin1(par.elemento)), ou(s)}));
    }
    return ou(partes);
}

QString vinculados(const AnexoRgf1Run& run) {
    const QString elementos = proprios(l({"3.1.90.01", "3.1.90.03"}));
    // The legislative run accepts other COMPFR_STN codes, leaves out source 803 and fixes the
    // entity through TIPO = 8, because getFiltro2022TO clears its usual entity condition for this
    // line. The underscore in '_.800%' stands for exactly one character, so the first digit of the
    // source is free.
    if (run.legislativo())
        return e(
            {elementos,
             ou({QStringLiteral("C.FONTE_STN LIKE '_.800%'"), QStringLiteral("C.FONTE_STN LIKE '_.801%'"),
                 QStringLiteral("C.FONTE_STN LIKE '_.802%'")}),
             ou({QStringLiteral("C.COMPFR_STN LIKE '1121%'"), QStringLiteral("C.COMPFR_STN LIKE '2121%'")}),
             QStringLiteral("C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8)")});
    return e(
        {elementos,
         ou({QStringLiteral("C.FONTE_STN LIKE '_.800%'"), QStringLiteral("C.FONTE_STN LIKE '_.801%'"),
             QStringLiteral("C.FONTE_STN LIKE '_.802%'"), QStringLiteral("C.FONTE_STN LIKE '_.803%'")}),
         ou({QStringLiteral("C.COMPFR_STN LIKE '1111%'"), QStringLiteral("C.COMPFR_STN LIKE '2111%'"),
             QStringLiteral("C.COMPFR_STN LIKE '1151%'"), QStringLiteral("C.COMPFR_STN LIKE '2151%'")})});
}

QString condicaoTO(const AnexoRgf1Run& run, int linha) {
    switch (linha) {
    case 3:
        return ativos();
    case 4:
        return obrigacoes();
    case 7:
        return proprios(l({"3.1.90.01"}) +
                        sub("3.1.90.91", {"09", "12", "15", "18", "23", "24", "28", "29"}) +
                        l({"3.1.90.92.02", "3.1.90.92.24", "3.1.90.94.03", "3.1.90.94.04"}));
    case 8:
        return proprios(l({"3.1.90.03"}) +
                        sub("3.1.90.91", {"10", "13", "16", "19", "30", "31", "36", "37"}) +
                        sub("3.1.90.92", {"03", "12", "25", "59"}) + l({"3.1.90.94.06", "3.1.90.94.13"}));
    case 10:
        return terceirizacao();
    case 12:
        return proprios(l({"3.1.90.94", "3.1.91.94", "3.1.95.94", "3.1.96.94"}));
    case 13:
        return proprios(l({"3.1.90.91", "3.1.91.91", "3.1.95.91", "3.1.96.91"}));
    case 14:
        return ou({e({elementoProprio(QStringLiteral("3.1.__.92")),
                      naoProprios(l({"3.1.90.92.01", "3.1.90.92.03"}))}),
                   elementoProprio(QStringLiteral("3.3.90.92.34"))});
    case 15:
        return vinculados(run);
    default:
        return QStringLiteral("B.CATEC LIKE '-1' ");
    }
}

DeclaracaoRgf1 getFiltro2022TO(const AnexoRgf1Run& run, int linha, bool, const QString& filtroAno,
                               const QString& mes) {
    // Every line starts from the run's entity condition.
    QString empresa = run.filtroEmpresaBkp;
    const FormaConsulta& f = forma(2023);
    if (linha == 25)
        return declaracao(run, ledger(f, filtroAno, empresa), mes);
    // Keeping the chamber's own entity here would clash with the TIPO = 8 entities that vinculados
    // asks for.
    if (linha == 15 && run.legislativo())
        empresa.clear(); // the pension entities pay the chamber's retired
    const QString apuracao = linha == 14 ? QStringLiteral(" AND B.DT_APURACAO < :DATA_APURACAO ") : QString();
    // The brackets keep the line's alternatives together: without them, in "a OR b AND year" the
    // year would apply to b alone.
    return declaracao(
        run,
        PartesLiquidacoes{f, QStringLiteral(" AND (") + condicaoTO(run, linha) + QStringLiteral(") "),
                          filtroAno, empresa, apuracao},
        mes);
}

} // namespace

const RegrasEstaduais& regrasTO() {
    static const RegrasEstaduais regras = [] {
        RegrasEstaduais r;
        r.filtros = {{QStringLiteral("GetFiltro2022TO"), getFiltro2022TO}};
        return r;
    }();
    return regras;
}

} // namespace zuvera::fiscal::rgf
