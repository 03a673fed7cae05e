/*
 * Checks the text files written for the RREO annexes and the maps that turn a table line into the
 * court's code. Each fixture test stores rows in an annex table, calls one writer with the
 * generator `g` and the file list, then compares the written file, and sometimes its log, with an
 * expected file. The number in a writer's name is not always that of its table: GeraAnexo08 reads
 * ANEXO_RREO_09, 09 reads 10, 10 reads 11, 11 reads 08 and 39 reads 13. Rows are mostly stored out
 * of order, so that the order in the file must come from the writer. The plain tests at the end
 * call the rounding and code functions directly, without a database.
 */
#include "escritor_fixture.h"
#include "platform/dataset/query.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto::teste {
namespace {

using Valores = std::vector<std::pair<QString, QVariant>>;

// Adds to the shared writer fixture one row builder for each table that several tests fill or that
// has many fixed columns. Tables used by a single test get a local lambda instead.
class RreoTest : public EscritorTest {
protected:
    // Decodes as UTF-8 because descriptions such as "Câmara Municipal" pass through it; read as
    // Latin-1, each accented letter would become two characters.
    static QString s(const char* texto) { return QString::fromUtf8(texto); }

    ::testing::AssertionResult igual(const char* nome) const {
        // The written and the expected file share one name, so an expected file has to be named
        // exactly as the writer names its output.
        return test::sameFileContents(caminho(QString::fromLatin1(nome)),
                                      esperado(QString::fromLatin1(nome)));
    }

    // A negative `base` makes the period row, whose twelve columns hold month and year instead of
    // amounts. Otherwise column m holds base + m, so 0.25 gives 1.25 to 12.25 and a swapped column
    // shows in the file.
    void anexo3(const char* mes, int codigo, int nivel, double base, double dotacao) {
        Valores v{{QStringLiteral("MES"), s(mes)},
                  {QStringLiteral("ANO"), QStringLiteral("2024")},
                  {QStringLiteral("LAYOUT_STN"), QStringLiteral("S")},
                  {QStringLiteral("CODIGO"), codigo},
                  {QStringLiteral("NIVEL_1"), nivel},
                  {QStringLiteral("DOT_ATUAL"), dotacao}};
        // Both branches are wrapped in QVariant so that the period stays an integer; a bare int
        // and double in the conditional would both become double.
        for (int m = 1; m <= 12; ++m)
            v.emplace_back(QStringLiteral("MES%1").arg(m),
                           base < 0 ? QVariant(periodoDoMes(m)) : QVariant(base + m));
        linha("ANEXO_RREO_03", v);
    }

    // The period row holds month and year of each column, MMYYYY.
    static int periodoDoMes(int coluna) {
        // The twelve columns end in June 2024. Column 1 gives (1 + 5) % 12 + 1 = 7, stored as
        // 72023; column 6 gives 122023; column 7 wraps to month 1 and the next year, 12024; column
        // 12 gives 62024. As these are integers, months below ten have no leading zero.
        const int mes = (coluna + 5) % 12 + 1;
        return mes * 10000 + (coluna <= 6 ? 2023 : 2024);
    }

    // Inside this method `bimestre` is the row's column value and hides the fixture's method of
    // that name. `ano` stays a null variant unless a test wants a row tied to an exercise.
    void anexo4(const char* secao, const char* plano, int codigo, int nivel, const Valores& valores,
                const char* bimestre = "2", const QVariant& ano = {}) {
        linha("ANEXO_RREO_04",
              {{QStringLiteral("BIMESTRE"), s(bimestre)},
               {QStringLiteral("LAYOUT_STN"), QStringLiteral("S")},
               {QStringLiteral("TIPO_RELATORIO"), s(secao)},
               {QStringLiteral("TIPO_PLANO"), s(plano)},
               {QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("NIVEL_1"), nivel},
               {QStringLiteral("ANO"), ano}},
              valores);
    }

