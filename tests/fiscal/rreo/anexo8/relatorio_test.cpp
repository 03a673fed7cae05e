/*
 * Builds the annex report from stored rows and checks which report is chosen, its captions, number
 * formats, signatories, notes and printed text. The fixture writes the client, the annex rows and
 * the signatories to a test database, then modulo creates the report module for a period and
 * layout. Most tests inspect the report object that relatorio returns. The last two go through
 * IMPRIMIR_2023 and read what the shared registro collected, one of them after a round trip
 * through a PDF file.
 */
#include "fiscal/rreo/anexo8/rreo_anexo8.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/report/report_output.h"
#include "platform/report/row_source.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// Extracts the text of a PDF with the external pdftotext program, which must be installed. The
// layout option keeps the columns of a row on one line, as the amount patterns need, and the final
// dash sends the text to standard output.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A missing program, a run of over ten seconds or an error code all give an empty string,
    // which the caller has to check before searching it.
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Shares one database, connection and registry among the helpers of a test; all three are new for
// each test.
class Anexo8RelatorioTest : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db;
    // Depends on db being declared first, because its parameters are read during construction.
    Connection conexao{db.params()};
    // Stands in for the user interface: it supplies the module's context and keeps the reports
    // shown and the dialog texts for later checks.
    zuvera::test::fiscal::RegistroAnexo registro;

    void cliente(int ano, const char* uf = "SC") {
        zuvera::test::fiscal::insereCliente(conexao, ano, QString::fromLatin1(uf));
    }
    // Stores one annex row. The list is taken by value so the key columns can be appended to the
    // caller's amounts. The default bimester "2" is the one most tests ask modulo for; another
    // value makes a row that must not appear.
    void linha(const char* layout, const char* secao, int codigo, const char* descricao,
               std::vector<std::pair<QString, QVariant>> valores, const char* bimestre = "2") {
        valores.insert(valores.end(), {{"BIMESTRE", bimestre},
                                       {"LAYOUT_STN", layout},
                                       {"TIPO_RELATORIO", secao},
                                       {"CODIGO", codigo},
                                       {"NIVEL_1", codigo},
                                       {"DESCRICAO", descricao}});
        insertRow(conexao, "ANEXO_RREO_08", valores);
    }
    // Fills the first and sixth places only, enough to tell the five-place reports from the
    // six-place one.
    void assinante(int id, const char* nome) {
        insertRow(conexao, "PARAMRELATORIO",
                  {{"ID", id}, {"NOME1", nome}, {"ASSINA1", "S"}, {"NOME6", "SEXTO"}, {"ASSINA6", "S"}});
    }
    // The client row for the same year should be stored before this is called, as each test does.
    // Entity 1 set here matches that row and the signatory with ID 1.
    std::unique_ptr<TDM_RREO_ANEXO8> modulo(int ano, int bimestre, const char* layout = "S", int divisor = 1,
                                            bool nota = false, bool errata = false) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        p.layoutStn = QString::fromLatin1(layout);
        p.divisor = divisor;
        p.notaExp = nota;
        p.errata = errata;
        AnnexContext contexto = registro.contexto();
        contexto.empresa = 1;
        return std::make_unique<TDM_RREO_ANEXO8>(db.params(), p, DigitadosAnexo8{}, contexto);
    }
};

// The values of one column of a section's rows, in their order.
QList<double> coluna(zuvera::report::Report& rel, const QString& sub, const QString& campo) {
    QList<double> valores;
    zuvera::report::Item* item = rel.item(sub);
    // A missing section gives a list holding -1, so the comparison fails with a readable value and
    // no null pointer is followed.
    if (!item)
        return {{-1}};
    zuvera::report::RowSource* rows = item->subreport->rows;
    for (rows->first(); !rows->eof(); rows->next())
        valores.append(rows->value(campo).toDouble());
    return valores;
}

