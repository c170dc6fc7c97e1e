#pragma once
// Byte-text rules shared by every file format: blanks are all bytes up to and
// including the space, capitals touch only a-z, names compare ignoring a-z case.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik::model {

// The native path separator ("\\" on Windows, "/" elsewhere).
inline constexpr char PathSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// True for every byte of code 32 or below (space and control characters).
bool IsBlank(char c);

// The text without leading and trailing blanks.
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);

// The text with a-z turned to A-Z; every other byte unchanged.
std::string UpperCase(std::string_view text);

// Equal when the texts differ at most in the letter case of a-z.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// A whole text read as a 32-bit integer: optional sign, then decimal digits or
// "$" and up to eight hexadecimal digits (taken as the bit pattern). Nothing for
// any other text, blanks included, and for decimals outside the 32-bit range.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// What the user is told about a file that could not be written.
inline std::string UnableToWriteText(std::string_view path) {
    return "Unable to write to " + std::string(path);
}

} // namespace tarvik::model
