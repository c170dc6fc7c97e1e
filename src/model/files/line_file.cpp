// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/line_file.h"

#include "model/files/file_read.h"
#include "model/files/native_path.h"

namespace tarvik::model {

// Converts between the bytes of a text file and its list of lines. Reading goes through the
// bounded file read, then a count of the lines, and only then the split; writing joins the lines
// and hands them to the atomic replace. The count and the split must agree on what ends a line, or
// the limit would be checked against another number.
Lines SplitLines(std::string_view bytes) {
    return SplitLinesKeepingNul(bytes.substr(0, bytes.find('\0')));
}

Lines SplitLinesKeepingNul(std::string_view bytes) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        // CR LF is one break: in "a\r\nb" the CR at 1 ends "a", the LF is skipped and the next
        // line starts at 3.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // After a final break `start` equals the size and nothing is added, so "a\n" gives one line
    // and "a\n\n" gives "a" and an empty one.
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string JoinLines(const Lines& lines) {
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

namespace {

// The number of lines SplitLines would give, counted without making them.
std::size_t CountLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::size_t lines = 0;
    // A CR before an LF is not counted, as the LF will be: "a\r\nb" has one break, plus one for
    // the unfinished "b", making 2.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    return lines + (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r' ? 1 : 0);
}

} // namespace

std::optional<Lines> ReadLineFile(const std::filesystem::path& path, std::string* refusal) {
    auto bytes = ReadFileBytes(path, MaxDataFileBytes, refusal);
    if (!bytes)
        return std::nullopt;
    // Checked before splitting, since each line becomes a string of its own.
    if (CountLines(*bytes) > MaxLinesPerFile) {
        if (refusal)
            *refusal = PathText(path) + " has more than " + std::to_string(MaxLinesPerFile) +
                       " lines and was not read.";
        return std::nullopt;
    }
    return SplitLines(*bytes);
}

WriteResult WriteLineFile(const std::filesystem::path& path, const Lines& lines) {
    return WriteFileAtomically(path, JoinLines(lines));
}

} // namespace tarvik::model