    // Always bimester 2, the one the annex 6 tests run, so a row meant to be left out has to
    // differ by its line, not by its period.
    void anexo6(const char* secao, int codigo, int nivel, const Valores& valores) {
        linha("ANEXO_RREO_06",
              {{QStringLiteral("BIMESTRE"), QStringLiteral("2")},
               {QStringLiteral("LAYOUT_STN"), QStringLiteral("S")},
               {QStringLiteral("TIPO_RELATORIO"), s(secao)},
               {QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("NIVEL_1"), nivel}},
              valores);
    }
};

// Bimester 3 reads month "06": thirteen records of each line, the month
// labels from the period row and "PA03" for the appropriation; line 20
// left out from 2023; a line the court does not list logged once.
TEST_F(RreoTest, AnnexThreeWritesThirteenRecordsPerLineWithTheirPeriodLabels) {
    bimestre("03");
    anexo3("06", 0, 0, -1, 0);
    anexo3("06", 1, 1, 0.25, 1000.5);
    anexo3("06", 20, 2, 0, 7);
    anexo3("06", 37, 9, 0, 7);
    // A row of another month for a line that is also stored for "06". Its amounts start at 100, so
    // they would stand out if the month filter let them through.
    anexo3("04", 1, 1, 99, 99);

    GeraAnexo03(g, m_lista);

    EXPECT_TRUE(igual("A03_202403.txt"));
    EXPECT_TRUE(igual("log_erro_A03_202403.dat"));
    // The month already has rows, so the writer must not ask for a computation.
    EXPECT_TRUE(m_calculo.pedidos.empty());
}

// A row the court has no record for takes no line number; plan F's
// revenue line 17 has no court line; rows typed for the previous exercise
// and other bimesters stay out.
TEST_F(RreoTest, AnnexFourWritesOneRecordPerRowOfARecordType) {
    anexo4("REC_ADM", "P", 1, 1, {{QStringLiteral("DOT_ATUAL"), 1}, {QStringLiteral("ACUMULADA"), 2}});
    // CodigoLinhaAnexo04 answers "0" for this line, as the map test below shows, while its
    // neighbours 16 and 18 have court lines.
    anexo4("RECEITA", "F", 17, 1, {{QStringLiteral("DOT_ATUAL"), 17}});
    anexo4("RPPS_ORC", "P", 2, 1, {{QStringLiteral("DOT_INICIAL"), 300}});
    // The five amounts all differ and the last is negative, so both the column order and the
    // writing of the sign are pinned by the expected file.
    anexo4("DESPESA", "P", 2, 1,
           {{QStringLiteral("DOT_ATUAL"), 10},
            {QStringLiteral("DEMP_ACUMULADA"), 9},
            {QStringLiteral("DLIQ_ACUMULADA"), 8},
            {QStringLiteral("DPAG_ACUMULADA"), 7},
            {QStringLiteral("RP_NAO_PROCESSADO"), -6}});
    anexo4("RPPS_ANT", "F", 1, 1, {{QStringLiteral("DOT_INICIAL"), 5}});
    anexo4("RECEITA", "P", 1, 1, {{QStringLiteral("DOT_ATUAL"), 100}, {QStringLiteral("ACUMULADA"), 50}});
    // The same section and plan as the row above, with only the exercise different; the rows with
    // a null ANO are the ones that belong to the current exercise.
    anexo4("RECEITA", "P", 2, 1, {{QStringLiteral("DOT_ATUAL"), 1}}, "2", QStringLiteral("2023"));
    anexo4("RECEITA", "P", 3, 1, {{QStringLiteral("DOT_ATUAL"), 1}}, "3");

    GeraAnexo04(g, m_lista);

    EXPECT_TRUE(igual("A04_202402.txt"));
    EXPECT_TRUE(igual("log_erro_A04_202402.dat"));
}

// Line 61 is the nominal target, record "05" at 423 characters; lines 89
// and 90 and those without a court code are not sent.
TEST_F(RreoTest, AnnexSixChoosesTheRecordByTheCourtCodeInSectionOrder) {
    anexo6("META_NOMINAL", 61, 1, {{QStringLiteral("VALOR"), 9}});
    anexo6("CALCULO_NOMINAL", 62, 1, {{QStringLiteral("SALDO_ANT"), 7}, {QStringLiteral("SALDO_BIM"), 8}});
    anexo6("DESPESA", 40, 1,
           {{QStringLiteral("DOT_ATUAL"), 20},
            {QStringLiteral("DEMP_ACUMULADA"), 1},
            {QStringLiteral("DLIQ_ACUMULADA"), 2},
            {QStringLiteral("DPAG_ACUMULADA"), 3},
            {QStringLiteral("RP_PROCESSADO_PAGO"), 4},
            {QStringLiteral("RP_NAO_PROCESSADO_LIQUIDADO"), 5},
            {QStringLiteral("RP_NAO_PROCESSADO_PAGOS"), 6}});
    anexo6("RECEITA", 89, 3, {{QStringLiteral("DOT_ATUAL"), 1}});
    anexo6("RECEITA", 17, 2, {{QStringLiteral("DOT_ATUAL"), 1}});
    anexo6("RECEITA", 1, 1, {{QStringLiteral("DOT_ATUAL"), 10}, {QStringLiteral("PERIODO"), -5}});

    GeraAnexo06(g, m_lista);

    EXPECT_TRUE(igual("A06_202402.txt"));
    // A line without a court code is skipped silently here, unlike annex 3, where an unlisted line
    // is logged.
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("log_erro_A06_202402.dat"))));
}

