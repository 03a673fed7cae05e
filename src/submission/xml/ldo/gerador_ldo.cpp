#include "submission/xml/ldo/gerador_ldo.h"

#include "data/global_data.h"
#include "platform/xmlbind/value_text.h"
#include "submission/xml/ldo/xsd_ldo.h"

#include <algorithm>

namespace zuvera::xml {

namespace {

// The digitisation rows of the exercise: the tables keep the LDOs of several
// exercises side by side, as the court's text files read them.
const QString kDoExercicio = QStringLiteral("ANO = CAST((SELECT MEXER FROM CADCLI) AS INTEGER)");

QString doExercicio(const QString& tabela) {
    return QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE ") + kDoExercicio +
           QStringLiteral(" ORDER BY COD");
}

ConsultasProgramasLDO programasDoPlano() {
    return {
        QStringLiteral("SELECT DISTINCT A.PROGRAMA, B.NOME FROM PPA_PROGRAMA A"
                       " INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"
                       " WHERE A.LDO = 'S' ORDER BY A.PROGRAMA"),
        QStringLiteral("SELECT A.DESCRICAO, ") + ValorDoAnoDoPlano(QStringLiteral("A.ANO")) +
            QStringLiteral(" AS ESTIMADO FROM ppa_metas A"
                           " INNER JOIN ppa_cadastro B ON B.codlei = A.codlei"
                           " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
                           " WHERE C.PROGRAMA = :PROGRAMA ORDER BY A.CODLEI, A.DESCRICAO"),
        // Every entity's actions of the programme, as the plan lists them.
        QStringLiteral("SELECT A.PROJATIV, D.NOME AS PROJATIVNOME, ") +
            ValorDoAnoDoPlano(QStringLiteral("A.META")) +
            QStringLiteral(" AS META FROM PPA_ACOES A"
                           " INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
                           " INNER JOIN ppa_cadastro B ON B.codlei = A.codlei"
                           " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
                           " INNER JOIN TABPROJATIV D ON D.PROJATIV = A.PROJATIV"
                           " WHERE C.PROGRAMA = :PROGRAMA"
                           " ORDER BY A.CODLEI, A.PROJATIV, A.EMPRESA"),
    };
}

// Whether nothing but blanks and control characters is left of the text.
bool SoBrancos(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= u' '; });
}

// Annex 03's goal lines (LDO_META).
constexpr LinhaCod kMetasAnuais[] = {
    {1, u"valorReceitaTotal"},
    {2, u"valorReceitasPrimarias"},
    {3, u"valorDespesaTotal"},
    {4, u"valorDespesasPrimarias"},
    {6, u"valorResultadoNominal"},
    {7, u"valorDividaPublicaConsolidada"},
    {8, u"valorDividaConsolidadaLiquida"},
    {9, u"valorReceitasAdvindasPPP"},
    {10, u"valorDespesasGeradasPPP"},
};

// Annex 07 (LDO_ALIENACAO).
constexpr LinhaCod kAlienacaoAtivos[] = {
    {2, u"valorAlienacaoBensMoveis"},
    {3, u"valorAlienacaoBensImoveis"},
    {8, u"valorInvestimentos"},
    {9, u"valorInversoesFinanceiras"},
    {10, u"valorAmortizacaoDivida"},
    {12, u"valorRGPS"},
    {13, u"valorRPPS"},
};

