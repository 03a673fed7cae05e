#include "fiscal/rreo/anexo1/monta_anexo1.h"
#include "fiscal/rreo/anexo1/regras.h"

#include <stdexcept>

// The statements of annex 1's lines: one per revenue or expense line, over
// the budget records, their changes and their execution.
namespace zuvera::fiscal::rreo {

namespace anexo1 {

// Each budget revenue record of the line, then each pair of a deduction
// record and a revenue record of the line it deducts; both as stored, so
// deductions count with their own sign.
QString consultaReceita(const QString& condicao, const QString& emA, const QString& deducao) {
    QString deducaoEmA = deducao;
    deducaoEmA.replace(QStringLiteral("Y."), QStringLiteral("A."))
        .replace(QStringLiteral("X."), QStringLiteral("C."));
    return QStringLiteral(
               "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, "
               "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' ") +
           condicao +
           QStringLiteral(
               " AND Z.DTLAN + 0 <= :DATA_FIM AND Y.FICHA = A.FICHA), 0) AS ALTERACAO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' ") +
           condicao +
           QStringLiteral(
               " AND Y.FICHA = A.FICHA AND Z.DTLAN + 0 BETWEEN :DATA_INI AND :DATA_FIM), 0) "
               "AS ARRECADACAO_PERIODO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' ") +
           condicao +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.DTLAN + 0 <= :DATA_FIM), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A WHERE A.EXTRA = 'N' ") +
           emA +
           QStringLiteral(
               "GROUP BY A.FICHA "
               "UNION ALL "
               "SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL, "
               "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
           deducao +
           QStringLiteral(
               " AND Z.DTLAN + 0 <= :DATA_FIM AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA), 0) "
               "AS ALTERACAO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
           deducao +
           QStringLiteral(
               " AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA "
               "AND Z.DTLAN + 0 BETWEEN :DATA_INI AND :DATA_FIM), 0) AS ARRECADACAO_PERIODO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
           deducao +
           QStringLiteral(
               " AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.DTLAN + 0 <= :DATA_FIM), 0) "
               "AS ARRECADACAO_ACUMULADA "
               "FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
               "INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
           deducaoEmA +
           QStringLiteral(
               " GROUP BY A.FICHA, B.FICHA) "
               "SELECT SUM(VALORINICIAL) AS VLPREVISTO, SUM(VALORINICIAL + ALTERACAO) AS VLATUALIZADO, "
               "SUM(ARRECADACAO_PERIODO) AS VLPERIODO, SUM(ARRECADACAO_ACUMULADA) AS VLACUMULADO "
               "FROM PREVISAO_RECEITA");
}

// Commitments of kind RD and those referring to one are not committed
// expense; their liquidations and payments count.
const char* const kComDespesaPessoal =
    "AND COALESCE(Y.TPEM, '') <> 'RD' AND COALESCE(Y.PKEMPA, 0) NOT IN (SELECT A.PKEMP FROM DESPES A WHERE "
    "A.TPEM = 'RD') ";

// Per appropriation record of the line: its appropriation (classified by
// the record), its credit changes, and the commitments, liquidations and
// payments of its commitments (classified by the commitment).
QString consultaDespesa(const QString& condicao, bool sextoBimestre) {
    QString naDotacao = condicao;
    naDotacao.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"));
    QString naFicha = condicao;
    naFicha.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"))
        .replace(QStringLiteral("D."), QStringLiteral("B."));
    const QString empenhos = QStringLiteral("FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
                             condicao + QLatin1String(kComDespesaPessoal);
    const QString execucao = QStringLiteral("INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                                            "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
                             condicao;
    const QString daFicha = QStringLiteral(" AND Y.FICHA = B.FICHA AND D.EXTRA = 'N'), 0) AS ");
    QString sql =
        QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (SELECT B.FICHA, "
                       "COALESCE(SUM(B.DOTAC), 0) AS DOTACAO_INICIAL, "
                       "COALESCE(SUM(B.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                       "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
        naDotacao +
        QStringLiteral(
            " AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN + 0 <= :DATA_FIM), 0), 0) AS VLATUALIZADO, "
            "COALESCE((SELECT SUM(Y.VADEM) ") +
        empenhos + QStringLiteral(" AND Y.DATAE + 0 BETWEEN :DATA_INI AND :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_EMP_PERIODO, COALESCE((SELECT SUM(Y.VADEM) ") + empenhos +
        QStringLiteral(" AND Y.DATAE + 0 <= :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_EMP_ACUMULADA, COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V ") + execucao +
        QStringLiteral(" AND V.DATAE + 0 BETWEEN :DATA_INI AND :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_LIQ_PERIODO, COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V ") + execucao +
        QStringLiteral(" AND V.DATAE + 0 <= :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_LIQ_ACUMULADA, COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V ") +
        execucao + QStringLiteral(" AND V.DTLAN + 0 <= :DATA_FIM") + daFicha +
        QStringLiteral("DESPESA_PAGA_ACUMULADA FROM DESDIS B WHERE ") + naFicha +
        QStringLiteral(" AND B.EXTRA = 'N' GROUP BY B.FICHA) "
                       "SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS DOT_ATUAL, "
                       "SUM(DESPESA_EMP_PERIODO) AS DEMP_BIM, SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
                       "SUM(DESPESA_LIQ_PERIODO) AS DLIQ_BIM, SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, "
                       "SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA");
    // The commitments still to liquidate at the end of the exercise.
    if (sextoBimestre)
        sql += QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - "
                              "((DESPESA_LIQ_ACUMULADA) - (DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA");
    return sql + QStringLiteral(" FROM PREVISAO_DESPESA");
}

namespace {

QString contas(const QStringList& padroes) {
    QStringList termos;
    for (const QString& p : padroes)
        termos.append(QStringLiteral("(P.BALCO LIKE '%1')").arg(p));
    return termos.size() > 1 ? u'(' + termos.join(QStringLiteral(" OR ")) + u')' : termos.value(0);
}

// One ledger sum of the SP statements: `soma` over the entries of the
// accounts and the line up to the end (date or month) that pass the IE limit.
QString somaRazao(const QString& soma, const QStringList& padroes, const QString& linha, const QString& ate,
                  const QString& coluna) {
    return QStringLiteral(
               "COALESCE((SELECT (CAST(COALESCE(%1, 0) AS NUMERIC(14,2))) FROM CONDIA_OXB P WHERE %2 %3 "
               "AND (P.IE <= 32) AND %4), 0) AS %5")
        .arg(soma, contas(padroes), linha, ate, coluna);
}

const QString kDebitos = QStringLiteral("SUM(P.DEBIT) - SUM(P.CREDI)");
const QString kCreditos = QStringLiteral("SUM(P.CREDI) - SUM(P.DEBIT)");
const QString kAteData = QStringLiteral("(P.DATAE <= :DATA_FIM)");

} // namespace

QString consultaReceitaSP(const LinhaReceitaSP& linha) {
    const ContasSP& c = linha.contas;
    const QString codigos =
        condicaoReceita(linha.codigos).replace(QStringLiteral("Y.CODRE"), QStringLiteral("P.CODRE"));
    const QString primeira = c.invertida ? kCreditos : kDebitos;
    const QString segunda = c.invertida ? kDebitos : kCreditos;
    return QStringLiteral("WITH RECURSIVE CONTAS_RECEITA AS (SELECT '' AS TIPO, ") +
           somaRazao(primeira, c.inicial, codigos, kAteData, QStringLiteral("DOT_INICIAL")) +
           QStringLiteral(", ") +
           somaRazao(primeira, c.atual, codigos, kAteData, QStringLiteral("DOT_ATUAL")) +
           QStringLiteral(", ") +
           somaRazao(primeira, c.atual, codigos, QStringLiteral("(P.MES <= :MES)"),
                     QStringLiteral("PREVISTA")) +
           QStringLiteral(", ") +
           somaRazao(segunda, c.realizada, codigos, kAteData, QStringLiteral("REALIZADA")) +
           QStringLiteral(
               " FROM CADCLI) SELECT COALESCE(SUM(DOT_INICIAL), 0) AS DOT_INICIAL, "
               "COALESCE(SUM(DOT_ATUAL), 0) AS DOT_ATUAL, COALESCE(SUM(PREVISTA), 0) AS PREVISTA, "
               "COALESCE(SUM(REALIZADA), 0) AS REALIZADA, COALESCE(SUM(DOT_ATUAL - REALIZADA), 0) AS SALDO "
               "FROM CONTAS_RECEITA");
}

// The appropriation, its changes and its execution as the ledger records
// them, from the start of the ledger to the end date.
QString consultaDespesaSP(const QString& condicao) {
    const ContasSP c = {{QStringLiteral("5221101%")},
                        {QStringLiteral("52212%"), QStringLiteral("52219%")},
                        {QStringLiteral("62213%")},
                        {QStringLiteral("6221303%"), QStringLiteral("6221304%")},
                        {QStringLiteral("6221304%")}};
    return QStringLiteral("WITH RECURSIVE CONTAS_DESPESA AS (SELECT '' AS TIPO, ") +
           somaRazao(kDebitos, c.inicial, condicao, kAteData, QStringLiteral("DOT_INICIAL")) +
           QStringLiteral(", ") +
           somaRazao(kDebitos, c.atual, condicao, kAteData, QStringLiteral("CREDITO")) +
           QStringLiteral(", ") +
           somaRazao(kCreditos, c.realizada, condicao, kAteData, QStringLiteral("EMPENHADO")) +
           QStringLiteral(", ") +
           somaRazao(kCreditos, c.liquidado, condicao, kAteData, QStringLiteral("LIQUIDADO")) +
           QStringLiteral(", ") + somaRazao(kCreditos, c.pago, condicao, kAteData, QStringLiteral("PAGO")) +
           QStringLiteral(
               " FROM CADCLI) SELECT COALESCE(SUM(DOT_INICIAL), 0) AS DOT_INICIAL, "
               "COALESCE(SUM(CREDITO), 0) AS CREDITO, COALESCE(SUM(DOT_INICIAL + CREDITO), 0) AS DOT_ATUAL, "
               "COALESCE(SUM(EMPENHADO), 0) AS EMPENHADO, COALESCE(SUM(LIQUIDADO), 0) AS LIQUIDADO, "
               "COALESCE(SUM(PAGO), 0) AS PAGO, "
               "COALESCE(SUM((DOT_INICIAL + CREDITO) - EMPENHADO), 0) AS SALDO_EMPENHAR, "
               "COALESCE(SUM(EMPENHADO - LIQUIDADO), 0) AS SALDO_LIQUIDAR, "
               "COALESCE(SUM(LIQUIDADO - PAGO), 0) AS SALDO_PAGAR FROM CONTAS_DESPESA");
}

// ---------------------------------------------------------------------------
// One pass per table. Each table's rows are summed by the keys the lines'
// conditions test (the record or allotment, with the deducted record or the
// commitment's class), every record or allotment present through a row of
// its own so that no outer join runs a grouped table per row; the lines'
// conditions then pick the groups, each as its own statement writes it,
// tested once per group (the expense's groups of equal classes and codes).

namespace {

const QString kNulo = QStringLiteral("CAST(NULL AS NUMERIC(18,2))");

} // namespace

namespace {

// A line's condition over the groups G of the statements below: the
// commitment's class (Y.CATEC_STN) as `classe` and the allotment's codes.
QString noGrupo(const QString& condicao, const QString& classe) {
    return QString(condicao)
        .replace(QStringLiteral("Y.CATEC_STN"), classe)
        .replace(QStringLiteral("D."), QStringLiteral("G."));
}

// Whether each line takes a group (L_<line>: 1 or 0), tested once per
// group of equal classes and codes rather than once per allotment.
QString linhasDoGrupo(const std::map<int, QString>& condicoes, bool comEmpenho) {
    QStringList colunas;
    for (const auto& [codigo, condicao] : condicoes) {
        QString quando = u'(' + noGrupo(condicao, QStringLiteral("G.CLASSE")) + u')';
        if (comEmpenho)
            quando += QStringLiteral(" AND (") + noGrupo(condicao, QStringLiteral("G.CATEC_STN")) + u')';
        colunas << QStringLiteral("CASE WHEN ") + quando + QStringLiteral(" THEN 1 ELSE 0 END AS L_") +
                       QString::number(codigo);
    }
    return colunas.join(QStringLiteral(", "));
}

const QString kCodigosDotacao =
    QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC) AS CLASSE, D.CFPRO, D.SUBFUNCAO");

} // namespace

// The allotments (classified by themselves) with their credit changes,
// grouped by class and codes: each allotment's appropriation, and each of
// its changes where it has an appropriation (without one, its changes are
// left out of the updated figure, as the line statement's sum leaves them).
QString consultaDotacaoPorFicha(const std::map<int, QString>& condicoes) {
    return QStringLiteral("SELECT G.DOT_INICIAL, G.DOT_ATUAL, ") + linhasDoGrupo(condicoes, false) +
           QStringLiteral(" FROM (SELECT D.CLASSE, D.CFPRO, D.SUBFUNCAO, SUM(D.INICIAL) AS DOT_INICIAL, "
                          "SUM(D.ATUAL) AS DOT_ATUAL FROM (SELECT ") +
           kCodigosDotacao +
           QStringLiteral(", COALESCE(D.DOTAC, 0) AS INICIAL, COALESCE(D.DOTAC, 0) AS ATUAL FROM DESDIS D "
                          "WHERE D.EXTRA = 'N' UNION ALL SELECT ") +
           kCodigosDotacao + QStringLiteral(", ") + kNulo +
           QStringLiteral(
               ", Z.VALOR FROM DESALD Z INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE Z.DTLAN + 0 "
               "<= :DATA_FIM AND D.EXTRA = 'N' AND D.DOTAC IS NOT NULL) D GROUP BY 1, 2, 3) G");
}

// The commitments (less those of kind RD and those referring to one), the
// liquidations or the payments of each allotment and commitment class,
// counted in a line when both the allotment's class and the commitment's
// meet its condition; one statement per table, each sorting its own rows
// by allotment and commitment class, then the groups by classes and codes.
// The commitments are grouped by the commitment they refer to as well, so
// that the reference is looked up once per group rather than once per row.
QList<QString> consultasExecucaoPorFicha(const std::map<int, QString>& condicoes) {
    struct Tabela {
        const char* origem;                       // the rows with FICHA and CATEC_STN of their commitment (Y)
        QList<std::pair<QString, QString>> somas; // the line statement's column, the value summed
        bool porReferido = false;                 // with REFERIDO, the commitment referred to (0: none)
    };
    const Tabela tabelas[] = {
        {"SELECT Y.FICHA, Y.CATEC_STN, COALESCE(Y.PKEMPA, 0) AS REFERIDO, CASE WHEN Y.DATAE + 0 BETWEEN "
         ":DATA_INI AND :DATA_FIM THEN Y.VADEM END AS PERIODO, Y.VADEM AS ACUMULADA FROM DESPES Y WHERE "
         "Y.DATAE + 0 <= :DATA_FIM AND COALESCE(Y.TPEM, '') <> 'RD'",
         {{QStringLiteral("DEMP_BIM"), QStringLiteral("PERIODO")},
          {QStringLiteral("DEMP_ACUMULADA"), QStringLiteral("ACUMULADA")}},
         true},
        {"SELECT Y.FICHA, Y.CATEC_STN, CASE WHEN V.DATAE + 0 BETWEEN :DATA_INI AND :DATA_FIM THEN V.VADEM "
         "END "
         "AS PERIODO, V.VADEM AS ACUMULADA FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
         "WHERE V.DATAE + 0 <= :DATA_FIM",
         {{QStringLiteral("DLIQ_BIM"), QStringLiteral("PERIODO")},
          {QStringLiteral("DLIQ_ACUMULADA"), QStringLiteral("ACUMULADA")}}},
        {"SELECT Y.FICHA, Y.CATEC_STN, V.VALOR AS ACUMULADA FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y "
         "ON Y.PKEMP = V.PKEMP WHERE V.DTLAN + 0 <= :DATA_FIM",
         {{QStringLiteral("DPAG_ACUMULADA"), QStringLiteral("ACUMULADA")}}},
    };
    QList<QString> consultas;
    for (const Tabela& t : tabelas) {
        QStringList grupo, valores, colunas;
        for (const auto& [coluna, valor] : t.somas) {
            grupo << QStringLiteral("SUM(U.%1) AS %1").arg(valor);
            valores << QStringLiteral("SUM(Y.%1) AS %2").arg(valor, coluna);
            colunas << QStringLiteral("G.") + coluna;
        }
        const QString referido = t.porReferido ? QStringLiteral(", U.REFERIDO") : QString();
        consultas << QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                         linhasDoGrupo(condicoes, true) + QStringLiteral(" FROM (SELECT Y.CATEC_STN, ") +
                         kCodigosDotacao + QStringLiteral(", ") + valores.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM (SELECT U.FICHA, U.CATEC_STN") + referido +
                         QStringLiteral(", ") + grupo.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                         QString::fromLatin1(t.origem) + QStringLiteral(") U GROUP BY U.FICHA, U.CATEC_STN") +
                         referido +
                         QStringLiteral(") Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE D.EXTRA = 'N'") +
                         (t.porReferido
                              ? QStringLiteral(" AND Y.REFERIDO NOT IN (SELECT A.PKEMP FROM DESPES A "
                                               "WHERE A.TPEM = 'RD')")
                              : QString()) +
                         QStringLiteral(" GROUP BY 1, 2, 3, 4) G");
    }
    return consultas;
}

} // namespace anexo1

using namespace anexo1;

QList<AnnexStatement> TdmMontaAnexo1::consultasPorTabela(const Anexo1Run& run, const QList<int>& codigos,
                                                         int codigoTipoRelatorio) {
    exigeLayout(run);
    if (run.forma() == FormaAnexo1::SP || codigos.isEmpty())
        return {};
    auto semCondicao = [&](int codigoLinha) {
        return std::invalid_argument("annex 1 line " + std::to_string(codigoLinha) +
                                     " has no statement of kind " + std::to_string(codigoTipoRelatorio));
    };
    const QVariantMap periodo = {{QStringLiteral("DATA_INI"), run.dataIni},
                                 {QStringLiteral("DATA_FIM"), run.dataFim}};
    const QVariantMap fim = {{QStringLiteral("DATA_FIM"), run.dataFim}};
    if (codigoTipoRelatorio == kTipoDespesa) {
        const auto todas = condicoesDespesa(run);
        std::map<int, QString> condicoes;
        for (const int codigo : codigos) {
            const auto it = todas.find(codigo);
            if (it == todas.end())
                throw semCondicao(codigo);
            condicoes.emplace(codigo, it->second);
        }
        QList<AnnexStatement> consultas = {{consultaDotacaoPorFicha(condicoes), fim}};
        for (const QString& sql : consultasExecucaoPorFicha(condicoes))
            consultas.append({sql, sql.contains(u":DATA_INI") ? periodo : fim});
        return consultas;
    }
    throw semCondicao(codigos.first());
}

AnnexStatement TdmMontaAnexo1::GetFiltro(const Anexo1Run& run, int codigoLinha, int codigoTipoRelatorio) {
    exigeLayout(run);
    auto semCondicao = [&] {
        return std::invalid_argument("annex 1 line " + std::to_string(codigoLinha) +
                                     " has no statement of kind " + std::to_string(codigoTipoRelatorio));
    };
    const bool sp = run.forma() == FormaAnexo1::SP;
    QVariantMap params = {{QStringLiteral("DATA_FIM"), run.dataFim}};
    QString sql;
    if (codigoTipoRelatorio == kTipoReceita && sp) {
        const auto linhas = regrasReceitaSP(run);
        const auto it = linhas.find(codigoLinha);
        if (it == linhas.end())
            throw semCondicao();
        sql = consultaReceitaSP(it->second);
        // The month of the end date, as a number whatever the date's text.
        params.insert(QStringLiteral("MES"), run.dataFim.month());
    } else if (codigoTipoRelatorio == kTipoReceita) {
        const auto regras = regrasReceita(run);
        const auto it = regras.find(codigoLinha);
        if (it == regras.end())
            throw semCondicao();
        const bool ro = run.forma() == FormaAnexo1::RO;
        const QString condicao = condicaoReceita(it->second, ro);
        sql = consultaReceita(
            condicao,
            QString(condicao).replace(ro ? QStringLiteral("y.") : QStringLiteral("Y."), QStringLiteral("A.")),
            condicaoDeducao(codigoLinha, it->second));
        params.insert(QStringLiteral("DATA_INI"), run.dataIni);
    } else if (codigoTipoRelatorio == kTipoDespesa) {
        const auto condicoes = sp ? condicoesDespesaSP() : condicoesDespesa(run);
        const auto it = condicoes.find(codigoLinha);
        if (it == condicoes.end())
            throw semCondicao();
        if (sp) {
            sql = consultaDespesaSP(it->second);
        } else {
            sql = consultaDespesa(it->second, run.bimestre == u"6");
            params.insert(QStringLiteral("DATA_INI"), run.dataIni);
        }
    } else {
        throw semCondicao();
    }
    return {sql, params};
}

} // namespace zuvera::fiscal::rreo
