/*
 * Generates the LDO XML document from the suite's database tables. GERA_LDO_XML hands
 * GeraDocumento a callback that fills the root annex by annex, and each step runs its own SQL and
 * copies the rows into the binding objects. The steps share one query, dm().CdsAux, so each closes
 * it and sets its SQL anew, and no step may count on what an earlier one left open. Annexes 05 to
 * 08 and 11 go through preencheGrade, driven by tables that pair a row's COD with an element stem.
 * The three classes at the end choose the programme queries and the goal codes for their
 * exercises, and the 2026 one also has its own source for the projections.
 */
#include "submission/xml/ldo2023/gerador_ldo2023.h"

#include "data/global_data.h"
#include "submission/xml/ldo2023/xsd_ldo2023.h"
#include "submission/xml/remessa.h"
#include "submission/xml/valor_xml.h"

#include <span>

namespace zuvera::xml {

namespace {

using namespace xsd_ldo2023;

// The same descriptor goes to GeraDocumento and to each Erro call here, which ties the reported
// errors to this document.
const DocumentoXml kDocumentoLDO{kLDO, u"LDO_XML"};

// Makes a view with an explicit length and copies nothing, so the characters must outlive the
// result.
QStringView vista(std::u16string_view s) {
    return QStringView(s.data(), qsizetype(s.size()));
}

// The column name must end in a null character, since QStringView finds its length by looking for
// one.
QString texto(const dataset::DataSet& q, const char16_t* coluna) {
    return q.fieldByName(QStringView(coluna)).asString();
}

// Whole units, an exact half to the even neighbour; null is 0.
qint64 inteiro(const dataset::DataSet& q, QStringView coluna) {
    return q.fieldByName(coluna).asLargeInt();
}

// A decimal number in its shortest text with "." ("3.5", "4", "-0.25").
QString decimalCurto(double valor) {
    // Fifteen significant digits hide the noise of binary fractions: 4.55 / 100 gives "0.0455" and
    // not a long run of nines. QString::number ignores the user's locale, so the separator stays a
    // point.
    return QString::number(valor, 'g', 15);
}

// Up to 2025: the plan's year of the exercise, n = exercise - first year of
// the plan law, picks the column of that year; none outside its four years.
QString valorDoAno(const QString& coluna) {
    // A plan law starting in 2022 and exercise 2023 give n = 1, so the column with suffix 2 is
    // read, such as A.ANO2 for the prefix A.ANO.
    QString caso =
        QStringLiteral("CASE CAST((SELECT MEXER FROM CADCLI) AS INTEGER) - CAST(B.ANOINI AS INTEGER)");
    // The column numbers start at 1 while n starts at 0, hence n + 1. The three-argument arg fills
    // its places in one pass.
    for (int n = 0; n < 4; ++n)
        caso += QStringLiteral(" WHEN %1 THEN %2%3").arg(QString::number(n), coluna, QString::number(n + 1));
    // There is no ELSE, so a difference outside 0 to 3 makes the expression NULL and the row still
    // comes back.
    return caso + QStringLiteral(" END");
}

// The three queries go by position: programmes, indicators, actions. PreenchePrograma01 reads them
// by the aliases PROGRAMA, NOME, DESCRICAO, ESTIMADO, PROJATIV, PROJATIVNOME and META and binds
// :PROGRAMA in the last two, so these names must stay the same here and in programasDoCiclo.
ConsultasProgramasLDO programasDoPlano() {
    return {
        QStringLiteral("SELECT DISTINCT A.PROGRAMA, C.NOME FROM PPA_PROGRAMA A"
                       " INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA WHERE A.LDO = 'S'"),
        QStringLiteral("SELECT A.DESCRICAO, ") + valorDoAno(QStringLiteral("A.ANO")) +
            QStringLiteral(
                " AS ESTIMADO FROM ppa_metas A INNER JOIN ppa_cadastro B ON B.codlei = A.codlei"
                " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG WHERE C.PROGRAMA = :PROGRAMA"),
        QStringLiteral("SELECT A.PROJATIV, D.NOME AS PROJATIVNOME, ") + valorDoAno(QStringLiteral("A.META")) +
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

// Compares the exercise with each year of the cycle instead of subtracting a first year. With
// prefix LISTAMETAS.INDICE and suffix _INICIAL, a match on ano2 picks LISTAMETAS.INDICE2_INICIAL.
// The first matching WHEN wins.
QString valorDoCiclo(const QString& prefixo, const QString& sufixo) {
    QString caso = QStringLiteral("CASE");
    for (int ano = 1; ano <= 4; ++ano)
        caso += QStringLiteral(" WHEN (SELECT mexer FROM cadcli) = PLA_CICLOPPA.ano%1 THEN %2%1%3")
                    .arg(QString::number(ano), prefixo, sufixo);
    return caso + QStringLiteral(" END");
}

// Gives the same three positions, aliases and parameter as programasDoPlano, so PreenchePrograma01
// runs unchanged with either set.
ConsultasProgramasLDO programasDoCiclo() {
    const auto programasDaLista = [](const char* tipo) {
        // The type is pasted into the SQL as a quoted literal, which suits the two fixed letters
        // used below but not text from outside.
        return QStringLiteral(
                   "SELECT DISTINCT LISTA.PROGRAMA, LISTA.NOMEPROGRAMA AS NOME FROM PLA_PPA_LISTA_ACOES('") +
               QLatin1String(tipo) +
               QStringLiteral(
                   "', NULL) LISTA INNER JOIN TABPROGRAMA C ON C.PK_TABPROGRAMA = LISTA.FK_TABPROGRAMA"
                   " WHERE LISTA.LDO = 'S'");
    };
    // UNION, unlike UNION ALL, drops equal rows, so a programme found in both lists with the same
    // name is written once.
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

// A line of a grid section and the table row (COD) that fills it.
struct LinhaCod {
    // The value of the row's COD column; a code the list leaves out is passed over by
    // preencheGrade.
    int cod;
    // The element name without its year suffix, which Elemento appends. The view points at a
    // string literal, so it never dangles.
    std::u16string_view raiz;
};

// The second half repeats the first with codes 8 higher: 1 and 9 are the total revenue at current
// and at constant values. Codes 5 and 13 have no entry, so rows with them fill nothing.
constexpr LinhaCod kComparadas05[] = {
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

// The RP lines have the codes of the first three plus 4: 1 becomes 5, 2 becomes 6, 3 becomes 7.
// Code 4 is not read.
constexpr LinhaCod kPatrimonio06[] = {
    {1, u"valorPatrimonio"},   {2, u"valorReservas"},   {3, u"valorResultado"},
    {5, u"valorPatrimonioRP"}, {6, u"valorReservasRP"}, {7, u"valorResultadoRP"},
};

// Codes 1, 6, 7 and 11 have no entry, and their rows are skipped.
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

// This list and the next three all pick from LDO_RPPS. A stem is part of an element name and has
// to match the schema letter for letter, so it must be kept exactly as it is spelled here.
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

// Code 117 has no entry, so its row is read and passed over.
constexpr LinhaCod kTesouro08[] = {
    {115, u"valorRTContribuicoesServidores"},
    {116, u"valorRTDemaisContribuicoes"},
    {118, u"valorDTAposentadorias"},
    {119, u"valorDTPensoes"},
    {120, u"valorDTOutras"},
};

// The codes come from two separate stretches of LDO_RPPS: 17 to 19 for the first three lines and
// 93 to 95 for the last three.
constexpr LinhaCod kMilitares08[] = {
    {17, u"valorRMAtivos"},  {18, u"valorRMInativos"},    {19, u"valorRMPensionistas"},
    {999, u"valorRMOutras"}, {93, u"valorDMInatividade"}, {94, u"valorDMPensoes"},
    {95, u"valorDMOutras"},
};

// Codes 4, 6 and 7 have no entry. Unlike the other grids, each line here has a single value and no
// years.
constexpr LinhaCod kMargem11[] = {
    {1, u"valorAumentoPermanenteReceita"},
    {2, u"valorTransferenciasConstitucionais"},
    {3, u"valorTransferenciasFUNDEB"},
    {5, u"valorReducaoPermanenteDespesa"},
    {8, u"valorNovasDOCC"},
    {9, u"valorNovasDOCCGeradasPPP"},
};

// Returns a pointer into the caller's list, or null when the code is not there; preencheGrade uses
// the null to skip the row. If a code stood twice in a list, only its first entry would be filled.
const LinhaCod* linhaDe(std::span<const LinhaCod> linhas, int cod) {
    for (const LinhaCod& l : linhas)
        if (l.cod == cod)
            return &l;
    return nullptr;
}

// A grid filled from one table: every element 0 in document order first,
// then each row whose COD the grid lists sets its line, one column per year
// suffix; a later row of the same code wins.
void preencheGrade(xmlbind::TXMLNode& secao, data::TFDQuery& q, const QString& sql,
                   std::span<const LinhaCod> linhas, std::span<const std::u16string_view> sufixos,
                   std::span<const char16_t* const> colunas) {
    // Must come before the rows are read. Run afterwards it would wipe the amounts, and without it
    // lines that have no row in the table would be left unset.
    secao.ZeraValores();
    // The query still holds the previous section's result, so it is closed before it gets a new
    // statement.
    q.close();
    q.setSql(sql);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const LinhaCod* linha = linhaDe(linhas, q.fieldByName(u"COD").asInteger());
        if (!linha)
            continue;
        // Suffixes and columns run in parallel and only the suffixes bound the loop, so colunas
        // needs at least as many entries. In annex 05, COD 2 puts VANO1 into
        // valorCorrenteReceitasPrimarias with the first suffix, VANO2 with the second, and so on.
        for (std::size_t i = 0; i < sufixos.size(); ++i)
            secao.SetInt64(Elemento(linha->raiz, sufixos[i]), inteiro(q, QStringView(colunas[i])));
    }
}

} // namespace

// Qr2 is a second query on the same connection. PreenchePrograma01 needs it for the details while
// CdsAux is still walking the programmes.
TGeradorLDO2023::TGeradorLDO2023(TDM& dm, ConsultasProgramasLDO programas, CodigosMetasLDO metas)
    : TGeradorXML(dm)
    , m_programas(std::move(programas))
    , m_metas(metas)
    , Qr2(dm.Conexao) {}

// Checks that two rows exist before generation: COD 10 in LDO_RISCOS and COD 51 in LDO_RPPS. It
// returns 11 when the first is missing, 7 when only the second is, and 0 when both are there. Only
// their presence is tested, not their values.
int TGeradorLDO2023::VerificaLDO() {
    // A local query leaves the shared CdsAux and whatever it has open undisturbed.
    data::TFDQuery Qr(dm().Conexao);
    Qr.setSql(QStringLiteral("SELECT COD FROM LDO_RISCOS WHERE COD = 10"));
    Qr.open();
    if (Qr.isEmpty())
        return 11;
    Qr.close();
    Qr.setSql(QStringLiteral("SELECT COD FROM LDO_RPPS WHERE COD = 51"));
    Qr.open();
    return Qr.isEmpty() ? 7 : 0;
}

QString TGeradorLDO2023::GERA_LDO_XML() {
    return GeraDocumento(kDocumentoLDO, xmlbind::NodeClass::of<TXMLRemessa>(),
                         [this](xmlbind::TXMLNode& raiz) {
                             // The cast is unchecked. It holds because the same call names
                             // TXMLRemessa as the class of the root, so the two must change
                             // together.
                             auto& remessa = static_cast<TXMLRemessa&>(raiz);
                             PreenchePrograma01(remessa);
                             PreencheRiscos02(remessa);
                             PreencheMetas03e04(remessa);
                             PreencheGrades05a07(remessa);
                             PreencheAvaliacao08(remessa);
                             PreencheProjecao09(remessa);
                             PreencheRenuncia10eMargem11(remessa);
                         });
}

// Writes one item per programme, with its indicators and then its actions. The outer query stays
// open for the whole loop, so nothing inside it may touch CdsAux.
void TGeradorLDO2023::PreenchePrograma01(TXMLRemessa& remessa) {
    data::TFDQuery& programas = dm().CdsAux;
    programas.close();
    programas.setSql(m_programas.programas);
    programas.open();
    // Announces the number of programmes; the loop then reports one step after each of them.
    Progresso(false, programas.recordCount());
    // Without programmes the error is reported and only this annex is left out. The return does
    // not stop GERA_LDO_XML, which goes on to the other annexes.
    if (programas.isEmpty()) {
        Erro(kDocumentoLDO, QString(), QStringLiteral(" NÃO EXISTEM DADOS DE LDO PARA SEREM GERADOS."),
             QStringLiteral("PROGRAMAS DA LDO"), 0, 1);
        return;
    }
    for (programas.first(); !programas.eof(); programas.next()) {
        // Kept in a variable because it is written to the item and also bound to both detail
        // queries.
        const QString codigo = texto(programas, u"PROGRAMA");
        IXMLPrograma01Tipo& programa = remessa.programas01().Add();
        programa.setCodigoPrograma(codigo);
        programa.setNomePrograma(texto(programas, u"NOME"));

        Qr2.close();
        Qr2.setSql(m_programas.indicadores);
        Qr2.paramByName(u"PROGRAMA").setText(codigo);
        Qr2.open();
        // A programme without indicators gets the justification element instead of a list. The
        // loop below then finds no rows and adds nothing.
        if (Qr2.isEmpty())
            programa.indicadoresPrograma01().setJustificativaAusenciaIndicador(QString());
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            IXMLIndicador01Tipo& indicador = programa.indicadoresPrograma01().indicadores01().Add();
            indicador.setNomeIndicador(texto(Qr2, u"DESCRICAO"));
            indicador.setValorEstimadoIndicador(
                FormataDuasCasas(Qr2.fieldByName(u"ESTIMADO").asFloat(), QStringLiteral("ESTIMADO")));
        }

        // The indicators are all copied by now, so Qr2 is free to be used again for the actions of
        // the same programme.
        Qr2.close();
        Qr2.setSql(m_programas.acoes);
        Qr2.paramByName(u"PROGRAMA").setText(codigo);
        Qr2.open();
        // Unlike the indicators, a programme without actions gets no substitute element and no
        // message.
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            IXMLAcao01Tipo& acao = programa.acoes01().Add();
            acao.setCodigoAcao(texto(Qr2, u"PROJATIV"));
            acao.setNomeAcao(texto(Qr2, u"PROJATIVNOME"));
            acao.setValorMeta(FormataDuasCasas(Qr2.fieldByName(u"META").asFloat(), QStringLiteral("META")));
        }
        Progresso(true, 0);
    }
}

// Splits LDO_RISCOS by code: 2 to 7 become contingent liabilities, 10 to 13 the other fiscal
// risks. Rows outside both ranges are not read. Both parts use the same helper for the measure,
// because their rows have the same columns.
void TGeradorLDO2023::PreencheRiscos02(TXMLRemessa& remessa) {
    const QString tabela = QStringLiteral("LDO/DIGIT. ANEXOS/RISCOS FISCAIS");
    // The risk's measure; a missing description or a value that is not
    // positive is written as its default and reported.
    const auto providencia = [&](IXMLProvidencias02Tipo& providencias, const dataset::DataSet& q) {
        const QString reg = QStringLiteral(" Risco Fiscal: \"") + texto(q, u"DESC1") + u'"';
        IXMLProvidenciaSimples02Tipo& simples = providencias.providenciaSimples02();
        const QString descricao = texto(q, u"DESC2");
        // Trimming serves only the test, so text made of blanks counts as missing, while a real
        // description is written with its spaces as stored.
        if (!descricao.trimmed().isEmpty()) {
            simples.setDescricaoProvidencia(descricao);
        } else {
            Erro(kDocumentoLDO, reg, QStringLiteral(" DESCRIÇÃO DA PROVIDÊNCIA NÃO INFORMADA."), tabela, 0,
                 1);
            simples.setDescricaoProvidencia(QStringLiteral("Não Informado!"));
        }
        // The rounding comes before the test: 0.50 goes to the even neighbour 0 and is reported
        // like a null or a negative amount, while 0.75 becomes 1 and passes.
        const qint64 valor = inteiro(q, u"VANO2");
        if (valor > 0) {
            simples.setValor(valor);
        } else {
            Erro(kDocumentoLDO, reg, QStringLiteral(" O VALOR DEVE SER MAIOR QUE ZERO."), tabela, 0, 0);
            simples.setValor(0);
        }
    };

    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM LDO_RISCOS WHERE (COD >= 2 AND COD <= 7) "));
    q.open();
    // Add creates the list element, so it is called only when there are rows; otherwise an empty
    // list would appear in the document.
    if (!q.isEmpty()) {
        IXMLPassivosContingentes02Tipo& lista =
            remessa.riscosFiscaisProvidencias02().passivosContingentes02().Add();
        for (q.first(); !q.eof(); q.next()) {
            IXMLPassivoContingente02Tipo& item = lista.Add();
            item.setDescricaoPassivoContingente(texto(q, u"DESC1"));
            // The helper reads the query's current row, so it has to be called before the loop
            // moves on.
            providencia(item.providencias02(), q);
        }
    }

    q.close();
    q.setSql(QStringLiteral("SELECT * FROM LDO_RISCOS WHERE (COD >= 10 AND COD <= 13) "));
    q.open();
    if (!q.isEmpty()) {
        IXMLDemaisRiscosFiscaisPassivos02Tipo& lista =
            remessa.riscosFiscaisProvidencias02().demaisRiscosFiscaisPassivos02().Add();
        for (q.first(); !q.eof(); q.next()) {
            IXMLOutroRiscoFiscalPassivo02Tipo& item = lista.Add();
            item.setDescricaoOutroRiscoFiscalPassivo(texto(q, u"DESC1"));
            providencia(item.providencias02(), q);
        }
    }
}

// Fills the first three lines of annex 03 (inflation, GDP and net current revenue) from
// LDOINDCORR, for the exercise and the two years after it. PreencheMetas03e04 calls it before
// anything else writes to the annex.
void TGeradorLDO2023::PreencheProjecoes(TXMLMetasAnuais03Tipo& metas) {
    data::TFDQuery& q = dm().CdsAux;
    // Opens the rows of one index for one year. The year is worked out in the SQL from the
    // exercise in CADCLI: exercise 2024 with DEPOIS = 2 looks up 2026.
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
        // Three outcomes are kept apart: no row for the year writes "0.00", a row with a null
        // value writes an empty text, and 4.55 is written as "0.0455".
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
            // These two are amounts and not rates, so they are read as stored, without the
            // division by 100, and a missing year gives 0.
            consulta(QStringLiteral("A.VALOR"), QString::fromUtf16(ident), i);
            metas.SetInt64(Elemento(raiz, kSufixosMetasAnuais03[std::size_t(i)]),
                           q.isEmpty() ? 0 : inteiro(q, u"VALOR"));
        }
}

void TGeradorLDO2023::PreencheMetas03e04(TXMLRemessa& remessa) {
    IXMLMetasAnuais03Tipo& metas = remessa.metasAnuais03();
    // Has to run first, because the zeroing below starts after these three lines and the elements
    // are meant to stand in the layout's order.
    PreencheProjecoes(metas);
    // Rows 4 to 15 at 0, so they stand in the layout's order.
    for (const Raiz& r : kRaizesMetasAnuais03.subspan(3))
        for (std::u16string_view s : kSufixosMetasAnuais03) {
            // The zero is written with the setter of the line's own type, the same one that later
            // puts the real value there.
            if (r.tipo == xmlbind::ValueType::Double)
                metas.SetDouble(Elemento(r.nome, s), 0);
            else
                metas.SetInt64(Elemento(r.nome, s), 0);
        }

    // Runs in parallel with m_metas: entry m is the line filled by the row whose COD is
    // m_metas[m]. With the 2023 codes the total expenditure, at index 2, comes from COD 8; with
    // the 2024 codes it comes from COD 3.
    const std::array<std::u16string_view, 6> linhasDasMetas{
        u"valorReceitaTotal",      u"valorReceitasPrimarias",        u"valorDespesaTotal",
        u"valorDespesasPrimarias", u"valorDividaPublicaConsolidada", u"valorDividaConsolidadaLiquida"};
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM LDO_META ORDER BY COD"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int cod = q.fieldByName(u"COD").asInteger();
        for (std::size_t m = 0; m < m_metas.size(); ++m) {
            if (m_metas[m] != cod)
                continue;
            // The three columns go with the first, second and third year suffix. A COD outside
            // m_metas never gets this far, and its row is ignored.
            const std::array<const char16_t*, 3> colunas{u"VCRRA", u"VCRRB", u"VCRRC"};
            for (std::size_t i = 0; i < 3; ++i)
                metas.SetInt64(Elemento(linhasDasMetas[m], kSufixosMetasAnuais03[i]),
                               inteiro(q, QStringView(colunas[i])));
        }
    }

