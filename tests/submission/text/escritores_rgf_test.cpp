/*
 * Checks the writers of the A15_ to A19_ files, from the ANEXO_RGF rows they read to the records
 * and log lines they leave. A test stores rows, or leaves the table empty, sets bimester and
 * entity, runs the writer and then reads the files. When a writer finds no rows for its period it
 * asks for a computation; m_calculo notes the request in pedidos and answers with resposta, so the
 * request can be checked without computing anything. The last test uses the program's own
 * computation instead.
 */
#include "escritor_fixture.h"
#include "fiscal/rgf/rgf_fixture.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/query.h"
#include "submission/text/anexos_programa.h"
#include "submission/text/escritores_rgf.h"

#include <tuple>

namespace zuvera::texto::teste {
namespace {

using Valores = std::vector<std::pair<QString, QVariant>>;

// The row helpers put the key columns first and append the caller's amounts. Their defaults
// describe a row the writer accepts, so a test can change a single key to get a row that must stay
// out.
class RgfTest : public EscritorTest {
protected:
    // Decodes UTF-8 because the accented literals are compared with log text that is read as
    // Latin-1; both sides must be proper QStrings to match.
    static QString s(const char* texto) { return QString::fromUtf8(texto); }

    ::testing::AssertionResult igual(const char* nome, const char* esperadoNome = nullptr) const {
        // A second name is needed when two layouts are written under the same file name, as with
        // the legislature's A19_ file.
        return test::sameFileContents(caminho(QString::fromLatin1(nome)),
                                      esperado(QString::fromLatin1(esperadoNome ? esperadoNome : nome)));
    }
    QString log(const char* radical) const {
        const QString arquivo =
            caminho(QStringLiteral("log_erro_") + QString::fromLatin1(radical) + QStringLiteral(".dat"));
        // A log that does not exist reads as an empty string, so comparing with QString() accepts
        // a missing log as well as an empty one.
        return QFile::exists(arquivo) ? QString::fromLatin1(test::readBytes(arquivo)) : QString();
    }
    // Counts line ends, so a last line without CRLF would not count. A file with only header and
    // trailer gives 2.
    int linhas(const char* nome) const {
        return int(test::readBytes(caminho(QString::fromLatin1(nome))).count("\r\n"));
    }

    // ANO and MES are stored as text, and MES is the last month of the bimester, not the bimester:
    // bimester 03 reads \"06\". ENTIDADE stays null unless a management unit is given.
    void anexo1(const char* tipo, const char* mes, int codigo, int nivel, const Valores& valores,
                const char* layout = "S", const QVariant& entidade = {}) {
        Valores v{{QStringLiteral("TIPO_ENTIDADE"), s(tipo)},
                  {QStringLiteral("ANO"), QStringLiteral("2024")},
                  {QStringLiteral("MES"), s(mes)},
                  {QStringLiteral("LAYOUT_STN"), s(layout)},
                  {QStringLiteral("CODIGO"), codigo},
                  {QStringLiteral("NIVEL_1"), nivel},
                  {QStringLiteral("ENTIDADE"), entidade},
                  {QStringLiteral("TIPO_RELATORIO"), s("T")}};
        v.insert(v.end(), valores.begin(), valores.end());
        linha("ANEXO_RGF_01", v);
    }

    // Serves the tables of annexes 2, 3 and 4, which share these key columns. SEMESTRAL tells how
    // QUADRIMESTRE is to be read: \"S\" with \"1\" is the first half-year, \"N\" with \"1\" the
    // first four months.
    void porPeriodo(const char* tabela, const char* semestral, const char* quadrimestre, int codigo,
                    int nivel, const Valores& valores, const char* layout = "S") {
        Valores v{{QStringLiteral("SEMESTRAL"), s(semestral)},
                  {QStringLiteral("QUADRIMESTRE"), s(quadrimestre)},
                  {QStringLiteral("LAYOUT_STN"), s(layout)},
                  {QStringLiteral("CODIGO"), codigo},
                  {QStringLiteral("NIVEL_1"), nivel}};
        v.insert(v.end(), valores.begin(), valores.end());
        linha(tabela, v);
    }

