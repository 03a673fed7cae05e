/*
 * Shows a month as six weeks in a window of its own and reports the date picked. m_active is the
 * shared state: popUp, the arrows and moves in the grid change it, and buildMonth redraws the
 * caption and cells from it. Each cell stores its full date, so moving onto a day of a
 * neighbouring month turns the sheet. Enter or a double click goes through choose(), which closes
 * the window and emits dateChosen. eventFilter handles those keys and lets a drag move the window.
 */
#include "controls/date_calendar.h"

#include "platform/ui/tcolor.h"

#include <functional>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvera::controls {

namespace {

// pt-BR names, fixed so that the machine's locale does not change them.
const char16_t* const kMonthNames[] = {u"janeiro",  u"fevereiro", u"março",    u"abril",
                                       u"maio",     u"junho",     u"julho",    u"agosto",
                                       u"setembro", u"outubro",   u"novembro", u"dezembro"};
// Sunday comes first, matching the cell order that calendarFirstCell sets.
const char16_t* const kDayNames[] = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};

const QColor kActiveHeader = ui::fromTColor(5456939);

// buildMonth stores the QDate of each cell under this role, since the visible text is only the day
// number.
constexpr int kDateRole = Qt::UserRole;

} // namespace

// A horizontal up-down: the left half steps back, the right half forward;
// Shift steps a year, Ctrl ten years.
class UpDownMonth : public QWidget {
public:
    UpDownMonth(QWidget* parent, std::function<void(int)> step)
        : QWidget(parent)
        , m_step(std::move(step)) {
        setObjectName(QStringLiteral("UpDownMonth"));
        setFixedSize(32, 16);
        setCursor(Qt::ArrowCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        int months = 1;
        // Ctrl is tested first, so it wins when Shift is held as well.
        if (event->modifiers() & Qt::ControlModifier)
            months = 120;
        else if (event->modifiers() & Qt::ShiftModifier)
            months = 12;
        // With the fixed width of 32, a press at x below 16 steps back and one from 16 on steps
        // forward.
        m_step(event->position().x() < width() / 2 ? -months : months);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        const int half = width() / 2;
        for (const auto& [arrow, rect] :
             {std::pair{QStyle::PE_IndicatorArrowLeft, QRect(0, 0, half, height())},
              std::pair{QStyle::PE_IndicatorArrowRight, QRect(half, 0, half, height())}}) {
            option.rect = rect;
            style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
            style()->drawPrimitive(arrow, &option, &painter, this);
        }
    }

private:
    std::function<void(int)> m_step;
};

// Each axis picks its side separately, then both are clamped. Take a 1920x1080 screen at (0, 0), a
// 200x150 calendar and a 90x22 edit. At (100, 100) the calendar opens at (98, 119). At (1800,
// 1000) it would pass both edges, so it opens at 1800 + 90 - 200 - 2 = 1688 and 1000 - 150 - 2 =
// 848.
QPoint calendarPosition(const QRect& edit, const QSize& calendar, const QRect& screen) {
    const int x = edit.left();
    const int y = edit.top();
    int left = x - 2;
    // The edge is computed as left plus width because QRect::right() is one pixel less.
    if (x + calendar.width() > screen.left() + screen.width())
        left = x + edit.width() - calendar.width() - 2;
    int top = y + edit.height() - 3;
    if (top + calendar.height() > screen.top() + screen.height())
        top = y - calendar.height() - 2;
    left = qBound(screen.left(), left, screen.left() + screen.width() - calendar.width());
    top = qBound(screen.top(), top, screen.top() + screen.height() - calendar.height());
    return {left, top};
}

// dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the remainder by 7 is the number of days
// to go back. 1 March 2025 is a Saturday, 6, which gives 23 February; a month starting on a Sunday
// goes back 0 days.
QDate calendarFirstCell(const QDate& date) {
    const QDate first(date.year(), date.month(), 1);
    return first.addDays(-(first.dayOfWeek() % 7));
}

// The date must be valid: a null date has month 0, which would index before the table. The year is
// padded to four digits, so 987 reads "0987".
QString calendarCaption(const QDate& date) {
    QString month = QString::fromUtf16(kMonthNames[date.month() - 1]);
    if (month[0] >= u'a' && month[0] <= u'z')
        month[0] = month[0].toUpper();
    return QStringLiteral("%1/%2").arg(month).arg(date.year(), 4, 10, QChar(u'0'));
}

TFrmDateEdCal::TFrmDateEdCal(QWidget* edit)
    : QFrame(edit, Qt::Popup)
    , m_edit(edit)
    , m_panMonth(new QLabel(this))
    , m_upDown(nullptr)
    , m_btnClose(new QToolButton(m_panMonth))
    , m_grid(new QTableWidget(kRows, kColumns, this)) {
    setObjectName(QStringLiteral("FrmDateEdCal"));
    setFrameShape(QFrame::Box);

    m_panMonth->setObjectName(QStringLiteral("PanMonth"));
    m_panMonth->setAlignment(Qt::AlignCenter);
    m_panMonth->setAutoFillBackground(true);
    m_panMonth->installEventFilter(this);
    m_upDown = new UpDownMonth(m_panMonth, [this](int months) { stepMonths(months); });
    m_btnClose->setObjectName(QStringLiteral("BtnClose"));
    m_btnClose->setText(QStringLiteral("×"));
    m_btnClose->setAutoRaise(true);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    connect(m_btnClose, &QToolButton::clicked, this, &QWidget::close);
    auto* header = new QHBoxLayout(m_panMonth);
    header->setContentsMargins(2, 1, 2, 1);
    header->addWidget(m_upDown);
    header->addStretch();
    header->addWidget(m_btnClose);

    m_grid->setObjectName(QStringLiteral("StrGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->verticalHeader()->hide();
    m_grid->setShowGrid(false);
    m_grid->setFrameShape(QFrame::NoFrame);
    QStringList days;
    for (const char16_t* day : kDayNames)
        days << QString::fromUtf16(day);
    m_grid->setHorizontalHeaderLabels(days);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics metrics(m_grid->font());
    // The cell follows the font but keeps a floor: a name 22 pixels wide gives 32, one 12 pixels
    // wide gives 25.
    const int cellWidth = qMax(25, metrics.horizontalAdvance(QStringLiteral("sáb")) + 10);
    const int cellHeight = qMax(15, metrics.height() + 2);
    m_grid->horizontalHeader()->setDefaultSectionSize(cellWidth);
    // The style's own minimum section size could otherwise exceed the computed cell, and the
    // columns would no longer fit the fixed grid width.
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setDefaultSectionSize(cellHeight);
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->setFixedSize(cellWidth * kColumns,
                         m_grid->horizontalHeader()->sizeHint().height() + cellHeight * kRows);
    // dateAt and buildMonth use the items without a null test, so each cell gets its item here and
    // keeps it; later months only change the contents.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(row, column, item);
        }
    // Keys arrive at the table itself and mouse events at its viewport, so both are watched.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // buildMonth moves the current cell itself; without this test that would start another
        // rebuild in the middle of the first.
        if (m_building || row < 0 || column < 0)
            return;
        const QDate date = dateAt(row, column);
        // A day of another month needs the whole sheet redrawn around it; within the month it is
        // enough that m_active follows.
        if (date.month() != m_active.month() || date.year() != m_active.year())
            setActiveDate(date);
        else
            m_active = date;
    });
    // The cell of the signal is not used: choose() takes m_active, which the handler above keeps
    // in step with the current cell.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_panMonth);
    layout->addWidget(m_grid);
    setFixedSize(sizeHint());
    paintHeader(true);
}

