/*
 * Fills a temporary database or stored packets, runs the annual-accounts generator and checks the
 * tables it writes against expected files, XML fragments and logged errors. QuadrosTest owns the
 * installation, the data module, the output folder and the log, and its gera() makes the document,
 * validates it and cuts out the tables. Rows and packets have to be stored before gera() runs, and
 * the error list it fills grows over repeated calls in one test. The derived fixtures add register
 * rows and shorthand inserts, or slice one section out of the result so that it can be compared
 * byte by byte.
 */
#include "data/global_data.h"
#include "data/interposers.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "resolucao/pacotes.h"
#include "resolucao/quadro04.h"
#include "resolucao/quadro05.h"
#include "resolucao/quadro08.h"
#include "resolucao/quadro09.h"
#include "submission/xml/budget/credito_adicional.h"
#include "submission/xml/budget/creditos_fixture.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/log_erro_xml.h"
#include "support/expected_file.h"
#include "support/pacotes.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/xml_schema.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

// The supplementary tables that end the annual-accounts document. Each test
// writes the whole document and compares its tables, from the first one to
// the document's end, with an expected file.
namespace zuvera::xml {
namespace {

using test::insertRow;

// The folder and the name are joined by plain concatenation, so the folder has to keep its closing
// slash.
QString esperado(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/contas_anuais/expected/") + nome);
}

// Used twice in gera(): as the name the generator must return and as the file then opened in the
// output folder.
const QString kDocumento = QStringLiteral("Contas_Anuais.XML");
// Written in the form gera() gives its entries, record, field and screen joined by "|". The screen
// is empty here, which is why the text ends in a bar.
const QString kSemProgramas = QStringLiteral(
    "Módulo PPA/LDO >> PPA >> 03 - PROGRAMAS| Obrigatório a criação de programa(s) para importação.|");

// Literals with accents are read as UTF-8. A null pointer gives a null string here, so columns
// that may have no value go through opcional() instead.
QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// A null pointer becomes a variant without a value, while an empty literal stays a string. The row
// tables below use nullptr to mean that the column is not filled.
QVariant opcional(const char* texto) {
    return texto ? QVariant(QString::fromUtf8(texto)) : QVariant();
}

// Base of the fixtures. A test inserts its rows through conexao(), calls gera() and then reads the
// files in the output folder and the entries in m_erros. GoogleTest builds a new fixture for each
// test, so no rows or entries pass from one test to another.
class QuadrosTest : public ::testing::Test {
protected:
    // The order matters: the 2024 database is added first, then the data module is created, and
    // the rows are inserted through that module's connection. This is why m_dm is a pointer filled
    // in the body and not a plain member.
    QuadrosTest() {
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        // MEXER holds the same year as gera()'s default exercise. A test for another year changes
        // this row as well as the argument, as the plan test does for 2026.
        insertRow(conexao(), s("CADCLI"), {{s("EMPRESA"), 1}, {s("MEXER"), s("2024")}});
        insertRow(conexao(), s("TABEMPRESA"),
                  {{s("EMPRESA"), 1},
                   {s("NOME"), s("Prefeitura")},
                   {s("CODAUDESP"), s("0123")},
                   {s("CPF_ADMIN1"), s("123.456.789-09")}});
    }

    // The connection of the module that the generators are built with, so they read the rows
    // inserted here.
    dataset::Connection& conexao() { return m_dm->Conexao; }
    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    // Writes the document and keeps its tables in `nome` for comparison.
    void gera(const QString& nome, const QString& exercicio = QStringLiteral("2024")) {
        // Each call uses a new generator, but m_erros and m_totais belong to the fixture and are
        // not reset between calls. The ASSERT lines further down leave gera() only, not the test
        // that called it, so after a failure here the test still goes on to its own comparisons.
        TdmXML_Contas_Anuais g(*m_dm);
        // The callback has two uses: with inc set it is one step of the bar, otherwise it brings a
        // new total. The totals are kept in order, so a test can see the bar being rescaled
        // halfway through a run.
        g.OnBar1 = [this](QObject*, bool inc, int total) {
            if (inc)
                ++m_passos;
            else
                m_totais << total;
        };
        g.OnBar2 = [](QObject*, bool, int) {};
        // Keeps an entry as record, field and screen, for example "Unidade 0999001|
        // TABUNIDADE|TABUNIDADE", in the order reported. Several tests compare the whole list or
        // index into it, so a change in the order of reporting fails them too. The file name,
        // sequence and error number are not kept.
        g.OnErro = [this, log = m_log.handler()](QObject* sender, const QString& arquiv, const QString& reg,
                                                 const QString& campo, const QString& nomearq,
                                                 const QString& tabela, int seq, int erro) {
            // The annexes before the tables report their own empty statements.
            if (!reg.startsWith(u"Anexo"))
                m_erros << reg + u'|' + campo + u'|' + tabela;
            // Outside the filter on purpose: the annexes' entries are missing from m_erros but
            // still reach the log.
            log(sender, arquiv, reg, campo, nomearq, tabela, seq, erro);
        };
        g.OnAtualiza = [](QObject*, bool) {};
        g._Exercicio = exercicio;
        // QTemporaryDir::path() has no closing slash, so it is added here.
        g._Local = m_saida.path() + u'/';
        // A fixed day in place of the clock, so that nothing derived from the current date differs
        // between two runs.
        g.Hoje = [] { return QDate(2025, 3, 5); };
        // Given before the run, because the question comes up while the document is being written.
        // Yes lets the generator go on to the tables.
        m_dialogs.answer(ui::ModalResult::Yes);
        ASSERT_EQ(g.GERA_CONTAS_ANUAIS_XML(), kDocumento);
        // An expectation and not an assertion, so a document that breaks the schema is still cut
        // and compared, and both failures are shown.
        EXPECT_TRUE(test::validatesAgainstSchema(
            saida(kDocumento), test::testFile(QStringLiteral("submission/xml/data/contas_anuais.xsd"))));
        QFile f(saida(kDocumento));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray documento = f.readAll();
        // The slice starts at the tab before the opening tag and runs to the end of the file, so
        // the expected files hold that tab and the closing tag of the document as well. A missing
        // quadro01 gives -1 and stops at the next line.
        const qsizetype inicio = documento.indexOf("\t<quadro01>");
        ASSERT_GE(inicio, 0);
        QFile quadros(saida(nome));
        ASSERT_TRUE(quadros.open(QIODevice::WriteOnly));
        // The file is closed when `quadros` leaves scope, so its content is complete once gera()
        // has returned.
        quadros.write(documento.mid(inicio));
    }

    // An allotment record of the unpaid commitments (or not, by its flags).
    void ficha(int ficha, const char* poder, const char* orgao, const char* codlo, const char* extra,
               const char* balco, const char* rproc, const char* fonte, const char* compfr) {
        // CODLO repeats the power and the body and adds the unit: "0102003" is "01", "02" and
        // "003". The caller has to keep the three arguments consistent, as nothing here checks
        // them.
        insertRow(conexao(), s("DESDIS"),
                  {{s("FICHA"), ficha},
                   {s("PODER"), s(poder)},
                   {s("ORGAO"), s(orgao)},
                   {s("CODLO"), s(codlo)},
                   {s("EXTRA"), opcional(extra)},
                   {s("BALCO"), s(balco)},
                   {s("RPROC"), opcional(rproc)},
                   {s("FONTE_STN"), s(fonte)},
                   {s("COMPFR_STN"), s(compfr)}});
    }

    // A commitment and what the procedure gives of it at each date asked.
    struct Situacao {
        // The day for which the amounts below are given. A commitment has no amounts at a date for
        // which no entry is passed.
        QDate data;
        // The cancelled amounts carry their sign: a cancellation of 100 is entered as -100.
        double vadem, vademanula, vapag, vapaganula;
    };
    // Stores one DESPES row and one procedure row per date, tied by pkemp, which also serves as
    // the commitment's number. The amounts live only in the procedure rows; DESPES gets the key,
    // the allotment record, the former unit, the date and the source.
    void empenho(qint64 pkemp, int ficha, const char* codloAnt, QDate datae, const char* fonte,
                 const char* compfr, std::initializer_list<Situacao> situacoes) {
        insertRow(conexao(), s("DESPES"),
                  {{s("PKEMP"), pkemp},
                   {s("FICHA"), ficha},
                   {s("CODLO_ANT"), opcional(codloAnt)},
                   {s("DATAE"), datae},
                   {s("FONTE_STN"), opcional(fonte)},
                   {s("COMPFR_STN"), opcional(compfr)}});
        // The liquidated amounts repeat the committed ones, so in these rows everything committed
        // is also liquidated. Tests that need the two to differ use the rows of Quadro02Test.
        for (const Situacao& x : situacoes)
            insertRow(conexao(), s("TESTE_SITUACAO_COM_ANULACAO"),
                      {{s("DATA"), x.data},
                       {s("PKEMP"), pkemp},
                       {s("NEMPG"), int(pkemp)},
                       {s("CODIF"), 1},
                       {s("VADEM"), x.vadem},
                       {s("VADEMANULA"), x.vademanula},
                       {s("VALIQ"), x.vadem},
                       {s("VALIQANULA"), x.vademanula},
                       {s("VAPAG"), x.vapag},
                       {s("VAPAGANULA"), x.vapaganula}});
    }

