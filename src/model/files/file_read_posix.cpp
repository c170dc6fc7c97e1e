#include "model/files/file_read_system.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::model::system {
namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

ReadOutcome ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit,
                            std::string& bytes) {
    // Non-blocking, so that opening a pipe without a writer returns at once.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return ReadOutcome::CannotRead;
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        return ReadOutcome::TooLarge;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got == 0)
            return ReadOutcome::Read;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return ReadOutcome::CannotRead;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > limit)
            return ReadOutcome::TooLarge; // it grew while we read
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace tarvik::model::system
