/*
 * Checks how TDM_RREO_ANEXO10 builds, corrects, saves and prints a 76-year projection kept in
 * ANEXO_RREO_10 for two plans, P and F. A test may first store rows with ano(); it then takes a
 * module from modulo(), calls CONFERE with 1 for P or 2 for F to fill and complete that plan, and
 * reads the table back with armazenado(). In these tests CONFERE comes before IMPRIMIR and before
 * an INSERE_ANO that succeeds. The modules of a test share the fixture's connection and its
 * recorder of reports.
 */
#include "fiscal/rreo/rreo_anexo10.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDate>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;
using zuvera::test::insertRow;

namespace {

// One stored row in the form the tests compare. The year stays text, as it is written to the
// table, and a row without a date is expected to read as an invalid QDate.
struct Ano {
    int codigo;
    QString ano;
    double receita, despesa, resultado, saldo;
    QDate previ, finan;
};

// The two balances differ, so a plan that took the other's opening value would be noticed. Their
// fractions, .50 and .25, are exact in binary, which lets tests with zero results compare balances
// with EXPECT_EQ.
const double saldoPrevidenciario = 1000000.50, saldoFinanceiro = 2500.25;
const QDate avaliacao(2025, 3, 31), avaliacaoF(2025, 4, 30);

class Anexo10Test : public ::testing::Test {
protected:
    // db must stay declared before conexao: members are initialised in declaration order, and
    // params() reads db.path() while conexao is being built. Destruction runs in reverse, so the
    // connection goes before its database.
    zuvera::test::TestDatabase db{QStringLiteral("MUVO2025.FDB")};
    Connection conexao{params()};
    zuvera::ui::DialogRecorder dialogs;
    zuvera::report::RecordingReportService relatorios;

    ConnectionParams params() const { return zuvera::test::embeddedParams(db.path()); }

    void SetUp() override {
        insertRow(conexao, "CADCLI",
                  {{"EMPRESA", 1}, {"CLNT1", "MUNICÍPIO DE VALE VERDE"}, {"MEXER", "2025"}});
        insertRow(conexao, "PARAMSTN", {{"BRASAO_STN", "N"}});
    }

    // Gives a module with both plans active and their opening balances and dates set. The context
    // carries a plain pointer to the fixture's recorder, so a module must not outlive the fixture;
    // the tests keep it in a local variable.
    std::unique_ptr<TDM_RREO_ANEXO10> modulo() {
        AnnexContext contexto;
        contexto.relatorios = &relatorios;
        auto m = std::make_unique<TDM_RREO_ANEXO10>(conexao, contexto);
        m->TIPO_PREVIDENCIARIO = "P";
        m->TIPO_FINANCEIRO = "F";
        m->SALDO_ANTERIOR = saldoPrevidenciario;
        m->SALDO_ANTERIOR_F = saldoFinanceiro;
        m->DATA_AVALIACAO = avaliacao;
        m->DATA_AVALIACAO_F = avaliacaoF;
        return m;
    }

    // Stores one year directly, bypassing the module. Both date columns are left out, so a date
    // found later was written by CONFERE.
    void ano(const char* plano, int codigo, int ano, double receita = 0, double despesa = 0,
             double resultado = 0, double saldo = 0) {
        insertRow(conexao, "ANEXO_RREO_10",
                  {{"CODIGO", codigo},
                   {"ANO", QString::number(ano)},
                   {"RECEITA", receita},
                   {"DESPESA", despesa},
                   {"RESULTADO", resultado},
                   {"SALDO", saldo},
                   {"TIPO_PLANO", plano}});
    }

