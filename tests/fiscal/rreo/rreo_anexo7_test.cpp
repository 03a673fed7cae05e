/*
 * Checks the annex of commitments carried over (restos a pagar) against rows written by hand into
 * a test database. The fixture fills powers and organs before each test; the test adds budget
 * lines, commitments, settlements and payments, builds a module and lets it compute. What was
 * saved is read back from ANEXO_RREO_07 and compared by position with rows built from the
 * constants that were inserted. Reports, dialogs and logged errors end in recorders of the
 * fixture, so tests can look at them too. The last test skips the computation and feeds its own
 * rows to the report.
 */
#include "fiscal/rreo/rreo_anexo7.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_output.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "platform/workbook/xlsx_reader.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <QDate>
#include <QTemporaryDir>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;
using zuvera::test::insertRow;

namespace {

// The twelve value columns in the table's order.
using Valores = std::array<double, 12>;
// Positions in Valores, in the order in which valores() fills its braces: e lands on PROC_SALDO
// (4), k on NPROC_SALDO (10) and L on SALDO_TOTAL (11). Moving a name here without moving the
// value there would make the balance check of the thousands test read other columns.
enum {
    PROC_ANTERIORES,
    PROC_ANTERIOR,
    PROC_PAGOS,
    PROC_CANCELADOS,
    PROC_SALDO,
    NPROC_ANTERIORES,
    NPROC_ANTERIOR,
    NPROC_LIQUIDADOS,
    NPROC_PAGOS,
    NPROC_CANCELADOS,
    NPROC_SALDO,
    SALDO_TOTAL
};

// Processed (a, b, c, d) and not processed (f, g, h, i, j) amounts; the
// balances follow the statement's own arithmetic: e = (a+b)-(c+d),
// k = (f+g)-(i+j), L = e+k.
Valores valores(double a, double b, double c, double d, double f, double g, double h, double i, double j) {
    // The settled amount h is in neither balance. For the cabinet, e = (0 + 1000) - (300 + 0) =
    // 700, k = (2000 + 0) - (500 + 150) = 1350 and L = 2050; the 800 settled change none of them.
    const double e = (a + b) - (c + d);
    const double k = (f + g) - (i + j);
    return {a, b, c, d, e, f, g, h, i, j, k, e + k};
}

// Adds the balances like the other columns. That holds because a balance is only sums and
// differences of those columns, so the sum of two rows' balances equals the balance of their sums.
Valores operator+(const Valores& x, const Valores& y) {
    Valores r{};
    for (size_t n = 0; n < r.size(); ++n)
        r[n] = x[n] + y[n];
    return r;
}

// A row of the annex, as read back or as expected. Tests fill it by position in braces, so the
// order of the fields matters: three levels, four texts, then the values.
struct Linha {
    int nivel1, nivel2, nivel3;
    QString descricao, modalidade, orgao, tipo;
    Valores v;
};

// Bimester 3 of 2025: commitments carried over from 2021 to 2024 of two
// powers and three organs, paid, settled and cancelled up to 30 June.
namespace valor {
// Executive, cabinet (0101): processed of 2024, partly paid (and paid again after June).
const double gabineteProc = 1000.00, gabinetePago = 300.00, gabinetePagoJulho = 50.00;
// Executive, cabinet: not processed of 2022, settled, partly paid, partly cancelled in May.
const double gabineteNproc = 2000.00, gabineteLiquidado = 800.00, gabineteNprocPago = 500.00,
             gabineteCancelado = 150.00;
// Executive, works (0102): processed intra-budget of 2023, and not processed of 2024 without a
// classification.
const double obrasIntra = 5000.00, obrasSemClasse = 1234.56, obrasPago = 234.56;
// Legislative, chamber (0201): intra-budget of 2024 cancelled in part; not processed of 2021 settled and
// paid.
const double camaraIntra = 400.00, camaraIntraCancelado = 100.00, camaraNproc = 600.00;
// Not a carried-over commitment at all.
const double outraConta = 777.00;
} // namespace valor

using namespace valor;

// Leaves out gabinetePagoJulho: the payment of 15 July falls after the cut-off of 30 June, so 300
// and not 350 counts as paid.
const Valores gabinete = valores(0, gabineteProc, gabinetePago, 0, gabineteNproc, 0, gabineteLiquidado,
                                 gabineteNprocPago, gabineteCancelado);
// 1234.56 inscribed less 234.56 paid leaves a balance of 1000.00.
const Valores obras = valores(0, 0, 0, 0, 0, obrasSemClasse, 0, obrasPago, 0);
// The 5000.00 go to the first column, not the second: the commitment is of 2023, and the previous
// year of a 2025 annex is 2024.
const Valores executivoIntra = valores(obrasIntra, 0, 0, 0, 0, 0, 0, 0, 0);
// Inscribed, settled and paid in full, so the row keeps three amounts of 600 while its balance is
// 0.
const Valores camara = valores(0, 0, 0, 0, camaraNproc, 0, camaraNproc, camaraNproc, 0);
// The cancellation is inserted as -100 but expected as a positive 100 in its own column; the
// balance is 400 - 100 = 300.
const Valores legislativoIntra = valores(0, 0, 0, 0, 0, camaraIntra, 0, 0, camaraIntraCancelado);

// The module is handed a pointer to relatorios and a callback that captures the fixture, so a
// module must not be used after the fixture is gone.
class Anexo7Test : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db{QStringLiteral("MUVO2025.FDB")};
    // The initialiser calls params(), which reads db.path(). Members are built in the order of
    // their declaration, so db has to stay above this one.
    Connection conexao{params()};
    zuvera::ui::DialogRecorder dialogs;
    zuvera::report::RecordingReportService relatorios;
    QStringList erros;

