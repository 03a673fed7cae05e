#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

// Section anexo11: per budget unit and nature code, the credit authorised
// by the budget and supplementary credits, the credit of special and
// extraordinary credits, and the expense committed in the exercise.
namespace zuvera::xml {

namespace {

// The units of the budgetary lines; a unit missing from its register is
// listed unnamed.
const QString kUnidades =
    QStringLiteral("SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, (SELECT MAX(B.NOME) FROM TABUNIDADE B"
                   " WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE) AS UNIDADENOME"
                   " FROM DESDIS A WHERE COALESCE(A.EXTRA, 'N') = 'N' ORDER BY 1, 2, 3");

#define ZUVERA_UNIDADE_A11                                                                                   \
    " A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"                           \
    " AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE"
#define ZUVERA_CODIGO_A11 "SUBSTRING(REPLACE(A.CATEC, '.', '') FROM 1 FOR 6) || '00'"
// A change of a line opened by a special or extraordinary credit, without
// appropriation of its own; every other decreed change is supplementary.
#define ZUVERA_ABERTURA_A11 "COALESCE(A.DOTAC, 0) = 0 AND COALESCE(A.CREDITO, '') IN ('ES', 'EX')"

// Per nature code of the unit's lines, whatever their kind: appropriation
// plus supplementary changes, special and extraordinary changes, and the
// commitments of the exercise.
const QString kDespesas = QStringLiteral(
    "SELECT X.CATEC, COALESCE(SUM(X.DOTACAO), 0) + COALESCE(SUM(X.SUPLEMENTAR), 0) AS SUPLEMENTAR,"
    " COALESCE(SUM(X.ABERTURA), 0) AS ABERTURA, COALESCE(SUM(X.REALIZADO), 0) AS REALIZADO FROM ("
    " SELECT " ZUVERA_CODIGO_A11 " AS CATEC, CAST(A.DOTAC AS NUMERIC(18, 2)) AS DOTACAO,"
    " CAST(0 AS NUMERIC(18, 2)) AS SUPLEMENTAR, CAST(0 AS NUMERIC(18, 2)) AS ABERTURA,"
    " CAST(0 AS NUMERIC(18, 2)) AS REALIZADO FROM DESDIS A WHERE" ZUVERA_UNIDADE_A11 " UNION ALL"
    " SELECT " ZUVERA_CODIGO_A11 ", 0,"
    " CASE WHEN " ZUVERA_ABERTURA_A11 " THEN 0 ELSE L.VALOR END,"
    " CASE WHEN " ZUVERA_ABERTURA_A11 " THEN L.VALOR ELSE 0 END, 0"
    " FROM DESALD L INNER JOIN CADDECRETO K ON K.DECRETO = L.DECRETO INNER JOIN DESDIS A ON A.FICHA = L.FICHA"
    " WHERE" ZUVERA_UNIDADE_A11 " UNION ALL"
    " SELECT " ZUVERA_CODIGO_A11 ", 0, 0, 0, N.EMPATUAL"
    " FROM DESPESA_NIVEL(:INICIO, :TERMINO) N INNER JOIN DESDIS A ON A.FICHA = N.FICHA"
    " WHERE" ZUVERA_UNIDADE_A11 ") X GROUP BY 1 ORDER BY 1");

#undef ZUVERA_UNIDADE_A11
#undef ZUVERA_CODIGO_A11
#undef ZUVERA_ABERTURA_A11

QString texto(const data::TFDQuery& q, QStringView campo) {
    return q.fieldByName(campo).asString();
}

void ligaCodigo(data::TFDQuery& q, QStringView nome, const data::TFDQuery& unidade) {
    const dataset::Field& f = unidade.fieldByName(nome);
    if (f.isNull())
        q.paramByName(nome).setNull();
    else
        q.paramByName(nome).setText(f.asString());
}

} // namespace

void TdmXML_Contas_Anuais::GERA_ANEXO11() {
    Qr.close();
    Qr.setSql(kUnidades);
    Qr.open();
    Abre(QStringLiteral("anexo11"));
    if (Qr.isEmpty()) {
        Valor(QStringLiteral("anexoJustificativa11"), QStringLiteral("Informações Inexistentes."));
    } else {
        Abre(QStringLiteral("anexoDados11"));
        Abre(QStringLiteral("unidadesDespesasA11"));
        for (Qr.first(); !Qr.eof(); Qr.next()) {
            Abre(QStringLiteral("unidadeDespesasA11"));
            Valor(QStringLiteral("codigoUnidadeOrcamentaria"),
                  texto(Qr, u"PODER") + texto(Qr, u"ORGAO") + texto(Qr, u"UNIDADE"));
            Valor(QStringLiteral("nomeUnidadeOrcamentaria"), texto(Qr, u"UNIDADENOME"));
            Qr2.close();
            Qr2.setSql(kDespesas);
            for (const QStringView codigo : {u"PODER", u"ORGAO", u"UNIDADE"})
                ligaCodigo(Qr2, codigo, Qr);
            Qr2.paramByName(u"INICIO").setDate(PrimeiroDia());
            Qr2.paramByName(u"TERMINO").setDate(UltimoDia());
            Qr2.open();
            Abre(QStringLiteral("despesasA11"));
            for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
                Abre(QStringLiteral("despesaA11"));
                Valor(QStringLiteral("codigoDespesa"), texto(Qr2, u"CATEC"));
                Valor(QStringLiteral("valorCreditosOrcamentariosSuplementares"),
                      ValorContas(Qr2.fieldByName(u"SUPLEMENTAR")));
                Valor(QStringLiteral("valorCreditosEspeciaisExtraordinarios"),
                      ValorContas(Qr2.fieldByName(u"ABERTURA")));
                Valor(QStringLiteral("valorRealizada"), ValorContas(Qr2.fieldByName(u"REALIZADO")));
                Fecha(); // despesaA11
            }
            Qr2.close();
            Fecha(); // despesasA11
            Fecha(); // unidadeDespesasA11
        }
        Fecha(); // unidadesDespesasA11
        Fecha(); // anexoDados11
    }
    Qr.close();
    Fecha(); // anexo11
    FimSecao();
}

} // namespace zuvera::xml
