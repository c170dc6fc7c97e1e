#include "widgets/first_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace tarvik::widgets {
namespace {

// Watches the native window's first expose; owned by the widget.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> task)
        : QObject(&window), task_(std::move(task)) {
        window.winId(); // the native window, to be watched from its first expose on
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // Queued: the window paints and flushes its frame while handling this event.
            QTimer::singleShot(0, this, [this] {
                task_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> task_;
};

} // namespace

void afterFirstFrame(QWidget& window, std::function<void()> task) {
    new FirstFrameWatch(*window.window(), std::move(task)); // owned by the window
}

} // namespace tarvik::widgets
