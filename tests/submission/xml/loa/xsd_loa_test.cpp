/*
 * Checks the classes bound to the LOA document against the schema and against the exact text they
 * produce. The first test walks the type tables from the root, writes a value in every element and
 * validates the saved file, so an element misnamed or out of order in a table shows up as a schema
 * error. The second uses the typed accessors by hand and checks that elements appear only when
 * reached, and in the order they are reached. Both bind the root through novo(), which sets the
 * document's options first.
 */
#include "platform/xmlbind/xml_document.h"
#include "submission/xml/loa/xsd_loa.h"
#include "support/expected_file.h"
#include "support/xml_schema.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace zuvera::xml::xsd_loa {
namespace {

// The options must be set before the root is bound: the tests reach elements that do not exist yet
// and count on their being created, and the expected text is indented. The same document is
// returned so that the binding can be chained.
xmlbind::TXMLDocument& novo(xmlbind::TXMLDocument& doc) {
    doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate | xmlbind::TXMLDocOption::doNodeAutoIndent);
    return doc;
}

// The view shares the characters of n and copies nothing, so it is good only while the table's
// name lives. The cast is needed because braces reject the narrowing from size_t.
QStringView nome(std::u16string_view n) {
    return {n.data(), qsizetype(n.size())};
}

// A text the schema takes for the element: the classification codes have
// their lengths, every other text is "01".
QString textoDe(QStringView elemento) {
    // These three codes would not pass with the common "01". A new element with a length rule of
    // its own needs a case here, or the schema check in the first test fails.
    if (elemento == u"codigoSubfuncao")
        return QStringLiteral("122");
    if (elemento == u"codigoPrograma" || elemento == u"codigoAcao")
        return QStringLiteral("0001");
    return QStringLiteral("01");
}

// Writes every element a type's table names, in table order, with one item
// in every list, so the whole tree reaches the document.
void preencheTudo(xmlbind::TXMLNode& no) {
    // A node without a type has no table to walk. The assertion ends only this level of the
    // recursion; the callers go on with their other elements.
    const xmlbind::TypeSpec* tipo = no.type();
    ASSERT_NE(tipo, nullptr) << no.NodeName().toStdString();
    // A list has no values of its own to write: one item is appended and filled in its place. The
    // kind has just been checked, which is what makes the static_cast valid.
    if (tipo->kind == xmlbind::TypeKind::Collection) {
        preencheTudo(static_cast<xmlbind::TXMLNodeCollection&>(no).Add());
        return;
    }
    // Elements are written in table order, and that is the order they take in the document, so the
    // schema's sequences check the tables as well. Child elements are descended into and the rest
    // get a value by type. Signed amounts get -1, so the schema must take negative values;
    // unsigned ones get 1.
    for (const xmlbind::ElementSpec& e : tipo->elements) {
        if (e.kind == xmlbind::ElementKind::Child)
            preencheTudo(no.Child(nome(e.name)));
        else if (e.type == xmlbind::ValueType::Text)
            no.SetText(nome(e.name), textoDe(nome(e.name)));
        else if (e.type == xmlbind::ValueType::UInt32)
            no.SetUInt32(nome(e.name), 1);
        else
            no.SetInt64(nome(e.name), -1);
    }
}

