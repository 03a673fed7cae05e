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

// Annexes 06 to 09 read the expense budget level by level, each nested
// statement restricted to the codes of the row above: its parameters are
// named after the DESORC columns they stand for. Names come through outer
// joins, so an allowance whose register row is missing still counts, under
// an empty name (CadastrosAusentes logs it); a null code matches a null code.

// Bodies of annexes 06 and 09.
inline constexpr QStringView kOrgaos =
    u"SELECT DISTINCT A.PODER, A.ORGAO, B.NOME AS ORGAONOME FROM DESORC A"
    u" LEFT JOIN TABORGAO B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO ORDER BY 1, 2";

// Units of a body, in annexes 06 and 09.
inline constexpr QStringView kUnidades =
    u"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, B.NOME AS UNIDADENOME FROM DESORC A"
    u" LEFT JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE"
    u" WHERE A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO ORDER BY 3";

inline constexpr QStringView kFuncoesA06 =
    u"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO FROM DESORC A"
    u" WHERE A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
    u" AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE ORDER BY 4";

inline constexpr QStringView kSubfuncoesA06 =
    u"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO FROM DESORC A"
    u" WHERE A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
    u" AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE AND A.FUNCAO IS NOT DISTINCT FROM :FUNCAO ORDER BY 5";

inline constexpr QStringView kProgramasA06 =
    u"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA,"
    u" B.NOME AS PROGRAMANOME FROM DESORC A LEFT JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"
    u" WHERE A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
    u" AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE AND A.FUNCAO IS NOT DISTINCT FROM :FUNCAO"
    u" AND A.SUBFUNCAO IS NOT DISTINCT FROM :SUBFUNCAO ORDER BY 6";

// Actions of a programme with their allowance; type "1" marks a project,
// any other type, none included, an activity.
inline constexpr QStringView kAcoesA06 =
    u"SELECT B.TIPO, A.PROJATIV, B.NOME AS PROJATIVNOME, SUM(A.DOTAC) AS DOTAC FROM DESORC A"
    u" LEFT JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV"
    u" WHERE A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
    u" AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE AND A.FUNCAO IS NOT DISTINCT FROM :FUNCAO"
    u" AND A.SUBFUNCAO IS NOT DISTINCT FROM :SUBFUNCAO AND A.PROGRAMA IS NOT DISTINCT FROM :PROGRAMA"
    u" GROUP BY 1, 2, 3 ORDER BY 2";

// Functions and subfunctions of annexes 07 and 08.
inline constexpr QStringView kFuncoes = u"SELECT DISTINCT A.FUNCAO FROM DESORC A ORDER BY 1";
inline constexpr QStringView kSubfuncoes =
    u"SELECT DISTINCT A.FUNCAO, A.SUBFUNCAO FROM DESORC A WHERE A.FUNCAO IS NOT DISTINCT FROM :FUNCAO"
    u" ORDER BY 2";

// Programmes of a subfunction with their allowance split into projects and
// activities, as the actions of annex 06 are: every allowance in one of the two.
inline constexpr QStringView kProgramasA07 =
    u"SELECT A.PROGRAMA, B.NOME AS PROGRAMANOME,"
    u" SUM(CASE WHEN C.TIPO = '1' THEN A.DOTAC ELSE 0 END) AS VALORPROJETO,"
    u" SUM(CASE WHEN C.TIPO = '1' THEN 0 ELSE A.DOTAC END) AS VALORATIVIDADE FROM DESORC A"
    u" LEFT JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA LEFT JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV"
    u" WHERE A.FUNCAO IS NOT DISTINCT FROM :FUNCAO AND A.SUBFUNCAO IS NOT DISTINCT FROM :SUBFUNCAO"
    u" GROUP BY 1, 2 ORDER BY 1";

// The same split into ordinary resources (type "R" or none) and linked ones.
inline constexpr QStringView kProgramasA08 =
    u"SELECT A.PROGRAMA, B.NOME AS PROGRAMANOME,"
    u" SUM(CASE WHEN COALESCE(C.TIPO, '') IN ('', 'R') THEN A.DOTAC ELSE 0 END) AS VALORORDINARIO,"
    u" SUM(CASE WHEN COALESCE(C.TIPO, '') IN ('', 'R') THEN 0 ELSE A.DOTAC END) AS VALORVINCULADO"
    u" FROM DESORC A LEFT JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"
    u" LEFT JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO"
    u" WHERE A.FUNCAO IS NOT DISTINCT FROM :FUNCAO AND A.SUBFUNCAO IS NOT DISTINCT FROM :SUBFUNCAO"
    u" GROUP BY 1, 2 ORDER BY 1";

// Allowance of a unit per function, for annex 09.
inline constexpr QStringView kFuncoesA09 =
    u"SELECT A.FUNCAO, SUM(A.DOTAC) AS DOTAC FROM DESORC A"
    u" WHERE A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
    u" AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE GROUP BY 1 ORDER BY 1";

// A code of the budget that its register does not hold: the statement
// returning its key columns, the register's name, and the key's caption.
struct CadastroAusente {
    QStringView sql;
    const char16_t* tabela;
    const char16_t* registro; // "%1" ... the key columns in statement order
};

inline constexpr CadastroAusente kCadastros[] = {
    {u"SELECT DISTINCT A.PODER, A.ORGAO FROM DESORC A WHERE NOT EXISTS (SELECT 1 FROM TABORGAO B"
     u" WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO) ORDER BY 1, 2",
     u"TABORGAO", u"Órgão: poder %1, órgão %2"},
    {u"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE FROM DESORC A WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE B"
     u" WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE) ORDER BY 1, 2, 3",
     u"TABUNIDADE", u"Unidade: poder %1, órgão %2, unidade %3"},
    {u"SELECT DISTINCT A.PROGRAMA FROM DESORC A WHERE NOT EXISTS (SELECT 1 FROM TABPROGRAMA B"
     u" WHERE B.PROGRAMA = A.PROGRAMA) ORDER BY 1",
     u"TABPROGRAMA", u"Programa %1"},
    {u"SELECT DISTINCT A.PROJATIV FROM DESORC A WHERE NOT EXISTS (SELECT 1 FROM TABPROJATIV B"
     u" WHERE B.PROJATIV = A.PROJATIV) ORDER BY 1",
     u"TABPROJATIV", u"Projeto/atividade %1"},
    {u"SELECT DISTINCT A.VINGRUPO, A.VINCODIGO FROM DESORC A WHERE NOT EXISTS (SELECT 1 FROM VINCODIGO B"
     u" WHERE B.VINGRUPO = A.VINGRUPO AND B.VINCODIGO = A.VINCODIGO) ORDER BY 1, 2",
     u"VINCODIGO", u"Recurso vinculado: grupo %1, código %2"},
};

} // namespace zuvera::xml::loa
