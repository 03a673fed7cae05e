/*
 * Builds workbooks in a temporary folder, converts them through the form and checks the messages,
 * the XML file and whether the output folder was opened. Most sheets come from the workbook
 * library; packages that such a library would not produce are written part by part into a zip, and
 * one .xls file is copied from the test data. converte then does what a user does: choose the
 * kind, choose the file, press the button. A refused workbook must leave the output folder as it
 * was, so the tests look at that folder as well as at the text of the refusal.
 */
#include "forms/aguarde_vista.h"
#include "platform/workbook/workbook.h"
#include "registries/forms/frm_converte_xls_xml.h"
#include "registros_fixture.h"
#include "support/expected_file.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <sys/resource.h>

namespace zuvera::registries::teste {
namespace {

using workbook::CellFormat;

// The court's workbook as it comes: a heading in rows 1 to 4, the table
// from row 5 to the first row without a level in column I, and a sheet of
// another year beside it.
void escrevePlanilha(const QString& caminho, const QString& aba = QStringLiteral("NOVO EMENTÁRIO 2024")) {
    workbook::Workbook livro;
    // This sheet is added first, so a reader that took the first sheet and ignored the year would
    // bring in 7.7.7.
    workbook::Sheet& outra = livro.addSheet(QStringLiteral("NOVO EMENTÁRIO 2023"));
    // Rows and columns count from 0 here, while the messages use the sheet's own names: row 4,
    // column 8 is cell I5.
    outra.writeText(4, 8, QStringLiteral("1"));
    outra.writeText(4, 9, QStringLiteral("7.7.7"));
    outra.writeText(4, 10, QStringLiteral("do ano anterior"));
    workbook::Sheet& folha = livro.addSheet(aba);
    constexpr int I = 8, J = 9, K = 10;
    folha.writeText(0, I, QStringLiteral("Nível"));
    folha.writeText(0, J, QStringLiteral("Código"));
    folha.writeText(0, K, QStringLiteral("Descrição da receita"));
    // Rows 2 to 4 have a level and a code like those of the table, so starting too early would put
    // 9.9.9 into the file.
    for (int linha = 1; linha < 4; ++linha) {
        folha.writeText(linha, I, QStringLiteral("x"));
        folha.writeText(linha, J, QStringLiteral("9.9.9"));
        folha.writeText(linha, K, QStringLiteral("cabeçalho"));
    }
    folha.writeText(4, I, QStringLiteral("1"));
    // At 17 characters this is the longest code the conversion accepts; the 18-character case
    // below is refused.
    folha.writeText(4, J, QStringLiteral("1.1.1.2.50.0.1.00"));
    // The ampersand and the angle brackets have to be escaped in the XML.
    folha.writeText(4, K, QStringLiteral("Impostos & Taxas <municipais>"));
    // The level is a number here and text in the row above; both kinds of cell must count as a
    // level.
    folha.writeNumber(5, I, 2);
    // With its four spaces the text has 18 characters, one over the limit of 17. The run still
    // succeeds, so the limit applies to the 14 characters of the code itself.
    folha.writeText(5, J, QStringLiteral("  1.1.0.0.00.0.0  "));
    folha.writeText(5, K, QStringLiteral("Receita Tributária"));
    folha.writeText(6, I, QStringLiteral("3"));
    // A code may also come as a plain number without dots.
    folha.writeNumber(6, J, 11125001);
    folha.writeNumber(6, K, 1234.5, CellFormat{.numberFormat = QStringLiteral("#,##0.00")});
    // A level that is not a whole number still keeps the row in the table: the success message
    // counts rows 5 to 8, and this is row 8.
    folha.writeNumber(7, I, 3.5, CellFormat{.numberFormat = QStringLiteral("0.00")});
    folha.writeText(7, J, QStringLiteral("0.1"));
    folha.writeText(7, K, QStringLiteral("Rendimentos"));
    // Rows 9 and 10 have nothing in column I, so the run just tells that they were not read. A
    // level further down would make this a gap in the table, which is refused.
    folha.writeText(8, J, QStringLiteral("8.8"));           // no level: the table ends here
    folha.writeText(9, K, QStringLiteral("depois do fim")); // a note under the table
    livro.save(caminho);
}

// Each test has its own temporary folder, with tabelas for the workbooks and temp for the XML
// files. The two are kept apart so that a test can check that nothing was written by finding temp
// empty.
class ConverteXLSaXMLTest : public RegistroTest {
protected:
    // The folders must exist before the form is set up, since the data module is given the output
    // folder.
    void SetUp() override {
        ASSERT_TRUE(m_pasta.isValid());
        ASSERT_TRUE(QDir().mkpath(entrada()));
        ASSERT_TRUE(QDir().mkpath(saida()));
        form = std::make_unique<TFrmConverteXLSaXML>();
        // The year decides both the sheet to look for, NOVO EMENTÁRIO 2024, and the name of the
        // output, such as OXBQJ_RECEITAS_2024.XML.
        form->dm() = TDMConverteXLSaXML(QStringLiteral("2024"), saida());
        // Records the folder and reports success, so no file manager is started during the tests.
        form->abrePasta = [this](const QString& pasta) {
            pastasAbertas << pasta;
            return true;
        };
        mostra(*form);
    }

