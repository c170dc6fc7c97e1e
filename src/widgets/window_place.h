// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps Qt's idea of where a top-level window stands in step with the screen.
//
// When Qt handles a configure event it asks the X server where the window is at that
// moment. If the window manager has just put a new window into its frame, and the frame
// still stands at 0,0 before it is moved into place, Qt keeps 0,0: a move to the place the
// window asked for changes nothing the window manager must report. Qt then maps every point
// of the window wrongly (accessibility extents, menus, tooltips, the coverage check) until
// the next configure event. Asking once more for the intended place makes the window
// manager answer with the window's real place.

#include <QObject>
#include <QRect>

class QWidget;

namespace tarvik::widgets {

class WindowPlace final : public QObject {
public:
    // Lives as a child of the window.
    explicit WindowPlace(QWidget& window);

    // Gives the window this geometry and keeps it as the place to check against.
    void place(const QRect& geometry);
    const QRect& placed() const { return placed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askAgainIfAstray();

    QWidget* window_;
    QRect placed_;
    // Once per placement or showing: a window manager that puts the window elsewhere on
    // purpose has the last word.
    bool askedAgain_ = false;
};

} // namespace tarvik::widgets
