/*
 * Reads a whole regular file into memory, up to a size the caller sets. ReadFileBytes calls the
 * ReadBounded built for the platform, which opens the file, checks its kind and size on that open
 * handle and then copies it in 64 KB pieces. The Outcome decides whether the caller gets the
 * bytes, a bare nullopt or a nullopt with a message.
 */
#include "model/file_read.h"

#include "model/native_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik::model {
namespace {

std::string TooLargeMessage(const std::filesystem::path& path, std::uint64_t limit) {
    const std::uint64_t mb = 1024 * 1024;
    // Only whole megabytes are shown as MB: 2097152 gives "2 MB", but 1572864 gives "1572864
    // bytes".
    const std::string size = limit >= mb && limit % mb == 0 ? std::to_string(limit / mb) + " MB"
                                                            : std::to_string(limit) + " bytes";
    return PathText(path) + " is larger than " + size + " and was not read.";
}

enum class Outcome { Read, CannotRead, TooLarge };

#ifdef _WIN32

// Closes the handle on every return of ReadBounded. A copy would close it a second time, so pass
// it by reference if it ever leaves there.
struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

Outcome ReadBounded(const std::filesystem::path& path, std::uint64_t limit, std::string& bytes) {
    // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS; a device or pipe
    // opens but is no disk file.
    Handle file{CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE || GetFileType(file.h) != FILE_TYPE_DISK)
        return Outcome::CannotRead;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.h, &size))
        return Outcome::CannotRead;
    // A file of exactly `limit` bytes passes. Checking before the reserve keeps an oversized file
    // from costing a large allocation.
    if (static_cast<std::uint64_t>(size.QuadPart) > limit)
        return Outcome::TooLarge;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.h, buffer, sizeof buffer, &got, nullptr))
            return Outcome::CannotRead;
        if (got == 0)
            return Outcome::Read;
        if (bytes.size() + got > limit)
            return Outcome::TooLarge; // it grew while we read
        bytes.append(buffer, got);
    }
}

#else

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

Outcome ReadBounded(const std::filesystem::path& path, std::uint64_t limit, std::string& bytes) {
    // Non-blocking, so that opening a pipe without a writer returns at once.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat info {};
    // The kind is asked of the open descriptor rather than the path, so it describes the very file
    // that is read.
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Outcome::CannotRead;
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        return Outcome::TooLarge;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got == 0)
            return Outcome::Read;
        if (got < 0) {
            // A signal interrupted the call before it read anything, so the same read is simply
            // repeated.
            if (errno == EINTR)
                continue;
            return Outcome::CannotRead;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            return Outcome::TooLarge; // it grew while we read
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

#endif

} // namespace

// `refusal` is written only when the file is too large; after other failures it keeps its old
// content. Bytes read before a failure are dropped.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::uint64_t limit,
                                         std::string* refusal) {
    std::string bytes;
    const Outcome outcome = ReadBounded(path, limit, bytes);
    if (outcome == Outcome::Read)
        return bytes;
    if (outcome == Outcome::TooLarge && refusal)
        *refusal = TooLargeMessage(path, limit);
    return std::nullopt;
}

} // namespace tarvik::model
