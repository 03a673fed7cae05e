/*
 * Checks the annex 4 report from the choice of layout to the text of the printed PDF. The fixture
 * supplies a database, a connection on it and a recorder for dialogs and shown reports; its tests
 * write the client row first, then the annex or signatory rows they need, and then build a module.
 * relatorio() hands back a report object to inspect, while IMPRIMIR() leaves the report in the
 * recorder, from where it is rendered and read back as text. A report takes its rows from the
 * module that built it, so the module has to stay alive for as long as rows are read.
 */
#include "fiscal/rreo/anexo4/rreo_anexo4.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_output.h"
#include "support/pdf_text.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// Neither N nor SP is enough alone: in 2023, N with RS and S with SP both get the plain 2022
// layout, and the pair N and SP gets the Audesp one. The 2020 case has that same pair and still
// yields Relatorio, because the year is decided first.
TEST(Anexo4Relatorio, ChoosesTheLayoutByExerciseCodeAndState) {
    struct Caso {
        int ano;
        const char* layout;
        const char* uf;
        LayoutRelatorio4 esperado;
    };
    for (const Caso& c : {Caso{2019, "S", "SC", LayoutRelatorio4::Relatorio},
                          Caso{2020, "N", "SP", LayoutRelatorio4::Relatorio},
                          Caso{2021, "S", "SC", LayoutRelatorio4::Relatorio2021},
                          Caso{2023, "S", "SP", LayoutRelatorio4::Relatorio2022},
                          Caso{2023, "N", "SP", LayoutRelatorio4::Relatorio2022Audesp},
                          Caso{2023, "N", "RS", LayoutRelatorio4::Relatorio2022},
                          Caso{2025, "", "SP", LayoutRelatorio4::Relatorio2022}})
        EXPECT_EQ(TDM_RREO_ANEXO4::layoutRelatorio(c.ano, c.layout, c.uf), c.esperado)
            << c.ano << " " << c.layout << " " << c.uf;
}

// Googletest builds a new object of this class for each test, so rows, dialogs and shown reports
// never carry over from one test to the next.
class Anexo4RelatorioTest : public ::testing::Test {
protected:
    // Has to stay above conexao: members are initialised in the order they are declared, and the
    // connection needs db.path(). Destruction runs the other way, so the connection goes before
    // its database.
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    // Its context is handed to the module, and through it the dialogs and the reports of
    // IMPRIMIR() end up in registro.dialogs and registro.relatorios.
    zuvera::test::fiscal::RegistroAnexo registro;

    // modulo() takes no state, so this row is where the module gets it. Use the same year here as
    // in modulo(). The default SC keeps a test away from the SP layout.
    void cliente(int ano, const char* uf = "SC") {
        zuvera::test::fiscal::insereCliente(conexao, ano, QString::fromLatin1(uf));
    }

    // The null second argument is the connection to the previous exercise, so these modules run on
    // the current one alone. The caller owns the module and must hold on to it while it reads the
    // report's rows.
    std::unique_ptr<TDM_RREO_ANEXO4> modulo(int ano, int bimestre, const char* layout = "S", int divisor = 1,
                                            bool nota = false, bool errata = false) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
        p.periodoReferencia = QString::number(2 * bimestre); // the bimester's last month, as callers pass it
        p.layoutStn = QString::fromLatin1(layout);
        p.divisor = divisor;
        p.notaExp = nota;
        p.errata = errata;
        AnnexContext contexto = registro.contexto();
        // Signatory rows are looked up by this number where the layout goes by company, so a
        // PARAMRELATORIO row with ID 1 belongs to this run.
        contexto.empresa = 1;
        return std::make_unique<TDM_RREO_ANEXO4>(conexao, nullptr, p, contexto);
    }

    void linha(const char* bimestre, const char* secao, const char* plano, int codigo, const char* descricao,
               std::vector<std::pair<QString, QVariant>> valores = {}, const char* layout = "S") {
        // The key columns are added after the caller's amounts, so valores must not name one of
        // them again. An amount left out of valores is left out of the insert too.
        valores.insert(valores.end(), {{"BIMESTRE", bimestre},
                                       {"TIPO_RELATORIO", secao},
                                       {"TIPO_PLANO", plano},
                                       {"CODIGO", codigo},
                                       {"NIVEL_1", codigo},
                                       {"DESCRICAO", descricao},
                                       {"LAYOUT_STN", layout}});
        insertRow(conexao, "ANEXO_RREO_04", valores);
    }

    // The ID is part of each name, as in "NOME 1 DE 0", so a printed name tells which row was
    // chosen. All six names are filled in even for those who don't sign; a name missing from the
    // report is therefore the work of its ASSINA flag.
    void signatarios(int id, std::initializer_list<int> assinam) {
        std::vector<std::pair<QString, QVariant>> valores = {{"ID", id}};
        for (int n = 1; n <= 6; ++n) {
            valores.emplace_back(QStringLiteral("NOME%1").arg(n),
                                 QStringLiteral("NOME %1 DE %2").arg(n).arg(id));
            valores.emplace_back(QStringLiteral("ASSINA%1").arg(n),
                                 std::find(assinam.begin(), assinam.end(), n) != assinam.end() ? "S" : "N");
        }
        insertRow(conexao, "PARAMRELATORIO", valores);
    }

    // The column heads are the title items of the subreport. There is no null check, so sub must
    // name a subreport that the layout has.
    static QStringList cabecalhos(zuvera::report::Report& rel, const QString& sub) {
        QStringList textos;
        for (const zuvera::report::Item& i : rel.item(sub)->subreport->title.items)
            textos.append(i.text);
        return textos;
    }
};

