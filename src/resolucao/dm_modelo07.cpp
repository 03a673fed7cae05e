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

template <std::size_t N> QString caso(const Termo (&termos)[N], const char* condicao, const char* senao) {
    QString texto = QStringLiteral("CASE ");
    for (const Termo& t : termos)
        texto += QStringLiteral("WHEN ") + QString::fromLatin1(condicao).arg(QString::fromLatin1(t.chave)) +
                 QStringLiteral(" THEN '") + QString::fromUtf8(t.texto) + QStringLiteral("' ");
    return texto + QStringLiteral("ELSE '") + QString::fromUtf8(senao) + QStringLiteral("' END");
}

} // namespace

TDmModelo07::TDmModelo07(const ContextoModulo& contexto)
    : DemonstrativoConsulta(contexto, QStringLiteral("relatorio"),
                            {QStringLiteral("ORDEM"), QStringLiteral("SEQUENCIAL"),
                             QStringLiteral("REGISTRO_CARTORIO"), QStringLiteral("MOVIMENTACAO"),
                             QStringLiteral("MUNICIPIO"), QStringLiteral("ENDERECO"), QStringLiteral("AREA"),
                             QStringLiteral("PROPRIEDADE"), QStringLiteral("USO"), QStringLiteral("TIPO"),
                             QStringLiteral("M2"), QStringLiteral("VALOR")}) {}

QString TDmModelo07::sql(const QString& lista) const {
    const QString filtro =
        lista.isEmpty() ? QString() : QStringLiteral(" AND M.EMPRESA_MOV IN (%1) ").arg(lista);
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

void TDmModelo07::monta(report::Report& rel) const {
    using layout::Coluna;
    layout::pagina(rel, 215.9, 279.4, report::Orientation::Landscape);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    const QList<Coluna> comuns{
        {"ORDEM", "ORDEM", 0, 14},
        {"SEQUENCIAL", "SEQUENCIAL", 14, 18},
        {"REG. CARTÓRIO", "REGISTRO_CARTORIO", 32, 24},
    };
    const QList<Coluna> patrimonio{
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
    rel.pageHeader.heightMm = 20;
    rel.pageHeader.items.append(
        layout::titulo(rel, QStringLiteral("MODELO 07 - INVETÁRIO ANUAL DE BENS IMÓVEIS")));
    layout::legendas(rel.pageHeader, comuns, 10, 10, layout::draft(7, true));
    layout::legendas(rel.pageHeader, {{"PATRIMÔNIO", "", 56, 210}}, 10, 5, layout::draft(7, true));
    layout::legendas(rel.pageHeader, patrimonio, 15, 5, layout::draft(7, true));
    const QList<Coluna> colunas = comuns + patrimonio;
    rel.detail.heightMm = 4;
    layout::campos(rel.detail, colunas, 4, layout::arial(6));
    layout::reguas(rel.detail, colunas, 0, 4);
    layout::fecho(rel, colunas);
}

} // namespace zuvera::resolucao
