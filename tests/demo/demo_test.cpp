// The demonstration exercise, built as `make demo` builds it, must show the
// module's main job working end to end: every text file the chooser offers
// and every XML document written clean, with no error log, and every
// statement of the resolution menu printed. Whatever is missing from the
// demo data shows here, named by the file or statement it spoils.
#include "data/global_data.h"
#include "data/tabela_receita.h"
#include "forms/aguarde_vista.h"
#include "platform/dataset/query.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "resolucao/anexo08.h"
#include "resolucao/ata.h"
#include "resolucao/contrato.h"
#include "resolucao/demonstrativos.h"
#include "resolucao/nota_explicativa.h"
#include "resolucao/processos_lic.h"
#include "resolucao/quadro07.h"
#include "resolucao/quadro08.h"
#include "resolucao/quadro09.h"
#include "resolucao/restos_pagar.h"
#include "submission/text/forms/frm_gerar_arquivos.h"
#include "submission/text/leiautes_texto.h"
#include "submission/xml/annex14/gera_anexo14.h"
#include "submission/xml/budget/registro_creditos.h"
#include "submission/xml/contas_anuais/registro_contas_anuais.h"
#include "submission/xml/forms/frm_gera_xml.h"
#include "submission/xml/ldo/registro_ldo.h"
#include "submission/xml/ldo2023/registro_ldo2023.h"
#include "submission/xml/loa/registro_loa.h"
#include "submission/xml/ppa/registro_ppa.h"
#include "submission/xml/registro_geradores.h"
#include "support/expected_file.h"
#include "support/temp_installation.h"
#include "support/xml_schema.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace zuvera {
namespace {

// ZUVERA_DEMO_DIR in the environment runs the same checks on another build of the demo.
const QString kDemo = qEnvironmentVariable("ZUVERA_DEMO_DIR", QStringLiteral(ZUVERA_DEMO_DIR));

QString esquema(const QString& nome) {
    return test::testFile(QStringLiteral("submission/xml/data/") + nome);
}

// An installation of `exercicio` holding copies of the demo's databases and
// court tables, so that the runs never touch the demo itself.
class DemoTest : public ::testing::Test {
protected:
    explicit DemoTest(int exercicio)
        : m_installation(exercicio) {
        for (int ano : {exercicio, exercicio - 1}) {
            const QString banco = kDemo + QStringLiteral("/dados/ARQ%1/MUVO%1.FDB").arg(ano);
            EXPECT_TRUE(QFile::exists(banco)) << banco.toStdString();
            m_installation.addDatabase(ano, banco);
        }
        const QDir tabdef(kDemo + QStringLiteral("/dados/TABDEF"));
        for (const QString& nome : tabdef.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(tabdef.filePath(nome), m_installation.tabdefFolder() + nome))
                << nome.toStdString();
        // The demo's own settings: the annual accounts name its utilities there.
        m_installation.writeZuveraIni(
            QString::fromUtf8(test::readBytes(kDemo + QStringLiteral("/zuvera.ini"))));
        vExercicio = exercicio;
        vEmpresa = QStringLiteral("1");
        m_dm = std::make_unique<TDM>();
    }
    ~DemoTest() override { m_dm.reset(); }

    QString saida(const QString& nome) const { return m_saida.filePath(nome); }

    // Every error log the run left, each named with what it says.
    void semLogsDeErro() const {
        const QStringList logs = QDir(m_saida.path()).entryList({QStringLiteral("log_erro_*")}, QDir::Files);
        for (const QString& log : logs)
            ADD_FAILURE() << log.toStdString() << ":\n"
                          << QString::fromLatin1(test::readBytes(saida(log))).toStdString();
    }

