// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every file the program writes is replaced atomically: a crash or a full disk
// leaves either the old file or the new one, never a mix.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::model {

// Outcome of a write; `error` says what went wrong when it failed (naming the file).
struct WriteResult {
    bool ok = true;
    std::string error;
    bool busy = false; // another save of the same folder kept its lock
    explicit operator bool() const { return ok; }
};

// Writes the bytes to a temporary file in the target's folder, flushes it to
// disk, renames it over the target and flushes the folder. On failure the target
// is untouched and the temporary file is gone. A file the user made read-only is
// not replaced.
WriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The steps of WriteFileAtomically, for saves that replace several files as one.
// Fails, writing nothing, when the target is read-only or is not a file.
WriteResult CheckReplaceable(const std::filesystem::path& target);
// Writes and flushes the bytes beside the target under a new temporary name, with the
// target's permissions; `temporary` gets that name. Nothing is left behind on failure.
WriteResult WriteTemporaryFile(const std::filesystem::path& target, std::string_view bytes,
                               std::filesystem::path& temporary);
// Renames the temporary file over the target and flushes the folder.
WriteResult ReplaceWithTemporary(const std::filesystem::path& temporary,
                                 const std::filesystem::path& target);

// Temporary files are hidden (leading ".") and named after their target with a random
// number: ".UserData.txt.0a1b2c3d.tmp". ".UserData.txt.saving" is an earlier form.
// A new such name beside the target, of a random number; the name may be taken.
std::filesystem::path NewTemporaryName(const std::filesystem::path& target);
bool IsTemporaryFileName(std::string_view name);
// The file a temporary name belongs to, in the same folder; empty for other names.
std::filesystem::path TargetOfTemporary(const std::filesystem::path& temporary);

// No save takes this long, so an older temporary file is a leftover of one that died.
inline constexpr std::chrono::seconds LeftoverAge = std::chrono::hours(1);

// Removes the temporary files in the folder whose last write is at least `age` ago, except
// those in `keep`.
void RemoveTemporaryFiles(const std::filesystem::path& folder, std::chrono::seconds age,
                          const std::vector<std::filesystem::path>& keep = {});
// The same for these files of the folder only, found by a listing of it made just before:
// names of temporary files, as IsTemporaryFileName tells them.
void RemoveTemporaryFiles(const std::filesystem::path& folder,
                          const std::vector<std::string>& names, std::chrono::seconds age);

} // namespace tarvik::model
