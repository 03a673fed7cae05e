/*
 * Checks the annex 12 calculation end to end: source rows go into a temporary database, the module
 * computes one bimester, and the rows it stores in ANEXO_RREO_12 are read back and compared with
 * values worked out by hand. The fixture's helpers write one kind of source row each, and
 * municipio() combines them into a data set that several years and bimesters share. Source rows
 * have to be in place before the calculation runs, because the checks look at stored results and
 * not at calls. Further cases cover failures that must leave the stored rows as they were, the
 * state layouts, the annex factory, the printed report and the rows a caller fills in by hand. The
 * numbers depend on each other through sums and percentages, so a changed source amount usually
 * moves several expected lines.
 */
#include "fiscal/annex_factory.h"
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo12/rreo_anexo12.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_output.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <map>
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;
using zuvera::test::insertRow;

namespace {

// The numeric columns that confere() and linha() compare. A column left out of this list is not
// checked by either of them, even if an expected row names it, so a new value column has to be
// added here as well.
const QStringList kColunas = {
    "DOT_INICIAL", "DOT_ATUAL",      "ACUMULADA",      "PERC1",          "PERC2",
    "PERC3",       "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_NAO_PROCESSADO",
    "VALOR",       "INSCRITOS",      "CANCELADOS",     "PAGOS",          "APAGAR",
    "PARCELA"};

// Expected values of a line by column; columns not named are 0.
using Esperado = std::map<QString, double>;
using Linha = std::map<QString, QVariant>;

// PERC1 is the collected amount over the updated forecast, rounded to two decimals: 11850 of
// 103000 gives 11.50. The opening forecast takes no part in it.
Esperado receita(double inicial, double atual, double realizada, double perc) {
    return {{"DOT_INICIAL", inicial}, {"DOT_ATUAL", atual}, {"ACUMULADA", realizada}, {"PERC1", perc}};
}

// The three percentages are committed, liquidated and paid over the updated appropriation: 11000,
// 7300 and 5200 of 41000 give 26.83, 17.80 and 12.68. In the 2019 structure PERC1 and PERC2 of
// some lines are shares of a total instead, so the caller passes the percentages and nothing
// derives them here. The last argument is the unprocessed amount, left 0 where the bimester does
// not show it.
Esperado despesa(double inicial, double atual, double emp, double liq, double pag, double p1, double p2,
                 double p3, double rp = 0) {
    return {{"DOT_INICIAL", inicial}, {"DOT_ATUAL", atual}, {"DEMP_ACUMULADA", emp}, {"DLIQ_ACUMULADA", liq},
            {"DPAG_ACUMULADA", pag},  {"PERC1", p1},        {"PERC2", p2},           {"PERC3", p3},
            {"RP_NAO_PROCESSADO", rp}};
}

// VALOR is the final balance, the opening one less what was used: 0 less 400 liquidated is -400 in
// the second bimester, and 0 less 700 committed is -700 in the sixth.
Esperado controle(double inicial, double emp, double liq, double valor) {
    return {{"DOT_INICIAL", inicial}, {"DEMP_ACUMULADA", emp}, {"DLIQ_ACUMULADA", liq}, {"VALOR", valor}};
}

// GoogleTest builds a new fixture for each test, so the database, recorders and error list start
// fresh. The helpers insert what they are given and check nothing. Since the modules are built
// with callbacks that capture this fixture, they must not outlive it.
class Anexo12Test : public ::testing::Test {
protected:
    // Declared before the connection because the connection's initializer reads db.path(). Members
    // are destroyed in reverse order, so the connection also goes before the database it points
    // to.
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    zuvera::ui::DialogRecorder dialogs;
    zuvera::report::RecordingReportService relatorios;
    // Filled by the registraErro callback of the modules built here. Tests read it both for the
    // number of messages and for their text, and one that runs two modules clears it in between.
    QStringList erros;
    // Source of the NLANC numbers. It is incremented before use, so the first collection gets 1
    // and no two collections of a test share a number.
    int m_lancamento = 0;