    ConnectionParams params() const { return zuvera::test::embeddedParams(db.path()); }

    // Writes only the registry that the tests share. Budget lines and commitments are left to the
    // tests, because one of them needs an exercise in which nothing is carried over.
    void SetUp() override {
        conexao.startTransaction();
        insertRow(conexao, "CADCLI",
                  {{"EMPRESA", 1}, {"CLNT1", "MUNICÍPIO DE VALE VERDE"}, {"MEXER", "2025"}, {"EST", "SC"}});
        insertRow(conexao, "PARAMSTN", {{"BRASAO_STN", "N"}});
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}});
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA"}, {"TIPO", 2}});
        insertRow(conexao, "TABPODER", {{"PODER", "01"}, {"NOME", "PODER EXECUTIVO"}});
        insertRow(conexao, "TABPODER", {{"PODER", "02"}, {"NOME", "PODER LEGISLATIVO"}});
        // Organ codes repeat between powers: 01 is the cabinet under power 01 and the chamber
        // under power 02. The annex tells them apart by both codes together, 0101 and 0201.
        insertRow(conexao, "TABORGAO", {{"PODER", "01"}, {"ORGAO", "01"}, {"NOME", "GABINETE DO PREFEITO"}});
        insertRow(conexao, "TABORGAO", {{"PODER", "01"}, {"ORGAO", "02"}, {"NOME", "SECRETARIA DE OBRAS"}});
        insertRow(conexao, "TABORGAO", {{"PODER", "02"}, {"ORGAO", "01"}, {"NOME", "CÂMARA MUNICIPAL"}});
        conexao.commit();
    }

    // Budget lines of the commitments: processed, not processed (RPROC
    // missing or "N"), and one that is not a carried-over line.
    void fichas() {
        // The codes are written in three ways, 3211.1, 32110 and 3211, and all three are expected
        // to count as carried over. The 3111 of the last line is not, even though its RPROC is
        // "S".
        insertRow(conexao, "DESDIS", {{"FICHA", 10}, {"BALCO", "3211.1"}, {"RPROC", "S"}, {"EMPRESA", 1}});
        insertRow(conexao, "DESDIS", {{"FICHA", 11}, {"BALCO", "32110"}, {"EMPRESA", 1}});
        insertRow(conexao, "DESDIS", {{"FICHA", 12}, {"BALCO", "3211"}, {"RPROC", "N"}, {"EMPRESA", 2}});
        insertRow(conexao, "DESDIS", {{"FICHA", 13}, {"BALCO", "3111"}, {"RPROC", "S"}, {"EMPRESA", 1}});
    }

    // In this data the sign and date choose the column: a positive amount is inscribed, under the
    // previous year for 2024 and under the earlier years before that, and a negative one dated
    // 2025 is a cancellation. catec chooses the group, intra-budget where its third part is 91.
    // The first four digits of codlo name power and organ, so 0101001 belongs to row 0101.
    void empenho(int pkemp, int ficha, double vadem, QDate data, const QVariant& catec, const char* codlo) {
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", ficha},
                   {"VADEM", vadem},
                   {"DATAE", data},
                   {"CATEC_ANT", catec},
                   {"CODLO_ANT", codlo},
                   {"CODIF", 1}});
    }
    // Tied to its commitment by pkemp alone. Unit, class and budget line come from the commitment,
    // so the payment follows it to its row.
    void pagamento(int pkemp, double valor, QDate data) {
        insertRow(conexao, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp}, {"VALOR", valor}, {"DTLAN", data}});
    }
    void liquidacao(int pkemp, double valor, QDate data) {
        insertRow(conexao, "VIEWLIQ", {{"PKEMP", pkemp}, {"VADEM", valor}, {"DATAE", data}});
    }

    // Nine commitment rows, two of them cancellations, that feed the rows the first test expects.
    // The expected constants above are derived from these calls, so a change here has to be made
    // there too.
    void restosDoMunicipio() {
        fichas();
        // 31 December 2024 is the last day that counts as the previous year.
        empenho(1, 10, gabineteProc, {2024, 12, 31}, "3.3.90.39", "0101001");
        pagamento(1, gabinetePago, {2025, 3, 10});
        pagamento(1, gabinetePagoJulho, {2025, 7, 15});
        empenho(2, 11, gabineteNproc, {2022, 5, 10}, "3.3.90.30", "0101");
        liquidacao(2, gabineteLiquidado, {2025, 2, 1});
        pagamento(2, gabineteNprocPago, {2025, 4, 1});
        // A cancellation is a commitment row with its own PKEMP and a negative amount. Nothing in
        // it points to commitment 2; the two meet in the cabinet's row through their unit, class
        // and budget line.
        empenho(3, 11, -gabineteCancelado, {2025, 5, 5}, "3.3.90.30", "0101");
        empenho(4, 10, obrasIntra, {2023, 3, 3}, "4.4.91.51", "0102");
        empenho(5, 11, obrasSemClasse, {2024, 6, 30}, QVariant(), "0102");
        // Paid on the cut-off day itself, which still counts: the works row expects these 234.56.
        pagamento(5, obrasPago, {2025, 6, 30});
        empenho(6, 12, camaraIntra, {2024, 11, 11}, "3.1.91.13", "0201");
        empenho(7, 12, -camaraIntraCancelado, {2025, 1, 20}, "3.1.91.13", "0201");
        empenho(8, 12, camaraNproc, {2021, 1, 1}, "3.1.90.11", "0201");
        liquidacao(8, camaraNproc, {2025, 1, 10});
        pagamento(8, camaraNproc, {2025, 1, 15});
        // Unit and class fit the cabinet's row, so if the filter on the budget line failed, these
        // 777.00 would show up there.
        empenho(9, 13, outraConta, {2024, 1, 1}, "3.3.90.39", "0101");
    }

    // Only periodo follows the argument; periodoReferencia and the dates stay at the third
    // bimester. The end date of 30 June cuts off the figures, while dataIni does not narrow them:
    // payments of January and March are expected although it is 1 May.
    std::unique_ptr<TDM_RREO_ANEXO7> modulo(int divisor = 1, const QString& bimestre = QStringLiteral("3")) {
        AnnexContext contexto;
        contexto.relatorios = &relatorios;
        contexto.registraErro = [this](const QString& e) { erros.append(e); };
        return std::make_unique<TDM_RREO_ANEXO7>(conexao,
                                                 ParametrosPeriodo{.periodo = bimestre,
                                                                   .periodoReferencia = "3",
                                                                   .dataIni = QDate(2025, 5, 1),
                                                                   .dataFim = QDate(2025, 6, 30),
                                                                   .divisor = divisor},
                                                 contexto);
    }

    // The order by the three levels is what lets confere() compare by position. A total has zeros
    // in its lower levels and so comes before its powers, and a power before its organs.
    QList<Linha> armazenado(const QString& bimestre = QStringLiteral("3")) {
        zuvera::dataset::Query q(conexao);
        q.setSql("SELECT * FROM ANEXO_RREO_07 WHERE BIMESTRE = :B ORDER BY NIVEL_1, NIVEL_2, NIVEL_3");
        q.paramByName(u"B").setText(bimestre);
        q.open();
        const QStringList colunas = anexo7ValueColumns();
        QList<Linha> linhas;
        for (q.first(); !q.eof(); q.next()) {
            Linha l{q.fieldByName(u"NIVEL_1").asInteger(),        q.fieldByName(u"NIVEL_2").asInteger(),
                    q.fieldByName(u"NIVEL_3").asInteger(),        q.fieldByName(u"DESCRICAO").asString(),
                    q.fieldByName(u"TIPO_MODALIDADE").asString(), q.fieldByName(u"ORGAO").asString(),
                    q.fieldByName(u"TIPO_ENTIDADE").asString(),   {}};
            // Relies on anexo7ValueColumns() giving twelve names in the order of the enum.
            for (int i = 0; i < 12; ++i)
                l.v[i] = q.fieldByName(colunas.at(i)).asFloat();
            linhas.append(l);
        }
        return linhas;
    }

    // The size check comes first because at(n) is called on both lists. A failed ASSERT_EQ leaves
    // only this function, and the calling test goes on. Amounts are compared within 0.001, since
    // the expected ones are sums of binary fractions.
    static void confere(const QList<Linha>& stored, const QList<Linha>& expected) {
        ASSERT_EQ(stored.size(), expected.size());
        for (qsizetype n = 0; n < stored.size(); ++n) {
            const Linha& s = stored.at(n);
            const Linha& e = expected.at(n);
            const std::string onde = e.descricao.toStdString();
            EXPECT_EQ(s.nivel1, e.nivel1) << onde;
            EXPECT_EQ(s.nivel2, e.nivel2) << onde;
            EXPECT_EQ(s.nivel3, e.nivel3) << onde;
            EXPECT_EQ(s.descricao, e.descricao);
            EXPECT_EQ(s.modalidade, e.modalidade) << onde;
            EXPECT_EQ(s.orgao, e.orgao) << onde;
            EXPECT_EQ(s.tipo, e.tipo) << onde;
            for (int i = 0; i < 12; ++i)
                EXPECT_NEAR(s.v[i], e.v[i], 0.001) << onde << " column " << i + 1;
        }
    }
};