    test::TempInstallation m_installation;
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
};

// The files of a run of the sixth bimester, in the run's order: the yearly
// LDO files first, then the bimester's (their stems, before year and period).
const char* const kArquivos[] = {
    "ANEXO36", "ANEXO35", "ANEXO33", "ANEXO32", "ANEXO31", "ANEXO30", "ANEXO29", "A1D_",
    "A1R_",    "A03_",    "A04_",    "A06_",    "A07_",    "A08_",    "A09",     "A10",
    "A11_",    "A12_",    "A15_",    "A16_",    "A17_",    "A18_",    "A19_",    "A39_",
};

// A text-file run through the chooser: every box the form shows ticked.
class DemoArquivosTexto : public DemoTest {
protected:
    explicit DemoArquivosTexto(int exercicio)
        : DemoTest(exercicio) {
        xml::anexo14::RegistraEscritorAnexo14();
        m_form = std::make_unique<texto::TFrmGerarArquivos>();
        m_form->resize(1180, 760);
        m_form->show();
        // Some annexes compute with their preview: it is closed as it comes.
        m_previas.setInterval(50);
        QObject::connect(&m_previas, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("PreviewRelatorio") && w->isVisible())
                    w->close();
            }
        });
        m_previas.start();
    }
    ~DemoArquivosTexto() override { m_form.reset(); }

    void gera(int bimestre, int mes) {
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
        m_form->edtLocal->setText(m_saida.path());
        m_dialogs.answer(ui::ModalResult::No); // not marked as sent: the demo can run again
        m_dialogs.answer(ui::ModalResult::No); // the RGF by four-month periods
        QTest::mouseClick(m_form->gerar, Qt::LeftButton);
    }

    // The frame of a written file as its layout gives it: the header with the
    // file's stem and period, the trailer, both of their records' width, every
    // line ended by CR LF but where the layout ends the file without, and as
    // many lines as the list shows.
    void confereMoldura(const texto::ListaArquivos::Linha& linha, const QString& ano,
                        const QString& bimestre) const {
        SCOPED_TRACE(linha.arquivo.toStdString());
        const texto::LeiauteArquivo* leiaute = nullptr;
        for (const texto::LeiauteArquivo& l : texto::leiautesArquivos()) {
            if (l.radical(ano, bimestre) + QStringLiteral(".txt") == linha.arquivo)
                leiaute = &l;
        }
        ASSERT_NE(leiaute, nullptr) << "no layout names this file";
        const QByteArray bytes = test::readBytes(saida(linha.arquivo));
        QList<QByteArray> linhas = bytes.split('\n');
        if (leiaute->semQuebraFinal) {
            EXPECT_FALSE(bytes.endsWith('\n'));
        } else {
            ASSERT_TRUE(bytes.endsWith("\r\n"));
            linhas.removeLast();
        }
        EXPECT_EQ(QString::number(linhas.size()), linha.linhas);
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
            EXPECT_TRUE(linhas[i].endsWith('\r')) << "line " << i + 1;
        for (QByteArray& l : linhas) {
            if (l.endsWith('\r'))
                l.chop(1);
        }
        const QByteArray cabecalho =
            (leiaute->tipoCabecalho + leiaute->radicalCabecalho(ano, bimestre)).toLatin1();
        EXPECT_TRUE(linhas.first().startsWith(cabecalho)) << linhas.first().left(40).toStdString();
        const texto::TabelaRegistros& tipos = texto::TabelaRegistros::instancia();
        EXPECT_EQ(linhas.first().size(), tipos.tipo(leiaute->nomeCabecalho(), ano.toInt()).comprimento);
        EXPECT_TRUE(linhas.last().startsWith(leiaute->tipoRodape.toLatin1()))
            << linhas.last().left(40).toStdString();
        EXPECT_EQ(linhas.last().size(), tipos.tipo(leiaute->nomeRodape(), ano.toInt()).comprimento);
    }

    // The run ended clean: every file the boxes ask for written without
    // errors and framed as its layout says, no log, no warning on the way,
    // the fleet's workbook and the annex 14 pair valid.
    void confereLimpa(const QString& ano, const QString& bimestre, const QString& esquema14) const {
        const QString principal14 =
            QStringLiteral("123_%1%2").arg(bimestre.toInt() * 2, 2, 10, QLatin1Char('0')).arg(ano);
        // The fleet's workbook comes from the current generator only: the
        // older one (up to 2023) leaves its box unread.
        const QString planilha = QStringLiteral("VEICULOS_%1.XLSX").arg(ano);
        QStringList mensagens{QStringLiteral("Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?"),
                              QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?"),
                              QStringLiteral("Arquivos Gerados com Sucesso!")};
        if (ano.toInt() >= 2024) {
            mensagens.insert(1, QStringLiteral("Arquivo %1 exportado com sucesso!").arg(planilha));
            EXPECT_GT(QFileInfo(saida(planilha)).size(), 0);
        }
        EXPECT_EQ(m_dialogs.texts().join(u'|').toStdString(), mensagens.join(u'|').toStdString());
        const texto::ListaArquivos& lista = m_form->lista();
        QStringList escritos, esperados;
        for (const char* radical : kArquivos)
            esperados << QLatin1String(radical) +
                             (radical[0] == 'A' && radical[1] != 'N' ? ano + bimestre : QString()) +
                             QStringLiteral(".txt");
        // Then the files written by other ways than a text file, in name order.
        esperados << principal14 + QStringLiteral("_Anexo14.xml")
                  << principal14 + QStringLiteral("_Anexo14DadosComplementares.xml");
        if (ano.toInt() >= 2024)
            esperados << planilha;
        for (int i = 0; i < lista.quantidade(); ++i)
            escritos << lista.linha(i).arquivo;
        EXPECT_EQ(escritos, esperados) << escritos.join(u' ').toStdString();
        for (int i = 0; i < lista.quantidade(); ++i) {
            const texto::ListaArquivos::Linha& linha = lista.linha(i);
            EXPECT_EQ(linha.status, texto::StatusArquivo::Sucesso)
                << linha.arquivo.toStdString() << ": " << texto::textoStatus(linha.status).toStdString();
            if (linha.arquivo.endsWith(QLatin1String(".txt")))
                confereMoldura(linha, ano, bimestre);
        }
        semLogsDeErro();
        EXPECT_TRUE(test::validatesAgainstSchema(saida(principal14 + QStringLiteral("_Anexo14.xml")),
                                                 esquema(esquema14)));
        EXPECT_TRUE(test::validatesAgainstSchema(
            saida(principal14 + QStringLiteral("_Anexo14DadosComplementares.xml")),
            esquema(QStringLiteral("anexo14_complementar.xsd"))));
    }

    std::unique_ptr<texto::TFrmGerarArquivos> m_form;
    QTimer m_previas;
};

