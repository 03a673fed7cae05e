/*
 * Runs the two generators of PPA.XML, TdmXML_PPA and TdmXML_PPA_2026, against a database filled by
 * the tests, and checks the document, the error log and the progress events. GeradorPpaTest owns
 * the database, the output directory and the recorders. A fixture per generator adds plano(),
 * which fills the plan's tables, and gerador(), which wires a new generator to the recorders. The
 * tables have to be filled before GERA_PPA_XML runs; its output is then compared with expected
 * files or searched for single elements. Two tests stand apart: one looks generators up by
 * exercise, the other checks CodigoNaLista alone.
 */
#include "data/erros.h"
#include "data/global_data.h"
#include "submission/xml/erro_xml.h"
#include "submission/xml/log_erro_xml.h"
#include "submission/xml/ppa/gerador_ppa.h"
#include "submission/xml/ppa/registro_ppa.h"
#include "submission/xml/registro_geradores.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/xml_schema.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zuvera::xml {
namespace {

QString esperado(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/ppa/expected/") + nome);
}

// The text of the first element of that tag after `desde`.
QByteArray elemento(const QByteArray& documento, const QByteArray& tag, qsizetype desde) {
    // Matches the bare opening tag only, so an element written self-closed is passed over and the
    // next one with text is found.
    const QByteArray abre = '<' + tag + '>';
    const qsizetype inicio = documento.indexOf(abre, desde);
    // A caller may pass the result of another indexOf, which is -1 when its anchor is not there.
    // Qt counts a negative start from the end of the array, so without this test a missing anchor
    // could yield some other element's text.
    if (desde < 0 || inicio < 0)
        return "(ausente)";
    const qsizetype texto = inicio + abre.size();
    return documento.mid(texto, documento.indexOf("</" + tag + '>', texto) - texto);
}

QString esquema() {
    return test::testFile(QStringLiteral("submission/xml/data/ppa.xsd"));
}

// Holds what both plan fixtures share. The derived class chooses the exercise through the
// constructor; the same number goes to the database, to MEXER and to the generator's _Exercicio,
// so the three agree until a test changes them.
class GeradorPpaTest : public ::testing::Test {
protected:
    explicit GeradorPpaTest(int exercicio = 2024)
        : m_exercicio(exercicio) {
        // The order matters: the database is added before the data module is created, and linhas()
        // needs that module's connection.
        m_installation.addDatabase(exercicio);
        m_dm = std::make_unique<TDM>();
        // Entity 1 is the only one registered, so an action row that names entity 99 refers to
        // none.
        linhas(QStringLiteral("CADCLI"), {QStringLiteral("EMPRESA"), QStringLiteral("MEXER")},
               {{1, QString::number(exercicio)}});
        linhas(QStringLiteral("TABEMPRESA"),
               {QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP"),
                QStringLiteral("CPF_AUTORID")},
               {{1, QStringLiteral("Prefeitura Municipal de Vale Verde"), QStringLiteral("0042"),
                 QStringLiteral("123.456.789-09")}});
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }
    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    // Rows of one table, a list of values per row in the columns' order.
    void linhas(const QString& tabela, const QStringList& colunas, const std::vector<QVariantList>& valores) {
        // Values are paired with columns by position. Each row needs at least as many values as
        // there are columns, or linha[i] runs past the end of the list. An empty pair of braces in
        // a row is a QVariant without a value.
        for (const QVariantList& linha : valores) {
            test::RowBuilder row(conexao(), tabela);
            for (qsizetype i = 0; i < colunas.size(); ++i)
                row.set(colunas[i], linha[i]);
            row.insert();
        }
    }

