// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown_panel.h"
#include "support/long_text.h"
#include "widgets/category_buttons.h"
#include "widgets/image_list.h"
#include "widgets/shown_text.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using tarvik::test::focusPanel;
using tarvik::test::sameText;
using tarvik::test::showAtContentSize;
using tarvik::widgets::CategoryButtons;
using tarvik::widgets::ImageList;
using tarvik::widgets::MaxShownLength;
using tarvik::widgets::PanelItem;
using tarvik::widgets::shownText;

namespace {

// Written as {collapsed, buttons}, so {false, 3} is an open category with three buttons and {true,
// 2} a collapsed one with two.
struct CategoryShape {
    bool collapsed;
    int buttons;
};

// Captions " C<category>" and " B<category>.<button>", as a load with pictures on makes them.
void build(CategoryButtons& panel, const std::vector<CategoryShape>& categories) {
    for (std::size_t i = 0; i < categories.size(); ++i) {
        // Buttons go under the index the panel returns, while the captions count from i. The two
        // agree only when the panel starts empty, and the click tests need that to find a caption
        // from its indices. The -1 gives each button no picture.
        const int category = panel.addCategory(QStringLiteral(" C%1").arg(i), QColor(234, 255, 235),
                                               categories[i].collapsed);
        for (int b = 0; b < categories[i].buttons; ++b)
            panel.addButton(category, QStringLiteral(" B%1.%2").arg(i).arg(b), -1);
    }
}

// The darkest grey (0 black to 255 white) the panel shows in an area: a caption's ink
// where one is drawn, lighter where it is dimmed, none on a bare fill.
int darkestIn(CategoryButtons& panel, const QRect& area) {
    // Grabbing the viewport rather than the panel keeps the picture in the coordinates that
    // itemRect and the mouse events use. Indexing the image with those coordinates needs one image
    // pixel per widget pixel.
    const QImage shot = panel.viewport()->grab().toImage();
    // QImage::pixel needs coordinates inside the image, so a rectangle partly scrolled out of view
    // is clipped first. For one wholly outside, the loops never run and the result is 255, the
    // same as for a blank white area, so a caller expecting ink fails rather than reads junk.
    const QRect inside = area.intersected(shot.rect());
    int darkest = 255;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    return darkest;
}

// The right end of a button's caption room, where a caption cut short ends.
QRect captionEnd(const CategoryButtons& panel, PanelItem item) {
    const QRect box = panel.itemRect(item);
    // A band 20 pixels wide, from 30 to 11 pixels left of the button's last column. Trimming 8
    // pixels at the top and bottom and stopping short of the right edge keeps the button's border
    // from counting as ink.
    return {box.right() - 30, box.top() + 8, 20, box.height() - 16};
}

// A pixel of the panel as the user sees it.
QColor shownColour(CategoryButtons& panel, QPoint at) {
    return panel.viewport()->grab().toImage().pixelColor(at);
}

void hover(CategoryButtons& panel, QPoint at) {
    // The event is built by hand and sent straight to the viewport, so the result does not depend
    // on where the real mouse pointer is. No button is held, which makes it a hover and not a
    // drag. sendEvent returns after the panel has handled it, so a grab straight afterwards is
    // meaningful.
    QMouseEvent move(QEvent::MouseMove, at, panel.viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel.viewport(), &move);
}

// ---------------------------------------------------------------------------------------------

struct LayoutCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique in the suite and hold only letters and digits.
    const char* name;
    std::vector<CategoryShape> categories;
    int buttonHeight;
    int buttonWidth;
    bool vertical;
    // An open category adds the button width plus 22 for a side caption, or plus 10 for padding
    // when the caption is on top. A collapsed one adds 22 either way. The height is one more than
    // the largest button count, times the button height.
    QSize expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class PanelLayout : public testing::TestWithParam<LayoutCase> {};

// The panel is never shown here: the content size must be right from the settings and categories
// alone.
TEST_P(PanelLayout, ContentSizeIsTheSumOfTheColumnsAndOneRowMoreThanTheLongestCategory) {
    const LayoutCase& c = GetParam();
    CategoryButtons panel;
    panel.setButtonHeight(c.buttonHeight);
    panel.setButtonWidth(c.buttonWidth);
    panel.setVerticalCategoryCaptions(c.vertical);
    build(panel, c.categories);
    EXPECT_EQ(panel.contentSize(), c.expected);
}

// Collapsed categories still count towards the height: OneOpenOfThree is 22 + 202 + 22 = 246 wide
// and (5 + 1) * 40 = 240 high, its five coming from a collapsed category.
// TwoOpenOfFourCaptionOnTop is 2 * 210 + 2 * 22 = 464 by (6 + 1) * 50 = 350. With no category at
// all, the one extra row remains, giving 0 by 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelLayout,
    testing::Values(
        LayoutCase{"OneOpenSideCaption", {{false, 1}}, 40, 180, true, {202, 80}},
        LayoutCase{"OneOpenOfThree", {{true, 5}, {false, 2}, {true, 0}}, 40, 180, true, {246, 240}},
        LayoutCase{"TwoOpenOfFourCaptionOnTop",
                   {{false, 6}, {true, 1}, {false, 3}, {true, 0}},
                   50,
                   200,
                   false,
                   {464, 350}},
        LayoutCase{"AllCollapsedSide",
                   {{true, 3}, {true, 1}, {true, 0}, {true, 2}, {true, 3}},
                   40,
                   250,
                   true,
                   {110, 160}},
        LayoutCase{"AllCollapsedTop",
                   {{true, 3}, {true, 1}, {true, 0}, {true, 2}, {true, 3}},
                   40,
                   150,
                   false,
                   {110, 160}},
        LayoutCase{"OpenButEmpty", {{false, 0}, {false, 0}}, 30, 150, true, {344, 30}},
        LayoutCase{"Nothing", {}, 40, 180, true, {0, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

// Caption placement is not set at first, so this also pins side captions as the default: 2 * (180
// + 22) = 404. The last step has one open category left, so moving its caption on top saves 22 -
// 10 = 12 once.
TEST(PanelLayoutChanges, CollapsingAndSwitchingCaptionsChangeTheWidthAsTheWindowExpects) {
    CategoryButtons panel;
    panel.setButtonWidth(180);
    build(panel, {{false, 2}, {false, 1}});
    EXPECT_EQ(panel.contentSize().width(), 404);
    panel.setCollapsed(1, true);
    EXPECT_EQ(panel.contentSize().width(), 224); // 180 narrower: 202 -> 22
    panel.setVerticalCategoryCaptions(false);
    EXPECT_EQ(panel.contentSize().width(), 212); // 12 narrower per open category
}

// ---------------------------------------------------------------------------------------------

// Three categories: open with 3 buttons, collapsed with 2, open with 2; buttons 180 x 40.
// Side captions: columns at 0..202, 202..224, 224..426.
// Captions on top: columns at 0..190, 190..212, 212..402, buttons from y = 40, 5 px padding.
struct ClickCase {
    const char* name;
    bool vertical;
    // In viewport coordinates, which equal content coordinates here because the panel is shown at
    // its full content size and so is not scrolled.
    QPoint at;
    int clickedCategory; // -1: no button click
    // Read only when clickedCategory is not negative; the cases that expect no click fill it with
    // 0.
    int clickedButton;
    int toggledCategory; // -1: nothing toggles
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class PanelClicks : public testing::TestWithParam<ClickCase> {};

// Both signals are watched in every case, so a click that launches a button and also toggles its
// category fails, as does one that reports twice.
TEST_P(PanelClicks, AClickLaunchesItsButtonOrTogglesItsCategoryOnce) {
    const ClickCase& c = GetParam();
    CategoryButtons panel;
    panel.setButtonWidth(180);
    panel.setButtonHeight(40);
    panel.setVerticalCategoryCaptions(c.vertical);
    build(panel, {{false, 3}, {true, 2}, {false, 2}});
    showAtContentSize(panel);
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    QSignalSpy collapsed(&panel, &CategoryButtons::categoryCollapsed);

    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, c.at);

    if (c.clickedCategory < 0) {
        EXPECT_EQ(clicked.count(), 0);
    } else {
        ASSERT_EQ(clicked.count(), 1);
        EXPECT_EQ(clicked[0][0].toInt(), c.clickedCategory);
        EXPECT_EQ(clicked[0][1].toInt(), c.clickedButton);
        EXPECT_EQ(clicked[0][2].toString(),
                  QStringLiteral(" B%1.%2").arg(c.clickedCategory).arg(c.clickedButton));
    }
    if (c.toggledCategory < 0) {
        EXPECT_EQ(collapsed.count(), 0);
    } else {
        ASSERT_EQ(collapsed.count(), 1);
        EXPECT_EQ(collapsed[0][0].toInt(), c.toggledCategory);
        // Category 1 is the only one built collapsed, so the expected state after one toggle
        // follows from the index. Changing the shapes passed to build means changing this line
        // too.
        const bool wasCollapsed = c.toggledCategory == 1;
        EXPECT_EQ(panel.isCollapsed(c.toggledCategory), !wasCollapsed);
    }
}

// Several points sit on or near an edge. SideLastButton at y 79 is the last pixel of row 1, which
// spans 40..79. SideBelowTheButtons at y 130 lies in row 3 of a category whose rows end with 2.
// With captions on top the first column's buttons span x 5..184, so 2 and 187 fall in the padding,
// and y 39 is the last pixel of the caption bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelClicks,
    testing::Values(ClickCase{"SideSecondButton", true, {100, 60}, 0, 1, -1},
                    ClickCase{"SideButtonAfterCollapsedStrip", true, {250, 20}, 2, 0, -1},
                    ClickCase{"SideLastButton", true, {420, 79}, 2, 1, -1},
                    ClickCase{"SideBelowTheButtons", true, {100, 130}, -1, 0, -1},
                    ClickCase{"SideCaptionStrip", true, {10, 100}, -1, 0, 0},
                    ClickCase{"SideCollapsedStrip", true, {210, 30}, -1, 0, 1},
                    ClickCase{"TopSecondButton", false, {100, 100}, 0, 1, -1},
                    ClickCase{"TopLeftPadding", false, {2, 100}, -1, 0, -1},
                    ClickCase{"TopRightPadding", false, {187, 100}, -1, 0, -1},
                    ClickCase{"TopButtonAfterCollapsedStrip", false, {250, 60}, 2, 0, -1},
                    ClickCase{"TopCaptionBar", false, {100, 20}, -1, 0, 0},
                    ClickCase{"TopCollapsedStrip", false, {200, 100}, -1, 0, 1},
                    ClickCase{"TopThirdCaptionBar", false, {300, 39}, -1, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanelCollapse, SettingTheSameStateEmitsNothingAndEachChangeEmitsOnce) {
    CategoryButtons panel;
    build(panel, {{false, 1}, {true, 1}});
    QSignalSpy collapsed(&panel, &CategoryButtons::categoryCollapsed);
    panel.setCollapsed(0, false);
    panel.setCollapsed(1, true);
    // Indices outside the panel's two categories must be ignored without a signal, just like a
    // state that is already set.
    panel.setCollapsed(7, true);
    panel.setCollapsed(-1, false);
    EXPECT_EQ(collapsed.count(), 0);
    panel.setCollapsed(1, false);
    panel.setCollapsed(0, true);
    ASSERT_EQ(collapsed.count(), 2);
    EXPECT_EQ(collapsed[0][0].toInt(), 1);
    EXPECT_EQ(collapsed[1][0].toInt(), 0);
    // The two changes swapped the states: category 1 is now open and category 0 collapsed.
    EXPECT_EQ(panel.expandedCount(), 1);
}

// The press lands in row 0 and the release in row 1, so neither the pressed button nor the one
// under the release may launch.
TEST(PanelClicks, APressDraggedOffItsButtonLaunchesNothing) {
    CategoryButtons panel;
    panel.setButtonWidth(180);
    build(panel, {{false, 3}});
    showAtContentSize(panel);
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, {100, 20});
    QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, {100, 60});
    EXPECT_EQ(clicked.count(), 0);
}

TEST(PanelClicks, AHandlerThatRebuildsThePanelOnAClickLeavesItWorking) {
    CategoryButtons panel;
    panel.setButtonWidth(180);
    build(panel, {{false, 2}});
    showAtContentSize(panel);
    // The handler destroys the button whose click is being reported, so the panel must not rely on
    // that button once the signal is out. It is connected before the spy and runs first, which
    // means the spy records its arguments after the rebuild.
    QObject::connect(&panel, &CategoryButtons::buttonClicked, &panel, [&panel] {
        panel.clear();
        build(panel, {{false, 1}});
    });
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, {100, 60});
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, {100, 60}); // no button there now
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, {100, 20});
    // The first click hits B0.1 and the rebuild leaves only row 0. The second click at the same
    // point therefore finds nothing, and the third launches B0.0, giving two signals for three
    // clicks.
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[1][2].toString(), " B0.0");
    EXPECT_EQ(panel.buttonCount(0), 1);
}

