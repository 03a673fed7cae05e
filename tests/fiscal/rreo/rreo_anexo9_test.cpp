/*
 * Checks the golden rule annex, which sets credit operations against capital expenditure. A
 * fixture fills one municipality with revenue and expense on both sides of 30 June; the nine
 * expected lines are built from the same constants, four as queried and five by the statement's
 * formulas. The plain tests compare them with the rows of ANEXO_RREO_09 and look at the divisor, a
 * refused exercise, the PDF and the errata. Of the two parameterised suites, one compares each
 * statement with a rewritten form of itself, the other the module's lines with the result of each
 * line's own statement.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/rreo_anexo9.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_output.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "support/pdf_text.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <tuple>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;
using zuvera::test::insertRow;

namespace {

// DOT_ATUAL, ACUMULADA, DEMP_ACUMULADA, SALDO_NAO of one line.
using Valores = std::array<double, 4>;

Valores receita(double atualizada, double realizada) {
    return {atualizada, realizada, 0, atualizada - realizada};
}
// The balance is what is left to commit, for investments 65000 - 21833.33 = 43166.67.
Valores despesa(double dotacao, double empenhada) {
    return {dotacao, 0, empenhada, dotacao - empenhada};
}
// The balance is added like the amounts, which is right because it is itself a difference of two
// of them.
Valores operator+(const Valores& a, const Valores& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}
Valores operator-(const Valores& a, const Valores& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3]};
}

// Revenue up to 30 June: two credit operations (codes 21 and, counted from
// 2025, 81), one of another resource source (counted but in 2019), a
// budgeted deduction, an extra-budgetary account and ordinary revenue.
namespace valor {
// The August change lies after the cut-off and must not count: 100000 + 15000 is the updated
// forecast of this account before its deductions.
const double totorEmprestimo = 100000.00, alteracaoMarco = 15000.00, alteracaoAgosto = 7777.00;
const double arrecadadoFevereiro = 30000.00, arrecadadoJulho = 999.00;
const double totorOperacao81 = 20000.00, arrecadado81 = 4567.89;
const double totorOutraFonte = 7000.00;
// Deductions are negative amounts and so are added like the rest: -1000 - 500 on the forecast and
// -250 on the collection.
const double deducaoOrcada = -1000.00, deducaoAlterada = -500.00, deducaoArrecadada = -250.00;
const double totorExtra = 5000.00, arrecadadoExtra = 1111.00, totorIptu = 9999.00;
// Capital expenditure up to 30 June.
const double dotInvestimento = 50000.00, suplementacao = 5000.00, suplementacaoSetembro = 1.00;
const double dotInvestimentoCatec = 10000.00;
// An annulment is a negative commitment: 20000 - 1500 + 3333.33 = 21833.33 committed on
// investments.
const double empenhoObra = 20000.00, anulacaoObra = -1500.00, empenhoEquipamento = 3333.33;
const double dotInversao = 8000.00, empenhoInversao = 8000.00;
// 12000 - 2000 leaves 10000 budgeted. The 4000 of 1 July fall one day after the cut-off, so 6000
// count as committed.
const double dotAmortizacao = 12000.00, reducaoAmortizacao = -2000.00, empenhoAmortizacao = 6000.00,
             empenhoAmortizacaoJulho = 4000.00;
// These belong in no line: current expenditure and an extra-budgetary allotment.
const double dotCusteio = 99999.00, dotExtra = 777.00;
// Typed deductions of lines 6 and 7.
const double dot1 = 1000.00, emp1 = 400.50, dot2 = 250.00, emp2 = 100.00;
} // namespace valor

using namespace valor;

// Used by the plain tests and, through inheritance, by both parameterised suites, which add rows
// to those of municipio() and so have to use keys that it leaves free.
class Anexo9Test : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    // Reads db.path() through params(), so db has to be declared before it.
    Connection conexao{params()};
    zuvera::ui::DialogRecorder dialogs;
    zuvera::report::RecordingReportService relatorios;
    QStringList erros;

    ConnectionParams params() const { return zuvera::test::embeddedParams(db.path()); }

    // Takes the year because the same rows must give different results: 2019 counts fewer of the
    // accounts than 2025, and 2026 has no layout. The dates are built from it, so they lie on the
    // same side of 30 June in each exercise.
    void municipio(int ano) {
        insertRow(conexao, "CADCLI",
                  {{"EMPRESA", 1},
                   {"CLNT1", "MUNICÍPIO DE VALE VERDE"},
                   {"MEXER", QString::number(ano)},
                   {"EST", "SC"},
                   {"FONTE_REL", "FONTE: Contabilidade"}});
        insertRow(conexao, "PARAMSTN", {{"BRASAO_STN", "N"}});
        auto conta = [&](int ficha, const char* codre, double totor, const char* fonte,
                         const char* extra = "N") {
            insertRow(conexao, "RECDIS",
                      {{"FICHA", ficha},
                       {"CODRE", codre},
                       {"EXTRA", extra},
                       {"TOTOR", totor},
                       {"FONTE_STN", fonte},
                       {"EMPRESA", 1}});
        };
        conta(1, "2111.01.1.1", totorEmprestimo, "1.130.0000");
        conta(2, "8111.00.0.1", totorOperacao81, "1.130.0000");
        conta(3, "2111.01.1.1", totorExtra, "1.130.0000", "S");
        conta(4, "1112.50.0.1", totorIptu, "1.500.0000");
        // The deduction account has no forecast of its own. Its amounts are tied to account 1 by
        // CODRE_REF in RECORC_DEDUCOES and by the deduz argument of the two lambdas below.
        conta(5, "9211.01.1.1", 0, "1.130.0000");
        conta(6, "2112.00.0.1", totorOutraFonte, "1.100.0000");
        insertRow(
            conexao, "RECORC_DEDUCOES",
            {{"FICHA", 1}, {"CODRE", "2111.01.1.1"}, {"CODRE_REF", "9211.01.1.1"}, {"VALOR", deducaoOrcada}});
        // deduz names the account whose forecast is reduced and is null for an ordinary change.
        // The column is FICHA_DEDUZ here but FICHADEDUZ in RECEIT.
        auto alteracao = [&](int ficha, int mes, double v, QVariant deduz = {}) {
            insertRow(
                conexao, "RECALP",
                {{"FICHA", ficha}, {"DTLAN", QDate(ano, mes, 1)}, {"VALOR", v}, {"FICHA_DEDUZ", deduz}});
        };
        alteracao(1, 3, alteracaoMarco);
        alteracao(1, 8, alteracaoAgosto);
        alteracao(5, 4, deducaoAlterada, 1);
        // Gives each receipt a key of its own, here 1 to 5; a suite below goes on from 101.
        int nlanc = 0;
        auto arrecada = [&](int ficha, QDate dia, double v, QVariant deduz = {}) {
            insertRow(
                conexao, "RECEIT",
                {{"NLANC", ++nlanc}, {"FICHA", ficha}, {"DTLAN", dia}, {"VAREC", v}, {"FICHADEDUZ", deduz}});
        };
        arrecada(1, {ano, 2, 10}, arrecadadoFevereiro);
        // 1 July is the first day that does not count, while the 4567.89 of account 2, collected
        // on 30 June, still do.
        arrecada(1, {ano, 7, 1}, arrecadadoJulho);
        arrecada(2, {ano, 6, 30}, arrecadado81);
        arrecada(5, {ano, 5, 5}, deducaoArrecadada, 1);
        arrecada(3, {ano, 1, 1}, arrecadadoExtra);

        auto ficha = [&](int f, QVariant catecStn, QVariant catec, double dotac, const char* extra = "N") {
            insertRow(conexao, "DESDIS",
                      {{"FICHA", f},
                       {"CATEC_STN", catecStn},
                       {"CATEC", catec},
                       {"DOTAC", dotac},
                       {"EXTRA", extra}});
        };
        ficha(20, "4.4.90.51", "4.4.90.51", dotInvestimento);
        ficha(21, QVariant(), "4.4.90.52", dotInvestimentoCatec);
        ficha(22, "4.5.90.66", "4.5.90.66", dotInversao);
        ficha(23, "4.6.90.71", "4.6.90.71", dotAmortizacao);
        ficha(24, "3.3.90.39", "3.3.90.39", dotCusteio);
        ficha(25, "4.4.90.51", "4.4.90.51", dotExtra, "S");
        auto credito = [&](int f, QDate dia, double v) {
            insertRow(conexao, "DESALD", {{"FICHA", f}, {"DTLAN", dia}, {"VALOR", v}});
        };
        credito(20, {ano, 3, 1}, suplementacao);
        credito(20, {ano, 9, 1}, suplementacaoSetembro);
        credito(23, {ano, 2, 2}, reducaoAmortizacao);
        int pkemp = 0;
        auto empenha = [&](int f, QDate dia, double v, const char* catec) {
            insertRow(conexao, "DESPES",
                      {{"PKEMP", ++pkemp}, {"FICHA", f}, {"DATAE", dia}, {"VADEM", v}, {"CATEC_STN", catec}});
        };
        // A commitment carries a class of its own besides that of its allotment. Here the two
        // agree; the suites below add commitments where they do not.
        empenha(20, {ano, 2, 1}, empenhoObra, "4.4.90.51");
        empenha(20, {ano, 5, 1}, anulacaoObra, "4.4.90.51");
        empenha(21, {ano, 4, 4}, empenhoEquipamento, "4.4.90.52");
        empenha(22, {ano, 6, 30}, empenhoInversao, "4.5.90.66");
        empenha(23, {ano, 1, 15}, empenhoAmortizacao, "4.6.90.71");
        empenha(23, {ano, 7, 1}, empenhoAmortizacaoJulho, "4.6.90.71");
        empenha(24, {ano, 1, 15}, dotCusteio, "3.3.90.39");
    }

    std::unique_ptr<TDM_RREO_ANEXO9> modulo(int ano, int divisor = 1,
                                            std::array<double, 4> digitados = {dot1, dot2, emp1, emp2},
                                            bool errata = false) {
        // The context points to relatorios and its callback captures the fixture, so a module must
        // not outlive the test that made it.
        AnnexContext contexto;
        contexto.relatorios = &relatorios;
        contexto.registraErro = [this](const QString& e) { erros.append(e); };
        // As the generators call it: "03" without its zero is the bimester.
        return std::make_unique<TDM_RREO_ANEXO9>(conexao,
                                                 ParametrosPeriodo{.periodo = "03",
                                                                   .periodoReferencia = "03",
                                                                   .dataIni = QDate(ano, 5, 1),
                                                                   .dataFim = QDate(ano, 6, 30),
                                                                   .divisor = divisor,
                                                                   .errata = errata},
                                                 TDM_RREO_ANEXO9::Digitados{.valorDot1 = digitados[0],
                                                                            .valorDot2 = digitados[1],
                                                                            .valorEmp1 = digitados[2],
                                                                            .valorEmp2 = digitados[3]},
                                                 contexto);
    }

    // Keyed by CODIGO, so the rows can be asked for by line number and a missing line shows as a
    // missing key.
    std::map<int, Valores> armazenado(const QString& bimestre = QStringLiteral("3")) {
        zuvera::dataset::Query q(conexao);
        q.setSql("SELECT * FROM ANEXO_RREO_09 WHERE BIMESTRE = :B ORDER BY CODIGO");
        q.paramByName(u"B").setText(bimestre);
        q.open();
        std::map<int, Valores> rows;
        for (q.first(); !q.eof(); q.next())
            rows[q.fieldByName(u"CODIGO").asInteger()] = {
                q.fieldByName(u"DOT_ATUAL").asFloat(), q.fieldByName(u"ACUMULADA").asFloat(),
                q.fieldByName(u"DEMP_ACUMULADA").asFloat(), q.fieldByName(u"SALDO_NAO").asFloat()};
        return rows;
    }

    // Equal sizes, with every expected code present, mean that there are no other lines. The check
    // of count() also keeps at() from throwing. A failed ASSERT leaves this function but not the
    // calling test.
    static void confere(const std::map<int, Valores>& stored, const std::map<int, Valores>& expected) {
        ASSERT_EQ(stored.size(), expected.size());
        for (const auto& [codigo, e] : expected) {
            ASSERT_EQ(stored.count(codigo), 1u) << "line " << codigo;
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(stored.at(codigo)[i], e[i], 0.001) << "line " << codigo << " column " << i + 1;
        }
    }

    // The statement's lines after the queried ones, as its formulas read;
    // line 9 sets committed expense against collected revenue.
    static std::map<int, Valores> comTotais(const Valores& l1, const Valores& l3, const Valores& l4,
                                            const Valores& l5) {
        std::map<int, Valores> e{{1, l1}, {3, l3}, {4, l4}, {5, l5}};
        e[2] = l3 + l4 + l5;
        e[6] = despesa(dot1, emp1);
        e[7] = despesa(dot2, emp2);
        e[8] = e[2] - e[6] - e[7];
        e[9] = {e[8][0] - l1[0], 0, e[8][2] - l1[1], e[8][3] - l1[3]};
        return e;
    }

    // Only declared here: their values come from despesa(), which is not a constant expression, so
    // they are defined after the class.
    static const Valores investimentos, inversoes, amortizacao;
};

// 50000 + 5000 + 10000 = 65000 budgeted. The September credit of 1.00 is later than the cut-off
// and is left out.
const Valores Anexo9Test::investimentos = despesa(dotInvestimento + suplementacao + dotInvestimentoCatec,
                                                  empenhoObra + anulacaoObra + empenhoEquipamento);
const Valores Anexo9Test::inversoes = despesa(dotInversao, empenhoInversao);
const Valores Anexo9Test::amortizacao = despesa(dotAmortizacao + reducaoAmortizacao, empenhoAmortizacao);

// In 2025 revenue codes of 81 are credit operations too, whatever their source.
TEST_F(Anexo9Test, ComputesTheGoldenRuleOf2025UpToTheEndOfTheBimester) {
    municipio(2025);
    auto m = modulo(2025);
    ASSERT_TRUE(m->CALCULA_ANEXO9(false));
    // modulo() passed "03"; the bimester is kept without its zero, the form under which
    // armazenado() looks for the rows.
    EXPECT_EQ(m->BIMESTRE(), "3");

    // Left out are the change of August, the collection of July and accounts 3 and 4. Account 6
    // has a forecast of 7000 but no collection, so it appears in the first sum only.
    const Valores operacoes = receita(totorEmprestimo + alteracaoMarco + totorOperacao81 + totorOutraFonte +
                                          deducaoOrcada + deducaoAlterada,
                                      arrecadadoFevereiro + arrecadado81 + deducaoArrecadada);
    confere(armazenado(), comTotais(operacoes, investimentos, inversoes, amortizacao));
    EXPECT_TRUE(dialogs.entries().isEmpty());
}

// In 2019 only the resource sources of credit operations count, and codes of 81 do not.
TEST_F(Anexo9Test, CountsOnlyTheCreditSourcesIn2019) {
    municipio(2019);
    ASSERT_TRUE(modulo(2019)->CALCULA_ANEXO9(false));

    // Account 2 drops out for its code and account 6 for its source, which leaves 113500 forecast
    // and 29750 collected. The expense side is the same as in 2025.
    const Valores operacoes = receita(totorEmprestimo + alteracaoMarco + deducaoOrcada + deducaoAlterada,
                                      arrecadadoFevereiro + deducaoArrecadada);
    confere(armazenado(), comTotais(operacoes, investimentos, inversoes, amortizacao));
}

// Queried amounts in thousands, the typed ones as typed.
TEST_F(Anexo9Test, DividesTheQueriedAmountsButNotTheTypedOnes) {
    municipio(2025);
    conexao.execute("UPDATE RECDIS SET TOTOR = 1234567.89 WHERE FICHA = 2");
    ASSERT_TRUE(modulo(2025, 1000, {1000, 0, 0, 0})->CALCULA_ANEXO9(false));

    const auto stored = armazenado();
    // 100000 + 15000 + 1234567.89 + 7000 - 1000 - 500 = 1355067.89
    EXPECT_DOUBLE_EQ(stored.at(1)[0], 1355.07);
    EXPECT_DOUBLE_EQ(stored.at(6)[0], 1000);
    // 65000 in thousands less the typed 1000 of line 6.
    EXPECT_DOUBLE_EQ(stored.at(8)[0], 65 + 8 + 10 - 1000);
}

// The refusal has to come before the old rows of the bimester are deleted and before a report is
// shown, even though printing was asked for.
TEST_F(Anexo9Test, RefusesAnExerciseWithoutALayoutAndKeepsTheStoredRows) {
    municipio(2026);
    insertRow(conexao, "ANEXO_RREO_09", {{"BIMESTRE", "3"}, {"CODIGO", 9}, {"DOT_ATUAL", 5.0}});
    auto m = modulo(2026);

    EXPECT_FALSE(m->CALCULA_ANEXO9(true));

    EXPECT_EQ(m->situacao(), TDM_RREO_ANEXO9::Situacao::NaoDisponivel);
    // Comparing the whole list proves that the error was logged once and names the exercise.
    EXPECT_EQ(erros, QStringList{"Layout do Anexo 9 do RREO não disponível para o exercício 2026."});
    EXPECT_EQ(armazenado().size(), 1u);
    EXPECT_TRUE(relatorios.shown.isEmpty());
}

// The generators compute this annex with printing: its preview goes to the
// report service, and the PDF it exports reads as the statement.
TEST_F(Anexo9Test, PrintsTheStoredBimesterThroughTheReportService) {
    municipio(2025);
    // Signatories 1 and 4 are filled and marked with "S"; both names are looked for in the PDF
    // below.
    insertRow(conexao, "PARAMRELATORIO",
              {{"ID", 0},
               {"NOME1", "ANA PREFEITA"},
               {"CARGO1", "Prefeita"},
               {"ASSINA1", "S"},
               {"NOME4", "DAVI CONTADOR"},
               {"ASSINA4", "S"}});
    ASSERT_TRUE(modulo(2025, 1, {0, 0, 0, 0})->CALCULA_ANEXO9(true));

    ASSERT_EQ(relatorios.shown.size(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo9.pdf"));
    // Report and settings are taken from the recorder, so the PDF is made from what the module
    // sent to the preview and nothing is computed again.
    zuvera::report::writePdf(relatorios.shown.first().report, pdf, relatorios.shown.first().settings);
    const QString text = zuvera::test::pdfText(pdf);
    // Stops here when no text came out, as the checks below would then all fail for that one
    // reason.
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";

    // 100000 + 15000 + 20000 + 7000 - 1000 - 500 = 140500; 30000 + 4567.89 - 250 = 34317.89.
    const auto linha = [&](const QString& descricao, const QStringList& valores) {
        // The description is escaped because of its parentheses. Any number of spaces may stand
        // between the columns, and the line feed makes the last value the last of its line, so a
        // further column would not match.
        const QRegularExpression re(QRegularExpression::escape(descricao) + QStringLiteral(" +") +
                                    valores.join(QStringLiteral(" +")) + QStringLiteral("\\n"));
        return re.match(text).hasMatch();
    };
    EXPECT_TRUE(linha("RECEITAS DE OPERAÇÕES DE CRÉDITO (I)", {"140.500,00", "34.317,89", "106.182,11"}))
        << text.toStdString();
    // 65000 + 8000 + 10000 = 83000; 21833.33 + 8000 + 6000 = 35833.33.
    EXPECT_TRUE(linha("DESPESAS DE CAPITAL", {"83.000,00", "35.833,33", "47.166,67"}));
    EXPECT_TRUE(linha("Investimentos", {"65.000,00", "21.833,33", "43.166,67"}));
    // 83000 - 140500; 35833.33 - 34317.89; 47166.67 - 106182.11.
    EXPECT_TRUE(linha("RESULTADO PARA APURAÇÃO DA REGRA DE OURO (III) = (II – I)",
                      {"-57.500,00", "1.515,44", "-59.015,44"}));
    // contains() searches the text of the whole PDF, so these checks tell that the texts are
    // printed, not where.
    for (const char* t :
         {"PERIODO: Janeiro a Junho 2025/BIMESTRE 3", "RREO – ANEXO 9 (LRF, art.53, § 1º, inciso I)",
          "JAN A JUN", "R$ 1", "ANA PREFEITA", "DAVI CONTADOR", "FONTE: Contabilidade",
          "1 < Operações de Crédito descritas na CF, art. 167, inciso III>"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

// The errata closes the page and the result section alike.
TEST_F(Anexo9Test, PrintsTheErrataInThePageFooterAndUnderTheResult) {
    municipio(2025);
    insertRow(
        conexao, "PPA_LDO_NOTA",
        {{"TIPO", "RRE"}, {"ANEXO", "ANEXO IX - OPERAÇÕES"}, {"NOTAEXPLICATIVA", "Errata do bimestre"}});
    // The last argument turns the errata on; the other tests leave it off.
    ASSERT_TRUE(modulo(2025, 1, {0, 0, 0, 0}, true)->CALCULA_ANEXO9(true));

    ASSERT_EQ(relatorios.shown.size(), 1);
    const zuvera::report::RenderedReport& r = relatorios.shown.first().report;
    // With a single page the page footer comes once, so the list of origins below has just two
    // entries.
    ASSERT_EQ(r.pageCount(), 1);
    using zuvera::report::Primitive;
    // Filled in the order of the page's primitives, in which the body is expected before the page
    // footer.
    QList<Primitive::Origin> onde;
    double resultado = -1;
    for (const Primitive& p : r.pages[0].primitives) {
        if (p.text == "Errata do bimestre")
            onde.append(p.origin);
        if (p.text.startsWith("RESULTADO PARA APURAÇÃO"))
            resultado = p.mm.top();
    }
    EXPECT_EQ(onde, QList<Primitive::Origin>({Primitive::Origin::Body, Primitive::Origin::PageFooter}));
    // A second pass, so that the height of the result line is known whatever the order of the
    // texts.
    for (const Primitive& p : r.pages[0].primitives)
        if (p.text == "Errata do bimestre" && p.origin == Primitive::Origin::Body) {
            // Heights grow down the page, so a greater top means that the errata stands below the
            // result.
            EXPECT_GT(p.mm.top(), resultado);
        }
}

// The line's statement as it was written before its cut-offs and its
// commitment class were kept off their indexes: the reference its figures
// are checked against. `expressoes` counts what was taken back.
AnnexStatement comoEra(AnnexStatement s, int& expressoes) {
    // Adding 0 leaves a date as it is, and a missing date stays null, so the comparison with
    // DATAFIM picks the same rows with or without it. What changes is how the database may look
    // them up.
    const std::pair<QString, QString> trocas[] = {
        {QStringLiteral(" + 0 <= :DATAFIM"), QStringLiteral(" <= :DATAFIM")},
        {QStringLiteral("(Y.CATEC_STN || ''"), QStringLiteral("(Y.CATEC_STN")}};
    for (const auto& [agora, antes] : trocas) {
        // Counted before the replacement, which removes what is counted. The number is added to
        // what the caller passed, so the caller has to start at 0.
        expressoes += s.sql.count(agora);
        s.sql.replace(agora, antes);
    }
    return s;
}

// Every queried line gives, for every layout year and cut-off, the figures
// of its statement as it was, on rows either side of the cut-off, without a
// date or a class, classed apart from their allotment, in another source and
// outside the budget.
class Anexo9ComoEra : public Anexo9Test, public ::testing::WithParamInterface<int> {};

TEST_P(Anexo9ComoEra, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const int ano = GetParam();
    municipio(ano);
    insertRow(conexao, "RECALP", {{"FICHA", 1}, {"VALOR", 11.11}});
    insertRow(conexao, "RECALP", {{"FICHA", 6}, {"DTLAN", QDate(ano, 1, 2)}, {"VALOR", 22.22}});
    // A deduction dated 3 November: of the three cut-offs below, only 31 December reaches it.
    insertRow(conexao, "RECALP",
              {{"FICHA", 5}, {"DTLAN", QDate(ano, 11, 3)}, {"VALOR", -3.33}, {"FICHA_DEDUZ", 1}});
    insertRow(conexao, "RECEIT", {{"NLANC", 101}, {"FICHA", 1}, {"VAREC", 44.44}});
    insertRow(conexao, "RECEIT",
              {{"NLANC", 102}, {"FICHA", 6}, {"DTLAN", QDate(ano, 6, 30)}, {"VAREC", 55.55}});
    insertRow(
        conexao, "RECEIT",
        {{"NLANC", 103}, {"FICHA", 5}, {"DTLAN", QDate(ano, 10, 1)}, {"VAREC", -6.66}, {"FICHADEDUZ", 1}});
    insertRow(conexao, "DESALD", {{"FICHA", 22}, {"VALOR", 77.77}});
    insertRow(conexao, "DESALD", {{"FICHA", 21}, {"DTLAN", QDate(ano, 12, 31)}, {"VALOR", 8.88}});
    // municipio() has used the keys 1 to 7 of DESPES, and these start at 101. The amounts come
    // from the key, 9.99 * 101 = 1008.99 for the first, so no two of these rows are alike.
    int pkemp = 100;
    // The first entry spells out the tuple type, from which the braces after it are converted.
    for (const auto& [ficha, data, classe] :
         {std::tuple<int, QVariant, QVariant>{20, QDate(ano, 6, 30), "4.5.90.66"},
          {20, QVariant(), "4.4.90.51"},
          {21, QDate(ano, 3, 3), QVariant()},
          {22, QDate(ano, 12, 1), "4.5.90.66"},
          {23, QDate(ano - 1, 12, 31), "4.6.90.71"},
          {25, QDate(ano, 2, 2), "4.4.90.51"}})
        insertRow(conexao, "DESPES",
                  {{"PKEMP", ++pkemp},
                   {"FICHA", ficha},
                   {"DATAE", data},
                   {"VADEM", 9.99 * pkemp},
                   {"CATEC_STN", classe}});

    // Counts the figures that are not 0. Two statements that both found nothing would agree
    // everywhere and prove little.
    int comparadas = 0;
    // Rows dated between these days enter one after another. 31 January also lies inside a
    // bimester, not at the end of one.
    for (const QDate& fim : {QDate(ano, 1, 31), QDate(ano, 6, 30), QDate(ano, 12, 31)}) {
        const Anexo9Run run{ano, fim};
        for (const LineDef& l : TDmMontaAnexo9::linhas(run)) {
            // Only the lines filled by a query have a statement to compare; the others are passed
            // over.
            if (l.filtro != kFiltroSql)
                continue;
            const bool receita = TDmMontaAnexo9::tipoRelatorio(l.codigo) == kReceita;
            // Taken from the module's own builder, so the test follows the statement when it
            // changes; only the pieces comoEra() looks for are fixed.
            const AnnexStatement s = TDmMontaAnexo9::GetFiltro(run, l.codigo, receita ? 1 : 2);
            int expressoes = 0;
            const AnnexStatement referencia = comoEra(s, expressoes);
            // Proves that the reference really differs, in four places for revenue and three for
            // expense. If the wording moved away from what comoEra() looks for, both queries would
            // be the same and every comparison below would pass for nothing.
            EXPECT_EQ(expressoes, receita ? 4 : 3) << "line " << l.codigo;
            const auto q = abreConsulta(conexao, s);
            const auto r = abreConsulta(conexao, referencia);
            ASSERT_EQ(q->recordCount(), 1);
            ASSERT_EQ(r->recordCount(), 1);
            const QStringList colunas = receita ? QStringList{"VLPREVISTO", "VLATUALIZADO", "VLACUMULADO"}
                                                : QStringList{"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA"};
            for (const QString& c : colunas) {
                const auto& a = q->fieldByName(c);
                const auto& b = r->fieldByName(c);
                // A null total and a total of 0 are different results, so nullness is compared
                // apart from the text.
                EXPECT_EQ(a.isNull(), b.isNull()) << ano << " " << fim.toString(Qt::ISODate).toStdString()
                                                  << " line " << l.codigo << " " << c.toStdString();
                EXPECT_EQ(a.asString(), b.asString()) << ano << " " << fim.toString(Qt::ISODate).toStdString()
                                                      << " line " << l.codigo << " " << c.toStdString();
                comparadas += a.asFloat() != 0;
            }
        }
    }
    // Each year is a test of its own with a counter that starts at 0, so every year has to reach
    // this number by itself.
    EXPECT_GE(comparadas, 30) << "too few figures that are not 0 to compare";
}

// Range leaves out its end, so the years are 2019 to 2025; 2026 is the exercise that the module
// refuses.
INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo9ComoEra, ::testing::Range(2019, 2026));

// Each queried line the module fills from its one statement for every
// line has the figures of the line's own statement: the revenue, and the
// expense on lines of every group, classed by their fallback class,
// without an appropriation, with changes and commitments either side of
// the cut-off, without a date or a class, of another group than their
// line's, and outside the budget.
class Anexo9PorLinha : public Anexo9Test, public ::testing::WithParamInterface<int> {};

TEST_P(Anexo9PorLinha, GivesEveryQueriedLineTheFiguresOfItsOwnStatement) {
    const int ano = GetParam();
    municipio(ano);
    // Has neither an appropriation nor a CATEC_STN. Its class can come only from CATEC, and its
    // one budget amount is the credit of 44.44 below.
    insertRow(conexao, "DESDIS", {{"FICHA", 26}, {"CATEC", "4.6.90.71"}, {"EXTRA", "N"}});
    // The reverse case: CATEC_STN is set and CATEC is missing.
    insertRow(conexao, "DESDIS",
              {{"FICHA", 27}, {"CATEC_STN", "4.5.91.66"}, {"DOTAC", 3.21}, {"EXTRA", "N"}});
    insertRow(conexao, "DESALD", {{"FICHA", 26}, {"DTLAN", QDate(ano, 2, 1)}, {"VALOR", 44.44}});
    insertRow(conexao, "DESALD", {{"FICHA", 22}, {"VALOR", 77.77}});
    // Dated on the last cut-off itself, the only one of the three that can take it in.
    insertRow(conexao, "DESALD", {{"FICHA", 27}, {"DTLAN", QDate(ano, 12, 31)}, {"VALOR", 8.88}});
    insertRow(conexao, "DESALD", {{"FICHA", 25}, {"DTLAN", QDate(ano, 1, 5)}, {"VALOR", 6.66}});
    int pkemp = 100;
    // Three entries have a class that differs from their allotment's: 4.5 on allotment 20, none on
    // 21 and 4.4 on 27. They tell whether an amount follows the class of the commitment or that of
    // the allotment, which matters when one statement fills all the lines.
    for (const auto& [ficha, data, classe] :
         {std::tuple<int, QVariant, QVariant>{20, QDate(ano, 6, 30), "4.5.90.66"},
          {20, QVariant(), "4.4.90.51"},
          {21, QDate(ano, 3, 3), QVariant()},
          {22, QDate(ano, 12, 1), "4.5.90.66"},
          {23, QDate(ano - 1, 12, 31), "4.6.90.71"},
          {25, QDate(ano, 2, 2), "4.4.90.51"},
          {26, QDate(ano, 1, 31), "4.6.90.71"},
          {27, QDate(ano, 7, 1), "4.5.91.66"},
          {27, QDate(ano, 1, 1), "4.4.90.51"}})
        insertRow(conexao, "DESPES",
                  {{"PKEMP", ++pkemp},
                   {"FICHA", ficha},
                   {"DATAE", data},
                   {"VADEM", 9.99 * pkemp},
                   {"CATEC_STN", classe}});

    int comparadas = 0;
    for (const QDate& fim : {QDate(ano, 1, 31), QDate(ano, 6, 30), QDate(ano, 12, 31)}) {
        const Anexo9Run run{ano, fim};
        // The line's own statement gives undivided amounts. The divisor is applied to them by
        // valorAnexo() here and by the module on its side.
        for (const int divisor : {1, 1000}) {
            TDM_RREO_ANEXO9 m(
                conexao, ParametrosPeriodo{.periodo = QString::number((fim.month() + 1) / 2),
                                           .periodoReferencia = QString::number((fim.month() + 1) / 2),
                                           .dataIni = QDate(ano, fim.month() == 1 ? 1 : fim.month() - 1, 1),
                                           .dataFim = fim,
                                           .divisor = divisor});
            ASSERT_TRUE(m.CALCULA_ANEXO9(false, true)) << m.mensagem().toStdString();
            for (const int codigo : {1, 3, 4, 5}) {
                const bool receita = codigo == 1;
                const auto q = abreConsulta(conexao, TDmMontaAnexo9::GetFiltro(run, codigo, receita ? 1 : 2));
                ASSERT_EQ(q->recordCount(), 1);
                const double dotacao = q->fieldByName(receita ? u"VLATUALIZADO" : u"DOT_ATUAL").asFloat();
                const double empenhado =
                    q->fieldByName(receita ? u"VLACUMULADO" : u"DEMP_ACUMULADA").asFloat();
                const QString coluna =
                    receita ? QStringLiteral("ACUMULADA") : QStringLiteral("DEMP_ACUMULADA");
                const std::string onde = QStringLiteral("%1 %2 /%3 line %4")
                                             .arg(ano)
                                             .arg(fim.toString(Qt::ISODate))
                                             .arg(divisor)
                                             .arg(codigo)
                                             .toStdString();
                // Compared without a tolerance, so the module has to arrive at the very same
                // double as the statement and valorAnexo().
                EXPECT_EQ(m.RETORNA_VALOR_LINHA(codigo, "DOT_ATUAL"), valorAnexo(dotacao, divisor)) << onde;
                EXPECT_EQ(m.RETORNA_VALOR_LINHA(codigo, coluna), valorAnexo(empenhado, divisor)) << onde;
                // The balance is taken before rounding, not from the two rounded figures. In
                // thousands, 10004 less 4996 is 5008, stored as 5.01, while the rounded 10.00 less
                // 5.00 would give 5.00.
                EXPECT_EQ(m.RETORNA_VALOR_LINHA(codigo, "SALDO_NAO"),
                          valorAnexo(dotacao - empenhado, divisor))
                    << onde;
                comparadas += (dotacao != 0) + (empenhado != 0);
            }
        }
    }
    // At most 48 figures can count for a year: three cut-offs, two divisors, four lines and two
    // figures each.
    EXPECT_GE(comparadas, 30) << "too few figures that are not 0 to compare";
}

// 2019 counts credit operations by resource source, 2025 is the first year that takes in codes of
// 81, and 2024 the last one without them.
INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo9PorLinha, ::testing::Values(2019, 2024, 2025));

} // namespace