    // The registers that give bodies and units their names. The unit codes have to match the CODLO
    // values used in the allotment records.
    void orgaosEUnidades() {
        insertRow(conexao(), s("TABORGAO"),
                  {{s("PODER"), s("01")}, {s("ORGAO"), s("02")}, {s("NOME"), s("Secretaria de Saúde")}});
        insertRow(conexao(), s("TABORGAO"),
                  {{s("PODER"), s("01")}, {s("ORGAO"), s("05")}, {s("NOME"), s("Secretaria de Obras")}});
        // The ampersand in the second name has to be escaped in XML, so the comparison also covers
        // escaping of register names.
        const struct {
            const char *codlo, *poder, *orgao, *unidade, *nome;
        } unidades[] = {{"0102003", "01", "02", "003", "Hospital"},
                        {"0105001", "01", "05", "001", "Obras & Vias"}};
        for (const auto& u : unidades)
            insertRow(conexao(), s("TABUNIDADE"),
                      {{s("CODLO"), s(u.codlo)},
                       {s("PODER"), s(u.poder)},
                       {s("ORGAO"), s(u.orgao)},
                       {s("UNIDADE"), s(u.unidade)},
                       {s("NOME"), s(u.nome)}});
    }

    // Declared before m_dm, so it is built first and destroyed after the data module.
    test::TempInstallation m_installation{2024};
    // The annexes before the tables tell of their empty statements, and ask
    // whether to go on past a zeroed annex 19.
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    // Built from m_saida's path, so it has to stay below m_saida: members are initialised in the
    // order of their declaration.
    TLogErroXml m_log{m_saida.path()};
    int m_passos = 0;
    // Totals announced for the first bar, in order; steps are not entered here.
    QList<int> m_totais;
    // The error entries of the tables: record, field and screen.
    QStringList m_erros;
};

// Reference dates of the procedure rows, fitting exercise 2024, gera()'s default. A test for
// another year needs dates of its own.
const QDate kInicioAnterior(2023, 1, 1);
const QDate kInicio(2024, 1, 1);
const QDate kFim(2024, 12, 31);

// Runs on the constructor's two rows alone. The list of errors is compared whole, so a table that
// begins to report something on an empty database fails here.
TEST_F(QuadrosTest, ADatabaseWithoutDataGivesTheJustificationsAndEmptyLists) {
    gera(s("quadros.XML"));

    EXPECT_TRUE(test::sameFileContents(saida(s("quadros.XML")), esperado(s("quadros_vazio.XML"))));
    // A plan without programmes leaves its table out, and says so.
    EXPECT_EQ(m_erros, QStringList{kSemProgramas});
}

// Each branch of the unpaid commitments reads its own date: still unpaid a
// year before (processed 800), inscribed at the last exercise's end (300 and
// 40 unprocessed), paid (500) and cancelled (100) in the exercise. A
// positive annulment sum turns negative and is written "0.00"; a long
// source is cut to 8 digits before its complement. A commitment without a
// former unit is listed under its allotment record's unit. Records that are
// not extra-budget or not on "3211" are nowhere.
TEST_F(QuadrosTest, UnpaidCommitmentsOfEarlierExercisesByBodyAndUnit) {
    orgaosEUnidades();
    // Without its dots "1.500.0000.9" has nine digits, so it is cut to "15000000", and the
    // complement "7" follows.
    ficha(10, "01", "02", "0102003", "S", "321110101", "S", "1.500.0000.9", "7");
    // The processed flag is missing here and "N" on record 12; both count as unprocessed, which
    // gives the 300 and the 40.
    ficha(11, "01", "02", "0102003", "S", "321110102", nullptr, "1.500.0000.9", "7");
    ficha(12, "01", "05", "0105001", "S", "321120000", "N", "1.600", "0");
    // Records 13 and 14 below each miss one condition: 13 is not extra-budget, 14 has an account
    // that begins with "2121".
    ficha(13, "01", "02", "0102003", "N", "321110101", "S", "1.500", "0");
    ficha(14, "01", "02", "0102003", "S", "212110101", "S", "1.500", "0");
    // At the start of the previous exercise 1000 were committed and 200 paid, which leaves the
    // 800. The row at the end of the exercise gives what happened within it: 500 paid and 100
    // cancelled, not a running sum with the earlier 200.
    empenho(1, 10, "0102003", QDate(2022, 5, 1), nullptr, nullptr,
            {{kInicioAnterior, 1000, 0, 200, 0}, {kInicio, 1000, 0, 200, 0}, {kFim, 1000, -100, 500, 0}});
    // Made in June 2023, so it has no row for the first day of 2023.
    empenho(2, 11, "0102003", QDate(2023, 6, 10), nullptr, nullptr,
            {{kInicio, 300, 0, 0, 0}, {kFim, 300, 50, 0, 0}});
    // The commitment without a former unit: its 40 goes to unit "0105001", taken from record 12.
    empenho(3, 12, nullptr, QDate(2023, 3, 1), nullptr, nullptr, {{kInicio, 40, 0, 0, 0}});
    // The 70 and the 80 of the next commitment occur in no other row, so if one of them were let
    // through, it would be easy to find in the output.
    empenho(4, 13, nullptr, QDate(2023, 3, 1), nullptr, nullptr, {{kInicio, 70, 0, 0, 0}});
    empenho(5, 14, "0102003", QDate(2023, 3, 1), nullptr, nullptr, {{kInicio, 80, 0, 0, 0}});

    gera(s("quadros.XML"));

    EXPECT_TRUE(test::sameFileContents(saida(s("quadros.XML")), esperado(s("quadros_restos.XML"))));
}

// One account holds a current and an investment detail of the same source,
// merged in one entry; postings after the exercise do not count. An
// overdrawn account and one without postings write "0.00"; a cash detail
// ("3111") is left out. Notes keep their line breaks; a vertical tab is a
// blank, a note without text says so.
TEST_F(QuadrosTest, BankAccountsAndExplanatoryNotes) {
    insertRow(conexao(), s("DESCON"),
              {{s("CONTA"), 1},
               {s("BANCO"), s("001")},
               {s("AGENCIA"), s("1234-5")},
               {s("CONTAC"), s("12345-6")},
               {s("RECUR"), s("Movimento")}});
    // Accounts 2 and 3 give only their key and bank, which also tests accounts without branch,
    // number and description.
    insertRow(conexao(), s("DESCON"), {{s("CONTA"), 2}, {s("BANCO"), s("104")}});
    insertRow(conexao(), s("DESCON"), {{s("CONTA"), 3}, {s("BANCO"), s("237")}});
    // Account 1 has the two details that are merged, "3112" and "3114" with equal source and
    // complement. Account 2 pairs a "3112" detail with the cash detail that is left out, and
    // account 3 has a detail without postings.
    const struct {
        int conta, contad;
        const char *fonte, *compfr, *balco;
    } detalhes[] = {
        {1, 1, "1.500.0000", "1", "311210101"}, {1, 2, "1.500.0000", "1", "311410101"},
        {2, 1, "1.600", nullptr, "311220000"},  {2, 2, "1.600", nullptr, "311110000"},
        {3, 1, "1.700", "12", "311230000"},
    };
    for (const auto& d : detalhes)
        insertRow(conexao(), s("DESCON_DETALHE"),
                  {{s("CONTA"), d.conta},
                   {s("CONTAD"), d.contad},
                   {s("FONTE_STN"), s(d.fonte)},
                   {s("COMPFR_STN"), opcional(d.compfr)},
                   {s("BALCO_MUVO"), s(d.balco)}});
    // Detail 1 of account 1 comes to 1000 - 250.50 = 749.50, as the 99999 is dated two days into
    // 2025. Account 2 comes to 100 - 300 = -200 and is therefore written "0.00"; the 777 belongs
    // to its cash detail.
    const struct {
        int conta, contad;
        QDate data;
        double credi, debit;
    } lancamentos[] = {
        {1, 1, QDate(2024, 6, 1), 1000, 250.50}, {1, 1, QDate(2025, 1, 2), 99999, 0},
        {1, 2, QDate(2024, 3, 1), 5000, 0},      {2, 1, QDate(2024, 3, 1), 100, 300},
        {2, 2, QDate(2024, 3, 1), 777, 0},
    };
    for (const auto& l : lancamentos)
        insertRow(conexao(), s("ORDCAI"),
                  {{s("CONTA"), l.conta},
                   {s("CONTAD"), l.contad},
                   {s("DTLAN"), l.data},
                   {s("CREDI"), l.credi},
                   {s("DEBIT"), l.debit}});
    // Listed by their note numbers, not by their documents' keys.
    insertRow(conexao(), s("NOTA_EXPLICATIVA"),
              {{s("NUMERO"), 2},
               {s("TIPO"), 1},
               {s("CHAVE"), s("BL12")},
               {s("NUMERONOTA"), 3},
               {s("DESCR_NOTA"), s("Saldos de balanço\nconferidos\x0b"
                                   "em 31/12 & <revisados>")}});
    // Key 1 has note number 5 and key 2 note number 3, so sorting by key would put this row first,
    // while by note number it comes second. It has no DESCR_NOTA, which makes it the note without
    // text. In the row above, the literal is split after \x0b because the "e" that follows is a
    // hex digit and would be read as part of the escape.
    insertRow(conexao(), s("NOTA_EXPLICATIVA"),
              {{s("NUMERO"), 1}, {s("TIPO"), 1}, {s("CHAVE"), s("BL13")}, {s("NUMERONOTA"), 5}});

    gera(s("quadros.XML"));

    EXPECT_TRUE(test::sameFileContents(saida(s("quadros.XML")), esperado(s("quadros_contas_notas.XML"))));
}

// The commitments of quadro02 with their classification, as the procedure
// gives them at the exercise's end.
struct Empenho02 {
    qint64 pkemp;
    int ficha;
    // Former unit, programme and category, null for commitments of the exercise itself, which take
    // theirs from the allotment record.
    const char *codloAnt, *cfproAnt, *catecAnt;
    // An invalid QDate stands for a commitment without a date.
    QDate datae;
    // Amounts at the end of the exercise, the cancelled one with its sign. Cancelled liquidations
    // and payments have no field, as empenhos() stores them as zero.
    double vadem, vademanula, valiq, vapag;
};

// Adds the names and court codes that quadro02 needs, and short forms for allotment records and
// commitments that differ in few columns.
class Quadro02Test : public QuadrosTest {
protected:
    Quadro02Test() {
        orgaosEUnidades();
        // Key 1 is the CODIF that empenhos() writes in each procedure row, so the commitments find
        // their creditor's name here.
        insertRow(conexao(), s("DESFOR"), {{s("CODIF"), 1}, {s("NOME"), s("Construtora Alfa")}});
        // Function "10" and subfunction "301" are the only ones given a court code, so a
        // commitment classified as "99.999" finds none.
        insertRow(conexao(), s("TABFUNCAO"), {{s("FUNCAO"), s("10")}, {s("FUNCAO_OXB"), s("10")}});
        insertRow(conexao(), s("TABSUBFUNCAO"), {{s("SUBFUNCAO"), s("301")}, {s("SUBFUNCAO_OXB"), s("301")}});
    }

