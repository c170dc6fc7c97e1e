/*
 * Checks how a panel's edge and rectangle are worked out from a screen and the work area left on
 * it. A table gives both rectangles and the expected panel, or none where there is no gap, no work
 * area, or a work area reaching past the screen.
 */
#include "platform/work_area.h"

#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

struct WorkAreaCase {
    const char* name;
    QRect screen;
    QRect available;
    std::optional<Panel> panel;
};

TEST(WorkArea, PanelIsTheGapBetweenScreenAndWorkArea) {
    const QRect full(0, 0, 1920, 1080);
    // For "bottom" the work area ends at 1050 of 1080, which leaves a panel 30 high at y 1050.
    // With panels left and right the right one is given though it is 40 wide against 64, so size
    // does not decide.
    const WorkAreaCase cases[] = {
        {"bottom", full, {0, 0, 1920, 1050}, Panel{PanelEdge::Bottom, {0, 1050, 1920, 30}}},
        {"top", full, {0, 27, 1920, 1053}, Panel{PanelEdge::Top, {0, 0, 1920, 27}}},
        {"left", full, {64, 0, 1856, 1080}, Panel{PanelEdge::Left, {0, 0, 64, 1080}}},
        {"right", full, {0, 0, 1880, 1080}, Panel{PanelEdge::Right, {1880, 0, 40, 1080}}},
        {"top and bottom: the bottom one",
         full,
         {0, 27, 1920, 1013},
         Panel{PanelEdge::Bottom, {0, 1040, 1920, 40}}},
        {"left and right: the right one",
         full,
         {64, 0, 1816, 1080},
         Panel{PanelEdge::Right, {1880, 0, 40, 1080}}},
        {"screen away from the origin",
         {1920, 200, 1280, 1024},
         {1920, 200, 1280, 994},
         Panel{PanelEdge::Bottom, {1920, 1194, 1280, 30}}},
        {"no panel", full, full, std::nullopt},
        {"no work area", full, {}, std::nullopt},
        {"work area outside the screen", full, {0, 0, 1920, 1200}, std::nullopt},
    };
    for (const WorkAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Panel> panel = panelFromWorkArea(c.screen, c.available);
        // Ends the test when only one side has a panel, so c.panel holds a value wherever panel
        // does.
        ASSERT_EQ(panel.has_value(), c.panel.has_value());
        if (panel) {
            EXPECT_EQ(panel->edge, c.panel->edge);
            EXPECT_EQ(panel->rect, c.panel->rect);
        }
    }
}

} // namespace
} // namespace tarvik::platform
