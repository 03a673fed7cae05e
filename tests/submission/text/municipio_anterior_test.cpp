// The older generator's RREO files end to end: its run on a small
// municipality of exercise 2023 (with its 2022) and every annex table
// empty, so that the annexes' own modules compute what the files carry.
#include "data/global_data.h"
#include "data/tabela_receita.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/anexos_programa.h"
#include "submission/text/gerador_anterior.h"
#include "support/expected_file.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zuvera::texto {
namespace {

const QByteArray kReceitas =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"Codigo\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"Descricao\" fieldtype=\"string\" WIDTH=\"250\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW Codigo=\"1.1.1.2\" Descricao=\"Impostos\"/></ROWDATA></DATAPACKET>";

class MunicipioAnteriorTest : public ::testing::Test {
protected:
    MunicipioAnteriorTest() {
        m_installation.addDatabase(2023, QStringLiteral(ZUVERA_VALE_VERDE_2023));
        m_installation.addDatabase(2022, QStringLiteral(ZUVERA_VALE_VERDE_2022));
        QFile receitas(m_installation.tabdefFolder() + NomeTabelaReceita(2023));
        EXPECT_TRUE(receitas.open(QIODevice::WriteOnly));
        receitas.write(kReceitas);
        receitas.close();
        m_dm = std::make_unique<TDM>();
        g.vLocal = m_saida.path();
        g.vTipoEntidade = true;
        g.vOriginal = true;
        g.vEntidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL");
        g.vCodTipoEntidade = QStringLiteral("1"); // the executive
        g.Relogio = [] { return QDateTime(QDate(2023, 7, 20), QTime(9, 30, 0)); };
        m_programa = std::make_unique<CalculoAnexosPrograma>(&m_relatorios);
        g.Anexos = m_programa.get();
    }

    ::testing::AssertionResult igual(const QString& nome) const {
        return test::sameFileContents(
            m_saida.filePath(nome),
            test::testFile(QStringLiteral("submission/text/expected/municipio_anterior/") + nome));
    }
    QString log(const QString& radical) const {
        const QString arquivo =
            m_saida.filePath(QStringLiteral("log_erro_") + radical + QStringLiteral(".dat"));
        return QFile::exists(arquivo) ? QString::fromLatin1(test::readBytes(arquivo)) : QString();
    }

    test::TempInstallation m_installation{2023};
    report::RecordingReportService m_relatorios; // annex 9 computes with its preview
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TDmGerarArquivos g;
    std::unique_ptr<CalculoAnexosPrograma> m_programa;
    ListaArquivos m_lista;
};

// The RREO files of bimester 03 of 2023 with every box ticked: the annexes
// compute from the 2023 database and, for the months of 2022 in the twelve
// months of annex 3, from the 2022 one (the figures in
// municipio_anterior/exercicio_2023.sql). The typed-in annexes are noticed
// and logged; the run ends with the error summary their logs call for.
TEST_F(MunicipioAnteriorTest, TheThirdBimestersRreoFilesCarryWhatTheAnnexesCompute) {
    g.CkAnexo03 = g.CkAnexo04 = g.CkAnexo06 = g.CkAnexo07 = g.CkAnexo08 = true;
    g.CkAnexo09 = g.CkAnexo10 = g.CkAnexo11 = g.CkAnexo12 = true;

    g.GerarArquivo(m_lista, 2, 5);

    const QStringList arquivos{
        QStringLiteral("A03_202303"), QStringLiteral("A04_202303"), QStringLiteral("A06_202303"),
        QStringLiteral("A07_202303"), QStringLiteral("A08_202303"), QStringLiteral("A09202303"),
        QStringLiteral("A10202303"),  QStringLiteral("A11_202303"), QStringLiteral("A12_202303")};
    ASSERT_EQ(m_lista.quantidade(), arquivos.size());
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString& radical = arquivos[i];
        SCOPED_TRACE(radical.toStdString());
        EXPECT_TRUE(igual(radical + QStringLiteral(".txt")));
        const bool digitado =
            radical.startsWith(QLatin1String("A09")) || radical.startsWith(QLatin1String("A10"));
        const QString tabela = radical.startsWith(QLatin1String("A09")) ? QStringLiteral("ANEXO_RREO_10")
                                                                        : QStringLiteral("ANEXO_RREO_11");
        EXPECT_EQ(log(radical), digitado ? QStringLiteral("Registro:1 Sequência:2 Erro:2 Descrição do Erro: "
                                                          "Tabela Vazia(Campo:%1)\r\n")
                                               .arg(tabela)
                                         : QString());
        EXPECT_EQ(m_lista.linha(i).status, digitado ? StatusArquivo::ComErros : StatusArquivo::Sucesso);
    }
    const QString aviso = QStringLiteral(
        "Relatório não digitado, favor acessar o módulo DA101 -> RREO -> Anexo X, e digitar o mesmo!");
    EXPECT_EQ(m_dialogs.texts(), (QStringList{aviso, aviso, QStringLiteral("Arquivos Gerados com Erro!")}));
}

} // namespace
} // namespace zuvera::texto
