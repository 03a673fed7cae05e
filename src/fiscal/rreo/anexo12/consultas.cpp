#include "fiscal/condicao_sql.h"
#include "fiscal/listagem_empenhos.h"
#include "fiscal/rreo/anexo12/regras.h"
#include "fiscal/rreo/anexo8/texto_sql.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <QRegularExpression>
#include <set>
#include <stdexcept>

namespace zuvera::fiscal::rreo::regras12 {

// The statements of the queried lines, the builders by name and the health
// expense listing.
namespace {

// How a statement renders a condition's tokens.
struct Aliases {
    QString card;
    QString elemento;
    QString subfuncao;
};

QString renderiza(QString c, const Aliases& a) {
    c.replace(QStringLiteral("{E}"), a.elemento);
    c.replace(QStringLiteral("{SF}"), a.subfuncao);
    c.replace(QStringLiteral("{C}"), a.card);
    return c;
}

// The line condition as written on the commitment Y of budget line D;
// 2022's national rules read the commitment's treasury element alone.
Aliases principal(bool soTesouro) {
    return {QStringLiteral("D"),
            soTesouro ? QStringLiteral("Y.CATEC_STN") : QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)"),
            QStringLiteral("D.SUBFUNCAO")};
}
// On the budget line alone: its appropriation changes, and the lines B of the statement.
const Aliases kCD = {QStringLiteral("D"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"),
                     QStringLiteral("D.SUBFUNCAO")};
const Aliases kCB = {QStringLiteral("B"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"),
                     QStringLiteral("B.SUBFUNCAO")};
// On a consortium's budget line Y and its detail CPD.
const Aliases kCC = {QStringLiteral("Y"), QStringLiteral("COALESCE(CPD.CATEC_STN, CPD.CATEC)"),
                     QStringLiteral("SUBSTRING(Y.CFPRO FROM 4 FOR 3)")};

// The passes per table read each element once, as a column of the rows
// they weigh (the engine prepares a COALESCE at every place it is
// written, and the passes write the element in every line's condition).
const Aliases kCDPassagem = {QStringLiteral("D"), QStringLiteral("D.ELEMENTO_CARTAO"),
                             QStringLiteral("D.SUBFUNCAO")};
Aliases principalPassagem(bool soTesouro) {
    return {QStringLiteral("D"),
            soTesouro ? QStringLiteral("Y.CATEC_STN") : QStringLiteral("Y.ELEMENTO_EXECUCAO"),
            QStringLiteral("D.SUBFUNCAO")};
}
const Aliases kCCPassagem = {QStringLiteral("Y"), QStringLiteral("CPD.ELEMENTO_CONSORCIO"),
                             QStringLiteral("SUBSTRING(Y.CFPRO FROM 4 FOR 3)")};
// The budget lines as the passes read them: with their own element.
const QString kFichasDasPassagens =
    QStringLiteral("(SELECT D.*, COALESCE(D.CATEC_STN, D.CATEC) AS ELEMENTO_CARTAO FROM DESDIS D)");
const QString kFichasPassagem = kFichasDasPassagens + QStringLiteral(" D");

// ---------------------------------------------------------------------------
// Statements.

const QString kDataFim = QStringLiteral(":DATA_FIM");
const QString kNulo = QStringLiteral("CAST(NULL AS NUMERIC(18,2))");
// Where a pass by predicates takes its key and predicate columns.
const QString kColunasDasLinhas = QStringLiteral("{COLUNAS_DAS_LINHAS}");

QVariantMap dataFim(const Anexo12Run& run) {
    return {{QStringLiteral("DATA_FIM"), run.dataFim}};
}

AnnexStatement consultaReceita(const Anexo12Run& run, const RegraReceita& regra) {
    const QString propria = QString(regra.r).replace(QStringLiteral("{R}"), QStringLiteral("A"));
    const QString deduzida = QString(regra.deducao.isEmpty() ? regra.r : regra.deducao)
                                 .replace(QStringLiteral("{R}"), QStringLiteral("C"));
    QString sql = QStringLiteral(
        "WITH PREVISAO_RECEITA AS (SELECT SUM(A.TOTOR) AS VALORINICIAL, "
        "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z WHERE Z.FICHA = A.FICHA AND Z.DTLAN <= :DATA_FIM), 0) "
        "AS ALTERACAO, "
        "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z WHERE Z.FICHA = A.FICHA AND Z.DTLAN <= :DATA_FIM), 0) "
        "AS ARRECADACAO_ACUMULADA "
        "FROM RECDIS A WHERE A.EXTRA = 'N' AND ");
    sql += propria + QStringLiteral(" GROUP BY A.FICHA ");
    // Deduction accounts A of the deducted accounts C, by budgeted deduction B.
    sql += QStringLiteral(
        "UNION ALL SELECT SUM(B.VALOR) AS VALORINICIAL, "
        "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z WHERE Z.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA "
        "AND Z.DTLAN <= :DATA_FIM), 0) AS ALTERACAO, "
        "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z WHERE Z.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA "
        "AND Z.DTLAN <= :DATA_FIM), 0) AS ARRECADACAO_ACUMULADA "
        "FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
        "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
        "WHERE A.EXTRA = 'N' AND A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' AND A.CODRE NOT LIKE '95%' "
        "AND A.CODRE NOT LIKE '97%' AND ");
    sql += deduzida + QStringLiteral(" GROUP BY A.FICHA, B.FICHA) ");
    sql += QStringLiteral(
        "SELECT SUM(VALORINICIAL) AS VlPrevisto, SUM(VALORINICIAL + ALTERACAO) AS VlAtualizado, "
        "SUM(ARRECADACAO_ACUMULADA) AS VlAcumulado FROM PREVISAO_RECEITA");
    return {sql, dataFim(run)};
}

// The consortiums' execution of a computed line, as one more row.
QString consorcio(const QString& cc) {
    return QStringLiteral(
               "UNION ALL SELECT 0 AS DOTACAO_INICIAL, 0 AS VLATUALIZADO, "
               "COALESCE(SUM(CPD.VLR_EMPENHADO - CPD.VLR_EMPENHADOA), 0) AS DESPESA_EMP_ACUMULADA, "
               "COALESCE(SUM(CPD.VLR_LIQUIDADO - CPD.VLR_LIQUIDADOA), 0) AS DESPESA_LIQ_ACUMULADA, "
               "COALESCE(SUM(CPD.VLR_PAGO - CPD.VLR_PAGOA), 0) AS DESPESA_PAGA_ACUMULADA "
               "FROM CONSORCIO_PDETALHE CPD "
               "INNER JOIN CONSORCIO_PREST CP ON CP.PK_CONSORCIO_PREST = CPD.FK_CONSORCIO_PREST "
               "INNER JOIN CONSORCIO_FICHA Y ON Y.PK_CONSORCIO_FICHA = CPD.FK_CONSORCIO_FICHA "
               "WHERE ") +
           cc + QStringLiteral(" AND CP.DTCONTABIL <= :DATA_FIM ");
}

AnnexStatement consultaDespesa(const Anexo12Run& run, const RegraDespesa& regra, bool soTesouro) {
    const QString c = renderiza(regra.c, principal(soTesouro));
    const QString cd = renderiza(regra.c, kCD);
    const QString cb = renderiza(regra.c, kCB);
    QString sql =
        QStringLiteral("WITH PREVISAO_DESPESA AS (SELECT COALESCE(SUM(B.DOTAC), 0) AS DOTACAO_INICIAL, "
                       "COALESCE(SUM(B.DOTAC), 0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                       "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
        cd +
        QStringLiteral(
            " AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM), 0) AS VLATUALIZADO, "
            "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
            "WHERE ") +
        c + u' ' + run.comDespesaPessoal +
        QStringLiteral(
            " AND Y.DATAE <= :DATA_FIM AND D.EXTRA = 'N' AND Y.FICHA = B.FICHA), 0) "
            "AS DESPESA_EMP_ACUMULADA, "
            "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
            "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
        c +
        QStringLiteral(" AND V.DATAE <= :DATA_FIM AND D.EXTRA = 'N' AND Y.FICHA = B.FICHA), 0) "
                       "AS DESPESA_LIQ_ACUMULADA") +
        colunaPaga(run, c) + QStringLiteral("FROM DESDIS B WHERE ") + cb +
        QStringLiteral(" AND B.EXTRA = 'N' GROUP BY B.FICHA ");
    if (regra.consorcio)
        sql += consorcio(renderiza(regra.c, kCC));
    sql += QStringLiteral(") SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS DOT_ATUAL, "
                          "SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS "
                          "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           run.sqlRpNaoProcessado + QStringLiteral("FROM PREVISAO_DESPESA");
    return {sql, dataFim(run)};
}

// GO's expense statement: one ungrouped row over every card of the line,
// its commitments and payments not tied to a card; classes on CATEC.
AnnexStatement consultaDespesaGO(const Anexo12Run& run, const RegraDespesa& regra) {
    const QString c =
        renderiza(regra.c, {QStringLiteral("D"), QStringLiteral("Y.CATEC"), QStringLiteral("D.SUBFUNCAO")});
    const QString cd =
        renderiza(regra.c, {QStringLiteral("D"), QStringLiteral("D.CATEC"), QStringLiteral("D.SUBFUNCAO")});
    const QString cb =
        renderiza(regra.c, {QStringLiteral("B"), QStringLiteral("B.CATEC"), QStringLiteral("B.SUBFUNCAO")});
    const QString sql =
        QStringLiteral("WITH PREVISAO_DESPESA AS (SELECT COALESCE(SUM(B.DOTAC), 0) AS DOTACAO_INICIAL, "
                       "COALESCE(SUM(B.DOTAC), 0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                       "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
        cd +
        QStringLiteral(" AND D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM), 0) AS VLATUALIZADO, "
                       "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
                       "WHERE ") +
        c + u' ' + run.comDespesaPessoal +
        QStringLiteral(
            " AND Y.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_EMP_ACUMULADA, "
            "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
            "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
        c + QStringLiteral(" AND V.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_LIQ_ACUMULADA") +
        colunaPaga(run, c) + QStringLiteral("FROM DESDIS B WHERE ") + cb +
        QStringLiteral(
            " AND B.EXTRA = 'N') SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS "
            "DOT_ATUAL, SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS "
            "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
        run.sqlRpNaoProcessado + QStringLiteral("FROM PREVISAO_DESPESA");
    return {sql, dataFim(run)};
}

// Line 107 of the alternative 2022 rules: the spending on transferred
// resources as the ledger holds it, per budget line.
AnnexStatement consultaRazao107(const Anexo12Run& run) {
    const QString elementoRazao = QStringLiteral("REPLACE(COALESCE(CDCATEC_STN, CDCATEC), '.', '')");
    QStringList subfuncoes = kSubfuncoes;
    for (const QString& s : subfuncoesNaoSaude({}))
        subfuncoes.append(s);
    QStringList lista;
    for (const QString& s : subfuncoes)
        lista.append(u'\'' + s + u'\'');
    const QString c =
        e({QStringLiteral("CDFUNCAO = '10'"), QStringLiteral("CDSUBFUNCAO IN (%1)").arg(lista.join(u',')),
           algum(QStringLiteral("FONTE_STN"), {"_.600", "_.601", "_.602", "_.603", "_.604", "_.621", "_.622",
                                               "_.631", "_.632", "_.633", "_.636", "_.706", "_.710"}),
           ou({e({elementoRazao + QStringLiteral(" LIKE '3%'"),
                  nenhum(elementoRazao,
                         {"3171", "3173", "3174", "3271", "3273", "3274", "3371", "3373", "3374"})}),
               e({elementoRazao + QStringLiteral(" LIKE '4%'"),
                  nenhum(elementoRazao,
                         {"4471", "4473", "4474", "4571", "4573", "4574", "4671", "4673", "4674"})})})});
    struct Selecao {
        int coluna;
        bool credora;
        QStringList contas;
    };
    const QList<Selecao> selecoes = {
        {0, false, {"52211", "7531"}},
        {1, false, {"52211", "52212", "52219", "7531"}},
        {2, true, {"62213", "8532"}},
        {3, true, {"6221303", "6221304", "6221307", "85323", "85324", "85327"}},
        {4, true, {"6221304", "85324"}},
    };
    const QStringList nomes = {"DOTACAO_INICIAL", "VLATUALIZADO", "DESPESA_EMP_ACUMULADA",
                               "DESPESA_LIQ_ACUMULADA", "DESPESA_PAGA_ACUMULADA"};
    QStringList partes;
    for (const Selecao& s : selecoes) {
        QStringList colunas = {QStringLiteral("FICHA_DES AS FICHA")};
        for (int i = 0; i < nomes.size(); ++i) {
            const QString valor = i != s.coluna ? QStringLiteral("0")
                                  : s.credora   ? QStringLiteral("SUM(CREDI) - SUM(DEBIT)")
                                                : QStringLiteral("SUM(DEBIT) - SUM(CREDI)");
            colunas.append(QStringLiteral("CAST(%1 AS NUMERIC(14,2)) AS %2").arg(valor, nomes.at(i)));
        }
        partes.append(
            QStringLiteral("SELECT %1 FROM CONDIA_OXB WHERE %2 AND %3 AND FICHA_DES IS NOT NULL "
                           "AND DATAE <= :DATA_FIM GROUP BY FICHA_DES")
                .arg(colunas.join(QStringLiteral(", ")), c, algum(QStringLiteral("BALCO"), s.contas)));
    }
    const QString sql =
        QStringLiteral(
            "WITH PREVISAO_DESPESA AS (%1) SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, "
            "SUM(VLATUALIZADO) AS DOT_ATUAL, SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
            "SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ")
            .arg(partes.join(QStringLiteral(" UNION "))) +
        run.sqlRpNaoProcessado + QStringLiteral("FROM PREVISAO_DESPESA");
    return {sql, dataFim(run)};
}

// Lines 55 and 56 (kind 3) and 67 and 68 (kind 4): the exercise's execution
// of the application modalities that make up for an earlier shortfall, by
// the year the shortfall belongs to (`anoRef`, the previous exercise for
// lines 55 and 67, that before it and earlier for 56 and 68).
int primeiraLinhaControle(bool restos) {
    return restos ? 67 : 55;
}

// The allotments a control line reads: those of its application modalities.
QString modalidadesControle(bool restos) {
    return QStringLiteral("D.modalidade IN %1")
        .arg(restos ? QStringLiteral("('35','45','75','95')") : QStringLiteral("('36','46','76','96')"));
}

QString condicaoControle(int codigoLinha, bool restos, const QString& anoRef) {
    return QStringLiteral("%1  AND Y.ANO_REF %2 %3 ")
        .arg(modalidadesControle(restos),
             codigoLinha == primeiraLinhaControle(restos) ? QStringLiteral("=") : QStringLiteral("<="),
             anoRef);
}

QString anoControle(const Anexo12Run& run, int codigoLinha, bool restos) {
    return QString::number(run.ano - (codigoLinha == primeiraLinhaControle(restos) ? 1 : 2));
}

AnnexStatement consultaControle(const Anexo12Run& run, int codigoLinha, bool restos) {
    const int anterior = primeiraLinhaControle(restos);
    if (codigoLinha != anterior && codigoLinha != anterior + 1)
        throw std::invalid_argument("annex 12 control line without a condition: " +
                                    std::to_string(codigoLinha));
    const QString k = condicaoControle(codigoLinha, restos, QStringLiteral(":ANO_REF"));
    const QString juncao =
        QStringLiteral("INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = "
                       "Y.FICHA WHERE ");
    const QString sql =
        QStringLiteral(
            "WITH CONTROLE_PERCENTUAL AS (SELECT '' AS TIPO, "
            "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
        k +
        QStringLiteral("AND Y.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_EMP_ACUMULADA, "
                       "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V ") +
        juncao + k +
        QStringLiteral("AND V.DATAE <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_LIQ_ACUMULADA, "
                       "COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V ") +
        juncao + k +
        QStringLiteral(
            "AND V.DTLAN <= :DATA_FIM AND D.EXTRA = 'N'), 0) AS DESPESA_PAGA_ACUMULADA FROM CADCLI) "
            "SELECT SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS "
            "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA FROM CONTROLE_PERCENTUAL");
    QVariantMap params = dataFim(run);
    params.insert(QStringLiteral("ANO_REF"), anoControle(run, codigoLinha, restos));
    return {sql, params};
}

// The unpaid commitments of health's own resources carried into the
// exercise, by the year they were registered.
// `recursos` is the resource condition on the commitment XE.
AnnexStatement consultaRestos(const Anexo12Run& run, const QString& recursos) {
    const QString base =
        QStringLiteral("FROM DESPES XE INNER JOIN DESDIS XD ON XD.FICHA = XE.FICHA WHERE XD.EXTRA = 'S' AND "
                       "XD.BALCO LIKE '3211%' AND XE.CFPRO_ANT LIKE '10%' AND ") +
        recursos + QStringLiteral(" AND XD.RPROC = 'N' ");
    const QString ano = QStringLiteral("COALESCE(XE.ANO_RESTO, EXTRACT(YEAR FROM XE.DATAE))");
    const QString doAno = QStringLiteral("AND ") + ano + QStringLiteral(" = X.ANO ");
    const QString condicoes = base.mid(base.indexOf(QStringLiteral("WHERE ")) + 6);
    // The amounts unpaid at the end date, of every year at once: the
    // procedure is read once; those at each year's end, once per year.
    const QString apagar =
        QStringLiteral("SELECT ") + ano +
        QStringLiteral(", CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION), ") + kNulo +
        QStringLiteral(", A.APAGAR, ") + kNulo +
        QStringLiteral(
            " FROM CALCULA_APAGAR(:DATA_FIM) A INNER JOIN DESPES XE ON XE.PKEMP = A.PKEMP INNER JOIN "
            "DESDIS XD ON XD.FICHA = XE.FICHA WHERE ") +
        condicoes + QStringLiteral("AND ") + ano + QStringLiteral(" IS NOT NULL");
    const QString parcela =
        QStringLiteral("COALESCE((SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR('31.12.' || X.ANO) A INNER JOIN "
                       "DESPES XE ON XE.PKEMP = A.PKEMP INNER JOIN DESDIS XD ON XD.FICHA = XE.FICHA WHERE ") +
        condicoes + doAno + QStringLiteral("), 0)");
    const QString porAno =
        QStringLiteral("SELECT X.ANO, COALESCE((SELECT CAST(SUM(XE.VADEM) AS DOUBLE PRECISION) ") + base +
        doAno +
        QStringLiteral("AND EXTRACT(YEAR FROM XE.DATAE) <= :ANO_ANTERIOR), 0) AS INSCRITOS, "
                       "COALESCE((SELECT CAST(SUM(XE.VADEM * -1) AS DOUBLE PRECISION) ") +
        base + doAno +
        QStringLiteral(
            "AND XE.VADEM < 0 AND XE.DATAE <= :DATA_FIM), 0) AS CANCELADOS, "
            "COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P INNER JOIN DESPES XE ON XE.PKEMP = "
            "P.PKEMP INNER JOIN DESDIS XD ON XD.FICHA = XE.FICHA WHERE ") +
        condicoes + doAno + QStringLiteral("AND P.DTLAN <= :DATA_FIM), 0) AS PAGOS, ") + kNulo +
        QStringLiteral(" AS APAGAR, ") + parcela + QStringLiteral(" AS PARCELA FROM (SELECT DISTINCT ") +
        ano + QStringLiteral(" AS ANO ") + base + QStringLiteral(") X");
    const QString sql =
        QStringLiteral("SELECT R.ANO, SUM(R.INSCRITOS) AS INSCRITOS, SUM(R.CANCELADOS) AS CANCELADOS, "
                       "SUM(R.PAGOS) AS PAGOS, COALESCE(SUM(R.APAGAR), 0) AS APAGAR, SUM(R.PARCELA) AS "
                       "PARCELA FROM (") +
        porAno + QStringLiteral(" UNION ALL ") + apagar + QStringLiteral(") R GROUP BY R.ANO ORDER BY R.ANO");
    QVariantMap params = dataFim(run);
    params.insert(QStringLiteral("ANO_ANTERIOR"), run.ano - 1);
    return {sql, params};
}

AnnexStatement consultaRestos2019(const Anexo12Run& run) {
    return consultaRestos(
        run, QStringLiteral(
                 "(XE.FONTE_STN LIKE '_.211%' OR (XE.FONTE_STN LIKE '_.001%' AND XE.TIPO_MSC = 'SD'))"));
}

// GO from 2023: the minimum's resources of the 2023 classification.
AnnexStatement consultaRestos2023GO(const Anexo12Run& run) {
    return consultaRestos(
        run, QStringLiteral(
                 "(XE.FONTE_STN LIKE '_.500%' OR (XE.FONTE_STN LIKE '_.502%' AND XE.COMPFR_STN = '1002'))"));
}

template <typename Regra> const Regra& regraDaLinha(const QList<Regra>& regras, int codigo) {
    for (const Regra& r : regras)
        if (r.codigo == codigo)
            return r;
    // An unconditioned statement would total every account.
    throw std::invalid_argument("annex 12 line without a condition: " + std::to_string(codigo));
}

// How an expense builder writes its lines' statements: on the
// commitment's treasury element alone, on its element (the treasury's or
// else its own), or in GO's ungrouped statement.
enum class FormaDespesa { Tesouro, Elemento, GO };

// The rules behind a revenue or an expense builder.
struct RegrasDoConstrutor {
    std::function<RegrasReceita(const Anexo12Run&)> receita;
    std::function<RegrasDespesa(const Anexo12Run&)> despesa;
    FormaDespesa forma = FormaDespesa::Tesouro;
};

RegrasDoConstrutor receitas(const RegrasReceita& (*regras)()) {
    return {[regras](const Anexo12Run&) { return regras(); }, {}};
}

RegrasDoConstrutor despesas(const RegrasDespesa& (*regras)(), FormaDespesa forma) {
    return {{}, [regras](const Anexo12Run&) { return regras(); }, forma};
}

const std::map<QString, RegrasDoConstrutor>& regrasDosConstrutores() {
    static const std::map<QString, RegrasDoConstrutor> r = {
        {"GetFiltroReceita2019", receitas(receita2019)},
        {"GetFiltroReceita2020", receitas(receita2020)},
        {"GetFiltroReceita2022", receitas(receita2022)},
        {"GetFiltroReceita2022RS", receitas(receita2022RS)},
        {"GetFiltroReceita2022Layout1506", receitas(receita2022Layout1506)},
        {"GetFiltroReceita2023", receitas(receita2023)},
        {"GetFiltroReceita2025", receitas(receita2025)},
        {"GetFiltroReceita2019GO", receitas(receita2019)},
        {"GetFiltroReceita2023GO", receitas(receita2023GO)},
        {"GetFiltroDespesa2019", despesas(despesa2019, FormaDespesa::Tesouro)},
        {"GetFiltroDespesa2020", despesas(despesa2020, FormaDespesa::Tesouro)},
        {"GetFiltroDespesa2019RO", despesas(despesa2019RO, FormaDespesa::Tesouro)},
        {"GetFiltroDespesa2020RO", despesas(despesa2020RO, FormaDespesa::Tesouro)},
        {"GetFiltroDespesa2019GO", despesas(despesa2019GO, FormaDespesa::GO)},
        {"GetFiltroDespesa2023GO", despesas(despesa2023GO, FormaDespesa::GO)},
        {"GetFiltroDespesa2022", despesas(despesa2022, FormaDespesa::Tesouro)},
        // Line 107 of these rules reads the ledger (consultaRazao107).
        {"GetFiltroDespesa2022Layout1506", despesas(despesa2022Layout1506, FormaDespesa::Elemento)},
        {"GetFiltroDespesa2023", despesas(despesa2023, FormaDespesa::Elemento)},
        {"GetFiltroDespesa2025",
         {{}, [](const Anexo12Run& run) { return despesa2025(run.excetoCatec); }, FormaDespesa::Elemento}},
    };
    return r;
}

const RegrasDoConstrutor* regrasDoConstrutor(const QString& builder) {
    const auto it = regrasDosConstrutores().find(builder);
    return it == regrasDosConstrutores().end() ? nullptr : &it->second;
}

using Construtor = std::function<AnnexStatement(const Anexo12Run&, int)>;

Construtor construtor(const RegrasDoConstrutor& r) {
    if (r.receita)
        return [r](const Anexo12Run& run, int codigo) {
            return consultaReceita(run, regraDaLinha(r.receita(run), codigo));
        };
    return [r](const Anexo12Run& run, int codigo) {
        const RegrasDespesa regras = r.despesa(run);
        const RegraDespesa& regra = regraDaLinha(regras, codigo);
        return r.forma == FormaDespesa::GO ? consultaDespesaGO(run, regra)
                                           : consultaDespesa(run, regra, r.forma == FormaDespesa::Tesouro);
    };
}

const std::map<QString, Construtor>& construtores() {
    static const std::map<QString, Construtor> c = [] {
        std::map<QString, Construtor> m = {
            {"GetFiltroRestos2019", [](const Anexo12Run& run, int) { return consultaRestos2019(run); }},
            {"GetFiltroRestos2019GO", [](const Anexo12Run& run, int) { return consultaRestos2019(run); }},
            {"GetFiltroRestos2023GO", [](const Anexo12Run& run, int) { return consultaRestos2023GO(run); }},
        };
        for (const auto& [nome, regras] : regrasDosConstrutores())
            m.emplace(nome, construtor(regras));
        const Construtor layout1506 = m.at(QStringLiteral("GetFiltroDespesa2022Layout1506"));
        m[QStringLiteral("GetFiltroDespesa2022Layout1506")] = [layout1506](const Anexo12Run& run,
                                                                           int codigo) {
            return codigo == 107 ? consultaRazao107(run) : layout1506(run, codigo);
        };
        return m;
    }();
    return c;
}

// The control statements of 2020 to 2025 are one text.
bool controle(const QString& builder, bool& restos) {
    for (const char* ano : {"2020", "2022", "2023"}) {
        if (builder == QStringLiteral("GetFiltroControlePercentual") + QString::fromLatin1(ano)) {
            restos = false;
            return true;
        }
        if (builder == QStringLiteral("GetFiltroControleRestos") + QString::fromLatin1(ano)) {
            restos = true;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// One pass per table. Each table's rows are summed by what the lines test
// (the revenue record, or the deduction record with the record it deducts;
// the allotment; the allotment with the commitment's classes and the year
// its shortfall belongs to, for the commitments, liquidations and payments
// read together), and each group says by a column L<kind>_<line> what
// weight it has in each line: 1, 0, or for the control lines the rows of
// CADCLI their statements repeat over. The lines' conditions are those of
// their own statements, written on the same aliases; a condition that does
// not bind as a whole beside the others, or that has no test on the
// allotment alone (testeDaFicha), leaves its line to its own statement. The
// expense passes read only the allotments those tests admit: the health
// lines' few, found by a scan of the allotments, their execution by the
// indexes of the commitment's allotment and of the movement's commitment.

QString peso(const QString& condicao, const QString& valor, int tipo, int codigo) {
    return QStringLiteral("CASE WHEN ") + condicao + QStringLiteral(" THEN ") + valor +
           QStringLiteral(" ELSE 0 END AS L") + QString::number(tipo) + u'_' + QString::number(codigo);
}

QString juntas(const QStringList& colunas) {
    return colunas.join(QStringLiteral(", "));
}

// Each revenue record with its changes and collections up to the end date;
// each deduction record with the record it deducts, its budgeted
// deduction, changes and collections.
PassagemAnexo12 porPredicados(const QString& sql, const QList<std::pair<int, QString>>& linhas, int tipo,
                              bool comFicha, const QString& alias = QStringLiteral("D"),
                              const QString& tabela = kFichasDasPassagens);

QList<PassagemAnexo12> passagensReceita(const RegrasReceita& regras) {
    QList<std::pair<int, QString>> proprias, deduzidas;
    for (const RegraReceita& r : regras) {
        const QString propria = QString(r.r).replace(QStringLiteral("{R}"), QStringLiteral("Y"));
        const QString deduzida = QString(r.deducao.isEmpty() ? r.r : r.deducao)
                                     .replace(QStringLiteral("{R}"), QStringLiteral("Y"));
        if (!semOuNoTopo(propria) || !semOuNoTopo(deduzida))
            continue;
        proprias.append({r.codigo, propria});
        deduzidas.append({r.codigo, deduzida});
    }
    if (proprias.isEmpty())
        return {};
    // Each record with its changes and collections, found by the index of
    // their record.
    const QString registros =
        QStringLiteral("SELECT Y.TOTOR AS VLPREVISTO, Y.TOTOR + COALESCE(Y.ALTERACAO, 0) AS VLATUALIZADO, "
                       "Y.ACUMULADA AS VLACUMULADO, ") +
        kColunasDasLinhas +
        QStringLiteral(" FROM (SELECT Y.*, (SELECT SUM(Z.VALOR) FROM RECALP Z WHERE Z.FICHA = Y.FICHA AND "
                       "Z.DTLAN + 0 <= :DATA_FIM) AS ALTERACAO, (SELECT SUM(Z.VAREC) FROM RECEIT Z WHERE "
                       "Z.FICHA = Y.FICHA AND Z.DTLAN + 0 <= :DATA_FIM) AS ACUMULADA FROM RECDIS Y WHERE "
                       "Y.EXTRA = 'N') Y");
    // Each pair of a deduction record and a record it deducts, with the
    // changes and collections made between them, in one grouped read: the
    // budgeted deductions and the deduction records' changes and
    // collections (found by the index of their record), summed by record
    // and deducted record; a group without a budgeted deduction is no pair.
    const QString deducao =
        QStringLiteral("A.EXTRA = 'N' AND A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' AND A.CODRE NOT LIKE "
                       "'95%' AND A.CODRE NOT LIKE '97%'");
    const QString deducoes =
        QStringLiteral("SELECT U.ORCADO AS VLPREVISTO, U.ORCADO + COALESCE(U.ALTERACAO, 0) AS VLATUALIZADO, "
                       "U.ACUMULADA AS VLACUMULADO, ") +
        kColunasDasLinhas +
        QStringLiteral(
            " FROM (SELECT M.FICHA, M.DEDUZ, SUM(M.ORCADO) AS ORCADO, SUM(M.ALTERACAO) AS ALTERACAO, "
            "SUM(M.ACUMULADA) AS ACUMULADA FROM (SELECT A.FICHA, B.FICHA AS DEDUZ, B.VALOR AS ORCADO, "
            "%2 AS ALTERACAO, %2 AS ACUMULADA, 1 AS PAR FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON "
            "B.CODRE_REF = A.CODRE WHERE %1 UNION ALL SELECT A.FICHA, Z.FICHA_DEDUZ, NULL, Z.VALOR, NULL, 0 "
            "FROM RECDIS A INNER JOIN RECALP Z ON Z.FICHA = A.FICHA WHERE %1 AND Z.FICHA_DEDUZ IS NOT NULL "
            "AND Z.DTLAN + 0 <= :DATA_FIM UNION ALL SELECT A.FICHA, Z.FICHADEDUZ, NULL, NULL, Z.VAREC, 0 "
            "FROM RECDIS A INNER JOIN RECEIT Z ON Z.FICHA = A.FICHA WHERE %1 AND Z.FICHADEDUZ IS NOT NULL "
            "AND Z.DTLAN + 0 <= :DATA_FIM) M GROUP BY M.FICHA, M.DEDUZ HAVING MAX(M.PAR) = 1) U INNER JOIN "
            "RECDIS Y ON Y.FICHA = U.DEDUZ")
            .arg(deducao, kNulo);
    // Both passes test the record Y (the deducted one in the pairs): each
    // predicate once over the distinct values of the records' columns.
    const QString tabela = QStringLiteral("RECDIS");
    return {porPredicados(registros, proprias, kTipoReceita, true, QStringLiteral("Y"), tabela),
            porPredicados(deducoes, deduzidas, kTipoReceita, true, QStringLiteral("Y"), tabela)};
}

// An expense line's condition on the allotment D alone (its appropriation
// and changes), on a group Y of its commitments, liquidations or payments
// joined to D, and on a consortium's group CPD of its budget line Y; and
// a test on D that the first two imply, by which the passes read only the
// allotments some line can count: the line's own condition on D where the
// execution's condition includes it, else testeDaFicha.
struct CondicoesDespesa {
    int codigo;
    QString naFicha;
    QString naExecucao;
    QString noConsorcio;
    QString naFichaLida;
};

std::optional<CondicoesDespesa> condicoesDespesa(const RegraDespesa& regra, FormaDespesa forma) {
    CondicoesDespesa c{regra.codigo, {}, {}, {}, renderiza(testeDaFicha(regra.c), kCD)};
    if (c.naFichaLida.isEmpty())
        return std::nullopt;
    if (forma == FormaDespesa::GO) {
        // GO's statement counts the line's execution whatever its allotment's own class.
        c.naFicha = renderiza(
            regra.c, {QStringLiteral("D"), QStringLiteral("D.CATEC"), QStringLiteral("D.SUBFUNCAO")});
        c.naExecucao = renderiza(
            regra.c, {QStringLiteral("D"), QStringLiteral("Y.CATEC"), QStringLiteral("D.SUBFUNCAO")});
        if (!semOuNoTopo(c.naFicha) || !semOuNoTopo(c.naExecucao))
            return std::nullopt;
        return c;
    }
    c.naFicha = renderiza(regra.c, kCDPassagem);
    const QString daExecucao = renderiza(regra.c, principalPassagem(forma == FormaDespesa::Tesouro));
    if (regra.consorcio)
        c.noConsorcio = renderiza(regra.c, kCCPassagem);
    if (!semOuNoTopo(c.naFicha) || !semOuNoTopo(daExecucao) ||
        (regra.consorcio && !semOuNoTopo(c.noConsorcio)))
        return std::nullopt;
    c.naExecucao = c.naFicha + QStringLiteral(" AND ") + daExecucao;
    c.naFichaLida = c.naFicha;
    return c;
}

// A line the execution passes weigh: its kind and code, its condition on
// a group Y of the execution joined to its allotment D, the weight of a
// group that meets it, and a test on D alone that every such group meets.
struct Marca {
    int tipo;
    int codigo;
    QString condicao;
    QString peso;
    QString naFicha;
};

// The allotments some line of `marcas` can read: the others hold no group
// any line weighs.
QString fichasLidas(const QList<Marca>& marcas) {
    QStringList testes;
    for (const Marca& m : marcas)
        if (!testes.contains(m.naFicha))
            testes << m.naFicha;
    return ou(testes);
}

// The commitments, liquidations and payments up to the end date of the
// allotments the lines can read, summed by allotment, the commitment's
// classes and its shortfall year: each commitment found by its allotment,
// its liquidations and payments by the commitment. `computada` counts as
// committed only the committed expense: it leaves out the commitments of
// kind RD and those derived from one (comDespesaPessoal), said here by a
// join; their liquidations and payments count.
QString passagemExecucao(const QList<Marca>& marcas, bool computada, bool porPredicados = false) {
    // The groups keep the commitment's two codes only where some line tests
    // one of them alone; the others read its element.
    static const QRegularExpression umCodigo(QStringLiteral("(?<![A-Za-z0-9_.])Y\\.CATEC(_STN)?\\b"));
    const bool codigos = std::any_of(marcas.begin(), marcas.end(),
                                     [](const Marca& m) { return m.condicao.contains(umCodigo); });
    const QString chave =
        codigos ? QStringLiteral("U.FICHA, U.CATEC_STN, U.CATEC, U.ANO_REF, U.ELEMENTO_EXECUCAO")
                : QStringLiteral("U.FICHA, U.ANO_REF, U.ELEMENTO_EXECUCAO");
    QStringList colunas = {QStringLiteral("Y.EMPENHADO AS DEMP_ACUMULADA"),
                           QStringLiteral("Y.LIQUIDADO AS DLIQ_ACUMULADA"),
                           QStringLiteral("Y.PAGO AS DPAG_ACUMULADA")};
    if (porPredicados)
        colunas << kColunasDasLinhas;
    else
        for (const Marca& m : marcas)
            colunas << peso(m.condicao, m.peso, m.tipo, m.codigo);
    const QString empenhado =
        computada
            ? QStringLiteral("Y.DATAE + 0 <= :DATA_FIM AND COALESCE(Y.TPEM, '') <> 'RD' AND A.PKEMP IS NULL")
            : QStringLiteral("Y.DATAE + 0 <= :DATA_FIM");
    const QString pessoal =
        computada ? QStringLiteral("LEFT JOIN DESPES A ON A.PKEMP = COALESCE(Y.PKEMPA, 0) AND A.TPEM = 'RD' ")
                  : QString();
    return QStringLiteral("SELECT ") + juntas(colunas) + QStringLiteral(" FROM (SELECT ") + chave +
           QStringLiteral(
               ", SUM(U.EMPENHADO) AS EMPENHADO, SUM(U.LIQUIDADO) AS LIQUIDADO, SUM(U.PAGO) AS PAGO FROM "
               "(SELECT Y.FICHA, Y.CATEC_STN, Y.CATEC, Y.ANO_REF, COALESCE(Y.CATEC_STN, Y.CATEC) AS "
               "ELEMENTO_EXECUCAO, CASE WHEN ") +
           empenhado +
           QStringLiteral(
               " THEN Y.VADEM END AS EMPENHADO, (SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = "
               "Y.PKEMP AND V.DATAE + 0 <= :DATA_FIM) AS LIQUIDADO, (SELECT SUM(V.VALOR) FROM "
               "RATEIO_PAGAMENTO V WHERE V.PKEMP = Y.PKEMP AND V.DTLAN + 0 <= :DATA_FIM) AS PAGO "
               "FROM DESDIS D INNER JOIN DESPES Y ON Y.FICHA = D.FICHA + 0 ") +
           pessoal + QStringLiteral("WHERE D.EXTRA = 'N' AND ") +
           (porPredicados ? anexo8::filtroDeFichas(QStringLiteral("D.FICHA")) : fichasLidas(marcas)) +
           QStringLiteral(") U GROUP BY ") + chave + QStringLiteral(") Y INNER JOIN ") + kFichasPassagem +
           QStringLiteral(" ON D.FICHA = Y.FICHA WHERE D.EXTRA = 'N'");
}

// A column of the record `alias`, its name captured; each alias's pattern
// compiled once.
const QRegularExpression& colunaDe(const QString& alias) {
    static std::map<QString, QRegularExpression> padroes;
    auto it = padroes.find(alias);
    if (it == padroes.end())
        it = padroes
                 .emplace(alias, QRegularExpression(
                                     QStringLiteral("(?<![A-Za-z0-9_.\"$])%1\\.([A-Za-z_][A-Za-z0-9_$]*)")
                                         .arg(QRegularExpression::escape(alias))))
                 .first;
    return it->second;
}

// Whether a predicate tests the record `alias` alone, on its columns.
bool soNaFicha(const QString& predicado, const QString& alias) {
    return anexo8::nomeiaSo(predicado, {alias}) && predicado.contains(colunaDe(alias));
}

// A pass whose lines weigh each row 1 where their condition holds, by its
// predicates: `sql` has kColunasDasLinhas where the key and predicate
// columns go (preenche). With `comFicha`, the predicates on the record
// `alias` of `tabela` alone (by default the budget line D) are left to the
// distinct values of its columns; the others are read on each row.
PassagemAnexo12 porPredicados(const QString& sql, const QList<std::pair<int, QString>>& linhas, int tipo,
                              bool comFicha, const QString& alias, const QString& tabela) {
    using anexo8::CondicoesPorPredicado;
    PassagemAnexo12 p;
    for (const auto& [codigo, condicao] : linhas)
        p.porPredicados.push_back({tipo, codigo, CondicoesPorPredicado::separa(condicao, p.predicados)});
    for (const QString& predicado : std::as_const(p.predicados))
        p.naFicha.push_back(comFicha && soNaFicha(predicado, alias));
    p.consulta.sql = sql;
    p.aliasFicha = alias;
    p.tabelaFicha = tabela;
    return p;
}

// The columns of the record `alias` a test on it names.
void colunasDaFicha(const QString& teste, const QString& alias, std::set<QString>& colunas) {
    const QRegularExpression& colunaD = colunaDe(alias);
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    QString fora = teste;
    fora.remove(literal);
    for (auto it = colunaD.globalMatch(fora); it.hasNext();)
        colunas.insert(it.next().captured(1).toUpper());
}

// The passes' key and predicate columns, every pass on one record keyed by
// the same columns of it: those its tests on the record alone name.
void preenche(QList<PassagemAnexo12>& passagens) {
    std::map<std::pair<QString, QString>, std::set<QString>> colunas;
    for (const PassagemAnexo12& p : std::as_const(passagens)) {
        std::set<QString>& daFicha = colunas[{p.tabelaFicha, p.aliasFicha}];
        for (size_t i = 0; i < p.naFicha.size(); ++i)
            if (p.naFicha[i])
                colunasDaFicha(p.predicados[qsizetype(i)], p.aliasFicha, daFicha);
        colunasDaFicha(p.fichasLidas, p.aliasFicha, daFicha);
    }
    for (PassagemAnexo12& p : passagens) {
        if (p.porPredicados.empty())
            continue;
        const bool comFicha =
            !p.fichasLidas.isEmpty() || std::find(p.naFicha.begin(), p.naFicha.end(), 1) != p.naFicha.end();
        const std::set<QString>& todas = colunas.at({p.tabelaFicha, p.aliasFicha});
        p.colunasFicha = comFicha ? QStringList(todas.begin(), todas.end()) : QStringList();
        QStringList campos;
        for (int i = 0; i < p.colunasFicha.size(); ++i)
            campos << QStringLiteral("%1.%2 AS CHAVE_%3").arg(p.aliasFicha, p.colunasFicha[i]).arg(i);
        for (size_t i = 0; i < p.naFicha.size(); ++i)
            if (!p.naFicha[i])
                campos << QStringLiteral("(%1) AS PREDICADO_%2")
                              .arg(p.predicados[qsizetype(i)])
                              .arg(campos.size());
        p.consulta.sql.replace(kColunasDasLinhas, juntas(campos));
    }
}

// The expense lines and the control lines read the execution apart: only
// the expense lines count committed expense alone.
QList<PassagemAnexo12> passagensExecucao(const QList<CondicoesDespesa>& linhas, const QList<Marca>& controles,
                                         const Anexo12Run& run) {
    QList<Marca> despesa;
    QList<std::pair<int, QString>> condicoes;
    for (const CondicoesDespesa& l : linhas) {
        despesa.append({kTipoDespesa, l.codigo, l.naExecucao, QStringLiteral("1"), l.naFichaLida});
        condicoes.append({l.codigo, l.naExecucao});
    }
    QList<PassagemAnexo12> consultas;
    if (!despesa.isEmpty()) {
        PassagemAnexo12 p = porPredicados(passagemExecucao(despesa, !run.comDespesaPessoal.isEmpty(), true),
                                          condicoes, kTipoDespesa, true);
        p.fichasLidas = fichasLidas(despesa);
        consultas << std::move(p);
    }
    if (!controles.isEmpty())
        consultas << PassagemAnexo12{{passagemExecucao(controles, false), {}}, {}, {}, {}, {}, {}, {}, {}};
    return consultas;
}

// Each allotment's appropriation and its changes up to the end date: the
// allotments the lines can read, found by a scan, each one's changes by the
// index of the changes' allotment.
PassagemAnexo12 passagemDotacao(const QList<CondicoesDespesa>& linhas) {
    const QStringList colunas = {
        QStringLiteral("COALESCE(D.DOTAC, 0) AS DOT_INICIAL"),
        QStringLiteral("COALESCE(D.DOTAC, 0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                       "WHERE Z.FICHA = D.FICHA AND Z.DTLAN + 0 <= :DATA_FIM), 0) AS DOT_ATUAL"),
        kColunasDasLinhas};
    QList<Marca> marcas;
    QList<std::pair<int, QString>> condicoes;
    for (const CondicoesDespesa& l : linhas) {
        marcas.append({kTipoDespesa, l.codigo, l.naFicha, QStringLiteral("1"), l.naFichaLida});
        condicoes.append({l.codigo, l.naFicha});
    }
    PassagemAnexo12 p = porPredicados(QStringLiteral("SELECT ") + juntas(colunas) + QStringLiteral(" FROM ") +
                                          kFichasPassagem + QStringLiteral(" WHERE D.EXTRA = 'N' AND ") +
                                          anexo8::filtroDeFichas(QStringLiteral("D.FICHA")),
                                      condicoes, kTipoDespesa, true);
    p.fichasLidas = fichasLidas(marcas);
    return p;
}

// The consortiums' execution up to the end date, by budget line and class.
std::optional<PassagemAnexo12> passagemConsorcio(const QList<CondicoesDespesa>& linhas) {
    const QStringList colunas = {QStringLiteral("CPD.EMPENHADO AS DEMP_ACUMULADA"),
                                 QStringLiteral("CPD.LIQUIDADO AS DLIQ_ACUMULADA"),
                                 QStringLiteral("CPD.PAGO AS DPAG_ACUMULADA"), kColunasDasLinhas};
    QList<std::pair<int, QString>> condicoes;
    for (const CondicoesDespesa& l : linhas)
        if (!l.noConsorcio.isEmpty())
            condicoes.append({l.codigo, l.noConsorcio});
    if (condicoes.isEmpty())
        return std::nullopt;
    return porPredicados(
        QStringLiteral("SELECT ") + juntas(colunas) +
            QStringLiteral(
                " FROM (SELECT CPD.FK_CONSORCIO_FICHA, CPD.CATEC_STN, CPD.CATEC, COALESCE(CPD.CATEC_STN, "
                "CPD.CATEC) AS ELEMENTO_CONSORCIO, "
                "SUM(CPD.VLR_EMPENHADO - CPD.VLR_EMPENHADOA) AS EMPENHADO, "
                "SUM(CPD.VLR_LIQUIDADO - CPD.VLR_LIQUIDADOA) AS LIQUIDADO, SUM(CPD.VLR_PAGO - CPD.VLR_PAGOA) "
                "AS "
                "PAGO FROM CONSORCIO_PDETALHE CPD INNER JOIN CONSORCIO_PREST CP ON CP.PK_CONSORCIO_PREST = "
                "CPD.FK_CONSORCIO_PREST WHERE CP.DTCONTABIL <= :DATA_FIM GROUP BY CPD.FK_CONSORCIO_FICHA, "
                "CPD.CATEC_STN, CPD.CATEC) CPD INNER JOIN CONSORCIO_FICHA Y ON Y.PK_CONSORCIO_FICHA = "
                "CPD.FK_CONSORCIO_FICHA"),
        condicoes, kTipoDespesa, false);
}

} // namespace

bool construida(const QString& builder) {

    bool restos = false;
    return temLinhas(builder) || temSomas(builder) || construtores().count(builder) ||
           controle(builder, restos);
}

AnnexStatement filtro(const QString& builder, const Anexo12Run& run, int codigoLinha) {
    bool restos = false;
    if (controle(builder, restos))
        return consultaControle(run, codigoLinha, restos);
    return construtores().at(builder)(run, codigoLinha);
}

QString fichasDasPassagens() {
    return kFichasDasPassagens;
}

QList<PassagemAnexo12> passagens(const RegrasAnexo12& regras, const Anexo12Run& run,
                                 const QList<int>& tipos) {
    QList<PassagemAnexo12> porTabela;
    if (const RegrasDoConstrutor* r = regrasDoConstrutor(regras.receita);
        r && r->receita && tipos.contains(kTipoReceita))
        porTabela += passagensReceita(r->receita(run));
    QList<CondicoesDespesa> linhas;
    const bool pessoalConhecido =
        run.comDespesaPessoal.isEmpty() || run.comDespesaPessoal == comDespesaPessoal();
    if (const RegrasDoConstrutor* r = regrasDoConstrutor(regras.despesa);
        r && r->despesa && tipos.contains(kTipoDespesa) && pessoalConhecido)
        for (const RegraDespesa& regra : r->despesa(run))
            if (const auto c = condicoesDespesa(regra, r->forma))
                linhas.append(*c);
    QList<Marca> controles;
    for (const auto& [tipo, builder] : {std::pair(kTipoControlePercentual, regras.controlePercentual),
                                        std::pair(kTipoControleRestos, regras.controleRestos)}) {
        bool restos = false;
        if (!tipos.contains(tipo) || !controle(builder, restos))
            continue;
        for (const int codigo : {primeiraLinhaControle(restos), primeiraLinhaControle(restos) + 1})
            controles.append(
                {tipo, codigo,
                 condicaoControle(codigo, restos, u'\'' + anoControle(run, codigo, restos) + u'\''),
                 QStringLiteral("(SELECT COUNT(*) FROM CADCLI)"), modalidadesControle(restos)});
    }
    if (!linhas.isEmpty())
        porTabela << passagemDotacao(linhas);
    if (!linhas.isEmpty() || !controles.isEmpty())
        porTabela += passagensExecucao(linhas, controles, run);
    if (auto consorcio = passagemConsorcio(linhas))
        porTabela << std::move(*consorcio);
    preenche(porTabela);
    QList<PassagemAnexo12> consultas;
    for (PassagemAnexo12& p : porTabela) {
        p.consulta.params = dataFim(run);
        consultas.append(std::move(p));
    }
    return consultas;
}

QString colunaPaga(const Anexo12Run& run, const QString& filtroLinha) {
    // The state layout of GO groups no budget lines: its paid column is not per line.
    const bool porFicha = !run.estadualGO();
    return QStringLiteral(
               ",COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES Y ON Y.PKEMP = "
               "V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           filtroLinha + QStringLiteral("  AND V.DTLAN <= :DATA_FIM ") +
           (porFicha ? QStringLiteral("AND Y.FICHA = B.FICHA ") : QString()) +
           QStringLiteral(" AND D.EXTRA = 'N' ),0) AS DESPESA_PAGA_ACUMULADA ");
}

AnnexStatement listagemSaude(int linha, const QDate& dataFim) {
    const int ano = dataFim.year();
    auto fonte = [](const QStringList& fontes) { return algum(QStringLiteral("DESDIS.FONTE_STN"), fontes); };
    auto fonteMsc = [](const char* f, const char* msc) {
        return QStringLiteral("(DESDIS.FONTE_STN LIKE '%1%' AND DESDIS.TIPO_MSC = '%2')")
            .arg(QString::fromLatin1(f), QString::fromLatin1(msc));
    };
    const QString saude = QStringLiteral("DESDIS.CFPRO LIKE '10%'");
    const QString correnteCapital = algum(QStringLiteral("DESPES.CATEC_STN"), {"3", "4"});
    const QStringList transferencias2022 = {"_.600", "_.621", "_.622", "_.601", "_.603", "_.631",
                                            "_.632", "_.633", "_.636", "_.634", "_.635", "_.659"};
    const QStringList transferencias2019 = {"_.212", "_.213", "_.214", "_.215", "_.230",
                                            "_.220", "_.240", "_.250", "_.290", "2.211"};
    QString k;
    if (linha == 1) {
        if (ano == 2019)
            k = e({saude,
                   algum(QStringLiteral("DESPES.CATEC_STN"), {"3.1", "3.2", "3.3", "4.4", "4.5", "4.6"})});
        else if (ano == 2020 || ano == 2021)
            k = e({saude, ou({fonte({"1.211"}), fonteMsc("1.001", "SD")}), correnteCapital});
        else if (ano == 2022)
            k = e(
                {saude,
                 ou({fonte({"1.500"}), e({fonte({"1.501"}), QStringLiteral("DESDIS.COMPFR_STN = '1002'")})}),
                 correnteCapital});
        else if (ano >= 2023 && ano <= 2025)
            k = e(
                {saude,
                 ou({fonte({"_.500"}), e({fonte({"_.502"}), QStringLiteral("DESDIS.COMPFR_STN = '1002'")})}),
                 correnteCapital});
    } else if (linha == 2) {
        if (ano == 2019)
            k = e({saude, ou({fonteMsc("_.001", "N"), fonte(transferencias2019), fonteMsc("2.001", "SD")})});
        else if (ano == 2020 || ano == 2021)
            k = e({saude, ou({fonte(transferencias2019), fonteMsc("_.001", "N"), fonteMsc("2.001", "SD")}),
                   correnteCapital});
        else if (ano == 2022)
            k = e({saude,
                   ou({fonte(transferencias2022),
                       e({fonte({"_.500", "_.501"}),
                          QStringLiteral("DESDIS.COMPFR_STN NOT IN ('1070', '1001', '1002')")}),
                       e({fonte({"2.500", "2.501"}), QStringLiteral("DESDIS.COMPFR_STN = '1002'")})}),
                   correnteCapital});
        else if (ano == 2023)
            k = e({saude,
                   ou({fonte(transferencias2022),
                       e({fonte({"_.500", "_.502"}), QStringLiteral("DESDIS.COMPFR_STN <> '1002'")})}),
                   correnteCapital});
        else if (ano == 2024 || ano == 2025)
            k = e({saude,
                   ou({fonte({"_.600", "_.601", "_.602", "_.603", "_.604", "_.605", "_.621", "_.622", "_.631",
                              "_.632", "_.633", "_.634", "_.635", "_.636", "_.659"}),
                       e({fonte({"_.500", "_.502"}), QStringLiteral("DESDIS.COMPFR_STN <> '1002'")})}),
                   correnteCapital});
    }
    // A line or exercise without a list lists nothing.
    if (k.isEmpty())
        k = QStringLiteral("1 = 0");
    const QString sql = selecaoListagemEmpenhos() + QStringLiteral("WHERE DESPES.DATAE <= :DATA_FIM AND ") +
                        k + QStringLiteral(" ORDER BY DESPES.PKEMP");
    return {sql, {{QStringLiteral("DATA_FIM"), dataFim}}};
}

// A commitment without type is not of kind RD: it counts, as in every other
// annex.
QString comDespesaPessoal() {
    return QStringLiteral("AND COALESCE(Y.TPEM, '') <> 'RD' AND COALESCE(Y.PKEMPA, 0) NOT IN (SELECT A.PKEMP "
                          "FROM DESPES A WHERE A.TPEM = "
                          "'RD') ");
}

QString excetoCatec() {
    QStringList condicoes;
    for (const QString& p : kPessoal)
        condicoes.append(QStringLiteral(" (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '%1%') ").arg(p));
    return condicoes.join(QStringLiteral(" AND "));
}

} // namespace zuvera::fiscal::rreo::regras12
