#include "model/files/text.h"
#include "model/launcher/launcher_load.h"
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
    EXPECT_EQ(TextAsUtf8(data.UsersName), fixture::UsersName);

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
    const std::string folder = (fixture::Fixture() / "Button Images" / "").string();
    const std::string cafe = "caf\xC3\xA9.jpg";
    for (const char* name : {"Caf\xE9", "Caf\xC3\xA9", "CAF\xC3\xA9", " caf\xE9 "}) {
        SCOPED_TRACE(name);
        const auto files = PictureFilesOfButton(folder, name);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(TextAsUtf8(files[0]), TextAsUtf8(folder) + cafe);
    }
    EXPECT_EQ(TextAsUtf8(PictureFileToSave(folder, "CAF\xE9")), TextAsUtf8(folder) + cafe);
    EXPECT_TRUE(PictureFilesOfButton(folder, "Caf\xC3\x89").empty()); // capital E acute
}

} // namespace
} // namespace tarvik::model
