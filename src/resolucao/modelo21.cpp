/*
 * Lists transfers between entities with the month's name, the receiver, its budget and the amount,
 * and prints a total of the amounts under the lines. The constructor settles the connection, the
 * field names and the page layout. sql() builds the query, with mes() turning the date into a
 * month name inside the SQL, and monta() adds the totals band to the base's report.
 */
#include "resolucao/modelo21.h"

namespace zuvera::resolucao {

namespace {

const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// The loop writes January to November and December is the ELSE, hence m < 12 and kMeses[11]. For m
// = 3 it adds WHEN extract(month from T.DTLAN) = 3 THEN 'MARÇO'.
QString mes() {
    QString texto = QStringLiteral("CASE ");
    for (int m = 1; m < 12; ++m)
        texto += QStringLiteral("WHEN extract(month from T.DTLAN) = %1 THEN '%2' ")
                     .arg(m)
                     .arg(QString::fromUtf8(kMeses[m - 1]));
    return texto + QStringLiteral("ELSE '") + QString::fromUtf8(kMeses[11]) + QStringLiteral("' END");
}

// Works on its own copy, so the caller's context keeps the connection it had.
ContextoModulo naConexaoDoModulo(ContextoModulo contexto) {
    contexto._Conexao = &ConexaoDoModulo(contexto);
    return contexto;
}

// The amounts print in the fixed-pitch font, the rest in Arial.
layout::Relatorio desenho() {
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    return {.nome = QStringLiteral("Rel"),
            .larguraMm = 210,
            .alturaMm = 210,
            .orientacao = report::Orientation::Landscape,
            .titulo = QStringLiteral("MODELO 21 - MAPA DEMONSTRATIVO DO REPASSE DO DUODÉCIMO ORÇAMENTÁRIO"),
            .cabecalhoMm = 16,
            .legendaMm = 5,
            .fonteLegenda = layout::draft(8, true),
            .detalheMm = 4,
            .fonteDetalhe = layout::arial(7),
            .colunas = {
                {"MÊS", "MES", 0, 24},
                {"UNIDADE ORÇAMENTÁRIA", "UNIDADE_RECEBE", 24, 76},
                {"DATA", "DATA", 100, 20, Qt::AlignCenter},
                {"VALOR PREVISTO", "VALOR_PREVISTO", 120, 38, direita, layout::kValor, layout::draft(6)},
                {"VALOR REPASSADO", "VALOR_RECEBIDO", 158, 38, direita, layout::kValor, layout::draft(6)},
            }};
}

} // namespace

// EXTRACT is the month number, which the select leaves without an alias; it serves the sorting and
// is not printed.
TdmModelo21::TdmModelo21(const ContextoModulo& contexto)
    : DemonstrativoConsulta(naConexaoDoModulo(contexto),
                            {QStringLiteral("EXTRACT"), QStringLiteral("MES"),
                             QStringLiteral("UNIDADE_RECEBE"), QStringLiteral("DATA"),
                             QStringLiteral("VALOR_PREVISTO"), QStringLiteral("VALOR_RECEBIDO")},
                            desenho()) {}

QString TdmModelo21::sql(const QString& lista) const {
    // A transfer is listed when its giving or its receiving entity is chosen.
    const QString filtro =
        lista.isEmpty()
            ? QString()
            : QStringLiteral(" AND ( T.ENTIDADEORIGEM IN (@emp) OR T.ENTIDADEDESTINO IN (@emp) ) ")
                  .replace(QStringLiteral("@emp"), lista);
    // Sorting starts with the month's number because by name ABRIL would come before JANEIRO. The
    // test on B.TIPO also drops transfers whose receiver is not registered, although the join is a
    // left one.
    return QStringLiteral("SELECT extract(month from T.DTLAN), ") + mes() +
           QStringLiteral(
               " AS MES, B.NOME AS UNIDADE_RECEBE, T.DTLAN AS DATA, "
               "(SELECT SUM(D.DOTAC) FROM DESORC D WHERE D.EMPRESA = B.EMPRESA) AS VALOR_PREVISTO, "
               "T.VALOR AS VALOR_RECEBIDO "
               "FROM TRANSFENTIDADE T "
               "LEFT JOIN TABEMPRESA A ON A.EMPRESA = T.ENTIDADEORIGEM "
               "LEFT JOIN TABEMPRESA B ON B.EMPRESA = T.ENTIDADEDESTINO "
               "WHERE B.TIPO = 2 ") +
           filtro + QStringLiteral("ORDER BY 1, 2, 4, 3");
}

void TdmModelo21::monta(report::Report& rel) const {
    DemonstrativoConsulta::monta(rel);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // VALOR_PREVISTO is the receiver's whole budget, repeated on each of its lines, so only the
    // received amounts are totalled: two transfers of 100 against a budget of 1200 give 200, where
    // adding the budgets would show 2400.
    rel.summary.heightMm = 6;
    rel.summary.items = {
        report::line(0, 0.5, 196, 0.5),
        report::label({120, 1, 38, 5}, QStringLiteral("TOTAL:"))
            .withFont(layout::draft(8, true))
            .aligned(direita),
        report::sum({158.5, 1, 37, 5}, QStringLiteral("VALOR_RECEBIDO"), layout::kValor)
            .withFont(layout::draft(6))
            .aligned(direita),
    };
}

} // namespace zuvera::resolucao
