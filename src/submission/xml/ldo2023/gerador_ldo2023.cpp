#include "submission/xml/ldo2023/gerador_ldo2023.h"

#include "data/global_data.h"
#include "submission/xml/ldo2023/xsd_ldo2023.h"
#include "submission/xml/remessa.h"
#include "submission/xml/valor_xml.h"

#include <span>

namespace zuvera::xml {

namespace {

using namespace xsd_ldo2023;

QString texto(const dataset::DataSet& q, const char16_t* coluna) {
    return q.fieldByName(QStringView(coluna)).asString();
}

// A providence's description of nothing but white space is missing.
bool semTexto(const QString& descricao) {
    return descricao.trimmed().isEmpty();
}

// Whole units, an exact half to the even neighbour; null is 0.
qint64 inteiro(const dataset::DataSet& q, QStringView coluna) {
    return q.fieldByName(coluna).asLargeInt();
}

// A decimal number in its shortest text with "." ("3.5", "4", "-0.25").
QString decimalCurto(double valor) {
    return QString::number(valor, 'g', 15);
}

ConsultasProgramasLDO programasDoPlano() {
    return {
        QStringLiteral("SELECT DISTINCT A.PROGRAMA, C.NOME FROM PPA_PROGRAMA A"
                       " INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA WHERE A.LDO = 'S'"),
        QStringLiteral("SELECT A.DESCRICAO, ") + ValorDoAnoDoPlano(QStringLiteral("A.ANO")) +
            QStringLiteral(
                " AS ESTIMADO FROM ppa_metas A INNER JOIN ppa_cadastro B ON B.codlei = A.codlei"
                " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG WHERE C.PROGRAMA = :PROGRAMA"),
        QStringLiteral("SELECT A.PROJATIV, D.NOME AS PROJATIVNOME, ") +
            ValorDoAnoDoPlano(QStringLiteral("A.META")) +
            QStringLiteral(
                " AS META FROM PPA_ACOES A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA"
                " INNER JOIN ppa_cadastro B ON B.codlei = A.codlei"
                " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
                " INNER JOIN TABPROJATIV D ON D.PROJATIV = A.PROJATIV WHERE C.PROGRAMA = :PROGRAMA"),
    };
}

// From 2026: every cycle with its four years set; the exercise's year of
// the cycle picks the value of that year, none when it is not one of them.
const QString kCiclo = QStringLiteral(" INNER JOIN PLA_CICLOPPA ON NOT PLA_CICLOPPA.ano1 IS NULL AND NOT "
                                      "PLA_CICLOPPA.ano2 IS NULL AND NOT PLA_CICLOPPA.ano3 IS NULL AND NOT "
                                      "PLA_CICLOPPA.ano4 IS NULL");

QString valorDoCiclo(const QString& prefixo, const QString& sufixo) {
    QString caso = QStringLiteral("CASE");
    for (int ano = 1; ano <= 4; ++ano)
        caso += QStringLiteral(" WHEN (SELECT mexer FROM cadcli) = PLA_CICLOPPA.ano%1 THEN %2%1%3")
                    .arg(QString::number(ano), prefixo, sufixo);
    return caso + QStringLiteral(" END");
}

ConsultasProgramasLDO programasDoCiclo() {
    const auto programasDaLista = [](const char* tipo) {
        return QStringLiteral(
                   "SELECT DISTINCT LISTA.PROGRAMA, LISTA.NOMEPROGRAMA AS NOME FROM PLA_PPA_LISTA_ACOES('") +
               QLatin1String(tipo) +
               QStringLiteral(
                   "', NULL) LISTA INNER JOIN TABPROGRAMA C ON C.PK_TABPROGRAMA = LISTA.FK_TABPROGRAMA"
                   " WHERE LISTA.LDO = 'S'");
    };
    return {
        programasDaLista("I") + QStringLiteral(" UNION ") + programasDaLista("A"),
        QStringLiteral("SELECT LISTAMETAS.INDICADOR_NOME AS DESCRICAO, ") +
            valorDoCiclo(QStringLiteral("LISTAMETAS.INDICE"), QStringLiteral("_INICIAL")) +
            QStringLiteral(" AS ESTIMADO FROM PLA_PPA_LISTA_METAS('I', NULL) LISTAMETAS") + kCiclo +
            QStringLiteral(" WHERE LISTAMETAS.LDO = 'S' AND LISTAMETAS.PROGRAMA = :PROGRAMA"),
        QStringLiteral("SELECT LISTA.PROJATIV, LISTA.NOMEPROJATIV AS PROJATIVNOME, ") +
            valorDoCiclo(QStringLiteral("LISTA.META"), QStringLiteral("_INICIAL")) +
            QStringLiteral(" AS META FROM PLA_PPA_LISTA_ACOES('I', NULL) LISTA") + kCiclo +
            QStringLiteral(" WHERE LISTA.LDO = 'S' AND LISTA.PROGRAMA = :PROGRAMA"),
    };
}

constexpr LinhaCod kAlienacao07[] = {
    {2, u"valorAlienacaoBensMoveis"},
    {3, u"valorAlienacaoBensImoveis"},
    {4, u"valorAlienacaoBensIntangiveis"},
    {5, u"valorRendimentoAplicacaoFinanceira"},
    {8, u"valorInvestimentos"},
    {9, u"valorInversoesFinanceiras"},
    {10, u"valorAmortizacaoDivida"},
    {12, u"valorRGPS"},
    {13, u"valorRPPS"},
};

constexpr LinhaCod kPrevidenciarias08[] = {
    {4, u"valorRCFCCSAtivo"},
    {5, u"valorRCFCCSInativo"},
    {6, u"valorRCFCCSPensionista"},
    {13, u"valorRCFCCPAtivo"},
    {14, u"valorRCFCCPInativo"},
    {15, u"valorRCFCCPPensionista"},
    {21, u"valorRCFCReceitasImobiliarias"},
    {22, u"valorRCFCReceitasValoresMobiliarios"},
    {23, u"valorRCFCOutrasReceitasPatrimoniais"},
    {24, u"valorRCFCReceitaServicos"},
    {26, u"valorRCFCCompensacaoRegimes"},
    {27, u"valorRCFCAportesPeriodicos"},
    {28, u"valorRCFCDemaisReceitasCorrentes"},
    {30, u"valorRCFCAlienacao"},
    {31, u"valorRCFCAmortizacao"},
    {32, u"valorRCFCOutrasReceitasCapital"},
    {35, u"valorDFCAposentadorias"},
    {36, u"valorDFCPensoes"},
    {43, u"valorDFCCompensacaoRegimes"},
    {44, u"valorDFCDemaisDespesas"},
    {47, u"valorFCRecursosArrecadadosExerciciosAnterioes"},
    {48, u"valorFCReservaOrcamentaria"},
    {49, u"valorAFCContribuicaoPatronalSuplementar"},
    {50, u"valorAFCPeriodicoValoresPredefinidos"},
    {51, u"valorAFCOutros"},
    {52, u"valorAFCDeficitFinanceiro"},
    {53, u"valorBDFCCaixaEquivalentesCaixa"},
    {54, u"valorBDFCInvestimentosAplicacoes"},
    {55, u"valorBDFCOutros"},
    {59, u"valorRCFRCSAtivo"},
    {60, u"valorRCFRCSInativo"},
    {61, u"valorRCFRCSPensionista"},
    {68, u"valorRCFRCPAtivo"},
    {69, u"valorRCFRCPInativo"},
    {70, u"valorRCFRCPPensionista"},
    {76, u"valorRCFRReceitasImobiliarias"},
    {77, u"valorRCFRReceitasValoresMobiliarios"},
    {78, u"valorRCFROutrasReceitasPatrimoniais"},
    {79, u"valorRCFRReceitaServicos"},
    {81, u"valorRCFRCompensacaoRegimes"},
    {82, u"valorRCFRDemaisReceitasCorrentes"},
    {84, u"valorRCFRAlienacao"},
    {85, u"valorRCFRAmortizacao"},
    {86, u"valorRCFROutrasReceitasCapital"},
    {89, u"valorDFRAposentadorias"},
    {90, u"valorDFRPensoes"},
    {91, u"valorDFRCompensacaoRegimes"},
    {98, u"valorDFRDemaisDespesas"},
    {101, u"valorAFRCoberturaInsuficienciasFinanceiras"},
    {102, u"valorAFRFormacaoReserva"},
    {112, u"valorBDFRCaixaEquivalentesCaixa"},
    {113, u"valorBDFRInvestimentosAplicacoes"},
    {114, u"valorBDFROutros"},
};

// The suite's screen keeps 999 for a line it has no row of its own for:
// the administration's personnel and the military members' other revenue.
constexpr LinhaCod kAdministracao08[] = {
    {103, u"valorRAReceitasCorrentes"},
    {999, u"valorDAPessoalEncargosSociais"},
    {105, u"valorDADemaisDespesasCorrentes"},
    {106, u"valorDADespesasCapital"},
    {109, u"valorBDACaixaEquivalentesCaixa"},
    {110, u"valorBDAInvestimentosAplicacoes"},
    {111, u"valorBDAOutro"},
};

constexpr LinhaCod kTesouro08[] = {
    {115, u"valorRTContribuicoesServidores"},
    {116, u"valorRTDemaisContribuicoes"},
    {118, u"valorDTAposentadorias"},
    {119, u"valorDTPensoes"},
    {120, u"valorDTOutras"},
};

constexpr LinhaCod kMilitares08[] = {
    {17, u"valorRMAtivos"},  {18, u"valorRMInativos"},    {19, u"valorRMPensionistas"},
    {999, u"valorRMOutras"}, {93, u"valorDMInatividade"}, {94, u"valorDMPensoes"},
    {95, u"valorDMOutras"},
};

} // namespace

TGeradorLDO2023::TGeradorLDO2023(TDM& dm, ConsultasProgramasLDO programas, CodigosMetasLDO metas)
    : TGeradorSecoesLDO(dm)
    , m_programas(std::move(programas))
    , m_metas(metas) {}

QString TGeradorLDO2023::GERA_LDO_XML() {
    return GeraDocumento(
        DocumentoLDO(), xmlbind::NodeClass::of<TXMLRemessa>(), [this](xmlbind::TXMLNode& raiz) {
            auto& remessa = static_cast<TXMLRemessa&>(raiz);
            EscreveProgramas01(remessa, m_programas);
            EscreveRiscos02(remessa,
                            {QStringLiteral("SELECT * FROM LDO_RISCOS WHERE (COD >= 2 AND COD <= 7) "),
                             QStringLiteral("SELECT * FROM LDO_RISCOS WHERE (COD >= 10 AND COD <= 13) "),
                             semTexto});
            PreencheMetas03e04(remessa);
            PreencheGrades05a07(remessa);
            PreencheAvaliacao08(remessa);
            PreencheProjecao09(remessa);
            PreencheRenuncia10eMargem11(remessa);
        });
}

void TGeradorLDO2023::PreencheProjecoes(TXMLMetasAnuais03Tipo& metas) {
    data::TFDQuery& q = dm().CdsAux;
    const auto consulta = [&q](const QString& colunas, const QString& ident, int anosDepois) {
        q.close();
        q.setSql(QStringLiteral("SELECT ") + colunas +
                 QStringLiteral(" FROM LDOINDCORR A WHERE A.IDENT = :IDENT"
                                " AND A.ANO = CAST((SELECT MEXER FROM CADCLI) AS INTEGER) + :DEPOIS"));
        q.paramByName(u"IDENT").setText(ident);
        q.paramByName(u"DEPOIS").setInteger(anosDepois);
        q.open();
    };
    // The rate in hundredths, divided as a floating-point number: an exact
    // division would keep only the column's two decimals (4.55 would give 0.04).
    for (int i = 0; i < 3; ++i) {
        const QString elemento = Elemento(u"valorInflacaoProjetada", kSufixosMetasAnuais03[std::size_t(i)]);
        consulta(QStringLiteral("(CAST(A.VALOR AS DOUBLE PRECISION) / 100) AS VALOR"), QStringLiteral("IPCA"),
                 i);
        if (q.isEmpty())
            metas.SetText(elemento, QStringLiteral("0.00"));
        else if (q.fieldByName(u"VALOR").isNull())
            metas.SetText(elemento, QString());
        else
            metas.SetText(elemento, decimalCurto(q.fieldByName(u"VALOR").asFloat()));
    }
    for (const auto& [raiz, ident] :
         {std::pair{u"valorProjecaoPIB", u"PIB"}, std::pair{u"valorProjecaoRCL", u"RCL"}})
        for (int i = 0; i < 3; ++i) {
            consulta(QStringLiteral("A.VALOR"), QString::fromUtf16(ident), i);
            metas.SetInt64(Elemento(raiz, kSufixosMetasAnuais03[std::size_t(i)]),
                           q.isEmpty() ? 0 : inteiro(q, u"VALOR"));
        }
}

void TGeradorLDO2023::PreencheMetas03e04(TXMLRemessa& remessa) {
    IXMLMetasAnuais03Tipo& metas = remessa.metasAnuais03();
    PreencheProjecoes(metas);
    // Rows 4 to 15 at 0, so they stand in the layout's order.
    for (const Raiz& r : kRaizesMetasAnuais03.subspan(3))
        for (std::u16string_view s : kSufixosMetasAnuais03) {
            if (r.tipo == xmlbind::ValueType::Double)
                metas.SetDouble(Elemento(r.nome, s), 0);
            else
                metas.SetInt64(Elemento(r.nome, s), 0);
        }

    // The goal rows under the generator's codes of LDO_META.
    const std::array<std::u16string_view, 6> linhasDasMetas{
        u"valorReceitaTotal",      u"valorReceitasPrimarias",        u"valorDespesaTotal",
        u"valorDespesasPrimarias", u"valorDividaPublicaConsolidada", u"valorDividaConsolidadaLiquida"};
    std::array<LinhaCod, 6> metasDoAno{};
    for (std::size_t m = 0; m < m_metas.size(); ++m)
        metasDoAno[m] = {m_metas[m], linhasDasMetas[m]};
    LeGrade(metas, QStringLiteral("SELECT * FROM LDO_META ORDER BY COD"), metasDoAno, kColunasMetasAnuais03);

    // The macroeconomic parameters of the exercise and the two years after.
    data::TFDQuery& q = dm().CdsAux;
    const int ano = int(AnoExercicio(_Exercicio));
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM LDOINDCORR WHERE LDOINDCORR.IDENT IN ('CAMBIO','PIB','SELIC')"
                            " AND LDOINDCORR.ANO >= :ANO"));
    q.paramByName(u"ANO").setInteger(ano);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString ident = texto(q, u"IDENT").trimmed();
        const char16_t* raiz = ident == u"PIB"      ? u"valorPIBReal"
                               : ident == u"SELIC"  ? u"valorTaxaRealJuroDL"
                               : ident == u"CAMBIO" ? u"valorCambio"
                                                    : nullptr;
        const int depois = q.fieldByName(u"ANO").asInteger() - ano;
        if (!raiz || depois < 0 || depois > 2)
            continue;
        metas.SetDouble(Elemento(raiz, kSufixosMetasAnuais03[std::size_t(depois)]),
                        q.fieldByName(u"VALOR").asFloat() / 100);
    }

    EscreveAnteriores04(remessa.metasExerciciosAnteriores04());
}

