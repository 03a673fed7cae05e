/*
 * Computes RREO annex 7, the carried-over commitments (restos a pagar) by power and organ for one
 * bimester, stores its rows in ANEXO_RREO_07 and prints them. CALCULA_ANEXO7 lays down three fixed
 * total lines, appends the power and organ rows built from one grouped query, then fills in the
 * totals, keeping its working rows in the shared m_linhas. The sums in the SQL and the amounts of
 * each row both come from the kValores table, so its order ties the query text to the C++ code.
 * Printing reads the stored table again rather than m_linhas, so rows must be saved before they
 * can appear in the report.
 */
#include "fiscal/rreo/rreo_anexo7.h"

#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/annex_store.h"
#include "fiscal/soma_exata.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <tuple>
#include <vector>

namespace zuvera::fiscal::rreo {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_07");
// The modality codes kept in TIPO_MODALIDADE. linhasRestosPorGrupo writes these two into its SQL
// and LinhaRestos::soma compares them on the way back, but linhasRestos spells them out as
// literals and has to follow a change here.
const QString kExceto = QStringLiteral("EXCETO");
const QString kIntra = QStringLiteral("INTRA");
const QString kSoma1 = QStringLiteral("SOMA1");

// The tables an amount reads: the commitments of the carried-over lines
// alone, or with their settlements or their payments.
enum class Tabela { Empenhos, Liquidacoes, Pagamentos };

// The join of a table to the commitment Z of line Y.
QString juncao(Tabela t) {
    switch (t) {
    case Tabela::Liquidacoes:
        return QStringLiteral("INNER JOIN VIEWLIQ L ON L.PKEMP = Z.PKEMP ");
    case Tabela::Pagamentos:
        return QStringLiteral("INNER JOIN RATEIO_PAGAMENTO P ON P.PKEMP = Z.PKEMP ");
    // Commitment amounts are on Z itself, so no join is needed. The other two joins repeat a
    // commitment once per matching row, which is why their amounts are taken from L or P and not
    // from Z.
    case Tabela::Empenhos:
        break;
    }
    return {};
}

// One amount of a row: what is summed, over which table, under which
// condition, over processed or other commitments.
struct ValorRestos {
    // The alias of the amount in sqlRestos and the key CALCULA_RESTOS looks it up by. It is not
    // always the stored column: PAGO_RESTOS_PROC here is stored as RESTOS_PROC_PAGOS.
    const char* coluna;
    // Also used as an index into MedidaRestos::tipos and compared with the query's PROCESSADO
    // column, so false stands for 0 and true for 1.
    bool processado;
    Tabela tabela;
    // An SQL expression that must use the alias of its table: Z for commitments, L for VIEWLIQ, P
    // for RATEIO_PAGAMENTO.
    const char* valor;
    const char* condicao;
};

// The order matters: LinhaRestos::valores and the mapping filled by medidasRestos are indexed by
// position in this table. With a period ending in 2024, ANO_ANTERIOR is 2023, so the "anos
// anteriores" amounts take commitments dated 2022 or earlier and the "ano anterior" ones those of
// 2023. Cancellations are negative commitments, turned positive by the factor -1.
const ValorRestos kValores[] = {
    {"RESTOS_NPROC_ANOS_ANTERIORES", false, Tabela::Empenhos, "Z.VADEM",
     "EXTRACT(YEAR FROM Z.DATAE) < :ANO_ANTERIOR"},
    {"RESTOS_NPROC_ANO_ANTERIOR", false, Tabela::Empenhos, "Z.VADEM",
     "EXTRACT(YEAR FROM Z.DATAE) = :ANO_ANTERIOR"},
    {"CANCELADO_RESTOS_NPROC", false, Tabela::Empenhos, "Z.VADEM * -1",
     "Z.DATAE <= :DATAFIM AND Z.VADEM < 0"},
    {"LIQUIDADO_RESTOS_NPROC", false, Tabela::Liquidacoes, "L.VADEM", "L.DATAE <= :DATAFIM"},
    {"PAGO_RESTOS_NPROC", false, Tabela::Pagamentos, "P.VALOR", "P.DTLAN <= :DATAFIM"},
    {"RESTOS_PROC_ANOS_ANTERIORES", true, Tabela::Empenhos, "Z.VADEM",
     "EXTRACT(YEAR FROM Z.DATAE) < :ANO_ANTERIOR"},
    {"RESTOS_PROC_ANO_ANTERIOR", true, Tabela::Empenhos, "Z.VADEM",
     "EXTRACT(YEAR FROM Z.DATAE) = :ANO_ANTERIOR"},
    {"CANCELADO_RESTOS_PROC", true, Tabela::Empenhos, "Z.VADEM * -1", "Z.DATAE <= :DATAFIM AND Z.VADEM < 0"},
    {"PAGO_RESTOS_PROC", true, Tabela::Pagamentos, "P.VALOR", "P.DTLAN <= :DATAFIM"},
};

// A row's power (characters 1 to 2 of the previous exercise's unit) or
// organ (characters 1 to 4).
const QString kUnidadePoder = QStringLiteral("SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2)");
const QString kUnidadeOrgao = QStringLiteral("SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4)");

// Intra-budget commitments have "91" in characters 5 to 6 of the previous
// exercise's classification; the others (and those without one) are not.
QString modalidade(bool intra) {
    // The second condition tests for NULL explicitly because in SQL NULL <> '91' is unknown, not
    // true; without the test, commitments lacking a classification would fall out of both
    // modalities.
    return intra ? QStringLiteral("SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) = '91' ")
                 : QStringLiteral("(Z.CATEC_ANT IS NULL OR SUBSTRING(Z.CATEC_ANT FROM 5 FOR 2) <> '91') ");
}

// Splits the lines into two complementary kinds; a NULL RPROC counts as not processed. Like the
// other SQL fragments here it ends in a blank, so the templates can put the next keyword straight
// after the placeholder, as in "%1THEN".
QString processado(bool p) {
    return p ? QStringLiteral("Y.RPROC = 'S' ") : QStringLiteral("(Y.RPROC IS NULL OR Y.RPROC <> 'S') ");
}

// Z is the commitment and Y its budget line. The amount, condition and unit expressions rely on
// these two aliases.
const QString kLinhasRestos = QStringLiteral("FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA ");
const QString kContaRestos = QStringLiteral("Y.BALCO LIKE '3211%' ");

// The nine amounts of a row R of the query, restricted to its power or organ
// and to the modality.
QString valoresRestos(bool porOrgao, bool intra) {
    // R is the outer row of linhasRestos, so each subquery is correlated with the organ or the
    // power being output.
    const QString escopo = porOrgao ? kUnidadeOrgao + QStringLiteral(" = R.ORGAO ")
                                    : kUnidadePoder + QStringLiteral(" = R.PODER ");
    QStringList colunas;
    // One call to arg with nine strings replaces the placeholders in a single pass, so the percent
    // sign in the account filter is not scanned again. COALESCE turns the NULL sum of a row
    // without matching commitments into 0.
    for (const ValorRestos& v : kValores)
        colunas.append(
            QStringLiteral("COALESCE((SELECT SUM(%1) %2%3WHERE %4AND %5AND %6AND %7AND %8), 0) AS %9")
                .arg(QString::fromLatin1(v.valor), kLinhasRestos, juncao(v.tabela), kContaRestos, escopo,
                     processado(v.processado), modalidade(intra), QString::fromLatin1(v.condicao),
                     QString::fromLatin1(v.coluna)));
    return colunas.join(QStringLiteral(", "));
}

// The rows of the annex: the organs of group I, the powers of group I and
// of group II, and which of them each row is.
QString linhasRestos() {
    const auto valores = [](bool porOrgao, bool intra) {
        return QStringLiteral(", ") + valoresRestos(porOrgao, intra);
    };
    // The join and the account filter are written out here instead of taken from kLinhasRestos and
    // kContaRestos, so a change to those must be repeated here, or the list of rows and their
    // amounts would cover different commitments.
    const QString restos =
        QStringLiteral("SELECT DISTINCT SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) AS PODER, "
                       "SUBSTRING(Z.CODLO_ANT FROM 1 FOR 4) AS ORGAO, P.NOME AS NOME_PODER, O.NOME AS "
                       "NOME_ORGAO, CASE WHEN E.TIPO = 2 OR P.NOME LIKE '%LEGIS%' THEN 'L' ELSE 'E' END AS "
                       "TIPO FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
                       "LEFT JOIN TABPODER P ON P.PODER = SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) "
                       "LEFT JOIN TABORGAO O ON O.PODER = SUBSTRING(Z.CODLO_ANT FROM 1 FOR 2) "
                       "AND O.ORGAO = SUBSTRING(Z.CODLO_ANT FROM 3 FOR 2) "
                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = Y.EMPRESA "
                       "WHERE Y.BALCO LIKE '3211%' AND Z.CODLO_ANT IS NOT NULL");
    // Three branches: organs except intra-budget, powers except intra-budget, powers intra-budget.
    // Group II is therefore not broken down by organ. The branches must keep the same columns in
    // the same order, and ORDER BY works by position: power, organ, modality.
    return QStringLiteral("WITH RESTOS_PAGAR AS (") + restos +
           QStringLiteral(
               "), "
               "ORGAOS AS (SELECT PODER, ORGAO, MAX(NOME_ORGAO) AS NOME, MAX(TIPO) AS TIPO FROM RESTOS_PAGAR "
               "GROUP BY PODER, ORGAO), "
               "PODERES AS (SELECT PODER, MAX(NOME_PODER) AS NOME, MAX(TIPO) AS TIPO FROM RESTOS_PAGAR "
               "GROUP BY PODER) "
               "SELECT CAST('EXCETO' AS VARCHAR(6)) AS MODALIDADE, R.PODER, CAST(R.ORGAO AS VARCHAR(4)) AS "
               "ORGAO, R.NOME, R.TIPO") +
           valores(true, false) +
           QStringLiteral(" FROM ORGAOS R "
                          "UNION ALL SELECT CAST('EXCETO' AS VARCHAR(6)), R.PODER, CAST('' AS VARCHAR(4)), "
                          "R.NOME, R.TIPO") +
           valores(false, false) +
           QStringLiteral(" FROM PODERES R "
                          "UNION ALL SELECT CAST('INTRA' AS VARCHAR(6)), R.PODER, CAST('' AS VARCHAR(4)), "
                          "R.NOME, R.TIPO") +
           valores(false, true) + QStringLiteral(" FROM PODERES R ORDER BY 2, 3, 1");
}

// The distinct sums of the amounts (what, over which table, under which
// condition), each taken once per commitment, and for each amount of
// kValores the sum it is.
struct MedidaRestos {
    // The first entry of kValores that has this sum; later entries with the same table, expression
    // and condition share the measure.
    const ValorRestos* valor;
    bool tipos[2]; // taken for lines not processed, processed
};

// The nine amounts reduce to five measures, because processed and other lines share four of them.
// For kValores in its present order medidaDe receives 0, 1, 2, 3, 4, 0, 1, 2, 4; measure 3, the
// settlements, is used for lines not processed only. The result depends on nothing but kValores,
// so separate calls number the measures alike.
std::vector<MedidaRestos> medidasRestos(std::vector<size_t>* medidaDe = nullptr) {
    std::vector<MedidaRestos> medidas;
    for (const ValorRestos& v : kValores) {
        const auto igual = [&](const MedidaRestos& m) {
            return m.valor->tabela == v.tabela && qstrcmp(m.valor->valor, v.valor) == 0 &&
                   qstrcmp(m.valor->condicao, v.condicao) == 0;
        };
        auto it = std::find_if(medidas.begin(), medidas.end(), igual);
        if (it == medidas.end())
            it = medidas.insert(medidas.end(), MedidaRestos{&v, {false, false}});
        it->tipos[v.processado] = true;
        if (medidaDe)
            medidaDe->push_back(size_t(it - medidas.begin()));
    }
    return medidas;
}

// The commitments of the carried-over lines in one pass, grouped by organ,
// the line's entity, the modality and whether the line is processed, so
// that the names and the entity are joined once per group rather than once
// per commitment. Each distinct sum of the amounts is taken once per
// commitment, a table's rows through the commitment's index, and only for
// the kind of line whose amount it is. Ordered by power and organ.
QString linhasRestosPorGrupo() {
    // These four columns must stay first and in this order, since the inner query groups by
    // positions 1 to 4. The sums are appended after them.
    QStringList colunas = {
        kUnidadeOrgao + QStringLiteral(" AS ORGAO"), QStringLiteral("Y.EMPRESA"),
        // Every commitment is of one modality or the other.
        QStringLiteral("CASE WHEN %1THEN '%2' ELSE '%3' END AS MODALIDADE")
            .arg(modalidade(true), kIntra, kExceto),
        QStringLiteral("CASE WHEN %1THEN 1 ELSE 0 END AS PROCESSADO").arg(processado(true))};
    // Measure i is selected as column M followed by i, so M0 is the first one. LinhaRestos::soma
    // finds it again through the mapping of a second call to medidasRestos.
    const std::vector<MedidaRestos> medidas = medidasRestos();
    QStringList somas;
    for (size_t i = 0; i < medidas.size(); ++i) {
        const ValorRestos& v = *medidas[i].valor;
        const QString valor = QString::fromLatin1(v.valor), condicao = QString::fromLatin1(v.condicao);
        // The last character is the alias; tabela.right(1) below picks it out for the join
        // condition, so the alias has to remain a single letter.
        const QString tabela = v.tabela == Tabela::Liquidacoes  ? QStringLiteral("VIEWLIQ L")
                               : v.tabela == Tabela::Pagamentos ? QStringLiteral("RATEIO_PAGAMENTO P")
                                                                : QString();
        // A commitment's own amount needs only a CASE, whose missing ELSE gives a NULL that SUM
        // ignores. Settlements and payments are summed in a subquery per commitment, because
        // joining them would repeat the commitment and inflate the other sums of the same pass.
        QString soma = tabela.isEmpty()
                           ? QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condicao, valor)
                           : QStringLiteral("(SELECT SUM(%1) FROM %2 WHERE %3.PKEMP = Z.PKEMP AND %4)")
                                 .arg(valor, tabela, tabela.right(1), condicao);
        // True when just one kind of line uses the measure, at present the settlements. The CASE
        // then skips the subquery for lines of the other kind, whose result would not be read.
        if (!tabela.isEmpty() && medidas[i].tipos[0] != medidas[i].tipos[1])
            soma = QStringLiteral("CASE WHEN %1THEN %2 END").arg(processado(medidas[i].tipos[1]), soma);
        colunas.append(QStringLiteral("SUM(%1) AS M%2").arg(soma).arg(i));
        somas.append(QStringLiteral("U.M%1").arg(i));
    }
    // The power is the first two characters of the four-character organ code, so grouping by organ
    // already separates the powers.
    const QString poder = QStringLiteral("SUBSTRING(U.ORGAO FROM 1 FOR 2)");
    return QStringLiteral("SELECT %1 AS PODER, U.ORGAO, U.MODALIDADE, U.PROCESSADO, P.NOME AS NOME_PODER, "
                          "O.NOME AS NOME_ORGAO, CASE WHEN E.TIPO = 2 OR P.NOME LIKE '%LEGIS%' THEN 'L' ELSE "
                          "'E' END AS TIPO, ")
               .arg(poder) +
           somas.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ") +
           colunas.join(QStringLiteral(", ")) + u' ' + kLinhasRestos + QStringLiteral("WHERE ") +
           kContaRestos +
           QStringLiteral(
               "AND Z.CODLO_ANT IS NOT NULL GROUP BY 1, 2, 3, 4) U "
               "LEFT JOIN TABPODER P ON P.PODER = %1 "
               "LEFT JOIN TABORGAO O ON O.PODER = %1 AND O.ORGAO = SUBSTRING(U.ORGAO FROM 3 FOR 2) "
               "LEFT JOIN TABEMPRESA E ON E.EMPRESA = U.EMPRESA ORDER BY 1, 2")
               .arg(poder);
}