// The period line, the unit and the number format follow the divisor.
TEST_F(Anexo4RelatorioTest, SetsThePeriodLineAndTheUnitOfTheDivisor) {
    cliente(2024);
    for (const int divisor : {1, 1000}) {
        SCOPED_TRACE(divisor);
        // The module is a temporary and is gone after this statement. That is enough here, since
        // the checks below read texts and formats of the report and none of its rows.
        zuvera::report::Report rel = modulo(2024, 6, "S", divisor)->relatorio();
        EXPECT_EQ(rel.name, "relatorio_2022");
        // The 12 is periodoReferencia as set by modulo(), 2 * 6, and not the number of the
        // bimester.
        EXPECT_EQ(rel.item("lblPeriodo")->text, "PERIODO: Janeiro a Dezembro 2024/BIMESTRE 12");
        EXPECT_EQ(rel.item("lblDivisor")->text, divisor == 1 ? "R$ 1" : "R$ Milhares");
        // The divisor 1000 drops the decimals; the part after the semicolon is the form for
        // negative amounts.
        const QString formato = divisor == 1 ? "#,0.00;-#,0.00" : "#,0;-#,0";
        for (const char* sub : {"subcdsReceita", "subcdsDespesaTotal", "subCDSDespesaTesouro"})
            for (const zuvera::report::Item& i : rel.item(sub)->subreport->detail.items)
                if (i.field != u"DESCRICAO") {
                    // DESCRICAO is left out because it holds text; the other detail fields are
                    // amounts and must share one format.
                    EXPECT_EQ(i.displayFormat, formato) << sub << " " << i.field.toStdString();
                }
    }
}