TEST_F(RreoTest, AnnexSevenWritesTheOrganLinesWithTheirEntityKind) {
    // The three levels tell titles, groups and organs apart, and the entity and modality feed the
    // entity kind. This table's rows are stored without LAYOUT_STN.
    const auto linha7 = [&](int n1, int n2, int n3, const char* entidade, const char* modalidade,
                            const char* descricao, const Valores& valores) {
        linha("ANEXO_RREO_07",
              {{QStringLiteral("BIMESTRE"), QStringLiteral("2")},
               {QStringLiteral("NIVEL_1"), n1},
               {QStringLiteral("NIVEL_2"), n2},
               {QStringLiteral("NIVEL_3"), n3},
               {QStringLiteral("TIPO_ENTIDADE"), s(entidade)},
               {QStringLiteral("TIPO_MODALIDADE"), s(modalidade)},
               {QStringLiteral("DESCRICAO"), s(descricao)}},
              valores);
    };
    linha7(2, 1, 0, "X", "", "Outros poderes", {});
    linha7(2, 0, 0, "E", "", "Título da seção", {});
    linha7(1, 1, 0, "E", "", "Órgão", {});
    // The one row with amounts, one of them negative. Its description has accents, a comma and a
    // hyphen, so the expected file also fixes how such text is written.
    linha7(
        1, 1, 1, "E", "INTRA", "Câmara Municipal, de São José - Intra",
        {{QStringLiteral("RESTOS_PROC_ANOS_ANTERIORES"), 1.5}, {QStringLiteral("RESTOS_SALDO_TOTAL"), -2}});

    GeraAnexo07(g, m_lista);

    EXPECT_TRUE(igual("A07_202402.txt"));
}

TEST_F(RreoTest, AnnexEightCarriesTheRealizedRevenueOnlyOnItsFirstLine) {
    for (const auto& [codigo, dotacao, acumulada, empenhada, saldo] :
         {std::tuple{2, 50.0, 1.0, 20.0, 5.0}, std::tuple{1, 100.0, 40.0, 30.0, 60.0}})
        linha("ANEXO_RREO_09", {{QStringLiteral("BIMESTRE"), QStringLiteral("2")},
                                {QStringLiteral("CODIGO"), codigo},
                                {QStringLiteral("DOT_ATUAL"), dotacao},
                                {QStringLiteral("ACUMULADA"), acumulada},
                                {QStringLiteral("DEMP_ACUMULADA"), empenhada},
                                {QStringLiteral("SALDO_NAO"), saldo}});

    GeraAnexo08(g, m_lista);

    EXPECT_TRUE(igual("A08_202402.txt"));
}

