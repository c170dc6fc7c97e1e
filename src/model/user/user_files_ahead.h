// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A start reads the user's four files on another thread, before its first load; this hands
// them from that thread to the load, once.

#include <future>
#include <memory>

namespace tarvik::model {

struct UserFilesRead; // a user's files as a load reads them (launcher_load.h)

class UserFilesAhead {
public:
    // The reading thread's end: call it once with the files, or with null when it read
    // none, and touch them no more (the load moves them out). When every copy is gone
    // without a call, the load reads the files itself.
    class Hand {
    public:
        void operator()(std::shared_ptr<UserFilesRead> files) const;

    private:
        friend class UserFilesAhead;
        std::shared_ptr<std::promise<std::shared_ptr<UserFilesRead>>> promise_;
    };

    UserFilesAhead();
    // The end to give to the reading thread; only the first call gives one that counts.
    Hand Reader();
    // Waits for the reader; then the files, once. Null when none were read, and after the
    // first call. The load still checks that they are the files it is about to read.
    std::shared_ptr<UserFilesRead> Take();

private:
    std::shared_ptr<std::promise<std::shared_ptr<UserFilesRead>>> promise_;
    std::future<std::shared_ptr<UserFilesRead>> future_;
};

} // namespace tarvik::model
