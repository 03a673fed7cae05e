/*
 * Checks a performance statement that joins each action's budget with its physical goals, in one
 * model for plans up to 2025 and another for those from 2026. Each data test first calls
 * exercicio, which sets the year and fills the budget tables, then one of the two plan fillers,
 * which read that year. Opening the model yields rows that are compared as text joined by bars,
 * while the print test reads the recorded report. The parameterised cases vary only the year and
 * the plans, so just the planned goals differ between their expected rows.
 */
#include "data/erros.h"
#include "platform/dataset/query.h"
#include "resolucao/modelo20_073_2018.h"
#include "resolucao/modelos_fixture.h"

namespace zuvera::resolucao::teste {
namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// The order here is the order of the fields in the lines of esperadas, so both must change
// together. It is an initializer list at namespace scope, so its elements live as long as the
// program.
const auto kCampos = {"PROGRAMA",    "ACAO",      "PRODUTO",    "MEDIDA",        "COMENTARIO",
                      "DOTAC_ATUAL", "LIQUIDADO", "PERCENTUAL", "META_PREVISTA", "META_REALIZADA"};

// Programme 0001 has MERENDA (entity 1: budget 1000, 250 liquidated, goals
// 10 to 40 a plan year) and TRANSPORTE (entity 2: budget 500, nothing
// liquidated, goals 1 to 4, two execution records of one justification),
// and CRECHE, goals 5 to 8 and no budget. Programme 0002 has POSTO (no
// budget, 100 liquidated); line 4 has a programme and an action that are
// not registered.
class Modelo20Test : public ModeloTest {
protected:
    // Call this before planoAte2025 or planoDesde2026, which date their rows by m_ano. The UPDATE
    // adds no row: it needs the client record to be there already.
    void exercicio(int ano) {
        dataset::Query q(DM->Conexao);
        q.setSql(QStringLiteral("UPDATE CADCLI SET MEXER = :MEXER"));
        q.paramByName(u"MEXER").setText(QString::number(ano));
        q.execSql();
        // Closed so that a client record already loaded with the former year is not used further.
        DM->qrCliente.close();
        m_ano = ano;
        linha("TABPROGRAMA", {{"PROGRAMA", "0001"}, {"NOME", s("EDUCAÇÃO BÁSICA")}});
        linha("TABPROGRAMA", {{"PROGRAMA", "0002"}, {"NOME", s("SAÚDE")}});
        const struct {
            const char* projativ;
            const char* nome;
            const char* indicador;
            int medida;
        } acoes[] = {{"2001", "MERENDA", "ALUNO ATENDIDO", 1},
                     {"2002", "TRANSPORTE", "ALUNO TRANSPORTADO", 1},
                     {"2003", "CRECHE", "VAGA CRIADA", 1},
                     {"1003", "POSTO", "POSTO CONSTRUÍDO", 2}};
        for (const auto& a : acoes)
            linha("TABPROJATIV", {{"PROJATIV", a.projativ},
                                  {"NOME", a.nome},
                                  {"INDICADOR", s(a.indicador)},
                                  {"CODCADUNIMEDIDA", a.medida}});
        linha("PPA_CADUNIMEDIDA", {{"CODIGO", 1}, {"DESCRICAO", "UNIDADE"}});
        linha("PPA_CADUNIMEDIDA", {{"CODIGO", 2}, {"DESCRICAO", "PERCENTUAL"}});
        const struct {
            int ficha, empresa;
            const char *programa, *projativ;
            double dotac, altdo, liquidado;
        } fichas[] = {{1, 1, "0001", "2001", 800, 200, 250},
                      {2, 2, "0001", "2002", 500, 0, 0},
                      {3, 1, "0002", "1003", 0, 0, 100},
                      {4, 1, "0009", "9999", 10, 0, 5}};
        // FICHA ties the classification to its amounts, whose period is the whole exercise.
        for (const auto& f : fichas) {
            linha("DESDIS", {{"FICHA", f.ficha},
                             {"EMPRESA", f.empresa},
                             {"PROGRAMA", f.programa},
                             {"PROJATIV", f.projativ}});
            linha("TESTE_DESPESA_NIVEL", {{"FICHA", f.ficha},
                                          {"DATA_INICIAL", QDate(ano, 1, 1)},
                                          {"DATA_FINAL", QDate(ano, 12, 31)},
                                          {"DOTAC", f.dotac},
                                          {"ALTDO", f.altdo},
                                          {"LIQATUAL", f.liquidado}});
        }
    }

