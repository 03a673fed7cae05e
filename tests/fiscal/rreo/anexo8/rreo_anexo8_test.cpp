/*
 * Runs the Annex 8 calculation against a throwaway database and compares the stored rows, the
 * run's status and its error log with figures worked out by hand. A small catalogue of lines and
 * rules stands in for the real layouts, and its rules return constants or simple revenue sums, so
 * each expected value can be traced back to its input. The usual path is to insert a client and
 * its revenue, build a module for a year and bimester, call CALCULA_ANEXO8 and read ANEXO_RREO_08
 * back. Many cases first plant an old row, whose survival or replacement shows whether the run
 * touched the table. The module is built on connection parameters or on the caller's open
 * connection, and the transaction cases depend on that difference.
 */
#include "data/funcoes.h"
#include "fiscal/annex_factory.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/support/annex_fixture.h"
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

// The first two numbers come from splitting the code into tens and units, so 106 gives 10 and 6,
// and 52 gives 5 and 2. With soDepurador set, the line is computed only when the run's development
// switch is on.
LinhaAnexo8 linha(const QString& secao, int codigo, const QString& filtro, bool soDepurador = false) {
    return {secao,
            {codigo / 10, codigo % 10, 0, codigo, QStringLiteral("Linha %1").arg(codigo), filtro, "1"},
            soDepurador};
}

// A small layout from 2023 on the real loop: two taxes and their total,
// the FUNDEB revenue, the indicator of line 16, the cash line 106 and a
// consortium line only the development switch computes.
struct Teste2023 {
    // Modules receive this catalogue by address, so it has to outlive each module built on it.
    CatalogoAnexo8 catalogo;
    // The list grows over all runs of a test and is not cleared between them, so a check that a
    // rule was not asked must come before the run that asks it. The rules write to it through a
    // captured this, so a copied or moved Teste2023 would leave them pointing at the old object.
    QStringList consultadas; // "<type>:<code>" of every rule asked

