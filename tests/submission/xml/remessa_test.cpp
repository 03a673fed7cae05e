/*
 * Checks the helpers that build the header and the amounts of the court's XML documents, then the
 * schemas that judge whole documents. The helper tests run small tables of inputs against exact
 * results, refusals included. The two schema tests take a stored expected document, replace one
 * element in its bytes and validate the outcome through a temporary file. The unaltered document
 * has to pass first, which shows that a later refusal comes from the one element changed.
 */
#include "data/erros.h"
#include "platform/xmlbind/xml_document.h"
#include "submission/text/registro_texto.h"
#include "submission/xml/erro_xml.h"
#include "submission/xml/remessa.h"
#include "submission/xml/valor_xml.h"
#include "support/expected_file.h"
#include "support/xml_schema.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace zuvera::xml {
namespace {

TEST(RemessaTest, TheHeaderValuesComeFromTheEntityAsTheCourtReadsThem) {
    // The punctuation of a CPF or CNPJ goes, but the function is no plain digit filter: " 12a"
    // comes back whole, space and letter included, where a filter would give "12". An empty
    // document number stays empty instead of raising an error.
    const struct {
        const char* cpfAutorid;
        const char* cpfGestor;
    } cpfs[] = {
        {"123.456.789-01", "12345678901"},
        {"12.345.678/0001-90", "12345678000190"},
        {" 12a", " 12a"},
        {"", ""},
    };
    for (const auto& c : cpfs)
        EXPECT_EQ(CpfGestor(QString::fromUtf8(c.cpfAutorid)), QString::fromUtf8(c.cpfGestor)) << c.cpfAutorid;

    // The code is read as a number, so leading zeros are lost and surrounding spaces are
    // tolerated.
    EXPECT_EQ(CodigoOrgao(QStringLiteral("0042")), 42u);
    EXPECT_EQ(CodigoOrgao(QStringLiteral(" 7 ")), 7u);
    // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value; the refused list below holds the
    // next number, 4294967296, so both sides of the limit are covered.
    EXPECT_EQ(CodigoOrgao(QStringLiteral("4294967295")), 4294967295u);
    EXPECT_EQ(AnoExercicio(QStringLiteral("2024")), 2024u);
    for (const char* ruim : {"12A", "", "-3", "1.5", "4294967296"}) {
        // EXPECT_THROW could not look at the message, hence the explicit try. The ADD_FAILURE
        // after the call is reached when nothing was thrown, so a value wrongly accepted cannot
        // pass unnoticed.
        try {
            CodigoOrgao(QString::fromLatin1(ruim));
            ADD_FAILURE() << ruim;
        } catch (const ErroGeracaoXml& e) {
            // The message quotes the value as it was given, so the user can find it in the
            // entity's record; for the empty string the quotes enclose nothing.
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("O código da entidade no Tribunal (Cód. XML) \"%1\" não é um "
                                     "número inteiro. Corrija-o no Cadastro de Entidades.")
                          .arg(QString::fromLatin1(ruim)));
        }
    }
    EXPECT_THROW(AnoExercicio(QStringLiteral("20x4")), ErroGeracaoXml);
}

TEST(RemessaTest, TheHeaderIsWrittenWithTheIntegerTypeOfTheRootsTable) {
    // The budget-law schemas declare the integers signed, the others unsigned.
    for (const xmlbind::ValueType inteiro : {xmlbind::ValueType::Int32, xmlbind::ValueType::UInt32}) {
        // The element outro is declared beside the header's own but given no value, and the
        // expected text below has no line for it: a declared element that nobody sets is not
        // written.
        const auto elementos =
            remessaElementos(inteiro, std::array{xmlbind::value(u"outro", xmlbind::ValueType::Text)});
        // The binding receives the address of tipo, so tipo has to outlive doc. Declared earlier
        // in the same scope, it is destroyed after it.
        const xmlbind::TypeSpec tipo = xmlbind::nodeType(u"Remessa", elementos);
        xmlbind::TXMLDocument doc;
        doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate | xmlbind::TXMLDocOption::doNodeAutoIndent);
        xmlbind::TXMLNode& remessa = doc.GetDocBinding(u"remessa", xmlbind::NodeClass::generic(&tipo));
        // The numbers 42, 2 and 2022 all differ, so two header fields written in each other's
        // place would change the text. The date is expected in ISO form, 2022-12-01.
        EscreveCabecalho(remessa, {42, QStringLiteral("12345678901"), 2, 2022, QDate(2022, 12, 1)});
        // The same text is expected for both integer types: the type matters to the binding, not
        // to how these values look.
        EXPECT_EQ(doc.XML(),
                  (QStringList{QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<remessa>"),
                               QStringLiteral("  <codigoOrgao>42</codigoOrgao>"),
                               QStringLiteral("  <cpfGestor>12345678901</cpfGestor>"),
                               QStringLiteral("  <tipoRemessa>2</tipoRemessa>"),
                               QStringLiteral("  <ano>2022</ano>"),
                               QStringLiteral("  <dataCriacao>2022-12-01</dataCriacao>"),
                               QStringLiteral("  <sistemaGerador>MUVO - Muvoral</sistemaGerador>"),
                               QStringLiteral("</remessa>")}));
    }
}

