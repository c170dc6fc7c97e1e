// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a click on a button opens: the record found by the button's name and
// its target split into program and parameters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvik::model {

inline constexpr std::string_view NoLinkToOpen = "No link to open (link name empty)";
inline constexpr std::string_view NothingToOpen = "Nothing to open (link name empty)";

struct LaunchAction {
    enum Kind {
        Nothing,           // blank caption, no record, empty target: nothing at all
        Open,              // open `program` without parameters
        OpenWithParameters // open `program` with `parameters`; empty program: warn NothingToOpen
    } kind = Nothing;
    std::string program;
    std::string parameters;

    bool operator==(const LaunchAction&) const = default;
};

// Splits a launch target: with a "[" and a "]" anywhere, the program is the
// trimmed text before the first "[" and the parameters the trimmed text after
// it without its last character; otherwise the whole target opens as it is.
// An empty target gives Nothing.
LaunchAction ParseLaunchTarget(std::string_view target);

// The arguments a started program receives from a parameter string (UTF-8): white space
// separates them, where white space is every character that Unicode counts as a space
// separator, line or paragraph separator, and the controls 9 to 13 and 133; double
// quotes group; three double quotes in a row stand for one. No argument is empty.
std::vector<std::string> SplitParameters(std::string_view parameters);

// An argument written so that SplitParameters gives it back whole, also at either end of
// a parameter string that the launch trims: as it is when it holds no white space, no
// double quote and no control character, otherwise in double quotes with every quote
// inside written as three. An empty argument cannot be written.
std::string QuotedParameter(std::string_view argument);

// The scheme of an address ("https" of "https://host/"): a letter, then one or more
// letters, digits, "+", "." or "-", up to a ":". Two characters at least, so that a drive
// letter never passes for a scheme. Empty where the text is no address.
std::string_view AddressScheme(std::string_view text);

// Each record name with the position of its first record, so that every button of a load
// finds its record at once.
using FirstRecordByName = std::unordered_map<std::string, std::size_t>;
FirstRecordByName IndexFirstRecords(const std::vector<std::string>& ButList);

// The record a button opens: the first record whose name equals the trimmed caption
// exactly; none when the caption is blank or no record matches.
std::optional<std::size_t> LaunchRecordOf(const FirstRecordByName& records,
                                          std::string_view caption);

} // namespace tarvik::model
