// The annexes of one exercise, computed as the court's files compute them,
// agree where the treasury compares them, and each figure compared is the
// one worked out by hand from the fixture municipality (municipio_2024.sql).
#include "fiscal/annex_factory.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "support/annex_identities.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <map>

using namespace zuvera::fiscal;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;
namespace id = zuvera::test::identidades;

namespace {

// Both the dates of mes() and the year confere() evaluates come from this constant, so it has to
// stay the exercise of the MUVO2024 database.
constexpr int kAno = 2024;

// A run that does not compute fails the test, with the annex's message.
void exigeCalculado(CalculoAnexos& calculo, const PedidoAnexo& pedido, const QString& rotulo) {
    // The check is non-fatal, so one failing annex does not stop the remaining runs of a test from
    // being tried. The last test of ConferenciaTest depends on this, since it expects a non-fatal
    // failure.
    const ResultadoAnexo r = calculo.calcula(pedido);
    EXPECT_EQ(r.situacao, SituacaoAnexo::Calculado)
        << rotulo.toStdString() << " não foi calculado: " << r.mensagem.toStdString();
}

// Starting point of mes() and quadrimestre(). bimestre() does not use it: it starts from
// ParametrosPeriodo::doBimestre and sets only the layout itself, so a default changed here does
// not reach the bimonthly annexes.
ParametrosPeriodo nacional() {
    ParametrosPeriodo p;
    p.layoutStn = QStringLiteral("S");
    p.apaga = true;
    p.divisor = 1;
    return p;
}

// The month of RREO annex 3 and RGF annex 1, as the files pass it.
ParametrosPeriodo mes(int m) {
    ParametrosPeriodo p = nacional();
    // The month is padded to two digits, so 4 becomes "04".
    p.periodo = p.periodoReferencia = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    p.dataIni = QDate(kAno, 1, 1);
    // The last day is the first of the month, plus one month, minus one day: for m = 2 that is 1
    // March less a day, 29 February 2024. The start stays on 1 January, so each period is
    // cumulative within the exercise.
    p.dataFim = QDate(kAno, m, 1).addMonths(1).addDays(-1);
    return p;
}

ParametrosPeriodo bimestre(int b) {
    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(kAno, b);
    p.layoutStn = QStringLiteral("S");
    return p;
}

ParametrosPeriodo quadrimestre(int q) {
    ParametrosPeriodo p = nacional();
    // Unlike the month of mes(), the four-month period is a bare digit: q = 1 gives "1", not "01".
    p.periodo = p.periodoReferencia = QString::number(q);
    p.semestral = QStringLiteral("N");
    return p;
}

// Hand-worked left sides of each family of identities, by the month that
// ends the period (municipio_2024.sql shows the sums); the families only
// checked for their sign have none.
using Esperados = std::map<QString, std::map<int, double>>;

// The outer key is a prefix of the identity's name and the inner key the closing month. A prefix
// must not also match names that another entry covers: adding plain "RCL" here would match the
// "RCL 29" names as well, and EveryIdentityBelongsToAFamilyATestChecks would count two families.
const Esperados kReceitaCorrenteLiquida = {
    {QStringLiteral("RCL 29"),
     {{2, 875400.00}, {4, 880400.25}, {6, 898900.25}, {8, 910400.25}, {10, 918900.25}, {12, 918500.25}}},
    {QStringLiteral("RCL 30"), {{2, 8000}, {4, 8000}, {6, 18000}, {8, 18000}, {10, 18000}, {12, 10000}}},
    {QStringLiteral("Não negativo: RCL"), {}},
};

// The debt figures exist at the four-month closings only (4, 8 and 12), the pension ones at each
// bimester. "DC anterior" is no prefix of "DCL anterior", so the gross and net entries do not
// catch each other's identities.
const Esperados kDividaEReserva = {
    {QStringLiteral("DC anterior"), {{4, 620000}, {8, 620000}, {12, 620000}}},
    {QStringLiteral("DC do período"), {{4, 585000}, {8, 580000}, {12, 520000}}},
    {QStringLiteral("DCL anterior"), {{4, 490000}, {8, 490000}, {12, 490000}}},
    {QStringLiteral("DCL do período"), {{4, 395000}, {8, 405000}, {12, 352000}}},
    {QStringLiteral("Recursos do RPPS"),
     {{2, 250000}, {4, 250000}, {6, 250000}, {8, 250000}, {10, 250000}, {12, 250000}}},
    {QStringLiteral("Reserva orçamentária"),
     {{2, 180000}, {4, 180000}, {6, 180000}, {8, 180000}, {10, 180000}, {12, 180000}}},
};

// Only December has hand-worked values here. An identity of the first three entries evaluated in
// another month would stop confere() at its assertion instead of passing unchecked.
const Esperados kRestosAPagar = {
    {QStringLiteral("Restos não processados do exercício"), {{12, 86000}}},
    {QStringLiteral("Restos processados do exercício"), {{12, 91000}}},
    {QStringLiteral("Restos de exercícios anteriores"), {{12, 18000}}},
    {QStringLiteral("Não negativo: restos a pagar do RGF 5"), {}},
    {QStringLiteral("Não negativo: saldos do RREO 7"), {}},
    {QStringLiteral("Não negativo: déficit do RREO 1"), {}},
    {QStringLiteral("Não negativo: superávit do RREO 1"), {}},
};

// The two databases of the fixture municipality, copied for one test, and
// the factory the court's files compute through.
class ConsistenciaTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and that order matters: the database files
    // come first, then the connections that open them, then the factory that is given both
    // connections' addresses. Destruction runs the other way, so the factory goes before what it
    // points to.
    zuvera::test::TestDatabase db{QStringLiteral("MUVO2024.FDB"), QStringLiteral(ZUVERA_CONSISTENCIA_2024)};
    QString anteriorPath =
        db.addDatabase(QStringLiteral("MUVO2023.FDB"), QStringLiteral(ZUVERA_CONSISTENCIA_2023));
    Connection atual{zuvera::test::embeddedParams(db.path())};
    Connection anterior{zuvera::test::embeddedParams(anteriorPath)};
    zuvera::test::fiscal::RegistroAnexo registro;
    FabricaAnexos fabrica{ConexoesAnexo{&atual, &anterior, {}}, registro.contexto()};