void TGeradorLDO2023::PreencheGrades05a07(TXMLRemessa& remessa) {
    PreencheGrade(remessa.metasComparadas05(), QStringLiteral("SELECT * FROM LDO_COMPARADA ORDER BY COD"),
                  kLinhasComparadas05, kColunasComparadas05);
    PreencheGrade(remessa.evolucaoPL06(), QStringLiteral("SELECT * FROM LDO_PATRIMONIO ORDER BY COD"),
                  kLinhasPatrimonio06, kColunasAnteriores);
    PreencheGrade(remessa.alienacaoAtivo07(), QStringLiteral("SELECT * FROM LDO_ALIENACAO ORDER BY COD"),
                  kAlienacao07, kColunasAnteriores);
}

void TGeradorLDO2023::PreencheAvaliacao08(TXMLRemessa& remessa) {
    const QString sql = QStringLiteral("SELECT * FROM LDO_RPPS ORDER BY COD");
    IXMLAvaliacaoRPPS08Tipo& avaliacao = remessa.avaliacaoRPPS08();
    PreencheGrade(avaliacao.receitasDespesasPrevidenciarias08(), sql, kPrevidenciarias08, kColunasAnteriores);
    PreencheGrade(avaliacao.receitasDespesasAdministracaoPrevidenciarias08(), sql, kAdministracao08,
                  kColunasAnteriores);
    PreencheGrade(avaliacao.mantidosTesouroPrevidenciarias08(), sql, kTesouro08, kColunasAnteriores);
    PreencheGrade(avaliacao.receitasDespesasMilitaresPrevidenciarias08(), sql, kMilitares08,
                  kColunasAnteriores);
}