    Teste2023() {
        using namespace anexo8;
        const LinhasAnexo8 layout = {
            {linha(RECEITA_IMPOSTOS, 1, kFiltroSoma), linha(RECEITA_IMPOSTOS, 2, kFiltroSql),
             linha(RECEITA_IMPOSTOS, 3, kFiltroSql), linha(RECEITA_FUNDEB, 26, kFiltroSql),
             linha(INDICADOR_FUNDEB_212, 52, kFiltroSoma), linha(DISPONIBILIDADE, 106, kFiltroSql),
             linha(DESPESA_EDUCACAO, 120, kFiltroSql, true)},
            {{1, {1, "2+3+"}, AvaliadorSoma::Soma}}};
        // The same layout goes under each year's name, so differences between years in the results
        // come from the module and not from the lines.
        for (const char* nome : {"LinhasRelatorioEnsino2023", "LinhasRelatorioEnsino2024",
                                 "LinhasRelatorioEnsino2025", "LinhasRelatorioEnsinoGO2023"})
            catalogo.linhas[QString::fromLatin1(nome)] = layout;
        // Revenue of a line: what its revenue code collected up to the period's end.
        const RegraAnexo8 receita = [this](const Anexo8Run&, int codigo) {
            consultadas << QStringLiteral("1:%1").arg(codigo);
            // VlAtualizado is twice VlAcumulado so that swapped columns would show: code 2 gives
            // 400.5 and 200.25. COALESCE turns a code without revenue into 0 instead of null. The
            // rule binds a date in 2099, far beyond the fixture's revenue of 1 February.
            return FiltroAnexo8{{QStringLiteral("SELECT 2 * COALESCE(SUM(R.VAREC), 0) AS VlAtualizado, "
                                                "COALESCE(SUM(R.VAREC), 0) AS VlAcumulado FROM RECEIT R "
                                                "INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                                                "WHERE D.CODRE = :CODRE AND R.DTLAN <= :DATA_FIM"),
                                 {{QStringLiteral("CODRE"), QString::number(codigo)},
                                  {QStringLiteral("DATA_FIM"), QDate(2099, 1, 1)}}},
                                {}};
        };
        // RDB$DATABASE is Firebird's one-row system table, so the query yields exactly one row of
        // constants whatever the fixture holds.
        const RegraAnexo8 caixa = [this](const Anexo8Run&, int codigo) {
            consultadas << QStringLiteral("4:%1").arg(codigo);
            return FiltroAnexo8{
                {QStringLiteral("SELECT CAST(90 AS DOUBLE PRECISION) AS FUNDEB, CAST(5 AS DOUBLE "
                                "PRECISION) AS SALARIO_EDUCACAO FROM RDB$DATABASE"),
                 {}},
                {}};
        };
        // The unprocessed commitments are asked for in the sixth bimester only.
        const RegraAnexo8 consorcio = [this](const Anexo8Run& r, int codigo) {
            consultadas << QStringLiteral("7:%1").arg(codigo);
            // When the run carries no text for unprocessed commitments, the column is absent from
            // the result altogether, not merely zero.
            const QString naoProcessada =
                r.SQL_RPNAOPROCESSADO.isEmpty() ? QString() : QStringLiteral(", 7 AS NPROCESSADA");
            // Each column has its own value from 1 to 5, so a value stored in the wrong column is
            // recognisable.
            return FiltroAnexo8{
                {QStringLiteral("SELECT 1 AS DOT_INICIAL, 2 AS DOT_ATUAL, 3 AS DEMP_ACUMULADA, "
                                "4 AS DLIQ_ACUMULADA, 5 AS DPAG_ACUMULADA") +
                     naoProcessada + QStringLiteral(" FROM RDB$DATABASE"),
                 {}},
                {}};
        };
        // There is no Ensino2024 here although a 2024 layout exists: runs for 2024 use the 2023
        // rules.
        for (const char* sufixo : {"Ensino2023", "Ensino2025", "EnsinoGO2023"}) {
            const QString s = QString::fromLatin1(sufixo);
            catalogo.regras[QStringLiteral("FiltroReceita") + s] = receita;
            catalogo.regras[QStringLiteral("FiltroDisponibilidade") + s] = caixa;
            // These names are registered with an empty rule, because no line of the layout queries
            // them. A line added to one of their sections with kFiltroSql would need a real rule
            // here.
            for (const char* outra :
                 {"FiltroDespesa", "FiltroRestos", "FiltroRecursosRecebidos", "FiltroIndicadorFundeb"})
                catalogo.regras[QString::fromLatin1(outra) + s] = {};
        }
        // Only the 2023 set has a consortium rule, so the development switch can be tried with
        // 2023 and 2024 but not with 2025 or the GO layout.
        catalogo.regras[QStringLiteral("FiltroConsorcioEnsino2023")] = consorcio;
    }
};

// GoogleTest builds a new fixture for each test, so rows, logged errors and asked rules never
// carry over from one test to another. Within one test they do.
class Anexo8Test : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    // Built from db, so it must stay declared after it; destruction in reverse order also closes
    // this connection before the database object goes.
    Connection conexao{db.params()};
    // Collects the errors a run logs and the reports it shows, through the context handed to each
    // module.
    zuvera::test::fiscal::RegistroAnexo registro;
    Teste2023 regras;

