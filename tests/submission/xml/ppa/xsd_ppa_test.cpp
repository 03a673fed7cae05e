/*
 * Checks the typed interface to the remessa document by building small trees through it and
 * comparing the whole XML text. Everything hangs from one TXMLDocument: remessa() binds its root,
 * and the setters and lists of the nested types create the elements below. Elements are written in
 * the order in which they were first reached, so the sequence of calls in a test decides the text
 * it expects. Calls with a wrong name or type have to throw BindingError.
 */
#include "platform/xmlbind/binding_error.h"
#include "platform/xmlbind/xml_document.h"
#include "submission/xml/ppa/xsd_ppa.h"

#include <gtest/gtest.h>

namespace zuvera::xml::xsd_ppa {
namespace {

class XsdPpaTest : public ::testing::Test {
protected:
    XsdPpaTest() {
        // Auto-create lets an element come into being when it is reached, without a separate step
        // to add it. Auto-indent gives the line breaks and the two-space steps of the expected
        // lines.
        m_doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate | xmlbind::TXMLDocOption::doNodeAutoIndent);
    }

    IXMLRemessa& remessa() { return m_doc.GetDocBinding<TXMLRemessa>(u"remessa"); }

    xmlbind::TXMLDocument m_doc;
};

TEST_F(XsdPpaTest, AProgrammeKeepsItsChildrenWhereTheyWereFirstReached) {
    IXMLRemessa& r = remessa();
    r.setCodigoOrgao(42);
    IXMLProgramaTipo& programa = r.programas().Add();
    programa.setCodigoPrograma(QStringLiteral("0001"));
    // An empty text still makes its element, written self-closed, whereas an element that is not
    // set does not appear at all.
    programa.setJustificativa(QString());
    IXMLFonteFinanciamentoTipo& fonte = programa.fonteFinanciamento();
    // Outros is set before Municipal and is therefore written before it. Zero is a value like the
    // others and comes out as 0, and a negative amount keeps its sign.
    fonte.setValorFonteOutros(0);
    fonte.setValorFonteMunicipal(-1500);
    // Reaching the child again gives the same object and not a second element.
    EXPECT_EQ(&programa.fonteFinanciamento(), &fonte);
    programa.indicadoresPrograma().setJustificativaAusenciaIndicador(QString());
    programa.acoes().Add().setCodigoAcao(QStringLiteral("2001"));
    IXMLAcaoTipo& segunda = programa.acoes().Add();
    segunda.setCodigoAcao(QStringLiteral("1002"));
    segunda.setValorDespesaCapitalOutras(0);
    // A list reached again appends to the same element.
    EXPECT_EQ(programa.acoes().Count(), 2);
    // Items count from 0, so Item(1) is the second action.
    EXPECT_EQ(programa.acoes().Item(1).codigoAcao(), QStringLiteral("1002"));
    EXPECT_EQ(programa.fonteFinanciamento().valorFonteMunicipal(), -1500);

    EXPECT_EQ(m_doc.XML(),
              (QStringList{
                  QStringLiteral("<?xml version=\"1.0\"?>"),
                  QStringLiteral("<remessa>"),
                  QStringLiteral("  <codigoOrgao>42</codigoOrgao>"),
                  QStringLiteral("  <programas>"),
                  QStringLiteral("    <programa>"),
                  QStringLiteral("      <codigoPrograma>0001</codigoPrograma>"),
                  QStringLiteral("      <justificativa/>"),
                  QStringLiteral("      <fonteFinanciamento>"),
                  QStringLiteral("        <valorFonteOutros>0</valorFonteOutros>"),
                  QStringLiteral("        <valorFonteMunicipal>-1500</valorFonteMunicipal>"),
                  QStringLiteral("      </fonteFinanciamento>"),
                  QStringLiteral("      <indicadoresPrograma>"),
                  QStringLiteral("        <justificativaAusenciaIndicador/>"),
                  QStringLiteral("      </indicadoresPrograma>"),
                  QStringLiteral("      <acoes>"),
                  QStringLiteral("        <acao>"),
                  QStringLiteral("          <codigoAcao>2001</codigoAcao>"),
                  QStringLiteral("        </acao>"),
                  QStringLiteral("        <acao>"),
                  QStringLiteral("          <codigoAcao>1002</codigoAcao>"),
                  QStringLiteral("          <valorDespesaCapitalOutras>0</valorDespesaCapitalOutras>"),
                  QStringLiteral("        </acao>"),
                  QStringLiteral("      </acoes>"),
                  QStringLiteral("    </programa>"),
                  QStringLiteral("  </programas>"),
                  QStringLiteral("</remessa>"),
              }));
}

TEST_F(XsdPpaTest, AHeaderAloneHasNoProgrammes) {
    IXMLRemessa& r = remessa();
    r.setCodigoOrgao(7);
    r.setCpfGestor(QStringLiteral("12345678901"));
    r.setTipoRemessa(1);
    r.setAno(2024);
    r.setDataCriacao(QStringLiteral("2024-03-05"));
    r.setSistemaGerador(QStringLiteral("MUVO - Muvoral"));
    // The absence of a programas element depends on this test not calling programas(), since
    // children are created on being reached.
    EXPECT_EQ(m_doc.XML(), (QStringList{
                               QStringLiteral("<?xml version=\"1.0\"?>"),
                               QStringLiteral("<remessa>"),
                               QStringLiteral("  <codigoOrgao>7</codigoOrgao>"),
                               QStringLiteral("  <cpfGestor>12345678901</cpfGestor>"),
                               QStringLiteral("  <tipoRemessa>1</tipoRemessa>"),
                               QStringLiteral("  <ano>2024</ano>"),
                               QStringLiteral("  <dataCriacao>2024-03-05</dataCriacao>"),
                               QStringLiteral("  <sistemaGerador>MUVO - Muvoral</sistemaGerador>"),
                               QStringLiteral("</remessa>"),
                           }));
}

TEST_F(XsdPpaTest, EachTypeTakesOnlyItsOwnElementsWithTheirTypes) {
    IXMLProgramaTipo& programa = remessa().programas().Add();
    // The programme's organ is a code text, the header's an unsigned number.
    programa.setCodigoOrgao(QStringLiteral("0042"));
    // The call is refused for its type, not its value. As a number the code would also lose its
    // leading zeros, 0042 becoming 42.
    EXPECT_THROW(programa.SetUInt32(u"codigoOrgao", 42), xmlbind::BindingError);
    // Funding values are 64-bit integers, not texts.
    EXPECT_THROW(programa.fonteFinanciamento().SetText(u"valorFonteOutros", QStringLiteral("0")),
                 xmlbind::BindingError);
    // An indicator has no goal of an action.
    IXMLIndicadorTipo& indicador = programa.indicadoresPrograma().indicadores().Add();
    // The name is checked against the element's own type, so one that exists elsewhere in the
    // document is refused here.
    EXPECT_THROW(indicador.SetText(u"valorMeta", QStringLiteral("1.00")), xmlbind::BindingError);
    // The refused calls leave the tree as it was: there is still one indicator, and the
    // programme's organ is still the text set at the start.
    EXPECT_EQ(programa.indicadoresPrograma().indicadores().Count(), 1);
    EXPECT_EQ(programa.codigoOrgao(), QStringLiteral("0042"));
}

} // namespace
} // namespace zuvera::xml::xsd_ppa
