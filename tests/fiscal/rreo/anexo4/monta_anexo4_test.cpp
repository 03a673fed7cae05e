/*
 * Checks the rules of TDmMontaAnexo4 without a database, by calling its static functions on run
 * settings and on rows held in memory. The run (year, layout, state, plan) selects the rule set,
 * which in turn decides the lines inserted; sums and result lines are then computed over those
 * rows. A row is identified by section and code together, since codes repeat between sections. The
 * remaining tests cover the text the SQL is made of: the alteration columns up to a bimester and
 * the slots of a template.
 */
#include "fiscal/rreo/anexo4/monta_anexo4.h"
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "fiscal/rreo/anexo4/texto_sql.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;

namespace {

// Settings of one run, by default the national layout of a client of SC in plan P. The bimester is
// fixed at 3, and the end date of 30 June belongs to it, so the two must be changed together.
Anexo4Run run(int ano, const char* layout = "S", const char* uf = "SC", const char* plano = "P") {
    Anexo4Run r;
    r.ano = ano;
    r.layout = QString::fromLatin1(layout);
    r.uf = QString::fromLatin1(uf);
    r.bimestre = QStringLiteral("3");
    r.tipoPlano = QString::fromLatin1(plano);
    r.dataFim = QDate(ano, 6, 30);
    return r;
}

// One combination of year, layout and state with the rules expected for it. Where no rule set
// exists, both rule years are 0.
struct CasoDespacho {
    int ano;
    const char* layout;
    const char* uf;
    RegrasAnexo4 regras;
    int anoReceita; // rules of the revenue section
    int anoDespesa;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; otherwise a failing case is printed as raw bytes.
void PrintTo(const CasoDespacho& c, std::ostream* os) {
    *os << c.ano << " " << c.layout << " " << c.uf;
}

class Anexo4Dispatch : public ::testing::TestWithParam<CasoDespacho> {};

// Exercise, layout and state choose the rule set: the national rules serve
// 2019 and 2020 whatever the layout, a client of RS keeps 2021's revenue
// rule in 2022, state layouts exist only for SP from 2022.
TEST_P(Anexo4Dispatch, ChoosesTheRuleSetOfEachSection) {
    const CasoDespacho c = GetParam();
    const Anexo4Run r = run(c.ano, c.layout, c.uf);
    EXPECT_EQ(TDmMontaAnexo4::regras(r), c.regras);
    EXPECT_EQ(TDmMontaAnexo4::anoRegras(r, kAnexo4Receita), c.anoReceita);
    EXPECT_EQ(TDmMontaAnexo4::anoRegras(r, kAnexo4Despesa), c.anoDespesa);
}

// 2018 and 2026 bracket the supported years 2019 to 2025. RS in 2022 is the one case whose revenue
// and expense years differ, 2021 against 2022, and the RS case of 2024 shows that the exception
// has ended by then.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anexo4Dispatch,
    ::testing::Values(CasoDespacho{2018, "S", "SC", RegrasAnexo4::NaoDisponivel, 0, 0},
                      CasoDespacho{2019, "N", "SC", RegrasAnexo4::Nacional, 2019, 2019},
                      CasoDespacho{2020, "N", "SP", RegrasAnexo4::Nacional, 2020, 2020},
                      CasoDespacho{2021, "S", "SC", RegrasAnexo4::Nacional, 2021, 2021},
                      CasoDespacho{2021, "N", "SP", RegrasAnexo4::NaoDisponivel, 0, 0},
                      CasoDespacho{2022, "S", "RS", RegrasAnexo4::Nacional, 2021, 2022},
                      CasoDespacho{2022, "S", "SC", RegrasAnexo4::Nacional, 2022, 2022},
                      CasoDespacho{2022, "N", "SP", RegrasAnexo4::EstadualSP, 2022, 2022},
                      CasoDespacho{2022, "N", "RJ", RegrasAnexo4::NaoDisponivel, 0, 0},
                      CasoDespacho{2023, "N", "RJ", RegrasAnexo4::NaoDisponivel, 0, 0},
                      CasoDespacho{2024, "S", "RS", RegrasAnexo4::Nacional, 2024, 2024},
                      CasoDespacho{2025, "N", "SP", RegrasAnexo4::EstadualSP, 2025, 2025},
                      CasoDespacho{2026, "S", "SC", RegrasAnexo4::NaoDisponivel, 0, 0}),
    [](const ::testing::TestParamInfo<CasoDespacho>& info) {
        // Becomes part of the test name, for example 2022_S_RS. GoogleTest accepts only letters,
        // digits and underscores here and needs the names to be unique, so a second case with the
        // same three values would have to extend the pattern.
        return std::to_string(info.param.ano) + "_" + info.param.layout + "_" + info.param.uf;
    });

// Appends a row and returns a reference into the list itself. A later append may move the rows, so
// a test that keeps such references has to reserve enough room first.
AnnexRows::Row& linha(AnnexRows& rows, const char* secao, int codigo, const QString& filtro = kFiltroSql) {
    AnnexRows::Row& row =
        rows.append({{"CODIGO", codigo}, {"TIPO_RELATORIO", QString::fromLatin1(secao)}, {"FILTRO", filtro}});
    // These two columns start as null, which is stored as NaN, while the others start at 0. A test
    // can thus tell a column that was never written from one that was summed to 0.
    rows.setValue(row, "DOT_PREV", kValorNulo);
    rows.setValue(row, "DPAG_ACUMULADA", kValorNulo);
    return row;
}

// Gives every column a value of its own, base plus its index, so a sum that reads or writes the
// wrong column yields a wrong number. With bases 100 and 10, column i must add up to 110 + 2 * i.
void preenche(AnnexRows& rows, AnnexRows::Row& row, double base) {
    for (qsizetype i = 0; i < rows.valueColumns().size(); ++i)
        row.valores[i] = base + i;
}

// A formula reads its own section only: the same codes in the expense
// section do not count, and a revenue total writes only the revenue columns,
// a null term counting 0.
TEST(Anexo4Sums, AddTheRowsOfTheirOwnSectionIntoTheRevenueColumnsOnly) {
    AnnexRows rows = TDmMontaAnexo4::novasLinhas();
    rows.rows().reserve(16); // the test keeps references to its rows
    preenche(rows, linha(rows, "RECEITA", 3), 100);
    AnnexRows::Row& r4 = linha(rows, "RECEITA", 4);
    preenche(rows, r4, 10);
    rows.setValue(r4, "DOT_PREV", kValorNulo);
    preenche(rows, linha(rows, "DESPESA", 3), 5000);
    preenche(rows, linha(rows, "DESPESA", 2), 7000);
    linha(rows, "DESPESA", 5, kFiltroSoma);
    // Shares its code 2 with the expense row filled from 7000. Finding the target by code alone
    // could write into that row.
    AnnexRows::Row& total = linha(rows, "RECEITA", 2, kFiltroSoma);

    const Anexo4Run r = run(2024);
    TDmMontaAnexo4::SomaFormula(r, rows, 2, "3+4+", "RECEITA");
    const QStringList colunas = rows.valueColumns();
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const QString c = colunas.at(i);
        const double v = total.valores.at(i);
        if (c == "DOT_PREV")
            EXPECT_DOUBLE_EQ(v, 100 + i) << "the null term counts 0";
        else if (c == "DOT_INICIAL" || c == "DOT_ATUAL" || c == "ACUMULADA" || c == "ACUMULADA_ANT")
            EXPECT_DOUBLE_EQ(v, 110 + 2 * i) << c.toStdString();
        else if (c == "DPAG_ACUMULADA")
            EXPECT_TRUE(std::isnan(v)) << "not a revenue column";
        else
            EXPECT_DOUBLE_EQ(v, 0) << c.toStdString() << " is not a revenue column";
    }

