#pragma once

#include "platform/ui/dialog_owner.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

// The small borderless box that long operations show while they run.
namespace zuvera::forms {

class TfrmAguardeVista : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);

    QLabel* Img;
    QLabel* Image1;
    QLabel* lblCaption;
    QLabel* Lmens1;
    QProgressBar* PROGRESS;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Messages and previews raised while it shows open above it.
    ui::DialogsAbove m_dialogosAcima{this};
};

// The one instance, while a long operation shows it.
extern QPointer<TfrmAguardeVista> frmAguardeVista;

// Shows the wait form with a message for the lifetime of the scope, and
// frees it at the end.
class AguardeVista {
public:
    explicit AguardeVista(const QString& mensagem);
    ~AguardeVista();
    AguardeVista(const AguardeVista&) = delete;
    AguardeVista& operator=(const AguardeVista&) = delete;
};

} // namespace zuvera::forms
