// Drag to reorder on the panel: where a drop lands, what is not taken for one, and that a
// click with a little jitter still launches.

#include "widgets/category_buttons.h"
#include "widgets/category_buttons_drag.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using tarvik::widgets::CategoryButtons;
using tarvik::widgets::CategoryButtonsDrag;
using tarvik::widgets::PanelItem;

namespace {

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
        panel.resize(panel.contentSize());
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    QPoint centre(PanelItem item) const { return panel.itemRect(item).center(); }

    void move(QPoint to) {
        QMouseEvent event(QEvent::MouseMove, to, panel.viewport()->mapToGlobal(to), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel.viewport(), &event);
    }

    // Presses at `from`, moves there in steps as a hand would and releases.
    void dragTo(QPoint from, QPoint to) {
        QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            move(from + (to - from) * step / 4);
        QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, to);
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
