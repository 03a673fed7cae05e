/*
 * Runs GeraAnexo01Despesa and GeraAnexo01Receita against a test database and checks the
 * fixed-width files, logs and status they leave. The fixture's helpers insert the rows; despesas
 * and receitas build a shared scene, and other tests insert a small one of their own. Rows have to
 * be in place before the generator is called, and what it wrote is then read back from disk,
 * compared whole or cut by column. The last two tests leave files aside and compare lists and
 * figures built in memory with the results of the equivalent SQL statements, under several
 * filters.
 */
#include "escritor_fixture.h"
#include "platform/dataset/query.h"
#include "submission/text/escritor_anexo01.h"

#include <algorithm>
#include <map>
#include <QRegularExpression>
#include <tuple>

namespace zuvera::texto::teste {
namespace {

using Valores = std::vector<std::pair<QString, QVariant>>;

class Anexo01Test : public EscritorTest {
protected:
    // Bimester 06 is November and December, the period the helpers below write their procedure
    // rows for; it also gives the 06 that ends the 202406 in the file names.
    Anexo01Test() { bimestre("06"); }

    static QString s(const char* texto) { return QString::fromUtf8(texto); }

    // Inserts a budget line, marked N in EXTRA, with a fixed appropriation of 1000. CODLO joins
    // the three unit parts: "02", "01" and "001" give "0201001", the unit that despesas registers.
    // Entity 1 is the one the runs are for unless a test changes it, so a line given another
    // entity usually serves as the one to be left out.
    void dotacao(int ficha, const char* catec, const char* grupo, const char* codigo, const char* funcao,
                 const char* subfuncao, const char* programa, const char* projeto, const char* orgao,
                 int empresa = 1) {
        linha("DESDIS", {{QStringLiteral("FICHA"), ficha},
                         {QStringLiteral("EXTRA"), QStringLiteral("N")},
                         {QStringLiteral("CATEC"), s(catec)},
                         {QStringLiteral("FONINDUSO"), QStringLiteral("1")},
                         {QStringLiteral("FONGRUPO"), s(grupo)},
                         {QStringLiteral("FONCODIGO"), s(codigo)},
                         {QStringLiteral("FUNCAO"), s(funcao)},
                         {QStringLiteral("SUBFUNCAO"), s(subfuncao)},
                         {QStringLiteral("PROGRAMA"), s(programa)},
                         {QStringLiteral("PROJATIV"), s(projeto)},
                         {QStringLiteral("PODER"), QStringLiteral("02")},
                         {QStringLiteral("ORGAO"), s(orgao)},
                         {QStringLiteral("UNIDADE"), QStringLiteral("001")},
                         {QStringLiteral("CODLO"), QStringLiteral("02") + s(orgao) + QStringLiteral("001")},
                         {QStringLiteral("DOTAC"), 1000},
                         {QStringLiteral("EMPRESA"), empresa}});
    }

    // What the suite's procedure gives for the line in bimester 06 of 2024.
    void execucao(int ficha, double dotacao, double alteracao, double empMes, double empAtual, double liqMes,
                  double liqAtual, double pago) {
        linha("TESTE_DESPESA_NIVEL", {{QStringLiteral("FICHA"), ficha},
                                      {QStringLiteral("DATA_INICIAL"), QDate(2024, 11, 1)},
                                      {QStringLiteral("DATA_FINAL"), QDate(2024, 12, 31)},
                                      {QStringLiteral("DOTAC"), dotacao},
                                      {QStringLiteral("ALTDO"), alteracao},
                                      {QStringLiteral("EMPMES"), empMes},
                                      {QStringLiteral("EMPATUAL"), empAtual},
                                      {QStringLiteral("LIQMES"), liqMes},
                                      {QStringLiteral("LIQATUAL"), liqAtual},
                                      {QStringLiteral("PAGOATUAL"), pago}});
    }

    // Inserts a row of a code table: the key column first, then whatever the caller adds. An empty
    // list gives a code that exists without a court code or a name, which is a different case from
    // a code with no row at all.
    void codigo(const char* tabela, const char* coluna, const char* valor, const Valores& outros) {
        Valores valores{{QString::fromLatin1(coluna), s(valor)}};
        valores.insert(valores.end(), outros.begin(), outros.end());
        linha(tabela, valores);
    }

