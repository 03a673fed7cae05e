// The whole submission set through the chooser, by clicks, on the fixture
// municipality of the annex checks: every box the form shows ticked, the
// annex tables empty, so that the run computes each annex with its own module.
#include "data/global_data.h"
#include "data/tabela_receita.h"
#include "forms/aguarde_vista.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/forms/frm_gerar_arquivos.h"
#include "submission/text/gerador_anterior.h"
#include "submission/xml/annex14/gera_anexo14.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/test_database.h"
#include "support/xml_schema.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <span>
#include <utility>
#include <vector>

namespace zuvera::texto {
namespace {

const QByteArray kReceitas =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"Codigo\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"Descricao\" fieldtype=\"string\" WIDTH=\"250\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW Codigo=\"1.1.1.2\" Descricao=\"Impostos\"/></ROWDATA></DATAPACKET>";

// A row of the list of written files after a run.
struct LinhaEsperada {
    const char* arquivo;
    const char* linhas;
    const char* tamanho;
    StatusArquivo status;
};

// A fixture municipality: its exercise with the databases it reads, the
// run's clock and where its expected files are kept.
struct Municipio {
    int exercicio;
    std::vector<std::pair<int, const char*>> bancos;
    QDateTime agora;
    QString esperados;
};

class ChooserMunicipioTest : public ::testing::Test {
protected:
    explicit ChooserMunicipioTest(const Municipio& municipio)
        : m_installation(municipio.exercicio)
        , m_esperados(municipio.esperados) {
        for (const auto& [ano, banco] : municipio.bancos)
            m_installation.addDatabase(ano, QString::fromUtf8(banco));
        EXPECT_TRUE(QFile::copy(test::TestDatabase::templatePath(),
                                m_installation.tabdefFolder() + QStringLiteral("OXB_PCASP.FDB")));
        QFile receitas(m_installation.tabdefFolder() + NomeTabelaReceita(municipio.exercicio));
        EXPECT_TRUE(receitas.open(QIODevice::WriteOnly));
        receitas.write(kReceitas);
        receitas.close();
        // The program registers the annex 14 writer at its start.
        xml::anexo14::RegistraEscritorAnexo14();
        vExercicio = municipio.exercicio;
        vEmpresa = QStringLiteral("1");
        m_dm = std::make_unique<TDM>();
        m_form = std::make_unique<TFrmGerarArquivos>();
        m_form->gerador().Relogio = [agora = municipio.agora] { return agora; };
        m_form->resize(1180, 760);
        m_form->show();
        // Some annexes compute with their preview: it is closed as it comes,
        // and where it opened is kept.
        m_previas.setInterval(50);
        QObject::connect(&m_previas, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("PreviewRelatorio") && w->isVisible()) {
                    m_previaSobreAguarde.push_back(w->parentWidget() == forms::frmAguardeVista.data());
                    // The first one is exported to a file the user names.
                    if (m_exportaPrimeira && m_previaSobreAguarde.size() == 1) {
                        m_primeiraPrevia = w; // compared only: it is gone when the run ends
                        w->findChild<QAction*>(QStringLiteral("acaoExportarPdf"))->trigger();
                    }
                    w->close();
                }
            }
        });
        m_previas.start();
    }
    ~ChooserMunicipioTest() override {
        m_form.reset();
        m_dm.reset();
    }

    // Ticks every box the form shows for the bimester (1 to 6) and the month
    // (1 to 12), page by page.
    void marcaTudo(int bimestre, int mes) {
        m_form->bim_ref->setCurrentIndex(bimestre - 1);
        for (QWidget* pagina : {m_form->TsMensal, m_form->TsBimestral, m_form->TsAnual}) {
            if (!m_form->PcGera->isTabVisible(m_form->PcGera->indexOf(pagina)))
                continue;
            m_form->PcGera->setCurrentWidget(pagina);
            if (pagina == m_form->TsMensal)
                m_form->cbMes->setCurrentIndex(mes - 1);
            for (QCheckBox* caixa : pagina->findChildren<QCheckBox*>()) {
                if (caixa->isVisible() && !caixa->isChecked())
                    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(4, caixa->height() / 2));
            }
        }
        m_form->PcGera->setCurrentWidget(m_form->TsBimestral);
    }

    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    ::testing::AssertionResult igual(const QString& nome) const {
        return test::sameFileContents(
            saida(nome),
            test::testFile(QStringLiteral("submission/text/expected/") + m_esperados + u'/' + nome));
    }

    int linhas(const char* tabela) const {
        dataset::Query q(DM->Conexao);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela));
        q.open();
        return q.field(0).asInteger();
    }

    // The boxes the shown pages show that are not ticked.
    QStringList desmarcadas() const {
        QStringList nomes;
        for (QWidget* pagina : {m_form->TsMensal, m_form->TsBimestral, m_form->TsAnual}) {
            if (!m_form->PcGera->isTabVisible(m_form->PcGera->indexOf(pagina)))
                continue;
            for (QCheckBox* caixa : pagina->findChildren<QCheckBox*>()) {
                if (caixa->isVisibleTo(pagina) && !caixa->isChecked())
                    nomes << caixa->objectName();
            }
        }
        return nomes;
    }

    // The list after a run, row by row, the written files dated `data`; then
    // `outros`, the files the run wrote by other ways than a text file, each
    // with its size as the folder has it (bytes under 1 KB).
    void confereLista(std::span<const LinhaEsperada> esperada, const char* data,
                      const QStringList& outros = {}) const {
        const ListaArquivos& lista = m_form->lista();
        ASSERT_EQ(lista.quantidade(), int(esperada.size()) + outros.size());
        for (int i = 0; i < outros.size(); ++i) {
            const ListaArquivos::Linha& linha = lista.linha(int(esperada.size()) + i);
            SCOPED_TRACE(outros.at(i).toStdString());
            EXPECT_EQ(linha.arquivo, outros.at(i));
            const qint64 bytes = QFileInfo(saida(outros.at(i))).size();
            EXPECT_EQ(linha.tamanho, bytes < 1024
                                         ? QString::number(bytes) + QStringLiteral(" bytes")
                                         : QString::number(qRound(bytes / 1024.0)) + QStringLiteral(" Kb"));
            EXPECT_EQ(linha.data, QLatin1String(data));
            EXPECT_EQ(linha.status, StatusArquivo::Sucesso);
        }
        for (int i = 0; i < int(esperada.size()); ++i) {
            const ListaArquivos::Linha& linha = lista.linha(i);
            const LinhaEsperada& e = esperada[i];
            SCOPED_TRACE(e.arquivo);
            EXPECT_EQ(linha.arquivo, QLatin1String(e.arquivo));
            EXPECT_EQ(linha.linhas, QLatin1String(e.linhas));
            EXPECT_EQ(linha.tamanho, QLatin1String(e.tamanho));
            EXPECT_EQ(linha.data, QLatin1String(e.status == StatusArquivo::ProblemaDados ? "" : data));
            EXPECT_EQ(linha.status, e.status);
        }
    }

    // Every file of the list equals its expected file; a file with a data
    // problem is not written at all.
    void confereArquivos(std::span<const LinhaEsperada> esperada) const {
        for (const LinhaEsperada& e : esperada) {
            const QString nome = QLatin1String(e.arquivo);
            if (e.status == StatusArquivo::ProblemaDados) {
                EXPECT_FALSE(QFile::exists(saida(nome))) << e.arquivo;
            } else {
                EXPECT_TRUE(igual(nome)) << e.arquivo;
            }
        }
    }

    // What each file of the list holds now.
    QHash<QString, QByteArray> conteudos(std::span<const LinhaEsperada> esperada) const {
        QHash<QString, QByteArray> lidos;
        for (const LinhaEsperada& e : esperada) {
            if (QFile::exists(saida(QLatin1String(e.arquivo))))
                lidos.insert(QLatin1String(e.arquivo), test::readBytes(saida(QLatin1String(e.arquivo))));
        }
        return lidos;
    }

    // The same period again by clicks, as a regeneration, without annex 39,
    // which stops the run while annex 13 was never generated; the run's
    // questions get `respostas`.
    void regeraSemAnexo39(std::initializer_list<ui::ModalResult> respostas) {
        m_dialogs.clear();
        for (ui::ModalResult resposta : respostas)
            m_dialogs.answer(resposta);
        QTest::mouseClick(m_form->RBRegeracao, Qt::LeftButton, {},
                          QPoint(4, m_form->RBRegeracao->height() / 2));
        ASSERT_TRUE(m_form->RBRegeracao->isChecked());
        m_form->PcGera->setCurrentWidget(m_form->TsBimestral);
        QTest::mouseClick(m_form->CkAnexo39, Qt::LeftButton, {}, QPoint(4, m_form->CkAnexo39->height() / 2));
        ASSERT_FALSE(m_form->CkAnexo39->isChecked());
        QTest::mouseClick(m_form->gerar, Qt::LeftButton);
    }

    // Every file rewritten as before, but for the kind of submission in its
    // header: "R" after the period where the original had "O".
    void confereRegerados(const QHash<QString, QByteArray>& originais, const QByteArray& periodoEData) const {
        ASSERT_FALSE(originais.isEmpty());
        for (auto it = originais.cbegin(); it != originais.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            QByteArray esperado = it.value();
            const qsizetype tipo = esperado.indexOf(periodoEData);
            ASSERT_GT(tipo, 0);
            ASSERT_LT(tipo, esperado.indexOf('\n'));
            esperado[tipo + periodoEData.indexOf('O')] = 'R';
            EXPECT_TRUE(test::readBytes(saida(it.key())) == esperado);
        }
    }

    // The texts of a document's elements with that tag.
    static QStringList textos(const QString& arquivo, const QString& tag) {
        QFile f(arquivo);
        QDomDocument dom;
        if (!f.open(QIODevice::ReadOnly) || !dom.setContent(&f))
            return {QStringLiteral("<ilegível>")};
        QStringList lidos;
        const QDomNodeList nos = dom.elementsByTagName(tag);
        for (int i = 0; i < nos.count(); ++i)
            lidos << nos.at(i).toElement().text();
        return lidos;
    }

    test::TempInstallation m_installation;
    QString m_esperados;
    bool m_exportaPrimeira = true;
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    std::unique_ptr<TFrmGerarArquivos> m_form;
    QTimer m_previas;
    std::vector<bool> m_previaSobreAguarde;
    const QWidget* m_primeiraPrevia = nullptr;
};

