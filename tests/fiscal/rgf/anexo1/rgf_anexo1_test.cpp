/*
 * Runs the RGF Annex 1 module against two embedded databases, exercise 2024 and the one before it,
 * and checks what it stores, reports and prints. The base fixture seeds commitments, settlements,
 * ledger movements and annex 3 totals. The tests vary that data or the run's parameters, then
 * compare stored rows, status and messages with figures worked out by hand. A derived fixture
 * reuses the seed for the return trajectory and the report, replacing annex 3 totals to move the
 * spending share across its limit. Many expected totals depend on the same seed, so changing one
 * seeded amount shifts results in several tests.
 */
#include "fiscal/annex_factory.h"
#include "fiscal/annex_store.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_output.h"
#include "support/pdf_text.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;
using zuvera::test::fiscal::linhasGravadas;

namespace {

// A 2024 exercise worked out by hand, reference month 04: the window runs
// from May 2023 (MES1, the previous exercise's database) to April 2024
// (MES12).
//   line 3 (pay, 3.1.90.11):  Jan 3,000.00, Mar 2,000.00 (a May settlement
//           is outside), Feb 1,000.00 on the nursing-floor source 1.605,
//           Feb 500.00 of the chamber (consolidated only); May/2023 100.00,
//           Jun/2023 1,000.00, Dec/2023 400.00 (April/2023 is outside);
//           unpaid 2023 commitment 700.00 less 200.00 settled in 2023 -> RNPROC 500.00
//   line 27 (nursing floor, 1.605): Feb 1,000.00 x 0.9 = 900.00; its Jun/2023
//           settlement is deducted on line 12, as the 2023 rules did
//           (the 2024 rules read the previous exercise with them)
//   line 25 (ledger 86331): Mar 300.00 with IE 10; 50.00 with IE 2 is left out
//   annex 3: RCL 1,020,000.00, health agents 20,000.00 -> adjusted 1,000,000.00
class Rgf1Test : public ::testing::Test {
protected:
    // Members are initialised in this order: the database must exist before the 2023 file is added
    // to it, and both paths before the connections use them. Destruction runs backwards, so the
    // connections go before the database they point at.
    zuvera::test::TestDatabase db{QStringLiteral("MUVO2024.FDB")};
    QString anteriorPath = db.addDatabase(QStringLiteral("MUVO2023.FDB"));
    Connection atual{zuvera::test::embeddedParams(db.path())};
    Connection anterior{zuvera::test::embeddedParams(anteriorPath)};
    // Collects the dialogs, errors and shown reports of the modules built with its context.
    // Entries add up across the runs of one test, which is why a test that runs several modules
    // compares counts or clears the dialogs in between.
    zuvera::test::fiscal::RegistroAnexo registro;

    void SetUp() override {
        zuvera::test::fiscal::insereCliente(atual, 2024);
        zuvera::test::fiscal::insereCliente(anterior, 2023);
        // Both exercises get the same four budget lines, each set apart by one trait: 1 is the
        // plain case, 2 belongs to the chamber, 3 carries EXTRA 'S' and 4 has the nursing-floor
        // source. A commitment picks the rule it exercises through its budget line.
        for (Connection* c : {&atual, &anterior}) {
            insertRow(*c, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA MUNICIPAL"}, {"TIPO", 2}});
            ficha(*c, 1, 1, "1.500");
            ficha(*c, 2, 2, "1.500");
            ficha(*c, 3, 1, "1.500", "S");
            ficha(*c, 4, 1, "1.605");
        }
        // With reference month 04 the 999 of 10 May is one month too late. The August and December
        // runs do reach it, so it belongs to their totals.
        liquida(atual, 1, 1, {2024, 1, 10}, 10000,
                {{{2024, 1, 31}, 3000}, {{2024, 3, 15}, 2000}, {{2024, 5, 10}, 999}});
        liquida(atual, 2, 4, {2024, 2, 1}, 1000, {{{2024, 2, 10}, 1000}});
        liquida(atual, 3, 2, {2024, 2, 1}, 500, {{{2024, 2, 1}, 500}});
        // A 2023 commitment held in the 2024 database on the EXTRA 'S' line: 700 - 200 leaves the
        // 500 expected in RNPROC whenever the window begins in 2023. The December run reads the
        // 'N' lines instead, and this commitment then adds nothing.
        liquida(atual, 4, 3, {2023, 11, 20}, 700, {{{2023, 12, 1}, 200}});
        // The 777 sits on the last day before the window opens, so a start date wrong by one day
        // would show up in MES1, which must hold just the 100 of 2 May. The 400 of December lands
        // in MES8.
        liquida(anterior, 11, 1, {2023, 4, 1}, 5000,
                {{{2023, 4, 30}, 777}, {{2023, 5, 2}, 100}, {{2023, 12, 20}, 400}});
        liquida(anterior, 12, 4, {2023, 6, 1}, 1000, {{{2023, 6, 10}, 1000}});
        insertRow(atual, "CONPLA_OXB", {{"BALCO", "863310101"}});
        insertRow(atual, "CONDIA_OXB",
                  {{"UG", 1},
                   {"BALCO", "863310101"},
                   {"DATAE", QDate(2024, 3, 5)},
                   {"CREDI", 300},
                   {"DEBIT", 0},
                   {"IE", "10"}});
        insertRow(atual, "CONDIA_OXB",
                  {{"UG", 1},
                   {"BALCO", "863310101"},
                   {"DATAE", QDate(2024, 3, 6)},
                   {"CREDI", 50},
                   {"DEBIT", 0},
                   {"IE", "2"}});
        anexo3(atual, 29, "04", 1020000);
        anexo3(atual, 35, "04", 20000);
    }

    // Adds one budget line. Commitments refer to it by FICHA, and through it they get their
    // entity, funding source and EXTRA flag.
    static void ficha(Connection& c, int ficha, int empresa, const char* fonte, const char* extra = "N") {
        insertRow(c, "DESDIS",
                  {{"FICHA", ficha}, {"EMPRESA", empresa}, {"FONTE_STN", fonte}, {"EXTRA", extra}});
    }

    // Stores a commitment and its settlements, tied together by PKEMP. The class is written to
    // both CATEC and CATEC_STN, so these commitments need no mapping. What stays unpaid is valor
    // less the sum of liquidacoes, as in 700 - 200 = 500.
    static void liquida(Connection& c, qint64 pkemp, int ficha, QDate data, double valor,
                        const QList<std::pair<QDate, double>>& liquidacoes,
                        const char* catec = "3.1.90.11.01") {
        insertRow(c, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", ficha},
                   {"VADEM", valor},
                   {"DATAE", data},
                   {"CATEC", catec},
                   {"CATEC_STN", catec}});
        for (const auto& [d, v] : liquidacoes)
            insertRow(c, "VIEWLIQ", {{"PKEMP", pkemp}, {"VADEM", v}, {"DATAE", d}});
    }

    static void anexo3(Connection& c, int codigo, const char* mes, double total, const char* ano = "2024") {
        insertRow(c, "ANEXO_RREO_03",
                  {{"CODIGO", codigo},
                   {"MES", mes},
                   {"ANO", ano},
                   {"LAYOUT_STN", "S"},
                   {"TIPO_RELATORIO", "RCL"},
                   {"TOTAL", total},
                   {"FILTRO", "SOMA"}});
    }

    // Builds a module on connection parameters, so it works apart from the fixture's own
    // connections. Mind the order: the unit's code comes before its kind here, but EntidadeRgf1
    // takes the kind first. For example, modulo("UG", "04", "S", "12", "1") asks for unit 12 of
    // kind 1.
    std::unique_ptr<TDM_RGF_ANEXO1> modulo(const QString& tipo, const QString& mes = QStringLiteral("04"),
                                           const QString& layout = QStringLiteral("S"),
                                           const QString& entidade = {}, const QString& tipoUG = {}) {
        ParametrosPeriodo p;
        p.layoutStn = layout;
        p.periodo = mes;
        return std::make_unique<TDM_RGF_ANEXO1>(atual.params(), anterior.params(),
                                                zuvera::dataset::ConnectionParams{}, p,
                                                EntidadeRgf1{tipo, tipoUG, entidade}, registro.contexto());
    }