// Each road prints its own report, and each reads only its layout code's rows.
TEST_F(Anexo8RelatorioTest, ChoosesTheReportOfTheRoadAndReadsOnlyItsLayoutsRows) {
    struct Caso {
        int ano;
        const char* layout;
        const char* uf;
        const char* relatorio;
        const char* receita; // the subreport of the tax revenue
        int secoes;
    };
    // Year and layout choose the report together: in 2022 layout "S" leads to Relatorio_2021 but
    // "N" to the older Relatorio, while in 2024 both lead to Relatorio_2023.
    const Caso casos[] = {{2020, "S", "SC", "Relatorio", "sub1_RECEITA_IMPOSTOS", 12},
                          {2022, "N", "GO", "Relatorio", "sub1_RECEITA_IMPOSTOS", 12},
                          {2021, "N", "PI", "Relatorio", "sub1_RECEITA_IMPOSTOS", 12},
                          {2022, "S", "SC", "Relatorio_2021", "sub1_RECEITA_IMPOSTOS", 17},
                          {2024, "S", "SC", "Relatorio_2023", "sub1_RECEITA_IMPOSTOS", 18},
                          {2024, "N", "GO", "Relatorio_2023", "sub1_RECEITA_IMPOSTOS", 18}};
    // The same line with a different amount per layout, so 111 or 222 tells whose rows were read.
    // The third row belongs to bimester 3, and its 5 would appear as an extra value if the period
    // were ignored.
    linha("S", "RECEITA_IMPOSTOS", 2, "1.1- IPTU", {{"ACUMULADA", 111.0}});
    linha("N", "RECEITA_IMPOSTOS", 2, "1.1- IPTU", {{"ACUMULADA", 222.0}});
    linha("S", "RECEITA_IMPOSTOS", 3, "1.2- ITBI", {{"ACUMULADA", 5.0}}, "3");
    for (const Caso& caso : casos) {
        // Replaces the client on every pass, since year and state change with the case.
        conexao.execute(QStringLiteral("DELETE FROM CADCLI"));
        insertRow(conexao, "CADCLI",
                  {{"EMPRESA", 1}, {"MEXER", QString::number(caso.ano)}, {"EST", caso.uf}});
        auto m = modulo(caso.ano, 2, caso.layout);
        auto rel = m->relatorio();
        EXPECT_EQ(rel.name, QString::fromLatin1(caso.relatorio)) << caso.ano << caso.layout;
        EXPECT_EQ(coluna(rel, QString::fromLatin1(caso.receita), QStringLiteral("ACUMULADA")),
                  QList<double>{caso.layout[0] == 'S' ? 111.0 : 222.0})
            << caso.ano << caso.layout;
        // Puts the expected name together from the section number, for example
        // "sub12_DISP_FINANCEIRA" or "sub18_DISPONIBILIDADE". Finding it shows that the report has
        // its cash section at that number.
        EXPECT_NE(rel.item(QStringLiteral("sub%1_").arg(caso.secoes) +
                           (caso.secoes == 12 ? QStringLiteral("DISP_FINANCEIRA")
                                              : QStringLiteral("DISPONIBILIDADE"))),
                  nullptr)
            << caso.ano << caso.layout;
    }
}

TEST_F(Anexo8RelatorioTest, HeadsThePeriodAndCaptionsTheColumnsOfTheBimester) {
    cliente(2024);
    auto m = modulo(2024, 2);
    auto rel = m->relatorio();

    EXPECT_EQ(rel.item("lblPeriodo")->text, QStringLiteral("PERIODO: Janeiro a Abril 2024/BIMESTRE 2"));
    EXPECT_TRUE(rel.item("sub1_RECEITA_IMPOSTOS_ACUMULADA")->text.contains(QStringLiteral("JAN A ABR")));
    EXPECT_FALSE(rel.item("lblApenasJanFev")->visible);
    EXPECT_EQ(rel.item("lblDivisor")->text, QStringLiteral("R$ 1"));
    // The column x of the surplus lines, by exercise.
    EXPECT_TRUE(rel.item("sub9_INDICADOR_FUNDEB_25_SALDO_BIMESTRE")
                    ->text.startsWith(QStringLiteral("Valor de Superávit\nPermitido no Ex. Ant.")));
    // Line 54 has its own part of the indicators.
    EXPECT_TRUE(
        rel.item("sub7_INDICADOR_FUNDEB_212_titulo")->text.startsWith(QStringLiteral("TOTAL DA RECEITA")));

    // The client's year has to follow the year of the module built next.
    conexao.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2023'"));
    auto de2023 = modulo(2023, 1, "S", 1000);
    auto rel2023 = de2023->relatorio();
    EXPECT_TRUE(rel2023.item("sub9_INDICADOR_FUNDEB_25_SALDO_BIMESTRE")
                    ->text.startsWith(QStringLiteral("Valor Aplicado até o\n1º Quadrimestre")));
    // Bimester 1 is what shows this label; it was hidden for bimester 2 above.
    EXPECT_TRUE(rel2023.item("lblApenasJanFev")->visible);
    EXPECT_EQ(rel2023.item("lblDivisor")->text, QStringLiteral("R$ Milhares"));
    // The caption exists both in the main report and inside the subreport, and the two must agree
    // after the period is filled in.
    EXPECT_EQ(rel2023.item("sub1_RECEITA_IMPOSTOS")->subreport->item("sub1_RECEITA_IMPOSTOS_ACUMULADA")->text,
              rel2023.item("sub1_RECEITA_IMPOSTOS_ACUMULADA")->text);
}

