#pragma once

#include "platform/xmlbind/xml_node.h"

#include <QString>

// The binding unit of "LDO.XML" in the court's first budget-guidelines
// schema (exercises up to 2022): the root with its eleven annexes. The
// annexes whose lines carry year columns (03, 05, 06, 07 and 08) are read
// and written by element name through the inherited GetInt64/SetInt64 and
// GetText/SetText, which take only the names of the type's table; their
// writer builds the names from a line's stem and its column suffix.
namespace zuvera::xml::xsd_ldo {

// A collection type: its whole content is one repeated item of class ItemT.
template <class ItemT> class TXMLColecaoLdo : public xmlbind::TXMLNodeCollection {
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

// A repeated element among the other children of its parent, each one of
// class ItemT; the parent creates it once and keeps it.
template <class ItemT> class TXMLListaLdo {
public:
    explicit TXMLListaLdo(xmlbind::TXMLNodeCollection& lista)
        : m_lista(lista) {}

    ItemT& Add() { return static_cast<ItemT&>(m_lista.Add()); }
    ItemT& Insert(int index) { return static_cast<ItemT&>(m_lista.Insert(index)); }
    ItemT& Item(int index) { return static_cast<ItemT&>(m_lista.Item(index)); }
    int Count() const { return m_lista.Count(); }

private:
    xmlbind::TXMLNodeCollection& m_lista;
};

// Annex 01: the programmes with their indicators and actions. Codes and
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

class TXMLIndicadores01Tipo : public TXMLColecaoLdo<TXMLIndicador01Tipo> {
public:
    TXMLIndicadores01Tipo()
        : TXMLColecaoLdo(&Tipo()) {}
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

class TXMLAcoes01Tipo : public TXMLColecaoLdo<TXMLAcao01Tipo> {
public:
    TXMLAcoes01Tipo()
        : TXMLColecaoLdo(&Tipo()) {}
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

class TXMLProgramas01Tipo : public TXMLColecaoLdo<TXMLPrograma01Tipo> {
public:
    TXMLProgramas01Tipo()
        : TXMLColecaoLdo(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Annex 02: the fiscal risks, each with one simple providence or several.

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

class TXMLMultiplasProvidencias02Tipo : public TXMLColecaoLdo<TXMLMultiplaProvidencia02Tipo> {
public:
    TXMLMultiplasProvidencias02Tipo()
        : TXMLColecaoLdo(&Tipo()) {}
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

class TXMLPassivosContingentes02Tipo : public TXMLColecaoLdo<TXMLPassivoContingente02Tipo> {
public:
    TXMLPassivosContingentes02Tipo()
        : TXMLColecaoLdo(&Tipo()) {}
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

class TXMLDemaisRiscosFiscaisPassivos02Tipo : public TXMLColecaoLdo<TXMLOutroRiscoFiscalPassivo02Tipo> {
public:
    TXMLDemaisRiscosFiscaisPassivos02Tipo()
        : TXMLColecaoLdo(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

using TXMLPassivosContingentes02TipoList = TXMLListaLdo<TXMLPassivosContingentes02Tipo>;
using TXMLDemaisRiscosFiscaisPassivos02TipoList = TXMLListaLdo<TXMLDemaisRiscosFiscaisPassivos02Tipo>;

// Two lists: several elements of each name may stand side by side, each a
// collection of its own.
class TXMLRiscosFiscaisProvidencias02Tipo : public xmlbind::TXMLNode {
public:
    TXMLRiscosFiscaisProvidencias02Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    TXMLPassivosContingentes02TipoList passivosContingentes02() {
        return TXMLPassivosContingentes02TipoList(*FPassivosContingentes02);
    }
    TXMLDemaisRiscosFiscaisPassivos02TipoList demaisRiscosFiscaisPassivos02() {
        return TXMLDemaisRiscosFiscaisPassivos02TipoList(*FDemaisRiscosFiscaisPassivos02);
    }

protected:
    void AfterConstruction() override {
        RegisterChildNode<TXMLPassivosContingentes02Tipo>(u"passivosContingentes02");
        RegisterChildNode<TXMLDemaisRiscosFiscaisPassivos02Tipo>(u"demaisRiscosFiscaisPassivos02");
        FPassivosContingentes02 =
            &CreateList(u"passivosContingentes02", xmlbind::NodeClass::of<TXMLPassivosContingentes02Tipo>());
        FDemaisRiscosFiscaisPassivos02 =
            &CreateList(u"demaisRiscosFiscaisPassivos02",
                        xmlbind::NodeClass::of<TXMLDemaisRiscosFiscaisPassivos02Tipo>());
        xmlbind::TXMLNode::AfterConstruction();
    }

private:
    xmlbind::TXMLNodeCollection* FPassivosContingentes02 = nullptr;
    xmlbind::TXMLNodeCollection* FDemaisRiscosFiscaisPassivos02 = nullptr;
};

// Annex 03: twelve goal lines for the exercise and the two years after it
// (stem + "_Ano", "_Ano_1", "_Ano_2"); the inflation rates are texts.
class TXMLMetasAnuais03Tipo : public xmlbind::TXMLNode {
public:
    TXMLMetasAnuais03Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Annex 04: the goals of the previous exercise, planned and realised.
class TXMLMetasExerciciosAnteriores04Tipo : public xmlbind::TXMLNode {
public:
    TXMLMetasExerciciosAnteriores04Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    qint64 valorProjecaoPIB() { return GetInt64(u"valorProjecaoPIB"); }
    qint64 valorRealizacaoPIB() { return GetInt64(u"valorRealizacaoPIB"); }
    qint64 valorRCL() { return GetInt64(u"valorRCL"); }
    qint64 valorPrevistoReceitaTotal() { return GetInt64(u"valorPrevistoReceitaTotal"); }
    qint64 valorRealizadoReceitaTotal() { return GetInt64(u"valorRealizadoReceitaTotal"); }
    qint64 valorPrevistoReceitasPrimarias() { return GetInt64(u"valorPrevistoReceitasPrimarias"); }
    qint64 valorRealizadoReceitasPrimarias() { return GetInt64(u"valorRealizadoReceitasPrimarias"); }
    qint64 valorPrevistoDespesaTotal() { return GetInt64(u"valorPrevistoDespesaTotal"); }
    qint64 valorRealizadoDespesaTotal() { return GetInt64(u"valorRealizadoDespesaTotal"); }
    qint64 valorPrevistoDespesasPrimarias() { return GetInt64(u"valorPrevistoDespesasPrimarias"); }
    qint64 valorRealizadoDespesasPrimarias() { return GetInt64(u"valorRealizadoDespesasPrimarias"); }
    qint64 valorPrevistoResultadoNominal() { return GetInt64(u"valorPrevistoResultadoNominal"); }
    qint64 valorRealizadoResultadoNominal() { return GetInt64(u"valorRealizadoResultadoNominal"); }
    qint64 valorPrevistoDividaPublicaConsolidada() {
        return GetInt64(u"valorPrevistoDividaPublicaConsolidada");
    }
    qint64 valorRealizadoDividaPublicaConsolidada() {
        return GetInt64(u"valorRealizadoDividaPublicaConsolidada");
    }
    qint64 valorPrevistoDividaConsolidadaLiquida() {
        return GetInt64(u"valorPrevistoDividaConsolidadaLiquida");
    }
    qint64 valorRealizadoDividaConsolidadaLiquida() {
        return GetInt64(u"valorRealizadoDividaConsolidadaLiquida");
    }
    void setValorProjecaoPIB(qint64 v) { SetInt64(u"valorProjecaoPIB", v); }
    void setValorRealizacaoPIB(qint64 v) { SetInt64(u"valorRealizacaoPIB", v); }
    void setValorRCL(qint64 v) { SetInt64(u"valorRCL", v); }
    void setValorPrevistoReceitaTotal(qint64 v) { SetInt64(u"valorPrevistoReceitaTotal", v); }
    void setValorRealizadoReceitaTotal(qint64 v) { SetInt64(u"valorRealizadoReceitaTotal", v); }
    void setValorPrevistoReceitasPrimarias(qint64 v) { SetInt64(u"valorPrevistoReceitasPrimarias", v); }
    void setValorRealizadoReceitasPrimarias(qint64 v) { SetInt64(u"valorRealizadoReceitasPrimarias", v); }
    void setValorPrevistoDespesaTotal(qint64 v) { SetInt64(u"valorPrevistoDespesaTotal", v); }
    void setValorRealizadoDespesaTotal(qint64 v) { SetInt64(u"valorRealizadoDespesaTotal", v); }
    void setValorPrevistoDespesasPrimarias(qint64 v) { SetInt64(u"valorPrevistoDespesasPrimarias", v); }
    void setValorRealizadoDespesasPrimarias(qint64 v) { SetInt64(u"valorRealizadoDespesasPrimarias", v); }
    void setValorPrevistoResultadoNominal(qint64 v) { SetInt64(u"valorPrevistoResultadoNominal", v); }
    void setValorRealizadoResultadoNominal(qint64 v) { SetInt64(u"valorRealizadoResultadoNominal", v); }
    void setValorPrevistoDividaPublicaConsolidada(qint64 v) {
        SetInt64(u"valorPrevistoDividaPublicaConsolidada", v);
    }
    void setValorRealizadoDividaPublicaConsolidada(qint64 v) {
        SetInt64(u"valorRealizadoDividaPublicaConsolidada", v);
    }
    void setValorPrevistoDividaConsolidadaLiquida(qint64 v) {
        SetInt64(u"valorPrevistoDividaConsolidadaLiquida", v);
    }
    void setValorRealizadoDividaConsolidadaLiquida(qint64 v) {
        SetInt64(u"valorRealizadoDividaConsolidadaLiquida", v);
    }
};

// Annex 05: seven goal lines in current and in constant values over six
// years, the earliest first ("_Ano_3" ... "Ano" ... "_2_Ano").
class TXMLMetasComparadas05Tipo : public xmlbind::TXMLNode {
public:
    TXMLMetasComparadas05Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Annex 06: the evolution of net equity over the three years before the
// exercise, the nearest first ("_Ano_2", "_Ano_3", "_Ano_4").
class TXMLEvolucaoPL06Tipo : public xmlbind::TXMLNode {
public:
    TXMLEvolucaoPL06Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Annex 07: the sale of assets and the use of its proceeds, columns as in
// annex 06.
class TXMLAlienacaoAtivo07Tipo : public xmlbind::TXMLNode {
public:
    TXMLAlienacaoAtivo07Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Annex 08: the pension scheme's revenues and expenses, funded plan (PP)
// then pay-as-you-go plan (PF), over the three years before the exercise,
// the earliest first ("_Ano_4", "_Ano_3", "_Ano_2").
class TXMLReceitasDespesasPrevidenciarias08Tipo : public xmlbind::TXMLNode {
public:
    TXMLReceitasDespesasPrevidenciarias08Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Annex 09: the pension scheme's projection, one item per exercise.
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

class TXMLProjecaoRPPS09Tipo : public TXMLColecaoLdo<TXMLProjecaoExercicioRPPS09Tipo> {
public:
    TXMLProjecaoRPPS09Tipo()
        : TXMLColecaoLdo(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Annex 10: the revenue waivers. The three amounts are the schema's only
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

class TXMLRenunciaReceitas10Tipo : public TXMLColecaoLdo<TXMLRenunciaReceita10Tipo> {
public:
    TXMLRenunciaReceitas10Tipo()
        : TXMLColecaoLdo(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();
};

// Annex 11: the margin for expanding mandatory expenses of continuous
// character.
class TXMLMargemExpansaoDespesas11Tipo : public xmlbind::TXMLNode {
public:
    TXMLMargemExpansaoDespesas11Tipo()
        : xmlbind::TXMLNode(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo();

    qint64 valorAumentoPermanenteReceita() { return GetInt64(u"valorAumentoPermanenteReceita"); }
    qint64 valorTransferenciasConstitucionais() { return GetInt64(u"valorTransferenciasConstitucionais"); }
    qint64 valorTransferenciasFUNDEB() { return GetInt64(u"valorTransferenciasFUNDEB"); }
    qint64 valorReducaoPermanenteDespesa() { return GetInt64(u"valorReducaoPermanenteDespesa"); }
    qint64 valorNovasDOCC() { return GetInt64(u"valorNovasDOCC"); }
    qint64 valorNovasDOCCGeradasPPP() { return GetInt64(u"valorNovasDOCCGeradasPPP"); }
    void setValorAumentoPermanenteReceita(qint64 v) { SetInt64(u"valorAumentoPermanenteReceita", v); }
    void setValorTransferenciasConstitucionais(qint64 v) {
        SetInt64(u"valorTransferenciasConstitucionais", v);
    }
    void setValorTransferenciasFUNDEB(qint64 v) { SetInt64(u"valorTransferenciasFUNDEB", v); }
    void setValorReducaoPermanenteDespesa(qint64 v) { SetInt64(u"valorReducaoPermanenteDespesa", v); }
    void setValorNovasDOCC(qint64 v) { SetInt64(u"valorNovasDOCC", v); }
    void setValorNovasDOCCGeradasPPP(qint64 v) { SetInt64(u"valorNovasDOCCGeradasPPP", v); }
};

// The root: the submission header, whose integers are signed 32-bit in
// this schema, then the eleven annexes.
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
    TXMLReceitasDespesasPrevidenciarias08Tipo& receitasDespesasPrevidenciarias08() {
        return Child<TXMLReceitasDespesasPrevidenciarias08Tipo>(u"receitasDespesasPrevidenciarias08");
    }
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
    void AfterConstruction() override {
        RegisterChildNode<TXMLProgramas01Tipo>(u"programas01");
        RegisterChildNode<TXMLRiscosFiscaisProvidencias02Tipo>(u"riscosFiscaisProvidencias02");
        RegisterChildNode<TXMLMetasAnuais03Tipo>(u"metasAnuais03");
        RegisterChildNode<TXMLMetasExerciciosAnteriores04Tipo>(u"metasExerciciosAnteriores04");
        RegisterChildNode<TXMLMetasComparadas05Tipo>(u"metasComparadas05");
        RegisterChildNode<TXMLEvolucaoPL06Tipo>(u"evolucaoPL06");
        RegisterChildNode<TXMLAlienacaoAtivo07Tipo>(u"alienacaoAtivo07");
        RegisterChildNode<TXMLReceitasDespesasPrevidenciarias08Tipo>(u"receitasDespesasPrevidenciarias08");
        RegisterChildNode<TXMLProjecaoRPPS09Tipo>(u"projecaoRPPS09");
        RegisterChildNode<TXMLRenunciaReceitas10Tipo>(u"renunciaReceitas10");
        RegisterChildNode<TXMLMargemExpansaoDespesas11Tipo>(u"margemExpansaoDespesas11");
        xmlbind::TXMLNode::AfterConstruction();
    }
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
using IXMLMetasAnuais03Tipo = TXMLMetasAnuais03Tipo;
using IXMLMetasExerciciosAnteriores04Tipo = TXMLMetasExerciciosAnteriores04Tipo;
using IXMLMetasComparadas05Tipo = TXMLMetasComparadas05Tipo;
using IXMLEvolucaoPL06Tipo = TXMLEvolucaoPL06Tipo;
using IXMLAlienacaoAtivo07Tipo = TXMLAlienacaoAtivo07Tipo;
using IXMLReceitasDespesasPrevidenciarias08Tipo = TXMLReceitasDespesasPrevidenciarias08Tipo;
using IXMLProjecaoRPPS09Tipo = TXMLProjecaoRPPS09Tipo;
using IXMLProjecaoExercicioRPPS09Tipo = TXMLProjecaoExercicioRPPS09Tipo;
using IXMLRenunciaReceitas10Tipo = TXMLRenunciaReceitas10Tipo;
using IXMLRenunciaReceita10Tipo = TXMLRenunciaReceita10Tipo;
using IXMLMargemExpansaoDespesas11Tipo = TXMLMargemExpansaoDespesas11Tipo;

} // namespace zuvera::xml::xsd_ldo
