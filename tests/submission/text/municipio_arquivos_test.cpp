// The court's files of the sixth bimester, end to end: the generator's run
// on the fixture municipality with the annex tables empty, so that the
// annexes' own modules compute what the files carry.
#include "data/global_data.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/anexos_programa.h"
#include "submission/text/gerador_2024.h"
#include "support/expected_file.h"
#include "support/temp_installation.h"
#include "support/test_database.h"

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

// The program's computations, with the annexes each run asked for.
class CalculoContado final : public fiscal::CalculoAnexos {
public:
    fiscal::CalculoAnexos* calculo = nullptr;
    QList<fiscal::IdAnexo> pedidos;

    fiscal::ResultadoAnexo calcula(const fiscal::PedidoAnexo& pedido) override {
        pedidos.append(pedido.anexo);
        return calculo->calcula(pedido);
    }
};

class MunicipioArquivosTest : public ::testing::Test {
protected:
    MunicipioArquivosTest() {
        m_installation.addDatabase(2024, QStringLiteral(ZUVERA_CONSISTENCIA_2024));
        m_installation.addDatabase(2023, QStringLiteral(ZUVERA_CONSISTENCIA_2023));
        // The court's chart of accounts, which RGF annex 1 opens.
        EXPECT_TRUE(QFile::copy(test::TestDatabase::templatePath(),
                                m_installation.tabdefFolder() + QStringLiteral("OXB_PCASP.FDB")));
        QFile receitas(m_installation.tabdefFolder() + QStringLiteral("OXBQJ_RECEITAS_2024.XML"));
        EXPECT_TRUE(receitas.open(QIODevice::WriteOnly));
        receitas.write(kReceitas);
        receitas.close();
        m_dm = std::make_unique<TDM>();
        g.vLocal = m_saida.path();
        g.vTipoEntidade = true;
        g.vOriginal = true;
        g.vEntidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL");
        g.vCodTipoEntidade = QStringLiteral("1"); // the executive
        g.Relogio = [] { return QDateTime(QDate(2025, 1, 20), QTime(9, 30, 0)); };
        m_programa = std::make_unique<CalculoAnexosPrograma>(&m_relatorios);
        m_calculos.calculo = m_programa.get();
        g.Anexos = &m_calculos;
    }

    // The file of the ticked box, written twice: the first run has the
    // annex computed into its empty table, the second reads the stored
    // rows and writes the same file without computing anything.
    void geraDuasVezes(const char* nome, const fiscal::IdAnexo& anexo) {
        const QString radical = QString::fromLatin1(nome).chopped(4);
        for (int execucao = 1; execucao <= 2; ++execucao) {
            SCOPED_TRACE(execucao);
            m_calculos.pedidos.clear();
            ListaArquivos lista;
            g.GerarArquivo(lista, 5, 11);
            EXPECT_EQ(m_calculos.pedidos,
                      execucao == 1 ? QList<fiscal::IdAnexo>{anexo} : QList<fiscal::IdAnexo>{});
            EXPECT_TRUE(igual(nome));
            EXPECT_EQ(log(radical.toLatin1().constData()), QString());
            ASSERT_EQ(lista.quantidade(), 1);
            EXPECT_EQ(lista.linha(0).status, StatusArquivo::Sucesso);
        }
    }

    ::testing::AssertionResult igual(const char* nome) const {
        return test::sameFileContents(m_saida.filePath(QString::fromLatin1(nome)),
                                      test::testFile(QStringLiteral("submission/text/expected/municipio/") +
                                                     QString::fromLatin1(nome)));
    }
    QString log(const char* radical) const {
        const QString arquivo = m_saida.filePath(QStringLiteral("log_erro_") + QString::fromLatin1(radical) +
                                                 QStringLiteral(".dat"));
        return QFile::exists(arquivo) ? QString::fromLatin1(test::readBytes(arquivo)) : QString();
    }

    test::TempInstallation m_installation{2024};
    report::RecordingReportService m_relatorios; // RGF annex 1 computes with its preview
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TDmGerarArquivos2024 g;
    std::unique_ptr<CalculoAnexosPrograma> m_programa;
    CalculoContado m_calculos;
    ListaArquivos m_lista;
};

