/*
 * Shows a small frameless window while a long operation runs, its background and hourglass painted
 * in code. The lifetime of an AguardeVista object drives it: creating one replaces the window held
 * in frmAguardeVista, and destroying it closes and deletes that window. The pointer is shared, so
 * a nested AguardeVista takes the place of the outer one's window, and the outer destructor then
 * finds nothing to close.
 */
#include "forms/aguarde_vista.h"

#include "platform/ui/dialog_place.h"
#include "platform/ui/dialog_rules.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

namespace zuvera::forms {

// A QPointer turns null when the window is destroyed by another route, such as the deletion of its
// parent, which is what the destructor's check relies on.
QPointer<TfrmAguardeVista> frmAguardeVista;

namespace {

QPixmap fundoAguarde() {
    QPixmap pixmap(400, 100);
    QPainter p(&pixmap);
    QLinearGradient gradiente(0, 0, 0, 100);
    gradiente.setColorAt(0, QColor(0x2B, 0x44, 0x53));
    gradiente.setColorAt(1, QColor(0x14, 0x24, 0x2E));
    p.fillRect(pixmap.rect(), gradiente);
    p.setPen(QColor(0x5B, 0x8A, 0xA6));
    // An outline one pixel wide is drawn one pixel past the rectangle on the right and bottom, so
    // the rectangle is shrunk to keep it inside the pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

// An hourglass.
QPixmap iconeAguarde() {
    QPixmap pixmap(96, 96);
    // A new pixmap has undefined contents; clearing it also lets the background show around the
    // glass.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE8, 0xE8, 0xE8), 4));
    p.drawLine(28, 18, 68, 18);
    p.drawLine(28, 78, 68, 78);
    QPainterPath vidro;
    vidro.moveTo(32, 20);
    vidro.lineTo(64, 20);
    vidro.lineTo(50, 48);
    vidro.lineTo(64, 76);
    vidro.lineTo(32, 76);
    vidro.lineTo(46, 48);
    vidro.closeSubpath();
    p.setPen(QPen(QColor(0xE8, 0xE8, 0xE8), 2));
    p.drawPath(vidro);
    QPainterPath areia;
    areia.moveTo(36, 74);
    areia.lineTo(60, 74);
    areia.lineTo(48, 60);
    areia.closeSubpath();
    p.fillPath(areia, QColor(0xE0, 0xB0, 0x40));
    return pixmap;
}

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Img(new QLabel(this))
    , Image1(new QLabel(this))
    , lblCaption(new QLabel(this))
    , Lmens1(new QLabel(this))
    , PROGRESS(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    setWindowOpacity(220 / 255.0);
    setFixedSize(386, 93);

    // Created before the other children, so it lies beneath them.
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(0, 0, 400, 100);
    Img->setPixmap(fundoAguarde());

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 96, 96);
    Image1->setPixmap(iconeAguarde());

    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    // Starts at x = 95, about where the 96-pixel icon ends, and leaves 4 pixels free on the right.
    lblCaption->setGeometry(386 - 287 - 4, 6, 287, 58);
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setWordWrap(true);
    lblCaption->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    lblCaption->setText(QStringLiteral("Aguarde... \nCalculando Relatório"));

    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setGeometry(386 - 287 - 4, 62, 287, 8);

    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setGeometry(386 - 283 - 6, 68, 283, 20);
    // Titled as every window of the program is ("Gerando relatório.... -
    // Módulo STN"), for the task bar that shows it; the rule leaves a title
    // that follows it as it is, so this ends at once.
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString& titulo) {
        const QString regra = ui::tituloJanela(titulo);
        if (regra != titulo)
            setWindowTitle(regra);
    });
    setWindowTitle(ui::tituloJanela({}));
}

void TfrmAguardeVista::showEvent(QShowEvent* event) {
    // Long operations never report progress on it.
    PROGRESS->hide();
    // Over the window that started the operation, where the user looks.
    ui::centreOver(this, parentWidget() ? parentWidget()->window() : nullptr);
    QDialog::showEvent(event);
}

AguardeVista::AguardeVista(const QString& mensagem) {
    // Deleted before the active window is asked for, so the old waiting window cannot become the
    // parent of the new one.
    delete frmAguardeVista;
    frmAguardeVista = new TfrmAguardeVista(QApplication::activeWindow());
    frmAguardeVista->lblCaption->setText(mensagem);
    frmAguardeVista->show();
    // The caller is about to keep the thread busy, so the window is painted now, not on a later
    // turn of the event loop. User input is left out of the events processed, so a click cannot
    // start another action here.
    frmAguardeVista->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

AguardeVista::~AguardeVista() {
    if (frmAguardeVista) {
        frmAguardeVista->close();
        delete frmAguardeVista;
    }
}

} // namespace zuvera::forms