// The tables each computed annex stores its rows in.
const char* const kTabelasCalculadas[] = {
    "ANEXO_RREO_03", "ANEXO_RREO_04", "ANEXO_RREO_06", "ANEXO_RREO_07", "ANEXO_RREO_08", "ANEXO_RREO_09",
    "ANEXO_RREO_12", "ANEXO_RGF_01",  "ANEXO_RGF_02",  "ANEXO_RGF_03",  "ANEXO_RGF_04",  "ANEXO_RGF_05",
};

// The list after the run, in the run's order: the yearly LDO files first,
// then the bimester's. Annexes X and XI are typed reports nobody typed;
// A39_ stops the run, as annex 13 was never generated.
const LinhaEsperada kLista[] = {
    {"ANEXO36.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO35.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO33.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO32.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO31.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO30.txt", "2", "422 bytes", StatusArquivo::Sucesso},
    {"ANEXO29.txt", "2", "591 bytes", StatusArquivo::Sucesso},
    {"A1D_202406.txt", "22", "9 Kb", StatusArquivo::Sucesso},
    {"A1R_202406.txt", "15", "6 Kb", StatusArquivo::Sucesso},
    {"A03_202406.txt", "457", "72 Kb", StatusArquivo::Sucesso},
    {"A04_202406.txt", "96", "39 Kb", StatusArquivo::Sucesso},
    {"A06_202406.txt", "94", "39 Kb", StatusArquivo::Sucesso},
    {"A07_202406.txt", "6", "2 Kb", StatusArquivo::Sucesso},
    {"A08_202406.txt", "11", "2 Kb", StatusArquivo::Sucesso},
    {"A09202406.txt", "2", "324 bytes", StatusArquivo::ComErros},
    {"A10202406.txt", "2", "324 bytes", StatusArquivo::ComErros},
    {"A11_202406.txt", "133", "22 Kb", StatusArquivo::Sucesso},
    {"A12_202406.txt", "94", "17 Kb", StatusArquivo::Sucesso},
    {"A15_202406.txt", "30", "6 Kb", StatusArquivo::Sucesso},
    {"A16_202406.txt", "42", "17 Kb", StatusArquivo::Sucesso},
    {"A17_202406.txt", "30", "5 Kb", StatusArquivo::Sucesso},
    {"A18_202406.txt", "34", "5 Kb", StatusArquivo::Sucesso},
    {"A19_202406.txt", "29", "11 Kb", StatusArquivo::Sucesso},
    {"A39_202406.txt", "", "", StatusArquivo::ProblemaDados},
};

