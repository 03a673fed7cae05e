/*
 * Checks two screens against rows inserted for the test. The first lists the procurements of a
 * year, narrows them by filter fields and writes one workbook per procurement; the second relates
 * units of measure to the court's names. LicitacaoTest seeds the list in SetUp but opens the form
 * with abre(), so that a test can first add bids, rows or settings. The export tests go from
 * lances() through a click on a grid cell to the file, which is read back. A unit change waits in
 * the dataset until the save button is pressed.
 */
#include "controls/date_edit.h"
#include "controls/db_grid.h"
#include "data/caminhos.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_reader.h"
#include "registries/forms/frm_licitacao_envio_mes.h"
#include "registros_fixture.h"
#include "support/expected_file.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zuvera::registries::teste {
namespace {

const QString kNadaEncontrado = QStringLiteral("Nenhuma licitação encontrada com os filtros informados!");

using workbook::ReadCell;
using workbook::ReadSheet;

// The cells of a sheet row by row, from A: text as QString, numbers as double.
QList<QVariantList> linhas(const ReadSheet& folha, int colunas) {
    // The last row is found by dropping one character from the cell key, so L5 gives 5. This suits
    // single-letter columns; AA5 would become A5 and count as 0.
    int ultima = 0;
    for (auto it = folha.cells.cbegin(); it != folha.cells.cend(); ++it)
        ultima = std::max(ultima, it.key().mid(1).toInt());
    QList<QVariantList> resultado;
    // Counts rows from 1 as the cell keys do, while cellReference takes them from 0. A row without
    // cells still adds an entry.
    for (int linha = 1; linha <= ultima; ++linha) {
        QVariantList valores;
        for (int coluna = 0; coluna < colunas; ++coluna) {
            const ReadCell c = folha.cell(workbook::cellReference(linha - 1, coluna));
            valores << (c.type == ReadCell::Type::Number ? QVariant(c.number) : QVariant(c.text));
        }
        resultado << valores;
    }
    return resultado;
}

// Quotes text and leaves numbers bare, so that a failure message tells the text "2" from the
// number 2.
QString texto(const QVariant& v) {
    return v.typeId() == QMetaType::Double ? QStringLiteral("%1").arg(v.toDouble())
                                           : u'"' + v.toString() + u'"';
}

std::string descreve(const QList<QVariantList>& linhas) {
    QStringList texto_;
    for (const QVariantList& l : linhas) {
        QStringList celulas;
        for (const QVariant& v : l)
            celulas << texto(v);
        texto_ << celulas.join(u',');
    }
    return texto_.join(u'\n').toStdString();
}

class LicitacaoTest : public RegistroTest {
protected:
    void SetUp() override {
        // The time of day is there for the date filter, which is given 2024-03-15 alone and must
        // still find procurement 10.
        const QDateTime meioDia(QDate(2024, 3, 15), QTime(10, 30));
        licitacao(10, "000010/24", 5, "PP01", "3", meioDia, QDate(2024, 3, 20));
        // Closed the year before, with a participant credentialed in 2024.
        licitacao(11, "000011/24", 2, "DI01", "3", QDateTime(QDate(2024, 5, 2), QTime()),
                  QDate(2023, 12, 10));
        licitacao(12, "000012/24", 3, "PP01", "2", {}, QDate(2024, 4, 1)); // not homologated
        licitacao(13, "000013/23", 4, "PP01", "3", {}, QDate(2023, 6, 1)); // another year
        licitacao(14, "000014/24", 1, "ZZ99", "3", {}, QDate(2024, 8, 1)); // unknown modality
        // Procurement 11 closed in 2023 and enters the list with its credentialing date of 2024;
        // 13 has both dates in 2023 and stays out.
        linha(
            "PROLICS",
            {{"NUMLIC", 11}, {"SESSAO", 1}, {"CODIF", 100}, {"DTCREDE", QDate(2024, 1, 5)}, {"STATUS", "A"}});
        linha(
            "PROLICS",
            {{"NUMLIC", 13}, {"SESSAO", 1}, {"CODIF", 100}, {"DTCREDE", QDate(2023, 5, 5)}, {"STATUS", "A"}});
        ASSERT_TRUE(m_saida.isValid());
    }