    // An expense formula takes the nine expense columns and "01" is line 1.
    TDmMontaAnexo4::SomaFormula(r, rows, 5, "03+02-", "DESPESA");
    // The target is the fifth row appended, after revenue 3 and 4 and expense 3 and 2, hence index
    // 4.
    const AnnexRows::Row* d5 = rows.rows().data() + 4;
    // The index cancels out, (5000 + i) - (7000 + i), so the expense columns come to -2000
    // whatever their position. DPAG_ACUMULADA was null before and is replaced.
    EXPECT_DOUBLE_EQ(rows.value(*d5, "DEMP_ACUMULADA"), -2000);
    EXPECT_DOUBLE_EQ(rows.value(*d5, "DPAG_ACUMULADA"), -2000);
    EXPECT_DOUBLE_EQ(rows.value(*d5, "ACUMULADA"), 0);
    EXPECT_TRUE(std::isnan(rows.value(*d5, "DOT_PREV"))) << "not an expense column";

    // A section that is neither revenue nor expense sums nothing.
    AnnexRows::Row& aporte = linha(rows, "APORTE", 1, kFiltroSoma);
    // Lines with code 3 exist under revenue and expense, yet neither may be borrowed for this
    // section.
    TDmMontaAnexo4::SomaFormula(r, rows, 1, "3+", "APORTE");
    EXPECT_DOUBLE_EQ(rows.value(aporte, "ACUMULADA"), 0);
}