const QString kPrincipal14 = QStringLiteral("123_122024_Anexo14.xml");
const QString kComplementar14 = QStringLiteral("123_122024_Anexo14DadosComplementares.xml");

QString esquema14(const char* nome) {
    return test::testFile(QStringLiteral("submission/xml/data/") + QLatin1String(nome));
}

// The municipality of the annex checks, exercise 2024 with its 2023: the
// current generator.
class ChooserMunicipio2024Test : public ChooserMunicipioTest {
protected:
    ChooserMunicipio2024Test()
        : ChooserMunicipioTest({2024,
                                {{2024, ZUVERA_CONSISTENCIA_2024}, {2023, ZUVERA_CONSISTENCIA_2023}},
                                QDateTime(QDate(2025, 1, 20), QTime(9, 30, 0)),
                                QStringLiteral("municipio")}) {
        // The municipality's liquidations are certified by one officer, so
        // that its annex 14 pair is clean and validates as the court's would.
        test::insertRow(DM->Conexao, QStringLiteral("DESFOR"),
                        {{QStringLiteral("CODIF"), 900},
                         {QStringLiteral("NOME"), QStringLiteral("FISCAL DE CONTRATOS")},
                         {QStringLiteral("INSMF"), QStringLiteral("529.982.247-25")},
                         {QStringLiteral("CODTIP"), QStringLiteral("02")}});
        dataset::Query q(DM->Conexao);
        q.setSql(QStringLiteral("UPDATE VIEWLIQ SET CODIF_RESPATESTO = 900"));
        q.execSql();
    }
};

