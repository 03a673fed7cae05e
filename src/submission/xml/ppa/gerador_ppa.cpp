/*
 * Fills the plan document from three SQL texts: the programmes, then the indicators and the
 * actions of each one. Both sets of texts give the same column names, so one loop in
 * PreencheProgramas writes either plan, passed to GeraDocumento as a callback. The programme
 * cursor stays open on the data module's CdsAux while Qr2 is reopened twice per programme. Missing
 * plan dates and unlisted function codes are reported through Erro rather than dropped.
 */
#include "submission/xml/ppa/gerador_ppa.h"

#include "data/funcoes.h"
#include "data/global_data.h"
#include "submission/xml/erro_xml.h"
#include "submission/xml/ppa/xsd_ppa.h"
#include "submission/xml/remessa.h"
#include "submission/xml/valor_xml.h"

namespace zuvera::xml {

const QString kFuncoesOxb =
    QStringLiteral("01;02;03;04;05;06;07;08;09;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;");
// Some items follow a blank, as in "241; 242", which CodigoNaLista removes. Codes are compared as
// text, so "31" does not match "031".
const QString kSubfuncoesOxb = QStringLiteral("031;032;061;062;091;092;121;122;123;124;125;126;127;128;129;"
                                              "130;131;151;152;153;181;182;183;211;212;241; "
                                              "242;243;244;271;272;273;274;301;302;303;304;305;306;331;332;"
                                              "333;334;361;362;363;364;365;366;367;368;391; "
                                              "392;421;422;423;451;452;453;481;482;511;512;541;542;543;544;"
                                              "545;571;572;573;605;606;607;608;609;631;632; "
                                              "661;662;663;664;665;691;692;693;694;695;721;722;751;752;753;"
                                              "754;781;782;783;784;785;811;812;813;841;842; "
                                              "843;844;845;846;847; ");

namespace {

const DocumentoXml kDocumentoPPA{kPPA, u"PPA_XML"};

// The classification of a programme and the kind of an action, as the
// court names them.
const QString kTipoPrograma =
    QStringLiteral("CASE C.CLASSIF WHEN '1' THEN 'FINALÍSTICO' WHEN '2' THEN 'APOIO ADMINISTRATIVO'"
                   " WHEN '3' THEN 'GESTÃO DE POLÍTICAS PÚBLICAS' WHEN '4' THEN 'SERVIÇOS AO ESTADO'"
                   " ELSE 'OPERAÇÃO ESPECIAL' END AS TIPOPROG");
// Reads alias D, as kTipoPrograma reads C, so a query that includes them must give those aliases
// to TABPROJATIV and TABPROGRAMA.
const QString kTipoAcao = QStringLiteral("CASE D.TIPO WHEN '1' THEN 'PROJETO' WHEN '2' THEN 'ATIVIDADE'"
                                         " WHEN '3' THEN 'OPERAÇÃO ESPECIAL' ELSE '' END AS TIPOPROJATIV");

// Up to 2025: the plan's year of the exercise, n = exercise - first year,
// picks the value of that year; none outside the plan's four years.
const QString kAnoDoPlano =
    QStringLiteral("CAST((SELECT MEXER FROM CADCLI) AS INTEGER) - CAST(B.ANOINI AS INTEGER)");

// The column of that year: A.META1 to A.META4 for "A.META".
QString valorDoAno(const QString& coluna) {
    // With exercise 2024 and ANOINI 2022 the difference is 2, so "A.META" gives A.META3. Without
    // an ELSE, a year outside the plan gives null. The query must join ppa_cadastro as B, which
    // kAnoDoPlano reads.
    QString caso = QStringLiteral("CASE ") + kAnoDoPlano;
    for (int n = 0; n < 4; ++n)
        caso += QStringLiteral(" WHEN %1 THEN %2%3").arg(QString::number(n), coluna, QString::number(n + 1));
    return caso + QStringLiteral(" END");
}

// The programme dates come from scalar subselects on the NV law, which fail on two rows;
// ValidaEntradas refuses that case. With no such law both dates are null. ANOFIM '2025' gives
// 2025-12-31, and '0000' turns null through NULLIF, which the concatenation and the cast pass on.
ConsultasPPA consultasAte2025() {
    ConsultasPPA c;
    // A plan law keeps '0000' for a year it does not give: its programmes
    // then have no end date, where the cast would fail the whole query.
    c.programas =
        QStringLiteral(
            "SELECT DISTINCT A.PROGRAMA, C.NOME, C.PUBLICO,"
            " (SELECT Z.DTAPROV FROM PPA_CADASTRO Z WHERE Z.TIPO_LANC = 'NV' AND Z.MODULO = 'PPA') AS DTINI,"
            " (SELECT CAST(NULLIF(Z.ANOFIM, '0000')||'-12-31' AS DATE) FROM PPA_CADASTRO Z"
            " WHERE Z.TIPO_LANC = 'NV' AND Z.MODULO = 'PPA') AS DTFIM,"
            " CAST(SUBSTRING(C.OBJETIVO FROM 1 FOR 1024) AS VARCHAR(1024)) AS OBJETIVO,"
            " CAST(SUBSTRING(A.JUSTIF FROM 1 FOR 1024) AS VARCHAR(1024)) AS JUSTIF, ") +
        kTipoPrograma +
        QStringLiteral(
            ", 'FISCAL' AS ESFERA"
            " FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA WHERE A.PPA = 'S'");
    // Rows are matched by programme code, not by CODPROG, so the goals of several PPA_PROGRAMA
    // rows with one code come out together.
    c.indicadores =
        QStringLiteral("SELECT A.DESCRICAO, D.DESCRICAO AS UNIDADE, ") + valorDoAno(QStringLiteral("A.ANO")) +
        QStringLiteral(
            " AS ESTIMADO, CAST((SELECT MEXER FROM CADCLI)||'-'||'01-01' AS DATE) AS \"DtMovimento\""
            " FROM ppa_metas A INNER JOIN ppa_cadastro B ON B.codlei = A.codlei"
            " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
            " INNER JOIN PPA_CADUNIMEDIDA D ON D.CODIGO = A.CODCADUNIMEDIDA"
            " WHERE C.PROGRAMA = :PROGRAMA");
    // The inner joins drop an action whose entity, law, programme, project, unit or organ is not
    // found; the unit of measure is a LEFT join, so an action without one stays. A law year that
    // is null or '0000' falls back to :INICIO or :FIM, which TdmXML_PPA::ParametrosAcoes binds;
    // ANOINI '2022' gives 2022-01-01.
    c.acoes =
        QStringLiteral("SELECT A.PROJATIV, D.NOME AS PROJATIVNOME, A.PODER||A.ORGAO||A.UNIDADE AS UNIDADE,"
                       " U.NOME AS UNIDADENOME, A.PODER||A.ORGAO AS ORGAO, O.NOME AS ORGAONOME,"
                       " M.DESCRICAO AS UNIMEDIDA, D.INDICADOR, A.FUNCAO, A.SUBFUNCAO,"
                       " CAST(SUBSTRING(P.OBJETIVO FROM 1 FOR 1024) AS VARCHAR(1024)) AS OBJETIVO, ") +
        kTipoAcao +
        QStringLiteral(", CASE WHEN COALESCE(B.ANOINI, '0000') = '0000' THEN CAST(:INICIO AS DATE)"
                       " ELSE CAST(B.ANOINI||'-'||'01-01' AS DATE) END AS \"DTINI\","
                       " CASE WHEN COALESCE(B.ANOFIM, '0000') = '0000' THEN CAST(:FIM AS DATE)"
                       " ELSE CAST(B.ANOFIM||'-'||'12-31' AS DATE) END AS \"DTFIM\", ") +
        valorDoAno(QStringLiteral("A.META")) +
        QStringLiteral(" AS META FROM PPA_ACOES A"
                       " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA"
                       " INNER JOIN ppa_cadastro B ON B.codlei = A.codlei"
                       " INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG"
                       " INNER JOIN TABPROJATIV D ON D.PROJATIV = A.PROJATIV"
                       " LEFT JOIN ppa_cadunimedida M ON M.codigo = D.codcadunimedida"
                       " INNER JOIN TABUNIDADE U ON U.PODER = A.PODER AND U.ORGAO = A.ORGAO"
                       " AND U.UNIDADE = A.UNIDADE"
                       " INNER JOIN TABORGAO O ON O.PODER = A.PODER AND O.ORGAO = A.ORGAO"
                       " INNER JOIN TABPROGRAMA P ON P.PROGRAMA = C.PROGRAMA"
                       " WHERE C.PROGRAMA = :PROGRAMA");
    return c;
}

// From 2026: every cycle with its four years set; the exercise's year of
// the cycle picks the value of that year.
const QString kCiclo = QStringLiteral(" INNER JOIN PLA_CICLOPPA ON NOT PLA_CICLOPPA.ano1 IS NULL AND NOT "
                                      "PLA_CICLOPPA.ano2 IS NULL AND NOT PLA_CICLOPPA.ano3 IS NULL AND NOT "
                                      "PLA_CICLOPPA.ano4 IS NULL");
// A cycle from 2026 to 2029 gives 2026-01-01 and 2029-12-31. kCiclo leaves out cycles with a null
// year, so neither cast meets one.
const QString kDatasDoCiclo = QStringLiteral("cast('01.01.'|| PLA_CICLOPPA.ano1 AS date) AS DTINI,"
                                             " CAST(PLA_CICLOPPA.ano4 || '-12-31' AS DATE) AS DTFIM");

// For "LISTA.META" and "_INICIAL", an exercise equal to ano2 gives LISTA.META2_INICIAL: %1 is used
// twice, so one number picks both the year compared and the column read. An exercise outside the
// cycle gives null.
QString valorDoCiclo(const QString& prefixo, const QString& sufixo) {
    QString caso = QStringLiteral("CASE");
    for (int ano = 1; ano <= 4; ++ano)
        caso += QStringLiteral(" WHEN (SELECT mexer FROM cadcli) = PLA_CICLOPPA.ano%1 THEN %2%1%3")
                    .arg(QString::number(ano), prefixo, sufixo);
    return caso + QStringLiteral(" END");
}

// The columns keep the names of the earlier queries because PreencheProgramas reads them by name.
// kCiclo tests only the cycle's own years, so a list row comes once for each complete cycle.
ConsultasPPA consultasDesde2026() {
    ConsultasPPA c;
    c.programas =
        QStringLiteral("SELECT DISTINCT LISTA.PROGRAMA, C.NOME, C.PUBLICO, ") + kDatasDoCiclo +
        QStringLiteral(", CAST(SUBSTRING(C.OBJETIVO FROM 1 FOR 1024) AS VARCHAR(1024)) AS OBJETIVO,"
                       " CAST(SUBSTRING(A.JUSTIFicativa FROM 1 FOR 1024) AS VARCHAR(1024)) AS JUSTIF, ") +
        kTipoPrograma +
        QStringLiteral(", 'FISCAL' AS ESFERA FROM PLA_PPA_LISTA_ACOES('I', NULL) LISTA"
                       " INNER JOIN TABPROGRAMA C ON C.PK_TABPROGRAMA = LISTA.FK_TABPROGRAMA"
                       " INNER JOIN AUTORCAM A ON A.PK_AUTORCAM = LISTA.FK_AUTORCAM") +
        kCiclo + QStringLiteral(" WHERE LISTA.PPA = 'S'");
    c.indicadores =
        QStringLiteral(
            "SELECT LISTAMETAS.INDICADOR_NOME AS DESCRICAO, LISTAMETAS.UNIMEDIDA_NOME AS UNIDADE, ") +
        valorDoCiclo(QStringLiteral("LISTAMETAS.INDICE"), QStringLiteral("_INICIAL")) +
        QStringLiteral(
            " AS ESTIMADO, CAST((SELECT MEXER FROM CADCLI)|| '-' || '01-01' AS DATE) AS \"DtMovimento\""
            " FROM PLA_PPA_LISTA_METAS('I', NULL) LISTAMETAS") +
        kCiclo + QStringLiteral(" WHERE LISTAMETAS.PPA = 'S' AND LISTAMETAS.PROGRAMA = :PROGRAMA");
    // Takes :PROGRAMA alone, since the dates come from the cycle. The organ is the first four
    // characters of CODLO: '010200' gives '0102'.
    c.acoes =
        QStringLiteral("SELECT LISTA.PROJATIV, LISTA.NOMEPROJATIV AS PROJATIVNOME, LISTA.CODLO AS UNIDADE,"
                       " LISTA.UNIMEDIDA_NOME AS UNIDADENOME, LISTA.PRODUTO_SIGLA AS UNIMEDIDA,"
                       " substring(LISTA.CODLO FROM 1 FOR 4) AS ORGAO, U.NOME AS ORGAONOME, D.INDICADOR,"
                       " LISTA.FUNCAO, LISTA.SUBFUNCAO,"
                       " CAST(SUBSTRING(P.OBJETIVO FROM 1 FOR 1024) AS VARCHAR(1024)) AS OBJETIVO, ") +
        kTipoAcao + QStringLiteral(", ") + kDatasDoCiclo + QStringLiteral(", ") +
        valorDoCiclo(QStringLiteral("LISTA.META"), QStringLiteral("_INICIAL")) +
        QStringLiteral(" AS META FROM PLA_PPA_LISTA_ACOES('I', NULL) LISTA") + kCiclo +
        QStringLiteral(" INNER JOIN TABPROJATIV D ON D.PK_TABPROJATIV  = LISTA.FK_TABPROJATIV"
                       " INNER JOIN TABPROGRAMA P ON P.PK_TABPROGRAMA = LISTA.FK_TABPROGRAMA"
                       " INNER JOIN TABUNIDADE U ON U.PODER||U.ORGAO || '00' = LISTA.CODLO"
                       " WHERE LISTA.PPA = 'S' AND LISTA.PROGRAMA = :PROGRAMA");
    return c;
}

QString texto(const dataset::DataSet& q, const char16_t* coluna) {
    return q.fieldByName(QStringView(coluna)).asString();
}

QString valor(const dataset::DataSet& q, const char16_t* coluna) {
    return FormataDuasCasas(q.fieldByName(QStringView(coluna)).asFloat(), QString::fromUtf16(coluna));
}

} // namespace

bool CodigoNaLista(const QString& codigo, const QString& lista) {
    const QString procurado = codigo.trimmed();
    // Both lists end in ';', so the split yields a last item that is blank; without this test an
    // empty code would match it and pass as listed.
    if (procurado.isEmpty())
        return false;
    for (const QString& item : lista.split(u';'))
        if (item.trimmed() == procurado)
            return true;
    return false;
}

TGeradorPPA::TGeradorPPA(TDM& dm, ConsultasPPA consultas)
    : TGeradorXML(dm)
    , m_consultas(std::move(consultas))
    , Qr2(dm.Conexao) {}

QString TGeradorPPA::GERA_PPA_XML() {
    return GeraDocumento(kDocumentoPPA, xmlbind::NodeClass::of<xsd_ppa::TXMLRemessa>(),
                         [this](xmlbind::TXMLNode& remessa) { PreencheProgramas(remessa); });
}

// Builds one programa node per row, with its indicators finished before its actions because both
// read through Qr2. The organ is read once and repeated in each programme.
void TGeradorPPA::PreencheProgramas(xmlbind::TXMLNode& raiz) {
    // Holds only because GERA_PPA_XML asks for a root of class TXMLRemessa; static_cast checks
    // nothing, so the two must change together.
    auto& remessa = static_cast<xsd_ppa::TXMLRemessa&>(raiz);
    data::TFDQuery Qr(dm().Conexao);
    Qr.setSql(QStringLiteral(
        "SELECT CODAUDESP, NOME FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)"));
    Qr.open();
    // The organ's code as the header carries it, a whole number.
    const QString codigoOrgao = QString::number(CodigoOrgao(Qr.fieldByName(u"CODAUDESP").asString()));
    const QString nomeOrgao = Qr.fieldByName(u"NOME").asString();

    // A date the plan does not give is written empty and reported, not as
    // a day the court would take for a real one.
    const auto data = [this](const dataset::DataSet& q, const char16_t* coluna, const QString& reg,
                             const QString& campo, const QString& tabela) {
        const QDate dia = q.fieldByName(QStringView(coluna)).asDate();
        if (!dia.isValid()) {
            Erro(kDocumentoPPA, reg, campo, tabela, 0, 1);
            return QString();
        }
        return dia.toString(QStringLiteral("yyyy-MM-dd"));
    };

    // CdsAux belongs to the data module and stays open for the whole loop, so code called inside
    // the loop must not reopen it.
    data::TFDQuery& programas = dm().CdsAux;
    programas.close();
    programas.setSql(m_consultas.programas);
    programas.open();
    Progresso(false, programas.recordCount());
    for (programas.first(); !programas.eof(); programas.next()) {
        const QString codigo = texto(programas, u"PROGRAMA");
        // The leading blank matters: LinhaLogErro puts none after "Registro:", so programme 0001
        // reads "Registro: PROGRAMA 0001". The field names passed below, such as " dataInicio",
        // begin with a blank to the same effect.
        const QString reg = QStringLiteral(" PROGRAMA ") + codigo;
        const QString tabelaPrograma = QStringLiteral("PPA/PROGRAMA");
        xsd_ppa::IXMLProgramaTipo& programa = remessa.programas().Add();
        programa.setCodigoPrograma(codigo);
        programa.setNomePrograma(texto(programas, u"NOME"));
        programa.setCodigoOrgao(codigoOrgao);
        programa.setNomeOrgao(nomeOrgao);
        const QString objetivo = TiraEnter(texto(programas, u"OBJETIVO"));
        programa.setObjetivo(objetivo);
        programa.setMetas(objetivo);
        programa.setPublicoAlvo(texto(programas, u"PUBLICO"));
        // The CASE texts differ in length, and a database that gives them a fixed width pads the
        // shorter ones; trimming keeps those blanks out of the element.
        programa.setTipoPrograma(texto(programas, u"TIPOPROG").trimmed());
        programa.setDataInicio(data(programas, u"DTINI", reg, QStringLiteral(" dataInicio"), tabelaPrograma));
        programa.setDataTermino(
            data(programas, u"DTFIM", reg, QStringLiteral(" dataTermino"), tabelaPrograma));
        programa.setJustificativa(texto(programas, u"JUSTIF"));
        programa.setEsferaOrcamentaria(texto(programas, u"ESFERA"));
        // No query has a column for the source of funds, so these amounts are written as zero; the
        // expense amounts of each action are zero for the same reason.
        xsd_ppa::IXMLFonteFinanciamentoTipo& fonte = programa.fonteFinanciamento();
        fonte.setValorFonteMunicipal(0);
        fonte.setValorFonteEstadual(0);
        fonte.setValorFonteFederal(0);
        fonte.setValorFonteOperacaoCredito(0);
        fonte.setValorFonteOutros(0);

        Qr2.close();
        Qr2.setSql(m_consultas.indicadores);
        Qr2.paramByName(u"PROGRAMA").setText(codigo);
        Qr2.open();
        // With no indicator row the programme gets an empty reason for their absence, and the loop
        // below adds nothing.
        if (Qr2.isEmpty())
            programa.indicadoresPrograma().setJustificativaAusenciaIndicador(QString());
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            xsd_ppa::IXMLIndicadorTipo& indicador = programa.indicadoresPrograma().indicadores().Add();
            indicador.setNomeIndicador(texto(Qr2, u"DESCRICAO"));
            indicador.setUnidadeMedida(texto(Qr2, u"UNIDADE"));
            // This date bypasses the data helper: both queries build it from the exercise, not
            // from the plan, so 2024 gives 2024-01-01.
            indicador.setDataMedida(
                Qr2.fieldByName(u"DtMovimento").asDate().toString(QStringLiteral("yyyy-MM-dd")));
            indicador.setValorAuferidoIndicador(QStringLiteral("0.00"));
            indicador.setValorEstimadoIndicador(valor(Qr2, u"ESTIMADO"));
        }

        Qr2.close();
        Qr2.setSql(m_consultas.acoes);
        Qr2.paramByName(u"PROGRAMA").setText(codigo);
        // The order matters: setSql brings the parameters into being, so binding comes after it
        // and before open. The base version binds nothing, which suits the queries from 2026.
        ParametrosAcoes(Qr2);
        Qr2.open();
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            const QString regAcao = reg + QStringLiteral(" AÇÃO ") + texto(Qr2, u"PROJATIV");
            const QString tabelaAcoes = QStringLiteral("PPA/PROGRAMA/AÇÕES");
            xsd_ppa::IXMLAcaoTipo& acao = programa.acoes().Add();
            acao.setCodigoAcao(texto(Qr2, u"PROJATIV"));
            acao.setNomeAcao(texto(Qr2, u"PROJATIVNOME"));
            acao.setCodigoUnidadeGestora(texto(Qr2, u"ORGAO"));
            acao.setNomeUnidadeGestora(texto(Qr2, u"ORGAONOME"));
            acao.setCodigoUnidadeOrcamentaria(texto(Qr2, u"UNIDADE"));
            acao.setNomeUnidadeOrcamentaria(texto(Qr2, u"UNIDADENOME"));
            acao.setObjetivo(TiraEnter(texto(Qr2, u"OBJETIVO")));
            // The goal is split in two: its wording comes from the project's INDICADOR column, its
            // figure for the exercise from META, written to valorMeta.
            acao.setMeta(TiraEnter(texto(Qr2, u"INDICADOR")));
            acao.setUnidadeMedidaMeta(texto(Qr2, u"UNIMEDIDA"));
            acao.setValorMeta(valor(Qr2, u"META"));
            acao.setTipoAcao(texto(Qr2, u"TIPOPROJATIV").trimmed());
            acao.setDataInicio(data(Qr2, u"DTINI", regAcao, QStringLiteral(" dataInicio"), tabelaAcoes));
            acao.setDataTermino(data(Qr2, u"DTFIM", regAcao, QStringLiteral(" dataTermino"), tabelaAcoes));
            const QString funcao = texto(Qr2, u"FUNCAO");
            const QString subfuncao = texto(Qr2, u"SUBFUNCAO");
            acao.setCodigoFuncao(funcao);
            acao.setCodigoSubfuncao(subfuncao);
            acao.setValorDespesaCorrenteTesouro(0);
            acao.setValorDespesaCorrenteOutras(0);
            acao.setValorDespesaCapitalTesouro(0);
            acao.setValorDespesaCapitalOutras(0);

            // The codes were already set above, so an unlisted one stays in the document and is
            // also reported. The field text carries the code, so subfunction 999 reads "(Campo:
            // SUBFUNCAO 999 NÃO EXISTE NA TABELA DO OXB.)" in a log line. An empty code is
            // reported too, as CodigoNaLista refuses it.
            if (!CodigoNaLista(subfuncao, kSubfuncoesOxb))
                Erro(kDocumentoPPA, regAcao,
                     QStringLiteral(" SUBFUNCAO ") + subfuncao +
                         QStringLiteral(" NÃO EXISTE NA TABELA DO OXB."),
                     tabelaAcoes, 0, 3);
            if (!CodigoNaLista(funcao, kFuncoesOxb))
                Erro(kDocumentoPPA, regAcao,
                     QStringLiteral(" FUNCAO ") + funcao + QStringLiteral(" NÃO EXISTE NA TABELA DO OXB."),
                     tabelaAcoes, 0, 3);
        }
        Progresso(true, 0);
    }
}