// ---------------------------------------------------------------------------------------------

TEST(PanelLook, ButtonsShowTheRegularHotAndSelectedColours) {
    const QColor regular(250, 250, 250);
    const QColor hot(0, 0, 128);
    const QColor selected(255, 251, 240);
    CategoryButtons panel;
    panel.setButtonWidth(180);
    panel.setRegularButtonColor(regular);
    panel.setHotButtonColor(hot);
    panel.setSelectedButtonColor(selected);
    build(panel, {{false, 3}});
    showAtContentSize(panel);
    // A point inside each button, right of any caption.
    const QPoint first(195, 20);
    const QPoint second(195, 60);
    const QPoint third(195, 100);
    // Takes a fresh picture on each call, since the colours change between checks. It grabs the
    // whole panel but is given viewport points, so the viewport must start at the panel's top left
    // corner.
    auto colourAt = [&panel](QPoint at) { return panel.grab().toImage().pixelColor(at); };

    EXPECT_EQ(colourAt(first), regular);
    hover(panel, first);
    EXPECT_EQ(colourAt(first), hot);
    EXPECT_EQ(colourAt(second), regular);
    hover(panel, second);
    EXPECT_EQ(colourAt(first), regular);
    EXPECT_EQ(colourAt(second), hot);
    // The hover is still on the second button at this point, and the pressed button must show the
    // selected colour even so.
    QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(colourAt(third), selected);
    QTest::mouseRelease(panel.viewport(), Qt::LeftButton, {}, third);
    // Without the leave event the second button would still count as hovered. Sending it shows
    // that the hot colour goes with the pointer while the selected mark does not.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel.viewport(), &leave);
    EXPECT_EQ(colourAt(second), regular);
    EXPECT_EQ(colourAt(third), selected); // the last one clicked stays marked
}

