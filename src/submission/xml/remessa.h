#pragma once

#include "platform/xmlbind/schema.h"
#include "platform/xmlbind/xml_node.h"

#include <array>
#include <QDate>
#include <QString>

// The submission header that opens every binding document sent to the
// court: the root `remessa` and its six header elements.
namespace zuvera::xml {

// What a document is to the court: its kind (`tipoRemessa`), its file and
// the name of its error log ("log_erro_" + log + ".dat").
struct TipoDocumento {
    quint32 tipoRemessa;
    const char16_t* arquivo;
    const char16_t* log;
};

inline constexpr TipoDocumento kPPA{1, u"PPA.XML", u"PPA"};
inline constexpr TipoDocumento kLDO{2, u"LDO.XML", u"LDO"};
inline constexpr TipoDocumento kLOA{3, u"LOA.XML", u"LOA"};
inline constexpr TipoDocumento kCreditosSuplementares{4, u"creditos_suplementar.XML", u"CA_Supl"};
inline constexpr TipoDocumento kCreditosEspeciais{5, u"creditos_especiais.XML", u"CA_Especial"};
inline constexpr TipoDocumento kCreditosExtraordinarios{6, u"creditos_extraordinarios.XML", u"CA_Extra"};
inline constexpr TipoDocumento kContasAnuais{7, u"Contas_Anuais.XML", u"CONTAS_ANUAIS"};

// The six header elements, in this order, at the head of every root type;
// `integer` is the type of `codigoOrgao`, `tipoRemessa` and `ano` (signed
// 32-bit in the LDO schemas, unsigned 32-bit in the others).
template <std::size_t N>
constexpr std::array<xmlbind::ElementSpec, 6 + N>
remessaElementos(xmlbind::ValueType integer, const std::array<xmlbind::ElementSpec, N>& proprios) {
    using xmlbind::value;
    using xmlbind::ValueType;
    std::array<xmlbind::ElementSpec, 6 + N> elementos{
        value(u"codigoOrgao", integer),         value(u"cpfGestor", ValueType::Text),
        value(u"tipoRemessa", integer),         value(u"ano", integer),
        value(u"dataCriacao", ValueType::Text), value(u"sistemaGerador", ValueType::Text),
    };
    for (std::size_t i = 0; i < N; ++i)
        elementos[6 + i] = proprios[i];
    return elementos;
}

// The header's values, read from the entity row and the run's inputs.
struct Cabecalho {
    quint32 codigoOrgao = 0;
    QString cpfGestor;
    quint32 tipoRemessa = 0;
    quint32 ano = 0;
    QDate dataCriacao;
};

// The court's code of the entity (TABEMPRESA.CODAUDESP) as a whole number:
// "0042" gives 42; any other text raises ErroGeracaoXml naming it.
quint32 CodigoOrgao(const QString& codaudesp);
// The exercise as a whole number; raises ErroGeracaoXml naming the text.
quint32 AnoExercicio(const QString& exercicio);
// The CPF or CNPJ of the authority with every ".", "-" and "/" removed.
QString CpfGestor(const QString& cpfAutorid);

// Writes the six elements in header order, as the first children of the root.
void EscreveCabecalho(xmlbind::TXMLNode& remessa, const Cabecalho& cabecalho);

} // namespace zuvera::xml

namespace zuvera::xml {

// The header accessors of a root type whose integer header elements are
// unsigned 32-bit (the plan, budget and credit documents); each unit's
// `TXMLRemessa` adds its own sections.
class TXMLRemessaCabecalho : public xmlbind::TXMLNode {
public:
    using xmlbind::TXMLNode::TXMLNode;

    quint32 codigoOrgao() { return GetUInt32(u"codigoOrgao"); }
    QString cpfGestor() { return GetText(u"cpfGestor"); }
    quint32 tipoRemessa() { return GetUInt32(u"tipoRemessa"); }
    quint32 ano() { return GetUInt32(u"ano"); }
    QString dataCriacao() { return GetText(u"dataCriacao"); }
    QString sistemaGerador() { return GetText(u"sistemaGerador"); }
    void setCodigoOrgao(quint32 v) { SetUInt32(u"codigoOrgao", v); }
    void setCpfGestor(const QString& v) { SetText(u"cpfGestor", v); }
    void setTipoRemessa(quint32 v) { SetUInt32(u"tipoRemessa", v); }
    void setAno(quint32 v) { SetUInt32(u"ano", v); }
    void setDataCriacao(const QString& v) { SetText(u"dataCriacao", v); }
    void setSistemaGerador(const QString& v) { SetText(u"sistemaGerador", v); }
};

} // namespace zuvera::xml
