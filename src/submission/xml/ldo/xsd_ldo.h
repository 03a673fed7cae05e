#pragma once

#include "submission/xml/ldo/secoes_ldo.h"

// The binding unit of "LDO.XML" in the court's first budget-guidelines
// schema (exercises up to 2022): the root with its eleven annexes. The
// classes every layout shares come from `secoes_ldo.h`; this layout adds
// the stems of its grids 03, 07 and 08 and its annex 09, one collection of
// exercises. The grids are read and written by element name through the
// inherited GetInt64/SetInt64 and GetText/SetText, which take only the
// names of the type's table; their writer builds the names from a line's
// stem and its column suffix.
namespace zuvera::xml::xsd_ldo {

// The classes and tables every layout shares, under this layout's names.
using namespace ldo;

// Each class's interface (`IXML...`) is the class itself, declared beside it.

// This layout's tables.
const xmlbind::TypeSpec& TipoMetasAnuais03();
const xmlbind::TypeSpec& TipoAlienacaoAtivo07();
const xmlbind::TypeSpec& TipoReceitasDespesasPrevidenciarias08();
const xmlbind::TypeSpec& TipoProjecaoRPPS09();

// Annex 03: twelve goal lines for the exercise and the two years after it
// (stem + "_Ano", "_Ano_1", "_Ano_2"); the inflation rates are texts.
using TXMLMetasAnuais03Tipo = ldo::TXMLGrade<&TipoMetasAnuais03>;
using IXMLMetasAnuais03Tipo = TXMLMetasAnuais03Tipo;
// Annex 07: the sale of assets and the use of its proceeds, columns as in
// annex 06.
using TXMLAlienacaoAtivo07Tipo = ldo::TXMLGrade<&TipoAlienacaoAtivo07>;
using IXMLAlienacaoAtivo07Tipo = TXMLAlienacaoAtivo07Tipo;
// Annex 08: the pension scheme's revenues and expenses, funded plan (PP)
// then pay-as-you-go plan (PF), over the three years before the exercise,
// the earliest first ("_Ano_4", "_Ano_3", "_Ano_2").
using TXMLReceitasDespesasPrevidenciarias08Tipo = ldo::TXMLGrade<&TipoReceitasDespesasPrevidenciarias08>;
using IXMLReceitasDespesasPrevidenciarias08Tipo = TXMLReceitasDespesasPrevidenciarias08Tipo;
// Annex 09: the pension scheme's projection, one item per exercise.
using TXMLProjecaoRPPS09Tipo = ldo::TXMLProjecoesRPPS09<&TipoProjecaoRPPS09>;
using IXMLProjecaoRPPS09Tipo = TXMLProjecaoRPPS09Tipo;

struct Esquema {
    static const xmlbind::TypeSpec& Remessa();
    using MetasAnuais03 = TXMLMetasAnuais03Tipo;
    using AlienacaoAtivo07 = TXMLAlienacaoAtivo07Tipo;
    using Anexo08 = TXMLReceitasDespesasPrevidenciarias08Tipo;
    static constexpr std::u16string_view kAnexo08 = u"receitasDespesasPrevidenciarias08";
    using ProjecaoRPPS09 = TXMLProjecaoRPPS09Tipo;
};

class TXMLRemessa : public ldo::TXMLRemessaLdo<Esquema> {
public:
    TXMLReceitasDespesasPrevidenciarias08Tipo& receitasDespesasPrevidenciarias08() { return Anexo08(); }
};
using IXMLRemessa = TXMLRemessa;

} // namespace zuvera::xml::xsd_ldo