TEST(PanelLook, AButtonShowsItsPictureOnlyForAnIndexInTheList) {
    // Declared before the panel so that it is destroyed after it, as the panel is given a pointer
    // to the list.
    ImageList images;
    CategoryButtons panel;
    panel.setButtonWidth(180);
    panel.setRegularButtonColor(Qt::white);
    panel.setImages(&images);
    const int category = panel.addCategory(" C", Qt::white, false);
    // Mixes indices from both ends of the range with a negative one and a far too large one. The
    // image list itself decides below which of them have a picture, so the test holds no picture
    // count of its own.
    const std::vector<int> indices{0, 9, -1, 10, 1000};
    for (int index : indices)
        panel.addButton(category, " B", index);
    showAtContentSize(panel);
    const QImage shot = panel.grab().toImage();
    for (std::size_t row = 0; row < indices.size(); ++row) {
        SCOPED_TRACE(indices[row]);
        // The 25 x 25 picture sits at x 27..52, centred in its 40-pixel row.
        const QColor shown = shot.pixelColor(27 + 3, static_cast<int>(row) * 40 + 7 + 12);
        // The sample is pixel (3, 12) of the picture. The picture starts 7 pixels down its row,
        // (40 - 25) / 2 rounded down, so row 1 is read at x 30 and y 40 + 7 + 12 = 59. A null
        // image means no picture, and the white button face must show there instead.
        const QImage expected = images.image(indices[row]);
        if (expected.isNull())
            EXPECT_EQ(shown, QColor(Qt::white));
        else
            EXPECT_EQ(shown, expected.pixelColor(3, 12));
    }
}

