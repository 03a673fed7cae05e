/*
 * Checks which rows the queries of annex 8 add up under the rules of different exercises and
 * states. Each test fills the fixture's database with a few rows, takes a run from corrida, and
 * gets the query text either through GetFiltro, inside coluna, or straight from one exercise's
 * builder. It then opens the query on the same connection and compares a column with a total
 * worked out by hand. Rows that must stay out carry amounts too, so a rule that lets one in
 * changes the total.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/monta_anexo8.h"
#include "fiscal/rreo/anexo8/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The two account conditions read columns through the alias D, which FILTRO_INNER_TIPOCONTA binds
// to DESCON_DETALHE, so a test that joins another table must replace the conditions as well.
// dataFim follows ano: a 2025 run ends on 30 June 2025 unless the test sets it back.
Anexo8Run corrida(int ano, const char* uf = "SC") {
    Anexo8Run r;
    r.ano = ano;
    r.uf = QString::fromLatin1(uf);
    r.bimestre = QStringLiteral("3");
    r.dataFim = QDate(ano, 6, 30);
    r.EXCETO_CATEC = QStringLiteral(" (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.01%') ");
    r.FILTRO_INNER_TIPOCONTA =
        QStringLiteral("    INNER JOIN DESCON_DETALHE D ON D.CONTAD = R.CONTAD AND D.CONTA = R.CONTA ");
    r.FILTRO_TIPO_CONTA_QE = QStringLiteral("(D.FONTE_STN LIKE '_.550%')");
    r.FILTRO_TIPO_CONTA_FU = QStringLiteral(" (D.FONTE_STN LIKE '_.540%') ");
    return r;
}

// GoogleTest builds a new fixture object for each test, so rows and the lancamento counter never
// carry over. db must stay declared before conexao, which takes its parameters from it and, being
// declared later, is destroyed first.
class Anexo8Regras2025Test : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    int lancamento = 1;

    // TOTOR is the forecast amount, which the tests read back as VlPrevisto; what was collected
    // comes from arrecada. fonte and compfr stay empty QVariants unless the case depends on the
    // resource or the complement.
    void receita(int ficha, const char* codre, double totor, const QVariant& fonte = {},
                 const QVariant& compfr = {}) {
        insertRow(conexao, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"TOTOR", totor},
                   {"EXTRA", "N"},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN", compfr}});
    }
    // deduz links a deduction to the sheet whose revenue it reduces: arrecada(4, -50, 3) books -50
    // on sheet 4 against sheet 3. Deductions are passed already negative.
    void arrecada(int ficha, double valor, const QVariant& deduz = {}) {
        insertRow(conexao, "RECEIT",
                  {{"NLANC", lancamento++},
                   {"FICHA", ficha},
                   {"DTLAN", QDate(2024, 2, 1)},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz}});
    }
    // The count check is EXPECT_EQ, so a query with another number of rows fails the test but the
    // field is still read.
    double coluna(const Anexo8Run& r, int codigo, int tipo, const char* nome) {
        auto q = abreConsulta(conexao, TDmMontaAnexo8::GetFiltro(r, codigo, tipo).consulta);
        EXPECT_EQ(q->recordCount(), 1);
        return q->fieldByName(QString::fromLatin1(nome)).asFloat();
    }
};

// 2025 takes the own taxes with first digit 7, leaves out complement 5001
// in the revenue and in its deductions, and splits the other revenues of
// line 31 by resource between 31.5 (code 159) and 31.6 (code 83), which
// takes every deduction linked to its revenue.
TEST_F(Anexo8Regras2025Test, TakeTheRevenueOfTheConditionsOfTheirExercise) {
    receita(1, "1112.50.0.1", 100);
    receita(2, "7112.50.0.1", 10);
    receita(3, "1112.50.0.2", 1000, {}, "5001");
    // Sheet 4 has no complement of its own. Its forecast of -200 and its receipt of -50 can leave
    // the 2025 totals only through their link to sheet 3, which carries 5001.
    receita(4, "9112.50.0.3", 0);
    receita(5, "1321.01.0.1", 0, "1.544.0000");
    receita(6, "2411.00.0.1", 0, "1.576.0000");
    arrecada(1, 100);
    arrecada(2, 10);
    arrecada(3, 1000);
    arrecada(4, -50, 3);
    arrecada(5, 7);
    arrecada(6, 3);
    insertRow(conexao, "RECORC_DEDUCOES", {{"CODRE_REF", "9112.50.0.3"}, {"FICHA", 3}, {"VALOR", -200}});
    // A FUNDEB deduction from line 31.6's revenue and from IPTU: taken by
    // the line without prefix only.
    receita(7, "95.9.1", 0);
    insertRow(conexao, "RECORC_DEDUCOES", {{"CODRE_REF", "95.9.1"}, {"FICHA", 6}, {"VALOR", -1}});
    insertRow(conexao, "RECORC_DEDUCOES", {{"CODRE_REF", "95.9.1"}, {"FICHA", 1}, {"VALOR", -4}});
    arrecada(7, -1, 6);
    arrecada(7, -4, 1);

    struct Caso {
        int ano, codigo;
        double previsto, acumulado;
    };
    for (const Caso& c : {Caso{2024, 2, 900, 1050}, Caso{2025, 2, 110, 110}, Caso{2024, 83, 0, 7},
                          Caso{2025, 83, -1, 2}, Caso{2025, 159, 0, 7}}) {
        const Anexo8Run r = corrida(c.ano);
        EXPECT_DOUBLE_EQ(coluna(r, c.codigo, 1, "VlPrevisto"), c.previsto) << c.ano << " line " << c.codigo;
        EXPECT_DOUBLE_EQ(coluna(r, c.codigo, 1, "VlAcumulado"), c.acumulado) << c.ano << " line " << c.codigo;
    }
}

// Line 39 takes the FUNDEB accounts' ledger entries not reconciled by the
// end: in MS only up to 2024, in every state from 2025.
TEST_F(Anexo8Regras2025Test, TakeTheUnreconciledFundebEntriesInEveryStateFrom2025) {
    insertRow(conexao, "DESCON", {{"CONTA", 1}, {"TIPO", "FU"}});
    insertRow(conexao, "DESCON", {{"CONTA", 2}, {"TIPO", "QE"}});
    const auto lanca = [&](int conta, QDate dia, const QVariant& conciliado, double debito) {
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", conta},
                   {"CONTAD", 1},
                   {"DTLAN", dia},
                   {"CREDI", 0},
                   {"DEBIT", debito},
                   {"DTCONCILIA", conciliado}});
    };
    lanca(1, QDate(2024, 6, 10), {}, 40);
    // Reconciled, but only on 5 July, after the run's end of 30 June, so it still counts as open.
    lanca(1, QDate(2024, 6, 11), QDate(2024, 7, 5), 2);
    lanca(1, QDate(2024, 6, 12), QDate(2024, 6, 20), 1000); // reconciled in the period
    lanca(1, QDate(2024, 7, 1), {}, 500);                   // after the end
    lanca(2, QDate(2024, 6, 10), {}, 9);

    struct Caso {
        int ano;
        const char* uf;
        double fundeb, salario;
    };
    // The FUNDEB figure is -(40 + 2) = -42, negative because the entries are debits. The
    // salary-education account's -9 appears in MS alone, in both exercises: the 2025 change does
    // not extend it to SC.
    for (const Caso& c : {Caso{2024, "SC", 0, 0}, Caso{2024, "MS", -42, -9}, Caso{2025, "SC", -42, 0},
                          Caso{2025, "MS", -42, -9}}) {
        Anexo8Run r = corrida(c.ano, c.uf);
        // The entries are all of 2024, so both exercises must end on the same day and differ by
        // ano alone. With the end left at 30 June 2025, the entry of 1 July 2024 would no longer
        // fall after it.
        r.dataFim = QDate(2024, 6, 30);
        EXPECT_DOUBLE_EQ(coluna(r, 107, 4, "FUNDEB"), c.fundeb) << c.ano << " " << c.uf;
        EXPECT_DOUBLE_EQ(coluna(r, 107, 4, "SALARIO_EDUCACAO"), c.salario) << c.ano << " " << c.uf;
    }
}

// Line 38 whose FUNDEB branch and salary-education branch give equal rows
// (no FUNDEB amount, the same salary-education amount) keeps both: the
// salary-education column is their full sum, nationally and in GO's layout,
// where neither branch has a payment.
TEST_F(Anexo8Regras2025Test, KeepBothCashBranchesWhenTheirRowsAreEqual) {
    insertRow(conexao, "DESCON", {{"CONTA", 2}, {"TIPO", "QE"}});
    insertRow(conexao, "ORDCAIBANCO",
              {{"CONTA", 2}, {"CREDI", 50}, {"DEBIT", 0}, {"DTCONCILIA", QDate(2024, 6, 1)}});
    receita(9, "1999.99.0.1", 0);
    // Inserted directly because arrecada sets neither CONTA nor BALCO_PATRIM. It does not advance
    // lancamento, so a later arrecada in this test would use number 1 again.
    insertRow(conexao, "RECEIT",
              {{"NLANC", 1},
               {"FICHA", 9},
               {"DTLAN", QDate(2024, 6, 1)},
               {"VAREC", 50},
               {"CONTA", 2},
               {"BALCO_PATRIM", "218810000"}});
    for (const char* layout : {"S", "N"}) {
        Anexo8Run r = corrida(2024, layout == std::string("S") ? "SC" : "GO");
        r.layout = QString::fromLatin1(layout);
        // Here D becomes DESCON, the account table this test fills, and the accounts are told
        // apart by TIPO. The join and both conditions have to change together.
        r.FILTRO_INNER_TIPOCONTA = QStringLiteral("    INNER JOIN DESCON D ON D.CONTA = R.CONTA ");
        r.FILTRO_TIPO_CONTA_FU = QStringLiteral(" D.TIPO IN ('FU', 'FA') ");
        r.FILTRO_TIPO_CONTA_QE = QStringLiteral(" (D.TIPO IN ('QE')) ");
        const FiltroAnexo8 f = layout == std::string("S") ? anexo8::FiltroDisponibilidadeEnsino2023(r, 106)
                                                          : anexo8::FiltroDisponibilidadeEnsinoGO2023(r, 106);
        auto q = abreConsulta(conexao, f.consulta);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"FUNDEB").asFloat(), 0) << layout;
        // Two equal rows of 0 and 50 add up to 100; if the branches were joined with duplicates
        // removed, one would vanish and the column would give 50.
        EXPECT_DOUBLE_EQ(q->fieldByName(u"SALARIO_EDUCACAO").asFloat(), 100) << layout;
    }
}

// The unpaid commitments and the surplus spent of 2025 judge elements as
// 2024 does: modality 71 and the excluded elements out.
TEST_F(Anexo8Regras2025Test, LeaveModality71OutOfTheUnpaidAndSurplusLines) {
    insertRow(conexao, "DESDIS",
              {{"FICHA", 1}, {"BALCO", "321110000"}, {"RPROC", "N"}, {"DOTAC", 0}, {"EXTRA", "S"}});
    int pk = 1;
    // Braced lists are evaluated left to right, so PKEMP takes the old pk and VADEM the one
    // already raised: the amounts are 20, 30, 40 and 50. Moving VADEM above PKEMP would change
    // them all.
    for (const char* catec : {"3.3.90.39.00", "3.3.71.70.00", "3.1.90.01.00", "4.4.90.52.00"})
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pk++},
                   {"FICHA", 1},
                   {"FONTE_STN", "1.540.0000"},
                   {"CATEC", catec},
                   {"VADEM", 10.0 * pk},
                   {"DATAE", QDate(2024, 1, 2)},
                   {"TPEM", "OR"}});
    // pk enters at 5 and is raised only at the end of the pass, so both inserts share a sheet
    // number: sheet 15 gets 25 and sheet 16, of modality 71, gets 30.
    for (const char* catec : {"3.3.90.30.00", "3.3.71.70.00"}) {
        insertRow(conexao, "DESDIS",
                  {{"FICHA", 10 + pk}, {"FONTE_STN", "2.541.0000"}, {"CATEC", catec}, {"EXTRA", "N"}});
        insertRow(conexao, "TESTE_DESPESA_NIVEL",
                  {{"FICHA", 10 + pk},
                   {"DATA_INICIAL", QDate(2024, 1, 1)},
                   {"DATA_FINAL", QDate(2024, 4, 30)},
                   {"LIQMES", 5.0 * pk}});
        ++pk;
    }
    for (int ano : {2024, 2025}) {
        Anexo8Run r = corrida(ano);
        r.dataFim = QDate(2024, 6, 30);
        // ano serves only to pick the builder; the run itself is the same for both, so any
        // difference in the totals comes from the builders' own conditions.
        r.ano = 2024;
        const FiltroAnexo8 restos =
            ano == 2025 ? anexo8::FiltroRestosEnsino2025(r, 72) : anexo8::FiltroRestosEnsino2023(r, 72);
        EXPECT_DOUBLE_EQ(abreConsulta(conexao, restos.consulta)->fieldByName(u"EMPENHADA").asFloat(), 20 + 50)
            << ano;
        const FiltroAnexo8 superavit = ano == 2025 ? anexo8::FiltroIndicadorFundebEnsino2025(r, 57)
                                                   : anexo8::FiltroIndicadorFundebEnsino2023(r, 57);
        EXPECT_DOUBLE_EQ(abreConsulta(conexao, superavit.consulta)->fieldByName(u"VLATUALIZADO").asFloat(),
                         25)
            << ano;
    }
}

} // namespace