// Both statements bind the same two parameters. For a period ending on 30 April 2024, ANO_ANTERIOR
// is 2023.
QVariantMap parametrosRestos(const QDate& dataFim) {
    return {{QStringLiteral("DATAFIM"), dataFim}, {QStringLiteral("ANO_ANTERIOR"), dataFim.year() - 1}};
}

} // namespace

// The order is shared by position: SOMA_MODALIDADE adds values by index, and relatorio puts column
// i under heading i. Moving a name here means moving its heading too.
QStringList anexo7ValueColumns() {
    return {QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES"), QStringLiteral("RESTOS_PROC_ANO_ANTERIOR"),
            QStringLiteral("RESTOS_PROC_PAGOS"),           QStringLiteral("RESTOS_PROC_CANCELADOS"),
            QStringLiteral("RESTOS_PROC_SALDO"),           QStringLiteral("RESTOS_NPROC_ANOS_ANTERIORES"),
            QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR"),   QStringLiteral("RESTOS_NPROC_LIQUIDADOS"),
            QStringLiteral("RESTOS_NPROC_PAGOS"),          QStringLiteral("RESTOS_NPROC_CANCELADOS"),
            QStringLiteral("RESTOS_NPROC_SALDO"),          QStringLiteral("RESTOS_SALDO_TOTAL")};
}

