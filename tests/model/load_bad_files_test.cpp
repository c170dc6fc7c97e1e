// The load when something other than the user's own small files stands in their place.

#include "model/files/file_read.h"
#include "model/launcher/launcher_load.h"

#include "hostile_jpegs.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

constexpr const char* FileNames[] = {"UserSettings.ini", "UserCategories.txt", "UserData.txt",
                                     "CategorySettings.ini"};

class LoadBadFilesTest : public testing::Test {
protected:
    TempFolder root;
    AutoColourCycle colours;
    std::string imagesPath;

    fs::path User() const { return root.path() / "ANNA"; }

    // Anna, one expanded category Tools with one button, pictures on.
    void WriteUser() {
        fs::create_directories(User());
        WriteBytes(User() / "UserSettings.ini",
                   "[User Settings]\r\nUsers Name=Anna\r\nButton Icons=YES\r\n");
        WriteBytes(User() / "UserCategories.txt", "Tools\r\n");
        WriteBytes(User() / "UserData.txt", "Tools,Calc,calc.exe,3\r\n");
        WriteBytes(User() / "CategorySettings.ini", "[Tools]\r\nDefault Expanded=YES\r\n");
    }

    LauncherData Load() {
        LoadResult result = LoadLauncher(root.root(), "ANNA", colours, imagesPath);
        EXPECT_TRUE(result.ok) << result.error;
        return std::move(result.data);
    }
};

TEST_F(LoadBadFilesTest, AFileOverTheLimitIsNamedAndTheOthersStillLoad) {
    for (const char* name : FileNames) {
        SCOPED_TRACE(name);
        WriteUser();
        const fs::path big = User() / name;
        fs::resize_file(big, MaxDataFileBytes + 1); // sparse: no room taken on the disk
        const LauncherData data = Load();
        const std::string file(name);
        EXPECT_EQ(data.refusedFiles, std::vector<std::string>{
                                         big.string() + " is larger than 64 MB and was not read."});
        EXPECT_EQ(data.UsersName, file == "UserSettings.ini" ? "" : "Anna");
        const bool built = file != "UserCategories.txt" && file != "UserData.txt";
        ASSERT_EQ(data.categories.size(), built ? 1u : 0u);
        if (built) {
            EXPECT_EQ(data.categories[0].collapsed, file == "CategorySettings.ini");
        }
        EXPECT_EQ(fs::file_size(big), MaxDataFileBytes + 1); // the file itself is left alone
    }
}

#ifndef _WIN32
// An ordinary open of a pipe without a writer waits for ever; a device never ends.
TEST_F(LoadBadFilesTest, PipesDevicesAndFoldersReadAsMissing) {
    WriteUser();
    for (const char* name : FileNames)
        fs::remove(User() / name);
    ASSERT_EQ(mkfifo((User() / "UserSettings.ini").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((User() / "UserData.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", User() / "UserCategories.txt");
    fs::create_directory(User() / "CategorySettings.ini");
    const LauncherData data = Load();
    EXPECT_EQ(data.UsersName, "");
    EXPECT_TRUE(data.model.LoadedUserData.empty());
    EXPECT_TRUE(data.model.Categories.empty());
    EXPECT_TRUE(data.refusedFiles.empty());

    // With the records readable, the categories through /dev/zero still read as none.
    fs::remove(User() / "UserData.txt");
    WriteBytes(User() / "UserData.txt", "Tools,Calc,calc.exe,3\r\n");
    EXPECT_TRUE(Load().categories.empty());
}
#endif

// Each of these pictures costs a plain decode seconds or hundreds of megabytes.
TEST_F(LoadBadFilesTest, HostilePicturesGiveNoPictureAndTheOthersStillShow) {
    WriteUser();
    const fs::path images = root.path() / "Button Images";
    fs::create_directories(images);
    const auto hostile = test::HostileJpegs();
    for (std::size_t i = 0; i < hostile.size(); ++i)
        WriteBytes(images / ("Calc" + std::to_string(i) + ".jpg"), hostile[i].second);
    WriteBytes(images / "calc.jpg", test::SolidJpeg(25, 25, 255, 0, 0));
    const LauncherData data = Load();
    EXPECT_EQ(data.model.userImagesList.size(), BuiltInImageCount + 1u);
    EXPECT_EQ(data.model.userImagesList.back(), "CALC");
    ASSERT_EQ(data.categories.size(), 1u);
    EXPECT_EQ(data.categories[0].buttons.at(0).imageIndex, BuiltInImageCount);
}

} // namespace
} // namespace tarvik::model
