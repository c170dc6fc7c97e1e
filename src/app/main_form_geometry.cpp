// SPDX-License-Identifier: GPL-3.0-or-later
// Size and place of the launcher window.

#include "app/tarvik_main_form.h"
#include "model/window/geometry.h"
#include "platform/platform.h"
#include "widgets/category_buttons.h"
#include "widgets/window_place.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tarvik {
namespace {

// The primary screen without the part the panel takes.
QRect withoutPanel(const QRect& screen, const platform::Panel& panel) {
    QRect area = screen;
    switch (panel.edge) {
    case platform::PanelEdge::Left:
        area.setLeft(panel.rect.right() + 1);
        break;
    case platform::PanelEdge::Right:
        area.setRight(panel.rect.left() - 1);
        break;
    case platform::PanelEdge::Top:
        area.setTop(panel.rect.bottom() + 1);
        break;
    case platform::PanelEdge::Bottom:
        area.setBottom(panel.rect.top() - 1);
        break;
    }
    return area;
}

// A window larger than the free area is kept inside it; its panel then scrolls.
model::WindowGeometry keptInside(model::WindowGeometry g, const QRect& area) {
    const int maxWidth = std::max(1, area.width() - model::ScreenEdgeMargin);
    const int maxHeight = std::max(1, area.height() - model::ScreenEdgeMargin);
    g.width = std::min(g.width, maxWidth);
    g.height = std::min(g.height, maxHeight);
    g.left = std::max(g.left, area.left());
    g.top = std::max(g.top, area.top());
    return g;
}

} // namespace

model::Rect TTarvikMainForm::toRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// Where the window docks: above a bottom panel of the last known height, or into the
// bottom-right corner of the work area when the panel stands at another edge.
QRect TTarvikMainForm::dockingArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const std::optional<platform::Panel> panel = platform::platform().taskbar();
    std::optional<int> queried;
    if (panel)
        queried = panel->edge == platform::PanelEdge::Bottom ? panel->rect.height() : 0;
    taskbarHeight_ = model::TaskbarHeightAfterQuery(taskbarHeight_, queried);
    if (panel && panel->edge != platform::PanelEdge::Bottom)
        return withoutPanel(screenRect, *panel);
    return screenRect.adjusted(0, 0, 0, -taskbarHeight_);
}

void TTarvikMainForm::ResizeForm() {
    if (loading_)
        return;
    model::PanelContent content;
    content.categoryCount = theButtons->categoryCount();
    content.expandedCount = theButtons->expandedCount();
    content.maxButtonsPerCategory = theButtons->maxButtonsPerCategory();
    content.buttonHeight = theButtons->buttonHeight();
    content.buttonWidth = theButtons->buttonWidth();
    content.verticalCaptions = theButtons->verticalCategoryCaptions();
    const QRect area = dockingArea();
    const model::WindowGeometry g =
        keptInside(model::ResizeFormGeometry(content, toRect(area)), area);
    const QRect exact(g.left, g.top, g.width, g.height);
    if (heldGeometry_ && !place_->placed().contains(QCursor::pos()))
        heldGeometry_.reset();
    place_->place(heldGeometry_ ? heldAround(exact) : exact);
    layoutChildren();
}

// The held left edge and width, as long as the content fits; more content widens the
// window towards the left, as docking does.
QRect TTarvikMainForm::heldAround(const QRect& exact) const {
    const int width = std::max(exact.width(), heldGeometry_->width());
    const int left = std::min(heldGeometry_->left(), exact.left() + exact.width() - width);
    return {left, exact.top(), width, exact.height()};
}

void TTarvikMainForm::releaseHold() {
    if (!heldGeometry_)
        return;
    heldGeometry_.reset();
    ResizeForm();
}

void TTarvikMainForm::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    releaseHold();
}

} // namespace tarvik
