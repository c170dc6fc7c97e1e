// SPDX-License-Identifier: GPL-3.0-or-later
// Drag to reorder on the panel: where a drop lands, the mark that shows it during the drag,
// Escape, what is not taken for a drop, and that a click with a little jitter still launches.

#include "shown_panel.h"
#include "widgets/category_buttons.h"
#include "widgets/category_buttons_drag.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

using tarvik::widgets::CategoryButtons;
using tarvik::widgets::CategoryButtonsDrag;
using tarvik::widgets::PanelItem;

namespace {

// The smallest rectangle holding every pixel in which the shots differ.
QRect changed(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The colours the changed pixels took in `shot`.
std::set<QRgb> changedTo(const QImage& shot, const QImage& before) {
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != before.pixel(x, y))
                colours.insert(shot.pixel(x, y));
    return colours;
}

// Every pixel of the band `width` pixels wide along the inside of the rectangle.
std::vector<QPoint> border(const QRect& box, int width) {
    std::vector<QPoint> points;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!box.adjusted(width, width, -width, -width).contains(x, y))
                points.emplace_back(x, y);
    return points;
}

// Three categories side by side: two buttons, a collapsed one with one, and an empty one.
class PanelDrag : public ::testing::Test {
protected:
    void SetUp() override {
        panel.setButtonWidth(180);
        panel.setButtonHeight(40);
        const int shape[][2] = {{0, 2}, {1, 1}, {0, 0}};
        for (const auto& [collapsed, buttons] : shape) {
            const int c = panel.addCategory("C", Qt::white, collapsed != 0);
            for (int b = 0; b < buttons; ++b)
                panel.addButton(c, QStringLiteral("B%1.%2").arg(c).arg(b), -1);
        }
        ASSERT_NO_FATAL_FAILURE(tarvik::test::showAtContentSize(panel));
    }

    QPoint centre(PanelItem item) const { return panel.itemRect(item).center(); }

    void move(QPoint to) {
        QMouseEvent event(QEvent::MouseMove, to, panel.viewport()->mapToGlobal(to), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel.viewport(), &event);
    }

    // Presses at `from` and moves to `to` in steps as a hand would, still holding the button.
    void dragOver(QPoint from, QPoint to) {
        QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            move(from + (to - from) * step / 4);
    }

    void dragTo(QPoint from, QPoint to) {
        dragOver(from, to);
        QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, to);
    }

    QImage shot() const { return panel.viewport()->grab().toImage(); }
    // Where the window, once its pending repaints are done, differs from a fresh paint.
    QRect staleOnWindow() const {
        QCoreApplication::processEvents();
        const QRect area(panel.viewport()->mapTo(&panel, QPoint(0, 0)), panel.viewport()->size());
        const QImage shown =
            panel.screen()
                ->grabWindow(panel.winId(), area.x(), area.y(), area.width(), area.height())
                .toImage();
        return changed(shown.convertToFormat(QImage::Format_RGB32),
                       shot().convertToFormat(QImage::Format_RGB32));
    }

    CategoryButtons panel;
    CategoryButtonsDrag* drag = new CategoryButtonsDrag(panel);
};