    void calcula(const Relatorio relatorio, int anexo, const ParametrosPeriodo& p, const QString& rotulo,
                 const QString& tipoEntidade = {}) {
        // A request without an entity type keeps the defaults of PedidoAnexo for both the entity
        // and the printing flag; only the runs of RGF annex 1 name a type here.
        PedidoAnexo pedido{{relatorio, anexo}, p};
        if (!tipoEntidade.isEmpty()) {
            pedido.entidade.tipoEntidade = tipoEntidade;
            // RGF annex 1 computes with its report, as its file asks. The
            // chamber here spends more than its limit, and the report's
            // trajectory cannot store a share of 100% or more (a refused run,
            // tested with the annex): its figures are computed without it.
            pedido.comImpressao = tipoEntidade != QLatin1String("C");
        }
        exigeCalculado(fabrica, pedido, rotulo);
    }

    // The identities whose names begin with one of the keys, each left side
    // compared with its hand-worked value by month (none for the figures
    // only checked for their sign).
    void confere(const Esperados& esperados) {
        // Counts the evaluations, because a table whose prefixes match no identity would otherwise
        // pass without comparing anything.
        int avaliadas = 0;
        for (const id::Identidade& i : id::identidadesNacionais()) {
            // The search stops at the first matching prefix in map order. That is unambiguous only
            // while each name matches a single prefix, which IdentidadesTest verifies.
            const auto familia = std::find_if(esperados.begin(), esperados.end(),
                                              [&](const auto& e) { return i.nome.startsWith(e.first); });
            if (familia == esperados.end())
                continue;
            for (int m : i.meses) {
                const id::Resultado r = id::avalia(atual, i, kAno, m);
                ++avaliadas;
                // Agreement alone is not enough, as both sides could share the same wrong figure;
                // the comparison with the hand-worked value further down catches that case.
                EXPECT_TRUE(r.confere()) << r.descricao().toStdString();
                if (familia->second.empty())
                    continue;
                const auto valor = familia->second.find(m);
                // A fatal assertion only leaves confere(), but it does so at once: the identities
                // and months after this one are not evaluated.
                ASSERT_NE(valor, familia->second.end())
                    << "sem valor calculado à mão: " << r.descricao().toStdString();
                // Half a cent is much tighter than the tolerance between the two sides. A left
                // side of 875400.01 in February would still agree with a right side of 875400.00,
                // yet fail here.
                EXPECT_NEAR(r.esquerdo, valor->second, 0.005) << r.descricao().toStdString();
            }
        }
        EXPECT_GT(avaliadas, 0);
    }
};

