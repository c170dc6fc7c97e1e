#pragma once
// Reading the files the program is given: only regular files, never blocking, never
// without a bound. A data folder is shared, so anything may stand where a file should:
// a pipe that never delivers, a device that never ends, a file far larger than ours.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tarvik::model {

// The largest user, profile or settings file read. Ours hold a few hundred lines; a
// thousand times more still fits, and a full read then costs well under a second.
inline constexpr std::uint64_t MaxDataFileBytes = 64ull * 1024 * 1024;
// The largest picture file read. A button picture is a few kilobytes and the largest
// icon a few hundred; the decode of a larger file could cost every user's start.
inline constexpr std::uint64_t MaxPictureFileBytes = 1ull * 1024 * 1024;

// The bytes of a regular file of at most `limit` bytes; nothing when it is missing,
// unreadable, not a regular file (a folder, pipe, device or socket) or larger. A
// larger file sets `refusal`, when given, to a message naming it.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::uint64_t limit = MaxDataFileBytes,
                                         std::string* refusal = nullptr);

} // namespace tarvik::model
