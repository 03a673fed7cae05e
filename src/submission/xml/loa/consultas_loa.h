#pragma once

#include "data/interposers.h"

#include <QStringView>

// The statements of the budget law document. Every value from the data is
// a parameter; every level is ordered by its codes, so that two runs over
// the same budget write the same document.
namespace zuvera::xml::loa {

// Closes the query and gives it its next statement.
inline void prepara(data::TFDQuery& q, QStringView sql) {
    q.close();
    q.setSql(sql.toString());
}

// Initial revenue estimates of the exercise (:INICIO to :TERMINO) per
// two-character code. Summed per code alone, so that a code whose name
// differs between the revenue table and the budget keeps its estimate; a
// code without estimate is simply absent and counts 0.
inline constexpr QStringView kReceitasAnexo01 =
    u"SELECT SUBSTRING(N2 FROM 1 FOR 2) AS CODRE, SUM(ORCADA_INICIAL) AS ORCADO"
    u" FROM RECEITA_NIVEL(:INICIO, :TERMINO) GROUP BY 1 ORDER BY 1";

// Allowances per expense group, every allowance counted whether or not its
// group is registered.
inline constexpr QStringView kDespesasAnexo01 =
    u"SELECT GRUPO, SUM(DOTAC) AS ORCADO FROM DESORC GROUP BY 1 ORDER BY 1";

inline constexpr QStringView kDespesasAnexo02 =
    u"SELECT REPLACE(CATEC,'.','') AS CATEC, SUM(DOTAC) AS DOTAC FROM DESORC GROUP BY 1 ORDER BY 1";

// Revenue estimates per code without points, cut to its first ten digits.
inline constexpr QStringView kReceitasAnexo02 =
    u"SELECT SUBSTRING(REPLACE(CODRE,'.','') FROM 1 FOR 10) AS CODRE, SUM(TOTOR) AS TOTOR"
    u" FROM RECORC GROUP BY 1 ORDER BY 1";

} // namespace zuvera::xml::loa
