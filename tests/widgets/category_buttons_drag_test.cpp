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

    // Sends a drag carrying `data` over `at` and drops it there; true when the panel took it.
    bool dropAt(QMimeData& data, QPoint at) {
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(panel.viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(panel.viewport(), &drop);
        return drop.isAccepted();
    }

    CategoryButtons panel;
    CategoryButtonsDrag* drag = new CategoryButtonsDrag(panel);
};

TEST_F(PanelDrag, ADropLandsBeforeAButtonOrAtTheEndOfACategory) {
    struct Case {
        const char* where;
        PanelItem dragged;
        QPoint at;
        std::optional<PanelItem> before;
        int category; // -1: no drop on a category
    };
    const QRect strip = panel.itemRect(PanelItem{1});
    const QRect emptyColumn = panel.itemRect(PanelItem{2});
    const Case cases[] = {
        {"before the first button", {0, 1}, centre({0, 0}), PanelItem{0, 0}, -1},
        {"onto itself", {0, 1}, centre({0, 1}), std::nullopt, -1},
        {"on the collapsed strip", {0, 0}, strip.center(), std::nullopt, 1},
        {"below the buttons of a column",
         {0, 0},
         {centre({0, 1}).x(), centre({0, 1}).y() + 80},
         std::nullopt,
         0},
        {"on an empty column",
         {0, 1},
         {emptyColumn.right() - 2, emptyColumn.top() + 100},
         std::nullopt,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QSignalSpy before(drag, &CategoryButtonsDrag::droppedBefore);
        QSignalSpy onCategory(drag, &CategoryButtonsDrag::droppedOnCategory);
        const std::unique_ptr<QMimeData> data(drag->mimeDataFor(c.dragged));
        EXPECT_TRUE(dropAt(*data, c.at));
        ASSERT_EQ(before.count(), c.before ? 1 : 0);
        if (c.before) {
            EXPECT_EQ(before[0][0].value<PanelItem>(), c.dragged);
            EXPECT_EQ(before[0][1].value<PanelItem>(), *c.before);
        }
        ASSERT_EQ(onCategory.count(), c.category >= 0 ? 1 : 0);
        if (c.category >= 0) {
            EXPECT_EQ(onCategory[0][0].value<PanelItem>(), c.dragged);
            EXPECT_EQ(onCategory[0][1].toInt(), c.category);
        }
    }
}

// Files and addresses dropped from outside, or a button of another panel, are not moves.
TEST_F(PanelDrag, OnlyItsOwnButtonsAreTakenForAMove) {
    CategoryButtons other;
    other.addButton(other.addCategory("C", Qt::white, false), "B", -1);
    CategoryButtonsDrag otherDrag(other);
    QSignalSpy before(drag, &CategoryButtonsDrag::droppedBefore);
    QSignalSpy onCategory(drag, &CategoryButtonsDrag::droppedOnCategory);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/file.txt")});
    EXPECT_FALSE(dropAt(files, centre({0, 0})));
    const std::unique_ptr<QMimeData> foreign(otherDrag.mimeDataFor({0, 0}));
    EXPECT_FALSE(dropAt(*foreign, centre({0, 0})));
    QMimeData forged;
    forged.setData(CategoryButtonsDrag::MimeType, "1 2 0 0");
    EXPECT_FALSE(dropAt(forged, centre({0, 0})));
    EXPECT_EQ(before.count() + onCategory.count(), 0);
}

// A hand that moves a little less than the drag distance still clicks.
TEST_F(PanelDrag, AClickWithJitterStillLaunches) {
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    const QPoint at = centre({0, 1});
    const QPoint jitter(QApplication::startDragDistance() - 1, 0);
    QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, at + jitter, panel.viewport()->mapToGlobal(at + jitter),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel.viewport(), &move);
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
