/*
 * Exercises the older layout from single records up to a whole generator run, mostly by writing
 * real files and comparing them with stored ones. The first tests query the record registry and
 * the line tables directly and need no database. The fixture tests share one path: `exercicio`
 * builds an installation and sets up `g`, `linha` puts rows into its database, a writer or
 * `GerarArquivo` reads both and writes into `m_saida`, then `igual` and `log` check the file and
 * its error log. `exercicio` has to come first, because rows go in through the data module it
 * creates, and `bimestre` has to follow it, because `exercicio` puts the bimester back to 02.
 */
#include "data/caminhos.h"
#include "data/tabela_receita.h"
#include "escritor_fixture.h"
#include "municipio_fixture.h"
#include "platform/dataset/query.h"
#include "submission/text/escritor_anexo01.h"
#include "submission/text/escritores_ldo.h"
#include "submission/text/escritores_rgf.h"
#include "submission/text/escritores_rreo.h"
#include "submission/text/gerador_anterior.h"

#include <tuple>

// The older layout (exercises up to 2023): the same writers over the
// records and line tables of those exercises, and the older generator's run.
namespace zuvera::texto::teste {
namespace {

using Valores = std::vector<std::pair<QString, QVariant>>;

// Reads the literal as UTF-8, which the accented log and dialog texts compared below depend on;
// the places that use fromLatin1 instead pass plain ASCII names.
QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// --- Record registry

// Every record type resolves and tiles its length in every exercise of the
// older layout, the budget guidelines files also in the years of their packets.
TEST(LeiauteAnteriorTest, EveryRecordTypeOfEveryOlderExerciseTilesItsLength) {
    const TabelaRegistros& tabela = TabelaRegistros::instancia();
    // A set, so a name listed more than once in the registry is resolved a single time per
    // exercise; which variant applies is left to the lookup by name and year.
    QSet<QString> nomes;
    for (const TipoRegistro* t : tabela.todos())
        nomes.insert(t->nome);
    for (int ano : {2000, 2013, 2018, 2019, 2020, 2021, 2022, 2023}) {
        for (const QString& nome : nomes) {
            const TipoRegistro& tipo = tabela.tipo(nome, ano);
            // VerificaTipo answers with an empty string when the record is in order, so a failure
            // prints the text it found together with the exercise and the record name.
            EXPECT_EQ(VerificaTipo(tipo), QString()) << ano << " " << nome.toStdString();
        }
    }
    for (int ano : {2000, 2013, 2018}) {
        // The budget guidelines records are looked up by names composed from the annex prefix plus
        // " 0", " 1" and " 9", so a prefix that does not match the registry's naming shows up here
        // and not first in a writer.
        for (const AnexoLdo& anexo : anexosLdo()) {
            const QString prefixo = QString::fromLatin1(anexo.prefixo);
            for (const QString& nome : {prefixo + QStringLiteral(" 0"), prefixo + QStringLiteral(" 1"),
                                        prefixo + QStringLiteral(" 9")})
                EXPECT_EQ(VerificaTipo(tabela.tipo(nome, ano)), QString())
                    << ano << " " << nome.toStdString();
        }
    }
}

// What the older exercises change, by record: length and the field that comes or goes.
TEST(LeiauteAnteriorTest, RecordsChangeInTheExercisesTheCourtChangedThem) {
    // One expectation about one record in one exercise. The sign at the start of `campo` belongs
    // to the test, not to the field name.
    struct Caso {
        const char* nome;
        int ano;
        int comprimento;
        const char* campo; // a field present ("+") or absent ("-")
    };
    // The rows work in groups around the exercise of a change: A1R_ 2 is 418 long in 2018 and 2021
    // and 419 in 2022 and 2024. Length alone is not enough, as A09_ 1 stays at 160 while CODIGO
    // gives way to RESULTADO in 2022 and RESULTADO is gone in 2023; that is why a field is named
    // too.
    const Caso casos[] = {
        {"A1R_ 2", 2018, 418, "+RECEITA"},     {"A39_ 1", 2018, 425, "+PERIODO"},
        {"A18_ 2", 2015, 162, "+PERC_RCL"},    {"A1R_ 2", 2021, 418, "+RECEITA"},
        {"A1R_ 2", 2022, 419, "+RECEITA"},     {"A1R_ 2", 2024, 419, "+RECEITA"},
        {"A17_ 1", 2022, 153, "-ZEROS_LINHA"}, {"A17_ 1", 2023, 160, "+ZEROS_LINHA"},
        {"A18_ 2", 2021, 162, "+PERC_RCL"},    {"A18_ 2", 2022, 162, "+PERC_RCL"},
        {"A18_ 2", 2023, 162, "-PERC_RCL"},    {"A39_ 1", 2021, 425, "+PERIODO"},
        {"A39_ 1", 2022, 425, "-PERIODO"},     {"A39_ 1", 2024, 425, "-PERIODO"},
        {"A29_ 0", 2013, 427, "+NOME_ORGAO"},  {"A29_ 9", 2021, 160, "+SEQUENCIA"},
        {"A09_ 1", 2021, 160, "+CODIGO"},      {"A09_ 1", 2022, 160, "+RESULTADO"},
        {"A09_ 1", 2022, 160, "-CODIGO"},      {"A09_ 1", 2023, 160, "-RESULTADO"},
        {"A11_ 3", 2021, 169, "+A_PAGAR"},     {"A11_ 3", 2022, 169, "-A_PAGAR"},
        {"A11_ 3", 2023, 169, "+ZERO"},        {"A11_ 3", 2024, 169, "+FUNDEB"},
        {"A11_ 5", 2022, 169, "-FUNDEB_4"},    {"A11_ 5", 2023, 169, "+FUNDEB_4"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.nome) + " " + std::to_string(caso.ano));
        const TipoRegistro& tipo =
            TabelaRegistros::instancia().tipo(QString::fromLatin1(caso.nome), caso.ano);
        EXPECT_EQ(tipo.comprimento, caso.comprimento);
        // The first character gives the expectation and the rest, from campo + 1, the name to look
        // up: "-PERIODO" makes `presente` false and requires the lookup of PERIODO to return a
        // null pointer.
        const bool presente = caso.campo[0] == '+';
        EXPECT_EQ(tipo.campo(QString::fromLatin1(caso.campo + 1)) != nullptr, presente);
    }
    // The education file closes with "9" before 2023.
    for (int ano : {2019, 2022, 2023, 2024})
        EXPECT_EQ(TabelaRegistros::instancia().tipo(QStringLiteral("A11_ 10"), ano).campos.front().constante,
                  ano < 2023 ? s("9") : s("10"))
            << ano;
    // The width of 9 goes with the length of 418 checked above; the record of 2022 is one
    // character longer.
    EXPECT_EQ(TabelaRegistros::instancia()
                  .tipo(QStringLiteral("A1R_ 2"), 2021)
                  .campo(QStringLiteral("RECEITA"))
                  ->largura,
              9);
}

// The first argument is how many zeros to add, not the final width: 3 with "12" gives the five
// characters "00012". Zero and negative counts leave the text as it is, and an empty text with a
// count of 1 becomes "0".
TEST(GeradorAnteriorTest, ZerosEsquerdaPutsTheZerosBeforeTheText) {
    EXPECT_EQ(TDmGerarArquivos::ZerosEsquerda(3, s("12")), s("00012"));
    EXPECT_EQ(TDmGerarArquivos::ZerosEsquerda(1, s("")), s("0"));
    EXPECT_EQ(TDmGerarArquivos::ZerosEsquerda(0, s("12")), s("12"));
    EXPECT_EQ(TDmGerarArquivos::ZerosEsquerda(-2, s("12")), s("12"));
}

// --- Court line tables

TEST(LinhasAnterioresTest, CourtLinesFollowTheTablesOfTheirExercise) {
    // Turns a lookup into one comparable text, line, slash, record type, with "-" for a code that
    // has no line. Line "10" of type 1 reads "10/1", so a single comparison covers both parts and
    // the missing case.
    const auto linha = [](const std::optional<LinhaRgf>& l) {
        return l ? l->linha + u'/' + QString::number(l->tipo) : QStringLiteral("-");
    };
    EXPECT_EQ(linha(LinhaAnexo15(25, 2023)), s("10/1"));
    EXPECT_EQ(linha(LinhaAnexo15(16, 2023)), s("17/1"));
    EXPECT_EQ(linha(LinhaAnexo15(17, 2023)), s("18/2"));
    EXPECT_EQ(linha(LinhaAnexo15(10, 2021)), s("09/1"));
    EXPECT_EQ(linha(LinhaAnexo15(26, 2023)), s("-"));
    EXPECT_EQ(linha(LinhaAnexo15(27, 2024)), s("17/1")); // the current table from 2024
    EXPECT_EQ(linha(LinhaAnexo16(42, 2021)), s("42/1"));
    EXPECT_EQ(linha(LinhaAnexo16(36, 2021)), s("36/1"));
    EXPECT_EQ(linha(LinhaAnexo16(42, 2022)), s("24/1"));
    EXPECT_EQ(linha(LinhaAnexo16(36, 2022)), s("-"));
    // Code 31 keeps record type 3 while its line moves from 31 to 32 between the two exercises.
    EXPECT_EQ(linha(LinhaAnexo18(31, 2021)), s("31/3"));
    EXPECT_EQ(linha(LinhaAnexo18(20, 2021)), s("20/2"));
    EXPECT_EQ(linha(LinhaAnexo18(31, 2022)), s("32/3"));
    EXPECT_EQ(linha(LinhaAnexo19(s("E"), 19, 2021)), s("19/1"));
    EXPECT_EQ(linha(LinhaAnexo19(s("E"), 17, 2022)), s("13/1"));
    EXPECT_EQ(linha(LinhaAnexo19(s("E"), 19, 2022)), s("-"));
    EXPECT_EQ(linha(LinhaAnexo19(s("L"), 18, 2022)), s("8/2"));
    EXPECT_EQ(linha(LinhaAnexo19(s("L"), 2, 2022)), s("-"));
    EXPECT_EQ(linha(LinhaAnexo19(s("E"), 19, 2023)), s("8/1"));
    EXPECT_EQ(linha(LinhaAnexo19(s("L"), 11, 2023)), s("4/2"));
}

// --- Writers on databases of older exercises

// A fresh installation of the exercise for each `exercicio` call: its
// database with the client and entity 1, the revenue table of the year, the
// global data module on it and the generator set as the run leaves it for
// entity 1 in bimester 02 (a fixed clock, organ "0042").
class AnteriorTest : public ::testing::Test {
protected:
    // The data module goes before the installation, since its connection is on a database kept in
    // that installation's folders. `exercicio` keeps the same order when it replaces them.
    ~AnteriorTest() override {
        m_dm.reset();
        m_installation.reset();
    }

