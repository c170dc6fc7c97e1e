// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one running copy of the user's log-on: the lock it holds, and the channel on which a
// later start asks it to show its window. Both lie in the user's private runtime folder,
// so that no other user can take their names first.

#include "platform/platform.h"

#include <QObject>
#include <functional>
#include <memory>

namespace tarvik::platform {

// The lock, never inherited by started programs; nothing when another copy holds it or it
// cannot be made.
std::unique_ptr<InstanceLock> claimInstanceLock();

// Listens for later starts while the returned object lives; nothing without the channel.
std::unique_ptr<QObject> listenAsRunningCopy(std::function<void(ShowRequest)> onRequest);

// Asks the running copy; false when none listens.
bool askRunningCopy(ShowRequest request);

} // namespace tarvik::platform
