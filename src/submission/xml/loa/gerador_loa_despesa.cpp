// Annexes 06 to 09 of the budget law document: the expense budget by its
// classification, read level by level.

#include "submission/xml/loa/consultas_loa.h"
#include "submission/xml/loa/gerador_loa.h"
#include "submission/xml/loa/xsd_loa.h"

#include <QHash>

namespace zuvera::xml {

namespace {

using namespace xsd_loa;

// Reads the row the query stands on, so the result changes with each next().
QString texto(const data::TFDQuery& q, QStringView coluna) {
    return q.fieldByName(coluna).asString();
}

// The amount as a whole number; the fraction is already gone when a setter receives it.
qint64 valor(const data::TFDQuery& q, QStringView coluna) {
    return q.fieldByName(coluna).asLargeInt();
}

// Opens the next level's statement, each of its parameters taken from the
// column of the same name of the current row above.
void abreNivel(data::TFDQuery& q, QStringView sql, const data::TFDQuery& acima) {
    // Must come before the loop, which walks the parameters of the new statement. It also closes
    // q, so q can't be the query that acima refers to.
    loa::prepara(q, sql);
    // The row above must have a column for each parameter. kFuncoesA06, for example, needs PODER,
    // ORGAO and UNIDADE, which is why kUnidades selects all three and not just the unit.
    for (int i = 0; i < q.params().size(); ++i) {
        dataset::Param& p = q.params()[i];
        const dataset::Field& f = acima.fieldByName(p.name());
        // A null code has to stay null: IS NOT DISTINCT FROM then finds the rows whose code is
        // null, which an empty text would not match.
        if (f.isNull())
            p.setNull();
        else
            p.setText(f.asString());
    }
    q.open();
}

// The government functions annex 09 has a value for, in its order.
struct FuncaoAnexo09 {
    // Compared as text with the FUNCAO column, so the leading zero counts: "1" would not find
    // "01".
    const char16_t* codigo;
    void (TXMLUnidadeA09Tipo::*escreve)(qint64);
};

// Not to be confused with the statement loa::kFuncoesA09, which yields the amounts that this table
// hands out to the setters.
constexpr FuncaoAnexo09 kFuncoesA09[] = {
    {u"01", &TXMLUnidadeA09Tipo::setValorFuncaoLegislativa},
    {u"04", &TXMLUnidadeA09Tipo::setValorFuncaoAdministracao},
    {u"06", &TXMLUnidadeA09Tipo::setValorFuncaoSegurancaPublica},
    {u"08", &TXMLUnidadeA09Tipo::setValorFuncaoAssistenciaSocial},
    {u"09", &TXMLUnidadeA09Tipo::setValorFuncaoPrevidenciaSocial},
    {u"10", &TXMLUnidadeA09Tipo::setValorFuncaoSaude},
    {u"11", &TXMLUnidadeA09Tipo::setValorFuncaoTrabalho},
    {u"12", &TXMLUnidadeA09Tipo::setValorFuncaoEducacao},
    {u"13", &TXMLUnidadeA09Tipo::setValorFuncaoCultura},
    {u"14", &TXMLUnidadeA09Tipo::setValorFuncaoDireitosCidadania},
    {u"15", &TXMLUnidadeA09Tipo::setValorFuncaoUrbanismo},
    {u"16", &TXMLUnidadeA09Tipo::setValorFuncaoHabitacao},
    {u"17", &TXMLUnidadeA09Tipo::setValorFuncaoSaneamento},
    {u"18", &TXMLUnidadeA09Tipo::setValorFuncaoGestaoAmbiental},
    {u"19", &TXMLUnidadeA09Tipo::setValorFuncaoCienciaTecnologia},
    {u"20", &TXMLUnidadeA09Tipo::setValorFuncaoAgricultura},
    {u"22", &TXMLUnidadeA09Tipo::setValorFuncaoIndustria},
    {u"23", &TXMLUnidadeA09Tipo::setValorFuncaoComercioServicos},
    {u"24", &TXMLUnidadeA09Tipo::setValorFuncaoComunicacoes},
    {u"25", &TXMLUnidadeA09Tipo::setValorFuncaoEnergia},
    {u"26", &TXMLUnidadeA09Tipo::setValorFuncaoTransporte},
    {u"27", &TXMLUnidadeA09Tipo::setValorFuncaoDesportoLazer},
    {u"28", &TXMLUnidadeA09Tipo::setValorFuncaoEncargosEspeciais},
};

} // namespace

// Runs each check of kCadastros in turn on Qr and logs one entry per row returned. A null code is
// reported as well, because the equality inside NOT EXISTS matches no register row for it.
void TdmXML_LOA::CadastrosAusentes() {
    for (const loa::CadastroAusente& c : loa::kCadastros) {
        loa::prepara(Qr, c.sql);
        Qr.open();
        for (Qr.first(); !Qr.eof(); Qr.next()) {
            QString registro = QString::fromUtf16(c.registro);
            // Each arg() fills the lowest-numbered marker left, so the columns must come in the
            // order of the markers: power "1" and body "02" give "Órgão: poder 1, órgão 02".
            for (int i = 0; i < Qr.fieldCount(); ++i)
                registro = registro.arg(Qr.field(i).asString());
            Erro(kDocumentoLOA, registro, QStringLiteral(" ") + QString::fromUtf16(c.tabela),
                 QString::fromUtf16(c.tabela), 0, 3);
        }
    }
}

// Six nested loops, one query per level. Each row adds a node to the parent just created and opens
// the next level with its own codes, so an inner query is prepared again for each row above it.
// Amounts appear only at the innermost level, the actions.
void TdmXML_LOA::Anexo06(TXMLRemessa& remessa) {
    loa::prepara(Qr, loa::kOrgaos);
    Qr.open();
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        IXMLOrgaoA06Tipo& orgao = remessa.anexo06().orgaosA06().Add();
        // The body's code is unique only together with its power, so both are joined: "1" and "02"
        // become "0102" only if the power is stored as "01", otherwise "102".
        orgao.setCodigoOrgao(texto(Qr, u"PODER") + texto(Qr, u"ORGAO"));
        orgao.setNomeOrgao(texto(Qr, u"ORGAONOME"));

        abreNivel(Qr2, loa::kUnidades, Qr);
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            IXMLUnidadeA06Tipo& unidade = orgao.unidadesA06().Add();
            // Power, body and unit in one code: "01", "02" and "03" give "010203".
            unidade.setCodigoUnidadeGestora(texto(Qr, u"PODER") + texto(Qr, u"ORGAO") +
                                            texto(Qr2, u"UNIDADE"));
            unidade.setNomeUnidadeGestora(texto(Qr2, u"UNIDADENOME"));

            // From here on the parameters come from the level directly above, whose statement
            // repeats the codes of the levels over it.
            abreNivel(Qr3, loa::kFuncoesA06, Qr2);
            for (Qr3.first(); !Qr3.eof(); Qr3.next()) {
                IXMLFuncaoA06Tipo& funcao = unidade.funcoesA06().Add();
                funcao.setCodigoFuncao(texto(Qr3, u"FUNCAO"));

                abreNivel(Qr4, loa::kSubfuncoesA06, Qr3);
                for (Qr4.first(); !Qr4.eof(); Qr4.next()) {
                    IXMLSubfuncaoA06Tipo& subfuncao = funcao.subfuncoesA06().Add();
                    subfuncao.setCodigoSubfuncao(texto(Qr4, u"SUBFUNCAO"));

                    abreNivel(Qr5, loa::kProgramasA06, Qr4);
                    for (Qr5.first(); !Qr5.eof(); Qr5.next()) {
                        IXMLProgramaA06Tipo& programa = subfuncao.programasA06().Add();
                        programa.setCodigoPrograma(texto(Qr5, u"PROGRAMA"));
                        programa.setNomePrograma(texto(Qr5, u"PROGRAMANOME"));

                        // The statement sums the allowances of each action, so an action appears
                        // once under its programme however many budget rows it has.
                        abreNivel(Qr6, loa::kAcoesA06, Qr5);
                        for (Qr6.first(); !Qr6.eof(); Qr6.next()) {
                            IXMLAcaoA06Tipo& acao = programa.acoesA06().Add();
                            acao.setCodigoAcao(texto(Qr6, u"PROJATIV"));
                            acao.setNomeAcao(texto(Qr6, u"PROJATIVNOME"));
                            // Both amounts are set for each action and one of them is 0: 1500
                            // under type "1" gives project 1500 and activity 0, under type "2" the
                            // reverse.
                            const bool projeto = texto(Qr6, u"TIPO") == u"1";
                            acao.setValorProjeto(projeto ? valor(Qr6, u"DOTAC") : 0);
                            acao.setValorAtividade(projeto ? 0 : valor(Qr6, u"DOTAC"));
                        }
                    }
                }
            }
        }
    }
}

