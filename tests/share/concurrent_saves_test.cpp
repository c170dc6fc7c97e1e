// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs at once on one data root, as two machines sharing it: two users saving, one
// user saving from both, and one saving while the other starts. Every save must succeed,
// every load must see one save, and the files must end whole, with the last save of each,
// nothing lost and nothing left behind.
// The second program reaches the data root through $TARVIK_SECOND_CLIENT_TMPDIR, the same
// folder as $TMPDIR seen through another client of a network share; without it both use
// one path.

#include "model/files/file_read.h"
#include "model/files/profile_file.h"
#include "model/launcher/launcher_load.h"
#include "model/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;
using test::FolderNames;
using test::TempFolder;
using Names = std::vector<std::string>;

constexpr int Rounds = 25;

// The same folder as seen by the second program.
fs::path SecondClientPath(const fs::path& path) {
    const char* second = std::getenv("TARVIK_SECOND_CLIENT_TMPDIR");
    if (!second || !*second)
        return path;
    return fs::path(second) / path.lexically_relative(fs::temp_directory_path());
}

struct Side {
    const char* mode; // save or load
    const char* user;
    const char* who;
};

pid_t Start(const Side& side, const fs::path& root) {
    const std::string rootText = (root / "").string();
    const std::string rounds = std::to_string(Rounds);
    char* arguments[] = {const_cast<char*>(TARVIK_SHARE_SAVER),
                         const_cast<char*>(side.mode),
                         const_cast<char*>(rootText.c_str()),
                         const_cast<char*>(side.user),
                         const_cast<char*>(side.who),
                         const_cast<char*>(rounds.c_str()),
                         nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, TARVIK_SHARE_SAVER, nullptr, nullptr, arguments, environ) != 0)
        return -1;
    return pid;
}

int ExitCode(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

struct ConcurrentCase {
    const char* name;
    Side first;
    Side second;
};

class ConcurrentSaves : public testing::TestWithParam<ConcurrentCase> {
protected:
    void SetUp() override {
        for (const char* user : {"ANNA", "BERT"}) {
            fs::create_directories(root.path() / user);
            test::WriteBytes(root.path() / user / "UserCategories.txt", "Start\r\n");
            test::WriteBytes(root.path() / user / "UserData.txt", "Start,b,b,0\r\n");
            test::WriteBytes(root.path() / user / "UserSettings.ini",
                             "[User Settings]\r\nButton Icons=YES\r\n");
        }
        fs::create_directories(root.path() / "Button Images");
    }

    TempFolder root;
};

TEST_P(ConcurrentSaves, EverySaveLandsWholeAndNothingIsLeftBehind) {
    const ConcurrentCase& c = GetParam();
    const pid_t first = Start(c.first, root.path());
    const pid_t second = Start(c.second, SecondClientPath(root.path()));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(ExitCode(first), 0) << "a save failed or a load mixed two saves";
    EXPECT_EQ(ExitCode(second), 0) << "a save failed or a load mixed two saves";

    const std::string last = std::to_string(Rounds - 1);
    Names pictures;
    for (const std::string user : {"ANNA", "BERT"}) {
        SCOPED_TRACE(user);
        const fs::path folder = root.path() / user;
        std::vector<const Side*> savers;
        for (const Side* side : {&c.first, &c.second})
            if (side->mode == std::string("save") && side->user == user)
                savers.push_back(side);

        // The last save of either saver, both of its files.
        const auto categories = ReadLineFile(folder / "UserCategories.txt");
        ASSERT_TRUE(categories);
        const std::string tag = savers.empty() ? "Start" : categories->at(0);
        if (!savers.empty()) {
            EXPECT_TRUE(tag == savers.front()->who + last || tag == savers.back()->who + last)
                << tag;
        }
        EXPECT_EQ(*categories, Lines{tag});
        const auto records = ReadLineFile(folder / "UserData.txt");
        ASSERT_TRUE(records);
        EXPECT_EQ(*records, Lines{tag + ",b," + (savers.empty() ? "b" : tag.substr(0, 1)) + ",0"});

        // Each saver's last key, neither lost to the other's save.
        const Profile settings = Profile::Load(folder / "CategorySettings.ini");
        for (const Side* side : savers) {
            EXPECT_EQ(settings.Read(side->who, "Round"), last) << side->who;
            pictures.push_back(std::string(side->who) + ".jpg");
            EXPECT_EQ(ReadFileBytes(root.path() / "Button Images" / pictures.back()),
                      std::string(side->who) + " picture of round " + last);
        }

        const Names saved{"CategorySettings.ini", "UserCategories.txt", "UserData.txt",
                          "UserSettings.ini"};
        const Names untouched{"UserCategories.txt", "UserData.txt", "UserSettings.ini"};
        EXPECT_EQ(FolderNames(folder), savers.empty() ? untouched : saved);

        // The next start of the user shows the last save; the second client reads the same.
        AutoColourCycle colours;
        std::string picturesPath;
        const LoadResult loaded = LoadLauncher(root.root(), user, colours, picturesPath);
        ASSERT_TRUE(loaded.ok);
        EXPECT_EQ(loaded.data.model.Categories, Lines{tag});
        EXPECT_EQ(loaded.data.model.CatList, Lines{tag});
        EXPECT_EQ(ReadLineFile(SecondClientPath(folder) / "UserData.txt"), records);
    }
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(FolderNames(root.path() / "Button Images"), pictures);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ConcurrentSaves,
    testing::Values(ConcurrentCase{"TwoUsers", {"save", "ANNA", "A"}, {"save", "BERT", "B"}},
                    ConcurrentCase{"OneUserFromBoth", {"save", "ANNA", "A"}, {"save", "ANNA", "B"}},
                    ConcurrentCase{"OneSavesWhileTheOtherStarts",
                                   {"save", "ANNA", "A"},
                                   {"load", "ANNA", "-"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::model