    // Gives the stored 2024 rows of one month and entity type, keyed by line code. The filter
    // leaves out layout and unit, so rows of another layout or unit with the same type and month
    // would be picked up too.
    std::map<int, QVariantMap> gravadas(const QString& tipo = QStringLiteral("E"), const char* mes = "04") {
        return linhasGravadas(
            atual, "SELECT * FROM ANEXO_RGF_01 WHERE ANO = '2024' AND MES = :MES AND TIPO_ENTIDADE = :T",
            {{"MES", mes}, {"T", tipo}});
    }

    // Reads the first column of the first row as an integer, which suits COUNT queries. A
    // fractional column has to be scaled in the SQL, as PERC * 10 is further down.
    int conta(Connection& c, const QString& sql) {
        zuvera::dataset::Query q(c);
        q.setSql(sql);
        q.open();
        return q.field(0).asInteger();
    }
};

// A stored column as a number (null as NaN), for comparing with the hand-worked rows.
double valor(const QVariantMap& linha, const QString& coluna) {
    // A column missing from the row also comes out as NaN, because value() then returns an invalid
    // variant. NaN equals nothing in EXPECT_DOUBLE_EQ, so a null column cannot pass for a stored
    // 0.
    const QVariant v = linha.value(coluna);
    return v.isNull() ? std::nan("") : v.toDouble();
}

// Checks the whole window of one annex line. Months left out of the map must be stored as 0, not
// null, so an amount that strays into a wrong month fails even when the total is right. Keys are
// window positions: for reference month 04, key 1 is May 2023 and key 9 is January 2024.
void esperaMeses(const QVariantMap& linha, const std::map<int, double>& meses, double total,
                 double rnproc = 0) {
    for (int n = 1; n <= 12; ++n) {
        const auto it = meses.find(n);
        EXPECT_DOUBLE_EQ(valor(linha, QStringLiteral("MES%1").arg(n)), it == meses.end() ? 0.0 : it->second)
            << "line " << linha.value("CODIGO").toInt() << " MES" << n;
    }
    EXPECT_DOUBLE_EQ(valor(linha, "TOTAL"), total) << "line " << linha.value("CODIGO").toInt();
    EXPECT_DOUBLE_EQ(valor(linha, "RNPROC"), rnproc) << "line " << linha.value("CODIGO").toInt();
}

// Follows the seed through the annex for the executive. The chamber's 500 must not appear, and
// amounts of both exercises must meet in one window: 2023 months fill MES1 to MES8, 2024 months
// MES9 to MES12.
TEST_F(Rgf1Test, ExecutiveWindowAcrossTwoExercisesWithItsLimits) {
    auto m = modulo("E");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Calculado);
    const auto l = gravadas();
    ASSERT_EQ(l.size(), 29u);
    esperaMeses(l.at(3), {{1, 100}, {2, 1000}, {8, 400}, {9, 3000}, {10, 1000}, {11, 2000}}, 7500, 500);
    esperaMeses(l.at(27), {{10, 900}}, 900);
    esperaMeses(l.at(25), {{11, 300}}, 300);
    esperaMeses(l.at(1), {{1, 100}, {2, 1000}, {8, 400}, {9, 3000}, {10, 1000}, {11, 2300}}, 7800, 500);
    esperaMeses(l.at(12), {{2, 1000}}, 1000);
    esperaMeses(l.at(11), {{2, 1000}, {10, 900}}, 1900);
    esperaMeses(l.at(16), {{1, 100}, {8, 400}, {9, 3000}, {10, 100}, {11, 2300}}, 5900, 500);
    // The month row: May/2023 to April/2024.
    EXPECT_DOUBLE_EQ(valor(l.at(0), "MES1"), 52023);
    EXPECT_DOUBLE_EQ(valor(l.at(0), "MES12"), 42024);

    struct Limite {
        int codigo;
        double valor;
        double perc; // NaN: null
    };
    const double nulo = std::nan("");
    const Limite limites[] = {{17, 1020000, nulo}, {18, 0, nulo},       {19, 0, nulo},    {29, 20000, nulo},
                              {30, 0, nulo},       {20, 1000000, nulo}, {21, 6400, 0.64}, {22, 540000, 54},
                              {23, 513000, 51.3},  {24, 486000, 48.6}};
    for (const Limite& x : limites) {
        EXPECT_DOUBLE_EQ(valor(l.at(x.codigo), "VALOR"), x.valor) << x.codigo;
        // Lines without a share must have a null PERC1. A stored 0 would be wrong there, hence the
        // separate check.
        if (std::isnan(x.perc))
            EXPECT_TRUE(l.at(x.codigo).value("PERC1").isNull()) << x.codigo;
        else
            EXPECT_DOUBLE_EQ(valor(l.at(x.codigo), "PERC1"), x.perc) << x.codigo;
    }
    EXPECT_EQ(l.at(3).value("LAYOUT_STN"), "S");
    EXPECT_EQ(l.at(3).value("TIPO_RELATORIO"), "DESPESA");
    EXPECT_EQ(l.at(22).value("TIPO_RELATORIO"), "RCL");
    // Default side rows, saved with the run; annex 3 was not run again.
    EXPECT_EQ(conta(atual,
                    "SELECT COUNT(*) FROM ANEXO_RGF_01_PARAM_REDU WHERE ANO = 2021 AND TIPO_ENTIDADE = 'E' "
                    "AND LAYOUT_STN = 'S' AND PERC = 0"),
              4);
    EXPECT_EQ(
        conta(atual, "SELECT COUNT(*) FROM ANEXO_RGF_01_TRAJ_RETORNO WHERE ANO = 2021 AND VAL_2032 = 0"), 4);
    // The two seeded rows are still the whole table. Had annex 3 been computed, it would have
    // replaced its month with more lines.
    EXPECT_EQ(conta(atual, "SELECT COUNT(*) FROM ANEXO_RREO_03"), 2);
    EXPECT_TRUE(registro.dialogs.entries().isEmpty());
}

TEST_F(Rgf1Test, ConsolidatedCountsTheChamberAndDecemberReadsOnlyTheExercise) {
    auto c = modulo("C");
    ASSERT_TRUE(c->CALCULA_ANEXO_RGF1(false)) << c->mensagem().toStdString();
    const auto l = gravadas("C");
    // The chamber's 500 joins February, so MES10 goes from 1,000 to 1,500 and the total from 7,500
    // to 8,000.
    esperaMeses(l.at(3), {{1, 100}, {2, 1000}, {8, 400}, {9, 3000}, {10, 1500}, {11, 2000}}, 8000, 500);
    EXPECT_DOUBLE_EQ(valor(l.at(22), "VALOR"), 600000);
    EXPECT_DOUBLE_EQ(valor(l.at(23), "VALOR"), 570000);
    EXPECT_DOUBLE_EQ(valor(l.at(24), "VALOR"), 540000);
    // The DTP grows by the same 500, from 6,400 to 6,900, and the share of 1,000,000 becomes
    // 0.69%. The maximum for the consolidated entity is 60%, with 57% and 54% derived from it.
    EXPECT_DOUBLE_EQ(valor(l.at(21), "PERC1"), 0.69);

    // December: the twelve months of 2024 only; the unpaid row reads the
    // exercise's own commitments on its own budget lines (EXTRA 'N').
    anexo3(atual, 29, "12", 500000);
    auto dezembro = modulo("C", "12");
    ASSERT_TRUE(dezembro->CALCULA_ANEXO_RGF1(false)) << dezembro->mensagem().toStdString();
    const auto d = gravadas("C", "12");
    // In December the window positions are the calendar months, so May's 999 lands in MES5.
    // Commitments of the exercise on 'N' lines are 10,000 + 1,000 + 500 = 11,500; less the 7,499
    // settled, 4,001 stays in RNPROC.
    esperaMeses(d.at(3), {{1, 3000}, {2, 1500}, {3, 2000}, {5, 999}}, 7499, 11500 - 7499);
    EXPECT_FALSE(dezembro->temAnoAnterior());
    EXPECT_EQ(dezembro->FILTRO_RESTOS, " (2024) ");
}

