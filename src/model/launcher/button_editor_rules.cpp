// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/button_editor_rules.h"

#include "model/files/text.h"
#include "model/launcher/launch_target.h"

namespace tarvik::model {
namespace {

// Holds the button editor's decisions about text: taking a path or target apart, tidying a typed
// target, picking the first failed save check and deciding on icon and picture names. Nothing is
// stored between calls, so each result depends on the arguments alone. CheckButtonForSave yields a
// code that SaveWarningText turns into words. What counts as a program and its parameters is left
// to ParseLaunchTarget, so editor and launch split a target alike.
bool ContainsExe(std::string_view text) {
    return UpperCase(text).find(".EXE") != std::string::npos;
}

} // namespace

std::string GetFirstCharacter(std::string_view text) {
    if (TrimView(text).empty())
        return {};
    return std::string(text.substr(0, 1));
}

std::string GetLastCharacter(std::string_view text) {
    const std::string_view trimmed = TrimView(text);
    if (trimmed.empty())
        return {};
    return std::string(trimmed.substr(trimmed.size() - 1));
}

std::string GetFolderPart(std::string_view path, char separator) {
    std::string folder;
    std::string rest(path);
    // Each round moves one folder with its separator from rest to folder, so the loop ends when no
    // separator is left. "/a/ b/c" gives "/", "a/" and "b/", hence "/a/b/"; the remaining "c" is
    // dropped.
    for (auto at = rest.find(separator); at != std::string::npos; at = rest.find(separator)) {
        folder += rest.substr(0, at + 1);
        rest = Trim(std::string_view(rest).substr(at + 1));
    }
    return folder;
}

std::string NormaliseTarget(std::string_view target) {
    std::string t = Trim(target);
    if (t.empty())
        return std::string(target);
    // Both ends are judged before either is cut. A target that is one lone quote counts as both,
    // and the first cut empties it, so pop_back needs the emptiness test below.
    const bool quoteFirst = GetFirstCharacter(t) == "\"";
    const bool quoteLast = GetLastCharacter(t) == "\"";
    if (quoteFirst)
        t = Trim(std::string_view(t).substr(1));
    if (quoteLast && !t.empty()) {
        t.pop_back();
        t = Trim(t);
    }
    return t;
}

SaveWarning CheckButtonForSave(std::string_view category, std::string_view name,
                               std::string_view target) {
    if (category.empty())
        return SaveWarning::NoCategory;
    if (TrimView(name).empty())
        return SaveWarning::NoButtonName;
    if (TrimView(target).empty())
        return SaveWarning::NoTarget;
    if (name.find(',') != std::string_view::npos || target.find(',') != std::string_view::npos)
        return SaveWarning::Commas;
    return SaveWarning::None;
}

std::string_view SaveWarningText(SaveWarning warning) {
    switch (warning) {
    case SaveWarning::NoCategory:
        return "No category selected";
    case SaveWarning::NoButtonName:
        return "No button name entered";
    case SaveWarning::NoTarget:
        return "No application to launch selected";
    case SaveWarning::Commas:
        return "commas are not permitted";
    case SaveWarning::None:
        break;
    }
    return {};
}

std::string ProgramPartOfTarget(std::string_view target) {
    return Trim(ParseLaunchTarget(target).program);
}

bool GetIconEnabled(std::string_view name, std::string_view target, bool programIsLaunchable) {
    if (name.empty() || target.empty())
        return false;
    return ContainsExe(target) || programIsLaunchable;
}

std::string WithJpgExtension(std::string_view path) {
    std::string result(path);
    // The length test must come first: for a shorter name size() - 4 would wrap round and substr
    // would throw. Another extension is kept, so "a.png" becomes "a.png.jpg".
    if (result.size() < 4 ||
        !EqualsIgnoreCase(std::string_view(result).substr(result.size() - 4), ".jpg"))
        result += ".jpg";
    return result;
}

} // namespace tarvik::model