const QString kLinhaI = QStringLiteral("RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)");
const QString kLinhaII = QStringLiteral("RESTOS A PAGAR (INTRA-ORÇAMENTÁRIOS) (II)");
const QString kLinhaIII = QStringLiteral("TOTAL (III) = (I + II)");

// Powers numbered by code, organs 10, 20 ... within their power, the same
// power number in both groups; a commitment without a classification counts
// as not intra-budget; settled amounts do not lower the balance.
TEST_F(Anexo7Test, ComputesEveryPowerAndOrganAndTheTotalsOfTheBimester) {
    restosDoMunicipio();
    auto m = modulo();
    ASSERT_TRUE(m->CALCULA_ANEXO7(false));
    EXPECT_EQ(m->situacao(), TDM_RREO_ANEXO7::Situacao::Calculado);

    const Valores executivo = gabinete + obras;
    const Valores linhaI = executivo + camara;
    // 5000 of the executive and 400 - 100 of the legislative give a balance of 5300. With the 3050
    // of line I, line III ends at 8350.
    const Valores linhaII = executivoIntra + legislativoIntra;
    // The intra-budget group is expected with powers only: works and the chamber have commitments
    // there, yet no row of level 3 stands under line II. The three fixed lines carry the entity
    // type "L" here, and an empty one when nothing is carried over.
    confere(armazenado(), {{1, 0, 0, kLinhaI, "SOMA1", "", "L", linhaI},
                           {1, 1, 0, "PODER EXECUTIVO", "EXCETO", "01", "E", executivo},
                           {1, 1, 10, "GABINETE DO PREFEITO", "EXCETO", "0101", "E", gabinete},
                           {1, 1, 20, "SECRETARIA DE OBRAS", "EXCETO", "0102", "E", obras},
                           {1, 2, 0, "PODER LEGISLATIVO", "EXCETO", "02", "L", camara},
                           {1, 2, 10, "CÂMARA MUNICIPAL", "EXCETO", "0201", "L", camara},
                           {2, 0, 0, kLinhaII, "SOMA1", "", "L", linhaII},
                           {2, 1, 0, "PODER EXECUTIVO", "INTRA", "01", "E", executivoIntra},
                           {2, 2, 0, "PODER LEGISLATIVO", "INTRA", "02", "L", legislativoIntra},
                           {3, 0, 0, kLinhaIII, "SOMA", "", "L", linhaI + linhaII}});
    EXPECT_TRUE(dialogs.entries().isEmpty());
    EXPECT_TRUE(erros.isEmpty());
}

