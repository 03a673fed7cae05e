/*
 * Tests the typed LDO bindings on documents built in memory, with no database or generator
 * involved. Each test reaches the sections through the root element, sets values through the typed
 * interfaces, and then reads them back or compares the serialized lines. Node creation on access
 * is switched on, so merely asking for a child element adds it to the document; several expected
 * texts depend on this. The remaining checks cover the names and order of the flat annexes and the
 * refusal of unknown names and wrong value types.
 */
#include "platform/xmlbind/binding_error.h"
#include "platform/xmlbind/xml_document.h"
#include "submission/xml/ldo/xsd_ldo.h"

#include <gtest/gtest.h>

namespace zuvera::xml::xsd_ldo {
namespace {

class XsdLdoTest : public ::testing::Test {
protected:
    // Auto-create lets a test walk down to a nested element without adding its parents first.
    // Auto-indent puts each element on its own line, which linhas() and the expected lists rely
    // on.
    XsdLdoTest() {
        m_doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate | xmlbind::TXMLDocOption::doNodeAutoIndent);
    }

    // Binds the root element to its typed interface; with auto-create on, this is also what brings
    // the root into being in a new document.
    IXMLRemessa& remessa() { return m_doc.GetDocBinding<TXMLRemessa>(u"remessa"); }

    // The lines of the document below the declaration.
    QStringList linhas() const { return m_doc.XML().mid(1); }

