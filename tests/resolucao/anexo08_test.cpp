/*
 * Tests TAnexo08, the stock flow statement, from the balance it asks for down to its workbook and
 * printed sheet. A test stores balance rows with saldo, builds a module on the fixture's
 * connection and report service with modulo, and then reads the rows of its flow or looks at what
 * Imprimir left behind: dialogs, recorded reports, a file in a temporary folder. The rows must be
 * stored before Abre or Imprimir runs, under the same entity argument the module passes on, which
 * is "-1" for a list of entities.
 */
#include "platform/dataset/query.h"
#include "platform/report/report_output.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "platform/workbook/xlsx_reader.h"
#include "resolucao/anexo08.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Modelo 08 on a stand-in of the warehouse balance that returns the rows a
// test stores for an entity argument and keeps every call's arguments.
namespace zuvera::resolucao {
namespace {

using Valores = std::vector<std::pair<QString, QVariant>>;

class Anexo08Test : public ::testing::Test {
protected:
    Anexo08Test() {
        test::insertRow(m_conexao, QStringLiteral("CADCLI"),
                        {{"EMPRESA", 1}, {"MEXER", "2024"}, {"CLNT1", "PREFEITURA DE SERRA AZUL"}});
        produto("001", "ALCOOL EM GEL", "UN");
        produto("002", "BORRACHA", "UN");
        produto("003", "CANETA", "CX");
        produto("004", "DETERGENTE", "L");
    }

    void produto(const char* cadpro, const char* nome, const char* unidade) {
        test::insertRow(m_conexao, QStringLiteral("CADEST"),
                        {{"CADPRO", cadpro}, {"DISC1", nome}, {"UNID1", unidade}});
    }
    // The entity is the text the module passes to the balance, not an entity list: rows for "1,2"
    // are stored under "-1". Figures a test leaves out are not part of the insert.
    void saldo(const char* empresa, const char* cadpro, const char* destino, const Valores& valores) {
        Valores v{{"EMPRESA", empresa}, {"CADPRO", cadpro}, {"DESTINO", destino}};
        v.insert(v.end(), valores.begin(), valores.end());
        test::insertRow(m_conexao, QStringLiteral("TESTE_BALANCETE_COMPRAS"), v);
    }

    // One line per recorded call, its arguments joined by bars. The dates are read with text(), so
    // a period given to Abre as 01.01.2024 is compared as 01/01/2024.
    QStringList chamadas() {
        dataset::Query q(m_conexao);
        q.setSql(QStringLiteral(
            "select EMPRESA, PRODUTO, DESTINO, DATAINI, DATAFIM from TESTE_BALANCETE_CHAMADAS"));
        q.open();
        QStringList textos;
        for (q.first(); !q.eof(); q.next())
            textos << QStringList{q.fieldByName(u"EMPRESA").asString(), q.fieldByName(u"PRODUTO").asString(),
                                  q.fieldByName(u"DESTINO").asString(), q.fieldByName(u"DATAINI").text(),
                                  q.fieldByName(u"DATAFIM").text()}
                          .join(QLatin1Char('|'));
        return textos;
    }

    // The context holds pointers to the fixture's connection and report service, so a module must
    // not outlive the test that made it. The exercise set here is the year that ends the reference
    // caption.
    TAnexo08 modulo() {
        ContextoModulo c;
        c._Conexao = &m_conexao;
        c._Exercicio = QStringLiteral("2024");
        c.relatorios = &m_relatorios;
        return TAnexo08(c);
    }

    // Walks the whole source and leaves it at its end. Values are turned to text without fixed
    // decimals, so an average of 2.5 reads "2,5" and a whole quantity has no decimals.
    static QStringList linhas(report::TableRowSource& fluxo) {
        QStringList textos;
        for (fluxo.first(); !fluxo.eof(); fluxo.next()) {
            QStringList campos;
            for (const char* c :
                 {"ITEM", "CADPRO", "SALDOANT", "ENTRADAS", "SAIDAS", "SALDO", "CUSTOMEDIO", "CUSTOTOTAL"})
                campos << TextoValor(fluxo.value(QLatin1String(c)), RegraValor::Texto);
            textos << campos.join(QLatin1Char('|'));
        }
        return textos;
    }