    // The company number is 1, the same one modulo() puts in the context. MEXER holds the exercise
    // as text, and the tests keep it equal to the year they ask the module for. The state in EST
    // matters together with the layout code: RO and GO have rules of their own under layout N,
    // while SC has none.
    void cliente(int ano, const char* uf = "SC") {
        insertRow(conexao, "CADCLI",
                  {{"EMPRESA", 1},
                   {"CLNT1", "MUNICÍPIO DE VALE VERDE"},
                   {"MEXER", QString::number(ano)},
                   {"EST", uf}});
        insertRow(conexao, "PARAMSTN", {{"BRASAO_STN", "N"}});
    }
    // A null value still creates the PARAMORC row, with an empty INDICE. That is a different case
    // from having no row, and the minimum's tests cover both.
    void indice(const QVariant& valor) { insertRow(conexao, "PARAMORC", {{"DIA", "01"}, {"INDICE", valor}}); }
    // The amount is the opening forecast. Later changes to it go into RECALP, so a card's updated
    // forecast is this value plus those rows. The source may stay null for revenue that the line
    // rules find by its code.
    void conta(int ficha, const char* codre, double totor, const QVariant& fonte = {}) {
        insertRow(
            conexao, "RECDIS",
            {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", "N"}, {"TOTOR", totor}, {"FONTE_STN", fonte}});
    }
    // Zero means that the collection deducts from no card, and it is stored as null, not as 0. A
    // deduction is a negative collection on its own card that names the card it reduces, such as
    // -150 on card 2 for card 1.
    void arrecada(int ficha, QDate dia, double valor, int deduz = 0) {
        insertRow(conexao, "RECEIT",
                  {{"NLANC", ++m_lancamento},
                   {"FICHA", ficha},
                   {"DTLAN", dia},
                   {"VAREC", valor},
                   {"FICHADEDUZ", deduz ? QVariant(deduz) : QVariant()}});
    }
    // A deduction needs a card of its own for its collections, created with forecast 0, while its
    // forecast goes to RECORC_DEDUCOES under the card it reduces. The forecast is passed negative:
    // 100000 on card 1 with -2000 here makes 98000.
    void deducao(int ficha, const char* codre, int deduzida, double orcado) {
        conta(ficha, codre, 0);
        insertRow(conexao, "RECORC_DEDUCOES", {{"FICHA", deduzida}, {"CODRE_REF", codre}, {"VALOR", orcado}});
    }
    // The function and subfunction are cut out of the programme code by position:
    // "10.301.0001.2001" gives "10" from the first two characters and "301" from the three after
    // the first dot. A code written in another shape would put the card under the wrong
    // subfunction. ELEMENTO and the linkage columns are not set here, so tests that need them
    // update the row afterwards.
    void ficha(int ficha, const char* cfpro, const char* fonte, const QVariant& complemento,
               const char* catec, double dotac, const QVariant& modalidade = {},
               const QVariant& tipoMsc = {}) {
        const QString c = QString::fromLatin1(cfpro);
        insertRow(conexao, "DESDIS",
                  {{"FICHA", ficha},
                   {"CFPRO", c},
                   {"FUNCAO", c.left(2)},
                   {"SUBFUNCAO", c.mid(3, 3)},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN", complemento},
                   {"CATEC", catec},
                   {"DOTAC", dotac},
                   {"EXTRA", "N"},
                   {"MODALIDADE", modalidade},
                   {"TIPO_MSC", tipoMsc}});
    }
    // The kind defaults to OR. An explicit null is a case of its own, a commitment without a kind,
    // which still has to count as committed. The reference year is text and is set for spending
    // that makes up for the shortfall of an earlier exercise.
    void empenha(int pkemp, int ficha, QDate dia, double valor, const char* catec,
                 const QVariant& tpem = "OR", const QVariant& anoRef = {}) {
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", ficha},
                   {"DATAE", dia},
                   {"VADEM", valor},
                   {"CATEC_STN", catec},
                   {"TPEM", tpem},
                   {"ANO_REF", anoRef}});
    }
    // Settlements are inserted straight into VIEWLIQ, so in the test database that object has to
    // accept inserts. The key is the commitment's number, which ties the settlement to its card
    // through DESPES.
    void liquida(int pkemp, QDate dia, double valor) {
        insertRow(conexao, "VIEWLIQ", {{"PKEMP", pkemp}, {"DATAE", dia}, {"VADEM", valor}});
    }
    void paga(int pkemp, QDate dia, double valor) {
        insertRow(conexao, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp}, {"DTLAN", dia}, {"VALOR", valor}});
    }
    // The column name is used as the key of the inserted value, so one helper can fill whichever
    // column a test needs. Rows go in under layout S; a test that wants them under another layout
    // changes LAYOUT_STN afterwards.
    void guardada(const char* bimestre, int codigo, const char* secao, const char* coluna, double valor) {
        insertRow(conexao, "ANEXO_RREO_12",
                  {{"BIMESTRE", bimestre},
                   {"CODIGO", codigo},
                   {"TIPO_RELATORIO", secao},
                   {"LAYOUT_STN", "S"},
                   {"DESCRICAO", "linha guardada"},
                   {coluna, valor}});
    }

    // A small municipality: taxes with their deductions, a transfer, health
    // spending of computed and other resources (with a commitment of kind
    // RD, consortium execution and amounts after the period), spending that
    // makes up for earlier shortfalls, unpaid commitments and cash of
    // health's resources, and the unpaid-commitment rows kept in the table.
    void municipio(int ano) {
        // Dates are built from the given year, so the same events can be replayed for 2022 and
        // 2024, and the differences between the expected results come from the rules of the year
        // and not from the data.
        auto d = [ano](int m, int dia) { return QDate(ano, m, dia); };
        cliente(ano);
        conta(1, "1112.50.0.1", 100000);
        // Raises the updated forecast only: card 1 opens with 100000 - 2000 = 98000 and is updated
        // to 103000.
        insertRow(conexao, "RECALP", {{"FICHA", 1}, {"DTLAN", d(3, 10)}, {"VALOR", 5000.0}});
        arrecada(1, d(2, 20), 12000);
        arrecada(1, d(5, 2), 999);
        deducao(2, "9112.50.0.1", 1, -2000);
        arrecada(2, d(4, 10), -150, 1);
        // Deductions of cards 95 and 97 are never subtracted.
        deducao(3, "9512.50.0.1", 1, -700);
        arrecada(3, d(4, 10), -70, 1);
        deducao(4, "9712.50.0.1", 1, -300);
        arrecada(4, d(4, 10), -30, 1);
        conta(5, "1711.51.1.1", 50000);
        arrecada(5, d(3, 15), 20000);
        conta(6, "1713.50.0.1", 8000, "1.600");
        arrecada(6, d(4, 20), 3000);

        // Primary care of the minimum's resources, current.
        ficha(10, "10.301.0001.2001", "1.500", "1002", "3.3.90.30", 40000);
        insertRow(conexao, "DESALD", {{"FICHA", 10}, {"DTLAN", d(3, 1)}, {"VALOR", 1000.0}});
        empenha(101, 10, d(2, 10), 10000, "3.3.90.30.00");
        liquida(101, d(3, 10), 6000);
        paga(101, d(4, 5), 4000);
        paga(101, d(6, 1), 1000);
        // Kind RD: out of the committed amount only.
        empenha(102, 10, d(2, 15), 500, "3.3.90.30.00", "RD");
        // Although the commitment itself is left out, its settlement and payment count. Together
        // with the consortium, the liquidated amount in the second bimester is 6000 + 500 + 800 =
        // 7300 and the paid one is 4000 + 500 + 700 = 5200. The 500 also lowers the card's
        // unprocessed amount to 10000 - 6500 = 3500.
        liquida(102, d(3, 1), 500);
        paga(102, d(3, 1), 500);
        // The same subfunction with another complement: not computed.
        ficha(11, "10.301.0001.2002", "1.500", "1001", "3.3.90.39", 5000);
        empenha(111, 11, d(3, 1), 2000, "3.3.90.39.00");
        // Hospital care, capital.
        ficha(12, "10.302.0001.1001", "1.500", "1002", "4.4.90.52", 20000);
        empenha(121, 12, d(4, 1), 8000, "4.4.90.52.00");
        liquida(121, d(4, 15), 8000);
        paga(121, d(4, 20), 8000);
        // A consortium's primary care: one report in the period, one after it.
        insertRow(conexao, "CONSORCIO_FICHA",
                  {{"PK_CONSORCIO_FICHA", 1},
                   {"CFPRO", "10.301.0001.2001"},
                   {"FONTE_STN", "1.500"},
                   {"COMPFR_STN", "1002"}});
        // The report's date decides whether its details count. The first one falls within both
        // bimesters tested, the second, of 31 May, only within the sixth.
        insertRow(conexao, "CONSORCIO_PREST", {{"PK_CONSORCIO_PREST", 1}, {"DTCONTABIL", d(3, 31)}});
        insertRow(conexao, "CONSORCIO_PREST", {{"PK_CONSORCIO_PREST", 2}, {"DTCONTABIL", d(5, 31)}});
        insertRow(conexao, "CONSORCIO_PDETALHE",
                  {{"FK_CONSORCIO_PREST", 1},
                   {"FK_CONSORCIO_FICHA", 1},
                   {"CATEC_STN", "3.3.90.39.00"},
                   {"VLR_EMPENHADO", 1200.0},
                   {"VLR_EMPENHADOA", 200.0},
                   {"VLR_LIQUIDADO", 900.0},
                   {"VLR_LIQUIDADOA", 100.0},
                   {"VLR_PAGO", 700.0},
                   {"VLR_PAGOA", 0.0}});
        // Counts in the sixth bimester only, where the committed amount becomes 11000 + 5000 =
        // 16000. With nothing of it liquidated, the consortium's unprocessed amount is 6000 - 800
        // = 5200.
        insertRow(conexao, "CONSORCIO_PDETALHE",
                  {{"FK_CONSORCIO_PREST", 2},
                   {"FK_CONSORCIO_FICHA", 1},
                   {"CATEC_STN", "3.3.90.39.00"},
                   {"VLR_EMPENHADO", 5000.0},
                   {"VLR_EMPENHADOA", 0.0},
                   {"VLR_LIQUIDADO", 0.0},
                   {"VLR_LIQUIDADOA", 0.0},
                   {"VLR_PAGO", 0.0},
                   {"VLR_PAGOA", 0.0}});
        // Spending that makes up for the shortfalls of the previous and earlier exercises.
        ficha(15, "12.361.0001.2001", "1.500", "1002", "3.3.46.39", 0, "46");
        empenha(151, 15, d(3, 1), 700, "3.3.46.39.00", "OR", QString::number(ano - 1));
        liquida(151, d(3, 20), 400);
        empenha(152, 15, d(4, 1), 300, "3.3.46.39.00", "OR", QString::number(ano - 3));
        liquida(152, d(4, 2), 300);
        // Health resources outside any health line: unpaid at year end.
        ficha(16, "04.122.0001.2001", "1.211", {}, "3.3.90.39", 0);
        empenha(161, 16, d(10, 1), 5000, "3.3.90.39.00");
        liquida(161, d(11, 1), 1000);
        paga(161, d(12, 1), 500);
        ficha(17, "04.122.0001.2002", "1.001", {}, "3.3.90.39", 0, {}, "SD");
        // An unbound source counts as health's when the card is marked SD, which adds 1000 to the
        // unprocessed amount and makes it 5000. The 777 of the card marked N just below has to
        // stay out of it.
        empenha(171, 17, d(9, 1), 1000, "3.3.90.39.00");
        ficha(18, "04.122.0001.2003", "1.001", {}, "3.3.90.39", 0, {}, "N");
        empenha(181, 18, d(9, 1), 777, "3.3.90.39.00");
        // Cash of health's resources; another account's and a later movement do not count.
        insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 1}, {"CONTAD", 1}, {"FONTE_STN", "1.211"}});
        insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 2}, {"CONTAD", 1}, {"FONTE_STN", "1.001"}});
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", 1}, {"CONTAD", 1}, {"DTLAN", d(6, 30)}, {"CREDI", 3000.0}, {"DEBIT", 500.0}});
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", 1},
                   {"CONTAD", 1},
                   {"DTLAN", QDate(ano + 1, 1, 5)},
                   {"CREDI", 10000.0},
                   {"DEBIT", 0.0}});
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", 2}, {"CONTAD", 1}, {"DTLAN", d(6, 30)}, {"CREDI", 99999.0}, {"DEBIT", 0.0}});
        // Rows of earlier runs: the kept unpaid-commitment rows and two lines
        // whose stored values the controls would read if they survived the delete.
        for (const char* b : {"2", "6"}) {
            guardada(b, 58, "EXECUCAO_RESTOS", "RP_NAO_PROCESSADO", -120.5);
            guardada(b, 59, "EXECUCAO_RESTOS", "RP_NAO_PROCESSADO", 300);
            guardada(b, 60, "EXECUCAO_RESTOS", "RP_NAO_PROCESSADO", -79.5);
            guardada(b, 63, "TOTAL_RESTOS", "VALOR", 999);
            guardada(b, 66, "CONTROLE_RESTOS", "VALOR", 555);
        }
    }

    // Builds the module from connection parameters, not from the fixture's open connection; the
    // factory tests are the ones that hand over the connection itself. The context sends errors to
    // erros and reports to the recorder. The module is not started: the caller runs
    // CALCULA_ANEXO12 and may keep the pointer to ask for its state, message or report afterwards.
    std::unique_ptr<TDM_RREO_ANEXO12> modulo(int ano, int bimestre, int divisor = 1, bool apaga = true,
                                             bool notaExp = false,
                                             const QString& layout = QStringLiteral("S")) {
        AnnexContext contexto;
        contexto.empresa = 1;
        contexto.relatorios = &relatorios;
        contexto.registraErro = [this](const QString& e) { erros.append(e); };
        return std::make_unique<TDM_RREO_ANEXO12>(db.params(), ConnectionParams{},
                                                  parametros(ano, bimestre, divisor, apaga, notaExp, layout),
                                                  TDM_RREO_ANEXO12::Controles{}, false, false, contexto);
    }

    // The bimester as the generators give it: its own first and last day.
    static ParametrosPeriodo parametros(int ano, int bimestre, int divisor = 1, bool apaga = true,
                                        bool notaExp = false, const QString& layout = QStringLiteral("S")) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        // The second bimester begins on 1 March, 2 x 2 - 1 = 3. The expected amounts still include
        // entries of February, since the annex accumulates from the start of the exercise and does
        // not stop at this date.
        p.dataIni = QDate(ano, 2 * bimestre - 1, 1);
        p.layoutStn = layout;
        p.divisor = divisor;
        p.apaga = apaga;
        p.notaExp = notaExp;
        return p;
    }

    // The stored rows of a bimester by section and code.
    std::map<std::pair<QString, int>, Linha> armazenado(const char* bimestre,
                                                        const QString& layout = QStringLiteral("S")) {
        // Reads through the fixture's connection, so it shows what that connection can see,
        // uncommitted rows of its own transaction included. The layout is part of the filter
        // because national and state rows of one bimester live in the table side by side.
        zuvera::dataset::Query q(conexao);
        q.setSql("SELECT * FROM ANEXO_RREO_12 WHERE BIMESTRE = :B AND LAYOUT_STN = :L ORDER BY CODIGO");
        q.paramByName(u"B").setText(QString::fromLatin1(bimestre));
        q.paramByName(u"L").setText(layout);
        q.open();
        std::map<std::pair<QString, int>, Linha> rows;
        for (q.first(); !q.eof(); q.next()) {
            Linha l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l[q.field(i).name()] = q.field(i).value();
            // The section belongs to the key together with the code, so a row stored under the
            // right code but in the wrong section is not found by lookups that name both. Every
            // field is copied under its column name, and at() on a name the table lacks throws and
            // fails the test.
            rows[{q.fieldByName(u"TIPO_RELATORIO").asString(), q.fieldByName(u"CODIGO").asInteger()}] = l;
        }
        return rows;
    }

    // Every computed row against the expected ones, column by column; lines
    // not named are 0 throughout, and a line named with no columns must be
    // absent.
    void confere(const char* bimestre, std::map<int, std::optional<Esperado>> esperado, int linhas,
                 bool restosGuardados = true) {
        // The comparison starts from the stored rows and looks up what each should hold. An
        // expected line that was never stored is thus not met in the loop, and it is the count of
        // lines at the end that reveals it. Both checks are needed.
        const auto stored = armazenado(bimestre);
        int computadas = 0;
        for (const auto& [chave, linha] : stored) {
            const int codigo = chave.second;
            if (chave.first == u"EXECUCAO_RESTOS")
                continue;
            ++computadas;
            // An entry without a value means that the line must not exist, which differs from a
            // line that is not listed and has to be all 0. The assertion also protects the
            // dereference that follows. It ends this helper only, and the test goes on after it.
            ASSERT_TRUE(!esperado.count(codigo) || esperado.at(codigo))
                << "line " << codigo << " should be gone";
            const Esperado e = esperado.count(codigo) ? *esperado.at(codigo) : Esperado{};
            for (const QString& c : kColunas) {
                const auto it = e.find(c);
                // Half a cent is not tolerated, but binary noise from sums and rounded percentages
                // is. Amounts and percentages share the same margin.
                EXPECT_NEAR(linha.at(c).toDouble(), it != e.end() ? it->second : 0.0, 0.001)
                    << "line " << codigo << " " << c.toStdString();
            }
        }
        // Rows of EXECUCAO_RESTOS are left out of the count, so the number is that of the computed
        // lines alone and does not depend on how many kept rows were seeded.
        EXPECT_EQ(computadas, linhas);
        if (!restosGuardados)
            return;
        // The kept rows are untouched.
        EXPECT_DOUBLE_EQ(stored.at({"EXECUCAO_RESTOS", 58}).at("RP_NAO_PROCESSADO").toDouble(), -120.5);
        EXPECT_DOUBLE_EQ(stored.at({"EXECUCAO_RESTOS", 59}).at("RP_NAO_PROCESSADO").toDouble(), 300);
    }
};

// Lines shared by the hand-computed runs: the controls of earlier
// shortfalls and cancelled commitments (opening balances 0, line 64 0
// because the bimester's rows were deleted first), and the transfers.
std::map<int, std::optional<Esperado>> comuns(const char* bimestre) {
    const bool sexto = QString::fromLatin1(bimestre) == u"6";
    return {
        {12, receita(50000, 50000, 20000, 40)},
        {13, receita(50000, 50000, 20000, 40)},
        {25, despesa(20000, 20000, 8000, 8000, 8000, 40, 40, 40)},
        {27, despesa(20000, 20000, 8000, 8000, 8000, 40, 40, 40)},
        {55, controle(0, 700, 400, sexto ? -700 : -400)},
        {56, controle(0, 300, 300, -300)},
        {57, controle(0, 1000, 700, sexto ? -1000 : -700)},
        {63, Esperado{{"VALOR", -200}}},
        {65, Esperado{{"VALOR", -200}}},
        {66, controle(-200, 0, 0, -200)},
        {69, controle(-200, 0, 0, -200)},
        {70, receita(8000, 8000, 3000, 37.5)},
        {71, receita(8000, 8000, 3000, 37.5)},
        {76, receita(8000, 8000, 3000, 37.5)},
        {77, despesa(5000, 5000, 2000, 0, 0, 40, 0, 0, sexto ? 2000 : 0)},
        {78, despesa(5000, 5000, 2000, 0, 0, 40, 0, 0, sexto ? 2000 : 0)},
        {98, despesa(5000, 5000, 2000, 0, 0, 40, 0, 0, sexto ? 2000 : 0)},
        {100, despesa(20000, 20000, 8000, 8000, 8000, 40, 40, 40)},
    };
}

