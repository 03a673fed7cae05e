/*
 * Checks the XML builder that TVomkXmlSaxBuilder::Create returns for a target path. Its calls add
 * to a document held in memory; Salva() writes that document to the path, and bytes() gives the
 * same content without a file. Encoding and indentation are chosen before the first element, and
 * each EndTag closes the innermost open one. Most tests compare bytes, because the byte order
 * mark, the declaration, tabs and CR LF are part of the result. The rest cover refused calls,
 * large documents and failed saves, including two documents saved together by SalvaJuntos.
 */
#include "data/xml_sax_builder.h"
#include "support/expected_file.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/xml_schema.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDomDocument>
#include <QTemporaryDir>

using zuvera::test::readBytes;
using zuvera::test::sameFileContents;
using zuvera::test::testFile;

namespace {

// Each test gets its own fixture object and so its own empty folder, which is removed with it.
class XmlSaxBuilder : public ::testing::Test {
protected:
    // Only composes the name: neither the file nor a missing sub-folder is created.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(XmlSaxBuilder, WritesALeafOnTheLineOfItsParentsChildrenAndNoFinalLineBreak) {
    const QString file = path(QStringLiteral("remessa.xml"));
    auto xml = TVomkXmlSaxBuilder::Create(file);
    xml->SetEncoding(XmlEncoding::Utf8).Identacao();
    xml->BeginTag(QStringLiteral("remessa"));
    // The value keeps the closing tag on the same line, while the closing tag of an element with
    // children goes on a line of its own.
    xml->BeginTag(QStringLiteral("ano")).AddValue(QStringLiteral("2024")).EndTag(QStringLiteral("ano"));
    xml->EndTag(QStringLiteral("remessa"));
    xml->Salva();

    EXPECT_TRUE(sameFileContents(file, testFile(QStringLiteral("data/expected/xml_sax_remessa.xml"))));
}

TEST_F(XmlSaxBuilder, ClosesEmptyElementsWithTheirAttributesAndKeepsSiblingsAligned) {
    const QString file = path(QStringLiteral("notas.xml"));
    auto xml = TVomkXmlSaxBuilder::Create(file);
    xml->SetEncoding(XmlEncoding::Utf8).Identacao();
    xml->BeginTag(QStringLiteral("remessa")).Comentario(QStringLiteral("notas explicativas"));
    xml->BeginTag(QStringLiteral("notas"));
    // With attributes but no value or child, the element is closed as an empty one, so its start
    // tag cannot be finished before the next call is known.
    xml->BeginTag(QStringLiteral("nota"))
        .AddAttribute(QStringLiteral("numeroNota"), QStringLiteral("1"))
        .AddAttribute(QStringLiteral("tipo"), QStringLiteral("A"))
        .EndTag(QStringLiteral("nota"));
    // An empty name is accepted by EndTag and closes the innermost element, here the second nota.
    xml->BeginTag(QStringLiteral("nota"))
        .AddAttribute(QStringLiteral("numeroNota"), QStringLiteral("2"))
        .EndTag({});
    xml->BeginTag(QStringLiteral("texto")).AddValue(QString()).EndTag(QStringLiteral("texto"));
    xml->EndTag(QStringLiteral("notas"));
    // The closing name is not checked: the innermost element is closed.
    xml->BeginTag(QStringLiteral("codigoOrgao"))
        .AddValue(QStringLiteral("01"))
        .EndTag(QStringLiteral("CodigoOrgao"));
    xml->EndTag(QStringLiteral("remessa"));
    xml->Salva();

    EXPECT_TRUE(sameFileContents(file, testFile(QStringLiteral("data/expected/xml_sax_notas.xml"))));
}

TEST_F(XmlSaxBuilder, WithoutIndentationOrDeclarationWritesOneLineAfterTheByteOrderMark) {
    const QString file = path(QStringLiteral("plano.xml"));
    auto xml = TVomkXmlSaxBuilder::Create(file);
    // Without SetEncoding there is no declaration, but the text is still UTF-8 with its byte order
    // mark.
    xml->BeginTag(QStringLiteral("a")).BeginTag(QStringLiteral("b")).AddValue(QStringLiteral("1")).EndTag({});
    xml->Comentario(QStringLiteral("fim")).EndTag({});
    xml->Salva();
    xml->Salva(); // the buffer is kept: a second save writes the same text

    // Comentario starts a new line even with indentation off, which is where the only CR LF comes
    // from.
    EXPECT_EQ(readBytes(file), QByteArray("\xEF\xBB\xBF<a><b>1</b>\r\n<!--fim--></a>"));
}

TEST_F(XmlSaxBuilder, EscapesMarkupAndKeepsAmpersandsSoReadersGetTheSameText) {
    // Holds both kinds of quotes, both angle brackets and ampersands, and is used as element text
    // and as an attribute, where different characters need escaping.
    const QString value = QStringLiteral("Fundo <FMS> & \"Saúde\" & 'Cia' > 0");
    const QString file = path(QStringLiteral("escape.xml"));
    auto xml = TVomkXmlSaxBuilder::Create(file);
    xml->SetEncoding(XmlEncoding::Utf8).Identacao();
    xml->BeginTag(QStringLiteral("orgao")).BeginTag(QStringLiteral("nome")).AddValue(value).EndTag({});
    xml->BeginTag(QStringLiteral("sigla")).AddAttribute(QStringLiteral("valor"), value).EndTag({});
    xml->EndTag({});
    xml->Salva();

    QDomDocument doc;
    // Parsing the file leaves the form of each escape open: what counts is that a reader gets the
    // same value back.
    ASSERT_TRUE(doc.setContent(readBytes(file)));
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("nome")).text(), value);
    EXPECT_EQ(
        doc.documentElement().firstChildElement(QStringLiteral("sigla")).attribute(QStringLiteral("valor")),
        value);
}

