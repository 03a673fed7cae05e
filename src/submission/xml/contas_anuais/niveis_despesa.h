#pragma once

#include "data/interposers.h"

#include <QString>

// The budget trees of the annual accounts read the expense budget level by
// level: each nested statement carries the codes of the levels above it and
// is restricted to the row above through parameters named after those
// columns. Only budget lines with an amount row (a commitment whose
// FK_DESDIS is the line's PK_DESDIS) count; names come through
// subqueries, so a line whose register row is missing still counts, under
// an empty name, and a code that is null matches a null code.
namespace zuvera::xml::contas_anuais {

// Closes the query, gives it `sql`, binds each parameter to the column of
// the same name of the row above, and opens it.
void AbreNivel(data::TFDQuery& q, const QString& sql, const data::TFDQuery& acima);

// A register that a budget line with an amount row refers to and that does
// not hold its code: the statement lists the missing codes, the text names
// one ("%1" ... the codes in statement order).
struct CadastroAusente {
    const char16_t* sql;
    const char16_t* tabela;
    const char16_t* registro;
};

extern const CadastroAusente kCadastrosDespesa[4];

} // namespace zuvera::xml::contas_anuais