TEST_F(ChooserMunicipio2024Test, TheSixthBimestersSubmissionThroughTheFormAndItsRegeneration) {
    for (const char* tabela : kTabelasCalculadas)
        ASSERT_EQ(linhas(tabela), 0) << tabela;
    marcaTudo(6, 12);
    EXPECT_EQ(desmarcadas(), QStringList());
    EXPECT_FALSE(m_form->CkPessoas->isVisibleTo(m_form->TsBimestral));
    QTest::keyClicks(m_form->edtLocal, m_saida.path());
    m_dialogs.answer(ui::ModalResult::Yes); // mark what is sent
    m_dialogs.answer(ui::ModalResult::No);  // the RGF by four-month periods
    m_dialogs.answerSaveFile(saida(QStringLiteral("rgf1.pdf")));

    QTest::mouseClick(m_form->gerar, Qt::LeftButton);

    EXPECT_EQ(
        m_dialogs.texts(),
        (QStringList{
            QStringLiteral("Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?"),
            QStringLiteral("Exportar PDF"),
            QStringLiteral("Relatório não digitado, favor acessar o módulo DA101 -> RREO -> Anexo X, e "
                           "digitar o mesmo!"),
            QStringLiteral("Relatório não digitado, favor acessar o módulo DA101 -> RREO -> Anexo XI, e "
                           "digitar o mesmo!"),
            QStringLiteral("Sem dados para exportar"),
            QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?"),
            QStringLiteral("Por favor! Gere antes o ANEXO 13 do RREO no módulo DA101!"),
            // The run stopped there, and says so.
            QStringLiteral(
                "A geração dos arquivos foi interrompida!\nOs arquivos marcados com problema na lista não "
                "foram gerados."),
        }))
        << m_dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(m_dialogs.unansweredScript(), 0);
    // RGF annex 1's previews opened over the wait form.
    EXPECT_EQ(m_previaSobreAguarde, std::vector<bool>(2, true));
    // The file question of the first one opened over it, and the file is there.
    ASSERT_NE(m_primeiraPrevia, nullptr);
    EXPECT_EQ(m_dialogs.entries().at(1).owner, m_primeiraPrevia);
    EXPECT_GT(QFileInfo(saida(QStringLiteral("rgf1.pdf"))).size(), 1000);
    EXPECT_TRUE(m_form->gerar->isEnabled());
    // A stopped run leaves its bars empty and no wait form.
    EXPECT_EQ(forms::frmAguardeVista, nullptr);
    for (QProgressBar* barra : {m_form->p1, m_form->p2})
        EXPECT_EQ(barra->value(), 0) << barra->objectName().toStdString();

    // The pair is the run's, the PDF exported from a preview is not.
    confereLista(kLista, "20/01/2025", {kPrincipal14, kComplementar14});
    for (const char* tabela : kTabelasCalculadas)
        EXPECT_GT(linhas(tabela), 0) << tabela;
    confereArquivos(kLista);
    EXPECT_TRUE(test::validatesAgainstSchema(saida(kPrincipal14), esquema14("anexo14.xsd")));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(kComplementar14), esquema14("anexo14_complementar.xsd")));
    EXPECT_EQ(textos(saida(kPrincipal14), QStringLiteral("ValorAnulacaoEmpenho")),
              (QStringList{QStringLiteral("10000.00"), QStringLiteral("5000.00")}));

    // A commitment annulled after the marking; then the same period again,
    // as a regeneration, without the file that stops the run.
    const QHash<QString, QByteArray> originais = conteudos(kLista);
    test::insertRow(DM->Conexao, QStringLiteral("DESPES"),
                    {{QStringLiteral("PKEMP"), 109},
                     {QStringLiteral("FICHA"), 3},
                     {QStringLiteral("VADEM"), -2500.00},
                     {QStringLiteral("DATAE"), QDate(2024, 12, 28)},
                     {QStringLiteral("CATEC_STN"), QStringLiteral("3.3.90.39.00")},
                     {QStringLiteral("CATEC"), QStringLiteral("3.3.90.39.00")},
                     {QStringLiteral("FONTE_STN"), QStringLiteral("1.540.0000")},
                     {QStringLiteral("TPEM"), QStringLiteral("AN")},
                     {QStringLiteral("PKEMPA"), 103}});

    regeraSemAnexo39({ui::ModalResult::No}); // the RGF by four-month periods

    EXPECT_EQ(m_dialogs.texts().mid(3),
              (QStringList{QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?"),
                           QStringLiteral("Arquivos Gerados com Erro!")}));
    // The run's end as it is: both bars at their end and no wait form
    // behind its closing box, which opened over the chooser.
    EXPECT_EQ(forms::frmAguardeVista, nullptr);
    EXPECT_EQ(m_dialogs.entries().last().owner, m_form.get());
    for (QProgressBar* barra : {m_form->p1, m_form->p2}) {
        EXPECT_GT(barra->maximum(), 0) << barra->objectName().toStdString();
        EXPECT_EQ(barra->value(), barra->maximum()) << barra->objectName().toStdString();
    }
    confereLista(std::span(kLista).first(std::size(kLista) - 1), "20/01/2025",
                 {kPrincipal14, kComplementar14});
    confereRegerados(originais, "202406O20/01/2025");
    // The annex 14 pair holds only what was entered since the marking.
    EXPECT_TRUE(test::validatesAgainstSchema(saida(kPrincipal14), esquema14("anexo14.xsd")));
    EXPECT_TRUE(test::validatesAgainstSchema(saida(kComplementar14), esquema14("anexo14_complementar.xsd")));
    EXPECT_EQ(textos(saida(kPrincipal14), QStringLiteral("ValorAnulacaoEmpenho")),
              QStringList{QStringLiteral("2500.00")});
    EXPECT_EQ(textos(saida(kPrincipal14), QStringLiteral("DataAnulacaoEmpenho")),
              QStringList{QStringLiteral("2024-12-28")});
    EXPECT_TRUE(textos(saida(kPrincipal14), QStringLiteral("Liquidacao")).isEmpty());
}

