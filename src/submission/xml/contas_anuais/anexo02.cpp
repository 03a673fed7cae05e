#include "data/global_data.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

// Section anexo02: the appropriation of the exercise per economic-nature
// code of eight characters.
namespace zuvera::xml {

namespace {

// The nature code without its points, cut to six characters, then "99" for
// the lines of category 9 and "00" for every other; lines marked extra are
// left out.
const QString kDespesas =
    QStringLiteral("SELECT SUBSTRING(REPLACE(D.CATEC, '.', '') FROM 1 FOR 6) ||"
                   " CASE WHEN D.CATEGORIA = '9' THEN '99' ELSE '00' END AS CATEC, SUM(E.VADEM) AS DOTAC"
                   " FROM DESPES E INNER JOIN DESDIS D ON D.PK_DESDIS = E.FK_DESDIS"
                   " WHERE COALESCE(D.EXTRA, 'N') = 'N' GROUP BY 1 ORDER BY 1");

} // namespace

void TdmXML_Contas_Anuais::GERA_ANEXO02() {
    Qr.close();
    Qr.setSql(kDespesas);
    Qr.open();

    Abre(QStringLiteral("anexo02"));
    Abre(QStringLiteral("anexoDados02"));
    Abre(QStringLiteral("despesasA02"));
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        Abre(QStringLiteral("despesaA02"));
        Valor(QStringLiteral("codigoDespesa"), Qr.fieldByName(u"CATEC").asString());
        Valor(QStringLiteral("valorDespesa"), ValorContas(Qr.fieldByName(u"DOTAC")));
        Fecha();
    }
    Qr.close();
    Fecha();
    Fecha();
    Fecha();
    FimSecao();
}

} // namespace zuvera::xml
