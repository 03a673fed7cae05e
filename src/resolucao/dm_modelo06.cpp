/*
 * Reads the permanent-equipment items of the commitments with one fixed statement and draws them
 * as a landscape table. The constructor hands the base class the field names and the drawing,
 * while sql() supplies the text and completa() decides on a row once it is read. The statement's
 * aliases, the constructor's names and the fields of the drawn columns have to agree, so a renamed
 * column changes in all three places.
 */
#include "resolucao/dm_modelo06.h"

namespace zuvera::resolucao {

namespace {

// An item registered as an asset is placed at the asset's sector, else at
// the commitment's budget unit; a budget line without its unit still lists
// its items.
const char* const kSql = "SELECT A.NEMPG || ' - ' || D.ITEM AS ITEM, "
                         "D.DESCR AS ESPECIFICACAO, "
                         "D.QTD AS QUANTIDADE, "
                         "P.CHAPA_PAT AS TOMBO, "
                         "COALESCE(S.NOSET_SET, U.NOME) AS LOCALIZACAO, "
                         "D.VLUNIT AS VALORUNITARIO, "
                         "D.VLTOTAL AS VALORTOTAL, "
                         "DD.EMPRESA "
                         "FROM DESPES A "
                         "INNER JOIN DESDIS DD ON DD.PK_DESDIS = A.FK_DESDIS "
                         "INNER JOIN DESPESITEM D ON D.FK_DESPES = A.PK_DESPES "
                         "INNER JOIN TABCATEC B ON (B.CATEC = A.CATEC AND B.DB = A.DB) "
                         "LEFT JOIN TABUNIDADE U ON U.PK_TABUNIDADE = DD.FK_TABUNIDADE "
                         "LEFT JOIN PT_CADPAT_EMPEN PE ON PE.PKEMP_PTE = A.PKEMP "
                         "LEFT JOIN PT_CADPAT P ON P.PK_PT_CADPAT = PE.FK_PT_CADPAT "
                         "LEFT JOIN PT_CADPATS S ON S.PK_PT_CADPATS = P.FK_CODIGO_SET_PAT "
                         "WHERE B.CATEC LIKE '4.4.90.52%' "
                         "ORDER BY 1, 2";

// The two numbers of a column are its left edge and its width in millimetres, and a column starts
// where the one before it ends: QUANTIDADE at 126 with 20 puts TOMBO at 146. The last one ends at
// 240 + 26 = 266, within the 279.4 mm that landscape turns into the width.
layout::Relatorio desenho() {
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    return {.nome = QStringLiteral("relatorio"),
            .larguraMm = 215.9,
            .alturaMm = 279.4,
            .orientacao = report::Orientation::Landscape,
            .titulo = QStringLiteral("MODELO 06 - INVETÁRIO ANUAL DE BENS MÓVEIS"),
            .cabecalhoMm = 17,
            .legendaMm = 7,
            .fonteLegenda = layout::draft(7, true),
            .detalheMm = 4,
            .fonteDetalhe = layout::arial(7),
            .colunas =
                {
                    {"ITEM", "ITEM", 0, 22},
                    {"ESPECIFICAÇÃO", "ESPECIFICACAO", 22, 104},
                    {"QUANTIDADE", "QUANTIDADE", 126, 20, direita},
                    {"TOMBO", "TOMBO", 146, 18, Qt::AlignCenter},
                    {"LOCALIZAÇÃO", "LOCALIZACAO", 164, 50},
                    {"VALOR UNITÁRIO", "VALORUNITARIO", 214, 26, direita, layout::kValor},
                    {"VALOR TOTAL", "VALORTOTAL", 240, 26, direita, layout::kValor},
                },
            .reguas = true,
            .fecho = true};
}

} // namespace

// EMPRESA has no column in the drawing; it is read so that completa() can filter on it.
TDmModelo06::TDmModelo06(const ContextoModulo& contexto)
    : DemonstrativoConsulta(contexto,
                            {QStringLiteral("EMPRESA"), QStringLiteral("ITEM"),
                             QStringLiteral("ESPECIFICACAO"), QStringLiteral("QUANTIDADE"),
                             QStringLiteral("TOMBO"), QStringLiteral("LOCALIZACAO"),
                             QStringLiteral("VALORUNITARIO"), QStringLiteral("VALORTOTAL")},
                            desenho()) {}

QString TDmModelo06::sql(const QString& lista) const {
    Q_UNUSED(lista);
    return QString::fromLatin1(kSql);
}

// An empty list means no filter, so the row stays. With entities 1 and 3 chosen, a row of entity 3
// stays and one of entity 2 is refused. The null test comes before toInt(), which would turn a
// missing entity into 0.
bool TDmModelo06::completa(QVariantList& linha, const QList<int>& empresas) const {
    const QVariant empresa = linha[posicao(QStringLiteral("EMPRESA"))];
    return empresas.isEmpty() || (!empresa.isNull() && empresas.contains(empresa.toInt()));
}

} // namespace zuvera::resolucao