// Signatories by layout: the 2022 layouts try ID 0, then the company, then
// any row; the older ones the company only. Places 4 to 6 move as the
// layout says.
TEST_F(Anexo4RelatorioTest, ChoosesAndPlacesTheSignatoriesOfEachLayout) {
    struct Caso {
        int ano;
        // Rows are inserted in the order given. The first case puts ID 0 last and still expects it
        // to win, so the choice can't rest on insertion order.
        QList<std::pair<int, QList<int>>> linhas; // ID and the signatories that sign
        QString nome1;                            // "" when signatory 1 is not shown
        // A place missing from the map is expected to be hidden, so the map states visibility and
        // position together. The edges depend on how many places are shown: in 2024 place 6 starts
        // at 189.44 beside 4 and 5, at 146.00 beside 5, and at 105.03 alone.
        std::map<int, double> esquerda;           // left edge of the shown places 4 to 6
    };
    const QList<Caso> casos = {
        {2024,
         {{7, {1}}, {1, {1}}, {0, {1, 4, 5, 6}}},
         "NOME 1 DE 0",
         {{4, 26.72}, {5, 105.04}, {6, 189.44}}},
        {2024, {{7, {1}}, {1, {1, 5, 6}}}, "NOME 1 DE 1", {{5, 68.53}, {6, 146.00}}},
        {2024, {{7, {1, 6}}}, "NOME 1 DE 7", {{6, 105.03}}},
        {2020, {{0, {1}}, {1, {1, 4, 5}}}, "NOME 1 DE 1", {{4, 68.55}, {5, 146.02}}},
        {2021, {{1, {1, 4}}}, "NOME 1 DE 1", {{4, 105.04}}},
        {2020, {{0, {1, 4}}}, "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome1.toStdString() + " " + std::to_string(c.ano));
        // Each case needs its own database, since the signatory rows of an earlier case would
        // otherwise be candidates too. The rows are therefore written through con and not with
        // signatarios(), which uses the fixture's connection.
        zuvera::test::TestDatabase base;
        Connection con(zuvera::test::embeddedParams(base.path()));
        zuvera::test::fiscal::insereCliente(con, c.ano, "SC");
        for (const auto& [id, assinam] : c.linhas) {
            std::vector<std::pair<QString, QVariant>> valores = {{"ID", id}};
            for (int n = 1; n <= 6; ++n) {
                valores.emplace_back(QStringLiteral("NOME%1").arg(n),
                                     QStringLiteral("NOME %1 DE %2").arg(n).arg(id));
                valores.emplace_back(QStringLiteral("ASSINA%1").arg(n), assinam.contains(n) ? "S" : "N");
            }
            insertRow(con, "PARAMRELATORIO", valores);
        }
        AnnexContext contexto = registro.contexto();
        contexto.empresa = 1;
        TDM_RREO_ANEXO4 m(con, nullptr, ParametrosPeriodo::doBimestre(c.ano, 2), contexto);
        zuvera::report::Report rel = m.relatorio();

        // An empty nome1 stands for a run that finds no usable row: in the last case the 2020
        // layout looks for company 1 and there is only ID 0.
        EXPECT_EQ(rel.item("ASSINATURA1")->visible, !c.nome1.isEmpty());
        if (!c.nome1.isEmpty()) {
            EXPECT_EQ(rel.item("lblNome1")->text, c.nome1);
        }
        for (int n = 4; n <= 6; ++n) {
            const zuvera::report::Item* place = rel.item(QStringLiteral("ASSINATURA%1").arg(n));
            const auto it = c.esquerda.find(n);
            EXPECT_EQ(place->visible, it != c.esquerda.end()) << n;
            if (it != c.esquerda.end()) {
                EXPECT_NEAR(place->mm.left(), it->second, 0.001) << n;
            }
        }
    }
}

// The older layout shows the administration sections from 2020 and heads
// its columns with the months and years of the run.
TEST_F(Anexo4RelatorioTest, BuildsTheOlderLayoutWithTheYearHeads) {
    cliente(2020);
    linha("2", "REC_ADM", "F", 1, "RECEITAS DA ADMINISTRAÇÃO", {{"ACUMULADA", 10}});
    auto m2020 = modulo(2020, 2); // the report's rows live with the module
    zuvera::report::Report rel2020 = m2020->relatorio();
    EXPECT_EQ(rel2020.name, "Relatorio");
    EXPECT_TRUE(rel2020.item("subcdsReceitaTotal")->visible);
    EXPECT_TRUE(rel2020.item("subcdsDespesaTotal")->visible);
    // The REC_ADM row inserted above is what fills this section; visibility alone would not show
    // that the rows arrive.
    EXPECT_FALSE(rel2020.item("subcdsReceitaTotal")->subreport->rows->isEmpty());
    const QStringList receita = cabecalhos(rel2020, "subcdsReceita");
    // Bimester 2 ends in April, hence "Jan a Abr"; the same head is repeated for the year before.
    EXPECT_TRUE(receita.contains("RECEITAS REALIZADAS\nJan a Abr 2020")) << receita.join('|').toStdString();
    EXPECT_TRUE(receita.contains("RECEITAS REALIZADAS\nJan a Abr 2019"));
    const QStringList despesa = cabecalhos(rel2020, "subcdsDespesa");
    EXPECT_TRUE(despesa.contains(QStringLiteral("INSCRITAS EM RESTOS A\nPAGAR NÃO PROCESSADOS\nEm 2020")));
    EXPECT_TRUE(despesa.contains(QStringLiteral("INSCRITAS EM RESTOS A\nPAGAR NÃO PROCESSADOS\nEm 2019")));

    // 2019 needs a second database, because the client row of the first one already says 2020.
    zuvera::test::TestDatabase base;
    Connection con(zuvera::test::embeddedParams(base.path()));
    zuvera::test::fiscal::insereCliente(con, 2019, "SC");
    TDM_RREO_ANEXO4 m(con, nullptr, ParametrosPeriodo::doBimestre(2019, 2), registro.contexto());
    zuvera::report::Report rel2019 = m.relatorio();
    EXPECT_FALSE(rel2019.item("subcdsReceitaTotal")->visible);
    EXPECT_FALSE(rel2019.item("subcdsDespesaTotal")->visible);
}

// A state layout of SP prints only the rows of its code, the months'
// estimate in column (c) and no unprocessed commitments.
TEST_F(Anexo4RelatorioTest, PrintsTheSPLayoutFromItsOwnRows) {
    cliente(2023, "SP");
    // The two rows share bimester, section, plan and code and differ in LAYOUT_STN, so the amounts
    // 80 and 1 tell which one was taken.
    linha("3", "RECEITA", "P", 3, "    Contribuição do Servidor Ativo Civil", {{"DOT_PREV", 80}}, "N");
    linha("3", "RECEITA", "P", 3, "    Contribuição nacional", {{"DOT_PREV", 1}}, "S");
    auto m = modulo(2023, 3, "N"); // the report's rows live with the module
    zuvera::report::Report rel = m->relatorio();

    EXPECT_EQ(rel.name, "relatorio_2022_Audesp");
    // item() gives a null pointer for a name the layout doesn't have, so this says the section is
    // absent and not merely hidden.
    EXPECT_EQ(rel.item("subcdsReceitaFIN"), nullptr);
    zuvera::report::RowSource* rows = rel.item("subcdsReceita")->subreport->rows;
    rows->first();
    ASSERT_FALSE(rows->eof());
    EXPECT_EQ(rows->value("DESCRICAO").toString(), "    Contribuição do Servidor Ativo Civil");
    EXPECT_DOUBLE_EQ(rows->value("DOT_PREV").toDouble(), 80);
    // Reaching the end after one row shows that the row with code S was filtered out.
    rows->next();
    EXPECT_TRUE(rows->eof());
    EXPECT_TRUE(
        cabecalhos(rel, "subcdsReceita").contains(QStringLiteral("RECEITAS PREVISTAS\nATÉ O BIMESTRE\n(c)")));
    // The prefix also covers the column of the previous exercise, RP_NAO_PROCESSADO_ANT.
    for (const zuvera::report::Item& i : rel.item("subcdsDespesa")->subreport->detail.items)
        EXPECT_FALSE(i.field.startsWith("RP_NAO_PROCESSADO"));
}

// A blank note is told as information, a missing errata as a warning; a
// second print repeats the first without asking or reading again.
TEST_F(Anexo4RelatorioTest, TellsOfMissingNotesOnceAndPrintsTheSameReportTwice) {
    cliente(2024);
    // The note exists but holds spaces only, which has to count as not registered. No errata row
    // is written at all.
    insertRow(conexao, "DA101_NOTA",
              {{"TIPO", "RRE"}, {"ANEXO", "ANEXO IV - RPPS"}, {"PERIODO", "3"}, {"NOTAEXPLICATIVA", "   "}});
    linha("3", "RECEITA", "P", 3, "    Ativo", {{"ACUMULADA", 10}});
    auto m = modulo(2024, 3, "S", 1, true, true);

    m->IMPRIMIR();

    ASSERT_EQ(registro.dialogs.entries().size(), 2);
    EXPECT_EQ(registro.dialogs.entries().at(0).type, zuvera::ui::DialogType::Information);
    EXPECT_EQ(registro.dialogs.entries().at(0).text,
              "Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa");
    EXPECT_EQ(registro.dialogs.entries().at(1).type, zuvera::ui::DialogType::Warning);
    EXPECT_EQ(registro.dialogs.entries().at(1).text,
              "Errata não cadastrada no menu Relatórios -> Cadastro de Errata");
    // Printing also leaves the export rows behind, so they can be read after IMPRIMIR() with no
    // further call.
    ASSERT_NE(m->cdsExportacaoSICONFI(), nullptr);
    EXPECT_FALSE(m->cdsExportacaoSICONFI()->isEmpty());

    // With the table emptied, the second print can show "Ativo" only from rows the module kept
    // from the first.
    conexao.execute("DELETE FROM ANEXO_RREO_04");
    m->IMPRIMIR();

    EXPECT_EQ(registro.dialogs.entries().size(), 2);
    ASSERT_EQ(registro.relatorios.shown.size(), 2);
    QTemporaryDir dir;
    for (int i = 0; i < 2; ++i) {
        const QString pdf = dir.filePath(QStringLiteral("anexo4_%1.pdf").arg(i));
        // Rendering happens here, after both prints, and pulls the rows from m, which must still
        // exist.
        zuvera::report::writePdf(registro.relatorios.shown.at(i).report, pdf,
                                 registro.relatorios.shown.at(i).settings);
        EXPECT_TRUE(zuvera::test::pdfText(pdf).contains("Ativo")) << i;
    }
}

// The rendered reports read as the statement: headings, a section's rows
// in order with pt-BR amounts, the signatories.
TEST_F(Anexo4RelatorioTest, RendersTheNationalAndTheSPReportOf2024) {
    cliente(2024, "SP");
    // ID 0 is the first one the 2022 layouts try. Signatory 3 has a name in the row but doesn't
    // sign, which the check on "NOME 3 DE 0" relies on.
    signatarios(0, {1, 2});
    linha("6", "RECEITA", "P", 2, "  Receita de Contribuições dos Segurados",
          {{"DOT_ATUAL", 1234.5}, {"ACUMULADA", 1000}});
    linha("6", "RECEITA", "P", 3, "    Ativo", {{"DOT_ATUAL", 1234.5}, {"ACUMULADA", 1000}});
    linha("6", "RECEITA", "P", 29, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS",
          {{"DOT_INICIAL", 0}, {"DOT_ATUAL", 0}, {"DOT_PREV", 2468.75}, {"ACUMULADA", 7}}, "N");
    for (const char* layout : {"S", "N"}) {
        SCOPED_TRACE(layout);
        // The recorder belongs to the fixture and would still hold the report of the first layout,
        // which would break the count of one below.
        registro.relatorios.shown.clear();
        auto m = modulo(2024, 6, layout);
        m->IMPRIMIR();
        ASSERT_EQ(registro.relatorios.shown.size(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("anexo4.pdf"));
        zuvera::report::writePdf(registro.relatorios.shown.first().report, pdf,
                                 registro.relatorios.shown.first().settings);
        const QString text = zuvera::test::pdfText(pdf);
        // Stops here because the negative checks further down would pass on an empty text.
        ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";
        EXPECT_TRUE(text.contains("DEMONSTRATIVOS DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS"));
        EXPECT_TRUE(text.contains("PERIODO: Janeiro a Dezembro 2024/BIMESTRE 12"));
        EXPECT_TRUE(text.contains("NOME 1 DE 0"));
        EXPECT_TRUE(text.contains("NOME 2 DE 0"));
        EXPECT_FALSE(text.contains("NOME 3 DE 0"));
        if (QString::fromLatin1(layout) == u"S") {
            // The first line must come before the second, with other lines allowed between them.
            // Runs of spaces are matched loosely, as the PDF text pads its columns. DOT_ATUAL
            // 1234.5 must read 1.234,50 and be followed by ACUMULADA as 1.000,00.
            const QRegularExpression ordem(
                "Receita de Contribuições dos Segurados +1\\.234,50 +1\\.000,00.*\\n"
                "(.*\\n)*? *Ativo +1\\.234,50 +1\\.000,00");
            EXPECT_TRUE(ordem.match(text).hasMatch()) << text.toStdString();
            EXPECT_TRUE(text.contains("FUNDO EM CAPITALIZAÇÃO (PLANO PREVIDENCIÁRIO)"));
        } else {
            // The four amounts are DOT_INICIAL, DOT_ATUAL, DOT_PREV and ACUMULADA in that order;
            // the zeros must be printed as 0,00 and not left blank.
            EXPECT_TRUE(QRegularExpression("TOTAL DAS RECEITAS PREVIDENCIÁRIAS +0,00 +0,00 +2\\.468,75 +7,00")
                            .match(text)
                            .hasMatch())
                << text.toStdString();
            // "Ativo" is stored under code S, so finding it here would mean that rows of the
            // national layout leaked into this one.
            EXPECT_FALSE(text.contains("Ativo"));
        }
    }
}

} // namespace
