// SPDX-License-Identifier: GPL-3.0-or-later
// The line reader on any bytes: what is split, joined, written and read back.

#include "fuzz_support.h"
#include "model/files/line_file.h"

#include <algorithm>

using namespace tarvik;
using model::Lines;

namespace {

// Line breaks counted apart from the reader: CR LF, lone CR and lone LF are one each.
std::size_t BreakCount(std::string_view text) {
    std::size_t breaks = 0;
    // A CR counts only when no LF follows it, so a CR LF pair is counted once, at its LF:
    // "a\r\n\rb" gives 2.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++breaks;
    return breaks;
}

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// Content and count are checked apart because neither is enough: with an empty line dropped the
// joined bytes would still match, and only the count would differ.
void CheckSplit(std::string_view text, const Lines& lines) {
    std::string kept, bytes;
    for (const auto& line : lines) {
        fuzz::Check(std::none_of(line.begin(), line.end(), IsBreak), "no line holds a break");
        kept += line;
    }
    for (char c : text)
        if (!IsBreak(c))
            bytes += c;
    fuzz::Check(kept == bytes, "the lines hold every byte but the breaks");
    // "a\nb" has one break and gives two lines, "a\n" gives one and an empty text none.
    const bool endsInText = !text.empty() && !IsBreak(text.back());
    fuzz::Check(lines.size() == BreakCount(text) + (endsInText ? 1 : 0),
                "one line per break, and one for text after the last");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    // SplitLines is held to the bytes before the first NUL; with no NUL, find gives npos and the
    // whole input is taken.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));

    const Lines lines = model::SplitLines(bytes);
    CheckSplit(text, lines);
    const Lines all = model::SplitLinesKeepingNul(bytes);
    CheckSplit(bytes, all);

    // A save and a load give back the same lines.
    fuzz::Check(model::SplitLines(model::JoinLines(lines)) == lines, "split(join(lines))");
    fuzz::Check(model::SplitLinesKeepingNul(model::JoinLines(all)) == all,
                "split(join(lines)) keeping NUL");

    const auto file = fuzz::Scratch() / "lines.txt";
    model::test::WriteBytes(file, bytes);
    const auto read = model::ReadLineFile(file);
    fuzz::Check(read && *read == lines, "the file reads as its bytes split");

    fuzz::Check(bool(model::WriteLineFile(file, all)), "the line file is written");
    fuzz::Check(model::test::ReadBytes(file) == model::JoinLines(all),
                "the written file holds every line with CR LF");
    const auto again = model::ReadLineFile(file);
    // The file now holds the NULs as well, yet has to read as the lines cut at the first one:
    // "a\0b" is written whole with its CR LF and reads back as "a".
    fuzz::Check(again && *again == lines, "the written lines read back");
    return 0;
}
