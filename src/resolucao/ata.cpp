/*
 * Describes the table of price registration records for the shared bidding-table base class: the
 * query, the printed columns and the workbook columns. The constructor passes descricao() to the
 * base, and that description in turn carries the layout of Planilha. The three parts meet only
 * through column names, so an alias renamed in sql() must also be renamed in kCampos, in the
 * printed lines and in the workbook layout.
 */
#include "resolucao/ata.h"

namespace zuvera::resolucao {

namespace {

// Same names and order as the select list of sql(). EMPRESA is carried along but has no printed or
// workbook column.
const QStringList kCampos{QStringLiteral("EMPRESA"),        QStringLiteral("NUMERO_ATA"),
                          QStringLiteral("OBJETO_ATA"),     QStringLiteral("VIGENCIA"),
                          QStringLiteral("SITUACAO"),       QStringLiteral("NUMERO_ATA_ORIGEM"),
                          QStringLiteral("DESCMODLEI"),     QStringLiteral("TIPO_LICITACAO"),
                          QStringLiteral("OBJETO_ATA_LIC"), QStringLiteral("EMPRESA_CADASTRADA")};

// Neighbouring columns with the same first text form a group: four under the record, three under
// the bidding it came from, while the last two have none. The description is built on the first
// call, when it also takes in Planilha().
const DescricaoQuadro& descricao() {
    const QString ata = QStringLiteral("Atas de Registro de Preço");
    const QString origem = QStringLiteral("Licitação que originou a Arta de Registros de Preços");
    static const DescricaoQuadro quadro{
        .quadro = QStringLiteral("QUADRO 13"),
        .campos = kCampos,
        .planilha = TdmAta::Planilha(),
        .linhas = {{
            {ata, QStringLiteral("Número"), QStringLiteral("NUMERO_ATA"), 15},
            {ata, QStringLiteral("Objeto"), QStringLiteral("OBJETO_ATA"), 16},
            {ata, QStringLiteral("Vigência"), QStringLiteral("VIGENCIA"), 19},
            {ata, QStringLiteral("Situação"), QStringLiteral("SITUACAO"), 20},
            {origem, QStringLiteral("Número"), QStringLiteral("NUMERO_ATA_ORIGEM"), 40},
            {origem, QStringLiteral("Modalidade"), QStringLiteral("DESCMODLEI"), 40},
            {origem, QStringLiteral("Tipo de Licitação"), QStringLiteral("TIPO_LICITACAO"), 37},
            {{}, QStringLiteral("Descrição do Objeto\nda Ata"), QStringLiteral("OBJETO_ATA_LIC"), 45},
            {{}, QStringLiteral("Empresa Cadastrada"), QStringLiteral("EMPRESA_CADASTRADA"), 34},
        }},
    };
    return quadro;
}

} // namespace

const QString TdmAta::kTitulo =
    QStringLiteral("RELAÇÃO DAS ATAS DE REGISTRO DE PREÇOS VIGENTES NO EXERCÍCIO");

TdmAta::TdmAta(const ContextoModulo& contexto)
    : QuadroLicitacao(contexto, "TdmAta", descricao()) {}

// A record is listed when its deadline, or the deadline less one year, falls in the period: for
// the whole of 2024, a deadline of 15/03/2025 counts because 15/03/2024 is inside. The first
// matching case gives SITUACAO; with no CADLIC_CARONA_ENTIDADE row the first comparison is null
// and falls through. NUMPRO is padded to six digits, so 45 of 2024 reads 000045/2024. The joins
// can repeat a record, which distinct folds back, leaving a line for each supplier. A supplier not
// found in DESFOR keeps its line with an empty name.
QString TdmAta::sql() {
    // DTPRAZO carries the time of day: any moment of the period's last day counts.
    return QStringLiteral(
        "select distinct L.EMPRESA, COALESCE(PL.CONTROLE_ATA_RP, L.CONTROLE_ATA_RP) as NUMERO_ATA, "
        "L.DISCR as OBJETO_ATA, RP.DTPRAZO as VIGENCIA, "
        "TRIM(case when ((select first 1 LCE.NUMLIC from CADLIC_CARONA_ENTIDADE LCE "
        "where LCE.fk_cadlic = L.pk_cadlic) = L.NUMLIC) then 'ÓRGÃO GERENCIADOR' "
        "when (coalesce(L.MULT_ENTIDADE, 'N') = 'S') then 'ÓRGÃO PARTICIPANTE' "
        "when ((coalesce(L.CARONA, 'N') = 'S') and (coalesce(L.MULT_ENTIDADE, 'N') = 'N')) then 'ÓRGÃO NÃO "
        "PARTICIPANTE' "
        "else 'ÓRGÃO GERENCIADOR' end) as SITUACAO, "
        "CAST(RIGHT('000000'||COALESCE(CAST(L.NUMPRO AS VARCHAR(20)),''), 6) ||'/'|| CAST(L.ANOMOD AS "
        "VARCHAR(4)) AS VARCHAR(20)) as NUMERO_ATA_ORIGEM, "
        "ML.DESCMODLEI, L.DISCR7 as TIPO_LICITACAO, L.DISCR as OBJETO_ATA_LIC, F.NOMEFOR as "
        "EMPRESA_CADASTRADA "
        "from CADLIC L "
        "inner join CADLICITACAO LA on LA.fk_cadlic = L.pk_cadlic "
        "inner join MODLICANO MLA on (MLA.CODMOD = L.CODMOD and MLA.ANOMOD = L.ANOMOD and MLA.DB = L.DB) "
        "inner join MODLIC ML on ML.pk_modlic = MLA.fk_modlic "
        "inner join REGPRECO RP on (RP.NUMLIC = L.NUMLIC and RP.DB = L.DB) "
        "left join PROLIC PL on PL.fk_cadlic = L.pk_cadlic "
        "left join CADLIC_CARONA_ENTIDADE LCE on LCE.fk_cadlic = L.pk_cadlic "
        "left join DESFOR F on (F.CODIF = RP.CODIF and F.DB = RP.DB) "
        "where ( (dateadd(-1 year to RP.DTPRAZO) >= :dataini "
        "and dateadd(-1 year to RP.DTPRAZO) < DATEADD(1 DAY TO CAST(:datafim AS DATE))) "
        "or (RP.DTPRAZO >= :dataini and RP.DTPRAZO < DATEADD(1 DAY TO CAST(:datafim AS DATE))) ) "
        "and coalesce(L.REGISTROPRECO, 'N') = 'S' and RP.STATUS = 'C' and RP.SUBEM = 1 "
        "order by EMPRESA, NUMERO_ATA, EMPRESA_CADASTRADA");
}

// Each workbook heading stands alone, so the group name is written into it before the slash, where
// the printed table has a separate group text. The last text of a column is the query field it
// shows.
const LayoutPlanilha& TdmAta::Planilha() {
    static const LayoutPlanilha layout{
        QStringLiteral("Atas.xlsx"),
        QStringLiteral("ATAS DE REGISTRO"),
        kTitulo,
        0,
        1,
        17,
        {
            {QStringLiteral("ATA DE REGISTRO DE PREÇO / NÚMERO"), {}, QStringLiteral("NUMERO_ATA")},
            {QStringLiteral("ATA DE REGISTRO DE PREÇO / OBJETO"), {}, QStringLiteral("OBJETO_ATA")},
            {QStringLiteral("ATA DE REGISTRO DE PREÇO / VIGÊNCIA"), {}, QStringLiteral("VIGENCIA")},
            {QStringLiteral("ATA DE REGISTRO DE PREÇO / SITUAÇÃO"), {}, QStringLiteral("SITUACAO")},
            {QStringLiteral("LICITAÇÃO QUE ORIGINOU A ATA DE REGISTROS DE PREÇOS / NÚMERO"),
             {},
             QStringLiteral("NUMERO_ATA_ORIGEM")},
            {QStringLiteral("LICITAÇÃO QUE ORIGINOU A ATA DE REGISTROS DE PREÇOS / MODALIDADE"),
             {},
             QStringLiteral("DESCMODLEI")},
            {QStringLiteral("LICITAÇÃO QUE ORIGINOU A ATA DE REGISTROS DE PREÇOS / TIPO LICITAÇÃO"),
             {},
             QStringLiteral("TIPO_LICITACAO")},
            {QStringLiteral("DESCRIÇÃO DO OBJETO DA ATA"), {}, QStringLiteral("OBJETO_ATA_LIC")},
            {QStringLiteral("EMPRESA CADASTRADA"), {}, QStringLiteral("EMPRESA_CADASTRADA")},
        },
    };
    return layout;
}

} // namespace zuvera::resolucao
