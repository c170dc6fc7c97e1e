/*
 * Checks what the file readers accept and what they say when they refuse, using real files in a
 * temporary folder. The first test runs ReadFileBytes and ReadLineFile over a plain file, a
 * missing one and things that are not regular files, then tries a profile write on a pipe. The
 * second goes just up to and just past the byte and line limits, and compares the refusal texts
 * word for word.
 */
#include "model/files/file_read.h"
#include "model/files/line_file.h"
#include "model/files/profile_file.h"

#include "temp_folder.h"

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
    // resize_file needs an existing file, so an empty one is written first.
    WriteBytes(path, "");
    fs::resize_file(path, size);
}

TEST(FileRead, OnlyRegularFilesAreRead) {
    TempFolder folder;
    WriteBytes(folder.path() / "plain", "a\r\nb\r\n");
    fs::create_directory(folder.path() / "folder");
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
    };
    std::vector<Case> cases{
        {"plain", "a\r\nb\r\n"}, {"missing", std::nullopt}, {"folder", std::nullopt}};
#ifndef _WIN32
    // A pipe without a writer would block an ordinary open for ever; a device never ends.
    ASSERT_EQ(mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    // The link leads to a device, so the reader has to judge the target and not the link.
    fs::create_symlink("/dev/zero", folder.path() / "zero");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder.path() / "socket").string();
    // Strictly less, so that a zero byte is left after the path: copy() adds none, and the address
    // was zeroed above.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    cases.insert(cases.end(),
                 {{"pipe", std::nullopt}, {"zero", std::nullopt}, {"socket", std::nullopt}});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string refusal;
        EXPECT_EQ(ReadFileBytes(folder.path() / c.name, MaxDataFileBytes, &refusal), c.bytes);
        EXPECT_EQ(ReadLineFile(folder.path() / c.name).has_value(), c.bytes.has_value());
        EXPECT_EQ(refusal, ""); // these read as missing, without a message of their own
    }
#ifndef _WIN32
    close(sock);
    // A profile that cannot be read is never replaced by a write.
    EXPECT_FALSE(WriteProfileValue(folder.path() / "pipe", "S", "K", "V"));
    // Replacing the name with a new file would have turned the pipe into a regular file.
    EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe"));
#endif
}

TEST(FileRead, FilesOverTheLimitAreRefusedByName) {
    TempFolder folder;
    const fs::path file = folder.path() / "UserData.txt";
    WriteBytes(file, "0123456789");
    std::string refusal;
    // The limit is inclusive: ten bytes pass a limit of 10 and fail a limit of 9.
    EXPECT_EQ(ReadFileBytes(file, 10, &refusal), "0123456789");
    EXPECT_EQ(refusal, "");
    EXPECT_FALSE(ReadFileBytes(file, 9, &refusal));
    EXPECT_EQ(refusal, file.string() + " is larger than 9 bytes and was not read.");

    // Line breaks alone would make a line each; their number has a limit too.
    for (const std::size_t lines : {MaxLinesPerFile, MaxLinesPerFile + 1}) {
        SCOPED_TRACE(lines);
        // The last line has no break after it, so 99,999 breaks and "last" make exactly 100,000
        // lines.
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

    // One byte over the default limit, which the message gives in MB and not in bytes.
    MakeSparse(file, MaxDataFileBytes + 1);
    refusal.clear();
    EXPECT_FALSE(ReadLineFile(file, &refusal));
    EXPECT_EQ(refusal, file.string() + " is larger than 64 MB and was not read.");
    // Loading a profile passes on the same message as reading lines does.
    std::string profileRefusal;
    Profile::Load(file, &profileRefusal);
    EXPECT_EQ(profileRefusal, refusal);
}

} // namespace
} // namespace tarvik::model
