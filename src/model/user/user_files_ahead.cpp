// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/user/user_files_ahead.h"

#include <utility>

namespace tarvik::model {

UserFilesAhead::UserFilesAhead()
    : promise_(std::make_shared<std::promise<std::shared_ptr<UserFilesRead>>>()),
      future_(promise_->get_future()) {}

UserFilesAhead::Hand UserFilesAhead::Reader() {
    Hand hand;
    hand.promise_ = std::exchange(promise_, nullptr);
    return hand;
}

void UserFilesAhead::Hand::operator()(std::shared_ptr<UserFilesRead> files) const {
    if (!promise_)
        return;
    try {
        promise_->set_value(std::move(files));
    } catch (const std::future_error&) {
        // handed over already
    }
}

std::shared_ptr<UserFilesRead> UserFilesAhead::Take() {
    if (!future_.valid())
        return nullptr;
    // A reader never given out would keep the load waiting for ever.
    promise_.reset();
    try {
        return future_.get();
    } catch (const std::future_error&) {
        return nullptr; // the reader gave up, or never started
    }
}

} // namespace tarvik::model
