#pragma once
// The system calls behind the bounded file read, one implementation per system
// (file_read_posix.cpp, file_read_windows.cpp).

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarvik::model::system {

enum class ReadOutcome { Read, CannotRead, TooLarge };

// Appends the bytes of a regular file of at most `limit` bytes to `bytes`. Anything else
// (a folder, pipe, device or socket) cannot be read, and opening it never blocks.
ReadOutcome ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit,
                            std::string& bytes);

} // namespace tarvik::model::system
