/*
 * Checks the tree that builds XML from tables of permitted elements. The constexpr specs list a
 * type's elements and their kinds, and a node bound to a spec refuses names and value types that
 * are not in it. The document hands out the root binding, calls on that node create the elements
 * below it, and XML() or Text() turns the tree into lines. Elements stand in the order they were
 * first touched, not in table order, unless they are inserted at a position.
 */
#include "platform/xmlbind/binding_error.h"
#include "platform/xmlbind/xml_document.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Lines in a failure message as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zuvera::xmlbind {
namespace {

// A small schema of every kind: a root with values, a complex child, a
// collection of bodies and a list of risks among its other children.
constexpr ElementSpec kOrgaoElementos[] = {
    value(u"codigoOrgao", ValueType::UInt32),
    value(u"nomeOrgao", ValueType::Text),
};
constexpr TypeSpec kOrgao = nodeType(u"OrgaoTipo", kOrgaoElementos);
// A collection is an element of its own, orgaos, that holds the orgao items. The type name returns
// in error messages with TXML in front, here as TXMLOrgaosTipo.
constexpr TypeSpec kOrgaos = collectionType(u"OrgaosTipo", u"orgao", kOrgao);

constexpr ElementSpec kDetalheElementos[] = {
    value(u"valor", ValueType::Double),
    value(u"quantidade", ValueType::Int32),
};
constexpr TypeSpec kDetalhe = nodeType(u"DetalheTipo", kDetalheElementos);

constexpr ElementSpec kRiscoElementos[] = {value(u"descricao", ValueType::Text)};
constexpr TypeSpec kRisco = nodeType(u"RiscoTipo", kRiscoElementos);

// The risco elements have no container: they lie directly under the root between its other
// children. The order of this table matters to ZeraValores; other writes follow the order of first
// touch. The specs used here have to be defined above.
constexpr ElementSpec kRaizElementos[] = {
    value(u"codigo", ValueType::Int64), child(u"detalhe", kDetalhe),
    child(u"orgaos", kOrgaos),          list(u"risco", kRisco),
    value(u"nome", ValueType::Text),
};
constexpr TypeSpec kRaiz = nodeType(u"Raiz", kRaizElementos);

// A document with its root, new for each case. Members are initialised in the order they are
// declared, so doc has to stay above raiz, which is taken from it. The constructor body runs last:
// the options are set after the root exists but before anything is put into it.
struct Documento {
    Documento() { doc.SetOptions(TXMLDocOption::doNodeAutoCreate | TXMLDocOption::doNodeAutoIndent); }
    TXMLDocument doc;
    TXMLNode& raiz = doc.GetDocBinding(u"raiz", NodeClass::generic(&kRaiz));
};

// One way of filling the root and the text it must give. The loop puts the XML declaration in
// front of the expected lines, so the cases leave it out.
struct BindingCase {
    const char* name;
    std::function<void(TXMLNode&)> write;
    QStringList expected; // the lines below the declaration
};

TEST(XmlNodeTest, ElementsStandInTheOrderTheyAreFirstTouched) {
    const BindingCase cases[] = {
        {"first touch appends",
         [](TXMLNode& r) {
             // The table lists codigo first, yet nome comes first in the output because it was
             // touched first.
             r.SetText(u"nome", QStringLiteral("Prefeitura"));
             r.SetInt64(u"codigo", -1500);
         },
         {"<raiz>", "  <nome>Prefeitura</nome>", "  <codigo>-1500</codigo>", "</raiz>"}},
        {"a rewrite keeps the place",
         [](TXMLNode& r) {
             r.SetInt64(u"codigo", 1);
             r.SetText(u"nome", QStringLiteral("A"));
             // The element already exists, so only its text changes and it stays in front of nome.
             r.SetInt64(u"codigo", 2);
         },
         {"<raiz>", "  <codigo>2</codigo>", "  <nome>A</nome>", "</raiz>"}},
        {"reading a complex child creates it empty at the end",
         [](TXMLNode& r) {
             r.SetText(u"nome", QStringLiteral("A"));
             // The result is not used: the call alone creates the element, which is written as
             // <detalhe/> because it holds nothing.
             r.Child(u"detalhe");
         },
         {"<raiz>", "  <nome>A</nome>", "  <detalhe/>", "</raiz>"}},
        {"an untouched document is its root alone", [](TXMLNode&) {}, {"<raiz/>"}},
        {"nomeOrgao written before codigoOrgao comes first",
         [](TXMLNode& r) {
             // The Child call creates the container, and Add puts a new orgao into it and returns
             // that item for the values.
             TXMLNode& orgao = r.Child<TXMLNodeCollection>(u"orgaos").Add();
             orgao.SetText(u"nomeOrgao", QStringLiteral("Câmara"));
             orgao.SetUInt32(u"codigoOrgao", 7);
         },
         {"<raiz>", "  <orgaos>", "    <orgao>", "      <nomeOrgao>Câmara</nomeOrgao>",
          "      <codigoOrgao>7</codigoOrgao>", "    </orgao>", "  </orgaos>", "</raiz>"}},
        {"three adds in order",
         [](TXMLNode& r) {
             auto& orgaos = r.Child<TXMLNodeCollection>(u"orgaos");
             for (quint32 i = 1; i <= 3; ++i)
                 orgaos.Add().SetUInt32(u"codigoOrgao", i);
             EXPECT_EQ(orgaos.Count(), 3);
             EXPECT_EQ(orgaos.Item(0).GetUInt32(u"codigoOrgao"), 1u);
         },
         {"<raiz>", "  <orgaos>", "    <orgao>", "      <codigoOrgao>1</codigoOrgao>", "    </orgao>",
          "    <orgao>", "      <codigoOrgao>2</codigoOrgao>", "    </orgao>", "    <orgao>",
          "      <codigoOrgao>3</codigoOrgao>", "    </orgao>", "  </orgaos>", "</raiz>"}},
        {"insert at 0 then add",
         [](TXMLNode& r) {
             auto& orgaos = r.Child<TXMLNodeCollection>(u"orgaos");
             orgaos.Add().SetUInt32(u"codigoOrgao", 1);
             // Inserting at 0 moves the first item to position 1, as the check below confirms. The
             // next Add still goes to the end, which gives 2, 1, 3.
             orgaos.Insert(0).SetUInt32(u"codigoOrgao", 2);
             orgaos.Add().SetUInt32(u"codigoOrgao", 3);
             EXPECT_EQ(orgaos.Item(1).GetUInt32(u"codigoOrgao"), 1u);
         },
         {"<raiz>", "  <orgaos>", "    <orgao>", "      <codigoOrgao>2</codigoOrgao>", "    </orgao>",
          "    <orgao>", "      <codigoOrgao>1</codigoOrgao>", "    </orgao>", "    <orgao>",
          "      <codigoOrgao>3</codigoOrgao>", "    </orgao>", "  </orgaos>", "</raiz>"}},
        {"a list add goes after the other siblings and is counted by its name",
         [](TXMLNode& r) {
             // Fetching the list creates no element. It is a view of those children of the root
             // that are called risco.
             TXMLNodeCollection& riscos = r.List(u"risco");
             riscos.Add().SetText(u"descricao", QStringLiteral("um"));
             r.SetText(u"nome", QStringLiteral("A"));
             riscos.Add().SetText(u"descricao", QStringLiteral("dois"));
             EXPECT_EQ(riscos.Count(), 2);
             // The root counts risco, nome and risco, while the list counts only its own two.
             EXPECT_EQ(r.ChildCount(), 3);
             EXPECT_EQ(riscos.Item(1).GetText(u"descricao"), QStringLiteral("dois"));
             // The position counts only risco elements, so 1 means directly before the second one.
             // The new element therefore lands after nome, not straight after the first risco.
             riscos.Insert(1).SetText(u"descricao", QStringLiteral("meio"));
         },
         {"<raiz>", "  <risco>", "    <descricao>um</descricao>", "  </risco>", "  <nome>A</nome>",
          "  <risco>", "    <descricao>meio</descricao>", "  </risco>", "  <risco>",
          "    <descricao>dois</descricao>", "  </risco>", "</raiz>"}},
        {"the zero pass puts the values in table order",
         [](TXMLNode& r) {
             // Creates only the simple values, with 0 even in the text element nome. detalhe,
             // orgaos and risco are left out, so detalhe comes after nome when it is touched on
             // the next line.
             r.ZeraValores();
             TXMLNode& detalhe = r.Child(u"detalhe");
             detalhe.ZeraValores();
             // The zero pass has already fixed the places as valor, then quantidade. Setting them
             // in the opposite order changes only their texts.
             detalhe.SetInt32(u"quantidade", -3);
             detalhe.SetDouble(u"valor", 2.5);
         },
         {"<raiz>", "  <codigo>0</codigo>", "  <nome>0</nome>", "  <detalhe>", "    <valor>2.5</valor>",
          "    <quantidade>-3</quantidade>", "  </detalhe>", "</raiz>"}},
    };
    for (const BindingCase& c : cases) {
        // Each case needs a new document, because elements from an earlier one would keep their
        // places.
        Documento d;
        c.write(d.raiz);
        QStringList expected{QStringLiteral("<?xml version=\"1.0\"?>")};
        expected += c.expected;
        EXPECT_EQ(d.doc.XML(), expected) << c.name;
    }
}

// Each call must raise a BindingError with exactly the given message. Names are compared with
// their case, so "Nome" is unknown although nome exists. Value types must match exactly: a 32-bit
// integer is refused for a 64-bit element even though it would fit. In the last case the
// collection is still empty, so it has no position 1.
TEST(XmlNodeTest, RefusesNamesAndTypesItsTableDoesNotHave) {
    const struct {
        const char* name;
        std::function<void(TXMLNode&)> write;
        QString message;
    } cases[] = {
        {"unknown name", [](TXMLNode& r) { r.SetText(u"nomeOrgao", QStringLiteral("x")); },
         QStringLiteral("O elemento nomeOrgao não pertence ao tipo TXMLRaiz.")},
        {"unknown child", [](TXMLNode& r) { r.ChildNodes(u"Nome"); },
         QStringLiteral("O elemento Nome não pertence ao tipo TXMLRaiz.")},
        {"other value type", [](TXMLNode& r) { r.SetInt32(u"codigo", 1); },
         QStringLiteral("O elemento codigo do tipo TXMLRaiz é inteiro de 64 bits, não inteiro de 32 bits.")},
        {"a value read as a child", [](TXMLNode& r) { r.Child(u"nome"); },
         QStringLiteral("O elemento nome do tipo TXMLRaiz é um elemento simples.")},
        {"a list read as a child", [](TXMLNode& r) { r.Child(u"risco"); },
         QStringLiteral("O elemento risco do tipo TXMLRaiz é uma lista.")},
        {"a collection item of another name", [](TXMLNode& r) { r.Child(u"orgaos").ChildNodes(u"orgao2"); },
         QStringLiteral("O elemento orgao2 não pertence ao tipo TXMLOrgaosTipo.")},
        {"text into a parent",
         [](TXMLNode& r) {
             // This gives detalhe an element of its own first; the refusal that follows is about
             // text for an element that contains others.
             r.Child(u"detalhe").SetDouble(u"valor", 1);
             r.ChildNodes(u"detalhe").SetText(QStringLiteral("x"));
         },
         QStringLiteral("O elemento detalhe contém outros elementos e não pode receber texto.")},
        {"an item past the end", [](TXMLNode& r) { r.Child<TXMLNodeCollection>(u"orgaos").Insert(1); },
         QStringLiteral("A lista orgao de orgaos não tem a posição 1.")},
    };
    for (const auto& c : cases) {
        Documento d;
        try {
            // Only BindingError is caught. Anything else that is thrown ends the test as a
            // failure, and so does a call that returns normally.
            c.write(d.raiz);
            ADD_FAILURE() << c.name << ": nothing raised";
        } catch (const BindingError& e) {
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
    }
}

TEST(XmlNodeTest, ReachingAnElementTwiceGivesTheSameBinding) {
    Documento d;
    TXMLNode& primeiro = d.raiz.Child(u"detalhe");
    // A sibling is added between the two calls, to show that a binding keeps its address while its
    // parent grows. The other tests depend on this when they hold references to nodes and lists.
    d.raiz.SetText(u"nome", QStringLiteral("A"));
    EXPECT_EQ(&d.raiz.Child(u"detalhe"), &primeiro);
    EXPECT_EQ(&d.doc.GetDocBinding(u"raiz", NodeClass::generic(&kRaiz)), &d.raiz);
    // A document has one root. Asking for it again by its name gives the same binding, but a
    // second name is refused.
    EXPECT_THROW(d.doc.GetDocBinding(u"outra", NodeClass::generic(&kRaiz)), BindingError);
}

TEST(XmlNodeTest, ValuesReadBackAsWritten) {
    Documento d;
    TXMLNode& detalhe = d.raiz.Child(u"detalhe");
    detalhe.SetDouble(u"valor", -0.000001);
    detalhe.SetInt32(u"quantidade", std::numeric_limits<qint32>::min());
    d.raiz.SetInt64(u"codigo", std::numeric_limits<qint64>::max());
    EXPECT_EQ(detalhe.GetDouble(u"valor"), -0.000001);
    EXPECT_EQ(detalhe.GetInt32(u"quantidade"), std::numeric_limits<qint32>::min());
    EXPECT_EQ(d.raiz.GetInt64(u"codigo"), std::numeric_limits<qint64>::max());
    // The element holds the invariant text with its exponent, and GetDouble above turned it back
    // into the same number.
    EXPECT_EQ(detalhe.ChildNodes(u"valor").Text(), QStringLiteral("-1E-6"));
    // Reading creates the element; its empty text is no number.
    EXPECT_THROW(d.raiz.GetInt64(u"nome"), BindingError); // a text element
    try {
        // A new document is needed, because quantidade already has a value in the one above.
        Documento vazio;
        vazio.raiz.Child(u"detalhe").GetInt32(u"quantidade");
        ADD_FAILURE() << "an empty number was read";
    } catch (const ValueConversionError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("O valor \"\" do elemento quantidade não é um número inteiro."));
    }
}

TEST(XmlDocumentTest, EscapesMarkupAndDropsWhatXmlForbids) {
    Documento d;
    // The vertical tab, U+0001 and a surrogate without its partner cannot stand in XML 1.0 and are
    // dropped, while the ordinary tab stays. The surrogate is added as a QChar because a string
    // literal cannot name one. Quotes need no escaping inside an element's text.
    d.raiz.SetText(u"nome", QStringLiteral("A & B <Ltda> \"x\"\v–\u0001\tfim ") + QChar(0xD800));
    const DocumentText text = d.doc.Text();
    EXPECT_EQ(text.lines, (QStringList{QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<raiz>"),
                                       QStringLiteral("  <nome>A &amp; B &lt;Ltda&gt; \"x\"–\tfim </nome>"),
                                       QStringLiteral("</raiz>")}));
    // Each dropped character is reported with the element it stood in, in the order of the text,
    // so the loss can be told to the user.
    EXPECT_EQ(text.dropped, (QList<DroppedCharacter>{{QStringLiteral("nome"), 0x0B},
                                                     {QStringLiteral("nome"), 0x01},
                                                     {QStringLiteral("nome"), 0xD800}}));
}

TEST(XmlDocumentTest, OptionsDecideCreationAndIndentation) {
    // Built without Documento, which would set the options. By default elements are created but
    // not indented, so the whole tree stands on one line.
    TXMLDocument doc;
    TXMLNode& raiz = doc.GetDocBinding(u"raiz", NodeClass::generic(&kRaiz));
    raiz.SetInt64(u"codigo", 5); // auto-create is the default
    raiz.Child(u"detalhe").SetInt32(u"quantidade", 2);
    EXPECT_EQ(
        doc.XML(),
        (QStringList{
            QStringLiteral("<?xml version=\"1.0\"?>"),
            QStringLiteral("<raiz><codigo>5</codigo><detalhe><quantidade>2</quantidade></detalhe></raiz>")}));

    // An empty set turns auto-create off. codigo exists already and can still be read; nome does
    // not, so writing it now fails instead of adding it.
    doc.SetOptions({});
    EXPECT_EQ(raiz.GetInt64(u"codigo"), 5);
    try {
        raiz.SetText(u"nome", QStringLiteral("x"));
        ADD_FAILURE() << "created without auto-create";
    } catch (const BindingError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O elemento nome não foi encontrado em raiz."));
    }
}

} // namespace
} // namespace zuvera::xmlbind