    struct Meta {
        int codigo;
        const char *projativ, *nome;
        int empresa;
        double base; // the goals are base, 2 base, 3 base and 4 base
    };
    // The code links an action to its execution records. POSTO has none here, so it appears from
    // its budget alone, while CRECHE, which has no budget line, appears from the plan alone.
    static constexpr Meta kMetas[] = {
        {11, "2001", "MERENDA", 1, 10}, {12, "2002", "TRANSPORTE", 2, 1}, {13, "2003", "CRECHE", 1, 5}};

    // The plan's actions up to 2025, their execution and the plan laws starting in these years.
    void planoAte2025(const std::vector<int>& inicios) {
        // These rows carry no unit of measure, yet CRECHE is expected to show UNIDADE: it has to
        // come from the registered action and its unit code.
        for (const Meta& m : kMetas)
            linha("TESTE_PPA_LISTA_ACOES", {{"TIPO", "A"},
                                            {"DATA", QDate(m_ano, 12, 31)},
                                            {"CODACAO", m.codigo},
                                            {"PROGRAMA", "0001"},
                                            {"NOMEPROGRAMA", s("EDUCAÇÃO BÁSICA")},
                                            {"PROJATIV", m.projativ},
                                            {"NOMEPROJATIV", m.nome},
                                            {"META1_FINAL", m.base},
                                            {"META2_FINAL", 2 * m.base},
                                            {"META3_FINAL", 3 * m.base},
                                            {"META4_FINAL", 4 * m.base},
                                            {"EMPRESA", m.empresa}});
        // The two records of action 12 must give one line with the justification once and 1 + 2 =
        // 3 achieved. Only the first element names std::tuple; it fixes the list's element type,
        // to which the other braces convert.
        for (const auto& [acao, justificativa, indice] :
             {std::tuple{11, "OBRA ATRASADA", 35.0}, {12, "SEM RECURSOS", 1.0}, {12, "SEM RECURSOS", 2.0}})
            linha("PPA_ACOES_EXEC", {{"CODACAO", acao}, {"JUSTIF", justificativa}, {"INDICEDEZ", indice}});
        // Laws are numbered in the order given and each lasts four years, 2022 to 2025 for
        // example. A case listing 2026 before 2022 thus gives the right law for 2025 the higher
        // code, so neither position nor latest start alone can decide.
        int lei = 0;
        for (int inicio : inicios)
            linha("PPA_CADASTRO", {{"CODLEI", ++lei},
                                   {"ANOINI", QString::number(inicio)},
                                   {"ANOFIM", QString::number(inicio + 3)},
                                   {"MODULO", "PPA"},
                                   {"TIPO_LANC", "NV"}});
        // A law of another module that starts in the exercise itself and must be ignored. Taken as
        // the plan, it would make 2025 a first year, and MERENDA would show 10 instead of 40.
        linha("PPA_CADASTRO",
              {{"CODLEI", 99}, {"ANOINI", QString::number(m_ano)}, {"MODULO", "LDO"}, {"TIPO_LANC", "NV"}});
    }

    // The plan's actions from 2026, their execution and the cycles starting in these years.
    void planoDesde2026(const std::vector<int>& inicios) {
        // Unlike the rows up to 2025, these bring the name of the unit themselves and have neither
        // a type nor a date.
        for (const Meta& m : kMetas)
            linha("TESTE_PLA_PPA_LISTA_ACOES", {{"PK_PLA_PPAACOES", m.codigo},
                                                {"PROGRAMA", "0001"},
                                                {"NOMEPROGRAMA", s("EDUCAÇÃO BÁSICA")},
                                                {"PROJATIV", m.projativ},
                                                {"NOMEPROJATIV", m.nome},
                                                {"UNIMEDIDA_NOME", "UNIDADE"},
                                                {"META1_FINAL", m.base},
                                                {"META2_FINAL", 2 * m.base},
                                                {"META3_FINAL", 3 * m.base},
                                                {"META4_FINAL", 4 * m.base},
                                                {"EMPRESA", m.empresa}});
        for (const auto& [acao, justificativa, indice] :
             {std::tuple{11, "OBRA ATRASADA", 35.0}, {12, "SEM RECURSOS", 1.0}, {12, "SEM RECURSOS", 2.0}})
            linha("PLA_PPA_ACOES_EXEC",
                  {{"FK_PLA_PPAACOES", acao}, {"JUSTIF", justificativa}, {"INDICEDEZ", indice}});
        // Each cycle names its four years one by one instead of a first and a last. The unfinished
        // cycle 99 starts in the exercise, so joining it would offer MERENDA's first goal, 10,
        // where 2027 in a cycle from 2026 expects 20.
        int ciclo = 0;
        for (int inicio : inicios)
            linha("PLA_CICLOPPA", {{"PK_PLA_CICLOPPA", ++ciclo},
                                   {"ANO1", inicio},
                                   {"ANO2", inicio + 1},
                                   {"ANO3", inicio + 2},
                                   {"ANO4", inicio + 3}});
        // A cycle still being filled in is never joined.
        linha("PLA_CICLOPPA", {{"PK_PLA_CICLOPPA", 99}, {"ANO1", m_ano}, {"ANO2", m_ano + 1}});
    }