    // Unit and classification are the same for each record; the flags and the account decide how
    // its commitments are treated. The sphere is "20" so that it can be told apart from the fixed
    // "10" written for earlier commitments.
    void linha(int ficha, const char* extra, const char* balco, const char* rproc) {
        insertRow(conexao(), s("DESDIS"),
                  {{s("FICHA"), ficha},
                   {s("PODER"), s("01")},
                   {s("ORGAO"), s("02")},
                   {s("UNIDADE"), s("003")},
                   {s("CODLO"), s("0102003")},
                   {s("ESFERA"), s("20")},
                   {s("FUNCAO"), s("10")},
                   {s("SUBFUNCAO"), s("301")},
                   {s("CFPRO"), s("10.301.0001.2001")},
                   {s("CATEC"), s("3.3.90.39.01")},
                   {s("EXTRA"), opcional(extra)},
                   {s("BALCO"), s(balco)},
                   {s("RPROC"), opcional(rproc)},
                   {s("FONTE_STN"), s("1.500")},
                   {s("COMPFR_STN"), s("1")}});
    }

    // Stores a DESPES row and its procedure row for each commitment, at the end of the exercise
    // and no other date. Unlike empenho(), it takes the liquidated amount separately, which the
    // split into liquidated and unliquidated depends on.
    void empenhos(std::initializer_list<Empenho02> lista) {
        for (const Empenho02& e : lista) {
            insertRow(conexao(), s("DESPES"),
                      {{s("PKEMP"), e.pkemp},
                       {s("FICHA"), e.ficha},
                       {s("CODLO_ANT"), opcional(e.codloAnt)},
                       {s("CFPRO_ANT"), opcional(e.cfproAnt)},
                       {s("CATEC_ANT"), opcional(e.catecAnt)},
                       {s("DATAE"), e.datae}});
            insertRow(conexao(), s("TESTE_SITUACAO_COM_ANULACAO"),
                      {{s("DATA"), kFim},
                       {s("PKEMP"), e.pkemp},
                       {s("NEMPG"), int(e.pkemp)},
                       {s("CODIF"), 1},
                       {s("VADEM"), e.vadem},
                       {s("VADEMANULA"), e.vademanula},
                       {s("VALIQ"), e.valiq},
                       {s("VALIQANULA"), 0},
                       {s("VAPAG"), e.vapag},
                       {s("VAPAGANULA"), 0}});
        }
    }
};

// An exercise's commitment left unpaid is split into unliquidated (300) and
// liquidated (200); a fully paid one is not listed. Earlier commitments
// paid in the exercise are listed with the fixed sphere "10"; one without a
// court function has no functional part and one without a date is dated
// "2017-12-31". With nothing cancelled the cancelled list is absent.
TEST_F(Quadro02Test, CommitmentsInscribedAndPaidOneByOne) {
    // Record 20 has no extra-budget flag and carries the exercise's own commitments. Records 21
    // and 22 carry those of earlier exercises, processed and without the flag.
    linha(20, nullptr, "", nullptr);
    linha(21, "S", "321110101", "S");
    linha(22, "S", "321110102", nullptr);
    // Commitment 10 gives 1000 - 700 = 300 unliquidated and 700 - 500 = 200 liquidated. Commitment
    // 11 gives zero for both and drops out. Commitment 12 has no date, and 13 has the function
    // without a court code.
    empenhos({{10, 20, nullptr, nullptr, nullptr, QDate(2024, 3, 15), 1000, 0, 700, 500},
              {11, 20, nullptr, nullptr, nullptr, QDate(2024, 4, 1), 100, 0, 100, 100},
              {12, 21, "0102003", "10.301.0001.2001", "3.1.90.11", QDate(), 250, 0, 250, 250},
              {13, 22, "0102003", "99.999.0001.2001", "3.1.90.11", QDate(2023, 2, 1), 40, 0, 0, 40}});

    gera(s("quadros.XML"));

    EXPECT_TRUE(test::sameFileContents(saida(s("quadros.XML")), esperado(s("quadros_empenhos.XML"))));
}

// Earlier commitments paid and cancelled are not listed when the exercise
// left nothing unpaid.
TEST_F(Quadro02Test, WithoutCommitmentsOfTheExerciseOnlyTheJustificationIsWritten) {
    linha(21, "S", "321110101", "S");
    // It has both a payment of 250 and a cancellation of 30, so it would show up if either list
    // were written.
    empenhos({{12, 21, "0102003", "10.301.0001.2001", "3.1.90.11", QDate(2023, 1, 5), 250, -30, 250, 250}});

    gera(s("quadros.XML"));

    QFile f(saida(s("quadros.XML")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray quadros = f.readAll();
    // Starts at the opening tag and stops before the closing one. The text compared below
    // therefore has no leading tab but ends with the line break and tab that indent the closing
    // tag.
    const QByteArray q02 = quadros.mid(quadros.indexOf("<quadro02>"),
                                       quadros.indexOf("</quadro02>") - quadros.indexOf("<quadro02>"));
    EXPECT_EQ(q02, QByteArray("<quadro02>\r\n\t\t<quadroJustificativa02>N\xc3\x83O EXISTEM RESTOS A "
                              "PAGAR.</quadroJustificativa02>\r\n\t"));
}

// The balances outside the budget by account, and the unpaid commitments
// carried over by year of origin: two units of 2019 under one year, and one
// of 2022 whose unit has no register row, written without a name and
// logged. A negative balance is written "0.00"; lists without rows (other
// values, treasury debts, other obligations) are left out. The module the
// section reads is freed with it.
TEST_F(QuadrosTest, AdvancesAndTheOriginsOfTheFloatingDebtByYearAndUnit) {
    orgaosEUnidades();
    // The balances are stored values, chosen to agree with the movements: -15 + 40 - 5 = 20 and
    // 200 + 80 - 60 = 220. The opening -15 is the negative balance written "0.00". Account 10 has
    // no amounts and serves as the target of the allotment record below.
    const struct {
        int extra;
        const char *balco, *balcoOxb, *rproc;
        double inicial, credito, debito, saldo;
    } contas[] = {{1, nullptr, "113110101", nullptr, -15, 40, 5, 20},
                  {4, nullptr, "218810101", nullptr, 200, 80, 60, 220},
                  {10, "321110101", "631100000", "N", 0, 0, 0, 0}};
    for (const auto& c : contas)
        insertRow(conexao(), s("EXTRA"),
                  {{s("EXTRA"), c.extra},
                   {s("EMPRESA"), 1},
                   {s("BALCO"), opcional(c.balco)},
                   {s("BALCO_OXB"), s(c.balcoOxb)},
                   {s("RPROC"), opcional(c.rproc)},
                   {s("SALDO_INICIAL"), c.inicial},
                   {s("CREDIT"), c.credito},
                   {s("DEBIT"), c.debito},
                   {s("SALDO"), c.saldo}});
    insertRow(conexao(), s("CONPLA_OXB"),
              {{s("BALCO"), s("113110101")}, {s("TITCO"), s("Adiantamentos & diárias")}});
    insertRow(conexao(), s("CONPLA_OXB"), {{s("BALCO"), s("218810101")}, {s("TITCO"), s("Consignações")}});
    // Links the commitments to their account: the DESPES rows name record 100, and its FICHA_EXTRA
    // names account 10.
    insertRow(conexao(), s("DESDIS"),
              {{s("FICHA"), 100},
               {s("EMPRESA"), 1},
               {s("EXTRA"), s("S")},
               {s("FICHA_EXTRA"), 10},
               {s("CODLO"), s("0102003")}});
    // Each commitment is dated on the first day of 2024, so its year of origin can come only from
    // ANO_RESTO. A year taken from the date would put the three under 2024. Unit "0999001" is the
    // one that orgaosEUnidades() does not register.
    const struct {
        qint64 pkemp;
        int ano;
        double valor;
        const char* unidade;
    } restos[] = {{1, 2019, 1000, "0102003"}, {2, 2019, 300, "0105001"}, {3, 2022, 80, "0999001"}};
    for (const auto& r : restos)
        insertRow(conexao(), s("DESPES"),
                  {{s("PKEMP"), r.pkemp},
                   {s("FICHA"), 100},
                   {s("ANO_RESTO"), r.ano},
                   {s("DATAE"), kInicio},
                   {s("VADEM"), r.valor},
                   {s("CODLO_ANT"), s(r.unidade)}});
    // A payment within the exercise on the first commitment alone; the other two have none.
    insertRow(conexao(), s("RATEIO_PAGAMENTO"),
              {{s("PKEMP"), 1}, {s("DTLAN"), QDate(2024, 4, 1)}, {s("VALOR"), 250}});

    gera(s("quadros.XML"));

    EXPECT_TRUE(test::sameFileContents(saida(s("quadros.XML")), esperado(s("quadros_origens.XML"))));
    // Looks for the entry instead of comparing the list, as other tables may report as well. The
    // whole list is printed on failure.
    EXPECT_TRUE(m_erros.contains(s("Unidade 0999001| TABUNIDADE|TABUNIDADE")))
        << m_erros.join(u'\n').toStdString();
    // Asked after gera() has returned and its generator is gone, so a module still alive at this
    // point would be a leak.
    EXPECT_EQ(resolucao::TdmQuadro4::Instancias(), 0);
}

// Decrees of supplementary credits, one per decree number with its funding
// summed by kind (a line of no credit kind counts as supplementary); the
// decree without vehicle and date is logged twice, the vehicle first, and
// written with the court's empty date. Special and extraordinary credits
// carry their law. Initial budget 1000, credits 300 (200 supplementary and
// 100 special) and annulments of -50 give a final allowance of 1250.
TEST_F(QuadrosTest, AdditionalCreditDecreesAndTheFinalAllowance) {
    // The initial budget belongs to record 50 alone. Records 51 and 52 start at zero and get their
    // allowance from credits.
    insertRow(conexao(), s("DESORC"), {{s("FICHA"), 50}, {s("DOTAC"), 1000}});
    const struct {
        int ficha;
        double dotac;
        const char* credito;
    } linhas[] = {{50, 1000, nullptr}, {51, 0, nullptr}, {52, 0, "ES"}};
    for (const auto& l : linhas)
        insertRow(conexao(), s("DESDIS"),
                  {{s("FICHA"), l.ficha}, {s("DOTAC"), l.dotac}, {s("CREDITO"), opcional(l.credito)}});
    // DECRETO is the key that the changes below refer to, DECRETONUM the number that is shown. The
    // expected entries name "102" and not key 2, so mixing them up would be noticed.
    const struct {
        int decreto, numero;
        QDate publicacao;
        const char* veiculo;
    } decretos[] = {{1, 101, QDate(2024, 3, 10), "Diário Oficial"},
                    {2, 102, QDate(), nullptr},
                    {3, 103, QDate(2024, 8, 1), "Jornal da Cidade"}};
    for (const auto& d : decretos)
        insertRow(conexao(), s("CADDECRETO"),
                  {{s("DECRETO"), d.decreto},
                   {s("DECRETONUM"), d.numero},
                   {s("DATAPUB"), d.publicacao},
                   {s("VEICPUB"), opcional(d.veiculo)},
                   {s("LEI"), 45},
                   {s("DTLEI"), QDate(2024, 2, 1)}});
    // Supplementary credits are 120 + 30 + 50 = 200; the 100 on record 52, marked "ES", is the
    // special one. With the -50 this gives 1000 + 300 - 50 = 1250. Decree 1 has two lines of
    // different kinds (IE 3 and 2), so its funding must show two sums.
    const struct {
        int ficha, decreto, ie;
        double valor;
    } alteracoes[] = {{50, 1, 3, 120}, {50, 1, 2, 30}, {51, 2, 1, 50}, {50, 2, 1, -50}, {52, 3, 2, 100}};
    for (const auto& a : alteracoes)
        insertRow(conexao(), s("DESALD"),
                  {{s("FICHA"), a.ficha}, {s("DECRETO"), a.decreto}, {s("IE"), a.ie}, {s("VALOR"), a.valor}});

    gera(s("quadros.XML"));

    EXPECT_TRUE(test::sameFileContents(saida(s("quadros.XML")), esperado(s("quadros_creditos.XML"))));
    // The plan's missing programmes follow the decree's two entries.
    EXPECT_EQ(
        m_erros,
        (QStringList{s(" DECRETO: \"102\"| VEÍCULO DE PUBLICAÇÃO NÃO INFORMADA.|MÓDULO CONTAS/DECRETOS"),
                     s(" DECRETO: \"102\"| DATA DE PUBLICAÇÃO NÃO INFORMADA.|MÓDULO CONTAS/DECRETOS"),
                     kSemProgramas}));
}

// The credits of one decree, as a document or a statement names them: its
// kind, its law and the decree's number.
QStringList creditosDoDocumento(const QString& arquivo, const QString& elemento, const QString& lei,
                                const std::function<QString(const QDomElement&)>& tipo) {
    // Gives one "kind|law|number" text per credit, such as "ESPECIAL|15/2023|7", so that documents
    // of different layout can be compared. The kind comes from a callback because one document
    // names it in an element and the others hold a single kind each.
    QFile f(arquivo);
    // Returns an entry that cannot match, naming the file, so that the comparison fails with a
    // readable cause.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("sem arquivo ") + arquivo};
    QDomDocument doc;
    doc.setContent(&f);
    QStringList creditos;
    const QDomNodeList nos = doc.elementsByTagName(elemento);
    for (int i = 0; i < nos.size(); ++i) {
        const QDomElement e = nos.at(i).toElement();
        // A missing law gives an empty part, as in "ESPECIAL||8". The number goes through toInt(),
        // so leading zeros make no difference.
        creditos << tipo(e) + u'|' + e.firstChildElement(lei).text() + u'|' +
                        QString::number(e.firstChildElement(QStringLiteral("numeroDecreto")).text().toInt());
    }
    // Sorted so that the order within a document does not matter; repeated credits stay and are
    // still counted.
    creditos.sort();
    return creditos;
}

// Decrees whose record keys differ from their numbers (keys 1 to 5, numbers
// 7, 123, 7, 50 and 8): the printed quadro 5, the annual accounts' quadro05
// and the month's two credit documents give the same numbers for the same
// special and extraordinary credits.
TEST_F(QuadrosTest, TheSpecialAndExtraordinaryCreditsCarryTheDecreesNumberInEveryDocument) {
    test::InsereMesDeCreditos(conexao());
    // Number 7 occurs under two laws, so the number alone does not identify a decree. Number 50
    // belongs to none of these credits, and 123 and 8 match none of the keys 1 to 5, so a key
    // written in place of the number fails the comparison.
    const QStringList esperados{s("ESPECIAL|15/2023|7"), s("ESPECIAL|16/2024|7"), s("ESPECIAL||8"),
                                s("EXTRAORDINÁRIO|15/2023|7"), s("EXTRAORDINÁRIO||123")};
    QStringList ordenados = esperados;
    ordenados.sort();

    // Keeps the report for inspection. The context holds its address, so it is declared before the
    // module that uses it and outlives it.
    report::RecordingReportService relatorios;
    resolucao::ContextoModulo contexto;
    contexto._Conexao = &conexao();
    contexto._Exercicio = s("2024");
    contexto.relatorios = &relatorios;
    resolucao::TdmQuadro5 quadro5(contexto);
    // Has to run before the loop below: it fills the dataset for block B and shows the report.
    quadro5.Imprimir();
    QStringList impressos;
    QStringList linhas;
    dataset::DataSet& b = quadro5.cdsQuadro5B;
    for (b.first(); !b.eof(); b.next()) {
        const QString decreto = b.fieldByName(u"DECRETO").asString();
        // Same form as the expected entries; the kind is trimmed so that surrounding blanks do not
        // spoil the comparison.
        impressos << b.fieldByName(u"TIPOCREDITO").asString().trimmed() + u'|' +
                         b.fieldByName(u"LEI").asString() + u'|' + decreto;
        // The law and the number as they follow each other among the page's texts. The closing bar
        // keeps number 7 from being found in a longer one such as 70.
        linhas << b.fieldByName(u"LEI").asString() + u'|' + decreto + u'|';
    }
    impressos.sort();
    EXPECT_EQ(impressos, ordenados);
    ASSERT_EQ(relatorios.shown.size(), 1);
    QStringList paginas;
    const report::RenderedReport& impresso = relatorios.shown.last().report;
    for (qsizetype i = 0; i < impresso.pageCount(); ++i)
        paginas += impresso.pageTexts(i);
    // The texts of the pages are joined with the same bar, and the search starts at the heading of
    // block B, so a match in an earlier block does not count. A row that is not found gives -1,
    // which also fails the comparison.
    const QString texto = paginas.join(u'|');
    const qsizetype blocoB = texto.indexOf(s("BLOCO B"));
    ASSERT_GE(blocoB, 0);
    for (const QString& linha : linhas)
        EXPECT_TRUE(texto.indexOf(u'|' + linha, blocoB) > blocoB) << linha.toStdString();

    gera(s("quadros.XML"));
    EXPECT_EQ(creditosDoDocumento(saida(kDocumento), s("especiaisExtraordinariosQ05"), s("leiAutorizativa"),
                                  [](const QDomElement& e) {
                                      return e.firstChildElement(QStringLiteral("tipoCredito")).text();
                                  }),
              ordenados);

    QStringList dosDocumentos;
    // Each document holds one kind, so the kind is given here rather than read. The generators are
    // created with new and handed to a unique_ptr in the loop, which deletes each at the end of
    // its turn.
    const struct {
        TGeradorCredito* gerador;
        const char *elemento, *tipo;
    } documentos[] = {
        {new TdmXML_Credito_Especial(*m_dm), "creditoEspecial", "ESPECIAL"},
        {new TdmXML_Credito_Extraordinario(*m_dm), "creditoExtraordinario", "EXTRAORDINÁRIO"},
    };
    for (const auto& d : documentos) {
        std::unique_ptr<TGeradorCredito> g(d.gerador);
        g->OnBar1 = [](QObject*, bool, int) {};
        g->OnBar2 = [](QObject*, bool, int) {};
        g->OnErro = m_log.handler();
        g->OnAtualiza = [](QObject*, bool) {};
        g->_Exercicio = s("2024");
        g->_Local = m_saida.path() + u'/';
        g->_Mes = s("03");
        // Returns the file's name without its folder, hence saida() when it is read back.
        const QString arquivo = g->GeraCredito();
        const QString tipo = s(d.tipo);
        dosDocumentos += creditosDoDocumento(saida(arquivo), s(d.elemento), s("lei"),
                                             [tipo](const QDomElement&) { return tipo; });
    }
    // The two parts were sorted on their own; the joined list needs sorting again before it is
    // compared.
    dosDocumentos.sort();
    EXPECT_EQ(dosDocumentos, ordenados);
}

// From 2026 the plan is read from the planning module's lists. Only the
// programmes with an allowance or allotment are listed, each action once
// with its final allowance and liquidation from the budget and its goal
// reached from the plan; an action without budget execution has zero
// amounts, a programme without indicators says so. The bar is scaled to the
// programmes and steps once per programme and once at the end.
TEST_F(QuadrosTest, ThePlanFrom2026ByProgrammeWithIndicatorsAndActions) {
    data::TFDQuery q(conexao());
    // Replaces the 2024 set by the constructor, so that the client's year agrees with the exercise
    // passed to gera().
    q.setSql(s("UPDATE CADCLI SET MEXER = '2026'"));
    q.execSql();
    // Programmes 0001 and 0004 are to be listed. Programme 0002 has neither allotment nor
    // allowance, and 0003 has an allotment, but its action is marked "N" for the plan.
    const struct {
        const char *programa, *nome;
        int chave;
    } programas[] = {{"0001", "Saúde Básica", 1},
                     {"0002", "Sem Orçamento", 2},
                     {"0003", "Fora do Plano", 3},
                     {"0004", "Apoio Administrativo", 4}};
    for (const auto& p : programas)
        insertRow(conexao(), s("TABPROGRAMA"),
                  {{s("PROGRAMA"), s(p.programa)}, {s("NOME"), s(p.nome)}, {s("PK_TABPROGRAMA"), p.chave}});
    // Action "1005" has no allotment record, so it appears with zero amounts beside "2001", which
    // has one.
    const struct {
        int chave;
        const char* programa;
        int fkPrograma;
        const char *ppa, *projativ, *nome;
    } acoes[] = {{1, "0001", 1, "S", "2001", "Atenção Básica"},
                 {2, "0001", 1, "S", "1005", "Construção de UBS"},
                 {3, "0002", 2, "S", "2002", "Sem Orçamento"},
                 {4, "0003", 3, "N", "2003", "Fora do Plano"},
                 {5, "0004", 4, "S", "2004", "Apoio"}};
    for (const auto& a : acoes) {
        const char* nomePrograma = nullptr;
        // Compares the text and not the pointers. Each action names a programme from the table
        // above, so the name is found for every row.
        for (const auto& p : programas)
            if (qstrcmp(p.programa, a.programa) == 0)
                nomePrograma = p.nome;
        insertRow(conexao(), s("TESTE_PLA_PPA_LISTA_ACOES"),
                  {{s("PK_PLA_PPAACOES"), a.chave},
                   {s("PROGRAMA"), s(a.programa)},
                   {s("NOMEPROGRAMA"), s(nomePrograma)},
                   {s("FK_TABPROGRAMA"), a.fkPrograma},
                   {s("PPA"), s(a.ppa)},
                   {s("PROJATIV"), s(a.projativ)},
                   {s("NOMEPROJATIV"), s(a.nome)}});
        insertRow(conexao(), s("TABPROJATIV"), {{s("PROJATIV"), s(a.projativ)}, {s("NOME"), s(a.nome)}});
    }
    insertRow(
        conexao(), s("DESDIS"),
        {{s("FICHA"), 30}, {s("PROGRAMA"), s("0001")}, {s("FK_TABPROGRAMA"), 1}, {s("PROJATIV"), s("2001")}});
    insertRow(
        conexao(), s("DESDIS"),
        {{s("FICHA"), 31}, {s("PROGRAMA"), s("0003")}, {s("FK_TABPROGRAMA"), 3}, {s("PROJATIV"), s("2003")}});
    insertRow(conexao(), s("DESORC"),
              {{s("FICHA"), 40}, {s("PROGRAMA"), s("0004")}, {s("FK_TABPROGRAMA"), 4}});
    // The final allowance is 1000 + 250.50 = 1250.50, with 800 liquidated. The two dates are the
    // limits of the 2026 exercise.
    insertRow(conexao(), s("TESTE_DESPESA_NIVEL"),
              {{s("FICHA"), 30},
               {s("DATA_INICIAL"), QDate(2026, 1, 1)},
               {s("DATA_FINAL"), QDate(2026, 12, 31)},
               {s("DOTAC"), 1000},
               {s("ALTDO"), 250.5},
               {s("LIQATUAL"), 800}});
    // The goals reached, 75 and 10, are tied to the actions by key. The second belongs to the
    // action without budget execution, which shows that the goal does not depend on it.
    insertRow(conexao(), s("PLA_PPA_ACOES_EXEC"), {{s("FK_PLA_PPAACOES"), 1}, {s("INDICEDEZ"), 75}});
    insertRow(conexao(), s("PLA_PPA_ACOES_EXEC"), {{s("FK_PLA_PPAACOES"), 2}, {s("INDICEDEZ"), 10}});
    // The indicator of programme 0001 counts for the plan. The one of 0004 is marked "N", which
    // makes 0004 the programme without indicators.
    insertRow(conexao(), s("TESTE_PLA_PPA_LISTA_METAS"),
              {{s("PK_PLA_PPAMETAS"), 1},
               {s("PROGRAMA"), s("0001")},
               {s("PPA"), s("S")},
               {s("DESCRICAO"), s("Cobertura vacinal")}});
    insertRow(conexao(), s("TESTE_PLA_PPA_LISTA_METAS"),
              {{s("PK_PLA_PPAMETAS"), 2},
               {s("PROGRAMA"), s("0004")},
               {s("PPA"), s("N")},
               {s("DESCRICAO"), s("Fora do plano")}});

    gera(s("quadros.XML"), s("2026"));

    EXPECT_TRUE(test::sameFileContents(saida(s("quadros.XML")), esperado(s("quadros_plano.XML"))));
    EXPECT_TRUE(m_erros.isEmpty());
    // The first total is set for the whole document, the second when the plan rescales the bar to
    // its two listed programmes.
    EXPECT_EQ(m_totais, (QList<int>{TdmXML_Contas_Anuais::kPartesBarra, 2}));
}

// The pension quadros, read from the packets their screens store.
class QuadroPrevidenciaTest : public QuadrosTest {
protected:
    // Turns a packet's constant name into the path that GravaPacote() writes to.
    static QString pacote(const char16_t* nome) { return resolucao::CaminhoPacote(QString::fromUtf16(nome)); }

    // One section of a whole document, "quadro08" or "quadro09".
    QByteArray secao(const QByteArray& nome) {
        // Generates the whole document on each call and overwrites quadros.XML, so a test can
        // store further packets and ask again. Errors of earlier calls stay in m_erros.
        gera(s("quadros.XML"));
        QFile f(saida(s("quadros.XML")));
        f.open(QIODevice::ReadOnly);
        const QByteArray todos = f.readAll();
        const QByteArray fechamento = "\t</" + nome + ">\r\n";
        const qsizetype inicio = todos.indexOf("\t<" + nome + ">");
        const qsizetype fim = todos.indexOf(fechamento);
        // The slice runs from the tab before the opening tag to the line break after the closing
        // one. If either tag is missing the result is empty, which fails a comparison instead of
        // giving a wrong slice.
        return inicio < 0 || fim < 0 ? QByteArray() : todos.mid(inicio, fim + fechamento.size() - inicio);
    }

    // The section's element names at one depth of indentation, in order.
    static QStringList elementos(const QByteArray& secao, int tabs) {
        // A line counts if exactly this many tabs come before "<", so deeper levels and closing
        // tags are passed over. For three tabs and blocoAQ08 the ">" is at position 13, and 13 - 3
        // - 1 = 9 characters are taken. The slash of a self-closed element is removed, so empty
        // and filled elements look the same.
        QStringList nomes;
        const QByteArray inicio = QByteArray(tabs, '\t') + '<';
        for (const QByteArray& linha : secao.split('\n'))
            if (linha.startsWith(inicio) && linha.at(tabs + 1) != '/')
                nomes << QString::fromUtf8(linha.mid(tabs + 1, linha.indexOf('>') - tabs - 1)).remove(u'/');
        return nomes;
    }
};

// Quadro 08, read from the packets the quadro 8 screen stores.
class Quadro08Test : public QuadroPrevidenciaTest {
protected:
    QByteArray quadro08() { return secao("quadro08"); }

    // Picks this table's entries out of those of the whole document and keeps their order, which
    // the tests index into.
    QStringList errosDoQuadro() const {
        QStringList erros;
        for (const QString& e : m_erros)
            if (e.contains(u"QUADRO 08") || e.startsWith(u" LEI: "))
                erros << e;
        return erros;
    }
};

TEST_F(Quadro08Test, ThePacketsAsTheScreenFirstStoresThemGiveTheWholeSectionAndItsLog) {
    // A temporary module, used for its effect of storing the packets with their first content;
    // gera() reads them afterwards.
    resolucao::TDMQuadro08_073_2018().CARREGAR_XML();
    QFile esperadoQ08(esperado(s("quadro08_tela.xml")));
    ASSERT_TRUE(esperadoQ08.open(QIODevice::ReadOnly));
    EXPECT_EQ(quadro08(), esperadoQ08.readAll());

    const QStringList erros = errosDoQuadro();
    // One entry for the law, then 3 blocks x 13 months x 2 dates = 78, the thirteenth salary
    // counting as a month. Each block takes 26 entries, so block B starts at index 27 and block C
    // ends at 78.
    ASSERT_EQ(erros.size(), 1 + 78);
    EXPECT_EQ(erros[0], s(" LEI: \"\"| DATA DA LEI NÃO INFORMADA.|OXB QJ >> RESOL. 073/2018 >> QUADRO 08"));
    const QString a = s("OXB QJ >> RESOL. 073/2018 >> QUADRO 08 >> BLOCO A >> MÊS: ");
    EXPECT_EQ(erros[1], a + s("\"Janeiro\"| DATA DO VENCIMENTO NÃO INFORMADO.|"));
    EXPECT_EQ(erros[2], a + s("\"Janeiro\"| DATA DO REPASSE NÃO INFORMADO.|"));
    EXPECT_EQ(erros[27], s("OXB QJ >> RESOL. 073/2018 >> QUADRO 08 >> BLOCO B >> MÊS: \"Janeiro\"| DATA DO "
                           "VENCIMENTO NÃO INFORMADO.|"));
    EXPECT_EQ(erros[78], s("OXB QJ >> RESOL. 073/2018 >> QUADRO 08 >> BLOCO C >> MÊS: \"13º Salário\"| DATA "
                           "DO REPASSE NÃO INFORMADO.|"));
}

TEST_F(Quadro08Test, WithoutTheMainPacketOnlyTheJustificationIsWritten) {
    // Block A is stored with a month that has no dates. Without the main packet it is neither
    // written nor checked, hence the empty list of errors.
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro8A), resolucao::CamposQuadro8Mensal(false),
                      {{s("Janeiro")}});
    EXPECT_EQ(quadro08(), QByteArray("\t<quadro08>\r\n\t\t<quadroJustificativa08>") +
                              "NÃO POSSUI INFORMAÇÃO</quadroJustificativa08>\r\n\t</quadro08>\r\n");
    EXPECT_TRUE(errosDoQuadro().isEmpty());
}

TEST_F(Quadro08Test, MonthRowsAreWrittenInStoredOrderByTheirCaptionsBeginning) {
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro8), resolucao::CamposQuadro8Principal(),
                      {{s("L1"), QDate(2020, 5, 4), 11.0, 14.0, 99.0}});
    // The cases are a lower-case caption, months out of calendar order, a repeated month and a row
    // without a caption. The last row alone has amounts and dates.
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro8A), resolucao::CamposQuadro8Mensal(false),
                      {{s("janeiro")},
                       {s("13º Salário")},
                       {QVariant()},
                       {s("Junho")},
                       {s("Junho")},
                       {s("Fevereiro")},
                       {s("Janeiro"), 1234.5, {}, {}, {}, {}, QDate(2024, 2, 10), QDate(2024, 2, 15)}});
    const QByteArray secao = quadro08();
    // Blocks B and C have no packet and are absent, while block D is written even without one.
    EXPECT_EQ(elementos(secao, 3), (QStringList{s("informacoesQ08"), s("blocoAQ08"), s("blocoDQ08")}));
    // The first 13 names at this depth come before block A and are skipped. Seven rows give six
    // month elements: the one without a caption writes nothing, and repeated months are not
    // merged.
    EXPECT_EQ(elementos(secao, 4).mid(13),
              (QStringList{s("janeiroRetida"), s("salario13Retida"), s("junhoRetida"), s("junhoRetida"),
                           s("fevereiroRetida"), s("janeiroRetida"), s("parcelamentosDQ08")}));
    // The pensioners' own rate reaches no element.
    EXPECT_TRUE(secao.contains("<aliquotaInativosPensionistas>14.00</aliquotaInativosPensionistas>"));
    EXPECT_FALSE(secao.contains("99.00"));
    EXPECT_TRUE(secao.contains("<valorBaseCalculo>1234.50</valorBaseCalculo>"));
    EXPECT_TRUE(secao.contains("<dataVencimento>2024-02-10</dataVencimento>\r\n\t\t\t\t\t<dataRepasse>"
                               "2024-02-15</dataRepasse>"));
    // Every row is checked, also the one that names no month.
    EXPECT_EQ(errosDoQuadro().size(), 12);
}

