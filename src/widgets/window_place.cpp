// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_place.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tarvik::widgets {

WindowPlace::WindowPlace(QWidget& window) : QObject(&window), window_(&window) {
    window.installEventFilter(this);
}

void WindowPlace::place(const QRect& geometry) {
    placed_ = geometry;
    askedAgain_ = false;
    window_->setGeometry(geometry);
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    // A window shown again is framed anew, with the same race.
    if (event->type() == QEvent::Show)
        askedAgain_ = false;
    // Asked after the move has been handled: the request must not run inside Qt's own
    // handling of the window system's report.
    else if (event->type() == QEvent::Move)
        QTimer::singleShot(0, this, &WindowPlace::askAgainIfAstray);
    return QObject::eventFilter(watched, event);
}

void WindowPlace::askAgainIfAstray() {
    if (askedAgain_ || placed_.isEmpty() || !window_->isVisible() || window_->isMinimized() ||
        window_->geometry().topLeft() == placed_.topLeft())
        return;
    askedAgain_ = true;
    window_->setGeometry(placed_);
}

} // namespace tarvik::widgets
