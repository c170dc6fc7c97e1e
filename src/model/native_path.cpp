/*
 * Opens files, turns paths into the program's bytes and reads file stamps, with a Windows and a
 * POSIX branch in most functions. On Windows both path-to-bytes functions go through one ANSI
 * conversion, and only PathBytes asks it to report characters that were lost. On POSIX the path's
 * bytes are used as they are. Stamps of many files are taken there relative to an open folder,
 * which is kept for as long as the following paths share it; on Windows each file is asked for on
 * its own.
 */
#include "model/native_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik::model {
namespace {

#ifdef _WIN32
// usedDefault, when given, tells whether a character had no ANSI form.
std::string ToAnsi(const std::wstring& wide, BOOL* usedDefault) {
    if (wide.empty())
        return {};
    if (GetACP() == CP_UTF8)
        usedDefault = nullptr; // refused for UTF-8, which holds every character anyway
    // Without this flag Windows may put a similar-looking character in place of a missing one and
    // not report it, so PathBytes would return the name of a different file.
    const DWORD flags = usedDefault ? WC_NO_BEST_FIT_CHARS : 0;
    const int size = static_cast<int>(wide.size());
    // The first call only measures and the second fills the buffer. As the size is passed
    // explicitly, no terminating NUL is counted or written.
    const int length =
        WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, usedDefault);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, bytes.data(), length, nullptr,
                        usedDefault);
    return bytes;
}
#endif

} // namespace

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wideMode;
    for (const char* c = mode; *c; ++c)
        wideMode.push_back(static_cast<wchar_t>(*c));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::optional<std::string> PathBytes(const std::filesystem::path& path) {
#ifdef _WIN32
    // Must start as FALSE: for an empty path or a UTF-8 code page the conversion never writes to
    // it.
    BOOL usedDefault = FALSE;
    std::string bytes = ToAnsi(path.native(), &usedDefault);
    if (usedDefault)
        return std::nullopt;
    return bytes;
#else
    return path.string();
#endif
}

std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    return ToAnsi(path.native(), nullptr);
#else
    return path.string();
#endif
}

bool IsHiddenOrSystemFile([[maybe_unused]] const std::filesystem::path& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a file that cannot be
    // queried would count as hidden.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
#else
    return false;
#endif
}

#ifndef _WIN32
namespace {

std::optional<FileStamp> StampOf(const struct stat& info) {
    const auto nanoseconds = [](const timespec& t) {
        // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2,000,000,005.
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
    // O_DIRECTORY makes the open fail for anything but a folder; fd_ is then -1 and each stamp
    // asked of this object is empty.
    explicit OpenFolder(const std::filesystem::path& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Not copyable, because two owners of one descriptor would both close it.
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::optional<FileStamp> StampOf(const std::filesystem::path& name) const {
        struct stat info {};
        // Flags of 0 follow symbolic links, so the stamp is that of the target, as with stat in
        // StampOfFile.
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
#endif

std::vector<std::optional<FileStamp>>
StampsOfFiles(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::optional<FileStamp>> stamps;
    stamps.reserve(paths.size());
#ifdef _WIN32
    for (const auto& path : paths)
        stamps.push_back(StampOfFile(path));
#else
    std::optional<OpenFolder> folder;
    for (const auto& path : paths) {
        // A bare name has no folder to open, and a path ending in a separator has no name to look
        // up in one.
        if (!path.has_parent_path() || !path.has_filename()) {
            stamps.push_back(StampOfFile(path));
            continue;
        }
        // Only neighbouring paths share a folder: a/x, a/y, b/z opens two, while a/x, b/z, a/y
        // opens three. emplace closes the previous folder first.
        if (!folder || folder->path() != path.parent_path())
            folder.emplace(path.parent_path());
        stamps.push_back(folder->StampOf(path.filename()));
    }
#endif
    return stamps;
}

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    // The high half is widened before the shift, as a DWORD has only 32 bits: high 1 and low 2
    // give 4,294,967,298.
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    FileStamp stamp;
    stamp.bytes = join(data.nFileSizeHigh, data.nFileSizeLow);
    stamp.written = static_cast<std::int64_t>(
        join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime));
    // changed stays 0 here, so two stamps compare by size and write time alone.
    return stamp;
#else
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return StampOf(info);
#endif
}

} // namespace tarvik::model
