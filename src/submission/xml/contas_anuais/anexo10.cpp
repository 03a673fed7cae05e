#include "data/global_data.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

// Section anexo10: per revenue code, the updated budget of the exercise and
// the revenue collected, the budgeted deductions under their own codes.
namespace zuvera::xml {

namespace {

// Codes without their points, cut to ten characters. The deductions count
// those of a registered code on a revenue record of their own that deduct
// from a code with revenue records: each deduction's budget once, plus the
// budget changes and collections deducted from any record of the code it
// refers to up to the exercise's last day. Every row counts, even one equal
// to another.
const QString kReceitas = QStringLiteral(
    "SELECT X.CODRE, SUM(X.ORCADO) AS ORCADO, SUM(X.ARRECADADO) AS ARRECADADO FROM ("
    " SELECT SUBSTRING(REPLACE(B.CODRE, '.', '') FROM 1 FOR 10) AS CODRE,"
    " R.ORCADA_ATUAL AS ORCADO, R.ATUAL AS ARRECADADO"
    " FROM RECEITA_NIVEL(:INICIO, :TERMINO) R INNER JOIN RECDIS B ON B.FICHA = R.FICHA"
    " UNION ALL"
    " SELECT SUBSTRING(REPLACE(C.CODRE, '.', '') FROM 1 FOR 10),"
    " CAST(COALESCE(C.VALOR, 0) + COALESCE((SELECT SUM(L.VALOR) FROM RECALP L"
    " WHERE L.FICHA_DEDUZ = C.FICHA AND L.DTLAN <= :TERMINO"
    " AND L.FICHA IN (SELECT D.FICHA FROM RECDIS D WHERE D.CODRE = C.CODRE_REF)), 0) AS NUMERIC(18, 2)),"
    " CAST(COALESCE((SELECT SUM(V.VAREC) FROM RECEIT V"
    " WHERE V.FICHADEDUZ = C.FICHA AND V.DTLAN <= :TERMINO"
    " AND V.FICHA IN (SELECT D.FICHA FROM RECDIS D WHERE D.CODRE = C.CODRE_REF)), 0) AS NUMERIC(18, 2))"
    " FROM RECORC_DEDUCOES C"
    " WHERE EXISTS (SELECT 1 FROM RECDIS D WHERE D.FICHA = C.FICHA)"
    " AND EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = C.CODRE)"
    " AND EXISTS (SELECT 1 FROM RECDIS D WHERE D.CODRE = C.CODRE_REF)"
    ") X GROUP BY 1 ORDER BY 1");

} // namespace

void TdmXML_Contas_Anuais::GERA_ANEXO10() {
    Qr.close();
    Qr.setSql(kReceitas);
    Qr.paramByName(u"INICIO").setDate(PrimeiroDia());
    Qr.paramByName(u"TERMINO").setDate(UltimoDia());
    Qr.open();
    Abre(QStringLiteral("anexo10"));
    if (Qr.isEmpty()) {
        Valor(QStringLiteral("anexoJustificativa10"), QStringLiteral("Informações Inexistentes."));
    } else {
        Abre(QStringLiteral("anexoDados10"));
        Abre(QStringLiteral("receitasA10"));
        for (Qr.first(); !Qr.eof(); Qr.next()) {
            Abre(QStringLiteral("receitaA10"));
            Valor(QStringLiteral("codigoReceita"), Qr.fieldByName(u"CODRE").asString().left(10));
            Valor(QStringLiteral("valorOrcado"), ValorContas(Qr.fieldByName(u"ORCADO")));
            Valor(QStringLiteral("valorArrecadado"), ValorContas(Qr.fieldByName(u"ARRECADADO")));
            Fecha(); // receitaA10
        }
        Fecha(); // receitasA10
        Fecha(); // anexoDados10
    }
    Qr.close();
    Fecha(); // anexo10
    FimSecao();
}

} // namespace zuvera::xml
