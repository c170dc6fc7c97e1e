// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/file_read.h"

#include "model/files/file_read_system.h"
#include "model/files/native_path.h"

namespace tarvik::model {
namespace {

// Turns the outcome of the system's bounded read into a state, the bytes and a message fit to show
// the user. ReadFileContents keeps the full distinction a save needs before replacing a file, and
// ReadFileBytes reduces it to bytes or nothing for callers that only read.
std::string TooLargeMessage(const std::filesystem::path& path, std::uint64_t limit) {
    const std::uint64_t mb = 1024 * 1024;
    // Whole megabytes are shown as such: 67108864 gives "64 MB", while 1500000 gives "1500000
    // bytes".
    const std::string size = limit >= mb && limit % mb == 0 ? std::to_string(limit / mb) + " MB"
                                                            : std::to_string(limit) + " bytes";
    return PathText(path) + " is larger than " + size + " and was not read.";
}

std::string NotReadMessage(const std::filesystem::path& path, const std::error_code& error) {
    return PathText(path) + " could not be read (" + error.message() + ").";
}

} // namespace

FileContents ReadFileContents(const std::filesystem::path& path, std::uint64_t limit) {
    FileContents file;
    std::error_code error;
    switch (system::ReadRegularFile(path, limit, file.bytes, error)) {
    case system::ReadOutcome::Read:
        file.state = FileContents::Read;
        return file;
    case system::ReadOutcome::Missing:
        file.state = FileContents::Missing;
        break;
    case system::ReadOutcome::TooLarge:
        // No system call failed here, so `error` stays empty; only CannotRead fills it.
        file.state = FileContents::NotRead;
        file.refusal = TooLargeMessage(path, limit);
        break;
    case system::ReadOutcome::NotAFile:
        file.state = FileContents::NotAFile;
        file.refusal = PathText(path) + " is not a file and was not read.";
        break;
    case system::ReadOutcome::CannotRead:
        file.state = FileContents::NotRead;
        file.refusal = NotReadMessage(path, error);
        file.error = error;
        break;
    }
    // A read that failed midway, or a file that grew past the limit, may have left a first part in
    // the bytes; it must not pass for the contents.
    file.bytes.clear();
    return file;
}

std::string NotSavedOverMessage(std::string_view refusal) {
    return std::string(refusal) +
           " Nothing was saved over it, so that what it holds is not lost; please try again "
           "once it can be read.";
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::uint64_t limit,
                                         std::string* refusal) {
    FileContents file = ReadFileContents(path, limit);
    if (file.state == FileContents::Read)
        return std::move(file.bytes);
    // A missing file or a folder leaves the caller's string untouched, so it should be empty
    // beforehand if it is to tell the cases apart.
    if (refusal && file.state == FileContents::NotRead)
        *refusal = std::move(file.refusal);
    return std::nullopt;
}

} // namespace tarvik::model