    // The registries both plans share: programmes, actions, units.
    void cadastros() {
        // The texts carry what an XML writer has to cope with: accents, an ampersand to escape, a
        // line break and a comma. Programme 0003 is registered here but belongs to neither plan:
        // the older one marks it N, the newer lists do not name it.
        linhas(
            QStringLiteral("TABPROGRAMA"),
            {QStringLiteral("PROGRAMA"), QStringLiteral("PK_TABPROGRAMA"), QStringLiteral("NOME"),
             QStringLiteral("PUBLICO"), QStringLiteral("OBJETIVO"), QStringLiteral("CLASSIF")},
            {
                {QStringLiteral("0001"), 101, QStringLiteral("Saúde para todos"), QStringLiteral("População"),
                 QStringLiteral("Ampliar o atendimento\r\nem 1,5 mil consultas"), QStringLiteral("1")},
                {QStringLiteral("0099"), 102, QStringLiteral("Água & esgoto"), QStringLiteral("Moradores"),
                 QStringLiteral("Levar água"), QStringLiteral("9")},
                {QStringLiteral("0003"), 103, QStringLiteral("Fora do plano"), {}, {}, QStringLiteral("2")},
                {QStringLiteral("0004"), 104, QStringLiteral("Gestão"), {}, {}, QStringLiteral("4")},
            });
        // Action 1002 has no unit of measure and no indicator text, and 2003 has no type, so
        // absent values go through the generator beside filled ones.
        linhas(QStringLiteral("TABPROJATIV"),
               {QStringLiteral("PROJATIV"), QStringLiteral("PK_TABPROJATIV"), QStringLiteral("NOME"),
                QStringLiteral("TIPO"), QStringLiteral("CODCADUNIMEDIDA"), QStringLiteral("INDICADOR")},
               {
                   {QStringLiteral("2001"), 201, QStringLiteral("Manutenção da UBS"), 2, 1,
                    QStringLiteral("Atender\n500 pessoas")},
                   {QStringLiteral("1002"), 202, QStringLiteral("Construção de posto"), 1, {}, {}},
                   {QStringLiteral("2003"),
                    203,
                    QStringLiteral("Rede de água"),
                    {},
                    2,
                    QStringLiteral("Ligar casas")},
               });
        // Units 1 and 2 exist and 9 does not, which is what the older plan's goal named Sem
        // unidade depends on.
        linhas(QStringLiteral("PPA_CADUNIMEDIDA"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
               {{1, QStringLiteral("Pessoa")}, {2, QStringLiteral("Percentual")}});
        linhas(QStringLiteral("TABORGAO"),
               {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("NOME")},
               {{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("Secretaria de Saúde")}});
        // CODLO is the three codes joined: 01, 02 and 003 give 0102003. The newer plan's action
        // rows carry six digits, 010200, whose first four are the PODER and ORGAO registered here;
        // 019900 points to organ 99, which is not registered.
        linhas(QStringLiteral("TABUNIDADE"),
               {QStringLiteral("CODLO"), QStringLiteral("PODER"), QStringLiteral("ORGAO"),
                QStringLiteral("UNIDADE"), QStringLiteral("NOME")},
               {{QStringLiteral("0102003"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("003"),
                 QStringLiteral("Fundo Municipal de Saúde")}});
    }

    // Attaches the recorders to a new generator and hands ownership back to the caller. The
    // callbacks capture this, so the generator must not outlive the fixture. The parameterless
    // gerador() of a derived fixture hides this one, which is why the call there has to name the
    // base class.
    std::unique_ptr<TGeradorPPA> gerador(std::unique_ptr<TGeradorPPA> g) {
        // With inc set the call is one step and its total is ignored; otherwise it announces a
        // total. A run over four programmes thus leaves total 0, total 4 and four times passo.
        g->OnBar1 = [this](QObject*, bool inc, int total) {
            m_eventos << (inc ? QStringLiteral("passo") : QStringLiteral("total %1").arg(total));
        };
        // No expected list contains this event, so a generator that moved the second bar would
        // fail the tests that compare m_eventos.
        g->OnBar2 = [this](QObject*, bool, int) { m_eventos << QStringLiteral("barra geral"); };
        g->OnErro = m_log.handler();
        g->OnAtualiza = [this](QObject*, bool) { m_eventos << QStringLiteral("atualiza"); };
        g->_Exercicio = QString::number(m_exercicio);
        // QTemporaryDir gives its path without a final slash, so one is added.
        g->_Local = m_saida.path() + u'/';
        // The clock stands at 5 March 2024 in both fixtures, even for exercise 2027. With the real
        // date, a document that carries its creation date would stop matching the expected file
        // the next day.
        g->Hoje = [] { return QDate(2024, 3, 5); };
        return g;
    }

    // A failed ASSERT leaves this helper only, not the test that called it, and gtest requires the
    // function to return void. The file is closed when f goes out of scope, so its contents are on
    // disk once the helper returns.
    void escreve(const QString& nome, const QByteArray& bytes) {
        QFile f(saida(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Gives bare names in sorted order, so a test can compare the whole directory with a list and
    // notice a stray log file.
    QStringList arquivosDaSaida() const { return QDir(m_saida.path()).entryList(QDir::Files, QDir::Name); }

    // Members are built in the order of declaration and destroyed in reverse. m_exercicio stands
    // before m_installation and m_saida before m_log because the later initializer reads the
    // earlier member. m_dm is declared after m_installation and so goes away before it.
    int m_exercicio;
    test::TempInstallation m_installation{m_exercicio};
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TLogErroXml m_log{m_saida.path()};
    QStringList m_eventos;
};

// Exercise 2024 of the plan 2022-2025 (its third year), and an older plan
// law without years.
class PpaAte2025Test : public GeradorPpaTest {
protected:
    // Each call makes a new generator, while m_log and m_eventos belong to the fixture and go on
    // collecting across calls.
    std::unique_ptr<TGeradorPPA> gerador() {
        return GeradorPpaTest::gerador(std::make_unique<TdmXML_PPA>(*m_dm));
    }

    // Four of the five programme rows are marked S, and these are the four steps the tests expect.
    // Law 1 is the one in force, being an NV entry; law 2 is an AL entry without years, yet its
    // action 2003 still reaches the document.
    void plano() {
        cadastros();
        linhas(QStringLiteral("PPA_CADASTRO"),
               {QStringLiteral("CODLEI"), QStringLiteral("ANOINI"), QStringLiteral("ANOFIM"),
                QStringLiteral("MODULO"), QStringLiteral("TIPO_LANC"), QStringLiteral("DTAPROV")},
               {
                   {1, QStringLiteral("2022"), QStringLiteral("2025"), QStringLiteral("PPA"),
                    QStringLiteral("NV"), QDate(2021, 12, 15)},
                   {2, QStringLiteral("0000"), {}, QStringLiteral("PPA"), QStringLiteral("AL"), {}},
               });
        // Programme 0001 twice with two justifications; 0003 is not in the plan.
        linhas(QStringLiteral("PPA_PROGRAMA"),
               {QStringLiteral("CODPROG"), QStringLiteral("PROGRAMA"), QStringLiteral("PPA"),
                QStringLiteral("JUSTIF")},
               {
                   {10, QStringLiteral("0001"), QStringLiteral("S"), QStringLiteral("Demanda crescente")},
                   {11, QStringLiteral("0001"), QStringLiteral("S"), QStringLiteral("Lei 12/2021")},
                   {12, QStringLiteral("0099"), QStringLiteral("S"), {}},
                   {13, QStringLiteral("0003"), QStringLiteral("N"), QStringLiteral("Excluído")},
                   {14, QStringLiteral("0004"), QStringLiteral("S"), QStringLiteral("Apoio")},
               });
        // Exercise 2024 is the third year counted from 2022, so ANO3 is the value taken. That
        // makes 90.125, with one decimal more than the document writes, the number that matters
        // for programme 0001.
        linhas(QStringLiteral("PPA_METAS"),
               {QStringLiteral("DESCRICAO"), QStringLiteral("CODLEI"), QStringLiteral("CODPROG"),
                QStringLiteral("CODCADUNIMEDIDA"), QStringLiteral("ANO1"), QStringLiteral("ANO2"),
                QStringLiteral("ANO3"), QStringLiteral("ANO4")},
               {
                   {QStringLiteral("Cobertura vacinal"), 1, 10, 2, 80, 85, 90.125, 95},
                   {QStringLiteral("Processos digitais"), 2, 14, 2, 10, 20, 30, 40},
                   {QStringLiteral("Sem unidade"), 1, 14, 9, 1, 2, 3, 4}, // no unit of measure: left out
               });
        // META3 is again the column for 2024. It holds a goal with a third decimal, 1234.135, and
        // one below zero, -3, while the neighbouring columns hold plain whole numbers.
        linhas(QStringLiteral("PPA_ACOES"),
               {QStringLiteral("EMPRESA"), QStringLiteral("CODLEI"), QStringLiteral("CODPROG"),
                QStringLiteral("PROJATIV"), QStringLiteral("PODER"), QStringLiteral("ORGAO"),
                QStringLiteral("UNIDADE"), QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"),
                QStringLiteral("META1"), QStringLiteral("META2"), QStringLiteral("META3"),
                QStringLiteral("META4")},
               {
                   {1, 1, 10, QStringLiteral("2001"), QStringLiteral("01"), QStringLiteral("02"),
                    QStringLiteral("003"), QStringLiteral("10"), QStringLiteral("301"), 10, 20, 1234.135, 40},
                   {1, 1, 11, QStringLiteral("1002"), QStringLiteral("01"), QStringLiteral("02"),
                    QStringLiteral("003"), QStringLiteral("10"), QStringLiteral("999"), 1, 2, -3, 4},
                   // A plan without years, and codes that are no items of the court's lists.
                   {1, 2, 12, QStringLiteral("2003"), QStringLiteral("01"), QStringLiteral("02"),
                    QStringLiteral("003"), QStringLiteral("29"), QStringLiteral("999"), 7, 7, 7, 7},
                   // Another entity's action counts as long as the entity exists; an unknown one does not.
                   {99, 1, 10, QStringLiteral("2001"), QStringLiteral("01"), QStringLiteral("02"),
                    QStringLiteral("003"), QStringLiteral("10"), QStringLiteral("301"), 1, 1, 1, 1},
               });
    }
};

TEST_F(PpaAte2025Test, ThePlanIsWrittenProgrammeByProgrammeWithItsIndicatorsAndActions) {
    plano();
    // Both files exist beforehand with other contents. The comparisons below would fail if the
    // document or the log were appended to instead of being started afresh.
    escreve(QStringLiteral("PPA.XML"), "antigo");
    escreve(QStringLiteral("log_erro_PPA.dat"), "log antigo\r\n");

    EXPECT_EQ(gerador()->GERA_PPA_XML(), QStringLiteral("PPA.XML"));

    EXPECT_TRUE(
        test::sameFileContents(saida(QStringLiteral("PPA.XML")), esperado(QStringLiteral("PPA.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("PPA.XML")), esquema()));
    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("log_erro_PPA.dat")),
                                       esperado(QStringLiteral("log_erro_PPA.dat"))));
    // Errors in the data do not stop the run: four are reported, and the file name is still
    // returned.
    EXPECT_EQ(m_log.ERROS, 4);
    // A total of 0 precedes the real one. Then comes one step for each of the programme rows 10,
    // 11, 12 and 14; row 13 is marked N and gives none.
    EXPECT_EQ(m_eventos,
              (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0"), QStringLiteral("total 4"),
                           QStringLiteral("passo"), QStringLiteral("passo"), QStringLiteral("passo"),
                           QStringLiteral("passo")}));
}

TEST_F(PpaAte2025Test, APlanWithoutProgrammesGivesTheHeaderAlone) {
    // Only the shared registries are filled, so there is no plan law at all. That is not an error:
    // the run goes on with a total of 0 programmes and still writes its document.
    cadastros();
    EXPECT_EQ(gerador()->GERA_PPA_XML(), QStringLiteral("PPA.XML"));
    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("PPA.XML")),
                                       esperado(QStringLiteral("PPA_sem_programas.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("PPA.XML")), esquema()));
    EXPECT_EQ(m_eventos, (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0"),
                                      QStringLiteral("total 0")}));
    // The document is alone in the directory: a run that reports nothing leaves no log file.
    EXPECT_EQ(arquivosDaSaida(), QStringList{QStringLiteral("PPA.XML")});
}

TEST_F(PpaAte2025Test, TwoPlanLawsInForceAreRefusedBeforeAnyFileIsTouched) {
    plano();
    // Law 3 begins in 2026, after exercise 2024, and still counts, because being in force goes by
    // the NV entry of the PPA module and not by the years. Law 2 is an AL entry and stays out, so
    // the message says 2 and not 3.
    linhas(
        QStringLiteral("PPA_CADASTRO"),
        {QStringLiteral("CODLEI"), QStringLiteral("ANOINI"), QStringLiteral("ANOFIM"),
         QStringLiteral("MODULO"), QStringLiteral("TIPO_LANC")},
        {{3, QStringLiteral("2026"), QStringLiteral("2029"), QStringLiteral("PPA"), QStringLiteral("NV")}});
    escreve(QStringLiteral("PPA.XML"), "antigo");
    // A try block is used because the text of the message is checked as well; ADD_FAILURE covers
    // the case where nothing is thrown.
    try {
        gerador()->GERA_PPA_XML();
        ADD_FAILURE() << "two laws in force were accepted";
    } catch (const ErroGeracaoXml& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Há 2 leis do PPA cadastradas como vigentes (lançamento NV do "
                                 "módulo PPA). Deixe apenas uma como vigente para gerar o PPA.XML."));
    }
    // An empty list shows that the laws are checked before OnAtualiza, the first event of a normal
    // run. The old document is still there unchanged.
    EXPECT_TRUE(m_eventos.isEmpty());
    EXPECT_EQ(test::readBytes(saida(QStringLiteral("PPA.XML"))), QByteArray("antigo"));
}

TEST_F(PpaAte2025Test, ADateThePlanDoesNotGiveIsWrittenEmptyAndReported) {
    plano();
    data::TFDQuery semData(conexao());
    // A date can be absent in two ways, as a NULL and as the year 0000; both have to end in an
    // empty element.
    semData.setSql(
        QStringLiteral("UPDATE PPA_CADASTRO SET DTAPROV = NULL, ANOFIM = '0000' WHERE CODLEI = 1"));
    semData.execSql();
    EXPECT_EQ(gerador()->GERA_PPA_XML(), QStringLiteral("PPA.XML"));

    const QByteArray documento = test::readBytes(saida(QStringLiteral("PPA.XML")));
    // Each of the four programme rows gives one empty start and one empty end. The five dated ends
    // further down belong to actions: programme 0001 is written twice with its actions 2001 and
    // 1002, which makes four, and 0099 adds action 2003.
    EXPECT_EQ(documento.count("<dataInicio/>"), 4);
    EXPECT_EQ(documento.count("<dataTermino/>"), 4);
    // Actions of a plan without its last year end with the exercise.
    EXPECT_EQ(documento.count("<dataTermino>2024-12-31</dataTermino>"), 5);
    EXPECT_FALSE(documento.contains("1899"));
    const QByteArray log = test::readBytes(saida(QStringLiteral("log_erro_PPA.dat")));
    // The log holds one byte per character, so the two accented letters of the word for
    // description are e7 and e3. Only the beginning is compared: the messages for the first
    // programme row come first, the start date before the end date.
    EXPECT_TRUE(log.startsWith(
        "Registro: PROGRAMA 0001  Descri\xe7\xe3o do Erro: Campo Vazio  (Campo: dataInicio)  \r\n"
        "Registro: PROGRAMA 0001  Descri\xe7\xe3o do Erro: Campo Vazio  (Campo: dataTermino)  \r\n"))
        << log.toStdString();
    // The unchanged plan reports 4 errors; two missing dates in each of four programme rows add 8.
    EXPECT_EQ(m_log.ERROS, 12);
}

TEST_F(PpaAte2025Test, TheExercisesYearOfThePlanPicksTheGoals) {
    plano();
    // The plan runs from 2022; the goals of action 2001 are 10, 20, 1234.135
    // and 40, those of its indicator 80, 85, 90.125 and 95.
    const struct {
        int exercicio;
        const char* meta;
        const char* estimado;
    } casos[] = {
        {2021, "0.00", "0.00"},   {2022, "10.00", "80.00"}, {2023, "20.00", "85.00"},
        {2025, "40.00", "95.00"}, {2026, "0.00", "0.00"},
    };
    // The distance from 2022 picks the column: 2023 is one year on and takes the second goal,
    // 20.00, while 2025 is three years on and takes the fourth, 40.00. The years 2021 and 2026 lie
    // just outside the plan and give 0.00. The third year, 2024, is covered by the test against
    // the expected file.
    for (const auto& c : casos) {
        // The exercise is kept in the database and in the generator, so both are moved together.
        // The fixture's gerador() sets 2024 each time, which is why _Exercicio is assigned again
        // after it.
        data::TFDQuery exercicio(conexao());
        exercicio.setSql(QStringLiteral("UPDATE CADCLI SET MEXER = :ANO"));
        exercicio.paramByName(u"ANO").setText(QString::number(c.exercicio));
        exercicio.execSql();
        auto g = gerador();
        g->_Exercicio = QString::number(c.exercicio);
        EXPECT_EQ(g->GERA_PPA_XML(), QStringLiteral("PPA.XML"));
        const QByteArray documento = test::readBytes(saida(QStringLiteral("PPA.XML")));
        // The search starts at the code of action 2001 and takes the first goal behind it, so it
        // relies on valorMeta following codigoAcao within the action.
        EXPECT_EQ(elemento(documento, "valorMeta", documento.indexOf("<codigoAcao>2001</codigoAcao>")),
                  QByteArray(c.meta))
            << c.exercicio;
        // The first indicator is the vaccination coverage of programme 0001.
        EXPECT_EQ(elemento(documento, "valorEstimadoIndicador", 0), QByteArray(c.estimado)) << c.exercicio;
        // The measuring date follows the exercise and not the plan: it is 1 January even for 2021
        // and 2026, where the goals are zero.
        EXPECT_EQ(elemento(documento, "dataMedida", 0), QByteArray::number(c.exercicio) + "-01-01")
            << c.exercicio;
    }
}

TEST_F(PpaAte2025Test, WithoutTheEntityNothingIsWritten) {
    // The plan is complete, so the deleted entity is the one reason left for an empty result.
    // Unlike two laws in force, a missing entity throws nothing; the empty file name is the only
    // sign.
    plano();
    data::TFDQuery apaga(conexao());
    apaga.setSql(QStringLiteral("DELETE FROM TABEMPRESA"));
    apaga.execSql();
    EXPECT_EQ(gerador()->GERA_PPA_XML(), QString());
    EXPECT_FALSE(QFile::exists(saida(QStringLiteral("PPA.XML"))));
}

// The XML drivers reach the plan tables' generator up to 2025 and the
// planning module's from 2026.
TEST_F(PpaAte2025Test, TheDriversReachTheGeneratorOfTheExercise) {
    RegistroGeradoresTemporario registro;
    RegistraGeradoresPPA();
    // Hides the fixture's gerador() within this test. If no factory is found for a year the result
    // is null, so the cast gives null and the expectation fails, where calling an empty factory
    // would break off the test.
    const auto gerador = [this](int exercicio) {
        const FabricaGeradorXML fabrica = GeradorXMLDoExercicio(DocumentoEnvio::PPA, exercicio);
        return fabrica ? fabrica(*m_dm).gerador : nullptr;
    };
    // The years 2025 and 2026 stand on either side of the change of generator, 2022 and 2030
    // further inside each range. The temporary unique_ptr lives until the end of the full
    // expression, so the cast still sees a live object.
    EXPECT_NE(dynamic_cast<TdmXML_PPA*>(gerador(2022).get()), nullptr);
    EXPECT_NE(dynamic_cast<TdmXML_PPA*>(gerador(2025).get()), nullptr);
    EXPECT_NE(dynamic_cast<TdmXML_PPA_2026*>(gerador(2026).get()), nullptr);
    EXPECT_NE(dynamic_cast<TdmXML_PPA_2026*>(gerador(2030).get()), nullptr);
}

// Exercise 2027, the second year of the cycle 2026-2029, through the
// planning module's lists.
class PpaDesde2026Test : public GeradorPpaTest {
protected:
    PpaDesde2026Test()
        : GeradorPpaTest(2027) {}

    std::unique_ptr<TGeradorPPA> gerador() {
        return GeradorPpaTest::gerador(std::make_unique<TdmXML_PPA_2026>(*m_dm));
    }

    // Three programme entries come out of these lists: 0001 under law 1, 0001 under law 2, and
    // 0099 under law 1. Programmes are written once per complete cycle, so counting the incomplete
    // one would double them.
    void plano() {
        cadastros();
        linhas(QStringLiteral("PLA_CICLOPPA"),
               {QStringLiteral("PK_PLA_CICLOPPA"), QStringLiteral("ANO1"), QStringLiteral("ANO2"),
                QStringLiteral("ANO3"), QStringLiteral("ANO4")},
               {{1, 2026, 2027, 2028, 2029}, {2, 2030, {}, {}, {}}}); // the second is not complete: left out
        linhas(QStringLiteral("AUTORCAM"),
               {QStringLiteral("PK_AUTORCAM"), QStringLiteral("TIPOLEI"), QStringLiteral("JUSTIFICATIVA")},
               {{1, QStringLiteral("PPA"), QStringLiteral("Plano 2026-2029")},
                {2, QStringLiteral("PPA"), QStringLiteral("Emenda ao plano")}});
        // The values of the rows below follow the order of these names. Codes and keys have to
        // agree with cadastros(), where programme 0001 has key 101 and action 2001 has key 201.
        const QStringList colunas{QStringLiteral("PK_PLA_PPAACOES"), QStringLiteral("PROGRAMA"),
                                  QStringLiteral("FK_TABPROGRAMA"),  QStringLiteral("FK_AUTORCAM"),
                                  QStringLiteral("FK_TABPROJATIV"),  QStringLiteral("PPA"),
                                  QStringLiteral("PROJATIV"),        QStringLiteral("NOMEPROJATIV"),
                                  QStringLiteral("CODLO"),           QStringLiteral("UNIMEDIDA_NOME"),
                                  QStringLiteral("PRODUTO_SIGLA"),   QStringLiteral("FUNCAO"),
                                  QStringLiteral("SUBFUNCAO"),       QStringLiteral("META1_INICIAL"),
                                  QStringLiteral("META2_INICIAL"),   QStringLiteral("META3_INICIAL"),
                                  QStringLiteral("META4_INICIAL")};
        // For 2027, the cycle's second year, META2_INICIAL is the column that matters; in the
        // first row it holds 20.125, again with a third decimal.
        linhas(
            QStringLiteral("TESTE_PLA_PPA_LISTA_ACOES"), colunas,
            {
                {1, QStringLiteral("0001"), 101, 1, 201, QStringLiteral("S"), QStringLiteral("2001"),
                 QStringLiteral("Manutenção da UBS"), QStringLiteral("010200"), QStringLiteral("Atendimento"),
                 QStringLiteral("ATD"), QStringLiteral("10"), QStringLiteral("301"), 10, 20.125, 30, 40},
                // Under another law: the programme once more, with that law's justification.
                {2, QStringLiteral("0001"), 101, 2, 202, QStringLiteral("S"), QStringLiteral("1002"),
                 QStringLiteral("Construção de posto"), QStringLiteral("010200"), QStringLiteral("Obra"),
                 QStringLiteral("UN"), QStringLiteral("10"), QStringLiteral("302"), 1, 2, 3, 4},
                // A law that does not exist: the programme is left out.
                {3,
                 QStringLiteral("0004"),
                 104,
                 99,
                 201,
                 QStringLiteral("S"),
                 QStringLiteral("2001"),
                 QStringLiteral("Apoio"),
                 QStringLiteral("010200"),
                 {},
                 {},
                 QStringLiteral("04"),
                 QStringLiteral("122"),
                 1,
                 1,
                 1,
                 1},
                // Not in the plan.
                {4,
                 QStringLiteral("0001"),
                 101,
                 1,
                 203,
                 QStringLiteral("N"),
                 QStringLiteral("2003"),
                 QStringLiteral("Fora"),
                 QStringLiteral("010200"),
                 {},
                 {},
                 QStringLiteral("10"),
                 QStringLiteral("301"),
                 1,
                 1,
                 1,
                 1},
                // A budget unit of no organ: the action is left out, its programme stays.
                {5,
                 QStringLiteral("0099"),
                 102,
                 1,
                 203,
                 QStringLiteral("S"),
                 QStringLiteral("2003"),
                 QStringLiteral("Rede de água"),
                 QStringLiteral("019900"),
                 {},
                 {},
                 QStringLiteral("17"),
                 QStringLiteral("512"),
                 1,
                 1,
                 1,
                 1},
            });
        // An indicator names its programme by code and carries no law, so Cobertura vacinal
        // appears under both entries of 0001.
        linhas(QStringLiteral("TESTE_PLA_PPA_LISTA_METAS"),
               {QStringLiteral("PK_PLA_PPAMETAS"), QStringLiteral("PROGRAMA"), QStringLiteral("PPA"),
                QStringLiteral("DESCRICAO"), QStringLiteral("INDICADOR_NOME"),
                QStringLiteral("UNIMEDIDA_NOME"), QStringLiteral("INDICE1_INICIAL"),
                QStringLiteral("INDICE2_INICIAL"), QStringLiteral("INDICE3_INICIAL"),
                QStringLiteral("INDICE4_INICIAL")},
               {
                   {1, QStringLiteral("0001"), QStringLiteral("S"), QStringLiteral("Descrição da meta"),
                    QStringLiteral("Cobertura vacinal"), QStringLiteral("Percentual"), 80, 85.5, 90, 95},
                   {2,
                    QStringLiteral("0001"),
                    QStringLiteral("N"),
                    {},
                    QStringLiteral("Fora do plano"),
                    QStringLiteral("Percentual"),
                    1,
                    1,
                    1,
                    1},
               });
    }
};

TEST_F(PpaDesde2026Test, ThePlanComesFromTheListsDatedByTheCycle) {
    plano();
    EXPECT_EQ(gerador()->GERA_PPA_XML(), QStringLiteral("PPA.XML"));

    EXPECT_TRUE(
        test::sameFileContents(saida(QStringLiteral("PPA.XML")), esperado(QStringLiteral("PPA_2026.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("PPA.XML")), esquema()));
    // Leaving rows out is not an error here: neither the programme of the missing law nor the
    // action without an organ is reported, so no log file appears either.
    EXPECT_EQ(m_log.ERROS, 0);
    EXPECT_EQ(arquivosDaSaida(), QStringList{QStringLiteral("PPA.XML")});
    EXPECT_EQ(m_eventos,
              (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0"), QStringLiteral("total 3"),
                           QStringLiteral("passo"), QStringLiteral("passo"), QStringLiteral("passo")}));
}

TEST_F(PpaDesde2026Test, AnExerciseOutsideTheCycleHasNoGoalsAndAFullCycleMoreRepeatsTheRows) {
    plano();
    linhas(QStringLiteral("PLA_CICLOPPA"),
           {QStringLiteral("PK_PLA_CICLOPPA"), QStringLiteral("ANO1"), QStringLiteral("ANO2"),
            QStringLiteral("ANO3"), QStringLiteral("ANO4")},
           {{3, 2030, 2031, 2032, 2033}});
    // The exercise 2034 lies after both complete cycles, so no year column fits it and the goals
    // are zero.
    data::TFDQuery exercicio(conexao());
    exercicio.setSql(QStringLiteral("UPDATE CADCLI SET MEXER = '2034'"));
    exercicio.execSql();
    auto g = gerador();
    g->_Exercicio = QStringLiteral("2034");
    EXPECT_EQ(g->GERA_PPA_XML(), QStringLiteral("PPA.XML"));

    const QByteArray documento = test::readBytes(saida(QStringLiteral("PPA.XML")));
    // Each cycle gives its own programme rows, and each action and indicator
    // comes once per cycle under every one of them.
    EXPECT_EQ(documento.count("<programa>"), 6);
    // Two cycles turn the three programme entries into six, four of them for 0001. Each of those
    // four carries two actions once per cycle, 4 x 2 x 2 = 16, and one indicator once per cycle, 4
    // x 1 x 2 = 8. Programme 0099 adds nothing, as its action is left out and it has no indicator.
    EXPECT_EQ(documento.count("<acao>"), 16);
    EXPECT_EQ(documento.count("<indicador>"), 8);
    EXPECT_EQ(documento.count("<valorMeta>0.00</valorMeta>"), 16);
    EXPECT_EQ(documento.count("<valorEstimadoIndicador>0.00</valorEstimadoIndicador>"), 8);
    EXPECT_EQ(documento.count("<dataMedida>2034-01-01</dataMedida>"), 8);
    // A cycle runs from 1 January of its ANO1 to 31 December of its ANO4.
    EXPECT_TRUE(documento.contains("<dataInicio>2030-01-01</dataInicio>"));
    EXPECT_TRUE(documento.contains("<dataTermino>2033-12-31</dataTermino>"));
}

TEST(CodigoNaListaTest, OnlyWholeItemsOfTheCourtsListsPass) {
    // Blanks around a code are ignored, but the rest has to equal an item: 28 between blanks
    // passes, and 5 fails although 05 passes. The codes 12 and 1;1 guard against a plain substring
    // search, which could match a piece of an item or reach across a separator. Empty and blank
    // codes fail too.
    const struct {
        QString codigo;
        const QString& lista;
        bool passa;
    } casos[] = {
        {QStringLiteral("05"), kFuncoesOxb, true},      {QStringLiteral(" 28 "), kFuncoesOxb, true},
        {QStringLiteral("5"), kFuncoesOxb, false},      {QStringLiteral("29"), kFuncoesOxb, false},
        {QStringLiteral("0"), kFuncoesOxb, false},      {QString(), kFuncoesOxb, false},
        {QStringLiteral("   "), kFuncoesOxb, false},    {QStringLiteral("242"), kSubfuncoesOxb, true},
        {QStringLiteral("847"), kSubfuncoesOxb, true},  {QStringLiteral("12"), kSubfuncoesOxb, false},
        {QStringLiteral("1;1"), kSubfuncoesOxb, false}, {QStringLiteral("999"), kSubfuncoesOxb, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodigoNaLista(c.codigo, c.lista), c.passa) << c.codigo.toStdString();
}

} // namespace
} // namespace zuvera::xml