    // The interfaces used by the tests are references to nodes of this document, so it has to live
    // as long as they are used.
    xmlbind::TXMLDocument m_doc;
};

// The first programme takes the branch with indicators and an action, the second the branch with a
// justification. Both are built in one document, so the expected text also shows that they do not
// affect each other.
TEST_F(XsdLdoTest, AProgrammeHoldsItsIndicatorsOrTheJustificationAndItsActions) {
    IXMLProgramas01Tipo& programas = remessa().programas01();
    IXMLPrograma01Tipo& comIndicadores = programas.Add();
    comIndicadores.setCodigoPrograma(QStringLiteral("0001"));
    comIndicadores.setNomePrograma(QStringLiteral("Saúde"));
    // Two levels are created by this one chain; only list entries need an explicit Add.
    IXMLIndicadores01Tipo& indicadores = comIndicadores.indicadoresPrograma01().indicadores01();
    // The names are narrow literals with an accent in the last one, hence fromUtf8.
    for (const char* nome : {"um", "dois", "três"}) {
        IXMLIndicador01Tipo& indicador = indicadores.Add();
        indicador.setNomeIndicador(QString::fromUtf8(nome));
        // The amount is passed as text, so its two decimals reach the document exactly as given.
        indicador.setValorEstimadoIndicador(QStringLiteral("7.00"));
    }
    IXMLAcao01Tipo& acao = comIndicadores.acoes01().Add();
    acao.setCodigoAcao(QStringLiteral("2001"));
    acao.setNomeAcao(QStringLiteral("Manutenção"));
    acao.setValorMeta(QStringLiteral("1500.00"));
    IXMLPrograma01Tipo& semIndicadores = programas.Add();
    semIndicadores.setCodigoPrograma(QStringLiteral("0002"));
    semIndicadores.setNomePrograma(QStringLiteral("Gestão"));
    // Setting a null string is not the same as leaving the element out: it produces the empty
    // element expected near the end of the list below.
    semIndicadores.indicadoresPrograma01().setJustificativaAusenciaIndicador(QString());

    // indicadores is still used after another programme was added, so an Add to the outer list
    // must not invalidate references obtained earlier.
    EXPECT_EQ(indicadores.Count(), 3);
    // Item counts from 0, so 2 is the third indicator.
    EXPECT_EQ(indicadores.Item(2).nomeIndicador(), QStringLiteral("três"));
    EXPECT_EQ(programas.Item(1).codigoPrograma(), QStringLiteral("0002"));
    // The second programme has no acoes01 because the test never asked for it; elements appear
    // only when they are reached or set.
    EXPECT_EQ(linhas(),
              (QStringList{
                  QStringLiteral("<remessa>"),
                  QStringLiteral("  <programas01>"),
                  QStringLiteral("    <programa01>"),
                  QStringLiteral("      <codigoPrograma>0001</codigoPrograma>"),
                  QStringLiteral("      <nomePrograma>Saúde</nomePrograma>"),
                  QStringLiteral("      <indicadoresPrograma01>"),
                  QStringLiteral("        <indicadores01>"),
                  QStringLiteral("          <indicador01>"),
                  QStringLiteral("            <nomeIndicador>um</nomeIndicador>"),
                  QStringLiteral("            <valorEstimadoIndicador>7.00</valorEstimadoIndicador>"),
                  QStringLiteral("          </indicador01>"),
                  QStringLiteral("          <indicador01>"),
                  QStringLiteral("            <nomeIndicador>dois</nomeIndicador>"),
                  QStringLiteral("            <valorEstimadoIndicador>7.00</valorEstimadoIndicador>"),
                  QStringLiteral("          </indicador01>"),
                  QStringLiteral("          <indicador01>"),
                  QStringLiteral("            <nomeIndicador>três</nomeIndicador>"),
                  QStringLiteral("            <valorEstimadoIndicador>7.00</valorEstimadoIndicador>"),
                  QStringLiteral("          </indicador01>"),
                  QStringLiteral("        </indicadores01>"),
                  QStringLiteral("      </indicadoresPrograma01>"),
                  QStringLiteral("      <acoes01>"),
                  QStringLiteral("        <acao01>"),
                  QStringLiteral("          <codigoAcao>2001</codigoAcao>"),
                  QStringLiteral("          <nomeAcao>Manutenção</nomeAcao>"),
                  QStringLiteral("          <valorMeta>1500.00</valorMeta>"),
                  QStringLiteral("        </acao01>"),
                  QStringLiteral("      </acoes01>"),
                  QStringLiteral("    </programa01>"),
                  QStringLiteral("    <programa01>"),
                  QStringLiteral("      <codigoPrograma>0002</codigoPrograma>"),
                  QStringLiteral("      <nomePrograma>Gestão</nomePrograma>"),
                  QStringLiteral("      <indicadoresPrograma01>"),
                  QStringLiteral("        <justificativaAusenciaIndicador/>"),
                  QStringLiteral("      </indicadoresPrograma01>"),
                  QStringLiteral("    </programa01>"),
                  QStringLiteral("  </programas01>"),
                  QStringLiteral("</remessa>"),
              }));
}

// These risk lists are lists of lists. The outer Add creates another passivosContingentes02 beside
// the earlier ones, and the inner Add creates a passivoContingente02 inside it.
TEST_F(XsdLdoTest, EachListAddIsASiblingCollectionOfItsOwn) {
    IXMLRiscosFiscaisProvidencias02Tipo& riscos = remessa().riscosFiscaisProvidencias02();
    // The first Add makes the collection and the second its entry, so two calls are needed even
    // for a single liability.
    IXMLPassivoContingente02Tipo& primeiro = riscos.passivosContingentes02().Add().Add();
    primeiro.setDescricaoPassivoContingente(QStringLiteral("Ações judiciais"));
    IXMLProvidenciaSimples02Tipo& simples = primeiro.providencias02().providenciaSimples02();
    simples.setDescricaoProvidencia(QStringLiteral("Reserva"));
    // The amount is an integer, and a negative one must be written with its sign.
    simples.setValor(-1500);
    // Reached without a value: both elements stand, empty.
    riscos.passivosContingentes02().Add().Add().providencias02().providenciaSimples02();
    IXMLOutroRiscoFiscalPassivo02Tipo& outro = riscos.demaisRiscosFiscaisPassivos02().Add().Add();
    outro.setDescricaoOutroRiscoFiscalPassivo(QStringLiteral("Frustração de receita"));

    // Two outer Adds give a count of 2, so asking for the list itself adds no collection.
    EXPECT_EQ(riscos.passivosContingentes02().Count(), 2);
    EXPECT_EQ(riscos.demaisRiscosFiscaisPassivos02().Count(), 1);
    // Reads the amount back by position: first collection, then first entry within it.
    EXPECT_EQ(riscos.passivosContingentes02().Item(0).Item(0).providencias02().providenciaSimples02().valor(),
              -1500);
    // In the second liability there is no description because none was set, while the path down to
    // providenciaSimples02 exists because it was walked.
    EXPECT_EQ(linhas(),
              (QStringList{
                  QStringLiteral("<remessa>"),
                  QStringLiteral("  <riscosFiscaisProvidencias02>"),
                  QStringLiteral("    <passivosContingentes02>"),
                  QStringLiteral("      <passivoContingente02>"),
                  QStringLiteral(
                      "        <descricaoPassivoContingente>Ações judiciais</descricaoPassivoContingente>"),
                  QStringLiteral("        <providencias02>"),
                  QStringLiteral("          <providenciaSimples02>"),
                  QStringLiteral("            <descricaoProvidencia>Reserva</descricaoProvidencia>"),
                  QStringLiteral("            <valor>-1500</valor>"),
                  QStringLiteral("          </providenciaSimples02>"),
                  QStringLiteral("        </providencias02>"),
                  QStringLiteral("      </passivoContingente02>"),
                  QStringLiteral("    </passivosContingentes02>"),
                  QStringLiteral("    <passivosContingentes02>"),
                  QStringLiteral("      <passivoContingente02>"),
                  QStringLiteral("        <providencias02>"),
                  QStringLiteral("          <providenciaSimples02/>"),
                  QStringLiteral("        </providencias02>"),
                  QStringLiteral("      </passivoContingente02>"),
                  QStringLiteral("    </passivosContingentes02>"),
                  QStringLiteral("    <demaisRiscosFiscaisPassivos02>"),
                  QStringLiteral("      <outroRiscoFiscalPassivo02>"),
                  QStringLiteral("        <descricaoOutroRiscoFiscalPassivo>Frustração de "
                                 "receita</descricaoOutroRiscoFiscalPassivo>"),
                  QStringLiteral("      </outroRiscoFiscalPassivo02>"),
                  QStringLiteral("    </demaisRiscosFiscaisPassivos02>"),
                  QStringLiteral("  </riscosFiscaisProvidencias02>"),
                  QStringLiteral("</remessa>"),
              }));
}

// Does without the fixture because every section needs a new document of its own. A sample of
// positions is enough to detect a shifted or reordered name table, together with the count and the
// check for duplicates.
TEST(XsdLdo, TheFlatAnnexesCarryEveryNameOfTheirTablesInOrder) {
    using Secao = xmlbind::TXMLNode& (*)(IXMLRemessa&);
    // Captureless lambdas convert to the function pointer type Secao. Their explicit return type
    // matters: a deduced one would return the section by value, and the conversion would fail.
    const struct {
        Secao secao;
        // Where an annex repeats each name per year, the count is a product. Annex 05 has 84
        // elements: 7 names in 6 years at current prices fill positions 0 to 41, and the same at
        // constant prices fill 42 to 83. Annex 08 has 76 names in 3 years, 228 in all.
        qsizetype quantos;
        // Positions count from 0 within the section. Its first and last names are listed each
        // time, with others where a new group or year begins.
        std::vector<std::pair<qsizetype, const char*>> nomes; // position: name
    } casos[] = {
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode& { return r.metasAnuais03(); },
         36,
         {{0, "valorInflacaoProjetada_Ano"},
          {2, "valorInflacaoProjetada_Ano_2"},
          {3, "valorProjecaoPIB_Ano"},
          {35, "valorDespesasGeradasPPP_Ano_2"}}},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode& { return r.metasExerciciosAnteriores04(); },
         17,
         {{0, "valorProjecaoPIB"},
          {1, "valorRealizacaoPIB"},
          {2, "valorRCL"},
          {3, "valorPrevistoReceitaTotal"},
          {16, "valorRealizadoDividaConsolidadaLiquida"}}},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode& { return r.metasComparadas05(); },
         84,
         {{0, "valorCorrenteReceitaTotal_Ano_3"},
          {3, "valorCorrenteReceitaTotalAno"},
          {4, "valorCorrenteReceitaTotal_1_Ano"},
          {42, "valorConstanteReceitaTotal_Ano_3"},
          {83, "valorConstanteDividaConsolidadaLiquida_2_Ano"}}},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode& { return r.evolucaoPL06(); },
         18,
         {{0, "valorPatrimonio_Ano_2"}, {9, "valorPatrimonioRP_Ano_2"}, {17, "valorResultadoRP_Ano_4"}}},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode& { return r.alienacaoAtivo07(); },
         21,
         {{0, "valorAlienacaoBensMoveis_Ano_2"}, {15, "valorRGPS_Ano_2"}, {20, "valorRPPS_Ano_4"}}},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode& { return r.receitasDespesasPrevidenciarias08(); },
         228,
         {{0, "valorPPRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_4"},
          {2, "valorPPRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_2"},
          {39, "valorPPRCoReceitaPatrimonialImobiliaria_Ano_4"},
          {42, "valorPPRCoReceitaPatrimonialMobiliarios_Ano_4"},
          {54, "valorPPRCoCompensacaoRGPSRPPS_Ano_4"},
          {93, "valorPPDPrCompensacaoRPPSRGPS_Ano_4"},
          {108, "valorPPAPAAportePeriodicosValoresPredefinidos_Ano_4"},
          {126, "valorPFRCoContribuicoesSeguradosPessoalCivilAtivo_Ano_4"},
          {177, "valorPFRCoCompensacaoRGPSRPPS_Ano_4"},
          {227, "valorPFARecursosFormacaoReserva_Ano_2"}}},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode& { return r.margemExpansaoDespesas11(); },
         6,
         {{0, "valorAumentoPermanenteReceita"},
          {2, "valorTransferenciasFUNDEB"},
          {5, "valorNovasDOCCGeradasPPP"}}},
    };
    for (const auto& c : casos) {
        // A new document per case keeps the section the only child of the root, which the line
        // offsets below assume.
        xmlbind::TXMLDocument doc;
        doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate | xmlbind::TXMLDocOption::doNodeAutoIndent);
        xmlbind::TXMLNode& secao = c.secao(doc.GetDocBinding<TXMLRemessa>(u"remessa"));
        // Fills the whole section in one call, including elements that hold text, such as the
        // inflation rates of annex 03.
        secao.ZeraValores();
        // Every line below the section's own holds one element with "0".
        QStringList nomes;
        const QStringList texto = doc.XML();
        // Skips three lines at the top (declaration, root and section) and the two closing tags at
        // the bottom. For the 6 elements of annex 11 the text has 11 lines, and i runs from 3 to
        // 8.
        for (qsizetype i = 3; i + 2 < texto.size(); ++i) {
            const QString l = texto[i].trimmed();
            // Takes the name between the first two brackets. In "<abc>0</abc>" the '>' is at 4, so
            // mid(1, 3) gives "abc".
            const QString nome = l.mid(1, l.indexOf(u'>') - 1);
            // Rebuilding the whole line from the name also checks the value and the closing tag.
            EXPECT_EQ(l, u'<' + nome + QStringLiteral(">0</") + nome + u'>');
            nomes << nome;
        }
        const std::string secaoNome = secao.NodeName().toStdString();
        EXPECT_EQ(nomes.size(), c.quantos) << secaoNome;
        // removeDuplicates returns how many entries it removed, so 0 means that all names differ.
        // It runs on a copy because the list itself is still needed in its original order.
        EXPECT_EQ(QStringList(nomes).removeDuplicates(), 0) << secaoNome;
        // value() returns an empty string for a position past the end, so a list that is too short
        // fails the comparison instead of being read out of range.
        for (const auto& [posicao, nome] : c.nomes)
            EXPECT_EQ(nomes.value(posicao), QString::fromLatin1(nome)) << secaoNome;
    }
}