TEST_F(PanelDrag, ADropLandsBeforeAButtonOrAtTheEndOfACategory) {
    struct Case {
        const char* where;
        QPoint from;
        QPoint to;
        std::optional<PanelItem> before;
        int category; // -1: no drop on a category
    };
    const QRect strip = panel.itemRect(PanelItem{1});
    const QRect emptyColumn = panel.itemRect(PanelItem{2});
    const QPoint belowButtons = centre({0, 1}) + QPoint(0, 40);
    const Case cases[] = {
        {"before the first button", centre({0, 1}), centre({0, 0}), PanelItem{0, 0}, -1},
        {"onto itself", centre({0, 1}), centre({0, 1}) + QPoint(40, 5), std::nullopt, -1},
        {"on the collapsed strip", centre({0, 0}), strip.center(), std::nullopt, 1},
        {"below the buttons of its column", centre({0, 0}), belowButtons, std::nullopt, 0},
        {"on an empty column", centre({0, 1}), emptyColumn.center(), std::nullopt, 2},
        {"outside the panel", centre({0, 1}), {-30, 10}, std::nullopt, -1},
        {"from a caption", panel.itemRect(PanelItem{0}).center(), centre({0, 0}), std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QSignalSpy before(drag, &CategoryButtonsDrag::droppedBefore);
        QSignalSpy onCategory(drag, &CategoryButtonsDrag::droppedOnCategory);
        QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
        QSignalSpy collapsed(&panel, &CategoryButtons::categoryCollapsed);
        const PanelItem dragged = panel.itemAt(c.from);
        dragTo(c.from, c.to);
        EXPECT_FALSE(drag->dragging());
        EXPECT_EQ(clicked.count(), 0); // a drag is no click
        EXPECT_EQ(collapsed.count(), 0);
        ASSERT_EQ(before.count(), c.before ? 1 : 0);
        if (c.before) {
            EXPECT_EQ(before[0][0].value<PanelItem>(), dragged);
            EXPECT_EQ(before[0][1].value<PanelItem>(), *c.before);
        }
        ASSERT_EQ(onCategory.count(), c.category >= 0 ? 1 : 0);
        if (c.category >= 0) {
            EXPECT_EQ(onCategory[0][0].value<PanelItem>(), dragged);
            EXPECT_EQ(onCategory[0][1].toInt(), c.category);
        }
    }
}

// While a button is dragged a bar shows the place before a button it would take, a frame the
// category it would go to the end of; nothing where a release would do nothing.
TEST_F(PanelDrag, AMarkShowsWhereTheDragWouldLand) {
    struct Case {
        const char* where;
        QPoint from;
        QPoint to;
        PanelItem mark; // a button: a bar before it; a category: a frame round it
    };
    const QPoint belowButtons = centre({0, 1}) + QPoint(0, 40);
    const Case cases[] = {
        {"before the first button", centre({0, 1}), centre({0, 0}), {0, 0}},
        {"before the second button", centre({0, 0}), centre({0, 1}) + QPoint(0, -15), {0, 1}},
        {"below the buttons of its column", centre({0, 0}), belowButtons, {0}},
        {"on the caption strip of its column", centre({0, 1}), centre({0}), {0}},
        {"on a collapsed strip", centre({0, 0}), centre({1}), {1}},
        {"on an empty column", centre({0, 1}), centre({2}), {2}},
        {"over the dragged button", centre({0, 1}), centre({0, 1}) + QPoint(40, 5), {}},
        {"outside the panel", centre({0, 1}), {-30, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        dragOver(c.from, c.to);
        ASSERT_TRUE(drag->dragging());
        EXPECT_EQ(panel.dropMark(), c.mark);
        const QImage during = shot();
        QTest::keyClick(&panel, Qt::Key_Escape);
        const QImage after = shot();
        QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, c.to);
        const QRect mark = changed(during, after);
        if (!c.mark.isValid()) {
            EXPECT_TRUE(mark.isEmpty()) << mark.x() << "," << mark.y();
            continue;
        }
        // Black on the white category, edged in white; nothing but the mark changes.
        const QRgb black = qRgb(0, 0, 0);
        EXPECT_TRUE(changedTo(during, after).contains(black));
        EXPECT_TRUE(std::ranges::includes(std::set<QRgb>{black, qRgb(255, 255, 255)},
                                          changedTo(during, after)));
        if (c.mark.isButton()) {
            // A black bar across the button on the edge above it, two pixels high or more.
            const QRect button = panel.itemRect(c.mark);
            EXPECT_EQ(mark.left(), button.left());
            EXPECT_EQ(mark.right(), button.right());
            EXPECT_LE(mark.height(), 8);
            const int edge = std::max(0, button.top() - 1);
            for (const int x : {button.left(), button.center().x(), button.right()})
                for (const int y : {edge, edge + 1})
                    EXPECT_EQ(during.pixel(x, y), black) << x << "," << y;
        } else {
            // A frame two pixels or more wide round the column or strip; inside it as before.
            const QRect column = panel.categoryRect(c.mark.category);
            EXPECT_EQ(mark, column);
            for (const QPoint& at : border(column, 2))
                ASSERT_EQ(during.pixel(at), black) << at.x() << "," << at.y();
            EXPECT_EQ(during.pixel(column.center()), after.pixel(column.center()));
        }
    }
}

// The mark's black or white follows the fill under it as the focus mark's does: on a gradient
// from a dark colour down to white it turns black where the fill turns light. A line of the
// other one along its inside sets it off from the buttons.
TEST(PanelDragMark, IsBlackOrWhiteByTheFillUnderIt) {
    struct Case {
        const char* look;
        QColor colour;
        bool gradient;
        QRgb top;
        QRgb bottom;
    };
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    const Case cases[] = {
        {"dark, gradient", QColor(0, 0, 128), true, white, black},
        {"dark, flat", QColor(0, 0, 128), false, white, white},
        {"light, gradient", QColor(234, 255, 235), true, black, black},
        {"light, flat", QColor(234, 255, 235), false, black, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        CategoryButtons panel;
        panel.setGradientFill(c.gradient);
        panel.addCategory("C", c.colour, false);
        panel.addButton(0, "B", -1);
        CategoryButtonsDrag drag(panel);
        ASSERT_NO_FATAL_FAILURE(tarvik::test::showAtContentSize(panel));
        const QPoint from = panel.itemRect({0, 0}).center();
        const QPoint below = from + QPoint(0, 40); // the empty row: the end of the category
        QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (below - from) * step / 4;
            QMouseEvent event(QEvent::MouseMove, at, panel.viewport()->mapToGlobal(at),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(panel.viewport(), &event);
        }
        ASSERT_EQ(panel.dropMark(), PanelItem{0});
        const QImage shot = panel.viewport()->grab().toImage();
        const QRect column = panel.categoryRect(0);
        const int x = column.center().x();
        EXPECT_EQ(shot.pixel(x, column.top()), c.top);
        EXPECT_EQ(shot.pixel(x, column.bottom()), c.bottom);
        // Up from the bottom, through the empty row: the frame, then the line inside it.
        int y = column.bottom();
        while (y > column.top() && shot.pixel(x, y) == c.bottom)
            --y;
        EXPECT_GE(column.bottom() - y, 2);
        EXPECT_EQ(shot.pixel(x, y), c.bottom == white ? black : white);
        QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, below);
    }
}

// The mark is repainted where it leaves and where it comes, so no stale bar or frame is left
// on the window.
TEST_F(PanelDrag, TheMarkFollowsThePointerOnTheWindow) {
    const QPoint path[] = {
        centre({0, 0}), centre({0}),    centre({1}), centre({2}), centre({0, 1}) + QPoint(0, 40),
        centre({0, 1}), centre({0, 0}), {-30, 10}};
    QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, centre({0, 1}));
    for (const QPoint& at : path) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        move(at);
        ASSERT_TRUE(drag->dragging());
        EXPECT_TRUE(staleOnWindow().isEmpty());
    }
    QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, path[0]);
    EXPECT_TRUE(staleOnWindow().isEmpty());
}

