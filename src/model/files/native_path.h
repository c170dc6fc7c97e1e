#pragma once
// Paths between the program's 8-bit names and the file system. The program's
// names are bytes in the ANSI code page on Windows, where the C++ library's
// narrow path functions speak UTF-8 instead; so files are opened through the
// native path and names read from the disk are brought back to ANSI bytes.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::model {

// fopen through the native path; mode as for fopen.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// The path as the program's bytes; nullopt when the ANSI code page cannot hold it.
std::optional<std::string> PathBytes(const std::filesystem::path& path);

// The path as the program's bytes for a message: characters the code page lacks
// become its default character.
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