    // The lines of programme 0001 and the others, with the planned goals of
    // MERENDA, TRANSPORTE (twice: two execution records) and CRECHE.
    static QStringList esperadas(const QString& merenda, const QString& transporte, const QString& creche) {
        const QString p = s("0001 - EDUCAÇÃO BÁSICA|");
        // Lines come by programme and then action code, whether they have a budget, goals or both.
        // An unregistered programme or action keeps its code with nothing after the dash, and its
        // amounts still count: 5 of 10 is 50 per cent.
        return {p + s("2001 - MERENDA|ALUNO ATENDIDO|UNIDADE|OBRA ATRASADA|1000|250|25|") + merenda +
                    s("|35"),
                p + s("2002 - TRANSPORTE|ALUNO TRANSPORTADO|UNIDADE|SEM RECURSOS|500|0|null|") + transporte +
                    s("|3"),
                p + s("2003 - CRECHE|VAGA CRIADA|UNIDADE|null|0|0|null|") + creche + s("|0"),
                s("0002 - SAÚDE|1003 - POSTO|POSTO CONSTRUÍDO|PERCENTUAL|null|0|100|null|0|0"),
                s("0009 -|9999 -|null|null|null|10|5|50|0|0")};
    }

    // Zero until exercicio sets it; the plan fillers build their dates and years from it.
    int m_ano = 0;
};

// The expected goals are text because a null and a zero are different results here.
struct CasoMetas {
    const char* caso;
    bool desde2026;
    int exercicio;
    std::vector<int> planos; // the first years of the plan laws, or of the cycles from 2026
    const char *merenda, *transporte, *creche;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoMetas. Failures then show the case's sentence instead of raw bytes.
void PrintTo(const CasoMetas& c, std::ostream* os) {
    *os << c.caso;
}

// Only the parameter interface is added, since the fixture is already a GoogleTest test class.
class Modelo20MetasTest : public Modelo20Test, public ::testing::WithParamInterface<CasoMetas> {};

// The planned goal is the final goal of the plan year the exercise is, of one
// plan record (from 2026 one complete cycle): the one holding the exercise,
// else the one that starts last. From 2026 an action's budget and goals are
// one line too.
TEST_P(Modelo20MetasTest, ThePlannedGoalIsThePlanYearsFinalGoalOfOnePlan) {
    const CasoMetas& c = GetParam();
    // Has to come before the plan is filled, which happens in either branch below.
    exercicio(c.exercicio);
    // The two models are separate classes, so the common base lets one check serve both.
    std::unique_ptr<DemonstrativoConsulta> modelo;
    if (c.desde2026) {
        planoDesde2026(c.planos);
        modelo = std::make_unique<TdmModelo20_073_2018_2026>(contexto());
    } else {
        planoAte2025(c.planos);
        modelo = std::make_unique<TdmModelo20_073_2018>(contexto());
    }
    modelo->Abre(QString());
    EXPECT_EQ(linhas(*modelo, kCampos), esperadas(s(c.merenda), s(c.transporte), s(c.creche)));
}

// The exercise's place in the plan picks the multiple of the base: 2025 from 2022 is the fourth
// year, so MERENDA has 4 x 10 = 40, CRECHE 4 x 5 = 20, and TRANSPORTE 4 x 1 counted twice, 8. When
// no plan holds the year, actions with a budget line show 0 but CRECHE, known only from the plan,
// shows null. With several plans there must still be one line for each action.
INSTANTIATE_TEST_SUITE_P(
    PlanosECiclos, Modelo20MetasTest,
    ::testing::Values(
        CasoMetas{"2025 in a plan from 2022: its fourth year", false, 2025, {2022}, "40", "8", "20"},
        CasoMetas{"two plan laws: the one holding the exercise", false, 2025, {2026, 2022}, "40", "8", "20"},
        CasoMetas{"a plan from 2026 does not hold 2025", false, 2025, {2026}, "0", "0", "null"},
        CasoMetas{
            "two plans not holding 2024: one of them, no goal", false, 2024, {2016, 2020}, "0", "0", "null"},
        CasoMetas{"2027 is the second year of the cycle from 2026", true, 2027, {2026}, "20", "4", "10"},
        CasoMetas{"two complete cycles: the one holding 2027", true, 2027, {2026, 2022}, "20", "4", "10"},
        CasoMetas{"no cycle holds 2031", true, 2031, {2022, 2026}, "0", "0", "null"}));

// Entity 1 owns both MERENDA, which has a budget, and CRECHE, which has goals only. If either side
// missed the filter, one of them would appear beside TRANSPORTE.
TEST_F(Modelo20Test, TheEntityListRestrictsBothTheBudgetAndTheGoalLines) {
    exercicio(2025);
    planoAte2025({2022});
    TdmModelo20_073_2018 modelo(contexto());
    modelo.Abre(QStringLiteral("2"));
    EXPECT_EQ(linhas(modelo, {"ACAO", "DOTAC_ATUAL", "META_PREVISTA", "META_REALIZADA"}),
              QStringList{s("2002 - TRANSPORTE|500|8|3")});
}

TEST_F(Modelo20Test, FromTwentySixTheEntityListRestrictsTheGoalLinesToo) {
    exercicio(2027);
    planoDesde2026({2026});
    TdmModelo20_073_2018_2026 modelo(contexto());
    modelo.Abre(QStringLiteral("2"));
    // 2027 is the cycle's second year: a goal of 2 counted for two execution records gives 4, and
    // 1 + 2 gives 3 achieved.
    EXPECT_EQ(linhas(modelo, {"ACAO", "DOTAC_ATUAL", "META_PREVISTA", "META_REALIZADA"}),
              QStringList{s("2002 - TRANSPORTE|500|4|3")});
}

// The liquidated amount comes first and the budget second. The result is kept to four decimals, as
// 1 of 3 shows, and a null budget counts like a zero one: no percentage, so no division by zero.
TEST_F(Modelo20Test, ThePercentageIsEmptyWithoutLiquidatedExpenseOrWithoutBudget) {
    using M = TdmModelo20_073_2018;
    EXPECT_EQ(M::CdsRelCalcFields(250.0, 1000.0).toDouble(), 25.0);
    EXPECT_EQ(M::CdsRelCalcFields(1.0, 3.0).toDouble(), 33.3333);
    EXPECT_TRUE(M::CdsRelCalcFields(0.0, 1000.0).isNull());
    EXPECT_TRUE(M::CdsRelCalcFields(100.0, 0.0).isNull());
    EXPECT_TRUE(M::CdsRelCalcFields(100.0, QVariant()).isNull());
}

TEST_F(Modelo20Test, PrintsEachProgrammeWithItsTotalsInItsHeaderOnA4Landscape) {
    exercicio(2025);
    planoAte2025({2022});
    TdmModelo20_073_2018 modelo(contexto());
    modelo.Imprimir(QString());
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const QStringList t = textos();
    // The last text is MERENDA's percentage, 250 of 1000, printed with a decimal comma.
    for (const char* texto : {"MODELO 20 - RELATÓRIO DE DESEMPENHO DE GESTÃO", "Meta Física Prevista",
                              "Meta Física Realizada", "Indicador do Programa", "PROGRAMA:", "25,00"})
        EXPECT_TRUE(t.contains(s(texto))) << texto;
    // Programme 0001's header: budget 1500, liquidated 250, goals 40 + 8 + 20
    // planned and 35 + 3 achieved; its lines follow.
    const qsizetype cabecalho = t.indexOf(s("PROGRAMA:"));
    // A missing header gives -1, and the slice below would then start at the first text and
    // compare unrelated ones.
    ASSERT_GE(cabecalho, 0);
    EXPECT_EQ(t.mid(cabecalho + 1, 6), (QStringList{s("1.500,00"), s("250,00"), s("68,00"), s("38,00"),
                                                    s("0001 - EDUCAÇÃO BÁSICA"), s("2001 - MERENDA")}));
    // One header for each of 0001, 0002 and the unregistered 0009, which still forms a group of
    // its own.
    EXPECT_EQ(t.count(s("PROGRAMA:")), 3);
    EXPECT_EQ(folhaDoPdf(), QStringLiteral("842 x 595 pts (A4)"));
}

// Everything is filled as for a valid year first, so the text XX in the year's place is the only
// thing wrong when Abre throws.
TEST_F(Modelo20Test, AClientRecordWithoutAYearSaysSo) {
    exercicio(2025);
    dataset::Query q(DM->Conexao);
    q.setSql(QStringLiteral("UPDATE CADCLI SET MEXER = 'XX'"));
    q.execSql();
    // Without this a record loaded earlier could still supply 2025.
    DM->qrCliente.close();
    TdmModelo20_073_2018 modelo(contexto());
    EXPECT_THROW(modelo.Abre(QString()), Erro);
}

} // namespace
} // namespace zuvera::resolucao::teste