TEST_F(RreoTest, AnnexNineWritesTheTypedProjectionAndAnEmptyOneIsNoticedAndLogged) {
    // First run with an empty table: the file still gets its frame, two records each ended by CR
    // LF, and the last one ends in the sequence number 2.
    GeraAnexo09(g, m_lista);
    const QString vazio = QString::fromLatin1(test::readBytes(caminho(QStringLiteral("A09202402.txt"))));
    EXPECT_EQ(vazio.count(QStringLiteral("\r\n")), 2);
    EXPECT_TRUE(vazio.endsWith(QStringLiteral("0000000002\r\n")));
    EXPECT_EQ(m_dialogs.texts(),
              QStringList{QStringLiteral("Relatório não digitado, favor acessar o módulo DA101 -> "
                                         "RREO -> Anexo X, e digitar o mesmo!")});
    // Decoding as Latin-1 also checks the log's encoding: the accented letters match only if each
    // was written as a single byte.
    EXPECT_EQ(QString::fromLatin1(test::readBytes(caminho(QStringLiteral("log_erro_A09202402.dat")))),
              QStringLiteral(
                  "Registro:1 Sequência:2 Erro:2 Descrição do Erro: Tabela Vazia(Campo:ANEXO_RREO_10)\r\n"));
    EXPECT_EQ(m_lista.linha(0).status, StatusArquivo::ComErros);

    linha("ANEXO_RREO_10", {{QStringLiteral("CODIGO"), 2},
                            {QStringLiteral("ANO"), QStringLiteral("2025")},
                            {QStringLiteral("DESPESA"), 50},
                            {QStringLiteral("SALDO"), -50},
                            {QStringLiteral("TIPO_PLANO"), QStringLiteral("F")}});
    linha("ANEXO_RREO_10", {{QStringLiteral("CODIGO"), 1},
                            {QStringLiteral("ANO"), QStringLiteral("2024")},
                            {QStringLiteral("RECEITA"), 1000},
                            {QStringLiteral("DESPESA"), 900},
                            {QStringLiteral("SALDO"), 100},
                            {QStringLiteral("TIPO_PLANO"), QStringLiteral("P")}});
    GeraAnexo09(g, m_lista);
    EXPECT_TRUE(igual("A09202402.txt"));
    // Still the single notice of the first run: once the table has rows, the writer no longer asks
    // for them to be typed in.
    EXPECT_EQ(m_dialogs.texts().size(), 1);
}

// The typed-in table keeps the bimester with or without its zero.
TEST_F(RreoTest, AnnexTenChoosesTheRecordByLine) {
    // The bimester is passed as text because the rows below use both "02" and "2" for the same
    // period.
    const auto linha10 = [&](int codigo, const char* bimestre, const Valores& valores) {
        linha("ANEXO_RREO_11",
              {{QStringLiteral("BIMESTRE"), s(bimestre)}, {QStringLiteral("CODIGO"), codigo}}, valores);
    };
    linha10(13, "02",
            {{QStringLiteral("DOT_EXERCICIO_ANT"), 8},
             {QStringLiteral("VALOR_EXERC_ATUAL"), 9},
             {QStringLiteral("SALDO"), 10}});
    // A line with no amounts at all, so the null columns of its record are covered too.
    linha10(12, "02", {});
    linha10(6, "02",
            {{QStringLiteral("DOT_ATUAL"), 1},
             {QStringLiteral("DEMP_ACUMULADA"), 2},
             {QStringLiteral("DLIQ_ACUMULADA"), 3},
             {QStringLiteral("DPAG_ACUMULADA"), 4},
             {QStringLiteral("RP_NAO_PROCESSADOS"), 5},
             {QStringLiteral("RP_PAGOS"), 6},
             {QStringLiteral("SALDO"), 7}});
    linha10(
        5, "2",
        {{QStringLiteral("DOT_ATUAL"), 1}, {QStringLiteral("ACUMULADA"), 2}, {QStringLiteral("SALDO"), 3}});
    // Belongs to the next bimester and must not reach the file.
    linha10(1, "03", {{QStringLiteral("DOT_ATUAL"), 1}});

    GeraAnexo10(g, m_lista);

    EXPECT_TRUE(igual("A10202402.txt"));
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
}

