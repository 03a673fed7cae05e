/*
 * Checks GeraFrotaVeiculos, which writes a vehicle cost workbook, by reading the saved file back
 * and comparing it with texts worked out by hand from the seeded rows. The fixture's constructor
 * fills the database before each test body. A test may then change the entity, the output folder
 * or the rows, run the generator and look at four things: the sheet, the dialogs, the folder's
 * files and g.error2. The expected rows depend on the seeded amounts, so a change to one seed
 * usually means changing the literals too.
 */
#include "escritor_fixture.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_reader.h"
#include "submission/text/escritor_frota.h"

#include <unistd.h>

namespace zuvera::texto::teste {
namespace {

using workbook::ReadCell;
using workbook::ReadSheet;
using workbook::ReadWorkbook;

// The position in this list is the column index in the sheet, and its size sets how many cells
// linhas reads from each row. It must stay in step with kLarguras and with the rows given to
// row().
const QStringList kTitulos{"Nº",
                           "Marca",
                           "Modelo",
                           "Ano",
                           "Placa",
                           "Tipo de combustível (l)",
                           "Consumo anual (R$)",
                           "Despesas com peças (R$)",
                           "Despesas com serviços (R$)",
                           "Tipo da frota",
                           "Situação de utilização"};
// In 1/256ths of a character, so the test divides by 256: 1000 becomes about 3.91 characters, and
// 12000 becomes 46.875.
const double kLarguras[] = {1000, 7000, 12000, 2000, 4000, 5000, 10000, 10000, 10000, 5000, 5000};

const QString kSucesso = QStringLiteral("Arquivo VEICULOS_2024.XLSX exportado com sucesso!");
const QString kSemDados = QStringLiteral("Sem dados para exportar");
const QString kErro =
    QStringLiteral("Aconteceu um erro desconhecido durante a conversão da tabela para o Ms-Excel");

// Orders of 2024 charged to the fleet's cost centres. Vehicles AAA1111 and
// BBB2222 belong to entity 1's cost centres, CCC3333 to entity 2's,
// DDD4444 to entity 1's again; cost centre 13 has no plate.
class FrotaTest : public EscritorTest {
protected:
    // The vehicles differ so that each text rule has a case. A blank brand description and a null
    // brand both give "sem marca". Years 2019 and 2020 give "2019/20", equal years give one year,
    // and null years give "sem informação". Fuel code X gives an empty text, and INATIVO 1 gives
    // "DESATIVADO".
    FrotaTest() {
        linha("DESFOR", {{"CODIF", 1}});
        linha("VEICULO_MARCA", {{"PK_VEICULO_MARCA", 1}, {"DESCRICAO_MAR", "FIAT"}});
        linha("VEICULO_MARCA", {{"PK_VEICULO_MARCA", 2}, {"DESCRICAO_MAR", "  "}});
        veiculo("AAA1111", "STRADA", 2019, 2020, "D", 0, 1);
        veiculo("BBB2222", "GOL", 2021, 2021, "G", 1, QVariant());
        veiculo("CCC3333", "MICRO-ÔNIBUS", QVariant(), QVariant(), "F", 0, 2);
        veiculo("DDD4444", "UNO", 2018, 2018, "X", 0, 1);
        centro(10, 1, "AAA1111");
        centro(11, 1, "BBB2222");
        centro(12, 2, "CCC3333");
        centro(13, 1, QVariant());
        centro(14, 1, "DDD4444");
        for (const auto& [produto, tipo] : std::vector<std::pair<const char*, const char*>>{
                 {"P1", "P"}, {"L1", "L"}, {"E1", "E"}, {"N1", "N"}, {"S1", "S"}, {"C1", "C"}})
            linha("CADEST", {{"CADPRO", produto}, {"TIPOPRO", tipo}});

        // A commitment: parts and fuel of AAA1111; fuel on the plateless centre.
        pedido(1, 1);
        // Parts take the amount less its annulled share, with a null share counting as nothing: P1
        // gives 150.50 - 50.00 = 100.50, and L1 adds 10.25, so AAA1111 shows 110,75.
        item(1, "P1", 10, 150.50, 50.00);
        item(1, "C1", 10, 300.00, QVariant());
        item(1, "L1", 10, 10.25, 0);
        // With no plate on centre 13, the 999.00 reaches no vehicle, and the fuel of AAA1111 stays
        // at 300,00.
        item(1, "C1", 13, 999.00, QVariant());
        linha("DESPES", {{"PKEMP", 100}, {"ID_CADPED", 1}, {"SUBEMPENHADO", 80.00}});
        // A liquidation of a fully liquidated commitment: services of BBB2222.
        pedido(2, 1);
        item(2, "S1", 11, 1234.56, QVariant());
        // The commitment's balance is zero here, so only the VIEWLIQ row below lets the 1234.56
        // through.
        linha("DESPES", {{"PKEMP", 200}, {"ID_CADPED", 2}, {"SUBEMPENHADO", 0}});
        linha("VIEWLIQ", {{"PKEMP", 200}, {"ID_CADPED", 2}, {"SUBEMPENHADO", 1234.56}});
        // Requisitions, as the order served and as the order they gave rise to.
        pedido(3, 1);
        // Order 3 belongs to entity 1 while centre 12 belongs to entity 2. The 45.00 is expected
        // in the run for entity 0 and is absent from the run for entity 1, so the centre's entity
        // decides there.
        item(3, "C1", 12, 45.00, QVariant());
        linha("REQUI", {{"ID_REQUI", 1}, {"ID_CADPEDFILHO", 3}});
        pedido(4, 1);
        // Product types E and N also count as parts, giving DDD4444 4.00 + 3.00 = 7,00.
        item(4, "E1", 14, 4.00, QVariant());
        item(4, "N1", 14, 3.00, QVariant());
        linha("REQUI", {{"ID_REQUI", 2}, {"ID_CADPED", 4}});
        // Left out: no positive commitment, liquidation or requisition; another entity's order.
        pedido(5, 1);
        item(5, "S1", 10, 5000.00, QVariant());
        linha("DESPES", {{"PKEMP", 500}, {"ID_CADPED", 5}, {"SUBEMPENHADO", 0}});
        // This order has a positive commitment and a centre of entity 1, so its own entity is what
        // sets it apart. If it were counted, AAA1111 would show 777,00 in services instead of
        // 0,00.
        pedido(6, 2);
        item(6, "S1", 10, 777.00, QVariant());
        linha("DESPES", {{"PKEMP", 600}, {"ID_CADPED", 6}, {"SUBEMPENHADO", 777.00}});
    }