TEST(XsdLoaTest, EveryElementOfTheUnitStandsWhereTheSchemaPutsIt) {
    xmlbind::TXMLDocument doc;
    TXMLRemessa& remessa = novo(doc).GetDocBinding<TXMLRemessa>(u"remessa");
    preencheTudo(remessa);
    // These two come after preencheTudo, which fills texts with "01", neither a date nor an
    // eleven-digit CPF. Called earlier, they would be overwritten.
    remessa.setDataCriacao(QStringLiteral("2024-03-05"));
    remessa.setCpfGestor(QStringLiteral("12345678909"));

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("LOA.XML"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // XML() gives the document as lines. Its declaration names no encoding, which in XML means
    // UTF-8, so the bytes must be UTF-8 too.
    f.write(doc.XML().join(u'\n').toUtf8());
    // Closed by hand because f is still in scope: bytes left in its buffer would be missing when
    // the validator reads the file.
    f.close();
    EXPECT_TRUE(
        test::validatesAgainstSchema(arquivo, test::testFile(QStringLiteral("submission/xml/data/loa.xsd"))));

    // Each list and item is bound to its own class, down to the sixth level.
    TXMLAcaoA06Tipo& acao = remessa.anexo06()
                                .orgaosA06()
                                .Item(0)
                                .unidadesA06()
                                .Item(0)
                                .funcoesA06()
                                .Item(0)
                                .subfuncoesA06()
                                .Item(0)
                                .programasA06()
                                .Item(0)
                                .acoesA06()
                                .Item(0);
    // -1 is what preencheTudo wrote in signed elements, so reading it back through the typed
    // accessors shows that they reach the same nodes as the tables.
    EXPECT_EQ(acao.valorAtividade(), -1);
    EXPECT_EQ(remessa.anexo09().orgaosA09().Item(0).unidadesA09().Item(0).valorFuncaoEncargosEspeciais(), -1);
}

TEST(XsdLoaTest, ListsAndItemsComeIntoTheDocumentAsTheyAreReached) {
    xmlbind::TXMLDocument doc;
    TXMLRemessa& remessa = novo(doc).GetDocBinding<TXMLRemessa>(u"remessa");
    remessa.setCodigoOrgao(123);

    // Only the revenue list is reached: anexo02 holds it alone, and
    // reaching the annex again finds the same element.
    IXMLReceitaA02Tipo& receita = remessa.anexo02().receitasA02().Add();
    receita.setCodigoReceita(QStringLiteral("1112500100"));
    receita.setValorReceita(-250);
    // The second item gets only a value. Zero is written like any other number, while its
    // codigoReceita, never set, does not appear at all.
    remessa.anexo02().receitasA02().Add().setValorReceita(0);

    // Two bodies of the same code stay two items, in the order appended;
    // the body's name written first stands first.
    IXMLOrgaosA06Tipo& orgaos = remessa.anexo06().orgaosA06();
    IXMLOrgaoA06Tipo& primeiro = orgaos.Add();
    // Name before code, the reverse of the second line of habit in such items, and with an
    // ampersand that is escaped only in the document's text.
    primeiro.setNomeOrgao(QStringLiteral("Câmara & Secretaria"));
    primeiro.setCodigoOrgao(QStringLiteral("01"));
    orgaos.Add().setCodigoOrgao(QStringLiteral("01"));
    EXPECT_EQ(orgaos.Count(), 2);

    // The whole text is compared, so an annex or list created without being reached, such as
    // anexo01, would fail here.
    EXPECT_EQ(doc.XML(), (QStringList{
                             QStringLiteral("<?xml version=\"1.0\"?>"),
                             QStringLiteral("<remessa>"),
                             QStringLiteral("  <codigoOrgao>123</codigoOrgao>"),
                             QStringLiteral("  <anexo02>"),
                             QStringLiteral("    <receitasA02>"),
                             QStringLiteral("      <receitaA02>"),
                             QStringLiteral("        <codigoReceita>1112500100</codigoReceita>"),
                             QStringLiteral("        <valorReceita>-250</valorReceita>"),
                             QStringLiteral("      </receitaA02>"),
                             QStringLiteral("      <receitaA02>"),
                             QStringLiteral("        <valorReceita>0</valorReceita>"),
                             QStringLiteral("      </receitaA02>"),
                             QStringLiteral("    </receitasA02>"),
                             QStringLiteral("  </anexo02>"),
                             QStringLiteral("  <anexo06>"),
                             QStringLiteral("    <orgaosA06>"),
                             QStringLiteral("      <orgaoA06>"),
                             QStringLiteral("        <nomeOrgao>Câmara &amp; Secretaria</nomeOrgao>"),
                             QStringLiteral("        <codigoOrgao>01</codigoOrgao>"),
                             QStringLiteral("      </orgaoA06>"),
                             QStringLiteral("      <orgaoA06>"),
                             QStringLiteral("        <codigoOrgao>01</codigoOrgao>"),
                             QStringLiteral("      </orgaoA06>"),
                             QStringLiteral("    </orgaosA06>"),
                             QStringLiteral("  </anexo06>"),
                             QStringLiteral("</remessa>"),
                         }));
}

} // namespace
} // namespace zuvera::xml::xsd_loa
