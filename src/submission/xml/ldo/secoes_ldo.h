#pragma once

#include "platform/xmlbind/xml_node.h"

#include <algorithm>
#include <array>
#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The binding classes of "LDO.XML" that every layout of the court's schema
// shares. A layout's unit (`xsd_ldo.h` up to 2022, `xsd_ldo2023.h` from
// 2023) names these classes in its own namespace and adds only what its
// schema has of its own: the stems and year columns of its grid sections,
// the sections that exist in it alone, and its root's table. The types
// that both schemas declare alike (annexes 01, 02, 04, 10 and 11, and an
// exercise of annex 09) keep one table here.
namespace zuvera::xml::ldo {

// The elements of one name repeated among their parent's other children,
// each a collection of class ItemT: an add goes after all the parent's
// children, an index counts only the elements of that name.
template <class ItemT> class TXMLLista {
public:
    explicit TXMLLista(xmlbind::TXMLNodeCollection& lista)
        : m_lista(lista) {}

    int Count() const { return m_lista.Count(); }
    ItemT& Add() { return static_cast<ItemT&>(m_lista.Add()); }
    ItemT& Insert(int index) { return static_cast<ItemT&>(m_lista.Insert(index)); }
    ItemT& Item(int index) { return static_cast<ItemT&>(m_lista.Item(index)); }

private:
    xmlbind::TXMLNodeCollection& m_lista;
};

// --- Grid sections

// One line of a grid section: its stem and the value type of its elements.
struct Raiz {
    std::u16string_view nome;
    xmlbind::ValueType tipo = xmlbind::ValueType::Int64;
};

// The element of a line in one year column: "valorCambio" + "_Ano_1".
QString Elemento(std::u16string_view raiz, std::u16string_view sufixo);

// The year columns the layouts use: the exercise and the two years after
// it; three years before, the exercise and two after ("Ano" without an
// underscore); the second to fourth year before, nearest first or earliest
// first; and a single element without a year.
extern const std::span<const std::u16string_view> kAnoESeguintes;
extern const std::span<const std::u16string_view> kSeisAnos;
extern const std::span<const std::u16string_view> kAnterioresDoMaisProximo;
extern const std::span<const std::u16string_view> kAnterioresDoMaisAntigo;
extern const std::span<const std::u16string_view> kSemSufixo;

// Annex 03's lines that every layout has: the projections that open it and
// the goal lines that close it; a layout may set lines of its own between
// them. `junta` lays such pieces end to end.
inline constexpr std::array<Raiz, 3> kProjecoesMetasAnuais03{{
    {u"valorInflacaoProjetada", xmlbind::ValueType::Text},
    {u"valorProjecaoPIB"},
    {u"valorProjecaoRCL"},
}};
inline constexpr std::array<Raiz, 9> kMetasDasMetasAnuais03{{
    {u"valorReceitaTotal"},
    {u"valorReceitasPrimarias"},
    {u"valorDespesaTotal"},
    {u"valorDespesasPrimarias"},
    {u"valorResultadoNominal"},
    {u"valorDividaPublicaConsolidada"},
    {u"valorDividaConsolidadaLiquida"},
    {u"valorReceitasAdvindasPPP"},
    {u"valorDespesasGeradasPPP"},
}};

// Annex 07's lines that every layout has: the sales of movable and
// immovable assets first, the uses of the proceeds last.
inline constexpr std::array<Raiz, 2> kAlienacoesAlienacaoAtivo07{{
    {u"valorAlienacaoBensMoveis"},
    {u"valorAlienacaoBensImoveis"},
}};
inline constexpr std::array<Raiz, 5> kAplicacoesAlienacaoAtivo07{{
    {u"valorInvestimentos"},
    {u"valorInversoesFinanceiras"},
    {u"valorAmortizacaoDivida"},
    {u"valorRGPS"},
    {u"valorRPPS"},
}};

template <std::size_t... N>
constexpr std::array<Raiz, (N + ...)> junta(const std::array<Raiz, N>&... partes) {
    std::array<Raiz, (N + ...)> todas{};
    std::size_t i = 0;
    ((std::copy(partes.begin(), partes.end(), todas.begin() + i), i += N), ...);
    return todas;
}

// A grid section's type: one element per line and year column, lines
// outermost. The names are built once and never move, so the element table
// can point into them.
class Grade {
public:
    Grade(std::u16string_view nomeTipo, std::span<const Raiz> raizes,
          std::span<const std::u16string_view> sufixos);
    Grade(const Grade&) = delete;
    Grade& operator=(const Grade&) = delete;

