/*
 * Answers dialogs from prepared queues and keeps a log of what was asked, so code that raises
 * dialogs runs without a user. Each kind of question has its own queue, taken first in, first out,
 * and a call is logged before its queue is looked at. An empty queue ends in an exception, whereas
 * a queued empty optional is a cancelled dialog. Chosen files and folders feed the same remembered
 * folder as the real pickers.
 */
#include "platform/ui/dialog_recorder.h"

#include "platform/ui/dialog_owner.h"
#include "platform/ui/dialog_rules.h"

#include <QtGlobal>

namespace zuvera::ui {

// m_scope is the last member declared, so the queues exist before the recorder is installed, and
// the previous service is back before they are destroyed.
DialogRecorder::DialogRecorder()
    : m_scope(*this) {}

QStringList DialogRecorder::texts() const {
    QStringList result;
    for (const Entry& entry : m_entries)
        result.append(entry.text);
    return result;
}

QStringList DialogRecorder::captions() const {
    QStringList result;
    for (const Entry& entry : m_entries)
        result.append(entry.caption);
    return result;
}

// The owner is worked out at the moment of the call, because the windows on screen may differ by
// the time the entry is read.
void DialogRecorder::record(const DialogMessage& message, bool question) {
    m_entries.append({message.type, message.caption, message.text, message.buttons, message.defaultButton,
                      question, dialogOwner()});
}

void DialogRecorder::show(const DialogMessage& message) {
    record(message, false);
}

ModalResult DialogRecorder::ask(const DialogMessage& message) {
    record(message, true);
    // The entry is already logged here, so a test can still see which question had no answer. The
    // critical log line remains even if the calling code catches the exception.
    if (m_answers.isEmpty()) {
        const std::string what = "unscripted question: " + message.text.toStdString();
        qCritical("%s", what.c_str());
        throw UnscriptedQuestion(what);
    }
    return m_answers.dequeue();
}

std::optional<QString> DialogRecorder::askFolder(const FolderQuestion& question) {
    m_entries.append(
        {DialogType::Custom, question.caption, question.caption, {}, std::nullopt, true, dialogOwner()});
    if (m_folders.isEmpty()) {
        const std::string what = "unscripted folder question: " + question.caption.toStdString();
        qCritical("%s", what.c_str());
        throw UnscriptedQuestion(what);
    }
    std::optional<QString> folder = m_folders.dequeue();
    // A scripted choice moves the pickers' folder just as a real one does, so later calls of
    // dialogFolder see it; a cancelled one leaves it alone.
    if (folder)
        rememberDialogChoice(*folder, true);
    return folder;
}

std::optional<QString> DialogRecorder::askSaveFile(const SaveFileQuestion& question) {
    m_entries.append(
        {DialogType::Custom, question.caption, question.caption, {}, std::nullopt, true, dialogOwner()});
    if (m_saveFiles.isEmpty()) {
        const std::string what = "unscripted save question: " + question.caption.toStdString();
        qCritical("%s", what.c_str());
        throw UnscriptedQuestion(what);
    }
    // The scripted name is returned as it stands: no extension from the question's filter is added
    // here.
    std::optional<QString> file = m_saveFiles.dequeue();
    if (file)
        rememberDialogChoice(*file, false);
    return file;
}

std::optional<QString> DialogRecorder::askText(const TextQuestion& question) {
    m_entries.append(
        {DialogType::Custom, question.caption, question.prompt, {}, std::nullopt, true, dialogOwner()});
    if (m_textAnswers.isEmpty()) {
        const std::string what = "unscripted text question: " + question.prompt.toStdString();
        qCritical("%s", what.c_str());
        throw UnscriptedQuestion(what);
    }
    return m_textAnswers.dequeue();
}

std::optional<QString> DialogRecorder::askOpenFile(const OpenFileQuestion& question) {
    m_entries.append(
        {DialogType::Custom, question.caption, question.caption, {}, std::nullopt, true, dialogOwner()});
    if (m_openFiles.isEmpty()) {
        const std::string what = "unscripted open question: " + question.caption.toStdString();
        qCritical("%s", what.c_str());
        throw UnscriptedQuestion(what);
    }
    std::optional<QString> file = m_openFiles.dequeue();
    // The false flag marks a file, so its folder is what gets remembered: "/dados/a.txt" leaves
    // "/dados".
    if (file)
        rememberDialogChoice(*file, false);
    return file;
}

} // namespace zuvera::ui