// Amounts round as the text files round them (Arredonda): a document and a
// text file the court compares never differ by a cent.
TEST(RemessaTest, AmountsHaveTwoDecimalsRoundedAsTheTextFilesRoundThem) {
    // Halves go away from zero, but on the binary value of the double, not on the decimal typed.
    // 0.125 is exact and gives 0.13; 2.675 is stored slightly below itself and gives 2.67; 0.135
    // is stored slightly above and gives 0.14. A result that rounds to zero loses its sign, as
    // -0.004 shows.
    const struct {
        double valor;
        const char* texto;
        const char* campoTexto; // the same amount in a 14-character field of a text file
    } casos[] = {
        {0.125, "0.13", "00000000000013"},       {2.675, "2.67", "00000000000267"},
        {-0.005, "-0.01", "-0000000000001"},     {0.135, "0.14", "00000000000014"},
        {0.145, "0.14", "00000000000014"},       {-3, "-3.00", "-0000000000300"},
        {1234.5, "1234.50", "00000000123450"},   {0, "0.00", "00000000000000"},
        {-0.004, "0.00", "00000000000000"},      {-0.015, "-0.01", "-0000000000001"},
        {0.00005, "0.00", "00000000000000"},     {1.005, "1.00", "00000000000100"},
        {0.1 + 0.2, "0.30", "00000000000030"},   {123456789012.34, "123456789012.34", "12345678901234"},
        {1000.001, "1000.00", "00000000100000"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FormataDuasCasas(c.valor), QString::fromLatin1(c.texto)) << c.valor;
        // The text field holds cents without a decimal point, filled with zeros to 14 characters,
        // and a minus sign takes one of them: -3 becomes "-0000000000300". The amount
        // 123456789012.34 has exactly 14 digits, so it fits without being cut.
        bool cortado = false;
        EXPECT_EQ(texto::CampoValor(c.valor, 14, true, cortado), QString::fromLatin1(c.campoTexto))
            << c.valor;
        EXPECT_FALSE(cortado) << c.valor;
    }
}

TEST(RemessaTest, AnAmountThatIsNoNumberIsRefusedNamingItsElement) {
    // NaN and the infinities have no decimal form a schema could accept, so they must stop the
    // generation. Both infinities share one message, without their sign.
    for (const double valor : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        try {
            FormataDuasCasas(valor, QStringLiteral("valorMeta"));
            ADD_FAILURE() << valor << " was written";
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), std::isnan(valor)
                                        ? QStringLiteral("O valor de valorMeta não é um número.")
                                        : QStringLiteral("O valor de valorMeta é infinito."));
        }
    }
    // The element name is optional; leaving it out must not turn the refusal off.
    EXPECT_THROW(FormataDuasCasas(std::nan("")), Erro);
}

