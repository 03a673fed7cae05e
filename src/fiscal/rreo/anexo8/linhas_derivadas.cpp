/*
 * Works out the rows of annex 8 that depend on other rows: totals by formula, FUNDEB indicators,
 * deductions for the limit and percentages. The three LINHAS_ESPECIAIS functions check the layout,
 * wrap the rows in a Linhas object and run the one step the caller asks for by number. Steps pass
 * results to each other only through the rows, so a step run too early reads old or zero amounts
 * without an error. Some deductions before 2021 also come from database queries, scaled by the
 * run's divisor.
 */
#include "fiscal/rreo/anexo8/linhas_derivadas.h"

#include "data/funcoes.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/regras.h"

#include <algorithm>
#include <cmath>

namespace zuvera::fiscal::rreo::anexo8 {

namespace {

double arred(double v) {
    return Arredonda(v, 2);
}

// A share of a base as the annex prints it; 0 over a zero base.
double percentual(double parte, double base) {
    // Only an exact zero is caught, so a negative base is still divided. A part of 30 over a base
    // of 120 gives 25, and 1 over 3 gives 33.33.
    return base == 0 ? 0 : arred(parte / base * 100);
}

// The rows of one run as the derived steps read and write them.
class Linhas {
public:
    // Keeps a reference to the caller's rows, so writes land there directly and the rows must
    // outlive this object. The bimester is compared as text, once, and then decides the columns
    // that e and r read.
    Linhas(AnnexRows& linhas, const Anexo8Run& run)
        : m_linhas(linhas)
        , m_sexto(run.bimestre == u"6") {}

    // Reads the current state of the rows, so a value written earlier in the same step is seen at
    // once. An absent row or a NaN cell counts as 0.
    double v(int codigo, const QString& coluna) const {
        return RETORNA_VALOR_LINHA(m_linhas, codigo, coluna);
    }
    // The expense column of the period: committed in the sixth bimester,
    // liquidated before.
    double e(int codigo) const { return v(codigo, m_sexto ? DEMP : DLIQ); }
    // Unprocessed unpaid commitments of the period.
    double r(int codigo) const { return v(codigo, m_sexto ? VALOR : RP_NAO_PROCESSADO); }

