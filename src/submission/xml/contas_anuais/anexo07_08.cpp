#include "data/global_data.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/niveis_despesa.h"

// Sections anexo07 and anexo08: the commitments of the exercise as the tree
// of function, subfunction and programme; each programme's amount split
// into projects and activities (anexo07) or into ordinary and linked
// resources (anexo08). Every committed line counts in one of the two
// amounts of its programme.
namespace zuvera::xml {

namespace {

using contas_anuais::AbreNivel;

// The contingency reserve's function 99 has no place in either tree.
const QString kFuncoes = QStringLiteral("SELECT DISTINCT A.FUNCAO FROM DESDIS A WHERE EXISTS (SELECT 1 FROM "
                                        "DESPES E WHERE E.FK_DESDIS = A.PK_DESDIS)"
                                        " AND A.FUNCAO IS DISTINCT FROM '99' ORDER BY 1");

const QString kSubfuncoes =
    QStringLiteral("SELECT DISTINCT A.FUNCAO, A.SUBFUNCAO FROM DESDIS A"
                   " WHERE EXISTS (SELECT 1 FROM DESPES E WHERE E.FK_DESDIS = A.PK_DESDIS)"
                   " AND A.FUNCAO IS NOT DISTINCT FROM :FUNCAO ORDER BY 2");

// The programmes of a subfunction with the two amounts, PRIMEIRO and
// SEGUNDO in the order the section writes them. `parte` is the condition
// of a line counting in the first amount; every other line counts in the
// second. A programme missing from its register keeps its amounts.
QString programas(const char* juncao, const char* parte) {
    return QStringLiteral(
               "SELECT A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, MAX(P.NOME) AS PROGRAMANOME,"
               " SUM(CASE WHEN %2 THEN E.VADEM ELSE 0 END) AS PRIMEIRO,"
               " SUM(CASE WHEN %2 THEN 0 ELSE E.VADEM END) AS SEGUNDO"
               " FROM DESDIS A INNER JOIN DESPES E ON E.FK_DESDIS = A.PK_DESDIS"
               " LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = A.PROGRAMA%1"
               " WHERE A.FUNCAO IS NOT DISTINCT FROM :FUNCAO AND A.SUBFUNCAO IS NOT DISTINCT FROM :SUBFUNCAO"
               " GROUP BY A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA ORDER BY 3")
        .arg(QLatin1String(juncao), QLatin1String(parte));
}

// A project is an action of kind 1; every other action, of another kind,
// without kind or missing from its register, is an activity.
const QString kProgramasA07 =
    programas(" LEFT JOIN TABPROJATIV C ON C.PROJATIV = A.PROJATIV", "C.TIPO = '1'");

// Ordinary resources: the treasury's sources x.500 to x.509 and x.880
// without a complement; every other line, one without a source included,
// is paid from linked resources.
const QString kProgramasA08 =
    programas("", "(COALESCE(A.FONTE_STN, '') LIKE '_.50%' OR COALESCE(A.FONTE_STN, '') LIKE '_.880%')"
                  " AND COALESCE(A.COMPFR_STN, '0') = '0'");

} // namespace

void TdmXML_Contas_Anuais::ArvoreProgramas(const QString& numero, const QString& programasSql,
                                           const QString& primeiro, const QString& segundo) {
    const QString sufixo = QStringLiteral("A") + numero;
    Qr.close();
    Qr.setSql(kFuncoes);
    Qr.open();
    Abre(QStringLiteral("anexo") + numero);
    Abre(QStringLiteral("anexoDados") + numero);
    Abre(QStringLiteral("funcoes") + sufixo);
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        Abre(QStringLiteral("funcao") + sufixo);
        Valor(QStringLiteral("codigoFuncao"), Qr.fieldByName(u"FUNCAO").asString());
        Abre(QStringLiteral("subfuncoes") + sufixo);
        AbreNivel(Qr2, kSubfuncoes, Qr);
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            Abre(QStringLiteral("subfuncao") + sufixo);
            Valor(QStringLiteral("codigoSubfuncao"), Qr2.fieldByName(u"SUBFUNCAO").asString());
            Abre(QStringLiteral("programas") + sufixo);
            AbreNivel(Qr3, programasSql, Qr2);
            for (Qr3.first(); !Qr3.eof(); Qr3.next()) {
                Abre(QStringLiteral("programa") + sufixo);
                Valor(QStringLiteral("codigoPrograma"), Qr3.fieldByName(u"PROGRAMA").asString());
                Valor(QStringLiteral("nomePrograma"), Qr3.fieldByName(u"PROGRAMANOME").asString());
                Valor(primeiro, ValorContas(Qr3.fieldByName(u"PRIMEIRO")));
                Valor(segundo, ValorContas(Qr3.fieldByName(u"SEGUNDO")));
                Fecha(); // programa
            }
            Fecha(); // programas
            Fecha(); // subfuncao
        }
        Fecha(); // subfuncoes
        Fecha(); // funcao
    }
    Qr.close();
    Fecha(); // funcoes
    Fecha(); // anexoDados
    Fecha(); // anexo
    FimSecao();
}

void TdmXML_Contas_Anuais::GERA_ANEXO07() {
    ArvoreProgramas(QStringLiteral("07"), kProgramasA07, QStringLiteral("valorProjeto"),
                    QStringLiteral("valorAtividade"));
}

void TdmXML_Contas_Anuais::GERA_ANEXO08() {
    ArvoreProgramas(QStringLiteral("08"), kProgramasA08, QStringLiteral("valorOrdinario"),
                    QStringLiteral("valorVinculado"));
}

} // namespace zuvera::xml
