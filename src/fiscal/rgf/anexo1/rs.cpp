/*
 * Builds the RS rules that regrasRS publishes under fixed names: the report lines, their sum
 * formulas and the statement for each line read from the database. One table feeds both the list
 * of lines and the element conditions, so a line's number ties the table, the sums and the choice
 * of statement together. When a filter builder is called, it passes the line number to
 * getFiltroRS, which picks one of five statement writers and wraps the text with declaracao. Each
 * statement returns the columns MES and VALORMES, MES being a two-digit month or, in some, the
 * mark 'RE'.
 */
#include "fiscal/rgf/anexo1/consultas.h"
#include "fiscal/rgf/anexo1/estaduais.h"

// The RS state layout of RGF annex 1, every exercise from 2019: the gross
// personnel expense less thirty deduction items, each one expense element
// or sub-element, the income tax withheld, the unprocessed unpaid
// commitments and the consortium's ledger accounts of the period. The RCL
// block is the module's. Every value of the run is bound; the conditions
// are constants of this file.
namespace zuvera::fiscal::rgf {

namespace {

// How a line's element condition is written: on the commitment's element
// (B.CATEC) or on the element joined with its sub-breakdown.
enum class Cond { Nenhuma, Proprio, ComSubdesdobro, Livre };

// One row of the table below. The pointers refer to string literals, so nothing here is owned or
// freed. The prefixo text goes straight into a LIKE pattern or, for Cond::Livre, into the WHERE
// clause, so it has to be valid SQL for the aliases B and TU that despesa joins.
struct LinhaRS {
    int codigo, n1, n2, n3;
    const char* filtro;
    const char* impressao;
    const char* descricao; // UTF-8
    Cond cond;
    const char* prefixo; // the element prefix, or the whole condition for Cond::Livre
};

// The table is built on the first call and the same list is returned from then on, so references
// to its rows stay valid. A line's codigo is also written out in somasRS, getFiltroRS and the
// threshold of linhasRS, so renumbering a row means changing those places too.
const QList<LinhaRS>& tabela() {
    using C = Cond;
    static const QList<LinhaRS> linhas = {
        {1, 1, 0, 0, "SQL", "1", "DESPESAS - PESSOAL E ENCARGOS SOCIAIS", C::Livre,
         "(COALESCE(B.CATEC,B.CATEC_ANT) LIKE '3.1%')"},
        {2, 2, 0, 0, "SOMA", "1", "DEDUÇÕES", C::Nenhuma, nullptr},
        {3, 2, 1, 0, "SQL", "1",
         "Aposentadorias do RPPS, Reserva Remunerada e Reformas dos Militares (com recursos do RPPS)",
         C::Livre, "(B.CATEC LIKE '3.1.90.01%')  AND TU.CODOXB IN('05','07') "},
        {4, 2, 1, 0, "SQL", "1", "Pensões do RPPS e do Militar", C::Proprio, "3.1.90.03"},
        {5, 2, 1, 0, "SQL", "1", "Outros Benefícios Previdenciários - Pessoal Ativo (com recursos do RPPS)",
         C::Nenhuma, nullptr},
        {6, 2, 1, 0, "SQL", "1", "Outros Benefícios Previdenciários - Pessoal Inativo (com recursos do RPPS)",
         C::ComSubdesdobro, "3.1.90.05.00.02"},
        {7, 2, 1, 0, "SQL", "1", "Outros Benefícios Previdenciários - Pensionistas", C::ComSubdesdobro,
         "3.1.90.05.00.03"},
        {8, 2, 1, 0, "SQL", "1", "Outros Benefícios Assistenciais do Servidor e do Militar", C::Proprio,
         "3.1.90.08"},
        {9, 2, 1, 0, "SQL", "1", "Abono de Permanência", C::Proprio, "3.1.90.11.07"},
        {10, 2, 1, 0, "SQL", "1", "Licença-Prêmio Indenizada", C::Proprio, "3.1.90.11.48"},
        {11, 2, 1, 0, "SQL", "1", "Representação Mensal", C::Proprio, "3.1.90.11.75"},
        {12, 2, 1, 0, "SQL", "1", "INSS Sobre Sessão Extraordinária - Agentes Políticos", C::ComSubdesdobro,
         "3.1.90.13.02.04"},
        {13, 2, 1, 0, "SQL", "1", "INSS Sobre Convocação Extraordinária - Agentes Políticos",
         C::ComSubdesdobro, "3.1.90.13.02.05"},
        {14, 2, 1, 0, "SQL", "1", "Convocação Extraordinária", C::Proprio, "3.1.90.16.04"},
        {15, 2, 1, 0, "SQL", "1", "Ajuda de Custo", C::ComSubdesdobro, "3.1.90.16.99.01"},
        {16, 2, 1, 0, "SQL", "1", "Remoções", C::ComSubdesdobro, "3.1.90.16.99.02"},
        {17, 2, 1, 0, "SQL", "1", "Sessões Extraordinárias", C::ComSubdesdobro, "3.1.90.16.99.03"},
        {18, 2, 1, 0, "SQL", "1", "Obrigações Tributárias e Contributivas", C::Proprio, "3.1.90.47"},
        {19, 2, 1, 0, "SQL", "1", "Precatórios - Pensionista Civil", C::Proprio, "3.1.90.91.36"},
        {20, 2, 1, 0, "SQL", "1", "Pensionista Civil", C::Proprio, "3.1.90.92.12"},
        {21, 2, 1, 0, "SQL", "1", "Gratificação por Tempo de Serviço - Anuênio - Pensionista Civil",
         C::Proprio, "3.1.90.92.25"},
        {22, 2, 1, 0, "SQL", "1", "Indenizações e Restituições Trabalhistas", C::Proprio, "3.1.90.94"},
        {23, 2, 1, 0, "SQL", "1", "Contribuições Patronais para o RPPS - Pensionista", C::ComSubdesdobro,
         "3.1.91.13.03.03"},
        {24, 2, 1, 0, "SQL", "1", "Plano de Seguridade Social do Servidor - Pessoal Ativo", C::Proprio,
         "3.1.91.13.08"},
        {25, 2, 1, 0, "SQL", "1", "Plano de Seguridade Social do Servidor - Pessoal Inativo", C::Proprio,
         "3.1.91.13.10"},
        {26, 2, 1, 0, "SQL", "1", "Plano de Seguridade Social do Pensionista", C::Proprio, "3.1.91.13.12"},
        {27, 2, 1, 0, "SQL", "1",
         "Multas sobre a Contribuição Patronal para o Plano de Seguridade Social do Servidor",
         C::ComSubdesdobro, "3.1.91.13.15.02"},
        {28, 2, 1, 0, "SQL", "1",
         "Juros sobre a Contribuição Patronal para o Plano de Seguridade Social do Servidor",
         C::ComSubdesdobro, "3.1.91.13.17.02"},
        {29, 2, 1, 0, "SQL", "1", "Amortização do Passivo Atuarial com RPPS - Alíquota Suplementar",
         C::ComSubdesdobro, "3.1.91.13.99.01"},
        {30, 2, 1, 0, "SQL", "1", "Rateio pela participação em consórcio público", C::ComSubdesdobro,
         "3.1.71.70.00.00"},
        {31, 2, 1, 0, "SQL", "1", "Precatórios - Ativo Civil", C::ComSubdesdobro, "3.1.90.91.01.00"},
        {32, 2, 1, 0, "SQL", "1", "Sentenças judiciais de pequeno valor", C::ComSubdesdobro,
         "3.1.90.91.06.00"},
        {35, 3, 1, 0, "SOMA", "1", "III - TOTAL DAS NATUREZAS DE DESPESA (I - II)", C::Nenhuma, nullptr},
        {40, 5, 1, 0, "SOMA", "1", "TOTAL DE RECEITA", C::Nenhuma, nullptr},
        {41, 4, 1, 0, "SQL", "1",
         "(-) IRRF sobre Rendimentos do Trabalho - Ativos/Inativos do Poder Executivo/Indiretas", C::Nenhuma,
         nullptr},
        {50, 6, 0, 0, "SOMA", "1", "RESTOS A PAGAR NÃO PROCESSADOS", C::Nenhuma, nullptr},
        {51, 6, 0, 0, "SQL", "1", "PESSOAL E ENCARGOS SOCIAIS", C::Nenhuma, nullptr},
        {52, 6, 0, 0, "SOMA", "1", "CONTAS CONTÁBEIS DE CONTROLE", C::Nenhuma, nullptr},
        {53, 6, 0, 0, "SQL", "1", "INFORMAÇÃO DA EXECUÇÃO DO CONSÓRCIO PARA CONSOLIDAÇÃO", C::Nenhuma,
         nullptr},
        {60, 1, 0, 0, "SOMA", "1", "RECEITA CORRENTE LÍQUIDA - RCL", C::Nenhuma, nullptr},
        {61, 2, 0, 0, "SOMA", "3", "TOTAL DA DESPESA COM PESSOAL", C::Nenhuma, nullptr},
        {62, 5, 0, 0, "SOMA", "4",
         "LIMITE DE ALERTA (XI) =  (0,90 x IX) (inciso II do §1º do art. 59 da LRF)", C::Nenhuma, nullptr},
        {63, 4, 0, 0, "SOMA", "5", "LIMITE PRUDENCIAL (X) =  (0,95 x IX) (parágrafo único do art. 22 da LRF)",
         C::Nenhuma, nullptr},
        {64, 3, 0, 0, "SOMA", "6", "LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)", C::Nenhuma,
         nullptr},
    };
    return linhas;
}

// The revenue and limits block starts at line 60.
QList<LinhaRgf1> linhasRS() {
    // Lines come out in table order, not in numeric order of their sort levels n1 to n3. Only the
    // descriptions go through fromUtf8, because they carry accents; the other texts are plain
    // ASCII.
    QList<LinhaRgf1> r;
    for (const LinhaRS& x : tabela())
        r.append({{x.n1, x.n2, x.n3, x.codigo, QString::fromUtf8(x.descricao), QString::fromLatin1(x.filtro),
                   QString::fromLatin1(x.impressao)},
                  x.codigo >= 60 ? kSecaoRcl : kSecaoDespesa});
    return r;
}

QList<SumDef> somasRS() {
    return {{2, QStringLiteral("3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29+30+"
                               "31+32+")},
            {35, QStringLiteral("1+2-")},
            {40, QStringLiteral("41+")},
            {50, QStringLiteral("51+")},
            {52, QStringLiteral("53+")}};
}

// ---------------------------------------------------------------------------
// Statements

const QString kSubdesdobro = QStringLiteral("COALESCE(B.CATEC,B.CATEC_ANT)||'.'||B.SUBDESDOBRO");

QString condicaoDaLinha(int codigo) {
    for (const LinhaRS& x : tabela()) {
        if (x.codigo != codigo)
            continue;
        const QString p = QString::fromLatin1(x.prefixo ? x.prefixo : "");
        switch (x.cond) {
        case Cond::Proprio:
            // In the pattern '%1%' the first two characters are the placeholder that arg fills,
            // and the last % stays as the SQL wildcard, so the match is by prefix.
            return QStringLiteral("(B.CATEC LIKE '%1%')").arg(p);
        case Cond::ComSubdesdobro:
            return QStringLiteral("(B.CATEC||'.'||B.SUBDESDOBRO LIKE '%1%')").arg(p);
        case Cond::Livre:
            return p;
        case Cond::Nenhuma:
            return {};
        }
    }
    return {};
}

// Despite its name, filtroAno is the comparison operator placed between the month and
// :MES_REFERENCIA. With "<=" and A.DATAE the result is AND EXTRACT(MONTH FROM A.DATAE) <=
// :MES_REFERENCIA. The leading AND means this has to follow an existing condition.
QString mesDe(const char* coluna, const QString& filtroAno) {
    return QStringLiteral("AND EXTRACT(MONTH FROM %1) ").arg(QLatin1String(coluna)) + filtroAno +
           QStringLiteral(" :MES_REFERENCIA ");
}

// The company filter is written for the alias C; this makes a copy for the queries where that
// table is called Y. The replacement is purely textual, so the filter must not contain "C." in any
// other role, such as the end of a longer alias.
QString emY(const QString& empresa) {
    return QString(empresa).replace(QLatin1String("C."), QLatin1String("Y."));
}

// The settlements of the pass by month and one "RE" row: the unpaid
// commitments of :ANO_RESTOS less their settlements in that year, each
// part joined to the unit's court code.
QString despesa(int versao, const AnexoRgf1Run& run, const QString& condicao, const QString& filtroAno) {
    const QString e =
        condicao.trimmed().isEmpty() ? condicao : QStringLiteral(" AND (") + condicao + QStringLiteral(") ");
    // The 'RE' row reads a different EXTRA mark from the monthly rows, which are fixed at 'N'. For
    // 2019 the mark is the literal 'S'; for later versions it is the parameter :EXTRA_RESTOS, used
    // in both the commitments and the settlements part.
    const QString extra = versao == 2019 ? QStringLiteral("'S'") : QStringLiteral(":EXTRA_RESTOS");
    // The filter is set right before GROUP BY, a closing bracket or ORDER BY with no blank
    // between, so it has to begin with AND and end in a way that lets those words follow.
    const QString& empresa = run.filtroEmpresa;
    // The condition is written for alias B and is rewritten to Z for the inner settlements and to
    // A for the outer commitments, because DESPES has a different alias in each select. If
    // commitments of :ANO_RESTOS total 1000 and 700 was settled in that year, 'RE' is 300;
    // COALESCE keeps the subtraction from turning null when nothing was settled. ORDER BY 1 puts
    // the digits of the months before 'RE'.
    return QStringLiteral(
               "SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, (CAST(SUM(A.VADEM) AS NUMERIC(14,2))"
               ") AS VALORMES FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON "
               "C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA LEFT JOIN TABUNIDADE TU "
               "ON "
               "TU.CODLO = coalesce(B.CODLO_ANT, C.CODLO) WHERE C.EXTRA = 'N' ") +
           e + mesDe("A.DATAE", filtroAno) + empresa +
           QStringLiteral("GROUP BY 1  UNION ALL  SELECT 'RE' MES, CAST(SUM(A.VADEM) AS NUMERIC(14,2)) - "
                          "    (SELECT CAST(COALESCE(SUM(V.VADEM),0) AS NUMERIC(14,2)) FROM VIEWLIQ V "
                          "     INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                          "     INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
                          "     INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA "
                          "     LEFT JOIN TABUNIDADE TU ON TU.CODLO = coalesce(Z.CODLO_ANT, Y.CODLO) "
                          "     WHERE Y.EXTRA = ") +
           extra + u' ' + QString(e).replace(QLatin1String("B."), QLatin1String("Z.")) +
           QStringLiteral("     AND EXTRACT(YEAR FROM V.DATAE) = :ANO_RESTOS ") + emY(empresa) +
           QStringLiteral(")      AS VALORMES FROM DESPES A INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                          "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA LEFT JOIN TABUNIDADE TU ON "
                          "TU.CODLO = coalesce(A.CODLO_ANT, C.CODLO) WHERE C.EXTRA = ") +
           extra + u' ' + QString(e).replace(QLatin1String("B."), QLatin1String("A.")) +
           QStringLiteral("AND EXTRACT(YEAR FROM A.DATAE) = :ANO_RESTOS ") + empresa +
           QStringLiteral("ORDER BY 1");
}

// Line 5: the settlements of 3.1.90.05.00.01 of the units whose court code
// is 05 or 07 (the others' are taken off month by month). The table's name
// keeps within the 31 characters the database allows for a name.
QString outrosBeneficiosAtivos(const AnexoRgf1Run& run, const QString& filtroAno) {
    const QString base =
        QStringLiteral("FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON "
                       "C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA ");
    // Both halves of the union share this WHERE text and the joins in base, so the second half can
    // only take off rows that the first half counted. A change made to one half alone would break
    // that balance.
    const QString onde =
        QStringLiteral("WHERE C.EXTRA = 'N' AND (") + kSubdesdobro +
        QStringLiteral(" LIKE '3.1.90.05.00.01%') ") + mesDe("A.DATAE", filtroAno) + run.filtroEmpresa +
        QStringLiteral(" AND C.EMPRESA NOT IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO = 2) ");
    // The first select adds the settlements of all units and the second subtracts those of units
    // outside codes 05 and 07. With 1000 in January, 400 of it from other units, the outer sum
    // gives 600. The LEFT JOIN with COALESCE to '' also takes off commitments whose unit is not
    // found or has no code.
    return QStringLiteral("WITH RECURSIVE OUTROS_BENEFICIOS_PREV_ATIVO AS (SELECT "
                          "right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, CAST(SUM(A.VADEM) AS "
                          "NUMERIC(14,2)) AS VALORMES ") +
           base + onde +
           QStringLiteral("GROUP BY 1 UNION ALL SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, "
                          "CAST(SUM(A.VADEM) AS NUMERIC(14,2)) * -1 AS VALORMES ") +
           base + QStringLiteral("LEFT JOIN TABUNIDADE T ON T.CODLO = coalesce(B.CODLO_ANT, C.CODLO) ") +
           onde +
           QStringLiteral("AND COALESCE(T.CODOXB, '') NOT IN ('05','07') GROUP BY 1 ) SELECT MES, "
                          "SUM(VALORMES) AS VALORMES FROM OUTROS_BENEFICIOS_PREV_ATIVO GROUP BY 1 ");
}

// Line 41: the income tax withheld on pay, from its revenue account.
QString irrf(const AnexoRgf1Run& run, const QString& filtroAno) {
    // Here alias Y is RECDIS, so the company filter passes through emY first. The month is that of
    // the receipt's DTLAN, and a month with no matching receipt returns no row instead of a zero.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM "
                          "Z.DTLAN),2) AS MES, SUM(Z.VAREC) AS VALORMES FROM RECEIT Z INNER JOIN RECDIS Y ON "
                          "Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") +
           emY(run.filtroEmpresa) + QStringLiteral(" AND (Y.CODRE LIKE '1113.03.1.1.01%') ") +
           mesDe("Z.DTLAN", filtroAno) +
           QStringLiteral(
               "GROUP BY 1 ) SELECT MES, sum(VALORMES) AS VALORMES FROM PREVISAO_RECEITA GROUP BY 1 ");
}

// The deducted elements of line 51. The court writes each as eight levels
// padded with ".00"; a commitment's element and sub-breakdown has six, so
// the padding is taken off and each is matched as the prefix its deduction
// line reads.
QStringList deduzidosRestos(bool listaAtual) {
    static const QStringList longa = {
        "3.1.90.03.00.00.00.00", "3.1.90.05.00.03.00.00", "3.1.90.08.00.00.00.00", "3.1.90.11.07.00.00.00",
        "3.1.90.11.48.00.00.00", "3.1.90.11.75.00.00.00", "3.1.90.13.02.05.00.00", "3.1.90.16.04.00.00.00",
        "3.1.90.16.99.01.00.00", "3.1.90.16.99.02.00.00", "3.1.90.47.00.00.00.00", "3.1.90.91.36.00.00.00",
        "3.1.90.92.12.00.00.00", "3.1.90.92.25.00.00.00", "3.1.90.94.00.00.00.00", "3.1.91.13.03.03.00.00",
        "3.1.91.13.08.00.00.00", "3.1.91.13.10.00.00.00", "3.1.91.13.12.00.00.00", "3.1.91.13.15.02.00.00",
        "3.1.91.13.17.02.00.00", "3.1.91.13.99.01.00.00"};
    static const QStringList curta = {"3.1.90.01.00.00.00.00", "3.1.90.03.00.00.00.00",
                                      "3.1.90.16.99.01.00.00", "3.1.90.16.99.02.00.00",
                                      "3.1.90.92.00.00.00.00", "3.1.90.94.00.00.00.00"};
    QStringList r;
    for (QString p : listaAtual ? curta : longa) {
        while (p.endsWith(QLatin1String(".00")))
            p.chop(3);
        r.append(p);
    }
    return r;
}

// Line 51: the commitments of personnel still to be settled, by month of
// the commitment, less those of the deducted elements. From 2020 each
// commitment counts less its settlements in the months of the pass.
QString restosNaoProcessados(int versao, const AnexoRgf1Run& run, bool atual, const QString& filtroAno) {
    // The later form subtracts settlements through a subquery tied to B.PKEMP, which is why the
    // grouping below must then include that column. A commitment of 500 with 200 settled in the
    // months chosen counts 300, and COALESCE leaves it at 500 if none was settled.
    const QString valor =
        versao == 2019
            ? QStringLiteral("CAST(SUM(B.VADEM) AS NUMERIC(14,2))")
            : QStringLiteral("CAST(SUM(B.VADEM) AS NUMERIC(14,2)) - COALESCE((SELECT CAST(SUM(L.VADEM) AS "
                             "NUMERIC(14,2)) FROM VIEWLIQ L WHERE L.PKEMP = B.PKEMP AND EXTRACT(MONTH FROM "
                             "L.DATAE) ") +
                  filtroAno + QStringLiteral(" :MES_REFERENCIA), 0)");
    const QString agrupa =
        versao == 2019 ? QStringLiteral("GROUP BY 1 ") : QStringLiteral("GROUP BY 1, B.PKEMP ");
    // Writes one half of the union. The sign stands before a bracket around the whole value, so a
    // deducted commitment gives -(500 - 200) = -300; without the bracket it would be -500 - 200 =
    // -700. The test on VADEM less ANULA and SUBEMPENHADO drops commitments with nothing left, for
    // example 100 - 60 - 40.
    const auto parte = [&](const QString& sinal, const QString& elementos) {
        return QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM B.DATAE),2) AS MES, ") + sinal + u'(' +
               valor +
               QStringLiteral(
                   ") AS VALORMES FROM DESPES B INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN "
                   "TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.EXTRA = 'N' AND ") +
               elementos +
               QStringLiteral(" AND CAST(B.VADEM AS NUMERIC(14, 2))-CAST(B.ANULA AS NUMERIC(14, "
                              "2))-CAST(B.SUBEMPENHADO AS NUMERIC(14, 2)) > 0.00 ") +
               mesDe("B.DATAE", filtroAno) + run.filtroEmpresa + agrupa;
    };
    // The short list applies only from version 2021 and when atual is true; all other passes use
    // the long one. Joining the prefixes with OR in a single select means a commitment matching
    // two of them is still subtracted once.
    QStringList deduzidos;
    for (const QString& p : deduzidosRestos(versao >= 2021 && atual))
        deduzidos.append(QStringLiteral("(") + kSubdesdobro + QStringLiteral(" LIKE '") + p +
                         QStringLiteral("%')"));
    // UNION ALL matters here: with the grouping by commitment, two commitments of the same month
    // and value give identical rows, and a plain UNION would merge them and lose one. The outer
    // SUM then brings the rows back to one per month.
    return QStringLiteral("WITH RECURSIVE RESTOS_PAGAR_NAO_PROCESSADOS AS (") +
           parte({}, QStringLiteral("(") + kSubdesdobro + QStringLiteral(" LIKE '3.1%')")) +
           QStringLiteral("UNION ALL ") + parte(QStringLiteral("-"), u'(' + deduzidos.join(" OR ") + u')') +
           QStringLiteral(
               ") SELECT MES, SUM(VALORMES) AS VALORMES FROM RESTOS_PAGAR_NAO_PROCESSADOS GROUP BY 1");
}