void TGeradorLDO2023::PreencheProjecao09(TXMLRemessa& remessa) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.open();
    const int anoBase = int(AnoExercicio(texto(q, u"MEXER").trimmed())) - 1;

    IXMLProjecaoRPPS09Tipo& projecao = remessa.projecaoRPPS09();
    // Without rows a plan gets the court's run of years from the year before
    // the exercise, with zero values.
    const auto preenche = [&](auto lista, const char* tipo, int anosSemDados) {
        q.close();
        q.setSql(QStringLiteral("SELECT EXER, COALESCE(REPRE,0) AS REPRE, COALESCE(DEPRE,0) AS DEPRE"
                                " FROM LDO_PROJECAO WHERE ANO = (SELECT MEXER FROM CADCLI) AND TIPO = '") +
                 QLatin1String(tipo) + QStringLiteral("' ORDER BY EXER"));
        q.open();
        auto& elemento = lista.Add();
        if (q.isEmpty()) {
            for (int i = 0; i < anosSemDados; ++i) {
                IXMLProjecaoExercicioRPPS09Tipo& item = elemento.Add();
                item.setExercicio(anoBase + i);
                item.setValorReceitasPrevidenciarias(0);
                item.setValorDespesasPrevidenciarias(0);
            }
            return;
        }
        for (q.first(); !q.eof(); q.next())
            EscreveExercicio09(elemento.Add(), q);
    };
    preenche(projecao.projecoesRPPSPP09(), "P", 76);
    preenche(projecao.projecoesRPPSPF09(), "F", 76);
    preenche(projecao.projecoesRPPSM09(), "M", 75);
}