    // The macroeconomic parameters of the exercise and the two years after.
    const int ano = int(AnoExercicio(_Exercicio));
    q.close();
    // The query sets no upper limit on the year, so rows later than the two following years also
    // arrive and are dropped inside the loop.
    q.setSql(QStringLiteral("SELECT * FROM LDOINDCORR WHERE LDOINDCORR.IDENT IN ('CAMBIO','PIB','SELIC')"
                            " AND LDOINDCORR.ANO >= :ANO"));
    q.paramByName(u"ANO").setInteger(ano);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // The comparisons below are exact, so blanks padding the stored identifier would otherwise
        // make each of them fail.
        const QString ident = texto(q, u"IDENT").trimmed();
        const char16_t* raiz = ident == u"PIB"      ? u"valorPIBReal"
                               : ident == u"SELIC"  ? u"valorTaxaRealJuroDL"
                               : ident == u"CAMBIO" ? u"valorCambio"
                                                    : nullptr;
        // The distance in years doubles as the suffix index: for exercise 2024, a 2025 row gives 1
        // and fills the second column.
        const int depois = q.fieldByName(u"ANO").asInteger() - ano;
        // Guards the index used just below: only 0, 1 and 2 have a suffix.
        if (!raiz || depois < 0 || depois > 2)
            continue;
        // The table keeps percentages, and the element takes the fraction: 10.5 is written as
        // 0.105.
        metas.SetDouble(Elemento(raiz, kSufixosMetasAnuais03[std::size_t(depois)]),
                        q.fieldByName(u"VALOR").asFloat() / 100);
    }

    // The previous exercise's goals are not kept by the suite: the court
    // receives them empty, with the net current revenue at 1.
    IXMLMetasExerciciosAnteriores04Tipo& anteriores = remessa.metasExerciciosAnteriores04();
    for (const Raiz& r : kElementosMetasExerciciosAnteriores04)
        anteriores.SetInt64(vista(r.nome), r.nome == u"valorRCL" ? 1 : 0);
}

