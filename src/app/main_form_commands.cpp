// SPDX-License-Identifier: GPL-3.0-or-later
// Showing, hiding, expanding, collapsing and closing the launcher window.

#include "app/tarvik_main_form.h"
#include "model/window/covered.h"
#include "model/window/fade_schedule.h"
#include "platform/platform.h"
#include "widgets/category_buttons.h"
#include "widgets/window_place.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QThread>
#include <utility>

namespace tarvik {
// A toggle by the keyboard sizes the window at once; one by the pointer holds its place.
void TTarvikMainForm::theButtonsCategoryCollapase(int) {
    const bool byPointer = std::exchange(pointerToggle_, false);
    if (loading_)
        return;
    if (!byPointer)
        heldGeometry_.reset();
    else if (!heldGeometry_ && isVisible())
        heldGeometry_ = place_->placed();
    ResizeForm();
}

bool TTarvikMainForm::FormIsCovered() {
    std::vector<model::Rect> above;
    for (const QRect& r : platform::platform().windowsAbove(*this))
        above.push_back(toRect(r));
    return model::FormIsCovered(toRect(frameGeometry()), above);
}

void TTarvikMainForm::TrayIconClick() {
    if (isVisible() && !isMinimized()) {
        if (FormIsCovered())
            bringToFront();
        else
            Minimise();
        return;
    }
    restoreWindow();
}

void TTarvikMainForm::showRequested() {
    if (isVisible() && !isMinimized())
        bringToFront();
    else
        restoreWindow();
}

void TTarvikMainForm::restoreWindow() {
    showRestored();
    ResizeForm();
    bringToFront();
    MinimizeRestore1->setText(tr("Minimise"));
}

// Without a tray the window goes to its taskbar entry instead, or it could not come back.
void TTarvikMainForm::Minimise() {
    heldGeometry_.reset();
    if (withoutTray_)
        showMinimized();
    else
        hide();
    MinimizeRestore1->setText(tr("Restore"));
}

void TTarvikMainForm::showRestored() {
    if (isMinimized())
        showNormal();
    else
        show();
}

void TTarvikMainForm::bringToFront() {
    raise();
    activateWindow();
}

// A docked surface has no taskbar entry to go to: it hides all the same, and a second
// start or tarvik --toggle brings it back.
void TTarvikMainForm::checkSystemTray() {
    if (withoutTray_ || dockedByDesktop_ || QSystemTrayIcon::isSystemTrayAvailable())
        return;
    withoutTray_ = true;
    platform::platform().putOnTaskbar(*this);
    if (!isVisible() && !programEnded_)
        showMinimized();
}

// Coming back from the taskbar entry is a restore as well.
void TTarvikMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !withoutTray_)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (change->oldState().testFlag(Qt::WindowMinimized) && !isMinimized()) {
        MinimizeRestore1->setText(tr("Minimise"));
        ResizeForm();
    }
}

void TTarvikMainForm::SpeedButton5Click() {
    setAllCollapsed(false);
}

void TTarvikMainForm::SpeedButton6Click() {
    setAllCollapsed(true);
}

// Loading keeps each category's collapse event from resizing the window; it is sized once.
void TTarvikMainForm::setAllCollapsed(bool collapsed) {
    heldGeometry_.reset();
    {
        const QScopedValueRollback sizedOnceAfter(loading_, true);
        for (int i = 0; i < theButtons->categoryCount(); ++i)
            theButtons->setCollapsed(i, collapsed);
    }
    ResizeForm();
}

void TTarvikMainForm::Shutdown() {
    close();
}

void TTarvikMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    endProgram();
}

// The fade holds the program for its whole length, as nothing else may happen meanwhile.
void TTarvikMainForm::FormClose() {
    for (const int opacity : model::FadeSchedule(alphaBlendValue_)) {
        alphaBlendValue_ = opacity;
        setWindowOpacity(opacity / 255.0);
        QGuiApplication::sync();
        QThread::msleep(model::FadeStepDelay);
    }
}

} // namespace tarvik