// Vale Verde, exercise 2023 with its 2022: the older generator.
class ChooserMunicipio2023Test : public ChooserMunicipioTest {
protected:
    ChooserMunicipio2023Test()
        : ChooserMunicipioTest({2023,
                                {{2023, ZUVERA_VALE_VERDE_2023}, {2022, ZUVERA_VALE_VERDE_2022}},
                                QDateTime(QDate(2023, 7, 20), QTime(9, 30, 0)),
                                QStringLiteral("municipio_anterior")}) {
        m_exportaPrimeira = false; // the previews are only closed
    }
};

// The list after the run of the third bimester of 2023: no yearly page in
// that bimester; annex X is a typed report nobody typed; A39_ stops the run.
// The RREO files are those of the older generator's own end-to-end test;
// the figures of A1D_, A1R_ and A15_ to A19_ are worked out in
// municipio_anterior/exercicio_2023.sql.
const LinhaEsperada kLista2023[] = {
    {"A1D_202303.txt", "12", "5 Kb", StatusArquivo::Sucesso},
    {"A1R_202303.txt", "7", "3 Kb", StatusArquivo::Sucesso},
    {"A03_202303.txt", "431", "68 Kb", StatusArquivo::Sucesso},
    {"A04_202303.txt", "96", "39 Kb", StatusArquivo::Sucesso},
    {"A06_202303.txt", "94", "39 Kb", StatusArquivo::Sucesso},
    {"A07_202303.txt", "4", "2 Kb", StatusArquivo::Sucesso},
    {"A08_202303.txt", "11", "2 Kb", StatusArquivo::Sucesso},
    {"A10202303.txt", "2", "324 bytes", StatusArquivo::ComErros},
    {"A11_202303.txt", "133", "22 Kb", StatusArquivo::Sucesso},
    {"A12_202303.txt", "94", "17 Kb", StatusArquivo::Sucesso},
    {"A15_202303.txt", "25", "5 Kb", StatusArquivo::Sucesso},
    {"A16_202303.txt", "42", "17 Kb", StatusArquivo::Sucesso},
    {"A17_202303.txt", "30", "5 Kb", StatusArquivo::Sucesso},
    {"A18_202303.txt", "34", "5 Kb", StatusArquivo::Sucesso},
    {"A19_202303.txt", "29", "11 Kb", StatusArquivo::Sucesso},
    {"A39_202303.txt", "", "", StatusArquivo::ProblemaDados},
};

