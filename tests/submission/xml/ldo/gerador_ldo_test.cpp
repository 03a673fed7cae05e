/*
 * Tests the LDO generator from database rows to finished file, for exercise 2022. The fixture
 * seeds two entities, and programas() and digitacao() add the budget rows that a test asks for,
 * mixing lines that belong in the document with lines that must stay out. A generator from
 * gerador() then writes to a temporary directory, and the results are compared with expected
 * files, the XSD schema, the log and the recorded progress events. Further tests cover the
 * structure check, the lookup of the generator by exercise, and the run without an entity.
 */
#include "data/global_data.h"
#include "submission/xml/ldo/gerador_ldo.h"
#include "submission/xml/ldo/registro_ldo.h"
#include "submission/xml/log_erro_xml.h"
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

// Only the file name varies; the directory holds the expected documents and logs of this
// generator.
QString esperado(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/ldo/expected/") + nome);
}

// The expected files are compared as text, while this schema tests independently that the
// generated document is well formed for its receiver.
QString esquema() {
    return test::testFile(QStringLiteral("submission/xml/data/ldo.xsd"));
}

// Exercise 2022, the last one of the first schema.
class GeradorLdoTest : public ::testing::Test {
protected:
    GeradorLdoTest() {
        m_installation.addDatabase(2022);
        m_dm = std::make_unique<TDM>();
        linhas(QStringLiteral("CADCLI"), {QStringLiteral("EMPRESA"), QStringLiteral("MEXER")},
               {{1, QStringLiteral("2022")}});
        // Entity 2 has no CPF and exists so that an action in PPA_ACOES can belong to an entity
        // other than 1.
        linhas(QStringLiteral("TABEMPRESA"),
               {QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP"),
                QStringLiteral("CPF_AUTORID")},
               {{1, QStringLiteral("Prefeitura Municipal de Vale Verde"), QStringLiteral("0042"),
                 QStringLiteral("123.456.789-09")},
                {2, QStringLiteral("Câmara Municipal"), QStringLiteral("43"), {}}});
    }

    dataset::Connection& conexao() { return m_dm->Conexao; }
    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    // Rows of one table, a list of values per row in the columns' order.
    void linhas(const QString& tabela, const QStringList& colunas, const std::vector<QVariantList>& valores) {
        // Each row needs at least as many values as there are columns, because linha is indexed by
        // column position without a length check. An empty {} value is a null QVariant.
        for (const QVariantList& linha : valores) {
            test::RowBuilder row(conexao(), tabela);
            for (qsizetype i = 0; i < colunas.size(); ++i)
                row.set(colunas[i], linha[i]);
            row.insert();
        }
    }

    // For statements without parameters; the tests use it to delete rows that the fixture or an
    // earlier case inserted.
    void executa(const QString& sql) {
        data::TFDQuery q(conexao());
        q.setSql(sql);
        q.execSql();
    }

    // Builds a new generator with all its handlers set. The lambdas capture the fixture, so the
    // generator must not outlive the test.
    std::unique_ptr<TdmXML_LDO> gerador() {
        auto g = std::make_unique<TdmXML_LDO>(*m_dm);
        g->OnBar1 = [this](QObject*, bool inc, int total) {
            m_eventos << (inc ? QStringLiteral("passo") : QStringLiteral("total %1").arg(total));
        };
        g->OnBar2 = [this](QObject*, bool, int) { m_eventos << QStringLiteral("barra geral"); };
        // Errors go straight to the log and leave no trace in m_eventos, so the tests count them
        // through m_log.ERROS or read the log file.
        g->OnErro = m_log.handler();
        g->OnAtualiza = [this](QObject*, bool) { m_eventos << QStringLiteral("atualiza"); };
        g->_Exercicio = QStringLiteral("2022");
        // Given with a final separator here, whereas the base class test passes the directory
        // without one.
        g->_Local = m_saida.path() + u'/';
        g->Hoje = [] { return QDate(2022, 3, 5); };
        return g;
    }