// Our schemas take only what the court takes in the header: the managing
// officer's CPF is eleven digits, never ten, a CNPJ's fourteen or nothing.
TEST(RemessaTest, EverySchemaRefusesAManagersCpfThatIsNotElevenDigits) {
    const struct {
        const char* documento;
        const char* esquema;
    } documentos[] = {
        {"ppa/expected/PPA.XML", "ppa.xsd"},
        {"ldo/expected/LDO.XML", "ldo.xsd"},
        {"ldo2023/expected/LDO.XML", "ldo2023.xsd"},
        {"loa/expected/LOA.XML", "loa.xsd"},
        {"budget/expected/creditos_suplementar.XML", "creditos_suplementar.xsd"},
        {"budget/expected/creditos_sem_dotacao.XML", "creditos_sem_dotacao.xsd"},
        {"budget/expected/creditos_extraordinarios.XML", "creditos_extraordinarios.xsd"},
    };
    // One file in this folder is rewritten for every document and CPF, and the folder goes away
    // with the test.
    QTemporaryDir pasta;
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.documento);
        const QString esquema =
            test::testFile(QStringLiteral("submission/xml/data/") + QLatin1String(d.esquema));
        const QByteArray original =
            test::readBytes(test::testFile(QStringLiteral("submission/xml/") + QLatin1String(d.documento)));
        // Were the element absent, the replacement below would change nothing and the intact
        // document would be validated under each CPF, failing far from the real cause.
        ASSERT_TRUE(original.contains("<cpfGestor>12345678909</cpfGestor>"));
        // The first value equals the stored one and is the control that must validate. The others
        // have ten digits, fourteen, none, and eleven with punctuation, which the schema must
        // refuse even though the digits are right.
        for (const char* cpf : {"12345678909", "1234567890", "12345678000190", "", "123.456.789-09"}) {
            SCOPED_TRACE(cpf);
            QByteArray texto = original;
            texto.replace("<cpfGestor>12345678909</cpfGestor>",
                          "<cpfGestor>" + QByteArray(cpf) + "</cpfGestor>");
            const QString arquivo = pasta.filePath(QStringLiteral("documento.XML"));
            QFile f(arquivo);
            // The old content must go: the document with an empty CPF is 14 bytes shorter than the
            // CNPJ one written just before it, and leftover bytes would spoil the XML.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texto);
            // Closing flushes the buffer. The validator opens the file by its path while f is
            // still in scope, so without this it could read an incomplete document.
            f.close();
            if (QByteArray(cpf) == "12345678909")
                EXPECT_TRUE(test::validatesAgainstSchema(arquivo, esquema));
            else
                EXPECT_FALSE(test::validatesAgainstSchema(arquivo, esquema));
        }
    }
}

// The classification codes take their lengths: a function of one digit, a
// subfunction of two, a programme or an action of three are refused.
TEST(RemessaTest, TheSchemasRefuseAClassificationCodeOfAnotherLength) {
    // Each row pairs an element found in the document with its replacement. The PPA row differs
    // from the rest: D'AG keeps the four characters but not the digits, so a schema checking
    // length alone would let it through.
    const struct {
        const char* documento;
        const char* esquema;
        const char* certo;
        const char* errado;
    } casos[] = {
        {"loa/expected/LOA.XML", "loa.xsd", "<codigoFuncao>04</codigoFuncao>",
         "<codigoFuncao>4</codigoFuncao>"},
        {"loa/expected/LOA.XML", "loa.xsd", "<codigoSubfuncao>122</codigoSubfuncao>",
         "<codigoSubfuncao>22</codigoSubfuncao>"},
        {"loa/expected/LOA.XML", "loa.xsd", "<codigoPrograma>0001</codigoPrograma>",
         "<codigoPrograma>001</codigoPrograma>"},
        {"loa/expected/LOA.XML", "loa.xsd", "<codigoAcao>1001</codigoAcao>", "<codigoAcao>101</codigoAcao>"},
        {"ppa/expected/PPA.XML", "ppa.xsd", "<codigoPrograma>0001</codigoPrograma>",
         "<codigoPrograma>D'AG</codigoPrograma>"},
        {"ldo/expected/LDO.XML", "ldo.xsd", "<codigoPrograma>0001</codigoPrograma>",
         "<codigoPrograma>1</codigoPrograma>"},
    };
    QTemporaryDir pasta;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.documento) + " " + c.errado);
        const QString esquema =
            test::testFile(QStringLiteral("submission/xml/data/") + QLatin1String(c.esquema));
        QByteArray texto =
            test::readBytes(test::testFile(QStringLiteral("submission/xml/") + QLatin1String(c.documento)));
        ASSERT_TRUE(texto.contains(c.certo));
        const QString arquivo = pasta.filePath(QStringLiteral("documento.XML"));
        // QFile closes and flushes in its destructor when the lambda returns, so the bytes are on
        // disk before validation. The lambda has to return void, because ASSERT_TRUE leaves it
        // with a plain return.
        const auto grava = [&](const QByteArray& bytes) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        grava(texto);
        EXPECT_TRUE(test::validatesAgainstSchema(arquivo, esquema));
        // QByteArray::replace alters texto itself, so the correct version had to be written and
        // validated before this line. The next case reads its document anew and does not inherit
        // the change.
        grava(texto.replace(c.certo, c.errado));
        EXPECT_FALSE(test::validatesAgainstSchema(arquivo, esquema));
    }
}

} // namespace
} // namespace zuvera::xml
