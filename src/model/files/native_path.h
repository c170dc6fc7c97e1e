// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths between the program's 8-bit names and the file system. On Linux a path is
// its very bytes. On Windows the program holds paths as UTF-8 and a path read from a
// file by the text rule (TextAsUtf8); the C++ library's narrow path functions there
// take neither, so every path goes to the system through NativePath.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::model {

// fopen through the native path; mode as for fopen.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// The file system's path for the program's bytes of one (see above).
std::filesystem::path NativePath(std::string_view bytes);

// A path as the program holds paths, whichever build wrote it: its text as UTF-8 on
// Windows, the bytes unchanged elsewhere. Pieces of one path are held so before they are
// joined, as one path read by the text rule has one encoding.
std::string ProgramPath(std::string_view bytes);

// The path as the program's bytes; nullopt for a name no text can hold (Windows only).
std::optional<std::string> PathBytes(const std::filesystem::path& path);

// The path as the program's bytes for a message.
std::string PathText(const std::filesystem::path& path);

// True for a file marked hidden or system (Windows only; the leading-"." rule
// is the caller's).
bool IsHiddenOrSystemFile(const std::filesystem::path& path);

// What tells one content of a file from another without reading it: its size and its
// modification time, and where the system has one, the time of its last change, which no
// program can set back.
struct FileStamp {
    std::uint64_t bytes = 0;
    std::int64_t written = 0;
    std::int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file, read with one call; nothing when it cannot be read.
std::optional<FileStamp> StampOfFile(const std::filesystem::path& path);

// The stamps of many files, in order; quicker than one by one for files of one folder.
std::vector<std::optional<FileStamp>>
StampsOfFiles(const std::vector<std::filesystem::path>& paths);

} // namespace tarvik::model