// In thousands every amount is divided and rounded on its own, the balances
// from the unrounded amounts, the totals from the rounded rows.
TEST_F(Anexo7Test, StoresThousandsRoundedAndPrintsThemThroughTheReportService) {
    restosDoMunicipio();
    auto m = modulo(1000);
    ASSERT_TRUE(m->CALCULA_ANEXO7(true));

    const QList<Linha> stored = armazenado();
    // Guards the at() calls below, which pick rows by position: 0 is line I, 1 the executive and 3
    // works.
    ASSERT_EQ(stored.size(), 10);
    // Works: 1234.56 not processed, 234.56 paid, balance 1000.00.
    EXPECT_EQ(stored.at(3).v, (Valores{0, 0, 0, 0, 0, 0, 1.23, 0, 0.23, 0, 1.00, 1.00}));
    // Executive: 2000 + 1234.56 inscribed, 800 settled, 500 + 234.56 paid, 150 cancelled.
    EXPECT_EQ(stored.at(1).v, (Valores{0, 1.00, 0.30, 0, 0.70, 2.00, 1.23, 0.80, 0.73, 0.15, 2.35, 3.05}));
    // Line I: executive plus the chamber's 600 inscribed, settled and paid.
    EXPECT_EQ(stored.at(0).v, (Valores{0, 1.00, 0.30, 0, 0.70, 2.60, 1.23, 1.40, 1.33, 0.15, 2.35, 3.05}));
    // The total is the sum of the two balances as rounded, such as 0.70 + 2.35 = 3.05 for the
    // executive.
    for (const Linha& l : stored)
        EXPECT_DOUBLE_EQ(l.v[SALDO_TOTAL], l.v[PROC_SALDO] + l.v[NPROC_SALDO]) << l.descricao.toStdString();

    ASSERT_EQ(relatorios.shown.size(), 1);
    QStringList textos;
    // The texts of all pages go into one list, so contains() below asks for a whole printed text
    // and not for a part of one.
    for (qsizetype p = 0; p < relatorios.shown.first().report.pageCount(); ++p)
        textos += relatorios.shown.first().report.pageTexts(p);
    EXPECT_TRUE(textos.contains("R$ Milhares"));
    // The heading counts from January although the module was given 1 May as its start, as the
    // amounts are those of the year up to the cut-off.
    EXPECT_TRUE(textos.contains("PERIODO: Janeiro a Junho 2025/BIMESTRE 3"));
    EXPECT_TRUE(textos.contains("Em 31 de Dezembro 2024"));
    EXPECT_TRUE(textos.contains("SECRETARIA DE OBRAS"));
    EXPECT_TRUE(textos.contains("3")); // the executive's total, without decimals
}

