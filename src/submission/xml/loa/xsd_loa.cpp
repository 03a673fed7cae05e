/*
 * Describes the XML structure of the budget law document as constant tables. A node type lists its
 * elements in order, a collection type names the one element it repeats, and each node class
 * returns its table through Tipo(). The tables refer to each other by name and are therefore
 * defined from the innermost type outwards, ending with the root kRemessa. Annexes 06 to 09 have
 * their own types even where the shapes agree, so that one annex can change without the others.
 */
#include "submission/xml/loa/xsd_loa.h"

namespace zuvera::xml::xsd_loa {

namespace {

using xmlbind::ValueType;

// Each type's elements in schema order, the order the document carries them.
constexpr xmlbind::ElementSpec kAnexo01TipoElementos[] = {
    xmlbind::value(u"receitaTributaria", ValueType::Int64),
    xmlbind::value(u"receitadeContribuicoes", ValueType::Int64),
    xmlbind::value(u"receitaPatrimonial", ValueType::Int64),
    xmlbind::value(u"receitaAgropecuaria", ValueType::Int64),
    xmlbind::value(u"receitaIndustrial", ValueType::Int64),
    xmlbind::value(u"receitadeServicos", ValueType::Int64),
    xmlbind::value(u"transferenciasCorrentes", ValueType::Int64),
    xmlbind::value(u"outrasReceitasCorrentes", ValueType::Int64),
    xmlbind::value(u"deducaoRestituicoes", ValueType::Int64),
    xmlbind::value(u"deducaoTransferenciasFundeb", ValueType::Int64),
    xmlbind::value(u"outrasDeducoes", ValueType::Int64),
    xmlbind::value(u"despesaPessoalEncargosSociais", ValueType::Int64),
    xmlbind::value(u"despesaJurosEncargosDivida", ValueType::Int64),
    xmlbind::value(u"outrasDespesasCorrentes", ValueType::Int64),
    xmlbind::value(u"receitaOperacoesCredito", ValueType::Int64),
    xmlbind::value(u"receitaAlienacaoBens", ValueType::Int64),
    xmlbind::value(u"receitaAmortizacaoEmprestimos", ValueType::Int64),
    xmlbind::value(u"transferenciasCapital", ValueType::Int64),
    xmlbind::value(u"outrasReceitasCapital", ValueType::Int64),
    xmlbind::value(u"receitasIntraorcamentarias", ValueType::Int64),
    xmlbind::value(u"despesaInvestimentos", ValueType::Int64),
    xmlbind::value(u"despesaInversoesFinanceiras", ValueType::Int64),
    xmlbind::value(u"despesaAmortizacaoDivida", ValueType::Int64),
    xmlbind::value(u"reservaContingencia", ValueType::Int64),
};
// The 24 elements match the 24 rows of kAnexo01 in the generator; a new amount needs an entry in
// both, or it is never filled.
constexpr xmlbind::TypeSpec kAnexo01Tipo = xmlbind::nodeType(u"Anexo01Tipo", kAnexo01TipoElementos);

// The expense code is text and arrives without points, as the annex 02 statement strips them.
constexpr xmlbind::ElementSpec kDespesaA02TipoElementos[] = {
    xmlbind::value(u"codigoDespesa", ValueType::Text),
    xmlbind::value(u"valorDespesa", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kDespesaA02Tipo = xmlbind::nodeType(u"DespesaA02Tipo", kDespesaA02TipoElementos);

// A collection holds any number of entries of one type; the generator appends one with each Add().
constexpr xmlbind::TypeSpec kDespesasA02Tipo =
    xmlbind::collectionType(u"DespesasA02Tipo", u"despesaA02", kDespesaA02Tipo);

// The type would accept a negative amount; it is the generator that writes a deduction of -300 as
// 300.
constexpr xmlbind::ElementSpec kReceitaA02TipoElementos[] = {
    xmlbind::value(u"codigoReceita", ValueType::Text),
    xmlbind::value(u"valorReceita", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kReceitaA02Tipo = xmlbind::nodeType(u"ReceitaA02Tipo", kReceitaA02TipoElementos);

// Filled from its own query, independently of the expense list.
constexpr xmlbind::TypeSpec kReceitasA02Tipo =
    xmlbind::collectionType(u"ReceitasA02Tipo", u"receitaA02", kReceitaA02Tipo);

// Two separate lists, expenses ahead of revenues; entries of the two are never mixed.
constexpr xmlbind::ElementSpec kAnexo02TipoElementos[] = {
    xmlbind::child(u"despesasA02", kDespesasA02Tipo),
    xmlbind::child(u"receitasA02", kReceitasA02Tipo),
};
constexpr xmlbind::TypeSpec kAnexo02Tipo = xmlbind::nodeType(u"Anexo02Tipo", kAnexo02TipoElementos);

// Both amounts belong to each action, and the generator sets the one that does not apply to 0.
constexpr xmlbind::ElementSpec kAcaoA06TipoElementos[] = {
    xmlbind::value(u"codigoAcao", ValueType::Text),
    xmlbind::value(u"nomeAcao", ValueType::Text),
    xmlbind::value(u"valorProjeto", ValueType::Int64),
    xmlbind::value(u"valorAtividade", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kAcaoA06Tipo = xmlbind::nodeType(u"AcaoA06Tipo", kAcaoA06TipoElementos);

// Innermost list of annex 06, one entry per action of a programme.
constexpr xmlbind::TypeSpec kAcoesA06Tipo =
    xmlbind::collectionType(u"AcoesA06Tipo", u"acaoA06", kAcaoA06Tipo);

// Carries no amount of its own: in annex 06 the allowance is found only in the actions below the
// programme.
constexpr xmlbind::ElementSpec kProgramaA06TipoElementos[] = {
    xmlbind::value(u"codigoPrograma", ValueType::Text),
    xmlbind::value(u"nomePrograma", ValueType::Text),
    xmlbind::child(u"acoesA06", kAcoesA06Tipo),
};
constexpr xmlbind::TypeSpec kProgramaA06Tipo =
    xmlbind::nodeType(u"ProgramaA06Tipo", kProgramaA06TipoElementos);

// Programmes are listed per subfunction, so the same programme code can occur in several of these
// lists.
constexpr xmlbind::TypeSpec kProgramasA06Tipo =
    xmlbind::collectionType(u"ProgramasA06Tipo", u"programaA06", kProgramaA06Tipo);

// A code without a name, in line with the statement for this level, which reads none.
constexpr xmlbind::ElementSpec kSubfuncaoA06TipoElementos[] = {
    xmlbind::value(u"codigoSubfuncao", ValueType::Text),
    xmlbind::child(u"programasA06", kProgramasA06Tipo),
};
constexpr xmlbind::TypeSpec kSubfuncaoA06Tipo =
    xmlbind::nodeType(u"SubfuncaoA06Tipo", kSubfuncaoA06TipoElementos);

// This list and those above it repeat the pattern of one wrapping element around repeated entries.
constexpr xmlbind::TypeSpec kSubfuncoesA06Tipo =
    xmlbind::collectionType(u"SubfuncoesA06Tipo", u"subfuncaoA06", kSubfuncaoA06Tipo);

// Codes are text so that a leading zero survives: function "04" would become 4 as a number.
constexpr xmlbind::ElementSpec kFuncaoA06TipoElementos[] = {
    xmlbind::value(u"codigoFuncao", ValueType::Text),
    xmlbind::child(u"subfuncoesA06", kSubfuncoesA06Tipo),
};
constexpr xmlbind::TypeSpec kFuncaoA06Tipo = xmlbind::nodeType(u"FuncaoA06Tipo", kFuncaoA06TipoElementos);

// Functions of a single unit; the same function appears again under each other unit that uses it.
constexpr xmlbind::TypeSpec kFuncoesA06Tipo =
    xmlbind::collectionType(u"FuncoesA06Tipo", u"funcaoA06", kFuncaoA06Tipo);

// The code is the joined text of power, body and unit, which is why it needs no separate elements
// for the first two.
constexpr xmlbind::ElementSpec kUnidadeA06TipoElementos[] = {
    xmlbind::value(u"codigoUnidadeGestora", ValueType::Text),
    xmlbind::value(u"nomeUnidadeGestora", ValueType::Text),
    xmlbind::child(u"funcoesA06", kFuncoesA06Tipo),
};
constexpr xmlbind::TypeSpec kUnidadeA06Tipo = xmlbind::nodeType(u"UnidadeA06Tipo", kUnidadeA06TipoElementos);

// Units of one body, in the order of their codes.
constexpr xmlbind::TypeSpec kUnidadesA06Tipo =
    xmlbind::collectionType(u"UnidadesA06Tipo", u"unidadeA06", kUnidadeA06Tipo);

// The name may be empty, when the body is not registered, but the element still belongs to the
// type.
constexpr xmlbind::ElementSpec kOrgaoA06TipoElementos[] = {
    xmlbind::value(u"codigoOrgao", ValueType::Text),
    xmlbind::value(u"nomeOrgao", ValueType::Text),
    xmlbind::child(u"unidadesA06", kUnidadesA06Tipo),
};
constexpr xmlbind::TypeSpec kOrgaoA06Tipo = xmlbind::nodeType(u"OrgaoA06Tipo", kOrgaoA06TipoElementos);

// Top of the annex 06 chain: body, unit, function, subfunction, programme and action, each level
// inside a list of the one above.
constexpr xmlbind::TypeSpec kOrgaosA06Tipo =
    xmlbind::collectionType(u"OrgaosA06Tipo", u"orgaoA06", kOrgaoA06Tipo);

// The annex holds nothing but its list, with no totals of its own.
constexpr xmlbind::ElementSpec kAnexo06TipoElementos[] = {
    xmlbind::child(u"orgaosA06", kOrgaosA06Tipo),
};
constexpr xmlbind::TypeSpec kAnexo06Tipo = xmlbind::nodeType(u"Anexo06Tipo", kAnexo06TipoElementos);

// Here the programme is the last level and carries the amounts itself, unlike its annex 06
// counterpart, which leads on to actions.
constexpr xmlbind::ElementSpec kProgramaA07TipoElementos[] = {
    xmlbind::value(u"codigoPrograma", ValueType::Text),
    xmlbind::value(u"nomePrograma", ValueType::Text),
    xmlbind::value(u"valorProjeto", ValueType::Int64),
    xmlbind::value(u"valorAtividade", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kProgramaA07Tipo =
    xmlbind::nodeType(u"ProgramaA07Tipo", kProgramaA07TipoElementos);

// One entry per programme of a subfunction, with the allowances of all bodies added together.
constexpr xmlbind::TypeSpec kProgramasA07Tipo =
    xmlbind::collectionType(u"ProgramasA07Tipo", u"programaA07", kProgramaA07Tipo);

// Looks like the annex 06 subfunction but contains the annex 07 programmes, so the two types can't
// stand in for each other.
constexpr xmlbind::ElementSpec kSubfuncaoA07TipoElementos[] = {
    xmlbind::value(u"codigoSubfuncao", ValueType::Text),
    xmlbind::child(u"programasA07", kProgramasA07Tipo),
};
constexpr xmlbind::TypeSpec kSubfuncaoA07Tipo =
    xmlbind::nodeType(u"SubfuncaoA07Tipo", kSubfuncaoA07TipoElementos);

constexpr xmlbind::TypeSpec kSubfuncoesA07Tipo =
    xmlbind::collectionType(u"SubfuncoesA07Tipo", u"subfuncaoA07", kSubfuncaoA07Tipo);

// The outermost entry of this annex: there is no body or unit above the function.
constexpr xmlbind::ElementSpec kFuncaoA07TipoElementos[] = {
    xmlbind::value(u"codigoFuncao", ValueType::Text),
    xmlbind::child(u"subfuncoesA07", kSubfuncoesA07Tipo),
};
constexpr xmlbind::TypeSpec kFuncaoA07Tipo = xmlbind::nodeType(u"FuncaoA07Tipo", kFuncaoA07TipoElementos);

constexpr xmlbind::TypeSpec kFuncoesA07Tipo =
    xmlbind::collectionType(u"FuncoesA07Tipo", u"funcaoA07", kFuncaoA07Tipo);

// A single list again, this time of functions instead of bodies.
constexpr xmlbind::ElementSpec kAnexo07TipoElementos[] = {
    xmlbind::child(u"funcoesA07", kFuncoesA07Tipo),
};
constexpr xmlbind::TypeSpec kAnexo07Tipo = xmlbind::nodeType(u"Anexo07Tipo", kAnexo07TipoElementos);

// Same layout as the annex 07 programme except for the last two elements, which divide the
// allowance into ordinary and linked resources.
constexpr xmlbind::ElementSpec kProgramaA08TipoElementos[] = {
    xmlbind::value(u"codigoPrograma", ValueType::Text),
    xmlbind::value(u"nomePrograma", ValueType::Text),
    xmlbind::value(u"valorOrdinario", ValueType::Int64),
    xmlbind::value(u"valorVinculado", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kProgramaA08Tipo =
    xmlbind::nodeType(u"ProgramaA08Tipo", kProgramaA08TipoElementos);

constexpr xmlbind::TypeSpec kProgramasA08Tipo =
    xmlbind::collectionType(u"ProgramasA08Tipo", u"programaA08", kProgramaA08Tipo);

// Needed apart from the annex 07 type because its list leads to programmes with the other pair of
// amounts.
constexpr xmlbind::ElementSpec kSubfuncaoA08TipoElementos[] = {
    xmlbind::value(u"codigoSubfuncao", ValueType::Text),
    xmlbind::child(u"programasA08", kProgramasA08Tipo),
};
constexpr xmlbind::TypeSpec kSubfuncaoA08Tipo =
    xmlbind::nodeType(u"SubfuncaoA08Tipo", kSubfuncaoA08TipoElementos);

constexpr xmlbind::TypeSpec kSubfuncoesA08Tipo =
    xmlbind::collectionType(u"SubfuncoesA08Tipo", u"subfuncaoA08", kSubfuncaoA08Tipo);

// The codes at this level are those of annex 07, since both annexes read them with the same
// statement.
constexpr xmlbind::ElementSpec kFuncaoA08TipoElementos[] = {
    xmlbind::value(u"codigoFuncao", ValueType::Text),
    xmlbind::child(u"subfuncoesA08", kSubfuncoesA08Tipo),
};
constexpr xmlbind::TypeSpec kFuncaoA08Tipo = xmlbind::nodeType(u"FuncaoA08Tipo", kFuncaoA08TipoElementos);

constexpr xmlbind::TypeSpec kFuncoesA08Tipo =
    xmlbind::collectionType(u"FuncoesA08Tipo", u"funcaoA08", kFuncaoA08Tipo);

// Wraps the function list of annex 08.
constexpr xmlbind::ElementSpec kAnexo08TipoElementos[] = {
    xmlbind::child(u"funcoesA08", kFuncoesA08Tipo),
};
constexpr xmlbind::TypeSpec kAnexo08Tipo = xmlbind::nodeType(u"Anexo08Tipo", kAnexo08TipoElementos);

// The functions are 23 fixed elements and not a list, so each is present for each unit, with 0
// where unused. A further function needs an element here, a setter in the class and a row in the
// generator's kFuncoesA09.
constexpr xmlbind::ElementSpec kUnidadeA09TipoElementos[] = {
    xmlbind::value(u"codigoUnidadeGestora", ValueType::Text),
    xmlbind::value(u"nomeUnidadeGestora", ValueType::Text),
    xmlbind::value(u"valorFuncaoLegislativa", ValueType::Int64),
    xmlbind::value(u"valorFuncaoAdministracao", ValueType::Int64),
    xmlbind::value(u"valorFuncaoSegurancaPublica", ValueType::Int64),
    xmlbind::value(u"valorFuncaoAssistenciaSocial", ValueType::Int64),
    xmlbind::value(u"valorFuncaoPrevidenciaSocial", ValueType::Int64),
    xmlbind::value(u"valorFuncaoSaude", ValueType::Int64),
    xmlbind::value(u"valorFuncaoTrabalho", ValueType::Int64),
    xmlbind::value(u"valorFuncaoEducacao", ValueType::Int64),
    xmlbind::value(u"valorFuncaoCultura", ValueType::Int64),
    xmlbind::value(u"valorFuncaoDireitosCidadania", ValueType::Int64),
    xmlbind::value(u"valorFuncaoUrbanismo", ValueType::Int64),
    xmlbind::value(u"valorFuncaoHabitacao", ValueType::Int64),
    xmlbind::value(u"valorFuncaoSaneamento", ValueType::Int64),
    xmlbind::value(u"valorFuncaoGestaoAmbiental", ValueType::Int64),
    xmlbind::value(u"valorFuncaoCienciaTecnologia", ValueType::Int64),
    xmlbind::value(u"valorFuncaoAgricultura", ValueType::Int64),
    xmlbind::value(u"valorFuncaoIndustria", ValueType::Int64),
    xmlbind::value(u"valorFuncaoComercioServicos", ValueType::Int64),
    xmlbind::value(u"valorFuncaoComunicacoes", ValueType::Int64),
    xmlbind::value(u"valorFuncaoEnergia", ValueType::Int64),
    xmlbind::value(u"valorFuncaoTransporte", ValueType::Int64),
    xmlbind::value(u"valorFuncaoDesportoLazer", ValueType::Int64),
    xmlbind::value(u"valorFuncaoEncargosEspeciais", ValueType::Int64),
};
constexpr xmlbind::TypeSpec kUnidadeA09Tipo = xmlbind::nodeType(u"UnidadeA09Tipo", kUnidadeA09TipoElementos);

// The last list of annex 09; a unit contains only values.
constexpr xmlbind::TypeSpec kUnidadesA09Tipo =
    xmlbind::collectionType(u"UnidadesA09Tipo", u"unidadeA09", kUnidadeA09Tipo);

// Same elements as the annex 06 body, but its units are of the annex 09 type.
constexpr xmlbind::ElementSpec kOrgaoA09TipoElementos[] = {
    xmlbind::value(u"codigoOrgao", ValueType::Text),
    xmlbind::value(u"nomeOrgao", ValueType::Text),
    xmlbind::child(u"unidadesA09", kUnidadesA09Tipo),
};
constexpr xmlbind::TypeSpec kOrgaoA09Tipo = xmlbind::nodeType(u"OrgaoA09Tipo", kOrgaoA09TipoElementos);

constexpr xmlbind::TypeSpec kOrgaosA09Tipo =
    xmlbind::collectionType(u"OrgaosA09Tipo", u"orgaoA09", kOrgaoA09Tipo);

// Wraps the body list of annex 09.
constexpr xmlbind::ElementSpec kAnexo09TipoElementos[] = {
    xmlbind::child(u"orgaosA09", kOrgaosA09Tipo),
};
constexpr xmlbind::TypeSpec kAnexo09Tipo = xmlbind::nodeType(u"Anexo09Tipo", kAnexo09TipoElementos);

// The annexes stand in the order of the document. std::array deduces its size from the entries and
// auto takes the resulting type, so adding an annex here means no count to adjust.
constexpr auto kRemessaElementos =
    remessaElementos(ValueType::UInt32, std::array{
                                            xmlbind::child(u"anexo01", kAnexo01Tipo),
                                            xmlbind::child(u"anexo02", kAnexo02Tipo),
                                            xmlbind::child(u"anexo06", kAnexo06Tipo),
                                            xmlbind::child(u"anexo07", kAnexo07Tipo),
                                            xmlbind::child(u"anexo08", kAnexo08Tipo),
                                            xmlbind::child(u"anexo09", kAnexo09Tipo),
                                        });
// Comes last because it depends on the tables of all six annexes.
constexpr xmlbind::TypeSpec kRemessa = xmlbind::nodeType(u"Remessa", kRemessaElementos);

} // namespace

// The table is a constant with static storage, so the reference stays valid for the whole run; the
// same holds for the other Tipo() functions below.
const xmlbind::TypeSpec& TXMLAnexo01Tipo::Tipo() {
    return kAnexo01Tipo;
}

const xmlbind::TypeSpec& TXMLDespesaA02Tipo::Tipo() {
    return kDespesaA02Tipo;
}

// For a list class the table returned is a collection type, which names the repeated element and
// the type of its entries.
const xmlbind::TypeSpec& TXMLDespesasA02Tipo::Tipo() {
    return kDespesasA02Tipo;
}

const xmlbind::TypeSpec& TXMLReceitaA02Tipo::Tipo() {
    return kReceitaA02Tipo;
}

const xmlbind::TypeSpec& TXMLReceitasA02Tipo::Tipo() {
    return kReceitasA02Tipo;
}

const xmlbind::TypeSpec& TXMLAnexo02Tipo::Tipo() {
    return kAnexo02Tipo;
}

const xmlbind::TypeSpec& TXMLAcaoA06Tipo::Tipo() {
    return kAcaoA06Tipo;
}

const xmlbind::TypeSpec& TXMLAcoesA06Tipo::Tipo() {
    return kAcoesA06Tipo;
}

const xmlbind::TypeSpec& TXMLProgramaA06Tipo::Tipo() {
    return kProgramaA06Tipo;
}

const xmlbind::TypeSpec& TXMLProgramasA06Tipo::Tipo() {
    return kProgramasA06Tipo;
}

const xmlbind::TypeSpec& TXMLSubfuncaoA06Tipo::Tipo() {
    return kSubfuncaoA06Tipo;
}

const xmlbind::TypeSpec& TXMLSubfuncoesA06Tipo::Tipo() {
    return kSubfuncoesA06Tipo;
}

const xmlbind::TypeSpec& TXMLFuncaoA06Tipo::Tipo() {
    return kFuncaoA06Tipo;
}

const xmlbind::TypeSpec& TXMLFuncoesA06Tipo::Tipo() {
    return kFuncoesA06Tipo;
}

const xmlbind::TypeSpec& TXMLUnidadeA06Tipo::Tipo() {
    return kUnidadeA06Tipo;
}

const xmlbind::TypeSpec& TXMLUnidadesA06Tipo::Tipo() {
    return kUnidadesA06Tipo;
}

const xmlbind::TypeSpec& TXMLOrgaoA06Tipo::Tipo() {
    return kOrgaoA06Tipo;
}

const xmlbind::TypeSpec& TXMLOrgaosA06Tipo::Tipo() {
    return kOrgaosA06Tipo;
}

// Reaches the deepest tree of the document, six levels of entries down to the actions.
const xmlbind::TypeSpec& TXMLAnexo06Tipo::Tipo() {
    return kAnexo06Tipo;
}

const xmlbind::TypeSpec& TXMLProgramaA07Tipo::Tipo() {
    return kProgramaA07Tipo;
}

const xmlbind::TypeSpec& TXMLProgramasA07Tipo::Tipo() {
    return kProgramasA07Tipo;
}

const xmlbind::TypeSpec& TXMLSubfuncaoA07Tipo::Tipo() {
    return kSubfuncaoA07Tipo;
}

const xmlbind::TypeSpec& TXMLSubfuncoesA07Tipo::Tipo() {
    return kSubfuncoesA07Tipo;
}

const xmlbind::TypeSpec& TXMLFuncaoA07Tipo::Tipo() {
    return kFuncaoA07Tipo;
}

const xmlbind::TypeSpec& TXMLFuncoesA07Tipo::Tipo() {
    return kFuncoesA07Tipo;
}

const xmlbind::TypeSpec& TXMLAnexo07Tipo::Tipo() {
    return kAnexo07Tipo;
}

const xmlbind::TypeSpec& TXMLProgramaA08Tipo::Tipo() {
    return kProgramaA08Tipo;
}

const xmlbind::TypeSpec& TXMLProgramasA08Tipo::Tipo() {
    return kProgramasA08Tipo;
}

const xmlbind::TypeSpec& TXMLSubfuncaoA08Tipo::Tipo() {
    return kSubfuncaoA08Tipo;
}

const xmlbind::TypeSpec& TXMLSubfuncoesA08Tipo::Tipo() {
    return kSubfuncoesA08Tipo;
}

const xmlbind::TypeSpec& TXMLFuncaoA08Tipo::Tipo() {
    return kFuncaoA08Tipo;
}

const xmlbind::TypeSpec& TXMLFuncoesA08Tipo::Tipo() {
    return kFuncoesA08Tipo;
}

const xmlbind::TypeSpec& TXMLAnexo08Tipo::Tipo() {
    return kAnexo08Tipo;
}

// The setters that the generator's kFuncoesA09 points to belong to this class, so its table and
// that one have to list the same functions.
const xmlbind::TypeSpec& TXMLUnidadeA09Tipo::Tipo() {
    return kUnidadeA09Tipo;
}

const xmlbind::TypeSpec& TXMLUnidadesA09Tipo::Tipo() {
    return kUnidadesA09Tipo;
}

const xmlbind::TypeSpec& TXMLOrgaoA09Tipo::Tipo() {
    return kOrgaoA09Tipo;
}

const xmlbind::TypeSpec& TXMLOrgaosA09Tipo::Tipo() {
    return kOrgaosA09Tipo;
}

const xmlbind::TypeSpec& TXMLAnexo09Tipo::Tipo() {
    return kAnexo09Tipo;
}

// The root: GERA_LOA_XML hands this class to GeraDocumento, and each annex table is reachable from
// the one returned here.
const xmlbind::TypeSpec& TXMLRemessa::Tipo() {
    return kRemessa;
}

} // namespace zuvera::xml::xsd_loa
