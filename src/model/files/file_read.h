// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the files the program is given: only regular files, never blocking, never
// without a bound. A data folder is shared, so anything may stand where a file should:
// a pipe that never delivers, a device that never ends, a file far larger than ours.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvik::model {

// The largest user, profile or settings file read. Ours hold a few hundred lines; a
// thousand times more still fits, and a full read then costs well under a second.
inline constexpr std::uint64_t MaxDataFileBytes = 64ull * 1024 * 1024;
// The largest picture file read. A button picture is a few kilobytes and the largest
// icon a few hundred; the decode of a larger file could cost every user's start.
inline constexpr std::uint64_t MaxPictureFileBytes = 1ull * 1024 * 1024;

// The bytes of a regular file of at most `limit` bytes; nothing when it is missing,
// unreadable, not a regular file (a folder, pipe, device or socket) or larger. A file that
// is there but was not read (too large, unreadable) sets `refusal`, when given, to a message
// naming it; nothing there, or no file of ours (a folder, pipe or device), sets none.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::uint64_t limit = MaxDataFileBytes,
                                         std::string* refusal = nullptr);

// A file as a save finds it before replacing it. Only a file that is not there may be
// written as new; one that is there but could not be read (NotRead) must never be replaced,
// since what it holds would be lost unseen. A folder, pipe or device in its place holds no
// file of ours (NotAFile): the save's own checks decide about it.
struct FileContents {
    enum State { Read, Missing, NotAFile, NotRead } state = Missing;
    std::string bytes;     // when Read
    std::string refusal;   // when NotAFile or NotRead: why, naming the file
    std::error_code error; // when NotRead for an error of the system, that error
    bool operator==(const FileContents&) const = default;
};
FileContents ReadFileContents(const std::filesystem::path& path,
                              std::uint64_t limit = MaxDataFileBytes);
// Why a save did not replace such a file, from its refusal.
std::string NotSavedOverMessage(std::string_view refusal);

} // namespace tarvik::model
