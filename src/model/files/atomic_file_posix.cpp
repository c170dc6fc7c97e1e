// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/atomic_file_system.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::model::system {
namespace {

// Creates, flushes and renames files and looks up processes through POSIX calls. A new file is
// created under an unused name, filled through its stream and flushed by SyncFile before
// RenameOver or PublishNew gives it its final name; renaming first could leave that name on
// unwritten data after a crash. Failures mostly travel as errno in the generic category.
std::error_code LastError() {
    // An errno of 0 would make an error_code that reads as success, so EIO takes its place.
    return {errno ? errno : EIO, std::generic_category()};
}

} // namespace

std::FILE* CreateNewFile(const std::filesystem::path& path, std::error_code& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = LastError();
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        // Taken before close and unlink, which may change errno.
        error = LastError();
        ::close(fd);
        ::unlink(path.c_str());
    }
    return file;
}

std::error_code SyncFile(std::FILE* file) {
    // fsync reaches only what the kernel already has; bytes still in the stream's buffer need an
    // fflush first.
    return ::fsync(::fileno(file)) == 0 ? std::error_code() : LastError();
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path name = folder.empty() ? "." : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return LastError();
    // Some file systems (network shares among them) cannot flush a folder; the rename
    // itself has still happened, so that is no failure of the save.
    const bool failed = ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP;
    const std::error_code error = failed ? LastError() : std::error_code();
    ::close(fd);
    return error;
}

std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return LastError();
    // An error from here comes after the rename, so the target already has the new contents.
    return SyncFolder(to.parent_path());
}

std::error_code PublishNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return {};
    }
    if (errno == EEXIST || errno == ENOENT)
        return LastError();
    // Shares without hard links may still rename without replacing.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM)
        return std::make_error_code(std::errc::function_not_supported);
    return LastError();
}

bool IsReadOnlyFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Root passes the access check below whatever the mode, so a file of mode 0444 is caught here.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::uint64_t ProcessId() {
    return static_cast<std::uint64_t>(::getpid());
}

bool IsProcessRunning(std::uint64_t id) {
    const auto pid = static_cast<pid_t>(id);
    // Zero and negative numbers address process groups in kill. The cast back catches numbers too
    // large for pid_t: 4294967297 would become 1 in 32 bits.
    if (pid <= 0 || static_cast<std::uint64_t>(pid) != id)
        return false;
    // Signal 0 delivers nothing and only checks; EPERM means the process exists but belongs to
    // another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace tarvik::model::system