TEST_F(Anexo8RelatorioTest, FormatsThousandsWithoutDecimalsAndKeepsPercentages) {
    cliente(2024);
    linha("S", "RECEITA_IMPOSTOS", 2, "1.1- IPTU", {{"ACUMULADA", 1234.0}});
    auto rel = modulo(2024, 2, "S", 1000)->relatorio();
    auto* sub = rel.item("sub1_RECEITA_IMPOSTOS")->subreport.get();
    QStringList formatos;
    for (const auto& item : sub->detail.items)
        formatos << item.displayFormat;
    // In order: the description without a format, two amounts without decimals, and the
    // percentage, which keeps its two decimals because a divisor does not apply to it.
    EXPECT_EQ(formatos, (QStringList{{}, "#,0;-#,0", "#,0;-#,0", "#,0.00;-#,0.00"}));
}

// The older reports sign with the entity's row alone and five places; the
// report from 2023 with ID 0, then the entity, then the first row, and six.
TEST_F(Anexo8RelatorioTest, ChoosesTheSignatoriesOfEachReport) {
    struct Caso {
        int ano;
        QList<std::pair<int, const char*>> linhas;
        const char* nome; // nullptr: nobody signs
        bool sexto;
    };
    // The 2022 report ignores ID 0 and accepts only the entity's ID 1, so rows 0 and 7 leave it
    // unsigned. The 2024 report goes down its list: 0 if present, then 1, and 7 only when neither
    // exists.
    const Caso casos[] = {{2022, {{0, "ZERO"}, {1, "ENTIDADE"}}, "ENTIDADE", false},
                          {2022, {{0, "ZERO"}, {7, "OUTRA"}}, nullptr, false},
                          {2024, {{0, "ZERO"}, {1, "ENTIDADE"}}, "ZERO", true},
                          {2024, {{1, "ENTIDADE"}, {7, "OUTRA"}}, "ENTIDADE", true},
                          {2024, {{7, "OUTRA"}}, "OUTRA", true}};
    for (const Caso& caso : casos) {
        conexao.execute(QStringLiteral("DELETE FROM CADCLI"));
        conexao.execute(QStringLiteral("DELETE FROM PARAMRELATORIO"));
        insertRow(conexao, "CADCLI", {{"EMPRESA", 1}, {"MEXER", QString::number(caso.ano)}, {"EST", "SC"}});
        for (const auto& [id, nome] : caso.linhas)
            assinante(id, nome);
        auto rel = modulo(caso.ano, 2)->relatorio();
        EXPECT_EQ(rel.item("ASSINATURA1")->visible, caso.nome != nullptr) << caso.ano;
        if (caso.nome) {
            EXPECT_EQ(rel.item("lblNome1")->text, QString::fromLatin1(caso.nome)) << caso.ano;
        }
        // Every stored row marks the sixth place as signing, so its absence in 2022 comes from the
        // report and not from the data.
        EXPECT_EQ(rel.item("ASSINATURA6")->visible, caso.sexto) << caso.ano;
    }
}