class DemoArquivosTexto2024 : public DemoArquivosTexto {
protected:
    DemoArquivosTexto2024()
        : DemoArquivosTexto(2024) {}
};

class DemoArquivosTexto2023 : public DemoArquivosTexto {
protected:
    DemoArquivosTexto2023()
        : DemoArquivosTexto(2023) {}
};

TEST_F(DemoArquivosTexto2024, TheSixthBimesterAndDecemberRunClean) {
    gera(6, 12);
    confereLimpa(QStringLiteral("2024"), QStringLiteral("06"), QStringLiteral("anexo14.xsd"));
}

TEST_F(DemoArquivosTexto2023, ABimesterOfTheOlderLayoutRunsClean) {
    gera(6, 12);
    confereLimpa(QStringLiteral("2023"), QStringLiteral("06"), QStringLiteral("anexo14_anterior.xsd"));
}

// The schema of each document the XML chooser writes.
const struct {
    const char* arquivo;
    const char* esquema;
} kDocumentos[] = {
    {"PPA.XML", "ppa.xsd"},
    {"LDO.XML", "ldo2023.xsd"},
    {"LOA.XML", "loa.xsd"},
    {"creditos_suplementar.XML", "creditos_suplementar.xsd"},
    {"creditos_especiais.XML", "creditos_sem_dotacao.xsd"},
    {"creditos_extraordinarios.XML", "creditos_extraordinarios.xsd"},
    {"Contas_Anuais.XML", "contas_anuais.xsd"},
};

