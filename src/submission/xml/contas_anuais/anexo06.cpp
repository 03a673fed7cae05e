/*
 * Writes the appropriation as a six-level XML tree by nested loops, each level with its own query
 * object, from Qr for the bodies down to Qr6 for the actions. AbreNivel reopens a level's query
 * for each row of the level above, which supplies its keys. Amounts come from the last level
 * alone; the upper ones give codes and names. Before the tree is begun, rows found by the queries
 * on missing registrations are reported as errors through the same Qr.
 */
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/niveis_despesa.h"

// Section anexo06: the appropriation as the tree of body, unit, function,
// subfunction, programme and action, each action's amount as project or as
// activity.
namespace zuvera::xml {

namespace {

using contas_anuais::AbreNivel;

// The lines of every level: those with an amount row. Function 99 and
// subfunction 999 (the contingency reserve) have no place in the tree.
#define ZUVERA_LINHAS_A06                                                                                    \
    " FROM DESDIS A WHERE EXISTS (SELECT 1 FROM DESPES E WHERE E.FK_DESDIS = A.PK_DESDIS)"

// The name comes from a MAX subselect, not a join, so a body registered under two names still
// gives one row and an unregistered one keeps its row with a null name. IS DISTINCT FROM also
// keeps lines whose function is null, which <> '99' would drop.
const QString kOrgaos =
    QStringLiteral("SELECT DISTINCT A.PODER, A.ORGAO, (SELECT MAX(B.NOME) FROM TABORGAO B"
                   " WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO) AS ORGAONOME" ZUVERA_LINHAS_A06
                   " AND A.FUNCAO IS DISTINCT FROM '99' ORDER BY 1, 2");

// IS NOT DISTINCT FROM lets a null key match a null parameter, where = would lose the line. ORDER
// BY 3 means the unit, the third selected column; a column inserted before it would change the
// sort.
const QString kUnidades = QStringLiteral(
    "SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, (SELECT MAX(B.NOME) FROM TABUNIDADE B"
    " WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE) AS "
    "UNIDADENOME" ZUVERA_LINHAS_A06
    " AND A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO ORDER BY 3");

// The upper keys are selected again, although the parameters fix them, because the next level is
// opened from this row alone: kSubfuncoes needs PODER, ORGAO, UNIDADE and FUNCAO.
const QString kFuncoes = QStringLiteral(
    "SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO" ZUVERA_LINHAS_A06
    " AND A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
    " AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE AND A.FUNCAO IS DISTINCT FROM '99' ORDER BY 4");

const QString kSubfuncoes =
    QStringLiteral("SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO" ZUVERA_LINHAS_A06
                   " AND A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
                   " AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE AND A.FUNCAO IS NOT DISTINCT FROM :FUNCAO"
                   " AND A.SUBFUNCAO IS DISTINCT FROM '999' ORDER BY 5");

// Lines without a programme form a row of their own with a null name, and kAcoes finds their
// actions by the same null-matching comparison.
const QString kProgramas = QStringLiteral(
    "SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA,"
    " (SELECT MAX(B.NOME) FROM TABPROGRAMA B WHERE B.PROGRAMA = A.PROGRAMA) AS PROGRAMANOME" ZUVERA_LINHAS_A06
    " AND A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
    " AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE AND A.FUNCAO IS NOT DISTINCT FROM :FUNCAO"
    " AND A.SUBFUNCAO IS NOT DISTINCT FROM :SUBFUNCAO ORDER BY 6");

// One row per action with its kind ("1" a project) and its total.
const QString kAcoes = QStringLiteral(
    "SELECT B.TIPO, A.PROJATIV, B.NOME AS PROJATIVNOME, SUM(E.VADEM) AS DOTAC"
    " FROM DESDIS A INNER JOIN DESPES E ON E.FK_DESDIS = A.PK_DESDIS LEFT JOIN TABPROJATIV B ON B.PROJATIV = "
    "A.PROJATIV"
    " WHERE A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
    " AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE AND A.FUNCAO IS NOT DISTINCT FROM :FUNCAO"
    " AND A.SUBFUNCAO IS NOT DISTINCT FROM :SUBFUNCAO AND A.PROGRAMA IS NOT DISTINCT FROM :PROGRAMA"
    " GROUP BY 1, 2, 3 ORDER BY 2, 1");

#undef ZUVERA_LINHAS_A06

QString texto(const data::TFDQuery& q, QStringView campo) {
    return q.fieldByName(campo).asString();
}

} // namespace

void TdmXML_Contas_Anuais::CadastrosAusentes() {
    // Each entry brings its own query, table name and message template; every row returned becomes
    // one Erro call, and an empty result none.
    for (const contas_anuais::CadastroAusente& c : contas_anuais::kCadastrosDespesa) {
        Qr.close();
        Qr.setSql(QString::fromUtf16(c.sql));
        Qr.open();
        for (Qr.first(); !Qr.eof(); Qr.next()) {
            // Starts again from the template for each row, since arg uses up the place markers.
            // Each call fills the lowest-numbered marker left, so the first column goes to %1 and
            // the second to %2: the query's column order must follow the template.
            QString registro = QString::fromUtf16(c.registro);
            for (int i = 0; i < Qr.fieldCount(); ++i)
                registro = registro.arg(Qr.field(i).asString());
            const QString tabela = QString::fromUtf16(c.tabela);
            Erro(kDocumentoContasAnuais, registro, u' ' + tabela, tabela, 0, 3);
        }
    }
    Qr.close();
}

void TdmXML_Contas_Anuais::GERA_ANEXO06() {
    // Has to finish before kOrgaos is opened, because it replaces the SQL of Qr and closes it.
    CadastrosAusentes();

    Qr.close();
    Qr.setSql(kOrgaos);
    Qr.open();
    Abre(QStringLiteral("anexo06"));
    Abre(QStringLiteral("anexoDados06"));
    Abre(QStringLiteral("orgaosA06"));
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        Abre(QStringLiteral("orgaoA06"));
        Valor(QStringLiteral("codigoOrgao"), texto(Qr, u"PODER") + texto(Qr, u"ORGAO"));
        Valor(QStringLiteral("nomeOrgao"), texto(Qr, u"ORGAONOME"));
        Abre(QStringLiteral("unidadesA06"));
        AbreNivel(Qr2, kUnidades, Qr);
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            Abre(QStringLiteral("unidadeA06"));
            // Qr stays on its row while Qr2 advances, so the code joins both: PODER "1", ORGAO
            // "02" and UNIDADE "05" would give "10205".
            Valor(QStringLiteral("codigoUnidadeGestora"),
                  texto(Qr, u"PODER") + texto(Qr, u"ORGAO") + texto(Qr2, u"UNIDADE"));
            Valor(QStringLiteral("nomeUnidadeGestora"), texto(Qr2, u"UNIDADENOME"));
            Abre(QStringLiteral("funcoesA06"));
            AbreNivel(Qr3, kFuncoes, Qr2);
            for (Qr3.first(); !Qr3.eof(); Qr3.next()) {
                Abre(QStringLiteral("funcaoA06"));
                Valor(QStringLiteral("codigoFuncao"), texto(Qr3, u"FUNCAO"));
                Abre(QStringLiteral("subfuncoesA06"));
                AbreNivel(Qr4, kSubfuncoes, Qr3);
                for (Qr4.first(); !Qr4.eof(); Qr4.next()) {
                    Abre(QStringLiteral("subfuncaoA06"));
                    Valor(QStringLiteral("codigoSubfuncao"), texto(Qr4, u"SUBFUNCAO"));
                    Abre(QStringLiteral("programasA06"));
                    AbreNivel(Qr5, kProgramas, Qr4);
                    for (Qr5.first(); !Qr5.eof(); Qr5.next()) {
                        Abre(QStringLiteral("programaA06"));
                        Valor(QStringLiteral("codigoPrograma"), texto(Qr5, u"PROGRAMA"));
                        Valor(QStringLiteral("nomePrograma"), texto(Qr5, u"PROGRAMANOME"));
                        Abre(QStringLiteral("acoesA06"));
                        AbreNivel(Qr6, kAcoes, Qr5);
                        for (Qr6.first(); !Qr6.eof(); Qr6.next()) {
                            // Any kind other than "1" counts as an activity. Both elements are
                            // written for each action, one with the amount and the other with
                            // zero: kind "2" with 1500 puts 0.00 in valorProjeto and the 1500 in
                            // valorAtividade.
                            const bool projeto = texto(Qr6, u"TIPO") == u"1";
                            const QString dotacao = ValorContas(Qr6.fieldByName(u"DOTAC"));
                            const QString zero = QStringLiteral("0.00");
                            Abre(QStringLiteral("acaoA06"));
                            Valor(QStringLiteral("codigoAcao"), texto(Qr6, u"PROJATIV"));
                            Valor(QStringLiteral("nomeAcao"), texto(Qr6, u"PROJATIVNOME"));
                            Valor(QStringLiteral("valorProjeto"), projeto ? dotacao : zero);
                            Valor(QStringLiteral("valorAtividade"), projeto ? zero : dotacao);
                            Fecha();
                        }
                        // Fecha takes no name, so each call must pair with its Abre by position;
                        // the trailing names record which element is closed.
                        Fecha(); // acoesA06
                        Fecha(); // programaA06
                    }
                    Fecha(); // programasA06
                    Fecha(); // subfuncaoA06
                }
                Fecha(); // subfuncoesA06
                Fecha(); // funcaoA06
            }
            Fecha(); // funcoesA06
            Fecha(); // unidadeA06
        }
        Fecha(); // unidadesA06
        Fecha(); // orgaoA06
    }
    Qr.close();
    Fecha(); // orgaosA06
    Fecha(); // anexoDados06
    Fecha(); // anexo06
    FimSecao();
}

} // namespace zuvera::xml
