// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replaces several files as one change: the Manage Buttons window's category list and button
// records only make sense together, so a save must never leave one new and the other old, even
// when the program is killed or the power fails in the middle of it.

#include "model/files/file_read.h"
#include "model/files/line_file.h"
#include "model/files/save_lock.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace tarvik::model {

struct FileToReplace {
    std::filesystem::path path;
    Lines lines;
    // The file as the caller read it to decide what to write. When it holds anything else by
    // the time the save has the lock, another save came between: nothing is written and the
    // result says `changed`, so that the caller can decide again. Nothing: whatever the file
    // holds is replaced.
    std::optional<FileContents> expected = std::nullopt;
};

// A failed ReplaceFilesTogether also says which file was not written.
struct ReplaceResult : WriteResult {
    std::size_t file = 0; // index of the first file not written, when the save failed
    bool changed = false; // that file no longer held what the caller expected
    bool notRead = false; // that file is there but could not be read, so it was not replaced
};

// The moment a save of several files is decided: once this record is on disk, the save is
// finished, by the next load or save when the program died before it had renamed every file.
inline constexpr std::string_view SaveCommitFileName = ".tarvik-save.commit";
// The record names the temporary files of the save by their plain names, so all the files
// saved together lie in one folder, and there are only a few of them. Any other record,
// or one that is not a regular file, is void: it is removed and renames nothing.
inline constexpr std::size_t MaxFilesSavedTogether = 16;

// Fails, writing nothing, for files of several folders or more than MaxFilesSavedTogether,
// and for a file that is there but cannot be read: what it holds would be lost unseen.
// Under the save lock of the first file's folder (waiting up to `wait` for another save),
// after finishing or clearing an interrupted save there: writes and flushes every file beside
// its target, writes the commit record, then renames each file over its target. When the
// save fails before the record is written the targets are untouched and nothing is left
// behind; a failure after it leaves the rest to the next load or save.
ReplaceResult ReplaceFilesTogether(const std::vector<FileToReplace>& files,
                                   std::chrono::milliseconds wait = SaveLockWait);

// Run by a load before it reads a folder: finishes a committed save whose renames did not all
// happen and removes the temporary files of saves that died. When another save keeps the lock
// for the whole `wait`, only temporary files older than LeftoverAge that are not part of its
// committed save are removed. True when the folder held anything a save leaves, so that its
// files may have changed or may still change; false when it was left alone.
bool FinishInterruptedSave(const std::filesystem::path& folder, std::chrono::milliseconds wait);

// A save of the folder may be under way: its lock or its commit record is there.
bool SaveMayBeUnderWay(const std::filesystem::path& folder);

// A save may be between its renames in the folder: its commit record is there. Files read
// while there is none, and unchanged since, come from one save.
bool SaveIsReplacing(const std::filesystem::path& folder);

// Runs `read` under the folder's save lock (waiting up to `wait` for it), after finishing an
// interrupted save: no save changes the folder's files meanwhile. False, without running
// it, when the lock was not had.
bool ReadBetweenSaves(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                      const std::function<void()>& read);

} // namespace tarvik::model