// Runs 33 computations, four for each of six months and three for each of three four-month
// periods, before anything is compared. Since confere() reads stored rows, a run must leave the
// rows of the other periods in place: February is checked after December has been computed.
TEST_F(ConsistenciaTest, NetCurrentRevenueIsTheSameInEveryAnnexThatPrintsIt) {
    for (int m = 2; m <= 12; m += 2) {
        calcula(Relatorio::RREO, 3, mes(m), QStringLiteral("RREO 3 do mês %1").arg(m));
        for (const char* tipo : {"C", "E", "L"})
            calcula(Relatorio::RGF, 1, mes(m),
                    QStringLiteral("RGF 1 (%1) do mês %2").arg(QLatin1String(tipo)).arg(m),
                    QString::fromLatin1(tipo));
    }
    for (int q = 1; q <= 3; ++q)
        for (int anexo : {2, 3, 4})
            calcula(Relatorio::RGF, anexo, quadrimestre(q),
                    QStringLiteral("RGF %1 do quadrimestre %2").arg(anexo).arg(q));

    confere(kReceitaCorrenteLiquida);
}

// Two annexes for each of six bimesters and one for each four-month period are stored first, 15
// runs in all; the comparison then reads both reports from the same database.
TEST_F(ConsistenciaTest, DebtAndThePensionReserveAgreeBetweenTheRreoAndTheRgf) {
    for (int b = 1; b <= 6; ++b) {
        calcula(Relatorio::RREO, 6, bimestre(b), QStringLiteral("RREO 6 do bimestre %1").arg(b));
        calcula(Relatorio::RREO, 4, bimestre(b), QStringLiteral("RREO 4 do bimestre %1").arg(b));
    }
    for (int q = 1; q <= 3; ++q)
        calcula(Relatorio::RGF, 2, quadrimestre(q), QStringLiteral("RGF 2 do quadrimestre %1").arg(q));

    confere(kDividaEReserva);
}

TEST_F(ConsistenciaTest, UnpaidCommitmentsAgreeBetweenTheRreoAndTheRgf) {
    for (int b = 1; b <= 6; ++b) {
        calcula(Relatorio::RREO, 1, bimestre(b), QStringLiteral("RREO 1 do bimestre %1").arg(b));
        calcula(Relatorio::RREO, 7, bimestre(b), QStringLiteral("RREO 7 do bimestre %1").arg(b));
    }
    ParametrosPeriodo rgf5 = bimestre(6);
    // The type goes into the period parameters here, not into the last argument of calcula(), so
    // the request's own entity and printing flag stay at their defaults.
    rgf5.tipoEntidade = QStringLiteral("C");
    calcula(Relatorio::RGF, 5, rgf5, QStringLiteral("RGF 5 consolidado"));
    confere(kRestosAPagar);
}

// Each identity of the table is evaluated by one of the tests above.
TEST(IdentidadesTest, EveryIdentityBelongsToAFamilyATestChecks) {
    // Sums the matching prefixes over the three tables. A count of 0 means that no test looks at
    // the identity; 2 means that two entries claim it, and confere() could compare it with the
    // wrong values.
    for (const id::Identidade& i : id::identidadesNacionais()) {
        int familias = 0;
        for (const Esperados* e : {&kReceitaCorrenteLiquida, &kDividaEReserva, &kRestosAPagar})
            for (const auto& [prefixo, valores] : *e)
                familias += i.nome.startsWith(prefixo) ? 1 : 0;
        EXPECT_EQ(familias, 1) << i.nome.toStdString();
    }
}

// ---------------------------------------------------------------------------
// The checker itself, on rows stored by hand.

class ConferenciaTest : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};

    // A two-sided identity for month 4. The left side reads TOTAL of code 29 by month and year,
    // the right side code 26 by four-month period. The placeholder in QUAD_{Q} is filled from the
    // month, so April reads QUAD_1, the column guarda() writes.
    const id::Identidade rcl{QStringLiteral("RCL"),
                             {4},
                             2023,
                             2025,
                             id::Lado{QStringLiteral("ANEXO_RREO_03"),
                                      QStringLiteral("MES = :MES AND ANO = :ANO"),
                                      {29},
                                      {},
                                      {{QStringLiteral("TOTAL")}}},
                             id::Lado{QStringLiteral("ANEXO_RGF_02"),
                                      QStringLiteral("QUADRIMESTRE = :QUADRIMESTRE"),
                                      {26},
                                      {},
                                      {{QStringLiteral("QUAD_{Q}")}}}};

    // Stores the rows that an evaluation of April 2024 looks up. Passing nullopt leaves out the
    // right side's row, which is a different case from storing a zero.
    void guarda(double anexo3, std::optional<double> rgf2) {
        insertRow(conexao, "ANEXO_RREO_03",
                  {{"CODIGO", 29}, {"MES", "04"}, {"ANO", "2024"}, {"TOTAL", anexo3}});
        if (rgf2)
            insertRow(conexao, "ANEXO_RGF_02", {{"CODIGO", 26}, {"QUADRIMESTRE", "1"}, {"QUAD_1", *rgf2}});
    }
};

