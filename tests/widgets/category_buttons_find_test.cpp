// SPDX-License-Identifier: GPL-3.0-or-later
// Typing on the category panel finds buttons by caption: the matches are marked, the others
// dimmed, collapsed categories count theirs, the keys move among matches only, Enter
// launches, and Escape brings the panel back exactly as it was.

#include "shown_panel.h"
#include "widgets/category_buttons.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using tarvik::widgets::CategoryButtons;
using tarvik::widgets::PanelItem;

namespace tarvik::widgets {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// PanelItem. Failures then show an item as {0, 2} instead of its raw bytes.
void PrintTo(const PanelItem& item, std::ostream* out) {
    *out << "{" << item.category << ", " << item.button << "}";
}
} // namespace tarvik::widgets

namespace {

// The tests compare pixels with Marker exactly, so it has to equal the colour the panel paints
// behind found letters and the count on a strip.
const QColor Green(234, 255, 235);
const QColor Marker(255, 221, 87);

// Category 1 is collapsed.
void build(CategoryButtons& panel) {
    // The tests name buttons by their place in this table, and the expected counts follow from the
    // captions. "fi" is in Firefox, Files, Fire Alarm and Profiler, which makes {0, 0}, {0, 2},
    // {1, 0} and {2, 2}. A new or changed caption can shift these results in several tests.
    const std::vector<std::vector<QString>> captions{
        {" Firefox", " Text Editor", " Files"},
        {" Fire Alarm", " Mail"},
        {QStringLiteral(" Caf\u00e9"), " Terminal", " Profiler"},
    };
    for (std::size_t c = 0; c < captions.size(); ++c) {
        const int category = panel.addCategory(QStringLiteral("C%1").arg(c), Green, c == 1);
        for (const QString& caption : captions[c])
            panel.addButton(category, caption, -1);
    }
}

class PanelFind : public testing::Test {
protected:
    void SetUp() override {
        build(panel);
        ASSERT_NO_FATAL_FAILURE(tarvik::test::showAtContentSize(panel));
        // The focus is needed for more than the keys: clearFocus() on a panel without it would
        // send no event, and the accessible state is expected to say focused.
        ASSERT_NO_FATAL_FAILURE(tarvik::test::focusPanel(panel));
    }

