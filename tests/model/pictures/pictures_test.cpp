// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pictures/pictures.h"

#include "model/files/atomic_file.h"
#include "model/files/file_read.h"
#include "model/files/native_path.h"
#include "model/files/text.h"
#include "model/jpeg_files.h"
#include "model/pictures/bitmap.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tarvik::model {
namespace {

using test::TempFolder;
using test::WriteBytes;

// The name is the part before the first dot, trimmed of spaces and put in upper case, so
// "Mail.old.jpg" gives "MAIL" and " My Tool .jpg" gives "MY TOOL". Whether a file counts is a
// separate answer, so "notepad.png" still has a name.
TEST(Pictures, NamesAndWhichFilesCount) {
    struct Case {
        const char* file;
        bool isPicture;
        const char* name;
    };
    // ".jpg" is matched by exact case but need not come last, so "backup.jpg.bak" counts and
    // "Notepad.JPG" does not. Names come out as UTF-8: the Windows-1252 byte 80 becomes the three
    // bytes of the euro sign, while a file name already in UTF-8 keeps its bytes. Only ASCII
    // letters are raised, so the accented e stays small.
    const Case cases[] = {
        {"notepad.jpg", true, "NOTEPAD"},         {"NOTEPAD.jpg", true, "NOTEPAD"},
        {"Notepad.JPG", false, "NOTEPAD"},        {"Mail.old.jpg", true, "MAIL"},
        {" My Tool .jpg", true, "MY TOOL"},       {"backup.jpg.bak", true, "BACKUP"},
        {"caf\xE9.jpg", true, "CAF\xC3\xA9"},     {".hidden.jpg", false, ""},
        {"notepad.png", false, "NOTEPAD"},        {"jpg", false, "JPG"},
        {"Caf\xC3\xA9.jpg", true, "CAF\xC3\xA9"}, {"\x80uro.jpg", true, "\xE2\x82\xACURO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(IsPictureFileName(c.file), c.isPicture);
        EXPECT_EQ(PictureName(c.file), c.name);
    }
}

TEST(Pictures, ListingTakesPlainVisibleJpgFilesOnly) {
    TempFolder folder;
    for (const char* name : {"a.jpg", "B.JPG", ".c.jpg", "d.txt", "e.jpg.old"})
        WriteBytes(folder.path() / name, "x");
    // A folder whose name would pass, so the listing has to look at the kind of entry as well as
    // its name.
    std::filesystem::create_directory(folder.path() / "f.jpg");
    auto names = ListPictureFiles(folder.path().string());
    // Directory iteration promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "e.jpg.old"}));
    EXPECT_TRUE(ListPictureFiles((folder.path() / "missing").string()).empty());
}

// "Donn\xE9es" and "caf\xE9" are the program's bytes: Windows-1252 on Windows.
// A path the Windows build stored in its code page names the file a user sees by that name;
// the listing gives names as the program holds paths, which name the same file again.
TEST(Pictures, NamesOutsideAsciiNameTheSameFileOnEitherSystem) {
#ifdef _WIN32
    if (GetACP() != 1252)
        GTEST_SKIP() << "the names are written in Windows-1252";
#endif
    TempFolder temp;
    // The literal is in two pieces because a hex escape takes in every hex digit after it, and the
    // "e" of "es" would become part of it.
    const std::string folder = temp.root() + "Donn\xE9"
                                             "es";
    std::filesystem::create_directory(NativePath(folder));
    const std::string file = folder + PathSeparator + "caf\xE9.jpg";
    const Bitmap picture = test::Solid(8, 8, 200, 40, 40);
    ASSERT_TRUE(SaveBitmapAsJpeg(picture, NativePath(file)));
#ifdef _WIN32
    // The wide names reach the disk without NativePath, so a wrong conversion there cannot hide
    // itself by being made twice.
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.path() / L"Donn\u00E9es" / L"caf\u00E9.jpg"));
#endif
    const std::vector<std::string> listed = ListPictureFiles(folder);
    ASSERT_EQ(listed, std::vector<std::string>{ProgramPath("caf\xE9.jpg")});
    const std::string again = ProgramPath(folder) + PathSeparator + listed[0];
    EXPECT_EQ(ReadFileBytes(NativePath(again)), EncodeJpeg(picture));
    const auto loaded = LoadJpegAsBitmap(NativePath(file));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 8);
    EXPECT_TRUE(WriteFileAtomically(NativePath(file), "replaced"));
    EXPECT_EQ(ReadFileBytes(NativePath(again)), "replaced");
    // No temporary file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(NativePath(folder)), {}), 1);
}

#ifdef _WIN32
TEST(Pictures, ListingSkipsHiddenAndSystemFiles) {
    TempFolder folder;
    for (const char* name : {"a.jpg", "hidden.jpg", "system.jpg"})
        WriteBytes(folder.path() / name, "x");
    SetFileAttributesW((folder.path() / L"hidden.jpg").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW((folder.path() / L"system.jpg").c_str(), FILE_ATTRIBUTE_SYSTEM);
    // The folder is passed here with its trailing separator, and without one in the listing test
    // above.
    EXPECT_EQ(ListPictureFiles(folder.root()), std::vector<std::string>{"a.jpg"});
}
#endif

} // namespace
} // namespace tarvik::model
