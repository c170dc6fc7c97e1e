// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The taskbar as the gap between a screen and its work area.

#include "platform/platform.h"

#include <QSize>
#include <vector>

namespace tarvik::platform {

// The panel that takes the gap between the screen and its available geometry; nothing
// when there is no gap. With panels on several edges the one the launcher rests against
// wins: bottom, then right, then top, then left.
std::optional<Panel> panelFromWorkArea(const QRect& screen, const QRect& available);

// The space a panel keeps for itself along the edges of the whole desktop: a band
// `thickness` deep from that edge, running from `start` to `end` (inclusive) along it.
struct ReservedBand {
    PanelEdge edge = PanelEdge::Bottom;
    int thickness = 0;
    int start = 0;
    int end = 0;
};

// The bands of one X11 strut: the twelve values of a partial strut, or the four of a
// plain one (which reserves whole edges). Nothing from a list of any other length.
std::vector<ReservedBand> bandsOfStrut(const std::vector<long>& values, const QSize& desktop);

// What the bands leave of one monitor of the desktop: a band counts only on a monitor it
// reaches into, so a panel on one monitor does not shorten another. Empty when the bands
// cover the monitor.
QRect monitorWorkArea(const QRect& monitor, const QSize& desktop,
                      const std::vector<ReservedBand>& bands);

} // namespace tarvik::platform
