/*
 * Checks the hint balloon from its pure geometry up to the live window. The first tests pass a
 * fixed screen rectangle to the layout functions, so the expected positions do not depend on the
 * real display. The later ones send a tooltip event or call ActivateHint and look at the window
 * that results. The last two cover what a balloon changes for the whole application while it
 * lives: the active instance and the delay before a hint.
 */
#include "controls/hint_balloon.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QToolTip>

using namespace zuvera::controls;

namespace {

const QRect kScreen(0, 0, 800, 600);

TEST(balloonGeometry, OpensAboveAndRightOfThePointWithTheTailAtTheBottomLeft) {
    const QFontMetrics metrics(QApplication::font());
    // The separator is dropped and splits the text, so one "&" gives two lines.
    const QStringList lines = balloonLines(QStringLiteral("Salvar&o registro"), u'&');
    ASSERT_EQ(lines, QStringList({QStringLiteral("Salvar"), QStringLiteral("o registro")}));

    const QRect hint(300, 300, 1, 1);
    const BalloonGeometry g = balloonGeometry(hint, lines, metrics, kScreen);
    EXPECT_EQ(g.DH, 1);
    EXPECT_EQ(g.DV, 1);
    EXPECT_EQ(g.rect.left(), 300);
    // The balloon ends 18 pixels above the hint point, at 282; its height is one font height per
    // line plus 42.
    EXPECT_EQ(g.rect.top() + g.rect.height(), 300 - 18);
    EXPECT_EQ(g.rect.height(), 2 * metrics.height() + 42);
    EXPECT_EQ(g.rect.width(), metrics.horizontalAdvance(QStringLiteral("o registro")) + 22);
}

TEST(balloonGeometry, NearTheTopRightCornerOpensBelowAndToTheLeft) {
    const QFontMetrics metrics(QApplication::font());
    // At x = 790 only 10 pixels remain before the right edge at 800, and at y = 25 there is no
    // room above, so both directions turn to -1.
    const QRect hint(790, 25, 1, 1);
    const BalloonGeometry g = balloonGeometry(hint, {QStringLiteral("Ok")}, metrics, kScreen);
    EXPECT_EQ(g.DH, -1);
    EXPECT_EQ(g.DV, -1);
    EXPECT_EQ(g.rect.left() + g.rect.width(), 790); // the right edge at the point
    EXPECT_EQ(g.rect.top(), 25 - 18);
    // A short hint is at least as wide as "HHH".
    EXPECT_EQ(g.rect.width(), metrics.horizontalAdvance(QStringLiteral("HHH")) + 22);
}

TEST(balloonGeometry, NearTheTopLeftMovesFiveMoreToTheRight) {
    const QFontMetrics metrics(QApplication::font());
    // Only the vertical direction flips here. The left edge is 100 + 5 = 105 and the top is 25 -
    // 18 = 7.
    const BalloonGeometry g =
        balloonGeometry(QRect(100, 25, 1, 1), {QStringLiteral("Gravar")}, metrics, kScreen);
    EXPECT_EQ(g.DH, 1);
    EXPECT_EQ(g.DV, -1);
    EXPECT_EQ(g.rect.left(), 105);
    EXPECT_EQ(g.rect.top(), 7);
}

TEST(balloonPath, PutsTheTailInTheCornerOfItsDirections) {
    const QSize size(120, 80);
    // The directions (1, 1) mean the balloon lies up and right of its point, which puts the tail
    // at the bottom left; (-1, -1) mirrors it to the top right.
    const QPainterPath up = balloonPath(size, 1, 1);
    EXPECT_TRUE(up.contains(QPointF(8, 70)));     // tail, bottom left
    EXPECT_FALSE(up.contains(QPointF(115, 75)));  // no tail bottom right
    EXPECT_FALSE(up.contains(QPointF(0.5, 0.5))); // rounded corner cut away
    EXPECT_TRUE(up.contains(QPointF(60, 30)));

    const QPainterPath down = balloonPath(size, -1, -1);
    EXPECT_TRUE(down.contains(QPointF(112, 10))); // tail, top right
    EXPECT_FALSE(down.contains(QPointF(5, 10)));
    EXPECT_TRUE(down.contains(QPointF(60, 50)));
}

TEST(TEvHintBalloon, ShowsAWidgetsHintAsABalloonInsteadOfATooltip) {
    TEvHintBalloon balloon;
    ASSERT_EQ(TEvHintBalloon::active(), &balloon);
    QPushButton button(QStringLiteral("Gravar"));
    button.setToolTip(QStringLiteral("Grava o registro&e fecha a tela"));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    const QPoint at = button.mapToGlobal(QPoint(5, 5));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), at);
    // sendEvent() delivers the event before it returns, so the window can be checked at once
    // without waiting.
    QApplication::sendEvent(&button, &help);

    TEvHintBalloonWindow* window = balloon.window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(window->lines(),
              QStringList({QStringLiteral("Grava o registro"), QStringLiteral("e fecha a tela")}));
    EXPECT_TRUE(window->windowFlags() & Qt::ToolTip);
    // A mask that is not empty shows that the window is cut to a shape instead of staying a plain
    // rectangle.
    EXPECT_FALSE(window->mask().isEmpty());

    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_FALSE(window->isVisible());
}

TEST(TEvHintBalloonWindow, NearTheTopRightCornerOfTheScreenPointsUpRight) {
    TEvHintBalloon balloon;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TEvHintBalloonWindow* window = balloon.window();
    window->ActivateHint(QRect(screen.right() - 10, screen.top() + 20, 1, 1), QStringLiteral("Fechar"));
    EXPECT_EQ(window->DH(), -1);
    EXPECT_EQ(window->DV(), -1);
    // QRect::right() is left + width - 1. The balloon's edge lies at the point, screen.right() -
    // 10, so right() gives one less.
    EXPECT_EQ(window->geometry().right(), screen.right() - 11);
    EXPECT_GE(window->geometry().top(), screen.top());
}

TEST(TEvHintBalloon, TheLastCreatedIsTheActiveOneUntilDestroyed) {
    auto first = std::make_unique<TEvHintBalloon>();
    {
        TEvHintBalloon second;
        EXPECT_EQ(TEvHintBalloon::active(), &second);
    }
    // first is still alive here, yet it does not become active again: destroying the active
    // balloon leaves none.
    EXPECT_EQ(TEvHintBalloon::active(), nullptr);
}

TEST(TEvHintBalloon, ItsHintTimeIsTheApplicationsWaitBeforeAHint) {
    // The style's own delay is read before a balloon exists, because it must be back once the
    // balloon is destroyed.
    const int qtDefault = QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
    {
        TEvHintBalloon balloon;
        EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
        balloon.setHintTime(120);
        EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 120);
    }
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), qtDefault);
}

} // namespace
