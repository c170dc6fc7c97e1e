// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher window is exactly as large as its content and docks one pixel in from
// the bottom-right corner of the free desktop area.

#include "app_test_support.h"

#include "widgets/category_buttons.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QTest>

namespace tarvik::test {
namespace {

// Turns short layout descriptions into user files, loads the launcher from them and compares its
// geometry to the pixel on a fake 1920 by 1080 desktop. filesFor() writes the settings and
// records, and expectContentFits() checks that the panel needs no scroll bars. Further tests vary
// one thing at a time: a caption click, the number of resizes, the desktop panel's edge and
// content too large for the screen. The panel lays itself out in a later event, so events are
// processed before scroll bars are judged.
struct Layout {
    std::string name;
    int categories;
    int expanded; // the first ones are expanded
    int maxButtons;
    int buttonHeight;
    int buttonWidth;
    bool sideCaptions;
};

// Three categories, one expanded, at most 5 buttons gives "Group 1" open with Button 0 to Button
// 4, and "Group 2" and "Group 3" collapsed with one button each.
UserFiles filesFor(const Layout& layout) {
    UserFiles files;
    files.settings = {"[User Settings]", "Button Height=" + std::to_string(layout.buttonHeight),
                      "Button Width=" + std::to_string(layout.buttonWidth),
                      std::string("Panel Label on side=") + (layout.sideCaptions ? "YES" : "NO")};
    for (int c = 0; c < layout.categories; ++c) {
        const std::string name = "Group " + std::to_string(c + 1);
        files.categories.push_back(name);
        files.categorySettings.push_back("[" + name + "]");
        files.categorySettings.push_back(c < layout.expanded ? "Default Expanded=YES"
                                                             : "Default Expanded=NO");
        // The first category is the longest.
        const int buttons = c == 0 ? layout.maxButtons : 1;
        for (int b = 0; b < buttons; ++b)
            files.data.push_back(name + ",Button " + std::to_string(b) + ",tool" +
                                 std::to_string(b) + ",0");
    }
    return files;
}

// Every size the window takes while it lives.
class ResizeRecorder : public QObject {
public:
    // The recorder keeps a reference to the caller's vector, which must therefore outlive it. As a
    // filter on the window alone it does not see resizes of child widgets.
    ResizeRecorder(QWidget& window, std::vector<QSize>& sizes) : sizes_(sizes) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            sizes_.push_back(static_cast<QResizeEvent*>(event)->size());
        // Returning false passes the event on, so the window still handles its own resize.
        return false;
    }

private:
    std::vector<QSize>& sizes_;
};

QRect rectOf(int left, int top, int width, int height) {
    return {left, top, width, height};
}

// The category panel shows everything without scrolling.
void expectContentFits(const TTarvikMainForm& form) {
    QCoreApplication::processEvents(); // the panel lays itself out once, later
    const widgets::CategoryButtons& panel = *form.theButtons;
    EXPECT_GE(panel.viewport()->width(), panel.contentSize().width());
    EXPECT_GE(panel.viewport()->height(), panel.contentSize().height());
    EXPECT_FALSE(panel.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(panel.verticalScrollBar()->isVisible());
}

struct SizeCase {
    Layout layout;
    QRect loaded;    // as loaded
    QRect collapsed; // after Collapse All Panels
    QRect expanded;  // after Expand All Panels
};

TEST_F(AppTest, WindowSizeFollowsContentAfterLoadCollapseAllAndExpandAll) {
    // With side captions and 180-pixel buttons, an expanded category takes 202 pixels, a collapsed
    // one 22, and the frame 44. One expanded of three gives 202 + 2 * 22 + 44 = 290, and all three
    // 650; all collapsed would be 110, so the minimum of 215 applies. The height follows the
    // longest category even when it is collapsed, so it stays the same across a row. In every
    // rectangle left + width is 1919 and top + height is 1039.
    const SizeCase cases[] = {
        {{"one category, one button", 1, 1, 1, 40, 180, true},
         rectOf(1673, 829, 246, 210),
         rectOf(1704, 829, 215, 210),
         rectOf(1673, 829, 246, 210)},
        {{"three categories, one expanded", 3, 1, 5, 40, 180, true},
         rectOf(1629, 737, 290, 302),
         rectOf(1704, 737, 215, 302),
         rectOf(1269, 737, 650, 302)},
        {{"four categories, two expanded, captions on top", 4, 2, 6, 50, 200, false},
         rectOf(1455, 627, 464, 412),
         rectOf(1704, 627, 215, 412),
         rectOf(1079, 627, 840, 412)},
        {{"five collapsed, side captions", 5, 0, 3, 40, 180, true},
         rectOf(1704, 817, 215, 222),
         rectOf(1704, 817, 215, 222),
         rectOf(865, 817, 1054, 222)},
        {{"five collapsed, captions on top", 5, 0, 3, 40, 180, false},
         rectOf(1704, 817, 215, 222),
         rectOf(1704, 817, 215, 222),
         rectOf(969, 817, 950, 222)},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.layout.name);
        writeUser(filesFor(c.layout));
        const auto form = loadedForm();
        form->show();
        EXPECT_EQ(form->geometry(), c.loaded);
        expectContentFits(*form);
        // Collapse all comes before expand all, so the last size is reached from a fully collapsed
        // window, whatever the layout had open at first.
        form->SpeedButton6Click();
        EXPECT_EQ(form->geometry(), c.collapsed);
        expectContentFits(*form);
        form->SpeedButton5Click();
        EXPECT_EQ(form->geometry(), c.expanded);
        expectContentFits(*form);
        for (int i = 0; i < form->theButtons->categoryCount(); ++i)
            EXPECT_FALSE(form->theButtons->isCollapsed(i));
    }
}

TEST_F(AppTest, NoCategoriesGiveTheSmallestWindowInTheCorner) {
    // Both names are listed but have neither settings nor buttons, and the panel shows no category
    // for them. The window then falls back to its minimum of 215 by 210.
    writeUser({{"[User Settings]"}, {"Listed", "Also listed"}, {}, {}});
    const auto form = loadedForm();
    EXPECT_EQ(form->theButtons->categoryCount(), 0);
    EXPECT_EQ(form->geometry(), rectOf(1704, 829, 215, 210));
}

// A click on a category's caption toggles it, and the window follows at once.
TEST_F(AppTest, CollapsingOneCategoryByClickNarrowsTheWindowByItsButtons) {
    writeUser(filesFor({"two expanded", 2, 2, 2, 40, 180, true}));
    const auto form = loadedForm();
    form->show();
    ASSERT_EQ(form->width(), 2 * 202 + 44);
    // A PanelItem with just a category index gives the caption's rectangle. The click goes to the
    // viewport, which is the widget that receives mouse events in a scroll area.
    const QRect caption = form->theButtons->itemRect(widgets::PanelItem{1});
    QTest::mouseClick(form->theButtons->viewport(), Qt::LeftButton, {}, caption.center());
    ASSERT_TRUE(form->theButtons->isCollapsed(1));
    // One category stays open and one shrinks to its caption: 202 + 22 + 44 = 268, down from 448.
    // The left edge moves to 1920 - 268 - 1 = 1651, so the right edge stays put.
    EXPECT_EQ(form->width(), 202 + 22 + 44);
    EXPECT_EQ(form->x(), 1920 - form->width() - 1);
    EXPECT_EQ(form->height(), 210);
}

// While a command changes many categories, single changes do not resize: the window takes
// its new size once, not the size of each step between.
TEST_F(AppTest, CollapsingEveryCategoryResizesTheWindowOnce) {
    writeUser(filesFor({"three expanded", 3, 3, 2, 40, 180, true}));
    const auto form = loadedForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QSize before = form->size();
    std::vector<QSize> sizes;
    // Attached after the window is exposed, so the resizes of first showing it are not counted.
    ResizeRecorder recorder(*form, sizes);
    form->SpeedButton6Click(); // collapse all
    // Lets any postponed layout run, so that a second resize caused by it would be counted as
    // well.
    QCoreApplication::processEvents();
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NE(sizes.front(), before);
    EXPECT_EQ(sizes.front(), form->size());
}

struct PanelCase {
    std::string name;
    std::vector<std::optional<platform::Panel>> queries; // one load per entry, in order
    QPoint topLeft;                                      // after the last
};

TEST_F(AppTest, WindowDocksAtTheCornerOfTheWorkAreaWhereverThePanelIs) {
    using platform::Panel;
    using platform::PanelEdge;
    const std::optional<Panel> none;
    // The position is the free area's far corner less the window size and one pixel. A bottom
    // panel of 40 gives 1920 - 246 - 1 = 1673 and 1080 - 40 - 210 - 1 = 829. Left and top panels
    // do not touch that corner, so y is 869 for both; a right panel of 60 moves x to 1613. With no
    // panel found, the last one known still counts, and before any was found the result equals
    // that of a 40-pixel bottom panel.
    const PanelCase cases[] = {
        {"bottom panel, 40 high", {bottomPanel(40)}, {1673, 829}},
        {"bottom panel, 30 high", {bottomPanel(30)}, {1673, 839}},
        {"left panel", {Panel{PanelEdge::Left, QRect(0, 0, 60, 1080)}}, {1673, 869}},
        {"right panel", {Panel{PanelEdge::Right, QRect(1860, 0, 60, 1080)}}, {1613, 869}},
        {"top panel", {Panel{PanelEdge::Top, QRect(0, 0, 1920, 30)}}, {1673, 869}},
        {"no panel found at first", {none}, {1673, 829}},
        {"no panel found after a 30-pixel one", {bottomPanel(30), none}, {1673, 839}},
        {"no panel found after a left one",
         {Panel{PanelEdge::Left, QRect(0, 0, 60, 1080)}, none},
         {1673, 869}},
    };
    writeUser(filesFor({"one", 1, 1, 1, 40, 180, true}));
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form per case, because the panel found last carries over between loads of the same
        // form.
        TTarvikMainForm form;
        form.useUser(path("data/"), "TESTER");
        for (const auto& panel : c.queries) {
            fake.panel = panel;
            ASSERT_TRUE(form.GetUserData());
        }
        EXPECT_EQ(form.geometry(), QRect(c.topLeft, QSize(246, 210)));
    }
}

// A window larger than the free area stays inside it, and its panel scrolls.
TEST_F(AppTest, ContentLargerThanTheWorkAreaScrollsInsideIt) {
    // Twelve open categories need 12 * 202 + 44 = 2468 pixels, and thirty buttons of 40 need over
    // 1200 in height. Both exceed the free area, so the window fills it from the top-left corner,
    // still leaving one pixel at the right and bottom.
    writeUser(filesFor({"twelve expanded, thirty buttons", 12, 12, 30, 40, 180, true}));
    auto form = loadedForm();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->geometry(), rectOf(0, 0, 1919, 1039));
    EXPECT_TRUE(form->theButtons->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form->theButtons->verticalScrollBar()->isVisible());

    // The same form is reloaded, so it must also shrink back from full size. The width returns to
    // 246 as for a single short category, and the vertical scroll bar must not bring a horizontal
    // one with it.
    writeUser(filesFor({"one expanded, thirty buttons", 1, 1, 30, 40, 180, true}));
    ASSERT_TRUE(form->GetUserData());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->geometry(), rectOf(1673, 0, 246, 1039));
    EXPECT_FALSE(form->theButtons->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form->theButtons->verticalScrollBar()->isVisible());
}

} // namespace
} // namespace tarvik::test
