/*
 * Checks the LDO XML generators for exercises from 2023 on by filling a temporary database,
 * running a generator and looking at what it leaves on disk. The base fixture owns the database,
 * the output directory, the error log and the list of progress events, and gerador() joins a fresh
 * generator to all four. A test inserts its rows first, then calls GERA_LDO_XML, then reads
 * LDO.XML back, either whole against a stored copy and the schema or by single elements. One
 * derived fixture adds a full set of 2023 rows; the other moves the exercise to 2026 and its own
 * source tables.
 */
#include "data/global_data.h"
#include "submission/xml/ldo2023/gerador_ldo2023.h"
#include "submission/xml/ldo2023/registro_ldo2023.h"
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
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zuvera::xml {
namespace {

QString esperado(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/ldo2023/expected/") + nome);
}

// The documents of the 2023, 2024 and 2026 generators are all validated against this one schema,
// so a change to it touches the tests of each.
QString esquema() {
    return test::testFile(QStringLiteral("submission/xml/data/ldo2023.xsd"));
}

class GeradorLdo2023Test : public ::testing::Test {
protected:
    // The default argument makes this the default constructor that TEST_F needs, while a derived
    // fixture can still pass another exercise. The database of that exercise has to be added
    // before TDM is built, and TDM has to exist before linhas() can insert through its connection.
    explicit GeradorLdo2023Test(int exercicio = 2023)
        : m_exercicio(exercicio) {
        m_installation.addDatabase(exercicio);
        m_dm = std::make_unique<TDM>();
        linhas(QStringLiteral("CADCLI"), {QStringLiteral("EMPRESA"), QStringLiteral("MEXER")},
               {{1, QString::number(exercicio)}});
        linhas(QStringLiteral("TABEMPRESA"),
               {QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP"),
                QStringLiteral("CPF_AUTORID")},
               {{1, QStringLiteral("Prefeitura Municipal de Vale Verde"), QStringLiteral("0042"),
                 QStringLiteral("123.456.789-09")}});
    }

    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    // Inserts one row per entry of valores, pairing values with columns by position. Each entry
    // must hold at least as many values as there are columns, since linha[i] is read without a
    // check; an empty QVariant stands for a column with no value.
    void linhas(const QString& tabela, const QStringList& colunas, const std::vector<QVariantList>& valores) {
        for (const QVariantList& linha : valores) {
            test::RowBuilder row(m_dm->Conexao, tabela);
            for (qsizetype i = 0; i < colunas.size(); ++i)
                row.set(colunas[i], linha[i]);
            row.insert();
        }
    }

    // Rows of a digitisation table by line code, values in VANO1, VANO2, ...
    void porCodigo(const QString& tabela, const std::vector<QVariantList>& valores) {
        // The column list comes from the first row alone: {51, 0, 0, 0} gives COD, VANO1, VANO2
        // and VANO3. So valores must not be empty, and no later row may be shorter than the first.
        QStringList colunas{QStringLiteral("COD")};
        for (qsizetype i = 1; i < qsizetype(valores.front().size()); ++i)
            colunas << QStringLiteral("VANO%1").arg(i);
        linhas(tabela, colunas, valores);
    }

    // The structure rows VerificaLDO looks for.
    void estrutura() {
        // With these two rows VerificaLDO answers 0. Tests that call digitacao() don't need them,
        // because its own rows include code 51 of LDO_RPPS and code 10 of LDO_RISCOS.
        porCodigo(QStringLiteral("LDO_RPPS"), {{51, 0, 0, 0}});
        linhas(QStringLiteral("LDO_RISCOS"), {QStringLiteral("COD"), QStringLiteral("DESC1")},
               {{10, QStringLiteral("Demandas judiciais")}});
    }

    // Builds a generator of class G tied to this fixture. The callbacks capture this and the
    // generator holds a reference to *m_dm, so it must not outlive the test. Each call gives a new
    // object, but the output directory, the log and the event list are shared by all of them.
    template <class G> std::unique_ptr<G> gerador() {
        auto g = std::make_unique<G>(*m_dm);
        // The three progress callbacks append to the same list, so a comparison of m_eventos
        // checks their order relative to each other as well as their number. A call with inc set
        // is a step; one without it announces the total.
        g->OnBar1 = [this](QObject*, bool inc, int total) {
            m_eventos << (inc ? QStringLiteral("passo") : QStringLiteral("total %1").arg(total));
        };
        g->OnBar2 = [this](QObject*, bool, int) { m_eventos << QStringLiteral("barra geral"); };
        g->OnErro = m_log.handler();
        g->OnAtualiza = [this](QObject*, bool) { m_eventos << QStringLiteral("atualiza"); };
        g->_Exercicio = QString::number(m_exercicio);
        // The trailing slash lets a file name be appended directly to the directory.
        g->_Local = m_saida.path() + u'/';
        // A fixed day keeps the output from depending on when the tests run, which the comparison
        // with stored files needs.
        g->Hoje = [] { return QDate(2023, 4, 12); };
        return g;
    }

    QByteArray documento() { return test::readBytes(saida(QStringLiteral("LDO.XML"))); }

    // The text of the element of that tag, the first one or none.
    QByteArray elemento(const QByteArray& tag) {
        const QByteArray doc = documento();
        // The closing bracket is part of the search text, so valorDespesaTotal_Ano does not match
        // valorDespesaTotal_Ano_2. An element written with attributes or in the self-closing form
        // is not found either.
        const QByteArray abre = '<' + tag + '>';
        const qsizetype inicio = doc.indexOf(abre);
        // The marker tells a missing element apart from one that is there with empty text.
        if (inicio < 0)
            return "(ausente)";
        const qsizetype texto = inicio + abre.size();
        return doc.mid(texto, doc.indexOf("</" + tag + '>', texto) - texto);
    }

    // The order of these members matters. m_installation is initialised from m_exercicio and m_log
    // from the path of m_saida, so each must follow its source. Destruction runs backwards, which
    // releases m_dm while the installation with its database still exists.
    int m_exercicio;
    test::TempInstallation m_installation{m_exercicio};
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TLogErroXml m_log{m_saida.path()};
    QStringList m_eventos;
};

TEST_F(GeradorLdo2023Test, TheStructureCheckNamesTheRisksTableFirst) {
    // On empty tables both structure rows are missing, and the answer is 11, the code for the
    // risks. Once that row is in, the same check gets as far as the RPPS table and answers 7. The
    // last call uses the 2024 class, which accepts the same two rows.
    EXPECT_EQ(gerador<TdmXML_LDO_2023>()->VerificaLDO(), 11);
    linhas(QStringLiteral("LDO_RISCOS"), {QStringLiteral("COD")}, {{10}});
    EXPECT_EQ(gerador<TdmXML_LDO_2023>()->VerificaLDO(), 7);
    porCodigo(QStringLiteral("LDO_RPPS"), {{51, 0, 0, 0}});
    EXPECT_EQ(gerador<TdmXML_LDO_2024>()->VerificaLDO(), 0);
}

// Every table of the digitisation with rows that reach the document, rows
// that do not, and the values' rounding.
// The XML drivers reach the generator of each exercise, with its structure
// check; up to 2022 is the first schema's.
TEST_F(GeradorLdo2023Test, TheDriversReachTheGeneratorOfTheExercise) {
    // The temporary registry is declared before the registration and lives until the end of the
    // test, so the lookups below run while it is in place.
    RegistroGeradoresTemporario registro;
    RegistraGeradoresLDO2023();
    EXPECT_FALSE(GeradorXMLDoExercicio(DocumentoEnvio::LDO, 2022));
    // An exercise with no factory gives an empty GeradorEnvio instead of a call through an empty
    // function. Its generator pointer is then null, the dynamic_cast gives null too, and the
    // EXPECT_NE fails normally.
    const auto envio = [this](int exercicio) {
        const FabricaGeradorXML fabrica = GeradorXMLDoExercicio(DocumentoEnvio::LDO, exercicio);
        return fabrica ? fabrica(*m_dm) : GeradorEnvio{};
    };
    EXPECT_NE(dynamic_cast<TdmXML_LDO_2023*>(envio(2023).gerador.get()), nullptr);
    EXPECT_NE(dynamic_cast<TdmXML_LDO_2024*>(envio(2024).gerador.get()), nullptr);
    // 2025 and 2031 have no class of their own: 2025 takes the 2024 one and 2031 the 2026 one, so
    // a class serves until the next one starts.
    EXPECT_NE(dynamic_cast<TdmXML_LDO_2024*>(envio(2025).gerador.get()), nullptr);
    EXPECT_NE(dynamic_cast<TdmXML_LDO_2026*>(envio(2026).gerador.get()), nullptr);
    EXPECT_NE(dynamic_cast<TdmXML_LDO_2026*>(envio(2031).gerador.get()), nullptr);
    EXPECT_TRUE(envio(2024).verificaLDO);
}

// Adds a full set of rows for exercise 2023. They are not inserted by a constructor, so each test
// must call digitacao() before it creates its document.
class Ldo2023CompletoTest : public GeradorLdo2023Test {
protected:
    void digitacao() {
        linhas(QStringLiteral("TABPROGRAMA"), {QStringLiteral("PROGRAMA"), QStringLiteral("NOME")},
               {{QStringLiteral("0001"), QStringLiteral("Saúde, 1,5 mil consultas")},
                {QStringLiteral("0002"), QStringLiteral("Gestão")},
                {QStringLiteral("0003"), QStringLiteral("Fora da LDO")}});
        linhas(QStringLiteral("PPA_CADASTRO"), {QStringLiteral("CODLEI"), QStringLiteral("ANOINI")},
               {{1, QStringLiteral("2022")}, {2, QStringLiteral("2018")}});
        // Programme 0001 appears under two CODPROG values, 10 and 11. The goal below hangs on 10
        // and the action on 11, so both have to be gathered through the programme code. Programme
        // 0003 is marked N and stays out.
        linhas(QStringLiteral("PPA_PROGRAMA"),
               {QStringLiteral("CODPROG"), QStringLiteral("PROGRAMA"), QStringLiteral("LDO")},
               {{10, QStringLiteral("0001"), QStringLiteral("S")},
                {11, QStringLiteral("0001"), QStringLiteral("S")},
                {12, QStringLiteral("0002"), QStringLiteral("S")},
                {13, QStringLiteral("0003"), QStringLiteral("N")}});
        // The exercise is the plan's second year; a plan law of 2018 has no year of 2023.
        linhas(QStringLiteral("PPA_METAS"),
               {QStringLiteral("DESCRICAO"), QStringLiteral("CODLEI"), QStringLiteral("CODPROG"),
                QStringLiteral("ANO1"), QStringLiteral("ANO2"), QStringLiteral("ANO3"),
                QStringLiteral("ANO4")},
               {{QStringLiteral("Cobertura vacinal"), 1, 10, 80, 1234.5, 90, 95},
                {QStringLiteral("Indicador antigo"), 2, 10, 1, 2, 3, 4}});
        linhas(QStringLiteral("TABPROJATIV"), {QStringLiteral("PROJATIV"), QStringLiteral("NOME")},
               {{QStringLiteral("2001"), QStringLiteral("Manutenção da UBS")},
                {QStringLiteral("1002"), QStringLiteral("Construção de posto")}});
        // META2 is the column of 2023, as the plan starts in 2022. The other columns hold
        // different numbers, so a wrong year shows in the result. The value -2.125 is exact in
        // binary and lies exactly halfway between -2.12 and -2.13, a true tie for two decimals.
        linhas(QStringLiteral("PPA_ACOES"),
               {QStringLiteral("EMPRESA"), QStringLiteral("CODLEI"), QStringLiteral("CODPROG"),
                QStringLiteral("PROJATIV"), QStringLiteral("META1"), QStringLiteral("META2"),
                QStringLiteral("META3"), QStringLiteral("META4")},
               {{1, 1, 11, QStringLiteral("2001"), 1, 7, 3, 4},
                {1, 1, 12, QStringLiteral("1002"), 1, -2.125, 3, 4},
                {99, 1, 12, QStringLiteral("2001"), 1, 1, 1, 1}}); // an entity that does not exist

        // The rows cover a dash, surrounding blanks and nothing but blanks as the measure. Among
        // the amounts, 0.4 is nearer to 0 than to 1, and 3000000000 is above 2147483647, the
        // largest signed 32-bit value, so it needs a 64-bit integer all the way to the document.
        linhas(
            QStringLiteral("LDO_RISCOS"),
            {QStringLiteral("COD"), QStringLiteral("DESC1"), QStringLiteral("DESC2"),
             QStringLiteral("VANO2")},
            {{1, QStringLiteral("Título"), QStringLiteral("-"), 1},
             {2, QStringLiteral("Ações trabalhistas"), QStringLiteral(" Reserva de contingência "), 150000.6},
             {3, QStringLiteral("Precatórios"), QStringLiteral("   "), 0.4},
             {8, QStringLiteral("Subtotal"), QStringLiteral("-"), 1},
             {10, QStringLiteral("Frustração de receita"), QStringLiteral("Limitação de empenho"),
              3000000000.0}});

        // Annex 03 spans the exercise and the two years after it, here 2023 to 2025. The CAMBIO
        // rows of 2022 and 2026 lie just outside on either side, with values that would stand out.
        // Some pairs of indicator and year have no row at all.
        linhas(QStringLiteral("LDOINDCORR"),
               {QStringLiteral("IDENT"), QStringLiteral("ANO"), QStringLiteral("VALOR")},
               {{QStringLiteral("IPCA"), 2023, 350},
                {QStringLiteral("IPCA"), 2024, 4.55},
                {QStringLiteral("PIB"), 2023, 250},
                {QStringLiteral("PIB"), 2024, 260.5},
                {QStringLiteral("RCL"), 2025, 98765.5},
                {QStringLiteral("SELIC"), 2024, 1075},
                {QStringLiteral("CAMBIO"), 2023, 520},
                {QStringLiteral("CAMBIO"), 2024, 520},
                {QStringLiteral("CAMBIO"), 2025, 525},
                {QStringLiteral("CAMBIO"), 2026, 999},
                {QStringLiteral("CAMBIO"), 2022, 111}});
        // VCRRA, VCRRB and VCRRC feed the elements ending in _Ano, _Ano_1 and _Ano_2. Most values
        // repeat their code, so 8100 can only be code 8 in the second year.
        linhas(QStringLiteral("LDO_META"),
               {QStringLiteral("COD"), QStringLiteral("VCRRA"), QStringLiteral("VCRRB"),
                QStringLiteral("VCRRC")},
               {{1, 1000, 1100, 1200},
                {3, 3000, 3100, 3200},
                {8, 8000, 8100, 8200},
                {16, 1234.5, 1235.5, -7},
                {19, 19, 19, 19}});

        porCodigo(QStringLiteral("LDO_COMPARADA"),
                  {{1, 1, 2, 3, 4, 5, 6}, {5, 9, 9, 9, 9, 9, 9}, {16, 16, 0, 0, 0, 0, -16}});
        porCodigo(QStringLiteral("LDO_PATRIMONIO"), {{4, 4, 4, 4}, {5, 51, 52, 53}});
        porCodigo(QStringLiteral("LDO_ALIENACAO"), {{1, 1, 1, 1}, {4, 41, 42, 43}, {13, 131, 132, 133}});
        // Several values are built from their code and column: 9992 is code 999, second year. A
        // value that lands in the wrong element can be traced back to its row.
        porCodigo(
            QStringLiteral("LDO_RPPS"),
            {{4, 41, 42, 43}, {51, 0, 0, 0}, {104, 1, 1, 1}, {999, 9991, 9992, 9993}, {114, -1, -2, -3}});

        // The years of type P are stored out of order, 2025 first, and 2024 has no REPRE. The row
        // with ANO 2022 belongs to another exercise.
        linhas(QStringLiteral("LDO_PROJECAO"),
               {QStringLiteral("ANO"), QStringLiteral("TIPO"), QStringLiteral("EXER"),
                QStringLiteral("REPRE"), QStringLiteral("DEPRE")},
               {{2023, QStringLiteral("P"), 2025, 25, 250},
                {2023, QStringLiteral("P"), 2023, 23.5, 230},
                {2023, QStringLiteral("P"), 2024, {}, 240},
                {2022, QStringLiteral("F"), 2023, 1, 1},
                {2023, QStringLiteral("F"), 2023, 10, 20},
                {2023, QStringLiteral("M"), 2023, 5, 6}});
        linhas(QStringLiteral("LDO_RENUNCIA"),
               {QStringLiteral("TRIBUTO"), QStringLiteral("MODALIDADE"), QStringLiteral("SETOR"),
                QStringLiteral("VANO1"), QStringLiteral("VANO2"), QStringLiteral("VANO3"),
                QStringLiteral("COMPE")},
               {{QStringLiteral("IPTU"), QStringLiteral("Isenção"), QStringLiteral("Aposentados"), 1000.5,
                 1100, 1200, QStringLiteral("Aumento da base, 2,5%")},
                {QStringLiteral("   "), QStringLiteral("Remissão"), {}, 1, 1, 1, {}},
                {QStringLiteral("ISS"), {}, {}, 0, 0, 0, {}}});
        // Code 9 appears twice with different amounts, 900 and 901, so the stored document shows
        // how a repeated code is treated.
        porCodigo(QStringLiteral("LDO_MARGEM"), {{1, 100}, {4, 400}, {9, 900}, {9, 901}});
    }
};

TEST_F(Ldo2023CompletoTest, TheDocumentCarriesEveryAnnexInTheLayoutOrder) {
    digitacao();
    auto g = gerador<TdmXML_LDO_2023>();
    // An ASSERT, because comparing the document means nothing if the structure check already
    // refuses the rows.
    ASSERT_EQ(g->VerificaLDO(), 0);
    EXPECT_EQ(g->GERA_LDO_XML(), QStringLiteral("LDO.XML"));

    EXPECT_TRUE(
        test::sameFileContents(saida(QStringLiteral("LDO.XML")), esperado(QStringLiteral("LDO.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("LDO.XML")), esquema()));
    EXPECT_TRUE(test::sameFileContents(saida(QStringLiteral("log_erro_LDO.dat")),
                                       esperado(QStringLiteral("log_erro_LDO.dat"))));
    // Two steps follow the announced total of 2. The overall bar, which would record its own text,
    // is never reported in this run.
    EXPECT_EQ(m_eventos,
              (QStringList{QStringLiteral("atualiza"), QStringLiteral("total 0"), QStringLiteral("total 2"),
                           QStringLiteral("passo"), QStringLiteral("passo")}));
}

// The goal codes of LDO_META that reach annex 03 are the member's own.
TEST_F(Ldo2023CompletoTest, EachMemberTakesItsOwnGoalCodes) {
    digitacao();
    gerador<TdmXML_LDO_2023>()->GERA_LDO_XML();
    // The 2023 class takes the total expenditure from code 8. The public debt comes from code 16,
    // whose second year of 1235.5 is rounded to 1236.
    EXPECT_EQ(elemento("valorDespesaTotal_Ano"), "8000");
    EXPECT_EQ(elemento("valorDividaPublicaConsolidada_Ano_1"), "1236");

    // The second run writes to the same file name, and elemento() reads the file anew on each
    // call, so these checks see only the 2024 document. Here the expenditure comes from code 3,
    // and the debt is 0 because row 16 is not the one this class reads.
    gerador<TdmXML_LDO_2024>()->GERA_LDO_XML();
    EXPECT_EQ(elemento("valorReceitaTotal_Ano_2"), "1200");
    EXPECT_EQ(elemento("valorDespesaTotal_Ano"), "3000");
    EXPECT_EQ(elemento("valorDespesaTotal_Ano_2"), "3200");
    EXPECT_EQ(elemento("valorDividaPublicaConsolidada_Ano_1"), "0");
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("LDO.XML")), esquema()));
}

TEST_F(GeradorLdo2023Test, EmptyTablesGiveTheFixedSectionsAndThePlaceholderYears) {
    estrutura();
    EXPECT_EQ(gerador<TdmXML_LDO_2023>()->GERA_LDO_XML(), QStringLiteral("LDO.XML"));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("LDO.XML")), esquema()));

    // Only the sections: the root's direct children after the header.
    QStringList secoes;
    const QRegularExpression filho(QStringLiteral("^  <(\\w+)>$"));
    for (const QByteArray& linha : documento().split('\n')) {
        // The line is trimmed and given two blanks again, so the pattern tests only that it holds
        // a lone opening tag; closing tags and elements with text on the same line fail. The depth
        // is checked on the raw line below, which must start with exactly two blanks.
        const auto m = filho.match(QString::fromLatin1(linha).trimmed().prepend(QStringLiteral("  ")));
        if (m.hasMatch() && linha.startsWith("  <") && !linha.startsWith("   "))
            secoes << m.captured(1);
    }
    EXPECT_EQ(secoes,
              (QStringList{QStringLiteral("riscosFiscaisProvidencias02"), QStringLiteral("metasAnuais03"),
                           QStringLiteral("metasExerciciosAnteriores04"), QStringLiteral("metasComparadas05"),
                           QStringLiteral("evolucaoPL06"), QStringLiteral("alienacaoAtivo07"),
                           QStringLiteral("avaliacaoRPPS08"), QStringLiteral("projecaoRPPS09"),
                           QStringLiteral("margemExpansaoDespesas11")}));
    const QByteArray doc = documento();
    // Without rows each plan still gets its years from 2022, the year before the exercise. Two of
    // the lists run to 2097, which is 76 years, and one stops at 2096, which is 75. That is why
    // 2097 is counted twice and 2096 three times.
    EXPECT_EQ(doc.count("<projecaoExercicioRPPS09>"), 76 + 76 + 75);
    EXPECT_EQ(doc.count("<exercicio>2022</exercicio>"), 3);
    EXPECT_EQ(doc.count("<exercicio>2096</exercicio>"), 3);
    EXPECT_EQ(doc.count("<exercicio>2097</exercicio>"), 2);
    EXPECT_EQ(elemento("valorInflacaoProjetada_Ano_2"), "0.00");
    // With no rows the RCL is written as 1, not as 0.
    EXPECT_EQ(elemento("valorRCL"), "1");
    // No programme of the LDO; the structure's risk row has neither measure nor value.
    EXPECT_EQ(m_log.ERROS, 3);
}

