/*
 * Drives TDM_RGF_ANEXO1 against a test database and compares what comes out: item texts, positions
 * on the page, a workbook, a PDF and the rows of the detailed RCL. The cases on the fixture first
 * store the client, the month row and the annex lines, then build the module, ask it for
 * relatorio() and, where layout matters, pass that to renderReport(). Rows and settings have to be
 * in place before relatorio() is called, because it takes its texts and lines from them. The cases
 * outside the fixture either call static functions, which need no database, or run the computation
 * itself over two exercises.
 */
#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_output.h"
#include "platform/workbook/xlsx_reader.h"
#include "support/pdf_text.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::report::Primitive;
using zuvera::report::RenderedReport;
using zuvera::test::insertRow;

namespace {

// RGF annex 1's report over rows stored by hand: no computation runs, so
// each case shows what the report makes of the rows it finds.
class Rgf1RelatorioTest : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db{QStringLiteral("MUVO2024.FDB")};
    // Declared after db because its parameters come from db.path(). Members are destroyed in
    // reverse order, so the connection goes before the database it points to.
    Connection atual{zuvera::test::embeddedParams(db.path())};
    // Supplies the context each module of the fixture is built with and records the dialogs shown,
    // so it has to outlive the modules; they are locals of the test bodies and go first.
    zuvera::test::fiscal::RegistroAnexo registro;