// ---------------------------------------------------------------------------------------------

TEST(PanelKeyboard, ArrowsMoveBetweenCaptionsAndButtons) {
    CategoryButtons panel;
    build(panel, {{false, 3}, {false, 2}, {true, 2}, {false, 0}});
    showAtContentSize(panel);
    focusPanel(panel);
    // A PanelItem with only a category stands for that category's caption, which is where the
    // focus starts.
    EXPECT_EQ(panel.focusItem(), (PanelItem{0}));

    struct Step {
        Qt::Key key;
        PanelItem expected;
    };
    // Up and Down stop at the ends of a category. Left and Right keep the row where they can: from
    // {0, 2} Right gives {1, 1}, the last row there, and Left then gives {0, 1}, so the earlier
    // row is not remembered. A collapsed or empty category takes the focus on its caption, and
    // moving sideways from a caption lands on a caption.
    const std::vector<Step> steps{
        {Qt::Key_Up, {0}},      {Qt::Key_Down, {0, 0}},  {Qt::Key_Down, {0, 1}},
        {Qt::Key_Down, {0, 2}}, {Qt::Key_Down, {0, 2}},  {Qt::Key_Right, {1, 1}},
        {Qt::Key_Left, {0, 1}}, {Qt::Key_Right, {1, 1}}, {Qt::Key_Right, {2}},
        {Qt::Key_Right, {3}},   {Qt::Key_Right, {3}},    {Qt::Key_Down, {3}},
        {Qt::Key_Left, {2}},    {Qt::Key_Left, {1}},     {Qt::Key_Down, {1, 0}},
        {Qt::Key_Up, {1}},      {Qt::Key_Left, {0}},     {Qt::Key_Left, {0}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        QTest::keyClick(&panel, steps[i].key);
        EXPECT_EQ(panel.focusItem(), steps[i].expected);
    }
}

TEST(PanelKeyboard, EnterAndSpaceLaunchTheFocusedButtonOrToggleTheFocusedCategory) {
    CategoryButtons panel;
    build(panel, {{false, 2}, {true, 1}});
    showAtContentSize(panel);
    focusPanel(panel);
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    QSignalSpy collapsed(&panel, &CategoryButtons::categoryCollapsed);

    // Two steps down from the first caption reach {0, 1}, the button whose caption is checked
    // below.
    QTest::keyClick(&panel, Qt::Key_Down);
    QTest::keyClick(&panel, Qt::Key_Down);
    QTest::keyClick(&panel, Qt::Key_Return);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][2].toString(), " B0.1");

    QTest::keyClick(&panel, Qt::Key_Right); // the collapsed category's caption
    QTest::keyClick(&panel, Qt::Key_Space);
    ASSERT_EQ(collapsed.count(), 1);
    EXPECT_FALSE(panel.isCollapsed(1));
    QTest::keyClick(&panel, Qt::Key_Down);
    // Key_Enter is the keypad's key and Key_Return the main one; Qt reports them separately, so
    // each gets a check.
    QTest::keyClick(&panel, Qt::Key_Enter);
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[1][2].toString(), " B1.0");

    // Collapsing the category that holds the focus moves the focus to its caption.
    panel.setCollapsed(1, true);
    EXPECT_EQ(panel.focusItem(), (PanelItem{1}));
}

