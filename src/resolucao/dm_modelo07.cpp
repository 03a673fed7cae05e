/*
 * Builds the statement of the immovable-asset inventory at run time and prints it under captions
 * of two levels. The tables of terms become CASE expressions through caso(), and sql() joins these
 * with the entity filter and the grouping. comuns() and patrimonio() each serve twice: desenho()
 * takes them together as the detail columns, and monta() takes them apart to draw the captions, so
 * a column moved there moves in both places.
 */
#include "resolucao/dm_modelo07.h"

namespace zuvera::resolucao {

namespace {

struct Termo {
    const char* chave; // the movement's kind, or a word of the description
    const char* texto;
};

// The movement kinds.
const Termo kMovimentos[] = {
    {"A", "ARQUISIÇÃO"}, {"R", "REAVALIAÇÃO"}, {"T", "TRANSFERÊNCIA"}, {"B", "BAIXA"}};
// The area and the kind of property, guessed from words of the description in
// this order (a description with CASA and TERRENO is a CASA).
const Termo kAreas[] = {{"RURAL", "RURAL"}};
// CASE stops at its first match, so the order of the entries decides when a description holds
// several of these words: one with PREDIO and SALA becomes PRÉDIO.
const Termo kTipos[] = {{"PREDIO", "PRÉDIO"},
                        {"CASA", "CASA"},
                        {"TERRENO", "TERRENO"},
                        {"SALA", "SALA"},
                        {"GALPAO", "GALPÃO"},
                        {"BOX", "BOX"},
                        {"RESERVATORIO", "RESERVATÓRIO"},
                        {"ESTACAO", "ESTAÇÃO"},
                        {"LOTE", "LOTE"},
                        {"POCO", "POÇO"},
                        {"QUADRA", "QUADRA POLIESPORTIVA"},
                        {"TERMINAL", "TERMINAL RODOVIÁRIO"}};

// Writes one WHEN per term, in table order, with the key in place of %1 in the condition. For the
// key CASA, "P.DISCR_PAT LIKE '%%1%'" becomes LIKE '%CASA%': the outer percent signs are no place
// markers and stay as SQL wildcards. What matches no term gets the ELSE text. Keys and texts go
// between quotes as they are, so neither may contain an apostrophe.
template <std::size_t N> QString caso(const Termo (&termos)[N], const char* condicao, const char* senao) {
    QString texto = QStringLiteral("CASE ");
    for (const Termo& t : termos)
        texto += QStringLiteral("WHEN ") + QString::fromLatin1(condicao).arg(QString::fromLatin1(t.chave)) +
                 QStringLiteral(" THEN '") + QString::fromUtf8(t.texto) + QStringLiteral("' ");
    return texto + QStringLiteral("ELSE '") + QString::fromUtf8(senao) + QStringLiteral("' END");
}

// The columns of the register, captioned over the band's whole height.
QList<layout::Coluna> comuns() {
    // These three end at 32 + 24 = 56, where the first column of patrimonio() begins.
    return {
        {"ORDEM", "ORDEM", 0, 14},
        {"SEQUENCIAL", "SEQUENCIAL", 14, 18},
        {"REG. CARTÓRIO", "REGISTRO_CARTORIO", 32, 24},
    };
}

// The columns of the asset, captioned under "PATRIMÔNIO".
QList<layout::Coluna> patrimonio() {
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {"MOVIMENTAÇÃO", "MOVIMENTACAO", 56, 22},
        {"MUNICIPIO", "MUNICIPIO", 78, 30},
        {"ENDEREÇO", "ENDERECO", 108, 56},
        {"ÁREA", "AREA", 164, 13, Qt::AlignCenter},
        {"PROPRIEDADE", "PROPRIEDADE", 177, 18, Qt::AlignCenter},
        {"USO", "USO", 195, 14, Qt::AlignCenter},
        {"TIPO", "TIPO", 209, 22, Qt::AlignCenter},
        {"M2(TOTAL)", "M2", 231, 16, Qt::AlignCenter, layout::kValor},
        {"VALOR", "VALOR", 247, 19, direita, layout::kValor},
    };
}

// The header band of 20 mm has to hold the captions that monta() draws down to that height.
layout::Relatorio desenho() {
    return {.nome = QStringLiteral("relatorio"),
            .larguraMm = 215.9,
            .alturaMm = 279.4,
            .orientacao = report::Orientation::Landscape,
            .titulo = QStringLiteral("MODELO 07 - INVETÁRIO ANUAL DE BENS IMÓVEIS"),
            .cabecalhoMm = 20,
            .legendaMm = 0, // two levels of captions, drawn by monta
            .fonteLegenda = layout::draft(7, true),
            .detalheMm = 4,
            .fonteDetalhe = layout::arial(6),
            .colunas = comuns() + patrimonio(),
            .reguas = true,
            .fecho = true};
}

} // namespace

