/*
 * Runs the XML submission driver end to end without a real screen: ticked boxes, typed text and
 * progress bars live in maps, dialogs are recorded, and the database sits in a temporary
 * installation. Most tests open an exercise, register generators, store the packets they need,
 * tick boxes and call Gerar. They then compare the diary written by the fake generators with the
 * dialog texts and the history of the second bar. Generators reach the driver only through the
 * registry, so registration must come before the run. The last test swaps the fakes for the credit
 * generators and compares the files written.
 */
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "platform/dataset/connection.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/xml/budget/creditos_fixture.h"
#include "submission/xml/budget/registro_creditos.h"
#include "submission/xml/driver_xml.h"
#include "submission/xml/erro_xml.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

// The XML drivers with generators that record what they are given, on a
// screen of plain values.
namespace zuvera::xml {
namespace {

// Decodes UTF-8, so that accented literals in the tables compare equal to the driver's messages,
// character by character.
QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// The two closing messages. The tests compare the whole list of dialogs, so one extra or missing
// message fails them.
const QString kSucesso = QStringLiteral("Arquivo gerado com sucesso");
// Also expected when a document was skipped or the run stopped early, even where no generator
// reported a fault.
const QString kErros = QStringLiteral("Existem arquivos gerados com erros.\rVerifique o arquivo de LOG "
                                      "gerado no mesmo caminho do arquivo XML.");

// Each control is a map entry keyed by the number of its ControleTela value. A control that was
// not set reads as empty text, unticked, or a bar at 0 of 0. Tests write the maps directly to play
// the user and read them afterwards to see what the driver did.
class TelaDeTeste final : public TTela {
public:
    struct Barra {
        int posicao = 0;
        int maximo = 0;
    };

    QString texto(ControleTela c) const override { return textos.value(int(c)); }
    void defineTexto(ControleTela c, const QString& t) override { textos[int(c)] = t; }
    void foco(ControleTela c) override { focado = int(c); }
    // An unset list answers -1, which the driver has to take as no selection.
    int indice(ControleTela c) const override { return indices.value(int(c), -1); }
    bool marcado(ControleTela c) const override { return marcadas.contains(int(c)); }
    int posicao(ControleTela c) const override { return barras.value(int(c)).posicao; }
    int maximo(ControleTela c) const override { return barras.value(int(c)).maximo; }
    // Only changes made through this call enter the history. A test that presets barras directly
    // leaves no trace in historicoP2.
    void defineBarra(ControleTela c, int p, int m) override {
        barras[int(c)] = {p, m};
        if (c == ControleTela::p2)
            historicoP2 << QStringLiteral("%1/%2").arg(p).arg(m);
    }

    void marca(std::initializer_list<ControleTela> caixas) {
        for (ControleTela c : caixas)
            marcadas.insert(int(c));
    }

    QMap<int, QString> textos;
    QMap<int, int> indices;
    QSet<int> marcadas;
    QMap<int, Barra> barras;
    // Each entry is position/maximum, such as "3/7", in the order the driver set them.
    QStringList historicoP2;
    // Stays -1 until the driver moves the focus, so a test can tell that no control was focused.
    int focado = -1;
};

// What each fake generator does when it runs.
struct Comportamento {
    // Number of faults to report, numbered from 1 up to this value; 0 reports none.
    int erros = 0;
    // Runs after the faults are reported and before the generator returns. It may change the
    // screen or throw; empty means nothing happens.
    std::function<void()> durante;
};

// Writes no XML. It keeps references to the fixture's diary and to its own behaviour entry, so
// both must outlive it, and a behaviour changed after registration still takes effect on the next
// run.
class GeradorGravado final : public TGeradorXML {
public:
    GeradorGravado(TDM& dm, QString nome, QStringList& diario, const Comportamento& c)
        : TGeradorXML(dm)
        , m_nome(std::move(nome))
        , m_diario(diario)
        , m_comportamento(c) {}

    QString Gera() {
        // Written before anything can throw, so even a failing generator leaves its entry. With an
        // empty month the line ends in a space, as in "PPA 2024 <folder>/ ".
        m_diario << m_nome + u' ' + _Exercicio + u' ' + _Local + u' ' + _Mes;
        OnAtualiza(nullptr, true);
        // The 3 given here is what the first test finds as the maximum of p1 when the run is over.
        OnBar1(nullptr, false, 3);
        OnBar1(nullptr, true, 0);
        // The counter is passed as text and again as the two last numbers. Fault 1 is therefore
        // logged as "Registro:1" with "Campo Vazio", and fault 2 as "Registro:2" with "Tabela
        // Vazia".
        for (int i = 1; i <= m_comportamento.erros; ++i)
            OnErro(nullptr, m_nome + QStringLiteral("_XML"), QString::number(i), QStringLiteral("CPF"),
                   m_nome, QStringLiteral("TABELA"), i, i);
        // Comes after the fault loop, so an exception thrown here finds the faults already
        // reported.
        if (m_comportamento.durante)
            m_comportamento.durante();
        return m_nome + QStringLiteral(".XML");
    }

private:
    QString m_nome;
    QStringList& m_diario;
    const Comportamento& m_comportamento;
};

// The names fit an exercise of 2024, since the first one carries that year. The order matters too:
// the missing packet test pairs each position with the message at the same position in its own
// list.
const QStringList kPacotes2023{QStringLiteral("OXBQJ_QUADRO7_2024.XML"), QStringLiteral("BG_ANEXO_12.XML"),
                               QStringLiteral("BF_ANEXO13_DISP.XML"), QStringLiteral("BP_ANEXO14_PATLIQ.XML"),
                               QStringLiteral("DVP_ANEXO15_QUALIT.XML")};

// Owns everything a run touches. The data module and the driver are null until abre is called, so
// every use of them has to follow it.
class DriverXmlTest : public ::testing::Test {
protected:
    // The driver is dropped before the data module it was built on.
    ~DriverXmlTest() override {
        m_driver.reset();
        m_dm.reset();
    }