const QString kPrincipal14De2023 = QStringLiteral("123_062023_Anexo14.xml");
const QString kComplementar14De2023 = QStringLiteral("123_062023_Anexo14DadosComplementares.xml");

TEST_F(ChooserMunicipio2023Test, TheThirdBimestersSubmissionWithTheOlderGeneratorAndItsRegeneration) {
    ASSERT_NE(dynamic_cast<TDmGerarArquivos*>(&m_form->gerador()), nullptr);
    for (const char* tabela : kTabelasCalculadas)
        ASSERT_EQ(linhas(tabela), 0) << tabela;
    marcaTudo(3, 6);
    EXPECT_EQ(desmarcadas(), QStringList());
    EXPECT_FALSE(m_form->PcGera->isTabVisible(m_form->PcGera->indexOf(m_form->TsAnual)));
    EXPECT_FALSE(m_form->CkPessoas->isVisibleTo(m_form->TsBimestral));
    QTest::keyClicks(m_form->edtLocal, m_saida.path());
    m_dialogs.answer(ui::ModalResult::Yes); // mark what is sent

    QTest::mouseClick(m_form->gerar, Qt::LeftButton);

    const QString semAnexo13 = QStringLiteral("Por favor! Gere antes o ANEXO 13 do RREO no módulo DA101!");
    EXPECT_EQ(
        m_dialogs.texts(),
        (QStringList{
            QStringLiteral("Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?"),
            QStringLiteral("Relatório não digitado, favor acessar o módulo DA101 -> RREO -> "
                           "Anexo X, e digitar o mesmo!"),
            semAnexo13,
            QStringLiteral(
                "A geração dos arquivos foi interrompida!\nOs arquivos marcados com problema na lista não "
                "foram gerados.")}))
        << m_dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(m_dialogs.unansweredScript(), 0);
    // RGF annex 1 computes with its preview, over the wait form.
    EXPECT_EQ(m_previaSobreAguarde, std::vector<bool>(2, true));
    EXPECT_TRUE(m_form->gerar->isEnabled());

    confereLista(kLista2023, "20/07/2023", {kPrincipal14De2023, kComplementar14De2023});
    for (const char* tabela : kTabelasCalculadas)
        EXPECT_GT(linhas(tabela), 0) << tabela;
    confereArquivos(kLista2023);
    // Only the typed-in annex X has a log.
    const QStringList logs = QDir(m_saida.path()).entryList({QStringLiteral("log_erro_*")}, QDir::Files);
    EXPECT_EQ(logs, QStringList{QStringLiteral("log_erro_A10202303.dat")});
    // June's two liquidations, numbered by commitment and liquidation, with
    // the officer who certified them.
    EXPECT_TRUE(test::validatesAgainstSchema(saida(kPrincipal14De2023), esquema14("anexo14_anterior.xsd")));
    EXPECT_TRUE(
        test::validatesAgainstSchema(saida(kComplementar14De2023), esquema14("anexo14_complementar.xsd")));
    EXPECT_EQ(textos(saida(kPrincipal14De2023), QStringLiteral("NumeroDocumentoLiquidacao")),
              (QStringList{QStringLiteral("16"), QStringLiteral("16"), QStringLiteral("51"),
                           QStringLiteral("51")}));
    EXPECT_EQ(textos(saida(kPrincipal14De2023), QStringLiteral("NumeroDocumentoResponsavelAtesto")),
              (QStringList{QStringLiteral("98765432100"), QStringLiteral("98765432100")}));
    EXPECT_EQ(textos(saida(kComplementar14De2023), QStringLiteral("CodigoInstrumentoPrograma")),
              (QStringList{QStringLiteral("2001"), QStringLiteral("1001")}));

    // Part of the works commitment annulled after the marking; then the
    // same period again, as a regeneration.
    const QHash<QString, QByteArray> originais = conteudos(kLista2023);
    test::insertRow(DM->Conexao, QStringLiteral("DESPES"),
                    {{QStringLiteral("PKEMP"), 106},
                     {QStringLiteral("FICHA"), 5},
                     {QStringLiteral("VADEM"), -5000.00},
                     {QStringLiteral("DATAE"), QDate(2023, 6, 28)},
                     {QStringLiteral("CATEC_STN"), QStringLiteral("4.4.90.51.00")},
                     {QStringLiteral("CATEC"), QStringLiteral("4.4.90.51.00")},
                     {QStringLiteral("FONTE_STN"), QStringLiteral("1.501.0000")},
                     {QStringLiteral("TPEM"), QStringLiteral("AN")},
                     {QStringLiteral("PKEMPA"), 105},
                     {QStringLiteral("NEMPG"), 5},
                     {QStringLiteral("CODIF"), 2}});

    regeraSemAnexo39({});

    EXPECT_EQ(m_dialogs.texts().mid(1), QStringList{QStringLiteral("Arquivos Gerados com Erro!")})
        << m_dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(forms::frmAguardeVista, nullptr);
    for (QProgressBar* barra : {m_form->p1, m_form->p2})
        EXPECT_EQ(barra->value(), barra->maximum()) << barra->objectName().toStdString();
    confereLista(std::span(kLista2023).first(std::size(kLista2023) - 1), "20/07/2023",
                 {kPrincipal14De2023, kComplementar14De2023});
    confereRegerados(originais, "202303O20/07/2023");
    EXPECT_TRUE(test::validatesAgainstSchema(saida(kPrincipal14De2023), esquema14("anexo14_anterior.xsd")));
    EXPECT_EQ(textos(saida(kPrincipal14De2023), QStringLiteral("ValorAnulacaoEmpenho")),
              QStringList{QStringLiteral("5000.00")});
    EXPECT_EQ(textos(saida(kPrincipal14De2023), QStringLiteral("DataAnulacaoEmpenho")),
              QStringList{QStringLiteral("2023-06-28")});
    EXPECT_TRUE(textos(saida(kPrincipal14De2023), QStringLiteral("Liquidacao")).isEmpty());
}

