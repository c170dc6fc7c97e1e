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
    // Asked after the move has been handled: the request must not run inside Qt's own
    // handling of the window system's report.
    if (watched == window_ && event->type() == QEvent::Move)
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
