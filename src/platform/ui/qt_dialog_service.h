#pragma once

#include "platform/ui/dialog_service.h"

namespace zuvera::ui {

// Shows each message in a modal QMessageBox over the active window. Under the
// offscreen platform nobody can answer a dialog, so it raises instead of
// waiting for ever (a test that forgot its recorder fails at once).
class QtDialogService final : public DialogService {
public:
    void show(const DialogMessage& message) override;
    ModalResult ask(const DialogMessage& message) override;
    std::optional<QString> askFolder(const FolderQuestion& question) override;
    std::optional<QString> askSaveFile(const SaveFileQuestion& question) override;
    std::optional<QString> askText(const TextQuestion& question) override;
    std::optional<QString> askOpenFile(const OpenFileQuestion& question) override;
};

} // namespace zuvera::ui
