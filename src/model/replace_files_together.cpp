#include "model/replace_files_together.h"

#include "model/file_read.h"

#include <string>
#include <system_error>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;

struct StagedFile {
    fs::path target;
    fs::path staging;
    std::optional<std::string> previous; // the target's bytes, when it was a file
};

// Hidden, so that no folder listing takes it for a data file.
fs::path StagingPath(const fs::path& target) {
    fs::path name(".");
    name += target.filename();
    name += ".saving";
    return target.parent_path() / name;
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// A file whose bytes cannot be read could not be put back, so it is not replaced.
bool KeepPrevious(StagedFile& staged) {
    std::error_code ec;
    if (!fs::is_regular_file(staged.target, ec))
        return true;
    staged.previous = ReadFileBytes(staged.target);
    return staged.previous.has_value();
}

bool Stage(const FileToReplace& file, StagedFile& staged) {
    staged.target = file.path;
    staged.staging = StagingPath(file.path);
    return KeepPrevious(staged) && WriteLineFile(staged.staging, file.lines);
}

bool Commit(const StagedFile& staged) {
    std::error_code ec;
    if (staged.previous)
        fs::permissions(staged.staging, fs::status(staged.target, ec).permissions(), ec);
    fs::rename(staged.staging, staged.target, ec);
    return !ec;
}

// Best effort: when even this fails, the caller has already reported the save as failed.
void Undo(const StagedFile& staged) {
    if (staged.previous)
        WriteFileAtomically(staged.target, *staged.previous);
    else
        RemoveQuietly(staged.target);
}

std::optional<std::size_t> StageAll(const std::vector<FileToReplace>& files,
                                    std::vector<StagedFile>& staged) {
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!Stage(files[i], staged[i]))
            return i;
    return std::nullopt;
}

std::optional<std::size_t> CommitAll(const std::vector<StagedFile>& staged) {
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (Commit(staged[i]))
            continue;
        for (std::size_t done = 0; done < i; ++done)
            Undo(staged[done]);
        return i;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> ReplaceFilesTogether(const std::vector<FileToReplace>& files) {
    std::vector<StagedFile> staged(files.size());
    std::optional<std::size_t> failed = StageAll(files, staged);
    if (!failed)
        failed = CommitAll(staged);
    for (const StagedFile& file : staged)
        if (!file.staging.empty())
            RemoveQuietly(file.staging);
    return failed;
}

} // namespace tarvik::model
