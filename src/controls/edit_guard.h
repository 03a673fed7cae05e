#pragma once

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;
class QLineEdit;

namespace zuvera::controls {

// A focus-out that leaves the control for another control: opening a popup
// or switching windows (a dialog opening over the form, say) is not leaving it.
bool SaiDoControle(const QEvent* event);

// Keeps the focus in an edit while its text fails a check: the edit's own
// exit handling (editingFinished) runs only for a text that passes.
class EditGuard : public QObject {
    Q_OBJECT

public:
    EditGuard(QObject* sender, std::function<bool(const QString&)> check);

    QLineEdit* edit() const;
    void setEdit(QLineEdit* edit);
    void setOnError(std::function<void(QObject* sender)> handler) { m_onError = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_sender;
    std::function<bool(const QString&)> m_check;
    std::function<void(QObject*)> m_onError;
    QPointer<QLineEdit> m_edit;
};

} // namespace zuvera::controls
