/*
 * Turns rows of the digitisation tables into sections of the "LDO.XML" tree, from the SQL and line
 * tables that a derived generator passes in. The section queries run on the data module's one
 * CdsAux, which each writer closes, reloads and leaves open, so a caller must not be looping over
 * CdsAux when it calls one. Annex 01 is the one nested read and needs a second query for the rows
 * under each programme. The grid annexes share one reader driven by the constant tables below,
 * which pair a row code with an element stem and a year column with a suffix. VerificaLDO is meant
 * to run before any writer.
 */
#include "submission/xml/ldo/gerador_secoes_ldo.h"

#include "data/global_data.h"
#include "submission/xml/remessa.h"
#include "submission/xml/valor_xml.h"

#include <algorithm>

namespace zuvera::xml {

namespace {

const DocumentoXml kDocumentoLDO{kLDO, u"LDO_XML"};

constexpr ColunaAno kColunasMetas[] = {{u"VCRRA", u"_Ano"}, {u"VCRRB", u"_Ano_1"}, {u"VCRRC", u"_Ano_2"}};

// Annex 05 (LDO_COMPARADA): six years, the earliest in VANO1.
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
// The suffixes are specific to the annex: here "_Ano_1" is the year before the exercise and
// "_1_Ano" the year after, while in annex 03's table above "_Ano_1" is the year after. The two
// tables can't be exchanged. For exercise 2022, VANO1 is 2019, VANO4 is 2022 and VANO6 is 2024.
constexpr ColunaAno kColunasComparadas[] = {{u"VANO1", u"_Ano_3"}, {u"VANO2", u"_Ano_2"},
                                            {u"VANO3", u"_Ano_1"}, {u"VANO4", u"Ano"},
                                            {u"VANO5", u"_1_Ano"}, {u"VANO6", u"_2_Ano"}};

// Annex 06 (LDO_PATRIMONIO).
constexpr LinhaCod kPatrimonio06[] = {
    {1, u"valorPatrimonio"},   {2, u"valorReservas"},   {3, u"valorResultado"},
    {5, u"valorPatrimonioRP"}, {6, u"valorReservasRP"}, {7, u"valorResultadoRP"},
};

// Annexes 06 to 08: the three years before the exercise, the nearest in VANO1.
constexpr ColunaAno kAnteriores[] = {{u"VANO1", u"_Ano_2"}, {u"VANO2", u"_Ano_3"}, {u"VANO3", u"_Ano_4"}};

// Annex 11 (LDO_MARGEM): one value per line, the element named by the stem.
constexpr LinhaCod kMargem11[] = {
    {1, u"valorAumentoPermanenteReceita"},
    {2, u"valorTransferenciasConstitucionais"},
    {3, u"valorTransferenciasFUNDEB"},
    {5, u"valorReducaoPermanenteDespesa"},
    {8, u"valorNovasDOCC"},
    {9, u"valorNovasDOCCGeradasPPP"},
};
constexpr ColunaAno kUnica[] = {{u"VANO1", u""}};

QString texto(const dataset::DataSet& q, const char16_t* coluna) {
    return q.fieldByName(QStringView(coluna)).asString();
}

} // namespace

// The extern declarations in the header give these const spans external linkage. They only point
// at the arrays above and copy nothing, so a line added to an array reaches every layout that uses
// its span.
const std::span<const ColunaAno> kColunasMetasAnuais03{kColunasMetas};
const std::span<const ColunaAno> kColunasComparadas05{kColunasComparadas};
const std::span<const ColunaAno> kColunasAnteriores{kAnteriores};
const std::span<const ColunaAno> kColunaUnica{kUnica};
const std::span<const LinhaCod> kLinhasComparadas05{kComparadas05};
const std::span<const LinhaCod> kLinhasPatrimonio06{kPatrimonio06};
const std::span<const LinhaCod> kLinhasMargem11{kMargem11};

// With a plan starting in 2022 and exercise 2024, n is 2 and "A.META" resolves to A.META3. The
// CASE has no ELSE, so an exercise outside the plan's four years gives NULL. The column name is
// spliced into the SQL as it stands, and the query that uses the result must have a table aliased
// B with ANOINI.
QString ValorDoAnoDoPlano(const QString& coluna) {
    QString caso =
        QStringLiteral("CASE CAST((SELECT MEXER FROM CADCLI) AS INTEGER) - CAST(B.ANOINI AS INTEGER)");
    for (int n = 0; n < 4; ++n)
        caso += QStringLiteral(" WHEN %1 THEN %2%3").arg(QString::number(n), coluna, QString::number(n + 1));
    return caso + QStringLiteral(" END");
}

TGeradorSecoesLDO::TGeradorSecoesLDO(TDM& dm)
    : TGeradorXML(dm)
    , m_porPrograma(dm.Conexao) {}

// Lets a derived generator report its own errors under the same document as the writers here.
const DocumentoXml& TGeradorSecoesLDO::DocumentoLDO() {
    return kDocumentoLDO;
}

// Row 10 is tested first, so when both rows are missing the result is 11 and LDO_RPPS is not
// looked at. The query is local, which leaves CdsAux untouched.
int TGeradorSecoesLDO::VerificaLDO() {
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

void TGeradorSecoesLDO::EscreveProgramas01(ldo::TXMLRemessaComum& remessa,
                                           const ConsultasProgramasLDO& consultas) {
    data::TFDQuery& programas = dm().CdsAux;
    programas.close();
    programas.setSql(consultas.programas);
    programas.open();
    Progresso(false, programas.recordCount());
    // Returning here, before programas01() is reached, keeps the section out of the tree.
    if (programas.isEmpty()) {
        Erro(kDocumentoLDO, QString(), QStringLiteral(" NÃO EXISTEM DADOS DE LDO PARA SEREM GERADOS."),
             QStringLiteral("PROGRAMAS DA LDO"), 0, 1);
        return;
    }
    // A separate query, because CdsAux holds the programme cursor for the whole loop; reusing it
    // for the details would close the list being walked.
    data::TFDQuery& Qr2 = m_porPrograma;
    for (programas.first(); !programas.eof(); programas.next()) {
        const QString codigo = texto(programas, u"PROGRAMA");
        ldo::TXMLPrograma01Tipo& programa = remessa.programas01().Add();
        programa.setCodigoPrograma(codigo);
        programa.setNomePrograma(texto(programas, u"NOME"));

        Qr2.close();
        Qr2.setSql(consultas.indicadores);
        Qr2.paramByName(u"PROGRAMA").setText(codigo);
        Qr2.open();
        // A programme gets either the empty justification or its indicators: when the query is
        // empty the loop below does not run.
        if (Qr2.isEmpty())
            programa.indicadoresPrograma01().setJustificativaAusenciaIndicador(QString());
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            ldo::TXMLIndicador01Tipo& indicador = programa.indicadoresPrograma01().indicadores01().Add();
            indicador.setNomeIndicador(texto(Qr2, u"DESCRICAO"));
            indicador.setValorEstimadoIndicador(
                FormataDuasCasas(Qr2.fieldByName(u"ESTIMADO").asFloat(), QStringLiteral("ESTIMADO")));
        }

        // The same query object now serves the actions, so the indicator loop must be finished by
        // here. :PROGRAMA is bound again because it belongs to the new statement. A programme
        // without actions gets no actions section and no error.
        Qr2.close();
        Qr2.setSql(consultas.acoes);
        Qr2.paramByName(u"PROGRAMA").setText(codigo);
        Qr2.open();
        for (Qr2.first(); !Qr2.eof(); Qr2.next()) {
            ldo::TXMLAcao01Tipo& acao = programa.acoes01().Add();
            acao.setCodigoAcao(texto(Qr2, u"PROJATIV"));
            acao.setNomeAcao(texto(Qr2, u"PROJATIVNOME"));
            acao.setValorMeta(FormataDuasCasas(Qr2.fieldByName(u"META").asFloat(), QStringLiteral("META")));
        }
        Progresso(true, 0);
    }
}

void TGeradorSecoesLDO::EscreveRiscos02(ldo::TXMLRemessaComum& remessa, const ConsultasRiscosLDO& consultas) {
    const QString tabela = QStringLiteral("LDO/DIGIT. ANEXOS/RISCOS FISCAIS");
    // Shared by both risk lists. It reads DESC1, DESC2 and VANO2 from the row the cursor is on, so
    // both queries must supply these columns. A bad description or value never drops the risk: the
    // item stays, with the default in place.
    const auto providencia = [&](ldo::TXMLProvidencias02Tipo& providencias, const dataset::DataSet& q) {
        const QString reg = QStringLiteral(" Risco Fiscal: \"") + texto(q, u"DESC1") + u'"';
        ldo::TXMLProvidenciaSimples02Tipo& simples = providencias.providenciaSimples02();
        const QString descricao = texto(q, u"DESC2");
        if (!consultas.semDescricao(descricao)) {
            simples.setDescricaoProvidencia(descricao);
        } else {
            Erro(kDocumentoLDO, reg, QStringLiteral(" DESCRIÇÃO DA PROVIDÊNCIA NÃO INFORMADA."), tabela, 0,
                 1);
            simples.setDescricaoProvidencia(QStringLiteral("Não Informado!"));
        }
        // A whole amount of any size: the value is not cut to 32 bits.
        const qint64 valor = q.fieldByName(u"VANO2").asLargeInt();
        // Zero counts as missing too: 1 is written as it is, while 0 and -5 are both reported and
        // written as 0.
        if (valor > 0) {
            simples.setValor(valor);
        } else {
            Erro(kDocumentoLDO, reg, QStringLiteral(" O VALOR DEVE SER MAIOR QUE ZERO."), tabela, 0, 0);
            simples.setValor(0);
        }
    };

    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(consultas.passivosContingentes);
    q.open();
    // One container is added for the whole list and each row becomes an item in it. The test for
    // rows comes first because Add() would otherwise leave an empty container in the document.
    if (!q.isEmpty()) {
        ldo::TXMLPassivosContingentes02Tipo& lista =
            remessa.riscosFiscaisProvidencias02().passivosContingentes02().Add();
        for (q.first(); !q.eof(); q.next()) {
            ldo::TXMLPassivoContingente02Tipo& item = lista.Add();
            item.setDescricaoPassivoContingente(texto(q, u"DESC1"));
            providencia(item.providencias02(), q);
        }
    }

    q.close();
    q.setSql(consultas.demaisRiscos);
    q.open();
    if (!q.isEmpty()) {
        ldo::TXMLDemaisRiscosFiscaisPassivos02Tipo& lista =
            remessa.riscosFiscaisProvidencias02().demaisRiscosFiscaisPassivos02().Add();
        for (q.first(); !q.eof(); q.next()) {
            ldo::TXMLOutroRiscoFiscalPassivo02Tipo& item = lista.Add();
            item.setDescricaoOutroRiscoFiscalPassivo(texto(q, u"DESC1"));
            providencia(item.providencias02(), q);
        }
    }
}

void TGeradorSecoesLDO::EscreveAnteriores04(ldo::TXMLMetasExerciciosAnteriores04Tipo& anteriores) {
    // Zeroing has to come first; after setValorRCL it would wipe out the 1.
    anteriores.ZeraValores();
    anteriores.setValorRCL(1);
}

// The query must return COD and every column named in colunas. In annex 05, a row with COD 2 puts
// its VANO4 into the element formed from "valorCorrenteReceitasPrimarias" and "Ano", and its other
// five columns into the sibling elements.
void TGeradorSecoesLDO::LeGrade(xmlbind::TXMLNode& secao, const QString& sql,
                                std::span<const LinhaCod> linhas, std::span<const ColunaAno> colunas) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(sql);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int cod = q.fieldByName(u"COD").asInteger();
        const auto linha =
            std::find_if(linhas.begin(), linhas.end(), [cod](const LinhaCod& l) { return l.cod == cod; });
        // Codes the grid does not list, such as 5 and 13 in annex 05, are passed over without an
        // error.
        if (linha == linhas.end())
            continue;
        for (const ColunaAno& c : colunas)
            secao.SetInt64(ldo::Elemento(linha->raiz, c.sufixo),
                           q.fieldByName(QStringView(c.coluna)).asLargeInt());
    }
}