    // ANO comes from the last two characters of the process number with 20 put before them, so
    // 000013/23 gives 2023; a process number passed here must end in a two-digit year. An invalid
    // dthom is stored as null.
    void licitacao(int numlic, const char* proclic, int numpro, const char* modlic, const char* comp,
                   const QDateTime& dthom, const QDate& dtenc) {
        linha("CADLIC", {{"NUMLIC", numlic},
                         {"PROCLIC", proclic},
                         {"NUMPRO", numpro},
                         {"ANO", QString::fromLatin1(proclic).right(2).prepend(QStringLiteral("20"))},
                         {"DISCR", QStringLiteral("Objeto %1").arg(numlic)},
                         {"MODLIC", modlic},
                         {"COMP", comp},
                         {"DTHOM", dthom.isValid() ? QVariant(dthom) : QVariant()},
                         {"DTENC", dtenc},
                         {"EMPRESA", 1}});
    }

    // The bids of procurement 10: items 1 and 2 of products, item 3 bid as
    // lot 7, and bids that stay out of the workbook.
    void lances() {
        // UN has a court name and CX has none: the workbook shows Unidade for the first and falls
        // back on the description CAIXA for the second.
        linha("CADUNIMEDIDA", {{"SIGLA", "UN"}, {"DESCRICAO", "UNIDADE"}, {"SIGLA_OXB", "Unidade"}});
        linha("CADUNIMEDIDA", {{"SIGLA", "CX"}, {"DESCRICAO", "CAIXA"}});
        // The apostrophes come out of the export as blanks, which is why the expected text has a
        // double blank and a trailing one.
        linha("CADEST", {{"CADPRO", "P1"}, {"DISC1", "Caneta 'azul'"}, {"UNID1", "UN"}});
        linha("CADEST", {{"CADPRO", "P2"}, {"DISC1", "Papel A4"}, {"UNID1", "CX"}});
        linha("CADPROLIC", {{"ITEM", 1}, {"CADPRO", "P1"}});
        linha("CADPROLIC", {{"ITEM", 2}, {"CADPRO", "P2"}});
        linha("CADLOTELIC", {{"NUMLIC", 10}, {"LOTELIC", 7}, {"DESCR", "Lote de limpeza"}});
        // The three CODTIP values cover the document type column: 01 gives CNPJ, 02 gives CPF and
        // 03 leaves it blank. The document number loses its punctuation.
        linha("DESFOR", {{"CODIF", 100},
                         {"NOME", "Papelaria Alfa Ltda"},
                         {"CODTIP", "01"},
                         {"INSMF", "12.345.678/0001-90"}});
        linha("DESFOR",
              {{"CODIF", 200}, {"NOME", "João da Silva"}, {"CODTIP", "02"}, {"INSMF", "123.456.789-09"}});
        linha("DESFOR", {{"CODIF", 300}, {"NOME", "Comércio Beta"}, {"CODTIP", "03"}, {"INSMF", "98765"}});
        // Suppliers 100 and 300 use the preference, hence the 2 in the workbook's last column. The
        // count is taken over the procurement: item 1 has bids from 100 and 200 and still shows 2.
        for (const auto& [codif, preferencia] : {std::pair{100, "S"}, {200, "N"}, {300, "S"}})
            linha("PROLICS", {{"NUMLIC", 10},
                              {"SESSAO", 1},
                              {"CODIF", codif},
                              {"DTCREDE", QDate(2024, 3, 1)},
                              {"STATUS", "A"},
                              {"USA_PREFERENCIA", preferencia}});
        // Supplier 400 also has the preference, but with status D it does not raise that count to
        // 3.
        linha("PROLICS",
              {{"NUMLIC", 10}, {"SESSAO", 1}, {"CODIF", 400}, {"STATUS", "D"}, {"USA_PREFERENCIA", "S"}});
        const struct {
            int codif, item;
            QVariant itemp, lote;
            double quantidade, referencia;
            const char* status;
        } propostas[] = {
            {100, 1, 1, {}, 100, 2.347, "C"}, {200, 1, 1, {}, 100, 2.347, "C"},
            {100, 2, 2, {}, 10, 25, "C"},     {200, 2, 2, {}, 10, 25, "D"}, // not classified: counted nowhere
            {300, 3, {}, 7, 1, 1000, "C"},                                  // bid on the lot
            {300, 4, 4, {}, 5, 3, "C"},                                     // item rejected in the session
            {100, 5, 5, {}, 5, 3, "C"}, // final result rests on another session
        };
        // ITEMP ties a bid to an item and LOTELIC to a lot; the bid on item 3 has a null ITEMP and
        // is written as lot 7.
        for (const auto& p : propostas)
            linha("CADPRO_PROPOSTA", {{"NUMLIC", 10},
                                      {"SESSAO", 1},
                                      {"CODIF", p.codif},
                                      {"ITEM", p.item},
                                      {"ITEMP", p.itemp},
                                      {"LOTELIC", p.lote},
                                      {"QUAN1", p.quantidade},
                                      {"VATO1", p.referencia},
                                      {"STATUS", p.status}});
        const struct {
            int codif, item, sessao;
            QVariant ordem;
            double valor;
        } finais[] = {
            {200, 1, 1, 2, 2.456}, {100, 1, 1, 1, 2.454}, {100, 2, 1, 1, 24.999}, {200, 2, 1, {}, 20},
            {300, 3, 1, 1, 950.5}, {300, 4, 1, 1, 3},     {100, 5, 2, 1, 3},
        };
        // For item 1 supplier 200 is inserted before 100 but has SUBEM 2 against 1, so the
        // expected order cannot come from insertion. The prices 2.454 and 2.456 lie on both sides
        // of a half cent, giving 2.45 and 2.46.
        for (const auto& f : finais)
            linha("CADPRO_FINAL", {{"NUMLIC", 10},
                                   {"CODIF", f.codif},
                                   {"ITEM", f.item},
                                   {"ULT_SESSAO", f.sessao},
                                   {"SUBEM", f.ordem},
                                   {"VATOF", f.valor},
                                   {"STATUS", "C"}});
        // Item 4 is refused here and left out, while items 2 and 3 have no status row and are
        // still written: a missing row does not count as a refusal.
        linha("CADPRO_STATUS", {{"NUMLIC", 10}, {"SESSAO", 1}, {"ITEM", 1}, {"ACEITO", "T"}});
        linha("CADPRO_STATUS", {{"NUMLIC", 10}, {"SESSAO", 1}, {"ITEM", 4}, {"ACEITO", "F"}});
    }

