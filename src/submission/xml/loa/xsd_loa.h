/*
 * Gives typed access to the budget law document: each class wraps one XML element, and its getters
 * and setters read and write that element's fields by name through the xmlbind base. Data sits in
 * a tree that starts at TXMLRemessa, goes down through an annex and its alternating list and item
 * nodes, and ends in codes, names and amounts. A class with children registers them in
 * AfterConstruction and hands them out by reference through Child, so registration has to run
 * before those accessors are used. Classes stand leaf first, because each parent names the class
 * below it. No totals are calculated here; callers supply every figure.
 */
#pragma once

#include "platform/xmlbind/xml_node.h"
#include "submission/xml/remessa.h"

#include <QString>

// The binding unit of "LOA.XML", the budget law sent to the court: the
// root, annex 01 (totals by economic category), annex 02 (expense and
// revenue by nature code) and annexes 06 to 09 (the expense budget by body,
// unit, function, subfunction, programme and action). Every amount is a
// whole number.
namespace zuvera::xml::xsd_loa {

// A list of one repeated item, bound to the item class ItemT.
template <class ItemT> using TXMLListaLoa = xmlbind::TXMLColecaoDe<ItemT>;

// A flat node of twenty-four amounts with no children, so it needs no AfterConstruction override.
// Revenue, deductions, expenses and the contingency reserve sit side by side, and nothing ties one
// figure to another.
class TXMLAnexo01Tipo : public xmlbind::TXMLNode {
public:
    // Tipo() is static, so it can be called here before any part of the object exists. It returns
    // a reference, and the base receives that object's address, so the specification must not be a
    // temporary.
    TXMLAnexo01Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    // The getters are not const, so a node held by const reference cannot be read through them.
    // Each getter must use exactly the same name string as its setter; the compiler cannot notice
    // a difference between the two.
    qint64 receitaTributaria() { return GetInt64(u"receitaTributaria"); }
    // The small "d" in "receitadeContribuicoes" is part of the key, as it is in
    // "receitadeServicos". Tidying the spelling in one place would separate the getter from the
    // setter.
    qint64 receitadeContribuicoes() { return GetInt64(u"receitadeContribuicoes"); }
    qint64 receitaPatrimonial() { return GetInt64(u"receitaPatrimonial"); }
    qint64 receitaAgropecuaria() { return GetInt64(u"receitaAgropecuaria"); }
    qint64 receitaIndustrial() { return GetInt64(u"receitaIndustrial"); }
    qint64 receitadeServicos() { return GetInt64(u"receitadeServicos"); }
    qint64 transferenciasCorrentes() { return GetInt64(u"transferenciasCorrentes"); }
    qint64 outrasReceitasCorrentes() { return GetInt64(u"outrasReceitasCorrentes"); }
    // Deductions are fields of their own and are not taken off the revenue getters. With
    // receitaTributaria set to 1000 and deducaoRestituicoes set to 50, the two calls return those
    // separate figures, not 950.
    qint64 deducaoRestituicoes() { return GetInt64(u"deducaoRestituicoes"); }
    qint64 deducaoTransferenciasFundeb() { return GetInt64(u"deducaoTransferenciasFundeb"); }
    qint64 outrasDeducoes() { return GetInt64(u"outrasDeducoes"); }
    qint64 despesaPessoalEncargosSociais() { return GetInt64(u"despesaPessoalEncargosSociais"); }
    qint64 despesaJurosEncargosDivida() { return GetInt64(u"despesaJurosEncargosDivida"); }
    qint64 outrasDespesasCorrentes() { return GetInt64(u"outrasDespesasCorrentes"); }
    qint64 receitaOperacoesCredito() { return GetInt64(u"receitaOperacoesCredito"); }
    qint64 receitaAlienacaoBens() { return GetInt64(u"receitaAlienacaoBens"); }
    qint64 receitaAmortizacaoEmprestimos() { return GetInt64(u"receitaAmortizacaoEmprestimos"); }
    qint64 transferenciasCapital() { return GetInt64(u"transferenciasCapital"); }
    qint64 outrasReceitasCapital() { return GetInt64(u"outrasReceitasCapital"); }
    qint64 receitasIntraorcamentarias() { return GetInt64(u"receitasIntraorcamentarias"); }
    qint64 despesaInvestimentos() { return GetInt64(u"despesaInvestimentos"); }
    qint64 despesaInversoesFinanceiras() { return GetInt64(u"despesaInversoesFinanceiras"); }
    qint64 despesaAmortizacaoDivida() { return GetInt64(u"despesaAmortizacaoDivida"); }
    qint64 reservaContingencia() { return GetInt64(u"reservaContingencia"); }
    // The parameter is a whole number, so a fractional argument is cut by the language before
    // SetInt64 sees it: 12.75 arrives as 12. Callers holding decimals must round first.
    void setReceitaTributaria(qint64 v) { SetInt64(u"receitaTributaria", v); }
    void setReceitadeContribuicoes(qint64 v) { SetInt64(u"receitadeContribuicoes", v); }
    void setReceitaPatrimonial(qint64 v) { SetInt64(u"receitaPatrimonial", v); }
    void setReceitaAgropecuaria(qint64 v) { SetInt64(u"receitaAgropecuaria", v); }
    void setReceitaIndustrial(qint64 v) { SetInt64(u"receitaIndustrial", v); }
    void setReceitadeServicos(qint64 v) { SetInt64(u"receitadeServicos", v); }
    void setTransferenciasCorrentes(qint64 v) { SetInt64(u"transferenciasCorrentes", v); }
    void setOutrasReceitasCorrentes(qint64 v) { SetInt64(u"outrasReceitasCorrentes", v); }
    // The value is passed on with the sign it came with. Giving 50 sends 50 and giving -50 sends
    // -50, so the caller decides how a deduction is signed.
    void setDeducaoRestituicoes(qint64 v) { SetInt64(u"deducaoRestituicoes", v); }
    void setDeducaoTransferenciasFundeb(qint64 v) { SetInt64(u"deducaoTransferenciasFundeb", v); }
    void setOutrasDeducoes(qint64 v) { SetInt64(u"outrasDeducoes", v); }
    void setDespesaPessoalEncargosSociais(qint64 v) { SetInt64(u"despesaPessoalEncargosSociais", v); }
    void setDespesaJurosEncargosDivida(qint64 v) { SetInt64(u"despesaJurosEncargosDivida", v); }
    void setOutrasDespesasCorrentes(qint64 v) { SetInt64(u"outrasDespesasCorrentes", v); }
    void setReceitaOperacoesCredito(qint64 v) { SetInt64(u"receitaOperacoesCredito", v); }
    void setReceitaAlienacaoBens(qint64 v) { SetInt64(u"receitaAlienacaoBens", v); }
    void setReceitaAmortizacaoEmprestimos(qint64 v) { SetInt64(u"receitaAmortizacaoEmprestimos", v); }
    void setTransferenciasCapital(qint64 v) { SetInt64(u"transferenciasCapital", v); }
    void setOutrasReceitasCapital(qint64 v) { SetInt64(u"outrasReceitasCapital", v); }
    void setReceitasIntraorcamentarias(qint64 v) { SetInt64(u"receitasIntraorcamentarias", v); }
    void setDespesaInvestimentos(qint64 v) { SetInt64(u"despesaInvestimentos", v); }
    void setDespesaInversoesFinanceiras(qint64 v) { SetInt64(u"despesaInversoesFinanceiras", v); }
    void setDespesaAmortizacaoDivida(qint64 v) { SetInt64(u"despesaAmortizacaoDivida", v); }
    void setReservaContingencia(qint64 v) { SetInt64(u"reservaContingencia", v); }
};

// One expense line of annex 02: a nature code paired with its amount. The code is the only thing
// that tells one line from another, and no check for repeated codes is made here.
class TXMLDespesaA02Tipo : public xmlbind::TXMLNode {
public:
    TXMLDespesaA02Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    // The code is handled as text, not as a number, so leading zeros and any separators are part
    // of the value.
    QString codigoDespesa() { return GetText(u"codigoDespesa"); }
    qint64 valorDespesa() { return GetInt64(u"valorDespesa"); }
    void setCodigoDespesa(const QString& v) { SetText(u"codigoDespesa", v); }
    void setValorDespesa(qint64 v) { SetInt64(u"valorDespesa", v); }
};

// The list node for expense lines. Binding the item class in the template argument lets the
// inherited collection operations work with TXMLDespesaA02Tipo directly, so this class adds only
// its own specification.
class TXMLDespesasA02Tipo : public TXMLListaLoa<TXMLDespesaA02Tipo> {
public:
    // TXMLColecaoDe is the base template's own name, usable without its argument inside this
    // class. The unqualified Tipo() finds the one declared below, so the collection is built with
    // the list's specification and not the item's.
    TXMLDespesasA02Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// The revenue counterpart of TXMLDespesaA02Tipo. It is a separate class because its element names
// differ, so the two kinds of line cannot be put in each other's lists by mistake.
class TXMLReceitaA02Tipo : public xmlbind::TXMLNode {
public:
    TXMLReceitaA02Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoReceita() { return GetText(u"codigoReceita"); }
    qint64 valorReceita() { return GetInt64(u"valorReceita"); }
    void setCodigoReceita(const QString& v) { SetText(u"codigoReceita", v); }
    void setValorReceita(qint64 v) { SetInt64(u"valorReceita", v); }
};

// Holds the revenue lines of annex 02, apart from the expense lines, which have their own list
// under the same annex.
class TXMLReceitasA02Tipo : public TXMLListaLoa<TXMLReceitaA02Tipo> {
public:
    TXMLReceitasA02Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Joins the two lists of annex 02. It has no amounts of its own, so totals by code exist only as
// lines inside the lists.
class TXMLAnexo02Tipo : public xmlbind::TXMLNode {
public:
    TXMLAnexo02Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    // Returns a reference into the tree, so changes made through it change this document. Binding
    // the result to a plain "auto" variable would try to copy the node; use "auto&".
    TXMLDespesasA02Tipo& despesasA02() { return Child<TXMLDespesasA02Tipo>(u"despesasA02"); }
    TXMLReceitasA02Tipo& receitasA02() { return Child<TXMLReceitasA02Tipo>(u"receitasA02"); }

protected:
    // This is a virtual hook and not constructor code: during a base constructor, a virtual call
    // would not reach this override. Whoever creates the node has to run it afterwards, or neither
    // list is registered.
    void AfterConstruction() override {
        // The name and class here must match those in the despesasA02() accessor. Renaming an
        // element or changing its class means editing both places together.
        RegisterChildNode<TXMLDespesasA02Tipo>(u"despesasA02");
        RegisterChildNode<TXMLReceitasA02Tipo>(u"receitasA02");
        // The base step comes last, so both child classes are already registered when it runs.
        // Keep new registrations above this call.
        TXMLNode::AfterConstruction();
    }
};

// The leaf of annex 06 and the only level in that annex that carries amounts. The levels above it
// hold just codes, names and lists.
class TXMLAcaoA06Tipo : public xmlbind::TXMLNode {
public:
    TXMLAcaoA06Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoAcao() { return GetText(u"codigoAcao"); }
    QString nomeAcao() { return GetText(u"nomeAcao"); }
    // The project and activity amounts are separate fields, and neither setter touches the other.
    // An action with 1500 of activity and nothing for projects needs setValorAtividade(1500), and
    // any zero for the project side must be set by the caller.
    qint64 valorProjeto() { return GetInt64(u"valorProjeto"); }
    qint64 valorAtividade() { return GetInt64(u"valorAtividade"); }
    void setCodigoAcao(const QString& v) { SetText(u"codigoAcao", v); }
    void setNomeAcao(const QString& v) { SetText(u"nomeAcao", v); }
    void setValorProjeto(qint64 v) { SetInt64(u"valorProjeto", v); }
    void setValorAtividade(qint64 v) { SetInt64(u"valorAtividade", v); }
};

// Lists the actions of one programme. Which programme they belong to is known only from the parent
// node, since an action has no programme code.
class TXMLAcoesA06Tipo : public TXMLListaLoa<TXMLAcaoA06Tipo> {
public:
    TXMLAcoesA06Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// A programme in annex 06 identifies itself and passes the money down to its actions. The
// programme classes of annexes 07 and 08 differ here: they hold amounts and have no action list.
class TXMLProgramaA06Tipo : public xmlbind::TXMLNode {
public:
    TXMLProgramaA06Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoPrograma() { return GetText(u"codigoPrograma"); }
    QString nomePrograma() { return GetText(u"nomePrograma"); }
    // The list node stands between programme and action, so adding an action means going through
    // acoesA06() and not adding it to the programme itself.
    TXMLAcoesA06Tipo& acoesA06() { return Child<TXMLAcoesA06Tipo>(u"acoesA06"); }
    void setCodigoPrograma(const QString& v) { SetText(u"codigoPrograma", v); }
    void setNomePrograma(const QString& v) { SetText(u"nomePrograma", v); }

protected:
    // Registers the action list before the base step, so that acoesA06() and the base work with
    // the typed list class.
    void AfterConstruction() override {
        RegisterChildNode<TXMLAcoesA06Tipo>(u"acoesA06");
        TXMLNode::AfterConstruction();
    }
};

// Lists the programmes of one subfunction. The same programme code may be needed under several
// subfunctions, and each occurrence is then a node of its own.
class TXMLProgramasA06Tipo : public TXMLListaLoa<TXMLProgramaA06Tipo> {
public:
    TXMLProgramasA06Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Carries a code but no name, unlike the programme, unit and body nodes of this annex.
class TXMLSubfuncaoA06Tipo : public xmlbind::TXMLNode {
public:
    TXMLSubfuncaoA06Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoSubfuncao() { return GetText(u"codigoSubfuncao"); }
    TXMLProgramasA06Tipo& programasA06() { return Child<TXMLProgramasA06Tipo>(u"programasA06"); }
    void setCodigoSubfuncao(const QString& v) { SetText(u"codigoSubfuncao", v); }

protected:
    // Ties the element name "programasA06" to its list class. The suffix belongs to the name, so
    // this class cannot be reused for annex 07 or 08, whose lists are named differently.
    void AfterConstruction() override {
        RegisterChildNode<TXMLProgramasA06Tipo>(u"programasA06");
        TXMLNode::AfterConstruction();
    }
};

// Lists the subfunctions of one function, within one managing unit.
class TXMLSubfuncoesA06Tipo : public TXMLListaLoa<TXMLSubfuncaoA06Tipo> {
public:
    TXMLSubfuncoesA06Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// A function as seen from one managing unit. If two units spend on function "10", each has its own
// node with that code, and the two are not merged.
class TXMLFuncaoA06Tipo : public xmlbind::TXMLNode {
public:
    TXMLFuncaoA06Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoFuncao() { return GetText(u"codigoFuncao"); }
    TXMLSubfuncoesA06Tipo& subfuncoesA06() { return Child<TXMLSubfuncoesA06Tipo>(u"subfuncoesA06"); }
    void setCodigoFuncao(const QString& v) { SetText(u"codigoFuncao", v); }

protected:
    // Only the direct child is registered here. Deeper levels are registered by their own classes
    // when those nodes go through the same hook.
    void AfterConstruction() override {
        RegisterChildNode<TXMLSubfuncoesA06Tipo>(u"subfuncoesA06");
        TXMLNode::AfterConstruction();
    }
};

// Lists the functions under one unit; annexes 07 and 08 keep their function lists directly under
// the annex instead.
class TXMLFuncoesA06Tipo : public TXMLListaLoa<TXMLFuncaoA06Tipo> {
public:
    TXMLFuncoesA06Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// The managing unit level of annex 06, which links the institutional side (body, unit) to the
// functional side (function down to action).
class TXMLUnidadeA06Tipo : public xmlbind::TXMLNode {
public:
    TXMLUnidadeA06Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoUnidadeGestora() { return GetText(u"codigoUnidadeGestora"); }
    QString nomeUnidadeGestora() { return GetText(u"nomeUnidadeGestora"); }
    TXMLFuncoesA06Tipo& funcoesA06() { return Child<TXMLFuncoesA06Tipo>(u"funcoesA06"); }
    void setCodigoUnidadeGestora(const QString& v) { SetText(u"codigoUnidadeGestora", v); }
    void setNomeUnidadeGestora(const QString& v) { SetText(u"nomeUnidadeGestora", v); }

protected:
    // Without this registration the function list, and with it every amount of the unit, would
    // have no typed class bound to its element.
    void AfterConstruction() override {
        RegisterChildNode<TXMLFuncoesA06Tipo>(u"funcoesA06");
        TXMLNode::AfterConstruction();
    }
};

// Lists the units of one body. Annex 09 has a similar list, but its unit class has a different
// layout, so the two cannot be exchanged.
class TXMLUnidadesA06Tipo : public TXMLListaLoa<TXMLUnidadeA06Tipo> {
public:
    TXMLUnidadesA06Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// The top item of annex 06. Its code and name are stored again in annex 09 under TXMLOrgaoA09Tipo,
// and nothing here keeps the two copies the same.
class TXMLOrgaoA06Tipo : public xmlbind::TXMLNode {
public:
    TXMLOrgaoA06Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoOrgao() { return GetText(u"codigoOrgao"); }
    QString nomeOrgao() { return GetText(u"nomeOrgao"); }
    TXMLUnidadesA06Tipo& unidadesA06() { return Child<TXMLUnidadesA06Tipo>(u"unidadesA06"); }
    void setCodigoOrgao(const QString& v) { SetText(u"codigoOrgao", v); }
    void setNomeOrgao(const QString& v) { SetText(u"nomeOrgao", v); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLUnidadesA06Tipo>(u"unidadesA06");
        TXMLNode::AfterConstruction();
    }
};

// Lists the bodies of annex 06, the first of six nested lists on the way to an amount.
class TXMLOrgaosA06Tipo : public TXMLListaLoa<TXMLOrgaoA06Tipo> {
public:
    TXMLOrgaosA06Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Entry to the deepest annex. An amount is reached through orgaosA06, unidadesA06, funcoesA06,
// subfuncoesA06, programasA06 and acoesA06, with one item chosen at each step.
class TXMLAnexo06Tipo : public xmlbind::TXMLNode {
public:
    TXMLAnexo06Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLOrgaosA06Tipo& orgaosA06() { return Child<TXMLOrgaosA06Tipo>(u"orgaosA06"); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLOrgaosA06Tipo>(u"orgaosA06");
        TXMLNode::AfterConstruction();
    }
};

// The leaf of annex 07, where the amounts sit on the programme itself. Callers must add up the
// actions first: two actions with 1000 and 500 of activity in annex 06 become one valorAtividade
// of 1500 here.
class TXMLProgramaA07Tipo : public xmlbind::TXMLNode {
public:
    TXMLProgramaA07Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoPrograma() { return GetText(u"codigoPrograma"); }
    QString nomePrograma() { return GetText(u"nomePrograma"); }
    qint64 valorProjeto() { return GetInt64(u"valorProjeto"); }
    qint64 valorAtividade() { return GetInt64(u"valorAtividade"); }
    void setCodigoPrograma(const QString& v) { SetText(u"codigoPrograma", v); }
    void setNomePrograma(const QString& v) { SetText(u"nomePrograma", v); }
    void setValorProjeto(qint64 v) { SetInt64(u"valorProjeto", v); }
    void setValorAtividade(qint64 v) { SetInt64(u"valorAtividade", v); }
};

// Lists the programmes of one subfunction, with no unit or body anywhere above them in this annex.
class TXMLProgramasA07Tipo : public TXMLListaLoa<TXMLProgramaA07Tipo> {
public:
    TXMLProgramasA07Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Has the same shape as its annex 06 counterpart but leads to programmes that hold amounts. They
// are unrelated types, so code for one does not accept the other.
class TXMLSubfuncaoA07Tipo : public xmlbind::TXMLNode {
public:
    TXMLSubfuncaoA07Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoSubfuncao() { return GetText(u"codigoSubfuncao"); }
    TXMLProgramasA07Tipo& programasA07() { return Child<TXMLProgramasA07Tipo>(u"programasA07"); }
    void setCodigoSubfuncao(const QString& v) { SetText(u"codigoSubfuncao", v); }

protected:
    // Uses the annex 07 name and class as a pair; mixing in a class from another annex would
    // compile here but disagree with programasA07().
    void AfterConstruction() override {
        RegisterChildNode<TXMLProgramasA07Tipo>(u"programasA07");
        TXMLNode::AfterConstruction();
    }
};

// Lists the subfunctions of one function for the whole annex, not for a single unit.
class TXMLSubfuncoesA07Tipo : public TXMLListaLoa<TXMLSubfuncaoA07Tipo> {
public:
    TXMLSubfuncoesA07Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// A function at the top of the annex 07 tree. Since no unit stands above it, figures from several
// units have to be combined before they are entered.
class TXMLFuncaoA07Tipo : public xmlbind::TXMLNode {
public:
    TXMLFuncaoA07Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoFuncao() { return GetText(u"codigoFuncao"); }
    TXMLSubfuncoesA07Tipo& subfuncoesA07() { return Child<TXMLSubfuncoesA07Tipo>(u"subfuncoesA07"); }
    void setCodigoFuncao(const QString& v) { SetText(u"codigoFuncao", v); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLSubfuncoesA07Tipo>(u"subfuncoesA07");
        TXMLNode::AfterConstruction();
    }
};

// Lists the functions of annex 07; nothing in this class stops the same function code from being
// added twice.
class TXMLFuncoesA07Tipo : public TXMLListaLoa<TXMLFuncaoA07Tipo> {
public:
    TXMLFuncoesA07Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Entry to annex 07, which drops the body, unit and action levels of annex 06 and so needs only
// three nested lists.
class TXMLAnexo07Tipo : public xmlbind::TXMLNode {
public:
    TXMLAnexo07Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLFuncoesA07Tipo& funcoesA07() { return Child<TXMLFuncoesA07Tipo>(u"funcoesA07"); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLFuncoesA07Tipo>(u"funcoesA07");
        TXMLNode::AfterConstruction();
    }
};

// The leaf of annex 08. It is placed like the annex 07 programme, but its amount is split into
// ordinary and earmarked parts instead of projects and activities.
class TXMLProgramaA08Tipo : public xmlbind::TXMLNode {
public:
    TXMLProgramaA08Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoPrograma() { return GetText(u"codigoPrograma"); }
    QString nomePrograma() { return GetText(u"nomePrograma"); }
    // The two parts are stored independently. For a programme of 1500 with 600 earmarked, the
    // caller sets valorOrdinario to 900 and valorVinculado to 600; neither is worked out from the
    // other.
    qint64 valorOrdinario() { return GetInt64(u"valorOrdinario"); }
    qint64 valorVinculado() { return GetInt64(u"valorVinculado"); }
    void setCodigoPrograma(const QString& v) { SetText(u"codigoPrograma", v); }
    void setNomePrograma(const QString& v) { SetText(u"nomePrograma", v); }
    void setValorOrdinario(qint64 v) { SetInt64(u"valorOrdinario", v); }
    void setValorVinculado(qint64 v) { SetInt64(u"valorVinculado", v); }
};

// Lists the programmes of one subfunction with the ordinary and earmarked split.
class TXMLProgramasA08Tipo : public TXMLListaLoa<TXMLProgramaA08Tipo> {
public:
    TXMLProgramasA08Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Groups programmes by subfunction code; the split of the money is visible only one level further
// down.
class TXMLSubfuncaoA08Tipo : public xmlbind::TXMLNode {
public:
    TXMLSubfuncaoA08Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoSubfuncao() { return GetText(u"codigoSubfuncao"); }
    TXMLProgramasA08Tipo& programasA08() { return Child<TXMLProgramasA08Tipo>(u"programasA08"); }
    void setCodigoSubfuncao(const QString& v) { SetText(u"codigoSubfuncao", v); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLProgramasA08Tipo>(u"programasA08");
        TXMLNode::AfterConstruction();
    }
};

class TXMLSubfuncoesA08Tipo : public TXMLListaLoa<TXMLSubfuncaoA08Tipo> {
public:
    TXMLSubfuncoesA08Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// A function at the top of the annex 08 tree, holding its code and the subfunction list but no
// amount.
class TXMLFuncaoA08Tipo : public xmlbind::TXMLNode {
public:
    TXMLFuncaoA08Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoFuncao() { return GetText(u"codigoFuncao"); }
    TXMLSubfuncoesA08Tipo& subfuncoesA08() { return Child<TXMLSubfuncoesA08Tipo>(u"subfuncoesA08"); }
    void setCodigoFuncao(const QString& v) { SetText(u"codigoFuncao", v); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLSubfuncoesA08Tipo>(u"subfuncoesA08");
        TXMLNode::AfterConstruction();
    }
};

class TXMLFuncoesA08Tipo : public TXMLListaLoa<TXMLFuncaoA08Tipo> {
public:
    TXMLFuncoesA08Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Entry to annex 08. It follows the same function, subfunction and programme path as annex 07, so
// a change in that hierarchy usually concerns both sets of classes.
class TXMLAnexo08Tipo : public xmlbind::TXMLNode {
public:
    TXMLAnexo08Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLFuncoesA08Tipo& funcoesA08() { return Child<TXMLFuncoesA08Tipo>(u"funcoesA08"); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLFuncoesA08Tipo>(u"funcoesA08");
        TXMLNode::AfterConstruction();
    }
};

// Annex 09 turns the functions into fixed fields: one unit node holds twenty-three amounts, one
// for each function. Spending of 300 on health and 200 on education is two setter calls on this
// node, whereas annex 07 needs two function items.
class TXMLUnidadeA09Tipo : public xmlbind::TXMLNode {
public:
    TXMLUnidadeA09Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoUnidadeGestora() { return GetText(u"codigoUnidadeGestora"); }
    QString nomeUnidadeGestora() { return GetText(u"nomeUnidadeGestora"); }
    // The function is fixed by the field name and there is no code beside it. Callers that hold
    // function codes must map each one to the right setter, and a function without a field here
    // has no place in this annex.
    qint64 valorFuncaoLegislativa() { return GetInt64(u"valorFuncaoLegislativa"); }
    qint64 valorFuncaoAdministracao() { return GetInt64(u"valorFuncaoAdministracao"); }
    qint64 valorFuncaoSegurancaPublica() { return GetInt64(u"valorFuncaoSegurancaPublica"); }
    qint64 valorFuncaoAssistenciaSocial() { return GetInt64(u"valorFuncaoAssistenciaSocial"); }
    qint64 valorFuncaoPrevidenciaSocial() { return GetInt64(u"valorFuncaoPrevidenciaSocial"); }
    qint64 valorFuncaoSaude() { return GetInt64(u"valorFuncaoSaude"); }
    qint64 valorFuncaoTrabalho() { return GetInt64(u"valorFuncaoTrabalho"); }
    qint64 valorFuncaoEducacao() { return GetInt64(u"valorFuncaoEducacao"); }
    qint64 valorFuncaoCultura() { return GetInt64(u"valorFuncaoCultura"); }
    qint64 valorFuncaoDireitosCidadania() { return GetInt64(u"valorFuncaoDireitosCidadania"); }
    qint64 valorFuncaoUrbanismo() { return GetInt64(u"valorFuncaoUrbanismo"); }
    qint64 valorFuncaoHabitacao() { return GetInt64(u"valorFuncaoHabitacao"); }
    qint64 valorFuncaoSaneamento() { return GetInt64(u"valorFuncaoSaneamento"); }
    qint64 valorFuncaoGestaoAmbiental() { return GetInt64(u"valorFuncaoGestaoAmbiental"); }
    qint64 valorFuncaoCienciaTecnologia() { return GetInt64(u"valorFuncaoCienciaTecnologia"); }
    qint64 valorFuncaoAgricultura() { return GetInt64(u"valorFuncaoAgricultura"); }
    qint64 valorFuncaoIndustria() { return GetInt64(u"valorFuncaoIndustria"); }
    qint64 valorFuncaoComercioServicos() { return GetInt64(u"valorFuncaoComercioServicos"); }
    qint64 valorFuncaoComunicacoes() { return GetInt64(u"valorFuncaoComunicacoes"); }
    qint64 valorFuncaoEnergia() { return GetInt64(u"valorFuncaoEnergia"); }
    qint64 valorFuncaoTransporte() { return GetInt64(u"valorFuncaoTransporte"); }
    qint64 valorFuncaoDesportoLazer() { return GetInt64(u"valorFuncaoDesportoLazer"); }
    qint64 valorFuncaoEncargosEspeciais() { return GetInt64(u"valorFuncaoEncargosEspeciais"); }
    void setCodigoUnidadeGestora(const QString& v) { SetText(u"codigoUnidadeGestora", v); }
    void setNomeUnidadeGestora(const QString& v) { SetText(u"nomeUnidadeGestora", v); }
    // Adding a function means a new getter and setter with the same key, and the type
    // specification has to know that name too.
    void setValorFuncaoLegislativa(qint64 v) { SetInt64(u"valorFuncaoLegislativa", v); }
    void setValorFuncaoAdministracao(qint64 v) { SetInt64(u"valorFuncaoAdministracao", v); }
    void setValorFuncaoSegurancaPublica(qint64 v) { SetInt64(u"valorFuncaoSegurancaPublica", v); }
    void setValorFuncaoAssistenciaSocial(qint64 v) { SetInt64(u"valorFuncaoAssistenciaSocial", v); }
    void setValorFuncaoPrevidenciaSocial(qint64 v) { SetInt64(u"valorFuncaoPrevidenciaSocial", v); }
    void setValorFuncaoSaude(qint64 v) { SetInt64(u"valorFuncaoSaude", v); }
    void setValorFuncaoTrabalho(qint64 v) { SetInt64(u"valorFuncaoTrabalho", v); }
    void setValorFuncaoEducacao(qint64 v) { SetInt64(u"valorFuncaoEducacao", v); }
    void setValorFuncaoCultura(qint64 v) { SetInt64(u"valorFuncaoCultura", v); }
    void setValorFuncaoDireitosCidadania(qint64 v) { SetInt64(u"valorFuncaoDireitosCidadania", v); }
    void setValorFuncaoUrbanismo(qint64 v) { SetInt64(u"valorFuncaoUrbanismo", v); }
    void setValorFuncaoHabitacao(qint64 v) { SetInt64(u"valorFuncaoHabitacao", v); }
    void setValorFuncaoSaneamento(qint64 v) { SetInt64(u"valorFuncaoSaneamento", v); }
    void setValorFuncaoGestaoAmbiental(qint64 v) { SetInt64(u"valorFuncaoGestaoAmbiental", v); }
    void setValorFuncaoCienciaTecnologia(qint64 v) { SetInt64(u"valorFuncaoCienciaTecnologia", v); }
    void setValorFuncaoAgricultura(qint64 v) { SetInt64(u"valorFuncaoAgricultura", v); }
    void setValorFuncaoIndustria(qint64 v) { SetInt64(u"valorFuncaoIndustria", v); }
    void setValorFuncaoComercioServicos(qint64 v) { SetInt64(u"valorFuncaoComercioServicos", v); }
    void setValorFuncaoComunicacoes(qint64 v) { SetInt64(u"valorFuncaoComunicacoes", v); }
    void setValorFuncaoEnergia(qint64 v) { SetInt64(u"valorFuncaoEnergia", v); }
    void setValorFuncaoTransporte(qint64 v) { SetInt64(u"valorFuncaoTransporte", v); }
    void setValorFuncaoDesportoLazer(qint64 v) { SetInt64(u"valorFuncaoDesportoLazer", v); }
    void setValorFuncaoEncargosEspeciais(qint64 v) { SetInt64(u"valorFuncaoEncargosEspeciais", v); }
};

// Lists the units of one body, each being one complete row of function amounts.
class TXMLUnidadesA09Tipo : public TXMLListaLoa<TXMLUnidadeA09Tipo> {
public:
    TXMLUnidadesA09Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// A body of annex 09, which only groups its units; the body's total for a function is not stored
// at this level.
class TXMLOrgaoA09Tipo : public xmlbind::TXMLNode {
public:
    TXMLOrgaoA09Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoOrgao() { return GetText(u"codigoOrgao"); }
    QString nomeOrgao() { return GetText(u"nomeOrgao"); }
    TXMLUnidadesA09Tipo& unidadesA09() { return Child<TXMLUnidadesA09Tipo>(u"unidadesA09"); }
    void setCodigoOrgao(const QString& v) { SetText(u"codigoOrgao", v); }
    void setNomeOrgao(const QString& v) { SetText(u"nomeOrgao", v); }

protected:
    // Registers the annex 09 unit list, whose items hold the amounts directly, so this is the last
    // registration on the path.
    void AfterConstruction() override {
        RegisterChildNode<TXMLUnidadesA09Tipo>(u"unidadesA09");
        TXMLNode::AfterConstruction();
    }
};

class TXMLOrgaosA09Tipo : public TXMLListaLoa<TXMLOrgaoA09Tipo> {
public:
    TXMLOrgaosA09Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Entry to annex 09, with two nested lists, bodies and units, before the amounts are reached.
class TXMLAnexo09Tipo : public xmlbind::TXMLNode {
public:
    TXMLAnexo09Tipo()
        : TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLOrgaosA09Tipo& orgaosA09() { return Child<TXMLOrgaosA09Tipo>(u"orgaosA09"); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLOrgaosA09Tipo>(u"orgaosA09");
        TXMLNode::AfterConstruction();
    }
};

// The document root. It extends the shared header class, so the header's fields and the six
// annexes belong to the same node.
class TXMLRemessa : public TXMLRemessaCabecalho {
public:
    // Passes the specification of this document up through the header class. Tipo() here means
    // this class's own, which is what makes the root a LOA document and not a bare header.
    TXMLRemessa()
        : TXMLRemessaCabecalho(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    // Each annex is reached by its own accessor and filled separately. Figures that appear in
    // several annexes, such as a programme's activity amount in 06 and 07, must be made to agree
    // by the caller.
    TXMLAnexo01Tipo& anexo01() { return Child<TXMLAnexo01Tipo>(u"anexo01"); }
    TXMLAnexo02Tipo& anexo02() { return Child<TXMLAnexo02Tipo>(u"anexo02"); }
    TXMLAnexo06Tipo& anexo06() { return Child<TXMLAnexo06Tipo>(u"anexo06"); }
    TXMLAnexo07Tipo& anexo07() { return Child<TXMLAnexo07Tipo>(u"anexo07"); }
    TXMLAnexo08Tipo& anexo08() { return Child<TXMLAnexo08Tipo>(u"anexo08"); }
    TXMLAnexo09Tipo& anexo09() { return Child<TXMLAnexo09Tipo>(u"anexo09"); }

protected:
    // Registers one class for each annex; the numbering goes from 02 to 06 because those are the
    // annexes this document has. A new annex needs a line here and an accessor above with the same
    // name and class.
    void AfterConstruction() override {
        RegisterChildNode<TXMLAnexo01Tipo>(u"anexo01");
        RegisterChildNode<TXMLAnexo02Tipo>(u"anexo02");
        RegisterChildNode<TXMLAnexo06Tipo>(u"anexo06");
        RegisterChildNode<TXMLAnexo07Tipo>(u"anexo07");
        RegisterChildNode<TXMLAnexo08Tipo>(u"anexo08");
        RegisterChildNode<TXMLAnexo09Tipo>(u"anexo09");
        // Goes to the header class and not straight to TXMLNode, as the other nodes do. Calling
        // TXMLNode directly would skip whatever set-up the header level does.
        TXMLRemessaCabecalho::AfterConstruction();
    }
};

// The interfaces are the classes' public operations.
using IXMLAnexo01Tipo = TXMLAnexo01Tipo;
using IXMLDespesaA02Tipo = TXMLDespesaA02Tipo;
using IXMLDespesasA02Tipo = TXMLDespesasA02Tipo;
using IXMLReceitaA02Tipo = TXMLReceitaA02Tipo;
using IXMLReceitasA02Tipo = TXMLReceitasA02Tipo;
using IXMLAnexo02Tipo = TXMLAnexo02Tipo;
using IXMLAcaoA06Tipo = TXMLAcaoA06Tipo;
using IXMLAcoesA06Tipo = TXMLAcoesA06Tipo;
using IXMLProgramaA06Tipo = TXMLProgramaA06Tipo;
using IXMLProgramasA06Tipo = TXMLProgramasA06Tipo;
using IXMLSubfuncaoA06Tipo = TXMLSubfuncaoA06Tipo;
using IXMLSubfuncoesA06Tipo = TXMLSubfuncoesA06Tipo;
using IXMLFuncaoA06Tipo = TXMLFuncaoA06Tipo;
using IXMLFuncoesA06Tipo = TXMLFuncoesA06Tipo;
using IXMLUnidadeA06Tipo = TXMLUnidadeA06Tipo;
using IXMLUnidadesA06Tipo = TXMLUnidadesA06Tipo;
using IXMLOrgaoA06Tipo = TXMLOrgaoA06Tipo;
using IXMLOrgaosA06Tipo = TXMLOrgaosA06Tipo;
using IXMLAnexo06Tipo = TXMLAnexo06Tipo;
using IXMLProgramaA07Tipo = TXMLProgramaA07Tipo;
using IXMLProgramasA07Tipo = TXMLProgramasA07Tipo;
using IXMLSubfuncaoA07Tipo = TXMLSubfuncaoA07Tipo;
using IXMLSubfuncoesA07Tipo = TXMLSubfuncoesA07Tipo;
using IXMLFuncaoA07Tipo = TXMLFuncaoA07Tipo;
using IXMLFuncoesA07Tipo = TXMLFuncoesA07Tipo;
using IXMLAnexo07Tipo = TXMLAnexo07Tipo;
using IXMLProgramaA08Tipo = TXMLProgramaA08Tipo;
using IXMLProgramasA08Tipo = TXMLProgramasA08Tipo;
using IXMLSubfuncaoA08Tipo = TXMLSubfuncaoA08Tipo;
using IXMLSubfuncoesA08Tipo = TXMLSubfuncoesA08Tipo;
using IXMLFuncaoA08Tipo = TXMLFuncaoA08Tipo;
using IXMLFuncoesA08Tipo = TXMLFuncoesA08Tipo;
using IXMLAnexo08Tipo = TXMLAnexo08Tipo;
using IXMLUnidadeA09Tipo = TXMLUnidadeA09Tipo;
using IXMLUnidadesA09Tipo = TXMLUnidadesA09Tipo;
using IXMLOrgaoA09Tipo = TXMLOrgaoA09Tipo;
using IXMLOrgaosA09Tipo = TXMLOrgaosA09Tipo;
using IXMLAnexo09Tipo = TXMLAnexo09Tipo;
using IXMLRemessa = TXMLRemessa;

} // namespace zuvera::xml::xsd_loa