// Three levels only, and not split by body: a function used by several bodies appears once, with
// the allowances of all of them added up.
void TdmXML_LOA::Anexo07(TXMLRemessa& remessa) {
    loa::prepara(Qr, loa::kFuncoes);
    Qr.open();
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        IXMLFuncaoA07Tipo& funcao = remessa.anexo07().funcoesA07().Add();
        funcao.setCodigoFuncao(texto(Qr, u"FUNCAO"));

        abreNivel(Qr2, loa::kSubfuncoes, Qr);
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            IXMLSubfuncaoA07Tipo& subfuncao = funcao.subfuncoesA07().Add();
            subfuncao.setCodigoSubfuncao(texto(Qr2, u"SUBFUNCAO"));

            // kSubfuncoes returns FUNCAO beside SUBFUNCAO because this statement needs both as
            // parameters.
            abreNivel(Qr3, loa::kProgramasA07, Qr2);
            for (Qr3.first(); !Qr3.eof(); Qr3.next()) {
                IXMLProgramaA07Tipo& programa = subfuncao.programasA07().Add();
                programa.setCodigoPrograma(texto(Qr3, u"PROGRAMA"));
                programa.setNomePrograma(texto(Qr3, u"PROGRAMANOME"));
                // The split is made in the SQL, so one programme can carry both amounts: actions
                // of 1000 (type "1") and 400 (another type) give 1000 and 400 on the same node.
                programa.setValorProjeto(valor(Qr3, u"VALORPROJETO"));
                programa.setValorAtividade(valor(Qr3, u"VALORATIVIDADE"));
            }
        }
    }
}