TEST_F(Anexo8RelatorioTest, HidesABlankNoteAndTellsOfAMissingErrata) {
    cliente(2024);
    // The note exists for the period but holds only blanks, and no errata row is stored. Both
    // cases must end the same way, with the memo hidden and a dialog.
    insertRow(conexao, "DA101_NOTA",
              {{"TIPO", "RRE"}, {"ANEXO", "ANEXO VIII - MDE"}, {"PERIODO", "2"}, {"NOTAEXPLICATIVA", "   "}});
    auto rel = modulo(2024, 2, "S", 1, true, true)->relatorio();

    EXPECT_FALSE(rel.item("memoNota")->visible);
    EXPECT_FALSE(rel.item("memoErrata")->visible);
    EXPECT_EQ(
        registro.dialogs.texts(),
        (QStringList{QStringLiteral("Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"),
                     QStringLiteral("Errata não cadastrada no menu Relatórios -> Cadastro de Errata")}));
}

// A second print of the same module keeps the first one's header and
// signatories, and shows the rows stored by then.
TEST_F(Anexo8RelatorioTest, KeepsTheFirstPrintsSettingsOnASecondPrint) {
    cliente(2024);
    assinante(0, "PRIMEIRA");
    auto m = modulo(2024, 2);
    m->IMPRIMIR_2023();
    // Changes the signatory between the two prints while a new annex row is added, which separates
    // what the module keeps from what it reads again.
    conexao.execute(QStringLiteral("UPDATE PARAMRELATORIO SET NOME1 = 'SEGUNDA'"));
    linha("S", "RECEITA_IMPOSTOS", 2, "1.1- IPTU", {{"ACUMULADA", 111.0}});

    m->IMPRIMIR_2023();

    ASSERT_EQ(registro.relatorios.shown.size(), 2);
    // Index 1 is the second print; the first one was made before the annex row existed.
    const auto& segunda = registro.relatorios.shown.at(1).report;
    QStringList textos;
    for (qsizetype i = 0; i < segunda.pageCount(); ++i)
        textos += segunda.pageTexts(i);
    EXPECT_TRUE(textos.contains(QStringLiteral("PRIMEIRA")));
    EXPECT_FALSE(textos.contains(QStringLiteral("SEGUNDA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("111,00")));
}

// A national and a GO report of 2024 printed to PDF: headings, a section's
// rows in order with pt-BR amounts, the signatories.
TEST_F(Anexo8RelatorioTest, PrintsTheNationalAndTheGoReportsOf2024) {
    cliente(2024, "GO");
    assinante(0, "ANA PREFEITA");
    for (const char* layout : {"S", "N"}) {
        // Doubles the amounts of layout "N", so a report that read the other layout's rows would
        // not match its pattern. The percentage stays equal on purpose in both.
        const double fator = layout[0] == 'S' ? 1 : 2;
        linha(layout, "RECEITA_IMPOSTOS", 2, "1.1- Receita Resultante do IPTU",
              {{"DOT_ATUAL", 1000.0 * fator}, {"ACUMULADA", 1234.5 * fator}, {"PERC1", 12.35}});
        linha(layout, "RECEITA_IMPOSTOS", 3, "1.2- Receita Resultante do ITBI",
              {{"DOT_ATUAL", 500.0 * fator}, {"ACUMULADA", 250.0 * fator}, {"PERC1", 50.0}});
    }
    for (const char* layout : {"S", "N"}) {
        registro.relatorios.shown.clear();
        auto m = modulo(2024, 2, layout);
        m->IMPRIMIR_2023();
        // Stops the test here if nothing was shown, because first() below needs an element in the
        // list.
        ASSERT_EQ(registro.relatorios.shown.size(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("anexo8.pdf"));
        zuvera::report::writePdf(registro.relatorios.shown.first().report, pdf,
                                 registro.relatorios.shown.first().settings);
        const QString text = pdfText(pdf);
        ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";
        EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")));
        EXPECT_TRUE(text.contains(QStringLiteral("PERIODO: Janeiro a Abril 2024/BIMESTRE 2")));
        EXPECT_TRUE(text.contains(QStringLiteral("ANA PREFEITA")));
        // The spaces followed by a plus sign accept any column gap, and the middle part skips
        // whole lines. ITBI must therefore come after IPTU, which checks the order of the rows
        // along with the amounts.
        const QString esperado =
            layout[0] == 'S'
                ? QStringLiteral("1.000,00 +1.234,50 +12,35.*\\n(.*\\n)*.*ITBI +500,00 +250,00")
                : QStringLiteral("2.000,00 +2.469,00 +12,35.*\\n(.*\\n)*.*ITBI +1.000,00 +500,00");
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("IPTU +") + esperado)))
            << layout << text.toStdString();
    }
}

} // namespace