// The result line: revenue total less expense total, column by column.
TEST(Anexo4Sums, WriteTheResultLineOfTheRevenueAndExpenseTotals) {
    AnnexRows rows = TDmMontaAnexo4::novasLinhas();
    rows.rows().reserve(16); // the test keeps references to its rows
    AnnexRows::Row& receita = linha(rows, "RECEITA", 23, kFiltroSoma);
    rows.setValue(receita, "ACUMULADA", 100);
    rows.setValue(receita, "ACUMULADA_ANT", 50);
    rows.setValue(receita, "DOT_INICIAL", 300);
    rows.setValue(receita, "DOT_ATUAL", 310);
    AnnexRows::Row& despesa = linha(rows, "DESPESA", 7, kFiltroSoma);
    // Committed, settled and paid amounts differ on purpose, because all three are subtracted from
    // the same revenue figure: 100 gives 70, 80 and 90.
    rows.setValue(despesa, "DEMP_ACUMULADA", 30);
    rows.setValue(despesa, "DLIQ_ACUMULADA", 20);
    rows.setValue(despesa, "DPAG_ACUMULADA", 10);
    rows.setValue(despesa, "DEMP_ACUMULADA_ANT", 5);
    rows.setValue(despesa, "RP_NAO_PROCESSADO", 99);
    // 300 - 200.004 is 99.996, and the expected 100 shows that the result is rounded to two
    // decimals.
    rows.setValue(despesa, "DOT_INICIAL", 200.004);
    AnnexRows::Row& resultado = linha(rows, "DESPESA", 8, kFiltroSoma);
    // Starting at 7 shows that the result line's RP columns are reset to 0, not merely skipped.
    // The 99 in the expense total must not reach them either.
    rows.setValue(resultado, "RP_NAO_PROCESSADO", 7);
    rows.setValue(resultado, "RP_NAO_PROCESSADO_ANT", 7);
    linha(rows, "DESP_ADM", 6, kFiltroSoma); // another pair's result stays as it is

    TDmMontaAnexo4::CalculaResultado(run(2024), rows, 1);
    EXPECT_DOUBLE_EQ(rows.value(resultado, "DEMP_ACUMULADA"), 70);
    EXPECT_DOUBLE_EQ(rows.value(resultado, "DLIQ_ACUMULADA"), 80);
    EXPECT_DOUBLE_EQ(rows.value(resultado, "DPAG_ACUMULADA"), 90);
    EXPECT_DOUBLE_EQ(rows.value(resultado, "DEMP_ACUMULADA_ANT"), 45);
    // The expense total has no value here, so it counts as 0 and the revenue of 50 remains;
    // DOT_ATUAL keeps its 310 in the same way.
    EXPECT_DOUBLE_EQ(rows.value(resultado, "DLIQ_ACUMULADA_ANT"), 50);
    EXPECT_DOUBLE_EQ(rows.value(resultado, "DOT_INICIAL"), 100);
    EXPECT_DOUBLE_EQ(rows.value(resultado, "DOT_ATUAL"), 310);
    EXPECT_DOUBLE_EQ(rows.value(resultado, "RP_NAO_PROCESSADO"), 0);
    EXPECT_DOUBLE_EQ(rows.value(resultado, "RP_NAO_PROCESSADO_ANT"), 0);

    // Without its expense total a pair leaves its result line alone.
    TDmMontaAnexo4::CalculaResultado(run(2024), rows, 2);
    EXPECT_DOUBLE_EQ(rows.value(rows.rows().last(), "DEMP_ACUMULADA"), 0);
}