    QImage shot() { return panel.viewport()->grab().toImage(); }
    // The colour in the middle of a button's face, right of its caption.
    QColor faceOf(const QImage& image, PanelItem item) const {
        // The point is 8 pixels in from the right edge and 6 below the top. A caption long enough
        // to reach it would change the colour read there.
        const QRect box = panel.itemRect(item);
        return image.pixelColor(box.right() - 8, box.top() + 6);
    }
    // Only an exact match counts, so a pixel blended with its neighbour at the edge of a letter is
    // passed over. The area is in viewport coordinates, as itemRect() gives them.
    bool shows(const QImage& image, const QRect& area, const QColor& colour) const {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

    CategoryButtons panel;
};

TEST_F(PanelFind, TypedLettersFindCaptionsInAnyCaseAndTheFirstMatchIsCurrent) {
    struct Case {
        const char* typed;
        std::vector<PanelItem> found;
        std::vector<int> perCategory;
        PanelItem current;
        PanelItem focus; // a match in a collapsed category: its strip
    };
    // The five texts cover a match inside a word (Profiler), capitals, an accent left out ("cafe"
    // finds Café), a match in two open columns, and no match. Current and focus differ only where
    // the match is hidden: for "FIRE A" the current one is button {1, 0}, while the focus is on
    // the strip {1}.
    const Case cases[] = {
        {"fi", {{0, 0}, {0, 2}, {1, 0}, {2, 2}}, {2, 1, 1}, {0, 0}, {0, 0}},
        {"FIRE A", {{1, 0}}, {0, 1, 0}, {1, 0}, {1}},
        {"cafe", {{2, 0}}, {0, 0, 1}, {2, 0}, {2, 0}},
        {"te", {{0, 1}, {2, 1}}, {1, 0, 1}, {0, 1}, {0, 1}},
        // "x" found Firefox; once nothing matches the focus stays there, unmarked.
        {"xyz", {}, {0, 0, 0}, {}, {0, 0}},
    };
    // The Escape at the end of each turn empties the text and returns the focus, so the next text
    // starts a new find instead of being added to the last one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::keyClicks(&panel, QString::fromUtf8(c.typed));
        EXPECT_EQ(panel.findText(), QString::fromUtf8(c.typed));
        std::vector<PanelItem> found;
        for (int category = 0; category < panel.categoryCount(); ++category) {
            // Matches are gathered by category and then by button, the order in which the expected
            // lists are written, since vectors compare element by element.
            for (int button = 0; button < panel.buttonCount(category); ++button)
                if (panel.isFound({category, button}))
                    found.push_back({category, button});
            EXPECT_EQ(panel.findMatchCount(category), c.perCategory[category]);
        }
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(panel.findMatchCount(), static_cast<int>(c.found.size()));
        EXPECT_EQ(panel.currentFind(), c.current);
        EXPECT_EQ(panel.focusItem(), c.focus);
        QTest::keyClick(&panel, Qt::Key_Escape);
        EXPECT_EQ(panel.findText(), QString());
    }
}

TEST_F(PanelFind, MatchesAreMarkedOthersDimmedAndACollapsedStripCountsItsMatches) {
    const QImage before = shot();
    QTest::keyClicks(&panel, "fi");
    const QImage during = shot();
    // A button left out fades towards its column; a match keeps its face and marks the letters.
    EXPECT_EQ(faceOf(before, {0, 1}), QColor(Qt::white));
    // Only a difference from white is asked for, which leaves the strength of the fading open.
    EXPECT_NE(faceOf(during, {0, 1}), QColor(Qt::white));
    EXPECT_EQ(faceOf(during, {0, 2}), QColor(Qt::white));
    EXPECT_TRUE(shows(during, panel.itemRect({0, 2}), Marker));
    EXPECT_FALSE(shows(during, panel.itemRect({0, 1}), Marker));
    // The first match is current: it takes the hot colour.
    EXPECT_EQ(faceOf(during, {0, 0}), panel.hotButtonColor());
    // The collapsed strip holding "Fire Alarm" shows a count; it had none before.
    const QRect strip = panel.itemRect({1}).adjusted(0, 0, 0, -panel.itemRect({1}).height() / 2);
    EXPECT_FALSE(shows(before, strip, Marker));
    EXPECT_TRUE(shows(during, strip, Marker));
}

TEST_F(PanelFind, ArrowsMoveAmongMatchesOnlyAlsoIntoACollapsedCategory) {
    QTest::keyClicks(&panel, "fi"); // {0,0} {0,2} | {1,0} collapsed | {2,2}
    struct Step {
        Qt::Key key;
        PanelItem current;
        PanelItem focus;
    };
    // Each step goes on from the match the last one reached. Up and Down stay within a category,
    // so Down on {0, 2} does not go over to the next one. Right and Left pass through the
    // collapsed category, and Left from there comes to {0, 0} although {0, 2} was left to get in.
    // Nothing wraps round: a key with no match in its direction leaves current and focus alone.
    const std::vector<Step> steps{
        {Qt::Key_Up, {0, 0}, {0, 0}},    {Qt::Key_Down, {0, 2}, {0, 2}},
        {Qt::Key_Down, {0, 2}, {0, 2}},  {Qt::Key_Right, {1, 0}, {1}},
        {Qt::Key_Down, {1, 0}, {1}},     {Qt::Key_Right, {2, 2}, {2, 2}},
        {Qt::Key_Right, {2, 2}, {2, 2}}, {Qt::Key_Left, {1, 0}, {1}},
        {Qt::Key_Left, {0, 0}, {0, 0}},  {Qt::Key_Left, {0, 0}, {0, 0}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        QTest::keyClick(&panel, steps[i].key);
        EXPECT_EQ(panel.currentFind(), steps[i].current);
        EXPECT_EQ(panel.focusItem(), steps[i].focus);
    }
    EXPECT_FALSE(panel.isCollapsed(0));
    EXPECT_TRUE(panel.isCollapsed(1)) << "a find never opens a category";
}

TEST_F(PanelFind, EnterLaunchesTheCurrentMatchAlsoInACollapsedCategoryAndEndsTheFind) {
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    // "alarm" has its only match in the collapsed category, at {1, 0}, and "term" in an open one,
    // at {2, 1}.
    for (const char* typed : {"alarm", "term"}) {
        SCOPED_TRACE(typed);
        clicked.clear();
        QTest::keyClicks(&panel, typed);
        // Has to be read before Return, which ends the find.
        const PanelItem current = panel.currentFind();
        QTest::keyClick(&panel, Qt::Key_Return);
        ASSERT_EQ(clicked.count(), 1);
        EXPECT_EQ(clicked[0][0].toInt(), current.category);
        EXPECT_EQ(clicked[0][1].toInt(), current.button);
        EXPECT_EQ(panel.findText(), QString());
    }
    // The spy still holds the click of the last turn, for "term". The caption is handed over with
    // its leading blank.
    EXPECT_EQ(clicked[0][2].toString(), " Terminal");
    // Nothing found: Enter launches nothing.
    clicked.clear();
    // The blank in the middle is typed while a find is on, so it must not launch anything either.
    // The keypad's Enter is used here, Return above.
    QTest::keyClicks(&panel, "none such");
    QTest::keyClick(&panel, Qt::Key_Enter);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(PanelFind, SpaceAndEnterKeepTheirMeaningUntilALetterIsTyped) {
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    // Down takes the focus to a button, which Space then launches, as no find is on yet.
    QTest::keyClick(&panel, Qt::Key_Down);
    QTest::keyClick(&panel, Qt::Key_Space);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(panel.findText(), QString());
    // Within a find a blank is part of the text, and Backspace takes letters back.
    QTest::keyClicks(&panel, "text e");
    EXPECT_EQ(panel.findText(), "text e");
    EXPECT_EQ(panel.currentFind(), (PanelItem{0, 1}));
    // The two key presses take back the "e" and the blank before it.
    QTest::keyClick(&panel, Qt::Key_Backspace);
    QTest::keyClick(&panel, Qt::Key_Backspace);
    EXPECT_EQ(panel.findText(), "text");
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&panel, Qt::Key_Backspace);
    EXPECT_EQ(panel.findText(), QString()) << "the last Backspace ends the find";
    // Still the one click from the start: the blank typed within the find launched nothing.
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(PanelFind, EscapeBringsBackTheSelectionFocusScrollAndLookAndTheSizeNeverChanges) {
    // A panel smaller than its content scrolls; a click selected a button.
    panel.resize(panel.contentSize() - QSize(60, 60));
    // Lets the pending resize and layout events run, so that the scroll bars have their final
    // ranges before their maxima are read.
    QTest::qWait(0);
    // The selected button and the focused one differ on purpose of the check: restoring one in
    // place of the other would show. The scroll bars are set after both calls, so the find starts
    // from the maxima whatever those calls do to the position.
    panel.activate({2, 1});
    panel.setFocusItem({2, 2});
    panel.horizontalScrollBar()->setValue(panel.horizontalScrollBar()->maximum());
    panel.verticalScrollBar()->setValue(panel.verticalScrollBar()->maximum());
    const QSize size = panel.size();
    const QSize content = panel.contentSize();
    const QPoint scroll(panel.horizontalScrollBar()->value(), panel.verticalScrollBar()->value());
    const QImage before = shot();
    // Watches from before the find, because a category opened and closed again on the way would
    // look unchanged at the end.
    QSignalSpy collapsed(&panel, &CategoryButtons::categoryCollapsed);

    QTest::keyClicks(&panel, "fi");
    // Two presses of Left come to {0, 0} from any match of "fi": from {2, 2} by way of {1, 0},
    // while at {0, 0} they change nothing.
    QTest::keyClick(&panel, Qt::Key_Left);
    QTest::keyClick(&panel, Qt::Key_Left);
    EXPECT_EQ(panel.currentFind(), (PanelItem{0, 0}));
    // The view has to have moved, or finding the old position after Escape would prove nothing.
    EXPECT_NE(panel.horizontalScrollBar()->value(), scroll.x()) << "the match is scrolled to";
    EXPECT_EQ(panel.size(), size);
    EXPECT_EQ(panel.contentSize(), content);
    QTest::keyClick(&panel, Qt::Key_Escape);

    EXPECT_EQ(panel.focusItem(), (PanelItem{2, 2}));
    EXPECT_EQ(QPoint(panel.horizontalScrollBar()->value(), panel.verticalScrollBar()->value()),
              scroll);
    EXPECT_EQ(collapsed.count(), 0);
    EXPECT_EQ(panel.contentSize(), content);
    // The selection of {2, 1} is not asked for directly; this comparison of pictures is what
    // covers it.
    EXPECT_EQ(shot(), before) << "the panel looks exactly as before";
}

TEST_F(PanelFind, APointerPressOrLeavingThePanelEndsTheFind) {
    QSignalSpy changed(&panel, &CategoryButtons::findChanged);
    QTest::keyClicks(&panel, "fi");
    QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, panel.itemRect({2, 1}).center());
    QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, panel.itemRect({2, 1}).center());
    EXPECT_EQ(panel.findText(), QString());
    // Stops the test here if no signal came, since last() must not be called on an empty list.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last()[0].toString(), QString());
    // The panel still has the focus after the click, so typing starts a second find, which is then
    // ended by losing the focus.
    QTest::keyClicks(&panel, "ma");
    panel.clearFocus();
    EXPECT_EQ(panel.findText(), QString());
}

TEST_F(PanelFind, AssistiveToolsReadTheTypedTextAndTheNumberFound) {
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(&panel);
    ASSERT_NE(pane, nullptr);
    struct Case {
        const char* typed;
        QString description;
    };
    // The texts are reached one from another within a single find, so the description has to
    // follow letters added and letters taken back. One match is given in the singular, none in the
    // plural.
    const Case cases[] = {
        {"fi", "Find \"fi\": 4 buttons found"},
        {"fir", "Find \"fir\": 2 buttons found"},
        {"fire a", "Find \"fire a\": 1 button found"},
        {"fire ax", "Find \"fire ax\": 0 buttons found"},
        {"fire a", "Find \"fire a\": 1 button found"},
    };
    QString typed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString wanted = QString::fromUtf8(c.typed);
        // Takes letters back until what is left begins the wanted text; the rest is then typed.
        // From "fire ax" to "fire a" that is one Backspace and no typing, from "fir" to "fire a"
        // only "e a" is typed. `typed` has to mirror the panel's text throughout.
        for (; !wanted.startsWith(typed); typed.chop(1))
            QTest::keyClick(&panel, Qt::Key_Backspace);
        QTest::keyClicks(&panel, wanted.mid(typed.size()));
        typed = wanted;
        EXPECT_EQ(pane->text(QAccessible::Description), c.description);
    }
    // A match in a collapsed category is the focused item, though its strip has the focus.
    ASSERT_NE(pane->focusChild(), nullptr);
    // The accessible name comes without the blank that the caption starts with.
    EXPECT_EQ(pane->focusChild()->text(QAccessible::Name), "Fire Alarm");
    EXPECT_EQ(panel.focusItem(), (PanelItem{1}));
    EXPECT_TRUE(pane->focusChild()->state().focused);
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(pane->text(QAccessible::Description), QString());
    ASSERT_NE(pane->focusChild(), nullptr);
    // With the find over, the focused child is again the first category's caption, where the focus
    // was before any typing.
    EXPECT_EQ(pane->focusChild()->text(QAccessible::Name), "C0");
}

} // namespace
