// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one save of the user's category list and button records. The Manage Buttons window
// saves through it, and so does every edit the launcher makes without that window (the
// button's own menu, drag to reorder, drop to add), so they all keep the same rules: both
// files replaced together or neither, under the save lock, edits made elsewhere since the
// load kept, and the same messages when the save fails. After a save that returns true the
// launcher reloads.

#include "model/files/line_file.h"
#include "model/launcher/button_set.h"
#include "model/launcher/button_set_files.h"

#include <QString>
#include <string>

class QWidget;

namespace tarvik {

// Asked before a button is removed; the answer defaults to No.
QString RemoveButtonQuestion();

// The two files of a user's button set, and those of them the load could not read.
using ButtonSetFiles = model::ButtonSetPaths;

// Replaces both files with the edited set's category list and records, or, when they were
// saved elsewhere since `loaded` was read, with these edits applied to what is there now,
// asking where both changed the same buttons. On failure says why over `parent` (another
// save busy, a file that could not be read, or which file could not be written), leaves
// both files as they were and returns false.
bool SaveButtonSet(QWidget* parent, const ButtonSetFiles& files, const model::ButtonSet& loaded,
                   const model::ButtonSet& edited);

} // namespace tarvik