    // Lets the seeds be written with plain literals. This overload hides the base class's versions
    // of the same name, so the call at the end has to be qualified. A value held as const char*
    // becomes a QString read as UTF-8, which keeps accented text such as "MICRO-ÔNIBUS" intact;
    // numbers and null variants pass through unchanged.
    void linha(const char* tabela, std::initializer_list<std::pair<const char*, QVariant>> valores) {
        std::vector<std::pair<QString, QVariant>> colunas;
        for (const auto& [nome, valor] : valores)
            colunas.emplace_back(QString::fromLatin1(nome),
                                 valor.typeId() == QMetaType::fromType<const char*>().id()
                                     ? QVariant(QString::fromUtf8(valor.value<const char*>()))
                                     : valor);
        EscritorTest::linha(tabela, colunas);
    }

    void veiculo(const char* placa, const char* modelo, const QVariant& ano, const QVariant& anoMod,
                 const char* combustivel, int inativo, const QVariant& marca) {
        linha("VEICULO", {{"PLACA", placa},
                          {"MODELO", modelo},
                          {"ANO", ano},
                          {"ANOMOD", anoMod},
                          {"COMBUSTIVEL", combustivel},
                          {"INATIVO", inativo},
                          {"FK_VEICULO_MARCA", marca}});
    }
    void centro(int id, int empresa, const QVariant& placa) {
        linha("CENTROCUSTO", {{"ID_CENTROCUSTO", id}, {"EMPRESA", empresa}, {"PLACA", placa}});
    }
    void pedido(int id, int empresa) {
        linha("CADPED", {{"ID_CADPED", id}, {"EMPRESA", empresa}, {"CODIF", 1}});
    }
    // The item's key comes from a counter that runs on through the test, so a test can add items
    // after the constructor without clashing with the seeded ones.
    void item(int pedido, const char* produto, int centro, double total, const QVariant& anulado) {
        linha("ICADPED", {{"ID_ICADPED", ++m_itens},
                          {"ID_CADPED", pedido},
                          {"CADPRO", produto},
                          {"CENTROCUSTO", centro},
                          {"PRCTOT", total},
                          {"PRCTOTANU", anulado}});
    }