TEST_F(Quadro08Test, EachAgreementListsItsOwnPaymentsOnly) {
    using resolucao::CamposQuadro8Acordos;
    // One row without values is enough for the section to be written, as opposed to a main packet
    // that does not exist.
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro8), resolucao::CamposQuadro8Principal(), {{}});
    // The first value is the agreement's code, the second the payment's order. The payments of
    // agreement 1 are not stored next to each other, so they have to be gathered by code.
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro8D2), resolucao::CamposQuadro8Pagamentos(),
                      {{1, 1, QDate(2024, 3, 1), 10.0, 90.0},
                       {2, 1, QDate(2024, 3, 2), 5.0, 5.0},
                       {1, 2, QDate(2024, 4, 1), 10.0, 80.0}});
    // Payments without their agreements are listed nowhere.
    EXPECT_EQ(elementos(quadro08(), 5), QStringList());

    // Stored after the first run, so the second call sees the same payments, now with their
    // agreements. The third has no code and therefore no payment can belong to it.
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro8D), CamposQuadro8Acordos(),
                      {{1, s("T1"), QDate(2024, 1, 1), 100.0, 1.0, 12, 1.5, s("Origem"), 2.0, 103.0},
                       {2, s("T2"), QDate(2024, 1, 2), 10.0, {}, 0, 2.0, s("Outra")},
                       {QVariant(), s("T3"), QDate(2024, 1, 3), {}, {}, {}, 1.0, s("Sem código")}});
    const QByteArray secao = quadro08();
    EXPECT_EQ(secao.count("<pagamentoDQ08>"), 3);
    // The term numbers serve as borders: payments follow the number of their agreement, so those
    // between T2 and T3 belong to T2.
    const qsizetype segundo = secao.indexOf("<numeroTermo>T2</numeroTermo>");
    const qsizetype terceiro = secao.indexOf("<numeroTermo>T3</numeroTermo>");
    EXPECT_EQ(secao.left(segundo).count("<pagamentoDQ08>"), 2);
    EXPECT_EQ(secao.mid(segundo, terceiro - segundo).count("<pagamentoDQ08>"), 1);
    EXPECT_TRUE(secao.mid(terceiro).contains("<pagamentosDQ08/>"));
    EXPECT_TRUE(secao.contains("<indiceAtualizacao>1.5</indiceAtualizacao>"));
    EXPECT_TRUE(secao.contains("<numeroParcelas>12</numeroParcelas>"));
    // The second agreement has zero instalments and the third none given; both are written as 1.
    EXPECT_EQ(secao.count("<numeroParcelas>1</numeroParcelas>"), 2);
    EXPECT_EQ(secao.count("<dataVencimento>1</dataVencimento>"), 3);
}

