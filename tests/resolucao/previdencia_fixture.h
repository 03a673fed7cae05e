#pragma once

#include <QDate>

namespace zuvera::resolucao::teste {

// Block A of a pension quadro with January's row holding typed values, stored
// as the screen stores it.
template <class Quadro> void digitaJaneiro(Quadro& dm) {
    dm.CARREGAR_XML();
    dm.CdsBlocoA.first();
    dm.CdsBlocoA.edit();
    dm.CdsBlocoA.fieldByName(u"VALOR").setValue(9.0);
    dm.CdsBlocoA.fieldByName(u"RETIDA").setValue(7.0);
    dm.CdsBlocoA.fieldByName(u"BENEF").setValue(3.0);
    dm.CdsBlocoA.fieldByName(u"DATAVENC").setValue(QDate(2024, 1, 10));
    for (const char16_t* vazio : {u"CONTABILIZADA", u"RECOLHIDA", u"DATAREPASSE"})
        dm.CdsBlocoA.fieldByName(vazio).clear();
    dm.CdsBlocoA.post();
    dm.Gravar();
}

} // namespace zuvera::resolucao::teste