    QList<Ano> armazenado(const char* plano) {
        zuvera::dataset::Query q(conexao);
        // ANO is text, but with four digits its text order is the order of the years, so index i
        // can be read as 2024 + i.
        q.setSql("SELECT * FROM ANEXO_RREO_10 WHERE TIPO_PLANO = :P ORDER BY ANO");
        q.paramByName(u"P").setText(plano);
        q.open();
        QList<Ano> anos;
        for (q.first(); !q.eof(); q.next())
            anos.append({q.fieldByName(u"CODIGO").asInteger(), q.fieldByName(u"ANO").asString(),
                         q.fieldByName(u"RECEITA").asFloat(), q.fieldByName(u"DESPESA").asFloat(),
                         q.fieldByName(u"RESULTADO").asFloat(), q.fieldByName(u"SALDO").asFloat(),
                         q.fieldByName(u"DATA_PREVI").asDate(), q.fieldByName(u"DATA_FINAN").asDate()});
        return anos;
    }
};

// Run as any annex (the factory's entry point): both plans are conferred,
// saved only when asked, and the status says so.
TEST_F(Anexo10Test, ComputesBothPlansAsAnAnnexModule) {
    auto m = modulo();
    ASSERT_TRUE(m->calcula(false, true));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Calculado);
    EXPECT_EQ(m->cdsGeral().recordCount(), 76);
    EXPECT_EQ(m->cdsFinanceiro().recordCount(), 76);
    EXPECT_TRUE(armazenado("P").isEmpty());

    // The same module runs again with the flags swapped. The first call left the table empty, this
    // one stores both plans, and the two calls together show a single report.
    ASSERT_TRUE(m->calcula(true, false));
    EXPECT_EQ(armazenado("P").size(), 76);
    EXPECT_EQ(armazenado("F").size(), 76);
    EXPECT_EQ(relatorios.shown.size(), 1);
}

// An empty table gets the 76 years of each plan, 2024 to 2099 for 2025.
TEST_F(Anexo10Test, BuildsBothPlansOf76YearsFromAnEmptyTable) {
    auto m = modulo();
    EXPECT_TRUE(m->CONFERE(3)); // no such plan: nothing happens
    ASSERT_TRUE(m->CONFERE(1));
    ASSERT_TRUE(m->CONFERE(2));
    EXPECT_TRUE(m->MANUAL);

    const QList<Ano> p = armazenado("P");
    const QList<Ano> f = armazenado("F");
    ASSERT_EQ(p.size(), 76);
    ASSERT_EQ(f.size(), 76);
    for (int i = 0; i < 76; ++i) {
        EXPECT_EQ(p[i].codigo, i + 1);
        EXPECT_EQ(p[i].ano, QString::number(2024 + i));
        EXPECT_EQ(p[i].receita + p[i].despesa + p[i].resultado, 0);
        // With zero revenue and expense in all the years, the opening balance is carried unchanged
        // to 2099.
        EXPECT_EQ(p[i].saldo, saldoPrevidenciario); // every result is 0
        EXPECT_EQ(p[i].previ, avaliacao);
        EXPECT_EQ(f[i].codigo, i + 1);
        EXPECT_EQ(f[i].ano, QString::number(2024 + i));
        EXPECT_EQ(f[i].saldo, saldoFinanceiro);
        // The plans differ here: a newly built plan P has its date on all 76 rows, while plan F
        // has it on 2024 alone.
        EXPECT_EQ(f[i].finan, i == 0 ? avaliacaoF : QDate()) << f[i].ano.toStdString();
    }
}