    QString planilha() const { return caminho(QStringLiteral("VEICULOS_2024.XLSX")); }

    // The data rows of the sheet, each as its eleven texts; every non-empty
    // cell must be a text cell.
    static QList<QStringList> linhas(const ReadSheet& folha) {
        QList<QStringList> resultado;
        // Row 0 holds the titles, so data starts at 1. The loop ends at the first row with no cell
        // in column A, which works because that column carries the row number; a missing sheet
        // simply gives an empty list.
        for (int r = 1; folha.cells.contains(workbook::cellReference(r, 0)); ++r) {
            QStringList textos;
            for (int c = 0; c < kTitulos.size(); ++c) {
                const ReadCell cell = folha.cell(workbook::cellReference(r, c));
                EXPECT_TRUE(cell.type == ReadCell::Type::Text || cell.text.isEmpty())
                    << workbook::cellReference(r, c).toStdString();
                textos.append(cell.text);
            }
            resultado.append(textos);
        }
        return resultado;
    }

    // The content is deliberately not a workbook, so equal bytes prove the file was left alone and
    // a readable sheet proves it was replaced. ASSERT_TRUE needs a void function, and on failure
    // it leaves only this helper, not the calling test.
    static void escreveAntigo(const QString& arquivo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older workbook");
    }

    int m_itens = 0;
};

QStringList row(std::initializer_list<const char*> textos) {
    QStringList r;
    for (const char* t : textos)
        r.append(QString::fromUtf8(t));
    return r;
}

// The rows expected for entity 1. Amounts are texts with a decimal comma and no thousands
// separator, as in "1234,56".
const QList<QStringList> kEntidade1{
    row({"1", "FIAT", "STRADA", "2019/20", "AAA1111", "DIESEL", "300,00", "110,75", "0,00", "PRÓPRIO",
         "EM USO"}),
    row({"2", "sem marca", "GOL", "2021", "BBB2222", "GASOLINA", "0,00", "0,00", "1234,56", "PRÓPRIO",
         "DESATIVADO"}),
    row({"3", "FIAT", "UNO", "2018", "DDD4444", "", "0,00", "7,00", "0,00", "PRÓPRIO", "EM USO"}),
};

TEST_F(FrotaTest, OneRowPerVehicleWithItsThreeTotalsTitlesInBoldAndThePartsWidths) {
    // Entity 0 takes in the cost centres of both entities, which brings in CCC3333.
    g.vEmpresa = QStringLiteral("0");
    GeraFrotaVeiculos(g, m_lista);

    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
    EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Aviso")});
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("VEICULOS_2024.XLSX")});
    // The workbook is not added to the list of generated files.
    EXPECT_EQ(m_lista.quantidade(), 0);
    EXPECT_EQ(g.error2, 0);

    const ReadWorkbook livro = workbook::readXlsx(planilha());
    ASSERT_EQ(livro.sheets.size(), 1);
    const ReadSheet& folha = livro.sheets.first();
    for (int c = 0; c < kTitulos.size(); ++c) {
        const ReadCell titulo = folha.cell(workbook::cellReference(0, c));
        EXPECT_EQ(titulo.type, ReadCell::Type::Text);
        EXPECT_EQ(titulo.text, kTitulos.at(c));
        EXPECT_TRUE(livro.boldStyles.value(titulo.styleIndex)) << c;
        // The library stores the width with its cell padding, under one character more.
        EXPECT_GE(folha.columnWidths.value(c), kLarguras[c] / 256) << c;
        EXPECT_LT(folha.columnWidths.value(c), kLarguras[c] / 256 + 1) << c;
    }
    EXPECT_FALSE(livro.boldStyles.value(folha.cell(QStringLiteral("B2")).styleIndex));

