/*
 * Checks the rules behind annex 1 of the RGF without opening a database: which builders an
 * exercise gets, the lines and sums they give, the shared filter conditions, and the report's
 * texts and deadlines. Nearly all cases start from a run made by run() or porTipo(), pass it to
 * static methods, and compare the result with literal tables. Where rows are needed, the lines of
 * a run are added to an empty row set, values are typed into a few of them, and the sums are
 * applied last. The cases share no mutable state, so each can run alone.
 */
#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;

namespace {

// The fields agree with each other: reference month 08 makes the window start in month 09 of the
// year before, which is what mesesAnoAnterior holds. Change one and the other must follow. The
// entity conditions stay unset here; porTipo() fills them.
AnexoRgf1Run run(int ano, const char* layout = "S", const char* uf = "SC") {
    AnexoRgf1Run r;
    r.ano = ano;
    r.layout = QString::fromLatin1(layout);
    r.uf = QString::fromLatin1(uf);
    r.mes = QStringLiteral("08");
    r.tipoEntidade = QStringLiteral("C");
    r.mesesAnoAnterior = QStringLiteral("09");
    return r;
}

// filtro does double duty: besides naming the filter builder, an empty text marks the run as
// unavailable, so disponivel() is expected to be false and the three entry points to return
// nothing.
struct CasoDespacho {
    int ano;
    const char* layout;
    const char* uf;
    const char* filtro; // "" when none
    const char* linhas;
    const char* somas;
};

// The national builders serve layout "S" whatever the state; outside
// 2019-2025, and for a state layout no rule names, nothing is dispatched.
TEST(Rgf1Despacho, ChoosesTheBuildersByExerciseLayoutAndState) {
    // The year in a builder's name is the first exercise it serves, not always the run's own: 2025
    // has its own filter but takes lines and sums from the 2024 builders, and 2023 still sums with
    // those of 2021.
    const CasoDespacho casos[] = {
        {2018, "S", "SC", "", "", ""},
        {2019, "S", "SC", "GetFiltro2019", "SetLinhasRelatorio2019", "SetSomaLinhas2019"},
        {2020, "S", "MG", "GetFiltro2020", "SetLinhasRelatorio2020", "SetSomaLinhas2019"},
        {2022, "S", "TO", "GetFiltro2022", "SetLinhasRelatorio2022", "SetSomaLinhas2021"},
        {2023, "S", "SP", "GetFiltro2023", "SetLinhasRelatorio2023", "SetSomaLinhas2021"},
        {2025, "S", "GO", "GetFiltro2025", "SetLinhasRelatorio2024", "SetSomaLinhas2024"},
        {2026, "S", "SC", "", "", ""},
        {2024, "N", "SC", "", "", ""},
        {2021, "N", "TO", "", "", ""},
        {2022, "N", "MG", "", "", ""},
    };
    for (const CasoDespacho& c : casos) {
        const AnexoRgf1Run r = run(c.ano, c.layout, c.uf);
        // Names the case in a failure message, for example 2018SSC, since every row of the table
        // runs through the same expectations.
        SCOPED_TRACE(std::to_string(c.ano) + c.layout + c.uf);
        EXPECT_EQ(TdmMontaAnexoRgf1::builderFiltro(r), QLatin1String(c.filtro));
        EXPECT_EQ(TdmMontaAnexoRgf1::builderLinhas(r), QLatin1String(c.linhas));
        EXPECT_EQ(TdmMontaAnexoRgf1::builderSomas(r), QLatin1String(c.somas));
        EXPECT_EQ(TdmMontaAnexoRgf1::disponivel(r), *c.filtro != 0);
        if (*c.filtro == 0) {
            EXPECT_TRUE(TdmMontaAnexoRgf1::SetLinhasRelatorio(r).isEmpty());
            EXPECT_TRUE(TdmMontaAnexoRgf1::SetSomaLinhas(r).isEmpty());
            EXPECT_TRUE(TdmMontaAnexoRgf1::GetFiltro(r, 3, true, "<=", "08").isEmpty());
        }
    }
}

// Keeps the order in which the builder lists the lines, so the comparisons catch a misplaced line
// as well as a missing one. Code 0 is the month row.
QList<int> codigos(const AnexoRgf1Run& r) {
    QList<int> c;
    for (const LinhaRgf1& l : TdmMontaAnexoRgf1::SetLinhasRelatorio(r))
        c.append(l.linha.codigo);
    return c;
}

// Each year's lines in the statement's order, the RCL section after the
// month row, and the texts that change by year.
TEST(Rgf1Linhas, HoldEachYearsLinesInOrderWithTheirSections) {
    EXPECT_EQ(codigos(run(2019)), (QList<int>{1,  2,  3,  4,  5, 6,  7,  8,  9,  10, 11, 12,
                                              13, 14, 15, 16, 0, 17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(codigos(run(2021)), (QList<int>{1,  2,  3,  4,  5, 6,  7,  8,  9,  10, 25, 11, 12,
                                              13, 14, 15, 16, 0, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(codigos(run(2023)), (QList<int>{1,  2,  3,  4, 6,  7,  8,  10, 25, 11, 12, 13,
                                              14, 15, 16, 0, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(codigos(run(2025)), (QList<int>{1,  2,  3,  4, 6,  7,  8,  10, 25, 11, 12, 13, 14, 15, 26,
                                              27, 28, 16, 0, 17, 18, 19, 29, 30, 20, 21, 22, 23, 24}));

    const QList<LinhaRgf1> l2021 = TdmMontaAnexoRgf1::SetLinhasRelatorio(run(2021));
    const QList<LinhaRgf1> l2022 = TdmMontaAnexoRgf1::SetLinhasRelatorio(run(2022));
    // Returns a copy, and a default row for an absent code, so a lookup that finds nothing does
    // not stop the remaining checks.
    const auto linha = [](const QList<LinhaRgf1>& ls, int codigo) {
        for (const LinhaRgf1& l : ls)
            if (l.linha.codigo == codigo)
                return l;
        return LinhaRgf1{};
    };
    EXPECT_EQ(linha(l2021, 25).linha.filtro, kFiltroManual);
    EXPECT_EQ(linha(l2022, 25).linha.filtro, kFiltroSql);
    EXPECT_EQ(linha(l2021, 16).secao, kSecaoDespesa);
    EXPECT_EQ(linha(l2021, 0).secao, kSecaoDespesa);
    EXPECT_EQ(linha(l2021, 17).secao, kSecaoRcl);
    // Descriptions are compared character by character, so the trailing space after (V) and the
    // leading spaces used as indentation below are part of the expected text.
    EXPECT_EQ(linha(l2021, 18).linha.descricao,
              QStringLiteral(
                  "(-) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, "
                  "§ 1º, da CF) (V) "));
    EXPECT_EQ(linha(TdmMontaAnexoRgf1::SetLinhasRelatorio(run(2024)), 18).linha.descricao,
              QStringLiteral(
                  "(-) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, "
                  "§ 1º, da CF)"));
    EXPECT_EQ(linha(l2021, 23).linha.descricao,
              QStringLiteral("LIMITE PRUDENCIAL (X) =  (0,95 x IX) (parágrafo único do art. 22 da LRF)"));
    EXPECT_EQ(linha(l2021, 5).linha.descricao, QStringLiteral("        Benefícios Previdênciários"));
}

// Sum formulas by exercise, evaluated in order so that every term is
// complete before the total that uses it.
TEST(Rgf1Somas, ApplyEachExercisesFormulasInOrder) {
    const auto formulas = [](int ano) {
        QStringList f;
        for (const SumDef& s : TdmMontaAnexoRgf1::SetSomaLinhas(run(ano)))
            f.append(QString::number(s.codigo) + u'=' + s.formula);
        return f;
    };
    EXPECT_EQ(formulas(2020),
              QStringList({"2=3+4+5+", "6=7+8+9+", "1=2+6+10+", "11=12+13+14+15+", "16=1+11-"}));
    EXPECT_EQ(formulas(2023),
              QStringList({"2=3+4+5+", "6=7+8+9+", "1=2+6+10+25+", "11=12+13+14+15+", "16=1+11-"}));
    EXPECT_EQ(formulas(2024),
              QStringList({"2=3+4+", "6=7+8+", "1=2+6+10+25+", "11=12+13+14+15+26+27+28+", "16=1+11-"}));

    const AnexoRgf1Run r = run(2024);
    // The rows must exist before values are set, because find() is dereferenced directly, and the
    // values must be in place before aplicaSomas().
    AnnexRows linhas = TdmMontaAnexoRgf1::novasLinhas();
    for (const LinhaRgf1& l : TdmMontaAnexoRgf1::SetLinhasRelatorio(r))
        TdmMontaAnexoRgf1::AdicionaLinha(r, linhas, l);
    linhas.setValue(*linhas.find(3), "MES12", 100.10);
    linhas.setValue(*linhas.find(25), "MES12", 50);
    linhas.setValue(*linhas.find(27), "MES12", 30.05);
    linhas.setValue(*linhas.find(3), "RNPROC", 7);
    TdmMontaAnexoRgf1::aplicaSomas(r, linhas);
    EXPECT_DOUBLE_EQ(linhas.value(*linhas.find(1), "MES12"), 150.10);
    EXPECT_DOUBLE_EQ(linhas.value(*linhas.find(11), "MES12"), 30.05);
    EXPECT_DOUBLE_EQ(linhas.value(*linhas.find(16), "MES12"), 120.05);
    EXPECT_DOUBLE_EQ(linhas.value(*linhas.find(16), "RNPROC"), 7);
}

// The month row labels the window from the reference month back.
TEST(Rgf1Linhas, LabelTheTwelveMonthsOfTheWindow) {
    struct Caso {
        const char* mes;
        int coluna;
        int rotulo;
    };
    // A label is the month times 10000 plus the year, and column 12 is the reference month. For
    // month 08 of 2019, column 5 is seven months back, January, 12019; column 4 crosses into
    // December 2018, 122018.
    const Caso casos[] = {{"08", 12, 82019}, {"08", 5, 12019},   {"08", 4, 122018}, {"08", 1, 92018},
                          {"12", 1, 12019},  {"12", 12, 122019}, {"01", 12, 12019}, {"01", 11, 122018}};
    for (const Caso& c : casos)
        EXPECT_EQ(TdmMontaAnexoRgf1::rotuloMes(QString::fromLatin1(c.mes), 2019, c.coluna), c.rotulo)
            << c.mes << " column " << c.coluna;
}

TEST(Rgf1Regras, MapCodesFactorsAndPercentages) {
    // The result is text because one code can become a list: 15 turns into "7,8" in 2021 but stays
    // 15 in 2020 and 2026. A year that is not a number returns the code unchanged.
    EXPECT_EQ(TdmMontaAnexoRgf1::CADDESPESA("15", "S", "2020"), "15");
    EXPECT_EQ(TdmMontaAnexoRgf1::CADDESPESA("15", "S", "2021"), "7,8");
    EXPECT_EQ(TdmMontaAnexoRgf1::CADDESPESA("15", "S", "2026"), "15");
    EXPECT_EQ(TdmMontaAnexoRgf1::CADDESPESA("28", "N", "2025"), "25");
    EXPECT_EQ(TdmMontaAnexoRgf1::CADDESPESA("16", "S", "x"), "16");

    // The factor is text with a decimal point, and it is 1 on both sides of the phase-in. At the
    // 0.25 of 2025, an expense of 1,000 counts as 250.
    EXPECT_EQ(TdmMontaAnexoRgf1::RETORNA_FATOR(2024), "1");
    EXPECT_EQ(TdmMontaAnexoRgf1::RETORNA_FATOR(2025), "0.25");
    EXPECT_EQ(TdmMontaAnexoRgf1::RETORNA_FATOR(2027), "0.75");
    EXPECT_EQ(TdmMontaAnexoRgf1::RETORNA_FATOR(2028), "1");

    struct Fator {
        int ano;
        const char* layout;
        double fator;
    };
    // The layouts part in 2025, 0.81 against 0.8, so the layout must be passed along with the
    // year. By 2033 the factor is zero, and it is still zero in 2040.
    const Fator fatores[] = {{2023, "S", 1},   {2024, "S", 0.9}, {2025, "S", 0.81}, {2025, "N", 0.8},
                             {2026, "S", 0.7}, {2033, "S", 0},   {2040, "N", 0}};
    for (const Fator& f : fatores)
        EXPECT_DOUBLE_EQ(TdmMontaAnexoRgf1::FATOR_PISO_ENFERMAGEM(f.ano, QString::fromLatin1(f.layout)),
                         f.fator)
            << f.ano << f.layout;

    // First minus second, with trailing zeros dropped: 54,00 - 51,30 gives "2,7%", not "2,70%".
    EXPECT_EQ(TDM_RGF_ANEXO1::DIFERENCA_PERCENTUAL("54,00%", "51,30%"), "2,7%");
    // When the first pair is blank, a lone space included, the second pair is used: 60,5 - 54,25 =
    // 6,25.
    EXPECT_EQ(TDM_RGF_ANEXO1::DIFERENCA_PERCENTUAL("", " ", "60,5%", "54,25%"), "6,25%");
    // Accepts a decimal comma or point and ignores the percent sign; text that holds no number
    // counts as zero.
    EXPECT_DOUBLE_EQ(TDM_RGF_ANEXO1::VALOR_PERCENTUAL("54,12%"), 54.12);
    EXPECT_DOUBLE_EQ(TDM_RGF_ANEXO1::VALOR_PERCENTUAL("54.12%"), 54.12);
    EXPECT_DOUBLE_EQ(TDM_RGF_ANEXO1::VALOR_PERCENTUAL("abc"), 0);
}

TEST(Rgf1Regras, NumberTheSideTablesDefaultRowsByExercise) {
    // Rows are taken by position, so inserting a default row ahead of the third one breaks these
    // checks. The Roman numerals follow the exercise's own numbering of the statement.
    EXPECT_EQ(TdmMontaAnexoRgf1::linhasParamRedu(2025).at(2).descricao,
              QStringLiteral(" Excedente em 2021 (XI) = (X - VII) (%)"));
    EXPECT_EQ(TdmMontaAnexoRgf1::linhasParamRedu(2023).at(2).descricao,
              QStringLiteral(" Excedente em 2021 (XIII) = (XII - IX) (%)"));
    EXPECT_EQ(TdmMontaAnexoRgf1::linhasTrajRetorno(2024).at(2).descricao, QStringLiteral(" % DTP (VI/V)"));
    EXPECT_EQ(TdmMontaAnexoRgf1::linhasTrajRetorno(2023).at(2).descricao,
              QStringLiteral(" % DTP (VIII/VII)"));
}

// Outside a unit, the condition excludes entity 1, since RDB$DATABASE is Firebird's one-row table
// and the subquery yields just that number. The copy in filtroEmpresaBkp is what a unit's filter
// is expected to hand back.
AnexoRgf1Run porTipo(int ano, const char* tipo, const char* tipoUG = "") {
    AnexoRgf1Run r = run(ano);
    r.tipoEntidade = QString::fromLatin1(tipo);
    r.tipoUG = QString::fromLatin1(tipoUG);
    r.filtroEmpresa = r.tipoEntidade == u"UG"
                          ? QStringLiteral("AND C.EMPRESA = :ENTIDADE ")
                          : QStringLiteral("AND C.EMPRESA not in (select 1 from RDB$DATABASE) ");
    r.filtroEmpresaBkp = r.filtroEmpresa;
    return r;
}

// The entity-type wrapper of retirements and pensions from 2022: its own
// entity condition for the line, the plain list for the consolidated and a
// unit; the previous pass of 2022 keeps the plain list and the run's
// condition.
TEST(Rgf1FiltrosComuns, WrapRetirementsByEntityTypeAndReplaceTheEntityConditionForTheLineOnly) {
    const FiltroComum l = TdmMontaAnexoRgf1::filtrosComuns(porTipo(2022, "L"), 2022, 4, true);
    EXPECT_TRUE(l.comum.contains("Z.TIPO = 2") && l.comum.contains("Z.TIPO = 8") &&
                l.comum.contains("'1121%'"));
    // An engaged but empty condition means the line drops the entity restriction; no value at all
    // means the run's own condition stays. The two must not be merged. The assertion stops the
    // test before the dereference below.
    ASSERT_TRUE(l.filtroEmpresa.has_value());
    EXPECT_TRUE(l.filtroEmpresa->isEmpty());

    const FiltroComum c = TdmMontaAnexoRgf1::filtrosComuns(porTipo(2022, "C"), 2022, 4, true);
    EXPECT_FALSE(c.comum.contains("Z.TIPO"));
    EXPECT_EQ(c.filtroEmpresa, QString());

    const AnexoRgf1Run ug = porTipo(2022, "UG", "1");
    EXPECT_EQ(TdmMontaAnexoRgf1::filtrosComuns(ug, 2022, 4, true).filtroEmpresa, ug.filtroEmpresaBkp);

    const FiltroComum e = TdmMontaAnexoRgf1::filtrosComuns(porTipo(2022, "E"), 2022, 4, true);
    EXPECT_TRUE(e.comum.contains("Z.TIPO IN (2,8)") && e.comum.contains("'1111%'"));
    EXPECT_TRUE(TdmMontaAnexoRgf1::filtrosComuns(porTipo(2025, "E"), 2025, 4, true)
                    .comum.contains("Z.TIPO in (1,8)"));

    const FiltroComum anterior = TdmMontaAnexoRgf1::filtrosComuns(porTipo(2022, "L"), 2022, 4, false);
    EXPECT_FALSE(anterior.comum.contains("Z.TIPO"));
    EXPECT_FALSE(anterior.filtroEmpresa.has_value());
}

TEST(Rgf1FiltrosComuns, ChooseEachExercisesConditionsAndPasses) {
    const AnexoRgf1Run c = porTipo(2023, "C");
    const AnexoRgf1Run e = porTipo(2023, "E");
    // Filter 11 of 2023: the consolidated also counts the pension entity's
    // legislative complements.
    EXPECT_TRUE(TdmMontaAnexoRgf1::filtrosComuns(c, 2023, 11, true).comum.contains("'1121%'"));
    EXPECT_FALSE(TdmMontaAnexoRgf1::filtrosComuns(e, 2023, 11, true).comum.contains("'1121%'"));
    // No lines 5 and 9 from 2022.
    for (int filtro : {3, 6})
        for (bool atual : {true, false})
            EXPECT_EQ(TdmMontaAnexoRgf1::filtrosComuns(c, 2022, filtro, atual).comum,
                      "COALESCE(B.CATEC_STN, B.CATEC) LIKE '-1%'");
    // No expense category starts with "-1", so this condition keeps the query valid while
    // selecting nothing. In 2024 the previous pass of filter 12 is shut off this way; in 2025 both
    // passes share one condition.
    EXPECT_EQ(TdmMontaAnexoRgf1::filtrosComuns(c, 2024, 12, false).comum,
              "COALESCE(B.CATEC_STN, B.CATEC) LIKE '-1%'");
    EXPECT_EQ(TdmMontaAnexoRgf1::filtrosComuns(c, 2025, 12, false).comum,
              TdmMontaAnexoRgf1::filtrosComuns(c, 2025, 12, true).comum);
    for (int filtro : {0, 15}) {
        const FiltroComum f = TdmMontaAnexoRgf1::filtrosComuns(c, 2024, filtro, true);
        EXPECT_TRUE(f.comum.isEmpty() && f.apuracao.isEmpty());
    }
    EXPECT_TRUE(TdmMontaAnexoRgf1::filtrosComuns(c, 2021, 10, false).apuracao.contains("DT_APURACAO"));
}

TEST(Rgf1FiltrosComuns, BoundExpensesOfPreviousExercisesByTheWindowsFirstMonth) {
    AnexoRgf1Run r = run(2023);
    // "13" means that no month of the previous year is in the window, so the bound is January 1 of
    // the exercise itself.
    r.mesesAnoAnterior = QStringLiteral("13");
    EXPECT_EQ(TdmMontaAnexoRgf1::dataApuracao(r), QDate(2023, 1, 1));
    r.mesesAnoAnterior = QStringLiteral("06");
    EXPECT_EQ(TdmMontaAnexoRgf1::dataApuracao(r), QDate(2022, 6, 1));
}

} // namespace

namespace {

TEST(Rgf1Relatorio, DeadlinesSignaturesAndTitlesFollowTheirTables) {
    struct Prazo {
        int periodo;
        const char* pib;
        const char* prazo;
    };
    // A deadline is two periods, each a period digit followed by the year. With "N" they are the
    // next two: period 2 of 2025 gives 32025/12026, rolling into the new year. "S" moves both one
    // period later, a blank acts as "N", and an unknown flag gives empty text.
    const Prazo prazos[] = {
        {1, "N", "22025/32025"}, {2, "N", "32025/12026"}, {3, "N", "12026/22026"}, {1, "S", "32025/12026"},
        {2, "S", "12026/22026"}, {3, "S", "22026/32026"}, {2, "", "32025/12026"},  {1, "X", ""}};
    for (const Prazo& p : prazos)
        EXPECT_EQ(TDM_RGF_ANEXO1::RETORNA_PRAZO(p.periodo, 2025, QString::fromLatin1(p.pib)),
                  QLatin1String(p.prazo))
            << p.periodo << p.pib;

    struct Regiao {
        QList<bool> assina;
        const char* regiao;
        QList<int> visiveis;
    };
    // The region depends on which signatures are set, not on how many: 1 and 3 share a region with
    // all of 1 to 4, while 1 and 2 have another. The visible numbers are the set flags, counted
    // from one.
    const Regiao regioes[] = {
        {{true, false, true, false, false, false}, "ppRegAss2", {1, 3}},
        {{true, true, true, true, false, false}, "ppRegAss2", {1, 2, 3, 4}},
        {{true, true, true, false, false, false}, "ppRegAss6", {1, 2, 3}},
        {{true, true, false, false, false, false}, "ppRegAss7", {1, 2}},
        {{true, false, false, false, true, false}, "ppRegionAssinatura", {1, 5}},
        {{false, true, false, false, false, true}, "ppRegionAssinatura6", {2, 6}},
    };
    for (const Regiao& r : regioes)
        EXPECT_EQ(TDM_RGF_ANEXO1::regiaoAssinaturas(r.assina),
                  (RegiaoAssinaturas{QString::fromLatin1(r.regiao), r.visiveis}));

    struct Titulo {
        const char* tipo;
        const char* titulo;
        const char* poder;
    };
    const Titulo titulos[] = {
        {"C", "DEMONSTRATIVO CONSOLIDADO DA DESPESA COM PESSOAL", "MUNICÍPIO"},
        {"E", "DEMONSTRATIVO DA DESPESA COM PESSOAL - PODER EXECUTIVO", "MUNICÍPIO"},
        {"L", "DEMONSTRATIVO DA DESPESA COM PESSOAL - PODER LEGISLATIVO", "CÂMARA"},
        {"UG", "DEMONSTRATIVO DA DESPESA COM PESSOAL - FUNDO", "FUNDO"},
    };
    for (const Titulo& t : titulos) {
        // The three names are all strings, so a swap would compile: municipality, unit, chamber.
        // The unit's name appears both in its title and as its power.
        const TituloRgf1 r = TDM_RGF_ANEXO1::titulo(QString::fromLatin1(t.tipo), QStringLiteral("MUNICÍPIO"),
                                                    QStringLiteral("FUNDO"), QStringLiteral("CÂMARA"));
        EXPECT_EQ(r.titulo, QString::fromUtf8(t.titulo)) << t.tipo;
        EXPECT_EQ(r.poder, QString::fromUtf8(t.poder)) << t.tipo;
    }
    EXPECT_EQ(TDM_RGF_ANEXO1::textoPercentual(54.123), "54,12%");
}

// RR is left unset, so the value checked at the end must come from escolheTrajetoria().
LinhaTrajetoria trajetoria(int quad, int ano, const char* prazo) {
    LinhaTrajetoria l;
    l.QUAD = quad;
    l.ANO = ano;
    l.ENTIDADE = QStringLiteral("E");
    l.LAYOUT_STN = QStringLiteral("S");
    l.PRAZO = QString::fromLatin1(prazo);
    l.DTP_E = QStringLiteral("64,00%");
    l.EXED = QStringLiteral("10,00%");
    l.SEMESTRAL = QStringLiteral("N");
    return l;
}

// Which trajectory block a month shows: none in months without a period's
// end; one, two or three periods by where the month falls in the deadline.
TEST(Rgf1Relatorio, ChooseTheTrajectoryBlockOfTheMonth) {
    const QList<LinhaTrajetoria> primeiro = {trajetoria(1, 2024, "22024/32024")};
    struct Caso {
        int mes;
        int periodos;
    };
    for (const Caso& c : {Caso{2, 0}, Caso{10, 0}, Caso{4, 1}, Caso{6, 1}, Caso{8, 2}, Caso{12, 3}})
        EXPECT_EQ(TDM_RGF_ANEXO1::escolheTrajetoria(c.mes, 2024, false, primeiro, {}).periodos, c.periodos)
            << c.mes;
    // Without a stored trajectory no block is shown, even in a month that closes a period.
    EXPECT_EQ(TDM_RGF_ANEXO1::escolheTrajetoria(4, 2024, false, {}, {}).periodos, 0);
    // April shows the period just ended: QUAD 1 with the exercise's deadline.
    const BlocoTrajetoria abril = TDM_RGF_ANEXO1::escolheTrajetoria(4, 2024, false, primeiro, {});
    EXPECT_EQ(abril.linha.QUAD, 1);
    // The stored row says 22024/32024; the block carries a replaced deadline, with the period just
    // ended in both halves.
    EXPECT_EQ(abril.linha.PRAZO, "12024/12024");
    EXPECT_EQ(abril.linha.RR, "10,00%");
}

} // namespace