// Without carried-over commitments the bimester has its three fixed lines;
// a second run replaces the first; a generator's "03" is stored as "3".
TEST_F(Anexo7Test, KeepsOneSetOfTheThreeFixedLinesWithoutCommitmentsCarriedOver) {
    fichas();
    empenho(9, 13, outraConta, {2024, 1, 1}, "3.3.90.39", "0101");
    // Each module is a temporary that is gone at the end of its statement, so only the database
    // carries anything from the first run to the second.
    ASSERT_TRUE(modulo(1, "03")->CALCULA_ANEXO7(false));
    ASSERT_TRUE(modulo(1, "3")->CALCULA_ANEXO7(false));

    // A second run that added its rows instead of replacing the first ones would give six here.
    // The empty braces stand for twelve amounts of 0.
    confere(armazenado(), {{1, 0, 0, kLinhaI, "SOMA1", "", "", {}},
                           {2, 0, 0, kLinhaII, "SOMA1", "", "", {}},
                           {3, 0, 0, kLinhaIII, "SOMA", "", "", {}}});
    // False means that there is nothing to tell: no carried-over commitment lacks its unit.
    EXPECT_FALSE(modulo()->VERIFICA_RESTOS());
}

// The old rows may go only if the new ones arrive. A row of the same bimester is planted, one of
// the new rows is refused, and the planted row must still be the one found.
TEST_F(Anexo7Test, KeepsTheStoredRowsAndSaysSoWhenTheSaveFails) {
    restosDoMunicipio();
    insertRow(conexao, "ANEXO_RREO_07",
              {{"BIMESTRE", "3"},
               {"NIVEL_1", 3},
               {"NIVEL_2", 0},
               {"NIVEL_3", 0},
               {"DESCRICAO", "ANTIGA"},
               {"RESTOS_SALDO_TOTAL", 99.0}});
    // The condition fits a single row of the new set, works as the second organ of the executive.
    // The other rows are acceptable by themselves, so the save has to stand or fall as a whole.
    zuvera::test::fiscal::recusaLinha(conexao, "ANEXO_RREO_07", "NEW.NIVEL_3 = 20");
    auto m = modulo();

    EXPECT_FALSE(m->CALCULA_ANEXO7(false));

    // A failure shows in the return value, in the situation with its message, in the error
    // callback and in one dialog.
    EXPECT_EQ(m->situacao(), TDM_RREO_ANEXO7::Situacao::Falhou);
    EXPECT_TRUE(m->mensagem().contains("linha recusada"));
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(dialogs.entries().size(), 1);
    const QList<Linha> stored = armazenado();
    // One row with its old description: neither the deletion nor a new row was kept.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().descricao, "ANTIGA");
}