// The two functions differ in spacing and in the year: RetornaBIM takes no year and lists every
// column up to the bimester, while filtroDotacaoAltAuxiliar does so only for the earlier
// exercises.
TEST(Anexo4Rules, NameTheSplitTableAlterationsUpToTheBimester) {
    EXPECT_EQ(TDmMontaAnexo4::RetornaBIM("3"), "+Y.DOT_ALTER_1+Y.DOT_ALTER_2+Y.DOT_ALTER_3");
    EXPECT_EQ(TDmMontaAnexo4::RetornaBIM("0"), "");
    // Bimester 0 gives an empty text, but text that is no number throws instead of being read as
    // 0.
    EXPECT_THROW(TDmMontaAnexo4::RetornaBIM("x"), std::invalid_argument);

    struct Caso {
        int exercicio;
        const char* bimestre;
        const char* texto;
    };
    // Up to 2020 the columns are listed cumulatively, so bimester 3 names three of them; from 2021
    // only the bimester's own column is named. A bimester of 7 gives an empty text.
    for (const Caso& c : {Caso{2020, "3", "+ Y.DOT_ALTER_1 + Y.DOT_ALTER_2 + Y.DOT_ALTER_3"},
                          Caso{2019, "1", "+ Y.DOT_ALTER_1"}, Caso{2022, "3", "+ Y.DOT_ALTER_3"},
                          Caso{2021, "6", "+ Y.DOT_ALTER_6"}, Caso{2020, "7", ""}})
        EXPECT_EQ(TDM_RREO_ANEXO4::filtroDotacaoAltAuxiliar(c.exercicio, c.bimestre), c.texto)
            << c.exercicio << " " << c.bimestre;
}

// Slots take their value rewritten pair after pair, in the order written.
TEST(Anexo4Rules, RewriteSlotsInTheOrderWritten) {
    using anexo4::preencheModelo;
    // The slot's value holds both aliases, which makes the effect of each replacement visible on
    // its own side of the equation.
    const QHash<QString, QString> v = {{"DED", "Y.CODRE = X.CODRE"}};
    EXPECT_EQ(preencheModelo("a {DED|Y.→A.|X.→C.} b", v), "a A.CODRE = C.CODRE b");
    // The first pair turns the value into X.CODRE = X.CODRE, so the second then rewrites both
    // sides. A later pair works on the result of the earlier one, not on the original value.
    EXPECT_EQ(preencheModelo("{DED|Y.→X.|X.→C.}", v), "C.CODRE = C.CODRE");
    EXPECT_EQ(preencheModelo("{DED|X.→Y.|Y.→A.}", v), "A.CODRE = A.CODRE");
    EXPECT_EQ(preencheModelo("{DED|y.→A.}", v), "Y.CODRE = X.CODRE") << "case-sensitive";
    // A slot without a value is an error in the template. Throwing stops it from slipping into the
    // SQL as an empty condition.
    EXPECT_THROW(preencheModelo("{COND}", v), std::logic_error);
}

