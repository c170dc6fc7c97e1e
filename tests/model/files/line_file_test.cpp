// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/line_file.h"

#include "model/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

using test::FolderNames;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A break ends a line and does not start another, so "\r\n" is one empty line and empty input is
// no line at all.
TEST(LineFile, SplitsAtEveryKindOfLineBreak) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // The last two cases hold a zero byte, so they need an explicit length; a plain literal would
    // be cut there. The text ends at that byte: "c" and the whole line "d" after it are dropped.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then a lone CR: two breaks
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {" a \t\r\n", {" a \t"}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {std::string("\0a", 2), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(SplitLines(c.bytes), c.lines);
    }
}

TEST(LineFile, WritesEveryLineWithCrLfAndReadsItBack) {
    TempFolder folder;
    const auto file = folder.path() / "UserCategories.txt";
    // An empty line, outer blanks and a lone byte above 127 must all come through unchanged.
    const Lines lines{"Software", "", " Tools ", "Games\xE4"};
    ASSERT_TRUE(WriteLineFile(file, lines));
    // The last line gets its CR LF too, and reading back still gives four lines, not five.
    EXPECT_EQ(ReadBytes(file), "Software\r\n\r\n Tools \r\nGames\xE4\r\n");
    EXPECT_EQ(ReadLineFile(file), lines);
}

TEST(LineFile, MissingFileReadsAsNothing) {
    TempFolder folder;
    EXPECT_FALSE(ReadLineFile(folder.path() / "none.txt"));
    EXPECT_FALSE(ReadLineFile(folder.path())); // a folder is no file
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempFolder folder;
    const auto file = folder.path() / "UserData.txt";
    // Longer old contents would show a leftover tail if the file were overwritten in place.
    WriteBytes(file, "old contents that are longer than the new ones");
    ASSERT_TRUE(WriteFileAtomically(file, "new"));
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"UserData.txt"});
}

TEST(AtomicFile, FailureIsReportedAndLeavesTheOldStateWhole) {
    TempFolder folder;
    // A non-empty folder cannot be replaced by a file.
    const auto blocked = folder.path() / "UserData.txt";
    std::filesystem::create_directory(blocked);
    WriteBytes(blocked / "keep", "kept");
    const auto result = WriteLineFile(blocked, {"x"});
    EXPECT_FALSE(result);
    // The message has to name the file that could not be written.
    EXPECT_NE(result.error.find("UserData.txt"), std::string::npos);
    EXPECT_EQ(ReadBytes(blocked / "keep"), "kept");
    // The failed replacement must also clear away its temporary file, or a second name would be
    // listed here.
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"UserData.txt"});

    // The writer does not create a missing parent folder; it fails with a message.
    const auto missingFolder = WriteLineFile(folder.path() / "no such folder" / "f.txt", {"x"});
    EXPECT_FALSE(missingFolder);
    EXPECT_FALSE(missingFolder.error.empty());
}

} // namespace
} // namespace tarvik::model