// Vale Verde's databases taken as exercise 2018 and its 2017.
struct ValeVerdeDe2018 {
    test::TestDatabase atual{QStringLiteral("VV2018.FDB"), QStringLiteral(ZUVERA_VALE_VERDE_2023)};
    test::TestDatabase anterior{QStringLiteral("VV2017.FDB"), QStringLiteral(ZUVERA_VALE_VERDE_2022)};
    ValeVerdeDe2018() {
        for (const auto& [banco, ano] : {std::pair{&atual, "2018"}, std::pair{&anterior, "2017"}}) {
            dataset::Connection c(banco->params());
            c.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(QLatin1String(ano)));
        }
        // Annex 13 as typed in for the sixth bimester: a line, a contract
        // and the total.
        dataset::Connection c(atual.params());
        test::insertRow(c, QStringLiteral("ANEXO_RREO_13"),
                        {{QStringLiteral("BIMESTRE"), QStringLiteral("6")},
                         {QStringLiteral("CODIGO"), 1},
                         {QStringLiteral("DOT_EXERCICIO_ANT"), 100.0},
                         {QStringLiteral("ACUMULADA"), 50.0},
                         {QStringLiteral("PERIODO"), 10.0}});
        for (int codigo : {13, 19})
            test::insertRow(c, QStringLiteral("ANEXO_RREO_13"),
                            {{QStringLiteral("BIMESTRE"), QStringLiteral("6")},
                             {QStringLiteral("CODIGO"), codigo},
                             {QStringLiteral("DESCRICAO"), QStringLiteral("ILUMINAÇÃO PÚBLICA")},
                             {QStringLiteral("DOT_EXERCICIO_ANT"), 300.0},
                             {QStringLiteral("DOT_EXERCICIO_CORRENTE"), 400.0},
                             {QStringLiteral("VALOR_ANO_1"), 500.0}});
    }
};

// The older generator on the layout of the first exercises.
class ChooserMunicipio2018Test : private ValeVerdeDe2018, public ChooserMunicipioTest {
protected:
    ChooserMunicipio2018Test()
        : ChooserMunicipioTest(
              {2018,
               {{2018, atual.path().toUtf8().constData()}, {2017, anterior.path().toUtf8().constData()}},
               QDateTime(QDate(2019, 1, 20), QTime(9, 30, 0)),
               QStringLiteral("municipio_anterior")}) {
        m_exportaPrimeira = false; // the previews are only closed
    }
};

