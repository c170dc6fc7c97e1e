// SPDX-License-Identifier: GPL-3.0-or-later
// The load when something other than the user's own small files stands in their place.

#include "model/files/file_read.h"
#include "model/files/replace_files_together.h"
#include "model/launcher/launcher_load.h"

#include "model/hostile_jpegs.h"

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
        EXPECT_EQ(data.settings.UsersName, file == "UserSettings.ini" ? "" : "Anna");
        const bool built = file != "UserCategories.txt" && file != "UserData.txt";
        ASSERT_EQ(data.categories.size(), built ? 1u : 0u);
        if (built) {
            EXPECT_EQ(data.categories[0].collapsed, file == "CategorySettings.ini");
        }
        EXPECT_EQ(fs::file_size(big), MaxDataFileBytes + 1); // the file itself is left alone
    }
}

// A file that is there but was not read (too large, or failing as on a share) is named and
// listed as unread; a file that is simply not there reads as empty without a word. A save of
// the button files never replaces one that cannot be read, and leaves it as it was.
TEST_F(LoadBadFilesTest, AFileThatIsThereButNotReadIsNamedAndNeverSavedOver) {
    enum class Make { Absent, TooLarge, Failing };
    const std::vector<std::pair<const char*, Make>> cases{
        {"absent", Make::Absent},
        {"too large", Make::TooLarge},
#ifndef _WIN32
        {"failing", Make::Failing},
#endif
    };
    for (const char* name : {"UserData.txt", "UserCategories.txt"})
        for (const auto& [what, make] : cases) {
            SCOPED_TRACE(std::string(name) + ", " + what);
            WriteUser();
            const fs::path file = User() / name;
            fs::remove(file);
            if (make == Make::TooLarge)
                fs::resize_file((WriteBytes(file, "Tools\r\n"), file), MaxDataFileBytes + 1);
#ifndef _WIN32
            std::error_code linked; // a share may hold no links
            if (make == Make::Failing)
                fs::create_symlink("/proc/self/mem", file, linked);
            if (linked)
                continue;
#endif
            const LauncherData data = Load();
            EXPECT_TRUE(data.categories.empty());
            EXPECT_EQ(data.refusedFiles.size(), make == Make::Absent ? 0u : 1u);
            if (make == Make::Absent) {
                EXPECT_TRUE(data.unreadFiles.empty());
            } else {
                EXPECT_EQ(data.unreadFiles, std::vector<std::string>{file.string()});
                EXPECT_NE(data.refusedFiles[0].find(file.string()), std::string::npos);
            }
            const ReplaceResult saved =
                ReplaceFilesTogether({{User() / "UserCategories.txt", {"Tools", "New"}},
                                      {User() / "UserData.txt", {"Tools,Calc,calc.exe,3"}}});
            EXPECT_EQ(saved.ok, make == Make::Absent);
            EXPECT_EQ(saved.notRead, make != Make::Absent);
            if (make == Make::TooLarge) {
                EXPECT_EQ(fs::file_size(file), MaxDataFileBytes + 1);
            }
#ifndef _WIN32
            if (make == Make::Failing) {
                EXPECT_EQ(fs::read_symlink(file), "/proc/self/mem");
            }
#endif
            fs::remove_all(User());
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
    EXPECT_EQ(data.settings.UsersName, "");
    EXPECT_TRUE(data.model.LoadedUserData.empty());
    EXPECT_TRUE(data.model.Categories.empty());
    // None holds a file of ours to lose.
    EXPECT_TRUE(data.refusedFiles.empty());
    EXPECT_TRUE(data.unreadFiles.empty());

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