    // The exercise's database with the client's entity; the driver of the
    // exercise on the screen, the folder typed in.
    void abre(int ano, const QVariant& codaudesp = QStringLiteral("42"), bool entidade = true,
              const QString& exercicio = {}) {
        // Released from the user down to what it uses, so that a test may call abre again and
        // start on a fresh database. The screen, the output folder and the diary are not renewed
        // here.
        m_driver.reset();
        m_dm.reset();
        m_installation.reset();
        m_installation = std::make_unique<test::TempInstallation>(ano);
        const QString banco = m_installation->addDatabase(ano);
        {
            // The block closes this connection before the data module is created, and the rows are
            // in place by then.
            dataset::Connection c(ParametrosConexao(banco));
            test::insertRow(
                c, QStringLiteral("CADCLI"),
                {{QStringLiteral("MEXER"), exercicio.isEmpty() ? QString::number(ano) : exercicio},
                 {QStringLiteral("EMPRESA"), 1}});
            // Leaving the row out gives the case of no entity at all, which differs from an entity
            // whose code is null.
            if (entidade)
                test::insertRow(c, QStringLiteral("TABEMPRESA"),
                                {{QStringLiteral("EMPRESA"), 1},
                                 {QStringLiteral("NOME"), QStringLiteral("Prefeitura")},
                                 {QStringLiteral("CODAUDESP"), codaudesp},
                                 {QStringLiteral("CPF_AUTORID"), QStringLiteral("123.456.789-09")}});
        }
        m_dm = std::make_unique<TDM>();
        // The driver is chosen from the same text that went into CADCLI, while ano alone picks the
        // database. Text that is not a number selects the driver for exercise 0.
        m_driver = DriverDoExercicio(
            *m_dm, ExercicioNumerico(exercicio.isEmpty() ? QString::number(ano) : exercicio));
        // The driver holds only the address of m_tela. Assigning a new TelaDeTeste to that member
        // keeps the address valid.
        m_driver->Tela = &m_tela;
        // The blanks around the folder are deliberate: the diary entries and PegaLocal are
        // expected to give the folder back without them.
        m_tela.textos[int(ControleTela::edtlocal)] = u' ' + pasta() + u' ';
        // A leftover file name, so that finding "Arquivo Atual" after a run shows that the label
        // was really reset.
        m_tela.textos[int(ControleTela::lblArquivo)] = QStringLiteral("LOA.XML");
    }

    // Ends in a slash, so file names can be appended directly.
    QString pasta() const { return m_saida.path() + u'/'; }

    // Fake generators for every document.
    void registraTodos() {
        // Each name serves three ends: the key into m_comportamento, the first word of the diary
        // line and the stem of the fault log's name.
        const std::pair<DocumentoEnvio, const char*> documentos[] = {
            {DocumentoEnvio::PPA, "PPA"},
            {DocumentoEnvio::LDO, "LDO"},
            {DocumentoEnvio::LOA, "LOA"},
            {DocumentoEnvio::CreditoSuplementar, "CA_Supl"},
            {DocumentoEnvio::CreditoEspecial, "CA_Especial"},
            {DocumentoEnvio::CreditoExtraordinario, "CA_Extra"},
            {DocumentoEnvio::ContasAnuais, "CONTAS_ANUAIS"},
        };
        for (const auto& [documento, nome] : documentos)
            registra(documento, s(nome));
    }

    // Without limits the registration covers every exercise. Registering the same document again
    // is allowed, and the later entry wins where ranges overlap.
    void registra(DocumentoEnvio documento, const QString& nome, int primeiro = INT_MIN,
                  int ultimo = INT_MAX) {
        // The factory runs when the driver asks for the generator, not here. It captures the
        // fixture, so it must not be called after the fixture is gone.
        RegistraGeradorXML(documento, primeiro, ultimo, [this, documento, nome](TDM& dm) {
            // Indexing creates a default entry, with no faults and no action, when the test set
            // none. References into a std::map survive later insertions, so the generator can hold
            // on to it until the map is cleared.
            auto g = std::make_unique<GeradorGravado>(dm, nome, m_diario, m_comportamento[nome]);
            // Taken before the pointer is moved away. Moving a unique_ptr leaves the object where
            // it is, so p stays valid as long as the GeradorEnvio owns the generator.
            GeradorGravado* p = g.get();
            GeradorEnvio envio{std::move(g), [p] { return p->Gera(); }, {}};
            // Only the LDO gets a structure check. The result is read when the check runs, so a
            // test can change m_estruturaLdo between runs without registering again: 0 lets the
            // document through, 7 and 11 hold it back.
            if (documento == DocumentoEnvio::LDO)
                envio.verificaLDO = [this, nome] {
                    m_diario << QStringLiteral("verifica ") + nome;
                    return m_estruturaLdo;
                };
            return envio;
        });
    }

    // Writes through the data module's connection, so it must follow abre. A second abre brings a
    // new database, and the packets have to be stored again.
    void guarda(const QStringList& pacotes) {
        for (const QString& nome : pacotes)
            test::insertRow(m_dm->Conexao, QStringLiteral("XMLFORFILES"),
                            {{QStringLiteral("PK_XMLFORFILES"), -1},
                             {QStringLiteral("NOMEARQUIVO"), nome},
                             {QStringLiteral("ARQUIVO"), QByteArray("<DATAPACKET/>")},
                             {QStringLiteral("DB"), 1}});
    }

