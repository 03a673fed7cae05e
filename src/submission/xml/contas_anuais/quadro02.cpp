/*
 * Writes the unpaid commitments as three lists built from the same entry layout. One statement
 * covers the exercise's own commitments and a shared macro yields the two for earlier exercises;
 * all three read the commitments' situation at the exercise's last day. GERA_QUADRO02 opens each
 * statement and hands its rows to EntradaQuadro02, telling it which two amount columns to read. Qr
 * serves the first list, and its result also decides whether the other two, read through Qr2, are
 * written.
 */
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/quadros.h"

// Section quadro02: the unpaid commitments one by one, in three lists: those
// of the exercise inscribed at its end, and those of earlier exercises paid
// and cancelled during it.
namespace zuvera::xml {

namespace {

// These seven columns come first in each statement and are grouped by position: with ESFERA,
// FUNCIONAL and CATEC they make GROUP BY 1 to 10, and without ESFERA 1 to 9. A column added here
// shifts those lists. The trailing comma is needed, as the statement's own columns follow
// directly.
#define ZUVERA_CAMPOS_Q02(unidade)                                                                           \
    "SELECT A.NEMPG, B.DATAE, D.NOME AS DESFORNOME, " unidade " AS UNIDADE, U.NOME AS UNIDADENOME,"          \
    " REPLACE(COALESCE(B.FONTE_STN, C.FONTE_STN, 0), '.', '') AS FONTE,"                                     \
    " COALESCE(B.COMPFR_STN, C.COMPFR_STN, 0) COMPFR_STN, "
// The inner joins drop a commitment whose allotment record, unit or creditor row is missing. :FIM
// is the only parameter, which lets one lambda open all three statements.
#define ZUVERA_ORIGEM_Q02                                                                                    \
    " FROM CALCULA_SITUACAO_COM_ANULACAO(:FIM) A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"                   \
    " INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABUNIDADE U ON U.PODER = C.PODER"                 \
    " AND U.ORGAO = C.ORGAO AND U.UNIDADE = C.UNIDADE INNER JOIN DESFOR D ON D.CODIF = A.CODIF"
// Committed less paid, each with its annulments added in, as these carry a negative sign.
// Committed 1000, annulled -100 and paid 300 leave 600.
#define ZUVERA_APAGAR_Q02 "((A.VADEM + A.VADEMANULA) - (A.VAPAG + A.VAPAGANULA))"
// Takes the liquidated but unpaid part away from what is owed, which comes down to committed less
// liquidated. With 600 owed, 500 liquidated and 300 paid, 200 is liquidated and unpaid, so 400 is
// unprocessed.
#define ZUVERA_NAOPROCESSADO_Q02                                                                             \
    "(" ZUVERA_APAGAR_Q02 " - ((A.VALIQ + A.VALIQANULA) - (A.VAPAG + A.VAPAGANULA)))"
#define ZUVERA_NAOPROC_Q02 "CAST(SUM(" ZUVERA_NAOPROCESSADO_Q02 ") AS NUMERIC(18,2))"
// The processed part is the remainder, 600 less 400 giving 200 in the same example, so the two
// amounts add up to what is owed.
#define ZUVERA_PROC_Q02 "CAST(SUM(" ZUVERA_APAGAR_Q02 " - " ZUVERA_NAOPROCESSADO_Q02 ") AS NUMERIC(18,2))"

// The exercise's commitments left unpaid: committed less liquidated, and
// liquidated less paid.
const QString kInscritos = QStringLiteral(ZUVERA_CAMPOS_Q02(
    "C.CODLO") "C.ESFERA, C.ORGAO || RIGHT('000' || C.UNIDADE, 3) ||"
               " COALESCE(TF.FUNCAO_OXB, C.FUNCAO) || COALESCE(TS.SUBFUNCAO_OXB, C.SUBFUNCAO) ||"
               " SUBSTRING(C.CFPRO FROM 8 FOR 9) AS FUNCIONAL,"
               " SUBSTRING(REPLACE(C.CATEC, '.', '') FROM 1 FOR 6) || '00' AS CATEC,"
               " " ZUVERA_NAOPROC_Q02 " AS INSCR_NAOPROC, " ZUVERA_PROC_Q02 " AS INSCR_PROC" ZUVERA_ORIGEM_Q02
               " LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = C.FONGRUPO LEFT JOIN FONCODIGO FC ON FC.FONCODIGO = "
               "C.FONCODIGO"
               " LEFT JOIN TABFUNCAO TF ON TF.FUNCAO = C.FUNCAO LEFT JOIN TABSUBFUNCAO TS ON TS.SUBFUNCAO = "
               "C.SUBFUNCAO"
               " WHERE (COALESCE(C.EXTRA, 'N') = 'N') GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"
               " HAVING " ZUVERA_NAOPROC_Q02 " <> 0 OR " ZUVERA_PROC_Q02 " <> 0 ORDER BY 1, 2, 3");

// The unpaid commitments of earlier exercises, classified as they were when
// inscribed; `valor` is the amount summed per processed kind.
#define ZUVERA_ANTERIORES_Q02(naoproc, proc, valor)                                                          \
    ZUVERA_CAMPOS_Q02("B.CODLO_ANT")                                                                         \
    "SUBSTRING(B.CODLO_ANT FROM 3 FOR 2) || RIGHT('000' || SUBSTRING(B.CODLO_ANT FROM 5 FOR 2), 3) ||"       \
    " TF.FUNCAO_OXB || TS.SUBFUNCAO_OXB || SUBSTRING(B.CFPRO_ANT FROM 8 FOR 9) AS FUNCIONAL,"                \
    " SUBSTRING(REPLACE(B.CATEC_ANT, '.', '') FROM 1 FOR 6) || '00' AS CATEC,"                               \
    " SUM(CASE WHEN C.RPROC IS NULL OR C.RPROC = 'N' THEN " valor " ELSE 0 END) AS " naoproc ","             \
    " SUM(CASE WHEN C.RPROC = 'S' THEN " valor " ELSE 0 END) AS " proc ZUVERA_ORIGEM_Q02                     \
    " LEFT JOIN TABFUNCAO TF ON TF.FUNCAO = CAST(SUBSTRING(B.CFPRO_ANT FROM 1 FOR 2) AS VARCHAR(2))"         \
    " LEFT JOIN TABSUBFUNCAO TS ON TS.SUBFUNCAO = CAST(SUBSTRING(B.CFPRO_ANT FROM 4 FOR 3) AS VARCHAR(3))"   \
    " WHERE (COALESCE(C.EXTRA, 'N') = 'S' AND C.BALCO LIKE '3211%') GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9"      \
    " HAVING SUM(CASE WHEN C.RPROC IS NULL OR C.RPROC = 'N' THEN " valor " ELSE 0 END) <> 0"                 \
    " OR SUM(CASE WHEN C.RPROC = 'S' THEN " valor " ELSE 0 END) <> 0 ORDER BY 1, 2, 3"

// Annulled payments reduce the amount paid, and a null counts as zero. Commitments with no net
// payment of either kind are dropped by the macro's HAVING.
const QString kPagos = QStringLiteral(
    ZUVERA_ANTERIORES_Q02("PAGO_NAOPROC", "PAGO_PROC", "COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0)"));
// The sign is turned because annulments are negative and ValorContas writes a negative amount as
// "0.00": -50 becomes 50 here and is written as "50.00".
const QString kCancelados =
    QStringLiteral(ZUVERA_ANTERIORES_Q02("ANULA_NAOPROC", "ANULA_PROC", "(A.VADEMANULA) * -1"));

#undef ZUVERA_CAMPOS_Q02
#undef ZUVERA_ORIGEM_Q02
#undef ZUVERA_APAGAR_Q02
#undef ZUVERA_NAOPROCESSADO_Q02
#undef ZUVERA_NAOPROC_Q02
#undef ZUVERA_PROC_Q02
#undef ZUVERA_ANTERIORES_Q02

QString texto(const data::TFDQuery& q, QStringView campo) {
    return q.fieldByName(campo).asString();
}

// The source in four digits at least, cut to eight, then its complement.
QString fonteRecurso(const data::TFDQuery& q) {
    // Parsing the source as a number removes leading zeros before padding: "1" gives "0001" and
    // "00000012" gives "0012". Text that is not a number, or is negative, is kept as it is, and
    // the cut to eight turns "1500000000" into "15000000".
    const QString fonte = texto(q, u"FONTE").trimmed();
    bool numero = false;
    const qlonglong valor = fonte.toLongLong(&numero);
    const QString digitos =
        numero && valor >= 0 ? QStringLiteral("%1").arg(valor, 4, 10, QLatin1Char('0')) : fonte;
    return digitos.left(8) + quadros::Complemento(q.fieldByName(u"COMPFR_STN"));
}

} // namespace

// Writes the row `q` stands on and does not move it. `processado` and `naoProcessado` name amount
// columns of the open statement, since each list calls them differently; `esfera` comes from the
// caller because only the first statement selects it.
void TdmXML_Contas_Anuais::EntradaQuadro02(data::TFDQuery& q, const QString& esfera, QStringView processado,
                                           QStringView naoProcessado) {
    const QString unidade = texto(q, u"UNIDADE");
    Abre(QStringLiteral("unidadeQ02"));
    Valor(QStringLiteral("codigoUnidade"), unidade);
    Valor(QStringLiteral("nomeUnidade"), texto(q, u"UNIDADENOME"));
    Valor(QStringLiteral("fonteRecurso"), fonteRecurso(q));
    Valor(QStringLiteral("numeroEmpenho"), texto(q, u"NEMPG"));
    Valor(QStringLiteral("data"), quadros::Data(q.fieldByName(u"DATAE")));
    // FUNCIONAL starts with two digits of body and three of unit; mid(5, 15) skips these five, as
    // the first five characters of the unit code take their place. Thus "02001103010005.2010"
    // gives "103010005.2010", then "1030100052010" without the point. The points still count
    // towards the fifteen characters, being removed after the cut. The source goes in as the
    // statement gave it, without the padding or cut of fonteRecurso.
    Valor(QStringLiteral("classificacaoFuncionalProgramatica"),
          esfera + unidade.left(5) + texto(q, u"FUNCIONAL").mid(5, 15).remove(u'.') + texto(q, u"FONTE") +
              quadros::Complemento(q.fieldByName(u"COMPFR_STN")) + texto(q, u"CATEC"));
    Valor(QStringLiteral("credor"), texto(q, u"DESFORNOME"));
    Valor(QStringLiteral("valorProcessado"), ValorContas(q.fieldByName(processado)));
    Valor(QStringLiteral("valorNaoProcessado"), ValorContas(q.fieldByName(naoProcessado)));
    Fecha();
}

void TdmXML_Contas_Anuais::GERA_QUADRO02() {
    // Closes the query before giving it new text, so Qr2 can be reused for the second list even
    // when the first was empty and skipped.
    const auto abre = [this](data::TFDQuery& q, const QString& sql) {
        q.close();
        q.setSql(sql);
        q.paramByName(u"FIM").setDate(UltimoDia());
        q.open();
    };
    Abre(QStringLiteral("quadro02"));
    abre(Qr, kInscritos);
    if (Qr.isEmpty()) {
        // Without commitments of the exercise left unpaid the earlier ones
        // are not listed either.
        Valor(QStringLiteral("quadroJustificativa02"), QStringLiteral("NÃO EXISTEM RESTOS A PAGAR."));
    } else {
        Abre(QStringLiteral("quadroDados02"));
        Abre(QStringLiteral("inscritosQ02"));
        Abre(QStringLiteral("unidadesQ02"));
        for (Qr.first(); !Qr.eof(); Qr.next())
            EntradaQuadro02(Qr, texto(Qr, u"ESFERA"), u"INSCR_PROC", u"INSCR_NAOPROC");
        Fecha(); // unidadesQ02
        Fecha(); // inscritosQ02
        // The order here is the order of the lists in the document. `sql` is a reference, which is
        // sound because the statements are constants that outlive the loop.
        const struct {
            const QString& sql;
            QString lista;
            QStringView processado, naoProcessado;
        } anteriores[] = {
            {kPagos, QStringLiteral("pagosQ02"), u"PAGO_PROC", u"PAGO_NAOPROC"},
            {kCancelados, QStringLiteral("canceladosQ02"), u"ANULA_PROC", u"ANULA_NAOPROC"},
        };
        for (const auto& a : anteriores) {
            abre(Qr2, a.sql);
            // An empty list is left out whole, before its elements are opened, so there is nothing
            // to close.
            if (Qr2.isEmpty())
                continue;
            Abre(a.lista);
            Abre(QStringLiteral("unidadesQ02"));
            // These statements have no ESFERA column, so the classification of each earlier
            // commitment starts with the fixed "10".
            for (Qr2.first(); !Qr2.eof(); Qr2.next())
                EntradaQuadro02(Qr2, QStringLiteral("10"), a.processado, a.naoProcessado);
            Fecha(); // unidadesQ02
            Fecha(); // the list
        }
        Qr2.close();
        Fecha(); // quadroDados02
    }
    Qr.close();
    // Both branches meet here with only quadro02 still open, so the section is closed and the bar
    // stepped once whether or not there were commitments.
    Fecha(); // quadro02
    FimSecao();
}

} // namespace zuvera::xml
