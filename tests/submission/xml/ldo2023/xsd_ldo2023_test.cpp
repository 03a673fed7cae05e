/*
 * Checks the typed XML binding of the 2023 LDO layout without any database: sections are reached
 * through accessors, values are set, and the resulting lines or child nodes are compared. The
 * accessors create a node the first time it is reached, so merely calling one can change the
 * document. List accessors create nothing until Add() is called. The tests cover element order,
 * declared value types, zero filling and repeated lists, and the last one writes the same annexes
 * through this layout and the older one and expects identical text.
 */
#include "platform/xmlbind/binding_error.h"
#include "platform/xmlbind/xml_document.h"
#include "submission/xml/ldo/xsd_ldo.h"
#include "submission/xml/ldo2023/xsd_ldo2023.h"

#include <gtest/gtest.h>

namespace zuvera::xml::xsd_ldo2023 {
namespace {

class XsdLdo2023Test : public ::testing::Test {
protected:
    XsdLdo2023Test() {
        // Automatic creation lets a test reach a nested section without building its parents.
        // Indentation puts each element on a line of its own, which linhas() relies on.
        m_doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate | xmlbind::TXMLDocOption::doNodeAutoIndent);
    }

    // Returns the root node inside m_doc, so repeated calls in a test keep working on the same
    // document, and the reference is valid only as long as the fixture.
    IXMLRemessa& remessa() { return m_doc.GetDocBinding<TXMLRemessa>(u"remessa"); }

    // The element lines of the document, without the declaration, trimmed.
    QStringList linhas() {
        QStringList l = m_doc.XML();
        // The first line is the XML declaration. Dropping it puts the root's opening tag at index
        // 0, which the index sums in the tests count from.
        l.removeFirst();
        for (QString& s : l)
            s = s.trimmed();
        return l;
    }

