// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/window/geometry.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

TEST(ResizeForm, WorkedExamplesOnA1920By1080ScreenWithA40PixelTaskbar) {
    struct Case {
        const char* name;
        PanelContent content;
        WindowGeometry expected;
    };
    // The expected values are width, height, left and top. The form ends one pixel short of the
    // work area's right and bottom edges: in the first row 1920 - 246 - 1 = 1673 and 1040 - 210 -
    // 1 = 829. With every category collapsed the width is 215, whatever the button width or
    // caption side.
    const Case cases[] = {
        {"one category expanded, one button", {1, 1, 1, 40, 180, true}, {246, 210, 1673, 829}},
        {"three categories, one expanded", {3, 1, 5, 40, 180, true}, {290, 302, 1629, 737}},
        {"four categories, two expanded, captions on top",
         {4, 2, 6, 50, 200, false},
         {464, 412, 1455, 627}},
        {"five collapsed, side captions", {5, 0, 3, 40, 180, true}, {215, 222, 1704, 817}},
        {"five collapsed, top captions", {5, 0, 3, 40, 250, false}, {215, 222, 1704, 817}},
        {"no categories", {0, 0, 0, 40, 180, true}, {215, 210, 1704, 829}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResizeFormGeometry(c.content, Rect{0, 0, 1920, 1080 - 40}), c.expected);
    }
}

TEST(ResizeForm, WidthFollowsTheExpandedCategories) {
    PanelContent two{2, 2, 4, 40, 180, true};
    const int expanded = FormWidth(two);
    two.expandedCount = 1;
    // Collapsing one of the two categories takes away exactly one button width.
    EXPECT_EQ(expanded - FormWidth(two), 180);

    PanelContent side{3, 3, 4, 40, 180, true}, top = side;
    top.verticalCaptions = false;
    // For three expanded categories, captions at the side need 36 + 44 = 80 pixels more than
    // captions on top.
    EXPECT_EQ(FormWidth(side) - FormWidth(top), 12 * 3 + 44);
}

TEST(ResizeForm, DocksInTheCornerOfTheWorkArea) {
    const PanelContent content{3, 1, 5, 40, 180, true}; // 290 x 302
    struct Case {
        const char* panel;
        Rect workArea;
        WindowGeometry expected;
    };
    // The work area's own origin counts too: on the second screen left is 1920 + 1280 - 290 - 1 =
    // 2909, and below a top panel the form's top is 30 + 1050 - 302 - 1 = 777.
    const Case cases[] = {
        {"bottom", {0, 0, 1920, 1050}, {290, 302, 1629, 747}},
        {"top", {0, 30, 1920, 1050}, {290, 302, 1629, 777}},
        {"left", {60, 0, 1860, 1080}, {290, 302, 1629, 777}},
        {"right", {0, 0, 1860, 1080}, {290, 302, 1569, 777}},
        {"second screen", {1920, 0, 1280, 1024}, {290, 302, 2909, 721}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        EXPECT_EQ(ResizeFormGeometry(content, c.workArea), c.expected);
    }
}

TEST(ResizeForm, FailedTaskbarQueryKeepsTheLastHeight) {
    int height = DefaultTaskbarHeight;
    // A query without an answer hands back the height passed in, so the caller has to store each
    // result for the next call.
    height = TaskbarHeightAfterQuery(height, std::nullopt);
    EXPECT_EQ(height, 40);
    height = TaskbarHeightAfterQuery(height, 30);
    EXPECT_EQ(height, 30);
    height = TaskbarHeightAfterQuery(height, std::nullopt);
    EXPECT_EQ(height, 30);
}

} // namespace
} // namespace tarvik::model