TEST_F(Anexo12Test, ComputesTheSecondBimesterOf2024) {
    municipio(2024);
    // The module is a temporary that lives until the end of this statement, which is enough
    // because the results are read from the table. The collected errors become the failure
    // message.
    ASSERT_TRUE(modulo(2024, 2)->CALCULA_ANEXO12(false)) << erros.join(u'\n').toStdString();

    auto e = comuns("2");
    // IPTU less its deduction (the 95 and 97 cards do not count); May's collection is after the period.
    e[1] = e[2] = receita(98000, 103000, 11850, 11.50);
    e[21] = receita(148000, 153000, 31850, 20.82);
    // Card 10 with the RD commitment's settlement and payment and the consortium's report of March.
    e[22] = e[23] = despesa(40000, 41000, 11000, 7300, 5200, 26.83, 17.80, 12.68);
    e[43] = e[44] = e[48] = despesa(60000, 61000, 19000, 15300, 13200, 31.15, 25.08, 21.64);
    // No organic-law percentage: 15 % of the base, line 50 removed; the
    // difference takes the liquidated amount outside the sixth bimester.
    e[49] = Esperado{{"DLIQ_ACUMULADA", 4777.5}};
    e[50] = std::nullopt;
    // Liquidated 15300 less the minimum of 4777.50, which is 15 % of 31850.
    e[51] = Esperado{{"DLIQ_ACUMULADA", 10522.5}};
    // Applied amounts over the revenue base of 31850: 19000 committed gives 59.65 % and 15300
    // liquidated gives 48.04 %.
    e[53] = Esperado{{"DEMP_ACUMULADA", 59.65}, {"DLIQ_ACUMULADA", 48.04}};
    e[99] = despesa(45000, 46000, 13000, 7300, 5200, 28.26, 15.87, 11.30);
    e[106] = despesa(65000, 66000, 21000, 15300, 13200, 31.82, 23.18, 20);
    confere("2", e, 92);
    EXPECT_TRUE(erros.isEmpty());
}

// A commitment without type is of no kind the committed expense leaves out.
TEST_F(Anexo12Test, CountsACommitmentWithoutTypeAsCommittedExpense) {
    municipio(2024);
    empenha(103, 10, QDate(2024, 2, 20), 300, "3.3.90.30.00", QVariant());
    ASSERT_TRUE(modulo(2024, 2)->CALCULA_ANEXO12(false)) << erros.join(u'\n').toStdString();
    int vistas = 0;
    for (const auto& [chave, linha] : armazenado("2"))
        if (chave.first != u"EXECUCAO_RESTOS" && (chave.second == 22 || chave.second == 23)) {
            EXPECT_DOUBLE_EQ(linha.at("DEMP_ACUMULADA").toDouble(), 11000 + 300) << chave.second;
            ++vistas;
        }
    EXPECT_EQ(vistas, 2);
}

TEST_F(Anexo12Test, ComputesTheSixthBimesterOf2024) {
    municipio(2024);
    ASSERT_TRUE(modulo(2024, 6)->CALCULA_ANEXO12(false)) << erros.join(u'\n').toStdString();

    auto e = comuns("6");
    // May's 999 now falls within the period. The forecasts do not move, so the percentage rises
    // from 11.50 to 12.47.
    e[1] = e[2] = receita(98000, 103000, 12849, 12.47);
    e[21] = receita(148000, 153000, 32849, 21.47);
    // Both consortium reports; unprocessed 3500 of card 10 and 5200 of the consortium.
    e[22] = e[23] = despesa(40000, 41000, 16000, 7300, 6200, 39.02, 17.80, 15.12, 8700);
    // The hospital card brings 8000 to each of the spending columns and, being fully liquidated,
    // nothing to the unprocessed 8700.
    e[43] = e[44] = despesa(60000, 61000, 24000, 15300, 14200, 39.34, 25.08, 23.28, 8700);
    // Unprocessed 5000 of health's resources at year end against cash of
    // 2500 less 500 processed: 3000 without cover.
    e[45] = Esperado{{"DEMP_ACUMULADA", 3000}};
    e[48] = despesa(60000, 61000, 21000, 15300, 14200, 34.43, 25.08, 23.28, 8700);
    e[49] = Esperado{{"DLIQ_ACUMULADA", 4927.35}};
    e[50] = std::nullopt;
    // The sixth bimester's difference takes the committed amount.
    e[51] = Esperado{{"DLIQ_ACUMULADA", 16072.65}};
    e[53] = Esperado{{"DEMP_ACUMULADA", 63.93}, {"DLIQ_ACUMULADA", 46.58}};
    e[99] = despesa(45000, 46000, 18000, 7300, 6200, 39.13, 15.87, 13.48, 10700);
    e[106] = despesa(65000, 66000, 26000, 15300, 14200, 39.39, 23.18, 21.52, 10700);
    confere("6", e, 92);
}

TEST_F(Anexo12Test, ComputesTheSixthBimesterOf2022WithItsOwnLines) {
    municipio(2022);
    ASSERT_TRUE(modulo(2022, 6)->CALCULA_ANEXO12(false)) << erros.join(u'\n').toStdString();

    auto e = comuns("6");
    e[1] = e[2] = e[3] = receita(98000, 103000, 12849, 12.47);
    e[21] = receita(148000, 153000, 32849, 21.47);
    // 2022 counts no consortium execution.
    e[22] = e[23] = despesa(40000, 41000, 10000, 6500, 5500, 24.39, 15.85, 13.41, 3500);
    // Card 10 alone, 10000 committed, 6500 liquidated and 5500 paid, plus the hospital's 8000 in
    // each column. The unprocessed amount is 10000 - 6500 = 3500.
    e[43] = e[44] = despesa(60000, 61000, 18000, 14500, 13500, 29.51, 23.77, 22.13, 3500);
    e[45] = Esperado{{"DEMP_ACUMULADA", 3000}};
    e[48] = despesa(60000, 61000, 15000, 14500, 13500, 24.59, 23.77, 22.13, 3500);
    e[49] = Esperado{{"DLIQ_ACUMULADA", 4927.35}};
    e[50] = std::nullopt;
    // Committed 18000 - 3000 = 15000, less the same minimum of 4927.35 as in 2024, as the revenue
    // is identical.
    e[51] = Esperado{{"DLIQ_ACUMULADA", 10072.65}};
    e[53] = Esperado{{"DEMP_ACUMULADA", 45.66}, {"DLIQ_ACUMULADA", 44.14}};
    e[99] = despesa(45000, 46000, 12000, 6500, 5500, 26.09, 14.13, 11.96, 5500);
    e[106] = e[108] = despesa(65000, 66000, 20000, 14500, 13500, 30.30, 21.97, 20.45, 5500);
    // Ten lines more than the 92 of 2024.
    confere("6", e, 102);
}

// What remains to be paid is the registered amount less cancellations and payments: 5000 - 500 -
// 2000 = 2500. PARCELA is passed separately and, in the cases below, equals the registered amount
// and not the remainder.
Esperado inscritos(double inscritos, double cancelados, double pagos, double apagar, double parcela) {
    return {{"INSCRITOS", inscritos},
            {"CANCELADOS", cancelados},
            {"PAGOS", pagos},
            {"APAGAR", apagar},
            {"PARCELA", parcela}};
}

// The 2019 structure: the health spending less what the minimum does not
// count, the unpaid commitments by year of registration, the subfunctions.
TEST_F(Anexo12Test, ComputesTheSixthBimesterOf2019) {
    auto d = [](int m, int dia) { return QDate(2019, m, dia); };
    cliente(2019);
    conta(1, "1118.01.1.1", 50000);
    arrecada(1, d(3, 1), 30000);
    conta(2, "1112.01.1.1", 1000); // ITR: a sum row without formula, outside line I
    arrecada(2, d(3, 1), 800);
    conta(3, "1718.01.2.1", 100000);
    arrecada(3, d(3, 1), 90000);
    conta(4, "1718.03.1.1", 6000);
    arrecada(4, d(4, 1), 5000);
    ficha(10, "10.301.0001.2001", "1.211", {}, "3.3.90.30", 40000);
    empenha(101, 10, d(3, 1), 30000, "3.3.90.30.00");
    liquida(101, d(4, 1), 20000);
    paga(101, d(5, 1), 15000);
    // Retired staff on unbound resources: health spending the minimum leaves out.
    ficha(11, "10.302.0001.2001", "1.001", {}, "3.1.90.01", 10000, {}, "N");
    // ficha() does not write the element, and retired staff are recognised by it, so it is set
    // directly on the card after the insert and before the calculation.
    conexao.execute(QStringLiteral("UPDATE DESDIS SET ELEMENTO = '01' WHERE FICHA = 11"));
    empenha(111, 11, d(2, 1), 8000, "3.1.90.01.00");
    liquida(111, d(2, 28), 8000);
    paga(111, d(3, 5), 8000);
    // Year-end cash of the health source.
    insertRow(conexao, "DESCON", {{"CONTA", 1}});
    insertRow(conexao, "DESCON_DETALHE", {{"CONTA", 1}, {"CONTAD", 1}, {"FONTE_STN", "1.211"}});
    insertRow(conexao, "ORDCAI",
              {{"CONTA", 1}, {"CONTAD", 1}, {"DTLAN", d(12, 31)}, {"CREDI", 6000.0}, {"DEBIT", 0.0}});
    // Unpaid health commitments of 2017 and 2018, one cancelled in part and one paid in part.
    insertRow(conexao, "DESDIS", {{"FICHA", 20}, {"EXTRA", "S"}, {"BALCO", "321100000"}, {"RPROC", "N"}});
    // A commitment of an earlier exercise hangs on card 20, which is outside the budget. Its
    // programme is therefore given on the commitment itself, in CFPRO_ANT, and its source
    // likewise.
    auto resto = [&](int pkemp, QDate dia, double valor, const QVariant& anoResto) {
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", 20},
                   {"DATAE", dia},
                   {"VADEM", valor},
                   {"CFPRO_ANT", "10.301.0001.2001"},
                   {"FONTE_STN", "1.211"},
                   {"ANO_RESTO", anoResto},
                   {"TPEM", "OR"}});
    };
    // No registration year is given, so its date decides and it counts for 2018. Of the 5000, the
    // 2000 paid in the next line reduce the balance, not the registered amount.
    resto(201, {2018, 6, 1}, 5000, {});
    paga(201, d(3, 1), 2000);
    // A cancellation is a negative commitment dated in the current exercise that names the year it
    // belongs to. It shows up as 500 cancelled in the 2018 row and not as a lower registered
    // amount.
    resto(202, d(2, 1), -500, 2018);
    resto(203, {2017, 5, 1}, 1000, 2017);

    auto m = modulo(2019, 6);
    // The module is kept in a variable because the report it prepares is examined at the end of
    // the test.
    ASSERT_TRUE(m->CALCULA_ANEXO12(false)) << erros.join(u'\n').toStdString();

    std::map<int, std::optional<Esperado>> e = {
        {1, receita(50000, 50000, 30000, 60)},
        {2, receita(50000, 50000, 30000, 60)},
        {10, receita(100000, 100000, 90000, 90)},
        {11, receita(100000, 100000, 90000, 90)},
        {19, receita(150000, 150000, 120000, 80)},
        {20, receita(6000, 6000, 5000, 83.33)},
        {21, receita(6000, 6000, 5000, 83.33)},
        {28, receita(6000, 6000, 5000, 83.33)},
        {29, despesa(50000, 50000, 38000, 28000, 0, 76, 56, 0, 10000)},
        {30, despesa(10000, 10000, 8000, 8000, 0, 80, 80, 0)},
        {32, despesa(40000, 40000, 30000, 20000, 0, 75, 50, 0, 10000)},
        {37, despesa(50000, 50000, 38000, 28000, 0, 76, 56, 0, 10000)},
        // Shares of line IV.
        {38, despesa(10000, 10000, 8000, 8000, 0, 21.05, 28.57, 0)},
        // Unprocessed 10000 at year end against cash of 6000 less 5000 processed.
        {45, Esperado{{"DEMP_ACUMULADA", 9000}, {"RP_NAO_PROCESSADO", 9000}}},
        {48, despesa(10000, 10000, 17000, 8000, 0, 44.74, 28.57, 0, 9000)},
        {49, despesa(40000, 40000, 21000, 20000, 0, 55.26, 71.43, 0, 1000)},
        {50, Esperado{{"PERC1", 17.5}}},
        {51, Esperado{{"VALOR", 3000}}},
        {52, inscritos(1000, 0, 0, 1000, 1000)},
        {53, inscritos(5000, 500, 2000, 2500, 5000)},
        {54, inscritos(6000, 500, 2000, 3500, 6000)},
        // The subfunctions after the listing's rows, the total visited first.
        {59, despesa(40000, 40000, 30000, 20000, 0, 78.95, 71.43, 0, 10000)},
        {60, despesa(10000, 10000, 8000, 8000, 0, 21.05, 28.57, 0)},
        {66, despesa(50000, 50000, 38000, 28000, 0, 100, 100, 0, 10000)},
    };
    confere("6", e, 66, false);

    const auto stored = armazenado("6");
    // The rows by year run from the oldest upwards and are numbered on from 52, with the total
    // last. Codes after them depend on how many years there are, which is why the subfunctions
    // start at 59 in this data.
    EXPECT_EQ(stored.at({"RP_INSCRITOS", 52}).at("DESCRICAO").toString(),
              QStringLiteral("Inscritos em 2017"));
    EXPECT_EQ(stored.at({"RP_INSCRITOS", 54}).at("DESCRICAO").toString(), QStringLiteral("Total"));
    EXPECT_EQ(stored.at({"RP_INSCRITOS", 54}).at("NIVEL_1").toInt(), 3);
    EXPECT_EQ(stored.at({"RP_CANCELADOS", 55}).at("DESCRICAO").toString(),
              QStringLiteral("Restos a Pagar Cancelados ou Prescritos em.."));
    EXPECT_EQ(stored.at({"DESPESA_SUBFUNCAO", 59}).at("DESCRICAO").toString(),
              QStringLiteral("Atenção Básica"));
    EXPECT_EQ(stored.at({"DESPESA_SUBFUNCAO", 66}).at("NIVEL_1").toInt(), 8);
    EXPECT_TRUE(
        stored.at({"PERCENTUAL_APLICACAO", 50}).at("DESCRICAO").toString().contains(u"(VI(h) / IIIb x 100)"));
    EXPECT_TRUE(
        stored.at({"VALOR_REFERENTE", 51}).at("DESCRICAO").toString().contains(u"[VI(h) - (15 x IIIb)/100]"));
    EXPECT_EQ(m->relatorio().name, QStringLiteral("Relatorio"));
}

