// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/off_thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvik::widgets {

// Runs work on a detached thread and announces its end on the application object's thread, through
// a State that both sides share and that outlives whichever ends first. finish() queues a call
// that sets done and then runs the waiting callbacks, so that thread must keep processing events
// for done to become true. waitFor() therefore runs a nested event loop, ended by a whenDone()
// callback or a timer, and the other waiting functions build on it.
struct OffThread::State {
    std::mutex mutex;
    bool done = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> then;
};

namespace {

// Hands the end of the work to the window's thread, where whatever waits for it runs.
void finish(const std::shared_ptr<OffThread::State>& state) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [state] {
            std::vector<std::pair<QPointer<QObject>, std::function<void()>>> then;
            {
                const std::lock_guard lock(state->mutex);
                state->done = true;
                // Taken out under the lock but called without it, so a callback may use done() or
                // whenDone() without a deadlock.
                then.swap(state->then);
            }
            for (auto& [context, call] : then)
                if (context)
                    call();
        },
        Qt::QueuedConnection);
}

} // namespace

OffThread::OffThread(std::function<void()> work) : state_(std::make_shared<State>()) {
    // Not joined: a thread stuck on a stalled share must not keep the program from ending.
    std::thread([state = state_, work = std::move(work)] {
        work();
        finish(state);
    }).detach();
}

bool OffThread::done() const {
    const std::lock_guard lock(state_->mutex);
    return state_->done;
}

bool OffThread::waitFor(std::chrono::milliseconds patience) const {
    if (done())
        return true;
    QEventLoop loop;
    QTimer::singleShot(patience, &loop, &QEventLoop::quit);
    // The loop is also the context: after a timeout it is gone, and the callback left behind,
    // which refers to it, is skipped.
    whenDone(&loop, [&loop] { loop.quit(); });
    loop.exec();
    return done();
}

void OffThread::wait() const {
    while (!waitFor(std::chrono::hours(1))) {
    }
}

void OffThread::whenDone(QObject* context, std::function<void()> then) const {
    {
        const std::lock_guard lock(state_->mutex);
        if (!state_->done) {
            state_->then.emplace_back(context, std::move(then));
            return;
        }
    }
    then();
}

void runWhileAnswering(const std::function<void()>& work, QWidget* heldBack) {
    if (heldBack)
        heldBack->setEnabled(false);
    OffThread(work).wait();
    if (heldBack)
        heldBack->setEnabled(true);
}

bool askOnWindowThread(const std::function<bool()>& ask) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return ask();
    bool answer = false;
    // The caller blocks until the answer is written, which keeps the captured references valid; on
    // the window's own thread this would deadlock, hence the direct call above.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace tarvik::widgets