void TFrmDateEdCal::setAutoHide(bool autoHide) {
    // A popup closes on a click outside it, a tool window stays. setWindowFlags hides a visible
    // window, so it is called only when the flags really differ.
    const Qt::WindowFlags flags =
        autoHide ? Qt::WindowFlags(Qt::Popup) : Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (windowFlags() != flags)
        setWindowFlags(flags);
}

void TFrmDateEdCal::setActiveDate(const QDate& date) {
    m_active = date;
    buildMonth();
}

QDate TFrmDateEdCal::dateAt(int row, int column) const {
    return m_grid->item(row, column)->data(kDateRole).toDate();
}

// The cut day becomes the active one and is not remembered: 31 March 2025 back one month is 28
// February, and forward again 28 March.
void TFrmDateEdCal::stepMonths(int months) {
    setActiveDate(m_active.addMonths(months));
}

void TFrmDateEdCal::popUp(const QDate& active) {
    // The date must be valid, because the caption and the first cell are worked out from its month
    // and year.
    setActiveDate(active);
    const QRect edit(m_edit->mapToGlobal(QPoint(0, 0)), m_edit->size());
    move(calendarPosition(edit, size(), m_edit->screen()->availableGeometry()));
    show();
    raise();
    activateWindow();
    // The grid needs the focus so that the arrow keys move the date and eventFilter gets Enter and
    // Escape.
    m_grid->setFocus(Qt::PopupFocusReason);
}