// The plans' lines: the revenue line of the periodic contributions and the
// treasury sections only in plan P, the administration only in plan F.
TEST(Anexo4Rules, InsertEachPlansLinesFromTheNationalLayout) {
    AnnexRows p = TDmMontaAnexo4::novasLinhas();
    TDmMontaAnexo4::SetLinhasRelatorio(run(2024, "S", "SC", "P"), p);
    AnnexRows f = TDmMontaAnexo4::novasLinhas();
    TDmMontaAnexo4::SetLinhasRelatorio(run(2025, "S", "SC", "F"), f);
    // Joins section and code into one key such as RECEITA 17, because the code alone would also
    // match lines of other sections.
    auto secoes = [](const AnnexRows& rows) {
        QStringList s;
        for (const AnnexRows::Row& row : rows.rows())
            s.append(QStringLiteral("%1 %2").arg(TDmMontaAnexo4::secao(row)).arg(row.codigo()));
        return s;
    };
    // The terms are the sizes of the blocks of lines, 48 rows for plan P and 46 for plan F. The
    // first 25 are the lines common to both, so a change in one block alters one term.
    EXPECT_EQ(p.rows().size(), 25 + 4 + 2 + 2 + 4 + 3 + 3 + 5);
    EXPECT_EQ(f.rows().size(), 25 + 3 + 2 + 2 + 3 + 2 + 6 + 3);
    EXPECT_TRUE(secoes(p).contains("RECEITA 17"));
    EXPECT_FALSE(secoes(f).contains("RECEITA 17"));
    EXPECT_FALSE(secoes(p).contains("REC_ADM 1"));
    EXPECT_FALSE(secoes(f).contains("DESP_PREV_TES 1"));
    EXPECT_EQ(secoes(p).first(), "RECEITA 2") << "the lines of both plans come first";
    // Index 25 is the first line after the 25 common ones, where the plans part: the same caption
    // is numbered (I) in plan P and (VII) in plan F.
    EXPECT_EQ(p.rows().at(25).campos.value("DESCRICAO").toString(), "RECEITAS CORRENTES (I) ");
    EXPECT_EQ(f.rows().at(25).campos.value("DESCRICAO").toString(), "RECEITAS CORRENTES (VII) ");
    EXPECT_EQ(f.rows().first().campos.value("TIPO_PLANO").toString(), "F");
    EXPECT_EQ(f.rows().first().campos.value("NIVEL_4").toInt(), 0);
    EXPECT_EQ(f.rows().at(1).campos.value("NIVEL_4").toInt(), 10);
    EXPECT_TRUE(std::isnan(f.value(f.rows().at(1), "DOT_PREV")));
    EXPECT_TRUE(std::isnan(f.value(f.rows().at(1), "DPAG_ACUMULADA")));

    // Layout N with state RJ has no rule set. The rows must simply stay empty, without an
    // exception.
    AnnexRows nenhuma = TDmMontaAnexo4::novasLinhas();
    TDmMontaAnexo4::SetLinhasRelatorio(run(2023, "N", "RJ"), nenhuma);
    EXPECT_TRUE(nenhuma.rows().isEmpty());
}

// The SP rows of each year: one set for the single pass, codes unique
// across revenue (1 to 29) and expense (30 to 41), row 36 only until 2023,
// and 2023's caption of row 38.
TEST(Anexo4Rules, InsertTheSPRowsOfEachYear) {
    // Row 36 accounts for the difference in size: 41 rows while it exists and 40 without it. The
    // later codes do not move up, so 41 is still the last code.
    struct Caso {
        int ano;
        int linhas;
        bool com36;
        const char* linha38;
    };
    for (const Caso& c : {Caso{2022, 41, true, "    Compensação Previdenciária ao RGPS"},
                          Caso{2023, 41, true, "    Compensações a Regimes de Previdência"},
                          Caso{2024, 40, false, "    Compensações a Regimes de Previdência"},
                          Caso{2025, 40, false, "    Compensações a Regimes de Previdência"}}) {
        SCOPED_TRACE(c.ano);
        AnnexRows rows = TDmMontaAnexo4::novasLinhas();
        TDmMontaAnexo4::SetLinhasRelatorio(run(c.ano, "N", "SP"), rows);
        ASSERT_EQ(rows.rows().size(), c.linhas);
        QList<int> codigos;
        for (const AnnexRows::Row& row : rows.rows()) {
            codigos.append(row.codigo());
            // The section follows from the code alone, with 29 as the last revenue row, so a new
            // revenue row cannot be numbered after it without changing this limit.
            EXPECT_EQ(TDmMontaAnexo4::secao(row), row.codigo() <= 29 ? "RECEITA" : "DESPESA");
            EXPECT_EQ(row.campos.value("TIPO_PLANO").toString(), "P");
            EXPECT_EQ(row.campos.value("LAYOUT_STN").toString(), "N");
            EXPECT_EQ(row.campos.value("NIVEL_4").toInt(), 0);
        }
        EXPECT_TRUE(std::is_sorted(codigos.cbegin(), codigos.cend()));
        EXPECT_EQ(codigos.contains(36), c.com36);
        // Looks the row up by code only, which is enough here because revenue and expense do not
        // share codes in this layout.
        EXPECT_EQ(rows.find(38)->campos.value("DESCRICAO").toString(), QString::fromUtf8(c.linha38));
        EXPECT_EQ(rows.find(41)->filtro(), kFiltroSoma);
        // The national layout is built plan by plan, whereas here a single pass covers everything,
        // which is why its rows all carry plan P.
        EXPECT_EQ(TDmMontaAnexo4::passagens(run(c.ano, "N", "SP")).size(), 1);
    }
}

} // namespace