// Annex 08 (LDO_RPPS): every line of both plans; the other codes of the
// table are its titles and totals.
constexpr LinhaCod kPrevidencia[] = {
    {4, u"valorPPRCoContribuicoesSeguradosPessoalCivilAtivo"},
    {5, u"valorPPRCoContribuicoesSeguradosPessoalCivilInativo"},
    {6, u"valorPPRCoContribuicoesSeguradosPessoalCivilPensionista"},
    {8, u"valorPPRCoContribuicoesSeguradosPessoalMilitarAtivo"},
    {9, u"valorPPRCoContribuicoesSeguradosPessoalMilitarInativo"},
    {10, u"valorPPRCoContribuicoesSeguradosPessoalMilitarPensionista"},
    {13, u"valorPPRCoContribuicoesPatronaisPessoalCivilAtivo"},
    {14, u"valorPPRCoContribuicoesPatronaisPessoalCivilInativo"},
    {15, u"valorPPRCoContribuicoesPatronaisPessoalCivilPensionista"},
    {17, u"valorPPRCoContribuicoesPatronaisPessoalMilitarAtivo"},
    {18, u"valorPPRCoContribuicoesPatronaisPessoalMilitarInativo"},
    {19, u"valorPPRCoContribuicoesPatronaisPessoalMilitarPensionista"},
    {20, u"valorPPRCoContribuicoesPatronaisParcelamento"},
    {22, u"valorPPRCoReceitaPatrimonialImobiliaria"},
    {23, u"valorPPRCoReceitaPatrimonialMobiliarios"},
    {24, u"valorPPRCoReceitaPatrimonialOutras"},
    {25, u"valorPPRCoReceitaServicos"},
    {26, u"valorPPRCoReceitaAportePeriodico"},
    {28, u"valorPPRCoCompensacaoRGPSRPPS"},
    {29, u"valorPPRCoDemaisReceitasCorrentes"},
    {31, u"valorPPRCaAlienacaoBens"},
    {32, u"valorPPRCaAmortizacaoEmprestimos"},
    {33, u"valorPPRCaOutrasReceitasCapital"},
    {36, u"valorPPDAdDespesasCorrentes"},
    {37, u"valorPPDAdDespesasCapital"},
    {40, u"valorPPDPrPessoalCivilAposentadorias"},
    {41, u"valorPPDPrPessoalCivilPensoes"},
    {42, u"valorPPDPrPessoalCivilOutros"},
    {44, u"valorPPDPrPessoalMilitarReformas"},
    {45, u"valorPPDPrPessoalMilitarPensoes"},
    {46, u"valorPPDPrPessoalMilitarOutros"},
    {48, u"valorPPDPrCompensacaoRPPSRGPS"},
    {49, u"valorPPDPrDemaisDespesasPrevidenciarias"},
    {52, u"valorPPRecursosRPPSArrecadadosExerciciosAnteriores"},
    {53, u"valorPPReservaOrcamentariaRPPS"},
    {54, u"valorPPAPAContribuicaoPatronalSuplementar"},
    {55, u"valorPPAPAAportePeriodicosValoresPredefinidos"},
    {56, u"valorPPAOutrosAportes"},
    {57, u"valorPPARecursosCoberturaDeficitFinanceiro"},
    {58, u"valorPPBDCaixaEquivalentes"},
    {59, u"valorPPBDInvestimentosAplicacoes"},
    {60, u"valorPPBDOutros"},
    {64, u"valorPFRCoContribuicoesSeguradosPessoalCivilAtivo"},
    {65, u"valorPFRCoContribuicoesSeguradosPessoalCivilInativo"},
    {66, u"valorPFRCoContribuicoesSeguradosPessoalCivilPensionista"},
    {68, u"valorPFRCoContribuicoesSeguradosPessoalMilitarAtivo"},
    {69, u"valorPFRCoContribuicoesSeguradosPessoalMilitarInativo"},
    {70, u"valorPFRCoContribuicoesSeguradosPessoalMilitarPensionista"},
    {73, u"valorPFRCoContribuicoesPatronaisPessoalCivilAtivo"},
    {74, u"valorPFRCoContribuicoesPatronaisPessoalCivilInativo"},
    {75, u"valorPFRCoContribuicoesPatronaisPessoalCivilPensionista"},
    {77, u"valorPFRCoContribuicoesPatronaisPessoalMilitarAtivo"},
    {78, u"valorPFRCoContribuicoesPatronaisPessoalMilitarInativo"},
    {79, u"valorPFRCoContribuicoesPatronaisPessoalMilitarPensionista"},
    {80, u"valorPFRCoContribuicoesPatronaisParcelamento"},
    {82, u"valorPFRCoReceitaPatrimonialImobiliaria"},
    {83, u"valorPFRCoReceitaPatrimonialMobiliarios"},
    {84, u"valorPFRCoReceitaPatrimonialOutras"},
    {85, u"valorPFRCoReceitaServicos"},
    {87, u"valorPFRCoCompensacaoRGPSRPPS"},
    {88, u"valorPFRCoDemaisReceitasCorrentes"},
    {90, u"valorPFRCaAlienacaoBens"},
    {91, u"valorPFRCaAmortizacaoEmprestimos"},
    {92, u"valorPFRCaOutrasReceitasCapital"},
    {95, u"valorPFDAdDespesasCorrentes"},
    {96, u"valorPFDAdDespesasCapital"},
    {99, u"valorPFDPrPessoalCivilAposentadorias"},
    {100, u"valorPFDPrPessoalCivilPensoes"},
    {101, u"valorPFDPrPessoalCivilOutros"},
    {103, u"valorPFDPrPessoalMilitarReformas"},
    {104, u"valorPFDPrPessoalMilitarPensoes"},
    {105, u"valorPFDPrPessoalMilitarOutros"},
    {107, u"valorPFDPrCompensacaoRPPSRGPS"},
    {108, u"valorPFDPrDemaisDespesasPrevidenciarias"},
    {111, u"valorPFARecursosCoberturaInsuficienciasFinanceiras"},
    {112, u"valorPFARecursosFormacaoReserva"},
};

} // namespace

TdmXML_LDO::TdmXML_LDO(TDM& dm)
    : TGeradorSecoesLDO(dm) {}

