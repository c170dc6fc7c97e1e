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

// Each record name with the position of its first record, so that every button of a load
// finds its record at once.
using FirstRecordByName = std::unordered_map<std::string, std::size_t>;
FirstRecordByName IndexFirstRecords(const std::vector<std::string>& ButList);

// The record a button opens: the first record whose name equals the trimmed caption
// exactly; none when the caption is blank or no record matches.
std::optional<std::size_t> LaunchRecordOf(const FirstRecordByName& records,
                                          std::string_view caption);

} // namespace tarvik::model
