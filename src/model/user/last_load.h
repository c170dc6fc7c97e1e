// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last buttons loaded, kept in the user's own cache folder: when the data root is away
// (a share not mounted yet, a laptop away from the office network) or too slow to answer,
// the launcher still shows them, marked as not current. The copy is laid out as a data root
// of its own, so that it loads as any other; it also tells whether this user's folder has
// been seen under a data root before, and so whether an empty one is a share not there.

#include "model/launcher/launcher_load.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik::model {

class LastLoad {
public:
    // Kept under `folder` (the program's cache folder); an empty folder keeps nothing.
    explicit LastLoad(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Keeps the files of a load that read all of them whole, and the pictures it showed.
    // Nothing is kept of a load that did not, or when the cache folder cannot be written.
    void Keep(std::string_view dataRoot, std::string_view windowsUserName,
              const LauncherData& data) const;

    // Whether this user's folder was loaded under this data root before.
    bool SeenUnder(std::string_view dataRoot, std::string_view windowsUserName) const;
    // The user folder seen there before is not there now: the data root is a share that is
    // away or not mounted yet (an empty mount point), never a new user's.
    bool IsAway(std::string_view dataRoot, std::string_view windowsUserName) const;

    // The copy as a data root, to load from; empty when there is none for this root and user.
    std::string RootFor(std::string_view dataRoot, std::string_view windowsUserName) const;

private:
    std::filesystem::path folder_;
};

} // namespace tarvik::model
