// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An open file descriptor of a POSIX system, closed when it goes.

#include <unistd.h>
#include <utility>

namespace tarvik::model {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Hands the descriptor on; this one then closes nothing.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace tarvik::model
