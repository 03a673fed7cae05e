#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/quadros.h"

#include <QDate>
#include <QStringBuilder>

// Section quadro01: the unpaid commitments of earlier exercises by body and
// unit, each unit per resource source with its processed and unprocessed
// amounts inscribed, paid and cancelled. They are the commitments of the
// extra-budget allotment records on ledger accounts "3211".
namespace zuvera::xml {

namespace {

// The body of a commitment: power and body of its former unit, or of its
// allotment record when it has none.
#define ZUVERA_ORGAO_Q01 "COALESCE(SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4), (C.PODER||C.ORGAO))"
#define ZUVERA_ORGAO_Q01_B u"COALESCE(SUBSTRING(B.CODLO_ANT FROM 1 FOR 4), (C.PODER||C.ORGAO))"

const QString kOrgaos =
    QStringLiteral("SELECT DISTINCT " ZUVERA_ORGAO_Q01 " AS ORGAO, B.NOME AS ORGAONOME FROM DESPES Z"
                   " INNER JOIN DESDIS C ON C.FICHA = Z.FICHA INNER JOIN TABORGAO B"
                   " ON B.PODER = COALESCE(SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2), C.PODER)"
                   " AND B.ORGAO = COALESCE(SUBSTRING(Z.CODLO_ANT FROM 3 FOR 2), C.ORGAO)"
                   " WHERE (C.EXTRA = 'S' AND C.BALCO LIKE '3211%')");

// One branch of the unit query: the procedure at its date, with the twelve
// amount columns. A commitment without a former unit is listed under its
// allotment record's unit, in the body it was found in.
QString ramo(QStringView data, const QString& colunas, QStringView condicao = {}) {
    return u"SELECT COALESCE(B.CODLO_ANT, C.CODLO) AS UNIDADE, D.NOME AS UNIDADENOME,"
           u" REPLACE(COALESCE(B.FONTE_STN, C.FONTE_STN, 0), '.', '') AS FONTE,"
           u" COALESCE(B.COMPFR_STN, C.COMPFR_STN, 0) AS COMPFR_STN, " %
           colunas % u" FROM CALCULA_SITUACAO_COM_ANULACAO(" % data %
           u") A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
           u" INNER JOIN TABUNIDADE D ON D.CODLO = COALESCE(B.CODLO_ANT, C.CODLO)"
           u" WHERE (COALESCE(C.EXTRA, 'N') = 'S' AND C.BALCO LIKE '3211%') "
           u"AND " ZUVERA_ORGAO_Q01_B u" = :ORGAO" %
           condicao % u" GROUP BY 1, 2, 3, 4";
}

// The unprocessed and the processed sum of an amount, by the allotment
// record's mark.
QString somas(QStringView valor, QStringView nomes = {}) {
    const QString naoProc = u"SUM(CASE WHEN C.RPROC IS NULL OR C.RPROC = 'N' THEN " % valor % u" ELSE 0 END)";
    const QString proc = u"SUM(CASE WHEN C.RPROC = 'S' THEN " % valor % u" ELSE 0 END)";
    if (nomes.isEmpty())
        return naoProc % u", " % proc;
    const auto nome = nomes.split(u',');
    return u"CAST(" % naoProc % u" AS NUMERIC(18,2)) AS " % nome[0] % u", CAST(" % proc %
           u" AS NUMERIC(18,2)) AS " % nome[1];
}

const QString kUnidades = []() -> QString {
    const QStringView inscrito = u"COALESCE(A.VADEM + A.VADEMANULA, 0) - COALESCE(A.VAPAG + A.VAPAGANULA, 0)";
    // Still unpaid a year before the exercise began; inscribed at the last
    // exercise's end; paid and cancelled in the exercise.
    return u"WITH TABELA AS (" %
           ramo(u":INICIO_ANTERIOR",
                QStringLiteral("0 AS INSCR_NAOPROC, 0 AS INSCR_PROC, 0 AS PAGO_NAOPROC, 0 AS PAGO_PROC,"
                               " 0 AS ANULA_NAOPROC, 0 AS ANULA_PROC, ") %
                    somas(inscrito, u"INSCR_NAOPROC_ANT,INSCR_PROC_ANT")) %
           u" UNION ALL " %
           ramo(u":INICIO", QString(somas(inscrito, u"INSCR_NAOPROC,INSCR_PROC") % u", 0, 0, 0, 0, 0, 0"),
                u" AND B.DATAE >= :INICIO_ANTERIOR") %
           u" UNION ALL " %
           ramo(u":FIM",
                u"0, 0, " % somas(u"COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0)") % u", 0, 0, 0, 0") %
           u" UNION ALL " %
           ramo(u":FIM", QString(u"0, 0, 0, 0, " % somas(u"(A.VADEMANULA) * -1") % u", 0, 0")) %
           u") SELECT UNIDADE, FONTE, COMPFR_STN, UNIDADENOME, SUM(INSCR_NAOPROC) AS INSCR_NAOPROC,"
           u" SUM(INSCR_PROC) AS INSCR_PROC, SUM(PAGO_NAOPROC) AS PAGO_NAOPROC, SUM(PAGO_PROC) AS PAGO_PROC,"
           u" SUM(ANULA_NAOPROC) AS ANULA_NAOPROC, SUM(ANULA_PROC) AS ANULA_PROC,"
           u" SUM(INSCR_NAOPROC_ANT) AS INSCR_NAOPROC_ANT, SUM(INSCR_PROC_ANT) AS INSCR_PROC_ANT FROM TABELA"
           u" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4";
}();

#undef ZUVERA_ORGAO_Q01
#undef ZUVERA_ORGAO_Q01_B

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
