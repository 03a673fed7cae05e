#include "data/global_data.h"
#include "data/xml_sax_builder.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

// Sections quadro10, which the court asks for and the municipality never
// fills, and quadro11, the explanatory notes kept in the resolution screens.
namespace zuvera::xml {

void TdmXML_Contas_Anuais::GERA_QUADRO10() {
    Abre(QStringLiteral("quadro10"));
    Valor(QStringLiteral("quadroJustificativa10"), QStringLiteral("NÃO CONTÉM RELATÓRIO"));
    Fecha();
    FimSecao();
}

void TdmXML_Contas_Anuais::GERA_QUADRO11() {
    Qr.close();
    Qr.setSql(QStringLiteral("SELECT NUMERONOTA, COALESCE(DESCR_NOTA, 'SEM JUSTIFICATIVA') AS DESCR_NOTA"
                             " FROM NOTA_EXPLICATIVA ORDER BY NUMERONOTA, NUMERO, TIPO, CHAVE"));
    Qr.open();
    Abre(QStringLiteral("quadro11"));
    Abre(QStringLiteral("quadroDados11"));
    Abre(QStringLiteral("notasExplicativasQ11"));
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        Abre(QStringLiteral("notaExplicativaQ11"));
        Abre(QStringLiteral("numeroNotaExplicativa"));
        Documento().AddAttribute(QStringLiteral("numeroNota"), Qr.fieldByName(u"NUMERONOTA").asString());
        Fecha();
        // A vertical tab is no character of an XML document.
        Valor(QStringLiteral("nota"), Qr.fieldByName(u"DESCR_NOTA").asString().replace(QChar(11), u' '));
        Fecha();
    }
    Qr.close();
    Fecha(); // notasExplicativasQ11
    Fecha(); // quadroDados11
    Fecha(); // quadro11
    FimSecao();
}

} // namespace zuvera::xml