// 2021 counts the minimum's resources by the health source 1.211 and the
// unbound resources marked for health, and spending on transfers apart.
TEST_F(Anexo12Test, ComputesTheFourthBimesterOf2021) {
    auto d = [](int m, int dia) { return QDate(2021, m, dia); };
    cliente(2021);
    conta(1, "1118.01.1.1", 20000);
    arrecada(1, d(5, 1), 15000);
    conta(2, "1718.01.2.1", 80000);
    arrecada(2, d(6, 1), 60000);
    conta(3, "1718.03.1.1", 4000, "1.214");
    arrecada(3, d(7, 1), 1000);
    ficha(10, "10.301.0001.2001", "1.211", {}, "3.3.90.30", 30000);
    empenha(101, 10, d(3, 1), 12000, "3.3.90.30.00");
    liquida(101, d(4, 1), 9000);
    paga(101, d(5, 1), 6000);
    // Ten days after the fourth bimester closes, so card 10 shows 6000 paid and not 7000.
    paga(101, d(9, 10), 1000);
    ficha(11, "10.301.0001.1001", "1.001", {}, "4.4.90.52", 10000, {}, "SD");
    empenha(111, 11, d(6, 1), 5000, "4.4.90.52.00");
    liquida(111, d(6, 2), 5000);
    paga(111, d(7, 1), 5000);
    ficha(12, "10.302.0001.2001", "1.001", {}, "3.3.90.39", 3000, {}, "N");
    empenha(121, 12, d(7, 1), 2000, "3.3.90.39.00");
    ficha(13, "10.305.0001.2001", "1.214", {}, "3.3.90.39", 1000);
    empenha(131, 13, d(7, 1), 700, "3.3.90.39.00");
    ficha(14, "10.302.0001.2002", "2.211", {}, "3.3.90.39", 500);
    empenha(141, 14, d(7, 1), 300, "3.3.90.39.00");

    auto m = modulo(2021, 4);
    ASSERT_TRUE(m->CALCULA_ANEXO12(false)) << erros.join(u'\n').toStdString();

    std::map<int, std::optional<Esperado>> e = {
        {1, receita(20000, 20000, 15000, 75)},
        {2, receita(20000, 20000, 15000, 75)},
        {3, receita(20000, 20000, 15000, 75)},
        {12, receita(80000, 80000, 60000, 75)},
        {13, receita(80000, 80000, 60000, 75)},
        {21, receita(100000, 100000, 75000, 75)},
        {22, despesa(40000, 40000, 17000, 14000, 11000, 42.5, 35, 27.5)},
        {23, despesa(30000, 30000, 12000, 9000, 6000, 40, 30, 20)},
        {24, despesa(10000, 10000, 5000, 5000, 5000, 50, 50, 50)},
        {43, despesa(40000, 40000, 17000, 14000, 11000, 42.5, 35, 27.5)},
        {44, despesa(40000, 40000, 17000, 14000, 11000, 42.5, 35, 27.5)},
        {48, despesa(40000, 40000, 17000, 14000, 11000, 42.5, 35, 27.5)},
        {49, Esperado{{"DLIQ_ACUMULADA", 11250}}},
        {50, std::nullopt},
        {51, Esperado{{"DLIQ_ACUMULADA", 2750}}},
        {53, Esperado{{"DEMP_ACUMULADA", 22.67}, {"DLIQ_ACUMULADA", 18.67}}},
        {70, receita(4000, 4000, 1000, 25)},
        {71, receita(4000, 4000, 1000, 25)},
        {76, receita(4000, 4000, 1000, 25)},
        // Unbound resources not marked for health and the health source of earlier years.
        {80, despesa(3500, 3500, 2300, 0, 0, 65.71, 0, 0)},
        {81, despesa(3500, 3500, 2300, 0, 0, 65.71, 0, 0)},
        {89, despesa(1000, 1000, 700, 0, 0, 70, 0, 0)},
        {90, despesa(1000, 1000, 700, 0, 0, 70, 0, 0)},
        {98, despesa(4500, 4500, 3000, 0, 0, 66.67, 0, 0)},
        {99, despesa(40000, 40000, 17000, 14000, 11000, 42.5, 35, 27.5)},
        {100, despesa(3500, 3500, 2300, 0, 0, 65.71, 0, 0)},
        {103, despesa(1000, 1000, 700, 0, 0, 70, 0, 0)},
        {106, despesa(44500, 44500, 20000, 14000, 11000, 44.94, 31.46, 24.72)},
        // Transfers from other governments: source 1.214, not 2.211.
        {107, despesa(1000, 1000, 700, 0, 0, 70, 0, 0)},
        {108, despesa(43500, 43500, 19300, 14000, 11000, 44.37, 32.18, 25.29)},
    };
    confere("4", e, 102, false);
    EXPECT_EQ(armazenado("4").at({"CONTROLE_PERCENTUAL", 54}).at("DESCRICAO").toString(),
              QStringLiteral("Diferença de limite não cumprido em 2021 (saldo inicial = XIXd)"));

    // A second set without deleting: 2021 appends the kept rows again, and
    // the key refuses the whole set; the first stays.
    erros.clear();
    auto segunda = modulo(2021, 4, 1, false);
    EXPECT_FALSE(segunda->CALCULA_ANEXO12(false));
    EXPECT_EQ(segunda->situacao(), SituacaoAnexo::Falhou);
    EXPECT_EQ(erros.size(), 1);
    // The full comparison is repeated to show that the failed attempt neither altered a value nor
    // left an extra row behind.
    confere("4", e, 102, false);
    EXPECT_EQ(armazenado("4").count({"EXECUCAO_RESTOS", 58}), 0u);
}

TEST_F(Anexo12Test, Line45StaysZeroWhenTheCashCoversTheUnprocessedCommitments) {
    municipio(2024);
    insertRow(
        conexao, "ORDCAI",
        {{"CONTA", 1}, {"CONTAD", 1}, {"DTLAN", QDate(2024, 12, 31)}, {"CREDI", 3000.0}, {"DEBIT", 0.0}});
    ASSERT_TRUE(modulo(2024, 6)->CALCULA_ANEXO12(false));
    EXPECT_DOUBLE_EQ(armazenado("6").at({"APURACAO", 45}).at("DEMP_ACUMULADA").toDouble(), 0);
}

TEST_F(Anexo12Test, DividesAmountsButNotPercentages) {
    municipio(2024);
    ASSERT_TRUE(modulo(2024, 2, 1000)->CALCULA_ANEXO12(false));
    const auto stored = armazenado("2");
    const Linha& base = stored.at({"RECEITA_IMPOSTOS", 21});
    EXPECT_DOUBLE_EQ(base.at("ACUMULADA").toDouble(), 31.85);
    EXPECT_DOUBLE_EQ(base.at("DOT_ATUAL").toDouble(), 153);
    EXPECT_DOUBLE_EQ(base.at("PERC1").toDouble(), 20.82);
    const Linha& acoes = stored.at({"DESPESAS_ACOES", 23});
    EXPECT_DOUBLE_EQ(acoes.at("DEMP_ACUMULADA").toDouble(), 11);
    EXPECT_DOUBLE_EQ(acoes.at("PERC1").toDouble(), 26.83);
    EXPECT_DOUBLE_EQ(stored.at({"APURACAO", 53}).at("DEMP_ACUMULADA").toDouble(), 59.65);
}

// ---------------------------------------------------------------------------
// The minimum by the organic law's percentage.

struct CasoMinimo {
    const char* uf;
    // Two levels of absence: an empty optional means that PARAMORC has no row, a null QVariant
    // that the row exists without an index.
    std::optional<QVariant> indice; // nullopt: no PARAMORC row
    std::optional<double> linha49;  // nullopt: removed
    std::optional<double> linha50;
    const char* percentual50; // the text line 50 shows
};

// GoogleTest finds this function by argument lookup when it prints a parameter, so it must stay in
// the namespace of CasoMinimo. Without it a failing case would show the bytes of the struct. A
// null index prints as empty text, which keeps it apart from a missing row.
void PrintTo(const CasoMinimo& c, std::ostream* os) {
    *os << c.uf << " INDICE "
        << (c.indice ? c.indice->toString().toStdString() : std::string("without a row"));
}

class MinimoAsps : public Anexo12Test, public ::testing::WithParamInterface<CasoMinimo> {};

