#pragma once

#include "platform/ui/dialog_service.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <stdexcept>

class QWidget;

namespace zuvera::ui {

// A question arrived and the test scripted no answer for it.
class UnscriptedQuestion : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The dialog service of tests: installed for its own lifetime, it records
// every message and question in order and answers questions from a script.
//
//     ui::DialogRecorder dialogs;
//     dialogs.answer(ui::ModalResult::Yes);
//     runTheCode();
//     EXPECT_EQ(dialogs.texts(), QStringList{...});
class DialogRecorder final : public DialogService {
public:
    struct Entry {
        DialogType type;
        QString caption;
        QString text;
        DialogButtons buttons;
        std::optional<DialogButton> defaultButton;
        bool question = false;
        // The window the real dialog would have opened over; for comparison
        // only, as it may be gone by the time the test reads it.
        QWidget* owner = nullptr;
    };

    DialogRecorder();

    // Queues the answer to the next question.
    void answer(ModalResult result) { m_answers.enqueue(result); }
    // Queues the answer to the next folder question (none: cancelled).
    void answerFolder(std::optional<QString> folder) { m_folders.enqueue(std::move(folder)); }
    // Queues the answer to the next file-to-write question (none: cancelled).
    void answerSaveFile(std::optional<QString> file) { m_saveFiles.enqueue(std::move(file)); }
    // Queues the answer to the next text question (none: cancelled).
    void answerText(std::optional<QString> text) { m_textAnswers.enqueue(std::move(text)); }
    // Queues the answer to the next file-to-open question (none: cancelled).
    void answerOpenFile(std::optional<QString> file) { m_openFiles.enqueue(std::move(file)); }
    int unansweredScript() const { return int(m_answers.size()); }

    const QList<Entry>& entries() const { return m_entries; }
    QStringList texts() const;
    QStringList captions() const;
    void clear() { m_entries.clear(); }

    void show(const DialogMessage& message) override;
    // Raises UnscriptedQuestion when the script is empty: a test never goes on
    // with an answer it did not choose.
    ModalResult ask(const DialogMessage& message) override;
    // Recorded as a question whose text is the dialog's title; raises
    // UnscriptedQuestion without a scripted folder.
    std::optional<QString> askFolder(const FolderQuestion& question) override;
    // The same, with a scripted file.
    std::optional<QString> askSaveFile(const SaveFileQuestion& question) override;
    // Recorded as a question whose text is the prompt; raises
    // UnscriptedQuestion without a scripted text.
    std::optional<QString> askText(const TextQuestion& question) override;
    // The same, with a scripted file to open.
    std::optional<QString> askOpenFile(const OpenFileQuestion& question) override;

private:
    void record(const DialogMessage& message, bool question);

    QList<Entry> m_entries;
    QQueue<ModalResult> m_answers;
    QQueue<std::optional<QString>> m_folders;
    QQueue<std::optional<QString>> m_saveFiles;
    QQueue<std::optional<QString>> m_textAnswers;
    QQueue<std::optional<QString>> m_openFiles;
    ScopedDialogService m_scope;
};

} // namespace zuvera::ui