// Yields the annex rows directly, with one subquery per amount and row. linhasDosGrupos builds the
// same rows from sqlRestosPorGrupo, so a change to a filter or to the way rows are formed belongs
// in both.
AnnexStatement sqlRestos(const QDate& dataFim) {
    // One row per organ and per power. A power or organ whose commitments
    // belong to entities of both kinds still gives one row ("L" wins), and
    // commitments without the previous exercise's unit have no row to go to.
    return {linhasRestos(), parametrosRestos(dataFim)};
}

// The statement CALCULA_RESTOS opens. Its result is groups rather than annex rows and has to go
// through linhasDosGrupos.
AnnexStatement sqlRestosPorGrupo(const QDate& dataFim) {
    return {linhasRestosPorGrupo(), parametrosRestos(dataFim)};
}

// The first list holds the key and text columns, kept in a row's campos; the second the amounts,
// kept in valores in the order of anexo7ValueColumns.
TDM_RREO_ANEXO7::TDM_RREO_ANEXO7(dataset::Connection& Conn, ParametrosPeriodo parametros,
                                 AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 7}, Periodicidade::Bimestral, Conn, std::move(parametros),
                  std::move(contexto))
    , m_linhas({QStringLiteral("BIMESTRE"), QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"),
                QStringLiteral("NIVEL_3"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO_MODALIDADE"),
                QStringLiteral("AJUDA"), QStringLiteral("ORGAO"), QStringLiteral("TIPO_ENTIDADE")},
               anexo7ValueColumns()) {}

TDM_RREO_ANEXO7::~TDM_RREO_ANEXO7() = default;

// The order of the steps is fixed: INSERE_TOTAIS clears m_linhas and puts the total lines first,
// CALCULA_RESTOS appends the details, and the sums come last because they read those details.
bool TDM_RREO_ANEXO7::CALCULA_ANEXO7(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        INSERE_TOTAIS();
        CALCULA_RESTOS(parametros().dataFim);
        SOMA_MODALIDADE(1, kExceto);
        SOMA_MODALIDADE(2, kIntra);
        SOMA_MODALIDADE(3, kSoma1);
        // The delete covers the whole bimester, so a new calculation replaces the earlier rows
        // instead of adding to them. With NAO_SALVA the result stays in m_linhas only.
        if (!NAO_SALVA) {
            const AnnexStatement apaga{QStringLiteral("DELETE FROM ANEXO_RREO_07 WHERE BIMESTRE = :BIMESTRE"),
                                       {{QStringLiteral("BIMESTRE"), BIMESTRE()}}};
            salva(apaga, kTabela, m_linhas);
        }
        // IMPRIMIR reads the table, so it comes after salva. Combined with NAO_SALVA it prints
        // whatever rows the bimester already has there, not the ones just calculated.
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

// Writes the three total lines with no amounts yet. They must come before the detail rows, because
// SOMA_MODALIDADE fills the first row it finds with its NIVEL_1 and a NIVEL_3 of 0, which a
// power's row would match as well.
void TDM_RREO_ANEXO7::INSERE_TOTAIS() {
    m_linhas.clear();
    // Otherwise a run that finds no commitments would give its total lines the entity kind left by
    // the previous run.
    m_ultimoTipo.clear();
    // The grand total has a modality of its own, "SOMA", which is not among those summed, so it
    // cannot be added into a total.
    const struct {
        int nivel1;
        QString descricao;
        QString modalidade;
    } fixas[] = {
        {1, QStringLiteral("RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)"), kSoma1},
        {2, QStringLiteral("RESTOS A PAGAR (INTRA-ORÇAMENTÁRIOS) (II)"), kSoma1},
        {3, QStringLiteral("TOTAL (III) = (I + II)"), QStringLiteral("SOMA")},
    };
    for (const auto& f : fixas)
        m_linhas.append({{QStringLiteral("BIMESTRE"), BIMESTRE()},
                         {QStringLiteral("NIVEL_1"), f.nivel1},
                         {QStringLiteral("NIVEL_2"), 0},
                         {QStringLiteral("NIVEL_3"), 0},
                         {QStringLiteral("DESCRICAO"), f.descricao},
                         {QStringLiteral("TIPO_MODALIDADE"), f.modalidade},
                         {QStringLiteral("AJUDA"), QStringLiteral("")}});
}

namespace {

// A row of the annex from the groups: a power's of either modality, or an
// organ's except intra-budget; its name and entity kind the greatest of its
// groups', its amounts the sums of the groups of its modality.
struct LinhaRestos {
    QString modalidade, poder, orgao; // no organ on a power's row
    QString nome, tipo;
    // One sum per entry of kValores, at the same index.
    std::array<SomaExata, std::size(kValores)> valores;
    // Where the row sorts: its power's place, its organ's (0 the power's
    // own rows and an organ that compares equal to no organ).
    int ordemPoder = 0, ordemOrgao = 0;

    void soma(const dataset::DataSet& grupo, const std::vector<size_t>& medidaDe, const QString& nomeGrupo) {
        // The first name that is not null stays. Groups of one power or organ can differ in
        // entity, modality and kind of line, and a later one does not replace the name.
        if (nome.isNull() && !nomeGrupo.isNull())
            nome = nomeGrupo;
        const QString t = grupo.fieldByName(u"TIPO").asString();
        // Runs before the modality check, so both rows of a power get the same entity kind
        // whichever modality the groups have. 'L' compares greater than 'E', so one legislative
        // group is enough to make the row 'L'.
        if (tipo.isNull() || t > tipo)
            tipo = t;
        // A group of the other modality has given its name and kind but adds no amounts. The text
        // is trimmed because the engine may pad the shorter literal of the CASE with blanks.
        if (grupo.fieldByName(u"MODALIDADE").asString().trimmed() != modalidade)
            return;
        const int processado = grupo.fieldByName(u"PROCESSADO").asInteger();
        // A group is of one kind, so a shared measure goes to just one of its amounts: M0 of a
        // group not processed is added to index 0, RESTOS_NPROC_ANOS_ANTERIORES, and M0 of a
        // processed group to index 5, RESTOS_PROC_ANOS_ANTERIORES.
        for (size_t k = 0; k < std::size(kValores); ++k)
            if (int(kValores[k].processado) == processado)
                valores[k].soma(grupo.fieldByName(QStringLiteral("M%1").arg(medidaDe[k])));
    }
};

// The rows of sqlRestos, in its order (power, organ with the power's own
// rows first, modality), from the groups ordered by power and organ. Codes
// are told apart as the engine compares them, trailing blanks aside.
std::vector<LinhaRestos> linhasDosGrupos(dataset::DataSet& q) {
    // Rows are opened when the power or organ code changes, which works because the query is
    // ordered by both; with unordered groups a code would get several rows.
    std::vector<size_t> medidaDe;
    medidasRestos(&medidaDe);
    std::vector<LinhaRestos> linhas;
    QString poder, orgao;
    // Positions rather than references, since push_back may move the elements of the vector.
    size_t linhaPoder = 0, linhaOrgao = 0;
    bool primeiro = true;
    int ordemPoder = 0, ordemOrgao = 0;
    for (q.first(); !q.eof(); q.next()) {
        const QString p = q.fieldByName(u"PODER").asString(), o = q.fieldByName(u"ORGAO").asString();
        // The flag makes the first group open its rows even when its code is blank and would
        // compare equal to the initial text.
        const bool outroPoder = primeiro || dataset::value::equalityText(p) != poder;
        if (outroPoder) {
            poder = dataset::value::equalityText(p);
            linhaPoder = linhas.size();
            ++ordemPoder;
            // Both rows are created together, so a power without intra-budget commitments still
            // gets a row of zeros in group II. The intra-budget row must directly follow the
            // other, as it is reached below as linhaPoder + 1.
            linhas.push_back({kExceto, p, {}, {}, {}, {}, ordemPoder, 0});
            linhas.push_back({kIntra, p, {}, {}, {}, {}, ordemPoder, 0});
        }
        // A change of power also opens a new organ row, whatever the organ code.
        if (outroPoder || dataset::value::equalityText(o) != orgao) {
            orgao = dataset::value::equalityText(o);
            linhaOrgao = linhas.size();
            ++ordemOrgao;
            // Organs get a row for the first modality only. ordemOrgao goes on counting across
            // powers, which does no harm because the power is compared first when sorting.
            linhas.push_back({kExceto, p, o, {}, {}, {}, ordemPoder, orgao.isEmpty() ? 0 : ordemOrgao});
        }
        primeiro = false;
        const dataset::Field& nomePoder = q.fieldByName(u"NOME_PODER");
        const dataset::Field& nomeOrgao = q.fieldByName(u"NOME_ORGAO");
        const QString dePoder = nomePoder.isNull() ? QString() : nomePoder.asString();
        const QString deOrgao = nomeOrgao.isNull() ? QString() : nomeOrgao.asString();
        linhas[linhaPoder].soma(q, medidaDe, dePoder);
        linhas[linhaPoder + 1].soma(q, medidaDe, dePoder);
        // An intra-budget group is passed here too; it gives the organ its name and kind but no
        // amounts. An organ with nothing but intra-budget commitments thus appears with zeros.
        linhas[linhaOrgao].soma(q, medidaDe, deOrgao);
    }
    // By power, organ and modality; rows that tie keep the order above.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaRestos& a, const LinhaRestos& b) {
        // For a power with two organs the keys are (1, 0, false) and (1, 0, true) for its own
        // rows, then (1, 1, false) and (1, 2, false). The rows are already built in that order,
        // except for an organ with a blank code, whose 0 moves it up among the power's own rows.
        return std::tuple(a.ordemPoder, a.ordemOrgao, a.modalidade != kExceto) <
               std::tuple(b.ordemPoder, b.ordemOrgao, b.modalidade != kExceto);
    });
    return linhas;
}

} // namespace

