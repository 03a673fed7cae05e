#include "data/caminhos.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "forms/form_registry.h"
#include "forms/operacao_longa.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/os/ini_file.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/xml/driver_xml.h"
#include "submission/xml/erro_xml.h"
#include "submission/xml/forms/frm_gera_xml.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

// The chooser of the XML documents, offscreen, over its real drivers and
// generators that record what they are given.
namespace zuvera::xml {
namespace {

// Ends both failing runs: after an ErroGeracaoXml it is the second message, after an
// OperacaoAbortada the only one.
const QString kInterrompida = QStringLiteral("A geração dos arquivos XML foi interrompida!");

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Diary and hook are held by reference to the fixture's members, so a hook assigned after
// registration still reaches the generator, and the fixture must outlive it.
class GeradorDeTeste final : public TGeradorXML {
public:
    GeradorDeTeste(TDM& dm, QString nome, QStringList& diario, std::function<void()>& durante)
        : TGeradorXML(dm)
        , m_nome(std::move(nome))
        , m_diario(diario)
        , m_durante(durante) {}

    // The diary entry is name, space and month: "PPA " when _Mes is empty, "CA_Especial 03" when
    // it is 03. Both progress calls come before the hook, so a hook that reads the bars finds them
    // already moved. A hook that throws leaves from here, which is how a failed run is produced.
    QString Gera() {
        m_diario << m_nome + u' ' + _Mes;
        OnBar1(nullptr, false, 2);
        OnBar1(nullptr, true, 0);
        // An empty std::function would throw std::bad_function_call if called, and most tests set
        // no hook.
        if (m_durante)
            m_durante();
        return m_nome;
    }

private:
    QString m_nome;
    QStringList& m_diario;
    std::function<void()>& m_durante;
};

class FrmGeraXmlTest : public ::testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the form is gone while
    // m_diario and m_durante, declared after it, still exist.
    ~FrmGeraXmlTest() override { fecha(); }

    // Safe to call with nothing open, since resetting an empty pointer does nothing; abre relies
    // on that the first time.
    void fecha() {
        m_form.reset();
        m_dm.reset();
        m_installation.reset();
    }

    // Without exercicio, MEXER receives the year as text, so abre(2024) stores "2024"; a test may
    // pass other text, even one that is no number. Each call starts from a new installation, so a
    // test can call it in a loop.
    void abre(int ano, const QString& exercicio = {}) {
        fecha();
        m_installation = std::make_unique<test::TempInstallation>(ano);
        const QString banco = m_installation->addDatabase(ano);
        {
            // The inner block ends this connection before the TDM is created, with both rows
            // already inserted.
            dataset::Connection c(ParametrosConexao(banco));
            test::insertRow(
                c, QStringLiteral("CADCLI"),
                {{QStringLiteral("MEXER"), exercicio.isEmpty() ? QString::number(ano) : exercicio},
                 {QStringLiteral("EMPRESA"), 1}});
            test::insertRow(c, QStringLiteral("TABEMPRESA"),
                            {{QStringLiteral("EMPRESA"), 1},
                             {QStringLiteral("NOME"), QStringLiteral("Prefeitura")},
                             {QStringLiteral("CODAUDESP"), 42}});
        }
        m_dm = std::make_unique<TDM>();
        reabre();
    }

    // A fresh chooser on the same database, as the main window's command gives.
    void reabre() {
        // Without this reset the old form would still be alive while the new one is constructed,
        // because an assignment destroys the old object last.
        m_form.reset();
        m_form = std::make_unique<TFrmGeraXML>();
        // Clicks and focus changes in the tests need a visible widget with a laid-out list.
        m_form->show();
    }

    // The factory runs later and keeps only the pointer to nome, so pass a string literal or
    // something that lives as long as the registration.
    void registra(DocumentoEnvio documento, const char* nome) {
        RegistraGeradorXML(documento, [this, nome](TDM& dm) {
            auto g = std::make_unique<GeradorDeTeste>(dm, s(nome), m_diario, m_durante);
            // Taken before the move, which empties g but leaves the object at the same address; p
            // is valid as long as the GeradorEnvio owning it.
            GeradorDeTeste* p = g.get();
            return GeradorEnvio{std::move(g), [p] { return p->Gera(); }, {}};
        });
    }