void TGeradorLDO2023::PreencheRenuncia10eMargem11(TXMLRemessa& remessa) {
    EscreveRenuncias10(
        remessa,
        QStringLiteral("SELECT * FROM LDO_RENUNCIA WHERE TRIM(TRIBUTO) <> '' AND TRIBUTO IS NOT NULL"));
    PreencheGrade(remessa.margemExpansaoDespesas11(), QStringLiteral("SELECT * FROM LDO_MARGEM"),
                  kLinhasMargem11, kColunaUnica);
}

TdmXML_LDO_2023::TdmXML_LDO_2023(TDM& dm)
    : TGeradorLDO2023(dm, programasDoPlano(), {1, 2, 8, 9, 16, 17}) {}

TdmXML_LDO_2024::TdmXML_LDO_2024(TDM& dm)
    : TGeradorLDO2023(dm, programasDoPlano(), {1, 2, 3, 4, 13, 14}) {}

TdmXML_LDO_2026::TdmXML_LDO_2026(TDM& dm)
    : TGeradorLDO2023(dm, programasDoCiclo(), {1, 2, 3, 4, 13, 14}) {}

void TdmXML_LDO_2026::PreencheProjecoes(TXMLMetasAnuais03Tipo& metas) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM CONFIG_PPA "));
    q.open();
    const bool temConfig = !q.isEmpty();
    const std::array<const char16_t*, 3> anos{u"_ANO", u"_ANO_MAIS_1", u"_ANO_MAIS_2"};
    // The settings keep the inflation as typed, not in hundredths.
    for (std::size_t i = 0; i < 3; ++i) {
        const QString elemento = Elemento(u"valorInflacaoProjetada", kSufixosMetasAnuais03[i]);
        const dataset::Field* campo =
            temConfig ? &q.fieldByName(QStringLiteral("IPCA") + QString::fromUtf16(anos[i])) : nullptr;
        if (!campo)
            metas.SetText(elemento, QStringLiteral("0.00"));
        else
            metas.SetText(elemento, campo->isNull() ? QString() : decimalCurto(campo->asFloat()));
    }
    for (const auto& [raiz, coluna] :
         {std::pair{u"valorProjecaoPIB", u"PIB"}, std::pair{u"valorProjecaoRCL", u"RCL"}})
        for (std::size_t i = 0; i < 3; ++i)
            metas.SetInt64(Elemento(raiz, kSufixosMetasAnuais03[i]),
                           temConfig ? inteiro(q, QString::fromUtf16(coluna) + QString::fromUtf16(anos[i]))
                                     : 0);
}

} // namespace zuvera::xml