// Line 53: the consortium's ledger accounts of the period, by month.
QString consorcio(const AnexoRgf1Run& run, const QString& filtroAno) {
    // A run always names its period; without one the reference month's
    // four-month period holds, never every analytic account.
    QStringList periodo = contasConsorcioRS(run.filtroPeriodoAnexoIIRS);
    // An unknown period name also yields an empty list and lands here. The fallback cannot be
    // empty, because periodoAnexoIIRS always returns a name that contasConsorcioRS knows; a month
    // text that is not a number counts as 0 and gives the first period.
    if (periodo.isEmpty())
        periodo = contasConsorcioRS(periodoAnexoIIRS(run.mes.toInt(), false));
    QStringList contas;
    for (const QString& c : periodo)
        contas.append(QStringLiteral("(BAL.BALCO LIKE '%1%')").arg(c));
    const QString condicao =
        QStringLiteral("AND (") + contas.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    // The SUBSTRING pads the month to two characters: 3 becomes '03' and 11 stays '11', to agree
    // with the other statements. The value is credits less debits, and months that come to zero
    // are left out by HAVING. The last select adds an 'RE' row that carries no amount of its own.
    return QStringLiteral("SELECT SUBSTRING('00' FROM 1 FOR 2 - CHAR_LENGTH(BAL.MES)) || BAL.MES AS MES, "
                          "COALESCE(CAST(SUM(BAL.CREDI-BAL.DEBIT) AS NUMERIC(14,2)),0) AS VALORMES FROM "
                          "CONPLA_OXB_MES BAL INNER JOIN CONPLA_OXB CNT ON BAL.BALCO=CNT.BALCO WHERE "
                          "CNT.TIPO = 'A' ") +
           condicao + QStringLiteral("AND BAL.MES ") + filtroAno +
           QStringLiteral(" :MES_REFERENCIA GROUP BY BAL.MES HAVING "
                          "COALESCE(CAST(SUM(BAL.CREDI-BAL.DEBIT) AS NUMERIC(14,2)),0) <> 0 UNION ALL "
                          "SELECT 'RE' AS MES, SUM(0) FROM CONPLA_OXB_MES WHERE MES = 1 ");
}