    void despesas() {
        codigo("TABFUNCAO", "FUNCAO", "10", {{QStringLiteral("FUNCAO_OXB"), QStringLiteral("10")}});
        codigo("TABFUNCAO", "FUNCAO", "04", {{QStringLiteral("FUNCAO_OXB"), QStringLiteral("04")}});
        codigo("TABFUNCAO", "FUNCAO", "99", {{QStringLiteral("FUNCAO_OXB"), QStringLiteral("99")}});
        codigo("TABSUBFUNCAO", "SUBFUNCAO", "301",
               {{QStringLiteral("SUBFUNCAO_OXB"), QStringLiteral("301")}});
        codigo("TABSUBFUNCAO", "SUBFUNCAO", "122",
               {{QStringLiteral("SUBFUNCAO_OXB"), QStringLiteral("122")}});
        codigo("TABSUBFUNCAO", "SUBFUNCAO", "997",
               {{QStringLiteral("SUBFUNCAO_OXB"), QStringLiteral("997")}});
        codigo("TABCATEC", "CATEC", "3.3.90.30.00",
               {{QStringLiteral("COD_OXB"), QStringLiteral("3.3.90.30")}});
        codigo("TABCATEC", "CATEC", "3.1.90.11.00",
               {{QStringLiteral("COD_OXB"), QStringLiteral("3.1.90.11")}});
        codigo("TABCATEC", "CATEC", "9.9.99.99.99",
               {{QStringLiteral("COD_OXB"), QStringLiteral("9.9.99.99")}});
        codigo("TABCATEC", "CATEC", "4.4.90.51.00", {});
        codigo("TABPROGRAMA", "PROGRAMA", "0001",
               {{QStringLiteral("NOME"), QStringLiteral("ATENCAO BASICA")}});
        codigo("TABPROGRAMA", "PROGRAMA", "0002", {});
        codigo("TABPROGRAMA", "PROGRAMA", "9999",
               {{QStringLiteral("NOME"), QStringLiteral("RESERVA DE CONTINGENCIA")}});
        codigo("TABPROJATIV", "PROJATIV", "2001",
               {{QStringLiteral("NOME"), QStringLiteral("MANUTENCAO D'UBS")}, {QStringLiteral("TIPO"), 2}});
        codigo("TABPROJATIV", "PROJATIV", "1001",
               {{QStringLiteral("NOME"), QStringLiteral("CONSTRUCAO DA UBS")}, {QStringLiteral("TIPO"), 1}});
        codigo("TABPROJATIV", "PROJATIV", "0009",
               {{QStringLiteral("NOME"), QStringLiteral("OPERACAO ESPECIAL")}, {QStringLiteral("TIPO"), 9}});
        codigo("TABUNIDADE", "CODLO", "0201001",
               {{QStringLiteral("NOME"), QStringLiteral("FUNDO MUNICIPAL DE SAUDE")},
                {QStringLiteral("PODER"), QStringLiteral("02")},
                {QStringLiteral("ORGAO"), QStringLiteral("01")},
                {QStringLiteral("UNIDADE"), QStringLiteral("001")}});

        // Inserted out of key order; line 3 belongs to another entity.
        dotacao(4, "9.9.99.99.99", "500", "001", "99", "997", "9999", "0009", "99");
        dotacao(1, "3.3.90.30.00", "500", "001", "10", "301", "0001", "2001", "01");
        dotacao(2, "3.1.90.11.00", "500", "01", "04", "122", "0002", "1001", "01");
        dotacao(3, "3.3.90.30.00", "500", "001", "10", "301", "0001", "2001", "01", 2);
        execucao(1, 1000, 250.5, 100, 900, 50, 700, 600);
        // In cents this is 1234567890123, thirteen digits, close to the limit of a 14-column
        // amount and more than a 32-bit integer or a float can hold exactly.
        execucao(2, 12345678901.23, 0, 0, 12345678901.23, 0, 1, 0);
        execucao(3, 7, 7, 7, 7, 7, 7, 7);
        // The 150 committed and 30 liquidated agree with the commitments 41 and 42 and the
        // liquidation inserted below.
        execucao(4, 1000, 0, 0, 150, 0, 30, 0);

        // The contingency reserve: one appropriation, two commitments.
        linha("DESORC", {{QStringLiteral("DOTAC"), 1000},
                         {QStringLiteral("FUNCAO"), QStringLiteral("99")},
                         {QStringLiteral("SUBFUNCAO"), QStringLiteral("997")}});
        linha("DESPES",
              {{QStringLiteral("PKEMP"), 41}, {QStringLiteral("FICHA"), 4}, {QStringLiteral("VADEM"), 100}});
        linha("DESPES",
              {{QStringLiteral("PKEMP"), 42}, {QStringLiteral("FICHA"), 4}, {QStringLiteral("VADEM"), 50}});
        linha("VIEWLIQ", {{QStringLiteral("PKEMP"), 41}, {QStringLiteral("VADEM"), 30}});

        // A commitment carried over from 2023 whose key no budget line has.
        linha("DESDIS", {{QStringLiteral("FICHA"), 5},
                         {QStringLiteral("EXTRA"), QStringLiteral("S")},
                         {QStringLiteral("BALCO"), QStringLiteral("321110000")},
                         {QStringLiteral("FONINDUSO"), QStringLiteral("1")},
                         {QStringLiteral("FONGRUPO"), QStringLiteral("500")},
                         {QStringLiteral("FONCODIGO"), QStringLiteral("001")},
                         {QStringLiteral("PROGRAMA"), QStringLiteral("0001")},
                         {QStringLiteral("PROJATIV"), QStringLiteral("2001")},
                         {QStringLiteral("EMPRESA"), 1}});
        // CFPRO_ANT joins function, subfunction, programme and project with points. Project 1001
        // and group 501 set the key apart from the budget lines above, so the commitment has to
        // bring its own line into the file. It also has its own source parts in FRI, FRG and FRC,
        // which differ from those of its allotment.
        linha("DESPES", {{QStringLiteral("PKEMP"), 51},
                         {QStringLiteral("FICHA"), 5},
                         {QStringLiteral("VADEM"), 500},
                         {QStringLiteral("CATEC_ANT"), QStringLiteral("4.4.90.51.00")},
                         {QStringLiteral("CFPRO_ANT"), QStringLiteral("10.301.0001.1001")},
                         {QStringLiteral("CODLO_ANT"), QStringLiteral("0201001")},
                         {QStringLiteral("FRI"), QStringLiteral("1")},
                         {QStringLiteral("FRG"), QStringLiteral("501")},
                         {QStringLiteral("FRC"), QStringLiteral("0002")}});
    }

    void receita(int ficha, const char* codre, const char* uso, const char* grupo, const QVariant& codigo,
                 int empresa = 1) {
        linha("RECDIS", {{QStringLiteral("FICHA"), ficha},
                         {QStringLiteral("CODRE"), s(codre)},
                         {QStringLiteral("EXTRA"), QStringLiteral("N")},
                         {QStringLiteral("FONINDUSO"), s(uso)},
                         {QStringLiteral("FONGRUPO"), s(grupo)},
                         {QStringLiteral("FONCODIGO"), codigo},
                         {QStringLiteral("EMPRESA"), empresa}});
    }

    void previsao(int ficha, double inicial, double atual, double mes, double exercicio) {
        linha("TESTE_RECEITA_NIVEL", {{QStringLiteral("FICHA"), ficha},
                                      {QStringLiteral("DATA_INICIAL"), QDate(2024, 11, 1)},
                                      {QStringLiteral("DATA_FINAL"), QDate(2024, 12, 31)},
                                      {QStringLiteral("ORCADA_INICIAL"), inicial},
                                      {QStringLiteral("ORCADA_ATUAL"), atual},
                                      {QStringLiteral("MES"), mes},
                                      {QStringLiteral("ATUAL"), exercicio}});
    }

    // deduz names the account the entry is taken from and stays null for a plain collection.
    // Deductions are inserted with negative amounts.
    void arrecadacao(int lancamento, int ficha, double valor, const QDate& data, const QVariant& deduz = {}) {
        linha("RECEIT", {{QStringLiteral("NLANC"), lancamento},
                         {QStringLiteral("FICHA"), ficha},
                         {QStringLiteral("VAREC"), valor},
                         {QStringLiteral("DTLAN"), data},
                         {QStringLiteral("FICHADEDUZ"), deduz}});
    }

