// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File work on a thread of its own while the window's thread goes on answering: the data
// root may lie on a share that stalls for half a minute, and a window that does not paint or
// answer for that long looks dead to the user and to the desktop.

#include <QObject>

class QWidget;
#include <chrono>
#include <functional>
#include <memory>

namespace tarvik::widgets {

class OffThread {
public:
    // Starts `work` on a thread of its own; it must touch no widget.
    explicit OffThread(std::function<void()> work);

    // Answers the windows until the work is done or `patience` has passed; true when done.
    bool waitFor(std::chrono::milliseconds patience) const;
    // Answers the windows until the work is done.
    void wait() const;
    bool done() const;
    // Calls `then` on the window's thread once the work is done (at once when it is), unless
    // `context` is gone by then.
    void whenDone(QObject* context, std::function<void()> then) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Runs `work` off the window's thread and returns once it is done, the windows answering
// meanwhile; `heldBack`, the control that started it, takes no click until then.
void runWhileAnswering(const std::function<void()>& work, QWidget* heldBack = nullptr);

// Runs `ask` on the window's thread and returns its answer, from the work's thread: a
// question the work must put to the user.
bool askOnWindowThread(const std::function<bool()>& ask);

} // namespace tarvik::widgets
