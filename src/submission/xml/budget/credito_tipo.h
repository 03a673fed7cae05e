#pragma once

#include "platform/xmlbind/schema.h"
#include "platform/xmlbind/xml_node.h"
#include "submission/xml/remessa.h"

#include <array>
#include <QString>
#include <QStringView>
#include <string_view>

// The binding classes of the three additional-credit documents. Their
// schemas differ only in names and in one element of the credit item, so
// one set of class templates serves them all, each over the document's
// schema table (`EsquemaCredito`); a document's unit keeps its type names
// and adds the accessors of its own element and list.
namespace zuvera::xml {

// Where a document's own element of the credit item stands among the five
// that every credit item has.
enum class PosicaoProprio { Primeiro, Ultimo };

// A credit document's schema: the names of its item type, collection type,
// item element and list element, and the item's own element.
struct EsquemaCredito {
    std::u16string_view tipoCredito;  // "CreditoSuplementarTipo"
    std::u16string_view tipoCreditos; // "CreditosSuplementaresTipo"
    std::u16string_view credito;      // "creditoSuplementar"
    std::u16string_view creditos;     // "creditosSuplementares"
    std::u16string_view proprio;      // "excecoesLoa"
    PosicaoProprio posicao;
};

namespace detail {

constexpr std::array<xmlbind::ElementSpec, 6> elementosCredito(const EsquemaCredito& e) {
    using xmlbind::value;
    using xmlbind::ValueType;
    const std::array<xmlbind::ElementSpec, 5> comuns{
        value(u"numeroDecreto", ValueType::Text),
        value(u"valorSupervavitFinanceiro", ValueType::Text),
        value(u"valorExcessoArrecadacao", ValueType::Text),
        value(u"valorAnulacao", ValueType::Text),
        value(u"valorOpercaoCredito", ValueType::Text),
    };
    std::array<xmlbind::ElementSpec, 6> elementos{};
    const std::size_t inicio = e.posicao == PosicaoProprio::Primeiro ? 1 : 0;
    for (std::size_t i = 0; i < comuns.size(); ++i)
        elementos[inicio + i] = comuns[i];
    elementos[e.posicao == PosicaoProprio::Primeiro ? 0 : 5] = value(e.proprio, ValueType::Text);
    return elementos;
}

// The type tables of one document, built at compile time from its schema.
template <const EsquemaCredito& E> struct TabelasCredito {
    static constexpr std::array<xmlbind::ElementSpec, 6> elementos = elementosCredito(E);
    static constexpr xmlbind::TypeSpec credito = xmlbind::nodeType(E.tipoCredito, elementos);
    static constexpr xmlbind::TypeSpec creditos = xmlbind::collectionType(E.tipoCreditos, E.credito, credito);
    static constexpr auto elementosRemessa =
        remessaElementos(xmlbind::ValueType::UInt32, std::array{xmlbind::child(E.creditos, creditos)});
    static constexpr xmlbind::TypeSpec remessa = xmlbind::nodeType(u"Remessa", elementosRemessa);
};

constexpr QStringView vista(std::u16string_view s) {
    return QStringView(s.data(), qsizetype(s.size()));
}

} // namespace detail

// The accessors every credit item shares.
class TXMLCreditoTipo : public xmlbind::TXMLNode {
public:
    using xmlbind::TXMLNode::TXMLNode;

    QString numeroDecreto() { return GetText(u"numeroDecreto"); }
    QString valorSupervavitFinanceiro() { return GetText(u"valorSupervavitFinanceiro"); }
    QString valorExcessoArrecadacao() { return GetText(u"valorExcessoArrecadacao"); }
    QString valorAnulacao() { return GetText(u"valorAnulacao"); }
    QString valorOpercaoCredito() { return GetText(u"valorOpercaoCredito"); }
    void setNumeroDecreto(const QString& v) { SetText(u"numeroDecreto", v); }
    void setValorSupervavitFinanceiro(const QString& v) { SetText(u"valorSupervavitFinanceiro", v); }
    void setValorExcessoArrecadacao(const QString& v) { SetText(u"valorExcessoArrecadacao", v); }
    void setValorAnulacao(const QString& v) { SetText(u"valorAnulacao", v); }
    void setValorOpercaoCredito(const QString& v) { SetText(u"valorOpercaoCredito", v); }
};

// The credit item of a document.
template <const EsquemaCredito& E> class TXMLCreditoDe : public TXMLCreditoTipo {
public:
    TXMLCreditoDe()
        : TXMLCreditoTipo(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo() { return detail::TabelasCredito<E>::credito; }
};

// The credit item of the documents whose own element is the law, first.
template <const EsquemaCredito& E> class TXMLCreditoComLei : public TXMLCreditoDe<E> {
public:
    QString lei() { return this->GetText(u"lei"); }
    void setLei(const QString& v) { this->SetText(u"lei", v); }
};

// The list of a document's credit items, each of class ItemT.
template <const EsquemaCredito& E, class ItemT> class TXMLCreditosDe : public xmlbind::TXMLColecaoDe<ItemT> {
public:
    TXMLCreditosDe()
        : xmlbind::TXMLColecaoDe<ItemT>(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo() { return detail::TabelasCredito<E>::creditos; }
};

// A document's root: the header and the list of class ListaT, which the
// document's unit names as its schema does.
template <const EsquemaCredito& E, class ListaT> class TXMLRemessaCreditoDe : public TXMLRemessaCabecalho {
public:
    TXMLRemessaCreditoDe()
        : TXMLRemessaCabecalho(&Tipo()) {}
    static const xmlbind::TypeSpec& Tipo() { return detail::TabelasCredito<E>::remessa; }

protected:
    ListaT& Creditos() { return Child<ListaT>(detail::vista(E.creditos)); }

    void AfterConstruction() override {
        RegisterChildNode<ListaT>(detail::vista(E.creditos));
        TXMLRemessaCabecalho::AfterConstruction();
    }
};

} // namespace zuvera::xml