    void SetUp() override {
        zuvera::test::fiscal::insereCliente(atual, 2024);
        // The name the power line shows for entity type "L"; the heading tests compare against it
        // and one of them changes it between prints.
        insertRow(atual, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA MUNICIPAL"}, {"TIPO", 2}});
    }

    // Moves the client to another state and exercise. There is no WHERE, so each row of CADCLI
    // changes; call it before building the module that should see the new values.
    void cliente(const char* uf, int ano = 2024) {
        atual.execute(
            QStringLiteral("UPDATE CADCLI SET EST = '%1', MEXER = '%2'").arg(QLatin1String(uf)).arg(ano));
    }

    // Runs a statement with named parameters; the map's keys are the names without the colon, so
    // "A" fills :A.
    void executa(const QString& sql, const QVariantMap& params) {
        zuvera::dataset::Query q(atual);
        q.setSql(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.params().add(it.key()).setValue(it.value());
        q.execSql();
    }

    // A stored row of the report's period (April, type E).
    void linha(int codigo, const char* relatorio, const char* filtro, const QString& descricao,
               const char* layout = "S", const char* tipo = "E", int ano = 2024) {
        // NIVEL_1 repeats the code, and MES1 is derived from it so that each line has an amount of
        // its own to look for: code 1 stores 1001, printed as 1.001,00, and code 1006 stores 2006.
        insertRow(atual, "ANEXO_RGF_01",
                  {{"CODIGO", codigo},
                   {"MES", "04"},
                   {"ANO", QString::number(ano)},
                   {"LAYOUT_STN", layout},
                   {"TIPO_ENTIDADE", tipo},
                   {"ENTIDADE", ""},
                   {"TIPO_RELATORIO", relatorio},
                   {"FILTRO", filtro},
                   {"DESCRICAO", descricao},
                   {"NIVEL_1", codigo},
                   {"MES1", 1000 + codigo}});
    }

    // The month row of a window from May 2023 to April 2024.
    void meses(const char* layout = "S", const char* tipo = "E") {
        // ANO is fixed at 2024 here, whatever the client's exercise; a case for another year has
        // to update the row afterwards or build its own.
        zuvera::test::RowBuilder b(atual, QStringLiteral("ANEXO_RGF_01"));
        b.set("CODIGO", 0).set("MES", "04").set("ANO", "2024").set("LAYOUT_STN", layout);
        b.set("TIPO_ENTIDADE", tipo)
            .set("ENTIDADE", "")
            .set("TIPO_RELATORIO", "DESPESA")
            .set("FILTRO", "MES");
        // Each value packs month and year as month * 10000 + year. n = 1 gives 52023 (May 2023), n
        // = 8 gives 122023, n = 9 starts the next year with 12024 and n = 12 ends at 42024.
        for (int n = 1; n <= 12; ++n)
            b.set(QStringLiteral("MES%1").arg(n), n <= 8 ? (n + 4) * 10000 + 2023 : (n - 8) * 10000 + 2024);
        b.insert();
    }

    // Builds a module for one entity and period without running any computation. It gets the
    // connection's parameters, not the connection, and empty parameters for the other two
    // databases, so these cases can only use rows stored through atual.
    std::unique_ptr<TDM_RGF_ANEXO1> modulo(const QString& tipo, const QString& layout = QStringLiteral("S"),
                                           const QString& entidade = {}, bool notaExp = false,
                                           const QString& mes = QStringLiteral("04")) {
        ParametrosPeriodo p;
        p.layoutStn = layout;
        p.periodo = mes;
        p.notaExp = notaExp;
        return std::make_unique<TDM_RGF_ANEXO1>(atual.params(), zuvera::dataset::ConnectionParams{},
                                                zuvera::dataset::ConnectionParams{}, p,
                                                EntidadeRgf1{tipo, {}, entidade}, registro.contexto());
    }
};

// The top of a text on a page, or -1 when the page does not show it.
double topo(const RenderedReport& r, qsizetype pagina, const QString& texto) {
    // Matches the whole text, not a part of it, and returns the first hit in the order of the
    // page's primitives. "Linha 1" is therefore not confused with "Linha 10".
    for (const Primitive& p : r.pages[pagina].primitives)
        if (p.kind == Primitive::Kind::Text && p.text == texto)
            return p.mm.top();
    // Real positions are not negative in these tests, so "less than 0" reads as absent and "at
    // least 0" as present.
    return -1;
}

// The descriptions of the expense rows the report prints, in page order.
QStringList descricoesImpressas(const RenderedReport& r) {
    // Expense rows are recognised by their description alone, so a test that counts or orders them
    // has to name them "Linha ...".
    QStringList d;
    for (const auto& pagina : r.pages)
        for (const Primitive& p : pagina.primitives)
            if (p.kind == Primitive::Kind::Text && p.text.startsWith(QStringLiteral("Linha ")))
                d.append(p.text);
    return d;
}

// Sixty lines are stored to push the expense table past the first page; the checks then compare
// vertical positions, where a larger top means lower on the page.
TEST_F(Rgf1RelatorioTest, ColumnHeadingsFollowTheTitlesAndOpenEveryPageOfExpenseLines) {
    meses();
    for (int codigo = 1; codigo <= 60; ++codigo)
        linha(codigo, "DESPESA", "SQL", QStringLiteral("Linha %1").arg(codigo));
    auto m = modulo("E");
    const RenderedReport r = zuvera::report::renderReport(m->relatorio());
    // With a single page the loop over the following pages would have nothing to look at, so the
    // case stops here.
    ASSERT_GE(r.pageCount(), 2);

    const QString titulo = QStringLiteral("RELATÓRIO DE GESTÃO FISCAL");
    const QString anexo = QStringLiteral("RGF – ANEXO 1 (LRF, art. 55, inciso I, alínea \"a\")");
    const QString coluna = QStringLiteral("DESPESA COM PESSOAL");
    ASSERT_GE(topo(r, 0, titulo), 0);
    EXPECT_GT(topo(r, 0, coluna), topo(r, 0, anexo));
    EXPECT_LT(topo(r, 0, coluna), topo(r, 0, QStringLiteral("Linha 1")));
    // Set once a later page with expense lines has been examined. Without it the loop could skip
    // each page and the case would pass having compared nothing.
    bool seguiu = false;
    for (qsizetype p = 1; p < r.pageCount(); ++p) {
        // Later pages that carry only other sections are left out, since the expense headings are
        // expected just where expense lines continue.
        if (!r.pageTexts(p).filter(QStringLiteral("Linha ")).isEmpty()) {
            SCOPED_TRACE(p);
            seguiu = true;
            // The report's title belongs to the first page, so on a following page the lookup has
            // to give -1.
            EXPECT_LT(topo(r, p, titulo), 0);
            // The two month captions are the first and last of the window stored by meses(), so
            // the repeated heading is checked at both ends of the columns.
            for (const char* cabecalho : {"DESPESA COM PESSOAL", "LIQUIDADAS", "MAI/2023", "ABR/2024"})
                EXPECT_LT(topo(r, p, QString::fromUtf8(cabecalho)),
                          topo(r, p, r.pageTexts(p).filter(QStringLiteral("Linha ")).first()))
                    << cabecalho;
            // An absent heading would give -1 and count as above the first line, so its presence
            // is checked on its own.
            EXPECT_GE(topo(r, p, coluna), 0);
        }
    }
    EXPECT_TRUE(seguiu);
    // Every row printed once.
    EXPECT_EQ(descricoesImpressas(r).size(), 60);
}

// Each caption takes the month and year of its own column: a window from
// May 2024 to April 2025.
TEST_F(Rgf1RelatorioTest, MonthCaptionsCarryTheYearOfTheirOwnColumn) {
    cliente("SC", 2025);
    zuvera::test::RowBuilder b(atual, QStringLiteral("ANEXO_RGF_01"));
    // The row is built here instead of with meses(), which writes only the 2024 period.
    b.set("CODIGO", 0).set("MES", "04").set("ANO", "2025").set("LAYOUT_STN", "S");
    b.set("TIPO_ENTIDADE", "E").set("ENTIDADE", "").set("TIPO_RELATORIO", "DESPESA").set("FILTRO", "MES");
    // The stored values come from the same static function that belongs to the computing module,
    // so this case ties what is written there to the captions the report reads back.
    for (int n = 1; n <= 12; ++n)
        b.set(QStringLiteral("MES%1").arg(n), TdmMontaAnexoRgf1::rotuloMes(QStringLiteral("04"), 2025, n));
    b.insert();
    // Captions are already filled in when relatorio() returns, so the items can be read without
    // rendering any page.
    auto rel = modulo("E")->relatorio();
    const char* const esperados[] = {"MAI/2024", "JUN/2024", "JUL/2024", "AGO/2024", "SET/2024", "OUT/2024",
                                     "NOV/2024", "DEZ/2024", "JAN/2025", "FEV/2025", "MAR/2025", "ABR/2025"};
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(rel.item(QStringLiteral("MES%1").arg(n))->text, QLatin1String(esperados[n - 1])) << n;
    // The period text joins the first and the last caption of the window.
    EXPECT_EQ(rel.item("PERIm")->text, "MAI/2024 A ABR/2025");
}

// A trajectory row written on another machine ("54.12%") reads as the one
// written here ("54,12%"): the two-period block of August works out the
// same excess, reduction and limit from either.
TEST_F(Rgf1RelatorioTest, TrajectoryPercentagesReadWithEitherDecimalMark) {
    for (const char* dtp : {"54,12%", "54.12%"}) {
        SCOPED_TRACE(dtp);
        // Clears the row of the previous pass; otherwise the second pass would find both spellings
        // in the table.
        atual.execute("DELETE FROM ANEXO_RGF_01_TRAJETORIA");
        insertRow(atual, "ANEXO_RGF_01_TRAJETORIA",
                  {{"QUAD", 1},
                   {"ANO", 2024},
                   {"ENTIDADE", "E"},
                   {"LAYOUT_STN", "S"},
                   {"PRAZO", "22024/32024"},
                   {"DTP_E", dtp},
                   {"SEMESTRAL", "N"}});
        auto m = modulo("E", QStringLiteral("S"), {}, false, QStringLiteral("08"));
        // Set by hand, and before relatorio(), because no computation runs here. It is the 54
        // subtracted from the stored DTP to get the excess.
        m->LMT_MAX = 54;
        const RenderedReport r = zuvera::report::renderReport(m->relatorio());
        // Texts of all pages are pooled, so the case does not depend on which page the block lands
        // on.
        QStringList textos;
        for (qsizetype p = 0; p < r.pageCount(); ++p)
            textos += r.pageTexts(p);
        // c = 54.12 - 54 = 0.12, d = c / 3 = 0.04, e = b - d = 54.08
        ASSERT_NE(m->relatorio().item("ppSubReport6"), nullptr);
        // The limit, the excess, a third of it and the DTP less that third. They are expected with
        // a decimal comma in both passes, whichever mark was stored.
        for (const char* valor : {"54,00%", "0,12%", "0,04%", "54,08%"})
            EXPECT_TRUE(textos.contains(QLatin1String(valor))) << valor << "\n"
                                                               << textos.join(u'|').toStdString();
        // The block's title names the deadline's periods, not the stored code
        // (August's block of a deadline within the year: "22024/22024").
        EXPECT_TRUE(textos.join(u'|').contains(
            QStringLiteral(" - Prazo 2º Quadrimestre/2024 a 2º Quadrimestre/2024")))
            << textos.join(u'|').toStdString();
    }
}

// In a stored period the first digit is the number and the rest the year: "22025" with "º
// Quadrimestre" reads "2º Quadrimestre/2025", and the slash splits start from end. The last two
// cases fix the edges: an empty deadline stays empty, and a text without a slash comes back
// unchanged.
TEST(Rgf1Prazo, TheStoredDeadlineReadsAsThePeriodsItMeans) {
    const struct {
        const char* prazo;
        const char* periodo;
        const char* texto;
    } casos[] = {
        {"22025/32025", "º Quadrimestre", "2º Quadrimestre/2025 a 3º Quadrimestre/2025"},
        {"32025/12026", "º Quadrimestre", "3º Quadrimestre/2025 a 1º Quadrimestre/2026"},
        {"12025/22025", "º Semestre", "1º Semestre/2025 a 2º Semestre/2025"},
        {"", "º Quadrimestre", ""},
        {"2025", "º Quadrimestre", "2025"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TDM_RGF_ANEXO1::TEXTO_PRAZO(QString::fromUtf8(c.prazo), QString::fromUtf8(c.periodo)),
                  QString::fromUtf8(c.texto))
            << c.prazo;
}

// The workbook of the report is a table a clerk can sum: the twelve months
// side by side in consecutive columns over their amounts, and every figure,
// the trajectory's percentages printed from text included, a number.
TEST_F(Rgf1RelatorioTest, TheWorkbookHasOneColumnAMonthAndEveryFigureAsANumber) {
    zuvera::test::RowBuilder b(atual, QStringLiteral("ANEXO_RGF_01"));
    // Sets the columns that identify a row and returns the shared builder, so each caller chains
    // its own values and ends with insert(). The period is August, not the April of the fixture's
    // helpers.
    const auto chave = [&](int codigo, const char* relatorio,
                           const char* filtro) -> zuvera::test::RowBuilder& {
        return b.set("CODIGO", codigo)
            .set("MES", "08")
            .set("ANO", "2024")
            .set("LAYOUT_STN", "S")
            .set("TIPO_ENTIDADE", "E")
            .set("ENTIDADE", "")
            .set("TIPO_RELATORIO", relatorio)
            .set("FILTRO", filtro)
            .set("NIVEL_1", codigo);
    };
    chave(0, "DESPESA", "MES");
    // Same packing of month and year as in meses(), with the window shifted: n = 1 gives 92023, n
    // = 4 gives 122023, n = 5 gives 12024 and n = 12 gives 82024.
    for (int n = 1; n <= 12; ++n) // SET/2023 to AGO/2024
        b.set(QStringLiteral("MES%1").arg(n), n <= 4 ? (n + 8) * 10000 + 2023 : (n - 4) * 10000 + 2024);
    b.insert();
    for (int codigo : {1, 2}) {
        chave(codigo, "DESPESA", "SQL").set("DESCRICAO", QStringLiteral("Linha %1").arg(codigo));
        for (int n = 1; n <= 12; ++n)
            b.set(QStringLiteral("MES%1").arg(n), 1000.25 * codigo + n);
        // These two are looked for in the columns right after the twelfth month.
        b.set("TOTAL", 12345.67 * codigo).set("RNPROC", 10.5 * codigo).insert();
    }
    chave(3, "RCL", "SQL")
        .set("DESCRICAO", QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL"))
        .set("VALOR", 987654.32)
        .set("PERC1", 54.12)
        .insert();
    // DTP_E is stored as text, with a comma and a percent sign; the workbook still has to carry it
    // as the number 0.5412.
    insertRow(atual, "ANEXO_RGF_01_TRAJETORIA",
              {{"QUAD", 1},
               {"ANO", 2024},
               {"ENTIDADE", "E"},
               {"LAYOUT_STN", "S"},
               {"PRAZO", "22024/32024"},
               {"DTP_E", "54,12%"},
               {"SEMESTRAL", "N"}});
    auto m = modulo("E", QStringLiteral("S"), {}, false, QStringLiteral("08"));
    m->LMT_MAX = 54;
    // Removes the folder and the workbook in it when the test ends, also after a failed assertion.
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("rgf1.xlsx"));
    zuvera::report::writeXlsx(zuvera::report::renderReport(m->relatorio()), xlsx, {});
    const auto livro = zuvera::workbook::readXlsx(xlsx);
    ASSERT_EQ(livro.sheets.size(), 1);
    const auto& aba = livro.sheets.first();
    using zuvera::workbook::ReadCell;

    // Zero-based (row, column) of a cell reference.
    const auto posicao = [](const QString& ref) {
        qsizetype i = 0;
        int coluna = 0;
        for (; i < ref.size() && ref.at(i).isLetter(); ++i)
            coluna = coluna * 26 + (ref.at(i).unicode() - 'A' + 1);
        return std::pair{ref.mid(i).toInt() - 1, coluna - 1};
    };
    // Finds a text cell by its whole content and returns its position, or (-1, -1) when there is
    // none, which the assertions on the row then catch.
    const auto onde = [&](const QString& texto) {
        for (auto it = aba.cells.cbegin(); it != aba.cells.cend(); ++it)
            if (it->type == ReadCell::Type::Text && it->text == texto)
                return posicao(it.key());
        return std::pair{-1, -1};
    };
    const QStringList meses{"SET/2023", "OUT/2023", "NOV/2023", "DEZ/2023", "JAN/2024", "FEV/2024",
                            "MAR/2024", "ABR/2024", "MAI/2024", "JUN/2024", "JUL/2024", "AGO/2024"};
    // The first month fixes the origin of the table: the other captions and the amounts are
    // located relative to this row and column.
    const auto [linhaMeses, primeiroMes] = onde(meses.first());
    ASSERT_GE(linhaMeses, 0);
    // Position n has to be exactly n columns to the right in the same row, so neither a gap nor a
    // merged spacer column between months is accepted.
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(onde(meses.at(n)), (std::pair{linhaMeses, primeiroMes + n})) << meses.at(n).toStdString();

    // The years of the return trajectory side by side as well.
    const auto [linhaAnos, primeiroAno] = onde(QStringLiteral("2021"));
    // The years have to come below the month captions; a missing year gives row -1 and stops the
    // case here.
    ASSERT_GT(linhaAnos, linhaMeses);
    // Eleven further years are counted from 2021, so 2022 is expected one column to the right and
    // 2032 eleven.
    for (int ano = 2022; ano <= 2032; ++ano)
        EXPECT_EQ(onde(QString::number(ano)), (std::pair{linhaAnos, primeiroAno + ano - 2021})) << ano;

    // Each expense line: its twelve amounts under their months, as numbers.
    const auto celula = [&](int linha, int coluna) {
        QString ref;
        for (int c = coluna + 1; c > 0; c = (c - 1) / 26)
            ref.prepend(QChar(u'A' + (c - 1) % 26));
        return aba.cell(ref + QString::number(linha + 1));
    };
    for (int codigo : {1, 2}) {
        SCOPED_TRACE(codigo);
        const int linha = onde(QStringLiteral("Linha %1").arg(codigo)).first;
        ASSERT_GT(linha, linhaMeses);
        for (int n = 0; n < 12; ++n) {
            const ReadCell c = celula(linha, primeiroMes + n);
            EXPECT_EQ(c.type, ReadCell::Type::Number) << n;
            EXPECT_DOUBLE_EQ(c.number, 1000.25 * codigo + n + 1) << n;
        }
        EXPECT_DOUBLE_EQ(celula(linha, primeiroMes + 12).number, 12345.67 * codigo);
        EXPECT_DOUBLE_EQ(celula(linha, primeiroMes + 13).number, 10.5 * codigo);
    }

    // No figure is left as text; the trajectory's limit and DTP ("54,00%", "54,12%") are fractions.
    const QRegularExpression figura(QStringLiteral("^-?[\\d.]+,\\d+%?$"));
    // Collects the numeric cells during the same walk, so the two percentages can be looked for
    // without knowing their position.
    QList<double> numeros;
    for (auto it = aba.cells.cbegin(); it != aba.cells.cend(); ++it) {
        EXPECT_FALSE(it->type == ReadCell::Type::Text && figura.match(it->text).hasMatch())
            << it.key().toStdString() << " " << it->text.toStdString();
        if (it->type == ReadCell::Type::Number)
            numeros.append(it->number);
    }
    for (double esperado : {0.54, 0.5412})
        EXPECT_TRUE(std::any_of(numeros.cbegin(), numeros.cend(), [&](double p) {
            // Compared with a small tolerance because a percentage turned into a fraction need not
            // be the identical double.
            return std::abs(p - esperado) < 1e-12;
        })) << esperado;
}

// In these cases layout "S" names the MDF edition whichever the state, while "N" and "X" name the
// state's own layout. SP in 2023 has no text for it and leaves the footer empty.
TEST_F(Rgf1RelatorioTest, TheFooterNamesTheLayoutOfTheStateAndExercise) {
    struct Caso {
        const char* uf;
        int ano;
        const char* layout;
        const char* texto;
    };
    const Caso casos[] = {
        {"SP", 2024, "N", "Conforme Layout Audesp 2024, de 20/03/2024"},
        {"SP", 2024, "X", "Conforme Layout Audesp 2024, de 20/03/2024"},
        {"MG", 2024, "N", "Conforme Layout SICOMMG 2023"},
        {"SP", 2024, "S", "Conforme MDF 14ª Edição, de 04/12/2024"},
        {"MG", 2024, "S", "Conforme MDF 14ª Edição, de 04/12/2024"},
        {"SP", 2023, "N", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + c.layout + std::to_string(c.ano));
        // Comes before modulo(), so that the new module finds this case's state and exercise.
        cliente(c.uf, c.ano);
        auto m = modulo("E", QLatin1String(c.layout));
        EXPECT_EQ(m->relatorio().item("ppLayout")->text, QString::fromUtf8(c.texto));
    }
}

// Printing again from the preview repeats the heading of the first print
// (and tells a missing note once); the rows are read anew every time.
TEST_F(Rgf1RelatorioTest, TheHeadingIsReadOncePerModuleAndTheRowsEveryTime) {
    // Entity type "L" is used because its power line comes from the TABEMPRESA name, which can be
    // changed between the two prints.
    meses("S", "L");
    linha(1, "DESPESA", "SQL", QStringLiteral("Linha 1"), "S", "L");
    // The explanatory note is requested although none is stored, which is what brings up the
    // message checked below.
    auto m = modulo("L", QStringLiteral("S"), {}, true);
    const auto primeira = zuvera::report::renderReport(m->relatorio());
    EXPECT_EQ(registro.dialogs.texts(),
              QStringList{"Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"});

    atual.execute("UPDATE TABEMPRESA SET NOME = 'CÂMARA DE VEREADORES' WHERE EMPRESA = 2");
    // 12024 would read as JAN/2024. The caption must nevertheless stay MAI/2023, since the month
    // row belongs to the heading already read.
    atual.execute("UPDATE ANEXO_RGF_01 SET MES1 = 12024 WHERE FILTRO = 'MES'");
    linha(2, "DESPESA", "SQL", QStringLiteral("Linha 2"), "S", "L");
    auto rel = m->relatorio();
    // Still the one message of the first print: the second call to relatorio() must not repeat it.
    EXPECT_EQ(registro.dialogs.texts().size(), 1);
    EXPECT_EQ(rel.item("PPPODERm")->text, "CÂMARA MUNICIPAL");
    EXPECT_EQ(rel.item("MES1")->text, "MAI/2023");
    // With no note to print, its memo is hidden instead of leaving an empty box.
    EXPECT_EQ(rel.item("memoNota")->visible, false);
    EXPECT_EQ(descricoesImpressas(zuvera::report::renderReport(rel)),
              (QStringList{QStringLiteral("Linha 1"), QStringLiteral("Linha 2")}));
    // The first rendering keeps the lines it was made with; neither the new row nor the second
    // print reaches it.
    EXPECT_EQ(descricoesImpressas(primeira), QStringList{QStringLiteral("Linha 1")});

    // Another module reads the heading again.
    EXPECT_EQ(modulo("L")->relatorio().item("PPPODERm")->text, "CÂMARA DE VEREADORES");
}

// MG's state layout from 2023 shows the exclusions from the DTP under their
// own month captions, and prefixes the power line with the entity kind.
TEST_F(Rgf1RelatorioTest, MinasGeraisStateLayoutFrom2023AddsTheExclusionsAndThePowerPrefix) {
    // One case per condition: exclusoes tells whether the section must exist and poder gives the
    // full power line. The last three each break one condition, in turn the exercise, the layout
    // and the state, and lose both the section and the prefix.
    struct Caso {
        const char* uf;
        int ano;
        const char* layout;
        const char* tipo;
        const char* entidade;
        bool exclusoes;
        const char* poder;
    };
    const Caso casos[] = {
        {"MG", 2023, "N", "E", "", true, "[PODER EXECUTIVO] MUNICÍPIO DE VALE VERDE"},
        {"MG", 2024, "N", "C", "", true, "[CONSOLIDADO] MUNICÍPIO DE VALE VERDE"},
        {"MG", 2024, "N", "L", "", true, "[PODER LEGISLATIVO] CÂMARA MUNICIPAL"},
        {"MG", 2024, "N", "UG", "8", true, "[POR ENTIDADE] INSTITUTO DE PREVIDÊNCIA"},
        {"MG", 2022, "N", "E", "", false, "MUNICÍPIO DE VALE VERDE"},
        {"MG", 2024, "S", "E", "", false, "MUNICÍPIO DE VALE VERDE"},
        {"SP", 2024, "N", "E", "", false, "MUNICÍPIO DE VALE VERDE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + std::to_string(c.ano) + c.layout + c.tipo + c.entidade);
        cliente(c.uf, c.ano);
        // Codes are reused from case to case, so the previous case's rows have to go first.
        atual.execute("DELETE FROM ANEXO_RGF_01");
        const char* tipo = QLatin1String(c.tipo) == u"UG" ? "UG" : c.tipo;
        meses(c.layout, tipo);
        linha(1001, "EXCLUSÕES", "", QStringLiteral("Linha de exclusão"), c.layout, tipo, c.ano);
        // meses() writes 2024 and both helpers leave ENTIDADE empty, so the rows are moved to the
        // case's own exercise and entity here, before the module looks for them.
        executa("UPDATE ANEXO_RGF_01 SET ANO = :A, ENTIDADE = :E",
                {{"A", QString::number(c.ano)}, {"E", QString::fromLatin1(c.entidade).left(3)}});
        auto m = modulo(QLatin1String(c.tipo), QLatin1String(c.layout), QLatin1String(c.entidade));
        auto rel = m->relatorio();
        EXPECT_EQ(rel.item("PPPODERm")->text, QString::fromUtf8(c.poder));
        // The section is missing from the report altogether when it does not apply, so the item
        // lookup gives null rather than a hidden item. The assertion also guards the caption read
        // at the end of the loop.
        ASSERT_EQ(rel.item("subExclusoes") != nullptr, c.exclusoes);
        const QStringList textos = zuvera::report::renderReport(rel).pageTexts(0);
        EXPECT_EQ(textos.contains(QStringLiteral("EXCLUSÃO DA DESPESA TOTAL COM PESSOAL")), c.exclusoes);
        EXPECT_EQ(textos.contains(QStringLiteral("Linha de exclusão")), c.exclusoes);
        if (c.exclusoes) {
            // The update above changes ANO but not the MES values, so the window still starts in
            // May 2023 in the 2023 case too.
            EXPECT_EQ(rel.item("MES1EDTP")->text, "MAI/2023");
        }
    }
}

// MG's 2024 state report as printed: the exclusions section under the RCL's
// heading and the power line with its prefix.
TEST_F(Rgf1RelatorioTest, MinasGerais2024PdfShowsTheExclusionsAndThePrefixedPowerLine) {
    cliente("MG");
    meses("N");
    linha(1, "DESPESA", "3.1.90%", QStringLiteral("3.1 Pessoal ativo"), "N");
    // The code decides the amount as well: 1000 + 1006 is printed as 2.006,00 and 1000 + 1007 as
    // 2.007,00, the figures searched for below.
    linha(1006, "EXCLUSÕES", "", QStringLiteral("Exclusão de inativos custeados pelo RPPS"), "N");
    linha(1007, "EXCLUSÕES", "", QStringLiteral("DESPESA TOTAL COM PESSOAL APÓS EXCLUSÕES"), "N");
    auto m = modulo("E", QStringLiteral("N"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rgf1_mg.pdf"));
    zuvera::report::writePdf(zuvera::report::renderReport(m->relatorio()), pdf, {});
    const QString text = zuvera::test::pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave no text";
    SCOPED_TRACE(text.toStdString());
    // simplified() reduces each run of blanks to one, so a printed row can be compared as
    // description and values separated by single spaces, however wide the columns are.
    QStringList linhas;
    for (const QString& l : text.split(u'\n'))
        linhas.append(l.simplified());
    // Gives the index of the first line beginning with the text, or -1. The start position matters
    // for the month captions, which the expense table prints as well: searching from the section's
    // title finds the section's own.
    const auto indice = [&](const QString& inicio, qsizetype desde = 0) {
        for (qsizetype i = desde; i < linhas.size(); ++i)
            if (linhas.at(i).startsWith(inicio))
                return i;
        return qsizetype(-1);
    };
    EXPECT_GE(indice(QStringLiteral("[PODER EXECUTIVO] MUNICÍPIO DE VALE VERDE")), 0);
    const qsizetype secao = indice(QStringLiteral("EXCLUSÃO DA DESPESA TOTAL COM PESSOAL"));
    // A missing section leaves secao at -1, which is not greater than any index returned, so the
    // case stops before searching from it.
    ASSERT_GT(secao, indice(QStringLiteral("3.1 Pessoal ativo 1.001,00")));
    // Its own month captions over its lines, each line with its values.
    EXPECT_GE(indice(QStringLiteral("MAI/2023 JUN/2023 JUL/2023 AGO/2023 SET/2023 OUT/2023 NOV/2023 DEZ/2023 "
                                    "JAN/2024 FEV/2024 MAR/2024 ABR/2024"),
                     secao),
              secao + 1);
    EXPECT_GT(indice(QStringLiteral("Exclusão de inativos custeados pelo RPPS 2.006,00")), secao);
    EXPECT_GT(indice(QStringLiteral("DESPESA TOTAL COM PESSOAL APÓS EXCLUSÕES 2.007,00")), secao);
    // Places the section before the compliance block; if that heading were absent, its -1 would
    // fail the comparison.
    EXPECT_LT(secao, indice(QStringLiteral("APURAÇÃO DO CUMPRIMENTO DO LIMITE LEGAL")));
    EXPECT_GE(indice(QStringLiteral("Conforme Layout SICOMMG 2023")), 0);
}

// RO's state layout prints the deduction lines 16 to 18 only when their
// settings are on; the rows stay in the report's data.
TEST_F(Rgf1RelatorioTest, RondoniaPrintsTheDeductionLinesItsSettingsSwitchOn) {
    struct Caso {
        const char* uf;
        const char* layout;
        const char* irrf;
        const char* pacs;
        const char* verbas;
        QList<int> impressas;
    };
    const Caso casos[] = {
        {"RO", "N", "N", "S", "N", {15, 17, 19}},
        {"RO", "N", "S", "N", "S", {15, 16, 18, 19}},
        {"RO", "N", "N", "N", "N", {15, 19}},
        {"RO", "N", "S", "S", "S", {15, 16, 17, 18, 19}},
        {"RO", "X", "N", "N", "N", {15, 19}},
        {"RO", "S", "N", "N", "N", {15, 16, 17, 18, 19}},
        {"SP", "N", "N", "N", "N", {15, 16, 17, 18, 19}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + c.layout + c.irrf + c.pacs + c.verbas);
        cliente(c.uf);
        atual.execute("DELETE FROM ANEXO_RGF_01");
        executa("UPDATE PARAMSTN SET IRRF = :I, PACS = :P, VERBAS = :V",
                {{"I", c.irrf}, {"P", c.pacs}, {"V", c.verbas}});
        for (int codigo = 15; codigo <= 19; ++codigo)
            linha(codigo, "DESPESA", "SQL", QStringLiteral("Linha %1").arg(codigo), c.layout);
        auto m = modulo("E", QLatin1String(c.layout));
        QStringList esperadas;
        for (int codigo : c.impressas)
            esperadas.append(QStringLiteral("Linha %1").arg(codigo));
        // Compares the whole list, so an extra line or a changed order fails as well as a missing
        // one.
        EXPECT_EQ(descricoesImpressas(zuvera::report::renderReport(m->relatorio())), esperadas);
    }
}

// The detailed RCL of 2019 deducts the individual amendments month by month,
// window May 2018 to April 2019: December from the previous exercise's
// database, January and March from the exercise's own collections.
TEST(Rgf1RclDetalhada2019, DeductsEachMonthsAmendmentsAndGivesNoShareWhereTheyTakeTheWholeRcl) {
    // Stands outside the fixture because it needs two exercises and runs the computation; the
    // databases, connections and record are therefore set up here.
    zuvera::test::TestDatabase db{QStringLiteral("MUVO2019.FDB")};
    Connection atual{zuvera::test::embeddedParams(db.path())};
    Connection anterior{zuvera::test::embeddedParams(db.addDatabase(QStringLiteral("MUVO2018.FDB")))};
    zuvera::test::fiscal::RegistroAnexo registro;
    zuvera::test::fiscal::insereCliente(atual, 2019);
    zuvera::test::fiscal::insereCliente(anterior, 2018);
    // Stores a revenue and one collection of it, joined by FICHA. The entry number is ficha * 10,
    // so it stays unique within a database as long as ficha does.
    const auto receita = [](Connection& c, int ficha, const char* codre, QDate data, double valor) {
        insertRow(c, "RECDIS", {{"FICHA", ficha}, {"CODRE", codre}, {"EXTRA", "N"}, {"EMPRESA", 1}});
        insertRow(c, "RECEIT", {{"NLANC", ficha * 10}, {"FICHA", ficha}, {"DTLAN", data}, {"VAREC", valor}});
    };
    // With May 2018 as column 1, December is column 8, January column 9 and March column 11; the
    // maps further down use these numbers.
    receita(atual, 1, "1718.08.1.1", {2019, 1, 20}, 10000);
    receita(atual, 2, "1718.08.1.1", {2019, 3, 20}, 50000);
    receita(atual, 3, "1112.01.0.0", {2019, 3, 21}, 999); // not an amendment
    receita(anterior, 1, "1718.08.1.1", {2018, 12, 5}, 700);
    for (Connection* c : {&atual, &anterior})
        insertRow(*c, "DESDIS", {{"FICHA", 1}, {"EMPRESA", 1}, {"FONTE_STN", "1.500"}, {"EXTRA", "N"}});
    // Writes the commitment and its liquidation under the same PKEMP, with equal amount and date,
    // so the expense counts in the month of that date.
    const auto liquida = [&](qint64 pkemp, QDate data, double valor) {
        insertRow(atual, "DESPES",
                  {{"PKEMP", pkemp},
                   {"FICHA", 1},
                   {"VADEM", valor},
                   {"DATAE", data},
                   {"CATEC", "3.1.90.11.01"},
                   {"CATEC_STN", "3.1.90.11.01"}});
        insertRow(atual, "VIEWLIQ", {{"PKEMP", pkemp}, {"VADEM", valor}, {"DATAE", data}});
    };
    liquida(1, {2019, 1, 31}, 1000);
    liquida(2, {2019, 3, 15}, 3000);
    zuvera::test::RowBuilder rcl(atual, QStringLiteral("ANEXO_RREO_03"));
    rcl.set("CODIGO", 29).set("MES", "04").set("ANO", "2019").set("LAYOUT_STN", "S");
    rcl.set("TIPO_RELATORIO", "RCL").set("FILTRO", "SOMA").set("TOTAL", 161700);
    // The months add up to the stored total: 1700 + 10000 + 150000 = 161700. January equals its
    // amendments exactly, to leave an adjusted RCL of zero.
    rcl.set("MES8", 1700).set("MES9", 10000).set("MES11", 150000).insert();

    ParametrosPeriodo p;
    p.periodo = QStringLiteral("04");
    // The previous exercise's parameters go second; the December amendment can only come from
    // there.
    TDM_RGF_ANEXO1 m(atual.params(), anterior.params(), {}, p, EntidadeRgf1{"E", {}, {}, true},
                     registro.contexto());
    // The annex is computed first and the detailed RCL after it. Both are asserted, since the rows
    // read below exist only once they have run.
    ASSERT_TRUE(m.CALCULA_ANEXO_RGF1(false)) << m.mensagem().toStdString();
    ASSERT_TRUE(m.CALCULA_RCL_DETALHADA());
    const AnnexRows& linhas = m.cdsRCLDetalhado();
    // Positions 0 to 3 are read by index below: the copied RCL, the deductions, the adjusted RCL
    // and the DTP.
    ASSERT_GE(linhas.rows().size(), 4);
    const auto mes = [&](int posicao, int n) {
        return linhas.value(linhas.rows().at(posicao), QStringLiteral("MES%1").arg(n));
    };
    const std::map<int, double> deducao = {{8, 700}, {9, 10000}, {11, 50000}};
    // RCL less amendments: 1700 - 700 = 1000, 10000 - 10000 = 0 and 150000 - 50000 = 100000.
    // March's share is then 3000 / 100000, while January has nothing to divide by.
    const std::map<int, double> ajustada = {{8, 1000}, {9, 0}, {11, 100000}};
    const std::map<int, double> dtp = {{9, 1000}, {11, 3000}};
    // Where the amendments take the whole RCL the DTP has no share; March's is 3%.
    const std::map<int, double> parcela = {{11, 3}};
    ASSERT_EQ(m.cdsDTPDetail().rows().size(), 1);
    const AnnexRows::Row& perc = m.cdsDTPDetail().rows().first();
    for (int n = 1; n <= 12; ++n) {
        // A month without an entry in the map is expected to be 0, so the nine quiet months are
        // checked too.
        const auto em = [n](const std::map<int, double>& t) { return t.count(n) ? t.at(n) : 0.0; };
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(mes(1, n), em(deducao));
        EXPECT_DOUBLE_EQ(mes(2, n), em(ajustada));
        EXPECT_DOUBLE_EQ(mes(3, n), em(dtp));
        EXPECT_DOUBLE_EQ(m.cdsDTPDetail().value(perc, QStringLiteral("MES%1").arg(n)), em(parcela));
    }
}

// The walk over the RCL section's lines by state, layout and exercise.
TEST(Rgf1RclDetalhada, WalksTheAnnexThreeLinesOfEachLayout) {
    using P = TDM_RGF_ANEXO1::PassoRcl::Tipo;
    using W = QList<TDM_RGF_ANEXO1::PassoRcl>;
    // Each walk ends with these four steps, DTP first and then the three limits, so only the
    // beginning differs between layouts.
    const W limites = {{0, P::Dtp, 0}, {0, P::Maximo, 0}, {0, P::Prudencial, 0}, {0, P::Alerta, 0}};
    // The one walk with steps for the deductions and the adjusted RCL. Its order is the row order
    // the 2019 computation test reads by position.
    const W nacional2019 = W{{0, P::Copia, 0}, {0, P::Deducoes, 0}, {0, P::Ajustada, 0}} + limites;
    const W nacional2020 =
        W{{0, P::Copia, 1}, {0, P::Copia, 1}, {1, P::Copia, 1}, {0, P::Copia, 0}} + limites;
    const W nacional2024 = W{{0, P::Copia, 1}, {0, P::Copia, 1}, {1, P::Copia, 1},
                             {0, P::Copia, 0}, {1, P::Copia, 0}, {1, P::Copia, 0}} +
                           limites;
    // The bench amendments' line takes the line after it too.
    const W mgRo2024 =
        W{{0, P::Copia, 1}, {0, P::Copia, 1}, {1, P::CopiaSomaSeguinte, 2}, {1, P::Copia, 0}} + limites;
    // SP's and GO's own lines, past the RCL adjusted for the debt limits.
    const W proprias1 = W{{0, P::Copia, 0}} + limites;
    // SP's own layout in 2022 expects the same steps as the national one; the separate name only
    // keeps the table below readable.
    const W proprias4 = nacional2020;
    const W proprias5 =
        W{{0, P::Copia, 1}, {0, P::Copia, 1}, {1, P::Copia, 1}, {0, P::Copia, 1}, {0, P::Copia, 0}} + limites;
    struct Caso {
        const char* uf;
        const char* layout;
        int ano;
        int posicaoDtp;
        W esperado;
    };
    // posicaoDtp mostly equals the number of steps before the DTP. GO's layout "N" in 2019 is
    // different: it passes 1 and still expects the three national steps, whereas SP with the same
    // layout, year and position expects a single copied line.
    const Caso casos[] = {
        {"SC", "S", 2019, 3, nacional2019}, {"SC", "S", 2022, 4, nacional2020},
        {"SC", "S", 2024, 6, nacional2024}, {"SP", "S", 2024, 6, nacional2024},
        {"SP", "N", 2019, 1, proprias1},    {"SP", "N", 2022, 4, proprias4},
        {"SP", "X", 2024, 5, proprias5},    {"GO", "N", 2019, 1, nacional2019},
        {"GO", "N", 2024, 5, proprias5},    {"MG", "N", 2022, 4, nacional2020},
        {"MG", "N", 2024, 4, mgRo2024},     {"RO", "N", 2025, 4, mgRo2024},
        {"RO", "S", 2024, 6, nacional2024},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(
            TDM_RGF_ANEXO1::passosRcl(QLatin1String(c.uf), QLatin1String(c.layout), c.ano, c.posicaoDtp),
            c.esperado)
            << c.uf << c.layout << c.ano;
}

} // namespace
