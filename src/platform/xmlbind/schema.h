#pragma once

#include <span>
#include <string_view>

// Constant tables that describe the complex types of a court schema: one
// table per type, its elements in schema order. The binding classes take
// their element names, value types and child classes from these tables, so
// adding a document is adding tables.
namespace zuvera::xmlbind {

// How a simple element's text is read and written (value_text.h).
enum class ValueType { Text, Int32, UInt32, Int64, Double };

enum class ElementKind {
    Value, // a simple element: text only
    Child, // a complex child that occurs once (a node or a collection type)
    List   // an element repeated among the other children of its parent
};

// A node type has a fixed sequence of named children; a collection type
// holds one repeated item element and nothing else.
enum class TypeKind { Node, Collection };

struct TypeSpec;

struct ElementSpec {
    std::u16string_view name{};
    ElementKind kind = ElementKind::Value;
    ValueType type = ValueType::Text;
    // Child: the child's type; List: the type of each repeated element.
    const TypeSpec* bound = nullptr;
};

struct TypeSpec {
    // The schema's type name ("Remessa", "CreditoSuplementarTipo"); the
    // binding class is "TXML" + this name.
    std::u16string_view name{};
    TypeKind kind = TypeKind::Node;
    std::span<const ElementSpec> elements{}; // Node types
    std::u16string_view itemTag{};           // Collection types
    const TypeSpec* itemType = nullptr;      // Collection types

    // The element of that name, or null.
    constexpr const ElementSpec* find(std::u16string_view elementName) const {
        for (const ElementSpec& e : elements)
            if (e.name == elementName)
                return &e;
        return nullptr;
    }
};

constexpr ElementSpec value(std::u16string_view name, ValueType type) {
    return {name, ElementKind::Value, type, nullptr};
}
constexpr ElementSpec child(std::u16string_view name, const TypeSpec& type) {
    return {name, ElementKind::Child, ValueType::Text, &type};
}
constexpr ElementSpec list(std::u16string_view itemName, const TypeSpec& itemType) {
    return {itemName, ElementKind::List, ValueType::Text, &itemType};
}

constexpr TypeSpec nodeType(std::u16string_view name, std::span<const ElementSpec> elements) {
    return {name, TypeKind::Node, elements, {}, nullptr};
}
constexpr TypeSpec collectionType(std::u16string_view name, std::u16string_view itemTag,
                                  const TypeSpec& itemType) {
    return {name, TypeKind::Collection, {}, itemTag, &itemType};
}

} // namespace zuvera::xmlbind
