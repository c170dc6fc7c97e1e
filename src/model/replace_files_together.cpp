#include "model/replace_files_together.h"

#include "model/atomic_file_system.h"
#include "model/file_read.h"
#include "model/native_path.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view CommitHeader = "Tarvik save";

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

// Temporary files in the record's own folder are named without it, so that the record still
// holds when the data root is reached under another path.
std::string EntryOf(const fs::path& folder, const fs::path& temporary) {
    const fs::path entry = temporary.parent_path() == folder ? temporary.filename() : temporary;
    const std::u8string text = entry.u8string();
    return std::string(text.begin(), text.end());
}

std::string CommitText(const fs::path& folder, const std::vector<fs::path>& temporaries) {
    Lines lines{std::string(CommitHeader)};
    for (const fs::path& temporary : temporaries)
        lines.push_back(EntryOf(folder, temporary));
    return JoinLines(lines);
}

// The temporary files a commit record names; nothing when it is missing or not one of ours.
// Only our temporary files are taken, so a record can rename nothing else.
std::optional<std::vector<fs::path>> ReadCommit(const fs::path& folder) {
    const auto bytes = ReadFileBytes(CommitFile(folder));
    if (!bytes)
        return std::nullopt;
    const Lines lines = SplitLines(*bytes);
    if (lines.size() < 2 || lines[0] != CommitHeader)
        return std::nullopt;
    std::vector<fs::path> temporaries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const fs::path entry(std::u8string(lines[i].begin(), lines[i].end()));
        const fs::path temporary = entry.is_absolute() ? entry : folder / entry;
        if (!entry.is_absolute() && entry != entry.filename())
            return std::nullopt;
        if (TargetOfTemporary(temporary).empty())
            return std::nullopt;
        temporaries.push_back(temporary);
    }
    return temporaries;
}

// Renames what a committed save had not renamed yet. A file already renamed is gone under its
// temporary name. The record stays when a rename fails, so that the next load tries again.
void FinishCommitted(const fs::path& folder) {
    const fs::path record = CommitFile(folder);
    std::error_code ec;
    if (!fs::exists(record, ec))
        return;
    if (const auto temporaries = ReadCommit(folder)) {
        for (const fs::path& temporary : *temporaries)
            if (fs::exists(temporary, ec) &&
                !ReplaceWithTemporary(temporary, TargetOfTemporary(temporary)))
                return;
    }
    RemoveQuietly(record);
    system::SyncFolder(folder);
}

// Holding the lock: every save of the folder has ended, so its temporary files are leftovers.
void FinishUnderLock(const fs::path& folder) {
    FinishCommitted(folder);
    RemoveTemporaryFiles(folder, std::chrono::seconds(0));
}

// Most loads find nothing to finish; they then write nothing, not even the lock. A lock alone
// may be all a killed save left.
bool HasSaveLeftovers(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto name = PathBytes(it->path().filename());
        if (name && (IsTemporaryFileName(*name) || *name == SaveCommitFileName ||
                     *name == SaveLockFileName))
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

// The temporary files' names must be on disk before the record that names them.
void SyncFolders(const std::vector<fs::path>& temporaries) {
    std::vector<fs::path> folders;
    for (const fs::path& temporary : temporaries)
        if (std::find(folders.begin(), folders.end(), temporary.parent_path()) == folders.end())
            folders.push_back(temporary.parent_path());
    for (const fs::path& folder : folders)
        system::SyncFolder(folder);
}

ReplaceResult Commit(const fs::path& folder, const std::vector<FileToReplace>& files,
                     const std::vector<fs::path>& temporaries) {
    SyncFolders(temporaries);
    if (WriteResult recorded =
            WriteFileAtomically(CommitFile(folder), CommitText(folder, temporaries));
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
    SaveLock lock(folder, wait);
    if (!lock)
        return Failure(lock.result(), 0);
    FinishUnderLock(folder);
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

} // namespace tarvik::model