// The list after the run of the sixth bimester of 2018: the annexes the
// modules compute have no layout for that exercise, so their files hold
// only their frame and a log that says why.
const LinhaEsperada kLista2018[] = {
    {"PES_201806.txt", "7", "3 Kb", StatusArquivo::ComErros},
    {"ANEXO36.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO35.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO33.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO32.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO31.txt", "2", "324 bytes", StatusArquivo::Sucesso},
    {"ANEXO30.txt", "2", "422 bytes", StatusArquivo::Sucesso},
    {"ANEXO29.txt", "2", "591 bytes", StatusArquivo::Sucesso},
    {"A1D_201806.txt", "12", "5 Kb", StatusArquivo::Sucesso},
    {"A1R_201806.txt", "5", "2 Kb", StatusArquivo::Sucesso},
    {"A03_201806.txt", "2", "324 bytes", StatusArquivo::ComErros},
    {"A04_201806.txt", "2", "840 bytes", StatusArquivo::ComErros},
    {"A06_201806.txt", "2", "840 bytes", StatusArquivo::ComErros},
    {"A07_201806.txt", "4", "2 Kb", StatusArquivo::Sucesso},
    {"A08_201806.txt", "2", "324 bytes", StatusArquivo::ComErros},
    {"A09201806.txt", "2", "324 bytes", StatusArquivo::ComErros},
    {"A10201806.txt", "2", "324 bytes", StatusArquivo::ComErros},
    {"A11_201806.txt", "2", "342 bytes", StatusArquivo::ComErros},
    {"A12_201806.txt", "2", "362 bytes", StatusArquivo::ComErros},
    {"A15_201806.txt", "2", "442 bytes", StatusArquivo::ComErros},
    {"A16_201806.txt", "2", "842 bytes", StatusArquivo::ComErros},
    {"A17_201806.txt", "2", "324 bytes", StatusArquivo::ComErros},
    {"A18_201806.txt", "2", "328 bytes", StatusArquivo::ComErros},
    {"A19_201806.txt", "2", "786 bytes", StatusArquivo::ComErros},
    {"A39_201806.txt", "5", "2 Kb", StatusArquivo::Sucesso},
};

TEST_F(ChooserMunicipio2018Test, EveryBoxOfTheSixthBimesterGivesItsFile) {
    ASSERT_NE(dynamic_cast<TDmGerarArquivos*>(&m_form->gerador()), nullptr);
    marcaTudo(6, 12);
    EXPECT_EQ(desmarcadas(), QStringList());
    EXPECT_TRUE(m_form->CkPessoas->isChecked());
    EXPECT_TRUE(m_form->CkAnexo39->isChecked());
    QTest::keyClicks(m_form->edtLocal, m_saida.path());
    m_dialogs.answer(ui::ModalResult::No); // mark what is sent
    m_dialogs.answer(ui::ModalResult::No); // the RGF by four-month periods

    QTest::mouseClick(m_form->gerar, Qt::LeftButton);

    const auto semLayout = [](const char* anexo) {
        return QStringLiteral("Layout do Anexo %1 não disponível para o exercício 2018.")
            .arg(QLatin1String(anexo));
    };
    const QString naoDigitado = QStringLiteral(
        "Relatório não digitado, favor acessar o módulo DA101 -> RREO -> Anexo X, e digitar o mesmo!");
    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{
                  QStringLiteral("Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?"),
                  semLayout("3 do RREO"),
                  semLayout("4 do RREO"),
                  semLayout("6 do RREO"),
                  semLayout("9 do RREO"),
                  naoDigitado,
                  naoDigitado,
                  semLayout("8 do RREO"),
                  semLayout("12 do RREO"),
                  semLayout("1 do RGF"),
                  QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?"),
                  semLayout("2 do RGF"),
                  semLayout("3 do RGF"),
                  semLayout("4 do RGF"),
                  semLayout("5 do RGF"),
                  QStringLiteral("Arquivos Gerados com Erro!"),
              }))
        << m_dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(m_dialogs.unansweredScript(), 0);
    EXPECT_TRUE(m_form->gerar->isEnabled());

    confereLista(kLista2018, "20/01/2019",
                 {QStringLiteral("123_122018_Anexo14.xml"),
                  QStringLiteral("123_122018_Anexo14DadosComplementares.xml")});
    for (const LinhaEsperada& e : kLista2018)
        EXPECT_EQ(QFile::exists(saida(QLatin1String(e.arquivo))), e.status != StatusArquivo::ProblemaDados)
            << e.arquivo;
    // Annex 13's line record carries the period's amount, as up to 2021.
    const QList<QByteArray> a39 = test::readBytes(saida(QStringLiteral("A39_201806.txt"))).split('\n');
    ASSERT_GE(a39.size(), 2);
    EXPECT_EQ(a39.at(1).trimmed().size(), 425) << a39.at(1).toStdString();
    // The log of a file without layout names its table and the reason.
    const QString log =
        QString::fromLatin1(test::readBytes(saida(QStringLiteral("log_erro_A03_201806.dat"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Tabela Vazia(Campo:ANEXO_RREO_03: ") + semLayout("3 do RREO")))
        << log.toStdString();
}

} // namespace
} // namespace zuvera::texto