    // An item view takes its clicks on the viewport, and visualItemRect is in viewport
    // coordinates. Scrolling first brings the item inside the visible area; otherwise the click
    // could fall outside it.
    void clicaItem(int item) {
        QTreeWidget* lista = m_form->lstMensais;
        lista->scrollToItem(lista->topLevelItem(item));
        const QRect area = lista->visualItemRect(lista->topLevelItem(item));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, area.center());
    }

    // Reads through a new IniFile each time, so the answer comes from the settings and not from
    // the form's edit.
    QString pastaGravada() const {
        return os::IniFile(ArquivoParametrosModulo())
            .value(QStringLiteral("OXBQJ"), QStringLiteral("CAMINHOXML"));
    }

    RegistroGeradoresTemporario m_registro;
    std::unique_ptr<test::TempInstallation> m_installation;
    ui::DialogRecorder m_dialogs;
    QTemporaryDir m_saida;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TFrmGeraXML> m_form;
    QStringList m_diario;
    std::function<void()> m_durante;
};

TEST_F(FrmGeraXmlTest, TheDriverIsTheExercises) {
    // The last case has a 2024 database whose MEXER is "ABCD", and expects the same driver as
    // 2022. The second cast would also fail the 2023 and 2026 cases if TDMGeraXML2023 derived from
    // TDMGeraXML.
    const struct {
        int ano;
        const char* exercicio;
        bool de2023;
    } casos[] = {{2022, "2022", false}, {2023, "2023", true}, {2026, "2026", true}, {2024, "ABCD", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.exercicio);
        abre(caso.ano, s(caso.exercicio));
        EXPECT_EQ(dynamic_cast<TDMGeraXML2023*>(&m_form->driver()) != nullptr, caso.de2023);
        EXPECT_EQ(dynamic_cast<TDMGeraXML*>(&m_form->driver()) != nullptr, !caso.de2023);
    }
}

TEST_F(FrmGeraXmlTest, TheMainWindowsCommandFindsTheChooserByItsName) {
    abre(2024);
    const forms::FabricaForm fabrica = forms::FabricaDoForm(QStringLiteral("FrmGeraXML"));
    ASSERT_TRUE(fabrica);
    const std::unique_ptr<QWidget> form(fabrica());
    EXPECT_NE(qobject_cast<TFrmGeraXML*>(form.get()), nullptr);
}

TEST_F(FrmGeraXmlTest, TheFolderIsKeptAsItStoodInTheEdit) {
    abre(2024);
    EXPECT_EQ(m_form->edtLocal->text(), QString());
    EXPECT_EQ(m_form->bim_ref->currentIndex(), -1);

    m_dialogs.answerFolder(QStringLiteral("/dados/Saida"));
    QTest::mouseClick(m_form->pesp, Qt::LeftButton);
    EXPECT_EQ(m_form->edtLocal->text(), QStringLiteral("/dados/Saida/"));
    EXPECT_EQ(pastaGravada(), QStringLiteral("/dados/Saida/"));
    EXPECT_EQ(m_dialogs.captions(), QStringList{s("Selecione a Pasta onde os Arquivos Serão Gerados")});

    // Typed without a final separator, then the dialog cancelled.
    m_form->edtLocal->setText(QStringLiteral("/dados/outra"));
    // Cancelling still stores the edit's text, and no separator is added: "/dados/outra" stays as
    // typed, while the chosen "/dados/Saida" gained one.
    m_dialogs.answerFolder(std::nullopt);
    m_form->pespClick();
    EXPECT_EQ(pastaGravada(), QStringLiteral("/dados/outra"));

    // Reopened: the folder comes back, ticks and marks start afresh.
    m_form->CkPPA->setChecked(true);
    m_form->bim_ref->setCurrentIndex(3);
    clicaItem(0);
    reabre();
    EXPECT_EQ(m_form->edtLocal->text(), QStringLiteral("/dados/outra"));
    EXPECT_FALSE(m_form->CkPPA->isChecked());
    EXPECT_EQ(m_form->bim_ref->currentIndex(), -1);
    EXPECT_FALSE(m_form->visitado(0));
}

TEST_F(FrmGeraXmlTest, EnterAndArrowsMoveOnFromTheFolderEdit) {
    abre(2024);
    // QApplication::focusWidget reports a widget only within the active window, so the form has to
    // be activated before focus can be checked.
    QApplication::setActiveWindow(m_form.get());
    m_form->edtLocal->setFocus();
    QTest::keyClick(m_form->edtLocal, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_form->pesp);
    m_form->edtLocal->setFocus();
    QTest::keyClick(m_form->edtLocal, Qt::Key_Up);
    // Up must leave the edit without going to pesp, where Return went; the exact target is left
    // open.
    EXPECT_NE(QApplication::focusWidget(), m_form->edtLocal);
    EXPECT_NE(QApplication::focusWidget(), m_form->pesp);
}

