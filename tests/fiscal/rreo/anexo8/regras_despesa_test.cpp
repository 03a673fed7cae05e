/*
 * Runs the SQL statements that the annex rules build for expense, unpaid-commitment, consortium,
 * surplus and cash lines against a test database, and compares the totals with hand-made rows. A
 * run made by corrida fixes the year, the bimester and the element texts. GetFiltro turns that
 * run, a line code and a type number into a statement, and abreConsulta opens it on the fixture's
 * connection. The helpers ficha, empenho and desdobro store sheets, movements and split rows,
 * which must be in place before a query is opened. Two tests walk the lines from MONTA_LINHAS just
 * to show that the statements run on the schema, while the others check amounts.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/monta_anexo8.h"
#include "fiscal/rreo/anexo8/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using namespace zuvera::fiscal::rreo::anexo8;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The run's element texts as the set-up writes them, cut to two elements.
Anexo8Run corrida(int ano, const char* bimestre) {
    Anexo8Run r;
    r.ano = ano;
    r.uf = QStringLiteral("SC");
    r.bimestre = QString::fromLatin1(bimestre);
    // A bimester ends in the month of twice its number: "3" gives 6, so the run ends on 30 June.
    const int mes = 2 * r.bimestre.toInt();
    // The last day comes from the calendar, so bimester 1 ends on 29 February in 2024 and on 28
    // February in 2023. The surplus test relies on the leap day.
    r.dataFim = QDate(ano, mes, QDate(ano, mes, 1).daysInMonth());
    // COALESCE takes CATEC_STN when it is filled and CATEC otherwise. The test rows leave
    // CATEC_STN unset, so their CATEC decides.
    r.EXCETO_CATEC =
        QStringLiteral(" (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.01%') AND (COALESCE(D.CATEC_STN, "
                       "D.CATEC) NOT LIKE '3.1.90.03%') ");
    // The exact opposite of EXCETO_CATEC for the same two elements; a change to one list has to be
    // made in the other as well.
    r.INATIVOS_CATEC =
        QStringLiteral(" (COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%') OR (COALESCE(D.CATEC_STN, "
                       "D.CATEC) LIKE '3.1.90.03%') ");
    // The text begins with a comma because it extends a list of selected columns. The payments
    // cancel out, which leaves committed less liquidated: with 680, 500 and 500 it is (680 - 500)
    // - (500 - 500) = 180. In other bimesters the text stays empty and the column is absent.
    if (r.bimestre == u"6")
        r.SQL_RPNAOPROCESSADO =
            QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - "
                           "((DESPESA_LIQ_ACUMULADA) - (DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");
    return r;
}

// Expected amounts of one expense row. The tests fill it by position, so the order of the members
// must stay as it is.
struct Valores {
    double inicial, atual, empenhado, liquidado, pago;
};

// GoogleTest builds a new fixture object for each test, so the database member and the commitment
// counter start afresh each time.
class Anexo8DespesaTest : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    // Must stay declared after db: members are initialised in order of declaration, and the
    // connection takes its parameters from db.
    Connection conexao{db.params()};
    // Next commitment key. One key ties together the DESPES, VIEWLIQ and RATEIO_PAGAMENTO rows of
    // a call to empenho. Tests that insert DESPES rows with keys of their own do not use empenho
    // beside them, so the keys cannot collide.
    qint64 proximoEmpenho = 1;

    // Empties the split table, because the personnel test first checks its lines without split
    // rows and adds them afterwards.
    void SetUp() override { conexao.execute(QStringLiteral("DELETE FROM ANEXO_RREO_08_AUXILIAR")); }

    // Stores a budget sheet. With extra "S" the sheet falls outside the expense lines checked
    // here, as the 9999 of sheet 2 shows.
    void ficha(int n, const char* cfpro, const char* fonte, const char* compfr, const char* catec,
               double dotac, const char* extra = "N") {
        insertRow(conexao, "DESDIS",
                  {{"FICHA", n},
                   {"CFPRO", cfpro},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN", compfr},
                   {"CATEC", catec},
                   {"DOTAC", dotac},
                   {"EXTRA", extra}});
    }
    // A commitment of its own element, liquidated and paid on the same day.
    void empenho(int ficha, const char* catec, QDate dia, double empenhado, double liquidado, double pago) {
        const qint64 pk = proximoEmpenho++;
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pk}, {"FICHA", ficha}, {"CATEC", catec}, {"DATAE", dia}, {"VADEM", empenhado}});
        // A zero amount stores no row at all, so a commitment can be paid or left open without a
        // liquidation record. The call with 80, 0, 100 writes a commitment and a payment only.
        if (liquidado)
            insertRow(conexao, "VIEWLIQ",
                      {{"PKEMP", pk}, {"NUMSUB", 1}, {"DATAE", dia}, {"VADEM", liquidado}});
        if (pago)
            insertRow(conexao, "RATEIO_PAGAMENTO",
                      {{"ID", int(pk)}, {"PKEMP", pk}, {"DTLAN", dia}, {"VALOR", pago}});
    }
    void desdobro(const char* elemento, double inicial, std::initializer_list<double> alteracoes) {
        std::vector<std::pair<QString, QVariant>> row = {{"CATEC", QString::fromLatin1(elemento).left(9)},
                                                         {"CATEC_DESDOBRO", elemento},
                                                         {"DOT_INICIAL", inicial}};
        int i = 1;
        for (double a : alteracoes)
            row.emplace_back(QStringLiteral("DOT_ALTER_%1").arg(i++), a);
        insertRow(conexao, "ANEXO_RREO_08_AUXILIAR", row);
    }

    // Opens the statement of a line. The type picks the family of rules: 2 for expenses, 3 for
    // unpaid commitments, 4 for cash, 5 for the January balance, 6 for the surplus and 7 for the
    // consortium lines.
    std::unique_ptr<zuvera::dataset::Query> abre(const Anexo8Run& r, int codigo, int tipo = 2) {
        return abreConsulta(conexao, TDmMontaAnexo8::GetFiltro(r, codigo, tipo).consulta);
    }
    void confere(const Anexo8Run& r, int codigo, const Valores& v, int tipo = 2) {
        auto q = abre(r, codigo, tipo);
        const std::string onde =
            std::to_string(r.ano) + "/" + r.bimestre.toStdString() + " line " + std::to_string(codigo);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DOT_INICIAL").asFloat(), v.inicial) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DOT_ATUAL").asFloat(), v.atual) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DEMP_ACUMULADA").asFloat(), v.empenhado) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DLIQ_ACUMULADA").asFloat(), v.liquidado) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DPAG_ACUMULADA").asFloat(), v.pago) << onde;
    }
};

// Every expense statement of 2023 to 2025, bimesters 1, 3 and 6, runs on
// the schema and gives its one row.
TEST_F(Anexo8DespesaTest, RunOnTheSchemaForEveryExpenseLine) {
    // The sections whose lines are opened with type 2. The other sections need another type and
    // have tests of their own.
    const QStringList secoes = {DESPESA_REC_FUNDEB, DESPESA_FUNDEB,    TIPICAS_MDE,
                                TIPICAS_MDE_FUNDEB, DESPESAS_RECEITAS, TOTAL_GERAL};
    for (int ano : {2023, 2024, 2025})
        for (const char* bimestre : {"1", "3", "6"}) {
            const Anexo8Run r = corrida(ano, bimestre);
            AnnexRows rows = TDmMontaAnexo8::novasLinhas();
            // Fills rows with the lines of the run's year; no amounts are needed, as only the line
            // codes, filter kinds and sections are read below.
            TDmMontaAnexo8::MONTA_LINHAS(r, rows);
            int preparados = 0;
            for (const AnnexRows::Row& row : rows.rows()) {
                if (row.filtro() != kFiltroSql ||
                    !secoes.contains(row.campos.value("TIPO_RELATORIO").toString()))
                    continue;
                // The exception is caught per line, so one statement the schema rejects is
                // reported with its code and the remaining lines still run.
                try {
                    auto q = abre(r, row.codigo());
                    EXPECT_EQ(q->recordCount(), 1);
                    // The unprocessed commitments only in the sixth bimester.
                    EXPECT_EQ(q->findField(u"NPROCESSADA") != nullptr, r.bimestre == u"6")
                        << ano << "/" << bimestre;
                    ++preparados;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << ano << "/" << bimestre << " line " << row.codigo() << ": "
                                  << e.text().toStdString();
                }
            }
            // Guards against an empty pass: if the section names or the filter kind stopped
            // matching, the loop would skip every row and check nothing.
            EXPECT_GT(preparados, 40) << ano;
        }
}

// A FUNDEB remuneration line (10.1.2): sheets by their element and flag,
// commitments by their own element, everything up to the period's end;
// the unprocessed commitments in the sixth bimester.
TEST_F(Anexo8DespesaTest, TotalTheSheetsAndMovementsOfTheLineUpToTheEnd) {
    ficha(1, "12.361.0001", "1.540.0000", "1070", "3.1.90.11.00", 1000);
    ficha(2, "12.361.0001", "1.540.0000", "1070", "3.1.90.11.00", 9999, "S");
    ficha(3, "12.361.0001", "1.540.0000", "1070", "3.1.90.01.00", 300); // element left out
    ficha(4, "12.361.0001", "1.540.0000", "1001", "3.1.90.11.00", 700); // another complement
    // Two alterations on either side of 30 June, so that the updated budget differs between
    // bimesters 3 and 6.
    insertRow(conexao, "DESALD", {{"FICHA", 1}, {"DTLAN", QDate(2024, 3, 1)}, {"VALOR", 200}});
    insertRow(conexao, "DESALD", {{"FICHA", 1}, {"DTLAN", QDate(2024, 8, 1)}, {"VALOR", 50}});
    empenho(1, "3.1.90.11.00", QDate(2024, 2, 1), 600, 500, 400);
    // Falls after bimester 3 and has no liquidation, which leaves something unprocessed in the
    // sixth bimester.
    empenho(1, "3.1.90.11.00", QDate(2024, 9, 1), 80, 0, 100);
    empenho(1, "3.1.90.01.00", QDate(2024, 2, 1), 70, 70, 70); // its own element is left out
    // Hangs on the sheet flagged "S"; its element would fit the line, so only the flag keeps the
    // 999 out.
    empenho(2, "3.1.90.11.00", QDate(2024, 2, 1), 999, 999, 999);
    empenho(3, "3.1.90.11.00", QDate(2024, 2, 1), 40, 40, 40); // on a sheet the line does not take
    empenho(4, "3.1.90.11.00", QDate(2024, 2, 1), 33, 33, 33);

    // Sheet 1 alone counts: 1000 at first, 1000 + 200 = 1200 after the March alteration, and the
    // February commitment of 600, 500 and 400.
    confere(corrida(2024, "3"), 37, {1000, 1200, 600, 500, 400});
    const Anexo8Run sexto = corrida(2024, "6");
    // By 31 December the August alteration and the September commitment have joined: 1200 + 50 =
    // 1250, 600 + 80 = 680 committed, still 500 liquidated, and 400 + 100 = 500 paid.
    confere(sexto, 37, {1000, 1250, 680, 500, 500});
    // Committed 680, liquidated 500: 180 not yet liquidated.
    EXPECT_DOUBLE_EQ(abre(sexto, 37)->fieldByName(u"NPROCESSADA").asFloat(), 180);
    // The other FUNDEB expense of the subfunction (10.2.2) takes only the
    // sheet of the other complement.
    confere(corrida(2024, "3"), 41, {700, 700, 33, 33, 33});
}

// The personnel lines 33.1.1 and 33.1.2: sheets of their own elements plus
// the split table's detailed elements, with the split alterations up to the
// bimester and the movements of each detailed element; 3.1.90.08 counts as
// active personnel from 2025.
TEST_F(Anexo8DespesaTest, TakeTheGroupedPersonnelElementsFromTheSplitTable) {
    ficha(10, "12.361.0001", "1.500.0000", "1001", "3.1.90.11.00", 500);
    // A grouped element. Its 800 reach no line as a whole; they are shared out by the split rows
    // added later, 600 and 200.
    ficha(11, "12.361.0001", "1.500.0000", "1001", "3.1.90.91.00", 800);
    ficha(12, "12.361.0001", "1.500.0000", "1001", "3.1.90.08.00", 70);
    // Dated in 2023 and expected in the runs of 2025 too: these totals have an upper date limit
    // but no lower one.
    empenho(10, "3.1.90.11.00", QDate(2023, 2, 1), 300, 200, 100);
    empenho(11, "3.1.90.91.01", QDate(2023, 2, 1), 120, 120, 60);
    empenho(11, "3.1.90.91.09", QDate(2023, 2, 1), 55, 50, 45);

    struct Caso {
        int ano;
        int codigo;
        Valores v;
    };
    // Without a split table only the sheets of the line's own elements.
    for (const Caso& c :
         {Caso{2023, 95, {500, 500, 300, 200, 100}}, Caso{2025, 95, {570, 570, 300, 200, 100}}})
        confere(corrida(c.ano, "3"), c.codigo, c.v);

    desdobro("3.1.90.91.01", 600, {10, 20, 30, 40});
    desdobro("3.1.90.91.09", 200, {5});
    for (const Caso& c :
         {Caso{2023, 95, {1100, 1160, 420, 320, 160}}, Caso{2025, 95, {1170, 1230, 420, 320, 160}},
          Caso{2023, 96, {200, 205, 55, 50, 45}}})
        confere(corrida(c.ano, "3"), c.codigo, c.v);
    // Bimester 1 adds only the first alteration.
    confere(corrida(2023, "1"), 95, {1100, 1110, 420, 320, 160});
}

// Rows whose conditions changed in 2025: the education share of debt
// service in line 20.7, the inactive staff of other subfunctions in 32.8.
TEST_F(Anexo8DespesaTest, ApplyThe2025ConditionsOnlyFrom2025) {
    ficha(20, "28.843.0001", "1.500.0000", "1001", "3.2.90.21.00", 100);
    ficha(21, "12.122.0001", "1.759.0000", "0000", "3.1.90.01.00", 40);
    struct Caso {
        int ano;
        int codigo;
        double dotacao;
    };
    // The sheets carry no date, so the same two rows serve each run and the year alone decides
    // between zero and the full amount.
    for (const Caso& c :
         {Caso{2023, 151, 0}, Caso{2025, 151, 100}, Caso{2024, 158, 0}, Caso{2025, 158, 40}}) {
        auto q = abre(corrida(c.ano, "3"), c.codigo);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DOT_INICIAL").asFloat(), c.dotacao)
            << c.ano << " line " << c.codigo;
    }
}

// Lines 32.1 to 32.7 of 2025 take every programme code of their
// subfunction, as the earlier years do.
TEST_F(Anexo8DespesaTest, TakeTheOtherEducationExpenseOf2025BySubfunction) {
    const std::pair<int, const char*> linhas[] = {
        {85, "12.365.0001"}, {86, "12.361.0001"}, {87, "12.362.0001"}, {88, "12.364.0001"},
        {89, "12.363.0001"}, {90, "12.366.0001"}, {91, "12.367.0001"}};
    for (const auto& [codigo, cfpro] : linhas)
        ficha(codigo, cfpro, "1.759.0000", "0000", "3.3.90.39.00", codigo * 10);
    for (const auto& [codigo, cfpro] : linhas) {
        auto q = abre(corrida(2025, "3"), codigo);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DOT_INICIAL").asFloat(), codigo * 10) << "line " << codigo;
    }
}

// Every unpaid-commitment and consortium statement runs on the schema.
TEST_F(Anexo8DespesaTest, RunTheUnpaidAndConsortiumLinesOnTheSchema) {
    for (int ano : {2023, 2024, 2025})
        for (const char* bimestre : {"1", "6"}) {
            Anexo8Run r = corrida(ano, bimestre);
            r.depuradorAtivo = true;
            AnnexRows rows = TDmMontaAnexo8::novasLinhas();
            TDmMontaAnexo8::MONTA_LINHAS(r, rows);
            int preparados = 0;
            for (const AnnexRows::Row& row : rows.rows()) {
                const QString secao = row.campos.value("TIPO_RELATORIO").toString();
                // Zero marks a section that this test does not cover; such rows are skipped below.
                const int tipo = secao == RESTOS ? 3 : secao == DESPESA_EDUCACAO ? 7 : 0;
                if (row.filtro() != kFiltroSql || !tipo)
                    continue;
                try {
                    EXPECT_EQ(abreConsulta(conexao, TDmMontaAnexo8::GetFiltro(r, row.codigo(), tipo).consulta)
                                  ->recordCount(),
                              1);
                    ++preparados;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << ano << "/" << bimestre << " line " << row.codigo() << ": "
                                  << e.text().toStdString();
                }
            }
            // As in the expense test, a minimum count keeps the loop from passing without having
            // opened any statement.
            EXPECT_GE(preparados, 22) << ano;
        }
}

// Lines 30.1 to 30.3: commitments of earlier exercises by their resource,
// payments up to the end, cancellations negated; budget sheets and
// cancellation entries left out of the committed amount.
TEST_F(Anexo8DespesaTest, TotalTheUnpaidCommitmentsOfEarlierExercises) {
    // Writes DESPES directly, since these lines need the resource, the complement and the entry
    // type on the commitment itself, which empenho does not fill.
    const auto resto = [&](qint64 pk, int ficha, const char* fonte, const char* compfr, double valor,
                           QDate dia, const char* tpem) {
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pk},
                   {"FICHA", ficha},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN", compfr},
                   {"CATEC", "3.3.90.39.00"},
                   {"VADEM", valor},
                   {"DATAE", dia},
                   {"TPEM", tpem}});
    };
    // Sheet 30 carries the earlier exercises' commitments and is flagged "S", the reverse of the
    // expense lines. Sheet 31 is the budget sheet whose 999 must stay out.
    insertRow(conexao, "DESDIS",
              {{"FICHA", 30}, {"BALCO", "321110000"}, {"RPROC", "N"}, {"DOTAC", 0}, {"EXTRA", "S"}});
    insertRow(conexao, "DESDIS",
              {{"FICHA", 31}, {"BALCO", "331110000"}, {"RPROC", "N"}, {"DOTAC", 0}, {"EXTRA", "N"}});
    resto(1, 30, "1.540.0000", "1070", 500, QDate(2024, 1, 2), "OR");
    // A cancellation is stored as a negative entry. It appears as 50 in CANCELADA and does not
    // lower the 500 in EMPENHADA.
    resto(2, 30, "1.540.0000", "1070", -50, QDate(2024, 4, 1), "AN");
    resto(3, 30, "1.500.0000", "1001", 80, QDate(2024, 1, 2), "OR");
    resto(4, 31, "1.540.0000", "1070", 999, QDate(2024, 1, 2), "OR");
    insertRow(conexao, "VIEWLIQ",
              {{"PKEMP", 1}, {"NUMSUB", 1}, {"DATAE", QDate(2024, 3, 1)}, {"VADEM", 300}});
    insertRow(conexao, "RATEIO_PAGAMENTO",
              {{"ID", 1}, {"PKEMP", 1}, {"DTLAN", QDate(2024, 3, 1)}, {"VALOR", 200}});
    // Lies after bimester 3, so PAGA is 200 there and 200 + 100 = 300 in the sixth.
    insertRow(conexao, "RATEIO_PAGAMENTO",
              {{"ID", 2}, {"PKEMP", 1}, {"DTLAN", QDate(2024, 9, 1)}, {"VALOR", 100}});

    struct Caso {
        const char* bimestre;
        int codigo;
        double empenhada, liquidada, paga, cancelada;
    };
    for (const Caso& c : {Caso{"3", 72, 500, 300, 200, 50}, Caso{"6", 72, 500, 300, 300, 50},
                          Caso{"3", 71, 80, 0, 0, 0}, Caso{"3", 73, 0, 0, 0, 0}}) {
        auto q =
            abreConsulta(conexao, TDmMontaAnexo8::GetFiltro(corrida(2024, c.bimestre), c.codigo, 3).consulta);
        const std::string onde = std::string(c.bimestre) + " line " + std::to_string(c.codigo);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"EMPENHADA").asFloat(), c.empenhada) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"LIQUIDADA").asFloat(), c.liquidada) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"PAGA").asFloat(), c.paga) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"CANCELADA").asFloat(), c.cancelada) << onde;
    }
}

// A carried commitment without type is no cancellation entry: every
// layout from 2021 counts it in its unpaid line.
TEST_F(Anexo8DespesaTest, CountACarriedCommitmentWithoutTypeInTheUnpaidLines) {
    insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 1}, {"TIPO", 1}});
    insertRow(conexao, "DESDIS",
              {{"FICHA", 30},
               {"EMPRESA", 1},
               {"BALCO", "321110000"},
               {"RPROC", "N"},
               {"DOTAC", 0},
               {"EXTRA", "S"}});
    // TPEM is stored as null. In SQL a comparison such as TPEM <> 'AN' is unknown for null and
    // would drop the row, so the statements have to allow for a missing type.
    const auto resto = [&](qint64 pk, const char* fonte, double valor, const QVariant& funcao,
                           const QVariant& frc) {
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pk},
                   {"FICHA", 30},
                   {"FONTE_STN", fonte},
                   {"CATEC", "3.3.90.39.00"},
                   {"VADEM", valor},
                   {"DATAE", QDate(2021, 1, 2)},
                   {"CFPRO_ANT", funcao},
                   {"FRC", frc},
                   {"TPEM", QVariant()}});
    };
    // The amounts 70, 30 and 20 tell by themselves which commitment a layout picked. Only the
    // third has the earlier programme code and FRC filled in, and the GO rule finds it.
    resto(1, "1.540.0000", 70, {}, {});
    resto(2, "1.112.0000", 30, {}, {});
    resto(3, "1.001.0000", 20, "12.361.0001.2001", "00");
    // Holds the rule function itself, so each layout is called directly and not through the choice
    // made by GetFiltro.
    struct Caso {
        int ano;
        FiltroAnexo8 (*filtro)(const Anexo8Run&, int);
        int codigo;
        double empenhada;
    };
    for (const Caso& c : {Caso{2021, anexo8::retornaFiltroRestos2021, 72, 30},
                          Caso{2022, anexo8::retornaFiltroRestos2022, 72, 70},
                          Caso{2024, anexo8::FiltroRestosEnsino2023, 72, 70},
                          Caso{2025, anexo8::FiltroRestosEnsino2025, 72, 70},
                          Caso{2024, anexo8::FiltroRestosEnsinoGO2023, 71, 20}}) {
        auto q = abreConsulta(conexao, c.filtro(corrida(c.ano, "6"), c.codigo).consulta);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"EMPENHADA").asFloat(), c.empenhada)
            << c.ano << " line " << c.codigo;
    }
}

// The consortium lines by subfunction, stage and resource; 55.3.1 is
// always zero.
TEST_F(Anexo8DespesaTest, TotalTheConsortiumLinesByStageAndResource) {
    insertRow(conexao, "DESDIS",
              {{"FICHA", 40},
               {"CFPRO", "12.365.0001"},
               {"TIPO_MUVO", "CR"},
               {"FONTE_STN", "1.112.0000"},
               {"CATEC", "3.3.71.70.00"},
               {"DOTAC", 100},
               {"EXTRA", "N"}});
    empenho(40, "3.3.71.70.00", QDate(2024, 2, 1), 40, 30, 20);
    confere(corrida(2024, "3"), 111, {100, 100, 40, 30, 20}, 7);
    confere(corrida(2024, "3"), 117, {0, 0, 0, 0, 0}, 7);
    confere(corrida(2024, "3"), 123, {0, 0, 0, 0, 0}, 7);
}

// Lines 19.1 and 19.2: liquidations on sheets of earlier-exercise FUNDEB
// resources to 29 February (bimester 1 of a leap year) or 30 April, and
// from 1 May to the end; each resource code of 19.1 once; 19.2 one equal
// row per sheet.
TEST_F(Anexo8DespesaTest, TakeTheFundebSurplusSpentByFourMonthPeriod) {
    // Stores the liquidations of a sheet for one exact span of dates. Spans that overlap are
    // separate rows and are not meant to be added together.
    const auto nivel = [&](int ficha, QDate de, QDate ate, double liquidado) {
        insertRow(conexao, "TESTE_DESPESA_NIVEL",
                  {{"FICHA", ficha}, {"DATA_INICIAL", de}, {"DATA_FINAL", ate}, {"LIQMES", liquidado}});
    };
    const QDate janeiro(2024, 1, 1), fevereiro(2024, 2, 29), abril(2024, 4, 30), maio(2024, 5, 1),
        junho(2024, 6, 30);
    ficha(50, "12.361.0001", "2.540.0000", "1070", "3.3.90.39.00", 0);
    ficha(51, "12.361.0001", "2.540.0000", "1070", "3.1.90.01.00", 0); // element left out
    ficha(54, "12.361.0001", "2.540.0000", "1070", "3.3.90.30.00", 0);
    ficha(55, "12.361.0001", "2.540.0001", "1070", "3.3.90.30.00", 0);
    ficha(52, "12.361.0001", "2.541.0000", "1070", "3.3.90.30.00", 0);
    ficha(53, "12.361.0001", "2.543.0000", "1070", "3.3.90.30.00", 0);
    nivel(50, janeiro, fevereiro, 10);
    nivel(50, janeiro, abril, 99);
    nivel(51, janeiro, abril, 1000);
    nivel(54, janeiro, abril, 1);
    nivel(55, janeiro, abril, 2);
    nivel(50, maio, junho, 7);
    nivel(52, janeiro, abril, 20);
    nivel(53, janeiro, abril, 5);
    nivel(53, maio, junho, 3);

    struct Caso {
        const char* bimestre;
        int codigo;
        double atualizado, acumulado;
        qsizetype linhas;
    };
    for (const Caso& c : {Caso{"1", 56, 10, 0, 1}, Caso{"3", 56, 102, 7, 1}, Caso{"3", 57, 25, 3, 2}}) {
        auto q = abre(corrida(2024, c.bimestre), c.codigo, 6);
        const std::string onde = std::string(c.bimestre) + " line " + std::to_string(c.codigo);
        EXPECT_EQ(q->recordCount(), c.linhas) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"VLATUALIZADO").asFloat(), c.atualizado) << onde;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"VLACUMULADO").asFloat(), c.acumulado) << onde;
    }
    EXPECT_TRUE(TDmMontaAnexo8::GetFiltro(corrida(2024, "3"), 58, 6).isEmpty());
}

// Lines 8.1 and 8.2: the FUNDEB accounts' cash on 1 January against the
// unpaid commitments of earlier exercises booked by then; 8.2 always zero.
TEST_F(Anexo8DespesaTest, WeighTheFundebCashOfJanuaryAgainstTheUnpaidCommitments) {
    insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 1}, {"CONTAD", 1}, {"FONTE_STN", "1.540.0000"}});
    insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 2}, {"CONTAD", 1}, {"FONTE_STN", "1.500.0000"}});
    const auto caixa = [&](int conta, QDate dia, double credito, double debito) {
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", conta}, {"CONTAD", 1}, {"DTLAN", dia}, {"CREDI", credito}, {"DEBIT", debito}});
    };
    caixa(1, QDate(2023, 12, 31), 900, 100);
    // An entry on 1 January itself still counts: 900 - 100 + 50 = 850.
    caixa(1, QDate(2024, 1, 1), 50, 0);
    caixa(1, QDate(2024, 1, 2), 7000, 0);  // after 1 January
    caixa(2, QDate(2023, 12, 31), 555, 0); // another resource
    insertRow(conexao, "DESDIS", {{"FICHA", 60}, {"BALCO", "321110000"}, {"EXTRA", "S"}});
    insertRow(conexao, "DESPES",
              {{"PKEMP", 1},
               {"FICHA", 60},
               {"FONTE_STN", "1.541.0000"},
               {"VADEM", 300},
               {"DATAE", QDate(2024, 1, 1)}});
    insertRow(conexao, "DESPES",
              {{"PKEMP", 2},
               {"FICHA", 60},
               {"FONTE_STN", "1.541.0000"},
               {"VADEM", 40},
               {"DATAE", QDate(2024, 3, 1)}});

    struct Caso {
        int codigo;
        double empenhado, saldo;
    };
    for (const Caso& c : {Caso{31, 300, 850}, Caso{32, 0, 0}}) {
        auto q = abre(corrida(2024, "3"), c.codigo, 5);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"DESPESA_EMP_ACUMULADA").asFloat(), c.empenhado) << c.codigo;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"SALDO").asFloat(), c.saldo) << c.codigo;
    }
}

// The cash rows run on the schema for MS and another state, and line 34
// takes the FUNDEB and salary-education accounts' cash up to 1 January.
TEST_F(Anexo8DespesaTest, RunTheCashLinesAndTakeTheOpeningBalance) {
    insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 1}, {"CONTAD", 1}, {"FONTE_STN", "1.540.0000"}});
    insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 2}, {"CONTAD", 1}, {"FONTE_STN", "1.550.0000"}});
    insertRow(conexao, "ORDCAI",
              {{"CONTA", 1}, {"CONTAD", 1}, {"DTLAN", QDate(2023, 12, 31)}, {"CREDI", 900}, {"DEBIT", 100}});
    insertRow(conexao, "ORDCAI",
              {{"CONTA", 2}, {"CONTAD", 1}, {"DTLAN", QDate(2024, 1, 1)}, {"CREDI", 70}, {"DEBIT", 0}});
    insertRow(conexao, "ORDCAI",
              {{"CONTA", 2}, {"CONTAD", 1}, {"DTLAN", QDate(2024, 2, 1)}, {"CREDI", 5}, {"DEBIT", 0}});
    for (const char* uf : {"MS", "SC"}) {
        Anexo8Run r = corrida(2024, "3");
        r.uf = QString::fromLatin1(uf);
        // The account join and resource conditions are set by hand, because corrida leaves them
        // empty and the cash statements are built from them. In LIKE the underscore stands for
        // exactly one character, so '_.550%' matches 1.550.0000 whatever its first digit.
        r.FILTRO_INNER_TIPOCONTA =
            QStringLiteral("    INNER JOIN DESCON_DETALHE D ON D.CONTAD = R.CONTAD AND D.CONTA = R.CONTA ");
        r.FILTRO_TIPO_CONTA_QE = QStringLiteral("(D.FONTE_STN LIKE '_.550%')");
        r.FILTRO_TIPO_CONTA_FU =
            QStringLiteral(" ((D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR "
                           "(D.FONTE_STN LIKE '_.542%') OR (D.FONTE_STN LIKE '_.543%')) ");
        for (int codigo : {102, 103, 104, 106, 107}) {
            try {
                auto q = abre(r, codigo, 4);
                EXPECT_EQ(q->recordCount(), 1) << uf << " " << codigo;
                // Only this line has its amounts checked: 900 - 100 = 800 for FUNDEB, and 70 for
                // salary education, where the 5 of February are too late.
                if (codigo == 102) {
                    EXPECT_DOUBLE_EQ(q->fieldByName(u"FUNDEB").asFloat(), 800);
                    EXPECT_DOUBLE_EQ(q->fieldByName(u"SALARIO_EDUCACAO").asFloat(), 70);
                }
            } catch (const zuvera::dataset::DatabaseError& e) {
                ADD_FAILURE() << uf << " line " << codigo << ": " << e.text().toStdString();
            }
        }
        EXPECT_TRUE(TDmMontaAnexo8::GetFiltro(r, 105, 4).isEmpty());
    }
}

} // namespace