TEST(PanelKeyboard, HoldingEnterDownLaunchesOnce) {
    CategoryButtons panel;
    build(panel, {{false, 1}});
    showAtContentSize(panel);
    focusPanel(panel);
    QTest::keyClick(&panel, Qt::Key_Down);
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    // The first press is a real one and the other three carry the auto-repeat flag that a held key
    // produces. QTest::keyClick would send a release after each press, so the events are built by
    // hand.
    for (bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
        QApplication::sendEvent(&panel, &press);
    }
    EXPECT_EQ(clicked.count(), 1);
}

// ---------------------------------------------------------------------------------------------

TEST(PanelScrolling, ScrollBarsShowOnlyWhenTheViewIsSmallerThanTheContent) {
    CategoryButtons panel;
    panel.setButtonWidth(180);
    build(panel, {{false, 4}, {true, 1}, {false, 2}});
    const QSize content = panel.contentSize();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    struct Case {
        QSize size;
        bool horizontal;
        bool vertical;
    };
    // One pixel too few in one direction must bring up just one bar. The 100 spare pixels in the
    // other direction leave room for that bar, which would otherwise cover content and call up the
    // second one. Ending on the full size again checks that the bars go away.
    const std::vector<Case> cases{
        {content, false, false},
        {content + QSize(100, 100), false, false},
        {content + QSize(-1, 100), true, false},
        {content + QSize(100, -1), false, true},
        {content - QSize(50, 50), true, true},
        {content, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        panel.resize(c.size);
        QApplication::processEvents();
        EXPECT_EQ(panel.horizontalScrollBar()->isVisible(), c.horizontal);
        EXPECT_EQ(panel.verticalScrollBar()->isVisible(), c.vertical);
    }
}

// Relative luminance contrast, as readability guidelines count it.
double contrast(const QColor& a, const QColor& b) {
    // Undoes the display gamma for each channel before weighting, because the ratio is defined on
    // linear light and not on the stored colour values.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white. A grey of 128 has a
    // luminance near 0.216, so white reaches about 3.9 against it and black about 5.3.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The focus is a solid line two pixels wide that stands out from the button at 3:1,
// whatever the button's colour.
TEST(PanelKeyboard, TheFocusIsTwoSolidPixelsThatStandOutFromTheButton) {
    for (const QColor& colour : {QColor(Qt::white), QColor(128, 128, 128), QColor(0, 0, 128),
                                 QColor(255, 255, 0), QColor(150, 150, 150)}) {
        SCOPED_TRACE(colour.name().toStdString());
        CategoryButtons panel;
        // With a gradient the face would differ from row to row, and one sample could not stand
        // for the whole button.
        panel.setGradientFill(false);
        panel.setRegularButtonColor(colour);
        // The regular and selected colours are the same, so the face has the tested colour whether
        // or not a button counts as selected.
        panel.setSelectedButtonColor(colour);
        build(panel, {{false, 2}, {false, 1}});
        showAtContentSize(panel);
        focusPanel(panel);
        // One button and one caption, since both can hold the focus. For the caption the ring is
        // compared with the caption's own fill.
        for (const PanelItem item : {PanelItem{0, 1}, PanelItem{1}}) {
            panel.setFocusItem(item);
            const QImage shot = panel.viewport()->grab().toImage();
            const QRect box = panel.itemRect(item);
            // Eight pixels in lies beyond the ring, which covers the columns 3 and 4 pixels from
            // the left edge.
            const QColor inside = shot.pixelColor(box.left() + 8, box.center().y());
            const QColor ring = shot.pixelColor(box.left() + 3, box.center().y());
            EXPECT_GE(contrast(ring, inside), 3.0) << ring.name().toStdString();
            // Every pixel of both lines along the left and the top edge.
            for (int y = box.top() + 5; y < box.bottom() - 5; ++y)
                for (int x : {box.left() + 3, box.left() + 4})
                    ASSERT_EQ(shot.pixelColor(x, y), ring) << x << "," << y;
            for (int x = box.left() + 5; x < box.right() - 5; ++x)
                for (int y : {box.top() + 3, box.top() + 4})
                    ASSERT_EQ(shot.pixelColor(x, y), ring) << x << "," << y;
        }
    }
}

// A caption cut short shows whole as a tooltip; one that fits shows none.
TEST(PanelTooltips, CaptionCutShortShowsWholeAsATooltip) {
    CategoryButtons panel;
    panel.setButtonWidth(120);
    const int category = panel.addCategory(QStringLiteral(" Tools"), Qt::white, false);
    panel.addButton(category, QStringLiteral(" Text Editor With A Long Name"), -1);
    panel.addButton(category, QStringLiteral(" Calc"), -1);
    showAtContentSize(panel);
    const struct {
        int button;
        QString tip;
    } cases[] = {{0, QStringLiteral("Text Editor With A Long Name")}, {1, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A tooltip may take a moment to vanish. Unless it is gone, the text from the first case
        // could still be visible in the second, which expects none.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = panel.itemRect({0, c.button}).center();
        // Sending the help event directly asks for the tooltip at once, without waiting for the
        // pointer to rest. The tip expected for the first button lacks the space that its caption
        // starts with.
        QHelpEvent help(QEvent::ToolTip, at, panel.viewport()->mapToGlobal(at));
        QApplication::sendEvent(panel.viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip);
    }
}

// A caption of megabytes, as a hand-edited file may hold, shows cut to what can be shown, in
// the panel, its tooltip and what assistive tools read; the panel keeps it whole, and type to
// find looks in what is shown.
TEST(PanelLongCaptions, ALongCaptionShowsCutWhileThePanelKeepsItWhole) {
    QString words;
    while (words.size() < 1'000'000)
        words += QStringLiteral("Long Editor ");
    // The loop adds 12 characters at a time and stops at 1,000,008. "Zebra" comes after all of
    // them, far beyond what is shown, so a search that finds it must have looked in the whole
    // caption.
    const QString button = QStringLiteral(" ") + words + QStringLiteral("Zebra");
    const QString category = QStringLiteral(" Tools ") + words;
    CategoryButtons panel;
    panel.setButtonWidth(120);
    const int index = panel.addCategory(category, Qt::white, false);
    panel.addButton(index, button, -1);
    panel.addButton(index, QStringLiteral(" Calc"), -1);
    showAtContentSize(panel);
    // The cut caption runs to the end of its button; the short one beside it does not.
    EXPECT_LT(darkestIn(panel, captionEnd(panel, {0, 0})), 100);
    EXPECT_EQ(darkestIn(panel, captionEnd(panel, {0, 1})), 255);

    // The getters return the caption uncut and with its leading space; only the shown forms are
    // trimmed and shortened.
    EXPECT_TRUE(sameText(panel.categoryCaption(0), category));
    EXPECT_TRUE(sameText(panel.buttonCaption(0, 0), button));
    const QString shown = shownText(button.trimmed());
    // The extra character is the ellipsis put after the MaxShownLength characters that are kept.
    ASSERT_EQ(shown.size(), MaxShownLength + 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));

    const QPoint at = panel.itemRect({0, 0}).center();
    QHelpEvent help(QEvent::ToolTip, at, panel.viewport()->mapToGlobal(at));
    QApplication::sendEvent(panel.viewport(), &help);
    EXPECT_TRUE(sameText(QToolTip::isVisible() ? QToolTip::text() : QString(), shown));
    QToolTip::hideText();

    // The accessible tree follows the panel: its first child is the first category, whose own
    // first child is that category's first button.
    QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(&panel)->child(0);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(sameText(caption->text(QAccessible::Name), shownText(category.trimmed())));
    EXPECT_TRUE(sameText(caption->child(0)->text(QAccessible::Name), shown));

    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(clicked.count(), 1);
    // The signal carries the whole caption, so a handler gets what was added and not the shortened
    // text on screen.
    EXPECT_TRUE(sameText(clicked[0][2].toString(), button));

    // A match keeps its caption's ink; a button left out shows it dimmed.
    const struct {
        QString typed;
        int matches;
    } finds[] = {{QStringLiteral("editor"), 1}, {QStringLiteral("zebra"), 0}};
    // Trimmed on all sides so that the borders are not taken for ink.
    const QRect longCaption = panel.itemRect({0, 0}).adjusted(2, 8, -2, -8);
    const QRect calcCaption = panel.itemRect({0, 1}).adjusted(2, 8, -2, -8);
    for (const auto& find : finds) {
        SCOPED_TRACE(find.typed.toStdString());
        panel.setFindText(find.typed);
        EXPECT_EQ(panel.findMatchCount(), find.matches);
        // The threshold of 100 separates full ink from dimmed ink, and the button must be dark
        // exactly when it matches. "editor" finds "Editor", so case does not matter. "Calc"
        // matches neither word and has to stay dimmed both times.
        EXPECT_EQ(darkestIn(panel, longCaption) < 100, find.matches == 1);
        EXPECT_GT(darkestIn(panel, calcCaption), 100);
    }
}

TEST(PanelScrolling, TheKeyboardFocusIsScrolledIntoView) {
    CategoryButtons panel;
    panel.setButtonWidth(180);
    build(panel, std::vector<CategoryShape>(10, {false, 12}));
    panel.resize(300, 200);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    focusPanel(panel);
    // Nine steps right lead from the caption of category 0 to that of category 9, and eleven down
    // to its button 10. That column starts at 9 * 202 = 1818 and the view is only 300 wide, so the
    // focus cannot be visible unless the panel scrolls.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(&panel, Qt::Key_Right);
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(&panel, Qt::Key_Down);
    ASSERT_EQ(panel.focusItem(), (PanelItem{9, 10}));
    EXPECT_GT(panel.horizontalScrollBar()->value(), 0);
    EXPECT_GT(panel.verticalScrollBar()->value(), 0);
    // itemRect moves with the scrolling, so its result can be compared with the viewport and used
    // as a click position directly.
    EXPECT_TRUE(panel.viewport()->rect().contains(panel.itemRect(panel.focusItem())));

    // What the user then clicks is what they see there.
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {},
                      panel.itemRect(panel.focusItem()).center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][2].toString(), " B9.10");
}