    // The ASSERT leaves only this helper, not the calling test. The file is flushed and closed
    // when f goes out of scope, before the generator looks at it.
    void escreve(const QString& nome, const QByteArray& bytes) {
        QFile f(saida(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Programmes 0001 (indicators and actions), 0099 (no indicator, an
    // action of the other entity), 0003 (an old plan, no action), 0004 not
    // given priority.
    void programas() {
        // The names carry accents, an ampersand and a decimal comma, so encoding and escaping are
        // exercised by ordinary data.
        linhas(QStringLiteral("TABPROGRAMA"), {QStringLiteral("PROGRAMA"), QStringLiteral("NOME")},
               {{QStringLiteral("0001"), QStringLiteral("Saúde para todos")},
                {QStringLiteral("0099"), QStringLiteral("Água & esgoto, 2,5 mil ligações")},
                {QStringLiteral("0003"), QStringLiteral("Plano antigo")},
                {QStringLiteral("0004"), QStringLiteral("Fora da LDO")}});
        linhas(QStringLiteral("TABPROJATIV"), {QStringLiteral("PROJATIV"), QStringLiteral("NOME")},
               {{QStringLiteral("2001"), QStringLiteral("Manutenção da UBS")},
                {QStringLiteral("1002"), QStringLiteral("Rede de água")}});
        // Plan 1 begins in the exercise itself (2022 - 2022 = 0), plan 2 four years earlier (2022
        // - 2018 = 4).
        linhas(QStringLiteral("PPA_CADASTRO"), {QStringLiteral("CODLEI"), QStringLiteral("ANOINI")},
               {{1, QStringLiteral("2022")}, {2, QStringLiteral("2018")}});
        // Rows 10 and 11 both lead to programme 0001, and row 14 is marked N. Five rows therefore
        // give three programmes, which is the "total 3" that the full test expects.
        linhas(QStringLiteral("PPA_PROGRAMA"),
               {QStringLiteral("CODPROG"), QStringLiteral("PROGRAMA"), QStringLiteral("LDO")},
               {{10, QStringLiteral("0001"), QStringLiteral("S")},
                {11, QStringLiteral("0001"), QStringLiteral("S")},
                {12, QStringLiteral("0099"), QStringLiteral("S")},
                {13, QStringLiteral("0003"), QStringLiteral("S")},
                {14, QStringLiteral("0004"), QStringLiteral("N")}});
        // The indicators hang on CODPROG, so those of 10 and 11 are both under programme 0001.
        // ANO1 and ANO2 differ for plan 1, so reading the wrong year's column would change the
        // document.
        linhas(QStringLiteral("PPA_METAS"),
               {QStringLiteral("DESCRICAO"), QStringLiteral("CODLEI"), QStringLiteral("CODPROG"),
                QStringLiteral("ANO1"), QStringLiteral("ANO2")},
               {{QStringLiteral("Cobertura vacinal"), 1, 10, 1234.5, 2},
                {QStringLiteral("Consultas"), 1, 11, 7, 8},
                // Offset 4 of a plan from 2018: no year of it.
                {QStringLiteral("Indicador antigo"), 2, 13, 5, 5}});
        // Action 1002 ties entity 2 to programme 0099, and 2001 ties entity 1 to programme 0001.
        linhas(QStringLiteral("PPA_ACOES"),
               {QStringLiteral("EMPRESA"), QStringLiteral("CODLEI"), QStringLiteral("CODPROG"),
                QStringLiteral("PROJATIV"), QStringLiteral("META1")},
               {{1, 1, 10, QStringLiteral("2001"), 1500},
                {2, 1, 12, QStringLiteral("1002"), 0.125},
                // An entity or an action without its register row is left out.
                {99, 1, 10, QStringLiteral("2001"), 1},
                {1, 1, 10, QStringLiteral("9999"), 1}});
    }

    // Every digitisation table, with lines the document does not take.
    void digitacao() {
        const QStringList risco{QStringLiteral("ANO"), QStringLiteral("COD"), QStringLiteral("DESC1"),
                                QStringLiteral("DESC2"), QStringLiteral("VANO2")};
        // The rows cover a null, a padded and a blank DESC2, a zero and a negative amount, and
        // 3000000000, which is beyond the signed 32-bit maximum of 2147483647. The last row
        // belongs to another year.
        linhas(QStringLiteral("LDO_RISCOS"), risco,
               {{2022, 1, QStringLiteral("PASSIVOS CONTINGENTES"), {}, 0},
                {2022, 2, QStringLiteral("Demandas judiciais"), QStringLiteral(" Reserva de contingência "),
                 150000},
                {2022, 3, QStringLiteral("Dívidas em processo"), QStringLiteral(" \t "), 0},
                {2022, 4, QStringLiteral("Avais"), QStringLiteral("Limitação de empenho"), -5},
                {2022, 5, QStringLiteral("Precatórios"), QStringLiteral("Parcelamento"), 3000000000.0},
                {2022, 10, QStringLiteral("Frustração de receita"), QStringLiteral("Corte de despesas"), 10},
                {2022, 14, QStringLiteral("TOTAL"), QStringLiteral("x"), 1},
                {2021, 11, QStringLiteral("Risco de 2021"), QStringLiteral("x"), 1}});
        const QStringList meta{QStringLiteral("ANO"), QStringLiteral("COD"), QStringLiteral("VCRRA"),
                               QStringLiteral("VCRRB"), QStringLiteral("VCRRC")};
        // Covers a fractional amount, negative amounts and a row of 2021 whose 77s would stand out
        // if the year were not filtered.
        linhas(QStringLiteral("LDO_META"), meta,
               {{2022, 1, 1000.5, 1100, 1200},
                {2022, 5, 9, 9, 9},
                {2022, 6, -300, -310, -320},
                {2022, 10, 1, 2, 3},
                {2021, 2, 77, 77, 77}});
        // Each index has a row for one year only, so its other years have no value in the table.
        linhas(QStringLiteral("LDOINDCORR"),
               {QStringLiteral("IDENT"), QStringLiteral("ANO"), QStringLiteral("VALOR")},
               {{QStringLiteral("IPCA"), 2023, 4.5},
                {QStringLiteral("PIB"), 2022, 8000000},
                {QStringLiteral("RCL"), 2024, 123456.49}});
        const QStringList seis{QStringLiteral("ANO"),   QStringLiteral("COD"),   QStringLiteral("VANO1"),
                               QStringLiteral("VANO2"), QStringLiteral("VANO3"), QStringLiteral("VANO4"),
                               QStringLiteral("VANO5"), QStringLiteral("VANO6")};
        // Values follow the column order, 1 to 6 for code 1 and 11 to 16 for code 16, so two
        // swapped columns would show in the comparison.
        linhas(
            QStringLiteral("LDO_COMPARADA"), seis,
            {{2022, 1, 1, 2, 3, 4, 5, 6}, {2022, 13, 9, 9, 9, 9, 9, 9}, {2022, 16, 11, 12, 13, 14, 15, 16}});
        const QStringList tres{QStringLiteral("ANO"), QStringLiteral("COD"), QStringLiteral("VANO1"),
                               QStringLiteral("VANO2"), QStringLiteral("VANO3")};
        linhas(QStringLiteral("LDO_PATRIMONIO"), tres, {{2022, 4, 9, 9, 9}, {2022, 7, 70, 71, 72}});
        linhas(QStringLiteral("LDO_ALIENACAO"), tres,
               {{2022, 1, 9, 9, 9}, {2022, 2, 20, 21, 22}, {2022, 11, 9, 9, 9}, {2022, 13, 130, 131, 132}});
        // The amounts spell out code and column: code 64 holds 641, 642 and 643, and code 112
        // holds 1121 to 1123. A value in the wrong element can be traced back to its row.
        linhas(QStringLiteral("LDO_RPPS"), tres,
               {{2022, 4, 41, 42, 43},
                {2022, 51, 9, 9, 9},
                {2022, 64, 641, 642, 643},
                {2022, 112, 1121, 1122, 1123},
                {2022, 113, 9, 9, 9}});
        // 2023 is inserted before 2022 and has a null REPRE. The last row is of ANO 2021.
        linhas(
            QStringLiteral("LDO_PROJECAO"),
            {QStringLiteral("ANO"), QStringLiteral("EXER"), QStringLiteral("REPRE"), QStringLiteral("DEPRE")},
            {{2022, 2023, {}, 500}, {2022, 2022, 100, 200}, {2021, 2021, 9, 9}});
        // The second row has null texts and angle brackets that need escaping; the third has a
        // TRIBUTO of blanks only.
        linhas(QStringLiteral("LDO_RENUNCIA"),
               {QStringLiteral("ANO"), QStringLiteral("TRIBUTO"), QStringLiteral("MODALIDADE"),
                QStringLiteral("SETOR"), QStringLiteral("VANO1"), QStringLiteral("VANO2"),
                QStringLiteral("VANO3"), QStringLiteral("COMPE")},
               {{2022, QStringLiteral("IPTU"), QStringLiteral("Isenção"), QStringLiteral("Aposentados"), 10,
                 11, 12, QStringLiteral("Aumento da base")},
                {2022, QStringLiteral("ISS"), {}, QStringLiteral("Indústria <nova>"), 1, 2, 3, {}},
                {2022, QStringLiteral("   "), QStringLiteral("x"), QStringLiteral("x"), 9, 9, 9, {}}});
        linhas(QStringLiteral("LDO_MARGEM"),
               {QStringLiteral("ANO"), QStringLiteral("COD"), QStringLiteral("VANO1")},
               {{2022, 1, 100}, {2022, 4, 9}, {2022, 9, 900}});
    }

    // Declared first and so destroyed last, after TDM has closed its connection to the database
    // inside it.
    test::TempInstallation m_installation{2022};
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TLogErroXml m_log{m_saida.path()};
    QStringList m_eventos;
};

TEST_F(GeradorLdoTest, TheDocumentCarriesTheProgrammesRisksAndEveryDigitisedLineOfTheExercise) {
    programas();
    digitacao();
    // An old document and an old log line are in place before the run, so the comparisons below
    // also settle what becomes of them.
    escreve(QStringLiteral("LDO.XML"), "antigo");
    escreve(QStringLiteral("log_erro_LDO.dat"), "log antigo\r\n");

    EXPECT_EQ(gerador()->GERA_LDO_XML(), QStringLiteral("LDO.XML"));

    EXPECT_TRUE(
        test::sameFileContents(saida(QStringLiteral("LDO.XML")), esperado(QStringLiteral("LDO.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("LDO.XML")), esquema()));
    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("log_erro_LDO.dat")),
                                       esperado(QStringLiteral("log_erro_LDO.dat"))));
    // Counted here because the errors do not pass through m_eventos.
    EXPECT_EQ(m_log.ERROS, 3);
    // The second total is the number of programmes, followed by one step for each of 0001, 0099
    // and 0003.
    EXPECT_EQ(m_eventos,
              (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0"), QStringLiteral("total 3"),
                           QStringLiteral("passo"), QStringLiteral("passo"), QStringLiteral("passo")}));
}

// With entities but no budget rows the document is still written and must satisfy the schema. The
// second "total 0" is the programme count, so no step follows it.
TEST_F(GeradorLdoTest, AnEmptyDigitisationGivesTheFlatAnnexesAtZeroAndOneLogLine) {
    EXPECT_EQ(gerador()->GERA_LDO_XML(), QStringLiteral("LDO.XML"));

    EXPECT_TRUE(
        test::sameFileContents(saida(QStringLiteral("LDO.XML")), esperado(QStringLiteral("LDO_vazio.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("LDO.XML")), esquema()));
    EXPECT_EQ(test::readBytes(saida(QStringLiteral("log_erro_LDO.dat"))),
              QByteArray(
                  "Registro:  Descri\xe7\xe3o do Erro: Campo Vazio  (Campo: N\xc3O EXISTEM DADOS DE LDO PARA "
                  "SEREM GERADOS.)  \r\n"));
    EXPECT_EQ(m_eventos, (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0"),
                                      QStringLiteral("total 0")}));
}

// The result is 11 when LDO_RISCOS lacks code 10, 7 when LDO_RPPS lacks code 51, and 0 when both
// are there. The risks are checked first, so with both missing the answer is 11 and not 7.
TEST_F(GeradorLdoTest, TheStructureCheckNamesTheFirstTableThatLacksItsLine) {
    const struct {
        bool risco10;
        bool rpps51;
        int resultado;
    } casos[] = {{false, false, 11}, {false, true, 11}, {true, false, 7}, {true, true, 0}};
    for (const auto& c : casos) {
        // All cases share one database, so the rows of the previous case must go before the new
        // ones are inserted.
        executa(QStringLiteral("DELETE FROM LDO_RISCOS"));
        executa(QStringLiteral("DELETE FROM LDO_RPPS"));
        // Lines of other codes do not count.
        linhas(QStringLiteral("LDO_RISCOS"), {QStringLiteral("COD")}, {{c.risco10 ? 10 : 11}});
        // The inserted rows give a code and no year, so the result of 0 is reached without ANO
        // being supplied.
        linhas(QStringLiteral("LDO_RPPS"), {QStringLiteral("COD")}, {{c.rpps51 ? 51 : 52}});
        EXPECT_EQ(gerador()->VerificaLDO(), c.resultado) << c.risco10 << c.rpps51;
    }
}

// The XML drivers reach this generator, with its structure check, up to
// 2022 only.
TEST_F(GeradorLdoTest, TheDriversReachItUpTo2022WithItsStructureCheck) {
    RegistroGeradoresTemporario registro;
    RegistraGeradorLDO();
    // An exercise without a generator yields an empty factory, which converts to false.
    EXPECT_FALSE(GeradorXMLDoExercicio(DocumentoEnvio::LDO, 2023));
    const FabricaGeradorXML fabrica = GeradorXMLDoExercicio(DocumentoEnvio::LDO, 2022);
    // ASSERT because the next line calls the factory.
    ASSERT_TRUE(fabrica);
    const GeradorEnvio envio = fabrica(*m_dm);
    // The factory hands out a more general pointer, and the cast shows which class is behind it.
    EXPECT_NE(dynamic_cast<TdmXML_LDO*>(envio.gerador.get()), nullptr);
    ASSERT_TRUE(envio.verificaLDO);
    EXPECT_EQ(envio.verificaLDO(), 11); // no risk line 10 in the empty database
}

// The digitised rows are present, so the missing entity is the only reason to stop. The old
// LDO.XML must go as well, or it could be taken for the result of this run.
TEST_F(GeradorLdoTest, WithoutTheEntityNoDocumentIsWrittenAndTheLogSaysWhy) {
    digitacao();
    escreve(QStringLiteral("LDO.XML"), "antigo");
    executa(QStringLiteral("DELETE FROM TABEMPRESA"));
    EXPECT_EQ(gerador()->GERA_LDO_XML(), QString());
    EXPECT_FALSE(QFile::exists(saida(QStringLiteral("LDO.XML"))));
    EXPECT_EQ(
        test::readBytes(saida(QStringLiteral("log_erro_LDO.dat"))),
        QByteArray(
            "Registro:  Descri\xe7\xe3o do Erro: Registro n\xe3o Encontrado  (Campo: TABEMPRESA)  \r\n"));
}

} // namespace
} // namespace zuvera::xml