TEST_P(MinimoAsps, KeepsTheMinimumLinesOfTheStateAndPercentage) {
    const CasoMinimo& c = GetParam();
    // The case's state has to be in place before the module is built, as do the index and the
    // source rows. The base of 20000 makes the results easy to read: 15 % is 3000, 17 % is 3400,
    // and 5000 applied is 25 %.
    cliente(2024, c.uf);
    if (c.indice)
        indice(*c.indice);
    // A revenue base of 20000 and 5000 applied.
    conta(1, "1711.51.1.1", 20000);
    arrecada(1, {2024, 3, 1}, 20000);
    ficha(10, "10.301.0001.2001", "1.500", "1002", "3.3.90.30", 5000);
    empenha(101, 10, {2024, 2, 10}, 5000, "3.3.90.30.00");
    liquida(101, {2024, 3, 10}, 5000);
    ASSERT_TRUE(modulo(2024, 2)->CALCULA_ANEXO12(false)) << erros.join(u'\n').toStdString();

    const auto stored = armazenado("2");
    const auto l49 = stored.find({"APURACAO", 49});
    const auto l50 = stored.find({"APURACAO", 50});
    // Presence is asserted before the values, so the iterators are dereferenced below only when
    // the line is there. At least one of the two lines is expected in each case.
    ASSERT_EQ(l49 != stored.end(), c.linha49.has_value());
    ASSERT_EQ(l50 != stored.end(), c.linha50.has_value());
    if (c.linha49) {
        EXPECT_DOUBLE_EQ(l49->second.at("DLIQ_ACUMULADA").toDouble(), *c.linha49);
    }
    if (c.linha50) {
        EXPECT_DOUBLE_EQ(l50->second.at("DLIQ_ACUMULADA").toDouble(), *c.linha50);
        // The text shows the percentage with a decimal comma and without needless decimals: "17.5"
        // is printed as 17,5 and "15" as 15.
        EXPECT_EQ(l50->second.at("DESCRICAO").toString(),
                  QStringLiteral(
                      "Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x %1% (Lei Orgânica Municipal)")
                      .arg(QString::fromLatin1(c.percentual50)));
    }
    // Line 51 subtracts line 49 whenever it stays.
    const double minimo = c.linha49 ? *c.linha49 : *c.linha50;
    EXPECT_DOUBLE_EQ(stored.at({"APURACAO", 51}).at("DLIQ_ACUMULADA").toDouble(), 5000 - minimo);
    EXPECT_DOUBLE_EQ(stored.at({"APURACAO", 53}).at("DLIQ_ACUMULADA").toDouble(), 25);
}

INSTANTIATE_TEST_SUITE_P(Casos, MinimoAsps,
                         ::testing::Values(CasoMinimo{"QJ", QVariant("17"), 3000, 3400, "17"},
                                           CasoMinimo{"MS", QVariant(), 3000, 3000, "15"},
                                           CasoMinimo{"SC", QVariant(), 3000, std::nullopt, ""},
                                           CasoMinimo{"SC", QVariant("12"), std::nullopt, 3000, "15"},
                                           CasoMinimo{"SC", QVariant("15"), 3000, std::nullopt, ""},
                                           CasoMinimo{"SC", QVariant("15,0"), 3000, std::nullopt, ""},
                                           CasoMinimo{"SC", QVariant("15,5"), std::nullopt, 3100, "15,5"},
                                           CasoMinimo{"SC", QVariant("17.5"), std::nullopt, 3500, "17,5"},
                                           CasoMinimo{"SC", std::nullopt, 3000, std::nullopt, ""}));

// ---------------------------------------------------------------------------
// Failures keep the stored rows.

class Anexo12Falha : public Anexo12Test {
protected:
    // The bimester as an earlier run left it.
    void SetUp() override {
        municipio(2024);
        guardada("2", 21, "RECEITA_IMPOSTOS", "ACUMULADA", 1234.56);
    }
    void confereIntacto() {
        const auto stored = armazenado("2");
        EXPECT_EQ(stored.size(), 6u);
        EXPECT_DOUBLE_EQ(stored.at({"RECEITA_IMPOSTOS", 21}).at("ACUMULADA").toDouble(), 1234.56);
        EXPECT_DOUBLE_EQ(stored.at({"TOTAL_RESTOS", 63}).at("VALOR").toDouble(), 999);
        EXPECT_DOUBLE_EQ(stored.at({"EXECUCAO_RESTOS", 58}).at("RP_NAO_PROCESSADO").toDouble(), -120.5);
    }
};

TEST_F(Anexo12Falha, AFailingLineQueryKeepsTheBimestersRows) {
    // The 2024 rules read the consortium's details, so removing the table makes one of the line
    // queries fail. The rules of 2022 would not serve here, as they count no consortium execution.
    conexao.execute(QStringLiteral("DROP TABLE CONSORCIO_PDETALHE"));
    auto m = modulo(2024, 2);
    EXPECT_FALSE(m->CALCULA_ANEXO12(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(u"CONSORCIO_PDETALHE")) << erros.first().toStdString();
    confereIntacto();
}

TEST_F(Anexo12Falha, ARefusedRowKeepsTheBimestersRows) {
    conexao.execute(QStringLiteral("CREATE EXCEPTION E_RECUSA 'linha recusada'"));
    // The trigger refuses one row while the set is being stored, after the calculation itself has
    // succeeded. Getting the old rows back then requires the delete and the inserts to be undone
    // together.
    conexao.execute(QStringLiteral("CREATE TRIGGER T_RECUSA FOR ANEXO_RREO_12 BEFORE INSERT AS BEGIN "
                                   "IF (NEW.CODIGO = 99) THEN EXCEPTION E_RECUSA; END"));
    auto m = modulo(2024, 2);
    EXPECT_FALSE(m->CALCULA_ANEXO12(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(u"linha recusada")) << erros.first().toStdString();
    confereIntacto();
}

TEST_F(Anexo12Falha, AnIndexThatIsNoNumberIsRefusedBeforeAnythingIsDeleted) {
    indice("15,x");
    auto m = modulo(2024, 2);
    EXPECT_FALSE(m->CALCULA_ANEXO12(false));
    // Bloqueado marks a run refused because of its input, with the user told in a dialog. Falhou
    // is what the database errors in the tests above give.
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Bloqueado);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains(u"\"15,x\" não é um número")) << erros.first().toStdString();
    EXPECT_EQ(dialogs.texts().size(), 1);
    confereIntacto();
}