TEST_F(GeradorLdo2023Test, WithoutTheEntityRowNoDocumentIsWritten) {
    estrutura();
    m_dm->Conexao.execute(QStringLiteral("DELETE FROM TABEMPRESA"));
    // A file from an earlier run is put in place first. A failed run has to remove it, or the old
    // document could be taken for the result of the new one. It is closed before the generator
    // starts, so its content is on disk and no handle stays open.
    QFile antigo(saida(QStringLiteral("LDO.XML")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    EXPECT_EQ(gerador<TdmXML_LDO_2023>()->GERA_LDO_XML(), QString());
    EXPECT_FALSE(QFile::exists(saida(QStringLiteral("LDO.XML"))));
    EXPECT_EQ(m_log.ERROS, 1);
}

// From 2026: the planning module's lists over the complete cycles, and the
// projections of annex 03 from its settings.
class Ldo2026Test : public GeradorLdo2023Test {
protected:
    Ldo2026Test()
        : GeradorLdo2023Test(2026) {
        estrutura();
        linhas(QStringLiteral("TABPROGRAMA"),
               {QStringLiteral("PROGRAMA"), QStringLiteral("PK_TABPROGRAMA"), QStringLiteral("NOME")},
               {{QStringLiteral("0001"), 101, QStringLiteral("Saúde")},
                {QStringLiteral("0002"), 102, QStringLiteral("Gestão")}});
        // A cycle without its last year takes no part.
        linhas(QStringLiteral("PLA_CICLOPPA"),
               {QStringLiteral("PK_PLA_CICLOPPA"), QStringLiteral("ANO1"), QStringLiteral("ANO2"),
                QStringLiteral("ANO3"), QStringLiteral("ANO4")},
               {{1, 2026, 2027, 2028, 2029}, {2, 2026, 2027, 2028, {}}});
        // Cycle 1 starts in 2026, so the exercise is its first year. Action 2 is marked N, and
        // action 3 points to key 999, which no TABPROGRAMA row has.
        linhas(QStringLiteral("TESTE_PLA_PPA_LISTA_ACOES"),
               {QStringLiteral("PK_PLA_PPAACOES"), QStringLiteral("PROGRAMA"), QStringLiteral("NOMEPROGRAMA"),
                QStringLiteral("FK_TABPROGRAMA"), QStringLiteral("LDO"), QStringLiteral("PROJATIV"),
                QStringLiteral("NOMEPROJATIV"), QStringLiteral("META1_INICIAL"),
                QStringLiteral("META2_INICIAL")},
               {{1, QStringLiteral("0001"), QStringLiteral("Saúde"), 101, QStringLiteral("S"),
                 QStringLiteral("2001"), QStringLiteral("Manutenção da UBS"), 12.5, 13},
                {2, QStringLiteral("0001"), QStringLiteral("Saúde"), 101, QStringLiteral("N"),
                 QStringLiteral("2002"), QStringLiteral("Fora da LDO"), 1, 1},
                {3, QStringLiteral("0002"), QStringLiteral("Gestão"), 999, QStringLiteral("S"),
                 QStringLiteral("2003"), QStringLiteral("Sem programa no cadastro"), 1, 1}});
        linhas(QStringLiteral("TESTE_PLA_PPA_LISTA_METAS"),
               {QStringLiteral("PK_PLA_PPAMETAS"), QStringLiteral("PROGRAMA"), QStringLiteral("LDO"),
                QStringLiteral("INDICADOR_NOME"), QStringLiteral("INDICE1_INICIAL"),
                QStringLiteral("INDICE2_INICIAL")},
               {{1, QStringLiteral("0001"), QStringLiteral("S"), QStringLiteral("Cobertura vacinal"), 90, 95},
                {2, QStringLiteral("0001"), QStringLiteral("N"), QStringLiteral("Fora da LDO"), 1, 1}});
        // The IPCA and RCL rows are decoys: this class takes those projections from CONFIG_PPA.
        // Only the PIB row shows in the result, where 250 becomes a real growth of 2.5.
        linhas(QStringLiteral("LDOINDCORR"),
               {QStringLiteral("IDENT"), QStringLiteral("ANO"), QStringLiteral("VALOR")},
               {{QStringLiteral("IPCA"), 2026, 999},
                {QStringLiteral("PIB"), 2026, 250},
                {QStringLiteral("RCL"), 2026, 7}});
        linhas(QStringLiteral("LDO_META"),
               {QStringLiteral("COD"), QStringLiteral("VCRRA"), QStringLiteral("VCRRB"),
                QStringLiteral("VCRRC")},
               {{4, 40, 41, 42}, {9, 90, 91, 92}});
    }

    // Kept out of the constructor so that a test can run with no settings at all. IPCA_ANO_MAIS_2
    // is left without a value, and the second row consists of 9s, a number the first row does not
    // contain, so it is visible which row was used.
    void configuracao() {
        linhas(QStringLiteral("CONFIG_PPA"),
               {QStringLiteral("IPCA_ANO"), QStringLiteral("IPCA_ANO_MAIS_1"),
                QStringLiteral("IPCA_ANO_MAIS_2"), QStringLiteral("PIB_ANO"),
                QStringLiteral("PIB_ANO_MAIS_1"), QStringLiteral("PIB_ANO_MAIS_2"), QStringLiteral("RCL_ANO"),
                QStringLiteral("RCL_ANO_MAIS_1"), QStringLiteral("RCL_ANO_MAIS_2")},
               {{4.5, 4, {}, 1234567.5, 2, 3, 10.5, 11, 12}, {9, 9, 9, 9, 9, 9, 9, 9, 9}});
    }
};

TEST_F(Ldo2026Test, TheProgrammesComeFromThePlanningListsAndTheProjectionsFromItsSettings) {
    configuracao();
    EXPECT_EQ(gerador<TdmXML_LDO_2026>()->GERA_LDO_XML(), QStringLiteral("LDO.XML"));
    EXPECT_TRUE(
        test::sameFileContents(saida(QStringLiteral("LDO.XML")), esperado(QStringLiteral("LDO_2026.XML"))));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(QStringLiteral("LDO.XML")), esquema()));
}

TEST_F(Ldo2026Test, WithoutSettingsTheProjectionsAreZero) {
    EXPECT_EQ(gerador<TdmXML_LDO_2026>()->GERA_LDO_XML(), QStringLiteral("LDO.XML"));
    // These stay at zero although LDOINDCORR holds 999 for IPCA and 7 for RCL in 2026, which
    // proves that the table is no fallback for missing settings.
    EXPECT_EQ(elemento("valorInflacaoProjetada_Ano"), "0.00");
    EXPECT_EQ(elemento("valorProjecaoPIB_Ano"), "0");
    EXPECT_EQ(elemento("valorProjecaoRCL_Ano"), "0");
    // LDOINDCORR still gives the real growth.
    EXPECT_EQ(elemento("valorPIBReal_Ano"), "2.5");
}

} // namespace
} // namespace zuvera::xml