    // Called by the tests and not by SetUp, since rows and settings that the form reads on opening
    // must be in place first.
    void abre() {
        form = std::make_unique<TFrmLicitacaoEnvioMes>();
        mostra(*form);
    }

    // Returns the codes in list order. The walk moves the dataset's cursor and leaves it past the
    // last row, so do not count on the current record after a call.
    QList<int> codigos() {
        QList<int> lista;
        dataset::DataSet& ds = form->dm().cdsLicitacaoXLS;
        for (ds.first(); !ds.eof(); ds.next())
            lista << ds.fieldByName(u"NUMLIC").asInteger();
        return lista;
    }

    controls::TDBGrid* grid() { return filho<controls::TDBGrid>(*form, "DbGrid1"); }

    // A click on the "Gerar" cell of the list's row, as the user does it.
    void clicaGerar(int linhaGrid) {
        // visualRect gives coordinates of the viewport, so the click has to go to the viewport and
        // not to the grid itself.
        controls::TDBGrid* g = grid();
        const QModelIndex celula = g->model()->index(linhaGrid, g->colunaDoCampo(QStringLiteral("GERAR")));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center());
    }

    int linhaDe(int numlic) { return codigos().indexOf(numlic); }

    QString planilha(int numlic) const {
        return QDir(m_saida.path()).filePath(QStringLiteral("NUMLIC_%1.XLSX").arg(numlic));
    }

    // Declared before the form, so the form is destroyed first and the folder is removed after it.
    QTemporaryDir m_saida;
    std::unique_ptr<TFrmLicitacaoEnvioMes> form;
};

