/*
 * Drives the folder picker without a user: paths go in through RzShellTree1Change, as a tree
 * selection would send them, and the button handlers are called directly. Outcomes are read from
 * the picker's public state, from the status bar and from the disk, where a temporary directory
 * supplies real folders. The recorder takes the place of the dialogs, keeping the texts shown and
 * handing out the answers queued in it. An answer therefore has to be queued before the handler
 * that asks for it runs.
 */
#include "platform/ui/dialog_recorder.h"
#include "resolucao/forms/frm_open_diretorio.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>

namespace zuvera::resolucao {
namespace {

// Selecting, creating and deleting share this one refusal, so the tests compare against a single
// text.
const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

// Members are built in the order declared and destroyed in reverse, so the recorder is in place
// for the picker's whole life.
class PastaTest : public ::testing::Test {
protected:
    // Without a name this yields the root with a trailing slash.
    QString pasta(const QString& nome = {}) const { return m_raiz.path() + QLatin1Char('/') + nome; }

    QTemporaryDir m_raiz;
    ui::DialogRecorder m_dialogs;
    TfrmOpenDiretorio picker;
};

TEST_F(PastaTest, TheCurrentPathEndsInOneSeparator) {
    struct Caso {
        QString no, atual;
    };
    // A separator is added only where none is present: "/srv/dados" gains one, while "/" and "C:\"
    // already end in either kind and stay as they are. The added one is a forward slash even after
    // backslashes, and an empty node gives a lone backslash.
    for (const Caso& c : {Caso{QStringLiteral("/srv/dados"), QStringLiteral("/srv/dados/")},
                          Caso{QStringLiteral("/"), QStringLiteral("/")},
                          Caso{QStringLiteral("C:\\"), QStringLiteral("C:\\")},
                          Caso{QStringLiteral("C:\\Dados"), QStringLiteral("C:\\Dados/")},
                          Caso{QString(), QStringLiteral("\\")}}) {
        picker.RzShellTree1Change(c.no);
        EXPECT_EQ(picker.caminhoAtual(), c.atual) << c.no.toStdString();
        EXPECT_EQ(picker.RzStatusBar1->currentMessage(), c.atual);
    }
}

TEST_F(PastaTest, SelectingNeedsAnExistingFolder) {
    picker.BitOkClick();                  // nothing chosen yet
    picker.RzShellTree1Change(QString()); // a node that is no folder
    picker.BitOkClick();
    // This path is well formed but has no folder behind it, so the refusal rests on the disk and
    // not on the text.
    picker.RzShellTree1Change(pasta(QStringLiteral("ausente")));
    picker.BitOkClick();
    EXPECT_EQ(m_dialogs.texts(), QStringList(3, kInvalido));
    EXPECT_TRUE(picker.DiretorioSelecionado.isEmpty());
    EXPECT_EQ(picker.result(), QDialog::Rejected);

    picker.RzShellTree1Change(m_raiz.path());
    picker.BitOkClick();
    EXPECT_EQ(picker.DiretorioSelecionado, m_raiz.path() + QLatin1Char('/'));
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    // Cancelling also wipes a path accepted earlier, so a caller cannot pick up a stale choice.
    picker.BitCancelarClick();
    EXPECT_TRUE(picker.DiretorioSelecionado.isEmpty());
}

TEST_F(PastaTest, NewFolderUnderTheCurrentPath) {
    picker.RzShellTree1Change(m_raiz.path());
    // Both levels are created in one go, so "Saida" exists afterwards without having been asked
    // for by itself; the next step relies on that.
    m_dialogs.answerText(QStringLiteral("Saida/2024"));
    picker.BitNovaPastaClick();
    EXPECT_TRUE(QDir(pasta(QStringLiteral("Saida/2024"))).exists());
    EXPECT_EQ(picker.caminhoAtual(), m_raiz.path() + QLatin1Char('/')); // the current path stays

    m_dialogs.answerText(QStringLiteral("Saida"));
    picker.BitNovaPastaClick();
    // A cancelled prompt creates nothing.
    m_dialogs.answerText(std::nullopt);
    picker.BitNovaPastaClick();
    EXPECT_FALSE(QDir(pasta(QStringLiteral("Nova Pasta"))).exists());

    // Name prompts are recorded as questions beside the notices. Three prompts and one notice were
    // shown, and skipping the questions leaves just the notice.
    QStringList mensagens;
    for (const ui::DialogRecorder::Entry& e : m_dialogs.entries()) {
        if (!e.question)
            mensagens << e.text;
    }
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Diretório Já Existe!")});
    EXPECT_EQ(m_dialogs.entries()[0].caption, QStringLiteral("Nova Pasta"));
    EXPECT_EQ(m_dialogs.entries()[0].text, QStringLiteral("Digite o Nome:"));
}

TEST_F(PastaTest, NoNewFolderWithoutAFolderChosen) {
    picker.BitNovaPastaClick();
    // A single recorded text also proves that the name prompt was not opened first.
    EXPECT_EQ(m_dialogs.texts(), QStringList{kInvalido});
}

TEST_F(PastaTest, DeletingAsksAndRemovesOnlyAnEmptyFolder) {
    QDir(m_raiz.path()).mkpath(QStringLiteral("vazia"));
    QDir(m_raiz.path()).mkpath(QStringLiteral("cheia"));
    QFile arquivo(pasta(QStringLiteral("cheia/Atas.xlsx")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // An empty file is enough to make the folder count as full.
    arquivo.close();

    picker.RzShellTree1Change(pasta(QStringLiteral("vazia")));
    m_dialogs.answer(ui::ModalResult::No);
    picker.BitDeletePastaClick();
    EXPECT_TRUE(QDir(pasta(QStringLiteral("vazia"))).exists());
    m_dialogs.answer(ui::ModalResult::Yes);
    picker.BitDeletePastaClick();
    EXPECT_FALSE(QDir(pasta(QStringLiteral("vazia"))).exists());

    picker.RzShellTree1Change(pasta(QStringLiteral("cheia")));
    // Even a confirmed deletion has to leave a folder that still holds a file.
    m_dialogs.answer(ui::ModalResult::Yes);
    picker.BitDeletePastaClick();
    EXPECT_TRUE(arquivo.exists());

    picker.RzShellTree1Change(pasta(QStringLiteral("vazia"))); // gone by now
    // No answer is queued here, because a missing folder is refused before the question is asked.
    picker.BitDeletePastaClick();
    EXPECT_EQ(m_dialogs.texts().last(), kInvalido);
    // All three queued answers were used, so each of the first three deletions did ask.
    EXPECT_EQ(m_dialogs.unansweredScript(), 0);
}

} // namespace
} // namespace zuvera::resolucao
