// The demonstration exercise, built as `make demo` builds it, must show the
// module's main job working end to end: every text file the chooser offers
// and every XML document written clean, with no error log, and every
// statement of the resolution menu printed, each with figures of its own.
// Whatever is missing from the demo data shows here, named by the file or
// statement it spoils.
#include "data/global_data.h"
#include "data/tabela_receita.h"
#include "fiscal/rreo/anexo1/rreo_anexo1.h"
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
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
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

// Where the figures of each output of the walk-through are read; an output
// that comes out empty or all zeros fails its case.
enum class Onde {
    Anexo,         // the annex's table after the sixth bimester's run: its money columns
    Arquivo,       // a text file of that run: the money fields of its records
    Secao,         // a section of a document of the XML chooser: its amounts
    Demonstrativo, // a statement of the resolution's menu: the amounts it prints
};

const struct CasoFiguras {
    const char* saida; // the annex, the file's stem, the document, the menu's line
    Onde onde;
    const char* local; // the annex's table; the document's section, or an amount of it
    // What the output shows instead of amounts, when it has none or the
    // demo's ledger has none to give it.
    const char* texto = nullptr;
} kFiguras[] = {
    {"RREO, anexo 1", Onde::Anexo, "ANEXO_RREO_01"},
    {"RREO, anexo 3", Onde::Anexo, "ANEXO_RREO_03"},
    {"RREO, anexo 4", Onde::Anexo, "ANEXO_RREO_04"},
    {"RREO, anexo 6", Onde::Anexo, "ANEXO_RREO_06"},
    {"RREO, anexo 7", Onde::Anexo, "ANEXO_RREO_07"},
    {"RREO, anexo 8", Onde::Anexo, "ANEXO_RREO_08"},
    {"RREO, anexo 9", Onde::Anexo, "ANEXO_RREO_09"},
    {"RREO, anexo 10", Onde::Anexo, "ANEXO_RREO_10"},
    {"RREO, anexo 11", Onde::Anexo, "ANEXO_RREO_11"},
    {"RREO, anexo 12", Onde::Anexo, "ANEXO_RREO_12"},
    // The municipality has no public-private partnership, and says so line by line.
    {"RREO, anexo 13", Onde::Anexo, "ANEXO_RREO_13", "SEM CONTRATOS DE PARCERIA"},
    {"RGF, anexo 1", Onde::Anexo, "ANEXO_RGF_01"},
    {"RGF, anexo 2", Onde::Anexo, "ANEXO_RGF_02"},
    {"RGF, anexo 3", Onde::Anexo, "ANEXO_RGF_03"},
    {"RGF, anexo 4", Onde::Anexo, "ANEXO_RGF_04"},
    {"RGF, anexo 5", Onde::Anexo, "ANEXO_RGF_05"},
    {"ANEXO36", Onde::Arquivo, nullptr},
    {"ANEXO35", Onde::Arquivo, nullptr},
    {"ANEXO33", Onde::Arquivo, nullptr},
    {"ANEXO32", Onde::Arquivo, nullptr},
    {"ANEXO31", Onde::Arquivo, nullptr},
    {"ANEXO30", Onde::Arquivo, nullptr},
    {"ANEXO29", Onde::Arquivo, nullptr},
    {"A1D_", Onde::Arquivo, nullptr},
    {"A1R_", Onde::Arquivo, nullptr},
    {"A03_", Onde::Arquivo, nullptr},
    {"A04_", Onde::Arquivo, nullptr},
    {"A06_", Onde::Arquivo, nullptr},
    {"A07_", Onde::Arquivo, nullptr},
    {"A08_", Onde::Arquivo, nullptr},
    {"A09", Onde::Arquivo, nullptr},
    {"A10", Onde::Arquivo, nullptr},
    {"A11_", Onde::Arquivo, nullptr},
    {"A12_", Onde::Arquivo, nullptr},
    {"A15_", Onde::Arquivo, nullptr},
    {"A16_", Onde::Arquivo, nullptr},
    {"A17_", Onde::Arquivo, nullptr},
    {"A18_", Onde::Arquivo, nullptr},
    {"A19_", Onde::Arquivo, nullptr},
    {"A39_", Onde::Arquivo, nullptr, "SEM CONTRATOS DE PARCERIA"},
    {"PPA.XML", Onde::Secao, "programas"},
    {"LDO.XML", Onde::Secao, "programas01"},
    {"LDO.XML", Onde::Secao, "riscosFiscaisProvidencias02"},
    {"LDO.XML", Onde::Secao, "metasAnuais03"},
    // Written as zeros but its net current revenue, whatever the data.
    {"LDO.XML", Onde::Secao, "metasExerciciosAnteriores04"},
    {"LDO.XML", Onde::Secao, "metasComparadas05"},
    {"LDO.XML", Onde::Secao, "evolucaoPL06"},
    {"LDO.XML", Onde::Secao, "alienacaoAtivo07"},
    {"LDO.XML", Onde::Secao, "avaliacaoRPPS08"},
    {"LDO.XML", Onde::Secao, "projecaoRPPS09"},
    {"LDO.XML", Onde::Secao, "renunciaReceitas10"},
    {"LDO.XML", Onde::Secao, "margemExpansaoDespesas11"},
    {"LOA.XML", Onde::Secao, "anexo01"},
    {"LOA.XML", Onde::Secao, "receitaTributaria"},
    {"LOA.XML", Onde::Secao, "despesaPessoalEncargosSociais"},
    {"LOA.XML", Onde::Secao, "anexo02"},
    {"LOA.XML", Onde::Secao, "anexo06"},
    {"LOA.XML", Onde::Secao, "anexo07"},
    {"LOA.XML", Onde::Secao, "anexo08"},
    {"LOA.XML", Onde::Secao, "anexo09"},
    {"creditos_suplementar.XML", Onde::Secao, "creditosSuplementares"},
    {"creditos_especiais.XML", Onde::Secao, "creditosEspeciais"},
    {"creditos_extraordinarios.XML", Onde::Secao, "creditosExtraordinarios"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo01"},
    {"Contas_Anuais.XML", Onde::Secao, "receitaTributaria"},
    {"Contas_Anuais.XML", Onde::Secao, "despesaPessoalEncargosSociais"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo02"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo06"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo07"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo08"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo09"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo10"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo11"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo12"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo13"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo14"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo15"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo16"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo17"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo18"},
    {"Contas_Anuais.XML", Onde::Secao, "anexo19"},
    {"Contas_Anuais.XML", Onde::Secao, "quadro01"},
    {"Contas_Anuais.XML", Onde::Secao, "quadro02"},
    {"Contas_Anuais.XML", Onde::Secao, "quadro03"},
    {"Contas_Anuais.XML", Onde::Secao, "quadro04"},
    {"Contas_Anuais.XML", Onde::Secao, "quadro05"},
    {"Contas_Anuais.XML", Onde::Secao, "quadro08"},
    {"Contas_Anuais.XML", Onde::Secao, "quadro09"},
    // A report the court asks for and the municipality never fills; the notes.
    {"Contas_Anuais.XML", Onde::Secao, "quadro10", "NÃO CONTÉM RELATÓRIO"},
    {"Contas_Anuais.XML", Onde::Secao, "quadro11", "decretos 41 a 43"},
    {"Contas_Anuais.XML", Onde::Secao, "quadro12"},
    {"Quadro 02", Onde::Demonstrativo, nullptr},
    {"Quadro 03", Onde::Demonstrativo, nullptr},
    {"Quadro 04", Onde::Demonstrativo, nullptr},
    {"Quadro 05", Onde::Demonstrativo, nullptr},
    {"Quadro 06", Onde::Demonstrativo, nullptr},
    {"Quadro 07", Onde::Demonstrativo, nullptr},
    {"Quadro 08", Onde::Demonstrativo, nullptr},
    {"Quadro 09", Onde::Demonstrativo, nullptr},
    {"Quadro 11", Onde::Demonstrativo, nullptr},
    {"Quadro 12", Onde::Demonstrativo, nullptr},
    {"Quadro 13", Onde::Demonstrativo, nullptr, "ATA 1/2024"},
    {"Modelo 05", Onde::Demonstrativo, nullptr, "1234-5"},
    {"Modelo 06", Onde::Demonstrativo, nullptr},
    {"Modelo 07", Onde::Demonstrativo, nullptr},
    {"Modelo 08", Onde::Demonstrativo, nullptr},
    {"Modelo 20", Onde::Demonstrativo, nullptr},
    {"Modelo 21", Onde::Demonstrativo, nullptr},
    {"Modelo 22", Onde::Demonstrativo, nullptr},
    {"Modelo 23", Onde::Demonstrativo, nullptr},
};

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

// A record's money field holds a figure: any digit but zero.
bool campoComValor(const QByteArray& campo) {
    for (char c : campo) {
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

// The record type of a line of a file: the one of the file's types for the
// exercise with the line's width whose constant fields the line carries
// (the longest such match).
const texto::TipoRegistro* tipoDaLinha(const texto::LeiauteArquivo& leiaute, const QByteArray& linha,
                                       int ano) {
    const texto::TabelaRegistros& tabela = texto::TabelaRegistros::instancia();
    const QString prefixo = leiaute.prefixo + u' ';
    const texto::TipoRegistro* melhor = nullptr;
    qsizetype constantes = -1;
    QStringList vistos;
    for (const texto::TipoRegistro* declarado : tabela.todos()) {
        if (!declarado->nome.startsWith(prefixo) || vistos.contains(declarado->nome))
            continue;
        vistos << declarado->nome;
        const texto::TipoRegistro* tipo = nullptr;
        try {
            tipo = &tabela.tipo(declarado->nome, ano);
        } catch (const std::logic_error&) {
            continue; // not yet declared in this exercise
        }
        if (tipo->comprimento != linha.size())
            continue;
        qsizetype casados = 0;
        bool confere = true;
        for (const texto::CampoRegistro& campo : tipo->campos) {
            if (campo.tipo != texto::TipoCampo::Constante)
                continue;
            const QByteArray constante = campo.constante.toLatin1();
            confere = linha.mid(campo.posicao - 1, constante.size()) == constante;
            if (!confere)
                break;
            casados += constante.size();
        }
        if (confere && casados > constantes) {
            melhor = tipo;
            constantes = casados;
        }
    }
    return melhor;
}

// The amounts of a document's section: its numeric leaves but codes,
// numbers, dates and years. Tells how many of them are not zero, -1 when
// the section is missing.
int valoresDaSecao(const QString& arquivo, const QString& secao) {
    QFile f(arquivo);
    QDomDocument documento;
    if (!f.open(QIODevice::ReadOnly) || !documento.setContent(&f))
        return -1;
    const QDomNodeList secoes = documento.elementsByTagName(secao);
    if (secoes.isEmpty())
        return -1;
    static const QRegularExpression valor(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    static const QRegularExpression naoValor(
        QStringLiteral(
            "^(codigo|numero|cpf|cnpj|ano|data|fonte|banco|conta|agencia|tipo|classificacao|mes|cep)"),
        QRegularExpression::CaseInsensitiveOption);
    int naoNulos = 0;
    QList<QDomElement> pendentes{secoes.at(0).toElement()};
    while (!pendentes.isEmpty()) {
        const QDomElement e = pendentes.takeLast();
        if (e.firstChildElement().isNull()) {
            const QString texto = e.text().trimmed();
            if (valor.match(texto).hasMatch() && !naoValor.match(e.tagName()).hasMatch() &&
                texto.toDouble() != 0)
                ++naoNulos;
        }
        for (QDomElement filho = e.firstChildElement(); !filho.isNull(); filho = filho.nextSiblingElement())
            pendentes << filho;
    }
    return naoNulos;
}

// The section holds the text in one of its elements.
bool secaoComTexto(const QString& arquivo, const QString& secao, const QString& texto) {
    QFile f(arquivo);
    QDomDocument documento;
    if (!f.open(QIODevice::ReadOnly) || !documento.setContent(&f))
        return false;
    const QDomNodeList secoes = documento.elementsByTagName(secao);
    return !secoes.isEmpty() && secoes.at(0).toElement().text().contains(texto);
}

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

    // Every annex the run computed and every file it wrote shows figures:
    // some money column of the annex's table, some money field of the
    // file's records that is not zero. A file without money fields shows
    // records besides its frame.
    void confereFiguras(const QString& ano, const QString& bimestre) const {
        // No file computes RREO annex 1: the RREO menu does, as here.
        fiscal::rreo::TDM_RREO_ANEXO1 anexo1(
            m_dm->Conexao, fiscal::ParametrosPeriodo::doBimestre(ano.toInt(), bimestre.toInt()));
        EXPECT_TRUE(anexo1.CALCULA_ANEXO1(false)) << anexo1.mensagem().toStdString();
        const texto::ListaArquivos& lista = m_form->lista();
        for (const CasoFiguras& caso : kFiguras) {
            SCOPED_TRACE(caso.saida);
            if (caso.onde == Onde::Anexo) {
                if (caso.texto) {
                    EXPECT_GT(linhasComDescricao(QLatin1String(caso.local), QString::fromUtf8(caso.texto)),
                              0);
                } else {
                    EXPECT_GT(linhasComValores(QLatin1String(caso.local)), 0)
                        << caso.local << " is empty or all zeros";
                }
                continue;
            }
            if (caso.onde != Onde::Arquivo)
                continue;
            const QString radical = QLatin1String(caso.saida);
            QString arquivo;
            for (int i = 0; i < lista.quantidade(); ++i) {
                if (lista.linha(i).arquivo.startsWith(radical))
                    arquivo = lista.linha(i).arquivo;
            }
            ASSERT_FALSE(arquivo.isEmpty()) << "not written";
            const texto::LeiauteArquivo* leiaute = nullptr;
            for (const texto::LeiauteArquivo& l : texto::leiautesArquivos()) {
                if (l.radical(ano, bimestre) + QStringLiteral(".txt") == arquivo)
                    leiaute = &l;
            }
            ASSERT_NE(leiaute, nullptr);
            const QByteArray conteudo = test::readBytes(saida(arquivo));
            if (caso.texto) {
                EXPECT_TRUE(conteudo.contains(caso.texto))
                    << arquivo.toStdString() << " lacks " << caso.texto;
                continue;
            }
            QList<QByteArray> linhas = conteudo.split('\n');
            if (!linhas.isEmpty() && linhas.last().isEmpty())
                linhas.removeLast();
            int registros = 0, comValor = 0, camposDeValor = 0;
            for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
                QByteArray linha = linhas[i];
                if (linha.endsWith('\r'))
                    linha.chop(1);
                ++registros;
                const texto::TipoRegistro* tipo = tipoDaLinha(*leiaute, linha, ano.toInt());
                if (!tipo) {
                    ADD_FAILURE() << "line " << i + 1
                                  << " has no record type: " << linha.left(20).toStdString();
                    continue;
                }
                for (const texto::CampoRegistro& campo : tipo->campos) {
                    if (campo.tipo != texto::TipoCampo::Valor &&
                        campo.tipo != texto::TipoCampo::ValorSemSinal)
                        continue;
                    ++camposDeValor;
                    if (campoComValor(linha.mid(campo.posicao - 1, campo.largura)))
                        ++comValor;
                }
            }
            EXPECT_GT(registros, 0) << arquivo.toStdString() << " holds its frame alone";
            if (camposDeValor > 0) {
                EXPECT_GT(comValor, 0) << arquivo.toStdString() << " has every amount at zero";
            }
        }
    }

    // The rows of an annex's table whose description begins with the text.
    int linhasComDescricao(const QString& tabela, const QString& texto) const {
        dataset::Query q(m_dm->Conexao);
        q.setSql(
            QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE DESCRICAO STARTING WITH :TEXTO").arg(tabela));
        q.paramByName(u"TEXTO").setText(texto);
        q.open();
        return q.fieldByName(u"N").asInteger();
    }

    // The rows of an annex's table with some money column (a scaled number
    // or a floating one) not zero.
    int linhasComValores(const QString& tabela) const {
        dataset::Query colunas(m_dm->Conexao);
        colunas.setSql(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS RF INNER JOIN RDB$FIELDS F"
            " ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :TABELA"
            " AND (F.RDB$FIELD_SCALE < 0 OR F.RDB$FIELD_TYPE IN (10, 27))"));
        colunas.paramByName(u"TABELA").setText(tabela);
        colunas.open();
        QStringList condicoes;
        for (colunas.first(); !colunas.eof(); colunas.next())
            condicoes << QStringLiteral("COALESCE(%1, 0) <> 0").arg(colunas.fieldByName(u"NOME").asString());
        if (condicoes.isEmpty())
            return 0;
        dataset::Query q(m_dm->Conexao);
        q.setSql(
            QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2").arg(tabela, condicoes.join(u" OR ")));
        q.open();
        return q.fieldByName(u"N").asInteger();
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
    confereFiguras(QStringLiteral("2024"), QStringLiteral("06"));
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

    // Every section of every document has figures.
    for (const auto& d : kDocumentos) {
        SCOPED_TRACE(d.arquivo);
        QDomDocument documento;
        QFile f(saida(QLatin1String(d.arquivo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly) && documento.setContent(&f));
        QStringList secoes, comCaso;
        for (QDomElement e = documento.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement()) {
            if (!e.firstChildElement().isNull())
                secoes << e.tagName();
        }
        for (const CasoFiguras& caso : kFiguras) {
            if (caso.onde != Onde::Secao || qstrcmp(caso.saida, d.arquivo) != 0)
                continue;
            comCaso << QLatin1String(caso.local);
            SCOPED_TRACE(caso.local);
            const int valores = valoresDaSecao(saida(QLatin1String(d.arquivo)), QLatin1String(caso.local));
            EXPECT_GE(valores, 0) << "section missing";
            if (caso.texto) {
                EXPECT_TRUE(secaoComTexto(saida(QLatin1String(d.arquivo)), QLatin1String(caso.local),
                                          QString::fromUtf8(caso.texto)));
            } else {
                EXPECT_GT(valores, 0) << "every amount at zero";
            }
        }
        for (const QString& secao : secoes)
            EXPECT_TRUE(comCaso.contains(secao)) << secao.toStdString() << " has no case";
    }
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
        if (m_relatorios.shown.size() == antes + 1)
            confereFiguras(linha, m_relatorios.shown.last().report);
    }

    // The statement prints amounts, one of them not zero; one without
    // amounts shows the text its case names.
    static void confereFiguras(const QString& linha, const report::RenderedReport& relatorio) {
        const CasoFiguras* caso = nullptr;
        for (const CasoFiguras& c : kFiguras) {
            if (c.onde == Onde::Demonstrativo && QLatin1String(c.saida) == linha.trimmed())
                caso = &c;
        }
        ASSERT_NE(caso, nullptr) << "no case says where its figures are read";
        static const QRegularExpression valor(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
        int valores = 0;
        bool achou = false;
        for (const report::RenderedPage& pagina : relatorio.pages) {
            for (const report::Primitive& p : pagina.primitives) {
                if (p.kind != report::Primitive::Kind::Text || p.origin != report::Primitive::Origin::Body)
                    continue;
                const QString texto = p.text.trimmed();
                if (caso->texto && texto.contains(QString::fromUtf8(caso->texto)))
                    achou = true;
                if (valor.match(texto).hasMatch() &&
                    texto.contains(QRegularExpression(QStringLiteral("[1-9]"))))
                    ++valores;
            }
        }
        if (caso->texto) {
            EXPECT_TRUE(achou) << "\"" << caso->texto << "\" not shown";
        } else {
            EXPECT_GT(valores, 0) << "no amount but zero";
        }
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

// The relation of unpaid commitments, as Quadro 02 prints it, inscribes
// what the ledger leaves unpaid at the close: 91,000.00 liquidated and
// 86,000.00 not liquidated.
TEST_F(DemoResolucao, TheUnpaidCommitmentsAreTheLedgers) {
    resolucao::TM23 relacao(&m_relatorios);
    relacao._Data = QStringLiteral("31/12/2024");
    relacao._Empresa = QStringLiteral("1,2,8,9");
    relacao._Exercicio = QStringLiteral("2024");
    relacao._Conexao = &m_dm->Conexao;
    relacao.OcultaJustificativa();
    relacao.Imprimir();
    ASSERT_EQ(m_relatorios.shown.size(), 1);
    const report::RenderedReport& relatorio = m_relatorios.shown.first().report;
    QStringList textos;
    for (qsizetype i = 0; i < relatorio.pageCount(); ++i)
        textos << relatorio.pageTexts(i);
    for (const char* total : {"91.000,00", "86.000,00"})
        EXPECT_TRUE(textos.contains(QLatin1String(total))) << total;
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