// Annexes 05, 06 and 07 differ only in their table, code list and suffixes, so one call to
// preencheGrade fills each of them.
void TGeradorLDO2023::PreencheGrades05a07(TXMLRemessa& remessa) {
    data::TFDQuery& q = dm().CdsAux;
    // One column for each of annex 05's suffixes, in the same order; VANO1 goes with the first.
    constexpr std::array<const char16_t*, 6> seisAnos{u"VANO1", u"VANO2", u"VANO3",
                                                      u"VANO4", u"VANO5", u"VANO6"};
    preencheGrade(remessa.metasComparadas05(), q, QStringLiteral("SELECT * FROM LDO_COMPARADA ORDER BY COD"),
                  kComparadas05, kSufixosMetasComparadas05, seisAnos);
    // Serves annexes 06 and 07 alike, which also share their suffix set. Here VANO1 goes with the
    // first suffix, while annex 08 reads the same column names backwards.
    constexpr std::array<const char16_t*, 3> tresAnos{u"VANO1", u"VANO2", u"VANO3"};
    preencheGrade(remessa.evolucaoPL06(), q, QStringLiteral("SELECT * FROM LDO_PATRIMONIO ORDER BY COD"),
                  kPatrimonio06, kSufixosAnteriores06e07, tresAnos);
    preencheGrade(remessa.alienacaoAtivo07(), q, QStringLiteral("SELECT * FROM LDO_ALIENACAO ORDER BY COD"),
                  kAlienacao07, kSufixosAnteriores06e07, tresAnos);
}