// A commitment carried over without the previous exercise's unit cannot be
// placed in the annex: the check tells it.
TEST_F(Anexo7Test, TellsWhenACommitmentLacksThePreviousExercisesUnit) {
    fichas();
    insertRow(conexao, "DESFOR", {{"CODIF", 1}, {"NOME", "FORNECEDOR"}});
    // 01010 holds a power and an organ, so there is nothing to tell, while the 01 of the second
    // commitment names a power alone. The second call sees both commitments and is true on account
    // of the second.
    empenho(1, 10, 10.0, {2024, 1, 1}, "3.3.90.39.01", "01010");
    EXPECT_FALSE(modulo()->VERIFICA_RESTOS());
    empenho(2, 10, 10.0, {2024, 1, 1}, "3.3.90.39.01", "01");
    EXPECT_TRUE(modulo()->VERIFICA_RESTOS());
}

// The printed report over rows as the computation stores them: a power row
// and its organs, in thousands, with amounts that round to zero.
TEST_F(Anexo7Test, PrintsTitlesAboveTheHeadingsRepeatsThemOnEachPageAndIndentsTheOrganRows) {
    QStringList campos = {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3"),
                          QStringLiteral("ORGAO"), QStringLiteral("DESCRICAO")};
    campos += anexo7ValueColumns();
    zuvera::report::TableRowSource linhas(campos);
    // Puts the amount into the first value column and 0 into the other eleven.
    const auto linha = [&](int n2, int n3, const QString& orgao, const QString& descricao, double valor) {
        QVariantList row{1, n2, n3, orgao, descricao};
        for (int i = 0; i < 12; ++i)
            row.append(i == 0 ? valor : 0.0);
        linhas.append(row);
    };
    // -0.4 here and -0.004 on the first organ print as zero without decimals; the checks below
    // make sure that no minus sign is left in front of it.
    linha(1, 0, QStringLiteral("01"), QStringLiteral("PODER EXECUTIVO"), -0.4);
    // Forty organs are enough to reach a second page, which the checks of the repeated headings
    // need. Their codes run from 11 to 50.
    for (int i = 1; i <= 40; ++i)
        linha(1, 10 * i, QString::number(10 + i), QStringLiteral("ÓRGÃO %1").arg(i), i == 1 ? -0.004 : 1.0);
    auto m = modulo(1000);
    zuvera::report::Report rel = m->relatorio(linhas);
    const zuvera::report::RenderedReport r = zuvera::report::renderReport(rel);

    ASSERT_EQ(r.pageCount(), 2);
    const QStringList primeira = r.pageTexts(0);
    const qsizetype titulo = primeira.indexOf("DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO");
    const qsizetype dezembro = primeira.indexOf("Em 31 de Dezembro 2024");
    const qsizetype colunas = primeira.indexOf("PODER / ÓRGÃO");
    // indexOf gives -1 for a missing text. Once the title is known to be found, the two
    // comparisons that follow also prove that the other texts are there.
    ASSERT_GE(titulo, 0);
    EXPECT_LT(titulo, dezembro);
    EXPECT_LT(dezembro, colunas);
    EXPECT_EQ(primeira.indexOf("PODER EXECUTIVO"), colunas + 16); // two captions, twelve headings, the code
    EXPECT_EQ(r.pageTexts(1).first(), "PODER / ÓRGÃO");
    EXPECT_TRUE(r.pageTexts(1).contains(QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS")));
    EXPECT_FALSE(
        r.pageTexts(1).contains(QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO")));

    int faixas = 0;
    for (qsizetype p = 0; p < r.pageCount(); ++p)
        for (const zuvera::report::Primitive& prim : r.pages[p].primitives) {
            // Shading is a rectangle with a valid fill; rectangles without one are not counted.
            if (prim.kind == zuvera::report::Primitive::Kind::Rectangle && prim.fill.isValid())
                ++faixas;
            if (prim.kind != zuvera::report::Primitive::Kind::Text)
                continue;
            EXPECT_FALSE(prim.text.startsWith("-0")) << prim.text.toStdString();
            // Left edges in millimetres, before the common 10 is added. Organ rows stand 1.56
            // further right than the power row, in the name (12.937 - 11.377) as in the code
            // (3.148 - 1.588). The code 12 is that of the second organ, 10 + 2.
            const std::map<QString, double> esquerda = {
                {"PODER EXECUTIVO", 11.377}, {"ÓRGÃO 1", 12.937}, {"01", 1.588}, {"12", 3.148}};
            if (const auto it = esquerda.find(prim.text); it != esquerda.end()) {
                EXPECT_NEAR(prim.mm.left(), 10 + it->second, 0.001) << prim.text.toStdString();
            }
        }
    EXPECT_EQ(faixas, 1); // only the power row is shaded

    QTemporaryDir dir;
    const QString xlsx = dir.filePath("anexo7.xlsx");
    zuvera::report::writeXlsx(r, xlsx, {});
    const auto sheet = zuvera::workbook::readXlsx(xlsx).sheets.first();
    int cabecalhos = 0;
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
        EXPECT_FALSE(it->text.startsWith("-0")) << it.key().toStdString() << " " << it->text.toStdString();
        cabecalhos += it->text == "PODER / ÓRGÃO";
    }
    // The heading that is printed on both pages must come just once in the sheet.
    EXPECT_EQ(cabecalhos, 1);
}

} // namespace
