// SPDX-License-Identifier: GPL-3.0-or-later
// Drops from other programs on the category panel: which category they land in, what they
// hold, and that the dragging program's files are never taken as a move.
#include "widgets/category_buttons.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using tarvik::widgets::CategoryButtons;
using tarvik::widgets::PanelItem;

namespace {

// Side captions: an expanded column is 22 + 165 + a margin wide, a collapsed one a strip.
class PanelDrop : public testing::Test {
protected:
    // The tests address categories by number, so the order here matters: 0 is expanded and holds a
    // button, 1 is collapsed, 2 is expanded and empty. A loop over the three meets every kind of
    // column a drop can land on.
    void SetUp() override {
        panel.addCategory(QStringLiteral("Software"), QColor(234, 255, 235), false);
        panel.addButton(0, QStringLiteral("Notepad"), -1);
        panel.addCategory(QStringLiteral("Folders"), QColor(255, 235, 235), true);
        panel.addCategory(QStringLiteral("Web"), QColor(235, 235, 255), false);
        // The 60 extra pixels leave room to the right of the last column. Points taken 5 pixels in
        // from the viewport's right edge rely on it to lie in no category.
        panel.resize(panel.contentSize() + QSize(60, 0));
        panel.show();
        // A failed assertion here keeps the test body from running, so no test measures or grabs a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    // In the collapsed category this point lies on the strip. It is worked out anew on each call,
    // from the rectangle the panel reports at that moment.
    QPoint middleOf(int category) const { return panel.categoryRect(category).center(); }

    // Sends a drag over the point and, when it was accepted, the drop; returns whether the
    // drop was accepted and the action it was taken as.
    std::pair<bool, Qt::DropAction> dragAndDrop(const QPoint& at, const QMimeData& data,
                                                Qt::DropActions actions) {
        // The events go straight to the viewport, without a real drag by the window system. That
        // makes this helper responsible for the order Qt keeps: enter first, and a drop only after
        // an accepted enter.
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel.viewport(), &enter);
        // After a refused enter no drop is sent, and the result carries IgnoreAction. Tests of a
        // refusal therefore look only at the first member of the pair.
        if (!enter.isAccepted())
            return {false, Qt::IgnoreAction};
        QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel.viewport(), &drop);
        // The action is read after the panel has handled the event, so it is the one the dragging
        // program would be told of.
        return {drop.isAccepted(), drop.dropAction()};
    }

    CategoryButtons panel;
};