// The executive's files of the sixth bimester, by four-month period. The
// figures are those worked out in tests/fiscal/consistencia/municipio_2024.sql
// for the executive: its personnel (11 x 48,000 + 128,000, 14,000 not yet
// liquidated) against the adjusted RCL of 908,500.25, the debt of the four
// periods, and the unpaid commitments without the chamber's. The previous
// December's RCL is 0 in the last period's files: that period reads no
// previous exercise and nothing computed it before. The 22% lines of the
// guarantees round the 18-digit decimal text of 191,928.054999... down.
TEST_F(MunicipioArquivosTest, TheSixthBimestersRgfFilesCarryWhatTheAnnexesCompute) {
    g.CkAnexo15 = g.CkAnexo16 = g.CkAnexo17 = g.CkAnexo18 = g.CkAnexo19 = true;
    m_dialogs.answer(ui::ModalResult::No); // four-month periods, not half-years

    g.GerarArquivo(m_lista, 5, 11);

    for (const char* nome :
         {"A15_202406.txt", "A16_202406.txt", "A17_202406.txt", "A18_202406.txt", "A19_202406.txt"})
        EXPECT_TRUE(igual(nome)) << nome;
    for (const char* radical : {"A15_202406", "A16_202406", "A17_202406", "A18_202406", "A19_202406"})
        EXPECT_EQ(log(radical), QString()) << radical;
    for (int i = 0; i < m_lista.quantidade(); ++i)
        EXPECT_EQ(m_lista.linha(i).status, StatusArquivo::Sucesso) << m_lista.linha(i).arquivo.toStdString();
}

// RREO files of the sixth bimester whose figures municipio_2024.sql works
// out: the monthly revenue of annex 3 with its updated budget, annex 7's
// unpaid commitments of earlier exercises by organ, and annex 9's capital
// expense (the works' appropriation 150,000, committed 100,000).
TEST_F(MunicipioArquivosTest, TheSixthBimestersRreoFilesCarryWhatTheAnnexesCompute) {
    g.CkAnexo03 = g.CkAnexo07 = g.CkAnexo08 = true;

    g.GerarArquivo(m_lista, 5, 11);

    for (const char* nome : {"A03_202406.txt", "A07_202406.txt", "A08_202406.txt"})
        EXPECT_TRUE(igual(nome)) << nome;
    for (const char* radical : {"A03_202406", "A07_202406", "A08_202406"})
        EXPECT_EQ(log(radical), QString()) << radical;
    for (int i = 0; i < m_lista.quantidade(); ++i)
        EXPECT_EQ(m_lista.linha(i).status, StatusArquivo::Sucesso) << m_lista.linha(i).arquivo.toStdString();
}

// Annex 4, the pension scheme, sixth bimester (worked out from
// municipio_2024.sql). Plan P (resource 1.800):
//   revenue, lines 1, 2, 3 and the total 23: the servants' contribution,
//     budgeted 48,000 and collected 12 x 4,000 = 48,000;
//   expense, lines 24, 25 (retirements) and the total 30: committed
//     300,000, liquidated and paid 12 x 24,000 = 288,000, 12,000 not
//     liquidated at the close; no appropriation, since the retirements'
//     appropriation is the split typed into ANEXO_RREO_04_AUXILIAR (empty);
//   line 31, the result: 48,000 - 0, 48,000 - 300,000 = -252,000 and
//     48,000 - 288,000 = -240,000 liquidated and paid;
//   records 3, lines 32 and 33: the revenue of earlier exercises budgeted,
//     250,000, and the reserve appropriation, 180,000.
// Plan F, the administration and the treasury's contributions have no
// rows of their own: their lines are all zero.
TEST_F(MunicipioArquivosTest, TheSixthBimestersPensionSchemeFileCarriesWhatAnnex4Computes) {
    g.CkAnexo04 = true;
    geraDuasVezes("A04_202406.txt", {fiscal::Relatorio::RREO, 4});
}

} // namespace
} // namespace zuvera::texto
