/*
 * Typed access to the tree of a PPA submission. Each class stands for one XML element and reads or
 * writes its children by name through the node base, so no class here has a data member of its
 * own. The tree runs from TXMLRemessa through programas to each programme, and from there to its
 * funding sources, indicators and actions. Nested elements are reached by reference through Child,
 * and each class that has them names their classes in its AfterConstruction before handing over to
 * its base.
 */
#pragma once

#include "platform/xmlbind/xml_node.h"
#include "submission/xml/remessa.h"

#include <QString>

// The binding unit of "PPA.XML", the multi-year plan: its programmes, each
// with its funding sources, its indicators and its actions.
namespace zuvera::xml::xsd_ppa {

// A list element bound to the item class ItemT.
template <class ItemT> using TXMLListaTipo = xmlbind::TXMLColecaoDe<ItemT>;

// The amounts are 64-bit integers, so a fractional value has to be converted by the caller before
// it reaches a setter. Nothing here adds the sources up or compares them with the expenses of the
// programme's actions.
class TXMLFonteFinanciamentoTipo : public xmlbind::TXMLNode {
public:
    // Tipo() is static, so it can be called in the initialiser before any part of the object
    // exists. Its address is what the base receives, so it has to return a reference to an object
    // that outlives the nodes, never to a temporary. The other constructors here rely on the same
    // rule.
    TXMLFonteFinanciamentoTipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    qint64 valorFonteMunicipal() { return GetInt64(u"valorFonteMunicipal"); }
    qint64 valorFonteEstadual() { return GetInt64(u"valorFonteEstadual"); }
    qint64 valorFonteFederal() { return GetInt64(u"valorFonteFederal"); }
    qint64 valorFonteOperacaoCredito() { return GetInt64(u"valorFonteOperacaoCredito"); }
    qint64 valorFonteOutros() { return GetInt64(u"valorFonteOutros"); }
    void setValorFonteMunicipal(qint64 v) { SetInt64(u"valorFonteMunicipal", v); }
    void setValorFonteEstadual(qint64 v) { SetInt64(u"valorFonteEstadual", v); }
    void setValorFonteFederal(qint64 v) { SetInt64(u"valorFonteFederal", v); }
    void setValorFonteOperacaoCredito(qint64 v) { SetInt64(u"valorFonteOperacaoCredito", v); }
    void setValorFonteOutros(qint64 v) { SetInt64(u"valorFonteOutros", v); }
};

// Every field is text, the two measured values included: the caller decides on decimals and
// separator, and no accessor checks that a value is a number.
class TXMLIndicadorTipo : public xmlbind::TXMLNode {
public:
    TXMLIndicadorTipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString nomeIndicador() { return GetText(u"nomeIndicador"); }
    QString unidadeMedida() { return GetText(u"unidadeMedida"); }
    // The date is passed through as text with no conversion, so its form is the caller's
    // responsibility.
    QString dataMedida() { return GetText(u"dataMedida"); }
    QString valorAuferidoIndicador() { return GetText(u"valorAuferidoIndicador"); }
    QString valorEstimadoIndicador() { return GetText(u"valorEstimadoIndicador"); }
    void setNomeIndicador(const QString& v) { SetText(u"nomeIndicador", v); }
    void setUnidadeMedida(const QString& v) { SetText(u"unidadeMedida", v); }
    void setDataMedida(const QString& v) { SetText(u"dataMedida", v); }
    void setValorAuferidoIndicador(const QString& v) { SetText(u"valorAuferidoIndicador", v); }
    void setValorEstimadoIndicador(const QString& v) { SetText(u"valorEstimadoIndicador", v); }
};

class TXMLIndicadoresTipo : public TXMLListaTipo<TXMLIndicadorTipo> {
public:
    // The initialiser can say TXMLColecaoDe without its argument because TXMLListaTipo is only an
    // alias of that template, and a class inherits the injected name of its base. The other two
    // list classes do the same.
    TXMLIndicadoresTipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// The list and the justification for its absence sit side by side and neither accessor looks at
// the other, so deciding which of them to fill is left to the caller.
class TXMLIndicadoresProgramaTipo : public xmlbind::TXMLNode {
public:
    TXMLIndicadoresProgramaTipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    // The class given to Child is the one registered under the same name in AfterConstruction.
    // Change the two together, or the element would be registered as one class and asked for as
    // another.
    TXMLIndicadoresTipo& indicadores() { return Child<TXMLIndicadoresTipo>(u"indicadores"); }
    QString justificativaAusenciaIndicador() { return GetText(u"justificativaAusenciaIndicador"); }
    void setJustificativaAusenciaIndicador(const QString& v) {
        SetText(u"justificativaAusenciaIndicador", v);
    }

protected:
    // The registration comes first and the base's step last, so whatever the base does there
    // already finds the child class known. It cannot move into the base constructor, because a
    // virtual call made from there would not reach this override.
    void AfterConstruction() override {
        RegisterChildNode<TXMLIndicadoresTipo>(u"indicadores");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

// Codes, dates and the goal are text, while the four expense amounts are 64-bit integers. As text,
// a function code such as "04" keeps the leading zero that an integer would drop.
class TXMLAcaoTipo : public xmlbind::TXMLNode {
public:
    TXMLAcaoTipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoAcao() { return GetText(u"codigoAcao"); }
    QString nomeAcao() { return GetText(u"nomeAcao"); }
    QString codigoUnidadeGestora() { return GetText(u"codigoUnidadeGestora"); }
    QString nomeUnidadeGestora() { return GetText(u"nomeUnidadeGestora"); }
    QString codigoUnidadeOrcamentaria() { return GetText(u"codigoUnidadeOrcamentaria"); }
    QString nomeUnidadeOrcamentaria() { return GetText(u"nomeUnidadeOrcamentaria"); }
    QString objetivo() { return GetText(u"objetivo"); }
    QString meta() { return GetText(u"meta"); }
    QString unidadeMedidaMeta() { return GetText(u"unidadeMedidaMeta"); }
    // Text in spite of its name, unlike the valorDespesa amounts, so a goal with decimals can be
    // carried just as the caller formatted it.
    QString valorMeta() { return GetText(u"valorMeta"); }
    QString tipoAcao() { return GetText(u"tipoAcao"); }
    QString dataInicio() { return GetText(u"dataInicio"); }
    QString dataTermino() { return GetText(u"dataTermino"); }
    QString codigoFuncao() { return GetText(u"codigoFuncao"); }
    QString codigoSubfuncao() { return GetText(u"codigoSubfuncao"); }
    // The four amounts cross two splits, corrente or capital with tesouro or outras. No accessor
    // gives a total, so a caller that needs one has to sum all four.
    qint64 valorDespesaCorrenteTesouro() { return GetInt64(u"valorDespesaCorrenteTesouro"); }
    qint64 valorDespesaCorrenteOutras() { return GetInt64(u"valorDespesaCorrenteOutras"); }
    qint64 valorDespesaCapitalTesouro() { return GetInt64(u"valorDespesaCapitalTesouro"); }
    qint64 valorDespesaCapitalOutras() { return GetInt64(u"valorDespesaCapitalOutras"); }
    void setCodigoAcao(const QString& v) { SetText(u"codigoAcao", v); }
    void setNomeAcao(const QString& v) { SetText(u"nomeAcao", v); }
    void setCodigoUnidadeGestora(const QString& v) { SetText(u"codigoUnidadeGestora", v); }
    void setNomeUnidadeGestora(const QString& v) { SetText(u"nomeUnidadeGestora", v); }
    void setCodigoUnidadeOrcamentaria(const QString& v) { SetText(u"codigoUnidadeOrcamentaria", v); }
    void setNomeUnidadeOrcamentaria(const QString& v) { SetText(u"nomeUnidadeOrcamentaria", v); }
    void setObjetivo(const QString& v) { SetText(u"objetivo", v); }
    void setMeta(const QString& v) { SetText(u"meta", v); }
    void setUnidadeMedidaMeta(const QString& v) { SetText(u"unidadeMedidaMeta", v); }
    void setValorMeta(const QString& v) { SetText(u"valorMeta", v); }
    void setTipoAcao(const QString& v) { SetText(u"tipoAcao", v); }
    void setDataInicio(const QString& v) { SetText(u"dataInicio", v); }
    void setDataTermino(const QString& v) { SetText(u"dataTermino", v); }
    void setCodigoFuncao(const QString& v) { SetText(u"codigoFuncao", v); }
    void setCodigoSubfuncao(const QString& v) { SetText(u"codigoSubfuncao", v); }
    void setValorDespesaCorrenteTesouro(qint64 v) { SetInt64(u"valorDespesaCorrenteTesouro", v); }
    void setValorDespesaCorrenteOutras(qint64 v) { SetInt64(u"valorDespesaCorrenteOutras", v); }
    void setValorDespesaCapitalTesouro(qint64 v) { SetInt64(u"valorDespesaCapitalTesouro", v); }
    void setValorDespesaCapitalOutras(qint64 v) { SetInt64(u"valorDespesaCapitalOutras", v); }
};

class TXMLAcoesTipo : public TXMLListaTipo<TXMLAcaoTipo> {
public:
    TXMLAcoesTipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Simple fields have a getter and a setter; the three nested elements have only an accessor
// returning a reference, and are filled in place through it.
class TXMLProgramaTipo : public xmlbind::TXMLNode {
public:
    TXMLProgramaTipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoPrograma() { return GetText(u"codigoPrograma"); }
    QString nomePrograma() { return GetText(u"nomePrograma"); }
    QString codigoOrgao() { return GetText(u"codigoOrgao"); }
    QString nomeOrgao() { return GetText(u"nomeOrgao"); }
    QString objetivo() { return GetText(u"objetivo"); }
    QString metas() { return GetText(u"metas"); }
    QString publicoAlvo() { return GetText(u"publicoAlvo"); }
    QString tipoPrograma() { return GetText(u"tipoPrograma"); }
    QString dataInicio() { return GetText(u"dataInicio"); }
    QString dataTermino() { return GetText(u"dataTermino"); }
    QString justificativa() { return GetText(u"justificativa"); }
    QString esferaOrcamentaria() { return GetText(u"esferaOrcamentaria"); }
    // To give the programme 1000 from the municipal source, call
    // fonteFinanciamento().setValorFonteMunicipal(1000); there is no setter that replaces the
    // whole element.
    TXMLFonteFinanciamentoTipo& fonteFinanciamento() {
        return Child<TXMLFonteFinanciamentoTipo>(u"fonteFinanciamento");
    }
    // This is the wrapper, not the list: the indicators themselves are one step further down, at
    // indicadoresPrograma().indicadores().
    TXMLIndicadoresProgramaTipo& indicadoresPrograma() {
        return Child<TXMLIndicadoresProgramaTipo>(u"indicadoresPrograma");
    }
    TXMLAcoesTipo& acoes() { return Child<TXMLAcoesTipo>(u"acoes"); }
    void setCodigoPrograma(const QString& v) { SetText(u"codigoPrograma", v); }
    void setNomePrograma(const QString& v) { SetText(u"nomePrograma", v); }
    void setCodigoOrgao(const QString& v) { SetText(u"codigoOrgao", v); }
    void setNomeOrgao(const QString& v) { SetText(u"nomeOrgao", v); }
    void setObjetivo(const QString& v) { SetText(u"objetivo", v); }
    void setMetas(const QString& v) { SetText(u"metas", v); }
    void setPublicoAlvo(const QString& v) { SetText(u"publicoAlvo", v); }
    void setTipoPrograma(const QString& v) { SetText(u"tipoPrograma", v); }
    void setDataInicio(const QString& v) { SetText(u"dataInicio", v); }
    void setDataTermino(const QString& v) { SetText(u"dataTermino", v); }
    void setJustificativa(const QString& v) { SetText(u"justificativa", v); }
    void setEsferaOrcamentaria(const QString& v) { SetText(u"esferaOrcamentaria", v); }

protected:
    // Each nested accessor above needs its line here, with the same name and class. A new nested
    // element therefore takes two edits, and its registration belongs before the call to the base.
    void AfterConstruction() override {
        RegisterChildNode<TXMLFonteFinanciamentoTipo>(u"fonteFinanciamento");
        RegisterChildNode<TXMLIndicadoresProgramaTipo>(u"indicadoresPrograma");
        RegisterChildNode<TXMLAcoesTipo>(u"acoes");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

class TXMLProgramasTipo : public TXMLListaTipo<TXMLProgramaTipo> {
public:
    TXMLProgramasTipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// The header elements and their unsigned 32-bit accessors come from TXMLRemessaCabecalho; this
// root adds only the list of programmes.
class TXMLRemessa : public TXMLRemessaCabecalho {
public:
    TXMLRemessa()
        : TXMLRemessaCabecalho(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLProgramasTipo& programas() { return Child<TXMLProgramasTipo>(u"programas"); }

protected:
    // TXMLRemessaCabecalho declares no override of its own, so this call ends in TXMLNode's.
    // Naming the direct base keeps the chain whole should the header class gain one.
    void AfterConstruction() override {
        RegisterChildNode<TXMLProgramasTipo>(u"programas");
        TXMLRemessaCabecalho::AfterConstruction();
    }
};

// The interfaces are the classes' public operations.
using IXMLRemessa = TXMLRemessa;
using IXMLProgramasTipo = TXMLProgramasTipo;
using IXMLProgramaTipo = TXMLProgramaTipo;
using IXMLFonteFinanciamentoTipo = TXMLFonteFinanciamentoTipo;
using IXMLIndicadoresProgramaTipo = TXMLIndicadoresProgramaTipo;
using IXMLIndicadoresTipo = TXMLIndicadoresTipo;
using IXMLIndicadorTipo = TXMLIndicadorTipo;
using IXMLAcoesTipo = TXMLAcoesTipo;
using IXMLAcaoTipo = TXMLAcaoTipo;

} // namespace zuvera::xml::xsd_ppa