    void receitas() {
        codigo("RECTAB", "CODRE", "1.1.1.2.50",
               {{QStringLiteral("COD_OXB"), QStringLiteral("1.1.1.2.50.01")}});
        codigo("RECTAB", "CODRE", "1.7.1.8",
               {{QStringLiteral("COD_OXB"), QStringLiteral("1.7.1.8.01.1.1.011")}});
        // Accounts go in out of order, so that an ordered file cannot come from insertion order.
        // Account 104 carries the deduction code 9111250, and 105 belongs to entity 2.
        receita(103, "1.3.2.1", "2", "700", QVariant());
        receita(102, "1.7.1.8", "1", "600", QStringLiteral("002"));
        receita(101, "1.1.1.2.50", "1", "500", QStringLiteral("001"));
        receita(104, "9111250", "1", "500", QStringLiteral("001"));
        receita(105, "1.1.1.2.50", "1", "500", QStringLiteral("001"), 2);
        previsao(102, 12345678901.23, 12345678901.23, 0, 5);
        previsao(103, 10, 10, 1, 2);
        previsao(101, 1000, 1200, 300, 1100);
        previsao(105, 9, 9, 9, 9);

        // A deduction of account 101, negative as deductions are.
        linha("RECORC_DEDUCOES", {{QStringLiteral("FICHA"), 101},
                                  {QStringLiteral("CODRE"), QStringLiteral("1.1.1.2.50")},
                                  {QStringLiteral("CODRE_REF"), QStringLiteral("9111250")},
                                  {QStringLiteral("VALOR"), -200}});
        // The first adjustment falls before the end of the bimester and the second after it.
        // Counting just the first, the deduction of 200 is updated to 250.
        for (const auto& [valor, data] :
             {std::pair{-50.0, QDate(2024, 3, 1)}, std::pair{-70.0, QDate(2025, 1, 5)}})
            linha("RECALP", {{QStringLiteral("FICHA"), 104},
                             {QStringLiteral("FICHA_DEDUZ"), 101},
                             {QStringLiteral("VALOR"), valor},
                             {QStringLiteral("DTLAN"), data}});
        // The first entry lies in the bimester and the second before it, so the pair gives 30 for
        // the bimester and 50 for the exercise.
        arrecadacao(1, 104, -30, QDate(2024, 11, 15), 101);
        arrecadacao(2, 104, -20, QDate(2024, 5, 1), 101);
        arrecadacao(3, 101, 1100, QDate(2024, 6, 1));
        arrecadacao(4, 105, 10, QDate(2024, 7, 1));
        linha("RECORC", {{QStringLiteral("TOTOR"), 5000}});
        linha("RECORC", {{QStringLiteral("TOTOR"), -7000}});
    }