TdmXML_PPA::TdmXML_PPA(TDM& dm)
    : TGeradorPPA(dm, consultasAte2025()) {}

void TdmXML_PPA::ValidaEntradas() {
    data::TFDQuery leis(dm().Conexao);
    leis.setSql(QStringLiteral(
        "SELECT COUNT(*) AS LEIS FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA'"));
    leis.open();
    // COUNT gives one row even when no law matches, so the field is read without a test. Zero and
    // one both pass: with no law the programme dates come out null and are reported for each
    // programme, while two would make the scalar subselects of the programme query fail.
    const int vigentes = leis.fieldByName(u"LEIS").asInteger();
    if (vigentes > 1)
        throw ErroGeracaoXml(
            QStringLiteral("Há %1 leis do PPA cadastradas como vigentes (lançamento NV do módulo PPA). "
                           "Deixe apenas uma como vigente para gerar o PPA.XML.")
                .arg(vigentes));
}

void TdmXML_PPA::ParametrosAcoes(data::TFDQuery& acoes) {
    // Actions of a plan without its years are dated by the exercise.
    const int ano = int(AnoExercicio(_Exercicio));
    // The names must match the fallbacks in the actions query of consultasAte2025. Exercise 2024
    // gives 2024-01-01 and 2024-12-31, used only where the law's year is null or '0000'.
    acoes.paramByName(u"INICIO").setDate(QDate(ano, 1, 1));
    acoes.paramByName(u"FIM").setDate(QDate(ano, 12, 31));
}

// Overrides nothing: these queries do not read PPA_CADASTRO, so there is no law to count, and
// their dates come from the cycle, so there is nothing more to bind.
TdmXML_PPA_2026::TdmXML_PPA_2026(TDM& dm)
    : TGeradorPPA(dm, consultasDesde2026()) {}

} // namespace zuvera::xml