TEST_F(PanelDrop, LandsInTheCategoryUnderThePointer) {
    for (int category = 0; category < panel.categoryCount(); ++category) {
        SCOPED_TRACE(category);
        // A new spy for each category starts at zero, so entry 0 below belongs to this drop and
        // not to the one before it.
        QSignalSpy dropped(&panel, &CategoryButtons::itemsDropped);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/me/report.pdf"))});
        // Both actions are on offer here. An answer of MoveAction would tell the source that it
        // may remove its file, so the panel has to settle on the copy.
        const auto [accepted, action] =
            dragAndDrop(middleOf(category), data, Qt::CopyAction | Qt::MoveAction);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(action, Qt::CopyAction);
        // Handed on after the drop has returned.
        EXPECT_EQ(dropped.count(), 0);
        // The wait runs the event loop for up to a second, and the signal arrives from there. The
        // check for a count of zero has to stand before it, while no events have been processed
        // since the drop.
        ASSERT_TRUE(dropped.wait(1000));
        EXPECT_EQ(dropped.at(0).at(0).toInt(), category);
        EXPECT_EQ(dropped.at(0).at(1).value<QList<QUrl>>(),
                  QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/me/report.pdf"))});
    }
}

// While a drag the panel takes is over a category, the panel frames that column or strip (in
// black on these light colours); the frame goes when the drag leaves, is refused or drops.
TEST_F(PanelDrop, TheCategoryUnderTheDragIsFramed) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/me/report.pdf"))});
    // Builds a step to be sent later. Point, type and actions are captured by value because they
    // are parameters that are gone once this returns; the data is captured by reference and has to
    // outlive the steps. QDragEnterEvent derives from QDragMoveEvent, so one constructor with an
    // explicit type serves for entering and for moving.
    const auto over = [&](QEvent::Type type, QPoint at, Qt::DropActions actions) {
        return [this, &data, type, at, actions] {
            QDragMoveEvent event(at, actions, &data, Qt::LeftButton, Qt::NoModifier, type);
            QApplication::sendEvent(panel.viewport(), &event);
        };
    };
    const Qt::DropActions copy = Qt::CopyAction;
    const QPoint beside(panel.viewport()->width() - 5, 10);
    struct Step {
        const char* what;
        std::function<void()> send;
        int framed; // -1: none
    };
    // The order counts, as every step starts from the frame the step before it left. Those
    // expecting -1 follow a step that framed a column, so they show the frame being taken away.
    // The move-only offer is made over column 2 and then repeated there as a copy, which shows
    // that a refused move does not end the drag.
    const Step steps[] = {
        {"enters over the collapsed strip", over(QEvent::DragEnter, middleOf(1), copy), 1},
        {"moves over a column", over(QEvent::DragMove, middleOf(2), copy), 2},
        {"moves beside the columns", over(QEvent::DragMove, beside, copy), -1},
        {"moves over a button", over(QEvent::DragMove, middleOf(0), copy), 0},
        {"offers a move only", over(QEvent::DragMove, middleOf(2), Qt::MoveAction), -1},
        {"moves on over a column", over(QEvent::DragMove, middleOf(2), copy), 2},
        {"leaves",
         [this] {
             QDragLeaveEvent leave;
             QApplication::sendEvent(panel.viewport(), &leave);
         },
         -1},
        {"enters again", over(QEvent::DragEnter, middleOf(0), copy), 0},
        {"drops",
         [&] {
             QDropEvent drop(QPointF(middleOf(0)), copy, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(panel.viewport(), &drop);
         },
         -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.send();
        const QImage shot = panel.viewport()->grab().toImage();
        // All columns are looked at after each step, so a frame left behind on the previous column
        // fails as surely as a missing one on the new column.
        for (int category = 0; category < panel.categoryCount(); ++category) {
            SCOPED_TRACE(category);
            const QRect column = panel.categoryRect(category);
            // Counts the black pixels in a band two pixels wide along the inside of the column. In
            // a column of 100 by 200 the band holds 20000 - 96 * 196 = 1184 pixels: all of them
            // must be black when it is framed, and none when it is not.
            int black = 0;
            int pixels = 0;
            for (int y = column.top(); y <= column.bottom(); ++y)
                for (int x = column.left(); x <= column.right(); ++x)
                    if (!column.adjusted(2, 2, -2, -2).contains(x, y)) {
                        ++pixels;
                        black += shot.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
                    }
            EXPECT_EQ(black, category == step.framed ? pixels : 0);
        }
        EXPECT_EQ(panel.dropMark(), step.framed >= 0 ? PanelItem{step.framed} : PanelItem{});
    }
}

TEST_F(PanelDrop, BesideTheColumnsOrAsAMoveOnlyItIsRefused) {
    QSignalSpy dropped(&panel, &CategoryButtons::itemsDropped);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/me/report.pdf"))});
    const QPoint beside(panel.viewport()->width() - 5, 10);
    // Makes sure the point really misses the columns; inside one, the refusal below would not be
    // about the place.
    ASSERT_LT(panel.categoryAt(beside), 0);
    EXPECT_FALSE(dragAndDrop(beside, data, Qt::CopyAction).first);
    EXPECT_FALSE(dragAndDrop(middleOf(0), data, Qt::MoveAction).first);
    // An accepted drop is announced only from the event loop. Without this wait the count would be
    // zero even if a signal were on its way.
    QTest::qWait(50);
    EXPECT_EQ(dropped.count(), 0);
}

TEST_F(PanelDrop, ALinkIsPreferredToACopy) {
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://www.debian.org/"))});
    EXPECT_EQ(dragAndDrop(middleOf(2), data, Qt::CopyAction | Qt::LinkAction | Qt::MoveAction),
              std::pair(true, Qt::LinkAction));
}

TEST_F(PanelDrop, TextLinesBecomePathsAndAddresses) {
    struct Case {
        QString text;
        QList<QUrl> items;
    };
    // Every line that is not blank gives one entry, in order, and the newline at the end of the
    // first text adds none. A line that is neither a path nor an address still gives an entry, an
    // empty QUrl, so the receiver can tell it from text with nothing in it, which gives an empty
    // list.
    const QList<Case> cases = {
        {QStringLiteral("/home/me/notes.txt\nhttps://www.debian.org/\n"),
         {QUrl::fromLocalFile(QStringLiteral("/home/me/notes.txt")),
          QUrl(QStringLiteral("https://www.debian.org/"))}},
        {QStringLiteral("just some words"), {QUrl()}},
        {QStringLiteral("c:relative"), {QUrl()}},
        {QStringLiteral("  \n "), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QSignalSpy dropped(&panel, &CategoryButtons::itemsDropped);
        QMimeData data;
        data.setText(c.text);
        EXPECT_TRUE(dragAndDrop(middleOf(1), data, Qt::CopyAction).first);
        ASSERT_TRUE(dropped.wait(1000));
        EXPECT_EQ(dropped.at(0).at(1).value<QList<QUrl>>(), c.items);
    }
}

TEST_F(PanelDrop, AnEmptyListIsStillHandedOnToBeExplained) {
    QSignalSpy dropped(&panel, &CategoryButtons::itemsDropped);
    QMimeData data;
    // In a text/uri-list a line starting with # is a comment, so this list is present but names
    // nothing. The drop is accepted all the same and the signal carries an empty list.
    data.setData(QStringLiteral("text/uri-list"), QByteArray("# nothing chosen\r\n"));
    EXPECT_TRUE(dragAndDrop(middleOf(0), data, Qt::CopyAction).first);
    ASSERT_TRUE(dropped.wait(1000));
    EXPECT_TRUE(dropped.at(0).at(1).value<QList<QUrl>>().isEmpty());
}

TEST_F(PanelDrop, OtherDataIsLeftAlone) {
    QMimeData data;
    // An image alone offers neither addresses nor text, so there is nothing to make items from and
    // the drag is refused.
    data.setImageData(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(dragAndDrop(middleOf(0), data, Qt::CopyAction).first);
}

} // namespace
