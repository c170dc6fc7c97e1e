// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/replace_files_together.h"

#include "model/files/atomic_file_system.h"
#include "model/files/file_read.h"
#include "model/files/native_path.h"

#include <cstdint>
#include <string>
#include <system_error>
#include <thread>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view CommitHeader = "Tarvik save";
// Room for the header and MaxFilesSavedTogether names of the longest a folder allows.
constexpr std::uint64_t MaxCommitBytes = 8192;

fs::path CommitFile(const fs::path& folder) {
    return folder / fs::path(std::string(SaveCommitFileName));
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

void RemoveAll(const std::vector<fs::path>& paths) {
    for (const fs::path& path : paths)
        RemoveQuietly(path);
}

// A record names the temporary files by their plain names: they lie in its own folder.
std::string CommitText(const std::vector<fs::path>& temporaries) {
    Lines lines{std::string(CommitHeader)};
    for (const fs::path& temporary : temporaries) {
        const std::u8string name = temporary.filename().u8string();
        lines.emplace_back(name.begin(), name.end());
    }
    return JoinLines(lines);
}

// A name a save gives the file it writes beside its target, and nothing that could reach
// another folder: whoever may write into the folder must not make a load rename elsewhere.
bool IsSaveTemporaryName(std::string_view name) {
    return IsTemporaryFileName(name) && name.ends_with(".tmp") &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

// The temporary files a commit record names; nothing when it is not a whole record of ours:
// a record that names anything but temporary files in its folder, or too many, or that is
// not a regular file, renames nothing.
std::optional<std::vector<fs::path>> ReadCommit(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(CommitFile(folder), ec)))
        return std::nullopt;
    const auto bytes = ReadFileBytes(CommitFile(folder), MaxCommitBytes);
    if (!bytes)
        return std::nullopt;
    const Lines lines = SplitLines(*bytes);
    if (lines.size() < 2 || lines.size() > MaxFilesSavedTogether + 1 || lines[0] != CommitHeader)
        return std::nullopt;
    std::vector<fs::path> temporaries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!IsSaveTemporaryName(lines[i]))
            return std::nullopt;
        const fs::path name(std::u8string(lines[i].begin(), lines[i].end()));
        if (name != name.filename() || name.has_root_path())
            return std::nullopt;
        temporaries.push_back(folder / name);
    }
    return temporaries;
}

// A void record goes, whatever stands under its name; the files it names stay as they are.
void RemoveRecord(const fs::path& record) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(record, ec)))
        fs::remove_all(record, ec);
    else
        fs::remove(record, ec);
}

// Renames what a committed save had not renamed yet. A file already renamed is gone under its
// temporary name. The record stays when a rename fails, so that the next load tries again.
void FinishCommitted(const fs::path& folder) {
    const fs::path record = CommitFile(folder);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(record, ec)))
        return;
    if (const auto temporaries = ReadCommit(folder)) {
        for (const fs::path& temporary : *temporaries)
            if (fs::exists(temporary, ec) &&
                !ReplaceWithTemporary(temporary, TargetOfTemporary(temporary)))
                return;
    }
    RemoveRecord(record);
    system::SyncFolder(folder);
}

// Holding the lock: every save of the folder has ended, so its temporary files are leftovers.
void FinishUnderLock(const fs::path& folder) {
    FinishCommitted(folder);
    RemoveTemporaryFiles(folder, std::chrono::seconds(0));
    RemoveLockLeftovers(folder);
}

// Most loads find nothing to finish; they then write nothing, not even the lock. A lock alone
// may be all a killed save left.
bool HasSaveLeftovers(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto name = PathBytes(it->path().filename());
        if (name && (IsTemporaryFileName(*name) || *name == SaveCommitFileName ||
                     *name == SaveLockFileName || *name == SaveLockFolderName))
            return true;
    }
    return false;
}

ReplaceResult Failure(WriteResult result, std::size_t file) {
    ReplaceResult failure;
    static_cast<WriteResult&>(failure) = std::move(result);
    failure.file = file;
    return failure;
}

// Writes every file under a temporary name; the names in `temporaries`.
ReplaceResult Stage(const std::vector<FileToReplace>& files, std::vector<fs::path>& temporaries) {
    for (std::size_t i = 0; i < files.size(); ++i)
        if (WriteResult checked = CheckReplaceable(files[i].path); !checked)
            return Failure(std::move(checked), i);
    for (std::size_t i = 0; i < files.size(); ++i) {
        fs::path temporary;
        if (WriteResult written =
                WriteTemporaryFile(files[i].path, JoinLines(files[i].lines), temporary);
            !written) {
            RemoveAll(temporaries);
            return Failure(std::move(written), i);
        }
        temporaries.push_back(temporary);
    }
    return {};
}

