/*
 * Pins down by literal expectations which lines each year and state layout has, their order and
 * sections, how totals are summed and which accounts a line counts. The plain tests need no
 * database: linhas gives the definitions, SetLinhasRelatorio turns them into rows, and
 * SetSomaLinhas then fills the totals from values already put there. The tests on
 * Anexo6Classificacao insert a few accounts and read each line's own statement. Most of them
 * compare whole maps of line and amount, so a line that takes an account too many fails just like
 * one that misses it.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo6/monta_anexo6.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <map>
#include <QSet>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;

namespace {

// The layout is not set, so these runs use the default of Anexo6Run, which the rows report as "S".
// Tests of a state layout must set "N" themselves.
Anexo6Run run(int ano, const QString& uf = QStringLiteral("SC")) {
    Anexo6Run r;
    r.ano = ano;
    r.uf = uf;
    r.bimestre = QStringLiteral("3");
    r.dataFim = QDate(ano, 6, 30);
    return r;
}

// Keeps the order in which linhas lists the lines, which is the print order and not the numeric
// one. Tests of the order rely on that; tests of completeness sort their copy first.
QList<int> codigos(int ano) {
    QList<int> c;
    for (const LineDef& l : TDmMontaAnexo6::linhas(run(ano)))
        c.append(l.codigo);
    return c;
}

// Both ends are included and the codes in sem are left out: intervalo(1, 5, {3}) gives 1, 2, 4, 5.
QList<int> intervalo(int de, int ate, const QList<int>& sem = {}) {
    QList<int> c;
    for (int i = de; i <= ate; ++i)
        if (!sem.contains(i))
            c.append(i);
    return c;
}

// The text-file writers rely on one row per line code of each layout.
TEST(TDmMontaAnexo6, ListsEveryLineCodeOfEachLayoutOnce) {
    struct Caso {
        int ano;
        QList<int> codigos;
    };
    // From 2023 the highest code is 98 but there are only 94 lines, as 17, 73, 74 and 75 are not
    // used. A code is therefore an identity and neither a position nor a count.
    const QList<Caso> casos = {
        {2019, intervalo(1, 81)},
        {2020, intervalo(1, 82)},
        {2021, intervalo(1, 82)},
        {2022, intervalo(1, 83)},
        {2023, intervalo(1, 98, {17, 73, 74, 75})},
        {2024, intervalo(1, 98, {17, 73, 74, 75})},
        {2025, intervalo(1, 98, {17, 73, 74, 75})},
    };
    for (const Caso& c : casos) {
        QList<int> lidos = codigos(c.ano);
        // A set drops repeated codes, so a smaller set than list means that some code is listed
        // twice.
        EXPECT_EQ(QSet<int>(lidos.cbegin(), lidos.cend()).size(), lidos.size()) << c.ano;
        std::sort(lidos.begin(), lidos.end());
        EXPECT_EQ(lidos, c.codigos) << c.ano;
    }
}

// SP's older form has its own lines and targets; RO takes the national
// lines of 2019 in 2019 and those of 2020 up to 2025.
TEST(TDmMontaAnexo6, ListsTheLinesOfTheStateLayouts) {
    struct Caso {
        const char* uf;
        int ano;
        int linhas, metaPrimaria, metaNominal;
    };
    // The SP rows show the form growing from 50 to 53 and then 54 lines, with its target lines
    // moving from 39 and 50 to 42 and 53. RO's targets stay on 57 and 61 although it gains a line.
    for (const Caso& c :
         {Caso{"SP", 2019, 50, 39, 50}, Caso{"SP", 2021, 53, 42, 53}, Caso{"SP", 2022, 54, 42, 53},
          Caso{"SP", 2025, 54, 42, 53}, Caso{"RO", 2019, 81, 57, 61}, Caso{"RO", 2025, 82, 57, 61}}) {
        Anexo6Run r = run(c.ano, QString::fromLatin1(c.uf));
        // The state alone does not select its own form: "N" does, and without it the run would
        // keep the default layout.
        r.layout = QStringLiteral("N");
        const QList<LineDef> linhas = TDmMontaAnexo6::linhas(r);
        QList<int> lidos;
        for (const LineDef& l : linhas)
            lidos.append(l.codigo);
        std::sort(lidos.begin(), lidos.end());
        EXPECT_EQ(lidos, intervalo(1, c.linhas)) << c.uf << c.ano;
        EXPECT_EQ(TDmMontaAnexo6::secao(r, c.metaPrimaria), "META_PRIMARIA") << c.uf << c.ano;
        EXPECT_EQ(TDmMontaAnexo6::secao(r, c.metaNominal), "META_NOMINAL") << c.uf << c.ano;
        if (c.linhas == 54) { // the deposits follow the unpaid commitments among the deductions
            // Positions count from zero, so this is the 48th row: the newest code sits in the
            // middle of the form and not at its end.
            EXPECT_EQ(linhas.at(47).codigo, 54);
        }
    }
}

TEST(TDmMontaAnexo6, InsertsTheLinesInTheirPrintOrderWithTheirSections) {
    const QList<int> c2022 = codigos(2022);
    // Added lines take the next free code but print beside the lines they belong with, so 83 comes
    // straight after 66. Sorting by code would break the printed form.
    EXPECT_EQ(c2022.indexOf(83), c2022.indexOf(66) + 1);
    const QList<int> c2025 = codigos(2025);
    EXPECT_EQ(c2025.mid(c2025.indexOf(40), 7), (QList<int>{40, 41, 42, 43, 89, 90, 44}));
    EXPECT_EQ(c2025.mid(c2025.indexOf(70), 8), (QList<int>{70, 71, 72, 97, 98, 76, 77, 78}));

    struct Caso {
        int ano;
        int codigo;
        const char* secao;
    };
    // The same code can change section between years. 2020 has one line more than 2019, so the
    // method adjustment moves from 77 to 78 and the additional information from 78 to 79; a
    // section must always be looked up with the year of its run.
    for (const Caso& c :
         {Caso{2019, 77, "AJUSTE_METODOLOGICO"}, Caso{2019, 78, "INF_ADICIONAL"},
          Caso{2020, 78, "AJUSTE_METODOLOGICO"}, Caso{2020, 79, "INF_ADICIONAL"}, Caso{2025, 88, "RECEITA"},
          Caso{2025, 96, "DESPESA"}, Caso{2025, 57, "META_PRIMARIA"}, Caso{2025, 60, "JUROS_NOMINAIS"},
          Caso{2025, 61, "META_NOMINAL"}, Caso{2025, 83, "CALCULO_NOMINAL"},
          Caso{2025, 98, "AJUSTE_METODOLOGICO"}})
        EXPECT_EQ(TDmMontaAnexo6::secao(run(c.ano), c.codigo), QString::fromLatin1(c.secao))
            << c.ano << " line " << c.codigo;

    AnnexRows rows = TDmMontaAnexo6::novasLinhas();
    TDmMontaAnexo6::SetLinhasRelatorio(run(2022), rows);
    const AnnexRows::Row* l71 = rows.find(71);
    // The checks below read through this pointer, so a missing line has to end the test here.
    ASSERT_NE(l71, nullptr);
    EXPECT_EQ(l71->campos.value("DESCRICAO").toString(),
              QStringLiteral("RECEITA DE ALIENAÇÃO DE INVESTIMENTOS PERMANENTESS (IX) "));
    EXPECT_EQ(l71->campos.value("BIMESTRE").toString(), "3");
    EXPECT_EQ(l71->campos.value("LAYOUT_STN").toString(), "S");
    EXPECT_EQ(rows.find(43)->filtro(), kFiltroSql);
    // The argument assigns a fresh set to rows before the call, so the lines of 2022 do not mix
    // with those of 2023. The pointer l71 belonged to the old set and must not be read after this.
    TDmMontaAnexo6::SetLinhasRelatorio(run(2023), rows = TDmMontaAnexo6::novasLinhas());
    EXPECT_EQ(rows.find(43)->filtro(), kFiltroSoma);
    EXPECT_EQ(rows.find(56)->campos.value("TIPO_IMPRESSAO").toString(), "3");
}

// The two-step totals of 2023: 24 = 1 - (10 + 22), 38 and 53 alike.
TEST(TDmMontaAnexo6, SumsTheTwoStepTotalsFromTheirOwnEarlierValue) {
    AnnexRows rows = TDmMontaAnexo6::novasLinhas();
    TDmMontaAnexo6::SetLinhasRelatorio(run(2024), rows);
    // The result of find is used without a check, so only codes that the 2024 layout has may be
    // put; 17, for example, is not among them.
    auto put = [&](int codigo, double periodo) { rows.setValue(*rows.find(codigo), "PERIODO", periodo); };
    put(3, 1000);
    put(8, 200);
    put(10, 30);
    put(22, 4);
    put(84, 50000);
    put(26, 700);
    put(27, 60);
    put(29, 5);
    put(30, 8);
    put(31, 900);
    put(33, 1);
    put(36, 2);
    put(37, 10);
    put(86, 3);
    // Works on the values already in the rows, so the single lines have to be put before this
    // call. It is asked for the revenue family and yet fills the expense totals 25 and 38 too.
    TDmMontaAnexo6::SetSomaLinhas(run(2024), rows, kFamiliaReceita);
    auto v = [&](int codigo) { return rows.value(*rows.find(codigo), "PERIODO"); };
    EXPECT_EQ(v(1), 1000 + 200 + 30 + 4);
    EXPECT_EQ(v(24), 1000 + 200);
    EXPECT_EQ(v(25), 700 + 60 + 5 + 8 + 900 + 1 + 2 + 10);
    EXPECT_EQ(v(38), 900 + 1 + 10);
    EXPECT_EQ(v(39), 1200 + 50000 + 911 + 3);
    EXPECT_EQ(v(88), 1200 + 911);
}

TEST(TDmMontaAnexo6, AnswersNotAvailableOutsideItsYearsAndForStateLayouts) {
    for (int ano : {2018, 2026})
        EXPECT_THROW(TDmMontaAnexo6::linhas(run(ano)), AnnexNotAvailable) << ano;
    // Only SP and RO have state layouts.
    Anexo6Run estadual = run(2024, QStringLiteral("SC"));
    estadual.layout = QStringLiteral("N");
    // Caught by hand because the message is checked as well as the type. The failure after the
    // call covers the case in which nothing is thrown.
    try {
        TDmMontaAnexo6::GetFiltro(estadual, 3, kFamiliaReceita);
        ADD_FAILURE() << "a state layout computed";
    } catch (const AnnexNotAvailable& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Layout estadual (SC) do Anexo 6 do RREO não disponível para o exercício 2024."));
    }
    // A line without a condition would total the whole ledger.
    EXPECT_THROW(TDmMontaAnexo6::GetFiltro(run(2024), 57, kFamiliaSaldo), std::invalid_argument);
}

TEST(TDmMontaAnexo6, ChoosesTheTargetCodesOfTheYearAndState) {
    using Codigos = std::pair<int, int>;
    // The pair depends on the year and, in some years, on the state: SP keeps 5 and 6 in 2021
    // while the others have 16 and 19, and MS already has in 2024 the pair that SC gets in 2025.
    EXPECT_EQ(TDmMontaAnexo6::codigosMeta(run(2019)), Codigos(5, 6));
    EXPECT_EQ(TDmMontaAnexo6::codigosMeta(run(2021)), Codigos(16, 19));
    EXPECT_EQ(TDmMontaAnexo6::codigosMeta(run(2021, "SP")), Codigos(5, 6));
    EXPECT_EQ(TDmMontaAnexo6::codigosMeta(run(2022)), Codigos(16, 19));
    EXPECT_EQ(TDmMontaAnexo6::codigosMeta(run(2023)), Codigos(15, 18));
    EXPECT_EQ(TDmMontaAnexo6::codigosMeta(run(2024)), Codigos(9, 15));
    EXPECT_EQ(TDmMontaAnexo6::codigosMeta(run(2024, "MS")), Codigos(19, 25));
    EXPECT_EQ(TDmMontaAnexo6::codigosMeta(run(2025)), Codigos(19, 25));
    // The line moves from 80 to 81 with the line that 2020 adds, so its number cannot be kept as a
    // constant.
    EXPECT_EQ(TDmMontaAnexo6::linhaSuperavit(run(2019)), 80);
    EXPECT_EQ(TDmMontaAnexo6::linhaSuperavit(run(2020)), 81);
}

// ---------------------------------------------------------------------------
// Which line counts which code: one account per case, each with its own
// power of two, so that a line's total names exactly the accounts it took.

using zuvera::test::insertRow;

// Each test gets a new object of this class and with it a database of its own, so account numbers
// can start at 1 in every test and no amounts carry over.
class Anexo6Classificacao : public ::testing::Test {
protected:
    // Must stay above the connection. Members are built in the order of their declaration, and the
    // connection's initializer already asks the database for its path; they are destroyed in
    // reverse, so the connection closes first.
    zuvera::test::TestDatabase db;
    zuvera::dataset::Connection conexao{[this] { return zuvera::test::embeddedParams(db.path()); }()};

    void SetUp() override {
        // This row stays at 2025 and SC even when a test asks for 2019 or for RO; the year and
        // state under test come from the run.
        insertRow(conexao, "CADCLI", {{"EMPRESA", 1}, {"MEXER", "2025"}, {"EST", "SC"}});
    }
    // Only the budgeted amount is stored and no movement is booked, so the revenue tests read
    // VLATUALIZADO, the column that this amount reaches.
    void receita(int ficha, const char* codre, const QVariant& fonte, double totor) {
        insertRow(
            conexao, "RECDIS",
            {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", "N"}, {"TOTOR", totor}, {"FONTE_STN", fonte}});
    }
    // The defaults are an ordinary function and subfunction. The reserve is recognised by these
    // two as well, so its cases pass their own.
    void despesa(int ficha, const char* classe, const QVariant& fonte, double dotac,
                 const char* funcao = "04", const char* subfuncao = "122") {
        insertRow(conexao, "DESDIS",
                  {{"FICHA", ficha},
                   {"CATEC_STN", classe},
                   {"EXTRA", "N"},
                   {"DOTAC", dotac},
                   {"FONTE_STN", fonte},
                   {"FUNCAO", funcao},
                   {"SUBFUNCAO", subfuncao}});
    }
    // Every queried line of the family with a total, by line code.
    std::map<int, double> totais(int ano, int familia, const char* coluna, const char* uf = "SC",
                                 const char* layout = "S") {
        // Asks each line's own statement rather than the family statement; that the two agree is
        // the subject of the schema test.
        Anexo6Run r;
        r.ano = ano;
        r.uf = QString::fromLatin1(uf);
        r.layout = QString::fromLatin1(layout);
        r.bimestre = QStringLiteral("3");
        r.dataFim = QDate(ano, 6, 30);
        std::map<int, double> t;
        for (const LineDef& l : TDmMontaAnexo6::linhas(r)) {
            if (l.filtro != kFiltroSql ||
                TDmMontaAnexo6::familia(TDmMontaAnexo6::secao(r, l.codigo)) != familia)
                continue;
            auto q = abreConsulta(conexao, TDmMontaAnexo6::GetFiltro(r, l.codigo, familia));
            // Lines without an amount are left out of the map. An expected map therefore also
            // states that all other lines of the family are empty, and an account that appears in
            // none of its sums is one that counts nowhere.
            if (const double v = q->fieldByName(QString::fromLatin1(coluna)).asFloat(); v != 0)
                t[l.codigo] = v;
        }
        return t;
    }
};

TEST_F(Anexo6Classificacao, CountsEachRevenueCodeOnTheLinesOfItsYear) {
    const QVariant semFonte;
    const double iptu = 1, iptuRpps = 2, aplicacaoIntra = 4, patrimonialIntra = 8, financeiraIntra = 16,
                 financeiraIntraRpps = 32, alienacaoRpps = 64, aplicacaoSemFonte = 128, fpmSemFonte = 256,
                 transferenciaRpps = 512, creditoDetalhe2 = 1024, credito = 2048;
    receita(1, "1112.50.0.1", semFonte, iptu);
    receita(2, "1112.50.0.1", "1.800.0000", iptuRpps);
    receita(3, "7321.01.0.1", "1.500.0000", aplicacaoIntra);
    receita(4, "7321.99.0.1", "1.500.0000", patrimonialIntra);
    receita(5, "7922.14.2.1", "1.500.0000", financeiraIntra);
    receita(6, "7922.14.2.1", "1.800.0000", financeiraIntraRpps);
    receita(7, "2211.01.0.1", "1.802.0000", alienacaoRpps);
    receita(8, "1321.01.0.1", semFonte, aplicacaoSemFonte);
    receita(9, "1711.51.1.1", semFonte, fpmSemFonte);
    receita(10, "1799.99.0.1", "1.801.0000", transferenciaRpps);
    receita(11, "2118.01.1.2", "1.500.0000", creditoDetalhe2);
    receita(12, "2118.01.1.1", "1.500.0000", credito);

    EXPECT_EQ(totais(2025, kFamiliaReceita, "VLATUALIZADO"),
              (std::map<int, double>{{3, iptu + iptuRpps},
                                     {10, aplicacaoIntra},
                                     {11, patrimonialIntra},
                                     {13, fpmSemFonte},
                                     {22, financeiraIntra},
                                     {26, creditoDetalhe2 + credito},
                                     {84, iptuRpps + transferenciaRpps},
                                     {85, financeiraIntraRpps},
                                     {87, alienacaoRpps}}));
    // 2023 counts 1922.14.2 as a current revenue and no other transfer of a pension-scheme source.
    EXPECT_EQ(totais(2023, kFamiliaReceita, "VLATUALIZADO"),
              (std::map<int, double>{{3, iptu + iptuRpps},
                                     {10, aplicacaoIntra},
                                     {11, patrimonialIntra},
                                     {13, fpmSemFonte},
                                     {23, financeiraIntra},
                                     {26, creditoDetalhe2 + credito},
                                     {84, iptuRpps + financeiraIntraRpps},
                                     {87, alienacaoRpps}}));
    // 2021: no intra-budget twins, and capital codes of detail digit 2 are current revenue.
    EXPECT_EQ(totais(2021, kFamiliaReceita, "VLATUALIZADO"),
              (std::map<int, double>{{7, iptu + iptuRpps},
                                     {11, aplicacaoSemFonte},
                                     {20, fpmSemFonte + transferenciaRpps},
                                     {22, creditoDetalhe2},
                                     {26, credito},
                                     {31, alienacaoRpps}}));
}

// The classes come in near pairs that differ in one thing, such as source, length or subfunction,
// so that each pair shows which part of the rule decides.
TEST_F(Anexo6Classificacao, CountsEachExpenseClassOnTheLinesOfItsYear) {
    const QVariant semFonte;
    const double transferencia = 1, transferenciaRpps = 2, servicos = 4, servicosSemFonte = 8, titulo = 16,
                 tituloMaisLongo = 32, emprestimoIntra = 64, reserva = 128, reservaRpps = 256;
    despesa(1, "3.3.40.81.00", "1.500.0000", transferencia);
    despesa(2, "3.3.40.81.00", "1.800.0000", transferenciaRpps);
    despesa(3, "3.3.90.39.00", "1.500.0000", servicos);
    despesa(4, "3.3.90.39.00", semFonte, servicosSemFonte);
    despesa(5, "4.5.90.92.63", "1.500.0000", titulo);
    despesa(6, "4.5.90.92.630", "1.500.0000", tituloMaisLongo);
    despesa(7, "4.5.91.66.00", "1.500.0000", emprestimoIntra);
    despesa(8, "9.9.99.99.99", semFonte, reserva, "99", "999");
    // Same class as the reserve before it, but with subfunction 997 it counts on no line in either
    // year.
    despesa(9, "9.9.99.99.99", semFonte, reservaRpps, "99", "997");

    EXPECT_EQ(totais(2025, kFamiliaDespesa, "DOT_ATUAL"),
              (std::map<int, double>{{48, emprestimoIntra},
                                     {50, titulo + tituloMaisLongo},
                                     {54, reserva},
                                     {89, transferencia + transferenciaRpps},
                                     {90, servicos},
                                     {91, transferenciaRpps}}));
    // 2021: "4.5.90.92.63" is an exact code of line 50; the longer class counts nowhere.
    EXPECT_EQ(totais(2021, kFamiliaDespesa, "DOT_ATUAL"),
              (std::map<int, double>{{43, transferencia + transferenciaRpps + servicos + servicosSemFonte},
                                     {50, titulo},
                                     {54, reserva}}));
}

// RO's capital lines keep every code of their kind and agreements are the
// transfers "24_8.1"; the national layout moves capital codes of detail
// digit 2 into current revenue. From 2020 RO reads the 2020 codes.
TEST_F(Anexo6Classificacao, CountsCapitalRevenueOfRoOnItsOwnLines) {
    const QVariant semFonte;
    const double convenio = 1, outroConvenio = 2, creditoDetalhe2 = 4, alienacao = 8;
    receita(1, "2418.10.1.1", semFonte, convenio);
    receita(2, "2428.15.0.1", semFonte, outroConvenio);
    receita(3, "2118.01.1.2", semFonte, creditoDetalhe2);
    receita(4, "2218.01.1.2", semFonte, alienacao);

    EXPECT_EQ(
        totais(2019, kFamiliaReceita, "VLATUALIZADO"),
        (std::map<int, double>{{23, creditoDetalhe2 + alienacao}, {33, convenio}, {34, outroConvenio}}));
    // One map serves both years: RO's figures for these codes must not change between 2019 and
    // 2025, although it reads other code lists from 2020 on.
    const std::map<int, double> ro = {{26, creditoDetalhe2}, {31, alienacao}, {33, convenio + outroConvenio}};
    EXPECT_EQ(totais(2019, kFamiliaReceita, "VLATUALIZADO", "RO", "N"), ro);
    EXPECT_EQ(totais(2025, kFamiliaReceita, "VLATUALIZADO", "RO", "N"), ro);
}

// Lines 48 to 50 and "other financial investments" (51) feed one total: a
// class that one of the first three takes never counts in 51 as well.
TEST_F(Anexo6Classificacao, CountsAFinancialInvestmentOnceInItsTotal) {
    const double titulo = 1, capital = 2, emprestimo = 4, outra = 8;
    despesa(1, "4.5.30.63.00", "1.500.0000", titulo);
    despesa(2, "4.5.30.64.00", "1.500.0000", capital);
    despesa(3, "4.5.31.66.00", "1.500.0000", emprestimo);
    despesa(4, "4.5.90.61.00", "1.500.0000", outra);

    const std::map<int, double> separadas = {{48, emprestimo}, {49, capital}, {50, titulo}, {51, outra}};
    for (int ano : {2019, 2020, 2022})
        EXPECT_EQ(totais(ano, kFamiliaDespesa, "DOT_ATUAL"), separadas) << ano;
    // 2021 takes only modality 90 in line 50: the other titles are "other" investments.
    EXPECT_EQ(totais(2021, kFamiliaDespesa, "DOT_ATUAL"),
              (std::map<int, double>{{48, emprestimo}, {49, capital}, {51, titulo + outra}}));
}

} // namespace

namespace {

// Processed unpaid commitments (line 66) across the older years: 2019 takes
// every class in its opening balance and every entity, 2020 leaves the
// pension entity out of the period balance only, 2021 out of both and adds
// the account 622130700.
TEST_F(Anexo6Classificacao, StatesProcessedUnpaidCommitmentsByTheRulesOfEachOlderYear) {
    insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 1}, {"TIPO", 1}});
    insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 8}, {"TIPO", 8}});
    // Both accounts are present for all three years, so 2019 and 2020 leave 622130700 out by their
    // own rule and not for want of a row here.
    for (const char* balco : {"631300000", "622130700"})
        insertRow(conexao, "CONPLA_OXB", {{"BALCO", balco}});
    // Only credits are booked, and they come out as positive balances. The three amounts 100, 200
    // and 50 give a different sum in every combination, so a wrong balance shows which movements
    // it took.
    auto movimento = [&](int ug, const char* balco, const char* classe, double credito) {
        insertRow(conexao, "CONDIA_OXB",
                  {{"UG", ug},
                   {"BALCO", balco},
                   {"DATAE", QDate(2021, 1, 1)},
                   {"IE", "1"},
                   {"DEBIT", 0},
                   {"CREDI", credito},
                   {"CDCATEC_STN", classe}});
    };
    const double outraClasse = 100, previdencia = 200, conta6221307 = 50;
    movimento(8, "631300000", "4.6.90.71", outraClasse);
    movimento(8, "631300000", "3.3.90.39", previdencia);
    movimento(1, "622130700", "3.3.90.39", conta6221307);

    struct Caso {
        int ano;
        double anterior, bimestre;
    };
    for (const Caso& c : {Caso{2019, outraClasse + previdencia, previdencia}, Caso{2020, previdencia, 0},
                          Caso{2021, conta6221307, conta6221307}}) {
        Anexo6Run r;
        r.ano = c.ano;
        r.bimestre = QStringLiteral("2");
        // The date stays in 2021, where the movements lie, while the year of the run changes and
        // picks the rules. Deriving the date from the year would move the period away from the
        // rows.
        r.dataFim = QDate(2021, 4, 30);
        auto q = abreConsulta(conexao, TDmMontaAnexo6::GetFiltro(r, 66, kFamiliaSaldo));
        EXPECT_EQ(q->fieldByName(u"SALDO_ANT").asFloat(), c.anterior) << c.ano;
        EXPECT_EQ(q->fieldByName(u"SALDO_BIM").asFloat(), c.bimestre) << c.ano;
    }
}

} // namespace