// The consolidated run sits between two executive runs, so the last one has rows of its own to
// replace and rows of another type to leave alone.
TEST_F(Rgf1Test, AReRunReplacesOnlyItsOwnPeriodAndEntityType) {
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    ASSERT_TRUE(modulo("C")->CALCULA_ANEXO_RGF1(false));
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(gravadas("E").size(), 29u);
    EXPECT_EQ(gravadas("C").size(), 29u);
    // The side rows are updated, never created twice.
    EXPECT_EQ(conta(atual, "SELECT COUNT(*) FROM ANEXO_RGF_01_PARAM_REDU WHERE TIPO_ENTIDADE = 'E'"), 4);
}

// A first good run supplies rows that a refused run could damage. The second module points at a
// 2023 file that does not exist, and no typed 2023 rows stand in for it, so it has to stop with
// Bloqueado before it replaces anything.
TEST_F(Rgf1Test, MissingPreviousRowsRefuseTheRunAndKeepTheStoredRows) {
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    const auto antes = gravadas();
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    TDM_RGF_ANEXO1 m(atual.params(), zuvera::test::embeddedParams(db.folder() + "/AUSENTE.FDB"), {}, p,
                     EntidadeRgf1{"E"}, registro.contexto());
    EXPECT_FALSE(m.CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(m.situacao(), SituacaoAnexo::Bloqueado);
    const QString texto = QStringLiteral(
        "A base de 2023, bem como os valores digitados não foram encontrados. Por favor, digite os valores "
        "do ano "
        "anterior na aba Digitação -> Digitação para Preenchimento de Dados do Exercício Anterior.");
    // The refusal is shown to the user and logged, once each, with the same text. The first run
    // must have left both lists empty for this to hold.
    EXPECT_EQ(registro.dialogs.texts(), QStringList{texto});
    EXPECT_EQ(registro.erros, QStringList{texto});
    EXPECT_EQ(gravadas(), antes);
}

// On the caller's live connections the module stores the rows it stores
// on connections of its own and leaves both connections open; without the
// previous exercise's connection that exercise counts as missing.
TEST_F(Rgf1Test, OnTheCallersConnectionsItStoresTheSameRowsAndLeavesThemOpen) {
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    const auto proprias = gravadas();
    // The stored rows are removed so that the later comparison can succeed only if the run on the
    // caller's connections really writes them again.
    atual.execute("DELETE FROM ANEXO_RGF_01");
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    {
        // The scope ends the module's life before the checks that follow, so they also cover what
        // its destructor does to connections it does not own.
        TDM_RGF_ANEXO1 m(atual, &anterior, {}, p, EntidadeRgf1{"E"}, registro.contexto());
        ASSERT_TRUE(m.CALCULA_ANEXO_RGF1(false)) << m.mensagem().toStdString();
        EXPECT_TRUE(m.temAnoAnterior());
    }
    EXPECT_EQ(gravadas(), proprias);
    EXPECT_TRUE(atual.connected());
    EXPECT_TRUE(anterior.connected());
    // An open transaction here would mean that the module left its work unfinished on a connection
    // the caller goes on using.
    EXPECT_FALSE(atual.inTransaction());

    // A null previous connection must lead to the same refusal as an absent database file, with
    // the rows stored earlier left as they were.
    TDM_RGF_ANEXO1 sem(atual, nullptr, {}, p, EntidadeRgf1{"E"}, registro.contexto());
    EXPECT_FALSE(sem.CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(sem.situacao(), SituacaoAnexo::Bloqueado);
    EXPECT_TRUE(sem.mensagem().startsWith("A base de 2023, bem como os valores digitados"))
        << sem.mensagem().toStdString();
    EXPECT_EQ(gravadas(), proprias);
}

TEST_F(Rgf1Test, TypedPreviousRowsFillTheWindowAndAClientOfMgFindsThemByDescription) {
    // The state decides how typed rows are matched. The first row has the right description under
    // code 99, the second has code 3 under another description. Matching by code would put the 999
    // in MES8 instead of 12.25.
    atual.execute("UPDATE CADCLI SET EST = 'MG'");
    // Typed 2023 rows: by description for MG, whatever their code.
    insertRow(atual, "ANEXO_RGF_01",
              {{"CODIGO", 99},
               {"MES", "12"},
               {"ANO", "2023"},
               {"LAYOUT_STN", "S"},
               {"TIPO_ENTIDADE", "E"},
               {"ENTIDADE", ""},
               {"TIPO_RELATORIO", "DESPESA"},
               {"DESCRICAO", "Vencimentos, Vantagens (digitado)"},
               {"MES5", 55.5},
               {"MES12", 12.25}});
    insertRow(atual, "ANEXO_RGF_01",
              {{"CODIGO", 3},
               {"MES", "12"},
               {"ANO", "2023"},
               {"LAYOUT_STN", "S"},
               {"TIPO_ENTIDADE", "E"},
               {"ENTIDADE", ""},
               {"TIPO_RELATORIO", "DESPESA"},
               {"DESCRICAO", "Outra linha"},
               {"MES12", 999}});
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    TDM_RGF_ANEXO1 m(atual.params(), zuvera::test::embeddedParams(db.folder() + "/AUSENTE.FDB"), {}, p,
                     EntidadeRgf1{"E"}, registro.contexto());
    ASSERT_TRUE(m.CALCULA_ANEXO_RGF1(false)) << m.mensagem().toStdString();
    // Typed December goes to MES8, typed May to MES1.
    esperaMeses(gravadas().at(3), {{1, 55.5}, {8, 12.25}, {9, 3000}, {10, 1000}, {11, 2000}}, 6067.75, 500);
}

// Unit code "12" is too wide for the side table's ENTIDADE, although the main table takes it, as
// the row inserted here shows. That row serves as a marker: it must survive, so the width has to
// be checked before the run deletes the period's old rows.
TEST_F(Rgf1Test, AUnitWhoseCodeDoesNotFitTheSideTablesIsRefusedBeforeAnythingIsDeleted) {
    insertRow(atual, "TABEMPRESA", {{"EMPRESA", 12}, {"NOME", "FUNDO"}, {"TIPO", 1}});
    insertRow(atual, "ANEXO_RGF_01",
              {{"CODIGO", 3},
               {"MES", "04"},
               {"ANO", "2024"},
               {"LAYOUT_STN", "S"},
               {"TIPO_ENTIDADE", "UG"},
               {"ENTIDADE", "12"},
               {"TIPO_RELATORIO", "DESPESA"},
               {"TOTAL", 1}});
    auto m = modulo("UG", "04", "S", "12", "1");
    EXPECT_FALSE(m->CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Bloqueado);
    EXPECT_TRUE(m->mensagem().contains("ENTIDADE de ANEXO_RGF_01_PARAM_REDU")) << m->mensagem().toStdString();
    EXPECT_EQ(gravadas("UG").size(), 1u);
}

TEST_F(Rgf1Test, ARefusedSideRowRollsTheWholeSaveBack) {
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    const auto antes = gravadas();
    // Without the side rows the next run has to create them again, which gives the refused insert
    // of trajectory row 4 a chance to happen in the middle of the save.
    atual.execute("DELETE FROM ANEXO_RGF_01_TRAJ_RETORNO");
    atual.execute("DELETE FROM ANEXO_RGF_01_PARAM_REDU");
    zuvera::test::fiscal::recusaLinha(atual, "ANEXO_RGF_01_TRAJ_RETORNO", "NEW.CODIGO = 4");
    // Changes an input of the annex, so the second run computes other amounts. If its rows were
    // kept despite the failure, they would differ from those read before.
    atual.execute("UPDATE VIEWLIQ SET VADEM = 1 WHERE PKEMP = 1");
    auto m = modulo("E");
    EXPECT_FALSE(m->CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_EQ(gravadas(), antes);
    // The reduction parameters were deleted above, and none may remain from the failed run: main
    // rows and both side tables are saved together or not at all.
    EXPECT_EQ(conta(atual, "SELECT COUNT(*) FROM ANEXO_RGF_01_PARAM_REDU"), 0);
    EXPECT_EQ(registro.erros.size(), 1);
}

TEST_F(Rgf1Test, ATrajectoryWithAPercentageAsksBeforeImportingLastYearsAndSaysWhenItCannot) {
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    // A percentage other than the default 0 makes the next run ask whether to import last year's.
    // The 2023 database holds 58.5 for the same code, so the stored value tells whether the 55 was
    // replaced.
    atual.execute("UPDATE ANEXO_RGF_01_PARAM_REDU SET PERC = 55 WHERE CODIGO = 2");
    insertRow(anterior, "ANEXO_RGF_01_PARAM_REDU",
              {{"PK_ANEXO_RGF_01_PARAM_REDU", -1},
               {"CODIGO", 2},
               {"ANO", 2021},
               {"LAYOUT_STN", "S"},
               {"TIPO_ENTIDADE", "E"},
               {"PERC", 58.5}});
    // The answer has to be queued before the run, since the question comes up inside it.
    registro.dialogs.answer(zuvera::ui::ModalResult::Yes);
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(registro.dialogs.entries().size(), 1);
    // PERC is compared as a whole number: 58.5 x 10 = 585.
    EXPECT_EQ(conta(atual, "SELECT CAST(PERC * 10 AS INTEGER) FROM ANEXO_RGF_01_PARAM_REDU WHERE CODIGO = 2"),
              585);

    registro.dialogs.clear();
    // The imported 58.5 is still stored, so the next run asks again. This time the previous
    // database has no such table, and the run must say so yet finish successfully.
    anterior.execute("DROP TABLE ANEXO_RGF_01_PARAM_REDU");
    registro.dialogs.answer(zuvera::ui::ModalResult::Yes);
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(registro.dialogs.texts().last(),
              "Base anterior está com scripts desatualizados. Atualize primeiro a base para depois fazer a "
              "importação!");
}

TEST_F(Rgf1Test, AnnexThreeRunsWhenLineTwentyNineIsNotPositiveAndItsFailureStopsTheRun) {
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    const auto antes = gravadas();
    // A total of 0 does not count as a usable annex 3, so the run has to compute that annex first.
    atual.execute("UPDATE ANEXO_RREO_03 SET TOTAL = 0 WHERE CODIGO = 29");
    // Annex 3 finds neither the previous database nor typed rows of 2023.
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    // The typed 2023 row satisfies Annex 1's own need for the previous exercise. The refusal must
    // then come from annex 3, which the message check confirms.
    insertRow(atual, "ANEXO_RGF_01",
              {{"CODIGO", 3},
               {"MES", "12"},
               {"ANO", "2023"},
               {"LAYOUT_STN", "S"},
               {"TIPO_ENTIDADE", "E"},
               {"ENTIDADE", ""},
               {"TIPO_RELATORIO", "DESPESA"}});
    TDM_RGF_ANEXO1 m(atual.params(), zuvera::test::embeddedParams(db.folder() + "/AUSENTE.FDB"), {}, p,
                     EntidadeRgf1{"E"}, registro.contexto());
    EXPECT_FALSE(m.CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(m.situacao(), SituacaoAnexo::Bloqueado);
    EXPECT_TRUE(m.mensagem().contains("DO ANEXO III")) << m.mensagem().toStdString();
    EXPECT_EQ(gravadas(), antes);

    // With the previous database annex 3 computes and replaces its month.
    auto comAnterior = modulo("E");
    ASSERT_TRUE(comAnterior->CALCULA_ANEXO_RGF1(false)) << comAnterior->mensagem().toStdString();
    // The month started with two seeded rows. More than two shows that annex 3 stored its full set
    // of lines before Annex 1 used it.
    EXPECT_GT(conta(atual, "SELECT COUNT(*) FROM ANEXO_RREO_03 WHERE MES = '04'"), 2);
}

// Covers two refusals: layout "N" for the client's state in 2024, and layout "S" in an exercise
// that has no rules yet.
TEST_F(Rgf1Test, LayoutsWithoutRulesAreNotAvailableBeforeAnythingIsTouched) {
    ASSERT_TRUE(modulo("E")->CALCULA_ANEXO_RGF1(false));
    const auto antes = gravadas();
    auto n = modulo("E", "04", "N");
    EXPECT_FALSE(n->CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(n->situacao(), SituacaoAnexo::NaoDisponivel);
    EXPECT_EQ(n->mensagem(), "Layout estadual (SC) do Anexo 1 do RGF não disponível para o exercício 2024.");

    atual.execute("UPDATE CADCLI SET MEXER = '2026'");
    // Annex 3 is emptied so that a run which computed it before checking the layout would leave
    // rows behind. The count of 0 below rules that out.
    atual.execute("DELETE FROM ANEXO_RREO_03");
    auto futuro = modulo("E");
    EXPECT_FALSE(futuro->CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(futuro->situacao(), SituacaoAnexo::NaoDisponivel);
    EXPECT_EQ(futuro->mensagem(), "Layout do Anexo 1 do RGF não disponível para o exercício 2026.");
    EXPECT_EQ(conta(atual, "SELECT COUNT(*) FROM ANEXO_RREO_03"), 0);
    EXPECT_EQ(gravadas(), antes);
}

// Both values are refused before anything is stored: "X" is not a known entity type, and "NN" is
// wider than the LAYOUT_STN column. The final count covers the two attempts together.
TEST_F(Rgf1Test, AnUnknownEntityTypeOrAWideLayoutCodeIsRefused) {
    auto tipo = modulo("X");
    EXPECT_FALSE(tipo->CALCULA_ANEXO_RGF1(false));
    EXPECT_EQ(tipo->situacao(), SituacaoAnexo::Bloqueado);
    EXPECT_TRUE(tipo->mensagem().startsWith("Tipo de entidade \"X\" inválido"));
    auto layout = modulo("E", "04", "NN");
    EXPECT_FALSE(layout->CALCULA_ANEXO_RGF1(false));
    EXPECT_TRUE(layout->mensagem().contains("coluna LAYOUT_STN de ANEXO_RGF_01"))
        << layout->mensagem().toStdString();
    EXPECT_EQ(conta(atual, "SELECT COUNT(*) FROM ANEXO_RGF_01"), 0);
}

// Limits and the entity condition by entity type and by the kind of the
// database's own entity (a chamber's database keeps its RCL typed by month).
TEST_F(Rgf1Test, LimitsFollowTheEntityTypeAndTheDatabasesOwnEntity) {
    struct Caso {
        const char* tipo;
        const char* entidade;
        bool camara;
        double max, pru, alerta;
    };
    // The prudential and alert limits are 95% and 90% of the maximum: 6 gives 5.7 and 5.4. A unit
    // follows its kind, 2 as the chamber and 1 as the executive. The chamber's database case must
    // stay last, because it changes the client row for the rest of the test.
    const Caso casos[] = {{"E", "", false, 54, 51.3, 48.6},   {"L", "", false, 6, 5.7, 5.4},
                          {"C", "", false, 60, 57, 54},       {"UG", "2", false, 6, 5.7, 5.4},
                          {"UG", "1", false, 54, 51.3, 48.6}, {"E", "", true, 6, 5.7, 5.4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + c.entidade + (c.camara ? " chamber" : ""));
        if (c.camara) {
            atual.execute("UPDATE CADCLI SET EMPRESA = 2");
            insertRow(atual, "ANEXO_RREO_03",
                      {{"CODIGO", 1},
                       {"MES", "12"},
                       {"ANO", "2024"},
                       {"LAYOUT_STN", "S"},
                       {"TIPO_RELATORIO", "RCL"},
                       {"MES4", 100000.0}});
        }
        auto m =
            modulo(c.tipo, "04", "S", c.entidade, c.camara ? "" : (QString(c.entidade) == "2" ? "2" : "1"));
        ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(false, true)) << m->mensagem().toStdString();
        EXPECT_DOUBLE_EQ(m->LMT_MAX, c.max);
        EXPECT_DOUBLE_EQ(m->LMT_PRU, c.pru);
        EXPECT_DOUBLE_EQ(m->LMT_ALERT, c.alerta);
        if (c.camara) {
            EXPECT_DOUBLE_EQ(m->RETORNA_VALOR_LINHA("17", "VALOR"), 100000);
        }
    }
    // Asking for a line that does not exist yields 0 instead of an error.
    EXPECT_DOUBLE_EQ(modulo("E")->RETORNA_VALOR_LINHA("99", "VALOR"), 0);
}

// Amounts other entities executed for the chamber, typed by month of each
// exercise, go into the window's columns undivided; line 15 takes codes 7
// and 8.
TEST_F(Rgf1Test, TheChambersExecutedAmountsFillTheWindowFromBothExercises) {
    const auto executada = [](Connection& c, int codigo, const std::vector<std::pair<int, double>>& meses) {
        zuvera::test::RowBuilder b(c, "ANEXO_RGF_01_EXECUTADA");
        b.set("CODIGO", codigo).set("TIPO_ENTIDADE", "L").set("LAYOUT_STN", "S");
        for (const auto& [mes, v] : meses)
            b.set(QStringLiteral("MES%1").arg(mes), v);
        b.insert();
    };
    // Each exercise gets amounts on both sides of the window's edge: May 2024 (50) and April 2023
    // (4) must be left out. January 2024 goes to MES9, April 2024 to MES12, December 2023 to MES8
    // and May 2023 to MES1.
    executada(atual, 7, {{1, 10}, {4, 40}, {5, 50}});
    executada(atual, 8, {{2, 20}});
    executada(anterior, 7, {{12, 120}, {5, 5}, {4, 4}});
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    p.divisor = 1000;
    TDM_RGF_ANEXO1 m(atual.params(), anterior.params(), {}, p, EntidadeRgf1{"L"}, registro.contexto());
    ASSERT_TRUE(m.CALCULA_ANEXO_RGF1(false)) << m.mensagem().toStdString();
    const auto l = gravadas("L");
    esperaMeses(l.at(7), {{1, 5}, {8, 120}, {9, 10}, {12, 40}}, 175);
    esperaMeses(l.at(8), {{10, 20}}, 20);
    esperaMeses(l.at(15), {{1, 5}, {8, 120}, {9, 10}, {10, 20}, {12, 40}}, 195);
    // The chamber's own settlement, divided by the divisor.
    EXPECT_DOUBLE_EQ(valor(l.at(3), "MES10"), 0.5);
}

TEST_F(Rgf1Test, TheFactoryComputesTheAnnexForTheEntityAsked) {
    // The factory works on the caller's connections and receives the entity and period through the
    // request. The 500 in MES10 is the chamber's settlement, which proves that the entity type
    // reached the module.
    FabricaAnexos fabrica({&atual, &anterior, {}}, registro.contexto());
    PedidoAnexo pedido;
    pedido.anexo = {Relatorio::RGF, 1};
    pedido.parametros.periodo = QStringLiteral("04");
    pedido.entidade.tipoEntidade = QStringLiteral("L");
    const ResultadoAnexo r = fabrica.calcula(pedido);
    EXPECT_TRUE(r.calculado()) << r.mensagem.toStdString();
    EXPECT_EQ(gravadas("L").size(), 29u);
    EXPECT_DOUBLE_EQ(valor(gravadas("L").at(3), "MES10"), 500);
}

// ---------------------------------------------------------------------------
// Trajectory and report

class Rgf1TrajetoriaTest : public Rgf1Test {
protected:
    // An adjusted RCL of 10,000.00 against August's DTP of 7,299.00 (the window from September 2023
    // leaves out May and June of 2023): 72.99% above the 54% limit.
    void acimaDoLimite(const char* mes, double rcl = 30000) {
        atual.execute(QStringLiteral("DELETE FROM ANEXO_RREO_03 WHERE MES = '%1'").arg(QLatin1String(mes)));
        anexo3(atual, 29, mes, rcl);
        anexo3(atual, 35, mes, 20000);
    }
    void abaixoDoLimite(const char* mes) {
        atual.execute(QStringLiteral("DELETE FROM ANEXO_RREO_03 WHERE MES = '%1'").arg(QLatin1String(mes)));
        anexo3(atual, 29, mes, 1020000);
        anexo3(atual, 35, mes, 20000);
    }
    // QUAD is selected as CODIGO because the shared reader keys its map by that column. The map's
    // keys are therefore four-month periods, 1 to 3, not annex lines.
    std::map<int, QVariantMap> trajetorias(int ano) {
        return zuvera::test::fiscal::linhasGravadas(atual,
                                                    "SELECT QUAD AS CODIGO, T.* FROM ANEXO_RGF_01_TRAJETORIA "
                                                    "T WHERE ANO = :ANO AND ENTIDADE = 'E' AND "
                                                    "LAYOUT_STN = 'S'",
                                                    {{"ANO", ano}});
    }
    // Stores an excess recorded earlier. PRAZO joins the first and last deadline periods, each
    // written as the period's number followed by its year: "22024/32024" runs from the second to
    // the third period of 2024. The later DTP columns stay unset for the run to fill.
    void trajetoria(Connection& c, int quad, int ano, const char* prazo) {
        insertRow(c, "ANEXO_RGF_01_TRAJETORIA",
                  {{"QUAD", quad},
                   {"ANO", ano},
                   {"ENTIDADE", "E"},
                   {"LAYOUT_STN", "S"},
                   {"PRAZO", prazo},
                   {"DTP_E", "60,00%"},
                   {"SEMESTRAL", "N"}});
    }
    // Computes the annex for the month and then updates the trajectory. The order matters, since
    // the trajectory works from the run's figures. An empty optional means that the update had
    // nothing to refuse.
    std::unique_ptr<TDM_RGF_ANEXO1> roda(const char* mes) {
        auto m = modulo("E", QString::fromLatin1(mes));
        EXPECT_TRUE(m->CALCULA_ANEXO_RGF1(false)) << m->mensagem().toStdString();
        EXPECT_EQ(m->ATUALIZA_TRAJETORIA(), std::nullopt);
        return m;
    }
};

TEST_F(Rgf1TrajetoriaTest, RecordsAnExcessAndDeletesItWhenTheDtpFallsBelowTheLimit) {
    anexo3(atual, 29, "08", 1020000);
    anexo3(atual, 35, "08", 20000);
    roda("08");
    EXPECT_TRUE(trajetorias(2024).empty());

    acimaDoLimite("08");
    roda("08");
    const auto t = trajetorias(2024);
    ASSERT_EQ(t.size(), 1u);
    // August closes the second period, hence key 2, and the deadlines are the two periods after
    // it. The excess is 72.99 - 54.00 = 18.99; a third of it, 6.33, is the minimum reduction, so
    // the first target is 72.99 - 6.33 = 66.66.
    const QVariantMap& l = t.at(2);
    EXPECT_EQ(l.value("PRAZO").toString(), "32024/12025");
    EXPECT_EQ(l.value("DTP_E").toString(), "72,99%");
    EXPECT_EQ(l.value("DTP_M").toString(), "54,00%");
    EXPECT_EQ(l.value("EXED").toString(), "18,99%");
    EXPECT_EQ(l.value("RM").toString(), "6,33%");
    EXPECT_EQ(l.value("DTP_L").toString(), "66,66%");
    EXPECT_EQ(l.value("PIB").toString(), "N");
    EXPECT_EQ(l.value("SEMESTRAL").toString(), "N");

    // The same spending against an adjusted RCL of 1,000,000 is well below the limit, so the row
    // recorded a moment ago has to disappear.
    abaixoDoLimite("08");
    roda("08");
    EXPECT_TRUE(trajetorias(2024).empty());
}

TEST_F(Rgf1TrajetoriaTest, FillsTheFirstAndLastDeadlinePeriodsOfAnEarlierExcess) {
    // An excess of the first period has its deadlines in the second and third. The August run
    // fills the first of them, the December run the last.
    trajetoria(atual, 1, 2024, "22024/32024");
    acimaDoLimite("08");
    roda("08");
    EXPECT_EQ(trajetorias(2024).at(1).value("DTP_2").toString(), "72,99%");
    EXPECT_EQ(trajetorias(2024).at(1).value("RR").toString(), "18,99%");
    // December's DTP, 10,400.00 with its unpaid commitments, against 16,250.00.
    acimaDoLimite("12", 36250);
    roda("12");
    EXPECT_EQ(trajetorias(2024).at(1).value("DTP_3").toString(), "64,00%");
    // The December run must add its own column without touching what August wrote.
    EXPECT_EQ(trajetorias(2024).at(1).value("DTP_2").toString(), "72,99%");
}

TEST_F(Rgf1TrajetoriaTest, KeepsLastYearsRowsInAprilWhenThePreviousDatabaseIsMissing) {
    trajetoria(atual, 3, 2023, "12024/22024");
    // A typed row for 2023 lets the annex run without the previous database, so the test gets as
    // far as the trajectory update.
    insertRow(atual, "ANEXO_RGF_01",
              {{"CODIGO", 3},
               {"MES", "12"},
               {"ANO", "2023"},
               {"LAYOUT_STN", "S"},
               {"TIPO_ENTIDADE", "E"},
               {"ENTIDADE", ""},
               {"TIPO_RELATORIO", "DESPESA"}});
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    TDM_RGF_ANEXO1 sem(atual.params(), zuvera::test::embeddedParams(db.folder() + "/AUSENTE.FDB"), {}, p,
                       EntidadeRgf1{"E"}, registro.contexto());
    ASSERT_TRUE(sem.CALCULA_ANEXO_RGF1(false)) << sem.mensagem().toStdString();
    EXPECT_EQ(sem.ATUALIZA_TRAJETORIA(), std::nullopt);
    EXPECT_EQ(trajetorias(2023).size(), 1u);

    // With the previous database its rows replace last year's.
    trajetoria(anterior, 2, 2023, "32023/12024");
    roda("04");
    const auto t = trajetorias(2023);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t.begin()->first, 2);
}

TEST_F(Rgf1TrajetoriaTest, AUnitsTrajectoryIsRefusedWithItsMessageAndTheReportStillPrints) {
    trajetoria(atual, 1, 2024, "22024/32024");
    // April's DTP of 6,400 against 10,000 is 64%, above the limit, so a trajectory row is due and
    // the refusal can arise.
    acimaDoLimite("04");
    auto m = modulo("UG", "04", "S", "1", "1");
    // A refusal over the unit's ENTIDADE is shown but does not fail the run, unlike a share too
    // wide for its column, which does. The executive's row stored before must remain.
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(true)) << m->mensagem().toStdString();
    ASSERT_EQ(registro.dialogs.texts().size(), 1);
    EXPECT_TRUE(registro.dialogs.texts().first().contains("ENTIDADE de ANEXO_RGF_01_TRAJETORIA"))
        << registro.dialogs.texts().first().toStdString();
    EXPECT_EQ(trajetorias(2024).size(), 1u);
    EXPECT_EQ(registro.relatorios.shown.size(), 1);
}

QString pdfText(const QString& pdf) {
    QProcess p;
    // The final "-" sends the text to standard output, and -layout keeps the cells of a row on one
    // line. If the tool cannot start, the result is empty, which callers check before looking for
    // phrases.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A run as the generators start it, reference month 08 of 2024, printed
// through the report service and read back from its PDF.
TEST_F(Rgf1TrajetoriaTest, AGeneratorRunPrintsTheStatement) {
    anexo3(atual, 29, "08", 1020000);
    anexo3(atual, 35, "08", 20000);
    insertRow(
        atual, "PARAMRELATORIO",
        {{"ID", 1}, {"NOME1", "ANA PREFEITA"}, {"CARGO1", "Prefeita"}, {"ASSINA1", "S"}, {"ASSINA2", "N"}});
    auto m = modulo("E", "08");
    ASSERT_TRUE(m->CALCULA_ANEXO_RGF1(true, false)) << m->mensagem().toStdString();
    ASSERT_EQ(registro.relatorios.shown.size(), 1);
    // Checks the report's items directly before printing, which separates a wrong caption from a
    // problem in rendering or text extraction.
    auto rel = m->relatorio();
    EXPECT_EQ(rel.item("ppDesmonMES")->text, "DEMONSTRATIVO DA DESPESA COM PESSOAL - PODER EXECUTIVO");
    EXPECT_EQ(rel.item("PERIm")->text, "SET/2023 A AGO/2024");
    EXPECT_EQ(rel.item("ppLayout")->text, "Conforme MDF 14ª Edição, de 04/12/2024");
    EXPECT_NE(rel.item("ppRegAss2"), nullptr);
    EXPECT_EQ(rel.item("ppSubReport5"), nullptr); // no excess, no trajectory block

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rgf1.pdf"));
    // Renders the report that the run handed to the report service, with the settings passed along
    // with it, not the copy built above.
    zuvera::report::writePdf(registro.relatorios.shown.first().report, pdf,
                             registro.relatorios.shown.first().settings);
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";
    for (const char* esperado :
         {"RELATÓRIO DE GESTÃO FISCAL", "DEMONSTRATIVO DA DESPESA COM PESSOAL - PODER EXECUTIVO", "SET/2023",
          "DEZ/2023", "JAN/2024", "AGO/2024", "DESPESA TOTAL COM PESSOAL - DTP", "LIMITE MÁXIMO (VII)",
          "540.000,00", "513.000,00", "486.000,00",
          "PARÂMETROS PARA REDUÇÃO DO EXCEDENTE DE DTP (art. 15 da LC 178/2021)", "ANA PREFEITA"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(esperado))) << esperado << "\n" << text.toStdString();
}

// The same run read line by line: the headings over the twelve captions of
// the window, the DTP with its share of the RCL and the three limits.
TEST_F(Rgf1TrajetoriaTest, AGeneratorRunsPdfShowsTheHeadingsTheWindowTheDtpAndTheLimits) {
    anexo3(atual, 29, "08", 1020000);
    anexo3(atual, 35, "08", 20000);
    ParametrosPeriodo p; // as the generators pass them
    p.layoutStn = QStringLiteral("S");
    p.periodo = QStringLiteral("08");
    p.apaga = true;
    p.divisor = 1;
    TDM_RGF_ANEXO1 m(atual.params(), anterior.params(), {}, p, EntidadeRgf1{"E", {}, {}, false, false},
                     registro.contexto());
    ASSERT_TRUE(m.CALCULA_ANEXO_RGF1(true, false)) << m.mensagem().toStdString();
    ASSERT_EQ(registro.relatorios.shown.size(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rgf1.pdf"));
    zuvera::report::writePdf(registro.relatorios.shown.first().report, pdf,
                             registro.relatorios.shown.first().settings);
    const QString text = zuvera::test::pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";
    const QStringList linhas = text.split(u'\n');
    // Returns the first line containing the fragment with its runs of spaces collapsed, so
    // comparisons do not depend on column widths. No match gives an empty string, which no
    // expected text equals.
    const auto linhaCom = [&](const QString& trecho) {
        for (const QString& l : linhas)
            if (l.contains(trecho))
                return l.simplified();
        return QString();
    };
    const auto indice = [&](const QString& trecho) {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).contains(trecho))
                return i;
        return qsizetype(-1);
    };
    SCOPED_TRACE(text.toStdString());

    // The titles, then the column headings with the window's captions in order.
    EXPECT_LT(indice(QStringLiteral("RGF – ANEXO 1")),
              indice(QStringLiteral("DESPESAS EXECUTADAS (últimos 12 meses)")));
    EXPECT_TRUE(linhaCom(QStringLiteral("LIQUIDADAS"))
                    .startsWith(QStringLiteral("DESPESA COM PESSOAL LIQUIDADAS TOTAL INSCRITAS EM")));
    // The "meses)" at the end is the last part of the wrapped heading over the total column, which
    // shares a text line with the month captions.
    EXPECT_TRUE(
        linhaCom(QStringLiteral("OUT/2023"))
            .startsWith(QStringLiteral("SET/2023 OUT/2023 NOV/2023 DEZ/2023 JAN/2024 FEV/2024 MAR/2024 "
                                       "ABR/2024 MAI/2024 JUN/2024 JUL/2024 AGO/2024 meses)")));
    EXPECT_LT(indice(QStringLiteral("AGO/2024 meses)")),
              indice(QStringLiteral("DESPESA BRUTA COM PESSOAL(I)")));
    // The DTP of 7,299.00 against the adjusted RCL of 1,000,000.00, and the limits of 54%.
    for (const char* esperada :
         {"DESPESA TOTAL COM PESSOAL - DTP (VI) = (III a + III b) 7.299,00 0,73",
          "LIMITE MÁXIMO (VII) (incisos I, II e III, art. 20 da LRF) 540.000,00 54,00",
          "LIMITE PRUDENCIAL (VIII) = (0,95 x VII) (parágrafo único do art. 22 da LRF) 513.000,00 51,30",
          "LIMITE DE ALERTA (IX) = (0,90 x VII) (inciso II do §1º do art. 59 da LRF) 486.000,00 48,60",
          "PARÂMETROS PARA REDUÇÃO DO EXCEDENTE DE DTP (art. 15 da LC 178/2021) Percentual",
          "Limite Máximo (VII) (%) (LRF, art. 20) 0,00", "Redutor anual (XII) = (0,10 x XI) (%) 0,00",
          "Apuração da Trajetória de Retorno ao Limite da DTP (art. 15 da LC 178/2021) 2021 2022 2023 2024 "
          "2025 "
          "2026 2027 2028 2029 2030 2031 2032"}) {
        // The first 30 characters find the line and the whole line is then compared, so a wrong
        // amount at its end shows up as a difference instead of as a missing line. The DTP's 0,73
        // is 7,299 / 1,000,000 as a rounded percentage.
        const QString e = QString::fromUtf8(esperada);
        EXPECT_EQ(linhaCom(e.left(30)), e);
    }
    EXPECT_LT(indice(QStringLiteral("LIMITE DE ALERTA (IX)")),
              indice(QStringLiteral("PARÂMETROS PARA REDUÇÃO")));
}

// State layouts' pieces of the report, on stored rows of layout "N".
TEST_F(Rgf1TrajetoriaTest, StateLayoutsShowTheirOwnSectionsAndPowerLine) {
    struct Caso {
        const char* uf;
        const char* layout;
        const char* tipo;
        const char* entidade;
        bool exclusoes;
        const char* poder;
    };
    // The exclusions section needs both MG and layout "N"; changing either one removes it. The
    // bracketed power line follows the same condition, and for the legislative and the chamber's
    // unit it names the chamber instead of the municipality.
    const Caso casos[] = {
        {"MG", "N", "E", "", true, "[PODER EXECUTIVO] MUNICÍPIO DE VALE VERDE"},
        {"MG", "N", "C", "", true, "[CONSOLIDADO] MUNICÍPIO DE VALE VERDE"},
        {"MG", "N", "L", "", true, "[PODER LEGISLATIVO] CÂMARA MUNICIPAL"},
        {"MG", "N", "UG", "2", true, "[POR ENTIDADE] CÂMARA MUNICIPAL"},
        {"MG", "S", "E", "", false, "MUNICÍPIO DE VALE VERDE"},
        {"SP", "N", "E", "", false, "MUNICÍPIO DE VALE VERDE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + c.layout + c.tipo);
        atual.execute(QStringLiteral("UPDATE CADCLI SET EST = '%1'").arg(QLatin1String(c.uf)));
        auto m = modulo(c.tipo, "04", c.layout, c.entidade);
        // The report is built without a calculation first, so the pieces of layout "N" can be
        // examined although a run in that layout may not be available.
        auto rel = m->relatorio();
        EXPECT_EQ(rel.item("subExclusoes") != nullptr, c.exclusoes);
        EXPECT_EQ(rel.item("PPPODERm")->text, QString::fromUtf8(c.poder));
    }
}

// MG stripes its expense groups (not the "3.4" lines) and exclusion lines 1006 and 1007.
TEST_F(Rgf1TrajetoriaTest, MinasGeraisStripesItsExpenseGroupsAndTwoExclusionLines) {
    atual.execute("UPDATE CADCLI SET EST = 'MG'");
    struct Linha {
        int codigo;
        const char* relatorio;
        const char* filtro;
        const char* descricao;
    };
    // Each line that must be striped has a neighbour that must not: filter "3.1.90%" against
    // "3.4.90%" and "SQL", and code 1006 against 1005.
    const Linha linhas[] = {
        {1, "DESPESA", "3.1.90%", "3.1 Pessoal ativo"},   {2, "DESPESA", "3.4.90%", "3.4 Outras despesas"},
        {3, "DESPESA", "SQL", "Despesas não computadas"}, {1005, "EXCLUSÕES", "", "Exclusão 1005"},
        {1006, "EXCLUSÕES", "", "Exclusão 1006"},         {1007, "EXCLUSÕES", "", "Exclusão 1007"},
    };
    for (const Linha& l : linhas)
        insertRow(atual, "ANEXO_RGF_01",
                  {{"CODIGO", l.codigo},
                   {"MES", "04"},
                   {"ANO", "2024"},
                   {"LAYOUT_STN", "N"},
                   {"TIPO_ENTIDADE", "E"},
                   {"ENTIDADE", ""},
                   {"TIPO_RELATORIO", l.relatorio},
                   {"FILTRO", l.filtro},
                   {"DESCRICAO", l.descricao},
                   {"NIVEL_1", l.codigo}});
    auto m = modulo("E", "04", "N");
    auto rel = m->relatorio();
    const zuvera::report::RenderedReport r = zuvera::report::renderReport(rel);

    QStringList listradas;
    for (qsizetype p = 0; p < r.pageCount(); ++p) {
        const auto& prims = r.pages[p].primitives;
        // Stripes are found by geometry. Each filled rectangle is matched with texts near the left
        // margin (under 20 mm) whose top agrees within 0.01 mm, which picks the description of the
        // striped row and not its amounts.
        for (const auto& faixa : prims) {
            if (faixa.kind != zuvera::report::Primitive::Kind::Rectangle || !faixa.fill.isValid())
                continue;
            for (const auto& texto : prims)
                if (texto.kind == zuvera::report::Primitive::Kind::Text && texto.mm.left() < 20 &&
                    qAbs(texto.mm.top() - faixa.mm.top()) < 0.01)
                    listradas.append(texto.text);
        }
    }
    EXPECT_EQ(listradas, (QStringList{QStringLiteral("3.1 Pessoal ativo"), QStringLiteral("Exclusão 1006"),
                                      QStringLiteral("Exclusão 1007")}));
}

TEST_F(Rgf1TrajetoriaTest, RondoniasReportLeavesOutTheDeductionsItsSettingsSwitchOff) {
    atual.execute("UPDATE CADCLI SET EST = 'RO'");
    atual.execute("UPDATE PARAMSTN SET IRRF = 'N', PACS = 'S', VERBAS = 'N'");
    for (int codigo : {15, 16, 17, 18})
        insertRow(atual, "ANEXO_RGF_01",
                  {{"CODIGO", codigo},
                   {"MES", "04"},
                   {"ANO", "2024"},
                   {"LAYOUT_STN", "N"},
                   {"TIPO_ENTIDADE", "E"},
                   {"ENTIDADE", ""},
                   {"TIPO_RELATORIO", "DESPESA"},
                   {"FILTRO", "SQL"},
                   {"DESCRICAO", QStringLiteral("Linha %1").arg(codigo)},
                   {"NIVEL_1", codigo}});
    auto m = modulo("E", "04", "N");
    const zuvera::report::RenderedReport r = zuvera::report::renderReport(m->relatorio());
    QStringList impressas;
    for (qsizetype p = 0; p < r.pageCount(); ++p)
        impressas += r.pageTexts(p).filter(QRegularExpression(QStringLiteral("^Linha ")));
    EXPECT_EQ(impressas, (QStringList{QStringLiteral("Linha 15"), QStringLiteral("Linha 17")}));
}

TEST_F(Rgf1TrajetoriaTest, DetailedFiguresComputeAnnexThreeWhenItsMonthIsMissing) {
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    TDM_RGF_ANEXO1 m(atual.params(), anterior.params(), {}, p, EntidadeRgf1{"E", {}, {}, true},
                     registro.contexto());
    ASSERT_TRUE(m.CALCULA_ANEXO_RGF1(false)) << m.mensagem().toStdString();
    // Annex 3 is removed after the run, so the detailed figures find no month to read and have to
    // compute it themselves. The count below confirms that they stored it.
    atual.execute("DELETE FROM ANEXO_RREO_03");
    ASSERT_TRUE(m.CALCULA_RCL_DETALHADA());
    EXPECT_GT(conta(atual, "SELECT COUNT(*) FROM ANEXO_RREO_03 WHERE MES = '04' AND CODIGO = 29"), 0);
    ASSERT_EQ(m.cdsDTPDetail().rows().size(), 1);
    const AnnexRows::Row& perc = m.cdsDTPDetail().rows().first();
    EXPECT_EQ(perc.campos.value("DESCRICAO"), "% DA DESPESA SOBRE A RCL");
    // Annex 3 of an exercise without revenue: every month's RCL is 0, the share too.
    for (int n = 1; n <= 12; ++n)
        EXPECT_DOUBLE_EQ(m.cdsDTPDetail().value(perc, QStringLiteral("MES%1").arg(n)), 0) << n;
    // The DTP line takes the expense line 16 month by month.
    const AnnexRows::Row* dtp = nullptr;
    for (const AnnexRows::Row& r : m.cdsRCLDetalhado().rows())
        if (r.codigo() == 21)
            dtp = &r;
    ASSERT_NE(dtp, nullptr);
    EXPECT_DOUBLE_EQ(m.cdsRCLDetalhado().value(*dtp, "MES9"), 3000);
}

// The detailed figures of a print whose annex 3 cannot compute end the
// print with annex 3's status; the rows saved before the print stay.
TEST_F(Rgf1TrajetoriaTest, DetailedFiguresWhoseAnnexThreeFailsEndThePrintWithItsStatus) {
    anexo3(atual, 29, "04", 5); // a second line 29 of the month: annex 3 is computed again
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    TDM_RGF_ANEXO1 m(atual.params(), anterior.params(), {}, p, EntidadeRgf1{"E", {}, {}, true},
                     registro.contexto());
    zuvera::test::fiscal::recusaLinha(atual, QStringLiteral("ANEXO_RREO_03"), QStringLiteral("1 = 1"));
    EXPECT_FALSE(m.CALCULA_ANEXO_RGF1(true));
    EXPECT_EQ(m.situacao(), SituacaoAnexo::Falhou) << m.mensagem().toStdString();
    EXPECT_TRUE(registro.relatorios.shown.isEmpty());
    EXPECT_EQ(gravadas("E").size(), 29u);
    EXPECT_EQ(conta(atual, "SELECT COUNT(*) FROM ANEXO_RREO_03 WHERE CODIGO = 29 AND MES = '04'"), 2);
}

// A DTP of 100% or more ("106,77%") does not fit the trajectory's column of
// six: the run that prints it fails with the refusal, which is shown once,
// the column keeps its width and no trajectory row is stored; the annex's
// rows and its report stand.
TEST_F(Rgf1TrajetoriaTest, AShareTheTrajectoryCannotHoldFailsTheRun) {
    // The adjusted RCL is 26,836 - 20,000 = 6,836, and 7,299 / 6,836 gives 106.77%. As "106,77%"
    // that takes seven characters, one more than the column holds.
    acimaDoLimite("08", 26836);
    auto m = modulo("E", QStringLiteral("08"));
    EXPECT_FALSE(m->CALCULA_ANEXO_RGF1(true));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    const QString recusa = QStringLiteral("O valor \"106,77%\" não cabe na coluna DTP_E de "
                                          "ANEXO_RGF_01_TRAJETORIA, que tem 6 caracteres. Nada foi gravado.");
    EXPECT_EQ(m->mensagem(), recusa);
    EXPECT_EQ(registro.dialogs.texts(), QStringList{recusa});
    EXPECT_EQ(registro.erros, QStringList{recusa});
    EXPECT_TRUE(trajetorias(2024).empty());
    // Guards against a save that makes room by widening the column.
    EXPECT_EQ(larguraColuna(atual, QStringLiteral("ANEXO_RGF_01_TRAJETORIA"), QStringLiteral("DTP_E")), 6);
    EXPECT_EQ(registro.relatorios.shown.size(), 1);
    EXPECT_FALSE(gravadas("E", "08").empty());
}

// The commitment class mapping: the catch-all personnel classes and their
// commitments, named from the chart of accounts, saved by key.
TEST_F(Rgf1Test, MapsTheCatchAllCommitmentsToNationalClasses) {
    const QString pcasp = db.addDatabase(QStringLiteral("PCASP.FDB"));
    Connection plano(zuvera::test::embeddedParams(pcasp));
    // The chart of accounts writes the class as plain digits, 319011010000, for what the
    // commitments call 3.1.90.11.01. The description can be found only if the two forms are
    // matched.
    insertRow(plano, "TABCATEC",
              {{"CATEC", "319011010000"}, {"UF", "ZZ"}, {"ANO", "2024"}, {"DESCRICAO", "VENCIMENTOS"}});
    insertRow(atual, "TABCATEC", {{"CATEC", "3.1.90.91.21"}, {"NOME", "SENTENÇAS"}});
    // The commitment number runs against the key: 50 has number 2 and 51 has number 1. The first
    // record read below must therefore be 51, which shows the order is by NEMPG.
    insertRow(atual, "DESPES",
              {{"PKEMP", 50},
               {"NEMPG", 2},
               {"FICHA", 1},
               {"VADEM", 10},
               {"CATEC", "3.1.90.91.21"},
               {"CATEC_STN", "3.1.90.11.01"}});
    insertRow(atual, "DESPES",
              {{"PKEMP", 51}, {"NEMPG", 1}, {"FICHA", 1}, {"VADEM", 20}, {"CATEC", "3.1.90.91.21"}});
    insertRow(atual, "DESPES",
              {{"PKEMP", 52}, {"NEMPG", 3}, {"FICHA", 1}, {"VADEM", 30}, {"CATEC", "3.1.90.91.01"}});
    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    TDM_RGF_ANEXO1 m(atual.params(), anterior.params(), zuvera::test::embeddedParams(pcasp), p,
                     EntidadeRgf1{"E"}, registro.contexto());
    m.abreEmpenhos();
    ASSERT_EQ(m.cdsEmpenhos().recordCount(), 1); // 3.1.90.91.01 is one of the listed sub-elements
    EXPECT_EQ(m.cdsEmpenhos().fieldByName(u"TITCO").asString(), "SENTENÇAS");
    auto& empenhos = m.cdsEmpenhosSTN();
    ASSERT_EQ(empenhos.recordCount(), 2);
    EXPECT_EQ(empenhos.fieldByName(u"NEMPG").asInteger(), 1);
    empenhos.next();
    EXPECT_EQ(empenhos.fieldByName(u"DESCRICAO").asString(), "VENCIMENTOS");
    // The cursor is now on commitment 50, which already has its class. For the final count to
    // reach 2, the class must also be filled in on 51, which had none.
    m.PREENCHER_CATEC_STN(QStringLiteral("VENCIMENTOS"));
    ASSERT_TRUE(m.SALVA_BANCO());
    EXPECT_EQ(registro.dialogs.texts(), QStringList{"Salvo com sucesso!"});
    EXPECT_EQ(
        conta(atual, "SELECT COUNT(*) FROM DESPES WHERE PKEMP IN (50, 51) AND CATEC_STN = '3.1.90.11.01'"),
        2);
}

// The signatories of the entity type's own row (the executive's and the
// chamber's entity by kind, a unit's code), else the first row by ID.
TEST_F(Rgf1TrajetoriaTest, SignatoriesComeFromTheEntityTypesRowOrTheFirstOne) {
    // The row with ID 2 is inserted before the one with ID 0, so taking the first row by insertion
    // would give the wrong name.
    insertRow(atual, "PARAMRELATORIO", {{"ID", 2}, {"NOME1", "PRESIDENTE"}, {"ASSINA1", "S"}});
    insertRow(atual, "PARAMRELATORIO", {{"ID", 0}, {"NOME1", "GERAL"}, {"ASSINA1", "S"}});
    struct Caso {
        const char* tipo;
        const char* entidade;
        const char* nome;
    };
    // The legislative and unit 2 both lead to the chamber's row. The executive's entity, the
    // consolidated type and unit 8 have no row of their own and fall back to ID 0.
    for (const Caso& c : {Caso{"L", "", "PRESIDENTE"}, Caso{"E", "", "GERAL"}, Caso{"C", "", "GERAL"},
                          Caso{"UG", "2", "PRESIDENTE"}, Caso{"UG", "8", "GERAL"}}) {
        auto m = modulo(c.tipo, "04", "S", c.entidade);
        auto rel = m->relatorio();
        ASSERT_NE(rel.item("lblNome1"), nullptr) << c.tipo << c.entidade;
        EXPECT_EQ(rel.item("lblNome1")->text, QLatin1String(c.nome)) << c.tipo << c.entidade;
    }
}

} // namespace
