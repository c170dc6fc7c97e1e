// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target shares: a property check that stops the run, and a folder
// for the targets that read files.

#include "model/temp_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tarvik::fuzz {

// A broken property must stop the fuzzer like a crash does, so the input is kept.
inline void Check(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// One folder for the whole run: a folder per input would cost more than the input.
// Put TMPDIR on a memory file system to keep the saves' flushes cheap.
inline const std::filesystem::path& Scratch() {
    static const model::test::TempFolder folder;
    return folder.path();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline bool IsBreakOrNul(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

// The text without the bytes a line of a file cannot hold.
inline std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text)
        if (!IsBreakOrNul(c))
            line += c;
    return line;
}

} // namespace tarvik::fuzz
