// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system calls behind the bounded file read, one implementation per system
// (file_read_posix.cpp, file_read_windows.cpp).

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace tarvik::model::system {

// Missing: nothing of that name; NotAFile: a folder, pipe, device or socket; CannotRead: a
// file that could not be read.
enum class ReadOutcome { Read, Missing, NotAFile, CannotRead, TooLarge };

// Appends the bytes of a regular file of at most `limit` bytes to `bytes`. Anything else
// (a folder, pipe, device or socket) cannot be read, and opening it never blocks. `error`
// says why a file could not be read.
ReadOutcome ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit,
                            std::string& bytes, std::error_code& error);

} // namespace tarvik::model::system
