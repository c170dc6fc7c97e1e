// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The save of a user's button set over its two files as they are when it is saved: the same
// user on another machine, or another window, may have saved them since the set was loaded.
// What this side changed is then applied to what is there now, so that neither side's edits
// are lost without a word; where both changed the same lines, the user decides.

#include "model/files/replace_files_together.h"
#include "model/launcher/button_set.h"
#include "model/launcher/line_merge.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tarvik::model {

struct ButtonSetPaths {
    std::string categories; // UserCategories.txt
    std::string records;    // UserData.txt
    // Those of the two that the load of the set found there but could not read: the set does
    // not hold what they hold, so it is never saved over them.
    std::vector<std::string> unreadAtLoad = {};
};

// Asked when both sides changed the same lines: true keeps this side's lines there, false the
// other side's. Every other change of either side is kept either way.
using KeepMineInConflicts = std::function<bool(const std::vector<LineConflict>& conflicts)>;

// Replaces both files together (ReplaceFilesTogether) with `edited`, or, when they changed
// since `loaded` was read from them, with this side's edits applied to them now. Fails,
// writing nothing, for a file unread at load or unreadable now (`notRead`), and as
// ReplaceFilesTogether does.
ReplaceResult SaveButtonSetOver(const ButtonSetPaths& paths, const ButtonSet& loaded,
                                const ButtonSet& edited, const KeepMineInConflicts& keepMine,
                                std::chrono::milliseconds wait = SaveLockWait);

// The set two files give, as a load makes it.
ButtonSet ButtonSetOfFiles(const Lines& categories, const Lines& records);

} // namespace tarvik::model
