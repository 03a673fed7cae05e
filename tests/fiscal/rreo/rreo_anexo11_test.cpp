/*
 * Checks the sale-of-assets statement of TDM_RREO_ANEXO11 from its SQL to the printed PDF. The
 * first tests take the static rules of TdmMontaAnexo11, which choose rows, sums and statements by
 * year and state. The others insert revenue, spending and opening balances, run CALCULA_ANEXO11,
 * and read the rows it stored in ANEXO_RREO_11 or the report it showed. Rows 1 to 5 hold revenue,
 * 6 to 12 expense and 13 the balance, so an amount can be followed from an inserted record to its
 * row and on to the totals. Source rows must be in place before the calculation.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/rreo_anexo11.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/report/report_output.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// Describes a whole year, closed by the sixth bimester. The state matters for 2022, where RS
// follows other revenue conditions than SC.
Anexo11Run run(int ano, const char* uf = "SC") {
    return {ano, QString::fromLatin1(uf), QStringLiteral("6"), QDate(ano, 12, 31)};
}

// Every statement of every exercise, and the opening balance, on the schema.
class Anexo11Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo11Statements, RunOnTheSchemaAndGiveOneRow) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    QList<Anexo11Run> runs = {run(ano)};
    // 2022 is run for RS as well, since that state gets different revenue statements.
    if (ano == 2022)
        runs.append(run(ano, "RS"));
    int executadas = 0;
    for (const Anexo11Run& r : runs) {
        // The opening balance has its own builder and is therefore put in the list by hand. The
        // loop leaves out summed rows and the SALDO section, for which GetFiltro is not called.
        QList<AnnexStatement> todas = {TdmMontaAnexo11::saldoAnterior(r)};
        for (const LinhaAnexo11& l : TdmMontaAnexo11::linhas(r))
            if (l.linha.filtro == kFiltroSql && l.secao != u"SALDO")
                todas.append(TdmMontaAnexo11::GetFiltro(r, l.linha.codigo, l.secao == u"RECEITA" ? 1 : 2));
        for (const AnnexStatement& s : todas) {
            try {
                EXPECT_EQ(abreConsulta(connection, s)->recordCount(), 1);
                ++executadas;
            } catch (const zuvera::dataset::DatabaseError& e) {
                ADD_FAILURE() << e.text().toStdString() << "\n" << s.sql.toStdString();
            }
        }
    }
    // The floor of nine is the opening balance and eight queried rows; it keeps the test from
    // passing when the selection above finds nothing. In 2022 the two runs are counted together.
    EXPECT_GE(executadas, 9);
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo11Statements, ::testing::Range(2019, 2026));

TEST(Anexo11Rules, SplitThePensionRowsFrom2023AndReplaceTheAliasInItsOwnCase) {
    auto filtro = [](const LinhaAnexo11& l) { return l.linha.filtro; };
    // Index 10 is row 11: up to 2022 it is a sum over row 12, and from 2023 it has a query of its
    // own.
    EXPECT_EQ(filtro(TdmMontaAnexo11::linhas(run(2022)).at(10)), kFiltroSoma);
    EXPECT_EQ(filtro(TdmMontaAnexo11::linhas(run(2023)).at(10)), kFiltroSql);
    EXPECT_EQ(TdmMontaAnexo11::linhas(run(2023)).at(7).linha.descricao, "    Investimentos");
    EXPECT_EQ(TdmMontaAnexo11::linhas(run(2019)).size(), 13);
    // The order of the sums matters: row 6 adds rows 7 and 11, so both must be worked out before
    // it. From 2023 row 12 is no longer inside row 11 and enters row 6 directly.
    EXPECT_EQ(TdmMontaAnexo11::SetSomaLinhas(run(2022), 2),
              (QList<SumDef>{{7, "8+9+10+"}, {11, "12+"}, {6, "7+11+"}}));
    EXPECT_EQ(TdmMontaAnexo11::SetSomaLinhas(run(2024), 2), (QList<SumDef>{{7, "8+9+10+"}, {6, "7+11+12+"}}));
    EXPECT_THROW(TdmMontaAnexo11::linhas(run(2026)), AnnexNotAvailable);
    // Row 1 is a total without a statement, and asking for one is an error, not an empty result.
    EXPECT_THROW(TdmMontaAnexo11::GetFiltro(run(2024), 1, 1), std::invalid_argument);

    // Lower case up to 2022, upper case from 2023: the other records take
    // the condition, the revenue record keeps it.
    const QString de2021 = TdmMontaAnexo11::GetFiltro(run(2021), 2, 1).sql;
    for (const char* parte :
         {"(y.codre like '221%')", "(A.codre like '221%')", "(X.codre like '221%')", "(C.codre like '221%')"})
        EXPECT_TRUE(de2021.contains(QLatin1String(parte))) << parte;
    const QString de2023 = TdmMontaAnexo11::GetFiltro(run(2023), 2, 1).sql;
    for (const char* parte : {"(Y.CODRE like '221%')", "(A.CODRE like '221%')", "(C.CODRE like '221%')"})
        EXPECT_TRUE(de2023.contains(QLatin1String(parte))) << parte;
    // 2022 of RS reads the revenue of 2021.
    EXPECT_EQ(TdmMontaAnexo11::GetFiltro(run(2022, "RS"), 5, 1).sql,
              TdmMontaAnexo11::GetFiltro(run(2021), 5, 1).sql);
    // SC in 2022 must differ from 2021; without this check, the equality for RS would also hold if
    // the statement never changed.
    EXPECT_NE(TdmMontaAnexo11::GetFiltro(run(2022), 5, 1).sql,
              TdmMontaAnexo11::GetFiltro(run(2021), 5, 1).sql);
    // The opening balance of 31.12.2024 is dated 01.01.2024.
    EXPECT_EQ(TdmMontaAnexo11::saldoAnterior(run(2024)).params.value("ABERTURA").toDate(), QDate(2024, 1, 1));
}

class Anexo11Test : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    zuvera::test::fiscal::RegistroAnexo registro;
    // These counters give every receipt and every commitment of a test its own key.
    int m_lancamento = 0;
    int m_pkemp = 0;

    // A revenue account. TOTOR is the forecast that ends up in DOT_ATUAL, while CODRE and
    // FONTE_STN decide which row, if any, takes it.
    void conta(int ficha, const char* codre, double totor, const char* fonte) {
        insertRow(
            conexao, "RECDIS",
            {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", "N"}, {"TOTOR", totor}, {"FONTE_STN", fonte}});
    }
    // Money collected on an account; ficha must match one given to conta. The sum of VAREC appears
    // as ACUMULADA.
    void arrecada(int ficha, QDate dia, double valor) {
        insertRow(conexao, "RECEIT",
                  {{"NLANC", ++m_lancamento}, {"FICHA", ficha}, {"DTLAN", dia}, {"VAREC", valor}});
    }
    // One appropriation with one commitment, liquidated and paid in part.
    void gasto(int ficha, const char* catec, const char* fonte, int empresa, double dotac, double emp,
               double liq, double pag, QDate dia, const char* extra = "N") {
        insertRow(conexao, "DESDIS",
                  {{"FICHA", ficha},
                   {"CATEC_STN", catec},
                   {"CATEC", catec},
                   {"DOTAC", dotac},
                   {"EXTRA", extra},
                   {"FONTE_STN", fonte},
                   {"EMPRESA", empresa},
                   {"BALCO", "321110000"}});
        // PKEMP ties the commitment to its liquidation and payment. All three share the date dia,
        // and with it the exercise they belong to.
        const int pkemp = ++m_pkemp;
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", ficha},
                   {"DATAE", dia},
                   {"VADEM", emp},
                   {"CATEC_STN", QString::fromLatin1(catec) + ".00"},
                   {"FONTE_STN", fonte}});
        insertRow(conexao, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", dia}, {"VADEM", liq}});
        insertRow(conexao, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp}, {"DTLAN", dia}, {"VALOR", pag}});
    }
    // An opening entry takes two records: the bank account with its source, and the cash movement
    // with its date and name. The defaults make one that counts; tests change the source, date or
    // name to have it left out.
    void abertura(int conta, const char* fonte, QDate dia, double credito,
                  const char* nome = "SALDO DE BALANCO") {
        insertRow(conexao, "DESCON_DETALHE", {{"CONTA", conta}, {"CONTAD", conta}, {"FONTE_STN", fonte}});
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", conta},
                   {"CONTAD", conta},
                   {"DTLAN", dia},
                   {"DEBIT", 0.0},
                   {"CREDI", credito},
                   {"NOME", nome}});
    }
    std::unique_ptr<TDM_RREO_ANEXO11> modulo(int ano, int bimestre, int divisor = 1) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        p.divisor = divisor;
        return std::make_unique<TDM_RREO_ANEXO11>(conexao, p, registro.contexto());
    }
    std::map<int, QVariantMap> armazenado(const char* bimestre) {
        return zuvera::test::fiscal::linhasGravadas(
            conexao, "SELECT * FROM ANEXO_RREO_11 WHERE BIMESTRE = :B", {{"B", bimestre}});
    }
    // A value column missing from the expected map must be zero, so a test lists the non-zero
    // columns alone and still notices an amount in the wrong column. Rows that are not named are
    // not compared.
    void confere(const std::map<int, QVariantMap>& linhas,
                 const std::map<int, std::map<QString, double>>& esperado) {
        for (const auto& [codigo, e] : esperado) {
            ASSERT_TRUE(linhas.count(codigo)) << codigo;
            for (const QString& c : TdmMontaAnexo11::colunasValor()) {
                const auto it = e.find(c);
                EXPECT_NEAR(linhas.at(codigo).value(c).toDouble(), it == e.end() ? 0 : it->second, 0.001)
                    << "row " << codigo << " " << c.toStdString();
            }
        }
    }
};

// 2024 in thousands: the sales of movables (also by code 1941), financial
// income of source 755, capital expenditure of source 756, the pension
// rows split by entity type, unpaid commitments of earlier years paid, and
// the balance: opening 5000000 -> 5000; collected 300 less 120 + 30 -> 150.
TEST_F(Anexo11Test, ComputesTheSixthBimesterOf2024InThousands) {
    zuvera::test::fiscal::insereCliente(conexao, 2024);
    const QDate d(2024, 5, 10);
    conta(1, "2210.00.1.1", 200000, "1.755");
    arrecada(1, d, 150000);
    // Counted in row 2 despite its different code and source: 150000 + 100000 gives 250 in
    // thousands, and against a forecast of 200 the balance is -50.
    conta(2, "1941.00.1.1", 0, "1.500");
    arrecada(2, d, 100000);
    conta(3, "1321.01.1.1", 60000, "1.755");
    arrecada(3, d, 50000);
    conta(4, "1321.01.1.1", 99000, "1.500"); // another source
    arrecada(4, d, 99000);
    // Feeds row 8: 250 committed less 150 liquidated leaves 100 unprocessed, and 400 appropriated
    // less 250 committed leaves a balance of 150.
    gasto(10, "4.4.90.51", "1.756", 1, 400000, 250000, 150000, 100000, d);
    // The same category and source go to row 11 for an entity of type 8 and to row 12 for type 1.
    gasto(11, "3.1.90.01", "1.755", 8, 30000, 20000, 20000, 15000, d);
    gasto(12, "3.1.90.01", "1.755", 1, 9000, 6000, 6000, 5000, d);
    // The 30000 paid reaches RP_PAGOS, but none of the 40000 committed or liquidated enters the
    // columns of 2024.
    gasto(13, "4.4.90.51", "1.755", 1, 0, 40000, 40000, 30000, QDate(2023, 8, 1), "S"); // earlier exercise
    abertura(1, "1.755", QDate(2024, 1, 1), 5000000);
    // The next three entries must be left out, for their name, their source and their date, 2
    // January. Even the smallest, 777, would add 0.777 in thousands, far above the tolerance of
    // 0.001.
    abertura(2, "1.755", QDate(2024, 1, 1), 777, "Transferência");
    abertura(3, "1.930", QDate(2024, 1, 1), 888);
    abertura(4, "1.756", QDate(2024, 1, 2), 999);
    auto m = modulo(2024, 6, 1000);

    ASSERT_TRUE(m->CALCULA_ANEXO11(false)) << m->mensagem().toStdString();

    const auto linhas = armazenado("6");
    ASSERT_EQ(linhas.size(), 13u);
    // Row 8 adds the payments of earlier exercises (30) as RP_PAGOS.
    const std::map<QString, double> l8 = {
        {"DOT_ATUAL", 400},      {"DEMP_ACUMULADA", 250},     {"DLIQ_ACUMULADA", 150},
        {"DPAG_ACUMULADA", 100}, {"RP_NAO_PROCESSADOS", 100}, {"RP_PAGOS", 30},
        {"SALDO", 150}};
    // Rows 9 and 10 have no spending, so row 7 equals row 8. Row 6 adds rows 7, 11 and 12: 400 +
    // 30 + 9 is 439 appropriated, 250 + 20 + 6 is 276 committed, and the difference is 163. Row 13
    // adds the year's 150 to the opening 5000.
    confere(linhas, {
                        {2, {{"DOT_ATUAL", 200}, {"ACUMULADA", 250}, {"SALDO", -50}}},
                        {5, {{"DOT_ATUAL", 60}, {"ACUMULADA", 50}, {"SALDO", 10}}},
                        {1, {{"DOT_ATUAL", 260}, {"ACUMULADA", 300}, {"SALDO", -40}}},
                        {8, l8},
                        {7, l8},
                        {11,
                         {{"DOT_ATUAL", 30},
                          {"DEMP_ACUMULADA", 20},
                          {"DLIQ_ACUMULADA", 20},
                          {"DPAG_ACUMULADA", 15},
                          {"SALDO", 10}}},
                        {12,
                         {{"DOT_ATUAL", 9},
                          {"DEMP_ACUMULADA", 6},
                          {"DLIQ_ACUMULADA", 6},
                          {"DPAG_ACUMULADA", 5},
                          {"SALDO", 3}}},
                        {6,
                         {{"DOT_ATUAL", 439},
                          {"DEMP_ACUMULADA", 276},
                          {"DLIQ_ACUMULADA", 176},
                          {"DPAG_ACUMULADA", 120},
                          {"RP_NAO_PROCESSADOS", 100},
                          {"RP_PAGOS", 30},
                          {"SALDO", 163}}},
                        {13, {{"DOT_EXERCICIO_ANT", 5000}, {"VALOR_EXERC_ATUAL", 150}, {"SALDO", 5150}}},
                    });
}

// Up to 2022 the pension row 11 is the sum of row 12 (entities of type 8,
// any entity in 2022); RS reads 2022's revenue on the conditions of 2021;
// the opening balance reads source 930 up to 2021 and 755 or 756 from 2022.
TEST_F(Anexo11Test, ComputesTheThirdBimesterOf2021And2022ForRsAndAnotherState) {
    // One year and state with the amounts expected from the same inserted data, so a difference
    // between cases comes from the rules and not from the input.
    struct Caso {
        int ano;
        const char* uf;
        double receita5; // financial income
        double pensao;   // row 12
        double abertura;
    };
    for (const Caso& c :
         {Caso{2021, "SC", 10, 30, 800}, Caso{2022, "SC", 7, 39, 500}, Caso{2022, "RS", 10, 39, 500}}) {
        // Each case needs its own database, because the three reuse the same account numbers and
        // would add to one another's totals.
        zuvera::test::TestDatabase outra;
        Connection cx(zuvera::test::embeddedParams(outra.path()));
        zuvera::test::fiscal::insereCliente(cx, c.ano, QString::fromLatin1(c.uf));
        // These lambdas hide the fixture's helpers of the same name, which write to conexao and
        // not to the database of the case.
        auto conta = [&](int ficha, const char* codre, double totor, const char* fonte) {
            insertRow(
                cx, "RECDIS",
                {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", "N"}, {"TOTOR", totor}, {"FONTE_STN", fonte}});
        };
        // The two accounts differ in code and source, so the result tells which conditions were
        // used: 10 for those of 2021, 7 for those of 2022.
        conta(1, "1321.00.1.1", 10, "1.930");
        conta(2, "1329.00.1.1", 7, "1.755");
        const QDate d(c.ano, 3, 1);
        int n = 0;
        auto gasto = [&](const char* catec, const char* fonte, int empresa, double valor) {
            ++n;
            insertRow(cx, "DESDIS",
                      {{"FICHA", n},
                       {"CATEC_STN", catec},
                       {"DOTAC", valor},
                       {"EXTRA", "N"},
                       {"FONTE_STN", fonte},
                       {"EMPRESA", empresa}});
        };
        // The amounts show which spending is read. In 2021 the result is 30, so the 9 of entity
        // type 1 is left out, and so is one of the two amounts of 30; in 2022 it is 39, so the 9
        // counts.
        gasto("3.1.90.01", "1.930", 8, 30);
        gasto("3.1.90.01", "1.755", 1, 9);
        gasto("3.1.90.03", "1.755", 8, 30);
        auto abre = [&](int conta, const char* fonte, double valor) {
            insertRow(cx, "DESCON_DETALHE", {{"CONTA", conta}, {"CONTAD", conta}, {"FONTE_STN", fonte}});
            // The name is in mixed case here and in capitals in the 2024 test; both are taken as
            // an opening balance.
            insertRow(cx, "ORDCAI",
                      {{"CONTA", conta},
                       {"CONTAD", conta},
                       {"DTLAN", QDate(c.ano, 1, 1)},
                       {"DEBIT", 0.0},
                       {"CREDI", valor},
                       {"NOME", "Saldo de Balanco"}});
        };
        abre(1, "1.930", 800);
        abre(2, "1.756", 500);
        zuvera::test::fiscal::RegistroAnexo r;
        TDM_RREO_ANEXO11 m(cx, ParametrosPeriodo::doBimestre(c.ano, 3), r.contexto());

        ASSERT_TRUE(m.CALCULA_ANEXO11(false)) << m.mensagem().toStdString();

        const auto linhas = zuvera::test::fiscal::linhasGravadas(cx, "SELECT * FROM ANEXO_RREO_11");
        const QString caso = QStringLiteral("%1 %2").arg(c.ano).arg(c.uf);
        EXPECT_EQ(linhas.at(5).value("DOT_ATUAL").toDouble(), c.receita5) << caso.toStdString();
        EXPECT_EQ(linhas.at(12).value("DOT_ATUAL").toDouble(), c.pensao) << caso.toStdString();
        EXPECT_EQ(linhas.at(11).value("DOT_ATUAL").toDouble(), c.pensao) << caso.toStdString();
        // The value passes from row 12 to row 11 and from there to row 6. Row 6 must not add row
        // 12 as well, or 2021 would show 60 and not 30.
        EXPECT_EQ(linhas.at(6).value("DOT_ATUAL").toDouble(), c.pensao) << caso.toStdString();
        EXPECT_EQ(linhas.at(13).value("DOT_EXERCICIO_ANT").toDouble(), c.abertura) << caso.toStdString();
    }
}

TEST_F(Anexo11Test, KeepsTheStoredRowsWhenARowIsRefusedOrTheExerciseHasNoLayout) {
    zuvera::test::fiscal::insereCliente(conexao, 2024);
    insertRow(conexao, "ANEXO_RREO_11", {{"BIMESTRE", "3"}, {"CODIGO", 1}, {"DOT_ATUAL", 4321.0}});
    // Row 13 is the last one, so the refusal can come after other rows have been written. The old
    // 4321 must still be there, alone, which means that replacing the bimester succeeds or is
    // undone as a whole.
    zuvera::test::fiscal::recusaLinha(conexao, "ANEXO_RREO_11", "NEW.CODIGO = 13");

    auto m = modulo(2024, 3);
    EXPECT_FALSE(m->CALCULA_ANEXO11(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_TRUE(m->mensagem().contains("linha recusada"));
    ASSERT_EQ(armazenado("3").size(), 1u);
    EXPECT_EQ(armazenado("3").at(1).value("DOT_ATUAL").toDouble(), 4321.0);

    // A second database holds a client of 2026, a year without a layout. This ends as
    // NaoDisponivel, not Falhou, with a message for the user, and the stored row must not be
    // deleted on the way.
    zuvera::test::TestDatabase outra;
    Connection cx(zuvera::test::embeddedParams(outra.path()));
    zuvera::test::fiscal::insereCliente(cx, 2026);
    insertRow(cx, "ANEXO_RREO_11", {{"BIMESTRE", "3"}, {"CODIGO", 1}});
    zuvera::test::fiscal::RegistroAnexo r;
    TDM_RREO_ANEXO11 fora(cx, ParametrosPeriodo::doBimestre(2026, 3), r.contexto());
    EXPECT_FALSE(fora.CALCULA_ANEXO11(false));
    EXPECT_EQ(fora.situacao(), SituacaoAnexo::NaoDisponivel);
    EXPECT_EQ(r.erros, QStringList{"Layout do Anexo 11 do RREO não disponível para o exercício 2026."});
    EXPECT_EQ(zuvera::test::fiscal::linhasGravadas(cx, "SELECT * FROM ANEXO_RREO_11").size(), 1u);
}

// The report: headings of the period and of the balance columns, the
// five-signatory block, thousands without decimals, a blank note hidden
// with its message, the headings of the first print kept on the second;
// and its PDF reads as the statement.
TEST_F(Anexo11Test, PrintsTheStoredBimesterAndKeepsTheFirstHeadings) {
    zuvera::test::fiscal::insereCliente(conexao, 2024);
    conta(1, "2210.00.1.1", 2000000, "1.755");
    arrecada(1, QDate(2024, 2, 10), 1234567);
    insertRow(conexao, "PARAMRELATORIO",
              {{"ID", 0},
               {"NOME1", "ANA PREFEITA"},
               {"CARGO1", "Prefeita"},
               {"ASSINA1", "S"},
               {"NOME5", "EVA CONTADORA"},
               {"ASSINA5", "S"}});
    // A note made of blanks counts as not registered: it is hidden on the report and the user is
    // told so.
    insertRow(
        conexao, "DA101_NOTA",
        {{"TIPO", "RRE"}, {"ANEXO", "ANEXO XI - ALIENAÇÃO"}, {"PERIODO", "3"}, {"NOTAEXPLICATIVA", "   "}});
    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 3);
    p.divisor = 1000;
    p.notaExp = true;
    TDM_RREO_ANEXO11 m(conexao, p, registro.contexto());

    ASSERT_TRUE(m.CALCULA_ANEXO11(true)) << m.mensagem().toStdString();

    zuvera::report::Report& rel = m.relatorio();
    EXPECT_EQ(rel.item("lblPeriodo")->text, "PERIODO: Janeiro a Junho");
    EXPECT_EQ(rel.item("lblDivisor")->text, "R$ Milhares");
    EXPECT_EQ(rel.item("lblExercicioAnterior")->text, "2023\n(i)");
    EXPECT_TRUE(rel.item("lblExercicioAtual")->text.startsWith("2024\n"));
    EXPECT_EQ(rel.item("valDespesa0")->displayFormat, "#,0;-#,0");
    // Signature blocks follow the ASSINA flags: 1 and 5 are set to S and appear, while 2 has no
    // data and stays hidden.
    EXPECT_TRUE(rel.item("ASSINATURA1")->visible);
    EXPECT_FALSE(rel.item("ASSINATURA2")->visible);
    EXPECT_TRUE(rel.item("ASSINATURA5")->visible);
    EXPECT_FALSE(rel.item("ASSINATURA6")->visible);
    EXPECT_FALSE(rel.item("memoNota")->visible);
    EXPECT_EQ(registro.dialogs.texts(),
              QStringList{"Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"});

    // A second print keeps the first headings and asks nothing again.
    rel.item("lblPeriodo")->text = QStringLiteral("marcado");
    m.IMPRIMIR();
    EXPECT_EQ(m.relatorio().item("lblPeriodo")->text, "marcado");
    EXPECT_EQ(registro.dialogs.texts().size(), 1);

    ASSERT_EQ(registro.relatorios.shown.size(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("anexo11.pdf");
    // The first recorded report is used because it was shown before the marker was set, so its
    // period heading is still the real one.
    zuvera::report::writePdf(registro.relatorios.shown.first().report, pdf,
                             registro.relatorios.shown.first().settings);
    const QString text = zuvera::test::fiscal::pdfText(pdf);
    // An empty text means that the conversion itself failed, and the checks that follow would
    // mislead.
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";
    EXPECT_TRUE(text.contains("PERIODO: Janeiro a Junho")) << text.toStdString();
    EXPECT_TRUE(text.contains("RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÕES DE RECURSOS"));
    // The row in thousands: 2000000 gives 2.000, 1234567 gives 1.235, and the balance of 765433
    // gives 765. The pattern allows any run of spaces between columns but needs the line to end
    // after the balance.
    EXPECT_TRUE(QRegularExpression("Receita de Alienação de Bens Móveis +2\\.000 +1\\.235 +765\\n")
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    EXPECT_TRUE(text.contains("ANA PREFEITA"));
    EXPECT_TRUE(text.contains("EVA CONTADORA"));
}

} // namespace