    QList<QStringList> esperado = kEntidade1;
    // CCC3333 goes in as the third row, which pushes DDD4444 to index 3, so its running number is
    // changed to 4 below.
    esperado.insert(2, row({"3", "sem marca", "MICRO-ÔNIBUS", "sem informação", "CCC3333", "ETANOL", "45,00",
                            "0,00", "0,00", "PRÓPRIO", "EM USO"}));
    esperado[3][0] = QStringLiteral("4");
    EXPECT_EQ(linhas(folha), esperado);
    // One title row and four vehicles make 55 cells, less the one for fuel code X: 54.
    EXPECT_EQ(folha.cells.size(), 11 * 5 - 1); // the empty fuel text leaves its cell out
}

TEST_F(FrotaTest, AnEntitysRunKeepsOnlyItsCostCentresAndASecondRunReplacesTheFile) {
    escreveAntigo(planilha());
    GeraFrotaVeiculos(g, m_lista);
    EXPECT_EQ(linhas(workbook::readXlsx(planilha()).sheets.value(0)), kEntidade1);

    // Order 4 already has its requisition, so the new item counts without further rows: 7.00 +
    // 1.50 = 8.50. A second run that kept the old file would still show 7,00.
    item(4, "N1", 14, 1.50, QVariant());
    GeraFrotaVeiculos(g, m_lista);
    QList<QStringList> esperado = kEntidade1;
    esperado[2][7] = QStringLiteral("8,50");
    EXPECT_EQ(linhas(workbook::readXlsx(planilha()).sheets.value(0)), esperado);
    EXPECT_EQ(m_dialogs.texts(), (QStringList{kSucesso, kSucesso}));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("VEICULOS_2024.XLSX")});
}

TEST_F(FrotaTest, NoRowsGiveTheNoticeAndKeepTheOlderWorkbook) {
    escreveAntigo(planilha());
    // No cost centre belongs to entity 3. An empty result is a notice and not an error, so error2
    // stays 0.
    g.vEmpresa = QStringLiteral("3");
    GeraFrotaVeiculos(g, m_lista);

    EXPECT_EQ(m_dialogs.texts(), QStringList{kSemDados});
    EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Aviso")});
    EXPECT_EQ(test::readBytes(planilha()), QByteArray("older workbook"));
    EXPECT_EQ(g.error2, 0);
}

TEST_F(FrotaTest, AFailedSaveShowsTheErrorKeepsTheOlderWorkbookAndMarksTheRun) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    escreveAntigo(planilha());
    // Without write permission on the folder no entry can be created or replaced in it, while the
    // older file can still be read.
    QFile::setPermissions(m_saida.path(), QFile::ReadOwner | QFile::ExeOwner);
    GeraFrotaVeiculos(g, m_lista);
    // Restored before the checks, so that the temporary folder can be removed whatever their
    // outcome.
    QFile::setPermissions(m_saida.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(m_dialogs.texts(), QStringList{kErro});
    EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Aviso")});
    EXPECT_EQ(test::readBytes(planilha()), QByteArray("older workbook"));
    // A leftover partial or temporary file would show up here as a second entry.
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("VEICULOS_2024.XLSX")});
    EXPECT_EQ(g.error2, 1);
}

TEST_F(FrotaTest, AnOutputFolderThatCannotTakeTheWorkbookShowsTheErrorAndMarksTheRun) {
    // A subfolder that is never created, so the save fails for every user and needs no skip for
    // the superuser.
    g.Escolhas.Local = caminho(QStringLiteral("falta"));
    GeraFrotaVeiculos(g, m_lista);

    EXPECT_EQ(m_dialogs.texts(), QStringList{kErro});
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(g.error2, 1);
}

} // namespace
} // namespace zuvera::texto::teste
