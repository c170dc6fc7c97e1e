// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/file_read.h"
#include "model/files/line_file.h"
#include "model/files/profile_file.h"

#include "model/temp_folder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

// A file of `size` bytes that takes no room on the disk.
void MakeSparse(const fs::path& path, std::uint64_t size) {
    WriteBytes(path, "");
    fs::resize_file(path, size);
}

// A file that is there but could not be read is named, and a save must not replace it; one
// that is not there, or no file at all (a pipe, a device), reads as nothing.
TEST(FileRead, OnlyRegularFilesAreReadAndWhatIsNotReadIsNamed) {
    TempFolder folder;
    WriteBytes(folder.path() / "plain", "a\r\nb\r\n");
    fs::create_directory(folder.path() / "folder");
    struct Case {
        const char* name;
        FileContents::State state;
        const char* refusal; // the end of the message after the path
    };
    std::vector<Case> cases{{"plain", FileContents::Read, ""},
                            {"missing", FileContents::Missing, ""},
                            {"folder", FileContents::NotAFile, " is not a file and was not read."}};
#ifndef _WIN32
    // A pipe without a writer would block an ordinary open for ever; a device never ends.
    ASSERT_EQ(mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder.path() / "zero");
    // A regular file whose read fails, as one on a failing share does.
    fs::create_symlink("/proc/self/mem", folder.path() / "failing");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder.path() / "socket").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const char* notAFile = " is not a file and was not read.";
    cases.insert(cases.end(),
                 {{"pipe", FileContents::NotAFile, notAFile},
                  {"zero", FileContents::NotAFile, notAFile},
                  {"socket", FileContents::NotAFile, notAFile},
                  {"failing", FileContents::NotRead, " could not be read (Input/output error)."}});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder.path() / c.name;
        const FileContents contents = ReadFileContents(path);
        EXPECT_EQ(contents.state, c.state);
        EXPECT_EQ(contents.bytes, c.state == FileContents::Read ? "a\r\nb\r\n" : "");
        const std::string named = *c.refusal ? path.string() + c.refusal : "";
        EXPECT_EQ(contents.refusal, named);
        std::string refusal; // for what holds something the reader did not get
        EXPECT_EQ(ReadFileBytes(path, MaxDataFileBytes, &refusal).has_value(),
                  c.state == FileContents::Read);
        EXPECT_EQ(refusal, c.state == FileContents::NotRead ? named : "");
        EXPECT_EQ(ReadLineFile(path).has_value(), c.state == FileContents::Read);
    }
#ifndef _WIN32
    close(sock);
    // A profile that cannot be read is never replaced by a write.
    for (const char* name : {"pipe", "failing"}) {
        SCOPED_TRACE(name);
        const auto written = WriteProfileValue(folder.path() / name, "S", "K", "V");
        EXPECT_FALSE(written);
        EXPECT_NE(written.error.find((folder.path() / name).string()), std::string::npos);
    }
    EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe"));
    EXPECT_EQ(fs::read_symlink(folder.path() / "failing"), "/proc/self/mem");
#endif
}

TEST(FileRead, FilesOverTheLimitAreRefusedByName) {
    TempFolder folder;
    const fs::path file = folder.path() / "UserData.txt";
    WriteBytes(file, "0123456789");
    std::string refusal;
    EXPECT_EQ(ReadFileBytes(file, 10, &refusal), "0123456789");
    EXPECT_EQ(refusal, "");
    EXPECT_FALSE(ReadFileBytes(file, 9, &refusal));
    EXPECT_EQ(refusal, file.string() + " is larger than 9 bytes and was not read.");

    // Line breaks alone would make a line each; their number has a limit too.
    for (const std::size_t lines : {MaxLinesPerFile, MaxLinesPerFile + 1}) {
        SCOPED_TRACE(lines);
        WriteBytes(file, std::string(lines - 1, '\n') + "last");
        refusal.clear();
        const auto read = ReadLineFile(file, &refusal);
        EXPECT_EQ(read.has_value(), lines == MaxLinesPerFile);
        if (read) {
            EXPECT_EQ(read->size(), lines);
        }
        EXPECT_EQ(refusal, lines == MaxLinesPerFile ? ""
                                                    : file.string() + " has more than 100000 "
                                                                      "lines and was not read.");
    }

    MakeSparse(file, MaxDataFileBytes + 1);
    refusal.clear();
    EXPECT_FALSE(ReadLineFile(file, &refusal));
    EXPECT_EQ(refusal, file.string() + " is larger than 64 MB and was not read.");
    std::string profileRefusal;
    Profile::Load(file, &profileRefusal);
    EXPECT_EQ(profileRefusal, refusal);
}

} // namespace
} // namespace tarvik::model
