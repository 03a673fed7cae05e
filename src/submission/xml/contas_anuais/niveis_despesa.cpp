/*
 * Opens one level of the expense budget trees from the row above it, and holds the statements that
 * find codes absent from their registers. The two parts share no state: the first works on the
 * queries it is given, the second is constant data.
 */
#include "submission/xml/contas_anuais/niveis_despesa.h"

#include "platform/dataset/field.h"

namespace zuvera::xml::contas_anuais {

void AbreNivel(data::TFDQuery& q, const QString& sql, const data::TFDQuery& acima) {
    q.close();
    q.setSql(sql);
    // The statement's own parameters drive the binding, so each parameter name must be a column of
    // `acima`, which must be open on the wanted row and be a different query from `q`, closed
    // above.
    for (int i = 0; i < q.params().size(); ++i) {
        dataset::Param& p = q.params()[i];
        const dataset::Field& f = acima.fieldByName(p.name());
        // A null code is bound as null, not as text, so that the statement can match it with a
        // null code.
        if (f.isNull())
            p.setNull();
        else
            p.setText(f.asString());
    }
    q.open();
}

// The placeholders follow the SELECT columns: %1 is the first code, %2 the second. A null code is
// listed too, since comparing it with a register finds no match.
const CadastroAusente kCadastrosDespesa[4] = {
    {u"SELECT DISTINCT A.PODER, A.ORGAO FROM DESDIS A"
     u" WHERE EXISTS (SELECT 1 FROM DESPES E WHERE E.FK_DESDIS = A.PK_DESDIS)"
     u" AND NOT EXISTS (SELECT 1 FROM TABORGAO B WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO) ORDER BY 1, "
     u"2",
     u"TABORGAO", u"Órgão: poder %1, órgão %2"},
    {u"SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE FROM DESDIS A"
     u" WHERE EXISTS (SELECT 1 FROM DESPES E WHERE E.FK_DESDIS = A.PK_DESDIS)"
     u" AND NOT EXISTS (SELECT 1 FROM TABUNIDADE B"
     u" WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE) ORDER BY 1, 2, 3",
     u"TABUNIDADE", u"Unidade: poder %1, órgão %2, unidade %3"},
    {u"SELECT DISTINCT A.PROGRAMA FROM DESDIS A WHERE EXISTS (SELECT 1 FROM DESPES E WHERE E.FK_DESDIS = "
     u"A.PK_DESDIS)"
     u" AND NOT EXISTS (SELECT 1 FROM TABPROGRAMA B WHERE B.PROGRAMA = A.PROGRAMA) ORDER BY 1",
     u"TABPROGRAMA", u"Programa %1"},
    {u"SELECT DISTINCT A.PROJATIV FROM DESDIS A WHERE EXISTS (SELECT 1 FROM DESPES E WHERE E.FK_DESDIS = "
     u"A.PK_DESDIS)"
     u" AND NOT EXISTS (SELECT 1 FROM TABPROJATIV B WHERE B.PROJATIV = A.PROJATIV) ORDER BY 1",
     u"TABPROJATIV", u"Projeto/atividade %1"},
};

} // namespace zuvera::xml::contas_anuais