QString TdmXML_LDO::GERA_LDO_XML() {
    return GeraDocumento(
        DocumentoLDO(), xmlbind::NodeClass::of<xsd_ldo::TXMLRemessa>(), [this](xmlbind::TXMLNode& raiz) {
            auto& remessa = static_cast<xsd_ldo::TXMLRemessa&>(raiz);
            EscreveProgramas01(remessa, programasDoPlano());
            EscreveRiscos02(remessa,
                            {QStringLiteral("SELECT * FROM LDO_RISCOS WHERE (COD >= 2 AND COD <= 7) AND ") +
                                 kDoExercicio + QStringLiteral(" ORDER BY COD"),
                             QStringLiteral("SELECT * FROM LDO_RISCOS WHERE (COD >= 10 AND COD <= 13) AND ") +
                                 kDoExercicio + QStringLiteral(" ORDER BY COD"),
                             SoBrancos});
            MetasAnuais(remessa);
            EscreveAnteriores04(remessa.metasExerciciosAnteriores04());
            PreencheGrade(remessa.metasComparadas05(), doExercicio(QStringLiteral("LDO_COMPARADA")),
                          kLinhasComparadas05, kColunasComparadas05);
            PreencheGrade(remessa.evolucaoPL06(), doExercicio(QStringLiteral("LDO_PATRIMONIO")),
                          kLinhasPatrimonio06, kColunasAnteriores);
            PreencheGrade(remessa.alienacaoAtivo07(), doExercicio(QStringLiteral("LDO_ALIENACAO")),
                          kAlienacaoAtivos, kColunasAnteriores);
            PreencheGrade(remessa.receitasDespesasPrevidenciarias08(),
                          doExercicio(QStringLiteral("LDO_RPPS")), kPrevidencia, kColunasAnteriores);
            ProjecaoPrevidencia(remessa);
            EscreveRenuncias10(remessa, QStringLiteral("SELECT * FROM LDO_RENUNCIA WHERE TRIM(TRIBUTO) <> '' "
                                                       "AND TRIBUTO IS NOT NULL AND ") +
                                            kDoExercicio + QStringLiteral(" ORDER BY TRIBUTO, SETOR"));
            PreencheGrade(remessa.margemExpansaoDespesas11(), doExercicio(QStringLiteral("LDO_MARGEM")),
                          kLinhasMargem11, kColunaUnica);
        });
}

void TdmXML_LDO::MetasAnuais(xsd_ldo::TXMLRemessa& remessa) {
    xsd_ldo::IXMLMetasAnuais03Tipo& metas = remessa.metasAnuais03();
    data::TFDQuery& q = dm().CdsAux;
    const QString sufixos[] = {QStringLiteral("_Ano"), QStringLiteral("_Ano_1"), QStringLiteral("_Ano_2")};
    // The economic indicators of the exercise and the two years after it.
    const auto indicador = [&q](const QString& valor, const char* ident, int ano) {
        q.close();
        q.setSql(QStringLiteral("SELECT ") + valor +
                 QStringLiteral(" AS VALOR FROM LDOINDCORR A WHERE A.IDENT = '") + QLatin1StringView(ident) +
                 QStringLiteral("' AND A.ANO = CAST((SELECT MEXER FROM CADCLI) AS INTEGER) + ") +
                 QString::number(ano));
        q.open();
        return !q.isEmpty();
    };
    for (int ano = 0; ano < 3; ++ano) {
        // The rate divided in floating point: a two-decimal column divided
        // by 100 in SQL would keep two decimals and cut the rate.
        const QString nome = QStringLiteral("valorInflacaoProjetada") + sufixos[ano];
        if (indicador(QStringLiteral("(CAST(A.VALOR AS DOUBLE PRECISION) / 100)"), "IPCA", ano))
            metas.SetText(nome, xmlbind::doubleText(q.fieldByName(u"VALOR").asFloat()));
        else
            metas.SetText(nome, QStringLiteral("0.00"));
    }
    for (const char* ident : {"PIB", "RCL"})
        for (int ano = 0; ano < 3; ++ano) {
            const QString nome = QStringLiteral("valorProjecao") + QLatin1StringView(ident) + sufixos[ano];
            metas.SetInt64(nome, indicador(QStringLiteral("A.VALOR"), ident, ano)
                                     ? q.fieldByName(u"VALOR").asLargeInt()
                                     : 0);
        }
    // The goal lines; the indicators written above keep their values.
    for (const xmlbind::ElementSpec& e : xsd_ldo::TXMLMetasAnuais03Tipo::Tipo().elements.subspan(9))
        metas.SetInt64(QStringView(e.name.data(), qsizetype(e.name.size())), 0);
    LeGrade(metas, doExercicio(QStringLiteral("LDO_META")), kMetasAnuais, kColunasMetasAnuais03);
}

void TdmXML_LDO::ProjecaoPrevidencia(xsd_ldo::TXMLRemessa& remessa) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(
        QStringLiteral("SELECT EXER, COALESCE(REPRE,0) AS REPRE, COALESCE(DEPRE,0) AS DEPRE FROM LDO_PROJECAO"
                       " WHERE ANO = (SELECT MEXER FROM CADCLI) ORDER BY EXER"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        EscreveExercicio09(remessa.projecaoRPPS09().Add(), q);
}

} // namespace zuvera::xml