// Numbers the rows and turns their sums into annex columns. A first power with two organs gives
// the levels (1, 1, 0), (2, 1, 0), (1, 1, 10) and (1, 1, 20); the next power starts at (1, 2, 0).
// This relies on a power's own rows coming before its organs.
void TDM_RREO_ANEXO7::CALCULA_RESTOS(const QDate& fim) {
    auto q = abreConsulta(conexao(), sqlRestosPorGrupo(fim));
    // Power and organ counters of group I and of group II.
    int poder[3] = {0, 0, 0};
    int orgao[3] = {0, 0, 0};
    for (const LinhaRestos& l : linhasDosGrupos(*q)) {
        const QString& modalidade = l.modalidade;
        const QString codigoOrgao = l.orgao.trimmed();
        const int grupo = modalidade == kExceto ? 1 : 2;
        int nivel3 = 0;
        // A power's row takes the next NIVEL_2 and keeps NIVEL_3 at 0, the mark by which
        // SOMA_MODALIDADE and the report recognise it. It also restarts the organ numbering, which
        // goes in steps of 10.
        if (codigoOrgao.isEmpty()) {
            ++poder[grupo];
            orgao[grupo] = 10;
        } else {
            nivel3 = orgao[grupo];
            orgao[grupo] += 10;
        }
        // The name must be spelled as in kValores; one that is not found gives 0 and no error.
        auto valor = [&](const char* coluna) {
            for (size_t k = 0; k < std::size(kValores); ++k)
                if (qstrcmp(kValores[k].coluna, coluna) == 0)
                    return l.valores[k].valor();
            return 0.0;
        };
        // After the loop this holds the entity kind of the last row, which SOMA_MODALIDADE then
        // writes on the total lines.
        m_ultimoTipo = l.tipo;
        AnnexRows::Row& row =
            m_linhas.append({{QStringLiteral("BIMESTRE"), BIMESTRE()},
                             {QStringLiteral("NIVEL_1"), grupo},
                             {QStringLiteral("NIVEL_2"), poder[grupo]},
                             {QStringLiteral("NIVEL_3"), nivel3},
                             {QStringLiteral("DESCRICAO"), l.nome},
                             {QStringLiteral("TIPO_MODALIDADE"), modalidade},
                             {QStringLiteral("ORGAO"), codigoOrgao.isEmpty() ? l.poder : codigoOrgao},
                             {QStringLiteral("TIPO_ENTIDADE"), m_ultimoTipo}});
        // Kept unconverted so that the balances are worked out on the original amounts. With 1000
        // and 500 carried over, 100 cancelled and 900 paid, the processed balance is 1500 - 1000 =
        // 500.
        const double procAnteriores = valor("RESTOS_PROC_ANOS_ANTERIORES");
        const double procAnterior = valor("RESTOS_PROC_ANO_ANTERIOR");
        const double procPagos = valor("PAGO_RESTOS_PROC");
        const double procCancelados = valor("CANCELADO_RESTOS_PROC");
        const double nprocAnteriores = valor("RESTOS_NPROC_ANOS_ANTERIORES");
        const double nprocAnterior = valor("RESTOS_NPROC_ANO_ANTERIOR");
        const double nprocPagos = valor("PAGO_RESTOS_NPROC");
        const double nprocCancelados = valor("CANCELADO_RESTOS_NPROC");
        // Applies the period's divisor as the value is stored. The two balances are converted
        // once, after their arithmetic, and not derived from columns already converted.
        auto set = [&](const char* coluna, double v) {
            m_linhas.setValue(row, QString::fromLatin1(coluna), valorAnexo(v, parametros().divisor));
        };
        set("RESTOS_PROC_ANOS_ANTERIORES", procAnteriores);
        set("RESTOS_PROC_ANO_ANTERIOR", procAnterior);
        set("RESTOS_PROC_PAGOS", procPagos);
        set("RESTOS_PROC_CANCELADOS", procCancelados);
        set("RESTOS_NPROC_ANOS_ANTERIORES", nprocAnteriores);
        set("RESTOS_NPROC_ANO_ANTERIOR", nprocAnterior);
        set("RESTOS_NPROC_LIQUIDADOS", valor("LIQUIDADO_RESTOS_NPROC"));
        set("RESTOS_NPROC_PAGOS", nprocPagos);
        set("RESTOS_NPROC_CANCELADOS", nprocCancelados);
        // Settled amounts do not lower the not-processed balance.
        set("RESTOS_PROC_SALDO", (procAnteriores + procAnterior) - (procCancelados + procPagos));
        set("RESTOS_NPROC_SALDO", (nprocAnteriores + nprocAnterior) - (nprocCancelados + nprocPagos));
        // Unlike the two balances, the total adds the stored, converted figures, so that column L
        // agrees with e + k as printed. The row is passed on without the divisor, which is already
        // applied to both terms.
        m_linhas.setValue(row, QStringLiteral("RESTOS_SALDO_TOTAL"),
                          Arredonda(m_linhas.value(row, QStringLiteral("RESTOS_PROC_SALDO")) +
                                        m_linhas.value(row, QStringLiteral("RESTOS_NPROC_SALDO")),
                                    2));
    }
}

