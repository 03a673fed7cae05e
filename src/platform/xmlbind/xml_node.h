#pragma once

#include "platform/xmlbind/schema.h"

#include <memory>
#include <QString>
#include <QStringView>
#include <vector>

// The base of the XML data-binding classes: a typed view on one element of
// an in-memory document. A child element comes into being at the first
// read or write that names it, appended after the siblings that exist at
// that moment, and keeps its place; the document order is therefore the
// order in which a writer first touches the elements.
namespace zuvera::xmlbind {

class TXMLDocument;
class TXMLNode;
class TXMLNodeCollection;

namespace detail {
// One element of the document tree: text or child elements, never both.
struct Element {
    Element(QString tag, Element* parent);
    ~Element();

    QString tag;
    QString text;
    QString namespaceUri; // the root's default namespace, when given
    Element* parent;
    std::vector<std::unique_ptr<Element>> children;
    std::unique_ptr<TXMLNode> binding; // created when the element is first reached
};
} // namespace detail

// Which class represents the elements of a tag: a binding class of a schema
// (NodeClass::of<TXMLRemessa>()) or the generic node of a type table.
struct NodeClass {
    const TypeSpec* type = nullptr; // null: a plain node, such as a simple element
    std::unique_ptr<TXMLNode> (*create)(const TypeSpec* type) = nullptr;

    template <class T> static NodeClass of() {
        return {&T::Tipo(),
                [](const TypeSpec*) -> std::unique_ptr<TXMLNode> { return std::make_unique<T>(); }};
    }
    // TXMLNode or TXMLNodeCollection, by the type's kind.
    static NodeClass generic(const TypeSpec* type);
};

class TXMLNode {
public:
    // A node of the type (null for a plain node, which accepts any child).
    explicit TXMLNode(const TypeSpec* type = nullptr);
    virtual ~TXMLNode();
    TXMLNode(const TXMLNode&) = delete;
    TXMLNode& operator=(const TXMLNode&) = delete;

    const TypeSpec* type() const { return m_type; }
    QString NodeName() const;
    TXMLDocument& OwnerDocument() const { return *m_document; }

    // The node's own text; writing it replaces the content.
    QString Text() const;
    void SetText(const QString& text);
    bool HasChildNodes() const;
    int ChildCount() const;

    // The first child element of exactly that tag, bound to the class
    // registered for it; without one it is appended after the existing
    // children (doNodeAutoCreate) or BindingError is raised. A typed node
    // has only the children its table names.
    TXMLNode& ChildNodes(QStringView tag);

    // Simple elements by name. The name must be a value element of the
    // node's table with that value type, or BindingError is raised: no
    // mistyped element reaches a document.
    QString GetText(QStringView name);
    void SetText(QStringView name, const QString& value);
    qint32 GetInt32(QStringView name); // the low 32 bits of the 64-bit reading
    void SetInt32(QStringView name, qint32 value);
    quint32 GetUInt32(QStringView name);
    void SetUInt32(QStringView name, quint32 value);
    qint64 GetInt64(QStringView name);
    void SetInt64(QStringView name, qint64 value);
    double GetDouble(QStringView name);
    void SetDouble(QStringView name, double value);

    // A complex child of the table, created empty at the end when absent.
    template <class T = TXMLNode> T& Child(QStringView name) {
        T* node = dynamic_cast<T*>(&complexChild(name));
        if (!node)
            wrongClass(name);
        return *node;
    }
    // The list of the table's repeated element of that name.
    TXMLNodeCollection& List(QStringView itemName);

    // Writes 0 to every value element of the table, in table order, so that
    // they stand in schema order whatever the writer touches first.
    void ZeraValores();

protected:
    // Runs once, when the node is bound to its element: registers the
    // classes of the complex children and creates the lists. A typed class
    // registers its own classes first and then calls this one, which fills
    // in the generic class of every complex child of the table left over.
    virtual void AfterConstruction();
    void RegisterChildNode(QStringView tag, const NodeClass& nodeClass);
    template <class T> void RegisterChildNode(QStringView tag) { RegisterChildNode(tag, NodeClass::of<T>()); }
    // A list over this node's children named itemTag, of item class itemClass.
    TXMLNodeCollection& CreateList(QStringView itemTag, const NodeClass& itemClass);

    detail::Element& element() const { return *m_element; }

private:
    friend class TXMLDocument;
    friend class TXMLNodeCollection;

    static TXMLNode& bind(detail::Element& element, const NodeClass& nodeClass, TXMLDocument& document);
    const NodeClass* registered(QStringView tag) const;
    const ElementSpec& specOf(QStringView name, ElementKind kind) const;
    detail::Element& valueElement(QStringView name, ValueType type);
    TXMLNode& complexChild(QStringView name);
    [[noreturn]] void wrongClass(QStringView name) const;

    const TypeSpec* m_type;
    detail::Element* m_element = nullptr;
    TXMLDocument* m_document = nullptr;
    std::vector<std::pair<QString, NodeClass>> m_registered;
    std::vector<std::pair<QString, std::unique_ptr<TXMLNodeCollection>>> m_lists;
};

// Items of one tag: either the whole content of a collection element, or a
// list, the children of one name among the other children of a parent. An
// added item goes after all the container's children; index and count see
// items only.
class TXMLNodeCollection : public TXMLNode {
public:
    explicit TXMLNodeCollection(const TypeSpec* type = nullptr);

    const QString& ItemTag() const { return m_itemTag; }
    void SetItemTag(const QString& tag) { m_itemTag = tag; }
    void SetItemClass(const NodeClass& itemClass) { m_itemClass = itemClass; }

    int Count() const;
    TXMLNode& Item(int index);
    TXMLNode& Add();
    TXMLNode& Insert(int index);

protected:
    void AfterConstruction() override;

private:
    friend class TXMLNode;

    detail::Element& container() const;
    detail::Element* itemAt(int index) const;
    TXMLNode& bindItem(detail::Element& item);
    TXMLNode& newItem(std::vector<std::unique_ptr<detail::Element>>::iterator before);

    QString m_itemTag;
    NodeClass m_itemClass{};
    bool m_list = false; // a view on its parent's children
};

// A collection whose items are of the class ItemT, registered under the item
// tag of its type: what every document's repeated elements are.
template <class ItemT> class TXMLColecaoDe : public TXMLNodeCollection {
public:
    using TXMLNodeCollection::TXMLNodeCollection;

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

} // namespace zuvera::xmlbind