    // May be called several times in one test: it drops the data module and the installation of
    // the previous call, so rows of one exercise cannot leak into the next. `cliente` changes the
    // client's name in CADCLI, while the entity row in TABEMPRESA keeps its name; the chamber
    // cases of annex 19 use this.
    void exercicio(int ano, const char* cliente = "PREFEITURA MUNICIPAL DE TESTE") {
        m_dm.reset();
        m_installation.reset();
        m_installation = std::make_unique<test::TempInstallation>(ano);
        const QString banco = m_installation->addDatabase(ano);
        {
            // A connection of its own for the setup rows. The block ends it before TDM is created
            // below, so the two do not hold the database at the same time.
            dataset::Connection c(ParametrosConexao(banco));
            test::insertRow(c, QStringLiteral("CADCLI"),
                            {{QStringLiteral("MEXER"), QString::number(ano)},
                             {QStringLiteral("EST"), QStringLiteral("PI")},
                             {QStringLiteral("CLNT1"), s(cliente)},
                             {QStringLiteral("EMPRESA"), 1}});
            test::insertRow(c, QStringLiteral("TABEMPRESA"),
                            {{QStringLiteral("EMPRESA"), 1},
                             {QStringLiteral("NOME"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")},
                             {QStringLiteral("TIPO"), QStringLiteral("1")},
                             {QStringLiteral("COD_OXB"), QStringLiteral("0042")},
                             {QStringLiteral("CPF_GESTOR"), QStringLiteral("123.456.789-09")},
                             {QStringLiteral("NOME_GESTOR"), QStringLiteral("MARIA GESTORA")},
                             {QStringLiteral("CODAUDESP"), QStringLiteral("123")}});
        }
        // The file name comes from NomeTabelaReceita because its year may differ from the
        // exercise: for 2021 the table is the one named for 2020. Building the name from `ano`
        // here would put the file where the run does not look.
        escreveArquivo(m_installation->tabdefFolder() + NomeTabelaReceita(ano), kReceitas);
        // From here on the `linha` helpers can be used; they insert through DM.
        m_dm = std::make_unique<TDM>();
        // `g` lives as long as the test, not as long as one exercise, so the settings below are
        // written again on each call instead of relying on what the previous exercise left.
        g.vAno = QString::number(ano);
        // The default period for the tests. One that needs another bimester calls `bimestre` after
        // `exercicio`, as this line would undo an earlier call.
        bimestre("02");
        g.vTipo = QStringLiteral("O");
        g.Escolhas.Original = true;
        g.Escolhas.TipoEntidade = true;
        g.vEmpresa = QStringLiteral("1");
        g.Escolhas.Entidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL DE TESTE");
        g.Escolhas.CodTipoEntidade = QStringLiteral("1");
        g.vCodOrgao = QStringLiteral("0042");
        g.vNomeOrgao = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
        g.Escolhas.Local = m_saida.path();
        // Clears a value that a run for the previous exercise may have left in `g`.
        g.semestralRgf.reset();
        // Holds the time at 14:05:09 on 15 March 2024, so output that depends on the current
        // moment can be compared with a stored file.
        g.Relogio = [] { return QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)); };
        // Requests for computing an annex go to the recording fake, which keeps them in `pedidos`.
        // The list is emptied next, so a test counts the requests made since its latest
        // `exercicio`.
        g.Anexos = &m_calculo;
        m_calculo.pedidos.clear();
    }

    // Sets the text and the months together so that they cannot disagree. The text stays as given,
    // "03" with its zero, while the months come from the number 3, which means May and June.
    void bimestre(const char* bim) {
        g.vBim = QString::fromLatin1(bim);
        g.DefineMesesBimestre(g.vBim.toInt());
    }

    // Inserts through the data module's own connection, so the row lands in the database the
    // writers read.
    void linha(const char* tabela, const Valores& valores) {
        test::insertRow(DM->Conexao, QString::fromLatin1(tabela), valores);
    }
    // A row of `tabela`: the columns that place it, then the case's own.
    void linha(const char* tabela, Valores colunas, const Valores& valores) {
        // `colunas` is a copy, so adding the case's values to it leaves the caller's list
        // untouched; the joined list then goes to the two-argument overload.
        colunas.insert(colunas.end(), valores.begin(), valores.end());
        linha(tabela, colunas);
    }

    // Places a row in the first four-month period with SEMESTRAL "N". This matches bimester 02,
    // which ends in April; a test that moves to a later period would need other values here.
    void porPeriodo(const char* tabela, int codigo, int nivel, const Valores& valores) {
        linha(tabela,
              {{QStringLiteral("SEMESTRAL"), s("N")},
               {QStringLiteral("QUADRIMESTRE"), s("1")},
               {QStringLiteral("LAYOUT_STN"), s("S")},
               {QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("NIVEL_1"), nivel}},
              valores);
    }

    ::testing::AssertionResult igual(const QString& nome, const QString& esperadoNome = {}) const {
        // Compares the written file with the stored one of the "anterior" set. `esperadoNome` is
        // for cases that write the same file name with different content, such as the executive
        // and the chamber both producing A19_202202.txt.
        return mesmoArquivo(m_saida, QStringLiteral("anterior"), nome, esperadoNome);
    }
    // Takes the file name without its extension and gives the text of the error log; the tests
    // treat an empty text as a run without errors.
    QString log(const QString& radical) const { return logErro(m_saida, radical); }

