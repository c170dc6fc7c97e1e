// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button editor's rules as plain functions of texts, so they run without the window.

#include "model/files/text.h"

#include <string>
#include <string_view>

namespace tarvik::model {

// Empty when the trimmed text is empty; otherwise the first character of the untrimmed text.
std::string GetFirstCharacter(std::string_view text);

// Empty when the trimmed text is empty; otherwise the last character of the trimmed text.
std::string GetLastCharacter(std::string_view text);

// Everything up to and including the last separator, empty when there is none; blanks
// directly after a separator are dropped from the following folder names.
std::string GetFolderPart(std::string_view path, char separator = PathSeparator);

// What the target box holds after the user leaves it: outer blanks and one enclosing pair of
// double quotes (or a lone leading or trailing one) removed. A box of blanks is kept as typed.
std::string NormaliseTarget(std::string_view target);

enum class SaveWarning { None, NoCategory, NoButtonName, NoTarget, Commas };

// The first check Save fails, in the order category, name, target, commas; `target` is the
// normalised target text. A comma would shift the fields of the stored record.
SaveWarning CheckButtonForSave(std::string_view category, std::string_view name,
                               std::string_view target);

// The warning shown for a failed check; empty for None.
std::string_view SaveWarningText(SaveWarning warning);

// The file Get Application Icon works on: the program part of the target when it carries
// bracketed parameters, else the whole target; trimmed.
std::string ProgramPartOfTarget(std::string_view target);

// Whether Get Application Icon is offered. Name and target must be non-empty as typed (blanks
// count); then the target must hold ".EXE" in any letter case, or its program part must be an
// existing executable or desktop-entry file (`programIsLaunchable`, found by the caller).
bool GetIconEnabled(std::string_view name, std::string_view target, bool programIsLaunchable);

// The chosen picture file name with ".jpg" added when it does not already end in it.
std::string WithJpgExtension(std::string_view path);

} // namespace tarvik::model