// 75 stored years get the missing one; results follow revenue and expense,
// and every balance carries the one before.
TEST_F(Anexo10Test, CompletesAPlanOf75YearsAndRecomputesItsBalances) {
    const double receita2024 = 500.10, despesa2024 = 200.05, receita2025 = 100.00, despesa2025 = 400.00;
    conexao.startTransaction();
    // The year 2050 is left out, and with it code 27 (2050 - 2023), so the gap lies in the middle
    // of the plan and not at its end.
    for (int i = 0; i < 76; ++i)
        if (2024 + i != 2050)
            ano("P", i + 1, 2024 + i,
                i == 0   ? receita2024
                : i == 1 ? receita2025
                         : 0,
                i == 0   ? despesa2024
                : i == 1 ? despesa2025
                         : 0,
                9999 /* stale */, 0);
    conexao.commit();
    auto m = modulo();
    ASSERT_TRUE(m->CONFERE(1));

    const QList<Ano> p = armazenado("P");
    ASSERT_EQ(p.size(), 76);
    EXPECT_EQ(p[26].ano, "2050");
    EXPECT_EQ(p[26].codigo, 27);
    const double saldo2024 = saldoPrevidenciario + (receita2024 - despesa2024); // 1000300.55
    const double saldo2025 = saldo2024 + (receita2025 - despesa2025);           // 1000000.55
    // The stored 9999 must be replaced: 500.10 - 200.05 gives 300.05, and 1000000.50 + 300.05
    // gives 1000300.55. EXPECT_DOUBLE_EQ absorbs the binary rounding of these decimals.
    EXPECT_DOUBLE_EQ(p[0].resultado, 300.05);
    EXPECT_DOUBLE_EQ(p[0].saldo, 1000300.55);
    EXPECT_DOUBLE_EQ(p[1].resultado, -300.00);
    EXPECT_DOUBLE_EQ(p[1].saldo, saldo2025);
    // The results after 2025 are zero, so the last year still holds the balance of 2025; the
    // inserted 2050 must not break the chain.
    EXPECT_DOUBLE_EQ(p[75].saldo, saldo2025);
    EXPECT_EQ(p[75].resultado, 0);
    // CONFERE(1) touches plan P alone; plan F is not created as a side effect.
    EXPECT_TRUE(armazenado("F").isEmpty());
}

// The court files list a plan by CODIGO: a plan stored without its first
// year gets that year as code 1, and a stale code is set to its year's place.
TEST_F(Anexo10Test, NumbersEveryYearOfAPlanByItsPlaceInTheProjection) {
    conexao.startTransaction();
    // The years 2025 to 2098 hold their right codes, 2 to 75, but 2099 holds 1, the code that the
    // missing 2024 needs. The loop variable hides the method of the same name, hence this->.
    for (int ano = 2025; ano <= 2099; ++ano)
        this->ano("P", ano == 2099 ? 1 : ano - 2023, ano);
    conexao.commit();
    auto m = modulo();
    ASSERT_TRUE(m->CONFERE(1));

    const QList<Ano> p = armazenado("P");
    ASSERT_EQ(p.size(), 76);
    for (int i = 0; i < 76; ++i) {
        EXPECT_EQ(p[i].ano, QString::number(2024 + i));
        EXPECT_EQ(p[i].codigo, i + 1) << p[i].ano.toStdString();
    }
}

// Before the plan is conferred a new row would be stored without year or
// code: it is refused with a message and nothing is added.
TEST_F(Anexo10Test, RefusesANewYearBeforeThePlanIsConferred) {
    auto m = modulo();
    EXPECT_FALSE(m->INSERE_ANO(1));
    EXPECT_EQ(dialogs.texts(), QStringList{"Confira a projeção antes de inserir um novo ano."});
    EXPECT_EQ(m->cdsGeral().recordCount(), 0);
    // Saving with nothing pending still succeeds, so the empty table is what proves that the
    // refused row left no trace.
    EXPECT_TRUE(m->SALVAR(1));
    EXPECT_TRUE(armazenado("P").isEmpty());
}