    std::unique_ptr<test::TempInstallation> m_installation;
    // Collects dialog texts instead of waiting for a user. `exercicio` does not empty it, so a
    // count covers the whole test unless the test calls clear.
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TDmGerarArquivos g;
    // Also kept across exercises and writers: entries pile up, and a test that wants the latest
    // result reads the last one.
    ListaArquivos m_lista;
    CalculoGravado m_calculo;
};

// A15_ of 2023 in CODIGO order: 16 and 25 as monthly records 17 and 10,
// 17 as the limit record 18; 26 has no court line.
TEST_F(AnteriorTest, AnnexFifteenTakesTheOlderLineTableInCodeOrder) {
    exercicio(2023);
    bimestre("03");
    // MES "06" is the closing month of bimester 03, the period chosen above.
    const auto anexo1 = [&](int codigo, int nivel, const Valores& valores) {
        linha("ANEXO_RGF_01",
              {{QStringLiteral("TIPO_ENTIDADE"), s("E")},
               {QStringLiteral("ANO"), s("2023")},
               {QStringLiteral("MES"), s("06")},
               {QStringLiteral("LAYOUT_STN"), s("S")},
               {QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("NIVEL_1"), nivel}},
              valores);
    };
    // The rows go in out of CODIGO order, and NIVEL_1 runs differently again: ordering by it would
    // put 26 first and 5 last. The stored file therefore tells ordering by CODIGO apart from
    // ordering by level or by insertion.
    anexo1(26, 1, {{QStringLiteral("VALOR"), 1.0}});
    anexo1(17, 2, {{QStringLiteral("VALOR"), 3.25}, {QStringLiteral("PERC1"), 48.6}});
    anexo1(25, 3, {{QStringLiteral("MES1"), 1.5}, {QStringLiteral("TOTAL"), 100.0}});
    anexo1(16, 4, {{QStringLiteral("MES12"), 2.0}});
    anexo1(5, 5, {{QStringLiteral("MES1"), 9.0}});

    GeraAnexo15(g, m_lista);

    EXPECT_TRUE(igual(s("A15_202303.txt")));
    // Sequence 5 is where 26 would stand after the header as 1 and the records of 16, 17 and 25 as
    // 2, 3 and 4. CODIGO 5 therefore takes no number, and it leaves no error either, unlike 26.
    EXPECT_EQ(log(s("A15_202303")),
              s("Registro:1 Sequência:5 Erro:4 Descrição do Erro: Informação do Registro "
                "Inválida(Campo:ANEXO_RGF_01 CODIGO 26)\r\n"));
    // The table already had rows, so the writer has no reason to ask for a computation.
    EXPECT_TRUE(m_calculo.pedidos.empty());
}

// A16_ writes the stored codes in 2021 and the court's from 2022; A17_ and
// A18_ take their records of the exercise.
TEST_F(AnteriorTest, FourMonthAnnexesFollowTheirExercisesLayout) {
    for (int ano : {2021, 2022, 2023}) {
        SCOPED_TRACE(ano);
        exercicio(ano);
        porPeriodo("ANEXO_RGF_02", 42, 1, {{QStringLiteral("SALDO_ANTERIOR"), 1.0}});
        porPeriodo("ANEXO_RGF_02", 5, 2, {{QStringLiteral("QUAD_1"), 2.0}});
        // One of the amounts is negative, which puts a signed value through the record too.
        porPeriodo("ANEXO_RGF_03", 7, 1,
                   {{QStringLiteral("SALDO_ANTERIOR"), 10.5},
                    {QStringLiteral("QUAD_1"), 20.0},
                    {QStringLiteral("QUAD_2"), -3.25}});
        porPeriodo("ANEXO_RGF_04", 20, 1,
                   {{QStringLiteral("VALOR"), 99.99}, {QStringLiteral("PERC_RCL"), 12.5}});

        GeraAnexo16(g, m_lista);
        GeraAnexo17(g, m_lista);
        GeraAnexo18(g, m_lista);

        const QString periodo = QString::number(ano) + QStringLiteral("02");
        // The three writers run in all three exercises, but their content is compared where a
        // stored file is named: A16_ for 2021 and 2022, A17_ and A18_ for 2022 and 2023. The logs
        // are checked for all nine combinations.
        if (ano <= 2022) {
            EXPECT_TRUE(igual(QStringLiteral("A16_%1.txt").arg(periodo)));
        }
        if (ano >= 2022) {
            EXPECT_TRUE(igual(QStringLiteral("A17_%1.txt").arg(periodo)));
            EXPECT_TRUE(igual(QStringLiteral("A18_%1.txt").arg(periodo)));
        }
        for (const char* prefixo : {"A16_", "A17_", "A18_"})
            EXPECT_EQ(log(QString::fromLatin1(prefixo) + periodo), QString()) << prefixo;
    }
}

// A19_ of 2022 and 2023 for the executive and for the chamber (390 long).
TEST_F(AnteriorTest, AnnexNineteenTakesTheTableOfItsExercise) {
    // Each amount carries its own digit, from 1.01 to 9.09, so two columns swapped in the record
    // are easy to spot in the file; the last one is negative and brings in the sign.
    const Valores valores{{QStringLiteral("DISP_CAIXA"), 1.01},
                          {QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"), 2.02},
                          {QStringLiteral("RESTOS_LIQUIDADOS_EXERC"), 3.03},
                          {QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"), 4.04},
                          {QStringLiteral("RESTOS_DEMAIS_OBRIG"), 5.05},
                          {QStringLiteral("RESTOS_INSU"), 6.06},
                          {QStringLiteral("RESTOS_DISP_LIQ_ANT"), 7.07},
                          {QStringLiteral("RESTOS_EMPENHADOS_EXERC"), 8.08},
                          {QStringLiteral("RESTOS_CANCELADOS"), 9.09},
                          {QStringLiteral("RESTOS_DISP_LIQ_APOS"), -10.1}};
    for (const auto& [ano, cliente, tipo, codigo, esperado] :
         {std::tuple{2022, "PREFEITURA MUNICIPAL DE TESTE", "E", 17, "A19_202202.txt"},
          std::tuple{2023, "PREFEITURA MUNICIPAL DE TESTE", "E", 17, "A19_202302.txt"},
          std::tuple{2022, "CAMARA MUNICIPAL DE TESTE", "L", 11, "A19_202202_camara.txt"},
          std::tuple{2023, "CAMARA MUNICIPAL DE TESTE", "L", 11, "A19_202302_camara.txt"}}) {
        SCOPED_TRACE(esperado);
        exercicio(ano, cliente);
        linha("ANEXO_RGF_05",
              {{QStringLiteral("TIPO_ENTIDADE"), s(tipo)},
               {QStringLiteral("BIMESTRE"), s("2")},
               {QStringLiteral("LAYOUT_STN"), s("S")},
               {QStringLiteral("CODIGO"), codigo}},
              valores);

        GeraAnexo19(g, m_lista);

        // For 2022 this gives "A19_" plus "2022" plus "02.txt", that is A19_202202.txt; the first
        // ten characters, A19_202202, are the name the log is looked up by.
        const QString nome = QString::number(ano).prepend(QStringLiteral("A19_")) + QStringLiteral("02.txt");
        EXPECT_TRUE(igual(nome, s(esperado)));
        EXPECT_EQ(log(nome.left(10)), QString());
    }
}

// A39_ carries the period's amount up to 2021.
TEST_F(AnteriorTest, AnnexThirtyNineCarriesThePeriodUpTo2021) {
    for (int ano : {2021, 2022}) {
        SCOPED_TRACE(ano);
        exercicio(ano);
        // The same row serves both exercises, PERIODO included, so the file of 2022 also shows
        // that a filled PERIODO has no place in its record.
        linha("ANEXO_RREO_13", {{QStringLiteral("BIMESTRE"), s("2")},
                                {QStringLiteral("CODIGO"), 1},
                                {QStringLiteral("DOT_EXERCICIO_ANT"), 1.0},
                                {QStringLiteral("ACUMULADA"), 2.0},
                                {QStringLiteral("PERIODO"), 3.0}});
        GeraAnexo39(g, m_lista);
        EXPECT_TRUE(igual(QStringLiteral("A39_") + QString::number(ano) + QStringLiteral("02.txt")));
    }
}

// A1R_ revenue codes of 9 characters in records of 418 up to 2021; from
// 2022 of 10 (8 digits and two blanks here); amounts without sign, a
// negative one logged.
TEST_F(AnteriorTest, AnnexOneRevenueCodeTakesTheWidthOfItsExercise) {
    // The second code has dots: without them "1.1.1.2.50.01" is the eight digits 11125001, which
    // two blanks bring to the width of 10. The first already fills its 9 characters.
    for (const auto& [ano, codigo] : {std::pair{2021, "111250011"}, std::pair{2023, "1.1.1.2.50.01"}}) {
        SCOPED_TRACE(ano);
        exercicio(ano);
        // The three rows hang together by shared keys: RECTAB and RECDIS by CODRE, RECDIS and
        // TESTE_RECEITA_NIVEL by FICHA 101. Changing a key in one of them alone would leave the
        // revenue without its code or its amounts.
        linha("RECTAB", {{QStringLiteral("CODRE"), s("1.1.1.2.50")}, {QStringLiteral("COD_OXB"), s(codigo)}});
        linha("RECDIS", {{QStringLiteral("FICHA"), 101},
                         {QStringLiteral("CODRE"), s("1.1.1.2.50")},
                         {QStringLiteral("EXTRA"), s("N")},
                         {QStringLiteral("FONINDUSO"), s("1")},
                         {QStringLiteral("FONGRUPO"), s("500")},
                         {QStringLiteral("FONCODIGO"), s("001")},
                         {QStringLiteral("EMPRESA"), 1}});
        // The dates are the first and last day of bimester 02. ATUAL is the one negative amount,
        // and the log below reports it under the record's field name, REALIZADA_EXERCICIO, not
        // under the column's.
        linha("TESTE_RECEITA_NIVEL", {{QStringLiteral("FICHA"), 101},
                                      {QStringLiteral("DATA_INICIAL"), QDate(ano, 3, 1)},
                                      {QStringLiteral("DATA_FINAL"), QDate(ano, 4, 30)},
                                      {QStringLiteral("ORCADA_INICIAL"), 100.0},
                                      {QStringLiteral("ORCADA_ATUAL"), 150.5},
                                      {QStringLiteral("MES"), 10.0},
                                      {QStringLiteral("ATUAL"), -20.25}});

        GeraAnexo01Receita(g, m_lista);

        const QString nome = QStringLiteral("A1R_") + QString::number(ano) + QStringLiteral("02.txt");
        EXPECT_TRUE(igual(nome));
        // The negative amount loses its sign and says so.
        EXPECT_EQ(log(nome.left(10)),
                  s("Registro:2 Sequência:3 Erro:4 Descrição do Erro: Informação do Registro "
                    "Inválida(Campo:REALIZADA_EXERCICIO)\r\n"));
    }
}

// In bimester 06 of 2023 the unprocessed carried-over commitments of a
// line are its committed amount less the liquidated one; before, the
// carried-over commitments themselves (none here).
TEST_F(AnteriorTest, AnnexOneExpenseTakesThe2023RuleInTheLastBimester) {
    // Amounts are written in cents over fourteen digits: with 40.00 committed and 25.00 liquidated
    // the rule of 2023 gives 15.00, hence 00000000001500.
    for (const auto& [ano, restos] : {std::pair{2022, "00000000000000"}, std::pair{2023, "00000000001500"}}) {
        SCOPED_TRACE(ano);
        exercicio(ano);
        // Has to follow `exercicio`, which has just set bimester 02; the dates of the amounts row
        // below, 1 November to 31 December, belong to 06.
        bimestre("06");
        linha("DESDIS", {{QStringLiteral("FICHA"), 1},
                         {QStringLiteral("EXTRA"), s("N")},
                         {QStringLiteral("CATEC"), s("3.1.90.11.00")},
                         {QStringLiteral("FONINDUSO"), s("1")},
                         {QStringLiteral("FONGRUPO"), s("500")},
                         {QStringLiteral("FONCODIGO"), s("001")},
                         {QStringLiteral("FUNCAO"), s("04")},
                         {QStringLiteral("SUBFUNCAO"), s("122")},
                         {QStringLiteral("PROGRAMA"), s("0001")},
                         {QStringLiteral("PROJATIV"), s("2001")},
                         {QStringLiteral("CODLO"), s("02001001")},
                         {QStringLiteral("DOTAC"), 1000},
                         {QStringLiteral("EMPRESA"), 1}});
        linha("TESTE_DESPESA_NIVEL", {{QStringLiteral("FICHA"), 1},
                                      {QStringLiteral("DATA_INICIAL"), QDate(ano, 11, 1)},
                                      {QStringLiteral("DATA_FINAL"), QDate(ano, 12, 31)},
                                      {QStringLiteral("DOTAC"), 1000.0},
                                      {QStringLiteral("EMPATUAL"), 40.0},
                                      {QStringLiteral("LIQATUAL"), 25.0}});

        GeraAnexo01Despesa(g, m_lista);

        // This test picks out one amount instead of comparing the whole file, so it has to cut the
        // text into records itself at the CR LF pairs.
        const QStringList linhas =
            QString::fromLatin1(
                test::readBytes(m_saida.filePath(QStringLiteral("A1D_") + QString::number(ano) +
                                                 QStringLiteral("06.txt"))))
                .split(QStringLiteral("\r\n"));
        QString despesa;
        for (const QString& l : linhas) {
            // The expense record is recognised by its leading "4 "; the blank keeps out a type
            // that merely begins with the digit 4.
            if (l.startsWith(QLatin1String("4 ")))
                despesa = l;
        }
        // Also stops the test when no such record was found, as `despesa` would then be empty and
        // the cut below would compare nothing useful.
        ASSERT_EQ(despesa.size(), 419);
        // The eighth amount after the key (positions 48 to 159).
        EXPECT_EQ(despesa.mid(47 + 7 * 14, 14), s(restos));
    }
}

// Up to 2013 an LDO annex reads its packet in the database's folder, even
// when its table holds rows; the packet stays on disk under its name, and
// the codes are written as stored.
TEST_F(AnteriorTest, AnLdoAnnexOf2013ReadsItsPacketWhereItStands) {
    exercicio(2013);
    // A decoy: if the annex read its table, 999.0 would turn up in the file in place of the
    // packet's two rows.
    linha("LDO_MARGEM",
          {{QStringLiteral("ANO"), s("2013")}, {QStringLiteral("COD"), 1}, {QStringLiteral("VANO1"), 999.0}});
    const QString pacote = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("LDOMARGEM.XML");
    // The packet lists COD 10 before COD 9 and holds one negative and one fractional amount, so
    // order, sign and decimals are all visible in the result.
    const QByteArray bytes =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"COD\" fieldtype=\"i4\"/><FIELD attrname=\"VANO1\" fieldtype=\"r8\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW COD=\"10\" VANO1=\"-7\"/><ROW COD=\"9\" VANO1=\"1234.5\"/></ROWDATA></DATAPACKET>";
    escreveArquivo(pacote, bytes);
    // The annex is looked up by its option instead of by its position in the list. The assertion
    // after the loop guards the dereference in the call.
    const AnexoLdo* margem = nullptr;
    for (const AnexoLdo& anexo : anexosLdo()) {
        if (anexo.opcao == OpcaoArquivo::Anexo36)
            margem = &anexo;
    }
    ASSERT_NE(margem, nullptr);

    GeraAnexoLdo(*margem, g, m_lista);

    EXPECT_TRUE(igual(s("ANEXO36.txt")));
    // Byte for byte, so the annex may neither rewrite the packet nor remove it.
    EXPECT_EQ(test::readBytes(pacote), bytes);
}

// --- RREO annex files

// A03_ of 2022: the older line codes, line 20 and details of 190; 2023
// leaves line 20 out and writes 160.
TEST_F(AnteriorTest, AnnexThreeFollowsItsExercisesCodesAndLength) {
    for (int ano : {2022, 2023}) {
        SCOPED_TRACE(ano);
        exercicio(ano);
        const QString exercicio = QString::number(ano);
        // The row with CODIGO 0 gets month values built from month and year: January of 2022 is 1
        // * 10000 + 2022 = 12022 and December 122022. All twelve differ, so a month written in the
        // wrong column shows.
        Valores meses{{QStringLiteral("CODIGO"), 0}, {QStringLiteral("NIVEL_1"), 0}};
        for (int m = 1; m <= 12; ++m)
            meses.emplace_back(QStringLiteral("MES%1").arg(m), m * 10000 + ano);
        // Adds the columns the three rows share. MES is "04", the closing month of bimester 02,
        // and `v` is a copy, so `meses` keeps its own content.
        const auto linha03 = [&](Valores v) {
            v.insert(v.end(), {{QStringLiteral("MES"), s("04")},
                               {QStringLiteral("ANO"), exercicio},
                               {QStringLiteral("LAYOUT_STN"), s("S")}});
            linha("ANEXO_RREO_03", v);
        };
        linha03(meses);
        // Goes in before CODIGO 4 although its code and its level are higher, so insertion order
        // differs from both.
        linha03(
            {{QStringLiteral("CODIGO"), 20}, {QStringLiteral("NIVEL_1"), 2}, {QStringLiteral("MES2"), 2.0}});
        linha03({{QStringLiteral("CODIGO"), 4},
                 {QStringLiteral("NIVEL_1"), 1},
                 {QStringLiteral("MES1"), 1.5},
                 {QStringLiteral("DOT_ATUAL"), 100.0}});

        GeraAnexo03(g, m_lista);

        EXPECT_TRUE(igual(QStringLiteral("A03_") + exercicio + QStringLiteral("02.txt")));
        EXPECT_EQ(log(QStringLiteral("A03_") + exercicio + QStringLiteral("02")), QString());
        EXPECT_TRUE(m_calculo.pedidos.empty());
    }
}

// A04_ of 2021: codes of two characters, five blanks, the plan as kind,
// record 5 without kind, and the administration's rights, which its table
// does not list, as "0" and logged; 2022 takes three characters and the
// section's kind.
TEST_F(AnteriorTest, AnnexFourTakesTheCodesAndKindsOfItsExercise) {
    for (int ano : {2021, 2022}) {
        SCOPED_TRACE(ano);
        exercicio(ano);
        // TIPO_PLANO is fixed at "P" and the section varies, which allows the file to tell a kind
        // taken from the plan from one taken from the section.
        const auto linha04 = [&](const char* secao, int codigo, const Valores& valores) {
            linha("ANEXO_RREO_04",
                  {{QStringLiteral("BIMESTRE"), s("2")},
                   {QStringLiteral("LAYOUT_STN"), s("S")},
                   {QStringLiteral("TIPO_RELATORIO"), s(secao)},
                   {QStringLiteral("TIPO_PLANO"), s("P")},
                   {QStringLiteral("CODIGO"), codigo},
                   {QStringLiteral("NIVEL_1"), 1}},
                  valores);
        };
        linha04("DIREITO_ADM", 1, {{QStringLiteral("ACUMULADA"), 3.0}});
        linha04("REC_ADM", 2, {{QStringLiteral("ACUMULADA"), 7.0}});

        GeraAnexo04(g, m_lista);

        const QString radical = QStringLiteral("A04_") + QString::number(ano) + QStringLiteral("02");
        EXPECT_TRUE(igual(radical + QStringLiteral(".txt")));
        // The row of DIREITO_ADM went in first but is logged at sequence 3, after the header as 1
        // and the REC_ADM row as 2. In 2022 the same row raises no error.
        EXPECT_EQ(log(radical), ano == 2021
                                    ? s("Registro:5 Sequência:3 Erro:4 Descrição do Erro: Informação do "
                                        "Registro Inválida(Campo:ANEXO_RREO_04 DIREITO_ADM P CODIGO 1)\r\n")
                                    : QString());
    }
}

// A06_: up to 2022 the record follows the CODIGO (57 "03", 418 long and
// 423 in 2020; 83 as line 74 in "06"; 56 has none: logged, no gap); from
// 2023 the court line (61 as 86 in "05", 83 as 82; 17 is not sent).
TEST_F(AnteriorTest, AnnexSixChoosesItsRecordsByTheExercisesTables) {
    for (int ano : {2020, 2022, 2023}) {
        SCOPED_TRACE(ano);
        exercicio(ano);
        // Fixes the section to RECEITA, so what varies between the rows is the code, the level and
        // the amounts.
        const auto linha06 = [&](int codigo, int nivel, const Valores& valores) {
            linha("ANEXO_RREO_06",
                  {{QStringLiteral("BIMESTRE"), s("2")},
                   {QStringLiteral("LAYOUT_STN"), s("S")},
                   {QStringLiteral("TIPO_RELATORIO"), s("RECEITA")},
                   {QStringLiteral("CODIGO"), codigo},
                   {QStringLiteral("NIVEL_1"), nivel}},
                  valores);
        };
        // The first two codes depend on the exercise because they test different tables: 56 and 57
        // for 2020 and 2022, 17 and 61 for 2023. Codes 83 and 89 are the same in all three.
        linha06(ano <= 2022 ? 56 : 17, 1, {{QStringLiteral("VALOR"), 9.0}});
        linha06(ano <= 2022 ? 57 : 61, 2, {{QStringLiteral("VALOR"), 5.0}});
        // This row fills a previous and a bimester balance instead of VALOR, as its record carries
        // more than one amount.
        linha06(83, 3, {{QStringLiteral("SALDO_ANT"), 1.0}, {QStringLiteral("SALDO_BIM"), 2.0}});
        linha06(89, 4, {{QStringLiteral("VALOR"), 9.0}});

        GeraAnexo06(g, m_lista);

        const QString radical = QStringLiteral("A06_") + QString::number(ano) + QStringLiteral("02");
        EXPECT_TRUE(igual(radical + QStringLiteral(".txt")));
        // Sequence 2 is the number right after the header, the one the refused row would have
        // taken. In 2023 the log stays empty, so leaving out 17 does not count as an error.
        EXPECT_EQ(log(radical), ano <= 2022
                                    ? s("Registro:1 Sequência:2 Erro:4 Descrição do Erro: Informação do "
                                        "Registro Inválida(Campo:ANEXO_RREO_06 CODIGO 56)\r\n")
                                    : QString());
    }
}

// A07_ of 2022: one record per organ line, each carrying its own line
// number in fourteen digits; the organ's heading (NIVEL_3 0) is not sent.
TEST_F(AnteriorTest, AnnexSevenNumbersEachOrganLineWithItsOwnLine) {
    exercicio(2022);
    // The levels above stay at 1, so the three rows belong to one group and differ by NIVEL_3;
    // they go in as 2, 0 and 1, not in the order of that column.
    const auto linha7 = [&](int n3, const char* entidade, const char* descricao, const Valores& valores) {
        linha("ANEXO_RREO_07",
              {{QStringLiteral("BIMESTRE"), s("2")},
               {QStringLiteral("NIVEL_1"), 1},
               {QStringLiteral("NIVEL_2"), 1},
               {QStringLiteral("NIVEL_3"), n3},
               {QStringLiteral("TIPO_ENTIDADE"), s(entidade)},
               {QStringLiteral("TIPO_MODALIDADE"), s("")},
               {QStringLiteral("DESCRICAO"), s(descricao)}},
              valores);
    };
    linha7(2, "L", "Câmara Municipal", {{QStringLiteral("RESTOS_NPROC_ANO_ANTERIOR"), 3.5}});
    linha7(0, "E", "Órgão", {});
    // The amounts agree with each other: 45000 carried over less 20000 paid leaves the balance of
    // 25000, which is also the total.
    linha7(1, "", "Secretaria de Saúde",
           {{QStringLiteral("RESTOS_PROC_ANO_ANTERIOR"), 45000.0},
            {QStringLiteral("RESTOS_PROC_PAGOS"), 20000.0},
            {QStringLiteral("RESTOS_PROC_SALDO"), 25000.0},
            {QStringLiteral("RESTOS_SALDO_TOTAL"), 25000.0}});

    GeraAnexo07(g, m_lista);

    EXPECT_TRUE(igual(s("A07_202202.txt")));
    EXPECT_EQ(log(s("A07_202202")), QString());
    EXPECT_TRUE(m_calculo.pedidos.empty());
}

// A12_'s instalments record keeps the gap after its code up to 2021.
TEST_F(AnteriorTest, AnnexTwelveInstalmentsRecordLosesItsGapIn2022) {
    for (int ano : {2021, 2022}) {
        SCOPED_TRACE(ano);
        exercicio(ano);
        // The six amounts run from 1.0 to 6.0, so a missing gap that shifts the fields, or two
        // fields exchanged, is visible in the comparison.
        linha("ANEXO_RREO_12", {{QStringLiteral("BIMESTRE"), s("2")},
                                {QStringLiteral("TIPO_RELATORIO"), s("RESTOS")},
                                {QStringLiteral("LAYOUT_STN"), s("S")},
                                {QStringLiteral("CODIGO"), 60},
                                {QStringLiteral("INSCRITOS"), 1.0},
                                {QStringLiteral("CANCELADOS"), 2.0},
                                {QStringLiteral("PAGOS"), 3.0},
                                {QStringLiteral("APAGAR"), 4.0},
                                {QStringLiteral("PARCELA"), 5.0},
                                {QStringLiteral("PERC1"), 6.0}});
        GeraAnexo12(g, m_lista);
        EXPECT_TRUE(igual(QStringLiteral("A12_") + QString::number(ano) + QStringLiteral("02.txt")));
    }
}

// A09 by exercise: 2023 with the plan from TIPO_PLANO; 2022 with the result
// and the plan from TIPO; 2021 with the row's code cut to one character.
// A table of those years without TIPO gives the plan from TIPO_PLANO.
TEST_F(AnteriorTest, AnnexNineTakesTheProjectionLayoutAndPlanColumnOfItsExercise) {
    // In both rows TIPO and TIPO_PLANO differ, "P" against "F" in the second, so the file reveals
    // which column gave the plan. Code 12 goes in before 1, and its two digits are what the
    // one-character code of 2021 cuts.
    const auto projecao = [&] {
        linha("ANEXO_RREO_10", {{QStringLiteral("CODIGO"), 12},
                                {QStringLiteral("ANO"), s("2025")},
                                {QStringLiteral("DESPESA"), 50.0},
                                {QStringLiteral("RESULTADO"), -50.0},
                                {QStringLiteral("SALDO"), -50.0},
                                {QStringLiteral("TIPO_PLANO"), s("")},
                                {QStringLiteral("TIPO"), s("X")}});
        linha("ANEXO_RREO_10", {{QStringLiteral("CODIGO"), 1},
                                {QStringLiteral("ANO"), s("2024")},
                                {QStringLiteral("RECEITA"), 1000.0},
                                {QStringLiteral("DESPESA"), 900.0},
                                {QStringLiteral("RESULTADO"), 100.0},
                                {QStringLiteral("SALDO"), 100.0},
                                {QStringLiteral("TIPO_PLANO"), s("F")},
                                {QStringLiteral("TIPO"), s("P")}});
    };
    // 2021 comes last on purpose: the part after the loop goes on with the database of the final
    // pass and expects files of 2021.
    for (int ano : {2023, 2022, 2021}) {
        SCOPED_TRACE(ano);
        exercicio(ano);
        projecao();
        GeraAnexo09(g, m_lista);
        const QString radical = QStringLiteral("A09") + QString::number(ano) + QStringLiteral("02");
        EXPECT_TRUE(igual(radical + QStringLiteral(".txt")));
        EXPECT_EQ(log(radical), QString());
        // The typed-in table has rows in these passes, so the notice for an empty one must not
        // appear.
        EXPECT_TRUE(m_dialogs.texts().isEmpty());
    }

    {
        // The query lives in its own block and is gone before the writer runs again on the changed
        // table.
        dataset::Query q(DM->Conexao);
        q.setSql(QStringLiteral("ALTER TABLE ANEXO_RREO_10 DROP TIPO"));
        q.execSql();
    }
    GeraAnexo09(g, m_lista);
    // The file keeps its name A09202102.txt and replaces the one written in the loop, so its
    // different content is compared with a stored file of another name.
    EXPECT_TRUE(igual(QStringLiteral("A09202102.txt"), QStringLiteral("A09202102_tipo_plano.txt")));
    EXPECT_EQ(m_lista.linha(m_lista.quantidade() - 1).status, StatusArquivo::Sucesso);
}

// A10 of 2023: the record by the row's code, details of 199 in a file of
// 160; an empty table is noticed with the older text and logged.
TEST_F(AnteriorTest, AnnexTenWarnsOfAnEmptyTableWithTheOlderTextAndWritesItsRecords) {
    exercicio(2023);
    // The first call finds the table of the new database empty. The second one, further down,
    // works on the same exercise and writes the same file name.
    GeraAnexo10(g, m_lista);
    EXPECT_EQ(m_dialogs.texts(),
              QStringList{s("Relatório não digitado, favor acessar o módulo DA101 -> RREO -> "
                            "Anexo X, e digitar o mesmo!")});
    EXPECT_EQ(log(s("A10202302")),
              s("Registro:1 Sequência:2 Erro:2 Descrição do Erro: Tabela Vazia(Campo:ANEXO_RREO_11)\r\n"));
    EXPECT_TRUE(m_calculo.pedidos.empty());

    // BIMESTRE is passed in because the rows mix the forms "02" and "2", which both mean the
    // current bimester; the row with "03" belongs to another one.
    const auto linha10 = [&](int codigo, const char* bimestre, const Valores& valores) {
        linha("ANEXO_RREO_11",
              {{QStringLiteral("BIMESTRE"), s(bimestre)}, {QStringLiteral("CODIGO"), codigo}}, valores);
    };
    linha10(13, "02",
            {{QStringLiteral("DOT_EXERCICIO_ANT"), 8.0},
             {QStringLiteral("VALOR_EXERC_ATUAL"), 9.0},
             {QStringLiteral("SALDO"), 10.0}});
    linha10(12, "2", {});
    // The amounts of codes 5, 6 and 13 are small distinct numbers, so a column placed in the wrong
    // field of the record can be told from its neighbour.
    linha10(6, "02",
            {{QStringLiteral("DOT_ATUAL"), 1.0},
             {QStringLiteral("DEMP_ACUMULADA"), 2.0},
             {QStringLiteral("DLIQ_ACUMULADA"), 3.0},
             {QStringLiteral("DPAG_ACUMULADA"), 4.0},
             {QStringLiteral("RP_NAO_PROCESSADOS"), 5.0},
             {QStringLiteral("RP_PAGOS"), 6.0},
             {QStringLiteral("SALDO"), 7.0}});
    linha10(5, "2",
            {{QStringLiteral("DOT_ATUAL"), 1.0},
             {QStringLiteral("ACUMULADA"), 2.0},
             {QStringLiteral("SALDO"), 3.0}});
    linha10(1, "03", {{QStringLiteral("DOT_ATUAL"), 1.0}});

    GeraAnexo10(g, m_lista);

    EXPECT_TRUE(igual(s("A10202302.txt")));
    // The log of the first call must not survive the second: it has the same name and would still
    // report the empty table. The dialog count stays at 1 for the same reason, as a table with
    // rows gives no notice.
    EXPECT_EQ(log(s("A10202302")), QString());
    EXPECT_EQ(m_dialogs.texts().size(), 1);
}

// A11_ up to 2022 writes CODIGO as the court line: record 2 takes ACUMULADA
// for 30 to 32 and DOT_ATUAL for 33; record 3 carries seven amounts up to
// 2021 in every bimester (the closing ones only in 06) and six in 2022;
// CODIGO 69's third amount is its bimester balance when there is one; a
// code without record is logged and leaves no gap; the trailer is "9".
TEST_F(AnteriorTest, AnnexElevenUpTo2022WritesTheLineCodesAndRecordsOfItsExercise) {
    for (int ano : {2021, 2022}) {
        exercicio(ano);
        // The rows of both bimesters stand in the database together, so each file also proves that
        // rows of the other period stay out. They are stored as "3" and "6", while the generator
        // runs with "03" and "06".
        for (const char* bim : {"3", "6"}) {
            const auto linha8 = [&](int codigo, const Valores& valores) {
                linha("ANEXO_RREO_08",
                      {{QStringLiteral("BIMESTRE"), s(bim)},
                       {QStringLiteral("LAYOUT_STN"), s("S")},
                       {QStringLiteral("CODIGO"), codigo},
                       {QStringLiteral("NIVEL_1"), 1}},
                      valores);
            };
            // The codes go in from 109 down to 30, the reverse of the order in which the log's
            // sequence number counts them.
            linha8(109, {{QStringLiteral("DOT_ATUAL"), 1.0}});
            // The bimester balance is 1500.0 in bimester 6 and zero in 3, which takes both
            // branches of the third amount: the balance when there is one, the row's other value
            // otherwise.
            linha8(69, {{QStringLiteral("VALOR"), 1.0},
                        {QStringLiteral("ACUMULADA"), 2.0},
                        {QStringLiteral("PERC1"), 25.5},
                        {QStringLiteral("SALDO_BIMESTRE"), bim[0] == '6' ? 1500.0 : 0.0}});
            linha8(40, {{QStringLiteral("DOT_ATUAL"), 100.0},
                        {QStringLiteral("DEMP_ACUMULADA"), 80.0},
                        {QStringLiteral("DLIQ_ACUMULADA"), 70.0},
                        {QStringLiteral("DPAG_ACUMULADA"), 50.0},
                        {QStringLiteral("RP_NAO_PROCESSADO"), 5.0},
                        {QStringLiteral("VALOR"), 6.0}});
            // Codes 33 and 30 fill both columns with different amounts, so a record that takes the
            // wrong one is caught: 33 should carry 8.0 and not 7.0, 30 should carry 55.5 and not
            // 99.0.
            linha8(33, {{QStringLiteral("ACUMULADA"), 7.0}, {QStringLiteral("DOT_ATUAL"), 8.0}});
            linha8(30, {{QStringLiteral("ACUMULADA"), 55.5}, {QStringLiteral("DOT_ATUAL"), 99.0}});
        }
        for (const char* bim : {"03", "06"}) {
            SCOPED_TRACE(std::to_string(ano) + bim);
            bimestre(bim);
            GeraAnexo11(g, m_lista);
            const QString radical = QStringLiteral("A11_") + QString::number(ano) + s(bim);
            EXPECT_TRUE(igual(radical + QStringLiteral(".txt")));
            // Sequence 6 follows from the header as 1 and the codes 30, 33, 40 and 69 as 2 to 5;
            // the refused 109 comes next.
            EXPECT_EQ(log(radical), s("Registro:1 Sequência:6 Erro:4 Descrição do Erro: Informação do "
                                      "Registro Inválida(Campo:ANEXO_RREO_08 CODIGO 109)\r\n"));
        }
        EXPECT_TRUE(m_calculo.pedidos.empty());
    }
}

// A11_ of 2023: the court line from the table (110 as 1, 69 as 91 with zero
// third and fifth amounts, 40 as 49 with zero in place of the fund), 44
// left out as the table lists it, 159 logged; the trailer is "10".
TEST_F(AnteriorTest, AnnexEleven2023MapsItsLinesAndClosesWithTen) {
    exercicio(2023);
    const auto linha8 = [&](int codigo, const Valores& valores) {
        linha("ANEXO_RREO_08",
              {{QStringLiteral("BIMESTRE"), s("2")},
               {QStringLiteral("LAYOUT_STN"), s("S")},
               {QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("NIVEL_1"), 1}},
              valores);
    };
    linha8(159, {{QStringLiteral("DOT_ATUAL"), 1.0}});
    linha8(110, {{QStringLiteral("DOT_ATUAL"), 10.0}, {QStringLiteral("ACUMULADA"), 20.0}});
    // FUNDEB and SALDO_BIMESTRE are filled although the record has zero amounts, so a value that
    // slipped into one of them would break the comparison.
    linha8(69, {{QStringLiteral("VALOR"), 1.0},
                {QStringLiteral("ACUMULADA"), 2.0},
                {QStringLiteral("PERC1"), 25.5},
                {QStringLiteral("FUNDEB"), 3.0},
                {QStringLiteral("SALDO_BIMESTRE"), 1500.0}});
    linha8(44, {{QStringLiteral("DOT_ATUAL"), 1.0}});
    linha8(40, {{QStringLiteral("DOT_ATUAL"), 100.0},
                {QStringLiteral("DEMP_ACUMULADA"), 80.0},
                {QStringLiteral("DLIQ_ACUMULADA"), 70.0},
                {QStringLiteral("DPAG_ACUMULADA"), 50.0},
                {QStringLiteral("RP_NAO_PROCESSADO"), 5.0},
                {QStringLiteral("VALOR"), 6.0},
                {QStringLiteral("FUNDEB"), 7.0}});

    GeraAnexo11(g, m_lista);

    EXPECT_TRUE(igual(s("A11_202302.txt")));
    // The header is 1, codes 40, 69 and 110 take 2, 3 and 4, and 159 would be 5. Code 44 takes no
    // number and is not logged, which sets a line left out by the table apart from an unknown one.
    EXPECT_EQ(log(s("A11_202302")), s("Registro:1 Sequência:5 Erro:4 Descrição do Erro: Informação do "
                                      "Registro Inválida(Campo:ANEXO_RREO_08 CODIGO 159)\r\n"));
}

// With the recording fake in bimester 03 of 2023: each empty annex table is
// computed once with its module's arguments (printing only for annex 9);
// the typed-in projection and sale of assets are never computed; a table
// with rows is not computed.
TEST_F(AnteriorTest, EmptyRreoTablesOf2023AreComputedOnceForTheBimester) {
    exercicio(2023);
    bimestre("03");
    // Pairs a writer with the request it should make. `anexo` is the number used by the
    // computation, which need not be the writer's: GeraAnexo08 asks for annex 9 and GeraAnexo11
    // for annex 8.
    struct Caso {
        void (*escritor)(TDmGerarArquivosBase&, ListaArquivos&);
        int anexo; // 0: never computed
        const char* periodo;
        const char* referencia;
    };
    // The period is written in two ways, as the closing month "06" or as the bimester "3". Annex 3
    // uses the month in both places, annex 4 the bimester with the month as reference, and the
    // others that compute use the bimester twice.
    const Caso casos[] = {
        {GeraAnexo03, 3, "06", "06"}, {GeraAnexo04, 4, "3", "06"}, {GeraAnexo06, 6, "3", "3"},
        {GeraAnexo07, 7, "3", "3"},   {GeraAnexo08, 9, "3", "3"},  {GeraAnexo09, 0, "", ""},
        {GeraAnexo10, 0, "", ""},     {GeraAnexo11, 8, "3", "3"},  {GeraAnexo12, 12, "3", "3"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.anexo);
        // Emptied per case, so the size of 1 checked below belongs to this writer alone.
        m_calculo.pedidos.clear();
        caso.escritor(g, m_lista);
        if (caso.anexo == 0) {
            EXPECT_TRUE(m_calculo.pedidos.empty());
            continue;
        }
        // Stops the test before front() is taken from an empty list.
        ASSERT_EQ(m_calculo.pedidos.size(), 1u);
        const fiscal::PedidoAnexo& pedido = m_calculo.pedidos.front();
        EXPECT_EQ(pedido.anexo, (fiscal::IdAnexo{fiscal::Relatorio::RREO, caso.anexo}));
        EXPECT_EQ(pedido.parametros.layoutStn, s("S"));
        EXPECT_EQ(pedido.parametros.periodo, s(caso.periodo));
        EXPECT_EQ(pedido.parametros.periodoReferencia, s(caso.referencia));
        // Annex 3 is left out of the date check; for the others the range is bimester 03, from 1
        // May to 30 June.
        if (caso.anexo != 3) {
            EXPECT_EQ(pedido.parametros.dataIni, QDate(2023, 5, 1));
            EXPECT_EQ(pedido.parametros.dataFim, QDate(2023, 6, 30));
        }
        EXPECT_TRUE(pedido.parametros.apaga);
        EXPECT_EQ(pedido.parametros.divisor, 1);
        EXPECT_FALSE(pedido.parametros.notaExp || pedido.parametros.errata);
        EXPECT_EQ(pedido.comImpressao, caso.anexo == 9);
        EXPECT_FALSE(pedido.naoSalva);
    }

    m_calculo.pedidos.clear();
    // A single row of the bimester is enough for the table to count as filled, so the writer that
    // asked for a computation in the loop asks for none now.
    linha("ANEXO_RREO_08", {{QStringLiteral("BIMESTRE"), s("3")},
                            {QStringLiteral("LAYOUT_STN"), s("S")},
                            {QStringLiteral("CODIGO"), 110},
                            {QStringLiteral("NIVEL_1"), 1}});
    GeraAnexo11(g, m_lista);
    EXPECT_TRUE(m_calculo.pedidos.empty());
}

// With the recording fake: an empty RGF table of 2022 asks for one
// computation of its period; a failed one is logged with code 2.
TEST_F(AnteriorTest, AnEmptyRgfTableIsComputedOnceAndAFailureLogged) {
    exercicio(2022);
    // The fake answers with a failure and a reason, which the log should repeat after the table's
    // name, as in "ANEXO_RGF_03: falhou".
    m_calculo.resposta = {fiscal::SituacaoAnexo::Falhou, s("falhou")};

    GeraAnexo17(g, m_lista);

    ASSERT_EQ(m_calculo.pedidos.size(), 1u);
    const fiscal::PedidoAnexo& p = m_calculo.pedidos.front();
    // The writer of annex 17 asks for RGF annex 3. Its period is "1", the first four-month period,
    // since `exercicio` left bimester 02 and SEMESTRAL is "N".
    EXPECT_EQ(p.anexo, (fiscal::IdAnexo{fiscal::Relatorio::RGF, 3}));
    EXPECT_EQ(p.parametros.semestral, s("N"));
    EXPECT_EQ(p.parametros.periodo, s("1"));
    EXPECT_EQ(p.parametros.layoutStn, s("S"));
    EXPECT_TRUE(p.parametros.apaga);
    EXPECT_FALSE(p.comImpressao);
    EXPECT_EQ(
        log(s("A17_202202")),
        s("Registro:1 Sequência:2 Erro:2 Descrição do Erro: Tabela Vazia(Campo:ANEXO_RGF_03: falhou)\r\n"));
}

// --- The older generator's run

// Exercise 2021 reads the court's revenue table of 2020; the run names its
// own module when payments lack their split; nothing ticked ends in success.
TEST_F(AnteriorTest, TheRunChecksWithItsOwnTablesAndTexts) {
    exercicio(2021);
    // A condition for the rest of the test, which deletes this very file further down.
    ASSERT_EQ(NomeTabelaReceita(2021), s("OXBQJ_RECEITAS_2020.XML"));
    // The two numbers of the order differ, 7 and 70, to show which one the message names: it says
    // OP:70, the value of ORDPGSEQ.
    linha("ORDPAG", {{QStringLiteral("ORDPG"), 7},
                     {QStringLiteral("ORDPGSEQ"), 70},
                     {QStringLiteral("EMPRESA"), 1},
                     {QStringLiteral("COMP"), s("S")},
                     {QStringLiteral("DTPAG"), QDate(2021, 1, 10)}});
    g.GerarArquivo(m_lista, 1, 2);
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().front().contains(
        s("Entre no módulo quorva, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\"")));
    EXPECT_TRUE(m_dialogs.texts().front().contains(s("'EMPRESA: 1 OP:70';")));

    // Removes the order that stopped the first run, so the same call can now go through to its
    // closing message.
    dataset::Query apaga(DM->Conexao);
    apaga.setSql(QStringLiteral("DELETE FROM ORDPAG"));
    apaga.execSql();
    m_dialogs.clear();
    g.GerarArquivo(m_lista, 1, 2);
    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Arquivos Gerados com Sucesso!")});
    // The run must leave the caller's exercise and entity in `g` as they were, even though the
    // revenue table it reads carries another year.
    EXPECT_EQ(g.vAno, s("2021"));
    EXPECT_EQ(g.vEmpresa, s("1"));

    // With the court's table gone the run has to stop with one dialog naming the file, so the user
    // learns which one is missing.
    QFile::remove(m_installation->tabdefFolder() + s("OXBQJ_RECEITAS_2020.XML"));
    m_dialogs.clear();
    g.GerarArquivo(m_lista, 1, 2);
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().front().contains(s("OXBQJ_RECEITAS_2020.XML")))
        << m_dialogs.texts().front().toStdString();
}

// An exercise before 2019 writes the files of the layout up to 2021: every
// ticked box gives its file, and no internal text reaches the user.
TEST_F(AnteriorTest, ARunOf2018WritesEveryTickedFileOfTheOlderLayout) {
    exercicio(2018);
    g.Escolhas.Arquivos.insert(
        {OpcaoArquivo::Pessoas, OpcaoArquivo::Anexo01Despesa, OpcaoArquivo::Anexo01Receita});
    g.Escolhas.Arquivos.insert({OpcaoArquivo::Anexo15, OpcaoArquivo::Anexo16, OpcaoArquivo::Anexo17,
                                OpcaoArquivo::Anexo18, OpcaoArquivo::Anexo19});
    // The annex tables of this new database hold no rows, so the fake is told to answer that the
    // computation was done, with no message.
    m_calculo.resposta = {fiscal::SituacaoAnexo::Calculado, {}};

    // On an exception the dialog texts are printed, as they are the best hint at which file the
    // run was working on.
    ASSERT_NO_THROW(g.GerarArquivo(m_lista, 1, 2)) << m_dialogs.texts().join(u'|').toStdString();

    QStringList arquivos;
    // Goes through what the run reported: an entry must not be marked as a data problem and must
    // have its file on disk. The names are gathered for the check of the eight prefixes below,
    // which catches a ticked box that gave no entry.
    for (int i = 0; i < m_lista.quantidade(); ++i) {
        arquivos.append(m_lista.linha(i).arquivo);
        EXPECT_NE(m_lista.linha(i).status, StatusArquivo::ProblemaDados)
            << m_lista.linha(i).arquivo.toStdString();
        EXPECT_TRUE(QFile::exists(m_saida.filePath(m_lista.linha(i).arquivo)))
            << m_lista.linha(i).arquivo.toStdString();
    }
    for (const char* prefixo : {"PES_", "A1D_", "A1R_", "A15_", "A16_", "A17_", "A18_", "A19_"})
        EXPECT_TRUE(arquivos.join(u' ').contains(QString::fromLatin1(prefixo))) << prefixo;
    // A missing layout for 2018 must not reach the user as the internal wording "sem leiaute".
    for (const QString& texto : m_dialogs.texts())
        EXPECT_FALSE(texto.contains(s("sem leiaute"))) << texto.toStdString();
}

// The older generator takes the same settings and writes no fleet workbook,
// even when its box is ticked.
TEST_F(AnteriorTest, TheOlderGeneratorCarriesTheChoicesWithoutFleet) {
    exercicio(2022);
    EscolhasGeracao escolhas;
    // Ticks the boxes from the same ordered list that is checked at the end, the fleet one
    // included, so its absence there is due to the generator and not to the choice.
    for (const OrdemArquivo& ordem : ordemArquivos())
        escolhas.marca(ordem.opcao);
    escolhas.TipoEntidade = true;
    escolhas.Original = true;
    escolhas.Entidade = s("0001 - PREFEITURA");
    escolhas.Local = s("/tmp/x/");
    g.CarregaVariaveis(escolhas);
    EXPECT_EQ(g.Escolhas.Entidade, s("0001 - PREFEITURA"));
    EXPECT_EQ(g.Escolhas.Local, s("/tmp/x/"));
    // The comparison runs both ways: the fleet option must come back as not ticked and the others
    // of the list as ticked, with the entry's name printed on a mismatch.
    for (const OrdemArquivo& ordem : ordemArquivos())
        EXPECT_EQ(g.opcaoMarcada(ordem), ordem.opcao != OpcaoArquivo::Frota) << ordem.nome;
}

} // namespace
} // namespace zuvera::texto::teste