TEST_F(Anexo12Falha, ASecondSetWithoutDeletingCollidesWithTheKeyAndKeepsTheFirst) {
    auto m = modulo(2024, 2, 1, false);
    EXPECT_FALSE(m->CALCULA_ANEXO12(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Falhou);
    EXPECT_EQ(erros.size(), 1);
    confereIntacto();
}

TEST_F(Anexo12Falha, WithoutRulesForTheExerciseOrStateNothingIsTouched) {
    // The client's exercise is moved along with the parameters, so the answer comes from the
    // missing rules for 2026 and not from a disagreement between the two. It is set back to 2024
    // before the layouts are tried.
    conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2026'"));
    auto m = modulo(2026, 2);
    EXPECT_FALSE(m->CALCULA_ANEXO12(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::NaoDisponivel);
    EXPECT_EQ(m->mensagem(),
              QStringLiteral("Layout do Anexo 12 do RREO não disponível para o exercício 2026."));
    conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2024'"));
    // N is a known layout, but the client's state SC has no rules for it, hence NaoDisponivel. XY
    // is not accepted as a layout at all and gives Bloqueado.
    for (const char* layout : {"N", "XY"}) {
        // This context has no error callback and no report service, so the refusal must also work
        // without them.
        AnnexContext contexto;
        TDM_RREO_ANEXO12 estadual(db.params(), {}, parametros(2024, 2, 1, true, false, layout), {}, false,
                                  false, contexto);
        EXPECT_FALSE(estadual.CALCULA_ANEXO12(false));
        EXPECT_EQ(estadual.situacao(), QString::fromLatin1(layout) == u"N" ? SituacaoAnexo::NaoDisponivel
                                                                           : SituacaoAnexo::Bloqueado)
            << layout;
    }
    confereIntacto();
}

// The generators reach annex 12 through the catalogue, with the bimester's
// parameters and nothing else.
TEST_F(Anexo12Test, IsComputedThroughTheAnnexFactory) {
    municipio(2024);
    AnnexContext contexto;
    contexto.registraErro = [this](const QString& e) { erros.append(e); };
    // The factory is given the fixture's own connection, and the context names neither a company
    // nor a report service, unlike the one in modulo().
    FabricaAnexos fabrica({.atual = &conexao}, contexto);
    const ResultadoAnexo r =
        fabrica.calcula({.anexo = {Relatorio::RREO, 12}, .parametros = parametros(2024, 2)});
    EXPECT_TRUE(r.calculado()) << r.mensagem.toStdString();
    const auto stored = armazenado("2");
    EXPECT_EQ(stored.size(), 95u); // 92 computed rows and the three kept unpaid-commitment rows
    EXPECT_DOUBLE_EQ(stored.at({"RECEITA_IMPOSTOS", 21}).at("ACUMULADA").toDouble(), 31850);
}

// Through the catalogue the annex computes on the run's own connection: it
// reads what the caller's open transaction holds, stores into that
// transaction and leaves it to the caller, who may still roll it all back.
TEST_F(Anexo12Test, ComputesThroughTheFactoryOnTheCallersConnectionAndTransaction) {
    municipio(2024);
    conexao.startTransaction();
    arrecada(5, QDate(2024, 3, 20), 1000); // seen only inside the caller's transaction
    AnnexContext contexto;
    contexto.registraErro = [this](const QString& e) { erros.append(e); };
    FabricaAnexos fabrica({.atual = &conexao}, contexto);
    const ResultadoAnexo r =
        fabrica.calcula({.anexo = {Relatorio::RREO, 12}, .parametros = parametros(2024, 2)});
    ASSERT_TRUE(r.calculado()) << r.mensagem.toStdString() << erros.join(u'\n').toStdString();
    // A commit inside the module would already have ended the transaction here, and the rollback
    // below would have nothing to undo.
    EXPECT_TRUE(conexao.inTransaction());
    EXPECT_DOUBLE_EQ(armazenado("2").at({"RECEITA_IMPOSTOS", 13}).at("ACUMULADA").toDouble(), 21000);
    conexao.rollback();
    const auto depois = armazenado("2");
    EXPECT_FALSE(depois.count({"RECEITA_IMPOSTOS", 13}));
    // The old 999 is back, so the delete as well as the inserts took place in the caller's
    // transaction.
    EXPECT_DOUBLE_EQ(depois.at({"TOTAL_RESTOS", 63}).at("VALOR").toDouble(), 999);
}

TEST_F(Anexo12Test, DeletesTheBimesterAndKeepsTheUnpaidCommitmentRowsFrom2020) {
    struct Caso {
        // The exercise alone decides between the old and the new rule when the flag below is
        // false: 2019 deletes the unpaid-commitment rows, 2020 and 2024 keep them.
        int ano;
        // When true, the kept rows are deleted as well, even in a year that would otherwise keep
        // them.
        bool apagaRp;
        bool restosFicam;
    };
    for (const Caso c : {Caso{2019, false, false}, Caso{2020, false, true}, Caso{2024, false, true},
                         Caso{2024, true, false}}) {
        // The table is emptied so that each case starts with the same three rows: a kept one, a
        // computed one and one of another bimester.
        conexao.execute(QStringLiteral("DELETE FROM ANEXO_RREO_12"));
        guardada("2", 58, "EXECUCAO_RESTOS", "VALOR", 1);
        guardada("2", 21, "RECEITA_IMPOSTOS", "VALOR", 1);
        guardada("3", 21, "RECEITA_IMPOSTOS", "VALOR", 1);
        // The function only builds the statement and its parameters. The test binds and executes
        // them itself, which lets it try the delete without running a calculation.
        const AnnexStatement apaga = TDM_RREO_ANEXO12::apagaPeriodo(c.ano, "2", "S", c.apagaRp);
        zuvera::dataset::Query q(conexao);
        q.setSql(apaga.sql);
        for (auto it = apaga.params.cbegin(); it != apaga.params.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.execSql();
        const auto stored = armazenado("2");
        EXPECT_EQ(stored.count({"EXECUCAO_RESTOS", 58}), c.restosFicam ? 1u : 0u) << c.ano;
        EXPECT_EQ(stored.count({"RECEITA_IMPOSTOS", 21}), 0u) << c.ano;
        // The row of bimester 3 shows that the delete is limited to the bimester asked for, in old
        // and new exercises alike.
        EXPECT_EQ(armazenado("3").size(), 1u) << c.ano;
    }
}

// ---------------------------------------------------------------------------
// Report

QString pdfText(const QString& pdf) {
    // Needs the pdftotext program on the path. The -layout option keeps the columns of a table row
    // on one text line, on which the row patterns depend, and the final dash sends the text to
    // standard output. A program that cannot start, takes over ten seconds or fails gives an empty
    // string, which callers must check first.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Anexo12Test, PrintsTheStoredBimesterThroughTheReportService) {
    municipio(2024);
    insertRow(
        conexao, "PARAMRELATORIO",
        {{"ID", 1}, {"NOME1", "ANA PREFEITA"}, {"CARGO1", "Prefeita"}, {"ASSINA1", "S"}, {"NOME2", "BETO"}});
    // The last argument asks for the explanatory note although none is stored, which is what
    // brings up the dialog checked below.
    auto m = modulo(2024, 2, 1, true, true);
    // Passing true also shows the report. The report service is a recorder, so the report is kept
    // in relatorios and the test can write it to a PDF later.
    ASSERT_TRUE(m->CALCULA_ANEXO12(true)) << erros.join(u'\n').toStdString();

    // The missing note is told and its region stays hidden.
    EXPECT_EQ(dialogs.texts(),
              QStringList{
                  QStringLiteral("Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa")});
    auto rel = m->relatorio();
    EXPECT_EQ(rel.name, QStringLiteral("RelatorioNovo"));
    EXPECT_EQ(rel.item("lblPeriodo")->text, QStringLiteral("PERIODO: Janeiro a Abril 2024/BIMESTRE 2"));
    EXPECT_EQ(rel.item("lblDivisor")->text, QStringLiteral("R$ 1"));
    EXPECT_FALSE(rel.item("memoNota")->visible);
    // Signatories of the client's row when there is none of ID 0.
    EXPECT_EQ(rel.item("lblNome1")->text, QStringLiteral("ANA PREFEITA"));
    EXPECT_TRUE(rel.item("ASSINATURA1")->visible);
    // The second signatory has a name but no ASSINA2 mark, and it is the mark that makes the
    // signature region visible.
    EXPECT_FALSE(rel.item("ASSINATURA2")->visible);

    ASSERT_EQ(relatorios.shown.size(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo12.pdf"));
    zuvera::report::writePdf(relatorios.shown.first().report, pdf, relatorios.shown.first().settings);
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";
    EXPECT_TRUE(text.contains(QStringLiteral("PERIODO: Janeiro a Abril 2024/BIMESTRE 2")));
    // Looks for a row that starts with the given heading and ends with the given values, separated
    // by spaces. The dot does not match a line break, so heading and values must be on the same
    // line, and the closing line break means that no further column may follow the last value.
    auto linha = [&](const QString& inicio, const QStringList& valores) {
        const QRegularExpression re(QRegularExpression::escape(inicio) + QStringLiteral(".*") +
                                    valores.join(QStringLiteral(" +")) + QStringLiteral("\\n"));
        return re.match(text).hasMatch();
    };
    EXPECT_TRUE(linha("RECEITA DE IMPOSTOS (I)", {"98.000,00", "103.000,00", "11.850,00", "11,50"}))
        << text.toStdString();
    EXPECT_TRUE(linha("(=) VALOR APLICADO EM ASPS",
                      {"60.000,00", "61.000,00", "19.000,00", "15.300,00", "13.200,00"}));
    // The percentage line shows its two percentages and no paid amount.
    EXPECT_TRUE(linha("PERCENTUAL DA RECEITA DE IMPOSTOS", {"0,00", "0,00", "59,65", "48,04"}))
        << text.toStdString();
}

TEST_F(Anexo12Test, ReportsInThousandsWithoutDecimals) {
    municipio(2024);
    auto m = modulo(2024, 2, 1000);
    ASSERT_TRUE(m->CALCULA_ANEXO12(false));
    auto rel = m->relatorio();
    EXPECT_EQ(rel.item("lblDivisor")->text, QStringLiteral("R$ Milhares"));
    const auto* sub = rel.item("cdsReceitaAplicacao");
    // The sections are nested reports, so a column's item is looked up in the section's subreport
    // and not in the report itself. The assertion guards the dereferences below.
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->subreport->item("cdsReceitaAplicacao_ACUMULADA")->displayFormat,
              QStringLiteral("#,0;-#,0"));
    EXPECT_EQ(sub->subreport->item("cdsReceitaAplicacao_PERC1")->displayFormat,
              QStringLiteral("#,0.00;-#,0.00"));
}

// ---------------------------------------------------------------------------
// State layouts of RO and GO (layout "N"), each beside the national run of
// the same data where the difference shows.

class Anexo12Estadual : public Anexo12Test {
protected:
    // The card's resource group, resource code and linkage group (GO's
    // linkage text is the three written together) and its element.
    void vinculo(int ficha, const char* grupo, const char* codigo, const char* vinculo,
                 const char* elemento = "39") {
        zuvera::dataset::Query q(conexao);
        q.setSql("UPDATE DESDIS SET FONGRUPO = :G, FONCODIGO = :C, VINGRUPO = :V, ELEMENTO = :E, GRUPO = "
                 "SUBSTRING(CATEC FROM 3 FOR 1) WHERE FICHA = :F");
        q.paramByName(u"G").setText(QString::fromLatin1(grupo));
        q.paramByName(u"C").setText(QString::fromLatin1(codigo));
        q.paramByName(u"V").setText(QString::fromLatin1(vinculo));
        q.paramByName(u"E").setText(QString::fromLatin1(elemento));
        q.paramByName(u"F").setValue(ficha);
        q.execSql();
    }
    // GO reads the commitment's own class.
    void classesProprias() { conexao.execute(QStringLiteral("UPDATE DESPES SET CATEC = CATEC_STN")); }
    // Forecast and collection are the same amount, so the lines fed by these cards show 100 %. The
    // three linkage parts are null for revenue that the rules find by its code.
    void receitaGO(int ficha, const char* codre, const QVariant& grupo, const QVariant& codigo,
                   const QVariant& vinculo, double arrecadado, QDate dia) {
        insertRow(conexao, "RECDIS",
                  {{"FICHA", ficha},
                   {"CODRE", codre},
                   {"EXTRA", "N"},
                   {"TOTOR", arrecadado},
                   {"FONGRUPO", grupo},
                   {"FONCODIGO", codigo},
                   {"VINGRUPO", vinculo}});
        arrecada(ficha, dia, arrecadado);
    }
    bool calcula(int ano, int bimestre, const QString& layout) {
        // Deleting is on, so a second call for the same bimester and layout replaces the first.
        // Calls with different layouts leave each other's rows alone, which is how the tests
        // compare a state run with the national one.
        return modulo(ano, bimestre, 1, true, false, layout)->CALCULA_ANEXO12(false);
    }
    // Columns of one stored line, those not named 0.
    void linha(const std::map<std::pair<QString, int>, Linha>& stored, const char* secao, int codigo,
               const Esperado& esperado) {
        // The assertion leaves this helper only, so a missing line is reported and the checks
        // after the call still run.
        const auto it = stored.find({QString::fromLatin1(secao), codigo});
        ASSERT_NE(it, stored.end()) << secao << " " << codigo;
        for (const QString& c : kColunas) {
            const auto e = esperado.find(c);
            EXPECT_NEAR(it->second.at(c).toDouble(), e != esperado.end() ? e->second : 0.0, 0.001)
                << secao << " " << codigo << " " << c.toStdString();
        }
    }
};

// RO 2019 queries line 46 by the card's modality and takes those cards out of line 44.
TEST_F(Anexo12Estadual, RO2019CountsTheModality95CardsInLine46) {
    cliente(2019, "RO");
    conta(1, "1118.01.1.1", 10000);
    arrecada(1, QDate(2019, 3, 1), 10000);
    ficha(10, "10.301.0001.2001", "1.001", {}, "3.3.95.39", 5000, "95", "N");
    vinculo(10, "1", "01", "000");
    empenha(101, 10, QDate(2019, 3, 1), 4000, "3.3.95.39.00");
    liquida(101, QDate(2019, 3, 2), 4000);
    ASSERT_TRUE(calcula(2019, 6, "N")) << erros.join(u'\n').toStdString();
    ASSERT_TRUE(calcula(2019, 6, "S")) << erros.join(u'\n').toStdString();

    const auto ro = armazenado("6", "N");
    const auto nacional = armazenado("6");
    linha(ro, "DESPESA_NAO_COMPUTADAS", 44, {});
    linha(ro, "DESPESA_NAO_COMPUTADAS", 46,
          {{"DOT_INICIAL", 5000},
           {"DOT_ATUAL", 5000},
           {"DEMP_ACUMULADA", 4000},
           {"DLIQ_ACUMULADA", 4000},
           {"PERC1", 100},
           {"PERC2", 100}});
    EXPECT_EQ(ro.at({"DESPESA_NAO_COMPUTADAS", 46}).at("FILTRO").toString(), QStringLiteral("SQL"));
    linha(nacional, "DESPESA_NAO_COMPUTADAS", 44,
          {{"DOT_INICIAL", 5000},
           {"DOT_ATUAL", 5000},
           {"DEMP_ACUMULADA", 4000},
           {"DLIQ_ACUMULADA", 4000},
           {"PERC1", 100},
           {"PERC2", 100}});
    linha(nacional, "DESPESA_NAO_COMPUTADAS", 46, {});
    EXPECT_EQ(nacional.at({"DESPESA_NAO_COMPUTADAS", 46}).at("FILTRO").toString(), QStringLiteral("SOMA"));
    // The card moves between lines but the total that the minimum leaves out is 4000 in both
    // layouts, so it is neither lost nor counted twice.
    for (const auto* stored : {&ro, &nacional})
        EXPECT_DOUBLE_EQ(stored->at({"DESPESA_NAO_COMPUTADAS", 48}).at("DEMP_ACUMULADA").toDouble(), 4000);
}

// RO from 2020 counts the minimum's resources of earlier exercises (2.211)
// as computed and in line 45; its line 50 stays only above 15 %.
TEST_F(Anexo12Estadual, RO2023CountsEarlierResourcesOfTheMinimumAndKeepsLine50Above15) {
    struct Caso {
        const char* indice;
        bool linha50;
    };
    cliente(2023, "RO");
    conta(1, "1118.01.1.1", 100000);
    arrecada(1, QDate(2023, 3, 1), 100000);
    // Committed 5000 with 2000 liquidated and paid. This leaves 3000 unprocessed and nothing
    // processed waiting for payment.
    ficha(10, "10.301.0001.2001", "2.211", {}, "3.3.90.39", 8000);
    empenha(101, 10, QDate(2023, 3, 1), 5000, "3.3.90.39.00");
    liquida(101, QDate(2023, 4, 1), 2000);
    paga(101, QDate(2023, 4, 2), 2000);
    for (const Caso c : {Caso{"17", true}, Caso{"15", false}}) {
        SCOPED_TRACE(c.indice);
        conexao.execute(QStringLiteral("DELETE FROM PARAMORC"));
        indice(QString::fromLatin1(c.indice));
        ASSERT_TRUE(calcula(2023, 6, "N")) << erros.join(u'\n').toStdString();
        ASSERT_TRUE(calcula(2023, 6, "S")) << erros.join(u'\n').toStdString();
        const auto ro = armazenado("6", "N");
        const auto nacional = armazenado("6");
        const Esperado computada = {{"DOT_INICIAL", 8000},
                                    {"DOT_ATUAL", 8000},
                                    {"DEMP_ACUMULADA", 5000},
                                    {"DLIQ_ACUMULADA", 2000},
                                    {"DPAG_ACUMULADA", 2000},
                                    {"PERC1", 62.5},
                                    {"PERC2", 25},
                                    {"PERC3", 25},
                                    {"RP_NAO_PROCESSADO", 3000}};
        linha(ro, "DESPESAS_ACOES", 23, computada);
        linha(ro, "DESPESAS_NAO_COMPUTADAS", 78, {});
        linha(nacional, "DESPESAS_ACOES", 23, {});
        // Unprocessed 3000 at year end, no cash.
        linha(ro, "APURACAO", 45, {{"DEMP_ACUMULADA", 3000}});
        linha(nacional, "APURACAO", 45, {});
        // The applied value leaves out the unpaid commitments without cash.
        EXPECT_DOUBLE_EQ(ro.at({"APURACAO", 48}).at("DEMP_ACUMULADA").toDouble(), 2000);
        linha(ro, "APURACAO", 49, {{"DLIQ_ACUMULADA", 15000}});
        EXPECT_EQ(ro.count({"APURACAO", 50}), c.linha50 ? 1u : 0u);
        if (c.linha50) {
            linha(ro, "APURACAO", 50, {{"DLIQ_ACUMULADA", 17000}});
            EXPECT_TRUE(ro.at({"APURACAO", 50}).at("DESCRICAO").toString().contains(u"(III) x 17%"));
        }
        // The difference subtracts line 49 either way.
        linha(ro, "APURACAO", 51, {{"DLIQ_ACUMULADA", -13000}});
        linha(ro, "APURACAO", 52, {{"DEMP_ACUMULADA", -13000}});
    }
}

// GO keeps the 2019 structure: one ungrouped row per line, the linkage
// code, the unprocessed amount and the cash test in every bimester.
TEST_F(Anexo12Estadual, GO2021ThirdBimesterOnTheStructureOf2019) {
    auto d = [](int m, int dia) { return QDate(2021, m, dia); };
    cliente(2021, "GO");
    conta(1, "1118.01.1.1", 100000);
    arrecada(1, d(3, 1), 60000);
    ficha(10, "10.301.0001.2001", {}, {}, "3.1.90.05", 10000);
    // The three parts make up the linkage 102000, and the element 05 is what the staff line looks
    // for. Card 11 has the same linkage and element and differs only in its subfunction.
    vinculo(10, "1", "02", "000", "05");
    ficha(11, "10.541.0001.2001", {}, {}, "3.1.90.05", 5000);
    vinculo(11, "1", "02", "000", "05");
    empenha(101, 10, d(3, 1), 6000, "3.1.90.05.00");
    liquida(101, d(4, 1), 4000);
    paga(101, d(5, 1), 3000);
    empenha(111, 11, d(3, 1), 2000, "3.1.90.05.00");
    liquida(111, d(4, 1), 2000);
    paga(111, d(5, 1), 2000);
    // Has to come after the commitments, because it copies the class of the rows that exist at
    // this moment.
    classesProprias();
    // Cash of the linkage 102 at the period's end; a later entry does not count.
    insertRow(conexao, "DESCON", {{"CONTA", 1}});
    insertRow(conexao, "DESCON_DETALHE",
              {{"CONTA", 1}, {"CONTAD", 1}, {"FONGRUPO", "1"}, {"FONCODIGO", "02"}, {"VINGRUPO", "000"}});
    insertRow(conexao, "ORDCAI",
              {{"CONTA", 1}, {"CONTAD", 1}, {"DTLAN", d(6, 30)}, {"CREDI", 1500.0}, {"DEBIT", 0.0}});
    insertRow(conexao, "ORDCAI",
              {{"CONTA", 1}, {"CONTAD", 1}, {"DTLAN", d(7, 1)}, {"CREDI", 9000.0}, {"DEBIT", 0.0}});
    ASSERT_TRUE(calcula(2021, 3, "N")) << erros.join(u'\n').toStdString();

    const auto go = armazenado("3", "N");
    // Both cards in one row, their unprocessed part in the third bimester.
    linha(go, "DESPESA_SAUDE", 30,
          {{"DOT_INICIAL", 15000},
           {"DOT_ATUAL", 15000},
           {"DEMP_ACUMULADA", 8000},
           {"DLIQ_ACUMULADA", 6000},
           {"PERC1", 53.33},
           {"PERC2", 40},
           {"RP_NAO_PROCESSADO", 2000}});
    // Retired staff: element 05 on linkage 102 in subfunction 301, not in 541.
    linha(go, "DESPESA_NAO_COMPUTADAS", 38,
          {{"DOT_INICIAL", 10000},
           {"DOT_ATUAL", 10000},
           {"DEMP_ACUMULADA", 6000},
           {"DLIQ_ACUMULADA", 4000},
           {"PERC1", 75},
           {"PERC2", 66.67},
           {"RP_NAO_PROCESSADO", 2000}});
    // Unprocessed 2000 against the cash of 1500 less 1000 processed.
    linha(go, "DESPESA_NAO_COMPUTADAS", 45, {{"DEMP_ACUMULADA", 1500}, {"RP_NAO_PROCESSADO", 1500}});
    linha(go, "DESPESA_NAO_COMPUTADAS", 49,
          {{"DOT_INICIAL", 5000},
           {"DOT_ATUAL", 5000},
           {"DEMP_ACUMULADA", 500},
           {"DLIQ_ACUMULADA", 2000},
           {"PERC1", 6.25},
           {"PERC2", 33.33},
           {"RP_NAO_PROCESSADO", -1500}});
    // The applied value: liquidated with the unprocessed amount, 2000 - 1500.
    linha(go, "PERCENTUAL_APLICACAO", 50, {{"PERC1", 0.83}});
    linha(go, "VALOR_REFERENTE", 51, {{"VALOR", -8500}});
    EXPECT_EQ(go.count({"DESPESA_SUBFUNCAO", 62}), 1u) << "the 2019 rows numbered on after the listing";

    // The national layout of the same data: the 2020 structure, which tells
    // resources by their treasury source and leaves these cards out.
    ASSERT_TRUE(calcula(2021, 3, "S")) << erros.join(u'\n').toStdString();
    const auto nacional = armazenado("3");
    EXPECT_EQ(nacional.count({"DESPESA_SAUDE", 30}), 0u);
    linha(nacional, "DESPESAS_ACOES", 43, {});
    linha(nacional, "RECEITA_IMPOSTOS", 21,
          {{"DOT_INICIAL", 100000}, {"DOT_ATUAL", 100000}, {"ACUMULADA", 60000}, {"PERC1", 60}});
}

// GO from 2023: revenue by source triples and resource codes, line 44 by
// subfunction or element, the unpaid commitments by year, rows 6 and 16 at
// 0, the applied value without the unprocessed amount; printed through
// the 2019 report. Another state layout code of GO stores its rows under it.
TEST_F(Anexo12Estadual, GO2024SixthBimesterWithItsOwnRules) {
    auto d = [](int m, int dia) { return QDate(2024, m, dia); };
    cliente(2024, "GO");
    receitaGO(1, "1112.50.0.1", {}, {}, {}, 40000, d(3, 1));
    receitaGO(2, "1112.01.1.1", {}, {}, {}, 1000, d(3, 1)); // ITR: row 6 has no rule
    receitaGO(3, "1713.50.0.1", {}, {}, {}, 6000, d(3, 1));
    receitaGO(4, "1321.01.0.1", "1", "07", "000", 700, d(3, 1));
    receitaGO(5, "1321.01.0.1", "1", "99", "000", 300, d(3, 1));
    receitaGO(6, "1719.50.0.1", "1", "21", "000", 200, d(3, 1));
    receitaGO(7, "1719.50.0.1", "1", "12", "000", 100, d(3, 1));
    ficha(10, "10.301.0001.2001", {}, {}, "3.3.90.39", 9000);
    vinculo(10, "1", "02", "000");
    ficha(11, "10.541.0001.2001", {}, {}, "3.3.90.39", 1000);
    vinculo(11, "1", "02", "000");
    ficha(12, "10.302.0001.2001", {}, {}, "3.3.90.30.07", 0);
    vinculo(12, "1", "02", "000", "30");
    empenha(101, 10, d(3, 1), 5000, "3.3.90.39.00");
    liquida(101, d(4, 1), 3000);
    empenha(111, 11, d(3, 1), 800, "3.3.90.39.00");
    empenha(121, 12, d(3, 1), 400, "3.3.90.30.07");
    // Called before the unpaid commitments of earlier years are inserted, which therefore have no
    // class of their own. They are found by programme and source instead.
    classesProprias();
    // Unpaid commitments of the minimum's resources from 2022 and 2023.
    insertRow(conexao, "DESDIS", {{"FICHA", 20}, {"EXTRA", "S"}, {"BALCO", "321100000"}, {"RPROC", "N"}});
    auto resto = [&](int pkemp, QDate dia, double valor, const char* fonte, const QVariant& complemento) {
        insertRow(conexao, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", 20},
                   {"DATAE", dia},
                   {"VADEM", valor},
                   {"CFPRO_ANT", "10.301.0001.2001"},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN", complemento},
                   {"TPEM", "OR"}});
    };
    resto(201, {2022, 6, 1}, 1000, "1.500", {});
    // Paid in the current exercise, so the 2022 row shows 400 paid and 600 still to pay.
    paga(201, d(3, 1), 400);
    resto(202, {2023, 5, 1}, 500, "1.502", "1002");
    resto(203, {2023, 5, 1}, 900, "1.502", "1001"); // not the minimum's

    for (const char* layout : {"N", "X"})
        ASSERT_TRUE(calcula(2024, 6, QString::fromLatin1(layout)))
            << layout << erros.join(u'\n').toStdString();
    const auto go = armazenado("6", "N");
    // The three rows by year are 2022, 2023 and their total. With other years of unpaid
    // commitments this count and the codes after 54 would change.
    ASSERT_EQ(go.size(), 50u + 3u + 12u);
    const auto x = armazenado("6", "X");
    ASSERT_EQ(x.size(), go.size()) << "GO's rows under any of its layout codes";
    EXPECT_DOUBLE_EQ(x.at({"VALOR_REFERENTE", 51}).at("VALOR").toDouble(), -3800);
    EXPECT_EQ(go.count({"RECEITA_APLICACAO", 17}), 0u);

    linha(go, "RECEITA_APLICACAO", 6, {});
    linha(go, "RECEITA_APLICACAO", 16, {});
    linha(go, "RECEITA_APLICACAO", 19,
          {{"DOT_INICIAL", 40000}, {"DOT_ATUAL", 40000}, {"ACUMULADA", 40000}, {"PERC1", 100}});
    linha(go, "RECEITAS_ADICIONAIS", 21,
          {{"DOT_INICIAL", 6700}, {"DOT_ATUAL", 6700}, {"ACUMULADA", 6700}, {"PERC1", 100}});
    linha(go, "RECEITAS_ADICIONAIS", 25,
          {{"DOT_INICIAL", 200}, {"DOT_ATUAL", 200}, {"ACUMULADA", 200}, {"PERC1", 100}});
    linha(go, "DESPESA_SAUDE", 32,
          {{"DOT_INICIAL", 10000},
           {"DOT_ATUAL", 10000},
           {"DEMP_ACUMULADA", 6200},
           {"DLIQ_ACUMULADA", 3000},
           {"PERC1", 62},
           {"PERC2", 30},
           {"RP_NAO_PROCESSADO", 3200}});
    // Subfunction 541 and element 3.3.90.30.07.
    linha(go, "DESPESA_NAO_COMPUTADAS", 44,
          {{"DOT_INICIAL", 1000},
           {"DOT_ATUAL", 1000},
           {"DEMP_ACUMULADA", 1200},
           {"PERC1", 19.35},
           {"RP_NAO_PROCESSADO", 1200}});
    // Unprocessed 2800 at the period's end (3.3.90.30.07 left out), no cash, 3000 processed.
    linha(go, "DESPESA_NAO_COMPUTADAS", 45, {{"DEMP_ACUMULADA", 2800}, {"RP_NAO_PROCESSADO", 2800}});
    linha(go, "PERCENTUAL_APLICACAO", 50, {{"PERC1", 5.5}});
    linha(go, "VALOR_REFERENTE", 51, {{"VALOR", -3800}});
    linha(go, "RP_INSCRITOS", 52, inscritos(1000, 0, 400, 600, 1000));
    // Only the 500 with complement 1002 are counted. The 900 with complement 1001 share source and
    // date, so the complement alone keeps them out.
    linha(go, "RP_INSCRITOS", 53, inscritos(500, 0, 0, 500, 500));
    linha(go, "RP_INSCRITOS", 54, inscritos(1500, 0, 400, 1100, 1500));
    EXPECT_EQ(go.at({"RP_INSCRITOS", 52}).at("DESCRICAO").toString(), QStringLiteral("Inscritos em 2022"));
    EXPECT_EQ(go.at({"RP_CANCELADOS", 55}).at("DESCRICAO").toString(),
              QStringLiteral("Restos a Pagar Cancelados ou Prescritos em ..."));
    EXPECT_TRUE(
        go.at({"PERCENTUAL_APLICACAO", 50}).at("DESCRICAO").toString().contains(u"(VI(h) / IIIb x 100)"));

    // The national layout reads the 2023 classification's codes and sources.
    ASSERT_TRUE(calcula(2024, 6, "S")) << erros.join(u'\n').toStdString();
    const auto nacional = armazenado("6");
    linha(nacional, "RECEITA_IMPOSTOS", 2,
          {{"DOT_INICIAL", 40000}, {"DOT_ATUAL", 40000}, {"ACUMULADA", 40000}, {"PERC1", 100}});
    linha(nacional, "DESPESAS_ACOES", 43, {});

    // The 2019 report signs with the client's own row, never the general one.
    insertRow(conexao, "PARAMRELATORIO", {{"ID", 0}, {"NOME1", "GERAL"}, {"ASSINA1", "S"}});
    // Both rows exist, so the name in the report tells which was chosen. In the newer report a row
    // of ID 0 comes first.
    insertRow(conexao, "PARAMRELATORIO", {{"ID", 1}, {"NOME1", "ANA PREFEITA"}, {"ASSINA1", "S"}});
    // The calculation is run again, now with the report. Its delete clears the layout N rows of
    // the earlier run, so the repeated set does not collide with them.
    auto m = modulo(2024, 6, 1, true, false, QStringLiteral("N"));
    ASSERT_TRUE(m->CALCULA_ANEXO12(true)) << erros.join(u'\n').toStdString();
    auto rel = m->relatorio();
    EXPECT_EQ(rel.name, QStringLiteral("Relatorio"));
    EXPECT_EQ(rel.item(QStringLiteral("lblNome1"))->text, QStringLiteral("ANA PREFEITA"));
    // The 2019 report's sections, the unpaid commitments by year among them.
    const auto* inscritos = rel.item(QStringLiteral("cdsRP_Processados"));
    ASSERT_NE(inscritos, nullptr);
    EXPECT_NE(inscritos->subreport->item(QStringLiteral("cdsRP_Processados_PARCELA")), nullptr);
    // This report has no column for paid amounts, in line with the structure that leaves that
    // column empty.
    EXPECT_EQ(rel.item(QStringLiteral("cdsDespesasSaude_DPAG_ACUMULADA")), nullptr);
    ASSERT_EQ(relatorios.shown.size(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo12_go.pdf"));
    zuvera::report::writePdf(relatorios.shown.first().report, pdf, relatorios.shown.first().settings);
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";
    EXPECT_TRUE(text.contains(QStringLiteral("PERIODO: Janeiro a Dezembro 2024/BIMESTRE 6")))
        << text.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("Inscritos em 2022 +1.000,00 +0,00 +400,00 +600,00 +1.000,00"))
            .match(text)
            .hasMatch())
        << text.toStdString();
}

// RO reads the organic law's percentage as a number too.
TEST_F(Anexo12Estadual, AnROIndexThatIsNoNumberIsRefusedBeforeAnythingIsDeleted) {
    cliente(2023, "RO");
    indice("quinze");
    guardada("6", 21, "RECEITA_IMPOSTOS", "ACUMULADA", 77);
    // guardada() writes rows under layout S, so the stored row is moved to N to stand where an RO
    // run would delete it.
    conexao.execute(QStringLiteral("UPDATE ANEXO_RREO_12 SET LAYOUT_STN = 'N'"));
    auto m = modulo(2023, 6, 1, true, false, QStringLiteral("N"));
    EXPECT_FALSE(m->CALCULA_ANEXO12(false));
    EXPECT_EQ(m->situacao(), SituacaoAnexo::Bloqueado);
    EXPECT_TRUE(m->mensagem().contains(u"\"quinze\" não é um número")) << m->mensagem().toStdString();
    const auto ro = armazenado("6", "N");
    // One row means that the refusal came before both the delete and the inserts.
    ASSERT_EQ(ro.size(), 1u);
    EXPECT_DOUBLE_EQ(ro.at({"RECEITA_IMPOSTOS", 21}).at("ACUMULADA").toDouble(), 77);
}

TEST_F(Anexo12Estadual, ARefusedGORowKeepsTheBimestersRows) {
    cliente(2024, "GO");
    insertRow(conexao, "ANEXO_RREO_12",
              {{"BIMESTRE", "6"},
               {"CODIGO", 19},
               {"TIPO_RELATORIO", "RECEITA_APLICACAO"},
               {"LAYOUT_STN", "N"},
               {"ACUMULADA", 321.0}});
    zuvera::test::fiscal::recusaLinha(conexao, "ANEXO_RREO_12", "NEW.CODIGO = 49");
    EXPECT_FALSE(calcula(2024, 6, "N"));
    const auto go = armazenado("6", "N");
    ASSERT_EQ(go.size(), 1u);
    EXPECT_DOUBLE_EQ(go.at({"RECEITA_APLICACAO", 19}).at("ACUMULADA").toDouble(), 321);
    EXPECT_EQ(erros.size(), 1);
}

} // namespace

namespace {

// The unpaid-commitment rows of the sixth bimester as a caller keys them in:
// cleared and named after their exercises, worked out from their typed
// amounts, and their negative unprocessed amounts carried to line 63.
TEST_F(Anexo12Test, TheUnpaidCommitmentRowsAreClearedWorkedOutAndTotalled) {
    municipio(2024);
    AnnexContext contexto;
    contexto.empresa = 1;
    contexto.relatorios = &relatorios;
    contexto.registraErro = [this](const QString& e) { erros.append(e); };
    // Deleting is off although bimester 6 has stored rows. In the collision test above a run with
    // those settings fails; this one also passes true as the sixth constructor argument and as the
    // second argument of the call, and it has to succeed.
    TDM_RREO_ANEXO12 m(db.params(), ConnectionParams{}, parametros(2024, 6, 1, false),
                       TDM_RREO_ANEXO12::Controles{}, false, true, contexto);
    ASSERT_TRUE(m.CALCULA_ANEXO12(false, true)) << erros.join(u'\n').toStdString();
    // A reference to the module's own rows, so what the test writes through it is what the
    // module's methods work on next. Nothing here reads the table again.
    AnnexRows& linhas = m.cdsGeral();
    // The lambdas below dereference the result of find() without checking, so the presence of the
    // lines is asserted first.
    for (int codigo = 58; codigo <= 66; ++codigo)
        ASSERT_NE(linhas.find(codigo), nullptr) << codigo;
    const auto valor = [&](int codigo, const char* coluna) {
        return linhas.value(*linhas.find(codigo), QString::fromLatin1(coluna));
    };
    const auto define = [&](int codigo, std::initializer_list<std::pair<const char*, double>> valores) {
        for (const auto& [coluna, v] : valores)
            linhas.setValue(*linhas.find(codigo), QString::fromLatin1(coluna), v);
    };
    const double empenhado45 = valor(45, "DEMP_ACUMULADA");
    const char* zerados[] = {"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA", "DEMP_ACUMULADA", "DLIQ_ACUMULADA",
                             "INSCRITOS",   "PAGOS",     "APAGAR",    "CANCELADOS",     "RP_NAO_PROCESSADO"};
    // The cells are filled with 9 so that a column the method forgets to clear stands out; cells
    // that were already 0 would prove nothing.
    for (int codigo = 58; codigo <= 62; ++codigo)
        for (const char* coluna : zerados)
            define(codigo, {{coluna, 9}});
    define(45, {{"DEMP_ACUMULADA", 1234.56}});

    m.zeraRegistros();

    // The index is the code less 58, so the exercise goes back one year per line and the last line
    // gathers the remaining years. The trailing spaces are part of the stored text and of the
    // comparison.
    const QStringList descricoes = {"Empenhos de 2024 ", "Empenhos de 2023 ", "Empenhos de 2022 ",
                                    "Empenhos de 2021 ", "Empenhos de 2020 e anteriores "};
    for (int codigo = 58; codigo <= 62; ++codigo) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(linhas.find(codigo)->campos.value(QStringLiteral("DESCRICAO")).toString(),
                  descricoes.at(codigo - 58));
        for (const char* coluna : zerados)
            EXPECT_EQ(valor(codigo, coluna),
                      codigo == 58 && QByteArray(coluna) == "DLIQ_ACUMULADA" ? 1234.56 : 0)
                << coluna;
    }
    EXPECT_EQ(valor(45, "DEMP_ACUMULADA"), 1234.56); // outside the section
    define(45, {{"DEMP_ACUMULADA", empenhado45}});

    // Credits above the opening appropriation; what is enrolled; and the
    // unprocessed amount, negative where more was cancelled.
    define(58, {{"DLIQ_ACUMULADA", 0}});
    // ACUMULADA is 150 - 100 = 50. INSCRITOS is what remains of the committed amount after the
    // other two, 300 - 50 - 120.1 = 129.9. The unprocessed amount is 50 + 120.1 - 20 = 150.1.
    define(59, {{"DOT_INICIAL", 100},
                {"DOT_ATUAL", 150},
                {"DEMP_ACUMULADA", 300},
                {"DLIQ_ACUMULADA", 120.1},
                {"CANCELADOS", 20}});
    // The same steps at their lower limits: 150 - 200 is below zero and becomes 0, and so does 50
    // - 0 - 80.2. Only the unprocessed amount may go negative, 0 + 80.2 - 100.5 = -20.3.
    define(60, {{"DOT_INICIAL", 200},
                {"DOT_ATUAL", 150},
                {"DEMP_ACUMULADA", 50},
                {"DLIQ_ACUMULADA", 80.2},
                {"CANCELADOS", 100.5}});
    // Works on the typed amounts already in the rows, so it has to follow the input and precede
    // the total, which reads the unprocessed column it fills.
    m.calculaCampos();
    EXPECT_DOUBLE_EQ(valor(59, "ACUMULADA"), 50);
    EXPECT_DOUBLE_EQ(valor(59, "INSCRITOS"), 129.9);
    EXPECT_DOUBLE_EQ(valor(59, "RP_NAO_PROCESSADO"), 150.1);
    EXPECT_DOUBLE_EQ(valor(60, "ACUMULADA"), 0);
    EXPECT_DOUBLE_EQ(valor(60, "INSCRITOS"), 0);
    EXPECT_DOUBLE_EQ(valor(60, "RP_NAO_PROCESSADO"), -20.3);
    EXPECT_DOUBLE_EQ(valor(61, "RP_NAO_PROCESSADO"), 0);

    define(61, {{"RP_NAO_PROCESSADO", -4.7}});
    ASSERT_TRUE(m.calculaTotalRestosNegativos()) << m.mensagem().toStdString();
    EXPECT_DOUBLE_EQ(valor(63, "VALOR"), -25);
    // Line 64 is the bimester's stored line 63; line 65 the difference, which line 66 opens with.
    EXPECT_DOUBLE_EQ(valor(65, "VALOR"), -25 - valor(64, "VALOR"));
    EXPECT_DOUBLE_EQ(valor(66, "DOT_INICIAL"), valor(65, "VALOR"));

    m.formataCds();
    // Each value column gets the two-decimal format. A text column such as DESCRICAO has none, and
    // asking for it returns an empty string, not an error.
    for (const QString& coluna : linhas.valueColumns())
        EXPECT_EQ(m.formatoExibicao(coluna), QStringLiteral("#,###,##0.00")) << coluna.toStdString();
    EXPECT_EQ(m.formatoExibicao(QStringLiteral("DESCRICAO")), QString());
}

} // namespace