    xmlbind::TXMLDocument m_doc;
};

TEST_F(XsdLdo2023Test, TheNewRatesOfAnnex03StandBetweenTheRevenueAndTheTotalsWithAPoint) {
    IXMLMetasAnuais03Tipo& metas = remessa().metasAnuais03();
    // Writes every combination of name and year once, with the setter that fits the declared type,
    // since the binding refuses any other. The order comes from the layout's own table.
    for (const Raiz& r : kRaizesMetasAnuais03)
        for (std::u16string_view s : kSufixosMetasAnuais03) {
            const QString nome = Elemento(r.nome, s);
            if (r.tipo == xmlbind::ValueType::Text)
                metas.SetText(nome, QStringLiteral("3.5"));
            else if (r.tipo == xmlbind::ValueType::Double)
                metas.SetDouble(nome, 0);
            else
                metas.SetInt64(nome, 7);
        }
    // These elements already exist from the loop. Setting them again replaces the text and adds no
    // element, so the total stays at 45.
    metas.SetDouble(u"valorCambio_Ano", 5.25);
    metas.SetDouble(u"valorCambio_Ano_1", 5);
    metas.SetDouble(u"valorPIBReal_Ano", -1.5);

    const QStringList l = linhas();
    // Two opening tags, 45 elements and two closing tags make 49 lines. The nth element is at
    // index 2 + n - 1, so the tenth, valorPIBReal_Ano, is at 11. With three years for each name,
    // every group of three positions is one name: 16 to 18 are the exchange rate and 19 starts the
    // revenue.
    ASSERT_EQ(l.size(), 2 + 1 + 45 + 1);
    EXPECT_EQ(l[2 + 9 - 1], QStringLiteral("<valorProjecaoRCL_Ano_2>7</valorProjecaoRCL_Ano_2>"));
    EXPECT_EQ(l[2 + 10 - 1], QStringLiteral("<valorPIBReal_Ano>-1.5</valorPIBReal_Ano>"));
    EXPECT_EQ(l[2 + 16 - 1], QStringLiteral("<valorCambio_Ano>5.25</valorCambio_Ano>"));
    // A whole number set as a double is written without decimals, so 5 gives "5" and not "5.0".
    EXPECT_EQ(l[2 + 17 - 1], QStringLiteral("<valorCambio_Ano_1>5</valorCambio_Ano_1>"));
    EXPECT_EQ(l[2 + 19 - 1], QStringLiteral("<valorReceitaTotal_Ano>7</valorReceitaTotal_Ano>"));
    EXPECT_EQ(l[2 + 45 - 1],
              QStringLiteral("<valorDespesasGeradasPPP_Ano_2>7</valorDespesasGeradasPPP_Ano_2>"));
    EXPECT_DOUBLE_EQ(metas.GetDouble(u"valorCambio_Ano"), 5.25);
}

TEST_F(XsdLdo2023Test, NamesAndTypesOutsideTheLayoutAreRefused) {
    IXMLRemessa& r = remessa();
    // The older layout's annex 08 is no child of the root any more.
    EXPECT_THROW(r.Child(u"receitasDespesasPrevidenciarias08"), xmlbind::BindingError);
    // A rate is a double, an amount an integer; the older layout's names do not exist.
    EXPECT_THROW(r.metasAnuais03().SetInt64(u"valorCambio_Ano", 5), xmlbind::BindingError);
    EXPECT_THROW(r.metasAnuais03().SetDouble(u"valorReceitaTotal_Ano", 5), xmlbind::BindingError);
    // The block itself exists in this layout, now inside avaliacaoRPPS08; it is the element name
    // that is unknown there.
    EXPECT_THROW(
        r.avaliacaoRPPS08().receitasDespesasPrevidenciarias08().SetInt64(u"valorPPRCCSAtivo_Ano_4", 1),
        xmlbind::BindingError);
}

TEST_F(XsdLdo2023Test, ZeroFilledGridsCarryEveryElementInLayoutOrder) {
    // One row per section with a grid of amounts: how to reach it, how many elements it has, and
    // the names of its first and last. The table also shows that annexes 06 and 07 count the years
    // up from _Ano_2 to _Ano_4, while the blocks of annex 08 count down from _Ano_4 to _Ano_2.
    struct Caso {
        // A plain function pointer is enough because the lambdas capture nothing. Each lambda has
        // to state its return type: without it the type would be deduced as a pointer to the
        // particular section class, and the lambda would no longer convert to this pointer type.
        xmlbind::TXMLNode* (*secao)(IXMLRemessa&);
        int elementos;
        QString primeiro;
        QString ultimo;
    };
    const Caso casos[] = {
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode* { return &r.metasExerciciosAnteriores04(); }, 17,
         QStringLiteral("valorProjecaoPIB"), QStringLiteral("valorRealizadoDividaConsolidadaLiquida")},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode* { return &r.metasComparadas05(); }, 84,
         QStringLiteral("valorCorrenteReceitaTotal_Ano_3"),
         QStringLiteral("valorConstanteDividaConsolidadaLiquida_2_Ano")},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode* { return &r.evolucaoPL06(); }, 18,
         QStringLiteral("valorPatrimonio_Ano_2"), QStringLiteral("valorResultadoRP_Ano_4")},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode* { return &r.alienacaoAtivo07(); }, 27,
         QStringLiteral("valorAlienacaoBensMoveis_Ano_2"), QStringLiteral("valorRPPS_Ano_4")},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode* {
             return &r.avaliacaoRPPS08().receitasDespesasPrevidenciarias08();
         },
         159, QStringLiteral("valorRCFCCSAtivo_Ano_4"), QStringLiteral("valorBDFROutros_Ano_2")},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode* {
             return &r.avaliacaoRPPS08().receitasDespesasAdministracaoPrevidenciarias08();
         },
         21, QStringLiteral("valorRAReceitasCorrentes_Ano_4"), QStringLiteral("valorBDAOutro_Ano_2")},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode* {
             return &r.avaliacaoRPPS08().mantidosTesouroPrevidenciarias08();
         },
         15, QStringLiteral("valorRTContribuicoesServidores_Ano_4"), QStringLiteral("valorDTOutras_Ano_2")},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode* {
             return &r.avaliacaoRPPS08().receitasDespesasMilitaresPrevidenciarias08();
         },
         21, QStringLiteral("valorRMAtivos_Ano_4"), QStringLiteral("valorDMOutras_Ano_2")},
        {[](IXMLRemessa& r) -> xmlbind::TXMLNode* { return &r.margemExpansaoDespesas11(); }, 6,
         QStringLiteral("valorAumentoPermanenteReceita"), QStringLiteral("valorNovasDOCCGeradasPPP")},
    };
    for (const Caso& c : casos) {
        // Each case gets a document of its own, so the elements of one section cannot affect the
        // count of the next. The section reference points into this document and ends with the
        // loop body.
        xmlbind::TXMLDocument doc;
        doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate);
        xmlbind::TXMLNode& secao = *c.secao(doc.GetDocBinding<TXMLRemessa>(u"remessa"));
        // Filling twice shows two rules. The second call sets the first element from -12 back to
        // 0, so existing values are overwritten. The child count still equals the layout's number
        // afterwards, so existing elements are reused and not added again. The last element is set
        // after that call and therefore keeps its -12.
        secao.ZeraValores();
        secao.SetInt64(c.primeiro, -12);
        secao.ZeraValores();
        secao.SetInt64(c.ultimo, -12);
        // Names the section in the failure message, since all cases share the same assertion
        // lines.
        SCOPED_TRACE(c.primeiro.toStdString());
        ASSERT_EQ(secao.ChildCount(), c.elementos);
        EXPECT_EQ(secao.ChildNodes(c.primeiro).Text(), QStringLiteral("0"));
        EXPECT_EQ(secao.ChildNodes(c.ultimo).Text(), QStringLiteral("-12"));
    }
    // The court's spellings.
    auto& fundos = remessa().avaliacaoRPPS08().receitasDespesasPrevidenciarias08();
    // The accented spelling of the layout has to be matched letter by letter; a corrected name
    // would be refused as unknown.
    fundos.ZeraValores();
    EXPECT_EQ(fundos.GetInt64(u"valorFCRecursosArrecadadosExerciciosAnterioes_Ano_3"), 0);
}