// A complete plan takes the evaluation date on its first year; a financial
// plan stored from 2093 on is built again from 2024, all in one save.
TEST_F(Anexo10Test, UpdatesACompletePlanAndRebuildsAFinancialPlanStoredFrom2093) {
    conexao.startTransaction();
    for (int i = 0; i < 76; ++i) {
        ano("P", i + 1, 2024 + i, i == 3 ? 10.0 : 0, 0, 0, 0);
        // Plan F also has 76 rows, 2093 to 2168, so a check of the row count alone would take it
        // as complete; its first year has to be looked at too. The balance 77 marks the old rows.
        ano("F", i + 1, 2093 + i, 0, 0, 0, 77);
    }
    conexao.commit();
    auto m = modulo();
    ASSERT_TRUE(m->CONFERE(1));
    ASSERT_TRUE(m->CONFERE(2));

    const QList<Ano> p = armazenado("P");
    ASSERT_EQ(p.size(), 76);
    EXPECT_EQ(p[0].previ, avaliacao);
    // A plan that was already complete takes the date on its first row only, unlike one built from
    // an empty table.
    EXPECT_EQ(p[1].previ, QDate());
    EXPECT_DOUBLE_EQ(p[2].saldo, saldoPrevidenciario);
    // The 10.0 of revenue belongs to index 3, the year 2027, so the balance rises there and not a
    // year earlier.
    EXPECT_DOUBLE_EQ(p[3].saldo, saldoPrevidenciario + 10);
    const QList<Ano> f = armazenado("F");
    ASSERT_EQ(f.size(), 76);
    EXPECT_EQ(f.first().ano, "2024");
    EXPECT_EQ(f.last().ano, "2099");
    EXPECT_EQ(f.last().saldo, saldoFinanceiro);
}

// Printing in thousands divides what the report shows, never the rows.
TEST_F(Anexo10Test, PrintsInThousandsWithoutChangingTheRows) {
    auto m = modulo();
    // Clearing the type switches the financial plan off, which is why its title must be missing
    // from the report below.
    m->TIPO_FINANCEIRO.clear();
    ASSERT_TRUE(m->CONFERE(1));
    auto& cds = m->cdsGeral();
    ASSERT_TRUE(cds.locate("ANO", {"2024"}));
    // The edit goes straight to the dataset, as a user's change in a grid would. The result column
    // is not set here, yet it must equal the new revenue once saved.
    cds.edit();
    cds.fieldByName(u"RECEITA").setValue(1234567.89);
    cds.post();
    m->DIVISOR = 1000;
    m->IMPRIMIR();
    // Saving after printing is what exposes a division made on the rows themselves: 1234.57 would
    // then be stored in place of 1234567.89.
    ASSERT_TRUE(m->SALVAR(1));

    ASSERT_EQ(relatorios.shown.size(), 1);
    QStringList textos;
    for (qsizetype i = 0; i < relatorios.shown.first().report.pageCount(); ++i)
        textos += relatorios.shown.first().report.pageTexts(i);
    // 1234567.89 / 1000 is 1234.57, shown without decimals and with a dot for thousands as 1.235.
    EXPECT_TRUE(textos.contains("1.235")) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains("R$ Milhares"));
    EXPECT_TRUE(textos.contains("PERIODO: 2024 a 2099"));
    EXPECT_TRUE(textos.contains("1. Projeção atuarial elaborada em 31/03/2025 e oficialmente enviada para o "
                                "Ministério da Previdência Social - MPS."));
    EXPECT_FALSE(textos.contains("FUNDO EM REPARTIÇÃO (PLANO FINANCEIRO)"));
    const QList<Ano> p = armazenado("P");
    EXPECT_DOUBLE_EQ(p[0].receita, 1234567.89);
    EXPECT_DOUBLE_EQ(p[0].resultado, 1234567.89);
}

