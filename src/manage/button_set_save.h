#pragma once
// The one save of the user's category list and button records. The Manage Buttons window
// saves through it, and so does every edit the launcher makes without that window (the
// button's own menu, drag to reorder, drop to add), so they all keep the same rules: both
// files replaced together or neither, under the save lock, and the same messages when the
// save fails. After a save that returns true the launcher reloads.

#include "model/files/line_file.h"
#include "model/launcher/button_set.h"

#include <QString>
#include <string>

class QWidget;

namespace tarvik {

// Asked before a button is removed; the answer defaults to No.
inline const QString RemoveButtonQuestion =
    QStringLiteral("Are you sure you wish to remove this button?");

// The two files of a user's button set.
struct ButtonSetFiles {
    std::string categories; // UserCategories.txt
    std::string records;    // UserData.txt
};

// Replaces both files with the set's category list and records. On failure says why over
// `parent` (another save busy, or which file could not be written), leaves both files as
// they were and returns false.
bool SaveButtonSet(QWidget* parent, const ButtonSetFiles& files, const model::ButtonSet& set);

} // namespace tarvik