TEST_F(FrmGeraXmlTest, ChecklistClicksGuideAndMarkAllButTheNotes) {
    int impressoes = 0;
    const std::function<void()> anterior = ImpressaoQuadro06();
    // The counter is a local of this test, so this lambda must not stay registered after it ends.
    RegistraImpressaoQuadro06([&impressoes] { ++impressoes; });
    abre(2024);
    ASSERT_EQ(m_form->lstMensais->topLevelItemCount(), 12);
    EXPECT_EQ(m_form->lstMensais->topLevelItem(3)->text(0),
              s("   Módulo Diário Razão >> 14 C - Demonstrativo do Superávit/Déficit Financeiro Apurado no "
                "Balanço Patrimonial"));

    // The message drops the item's leading spaces and adds a full stop.
    clicaItem(3);
    EXPECT_EQ(
        m_dialogs.texts(),
        QStringList{s("Realize a impressão através do módulo \r Módulo Diário Razão >> 14 C - "
                      "Demonstrativo do Superávit/Déficit Financeiro Apurado no Balanço Patrimonial.")});
    EXPECT_TRUE(m_form->visitado(3));

    // The program's screens open; closing quadro 8's marks its item, the
    // notes' item stays unmarked.
    const auto fechaAoAbrir = [](QString& aberta) {
        // The click blocks in the modal screen's own event loop, so the timer has to be started
        // before it and fires inside that loop. Closing the screen lets the click return. If no
        // screen is open, the string stays empty and the name check fails.
        QTimer::singleShot(50, [&aberta] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                aberta = modal->objectName();
                modal->close();
            }
        });
    };
    // Drops item 3's message, so the emptiness checks below speak only of the later clicks.
    m_dialogs.clear();
    QString notas;
    fechaAoAbrir(notas);
    clicaItem(11);
    EXPECT_EQ(notas, s("FrmNotaExplicativa"));
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
    EXPECT_FALSE(m_form->visitado(11));

    QString quadro8;
    fechaAoAbrir(quadro8);
    clicaItem(9);
    EXPECT_EQ(quadro8, s("FrmQuadro08_073_2018"));
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
    EXPECT_TRUE(m_form->visitado(9));

    // Quadro 6 is printed by what the program registered, once its packet is stored.
    dataset::ClientDataSet pacote;
    pacote.createDataSet({{QStringLiteral("LINHA_QJ"), dataset::FieldType::Integer}});
    pacote.append();
    pacote.post();
    m_dm->SAVE_XML_DB(pacote, QStringLiteral("RREO_ANEXO08.XML"));
    // Queued ahead, because the question is asked while the click is still being handled.
    m_dialogs.answer(ui::ModalResult::Yes);
    clicaItem(8);
    EXPECT_EQ(impressoes, 1);
    EXPECT_TRUE(m_form->visitado(8));
    // With 3, 8, 9 and 11 checked above, these eight complete the twelve items: a click marks no
    // item but its own.
    for (int item : {0, 1, 2, 4, 5, 6, 7, 10})
        EXPECT_FALSE(m_form->visitado(item)) << item;
    RegistraImpressaoQuadro06(anterior);
}

// Kept apart from the checklist test, which expects item 10 to remain unmarked.
TEST_F(FrmGeraXmlTest, ChecklistItem10OpensTheQuadro09Screen) {
    abre(2024);
    QString aberta;
    QTimer::singleShot(50, [&aberta] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            aberta = modal->objectName();
            modal->close();
        }
    });
    clicaItem(10);
    EXPECT_EQ(aberta, s("FrmQuadro09_073_2018"));
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
    EXPECT_TRUE(m_form->visitado(10));
}

