#pragma once

#include "platform/xmlbind/xml_node.h"
#include "submission/xml/remessa.h"

#include <QString>
#include <span>
#include <string_view>

// The binding unit of "LDO.XML" in the court's 2023 layout (exercises from
// 2023): the programmes and fiscal risks, the fiscal goals, equity and asset
// sales, the pension scheme's evaluation in four blocks, its projection in
// three lists, the revenue waivers and the expansion margin. Its classes are
// a set of their own, apart from the older layout's of the same names.
//
// The flat sections (annexes 03 to 08 and 11) are grids: each line of the
// statement is a stem followed by one year suffix per column. Their classes
// take their elements from the stem tables below and are written by element
// name through the node's typed setters, which refuse a name or a value type
// the table does not give.
namespace zuvera::xml::xsd_ldo2023 {

// A list element bound to the item class ItemT.
template <class ItemT> class TXMLColecao : public xmlbind::TXMLNodeCollection {
public:
    using xmlbind::TXMLNodeCollection::TXMLNodeCollection;

    ItemT& Item(int index) { return static_cast<ItemT&>(TXMLNodeCollection::Item(index)); }
    ItemT& Add() { return static_cast<ItemT&>(TXMLNodeCollection::Add()); }
    ItemT& Insert(int index) { return static_cast<ItemT&>(TXMLNodeCollection::Insert(index)); }

protected:
    void AfterConstruction() override {
        const std::u16string_view tag = type()->itemTag;
        RegisterChildNode<ItemT>(QStringView(tag.data(), qsizetype(tag.size())));
        TXMLNodeCollection::AfterConstruction();
    }
};

// The elements of one name repeated among their parent's other children,
// each bound to ElementT: an add goes after all the parent's children, an
// index counts only the elements of that name.
template <class ElementT> class TXMLListaRepetida {
public:
    explicit TXMLListaRepetida(xmlbind::TXMLNodeCollection& lista)
        : m_lista(lista) {}

    int Count() const { return m_lista.Count(); }
    ElementT& Add() { return static_cast<ElementT&>(m_lista.Add()); }
    ElementT& Insert(int index) { return static_cast<ElementT&>(m_lista.Insert(index)); }
    ElementT& Item(int index) { return static_cast<ElementT&>(m_lista.Item(index)); }

private:
    xmlbind::TXMLNodeCollection& m_lista;
};

// --- Grids

// One line of a grid section: its stem and the value type of its elements.
struct Raiz {
    std::u16string_view nome;
    xmlbind::ValueType tipo = xmlbind::ValueType::Int64;
};

// The element of a line in one year column: "valorCambio" + "_Ano_1".
QString Elemento(std::u16string_view raiz, std::u16string_view sufixo);

// Year columns: annex 03 the exercise and the two years after it; annex 05
// three years before, the exercise and two after ("Ano" without an
// underscore); annexes 06 and 07 the second to fourth year before, nearest
// first; annex 08 the same years, earliest first.
extern const std::span<const std::u16string_view> kSufixosMetasAnuais03;
extern const std::span<const std::u16string_view> kSufixosMetasComparadas05;
extern const std::span<const std::u16string_view> kSufixosAnteriores06e07;
extern const std::span<const std::u16string_view> kSufixosAvaliacaoRPPS08;

// The lines of each grid, in document order.
extern const std::span<const Raiz> kRaizesMetasAnuais03;
extern const std::span<const Raiz> kRaizesMetasComparadas05;
extern const std::span<const Raiz> kRaizesEvolucaoPL06;
extern const std::span<const Raiz> kRaizesAlienacaoAtivo07;
extern const std::span<const Raiz> kRaizesReceitasDespesasPrevidenciarias08;
extern const std::span<const Raiz> kRaizesReceitasDespesasAdministracaoPrevidenciarias08;
extern const std::span<const Raiz> kRaizesMantidosTesouroPrevidenciarias08;
extern const std::span<const Raiz> kRaizesReceitasDespesasMilitaresPrevidenciarias08;
// Annexes 04 and 11 are single elements, without year columns.
extern const std::span<const Raiz> kElementosMetasExerciciosAnteriores04;
extern const std::span<const Raiz> kElementosMargemExpansaoDespesas11;

// A grid section: all its elements are simple values of its table.
#define ZUVERA_LDO2023_GRADE(Classe)                                                                         \
    class Classe : public xmlbind::TXMLNode {                                                                \
    public:                                                                                                  \
        Classe()                                                                                             \
            : xmlbind::TXMLNode(&Tipo()) {}                                                                  \
        static const xmlbind::TypeSpec& Tipo();                                                              \
    }

ZUVERA_LDO2023_GRADE(TXMLMetasAnuais03Tipo);
ZUVERA_LDO2023_GRADE(TXMLMetasExerciciosAnteriores04Tipo);
ZUVERA_LDO2023_GRADE(TXMLMetasComparadas05Tipo);
ZUVERA_LDO2023_GRADE(TXMLEvolucaoPL06Tipo);
ZUVERA_LDO2023_GRADE(TXMLAlienacaoAtivo07Tipo);
ZUVERA_LDO2023_GRADE(TXMLReceitasDespesasPrevidenciarias08Tipo);
ZUVERA_LDO2023_GRADE(TXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo);
ZUVERA_LDO2023_GRADE(TXMLMantidosTesouroPrevidenciarias08Tipo);
ZUVERA_LDO2023_GRADE(TXMLReceitasDespesasMilitaresPrevidenciarias08Tipo);
ZUVERA_LDO2023_GRADE(TXMLMargemExpansaoDespesas11Tipo);

#undef ZUVERA_LDO2023_GRADE

// --- Annex 01: programmes, their indicators and actions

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

class TXMLIndicadores01Tipo : public TXMLColecao<TXMLIndicador01Tipo> {
public:
    TXMLIndicadores01Tipo()
        : TXMLColecao(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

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

class TXMLAcoes01Tipo : public TXMLColecao<TXMLAcao01Tipo> {
public:
    TXMLAcoes01Tipo()
        : TXMLColecao(&Tipo()) {}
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

class TXMLProgramas01Tipo : public TXMLColecao<TXMLPrograma01Tipo> {
public:
    TXMLProgramas01Tipo()
        : TXMLColecao(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// --- Annex 02: fiscal risks and their providences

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

class TXMLMultiplasProvidencias02Tipo : public TXMLColecao<TXMLMultiplaProvidencia02Tipo> {
public:
    TXMLMultiplasProvidencias02Tipo()
        : TXMLColecao(&Tipo()) {}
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
    void setDescricaoPassivoContingente(const QString& v) { SetText(u"descricaoPassivoContingente", v); }
    TXMLProvidencias02Tipo& providencias02() { return Child<TXMLProvidencias02Tipo>(u"providencias02"); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLProvidencias02Tipo>(u"providencias02");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

class TXMLPassivosContingentes02Tipo : public TXMLColecao<TXMLPassivoContingente02Tipo> {
public:
    TXMLPassivosContingentes02Tipo()
        : TXMLColecao(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};
using TXMLPassivosContingentes02TipoList = TXMLListaRepetida<TXMLPassivosContingentes02Tipo>;

class TXMLOutroRiscoFiscalPassivo02Tipo : public xmlbind::TXMLNode {
public:
    TXMLOutroRiscoFiscalPassivo02Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    QString descricaoOutroRiscoFiscalPassivo() { return GetText(u"descricaoOutroRiscoFiscalPassivo"); }
    void setDescricaoOutroRiscoFiscalPassivo(const QString& v) {
        SetText(u"descricaoOutroRiscoFiscalPassivo", v);
    }
    TXMLProvidencias02Tipo& providencias02() { return Child<TXMLProvidencias02Tipo>(u"providencias02"); }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLProvidencias02Tipo>(u"providencias02");
        xmlbind::TXMLNode::AfterConstruction();
    }
};

class TXMLDemaisRiscosFiscaisPassivos02Tipo : public TXMLColecao<TXMLOutroRiscoFiscalPassivo02Tipo> {
public:
    TXMLDemaisRiscosFiscaisPassivos02Tipo()
        : TXMLColecao(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};
using TXMLDemaisRiscosFiscaisPassivos02TipoList = TXMLListaRepetida<TXMLDemaisRiscosFiscaisPassivos02Tipo>;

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

// --- Annex 09: the pension scheme's projection, one list per plan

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

#define ZUVERA_LDO2023_PROJECOES(Classe)                                                                     \
    class Classe : public TXMLColecao<TXMLProjecaoExercicioRPPS09Tipo> {                                     \
    public:                                                                                                  \
        Classe()                                                                                             \
            : TXMLColecao(&Tipo()) {}                                                                        \
        static const xmlbind::TypeSpec& Tipo();                                                              \
    }

// Plano previdenciário, plano financeiro and the military members.
ZUVERA_LDO2023_PROJECOES(TXMLProjecoesRPPSPP09Tipo);
ZUVERA_LDO2023_PROJECOES(TXMLProjecoesRPPSPF09Tipo);
ZUVERA_LDO2023_PROJECOES(TXMLProjecoesRPPSM09Tipo);

#undef ZUVERA_LDO2023_PROJECOES

using TXMLProjecoesRPPSPP09TipoList = TXMLListaRepetida<TXMLProjecoesRPPSPP09Tipo>;
using TXMLProjecoesRPPSPF09TipoList = TXMLListaRepetida<TXMLProjecoesRPPSPF09Tipo>;
using TXMLProjecoesRPPSM09TipoList = TXMLListaRepetida<TXMLProjecoesRPPSM09Tipo>;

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

// --- Annex 10: revenue waivers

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

class TXMLRenunciaReceitas10Tipo : public TXMLColecao<TXMLRenunciaReceita10Tipo> {
public:
    TXMLRenunciaReceitas10Tipo()
        : TXMLColecao(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// --- The root

class TXMLRemessa : public xmlbind::TXMLNode {
public:
    TXMLRemessa()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    qint32 codigoOrgao() { return GetInt32(u"codigoOrgao"); }
    QString cpfGestor() { return GetText(u"cpfGestor"); }
    qint32 tipoRemessa() { return GetInt32(u"tipoRemessa"); }
    qint32 ano() { return GetInt32(u"ano"); }
    QString dataCriacao() { return GetText(u"dataCriacao"); }
    QString sistemaGerador() { return GetText(u"sistemaGerador"); }
    TXMLProgramas01Tipo& programas01() { return Child<TXMLProgramas01Tipo>(u"programas01"); }
    TXMLRiscosFiscaisProvidencias02Tipo& riscosFiscaisProvidencias02() {
        return Child<TXMLRiscosFiscaisProvidencias02Tipo>(u"riscosFiscaisProvidencias02");
    }
    TXMLMetasAnuais03Tipo& metasAnuais03() { return Child<TXMLMetasAnuais03Tipo>(u"metasAnuais03"); }
    TXMLMetasExerciciosAnteriores04Tipo& metasExerciciosAnteriores04() {
        return Child<TXMLMetasExerciciosAnteriores04Tipo>(u"metasExerciciosAnteriores04");
    }
    TXMLMetasComparadas05Tipo& metasComparadas05() {
        return Child<TXMLMetasComparadas05Tipo>(u"metasComparadas05");
    }
    TXMLEvolucaoPL06Tipo& evolucaoPL06() { return Child<TXMLEvolucaoPL06Tipo>(u"evolucaoPL06"); }
    TXMLAlienacaoAtivo07Tipo& alienacaoAtivo07() {
        return Child<TXMLAlienacaoAtivo07Tipo>(u"alienacaoAtivo07");
    }
    TXMLAvaliacaoRPPS08Tipo& avaliacaoRPPS08() { return Child<TXMLAvaliacaoRPPS08Tipo>(u"avaliacaoRPPS08"); }
    TXMLProjecaoRPPS09Tipo& projecaoRPPS09() { return Child<TXMLProjecaoRPPS09Tipo>(u"projecaoRPPS09"); }
    TXMLRenunciaReceitas10Tipo& renunciaReceitas10() {
        return Child<TXMLRenunciaReceitas10Tipo>(u"renunciaReceitas10");
    }
    TXMLMargemExpansaoDespesas11Tipo& margemExpansaoDespesas11() {
        return Child<TXMLMargemExpansaoDespesas11Tipo>(u"margemExpansaoDespesas11");
    }
    void setCodigoOrgao(qint32 v) { SetInt32(u"codigoOrgao", v); }
    void setCpfGestor(const QString& v) { SetText(u"cpfGestor", v); }
    void setTipoRemessa(qint32 v) { SetInt32(u"tipoRemessa", v); }
    void setAno(qint32 v) { SetInt32(u"ano", v); }
    void setDataCriacao(const QString& v) { SetText(u"dataCriacao", v); }
    void setSistemaGerador(const QString& v) { SetText(u"sistemaGerador", v); }

protected:
    void AfterConstruction() override;
};

// The interfaces are the classes' public operations.
using IXMLRemessa = TXMLRemessa;
using IXMLProgramas01Tipo = TXMLProgramas01Tipo;
using IXMLPrograma01Tipo = TXMLPrograma01Tipo;
using IXMLIndicadoresPrograma01Tipo = TXMLIndicadoresPrograma01Tipo;
using IXMLIndicadores01Tipo = TXMLIndicadores01Tipo;
using IXMLIndicador01Tipo = TXMLIndicador01Tipo;
using IXMLAcoes01Tipo = TXMLAcoes01Tipo;
using IXMLAcao01Tipo = TXMLAcao01Tipo;
using IXMLRiscosFiscaisProvidencias02Tipo = TXMLRiscosFiscaisProvidencias02Tipo;
using IXMLPassivosContingentes02Tipo = TXMLPassivosContingentes02Tipo;
using IXMLPassivoContingente02Tipo = TXMLPassivoContingente02Tipo;
using IXMLProvidencias02Tipo = TXMLProvidencias02Tipo;
using IXMLProvidenciaSimples02Tipo = TXMLProvidenciaSimples02Tipo;
using IXMLMultiplasProvidencias02Tipo = TXMLMultiplasProvidencias02Tipo;
using IXMLMultiplaProvidencia02Tipo = TXMLMultiplaProvidencia02Tipo;
using IXMLDemaisRiscosFiscaisPassivos02Tipo = TXMLDemaisRiscosFiscaisPassivos02Tipo;
using IXMLOutroRiscoFiscalPassivo02Tipo = TXMLOutroRiscoFiscalPassivo02Tipo;
using IXMLMetasAnuais03Tipo = TXMLMetasAnuais03Tipo;
using IXMLMetasExerciciosAnteriores04Tipo = TXMLMetasExerciciosAnteriores04Tipo;
using IXMLMetasComparadas05Tipo = TXMLMetasComparadas05Tipo;
using IXMLEvolucaoPL06Tipo = TXMLEvolucaoPL06Tipo;
using IXMLAlienacaoAtivo07Tipo = TXMLAlienacaoAtivo07Tipo;
using IXMLAvaliacaoRPPS08Tipo = TXMLAvaliacaoRPPS08Tipo;
using IXMLReceitasDespesasPrevidenciarias08Tipo = TXMLReceitasDespesasPrevidenciarias08Tipo;
using IXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo =
    TXMLReceitasDespesasAdministracaoPrevidenciarias08Tipo;
using IXMLMantidosTesouroPrevidenciarias08Tipo = TXMLMantidosTesouroPrevidenciarias08Tipo;
using IXMLReceitasDespesasMilitaresPrevidenciarias08Tipo = TXMLReceitasDespesasMilitaresPrevidenciarias08Tipo;
using IXMLProjecaoRPPS09Tipo = TXMLProjecaoRPPS09Tipo;
using IXMLProjecoesRPPSPP09Tipo = TXMLProjecoesRPPSPP09Tipo;
using IXMLProjecoesRPPSPF09Tipo = TXMLProjecoesRPPSPF09Tipo;
using IXMLProjecoesRPPSM09Tipo = TXMLProjecoesRPPSM09Tipo;
using IXMLProjecaoExercicioRPPS09Tipo = TXMLProjecaoExercicioRPPS09Tipo;
using IXMLRenunciaReceitas10Tipo = TXMLRenunciaReceitas10Tipo;
using IXMLRenunciaReceita10Tipo = TXMLRenunciaReceita10Tipo;
using IXMLMargemExpansaoDespesas11Tipo = TXMLMargemExpansaoDespesas11Tipo;

} // namespace zuvera::xml::xsd_ldo2023
