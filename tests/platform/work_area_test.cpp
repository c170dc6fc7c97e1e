// SPDX-License-Identifier: GPL-3.0-or-later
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
        ASSERT_EQ(panel.has_value(), c.panel.has_value());
        if (panel) {
            EXPECT_EQ(panel->edge, c.panel->edge);
            EXPECT_EQ(panel->rect, c.panel->rect);
        }
    }
}

// Left 1920 x 1080 and the shorter Right 1280 x 720 beside it, as one 3200 x 1080 desktop
// whose struts count from its own edges.
struct MonitorCase {
    const char* name;
    QRect monitor;
    std::vector<std::vector<long>> struts;
    QRect workArea;
};

TEST(WorkArea, EachMonitorKeepsOnlyItsOwnPanels) {
    const QSize desktop(3200, 1080);
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 720);
    const std::vector<long> leftPanel{0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 1919};
    const std::vector<long> rightPanel{0, 0, 0, 390, 0, 0, 0, 0, 0, 0, 1920, 3199};
    const MonitorCase cases[] = {
        {"left, both panels", left, {leftPanel, rightPanel}, {0, 0, 1920, 1050}},
        {"right, both panels", right, {leftPanel, rightPanel}, {1920, 0, 1280, 690}},
        {"left, only the right one's panel", left, {rightPanel}, left},
        {"left, 60-pixel panels",
         left,
         {{0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 1919}, {0, 0, 0, 420, 0, 0, 0, 0, 0, 0, 1920, 3199}},
         {0, 0, 1920, 1020}},
        {"right, panel at its right edge",
         right,
         {{0, 48, 0, 0, 0, 0, 0, 719, 0, 0, 0, 0}},
         {1920, 0, 1232, 720}},
        {"left, panel at its top and a dock at its left",
         left,
         {{0, 0, 27, 0, 0, 0, 0, 0, 0, 1919, 0, 0}, {64, 0, 0, 0, 100, 900, 0, 0, 0, 0, 0, 0}},
         {64, 27, 1856, 1053}},
        {"plain strut: the whole bottom edge of the desktop",
         right,
         {{0, 0, 0, 390}},
         {1920, 0, 1280, 690}},
        {"plain strut on the taller monitor", left, {{0, 0, 0, 390}}, {0, 0, 1920, 690}},
        {"strut of another length", left, {{0, 0, 0, 30, 0, 0}}, left},
        {"strut running backwards", left, {{0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 1919, 0}}, left},
        {"negative strut", left, {{0, 0, 0, -30, 0, 0, 0, 0, 0, 0, 0, 1919}}, left},
        {"strut over the whole monitor", right, {{0, 0, 0, 1080, 0, 0, 0, 0, 0, 0, 0, 3199}}, {}},
    };
    for (const MonitorCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReservedBand> bands;
        for (const std::vector<long>& strut : c.struts)
            for (const ReservedBand& band : bandsOfStrut(strut, desktop))
                bands.push_back(band);
        EXPECT_EQ(monitorWorkArea(c.monitor, desktop, bands), c.workArea);
    }
}

// What the docking reads: the primary monitor's own panel, found through its work area.
TEST(WorkArea, PrimaryMonitorsPanelFromItsStruts) {
    const QSize desktop(3200, 1080);
    const QRect right(1920, 0, 1280, 720);
    const auto bands = bandsOfStrut({0, 0, 0, 390, 0, 0, 0, 0, 0, 0, 1920, 3199}, desktop);
    const std::optional<Panel> panel =
        panelFromWorkArea(right, monitorWorkArea(right, desktop, bands));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->edge, PanelEdge::Bottom);
    EXPECT_EQ(panel->rect, QRect(1920, 690, 1280, 30));
}

} // namespace
} // namespace tarvik::platform