// Fills the four parts of annex 08 from one table. The same statement runs once per part, and each
// part's code list picks the rows that belong to it.
void TGeradorLDO2023::PreencheAvaliacao08(TXMLRemessa& remessa) {
    data::TFDQuery& q = dm().CdsAux;
    const QString sql = QStringLiteral("SELECT * FROM LDO_RPPS ORDER BY COD");
    // The earliest year first: VANO3 is the fourth year before the exercise.
    constexpr std::array<const char16_t*, 3> colunas{u"VANO3", u"VANO2", u"VANO1"};
    IXMLAvaliacaoRPPS08Tipo& avaliacao = remessa.avaliacaoRPPS08();
    preencheGrade(avaliacao.receitasDespesasPrevidenciarias08(), q, sql, kPrevidenciarias08,
                  kSufixosAvaliacaoRPPS08, colunas);
    preencheGrade(avaliacao.receitasDespesasAdministracaoPrevidenciarias08(), q, sql, kAdministracao08,
                  kSufixosAvaliacaoRPPS08, colunas);
    preencheGrade(avaliacao.mantidosTesouroPrevidenciarias08(), q, sql, kTesouro08, kSufixosAvaliacaoRPPS08,
                  colunas);
    preencheGrade(avaliacao.receitasDespesasMilitaresPrevidenciarias08(), q, sql, kMilitares08,
                  kSufixosAvaliacaoRPPS08, colunas);
}

