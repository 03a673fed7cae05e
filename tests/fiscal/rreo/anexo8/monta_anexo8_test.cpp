/*
 * Checks how the Annex 8 builder picks its routines, lays out its rows, totals them and writes its
 * SQL. Most checks are tables of cases, one entry per exercise, layout and state, looped over so
 * that a failure names its case. The row tests follow the order of a computation: an Anexo8Run
 * describes the run, MONTA_LINHAS fills an AnnexRows from it, then values are set and
 * SetSomaLinhas totals them, or GetFiltro turns a row into a statement. Tests that execute SQL
 * create their own TestDatabase, so a column missing from the schema shows up as a database error.
 * Row counts and codes are literals, to be changed together with the rows.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/monta_anexo8.h"
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;

namespace {

// One expected answer of the dispatch. The rules stand in the order of the type numbers, type 1 at
// index 0. A null `linhas` means that no answer is expected at all, while an empty rule means that
// the combination exists but has nothing for that type, as type 7 in 2019.
struct CasoDespacho {
    int ano;
    const char* layout;
    const char* uf;
    const char* linhas; // nullptr: not available
    std::array<const char*, 7> regras;
};

// The dispatch by exercise, layout and state, including the cells that
// take another year's routine and the state layouts with rows but no rules.
TEST(Anexo8Despacho, ChoosesTheRowsAndRulesOfEachExerciseLayoutAndState) {
    // The same type number does not mean the same rule in each exercise. In the entries up to 2021
    // type 3 is the FUNDEB deduction and type 5 the restos; in those from 2022 type 3 is the
    // restos and type 5 the resources received. A new entry has to follow the order of its own
    // exercise.
    const CasoDespacho casos[] = {
        {2022,
         "S",
         "RS",
         "linhasRelatorio2022",
         {"retornaFiltroReceitaRS2022", "retornaFiltroDespesa2022", "retornaFiltroRestos2022",
          "retornaFiltroDisponibilidadeRS2022", "retornaFiltroRecursosRecebidos2022",
          "retornaFiltroIndicadorFundeb2022", "retornaFiltroConsorcio2022"}},
        {2022,
         "S",
         "SP",
         "linhasRelatorio2022",
         {"retornaFiltroReceita2022", "retornaFiltroDespesa2022", "retornaFiltroRestos2022",
          "retornaFiltroDisponibilidade2022", "retornaFiltroRecursosRecebidos2022",
          "retornaFiltroIndicadorFundeb2022", "retornaFiltroConsorcio2022"}},
        {2021,
         "N",
         "GO",
         "LinhasRelatorioEnsinoGO",
         {"FiltroReceitaEnsino2020", "FiltroDespesaEnsinoGO2020", "ValorDeducaoFundebGO2020",
          "ValorControleRecursosGO2021", "FiltroRestosEnsinoGO2020", "FiltroDisponibilidadeEnsinoGO2020",
          "FiltroConsorcioEnsino2020"}},
        {2020,
         "N",
         "PI",
         "LinhasRelatorioEnsino2019",
         {"FiltroReceitaEnsino2020", "FiltroDespesaEnsino2020", "ValorDeducaoFundeb2020",
          "ValorControleRecursos2020", "FiltroRestosEnsino2020", "FiltroDisponibilidadeEnsino2020",
          "FiltroConsorcioEnsino2020"}},
        {2021,
         "N",
         "PI",
         "LinhasRelatorioEnsino2019",
         {"FiltroReceitaEnsino2020", "FiltroDespesaEnsino2020", "ValorDeducaoFundeb2020",
          "ValorControleRecursos2020", "FiltroRestosEnsino2020", "FiltroDisponibilidadeEnsino2020",
          "FiltroConsorcioEnsino2020"}},
        {2019,
         "S",
         "SC",
         "LinhasRelatorioEnsino2019",
         {"FiltroReceitaEnsino2019", "FiltroDespesaEnsino2019", "ValorDeducaoFundeb2019",
          "ValorControleRecursos2019", "FiltroRestosEnsino2019", "FiltroDisponibilidadeEnsino2019", ""}},
        {2024,
         "S",
         "GO",
         "LinhasRelatorioEnsino2024",
         {"FiltroReceitaEnsino2023", "FiltroDespesaEnsino2023", "FiltroRestosEnsino2023",
          "FiltroDisponibilidadeEnsino2023", "FiltroRecursosRecebidosEnsino2023",
          "FiltroIndicadorFundebEnsino2023", "FiltroConsorcioEnsino2023"}},
        {2025,
         "S",
         "SC",
         "LinhasRelatorioEnsino2025",
         {"FiltroReceitaEnsino2025", "FiltroDespesaEnsino2025", "FiltroRestosEnsino2025",
          "FiltroDisponibilidadeEnsino2025", "FiltroRecursosRecebidosEnsino2023",
          "FiltroIndicadorFundebEnsino2025", "FiltroConsorcioEnsino2023"}},
        {2025,
         "N",
         "GO",
         "LinhasRelatorioEnsinoGO2023",
         {"FiltroReceitaEnsinoGO2023", "FiltroDespesaEnsinoGO2023", "FiltroRestosEnsinoGO2023",
          "FiltroDisponibilidadeEnsinoGO2023", "FiltroRecursosRecebidosEnsinoGO2023",
          "FiltroIndicadorFundebEnsinoGO2023", "FiltroConsorcioEnsino2023"}},
        {2018, "S", "SC", nullptr, {}},
        {2026, "S", "SC", nullptr, {}},
        {2023, "N", "MA", nullptr, {}},
        {2021, "N", "MA", nullptr, {}},
        {2022, "N", "GO", nullptr, {}},
        {2022, "N", "PI", nullptr, {}},
        {2023, "N", "PI", nullptr, {}},
        {2023, "X", "GO", nullptr, {}},
    };
    for (const CasoDespacho& caso : casos) {
        const auto d = TDmMontaAnexo8::despacho(caso.ano, QString::fromLatin1(caso.layout),
                                                QString::fromLatin1(caso.uf));
        const std::string nome = std::to_string(caso.ano) + caso.layout + caso.uf;
        // An unavailable combination must give an empty optional. The loop moves on here because
        // there is no value to read and the entry's rules are null pointers.
        if (!caso.linhas) {
            EXPECT_FALSE(d.has_value()) << nome;
            continue;
        }
        // ASSERT and not EXPECT: the next lines dereference the optional, so a missing answer ends
        // the whole test and the later cases do not run.
        ASSERT_TRUE(d.has_value()) << nome;
        EXPECT_EQ(d->linhas, QString::fromLatin1(caso.linhas)) << nome;
        // The array counts from 0 and the type numbers from 1, hence the `tipo + 1` in the
        // message: a failure at index 2 is reported as type 3.
        for (int tipo = 0; tipo < 7; ++tipo)
            EXPECT_EQ(d->regras.at(tipo), QString::fromLatin1(caso.regras.at(tipo)))
                << nome << " type " << tipo + 1;
    }
}

// The generation is chosen apart from the rows and rules. 2022 N GO has a generation here although
// the dispatch above gives nothing for it, so an answer from `geracao` does not prove that the
// layout is available.
TEST(Anexo8Despacho, ChoosesTheRoadOfEachExerciseLayoutAndState) {
    struct Caso {
        int ano;
        const char* layout;
        const char* uf;
        GeracaoAnexo8 geracao;
    };
    // The year alone does not decide. PI under layout N stays on Ate2020 even in 2024, and GO
    // under N goes from Ate2020 in 2022 straight to Desde2023 in 2023, while layout S passes
    // through Desde2021.
    const Caso casos[] = {
        {2020, "S", "SC", GeracaoAnexo8::Ate2020},   {2022, "N", "GO", GeracaoAnexo8::Ate2020},
        {2021, "N", "PI", GeracaoAnexo8::Ate2020},   {2024, "N", "PI", GeracaoAnexo8::Ate2020},
        {2021, "S", "SC", GeracaoAnexo8::Desde2021}, {2022, "S", "RS", GeracaoAnexo8::Desde2021},
        {2023, "S", "SC", GeracaoAnexo8::Desde2023}, {2023, "N", "GO", GeracaoAnexo8::Desde2023}};
    for (const Caso& c : casos)
        EXPECT_EQ(TDmMontaAnexo8::geracao(c.ano, QString::fromLatin1(c.layout), QString::fromLatin1(c.uf)),
                  c.geracao)
            << c.ano << c.layout << c.uf;
}

// The bimester arrives as text and yields one term for each bimester up to it. Each term carries
// its own leading plus, so the result can be appended to an SQL expression as it is, and bimester
// 0 appends nothing. Text that is not a number throws instead of giving an empty list, which would
// pass for "no alterations".
TEST(Anexo8Regras, ListTheBudgetAlterationsUpToTheBimester) {
    EXPECT_EQ(TDmMontaAnexo8::RetornaBIM(QStringLiteral("1")), QStringLiteral("+B.DOT_ALTER_1"));
    EXPECT_EQ(TDmMontaAnexo8::RetornaBIM(QStringLiteral("3")),
              QStringLiteral("+B.DOT_ALTER_1+B.DOT_ALTER_2+B.DOT_ALTER_3"));
    EXPECT_EQ(TDmMontaAnexo8::RetornaBIM(QStringLiteral("0")), QString());
    EXPECT_THROW(TDmMontaAnexo8::RetornaBIM(QStringLiteral("x")), std::invalid_argument);
}

// The paid amount of a sheet B: the line's condition inserted as it
// stands, the period end bound, never spliced.
TEST(Anexo8Regras, BuildThePaidAmountColumnWithTheEndDateBound) {
    const QString sql = TDmMontaAnexo8::MontaSqlPagoRateio(QStringLiteral("(D.CFPRO LIKE '12.361%')"));
    // The fragment opens with a comma and ends with a blank after its alias, so it fits between a
    // select list and the FROM that follows.
    EXPECT_TRUE(sql.startsWith(QStringLiteral(",COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V ")));
    EXPECT_TRUE(sql.contains(QStringLiteral("WHERE (D.CFPRO LIKE '12.361%')  AND V.DTLAN <= :DATA_FIM ")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" AND Y.FICHA = B.FICHA  AND D.EXTRA = 'N' ),0) AS "
                                            "DESPESA_PAGA_ACUMULADA ")));

    // The subquery refers to B.FICHA, an alias that the enclosing statement must supply, so the
    // fragment can only be run inside a select over DESDIS B. No sheet was inserted, so the result
    // is empty; the point is that the statement is accepted with its date bound.
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    auto q = abreConsulta(conexao, {QStringLiteral("SELECT B.FICHA") + sql + QStringLiteral("FROM DESDIS B"),
                                    {{QStringLiteral("DATA_FIM"), QDate(2024, 6, 30)}}});
    EXPECT_TRUE(q->isEmpty());
}

// Every listing statement, each exercise and line, with and without the
// December branch, runs on the schema with its dates bound.
TEST(Anexo8Listagens, RunOnTheSchemaForEveryExerciseAndLine) {
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    zuvera::test::fiscal::insereCliente(conexao, 2019);
    int preparados = 0;
    for (int ano = 2019; ano <= 2025; ++ano) {
        // The single client row is moved to the exercise under test before the module is built, so
        // that the table and the module's period agree on the year.
        conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(ano));
        TDM_RREO_ANEXO8 m(db.params(), ParametrosPeriodo::doBimestre(ano, 3));
        for (const QDate dataFim : {QDate(ano, 6, 30), QDate(ano, 12, 31)}) {
            // Up to 2021 there are 7 expense lines, from 2022 there are 11; the 6 revenue lines
            // are the same in number throughout.
            const int linhas = ano <= 2021 ? 7 : 11;
            for (int linha = 1; linha <= linhas + 6; ++linha) {
                const bool despesa = linha <= linhas;
                const int n = despesa ? linha : linha - linhas;
                const AnnexStatement s =
                    m.RETORNA_ENSINO(n, dataFim, despesa ? QStringLiteral("D") : QStringLiteral("R"));
                EXPECT_TRUE(s.sql.contains(QStringLiteral("<= :DATA_FIM")));
                EXPECT_EQ(s.params.value(QStringLiteral("DATA_FIM")).toDate(), dataFim);
                EXPECT_EQ(s.sql.contains(QStringLiteral("CALCULA_APAGAR")),
                          despesa && n == 3 && dataFim.month() == 12)
                    << ano << " line " << n;
                // The error is caught for each statement, so that one failure is reported with its
                // SQL and the remaining combinations still run.
                try {
                    abreConsulta(conexao, s);
                    ++preparados;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << ano << (despesa ? " D " : " R ") << n << ": " << e.text().toStdString()
                                  << "\n"
                                  << s.sql.toStdString();
                }
            }
        }
    }
    // Two end dates, three exercises of 13 lines and four of 17: 2 * (39 + 68) = 214 statements.
    // The count fails if the loops come to cover fewer lines.
    EXPECT_EQ(preparados, 2 * (3 * (7 + 6) + 4 * (11 + 6)));
}

// Lines 9 to 11 from 2022 leave out the run's inactive-staff elements,
// read on the listing's own alias.
TEST(Anexo8Listagens, LeaveTheInactiveStaffOutOfTheComplementLines) {
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    zuvera::test::fiscal::insereCliente(conexao, 2024);
    TDM_RREO_ANEXO8 m(db.params(), ParametrosPeriodo::doBimestre(2024, 3));

    const QString sql = m.RETORNA_ENSINO(10, QDate(2024, 6, 30), QStringLiteral("D")).sql;

    EXPECT_TRUE(
        sql.contains(QStringLiteral("(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.1.90.01%')")));
    // The alias D does not exist in this listing. The search cannot hit the right text by mistake,
    // since in DESDIS.CATEC_STN the letter before the dot is S.
    EXPECT_FALSE(sql.contains(QStringLiteral("D.CATEC_STN, D.CATEC")));
    // Each underscore in LIKE matches exactly one character, so '_._.71%' leaves out 3.1.71.70.00
    // as well as 3.3.71.70.00.
    EXPECT_TRUE(
        sql.endsWith(QStringLiteral(" AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '_._.71%')) ")));
    // A kind other than D or R gives an empty statement, not an error, so a caller has to test for
    // it before opening the query.
    EXPECT_TRUE(m.RETORNA_ENSINO(10, QDate(2024, 6, 30), QStringLiteral("X")).isEmpty());
    EXPECT_TRUE(m.RETORNA_ENSINO(2, QDate(2022, 2, 28), QStringLiteral("R"))
                    .sql.contains(QStringLiteral("LIKE '1721.50%'")));
    EXPECT_TRUE(m.RETORNA_ENSINO(2, QDate(2021, 2, 28), QStringLiteral("R"))
                    .sql.contains(QStringLiteral("LIKE '1728.01.1.1%'")));
}

} // namespace

namespace {

// A run with just the fields that the row layout needs. The layout and the end date keep their
// defaults, so a test for GO sets layout and state itself, and one that opens statements sets
// `dataFim`.
Anexo8Run nacional(int ano, bool depurador = false) {
    Anexo8Run r;
    r.ano = ano;
    r.bimestre = QStringLiteral("3");
    r.uf = QStringLiteral("SC");
    r.depuradorAtivo = depurador;
    return r;
}

// The codes in the order of the rows, not sorted, so that tests can check which row follows which.
QList<int> codigos(const AnnexRows& rows) {
    QList<int> c;
    for (const AnnexRows::Row& r : rows.rows())
        c.append(r.codigo());
    return c;
}

// The national rows from 2023: the consortium section only under the
// development switch; 2025 adds line 31.5 (code 159) before 31.6.
TEST(Anexo8LinhasNacionais, InsertTheRowsOfEachExercise) {
    struct Caso {
        int ano;
        bool depurador;
        qsizetype linhas;
        int ultima;
    };
    // The switch adds 25 rows in both exercises, 131 to 156 and 132 to 157, and moves the last
    // code from 108 to 133.
    for (const Caso& c :
         {Caso{2023, false, 131, 108}, Caso{2023, true, 156, 133}, Caso{2024, false, 131, 108},
          Caso{2025, false, 132, 108}, Caso{2025, true, 157, 133}}) {
        AnnexRows rows = TDmMontaAnexo8::novasLinhas();
        TDmMontaAnexo8::MONTA_LINHAS(nacional(c.ano, c.depurador), rows);
        const QList<int> cods = codigos(rows);
        EXPECT_EQ(cods.size(), c.linhas) << c.ano << c.depurador;
        EXPECT_EQ(cods.last(), c.ultima) << c.ano << c.depurador;
        EXPECT_FALSE(cods.contains(44));
        EXPECT_FALSE(cods.contains(62));
        EXPECT_EQ(cods.contains(159), c.ano == 2025);
        EXPECT_EQ(rows.rows().first().campos.value("TIPO_IMPRESSAO").toString(), QStringLiteral("1"));
    }
    AnnexRows de2025 = TDmMontaAnexo8::novasLinhas();
    TDmMontaAnexo8::MONTA_LINHAS(nacional(2025), de2025);
    const QList<int> cods = codigos(de2025);
    // Codes are not in ascending order on the report: 159 stands between 82 and 83. Code that
    // needs a row's place must use its position, never its code.
    EXPECT_EQ(cods.at(cods.indexOf(82) + 1), 159);
    EXPECT_EQ(cods.at(cods.indexOf(159) + 1), 83);
    const auto* l83 = de2025.find(83);
    EXPECT_EQ(l83->campos.value("NIVEL_2").toInt(), 6);
    EXPECT_EQ(l83->campos.value("DESCRICAO").toString(),
              QStringLiteral("  31.6- OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"));
    EXPECT_EQ(l83->filtro(), kFiltroSql);
    EXPECT_EQ(de2025.find(17)->campos.value("TIPO_RELATORIO").toString(), QStringLiteral("RECEITA_IMPOSTOS"));
}

// GO from 2023: the national rows of 2023 without 21.1.1 and 21.1.2, line
// 21.1 computed, and group 15 writing only line 21.
TEST(Anexo8LinhasNacionais, InsertGosRowsFrom2023) {
    for (int ano : {2023, 2025}) {
        Anexo8Run r = nacional(ano);
        r.layout = QStringLiteral("N");
        r.uf = QStringLiteral("GO");
        AnnexRows rows = TDmMontaAnexo8::novasLinhas();
        TDmMontaAnexo8::MONTA_LINHAS(r, rows);
        const QList<int> cods = codigos(rows);
        // The 131 national rows of 2023 less the two left out. 2025 gives the same 129, since GO
        // does not take the row with code 159 either.
        EXPECT_EQ(cods.size(), 129) << ano;
        EXPECT_EQ(cods.last(), 108);
        EXPECT_FALSE(cods.contains(154) || cods.contains(155) || cods.contains(159));
        EXPECT_EQ(rows.find(153)->filtro(), kFiltroSql);
        EXPECT_EQ(rows.find(19)->campos.value("DESCRICAO").toString(),
                  QStringLiteral("6- RECEITAS DO FUNDEB RECEBIDAS"));
        EXPECT_EQ(rows.find(1)->campos.value("LAYOUT_STN").toString(), QStringLiteral("N"));

        for (const auto& [codigo, v] : {std::pair{153, 10.0}, std::pair{156, 5.0}})
            rows.setValue(*rows.find(codigo), anexo8::DEMP, v);
        TDmMontaAnexo8::SetSomaLinhas(r, rows, 15);
        EXPECT_DOUBLE_EQ(rows.value(*rows.find(152), anexo8::DEMP), 15);
        EXPECT_DOUBLE_EQ(rows.value(*rows.find(153), anexo8::DEMP), 10) << "line 21.1 is not a total";

        r.depuradorAtivo = true;
        // The same store is filled a second time. 154 is 129 plus the 25 consortium rows, so the
        // call replaces the earlier rows; appending would leave 283.
        TDmMontaAnexo8::MONTA_LINHAS(r, rows);
        EXPECT_EQ(rows.rows().size(), 154);
    }
}

// Line 28 adds line 25 in 2023 and subtracts it from 2024; line 31 takes
// line 31.5 from 2025.
TEST(Anexo8LinhasNacionais, EvaluateTheSumGroupsOfEachExercise) {
    struct Caso {
        int ano;
        double linha28;
        double linha31;
    };
    for (const Caso& c : {Caso{2023, 100 + 10 - 5 + 7 - 0 - 1, 5}, Caso{2024, 100 + 10 - 5 - 7 - 0 - 1, 5},
                          Caso{2025, 100 + 10 - 5 - 7 - 0 - 1, 1005}}) {
        const Anexo8Run r = nacional(c.ano);
        AnnexRows rows = TDmMontaAnexo8::novasLinhas();
        TDmMontaAnexo8::MONTA_LINHAS(r, rows);
        const std::pair<int, double> valores[] = {{63, 100}, {157, 10}, {64, 5},    {65, 7},
                                                  {67, 1},   {83, 5},   {159, 1000}};
        for (const auto& [codigo, v] : valores)
            if (AnnexRows::Row* row = rows.find(codigo))
                rows.setValue(*row, anexo8::VALOR, v);
        TDmMontaAnexo8::SetSomaLinhas(r, rows, 7);
        TDmMontaAnexo8::SetSomaLinhas(r, rows, 9);
        TDmMontaAnexo8::SetSomaLinhas(r, rows, 16);
        EXPECT_DOUBLE_EQ(rows.value(*rows.find(68), anexo8::VALOR), c.linha28) << c.ano;
        EXPECT_DOUBLE_EQ(rows.value(*rows.find(84), anexo8::VALOR), c.linha31) << c.ano;
    }
}

} // namespace

namespace {

// Every revenue statement of 2023 and 2024 runs on the schema with its one row.
TEST(Anexo8Receitas2023, RunOnTheSchemaForEveryRevenueLine) {
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    int preparados = 0;
    for (int ano : {2023, 2024}) {
        Anexo8Run r = nacional(ano);
        r.dataFim = QDate(ano, 6, 30);
        AnnexRows rows = TDmMontaAnexo8::novasLinhas();
        TDmMontaAnexo8::MONTA_LINHAS(r, rows);
        for (const AnnexRows::Row& row : rows.rows()) {
            const QString secao = row.campos.value("TIPO_RELATORIO").toString();
            // Only rows that take their figures from a statement have one to run; totals and the
            // sections outside revenue are passed over.
            if (row.filtro() != kFiltroSql || (secao != u"RECEITA_IMPOSTOS" && secao != u"RECEITA_FUNDEB" &&
                                               secao != u"RECEITA_ADICIONAIS"))
                continue;
            const FiltroAnexo8 f = TDmMontaAnexo8::GetFiltro(r, row.codigo(), 1);
            try {
                // The tables are empty, and still one record must come back: a reader of these
                // statements can take the fields without checking for an empty result.
                EXPECT_EQ(abreConsulta(conexao, f.consulta)->recordCount(), 1);
                ++preparados;
            } catch (const zuvera::dataset::DatabaseError& e) {
                ADD_FAILURE() << ano << " line " << row.codigo() << ": " << e.text().toStdString();
            }
        }
    }
    // 34 revenue lines in each of the two exercises. Without this count, a renamed section would
    // make the loop skip its rows and the test pass with nothing checked.
    EXPECT_EQ(preparados, 2 * 34);
}

// A revenue net of its deductions up to the period's end; line 4 the FUNDEB
// deductions with their sign inverted; records not budgetary left out.
TEST(Anexo8Receitas2023, NetTheRevenueOfItsDeductionsAndInvertLineFour) {
    zuvera::test::TestDatabase db;
    Connection conexao(db.params());
    using zuvera::test::insertRow;
    const auto receita = [&](int ficha, const char* codre, double totor, const char* extra = "N") {
        insertRow(conexao, "RECDIS",
                  {{"FICHA", ficha}, {"CODRE", codre}, {"TOTOR", totor}, {"EXTRA", extra}});
    };
    // `deduz` names the sheet that a deduction is taken from; left out, it is stored as null and
    // the entry is a plain receipt.
    const auto arrecada = [&](int n, int ficha, QDate dia, double valor, const QVariant& deduz = {}) {
        insertRow(conexao, "RECEIT",
                  {{"NLANC", n}, {"FICHA", ficha}, {"DTLAN", dia}, {"VAREC", valor}, {"FICHADEDUZ", deduz}});
    };
    receita(1, "1112.50.0.1", 1000);
    receita(2, "9112.50.0.1", 0);
    receita(3, "95.1", -500);
    receita(4, "1112.50.0.2", 7777, "S");
    arrecada(1, 1, QDate(2024, 2, 1), 300);
    // Dated after 30 June, so these 50 must not reach the accumulated figure.
    arrecada(2, 1, QDate(2024, 8, 1), 50);
    arrecada(3, 2, QDate(2024, 2, 1), -30, 1);
    arrecada(4, 3, QDate(2024, 3, 1), -120);
    arrecada(5, 4, QDate(2024, 3, 1), 999);
    insertRow(conexao, "RECALP", {{"FICHA", 1}, {"DTLAN", QDate(2024, 3, 1)}, {"VALOR", 200}});
    insertRow(conexao, "RECORC_DEDUCOES", {{"CODRE_REF", "9112.50.0.1"}, {"FICHA", 1}, {"VALOR", -100}});
    Anexo8Run r = nacional(2024);
    r.dataFim = QDate(2024, 6, 30);

    struct Caso {
        int codigo;
        double previsto, atualizado, acumulado;
    };
    // Code 2: 1000 less the 100 of budgeted deductions is 900 forecast, plus the 200 alteration
    // 1100 updated, and 300 less 30 is 270 collected. Code 17 turns the -500 and -120 of sheet 3
    // into 500 and 120. The 7777 and 999 of sheet 4, marked S, appear in neither.
    for (const Caso& c : {Caso{2, 900, 1100, 270}, Caso{17, 500, 500, 120}}) {
        auto q = abreConsulta(conexao, TDmMontaAnexo8::GetFiltro(r, c.codigo, 1).consulta);
        EXPECT_DOUBLE_EQ(q->fieldByName(u"VlPrevisto").asFloat(), c.previsto) << c.codigo;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"VlAtualizado").asFloat(), c.atualizado) << c.codigo;
        EXPECT_DOUBLE_EQ(q->fieldByName(u"VlAcumulado").asFloat(), c.acumulado) << c.codigo;
    }
}

} // namespace
