#pragma once

#include "fiscal/annex.h"

#include <QString>
#include <QStringList>

// The listing of one month's commitments whose element counts as personnel
// expense, with the columns a detail report shows (creditor, unit, action,
// source, procurement). Built only; the caller runs it.
namespace zuvera::fiscal::rgf {

// The personnel elements an exercise lists: prefixes of the commitment's
// element and a last term of its own.
struct ElementosListagem {
    QStringList prefixos;
    QString termoExtra;
};

ElementosListagem elementosListagem(int anoExercicio);

// The listing of the month (bound as :MES); without any element it lists
// nothing.
AnnexStatement listagemPessoal(const ElementosListagem& elementos, const QString& mes);

} // namespace zuvera::fiscal::rgf