class DemoDocumentosXml : public DemoTest {
protected:
    DemoDocumentosXml()
        : DemoTest(2024) {
        xml::RegistraGeradoresCredito();
        xml::RegistraGeradoresPPA();
        xml::RegistraGeradorLOA();
        xml::RegistraGeradorLDO();
        xml::RegistraGeradoresLDO2023();
        xml::RegistraGeradorContasAnuais();
    }

    xml::RegistroGeradoresTemporario m_registro;
};

TEST_F(DemoDocumentosXml, EveryDocumentOfferedFor2024IsWrittenCleanAndValid) {
    xml::TFrmGeraXML form;
    form.show();
    form.edtLocal->setText(m_saida.path() + u'/');
    for (QCheckBox* caixa : {form.CkPPA, form.CkLDO, form.CkLOA, form.CkAnuais, form.CkCreditoSuplementar,
                             form.CkCreditoEspecial, form.CkCreditoExtra}) {
        if (caixa->isEnabled())
            caixa->setChecked(true);
    }
    form.bim_ref->setCurrentIndex(11); // the credits of December

    QTest::mouseClick(form.gerar, Qt::LeftButton);

    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Arquivo gerado com sucesso")})
        << m_dialogs.texts().join(u'|').toStdString();
    semLogsDeErro();
    QStringList escritos =
        QDir(m_saida.path()).entryList({QStringLiteral("*.XML"), QStringLiteral("*.xml")}, QDir::Files);
    for (const auto& d : kDocumentos) {
        const QString arquivo = QLatin1String(d.arquivo);
        SCOPED_TRACE(d.arquivo);
        EXPECT_TRUE(escritos.removeOne(arquivo)) << "not written";
        if (QFile::exists(saida(arquivo))) {
            EXPECT_TRUE(test::validatesAgainstSchema(saida(arquivo), esquema(QLatin1String(d.esquema))));
        }
    }
    EXPECT_EQ(escritos, QStringList()) << "documents without a schema to check them by";
}

// Every statement of the resolution's menu that reads the database, printed
// on the demo as the menu prints it for all its entities: each must reach
// its preview without a database error or a message on the way.
class DemoResolucao : public DemoTest {
protected:
    DemoResolucao()
        : DemoTest(2024) {}

    resolucao::ContextoModulo contexto(bool conexao = true) {
        resolucao::ContextoModulo c;
        c._Conexao = conexao ? &m_dm->Conexao : nullptr;
        c._Exercicio = QStringLiteral("2024");
        c.relatorios = &m_relatorios;
        return c;
    }

    // Runs one row's print and checks that it showed one report and nothing else.
    void imprime(const QString& linha, const std::function<void()>& imprimir) {
        SCOPED_TRACE(linha.toStdString());
        const qsizetype antes = m_relatorios.shown.size();
        m_dialogs.clear();
        EXPECT_NO_THROW(imprimir());
        EXPECT_EQ(m_relatorios.shown.size(), antes + 1) << "no report shown";
        EXPECT_TRUE(m_dialogs.entries().isEmpty()) << m_dialogs.texts().join(u'\n').toStdString();
    }

    report::RecordingReportService m_relatorios;
};