// An annex whose period has no rows is computed once with the arguments its
// module takes; one with rows is not computed; one still empty afterwards,
// or outside its layouts, is logged.
TEST_F(RreoTest, EmptyAnnexesAreComputedForTheBimesterWithTheirModulesArguments) {
    // What one empty annex should ask of its module. `anexo` is the module's number, which for
    // GeraAnexo08 is 9, and `periodo` and `referencia` are compared as text, so "04" and "2" are
    // not interchangeable.
    struct Caso {
        void (*escritor)(TDmGerarArquivosBase&, ListaArquivos&);
        int anexo;
        const char* periodo;
        const char* referencia;
        bool impressao;
        const char* log;
    };
    // Annex 3 asks by the bimester's last month, "04", and annex 4 by bimester with that month as
    // reference; the others use the bimester for both. Only the module behind GeraAnexo08 is asked
    // to compute with printing.
    const Caso casos[] = {
        {GeraAnexo03, 3, "04", "04", false, "log_erro_A03_202402.dat"},
        {GeraAnexo04, 4, "2", "04", false, "log_erro_A04_202402.dat"},
        {GeraAnexo06, 6, "2", "2", false, "log_erro_A06_202402.dat"},
        {GeraAnexo07, 7, "2", "2", false, "log_erro_A07_202402.dat"},
        {GeraAnexo08, 9, "2", "2", true, "log_erro_A08_202402.dat"},
    };
    // With this answer the computation stores nothing, so each writer finds its table still empty
    // and has to put the given reason in its log.
    m_calculo.resposta = {fiscal::SituacaoAnexo::NaoDisponivel, QStringLiteral("Layout não disponível.")};
    for (const Caso& caso : casos) {
        // Requests pile up across writers, so the list is emptied before each case to let the
        // count below speak for one writer.
        m_calculo.pedidos.clear();
        caso.escritor(g, m_lista);
        // Has to be an ASSERT: taking front() of an empty vector is undefined, so the test must
        // stop here if nothing was requested.
        ASSERT_EQ(m_calculo.pedidos.size(), 1u) << caso.anexo;
        const fiscal::PedidoAnexo& pedido = m_calculo.pedidos.front();
        EXPECT_EQ(pedido.anexo, (fiscal::IdAnexo{fiscal::Relatorio::RREO, caso.anexo}));
        EXPECT_EQ(pedido.parametros.layoutStn, QStringLiteral("S"));
        EXPECT_EQ(pedido.parametros.periodo, s(caso.periodo)) << caso.anexo;
        EXPECT_EQ(pedido.parametros.periodoReferencia, s(caso.referencia)) << caso.anexo;
        // Annex 3 is left out of the date checks; the other modules get the whole second bimester,
        // 1 March to 30 April.
        if (caso.anexo != 3) {
            EXPECT_EQ(pedido.parametros.dataIni, QDate(2024, 3, 1)) << caso.anexo;
            EXPECT_EQ(pedido.parametros.dataFim, QDate(2024, 4, 30)) << caso.anexo;
        }
        EXPECT_TRUE(pedido.parametros.apaga);
        EXPECT_EQ(pedido.parametros.divisor, 1);
        EXPECT_FALSE(pedido.parametros.notaExp || pedido.parametros.errata);
        EXPECT_EQ(pedido.comImpressao, caso.impressao) << caso.anexo;
        EXPECT_FALSE(pedido.naoSalva);
        EXPECT_TRUE(QString::fromLatin1(test::readBytes(caminho(QString::fromLatin1(caso.log))))
                        .endsWith(QStringLiteral("Layout não disponível.)\r\n")))
            << caso.log;
    }

    // Rows stored by the computation are written; stored rows are not computed again.
    m_calculo.resposta = {fiscal::SituacaoAnexo::Calculado, {}};
    m_calculo.pedidos.clear();
    // Stands in for a module that stores its rows while computing, so the writer must read the
    // table again after the request returns.
    m_calculo.grava = [&] {
        anexo6("RECEITA", 1, 1, {{QStringLiteral("DOT_ATUAL"), 10}, {QStringLiteral("PERIODO"), -5}});
    };
    GeraAnexo06(g, m_lista);
    // Without the callback a second computation would store nothing, and the count of one below
    // shows that the rows already stored were enough.
    m_calculo.grava = nullptr;
    GeraAnexo06(g, m_lista);
    EXPECT_EQ(m_calculo.pedidos.size(), 1u);
    // The loop above left this log behind when annex 6 had no layout, so a later run without
    // errors must also remove the old log.
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("log_erro_A06_202402.dat"))));
}