void TGeradorSecoesLDO::PreencheGrade(xmlbind::TXMLNode& secao, const QString& sql,
                                      std::span<const LinhaCod> linhas, std::span<const ColunaAno> colunas) {
    // Must precede the read, or it would erase the values just loaded.
    secao.ZeraValores();
    LeGrade(secao, sql, linhas, colunas);
}

// Reads only the current row and neither opens nor moves the query, so the caller owns the loop
// and decides which parent each exercise is added to.
void TGeradorSecoesLDO::EscreveExercicio09(ldo::TXMLProjecaoExercicioRPPS09Tipo& exercicio,
                                           const dataset::DataSet& q) {
    exercicio.setExercicio(q.fieldByName(u"EXER").asInteger());
    exercicio.setValorReceitasPrevidenciarias(q.fieldByName(u"REPRE").asLargeInt());
    exercicio.setValorDespesasPrevidenciarias(q.fieldByName(u"DEPRE").asLargeInt());
}

void TGeradorSecoesLDO::EscreveRenuncias10(ldo::TXMLRemessaComum& remessa, const QString& sql) {
    data::TFDQuery& q = dm().CdsAux;
    q.close();
    q.setSql(sql);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // The section is first reached inside the loop, so a query without rows leaves it out.
        // VANO1 fills the reference year and VANO2 and VANO3 the elements numbered 1 and 2.
        ldo::TXMLRenunciaReceita10Tipo& renuncia = remessa.renunciaReceitas10().Add();
        renuncia.setTributo(texto(q, u"TRIBUTO"));
        renuncia.setModalidade(texto(q, u"MODALIDADE"));
        renuncia.setBeneficiarios(texto(q, u"SETOR"));
        renuncia.setValorAnoReferencia(q.fieldByName(u"VANO1").asLargeInt());
        renuncia.setValorAnoReferencia_1(q.fieldByName(u"VANO2").asLargeInt());
        renuncia.setValorAnoReferencia_2(q.fieldByName(u"VANO3").asLargeInt());
        renuncia.setCompensacao(texto(q, u"COMPE"));
    }
}

} // namespace zuvera::xml