TEST_F(XsdLdo2023Test, TheEvaluationHoldsOnlyTheBlocksReachedInTheirOrder) {
    IXMLAvaliacaoRPPS08Tipo& avaliacao = remessa().avaliacaoRPPS08();
    // Only the first and the last of the four blocks are reached. The two between them leave no
    // trace, and the reached ones stand as empty elements because reaching a block does not fill
    // it.
    avaliacao.receitasDespesasPrevidenciarias08();
    avaliacao.receitasDespesasMilitaresPrevidenciarias08();
    EXPECT_EQ(linhas(), (QStringList{
                            QStringLiteral("<remessa>"),
                            QStringLiteral("<avaliacaoRPPS08>"),
                            QStringLiteral("<receitasDespesasPrevidenciarias08/>"),
                            QStringLiteral("<receitasDespesasMilitaresPrevidenciarias08/>"),
                            QStringLiteral("</avaliacaoRPPS08>"),
                            QStringLiteral("</remessa>"),
                        }));
}

TEST_F(XsdLdo2023Test, EachPlanOfTheProjectionIsAListOfItsOwn) {
    IXMLProjecaoRPPS09Tipo& projecao = remessa().projecaoRPPS09();
    // Asking for the count does not create an element. Add() then works on two levels: the first
    // call adds a projecoesRPPSPP09 element, the second adds a projecaoExercicioRPPS09 inside it.
    EXPECT_EQ(projecao.projecoesRPPSPP09().Count(), 0);
    IXMLProjecaoExercicioRPPS09Tipo& item = projecao.projecoesRPPSPP09().Add().Add();
    item.setExercicio(2022);
    item.setValorReceitasPrevidenciarias(10);
    item.setValorDespesasPrevidenciarias(-5);
    projecao.projecoesRPPSPF09().Add();
    projecao.projecoesRPPSM09().Add().Add().setExercicio(2030);
    // A second element of the funded plan goes after all the others.
    projecao.projecoesRPPSPP09().Add().Add().setExercicio(2040);

    // Item() and Count() look only at siblings of the same name. Item(1) of the PP09 list is
    // therefore the element holding 2040, although a PF09 and an M09 element stand between it and
    // Item(0).
    EXPECT_EQ(projecao.projecoesRPPSPP09().Count(), 2);
    EXPECT_EQ(projecao.projecoesRPPSPF09().Count(), 1);
    EXPECT_EQ(projecao.projecoesRPPSPP09().Item(1).Item(0).exercicio(), 2040);
    EXPECT_EQ(projecao.projecoesRPPSPP09().Item(0).Item(0).valorDespesasPrevidenciarias(), -5);
    EXPECT_EQ(linhas(), (QStringList{
                            QStringLiteral("<remessa>"),
                            QStringLiteral("<projecaoRPPS09>"),
                            QStringLiteral("<projecoesRPPSPP09>"),
                            QStringLiteral("<projecaoExercicioRPPS09>"),
                            QStringLiteral("<exercicio>2022</exercicio>"),
                            QStringLiteral("<valorReceitasPrevidenciarias>10</valorReceitasPrevidenciarias>"),
                            QStringLiteral("<valorDespesasPrevidenciarias>-5</valorDespesasPrevidenciarias>"),
                            QStringLiteral("</projecaoExercicioRPPS09>"),
                            QStringLiteral("</projecoesRPPSPP09>"),
                            QStringLiteral("<projecoesRPPSPF09/>"),
                            QStringLiteral("<projecoesRPPSM09>"),
                            QStringLiteral("<projecaoExercicioRPPS09>"),
                            QStringLiteral("<exercicio>2030</exercicio>"),
                            QStringLiteral("</projecaoExercicioRPPS09>"),
                            QStringLiteral("</projecoesRPPSM09>"),
                            QStringLiteral("<projecoesRPPSPP09>"),
                            QStringLiteral("<projecaoExercicioRPPS09>"),
                            QStringLiteral("<exercicio>2040</exercicio>"),
                            QStringLiteral("</projecaoExercicioRPPS09>"),
                            QStringLiteral("</projecoesRPPSPP09>"),
                            QStringLiteral("</projecaoRPPS09>"),
                            QStringLiteral("</remessa>"),
                        }));
}

