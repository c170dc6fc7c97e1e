// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/launch_target.h"

#include "model/files/text.h"

#include <utility>

namespace tarvik::model {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// The character at `at` and the bytes it takes. A byte that starts no well-formed UTF-8
// sequence stands alone and is no space, as it decodes to the replacement character.
std::pair<char32_t, std::size_t> CharacterAt(std::string_view text, std::size_t at) {
    const std::size_t length = Utf8SequenceLength(text.substr(at));
    if (length == 0)
        return {ReplacementCharacter, 1};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    char32_t c = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (byte(i) & 0x3F);
    return {c, length};
}

bool IsParameterSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Control characters are quoted too: the launch trims them off the parameter string.
bool NeedsQuotes(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = CharacterAt(text, at);
        if (c == '"' || c <= 32 || IsParameterSpace(c))
            return true;
        at += length;
    }
    return false;
}

} // namespace

LaunchAction ParseLaunchTarget(std::string_view target) {
    if (target.empty())
        return {};
    const auto open = target.find('[');
    if (open == std::string_view::npos || target.find(']') == std::string_view::npos)
        return {LaunchAction::Open, std::string(target), {}};
    const std::string_view rest = TrimView(target.substr(open + 1));
    const std::string_view parameters = rest.empty() ? rest : rest.substr(0, rest.size() - 1);
    return {LaunchAction::OpenWithParameters, Trim(target.substr(0, open)), Trim(parameters)};
}

std::string_view AddressScheme(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto inScheme = [&](char c) {
        return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-';
    };
    if (text.empty() || !isLetter(text.front()))
        return {};
    std::size_t end = 1;
    while (end < text.size() && inScheme(text[end]))
        ++end;
    if (end < 2 || end == text.size() || text[end] != ':')
        return {};
    return text.substr(0, end);
}

std::vector<std::string> SplitParameters(std::string_view parameters) {
    std::vector<std::string> arguments;
    std::string argument;
    int quotes = 0; // double quotes in a row so far
    bool quoted = false;
    for (std::size_t at = 0; at < parameters.size();) {
        const auto [c, length] = CharacterAt(parameters, at);
        // A byte of no UTF-8 character is kept as it is: it may be part of a file name in
        // another encoding, which the program must get byte for byte.
        const std::string_view bytes = parameters.substr(at, length);
        at += length;
        if (c == '"') {
            if (++quotes == 3) {
                quotes = 0;
                argument += '"';
            }
            continue;
        }
        if (quotes == 1)
            quoted = !quoted;
        quotes = 0;
        if (!quoted && IsParameterSpace(c)) {
            if (!argument.empty())
                arguments.push_back(std::move(argument));
            argument.clear();
        } else {
            argument += bytes;
        }
    }
    if (!argument.empty())
        arguments.push_back(std::move(argument));
    return arguments;
}

std::string QuotedParameter(std::string_view argument) {
    if (!NeedsQuotes(argument))
        return std::string(argument);
    std::string quoted = "\"";
    for (const char c : argument)
        quoted += c == '"' ? std::string_view("\"\"\"") : std::string_view(&c, 1);
    return quoted + '"';
}

FirstRecordByName IndexFirstRecords(const std::vector<std::string>& ButList) {
    FirstRecordByName records;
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
