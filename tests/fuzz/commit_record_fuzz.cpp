// SPDX-License-Identifier: GPL-3.0-or-later
// The commit record of a save of two files, as whoever may write into a user folder could
// forge it: finishing it renames at most the save's own temporary files in that folder, and
// leaves no record and no temporary file behind. Files of another folder stay as they were.
//
// Input: the record's bytes; "@" stands for the path of another user's folder, holding a
// file and a temporary file of it that a record must never rename.

#include "fuzz_support.h"
#include "model/files/replace_files_together.h"

#include <fstream>
#include <iterator>

using namespace tarvik;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view OldBytes = "Old\r\n";
constexpr std::string_view NewBytes = "New\r\n";
constexpr std::string_view Placeholder = "@";

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WithFolder(std::string_view input, const std::string& folder) {
    std::string text;
    for (std::size_t at = 0;;) {
        const std::size_t found = input.find(Placeholder, at);
        text += input.substr(at, found - at);
        if (found == std::string_view::npos)
            return text;
        text += folder;
        at = found + Placeholder.size();
    }
}

bool IsOldOrNew(const fs::path& file) {
    const std::string bytes = Read(file);
    return bytes == OldBytes || bytes == NewBytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path root = fuzz::Scratch() / "root";
    const fs::path user = root / "ANNA";
    const fs::path other = root / "BERT";
    fs::remove_all(root);
    fs::create_directories(user);
    fs::create_directories(other);
    for (const char* name : {"UserCategories.txt", "UserData.txt", "UserSettings.ini"})
        Write(user / name, OldBytes);
    Write(user / ".UserCategories.txt.0a1b2c3d.tmp", NewBytes);
    Write(user / ".UserData.txt.00ff00ff.tmp", NewBytes);
    Write(other / "Secret.txt", OldBytes);
    Write(other / ".Secret.txt.12345678.tmp", NewBytes);
    Write(user / std::string(model::SaveCommitFileName),
          WithFolder(fuzz::AsText(data, size), other.string()));

    fuzz::Check(model::FinishInterruptedSave(user, 0ms), "a record is a save's leftover");
    fuzz::Check(Read(other / "Secret.txt") == OldBytes, "another folder's file stays");
    fuzz::Check(Read(other / ".Secret.txt.12345678.tmp") == NewBytes,
                "another folder's temporary file stays");
    fuzz::Check(IsOldOrNew(user / "UserCategories.txt") && IsOldOrNew(user / "UserData.txt"),
                "a file is replaced only by its own temporary file");
    fuzz::Check(Read(user / "UserSettings.ini") == OldBytes, "a file no record names stays");
    std::size_t names = 0;
    for (const auto& entry : fs::directory_iterator(user)) {
        fuzz::Check(entry.path().filename().string().front() != '.',
                    "no record, lock or temporary file is left");
        ++names;
    }
    fuzz::Check(names == 3, "no file is added or lost");
    return 0;
}
