// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/file_read_system.h"

#include <windows.h>

namespace tarvik::model::system {
namespace {

struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

ReadOutcome CannotRead(std::error_code& error, DWORD code = GetLastError()) {
    error = {static_cast<int>(code), std::system_category()};
    return ReadOutcome::CannotRead;
}

} // namespace

ReadOutcome ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit,
                            std::string& bytes, std::error_code& error) {
    std::error_code ignored;
    // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS; a device or pipe
    // opens but is no disk file.
    Handle file{CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) {
        // A folder does not open as a file: it is there, but not one.
        const DWORD why = GetLastError();
        if (why == ERROR_FILE_NOT_FOUND)
            return ReadOutcome::Missing;
        if (why == ERROR_ACCESS_DENIED && std::filesystem::is_directory(path, ignored))
            return ReadOutcome::NotAFile;
        return CannotRead(error, why);
    }
    if (GetFileType(file.h) != FILE_TYPE_DISK)
        return ReadOutcome::NotAFile;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.h, &size))
        return CannotRead(error);
    if (static_cast<std::uint64_t>(size.QuadPart) > limit)
        return ReadOutcome::TooLarge;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.h, buffer, sizeof buffer, &got, nullptr))
            return CannotRead(error);
        if (got == 0)
            return ReadOutcome::Read;
        if (bytes.size() + got > limit)
            return ReadOutcome::TooLarge; // it grew while we read
        bytes.append(buffer, got);
    }
}

} // namespace tarvik::model::system