void TDM_RREO_ANEXO7::SOMA_MODALIDADE(int linha, const QString& modalidade) {
    auto campo = [](const AnnexRows::Row& r, const char* c) {
        return r.campos.value(QString::fromLatin1(c));
    };
    // The values summed are those already converted by the divisor, so a total is the sum of the
    // rows as stored. Organ rows are left out by the NIVEL_3 test, since their amounts are already
    // in their power's row.
    QList<double> somas(m_linhas.valueColumns().size(), 0.0);
    for (const AnnexRows::Row& r : std::as_const(m_linhas.rows()))
        if (campo(r, "NIVEL_3").toInt() == 0 && campo(r, "TIPO_MODALIDADE").toString() == modalidade)
            for (qsizetype i = 0; i < somas.size(); ++i)
                somas[i] += r.valores.at(i);
    // A separate pass, so the line is written after the sums are complete.
    for (AnnexRows::Row& r : m_linhas.rows()) {
        if (campo(r, "NIVEL_1").toInt() != linha || campo(r, "NIVEL_3").toInt() != 0)
            continue;
        for (qsizetype i = 0; i < somas.size(); ++i)
            r.valores[i] = Arredonda(somas.at(i), 2);
        // With no detail rows there is no entity kind, and the column is stored as null instead of
        // an empty text.
        r.campos.insert(QStringLiteral("TIPO_ENTIDADE"),
                        m_ultimoTipo.isEmpty() ? QVariant() : QVariant(m_ultimoTipo));
        return; // the fixed line, the first of its group
    }
}

