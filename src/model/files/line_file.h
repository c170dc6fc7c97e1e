// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line files: 8-bit text, one entry per line, every line written with CR LF.

#include "model/files/atomic_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::model {

using Lines = std::vector<std::string>;

// Splits at CR LF, lone CR or lone LF; a final break adds no empty line, a NUL
// byte ends the text, nothing is trimmed.
Lines SplitLines(std::string_view bytes);

// As SplitLines, but NUL bytes are kept as text: for rewriting a file without
// losing what follows a NUL.
Lines SplitLinesKeepingNul(std::string_view bytes);

// Every line followed by CR LF, the last one included.
std::string JoinLines(const Lines& lines);

// The most lines a line file may hold. Ours hold a few hundred; each line read costs
// about 200 bytes in the model, so a file of nothing but line breaks could otherwise
// take gigabytes long before the byte limit.
inline constexpr std::size_t MaxLinesPerFile = 100'000;

// The lines of a file; nothing when the file cannot be read (ReadFileBytes) or holds
// more than MaxLinesPerFile lines, which set `refusal` to a message naming it.
std::optional<Lines> ReadLineFile(const std::filesystem::path& path,
                                  std::string* refusal = nullptr);

// Writes the lines (each + CR LF, no byte-order mark), replacing the file atomically.
WriteResult WriteLineFile(const std::filesystem::path& path, const Lines& lines);

} // namespace tarvik::model