    void marcaTodos() {
        m_tela.marca({ControleTela::CkPPA, ControleTela::CKLDO, ControleTela::CkLOA, ControleTela::CkAnuais,
                      ControleTela::CkCreditoSuplementar, ControleTela::CkCreditoEspecial,
                      ControleTela::CkCreditoExtra});
    }

    // The screen as every run leaves it.
    void esperaTelaZerada() {
        // Only the label and the positions are checked. The maxima are left out because they
        // depend on how far the run got, and tests that care check them apart.
        EXPECT_EQ(m_tela.texto(ControleTela::lblArquivo), QStringLiteral("Arquivo Atual"));
        EXPECT_EQ(m_tela.posicao(ControleTela::p1), 0);
        EXPECT_EQ(m_tela.posicao(ControleTela::p2), 0);
    }

    // A file that cannot be opened gives "(ausente)", which keeps a missing log apart from an
    // empty one. The bytes are read as Latin-1, where each accented letter is a single byte.
    QString leLog(const QString& nome) const {
        QFile f(pasta() + nome);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("(ausente)");
    }

    RegistroGeradoresTemporario m_registro;
    std::unique_ptr<test::TempInstallation> m_installation;
    ui::DialogRecorder m_dialogs;
    QTemporaryDir m_saida;
    std::unique_ptr<TDM> m_dm;
    TelaDeTeste m_tela;
    std::unique_ptr<TDMGeraXMLBase> m_driver;
    QStringList m_diario;
    // A std::map and not a hash, because the generators keep references to its values while other
    // entries may be added.
    std::map<QString, Comportamento> m_comportamento;
    int m_estruturaLdo = 0;
};

TEST_F(DriverXmlTest, EveryTickedDocumentRunsInItsOrderWithTheRunsInputs) {
    abre(2024);
    registraTodos();
    guarda(kPacotes2023);
    marcaTodos();
    // The list counts from 0, so index 2 becomes month "03".
    m_tela.indices[int(ControleTela::bim_ref)] = 2;
    // Stale values from an earlier use: the run has to replace both the 5 and the 9.
    m_tela.barras[int(ControleTela::p1)] = {5, 9};

    EXPECT_TRUE(m_driver->Gerar());

    const QString p = pasta();
    // The LDO structure check falls directly before the LDO itself, after the PPA is done. Only
    // the three credit documents receive the month; the others get an empty one.
    EXPECT_EQ(m_diario, (QStringList{
                            QStringLiteral("PPA 2024 ") + p + u' ',
                            QStringLiteral("verifica LDO"),
                            QStringLiteral("LDO 2024 ") + p + u' ',
                            QStringLiteral("LOA 2024 ") + p + u' ',
                            QStringLiteral("CA_Supl 2024 ") + p + QStringLiteral(" 03"),
                            QStringLiteral("CA_Especial 2024 ") + p + QStringLiteral(" 03"),
                            QStringLiteral("CA_Extra 2024 ") + p + QStringLiteral(" 03"),
                            QStringLiteral("CONTAS_ANUAIS 2024 ") + p + u' ',
                        }));
    EXPECT_EQ(m_driver->M1, QStringLiteral("03"));
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
    // Emptied, given one part per document, moved once per document, reset.
    EXPECT_EQ(m_tela.historicoP2,
              (QStringList{s("0/0"), s("0/1"), s("0/2"), s("0/3"), s("0/4"), s("0/5"), s("0/6"), s("0/7"),
                           s("1/7"), s("2/7"), s("3/7"), s("4/7"), s("5/7"), s("6/7"), s("7/7"), s("0/7")}));
    esperaTelaZerada();
    EXPECT_EQ(m_tela.maximo(ControleTela::p1), 3);
    EXPECT_EQ(m_driver->ERROS, 0);
}

TEST_F(DriverXmlTest, NoBoxTickedEndsInSuccessWithAnEmptyBar) {
    abre(2024);
    registraTodos();
    // Neither the missing packets nor the unselected month matter here, since no box that needs
    // them is ticked.
    EXPECT_TRUE(m_driver->Gerar());
    EXPECT_TRUE(m_diario.isEmpty());
    EXPECT_EQ(m_tela.maximo(ControleTela::p2), 0);
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
    esperaTelaZerada();
}

// The checks before any document: each stops the run with its message
// alone and the screen reset.
TEST_F(DriverXmlTest, FolderEntityCodeAndCreditMonthAreCheckedFirst) {
    // No case selects a month, so the first three also show that the folder and entity checks come
    // before the month check: otherwise the month's message would appear instead.
    const struct {
        const char* nome;
        int ano;
        QVariant codaudesp;
        bool entidade;
        bool pastaVazia;
        QString mensagem;
    } casos[] = {
        {"pasta em branco", 2024, QStringLiteral("42"), true, true,
         s("Caminho onde os Arquivos serão gerados Obrigatório!")},
        {"código em branco", 2024, QVariant(), true, false,
         s("Preencha o(s) código(s) da(s) entidade(s). Cadastro de Entidades, campo Cód. XML.")},
        {"sem entidade", 2024, QStringLiteral("42"), false, false,
         s("Preencha o(s) código(s) da(s) entidade(s). Cadastro de Entidades, campo Cód. XML.")},
        {"crédito sem mês", 2024, QStringLiteral("42"), true, false,
         s("Selecione o mês dos arquivos de crédito em \"Mês p/ Arq. Crédito\".")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        m_dialogs.clear();
        m_diario.clear();
        // Must come before abre, which types the folder into the new screen.
        m_tela = TelaDeTeste();
        abre(caso.ano, caso.codaudesp, caso.entidade);
        registraTodos();
        guarda(kPacotes2023);
        marcaTodos();
        // Blanks alone count as no folder, because the text is trimmed before it is tested.
        if (caso.pastaVazia)
            m_tela.textos[int(ControleTela::edtlocal)] = QStringLiteral("   ");
        // The position must go back to 0 while the maximum stays 4. A run that passes the checks
        // would have emptied the bar to 0/0 first.
        m_tela.barras[int(ControleTela::p2)] = {2, 4};

        EXPECT_FALSE(m_driver->Gerar());

        EXPECT_EQ(m_dialogs.texts(), QStringList{caso.mensagem});
        EXPECT_TRUE(m_diario.isEmpty());
        // Only the folder check sends the user to a control; the other failures leave the focus
        // alone.
        EXPECT_EQ(m_tela.focado, caso.pastaVazia ? int(ControleTela::edtlocal) : -1);
        esperaTelaZerada();
        EXPECT_EQ(m_tela.maximo(ControleTela::p2), 4);
    }
}

TEST_F(DriverXmlTest, TheCreditMonthIsKeptFromRunToRun) {
    abre(2024);
    registraTodos();
    m_tela.marca({ControleTela::CkCreditoEspecial});
    // One driver serves all four runs. Index 2 gives "03"; with nothing selected the driver keeps
    // that "03" instead of refusing; index 11 then gives "12" and index 0 gives "01".
    const struct {
        int indice;
        const char* mes;
    } execucoes[] = {{2, "03"}, {-1, "03"}, {11, "12"}, {0, "01"}};
    for (const auto& e : execucoes) {
        m_tela.indices[int(ControleTela::bim_ref)] = e.indice;
        m_diario.clear();
        EXPECT_TRUE(m_driver->Gerar());
        EXPECT_EQ(m_diario, QStringList{QStringLiteral("CA_Especial 2024 ") + pasta() + u' ' + s(e.mes)});
    }
}

TEST_F(DriverXmlTest, ReportedFaultsGoToTheLogOfTheRunsFolder) {
    abre(2024);
    registraTodos();
    m_tela.marca({ControleTela::CkPPA, ControleTela::CkLOA});
    m_comportamento[QStringLiteral("PPA")].erros = 2;
    // The user types in the folder edit while the document is built.
    m_comportamento[QStringLiteral("PPA")].durante = [this] {
        // The logs are still expected in the first folder, and so is the one of the LOA, which
        // runs after this change. The run must therefore read the folder once, at its start.
        m_tela.textos[int(ControleTela::edtlocal)] = QStringLiteral("/outra/");
    };
    m_comportamento[QStringLiteral("LOA")].erros = 1;

    // True means that the run went through its checks and ended normally, not that the documents
    // are free of faults.
    EXPECT_TRUE(m_driver->Gerar());

    // Faults add up over the documents of a run: 2 from the PPA and 1 from the LOA.
    EXPECT_EQ(m_driver->ERROS, 3);
    // Each document has its own log, here with the PPA's two faults alone. The escapes are the
    // Latin-1 bytes of the two accented letters, and lines end in CR LF.
    EXPECT_EQ(leLog(QStringLiteral("log_erro_PPA.dat")),
              QString::fromLatin1("Registro:1  Descri\xe7\xe3o do Erro: Campo Vazio  (Campo:CPF)  \r\n"
                                  "Registro:2  Descri\xe7\xe3o do Erro: Tabela Vazia  (Campo:CPF)  \r\n"));
    EXPECT_EQ(leLog(QStringLiteral("log_erro_LOA.dat")),
              QString::fromLatin1("Registro:1  Descri\xe7\xe3o do Erro: Campo Vazio  (Campo:CPF)  \r\n"));
    EXPECT_EQ(m_dialogs.texts(), QStringList{kErros});
}

TEST_F(DriverXmlTest, AnIncompleteLdoIsToldAndTheRunGoesOnWithoutSuccess) {
    const struct {
        int estrutura;
        QString mensagem;
    } casos[] = {
        {7,
         s("LDO 07-RPPS está com estrutura inválida.\rSolução: Acesse Módulo PPA >> Programas LDO >> Digit. "
           "Anexos \r Marque o flag 07-RPPS e clique em Importar para atualizar a tabela.")},
        {11, s("LDO 11-Riscos está com estrutura inválida.\rSolução: Acesse Módulo PPA >> Programas LDO >> "
               "Digit. Anexos \r Marque o flag 11-Riscos e clique em Importar para atualizar a tabela.")},
    };
    abre(2024);
    registraTodos();
    m_tela.marca({ControleTela::CkPPA, ControleTela::CKLDO, ControleTela::CkLOA});
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.estrutura);
        m_estruturaLdo = caso.estrutura;
        m_diario.clear();
        m_dialogs.clear();
        // Without this the second case could find the "3/3" left by the first one.
        m_tela.historicoP2.clear();

        EXPECT_TRUE(m_driver->Gerar());

        // The check is in the diary but the LDO is not: its generator never ran, while the LOA
        // after it did.
        EXPECT_EQ(m_diario,
                  (QStringList{QStringLiteral("PPA 2024 ") + pasta() + u' ', QStringLiteral("verifica LDO"),
                               QStringLiteral("LOA 2024 ") + pasta() + u' '}));
        EXPECT_EQ(m_dialogs.texts(), (QStringList{caso.mensagem, kErros}));
        // A skipped document still moves the bar, which therefore reaches its maximum.
        EXPECT_TRUE(m_tela.historicoP2.contains(s("3/3")));
    }
}

// Each packet the annual accounts need stops the run at the annual accounts
// when it is missing; the documents before are written.
TEST_F(DriverXmlTest, AMissingStatementPacketStopsTheRunBeforeTheAnnualAccounts) {
    // In the order of kPacotes2023, so that the index of the packet left out also picks the
    // message expected.
    const QStringList mensagens{
        s("Primeiramente verifique se os filtros do cadastro estão corretos em: \rOXB QJ >>  Resolução "
          "073/2018 "
          ">> \rQUADRO 07 - Demonstrativo das receitas e despesas com ações e serviços públicos de saúde"),
        s("Realize a impressão em tela do relatório \rDiário Razão >> Balanço Orçamentário"),
        s("Realize a impressão em tela do relatório \rDiário Razão >> Balanço Financeiro"),
        s("Realize a impressão em tela do relatório \rDiário Razão >> Balanço Patrimonial"),
        s("Realize a impressão em tela do relatório \rDiário Razão >> Demonstrativo de Variações "
          "Patrimoniais"),
    };
    for (int falta = 0; falta < kPacotes2023.size(); ++falta) {
        SCOPED_TRACE(kPacotes2023[falta].toStdString());
        m_diario.clear();
        m_dialogs.clear();
        m_tela = TelaDeTeste();
        abre(2024);
        registraTodos();
        QStringList presentes = kPacotes2023;
        presentes.removeAt(falta);
        // The database is new in each pass, so exactly the four other packets are present.
        guarda(presentes);
        marcaTodos();
        // Selects January, so that the credit documents pass the month check and the run gets as
        // far as the annual accounts.
        m_tela.indices[int(ControleTela::bim_ref)] = 0;

        // The stop still counts as a normal end, unlike the checks made before the first document,
        // which return false.
        EXPECT_TRUE(m_driver->Gerar());

        // Six documents plus the entry of the LDO check.
        EXPECT_EQ(m_diario.size(), 7) << m_diario.join(u'|').toStdString();
        EXPECT_FALSE(m_diario.last().startsWith(QLatin1String("CONTAS_ANUAIS")));
        EXPECT_EQ(m_dialogs.texts(), (QStringList{mensagens[falta], kErros}));
        // One short of its maximum before the reset.
        EXPECT_EQ(m_tela.historicoP2.mid(m_tela.historicoP2.size() - 2), (QStringList{s("6/7"), s("0/7")}));
    }
}

TEST_F(DriverXmlTest, TheQuadro7PacketCarriesTheExercise) {
    abre(2025);
    registraTodos();
    // Only the first of these names carries a year, and it is not the one of the exercise opened,
    // so this packet alone counts as missing.
    guarda({QStringLiteral("OXBQJ_QUADRO7_2024.XML"), QStringLiteral("BG_ANEXO_12.XML"),
            QStringLiteral("BF_ANEXO13_DISP.XML"), QStringLiteral("BP_ANEXO14_PATLIQ.XML"),
            QStringLiteral("DVP_ANEXO15_QUALIT.XML")});
    m_tela.marca({ControleTela::CkAnuais});
    EXPECT_TRUE(m_driver->Gerar());
    EXPECT_TRUE(m_diario.isEmpty());
    // Fatal on purpose: the next line reads the first element.
    ASSERT_EQ(m_dialogs.texts().size(), 2);
    EXPECT_TRUE(m_dialogs.texts().at(0).contains(QLatin1String("QUADRO 07")));

    // A file of the packet's name lying in the data folder is taken in.
    QFile arquivo(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("OXBQJ_QUADRO7_2025.XML"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("<DATAPACKET/>");
    // Closed before the run so that the contents have reached the disk when the driver looks for
    // the file.
    arquivo.close();
    m_dialogs.clear();
    EXPECT_TRUE(m_driver->Gerar());
    EXPECT_EQ(m_diario, QStringList{QStringLiteral("CONTAS_ANUAIS 2025 ") + pasta() + u' '});
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
}

// A failing generator ends the run; it is never told as a success.
TEST_F(DriverXmlTest, AFailingGeneratorEndsTheRunAndTheExceptionGoesOn) {
    // An exception alone brings no message from the driver. If faults were already reported, the
    // user is told about them before the exception goes on. An aborted operation stays silent.
    const struct {
        const char* nome;
        int errosAntes;
        std::function<void()> falha;
        QStringList mensagens;
    } casos[] = {
        {"erro", 0, [] { throw ErroGeracaoXml(QStringLiteral("Código da entidade inválido")); }, {}},
        {"erro após erros registrados",
         1,
         [] { throw ErroGeracaoXml(QStringLiteral("Código da entidade inválido")); },
         {kErros}},
        {"abortada", 0, [] { throw OperacaoAbortada(); }, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        m_diario.clear();
        m_dialogs.clear();
        m_comportamento.clear();
        abre(2024);
        registraTodos();
        m_tela.marca({ControleTela::CkPPA, ControleTela::CkLOA});
        m_comportamento[QStringLiteral("PPA")].erros = caso.errosAntes;
        m_comportamento[QStringLiteral("PPA")].durante = caso.falha;

        // Only the two expected types are caught, so any other exception escapes and fails the
        // test.
        bool propagou = false;
        try {
            m_driver->Gerar();
        } catch (const ErroGeracaoXml&) {
            propagou = true;
        } catch (const OperacaoAbortada&) {
            propagou = true;
        }
        EXPECT_TRUE(propagou);
        // The PPA wrote its entry before throwing; the LOA, though ticked, must not have started.
        EXPECT_EQ(m_diario.size(), 1);
        EXPECT_EQ(m_dialogs.texts(), caso.mensagens);
        esperaTelaZerada();
    }
}

TEST_F(DriverXmlTest, ADocumentWithoutItsGeneratorIsToldAndSkipped) {
    abre(2024);
    // Only the LOA is registered, so the ticked PPA finds no factory. Its absence costs one
    // message and the closing text about errors, but does not keep the LOA from running.
    registra(DocumentoEnvio::LOA, QStringLiteral("LOA"));
    m_tela.marca({ControleTela::CkPPA, ControleTela::CkLOA});
    EXPECT_TRUE(m_driver->Gerar());
    EXPECT_EQ(m_diario, QStringList{QStringLiteral("LOA 2024 ") + pasta() + u' '});
    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{s("O arquivo XML de PPA não é gerado por esta versão do módulo."), kErros}));
}

// Which generator serves an exercise, as the program registers them.
TEST_F(DriverXmlTest, TheLatestRegistrationCoveringTheExerciseServesIt) {
    abre(2024);
    QString usado;
    // Builds factories that only leave their name in usado and return an empty GeradorEnvio, so
    // the lookup is tested without any generator. They refer to a local and may only be called
    // inside this test.
    const auto fabrica = [&usado](const char* nome) {
        return [&usado, nome](TDM&) {
            usado = s(nome);
            return GeradorEnvio{};
        };
    };
    RegistraGeradorXML(DocumentoEnvio::PPA, INT_MIN, 2025, fabrica("PPA"));
    RegistraGeradorXML(DocumentoEnvio::PPA, 2026, INT_MAX, fabrica("PPA_2026"));
    RegistraGeradorXML(DocumentoEnvio::LDO, INT_MIN, 2022, fabrica("LDO"));
    RegistraGeradorXML(DocumentoEnvio::LDO, 2023, 2023, fabrica("LDO_2023"));
    RegistraGeradorXML(DocumentoEnvio::LDO, 2024, 2025, fabrica("LDO_2024"));
    RegistraGeradorXML(DocumentoEnvio::LDO, 2026, INT_MAX, fabrica("LDO_2026"));
    RegistraGeradorXML(DocumentoEnvio::LOA, fabrica("LOA"));
    // Overlaps the LOA entry above, which has no limits. Being registered later it wins for 2030,
    // while 2029 still falls to the general one.
    RegistraGeradorXML(DocumentoEnvio::LOA, 2030, 2030, fabrica("LOA_2030"));

    // Both ends of a range are included: 2022 gets "LDO", 2023 gets "LDO_2023" and 2025 gets
    // "LDO_2024". Exercise 0 lies in the ranges open at the bottom. An empty name means that no
    // factory is expected.
    const struct {
        DocumentoEnvio documento;
        int exercicio;
        const char* gerador;
    } casos[] = {
        {DocumentoEnvio::PPA, 0, "PPA"},          {DocumentoEnvio::PPA, 2025, "PPA"},
        {DocumentoEnvio::PPA, 2026, "PPA_2026"},  {DocumentoEnvio::LDO, 0, "LDO"},
        {DocumentoEnvio::LDO, 2022, "LDO"},       {DocumentoEnvio::LDO, 2023, "LDO_2023"},
        {DocumentoEnvio::LDO, 2025, "LDO_2024"},  {DocumentoEnvio::LDO, 2026, "LDO_2026"},
        {DocumentoEnvio::LOA, 2029, "LOA"},       {DocumentoEnvio::LOA, 2030, "LOA_2030"},
        {DocumentoEnvio::ContasAnuais, 2024, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.exercicio);
        usado.clear();
        const FabricaGeradorXML f = GeradorXMLDoExercicio(caso.documento, caso.exercicio);
        // For the annual accounts, never registered here, the lookup must give an empty factory,
        // and usado then stays empty.
        EXPECT_EQ(bool(f), *caso.gerador != '\0');
        if (f)
            f(*m_dm);
        EXPECT_EQ(usado, s(caso.gerador));
    }
}

// Surrounding blanks are accepted, but a bad character spoils the whole text: "20x4" gives 0 and
// not 20. Zero then selects the driver and the generators of the earliest exercises.
TEST(DriverXmlExercicio, AnExerciseThatIsNotANumberCountsAsZero) {
    EXPECT_EQ(ExercicioNumerico(QStringLiteral("2024")), 2024);
    EXPECT_EQ(ExercicioNumerico(QStringLiteral(" 2023 ")), 2023);
    EXPECT_EQ(ExercicioNumerico(QStringLiteral("20x4")), 0);
    EXPECT_EQ(ExercicioNumerico(QString()), 0);
}

TEST_F(DriverXmlTest, ScreenCommandsMoveTheControlsAsNamed) {
    abre(2024);
    const ControleTela barra = ControleTela::p1;
    // Every case starts from position 2 of 5. INC moves to 3/5, INC_MAX raises the maximum to 6,
    // MAX sets 9 and returns the position to 0, ZERAR clears both and ZERAR_P only the position.
    // Command names are case-sensitive, so "inc" does nothing, and neither does PEGA_INDEX on a
    // bar.
    const struct {
        const char* tipo;
        const char* comando;
        QVariant valor;
        TelaDeTeste::Barra depois;
    } casos[] = {
        {"BARRA", "INC", {}, {3, 5}},        {"BARRA", "INC_MAX", {}, {2, 6}}, {"BARRA", "MAX", 9, {0, 9}},
        {"BARRA", "ZERAR", {}, {0, 0}},      {"BARRA", "ZERAR_P", {}, {0, 5}}, {"BARRA", "inc", {}, {2, 5}},
        {"BARRA", "PEGA_INDEX", {}, {2, 5}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + ' ' + caso.comando);
        m_tela.barras[int(barra)] = {2, 5};
        // A marker value: commands on a bar must leave the result parameter as it was.
        QVariant resultado = QStringLiteral("intocado");
        m_driver->ExecutaTela(s(caso.tipo), s(caso.comando), resultado, caso.valor, barra);
        EXPECT_EQ(m_tela.posicao(barra), caso.depois.posicao);
        EXPECT_EQ(m_tela.maximo(barra), caso.depois.maximo);
        EXPECT_EQ(resultado, QVariant(QStringLiteral("intocado")));
    }
    EXPECT_EQ(m_driver->PegaLocal(), pasta());
    m_tela.indices[int(ControleTela::LstMensais)] = 4;
    EXPECT_EQ(m_driver->PegaIndiceLista(), 4);
}

TEST_F(DriverXmlTest, TheChecklistGuidesOpensFormsAndAsksBeforeQuadro6) {
    abre(2024);
    QStringList formsAbertos;
    // Returning false stands for a form the program does not have. The name is recorded first, so
    // the refused form appears in the list as well.
    m_driver->AbreFormModal = [&formsAbertos](const QString& nome) {
        formsAbertos << nome;
        return nome != QLatin1String("FrmNotaExplicativa");
    };
    int impressoes = 0;
    m_driver->ImprimeQuadro06 = [&impressoes] { ++impressoes; };
    // Plays a click on the checklist: the driver reads the item from the list's index, so it has
    // to be set before the call.
    const auto clica = [this](int item) {
        m_tela.indices[int(ControleTela::LstMensais)] = item;
        m_driver->Observacoes(QString());
    };

    clica(0);
    clica(3);
    clica(6);
    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{s("Realize a impressão através do módulo \r Módulo Diário Razão >> 12 - Balanço "
                             "Orçamentário."),
                           s("Realize a impressão através do módulo \r Módulo Diário Razão >> 14 C - "
                             "Demonstrativo do Superávit/Déficit Financeiro Apurado no Balanço Patrimonial."),
                           s("Realize a impressão através do módulo \r Módulo Diário Razão >> 18 - "
                             "Demonstrativo dos Fluxos de Caixas.")}));