    QString entrada() const { return m_pasta.filePath(QStringLiteral("tabelas")); }
    QString saida() const { return m_pasta.filePath(QStringLiteral("temp")); }
    QString planilha(const QString& nome) const { return QDir(entrada()).filePath(nome); }

    // Chooses the kind and the workbook through the screen, then "Criar XML".
    void converte(const char* tipo, const QString& arquivo) {
        // A null tipo or an empty arquivo skips that choice, which is how the tests reach the
        // messages for a missing kind or a missing path.
        if (tipo)
            filho<QRadioButton>(*form, tipo)->setChecked(true);
        if (!arquivo.isEmpty()) {
            // Queued before the click, because the file dialog is asked for inside it.
            m_dialogs.answerOpenFile(arquivo);
            clica(*form, "BtnCaminho");
        }
        clica(*form, "BtnCriarXML");
    }

    // The messages after the file dialog's question.
    QStringList mensagens() const {
        // The prompt is removed by its exact text. If the form's wording changes, this must change
        // too, or the prompt will be counted as a message in the size checks.
        QStringList textos = m_dialogs.texts();
        textos.removeAll(QStringLiteral("Informe o Caminho da Planilha"));
        return textos;
    }

    QTemporaryDir m_pasta;
    QStringList pastasAbertas;
    // Declared last so that it is destroyed first, while the list its abrePasta writes to and the
    // temporary folder still exist.
    std::unique_ptr<TFrmConverteXLSaXML> form;
};

// Must stay above kSucessoDaPlanilha, which is built from it: objects at this level are
// initialised in the order they are defined.
const QString kSucesso = QStringLiteral("Arquivo Criado com Sucesso! \n"
                                        "Observe que nos exercícios anteriores foi necessário copiar do xml "
                                        "Anterior \nAs Receitas 7.XXX e 8.XXX. Confira no layout como serão "
                                        "inseridas");
const QString kPergunta = QStringLiteral("Deseja abrir a pasta com o arquivo gerado?");
// The ending of a run over escrevePlanilha's sheet: four rows, and filled
// rows from the one that ended the table.
const QString kSucessoDaPlanilha =
    kSucesso +
    QStringLiteral("\n\n4 linhas lidas (linhas 5 a 8).\nA leitura parou na linha 9, a primeira sem "
                   "nível na coluna I; as linhas preenchidas a partir da linha 9 não foram lidas.");

TEST_F(ConverteXLSaXMLTest, TheTableFromRowFiveToTheFirstRowWithoutLevelBecomesTheCourtsXmlFile) {
    escrevePlanilha(planilha(QStringLiteral("Tabela_Receitas_2024.xlsx")));
    const QString xml = QDir(saida()).filePath(QStringLiteral("OXBQJ_RECEITAS_2024.XML"));
    // An older file is put where the output goes, so the comparison below also proves that it is
    // replaced and not added to.
    QFile anterior(xml);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("do ano passado");
    anterior.close();

    // With No the folder must stay closed, which the empty pastasAbertas shows; the second run
    // answers Yes and expects exactly one entry.
    m_dialogs.answer(ui::ModalResult::No);
    converte("RbRECEITA", planilha(QStringLiteral("Tabela_Receitas_2024.xlsx")));

    EXPECT_EQ(mensagens(), (QStringList{kSucessoDaPlanilha, kPergunta}));
    EXPECT_TRUE(test::sameFileContents(
        xml, test::testFile(QStringLiteral("registries/expected/OXBQJ_RECEITAS_2024.XML"))));
    EXPECT_EQ(form->dm().listaArquivos, QStringList{xml});
    EXPECT_TRUE(pastasAbertas.isEmpty());
    EXPECT_TRUE(forms::frmAguardeVista.isNull());

    // The expense table of the same workbook layout, with its folder opened.
    escrevePlanilha(planilha(QStringLiteral("despesas.xlsx")));
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::Yes);
    converte("RbDESPESA", planilha(QStringLiteral("despesas.xlsx")));
    EXPECT_EQ(mensagens(), (QStringList{kSucessoDaPlanilha, kPergunta}));
    // The same sheet gives the same bytes for both kinds, so only the file name tells revenue from
    // expense.
    EXPECT_EQ(test::readBytes(QDir(saida()).filePath(QStringLiteral("OXBQJ_DESPESAS_2024.XML"))),
              test::readBytes(xml));
    EXPECT_EQ(pastasAbertas, QStringList{saida()});
}

TEST_F(ConverteXLSaXMLTest, EachCheckStopsTheRunWithItsMessageBeforeTheWorkbookIsRead) {
    // Both workbooks have the same contents. The refusal for the wrong kind can therefore only
    // come from the file name, and DESPESA in capitals here against despesas.xlsx above shows that
    // case does not matter.
    escrevePlanilha(planilha(QStringLiteral("receita.xlsx")));
    escrevePlanilha(planilha(QStringLiteral("DESPESA.xlsx")));
    // receita_2025.xlsx is never written, which makes it the invalid path; the other names exist
    // on disk.
    const struct {
        const char* tipo;
        QString arquivo;
        const char* mensagem;
    } casos[] = {
        {nullptr, planilha(QStringLiteral("receita.xlsx")), "Escolha o tipo de arquivo a ser gerado!"},
        {"RbRECEITA", {}, "Informe o local onde esta a planilha de referência!"},
        {"RbRECEITA", planilha(QStringLiteral("receita_2025.xlsx")), "Arquivo ou Local inválido! Verifique!"},
        {"RbRECEITA", planilha(QStringLiteral("DESPESA.xlsx")),
         "Para tipo \"RECEITA\", utilize uma planilha de RECEITA!"},
        {"RbDESPESA", planilha(QStringLiteral("receita.xlsx")),
         "Para tipo \"DESPESA\", utilize uma planilha de DESPESA!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A new form for each case, so that no kind or path chosen earlier is carried into the
        // cases that need one missing. The data module has to be set again, while abrePasta is
        // left alone because no case gets as far as the folder question.
        form = std::make_unique<TFrmConverteXLSaXML>();
        form->dm() = TDMConverteXLSaXML(QStringLiteral("2024"), saida());
        mostra(*form);
        m_dialogs.clear();
        converte(c.tipo, c.arquivo);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        // The last entry is looked at because the file dialog's prompt may come before it.
        EXPECT_EQ(m_dialogs.entries().last().type, ui::DialogType::Information);
    }
    // Checked once after the loop, as a file written by any of the cases would still be there.
    EXPECT_TRUE(QDir(saida()).isEmpty());
}

TEST_F(ConverteXLSaXMLTest, AWorkbookWithoutTheExercisesSheetOrNoWorkbookAtAllIsToldAndTheWaitWindowGoes) {
    // The workbook has the sheets of 2023 and 2022 but none for 2024. Its name still has to
    // contain receita, or the check of the kind would stop the run before the sheets are looked
    // at.
    escrevePlanilha(planilha(QStringLiteral("receita_2023.xlsx")), QStringLiteral("NOVO EMENTÁRIO 2022"));
    QFile texto(planilha(QStringLiteral("receita.xlsx")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    // Plain text under an .xlsx name: the path and the kind pass, and only opening it as a
    // workbook fails.
    texto.write("Codigo;Descricao\r\n");
    texto.close();
    const struct {
        QString arquivo;
        QString mensagem;
    } casos[] = {
        {planilha(QStringLiteral("receita_2023.xlsx")),
         QStringLiteral("não tem a aba \"NOVO EMENTÁRIO 2024\".")},
        {planilha(QStringLiteral("receita.xlsx")), QStringLiteral("não é uma planilha XLSX.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        m_dialogs.clear();
        converte("RbRECEITA", c.arquivo);
        ASSERT_EQ(mensagens().size(), 1);
        EXPECT_TRUE(mensagens().first().contains(c.mensagem)) << mensagens().first().toStdString();
        EXPECT_TRUE(forms::frmAguardeVista.isNull());
    }
    EXPECT_TRUE(QDir(saida()).isEmpty());
    EXPECT_TRUE(pastasAbertas.isEmpty());
}

// A workbook package written part by part, for what no spreadsheet program
// writes: the sheet "NOVO EMENTÁRIO 2024" is what `folha` writes between
// <sheetData> and its end.
void escrevePacote(const QString& caminho, const std::function<void(QIODevice&)>& folha,
                   const QByteArray& estilos = {}) {
    QuaZip zip(caminho);
    // A failed ASSERT leaves this helper only, and the calling test goes on; the same holds inside
    // parte.
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    // Each part is closed before the next one is opened, since a QuaZip archive takes one open
    // file at a time for writing.
    const auto parte = [&zip](const char* nome, const std::function<void(QIODevice&)>& conteudo) {
        QuaZipFile arquivo(&zip);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(nome))));
        conteudo(arquivo);
        arquivo.close();
    };
    // The bytes are captured by copy because the returned function runs after the argument may be
    // gone.
    const auto texto = [](const QByteArray& bytes) { return [bytes](QIODevice& d) { d.write(bytes); }; };
    parte("[Content_Types].xml", texto("<Types/>"));
    // The two escaped bytes are the letter Á in UTF-8, so the name matches the sheet the form
    // looks for. rId1 leads through the relationships part to sheet1.xml.
    parte("xl/workbook.xml",
          texto("<workbook><sheets><sheet name=\"NOVO EMENT\xC3\x81RIO 2024\" sheetId=\"1\" "
                "r:id=\"rId1\"/></sheets></workbook>"));
    parte(
        "xl/_rels/workbook.xml.rels",
        texto("<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"));
    // The part is left out unless a case needs a cell format, so most packages have no styles at
    // all.
    if (!estilos.isEmpty())
        parte("xl/styles.xml", texto(estilos));
    // The rows go straight into the archive as they are produced, so a huge sheet is never held
    // whole in memory by the test.
    parte("xl/worksheets/sheet1.xml", [&folha](QIODevice& d) {
        d.write("<worksheet><sheetData>");
        folha(d);
        d.write("</sheetData></worksheet>");
    });
    zip.close();
}

QByteArray celulaTexto(const char* ref, const QByteArray& texto) {
    // Starts from a QByteArray so that the following additions join text. The text goes in as it
    // is, so a caller must escape any markup in it. Inline strings spare the package a shared
    // strings part.
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + texto + "</t></is></c>";
}

// Two good rows, then what the case adds.
std::function<void(QIODevice&)> tabela(const QByteArray& celulas) {
    // Row 5 is complete, while row 6 has only its level 2; the case supplies J6 and K6 and so
    // decides what is wrong. The cells are captured by copy, as the writer runs long after this
    // call returns.
    return [celulas](QIODevice& d) {
        d.write("<row r=\"5\">" + celulaTexto("I5", "1") + celulaTexto("J5", "1.1") +
                celulaTexto("K5", "Impostos") + "</row><row r=\"6\">" + celulaTexto("I6", "2") + celulas +
                "</row>");
    };
}

// Linux reports ru_maxrss in kilobytes, hence the division. It is the peak of the whole process
// and never goes down, so tests that ran earlier count as well.
long picoDeMemoriaMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

TEST_F(ConverteXLSaXMLTest, AWorkbookThatIsNoCourtTableIsRefusedNamingTheCellAndNothingIsWritten) {
    // Cell formats count from 0, so s="1" in the date case picks the second one, whose number
    // format 14 is a built-in date format. Without it the cell would be an ordinary number.
    const QByteArray estiloData = "<styleSheet><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                                  "</cellXfs></styleSheet>";
    const QByteArray dezoito = "1.1.1.2.50.0.1.001"; // 18 characters
    const struct {
        const char* nome;
        std::function<void(QIODevice&)> folha;
        QByteArray estilos;
        QString mensagem;
    } casos[] = {
        {"formula without value",
         tabela("<c r=\"J6\"><f>J5&amp;\"1\"</f></c>" + celulaTexto("K6", "x")),
         {},
         QStringLiteral("a célula J6 tem uma fórmula sem valor calculado.")},
        {"date cell", tabela("<c r=\"J6\" s=\"1\"><v>45292</v></c>" + celulaTexto("K6", "x")), estiloData,
         QStringLiteral("a célula J6 tem uma data")},
        {"error cell",
         tabela("<c r=\"K6\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>" + celulaTexto("J6", "1.2")),
         {},
         QStringLiteral("a célula K6 tem uma fórmula sem valor calculado.")},
        {"18-character code",
         tabela(celulaTexto("J6", dezoito) + celulaTexto("K6", "x")),
         {},
         QStringLiteral("o código \"1.1.1.2.50.0.1.001\" da célula J6 passa de 17 caracteres.")},
        {"codes equal after cutting",
         [&](QIODevice& d) {
             // The two codes differ only in their 18th character, so cutting them to 17 would turn
             // both into 1.1.1.2.50.0.1.00. The first one met, in J5, is refused before that can
             // happen.
             d.write("<row r=\"5\">" + celulaTexto("I5", "1") + celulaTexto("J5", "1.1.1.2.50.0.1.002") +
                     celulaTexto("K5", "a") + "</row><row r=\"6\">" + celulaTexto("I6", "2") +
                     celulaTexto("J6", dezoito) + celulaTexto("K6", "b") + "</row>");
         },
         {},
         QStringLiteral("o código \"1.1.1.2.50.0.1.002\" da célula J5 passa de 17 caracteres.")},
        {"a code twice",
         tabela(celulaTexto("J6", "1.1") + celulaTexto("K6", "x")),
         {},
         QStringLiteral("o código \"1.1\" aparece nas linhas 5 e 6.")},
        {"no code shape",
         tabela(celulaTexto("J6", "1,2") + celulaTexto("K6", "x")),
         {},
         QStringLiteral("a célula J6 tem \"1,2\", que não é um código da tabela")},
        {"no code", tabela(celulaTexto("K6", "x")), {}, QStringLiteral("a célula J6 não tem código.")},
        {"long description",
         tabela(celulaTexto("J6", "1.2") + celulaTexto("K6", QByteArray(250, 'a'))),
         {},
         QStringLiteral("a descrição da célula K6 passa de 249 caracteres.")},
        {"gap in column I",
         [](QIODevice& d) {
             // Builds the writer for rows 5 and 6 and runs it at once. Row 7 is not in the sheet
             // at all, and the level in row 8 is what makes it a gap and not the end of the table.
             tabela(celulaTexto("J6", "1.2"))(d);
             d.write("<row r=\"8\">" + celulaTexto("I8", "3") + celulaTexto("J8", "1.3") + "</row>");
         },
         {},
         QStringLiteral("a coluna I está vazia na linha 7, mas a tabela continua na linha 8.")},
        {"zip bomb",
         [](QIODevice& d) {
             // 200 blocks of 1 MB make 200 MB of spaces, which compress to very little. The limit
             // of 32 MB therefore has to be applied to the unpacked data, not to the size of the
             // file.
             const QByteArray brancos(1024 * 1024, ' ');
             for (int i = 0; i < 200; ++i)
                 d.write(brancos);
         },
         {},
         QStringLiteral("a parte xl/worksheets/sheet1.xml passa de 32 MB descompactada.")},
        {"a million rows",
         [](QIODevice& d) {
             QByteArray bloco;
             // An empty row takes about 17 bytes, so the million rows come to roughly 17 MB. That
             // stays under the 32 MB limit, and the limit of 100000 rows is the one that is hit.
             for (int linha = 1; linha <= 1000000; ++linha) {
                 bloco += "<row r=\"" + QByteArray::number(linha) + "\"/>";
                 // Written out in blocks of about 64 KB to keep the test's own memory small, as
                 // the peak is checked at the end.
                 if (bloco.size() > 65536) {
                     d.write(bloco);
                     bloco.clear();
                 }
             }
             // Writes the rows left over from the last block.
             d.write(bloco);
         },
         {},
         QStringLiteral("a aba tem mais de 100000 linhas.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The RECEITA_ prefix gets the file past the check of the kind; the rest of the name tells
        // the cases apart.
        const QString arquivo =
            planilha(QStringLiteral("RECEITA_") + QString::fromLatin1(c.nome) + QStringLiteral(".xlsx"));
        escrevePacote(arquivo, c.folha, c.estilos);
        m_dialogs.clear();
        converte("RbRECEITA", arquivo);
        // Exactly one message also means that the question about opening the folder was not asked.
        ASSERT_EQ(mensagens().size(), 1) << mensagens().join(u'|').toStdString();
        EXPECT_TRUE(mensagens().first().contains(c.mensagem)) << mensagens().first().toStdString();
        // Running into a limit must be reported in its own words and not as a failed allocation.
        EXPECT_FALSE(mensagens().first().contains(QStringLiteral("bad_alloc")));
        EXPECT_TRUE(QDir(saida()).isEmpty());
    }
    // Lower than the 200 MB the largest sheet unpacks to, so reading that part whole would fail
    // here.
    EXPECT_LT(picoDeMemoriaMb(), 200);
}

TEST_F(ConverteXLSaXMLTest, AWorkbookWithoutAnyRowOfTheTableIsRefusedAndTheEarlierTableIsKept) {
    escrevePlanilha(planilha(QStringLiteral("receita_boa.xlsx")));
    m_dialogs.answer(ui::ModalResult::No);
    converte("RbRECEITA", planilha(QStringLiteral("receita_boa.xlsx")));
    const QString xml = QDir(saida()).filePath(QStringLiteral("OXBQJ_RECEITAS_2024.XML"));
    const QByteArray anterior = test::readBytes(xml);
    // Without this, an output that was never written would compare equal to another empty read at
    // the end.
    ASSERT_FALSE(anterior.isEmpty());

    // The heading as usual, then a code and a description with no level.
    const QString vazia = planilha(QStringLiteral("receita_vazia.xlsx"));
    // Row 5 has a code and a description but no level, so the table ends before its first row.
    escrevePacote(vazia, [](QIODevice& d) {
        d.write("<row r=\"5\">" + celulaTexto("J5", "1.1") + celulaTexto("K5", "Impostos") + "</row>");
    });
    m_dialogs.clear();
    converte("RbRECEITA", vazia);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().first().contains(
        QStringLiteral(
            "Planilha recusada, nenhum arquivo foi gravado: a aba \"NOVO EMENTÁRIO 2024\" não tem "
            "nenhuma linha da tabela (a linha 5 não tem nível na coluna I)! O arquivo %1 anterior foi "
            "mantido.")
            .arg(QDir::toNativeSeparators(xml))))
        << mensagens().first().toStdString();
    // The bytes are compared, because a file emptied or rewritten by the refused run would still
    // exist.
    EXPECT_EQ(test::readBytes(xml), anterior);
    // The earlier run had put its file in this list, so the refused run must have emptied it.
    EXPECT_TRUE(form->dm().listaArquivos.isEmpty());
    EXPECT_TRUE(pastasAbertas.isEmpty());
}

// The older binary format, made by a spreadsheet library, holds the same
// sheet as escreveLivroDoXls writes in XLSX; both give the same packet.
void escreveLivroDoXls(const QString& caminho) {
    // The .xls file in the test data holds this same sheet, so a change to the cells here needs
    // the same change there.
    workbook::Workbook livro;
    workbook::Sheet& outra = livro.addSheet(QStringLiteral("NOVO EMENTÁRIO 2023"));
    outra.writeText(4, 8, QStringLiteral("1"));
    outra.writeText(4, 9, QStringLiteral("7.7.7"));
    outra.writeText(4, 10, QStringLiteral("do ano anterior"));
    workbook::Sheet& folha = livro.addSheet(QStringLiteral("NOVO EMENTÁRIO 2024"));
    constexpr int I = 8, J = 9, K = 10;
    folha.writeText(0, I, QStringLiteral("Nível"));
    folha.writeText(0, J, QStringLiteral("Código"));
    folha.writeText(0, K, QStringLiteral("Descrição da receita"));
    for (int linha = 1; linha < 4; ++linha) {
        folha.writeText(linha, I, QStringLiteral("x"));
        folha.writeText(linha, J, QStringLiteral("9.9.9"));
        folha.writeText(linha, K, QStringLiteral("cabeçalho"));
    }
    folha.writeText(4, I, QStringLiteral("1"));
    folha.writeText(4, J, QStringLiteral("1.1.1.2.50.0.1.00"));
    folha.writeText(4, K, QStringLiteral("Impostos & Taxas <municipais>"));
    folha.writeNumber(5, I, 2);
    folha.writeText(5, J, QStringLiteral("  1.1.0.0.00.0.0  "));
    folha.writeText(5, K, QStringLiteral("Receita Tributária"));
    folha.writeText(6, I, QStringLiteral("3"));
    folha.writeNumber(6, J, 11125001);
    // Without a number format the description comes out as 1234,5 with a decimal comma, which the
    // test looks for in the output.
    folha.writeNumber(6, K, 1234.5);
    folha.writeText(7, I, QStringLiteral("4"));
    folha.writeText(7, J, QStringLiteral("0.1"));
    folha.writeText(7, K, QStringLiteral("Rendimentos"));
    // Row 9 is left blank and this note in row 10 has no level, so the table ends at row 8 in both
    // formats.
    folha.writeText(9, J, QStringLiteral("nota de rodapé"));
    livro.save(caminho);
}

TEST_F(ConverteXLSaXMLTest, AnXlsWorkbookGivesTheSamePacketAsTheSameSheetInXlsx) {
    const QString xls = planilha(QStringLiteral("receitas_2024.xls"));
    // The copy goes into the input folder under a name containing receitas, which the check of the
    // kind requires.
    ASSERT_TRUE(QFile::copy(test::testFile(QStringLiteral("registries/data/receitas_2024.xls")), xls));
    const QString xlsx = planilha(QStringLiteral("receitas_2024.xlsx"));
    escreveLivroDoXls(xlsx);
    const QString xml = QDir(saida()).filePath(QStringLiteral("OXBQJ_RECEITAS_2024.XML"));

    QMap<QString, QByteArray> pacotes;
    QMap<QString, QStringList> avisos;
    // Both runs write to the same XML path, so each result is read into the maps before the next
    // run starts.
    for (const QString& arquivo : {xlsx, xls}) {
        m_dialogs.clear();
        m_dialogs.answer(ui::ModalResult::No);
        converte("RbRECEITA", arquivo);
        pacotes.insert(arquivo, test::readBytes(xml));
        avisos.insert(arquivo, mensagens());
        // Removed so that a second run that writes nothing cannot pass by leaving the first run's
        // file to be read.
        QFile::remove(xml);
    }
    EXPECT_EQ(pacotes.value(xls), pacotes.value(xlsx));
    // Two empty packets would be equal as well, so one known row is looked for. It also shows the
    // number code kept without dots.
    EXPECT_TRUE(pacotes.value(xls).contains("<ROW Codigo=\"11125001\" Descricao=\" 1234,5\"/>"))
        << pacotes.value(xls).toStdString();
    EXPECT_EQ(avisos.value(xls), avisos.value(xlsx));
    EXPECT_TRUE(avisos.value(xls).value(0).contains(QStringLiteral("4 linhas lidas (linhas 5 a 8).")))
        << avisos.value(xls).join(u'|').toStdString();
}

// The exercise's sheet of an .xls workbook is checked as an .xlsx one is.
TEST_F(ConverteXLSaXMLTest, AFileThatIsNoXlsWorkbookIsRefused) {
    // The .xls ending matters here: the refusal has to speak of an XLS workbook, where the same
    // text under an .xlsx name is told that it is no XLSX one.
    const QString falso = planilha(QStringLiteral("receitas.xls"));
    QFile texto(falso);
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("Codigo;Descricao\r\n");
    texto.close();
    converte("RbRECEITA", falso);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().first().contains(QStringLiteral("não é uma planilha XLS.")))
        << mensagens().first().toStdString();
    EXPECT_TRUE(QDir(saida()).isEmpty());
}

} // namespace
} // namespace zuvera::registries::teste