    // Writes into the first line with the code; an absent line is skipped.
    void escreve(int codigo, const QString& coluna, double valor) {
        if (AnnexRows::Row* row = m_linhas.find(codigo))
            m_linhas.setValue(*row, coluna, valor);
    }
    // Since v gives 0 for an absent row, this is the only way here to tell "missing" from "zero"
    // before computing a whole indicator.
    bool tem(int codigo) const { return m_linhas.find(codigo) != nullptr; }

private:
    AnnexRows& m_linhas;
    bool m_sexto;
};

// The minimum to be applied beyond the FUNDEB (line 18): 5 % of some
// transfers and 25 % of the taxes and the other transfers.
void minimoAlemFundeb(Linhas& l, const QList<int>& cincoPorCento, const QList<int>& vinteECincoPorCento) {
    for (const QString& coluna : {DOT_ATUAL, ACUMULADA}) {
        double cinco = 0, vinteECinco = 0;
        for (int c : cincoPorCento)
            cinco += l.v(c, coluna);
        for (int c : vinteECincoPorCento)
            vinteECinco += l.v(c, coluna);
        l.escreve(18, coluna, arred(0.05 * cinco + 0.25 * vinteECinco));
    }
}

// Application in MDE over the revenue resulting from taxes (line 69).
void CALCULA_APLICACAO_MDE(Linhas& l) {
    const double receita = l.v(16, ACUMULADA);
    const double aplicado = l.v(68, VALOR);
    l.escreve(69, VALOR, arred(receita * 25 / 100));
    l.escreve(69, ACUMULADA, arred(aplicado));
    // Without tax revenue nothing is applied over it.
    l.escreve(69, PERC1, percentual(aplicado, receita));
}

// One FUNDEB indicator: the required amount, the applied expense and what
// remains after the unprocessed commitments of the period.
void indicador(Linhas& l, int alvo, double exigido, int despesa, double base) {
    if (!l.tem(alvo))
        return;
    // The percentage rests on this balance, not on the gross expense. With a base of 1000, an
    // expense of 760 and 20 of unprocessed commitments, the balance is 740 and PERC1 is 74. An
    // absent expense row simply counts as 0.
    const double saldo = arred(l.e(despesa) - l.r(despesa));
    l.escreve(alvo, VALOR, arred(exigido));
    l.escreve(alvo, ACUMULADA, arred(l.e(despesa)));
    l.escreve(alvo, SALDO_BIMESTRE, saldo);
    l.escreve(alvo, PERC1, percentual(saldo, base));
}

void CALCULA_INDICADORES_FUNDEB_2021(Linhas& l, const Anexo8Run& run) {
    const double f = l.v(19, ACUMULADA);
    const double vaat = l.v(26, ACUMULADA);
    indicador(l, 51, f * 70 / 100, 45, f);
    indicador(l, 52, vaat * 50 / 100, 49, vaat);
    indicador(l, 53, vaat * 15 / 100, 50, vaat);
    if (l.tem(54)) {
        const double u = f - (l.e(46) + l.e(47) + l.e(48));
        const double saldo = arred(u + l.v(46, VALOR) + l.v(47, VALOR) + l.v(48, VALOR));
        l.escreve(54, VALOR, arred(f * 10 / 100));
        l.escreve(54, ACUMULADA, arred(u));
        l.escreve(54, SALDO_BIMESTRE, saldo);
        l.escreve(54, PERC1, percentual(saldo, f));
    }
    // The surplus of the previous exercise applied: what was paid, capped
    // at the typed surplus.
    const auto superavit = [&](int linha, double permitido, double aplicado) {
        if (!l.tem(linha))
            return;
        // DPAG is the only expense column of this row that is kept; the other two are cleared.
        // With 100 paid, a permitted 80 and 120 applied, DOT_INICIAL gets 80 and the balance is
        // 120 - 100 = 20, less whatever DOT_ATUAL already holds.
        const double pago = l.v(linha, DPAG);
        l.escreve(linha, DEMP, 0);
        l.escreve(linha, DLIQ, 0);
        l.escreve(linha, DOT_INICIAL, arred(pago <= permitido ? pago : permitido));
        l.escreve(linha, SALDO_BIMESTRE, arred(aplicado - pago - l.v(linha, DOT_ATUAL)));
    };
    superavit(56, run.digitados.linha23Superavit, run.digitados.linha23Aplicado);
    superavit(57, run.digitados.linha232Superavit, run.digitados.linha232Aplicado);
}

void CALCULA_DESPESA_LIMITE_2021(Linhas& l) {
    l.escreve(63, VALOR, arred(l.v(56, DOT_INICIAL) + l.e(46) + l.e(62)));
    l.escreve(64, VALOR, arred(l.v(29, ACUMULADA)));
    l.escreve(65, VALOR, arred(l.v(46, VALOR)));
    l.escreve(66, VALOR, 0);
    l.escreve(67, VALOR, arred(l.v(71, CANCELADO_EXER) + l.v(72, CANCELADO_EXER)));
}

void CALCULA_INDICADORES_FUNDEB_2023(Linhas& l, const Anexo8Run& run) {
    const double f = l.v(19, ACUMULADA);
    const double semVaar = f - l.v(137, ACUMULADA);
    const double vaat = l.v(26, ACUMULADA);
    const double p = run.VALOR_LINHA16_PERC;
    indicador(l, 51, semVaar * 70 / 100, 50, semVaar);
    indicador(l, 52, vaat * p / 100, 146, vaat);
    l.escreve(52, PERC2, run.ano >= 2024 ? p : 0);
    indicador(l, 53, vaat * 15 / 100, 147, vaat);
    if (l.tem(54)) {
        const double o = f * 10 / 100;
        // CALCULA_EXCESSO_FUNDEB_2023 writes the excess into this column, so step 5 has to run
        // before step 1 for it to count. The excess is taken off the expense so that spending
        // beyond the revenue does not push u below zero.
        const double excesso = l.v(45, FUNDEB);
        const double u = f - (l.e(45) - excesso);
        const double m = l.v(45, VALOR) - excesso;
        const double w = m > 0 ? u + m : u;
        l.escreve(54, VALOR, arred(o));
        l.escreve(54, ACUMULADA, arred(u));
        l.escreve(54, SALDO_BIMESTRE, arred(w));
        l.escreve(54, FUNDEB, arred(std::max(w - o, 0.0)));
        l.escreve(54, PERC1, percentual(w, f));
    }
    const auto superavit = [&](int linha, double permitido, double aplicado) {
        if (!l.tem(linha))
            return;
        l.escreve(linha, DEMP, arred(permitido));
        l.escreve(linha, DLIQ, arred(aplicado));
        if (run.numeroBimestre() <= 2)
            l.escreve(linha, DOT_ATUAL, 0);
        // The typed amounts are read back from the row, so the comparisons below use the rounded
        // values that the annex shows.
        const double pago = l.v(linha, DPAG);
        const double sup = l.v(linha, DEMP);
        const double apl = l.v(linha, DLIQ);
        // In 2023 the column holds the payment capped at the surplus. In the other years it holds
        // what is applied but not yet paid: with a surplus of 100, 90 applied and 60 paid it gets
        // 30. When the applied amount does not exceed the payment, the column keeps its earlier
        // content.
        if (run.ano == 2023)
            l.escreve(linha, SALDO_BIMESTRE, std::min(pago, sup));
        else if (apl > pago)
            l.escreve(linha, SALDO_BIMESTRE, arred(std::min(apl, sup) - pago));
        l.escreve(linha, DOT_ATUAL, arred(apl - pago - l.v(linha, DOT_INICIAL)));
    };
    superavit(56, run.digitados.linha23Superavit, run.digitados.linha23Aplicado);
    superavit(57, run.digitados.linha232Superavit, run.digitados.linha232Aplicado);
}

void CALCULA_DESPESA_LIMITE_2023(Linhas& l, const Anexo8Run& run) {
    // Outside 2023 to 2025 the rows stay exactly as they were.
    if (run.ano < 2023 || run.ano > 2025)
        return;
    l.escreve(63, VALOR, arred(l.e(58)));
    l.escreve(157, VALOR, arred(l.v(17, ACUMULADA)));
    l.escreve(64, VALOR, arred(l.v(54, FUNDEB)));
    l.escreve(65, VALOR, arred(l.v(run.ano == 2023 ? 56 : 55, SALDO_BIMESTRE)));
    l.escreve(66, VALOR, 0);
    const double cancelados = l.v(71, CANCELADO_EXER) + (run.ano == 2025 ? 0 : l.v(72, CANCELADO_EXER));
    l.escreve(67, VALOR, arred(cancelados));
}

// Expense above the FUNDEB revenue it was paid with.
void CALCULA_EXCESSO_FUNDEB_2023(Linhas& l) {
    // Each pair is an expense line and the revenue line it is measured against. An expense of 1050
    // against a revenue of 1000 stores 50; a difference of zero or less writes nothing and leaves
    // the column alone.
    static const std::pair<int, int> kPares[] = {{45, 19}, {46, 20}, {47, 23}, {48, 26}, {49, 137}};
    for (const auto& [despesa, receita] : kPares) {
        const double excesso = l.e(despesa) - l.v(receita, ACUMULADA);
        if (excesso > 0)
            l.escreve(despesa, FUNDEB, arred(excesso));
    }
}

// Steps 1 and 2 of the layouts before 2021. GO has a third deduction group
// (63 to 65) and its indicators four codes further on.
void CALCULA_DEDUCOES_FUNDEB(Linhas& l, bool go) {
    const auto soma = [&](int alvo, std::initializer_list<int> termos) {
        double total = 0;
        for (int c : termos)
            total += l.v(c, VALOR);
        l.escreve(alvo, VALOR, total);
    };
    soma(57, {58, 59});
    soma(60, {61, 62});
    if (go) {
        soma(63, {64, 65});
        soma(66, {57, 60, 63});
    } else {
        soma(63, {57, 60});
    }
}

void CALCULA_INDICADORES_FUNDEB(Linhas& l, const Anexo8Run& run, bool go) {
    // The run names the expense column to compare, so the same formulas serve whichever column it
    // selects.
    const QString& vp = run.VALOR_A_PEGAR;
    const int deducoes = go ? 66 : 63;
    const int limite = go ? 67 : 64;
    l.escreve(limite, VALOR, arred(l.v(56, vp) - l.v(deducoes, VALOR)));
    const double recebido = l.v(45, ACUMULADA);
    if (recebido > 0) {
        l.escreve(limite + 1, VALOR,
                  arred((l.v(50, vp) - (l.v(58, VALOR) + l.v(61, VALOR))) / recebido * 100));
        l.escreve(limite + 2, VALOR,
                  arred((l.v(53, vp) - (l.v(59, VALOR) + l.v(62, VALOR))) / recebido * 100));
    }
    // Has to follow the two shares, since it is what they leave of 100: 62 and 33 give 5.
    l.escreve(limite + 3, VALOR, arred(100 - (l.v(limite + 2, VALOR) + l.v(limite + 1, VALOR))));
}

// The education functions of the tax-resource deductions.
const QString kFuncoesEducacao =
    QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.366%') OR "
                   "(D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%'))");

// An amount a query reads, as every stored amount: divided and rounded.
double lido(const Anexo8Run& run, const QString& sql, const QVariantMap& params, const QString& coluna) {
    return valorAnexo(valorDaConsulta(run, {sql, params}, coluna), run.divisor);
}

// The Union's complement spent: committed in the sixth bimester, liquidated before.
double complementoGasto(const Anexo8Run& run) {
    const bool sexto = run.bimestre == u"6";
    const QString fontes = QStringLiteral(
        "((D.FONTE_STN LIKE '1.114%') OR (D.FONTE_STN LIKE '1.115%') OR (D.FONTE_STN LIKE '1.117%'))");
    // Both variants return their sum under the same column name and take the same date parameter,
    // so one read serves either. COALESCE makes the sum 0 when no record matches.
    const QString sql =
        sexto ? QStringLiteral("SELECT CAST(COALESCE(SUM(Y.VADEM), 0) AS DOUBLE PRECISION) AS ACUMULADA "
                               "FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE Y.DATAE <= "
                               ":DATA_FIM AND ") +
                    fontes
              : QStringLiteral("SELECT CAST(COALESCE(SUM(V.VADEM), 0) AS DOUBLE PRECISION) AS ACUMULADA "
                               "FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D "
                               "ON D.FICHA = Y.FICHA WHERE V.DATAE <= :DATA_FIM AND ") +
                    fontes;
    return lido(run, sql, {{QStringLiteral("DATA_FIM"), run.dataFim}}, ACUMULADA);
}

// Carried commitments of education cancelled in the exercise.
double restosCancelados(const Anexo8Run& run) {
    // Cancellations are negative entries, so the sum is multiplied by -1: one of -300 counts as
    // 300. The "_" in the patterns accepts whatever single character stands before the point. The
    // function code falls back to the commitment's CFPRO_ANT when the budget sheet has none. The
    // filter is copied first because replace changes a QString in place and the constant is
    // shared.
    return lido(
        run,
        QStringLiteral("SELECT COALESCE(SUM(Y.VADEM), 0) * -1 AS CANCELADA FROM DESPES Y INNER JOIN DESDIS D "
                       "ON D.FICHA = Y.FICHA WHERE Y.VADEM < 0 AND Y.DATAE <= :DATA_FIM AND D.BALCO LIKE "
                       "'3211%' AND ((Y.FONTE_STN LIKE '_.111%') OR (Y.FONTE_STN LIKE '_.112%') OR "
                       "(Y.FONTE_STN LIKE '_.113%') OR (Y.FONTE_STN LIKE '_.114%') OR (Y.FONTE_STN LIKE "
                       "'_.115%') OR (Y.FONTE_STN LIKE '_.116%') OR (Y.FONTE_STN LIKE '_.117%') OR "
                       "((Y.FONTE_STN LIKE '_.001%') AND (Y.TIPO_MSC = 'ED') AND ") +
            QString(kFuncoesEducacao)
                .replace(QStringLiteral("D.CFPRO"), QStringLiteral("COALESCE(D.CFPRO, Y.CFPRO_ANT)")) +
            QStringLiteral("))"),
        {{QStringLiteral("DATA_FIM"), run.dataFim}}, QStringLiteral("CANCELADA"));
}

// Step 3 before 2021 (national and PI): the deductions for the
// constitutional limit, lines 85 to 93. PI takes line 86 from the FUNDEB
// lines instead of querying the complement's expense.
void CALCULA_DEDUCOES_LIMITE(Linhas& l, const Anexo8Run& run, bool pi) {
    const QVariantMap fim = {{QStringLiteral("DATA_FIM"), run.dataFim}};
    const bool sexto = run.bimestre == u"6";
    l.escreve(85, VALOR, l.v(49, ACUMULADA));
    if (pi) {
        const double d = l.v(64, VALOR) - l.v(46, ACUMULADA) - l.v(48, ACUMULADA);
        const double complemento = l.v(47, ACUMULADA);
        l.escreve(86, VALOR, d > complemento || d < 0 ? complemento : d);
    } else {
        l.escreve(86, VALOR, complementoGasto(run));
    }
    l.escreve(87, VALOR, run.digitados.linha31);
    // Paid with the previous exercise's surplus of the other tax resources:
    // the payments made through a payment order.
    l.escreve(
        88, VALOR,
        lido(run,
             QStringLiteral("SELECT COALESCE(SUM(R.VALOR), 0) AS VALOR FROM RATEIO_PAGAMENTO R INNER JOIN "
                            "DESPES Y ON Y.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA INNER "
                            "JOIN DESCON_DETALHE DD ON DD.CONTAD = R.CONTAD AND DD.CONTA = R.CONTA INNER "
                            "JOIN ORDPAG O ON O.ORDPG = R.ORDPG WHERE "
                            "R.DTLAN <= :DATA_FIM AND D.EXTRA = 'N' AND ((DD.FONTE_STN LIKE '2.111%') OR "
                            "((DD.FONTE_STN LIKE '2.001%') AND (DD.TIPO_MSC = 'ED')))"),
             fim, VALOR));
    if (sexto) {
        // Commitments of the exercise left unpaid without the cash of the
        // education tax resources; never below 0.
        const QDate fimAno(run.dataFim.year(), 12, 31);
        const double aPagar = valorDaConsulta(
            run,
            {QStringLiteral(
                 "SELECT COALESCE(SUM(A.APAGAR), 0) AS APAGAR FROM CALCULA_APAGAR(:FIM_ANO) A INNER "
                 "JOIN DESDIS D ON D.FICHA = A.FICHA INNER JOIN DESPES Y ON Y.PKEMP = A.PKEMP WHERE "
                 "D.EXTRA = 'N' AND EXTRACT(YEAR FROM Y.DATAE) = :ANO AND ") +
                 kFuncoesEducacao +
                 QStringLiteral(" AND ((D.FONTE_STN LIKE '1.111%') OR ((D.FONTE_STN LIKE '1.001%') AND "
                                "(D.TIPO_MSC = 'ED')))"),
             {{QStringLiteral("FIM_ANO"), fimAno}, {QStringLiteral("ANO"), fimAno.year()}}},
            QStringLiteral("APAGAR"));
        const double caixa = valorDaConsulta(
            run,
            {QStringLiteral(
                 "SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT), 0) AS SALDO FROM ORDCAI OD INNER JOIN "
                 "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= "
                 ":FIM_ANO AND ((D.FONTE_STN LIKE '1.111%') OR ((D.FONTE_STN LIKE '1.001%') AND "
                 "(D.TIPO_MSC = 'ED')))"),
             {{QStringLiteral("FIM_ANO"), fimAno}}},
            QStringLiteral("SALDO"));
        // Both amounts are still undivided, so the difference is scaled and rounded once. Unpaid
        // 500 against cash of 300 leaves 200 before the divisor; with cash of 600 the line is 0.
        l.escreve(89, VALOR, aPagar > caixa ? valorAnexo(aPagar - caixa, run.divisor) : 0);
    }
    l.escreve(90, VALOR, restosCancelados(run));
    double deducoes = 0;
    // Relies on the deductions having consecutive codes; one placed outside 85 to 90 would not be
    // added.
    for (int c = 85; c <= 90; ++c)
        deducoes += l.v(c, VALOR);
    l.escreve(91, VALOR, arred(deducoes));
    const QString& vp = run.VALOR_A_PEGAR;
    l.escreve(92, VALOR, arred(l.v(70, vp) + l.v(77, vp) - l.v(91, VALOR)));
    const double receita = l.v(23, ACUMULADA);
    if (receita != 0)
        l.escreve(93, VALOR, arred(l.v(92, VALOR) / receita * 100));
}

// GO's education functions and resource triple of the budget sheet.
const QString kFuncoesGO =
    QStringLiteral("((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.365%') OR "
                   "(D.CFPRO LIKE '12.366%') OR (D.CFPRO LIKE '12.367%'))");

// Joins three resource columns into one text and matches its beginning, so "118" accepts whatever
// follows those digits. The alias names the table in the caller's query that holds the columns.
// The list needs at least one entry, since an empty one would yield "()", which is not valid SQL.
QString recursoGO(std::initializer_list<const char*> grupos, const char* alias = "D") {
    QStringList t;
    for (const char* g : grupos)
        t << QStringLiteral("((%1.FONGRUPO || %1.FONCODIGO || %1.VINGRUPO) LIKE '%2%')")
                 .arg(QLatin1String(alias), QLatin1String(g));
    return QStringLiteral("(") + t.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// The commitment elements GO deducts under articles 70 and 71 of the LDB.
QString elementosLDB(bool dentro) {
    QStringList t;
    for (const char* e : {"_._.__.30.07%", "_._.__.01%", "_._.__.03%", "_._.__.34.01%", "_._.__.34.02%"})
        t << QStringLiteral("(Y.CATEC %1 '%2')")
                 .arg(dentro ? QStringLiteral("LIKE") : QStringLiteral("NOT LIKE"), QLatin1String(e));
    return QStringLiteral("(") + t.join(dentro ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) +
           QStringLiteral(")");
}

// Step 3 of GO before 2023: the deductions for the constitutional limit,
// lines 88 to 97, on GO's resource triples and education functions.
void CALCULA_DEDUCOES_LIMITE_GO(Linhas& l, const Anexo8Run& run) {
    const QVariantMap fim = {{QStringLiteral("DATA_FIM"), run.dataFim}};
    l.escreve(88, VALOR, l.v(49, ACUMULADA));
    l.escreve(89, VALOR, complementoGasto(run));
    // The surplus of the previous exercise liquidated: FUNDEB's (90) and the other taxes' (91).
    const auto liquidado = [&](std::initializer_list<const char*> grupos) {
        return lido(
            run,
            QStringLiteral("SELECT COALESCE(SUM(V.VADEM), 0) AS VALOR FROM VIEWLIQ V INNER JOIN DESPES Y ON "
                           "Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE V.DATAE <= "
                           ":DATA_FIM AND ") +
                kFuncoesGO + QStringLiteral(" AND ") + recursoGO(grupos),
            fim, VALOR);
    };
    l.escreve(90, VALOR, liquidado({"218", "219"}));
    l.escreve(91, VALOR, liquidado({"201", "200"}));
    // This exercise's commitments unpaid at the period's end without the
    // cash of their accounts, FUNDEB and own resources apart.
    const auto aPagar = [&](std::initializer_list<const char*> grupos) {
        // Returned undivided, as is the cash below, because the two are compared first and only
        // the shortfall is scaled.
        return valorDaConsulta(
            run,
            {QStringLiteral(
                 "SELECT COALESCE(SUM(A.APAGAR), 0) AS APAGAR FROM CALCULA_APAGAR(:DATA_FIM) A INNER "
                 "JOIN DESDIS D ON D.FICHA = A.FICHA INNER JOIN DESPES Y ON Y.PKEMP = A.PKEMP WHERE "
                 "D.EXTRA = 'N' AND EXTRACT(YEAR FROM Y.DATAE) = :ANO AND ") +
                 kFuncoesGO + QStringLiteral(" AND ") + elementosLDB(false) + QStringLiteral(" AND ") +
                 recursoGO(grupos),
             {{QStringLiteral("DATA_FIM"), run.dataFim}, {QStringLiteral("ANO"), run.dataFim.year()}}},
            QStringLiteral("APAGAR"));
    };
    const auto caixa = [&](const QString& contas) {
        return valorDaConsulta(
            run,
            {QStringLiteral(
                 "SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT), 0) AS SALDO FROM ORDCAI OD INNER JOIN "
                 "DESCON_DETALHE DD ON DD.CONTAD = OD.CONTAD AND DD.CONTA = OD.CONTA INNER JOIN DESCON C "
                 "ON C.CONTA = OD.CONTA WHERE OD.DTLAN <= :DATA_FIM AND ") +
                 contas,
             fim},
            QStringLiteral("SALDO"));
    };
    const double f = aPagar({"118", "119"});
    const double o = aPagar({"101", "100"});
    // The cash query has the resource columns in DESCON_DETALHE under the alias DD, so the default
    // alias would not work here.
    const double sf = caixa(recursoGO({"118", "119"}, "DD"));
    // Own resources: 101, or 100 in the accounts of the education units' entity.
    const double so = caixa(
        QStringLiteral("(") + recursoGO({"101"}, "DD") + QStringLiteral(" OR (") + recursoGO({"100"}, "DD") +
        QStringLiteral(" AND C.EMPRESA IN (SELECT F.EMPRESA FROM DESDIS F INNER JOIN "
                       "TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO AND U.UNIDADE "
                       "= F.UNIDADE WHERE F.EXTRA = 'N' AND U.CODOXB = '14')))"));
    // Each shortfall is floored at 0 on its own, so spare cash of one resource does not cover the
    // other. FUNDEB with 300 unpaid and 200 in cash, and own resources with 100 unpaid and 400 in
    // cash, give 100, where pooled amounts would give 0.
    l.escreve(92, VALOR, valorAnexo((f > sf ? f - sf : 0) + (o > so ? o - so : 0), run.divisor));
    l.escreve(93, VALOR, restosCancelados(run));
    l.escreve(
        94, VALOR,
        lido(run,
             QStringLiteral("SELECT COALESCE(SUM(Y.VADEM), 0) AS VALOR FROM DESPES Y INNER JOIN DESDIS D ON "
                            "D.FICHA = Y.FICHA WHERE Y.DATAE <= :DATA_FIM AND ") +
                 recursoGO({"118", "119", "101", "100"}) + QStringLiteral(" AND ") + elementosLDB(true) +
                 QStringLiteral(" AND ") + kFuncoesGO,
             fim, VALOR));
    double deducoes = 0;
    for (int c = 88; c <= 94; ++c)
        deducoes += l.v(c, VALOR);
    l.escreve(95, VALOR, arred(deducoes));
    const QString& vp = run.VALOR_A_PEGAR;
    l.escreve(96, VALOR, arred(l.v(73, vp) + l.v(80, vp) - l.v(95, VALOR)));
    const double receita = l.v(23, ACUMULADA);
    if (receita != 0)
        l.escreve(97, VALOR, arred(l.v(96, VALOR) / receita * 100));
}

} // namespace

double RETORNA_VALOR_LINHA(const AnnexRows& linhas, int codigo, const QString& coluna) {
    const AnnexRows::Row* row = linhas.find(codigo);
    if (!row)
        return 0;
    const double v = linhas.value(*row, coluna);
    // One NaN cell would otherwise turn each sum and percentage built on it into NaN.
    return std::isnan(v) ? 0 : v;
}

void FAZ_SOMA(AnnexRows& linhas, int CODIGO_SOMA, const QString& CODIGO_SQL) {
    AnnexRows::Row* row = linhas.soma(CODIGO_SOMA, CODIGO_SQL, {DOT_INICIAL, DOT_ATUAL, ACUMULADA, VALOR});
    // The percentage is recomputed from the summed columns, as percentages cannot be added: 75
    // over 300 gives 25. Without a matching row or with a zero base, PERC1 is not written.
    if (row && linhas.value(*row, DOT_ATUAL) != 0)
        linhas.setValue(*row, PERC1,
                        arred(linhas.value(*row, ACUMULADA) / linhas.value(*row, DOT_ATUAL) * 100));
}

void FAZ_SOMA_DESPESA(AnnexRows& linhas, int CODIGO_SOMA, const QString& CODIGO_SQL) {
    // Expense totals are plain sums: a term not ended by "+" adds nothing.
    QString somados;
    // Rebuilds the formula from its positive terms, so "51+52-" becomes "51+" before the rows are
    // summed.
    for (const SumTerm& termo : parseSumFormula(CODIGO_SQL))
        if (termo.sign > 0)
            somados += QString::number(termo.codigo) + u'+';
    AnnexRows::Row* row = linhas.soma(
        CODIGO_SOMA, somados,
        {DOT_INICIAL, DOT_ATUAL, DEMP, DLIQ, DPAG, RP_NAO_PROCESSADO, SALDO_BIMESTRE, CANCELADO_EXER});
    if (!row)
        return;
    const double atual = linhas.value(*row, DOT_ATUAL);
    // Unlike FAZ_SOMA, this asks for a positive base, so a negative one leaves both percentages
    // alone. With 400 in DOT_ATUAL, 300 in DEMP and 200 in DLIQ, they are 75 and 50.
    if (atual > 0) {
        linhas.setValue(*row, PERC1, arred(linhas.value(*row, DEMP) / atual * 100));
        linhas.setValue(*row, PERC2, arred(linhas.value(*row, DLIQ) / atual * 100));
    }
}

void FAZ_SOMA_DISPONIBILIDADE(AnnexRows& linhas, int CODIGO_SOMA, const QString& CODIGO_SQL) {
    // Passes the formula on with its signs, so subtracted terms keep their effect. Only these two
    // columns are totalled, and no percentage follows.
    linhas.soma(CODIGO_SOMA, CODIGO_SQL, {FUNDEB, SALARIO_EDUCACAO});
}

void LINHAS_ESPECIAIS_ATE_2020(AnnexRows& linhas, const Anexo8Run& run, int passo) {
    const bool nacional = run.layout == u"S";
    const bool go = run.estadualGO();
    const bool pi = run.layout == u"N" && run.uf == u"PI";
    // Other layouts leave here with their rows unchanged.
    if (!nacional && !go && !pi)
        return;
    Linhas l(linhas, run);
    switch (passo) {
    case 1:
        CALCULA_DEDUCOES_FUNDEB(l, go);
        break;
    case 2:
        CALCULA_INDICADORES_FUNDEB(l, run, go);
        break;
    case 3:
        if (go)
            CALCULA_DEDUCOES_LIMITE_GO(l, run);
        else
            CALCULA_DEDUCOES_LIMITE(l, run, pi);
        break;
    default:
        break;
    }
}

void LINHAS_ESPECIAIS_2021(AnnexRows& linhas, const Anexo8Run& run, int passo) {
    if (run.layout != u"S")
        return;
    Linhas l(linhas, run);
    switch (passo) {
    case 1:
        CALCULA_INDICADORES_FUNDEB_2021(l, run);
        break;
    case 2:
        CALCULA_DESPESA_LIMITE_2021(l);
        break;
    case 3:
        CALCULA_APLICACAO_MDE(l);
        break;
    case 4:
        minimoAlemFundeb(l, {8, 10, 11, 12, 13}, {2, 3, 4, 5, 9, 14, 15});
        break;
    default:
        break;
    }
}

void LINHAS_ESPECIAIS_2023(AnnexRows& linhas, const Anexo8Run& run, int passo) {
    if (run.layout != u"S" && !run.estadualGO())
        return;
    Linhas l(linhas, run);
    // The numbers are not the order of dependence: step 5 feeds step 1, and step 1 feeds step 2.
    switch (passo) {
    case 1:
        CALCULA_INDICADORES_FUNDEB_2023(l, run);
        break;
    case 2:
        CALCULA_DESPESA_LIMITE_2023(l, run);
        break;
    case 3:
        CALCULA_APLICACAO_MDE(l);
        break;
    case 4:
        minimoAlemFundeb(l, {8, 10, 11, 12, 13, 15}, {2, 3, 4, 5, 9, 14});
        break;
    case 5:
        CALCULA_EXCESSO_FUNDEB_2023(l);
        break;
    default:
        break;
    }
}

} // namespace zuvera::fiscal::rreo::anexo8
