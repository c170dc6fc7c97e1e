// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology sees of the category panel: the panel holds one child per
// category, and each category one child per button. The panel is painted, so these
// children are interfaces of their own rather than widgets.

#include "widgets/category_buttons.h"

#include <QAccessible>
#include <map>
#include <utility>

namespace tarvik::widgets {

// Keeps the item interfaces of one panel alive and unique; they are dropped when the panel
// is cleared or destroyed, since the indices they stand for then mean other items.
class AccessibleItemCache {
public:
    explicit AccessibleItemCache(CategoryButtons* panel) : panel_(panel) {}
    ~AccessibleItemCache();
    AccessibleItemCache(const AccessibleItemCache&) = delete;
    AccessibleItemCache& operator=(const AccessibleItemCache&) = delete;

    static AccessibleItemCache& of(const CategoryButtons& panel) { return *panel.accessibleItems_; }

    // The interface of a category (item.isCaption()) or of a button; nullptr when invalid.
    QAccessibleInterface* interfaceFor(PanelItem item);
    void reset();

private:
    CategoryButtons* panel_;
    std::map<std::pair<int, int>, QAccessible::Id> ids_;
};

// Makes QAccessible::queryAccessibleInterface build our interface for every panel.
void installCategoryButtonsAccessibility();

} // namespace tarvik::widgets
