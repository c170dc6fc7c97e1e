/*
 * Splits a launch target into what to open and its bracketed parameters, and finds a caption's
 * record by name through an index built beforehand from the list.
 */
#include "model/launch_target.h"

#include "model/text.h"

namespace tarvik::model {

LaunchAction ParseLaunchTarget(std::string_view target) {
    if (target.empty())
        return {};
    const auto open = target.find('[');
    if (open == std::string_view::npos || target.find(']') == std::string_view::npos)
        return {LaunchAction::Open, std::string(target), {}};
    // Trimmed before the last character is dropped, so that blanks after the bracket do not take
    // its place: "app [-v] " gives "app" and "-v".
    const std::string_view rest = TrimView(target.substr(open + 1));
    const std::string_view parameters = rest.empty() ? rest : rest.substr(0, rest.size() - 1);
    return {LaunchAction::OpenWithParameters, Trim(target.substr(0, open)), Trim(parameters)};
}

FirstRecordByName IndexFirstRecords(const std::vector<std::string>& ButList) {
    FirstRecordByName records;
    // A name already present keeps its first position: for A, B, A the index of A stays 0.
    for (std::size_t i = 0; i < ButList.size(); ++i)
        records.emplace(ButList[i], i);
    return records;
}

std::optional<std::size_t> LaunchRecordOf(const FirstRecordByName& records,
                                          std::string_view caption) {
    const std::string_view name = TrimView(caption);
    if (name.empty())
        return std::nullopt;
    const auto found = records.find(std::string(name));
    return found == records.end() ? std::nullopt : std::optional(found->second);
}

} // namespace tarvik::model
