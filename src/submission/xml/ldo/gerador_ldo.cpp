/*
 * Builds the body of the LDO document by running one method per numbered section, from the
 * programmes in 01 to the expansion margin in 11. Sections with a fixed set of elements are driven
 * by tables: a row's code selects the stem of an element name, a year column selects its suffix,
 * and the two joined name the element to fill. Sections of varying length add one node per row
 * instead. Nearly all sections share the data module's query CdsAux, so each must finish with it
 * before the next begins, and nested reads use QryPrograma.
 */
#include "submission/xml/ldo/gerador_ldo.h"

#include "data/global_data.h"
#include "platform/xmlbind/value_text.h"
#include "submission/xml/ldo/xsd_ldo.h"
#include "submission/xml/remessa.h"
#include "submission/xml/valor_xml.h"

#include <span>

namespace zuvera::xml {

namespace {

// Passed both to the shared generating routine and to the error events, so file and log entries
// carry the same document identity.
const DocumentoXml kDocumentoLDO{kLDO, u"LDO_XML"};

const QString kTabelaRiscos = QStringLiteral("LDO/DIGIT. ANEXOS/RISCOS FISCAIS");

// The digitisation rows of the exercise: the tables keep the LDOs of several
// exercises side by side, as the court's text files read them.
const QString kDoExercicio = QStringLiteral("ANO = CAST((SELECT MEXER FROM CADCLI) AS INTEGER)");

// The plan's year of the exercise, n = exercise - first year of the plan,
// picks the plan's value of that year; none outside its four years.
QString valorDoAno(const QString& coluna) {
    // Builds an SQL expression that picks one of four numbered columns. For the exercise 2024 and
    // a plan starting in 2022 the difference is 2, so "A.META" becomes A.META3. Without an ELSE
    // branch, a difference below 0 or above 3 gives null. The surrounding query must join
    // ppa_cadastro under the alias B, which supplies ANOINI.
    QString caso =
        QStringLiteral("CASE CAST((SELECT MEXER FROM CADCLI) AS INTEGER) - CAST(B.ANOINI AS INTEGER)");
    for (int n = 0; n < 4; ++n)
        caso += QStringLiteral(" WHEN %1 THEN %2%3").arg(QString::number(n), coluna, QString::number(n + 1));
    return caso + QStringLiteral(" END");
}

// A line of a digitisation table: its code and the stem of its elements.
struct LinhaLdo {
    // Compared with the COD column of the row; codes absent from a table are passed over when it
    // is read.
    int cod;
    const char16_t* stem;
};

// A year column of a table and the suffix of the element it fills.
struct ColunaLdo {
    const char16_t* coluna;
    const char16_t* sufixo;
};

// Annex 03's goal lines (LDO_META), the exercise and the two years after it.
constexpr LinhaLdo kMetasAnuais[] = {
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
// Combined with the stems above: the row with COD 2 puts its VCRRB into
// valorReceitasPrimarias_Ano_1. Here _Ano_1 is the year after the exercise.
constexpr ColunaLdo kColunasMetasAnuais[] = {
    {u"VCRRA", u"_Ano"}, {u"VCRRB", u"_Ano_1"}, {u"VCRRC", u"_Ano_2"}};

// Annex 05 (LDO_COMPARADA): six years, the earliest in VANO1.
constexpr LinhaLdo kMetasComparadas[] = {
    {1, u"valorCorrenteReceitaTotal"},
    {2, u"valorCorrenteReceitasPrimarias"},
    {3, u"valorCorrenteDespesaTotal"},
    {4, u"valorCorrenteDespesasPrimarias"},
    {6, u"valorCorrenteResultadoNominal"},
    {7, u"valorCorrenteDividaPublicaConsolidada"},
    {8, u"valorCorrenteDividaConsolidadaLiquida"},
    {9, u"valorConstanteReceitaTotal"},
    {10, u"valorConstanteReceitasPrimarias"},
    {11, u"valorConstanteDespesaTotal"},
    {12, u"valorConstanteDespesasPrimarias"},
    {14, u"valorConstanteResultadoNominal"},
    {15, u"valorConstanteDividaPublicaConsolidada"},
    {16, u"valorConstanteDividaConsolidadaLiquida"},
};
// The suffixes run the other way from those of annex 03: _Ano_1 is an earlier year here, and later
// years put the number first, as in _1_Ano. The column tables are therefore not interchangeable
// between sections. The row with COD 14 puts its VANO5 into valorConstanteResultadoNominal_1_Ano.
constexpr ColunaLdo kColunasComparadas[] = {{u"VANO1", u"_Ano_3"}, {u"VANO2", u"_Ano_2"},
                                            {u"VANO3", u"_Ano_1"}, {u"VANO4", u"Ano"},
                                            {u"VANO5", u"_1_Ano"}, {u"VANO6", u"_2_Ano"}};

// Annex 06 (LDO_PATRIMONIO).
constexpr LinhaLdo kEvolucaoPatrimonio[] = {
    {1, u"valorPatrimonio"},   {2, u"valorReservas"},   {3, u"valorResultado"},
    {5, u"valorPatrimonioRP"}, {6, u"valorReservasRP"}, {7, u"valorResultadoRP"},
};

// Annex 07 (LDO_ALIENACAO).
constexpr LinhaLdo kAlienacaoAtivos[] = {
    {2, u"valorAlienacaoBensMoveis"},
    {3, u"valorAlienacaoBensImoveis"},
    {8, u"valorInvestimentos"},
    {9, u"valorInversoesFinanceiras"},
    {10, u"valorAmortizacaoDivida"},
    {12, u"valorRGPS"},
    {13, u"valorRPPS"},
};

// Annexes 06 to 08: the three years before the exercise, the nearest in VANO1.
constexpr ColunaLdo kColunasAnteriores[] = {
    {u"VANO1", u"_Ano_2"}, {u"VANO2", u"_Ano_3"}, {u"VANO3", u"_Ano_4"}};

// Annex 08 (LDO_RPPS): every line of both plans; the other codes of the
// table are its titles and totals.
constexpr LinhaLdo kPrevidencia[] = {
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

// Annex 11 (LDO_MARGEM): one value per line, the element named by the stem.
constexpr LinhaLdo kMargemExpansao[] = {
    {1, u"valorAumentoPermanenteReceita"},
    {2, u"valorTransferenciasConstitucionais"},
    {3, u"valorTransferenciasFUNDEB"},
    {5, u"valorReducaoPermanenteDespesa"},
    {8, u"valorNovasDOCC"},
    {9, u"valorNovasDOCCGeradasPPP"},
};
// With an empty suffix the stem is the whole element name, so the row with COD 8 fills
// valorNovasDOCC from VANO1.
constexpr ColunaLdo kColunaMargem[] = {{u"VANO1", u""}};

QString texto(const dataset::DataSet& q, const char16_t* coluna) {
    return q.fieldByName(QStringView(coluna)).asString();
}

// Whether nothing but blanks and control characters is left of the text.
bool SoBrancos(const QString& s) {
    // Characters up to and including the space (code 32) count as blank. An empty text is blank
    // too, as the test holds for an empty range; a non-breaking space counts as text.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= u' '; });
}

} // namespace

// Two queries of its own on the shared connection: QryGeral for the check before a run, and
// QryPrograma for the reads nested inside the loop over programmes.
TdmXML_LDO::TdmXML_LDO(TDM& dm)
    : TGeradorXML(dm)
    , QryGeral(dm.Conexao)
    , QryPrograma(dm.Conexao) {}

// Looks for one marker row in each of two tables and returns a code for the first one missing: 11
// for LDO_RISCOS, then 7 for LDO_RPPS, or 0 when both are there. When the first is missing the
// second table is not queried, so a single call reports one problem at most.
int TdmXML_LDO::VerificaLDO() {
    QryGeral.close();
    QryGeral.setSql(QStringLiteral("SELECT * FROM LDO_RISCOS WHERE COD = '10' "));
    QryGeral.open();
    if (QryGeral.isEmpty())
        return 11;
    QryGeral.close();
    QryGeral.setSql(QStringLiteral("SELECT * FROM LDO_RPPS WHERE COD = '51' "));
    QryGeral.open();
    if (QryGeral.isEmpty())
        return 7;
    return 0;
}

// The shared routine checks, deletes, writes the header and saves; the callback only fills the
// tree. The sections run in the order of the numbers in their element names.
QString TdmXML_LDO::GERA_LDO_XML() {
    return GeraDocumento(kDocumentoLDO, xmlbind::NodeClass::of<xsd_ldo::TXMLRemessa>(),
                         [this](xmlbind::TXMLNode& raiz) {
                             // The cast holds because the root was created from the node class of
                             // this same type in the call above. Changing one without the other
                             // would make it undefined behaviour.
                             auto& remessa = static_cast<xsd_ldo::TXMLRemessa&>(raiz);
                             // The only section that moves the progress bar: it sets the maximum
                             // and advances once per programme, so the bar is complete before the
                             // other sections run.
                             Programas(remessa);
                             RiscosFiscais(remessa);
                             MetasAnuais(remessa);
                             MetasAnteriores(remessa);
                             MetasComparadas(remessa);
                             EvolucaoPatrimonio(remessa);
                             AlienacaoAtivos(remessa);
                             ReceitasDespesasPrevidencia(remessa);
                             ProjecaoPrevidencia(remessa);
                             RenunciaReceitas(remessa);
                             MargemExpansao(remessa);
                         });
}

// Writes each programme marked for the LDO with its indicators and then its actions. Both inner
// reads are keyed by the programme code and pick the value of the exercise's year within the plan.
void TdmXML_LDO::Programas(xsd_ldo::TXMLRemessa& remessa) {
    // The outer cursor stays open on CdsAux for the whole loop, which is why the inner reads use
    // another query; reopening this one would lose the place in the list.
    data::TFDQuery& programas = dm().CdsAux;
    programas.close();
    // A programme can appear in PPA_PROGRAMA more than once, so DISTINCT keeps one row for each
    // pair of code and name.
    programas.setSql(QStringLiteral("SELECT DISTINCT A.PROGRAMA, B.NOME FROM PPA_PROGRAMA A"
                                    " INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"
                                    " WHERE A.LDO = 'S' ORDER BY A.PROGRAMA"));
    programas.open();
    Progresso(false, programas.recordCount());
    // An empty list is logged but does not stop the document: only this section returns, and the
    // caller goes on with the fiscal risks.
    if (programas.isEmpty()) {
        Erro(kDocumentoLDO, QString(), QStringLiteral(" NÃO EXISTEM DADOS DE LDO PARA SEREM GERADOS."),
             QStringLiteral("PROGRAMAS DA LDO"), 0, 1);
        return;
    }
    for (programas.first(); !programas.eof(); programas.next()) {
        // Copied out of the row, since it is needed as the parameter of both inner queries.
        const QString codigo = texto(programas, u"PROGRAMA");
        xsd_ldo::IXMLPrograma01Tipo& programa = remessa.programas01().Add();
        programa.setCodigoPrograma(codigo);
        programa.setNomePrograma(texto(programas, u"NOME"));

        QryPrograma.close();
        // Each indicator takes ANO1 to ANO4 according to the exercise's place in the plan. The
        // value belongs to the plan law joined through B, so a programme kept in several plans
        // yields the rows of each of them.
        QryPrograma.setSql(QStringLiteral("SELECT A.DESCRICAO, ") + valorDoAno(QStringLiteral("A.ANO")) +
                           QStringLiteral(" AS ESTIMADO FROM ppa_metas A"
                                          " INNER JOIN ppa_cadastro B ON B.codlei = A.codlei"
                                          " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
                                          " WHERE C.PROGRAMA = :PROGRAMA ORDER BY A.CODLEI, A.DESCRICAO"));
        QryPrograma.paramByName(u"PROGRAMA").setText(codigo);
        QryPrograma.open();
        // With no indicators the programme gets the justification element, with empty text, in
        // place of a list. The loop below then has nothing to do.
        if (QryPrograma.isEmpty())
            programa.indicadoresPrograma01().setJustificativaAusenciaIndicador(QString());
        for (QryPrograma.first(); !QryPrograma.eof(); QryPrograma.next()) {
            xsd_ldo::IXMLIndicador01Tipo& indicador = programa.indicadoresPrograma01().indicadores01().Add();
            indicador.setNomeIndicador(texto(QryPrograma, u"DESCRICAO"));
            indicador.setValorEstimadoIndicador(
                FormataDuasCasas(QryPrograma.fieldByName(u"ESTIMADO").asFloat(), QStringLiteral("ESTIMADO")));
        }

        // Every entity's actions of the programme, as the plan lists them.
        QryPrograma.close();
        // Rows are not limited to the current entity, so an action carried out by two entities
        // appears twice, ordered by entity. The inner joins leave out actions whose entity or
        // project code has no row in its own table.
        QryPrograma.setSql(QStringLiteral("SELECT A.PROJATIV, D.NOME AS PROJATIVNOME, ") +
                           valorDoAno(QStringLiteral("A.META")) +
                           QStringLiteral(" AS META FROM PPA_ACOES A"
                                          " INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
                                          " INNER JOIN ppa_cadastro B ON B.codlei = A.codlei"
                                          " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
                                          " INNER JOIN TABPROJATIV D ON D.PROJATIV = A.PROJATIV"
                                          " WHERE C.PROGRAMA = :PROGRAMA"
                                          " ORDER BY A.CODLEI, A.PROJATIV, A.EMPRESA"));
        QryPrograma.paramByName(u"PROGRAMA").setText(codigo);
        QryPrograma.open();
        for (QryPrograma.first(); !QryPrograma.eof(); QryPrograma.next()) {
            xsd_ldo::IXMLAcao01Tipo& acao = programa.acoes01().Add();
            acao.setCodigoAcao(texto(QryPrograma, u"PROJATIV"));
            acao.setNomeAcao(texto(QryPrograma, u"PROJATIVNOME"));
            acao.setValorMeta(
                FormataDuasCasas(QryPrograma.fieldByName(u"META").asFloat(), QStringLiteral("META")));
        }
        // Advanced after both inner reads, so the bar counts finished programmes.
        Progresso(true, 0);
    }
}

// Writes two groups from the same table, told apart by code: 2 to 7 are contingent liabilities and
// 10 to 13 the other fiscal risks. Both take the description from DESC1 and share the lambda below
// for the providence.
void TdmXML_LDO::RiscosFiscais(xsd_ldo::TXMLRemessa& remessa) {
    // Each risk with its one providence, which must have a text and a value.
    const auto providencia = [this](dataset::DataSet& q, xsd_ldo::IXMLProvidencias02Tipo& providencias) {
        // Quotes the risk's own description, so that the log entry tells the user which row to
        // mend.
        const QString reg = QStringLiteral(" Risco Fiscal: \"") + texto(q, u"DESC1") + u'"';
        xsd_ldo::IXMLProvidenciaSimples02Tipo& simples = providencias.providenciaSimples02();
        const QString descricao = texto(q, u"DESC2");
        if (!SoBrancos(descricao)) {
            simples.setDescricaoProvidencia(descricao);
        } else {
            // The element is still written, with a placeholder text, so a missing description
            // costs a log entry and not the document.
            Erro(kDocumentoLDO, reg, QStringLiteral(" DESCRIÇÃO DA PROVIDÊNCIA NÃO INFORMADA."),
                 kTabelaRiscos, 0, 1);
            simples.setDescricaoProvidencia(QStringLiteral("Não Informado!"));
        }
        // A whole amount of any size: the value is not cut to 32 bits.
        const qint64 valor = q.fieldByName(u"VANO2").asLargeInt();
        // An amount of 1 or more is written as stored; zero and negative amounts are logged and
        // written as 0.
        if (valor > 0) {
            simples.setValor(valor);
        } else {
            Erro(kDocumentoLDO, reg, QStringLiteral(" O VALOR DEVE SER MAIOR QUE ZERO."), kTabelaRiscos, 0,
                 0);
            simples.setValor(0);
        }
    };

    data::TFDQuery& riscos = dm().CdsAux;
    // CdsAux still holds the programmes at this point; it is closed before its SQL is replaced.
    riscos.close();
    riscos.setSql(QStringLiteral("SELECT * FROM LDO_RISCOS WHERE (COD >= 2 AND COD <= 7) AND ") +
                  kDoExercicio + QStringLiteral(" ORDER BY COD"));
    riscos.open();
    // The group node is added only when there are rows, so an exercise without such risks adds no
    // empty group. One group holds all the rows, each as a child of its own.
    if (!riscos.isEmpty()) {
        xsd_ldo::IXMLPassivosContingentes02Tipo& passivos =
            remessa.riscosFiscaisProvidencias02().passivosContingentes02().Add();
        for (riscos.first(); !riscos.eof(); riscos.next()) {
            xsd_ldo::IXMLPassivoContingente02Tipo& passivo = passivos.Add();
            passivo.setDescricaoPassivoContingente(texto(riscos, u"DESC1"));
            providencia(riscos, passivo.providencias02());
        }
    }

    // The same query object serves the second group, which is possible only because the first loop
    // has finished with it.
    riscos.close();
    riscos.setSql(QStringLiteral("SELECT * FROM LDO_RISCOS WHERE (COD >= 10 AND COD <= 13) AND ") +
                  kDoExercicio + QStringLiteral(" ORDER BY COD"));
    riscos.open();
    // Tested separately from the first group: either can be absent without affecting the other.
    if (!riscos.isEmpty()) {
        xsd_ldo::IXMLDemaisRiscosFiscaisPassivos02Tipo& demais =
            remessa.riscosFiscaisProvidencias02().demaisRiscosFiscaisPassivos02().Add();
        for (riscos.first(); !riscos.eof(); riscos.next()) {
            xsd_ldo::IXMLOutroRiscoFiscalPassivo02Tipo& outro = demais.Add();
            outro.setDescricaoOutroRiscoFiscalPassivo(texto(riscos, u"DESC1"));
            providencia(riscos, outro.providencias02());
        }
    }
}

namespace {

// Each row of the table whose code is listed writes its line's year
// columns; a later row of the same code wins, a line without a row keeps
// what it holds.
void LeLinhas(data::TFDQuery& q, xmlbind::TXMLNode& secao, const QString& tabela,
              std::span<const LinhaLdo> linhas, std::span<const ColunaLdo> colunas) {
    // The table name and the exercise condition are joined into the SQL; the table names come from
    // literals in the callers below.
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE ") + kDoExercicio +
             QStringLiteral(" ORDER BY COD"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int cod = q.fieldByName(u"COD").asInteger();
        const auto linha =
            std::find_if(linhas.begin(), linhas.end(), [cod](const LinhaLdo& l) { return l.cod == cod; });
        // Rows with unlisted codes, such as titles and totals, are skipped without a log entry.
        if (linha == linhas.end())
            continue;
        // A row with COD 8 read with the annex 07 tables puts its VANO2 into
        // valorInvestimentos_Ano_3. The names are assembled at run time, so a misspelt stem or
        // suffix is not caught by the compiler.
        for (const ColunaLdo& c : colunas)
            secao.SetInt64(QString::fromUtf16(linha->stem) + QString::fromUtf16(c.sufixo),
                           q.fieldByName(QStringView(c.coluna)).asLargeInt());
    }
}

// The whole section 0 in schema order first, so that every element stands
// in its place with a value, then the table's lines.
void PreencheLinhas(data::TFDQuery& q, xmlbind::TXMLNode& secao, const QString& tabela,
                    std::span<const LinhaLdo> linhas, std::span<const ColunaLdo> colunas) {
    // Has to precede the reading, or it would wipe the amounts just written. A table without rows
    // for the exercise still gives a full section of zeros.
    secao.ZeraValores();
    LeLinhas(q, secao, tabela, linhas, colunas);
}

} // namespace

// Does not use PreencheLinhas(), because the section mixes indicators with goal lines: clearing it
// whole would also put whole-number zeros into the inflation elements, which hold decimal text.
void TdmXML_LDO::MetasAnuais(xsd_ldo::TXMLRemessa& remessa) {
    xsd_ldo::IXMLMetasAnuais03Tipo& metas = remessa.metasAnuais03();
    data::TFDQuery& q = dm().CdsAux;
    const QString sufixos[] = {QStringLiteral("_Ano"), QStringLiteral("_Ano_1"), QStringLiteral("_Ano_2")};
    // The economic indicators of the exercise and the two years after it.
    const auto indicador = [&q](const QString& valor, const char* ident, int ano) {
        // Answers whether the indicator has a row for the year and leaves the query open on it.
        // The caller must read VALOR before the next call, which closes the query and replaces its
        // SQL.
        q.close();
        q.setSql(QStringLiteral("SELECT ") + valor +
                 QStringLiteral(" AS VALOR FROM LDOINDCORR A WHERE A.IDENT = '") + QLatin1StringView(ident) +
                 QStringLiteral("' AND A.ANO = CAST((SELECT MEXER FROM CADCLI) AS INTEGER) + ") +
                 QString::number(ano));
        q.open();
        return !q.isEmpty();
    };
    // The loop index is both the offset added to the exercise and the position of the suffix: for
    // the exercise 2024, index 2 reads the year 2026 into the element ending in _Ano_2.
    for (int ano = 0; ano < 3; ++ano) {
        // The rate divided in floating point: a two-decimal column divided
        // by 100 in SQL would keep two decimals and cut the rate.
        const QString nome = QStringLiteral("valorInflacaoProjetada") + sufixos[ano];
        // A stored rate of 4.25 is thus written from 0.0425. A year without a rate gets a literal
        // zero, so the element is present either way.
        if (indicador(QStringLiteral("(CAST(A.VALOR AS DOUBLE PRECISION) / 100)"), "IPCA", ano))
            metas.SetText(nome, xmlbind::doubleText(q.fieldByName(u"VALOR").asFloat()));
        else
            metas.SetText(nome, QStringLiteral("0.00"));
    }
    for (const char* ident : {"PIB", "RCL"})
        for (int ano = 0; ano < 3; ++ano) {
            // The identifier serves twice, as the search key in the table and as part of the
            // element name: PIB gives valorProjecaoPIB_Ano.
            const QString nome = QStringLiteral("valorProjecao") + QLatin1StringView(ident) + sufixos[ano];
            // The condition runs the query before the chosen branch reads from it, so the value
            // belongs to the same indicator and year; a missing row writes 0.
            metas.SetInt64(nome, indicador(QStringLiteral("A.VALOR"), ident, ano)
                                     ? q.fieldByName(u"VALOR").asLargeInt()
                                     : 0);
        }
    // The goal lines; the indicators written above keep their values.
    for (const xmlbind::ElementSpec& e : xsd_ldo::TXMLMetasAnuais03Tipo::Tipo().elements.subspan(9))
        metas.SetInt64(QStringView(e.name.data(), qsizetype(e.name.size())), 0);
    // Run after the zeroing loop, which starts at the tenth element: the first nine are the three
    // indicators over three years. A new indicator, or a change in the schema's element order,
    // would need that offset adjusted.
    LeLinhas(q, metas, QStringLiteral("LDO_META"), kMetasAnuais, kColunasMetasAnuais);
}

void TdmXML_LDO::MetasAnteriores(xsd_ldo::TXMLRemessa& remessa) {
    // Not digitised: constants, the net current revenue 1.
    xsd_ldo::IXMLMetasExerciciosAnteriores04Tipo& metas = remessa.metasExerciciosAnteriores04();
    // Comes before the revenue is set, since clearing the section afterwards would turn the 1 back
    // into 0.
    metas.ZeraValores();
    metas.setValorRCL(1);
}

// The comparison covers current and constant values in a single table, with codes 1 to 8 for the
// former and 9 to 16 for the latter.
void TdmXML_LDO::MetasComparadas(xsd_ldo::TXMLRemessa& remessa) {
    PreencheLinhas(dm().CdsAux, remessa.metasComparadas05(), QStringLiteral("LDO_COMPARADA"),
                   kMetasComparadas, kColunasComparadas);
}

// Uses the column table of annexes 06 to 08, where VANO1 is the nearest year: the row with COD 1
// puts it into valorPatrimonio_Ano_2.
void TdmXML_LDO::EvolucaoPatrimonio(xsd_ldo::TXMLRemessa& remessa) {
    PreencheLinhas(dm().CdsAux, remessa.evolucaoPL06(), QStringLiteral("LDO_PATRIMONIO"), kEvolucaoPatrimonio,
                   kColunasAnteriores);
}

// Codes missing from kAlienacaoAtivos, for example 1 and 11, are ignored here even if the table
// holds amounts for them.
void TdmXML_LDO::AlienacaoAtivos(xsd_ldo::TXMLRemessa& remessa) {
    PreencheLinhas(dm().CdsAux, remessa.alienacaoAtivo07(), QStringLiteral("LDO_ALIENACAO"), kAlienacaoAtivos,
                   kColunasAnteriores);
}

// One pass over LDO_RPPS fills both plans, as their codes do not overlap: 4 to 60 lead to the
// valorPP elements and 64 to 112 to the valorPF ones.
void TdmXML_LDO::ReceitasDespesasPrevidencia(xsd_ldo::TXMLRemessa& remessa) {
    PreencheLinhas(dm().CdsAux, remessa.receitasDespesasPrevidenciarias08(), QStringLiteral("LDO_RPPS"),
                   kPrevidencia, kColunasAnteriores);
}

// Writes one entry per projected year, in ascending order. ANO ties the row to the exercise whose
// LDO is being written, while EXER is the year being projected.
void TdmXML_LDO::ProjecaoPrevidencia(xsd_ldo::TXMLRemessa& remessa) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    // COALESCE turns a missing revenue or expense into 0, so a half-filled year still produces
    // both values.
    q.setSql(
        QStringLiteral("SELECT EXER, COALESCE(REPRE,0) AS REPRE, COALESCE(DEPRE,0) AS DEPRE FROM LDO_PROJECAO"
                       " WHERE ANO = (SELECT MEXER FROM CADCLI) ORDER BY EXER"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        xsd_ldo::IXMLProjecaoExercicioRPPS09Tipo& exercicio = remessa.projecaoRPPS09().Add();
        exercicio.setExercicio(q.fieldByName(u"EXER").asInteger());
        exercicio.setValorReceitasPrevidenciarias(q.fieldByName(u"REPRE").asLargeInt());
        exercicio.setValorDespesasPrevidenciarias(q.fieldByName(u"DEPRE").asLargeInt());
    }
}

// Writes one entry per waiver, ordered by tax and then sector. No rows means no entries, and
// nothing is logged.
void TdmXML_LDO::RenunciaReceitas(xsd_ldo::TXMLRemessa& remessa) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    // Rows whose tax name is null or only blanks are left out, so unfilled lines of the
    // digitisation screen do not become entries.
    q.setSql(
        QStringLiteral("SELECT * FROM LDO_RENUNCIA WHERE TRIM(TRIBUTO) <> '' AND TRIBUTO IS NOT NULL AND ") +
        kDoExercicio + QStringLiteral(" ORDER BY TRIBUTO, SETOR"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        xsd_ldo::IXMLRenunciaReceita10Tipo& renuncia = remessa.renunciaReceitas10().Add();
        renuncia.setTributo(texto(q, u"TRIBUTO"));
        renuncia.setModalidade(texto(q, u"MODALIDADE"));
        // The beneficiaries are kept in the column SETOR, which is also the second sort key.
        renuncia.setBeneficiarios(texto(q, u"SETOR"));
        // VANO1 is the reference year, and the next two columns fill the elements numbered _1 and
        // _2.
        renuncia.setValorAnoReferencia(q.fieldByName(u"VANO1").asLargeInt());
        renuncia.setValorAnoReferencia_1(q.fieldByName(u"VANO2").asLargeInt());
        renuncia.setValorAnoReferencia_2(q.fieldByName(u"VANO3").asLargeInt());
        renuncia.setCompensacao(texto(q, u"COMPE"));
    }
}

// Has a single value per line, so it passes the one-column table whose suffix is empty and
// otherwise follows the same path as the yearly sections.
void TdmXML_LDO::MargemExpansao(xsd_ldo::TXMLRemessa& remessa) {
    PreencheLinhas(dm().CdsAux, remessa.margemExpansaoDespesas11(), QStringLiteral("LDO_MARGEM"),
                   kMargemExpansao, kColunaMargem);
}

} // namespace zuvera::xml
