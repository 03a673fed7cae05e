/*
 * Supplies the statement, the sheet layout and the printed layout of the contracts table; the base
 * class is handed all of it through one description and the overridden query. The statement is a
 * union of two parts made by the same builder, one for the contracts themselves and one for their
 * amendments. Its column names are the link between everything here: the field list, the sheet and
 * the printed lines refer to them by text. A renamed column therefore has to change in all of
 * these places, as nothing checks them at compile time.
 */
#include "resolucao/contrato.h"

#include "resolucao/layout_demonstrativo.h"

namespace zuvera::resolucao {

namespace {

// The names follow the order of the select list in parte, with the five amendment columns between
// NOME_GESTOR and VALOR_LIQUIDADO. EMPRESA is read with the row but is a column of neither the
// sheet nor the printed lines.
const QStringList kCampos{QStringLiteral("EMPRESA"),
                          QStringLiteral("CODIGO"),
                          QStringLiteral("DATA_ASSI"),
                          QStringLiteral("DATA_PUBL"),
                          QStringLiteral("DATA_VIG"),
                          QStringLiteral("LICITACAO"),
                          QStringLiteral("MODALIDADE"),
                          QStringLiteral("TIPO_LICITACAO"),
                          QStringLiteral("ATA_RP"),
                          QStringLiteral("OBJETO"),
                          QStringLiteral("FONTE"),
                          QStringLiteral("VALOR_CONTRATO"),
                          QStringLiteral("NOME_CONTRATADO"),
                          QStringLiteral("DOC_CONTRATADO"),
                          QStringLiteral("NOME_GESTOR"),
                          QStringLiteral("NUMERO_ADITIVO"),
                          QStringLiteral("DT_CELEBRACAO_ADITIVO"),
                          QStringLiteral("DT_PUBLICACAO_ADITIVO"),
                          QStringLiteral("VALOR_ADITADO"),
                          QStringLiteral("DT_PRAZO_ADITIVO"),
                          QStringLiteral("VALOR_LIQUIDADO"),
                          QStringLiteral("DATA_LIQUIDADO"),
                          QStringLiteral("VALOR_PAGAMENTO"),
                          QStringLiteral("DATA_PAGAMENTO")};

// One part of the union: what the contract and its commitment give, with
// the amendment's columns and the condition of the part.
QString parte(const QString& aditivo, const QString& juncao, const QString& condicao) {
    // The amendment columns go in without commas at their ends, and a join must end in a blank,
    // since the fixed text continues right after it. Process 45 of 2024 becomes "000045/2024"; a
    // missing number gives "000000". The inner joins leave out a contract without its bidding or
    // modality. Commitments are joined outer, one line for each, and without one the source and
    // the four execution columns are null. Those totals are subqueries by commitment, so the other
    // joins cannot multiply them, but they repeat on each line of that commitment and must not be
    // added up down the column.
    return QStringLiteral(
               "select distinct C.EMPRESA, C.CONTRATONUM as CODIGO, c.dtassi AS DATA_ASSI, "
               "c.dtpubl AS DATA_PUBL, c.vigenF AS DATA_VIG, "
               "CAST(RIGHT('000000'||COALESCE(CAST(L.NUMPRO AS VARCHAR(20)),''), 6) ||'/'|| "
               "CAST(L.ANOMOD AS VARCHAR(4)) AS VARCHAR(20)) LICITACAO, "
               "ML.DESCMODLEI AS MODALIDADE, L.DISCR7 AS TIPO_LICITACAO, "
               "COALESCE(PL.CONTROLE_ATA_RP, L.CONTROLE_ATA_RP) AS ATA_RP, l.discr AS OBJETO, "
               "FC.FONINDUSO ||'.'|| FC.FONGRUPO ||'.'|| FC.FONCODIGO AS FONTE, "
               "C.VALCON AS VALOR_CONTRATO, DF.NOME AS NOME_CONTRATADO, DF.INSMF AS DOC_CONTRATADO, "
               "'' AS NOME_GESTOR, ") +
           aditivo +
           QStringLiteral(
               ", CAST((select SUM(VADEM) from VIEWLIQ V where V.fk_despes = DS.pk_despes) AS DOUBLE "
               "PRECISION) AS VALOR_LIQUIDADO, "
               "CAST((select MAX(DATAE) from VIEWLIQ V where V.fk_despes = DS.pk_despes) AS DATE) AS "
               "DATA_LIQUIDADO, "
               "CAST((select SUM(VALOR) from RATEIO_PAGAMENTO RP where RP.PKEMP = DS.PKEMP and RP.DB = "
               "DS.DB) AS DOUBLE PRECISION) AS VALOR_PAGAMENTO, "
               "CAST((select MAX(DATAE) from ORDPAG OP join SUBORD SO on OP.pk_ordpag = SO.fk_ordpag where "
               "SO.pkemp = DS.PKEMP and SO.DB = DS.DB) AS DATE) AS DATA_PAGAMENTO "
               "from CONTRATOS C "
               "inner join CADLICITACAO LA on (LA.NLICITACAO = C.NUMLIC and LA.DB = C.DB) "
               "inner join CADLIC L on L.pk_cadlic = LA.fk_cadlic "
               "inner join MODLICANO MLA on (MLA.CODMOD = L.CODMOD and MLA.ANOMOD = L.ANOMOD and MLA.DB = "
               "C.DB) "
               "inner join MODLIC ML on ML.pk_modlic = MLA.fk_modlic "
               "left join DESFOR DF on (DF.CODIF = C.CODIF and DF.DB = C.DB) ") +
           juncao +
           QStringLiteral("left join PROLIC PL on PL.fk_cadlic = L.pk_cadlic "
                          "left join DESPES DS on DS.fk_contratos = C.pk_contratos "
                          "left join DESDIS FC on FC.pk_desdis = DS.fk_desdis where ") +
           condicao;
}

// Two printed lines a row. The entities go into the statement, which then
// puts the lines in a fixed order.
const DescricaoQuadro& descricao() {
    using layout::kValor;
    // Group captions are held once because the layout merges neighbouring columns by comparing
    // this text; a spelling that differed in one column would split its group in two.
    const QString contrato = QStringLiteral("Contrato");
    const QString licitacao = QStringLiteral("Licitação a qual o contrato é vinculado");
    const QString contratado = QStringLiteral("Contratado");
    const QString aditivos = QStringLiteral("Termos Aditivos");
    const QString execucao = QStringLiteral("Execução da Despesa");
    // Both printed lines add up to 262 mm, so they end at the same right edge under the band; a
    // column made wider needs another one in its line made narrower. Built on the first call and
    // kept for the whole run, so the reference handed to the base class stays valid. The order
    // names output columns of the union, which are the only names visible outside the wrapping
    // select.
    static const DescricaoQuadro quadro{
        .quadro = QStringLiteral("QUADRO 12"),
        .campos = kCampos,
        .planilha = TdmContrato::Planilha(),
        .linhas =
            {
                {
                    {contrato, QStringLiteral("Número"), QStringLiteral("CODIGO"), 30},
                    {contrato, QStringLiteral("Data Celebração"), QStringLiteral("DATA_ASSI"), 22},
                    {contrato, QStringLiteral("Data Publicação"), QStringLiteral("DATA_PUBL"), 22},
                    {contrato, QStringLiteral("Vigência"), QStringLiteral("DATA_VIG"), 22},
                    {licitacao, QStringLiteral("Múmero"), QStringLiteral("LICITACAO"), 26},
                    {licitacao, QStringLiteral("Modalidade"), QStringLiteral("MODALIDADE"), 80},
                    {licitacao, QStringLiteral("Tipo de Licitação"), QStringLiteral("TIPO_LICITACAO"), 60},
                },
                {
                    {{}, QStringLiteral("Fonte de\nRecurso"), QStringLiteral("FONTE"), 18},
                    {{},
                     QStringLiteral("Valor do\nContrato"),
                     QStringLiteral("VALOR_CONTRATO"),
                     18,
                     kValor,
                     true},
                    {contratado, QStringLiteral("Nome"), QStringLiteral("NOME_CONTRATADO"), 40},
                    {contratado, QStringLiteral("CNPJ/CPF"), QStringLiteral("DOC_CONTRATADO"), 22},
                    {{}, QStringLiteral("Nome do\nGestor"), {}, 14},
                    {aditivos, QStringLiteral("Número"), QStringLiteral("NUMERO_ADITIVO"), 12},
                    {aditivos, QStringLiteral("Data da\nCelebração"), QStringLiteral("DT_CELEBRACAO_ADITIVO"),
                     18},
                    {aditivos, QStringLiteral("Data\nPublicação"), QStringLiteral("DT_PUBLICACAO_ADITIVO"),
                     16},
                    {aditivos, QStringLiteral("Obj do\nAd."), {}, 12},
                    {aditivos, QStringLiteral("Valor Ad."), QStringLiteral("VALOR_ADITADO"), 16, kValor,
                     true},
                    {aditivos, QStringLiteral("Prazo"), {}, 12},
                    {execucao, QStringLiteral("Valor\nLiquidado"), QStringLiteral("VALOR_LIQUIDADO"), 18,
                     kValor, true},
                    {execucao, QStringLiteral("Data Liq."), QStringLiteral("DATA_LIQUIDADO"), 14},
                    {execucao, QStringLiteral("Valor Pago"), QStringLiteral("VALOR_PAGAMENTO"), 18, kValor,
                     true},
                    {execucao, QStringLiteral("Data\nPagto."), QStringLiteral("DATA_PAGAMENTO"), 14},
                },
            },
        .filtroNaConsulta = true,
        .ordem = QStringLiteral(" order by CODIGO, NUMERO_ADITIVO, FONTE, ATA_RP "),
        // The modality of the row on the page, in small type above the title block.
        .cabecalho = {report::field({190, 0, 94, 3}, QStringLiteral("MODALIDADE"))
                          .named(QStringLiteral("MODALIDADE"))
                          .sized(5)
                          .aligned(Qt::AlignRight | Qt::AlignVCenter)},
    };
    return quadro;
}

} // namespace

const QString TdmContrato::kTitulo = QStringLiteral("RELAÇÃO DE CONTRATOS VIGENTES NO EXERCÍCIO");

// The base class is built before sql_original exists, so it can only be given the description
// here; the statement is filled in by the body, and a new object is ready to open without another
// call.
TdmContrato::TdmContrato(const ContextoModulo& contexto)
    : QuadroLicitacao(contexto, "TdmContrato", descricao()) {
    DataModuleCreate();
}

// UNION matches columns by position, so the first part casts its nulls to the types and order of
// the second part's amendment columns. It also drops lines equal in every column. For a period of
// 2024, a contract from October 2023 to September 2024 counts; with only the October 2023 start it
// does not, because the start then serves as the end, and with neither date the comparison is null
// and leaves it out. The second part tests the amendment's dates alone, so an expired contract can
// appear through its amendment only. The closing WHERE lets further conditions be appended with
// "and" and apply to both parts.
QString TdmContrato::sqlProjetado() {
    // A contract (an amendment) counts when its validity overlaps the
    // period; a missing end or start stands for the other. The contractor is
    // joined outer, so that a contract without its creditor row is listed.
    return QStringLiteral("select * from ( ") +
           parte(
               QStringLiteral("CAST(NULL AS VARCHAR(8)) as NUMERO_ADITIVO, CAST(NULL AS DATE) as "
                              "DT_CELEBRACAO_ADITIVO, CAST(NULL AS DATE) as DT_PUBLICACAO_ADITIVO, "
                              "CAST(NULL AS DOUBLE PRECISION) AS VALOR_ADITADO, CAST(NULL AS DATE) AS "
                              "DT_PRAZO_ADITIVO"),
               QString(),
               QStringLiteral("(COALESCE(C.VIGENI, C.VIGENF) <= :DATAFIM and COALESCE(C.VIGENF, C.VIGENI) >= "
                              ":DATAINI)")) +
           QStringLiteral(" UNION ") +
           parte(QStringLiteral(
                     "ADI.TERMO as NUMERO_ADITIVO, ADI.datainsc as DT_CELEBRACAO_ADITIVO, "
                     "ADI.dtpublicacao as DT_PUBLICACAO_ADITIVO, CAST(ADI.valor AS DOUBLE PRECISION) "
                     "AS VALOR_ADITADO, ADI.dataencerramento AS DT_PRAZO_ADITIVO"),
                 QStringLiteral("inner join CONTRATOSADITAMENTO ADI on ADI.fk_contratos = C.pk_contratos "),
                 QStringLiteral("(COALESCE(ADI.DATAABERTURA, ADI.DATAENCERRAMENTO) <= :DATAFIM and "
                                "COALESCE(ADI.DATAENCERRAMENTO, ADI.DATAABERTURA) >= :DATAINI)")) +
           QStringLiteral(" )\nWHERE 1 = 1 ");
}

// Fills the statement only when it is empty or blank, so a text set by the caller survives and
// calling this again changes nothing.
void TdmContrato::DataModuleCreate() {
    if (sql_original.trimmed().isEmpty())
        sql_original = sqlProjetado();
}

// Checks again at each use, since sql_original is public and may have been cleared after
// construction; a cleared statement comes back as the designed one, and that text is also stored.
QString TdmContrato::consulta() {
    DataModuleCreate();
    return sql_original;
}

const LayoutPlanilha& TdmContrato::Planilha() {
    using R = RegraValor;
    // Built on the first call. It copies kTitulo, which is initialised with the other globals of
    // its source file, so the first call must not come from a static initialiser elsewhere that
    // could run earlier. Captions with a slash carry the group in the text itself, unlike the
    // printed layout, where the group is a separate value.
    static const LayoutPlanilha layout{
        QStringLiteral("Contrato.xlsx"),
        QStringLiteral("CONTRATOS"),
        kTitulo,
        0,
        1,
        24,
        {
            {QStringLiteral("CONTRATO / NÚMERO"), {}, QStringLiteral("CODIGO")},
            {QStringLiteral("CONTRATO / DATA DA CELEBRAÇÃO"), {}, QStringLiteral("DATA_ASSI")},
            {QStringLiteral("CONTRATO / DATA DA PUBLICAÇÃO"), {}, QStringLiteral("DATA_PUBL")},
            {QStringLiteral("CONTRATO / VIGÊNCIA"), {}, QStringLiteral("DATA_VIG")},
            {QStringLiteral("LICITAÇÃO / NÚMERO"), {}, QStringLiteral("LICITACAO")},
            {QStringLiteral("LICITAÇÃO / MODALIDADE"), {}, QStringLiteral("MODALIDADE")},
            {QStringLiteral("LICITAÇÃO / TIPO DE LICITAÇÃO"), {}, QStringLiteral("TIPO_LICITACAO")},
            {QStringLiteral("ATA DE REG. PREÇO"), {}, QStringLiteral("ATA_RP")},
            {QStringLiteral("DESCRIÇÃO DO OBJETO"), {}, QStringLiteral("OBJETO")},
            {QStringLiteral("FONTE DE RECURSO"), {}, QStringLiteral("FONTE")},
            {QStringLiteral("VALOR DO CONTRATO"), {}, QStringLiteral("VALOR_CONTRATO"), R::Valor},
            {QStringLiteral("CONTRATO / NOME"), {}, QStringLiteral("NOME_CONTRATADO")},
            {QStringLiteral("CONTRATO / CNPJ-CPF"), {}, QStringLiteral("DOC_CONTRATADO")},
            {QStringLiteral("NOME DO GESTOR"), {}, QStringLiteral("NOME_GESTOR")},
            {QStringLiteral("TERMOS ADITIVOS / NÚMERO"), {}, QStringLiteral("NUMERO_ADITIVO")},
            {QStringLiteral("TERMOS ADITIVOS / DATA DA CELEBRAÇÃO"),
             {},
             QStringLiteral("DT_CELEBRACAO_ADITIVO")},
            {QStringLiteral("TERMOS ADITIVOS / DATA DA PUBLICAÇÃO"),
             {},
             QStringLiteral("DT_PUBLICACAO_ADITIVO")},
            {QStringLiteral("TERMOS ADITIVOS / OBJETO DO ADITIVO"), {}, QStringLiteral("OBJETO")},
            {QStringLiteral("TERMOS ADITIVOS / VALOR DO ADITIVO"), {}, QStringLiteral("VALOR_ADITADO")},
            {QStringLiteral("TERMOS ADITIVOS / PRAZO"), {}, QStringLiteral("DT_PRAZO_ADITIVO")},
            {QStringLiteral("EXECUÇÃO DA DESPESA / VALOR LIQUIDADO"),
             {},
             QStringLiteral("VALOR_LIQUIDADO"),
             R::Valor},
            {QStringLiteral("EXECUÇÃO DA DESPESA / DATA LIQUIDAÇÃO"), {}, QStringLiteral("DATA_LIQUIDADO")},
            {QStringLiteral("EXECUÇÃO DA DESPESA / VALOR PAGO"),
             {},
             QStringLiteral("VALOR_PAGAMENTO"),
             R::Valor},
            {QStringLiteral("EXECUÇÃO DA DESPESA / DATA PAGAMENTO"), {}, QStringLiteral("DATA_PAGAMENTO")},
        },
    };
    return layout;
}

} // namespace zuvera::resolucao
