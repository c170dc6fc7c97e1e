// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Three-way merge of a line file: this window's edits ("mine") applied to the file as another
// window or machine saved it since ("theirs"), both made from the lines this window loaded
// ("base"). Changes to different lines both apply, even to neighbouring lines; lines added at
// the same place are all kept, theirs first; only where both sides changed the same lines
// differently is there a conflict, for the user to settle.

#include "model/files/line_file.h"

#include <vector>

namespace tarvik::model {

// One place that both sides changed differently: the base's lines there and each side's.
struct LineConflict {
    Lines base;
    Lines mine;
    Lines theirs;
    bool operator==(const LineConflict&) const = default;
};

struct LineMerge {
    // False when a side left the base as it was: the result is then simply the other side.
    bool bothChanged = false;
    // The merge with every conflict settled for mine, and with every one settled for theirs:
    // the same lines when there is no conflict.
    Lines keepingMine;
    Lines keepingTheirs;
    std::vector<LineConflict> conflicts; // in file order
};

// Lines are compared byte for byte.
LineMerge MergeLines(const Lines& base, const Lines& mine, const Lines& theirs);

} // namespace tarvik::model