// Fills the three projection lists, which differ in the TIPO they read and in how many years they
// get when the table has no rows for them.
void TGeradorLDO2023::PreencheProjecao09(TXMLRemessa& remessa) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.open();
    // The run without data starts one year before the exercise: exercise 2024 gives 2023 here.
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
        // Called before the test for rows, so each plan gets its list element whether or not
        // LDO_PROJECAO has data for it.
        auto& elemento = lista.Add();
        if (q.isEmpty()) {
            // For exercise 2024, 76 years run from 2023 to 2098, and 75 years end at 2097.
            for (int i = 0; i < anosSemDados; ++i) {
                IXMLProjecaoExercicioRPPS09Tipo& item = elemento.Add();
                item.setExercicio(anoBase + i);
                item.setValorReceitasPrevidenciarias(0);
                item.setValorDespesasPrevidenciarias(0);
            }
            // Leaves only the helper, so the remaining plans are still processed.
            return;
        }
        // Stored rows are copied as they are, in order of year; a year missing between them is not
        // filled in.
        for (q.first(); !q.eof(); q.next()) {
            IXMLProjecaoExercicioRPPS09Tipo& item = elemento.Add();
            item.setExercicio(q.fieldByName(u"EXER").asInteger());
            item.setValorReceitasPrevidenciarias(inteiro(q, u"REPRE"));
            item.setValorDespesasPrevidenciarias(inteiro(q, u"DEPRE"));
        }
    };
    preenche(projecao.projecoesRPPSPP09(), "P", 76);
    preenche(projecao.projecoesRPPSPF09(), "F", 76);
    preenche(projecao.projecoesRPPSM09(), "M", 75);
}