// A setter must match the declared type of the element exactly, and the name must belong to the
// section. Either mismatch throws BindingError, even when the value itself could be converted.
TEST_F(XsdLdoTest, EachElementTakesOnlyItsOwnValueType) {
    IXMLRemessa& r = remessa();
    // The inflation rates are texts, the other goal lines whole amounts.
    r.metasAnuais03().SetText(u"valorInflacaoProjetada_Ano_1", QStringLiteral("4.5"));
    // The same annex is tried in both directions: an integer for a text element, then a text for
    // an integer element.
    EXPECT_THROW(r.metasAnuais03().SetInt64(u"valorInflacaoProjetada_Ano", 4), xmlbind::BindingError);
    EXPECT_THROW(r.metasAnuais03().SetText(u"valorProjecaoPIB_Ano", QStringLiteral("1")),
                 xmlbind::BindingError);
    // Annex 05's year after the exercise is "_1_Ano", annex 03's "_Ano_1".
    EXPECT_THROW(r.metasComparadas05().SetInt64(u"valorCorrenteReceitaTotal_Ano_1_", 1),
                 xmlbind::BindingError);
    // This spelling of the year suffix is the one of annex 05, so annex 03 does not know the name.
    EXPECT_THROW(r.metasAnuais03().SetInt64(u"valorReceitaTotal_1_Ano", 1), xmlbind::BindingError);
    // The waiver amounts begin with a capital V.
    IXMLRenunciaReceita10Tipo& renuncia = r.renunciaReceitas10().Add();
    // Names are case-sensitive: the same word with a small v is not found.
    EXPECT_THROW(renuncia.SetInt64(u"valorAnoReferencia", 1), xmlbind::BindingError);
    // The two ends of the 64-bit range must come back unchanged, which a passage through a 32-bit
    // or floating-point value would not allow.
    renuncia.setValorAnoReferencia(std::numeric_limits<qint64>::min());
    renuncia.setValorAnoReferencia_2(std::numeric_limits<qint64>::max());
    EXPECT_EQ(renuncia.ValorAnoReferencia(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(renuncia.ValorAnoReferencia_2(), std::numeric_limits<qint64>::max());
    // The header's integers are signed here.
    r.setAno(2022);
    // 2022 fits both types, so the refusal comes from the declared type and not from the value.
    EXPECT_THROW(r.SetUInt32(u"ano", 2022), xmlbind::BindingError);
    // The refused write has left the earlier value in place.
    EXPECT_EQ(r.ano(), 2022);
}

// Document order follows the position in the list: Add appends and Insert places at the given
// index. The years arrive as 2024, 2023, 2025 and end up as 2023, 2024, 2025.
TEST_F(XsdLdoTest, TheProjectionAndTheWaiversKeepTheOrderTheyWereAddedIn) {
    IXMLRemessa& r = remessa();
    IXMLProjecaoRPPS09Tipo& projecao = r.projecaoRPPS09();
    projecao.Add().setExercicio(2024);
    // Index 0 puts the new entry before 2024, which moves to index 1.
    IXMLProjecaoExercicioRPPS09Tipo& primeiro = projecao.Insert(0);
    primeiro.setExercicio(2023);
    primeiro.setValorReceitasPrevidenciarias(10);
    primeiro.setValorDespesasPrevidenciarias(-20);
    // Appended after the insertion, so it must land behind 2024.
    projecao.Add().setExercicio(2025);
    IXMLRenunciaReceita10Tipo& renuncia = r.renunciaReceitas10().Add();
    // The text is given unescaped. Escaping belongs to serialization: the getter returns the same
    // characters, and only the document text shows &amp; and &lt;.
    renuncia.setTributo(QStringLiteral("ISS & taxas <urbanas>"));
    r.margemExpansaoDespesas11().setValorNovasDOCC(7);

    EXPECT_EQ(projecao.Count(), 3);
    // The entry added first is now second, shifted by the insertion in front of it.
    EXPECT_EQ(projecao.Item(1).exercicio(), 2024);
    EXPECT_EQ(renuncia.tributo(), QStringLiteral("ISS & taxas <urbanas>"));
    // The entries for 2024 and 2025 hold only exercicio, since amounts that were never set produce
    // no element, not a zero. The same holds for the other fields of the waiver and of the margin
    // section.
    EXPECT_EQ(linhas(),
              (QStringList{
                  QStringLiteral("<remessa>"),
                  QStringLiteral("  <projecaoRPPS09>"),
                  QStringLiteral("    <projecaoExercicioRPPS09>"),
                  QStringLiteral("      <exercicio>2023</exercicio>"),
                  QStringLiteral("      <valorReceitasPrevidenciarias>10</valorReceitasPrevidenciarias>"),
                  QStringLiteral("      <valorDespesasPrevidenciarias>-20</valorDespesasPrevidenciarias>"),
                  QStringLiteral("    </projecaoExercicioRPPS09>"),
                  QStringLiteral("    <projecaoExercicioRPPS09>"),
                  QStringLiteral("      <exercicio>2024</exercicio>"),
                  QStringLiteral("    </projecaoExercicioRPPS09>"),
                  QStringLiteral("    <projecaoExercicioRPPS09>"),
                  QStringLiteral("      <exercicio>2025</exercicio>"),
                  QStringLiteral("    </projecaoExercicioRPPS09>"),
                  QStringLiteral("  </projecaoRPPS09>"),
                  QStringLiteral("  <renunciaReceitas10>"),
                  QStringLiteral("    <renunciaReceita10>"),
                  QStringLiteral("      <tributo>ISS &amp; taxas &lt;urbanas&gt;</tributo>"),
                  QStringLiteral("    </renunciaReceita10>"),
                  QStringLiteral("  </renunciaReceitas10>"),
                  QStringLiteral("  <margemExpansaoDespesas11>"),
                  QStringLiteral("    <valorNovasDOCC>7</valorNovasDOCC>"),
                  QStringLiteral("  </margemExpansaoDespesas11>"),
                  QStringLiteral("</remessa>"),
              }));
}

} // namespace
} // namespace zuvera::xml::xsd_ldo
