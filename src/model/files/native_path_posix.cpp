// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::model {
namespace {

// Passes path bytes to the POSIX calls unchanged and turns what stat reports into file stamps. A
// single path is looked up whole, while a list keeps the folder of the previous path open and
// looks names up relative to it. Both ways end in this conversion, which gives times in
// nanoseconds since the epoch: 2 s and 5 ns become 2000000005.
std::optional<FileStamp> StampOf(const struct stat& info) {
    const auto nanoseconds = [](const timespec& t) {
        // The cast comes before the product, so that it is computed in 64 bits even where time_t
        // has 32.
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    FileStamp stamp;
    stamp.bytes = static_cast<std::uint64_t>(info.st_size);
    stamp.written = nanoseconds(info.st_mtim);
    stamp.changed = nanoseconds(info.st_ctim);
    return stamp;
}

// An open folder, so that its files are found without walking the whole path each time.
class OpenFolder {
public:
    // A failed open is not reported here: fd_ is then negative and every StampOf gives nullopt.
    explicit OpenFolder(const std::filesystem::path& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::optional<FileStamp> StampOf(const std::filesystem::path& name) const {
        struct stat info {};
        // Flags of 0 follow symbolic links, as stat does in StampOfFile.
        if (fd_ < 0 || ::fstatat(fd_, name.c_str(), &info, 0) != 0)
            return std::nullopt;
        // Qualified because the member of the same name hides the free function.
        return model::StampOf(info);
    }

private:
    std::filesystem::path path_;
    int fd_;
};

} // namespace

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::filesystem::path NativePath(std::string_view bytes) {
    return std::filesystem::path(std::string(bytes));
}

std::string ProgramPath(std::string_view bytes) {
    return std::string(bytes);
}

std::optional<std::string> PathBytes(const std::filesystem::path& path) {
    return path.string();
}

std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

bool IsHiddenOrSystemFile(const std::filesystem::path&) {
    return false;
}

std::vector<std::optional<FileStamp>>
StampsOfFiles(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::optional<FileStamp>> stamps;
    stamps.reserve(paths.size());
    std::optional<OpenFolder> folder;
    for (const auto& path : paths) {
        // "a.ini" has no folder part and "dir/" no name, so these take the whole-path call.
        if (!path.has_parent_path() || !path.has_filename()) {
            stamps.push_back(StampOfFile(path));
            continue;
        }
        // Only the latest folder stays open: a/x, a/y, b/z opens two, but a/x, b/z, a/y opens
        // three. emplace closes the old one.
        if (!folder || folder->path() != path.parent_path())
            folder.emplace(path.parent_path());
        stamps.push_back(folder->StampOf(path.filename()));
    }
    return stamps;
}

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return StampOf(info);
}

} // namespace tarvik::model
