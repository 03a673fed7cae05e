#include "fiscal/rreo/monta_anexo9.h"

#include "fiscal/layout_years.h"

namespace zuvera::fiscal::rreo {

namespace {

const JanelaLayout kJanela{{Relatorio::RREO, 9}, 2019, 2025};

// The same lines in every layout year. Lines 6 and 7 take typed values and
// line 9 is computed by the module, so no formula fills them.
const QList<LineDef> kLinhas = {
    {1, 0, 0, 1, QStringLiteral("RECEITAS DE OPERAÇÕES DE CRÉDITO (I)"), kFiltroSql, {}},
    {1, 0, 0, 2, QStringLiteral("DESPESAS DE CAPITAL"), kFiltroSoma, {}},
    {1, 1, 0, 3, QStringLiteral("  Investimentos"), kFiltroSql, {}},
    {1, 2, 0, 4, QStringLiteral("  Inversões Financeiras"), kFiltroSql, {}},
    {1, 3, 0, 5, QStringLiteral("  Amortização da Dívida"), kFiltroSql, {}},
    {2, 0, 0, 6, QStringLiteral("(-) Incentivos Fiscais a Contribuinte"), kFiltroSoma, {}},
    {3,
     0,
     0,
     7,
     QStringLiteral("(-) Incentivos Fiscais a Contribuinte por Instituições Financeiras"),
     kFiltroSoma,
     {}},
    {4, 0, 0, 8, QStringLiteral("DESPESA DE CAPITAL LÍQUIDA (II) "), kFiltroSoma, {}},
    {5,
     0,
     0,
     9,
     QStringLiteral("RESULTADO PARA APURAÇÃO DA REGRA DE OURO (III) = (II – I) "),
     kFiltroSoma,
     {}},
};

const QList<SumDef> kSomas = {{2, QStringLiteral("03+04+05+")}, {8, QStringLiteral("02+06-07-")}};

// Revenue codes of credit operations by layout year; in 2019 only the
// resource sources of credit operations count.
struct ReceitaCredito {
    int de;
    int ate;
    QStringList codigos;
    bool porFonte;
};

const ReceitaCredito kReceitaCredito[] = {
    {2019, 2019, {QStringLiteral("21")}, true},
    {2020, 2024, {QStringLiteral("21")}, false},
    {2025, 2025, {QStringLiteral("21"), QStringLiteral("81")}, false},
};

// Expense groups of the queried expense lines.
QString grupoDespesa(int codigoLinha) {
    switch (codigoLinha) {
    case 3:
        return QStringLiteral("4.4");
    case 4:
        return QStringLiteral("4.5");
    case 5:
        return QStringLiteral("4.6");
    default:
        return {};
    }
}

const ReceitaCredito* receitaDoAno(int ano) {
    for (const ReceitaCredito& r : kReceitaCredito)
        if (ano >= r.de && ano <= r.ate)
            return &r;
    return nullptr;
}

void exigeLayout(int ano) {
    kJanela.exige(ano, QStringLiteral("S"), {});
}

// "(Y.CODRE LIKE '21%' OR Y.CODRE LIKE '81%') "
QString codigos(const ReceitaCredito& r, const QString& alias) {
    QStringList likes;
    for (const QString& c : r.codigos)
        likes.append(QStringLiteral("%1.CODRE LIKE '%2%'").arg(alias, c));
    return u'(' + likes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QString fonte(const ReceitaCredito& r, const QString& alias) {
    if (!r.porFonte)
        return {};
    return QStringLiteral("AND (%1.FONTE_STN LIKE '_.130%' OR %1.FONTE_STN LIKE '_.230%' OR %1.FONTE_STN "
                          "LIKE '_.920%') ")
        .arg(alias);
}

// A deduction account: codes of "9" other than those of 999, 95 and 97.
// `semIndice` keeps the code's index from reading every deduction account:
// they are reached from the budgeted deductions of the credit accounts.
QString deducao(const QString& alias, bool semIndice = false) {
    return QStringLiteral(
               "(%1.CODRE%2 LIKE '9%') AND (%1.CODRE NOT LIKE '999%') AND (%1.CODRE NOT LIKE '95%') "
               "AND (%1.CODRE NOT LIKE '97%') ")
        .arg(alias, semIndice ? QStringLiteral(" || ''") : QString());
}

// Updated forecast and collections up to the cut-off of the credit-operation
// revenue accounts, and of the budgeted deductions of those accounts.
// Every subquery reads one account's rows through the account's index: the
// cut-off is written on an expression so that the engine cannot combine that
// index with the date's, a bitmap of the year's dates for every account.
QString sqlReceita(const ReceitaCredito& r) {
    const QString y = QStringLiteral("Y"), a = QStringLiteral("A");
    return QStringLiteral(
               "WITH PREVISAO_RECEITA AS ("
               "SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, "
               "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' AND ") +
           codigos(r, y) + fonte(r, y) +
           QStringLiteral(
               "AND Z.DTLAN + 0 <= :DATAFIM AND Y.FICHA = A.FICHA), 0) AS ALTERACAO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "WHERE Y.EXTRA = 'N' AND ") +
           codigos(r, y) + fonte(r, y) +
           QStringLiteral("AND Y.FICHA = A.FICHA AND Z.DTLAN + 0 <= :DATAFIM), 0) AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A WHERE A.EXTRA = 'N' AND ") +
           codigos(r, a) + fonte(r, a) +
           QStringLiteral(
               "GROUP BY A.FICHA "
               "UNION ALL "
               "SELECT A.FICHA, SUM(B.VALOR) AS VALORINICIAL, "
               "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' AND ") +
           codigos(r, QStringLiteral("X")) + fonte(r, y) + QStringLiteral("AND ") + deducao(y) +
           QStringLiteral(
               "AND Z.DTLAN + 0 <= :DATAFIM AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA), 0) AS "
               "ALTERACAO, "
               "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
               "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' AND ") +
           codigos(r, QStringLiteral("X")) + fonte(r, y) + QStringLiteral("AND ") + deducao(y) +
           QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.DTLAN + 0 <= :DATAFIM), 0) "
                          "AS ARRECADACAO_ACUMULADA "
                          "FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE C.EXTRA = 'N' AND ") +
           codigos(r, QStringLiteral("C")) + fonte(r, a) + QStringLiteral("AND ") + deducao(a, true) +
           QStringLiteral("GROUP BY A.FICHA, B.FICHA) "
                          "SELECT COALESCE(SUM(VALORINICIAL), 0) AS VLPREVISTO, "
                          "COALESCE(SUM(VALORINICIAL + ALTERACAO), 0) AS VLATUALIZADO, "
                          "COALESCE(SUM(ARRECADACAO_ACUMULADA), 0) AS VLACUMULADO FROM PREVISAO_RECEITA");
}

// Updated appropriation of the group's budget lines (classification of the
// line) and their commitments up to the cut-off (classification of the
// commitment itself).
// As in the revenue, each subquery reads one allotment's rows through the
// allotment's index alone: neither the cut-off nor the commitment's class is
// left indexable, since either index combined with it costs a bitmap of the
// whole year (or the whole group) for every allotment.
QString sqlDespesa(const QString& grupo) {
    const QString like = QStringLiteral(" LIKE '%1%') ").arg(grupo);
    const QString t = QStringLiteral("(Y.CATEC_STN || ''") + like;
    const QString td = QStringLiteral("(COALESCE(D.CATEC_STN, D.CATEC)") + like;
    const QString tb = QStringLiteral("(COALESCE(B.CATEC_STN, B.CATEC)") + like;
    return QStringLiteral("WITH PREVISAO_DESPESA AS (SELECT COALESCE(SUM(B.DOTAC), 0) AS DOTACAO_INICIAL, "
                          "COALESCE(SUM(B.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                          "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
           td +
           QStringLiteral(
               "AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN + 0 <= :DATAFIM), 0), 0) AS "
               "VLATUALIZADO, "
               "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
               "WHERE ") +
           t +
           QStringLiteral("AND Y.DATAE + 0 <= :DATAFIM AND Y.FICHA = B.FICHA AND D.EXTRA = 'N'), 0) AS "
                          "DESPESA_EMP_ACUMULADA "
                          "FROM DESDIS B WHERE ") +
           tb +
           QStringLiteral("AND B.EXTRA = 'N' GROUP BY B.FICHA) "
                          "SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS DOT_ATUAL, "
                          "SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA FROM PREVISAO_DESPESA");
}

// The queried expense lines in one read of the budget lines: each line
// (one row, FICHA being its key) in the group of its classification, its
// updated appropriation and its commitments of that group up to the
// cut-off summed per line through the line's index as in sqlDespesa, the
// lines then summed by the code of their annex line.
QString sqlDespesaPorLinha() {
    QStringList codigo, empenhado, algum;
    for (const LineDef& l : kLinhas) {
        const QString grupo = grupoDespesa(l.codigo);
        if (grupo.isEmpty())
            continue;
        const QString like = QStringLiteral(" LIKE '%1%') ").arg(grupo);
        const QString tb = QStringLiteral("(COALESCE(B.CATEC_STN, B.CATEC)") + like;
        codigo.append(QStringLiteral("WHEN %1THEN %2").arg(tb).arg(l.codigo));
        empenhado.append(
            QStringLiteral("WHEN %1THEN (SELECT SUM(Y.VADEM) FROM DESPES Y WHERE (Y.CATEC_STN || ''%2"
                           "AND Y.DATAE + 0 <= :DATAFIM AND Y.FICHA = B.FICHA)")
                .arg(tb, like));
        algum.append(tb);
    }
    return QStringLiteral(
               "SELECT CODIGO, SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS DOT_ATUAL, "
               "SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA FROM (SELECT CASE ") +
           codigo.join(u' ') +
           QStringLiteral(
               " END AS CODIGO, COALESCE(B.DOTAC, 0) AS DOTACAO_INICIAL, COALESCE(B.DOTAC + "
               "COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z WHERE Z.FICHA = B.FICHA AND Z.DTLAN + 0 <= "
               ":DATAFIM), 0), 0) AS VLATUALIZADO, COALESCE(CASE ") +
           empenhado.join(u' ') +
           QStringLiteral(" END, 0) AS DESPESA_EMP_ACUMULADA FROM DESDIS B WHERE B.EXTRA = 'N' AND (") +
           algum.join(QStringLiteral("OR ")) + QStringLiteral(")) GROUP BY CODIGO");
}

} // namespace

QStringList anexo9ValueColumns() {
    return {QStringLiteral("DOT_ATUAL"), QStringLiteral("ACUMULADA"), QStringLiteral("DEMP_ACUMULADA"),
            QStringLiteral("SALDO_NAO")};
}

QStringList anexo9FieldColumns() {
    return {QStringLiteral("BIMESTRE"),      QStringLiteral("NIVEL_1"),   QStringLiteral("NIVEL_2"),
            QStringLiteral("CODIGO"),        QStringLiteral("DESCRICAO"), QStringLiteral("FILTRO"),
            QStringLiteral("TIPO_RELATORIO")};
}

QList<LineDef> TDmMontaAnexo9::linhas(const Anexo9Run& run) {
    exigeLayout(run.ano);
    return kLinhas;
}

QList<SumDef> TDmMontaAnexo9::somas(const Anexo9Run& run) {
    exigeLayout(run.ano);
    return kSomas;
}

QString TDmMontaAnexo9::tipoRelatorio(int codigoLinha) {
    return codigoLinha == 1 ? kReceita : kDespesa;
}

AnnexStatement TDmMontaAnexo9::porLinha(const Anexo9Run& run) {
    const ReceitaCredito* r = receitaDoAno(run.ano);
    if (!kJanela.cobre(run.ano) || !r)
        return {};
    QStringList partes;
    for (const LineDef& l : kLinhas)
        if (l.filtro == kFiltroSql && tipoRelatorio(l.codigo) == kReceita)
            partes.append(QStringLiteral("SELECT %1 AS CODIGO, R.VLATUALIZADO AS ATUAL, R.VLACUMULADO AS "
                                         "ACUMULADO FROM (%2) R")
                              .arg(l.codigo)
                              .arg(sqlReceita(*r)));
    partes.append(QStringLiteral("SELECT D.CODIGO, D.DOT_ATUAL, D.DEMP_ACUMULADA FROM (%1) D")
                      .arg(sqlDespesaPorLinha()));
    return {partes.join(QStringLiteral(" UNION ALL ")), {{QStringLiteral("DATAFIM"), run.dataFim}}};
}

AnnexStatement TDmMontaAnexo9::GetFiltro(const Anexo9Run& run, int codigoLinha, int codigoTipoRelatorio) {
    QString sql;
    if (codigoTipoRelatorio == 1) {
        if (const ReceitaCredito* r = receitaDoAno(run.ano))
            sql = sqlReceita(*r);
    } else if (codigoTipoRelatorio == 2 && kJanela.cobre(run.ano)) {
        if (const QString grupo = grupoDespesa(codigoLinha); !grupo.isEmpty())
            sql = sqlDespesa(grupo);
    }
    if (sql.isEmpty())
        return {};
    return {sql, {{QStringLiteral("DATAFIM"), run.dataFim}}};
}

} // namespace zuvera::fiscal::rreo