// Lines reach their court code and record by range: the four-decimal
// rounding before the cents, the superavit lines' realized amount, the
// constitutional limit without its third and fifth values, the year-end
// amounts of record 3 only in bimester 06, lines without a court code skipped.
TEST_F(RreoTest, AnnexElevenMapsTheEducationLinesOntoTheCourtsRecords) {
    const auto linha8 = [&](int codigo, const Valores& valores) {
        linha("ANEXO_RREO_08",
              {{QStringLiteral("BIMESTRE"), QStringLiteral("2")},
               {QStringLiteral("LAYOUT_STN"), QStringLiteral("S")},
               {QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("NIVEL_1"), 1}},
              valores);
    };
    linha8(159, {{QStringLiteral("DOT_ATUAL"), 1}});
    linha8(102, {{QStringLiteral("FUNDEB"), 6}, {QStringLiteral("SALARIO_EDUCACAO"), 7}});
    linha8(70, {{QStringLiteral("DEMP_ACUMULADA"), 1},
                {QStringLiteral("DLIQ_ACUMULADA"), 2},
                {QStringLiteral("DOT_INICIAL"), 3},
                {QStringLiteral("CANCELADO_EXER"), 4},
                {QStringLiteral("SALDO_BIMESTRE"), 5}});
    linha8(69, {{QStringLiteral("VALOR"), 1},
                {QStringLiteral("ACUMULADA"), 2},
                {QStringLiteral("PERC1"), 25.5},
                {QStringLiteral("FUNDEB"), 3}});
    // At four decimals 12.34499 becomes 12.345, a half cent, whereas taken straight to cents it is
    // plainly nearer 12.34. The value is there to catch a writer that leaves out the first step.
    linha8(64, {{QStringLiteral("VALOR"), 12.34499}});
    linha8(55, {{QStringLiteral("DEMP_ACUMULADA"), 1},
                {QStringLiteral("DLIQ_ACUMULADA"), 2},
                {QStringLiteral("DPAG_ACUMULADA"), 3},
                {QStringLiteral("DOT_ATUAL"), 4},
                {QStringLiteral("SALDO_BIMESTRE"), 5}});
    linha8(51, {{QStringLiteral("VALOR"), 1},
                {QStringLiteral("ACUMULADA"), 2},
                {QStringLiteral("PERC1"), 3},
                {QStringLiteral("FUNDEB"), 4}});
    linha8(44, {{QStringLiteral("DOT_ATUAL"), 1}});
    const Valores execucao{{QStringLiteral("DOT_ATUAL"), 1},
                           {QStringLiteral("DEMP_ACUMULADA"), 2},
                           {QStringLiteral("DLIQ_ACUMULADA"), 3},
                           {QStringLiteral("DPAG_ACUMULADA"), 4},
                           {QStringLiteral("RP_NAO_PROCESSADO"), 5},
                           {QStringLiteral("VALOR"), 6},
                           {QStringLiteral("FUNDEB"), 7}};
    linha8(34, execucao);
    linha8(30, {{QStringLiteral("ACUMULADA"), 55.5}, {QStringLiteral("VALOR"), 99}});
    linha8(29, {{QStringLiteral("DOT_ATUAL"), 100}, {QStringLiteral("ACUMULADA"), 12.34499}});

    GeraAnexo11(g, m_lista);
    EXPECT_TRUE(igual("A11_202402.txt"));

    // The same line in the last bimester carries its unpaid and closing amounts.
    bimestre("06");
    {
        dataset::Query q(DM->Conexao);
        q.setSql(
            QStringLiteral("UPDATE ANEXO_RREO_08 SET BIMESTRE = '6' WHERE CODIGO = 34 AND DOT_ATUAL = 1"));
        q.execSql();
    }
    GeraAnexo11(g, m_lista);
    const QStringList linhas = QString::fromLatin1(test::readBytes(caminho(QStringLiteral("A11_202406.txt"))))
                                   .split(QStringLiteral("\r\n"));
    // Guards the index below; linhas[0] is the header and linhas[1] the first record.
    ASSERT_GE(linhas.size(), 2);
    // Two amounts of fourteen digits in cents: 00000000000500 is the 5 of RP_NAO_PROCESSADO and
    // 00000000000600 the 6 of VALOR.
    EXPECT_EQ(linhas[1].mid(62, 28), QStringLiteral("0000000000050000000000000600"));
}

TEST_F(RreoTest, AnnexTwelveChoosesTheRecordByLineAndWritesTheInstalmentFiveTimes) {
    g.vTipo = QStringLiteral("R");
    // DOT_INICIAL repeats the line number, so a record in the expected file can be traced back to
    // its row even when the test gives it no other amount.
    const auto linha12 = [&](int codigo, int nivel3, const Valores& valores) {
        linha("ANEXO_RREO_12",
              {{QStringLiteral("BIMESTRE"), QStringLiteral("2")},
               {QStringLiteral("LAYOUT_STN"), QStringLiteral("S")},
               {QStringLiteral("TIPO_RELATORIO"), QStringLiteral("RECEITA")},
               {QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("NIVEL_3"), nivel3},
               {QStringLiteral("DOT_INICIAL"), codigo}},
              valores);
    };
    linha12(107, 0, {});
    linha12(99, 0, {});
    linha12(66, 0, {});
    // The 12.34 of PARCELA is the instalment that the record repeats five times; the other amounts
    // differ from it, so the repeats can be told from their neighbours.
    linha12(65, 0,
            {{QStringLiteral("INSCRITOS"), 1},
             {QStringLiteral("CANCELADOS"), 2},
             {QStringLiteral("PAGOS"), 3},
             {QStringLiteral("APAGAR"), 4},
             {QStringLiteral("PARCELA"), 12.34},
             {QStringLiteral("PERC1"), 5}});
    linha12(50, 1, {});
    linha12(44, 0, {});
    linha12(43, 0, {});
    linha12(22, 0,
            {{QStringLiteral("DOT_ATUAL"), 1},
             {QStringLiteral("DEMP_ACUMULADA"), 2},
             {QStringLiteral("DLIQ_ACUMULADA"), 3},
             {QStringLiteral("DPAG_ACUMULADA"), 4},
             {QStringLiteral("RP_NAO_PROCESSADO"), 5}});
    linha12(21, 0, {{QStringLiteral("DOT_ATUAL"), 1}, {QStringLiteral("ACUMULADA"), 2}});

    GeraAnexo12(g, m_lista);

    EXPECT_TRUE(igual("A12_202402.txt"));
}