TEST(PanelScale, FiveThousandButtonsAreOneWidgetAndStayClickable) {
    CategoryButtons panel;
    panel.setButtonWidth(180);
    panel.setButtonHeight(40);
    build(panel, std::vector<CategoryShape>(10, {false, 500}));
    // Ten open columns of 202 pixels, and 500 rows plus the spare one.
    EXPECT_EQ(panel.contentSize(), QSize(2020, 501 * 40));
    panel.resize(600, 400);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // A widget per button would give thousands of children. The limit leaves room for the few that
    // a scroll area has of its own, such as its viewport and scroll bars.
    EXPECT_LT(panel.findChildren<QWidget*>().size(), 10);

    panel.verticalScrollBar()->setValue(panel.verticalScrollBar()->maximum());
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    // The last row (499) sits just above the spare row at the bottom of the content.
    const int lastRowTop = 499 * 40 - panel.verticalScrollBar()->value();
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, {100, lastRowTop + 20});
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][2].toString(), " B0.499");
    // The last rows show their captions where they are, and the spare row below none.
    EXPECT_LT(darkestIn(panel, panel.itemRect({1, 499})), 100);
    EXPECT_LT(darkestIn(panel, panel.itemRect({0, 498})), 100);
    // The bound is 200 and not 255 because an empty area may carry the category's tint, whose own
    // grey is about 244.
    EXPECT_GT(darkestIn(panel, panel.itemRect({1, 499}).translated(0, 40)), 200);
}