// Walks the same functions and subfunctions as annex 07; only the programme statement differs,
// dividing the allowance by type of resource instead of type of action.
void TdmXML_LOA::Anexo08(TXMLRemessa& remessa) {
    loa::prepara(Qr, loa::kFuncoes);
    Qr.open();
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        IXMLFuncaoA08Tipo& funcao = remessa.anexo08().funcoesA08().Add();
        funcao.setCodigoFuncao(texto(Qr, u"FUNCAO"));

        abreNivel(Qr2, loa::kSubfuncoes, Qr);
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            IXMLSubfuncaoA08Tipo& subfuncao = funcao.subfuncoesA08().Add();
            subfuncao.setCodigoSubfuncao(texto(Qr2, u"SUBFUNCAO"));

            abreNivel(Qr3, loa::kProgramasA08, Qr2);
            for (Qr3.first(); !Qr3.eof(); Qr3.next()) {
                IXMLProgramaA08Tipo& programa = subfuncao.programasA08().Add();
                programa.setCodigoPrograma(texto(Qr3, u"PROGRAMA"));
                programa.setNomePrograma(texto(Qr3, u"PROGRAMANOME"));
                // The two sums are made whole separately, an exact half going to the even unit:
                // 10.5 and 11.5 are written as 10 and 12.
                programa.setValorOrdinario(valor(Qr3, u"VALORORDINARIO"));
                programa.setValorVinculado(valor(Qr3, u"VALORVINCULADO"));
            }
        }
    }
}

// Uses the body and unit statements of annex 06, but below the unit there are no more nodes: the
// functions become fixed amounts of the unit itself.
void TdmXML_LOA::Anexo09(TXMLRemessa& remessa) {
    loa::prepara(Qr, loa::kOrgaos);
    Qr.open();
    for (Qr.first(); !Qr.eof(); Qr.next()) {
        IXMLOrgaoA09Tipo& orgao = remessa.anexo09().orgaosA09().Add();
        orgao.setCodigoOrgao(texto(Qr, u"ORGAO"));
        orgao.setNomeOrgao(texto(Qr, u"ORGAONOME"));

        abreNivel(Qr2, loa::kUnidades, Qr);
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            IXMLUnidadeA09Tipo& unidade = orgao.unidadesA09().Add();
            // Qr2 returns the power and body it was restricted to, so the whole code can be read
            // from the unit's row.
            unidade.setCodigoUnidadeGestora(texto(Qr2, u"PODER") + texto(Qr2, u"ORGAO") +
                                            texto(Qr2, u"UNIDADE"));
            unidade.setNomeUnidadeGestora(texto(Qr2, u"UNIDADENOME"));

            // Functions the annex has no place for (02, 03, 05, 07, 21, 99 ...) count nowhere.
            abreNivel(Qr3, loa::kFuncoesA09, Qr2);
            // Created anew for each unit, so that no amount of the previous unit is carried over.
            QHash<QString, qint64> porFuncao;
            // The statement groups by function, so one row holds the whole amount of a code and
            // insert() has nothing to add up.
            for (Qr3.first(); !Qr3.eof(); Qr3.next())
                porFuncao.insert(texto(Qr3, u"FUNCAO"), valor(Qr3, u"DOTAC"));
            // Goes through the table and not the rows, so functions the unit doesn't use get 0: a
            // unit with only function "10" at 5000 gets 5000 for health and 0 in the other 22
            // amounts.
            for (const FuncaoAnexo09& f : kFuncoesA09)
                (unidade.*f.escreve)(porFuncao.value(QString::fromUtf16(f.codigo)));
        }
    }
}

} // namespace zuvera::xml
