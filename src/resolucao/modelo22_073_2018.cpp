/*
 * Lists the credits opened by decree and the matching cancellations with one statement. natureza()
 * and origem() write CASE expressions from the tables above them, parte() puts both into a grouped
 * select for one condition, and sql() joins two such selects and sets the entity filter in them.
 * The constructor hands the base the field names, in the order of the select list, and the page
 * layout.
 */
#include "resolucao/modelo22_073_2018.h"

namespace zuvera::resolucao {

namespace {

struct Origem {
    int codigo; // DESALD.IE
    const char* texto;
};

// sql() picks the codes with Z.IE >= 1 AND Z.IE < 5, so a new code here needs that range widened
// as well.
const Origem kOrigens[] = {{1, "Anulação Total ou Parcial"},
                           {2, "Excesso de Arrecadação"},
                           {3, "Superávit Financeiro"},
                           {4, "Operação de Crédito"}};

struct Natureza {
    const char* credito; // DESDIS.CREDITO of a line without a budget of its own
    const char* texto;
};

const Natureza kNaturezas[] = {{"ES", "Especial"}, {"EX", "Extraordinário"}};

// A line with a budget of its own is Suplementar whatever its CREDITO: DOTAC 500 with ES gives
// Suplementar, DOTAC 0 with ES gives Especial. With DOTAC 0 and a null CREDITO no test holds,
// since NOT IN on null is unknown, and the text is empty.
QString natureza() {
    QStringList creditos;
    for (const Natureza& n : kNaturezas)
        creditos << QStringLiteral("'%1'").arg(QString::fromLatin1(n.credito));
    QString texto = QStringLiteral("CASE WHEN ((X.DOTAC > 0) OR (X.DOTAC = 0 AND X.CREDITO NOT IN (%1))) "
                                   "THEN 'Suplementar' ")
                        .arg(creditos.join(QLatin1Char(',')));
    for (const Natureza& n : kNaturezas)
        texto += QStringLiteral("WHEN (X.DOTAC = 0 AND X.CREDITO IN ('%1')) THEN '%2' ")
                     .arg(QString::fromLatin1(n.credito), QString::fromUtf8(n.texto));
    return texto + QStringLiteral("ELSE '' END");
}

QString origem() {
    QString texto = QStringLiteral("CASE ");
    for (const Origem& o : kOrigens)
        texto += QStringLiteral("WHEN Z.IE = %1 THEN '%2' ").arg(o.codigo).arg(QString::fromUtf8(o.texto));
    return texto + QStringLiteral("ELSE '' END");
}

// One part: the credit movements `condicao` picks, summed per decree, line,
// nature and origin.
QString parte(const QString& condicao) {
    // Columns 1 to 6 are the group keys and 7 is the sum. GROUP BY here and ORDER BY in sql()
    // count by position, so adding or moving a column means changing both.
    return QStringLiteral("SELECT A.DECRETONUM AS DECRETO, A.LEI, A.DATAPUB, "
                          "X.CODLO || ' - ' || X.CFPRO AS FUNCIONAL, ") +
           natureza() + QStringLiteral(" AS NATUREZA, ") + origem() +
           QStringLiteral(" AS ORIGEM, SUM(Z.VALOR) AS VALOR "
                          "FROM DESALD Z "
                          "INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO "
                          "INNER JOIN DESDIS X ON (X.FICHA = Z.FICHA @filtroDD) "
                          "WHERE ") +
           condicao + QStringLiteral(" GROUP BY 1,2,3,4,5,6");
}

layout::Relatorio desenho() {
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    return {.nome = QStringLiteral("Rel"),
            .larguraMm = 210,
            .alturaMm = 297,
            .orientacao = report::Orientation::Portrait,
            .titulo = QStringLiteral("MODELO 22 - DEMONSTRATIVO DE CRÉDITOS ADICIONAIS"),
            .cabecalhoMm = 20,
            .legendaMm = 9,
            .fonteLegenda = layout::draft(8, true),
            .detalheMm = 4.5,
            .fonteDetalhe = layout::draft(8),
            // Every caption fits its box, the longest origin and an allowance's
            // whole code (unit and programme, about thirty characters) theirs.
            .colunas = {
                {"Lei Autorizativa", "LEI", 0, 22, Qt::AlignCenter},
                {"Decreto Executivo", "DECRETO", 22, 18, Qt::AlignCenter},
                {"Data da Publicação", "DATAPUB", 40, 20, Qt::AlignCenter},
                {"Natureza do Crédito", "NATUREZA", 60, 26},
                {"Origem do Recurso", "ORIGEM", 86, 44},
                {"Dotação Suplementada", "FUNCIONAL", 130, 42.3, direita, {}, layout::draft(6)},
                {"Valor", "VALOR", 172.3, 24, direita, layout::kValor},
            }};
}

} // namespace

TdmModelo22_073_2018::TdmModelo22_073_2018(const ContextoModulo& contexto)
    : DemonstrativoConsulta(contexto,
                            {QStringLiteral("DECRETO"), QStringLiteral("LEI"), QStringLiteral("DATAPUB"),
                             QStringLiteral("FUNCIONAL"), QStringLiteral("NATUREZA"),
                             QStringLiteral("ORIGEM"), QStringLiteral("VALOR")},
                            desenho()) {}

// The two parts differ in the sign of VALOR, so a credit of 1000 and a cancellation of -1000 on
// one budget line stay two rows instead of netting to 0. Within a decree, 7 DESC puts the
// cancellations after the credits.
QString TdmModelo22_073_2018::sql(const QString& lista) const {
    const QString filtro = lista.isEmpty() ? QString() : QStringLiteral(" AND X.EMPRESA IN (%1) ").arg(lista);
    // The credits opened (origins 1 to 4) and the cancellations that fund them.
    QString texto = parte(QStringLiteral("(Z.IE >= 1 AND Z.IE < 5) AND Z.VALOR > 0")) +
                    QStringLiteral(" UNION ALL ") + parte(QStringLiteral("(Z.IE = 1) AND Z.VALOR < 0")) +
                    QStringLiteral(" ORDER BY 1, 7 DESC, 4, 6");
    // Done last, when both parts are in the text, so one replace reaches both markers; an empty
    // lista just removes them.
    return texto.replace(QStringLiteral("@filtroDD"), filtro);
}

} // namespace zuvera::resolucao