// Tells whether a carried-over commitment, leaving out negative ones, has a missing or too short
// unit or classification of the previous exercise. Such commitments matter because the unit
// decides the row they go to, or whether they go to one, and the classification decides their
// modality. It runs its own queries and touches neither m_linhas nor the table.
bool TDM_RREO_ANEXO7::VERIFICA_RESTOS() {
    const QString base =
        QStringLiteral("SELECT FIRST 1 Z.PKEMP FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
                       "INNER JOIN DESFOR F ON F.CODIF = Z.CODIF "
                       "WHERE Y.BALCO LIKE '3211%' AND Z.VADEM >= 0 ");
    // Either column is enough to give true, so the second query runs only when the first finds
    // nothing. A column name cannot be a bound parameter, hence its insertion into the text.
    for (const char* coluna : {"CODLO_ANT", "CATEC_ANT"}) {
        dataset::Query q(conexao());
        q.setSql(
            base +
            QStringLiteral("AND (Z.%1 IS NULL OR CHAR_LENGTH(Z.%1) < 5)").arg(QString::fromLatin1(coluna)));
        q.open();
        if (!q.isEmpty())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Report

namespace {

constexpr double kLargura = 277;
constexpr double kLarguraOrgao = 10;
constexpr double kLarguraDescricao = 61;
// The width left after the organ and description, shared by the twelve value columns: (277 - 10 -
// 61) / 12, about 17.17.
constexpr double kLarguraValor = (kLargura - kLarguraOrgao - kLarguraDescricao) / 12;
constexpr double kOrgaoX = 1.588;      // organ code of power, group and total rows
constexpr double kDescricaoX = 11.377; // their description
constexpr double kRecuoOrgao = 1.56;   // organ rows: code at 3.148, name at 12.937
const QColor kSombra(224, 224, 224);

// Left edge of value column i, counted from 0: column 0 starts at 71 and column 5, the first of
// those not processed, at about 156.8. Column 11 ends at 277, the full width.
double colunaX(int i) {
    return kLarguraOrgao + kLarguraDescricao + i * kLarguraValor;
}

report::Item titulo(double y, const QString& texto, double pontos = 9) {
    return report::label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(pontos);
}

} // namespace

// Builds the layout over rows the caller supplies. The report keeps only their address, so the
// source must outlive it.
report::Report TDM_RREO_ANEXO7::relatorio(report::RowSource& rows) {
    using namespace report;
    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.rows = &rows;

    // The last month of the bimester: number 3 gives 6, so the period reads January to June.
    const int mesFinal = 2 * parametros().numeroPeriodo();
    rel.title.heightMm = 34;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        titulo(5, QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO")),
        titulo(9.5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(14, QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL"), 8),
        label({0, 19, kLargura, 4}, QStringLiteral("PERIODO: Janeiro a %1 %2/BIMESTRE %3")
                                        .arg(MesExtenso(mesFinal))
                                        .arg(Ano())
                                        .arg(parametros().periodoReferencia))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 24, 200, 4}, QStringLiteral("RREO – Anexo 7 (LRF, art. 53, inciso V)")).sized(7),
        label({200, 24, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
        label({0, 29, kLargura, 4}, QStringLiteral("Em 31 de Dezembro %1").arg(Ano() - 1))
            .named(QStringLiteral("lblDezembro"))
            .aligned(Qt::AlignCenter)
            .sized(7),
    };

    // Must have one entry per column of anexo7ValueColumns, in the same order. The letters in the
    // formulas refer to these headings; settlements (h) are absent from the formula for k, as they
    // are from the calculation.
    const QStringList cabecalhos = {QStringLiteral("Exercícios Anteriores\n(a)"),
                                    QStringLiteral("Em 31 de Dezembro\n(b)"),
                                    QStringLiteral("Pagos\n(c)"),
                                    QStringLiteral("Cancelados\n(d)"),
                                    QStringLiteral("Saldo\ne = (a+b)-(c+d)"),
                                    QStringLiteral("Exercícios Anteriores\n(f)"),
                                    QStringLiteral("Em 31 de Dezembro\n(g)"),
                                    QStringLiteral("Liquidados\n(h)"),
                                    QStringLiteral("Pagos\n(i)"),
                                    QStringLiteral("Cancelados\n(j)"),
                                    QStringLiteral("Saldo\nk = (f+g)-(i+j)"),
                                    QStringLiteral("SALDO TOTAL\nL = (e+k)")};
    // The headings print under the titles on the first page and on top of every following page.
    rel.columnHeader.heightMm = 14;
    // The group headings span columns 0 to 4 and 5 to 10. Column 11, the overall balance, belongs
    // to neither and has no heading above its own.
    rel.columnHeader.items = {
        label({0, 0, kLarguraOrgao + kLarguraDescricao, 14}, QStringLiteral("PODER / ÓRGÃO")).bold().sized(6),
        label({colunaX(0), 0, 5 * kLarguraValor, 4}, QStringLiteral("RESTOS A PAGAR PROCESSADOS"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(6),
        label({colunaX(5), 0, 6 * kLarguraValor, 4}, QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS"))
            .aligned(Qt::AlignCenter)
            .bold()
            .sized(6),
    };
    // Placed 4 below the top, under the group headings, and 10 high, which fills the band's height
    // of 14.
    for (int i = 0; i < cabecalhos.size(); ++i)
        rel.columnHeader.items.append(label({colunaX(i), 4, kLarguraValor, 10}, cabecalhos.at(i))
                                          .aligned(Qt::AlignCenter)
                                          .bold()
                                          .sized(5)
                                          .wrapped());

    const QString formato = formatoValor(parametros().divisor);
    // Organ rows are indented under their power and go without the shading
    // of the power, group and total rows.
    const auto orgao = [](const RowValues& row) { return row.value(QStringLiteral("NIVEL_3")).toInt() != 0; };
    // Captures the test by copy, as the shading rule does, because the report calls these
    // functions for each row after this method has returned.
    const auto recuo = [orgao](const RowValues& row) { return orgao(row) ? kRecuoOrgao : 0.0; };
    rel.detail.heightMm = 4;
    // The description's width leaves room for the indent: 11.377 + 1.56 + 58.063 = 71, so even an
    // indented name ends where the first value column begins.
    rel.detail.items = {
        rectangle({0, 0, kLargura, 4}, 0)
            .named(QStringLiteral("faixa"))
            .filled(kSombra)
            .shownWhen([orgao](const RowValues& row) { return !orgao(row); }),
        field({kOrgaoX, 0, kLarguraOrgao - kOrgaoX, 4}, QStringLiteral("ORGAO")).sized(6).indentedBy(recuo),
        field({kDescricaoX, 0, kLarguraOrgao + kLarguraDescricao - kDescricaoX - kRecuoOrgao, 4},
              QStringLiteral("DESCRICAO"))
            .sized(6)
            .wrapped()
            .indentedBy(recuo),
    };
    const QStringList valores = anexo7ValueColumns();
    // Field i goes at colunaX(i), the same position as heading i. The format depends on the
    // divisor, but the values are not divided again, since they are stored converted.
    for (int i = 0; i < valores.size(); ++i)
        rel.detail.items.append(field({colunaX(i), 0, kLarguraValor, 4}, valores.at(i), formato)
                                    .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                    .sized(6));

    rel.summary.heightMm = 60;
    rel.summary.items = {
        memo({0, 2, kLargura, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
        memo({0, 11, kLargura, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };
    rel.summary.items.append(itensAssinaturas(22, kLargura));

    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    preparaNotas(rel, BIMESTRE(), AvisoNota::Informacao);
    return rel;
}

// The ordering by levels rebuilds the annex from the table: a group's fixed line has 0 in NIVEL_2
// and comes first, then each power followed by its organs 10, 20 and so on, and the grand total of
// group 3 last.
void TDM_RREO_ANEXO7::IMPRIMIR() {
    auto q = linhasGravadas(
        {QStringLiteral(
             "SELECT * FROM ANEXO_RREO_07 WHERE BIMESTRE = :BIMESTRE ORDER BY NIVEL_1, NIVEL_2, NIVEL_3"),
         {{QStringLiteral("BIMESTRE"), BIMESTRE()}}});
    // The report points to this local source, so both have to stay in scope until imprime returns.
    report::TableRowSource linhas = linhasRelatorio(*q);
    report::Report rel = relatorio(linhas);
    imprime(rel);
}

} // namespace zuvera::fiscal::rreo