// A run holds the chooser: no second run, no closing, the controls locked;
// everything comes back once it ends.
TEST_F(FrmGeraXmlTest, ARunHoldsTheChooserToItsEnd) {
    registra(DocumentoEnvio::PPA, "PPA");
    registra(DocumentoEnvio::CreditoEspecial, "CA_Especial");
    abre(2024);
    // Only PPA and CreditoEspecial were registered, so the boxes of other documents are disabled.
    EXPECT_FALSE(m_form->CkLDO->isEnabled());
    EXPECT_FALSE(m_form->CkAnuais->isEnabled());
    EXPECT_TRUE(m_form->CkPPA->isEnabled());
    m_form->edtLocal->setText(m_saida.path() + u'/');
    m_form->CkPPA->setChecked(true);
    m_form->CkLDO->setChecked(true); // not offered: not run
    m_form->CkCreditoEspecial->setChecked(true);
    m_form->bim_ref->setCurrentIndex(2);

    // Each starting value is the opposite of what is expected, or out of range, so the checks fail
    // if the hook never runs.
    bool fechou = true;
    bool travado = false;
    bool emAndamento = false;
    int valorP1 = -1;
    // Called from inside Gera, so the run is in progress. Gera has just added its entry, hence
    // last() is valid, and the test on it limits the probes to the first document.
    m_durante = [&] {
        if (!m_diario.last().startsWith(QLatin1String("PPA")))
            return;
        fechou = m_form->close();
        travado = !m_form->gerar->isEnabled() && !m_form->fechar->isEnabled() && !m_form->CkPPA->isEnabled();
        emAndamento = forms::OperacaoLongaEmAndamento();
        valorP1 = m_form->p1->value();
        // A second run started here must do nothing; otherwise the diary would hold more than its
        // two entries.
        m_form->gerarClick();
    };
    QTest::mouseClick(m_form->gerar, Qt::LeftButton);

    // Index 2 of bim_ref reaches CA_Especial as month 03, while PPA gets no month.
    EXPECT_EQ(m_diario, (QStringList{QStringLiteral("PPA "), QStringLiteral("CA_Especial 03")}));
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(travado);
    EXPECT_TRUE(emAndamento);
    EXPECT_EQ(valorP1, 1);
    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Arquivo gerado com sucesso")});
    EXPECT_EQ(m_form->lblArquivo->text(), QStringLiteral("Arquivo Atual"));
    EXPECT_EQ(m_form->p1->value(), 0);
    EXPECT_EQ(m_form->p2->value(), 0);
    EXPECT_EQ(m_form->p2->maximum(), 2);
    EXPECT_TRUE(m_form->gerar->isEnabled());
    EXPECT_TRUE(m_form->fechar->isEnabled());
    // Unlocking restores the earlier state and does not simply enable everything: a document
    // without a generator stays disabled.
    EXPECT_FALSE(m_form->CkLDO->isEnabled());
    EXPECT_FALSE(m_form->executando());
    EXPECT_FALSE(forms::OperacaoLongaEmAndamento());
    EXPECT_TRUE(m_form->close());
}

// Both failures run on the same form, so the second also shows that a run can start after a failed
// one.
TEST_F(FrmGeraXmlTest, AFailedRunIsShownAndTheChooserComesBack) {
    registra(DocumentoEnvio::PPA, "PPA");
    abre(2024);
    m_form->edtLocal->setText(m_saida.path() + u'/');
    m_form->CkPPA->setChecked(true);
    const struct {
        const char* nome;
        std::function<void()> falha;
        QStringList mensagens;
    } casos[] = {
        {"erro",
         [] { throw ErroGeracaoXml(QStringLiteral("Disco cheio")); },
         {QStringLiteral("Disco cheio"), kInterrompida}},
        {"abortada", [] { throw OperacaoAbortada(); }, {kInterrompida}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        m_dialogs.clear();
        // The generator registered at the start sees this new hook through its reference.
        m_durante = caso.falha;
        m_form->gerarClick();
        // The exception's own text, through the program's handler, then the
        // run's ending.
        ASSERT_EQ(m_dialogs.texts().size(), caso.mensagens.size());
        // Compares by contains, so the handler may put other text around the exception's own. The
        // size check above keeps at(i) in range.
        for (int i = 0; i < caso.mensagens.size(); ++i)
            EXPECT_TRUE(m_dialogs.texts().at(i).contains(caso.mensagens.at(i)))
                << m_dialogs.texts().at(i).toStdString();
        EXPECT_TRUE(m_form->gerar->isEnabled());
        EXPECT_FALSE(m_form->executando());
        for (QProgressBar* barra : {m_form->p1, m_form->p2}) {
            EXPECT_EQ(barra->value(), 0);
            EXPECT_GT(barra->maximum(), 0); // never the busy animation
        }
    }
    EXPECT_TRUE(m_form->close());
}

} // namespace
} // namespace zuvera::xml