TEST_F(LicitacaoTest, ListsTheExercisesHomologatedProcurementsByModalityAndNumber) {
    abre();
    // The order follows the modality text: blank for 14, whose code is unknown, then DISPENSA for
    // 11 and PREGÃO PRESENCIAL for 10.
    EXPECT_EQ(codigos(), (QList<int>{14, 11, 10}));
    dataset::DataSet& ds = form->dm().cdsLicitacaoXLS;
    QStringList vistos;
    for (ds.first(); !ds.eof(); ds.next())
        vistos << ds.fieldByName(u"MODALIDADE").asString() + u'|' + ds.fieldByName(u"COMP").asString() +
                      u'|' + ds.fieldByName(u"ANOLIC").asString() + u'|' +
                      ds.fieldByName(u"GERAR").asString();
    EXPECT_EQ(vistos,
              (QStringList{QStringLiteral("|Homologada|2024|"), QStringLiteral("DISPENSA|Homologada|2024|"),
                           QStringLiteral("PREGÃO PRESENCIAL|Homologada|2024|")}))
        << vistos.join(u'#').toStdString();
}

TEST_F(LicitacaoTest, TheFilledFilterFieldsNarrowTheLoadedRowsTogether) {
    abre();
    auto* modalidade = filho<QComboBox>(*form, "CbModal");
    auto* data = filho<controls::TEvDateEdit>(*form, "DtHom");
    const struct {
        const char *processo, *codigo, *modalidade, *numero;
        QDate dia;
        QList<int> codigos;
    } casos[] = {
        {"000010", "", "", "", {}, {10}},
        {"000011/24", "", "", "", {}, {11}},
        {"", "11", "", "", {}, {11}},
        {"", "", "DISPENSA", "", {}, {11}},
        {"", "", "", "5", {}, {10}},
        {"", "", "", "", QDate(2024, 3, 15), {10}}, // homologated at 10:30 that day
        {"", "10", "DISPENSA", "", {}, {}},
        {"", "", "", "", {}, {14, 11, 10}},
    };
    // The seventh case has a match for each filled field alone, 10 by code and 11 by modality, but
    // none for both, so the filters are joined by AND. The last case empties them and must bring
    // the full list back, which the check after the loop relies on.
    for (const auto& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1|%2|%3|%4").arg(c.processo, c.codigo, c.modalidade, c.numero).toStdString());
        m_dialogs.clear();
        digita(*form, "EdtLic", QString::fromLatin1(c.processo));
        digita(*form, "EdNumLic", QString::fromLatin1(c.codigo));
        modalidade->setCurrentText(QString::fromUtf8(c.modalidade));
        digita(*form, "EdNumMod", QString::fromLatin1(c.numero));
        data->setDateValue(c.dia);
        QTest::keyClick(filho<QLineEdit>(*form, "EdNumMod"), Qt::Key_Return);
        EXPECT_EQ(codigos(), c.codigos);
        // A search that finds nothing says so.
        EXPECT_EQ(m_dialogs.texts(), c.codigos.isEmpty() ? QStringList{kNadaEncontrado} : QStringList{});
    }

    // A number field with letters says so and leaves the list as it was.
    digita(*form, "EdNumMod", QStringLiteral("5 OR 1=1"));
    clica(*form, "BtnPesquisar");
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(
        m_dialogs.texts().first().endsWith(QStringLiteral("Informe somente números em \"Nº Modalidade\"!")))
        << m_dialogs.texts().first().toStdString();
    EXPECT_EQ(codigos(), (QList<int>{14, 11, 10}));
}

// "%" and "_" typed into the process filter are characters of the process,
// not wildcards; a code too large for a number says so.
TEST_F(LicitacaoTest, WildcardsTypedInTheFilterMatchThemselvesAndATooLargeCodeSaysSo) {
    licitacao(15, "10%_A/24", 5, "PP01", "3", QDateTime(QDate(2024, 5, 2), QTime()), QDate(2024, 1, 10));
    abre();
    // The edit's mask takes digits only; the filter must not depend on it.
    auto* processo = filho<QLineEdit>(*form, "EdtLic");
    processo->setInputMask(QString());
    const struct {
        const char* processo;
        QList<int> codigos;
    } casos[] = {{"%", {}}, {"0000_1", {}}, {"10%_", {15}}, {"10_", {}}, {"000011", {11}}};
    // "0000_1" would find 000011 and "10_" would find 10%_A/24 if the underscore stood for one
    // character. "%" finds nothing although procurement 15 contains it, since the text is matched
    // from the start of the process number.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.processo);
        m_dialogs.clear();
        processo->setText(QString::fromLatin1(c.processo));
        clica(*form, "BtnPesquisar");
        EXPECT_EQ(codigos(), c.codigos);
        EXPECT_EQ(m_dialogs.texts(), c.codigos.isEmpty() ? QStringList{kNadaEncontrado} : QStringList{});
    }
    m_dialogs.clear();

    processo->clear();
    // Eleven digits form a number but exceed the top of a 32-bit signed integer, so the message
    // differs from the one for letters.
    digita(*form, "EdNumLic", QStringLiteral("99999999999"));
    clica(*form, "BtnPesquisar");
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().first().endsWith(
        QStringLiteral("O número informado em \"Código\" é grande demais: o maior é 2147483647.")))
        << m_dialogs.texts().first().toStdString();
}

