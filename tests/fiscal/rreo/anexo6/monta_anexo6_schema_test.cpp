/*
 * Runs the statements built by TDmMontaAnexo6 against a fixture database, once per layout year.
 * The first test asks only that the queried lines' statements execute and give one row. The other
 * two fill the expense and revenue tables with varied rows and, for SC, get the figures by three
 * routes: each line's own statement, the one statement of the whole family, and the pass
 * SomasFamilia makes in the program. The line's own statement is the yardstick, so a mistake
 * common to the three routes does not show here. Minimum counts keep a comparison of nothing with
 * nothing from passing.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo6/monta_anexo6.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;

namespace {

// Every statement the rule sets can build runs against the fixture schema
// and yields its one row, so that a misspelt column or table fails here and
// not in a client's court file. One case per layout year, so that CTest
// runs them side by side.
class Anexo6Statements : public ::testing::TestWithParam<int> {};

// The family's pass, its tests run in the program, gives every line of the
// run what the line's own statement gives.
void expectPassagemComoLinhas(Connection& connection, const Anexo6Run& r, int familia,
                              const QStringList& colunas) {
    // A fatal assertion in this helper leaves only the helper, not the test that called it. The
    // caller goes on with its next run, so one failing state does not hide the results of the
    // next.
    const auto somas = TDmMontaAnexo6::SomasFamilia(connection, r, familia);
    ASSERT_TRUE(somas) << "the fixture's amounts are NUMERIC";
    int linhas = 0;
    for (const LineDef& line : TDmMontaAnexo6::linhas(r)) {
        // Lines that are summed from other lines have no statement to compare with, and a line of
        // another family would not be in this pass at all.
        if (line.filtro != kFiltroSql ||
            TDmMontaAnexo6::familia(TDmMontaAnexo6::secao(r, line.codigo)) != familia)
            continue;
        // Counted before the query, so the minimum at the end measures how many lines the layout
        // offers, whether or not their figures agree.
        ++linhas;
        auto propria = abreConsulta(connection, TDmMontaAnexo6::GetFiltro(r, line.codigo, familia));
        for (const QString& coluna : colunas) {
            const QString nome = QStringLiteral("%1_%2").arg(coluna).arg(line.codigo);
            ASSERT_TRUE(somas->contains(nome)) << r.uf.toStdString() << " " << nome.toStdString();
            EXPECT_DOUBLE_EQ(somas->value(nome), propria->fieldByName(coluna).asFloat())
                << r.uf.toStdString() << " line " << line.codigo << " " << coluna.toStdString();
        }
    }
    // Without a minimum the loop could skip every line, for instance after a change to the
    // sections, and the helper would pass without having compared anything.
    EXPECT_GE(linhas, 10) << r.uf.toStdString();
}

// The test inserts no rows itself, so it also shows that a statement still answers with one row
// when its tables have nothing to add up. The figures in that row are not looked at.
TEST_P(Anexo6Statements, RunOnTheSchemaForEveryQueriedLineAndGiveOneRow) {
    const int ano = GetParam();
    // The database is declared before the connection because locals are destroyed in reverse
    // order: the connection goes first, while the database it points to still exists.
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    connection.startTransaction();

    // Clients of RS read other revenue codes in 2022; the sixth bimester
    // builds other balance conditions; RO and SP have layouts of their own.
    QList<std::pair<QString, QString>> estados = {{QStringLiteral("SC"), QStringLiteral("S")},
                                                  {QStringLiteral("RO"), QStringLiteral("N")},
                                                  {QStringLiteral("SP"), QStringLiteral("N")}};
    if (ano == 2022)
        estados.append({QStringLiteral("RS"), QStringLiteral("S")});
    int run = 0;
    for (const auto& [uf, layout] : estados) {
        for (const QString& bimestre : {QStringLiteral("3"), QStringLiteral("6")}) {
            Anexo6Run r;
            r.ano = ano;
            r.uf = uf;
            r.layout = layout;
            r.bimestre = bimestre;
            // Both dates stay the same for bimester 6. Only the shape of the statement matters
            // here, and that changes with the bimester text; the period itself selects no rows
            // that the test reads.
            r.dataFim = QDate(ano, 6, 30);
            r.dtf = QDate(ano, 4, 30);
            for (const LineDef& line : TDmMontaAnexo6::linhas(r)) {
                // Family 0 means that the line's section belongs to no family with a statement, so
                // such a line is passed over even when it is marked as queried.
                const int familia = TDmMontaAnexo6::familia(r, TDmMontaAnexo6::secao(r, line.codigo));
                if (line.filtro != kFiltroSql || familia == 0)
                    continue;
                // Built outside the try block because the handler prints its SQL. Only a database
                // error is turned into a listed failure; an exception from the builder itself ends
                // the test.
                const AnnexStatement s = TDmMontaAnexo6::GetFiltro(r, line.codigo, familia);
                try {
                    auto q = abreConsulta(connection, s);
                    EXPECT_EQ(q->recordCount(), 1) << "line " << line.codigo;
                    ++run;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    // This failure is not fatal, so the loops go on and a single run lists every
                    // line whose statement the schema rejects, together with its text.
                    ADD_FAILURE() << uf.toStdString() << " line " << line.codigo << ": "
                                  << e.text().toStdString() << "\n"
                                  << s.sql.toStdString();
                }
            }
        }
    }
    // Two bimesters each for SC, RO and SP, with at least 45, 45 and 30 statements: 240 in all.
    // The extra RS runs of 2022 are not in the sum. A statement that throws is not counted, as the
    // counter moves only after the query has answered.
    EXPECT_GE(run, 2 * 45 + 2 * 45 + 2 * 30);
    connection.rollback();
}

// The expense family's one statement, and its pass with the lines' tests
// run in the program, give every line what the line's own statement gives,
// over budget lines and commitments of many classes (one that several lines
// take), sources, the reserve, unpaid commitments of earlier years and
// amounts after the end date; RO's lines too.
TEST_P(Anexo6Statements, GiveTheExpenseFamilyTheFiguresOfItsLineStatements) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    using zuvera::test::insertRow;
    insertRow(connection, "CADCLI", {{"EMPRESA", 1}, {"MEXER", QString::number(ano)}, {"EST", "SC"}});
    // The run ends on 30 June, so the first date is inside it and the second outside. Movements
    // are booked on both, so a route that drops the date limit takes too much and differs from one
    // that keeps it.
    const QDate dentro(ano, 3, 10), depois(ano, 8, 1);
    // Seventeen classes by three sources make 51 budget lines. The order of the list counts: later
    // rows pick classes by position, so a class inserted in the middle changes what those
    // commitments carry.
    const QStringList classes = {"3.1.90.11", "3.1.91.13",    "3.2.90.21", "3.3.40.81",    "3.3.90.39",
                                 "3.3.91.39", "4.4.90.51",    "4.5.90.66", "4.5.90.92.66", "4.5.90.64",
                                 "4.5.90.63", "4.5.90.92.63", "4.5.32.64", "4.5.90.65",    "4.5.91.66",
                                 "4.6.90.71", "9.9.99.99"};
    const QList<QVariant> fontes = {QVariant(), "1.500.000", "2.802.001"};
    int ficha = 0, pkemp = 0;
    for (const QString& classe : classes) {
        for (const QVariant& fonte : fontes) {
            {
                // The increment comes first, so numbering starts at 1 and everything below uses
                // the new number. Odd budget lines get the account 321110000, even ones 522110000.
                const bool restos = ++ficha % 2;
                const double base = ficha * 10.0;
                const bool reserva = classe.startsWith(u'9') && ficha % 2;
                insertRow(connection, "DESDIS",
                          {{"FICHA", ficha},
                           {"CATEC_STN", ficha % 5 ? QVariant(classe) : QVariant()},
                           {"CATEC", classe},
                           {"DOTAC", ficha % 7 ? QVariant(base) : QVariant()},
                           {"EXTRA", ficha % 11 ? "N" : "S"},
                           {"FONTE_STN", fonte},
                           {"FUNCAO", reserva ? "99" : "04"},
                           {"SUBFUNCAO", reserva ? "999" : "122"},
                           {"BALCO", restos ? "321110000" : "522110000"},
                           {"RPROC", ficha % 3 ? "S" : "N"}});
                for (const QDate dia : {dentro, depois}) {
                    insertRow(connection, "DESALD", {{"FICHA", ficha}, {"DTLAN", dia}, {"VALOR", base / 4}});
                    ++pkemp;
                    insertRow(connection, "DESPES",
                              {{"PKEMP", pkemp},
                               {"FICHA", ficha},
                               {"DATAE", dia},
                               {"VADEM", base + 0.01},
                               {"CATEC_STN", classe},
                               {"CATEC_ANT", classes.at((ficha + 3) % classes.size())},
                               {"FONTE_STN", fontes.at((ficha + 1) % fontes.size())}});
                    insertRow(connection, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", dia}, {"VADEM", base / 2}});
                    insertRow(connection, "RATEIO_PAGAMENTO",
                              {{"PKEMP", pkemp}, {"DTLAN", dia}, {"VALOR", base / 8}});
                }
            }
        }
    }

    // Movements that reach no budget line: a commitment of a line that does
    // not exist, one of no line, and a liquidation and a payment of no
    // commitment. None of them counts anywhere.
    for (const QVariant& semFicha : {QVariant(ficha + 100), QVariant()}) {
        // Budget lines end at 51, so the first commitment points to 151 and the second to none. A
        // route that adds up commitments without matching them to a budget line would be 1000.01
        // too high for each.
        ++pkemp;
        insertRow(connection, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", semFicha},
                   {"DATAE", dentro},
                   {"VADEM", 1000.01},
                   {"CATEC_STN", classes.first()}});
        insertRow(connection, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", dentro}, {"VADEM", 500.5}});
        insertRow(connection, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp}, {"DTLAN", dentro}, {"VALOR", 250.25}});
    }
    insertRow(connection, "VIEWLIQ", {{"PKEMP", pkemp + 1}, {"DATAE", dentro}, {"VADEM", 77.7}});
    insertRow(connection, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp + 1}, {"DTLAN", dentro}, {"VALOR", 33.3}});

    // Commitments that move other than once in a table: liquidated and paid
    // twice, paid with no liquidation, or dated after the end date with a
    // liquidation and payments before it; they add to budget lines already
    // moved, restos ones among them.
    for (int f = 1; f <= 6; ++f) {
        ++pkemp;
        const double base = f * 30.0;
        insertRow(connection, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", f},
                   {"DATAE", f % 4 ? dentro : depois},
                   {"VADEM", base + 0.03},
                   {"CATEC_STN", classes.at(f)},
                   {"CATEC_ANT", classes.at(f + 5)},
                   {"FONTE_STN", fontes.at(f % fontes.size())}});
        // Commitments 3 and 6 get no liquidation. For f = 2 there are three of 20, of which the
        // two in March fall within the run. Matching liquidations and payments row by row would
        // multiply both.
        if (f % 3)
            for (const QDate dia : {dentro, dentro, depois})
                insertRow(connection, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", dia}, {"VADEM", base / 3}});
        for (const QDate dia : {dentro, dentro, depois})
            insertRow(connection, "RATEIO_PAGAMENTO",
                      {{"PKEMP", pkemp}, {"DTLAN", dia}, {"VALOR", base / 5}});
    }

    Anexo6Run r;
    r.ano = ano;
    r.uf = QStringLiteral("SC");
    r.bimestre = QStringLiteral("3");
    r.dataFim = QDate(ano, 6, 30);
    auto familia = abreConsulta(connection, TDmMontaAnexo6::GetFiltroFamilia(r, kFamiliaDespesa));
    ASSERT_EQ(familia->recordCount(), 1);
    const QStringList colunas = {"DOT_ATUAL",        "DEMP_ACUMULADA",   "DLIQ_ACUMULADA",
                                 "DPAG_ACUMULADA",   "PAGO_RESTOS_PROC", "LIQUIDADO_RESTOS_NPROC",
                                 "PAGO_RESTOS_NPROC"};
    int linhas = 0;
    for (const LineDef& line : TDmMontaAnexo6::linhas(r)) {
        if (line.filtro != kFiltroSql ||
            TDmMontaAnexo6::familia(TDmMontaAnexo6::secao(r, line.codigo)) != kFamiliaDespesa)
            continue;
        ++linhas;
        auto propria = abreConsulta(connection, TDmMontaAnexo6::GetFiltro(r, line.codigo, kFamiliaDespesa));
        // Absolute values are added so that figures of opposite sign cannot cancel out. Two routes
        // that both give zero agree without proving anything, so each expense line must take
        // something; a line added to a layout needs a class in the fixture that reaches it.
        double total = 0;
        for (const QString& coluna : colunas) {
            const double esperado = propria->fieldByName(coluna).asFloat();
            EXPECT_DOUBLE_EQ(
                familia->fieldByName(QStringLiteral("%1_%2").arg(coluna).arg(line.codigo)).asFloat(),
                esperado)
                << "line " << line.codigo << " " << coluna.toStdString();
            total += std::abs(esperado);
        }
        EXPECT_GT(total, 0) << "line " << line.codigo << " takes nothing of the fixture";
    }
    EXPECT_GE(linhas, 10);
    expectPassagemComoLinhas(connection, r, kFamiliaDespesa, colunas);
    // The copy keeps the year, dates and rows and changes only state and layout. RO is checked
    // through the pass alone, and its lines may be empty.
    Anexo6Run ro = r;
    ro.uf = QStringLiteral("RO");
    ro.layout = QStringLiteral("N");
    expectPassagemComoLinhas(connection, ro, kFamiliaDespesa, colunas);
}

// The same for the revenue family, over accounts of every layout's codes,
// their intra-budget twins, pension-scheme sources and deductions; RO's
// codes and, in 2022, the older codes RS reads too.
TEST_P(Anexo6Statements, GiveTheRevenueFamilyTheFiguresOfItsLineStatements) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    using zuvera::test::insertRow;
    const QStringList codigos = {"1112.50.0.1", "1114.51.1.1", "1112.53.0.1", "1113.03.1.1", "1118.01.1.1",
                                 "1118.02.3.1", "1118.01.4.1", "1121.01.0.1", "1218.03.0.1", "1215.01.0.1",
                                 "1321.01.0.1", "1321.00.1.1", "1329.99.0.1", "1311.01.0.1", "1711.51.1.1",
                                 "1718.01.2.1", "1721.50.0.1", "1728.01.1.1", "1751.50.0.1", "1719.51.0.1",
                                 "1799.00.0.1", "1641.01.0.1", "1640.01.1.1", "1922.01.2.1", "1999.99.3.1",
                                 "1411.00.0.1", "2111.01.0.1", "2115.00.2.1", "2311.00.0.1", "2211.01.0.1",
                                 "2218.01.1.1", "2414.00.0.1", "2418.10.0.1", "2921.00.0.1", "2911.00.0.1",
                                 "7112.50.0.1", "8211.01.0.1"};
    // Accounts take these sources in turn by i % 3, and deductions are also booked where i % 3 is
    // 0, so accounts that are reduced, and their deduction accounts, have no source.
    const QList<QVariant> fontes = {QVariant(), "1.500.000", "1.800.000"};
    const QDate dentro(ano, 3, 10), depois(ano, 8, 1);
    int ficha = 0, lancamento = 0;
    // Creates a revenue account and returns its number, which movements and deductions refer to.
    // Deduction accounts are numbered in the same series, so the gaps run across both kinds:
    // account 7 has no TOTOR and account 13 is marked EXTRA.
    auto receita = [&](const QString& codre, const QVariant& fonte, double totor) {
        ++ficha;
        insertRow(connection, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"EXTRA", ficha % 13 ? "N" : "S"},
                   {"TOTOR", ficha % 7 ? QVariant(totor) : QVariant()},
                   {"FONTE_STN", fonte},
                   {"EMPRESA", 1}});
        return ficha;
    };
    auto movimenta = [&](int conta, int deduzida, double valor) {
        for (const QDate dia : {dentro, depois}) {
            // Zero stands for an ordinary account and is stored as null; another number names the
            // account that the movement reduces.
            const QVariant deduz = deduzida ? QVariant(deduzida) : QVariant();
            insertRow(connection, "RECEIT",
                      {{"NLANC", ++lancamento},
                       {"FICHA", conta},
                       {"DTLAN", dia},
                       {"VAREC", valor},
                       {"FICHADEDUZ", deduz}});
            insertRow(connection, "RECALP",
                      {{"FICHA", conta}, {"DTLAN", dia}, {"VALOR", valor / 10}, {"FICHA_DEDUZ", deduz}});
        }
    };
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        const QVariant fonte = fontes.at(i % fontes.size());
        const int conta = receita(codigos.at(i), fonte, 1000.0 * (i + 1));
        movimenta(conta, 0, 10.0 * (i + 1) + 0.01);
        // A deduction account booked against every third account.
        if (i % 3 == 0) {
            // Only the first digit is replaced: 1112.50.0.1 gives the deduction code 9112.50.0.1.
            const QString codigoDeducao = QStringLiteral("9") + codigos.at(i).mid(1);
            const int deducao = receita(codigoDeducao, fonte, 0);
            // The budgeted reduction is recorded against the reduced account, not the deduction
            // account, whose own TOTOR is at most zero. For i = 3 it is -200, and the movements
            // below are -4 in RECEIT and -0.4 in RECALP on each date.
            insertRow(connection, "RECORC_DEDUCOES",
                      {{"FICHA", conta},
                       {"CODRE_REF", codigoDeducao},
                       {"CODRE", codigos.at(i)},
                       {"VALOR", -50.0 * (i + 1)}});
            movimenta(deducao, conta, -(i + 1.0));
        }
    }

    Anexo6Run r;
    r.ano = ano;
    r.uf = QStringLiteral("SC");
    r.bimestre = QStringLiteral("3");
    r.dataFim = QDate(ano, 6, 30);
    auto familia = abreConsulta(connection, TDmMontaAnexo6::GetFiltroFamilia(r, kFamiliaReceita));
    ASSERT_EQ(familia->recordCount(), 1);
    int linhas = 0, comValores = 0;
    for (const LineDef& line : TDmMontaAnexo6::linhas(r)) {
        if (line.filtro != kFiltroSql ||
            TDmMontaAnexo6::familia(TDmMontaAnexo6::secao(r, line.codigo)) != kFamiliaReceita)
            continue;
        ++linhas;
        auto propria = abreConsulta(connection, TDmMontaAnexo6::GetFiltro(r, line.codigo, kFamiliaReceita));
        double total = 0;
        for (const QString& coluna : {QStringLiteral("VLATUALIZADO"), QStringLiteral("VLPERIODO")}) {
            const double esperado = propria->fieldByName(coluna).asFloat();
            EXPECT_DOUBLE_EQ(
                familia->fieldByName(QStringLiteral("%1_%2").arg(coluna).arg(line.codigo)).asFloat(),
                esperado)
                << "line " << line.codigo << " " << coluna.toStdString();
            total += std::abs(esperado);
        }
        // Adds one for a line with any figure. Unlike the expense test, this one lets lines stay
        // empty, since the codes of several layouts are mixed and a given year does not read them
        // all; half of the lines must have a figure.
        comValores += total > 0;
    }
    EXPECT_GE(linhas, 25);
    EXPECT_GE(comValores, linhas / 2) << "the fixture reaches too few lines";
    const QStringList colunas = {"VLATUALIZADO", "VLPERIODO"};
    expectPassagemComoLinhas(connection, r, kFamiliaReceita, colunas);
    QList<std::pair<QString, QString>> outros = {{QStringLiteral("RO"), QStringLiteral("N")}};
    if (ano == 2022)
        outros.append({QStringLiteral("RS"), QStringLiteral("S")});
    for (const auto& [uf, layout] : outros) {
        Anexo6Run outro = r;
        outro.uf = uf;
        outro.layout = layout;
        expectPassagemComoLinhas(connection, outro, kFamiliaReceita, colunas);
    }
}

// The upper bound is not included, so the years are 2019 to 2025. A new layout year is tested here
// only once the bound is raised.
INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo6Statements, ::testing::Range(2019, 2026));

} // namespace
