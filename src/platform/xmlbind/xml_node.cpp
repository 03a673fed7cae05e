/*
 * Gives each element of an in-memory XML tree a node object on first reach, and checks names and
 * value types against the node's type table, when it has one. Named access runs through
 * valueElement or complexChild to ChildNodes, which finds the element or appends it and passes it
 * to bind. bind stores the node in the element and runs AfterConstruction, which registers child
 * classes and creates the table's lists. List and collection items take the same road through
 * bindItem. A list shares its parent's element, so both work on the same children vector.
 */
#include "platform/xmlbind/xml_node.h"

#include "platform/xmlbind/binding_error.h"
#include "platform/xmlbind/value_text.h"
#include "platform/xmlbind/xml_document.h"

#include <algorithm>

namespace zuvera::xmlbind {

namespace detail {

Element::Element(QString tag_, Element* parent_)
    : tag(std::move(tag_))
    , parent(parent_) {}

// Defined here, where TXMLNode is complete, because destroying binding needs the full class.
Element::~Element() = default;

} // namespace detail

namespace {

// Class name for error messages: a table named Remessa gives TXMLRemessa, and a node without a
// table gives TXMLNode.
QString typeName(const TypeSpec* type) {
    return type ? QStringLiteral("TXML") + QStringView(type->name).toString() : QStringLiteral("TXMLNode");
}

QString valueTypeName(ValueType type) {
    switch (type) {
    case ValueType::Text:
        return QStringLiteral("texto");
    case ValueType::Int32:
        return QStringLiteral("inteiro de 32 bits");
    case ValueType::UInt32:
        return QStringLiteral("inteiro sem sinal de 32 bits");
    case ValueType::Int64:
        return QStringLiteral("inteiro de 64 bits");
    case ValueType::Double:
        return QStringLiteral("número de ponto flutuante");
    }
    return {};
}

// A plain function per node class, so that its address fits the create pointer of NodeClass, which
// cannot hold any captured state.
template <class Node> std::unique_ptr<TXMLNode> createGeneric(const TypeSpec* type) {
    return std::make_unique<Node>(type);
}

} // namespace

// A null type gives a TXMLNode without a table, which takes children of any name.
NodeClass NodeClass::generic(const TypeSpec* type) {
    if (type && type->kind == TypeKind::Collection)
        return {type, &createGeneric<TXMLNodeCollection>};
    return {type, &createGeneric<TXMLNode>};
}

// --- TXMLNode

TXMLNode::TXMLNode(const TypeSpec* type)
    : m_type(type) {}

// Defined here because m_lists owns TXMLNodeCollection objects, a class still incomplete where
// TXMLNode is declared. The element is not owned by the node; the node is owned by the element.
TXMLNode::~TXMLNode() = default;

// The first call for an element fixes its class: later calls return the stored node and ignore
// nodeClass. References to it therefore hold as long as the element keeps its binding.
TXMLNode& TXMLNode::bind(detail::Element& element, const NodeClass& nodeClass, TXMLDocument& document) {
    if (element.binding)
        return *element.binding;
    std::unique_ptr<TXMLNode> node =
        nodeClass.create ? nodeClass.create(nodeClass.type) : std::make_unique<TXMLNode>(nullptr);
    // Both pointers must be set before AfterConstruction runs, since CreateList copies them into
    // every list it makes.
    node->m_element = &element;
    node->m_document = &document;
    TXMLNode& bound = *node;
    element.binding = std::move(node);
    bound.AfterConstruction();
    return bound;
}

QString TXMLNode::NodeName() const {
    return m_element->tag;
}

QString TXMLNode::Text() const {
    return m_element->text;
}

// Refusing text while children exist is one half of the rule that an element holds text or
// elements; ChildNodes and newItem keep the other half.
void TXMLNode::SetText(const QString& text) {
    if (!m_element->children.empty())
        throw BindingError(QStringLiteral("O elemento %1 contém outros elementos e não pode receber texto.")
                               .arg(NodeName()));
    m_element->text = text;
}

bool TXMLNode::HasChildNodes() const {
    return !m_element->children.empty();
}

int TXMLNode::ChildCount() const {
    return int(m_element->children.size());
}

// Acts only for a table of kind Node; collections and nodes without a table return at once.
void TXMLNode::AfterConstruction() {
    if (!m_type || m_type->kind != TypeKind::Node)
        return;
    // Filling in only the missing tags lets a derived class that registered its own class earlier
    // keep it. Value elements stay unregistered, so ChildNodes binds them with an empty NodeClass,
    // as plain nodes.
    for (const ElementSpec& e : m_type->elements)
        if (e.kind != ElementKind::Value && !registered(e.name))
            RegisterChildNode(e.name, NodeClass::generic(e.bound));
    // Runs after the loop above, which has left a class registered for every list tag, so the
    // dereference of registered below cannot meet a null.
    for (const ElementSpec& e : m_type->elements) {
        if (e.kind != ElementKind::List)
            continue;
        // A derived class may have created the list already. List returns the first match, so a
        // second one under that name would never be reached.
        const bool exists = std::any_of(m_lists.begin(), m_lists.end(),
                                        [&](const auto& l) { return QStringView(l.first) == e.name; });
        if (!exists)
            CreateList(e.name, *registered(e.name));
    }
}

// The last registration of a tag wins, but elements already bound keep the node they have.
void TXMLNode::RegisterChildNode(QStringView tag, const NodeClass& nodeClass) {
    for (auto& [name, cls] : m_registered)
        if (name == tag) {
            cls = nodeClass;
            return;
        }
    m_registered.emplace_back(tag.toString(), nodeClass);
}

// The pointer leads into m_registered, so a later RegisterChildNode that adds a tag can invalidate
// it.
const NodeClass* TXMLNode::registered(QStringView tag) const {
    for (const auto& [name, cls] : m_registered)
        if (name == tag)
            return &cls;
    return nullptr;
}

// The list does not pass through bind: the element's binding remains the parent node, and
// AfterConstruction does not run for the list, so tag and item class are set here by hand. Growth
// of m_lists moves only the owning pointers, which keeps the returned reference valid.
TXMLNodeCollection& TXMLNode::CreateList(QStringView itemTag, const NodeClass& itemClass) {
    auto list = std::make_unique<TXMLNodeCollection>(nullptr);
    list->m_element = m_element;
    list->m_document = m_document;
    list->m_list = true;
    list->m_itemTag = itemTag.toString();
    list->m_itemClass = itemClass;
    TXMLNodeCollection& created = *list;
    m_lists.emplace_back(itemTag.toString(), std::move(list));
    return created;
}

// Needs a node with a table; callers test m_type first. An unknown name and a name of another kind
// raise different messages.
const ElementSpec& TXMLNode::specOf(QStringView name, ElementKind kind) const {
    const ElementSpec* definicao = m_type->find(std::u16string_view(name.utf16(), size_t(name.size())));
    if (!definicao)
        throw BindingError(
            QStringLiteral("O elemento %1 não pertence ao tipo %2.").arg(name.toString(), typeName(m_type)));
    if (definicao->kind != kind) {
        // Indexed by the numeric value of ElementKind, so the order of these texts must follow
        // that enumeration.
        static const char* const kinds[] = {"um elemento simples", "um elemento composto", "uma lista"};
        throw BindingError(
            QStringLiteral("O elemento %1 do tipo %2 é %3.")
                .arg(name.toString(), typeName(m_type), QString::fromLatin1(kinds[int(definicao->kind)])));
    }
    return *definicao;
}

// Finds or appends a child, with all checks made before the tree is changed, so a refused call
// leaves it as it was.
TXMLNode& TXMLNode::ChildNodes(QStringView tag) {
    if (m_type) {
        if (m_type->kind == TypeKind::Collection) {
            if (tag != m_type->itemTag)
                throw BindingError(QStringLiteral("O elemento %1 não pertence ao tipo %2.")
                                       .arg(tag.toString(), typeName(m_type)));
        } else if (const ElementSpec* definicao =
                       m_type->find(std::u16string_view(tag.utf16(), size_t(tag.size())));
                   !definicao || definicao->kind == ElementKind::List) {
            // An unknown name and a list both fail the test for Child, so this call does not
            // return. Simple elements do not come here and may be reached by ChildNodes.
            specOf(tag, ElementKind::Child); // raises with the reason
        }
    }
    // With several children of the tag the first one is taken; the others are reached through a
    // list.
    for (const auto& c : m_element->children)
        if (c->tag == tag)
            return bind(*c, registered(tag) ? *registered(tag) : NodeClass{}, *m_document);

    if (!(m_document->Options() & TXMLDocOption::doNodeAutoCreate))
        throw BindingError(
            QStringLiteral("O elemento %1 não foi encontrado em %2.").arg(tag.toString(), NodeName()));
    if (!m_element->text.isEmpty())
        throw BindingError(QStringLiteral("O elemento %1 contém texto e não pode receber outros elementos.")
                               .arg(NodeName()));
    m_element->children.push_back(std::make_unique<detail::Element>(tag.toString(), m_element));
    return bind(*m_element->children.back(), registered(tag) ? *registered(tag) : NodeClass{}, *m_document);
}

// Checks the kind and value type, then goes through ChildNodes, so even a read may append the
// element. The returned element is bound, which the setters rely on when they dereference binding.
// Without a table no value type is checked.
detail::Element& TXMLNode::valueElement(QStringView name, ValueType type) {
    if (m_type) {
        const ElementSpec& definicao = specOf(name, ElementKind::Value);
        if (definicao.type != type)
            throw BindingError(QStringLiteral("O elemento %1 do tipo %2 é %3, não %4.")
                                   .arg(name.toString(), typeName(m_type), valueTypeName(definicao.type),
                                        valueTypeName(type)));
    }
    return *ChildNodes(name).m_element;
}

// Stricter than ChildNodes on a typed node: a simple element is refused here.
TXMLNode& TXMLNode::complexChild(QStringView name) {
    if (m_type)
        specOf(name, ElementKind::Child);
    return ChildNodes(name);
}

void TXMLNode::wrongClass(QStringView name) const {
    throw BindingError(QStringLiteral("O elemento %1 do tipo %2 é representado por outra classe.")
                           .arg(name.toString(), typeName(m_type)));
}

// On a node without a table a list comes into being at its first request and is returned again
// afterwards.
TXMLNodeCollection& TXMLNode::List(QStringView itemName) {
    if (m_type)
        specOf(itemName, ElementKind::List);
    for (auto& [name, list] : m_lists)
        if (name == itemName)
            return *list;
    const NodeClass* cls = registered(itemName);
    return CreateList(itemName, cls ? *cls : NodeClass{});
}

QString TXMLNode::GetText(QStringView name) {
    return valueElement(name, ValueType::Text).text;
}

// Writes through the bound node rather than into the element's text, so that the refusal of text
// beside child elements applies here too.
void TXMLNode::SetText(QStringView name, const QString& value) {
    valueElement(name, ValueType::Text).binding->SetText(value);
}

// Narrowing goes through unsigned types, which wrap by definition: a reading of 4294967297 gives
// 1, and 4294967295 gives -1.
qint32 TXMLNode::GetInt32(QStringView name) {
    return qint32(quint32(quint64(parseInteger(valueElement(name, ValueType::Int32).text, name))));
}

void TXMLNode::SetInt32(QStringView name, qint32 value) {
    valueElement(name, ValueType::Int32).binding->SetText(integerText(value));
}

// Keeps the low 32 bits as well, so a reading of -1 gives 4294967295.
quint32 TXMLNode::GetUInt32(QStringView name) {
    return quint32(quint64(parseInteger(valueElement(name, ValueType::UInt32).text, name)));
}

void TXMLNode::SetUInt32(QStringView name, quint32 value) {
    valueElement(name, ValueType::UInt32).binding->SetText(unsignedText(value));
}

qint64 TXMLNode::GetInt64(QStringView name) {
    return parseInteger(valueElement(name, ValueType::Int64).text, name);
}

void TXMLNode::SetInt64(QStringView name, qint64 value) {
    valueElement(name, ValueType::Int64).binding->SetText(integerText(value));
}

double TXMLNode::GetDouble(QStringView name) {
    return parseDouble(valueElement(name, ValueType::Double).text, name);
}

void TXMLNode::SetDouble(QStringView name, double value) {
    valueElement(name, ValueType::Double).binding->SetText(doubleText(value));
}

// Elements already present are overwritten where they stand, text ones included; missing ones are
// appended. Without doNodeAutoCreate the first missing one raises BindingError.
void TXMLNode::ZeraValores() {
    if (!m_type)
        return;
    for (const ElementSpec& e : m_type->elements) {
        if (e.kind != ElementKind::Value)
            continue;
        const QStringView name(e.name.data(), qsizetype(e.name.size()));
        valueElement(name, e.type).binding->SetText(QStringLiteral("0"));
    }
}

// --- TXMLNodeCollection

TXMLNodeCollection::TXMLNodeCollection(const TypeSpec* type)
    : TXMLNode(type) {}

// Settles the item tag first, then the class registered for it, then m_itemClass, each step using
// the one before. A tag, registration or item class already set is kept, which is how
// TXMLColecaoDe gets its ItemT instead of the generic class.
void TXMLNodeCollection::AfterConstruction() {
    if (type() && type()->kind == TypeKind::Collection) {
        if (m_itemTag.isEmpty())
            m_itemTag = QStringView(type()->itemTag).toString();
        if (!registered(m_itemTag))
            RegisterChildNode(m_itemTag, NodeClass::generic(type()->itemType));
    }
    if (!m_itemClass.create) {
        if (const NodeClass* cls = registered(m_itemTag))
            m_itemClass = *cls;
    }
    TXMLNode::AfterConstruction();
}

// For a list this is the parent's element, so the children may include elements of other tags.
detail::Element& TXMLNodeCollection::container() const {
    return element();
}

int TXMLNodeCollection::Count() const {
    int count = 0;
    for (const auto& c : container().children)
        count += c->tag == m_itemTag;
    return count;
}

// The counter moves only on children of the item tag. With children a, b, a and item tag a, index
// 1 gives the third child.
detail::Element* TXMLNodeCollection::itemAt(int index) const {
    int i = 0;
    for (const auto& c : container().children)
        if (c->tag == m_itemTag && i++ == index)
            return c.get();
    return nullptr;
}

TXMLNode& TXMLNodeCollection::bindItem(detail::Element& item) {
    return bind(item, m_itemClass, OwnerDocument());
}

TXMLNode& TXMLNodeCollection::Item(int index) {
    detail::Element* item = index >= 0 ? itemAt(index) : nullptr;
    if (!item)
        throw BindingError(QStringLiteral("A lista %1 de %2 não tem o item %3.")
                               .arg(m_itemTag, NodeName(), QString::number(index)));
    return bindItem(*item);
}

// The position must be an iterator into this container's children. Insertion may reallocate the
// vector, so the new item is taken from the returned iterator and not from the old one.
TXMLNode& TXMLNodeCollection::newItem(std::vector<std::unique_ptr<detail::Element>>::iterator before) {
    detail::Element& c = container();
    if (!c.text.isEmpty())
        throw BindingError(
            QStringLiteral("O elemento %1 contém texto e não pode receber outros elementos.").arg(c.tag));
    auto it = c.children.insert(before, std::make_unique<detail::Element>(m_itemTag, &c));
    return bindItem(**it);
}

// Unlike ChildNodes, adding an item does not depend on doNodeAutoCreate.
TXMLNode& TXMLNodeCollection::Add() {
    if (m_itemTag.isEmpty())
        throw BindingError(QStringLiteral("A coleção %1 não tem o nome de seus itens.").arg(NodeName()));
    return newItem(container().children.end());
}

// The index counts items, not children. With children a, b, a, c and item tag a, Insert(1) goes
// before the second a, while Insert(2) equals Count and goes after c.
TXMLNode& TXMLNodeCollection::Insert(int index) {
    if (m_itemTag.isEmpty())
        throw BindingError(QStringLiteral("A coleção %1 não tem o nome de seus itens.").arg(NodeName()));
    if (index < 0 || index > Count())
        throw BindingError(QStringLiteral("A lista %1 de %2 não tem a posição %3.")
                               .arg(m_itemTag, NodeName(), QString::number(index)));
    auto& children = container().children;
    if (index == Count())
        return newItem(children.end());
    const detail::Element* at = itemAt(index);
    // Turns the item back into its place among all children, which newItem needs.
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == at; });
    return newItem(it);
}

} // namespace zuvera::xmlbind
