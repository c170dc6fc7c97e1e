// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system calls behind durable writes and the save lock, one implementation per system
// (atomic_file_posix.cpp, atomic_file_windows.cpp).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace tarvik::model::system {

// Opens a new file for writing; fails (file exists) when the name is taken.
std::FILE* CreateNewFile(const std::filesystem::path& path, std::error_code& error);

// Flushes what was written to the file down to the disk.
std::error_code SyncFile(std::FILE* file);

// Renames `from` over `to` and makes the new name durable: without that, a power cut right
// after a save could bring back the old file, or no file at all.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives the file `from` the further name `to` only when nothing has that name (file exists
// otherwise), at once and whole: a hard link, else a rename that replaces nothing. `from`
// is gone once it has. Not supported (function not supported) where the file
// system offers neither. `from` may be left when it fails.
std::error_code PublishNew(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the folder's names durable after files in it were created, renamed or removed.
std::error_code SyncFolder(const std::filesystem::path& folder);

// The user made the file read-only (no write permission at all; the read-only attribute).
bool IsReadOnlyFile(const std::filesystem::path& path);

// Who holds a save lock: the machine's name and the process's number on it.
std::string HostName();
std::uint64_t ProcessId();
bool IsProcessRunning(std::uint64_t id);

} // namespace tarvik::model::system