    // Sets up the client for one year and state, with a revenue record for each of the codes 2, 3
    // and 26.
    void cliente(int ano, const char* uf = "SC") {
        zuvera::test::fiscal::insereCliente(conexao, ano, QString::fromLatin1(uf));
        // FICHA links the two tables and equals the code. The amounts are 200.25, 300.25 and
        // 2600.25; a quarter is exact in binary, so the sums compare without rounding noise.
        for (int codre : {2, 3, 26}) {
            insertRow(conexao, "RECDIS",
                      {{"FICHA", codre}, {"CODRE", QString::number(codre)}, {"EXTRA", "N"}});
            insertRow(conexao, "RECEIT",
                      {{"NLANC", codre},
                       {"FICHA", codre},
                       {"DTLAN", QDate(ano, 2, 1)},
                       {"VAREC", 100.0 * codre + 0.25}});
        }
    }
    // Passes connection parameters and not conexao, so the module works on a connection of its own
    // and sees only committed rows. It also keeps the address of the fixture's catalogue and must
    // not outlive the fixture.
    std::unique_ptr<TDM_RREO_ANEXO8> modulo(int ano, int bimestre, const char* layout = "S",
                                            DigitadosAnexo8 digitados = {}, bool depurador = false) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        p.layoutStn = QString::fromLatin1(layout);
        AnnexContext contexto = registro.contexto();
        contexto.depuradorAtivo = depurador;
        return std::make_unique<TDM_RREO_ANEXO8>(db.params(), p, digitados, contexto, &regras.catalogo);
    }
    // Gives the stored rows of one bimester and layout, keyed by line code. The year is not part
    // of the filter, so a test that changes year under the same bimester reads whatever the last
    // run left.
    std::map<int, QVariantMap> armazenado(const char* bimestre, const char* layout = "S") {
        return zuvera::test::fiscal::linhasGravadas(
            conexao, QStringLiteral("SELECT * FROM ANEXO_RREO_08 WHERE BIMESTRE = :B AND LAYOUT_STN = :L"),
            {{QStringLiteral("B"), QString::fromLatin1(bimestre)},
             {QStringLiteral("L"), QString::fromLatin1(layout)}});
    }
    // Plants a row under code 2, which the layout also computes. After a successful run it reads
    // 200.25 for the fixture's revenue, so finding the planted value again means that the table
    // was left alone or restored.
    void linhaAntiga(const char* bimestre, const char* layout, double valor) {
        insertRow(conexao, "ANEXO_RREO_08",
                  {{"BIMESTRE", bimestre}, {"CODIGO", 2}, {"LAYOUT_STN", layout}, {"ACUMULADA", valor}});
    }
};

TEST_F(Anexo8Test, ComputesTheLinesSumsAndDerivedLinesAndReplacesTheStoredSet) {
    cliente(2023);
    linhaAntiga("2", "S", 9999);
    auto m = modulo(2023, 2);

    ASSERT_TRUE(m->CALCULA_ANEXO8(false)) << m->mensagem().toStdString();
    // A second module repeats the same period. The set must still hold six rows, so the run has to
    // delete its earlier rows before storing.
    ASSERT_TRUE(modulo(2023, 2)->CALCULA_ANEXO8(false));

    const auto linhas = armazenado("2");
    ASSERT_EQ(linhas.size(), 6u) << "one set, without the consortium line";
    EXPECT_DOUBLE_EQ(linhas.at(2).value(QStringLiteral("ACUMULADA")).toDouble(), 200.25);
    EXPECT_DOUBLE_EQ(linhas.at(2).value(QStringLiteral("DOT_ATUAL")).toDouble(), 400.5);
    EXPECT_DOUBLE_EQ(linhas.at(1).value(QStringLiteral("ACUMULADA")).toDouble(), 200.25 + 300.25);
    EXPECT_DOUBLE_EQ(linhas.at(1).value(QStringLiteral("PERC1")).toDouble(), 50);
    // Line 16 takes the law's half of the VAAT complement before 2024.
    EXPECT_DOUBLE_EQ(linhas.at(52).value(QStringLiteral("VALOR")).toDouble(),
                     zuvera::Arredonda(2600.25 * 0.5, 2));
    EXPECT_DOUBLE_EQ(linhas.at(106).value(QStringLiteral("FUNDEB")).toDouble(), 90);
    EXPECT_EQ(linhas.at(26).value(QStringLiteral("TIPO_RELATORIO")).toString(),
              QStringLiteral("RECEITA_FUNDEB"));
    EXPECT_TRUE(linhas.at(26).value(QStringLiteral("NIVEL_4")).isNull());
    EXPECT_EQ(linhas.at(26).value(QStringLiteral("TIPO_IMPRESSAO")).toString(), QStringLiteral("1"));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Calculado);
    // Checks the log of asked rules and not only the table, so a rule that ran and had its row
    // dropped would also fail.
    EXPECT_FALSE(regras.consultadas.contains(QStringLiteral("7:120")));
}