ReplaceResult Refused(const std::vector<FileToReplace>& files, std::size_t file, std::errc why) {
    return Failure({false, PathText(files[file].path) + ": " + std::make_error_code(why).message()},
                   file);
}

// The files a record can name: all in one folder, and few. A file whose folder is none is
// named first, as the one that cannot be written.
ReplaceResult CheckSavedTogether(const fs::path& folder, const std::vector<FileToReplace>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        if (!fs::is_directory(files[i].path.parent_path(), ec))
            return Refused(files, i, std::errc::not_a_directory);
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].path.parent_path() != folder || i >= MaxFilesSavedTogether)
            return Refused(files, i, std::errc::invalid_argument);
    return {};
}

// A share's client may fail every call with an input/output error for a few seconds after
// a look at a file another client is removing, as the lock another save has just let go.
constexpr std::chrono::seconds FailingClientWait{5};
constexpr std::chrono::milliseconds FailingClientPause{50};

// The file as it is, read again while the reads fail with an input/output error for a while.
FileContents ReadNow(const fs::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + FailingClientWait;
    FileContents now = ReadFileContents(path);
    while (now.error == std::errc::io_error && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(FailingClientPause);
        now = ReadFileContents(path);
    }
    return now;
}

// Under the lock, each file still holds what its caller read, and can be read at all.
ReplaceResult CheckCurrent(const std::vector<FileToReplace>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileContents now = ReadNow(files[i].path);
        if (now.state == FileContents::NotRead) {
            ReplaceResult refused = Failure({false, NotSavedOverMessage(now.refusal)}, i);
            refused.notRead = true;
            return refused;
        }
        if (files[i].expected && now != *files[i].expected) {
            ReplaceResult changed =
                Failure({false, PathText(files[i].path) + ": changed by another save"}, i);
            changed.changed = true;
            return changed;
        }
    }
    return {};
}

ReplaceResult Commit(const fs::path& folder, const std::vector<FileToReplace>& files,
                     const std::vector<fs::path>& temporaries) {
    system::SyncFolder(folder); // the temporary files' names go to disk before the record
    if (WriteResult recorded = WriteFileAtomically(CommitFile(folder), CommitText(temporaries));
        !recorded) {
        RemoveQuietly(CommitFile(folder));
        RemoveAll(temporaries);
        return Failure(std::move(recorded), 0);
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (WriteResult replaced = ReplaceWithTemporary(temporaries[i], files[i].path); !replaced)
            return Failure(std::move(replaced), i);
    RemoveQuietly(CommitFile(folder));
    system::SyncFolder(folder);
    return {};
}

} // namespace

ReplaceResult ReplaceFilesTogether(const std::vector<FileToReplace>& files,
                                   std::chrono::milliseconds wait) {
    if (files.empty())
        return {};
    const fs::path folder = files.front().path.parent_path();
    if (ReplaceResult checked = CheckSavedTogether(folder, files); !checked)
        return checked;
    SaveLock lock(folder, wait);
    if (!lock)
        return Failure(lock.result(), 0);
    FinishUnderLock(folder);
    if (ReplaceResult current = CheckCurrent(files); !current)
        return current;
    std::vector<fs::path> temporaries;
    if (ReplaceResult staged = Stage(files, temporaries); !staged)
        return staged;
    return Commit(folder, files, temporaries);
}

bool FinishInterruptedSave(const fs::path& folder, std::chrono::milliseconds wait) {
    if (!HasSaveLeftovers(folder))
        return false;
    SaveLock lock(folder, wait);
    if (lock) {
        FinishUnderLock(folder);
        return true;
    }
    RemoveTemporaryFiles(folder, LeftoverAge, ReadCommit(folder).value_or(std::vector<fs::path>{}));
    return true;
}

bool SaveMayBeUnderWay(const fs::path& folder) {
    std::error_code ec;
    return SaveIsReplacing(folder) ||
           fs::exists(fs::symlink_status(folder / fs::path(std::string(SaveLockFileName)), ec)) ||
           fs::exists(fs::symlink_status(folder / fs::path(std::string(SaveLockFolderName)), ec));
}

bool SaveIsReplacing(const fs::path& folder) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(CommitFile(folder), ec));
}

bool ReadBetweenSaves(const fs::path& folder, std::chrono::milliseconds wait,
                      const std::function<void()>& read) {
    SaveLock lock(folder, wait);
    if (!lock)
        return false;
    FinishUnderLock(folder);
    read();
    return true;
}

} // namespace tarvik::model