// However the drag ends, its mark goes: by a drop, by Escape, or by a move with the button
// up, which is what a release taken by another window leaves.
TEST_F(PanelDrag, TheMarkGoesWhenTheDragEnds) {
    struct Case {
        const char* how;
        std::function<void(QPoint)> end;
        int drops;
    };
    const Case cases[] = {
        {"released",
         [this](QPoint at) { QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, at); }, 1},
        {"Escape", [this](QPoint) { QTest::keyClick(&panel, Qt::Key_Escape); }, 0},
        {"the release went elsewhere",
         [this](QPoint at) {
             QMouseEvent event(QEvent::MouseMove, at, panel.viewport()->mapToGlobal(at),
                               Qt::NoButton, Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(panel.viewport(), &event);
         },
         0},
    };
    const QRect column = panel.categoryRect(2);
    const QImage before = shot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QSignalSpy onCategory(drag, &CategoryButtonsDrag::droppedOnCategory);
        dragOver(centre({0, 0}), column.center());
        ASSERT_EQ(panel.dropMark(), PanelItem{2});
        c.end(column.center());
        EXPECT_FALSE(drag->dragging());
        EXPECT_FALSE(panel.dropMark().isValid());
        EXPECT_EQ(onCategory.count(), c.drops);
        EXPECT_EQ(shot().copy(column), before.copy(column));
    }
}