// With no share typed, line 16 requires half the complement up to 2023 and
// nothing from 2024; a typed share applies from 2024.
TEST_F(Anexo8Test, TakesTheTypedEarlyChildhoodShareOnlyFrom2024) {
    // typed is a percentage as the user enters it, while fator is the resulting share: 80 becomes
    // 0.8.
    struct Caso {
        int ano;
        double typed;
        double fator;
    };
    // The base is the 2600.25 of code 26. In 2023 a typed 80 changes nothing and half is taken,
    // 1300.125 before rounding; in 2024 the same 80 gives 2080.2, and 0 gives 0.
    for (const Caso& caso :
         {Caso{2023, 0, 0.5}, Caso{2023, 80, 0.5}, Caso{2024, 0, 0}, Caso{2024, 80, 0.8}}) {
        // The client's tables are emptied so that cliente can insert the same keys for the next
        // year. ANEXO_RREO_08 needs no clearing, because each successful run replaces the set of
        // bimester 3.
        conexao.execute(QStringLiteral("DELETE FROM CADCLI"));
        conexao.execute(QStringLiteral("DELETE FROM RECEIT"));
        conexao.execute(QStringLiteral("DELETE FROM RECDIS"));
        conexao.execute(QStringLiteral("DELETE FROM PARAMSTN"));
        conexao.execute(QStringLiteral("DELETE FROM TABEMPRESA"));
        cliente(caso.ano);
        DigitadosAnexo8 d;
        d.linha16PerComplemento = caso.typed;
        ASSERT_TRUE(modulo(caso.ano, 3, "S", d)->CALCULA_ANEXO8(false));
        EXPECT_DOUBLE_EQ(armazenado("3").at(52).value(QStringLiteral("VALOR")).toDouble(),
                         zuvera::Arredonda(2600.25 * caso.fator, 2))
            << caso.ano << " " << caso.typed;
    }
}

