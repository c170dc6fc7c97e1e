// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/first_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace tarvik::widgets {
namespace {

// Owned by the widget. The native window is watched from the widget's show on, since
// changing the window's kind before that can give it another native window.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> task)
        : QObject(&window), window_(&window), task_(std::move(task)) {
        window.installEventFilter(this);
        if (window.isVisible())
            watchNativeWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show)
            watchNativeWindow();
        else if (watched == native_ && event->type() == QEvent::Expose && native_->isExposed())
            firstFrame();
        return false;
    }

private:
    void watchNativeWindow() {
        QWindow* handle = window_->windowHandle();
        if (!handle || handle == native_)
            return;
        if (native_)
            native_->removeEventFilter(this);
        native_ = handle;
        native_->installEventFilter(this);
    }

    void firstFrame() {
        window_->removeEventFilter(this);
        native_->removeEventFilter(this);
        // Queued: the window paints and flushes its frame while handling this event.
        QTimer::singleShot(0, this, [this] {
            task_();
            deleteLater();
        });
    }

    QWidget* window_;
    QPointer<QWindow> native_;
    std::function<void()> task_;
};

} // namespace

void afterFirstFrame(QWidget& window, std::function<void()> task) {
    new FirstFrameWatch(*window.window(), std::move(task)); // owned by the window
}

} // namespace tarvik::widgets
