#pragma once
// Replaces several files as one change: the Manage Buttons window's category list and button
// records only make sense together, so a save must never leave one new and the other old.

#include "model/line_file.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace tarvik::model {

struct FileToReplace {
    std::filesystem::path path;
    Lines lines;
};

// Writes every file beside its target first and replaces the targets only when all were
// written. Returns the index of the first file that could not be written or replaced; the
// targets then hold what they held before (a target that did not exist is gone again) and no
// temporary file is left behind.
std::optional<std::size_t> ReplaceFilesTogether(const std::vector<FileToReplace>& files);

} // namespace tarvik::model
