// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel on which a later start asks the running copy to show its window: a local
// socket beside the instance lock, open to the user alone.

#include "platform/platform.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace tarvik::platform {

std::unique_ptr<QObject> listenForShowRequests(const QString& socketPath,
                                               std::function<void(ShowRequest)> onRequest);
bool askToShow(const QString& socketPath, ShowRequest request);

} // namespace tarvik::platform
