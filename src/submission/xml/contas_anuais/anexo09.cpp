/*
 * Walks three nested queries, body, budget unit and government function, and writes the elements
 * of each level as it goes. Qr drives the bodies, Qr2 is reopened for each body's units and Qr3
 * for each unit's amounts, so an outer query has to stay open on its row while the inner ones run.
 * The amounts are gathered into an array laid out like kFuncoesAnexo09 and written afterwards,
 * which gives every unit the same elements in the same order. Without a body the section carries a
 * justification text instead.
 */
#include "data/global_data.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/niveis_despesa.h"

#include <array>

// Section anexo09: per body and budget unit, the commitments of the
// exercise under each government function the court has an element for.
namespace zuvera::xml {

namespace {

using contas_anuais::AbreNivel;

// Bodies with a commitment; power 99 is not the municipality's.
const QString kOrgaos =
    QStringLiteral("SELECT DISTINCT A.PODER, A.ORGAO, (SELECT MAX(B.NOME) FROM TABORGAO B"
                   " WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO) AS ORGAONOME"
                   " FROM DESDIS A WHERE EXISTS (SELECT 1 FROM DESPES E WHERE E.FK_DESDIS = A.PK_DESDIS)"
                   " AND A.PODER IS DISTINCT FROM '99' ORDER BY 1, 2");

// Every unit of the body with a budget line, committed or not.
const QString kUnidades = QStringLiteral(
    "SELECT DISTINCT A.PODER, A.ORGAO, A.UNIDADE, (SELECT MAX(B.NOME) FROM TABUNIDADE B"
    " WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE) AS UNIDADENOME"
    " FROM DESDIS A WHERE A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
    " ORDER BY 3");

// IS NOT DISTINCT FROM also matches a null key, so lines without a unit code keep their amounts;
// with a plain = they would drop out. A function with budget lines but no commitment yields no row
// here and ends up as 0.00 in the document.
const QString kFuncoes =
    QStringLiteral("SELECT A.FUNCAO, CAST(SUM(E.VADEM) AS NUMERIC(18, 2)) AS DOTAC"
                   " FROM DESDIS A INNER JOIN DESPES E ON E.FK_DESDIS = A.PK_DESDIS"
                   " WHERE A.PODER IS NOT DISTINCT FROM :PODER AND A.ORGAO IS NOT DISTINCT FROM :ORGAO"
                   " AND A.UNIDADE IS NOT DISTINCT FROM :UNIDADE GROUP BY 1");

// The functions with an element, in document order; the code is compared
// as stored. Other functions are written nowhere in the section.
struct FuncaoAnexo09 {
    const char16_t* codigo;
    const char16_t* elemento;
};

// Reordering the table reorders the document, and a new entry adds an element to every unit. Code
// 10 sits at index 5, so its sum is written as valorFuncaoSaude; a code stored as 1 would not
// match 01.
constexpr FuncaoAnexo09 kFuncoesAnexo09[] = {
    {u"01", u"valorFuncaoLegislativa"},       {u"04", u"valorFuncaoAdministracao"},
    {u"06", u"valorFuncaoSegurancaPublica"},  {u"08", u"valorFuncaoAssistenciaSocial"},
    {u"09", u"valorFuncaoPrevidenciaSocial"}, {u"10", u"valorFuncaoSaude"},
    {u"11", u"valorFuncaoTrabalho"},          {u"12", u"valorFuncaoEducacao"},
    {u"13", u"valorFuncaoCultura"},           {u"14", u"valorFuncaoDireitosCidadania"},
    {u"15", u"valorFuncaoUrbanismo"},         {u"16", u"valorFuncaoHabitacao"},
    {u"17", u"valorFuncaoSaneamento"},        {u"18", u"valorFuncaoGestaoAmbiental"},
    {u"19", u"valorFuncaoCienciaTecnologia"}, {u"20", u"valorFuncaoAgricultura"},
    {u"22", u"valorFuncaoIndustria"},         {u"23", u"valorFuncaoComercioServicos"},
    {u"24", u"valorFuncaoComunicacoes"},      {u"25", u"valorFuncaoEnergia"},
    {u"26", u"valorFuncaoTransporte"},        {u"27", u"valorFuncaoDesportoLazer"},
    {u"28", u"valorFuncaoEncargosEspeciais"},
};
constexpr std::size_t kNumFuncoes = std::size(kFuncoesAnexo09);

QString texto(const data::TFDQuery& q, QStringView campo) {
    return q.fieldByName(campo).asString();
}

} // namespace

void TdmXML_Contas_Anuais::GERA_ANEXO09() {
    Qr.close();
    Qr.setSql(kOrgaos);
    Qr.open();
    Abre(QStringLiteral("anexo09"));
    if (Qr.isEmpty()) {
        Valor(QStringLiteral("anexoJustificativa09"), QStringLiteral("NÃO possui informação."));
    } else {
        Abre(QStringLiteral("anexoDados09"));
        Abre(QStringLiteral("orgaosA09"));
        for (Qr.first(); !Qr.eof(); Qr.next()) {
            Abre(QStringLiteral("orgaoA09"));
            Valor(QStringLiteral("codigoOrgao"), texto(Qr, u"ORGAO"));
            Valor(QStringLiteral("nomeOrgao"), texto(Qr, u"ORGAONOME"));
            Abre(QStringLiteral("unidadesA09"));
            AbreNivel(Qr2, kUnidades, Qr);
            for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
                Abre(QStringLiteral("unidadeA09"));
                // The three codes are joined as text without a separator: 02, 01 and 03 give
                // 020103.
                Valor(QStringLiteral("codigoUnidadeGestora"),
                      texto(Qr2, u"PODER") + texto(Qr2, u"ORGAO") + texto(Qr2, u"UNIDADE"));
                Valor(QStringLiteral("nomeUnidadeGestora"), texto(Qr2, u"UNIDADENOME"));
                std::array<QString, kNumFuncoes> valores;
                // The array starts afresh for each unit, so no amount carries over from the one
                // before; a function without a row keeps 0.00.
                valores.fill(QStringLiteral("0.00"));
                AbreNivel(Qr3, kFuncoes, Qr2);
                for (Qr3.first(); !Qr3.eof(); Qr3.next()) {
                    const QString funcao = texto(Qr3, u"FUNCAO");
                    // GROUP BY leaves one row per function, so assigning loses nothing and the
                    // search can stop at the first match. A code outside the table, such as 99,
                    // matches no entry and its amount is not written.
                    for (std::size_t i = 0; i < kNumFuncoes; ++i)
                        if (funcao == QStringView(kFuncoesAnexo09[i].codigo)) {
                            valores[i] = ValorContas(Qr3.fieldByName(u"DOTAC"));
                            break;
                        }
                }
                for (std::size_t i = 0; i < kNumFuncoes; ++i)
                    Valor(QString::fromUtf16(kFuncoesAnexo09[i].elemento), valores[i]);
                Fecha(); // unidadeA09
            }
            Fecha(); // unidadesA09
            Fecha(); // orgaoA09
        }
        Fecha(); // orgaosA09
        Fecha(); // anexoDados09
    }
    Qr.close();
    Fecha(); // anexo09
    FimSecao();
}

} // namespace zuvera::xml
