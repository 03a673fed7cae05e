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

namespace zuvera::registries::teste {
namespace {

using workbook::CellFormat;

// The court's workbook as it comes: a heading in rows 1 to 4, the table
// from row 5 to the first row without a level in column I, and a sheet of
// another year beside it.
void escrevePlanilha(const QString& caminho, const QString& aba = QStringLiteral("NOVO EMENTÁRIO 2024")) {
    workbook::Workbook livro;
    workbook::Sheet& outra = livro.addSheet(QStringLiteral("NOVO EMENTÁRIO 2023"));
    outra.writeText(4, 8, QStringLiteral("1"));
    outra.writeText(4, 9, QStringLiteral("7.7.7"));
    outra.writeText(4, 10, QStringLiteral("do ano anterior"));
    workbook::Sheet& folha = livro.addSheet(aba);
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
    folha.writeText(4, J, QStringLiteral("1.1.1.2.50.0.1.00.00"));
    folha.writeText(4, K, QStringLiteral("Impostos & Taxas <municipais>"));
    folha.writeNumber(5, I, 2);
    folha.writeText(5, J, QStringLiteral("  1.1.0.0.00.0.0  "));
    folha.writeText(5, K, QStringLiteral("Receita Tributária"));
    folha.writeText(6, I, QStringLiteral("3"));
    folha.writeNumber(6, J, 11125001);
    folha.writeNumber(6, K, 1234.5, CellFormat{.numberFormat = QStringLiteral("#,##0.00")});
    folha.writeNumber(7, I, 3.5, CellFormat{.numberFormat = QStringLiteral("0.00")});
    folha.writeText(7, J, QStringLiteral("0.1"));
    folha.writeText(7, K, QStringLiteral("Rendimentos"));
    folha.writeText(8, J, QStringLiteral("8.8")); // no level: the table ends here
    folha.writeText(9, I, QStringLiteral("9"));
    folha.writeText(9, J, QStringLiteral("9.9"));
    folha.writeText(9, K, QStringLiteral("depois do fim"));
    livro.save(caminho);
}

class ConverteXLSaXMLTest : public RegistroTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pasta.isValid());
        ASSERT_TRUE(QDir().mkpath(entrada()));
        ASSERT_TRUE(QDir().mkpath(saida()));
        form = std::make_unique<TFrmConverteXLSaXML>();
        form->dm() = TDMConverteXLSaXML(QStringLiteral("2024"), saida());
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
        if (tipo)
            filho<QRadioButton>(*form, tipo)->setChecked(true);
        if (!arquivo.isEmpty()) {
            m_dialogs.answerOpenFile(arquivo);
            clica(*form, "BtnCaminho");
        }
        clica(*form, "BtnCriarXML");
    }

    // The messages after the file dialog's question.
    QStringList mensagens() const {
        QStringList textos = m_dialogs.texts();
        textos.removeAll(QStringLiteral("Informe o Caminho da Planilha"));
        return textos;
    }

    QTemporaryDir m_pasta;
    QStringList pastasAbertas;
    std::unique_ptr<TFrmConverteXLSaXML> form;
};

const QString kSucesso = QStringLiteral("Arquivo Criado com Sucesso! \n"
                                        "Observe que nos exercícios anteriores foi necessário copiar do xml "
                                        "Anterior \nAs Receitas 7.XXX e 8.XXX. Confira no layout como serão "
                                        "inseridas");
const QString kPergunta = QStringLiteral("Deseja abrir a pasta com o arquivo gerado?");

TEST_F(ConverteXLSaXMLTest, TheTableFromRowFiveToTheFirstRowWithoutLevelBecomesTheCourtsXmlFile) {
    escrevePlanilha(planilha(QStringLiteral("Tabela_Receitas_2024.xlsx")));
    const QString xml = QDir(saida()).filePath(QStringLiteral("OXBQJ_RECEITAS_2024.XML"));
    QFile anterior(xml);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("do ano passado");
    anterior.close();

    m_dialogs.answer(ui::ModalResult::No);
    converte("RbRECEITA", planilha(QStringLiteral("Tabela_Receitas_2024.xlsx")));

    EXPECT_EQ(mensagens(), (QStringList{kSucesso, kPergunta}));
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
    EXPECT_EQ(mensagens(), (QStringList{kSucesso, kPergunta}));
    EXPECT_EQ(test::readBytes(QDir(saida()).filePath(QStringLiteral("OXBQJ_DESPESAS_2024.XML"))),
              test::readBytes(xml));
    EXPECT_EQ(pastasAbertas, QStringList{saida()});
}

TEST_F(ConverteXLSaXMLTest, EachCheckStopsTheRunWithItsMessageBeforeTheWorkbookIsRead) {
    escrevePlanilha(planilha(QStringLiteral("receita.xlsx")));
    escrevePlanilha(planilha(QStringLiteral("DESPESA.xlsx")));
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
        form = std::make_unique<TFrmConverteXLSaXML>();
        form->dm() = TDMConverteXLSaXML(QStringLiteral("2024"), saida());
        mostra(*form);
        m_dialogs.clear();
        converte(c.tipo, c.arquivo);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(m_dialogs.entries().last().type, ui::DialogType::Information);
    }
    EXPECT_TRUE(QDir(saida()).isEmpty());
}

TEST_F(ConverteXLSaXMLTest, AWorkbookWithoutTheExercisesSheetOrNoWorkbookAtAllIsToldAndTheWaitWindowGoes) {
    escrevePlanilha(planilha(QStringLiteral("receita_2023.xlsx")), QStringLiteral("NOVO EMENTÁRIO 2022"));
    QFile texto(planilha(QStringLiteral("receita.xlsx")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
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

} // namespace
} // namespace zuvera::registries::teste