DeclaracaoRgf1 getFiltroRS(int versao, const AnexoRgf1Run& run, int linha, bool atual,
                           const QString& filtroAno, const QString& mes) {
    switch (linha) {
    case 5:
        return declaracao(run, outrosBeneficiosAtivos(run, filtroAno), mes);
    case 41:
        return declaracao(run, irrf(run, filtroAno), mes);
    case 51:
        return declaracao(run, restosNaoProcessados(versao, run, atual, filtroAno), mes);
    case 53:
        return declaracao(run, consorcio(run, filtroAno), mes);
    default:
        return declaracao(run, despesa(versao, run, condicaoDaLinha(linha), filtroAno), mes);
    }
}

// The version is captured by value, so the returned function stays usable after this call ends.
// Its op argument is what the statement writers receive as filtroAno.
BuilderFiltro builder(int versao) {
    return [versao](const AnexoRgf1Run& run, int linha, bool atual, const QString& op, const QString& mes) {
        return getFiltroRS(versao, run, linha, atual, op, mes);
    };
}

} // namespace

// Names the period a month falls in: month 5 gives "2 - Maio a Agosto", or "1 - Janeiro a Junho"
// when semestral. contasConsorcioRS compares these texts exactly, so a change of wording has to be
// made in both functions. The month is not checked: values below 1 fall in the first period and
// those above 12 in the last.
QString periodoAnexoIIRS(int mes, bool semestral) {
    if (semestral)
        return mes <= 6 ? QStringLiteral("1 - Janeiro a Junho") : QStringLiteral("2 - Julho a Dezembro");
    if (mes <= 4)
        return QStringLiteral("1 - Janeiro a Abril");
    return mes <= 8 ? QStringLiteral("2 - Maio a Agosto") : QStringLiteral("3 - Setembro a Dezembro");
}