    // The typing forms open by their registered names; a form the program
    // lacks is a fault of the program, not a message.
    m_dialogs.clear();
    clica(7);
    clica(9);
    // With nothing selected there must be neither a form nor a message.
    clica(-1);
    EXPECT_THROW(clica(11), std::logic_error);
    EXPECT_EQ(formsAbertos,
              (QStringList{s("FrmAnexo19_073_2018"), s("FrmQuadro08_073_2018"), s("FrmNotaExplicativa")}));
    // Item 10 is not clicked; only its form name is looked up.
    EXPECT_EQ(FormDoItem(10), s("FrmQuadro09_073_2018"));
    EXPECT_TRUE(m_dialogs.texts().isEmpty());

    // Quadro 6: No does nothing more; Yes without the annex 8 packet warns;
    // with it the statement is printed.
    const QString pergunta =
        s("Primeiramente é necessário realizar a impressão do último bimestre do relatório "
          "\r DA101 >> RREO >> ANEXO 08 - Receitas e Despesas com Manutenção e "
          "Desenvolvimento do Ensino.");
    // The answer has to be queued before the click that asks the question.
    m_dialogs.answer(ui::ModalResult::No);
    clica(8);
    m_dialogs.answer(ui::ModalResult::Yes);
    clica(8);
    // From here on the annex 8 packet is stored, so the next Yes gets past the warning and reaches
    // the printing.
    guarda({QStringLiteral("RREO_ANEXO08.XML")});
    m_dialogs.answer(ui::ModalResult::Yes);
    clica(8);
    EXPECT_EQ(
        m_dialogs.texts(),
        (QStringList{pergunta, pergunta,
                     s("Para efetuar a importação para o Anexo 11 do Vexa é necessário efetuar a Geração do "
                       "Anexo 8 do RREO (Port.553) para o Bimestre de Referência!!!"),
                     pergunta}));
    // Index 2 is the warning: the first question, answered No, and the second, answered Yes, come
    // before it.
    EXPECT_EQ(m_dialogs.captions().at(2), QStringLiteral("AVISO"));
    EXPECT_EQ(impressoes, 1);

