#pragma once

#include "submission/xml/ldo/secoes_ldo.h"

#include <span>
#include <string_view>

// The binding unit of "LDO.XML" in the court's 2023 layout (exercises from
// 2023): the programmes and fiscal risks, the fiscal goals, equity and asset
// sales, the pension scheme's evaluation in four blocks, its projection in
// three lists, the revenue waivers and the expansion margin. The classes
// every layout shares come from `secoes_ldo.h`; this layout adds the stems
// of its grids 03, 07 and 08, annex 08's node of four blocks and annex 09's
// node of three lists.
//
// The flat sections (annexes 03 to 08 and 11) are grids: each line of the
// statement is a stem followed by one year suffix per column. Their classes
// take their elements from the stem tables below and are written by element
// name through the node's typed setters, which refuse a name or a value type
// the table does not give.
namespace zuvera::xml::xsd_ldo2023 {

// The classes and tables every layout shares, under this layout's names.
using namespace ldo;

// Each class's interface (`IXML...`) is the class itself, declared beside it.

// --- Grids

// Year columns: annex 03 the exercise and the two years after it; annex 05
// three years before, the exercise and two after ("Ano" without an
// underscore); annexes 06 and 07 the second to fourth year before, nearest
// first; annex 08 the same years, earliest first.
inline const std::span<const std::u16string_view>& kSufixosMetasAnuais03 = ldo::kAnoESeguintes;
inline const std::span<const std::u16string_view>& kSufixosMetasComparadas05 = ldo::kSeisAnos;
inline const std::span<const std::u16string_view>& kSufixosAnteriores06e07 = ldo::kAnterioresDoMaisProximo;
inline const std::span<const std::u16string_view>& kSufixosAvaliacaoRPPS08 = ldo::kAnterioresDoMaisAntigo;

// The lines of each grid, in document order.
extern const std::span<const Raiz> kRaizesMetasAnuais03;
extern const std::span<const Raiz> kRaizesAlienacaoAtivo07;
extern const std::span<const Raiz> kRaizesReceitasDespesasPrevidenciarias08;
extern const std::span<const Raiz> kRaizesReceitasDespesasAdministracaoPrevidenciarias08;
extern const std::span<const Raiz> kRaizesMantidosTesouroPrevidenciarias08;
extern const std::span<const Raiz> kRaizesReceitasDespesasMilitaresPrevidenciarias08;
// Annexes 05 and 06, and the single elements of annexes 04 and 11, are
// alike in every layout (secoes_ldo.h).

// This layout's tables.
const xmlbind::TypeSpec& TipoMetasAnuais03();
const xmlbind::TypeSpec& TipoAlienacaoAtivo07();
const xmlbind::TypeSpec& TipoReceitasDespesasPrevidenciarias08();
const xmlbind::TypeSpec& TipoReceitasDespesasAdministracaoPrevidenciarias08();
const xmlbind::TypeSpec& TipoMantidosTesouroPrevidenciarias08();
const xmlbind::TypeSpec& TipoReceitasDespesasMilitaresPrevidenciarias08();
const xmlbind::TypeSpec& TipoProjecoesRPPSPP09();
const xmlbind::TypeSpec& TipoProjecoesRPPSPF09();
const xmlbind::TypeSpec& TipoProjecoesRPPSM09();

using TXMLMetasAnuais03Tipo = ldo::TXMLGrade<&TipoMetasAnuais03>;
using IXMLMetasAnuais03Tipo = TXMLMetasAnuais03Tipo;
using TXMLAlienacaoAtivo07Tipo = ldo::TXMLGrade<&TipoAlienacaoAtivo07>;
using IXMLAlienacaoAtivo07Tipo = TXMLAlienacaoAtivo07Tipo;
using TXMLReceitasDespesasPrevidenciarias08Tipo = ldo::TXMLGrade<&TipoReceitasDespesasPrevidenciarias08>;
using IXMLReceitasDespesasPrevidenciarias08Tipo = TXMLReceitasDespesasPrevidenciarias08Tipo;
using TXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo =
    ldo::TXMLGrade<&TipoReceitasDespesasAdministracaoPrevidenciarias08>;
using IXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo =
    TXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo;
using TXMLMantidosTesouroPrevidenciarias08Tipo = ldo::TXMLGrade<&TipoMantidosTesouroPrevidenciarias08>;
using IXMLMantidosTesouroPrevidenciarias08Tipo = TXMLMantidosTesouroPrevidenciarias08Tipo;
using TXMLReceitasDespesasMilitaresPrevidenciarias08Tipo =
    ldo::TXMLGrade<&TipoReceitasDespesasMilitaresPrevidenciarias08>;
using IXMLReceitasDespesasMilitaresPrevidenciarias08Tipo = TXMLReceitasDespesasMilitaresPrevidenciarias08Tipo;

// --- Annex 08: the pension scheme's evaluation, four blocks

class TXMLAvaliacaoRPPS08Tipo : public xmlbind::TXMLNode {
public:
    TXMLAvaliacaoRPPS08Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLReceitasDespesasPrevidenciarias08Tipo& receitasDespesasPrevidenciarias08() {
        return Child<TXMLReceitasDespesasPrevidenciarias08Tipo>(u"receitasDespesasPrevidenciarias08");
    }
    TXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo& receitasDespesasAdministracaoPrevidenciarias08() {
        return Child<TXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo>(
            u"receitasDespesasAdministracaoPrevidenciarias08");
    }
    TXMLMantidosTesouroPrevidenciarias08Tipo& mantidosTesouroPrevidenciarias08() {
        return Child<TXMLMantidosTesouroPrevidenciarias08Tipo>(u"mantidosTesouroPrevidenciarias08");
    }
    TXMLReceitasDespesasMilitaresPrevidenciarias08Tipo& receitasDespesasMilitaresPrevidenciarias08() {
        return Child<TXMLReceitasDespesasMilitaresPrevidenciarias08Tipo>(
            u"receitasDespesasMilitaresPrevidenciarias08");
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLReceitasDespesasPrevidenciarias08Tipo>(u"receitasDespesasPrevidenciarias08");
        RegisterChildNode<TXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo>(
            u"receitasDespesasAdministracaoPrevidenciarias08");
        RegisterChildNode<TXMLMantidosTesouroPrevidenciarias08Tipo>(u"mantidosTesouroPrevidenciarias08");
        RegisterChildNode<TXMLReceitasDespesasMilitaresPrevidenciarias08Tipo>(
            u"receitasDespesasMilitaresPrevidenciarias08");
        xmlbind::TXMLNode::AfterConstruction();
    }
};
using IXMLAvaliacaoRPPS08Tipo = TXMLAvaliacaoRPPS08Tipo;

// --- Annex 09: the pension scheme's projection, one list per plan:
// plano previdenciário, plano financeiro and the military members.

using TXMLProjecoesRPPSPP09Tipo = ldo::TXMLProjecoesRPPS09<&TipoProjecoesRPPSPP09>;
using IXMLProjecoesRPPSPP09Tipo = TXMLProjecoesRPPSPP09Tipo;
using TXMLProjecoesRPPSPF09Tipo = ldo::TXMLProjecoesRPPS09<&TipoProjecoesRPPSPF09>;
using IXMLProjecoesRPPSPF09Tipo = TXMLProjecoesRPPSPF09Tipo;
using TXMLProjecoesRPPSM09Tipo = ldo::TXMLProjecoesRPPS09<&TipoProjecoesRPPSM09>;
using IXMLProjecoesRPPSM09Tipo = TXMLProjecoesRPPSM09Tipo;

using TXMLProjecoesRPPSPP09TipoList = ldo::TXMLLista<TXMLProjecoesRPPSPP09Tipo>;
using TXMLProjecoesRPPSPF09TipoList = ldo::TXMLLista<TXMLProjecoesRPPSPF09Tipo>;
using TXMLProjecoesRPPSM09TipoList = ldo::TXMLLista<TXMLProjecoesRPPSM09Tipo>;

class TXMLProjecaoRPPS09Tipo : public xmlbind::TXMLNode {
public:
    TXMLProjecaoRPPS09Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLProjecoesRPPSPP09TipoList projecoesRPPSPP09() {
        return TXMLProjecoesRPPSPP09TipoList(List(u"projecoesRPPSPP09"));
    }
    TXMLProjecoesRPPSPF09TipoList projecoesRPPSPF09() {
        return TXMLProjecoesRPPSPF09TipoList(List(u"projecoesRPPSPF09"));
    }
    TXMLProjecoesRPPSM09TipoList projecoesRPPSM09() {
        return TXMLProjecoesRPPSM09TipoList(List(u"projecoesRPPSM09"));
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLProjecoesRPPSPP09Tipo>(u"projecoesRPPSPP09");
        RegisterChildNode<TXMLProjecoesRPPSPF09Tipo>(u"projecoesRPPSPF09");
        RegisterChildNode<TXMLProjecoesRPPSM09Tipo>(u"projecoesRPPSM09");
        xmlbind::TXMLNode::AfterConstruction();
    }
};
using IXMLProjecaoRPPS09Tipo = TXMLProjecaoRPPS09Tipo;

// --- The root

struct Esquema {
    static const xmlbind::TypeSpec& Remessa();
    using MetasAnuais03 = TXMLMetasAnuais03Tipo;
    using AlienacaoAtivo07 = TXMLAlienacaoAtivo07Tipo;
    using Anexo08 = TXMLAvaliacaoRPPS08Tipo;
    static constexpr std::u16string_view kAnexo08 = u"avaliacaoRPPS08";
    using ProjecaoRPPS09 = TXMLProjecaoRPPS09Tipo;
};

class TXMLRemessa : public ldo::TXMLRemessaLdo<Esquema> {
public:
    TXMLAvaliacaoRPPS08Tipo& avaliacaoRPPS08() { return Anexo08(); }
};
using IXMLRemessa = TXMLRemessa;

} // namespace zuvera::xml::xsd_ldo2023
