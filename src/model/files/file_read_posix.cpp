// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/file_read_system.h"

#include "model/files/descriptor_posix.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::model::system {
namespace {

ReadOutcome CannotRead(std::error_code& error, int code) {
    error = {code, std::generic_category()};
    return ReadOutcome::CannotRead;
}

} // namespace

ReadOutcome ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit,
                            std::string& bytes, std::error_code& error) {
    // Non-blocking, so that opening a pipe without a writer returns at once.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.get() < 0) {
        // A path through a file, or longer than any, leads nowhere: nothing is there either.
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
            return ReadOutcome::Missing;
        // A socket, or a device without its driver, does not open.
        return errno == ENXIO ? ReadOutcome::NotAFile : CannotRead(error, errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return CannotRead(error, errno);
    if (!S_ISREG(info.st_mode))
        return ReadOutcome::NotAFile;
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        return ReadOutcome::TooLarge;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0)
            return ReadOutcome::Read;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return CannotRead(error, errno);
        }
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            return ReadOutcome::TooLarge; // it grew while we read
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace tarvik::model::system
