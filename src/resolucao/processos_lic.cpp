/*
 * Supplies the query, the report columns and the worksheet layout of one statement and leaves the
 * rest to QuadroLicitacao. The constructor hands over descricao(), which brings together kCampos,
 * the printed columns and Planilha(), while consulta() returns the text of sql(). These parts meet
 * by field name, so an alias changed in the query must also change in kCampos and in the column
 * lists that use it. descricao() and Planilha() build their tables once, on first use, and all
 * objects share them.
 */
#include "resolucao/processos_lic.h"

#include "resolucao/layout_demonstrativo.h"

namespace zuvera::resolucao {

namespace {

// Each name is a column alias of sql(), but the order is not the query's: VALOR_ADJUDICADO comes
// before SITUACAO here and after it there. Do not match the two lists by position. PROCESSO_ANO,
// MODALIDADE and MODALIDADE_ANO are needed by the sheet although the report prints none of them.
const QStringList kCampos{QStringLiteral("EMPRESA"),
                          QStringLiteral("PROCESSO"),
                          QStringLiteral("PROCESSO_ANO"),
                          QStringLiteral("MODALIDADE"),
                          QStringLiteral("MODALIDADE_ANO"),
                          QStringLiteral("PROCLIC"),
                          QStringLiteral("DTABERTURA_LIC"),
                          QStringLiteral("DTHOM"),
                          QStringLiteral("DESCMODLEI"),
                          QStringLiteral("TIPO_LICITACAO"),
                          QStringLiteral("DESC_OBJETOLIC"),
                          QStringLiteral("VALOR_ORCADO"),
                          QStringLiteral("NOME_PARTICIPANTES"),
                          QStringLiteral("NOME_VENCEDORLIC"),
                          QStringLiteral("CNPJCPF_VENCEDORLIC"),
                          QStringLiteral("VALOR_ADJUDICADO"),
                          QStringLiteral("SITUACAO"),
                          QStringLiteral("NUMERO_NOTA_EMP"),
                          QStringLiteral("DATA_EMISSAO_EMP"),
                          QStringLiteral("NUMERO_CONTRATO"),
                          QStringLiteral("DATA_CELEBRACAO_CONTRATO")};

// The report has the same 17 columns as the sheet, in the same order, but two of them are filled
// differently. Here the process numbers are PROCESSO and PROCLIC alone; the sheet writes
// PROCESSO/PROCESSO_ANO and MODALIDADE/MODALIDADE_ANO. A change to one list does not reach the
// other.
const DescricaoQuadro& descricao() {
    using layout::kValor;
    // Neighbouring columns under a common heading repeat its text, as the two "Empenho" columns
    // do; a column standing alone leaves it empty.
    static const DescricaoQuadro quadro{
        .quadro = QStringLiteral("QUADRO 11"),
        .campos = kCampos,
        .planilha = TdmProcessoLic::Planilha(),
        .linhas = {{
            {{}, QStringLiteral("Nº do Processo\nAdministrativo"), QStringLiteral("PROCESSO"), 18.5},
            {{}, QStringLiteral("Nº do\nProcesso\nLicitatório"), QStringLiteral("PROCLIC"), 15},
            {{}, QStringLiteral("Data de\nAbertura do\nCertame"), QStringLiteral("DTABERTURA_LIC"), 18},
            {{}, QStringLiteral("Data da\nHomologação\nda Licitação"), QStringLiteral("DTHOM"), 16},
            {QStringLiteral("Licitação"), QStringLiteral("Modalidade"), QStringLiteral("DESCMODLEI"), 16},
            {QStringLiteral("Licitação"), QStringLiteral("Tipo de\nLicitação"),
             QStringLiteral("TIPO_LICITACAO"), 16},
            {{}, QStringLiteral("Descrição do\nobjeto"), QStringLiteral("DESC_OBJETOLIC"), 24},
            {{}, QStringLiteral("Valor\nOrçado"), QStringLiteral("VALOR_ORCADO"), 16, kValor, true},
            {{}, QStringLiteral("Nome dos\nParticipantes"), QStringLiteral("NOME_PARTICIPANTES"), 22},
            {QStringLiteral("Licitante Vencedor"), QStringLiteral("Nome"), QStringLiteral("NOME_VENCEDORLIC"),
             18},
            {QStringLiteral("Licitante Vencedor"), QStringLiteral("CNPJ/CPF"),
             QStringLiteral("CNPJCPF_VENCEDORLIC"), 17},
            {{}, QStringLiteral("Valor\nAdjudicado"), QStringLiteral("VALOR_ADJUDICADO"), 16, kValor, true},
            {{}, QStringLiteral("Situação"), QStringLiteral("SITUACAO"), 14},
            {QStringLiteral("Empenho"), QStringLiteral("Nº da\nNota"), QStringLiteral("NUMERO_NOTA_EMP"), 11},
            {QStringLiteral("Empenho"), QStringLiteral("Data de\nEmissão"),
             QStringLiteral("DATA_EMISSAO_EMP"), 13},
            {QStringLiteral("Contrato decorrente\nda licitação"), QStringLiteral("Número"),
             QStringLiteral("NUMERO_CONTRATO"), 12},
            {QStringLiteral("Contrato decorrente\nda licitação"), QStringLiteral("Data da\ncelebração"),
             QStringLiteral("DATA_CELEBRACAO_CONTRATO"), 16},
        }},
    };
    return quadro;
}

} // namespace

// The closing blank reaches the title cell of the sheet as it stands; GravaPlanilha trims it only
// for the document's properties.
const QString TdmProcessoLic::kTitulo =
    QStringLiteral("MAPA DEMONSTRATIVO CONSOLIDADO DOS PROCESSOS LICITATÓRIOS ");

// The description is a function-local static, so the reference passed on stays valid for as long
// as the program runs normally.
TdmProcessoLic::TdmProcessoLic(const ContextoModulo& contexto)
    : QuadroLicitacao(contexto, "TdmProcessoLic", descricao()) {}

// The caller binds :dataini and :datafim. The upper bound is the day after :datafim, exclusive:
// with 31/12/2024, an opening at 15:00 that day is before 01/01/2025 and counts. A process lacking
// its CADLICITACAO, MODLICANO or MODLIC row drops out through the inner joins, while one without a
// commitment survives the left joins. The winner's name and number come from the commitment's
// supplier, so they too are empty until a commitment exists.
QString TdmProcessoLic::sql() {
    // The commitments are those of the process's own entity, and a process
    // opened at any time of the last day counts.
    return QStringLiteral(
        "SELECT DISTINCT L.EMPRESA, L.PROCESSO, L.PROCESSO_ANO, "
        "RIGHT('000000'||COALESCE(CAST(L.NUMPRO AS VARCHAR(20)),''), 6) MODALIDADE, "
        "CAST(L.ANOMOD AS VARCHAR(4)) MODALIDADE_ANO, "
        "L.PROCLIC, L.DATAE as DTABERTURA_LIC, L.DTHOM, ML.DESCMODLEI, L.DISCR7 as TIPO_LICITACAO, "
        "L.DISCR as DESC_OBJETOLIC, L.VALOR as VALOR_ORCADO, "
        "(SELECT CAST(SUBSTRING(LIST(DISTINCT DESFOR.NOME) FROM 1 FOR 16384) AS VARCHAR(16384)) "
        " FROM PROLICS LS JOIN desfor ON (desfor.CODIF = LS.CODIF and desfor.db = L.db) "
        " WHERE LS.NUMLIC = L.NUMLIC AND LS.DB = L.DB "
        " AND LS.SESSAO = (select max(S.SESSAO) from CADLIC_SESSAO S where S.fk_cadlic = L.pk_cadlic)) "
        "AS NOME_PARTICIPANTES, "
        "VENC.NOMEFOR as NOME_VENCEDORLIC, VENC.INSMF as CNPJCPF_VENCEDORLIC, "
        "TRIM(case when L.COMP = '0' then 'EM ANDAMENTO' when L.COMP = '1' then 'EM ANDAMENTO' "
        "when L.COMP = '2' then 'EM ANDAMENTO' when L.COMP = '3' then 'CONCLUIDA' "
        "when L.COMP = '4' then 'ANULADA' when L.COMP = '5' then 'DESERTA' "
        "when L.COMP = '6' then 'FRACASSADA' when L.COMP = '7' then 'REVOGADA' "
        "when L.COMP = '8' then 'ADIADA' else '' end) as SITUACAO, "
        "L.VALOR1 as VALOR_ADJUDICADO, DP.NEMPG as NUMERO_NOTA_EMP, DP.DATAE as DATA_EMISSAO_EMP, "
        "C.CODIGO as NUMERO_CONTRATO, C.DTASSI as DATA_CELEBRACAO_CONTRATO "
        "from CADLIC L "
        "inner join CADLICITACAO LA on LA.FK_CADLIC = L.PK_CADLIC "
        "inner join MODLICANO MLA on MLA.PK_MODLICANO = L.FK_MODLICANO "
        "inner join MODLIC ML on ML.PK_MODLIC = MLA.FK_MODLIC "
        "left join DESPES DP on (DP.NUMLIC = LA.NLICITACAO and DP.DB = LA.DB) "
        "left join DESFOR VENC on VENC.pk_desfor = DP.fk_desfor "
        "left join CONTRATOS C on C.pk_contratos = DP.fk_contratos "
        "where L.datae >= :dataini and L.datae < DATEADD(1 DAY TO CAST(:datafim AS DATE)) "
        "order by EMPRESA, DTABERTURA_LIC, PROCLIC, NUMERO_NOTA_EMP");
}

// The values are positional and follow LayoutPlanilha and ColunaPlanilha, so a field inserted in
// the middle of either struct shifts them. The 0, 1 and 17 are the title's column, the number of
// caption rows and the formatted cells; 17 equals the columns listed, so no blank cells are added
// to the right. A new column has to raise it only if such cells are wanted.
const LayoutPlanilha& TdmProcessoLic::Planilha() {
    using R = RegraValor;
    // Columns that stop after the field name take the defaults: plain text and captions wrapped at
    // 21. "CONTRATO DECORRENTE DA LICITAÇÃO / NÚMERO" breaks after "DECORRENTE "; the remaining
    // "DA LICITAÇÃO / NÚMERO" has exactly 21 characters and is not cut again.
    static const LayoutPlanilha layout{
        QStringLiteral("ProcessosLicitatorios.xlsx"),
        QStringLiteral("PROCESSOS LICITATÓRIOS"),
        kTitulo,
        0,
        1,
        17,
        {
            {QStringLiteral("Nº DO PROCESSO ADMINISTRATIVO"),
             {},
             QStringLiteral("PROCESSO"),
             R::NumeroAno,
             QStringLiteral("PROCESSO_ANO")},
            {QStringLiteral("Nº DO PROCESSO LICITATÓRIO"),
             {},
             QStringLiteral("MODALIDADE"),
             R::NumeroAno,
             QStringLiteral("MODALIDADE_ANO")},
            {QStringLiteral("DATA DE ABERTURA DO CERTAME"), {}, QStringLiteral("DTABERTURA_LIC")},
            {QStringLiteral("DATA DA HOMOLOGAÇÃO DA LICITAÇÃO"), {}, QStringLiteral("DTHOM")},
            {QStringLiteral("LICITAÇÃO / MODALIDADE"), {}, QStringLiteral("DESCMODLEI")},
            {QStringLiteral("LICITAÇÃO / TIPO DE LICITAÇÃO"), {}, QStringLiteral("TIPO_LICITACAO")},
            {QStringLiteral("DESCRIÇÃO DO OBJETO"), {}, QStringLiteral("DESC_OBJETOLIC")},
            {QStringLiteral("VALOR ORÇADO"), {}, QStringLiteral("VALOR_ORCADO"), R::Valor},
            {QStringLiteral("NOME DOS PARTICIPANTES"), {}, QStringLiteral("NOME_PARTICIPANTES")},
            {QStringLiteral("LICITANTE VENCEDOR / NOME"), {}, QStringLiteral("NOME_VENCEDORLIC")},
            {QStringLiteral("LICITANTE VENCEDOR / CNPJ-CPF"), {}, QStringLiteral("CNPJCPF_VENCEDORLIC")},
            {QStringLiteral("VALOR ADJUDICADO"), {}, QStringLiteral("VALOR_ADJUDICADO"), R::Valor},
            {QStringLiteral("SITUAÇÃO"), {}, QStringLiteral("SITUACAO")},
            {QStringLiteral("EMPENHO / Nº DA NOTA"), {}, QStringLiteral("NUMERO_NOTA_EMP")},
            {QStringLiteral("EMPENHO / DATA DE EMISSÃO"), {}, QStringLiteral("DATA_EMISSAO_EMP")},
            {QStringLiteral("CONTRATO DECORRENTE DA LICITAÇÃO / NÚMERO"),
             {},
             QStringLiteral("NUMERO_CONTRATO")},
            {QStringLiteral("CONTRATO DECORRENTE DA LICITAÇÃO / DATA DE CELEBRAÇÃO"),
             {},
             QStringLiteral("DATA_CELEBRACAO_CONTRATO")},
        },
    };
    return layout;
}

} // namespace zuvera::resolucao