    // The bimester is a QVariant so that a test can store it as \"2\", as \"02\" or as null.
    void anexo5(const char* tipo, const QVariant& bimestre, int codigo, const Valores& valores,
                const char* layout = "S") {
        Valores v{{QStringLiteral("TIPO_ENTIDADE"), s(tipo)},
                  {QStringLiteral("BIMESTRE"), bimestre},
                  {QStringLiteral("LAYOUT_STN"), s(layout)},
                  {QStringLiteral("CODIGO"), codigo}};
        v.insert(v.end(), valores.begin(), valores.end());
        linha("ANEXO_RGF_05", v);
    }

    // The client dataset is closed before the insert so that its next opening reads the new row.
    void cliente(const char* nome) {
        DM->cdscliente().close();
        test::insertRow(DM->Conexao, QStringLiteral("CADCLI"),
                        {{QStringLiteral("MEXER"), QStringLiteral("2024")},
                         {QStringLiteral("CLNT1"), s(nome)},
                         {QStringLiteral("EMPRESA"), 1}});
    }
};

// --- A15_

// Bimester 3 reads month "06" of the executive: records in level order,
// the type by CODIGO, a code without court line logged; codes 5 and other
// months, layouts and entity types stay out.
TEST_F(RgfTest, AnnexFifteenWritesMonthlyAndLimitRecordsInLevelOrder) {
    bimestre("03");
    g.Escolhas.Entidade = QStringLiteral("0001 - PREFEITURA");
    g.Escolhas.CodTipoEntidade = QStringLiteral("1");
    Valores meses;
    // Gives 100.01 for MES1 up to 1200.01 for MES12, so a shifted month shows in the file. The
    // twelve add up to 7800.12, the TOTAL below.
    for (int m = 1; m <= 12; ++m)
        meses.emplace_back(QStringLiteral("MES%1").arg(m), m * 100.0 + 0.01);
    meses.emplace_back(QStringLiteral("TOTAL"), 7800.12);
    meses.emplace_back(QStringLiteral("RNPROC"), QVariant());
    // Stored before code 29 but at level 2, so it has to come out after it.
    anexo1("E", "06", 27, 2, meses);
    anexo1("E", "06", 29, 1, {{QStringLiteral("VALOR"), -1234.56}, {QStringLiteral("PERC1"), 48.6}});
    anexo1("E", "06", 31, 3, {{QStringLiteral("VALOR"), 1}});
    // Left out without a log line, unlike code 31; the expected log names only 31.
    anexo1("E", "06", 5, 1, {{QStringLiteral("VALOR"), 1}});
    // This row and the next two each miss one key: the month, the layout and the entity type.
    anexo1("E", "04", 1, 1, {{QStringLiteral("MES1"), 1}});
    anexo1("E", "06", 2, 1, {{QStringLiteral("MES1"), 1}}, "X");
    anexo1("L", "06", 3, 1, {{QStringLiteral("MES1"), 1}});

    GeraAnexo15(g, m_lista);

    EXPECT_TRUE(igual("A15_202403.txt"));
    // The header is sequence 1 and codes 29 and 27 take 2 and 3, so code 31 is reported at 4.
    EXPECT_EQ(log("A15_202403"), s("Registro:1 Sequência:4 Erro:4 Descrição do Erro: Informação do Registro "
                                   "Inválida(Campo:ANEXO_RGF_01 CODIGO 31)\r\n"));
    EXPECT_TRUE(m_calculo.pedidos.empty());
}

// An empty period is computed once, with its report, for the entity the
// type code names; a management unit is told by its number without zeros.
TEST_F(RgfTest, AnnexFifteenComputesAnEmptyPeriodForTheChosenEntity) {
    g.Escolhas.Entidade = QStringLiteral("0012 - UNIDADE GESTORA");
    // A row of another management unit does not serve unit 12.
    anexo1("UG", "12", 1, 1, {{QStringLiteral("MES1"), 1}}, "S", QStringLiteral("13"));
    // Only type code 5 passes on a unit: \"0012\" from the chosen item becomes \"12\". For the
    // other three codes the same item must leave tipoUG and entidade empty.
    for (const auto& [codigo, tipo, tipoUG, entidade] :
         {std::tuple{"0", "C", "", ""}, std::tuple{"1", "E", "", ""}, std::tuple{"2", "L", "", ""},
          std::tuple{"5", "UG", "5", "12"}}) {
        SCOPED_TRACE(codigo);
        bimestre("06");
        g.Escolhas.CodTipoEntidade = s(codigo);
        // Requests pile up in m_calculo, so they are cleared for the count below to cover this
        // pass alone.
        m_calculo.pedidos.clear();
        // The failed answer leaves the table without usable rows, so each pass has to ask again.
        m_calculo.resposta = {fiscal::SituacaoAnexo::Falhou, s("falhou")};

        GeraAnexo15(g, m_lista);

        // ASSERT rather than EXPECT, because front() on an empty container is undefined.
        ASSERT_EQ(m_calculo.pedidos.size(), 1u);
        const fiscal::PedidoAnexo& p = m_calculo.pedidos.front();
        EXPECT_EQ(p.anexo, (fiscal::IdAnexo{fiscal::Relatorio::RGF, 1}));
        // Bimester 06 ends in month 12, and the period is passed as that month.
        EXPECT_EQ(p.parametros.periodo, s("12"));
        EXPECT_EQ(p.parametros.layoutStn, s("S"));
        EXPECT_TRUE(p.comImpressao);
        EXPECT_FALSE(p.naoSalva);
        EXPECT_EQ(p.entidade.tipoEntidade, s(tipo));
        EXPECT_EQ(p.entidade.tipoUG, s(tipoUG));
        EXPECT_EQ(p.entidade.entidade, s(entidade));
        // Only header and trailer, since the failed computation brought no rows.
        EXPECT_EQ(linhas("A15_202406.txt"), 2);
        // Each pass writes the same log name, and the exact match requires that it hold this
        // pass's line alone.
        EXPECT_EQ(log("A15_202406"),
                  s("Registro:1 Sequência:2 Erro:2 Descrição do Erro: Tabela Vazia(Campo:ANEXO_RGF_01: "
                    "falhou)\r\n"));
    }
}

// Without a usable type code nobody's rows can be chosen: logged, and the
// file keeps its frame; the run goes on.
TEST_F(RgfTest, AnnexFifteenLogsAnEntityWithoutTypeCode) {
    // A code that is filled but unknown gets the same empty-field message as a blank one.
    for (const char* codigo : {"", "X1"}) {
        SCOPED_TRACE(codigo);
        g.Escolhas.CodTipoEntidade = s(codigo);
        GeraAnexo15(g, m_lista);
        EXPECT_EQ(linhas("A15_202402.txt"), 2);
        EXPECT_EQ(
            log("A15_202402"),
            s("Registro:1 Sequência:2 Erro:1 Descrição do Erro: Campo Vazio(Campo:TIPO DA ENTIDADE)\r\n"));
    }
    // The type decides whose annex would be computed, so without it no computation may be
    // requested.
    EXPECT_TRUE(m_calculo.pedidos.empty());
}

// --- A16_ to A18_

// Bimester 02 reads the first four-month period: court lines by CODIGO,
// A17_'s own codes with zeros, A18_'s record types; other periods and
// layouts stay out, codes without court line are logged.
TEST_F(RgfTest, AnnexesSixteenToEighteenWriteTheFourMonthPeriodsRows) {
    // A fraction, a whole number, a negative and a null cover the ways an amount can reach the
    // file.
    const Valores saldos{{QStringLiteral("SALDO_ANTERIOR"), 10.5},
                         {QStringLiteral("QUAD_1"), 20.0},
                         {QStringLiteral("QUAD_2"), -3.25},
                         {QStringLiteral("QUAD_3"), QVariant()}};
    // The levels run against the order of CODIGO, 42 at level 1 and 24 at level 2, so sorting by
    // code would give another file.
    porPeriodo("ANEXO_RGF_02", "N", "1", 42, 1, saldos);
    porPeriodo("ANEXO_RGF_02", "N", "1", 24, 2, saldos);
    porPeriodo("ANEXO_RGF_02", "N", "1", 5, 3, saldos);
    porPeriodo("ANEXO_RGF_02", "N", "1", 36, 4, saldos);
    // The same period number but half-yearly, so the number alone must not select a row.
    porPeriodo("ANEXO_RGF_02", "S", "1", 1, 1, saldos);
    porPeriodo("ANEXO_RGF_02", "N", "1", 2, 1, saldos, "X");
    porPeriodo("ANEXO_RGF_03", "N", "1", 7, 1, saldos);
    porPeriodo("ANEXO_RGF_03", "N", "2", 8, 1, saldos);
    // The three amounts differ, so a record type that took the wrong column would not match the
    // expected file.
    const Valores operacoes{{QStringLiteral("NO_QUAD"), 1.5},
                            {QStringLiteral("ATE_QUAD"), 2.25},
                            {QStringLiteral("VALOR"), 99.99}};
    porPeriodo("ANEXO_RGF_04", "N", "1", 20, 1, operacoes);
    porPeriodo("ANEXO_RGF_04", "N", "1", 31, 2, operacoes);
    porPeriodo("ANEXO_RGF_04", "N", "1", 1, 3, operacoes);
    porPeriodo("ANEXO_RGF_04", "N", "1", 33, 4, operacoes);

    GeraAnexo16(g, m_lista);
    GeraAnexo17(g, m_lista);
    GeraAnexo18(g, m_lista);

    EXPECT_TRUE(igual("A16_202402.txt"));
    EXPECT_TRUE(igual("A17_202402.txt"));
    EXPECT_TRUE(igual("A18_202402.txt"));
    // Three records follow the header, so the rejected code is reported at sequence 5; the A18_
    // log works out the same way.
    EXPECT_EQ(log("A16_202402"), s("Registro:1 Sequência:5 Erro:4 Descrição do Erro: Informação do Registro "
                                   "Inválida(Campo:ANEXO_RGF_02 CODIGO 36)\r\n"));
    EXPECT_EQ(log("A17_202402"), QString());
    EXPECT_EQ(log("A18_202402"), s("Registro:1 Sequência:5 Erro:4 Descrição do Erro: Informação do Registro "
                                   "Inválida(Campo:ANEXO_RGF_04 CODIGO 33)\r\n"));
    EXPECT_TRUE(m_calculo.pedidos.empty());
    // Bimester 02 closes only a four-month period, so there is nothing to ask the user.
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
}

// The period of each bimester, computed for the three empty tables; in
// bimester 06 the question is asked once and its answer serves them all.
TEST_F(RgfTest, AnnexesSixteenToEighteenChooseOnePeriodPerRun) {
    const QString pergunta = s("Deseja gerar o arquivo no período SEMESTRAL?");
    // Bimester 02 ends the first four months, 03 the first half-year and 04 the second four
    // months. Bimester 06 ends both the second half-year and the third four months, so only there
    // does the answer decide: Yes gives \"S\" and \"2\", No gives \"N\" and \"3\".
    for (const auto& [bim, resposta, semestral, quadrimestre] :
         {std::tuple{"02", ui::ModalResult::None, "N", "1"},
          std::tuple{"03", ui::ModalResult::None, "S", "1"},
          std::tuple{"04", ui::ModalResult::None, "N", "2"}, std::tuple{"06", ui::ModalResult::Yes, "S", "2"},
          std::tuple{"06", ui::ModalResult::No, "N", "3"}}) {
        SCOPED_TRACE(bim);
        bimestre(bim);
        // The answer is kept here between the writers. Without the reset the second bimester 06
        // case would reuse the Yes of the first and never ask.
        g.semestralRgf.reset();
        m_calculo.pedidos.clear();
        m_dialogs.clear();
        // An answer is queued only for the cases that expect the question.
        if (resposta != ui::ModalResult::None)
            m_dialogs.answer(resposta);

        GeraAnexo16(g, m_lista);
        GeraAnexo17(g, m_lista);
        GeraAnexo18(g, m_lista);

        // Three writers have run by now, so a single text in the list shows that the later two
        // reused the first answer.
        EXPECT_EQ(m_dialogs.texts(),
                  resposta == ui::ModalResult::None ? QStringList{} : QStringList{pergunta});
        ASSERT_EQ(m_calculo.pedidos.size(), 3u);
        // The requests come in the order of the calls: A16_ asks for RGF annex 2, A17_ for 3 and
        // A18_ for 4.
        for (int i = 0; i < 3; ++i) {
            const fiscal::PedidoAnexo& p = m_calculo.pedidos[size_t(i)];
            EXPECT_EQ(p.anexo, (fiscal::IdAnexo{fiscal::Relatorio::RGF, 2 + i}));
            EXPECT_EQ(p.parametros.semestral, s(semestral));
            EXPECT_EQ(p.parametros.periodo, s(quadrimestre));
            EXPECT_FALSE(p.comImpressao);
        }
    }
    // These bimesters end in February and October, where neither a four-month period nor a
    // half-year closes, so no file may appear.
    for (const char* bim : {"01", "05"}) {
        bimestre(bim);
        GeraAnexo16(g, m_lista);
        GeraAnexo17(g, m_lista);
        GeraAnexo18(g, m_lista);
    }
    for (const QString& arquivo : arquivos())
        EXPECT_FALSE(arquivo.contains(QLatin1String("202401")) || arquivo.contains(QLatin1String("202405")))
            << arquivo.toStdString();
}

// A failed computation: header and trailer, and the table logged.
TEST_F(RgfTest, AnnexSixteenLogsAFailedComputation) {
    m_calculo.resposta = {fiscal::SituacaoAnexo::Falhou, s("falhou")};
    GeraAnexo16(g, m_lista);
    EXPECT_EQ(linhas("A16_202402.txt"), 2);
    EXPECT_EQ(
        log("A16_202402"),
        s("Registro:1 Sequência:2 Erro:2 Descrição do Erro: Tabela Vazia(Campo:ANEXO_RGF_02: falhou)\r\n"));
}

// --- A19_

TEST(RgfEntidade, AnnexNineteenTakesTheEntityKindFromClientAndItem) {
    // The client is looked at first: a chamber gives \"L\" whatever item is chosen, even the
    // consolidated one. For other clients the item decides: a chamber gives \"L\", 0000 -
    // CONSOLIDADO gives \"C\" and the rest \"E\". CAMARA counts with or without its accent and in
    // either case.
    for (const auto& [cliente, entidade, tipo] : {
             std::tuple{"PREFEITURA MUNICIPAL DE TESTE", "0001 - PREFEITURA MUNICIPAL DE TESTE", "E"},
             std::tuple{"PREFEITURA MUNICIPAL DE TESTE", "0002 - CAMARA MUNICIPAL DE TESTE", "L"},
             std::tuple{"PREFEITURA MUNICIPAL DE TESTE", "0000 - CONSOLIDADO", "C"},
             std::tuple{"PM DE TESTE", "0002 - Câmara Municipal", "L"},
             std::tuple{"CAMARA MUNICIPAL DE TESTE", "0001 - PREFEITURA", "L"},
             std::tuple{"Câmara Municipal de Teste", "0000 - CONSOLIDADO", "L"},
             std::tuple{"SERVICO AUTONOMO DE AGUA", "0003 - SAAE", "E"},
         }) {
        SCOPED_TRACE(cliente);
        SCOPED_TRACE(entidade);
        EXPECT_EQ(TipoEntidadeAnexo19(QString::fromUtf8(cliente), QString::fromUtf8(entidade)),
                  QString::fromLatin1(tipo));
    }
}

// The executive's rows of the bimester under both spellings, in CODIGO
// order with their court lines; other entity kinds, layouts and rows
// without bimester stay out.
TEST_F(RgfTest, AnnexNineteenWritesTheExecutiveRecordsOfTheBimester) {
    cliente("PREFEITURA MUNICIPAL DE TESTE");
    g.Escolhas.Entidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL DE TESTE");
    // Each column has its own amount, so two swapped columns would show in the file; the last is
    // negative to cover the sign.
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
    // Code 19 is stored first and under \"2\", code 11 second and under \"02\". The records must
    // come out as 11, 19, so the two spellings are sorted together and not one after the other.
    anexo5("E", s("2"), 19, valores);
    anexo5("E", s("02"), 11, valores);
    anexo5("E", s("2"), 28, valores);
    anexo5("E", QVariant(), 1, valores);
    anexo5("E", s("2"), 2, valores, "X");
    anexo5("L", s("2"), 3, valores);
    anexo5("E", s("3"), 4, valores);

    GeraAnexo19(g, m_lista);

    EXPECT_TRUE(igual("A19_202402.txt"));
    // Codes 11 and 19 take sequences 2 and 3, so 28 is reported at 4.
    EXPECT_EQ(log("A19_202402"), s("Registro:1 Sequência:4 Erro:4 Descrição do Erro: Informação do Registro "
                                   "Inválida(Campo:ANEXO_RGF_05 CODIGO 28)\r\n"));
    EXPECT_TRUE(m_calculo.pedidos.empty());
}

// A legislature's record has no insufficiency column and 390 characters.
TEST_F(RgfTest, AnnexNineteenWritesTheLegislatureLayout) {
    cliente("Câmara Municipal de Teste");
    // RESTOS_INSU is filled on purpose: if the legislature's record still carried that column, the
    // 6.0 would show up against the expected file.
    anexo5("L", s("2"), 11,
           {{QStringLiteral("DISP_CAIXA"), 1.0},
            {QStringLiteral("RESTOS_INSU"), 6.0},
            {QStringLiteral("RESTOS_DISP_LIQ_APOS"), 9.0}});

    GeraAnexo19(g, m_lista);

    EXPECT_TRUE(igual("A19_202402.txt", "A19_202402_camara.txt"));
}

// An empty bimester is computed for the kind, the bimester and its dates.
TEST_F(RgfTest, AnnexNineteenComputesTheBimesterItWrites) {
    cliente("PREFEITURA MUNICIPAL DE TESTE");
    g.Escolhas.Entidade = QStringLiteral("0000 - CONSOLIDADO");
    // The row is stored only when the computation is requested, so it can reach the file only if
    // the writer reads the table again afterwards.
    m_calculo.grava = [&] { anexo5("C", s("2"), 1, {{QStringLiteral("DISP_CAIXA"), 1.0}}); };

    GeraAnexo19(g, m_lista);

    ASSERT_EQ(m_calculo.pedidos.size(), 1u);
    const fiscal::PedidoAnexo& p = m_calculo.pedidos.front();
    EXPECT_EQ(p.anexo, (fiscal::IdAnexo{fiscal::Relatorio::RGF, 5}));
    EXPECT_EQ(p.parametros.tipoEntidade, s("C"));
    // The period is the bimester without its leading zero, and dataFim is the last day of that
    // bimester, 30 April for 02.
    EXPECT_EQ(p.parametros.periodo, s("2"));
    EXPECT_EQ(p.parametros.dataFim, QDate(2024, 4, 30));
    EXPECT_FALSE(p.comImpressao);
    // Header, the one record stored by the computation, and trailer.
    EXPECT_EQ(linhas("A19_202402.txt"), 3);
    EXPECT_EQ(log("A19_202402"), QString());
}

// --- With the annexes' own computations

// The guarantees of the second four-month period as RGF annex 3 computes
// them in reais: guarantees given in February and March, the counter-
// guarantee of January, the revenue of April, August and the year before.
TEST_F(RgfTest, AnnexSeventeenWritesTheGuaranteesItsAnnexComputes) {
    using namespace test::fiscal::rgf;
    test::fiscal::insereCliente(DM->Conexao, 2024);
    // Postings fall in both four-month periods of the run: February, March and January in the
    // first, June in the second.
    lanca(DM->Conexao, QStringLiteral("812140201"), {2024, 2, 1}, 30000, 0);
    lanca(DM->Conexao, QStringLiteral("812150101"), {2024, 3, 1}, 20000, 0, {{QStringLiteral("UG"), 8}});
    lanca(DM->Conexao, QStringLiteral("812140204"), {2024, 6, 1}, 10000, 0);
    lanca(DM->Conexao, QStringLiteral("811140401"), {2024, 1, 1}, 5000, 0,
          {{QStringLiteral("IE"), QStringLiteral("3")}});
    // Revenue is stored for the months that close each period: April, August and, for the balance
    // of the year before, December 2023.
    guardaRcl(DM->Conexao, QStringLiteral("04"), 2024, 1000000, 0);
    guardaRcl(DM->Conexao, QStringLiteral("08"), 2024, 1000000, 0);
    guardaRcl(DM->Conexao, QStringLiteral("12"), 2023, 900000, 100000);
    CalculoAnexosPrograma programa(nullptr);
    g.Anexos = &programa;
    // Bimester 04 selects the second four-month period, and the file name carries the bimester:
    // 202404.
    bimestre("04");

    GeraAnexo17(g, m_lista);

    EXPECT_TRUE(igual("A17_202404.txt"));
    EXPECT_EQ(log("A17_202404"), QString());
}

} // namespace
} // namespace zuvera::texto::teste