TEST_F(ConferenciaTest, TwoSidesAgreeUpToNinetyNineCentsAndNoFurther) {
    struct Caso {
        double rgf2;
        bool confere;
    };
    // Each limit is tried from both sides: 1000.99 and 999.01 are 0.99 away from 1000.00 and
    // agree, 1001.00 and 999.00 are a full unit away and do not.
    for (const Caso c : {Caso{1000.00, true}, Caso{1000.99, true}, Caso{999.01, true}, Caso{1001.00, false},
                         Caso{999.00, false}}) {
        // Both tables are emptied for each case; otherwise the rows of the previous one would
        // still match the same codes and periods.
        conexao.execute(QStringLiteral("DELETE FROM ANEXO_RREO_03"));
        conexao.execute(QStringLiteral("DELETE FROM ANEXO_RGF_02"));
        guarda(1000.00, c.rgf2);
        const id::Resultado r = id::avalia(conexao, rcl, 2024, 4);
        EXPECT_EQ(r.confere(), c.confere) << r.descricao().toStdString();
        // The difference keeps its sign, left minus right: against 1000.99 it is -0.99.
        EXPECT_NEAR(r.diferenca(), 1000.00 - c.rgf2, 1e-9);
    }
}

TEST_F(ConferenciaTest, AMissingRowFailsAndIsNamed) {
    guarda(1000.00, std::nullopt);
    const id::Resultado r = id::avalia(conexao, rcl, 2024, 4);
    EXPECT_FALSE(r.confere());
    EXPECT_TRUE(r.descricao().contains(QStringLiteral("sem linha gravada: ANEXO_RGF_02 26")))
        << r.descricao().toStdString();
}

TEST_F(ConferenciaTest, ANegativeValueWhereNoneCanBeFails) {
    // With no second side there is nothing to compare, so this identity is judged by the sign of
    // its columns alone.
    const id::Identidade restos{
        QStringLiteral("Restos não negativos"),
        {12},
        2023,
        2025,
        id::Lado{QStringLiteral("ANEXO_RGF_05"),
                 QStringLiteral("BIMESTRE = :BIMESTRE"),
                 {18},
                 {},
                 {{QStringLiteral("RESTOS_EMPENHADOS_EXERC")}, {QStringLiteral("RESTOS_LIQUIDADOS_EXERC")}}}};
    // The two columns add up to 9.99, which is positive, so the evaluation fails only if each
    // column is tested by itself and not their sum.
    insertRow(conexao, "ANEXO_RGF_05",
              {{"CODIGO", 18},
               {"BIMESTRE", "6"},
               {"RESTOS_EMPENHADOS_EXERC", 10.0},
               {"RESTOS_LIQUIDADOS_EXERC", -0.01}});
    const id::Resultado r = id::avalia(conexao, restos, 2024, 12);
    EXPECT_FALSE(r.confere());
    EXPECT_TRUE(r.descricao().contains(QStringLiteral("negativos: ANEXO_RGF_05 18 RESTOS_LIQUIDADOS_EXERC")))
        << r.descricao().toStdString();
}

// A computation that fails is reported by the test with the annex's message.
TEST_F(ConferenciaTest, AComputationThatDoesNotComputeFailsTheTestWithItsMessage) {
    // Stands in for the factory behind the same interface, so exigeCalculado() meets a refusal
    // without any annex being run.
    class Recusa final : public CalculoAnexos {
    public:
        ResultadoAnexo calcula(const PedidoAnexo&) override {
            return {SituacaoAnexo::Falhou, QStringLiteral("Tabela ANEXO_RREO_03 inexistente")};
        }
    } recusa;
    // The macro demands exactly one non-fatal failure whose text contains the message. Turning the
    // check in exigeCalculado() into a fatal one would break this test.
    EXPECT_NONFATAL_FAILURE(exigeCalculado(recusa, {{Relatorio::RREO, 3}, mes(4)}, QStringLiteral("RREO 3")),
                            "Tabela ANEXO_RREO_03 inexistente");
}

} // namespace