    // A driver without its hooks is a fault of the program.
    m_driver->AbreFormModal = nullptr;
    m_driver->ImprimeQuadro06 = nullptr;
    EXPECT_THROW(clica(9), std::logic_error);
    // Yes is needed to get as far as the missing hook, since No ends the item earlier. The annex 8
    // packet stored above is still there.
    m_dialogs.answer(ui::ModalResult::Yes);
    EXPECT_THROW(clica(8), std::logic_error);
}

TEST_F(DriverXmlTest, TheDriverFollowsTheExercise) {
    // 2023 is the first exercise of the newer driver. "ABCD" and the empty text both count as 0
    // and so get the older one.
    const struct {
        const char* exercicio;
        bool de2023;
    } casos[] = {{"2022", false}, {"2023", true}, {"2026", true}, {"ABCD", false}, {"", false}};
    abre(2024);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.exercicio);
        const std::unique_ptr<TDMGeraXMLBase> d =
            DriverDoExercicio(*m_dm, ExercicioNumerico(s(caso.exercicio)));
        // Checking both casts also shows that neither driver passes for the other: exactly one of
        // them succeeds in each case.
        EXPECT_EQ(dynamic_cast<TDMGeraXML2023*>(d.get()) != nullptr, caso.de2023);
        EXPECT_EQ(dynamic_cast<TDMGeraXML*>(d.get()) != nullptr, !caso.de2023);
    }
}