TEST_F(XmlSaxBuilder, LeavesOutAndLogsCharactersXmlForbidsAndKeepsDoubleHyphensOutOfComments) {
    const QString file = path(QStringLiteral("controle.xml"));
    // The capture has to exist before the first value is added, so that no message is missed
    // whether it is logged then or on saving.
    zuvera::test::LogCapture log("zuvera.data.xml");
    auto xml = TVomkXmlSaxBuilder::Create(file);
    xml->SetEncoding(XmlEncoding::Utf8).Identacao();
    xml->BeginTag(QStringLiteral("orgao")).Comentario(QStringLiteral("-- revisado -- em 2024 ---"));
    // The tab is a control character that XML allows, so it must survive between the two that are
    // left out.
    xml->BeginTag(QStringLiteral("nome")).AddValue(QStringLiteral("Fundo\u0001 de\u000BSa\túde")).EndTag({});
    xml->BeginTag(QStringLiteral("sigla")).AddAttribute(QStringLiteral("valor"), QStringLiteral("F\u001FMS"));
    xml->EndTag({}).EndTag({});
    xml->Salva();

    EXPECT_TRUE(zuvera::test::isWellFormedXml(file));
    // Each hyphen followed by another, or by the closing mark, gets a space: "---" at the end
    // becomes "- - - " before "-->". The comment line has no tab although the elements beside it
    // do. The literal is split after \xBA because the letters "de" are hex digits and would be
    // read as part of the escape.
    EXPECT_EQ(readBytes(file),
              QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<orgao>\r\n"
                         "<!--- - revisado - - em 2024 - - - -->\r\n"
                         "\t<nome>Fundo deSa\t\xC3\xBA"
                         "de</nome>\r\n"
                         "\t<sigla valor=\"FMS\"/>\r\n</orgao>"));
    // The place named is the element for a value and the attribute's name for an attribute, since
    // the builder has no input lines to count.
    EXPECT_EQ(
        log.messages(),
        QStringList(
            {QStringLiteral("Caractere U+0001 não aceito em XML omitido em <nome> do arquivo ") + file,
             QStringLiteral("Caractere U+000B não aceito em XML omitido em <nome> do arquivo ") + file,
             QStringLiteral("Caractere U+001F não aceito em XML omitido em o atributo valor do arquivo ") +
                 file}));
}

TEST_F(XmlSaxBuilder, TheAnsiVariantDeclaresAndWritesLatin1WithReferencesForOtherCharacters) {
    const QString file = path(QStringLiteral("ansi.xml"));
    auto xml = TVomkXmlSaxBuilder::Create(file);
    xml->SetEncoding(XmlEncoding::Ansi);
    xml->BeginTag(QStringLiteral("d")).AddValue(QStringLiteral("São – €")).EndTag({});
    xml->Salva();

    const QByteArray bytes = readBytes(file);
    // In Latin-1 ã is the single byte E3; the dash U+2013 becomes &#8211; and the euro sign U+20AC
    // becomes &#8364;. This variant has no byte order mark, and without indentation no line break
    // follows the declaration.
    EXPECT_EQ(bytes,
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><d>S\xE3o &#8211; &#8364;</d>"));
    // A reader must turn the references back into the original characters.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(bytes));
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("São – €"));
}