// Our schema types quadro 08 element by element: the document it takes
// with an unknown element, an element out of its place or a comma in an
// amount is refused.
TEST_F(Quadro08Test, TheSchemaRefusesAnUnknownElementAnElementOutOfOrderAndACommaInAnAmount) {
    resolucao::TDMQuadro08_073_2018().CARREGAR_XML();
    // Stored after the screen's packets so that the document has an agreement with a payment,
    // whose amount the last case alters.
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro8D), resolucao::CamposQuadro8Acordos(),
                      {{1, s("T1"), QDate(2024, 1, 1), 100.0, 1.0, 12, 1.5, s("Origem"), 2.0, 103.0}});
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro8D2), resolucao::CamposQuadro8Pagamentos(),
                      {{1, 1, QDate(2024, 3, 1), 10.0, 90.0}});
    const QByteArray secao = quadro08(); // the whole document holds to the schema
    ASSERT_TRUE(secao.contains("<pagamentoDQ08>"));
    // The whole document and not the section, as the schema describes the document.
    const QByteArray documento = test::readBytes(saida(kDocumento));
    const QString esquema = test::testFile(QStringLiteral("submission/xml/data/contas_anuais.xsd"));
    // Each case changes one thing: the second swaps two elements with equal amounts, so that only
    // their order is wrong.
    const struct {
        const char* falha;
        QByteArray de, para;
    } casos[] = {
        {"unknown element", "<blocoDQ08>", "<blocoXQ08/><blocoDQ08>"},
        {"out of order",
         "<valorBaseCalculo>0.00</valorBaseCalculo>\r\n\t\t\t\t\t<valorRetido>0.00</valorRetido>",
         "<valorRetido>0.00</valorRetido>\r\n\t\t\t\t\t<valorBaseCalculo>0.00</valorBaseCalculo>"},
        {"comma in an amount", "<valorParcela>10.00</valorParcela>", "<valorParcela>10,00</valorParcela>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falha);
        // Without this check, a text that no longer occurs would leave the document unaltered, and
        // the failure would seem to be the schema's.
        ASSERT_TRUE(documento.contains(c.de));
        const QString alterado = saida(s("alterado.XML"));
        QFile f(alterado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Works on a copy, so each case starts from the accepted document. The replacement applies
        // to every place where the text occurs.
        f.write(QByteArray(documento).replace(c.de, c.para));
        // Closed before validation, so that the validator reads the complete file.
        f.close();
        EXPECT_FALSE(test::validatesAgainstSchema(alterado, esquema));
    }
}

// Quadro 09, read from the packets the quadro 9 screen stores.
class Quadro09Test : public QuadroPrevidenciaTest {
protected:
    QByteArray quadro09() { return secao("quadro09"); }

    QStringList errosDoQuadro() const {
        QStringList erros;
        for (const QString& e : m_erros)
            if (e.contains(u"QUADRO 09"))
                erros << e;
        return erros;
    }

    // Block A with one month, its dates given: no entry of its own.
    void janeiro() {
        // Needed by tests of other blocks, since without a packet for block A the section holds
        // only its justification.
        test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro9A), resolucao::CamposMensais(false),
                          {{s("Janeiro"), 10.0, 1.0, {}, {}, {}, QDate(2024, 2, 10), QDate(2024, 2, 15)}});
    }
};