// Up to 2022: the entity's message begins "OI ", the annual accounts also
// need the annex 19 packet, and the generators are those of the exercise.
TEST_F(DriverXmlTest, UpTo2022TheEntityMessageAndTheAnnex19PacketDiffer) {
    // The null code makes the entity check fail, which brings out the wording of the older driver.
    abre(2021, QVariant());
    registraTodos();
    m_tela.marca({ControleTela::CkPPA});
    EXPECT_FALSE(m_driver->Gerar());
    EXPECT_EQ(m_dialogs.texts(),
              QStringList{
                  s("OI Preencha o(s) código(s) da(s) entidade(s). Cadastro de Entidades, campo Cód. XML.")});

    abre(2021);
    // Registered after the general LDO entry, so this one serves 2021. The entry for 2023 does not
    // cover the exercise and must not be picked, although it is the latest.
    registra(DocumentoEnvio::LDO, QStringLiteral("LDO"), INT_MIN, 2022);
    registra(DocumentoEnvio::LDO, QStringLiteral("LDO_2023"), 2023, 2023);
    registra(DocumentoEnvio::CreditoSuplementar, QStringLiteral("CA_Supl"));
    registra(DocumentoEnvio::ContasAnuais, QStringLiteral("CONTAS_ANUAIS"));
    guarda({QStringLiteral("OXBQJ_QUADRO7_2021.XML"), QStringLiteral("BG_ANEXO_12.XML"),
            QStringLiteral("BF_ANEXO13_DISP.XML"), QStringLiteral("BP_ANEXO14_PATLIQ.XML"),
            QStringLiteral("DVP_ANEXO15_QUALIT.XML")});
    m_dialogs.clear();
    m_tela.marca({ControleTela::CKLDO, ControleTela::CkAnuais});
    // The screen is carried over from the first half of the test, so the earlier tick has to be
    // taken off by hand.
    m_tela.marcadas.remove(int(ControleTela::CkPPA));
    EXPECT_TRUE(m_driver->Gerar());
    // The LDO is done, and the run stops at the annual accounts because the annex 19 packet is not
    // there yet.
    EXPECT_EQ(m_diario,
              (QStringList{QStringLiteral("verifica LDO"), QStringLiteral("LDO 2021 ") + pasta() + u' '}));
    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{s("Realize a digitação (nesta tela) das informações referentes \rao "
                             "Anexo 19 - Demonstração das Mutações do Patrimônio Líquido"),
                           kErros}));

    // The one packet still missing; the same driver then completes the run.
    guarda({QStringLiteral("ANEXO19_073_2018.XML")});
    m_diario.clear();
    m_dialogs.clear();
    EXPECT_TRUE(m_driver->Gerar());
    EXPECT_EQ(m_diario.last(), QStringLiteral("CONTAS_ANUAIS 2021 ") + pasta() + u' ');
    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
}