// Rows in the court's order with their three record kinds; codes the court
// does not take stay out; a long description is cut, its apostrophe a blank.
TEST_F(RreoTest, AnnexThirtyNineWritesThePartnershipsInTheCourtsOrder) {
    // Takes the bimester as an argument so that one row can be stored for another period and
    // checked to stay out.
    const auto linha13 = [&](int codigo, const char* bimestre, const Valores& valores) {
        linha("ANEXO_RREO_13",
              {{QStringLiteral("BIMESTRE"), s(bimestre)}, {QStringLiteral("CODIGO"), codigo}}, valores);
    };
    for (int codigo : {12, 15, 18, 20, 21, 22, 11, 9, 10, 8, 1})
        linha13(
            codigo, "2",
            {{QStringLiteral("DOT_EXERCICIO_ANT"), codigo}, {QStringLiteral("ACUMULADA"), -1.5 * codigo}});
    linha13(1, "3", {{QStringLiteral("DOT_EXERCICIO_ANT"), 99}});
    for (int codigo : {17, 16, 14, 13}) {
        Valores v{{QStringLiteral("DESCRICAO"), codigo == 13
                                                    ? QStringLiteral("CONTRATO D'AGUA ") + QString(284, u'X')
                                                    : QStringLiteral("PPP %1").arg(codigo)},
                  {QStringLiteral("DOT_EXERCICIO_ANT"), codigo},
                  {QStringLiteral("DOT_EXERCICIO_CORRENTE"), codigo + 0.5}};
        for (int ano = 1; ano <= 9; ++ano)
            v.emplace_back(QStringLiteral("VALOR_ANO_%1").arg(ano), ano);
        linha13(codigo, "2", v);
    }
    // The yearly totals, 100 to 900, are not the sums of the contracts: four contracts with 1 in
    // the first year would give 4. A total added up by the writer could thus be told from the
    // stored row.
    Valores total{{QStringLiteral("DOT_EXERCICIO_ANT"), 19},
                  {QStringLiteral("DOT_EXERCICIO_CORRENTE"), 19.5}};
    for (int ano = 1; ano <= 9; ++ano)
        total.emplace_back(QStringLiteral("VALOR_ANO_%1").arg(ano), 100 * ano);
    linha13(19, "2", total);

    GeraAnexo39(g, m_lista);

    EXPECT_TRUE(igual("A39_202402.txt"));
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
}

// 0.03125 and 0.09375 are exact in binary, so they are true halves: 312.5 goes down to 312 and
// 937.5 up to 938. The last value is no half, as 123449.9 simply rounds to 123450. EXPECT_EQ
// compares doubles exactly, so the result must be the very double of the literal.
TEST(ArredondaQuatroCasasParTest, AnExactHalfGoesToTheEvenDigit) {
    EXPECT_EQ(ArredondaQuatroCasasPar(0.03125), 0.0312);
    EXPECT_EQ(ArredondaQuatroCasasPar(0.09375), 0.0938);
    EXPECT_EQ(ArredondaQuatroCasasPar(-0.03125), -0.0312);
    EXPECT_EQ(ArredondaQuatroCasasPar(12.34499), 12.345);
}