void TGeradorLDO2023::PreencheRenuncia10eMargem11(TXMLRemessa& remessa) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    // Rows whose tax name is null or blank are left out here, so each remaining row becomes one
    // item.
    q.setSql(QStringLiteral("SELECT * FROM LDO_RENUNCIA WHERE TRIM(TRIBUTO) <> '' AND TRIBUTO IS NOT NULL"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        IXMLRenunciaReceita10Tipo& renuncia = remessa.renunciaReceitas10().Add();
        renuncia.setTributo(texto(q, u"TRIBUTO"));
        renuncia.setModalidade(texto(q, u"MODALIDADE"));
        renuncia.setBeneficiarios(texto(q, u"SETOR"));
        // The columns follow the years forward: VANO1 is the reference year, VANO2 the year after
        // it and VANO3 the second one after.
        renuncia.setValorAnoReferencia(inteiro(q, u"VANO1"));
        renuncia.setValorAnoReferencia_1(inteiro(q, u"VANO2"));
        renuncia.setValorAnoReferencia_2(inteiro(q, u"VANO3"));
        renuncia.setCompensacao(texto(q, u"COMPE"));
    }

    // The margin grid has one value per line, so both parallel lists hold a single entry and each
    // listed COD sets one element from VANO1.
    constexpr std::array<std::u16string_view, 1> semSufixo{u""};
    constexpr std::array<const char16_t*, 1> coluna{u"VANO1"};
    preencheGrade(remessa.margemExpansaoDespesas11(), q, QStringLiteral("SELECT * FROM LDO_MARGEM"),
                  kMargem11, semSufixo, coluna);
}