    const xmlbind::TypeSpec& tipo() const { return m_tipo; }

private:
    std::vector<std::u16string> m_nomes;
    std::vector<xmlbind::ElementSpec> m_elementos;
    xmlbind::TypeSpec m_tipo;
};

// A section whose elements are all simple values of its table, written by
// element name through the node's typed setters; `TipoDe` gives the
// layout's table, so each section is a class of its own.
template <const xmlbind::TypeSpec& (*TipoDe)()> class TXMLGrade : public xmlbind::TXMLNode {
public:
    TXMLGrade()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo() { return TipoDe(); }
};

// The grids alike in every layout: annex 05's lines in current and in
// constant values over six years, annex 06's net equity over the three
// years before the exercise (nearest first), and the single elements of
// annexes 04 and 11.
extern const std::span<const Raiz> kRaizesMetasComparadas05;
extern const std::span<const Raiz> kRaizesEvolucaoPL06;
extern const std::span<const Raiz> kElementosMetasExerciciosAnteriores04;
extern const std::span<const Raiz> kElementosMargemExpansaoDespesas11;

const xmlbind::TypeSpec& TipoMetasExerciciosAnteriores04();
const xmlbind::TypeSpec& TipoMetasComparadas05();
const xmlbind::TypeSpec& TipoEvolucaoPL06();
const xmlbind::TypeSpec& TipoMargemExpansaoDespesas11();

using TXMLMetasComparadas05Tipo = TXMLGrade<&TipoMetasComparadas05>;
using TXMLEvolucaoPL06Tipo = TXMLGrade<&TipoEvolucaoPL06>;

// Annex 04: the goals of the previous exercise, planned and realised.
class TXMLMetasExerciciosAnteriores04Tipo : public TXMLGrade<&TipoMetasExerciciosAnteriores04> {
public:
    qint64 valorProjecaoPIB() { return GetInt64(u"valorProjecaoPIB"); }
    qint64 valorRealizacaoPIB() { return GetInt64(u"valorRealizacaoPIB"); }
    qint64 valorRCL() { return GetInt64(u"valorRCL"); }
    void setValorProjecaoPIB(qint64 v) { SetInt64(u"valorProjecaoPIB", v); }
    void setValorRealizacaoPIB(qint64 v) { SetInt64(u"valorRealizacaoPIB", v); }
    void setValorRCL(qint64 v) { SetInt64(u"valorRCL", v); }
};

// Annex 11: the margin for expanding mandatory expenses of continuous
// character.
class TXMLMargemExpansaoDespesas11Tipo : public TXMLGrade<&TipoMargemExpansaoDespesas11> {
public:
    qint64 valorAumentoPermanenteReceita() { return GetInt64(u"valorAumentoPermanenteReceita"); }
    qint64 valorNovasDOCC() { return GetInt64(u"valorNovasDOCC"); }
    void setValorAumentoPermanenteReceita(qint64 v) { SetInt64(u"valorAumentoPermanenteReceita", v); }
    void setValorNovasDOCC(qint64 v) { SetInt64(u"valorNovasDOCC", v); }
};

// --- Annex 01: the programmes with their indicators and actions. Codes and
// amounts are texts; the writer formats the amounts.

class TXMLIndicador01Tipo : public xmlbind::TXMLNode {
public:
    TXMLIndicador01Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString nomeIndicador() { return GetText(u"nomeIndicador"); }
    QString valorEstimadoIndicador() { return GetText(u"valorEstimadoIndicador"); }
    void setNomeIndicador(const QString& v) { SetText(u"nomeIndicador", v); }
    void setValorEstimadoIndicador(const QString& v) { SetText(u"valorEstimadoIndicador", v); }
};

class TXMLIndicadores01Tipo : public xmlbind::TXMLColecaoDe<TXMLIndicador01Tipo> {
public:
    TXMLIndicadores01Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Either the indicators or, for a programme without any, why.
class TXMLIndicadoresPrograma01Tipo : public xmlbind::TXMLNode {
public:
    TXMLIndicadoresPrograma01Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLIndicadores01Tipo& indicadores01() { return Child<TXMLIndicadores01Tipo>(u"indicadores01"); }
    QString justificativaAusenciaIndicador() { return GetText(u"justificativaAusenciaIndicador"); }
    void setJustificativaAusenciaIndicador(const QString& v) {
        SetText(u"justificativaAusenciaIndicador", v);
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLIndicadores01Tipo>(u"indicadores01");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

class TXMLAcao01Tipo : public xmlbind::TXMLNode {
public:
    TXMLAcao01Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoAcao() { return GetText(u"codigoAcao"); }
    QString nomeAcao() { return GetText(u"nomeAcao"); }
    QString valorMeta() { return GetText(u"valorMeta"); }
    void setCodigoAcao(const QString& v) { SetText(u"codigoAcao", v); }
    void setNomeAcao(const QString& v) { SetText(u"nomeAcao", v); }
    void setValorMeta(const QString& v) { SetText(u"valorMeta", v); }
};

class TXMLAcoes01Tipo : public xmlbind::TXMLColecaoDe<TXMLAcao01Tipo> {
public:
    TXMLAcoes01Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

class TXMLPrograma01Tipo : public xmlbind::TXMLNode {
public:
    TXMLPrograma01Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString codigoPrograma() { return GetText(u"codigoPrograma"); }
    QString nomePrograma() { return GetText(u"nomePrograma"); }
    TXMLIndicadoresPrograma01Tipo& indicadoresPrograma01() {
        return Child<TXMLIndicadoresPrograma01Tipo>(u"indicadoresPrograma01");
    }
    TXMLAcoes01Tipo& acoes01() { return Child<TXMLAcoes01Tipo>(u"acoes01"); }
    void setCodigoPrograma(const QString& v) { SetText(u"codigoPrograma", v); }
    void setNomePrograma(const QString& v) { SetText(u"nomePrograma", v); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLIndicadoresPrograma01Tipo>(u"indicadoresPrograma01");
        RegisterChildNode<TXMLAcoes01Tipo>(u"acoes01");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

class TXMLProgramas01Tipo : public xmlbind::TXMLColecaoDe<TXMLPrograma01Tipo> {
public:
    TXMLProgramas01Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// --- Annex 02: the fiscal risks, each with one simple providence or several.

class TXMLProvidenciaSimples02Tipo : public xmlbind::TXMLNode {
public:
    TXMLProvidenciaSimples02Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString descricaoProvidencia() { return GetText(u"descricaoProvidencia"); }
    qint64 valor() { return GetInt64(u"valor"); }
    void setDescricaoProvidencia(const QString& v) { SetText(u"descricaoProvidencia", v); }
    void setValor(qint64 v) { SetInt64(u"valor", v); }
};

class TXMLMultiplaProvidencia02Tipo : public xmlbind::TXMLNode {
public:
    TXMLMultiplaProvidencia02Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString descricaoPassivo() { return GetText(u"descricaoPassivo"); }
    QString descricaoProvidencia() { return GetText(u"descricaoProvidencia"); }
    qint64 valor() { return GetInt64(u"valor"); }
    void setDescricaoPassivo(const QString& v) { SetText(u"descricaoPassivo", v); }
    void setDescricaoProvidencia(const QString& v) { SetText(u"descricaoProvidencia", v); }
    void setValor(qint64 v) { SetInt64(u"valor", v); }
};

class TXMLMultiplasProvidencias02Tipo : public xmlbind::TXMLColecaoDe<TXMLMultiplaProvidencia02Tipo> {
public:
    TXMLMultiplasProvidencias02Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

class TXMLProvidencias02Tipo : public xmlbind::TXMLNode {
public:
    TXMLProvidencias02Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLProvidenciaSimples02Tipo& providenciaSimples02() {
        return Child<TXMLProvidenciaSimples02Tipo>(u"providenciaSimples02");
    }
    TXMLMultiplasProvidencias02Tipo& multiplasProvidencias02() {
        return Child<TXMLMultiplasProvidencias02Tipo>(u"multiplasProvidencias02");
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLProvidenciaSimples02Tipo>(u"providenciaSimples02");
        RegisterChildNode<TXMLMultiplasProvidencias02Tipo>(u"multiplasProvidencias02");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

class TXMLPassivoContingente02Tipo : public xmlbind::TXMLNode {
public:
    TXMLPassivoContingente02Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString descricaoPassivoContingente() { return GetText(u"descricaoPassivoContingente"); }
    TXMLProvidencias02Tipo& providencias02() { return Child<TXMLProvidencias02Tipo>(u"providencias02"); }
    void setDescricaoPassivoContingente(const QString& v) { SetText(u"descricaoPassivoContingente", v); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLProvidencias02Tipo>(u"providencias02");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

class TXMLPassivosContingentes02Tipo : public xmlbind::TXMLColecaoDe<TXMLPassivoContingente02Tipo> {
public:
    TXMLPassivosContingentes02Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

class TXMLOutroRiscoFiscalPassivo02Tipo : public xmlbind::TXMLNode {
public:
    TXMLOutroRiscoFiscalPassivo02Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString descricaoOutroRiscoFiscalPassivo() { return GetText(u"descricaoOutroRiscoFiscalPassivo"); }
    TXMLProvidencias02Tipo& providencias02() { return Child<TXMLProvidencias02Tipo>(u"providencias02"); }
    void setDescricaoOutroRiscoFiscalPassivo(const QString& v) {
        SetText(u"descricaoOutroRiscoFiscalPassivo", v);
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLProvidencias02Tipo>(u"providencias02");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

class TXMLDemaisRiscosFiscaisPassivos02Tipo
    : public xmlbind::TXMLColecaoDe<TXMLOutroRiscoFiscalPassivo02Tipo> {
public:
    TXMLDemaisRiscosFiscaisPassivos02Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

using TXMLPassivosContingentes02TipoList = TXMLLista<TXMLPassivosContingentes02Tipo>;
using TXMLDemaisRiscosFiscaisPassivos02TipoList = TXMLLista<TXMLDemaisRiscosFiscaisPassivos02Tipo>;

// Two lists: several elements of each name may stand side by side, each a
// collection of its own.
class TXMLRiscosFiscaisProvidencias02Tipo : public xmlbind::TXMLNode {
public:
    TXMLRiscosFiscaisProvidencias02Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLPassivosContingentes02TipoList passivosContingentes02() {
        return TXMLPassivosContingentes02TipoList(List(u"passivosContingentes02"));
    }
    TXMLDemaisRiscosFiscaisPassivos02TipoList demaisRiscosFiscaisPassivos02() {
        return TXMLDemaisRiscosFiscaisPassivos02TipoList(List(u"demaisRiscosFiscaisPassivos02"));
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLPassivosContingentes02Tipo>(u"passivosContingentes02");
        RegisterChildNode<TXMLDemaisRiscosFiscaisPassivos02Tipo>(u"demaisRiscosFiscaisPassivos02");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

// --- Annex 09: one exercise of the pension scheme's projection; each
// layout groups the exercises its own way.

class TXMLProjecaoExercicioRPPS09Tipo : public xmlbind::TXMLNode {
public:
    TXMLProjecaoExercicioRPPS09Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    qint32 exercicio() { return GetInt32(u"exercicio"); }
    qint64 valorReceitasPrevidenciarias() { return GetInt64(u"valorReceitasPrevidenciarias"); }
    qint64 valorDespesasPrevidenciarias() { return GetInt64(u"valorDespesasPrevidenciarias"); }
    void setExercicio(qint32 v) { SetInt32(u"exercicio", v); }
    void setValorReceitasPrevidenciarias(qint64 v) { SetInt64(u"valorReceitasPrevidenciarias", v); }
    void setValorDespesasPrevidenciarias(qint64 v) { SetInt64(u"valorDespesasPrevidenciarias", v); }
};

// The type of a collection of exercises, named as the layout names it.
template <const xmlbind::TypeSpec& (*TipoDe)()>
class TXMLProjecoesRPPS09 : public xmlbind::TXMLColecaoDe<TXMLProjecaoExercicioRPPS09Tipo> {
public:
    TXMLProjecoesRPPS09()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo() { return TipoDe(); }
};

// A collection type of exercises: its name, in the layout's schema.
xmlbind::TypeSpec ColecaoDeExercicios(std::u16string_view nomeTipo);

// --- Annex 10: the revenue waivers. The three amounts are the schema's only
// names with a capital letter first.

class TXMLRenunciaReceita10Tipo : public xmlbind::TXMLNode {
public:
    TXMLRenunciaReceita10Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString tributo() { return GetText(u"tributo"); }
    QString modalidade() { return GetText(u"modalidade"); }
    QString beneficiarios() { return GetText(u"beneficiarios"); }
    qint64 ValorAnoReferencia() { return GetInt64(u"ValorAnoReferencia"); }
    qint64 ValorAnoReferencia_1() { return GetInt64(u"ValorAnoReferencia_1"); }
    qint64 ValorAnoReferencia_2() { return GetInt64(u"ValorAnoReferencia_2"); }
    QString compensacao() { return GetText(u"compensacao"); }
    void setTributo(const QString& v) { SetText(u"tributo", v); }
    void setModalidade(const QString& v) { SetText(u"modalidade", v); }
    void setBeneficiarios(const QString& v) { SetText(u"beneficiarios", v); }
    void setValorAnoReferencia(qint64 v) { SetInt64(u"ValorAnoReferencia", v); }
    void setValorAnoReferencia_1(qint64 v) { SetInt64(u"ValorAnoReferencia_1", v); }
    void setValorAnoReferencia_2(qint64 v) { SetInt64(u"ValorAnoReferencia_2", v); }
    void setCompensacao(const QString& v) { SetText(u"compensacao", v); }
};

class TXMLRenunciaReceitas10Tipo : public xmlbind::TXMLColecaoDe<TXMLRenunciaReceita10Tipo> {
public:
    TXMLRenunciaReceitas10Tipo()
        : TXMLColecaoDe(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// --- The root

// The root of every layout: the submission header, whose integers are
// signed 32-bit in every LDO schema, and the sections every layout has
// alike. The section writers take it, whatever the layout.
class TXMLRemessaComum : public xmlbind::TXMLNode {
public:
    qint32 codigoOrgao() { return GetInt32(u"codigoOrgao"); }
    QString cpfGestor() { return GetText(u"cpfGestor"); }
    qint32 tipoRemessa() { return GetInt32(u"tipoRemessa"); }
    qint32 ano() { return GetInt32(u"ano"); }
    QString dataCriacao() { return GetText(u"dataCriacao"); }
    QString sistemaGerador() { return GetText(u"sistemaGerador"); }
    void setCodigoOrgao(qint32 v) { SetInt32(u"codigoOrgao", v); }
    void setCpfGestor(const QString& v) { SetText(u"cpfGestor", v); }
    void setTipoRemessa(qint32 v) { SetInt32(u"tipoRemessa", v); }
    void setAno(qint32 v) { SetInt32(u"ano", v); }
    void setDataCriacao(const QString& v) { SetText(u"dataCriacao", v); }
    void setSistemaGerador(const QString& v) { SetText(u"sistemaGerador", v); }

    TXMLProgramas01Tipo& programas01() { return Child<TXMLProgramas01Tipo>(u"programas01"); }
    TXMLRiscosFiscaisProvidencias02Tipo& riscosFiscaisProvidencias02() {
        return Child<TXMLRiscosFiscaisProvidencias02Tipo>(u"riscosFiscaisProvidencias02");
    }
    TXMLMetasExerciciosAnteriores04Tipo& metasExerciciosAnteriores04() {
        return Child<TXMLMetasExerciciosAnteriores04Tipo>(u"metasExerciciosAnteriores04");
    }
    TXMLMetasComparadas05Tipo& metasComparadas05() {
        return Child<TXMLMetasComparadas05Tipo>(u"metasComparadas05");
    }
    TXMLEvolucaoPL06Tipo& evolucaoPL06() { return Child<TXMLEvolucaoPL06Tipo>(u"evolucaoPL06"); }
    TXMLRenunciaReceitas10Tipo& renunciaReceitas10() {
        return Child<TXMLRenunciaReceitas10Tipo>(u"renunciaReceitas10");
    }
    TXMLMargemExpansaoDespesas11Tipo& margemExpansaoDespesas11() {
        return Child<TXMLMargemExpansaoDespesas11Tipo>(u"margemExpansaoDespesas11");
    }

protected:
    using xmlbind::TXMLNode::TXMLNode;

    void AfterConstruction() override {
        RegisterChildNode<TXMLProgramas01Tipo>(u"programas01");
        RegisterChildNode<TXMLRiscosFiscaisProvidencias02Tipo>(u"riscosFiscaisProvidencias02");
        RegisterChildNode<TXMLMetasExerciciosAnteriores04Tipo>(u"metasExerciciosAnteriores04");
        RegisterChildNode<TXMLMetasComparadas05Tipo>(u"metasComparadas05");
        RegisterChildNode<TXMLEvolucaoPL06Tipo>(u"evolucaoPL06");
        RegisterChildNode<TXMLRenunciaReceitas10Tipo>(u"renunciaReceitas10");
        RegisterChildNode<TXMLMargemExpansaoDespesas11Tipo>(u"margemExpansaoDespesas11");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

// A layout's root. `Esquema` gives its root table (`Remessa()`), its grid
// classes of annexes 03 and 07 (`MetasAnuais03`, `AlienacaoAtivo07`), its
// annex 08 (`Anexo08`, whose element is `kAnexo08`) and its annex 09
// (`ProjecaoRPPS09`); the layout's `TXMLRemessa` names its annex 08's
// accessor as its schema does.
template <class Esquema> class TXMLRemessaLdo : public TXMLRemessaComum {
public:
    TXMLRemessaLdo()
        : TXMLRemessaComum(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo() { return Esquema::Remessa(); }

    typename Esquema::MetasAnuais03& metasAnuais03() {
        return Child<typename Esquema::MetasAnuais03>(u"metasAnuais03");
    }
    typename Esquema::AlienacaoAtivo07& alienacaoAtivo07() {
        return Child<typename Esquema::AlienacaoAtivo07>(u"alienacaoAtivo07");
    }
    typename Esquema::ProjecaoRPPS09& projecaoRPPS09() {
        return Child<typename Esquema::ProjecaoRPPS09>(u"projecaoRPPS09");
    }

protected:
    typename Esquema::Anexo08& Anexo08() {
        return Child<typename Esquema::Anexo08>(vista(Esquema::kAnexo08));
    }

    void AfterConstruction() override {
        RegisterChildNode<typename Esquema::MetasAnuais03>(u"metasAnuais03");
        RegisterChildNode<typename Esquema::AlienacaoAtivo07>(u"alienacaoAtivo07");
        RegisterChildNode<typename Esquema::Anexo08>(vista(Esquema::kAnexo08));
        RegisterChildNode<typename Esquema::ProjecaoRPPS09>(u"projecaoRPPS09");
        TXMLRemessaComum::AfterConstruction();
    }

private:
    static QStringView vista(std::u16string_view s) { return QStringView(s.data(), qsizetype(s.size())); }
};

// The root table's sections that every layout has, with the layout's own
// between them: `anexo08` (one element or a node of blocks) and `anexo09`
// (a collection or a node of lists) stand after annex 07.
struct SecoesRemessa {
    const xmlbind::TypeSpec& metasAnuais03;
    const xmlbind::TypeSpec& alienacaoAtivo07;
    xmlbind::ElementSpec anexo08;
    xmlbind::ElementSpec anexo09;
};

// The root type "Remessa" of a layout: the six header elements, then the
// eleven annexes in schema order.
class TipoRemessa {
public:
    explicit TipoRemessa(const SecoesRemessa& secoes);
    TipoRemessa(const TipoRemessa&) = delete;
    TipoRemessa& operator=(const TipoRemessa&) = delete;

    const xmlbind::TypeSpec& tipo() const { return m_tipo; }

private:
    std::vector<xmlbind::ElementSpec> m_elementos;
    xmlbind::TypeSpec m_tipo;
};

// The interfaces are the classes' public operations.
using IXMLProgramas01Tipo = TXMLProgramas01Tipo;
using IXMLPrograma01Tipo = TXMLPrograma01Tipo;
using IXMLIndicadoresPrograma01Tipo = TXMLIndicadoresPrograma01Tipo;
using IXMLIndicadores01Tipo = TXMLIndicadores01Tipo;
using IXMLIndicador01Tipo = TXMLIndicador01Tipo;
using IXMLAcoes01Tipo = TXMLAcoes01Tipo;
using IXMLAcao01Tipo = TXMLAcao01Tipo;
using IXMLRiscosFiscaisProvidencias02Tipo = TXMLRiscosFiscaisProvidencias02Tipo;
using IXMLPassivosContingentes02TipoList = TXMLPassivosContingentes02TipoList;
using IXMLDemaisRiscosFiscaisPassivos02TipoList = TXMLDemaisRiscosFiscaisPassivos02TipoList;
using IXMLPassivosContingentes02Tipo = TXMLPassivosContingentes02Tipo;
using IXMLPassivoContingente02Tipo = TXMLPassivoContingente02Tipo;
using IXMLProvidencias02Tipo = TXMLProvidencias02Tipo;
using IXMLProvidenciaSimples02Tipo = TXMLProvidenciaSimples02Tipo;
using IXMLMultiplasProvidencias02Tipo = TXMLMultiplasProvidencias02Tipo;
using IXMLMultiplaProvidencia02Tipo = TXMLMultiplaProvidencia02Tipo;
using IXMLDemaisRiscosFiscaisPassivos02Tipo = TXMLDemaisRiscosFiscaisPassivos02Tipo;
using IXMLOutroRiscoFiscalPassivo02Tipo = TXMLOutroRiscoFiscalPassivo02Tipo;
using IXMLMetasExerciciosAnteriores04Tipo = TXMLMetasExerciciosAnteriores04Tipo;
using IXMLMetasComparadas05Tipo = TXMLMetasComparadas05Tipo;
using IXMLEvolucaoPL06Tipo = TXMLEvolucaoPL06Tipo;
using IXMLProjecaoExercicioRPPS09Tipo = TXMLProjecaoExercicioRPPS09Tipo;
using IXMLRenunciaReceitas10Tipo = TXMLRenunciaReceitas10Tipo;
using IXMLRenunciaReceita10Tipo = TXMLRenunciaReceita10Tipo;
using IXMLMargemExpansaoDespesas11Tipo = TXMLMargemExpansaoDespesas11Tipo;

} // namespace zuvera::xml::ldo
