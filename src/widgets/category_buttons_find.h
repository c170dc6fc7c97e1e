// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the category panel keeps while letters typed on it pick out buttons.

#include "widgets/category_buttons.h"

#include <QPoint>
#include <QString>
#include <vector>

namespace tarvik::widgets {

struct PanelFind {
    // Where the typed text lies in a matching caption, in UTF-16 units.
    struct Match {
        PanelItem item;
        int start = 0;
        int length = 0;
    };

    QString text;
    std::vector<Match> matches; // in panel order: by category, then by button
    std::vector<int> perCategory;
    int current = -1; // the index of the match Enter launches

    // The panel as it was before the first letter, brought back when the find ends.
    PanelItem focus;
    PanelItem selected;
    QPoint scroll;

    bool active() const { return !text.isEmpty(); }
    const Match* matchOf(PanelItem item) const;
    PanelItem currentItem() const {
        return current >= 0 ? matches[static_cast<std::size_t>(current)].item : PanelItem{};
    }
};

} // namespace tarvik::widgets
