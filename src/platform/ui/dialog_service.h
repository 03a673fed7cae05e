#pragma once

#include <optional>
#include <QFlags>
#include <QString>

// Every message box and question of the program goes through the current
// dialog service: real dialogs in the program, a recorder in tests. The
// interface uses QtCore types only, so computation code can show messages
// without linking Qt Widgets.
namespace zuvera::ui {

enum class DialogType { Warning, Error, Information, Confirmation, Custom };

// The order is the platform's order of buttons in a set.
enum class DialogButton : unsigned {
    Yes = 1u << 0,
    No = 1u << 1,
    OK = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Help = 1u << 10,
    Close = 1u << 11,
};
Q_DECLARE_FLAGS(DialogButtons, DialogButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogButtons)

// The modal results, with the values callers compare against (Yes is 6).
enum class ModalResult : int {
    None = 0,
    OK = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    Close = 8,
    Help = 9,
    All = 12,
    NoToAll = 13,
    YesToAll = 14,
};

// The modal result a button gives.
ModalResult resultOf(DialogButton button);

struct DialogMessage {
    DialogType type = DialogType::Information;
    QString caption;
    QString text;
    DialogButtons buttons = DialogButton::OK;
    std::optional<DialogButton> defaultButton;
};

// A folder to choose: the dialog's title and the folder it opens on.
struct FolderQuestion {
    QString caption;
    QString start;
};

// A file to write: the dialog's title, the kinds of file offered
// ("PDF (*.pdf)") and the folder or file it opens on.
struct SaveFileQuestion {
    QString caption;
    QString filter;
    QString start;
};

// A line of text to type: the box's title, its prompt and the text it
// proposes.
struct TextQuestion {
    QString caption;
    QString prompt;
    QString proposal;
};

// A file to open: the dialog's title, the kinds of file offered and the
// folder or file it opens on.
struct OpenFileQuestion {
    QString caption;
    QString filter;
    QString start;
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message whose answer nobody reads.
    virtual void show(const DialogMessage& message) = 0;
    // A question: the answer is the modal result of the button chosen.
    virtual ModalResult ask(const DialogMessage& message) = 0;
    // The folder the user chose; none when the dialog was cancelled.
    virtual std::optional<QString> askFolder(const FolderQuestion& question) = 0;
    // The file the user chose to write; none when the dialog was cancelled.
    virtual std::optional<QString> askSaveFile(const SaveFileQuestion& question) = 0;
    // The text the user typed; none when the box was cancelled. A service
    // that cannot ask answers as if cancelled.
    virtual std::optional<QString> askText(const TextQuestion& question);
    // The existing file the user chose to open; none when the dialog was cancelled.
    virtual std::optional<QString> askOpenFile(const OpenFileQuestion& question) = 0;
};

// The service in use: the one installed last, else the Qt dialogs.
DialogService& dialogService();

// A message of one kind and caption through the service in use.
void showMessage(DialogType type, const QString& caption, const QString& text);

// Installs a service for the lifetime of the scope and restores the previous
// one afterwards. Scopes nest.
class ScopedDialogService {
public:
    explicit ScopedDialogService(DialogService& service);
    ~ScopedDialogService();

    ScopedDialogService(const ScopedDialogService&) = delete;
    ScopedDialogService& operator=(const ScopedDialogService&) = delete;

private:
    DialogService* m_previous;
};

} // namespace zuvera::ui
