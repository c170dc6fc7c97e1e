#include "model/files/native_path.h"
#include "model/files/text.h"
#include "model/launcher/launcher_load.h"
#include "model/pictures/bitmap.h"
#include "model/pictures/button_editor_pictures.h"

#include "jpeg_files.h"
#include "support/mixed_encodings_root.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace tarvik::model
