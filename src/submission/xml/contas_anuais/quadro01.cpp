#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/quadros.h"

#include <QDate>

// Section quadro01: the unpaid commitments of earlier exercises by body and
// unit, each unit per resource source with its processed and unprocessed
// amounts inscribed, paid and cancelled. They are the commitments of the
// extra-budget allotment records on ledger accounts "3211".
namespace zuvera::xml {

namespace {

// The body of a commitment: power and body of its former unit, or of its
// allotment record when it has none.
#define ZUVERA_ORGAO_Q01 "COALESCE(SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4), (C.PODER||C.ORGAO))"

const QString kOrgaos =
    QStringLiteral("SELECT DISTINCT " ZUVERA_ORGAO_Q01 " AS ORGAO, B.NOME AS ORGAONOME FROM DESPES Z"
                   " INNER JOIN DESDIS C ON C.FICHA = Z.FICHA INNER JOIN TABORGAO B"
                   " ON B.PODER = COALESCE(SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2), C.PODER)"
                   " AND B.ORGAO = COALESCE(SUBSTRING(Z.CODLO_ANT FROM 3 FOR 2), C.ORGAO)"
                   " WHERE (C.EXTRA = 'S' AND C.BALCO LIKE '3211%')");

// One branch of the unit query: the procedure at its date, the amounts in
// the columns given, zero in the others. A commitment without a former unit
// is listed under its allotment record's unit, in the body it was found in.
#define ZUVERA_RAMO_Q01(data, colunas, condicao)                                                             \
    "SELECT COALESCE(B.CODLO_ANT, C.CODLO) AS UNIDADE, D.NOME AS UNIDADENOME,"                               \
    " REPLACE(COALESCE(B.FONTE_STN, C.FONTE_STN, 0), '.', '') AS FONTE,"                                     \
    " COALESCE(B.COMPFR_STN, C.COMPFR_STN, 0) AS COMPFR_STN, " colunas                                       \
    " FROM CALCULA_SITUACAO_COM_ANULACAO(" data ") A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"               \
    " INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABUNIDADE D"                                      \
    " ON D.CODLO = COALESCE(B.CODLO_ANT, C.CODLO)"                                                           \
    " WHERE (COALESCE(C.EXTRA, 'N') = 'S' AND C.BALCO LIKE '3211%')"                                         \
    " AND COALESCE(SUBSTRING(B.CODLO_ANT FROM 1 FOR 4), (C.PODER||C.ORGAO)) = :ORGAO" condicao               \
    " GROUP BY 1, 2, 3, 4"

#define ZUVERA_NAOPROC_Q01(valor) "SUM(CASE WHEN C.RPROC IS NULL OR C.RPROC = 'N' THEN " valor " ELSE 0 END)"
#define ZUVERA_PROC_Q01(valor) "SUM(CASE WHEN C.RPROC = 'S' THEN " valor " ELSE 0 END)"
#define ZUVERA_INSCRITO_Q01 "COALESCE(A.VADEM + A.VADEMANULA, 0) - COALESCE(A.VAPAG + A.VAPAGANULA, 0)"
#define ZUVERA_PAGO_Q01 "COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0)"
#define ZUVERA_ANULADO_Q01 "(A.VADEMANULA) * -1"

const QString kUnidades =
    QStringLiteral(
        "WITH TABELA AS ("
        // Inscribed in earlier exercises: still unpaid when the last one began.
        ZUVERA_RAMO_Q01(":INICIO_ANTERIOR",
                        "0 AS INSCR_NAOPROC, 0 AS INSCR_PROC, 0 AS PAGO_NAOPROC, 0 AS PAGO_PROC,"
                        " 0 AS ANULA_NAOPROC, 0 AS ANULA_PROC, CAST(" ZUVERA_NAOPROC_Q01(
                            ZUVERA_INSCRITO_Q01) " AS NUMERIC(18,2)) AS INSCR_NAOPROC_ANT, "
                                                 "CAST(" ZUVERA_PROC_Q01(ZUVERA_INSCRITO_Q01) " AS "
                                                                                              "NUMERIC(18,2))"
                                                                                              " AS "
                                                                                              "INSCR_PROC_"
                                                                                              "ANT",
                        "") " UNION ALL "
        // Inscribed at the last exercise's end.
        ZUVERA_RAMO_Q01(
            ":INICIO",
            "CAST(" ZUVERA_NAOPROC_Q01(
                ZUVERA_INSCRITO_Q01) " AS NUMERIC(18,2)) AS INSCR_NAOPROC,"
                                     " CAST(" ZUVERA_PROC_Q01(
                                         ZUVERA_INSCRITO_Q01) " AS NUMERIC(18,2)) AS INSCR_PROC,"
                                                              " 0, 0, 0, 0, 0, 0",
            " AND B.DATAE >= :INICIO_ANTERIOR") " UNION ALL " ZUVERA_RAMO_Q01(":FIM",
                                                                              "0, 0, " ZUVERA_NAOPROC_Q01(ZUVERA_PAGO_Q01) ", " ZUVERA_PROC_Q01(
                                                                                  ZUVERA_PAGO_Q01) ", 0, 0, "
                                                                                                   "0, 0",
                                                                              "") " UNION "
                                                                                  "ALL " ZUVERA_RAMO_Q01(":FI"
                                                                                                         "M",
                                                                                                         "0, "
                                                                                                         "0, "
                                                                                                         "0, "
                                                                                                         "0,"
                                                                                                         " " ZUVERA_NAOPROC_Q01(ZUVERA_ANULADO_Q01) ", " ZUVERA_PROC_Q01(
                                                                                                             ZUVERA_ANULADO_Q01) ", 0, 0",
                                                                                                         "") ")"
                                                                                                             " SELECT UNIDADE, FONTE, COMPFR_STN, UNIDADENOME, SUM(INSCR_NAOPROC) AS INSCR_NAOPROC,"
                                                                                                             " SUM(INSCR_PROC) AS INSCR_PROC, SUM(PAGO_NAOPROC) AS PAGO_NAOPROC, SUM(PAGO_PROC) AS PAGO_PROC,"
                                                                                                             " SUM(ANULA_NAOPROC) AS ANULA_NAOPROC, SUM(ANULA_PROC) AS ANULA_PROC,"
                                                                                                             " SUM(INSCR_NAOPROC_ANT) AS INSCR_NAOPROC_ANT, SUM(INSCR_PROC_ANT) AS INSCR_PROC_ANT FROM TABELA"
                                                                                                             " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");

#undef ZUVERA_ORGAO_Q01
#undef ZUVERA_RAMO_Q01
#undef ZUVERA_NAOPROC_Q01
#undef ZUVERA_PROC_Q01
#undef ZUVERA_INSCRITO_Q01
#undef ZUVERA_PAGO_Q01
#undef ZUVERA_ANULADO_Q01

} // namespace

void TdmXML_Contas_Anuais::GERA_QUADRO01() {
    Abre(QStringLiteral("quadro01"));
    Qr.close();
    Qr.setSql(kOrgaos);
    Qr.open();
    if (Qr.isEmpty()) {
        Valor(QStringLiteral("quadroJustificativa01"), QStringLiteral("NÃO EXISTE RESTOS A PAGAR."));
    } else {
        const int ano = PrimeiroDia().year();
        Abre(QStringLiteral("quadroDados01"));
        Abre(QStringLiteral("orgaosQ01"));
        for (Qr.first(); !Qr.eof(); Qr.next()) {
            Abre(QStringLiteral("orgaoQ01"));
            Valor(QStringLiteral("codigoOrgao"), Qr.fieldByName(u"ORGAO").asString());
            Valor(QStringLiteral("nomeOrgao"), Qr.fieldByName(u"ORGAONOME").asString());
            Qr2.close();
            Qr2.setSql(kUnidades);
            Qr2.paramByName(u"ORGAO").setText(Qr.fieldByName(u"ORGAO").asString());
            Qr2.paramByName(u"INICIO_ANTERIOR").setDate(QDate(ano - 1, 1, 1));
            Qr2.paramByName(u"INICIO").setDate(QDate(ano, 1, 1));
            Qr2.paramByName(u"FIM").setDate(QDate(ano, 12, 31));
            Qr2.open();
            Abre(QStringLiteral("unidadesQ01"));
            for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
                const auto valor = [this](QStringView campo) { return ValorContas(Qr2.fieldByName(campo)); };
                Abre(QStringLiteral("unidadeQ01"));
                Valor(QStringLiteral("codigoUnidade"), Qr2.fieldByName(u"UNIDADE").asString());
                Valor(QStringLiteral("nomeUnidade"), Qr2.fieldByName(u"UNIDADENOME").asString());
                Valor(QStringLiteral("fonteRecurso"),
                      Qr2.fieldByName(u"FONTE").asString().left(8) +
                          quadros::Complemento(Qr2.fieldByName(u"COMPFR_STN")));
                Abre(QStringLiteral("restoPagarProcessadoQ01"));
                Valor(QStringLiteral("inscritosExerciciosAnteriores"), valor(u"INSCR_PROC_ANT"));
                Valor(QStringLiteral("inscritosDezembro"), valor(u"INSCR_PROC"));
                Valor(QStringLiteral("pagos"), valor(u"PAGO_PROC"));
                Valor(QStringLiteral("cancelados"), valor(u"ANULA_PROC"));
                Fecha();
                Abre(QStringLiteral("restoPagarNaoProcessadoQ01"));
                Valor(QStringLiteral("inscritosExerciciosAnteriores"), valor(u"INSCR_NAOPROC_ANT"));
                Valor(QStringLiteral("inscritosDezembro"), valor(u"INSCR_NAOPROC"));
                Valor(QStringLiteral("pagos"), valor(u"PAGO_NAOPROC"));
                Valor(QStringLiteral("cancelados"), valor(u"ANULA_NAOPROC"));
                Fecha();
                Fecha(); // unidadeQ01
            }
            Qr2.close();
            Fecha(); // unidadesQ01
            Fecha(); // orgaoQ01
        }
        Fecha(); // orgaosQ01
        Fecha(); // quadroDados01
    }
    Qr.close();
    Fecha(); // quadro01
    FimSecao();
}

} // namespace zuvera::xml