TEST_F(Quadro09Test, ThePacketsAsTheScreenFirstStoresThemGiveTheWholeSectionAndItsLog) {
    resolucao::TDMQuadro09_073_2018().CARREGAR_XML();
    QFile esperadoQ09(esperado(s("quadro09_tela.xml")));
    ASSERT_TRUE(esperadoQ09.open(QIODevice::ReadOnly));
    EXPECT_EQ(quadro09(), esperadoQ09.readAll());

    const QStringList erros = errosDoQuadro();
    // 2 blocks x 13 months x 2 dates = 52, so block B starts at index 26. Unlike quadro 08, there
    // is no entry for a law ahead of them.
    ASSERT_EQ(erros.size(), 52);
    const QString a = s("OXB QJ >> RESOL. 073/2018 >> QUADRO 09 >> BLOCO A >> MÊS: ");
    EXPECT_EQ(erros[0], a + s("\"Janeiro\"| DATA DO VENCIMENTO NÃO INFORMADO.|"));
    EXPECT_EQ(erros[1], a + s("\"Janeiro\"| DATA DO REPASSE NÃO INFORMADO.|"));
    EXPECT_EQ(erros[26], s("OXB QJ >> RESOL. 073/2018 >> QUADRO 09 >> BLOCO B >> MÊS: \"Janeiro\"| DATA DO "
                           "VENCIMENTO NÃO INFORMADO.|"));
    EXPECT_EQ(erros[51], s("OXB QJ >> RESOL. 073/2018 >> QUADRO 09 >> BLOCO B >> MÊS: \"13º Salário\"| DATA "
                           "DO REPASSE NÃO INFORMADO.|"));
}