// Once the plan is complete a new row is confirmed and becomes the next year;
// a failed save writes nothing and keeps the changes to be saved again.
TEST_F(Anexo10Test, AddsTheNextYearWhenConfirmedAndKeepsUnsavedRowsWhenTheSaveFails) {
    auto m = modulo();
    ASSERT_TRUE(m->CONFERE(1));
    // The answer has to be queued before the call that asks. After No, INSERE_ANO returns false;
    // after Yes, it adds the 77th row, whose year follows 2099.
    dialogs.answer(zuvera::ui::ModalResult::No);
    EXPECT_FALSE(m->INSERE_ANO(1));
    dialogs.answer(zuvera::ui::ModalResult::Yes);
    ASSERT_TRUE(m->INSERE_ANO(1));
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Inserir um novo ano na Projeção ?", "Inserir um novo ano na Projeção ?"}));
    EXPECT_EQ(m->cdsGeral().recordCount(), 77);

    // The trigger refuses the new year alone, so the 76 rows saved by CONFERE stay valid and the
    // new row is the one change left pending.
    zuvera::test::fiscal::recusaLinha(conexao, "ANEXO_RREO_10", "NEW.ANO = '2100'", "ano recusado");
    EXPECT_FALSE(m->SALVAR(1));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_TRUE(m->mensagem().contains("ano recusado"));
    EXPECT_EQ(armazenado("P").size(), 76);
    EXPECT_EQ(m->cdsGeral().changeCount(), 1);

    // With the trigger gone, the same pending row is saved without being entered again.
    conexao.execute("DROP TRIGGER T_RECUSA");
    ASSERT_TRUE(m->SALVAR(1));
    const QList<Ano> p = armazenado("P");
    ASSERT_EQ(p.size(), 77);
    EXPECT_EQ(p.last().ano, "2100");
    EXPECT_EQ(p.last().codigo, 77);
}

// 76 years a plan run over several pages: each page says what it is and
// which columns it lists; the signatures close the last plan printed.
TEST_F(Anexo10Test, RepeatsTitlesAndHeadingsOnEveryPageAndSignsUnderTheLastPlan) {
    insertRow(conexao, "PARAMRELATORIO", {{"ID", 0}, {"NOME1", "ANA PREFEITA"}, {"ASSINA1", "S"}});
    for (const bool comFinanceiro : {true, false}) {
        SCOPED_TRACE(comFinanceiro ? "both plans" : "capitalised plan only");
        // The recorder belongs to the fixture and would otherwise still hold the report of the
        // first pass.
        relatorios.shown.clear();
        auto m = modulo();
        if (!comFinanceiro)
            m->TIPO_FINANCEIRO.clear();
        ASSERT_TRUE(m->CONFERE(1));
        ASSERT_TRUE(m->CONFERE(2));
        m->IMPRIMIR();

        ASSERT_EQ(relatorios.shown.size(), 1);
        const zuvera::report::RenderedReport& r = relatorios.shown.first().report;
        ASSERT_GE(r.pageCount(), comFinanceiro ? 4 : 2);
        QStringList todos;
        for (qsizetype p = 0; p < r.pageCount(); ++p) {
            const QStringList textos = r.pageTexts(p);
            todos += textos;
            EXPECT_TRUE(textos.contains(QStringLiteral(
                "DEMONSTRATIVO DA PROJEÇÃO ATUARIAL DO REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES")))
                << "page " << p + 1;
            // Four sample years, spread over the projection, stand for a page that lists years. A
            // page with none of them, such as one with notes alone, is not required to carry the
            // column heading.
            const bool temAnos = textos.contains("2050") || textos.contains("2030") ||
                                 textos.contains("2090") || textos.contains("2070");
            if (temAnos) {
                EXPECT_TRUE(textos.contains(QStringLiteral("EXERCÍCIO"))) << "page " << p + 1;
            }
        }
        EXPECT_EQ(todos.count("ANA PREFEITA"), 1);
        const qsizetype assinatura = todos.indexOf("ANA PREFEITA");
        // The texts are gathered in page order, so the last copy of this note marks the end of the
        // last plan, and the signature must have a higher index. The note appears once per plan:
        // twice with both, once with P alone.
        const qsizetype ultimoPlano =
            todos.lastIndexOf("2. Este demonstrativo utiliza as seguintes hipóteses:");
        EXPECT_GT(assinatura, ultimoPlano);
        EXPECT_EQ(todos.count("2. Este demonstrativo utiliza as seguintes hipóteses:"),
                  comFinanceiro ? 2 : 1);
    }
}

} // namespace