TEST_F(Anexo8Test, AsksForTheConsortiumLinesOnlyWithTheDevelopmentSwitch) {
    cliente(2024);

    ASSERT_TRUE(modulo(2024, 6)->CALCULA_ANEXO8(false));
    // Must stand before the run with the switch on, since that run adds "7:120" to the same list.
    EXPECT_FALSE(regras.consultadas.contains(QStringLiteral("7:120")));
    EXPECT_FALSE(armazenado("6").count(120));

    ASSERT_TRUE(modulo(2024, 6, "S", {}, true)->CALCULA_ANEXO8(false));
    EXPECT_TRUE(regras.consultadas.contains(QStringLiteral("7:120")));
    // The 7 comes from NPROCESSADA, which the rule adds only because this is the sixth bimester;
    // an earlier one would not supply the column.
    EXPECT_DOUBLE_EQ(armazenado("6").at(120).value(QStringLiteral("RP_NAO_PROCESSADO")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(armazenado("6").at(120).value(QStringLiteral("DPAG_ACUMULADA")).toDouble(), 5);
}

// A row the database refuses rolls the run back: the old rows stay, the
// run says it failed, once, in the error log.
TEST_F(Anexo8Test, KeepsTheStoredRowsWhenARowIsRefused) {
    cliente(2024);
    linhaAntiga("3", "S", 1234);
    zuvera::test::fiscal::recusaLinha(conexao, QStringLiteral("ANEXO_RREO_08"),
                                      QStringLiteral("NEW.CODIGO = 106"));
    auto m = modulo(2024, 3);

    EXPECT_FALSE(m->CALCULA_ANEXO8(false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_TRUE(m->mensagem().contains(QStringLiteral("linha recusada"))) << m->mensagem().toStdString();
    EXPECT_EQ(registro.erros.size(), 1);
    const auto linhas = armazenado("3");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(linhas.at(2).value(QStringLiteral("ACUMULADA")).toDouble(), 1234);
}

TEST_F(Anexo8Test, LeavesTheTableUnchangedWithoutSaving) {
    cliente(2024);
    linhaAntiga("3", "S", 1234);

    // The second argument asks for a calculation without saving; the run still counts as
    // successful.
    ASSERT_TRUE(modulo(2024, 3)->CALCULA_ANEXO8(false, true));

    const auto linhas = armazenado("3");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(linhas.at(2).value(QStringLiteral("ACUMULADA")).toDouble(), 1234);
}

// Checks that refuse a run come before anything is touched.
TEST_F(Anexo8Test, RefusesABadBimesterOrLayoutCodeBeforeTouchingTheRows) {
    cliente(2024);
    linhaAntiga("3", "S", 1234);
    ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, 3);
    // doBimestre builds a valid period first and the bad value is written over it, because
    // bimesters run from 1 to 6. The constructor itself throws, so no module ever exists.
    p.periodo = QStringLiteral("7");
    EXPECT_THROW(TDM_RREO_ANEXO8(db.params(), p), ParametroInvalido);

    // A bad layout code passes the constructor and is refused only by CALCULA_ANEXO8, which
    // returns false with status Bloqueado instead of throwing.
    auto m = modulo(2024, 3, "SP");
    EXPECT_FALSE(m->CALCULA_ANEXO8(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Bloqueado);
    EXPECT_EQ(armazenado("3").size(), 1u);
}

// Where no rules exist the run says the layout is not available and
// deletes nothing.
TEST_F(Anexo8Test, AnswersNotAvailableWhereNoRulesExist) {
    struct Caso {
        int ano;
        const char* layout;
        const char* uf;
        const char* texto;
    };
    // The years on both sides of the supported range fail for the national layout. The state
    // layouts fail by state and year: GO is missing in 2022, though it runs in 2024.
    const Caso casos[] = {
        {2026, "S", "SC", "Layout do Anexo 8 do RREO não disponível para o exercício 2026."},
        {2018, "S", "SC", "Layout do Anexo 8 do RREO não disponível para o exercício 2018."},
        {2024, "N", "MA", "Layout estadual (MA) do Anexo 8 do RREO não disponível para o exercício 2024."},
        {2022, "N", "GO", "Layout estadual (GO) do Anexo 8 do RREO não disponível para o exercício 2022."},
        {2023, "N", "PI", "Layout estadual (PI) do Anexo 8 do RREO não disponível para o exercício 2023."},
    };
    for (const Caso& caso : casos) {
        conexao.execute(QStringLiteral("DELETE FROM CADCLI"));
        // Only the client row is inserted, without revenue: the refusal needs no more than the
        // year and the state.
        insertRow(conexao, "CADCLI",
                  {{"EMPRESA", 1}, {"MEXER", QString::number(caso.ano)}, {"EST", caso.uf}});
        // The run deletes nothing, so the planted row of the previous case is still there and has
        // to be removed by hand.
        conexao.execute(QStringLiteral("DELETE FROM ANEXO_RREO_08"));
        linhaAntiga("3", caso.layout, 1234);
        // Cleared for each case, because the check below compares the whole list and so also
        // proves that the message is logged once.
        registro.erros.clear();
        auto m = modulo(caso.ano, 3, caso.layout);

        EXPECT_FALSE(m->CALCULA_ANEXO8(false));

        EXPECT_EQ(m->situacao(), SituacaoAnexo::NaoDisponivel) << caso.ano << caso.layout << caso.uf;
        EXPECT_EQ(registro.erros, QStringList{QString::fromUtf8(caso.texto)});
        EXPECT_EQ(armazenado("3", caso.layout).size(), 1u);
    }
}

// GO's state layout asks for unprocessed commitments and takes committed
// amounts in every bimester, and keeps its rows beside the national ones.
TEST_F(Anexo8Test, RunsGosStateLayoutBesideTheNationalRows) {
    cliente(2024, "GO");
    // Both modules share the client, year and bimester and differ only in layout code, so the six
    // rows stored under each code show that neither run deletes the other's set.
    auto nacional = modulo(2024, 2);
    auto go = modulo(2024, 2, "N");

    ASSERT_TRUE(nacional->CALCULA_ANEXO8(false));
    ASSERT_TRUE(go->CALCULA_ANEXO8(false)) << go->mensagem().toStdString();

    // The second bimester is what separates the two: the national layout leaves this text empty
    // before the sixth, while GO's fills it.
    EXPECT_TRUE(nacional->run().SQL_RPNAOPROCESSADO.isEmpty());
    EXPECT_EQ(nacional->run().VALOR_A_PEGAR, QStringLiteral("DLIQ_ACUMULADA"));
    EXPECT_TRUE(go->run().SQL_RPNAOPROCESSADO.contains(QStringLiteral("AS NPROCESSADA")));
    EXPECT_EQ(go->run().VALOR_A_PEGAR, QStringLiteral("DEMP_ACUMULADA"));
    EXPECT_EQ(armazenado("2", "S").size(), 6u);
    EXPECT_EQ(armazenado("2", "N").size(), 6u);
    EXPECT_EQ(go->relatorioLigado(), GeracaoAnexo8::Desde2023);
}

// The set-up's filter texts by exercise and account classification.
TEST_F(Anexo8Test, BuildsTheFilterTextsOfTheRun) {
    cliente(2025);
    // Has to be changed before the run, which chooses its account-type filter and the DESCON join
    // from this setting.
    conexao.execute(QStringLiteral("UPDATE PARAMSTN SET TIPO_CONTA = 'S'"));
    auto m = modulo(2025, 6);
    ASSERT_TRUE(m->CALCULA_ANEXO8(false)) << m->mensagem().toStdString();
    const Anexo8Run& r = m->run();

    // COALESCE falls back to the client's own CATEC where no CATEC_STN is filled in.
    EXPECT_TRUE(r.EXCETO_CATEC.startsWith(
        QStringLiteral(" (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.01%') AND")));
    EXPECT_TRUE(r.EXCETO_CATEC.contains(QStringLiteral("NOT LIKE '3.1.91.13.23%')")));
    EXPECT_FALSE(r.EXCETO_CATEC.contains(QStringLiteral("3.1.90.92.59")));
    // Counts the connectives in the list, so an account lost from it or added to it changes the
    // number.
    EXPECT_EQ(r.INATIVOS_CATEC.count(QStringLiteral(" OR")), 23);
    EXPECT_TRUE(r.EXCETO_CATEC_GO_2.endsWith(QStringLiteral("NOT LIKE '4.6.71%') ")));
    EXPECT_EQ(r.FILTRO_TIPO_CONTA_FU, QStringLiteral(" D.TIPO IN ('FU', 'FA') "));
    EXPECT_EQ(r.FILTRO_INNER_TIPOCONTA, QStringLiteral("    INNER JOIN DESCON D ON D.CONTA = R.CONTA "));
    EXPECT_FALSE(r.SQL_RPNAOPROCESSADO.isEmpty());
}

// A layout whose routines this version lacks fails clearly before
// anything is deleted.
TEST_F(Anexo8Test, FailsClearlyForALayoutThisVersionLacks) {
    // The exercise 2021 is one the module knows, but the fixture's catalogue has no lines for it.
    // That makes the run Falhou, unlike the NaoDisponivel of years without rules, and the message
    // names the absent routine.
    cliente(2021);
    linhaAntiga("3", "S", 1234);
    auto m = modulo(2021, 3);

    EXPECT_FALSE(m->CALCULA_ANEXO8(false));

    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_TRUE(m->mensagem().contains(QStringLiteral("linhasRelatorio2021"))) << m->mensagem().toStdString();
    EXPECT_EQ(armazenado("3").size(), 1u);
}

TEST_F(Anexo8Test, PrintsWithTheReportOfItsRoadAfterSaving) {
    cliente(2024);
    auto m = modulo(2024, 2);

    ASSERT_TRUE(m->CALCULA_ANEXO8(true)) << m->mensagem().toStdString();

    ASSERT_EQ(registro.relatorios.shown.size(), 1);
    // The 2024 exercise prints with the report of 2023, as it also shares that year's rules.
    EXPECT_EQ(registro.relatorios.shown.first().report.name, QStringLiteral("Relatorio_2023"));
}

// The loop from 2023 stores each section's columns: the resources received
// net of what was committed, the unpaid commitments by the divisor, the
// surplus indicator's first-quarter column from the third bimester, and the
// typed cash adjustments beside line 106.
TEST_F(Anexo8Test, StoresTheColumnsOfEachSectionFrom2023) {
    using namespace anexo8;
    // Replaces the fixture's catalogue for this test, so that every column has a known constant
    // behind it.
    CatalogoAnexo8 catalogo;
    catalogo.linhas[QStringLiteral("LinhasRelatorioEnsino2024")] = {
        {linha(RECURSOS_RECEBIDOS, 31, kFiltroSql), linha(RECURSOS_RECEBIDOS, 32, kFiltroSql),
         linha(INDICADOR_FUNDEB_25, 56, kFiltroSql), linha(RESTOS, 71, kFiltroSql),
         linha(DISPONIBILIDADE, 105, kFiltroSql), linha(DISPONIBILIDADE, 106, kFiltroSql)},
        {}};
    // Builds a rule that answers one row of the given columns, with {C} replaced by the line code.
    // The lambda keeps only the pointer to the text, so it must be given string literals or text
    // that lives as long as the catalogue.
    const auto constante = [](const char* colunas) {
        return RegraAnexo8([colunas](const Anexo8Run&, int codigo) {
            return FiltroAnexo8{{QStringLiteral("SELECT %1 FROM RDB$DATABASE")
                                     .arg(QString::fromLatin1(colunas))
                                     .replace(QStringLiteral("{C}"), QString::number(codigo)),
                                 {}},
                                {}};
        });
    };
    catalogo.regras[QStringLiteral("FiltroRecursosRecebidosEnsino2023")] =
        constante("100 AS SALDO, CASE WHEN {C} = 31 THEN 40 ELSE 100 END AS DESPESA_EMP_ACUMULADA");
    // Divided by 1000 and rounded to two places, 1234 becomes 1.23 and 5678 becomes 5.68.
    catalogo.regras[QStringLiteral("FiltroIndicadorFundebEnsino2023")] =
        constante("1234 AS VlAtualizado, 5678 AS VlAcumulado");
    // The stored balance of 0.05 agrees with 100 committed less 30 paid and 20 cancelled, over
    // 1000.
    catalogo.regras[QStringLiteral("FiltroRestosEnsino2023")] =
        constante("100 AS EMPENHADA, 70 AS LIQUIDADA, 30 AS PAGA, 20 AS CANCELADA");
    catalogo.regras[QStringLiteral("FiltroDisponibilidadeEnsino2023")] =
        constante("90 AS FUNDEB, 1236 AS SALARIO_EDUCACAO");
    for (const char* outra :
         {"FiltroReceitaEnsino2023", "FiltroDespesaEnsino2023", "FiltroConsorcioEnsino2023"})
        catalogo.regras[QString::fromLatin1(outra)] = {};
    cliente(2024);
    DigitadosAnexo8 digitados;
    digitados.linha38Fundeb = 10000;
    // Small enough to vanish by itself: 4 / 1000 rounds to 0, while 1236 + 4 = 1240 gives 1.24.
    digitados.linha38Educacao = 4;

    for (int bimestre : {2, 3}) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, bimestre);
        // The helper modulo has no parameter for the divisor, so the period and the module are
        // built here directly.
        p.divisor = 1000;
        TDM_RREO_ANEXO8 m(db.params(), p, digitados, registro.contexto(), &catalogo);
        ASSERT_TRUE(m.CALCULA_ANEXO8(false)) << m.mensagem().toStdString();
        const auto l = armazenado(bimestre == 2 ? "2" : "3");
        const auto v = [&](int codigo, const char* coluna) {
            return l.at(codigo).value(QString::fromLatin1(coluna)).toDouble();
        };
        EXPECT_DOUBLE_EQ(v(31, "ACUMULADA"), 0.06);
        EXPECT_DOUBLE_EQ(v(32, "ACUMULADA"), 0);
        EXPECT_DOUBLE_EQ(v(56, "DPAG_ACUMULADA"), 1.23);
        // The second bimester must store 0 even though the query supplies 5678 in both.
        EXPECT_DOUBLE_EQ(v(56, "DOT_INICIAL"), bimestre == 2 ? 0 : 5.68);
        EXPECT_DOUBLE_EQ(v(71, "SALDO_BIMESTRE"), 0.05);
        EXPECT_DOUBLE_EQ(v(71, "DOT_INICIAL"), 0.03);
        EXPECT_DOUBLE_EQ(v(71, "CANCELADO_EXER"), 0.02);
        EXPECT_DOUBLE_EQ(v(71, "DLIQ_ACUMULADA"), 0.07);
        EXPECT_DOUBLE_EQ(v(105, "SALARIO_EDUCACAO"), 1.24);
        EXPECT_DOUBLE_EQ(v(106, "FUNDEB"), 10.09);
        EXPECT_DOUBLE_EQ(v(106, "DEMP_ACUMULADA"), 10);
        EXPECT_DOUBLE_EQ(v(106, "SALARIO_EDUCACAO"), 1.24);
        EXPECT_DOUBLE_EQ(v(106, "DLIQ_ACUMULADA"), 0);
    }
}

// On the caller's live connection a run stores, or keeps the old rows when
// one is refused, as on a connection of its own; it leaves the connection
// open and ends its own transaction, and inside the caller's transaction
// it joins it, so the caller's rollback undoes it.
TEST_F(Anexo8Test, OnTheCallersConnectionStoresOrKeepsTheRowsAsOnItsOwn) {
    cliente(2024);
    // Hands over conexao itself and not its parameters, which is what lets the run take part in a
    // transaction already open on it.
    const auto viva = [&](int bimestre) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2024, bimestre);
        return std::make_unique<TDM_RREO_ANEXO8>(conexao, p, DigitadosAnexo8{}, registro.contexto(),
                                                 &regras.catalogo);
    };
    linhaAntiga("3", "S", 1234);
    ASSERT_TRUE(viva(3)->CALCULA_ANEXO8(false));
    EXPECT_TRUE(conexao.connected());
    EXPECT_FALSE(conexao.inTransaction());
    EXPECT_DOUBLE_EQ(armazenado("3").at(2).value(QStringLiteral("ACUMULADA")).toDouble(), 200.25);

    conexao.startTransaction();
    // Bimester 4 has no rows yet, so an empty result after the rollback can only mean that the
    // run's rows went with it. Had the run committed, they would have stayed.
    ASSERT_TRUE(viva(4)->CALCULA_ANEXO8(false));
    EXPECT_TRUE(conexao.inTransaction());
    EXPECT_EQ(armazenado("4").count(2), 1u);
    conexao.rollback();
    EXPECT_TRUE(armazenado("4").empty());

    zuvera::test::fiscal::recusaLinha(conexao, QStringLiteral("ANEXO_RREO_08"),
                                      QStringLiteral("NEW.CODIGO = 106"));
    linhaAntiga("5", "S", 4321);
    auto m = viva(5);
    EXPECT_FALSE(m->CALCULA_ANEXO8(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_FALSE(conexao.inTransaction());
    const auto linhas = armazenado("5");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(linhas.at(2).value(QStringLiteral("ACUMULADA")).toDouble(), 4321);
    // The set stored earlier for bimester 3 is still there: the failed run undid only its own
    // work.
    EXPECT_DOUBLE_EQ(armazenado("3").at(2).value(QStringLiteral("ACUMULADA")).toDouble(), 200.25);
}

// The generators hand the module their live connection: it reads what the
// caller's open transaction holds, which no other attachment sees.
TEST_F(Anexo8Test, TheGeneratorsComputeItOnTheirLiveConnection) {
    conexao.startTransaction();
    cliente(2024);
    // The factory gets the address of the connection whose transaction is open. The client
    // inserted above is uncommitted, so the year and state read below could not come from a second
    // connection.
    FabricaAnexos fabrica({.atual = &conexao}, registro.contexto());
    std::unique_ptr<ModuloAnexo> m;
    ASSERT_NO_THROW(m = fabrica.cria({Relatorio::RREO, 8}, ParametrosPeriodo::doBimestre(2024, 3)));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Ano(), 2024);
    EXPECT_EQ(m->UF(), QStringLiteral("SC"));
    // Releases the module before the rollback, so that it no longer holds the connection when the
    // transaction ends.
    m.reset();
    conexao.rollback();
}

TEST_F(Anexo8Test, IsInTheGeneratorsCatalogue) {
    const EntradaCatalogo* e = FabricaAnexos::entrada({Relatorio::RREO, 8});
    // ASSERT stops the test on a null entry, which the next line would otherwise dereference.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->periodicidade, Periodicidade::Bimestral);
}

} // namespace