// A whole run with the credit generators of the program on March 2024.
TEST_F(DriverXmlTest, TheCreditDocumentsOfTheMonthAreWrittenThroughTheDriver) {
    abre(2024, QStringLiteral("0042"));
    // These take the place of the fakes, so the diary stays empty and the files themselves are the
    // evidence.
    RegistraGeradoresCredito();
    test::InsereMesDeCreditos(m_dm->Conexao);
    // A fixed day, so that whatever the documents take from the current date matches the expected
    // copies.
    m_driver->Hoje = [] { return QDate(2024, 3, 5); };
    m_tela.marca(
        {ControleTela::CkCreditoSuplementar, ControleTela::CkCreditoEspecial, ControleTela::CkCreditoExtra});
    // Index 2 is March, the month of the credits the test expects in the files.
    m_tela.indices[int(ControleTela::bim_ref)] = 2;
    // Typed without its final separator: the documents still go into it.
    m_tela.textos[int(ControleTela::edtlocal)] = m_saida.path();

    EXPECT_TRUE(m_driver->Gerar());

    EXPECT_EQ(m_dialogs.texts(), QStringList{kSucesso});
    // Each document beside its expected copy; the unbudgeted credits' copy is
    // named by what it holds.
    for (const auto& [nome, esperado] :
         {std::pair{"creditos_suplementar.XML", "creditos_suplementar.XML"},
          std::pair{"creditos_especiais.XML", "creditos_sem_dotacao.XML"},
          std::pair{"creditos_extraordinarios.XML", "creditos_extraordinarios.XML"}})
        EXPECT_TRUE(test::sameFileContents(
            pasta() + s(nome),
            test::testFile(QStringLiteral("submission/xml/budget/expected/") + s(esperado))))
            << nome;
    // Exactly the three documents: no fault log was left and no other file landed in the folder.
    EXPECT_EQ(QDir(m_saida.path()).entryList(QDir::Files).size(), 3);
    esperaTelaZerada();
    EXPECT_EQ(m_tela.maximo(ControleTela::p2), 3);
}

} // namespace
} // namespace zuvera::xml