TEST(CodigosAnexosRreoTest, TheCourtsCodeMapsAnswerEveryListedLineAndNoneOutside) {
    const auto s = [](const char* texto) { return QString::fromLatin1(texto); };
    EXPECT_EQ(CodigoLinhaAnexo03(3, 2024), QStringLiteral("1104"));
    EXPECT_EQ(CodigoLinhaAnexo03(36, 2024), QStringLiteral("8"));
    EXPECT_FALSE(CodigoLinhaAnexo03(0, 2024));
    EXPECT_FALSE(CodigoLinhaAnexo03(37, 2024));
    struct Caso4 {
        const char* secao;
        const char* plano;
        int codigo;
        const char* linha;
    };
    // A line without a court line answers "0" here instead of an empty result, and uses up no
    // number: in plan F, 16 gives "56", 17 gives "0" and 18 gives "57".
    for (const Caso4& c :
         {Caso4{"RECEITA", "P", 23, "23"}, Caso4{"RECEITA", "F", 16, "56"}, Caso4{"RECEITA", "F", 17, "0"},
          Caso4{"RECEITA", "F", 18, "57"}, Caso4{"DESPESA", "F", 8, "70"}, Caso4{"RPPS_ANT", "F", 2, "33"},
          Caso4{"APORTE", "F", 3, "0"}, Caso4{"DESP_PREV_TES", "P", 5, "94"}})
        EXPECT_EQ(CodigoLinhaAnexo04(s(c.secao), s(c.plano), c.codigo, 2024), s(c.linha))
            << c.secao << c.codigo;
    // Some sections have a plan code of their own: REC_ADM gives "3" under plan P and
    // DESP_PREV_TES "4" under F, while RECEITA under F gives the "2" of its plan.
    EXPECT_EQ(CodigoPlanoAnexo04(QStringLiteral("REC_ADM"), QStringLiteral("P"), 2024), QStringLiteral("3"));
    EXPECT_EQ(CodigoPlanoAnexo04(QStringLiteral("DESP_PREV_TES"), QStringLiteral("F"), 2024),
              QStringLiteral("4"));
    EXPECT_EQ(CodigoPlanoAnexo04(QStringLiteral("RECEITA"), QStringLiteral("F"), 2024), QStringLiteral("2"));
    // The distance between line and code changes from range to range: 6 gives 9, 16 gives 20, and
    // 18 gives 21 because 17 has no code. Codes need not rise with the lines either, as 61 gives
    // 86 but 83 gives 82.
    for (const auto& [linha, corte] : {std::pair{5, 5}, std::pair{6, 9}, std::pair{16, 20}, std::pair{18, 21},
                                       std::pair{61, 86}, std::pair{83, 82}, std::pair{98, 91}})
        EXPECT_EQ(RetornaLinhaAnexo06(linha, 2024), corte) << linha;
    for (int semCodigo : {17, 73, 74, 75, 99})
        EXPECT_FALSE(RetornaLinhaAnexo06(semCodigo, 2024)) << semCodigo;
    // Kind "5" is reached in two ways, by the modality INTRA with no entity or by the entity "I"
    // with no modality; another modality leaves the entity to decide.
    EXPECT_EQ(RetornaTipoPoder({}, QStringLiteral("INTRA")), QStringLiteral("5"));
    EXPECT_EQ(RetornaTipoPoder(QStringLiteral("E"), QStringLiteral("OUTRA")), QStringLiteral("1"));
    EXPECT_EQ(RetornaTipoPoder(QStringLiteral("L"), {}), QStringLiteral("2"));
    EXPECT_EQ(RetornaTipoPoder(QStringLiteral("I"), {}), QStringLiteral("5"));
    EXPECT_EQ(RetornaTipoPoder(QStringLiteral("C"), {}), QStringLiteral("3"));
    for (const auto& [linha, corte] :
         {std::pair{29, 36}, std::pair{69, 91}, std::pair{109, 25}, std::pair{110, 1}, std::pair{158, 115}})
        EXPECT_EQ(RetornaLinhaAnexo11(linha), corte) << linha;
    for (int semCodigo : {44, 62, 159})
        EXPECT_FALSE(RetornaLinhaAnexo11(semCodigo)) << semCodigo;
    // An empty plan answers "1" and does not fall through to the "3" that an unknown letter such
    // as "X" gets.
    EXPECT_EQ(RetornaTipoPlano({}), QStringLiteral("1"));
    EXPECT_EQ(RetornaTipoPlano(QStringLiteral("F")), QStringLiteral("2"));
    EXPECT_EQ(RetornaTipoPlano(QStringLiteral("X")), QStringLiteral("3"));
}

} // namespace
} // namespace zuvera::texto::teste