// The six codes are matched by position with linhasDasMetas in PreencheMetas03e04, so their order
// matters as much as their values.
TdmXML_LDO_2023::TdmXML_LDO_2023(TDM& dm)
    : TGeradorLDO2023(dm, programasDoPlano(), {1, 2, 8, 9, 16, 17}) {}

// Uses the same programme queries as 2023. Only the LDO_META codes of the last four goal lines
// change: 3, 4, 13 and 14 instead of 8, 9, 16 and 17.
TdmXML_LDO_2024::TdmXML_LDO_2024(TDM& dm)
    : TGeradorLDO2023(dm, programasDoPlano(), {1, 2, 3, 4, 13, 14}) {}

// Takes the programmes from the cycle's lists and keeps the goal codes of 2024.
TdmXML_LDO_2026::TdmXML_LDO_2026(TDM& dm)
    : TGeradorLDO2023(dm, programasDoCiclo(), {1, 2, 3, 4, 13, 14}) {}

// Fills the same three lines as the base version, but from the first row of CONFIG_PPA, where each
// year is a column of its own instead of a row. All three lines must be set here, since
// PreencheMetas03e04 zeroes only the ones after them.
void TdmXML_LDO_2026::PreencheProjecoes(TXMLMetasAnuais03Tipo& metas) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(QStringLiteral("SELECT * FROM CONFIG_PPA "));
    q.open();
    // Remembered once because both loops below depend on it: without a settings row the inflation
    // is "0.00" and the two amounts are 0.
    const bool temConfig = !q.isEmpty();
    // These endings complete the column names and run in parallel with the suffixes: the entry at
    // index 1 gives IPCA_ANO_MAIS_1, PIB_ANO_MAIS_1 and RCL_ANO_MAIS_1.
    const std::array<const char16_t*, 3> anos{u"_ANO", u"_ANO_MAIS_1", u"_ANO_MAIS_2"};
    // The settings keep the inflation as typed, not in hundredths.
    for (std::size_t i = 0; i < 3; ++i) {
        const QString elemento = Elemento(u"valorInflacaoProjetada", kSufixosMetasAnuais03[i]);
        // The pointer refers to a field inside the open query, so q must not be closed or reopened
        // while it is in use. It stays null when there is no settings row.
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