TEST_F(DemoResolucao, EveryStatementOfTheMenuPrintsOnTheDemo) {
    const QString entidades = QStringLiteral("1,2,8,9");
    const QString inicio = QStringLiteral("01.01.2024"), fim = QStringLiteral("31.12.2024");
    for (const resolucao::LinhaMenu& linha : resolucao::LinhasMenu()) {
        switch (linha.acao) {
        case resolucao::AcaoLinha::Modulo:
        case resolucao::AcaoLinha::Quadro06:
        case resolucao::AcaoLinha::Modelo20: {
            const QString nome =
                linha.acao == resolucao::AcaoLinha::Modelo20 ? resolucao::ModuloModelo20(2024) : linha.nome;
            const resolucao::FabricaModulo fabrica = resolucao::FabricaDoModulo(nome);
            ASSERT_TRUE(fabrica) << nome.toStdString();
            imprime(linha.demonstrativo, [&] { fabrica(contexto(linha.conexao))->Imprimir(entidades); });
            break;
        }
        case resolucao::AcaoLinha::Quadro02:
        case resolucao::AcaoLinha::Modelo23:
            imprime(linha.demonstrativo, [&] {
                resolucao::TM23 relacao(&m_relatorios);
                relacao._Data = QStringLiteral("31/12/2024");
                relacao._Empresa = entidades;
                relacao._Exercicio = QStringLiteral("2024");
                relacao._Conexao = &m_dm->Conexao;
                if (linha.acao == resolucao::AcaoLinha::Quadro02)
                    relacao.OcultaJustificativa();
                relacao.Imprimir();
            });
            break;
        case resolucao::AcaoLinha::Form:
            // The screens that print a statement of their own, run as their print button runs it.
            if (linha.nome == u"FrmQuadro7") {
                imprime(linha.demonstrativo, [&] {
                    resolucao::TdmQuadro7 quadro(&m_relatorios);
                    quadro._Conexao = &m_dm->Conexao;
                    quadro.Imprimir();
                });
            } else if (linha.nome == u"FrmQuadro08_073_2018") {
                imprime(linha.demonstrativo, [&] {
                    resolucao::TDMQuadro08_073_2018 quadro(&m_relatorios);
                    quadro.CARREGAR_XML();
                    quadro.Imprimir();
                });
            } else if (linha.nome == u"FrmQuadro09_073_2018") {
                imprime(linha.demonstrativo, [&] {
                    resolucao::TDMQuadro09_073_2018 quadro(&m_relatorios);
                    quadro.CARREGAR_XML();
                    quadro.Imprimir();
                });
            } else if (linha.nome == u"FrmProcessosLic") {
                imprime(linha.demonstrativo, [&] {
                    resolucao::TdmProcessoLic quadro(contexto());
                    quadro._PDF = true;
                    quadro.Imprimir(inicio, fim, entidades);
                });
            } else if (linha.nome == u"FrmRelContrato") {
                imprime(linha.demonstrativo, [&] {
                    resolucao::TdmContrato quadro(contexto());
                    quadro._PDF = true;
                    quadro.Imprimir(inicio, fim, entidades);
                });
            } else if (linha.nome == u"FrmAta") {
                imprime(linha.demonstrativo, [&] {
                    resolucao::TdmAta quadro(contexto());
                    quadro._PDF = true;
                    quadro.Imprimir(inicio, fim, entidades);
                });
            } else if (linha.nome == u"FrmAnexo08") {
                imprime(linha.demonstrativo, [&] {
                    resolucao::TAnexo08 mapa(contexto());
                    mapa._PDF = true;
                    mapa.Imprimir(inicio, fim, entidades, m_saida.path());
                });
            }
            break;
        case resolucao::AcaoLinha::Aviso:
        case resolucao::AcaoLinha::Separador:
            break;
        }
    }
}

// The notes the annual accounts number are the ledger's documents as
// "Carregar Notas" copies them: loading them again changes nothing.
TEST_F(DemoResolucao, TheLedgersNotesLoadAsTheyAreStored) {
    const auto notas = [this] {
        dataset::Query q(m_dm->Conexao);
        q.setSql(
            QStringLiteral("SELECT ORIGEM, NUMERONOTA, DESCR_NOTA FROM NOTA_EXPLICATIVA ORDER BY ORIGEM"));
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next())
            linhas << q.fieldByName(u"ORIGEM").asString() + u'|' + q.fieldByName(u"NUMERONOTA").asString() +
                          u'|' + q.fieldByName(u"DESCR_NOTA").asString();
        return linhas;
    };
    const QStringList antes = notas();
    ASSERT_EQ(antes.size(), 6);

    resolucao::TDMNotaExplicativa cadastro(&m_relatorios);
    QObject texto; // the screen's rich-text control, as the register reads it
    cadastro.Tela.RichEdit1 = &texto;
    cadastro.Preencher_Notas();

    EXPECT_EQ(notas(), antes) << notas().join(u'\n').toStdString();
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Dados Carregados com Sucesso")});
}

} // namespace
} // namespace zuvera