TEST_F(XsdLdo2023Test, TheRisksListsRepeatUnderTheirSectionWithTheirMeasures) {
    IXMLRiscosFiscaisProvidencias02Tipo& riscos = remessa().riscosFiscaisProvidencias02();
    // The outer Add() creates the passivosContingentes02 group and the inner one the single
    // liability inside it.
    IXMLPassivoContingente02Tipo& passivo = riscos.passivosContingentes02().Add().Add();
    passivo.setDescricaoPassivoContingente(QStringLiteral("Ações trabalhistas"));
    passivo.providencias02().providenciaSimples02().setDescricaoProvidencia(QStringLiteral("Reserva"));
    // Going through providencias02() and providenciaSimples02() a second time returns the nodes
    // made one line earlier. The expected text has one of each, holding both the description and
    // the value.
    passivo.providencias02().providenciaSimples02().setValor(1500);
    // No measure is set for this risk, so its element holds the description alone.
    riscos.demaisRiscosFiscaisPassivos02().Add().Add().setDescricaoOutroRiscoFiscalPassivo(
        QStringLiteral("Frustração de receita"));
    EXPECT_EQ(riscos.passivosContingentes02().Count(), 1);
    EXPECT_EQ(riscos.passivosContingentes02().Item(0).Item(0).providencias02().providenciaSimples02().valor(),
              1500);
    EXPECT_EQ(
        linhas(),
        (QStringList{
            QStringLiteral("<remessa>"),
            QStringLiteral("<riscosFiscaisProvidencias02>"),
            QStringLiteral("<passivosContingentes02>"),
            QStringLiteral("<passivoContingente02>"),
            QStringLiteral("<descricaoPassivoContingente>Ações trabalhistas</descricaoPassivoContingente>"),
            QStringLiteral("<providencias02>"),
            QStringLiteral("<providenciaSimples02>"),
            QStringLiteral("<descricaoProvidencia>Reserva</descricaoProvidencia>"),
            QStringLiteral("<valor>1500</valor>"),
            QStringLiteral("</providenciaSimples02>"),
            QStringLiteral("</providencias02>"),
            QStringLiteral("</passivoContingente02>"),
            QStringLiteral("</passivosContingentes02>"),
            QStringLiteral("<demaisRiscosFiscaisPassivos02>"),
            QStringLiteral("<outroRiscoFiscalPassivo02>"),
            QStringLiteral(
                "<descricaoOutroRiscoFiscalPassivo>Frustração de receita</descricaoOutroRiscoFiscalPassivo>"),
            QStringLiteral("</outroRiscoFiscalPassivo02>"),
            QStringLiteral("</demaisRiscosFiscaisPassivos02>"),
            QStringLiteral("</riscosFiscaisProvidencias02>"),
            QStringLiteral("</remessa>"),
        }));
}