void TFrmDateEdCal::buildMonth() {
    m_building = true;
    m_panMonth->setText(calendarCaption(m_active));
    const QDate first = calendarFirstCell(m_active);
    const QColor otherMonth = palette().color(QPalette::Disabled, QPalette::Text);
    // Six weeks are enough for any month: at most 6 leading days plus 31 make 37 of the 42 cells.
    // March 2025 runs from 23 February to 5 April.
    for (int cell = 0; cell < kRows * kColumns; ++cell) {
        const QDate date = first.addDays(cell);
        QTableWidgetItem* item = m_grid->item(cell / kColumns, cell % kColumns);
        item->setText(QString::number(date.day()));
        item->setData(kDateRole, date);
        // Items are reused, so the grey left by an earlier month has to be removed; an empty
        // QVariant brings back the default colour.
        if (date.month() == m_active.month())
            item->setData(Qt::ForegroundRole, QVariant());
        else
            item->setForeground(otherMonth);
        if (date == m_active)
            m_grid->setCurrentCell(cell / kColumns, cell % kColumns);
    }
    m_building = false;
}

void TFrmDateEdCal::choose() {
    const QDate date = m_active;
    // The window closes before the signal goes out, so the edit can take the focus back in its
    // handler.
    close();
    emit dateChosen(date);
}

void TFrmDateEdCal::paintHeader(bool active) {
    QPalette header = m_panMonth->palette();
    // setColor without a group sets the active, inactive and disabled colours alike, so the header
    // does not change with the window by itself and changeEvent has to call this again.
    header.setColor(QPalette::Window,
                    active ? kActiveHeader : palette().color(QPalette::Inactive, QPalette::Mid));
    header.setColor(QPalette::WindowText,
                    active ? QColor(Qt::white) : palette().color(QPalette::Inactive, QPalette::WindowText));
    m_panMonth->setPalette(header);
}

void TFrmDateEdCal::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        paintHeader(isActiveWindow());
    QFrame::changeEvent(event);
}

bool TFrmDateEdCal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Handled here before the table sees them; true ends the event, while other keys go on to
        // move the current cell.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    }

    // The window moves when dragged by its header or its grid.
    if (watched != m_panMonth && watched != m_grid->viewport())
        return false;
    // Events of many types pass here, so the mouse fields are read only after the type has been
    // tested.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // The press is not consumed, so a plain click still selects a cell. Pressing at (510, 320)
        // with the window at (500, 300) keeps the offset (10, 20).
        m_dragOffset = mouse->globalPosition().toPoint() - pos();
        m_dragging = false;
    } else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
        const QPoint target = mouse->globalPosition().toPoint() - m_dragOffset;
        // Below the drag distance the movement still counts as a click. With that offset, a cursor
        // at (540, 330) aims at (530, 310), a distance of 30 + 10 = 40. Once started, the drag
        // follows even the smallest steps.
        if (m_dragging || (target - pos()).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            move(target);
            return true;
        }
    }
    return false;
}

} // namespace zuvera::controls
