// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/native_path.h"
#include "model/files/text.h"
#include "model/launcher/launcher_load.h"
#include "model/pictures/bitmap.h"
#include "model/pictures/button_editor_pictures.h"

#include "model/jpeg_files.h"
#include "support/mixed_encodings_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tarvik::model {
namespace {

namespace fixture = tarvik::test::mixed_encodings;
using fixture::Picture;

// The root's ANSI lines are Windows-1252, the code page of Wine's English setting.
bool AnsiIsWindows1252() {
#ifdef _WIN32
    return GetACP() == 1252;
#else
    return true;
#endif
}

// A root that both builds wrote to reads the same on either: every field as its UTF-8 text,
// and each button's picture found under its one Unicode file name, whichever encoding the
// button's name was written in.
TEST(MixedEncodings, RootWrittenByBothBuildsLoadsTheSameTextsAndPictures) {
    if (!AnsiIsWindows1252())
        GTEST_SKIP() << "the root's ANSI lines are Windows-1252";
    test::TempFolder root;
    fixture::CopyFixture(root.path());
    AutoColourCycle colours;
    std::string imagesPath;
    const LoadResult result = LoadLauncher(root.root(), fixture::UserName, colours, imagesPath);
    ASSERT_TRUE(result.ok) << result.error;
    const LauncherData& data = result.data;
    EXPECT_FALSE(data.newUser);
    EXPECT_EQ(TextAsUtf8(data.settings.UsersName), fixture::UsersName);

    std::size_t next = 0;
    for (const LoadedCategory& category : data.categories)
        for (const LoadedButton& button : category.buttons) {
            ASSERT_LT(next, std::size(fixture::Buttons));
            const fixture::Button& expected = fixture::Buttons[next++];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(TextAsUtf8(category.name), expected.category);
            EXPECT_EQ(TextAsUtf8(TrimView(button.caption)), expected.name);
            EXPECT_EQ(TextAsUtf8(data.model.AppList.at(button.record)), expected.target);
            if (expected.picture == Picture::builtIn2) {
                EXPECT_EQ(button.imageIndex, 2);
                continue;
            }
            ASSERT_GE(button.imageIndex, BuiltInImageCount);
            const SharedBitmap& picture =
                data.pictures.at(static_cast<std::size_t>(button.imageIndex - BuiltInImageCount));
            ASSERT_TRUE(picture);
            if (expected.picture == Picture::red)
                EXPECT_TRUE(test::AllNear(*picture, 255, 0, 0));
            else
                EXPECT_TRUE(test::AllNear(*picture, 0, 255, 0));
        }
    EXPECT_EQ(next, std::size(fixture::Buttons));
}

// The button editor finds and replaces the same file as the launcher shows, whichever
// encoding the name was written in and in any letter case of a-z.
TEST(MixedEncodings, ButtonEditorTakesTheOnePictureFileOfEitherEncoding) {
    if (!AnsiIsWindows1252())
        GTEST_SKIP() << "the names are written in Windows-1252";
    const std::string folder = PathText(fixture::Fixture() / "Button Images" / "");
    const std::string cafe = "caf\xC3\xA9.jpg";
    const std::string lodz = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA.jpg";
    const struct {
        const char* name;
        const std::string& file;
    } cases[] = {{"Caf\xE9", cafe},
                 {"Caf\xC3\xA9", cafe},
                 {"CAF\xC3\xA9", cafe},
                 {" caf\xE9 ", cafe},
                 {"\xC5\x81\xC3\xB3"
                  "d\xC5\xBA",
                  lodz},
                 {"\xC5\x81\xC3\xB3"
                  "D\xC5\xBA",
                  lodz}}; // a-z in either case
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto files = PictureFilesOfButton(folder, c.name);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0], folder + c.file);
    }
    EXPECT_EQ(PictureFileToSave(folder, "CAF\xE9"), folder + cafe);
    EXPECT_TRUE(PictureFilesOfButton(folder, "Caf\xC3\x89").empty()); // capital E acute
    EXPECT_TRUE(PictureFilesOfButton(folder, "\xC5\x81\xC3\x93"
                                             "d\xC5\xBA")
                    .empty());
}

// A new picture is saved under the button name's Unicode text, whichever encoding the name
// was stored in, and found again by either.
TEST(MixedEncodings, NewPicturesGetUnicodeNames) {
    if (!AnsiIsWindows1252())
        GTEST_SKIP() << "the names are written in Windows-1252";
    test::TempFolder pictures;
    const std::string folder = PathText(pictures.path() / "");
    const struct {
        const char* stored;
        const char* unicode;
    } cases[] = {{"Caf\xE9", "Caf\xC3\xA9"},
                 {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
                  "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"},
                 {"\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1\xE4\xBA\xAC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unicode);
        const std::string file = PictureFileToSave(folder, c.stored);
        EXPECT_EQ(file, folder + c.unicode + ".jpg");
        ASSERT_TRUE(SaveBitmapAsJpeg(test::Solid(4, 4, 255, 0, 0), NativePath(file)));
        const std::u8string name =
            std::u8string(reinterpret_cast<const char8_t*>(c.unicode)) + u8".jpg";
        EXPECT_TRUE(std::filesystem::is_regular_file(pictures.path() / name));
        EXPECT_EQ(PictureFilesOfButton(folder, c.stored), std::vector<std::string>{file});
        EXPECT_EQ(PictureFilesOfButton(folder, c.unicode), std::vector<std::string>{file});
    }
}

// The fixture root after the Windows build's round trip under Wine edited it (a caption that
// fits the code page, one that does not, and one given a character outside it), as this build
// reads it: every character as typed there, every other line byte for byte. scripts/test-windows
// names that root; without one there is nothing to read.
TEST(MixedEncodings, RootEditedOnWindowsReadsAsWritten) {
    const char* edited = std::getenv("TARVIK_EDITED_ROOT");
    if (!edited || !*edited)
        GTEST_SKIP() << "TARVIK_EDITED_ROOT names no root edited on Windows";
    const std::string root = PathText(std::filesystem::path(edited) / "");
    AutoColourCycle colours;
    std::string imagesPath;
    const LoadResult result = LoadLauncher(root, fixture::UserName, colours, imagesPath);
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<std::string> shown;
    for (const LoadedCategory& category : result.data.categories)
        for (const LoadedButton& button : category.buttons)
            shown.push_back(TextAsUtf8(category.name) + "|" + TextAsUtf8(TrimView(button.caption)) +
                            "|" + TextAsUtf8(result.data.model.AppList.at(button.record)));
    const std::string greek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1";
    const std::string lodz = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA";
    const std::string tokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";
    const std::vector<std::string> expected = {
        "B\xC3\xBC"
        "cher|Caf\xC3\xA9 2|/srv/caf\xC3\xA9/menu.txt",
        "B\xC3\xBC"
        "cher|\xE2\x80\x9CQuoted\xE2\x80\x9D|https://example.org/\xC3\xBC",
        "Caf\xC3\xA9 \xE2\x82\xAC|Caf\xC3\xA9|C:\\Donn\xC3\xA9"
        "es\\caf\xC3\xA9.txt",
        "Caf\xC3\xA9 \xE2\x82\xAC|Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
        "e\xC5\x81|C:\\Donn\xC3\xA9"
        "es\\cr\xC3\xA8me.exe [\xE2\x80\x9C"
        "a b\xE2\x80\x9D]",
        greek + "|" + lodz + " 2|C:\\Users\\Public\\" + lodz,
        greek + "|" + tokyo + "|https://example.org/" + tokyo,
    };
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace tarvik::model