// Escape ends the drag as if it had never started: the release after it neither moves nor
// launches, and the panel looks as after any drag that ended.
TEST_F(PanelDrag, EscapeEndsTheDragWithoutAMoveOrAClick) {
    struct Case {
        const char* where;
        QPoint from;
        QPoint to;
    };
    const Case cases[] = {
        {"over another button", centre({0, 1}), centre({0, 0})},
        {"over the dragged button", centre({0, 1}), centre({0, 1}) + QPoint(40, 5)},
        {"over an empty column", centre({0, 0}), centre({2})},
    };
    QSignalSpy before(drag, &CategoryButtonsDrag::droppedBefore);
    QSignalSpy onCategory(drag, &CategoryButtonsDrag::droppedOnCategory);
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        dragTo(c.from, {-30, 10}); // ends doing nothing
        const QImage ended = shot();
        dragOver(c.from, c.to);
        ASSERT_TRUE(drag->dragging());
        QTest::keyClick(&panel, Qt::Key_Escape);
        EXPECT_FALSE(drag->dragging());
        EXPECT_EQ(shot(), ended);
        // The hand moves on a little before it lets go.
        const QPoint release = c.to + QPoint(2, 2);
        move(release);
        QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, release);
        EXPECT_EQ(before.count() + onCategory.count(), 0);
        EXPECT_EQ(clicked.count(), 0);
    }
    // The next click launches as ever.
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, centre({0, 0}));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][1].toInt(), 0);
}

// Files and addresses dropped from outside are not taken for a move.
TEST_F(PanelDrag, ADropFromOutsideIsNoMove) {
    QSignalSpy before(drag, &CategoryButtonsDrag::droppedBefore);
    QSignalSpy onCategory(drag, &CategoryButtonsDrag::droppedOnCategory);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/file.txt")});
    const QPoint at = centre({0, 0});
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(panel.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(panel.viewport(), &drop);
    EXPECT_EQ(before.count() + onCategory.count(), 0);
}

// A hand that moves a little less than the drag distance still clicks.
TEST_F(PanelDrag, AClickWithJitterStillLaunches) {
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    const QPoint at = centre({0, 1});
    const QPoint jitter(QApplication::startDragDistance() - 1, 0);
    QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, at);
    move(at + jitter);
    QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, at + jitter);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][1].toInt(), 1);
}

// The button's own menu is asked for on a button only, by the mouse or the Menu key.
TEST_F(PanelDrag, AButtonMenuIsAskedForOnAButtonOnly) {
    QSignalSpy asked(&panel, &CategoryButtons::buttonMenuRequested);
    struct Case {
        const char* where;
        QContextMenuEvent::Reason reason;
        QPoint at;
        PanelItem focus;
        int button; // -1: none asked for
    };
    const Case cases[] = {
        {"mouse on a button", QContextMenuEvent::Mouse, centre({0, 1}), {}, 1},
        {"mouse on a caption",
         QContextMenuEvent::Mouse,
         panel.itemRect(PanelItem{0}).center(),
         {},
         -1},
        {"mouse on the collapsed strip",
         QContextMenuEvent::Mouse,
         panel.itemRect(PanelItem{1}).center(),
         {},
         -1},
        {"menu key on the focused button", QContextMenuEvent::Keyboard, {}, {0, 0}, 0},
        {"menu key on a caption", QContextMenuEvent::Keyboard, {}, {2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        asked.clear();
        panel.setFocusItem(c.focus);
        QContextMenuEvent event(c.reason, c.at, panel.viewport()->mapToGlobal(c.at));
        QApplication::sendEvent(c.reason == QContextMenuEvent::Mouse
                                    ? static_cast<QWidget*>(panel.viewport())
                                    : static_cast<QWidget*>(&panel),
                                &event);
        ASSERT_EQ(asked.count(), c.button >= 0 ? 1 : 0);
        if (c.button >= 0) {
            EXPECT_EQ(asked[0][0].toInt(), 0);
            EXPECT_EQ(asked[0][1].toInt(), c.button);
        }
    }
}

} // namespace