// The same writes through the annexes both layouts share, in one set or the
// other.
template <class Remessa> QStringList escreveAnexosComuns() {
    xmlbind::TXMLDocument doc;
    doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate | xmlbind::TXMLDocOption::doNodeAutoIndent);
    Remessa& r = doc.GetDocBinding<Remessa>(u"remessa");
    auto& programa = r.programas01().Add();
    programa.setCodigoPrograma(QStringLiteral("0001"));
    programa.setNomePrograma(QStringLiteral("Saúde"));
    auto& indicador = programa.indicadoresPrograma01().indicadores01().Add();
    indicador.setNomeIndicador(QStringLiteral("Cobertura"));
    indicador.setValorEstimadoIndicador(QStringLiteral("90.00"));
    auto& acao = programa.acoes01().Add();
    acao.setCodigoAcao(QStringLiteral("2001"));
    acao.setNomeAcao(QStringLiteral("UBS"));
    acao.setValorMeta(QStringLiteral("7.00"));
    auto& risco = r.riscosFiscaisProvidencias02().demaisRiscosFiscaisPassivos02().Add().Add();
    risco.setDescricaoOutroRiscoFiscalPassivo(QStringLiteral("Frustração"));
    risco.providencias02().providenciaSimples02().setDescricaoProvidencia(QStringLiteral("Corte"));
    risco.providencias02().providenciaSimples02().setValor(10);
    // Elemento joins a row name and a year suffix, so the two names over the suffixes of annexes
    // 06 and 07 fill single cells without ZeraValores.
    for (std::u16string_view linha : {u"valorPatrimonio", u"valorResultadoRP"})
        for (std::u16string_view ano : kSufixosAnteriores06e07)
            r.evolucaoPL06().SetInt64(Elemento(linha, ano), -3);
    auto& renuncia = r.renunciaReceitas10().Add();
    renuncia.setTributo(QStringLiteral("IPTU"));
    renuncia.setModalidade(QStringLiteral("Isenção"));
    // An empty text is set on purpose, so both layouts must also agree on how they write an
    // element without content.
    renuncia.setBeneficiarios(QString());
    renuncia.setValorAnoReferencia(1);
    renuncia.setValorAnoReferencia_1(2);
    renuncia.setValorAnoReferencia_2(3);
    renuncia.setCompensacao(QStringLiteral("Base"));
    // These names are complete and take no year suffix. The view is built from pointer and length
    // because nome is a standard string view and not a Qt one.
    for (const Raiz& e : kElementosMargemExpansaoDespesas11)
        r.margemExpansaoDespesas11().SetInt64(QStringView(e.nome.data(), qsizetype(e.nome.size())), 5);
    // The lines are returned untrimmed and with the declaration, so the comparison covers
    // indentation too.
    return doc.XML();
}

TEST(XsdLdoLayoutsTest, TheAnnexesBothLayoutsShareAreWrittenAlike) {
    const QStringList anterior = escreveAnexosComuns<xsd_ldo::TXMLRemessa>();
    // The fixed count guards the comparison below: if both layouts lost the same element, their
    // texts would still be equal, but there would no longer be 64 lines.
    EXPECT_EQ(anterior.size(), 64);
    EXPECT_EQ(escreveAnexosComuns<TXMLRemessa>(), anterior);
}

} // namespace
} // namespace zuvera::xml::xsd_ldo2023
