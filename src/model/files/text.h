// SPDX-License-Identifier: GPL-3.0-or-later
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

// The one rule for reading text that either build may have written: a field is UTF-8
// where its bytes are valid UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF), and otherwise in the Windows ANSI code page.
std::string TextAsUtf8(std::string_view bytes);

// True for bytes that are valid UTF-8 as above (ASCII and the empty text included).
bool IsUtf8(std::string_view bytes);

// Length of the valid UTF-8 sequence that starts the bytes; 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view bytes);

// Windows-1252 bytes as UTF-8; its five unassigned bytes stand for the control characters
// of the same codes, as Windows maps them.
std::string Utf8FromWindows1252(std::string_view bytes);

// Bytes in the ANSI code page as UTF-8: the system's code page on Windows, Windows-1252
// elsewhere.
std::string Utf8FromAnsi(std::string_view bytes);

// The bytes a text (UTF-8) is written as, so that TextAsUtf8 gives it back exactly: on
// Windows in the ANSI code page where every character has a form there and those bytes do
// not read as other UTF-8 text, else as UTF-8; elsewhere as UTF-8, the locale's encoding.
std::string TextToWrite(std::string_view text);

// What the user is told about a file that could not be written.
inline std::string UnableToWriteText(std::string_view path) {
    return "Unable to write to " + std::string(path);
}

} // namespace tarvik::model