TEST_F(Quadro09Test, WithoutBlockAOnlyTheJustificationIsWritten) {
    // Block B's month has no dates and would be logged if it were read; the missing block A
    // prevents that.
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro9B), resolucao::CamposMensais(true),
                      {{s("Janeiro")}});
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro9C), resolucao::CamposAcordos(), {{1, s("T1")}});
    EXPECT_EQ(quadro09(), QByteArray("\t<quadro09>\r\n\t\t<quadroJustificativa09>") +
                              "NÃO POSSUI INFORMAÇÃO</quadroJustificativa09>\r\n\t</quadro09>\r\n");
    EXPECT_TRUE(errosDoQuadro().isEmpty());
}

TEST_F(Quadro09Test, AnEmptyBlockAWithoutBlockBGivesEmptyListsOnly) {
    // A packet without rows is not the same as no packet: block A is written empty instead of the
    // justification. Block B, which has no packet, is absent, and block C appears with an empty
    // list.
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro9A), resolucao::CamposMensais(false), {});
    EXPECT_EQ(quadro09(),
              QByteArray("\t<quadro09>\r\n\t\t<quadroDados09>\r\n\t\t\t<blocoAQ09/>\r\n"
                         "\t\t\t<blocoCQ09>\r\n\t\t\t\t<parcelamentosCQ09/>\r\n\t\t\t</blocoCQ09>\r\n"
                         "\t\t</quadroDados09>\r\n\t</quadro09>\r\n"));
    EXPECT_TRUE(errosDoQuadro().isEmpty());
}