    ::testing::AssertionResult igual(const char* nome) const {
        return test::sameFileContents(caminho(QString::fromLatin1(nome)),
                                      esperado(QString::fromLatin1(nome)));
    }
};

TEST_F(Anexo01Test, TheExpenseFileListsTheClassificationAndEveryLineOfTheEntity) {
    despesas();
    GeraAnexo01Despesa(g, m_lista);
    EXPECT_TRUE(igual("A1D_202406.txt"));
    EXPECT_TRUE(igual("log_erro_A1D_202406.dat"));
}

// A class the table lists twice, with another exercise's court code, gives
// each of its lines once under either code, the codes in order.
TEST_F(Anexo01Test, AClassListedTwiceGivesItsLinesUnderEachOfItsCodes) {
    despesas();
    codigo("TABCATEC", "CATEC", "3.3.90.30.00", {{QStringLiteral("COD_OXB"), QStringLiteral("3.3.90.39")}});
    GeraAnexo01Despesa(g, m_lista);

    QFile arquivo(caminho(QStringLiteral("A1D_202406.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QList<QByteArray> codigos;
    std::map<QByteArray, QList<QByteArray>> linhasDoCodigo;
    for (const QByteArray& linha : arquivo.readAll().split('\n'))
        if (linha.startsWith("4 3390")) {
            codigos.append(linha.mid(2, 8));
            linhasDoCodigo[linha.mid(2, 8)].append(linha.mid(10, 398));
        }
    // Without this, two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(linhasDoCodigo["33903000"].isEmpty());
    EXPECT_EQ(linhasDoCodigo["33903000"], linhasDoCodigo["33903900"]);
    EXPECT_EQ(codigos.size(), 2 * linhasDoCodigo["33903000"].size());
    EXPECT_TRUE(std::is_sorted(codigos.begin(), codigos.end()));
}

TEST_F(Anexo01Test, TheRevenueFileListsSourcesLinesAndTotalsAndLogsCourtCodesApart) {
    // The expenses are needed as well, because the revenue file also lists the sources that
    // commitments carry.
    despesas();
    receitas();
    // A log of the same name is placed first, so the comparison with the expected file also
    // settles what becomes of text from an earlier run.
    QFile antigo(caminho(QStringLiteral("log_erro_REC0624S.dat")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("of an earlier run\r\n");
    antigo.close();

    GeraAnexo01Receita(g, m_lista);

    EXPECT_TRUE(igual("A1R_202406.txt"));
    EXPECT_TRUE(igual("log_erro_A1R_202406.dat"));
    EXPECT_TRUE(igual("log_erro_REC0624S.dat"));
    EXPECT_EQ(g.error, 3);
    // Findings do not stop the run: the file is still written and the list shows it as done with
    // errors.
    EXPECT_EQ(m_lista.linha(0).status, StatusArquivo::ComErros);
}

// A revenue line below zero is a fault and its unsigned fields tell it; a
// deduction stands negative on purpose and is written as its magnitude.
TEST_F(Anexo01Test, ANegativeRevenueLineIsLoggedAndANegativeDeductionIsNot) {
    codigo("RECTAB", "CODRE", "1.1.1.2.50", {{QStringLiteral("COD_OXB"), QStringLiteral("1.1.1.2.50.01")}});
    receita(101, "1.1.1.2.50", "1", "500", QStringLiteral("001"));
    receita(104, "9111250", "1", "500", QStringLiteral("001"));
    // Neither estimate is negative, just the two collected amounts, so the log must name exactly
    // two fields.
    previsao(101, 100, 100, -5, -7.5);
    linha("RECORC_DEDUCOES", {{QStringLiteral("FICHA"), 101},
                              {QStringLiteral("CODRE"), QStringLiteral("1.1.1.2.50")},
                              {QStringLiteral("CODRE_REF"), QStringLiteral("9111250")},
                              {QStringLiteral("VALOR"), -200}});
    arrecadacao(1, 104, -30, QDate(2024, 11, 15), 101);

    GeraAnexo01Receita(g, m_lista);

    QFile arquivo(caminho(QStringLiteral("A1R_202406.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    // Guards the indexes 2 and 3 below. Index 2 is the third line of the file, the number 3 that
    // the log gives as its sequence.
    ASSERT_GE(linhas.size(), 4);
    // The revenue line, then the deduction: both without a sign.
    EXPECT_EQ(linhas[2].mid(12, 56), "00000000010000"
                                     "00000000010000"
                                     "00000000000500"
                                     "00000000000750");
    // The 56 columns are four amounts of 14: initial and updated estimate, bimester, exercise. The
    // 200 of the budget fills the first two and the 30 collected the last two, in cents and with
    // no minus.
    EXPECT_EQ(linhas[3].mid(12, 56), "00000000020000"
                                     "00000000020000"
                                     "00000000003000"
                                     "00000000003000");
    QFile log(caminho(QStringLiteral("log_erro_A1R_202406.dat")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole log is compared, byte for byte in the code page, so a finding about the deduction
    // would fail the test too. The escapes are the accented letters, one byte each.
    EXPECT_EQ(log.readAll(),
              "Registro:2 Sequ\xEAncia:3 Erro:4 Descri\xE7\xE3o do Erro: Informa\xE7\xE3o do Registro "
              "Inv\xE1lida(Campo:REALIZADA_BIMESTRE)\r\n"
              "Registro:2 Sequ\xEAncia:3 Erro:4 Descri\xE7\xE3o do Erro: Informa\xE7\xE3o do Registro "
              "Inv\xE1lida(Campo:REALIZADA_EXERCICIO)\r\n");
    EXPECT_EQ(m_lista.linha(0).status, StatusArquivo::ComErros);
}

// Each deduction line carries what its deducting account collected against
// the deducted one in the bimester and up to its end: entries after the
// bimester, of another entity's account, against another deducted account
// or into an account of another deduction code do not count; a pair with
// no entries shows zeros.
TEST_F(Anexo01Test, EachDeductionLineCarriesTheCollectionsOfItsOwnPair) {
    codigo("RECTAB", "CODRE", "1.1.1.2.50", {{QStringLiteral("COD_OXB"), QStringLiteral("1.1.1.2.50.01")}});
    codigo("RECTAB", "CODRE", "1.7.1.8", {{QStringLiteral("COD_OXB"), QStringLiteral("1.7.1.8.01.1.1.011")}});
    receita(101, "1.1.1.2.50", "1", "500", QStringLiteral("001"));
    receita(102, "1.7.1.8", "1", "600", QStringLiteral("002"));
    receita(104, "9111250", "1", "500", QStringLiteral("001"));
    // Account 106 has the same deduction code but belongs to entity 2, and 107 has it but collects
    // nothing; both still get a line for account 101, filled with zeros.
    receita(106, "9111250", "1", "500", QStringLiteral("001"), 2);
    receita(107, "9111250", "1", "500", QStringLiteral("001"));
    receita(108, "9171800", "1", "600", QStringLiteral("002"));
    for (const auto& [ficha, codre, ref] :
         {std::tuple{101, "1.1.1.2.50", "9111250"}, std::tuple{102, "1.7.1.8", "9171800"}})
        linha("RECORC_DEDUCOES", {{QStringLiteral("FICHA"), ficha},
                                  {QStringLiteral("CODRE"), s(codre)},
                                  {QStringLiteral("CODRE_REF"), s(ref)},
                                  {QStringLiteral("VALOR"), -200}});
    arrecadacao(1, 104, -30, QDate(2024, 11, 15), 101);
    arrecadacao(2, 104, -20, QDate(2024, 5, 1), 101);
    // The last day of the bimester counts: with the 30 above it makes 34.50 for the bimester, and
    // the 20 of May brings the exercise to 54.50.
    arrecadacao(3, 104, -4.5, QDate(2024, 12, 31), 101);
    arrecadacao(4, 104, -5, QDate(2025, 1, 5), 101);
    // Account 102 is deducted under code 9171800, which 104 does not carry, so this entry has no
    // line to go to.
    arrecadacao(5, 104, -9, QDate(2024, 11, 2), 102);
    arrecadacao(6, 106, -40, QDate(2024, 11, 20), 101);
    arrecadacao(7, 108, -7, QDate(2024, 12, 1), 102);
    arrecadacao(8, 108, -3, QDate(2024, 11, 3), 101);
    // One day before the bimester: it counts for the exercise alone, giving 7 for the bimester and
    // 18 for the exercise.
    arrecadacao(9, 108, -11, QDate(2024, 10, 31), 102);

    GeraAnexo01Receita(g, m_lista);

    QFile arquivo(caminho(QStringLiteral("A1R_202406.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Column 40 is where the third amount starts, after 12 columns and two estimates of 14, so
    // each piece holds the bimester and the exercise. No previsao row is inserted, and the
    // expected list holds the deduction lines alone.
    QList<QByteArray> realizadas;
    for (const QByteArray& linha : arquivo.readAll().split('\n'))
        if (linha.startsWith("2 "))
            realizadas.append(linha.mid(40, 28));
    // 101 against 104, 106 and 107, then 102 against 108.
    EXPECT_EQ(realizadas, (QList<QByteArray>{"00000000003450"
                                             "00000000005450",
                                             "00000000000000"
                                             "00000000000000",
                                             "00000000000000"
                                             "00000000000000",
                                             "00000000000700"
                                             "00000000001800"}));
}

// A deduction budgeted in several rows has them summed under each account
// that deducts its code; its adjustments up to the bimester's end, of the
// run's entity, add to the updated estimate once per line, not once per row.
TEST_F(Anexo01Test, EachDeductionLineSumsItsBudgetRowsAndItsAdjustmentsOnce) {
    codigo("RECTAB", "CODRE", "1.1.1.2.50", {{QStringLiteral("COD_OXB"), QStringLiteral("1.1.1.2.50.01")}});
    receita(101, "1.1.1.2.50", "1", "500", QStringLiteral("001"));
    receita(104, "9111250", "1", "500", QStringLiteral("001"));
    receita(107, "9111250", "1", "500", QStringLiteral("001"));
    receita(106, "9111250", "1", "500", QStringLiteral("001"), 2);
    // Account 109 exists to hold the adjustment of another entity. It has the deducted code, not
    // the deduction code, so it adds no deduction line.
    receita(109, "1.1.1.2.50", "1", "500", QStringLiteral("001"), 2);
    // Three budget rows of one deduction add up to 300.50; a line per row, or the last row alone,
    // would give other amounts.
    for (const double valor : {-200.0, -100.0, -0.5})
        linha("RECORC_DEDUCOES", {{QStringLiteral("FICHA"), 101},
                                  {QStringLiteral("CODRE"), QStringLiteral("1.1.1.2.50")},
                                  {QStringLiteral("CODRE_REF"), QStringLiteral("9111250")},
                                  {QStringLiteral("VALOR"), valor}});
    // Adjustments of 101: two of this entity up to the end, one after it,
    // one recorded on another entity's account.
    for (const auto& [ficha, valor, data] :
         {std::tuple{104, -25.0, QDate(2024, 3, 1)}, std::tuple{107, -5.25, QDate(2024, 12, 31)},
          std::tuple{104, -1000.0, QDate(2025, 1, 2)}, std::tuple{109, -2000.0, QDate(2024, 6, 1)}})
        linha("RECALP", {{QStringLiteral("FICHA"), ficha},
                         {QStringLiteral("DTLAN"), data},
                         {QStringLiteral("VALOR"), valor},
                         {QStringLiteral("FICHA_DEDUZ"), 101}});
    // Adjustments are not tied to the account they were recorded on: the 25 on 104 and the 5.25 on
    // 107 both go to all three lines of 101, 300.50 + 30.25 = 330.75. Collections are, so these 30
    // show on the line of 104 alone.
    arrecadacao(1, 104, -30, QDate(2024, 11, 15), 101);

    GeraAnexo01Receita(g, m_lista);

    // 101 against 104, 106 and 107, each estimated at 300.50 and updated to
    // 330.75; only 104 collected for it.
    EXPECT_TRUE(test::sameFileContents(caminho(QStringLiteral("A1R_202406.txt")),
                                       esperado(QStringLiteral("A1R_202406_deducoes.txt"))));
}

// Run twice by one generator, the revenue code log holds the second run's
// lines only, as a run in a new session would.
TEST_F(Anexo01Test, ASecondRunsRevenueCodeLogDoesNotCarryTheFirstRunsLines) {
    despesas();
    receitas();
    GeraAnexo01Receita(g, m_lista);
    const QByteArray primeira = test::readBytes(caminho(QStringLiteral("log_erro_REC0624S.dat")));
    ASSERT_FALSE(primeira.isEmpty());

    // The same generator object and the same list are used on purpose: lines kept in memory from
    // the first run would show up again in the second log.
    GeraAnexo01Receita(g, m_lista);

    EXPECT_EQ(test::readBytes(caminho(QStringLiteral("log_erro_REC0624S.dat"))), primeira);
}

// A commitment carried over without source parts of its own is listed in
// the revenue file under its allotment's source, the one its expense line
// carries, not as an empty source.
TEST_F(Anexo01Test, ACarriedCommitmentWithoutItsOwnSourceIsListedUnderItsAllotments) {
    // The allotment has source 2, 700 and 003, and the commitment below has none of FRI, FRG and
    // FRC set, so the source has to come from here. Written in eight columns with the code filled
    // to four digits, it reads 27000003.
    linha("DESDIS", {{QStringLiteral("FICHA"), 5},
                     {QStringLiteral("EXTRA"), QStringLiteral("S")},
                     {QStringLiteral("BALCO"), QStringLiteral("321110000")},
                     {QStringLiteral("FONINDUSO"), QStringLiteral("2")},
                     {QStringLiteral("FONGRUPO"), QStringLiteral("700")},
                     {QStringLiteral("FONCODIGO"), QStringLiteral("003")},
                     {QStringLiteral("EMPRESA"), 1}});
    linha("DESPES", {{QStringLiteral("PKEMP"), 51},
                     {QStringLiteral("FICHA"), 5},
                     {QStringLiteral("VADEM"), 500},
                     {QStringLiteral("CATEC_ANT"), QStringLiteral("4.4.90.51.00")},
                     {QStringLiteral("CFPRO_ANT"), QStringLiteral("10.301.0001.1001")},
                     {QStringLiteral("CODLO_ANT"), QStringLiteral("0201001")}});

    GeraAnexo01Receita(g, m_lista);

    // Latin-1 maps each byte to one character, so columns can be cut by position whatever the
    // accented letters are.
    const QStringList linhas = QString::fromLatin1(test::readBytes(caminho(QStringLiteral("A1R_202406.txt"))))
                                   .split(QStringLiteral("\r\n"));
    QStringList fontes;
    for (const QString& l : linhas.filter(QRegularExpression(QStringLiteral("^1 "))))
        fontes << l.mid(2, 8);
    EXPECT_EQ(fontes, QStringList{QStringLiteral("27000003")});
    // A run without findings leaves no log file at all, rather than an empty one.
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("log_erro_A1R_202406.dat"))));
    EXPECT_EQ(m_lista.linha(0).status, StatusArquivo::Sucesso);
}

// The contingency reserve's updated appropriation takes every reserve line
// once: one committed twice and one never committed, as reserves seldom are.
TEST_F(Anexo01Test, TheReserveRecordCountsEveryReserveLineOnceCommittedOrNot) {
    for (int ficha : {4, 6})
        dotacao(ficha, "9.9.99.99.99", "500", "001", "99", "997", "9999", "0009", "99", ficha == 4 ? 1 : 8);
    linha("DESORC", {{QStringLiteral("DOTAC"), 2000},
                     {QStringLiteral("FUNCAO"), QStringLiteral("99")},
                     {QStringLiteral("SUBFUNCAO"), QStringLiteral("997")}});
    for (int pkemp : {41, 42})
        linha(
            "DESPES",
            {{QStringLiteral("PKEMP"), pkemp}, {QStringLiteral("FICHA"), 4}, {QStringLiteral("VADEM"), 75}});
    linha("VIEWLIQ", {{QStringLiteral("PKEMP"), 41}, {QStringLiteral("VADEM"), 30}});

    GeraAnexo01Despesa(g, m_lista);

    const QStringList linhas = QString::fromLatin1(test::readBytes(caminho(QStringLiteral("A1D_202406.txt"))))
                                   .split(QStringLiteral("\r\n"));
    const QStringList reserva = linhas.filter(QRegularExpression(QStringLiteral("^5 ")));
    ASSERT_EQ(reserva.size(), 1);
    // Initial 2,000; updated 1,000 + 1,000; committed 150; liquidated 30.
    EXPECT_EQ(reserva.front().mid(2, 56), QStringLiteral("00000000200000"
                                                         "00000000200000"
                                                         "00000000015000"
                                                         "00000000003000"));
}

// From 2025 a line's unprocessed carried-over amount is what its earlier
// commitments (sources and classification falling back to their budget
// line) still owe, leaving out those liquidated in an earlier exercise.
TEST_F(Anexo01Test, FromTwentyTwentyFiveTheLastBimesterCarriesTheUnliquidatedCommitments) {
    // The exercise must be changed before the run; it also turns the file name into 202506. No
    // rows are inserted for the spending procedure, so the carried-over amount is looked at alone.
    g.vAno = QStringLiteral("2025");
    codigo("TABFUNCAO", "FUNCAO", "10", {{QStringLiteral("FUNCAO_OXB"), QStringLiteral("10")}});
    codigo("TABSUBFUNCAO", "SUBFUNCAO", "301", {{QStringLiteral("SUBFUNCAO_OXB"), QStringLiteral("301")}});
    dotacao(1, "3.3.90.30.00", "500", "001", "10", "301", "0001", "2001", "01");
    dotacao(5, "3.3.90.30.00", "500", "001", "10", "301", "0001", "2001", "01");
    {
        dataset::Query restos(DM->Conexao);
        restos.setSql(QStringLiteral("UPDATE DESDIS SET EXTRA = 'S', BALCO = '321110000' WHERE FICHA = 5"));
        restos.execSql();
    }
    struct Empenho {
        int pkemp;
        double valor;
        const char* funcional;
        QDate liquidacao;
    };
    // Of the four, 61 counts with 400 and 63 with 20, because it was liquidated in the exercise
    // itself. 62 and 64 do not, so the line shows 420.00, or 42000 in cents.
    const Empenho empenhos[] = {
        {61, 400, "10.301.0001.2001", {}},
        {62, 300, "10.301.0001.2001", QDate(2024, 6, 1)}, // liquidated in 2024: left out
        {63, 20, "10.301.0001.2001", QDate(2025, 6, 1)},
        {64, 1000, "10.301.0002.2001", {}}, // another programme
    };
    for (const Empenho& e : empenhos) {
        linha("DESPES", {{QStringLiteral("PKEMP"), e.pkemp},
                         {QStringLiteral("FICHA"), 5},
                         {QStringLiteral("VADEM"), e.valor},
                         {QStringLiteral("CATEC_ANT"), QStringLiteral("3.3.90.30.99")},
                         {QStringLiteral("CFPRO_ANT"), s(e.funcional)}});
        if (e.liquidacao.isValid())
            linha("VIEWLIQ", {{QStringLiteral("PKEMP"), e.pkemp},
                              {QStringLiteral("VADEM"), e.valor},
                              {QStringLiteral("DATAE"), e.liquidacao}});
    }

    GeraAnexo01Despesa(g, m_lista);

    const QStringList linhas = QString::fromLatin1(test::readBytes(caminho(QStringLiteral("A1D_202506.txt"))))
                                   .split(QStringLiteral("\r\n"));
    // This local hides the fixture's despesas, which this test does not call; the class therefore
    // has no row in TABCATEC.
    const QStringList despesas = linhas.filter(QRegularExpression(QStringLiteral("^4 ")));
    ASSERT_FALSE(despesas.isEmpty());
    EXPECT_EQ(despesas.front().mid(2, 8), QStringLiteral("00      ")); // 3.3.90.30.00 has no court code here
    EXPECT_EQ(despesas.front().mid(145, 14), QStringLiteral("00000000042000"));
}

// The expense file's lists built in the program have the rows, as the
// engine compares them, and the order of their own statements: texts by
// their bytes in the code page ("€" before "ÿ"), trailing blanks not
// counted and a code before itself followed by a tab, nulls first; codes
// missing from the
// classification tables; units the table lists twice, with a null part or
// found through the three parts joined; carried commitments whose parts
// fall back to their budget line's; for an entity, another one, the
// consolidated run and a fund.
TEST_F(Anexo01Test, TheExpenseListsBuiltInTheProgramAreTheStatementsRowsInTheirOrder) {
    despesas();
    // The two codes tell byte order from Unicode order. In Windows-1252 the euro is 0x80 and ÿ is
    // 0xFF, so the euro comes first; as Unicode they are U+20AC and U+00FF, and the order would be
    // the reverse. Just the second gets a row in TABPROGRAMA.
    const QString euro = QString::fromUtf8("0€01"), ypsilon = QString::fromUtf8("0ÿ01");
    codigo("TABPROGRAMA", "PROGRAMA", "0ÿ01", {{QStringLiteral("NOME"), QStringLiteral("Y")}});
    codigo("TABPROJATIV", "PROJATIV", "3001", {{QStringLiteral("NOME"), QStringLiteral("SEM TIPO")}});
    // "0201001B" repeats the three parts of unit 0201001, so those parts find two rows. "0201" has
    // an empty third part and equals its parts joined, 02 and 01. The last row has a null part;
    // the cast gives all tuples the same type, which the list of the loop needs.
    for (const auto& [codlo, poder, orgao, unidade, nome] :
         {std::tuple{"0201001B", "02", "01", "001", "OUTRO CADASTRO"},
          std::tuple{"0201", "02", "01", "", "VAZIA"}, std::tuple{"0301001", "03", "01", "001", "CAMARA"},
          std::tuple{"03X", "03", static_cast<const char*>(nullptr), "001", "SEM ORGAO"}})
        linha("TABUNIDADE", {{QStringLiteral("CODLO"), s(codlo)},
                             {QStringLiteral("PODER"), s(poder)},
                             {QStringLiteral("ORGAO"), orgao ? QVariant(s(orgao)) : QVariant()},
                             {QStringLiteral("UNIDADE"), s(unidade)},
                             {QStringLiteral("NOME"), s(nome)}});
    // Columns are QVariant so that a case can hold null, which the comparison below keeps apart
    // from an empty or blank text.
    struct Dotacao {
        QVariant catec, grupo, funcao, programa, projeto, orgao;
        int empresa;
        const char* fundo;
    };
    const QVariant nulo;
    // The fourth row repeats class 3.3.90.30.00 with programme 0001 and project 2001, adding
    // trailing blanks, which must not make it another code. The fifth has nulls in class,
    // programme, project and ORGAO and a function with no row in TABFUNCAO. The last is of entity
    // 2; funds 01 and 02 divide the rows for the fund run.
    const Dotacao dotacoes[] = {
        {QStringLiteral("3.3.90.30.00"), QStringLiteral("500"), QStringLiteral("10"), euro,
         QStringLiteral("2001"), QStringLiteral("01"), 1, "01"},
        {QStringLiteral("3.3.90.30.00"), QStringLiteral("500"), QStringLiteral("10"), ypsilon,
         QStringLiteral("2001"), QStringLiteral("01"), 1, "01"},
        {QStringLiteral("3.3.90.30.00"), QStringLiteral("500"), QStringLiteral("10"),
         QStringLiteral("0001\t"), QStringLiteral("2001"), QStringLiteral("01"), 1, "01"},
        {QStringLiteral("3.3.90.30.00 "), QStringLiteral("500"), QStringLiteral("10"),
         QStringLiteral("0001  "), QStringLiteral("2001 "), QStringLiteral("01"), 1, "01"},
        {nulo, QStringLiteral("500"), QStringLiteral("77"), nulo, nulo, nulo, 1, "02"},
        {QStringLiteral("3.1.90.11.00"), nulo, nulo, QStringLiteral("0003"), QStringLiteral("3001"),
         QStringLiteral("01"), 1, "02"},
        {QStringLiteral("3.1.90.11.00"), QStringLiteral("501"), QStringLiteral("04"), QStringLiteral("0002"),
         QStringLiteral("1001"), QStringLiteral("01"), 2, "02"},
    };
    int ficha = 20;
    // A null ORGAO also leaves PODER and CODLO null, so of the unit's columns just the fixed
    // UNIDADE is filled.
    for (const Dotacao& d : dotacoes)
        linha("DESDIS",
              {{QStringLiteral("FICHA"), ficha++},
               {QStringLiteral("EXTRA"), QStringLiteral("N")},
               {QStringLiteral("CATEC"), d.catec},
               {QStringLiteral("FONINDUSO"), QStringLiteral("1")},
               {QStringLiteral("FONGRUPO"), d.grupo},
               {QStringLiteral("FONCODIGO"), QStringLiteral("001")},
               {QStringLiteral("FUNCAO"), d.funcao},
               {QStringLiteral("SUBFUNCAO"), QStringLiteral("301")},
               {QStringLiteral("PROGRAMA"), d.programa},
               {QStringLiteral("PROJATIV"), d.projeto},
               {QStringLiteral("PODER"), d.orgao.isNull() ? nulo : QVariant(QStringLiteral("02"))},
               {QStringLiteral("ORGAO"), d.orgao},
               {QStringLiteral("UNIDADE"), QStringLiteral("001")},
               {QStringLiteral("CODLO"), d.orgao.isNull() ? nulo : QVariant(QStringLiteral("0201001"))},
               {QStringLiteral("EMPRESA"), d.empresa},
               {QStringLiteral("FUNDO"), s(d.fundo)}});
    // Carried commitments of budget line 5 (entity 1) and of a line of entity 2.
    linha("DESDIS", {{QStringLiteral("FICHA"), 6},
                     {QStringLiteral("EXTRA"), QStringLiteral("S")},
                     {QStringLiteral("BALCO"), QStringLiteral("321120000")},
                     {QStringLiteral("FONINDUSO"), QStringLiteral("2")},
                     {QStringLiteral("FONGRUPO"), QStringLiteral("700")},
                     {QStringLiteral("PROGRAMA"), QStringLiteral("0009")},
                     {QStringLiteral("PROJATIV"), QStringLiteral("0009")},
                     {QStringLiteral("EMPRESA"), 2},
                     {QStringLiteral("FUNDO"), QStringLiteral("02")}});
    struct Empenho {
        int ficha;
        QVariant catec, funcional, codlo, fri, frg;
    };
    // CFPRO_ANT comes in four forms: cut short after the subfunction, null, with a blank programme
    // between the points, and complete. A part it does not give has to come from the budget line.
    // CODLO_ANT covers trailing blanks, the unit with an empty part and the one with a null part.
    const Empenho empenhos[] = {
        {5, QStringLiteral("3.3.90.39.00"), QStringLiteral("10.301"), QStringLiteral("0201001"), nulo, nulo},
        {5, nulo, nulo, QStringLiteral("0301001  "), QStringLiteral("1"), nulo},
        {5, QStringLiteral("3.3.90.39.00"), QStringLiteral("99.997.    .0009"), QStringLiteral("0201"), nulo,
         QStringLiteral("600")},
        {5, QStringLiteral("3.3.90.39.00"), QStringLiteral("10.301.0ÿ01.2001"), QStringLiteral("03X"), nulo,
         nulo},
        {6, QStringLiteral("4.4.90.51.00"), QStringLiteral("04.122.0002.1001"), QStringLiteral("0201001"),
         nulo, nulo},
    };
    int pkemp = 70;
    for (const Empenho& e : empenhos)
        linha("DESPES", {{QStringLiteral("PKEMP"), pkemp++},
                         {QStringLiteral("FICHA"), e.ficha},
                         {QStringLiteral("VADEM"), 10},
                         {QStringLiteral("CATEC_ANT"), e.catec},
                         {QStringLiteral("CFPRO_ANT"), e.funcional},
                         {QStringLiteral("CODLO_ANT"), e.codlo},
                         {QStringLiteral("FRI"), e.fri},
                         {QStringLiteral("FRG"), e.frg}});

    // A row as the engine compares it: null apart, trailing blanks not counted.
    const auto linhas = [](dataset::DataSet& d) {
        std::vector<std::string> todas;
        for (d.first(); !d.eof(); d.next()) {
            QStringList linha;
            for (int i = 0; i < d.fieldCount(); ++i) {
                const dataset::Field& f = d.field(i);
                // The column name goes into the text, so a column renamed or out of place fails
                // too, and " nulo" against "=" keeps a null apart from an empty text.
                linha << f.name() + (f.isNull() ? QStringLiteral(" nulo")
                                                : u'=' + dataset::value::equalityText(f.asString()));
            }
            todas.push_back(linha.join(QStringLiteral(", ")).toStdString());
        }
        return todas;
    };
    // Counts the rows of all rounds; the check at the end makes sure that the lists were not equal
    // for being empty.
    int comparadas = 0;
    const auto compara = [&] {
        // The filter is emptied first, so each round holds the conditions of its own choice of
        // entity or fund.
        g.vFiltro.clear();
        g.DefineFiltro(QStringLiteral(" AND D.FUNDO = :FUNDO"), QStringLiteral(" AND D.EMPRESA = :EMPRESA"));
        ListasDespesa listas(g, g.vFiltro);
        const QStringList instrucoes = instrucoesListasDespesa(g);
        // The order must match that of instrucoesListasDespesa, since the loop pairs them by
        // index.
        dataset::DataSet* const programa[] = {&listas.chaves, &listas.programas, &listas.projetos,
                                              &listas.unidades};
        // ASSERT leaves the lambda, not the test, so the other filters are still compared.
        ASSERT_EQ(instrucoes.size(), 4);
        for (int i = 0; i < 4; ++i) {
            dataset::Query motor(DM->Conexao);
            motor.setSql(instrucoes[i]);
            g.VinculaFiltro(motor);
            motor.open();
            const std::vector<std::string> esperadas = linhas(motor);
            EXPECT_EQ(linhas(*programa[i]), esperadas)
                << "list " << i << " of filter " << g.vFiltro.toStdString() << " "
                << g.vEmpresa.toStdString();
            comparadas += int(esperadas.size());
        }
    };
    for (const char* empresa : {"1", "2", "0"}) {
        g.vEmpresa = QString::fromLatin1(empresa);
        compara();
    }
    // The entity choice is switched off when the fund choice goes on; vEmpresa keeps its last
    // value, 0.
    g.Escolhas.TipoEntidade = false;
    g.Escolhas.TipoFundo = true;
    g.Escolhas.Fundo = QStringLiteral("02");
    compara();
    EXPECT_GT(comparadas, 60);
}

// Every expense line gets from the one-pass read the figures of its own
// statement: lines of several budget lines, a key part missing or without
// its court code, blanks after a code, a line of no class, budget lines of
// another entity, of another period and extra-budgetary ones, amounts
// missing, and the keys of carried commitments no budget line has; for an
// entity, another one, the consolidated run and a fund.
TEST_F(Anexo01Test, EveryExpenseLineGetsTheFiguresOfItsOwnStatement) {
    despesas();
    // Inserts a complete budget line in which the caller replaces some columns. Each column passed
    // must be one of these defaults, since the replacement below relies on finding it among them.
    const auto dotacaoLivre = [&](int ficha, const Valores& colunas) {
        Valores linhaDotacao{{QStringLiteral("FICHA"), ficha},
                             {QStringLiteral("CATEC"), QVariant()},
                             {QStringLiteral("EXTRA"), QStringLiteral("N")},
                             {QStringLiteral("FONINDUSO"), QStringLiteral("1")},
                             {QStringLiteral("FONGRUPO"), QStringLiteral("500")},
                             {QStringLiteral("FONCODIGO"), QStringLiteral("001")},
                             {QStringLiteral("CODLO"), QStringLiteral("0201001")},
                             {QStringLiteral("FUNCAO"), QStringLiteral("10")},
                             {QStringLiteral("SUBFUNCAO"), QStringLiteral("301")},
                             {QStringLiteral("PROGRAMA"), QStringLiteral("0001")},
                             {QStringLiteral("PROJATIV"), QStringLiteral("2001")},
                             {QStringLiteral("EMPRESA"), 1},
                             {QStringLiteral("FUNDO"), QStringLiteral("01")}};
        for (const auto& [coluna, valor] : colunas)
            std::find_if(linhaDotacao.begin(), linhaDotacao.end(), [&](const auto& c) {
                return c.first == coluna;
            })->second = valor;
        linha("DESDIS", linhaDotacao);
    };
    dotacaoLivre(10, {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.00")}});
    dotacaoLivre(11, {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.00")}});
    dotacaoLivre(12, {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.00")},
                      {QStringLiteral("PROGRAMA"), QStringLiteral("0001  ")}});
    dotacaoLivre(13, {{QStringLiteral("CATEC"), QVariant()}});
    dotacaoLivre(14, {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.00")},
                      {QStringLiteral("FUNCAO"), QStringLiteral("77")}});
    dotacaoLivre(15, {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.00")},
                      {QStringLiteral("FUNCAO"), QVariant()},
                      {QStringLiteral("FONGRUPO"), QVariant()}});
    dotacaoLivre(16, {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.00")},
                      {QStringLiteral("EXTRA"), QStringLiteral("S")}});
    dotacaoLivre(17, {{QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.00")},
                      {QStringLiteral("EMPRESA"), 2},
                      {QStringLiteral("FUNDO"), QStringLiteral("02")}});
    // The blank comes before the project code, so unlike trailing blanks it makes a different
    // code.
    dotacaoLivre(18, {{QStringLiteral("CATEC"), QStringLiteral("3.1.90.11.00")},
                      {QStringLiteral("PROJATIV"), QStringLiteral(" 2001")}});
    // Appropriation and paid amount depend on the line number, so a figure taken from the wrong
    // line, or counted twice, gives a different sum. These amounts are whole cents; thousandths
    // come with the changed procedure below.
    for (const int ficha : {10, 11, 12, 13, 14, 15, 16, 17, 18})
        execucao(ficha, 0.01 * ficha, 100.1, 3.3, 33.33, 0.07, 7.77, 1.01 * ficha);
    linha("TESTE_DESPESA_NIVEL", {{QStringLiteral("FICHA"), 10},
                                  {QStringLiteral("DATA_INICIAL"), QDate(2024, 9, 1)},
                                  {QStringLiteral("DATA_FINAL"), QDate(2024, 10, 31)},
                                  {QStringLiteral("DOTAC"), 999}});
    // Same last day as the run's period but an earlier first day: both dates must match for the
    // 999 to be taken, and they do not.
    linha("TESTE_DESPESA_NIVEL", {{QStringLiteral("FICHA"), 11},
                                  {QStringLiteral("DATA_INICIAL"), QDate(2024, 9, 1)},
                                  {QStringLiteral("DATA_FINAL"), QDate(2024, 12, 31)},
                                  {QStringLiteral("DOTAC"), 999}});
    dataset::Query ajuste(DM->Conexao);
    ajuste.setSql(
        QStringLiteral("UPDATE TESTE_DESPESA_NIVEL SET ALTDO = NULL, PAGOATUAL = NULL WHERE FICHA = 11"));
    ajuste.execSql();

    int linhas = 0;
    int comValores = 0;
    const auto compara = [&] {
        g.vFiltro.clear();
        g.DefineFiltro(QStringLiteral(" AND D.FUNDO = :FUNDO"), QStringLiteral(" AND D.EMPRESA = :EMPRESA"));
        // The filter is saved and put back before each use, so whatever a call does to vFiltro
        // cannot reach the next one and both ways read the same rows.
        const QString filtro = g.vFiltro;
        const ExecucaoPorChave umaPassada(g, filtro);
        g.vFiltro = filtro;
        dataset::Query chaves(DM->Conexao);
        chaves.setSql(instrucoesAnexo01(g).front());
        g.vFiltro = filtro;
        g.VinculaFiltro(chaves);
        chaves.open();
        for (chaves.first(); !chaves.eof(); chaves.next()) {
            // The reference: the figures read for this key alone. The comparison is exact, without
            // tolerance.
            const ExecucaoPorChave::Valores esperados = ExecucaoDaChave(g, filtro, chaves);
            EXPECT_EQ(umaPassada.daChave(chaves), esperados)
                << chaves.fieldByName(u"CATEC").asString().toStdString() << " "
                << chaves.fieldByName(u"PROGRAMA").asString().toStdString();
            ++linhas;
            // Lines that are all zeros compare equal too easily, so those with figures are counted
            // apart.
            comValores += esperados != ExecucaoPorChave::Valores{} ? 1 : 0;
        }
    };
    for (const char* empresa : {"1", "2", "0"}) {
        g.vEmpresa = QString::fromLatin1(empresa);
        compara();
    }
    g.Escolhas.TipoEntidade = false;
    g.Escolhas.TipoFundo = true;
    g.Escolhas.Fundo = QStringLiteral("01");
    compara();
    EXPECT_GT(linhas, 15);
    EXPECT_GT(comValores, 10);

    // A database whose procedure gives the amounts in another type, here
    // DOUBLE PRECISION with thousandths, gets the same figures.
    DM->Conexao.execute(QStringLiteral(
        "ALTER PROCEDURE DESPESA_NIVEL (DATA_INICIAL DATE, DATA_FINAL DATE) RETURNS (FICHA INTEGER, "
        "DOTAC DOUBLE PRECISION, ALTDO DOUBLE PRECISION, EMPMES DOUBLE PRECISION, EMPATUAL DOUBLE PRECISION, "
        "LIQMES DOUBLE PRECISION, LIQATUAL DOUBLE PRECISION, PAGOATUAL DOUBLE PRECISION) AS BEGIN "
        "FOR SELECT FICHA, DOTAC + 0.004, ALTDO + 0.003, EMPMES, EMPATUAL + 0.006, LIQMES, LIQATUAL, "
        "PAGOATUAL + 0.001 FROM TESTE_DESPESA_NIVEL WHERE DATA_INICIAL = :DATA_INICIAL AND "
        "DATA_FINAL = :DATA_FINAL ORDER BY FICHA INTO :FICHA, :DOTAC, :ALTDO, :EMPMES, :EMPATUAL, :LIQMES, "
        ":LIQATUAL, :PAGOATUAL DO SUSPEND; END"));
    g.Escolhas.TipoFundo = false;
    g.Escolhas.TipoEntidade = true;
    g.vEmpresa = QStringLiteral("1");
    // The counter runs on from the rounds before, so its growth is what shows that this one also
    // had figures to compare.
    const int comValoresAntes = comValores;
    // With three lines in one key the added thousandths pile up: EMPATUAL is 3 times 33.336, or
    // 100.008, which is 100.01 to the cent, where rounding each line first would give 3 times
    // 33.34, or 100.02. Both reads have to settle this in the same way.
    compara();
    EXPECT_GT(comValores, comValoresAntes);
}

} // namespace
} // namespace zuvera::texto::teste