TEST_F(LicitacaoTest, WritesOneRowPerClassifiedBidWithTheCourtsColumns) {
    lances();
    abre();
    filho<QLineEdit>(*form, "EdtLocal")->setText(m_saida.path() + u'/');
    clicaGerar(linhaDe(10));

    EXPECT_EQ(m_dialogs.texts(),
              QStringList{QStringLiteral("Arquivo NUMLIC_10.XLSX exportado com sucesso!")});
    EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Aviso")});
    const workbook::ReadWorkbook livro = workbook::readXlsx(planilha(10));
    ASSERT_EQ(livro.sheets.size(), 1);
    const ReadSheet& folha = livro.sheets.first();
    const QVariantList cabecalho{
        "NumeroLote",           "DescricaoLote",           "OrdemClassificatoria",
        "ValorProposta",        "NomeParticipante",        "TipoDocumento",
        "NumeroDocumento",      "UnidadeMedida",           "QuantidadeItens",
        "ValorPrecoReferencia", "QuantidadeParticipantes", QStringLiteral("MPE - Aplicação da LCN 123/06")};
    // Lot, order and counts are text, while prices and quantities are numbers, the prices rounded
    // to cents, such as 2.347 to 2.35 and 24.999 to 25. Item 2 shows one participant, because the
    // bid of supplier 200 is not classified. Items 4 and 5 have no row.
    const QList<QVariantList> esperado{
        cabecalho,
        {"1", "Caneta  azul ", "1", 2.45, "Papelaria Alfa Ltda", "CNPJ", "12345678000190", "Unidade", 100.0,
         2.35, "2", "2"},
        {"1", "Caneta  azul ", "2", 2.46, QStringLiteral("João da Silva"), "CPF", "12345678909", "Unidade",
         100.0, 2.35, "2", "2"},
        {"2", "Papel A4", "1", 25.0, "Papelaria Alfa Ltda", "CNPJ", "12345678000190", "CAIXA", 10.0, 25.0,
         "1", "2"},
        {"7", "Lote de limpeza", "1", 950.5, QStringLiteral("Comércio Beta"), "", "98765", "", 1.0, 1000.0,
         "1", "2"},
    };
    EXPECT_EQ(linhas(folha, 12), esperado) << descreve(linhas(folha, 12));
    // Widths in 1/256 of a character: 3000 makes 11.72, and the check below accepts from there to
    // 12.72.
    const int larguras[] = {3000, 25000, 5000, 4000, 9000, 4000, 5000, 4000, 4500, 5500, 6000, 7000};
    for (int coluna = 0; coluna < 12; ++coluna) {
        SCOPED_TRACE(coluna);
        EXPECT_TRUE(livro.boldStyles.value(folha.cell(workbook::cellReference(0, coluna)).styleIndex));
        EXPECT_FALSE(livro.boldStyles.value(folha.cell(workbook::cellReference(1, coluna)).styleIndex));
        // The file carries the width with the library's padding of under one character.
        EXPECT_NEAR(folha.columnWidths.value(coluna), larguras[coluna] / 256.0 + 0.5, 0.5);
    }
}

TEST_F(LicitacaoTest, AProcurementWithoutBidsKeepsItsEarlierWorkbook) {
    abre();
    filho<QLineEdit>(*form, "EdtLocal")->setText(m_saida.path());
    // Plays the workbook of an earlier run. It is closed before the click so that its bytes are on
    // disk.
    QFile anterior(planilha(11));
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("anterior");
    anterior.close();

    clicaGerar(linhaDe(11));

    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Sem dados para exportar")});
    EXPECT_EQ(m_dialogs.entries().value(0).type, ui::DialogType::Information);
    EXPECT_EQ(test::readBytes(planilha(11)), QByteArray("anterior"));
}