TDmModelo07::TDmModelo07(const ContextoModulo& contexto)
    : DemonstrativoConsulta(contexto,
                            {QStringLiteral("ORDEM"), QStringLiteral("SEQUENCIAL"),
                             QStringLiteral("REGISTRO_CARTORIO"), QStringLiteral("MOVIMENTACAO"),
                             QStringLiteral("MUNICIPIO"), QStringLiteral("ENDERECO"), QStringLiteral("AREA"),
                             QStringLiteral("PROPRIEDADE"), QStringLiteral("USO"), QStringLiteral("TIPO"),
                             QStringLiteral("M2"), QStringLiteral("VALOR")},
                            desenho()) {}

// The list is pasted into the statement as text, so it must already be numbers with commas, such
// as "1,3". An empty one leaves the condition out, since IN () is not valid SQL. The condition
// starts with AND and therefore goes right after the WHERE text, ahead of GROUP BY.
QString TDmModelo07::sql(const QString& lista) const {
    const QString filtro =
        lista.isEmpty() ? QString() : QStringLiteral(" AND M.EMPRESA_MOV IN (%1) ").arg(lista);
    // GROUP BY names the eleven columns ahead of VALOR by position, so a column added or moved
    // means renumbering it. Movements of 1000 and 500 of the same asset and kind print as one line
    // of 1500, and a group that adds up to zero or less is dropped by HAVING.
    return QStringLiteral("SELECT P.CODIGO_PAT AS ORDEM, P.CHAPA_PAT AS SEQUENCIAL, "
                          "P.NREGIS_PAT AS REGISTRO_CARTORIO, ") +
           caso(kMovimentos, "M.TIPO_MOV = '%1'", "OUTROS") +
           QStringLiteral(" AS MOVIMENTACAO, P.CIDADE_PAT AS MUNICIPIO, "
                          "R.DESCRICAO || ' - ' || P.NUMERO_RUA_PAT AS ENDERECO, ") +
           caso(kAreas, "P.DISCR_PAT LIKE '%%1%'", "URBANO") +
           QStringLiteral(" AS AREA, 'PRÓPRIO' AS PROPRIEDADE, 'OCUPADO' AS USO, ") +
           caso(kTipos, "P.DISCR_PAT LIKE '%%1%'", "OUTROS") +
           QStringLiteral(" AS TIPO, P.AREATOT_PAT AS M2, SUM(0 + M.VALOR_MOV) AS VALOR "
                          "FROM PT_MOVBEM M "
                          "INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV "
                          "LEFT JOIN CADRUA R ON R.CODIGO = P.CODIGO_RUA_PAT "
                          "WHERE P.CODIGO_CPL_PAT LIKE '1232%' ") +
           filtro +
           QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11 HAVING SUM(0 + M.VALOR_MOV) > 0 "
                          "ORDER BY 1,2,3,4");
}

// The base builds the report first and the captions are added to its page header. The common ones
// run from 10 to 20 mm; PATRIMÔNIO takes 10 to 15 and its columns 15 to 20. Its width of 210 from
// 56 reaches 266, the right edge of VALOR (247 + 19).
void TDmModelo07::monta(report::Report& rel) const {
    DemonstrativoConsulta::monta(rel);
    const report::Font fonte = layout::draft(7, true);
    layout::legendas(rel.pageHeader, comuns(), 10, 10, fonte);
    layout::legendas(rel.pageHeader, {{"PATRIMÔNIO", "", 56, 210}}, 10, 5, fonte);
    layout::legendas(rel.pageHeader, patrimonio(), 15, 5, fonte);
}

} // namespace zuvera::resolucao