// Returns account prefixes, which consorcio matches with LIKE. The 8532402xx accounts build up by
// one for every two months elapsed: two by April, three by June, four by August and six by
// December. Periods ending before December also take one 8532401xx account of their own.
QStringList contasConsorcioRS(const QString& periodo) {
    const QStringList ultimo = {"853240201", "853240202", "853240203", "853240204", "853240205", "853240206"};
    if (periodo == u"1 - Janeiro a Abril")
        return {"853240101", "853240201", "853240202"};
    if (periodo == u"2 - Maio a Agosto")
        return {"853240103", "853240201", "853240202", "853240203", "853240204"};
    if (periodo == u"1 - Janeiro a Junho")
        return {"853240102", "853240201", "853240202", "853240203"};
    // Both of these periods end in December, so they share the full list.
    if (periodo == u"3 - Setembro a Dezembro" || periodo == u"2 - Julho a Dezembro")
        return ultimo;
    return {};
}

// The rules are assembled on the first call and shared afterwards; callers get a constant
// reference to the same object.
const RegrasEstaduais& regrasRS() {
    static const RegrasEstaduais regras = [] {
        RegrasEstaduais r;
        // The lines do not depend on the run, so the argument is ignored; the wrapper only gives
        // linhasRS the signature a BuilderLinhas needs. The 2019 and 2020 names therefore lead to
        // the same layout.
        const BuilderLinhas linhas = [](const AnexoRgf1Run&) { return linhasRS(); };
        r.linhas = {{QStringLiteral("SetLinhasRelatorio2019RS"), linhas},
                    {QStringLiteral("SetLinhasRelatorio2020RS"), linhas}};
        r.somas = {{QStringLiteral("SetSomaLinhas2019RS"), somasRS()}};
        r.filtros = {{QStringLiteral("GetFiltro2019RS"), builder(2019)},
                     {QStringLiteral("GetFiltro2020RS"), builder(2020)},
                     {QStringLiteral("GetFiltro2021RS"), builder(2021)}};
        return r;
    }();
    return regras;
}

} // namespace zuvera::fiscal::rgf