TEST_F(Quadro09Test, EachAgreementListsItsOwnNumberedPaymentsAndEveryBlankIsLogged) {
    janeiro();
    // The cases are two payments of agreement 1 that are not adjacent, one of agreement 2 without
    // number and date, and one for code 9, which no agreement has.
    test::GravaPacote(*m_dm, pacote(resolucao::kPacoteQuadro9C2), resolucao::CamposPagamentos(),
                      {{1, 1, QDate(2024, 3, 1), 10.0, 90.0},
                       {2, QVariant(), QVariant(), 5.0, 5.0},
                       {9, 1, QDate(2024, 3, 2), 7.0, 7.0},
                       {1, 2, QDate(2024, 4, 1), 10.0, 80.0}});
    // Payments without their agreements are listed nowhere.
    EXPECT_EQ(quadro09().count("<pagamentoCQ09>"), 0);

    // The first run has already added entries, and the list is compared whole at the end, so it
    // has to start empty for the second.
    m_erros.clear();
    test::GravaPacote(
        *m_dm, pacote(resolucao::kPacoteQuadro9C), resolucao::CamposAcordos(),
        {{1, s("T1"), QDate(2024, 1, 1), 100.0, 1.0, 12, 1.5, s("Origem"), 2.0, 103.0, QDate(2024, 5, 5)},
         {2, {}, {}, {}, {}, 0},
         {3, s("T3"), QDate(2024, 1, 3), {}, {}, {}, 1.0, s("Sem pagamentos")}});
    const QByteArray secao = quadro09();
    // The second agreement has a blank term number and cannot be searched for by it, so its start
    // is taken as the next opening tag after T1.
    const qsizetype segundo =
        secao.indexOf("<parcelamentoCQ09>", secao.indexOf("<numeroTermo>T1</numeroTermo>"));
    const qsizetype terceiro = secao.indexOf("<numeroTermo>T3</numeroTermo>");
    ASSERT_GT(segundo, 0);
    ASSERT_GT(terceiro, segundo);
    EXPECT_EQ(secao.left(segundo).count("<pagamentoCQ09>"), 2);
    EXPECT_TRUE(
        secao.left(segundo).contains("<pagamentoCQ09>\r\n\t\t\t\t\t\t\t\t<numeroOrdem>2</numeroOrdem>\r\n"
                                     "\t\t\t\t\t\t\t\t<dataRepasse>2024-04-01</dataRepasse>\r\n"
                                     "\t\t\t\t\t\t\t\t<valorParcela>10.00</valorParcela>\r\n"
                                     "\t\t\t\t\t\t\t\t<saldoDivida>80.00</saldoDivida>\r\n"));
    // The payment without its number is not written: the list stays empty.
    const QByteArray dois = secao.mid(segundo, terceiro - segundo);
    EXPECT_TRUE(dois.contains("<pagamentosCQ09/>"));
    EXPECT_TRUE(dois.contains("<numeroTermo></numeroTermo>"));
    // The missing date is logged and still written as a fixed one, while the term number and the
    // index stay empty.
    EXPECT_TRUE(dois.contains("<dataTermo>2017-12-31</dataTermo>"));
    EXPECT_TRUE(dois.contains("<indiceAtualizacao></indiceAtualizacao>"));
    // No payment: the general information alone.
    EXPECT_FALSE(secao.mid(terceiro).contains("pagamentosCQ09"));
    // Agreement 2 keeps its list element because a payment names it, even though that payment is
    // not written. No payment names agreement 3, so it has no list at all, unlike quadro 08, where
    // an agreement without payments gets an empty one.
    EXPECT_EQ(elementos(secao, 6),
              (QStringList{s("informacoesGeraisCQ09"), s("pagamentosCQ09"), s("informacoesGeraisCQ09"),
                           s("pagamentosCQ09"), s("informacoesGeraisCQ09")}));
    EXPECT_TRUE(secao.contains("<indiceAtualizacao>1.5</indiceAtualizacao>"));
    EXPECT_TRUE(secao.contains("<numeroParcelas>12</numeroParcelas>"));
    EXPECT_EQ(secao.count("<numeroParcelas>1</numeroParcelas>"), 2);
    // One for each of the three agreements, including the blank one.
    EXPECT_EQ(secao.count("<dataVencimento>1</dataVencimento>"), 3);
    // The order written differs from the order stored: the packet holds 100, 1, 2 and 103, while
    // here the 2.00 of the insured comes before the 1.00 of additions. The total agrees: 100 + 2 +
    // 1 = 103.
    EXPECT_TRUE(secao.contains("<contribuicoesEnte>100.00</contribuicoesEnte>\r\n"
                               "\t\t\t\t\t\t\t<contribuicoesSegurados>2.00</contribuicoesSegurados>\r\n"
                               "\t\t\t\t\t\t\t<acrescimosLegais>1.00</acrescimosLegais>\r\n"
                               "\t\t\t\t\t\t\t<totalConfessado>103.00</totalConfessado>\r\n"));

    const QString c = s("OXB QJ >> RESOL. 073/2018 >> QUADRO 09 >> BLOCO C.|");
    // The first four entries come from the blank second agreement, the last from its payment,
    // which is checked although it is not written. The third agreement gives its number, date,
    // origin and index, and its blank amounts add no entry.
    EXPECT_EQ(errosDoQuadro(),
              (QStringList{c + s(" Nº DO TERMO NÃO INFORMADO.|"), c + s(" DATA DO TERMO NÃO INFORMADO.|"),
                           c + s(" ORIGEM DA DIVIDA NÃO INFORMADO.|"), c + s(" INDICE NÃO INFORMADO.|"),
                           c + s(" DATA DO REPASSE NÃO INFORMADO.|")}));
}

} // namespace
} // namespace zuvera::xml
