// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/atomic_file_system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace tarvik::model::system {
namespace {

// Does the work of durable writes and process lookup with Win32 calls. CreateNewFile turns a
// native handle into a C stream, SyncFile commits it, and the moves in RenameOver and PublishNew
// write through to the disk, which leaves SyncFolder nothing to do. Win32 codes travel in the
// system category, while a taken name is reported as the portable file_exists.
std::error_code LastError() {
    const DWORD code = GetLastError();
    // A code of 0 would read as success, so a general failure replaces it.
    return {static_cast<int>(code ? code : ERROR_GEN_FAILURE), std::system_category()};
}

// After a failed create: the name belongs to a file, also to one still being deleted (which
// refuses every access until the last handle to it is closed).
bool NameTaken(const std::filesystem::path& path) {
    // Read first, because GetFileAttributesW below may overwrite it.
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS)
        return true;
    if (code != ERROR_ACCESS_DENIED)
        return false;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    const bool deleting = GetLastError() == ERROR_ACCESS_DENIED;
    // CreateNewFile calls LastError after a false answer and must see why the create failed, not
    // why the attribute query did.
    SetLastError(code);
    return deleting;
}

} // namespace

std::FILE* CreateNewFile(const std::filesystem::path& path, std::error_code& error) {
    // CREATE_NEW checks for the name and creates the file in one step; the share mode of 0 keeps
    // others from opening it while this handle is open.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = NameTaken(path) ? std::make_error_code(std::errc::file_exists) : LastError();
        return nullptr;
    }
    // Once this succeeds the descriptor owns the handle, so the later failure path calls only
    // _close; until then CloseHandle is needed. Both paths close before deleting, since the handle
    // shares no delete access.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        error = std::make_error_code(std::errc::too_many_files_open);
        CloseHandle(handle);
        DeleteFileW(path.c_str());
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (!file) {
        error = std::make_error_code(std::errc::not_enough_memory);
        _close(fd);
        DeleteFileW(path.c_str());
    }
    return file;
}

std::error_code SyncFile(std::FILE* file) {
    // Covers what has left the stream's buffer, so an fflush has to come first.
    if (_commit(_fileno(file)) != 0)
        return std::make_error_code(std::errc::io_error);
    return {};
}

// The write-through move of RenameOver already makes the new name durable.
std::error_code SyncFolder(const std::filesystem::path&) {
    return {};
}

std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return LastError();
    return {};
}

std::error_code PublishNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Without the replace flag the move fails when the name is taken.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return {};
    const DWORD why = GetLastError();
    if (why == ERROR_ALREADY_EXISTS || why == ERROR_FILE_EXISTS)
        return std::make_error_code(std::errc::file_exists);
    return {static_cast<int>(why), std::system_category()};
}

bool IsReadOnlyFile(const std::filesystem::path& path) {
    // A missing path and a folder both answer false.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// As UTF-8, as the program holds names here: it names the lock's holder entry.
std::string HostName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    // Goes in as the buffer's capacity and comes back as the length without the terminator, so the
    // conversions below handle exactly the name's characters.
    if (!GetComputerNameW(name, &size) || size == 0)
        return {};
    // With no output buffer this call only measures the UTF-8 length; the second one fills the
    // string.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(size), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(size), text.data(), length, nullptr,
                        nullptr);
    return text;
}

std::uint64_t ProcessId() {
    return GetCurrentProcessId();
}

bool IsProcessRunning(std::uint64_t id) {
    // The cast to DWORD would cut a larger number down to another process's: 4294967297 would
    // become 1.
    if (id == 0 || id > MAXDWORD)
        return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    // Being refused access still proves that the process exists.
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // A process that has ended can still be opened while someone holds a handle to it, so its exit
    // code decides.
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

} // namespace tarvik::model::system
