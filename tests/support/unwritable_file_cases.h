// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways a data file can be impossible to write, each with the step that mends it, for
// tests of a window that must report the failure and stay open until the user retries.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarvik::test {

struct UnwritableFileCase {
    const char* name;
    std::filesystem::path target;
    std::function<void()> prepare, mend;
};

inline std::vector<UnwritableFileCase> unwritableFileCases(const std::filesystem::path& root,
                                                           const std::string& fileName) {
    namespace fs = std::filesystem;
    const fs::path gone = root / "Gone";
    const fs::path taken = root / "Taken" / fileName;
    return {
        {"user folder missing", gone / fileName, [] {}, [gone] { fs::create_directory(gone); }},
        {"settings file is a folder", taken, [taken] { fs::create_directories(taken / "inside"); },
         [taken] { fs::remove_all(taken); }},
    };
}

} // namespace tarvik::test