TEST_F(LicitacaoTest, GeneratingTwiceReplacesTheWorkbook) {
    lances();
    abre();
    filho<QLineEdit>(*form, "EdtLocal")->setText(m_saida.path());
    clicaGerar(linhaDe(10));
    test::insertRow(
        DM->Conexao, QStringLiteral("CADPRO_PROPOSTA"),
        {{"NUMLIC", 10}, {"SESSAO", 1}, {"CODIF", 300}, {"ITEM", 2}, {"ITEMP", 2}, {"STATUS", "C"}});
    test::insertRow(
        DM->Conexao, QStringLiteral("CADPRO_FINAL"),
        {{"NUMLIC", 10}, {"CODIF", 300}, {"ITEM", 2}, {"ULT_SESSAO", 1}, {"SUBEM", 2}, {"STATUS", "C"}});
    clicaGerar(linhaDe(10));

    EXPECT_EQ(m_dialogs.texts().size(), 2);
    // The header, the four rows of the first run and the bid just added make 6; appending to the
    // old content would give more.
    EXPECT_EQ(linhas(workbook::readXlsx(planilha(10)).sheets.first(), 1).size(), 6);
    // Hidden files are listed too, so a temporary file left beside the workbook would fail the
    // check.
    EXPECT_EQ(QDir(m_saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"NUMLIC_10.XLSX"});
}