    // Must stay above the connection, whose initializer takes its parameters; members are
    // destroyed in reverse order, so the connection also goes first.
    test::TestDatabase m_banco;
    dataset::Connection m_conexao{m_banco.params()};
    report::RecordingReportService m_relatorios;
    ui::DialogRecorder m_dialogos;
    QTemporaryDir m_pasta;
};

TEST_F(Anexo08Test, AsksTheBalanceForOneEntityOrForAllOfThem) {
    EXPECT_EQ(TAnexo08::EntidadeDoBalancete(QStringLiteral("3")), QStringLiteral("3"));
    EXPECT_EQ(TAnexo08::EntidadeDoBalancete(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(TAnexo08::EntidadeDoBalancete(QStringLiteral("1,2,3")), QStringLiteral("-1"));
    // Text that is neither a number nor a list of numbers raises UserError instead of becoming an
    // argument.
    EXPECT_THROW(TAnexo08::EntidadeDoBalancete(QStringLiteral("3' OR '1'='1")), UserError);

    TAnexo08 m = modulo();
    // No balance rows are stored, so both calls return false, yet each must still have reached the
    // balance once with its own entity argument.
    EXPECT_FALSE(m.Abre(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("3")));
    EXPECT_FALSE(m.Abre(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1,3")));
    EXPECT_EQ(chamadas(), (QStringList{"3|___________|%|01/01/2024|31/12/2024",
                                       "-1|___________|%|01/01/2024|31/12/2024"}));
}

TEST_F(Anexo08Test, NumbersTheProductsThatMovedAndCostsTheirFinalStock) {
    // 001: 4 in stock worth 10, in two destinations; 002 nothing at all; 003:
    // 3 worth 10; 004 moved but ended with nothing.
    saldo("-1", "001", "01", {{"QTDE_ANT", 1}, {"VALE_ANT", 2.5}, {"QTDE_PER", 2}, {"VALE_PER", 5}});
    saldo("-1", "001", "02", {{"QTDE_PER", 2}, {"VALE_PER", 5}, {"QTDS_PER", 1}, {"VALS_PER", 2.5}});
    // A row with no figures: it proves that a product is dropped for not having moved, not for
    // being absent from the balance.
    saldo("-1", "002", "01", {});
    saldo("-1", "003", "01", {{"TRANSFE_PER", 3}, {"VTRANSFE_PER", 10}});
    saldo("-1", "004", "01", {{"QTDE_PER", 2}, {"VALE_PER", 8}, {"QTDS_PER", 2}, {"VALS_PER", 8}});
    TAnexo08 m = modulo();
    ASSERT_TRUE(m.Abre(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1,2")));
    // 001 adds up its destinations: 1 + (2 + 2) - 1 = 4 units and 2.5 + 10 - 2.5 = 10, or 2.5
    // each. 002 is dropped before numbering, so 003 is item 2. Its transfer counts in the final
    // stock but not in the entries; the average 10 / 3 is kept to five decimals before it is
    // multiplied, hence 9,99999 and not 10. 004 has 2 - 2 = 0 left, and its costs are zero rather
    // than a division by zero.
    EXPECT_EQ(linhas(m.qrFluxo()),
              (QStringList{"1|001|1|4|1|4|2,5|10", "2|003|0|0|0|3|3,33333|9,99999", "3|004|0|2|2|0|0|0"}));
}

TEST_F(Anexo08Test, SaysThereIsNoDataWhenNothingMoved) {
    saldo("1", "002", "01", {});
    TAnexo08 m = modulo();
    // Both outputs are asked for, yet one message is expected: the lack of data ends the run
    // before either is made.
    m._PDF = true;
    m._Excel = true;
    m.Imprimir(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"),
               m_pasta.path());
    EXPECT_EQ(m_dialogos.texts(), QStringList{QStringLiteral("Sem dados para exportar!")});
    EXPECT_TRUE(m_relatorios.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_pasta.filePath(QStringLiteral("MapaDemonstrativo.xlsx"))));
}

TEST_F(Anexo08Test, WritesTheWorkbookWithTheTitleInB1AndTheDescriptionColumn70Wide) {
    // 12.5 units worth 25 give the unit cost of 2 expected in H5.
    saldo("1", "001", "01", {{"QTDE_PER", 12.5}, {"VALE_PER", 25}});
    TAnexo08 m = modulo();
    m._Excel = true;
    m.Imprimir(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"),
               m_pasta.path());
    EXPECT_EQ(
        m_dialogos.texts(),
        QStringList{
            QStringLiteral("Arquivo Excel exportado com sucesso!\nArquivo MapaDemonstrativo.xlsx salvo em ") +
            QDir::toNativeSeparators(m_pasta.path()) + u'.'});
    EXPECT_TRUE(m_relatorios.shown.isEmpty());
    const auto livro = workbook::readXlsx(m_pasta.filePath(QStringLiteral("MapaDemonstrativo.xlsx")));
    const auto& aba = livro.sheets.first();
    EXPECT_EQ(aba.name, QStringLiteral("DEMONSTRATIVO DO ALMOXARIFADO"));
    EXPECT_EQ(aba.cell("A1").text, QString());
    EXPECT_EQ(aba.cell("B1").text, TAnexo08::kTitulo);
    EXPECT_EQ(aba.cell("A3").text, QStringLiteral("  Item  "));
    EXPECT_EQ(aba.cell("B3").text, QStringLiteral("Descrição do material (consumo ou permanente)"));
    EXPECT_EQ(aba.cell("D4").text, QStringLiteral("Estoque no inicío do \nexercício"));
    EXPECT_EQ(aba.cell("F3").text, QStringLiteral("Quantidade"));
    EXPECT_EQ(aba.cell("F4").text, QStringLiteral("Saídas"));
    // Both ends of the title row and of the two caption rows stand for the whole rows.
    for (const char* ref : {"A1", "I1", "A3", "I3", "A4", "I4"})
        EXPECT_TRUE(livro.boldStyles.value(aba.cell(QLatin1String(ref)).styleIndex)) << ref;
    EXPECT_EQ(aba.cell("A5").text, QStringLiteral("1"));
    EXPECT_EQ(aba.cell("B5").text, QStringLiteral("ALCOOL EM GEL"));
    // Rows 3 and 4 hold the captions, so the data start at row 5. Figures are written as text with
    // a decimal comma, which is why the cell format checked below is "@", Excel's text format.
    EXPECT_EQ(aba.cell("E5").text, QStringLiteral("12,5"));
    EXPECT_EQ(aba.cell("H5").text, QStringLiteral("2"));
    EXPECT_EQ(livro.numberFormats.value(aba.cell("I5").styleIndex), QStringLiteral("@"));
    EXPECT_FALSE(aba.cells.contains(QStringLiteral("J5")));
    // The file keeps the width with the cell padding Excel adds to it.
    EXPECT_NEAR(aba.columnWidths.value(1), 70.71, 0.01);
}

TEST_F(Anexo08Test, PrintsOnA280By279MillimetreSheetWithTheReferenceOnlyForAMonth) {
    saldo("1", "001", "01", {{"QTDE_PER", 4}, {"VALE_PER", 10}});
    TAnexo08 m = modulo();
    m._PDF = true;
    // The period is a whole year, so the sheet must carry no reference caption; the month case is
    // tried at the end on a bare header.
    m.Imprimir(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("1"), QString());
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const report::RenderedReport& rel = m_relatorios.shown.first().report;
    const QStringList textos = rel.pageTexts(0);
    for (const char* t : {"Resolução nº 73/2018", "PREFEITURA DE SERRA AZUL",
                          "DEMONSTRATIVO DO FLUXO DE ALMOXARIFADO", "1/1", "ALCOOL EM GEL", "2,50", "10,00"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << "\n"
                                                           << textos.join(QLatin1Char('|')).toStdString();
    for (const QString& t : textos)
        EXPECT_FALSE(t.startsWith(QStringLiteral("Referência"))) << t.toStdString();

    const QString pdf = m_pasta.filePath(QStringLiteral("modelo08.pdf"));
    report::writePdf(rel, pdf, {});
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Needs pdfinfo on the path; the wait also fails when the program cannot be started.
    ASSERT_TRUE(info.waitForFinished());
    // pdfinfo gives the size in points, rounded by some versions: one millimetre is 72 / 25.4 points.
    const QString saida = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch tamanho =
        QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(saida);
    ASSERT_TRUE(tamanho.hasMatch()) << saida.toStdString();
    // The sheet is 793.7 x 790.9 points. The sides differ by 2.8, so a tolerance of 0.6 absorbs
    // rounding and still notices swapped sides.
    EXPECT_NEAR(tamanho.captured(1).toDouble(), 280 * 72 / 25.4, 0.6);
    EXPECT_NEAR(tamanho.captured(2).toDouble(), 279 * 72 / 25.4, 0.6);

    // RelatorioPrev finds the labels by name, so a header with just these two is enough to try it
    // without printing.
    report::Report cabecalho;
    cabecalho.pageHeader.items = {report::label({0, 0, 10, 5}, {}).named(QStringLiteral("lblReferencia")),
                                  report::label({0, 0, 10, 5}, {}).named(QStringLiteral("lblUnidade"))};
    // The number before the name is dropped and the name is taken as written, whatever the number
    // says. The five trailing blanks stay, which leaves six before "de 2024".
    m.cbMesValor = QStringLiteral("01 - MARÇO     ");
    m.EditDestinoValor = QStringLiteral("ALMOXARIFADO CENTRAL");
    m.RelatorioPrev(cabecalho);
    EXPECT_EQ(cabecalho.item(QStringLiteral("lblReferencia"))->text,
              QStringLiteral("Referência : MARÇO      de 2024"));
    EXPECT_EQ(cabecalho.item(QStringLiteral("lblUnidade"))->text,
              QStringLiteral("UNIDADE/SETOR: ALMOXARIFADO CENTRAL"));
    // The destination is still filled in and the label still holds the text of the previous call,
    // so this shows that the option blanks the label.
    m.RadioGroupValor = 1;
    m.RelatorioPrev(cabecalho);
    EXPECT_EQ(cabecalho.item(QStringLiteral("lblUnidade"))->text, QString());
}

} // namespace
} // namespace zuvera::resolucao