TEST_F(XmlSaxBuilder, RefusesCallsThatWouldBreakTheDocumentAndWritesNothingForThem) {
    const QString attributeError =
        QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag.");
    const QString noTagError =
        QStringLiteral("TVomkXmlSaxBuilder: Não foi possível identificar a última tag aberta.");
    using Steps = std::function<void(IVomkXmlSaxBuilder&)>;
    const auto attribute = [](IVomkXmlSaxBuilder& x) {
        x.AddAttribute(QStringLiteral("n"), QStringLiteral("1"));
    };
    // In each case "before" brings a new builder to a certain state and "failing" makes the one
    // call that must be refused there. An attribute is possible only while the start tag is still
    // open, so a value, a child, a comment or the end tag rules it out.
    const struct {
        const char* name;
        Steps before;
        Steps failing;
        QString message;
    } cases[] = {
        {"attribute after a value",
         [](auto& x) { x.BeginTag(QStringLiteral("a")).AddValue(QStringLiteral("v")); }, attribute,
         attributeError},
        {"attribute after a child",
         [](auto& x) { x.BeginTag(QStringLiteral("a")).BeginTag(QStringLiteral("b")).EndTag({}); }, attribute,
         attributeError},
        {"attribute with no element open", [](auto&) {}, attribute, attributeError},
        {"attribute after a closed root", [](auto& x) { x.BeginTag(QStringLiteral("a")).EndTag({}); },
         attribute, attributeError},
        {"attribute after a comment",
         [](auto& x) { x.BeginTag(QStringLiteral("a")).Comentario(QStringLiteral("c")); }, attribute,
         attributeError},
        {"end tag with no element open", [](auto&) {}, [](auto& x) { x.EndTag(QStringLiteral("a")); },
         noTagError},
        {"value with no element open", [](auto&) {}, [](auto& x) { x.AddValue(QStringLiteral("v")); },
         noTagError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("erro.xml"));
        auto xml = TVomkXmlSaxBuilder::Create(file);
        c.before(*xml);
        // Saving must work even with elements still open or none begun; it records the document as
        // it stood before the refused call.
        xml->Salva();
        const QByteArray written = readBytes(file);
        try {
            c.failing(*xml);
            // Without this line a call that raises nothing would pass unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const XmlSaxBuilderError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // The second save must give the same bytes, which shows that the refused call added
        // nothing before it raised.
        xml->Salva();
        EXPECT_EQ(readBytes(file), written);
    }
}

// An element with its value in one step writes what its three steps write,
// at any depth, with or without indentation, whatever the value holds.
TEST_F(XmlSaxBuilder, AnElementInOneStepIsItsThreeSteps) {
    // Covers a plain value, an empty one, accents, markup, a forbidden control character, a lone
    // tab and a character that takes two QChars and four UTF-8 bytes.
    const QString valores[] = {QStringLiteral("2024"),
                               QString(),
                               QStringLiteral("JOSÉ DA SILVA"),
                               QStringLiteral("A & B <c>"),
                               QStringLiteral("JOSE") + QChar(1) + QStringLiteral("SILVA"),
                               QStringLiteral("\t"),
                               QString::fromUcs4(U"\U0001F600", 1)};
    for (const bool indentado : {true, false}) {
        // Writes the whole document either way and returns it from memory; nothing is saved, so
        // both runs can share one path.
        const auto escreve = [&](bool umPasso) {
            auto xml = TVomkXmlSaxBuilder::Create(path(QStringLiteral("valores.xml")));
            xml->SetEncoding(XmlEncoding::Utf8);
            if (indentado)
                xml->Identacao();
            const auto elemento = [&](const QString& nome, const QString& valor) {
                if (umPasso)
                    xml->AddElement(nome, valor);
                else
                    xml->BeginTag(nome).AddValue(valor).EndTag(nome);
            };
            xml->BeginTag(QStringLiteral("Anexo14"));
            for (const QString& valor : valores) {
                // The same value is written one level down and again three levels down, and one
                // element name has letters outside ASCII.
                elemento(QStringLiteral("Valor"), valor);
                xml->BeginTag(QStringLiteral("Lista")).BeginTag(QStringLiteral("Registro"));
                elemento(QStringLiteral("Nome"), valor);
                elemento(QStringLiteral("Descrição"), valor);
                xml->EndTag(QStringLiteral("Registro")).EndTag(QStringLiteral("Lista"));
            }
            xml->EndTag(QStringLiteral("Anexo14"));
            return xml->bytes();
        };
        const QByteArray passos = escreve(false);
        // Comparing the two runs alone would miss an error they share, so one line is checked by
        // its text: Nome lies inside Anexo14, Lista and Registro, hence three tabs. It applies
        // only to the indented run.
        EXPECT_TRUE(passos.contains("\t\t\t<Nome>2024</Nome>") || !indentado);
        EXPECT_EQ(escreve(true), passos) << (indentado ? "indented" : "one line");
    }
}

// A document of several megabytes is held in pieces: what is saved, and
// what bytes() gives, is the document written element by element, whatever
// piece each element, empty element, attribute or converted value fell in.
TEST_F(XmlSaxBuilder, ADocumentOfManyMegabytesIsSavedAsWritten) {
    // Both encodings are tried because the same text has different lengths: é takes two bytes in
    // UTF-8 and one in Latin-1.
    for (const XmlEncoding encoding : {XmlEncoding::Utf8, XmlEncoding::Ansi}) {
        const QString file = path(QStringLiteral("grande.xml"));
        auto xml = TVomkXmlSaxBuilder::Create(file);
        xml->SetEncoding(encoding).Identacao().BeginTag(QStringLiteral("Raiz"));
        // The expected text is built by hand beside the builder's calls; the mark and the
        // declaration, which depend on the encoding, are put in front at the end.
        QString esperado = QStringLiteral("<Raiz>");
        for (int i = 0; esperado.size() < 2'500'000; ++i) {
            const QString n = QString::number(i);
            // Values of every length, so that pieces end at every kind of step.
            const QString valor = n + QString(i % 97, u'x');
            // A number divisible by both 7 and 11, such as 77, takes this branch, as does 0.
            if (i % 7 == 0) {
                xml->BeginTag(QStringLiteral("Vazio")).AddAttribute(QStringLiteral("n"), n).EndTag({});
                esperado += QStringLiteral("\r\n\t<Vazio n=\"") + n + QStringLiteral("\"/>");
            } else if (i % 11 == 0) {
                xml->AddElement(QStringLiteral("Ação"), QStringLiteral("é ") + valor);
                esperado += QStringLiteral("\r\n\t<Ação>é ") + valor + QStringLiteral("</Ação>");
            } else {
                xml->BeginTag(QStringLiteral("Grupo")).AddElement(QStringLiteral("Valor"), valor).EndTag({});
                esperado += QStringLiteral("\r\n\t<Grupo>\r\n\t\t<Valor>") + valor +
                            QStringLiteral("</Valor>\r\n\t</Grupo>");
            }
        }
        xml->EndTag({});
        esperado += QStringLiteral("\r\n</Raiz>");
        // All characters used here exist in Latin-1, so toLatin1() loses nothing and the expected
        // text needs no references.
        const QByteArray documento =
            encoding == XmlEncoding::Utf8
                ? QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + esperado.toUtf8()
                : QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n") + esperado.toLatin1();
        // bytes() is called before Salva(), so it must leave the pieces in place for the save to
        // write them all.
        EXPECT_EQ(xml->bytes(), documento);
        xml->Salva();
        EXPECT_EQ(readBytes(file), documento);
    }
}

TEST_F(XmlSaxBuilder, ReportsAFileThatCannotBeWritten) {
    // The folder "falta" does not exist. Creating the builder and adding elements must still work;
    // only the save touches the disk and raises.
    auto xml = TVomkXmlSaxBuilder::Create(path(QStringLiteral("falta/remessa.xml")));
    xml->BeginTag(QStringLiteral("remessa")).EndTag({});
    EXPECT_THROW(xml->Salva(), XmlSaxBuilderError);
}

// The annex 14 pair on a full disk: neither document is replaced.
TEST(XmlSaxBuilderPair, OnAFullDiskNeitherDocumentIsReplaced) {
    zuvera::test::FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString first = disk.filePath(QStringLiteral("principal.xml"));
    const QString second = disk.filePath(QStringLiteral("complementar.xml"));
    for (const QString& path : {first, second}) {
        // Each file is closed at the end of its pass through the loop, so both earlier documents
        // are written out before the disk is filled.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("anterior");
    }
    disk.fill();
    const auto a = TVomkXmlSaxBuilder::Create(first);
    const auto b = TVomkXmlSaxBuilder::Create(second);
    a->SetEncoding(XmlEncoding::Utf8).BeginTag(QStringLiteral("Anexo14")).EndTag(QStringLiteral("Anexo14"));
    b->SetEncoding(XmlEncoding::Utf8).BeginTag(QStringLiteral("Dados")).EndTag(QStringLiteral("Dados"));
    try {
        // Only plain pointers are passed; a and b keep ownership and must outlive the call.
        SalvaJuntos({a.get(), b.get()});
        ADD_FAILURE() << "a full disk was not told";
    } catch (const XmlSaxBuilderError& e) {
        // The error names the first document, and the second must stay untouched as well.
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não foi possível gravar o arquivo %1: disco cheio").arg(first));
    }
    EXPECT_EQ(readBytes(first), "anterior");
    EXPECT_EQ(readBytes(second), "anterior");
    // Only the two names may remain: no temporary file is left from either document.
    EXPECT_EQ(disk.entries(),
              (QStringList{QStringLiteral("complementar.xml"), QStringLiteral("principal.xml")}));
}

} // namespace
