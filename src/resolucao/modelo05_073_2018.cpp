/*
 * Supplies the query and the page design of the bank account statement to DemonstrativoConsulta.
 * The field names have to agree in three places: the query's result columns, the list given to the
 * base constructor and the campo of each layout column. The query also groups by code and resource
 * group, so an account with two codes yields two rows.
 */
#include "resolucao/modelo05_073_2018.h"

namespace zuvera::resolucao {

namespace {

// The purpose: the details' group descriptions and code descriptions, each
// distinct, joined by ", ", the two joined by " - ". The entity filter sits
// inside the account's join, which also keeps one account number of two
// entities apart.
const char* const kSql =
    "SELECT DISTINCT B.BANCO, B.AGENCIA, A.CONTA, C.FONCODIGO, A.FONGRUPO, "
    "( CASE WHEN C.FONCODIGO = '0000' THEN CAST(LIST(DISTINCT F.FONGRUPODESC, ', ') || ' - ' || "
    "LIST(DISTINCT C.FONCODIGODESC, ', ') AS VARCHAR(1024)) "
    "ELSE CAST(LIST(DISTINCT F.FONGRUPODESC, ', ') || ' - ' || LIST(DISTINCT C.FONCODIGODESC, ', ') "
    "AS VARCHAR(1024)) END) AS FINALIDADE "
    "FROM DESCON_DETALHE A "
    "INNER JOIN DESCON B ON (B.CONTA = A.CONTA AND B.DB = A.DB @filtroDescon) "
    "INNER JOIN FONCODIGO C ON C.FONCODIGO = A.FONCODIGO "
    "LEFT JOIN FONGRUPO F ON F.FONGRUPO = A.FONGRUPO "
    "GROUP BY 1,2,3,4,5 "
    "ORDER BY 1,2,3,4,5";

// Each column starts where the one before ends: 0 + 10, 10 + 14, 24 + 21, 45 + 253 = 298. That
// fits the 298.9 mm left between the margins when the 311.6 mm side lies across.
layout::Relatorio desenho() {
    return {.nome = QStringLiteral("Rel"),
            .larguraMm = 297,
            .alturaMm = 311.6,
            .orientacao = report::Orientation::Landscape,
            .titulo = QStringLiteral("MODELO 05 - RELAÇÃO DAS CONTAS BANCÁRIAS"),
            .cabecalhoMm = 16,
            .legendaMm = 5,
            .fonteLegenda = layout::draft(8, true),
            .detalheMm = 4.5,
            .fonteDetalhe = layout::draft(8),
            .colunas = {
                {"Banco", "BANCO", 0, 10, Qt::AlignCenter},
                {"Agência", "AGENCIA", 10, 14},
                {"Conta", "CONTA", 24, 21},
                {"Finalidade", "FINALIDADE", 45, 253},
            }};
}

} // namespace

TdmModelo05_073_2018::TdmModelo05_073_2018(const ContextoModulo& contexto)
    : DemonstrativoConsulta(contexto,
                            {QStringLiteral("BANCO"), QStringLiteral("AGENCIA"), QStringLiteral("CONTA"),
                             QStringLiteral("FINALIDADE")},
                            desenho()) {}

// A list of "1,2" turns the marker into " AND B.EMPRESA IN (1,2) ". An empty list removes the
// marker, and the join then takes the accounts of every entity.
QString TdmModelo05_073_2018::sql(const QString& lista) const {
    const QString filtro = lista.isEmpty() ? QString() : QStringLiteral(" AND B.EMPRESA IN (%1) ").arg(lista);
    return QString::fromLatin1(kSql).replace(QStringLiteral("@filtroDescon"), filtro);
}

void TdmModelo05_073_2018::imprimir(const QString& AListaEmpresa) {
    // The base class must be named here: the Imprimir override calls imprimir, so an unqualified
    // call would recurse without end.
    DemonstrativoConsulta::Imprimir(AListaEmpresa);
}

} // namespace zuvera::resolucao