TEST_F(LicitacaoTest, AMissingOrAbsentFolderIsRefusedBeforeAnythingIsWritten) {
    lances();
    abre();
    auto* local = filho<QLineEdit>(*form, "EdtLocal");
    const struct {
        QString pasta;
        const char* mensagem;
    } casos[] = {
        {QString(), "Caminho onde os arquivos serão gerados Obrigatório!"},
        {m_saida.filePath(QStringLiteral("nao_existe")),
         "Caminho onde os arquivos serão gerados não existe!"},
    };
    for (const auto& c : casos) {
        m_dialogs.clear();
        local->setText(c.pasta);
        clicaGerar(linhaDe(10));
        EXPECT_EQ(m_dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(m_dialogs.captions(), QStringList{QStringLiteral("Atenção")});
        EXPECT_EQ(m_dialogs.entries().value(0).type, ui::DialogType::Warning);
        EXPECT_TRUE(local->hasFocus());
    }
    // The absent folder would lie inside this one, so the check also catches a run that creates
    // it.
    EXPECT_TRUE(QDir(m_saida.path()).isEmpty());
}

TEST_F(LicitacaoTest, TheFolderComesFromTheSettingsAndGoesBackEvenWhenTheDialogIsCancelled) {
    // Written before abre(), because the form takes the folder from this file as it opens.
    test::writeWindows1252(ArquivoParametrosModulo(),
                           QStringLiteral("[OXBQJ]\r\nCAMINHOTXT=/txt/\r\nCAMINHOXLS=/planilhas/\r\n"));
    abre();
    auto* local = filho<QLineEdit>(*form, "EdtLocal");
    EXPECT_EQ(local->text(), QStringLiteral("/planilhas/"));

    m_dialogs.answerFolder(m_saida.path());
    clica(*form, "BtnLocal");
    EXPECT_EQ(local->text(), m_saida.path() + u'/');
    // nullopt answers the dialog as cancelled. The typed text stays and is still saved, with the
    // section's other key untouched.
    m_dialogs.answerFolder(std::nullopt);
    local->setText(QStringLiteral("/digitado/"));
    clica(*form, "BtnLocal");
    EXPECT_EQ(test::readBytes(ArquivoParametrosModulo()),
              QByteArray("[OXBQJ]\r\nCAMINHOTXT=/txt/\r\nCAMINHOXLS=/digitado/\r\n"));
}

TEST_F(LicitacaoTest, TheUnitButtonOpensTheRelationOverTheScreenUntilItIsLeft) {
    lances();
    abre();
    QString titulo;
    // Starts at -1, so a window that did not open is not mistaken for an empty grid.
    int unidades = -1;
    // Has to be set before the click, which does not return while the modal window is open. The
    // callback must also close that window, or the test would hang.
    quandoAbrirModal([&](QWidget& modal) {
        titulo = modal.windowTitle();
        unidades = filho<controls::TDBGrid>(modal, "DBGrid1")->model()->rowCount();
        clica(modal, "BtnVoltar");
    });
    clica(*form, "BtnUnidade");
    EXPECT_EQ(titulo, QStringLiteral("Relacionamento das Unidades de Medidas - VEXA - Módulo STN"));
    EXPECT_EQ(unidades, 2);
    EXPECT_EQ(form->findChild<TFUnidadeMedida*>(), nullptr);
}

class UnidadeMedidaTest : public RegistroTest {
protected:
    void SetUp() override {
        linha("CADUNIMEDIDA", {{"SIGLA", "CX"}, {"DESCRICAO", "CAIXA"}});
        linha("CADUNIMEDIDA", {{"SIGLA", "UN"}, {"DESCRICAO", "UNIDADE"}, {"SIGLA_OXB", "Peca"}});
        form = std::make_unique<TFUnidadeMedida>();
        mostra(*form);
    }

    // Reads the table and not the dataset, so unsaved changes do not show. COALESCE gives CX= for
    // a unit without a court name; otherwise the null would spread to the whole text.
    QStringList siglas() {
        return consulta(QStringLiteral("SELECT SIGLA || '=' || COALESCE(SIGLA_OXB, '') "
                                       "FROM CADUNIMEDIDA ORDER BY SIGLA"));
    }

    std::unique_ptr<TFUnidadeMedida> form;
};

TEST_F(UnidadeMedidaTest, TheCourtsNameIsChosenInTheGridAndSavedWithTheButton) {
    auto* g = filho<controls::TDBGrid>(*form, "DBGrid1");
    const QModelIndex celula = g->model()->index(0, g->colunaDoCampo(QStringLiteral("SIGLA_OXB")));
    g->setFocus();
    g->setCurrentIndex(celula);
    g->edit(celula);
    auto* combo = form->findChild<QComboBox*>(QStringLiteral("CbSiglaOxb"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), UnidadesTribunal().size());
    EXPECT_EQ(combo->itemText(0), QStringLiteral("UnidadeMedida"));
    combo->setCurrentText(QStringLiteral("Caixa"));
    QTest::keyClick(combo, Qt::Key_Return);
    // Lets events still queued by the key run, so that the editor's value has settled before the
    // table is read.
    QApplication::processEvents();
    EXPECT_EQ(siglas(), (QStringList{QStringLiteral("CX="), QStringLiteral("UN=Peca")}))
        << "saved only by the button";

    clica(*form, "BtnSalvar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Informações Salvas com Sucesso!")});
    EXPECT_EQ(siglas(), (QStringList{QStringLiteral("CX=Caixa"), QStringLiteral("UN=Peca")}));
    // The save has to end the transaction it works in, on success as here and on refusal as in the
    // next test.
    EXPECT_FALSE(DM->Conexao.inTransaction());
}

TEST_F(UnidadeMedidaTest, NoUnitIsAddedAndARefusedSaveKeepsTheChange) {
    dataset::DataSet& ds = form->dm().CdsUnidade;
    ds.last();
    // The append is turned down without a dialog: the state stays Browse and the count stays 2.
    ds.append();
    EXPECT_EQ(ds.state(), dataset::DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 2);

    ds.first();
    ds.edit();
    ds.fieldByName(u"SIGLA_OXB").setValue(QStringLiteral("Caixa"));
    ds.post();
    // Another user renames the unit meanwhile: the update finds no row.
    {
        dataset::Query q(DM->Conexao);
        // The key stays CX, so it is the changed old value of SIGLA_OXB that makes the update miss
        // the row.
        q.setSql(QStringLiteral("UPDATE CADUNIMEDIDA SET SIGLA_OXB = 'Cento' WHERE SIGLA = 'CX'"));
        q.execSql();
    }
    clica(*form, "BtnSalvar");
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(
        m_dialogs.texts().first().startsWith(QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\n")))
        << m_dialogs.texts().first().toStdString();
    EXPECT_EQ(siglas(), (QStringList{QStringLiteral("CX=Cento"), QStringLiteral("UN=Peca")}));
    // The refused change stays pending in the dataset and is not lost.
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_FALSE(DM->Conexao.inTransaction());
}

} // namespace
} // namespace zuvera::registries::teste