// ---------------------------------------------------------------------------------------------

TEST(PanelBadInput, NonsenseValuesNeitherCrashNorCorruptThePanel) {
    CategoryButtons panel;
    build(panel, {{false, 2}});
    // Adding to a category that does not exist returns -1 and leaves the other categories as they
    // were, which the button count below confirms.
    EXPECT_EQ(panel.addButton(5, " X", 0), -1);
    EXPECT_EQ(panel.addButton(-1, " X", 0), -1);
    EXPECT_EQ(panel.buttonCount(0), 2);
    EXPECT_EQ(panel.buttonCaption(0, 9), QString());
    EXPECT_EQ(panel.categoryCaption(-3), QString());

    // Sizes from a settings file can hold any integer.
    panel.setButtonHeight(0);
    panel.setButtonWidth(-40);
    // Zero and negative sizes are raised to 1, which gives a width of 1 + 22 and a height of (2 +
    // 1) * 1.
    EXPECT_EQ(panel.contentSize(), QSize(1 + 22, 3));
    panel.resize(100, 100);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The one narrow column shows its category's tint; right of it, the plain panel.
    const QColor column = shownColour(panel, {10, 50});
    // The tint passed by build has more green than red, so this tells it from white or grey
    // without fixing its exact shade. The point is far below the 3 pixels of content, so the
    // column's colour must reach down the whole view.
    EXPECT_GT(column.green(), column.red());
    EXPECT_EQ(shownColour(panel, {60, 50}), QColor(Qt::white));
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    // With buttons of one pixel, x 22 is the only column right of the caption strip and y 1 is row
    // 1, so this hits the second button.
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, {22, 1});
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][1].toInt(), 1);

    panel.setButtonHeight(2000000000);
    panel.setButtonWidth(2000000000);
    // Three rows of 2,000,000,000 pixels make 6,000,000,000, more than a 32-bit int holds. A plain
    // product could wrap round to a negative size, so both dimensions are checked to be positive.
    const QSize huge = panel.contentSize();
    EXPECT_GT(huge.width(), 0);
    EXPECT_GT(huge.height(), 0);
    // The caption's strip keeps its shade of the tint, and the first button's face fills
    // the rest of the view.
    const QRect view = panel.viewport()->rect();
    const QColor strip = shownColour(panel, {3, view.bottom() - 5});
    EXPECT_GT(strip.green(), strip.red() + 10);
    // The first button is far larger than the view, so the centre must show its plain face. This
    // also exercises painting with coordinates near the limits of int.
    EXPECT_EQ(shownColour(panel, view.center()), panel.regularButtonColor());
}

} // namespace
