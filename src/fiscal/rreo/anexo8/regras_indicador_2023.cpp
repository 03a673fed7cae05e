#include "fiscal/rreo/anexo8/regras.h"

// The FUNDEB surplus of the previous exercise spent in this one (lines
// 19.1 and 19.2, layouts from 2023): the amounts liquidated on sheets of
// earlier-exercise resources up to the end of the first four months and
// from May to the period's end. The dates are bound, worked out as dates.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Current and capital elements of the sheet DESDIS, less modality 71 and
// the excluded elements; 2025 writes modality 71 as one pattern.
QString elementos(const Anexo8Run& run, bool de2025) {
    const QString exceto = QString(run.EXCETO_CATEC).replace(QStringLiteral("D."), QStringLiteral("DESDIS."));
    if (de2025)
        return QStringLiteral("((COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '3%') OR "
                              "(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '4%')) AND ") +
               exceto + QStringLiteral(" AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '_._.71%')");
    QString t =
        QStringLiteral("((COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '3%') OR (COALESCE(DESDIS.CATEC_STN, "
                       "DESDIS.CATEC) LIKE '4%')) AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE "
                       "'3.1.71%') AND ") +
        exceto + QStringLiteral(" AND ");
    for (const char* m : {"3.2.71", "3.3.71", "4.4.71", "4.5.71", "4.6.71"})
        t += QStringLiteral("(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '%1%') AND ")
                 .arg(QLatin1String(m));
    t.chop(5);
    return t;
}

// The liquidations of one period on the sheets of a resource condition.
QString liquidado(const QString& periodo, const QString& recursos, const Anexo8Run& run, bool de2025) {
    return QStringLiteral("COALESCE((SELECT SUM(COALESCE(A.LIQMES, 0)) FROM DESPESA_NIVEL(") + periodo +
           QStringLiteral(") A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE ") + recursos +
           QStringLiteral(" AND ") + elementos(run, de2025) + QStringLiteral("), 0)");
}

const QString kQuadrimestre = QStringLiteral(":INICIO_ANO, :FIM_Q1");
const QString kDesdeMaio = QStringLiteral(":INICIO_MAIO, :DATA_FIM");

// The dates of the two periods: 1 January to the end of the first four
// months (February in the first bimester), and 1 May to the period's end.
QVariantMap datasQuadrimestre(const Anexo8Run& run) {
    const int ano = run.ano;
    const QDate fimQ1 =
        run.bimestre == u"1" ? QDate(ano, 2, QDate(ano, 2, 1).daysInMonth()) : QDate(ano, 4, 30);
    return {{QStringLiteral("INICIO_ANO"), QDate(ano, 1, 1)},
            {QStringLiteral("FIM_Q1"), fimQ1},
            {QStringLiteral("INICIO_MAIO"), QDate(ano, 5, 1)},
            {QStringLiteral("DATA_FIM"), run.dataFim}};
}

FiltroAnexo8 filtroIndicadorFundeb(const Anexo8Run& run, int codigoLinha, bool de2025) {
    QString sql;
    if (codigoLinha == 56) {
        // Each resource code of the FUNDEB taxes share of earlier exercises once.
        const QString fonte = QStringLiteral("DESDIS.FONTE_STN = D.FONTE_STN");
        sql = QStringLiteral("WITH RECURSIVE FONTE AS (SELECT DISTINCT D.FONTE_STN FROM DESDIS D WHERE "
                             "(D.FONTE_STN LIKE '2.540%')) SELECT SUM(") +
              liquidado(kQuadrimestre, fonte, run, de2025) + QStringLiteral(") AS VLATUALIZADO, SUM(") +
              liquidado(kDesdeMaio, fonte, run, de2025) + QStringLiteral(") AS VLACUMULADO FROM FONTE D");
    } else if (codigoLinha == 57) {
        const auto recursos = [](const char* alias) {
            return QStringLiteral("((%1.FONTE_STN LIKE '2.541%') OR (%1.FONTE_STN LIKE '2.542%') OR "
                                  "(%1.FONTE_STN LIKE '2.543%'))")
                .arg(QLatin1String(alias));
        };
        // One row per sheet of the resources, each with the same totals.
        sql = QStringLiteral("SELECT ") + liquidado(kQuadrimestre, recursos("DESDIS"), run, de2025) +
              QStringLiteral(" AS VLATUALIZADO, ") + liquidado(kDesdeMaio, recursos("DESDIS"), run, de2025) +
              QStringLiteral(" AS VLACUMULADO FROM DESDIS D WHERE ") + recursos("D");
    } else {
        return {};
    }
    return {{sql, datasQuadrimestre(run)}, {}};
}

} // namespace

FiltroAnexo8 FiltroIndicadorFundebEnsino2023(const Anexo8Run& run, int codigoLinha) {
    return filtroIndicadorFundeb(run, codigoLinha, false);
}

FiltroAnexo8 FiltroIndicadorFundebEnsino2025(const Anexo8Run& run, int codigoLinha) {
    return filtroIndicadorFundeb(run, codigoLinha, true);
}

// GO's lines 19.1 and 19.2: the earlier-exercise FUNDEB values of the
// state's coding (19.2 takes VAAF and VAAR, 283, 284 and 287) on the
// education sheets of the FUNDEB entity.
FiltroAnexo8 FiltroIndicadorFundebEnsinoGO2023(const Anexo8Run& run, int codigoLinha) {
    QString recursos;
    if (codigoLinha == 56)
        recursos =
            QStringLiteral("WHERE ((DESDIS.FONGRUPO || DESDIS.FONCODIGO = '218') OR (DESDIS.FONGRUPO || "
                           "DESDIS.FONCODIGO = '219')) ");
    else if (codigoLinha == 57)
        recursos =
            QStringLiteral("WHERE ((DESDIS.FONGRUPO || DESDIS.FONCODIGO = '283') OR (DESDIS.FONGRUPO || "
                           "DESDIS.FONCODIGO = '284') OR (DESDIS.FONGRUPO || DESDIS.FONCODIGO = '287')) ");
    else
        return {};
    const auto naFicha = [](QString t) { return t.replace(QStringLiteral("D."), QStringLiteral("DESDIS.")); };
    const QString onde =
        recursos +
        QStringLiteral(
            "AND ((DESDIS.CFPRO LIKE '12.361%') OR (DESDIS.CFPRO LIKE '12.365%') OR (DESDIS.CFPRO LIKE "
            "'12.366%') OR (DESDIS.CFPRO LIKE '12.367%') OR (DESDIS.CFPRO LIKE '12.368%') OR "
            "(DESDIS.CFPRO LIKE '12.122%')) AND (((COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '3%') "
            "OR (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '4%')) ") +
        naFicha(run.EXCETO_CATEC_GO_2) + QStringLiteral(") AND ") + naFicha(run.FILTRO_FUNDEB_GO);
    const QString sql =
        QStringLiteral(
            "SELECT COALESCE(SUM(A.LIQMES), 0) VLATUALIZADO, (SELECT COALESCE(SUM(A.LIQMES), 0) FROM "
            "DESPESA_NIVEL(:INICIO_MAIO, :DATA_FIM) A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA ") +
        onde +
        QStringLiteral(") AS VLACUMULADO FROM DESPESA_NIVEL(:INICIO_ANO, :FIM_Q1) A   INNER JOIN DESDIS ON "
                       "DESDIS.FICHA = A.FICHA ") +
        onde;
    return {{sql, datasQuadrimestre(run)}, {}};
}

} // namespace zuvera::fiscal::rreo::anexo8
